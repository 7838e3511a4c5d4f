// The environment step: clock and date, weather evolution and limits, the
// local air, the data-output schedule, ambient precipitation and the drift
// of the cloud field.
#include "records/rec_atm.h"
#include "records/rec_path.h"
#include "tests/support/kept_records.h"
#include "sim/sim.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "flightmodel/systems/fm_world_local.h"

#include "net/net.h"
#include "render/render.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

namespace {

class Environment : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (con.fttomtrs == 0.0f) CON_init_tables();
        kept_.keep(mnw.real_time).keep(net.data_rate).keep(flt[0]).keep(veh[0]).keep(env).keep(con);
        clear_record(atm);
        clear_record(ren);
        wx_acf = wx_acf_struct{};
        wind_burst = burst_struct{};
        wind_gust = gust_struct{};
        env.planet = 0;
        con.sl_T_cel = 15.0f;
        con.sl_P_pas = 101325.0f;
        con.lcl_T_cel = 15.0f;
        mnw.prd_FM = 0.05f;
        mnw.sys_offset_hours = 0.0f;
        atm.vis_rep = 10000.0f;
        atm.base_h_MSL[0] = 1000.0f;
        atm.tops_h_MSL[0] = 2000.0f;
        atm.base_h_MSL[1] = 5000.0f;
        atm.tops_h_MSL[1] = 6000.0f;
        for (int i = 0; i < 3; i++) atm.set_wind_alt_mtrs[i] = 1000.0f * (i + 1);
        hl_rand_set_state(1);
    }
    void TearDown() override
    {
        mnw.prd_FM = 0.0f;
        mnw.paused = 0;
        mnw.puff5 = 0;
        std::memset(parcel_rho, 0, sizeof parcel_rho);
        kept_.put_back();
    }
    KeptRecords kept_;
};

TEST_F(Environment, ClockFromTheComputerAndTheTimeZoneOfTheLongitude)
{
    std::tm t{};
    t.tm_hour = 12;
    t.tm_mon = 2;  // March
    t.tm_mday = 5;
    SIM_clock_from_system(t, -87.5);
    EXPECT_FLOAT_EQ(mnw.locl_time, 43200.0f);
    EXPECT_EQ(mnw.locl_date_jan1, 31 + 28 + 4);
    EXPECT_FLOAT_EQ(mnw.zulu_time, 18.0f * 3600.0f);  // zone -6
    SIM_clock_from_system(t, 7.5);
    EXPECT_FLOAT_EQ(mnw.zulu_time, 11.0f * 3600.0f);  // 0.5 rounds away from zero: zone +1
    t.tm_hour = 1;
    SIM_clock_from_system(t, 30.0);
    EXPECT_FLOAT_EQ(mnw.zulu_time, 23.0f * 3600.0f);  // wrapped into the day
}

TEST_F(Environment, MidnightMovesTheDayOfA365DayYear)
{
    struct {
        int day;
        float prev, now;
        int want;
    } cases[] = {
        {100, 86399.9f, 0.05f, 101}, {359, 86399.9f, 0.05f, 360}, {363, 86399.9f, 0.05f, 364}, {364, 86399.9f, 0.05f, 0}, {0, 0.05f, 86399.9f, 364}, {364, 500.0f, 501.0f, 364}, {50, 500.0f, 501.0f, 50}};
    for (auto c : cases) {
        mnw.locl_date_jan1 = c.day;
        SIM_date_change(c.prev, c.now);
        EXPECT_EQ(mnw.locl_date_jan1, c.want) << c.day;
    }
}

