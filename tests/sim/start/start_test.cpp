// Flight starts at an airport, at a given position and without any airport:
// where the aircraft stands, which way it faces, how fast it moves, what a
// restart keeps, and the start's closing steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/sim/start_fixture.h"
#include "world/world.h"

namespace {

using Start = StartWorld;

// Horizontal distance and the local bearing from (x0, z0) to (x1, z1).
double dist(double x0, double z0, double x1, double z1) { return std::hypot(x1 - x0, z1 - z0); }

TEST_F(Start, AirportStartKindsPlaceTheAircraft)
{
    // Off the region's reference meridian, so that grid north differs from true north.
    const float lat = 47.2f, lon = -120.6f, h = 100.0f;
    struct Case {
        const char* what;
        int kind, backwards, engines, apt_type;
        float psi_true;
        double back_m;  // back along the heading from the runway centre
        double up_m;    // a final's glide path, degrees; 0 for the rest
        bool surface;   // snapped onto the airport surface
        bool ground;
    } cases[] = {
        {"runway", 601, 0, 1, 1, 90.0f, 490.0, 0.0, true, true},
        {"runway backwards", 601, 1, 1, 1, 350.0f, 490.0, 0.0, true, true},
        {"short final glider", 602, 0, 0, 1, 90.0f, 490.0 + 3 * 1852.0, 6.0, false, false},
        {"long final powered", 603, 0, 1, 1, 90.0f, 490.0 + 10 * 1852.0, 3.0, false, false},
        {"heliport runway", 601, 0, 1, 17, 90.0f, 0.0, 0.0, true, true},
        {"raised heliport", 601, 0, 1, 20, 90.0f, 0.0, 0.0, true, true},
        {"unknown kind", 0, 0, 1, 1, 90.0f, 0.0, 0.0, false, true},
    };
    // the ground of the fixture lies well below the runways' curved-frame heights
    start_fx.ground = [](float, float, int) { return -1000.0f; };
    const atm_struct atm_before = atm;
    for (int k = 0; k < 3; k++) {
        atm.set_wind_spd_kts[k] = 20.0f;
        atm.set_wind_dir_mag[k] = 90.0f;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vec_apt.clear();
        add_airport("KAAA", lat, lon, h, {c.psi_true}, 1000.0f, 162, c.apt_type);
        msc.loc_apt_wrl = 0;
        msc.lcl_rwy_ram = 0;
        msc.backwards = c.backwards;
        veh[0].num_engines = c.engines;
        veh[0].gear_retract = 1;
        init_flt_0(608, c.kind);

        const flt_struct& f = flt[0];
        float psi = c.psi_true + (c.backwards ? 180.0f : 0.0f);
        if (psi >= 360.0f) psi -= 360.0f;
        psi += z_north_os(lat, lon);
        EXPECT_NEAR(f.psi, psi, 1e-4);
        EXPECT_NE(z_north_os(lat, lon), 0.0f);

        double cx, cy, cz;
        local(lat, lon, h + veh[0].h_eqlbm, &cx, &cy, &cz);
        const double s = std::sin(psi * con.degtorad), co = std::cos(psi * con.degtorad);
        EXPECT_NEAR(f.dob_x, cx - c.back_m * s, 0.05);
        EXPECT_NEAR(f.dob_z, cz + c.back_m * co, 0.05);
        EXPECT_NEAR(dist(cx, cz, f.dob_x, f.dob_z), c.back_m, 0.05);
        // on the airport surface the height comes from the elevation (below)
        if (!c.surface && c.up_m == 0.0) {
            EXPECT_NEAR(f.dob_y - cy, 0.0, 0.05);
        }
        if (c.up_m > 0.0) {
            // a final lies under the glide path from the runway's start,
            // its height above the airport taken along the planet's
            // surface, so that flown level the aircraft meets the path
            const double up = f.dob_ele - (h + veh[0].h_eqlbm);
            const double path = (c.back_m - 490.0) * std::tan(c.up_m * con.degtorad);
            EXPECT_LT(up, path - 0.1 * (c.back_m - 490.0) * con.degtorad) << "not under the glide path";
            EXPECT_GT(up, path - 0.5 * (c.back_m - 490.0) * con.degtorad) << "far under the glide path";
        }

        EXPECT_EQ(env.over_obs, c.surface ? 1 : 0);
        if (c.surface) {
            EXPECT_NEAR(f.dob_y, env.obj_y_top + veh[0].h_eqlbm, 1e-3);
            EXPECT_FLOAT_EQ(f.the, veh[0].the_eqlbm);
            EXPECT_NEAR(f.dob_ele, h + veh[0].h_eqlbm, 0.01);
        }
        if (c.kind == 602 || c.kind == 603) {
            // the reference speed as the airspeed indicator reads it in the
            // air of the start's height, for the planet's gravity (a little
            // more along the path at the trim's angle of attack)
            const float g = con.planet_mu / (con.planet_rad * con.planet_rad);
            const float indicated = f.V_msc * std::sqrt(con.lcl_r_met / 1.225f);
            EXPECT_GE(indicated, 40.0f * std::sqrt(g / con.g) - 1e-3f);
            EXPECT_LT(indicated, 40.0f * std::sqrt(g / con.g) * 1.02f);
            EXPECT_GT(f.V_msc, 40.0f) << "true airspeed above the indicated one, up in thinner air";
            // along the heading through the air: both finals, trimmed for
            // their airspeed, move with the steady wind of their place too
            const float wx = atm.wind_X_msc, wz = atm.wind_Z_msc;
            EXPECT_NEAR(std::hypot(wx, wz), 20.0f * con.ktstomsc, 1e-3);
            EXPECT_NEAR(f.vx, f.V_msc * s + wx, 1e-3);
            EXPECT_NEAR(f.vz, -f.V_msc * co + wz, 1e-3);
        } else {
            EXPECT_EQ(f.V_msc, 0.0f);
        }
        EXPECT_EQ(f.parkbrake, c.ground ? 1.0f : 0.0f);
        // a final starts with the gear down
        EXPECT_EQ(f.gear_handle, c.ground || c.kind == 602 || c.kind == 603 ? 1 : 0);
        EXPECT_NEAR(f.h_ind_ft, f.dob_ele * con.mtrstoft, 0.01);
    }
    atm = atm_before;
}

TEST_F(Start, RampStartTakesTheStoredHeadingOnTheSurface)
{
    add_airport("KAAA", 47.2f, -120.6f, 100.0f, {90.0f});
    vec_apt[0].sta[0].psi = 123.0f;
    init_flt_0(608, 600);
    EXPECT_FLOAT_EQ(flt[0].psi, 123.0f);
    EXPECT_EQ(env.over_obs, 1);
    EXPECT_NEAR(flt[0].dob_ele, 101.5, 0.01);
    EXPECT_EQ(flt[0].V_msc, 0.0f);
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
}

TEST_F(Start, SelectionIsClampedIntoTheAirportsLists)
{
    add_airport("KAAA", 47.0f, -121.5f, 10.0f, {90.0f});
    add_airport("KBBB", 47.1f, -121.4f, 20.0f, {0.0f, 90.0f, 180.0f});
    struct {
        int apt, rwy, kind;
        int want_apt, want_rwy;
    } cases[] = {
        {7, 9, 601, 1, 2},
        {-3, -1, 601, 0, 0},
        {1, 2, 600, 1, 0},
        {1, 1, 602, 1, 1},
    };
    for (const auto& c : cases) {
        msc.loc_apt_wrl = c.apt;
        msc.lcl_rwy_ram = c.rwy;
        init_flt_0(608, c.kind);
        EXPECT_EQ(msc.loc_apt_wrl, c.want_apt);
        EXPECT_EQ(msc.lcl_rwy_ram, c.want_rwy);
    }
}

TEST_F(Start, GivenPositionStartsThereAtItsHeadingAndSpeed)
{
    stg.cus_lat = 47.3f;
    stg.cus_lon = -121.2f;
    stg.cus_alt = 3000.0f;
    stg.cus_psi = 90.0f;
    stg.cus_v = 100.0f;
    init_flt_0(1200, 0);
    double x, y, z;
    local(stg.cus_lat, stg.cus_lon, stg.cus_alt, &x, &y, &z);
    EXPECT_NEAR(flt[0].dob_x, x, 1e-3);
    EXPECT_NEAR(flt[0].dob_y, y, 1e-3);
    EXPECT_NEAR(flt[0].dob_z, z, 1e-3);
    // the speed through the air, trimmed with the steady wind of the place
    EXPECT_NEAR(flt[0].vx - atm.wind_X_msc, 100.0f, 1e-3);
    EXPECT_NEAR(flt[0].vz - atm.wind_Z_msc, 0.0f, 1e-3);
    EXPECT_EQ(flt[0].parkbrake, 0.0f) << "in the air";
    EXPECT_EQ(flt[0].gear_handle, 1) << "fixed gear is down";
    // the attitude quaternion follows the heading
    EXPECT_NEAR(flt[0].q[0], std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(flt[0].q[3], std::sqrt(0.5f), 1e-4);
}

TEST_F(Start, GroundRulesLiftAndDecideOnTheGround)
{
    // a given position below a 500 m hill is lifted onto it; within 10 m of
    // the resting height over land counts as on the ground, over water not
    start_fx.ground = [](float, float, int) { return 500.0f; };
    stg.cus_lat = 47.0f;
    stg.cus_lon = -121.5f;
    stg.cus_psi = 0.0f;
    struct {
        float alt;
        bool water;
        double want_y;
        bool ground;
    } cases[] = {
        {100.0f, false, 501.5, true},
        {508.0f, false, 508.0, true},
        {512.0f, false, 512.0, false},
        {508.0f, true, 508.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alt);
        std::memset(landuse, 0, sizeof landuse);
        if (c.water)
            for (auto& col : landuse)
                for (auto& u : col) u = 14;
        stg.cus_alt = c.alt;
        veh[0].gear_retract = 1;
        init_flt_0(1200, 0);
        EXPECT_NEAR(flt[0].dob_y, c.want_y, 0.01);
        EXPECT_FLOAT_EQ(flt[0].terrain_y_cg, 500.0f);
        EXPECT_FLOAT_EQ(ren.local_y_vp, 500.0f);
        EXPECT_EQ(flt[0].parkbrake, c.ground ? 1.0f : 0.0f);
        EXPECT_EQ(flt[0].gear_handle, c.ground ? 1 : 0);
    }
}

TEST_F(Start, RestartKeepsFuelAndPayloadAndDropsASlungLoad)
{
    add_airport("KAAA", 47.0f, -121.5f, 10.0f, {90.0f});
    for (int slung : {0, 1}) {
        SCOPED_TRACE(slung);
        flt[0].m_fuel[0] = 10.0f;
        flt[0].m_fuel[1] = 20.0f;
        flt[0].m_fuel[2] = 30.0f;
        flt[0].m_fixed = 80.0f;
        flt[0].m_jettison = 500.0f;
        flt[0].fail_stat[12] = 6;
        flt[0].pitot_ice = flt[0].frame_ice = flt[0].inlet_ice = 0.3f;
        flt[0].update_type = 2;
        flt[0].smoking = 1;
        veh[0].jett_is_slung = slung;
        init_flt_0(608, 601);
        EXPECT_EQ(flt[0].m_fuel[0], 10.0f);
        EXPECT_EQ(flt[0].m_fuel[1], 20.0f);
        EXPECT_EQ(flt[0].m_fuel[2], 30.0f);
        EXPECT_EQ(flt[0].m_fixed, 80.0f);
        EXPECT_EQ(flt[0].m_jettison, slung ? 0.0f : 500.0f);
        EXPECT_EQ(flt[0].fail_stat[12], 0);
        EXPECT_EQ(flt[0].pitot_ice + flt[0].frame_ice + flt[0].inlet_ice, 0.0f);
        EXPECT_EQ(flt[0].update_type, 0);
        EXPECT_EQ(flt[0].smoking, 0);
        EXPECT_EQ(flt[0].last_time_rcvd, -9999.0f);
    }
}

TEST_F(Start, CarriedStatesEndAndTheLineEndsAndWinchFollowTheStart)
{
    add_airport("KAAA", 47.0f, -121.5f, 10.0f, {90.0f});
    stg.cat_inprog = stg.cat_waiting = stg.tow_inprog = stg.tow_waiting = 1;
    stg.win_inprog = stg.win_waiting = stg.car_inprog = stg.wired = 1;
    init_flt_0(608, 601);
    EXPECT_EQ(stg.cat_inprog + stg.cat_waiting + stg.tow_inprog + stg.tow_waiting + stg.win_inprog +
                  stg.win_waiting + stg.car_inprog + stg.wired,
              0);
    const flt_struct& f = flt[0];
    for (int e = 0; e < 2; e++) {
        EXPECT_FLOAT_EQ(env.jet_line[e][0], (float)f.dob_x);
        EXPECT_FLOAT_EQ(env.tow_line[e][1], (float)f.dob_y);
        EXPECT_FLOAT_EQ(env.tow_line[e][2], (float)f.dob_z);
    }
    EXPECT_EQ(stg.win_len, 2000.0f);
    EXPECT_NEAR(stg.winxyz[0], f.dob_x + 2000.0 * std::sin(f.psi * con.degtorad), 0.01);
    EXPECT_NEAR(stg.winxyz[2], f.dob_z - 2000.0 * std::cos(f.psi * con.degtorad), 0.01);
}

TEST_F(Start, WithoutAnAirportOrRunwayTheAircraftKeepsItsPlace)
{
    // empty list, an airport without runways, a ramp start at an airport
    // without start locations
    struct {
        const char* what;
        int runways;
        int kind;
    } cases[] = {{"no airports", -1, 601}, {"no runways", 0, 601}, {"no start location", 0, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vec_apt.clear();
        if (c.runways >= 0) add_airport("KNNN", 47.0f, -121.5f, 10.0f, {});
        flt[0].dob_x = 1234.0;
        flt[0].dob_y = 300.0;
        flt[0].dob_z = -4321.0;
        flt[0].psi = 77.0f;
        flt[0].V_msc = 50.0f;
        flt[0].ENGN_N1_[0] = 3.0f;
        msc.loc_apt_wrl = 5;
        msc.lcl_rwy_ram = 3;
        init_flt_0(608, c.kind);
        EXPECT_EQ(flt[0].dob_x, 1234.0);
        EXPECT_EQ(flt[0].dob_y, 300.0);
        EXPECT_EQ(flt[0].dob_z, -4321.0);
        EXPECT_EQ(flt[0].psi, 77.0f);
        EXPECT_EQ(flt[0].V_msc, 0.0f);
        EXPECT_EQ(msc.loc_apt_wrl, 0);
        EXPECT_EQ(msc.lcl_rwy_ram, 0);
        EXPECT_EQ(flt[0].update_type, 0) << "the state is reset";
    }
}

TEST_F(Start, UnknownSituationStartsAtTheOriginOnTheGround)
{
    start_fx.ground = [](float, float, int) { return 42.0f; };
    flt[0].dob_x = 999.0;
    init_flt_0(77, 0);
    EXPECT_EQ(flt[0].dob_x, 0.0);
    EXPECT_EQ(flt[0].dob_z, 0.0);
    EXPECT_FLOAT_EQ((float)flt[0].dob_y, 43.5f);
    EXPECT_EQ(flt[0].parkbrake, 1.0f) << "within 10 m of its resting height over land";
}

TEST_F(Start, ViewFollowsTheAircraftsWeight)
{
    add_airport("KAAA", 47.0f, -121.5f, 10.0f, {90.0f});
    struct {
        float m_max;
        int view;
    } cases[] = {{40.0f, 1516}, {45.3f, 1516}, {45.4f, 1500}, {1000.0f, 1500}};
    for (const auto& c : cases) {
        start_fx.menus.clear();
        veh[0].m_max = c.m_max;
        init_flt_0(608, 601);
        EXPECT_EQ(start_fx.menus, std::vector<int>{c.view}) << c.m_max;
    }
}

TEST_F(Start, StartAirportComesFromItsIdentifier)
{
    add_airport("KSEA", 47.45f, -122.31f, 130.0f, {160.0f});
    add_airport("KPDX", 45.59f, -122.6f, 9.0f, {100.0f});
    add_airport("KPDX", 45.0f, -121.4f, 9.0f, {100.0f});  // the last match wins
    add_airport("KNON", 10.0f, 10.0f, 9.0f, {});
    std::memcpy(msc.apt_id_str, "KPDX", 4);
    get_basic_specs_with_apt_ID();
    EXPECT_EQ(msc.loc_apt_wrl, 2);
    EXPECT_FLOAT_EQ((float)flt[0].dob_lat, 45.0f);
    EXPECT_FLOAT_EQ((float)flt[0].dob_lon, -121.4f);
    EXPECT_EQ(env.lat_sou, 44.0f);
    EXPECT_EQ(env.lon_wes, -123.0f);  // -122.9 to the nearest whole degree

    // without a runway to stand on, the position stays and the region follows it
    std::memcpy(msc.apt_id_str, "KNON", 4);
    get_basic_specs_with_apt_ID();
    EXPECT_EQ(msc.loc_apt_wrl, 3);
    EXPECT_FLOAT_EQ((float)flt[0].dob_lat, 45.0f);
    EXPECT_EQ(apt_wrl, 4);

    vec_apt.clear();
    msc.loc_apt_wrl = 0;
    get_basic_specs_with_apt_ID();
    EXPECT_EQ(env.lat_sou, 44.0f);
}

}  // namespace
