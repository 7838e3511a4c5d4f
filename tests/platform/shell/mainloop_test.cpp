// The main-loop pass: rate flags, real time, frame-period retuning, mouse
// timing, the help box and the cursor, driven by a clock the test steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/host/host.h"
#include "tests/platform/app_stubs.h"
#include "tests/platform/gl_env.h"
#include "tests/platform/ogl_feedback.h"

namespace {

double g_now = 1000.0;
double fake_clock() { return g_now; }

void pump()
{
    HOST_msg m;
    while (HOST_peek_message(&m)) HOST_dispatch_message(&m);
}

class MainLoop : public ::testing::Test {
protected:
    // The platform's table as the case found it, put back after it.
    platform_imports_struct kept_imports_ = platform_imports;
    void SetUp() override
    {
        ASSERT_TRUE(ogl_2d_setup());
        // A late paint can switch screens, which fills the shared image buffer.
        MACIBM_align_buffers();
        HOST_set_window_proc(IBM_handlewin);
        pump();
        platform_imports.time_source = fake_clock;
        app_stubs_reset();
        mnw.top_win = 0;
        mnw.menu_up = -1;
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.mx = 512.0f;
        mnw.my = 300.0f;
        mnw.prd_FM = 0.02f;
        mnw.prd_UI = 0.02f;
        mnw.track_cpu = 0;
        mnw.paused = 0;
        have_done_first_update = 1;
    }
    void TearDown() override
    {
        platform_imports = kept_imports_;
        app_stubs_reset();
        HOST_set_window_proc(nullptr);
    }
    // One pass, the clock stepped by dt first.
    void pass(double dt)
    {
        g_now += dt;
        MACIBM_event_proc();
    }
};

int puff(const mnw_struct& m, int i)
{
    const int* f[] = {&m.puff01, &m.puff02, &m.puff05, &m.puff1, &m.puff2,
                      &m.puff5, &m.puff10, &m.puff20, &m.puff40};
    return *f[i];
}

TEST_F(MainLoop, BeforeTheFirstPaintOnlyMessagesArePumped)
{
    have_done_first_update = 0;
    mnw.real_time = 0.0f;
    mnw.top_win = -1;
    for (int i = 0; i < 200; i++) {
        pass(0.02);
        for (int f = 0; f < 9; f++) ASSERT_EQ(puff(mnw, f), 0) << "flag " << f << " pass " << i;
        ASSERT_EQ(mnw.real_time, 0.0f);
    }
    EXPECT_EQ(g_app_updates, 0);
    EXPECT_EQ(mnw.top_win, 0);  // the start-up screen is left without a switch

    // The paint arrives through the pump, and the same pass goes on.
    HOST_post_message(HOST_WM_PAINT, 0, 0);
    pass(0.02);
    EXPECT_EQ(have_done_first_update, 1);
    EXPECT_EQ(g_app_updates, 1);
    const float t0 = mnw.real_time;
    pass(0.5);
    EXPECT_NEAR(mnw.real_time - t0, 0.5f, 1e-3);
}

TEST(MainLoopFresh, RealTimeStartsAtTheFirstPaintedPass)
{
    // In a fresh process: the first pass after the first paint fixes the start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!ogl_2d_setup()) std::exit(2);
            HOST_set_window_proc(IBM_handlewin);
            platform_imports.time_source = fake_clock;
            g_now = 500.0;  // the process has run a while
            mnw.top_win = 0;
            // The window's first paint is on its way since it was shown.
            for (int i = 0; i < 500 && !have_done_first_update; i++) {
                if (mnw.real_time != 0.0f) std::exit(5);
                g_now += 0.1;
                MACIBM_event_proc();
            }
            if (!have_done_first_update) std::exit(6);
            if (mnw.real_time != 0.0f) std::exit(3);
            g_now += 0.25;
            MACIBM_event_proc();
            if (std::fabs(mnw.real_time - 0.25f) > 1e-3f) std::exit(4);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(MainLoop, RateFlagsAtFiftyPassesASecond)
{
    for (int i = 0; i < 60; i++) pass(0.02);  // settle the stamps
    int count[9] = {};
    std::vector<int> puff1_passes;
    std::vector<int> puff40_seq;
    for (int i = 0; i < 500; i++) {  // 10 s
        pass(0.02);
        for (int f = 0; f < 9; f++) count[f] += puff(mnw, f);
        if (mnw.puff1) puff1_passes.push_back(i);
        puff40_seq.push_back(mnw.puff40);
    }
    EXPECT_GE(count[3], 9);  // puff1: once a second
    EXPECT_LE(count[3], 10);
    for (size_t k = 1; k < puff1_passes.size(); k++) {
        EXPECT_GE(puff1_passes[k] - puff1_passes[k - 1], 50);
        EXPECT_LE(puff1_passes[k] - puff1_passes[k - 1], 51);
    }
    // puff40: about every second pass, never twice running.
    EXPECT_GE(count[8], 240);
    EXPECT_LE(count[8], 250);
    for (size_t k = 1; k < puff40_seq.size(); k++)
        EXPECT_FALSE(puff40_seq[k] && puff40_seq[k - 1]) << "pass " << k;
    EXPECT_LE(count[0], 1);  // puff01: every 10 s
    EXPECT_GE(count[1], 1);  // puff02: every 5 s
    EXPECT_LE(count[1], 2);
    EXPECT_GE(count[4], 19);  // puff2: twice a second
    EXPECT_LE(count[4], 20);
}

TEST_F(MainLoop, AtTenPassesASecondTheFastFlagsFireEveryPass)
{
    for (int i = 0; i < 20; i++) pass(0.1);
    for (int i = 0; i < 50; i++) {
        pass(0.1);
        EXPECT_EQ(mnw.puff40, 1);
        EXPECT_EQ(mnw.puff20, 1);
    }
}

TEST_F(MainLoop, FlightPeriodFollowsSlowFramesByBoundedSteps)
{
    mnw.top_win = 0;
    for (int i = 0; i < 100; i++) pass(0.02);
    EXPECT_NEAR(mnw.prd_FM, 0.02f, 0.002f);

    // Frames suddenly take 0.1 s.
    float last = mnw.prd_FM;
    int changes = 0, since_change = 0;
    bool reached = false;
    for (int i = 0; i < 400; i++) {
        pass(0.1);
        since_change++;
        if (mnw.prd_FM != last) {
            EXPECT_LE(mnw.prd_FM / last, 1.1067f) << "pass " << i;  // at most 10.7 % per retuning
            EXPECT_GT(mnw.prd_FM, last);
            if (changes > 0) {
                EXPECT_EQ(since_change, 10) << "pass " << i;  // every ten flight frames
            }
            since_change = 0;
            changes++;
            last = mnw.prd_FM;
        }
        if (mnw.prd_FM == 0.08f) reached = true;
        ASSERT_LE(mnw.prd_FM, 0.08f);
    }
    EXPECT_TRUE(reached);
    EXPECT_GE(changes, 13);                    // 0.02 * 1.1067^13 < 0.08: it cannot jump there
    EXPECT_NEAR(mnw.rt_rat_FM, 1.25f, 0.01f);  // 0.1 / 0.08
    // the frame rate the user gets, not the estimate's 12.5
    EXPECT_NEAR(mnw.frame_rate_FM, 10.0f, 0.01f);
}

// Far into a run the clock still tells a frame of 0.02 s from one of 0.021 s:
// the period estimate, the measured rate, the rate flags, the mouse's
// quarter-second drag delay and the pulsing colours read as at the start.
// In a fresh process, whose main loop starts with the case's clock.
int month_of_passes()
{
    const auto fail = [](const char* what, double got) {
        std::fprintf(stderr, "%s: %g\n", what, got);
        return 1;
    };
    if (!ogl_2d_setup()) return fail("no context", 0);
    MACIBM_align_buffers();
    HOST_set_window_proc(IBM_handlewin);
    pump();
    platform_imports.time_source = fake_clock;
    app_stubs_reset();
    mnw.top_win = 0;
    mnw.menu_up = -1;
    mnw.prd_FM = mnw.prd_UI = 0.02f;
    have_done_first_update = 1;
    g_now = 7.0;  // the first pass: real time 0
    MACIBM_event_proc();
    const double start = g_now;
    for (const double run : {0.0, 10.0 * 3600.0, 30.0 * 86400.0}) {
        std::fprintf(stderr, "run %g s\n", run);
        g_now += run;  // the program has run this long
        MACIBM_event_proc();
        const auto pass = [] {
            g_now += 0.02;
            MACIBM_event_proc();
        };
        for (int i = 0; i < 200; i++) pass();
        if (std::fabs(mnw.prd_FM - 0.02f) > 0.002f) return fail("frame period", mnw.prd_FM);
        if (std::fabs(mnw.frame_rate_FM - 50.0f) > 0.01f) return fail("frames a second", mnw.frame_rate_FM);
        const double p = 0.7 + 0.3 * std::sin(15.0 * (g_now - start));
        if (std::fabs(mnw.pulse_alpha - p) > 1e-4) return fail("pulse", mnw.pulse_alpha - p);

        int puff1 = 0, puff40 = 0, last_puff1 = -1;
        for (int i = 0; i < 500; i++) {  // 10 s
            pass();
            puff40 += mnw.puff40;
            if (!mnw.puff1) continue;
            if (last_puff1 >= 0 && std::abs(i - last_puff1 - 50) > 1) return fail("passes between puff1", i - last_puff1);
            last_puff1 = i;
            puff1++;
        }
        if (std::abs(puff1 - 10) > 1) return fail("puff1 in 10 s", puff1);
        if (std::abs(puff40 - 250) > 5) return fail("puff40 in 10 s", puff40);

        HOST_post_message(HOST_WM_LBUTTONDOWN, 0, 0);
        pass();
        for (int i = 0; i < 12; i++) pass();  // 0.24 s held
        if (mnw.delay_dragging != 0) return fail("dragging before 0.25 s", 0.24);
        pass();
        pass();
        if (mnw.delay_dragging != 1) return fail("not dragging after 0.28 s", 0.28);
        HOST_post_message(HOST_WM_LBUTTONUP, 0, 0);
        pass();
    }
    return 0;
}

TEST(MainLoopFresh, AMonthIntoTheRunAFrameOfTwoHundredthsStillReadsSo)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(month_of_passes()), ::testing::ExitedWithCode(0), "");
}

