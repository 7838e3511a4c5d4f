// Windows 16, 19 and 23 driven as the frame driver does: the map rectangle
// of each, the placement fields and their speed limits, the slot buttons,
// following and airport centring, the frequency box, placement clicks and
// the placement text the instructor's map sends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "net/net_local.h"
#include "records/rec_aircraft.h"
#include "records/rec_flight.h"
#include "records/rec_msc.h"
#include "records/rec_net.h"
#include "screens/map/map_local.h"
#include "tests/screens/map/map_fixture.h"
#include "tests/screens/scr_harness.h"
#include "tests/support/outside_program.h"

// What the window asked of the flight start and the network. The calls go
// through to the simulator unless `map_calls.hold` is set.
struct map_calls_seen {
    bool hold = false;
    std::vector<std::vector<float>> starts;  // init_flt_0: type 1, type 2
    std::vector<std::vector<float>> places;  // init_flt_p: p, the, psi, phi, x, y, z, v, mode
    std::vector<std::string> sent;           // NET_send: label, payload and slot
} map_calls;

extern "C" {
void __real__Z10init_flt_0ii(int a, int b);
void __wrap__Z10init_flt_0ii(int a, int b)
{
    if (!map_calls.hold) return __real__Z10init_flt_0ii(a, b);
    map_calls.starts.push_back({(float)a, (float)b});
}
void __real__Z10init_flt_pifffffffi(int p, float the, float psi, float phi, float x, float y, float z, float v,
                                    int mode);
void __wrap__Z10init_flt_pifffffffi(int p, float the, float psi, float phi, float x, float y, float z, float v,
                                    int mode)
{
    if (!map_calls.hold) return __real__Z10init_flt_pifffffffi(p, the, psi, phi, x, y, z, v, mode);
    map_calls.places.push_back({(float)p, the, psi, phi, x, y, z, v, (float)mode});
}
void __real__Z8NET_sendPKcPcii(const char* label, char* data, int length, int slot);
void __wrap__Z8NET_sendPKcPcii(const char* label, char* data, int length, int slot)
{
    if (!map_calls.hold) return __real__Z8NET_sendPKcPcii(label, data, length, slot);
    map_calls.sent.push_back(std::string(label) + ":" + std::string(data, (size_t)length) + ":" +
                             std::to_string(slot));
}
}

namespace {

class MapWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        map_fixture_grid(0);
        map_calls = {};
        map_calls.hold = true;
        stg.numacf = 1;
        stg.cus_acf_to_place = 0;
        stg.cus_alt = 1000.0f;
        stg.cus_psi = 90.0f;
        stg.cus_v = 60.0f;
        stg.mapW_tab = 0;
        veh[0].Vne_kts = 200.0f;
        flt[0].dob_x = 1200.0f;
        flt[0].dob_z = -800.0f;
        flt[0].psi = 0.0f;
        vec_apt.clear();
        apt_lcl_max = -1;
        msc.plt_apt_wrl = -1;
        // zoomed in: only a few cells to draw
        mnw.map_zoom = 40.0f;
    }
    void TearDown() override
    {
        map_calls = {};
        vec_apt.clear();
        if (mnw.top_win != 0) MACIBM_startwind(0, "from test");
    }
    // Opens window `win` with a view key new to the map: one frame of
    // another map window first.
    bool open(int win)
    {
        const int apt = msc.plt_apt_wrl;
        const float zoom = mnw.map_zoom;
        msc.plt_apt_wrl = -1;
        mnw.top_win = 0;
        if (!scr_open(win == 23 ? 16 : 23)) return false;
        pass();
        msc.plt_apt_wrl = apt;
        mnw.map_zoom = zoom;
        mnw.top_win = 0;
        return scr_open(win);
    }
    static btn_frame pass() { return scr_draw(manage_map); }
    // The world point shown at window position (x, y) by the current view.
    static void world_at(float x, float y, float* wx, float* wz)
    {
        *wx = mnw.map_os_x + (x - mnw.map_x1_pix) / mnw.map_pix_per_meter;
        *wz = mnw.map_os_z - (y - mnw.map_y1_pix) / mnw.map_pix_per_meter;
    }
    static void centre(float* wx, float* wz)
    {
        world_at((mnw.map_x1_pix + mnw.map_x2_pix) * 0.5f, (mnw.map_y1_pix + mnw.map_y2_pix) * 0.5f, wx, wz);
    }
    static int airport_with_runway(float x, float z)
    {
        vec_apt_struct a = zero_apt;
        a.apt_name = "Field";
        a.h = 300.0f;
        double lat, lon, ele;
        xdob_latlonel_with_xyz(&lat, &lon, &ele, x, 300.0, z);
        vec_rwy_struct r = zero_rwy;
        r.lat = (float)lat;
        r.lon = (float)lon;
        std::snprintf(r.num_str, sizeof r.num_str, "06");
        r.len = 1500.0f;
        r.width = 45.0f;
        a.rwy.push_back(r);
        a.int_tower = 11975;
        a.str_tower = "TWR";
        a.str_AWOS = "ATIS";
        vec_apt.push_back(a);
        apt_lcl_to_wrl[++apt_lcl_max] = (int)vec_apt.size() - 1;
        return (int)vec_apt.size() - 1;
    }
};

