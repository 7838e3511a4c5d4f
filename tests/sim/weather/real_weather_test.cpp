// Real weather: the download schedule against a server on 127.0.0.1, and
// what an applied report does to clouds, precipitation, wind and air.
#include "records/rec_atm.h"
#include "tests/sim/weather_fixture.h"
#include "tests/support/kept_records.h"
#include "tests/support/loopback_server.h"

#include "flightmodel/flightmodel.h"
#include "flightmodel/systems/fm_world_local.h"

#include <filesystem>

namespace {

// Drives the real-weather step frame by frame and checks what it leaves in the atmosphere and
// planet records. Reports arrive either from a loopback server, through a download that spans
// several frames and replaces METAR.rwz, or from a file written to disk with downloading off. Time
// is the test's own: mnw.real_time decides when a check is due, so a test moves that clock to
// bring on the next one. The schedule, the download object and the aircraft position are shared
// globals, which the fixture resets around the tests.
const char* const report_wind = "KXYZ 121853Z 27015G25KT 10SM FEW030 BKN250 12/M05 A2992\n";

// The length is taken from the body, so the client can tell where the answer ends without waiting
// for the connection to close.
std::string http_ok(const std::string& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Puts one station, KXYZ, at 40 N 75 W and sea level, with the aircraft 0.2 degrees away in
// latitude and longitude, so its report is in reach unless a test moves the aircraft.
class RealWeather : public WeatherFixture {
protected:
    void SetUp() override
    {
        WeatherFixture::SetUp();
        std::filesystem::remove("METAR.rwz");
        // The record is cleared before its fields are set below; the other way round the clear
        // would wipe them.
        clear_record(atm);
        SIM_real_weather_reset();
        wx_acf = wx_acf_struct{};
        wx_acf.lat = 40.2;
        wx_acf.lon = -75.2;
        atm.use_rwz = 1;
        atm.rwz_check_minutes = 10.0f;
        atm.rwz_max_vis_nm = 15.0f;
        atm.vis_rep = 5000.0f;
        con.sl_T_cel = 15.0f;
        con.sl_P_pas = 101325.0f;
        mnw.real_time = 0.0f;
        mnw.prd_FM = 0.05f;
        mnw.puff20 = 1;
        saved_server_ = rwz_server;
        saved_port_ = rwz_port;
        // Downloads go to this machine; a test still has to set rwz_port from its own server
        // before the first step.
        rwz_server = "127.0.0.1";
        add_station({"KXYZ", 40.0f, -75.0f, 0.0f});
    }
    void TearDown() override
    {
        // The reset comes before the server name is put back, so a transfer a test left unfinished
        // is dropped while the test settings still stand.
        SIM_real_weather_reset();
        rwz_server = saved_server_;
        rwz_port = saved_port_;
        std::filesystem::remove("METAR.rwz");
        mnw.puff20 = 0;
        WeatherFixture::TearDown();
    }

    // Frames at 20 a second (real time advancing) until the download is
    // over, or a minute of wall time has passed (a bound for a machine under load).
    static void frames_until_idle()
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The loop body runs before the test, so a call makes at least one step even when no check
        // is due; a test that expects no download relies on that single frame.
        do {
            // The step sees the time the test set; the clock moves only afterwards.
            SIM_real_weather_step();
            mnw.real_time += mnw.prd_FM;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (atm.rwz_download_object && std::chrono::steady_clock::now() < until);
    }

    std::string saved_server_;
    unsigned short saved_port_ = 0;
};

TEST_F(RealWeather, DownloadsAtTheFirstFrameAndAppliesTheNearestReport)
{
    LoopbackServer srv;
    srv.pieces = {http_ok(report_wind)};
    srv.start();
    rwz_port = srv.port();
    atm.download_rwz = 1;

    frames_until_idle();
    // The server is stopped before its recorded request is read.
    srv.stop();
    EXPECT_EQ(srv.request(), "GET /~dorvel/WX/METAR.rwz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(read_file_text("METAR.rwz"), report_wind);
    EXPECT_EQ(atm.has_rwz, 1);
    // The check at time 0 plus 10 minutes of 60 seconds.
    EXPECT_FLOAT_EQ(atm.rwz_next_check_time, 600.0f);
    EXPECT_FLOAT_EQ(atm.rate_change, 0.0f);

    // The 15 kt surface wind doubles with each layer, 15, 30, 60, while the 10 kt gust excess (25
    // - 15) halves to 5 and then goes to 0. Direction stays 270 because no magnetic variation is
    // set here.
    struct {
        float dir, spd, gust, spread, turb;
    } want[3] = {
        {270, 15, 10, 10, 0.75f}, {270, 30, 5, 5, 0.125f}, {270, 60, 0, 0, 0}};
    for (int i = 0; i < 3; i++) {
        EXPECT_FLOAT_EQ(atm.set_wind_dir_mag[i], want[i].dir) << i;
        EXPECT_FLOAT_EQ(atm.set_wind_spd_kts[i], want[i].spd) << i;
        EXPECT_FLOAT_EQ(atm.set_shear_spd_kts[i], want[i].gust) << i;
        EXPECT_FLOAT_EQ(atm.set_shear_dir[i], want[i].spread) << i;
        EXPECT_FLOAT_EQ(atm.set_turb_inc[i], want[i].turb) << i;
        EXPECT_FLOAT_EQ(atm.set_wind_alt_mtrs[i], 4000.0f * (i + 1)) << i;
    }
    EXPECT_FLOAT_EQ(atm.wind_tbl, 0.0f);
    // The station stands at elevation 0, so the reported 12 degrees needs no reduction to sea
    // level.
    EXPECT_FLOAT_EQ(con.sl_T_cel, 12.0f);
    EXPECT_FLOAT_EQ(atm.dewp_sea_C, -5.0f);
    EXPECT_NEAR(con.sl_P_pas, 29.92f * con.hg_topas, 1.0f);
    EXPECT_EQ(atm.cld_type[0], 3);
    EXPECT_NEAR(atm.base_h_MSL[0], 3000.0f * 0.3048f, 0.01f);  // followed every frame
}

TEST_F(RealWeather, ChecksAgainOnScheduleAndWhenAWholeDegreeIsCrossed)
{
    LoopbackServer srv;
    srv.max_connections = 3;
    srv.pieces = {http_ok(report_wind)};
    srv.start();
    rwz_port = srv.port();
    atm.download_rwz = 1;

    frames_until_idle();
    EXPECT_EQ(srv.connections_served(), 1);
    // One second short of the 600 set by the first check.
    mnw.real_time = 599.0f;
    frames_until_idle();  // one frame: not due yet
    EXPECT_EQ(srv.connections_served(), 1);

    // From 40.2 to 41.01 the whole degree goes from 40 to 41, which brings on a check long before
    // the schedule would.
    wx_acf.lat = 41.01;  // a whole degree crossed
    frames_until_idle();
    // The server counts on its own side, so the count may lag behind the client; this waits up to
    // 200 * 5 ms, one second.
    for (int i = 0; i < 200 && srv.connections_served() < 2; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(srv.connections_served(), 2);

    // Added to the present time and not set to 1200, so the check is due even if the crossing
    // restarted the ten minutes.
    mnw.real_time += 600.0f;  // ten minutes on
    frames_until_idle();
    for (int i = 0; i < 200 && srv.connections_served() < 3; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(srv.connections_served(), 3);
    srv.stop();
}

TEST_F(RealWeather, AFailedDownloadKeepsTheOldFileAndIsTriedAgainAtTheNextCheck)
{
    write_rwz(report_wind);
    // write_rwz leaves its file as metar.rwz; the rename gives it the name the download replaces.
    std::filesystem::rename("metar.rwz", "METAR.rwz");
    LoopbackServer srv;
    srv.max_connections = 2;
    // The body matches its length of 3, so the answer is complete and only the status can make it
    // fail.
    srv.pieces = {"HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nno!"};
    srv.start();
    rwz_port = srv.port();
    atm.download_rwz = 1;

    frames_until_idle();
    EXPECT_EQ(atm.rwz_download_object, nullptr);  // not kept: a later check tries again
    EXPECT_EQ(atm.has_rwz, 0);                    // nothing was read
    EXPECT_EQ(read_file_text("METAR.rwz"), report_wind);

    mnw.real_time = 600.0f;
    frames_until_idle();
    for (int i = 0; i < 200 && srv.connections_served() < 2; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(srv.connections_served(), 2);
    srv.stop();
}

TEST_F(RealWeather, AnswersHttp11AllowsReplaceTheFileAndBadOnesKeepIt)
{
    // This line is 42 bytes. The chunked case sends it as hexadecimal 10 (16 bytes) and 1a (26
    // bytes), in two pieces; changing the text means changing the second size.
    const std::string fresh = "KXYZ 121900Z 09005KT 10SM CLR 20/10 A3001\n";
    const struct {
        const char* what;
        std::vector<std::string> pieces;
        bool hold_open;
        bool replaced;
    } cases[] = {
        {"a lower-case length field", {"HTTP/1.1 200 OK\r\ncontent-length: " + std::to_string(fresh.size()) + "\r\n\r\n" + fresh}, true, true},
        {"a chunked body", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\n" + fresh.substr(0, 16) + "\r\n", "1a\r\n" + fresh.substr(16) + "\r\n0\r\n\r\n"}, true, true},
        {"a body ended by the close", {"HTTP/1.1 200 OK\r\n\r\n" + fresh}, false, true},
        {"a server that never answers", {}, true, false},
        {"keep-alive without a length", {"HTTP/1.1 200 OK\r\nConnection: keep-alive\r\n\r\n" + fresh}, true, false},
        {"a 200 answer with a page that is no weather", {http_ok("<html><body>Service moved</body></html>\n")}, false, false},
        {"a 200 answer with bytes that are no text", {http_ok(std::string("KXYZ 121900Z\0\x01\x02\n", 16))}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share the globals, so each starts again with no transfer, the old file, time 0
        // and a check due at once.
        SIM_real_weather_reset();
        write_rwz(report_wind);
        std::filesystem::rename("metar.rwz", "METAR.rwz");
        mnw.real_time = 0.0f;
        atm.rwz_next_check_time = 0.0f;
        LoopbackServer srv;
        srv.pieces = c.pieces;
        // With the connection held open, an answer without a length has no end the client could
        // see, and only the time limit finishes it.
        srv.hold_open = c.hold_open;
        srv.start();
        rwz_port = srv.port();
        atm.download_rwz = 1;

        // frames of a quarter second: a hung transfer is given up after two
        // minutes of real time
        mnw.prd_FM = 0.25f;
        // Two minutes at a quarter second are 480 frames, about one second of sleeping, so 30
        // seconds of wall time is only a bound for a slow machine.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        do {
            SIM_real_weather_step();
            mnw.real_time += mnw.prd_FM;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (atm.rwz_download_object && std::chrono::steady_clock::now() < until);
        // Back to the fixture's frame length before the next case.
        mnw.prd_FM = 0.05f;
        EXPECT_EQ(atm.rwz_download_object, nullptr);
        EXPECT_LE(mnw.real_time, 121.0f);
        srv.stop();
        EXPECT_EQ(read_file_text("METAR.rwz"), c.replaced ? fresh : report_wind);
        // The partial file must be gone after success and failure alike.
        EXPECT_FALSE(std::filesystem::exists("METAR.rwz.download"));
        // a later check tries again
        EXPECT_LE(atm.rwz_next_check_time, 600.0f);
    }
}

TEST_F(RealWeather, WeatherWordsSetPrecipitationStormsAndRunwayFriction)
{
    struct {
        const char* weather;
        float burst, tstm, rain;
        int fric;
    } cases[] = {
        {"-TSRA", 0.75f, 0.75f, 0.75f, 2},  // rain at least the thunderstorm, by the limits
        {"-DZ", 0.0f, 0.0f, 0.25f, 0},
        {"SG", 0.0f, 0.0f, 0.5f, 1},
        {"", 0.0f, 0.0f, 0.0f, 0},
    };
    // The dry report comes last, so its zeros also show that the weather of the earlier cases does
    // not linger.
    for (auto c : cases) {
        SIM_real_weather_reset();
        atm.rwz_next_check_time = 0.0f;
        mnw.real_time = 0.0f;
        write_rwz(std::string("KXYZ 121853Z 27015KT 10SM ") + c.weather + " BKN030 12/05 A2992\n");
        SIM_real_weather_step();  // downloading off: reads the file on disk
        // Must follow the step: the limits work on the values the report has just set, and raise
        // the rain to the thunderstorm's level.
        SIM_weather_limits();
        EXPECT_FLOAT_EQ(atm.burst_prob, c.burst) << c.weather;
        EXPECT_FLOAT_EQ(atm.tstm_set, c.tstm) << c.weather;
        EXPECT_FLOAT_EQ(atm.rain_set, c.rain) << c.weather;
        EXPECT_EQ(atm.rway_fric_code, c.fric) << c.weather;
    }
}

TEST_F(RealWeather, VisibilityApproachesTheCappedReportAndTemperatureIsReducedToSeaLevel)
{
    vec_apt[0].h = 1000.0f;
    // 9999 reads as 15 nm, 27780 m, so the cap of 5 nm, 9260 m, is what the visibility heads for.
    atm.rwz_max_vis_nm = 5.0f;
    write_rwz("KXYZ 121853Z 27015KT 9999 BKN030 12/05 Q1013\n");
    SIM_real_weather_step();
    // 1000 m are about 3281 ft, and 0.002 degrees a foot adds 6.56 to the reported 12.
    EXPECT_NEAR(con.sl_T_cel, 12.0f + 1000.0f / 0.3048f * 0.002f, 0.01f);  // about 18.6
    // the first frame already moves 0.5 % a second toward 9260 m
    EXPECT_NEAR(atm.vis_rep, 5000.0f + (9260.0f - 5000.0f) * 0.005f * 0.05f, 0.01f);
    // 4000 frames of 0.05 s. The clock is not advanced, so no new check falls due. At 0.5 % a
    // second the remaining gap shrinks to 1/e, 4260 m to about 1567 m, giving about 7693 m.
    for (int i = 0; i < 20 * 200; i++) SIM_real_weather_step();
    EXPECT_NEAR(atm.vis_rep, 9260.0f - (9260.0f - 5000.0f) * std::exp(-1.0f), 20.0f);  // 200 s
}

TEST_F(RealWeather, NoStationInReachStopsTheFollowingButKeepsThePressure)
{
    // The report's 28.00 inches lie far below the standard pressure, so applying it by mistake
    // would show clearly.
    write_rwz("KXYZ 121853Z 27015KT 10SM BKN030 12/05 A2800\n");
    wx_acf.lat = 45.5;
    SIM_real_weather_step();
    EXPECT_EQ(atm.has_rwz, 0);
    EXPECT_NEAR(con.sl_P_pas, 101325.0f, 0.5f);
    EXPECT_FLOAT_EQ(atm.rate_change, 0.0f);
}

// A report read during a flight over San Bernardino: its wind, a true
// direction, becomes the magnetic direction of the layers with the local
// variation and blows from its true direction again at the aircraft; the
// wind layers stand 4, 8 and 12 km above the ground under the aircraft.
TEST_F(RealWeather, AReportedWindIsTrueAndItsLayersStandOverTheGround)
{
    // This test overwrites the user aircraft and the environment, so both are saved here and put
    // back at the end.
    KeptRecords kept;
    kept.keep(flt[0]).keep(env);
    set_planet_specs(0);
    // List and hash are emptied together, so no key is left pointing at a removed airport.
    vec_apt.clear();
    apt_hash.clear();
    add_station({"KSBD", 34.095f, -117.235f, 353.0f});
    write_rwz("KSBD 141753Z 09015KT 10SM FEW050 12/03 A3001\n");

    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    flt_struct& f = flt[0];
    xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, 34.2, -117.3, 2500.0);
    // Latitude, longitude and elevation are computed back from the local position, so both forms
    // in the record agree.
    xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
    // Ground height is elevation minus height above ground, so this makes it 900 m and the layers
    // stand at 4900, 8900 and 12900 m.
    f.y_agl_mtr = float(f.dob_ele) - 900.0f;  // over ground at 900 m
    // Needs the position set above; the result in env.mag_var is what the wind conversion uses.
    fmw_mag_var();
    ASSERT_NEAR(env.mag_var, -13.5f, 1.5f);  // east of true north

    // Hands the position in flt[0] to the weather code, so it has to come before the step.
    SIM_read_aircraft();
    SIM_real_weather_step();
    ASSERT_EQ(atm.has_rwz, 1);
    // With a variation of -13.5, true 90 becomes magnetic 76.5; adding 360 before fmod keeps a
    // negative sum in range.
    const float mag = std::fmod(90.0f + env.mag_var + 360.0f, 360.0f);
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(atm.set_wind_dir_mag[i], mag, 1e-3f) << i;
        EXPECT_NEAR(atm.set_wind_alt_mtrs[i], 900.0f + 4000.0f * float(i + 1), 1.0f) << i;
    }
    mnw.prd_FM = 0.5f;  // no lag
    SIM_wind_step();
    EXPECT_NEAR(atm.wind_dir_true, 90.0f, 1.0f);

    // a report without a wind group leaves the layer's magnetic wind as it
    // stands, however often the file is read again
    write_rwz("KSBD 141853Z 10SM FEW050 12/03 A3001\n");
    atm.set_wind_dir_mag[0] = 250.0f;
    // If the variation were applied to the standing wind on each read, 250 would drift by some 13
    // degrees a time; three reads would make that plain.
    for (int k = 0; k < 3; k++) {
        // Makes the check due again without moving the clock.
        atm.rwz_next_check_time = 0.0f;
        SIM_real_weather_step();
        ASSERT_EQ(atm.has_rwz, 1);
        EXPECT_NEAR(atm.set_wind_dir_mag[0], 250.0f, 1e-3f) << "read " << k + 1;
    }
    kept.put_back();
}

}  // namespace