// AVIORA_FRAME_STEP: a whole-program run under test steps the clock by a
// fixed amount each pass, however long the pass really took; anything but a
// step of 0.001 to 1 s leaves the clock as it was.
TEST_F(MainLoop, FrameStepFromTheEnvironmentPacesTheFlightWhateverThePassesCost)
{
    const struct {
        const char* value;
        bool stepped;
    } cases[] = {{"0.04", true}, {"1", true}, {"0", false}, {"1.5", false}, {"-0.04", false}, {"abc", false}, {"0.04s", false}, {"", false}, {"nan", false}};
    for (const auto& c : cases) {
        platform_imports.time_source = fake_clock;
        setenv("AVIORA_FRAME_STEP", c.value, 1);
        MACIBM_time_source_from_env();
        EXPECT_EQ(platform_imports.time_source != fake_clock, c.stepped) << "'" << c.value << "'";
    }
    unsetenv("AVIORA_FRAME_STEP");
    platform_imports.time_source = fake_clock;
    MACIBM_time_source_from_env();
    EXPECT_EQ(platform_imports.time_source, fake_clock);

    // Passes that really take half a second each run the flight at 25 a second.
    setenv("AVIORA_FRAME_STEP", "0.04", 1);
    MACIBM_time_source_from_env();
    unsetenv("AVIORA_FRAME_STEP");
    mnw.top_win = 0;
    pass(0.5);
    const float t0 = mnw.real_time;
    for (int i = 0; i < 200; i++) pass(0.5);
    EXPECT_NEAR(mnw.real_time - t0, 200 * 0.04f, 1e-3f);
    EXPECT_NEAR(mnw.prd_FM, 0.04f, 0.002f);
}

