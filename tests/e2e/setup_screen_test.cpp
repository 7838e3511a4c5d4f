// The set-up screens end to end, from one start of the simulator: each
// window opened from the menu bar, its frame where the window table centres
// it, settings changed by the mouse, closed by Return, and the settings
// found again in a saved situation. A picture of each window is kept in the
// test program's folder under "SetupScreen/".
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "records/rec_aircraft.h"
#include "records/rec_atc.h"
#include "records/rec_atm.h"
#include "records/rec_con.h"
#include "records/rec_msc.h"
#include "records/rec_net.h"
#include "records/rec_flight.h"
#include "records/rec_aircraft.h"
#include "records/rec_path.h"
#include "records/rec_render.h"
#include "screens/fdr/fdr_local.h"
#include "screens/screens.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "tests/platform/ink_frame.h"
#include "tests/support/pty_port.h"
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
std::vector<unsigned char> shoot(const char* name, int x0, int y0)
{
    int px = (int)std::lround(mnw.win_x + mnw.win_dx / 2), py = FH_SCREEN_H - (int)mnw.win_y - 2;
    HOST_push_mouse_move(px, py);
    const std::vector<unsigned char> f = fh_grab_pass();
    expect_frame_at(f, x0, y0);
    EXPECT_TRUE(fh_write_png((shot_folder() / name).string(), f));
    return f;
}

