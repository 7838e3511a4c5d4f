// The legacy timer-and-clock read-out, stormscope, radar altimeter,
// total-energy variometer and planet display.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/legacy/legacy.h"
#include "panel/systems/systems.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/legacy/old_gauge_support.h"
#include "world/world_local.h"

extern "C" {
void __real__Z16OLD_update_timerv();
void __real__Z21OLD_update_stormscopev();
void __real__Z17OLD_update_radaltv();
void __real__Z20OLD_update_totenergyv();
void __real__Z17OLD_update_planetv();
}

namespace {

// Each test starts its clock well past the last one's, so that strikes and
// readings of an earlier test have lapsed.
float next_clock()
{
    static float base = 0.0f;
    base += 10000.0f;
    return base;
}

class LegacySmallSystems : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!og_fresh(343)) GTEST_SKIP() << "no display";
        mnw.totl_time = next_clock();
        stg.avionics = 1;
        // no strike under way from what ran before in this process
        atm.strike_stop_time = 0.0f;
        storm_record();
    }
    void TearDown() override
    {
        ins_size = 1.0f;
        panel_input_pass = 1;
        mnw.timer_running = 0;
        mnw.timr_time = 0.0f;
    }
    static void mouse_at(float x, float y, bool click)
    {
        mnw.mx = mnw.win_x + x * ins_size;
        mnw.my = mnw.win_y + y * ins_size;
        mnw.mouse_clicked = click;
    }
    static void run(void (*routine)(), int code)
    {
        ins_type = code;
        panel_calls = panel_calls_struct{};
        routine();
    }
    static std::vector<pc_call> calls(const char* name) { return panel_calls.named(name); }
};

// ---------------------------------------------------------------------------
// Timer and clock
// ---------------------------------------------------------------------------

// The read-out of one timer call: its text, charset and colour.
struct timer_text {
    std::string text;
    int charset = 0, color = -1;
};
timer_text timer_read(int code)
{
    ins_type = code;
    panel_calls = panel_calls_struct{};
    __real__Z16OLD_update_timerv();
    const auto s = panel_calls.named("OLD_OGL_string");
    if (s.size() != 1) return {};
    return {og_text(s[0], 5), (int)s[0].args[4], (int)s[0].args[0]};
}

// The face button of a code's row: left of centre, at the row's height.
float timer_row(int code) { return code <= 344 ? -10.0f : -25.0f; }

TEST_F(LegacySmallSystems, TimerTextsAndTheOneFaceOfAllTimers)
{
    struct Case {
        float t;
        const char* want;
    } cases[] = {{0.0f, "00:00"}, {59.9f, "00:59"}, {61.5f, "01:01"}, {3600.0f, "60:00"}, {3599.99f, "59:59"}};
    for (const Case& c : cases) {
        mnw.timr_time = c.t;
        EXPECT_EQ(timer_read(343).text, c.want) << c.t;
    }
    // charset and colour by code, drawn at (-15, 4) scaled
    struct Code {
        int code, charset, color;
    } codes[] = {{343, 115, 0}, {344, 113, 43}, {345, 115, 0}, {346, 113, 43}};
    ins_size = 2.0f;
    for (const Code& c : codes) {
        const timer_text t = timer_read(c.code);
        EXPECT_EQ(t.charset, c.charset) << c.code;
        EXPECT_EQ(t.color, c.color) << c.code;
        EXPECT_EQ(calls("OLD_OGL_string")[0].args[1], -30.0f);
        EXPECT_EQ(calls("OLD_OGL_string")[0].args[2], 8.0f);
    }
    ins_size = 1.0f;

    // a click on a 343's face button turns every face, 346's included
    mnw.locl_time = 45296.0f;
    mouse_at(-15.0f, timer_row(343), true);
    EXPECT_EQ(timer_read(343).text, "12:34");
    mouse_at(-1000.0f, 0.0f, false);
    EXPECT_EQ(timer_read(346).text, "12:34");
    for (const auto& [t, want] : std::vector<std::pair<float, std::string>>{{3599.9f, "00:59"}, {0.0f, "00:00"}}) {
        mnw.locl_time = t;
        EXPECT_EQ(timer_read(345).text, want) << t;
    }
    // and a click on 346's turns them back
    mnw.timr_time = 75.0f;
    mouse_at(-15.0f, timer_row(346), true);
    EXPECT_EQ(timer_read(346).text, "01:15");
    mouse_at(-1000.0f, 0.0f, false);
    EXPECT_EQ(timer_read(343).text, "01:15");
}