TEST_F(MapWindow, MapRectanglePerWindow)
{
    struct Case {
        int win;
        float x1, y1, x2, y2;
    } cases[] = {{16, 15, 15, 905, 701}, {19, 163, 225, 905, 701}, {23, 15, 225, 905, 701}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win);
        ASSERT_TRUE(open(c.win));
        pass();
        EXPECT_EQ(mnw.map_x1_pix, c.x1);
        EXPECT_EQ(mnw.map_y1_pix, c.y1);
        EXPECT_EQ(mnw.map_x2_pix, c.x2);
        EXPECT_EQ(mnw.map_y2_pix, c.y2);
    }
}

TEST_F(MapWindow, PlacementTextHoldsItsColumnsAndReadsBack)
{
    stg.cus_lat = 47.5f;
    stg.cus_lon = -122.25f;
    stg.cus_psi = 90.0f;
    stg.cus_alt = 1000.0f;
    stg.cus_v = 60.0f;
    stg.cus_acf_to_place = 0;
    char text[MAP_PMAP_DIM];
    ASSERT_EQ(map_pmap_text(text, sizeof text), 30);
    EXPECT_STREQ(text, "377750054750000900010000006000");
    // the landed reader puts the user's aircraft there
    stg.cus_lat = stg.cus_lon = stg.cus_alt = stg.cus_v = stg.cus_psi = 0.0f;
    net_remote_pmap(text, 30);
    EXPECT_FLOAT_EQ(stg.cus_lat, 47.5f);
    EXPECT_FLOAT_EQ(stg.cus_lon, -122.25f);
    EXPECT_EQ(stg.cus_psi, 90.0f);
    EXPECT_EQ(stg.cus_alt, 1000.0f);
    EXPECT_EQ(stg.cus_v, 60.0f);
    ASSERT_EQ(map_calls.starts.size(), 1u);
    EXPECT_EQ(map_calls.starts[0][0], 1200.0f);

    // values past their columns are held in them: always 30 digits
    struct Case {
        float alt, v, psi;
        int slot;
        const char* tail;
    } cases[] = {{-20.0f, -3.0f, -1.0f, 0, "0000000000000000"},
                 {2.0e6f, 1.0e6f, 720.0f, 12, "3609999999999909"},
                 {999999.4f, 99999.5f, 359.5f, 9, "3609999999999909"},
                 {0.5f, 1.49f, 0.49f, 1, "0000000010000101"},
                 {NAN, INFINITY, NAN, 3, "0000000009999903"}};
    stg.cus_lat = 10.0f;
    stg.cus_lon = 20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        stg.cus_alt = c.alt;
        stg.cus_v = c.v;
        stg.cus_psi = c.psi;
        stg.cus_acf_to_place = c.slot;
        ASSERT_EQ(map_pmap_text(text, sizeof text), 30);
        EXPECT_EQ(std::string(text).substr(0, 14), "52000005100000");
        EXPECT_EQ(std::string(text).substr(14), c.tail);
    }
}