TEST_F(MainLoop, SetupWindowPeriodFollowsWithoutTheFlightCeiling)
{
    mnw.top_win = 0;
    for (int i = 0; i < 100; i++) pass(0.02);
    const float flight = mnw.prd_FM;
    mnw.top_win = 5;
    for (int i = 0; i < 600; i++) pass(0.1);
    EXPECT_NEAR(mnw.prd_UI, 0.1f, 0.005f);  // above the flight window's 0.08
    EXPECT_EQ(mnw.prd_FM, flight);          // kept as it was
    EXPECT_EQ(g_app_updates, 700);
    mnw.top_win = 0;
}

TEST_F(MainLoop, ModalWindowsNeverRunTheFrameRoutine)
{
    for (int w : {996, 997, 998, 999}) {
        mnw.top_win = w;
        mnw.first_miss_cycle = 1;
        pass(0.02);
        EXPECT_EQ(g_app_updates, 0) << w;
        EXPECT_EQ(mnw.first_miss_cycle, 1);
    }
    mnw.top_win = 0;
    pass(0.02);
    EXPECT_EQ(g_app_updates, 1);
    EXPECT_EQ(mnw.first_miss_cycle, 0);
}

TEST_F(MainLoop, PerPassInputsLiveForOnePass)
{
    return_hit = 1;
    mnw.mouse_clicked = mnw.mouse_lifted = mnw.key_hit = 1;
    stl.help_message = "left over";
    pass(0.02);
    EXPECT_EQ(return_hit, 0);
    EXPECT_EQ(mnw.mouse_clicked, 0);
    EXPECT_EQ(mnw.mouse_lifted, 0);
    EXPECT_EQ(mnw.key_hit, 0);
    EXPECT_TRUE(stl.help_message.empty());
}

