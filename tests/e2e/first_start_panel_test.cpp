// The default aircraft's panel at the first start, end to end: the
// needles of its engine gauges and airspeed indicator point where the
// flight model's starting state puts them on their dials, read back from
// the screen; the first start's message is the welcome text; and with the
// panel's picture gone from the program folder or cut short there the
// flight goes on, its instruments still reading and the world showing
// through the windshield.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "platform/gl/gl_background.h"
#include "platform/platform.h"
#include "records/rec_stl.h"
#include "render/render.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "tests/support/whole_file.h"

namespace fs = std::filesystem;

namespace {

std::string g_app;  // the copied program folder, when the start-up began in this case

// The start-up takes place once per process (as ctest runs each test); a
// test that changes the program folder before it needs its own.
#define SKIP_UNLESS_OWN_START() \
    if (g_app.empty()) GTEST_SKIP() << "the simulator started earlier in this process"

// The dial of a round engine gauge turns from -135 to 135 degrees over its
// range; the adaptive airspeed dial from 0 to 330 degrees over its range.
float sweep(float value, float lo, float hi, float lo_ang, float hi_ang)
{
    const float f = hi > lo ? std::clamp((value - lo) / (hi - lo), 0.0f, 1.0f) : 0.5f;
    return lo_ang + f * (hi_ang - lo_ang);
}

// A range end of the adaptive airspeed dial: to the nearest 10 kt.
float to_ten(float v) { return std::clamp(std::round(v / 10.0f) * 10.0f, 0.0f, 9999.0f); }

float angle_diff(float a, float b)
{
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// Each engine gauge of the user's panel, engine by engine in slot order,
// against the angle its engine's value gives on the dial.
void expect_engine_needles(const std::vector<unsigned char>& with, const char* when)
{
    const veh_struct& v = veh[0];
    struct Gauge {
        int type;
        const char* what;
        float (*value)(int en);
        float hi;
    } gauges[] = {
        {295, "N1", [](int en) { return flt[0].ENGN_N1_[en]; }, 100.0f},
        {539, "N2", [](int en) { return flt[0].ENGN_N2_[en]; }, 100.0f},
        {538, "EGT", [](int en) { return flt[0].ENGN_EGT[en]; }, v.max_EGT},
    };
    for (const Gauge& g : gauges) {
        int en = 0;
        for (int i = 0; i < VEH_INS; i++) {
            if (v.ins_type[i] != g.type) continue;
            const float want = sweep(g.value(en), 0.0f, g.hi, -135.0f, 135.0f);
            EXPECT_LT(angle_diff(fh_needle_angle(i, with), want), 1.5f)
                << when << ": " << g.what << " of engine " << en << " (slot " << i << ") at " << g.value(en)
                << ", wanted " << want;
            en = (en + 1) % std::max(1, v.num_engines);
        }
        EXPECT_EQ(en, 0) << g.what << ": one gauge per engine";
    }
}

// The world drawn only where the panel's picture lets it show through (the
// windshield) looks as when it is drawn over the whole window: two frames,
// one of each, differ only by what moves from one frame to the next.
void expect_world_clip_keeps_the_picture()
{
    int box[4];
    ASSERT_TRUE(OGL_background_clip(box, 1.0f)) << "the forward view's panel picture is opaque";
    EXPECT_LT(double(box[2]) * box[3], 0.6 * FH_SCREEN_W * FH_SCREEN_H)
        << "the world drawn within " << box[0] << ", " << box[1] << ", " << box[2] << " x " << box[3];
    ogl_world_clip_off = 1;
    const auto whole = fh_grab();
    ogl_world_clip_off = 0;
    const auto clipped = fh_grab();
    ASSERT_EQ(whole.size(), clipped.size());
    long differ = 0, worst = 0;
    for (size_t p = 0; p < whole.size(); p += 3) {
        int d = 0;
        for (size_t c = 0; c < 3; c++) d = std::max(d, std::abs(int(whole[p + c]) - int(clipped[p + c])));
        differ += d > 24;
        worst = std::max<long>(worst, d);
    }
    EXPECT_LE(differ, FH_SCREEN_W * FH_SCREEN_H / 1000) << "pixels that differ by more than 24 (worst " << worst
                                                        << ")";
    if (differ > FH_SCREEN_W * FH_SCREEN_H / 1000) {
        fh_write_png("world_whole.png", whole);
        fh_write_png("world_clipped.png", clipped);
    }
}

// The view through the windshield in the forward view: the band at the top
// of the window, where the panel's picture is see-through, shows what the
// world shows there with the view's picture made wholly clear for a frame
// (two frames differ only by what moves from one to the next).
void expect_the_windshield_shows_the_world(const char* when)
{
    const std::vector<unsigned char> kept(cockpit_array[0], cockpit_array[0] + SCRATCH_BYTES);
    const auto with = fh_grab();
    std::memset(cockpit_array[0], 0, SCRATCH_BYTES);
    MACIBM_update_back_texes();
    const auto clear = fh_grab();
    std::memcpy(cockpit_array[0], kept.data(), SCRATCH_BYTES);
    MACIBM_update_back_texes();
    ASSERT_EQ(with.size(), clear.size());
    const int y0 = FH_SCREEN_H * 80 / 100;
    long differ = 0, worst = 0;
    for (size_t p = (size_t)y0 * FH_SCREEN_W * 3; p < with.size(); p += 3) {
        int d = 0;
        for (size_t c = 0; c < 3; c++) d = std::max(d, std::abs(int(with[p + c]) - int(clear[p + c])));
        differ += d > 24;
        worst = std::max<long>(worst, d);
    }
    const long band = long(FH_SCREEN_H - y0) * FH_SCREEN_W;
    EXPECT_LE(differ, band / 1000) << when << ": pixels of the windshield that differ by more than 24 (worst "
                                   << worst << ")";
    if (differ > band / 1000) {
        fh_write_png("windshield_with_panel.png", with);
        fh_write_png("windshield_clear.png", clear);
    }
}

// The default aircraft standing at the start, in the forward view with its
// panel, its engines settled for a few seconds (the whole window is drawn
// only for the pictures read).
// The frame-rate row of the data overlay, in the window's top left corner,
// shows its figures with their decimal points. Drawn with 6.5692 frames a
// second and with 65692 (the same digit cells, no point), the point is what
// the first lights and the second leaves dark there, and no pixel next to
// it is lit but its own: it stands apart from the digits above it and from
// the units line below ("/sec").
void expect_the_frame_rate_shows_its_point()
{
    const int keep_row = mnw.Breal[0];
    const float keep_rate = mnw.frame_rate_FM;
    mnw.Breal[0] = 1;
    mnw.frame_rate_FM = 6.5692f;
    const std::vector<unsigned char> with = fh_grab();
    mnw.frame_rate_FM = 65692.0f;
    const std::vector<unsigned char> without = fh_grab();
    mnw.Breal[0] = keep_row;
    mnw.frame_rate_FM = keep_rate;

    constexpr int x1 = 300, y0 = FH_SCREEN_H - 80;  // the corner the row's slot stands in
    const auto sum = [](const std::vector<unsigned char>& f, int x, int y) {
        const unsigned char* p = &f[((size_t)y * FH_SCREEN_W + (size_t)x) * 3];
        return p[0] + p[1] + p[2];
    };
    std::vector<char> point((size_t)x1 * FH_SCREEN_H, 0);
    // the point's brightest pixel, and the box's ground under it
    int n = 0, brightest = 0, ground = 0;
    for (int y = y0; y < FH_SCREEN_H; y++)
        for (int x = 0; x < x1; x++)
            if (sum(with, x, y) - sum(without, x, y) > 150) {
                point[(size_t)y * x1 + (size_t)x] = 1;
                n++;
                if (sum(with, x, y) > brightest) brightest = sum(with, x, y), ground = sum(without, x, y);
            }
    ASSERT_GE(n, 1) << "no point drawn";
    EXPECT_LE(n, 8) << "more than a point lit";
    int touching = 0;
    for (int y = y0 + 1; y + 1 < FH_SCREEN_H; y++)
        for (int x = 1; x + 1 < x1; x++) {
            if (!point[(size_t)y * x1 + (size_t)x]) continue;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++)
                    if (!point[(size_t)(y + dy) * x1 + (size_t)(x + dx)] && 2 * (sum(with, x + dx, y + dy) - ground) >= brightest - ground)
                        touching++;
        }
    EXPECT_EQ(touching, 0) << "the point runs into the ink beside it";
}

void settle_in_panel_view()
{
    fh_calm_air();
    ren.view_menu_TYPE = 1500;
    for (int k = 0; k < 150; k++) fh_frame();
    EXPECT_EQ(ren.view_type_act, 1500);
}

TEST(FirstStartPanel, WelcomeAndStartingReadings)
{
    // a program folder that has never run: no marker of the first-run message
    g_app.clear();  // set again only if this case's start is the process's own
    fh_before_start = [](const std::string& app) {
        g_app = app;
        fs::remove(fs::path(app) / "Resources" / "Preferences" / "Skyhold 7 EULA.prf");
    };
    ASSERT_TRUE(fh_start()) << "no window";
    SKIP_UNLESS_OWN_START();

    // the message the first start raises, its four lines
    ASSERT_EQ(fh_alerts.size(), 1u);
    const std::string& msg = fh_alerts.front();
    EXPECT_NE(msg.find("Welcome to Aviora!"), std::string::npos) << msg;
    EXPECT_NE(msg.find("the Instructions folder"), std::string::npos) << msg;
    EXPECT_NE(msg.find("| It also has some useful information for people using Aviora for actual aircraft "
                       "design work."),
              std::string::npos)
        << msg;
    // the folder it names, with the key list it speaks of, beside the program
    EXPECT_TRUE(fs::exists(fs::path(g_app) / "Instructions" / "keys" / "Aviora.txt"));
    fh_alerts.clear();

    settle_in_panel_view();
    const FhFullFrame whole_window;
    const auto with = fh_grab();
    expect_engine_needles(with, "first start");
    expect_world_clip_keeps_the_picture();
    expect_the_windshield_shows_the_world("first start");
    expect_the_frame_rate_shows_its_point();

    // the airspeed dial: its range from the stall and never-exceed speeds,
    // the needle at the standing aircraft's indicated airspeed; the maximum
    // speed needle (of the same layer) is left out while it is read
    veh_struct& v = veh[0];
    const float keep_mmo = v.Mmo;
    v.Mmo = 0.0f;
    const auto asi_frame = fh_grab();
    int asi = 0;
    for (int i = 0; i < VEH_INS; i++) {
        if (v.ins_type[i] != 84) continue;
        asi++;
        const float lo = to_ten(v.Vso_kts - 20.0f), hi = to_ten(v.Vne_kts + 20.0f);
        const float want = sweep(flt[0].v_ind_kts, lo, hi, 0.0f, 330.0f);
        EXPECT_LT(angle_diff(fh_needle_angle(i, asi_frame), want), 1.5f)
            << "airspeed " << flt[0].v_ind_kts << " kt on " << lo << " ... " << hi << ", wanted " << want;
    }
    v.Mmo = keep_mmo;
    EXPECT_EQ(asi, 1) << "the airliner's panel has one airspeed indicator";
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
}

// The cockpit type's panel picture, the only one the default airliner has,
// gone from the program folder or cut short there: the flight goes on, the
// instruments still read, the world shows through the windshield, and a cut
// picture is named in one message.
bool g_cut_panel = false;
void fly_without_the_panel_picture(bool cut)
{
    g_app.clear();  // set again only if this case's start is the process's own
    g_cut_panel = cut;
    fh_before_start = [](const std::string& app) {
        g_app = app;
        const fs::path pic = fs::path(app) / "Resources" / "bitmaps" / "cockpit" / "-panels-" / "Panel_Airliner.png";
        ASSERT_TRUE(fs::exists(pic));
        const std::string whole = read_whole_file(fs::canonical(pic));
        fs::remove(pic);
        if (g_cut_panel) std::ofstream(pic, std::ios::binary) << whole.substr(0, whole.size() / 2);
    };
    // a message at the start opens its window over the start and closes it
    // again, as the shown one does: the window's background fills the image
    // buffer the panel's views are made in
    fh_on_alert = [](int close_to, int) {
        MACIBM_startwind(ALERT_WINDOW, "from alert open");
        MACIBM_startwind(close_to, "from alert close");
    };
    const bool started = fh_start();
    fh_on_alert = nullptr;
    ASSERT_TRUE(started) << "no window";
    SKIP_UNLESS_OWN_START();
    settle_in_panel_view();
    EXPECT_EQ(fh_nan_field(), "");
    if (cut) {
        // named once, with what the cockpit shows instead
        ASSERT_EQ(fh_alerts.size(), 1u) << fh_alerts_text();
        EXPECT_NE(fh_alerts[0].find("Panel_Airliner.png"), std::string::npos) << fh_alerts[0];
        ASSERT_FALSE(stl.text[807].empty());
        EXPECT_NE(fh_alerts[0].find(stl.text[807]), std::string::npos) << fh_alerts[0];
    } else {
        // no message: the picture is optional, the instruments stand on their own
        EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
    }
    const FhFullFrame whole_window;
    expect_engine_needles(fh_grab(), cut ? "panel picture cut" : "no panel picture");
    expect_the_windshield_shows_the_world(cut ? "panel picture cut" : "no panel picture");
}

TEST(FirstStartPanel, MissingPanelPictureLeavesTheFlightGoingOn) { fly_without_the_panel_picture(false); }

TEST(FirstStartPanel, CutPanelPictureIsNamedOnceAndTheWindshieldStaysClear) { fly_without_the_panel_picture(true); }

}  // namespace

#undef SKIP_UNLESS_OWN_START