// The cells after which a number drawn with 6-unit digits at window point
// (x, y), in `cells` cells, shows a point in the picture f.
std::vector<int> points_seen(const std::vector<unsigned char>& f, float x, float y, int cells)
{
    const int px = (int)std::lround(x + mnw.win_x), py = (int)std::lround(y + mnw.win_y);
    return ink_number_points(ink_from_rgb(f, FH_SCREEN_W, px - 6, py - 5, 6 * cells + 12, 15), px, py, cells);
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

// The labels of the first row of tabs, tab t labelled labels[t], whole in
// a frame of the open window: each line of each label as the tab lays it
// out stands in its own tab, clear of the next tab that would cover it,
// and the frame shows its text at the line's right end and no further.
void expect_tab_labels_whole(const std::vector<unsigned char>& f, const std::vector<std::string>& labels)
{
    for (int t = 0; t < (int)labels.size(); t++) {
        const float x_ref = 62.0f + 88.0f * (float)t, y_ref = mnw.win_dy - 38.0f;
        const float right = t + 1 < (int)labels.size() ? x_ref + 88.0f - 49.0f : x_ref + 49.0f;
        const btn_tab_layout lay = BTN_tab_lines(labels[(size_t)t]);
        for (int k = 0; k < lay.lines; k++) {
            SCOPED_TRACE("tab " + std::to_string(t) + " \"" + lay.line[k] + "\"");
            const float x0 = x_ref + lay.x, x1 = x0 + str_dx(lay.line[k]), y0 = y_ref + lay.y - 10.0f * (float)k;
            EXPECT_GE(x0, x_ref - 49.0f);
            EXPECT_LE(x1, right);
            EXPECT_GE(y0 - 2.0f, y_ref - 13.0f);
            EXPECT_LE(y0 + 9.0f, y_ref + 13.0f);
            EXPECT_GT(fh_ink_pixels(f, x1 - 6.0f, y0 - 2.0f, x1, y0 + 10.0f), 0);
            EXPECT_EQ(fh_ink_pixels(f, x1 + 2.0f, y0 - 1.0f, right - 4.0f, y0 + 6.0f), 0);
        }
    }
}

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
    fh_draw_passes(false);  // no picture looked at until the panel's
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
    EXPECT_EQ(mnw.look_up, mnw.look_up_CTR[v]);  // where the panel's loading put it
    const std::vector<unsigned char> middle = whole_picture();
    fh_key(HOST_VK_UP);
    EXPECT_EQ(mnw.look_up_mode, 0);
    fh_key(HOST_VK_UP);
    EXPECT_EQ(mnw.look_up_mode, 0);
    {
        const FhCornerFrame corner;
        for (int i = 0; i < 60; i++) fh_frame();
    }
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
    auto* const saved_proc = platform_imports.opensave;
    platform_imports.opensave = [](int, int, std::string* name, std::string* path) {
        *path = chosen;
        *name = fs::path(chosen).filename().string();
        return 1;
    };
    fh_win_click(55 - 17, 300 + 3);
    platform_imports.opensave = saved_proc;
    EXPECT_STREQ(stg.acf_path_ref_airforce, chosen.c_str());
    const float speed = stg.ref_v_ktas;
    fh_win_click(205 + 25, 165 + 6);  // the hundreds
    EXPECT_EQ(stg.ref_v_ktas, std::fmin(speed + 100.0f, 99999.0f));
    shoot("window8_special_aircraft.png", 107, 179);
    close_window();

    // Window 10: the volume dragged to its left end
    open_window(911, 10);
    fh_win_drag(400, 243, 312, 243);  // the drag follows to 10 units past the end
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
    auto* const saved_proc = platform_imports.opensave;
    platform_imports.opensave = [](int win, int type, std::string* name, std::string* path) {
        EXPECT_EQ(win, 998);
        EXPECT_EQ(type, 20);
        *path = sample;
        *name = fs::path(sample).filename().string();
        return 1;
    };
    fh_win_click(120 - 17, 532 + 3);
    platform_imports.opensave = saved_proc;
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

    // played forward at normal speed for about a second, by a click on the
    // replay bar's play button (the seventh of its row, 35 units under the
    // screen's top): between the first two rows where the clock stands
    const float button_y = (float)mnw.y_res_now / mnw.xy_scale - 35.0f;
    fh_win_click(553.0f, button_y);
    EXPECT_EQ(mnw.replay_mode, 7);
    {
        const FhCornerFrame corner;
        for (int i = 0; i < 200 && mnw.totl_time < 0.9f; i++) fh_frame(0.02f);
    }
    EXPECT_EQ(mnw.replay_mode, 7);
    ASSERT_GE(mnw.totl_time, 0.9f);
    ASSERT_LE(mnw.totl_time, 1.0f);
    {
        // the replay's seconds over the time bar, their point seen
        const std::vector<unsigned char> f = fh_grab_pass();
        EXPECT_TRUE(fh_write_png((shot_folder() / "window13_replay_time.png").string(), f));
        EXPECT_EQ(points_seen(f, 514.0f - mnw.win_x, (float)FH_SCREEN_H - 50.0f - mnw.win_y, 4), std::vector<int>{2});
    }
    const double r = mnw.totl_time - row0.lcl_tot_time[1];
    for (int k = 0; k < 2; k++) {
        const double want = row0.lat_lon_ele[k] + (row1.lat_lon_ele[k] - row0.lat_lon_ele[k]) * r;
        EXPECT_NEAR(k == 0 ? flt[0].dob_lat : flt[0].dob_lon, want, 1.0 / (m_per_deg * 0.8)) << k;
    }
    // the pause button (the fifth) holds the clock; the play button goes on
    fh_win_click(512.0f, button_y);
    EXPECT_EQ(mnw.replay_mode, 5);
    const float held = mnw.totl_time;
    for (int i = 0; i < 10; i++) fh_frame(0.02f);
    EXPECT_EQ(mnw.totl_time, held);
    fh_win_click(553.0f, button_y);
    for (int i = 0; i < 10; i++) fh_frame(0.02f);
    EXPECT_GT(mnw.totl_time, held + 0.1f);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();

    // A file with absurd weather and a row 1e30 ft up: each refused, the
    // user told once with the first one's line, the good rows replayed,
    // and the replay switched off from the menu with the program running
    const float sl_T = con.sl_T_cel, sl_P = con.sl_P_pas;
    {
        std::string row = "DATA,0,10,-117.3,34.1,1e30";
        for (int c = 5; c < 95; c++) row += ",0";
        std::string good0 = "DATA,0,10,-117.3,34.1,2000", good1 = "DATA,1,10,-117.31,34.1,2010";
        for (int c = 5; c < 95; c++) good0 += ",0", good1 += ",0";
        std::ofstream(fs::current_path() / "Absurd.FDR", std::ios::binary)
            << "I\n1 version\nTIME,10:00:00\nTEMP,-1000\nPRES,1e30\n"
            << good0 << "\n"
            << row << "\n"
            << good1 << "\n";
    }
    open_window(914, 13);
    sample = (fs::current_path() / "Absurd.FDR").string();
    platform_imports.opensave = [](int, int, std::string* name, std::string* path) {
        *path = sample;
        *name = fs::path(sample).filename().string();
        return 1;
    };
    fh_win_click(120 - 17, 532 + 3);
    platform_imports.opensave = saved_proc;
    ASSERT_EQ(fh_alerts.size(), 1u) << fh_alerts_text();
    EXPECT_EQ(fh_alerts[0].rfind("16 ", 0), 0u) << fh_alerts_text();
    EXPECT_NE(fh_alerts[0].find("(3)"), std::string::npos) << fh_alerts_text();
    EXPECT_NE(fh_alerts[0].find("line 4: TEMP of -1000"), std::string::npos) << fh_alerts_text();
    EXPECT_EQ(con.sl_T_cel, sl_T);
    EXPECT_EQ(con.sl_P_pas, sl_P);
    EXPECT_EQ(fdr.f_max, 1);
    EXPECT_EQ(fdr.time_str, "10:00:00");
    EXPECT_TRUE(fh_write_png((shot_folder() / "window13_recorder_refused.png").string(), fh_grab_pass()));
    fh_alerts.clear();
    close_window();
    for (int i = 0; i < 5; i++) fh_frame();
    EXPECT_NEAR(flt[0].dob_ele, 2000.0 * con.fttomtrs, 1.0);
    ASSERT_TRUE(fh_menu_pick(1534));
    for (int i = 0; i < 20; i++) fh_frame();
    EXPECT_EQ(mnw.replay_mode, 0);
    EXPECT_TRUE(std::isfinite(flt[0].dob_ele) && flt[0].dob_ele < 1.0e5) << flt[0].dob_ele;
    // no alert of any kind, least of all the fatal one that ends the program
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();

    // A file holding only its header: one message naming it, and the window
    // shows the summary, the table and the file field it showed before,
    // pixel for pixel
    auto pick = [&](const char* name) {
        sample = (fs::current_path() / name).string();
        platform_imports.opensave = [](int, int, std::string* n, std::string* path) {
            *path = sample;
            *n = fs::path(sample).filename().string();
            return 1;
        };
        fh_win_click(120 - 17, 532 + 3);
        platform_imports.opensave = saved_proc;
    };
    std::ofstream(fs::current_path() / "Empty.FDR", std::ios::binary) << "I\n1 version\n";
    open_window(914, 13);
    fh_frame();
    const std::vector<unsigned char> shown = fh_grab_pass();
    ASSERT_GT(fh_ink_pixels(shown, 20, 200, 980, 284), 0) << "the rows of the last file";
    pick("Empty.FDR");
    ASSERT_EQ(fh_alerts.size(), 1u) << fh_alerts_text();
    EXPECT_NE(fh_alerts[0].find("holds no records"), std::string::npos) << fh_alerts_text();
    EXPECT_NE(fh_alerts[0].find("Empty.FDR"), std::string::npos) << fh_alerts_text();
    fh_alerts.clear();
    EXPECT_EQ(fdr.f_max, 1);
    const std::vector<unsigned char> kept = fh_grab_pass();
    int changed = 0;
    for (int y = (int)mnw.win_y + 10; y < (int)mnw.win_y + 420; y++)
        for (int x = (int)mnw.win_x + 10; x < (int)mnw.win_x + 990; x++)
            for (int c = 0; c < 3; c++) changed += shown[((size_t)y * FH_SCREEN_W + x) * 3 + c] != kept[((size_t)y * FH_SCREEN_W + x) * 3 + c];
    EXPECT_EQ(changed, 0);
    // the file field still names the file the rows come from
    int field_changed = 0;
    for (int y = (int)mnw.win_y + 528; y < (int)mnw.win_y + 546; y++)
        for (int x = (int)mnw.win_x + 118; x < (int)mnw.win_x + 420; x++)
            for (int c = 0; c < 3; c++) field_changed += shown[((size_t)y * FH_SCREEN_W + x) * 3 + c] != kept[((size_t)y * FH_SCREEN_W + x) * 3 + c];
    EXPECT_GT(fh_ink_pixels(kept, 120, 528, 420, 546), 0) << "the field's name";
    EXPECT_EQ(field_changed, 0);
    EXPECT_EQ(fdr.fdr_file, "Absurd.FDR");

    // A file of the one-engine aircraft that holds figures for four: the
    // table's cells for engines 2 to 4 stay empty under their headings
    {
        std::string rows;
        for (int r = 0; r < 2; r++) {
            rows += "DATA," + std::to_string(r) + ",10,-117.3,34.1,2000";
            for (int c = 5; c < 95; c++) rows += c >= 75 && c < 79 ? ",700" : ",0";  // the four EGTs
            rows += "\n";
        }
        std::ofstream(fs::current_path() / "Single.FDR", std::ios::binary)
            << "I\n1 version\nACFT," << kLightSingle << "\n"
            << rows;
    }
    pick("Single.FDR");
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
    ASSERT_EQ(veh[0].num_engines, 1);
    ASSERT_EQ(fdr.f_max, 1);
    // the horizontal slider dragged to its right end (the last column's
    // right edge at 820, as in a table of 40 units a column at 3000): the
    // four EGT columns, 40 units each, where the columns before them end
    fh_win_drag(20, 430, 980, 430);
    float egt_x = 20.0f - fdr.x_os, all = 0.0f;
    for (int c = 0; c < fdr_cols::COLUMNS; c++) {
        if (c < 75) egt_x += fdr_col_width(c);
        all += fdr_col_width(c);
    }
    ASSERT_EQ(fdr.x_os, std::max(3000.0f, all - 800.0f));
    ASSERT_GT(egt_x, 20.0f - 0.5f);
    const std::vector<unsigned char> engines = fh_grab_pass();
    EXPECT_TRUE(fh_write_png((shot_folder() / "window13_recorder_one_engine.png").string(), engines));
    for (int e = 0; e < 4; e++) {
        ASSERT_EQ(fdr_col_width(75 + e), 40.0f);
        const float x = egt_x + 40.0f * (float)e;
        EXPECT_GT(fh_ink_pixels(engines, x, 286, x + 38, 304), 0) << "heading of engine " << e + 1;
        for (int r = 0; r < 2; r++) {
            const float y = 275.0f - 10.0f * (float)r;
            const int ink = fh_ink_pixels(engines, x, y - 1.0f, x + 38, y + 8.0f);
            EXPECT_EQ(ink > 0, e == 0) << "engine " << e + 1 << ", row " << r;
        }
    }

    // Its replay, then a flight start from the take-off menu: the new flight
    // is flown, not held by a replay of nothing
    close_window();
    fh_frame();
    ASSERT_EQ(mnw.replay_mode, 5);
    ASSERT_TRUE(fh_start_airport(START_RUNWAY));
    fh_frame();
    EXPECT_EQ(mnw.replay_mode, 0);
    const float t0 = mnw.totl_time;
    for (int i = 0; i < 10; i++) fh_frame();
    EXPECT_GT(mnw.totl_time, t0 + 0.1f);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

namespace {

// The frame of a window the window table centres on the 1024 x 768
// interface.
void shoot_centred(const char* name)
{
    const float x0 = std::floor((1024.0f - mnw.win_dx) / 2.0f), y0 = std::floor((768.0f - mnw.win_dy) / 2.0f);
    EXPECT_NEAR(mnw.win_x, x0, 1.0f);
    EXPECT_NEAR(mnw.win_y, y0, 1.0f);
    shoot(name, (int)mnw.win_x, (int)mnw.win_y);
}

// A pick in the pop-up list of the choice list at (x, y): the list opens
// over it with the current item level with it, the others a row apart.
void pick_from_list(float x, float y, int current, int item)
{
    fh_win_click(x, y + 3.0f);
    ASSERT_EQ(mnw.menu_up, MNW_POPUP_MENU);
    fh_win_click(x, y - 12.0f * (float)(item - current) + 6.0f);
}

// Metres between two points of the planet, near each other.
double metres_between(double lat0, double lon0, double lat1, double lon1)
{
    const double m_per_deg = 111195.0;
    const double dn = (lat1 - lat0) * m_per_deg;
    const double de = (lon1 - lon0) * m_per_deg * std::cos(lat0 * M_PI / 180.0);
    return std::sqrt(dn * dn + de * de);
}

}  // namespace

TEST(SetupScreen, Window5Then2_4_9)
{
    ASSERT_TRUE(fh_start()) << fh_alerts_text();
    FhFullFrame whole;
    for (int i = 0; i < 3; i++) fh_frame();
    atm.download_rwz = atm.use_rwz = 0;
    stg.start_ramp = 0;

    // Window 5: the clock from the slider, not the computer's; the time
    // slider dragged to its middle is noon, UTC eight hours on (zone -8)
    open_window(903, 5);
    if (mnw.use_sys_time) fh_win_click(430, 155 + 4);
    ASSERT_EQ(mnw.use_sys_time, 0);
    mnw.sys_offset_hours = 0.0f;
    ASSERT_NEAR(flt[0].dob_lon / 15.0, -8.0, 0.5);
    fh_win_drag(36.0f + 500.0f * mnw.locl_time / 86400.0f, 200, 36 + 250, 200);
    EXPECT_NEAR(mnw.locl_time, 43200.0f, 173.0f);
    EXPECT_NEAR(mnw.zulu_time, mnw.locl_time + 8.0f * 3600.0f, 1.0f);
    // the date slider to its right end: 31 December, kept by the flight
    fh_win_drag(36.0f + 500.0f * (float)mnw.locl_date_jan1 / 364.0f, 80, 36 + 510, 80);
    EXPECT_EQ(mnw.locl_date_jan1, 364);
    shoot_centred("window5_time.png");
    close_window();
    for (int i = 0; i < 5; i++) fh_frame();
    EXPECT_EQ(mnw.locl_date_jan1, 364);

    // Window 2: "pal" typed into the name field selects the first airport
    // of the shipped list, as the list shows it, whose name begins with PAL
    open_window(608, 2);
    {
        int first_pal = -1;
        for (size_t a = 0; a < vec_apt.size() && first_pal < 0; a++)
            if (strncasecmp(vec_apt[a].apt_name.c_str(), "pal", 3) == 0) first_pal = (int)a;
        ASSERT_GE(first_pal, 0) << "no airport name begins with PAL";
        fh_win_click(20 + 116, 180 - 128);
        fh_win_type("pal");
        EXPECT_EQ(msc.loc_apt_wrl, first_pal) << vec_apt[(size_t)msc.loc_apt_wrl].apt_name;
    }

    // then KRAL by its identifier, and select: the flight starts on its
    // first runway
    fh_win_click(20 + 260, 180 - 128);
    fh_win_type("KRAL");
    ASSERT_GE(msc.loc_apt_wrl, 0);
    ASSERT_LT(msc.loc_apt_wrl, (int)vec_apt.size());
    ASSERT_STREQ(vec_apt[(size_t)msc.loc_apt_wrl].apt_id, "KRAL");
    ASSERT_FALSE(vec_apt[(size_t)msc.loc_apt_wrl].rwy.empty());
    // kept: the start may load the airport's region afresh
    const vec_rwy_struct rwy = vec_apt[(size_t)msc.loc_apt_wrl].rwy[0];
    shoot_centred("window2_airport.png");
    fh_win_click(247, 28);
    EXPECT_EQ(mnw.top_win, 0);
    // a whole sweep of the nearest airport, ten airports a frame, begun
    // after the start
    for (int i = 0; i < apt_lcl_max / 10 + 3; i++) fh_frame();
    EXPECT_LT(metres_between(rwy.lat, rwy.lon, flt[0].dob_lat, flt[0].dob_lon), rwy.len / 2.0f + 1.0f);
    EXPECT_EQ(vec_apt[(size_t)msc.loc_apt_wrl].apt_id, std::string("KRAL"));

    // Window 4: the lower layer type 3 and rain 0.5, kept through 100
    // frames of calm flight
    fh_calm_air();
    open_window(902, 4);
    if (stg.wxrW_tab != 0) fh_win_click(62, mnw.win_dy - 38);
    ASSERT_EQ(stg.wxrW_tab, 0);
    pick_from_list(262, 550, atm.cld_type[0], 3);
    EXPECT_EQ(atm.cld_type[0], 3);
    fh_win_drag(100.0f + 220.0f * atm.rain_set, 240, 100 + 0.5f * 220, 240);
    EXPECT_NEAR(atm.rain_set, 0.5f, 1e-5f);
    const float rain = atm.rain_set;
    shoot_centred("window4_weather_main.png");
    fh_win_click(62 + 88, mnw.win_dy - 38);
    EXPECT_EQ(stg.wxrW_tab, 1);
    shoot_centred("window4_weather_waves.png");
    fh_win_click(62 + 2 * 88, mnw.win_dy - 38);
    EXPECT_EQ(stg.wxrW_tab, 2);
    shoot_centred("window4_weather_sky.png");
    fh_win_click(62, mnw.win_dy - 38);
    close_window();
    {
        const FhCornerFrame corner;
        for (int i = 0; i < 100; i++) fh_frame();
    }
    EXPECT_EQ(atm.cld_type[0], 3);
    EXPECT_EQ(atm.rain_set, rain);

    // type 0 on both layers clears the rain; randomise goes back to the
    // flight
    open_window(902, 4);
    pick_from_list(262, 550, atm.cld_type[0], 0);
    pick_from_list(262, 660, atm.cld_type[1], 0);
    EXPECT_EQ(atm.cld_type[0] + atm.cld_type[1], 0);
    EXPECT_EQ(atm.rain_set, 0.0f);
    EXPECT_EQ(atm.tstm_set, 0.0f);
    hl_rand_set_state(11);
    fh_win_click(mnw.win_dx / 2, 28);
    EXPECT_EQ(mnw.top_win, 0);
    const bool heavy = atm.cld_type[0] >= 3 || atm.cld_type[1] >= 3;
    if (!heavy) {
        EXPECT_EQ(atm.rain_set + atm.tstm_set, 0.0f);
    }
    fh_frame();

    // Window 9: the aircraft button loads a bundled aircraft; the window
    // stays open
    open_window(909, 9);
    static std::string glider;
    glider = app_path + "Aircraft/Gliders/Swift 18/Swift 18.acf";
    ASSERT_TRUE(fs::exists(glider)) << glider;
    auto* const saved_proc = platform_imports.opensave;
    platform_imports.opensave = [](int, int, std::string* name, std::string* path) {
        *path = glider;
        *name = fs::path(glider).filename().string();
        return 1;
    };
    fh_win_click((667 + 957) / 2, 166 - 17);
    platform_imports.opensave = saved_proc;
    EXPECT_EQ(mnw.top_win, 9);
    EXPECT_NE(std::string(veh[0].path).find("Swift 18.acf"), std::string::npos) << veh[0].path;
    fh_frame();
    shoot_centred("window9_quick_flight.png");
    close_window();

    // The clock and the weather in a situation saved now, the weather
    // holding still
    atm.rate_change = 0.0f;
    fh_situation now;
    ASSERT_TRUE(fh_save_situation((fs::current_path() / "Weather.sit").string(), &now)) << fh_alerts_text();
    EXPECT_NEAR(now.mnw->zulu_time, mnw.zulu_time, 1.0f);
    EXPECT_EQ(now.mnw->locl_date_jan1, 364);
    EXPECT_NEAR(now.mnw->zulu_time, 72000.0f, 173.0f + 60.0f);
    EXPECT_EQ(now.mnw->locl_date_jan1, mnw.locl_date_jan1);
    EXPECT_EQ(now.mnw->use_sys_time, 0);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(now.atm->cld_type[i], atm.cld_type[i]);
        EXPECT_EQ(now.atm->base_h_MSL[i], atm.base_h_MSL[i]);
        EXPECT_EQ(now.atm->tops_h_MSL[i], atm.tops_h_MSL[i]);
    }
    EXPECT_EQ(now.atm->rain_set, atm.rain_set);
    EXPECT_EQ(now.atm->vis_rep, atm.vis_rep);
    EXPECT_EQ(now.atm->download_rwz, 0);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

// The fuel tanks of the snapshot at the end of a situation file: its masses
// stand 68 bytes into the record (times, position, velocities before them),
// the three tanks from the third.
static std::vector<float> situation_tanks(const std::string& path)
{
    constexpr int snap_file_bytes = 258, masses_at = 68;
    std::ifstream in(path, std::ios::binary);
    in.seekg(-(std::streamoff)snap_file_bytes + masses_at + 2 * 4, std::ios::end);
    std::vector<float> tanks(3);
    in.read(reinterpret_cast<char*>(tanks.data()), 3 * sizeof(float));
    return in ? tanks : std::vector<float>{};
}

// The scene as it stands, no time passing.
static std::vector<unsigned char> scene_now()
{
    const float prd = mnw.prd_FM;
    mnw.prd_FM = 0.0f;
    std::vector<unsigned char> f = fh_grab();
    mnw.prd_FM = prd;
    return f;
}

// Where the user's weapon slot w shows in the scene: the pixels that change
// when the same scene is drawn with that slot empty, counted, and their box
// (screen pixels, y up); only in the box `only_in` when one is given. A
// pixel counts only where the scene drawn again with the store is as
// before (the 3-D clouds' light moves on with each drawing).
struct store_seen {
    int pixels = 0, x0 = FH_SCREEN_W, y0 = FH_SCREEN_H, x1 = -1, y1 = -1;
    // whether the two boxes meet
    bool overlaps(const store_seen& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};
static store_seen store_in_scene(int w, const store_seen* only_in = nullptr)
{
    const std::vector<unsigned char> with = scene_now();
    const int type = veh[0].wpn[w].type;
    veh[0].wpn[w].type = 0;
    const std::vector<unsigned char> without = scene_now();
    veh[0].wpn[w].type = type;
    const std::vector<unsigned char> again = scene_now();
    auto differ = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, size_t i) {
        return std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24;
    };
    store_seen s;
    for (int y = 0; y < FH_SCREEN_H; y++)
        for (int x = 0; x < FH_SCREEN_W; x++) {
            if (only_in && !(x >= only_in->x0 && x <= only_in->x1 && y >= only_in->y0 && y <= only_in->y1)) continue;
            const size_t i = ((size_t)y * FH_SCREEN_W + (size_t)x) * 3;
            if (!differ(with, without, i) || differ(with, again, i)) continue;
            s.pixels++;
            s.x0 = std::min(s.x0, x), s.x1 = std::max(s.x1, x), s.y0 = std::min(s.y0, y), s.y1 = std::max(s.y1, y);
        }
    return s;
}

// Pixels across the bomb's body (1.3 ft) where weapon slot w hangs, at the
// eye's distance from it in the outside view.
static float store_body_pixels(int w)
{
    const wpn_struct& s = veh[0].wpn[w];
    const float d = std::sqrt(std::pow(s.x - ren.view_xyz[0], 2.0f) + std::pow(s.y - ren.view_xyz[1], 2.0f) +
                              std::pow(s.z - ren.view_xyz[2], 2.0f));
    const float per_m = 0.5f * FH_SCREEN_W * ren.zoom_act / (d * std::tan(0.5f * ren.FOV * con.degtorad));
    return 1.3f * con.fttomtrs * per_m;
}

TEST(SetupScreen, Window24_7_6_20PlanFailuresLoadingLogbook)
{
    ASSERT_TRUE(fh_start()) << fh_alerts_text();
    FhFullFrame whole;
    for (int i = 0; i < 3; i++) fh_frame();
    ASSERT_FALSE(vec_apt.empty());
    ASSERT_EQ(atc.menu_up, 0);

    // Window 24 from the ATC menu: Return opens it, the mouse rests on its
    // first line (at the top of the screen), Return takes it
    auto open_plan = [] {
        fh_key(HOST_VK_RETURN);
        fh_frame();
        ASSERT_EQ(atc.menu_up, 1);
        HOST_push_mouse_move(40, 768 - 740);
        fh_frame();
        fh_key(HOST_VK_RETURN);
        fh_frame();
        ASSERT_EQ(mnw.top_win, 24);
    };
    // an arrival the controller does not know is refused aloud
    open_plan();
    if (HasFatalFailure()) return;
    fh_win_click(470, 258);
    ASSERT_EQ(mnw.entry_field, 1);
    fh_win_type("\b\b\b\b\bzzzz");
    EXPECT_STREQ(fpl.arr_id_str, "ZZZZ");
    shoot("window24_flight_plan.png", 217, 206);
    fpl.onfile = 0;
    stl.verbal_string.clear();
    fh_win_click(590 - 16, 356 - 10);  // the right close box
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(fpl.onfile, 0);
    EXPECT_NE(stl.verbal_string.find("I am unable to find an airport with that identifier. You will need to file to "
                                     "an airport that I have in my computer."),
              std::string::npos)
        << stl.verbal_string;
    // again, to a known airport: on file without a word
    open_plan();
    if (HasFatalFailure()) return;
    // the start airport's identifier, typed in lower case
    ASSERT_TRUE(msc.loc_apt_wrl >= 0 && msc.loc_apt_wrl < (int)vec_apt.size());
    std::string known(vec_apt[(size_t)msc.loc_apt_wrl].apt_id);
    ASSERT_EQ(known.size(), 4u) << known;
    fh_win_click(470, 258);
    std::string typed = known;
    for (char& c : typed) c = (char)std::tolower((unsigned char)c);
    fh_win_type("\b\b\b\b\b" + typed);
    EXPECT_EQ(std::string(fpl.arr_id_str), known);
    stl.verbal_string.clear();
    fh_win_click(590 - 16, 356 - 10);
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(fpl.onfile, 1);
    EXPECT_TRUE(stl.verbal_string.empty()) << stl.verbal_string;
    EXPECT_EQ(atc.menu_up, 0);

    // Window 7: the first item of the second tab failed from its mode list,
    // then everything repaired
    open_window(906, 7);
    fh_win_click(62 + 88, 756 - 38);
    ASSERT_EQ(stg.relW_tab, 1);
    const float row_y = 756 - 90;
    flt[0].fail_stat[0] = 0;
    fh_win_click(160, row_y + 3);           // opens the list over the row
    fh_win_click(160, row_y - 6 * 12 + 6);  // its seventh entry: failed
    fh_frame();
    EXPECT_EQ(flt[0].fail_stat[0], 6);
    shoot("window7_failures.png", 8, 6);
    fh_win_click(918, 756 - 35);
    EXPECT_EQ(flt[0].fail_stat[0], 0);
    close_window();

    // Window 6: the fuel total and the payload dragged
    open_window(905, 6);
    if (stg.wgtW_tab != 0) fh_win_click(62, 650 - 38);
    ASSERT_EQ(stg.wgtW_tab, 0);
    const veh_struct& v = veh[0];
    const float scale = v.m_max * 1.5f;
    fh_win_drag(300, 410, 400, 410);
    const float fuel = std::fmin((400.0f - 110.0f) / 750.0f * scale, v.m_fuel_tot);
    const int tanks = std::min(v.num_tanks, 3);
    ASSERT_GE(tanks, 1);
    for (int t = 0; t < tanks; t++) EXPECT_NEAR(flt[0].m_fuel[t], fuel * v.tank_rat[t], 0.01f * fuel) << t;
    fh_win_drag(150, 460, 200, 460);
    const float payload = (200.0f - 110.0f) / 750.0f * scale;
    EXPECT_NEAR(flt[0].m_fixed, payload, 0.01f * payload);
    fh_frame();
    const float jato = flt[0].jato_left * v.jato_thrust * v.jato_sfc / 3600.0f / con.g;
    EXPECT_NEAR(flt[0].m_total,
                v.m_empty + flt[0].m_fixed + flt[0].m_fuel[0] + flt[0].m_fuel[1] + flt[0].m_fuel[2] +
                    flt[0].m_jettison + jato,
                0.5f);
    const std::vector<unsigned char> weights = shoot("window6_weights.png", 0, 59);
    // the hours the fuel lasts, in four cells with a decimal
    EXPECT_EQ(points_seen(weights, 904.0f, 410.0f, 4), std::vector<int>{3});
    fh_win_click(62 + 88, 650 - 38);
    ASSERT_EQ(stg.wgtW_tab, 1);
    shoot("window6_weapons.png", 0, 59);
    // its tab labels whole in every language of the Latin alphabet, English
    // last
    for (int lang : {1, 2, 3, 4, 6, 0}) {
        SCOPED_TRACE("language " + std::to_string(lang));
        mnw.lang = lang;
        MACIBM_load_lang(MACIBM_lang_file_name(0));
        fh_frame();
        HOST_push_mouse_move((int)std::lround(mnw.win_x + mnw.win_dx / 2), FH_SCREEN_H - (int)mnw.win_y - 2);
        expect_tab_labels_whole(fh_grab_pass(), {stl.text[532], stl.text[543]});
    }
    fh_win_click(62, 650 - 38);
    const float tank0 = flt[0].m_fuel[0], fixed = flt[0].m_fixed;
    close_window();
    // kept in flight (less what the engine burns in a few frames)
    for (int i = 0; i < 10; i++) fh_frame();
    EXPECT_NEAR(flt[0].m_fuel[0], tank0, 0.01f * tank0);
    EXPECT_EQ(flt[0].m_fixed, fixed);
    // and in a situation saved now
    const std::string sit = (fs::current_path() / "Loaded.sit").string();
    fh_situation saved;
    ASSERT_TRUE(fh_save_situation(sit, &saved)) << fh_alerts_text();
    const std::vector<float> in_file = situation_tanks(sit);
    ASSERT_EQ(in_file.size(), 3u);
    for (int t = 0; t < 3; t++) EXPECT_NEAR(in_file[(size_t)t], flt[0].m_fuel[t], 0.01f * tank0 + 0.01f) << t;

    // Window 20: a new logbook "e2e" holds one entry; opening the first one
    // again writes "e2e" to the logbook folder first
    open_window(1205, 20);
    static std::string answer;
    const std::string first(msc.log_pilot);
    auto* const saved_proc = platform_imports.opensave;
    platform_imports.opensave = [](int, int type, std::string* name, std::string* path) {
        EXPECT_EQ(type, 8);
        *name = answer;
        *path = log_path + answer;
        return 1;
    };
    std::string folder = log_path;
    for (char& c : folder)
        if (c == ':') c = '/';
    // the harness's copy of the program folder links files only: the empty
    // logbook folder of the installation is made here
    fs::create_directories(folder);
    fs::remove(folder + "e2e");
    answer = "e2e";
    fh_win_click(202, 600);
    EXPECT_STREQ(msc.log_pilot, "e2e");
    EXPECT_EQ(msc.log_index, 0);
    EXPECT_FALSE(fs::exists(folder + "e2e"));
    shoot("window20_logbook.png", 97, 66);
    answer = first;
    fh_win_click(80, 600);
    platform_imports.opensave = saved_proc;
    EXPECT_TRUE(fs::exists(folder + "e2e"));
    EXPECT_STREQ(msc.log_pilot, first.c_str());
    close_window();

    // The carrier aircraft's bomb racks in window 6: the first rack emptied
    // and loaded again by its button, the store hung where its rack is, the
    // mass following it; the fire key with bombs armed releases that store
    // alone, and it falls away from the aircraft
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/Heavy Metal/B-52G NASA/B-52G NASA.acf")) << fh_alerts_text();
    for (int i = 0; i < 3; i++) fh_frame();
    const float mass_loaded = flt[0].m_total;
    auto fuel_now = [] { return flt[0].m_fuel[0] + flt[0].m_fuel[1] + flt[0].m_fuel[2]; };
    const float fuel_loaded = fuel_now();
    open_window(905, 6);
    if (stg.wgtW_tab != 1) fh_win_click(62 + 88, 650 - 38);
    ASSERT_EQ(stg.wgtW_tab, 1);
    for (int w = 0; w < 2; w++) {
        EXPECT_STREQ(veh[0].wpn_name[w], "Bomb 750 lb.wpn") << w;
        EXPECT_EQ(veh[0].wpn[w].type, 22) << w;
    }
    const wpn_struct& bomb = veh[0].wpn[0];
    const float store_kg = bomb.total_weapon_mass_now;
    EXPECT_NEAR(store_kg, 750.0f * con.lbstokgs, 1.0f);
    // the total as the first tab shows it
    auto shown_total = [] {
        fh_win_click(62, 650 - 38);
        fh_frame();
        const float m = flt[0].m_total;
        fh_win_click(62 + 88, 650 - 38);
        return m;
    };
    // (the window counts a rack's own mass only while it carries a store)
    const float shown_loaded = shown_total(), rack_kg = bomb.added_mass;
    EXPECT_NEAR(shown_loaded, mass_loaded, 1.0f);
    EXPECT_NEAR(rack_kg, 60.0f * con.lbstokgs, 1.0f);
    fh_win_click(72, 303);  // the first rack's button: empty it
    EXPECT_EQ(bomb.type, 0);
    EXPECT_NEAR(shown_total(), shown_loaded - store_kg - rack_kg, 1.0f);
    fh_win_click(72, 303);  // and load it again
    EXPECT_EQ(bomb.type, 22);
    EXPECT_EQ(bomb.action_mode, 0);
    EXPECT_NEAR(shown_total(), shown_loaded, 1.0f);
    shoot("window6_carrier_weapons.png", 0, 59);
    close_window();
    for (int i = 0; i < 5; i++) fh_frame();
    // each store hangs at its rack: under the left inner wing, ahead of the
    // centre of gravity's station by the rack's place in the aircraft
    auto from_aircraft = [](const wpn_struct& w) {
        const flt_struct& f = flt[0];
        return std::sqrt(std::pow(w.x - f.dob_x, 2.0) + std::pow(w.y - f.dob_y, 2.0) + std::pow(w.z - f.dob_z, 2.0));
    };
    for (int w = 0; w < 2; w++) {
        const double rack = std::sqrt(std::pow(veh[0].x_wpn_att[w], 2.0f) + std::pow(veh[0].y_wpn_att[w], 2.0f) +
                                      std::pow(veh[0].z_wpn_att[w], 2.0f));
        EXPECT_GT(rack, 1.0) << w;
        EXPECT_LT(from_aircraft(veh[0].wpn[w]), rack + 2.0) << w;
    }
    // the chase view from the menu bar, circled round to the left rear
    // quarter (the orbit the arrow keys turn, set at once): both stores seen
    // under the wing, each where the picture changes when its rack is empty,
    // apart from each other
    ASSERT_TRUE(fh_menu_pick(1518));
    fh_frame();
    ASSERT_EQ(ren.view_type_act, 1518);
    ASSERT_TRUE(ren.view_is_external);
    ren.circ_psi_rad = 0.6f;
    {
        const FhCornerFrame corner;
        for (int i = 0; i < 60; i++) fh_frame();
    }
    EXPECT_TRUE(fh_write_png((shot_folder() / "window0_carrier_stores_chase.png").string(), scene_now()));
    const store_seen hung[2] = {store_in_scene(0), store_in_scene(1)};
    for (int w = 0; w < 2; w++) {
        // whole below the wing: near as tall as the bomb is thick at that
        // distance, and longer than thick (inside the wing it showed a sliver)
        SCOPED_TRACE("store " + std::to_string(w));
        const float body = store_body_pixels(w);
        EXPECT_GE(body, 4.0f);
        EXPECT_GE((float)(hung[w].y1 - hung[w].y0 + 1), 0.6f * body);
        EXPECT_GE((float)hung[w].pixels, body * body);
    }
    EXPECT_FALSE(hung[0].overlaps(hung[1]));
    const double hung_y = bomb.y - flt[0].dob_y;
    stg.bom_armed = 1;
    stg.fire_mode = 0;  // one store per press
    IBM_handlewin(nullptr, HOST_WM_KEYDOWN, ' ', 0);
    for (int i = 0; i < 3; i++) fh_frame();
    IBM_handlewin(nullptr, HOST_WM_KEYUP, ' ', 0);
    EXPECT_EQ(bomb.action_mode, 1);
    EXPECT_EQ(veh[0].wpn[1].action_mode, 0);  // the second store stays on its rack
    {
        const FhCornerFrame corner;
        for (int i = 0; i < 25; i++) fh_frame();
    }
    EXPECT_LT(bomb.y - flt[0].dob_y, hung_y - 0.5) << "the released store falls away";
    {
        // in the chase view the released store has left its rack (nothing
        // of it where it hung) and is seen falling below it; the other still
        // hangs on its rack, and how far it moved in the picture is how far
        // the chase camera drifted meanwhile
        const store_seen other = store_in_scene(1);
        EXPECT_GE((float)other.pixels, store_body_pixels(1) * store_body_pixels(1));
        const int dx = (other.x0 + other.x1 - hung[1].x0 - hung[1].x1) / 2;
        const int dy = (other.y0 + other.y1 - hung[1].y0 - hung[1].y1) / 2;
        store_seen rack0 = hung[0];
        rack0.x0 += dx, rack0.x1 += dx, rack0.y0 += dy, rack0.y1 += dy;
        EXPECT_EQ(store_in_scene(0, &rack0).pixels, 0) << "the released store is still seen on its rack";
        const store_seen falling = store_in_scene(0);
        EXPECT_GE((float)falling.pixels, 0.5f * store_body_pixels(0) * store_body_pixels(0));
        EXPECT_LT(falling.y1, rack0.y0) << "the store is not seen below its rack";
    }
    EXPECT_NEAR(flt[0].m_total, mass_loaded - store_kg - (fuel_loaded - fuel_now()), 1.0f);
    stg.bom_armed = 0;
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

namespace {

// A program path with the folders' ':' turned into '/'.
std::string slash_path(std::string p)
{
    for (char& c : p)
        if (c == ':') c = '/';
    return p;
}

// Pixels that differ between two frames in the rectangle of window units
// (x0, y0) - (x1, y1) of the open window.
int frame_changes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, float x0, float y0,
                  float x1, float y1)
{
    int n = 0;
    for (int y = (int)(mnw.win_y + y0); y < (int)(mnw.win_y + y1); y++)
        for (int x = (int)(mnw.win_x + x0); x < (int)(mnw.win_x + x1); x++) {
            const size_t i = ((size_t)y * FH_SCREEN_W + (size_t)x) * 3;
            if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24) n++;
        }
    return n;
}

}  // namespace

