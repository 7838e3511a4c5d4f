// The start-up progress screen and the shutdown. The bar's position counts
// the calls of the whole process, and the shutdown ends the window, so
// those tests run in a fresh copy of the test program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/host/host.h"
#include "tests/platform/gl_env.h"
#include "tests/platform/ogl_feedback.h"

namespace {

// Ends the fresh process with `code` when `ok` does not hold.
void child_check(bool ok, int code, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::exit(code);
}

// Every polygon of `want` is among `got`, texture coordinates included.
bool contains_all(const std::vector<fb_prim>& got, const std::vector<fb_prim>& want)
{
    return fb_contains_all(got, want, fb_match::corners_and_texels);
}

// The bar filled from 8 to d.
std::vector<fb_prim> fill_to(float d)
{
    return fb_capture([&] { BTN_frame1(BTN_BAR_PROGRESS_FILL, (8.0f + d) / 2.0f, 15.0f, d - 8.0f, 0); });
}

void progress_bar_by_call()
{
    child_check(ogl_2d_setup(), 2, "context");
    plot_init_lights = 1;
    mnw.top_win = 0;
    const std::vector<fb_prim> two = fill_to(28.16f);
    const std::vector<fb_prim> three = fill_to(8.0f + 1008.0f * 0.03f);
    const std::vector<fb_prim> half = fill_to(8.0f + 1008.0f * 0.49f);
    const std::vector<fb_prim> full = fill_to(1016.0f);
    const std::vector<fb_prim> trough =
        fb_capture([] { BTN_frame1(BTN_BAR_PROGRESS, 512.0f, 15.0f, 1008.0f, 0); });
    for (int call = 1; call <= 105; call++) {
        const std::vector<fb_prim> got = fb_capture([] { MACIBM_showinit("Loading."); });
        child_check(contains_all(got, trough), 10, "trough");
        if (call <= 3) child_check(contains_all(got, two), 11, "2 % for the first three calls");
        if (call == 4) child_check(contains_all(got, three), 12, "3 % at the fourth call");
        if (call == 50) child_check(contains_all(got, half), 13, "49 % at the fiftieth call");
        if (call == 50) child_check(!contains_all(got, full), 14, "not full at the fiftieth call");
        if (call >= 101) child_check(contains_all(got, full), 15, "full from the 101st call");
    }
    std::exit(0);
}

TEST(ProgressScreen, BarAdvancesOnePercentPerCall)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(progress_bar_by_call(), ::testing::ExitedWithCode(0), "");
}

float stepped_now = 0.0f;
double stepped_clock() { return stepped_now; }

// The pictures' lines come in bursts: one shows when no screen was shown in
// the last 50 ms, the others draw nothing yet move the bar on; a stage line
// shows whenever it comes.
void burst_lines()
{
    child_check(ogl_2d_setup(), 2, "context");
    plot_init_lights = 1;
    mnw.top_win = 0;
    progress_clock = stepped_clock;
    struct line {
        float at;
        bool burst, shows;
    };
    const line lines[] = {
        {10.0f, true, true},  // nothing shown before
        {10.01f, true, false},
        {10.049f, true, false},
        {10.03f, false, true},  // a stage line
        {10.07f, true, false},  // 40 ms after it
        {10.081f, true, true},
        {10.2f, true, true},
    };
    int k = 0;
    for (const line& l : lines) {
        stepped_now = l.at;
        const std::vector<fb_prim> got =
            fb_capture([&] { l.burst ? MACIBM_showinit_burst("Loading bitmap a.") : MACIBM_showinit("Will init joy."); });
        child_check(got.empty() != l.shows, 40 + k, "shown or not");
        k++;
    }
    // the next screen: seven lines before it, 7 % of the bar
    child_check(contains_all(fb_capture([] { MACIBM_showinit("Will init gen."); }), fill_to(8.0f + 1008.0f * 0.07f)),
                50, "every line counted on the bar");
    std::exit(0);
}

TEST(ProgressScreen, ALineOfABurstShowsOnlyAfterAGapButCountsOnTheBar)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(burst_lines(), ::testing::ExitedWithCode(0), "");
}

TEST(ProgressScreen, PanelStaysInPlaceWhateverWindowIsOpen)
{
    ASSERT_TRUE(ogl_2d_setup());
    plot_init_lights = 1;
    mnw.top_win = 5;
    const std::vector<fb_prim> panel =
        fb_capture([] { BTN_frame2(BTN_FRAME_PANEL, 10.0f, 31.0f, 310.0f, 206.0f, ""); });
    mnw.win_x = 200.0f;
    mnw.win_y = 100.0f;
    const std::vector<fb_prim> got = fb_capture([] { MACIBM_showinit("Will init joy."); });
    mnw.win_x = mnw.win_y = 0.0f;
    EXPECT_TRUE(contains_all(got, panel));
    // The whole screen is covered first, in the interface's background colour.
    ASSERT_FALSE(got.empty());
    float x1 = 1e9f, x2 = -1e9f, y1 = 1e9f, y2 = -1e9f;
    for (const fb_vertex& v : got[0].v) {
        x1 = std::min(x1, v.x);
        x2 = std::max(x2, v.x);
        y1 = std::min(y1, v.y);
        y2 = std::max(y2, v.y);
    }
    EXPECT_NEAR(x1, 0.0f, 0.01f);
    EXPECT_NEAR(x2, 1024.0f, 0.01f);
    EXPECT_NEAR(y1, 0.0f, 0.01f);
    EXPECT_NEAR(y2, 768.0f, 0.01f);
    EXPECT_NEAR(got[0].v[0].r, col_rgb[28][0], 0.01f);
}