TEST_F(MapWindow, PlacementDigitsMatchDecimalRoundingOfSinglePrecisionProducts)
{
    // 1,000 placements from a fixed sequence; python's decimal rounds the
    // same float32 products half up (away from zero for these positives)
    std::vector<std::string> queries;
    std::vector<std::string> ours;
    unsigned s = 12345u;
    auto next = [&s] {
        s = s * 1103515245u + 12345u;
        return (float)((s >> 8) & 0xFFFFFF) / (float)0x1000000;
    };
    for (int k = 0; k < 1000; k++) {
        stg.cus_lat = -90.0f + 180.0f * next();
        stg.cus_lon = -180.0f + 360.0f * next();
        // a few exactly half-way codes among them
        if (k % 10 == 0) stg.cus_lon = (float)(k / 10) * 0.00005f - 122.0f;
        stg.cus_psi = 360.0f * next();
        stg.cus_alt = 20000.0f * next();
        stg.cus_v = 400.0f * next();
        stg.cus_acf_to_place = k % 10;
        char text[MAP_PMAP_DIM];
        map_pmap_text(text, sizeof text);
        ours.push_back(text);
        char q[200];
        std::snprintf(q, sizeof q, "%.9g %.9g %.9g %.9g %.9g %d", stg.cus_lat, stg.cus_lon, stg.cus_psi, stg.cus_alt,
                      stg.cus_v, stg.cus_acf_to_place);
        queries.push_back(q);
    }
    const std::string out = python_reference("tests/screens/map/map_pmap_reference.py", queries);
    std::vector<std::string> ref;
    std::string line;
    for (char c : out) {
        if (c == '\n') {
            ref.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    ASSERT_EQ(ref.size(), ours.size()) << "python3 with numpy did not run";
    int differ = 0;
    for (size_t k = 0; k < ours.size(); k++)
        if (ours[k] != ref[k] && differ++ < 5) ADD_FAILURE() << k << ": " << ours[k] << " vs " << ref[k];
    EXPECT_EQ(differ, 0);
}

TEST_F(MapWindow, SpeedFieldLimitsAndKnotsStoredAsMetresPerSecond)
{
    struct Case {
        float alt, vne, hi;
    } cases[] = {
        {0.0f, 200.0f, 300.0f},
        // where the standard density ratio is 0.01 or less: the orbital speed alone
        {80000.0f, 200.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alt);
        stg.cus_alt = c.alt;
        veh[0].Vne_kts = c.vne;
        float lo, hi;
        map_speed_limits(&lo, &hi);
        EXPECT_EQ(lo, 0.0f);
        const float orbital = con.msctokts * std::sqrt(con.planet_mu / (c.alt + con.planet_rad));
        EXPECT_NEAR(hi, c.hi < 0.0f ? orbital : c.hi, c.hi < 0.0f ? 1.0f : 0.01f);
    }
    // the field holds the speed within the limit in every frame
    ASSERT_TRUE(open(16));
    stg.cus_alt = 0.0f;
    stg.cus_v = 400.0f * con.ktstomsc;
    pass();
    EXPECT_NEAR(stg.cus_v * con.msctokts, 300.0f, 0.01f);

    // 55 knots entered with the tens and units cells
    stg.cus_v = 0.0f;
    const float x = mnw.win_dx - 67.0f, y = mnw.win_dy - 185.0f + 10.0f;
    for (int k = 0; k < 5; k++) scr_click(manage_map, x + 35.0f, y);
    for (int k = 0; k < 5; k++) scr_click(manage_map, x + 45.0f, y);
    EXPECT_NEAR(stg.cus_v, 55.0f * con.ktstomsc, 1e-4f);
    // an untouched altitude keeps its metres
    stg.cus_alt = 1234.567f;
    pass();
    EXPECT_EQ(stg.cus_alt, 1234.567f);
}

TEST_F(MapWindow, SlotButtonsFollowTheAircraftInUse)
{
    stl.text[626] = "Plane %1.0f";
    stg.numacf = 4;
    ASSERT_TRUE(open(16));
    const btn_frame f = pass();
    const std::string all = f.text();
    for (const char* want : {"T530", "Plane 1", "Plane 2", "Plane 3"}) EXPECT_NE(all.find(want), std::string::npos) << want;
    EXPECT_EQ(all.find("Plane 4"), std::string::npos);
    // the lowest radio button at win_dy - 285: a click there chooses slot 3
    scr_click(manage_map, mnw.win_dx - 101.0f + 5.0f, mnw.win_dy - 285.0f);
    EXPECT_EQ(stg.cus_acf_to_place, 3);
    stl.text[626] = "T626";
}

TEST_F(MapWindow, ClicksPlaceTheChosenAircraft)
{
    struct Case {
        int win, slot;
        bool corner_x1;  // the click on map_x1_pix, else on map_y2_pix
        bool closes, pmap;
    } cases[] = {{16, 0, true, true, false}, {23, 0, false, true, false}, {19, 0, true, false, true}, {16, 3, false, false, false}, {19, 3, true, false, true}};
    airport_with_runway(0.0f, 0.0f);
    msc.plt_apt_wrl = 0;
    stg.numacf = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.win << " slot " << c.slot);
        map_calls = {};
        map_calls.hold = true;
        mnw.map_zoom = 40.0f;
        ASSERT_TRUE(open(c.win));
        stg.cus_acf_to_place = c.slot;
        stg.cus_alt = 1000.0f;
        pass();
        const float mx = c.corner_x1 ? mnw.map_x1_pix : 400.0f;
        const float my = c.corner_x1 ? 400.0f : mnw.map_y2_pix;
        float wx, wz;
        world_at(mx, my, &wx, &wz);
        scr_click(manage_map, mx, my);
        double lat, lon, ele;
        xdob_latlonel_with_xyz(&lat, &lon, &ele, wx, 0.0, wz);
        EXPECT_NEAR(stg.cus_lat, lat, 1e-5);
        EXPECT_NEAR(stg.cus_lon, lon, 1e-5);
        EXPECT_EQ(mnw.top_win, c.closes ? 0 : c.win);
        EXPECT_EQ(map_calls.sent.size(), c.pmap ? 1u : 0u);
        if (c.pmap) {
            char text[MAP_PMAP_DIM];
            map_pmap_text(text, sizeof text);
            EXPECT_EQ(map_calls.sent[0], std::string("PMAP:") + text + ":17");
        }
        if (c.slot == 0) {
            ASSERT_EQ(map_calls.starts.size(), 1u);
            EXPECT_EQ(map_calls.starts[0], (std::vector<float>{1200.0f, 0.0f}));
            EXPECT_TRUE(map_calls.places.empty());
        } else {
            ASSERT_EQ(map_calls.places.size(), 1u);
            const std::vector<float>& p = map_calls.places[0];
            EXPECT_EQ(p[0], 3.0f);
            EXPECT_EQ(p[2], stg.cus_psi);
            // the stored point at the placement altitude (above the sphere)
            double x, y, z;
            xdob_xyz_with_latlonel(&x, &y, &z, stg.cus_lat, stg.cus_lon, 1000.0);
            EXPECT_EQ(p[4], (float)x);
            EXPECT_EQ(p[5], (float)y);
            EXPECT_EQ(p[6], (float)z);
            EXPECT_EQ(p[7], stg.cus_v);
            EXPECT_TRUE(map_calls.starts.empty());
        }
    }
    // just outside the map: nothing
    map_calls = {};
    map_calls.hold = true;
    mnw.map_zoom = 40.0f;
    ASSERT_TRUE(open(16));
    pass();
    scr_click(manage_map, mnw.map_x1_pix - 0.5f, 400.0f);
    scr_click(manage_map, 400.0f, mnw.map_y2_pix + 0.5f);
    EXPECT_TRUE(map_calls.starts.empty());
    EXPECT_EQ(mnw.top_win, 16);
}