TEST_F(LegacySmallSystems, TimerButtonStartsStopsAndClearsOnTheTimerFaceOnly)
{
    mnw.timr_time = 0.0f;
    mnw.timer_running = 0;
    const auto press = [](int code) {
        mouse_at(15.0f, timer_row(code), true);
        timer_read(code);
    };
    press(345);
    EXPECT_EQ(mnw.timer_running, 1);
    mnw.timr_time = 42.0f;  // the flight step ran it
    press(345);
    EXPECT_EQ(mnw.timer_running, 0);
    EXPECT_EQ(mnw.timr_time, 42.0f);
    press(345);
    EXPECT_EQ(mnw.timer_running, 0);
    EXPECT_EQ(mnw.timr_time, 0.0f);

    // on the clock face the button does nothing
    mouse_at(-15.0f, timer_row(343), true);
    timer_read(343);
    press(343);
    EXPECT_EQ(mnw.timer_running, 0);
    mouse_at(-15.0f, timer_row(343), true);
    timer_read(343);  // back to the timer

    // unpowered: blank, deaf, and a running timer keeps running
    press(343);
    ASSERT_EQ(mnw.timer_running, 1);
    og_supply(0.1f);
    stg.avionics = 0;
    press(343);
    EXPECT_TRUE(calls("OLD_OGL_string").empty());
    EXPECT_EQ(mnw.timer_running, 1);
    mouse_at(-15.0f, timer_row(343), true);
    timer_read(343);
    og_supply(1.0f);
    mouse_at(-1000.0f, 0.0f, false);
    EXPECT_EQ(timer_read(343).text, "00:00") << "the face stayed on the timer";
    // the avionics switch plays no part
    EXPECT_EQ(stg.avionics, 0);
}

// Texts of python3's datetime: every minute of a day as the clock face
// reads it (at the minute and 59.9 s into it), every second of the hour as
// the timer reads it (0.9 s past).
std::vector<std::string> python_lines(const char* program)
{
    std::vector<std::string> out;
    const std::string cmd = std::string("python3 -c '") + program + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return out;
    char line[64];
    while (std::fgets(line, sizeof line, p) != nullptr) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        out.push_back(s);
    }
    pclose(p);
    return out;
}

TEST_F(LegacySmallSystems, TimerAndClockTextsAgreeWithPythonsDatetime)
{
    const auto clock = python_lines(
        "import datetime as d\n"
        "b = d.datetime(2000, 1, 1)\n"
        "for m in range(1440):\n"
        "    for f in (0, 59.9):\n"
        "        print((b + d.timedelta(seconds=m * 60 + f)).strftime(\"%H:%M\"))\n");
    const auto timer = python_lines(
        "import datetime as d\n"
        "for s in range(3601):\n"
        "    m, r = divmod(d.timedelta(seconds=s + 0.9) // d.timedelta(seconds=1), 60)\n"
        "    print(\"%02d:%02d\" % (m, r))\n");
    if (clock.size() != 2880 || timer.size() != 3601) GTEST_SKIP() << "no python3";

    mouse_at(-1000.0f, 0.0f, false);
    for (int s = 0; s <= 3600; s++) {
        // the flight step holds the timer within the hour
        mnw.timr_time = std::fmin((float)s + 0.9f, 3600.0f);
        const std::string want = s == 3600 ? "60:00" : timer[s];
        ASSERT_EQ(timer_read(344).text, want) << s;
    }
    mouse_at(-15.0f, timer_row(344), true);
    timer_read(344);
    mouse_at(-1000.0f, 0.0f, false);
    for (int m = 0; m < 1440; m++) {
        for (int k = 0; k < 2; k++) {
            mnw.locl_time = (float)(m * 60) + (k ? 59.9f : 0.0f);
            ASSERT_EQ(timer_read(344).text, clock[2 * m + k]) << m << " " << k;
        }
    }
    mouse_at(-15.0f, timer_row(344), true);
    timer_read(344);
}