TEST_F(Environment, WeatherEvolvesOnlyAboveTheDeadBand)
{
    atm.rain_set = 0.5f;
    atm.rate_change = 0.005f;
    SIM_weather_evolve();
    EXPECT_FLOAT_EQ(atm.base_h_MSL[0], 1000.0f);
    EXPECT_FLOAT_EQ(atm.rain_set, 0.5f);

    atm.rate_change = 1.0f;
    SIM_weather_evolve();
    EXPECT_NEAR(atm.base_h_MSL[0], 1000.05f, 1e-3f);
    EXPECT_NEAR(atm.rain_set, 0.5f - 0.00005f, 1e-7f);
    EXPECT_NEAR(atm.tops_h_MSL[0], 2000.0f * (1.0f - 0.00005f), 1e-3f);

    // already rainy and getting worse: a random step of either sign
    atm.rain_set = 0.9f;
    atm.rate_change = -0.5f;
    float lo = 1.0f, hi = -1.0f;
    for (int i = 0; i < 200; i++) {
        const float v0 = atm.vis_rep;
        SIM_weather_evolve();
        const float d = (atm.vis_rep / v0 - 1.0f) / 0.001f;
        EXPECT_LE(std::fabs(d), mnw.prd_FM * 1.001f);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    EXPECT_LT(lo, 0.0f);
    EXPECT_GT(hi, 0.0f);
}

TEST_F(Environment, LimitsOfTheWeatherSettings)
{
    struct {
        float set, want;
    } vis[] = {{50.0f, 100.0f}, {60000.0f, 46300.0f}, {5000.0f, 5000.0f}};
    for (auto v : vis) {
        atm.vis_rep = v.set;
        SIM_weather_limits();
        EXPECT_FLOAT_EQ(atm.vis_rep, v.want) << v.set;
    }

    atm.tstm_set = 0.7f;
    atm.rain_set = 0.2f;
    atm.cld_type[0] = 4;
    SIM_weather_limits();
    EXPECT_FLOAT_EQ(atm.rain_set, 0.7f);

    atm.cld_type[0] = 3;
    atm.cld_type[1] = 5;
    atm.tops_h_MSL[0] = 9000.0f;
    atm.tops_h_MSL[1] = atm.base_h_MSL[1] + 100.0f;
    SIM_weather_limits();
    EXPECT_FLOAT_EQ(atm.tops_h_MSL[0], atm.base_h_MSL[0] + 914.4f);  // only type 5 keeps its top
    EXPECT_FLOAT_EQ(atm.tops_h_MSL[1], atm.base_h_MSL[1] + 914.4f);  // at least the least thickness
    EXPECT_EQ(atm.prim_layer, 1);

    // rain under a clear sky brings a lower layer up, one type a frame
    atm.cld_type[0] = atm.cld_type[1] = 0;
    atm.tstm_set = 0.0f;
    atm.rain_set = 0.3f;
    for (int want : {1, 2, 3, 3}) {
        SIM_weather_limits();
        EXPECT_EQ(atm.cld_type[0], want);
    }
    EXPECT_EQ(atm.prim_layer, 0);
}

// The user aircraft where a flight puts it: its position in the region's
// frame, the latitude, longitude and elevation the flight model reads back
// from it, airspeed, height above the ground below, and the variation the
// flight model's world step finds there.
void fly_at(double lat, double lon, double ele, float tas, float ground_msl)
{
    env.lat_sou = float(std::floor(lat)) - 1.0f;
    env.lon_wes = float(std::floor(lon)) - 1.0f;
    flt_struct& f = flt[0];
    xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, lat, lon, ele);
    xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
    double gx, gy, gz;
    xdob_xyz_with_latlonel(&gx, &gy, &gz, lat, lon, ground_msl);
    f.terrain_y_cg = float(gy);
    f.y_agl_mtr = float(f.dob_ele) - ground_msl;
    f.AV_msc = tas;
    fmw_mag_var();
}

