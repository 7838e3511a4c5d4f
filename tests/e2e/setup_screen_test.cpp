// The set-up screens end to end, from one start of the simulator: each
// window opened from the menu bar, its frame where the window table centres
// it, settings changed by the mouse, closed by Return, and the settings
// found again in a saved situation. A picture of each window is kept in the
// test program's folder under "SetupScreen/".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "records/rec_aircraft.h"
#include "records/rec_atc.h"
#include "records/rec_atm.h"
#include "records/rec_con.h"
#include "records/rec_msc.h"
#include "records/rec_path.h"
#include "records/rec_render.h"
#include "screens/screens.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

const char* kLightSingle = "Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf";
const char* kTanker = "Aircraft/Heavy Metal/KC-10/KC-10.acf";

// Where the pictures are kept: beside the process folders of the test
// program, which end with their process.
fs::path shot_folder()
{
    fs::path base = fs::current_path();
    if (std::getenv("AVIORA_CASE_DIR")) base = fs::path(std::getenv("AVIORA_CASE_DIR")).parent_path();
    const fs::path dir = base.parent_path() / "SetupScreen";
    fs::create_directories(dir);
    return dir;
}

// The background as the screens show it: palette colour 28 in the
// scratch image behind every window, read where no window reaches.
unsigned char background[3];
bool background_known = false;

// Whether the frame's pixel (x, y), y up, shows the background.
bool is_background(const std::vector<unsigned char>& f, int x, int y)
{
    const unsigned char* p = &f[((size_t)y * FH_SCREEN_W + (size_t)x) * 3];
    for (int c = 0; c < 3; c++)
        if (std::abs((int)p[c] - (int)background[c]) > 2) return false;
    return true;
}

// The open window's frame stands at (x0, y0) of the interface: near each of
// its corners the pixels inside differ from the background, and beyond the
// frame's border (its art reaches a few units past the window's rectangle)
// they match it.
void expect_frame_at(const std::vector<unsigned char>& f, int x0, int y0)
{
    ASSERT_EQ(f.size(), (size_t)FH_SCREEN_W * FH_SCREEN_H * 3);
    EXPECT_EQ(mnw.win_x, (float)x0);
    EXPECT_EQ(mnw.win_y, (float)y0);
    if (!background_known) {
        ASSERT_GT(x0, 20);
        std::memcpy(background, &f[0], 3);
        background_known = true;
    }
    const int x1 = x0 + (int)mnw.win_dx - 1, y1 = y0 + (int)mnw.win_dy - 1;
    const int corner[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (const auto& c : corner) {
        const int ix = c[0] == x0 ? 1 : -1, iy = c[1] == y0 ? 1 : -1;
        SCOPED_TRACE("corner " + std::to_string(c[0]) + "," + std::to_string(c[1]));
        EXPECT_FALSE(is_background(f, c[0] + 5 * ix, c[1] + 5 * iy));
        const int ox = c[0] - 16 * ix, oy = c[1] - 16 * iy;
        if (ox >= 0 && oy >= 0 && ox < FH_SCREEN_W && oy < FH_SCREEN_H) {
            EXPECT_TRUE(is_background(f, ox, oy));
            EXPECT_TRUE(is_background(f, ox, c[1] + 5 * iy));
            EXPECT_TRUE(is_background(f, c[0] + 5 * ix, oy));
        }
    }
}

// The open window's picture, the mouse resting on its lower edge (no help
// text shows), checked for its place and kept.
void shoot(const char* name, int x0, int y0)
{
    int px = (int)std::lround(mnw.win_x + mnw.win_dx / 2), py = FH_SCREEN_H - (int)mnw.win_y - 2;
    HOST_push_mouse_move(px, py);
    const std::vector<unsigned char> f = fh_grab_pass();
    expect_frame_at(f, x0, y0);
    EXPECT_TRUE(fh_write_png((shot_folder() / name).string(), f));
}

// Opens window `win` from the menu bar with the menu item `code`.
void open_window(int code, int win)
{
    ASSERT_EQ(mnw.top_win, 0);
    ASSERT_TRUE(fh_menu_pick(code)) << code;
    fh_frame();
    ASSERT_EQ(mnw.top_win, win);
}

// Return closes the window to the flight.
void close_window()
{
    fh_key(HOST_VK_RETURN);
    fh_frame();
    EXPECT_EQ(mnw.top_win, 0);
}

std::string tanker_chosen;

}  // namespace