// ---------------------------------------------------------------------------
// Stormscope
// ---------------------------------------------------------------------------

// A strike `nm` miles from the aircraft on true bearing `brg` degrees,
// lasting a few calls of the stormscope.
void strike(float nm, float brg)
{
    const float m = nm / con.mtrstonm;
    atm.strike_xyz[0][0][0] = (float)flt[0].dob_x + m * std::sin(brg * con.degtorad);
    atm.strike_xyz[0][0][2] = (float)flt[0].dob_z - m * std::cos(brg * con.degtorad);
    // it ends between the third call and the last, whatever the float
    // clock's rounding of the three steps
    atm.strike_stop_time = mnw.totl_time + 0.25f;
    for (int k = 0; k < 3; k++) {
        ins_type = 332;
        __real__Z21OLD_update_stormscopev();
        mnw.totl_time += 0.1f;
    }
    ins_type = 332;
    __real__Z21OLD_update_stormscopev();  // over
}

// The "+" marks of one stormscope call, as (x, y) about the origin.
std::vector<std::pair<float, float>> storm_marks()
{
    ins_type = 332;
    panel_calls = panel_calls_struct{};
    __real__Z21OLD_update_stormscopev();
    std::vector<std::pair<float, float>> out;
    for (const pc_call& c : panel_calls.named("OLD_OGL_string")) {
        EXPECT_EQ(og_text(c, 5), "+");
        EXPECT_EQ((int)c.args[0], 44);
        EXPECT_EQ((int)c.args[4], 110);
        out.push_back({c.args[1], c.args[2]});
    }
    return out;
}

TEST_F(LegacySmallSystems, StormscopeShowsStrikesOutToItsRingHeadingUp)
{
    flt[0].dob_x = 5000.0;
    flt[0].dob_z = -3000.0;
    flt[0].psi = 0.0f;
    strike(100.0f, 180.0f);  // dead behind
    auto m = storm_marks();
    ASSERT_EQ(m.size(), 1u) << "a strike over several calls is recorded once";
    EXPECT_NEAR(m[0].first, -2.0f, 1e-3f);
    EXPECT_NEAR(m[0].second, -25.0f - 2.0f, 1e-2f);

    // heading 90: a strike due north stands on the left
    mnw.totl_time += 200.0f;
    flt[0].psi = 90.0f;
    strike(40.0f, 0.0f);
    m = storm_marks();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NEAR(m[0].first, -10.0f - 2.0f, 1e-2f);
    EXPECT_NEAR(m[0].second, -2.0f, 1e-2f);

    // the ring is 44 pixels: 176 miles at size 1, 88 at size 2
    struct Case {
        float size, nm;
        bool shown;
    } cases[] = {{1.0f, 175.9f, true}, {1.0f, 176.1f, false}, {2.0f, 87.9f, true}, {2.0f, 88.1f, false}};
    for (const Case& c : cases) {
        mnw.totl_time += 200.0f;
        ins_size = c.size;
        strike(c.nm, 90.0f);
        m = storm_marks();
        ASSERT_EQ(m.size(), c.shown ? 1u : 0u) << c.size << " " << c.nm;
        if (c.shown) {
            EXPECT_NEAR(m[0].first, -2.0f, 1e-2f);  // straight ahead
            EXPECT_NEAR(m[0].second, c.nm * 0.25f * c.size - 2.0f, 1e-2f);
        }
    }
    ins_size = 1.0f;

    // strikes last 120 s, and the ring keeps the last 30
    mnw.totl_time += 200.0f;
    flt[0].psi = 0.0f;
    for (int i = 0; i < 31; i++) strike(10.0f + (float)i, 0.0f);
    m = storm_marks();
    ASSERT_EQ(m.size(), 30u);
    for (const auto& p : m) {
        EXPECT_GT(p.second + 2.0f, 10.5f * 0.25f) << "the first strike was replaced";
    }
    mnw.totl_time += 121.0f;
    EXPECT_TRUE(storm_marks().empty());
}