// A flight at 10 km and 250 m/s over San Bernardino: the air the step
// reads is the air there, not at the region's origin.
TEST_F(Environment, TheLocalAirIsTheAirAtTheAircraft)
{
    set_planet_specs(0);
    mnw.top_win = 1;  // a set-up screen over the flight: nothing drawn
    fly_at(34.095, -117.235, 10000.0, 250.0f, 300.0f);
    WORLD_math_all_cases();

    // the standard atmosphere's static temperature at 10 km, and the total
    // temperature of adiabatic stagnation T + V^2 / (2 cp), cp = 1004.5 J/(kg K)
    EXPECT_NEAR(con.lcl_T_cel, -50.0f, 0.5f);
    EXPECT_NEAR(con.lcl_T_cel_total, con.lcl_T_cel + 250.0f * 250.0f / (2.0f * 1004.5f), 0.5f);
    // gravity falls with the square of the distance from the planet's centre
    const double r = double(con.planet_rad) + flt[0].dob_y;
    EXPECT_NEAR(con.lcl_g, double(con.planet_mu) / (r * r), 0.001);
    EXPECT_NEAR(con.lcl_g, 9.7676, 0.001);
    EXPECT_NEAR(con.lcl_r_met, 0.4135f, 0.01f);  // standard density at 10 km

    // on the ground at sea level and standing: the sea-level air
    fly_at(34.095, -117.235, 0.0, 0.0f, 0.0f);
    WORLD_math_all_cases();
    EXPECT_NEAR(con.lcl_r_met, 1.225f, 1e-3f);
    EXPECT_NEAR(con.lcl_P_pas, 101325.0f, 150.0f);
    EXPECT_NEAR(con.lcl_a, 340.3f, 0.5f);
    EXPECT_FLOAT_EQ(con.lcl_T_cel_total, con.lcl_T_cel);
}

TEST_F(Environment, Waves)
{
    atm.wave_height = 2.0f;
    atm.wave_length_to_height = 15.0f;
    SIM_local_air();
    EXPECT_FLOAT_EQ(atm.wave_length, 30.0f);
    EXPECT_NEAR(atm.wave_speed, 1.34f * std::sqrt(30.0f / 0.3048f) * con.ktstomsc, 1e-4f);
}

// A wind typed as magnetic blows from its true direction at the aircraft:
// the typed direction turned by the variation where the aircraft flies
// (about 13.5 degrees east at San Bernardino).
TEST_F(Environment, ATypedMagneticWindBlowsFromItsTrueDirection)
{
    set_planet_specs(0);
    mnw.top_win = 1;
    for (int i = 0; i < 3; i++) {
        atm.set_wind_dir_mag[i] = 90.0f;
        atm.set_wind_spd_kts[i] = 20.0f;
    }
    fly_at(34.095, -117.235, 1500.0, 60.0f, 300.0f);
    EXPECT_NEAR(env.mag_var, -13.5f, 1.5f);  // positive west
    for (int i = 0; i < 100; i++) WORLD_math_all_cases();
    EXPECT_NEAR(atm.wind_dir_true, 90.0f - env.mag_var, 1.0f);
    EXPECT_NEAR(atm.wind_spd_msc, 20.0f * con.ktstomsc, 0.01f);

    // over Mars there is no variation: typed is true
    env.planet = 1;
    set_planet_specs(1);
    fly_at(10.0, 20.0, 1500.0, 60.0f, 300.0f);
    for (int i = 0; i < 100; i++) WORLD_math_all_cases();
    EXPECT_NEAR(atm.wind_dir_true, 90.0f, 1.0f);
    set_planet_specs(0);
}

// Microbursts come only near the ground: over the ground below the
// aircraft, never 300 m or more above it, however high that ground lies.
TEST_F(Environment, MicroburstsStartOnlyLowOverTheGroundBelow)
{
    set_planet_specs(0);
    mnw.top_win = 1;
    atm.burst_prob = 1.0f;  // one a minute of low flight
    veh[0].warn1_EQ = 0;
    veh[0].warn2_EQ = 0;
    const struct {
        double ele;
        float ground;
        bool bursts;
    } cases[] = {{8600.0, 300.0f, false}, {2000.0, 1750.0f, true}, {2000.0, 1600.0f, false}, {150.0, 0.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ele);
        fly_at(34.095, -117.235, c.ele, 60.0f, c.ground);
        wind_burst = burst_struct{};
        int starts = 0;
        for (int f = 0; f < 12000 && starts == 0; f++) {  // 10 minutes
            mnw.totl_time = float(f) * mnw.prd_FM;
            WORLD_math_all_cases();
            if (wind_burst.type != 0) starts++;
        }
        EXPECT_EQ(starts > 0, c.bursts);
    }
}