TEST_F(MainLoop, HoldingTheButtonDrags)
{
    pass(0.02);
    mnw.entry_field = 4;
    HOST_post_message(HOST_WM_LBUTTONDOWN, 0, 0);
    pass(0.02);
    EXPECT_EQ(mnw.now_dragging, 1);
    EXPECT_EQ(mnw.entry_field, -1);
    EXPECT_FLOAT_EQ(mnw.m_down_time, mnw.real_time);
    for (int i = 0; i < 12; i++) pass(0.02);  // 0.24 s
    EXPECT_EQ(mnw.delay_dragging, 0);
    pass(0.02);
    pass(0.02);
    EXPECT_EQ(mnw.delay_dragging, 1);
    HOST_post_message(HOST_WM_LBUTTONUP, 0, 0);
    pass(0.02);
    EXPECT_EQ(mnw.now_dragging, 0);
    EXPECT_EQ(mnw.delay_dragging, 0);
}

// A drag queued whole in one slow frame: the first pass sees the press where
// it was made, the next the moves, the next the release where the drag
// ended. A click queued whole (a press held shorter than a frame) gives a
// pass with the button down, then the pass that lets it go: what acts while
// the button is held (a map tool, a lever) takes it too.
TEST_F(MainLoop, ASlowPassSeesADragStepByStepAndAClickHeldForAPass)
{
    pass(0.02);
    const auto move = [](int x, int y) { HOST_post_message(HOST_WM_MOUSEMOVE, 0, (int64_t)((y << 16) | x)); };
    move(100, 300);
    HOST_post_message(HOST_WM_LBUTTONDOWN, 0, 0);
    move(100, 310);
    move(100, 320);
    HOST_post_message(HOST_WM_LBUTTONUP, 0, 0);
    move(100, 400);
    pass(0.02);
    EXPECT_EQ(mnw.mouse_clicked, 1);
    EXPECT_EQ(mnw.now_dragging, 1);
    const float y_down = mnw.my;
    pass(0.02);
    EXPECT_EQ(mnw.now_dragging, 1);
    EXPECT_FLOAT_EQ(y_down - mnw.my, 20.0f);
    pass(0.02);
    EXPECT_EQ(mnw.mouse_lifted, 1);
    EXPECT_EQ(mnw.now_dragging, 0);
    EXPECT_FLOAT_EQ(y_down - mnw.my, 20.0f);  // let go where the drag ended, not at the later move
    pass(0.02);
    EXPECT_FLOAT_EQ(y_down - mnw.my, 100.0f);

    // what the frame routine sees of the button, pass by pass
    const float x_off = mnw.x_off, scale = mnw.xy_scale;
    mnw.x_off = 0.0f;
    mnw.xy_scale = 1.0f;
    static std::vector<std::string> seen;
    seen.clear();
    g_app_update_hook = [] {
        seen.push_back(std::to_string(mnw.mouse_clicked) + std::to_string(mnw.now_dragging) +
                       std::to_string(mnw.mouse_lifted) + " at x " + std::to_string((int)mnw.mx));
    };
    for (const auto& [name, left] : {std::pair<const char*, int>{"left", 1}, {"right", 0}}) {
        SCOPED_TRACE(name);
        seen.clear();
        move(50, 50);
        HOST_post_message(left ? HOST_WM_LBUTTONDOWN : HOST_WM_RBUTTONDOWN, 0, (50 << 16) | 50);
        HOST_post_message(left ? HOST_WM_LBUTTONUP : HOST_WM_RBUTTONUP, 0, (50 << 16) | 50);
        move(60, 50);  // the mouse moves on once let go
        for (int i = 0; i < 3; i++) pass(0.5);
        // clicked and held; let go at the same place; then the move
        EXPECT_EQ(seen, (std::vector<std::string>{"110 at x 50", "001 at x 50", "000 at x 60"}));
    }
    g_app_update_hook = nullptr;
    mnw.x_off = x_off;
    mnw.xy_scale = scale;

    // held, then a move that goes nowhere and the release: let go this pass
    HOST_post_message(HOST_WM_LBUTTONDOWN, 0, 0);
    pass(0.02);
    move(60, 50);
    HOST_post_message(HOST_WM_LBUTTONUP, 0, 0);
    pass(0.02);
    EXPECT_EQ(mnw.mouse_lifted, 1);
}