TEST(ProgressScreen, DrawsNothingOnceTheWorldIsDrawn)
{
    ASSERT_TRUE(ogl_2d_setup());
    plot_init_lights = 0;
    const std::vector<fb_prim> got = fb_capture([] { MACIBM_showinit("Loading bitmap x."); });
    EXPECT_TRUE(got.empty());
    plot_init_lights = 1;
}

// --- shutdown ---------------------------------------------------------------

std::vector<std::string> g_steps;
bool g_res_at_plugins = false;
bool g_gen_at_plugins = false;

bool exists(const std::string& colon_path)
{
    std::string p = colon_path;
    set_dir_chars(&p);
    return std::filesystem::exists(IO_resolve_path(p));
}

long long mtime_ns(const std::string& colon_path)
{
    std::string p = colon_path;
    set_dir_chars(&p);
    struct stat st;
    if (stat(IO_resolve_path(p).c_str(), &st) != 0) return -1;
    return (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

void plugins_stop()
{
    g_steps.push_back("plugins");
    g_res_at_plugins = exists(res_path);
    g_gen_at_plugins = exists(gen_path);
}
void hardware_close() { g_steps.push_back("hardware"); }
void net_end() { g_steps.push_back("net"); }
void joy_end() { g_steps.push_back("joy"); }
void sound_end() { g_steps.push_back("sound"); }
// The program's services as the simulator stops them: stage 1 the plug-ins
// and the hardware output, stage 2 the network, the joysticks and the sound.
void services_stop(int stage)
{
    if (stage == 1) {
        plugins_stop();
        hardware_close();
    } else if (stage == 2) {
        net_end();
        joy_end();
        sound_end();
    }
}

// A program folder of its own under the test's folder, logs open.
void shutdown_setup(const char* name)
{
    const std::string folder = std::filesystem::absolute(name).string() + "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "Resources/Preferences");
    MACIBM_set_paths(folder, APP_SIMULATOR);
    MACIBM_open_logs(APP_SIMULATOR);
    mnw.set_res_now = 0;
    mnw.x_res_req = 1280;
    mnw.y_res_req = 1024;
    mnw.lang = 2;
    mnw.prd_FM = 0.02f;  // a running program's periods; a file with 0 reads as damaged
    mnw.prd_UI = 0.02f;
    platform_imports.stop_services = services_stop;
}

void normal_shutdown()
{
    shutdown_setup("finishup_normal");
    MACIBM_finishup(1);
    child_check(g_res_at_plugins, 20, "resolution written before the plug-ins stop");
    child_check(g_gen_at_plugins, 21, "general preferences written before the plug-ins stop");
    const long long res = mtime_ns(res_path), gen = mtime_ns(gen_path);
    child_check(res > 0 && gen > 0 && res <= gen, 22, "resolution written first");
    const std::vector<std::string> order = {"plugins", "hardware", "net", "joy", "sound"};
    child_check(g_steps == order, 23, "service order");
    child_check(!xer.is_open() && !cyc.is_open() && !dat.is_open(), 24, "logs closed");
    // What was written reads back.
    mnw.x_res_req = 0;
    mnw.lang = -1;
    child_check(handle_prefs(PRF_RESOLUTION, 6, res_path) != 0, 25, "resolution file");
    child_check(mnw.x_res_req == 1280 && mnw.lang == 2, 26, "resolution values");
    std::exit(0);
}

void fatal_shutdown()
{
    shutdown_setup("finishup_fatal");
    MACIBM_finishup(0);
    child_check(!exists(res_path), 30, "no resolution file");
    child_check(!exists(gen_path), 31, "no general preference file");
    const std::vector<std::string> order = {"plugins", "hardware", "net", "joy", "sound"};
    child_check(g_steps == order, 32, "services still shut down");
    child_check(!xer.is_open() && !cyc.is_open() && !dat.is_open(), 33, "logs closed");
    std::exit(0);
}

TEST(Shutdown, NormalExitWritesResolutionThenGeneralBeforePluginsStop)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(normal_shutdown(), ::testing::ExitedWithCode(0), "");
}

TEST(Shutdown, FatalExitWritesNeitherPreferenceFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(fatal_shutdown(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