// The cloud around the aircraft is the cloud where it is, 10 km east and
// 8 km south of the region's origin, not at the origin.
TEST_F(Environment, TheCloudAroundIsReadWhereTheAircraftIs)
{
    set_planet_specs(0);
    mnw.top_win = 1;
    fly_at(34.095, -117.235, 2000.0, 60.0f, 300.0f);
    ren.all_bucs_dx = 25500.0f;
    ren.all_bucs_dz = -25500.0f;
    ren.all_bucs_dh = 6300.0f;
    const double x = flt[0].dob_x, z = flt[0].dob_z;
    ren.cld_buc00_origin_x = float(x) - 12800.0f;
    ren.cld_buc00_origin_z = float(z) + 12800.0f;
    // a dense cloud about the aircraft; clear air about the origin
    ASSERT_GT(std::hypot(x, z), 20000.0);
    for (int i = 120; i < 136; i++)
        for (int y = 0; y < 40; y++)
            for (int k = 120; k < 136; k++) parcel_rho[i][y][k] = 1.0f;
    con.lcl_T_cel = 5.0f;
    for (int i = 0; i < 400; i++) {
        SIM_read_aircraft();
        SIM_precip_step();
    }
    EXPECT_NEAR(atm.level_rat_amb, 1.0f, 1e-3f);
}

// Frames in one simulated second that send data rows.
int sends_per_second(float rate, float fps)
{
    net.data_rate = rate;
    mnw.prd_FM = 1.0f / fps;
    int sends = 0;
    // later than any send before: beyond the clock times the other cases
    // use, and each call later than the last
    static float next_base = 10000.0f;
    const float base = next_base;
    next_base += 100.0f;
    for (int f = 0; f < int(10 * fps); f++) {
        mnw.real_time = base + f * mnw.prd_FM;
        if (f >= int(9 * fps) && SIM_data_send_due()) sends++;
        else if (f < int(9 * fps)) SIM_data_send_due();
    }
    return sends;
}

TEST_F(Environment, DataRowsGoOutAtTheirRate)
{
    EXPECT_EQ(sends_per_second(1.0f, 20.0f), 1);
    EXPECT_EQ(sends_per_second(99.0f, 20.0f), 20);
    EXPECT_EQ(sends_per_second(5.0f, 20.0f), 5);
    // due times a period apart: fast frames neither drift nor stop the sends
    EXPECT_EQ(sends_per_second(20.0f, 50.0f), 20);
    EXPECT_EQ(sends_per_second(50.0f, 60.0f), 50);
    EXPECT_EQ(sends_per_second(20.0f, 17.0f), 17);
    // the rate is held within 1 ... 50; not a number is the default 20
    EXPECT_EQ(sends_per_second(0.0f, 20.0f), 1);
    EXPECT_EQ(sends_per_second(std::nanf(""), 60.0f), 20);
}

TEST_F(Environment, PausedTheWeatherStillEvolvesButNothingIsRecorded)
{
    mnw.paused = 1;
    mnw.puff5 = 1;
    mnw.top_win = 0;
    atm.rate_change = 1.0f;
    const int cntr = pat.cntr_record;
    WORLD_math_all_cases();
    EXPECT_NEAR(atm.base_h_MSL[0], 1000.05f, 1e-3f);
    EXPECT_EQ(pat.cntr_record, cntr);
}

// ---- ambient precipitation and cloud drift ----------------------------------