// Two clicks and typing queued whole in one slow frame: each click has a
// pass of its own, and the keys come after the pass in which the last click
// opened a field, so they are typed into it.
TEST_F(MainLoop, ASlowPassKeepsQuickClicksApartAndTypingAfterTheClick)
{
    pass(0.02);
    mnw.entry_field = -1;
    g_cs_input[0] = 0;
    static int clicks;
    clicks = 0;
    g_app_update_hook = [] {
        if (!mnw.mouse_clicked) return;
        clicks++;
        mnw.entry_field = 2;  // the click opens a field that takes the typing
        g_cs_input[0] = 0;
    };
    for (int i = 0; i < 2; i++) {
        HOST_post_message(HOST_WM_LBUTTONDOWN, 0, 0);
        HOST_post_message(HOST_WM_LBUTTONUP, 0, 0);
    }
    for (uint64_t vk : {(uint64_t)'O', (uint64_t)'K'}) {
        HOST_post_message(HOST_WM_KEYDOWN, vk, 0);
        HOST_post_message(HOST_WM_KEYUP, vk, 0);
    }
    // a pass for each press and each release, then the keys
    for (int expected : {1, 1, 2, 2}) {
        pass(0.02);
        EXPECT_EQ(clicks, expected);
        EXPECT_EQ(mnw.key_hit, 0);
    }
    pass(0.02);
    EXPECT_EQ(mnw.key_hit, 1);
    EXPECT_STREQ(g_cs_input, "ok");
    EXPECT_TRUE(g_app_keys.empty());  // none taken for a command key
    g_app_update_hook = nullptr;
    mnw.entry_field = -1;
}

// Typing and then a click elsewhere queued whole in one slow frame: the frame
// takes the typed text while its field still has the typing, and the click
// (which ends the typing) comes in the next pass.
TEST_F(MainLoop, ASlowPassTakesTheTypingBeforeAClickAfterIt)
{
    pass(0.02);
    mnw.entry_field = 2;
    g_cs_input[0] = 0;
    static std::string taken;
    taken.clear();
    g_app_update_hook = [] {
        if (mnw.entry_field == 2) taken = g_cs_input;  // as a text field keeps what is typed
    };
    for (uint64_t vk : {(uint64_t)'O', (uint64_t)'K'}) {
        HOST_post_message(HOST_WM_KEYDOWN, vk, 0);
        HOST_post_message(HOST_WM_KEYUP, vk, 0);
    }
    HOST_post_message(HOST_WM_LBUTTONDOWN, 0, 0);
    HOST_post_message(HOST_WM_LBUTTONUP, 0, 0);
    pass(0.02);
    EXPECT_EQ(mnw.key_hit, 1);
    EXPECT_EQ(mnw.mouse_clicked, 0);
    EXPECT_EQ(taken, "ok");
    pass(0.02);
    EXPECT_EQ(mnw.mouse_clicked, 1);
    EXPECT_EQ(mnw.entry_field, -1);  // the click ended the typing
    pass(0.02);
    EXPECT_EQ(mnw.mouse_lifted, 1);
    g_app_update_hook = nullptr;
}