TEST_F(LegacySmallSystems, StormscopeUnpoweredDrawsAndRecordsNothing)
{
    og_supply(0.1f);
    strike(20.0f, 0.0f);
    EXPECT_TRUE(storm_marks().empty());
    og_supply(1.0f);
    EXPECT_TRUE(storm_marks().empty()) << "the strike passed unrecorded";
    stg.avionics = 0;  // the bus alone feeds it
    strike(20.0f, 0.0f);
    EXPECT_EQ(storm_marks().size(), 1u);
}

// ---------------------------------------------------------------------------
// Radar altimeter
// ---------------------------------------------------------------------------

void agl_ft(float ft) { flt[0].y_agl_mtr = ft / con.mtrstoft; }

TEST_F(LegacySmallSystems, RadarAltimeterDialTapeAndDigits)
{
    nav.radalt_bug_ft = 200.0f;
    struct Case {
        float ft, angle;
    } cases[] = {{0, 0}, {250, 82.5f}, {500, 165}, {2500, 263.667f}, {3000, 263.667f}};
    for (const Case& c : cases) {
        agl_ft(c.ft);
        run(__real__Z17OLD_update_radaltv, 334);
        EXPECT_EQ(og_needles(57), std::vector<float>{66.0f}) << c.ft;
        ASSERT_EQ(og_needles(56).size(), 1u);
        EXPECT_NEAR(og_needles(56)[0], c.angle, 0.01f) << c.ft;
    }
    // tape centred on the clamped height; the DH mark a quarter pixel a foot
    agl_ft(3000.0f);
    run(__real__Z17OLD_update_radaltv, 335);
    const auto tape = calls("OLD_plot_clear_tape");
    ASSERT_EQ(tape.size(), 1u);
    EXPECT_EQ(tape[0].args, (std::vector<float>{0, 1, -13, 9, 0, 58, -999, 2500, 20, 100, 0.25f, 1, 0, 110}));
    // the digital form: the height blank at 2500, the decision height shown
    run(__real__Z17OLD_update_radaltv, 336);
    auto num = calls("OLD_OGL_number");
    ASSERT_EQ(num.size(), 1u);
    EXPECT_EQ(num[0].args, (std::vector<float>{43, 24, -4, 200, 4, 0, 0, 112}));
    agl_ft(1234.0f);
    run(__real__Z17OLD_update_radaltv, 336);
    num = calls("OLD_OGL_number");
    ASSERT_EQ(num.size(), 2u);
    EXPECT_NEAR(num[0].args[3], 1234.0f, 0.01f);
    EXPECT_EQ(num[0].args[1], -26.0f);

    // unpowered (avionics off): needle and tape at 0, bug stays, no digits
    stg.avionics = 0;
    run(__real__Z17OLD_update_radaltv, 334);
    EXPECT_EQ(og_needles(56), std::vector<float>{0.0f});
    EXPECT_EQ(og_needles(57), std::vector<float>{66.0f});
    run(__real__Z17OLD_update_radaltv, 336);
    EXPECT_TRUE(calls("OLD_OGL_number").empty());
}

