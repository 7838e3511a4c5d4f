// The platform's start-up, run for real: the start-up finds the program
// folder from the running file, so the test program runs itself again from
// a copy of the program folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <GL/gl.h>

#include "platform/host/host.h"
#include "platform/platform.h"
#include "records/rec_render.h"
#include "tests/platform/ink_frame.h"
#include "tests/platform/test_support.h"
#include "tests/support/app_copy.h"

namespace fs = std::filesystem;

namespace {

const char* const child_flag = "AVIORA_STARTUP_CHILD";

// A copy of the program folder: links to the bundled files, a Preferences
// folder of its own holding a resolution file with the language `lang`
// (English unless given) chosen, and this test program beside the programs.
std::string make_app_copy(int x_res = 1024, int y_res = 768, int lang = 0)
{
    const fs::path dir = fs::absolute("startup_app");
    link_app_copy(dir);
    fs::remove_all(dir / "Resources" / "Preferences");
    fs::create_directories(dir / "Resources" / "Preferences");
    const fs::path self = fs::read_symlink("/proc/self/exe");
    std::error_code ec;
    fs::create_hard_link(self, dir / "test_platform", ec);
    if (ec) fs::copy_file(self, dir / "test_platform");

    MACIBM_set_paths(dir.string() + "/", APP_SIMULATOR);
    mnw.x_res_req = x_res;
    mnw.y_res_req = y_res;
    mnw.col_res_req = 32;
    mnw.set_res_req = 1;
    mnw.lang = lang;
    mnw.keylist_up = 1;
    mnw.prd_FM = mnw.prd_UI = 0.02f;
    EXPECT_NE(handle_prefs(PRF_RESOLUTION, 7, res_path), 0);
    return dir.string();
}

// Runs the test `name` of this program (one that does its work only in such
// a child) from the copy, in the folder `run` below it; its exit status, or
// -1 when it had to be stopped. With a screen ("800x600x24") the child runs on
// an X server of its own of that size.
int run_child(const std::string& app, const std::string& name, const char* screen = nullptr)
{
    const std::string run = app + "/run";
    fs::create_directories(run);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(run.c_str()) != 0) _exit(90);
        setenv(child_flag, "1", 1);
        const std::string filter = "--gtest_filter=" + name;
        const std::string exe = app + "/test_platform";
        if (screen) {
            const std::string server = std::string("-screen 0 ") + screen;
            execlp("xvfb-run", "xvfb-run", "-a", "-s", server.c_str(), exe.c_str(), filter.c_str(),
                   (char*)nullptr);
        }
        execl(exe.c_str(), exe.c_str(), filter.c_str(), (char*)nullptr);
        _exit(91);
    }
    int status = 0;
    for (int i = 0; i < 1200; i++) {  // 120 s at most
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// The error log the child wrote somewhere below `run`.
std::string child_error_log(const std::string& app)
{
    for (const auto& e : fs::recursive_directory_iterator(app + "/run"))
        if (e.path().filename() == "Error.out") return read_file(e.path());
    return "";
}

bool in_child() { return std::getenv(child_flag) != nullptr; }

int g_sound = 1;
std::string g_plugin_folder;
void joy_up() { xer << "joy started" << std::endl; }
void (*g_joy_start)() = joy_up;
// The program's services as the simulator starts them: stage 0 the sound
// (there when g_sound says so), the speech and the joysticks, what is there
// noted in mnw; stage 1 the plug-ins of the program folder.
void services_up(int stage)
{
    if (stage == 0) {
        mnw.vol_rat = 1.0f;
        mnw.sound_avail = mnw.sound_on = g_sound;
        xer << "speech started" << std::endl;
        mnw.voice_avail = mnw.voice_on = 1;
        g_joy_start();
    } else if (stage == 1) {
        g_plugin_folder = app_path;
    }
}

void connect() { platform_imports.start_services = services_up; }

TEST(Startup, ChildStartsAndShutsDown)
{
    if (!in_child()) GTEST_SKIP();
    connect();
    MACIBM_init();
    EXPECT_EQ(mnw.x_res_now, 1024);
    EXPECT_EQ(mnw.y_res_now, 768);
    EXPECT_EQ(mnw.lang, 0);  // from the file: no chooser
    EXPECT_EQ(mnw.tex_res, 3);
    EXPECT_FLOAT_EQ(mnw.xy_scale, 1.0f);
    EXPECT_EQ(mnw.top_win, -1);
    EXPECT_EQ(mnw.first_miss_cycle, 1);
    EXPECT_EQ(g_OGL_inited, 1);
    EXPECT_EQ(g_done, 0);
    EXPECT_EQ(mnw.sound_avail, 1);
    EXPECT_EQ(mnw.sound_on, 1);
    EXPECT_EQ(mnw.voice_avail, 1);
    EXPECT_FLOAT_EQ(mnw.vol_rat, 1.0f);
    EXPECT_EQ(g_plugin_folder, app_path);
    EXPECT_FALSE(stl.menu_name[0].empty());  // the language's menus are in
    EXPECT_TRUE(glIsTexture(468));           // the interface image
    EXPECT_TRUE(THREAD_IsInited());

    // A few frames, then a normal end.
    for (int i = 0; i < 5; i++) MACIBM_event_proc();
    EXPECT_EQ(mnw.top_win, 0);
    MACIBM_finishup(1);
    std::string res = res_path, gen = gen_path;
    set_dir_chars(&res);
    set_dir_chars(&gen);
    EXPECT_TRUE(fs::exists(res));
    EXPECT_TRUE(fs::exists(gen));
}

TEST(Startup, StartsFromTheProgramFolderAndShutsDown)
{
    if (in_child()) GTEST_SKIP();
    const std::string app = make_app_copy();
    EXPECT_EQ(run_child(app, "Startup.ChildStartsAndShutsDown"), 0)
        << child_error_log(app);
}

// A line of text and a number drawn on black, one texel a pixel or (with
// `interface_units`) through the interface's own 2-D projection; the lit
// pixels, and how many hold a third of the brightest or more.
ink_frame drawn_text(bool interface_units = false);
int lit_pixels(const ink_frame& f);

TEST(Startup, ChildOnASmallScreen)
{
    if (!in_child()) GTEST_SKIP();
    connect();
    MACIBM_init();
    int w = 0, h = 0;
    HOST_window_size(&w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(mnw.x_res_now, 800);
    EXPECT_EQ(mnw.y_res_now, 600);
    // the interface scaled down to fit: 1024 x 768 units on 800 x 600 pixels
    EXPECT_FLOAT_EQ(mnw.xy_scale, 0.78125f);
    EXPECT_FLOAT_EQ(mnw.x_off, 0.0f);
    EXPECT_FLOAT_EQ(mnw.y_off, 0.0f);
    EXPECT_EQ(mnw.x_res_req, 1280);
    EXPECT_EQ(mnw.y_res_req, 1024);

    // the user is told, in the language chosen (German), with the sizes
    EXPECT_EQ(mnw.lang, 2);
    const std::string opens = stl.text[641], saved = stl.text[642], smaller = stl.text[643];
    EXPECT_EQ(opens.find("The screen"), std::string::npos) << opens;
    auto filled = [](const std::string& fmt, std::vector<float> v) {
        char s[ALERT_LINE_LIMIT];
        str_format_floats(s, sizeof s, fmt, v.data(), (int)v.size());
        return std::string(s);
    };
    alert_trial = 1;
    alert_trial_verdict.clear();
    MACIBM_fit_screen_notice();
    alert_trial = 0;
    EXPECT_EQ(alert_trial_verdict,
              filled(opens, {800, 600, 800, 600}) + " " + filled(saved, {1280, 1024}) + " " + smaller);
    // once
    alert_trial = 1;
    alert_trial_verdict.clear();
    MACIBM_fit_screen_notice();
    alert_trial = 0;
    EXPECT_EQ(alert_trial_verdict, "");

    // The text drawn at the interface's 0.78 keeps its strokes: lit pixels
    // in proportion to its length, not its area (a stroke a texel wide
    // stays a pixel wide), against the same text at one texel a pixel.
    const ink_frame one = drawn_text();
    const ink_frame small = drawn_text(true);
    EXPECT_GE(lit_pixels(small), 0.85f * mnw.xy_scale * (float)lit_pixels(one))
        << lit_pixels(small) << " lit pixels at " << mnw.xy_scale << ", " << lit_pixels(one) << " at 1";
    MACIBM_finishup(1);
    // The choice is saved for a larger screen.
    mnw.x_res_req = mnw.y_res_req = 0;
    EXPECT_NE(handle_prefs(PRF_RESOLUTION, 6, res_path), 0);
    EXPECT_EQ(mnw.x_res_req, 1280);
    EXPECT_EQ(mnw.y_res_req, 1024);
    // _Exit: the test folder and its error log stay for the parent to read
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

TEST(Startup, SavedSizeLargerThanTheScreenOpensInsideIt)
{
    if (in_child()) GTEST_SKIP();
    const std::string app = make_app_copy(1280, 1024, 2);
    EXPECT_EQ(run_child(app, "Startup.ChildOnASmallScreen", "800x600x24"), 0) << child_error_log(app);
    const std::string log = child_error_log(app);
    const std::string said = "The screen is 800 x 600: the window opens at 800 x 600";
    const size_t at = log.find(said);
    EXPECT_NE(at, std::string::npos) << log;
    if (at != std::string::npos) {
        EXPECT_EQ(log.find(said, at + 1), std::string::npos) << log;
    }
    EXPECT_NE(log.find("1280 x 1024 stays saved"), std::string::npos) << log;
}

// The lit pixels of a line of text drawn white on black at (40, 40) of the
// window, with the interface texture as it stands.
ink_frame drawn_text(bool interface_units)
{
    if (interface_units) {
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    } else {
        glViewport(0, 0, mnw.x_res_now, mnw.y_res_now);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, mnw.x_res_now, 0.0, mnw.y_res_now, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    mnw.win_x = mnw.win_y = 0.0f;
    // daylight colours, at full strength
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ins_size = 1.0f;
    OGL_string(BTN_COL_LABEL, 40.0f, 40.0f, "Readable: AZaz 0123 ?!", 9999.0f, OGL_FONT_PROP);
    OGL_number(BTN_COL_LABEL, 40.0f, 60.0f, 1234.5f, 6, 1, OGL_FONT_MONO6);
    if (interface_units) {
        const float s = mnw.xy_scale;
        return ink_read((int)(30.0f * s), (int)(25.0f * s), (int)(200.0f * s) + 1, (int)(50.0f * s) + 1);
    }
    return ink_read(30, 25, 200, 50);
}

int lit_pixels(const ink_frame& f)
{
    int top = 0, lit = 0;
    for (uint8_t v : f.v) top = std::max(top, (int)v);
    for (uint8_t v : f.v) lit += top > 0 && v * 3 >= top;
    return lit;
}

// The widgets' elements drawn over a sky-blue screen with the interface
// texture as it stands: the menu-bar strip, a selected and an unselected tab,
// a close box, a field box, a check box, a pointer and a file icon, the
// colour at the middle of each; an unticked menu item's hollow box, the
// colour on its frame.
struct element_seen {
    const char* what;
    uint8_t rgb[3];
};
constexpr uint8_t sky[3] = {120, 170, 230};
std::vector<element_seen> drawn_elements()
{
    drawn_text();
    glClearColor(sky[0] / 255.0f, sky[1] / 255.0f, sky[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const struct {
        const char* what;
        float x, y;
        std::function<void(float, float)> draw;
    } elements[] = {
        {"menu bar", 300.0f, 700.0f,
         [](float x, float y) { BTN_frame1(BTN_BAR_MENU, x, y + 3.0f, 400.0f, BTN_COL_ELEMENT); }},
        {"selected tab", 100.0f, 500.0f,
         [](float x, float y) { BTN_util_element_rect(x, y, BTN_EL_TAB_ON, BTN_COL_ELEMENT); }},
        {"tab", 300.0f, 500.0f, [](float x, float y) { BTN_util_element_rect(x, y, BTN_EL_TAB_OFF, BTN_COL_ELEMENT); }},
        {"close box", 500.0f, 500.0f,
         [](float x, float y) { BTN_util_element_rect(x, y, BTN_EL_ZAP_UP, BTN_COL_ELEMENT); }},
        {"field box", 700.0f, 500.0f,
         [](float x, float y) { BTN_frame1(BTN_BAR_FIELD, x, y, 120.0f, BTN_COL_ELEMENT); }},
        {"check box", 900.0f, 500.0f,
         [](float x, float y) { BTN_util_element_rect(x, y, BTN_EL_CHECK_BOX, BTN_COL_ELEMENT); }},
        {"pointer", 100.0f, 300.0f,
         [](float x, float y) { BTN_util_element_rect(x, y, btn_cursor_cell(0, 0), BTN_COL_MARK); }},
        {"file icon", 300.0f, 300.0f,
         [](float x, float y) { BTN_util_element_rect(x, y, btn_file_icon(0), BTN_COL_MARK); }},
        {"unticked menu item", 500.0f, 300.0f,
         [](float x, float y) { BTN_util_element_rect(x + 5.0f, y, BTN_EL_MENU_CHECK_OFF, BTN_COL_ELEMENT); }},
    };
    std::vector<element_seen> seen;
    for (const auto& e : elements) {
        e.draw(e.x, e.y);
        element_seen got{e.what, {}};
        glReadPixels((int)e.x, (int)e.y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, got.rgb);
        seen.push_back(got);
    }
    return seen;
}

// Passes the start-up's alerts run, each answered by Return; alerts counted.
int g_alerts_seen = 0, g_alert_passes = 0;
bool g_in_alert = false;
void answer_alerts()
{
    const bool up = mnw.top_win == ALERT_WINDOW;
    if (up && !g_in_alert) g_alerts_seen++;
    g_in_alert = up;
    if (up && ++g_alert_passes % 3 == 0) return_hit = 1;
}

// The interface image cut to half: the start goes on, the damage is named
// once, in the window, and the texts (that message's too) draw from the
// built-in glyphs exactly as from the whole image.
TEST(Startup, ChildWithACutInterfaceImage)
{
    if (!in_child()) GTEST_SKIP();
    connect();
    platform_imports.pass_begin = answer_alerts;
    MACIBM_init();
    EXPECT_EQ(g_alerts_seen, 1) << "one message in the window";
    EXPECT_GE(g_alert_passes, 3) << "it waited for its answer";
    const ink_frame fallback = drawn_text();
    // the elements cover the sky in plain greys: what stands on them reads
    for (const element_seen& e : drawn_elements()) {
        SCOPED_TRACE(e.what);
        EXPECT_LT(std::abs(e.rgb[2] - e.rgb[0]), 20) << "the sky shows through: " << (int)e.rgb[0] << " "
                                                     << (int)e.rgb[1] << " " << (int)e.rgb[2];
    }
    const fs::path image = fs::path(app_path) / "Resources/bitmaps/interface.png";
    fs::remove(image);
    fs::create_symlink(fs::path(AVIORA_APP_DIR) / "Resources/bitmaps/interface.png", image);
    ASSERT_EQ(OGL_texbmp(-100, OGL_TEX_INTERFACE, -110, "interface.png"), 1);
    const ink_frame whole = drawn_text();
    // the whole image covers the sky at the same places
    for (const element_seen& e : drawn_elements()) {
        SCOPED_TRACE(e.what);
        EXPECT_FALSE(e.rgb[0] == sky[0] && e.rgb[1] == sky[1] && e.rgb[2] == sky[2]) << "the sky shows through";
    }

    // the text's colour on black: a pixel is lit with a third of it or more
    int lit = 0, differ = 0, top = 0;
    for (uint8_t v : whole.v) top = std::max(top, (int)v);
    for (std::size_t i = 0; i < whole.v.size(); i++) {
        lit += whole.v[i] * 3 >= top;
        differ += (whole.v[i] * 3 >= top) != (fallback.v[i] * 3 >= top);
    }
    EXPECT_GE(top, 40) << "the text is drawn";
    EXPECT_GT(lit, 150) << "the whole image draws the text";
    EXPECT_EQ(differ, 0) << "the built-in glyphs draw it otherwise";
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

TEST(Startup, ACutInterfaceImageLeavesTheTextsReadable)
{
    if (in_child()) GTEST_SKIP();
    const std::string app = make_app_copy();
    const fs::path image = fs::path(app) / "Resources/bitmaps/interface.png";
    const std::string whole = read_file(fs::read_symlink(image).string());
    ASSERT_GT(whole.size(), 1000u);
    fs::remove(image);
    std::ofstream(image, std::ios::binary) << whole.substr(0, whole.size() / 2);
    EXPECT_EQ(run_child(app, "Startup.ChildWithACutInterfaceImage"), 0) << child_error_log(app);
    // the message shown is in the error log too, once, naming the picture
    const std::string log = child_error_log(app);
    const std::string said = "Could not read a picture! ";
    const std::size_t at = log.find(said);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_NE(log.substr(at, log.find('\n', at) - at).find("interface.png"), std::string::npos) << log;
    EXPECT_EQ(log.find(said, at + 1), std::string::npos) << log;
}

// Return, for the button of the alert that follows.
void joy_up_then_return()
{
    joy_up();
    HOST_post_message(HOST_WM_KEYDOWN, HOST_VK_RETURN, 0);
}

TEST(Startup, ChildWithoutSound)
{
    if (!in_child()) GTEST_SKIP();
    connect();
    g_joy_start = joy_up_then_return;
    g_sound = 0;
    MACIBM_init();
    std::exit(0);  // not reached: the sound alert ends the program
}

TEST(Startup, NoSoundEndsAfterSpeechAndJoystickStarted)
{
    if (in_child()) GTEST_SKIP();
    const std::string app = make_app_copy();
    EXPECT_EQ(run_child(app, "Startup.ChildWithoutSound"), 3);
    const std::string log = child_error_log(app);
    const size_t speech = log.find("speech started");
    const size_t joy = log.find("joy started");
    const size_t alert = log.find("Sound init failure!");
    ASSERT_NE(speech, std::string::npos) << log;
    ASSERT_NE(joy, std::string::npos) << log;
    ASSERT_NE(alert, std::string::npos) << log;
    EXPECT_LT(speech, joy);
    EXPECT_LT(joy, alert);
    EXPECT_NE(log.find("file: Hl_MNW, line: "), std::string::npos);
    EXPECT_NE(log.find("You need to fix this before flying Aviora"), std::string::npos);
    // A fatal end writes no preferences: the resolution file is the test's own.
    std::ifstream in(app + "/Resources/Preferences/Skyhold 7 Resolution.prf");
    EXPECT_TRUE(in.good());
    EXPECT_FALSE(fs::exists(app + "/Resources/Preferences/Skyhold 7 Aviora.prf"));
}

}  // namespace