TEST_F(MainLoop, PulsingColours)
{
    for (int i = 0; i < 7; i++) {
        pass(0.033);
        // the pulse runs on the exact clock, of which mnw.real_time is a
        // float copy good to half its last place
        const float t = mnw.real_time, t_step = std::nextafter(t, 2.0f * t + 1.0f) - t;
        const float p = 0.7f + 0.3f * (float)std::sin(15.0 * (double)t);
        EXPECT_NEAR(mnw.pulse_alpha, p, 1e-5 + 0.3 * 15.0 * t_step);
        const float q = mnw.pulse_alpha;
        EXPECT_NEAR(col_rgb[69][1], q, 1e-6);
        EXPECT_NEAR(col_rgb[70][1], 0.2f * q, 1e-6);
        EXPECT_NEAR(col_rgb[71][2], 0.2f * q, 1e-6);
        EXPECT_NEAR(col_rgb[72][0], 0.2f * q, 1e-6);
        EXPECT_NEAR(col_rgb[72][1], q, 1e-6);
    }
}

int g_cursor_wanted = 0;
void ask_cursor() { mnw.cursor_type = g_cursor_wanted; }

TEST_F(MainLoop, CursorHidesAfterTenSecondsWithoutMovement)
{
    g_app_update_hook = ask_cursor;
    for (int wanted : {0, 5}) {
        SCOPED_TRACE(::testing::Message() << "cursor asked for " << wanted);
        g_cursor_wanted = wanted;
        mnw.mx += 5.0f;  // a movement
        pass(0.1);
        for (int i = 0; i < 99; i++) pass(0.1);  // 9.9 s still
        EXPECT_EQ(mnw.cursor_type, wanted);
        EXPECT_EQ(HOST_cursor_shown(), wanted == 0 ? 1 : 0);
        pass(0.2);
        EXPECT_EQ(mnw.cursor_type, 1);
        EXPECT_EQ(HOST_cursor_shown(), 0);
        // The next movement brings the arrow back, or the asked-for image.
        IBM_handlewin(nullptr, HOST_WM_MOUSEMOVE, 0, (300 << 16) | 100);
        pass(0.02);
        EXPECT_EQ(mnw.cursor_type, wanted);
        EXPECT_EQ(HOST_cursor_shown(), wanted == 0 ? 1 : 0);
    }
    g_cursor_wanted = 0;
    pass(0.02);
    EXPECT_EQ(HOST_cursor_shown(), 1);
}

TEST_F(MainLoop, CursorImageIsDrawnCentredOnTheMouse)
{
    g_app_update_hook = ask_cursor;
    const int types[] = {2, 9, 10};
    const int columns[] = {0, 3, 4};
    const int rows[] = {1, 0, 1};
    for (int k = 0; k < 3; k++) {
        g_cursor_wanted = types[k];
        mnw.mx = 400.0f + k;
        pass(0.02);
        mnw.my = 200.0f;
        std::vector<fb_prim> prims = fb_capture([&] { pass(0.02); });
        // The last quad of the frame is the cursor (it may come back as two
        // triangles).
        ASSERT_FALSE(prims.empty());
        std::vector<fb_vertex> q = prims.back().v;
        if (q.size() == 3 && prims.size() > 1)
            q.insert(q.end(), prims[prims.size() - 2].v.begin(), prims[prims.size() - 2].v.end());
        float x1 = 1e9f, x2 = -1e9f, y1 = 1e9f, y2 = -1e9f, s1 = 1e9f, t1 = 1e9f;
        for (const fb_vertex& v : q) {
            x1 = std::min(x1, v.x);
            x2 = std::max(x2, v.x);
            y1 = std::min(y1, v.y);
            y2 = std::max(y2, v.y);
            s1 = std::min(s1, v.s);
            t1 = std::min(t1, v.t);
        }
        EXPECT_NEAR(x1, mnw.mx - 15.0f, 0.01f);
        EXPECT_NEAR(x2, mnw.mx + 15.0f, 0.01f);
        EXPECT_NEAR(y1, mnw.my - 15.0f, 0.01f);
        EXPECT_NEAR(y2, mnw.my + 15.0f, 0.01f);
        EXPECT_NEAR(s1, (200.0f + 32.0f * columns[k]) / 512.0f, 1e-4f);
        EXPECT_NEAR(t1, (293.0f + 32.0f * rows[k]) / 512.0f, 1e-4f);
    }
    g_cursor_wanted = 0;
    pass(0.02);
}

struct HelpCase {
    int chars;
    float mx, my, win_x, win_y;
    float x, y, w, h;
};