TEST_F(LegacySmallSystems, RadarAltimeterKnobRunsAndHoldsTheDecisionHeight)
{
    // clicks, 10 ft either side of the diagonal through (44, -47)
    nav.radalt_bug_ft = 200.0f;
    mouse_at(50.0f, -40.0f, true);
    run(__real__Z17OLD_update_radaltv, 334);
    EXPECT_EQ(nav.radalt_bug_ft, 210.0f);
    mouse_at(38.0f, -54.0f, true);
    run(__real__Z17OLD_update_radaltv, 334);
    EXPECT_EQ(nav.radalt_bug_ft, 200.0f);
    // held: 100 ft/s below 500, 500 ft/s from there
    mnw.mouse_clicked = 0;
    mnw.delay_dragging = 1;
    mouse_at(50.0f, -40.0f, false);
    nav.radalt_bug_ft = 490.0f;
    run(__real__Z17OLD_update_radaltv, 334);
    EXPECT_NEAR(nav.radalt_bug_ft, 495.0f, 1e-3f);
    nav.radalt_bug_ft = 500.0f;
    run(__real__Z17OLD_update_radaltv, 334);
    EXPECT_NEAR(nav.radalt_bug_ft, 525.0f, 1e-3f);
    mnw.delay_dragging = 0;
    // the dial holds a value set elsewhere within 0 ... 2500; without power too
    stg.avionics = 0;
    mouse_at(-1000.0f, 0.0f, false);
    nav.radalt_bug_ft = 3000.0f;
    run(__real__Z17OLD_update_radaltv, 334);
    EXPECT_EQ(nav.radalt_bug_ft, 2500.0f);
    nav.radalt_bug_ft = -5.0f;
    run(__real__Z17OLD_update_radaltv, 334);
    EXPECT_EQ(nav.radalt_bug_ft, 0.0f);
}

TEST_F(LegacySmallSystems, MinimumsCallSoundsOnceADescentWithPower)
{
    nav.radalt_bug_ft = 200.0f;
    const auto step = [](float ft) {
        agl_ft(ft);
        ins_type = 336;
        __real__Z17OLD_update_radaltv();
    };
    step(400.0f);
    panel_calls = panel_calls_struct{};
    for (float ft : {300.0f, 210.0f, 190.0f, 150.0f, 100.0f}) step(ft);
    auto snd = calls("SOUND_play_buffer");
    ASSERT_EQ(snd.size(), 1u);
    EXPECT_EQ(snd[0].args, (std::vector<float>{50, 1, 1}));
    // the avionics off below the height and on again: no call
    panel_calls = panel_calls_struct{};
    stg.avionics = 0;
    step(100.0f);
    stg.avionics = 1;
    step(100.0f);
    EXPECT_TRUE(calls("SOUND_play_buffer").empty());
    // up and down again through it: one more
    step(300.0f);
    step(150.0f);
    EXPECT_EQ(calls("SOUND_play_buffer").size(), 1u);
}

// ---------------------------------------------------------------------------
// Variometer
// ---------------------------------------------------------------------------

// Passes of 0.1 s climbing at `fpm` of height; the last pass's needle.
float climb(int code, float fpm, int passes = 2)
{
    float ang = NAN;
    for (int k = 0; k < passes; k++) {
        const float before = mnw.totl_time;
        mnw.totl_time += 0.1f;
        flt[0].dob_y += fpm / 196.85 * double(mnw.totl_time - before);
        ins_type = code;
        __real__Z20OLD_update_totenergyv();
        const auto n = og_needles(58);
        if (!n.empty()) ang = n.back();
    }
    return ang;
}
std::vector<float> last_tone(int slot)
{
    std::vector<float> out;
    for (const pc_call& c : panel_calls.named("SOUND_set_frq_vol"))
        if ((int)c.args[0] == slot) out = {c.args[1], c.args[2]};
    return out;
}