TEST_F(MapWindow, ClickedPointAgreesWithCartConvert)
{
    ASSERT_TRUE(open(16));
    stg.cus_acf_to_place = 3;
    stg.numacf = 4;
    pass();
    const float clicks[3][2] = {{200.0f, 150.0f}, {600.0f, 500.0f}, {880.0f, 690.0f}};
    const double lat0 = env.lat_sou + lat_secs_os[0], lon0 = env.lon_wes + lon_secs_os[0];
    for (const auto& c : clicks) {
        float wx, wz;
        world_at(c[0], c[1], &wx, &wz);
        scr_click(manage_map, c[0], c[1]);
        // the stored point back to the region frame by GeographicLib, on the
        // program's sphere about the region's reference point
        char cmd[256];
        std::snprintf(cmd, sizeof cmd, "echo %.9f %.9f 0 | CartConvert -l %.9f %.9f 0 -e %.3f 0 -p 6", stg.cus_lat,
                      stg.cus_lon, lat0, lon0, (double)con.planet_rad);
        const auto rows = outside_rows(outside_output(cmd));
        ASSERT_EQ(rows.size(), 1u) << "CartConvert (geographiclib-tools) did not run";
        ASSERT_EQ(rows[0].size(), 3u);
        // east, north -> x, -z; float degrees hold about 0.4 m here
        EXPECT_NEAR(rows[0][0], wx, 0.5);
        EXPECT_NEAR(-rows[0][1], wz, 0.5);
    }
}