// How far the panel picture of frame `after` lies below that of frame
// `before`, in rows: the shift (0 ... max) at which its bottom rows best
// match the rows above them in the earlier frame.
int panel_shift(const std::vector<unsigned char>& before, const std::vector<unsigned char>& after, int max)
{
    const int rows = 100, row_bytes = FH_SCREEN_W * 3;
    int best = -1;
    double best_err = 1e30;
    for (int s = 0; s <= max; s++) {
        double err = 0.0;
        for (int y = 0; y < rows; y++) {
            const unsigned char* a = &after[(size_t)y * row_bytes];
            const unsigned char* b = &before[(size_t)(y + s) * row_bytes];
            for (int k = 0; k < row_bytes; k++) err += std::abs((int)a[k] - (int)b[k]);
        }
        if (err < best_err) {
            best_err = err;
            best = s;
        }
    }
    return best;
}

TEST(SetupScreen, Window0ArrowsTurnTheViewZoomAndScrollThePanel)
{
    ASSERT_TRUE(fh_start()) << fh_alerts_text();
    for (int i = 0; i < 3; i++) fh_frame();
    ASSERT_EQ(atc.menu_up, 0);

    // the circling view from the menu: 50 right arrows a frame apart turn it
    // at 0.4 rad/s, with Shift at 4 rad/s, the heading kept within 0 ... 2 pi
    ASSERT_TRUE(fh_menu_pick(1518));
    fh_frame();
    ASSERT_EQ(ren.view_type_act, 1518);
    EXPECT_EQ(ren.circ_psi_rad, 0.0f);
    const float two_pi = 2.0f * con.pi;
    fh_draw_passes(false);   // no picture looked at until the panel's
    for (int shift : {0, 1}) {
        HOST_set_key_held(HOST_VK_SHIFT, shift);
        for (int k = 0; k < 50; k++) {
            mnw.prd_FM = 0.02f;
            fh_key(HOST_VK_RIGHT);
            fh_frame();
        }
        HOST_set_key_held(HOST_VK_SHIFT, 0);
        EXPECT_NEAR(ren.circ_psi_rad, shift ? two_pi - 4.4f : two_pi - 0.4f, 1e-3f) << shift;
    }

    fh_draw_passes(true);

    // the forward view: the view menu's zoom-in asks for 1.5 times the zoom
    ASSERT_TRUE(fh_menu_pick(1500));
    fh_frame();
    ASSERT_EQ(ren.view_type_act, 1500);
    EXPECT_EQ(ren.zoom_req, 1.0f);
    ASSERT_TRUE(fh_menu_pick(1527));
    fh_frame();
    EXPECT_EQ(ren.zoom_req, 1.5f);

    // up arrow: the panel scrolls from its middle stop to the top one and
    // stays there; the picture moves down by the difference of the stops
    // (the panel eases to a stop over the frames; only the two pictures
    // are drawn whole)
    auto whole_picture = [] {
        FhFullFrame whole;
        return fh_grab_pass();
    };
    EXPECT_EQ(mnw.look_up_mode, 1);
    const int v = MACIBM_cockpit_view_index();
    // the bundled panel pictures fit the 768 rows of the screen: the top
    // stop of a picture 120 rows taller
    if (mnw.look_up_UP[v] - mnw.look_up_CTR[v] < 1.0f) mnw.look_up_UP[v] = mnw.look_up_CTR[v] + 120.0f;
    const int rows = (int)std::lround(mnw.look_up_UP[v] - mnw.look_up_CTR[v]);
    EXPECT_EQ(mnw.look_up, mnw.look_up_CTR[v]);   // where the panel's loading put it
    const std::vector<unsigned char> middle = whole_picture();
    fh_key(HOST_VK_UP);
    EXPECT_EQ(mnw.look_up_mode, 0);
    fh_key(HOST_VK_UP);
    EXPECT_EQ(mnw.look_up_mode, 0);
    for (int i = 0; i < 60; i++) fh_frame();
    const std::vector<unsigned char> top = whole_picture();
    EXPECT_TRUE(fh_write_png((shot_folder() / "window0_panel_middle.png").string(), middle));
    EXPECT_TRUE(fh_write_png((shot_folder() / "window0_panel_top.png").string(), top));
    EXPECT_NEAR(panel_shift(middle, top, rows + 40), rows, 1);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

TEST(SetupScreen, Window15ThenWindows8_10_22_21)
{
    ASSERT_TRUE(fh_start()) << fh_alerts_text();
    FhFullFrame whole;
    for (int i = 0; i < 3; i++) fh_frame();
    ASSERT_EQ(mnw.xy_scale, 1.0f);
    ASSERT_EQ(mnw.x_off, 0.0f);

    // Window 15: the ramp start on, the engines-running start off; the next
    // aircraft opened from the menu starts on a ramp with its engines stopped
    open_window(917, 15);
    fh_win_click(26, 403 + 4);
    EXPECT_EQ(stg.start_ramp, 1);
    if (stg.start_running) fh_win_click(26, 383 + 4);
    EXPECT_EQ(stg.start_running, 0);
    shoot("window15_start_options.png", 325, 158);
    close_window();
    ASSERT_TRUE(fh_choose_aircraft(kLightSingle));
    for (int i = 0; i < 3; i++) fh_frame();
    ASSERT_FALSE(vec_apt.empty());
    const vec_apt_struct& apt = vec_apt[(size_t)msc.loc_apt_wrl];
    ASSERT_FALSE(apt.sta.empty()) << apt.apt_id;
    const vec_sta_struct& ramp = apt.sta[(size_t)msc.lcl_rwy_ram];
    EXPECT_NEAR(flt[0].dob_lat, ramp.lat, 1e-4);
    EXPECT_NEAR(flt[0].dob_lon, ramp.lon, 1e-4);
    EXPECT_EQ(flt[0].ENGN_burning_fuel[0], 0);
    EXPECT_EQ(flt[0].CONT_ignition[0], 0);

    // Window 8: a tanker's file chosen, the tanker's speed raised by a digit
    open_window(908, 8);
    static std::string chosen;
    chosen = app_path + kTanker;
    auto* const saved_proc = BTN_opensave_proc;
    BTN_opensave_proc = [](int, int, std::string* name, std::string* path) {
        *path = chosen;
        *name = fs::path(chosen).filename().string();
        return 1;
    };
    fh_win_click(55 - 17, 300 + 3);
    BTN_opensave_proc = saved_proc;
    EXPECT_STREQ(stg.acf_path_ref_airforce, chosen.c_str());
    const float speed = stg.ref_v_ktas;
    fh_win_click(205 + 25, 165 + 6);   // the hundreds
    EXPECT_EQ(stg.ref_v_ktas, std::fmin(speed + 100.0f, 99999.0f));
    shoot("window8_special_aircraft.png", 107, 179);
    close_window();

    // Window 10: the volume dragged to its left end
    open_window(911, 10);
    fh_win_drag(400, 243, 312, 243);   // the drag follows to 10 units past the end
    EXPECT_EQ(mnw.vol_rat, 0.01f);
    shoot("window10_sound.png", 202, 231);
    close_window();

    // Window 22: Mars, its gravity a frame later, saved; then Earth back
    open_window(1821, 22);
    fh_win_click(300, 315);
    EXPECT_EQ(env.planet, 1);
    fh_frame();
    EXPECT_NEAR(con.lcl_g, 3.7146f, 1e-4f);
    shoot("window22_planet_mars.png", 2, 1);
    close_window();
    fh_situation mars;
    ASSERT_TRUE(fh_save_situation((fs::current_path() / "Mars.sit").string(), &mars)) << fh_alerts_text();
    EXPECT_EQ(mars.env->planet, 1);
    EXPECT_EQ(mars.con->planet_rad, 3396200.0f);
    EXPECT_EQ(mars.con->sl_T_cel, -60.0f);
    EXPECT_FLOAT_EQ(mars.con->planet_mu, 4.2845e13f);
    open_window(1821, 22);
    fh_win_click(300, 365);
    fh_frame();
    EXPECT_EQ(env.planet, 0);
    EXPECT_NEAR(con.lcl_g, 9.7983f, 1e-4f);
    close_window();

    // Window 21: the third tab, closed, opened again on it
    open_window(1800, 21);
    fh_win_click(62 + 2 * 88, 674 - 38);
    EXPECT_EQ(stg.insW_tab, 2);
    close_window();
    open_window(1800, 21);
    EXPECT_EQ(stg.insW_tab, 2);
    shoot("window21_instructions.png", 95, 47);
    close_window();

    // The settings of the windows, in a situation saved now
    fh_situation now;
    ASSERT_TRUE(fh_save_situation((fs::current_path() / "Now.sit").string(), &now)) << fh_alerts_text();
    EXPECT_EQ(now.stg->start_ramp, 1);
    EXPECT_EQ(now.stg->start_running, 0);
    EXPECT_STREQ(now.stg->acf_path_ref_airforce, chosen.c_str());
    EXPECT_EQ(now.stg->ref_v_ktas, stg.ref_v_ktas);
    EXPECT_EQ(now.mnw->vol_rat, 0.01f);
    EXPECT_EQ(now.env->planet, 0);
    EXPECT_EQ(now.con->planet_rad, 6378145.0f);
    // the flight's own records are as they were
    EXPECT_EQ(mnw.vol_rat, 0.01f);
    EXPECT_EQ(stg.start_ramp, 1);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

TEST(SetupScreen, Window13RecorderFileThenReplay)
{
    ASSERT_TRUE(fh_start()) << fh_alerts_text();
    FhFullFrame whole;
    for (int i = 0; i < 3; i++) fh_frame();

    // Window 13: the bundled sample picked with the file button
    open_window(914, 13);
    static std::string sample;
    sample = app_path + "Instructions/Sample Circuit.FDR";
    auto* const saved_proc = BTN_opensave_proc;
    BTN_opensave_proc = [](int win, int type, std::string* name, std::string* path) {
        EXPECT_EQ(win, 998);
        EXPECT_EQ(type, 20);
        *path = sample;
        *name = fs::path(sample).filename().string();
        return 1;
    };
    fh_win_click(120 - 17, 532 + 3);
    BTN_opensave_proc = saved_proc;
    ASSERT_EQ(pat.got_file, 1);
    ASSERT_GT(fdr.f_max, 36);
    int stored = 0;
    for (const snap_struct& s : pat.snap) stored += s.chr_dat[0] != 0;
    EXPECT_EQ(stored, fdr.f_max + 1);
    EXPECT_NEAR(con.sl_P_pas, 29.92f * con.hg_topas, 1.0f);
    for (int l = 0; l < 3; l++) {
        EXPECT_EQ(atm.set_wind_dir_mag[l], 230.0f);
        EXPECT_EQ(atm.set_wind_spd_kts[l], 12.0f);
    }
    ASSERT_EQ(pat.warn.size(), 1u);
    EXPECT_EQ(pat.warn[0].warn_index, 121);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
    const snap_struct row0 = pat.snap[0], row1 = pat.snap[1];
    // the window with the file's summary and its first rows, centred
    EXPECT_EQ(mnw.win_x, 2.0f);
    EXPECT_TRUE(fh_write_png((shot_folder() / "window13_recorder.png").string(), fh_grab_pass()));

    // Return: the replay stands at the recording's start
    close_window();
    fh_frame();
    EXPECT_EQ(mnw.replay_mode, 5);
    const double m_per_deg = 111195.0;
    EXPECT_NEAR(flt[0].dob_lat, row0.lat_lon_ele[0], 1.0 / m_per_deg);
    EXPECT_NEAR(flt[0].dob_lon, row0.lat_lon_ele[1], 1.0 / (m_per_deg * std::cos(row0.lat_lon_ele[0] * M_PI / 180.0)));
    EXPECT_NEAR(flt[0].dob_ele, row0.lat_lon_ele[2], 1.0);

    // played forward at normal speed for about a second: between the first
    // two rows where the clock stands
    mnw.replay_mode = 7;
    for (int i = 0; i < 200 && mnw.totl_time < 0.9f; i++) fh_frame(0.02f);
    EXPECT_EQ(mnw.replay_mode, 7);
    ASSERT_GE(mnw.totl_time, 0.9f);
    ASSERT_LE(mnw.totl_time, 1.0f);
    const double r = mnw.totl_time - row0.lcl_tot_time[1];
    for (int k = 0; k < 2; k++) {
        const double want = row0.lat_lon_ele[k] + (row1.lat_lon_ele[k] - row0.lat_lon_ele[k]) * r;
        EXPECT_NEAR(k == 0 ? flt[0].dob_lat : flt[0].dob_lon, want, 1.0 / (m_per_deg * 0.8)) << k;
    }
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

TEST(SetupScreen, Window11FrenchThenWindow14NullZones)
{
    ASSERT_TRUE(fh_start()) << fh_alerts_text();
    FhFullFrame whole;
    for (int i = 0; i < 3; i++) fh_frame();

    // Window 11: the French button reloads the texts, the default aircraft
    // and the flight; English back
    open_window(912, 11);
    shoot("window11_rendering.png", (int)mnw.win_x, (int)mnw.win_y);
    const std::string heading_en = stl.text[0];
    fh_win_click(740, 577 + 4);
    EXPECT_EQ(mnw.lang, 1);
    EXPECT_EQ(stl.text[0], "Cap|");
    EXPECT_NE(std::string(veh[0].path), "");
    fh_frame();
    fh_win_click(740, 597 + 4);
    EXPECT_EQ(mnw.lang, 0);
    EXPECT_EQ(stl.text[0], heading_en);
    close_window();
    for (int i = 0; i < 3; i++) fh_frame();

    // Window 14, tab 0: the assignment page
    stg.joyW_tab = 0;
    open_window(916, 14);
    shoot("window14_tab0_assignment.png", (int)mnw.win_x, (int)mnw.win_y);
    // tab 1: the stick at full pitch sizes the pitch zone, then it shrinks
    // by 1 - prd_UI a frame
    fh_win_click(62 + 88, 768 - 38);
    ASSERT_EQ(stg.joyW_tab, 1);
    fh_axis(1, 1.0f);
    fh_frame();
    fh_frame();
    EXPECT_EQ(mnw.joy_null_rat[0], 0.2f);
    fh_axis(1, 0.0f);
    fh_frame();
    float expected = mnw.joy_null_rat[0];
    EXPECT_LT(expected, 0.2f);
    for (int i = 0; i < 5; i++) {
        fh_frame();
        expected *= 1.0f - mnw.prd_UI;
    }
    EXPECT_NEAR(mnw.joy_null_rat[0], expected, 1e-6f);
    shoot("window14_tab1_response.png", (int)mnw.win_x, (int)mnw.win_y);
    // tab 2: the equipment
    fh_win_click(62 + 2 * 88, 768 - 38);
    ASSERT_EQ(stg.joyW_tab, 2);
    shoot("window14_tab2_equipment.png", (int)mnw.win_x, (int)mnw.win_y);
    stg.joyW_tab = 0;
    close_window();
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}