TEST_F(LegacySmallSystems, VariometerNeedleAndTones)
{
    flt[0].dob_y = 300.0;
    flt[0].V_msc = 30.0f;
    climb(337, 0.0f);
    struct Case {
        float fpm, angle;
    } cases[] = {{0, -90}, {800, 38}, {-800, -218}, {400, -26}, {2000, 38}};
    for (const Case& c : cases) {
        panel_calls = panel_calls_struct{};
        EXPECT_NEAR(climb(337, c.fpm), c.angle, 0.1f) << c.fpm;
    }

    // the tone threshold, on the rule both variometers share
    panel_calls = panel_calls_struct{};
    vario_tones(0.0f, 1, 337);
    vario_tones(10.0f, 1, 337);
    EXPECT_TRUE(calls("SOUND_play_buffer").empty()) << "exactly 10 fpm: silent";
    vario_tones(10.01f, 1, 337);
    ASSERT_EQ(last_tone(38).size(), 2u);
    EXPECT_NEAR(last_tone(38)[0], 20.01f / 600.0f, 1e-5f);
    vario_tones(0.0f, 1, 337);

    // 397's sink tone falls with the sink, to the floor at 600 fpm
    climb(397, 0.0f);
    panel_calls = panel_calls_struct{};
    climb(397, -300.0f, 3);
    EXPECT_NEAR(last_tone(37)[0], 0.5f, 2e-3f);
    climb(397, -600.0f, 3);
    EXPECT_NEAR(last_tone(37)[0], 0.01f, 1e-4f);
    climb(337, -600.0f, 3);
    EXPECT_NEAR(last_tone(37)[0], 1.0167f, 2e-3f);

    // the audio switch: off stops the tone in the same call, its lamp dark
    const auto lamp = [] { return calls("OLD_plot_INS_handle").size(); };
    panel_calls = panel_calls_struct{};
    climb(337, -600.0f, 1);
    EXPECT_EQ(lamp(), 1u);
    panel_calls = panel_calls_struct{};
    mouse_at(44.0f, -45.0f, true);
    climb(337, -600.0f, 1);
    ASSERT_EQ(calls("SOUND_stop_buffer").size(), 1u);
    EXPECT_EQ(calls("SOUND_stop_buffer")[0].args[0], 37.0f);
    EXPECT_EQ(lamp(), 0u);
    mnw.mouse_clicked = 0;
    panel_calls = panel_calls_struct{};
    climb(337, -600.0f, 2);
    EXPECT_TRUE(calls("SOUND_play_buffer").empty());
    mouse_at(44.0f, -45.0f, true);
    panel_calls = panel_calls_struct{};
    climb(337, 0.0f, 1);
    EXPECT_EQ(lamp(), 1u);
    mnw.mouse_clicked = 0;
}

TEST_F(LegacySmallSystems, ALegacyVariometerKeepsItsToneThroughTheFrameEnd)
{
    flt[0].dob_y = 300.0;
    flt[0].V_msc = 30.0f;
    climb(337, 0.0f);
    climb(337, 500.0f);
    panel_calls = panel_calls_struct{};
    panel_frame_done();
    EXPECT_TRUE(calls("SOUND_stop_buffer").empty());
    // a frame without one stops it
    scene_frame_serial++;
    panel_frame_done();
    ASSERT_EQ(calls("SOUND_stop_buffer").size(), 1u);
    EXPECT_EQ(calls("SOUND_stop_buffer")[0].args[0], 38.0f);
}

// ---------------------------------------------------------------------------
// Planet display
// ---------------------------------------------------------------------------