TEST_F(MapWindow, FollowingLastsOneFrameExceptInTheInstructorMap)
{
    for (int win : {16, 19}) {
        SCOPED_TRACE(win);
        flt[0].dob_x = 1200.0f;
        flt[0].dob_z = -800.0f;
        ASSERT_TRUE(open(win));
        pass();  // a new view key: centred on the aircraft from the next frame
        float cx, cz;
        centre(&cx, &cz);
        EXPECT_NEAR(cx, 1200.0f, 0.1f);
        EXPECT_NEAR(cz, -800.0f, 0.1f);
        flt[0].dob_x = 3000.0f;
        pass();
        centre(&cx, &cz);
        EXPECT_NEAR(cx, win == 19 ? 3000.0f : 1200.0f, 0.1f);
        // the follow button: once in 16, on and off in 19
        const float bx = mnw.win_dx - 60.0f, by = (win == 19 ? 210.0f : 0.0f) + 18.0f;
        scr_click(manage_map, bx, by);
        flt[0].dob_x = 5000.0f;
        pass();
        centre(&cx, &cz);
        EXPECT_NEAR(cx, win == 19 ? 3000.0f : 3000.0f, 0.1f);
        if (win == 19) {
            // off now; a second click turns it on again, until the zoom drops to 1
            scr_click(manage_map, bx, by);
            pass();
            centre(&cx, &cz);
            EXPECT_NEAR(cx, 5000.0f, 0.1f);
            mnw.map_zoom = 1.0f;
            mnw.map_os_x = env.hi_x - 2000.0f;  // little of the region in view: few cells to draw
            const float os_x = mnw.map_os_x;
            flt[0].dob_x = 7000.0f;
            pass();
            EXPECT_EQ(mnw.map_os_x, os_x);
            scr_click(manage_map, bx, by);  // undone by the zoom rule in the same frame
            pass();
            EXPECT_EQ(mnw.map_os_x, os_x);
        }
    }
}

