// The local map windows end to end, from one start of the simulator at its
// first airport: window 16 from the menu bar with its chart tabs, zoom,
// follow button and arrow keys, the user's aircraft on the map and a
// placement by a click; window 23 from the airport-chart item; the
// instructor station's runway starts, the 3-D region view and the planet map. Pictures of
// the chart kinds are kept in the test program's folder under
// "SetupScreen/".
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/platform.h"
#include "records/rec_flight.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "screens/map/map_local.h"
#include "screens/screens.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

fs::path map_shot_folder()
{
    fs::path base = fs::current_path();
    if (std::getenv("AVIORA_CASE_DIR")) base = fs::path(std::getenv("AVIORA_CASE_DIR")).parent_path();
    const fs::path dir = base.parent_path() / "SetupScreen";
    fs::create_directories(dir);
    return dir;
}

// The map projection of world point (x, z), window units.
float proj_x(float x) { return mnw.map_x1_pix + (x - mnw.map_os_x) * mnw.map_pix_per_meter; }
float proj_y(float z) { return mnw.map_y1_pix - (z - mnw.map_os_z) * mnw.map_pix_per_meter; }

// A frame's pixel at window position (x, y).
const unsigned char* pixel(const std::vector<unsigned char>& f, float x, float y)
{
    const int px = (int)std::lround(mnw.win_x + x), py = (int)std::lround(mnw.win_y + y);
    return &f[((size_t)py * FH_SCREEN_W + (size_t)px) * 3];
}

// How many pixels of the square of half size r about window point (x, y)
// differ between two frames.
int pixels_differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, float x, float y, int r)
{
    int n = 0;
    for (int dy = -r; dy <= r; dy++)
        for (int dx = -r; dx <= r; dx++)
            n += std::memcmp(pixel(a, x + (float)dx, y + (float)dy), pixel(b, x + (float)dx, y + (float)dy), 3) != 0;
    return n;
}

// A number field's cell clicked `times` on its upper half (adds its place
// value each time), or on its lower half for a negative count.
void step_cell(float field_x, float field_y, int cell, int times)
{
    const float y = times > 0 ? field_y + 10.0f : field_y - 5.0f;
    for (int k = 0; k < std::abs(times); k++) fh_win_click(field_x + 10.0f * (float)cell + 5.0f, y);
}

// One main-loop pass and its picture, drawn into the whole window.
// The window keeps the viewport its opening set: it is set again for the
// whole window, and shrunk again afterwards.
std::vector<unsigned char> whole_pass()
{
    std::vector<unsigned char> f;
    {
        FhFullFrame whole;
        glViewport(0, 0, FH_SCREEN_W, FH_SCREEN_H);
        f = fh_grab_pass();
    }
    glViewport(0, 0, FH_SCREEN_W, FH_SCREEN_H);
    return f;
}

}  // namespace