class LegacyPlanet : public LegacySmallSystems {
protected:
    void SetUp() override
    {
        LegacySmallSystems::SetUp();
        if (IsSkipped()) return;
        // the globe the simulator builds when it loads the planet
        keep_list = ren.DL_planet_map;
        ren.DL_planet_map = 0;
        planet_build_globe();
        ASSERT_NE(ren.DL_planet_map, 0);
    }
    void TearDown() override
    {
        if (ren.DL_planet_map != 0 && ren.DL_planet_map != keep_list) glDeleteLists((GLuint)ren.DL_planet_map, 1);
        ren.DL_planet_map = keep_list;
        LegacySmallSystems::TearDown();
    }
    int keep_list = 0;
};

// Window pixels per panel pixel.
float panel_scale()
{
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    return (float)vp[2] / (mnw.x2_pix - mnw.x1_pix);
}

// A globe vertex as drawn: window place, and the place on the planet its
// texture coordinates name (the half from the drawing order: the second
// half's bands start again from the south).
struct globe_vertex {
    float x, y;
    float lat, lon;
};
// The globe's vertices among `prims`; the marker's vertices (the last
// polygons, 20 units wide where the globe's are a degree) into `marker`.
std::vector<globe_vertex> globe_vertices(const std::vector<fb_prim>& prims, std::vector<fb_vertex>* marker = nullptr)
{
    std::vector<const fb_prim*> polys;
    for (const fb_prim& p : prims)
        if (p.kind == fb_prim::POLYGON) polys.push_back(&p);
    const float big = 10.0f * panel_scale();
    while (!polys.empty()) {
        float x0 = 1e9f, x1 = -1e9f;
        for (const fb_vertex& v : polys.back()->v) {
            x0 = std::fmin(x0, v.x);
            x1 = std::fmax(x1, v.x);
        }
        if (x1 - x0 < big) break;
        if (marker != nullptr) marker->insert(marker->end(), polys.back()->v.begin(), polys.back()->v.end());
        polys.pop_back();
    }
    std::vector<globe_vertex> out;
    int half = 0;
    float last_t = 0.0f;
    for (const fb_prim* p : polys) {
        float t_min = 2.0f;
        for (const fb_vertex& v : p->v) t_min = std::fmin(t_min, v.t);
        if (t_min < last_t - 0.25f) half = 1;
        last_t = t_min;
        for (const fb_vertex& v : p->v)
            out.push_back({v.x, v.y, v.t * 180.0f - 90.0f, (v.s + (float)half) * 180.0f - 180.0f});
    }
    return out;
}