TEST_F(MapWindow, AirportMapCentresItsAirportAndListsItsFrequencies)
{
    const int a = airport_with_runway(-2500.0f, 1800.0f);
    msc.plt_apt_wrl = a;
    mnw.map_zoom = 2.0f;
    ASSERT_TRUE(open(23));
    pass();
    EXPECT_EQ(mnw.map_zoom, 5.0f);
    float cx, cz;
    centre(&cx, &cz);
    EXPECT_NEAR(cx, -2500.0f, 1.0f);
    EXPECT_NEAR(cz, 1800.0f, 1.0f);
    // the same airport again keeps the view; the rows stand at the top right
    mnw.map_zoom = 7.0f;
    const btn_frame f = pass();
    EXPECT_EQ(mnw.map_zoom, 7.0f);
    EXPECT_EQ(f.text(mnw.map_y2_pix - 10.0f), "ATIS");
    EXPECT_EQ(f.text(mnw.map_y2_pix - 50.0f).substr(f.text(mnw.map_y2_pix - 50.0f).size() - 3), "TWR");
    // an airport without runways, or none at all, is never centred on
    vec_apt.push_back(zero_apt);
    for (int bad : {(int)vec_apt.size() - 1, 999, -1}) {
        SCOPED_TRACE(bad);
        msc.plt_apt_wrl = bad;
        mnw.map_zoom = 20.0f;
        const float os_x = mnw.map_os_x;
        pass();
        EXPECT_EQ(mnw.map_zoom, 20.0f);
        EXPECT_EQ(mnw.map_os_x, os_x);
    }
}


// The instructor's side panel: an airport with runway 13R and a taxiway
// entry "xxx", in the loaded region.
class MapInstructor : public MapWindow {
protected:
    void SetUp() override
    {
        MapWindow::SetUp();
        vec_apt.push_back(zero_apt);  // index 0: somewhere else
        std::snprintf(vec_apt[0].apt_id, sizeof vec_apt[0].apt_id, "KXXX");
        const int k = airport_with_runway(0.0f, 0.0f);
        vec_apt[(size_t)k].inreg = 1;
        std::snprintf(vec_apt[(size_t)k].apt_id, sizeof vec_apt[(size_t)k].apt_id, "KSBD");
        std::snprintf(vec_apt[(size_t)k].rwy[0].num_str, 4, "13R");
        vec_rwy_struct x = vec_apt[(size_t)k].rwy[0];
        std::snprintf(x.num_str, sizeof x.num_str, "xxx");
        vec_apt[(size_t)k].rwy.push_back(x);
        ksbd = k;
        map_ref_apt_wrl = 0;
        map_ref_apt_str[0] = '\0';
        net.use_ip[17] = 1;
        net.got_ip[17] = 1;
    }
    void TearDown() override
    {
        net.use_ip[17] = 0;
        net.got_ip[17] = 0;
        map_ref_apt_str[0] = '\0';
        map_ref_apt_wrl = 0;
        MapWindow::TearDown();
    }
    // A frame in which the once-a-second look-up runs.
    static btn_frame second()
    {
        btn_pass_start();
        mnw.puff1 = 1;
        btn_frame f = btn_capture(scr_pass(manage_map));
        mnw.puff1 = 0;
        return f;
    }
    int ksbd = -1;
};

TEST_F(MapInstructor, TypedIdentifierShowsItsRunwayRowsWithinASecond)
{
    ASSERT_TRUE(open(19));
    std::snprintf(map_ref_apt_str, sizeof map_ref_apt_str, "ksbd");
    btn_frame f = pass();
    EXPECT_STREQ(map_ref_apt_str, "KSBD");
    EXPECT_EQ(f.text(701.0f - MAP_INS_TOP_DY + MAP_INS_HEADER_DY), "TAKEOFF   FINAL APPROACH");
    EXPECT_EQ(map_ref_apt_wrl, 0);  // not looked up yet
    EXPECT_EQ(f.text().find("RWY"), std::string::npos);
    f = second();
    EXPECT_EQ(map_ref_apt_wrl, ksbd);
    f = pass();
    EXPECT_EQ(msc.plt_apt_wrl, ksbd);
    EXPECT_NE(f.text().find("RWY 13R"), std::string::npos);
    EXPECT_NE(f.text().find("RWY 31L"), std::string::npos);
    // two rows for the runway, none for the taxiway entry
    EXPECT_EQ(f.text().find("RWY x"), std::string::npos);
    size_t longs = 0;
    for (size_t p = f.text().find("long"); p != std::string::npos; p = f.text().find("long", p + 1)) longs++;
    EXPECT_EQ(longs, 2u);
    // the command column, 238 down to 38
    for (int k = 0; k < 11; k++) {
        const int texts[11] = {573, 574, 575, 576, 577, 578, 580, 581, 585, 586, 587};
        SCOPED_TRACE(k);
        EXPECT_NE(f.text().find("T" + std::to_string(texts[k])), std::string::npos);
    }
}