TEST_F(Environment, PrecipitationFallsAsRainOrSnowByTheTemperature)
{
    // a dense cloud around and above the aircraft at the grid's centre
    for (int x = 120; x < 136; x++)
        for (int y = 0; y < 40; y++)
            for (int z = 120; z < 136; z++) parcel_rho[x][y][z] = 1.0f;
    ren.all_bucs_dx = 25500.0f;
    ren.all_bucs_dz = -25500.0f;
    ren.all_bucs_dh = 6300.0f;
    ren.cld_buc00_origin_x = -12800.0f;
    ren.cld_buc00_origin_z = 12800.0f;
    flt[0].dob_x = flt[0].dob_z = 0.0;
    flt[0].dob_ele = 500.0;
    SIM_read_aircraft();

    struct {
        float t;
        float rain, snow;
    } cases[] = {{-5.0f, 0.0f, 1.0f}, {0.0f, 0.5f, 0.5f}, {5.0f, 1.0f, 0.0f}};
    for (auto c : cases) {
        atm.rain_rat_amb = atm.snow_rat_amb = atm.level_rat_amb = 0.0f;
        con.lcl_T_cel = c.t;
        for (int i = 0; i < 400; i++) SIM_precip_step();  // 20 s: settled
        EXPECT_NEAR(atm.rain_rat_amb, c.rain, 1e-3f) << c.t;
        EXPECT_NEAR(atm.snow_rat_amb, c.snow, 1e-3f) << c.t;
        EXPECT_NEAR(atm.level_rat_amb, 1.0f, 1e-3f);
    }
    // hail needs the cloud's middle near freezing
    con.sl_T_cel = 15.0f;
    atm.base_h_MSL[1] = atm.tops_h_MSL[1] = 0.0f;  // the primary layer's middle at sea level: +15 deg C
    atm.prim_layer = 1;
    atm.hail_rat_amb = 0.0f;
    for (int i = 0; i < 400; i++) SIM_precip_step();
    EXPECT_NEAR(atm.hail_rat_amb, 0.0f, 1e-6f);
}

// An aircraft whose position is no number (a flight state gone bad, about
// to be restarted) finds no cloud cell: the step reads inside the grid and
// leaves the ambient values numbers.
TEST_F(Environment, PrecipitationAtAPositionThatIsNoNumber)
{
    ren.all_bucs_dx = 25500.0f;
    ren.all_bucs_dz = -25500.0f;
    ren.all_bucs_dh = 6300.0f;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double x, z, ele;
    } cases[] = {{nan, 0.0, 500.0}, {0.0, nan, 500.0}, {0.0, 0.0, nan}, {1e300, -1e300, 1e300}};
    for (const auto& c : cases) {
        flt[0].dob_x = c.x;
        flt[0].dob_z = c.z;
        flt[0].dob_ele = c.ele;
        SIM_read_aircraft();
        atm.rain_rat_amb = atm.snow_rat_amb = atm.level_rat_amb = 0.0f;
        SIM_precip_step();
        EXPECT_TRUE(std::isfinite(atm.level_rat_amb) && std::isfinite(atm.rain_rat_amb)) << c.x << " " << c.z;
    }
}

TEST_F(Environment, TheCloudFieldDriftsWithTheWindAndWraps)
{
    for (int i = 0; i < 3; i++) {
        atm.set_wind_dir_mag[i] = 270.0f;
        atm.set_wind_spd_kts[i] = 20.0f;
    }
    ren.all_bucs_dx = 1000.0f;
    ren.all_bucs_dz = 1000.0f;
    ren.cld_buc_dx = ren.cld_buc_dz = 10.0f;
    ren.shadow_final_tex = 423;
    mnw.prd_FM = 1.0f;
    SIM_cloud_drift_step();
    EXPECT_NEAR(ren.cld_buc00_origin_x, 10.29f, 0.01f);  // from the west: the clouds go east
    EXPECT_NEAR(ren.cld_buc00_origin_z, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ren.shad_x1, ren.cld_buc00_origin_x);
    EXPECT_FLOAT_EQ(ren.shad_dspm, 0.1f);
    EXPECT_FLOAT_EQ(ren.shad_dtpm, -0.1f);

    ren.cld_buc00_origin_x = 495.0f;
    SIM_cloud_drift_step();
    EXPECT_NEAR(ren.cld_buc00_origin_x, 495.0f + 10.29f - 1000.0f, 0.01f);  // past half the extent
}

}  // namespace