TEST_F(LegacyPlanet, GlobeInItsSquareMarkerTurnedAndThePanelProjectionBack)
{
    flt[0].dob_lat = 0.0;
    flt[0].dob_lon = -90.0;
    ins_type = 477;
    // a box drawn before and after: the next slot must draw in place
    const auto box = [] { OGL_fillrect(43, 1.0f, 5.0f, 5.0f, 10.0f, 10.0f); };
    const auto before = fb_capture(box);
    ASSERT_FALSE(before.empty());

    for (float size : {1.0f, 2.0f}) {
        ins_size = size;
        flt[0].psi = 90.0f;
        const auto prims = fb_capture([] { __real__Z17OLD_update_planetv(); });
        const auto after = fb_capture(box);
        std::vector<fb_vertex> marker;
        const std::vector<globe_vertex> globe = globe_vertices(prims, &marker);
        ASSERT_FALSE(marker.empty()) << size;
        ASSERT_GT(globe.size(), 1000u) << size;
        // window pixels of the interface: the panel's scale and offset
        const float sx = panel_scale();
        const float cx = (mnw.win_x - mnw.x1_pix) * sx, cy = (mnw.win_y - mnw.y1_pix) * sx;
        // the near half of the unit sphere, its centre 10 away in a frustum
        // 1/6 wide at unit distance: its rim (seen at 0.1 in front of the
        // centre) spans 6 sqrt(0.99) / 9.9 of the half-square about the slot
        const float r = 95.0f * size * sx, rim = r * 6.0f * std::sqrt(0.99f) / 9.9f;
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const globe_vertex& v : globe) {
            x0 = std::fmin(x0, v.x);
            x1 = std::fmax(x1, v.x);
            y0 = std::fmin(y0, v.y);
            y1 = std::fmax(y1, v.y);
        }
        EXPECT_NEAR(x0, cx - rim, 0.6f) << size;
        EXPECT_NEAR(x1, cx + rim, 0.6f) << size;
        EXPECT_NEAR(y0, cy - rim, 0.6f) << size;
        EXPECT_NEAR(y1, cy + rim, 0.6f) << size;

        // the marker: 20 units square at any size, a quarter turn clockwise;
        // unturned its (0, 0) corner sits at (-10, -10), turned at (-10, 10)
        float xmin = 1e9f, xmax = -1e9f, dx0 = 0, dy0 = 0;
        for (const fb_vertex& v : marker) {
            xmin = std::fmin(xmin, v.x);
            xmax = std::fmax(xmax, v.x);
            if (v.s < 0.5f && v.t < 0.5f) dx0 = v.x - cx, dy0 = v.y - cy;
        }
        EXPECT_NEAR(xmax - xmin, 20.0f * sx, 0.05f) << size;
        EXPECT_NEAR(dx0, -10.0f * sx, 0.05f) << size;
        EXPECT_NEAR(dy0, 10.0f * sx, 0.05f) << size;

        // the box after the call lands where it did before it
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); i++) {
            ASSERT_EQ(after[i].v.size(), before[i].v.size());
            for (size_t k = 0; k < after[i].v.size(); k++) {
                EXPECT_NEAR(after[i].v[k].x, before[i].v[k].x, 1e-3f);
                EXPECT_NEAR(after[i].v[k].y, before[i].v[k].y, 1e-3f);
            }
        }
        GLfloat mv[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, mv);
        for (int k = 0; k < 16; k++) EXPECT_EQ(mv[k], (k % 5 == 0) ? 1.0f : 0.0f) << k;
    }
}

TEST_F(LegacyPlanet, TheAircraftsPlaceFacesTheViewerNorthUpEastRight)
{
    // the globe's point under the display's centre is where the aircraft
    // is; a point a little right of it lies east, one above it north
    ins_type = 477;
    flt[0].psi = 0.0f;
    const struct {
        double lat, lon;
    } places[] = {{0, -90}, {30, 45}, {-45, -150}, {60, 120}, {-10, 10}};
    for (const auto& p : places) {
        SCOPED_TRACE(std::to_string(p.lat) + " " + std::to_string(p.lon));
        flt[0].dob_lat = p.lat;
        flt[0].dob_lon = p.lon;
        const auto prims = fb_capture([] { __real__Z17OLD_update_planetv(); });
        const std::vector<globe_vertex> globe = globe_vertices(prims);
        ASSERT_FALSE(globe.empty());
        const float sx = panel_scale();
        const float cx = (mnw.win_x - mnw.x1_pix) * sx, cy = (mnw.win_y - mnw.y1_pix) * sx;
        // the vertex nearest a window point
        const auto at = [&](float x, float y) {
            const globe_vertex* best = &globe[0];
            for (const globe_vertex& v : globe)
                if (std::hypot(v.x - x, v.y - y) < std::hypot(best->x - x, best->y - y)) best = &v;
            return *best;
        };
        const globe_vertex c = at(cx, cy);
        EXPECT_NEAR(c.lat, p.lat, 1.5f);
        EXPECT_NEAR(c.lon, p.lon, 1.5f);
        // 20 pixels off the centre: about 20 degrees of arc at size 1
        const float d = 20.0f * sx;
        const globe_vertex e = at(cx + d, cy), n = at(cx, cy + d);
        EXPECT_GT(e.lon, c.lon + 10.0f);
        EXPECT_NEAR(e.lat, c.lat, 8.0f);
        EXPECT_GT(n.lat, c.lat + 10.0f);
    }
}

}  // namespace