TEST_F(MapInstructor, LongFinalOfTheOtherEndStartsHereAndThere)
{
    ASSERT_TRUE(open(19));
    std::snprintf(map_ref_apt_str, sizeof map_ref_apt_str, "KSBD");
    second();
    for (int used : {1, 0}) {
        SCOPED_TRACE(used);
        net.use_ip[17] = used;
        map_calls.starts.clear();
        map_calls.sent.clear();
        msc.backwards = msc.lcl_rwy_ram = -1;
        // the second row of runway 0: 25 under the first
        scr_click(manage_map, 136.0f, 701.0f - MAP_INS_TOP_DY + MAP_INS_ROWS_DY - 25.0f);
        EXPECT_EQ(msc.backwards, 1);
        EXPECT_EQ(msc.lcl_rwy_ram, 0);
        EXPECT_EQ(msc.loc_apt_wrl, ksbd);
        ASSERT_EQ(map_calls.starts.size(), 1u);
        EXPECT_EQ(map_calls.starts[0], (std::vector<float>{608.0f, 603.0f}));
        if (!used) {
            EXPECT_TRUE(map_calls.sent.empty());
            continue;
        }
        ASSERT_EQ(map_calls.sent.size(), 1u);
        // the record as handed to the send, which turns it into wire order
        const std::string& sent = map_calls.sent[0];
        ASSERT_EQ(sent.size(), 5u + sizeof(papt_struct) + 3u);
        EXPECT_EQ(sent.substr(0, 5), "PAPT:");
        EXPECT_EQ(sent.substr(5 + sizeof(papt_struct)), ":17");
        papt_struct p;
        std::memcpy(&p, sent.data() + 5, sizeof p);
        EXPECT_STREQ(p.apt_ID, "KSBD");
        EXPECT_EQ(p.type_start, 603);
        EXPECT_EQ(p.lcl_rwy_ram, 0);
        EXPECT_EQ(p.backwards, 1);
    }
}

TEST_F(MapInstructor, AnAirportOutsideTheRegionOrDatabaseShowsNoRowsNorProfile)
{
    ASSERT_TRUE(open(19));
    vec_apt[(size_t)ksbd].inreg = 0;
    std::snprintf(map_ref_apt_str, sizeof map_ref_apt_str, "KSBD");
    second();
    msc.plt_apt_wrl = 99;
    btn_frame f = pass();
    EXPECT_EQ(f.text().find("RWY"), std::string::npos);
    EXPECT_EQ(msc.plt_apt_wrl, 99);
    // no scale lines under the map for an airport that is not there
    for (const btn_line& l : f.lines) EXPECT_FALSE(l.y0 > 15.0f && l.y0 < 205.0f && l.x1 == mnw.map_x2_pix && l.y0 == l.y1);
    vec_apt.clear();
    map_ref_apt_wrl = 0;
    f = second();
    EXPECT_EQ(f.text().find("RWY"), std::string::npos);
}

TEST_F(MapInstructor, ProfileStripDrawsGlidePathAndEightScaleLines)
{
    flt[0].psi = 300.0f;  // against 130 and 310: lands towards 310, touchdown on the left
    vec_apt[(size_t)ksbd].rwy[0].psi_true = 130.0f;
    msc.plt_apt_wrl = ksbd;
    ASSERT_TRUE(open(23));
    btn_frame f = pass();
    const float x1 = mnw.map_x1_pix, x2 = mnw.map_x2_pix;
    // the capture reads lines at pixel centres, half a unit on; the glide
    // line leaves the window and is cut at its edge
    std::vector<float> scale;
    bool glide = false;
    for (const btn_line& l : f.lines) {
        if (std::fabs(l.x0 - (x1 + 51.5f)) < 0.01f && std::fabs(l.x1 - (x2 + 0.5f)) < 0.01f && l.y0 == l.y1)
            scale.push_back(l.y0 - 0.5f);
        if (std::fabs(l.x0 - (x1 + 15.5f)) < 0.01f && std::fabs(l.y0 - 15.5f) < 0.01f) {
            glide = true;
            EXPECT_NEAR((l.y1 - l.y0) / (l.x1 - l.x0), 0.314f, 1e-3f);  // rising to the right
        }
    }
    EXPECT_TRUE(glide);
    ASSERT_EQ(scale.size(), 8u);
    for (size_t k = 0; k < scale.size(); k++) EXPECT_NEAR(scale[k], 15.0f + 22.86f * (float)(k + 1), 1e-3f);
}