TEST(SetupScreen, Window16ChartsZoomFollowAndPlacementByClick)
{
    ASSERT_TRUE(fh_start()) << fh_alerts_text();
    for (int i = 0; i < 3; i++) fh_frame();
    ASSERT_TRUE(fh_menu_pick(1200));
    fh_frame();
    ASSERT_EQ(mnw.top_win, 16);
    EXPECT_EQ(mnw.map_x1_pix, 15.0f);
    EXPECT_EQ(mnw.map_y2_pix, 701.0f);
    mnw.map_zoom = 10.0f;   // the airport's surroundings: few cells a frame
    fh_win_click(mnw.win_dx - 60.0f, 18.0f);   // centred on the aircraft

    // each chart tab, and its picture
    for (int t = 0; t < 6; t++) {
        fh_win_click(62.0f + 88.0f * (float)t, mnw.win_dy - 38.0f);
        EXPECT_EQ(stg.mapW_tab, t);
        EXPECT_TRUE(fh_write_png((map_shot_folder() / ("window16_map_kind" + std::to_string(t) + ".png")).string(),
                                 whole_pass()));
    }
    fh_win_click(62.0f, mnw.win_dy - 38.0f);
    ASSERT_EQ(stg.mapW_tab, 0);

    // the zoom-in button: 1.1 times the zoom
    fh_win_click(mnw.win_dx - 58.0f + 15.0f, 85.0f - 45.0f);
    EXPECT_FLOAT_EQ(mnw.map_zoom, 11.0f);

    // the follow button: the aircraft in the middle of the map from then on
    fh_win_click(mnw.win_dx - 60.0f, 18.0f);
    fh_frame();
    EXPECT_NEAR(proj_x(flt[0].dob_x), (mnw.map_x1_pix + mnw.map_x2_pix) * 0.5f, 1.0f);
    EXPECT_NEAR(proj_y(flt[0].dob_z), (mnw.map_y1_pix + mnw.map_y2_pix) * 0.5f, 1.0f);

    // a right arrow: a tenth of the region's extent at this zoom
    const float os_x = mnw.map_os_x;
    fh_key(HOST_VK_RIGHT);
    fh_frame();
    EXPECT_NEAR(mnw.map_os_x, os_x + 0.1f * (env.hi_z - env.lo_z) / mnw.map_zoom, 0.5f);
    fh_key(HOST_VK_LEFT);
    fh_frame();

    // the aircraft's icon covers its point: the pixels there change when
    // the aircraft is drawn 5 km off
    const float ax = proj_x(flt[0].dob_x), ay = proj_y(flt[0].dob_z);
    const std::vector<unsigned char> here = whole_pass();
    const float dob_x = flt[0].dob_x;
    flt[0].dob_x += 5000.0f;
    const std::vector<unsigned char> away = whole_pass();
    flt[0].dob_x = dob_x;
    EXPECT_GT(pixels_differing(here, away, ax, ay, 3), 10);
    EXPECT_TRUE(fh_write_png((map_shot_folder() / "window16_map_aircraft.png").string(), here));

    // slot 0, 1000 m (3281 ft) and 100 kt entered; a click 100 units east
    // of the aircraft restarts the flight there and returns to it
    stg.cus_acf_to_place = 0;
    stg.cus_alt = 0.0f;
    stg.cus_v = 0.0f;
    const float alt_x = mnw.win_dx - 77.0f, alt_y = mnw.win_dy - 135.0f;
    step_cell(alt_x, alt_y, 2, 3);
    step_cell(alt_x, alt_y, 3, 3);
    step_cell(alt_x, alt_y, 4, -2);
    step_cell(alt_x, alt_y, 5, 1);
    step_cell(mnw.win_dx - 67.0f, mnw.win_dy - 185.0f, 2, 1);
    EXPECT_NEAR(stg.cus_alt, 1000.0f, 0.1f);
    EXPECT_NEAR(stg.cus_v, 100.0f * con.ktstomsc, 1e-3f);
    const float cx = proj_x(flt[0].dob_x) + 100.0f, cy = proj_y(flt[0].dob_z);
    const float want_x = mnw.map_os_x + (cx - mnw.map_x1_pix) / mnw.map_pix_per_meter;
    const float want_z = mnw.map_os_z - (cy - mnw.map_y1_pix) / mnw.map_pix_per_meter;
    fh_win_click(cx, cy);
    EXPECT_EQ(mnw.top_win, 0);
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, want_x, 0.0, want_z);
    const double m_per_deg = 111195.0;
    EXPECT_NEAR(stg.cus_lat, lat, 1.0 / m_per_deg);
    EXPECT_NEAR(stg.cus_lon, lon, 1.0 / (m_per_deg * std::cos(lat * M_PI / 180.0)));
    EXPECT_NEAR(flt[0].dob_lat, stg.cus_lat, 1.0 / m_per_deg);
    EXPECT_NEAR(flt[0].dob_lon, stg.cus_lon, 1.0 / (m_per_deg * std::cos(lat * M_PI / 180.0)));
    EXPECT_NEAR(flt[0].dob_ele, 1000.0, 1.0);

    // the chart kind in a situation saved now (the placement fields are
    // no part of its general block)
    stg.mapW_tab = 3;
    fh_situation now;
    ASSERT_TRUE(fh_save_situation((fs::current_path() / "Map.sit").string(), &now)) << fh_alerts_text();
    EXPECT_EQ(now.stg->mapW_tab, 3);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