TEST(HelpBox, SizeFromTheTextAndKeptInsideTheInterface)
{
    const HelpCase cases[] = {
        {120, 600, 300, 0, 0, 200, 300, 400, 60},    // 10 * 2 + 20 = 40, raised to 60
        {2000, 600, 300, 0, 0, 200, 300, 400, 200},  // 420 lowered to 200
        {750, 600, 300, 0, 0, 200, 300, 400, 170},
        {0, 600, 300, 0, 0, 200, 300, 400, 60},
        {120, 1020, 300, 0, 0, 614, 300, 400, 60},     // right edge: x + w stays at 1014
        {120, 100, 300, 0, 0, 120, 300, 400, 60},      // no room on the left: right of the mouse
        {120, 410, 300, 0, 0, 10, 300, 400, 60},       // just room on the left
        {120, 600, 760, 0, 0, 200, 688, 400, 60},      // near the top: y + h stays at 748
        {120, 600, 2, 0, 0, 200, 10, 400, 60},         // bottom: from 10
        {120, 900, 700, 200, 100, 414, 588, 400, 60},  // inside a window at (200, 100)
        {120, 50, -150, 200, 100, 70, -90, 400, 60},
        {120, 225, -150, 200, 100, -175, -90, 400, 60},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.chars << " chars at " << c.mx << "," << c.my);
        mnw.win_x = c.win_x;
        mnw.win_y = c.win_y;
        float x, y, w, h;
        MACIBM_help_box(c.chars, c.mx, c.my, &x, &y, &w, &h);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
        EXPECT_FLOAT_EQ(w, c.w);
        EXPECT_FLOAT_EQ(h, c.h);
    }
    mnw.win_x = mnw.win_y = 0.0f;
}

std::string g_help_text;
void ask_help() { stl.help_message = g_help_text; }

TEST_F(MainLoop, HelpBoxShowsAfterTheMouseRestsASecond)
{
    g_help_text = std::string(120, 'w');
    g_app_update_hook = ask_help;
    mnw.mx = 700.0f;
    mnw.my = 400.0f;
    pass(0.02);
    const std::vector<fb_prim> frame =
        fb_capture([] { BTN_frame2(BTN_FRAME_HELP, 290.0f, 390.0f, 420.0f, 80.0f, ""); });
    ASSERT_FALSE(frame.empty());

    // Moved just now: no box yet.
    std::vector<fb_prim> early = fb_capture([&] { pass(0.5); });
    EXPECT_FALSE(fb_contains_all(early, frame));
    for (int i = 0; i < 5; i++) pass(0.1);
    std::vector<fb_prim> rested = fb_capture([&] { pass(0.02); });
    EXPECT_TRUE(fb_contains_all(rested, frame));

    // A pass whose frame names no help shows none.
    g_help_text.clear();
    std::vector<fb_prim> none = fb_capture([&] { pass(0.02); });
    EXPECT_FALSE(fb_contains_all(none, frame));
}

// The program's part of the pass, and what the pass's messages had done by
// then: the mouse-down at its beginning, the end of a drag at its end.
int g_begins = 0, g_begin_clicks = 0, g_ends = 0, g_ends_not_dragging = 0;
void count_begin()
{
    g_begins++;
    g_begin_clicks += mnw.mouse_clicked;
}
void count_end()
{
    g_ends++;
    if (mnw.now_dragging == 0) g_ends_not_dragging++;
}

TEST_F(MainLoop, SimulatorServicesRunEachPass)
{
    g_begins = g_begin_clicks = g_ends = g_ends_not_dragging = 0;
    platform_imports.pass_begin = count_begin;
    platform_imports.pass_end = count_end;
    have_done_first_update = 0;  // the pass's beginning runs before the first paint too
    pass(0.02);
    HOST_post_message(HOST_WM_LBUTTONDOWN, 0, 0);
    pass(0.02);
    EXPECT_EQ(g_begins, 2);
    EXPECT_EQ(g_begin_clicks, 1);
    have_done_first_update = 1;
    mnw.top_win = 4;  // the weather window, dragged
    mnw.now_dragging = 1;
    pass(0.02);
    EXPECT_EQ(g_ends_not_dragging, 0);
    HOST_post_message(HOST_WM_LBUTTONUP, 0, 0);
    pass(0.02);
    EXPECT_EQ(g_ends_not_dragging, 1);
    mnw.top_win = 0;
    pass(0.02);
    EXPECT_EQ(g_ends, 3);  // after the picture of each pass, none before the first paint
}

}  // namespace