// Window 18: a click at the globe's centre, inside the loaded region so
// that the start needs no new region.
class MapPlanet : public MapWindow {
protected:
    void SetUp() override
    {
        MapWindow::SetUp();
        wrl_seeded = true;
        wrl_lon_angle = -30.0f;  // centre meridian -90 - (-30) = -60
        wrl_lat_angle = 30.5f;
        ren.circ_psi_rad = wrl_lon_angle * con.degtorad;
        ren.circ_the_rad = wrl_lat_angle * con.degtorad;
        env.lat_sou = 29;
        env.lon_wes = -62;
        stg.start_ramp = 0;
        veh[0].V_ref_ms = 40.0f;
        msc.loc_apt_wrl = 7;
    }
    bool click_centre()
    {
        if (!scr_open(18)) return false;
        scr_click(manage_wrl, mnw.win_dx * 0.5f, (10.0f + mnw.win_dy - 30.0f) * 0.5f);
        return true;
    }
};

TEST_F(MapPlanet, MidOceanClickStartsHighAboveTheClickedPoint)
{
    ASSERT_TRUE(click_centre());
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_NEAR(stg.cus_lat, 30.5f, 0.1f);
    EXPECT_NEAR(stg.cus_lon, -60.0f, 0.1f);
    EXPECT_NEAR(stg.cus_alt, 9144.0f, 0.01f);
    EXPECT_EQ(stg.cus_psi, 0.0f);
    EXPECT_NEAR(stg.cus_v, 2.0f * 40.0f * std::sqrt(1.225f / con.sl_r_met), 1e-3f);
    EXPECT_EQ(msc.loc_apt_wrl, 7);  // no airports: kept
    ASSERT_EQ(map_calls.starts.size(), 1u);
    EXPECT_EQ(map_calls.starts[0], (std::vector<float>{1200.0f, 0.0f}));
}

TEST_F(MapPlanet, ClickNearAnAirportStartsOnItsRunway)
{
    vec_apt.push_back(zero_apt);  // no runways: no position
    vec_apt_struct a = zero_apt;
    vec_rwy_struct r = zero_rwy;
    r.lat = 30.9f;
    r.lon = -59.2f;
    a.rwy.push_back(r);
    vec_apt.push_back(a);
    r.lat = 31.0f;
    r.lon = -59.0f;
    a.rwy[0] = r;
    vec_apt.push_back(a);
    ASSERT_TRUE(click_centre());
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(msc.loc_apt_wrl, 1);
    ASSERT_EQ(map_calls.starts.size(), 1u);
    EXPECT_EQ(map_calls.starts[0], (std::vector<float>{608.0f, 601.0f}));
}

TEST_F(MapPlanet, MarginClicksDoNothingAndTheGlobeEases)
{
    ASSERT_TRUE(scr_open(18));
    mnw.prd_UI = 0.01f;
    ren.circ_psi_rad = 0.0f;  // 30 degrees away: a tenth of it per frame
    scr_click(manage_wrl, 5.0f, 300.0f);
    scr_click(manage_wrl, 300.0f, mnw.win_dy - 25.0f);
    EXPECT_EQ(mnw.top_win, 18);
    EXPECT_TRUE(map_calls.starts.empty());
    EXPECT_NEAR(wrl_lon_angle, -30.0f * 0.9f * 0.9f, 1e-3f);
}

}  // namespace