TEST(SetupScreen, Window23AirportChartCentresItsRunway)
{
    ASSERT_TRUE(fh_start()) << fh_alerts_text();
    for (int i = 0; i < 3; i++) fh_frame();
    int lcl = -1;
    for (int a = 0; a <= apt_lcl_max; a++)
        if (std::strcmp(vec_apt[(size_t)apt_lcl_to_wrl[a]].apt_id, "KSBD") == 0) lcl = a;
    ASSERT_GE(lcl, 0) << "KSBD is not in the loaded region";
    ASSERT_TRUE(fh_menu_pick(2100 + lcl));
    fh_frame();
    ASSERT_EQ(mnw.top_win, 23);
    const vec_apt_struct& apt = vec_apt[(size_t)msc.plt_apt_wrl];
    EXPECT_STREQ(apt.apt_id, "KSBD");
    EXPECT_EQ(mnw.map_zoom, 5.0f);
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, apt.rwy[0].lat, apt.rwy[0].lon, apt.h);
    EXPECT_NEAR(proj_x((float)x), (mnw.map_x1_pix + mnw.map_x2_pix) * 0.5f, 1.0f);
    EXPECT_NEAR(proj_y((float)z), (mnw.map_y1_pix + mnw.map_y2_pix) * 0.5f, 1.0f);

    // the frequency rows in their box at the map's upper right corner: text
    // in palette colour 40 there
    const std::vector<unsigned char> f = whole_pass();
    EXPECT_TRUE(fh_write_png((map_shot_folder() / "window23_airport_map.png").string(), f));
    int rows_with_text = 0;
    for (int k = 1; k <= 7; k++) {
        int text = 0;
        for (int dx = 0; dx < 130; dx++)
            for (int dy = 0; dy < 8; dy++) {
                const unsigned char* p = pixel(f, mnw.map_x2_pix - 136.0f + (float)dx, mnw.map_y2_pix - 10.0f * (float)k + (float)dy);
                bool near40 = true;
                for (int c = 0; c < 3; c++) near40 = near40 && std::abs((int)p[c] - (int)std::lround(col_rgb[40][c] * 255.0f)) < 40;
                text += near40;
            }
        rows_with_text += text > 3;
    }
    int rows_wanted = 0;
    for (const std::string* s : {&apt.str_AWOS, &apt.str_unicom, &apt.str_clearance, &apt.str_ground, &apt.str_tower,
                                 &apt.str_approach, &apt.str_departure})
        rows_wanted += !s->empty();
    EXPECT_GT(rows_wanted, 0);
    EXPECT_GE(rows_with_text, rows_wanted);

    // window 19 without an instructed copy: "ksbd" typed into the reference
    // field is shown in capitals and looked up within a second; "long" of
    // the second row of the first runway starts a 10-nm final here
    // back to the flight, where the menu bar is
    MACIBM_startwind(0, "from test");
    fh_frame();
    ASSERT_TRUE(fh_menu_pick(1203));
    fh_frame();
    ASSERT_EQ(mnw.top_win, 19);
    const float y0 = mnw.map_y2_pix - 6.0f;
    fh_win_click(20.0f, y0 + 4.0f);
    fh_win_type("ksbd");
    for (int i = 0; i < 60; i++) fh_frame();
    EXPECT_STREQ(map_ref_apt_str, "KSBD");
    ASSERT_STREQ(vec_apt[(size_t)msc.plt_apt_wrl].apt_id, "KSBD");
    const int ksbd = msc.plt_apt_wrl;
    fh_win_click(136.0f, y0 - 31.0f - 25.0f);
    fh_frame();
    EXPECT_EQ(mnw.top_win, 19);
    EXPECT_EQ(msc.loc_apt_wrl, ksbd);
    EXPECT_EQ(msc.lcl_rwy_ram, 0);
    EXPECT_EQ(msc.backwards, 1);
    EXPECT_TRUE(fh_write_png((map_shot_folder() / "window19_instructor.png").string(), whole_pass()));

    // the 3-D region view and the planet map
    MACIBM_startwind(0, "from test");
    fh_frame();
    ASSERT_TRUE(fh_menu_pick(1201));
    fh_frame();
    ASSERT_EQ(mnw.top_win, 17);
    EXPECT_TRUE(fh_write_png((map_shot_folder() / "window17_region_3d.png").string(), whole_pass()));
    MACIBM_startwind(0, "from test");
    fh_frame();
    ASSERT_TRUE(fh_menu_pick(1202));
    for (int i = 0; i < 5; i++) fh_frame();
    ASSERT_EQ(mnw.top_win, 18);
    EXPECT_TRUE(fh_write_png((map_shot_folder() / "window18_planet.png").string(), whole_pass()));
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}