TEST(SetupScreen, Window11CountViewLanguageThenWindow14TabsAndConsolePort)
{
    ASSERT_TRUE(fh_start()) << fh_alerts_text();
    FhFullFrame whole;
    for (int i = 0; i < 3; i++) fh_frame();

    // Window 11: the aircraft count raised to 3 fills slots 1 and 2 the
    // next frame; back to 1
    open_window(912, 11);
    shoot("window11_rendering.png", (int)mnw.win_x, (int)mnw.win_y);
    ASSERT_EQ(stg.numacf, 1);
    for (int p = 1; p < 3; p++) veh[p].name[0] = 0;
    fh_win_click(65, 556 + 10);
    fh_win_click(65, 556 + 10);
    ASSERT_EQ(stg.numacf, 3);
    fh_frame();
    EXPECT_NE(veh[1].name[0], 0);
    EXPECT_NE(veh[2].name[0], 0);
    fh_win_click(65, 556 - 5);
    fh_win_click(65, 556 - 5);
    EXPECT_EQ(stg.numacf, 1);

    // the field of view's tens and the requested width's hundreds stepped
    // up: the shutdown's preference files carry them
    const float fov = ren.FOV;
    const int width = mnw.x_res_req;
    ASSERT_LE(fov, 150.0f);
    ASSERT_LE(width, 9899);
    fh_win_click(125, 280 + 10);
    fh_win_click(125, 645 + 10);
    EXPECT_EQ(ren.FOV, fov + 10.0f);
    EXPECT_EQ(mnw.x_res_req, width + 100);
    {
        // the copy's own files (or their absence) are put back afterwards,
        // so that later starts are as before
        const std::string res = slash_path(res_path), gen = slash_path(gen_path);
        const bool had_res = fs::exists(res), had_gen = fs::exists(gen);
        if (had_res) fs::copy_file(res, res + ".kept", fs::copy_options::overwrite_existing);
        if (had_gen) fs::copy_file(gen, gen + ".kept", fs::copy_options::overwrite_existing);
        // writing the resolution file puts the request in force, as the
        // quit that writes it does: the flight goes on in the mode it runs in
        const int mode_now[4] = {mnw.x_res_now, mnw.y_res_now, mnw.col_res_now, mnw.set_res_now};
        ASSERT_NE(handle_prefs(PRF_RESOLUTION, IO_MODE_WRITE, res_path), 0);
        EXPECT_EQ(mnw.x_res_now, width + 100);
        mnw.x_res_now = mode_now[0], mnw.y_res_now = mode_now[1];
        mnw.col_res_now = mode_now[2], mnw.set_res_now = mode_now[3];
        ASSERT_NE(handle_prefs(PRF_GENERAL, IO_MODE_WRITE, gen_path), 0);
        fh_situation r, g;
        EXPECT_TRUE(fh_read_prefs(PRF_RESOLUTION, res_path, &r));
        EXPECT_TRUE(fh_read_prefs(PRF_GENERAL, gen_path, &g));
        for (const auto& [file, had] : {std::pair{res, had_res}, std::pair{gen, had_gen}}) {
            if (had)
                fs::rename(file + ".kept", file);
            else
                fs::remove(file);
        }
        ASSERT_TRUE(r.mnw && g.ren);
        EXPECT_EQ(r.mnw->x_res_req, width + 100);
        EXPECT_EQ(g.ren->FOV, fov + 10.0f);
    }
    ren.FOV = fov;
    mnw.x_res_req = width;
    close_window();

    // the French button: French menu titles, texts and window title, the
    // aircraft the user loaded on the runway; English back
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/Gliders/Swift 18/Swift 18.acf")) << fh_alerts_text();
    ASSERT_EQ(mnw.top_win, 0);
    const std::string loaded = veh[0].path;
    ASSERT_NE(loaded.find("Swift 18"), std::string::npos) << loaded;
    open_window(912, 11);
    const std::string heading_en = stl.text[0], file_en = stl.menu_name[0], title_en = stl.win_name;
    fh_win_click(740, 577 + 4);
    EXPECT_EQ(mnw.lang, 1);
    EXPECT_EQ(stl.text[0], "Cap|");
    EXPECT_NE(stl.menu_name[0], file_en);
    EXPECT_FALSE(stl.menu_name[0].empty());
    EXPECT_EQ(mnw.top_win, 11);
    EXPECT_NE(stl.win_name, title_en);
    EXPECT_FALSE(stl.win_name.empty());
    EXPECT_EQ(std::string(veh[0].path), loaded);
    EXPECT_NE(std::string(veh[0].name).find("Swift 18"), std::string::npos) << veh[0].name;
    fh_frame();
    EXPECT_LT(flt[0].y_agl_mtr, 5.0f);
    fh_win_click(740, 597 + 4);
    EXPECT_EQ(mnw.lang, 0);
    EXPECT_EQ(stl.text[0], heading_en);
    EXPECT_EQ(stl.menu_name[0], file_en);
    EXPECT_EQ(stl.win_name, title_en);
    EXPECT_EQ(std::string(veh[0].path), loaded);
    close_window();
    for (int i = 0; i < 3; i++) fh_frame();

    // Window 14, tab 0: the assignment page; the stick's pitch moves the
    // first axis row's bar, the second row stays
    stg.joyW_tab = 0;
    fh_axis(1, 0.0f);
    open_window(916, 14);
    shoot("window14_tab0_assignment.png", (int)mnw.win_x, (int)mnw.win_y);
    const std::vector<unsigned char> centred = fh_grab_pass();
    {
        // the button functions' last column (x 882, rows 21 apart from
        // win_dy - 82): its labels drawn right of their boxes and ending
        // inside the window, clear of its right border
        const float right = mnw.win_dx - 10.0f;
        int labelled_rows = 0;
        for (int r = 0; r < 33; r++) {
            const float y = mnw.win_dy - 82.0f - 21.0f * (float)r;
            SCOPED_TRACE("row " + std::to_string(r));
            labelled_rows += fh_ink_pixels(centred, 892.0f, y - 1.0f, right, y + 9.0f) > 0;
            EXPECT_EQ(fh_ink_pixels(centred, right, y - 8.0f, mnw.win_dx, y + 16.0f), 0);
        }
        EXPECT_GE(labelled_rows, 15);
    }
    // the button grid's cells stand apart (40 across, 17 down), each with
    // its label inside
    EXPECT_LT(BTN_SMALL_DX, 40.0f);
    EXPECT_LT(BTN_SMALL_DY, 17.0f);
    EXPECT_LT(str_dx("Joy") + 4.0f, BTN_SMALL_DX);
    const float raw_centred = mnw.joy_raw_dat[0];
    fh_axis(1, 1.0f);
    fh_frame();
    const std::vector<unsigned char> pulled = fh_grab_pass();
    EXPECT_NE(mnw.joy_raw_dat[0], raw_centred);
    const float row0 = mnw.win_dy - 110.0f, row1 = row0 - 28.0f;
    EXPECT_GT(frame_changes(centred, pulled, 105, row0 - 6, 270, row0 + 12), 10);
    EXPECT_EQ(frame_changes(centred, pulled, 105, row1 - 6, 270, row1 + 12), 0);
    fh_axis(1, 0.0f);

    // tab 1: the stick at full pitch sizes the pitch zone to 0.2, then it
    // shrinks by 1 - prd_UI a frame: 50 frames centred leave about 0.073
    fh_win_click(62 + 88, 768 - 38);
    ASSERT_EQ(stg.joyW_tab, 1);
    fh_axis(1, 1.0f);
    fh_frame();
    fh_frame();
    EXPECT_EQ(mnw.joy_null_rat[0], 0.2f);
    // (the stick helper's set-up clears the zones: the sized one is put back)
    fh_axis(1, 0.0f);
    mnw.joy_null_rat[0] = 0.2f;
    float expected = 0.2f;
    {
        const FhCornerFrame corner;
        for (int i = 0; i < 50; i++) {
            fh_frame();
            expected *= 1.0f - mnw.prd_UI;
        }
    }
    EXPECT_NEAR(mnw.joy_null_rat[0], expected, 1e-4f);
    EXPECT_LT(mnw.joy_null_rat[0], 0.1f);
    shoot("window14_tab1_response.png", (int)mnw.win_x, (int)mnw.win_y);

    // tab 2: COM1 is a pseudo-terminal. The yoke and the centre console
    // ticked: the port opens at the next one-second tick, 9600 baud, eight
    // bits, no parity, one stop bit, and the console's first bytes (the
    // panel's start) reach the other end
    fh_win_click(62 + 2 * 88, 768 - 38);
    ASSERT_EQ(stg.joyW_tab, 2);
    pty_port com1;
    ASSERT_GE(com1.master, 0);
    HOST_serial_set_path(0, com1.slave.c_str());
    net.ser_com = 0;
    fh_win_click(160, 472 + 4);  // the yoke
    fh_win_click(160, 396 + 4);  // the centre console
    ASSERT_EQ(mnw.eq_pfc_yoke, 1);
    ASSERT_EQ(mnw.eq_pfc_centercon, 1);
    std::string got;
    int frames = 0;
    while (frames < 55 && got.size() < 2) {
        fh_frame();
        frames++;
        com1.held_open(&got);
    }
    ASSERT_GE(got.size(), 2u) << "nothing reached the port in " << frames << " frames";
    EXPECT_EQ((unsigned char)got[0], 0x78);
    EXPECT_EQ((unsigned char)got[1], 0xFA);
    {
        std::string stty;
        FILE* f = popen(("stty -a -F " + com1.slave + " 2>&1").c_str(), "r");
        ASSERT_NE(f, nullptr);
        char buf[512];
        while (fgets(buf, sizeof buf, f)) stty += buf;
        pclose(f);
        EXPECT_NE(stty.find("speed 9600 baud"), std::string::npos) << stty;
        std::string words = " " + stty + " ";
        for (char& c : words)
            if (c == '\n' || c == ';') c = ' ';
        for (const char* flag : {" cs8 ", " -parenb ", " -cstopb "})
            EXPECT_NE(words.find(flag), std::string::npos) << flag << " in\n"
                                                           << stty;
    }
    shoot("window14_tab2_equipment.png", (int)mnw.win_x, (int)mnw.win_y);
    // every box cleared: closed at the next tick, and not opened again
    fh_win_click(160, 472 + 4);
    fh_win_click(160, 396 + 4);
    ASSERT_EQ(mnw.eq_pfc_yoke, 0);
    ASSERT_EQ(mnw.eq_pfc_centercon, 0);
    {
        const FhCornerFrame corner;
        for (int i = 0; i < 55; i++) fh_frame();
    }
    EXPECT_FALSE(com1.held_open());
    {
        const FhCornerFrame corner;
        for (int i = 0; i < 55; i++) fh_frame();
    }
    EXPECT_FALSE(com1.held_open());
    HOST_serial_set_path(0, "");
    stg.joyW_tab = 0;
    close_window();
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}
