// Window 11: display mode, language, aircraft count, switches, view fields
// and the driver and video-memory summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "tests/screens/scr_harness.h"

namespace {

std::vector<int> event_types;  // AVPEventHook calls, in order

}  // namespace

extern "C" {
// With the GNU linker's wrap option, calls to the mangled AVPEventHook(int, float, float, long,
// long) land in the __wrap_ function and the __real_ name reaches the program's own. The mangled
// name spells out the parameter types, so a change of signature must be made in both names too;
// extern "C" keeps them from being mangled again.
int __real__Z12AVPEventHookiffll(int type, float t, float f0, long f1, long f2);
// Recorded, then passed on.
int __wrap__Z12AVPEventHookiffll(int type, float t, float f0, long f1, long f2)
{
    event_types.push_back(type);
    return __real__Z12AVPEventHookiffll(type, t, f0, f1, f2);
}
}  // extern "C"

namespace {

std::vector<int> reload_stages;  // the language reloads' stages, in order

// Lets drawn text be compared whatever its spacing; only the space character is dropped, and the
// caller's string stays as it is.
std::string no_blanks(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

class RenderingWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scr_open(11));
        mnw.x_res_req = 1024;
        mnw.y_res_req = 768;
        mnw.col_res_req = 16;
        // A frame period in seconds: 0.05 is 20 frames a second.
        mnw.prd_max = 0.05f;
        ren.FOV = 60.0f;
        stg.numacf = 1;
        mnw.lang = 0;
        // Emptied after the window is opened, so that a test counts only its own events and
        // reloads.
        event_types.clear();
        reload_stages.clear();
        for (int& v : ren.tex_vram) v = 0;
    }
    void TearDown() override
    {
        for (int& v : ren.tex_vram) v = 0;
        alert_trial = 0;
        // A test that stops with its pop-up list open must not leave it up for the next one.
        mnw.menu_up = -1;
    }
};

// A pass with a mouse-down that the menu bar sees first, as the window
// procedure hands it on.
btn_frame click_through_menu(float x, float y)
{
    // The order matters: the press has to exist before the menu bar looks at it, and the menu bar
    // must have had its turn before the window's pass runs.
    btn_pass_start();
    btn_mouse_down(x, y);
    MACIBM_menu_click();
    return btn_capture(scr_pass(manage_ren));
}

TEST_F(RenderingWindow, DisplayModeIsOnlyRequested)
{
    EXPECT_EQ(mnw.win_dx, 840);
    EXPECT_EQ(mnw.win_dy, 766);
    // A request of 800 x 600 is raised to 1024 x 768 by drawing alone.
    mnw.x_res_req = 800;
    mnw.y_res_req = 600;
    const int x_now = mnw.x_res_now, col_now = mnw.col_res_now;
    scr_draw(manage_ren);
    EXPECT_EQ(mnw.x_res_req, 1024);
    EXPECT_EQ(mnw.y_res_req, 768);

    // A dash parts the items, so this list has two rows.
    stl.text[123] = "sixteen-thirtytwo";
    click_through_menu(320.0f, 648.0f);  // opens the colour list
    ASSERT_EQ(mnw.menu_up, MNW_POPUP_MENU);
    click_through_menu(320.0f, 645.0f - 6.0f);  // the row below: the second item
    EXPECT_EQ(mnw.col_res_req, 32);
    scr_draw(manage_ren);
    EXPECT_EQ(mnw.col_res_req, 32);
    click_through_menu(320.0f, 648.0f);
    ASSERT_EQ(mnw.menu_up, MNW_POPUP_MENU);
    // With the second item now chosen, the first lies above the field instead of at it, hence a
    // click upwards here and downwards before.
    click_through_menu(320.0f, 645.0f + 18.0f);  // the row above: the first
    EXPECT_EQ(mnw.col_res_req, 16);
    EXPECT_EQ(mnw.x_res_now, x_now);
    EXPECT_EQ(mnw.col_res_now, col_now);
    scr_texts();
}

TEST_F(RenderingWindow, LanguageButtonsReloadEvenTheChosenOne)
{
    void (*kept)(int) = platform_imports.lang_reload;
    // A lambda turns into a plain function pointer only if it captures nothing, which is why the
    // stages go to a variable outside the test.
    platform_imports.lang_reload = [](int stage) { reload_stages.push_back(stage); };
    alert_trial = 1;  // no text files in the test's folder
    scr_click(manage_ren, 740.0f, 597.0f + 4.0f);
    EXPECT_EQ(mnw.lang, 0);
    EXPECT_EQ(reload_stages, (std::vector<int>{0, 1}));
    scr_click(manage_ren, 740.0f, 577.0f + 4.0f);
    EXPECT_EQ(mnw.lang, 1);
    // The list runs on from the first click: each click adds stage 0, then stage 1.
    EXPECT_EQ(reload_stages, (std::vector<int>{0, 1, 0, 1}));
    scr_draw(manage_ren);
    EXPECT_EQ(reload_stages.size(), 4u);
    platform_imports.lang_reload = kept;
    mnw.lang = 0;
    scr_texts();
}

TEST_F(RenderingWindow, AircraftCountTellsThePluginsOnEveryClick)
{
    scr_draw(manage_ren);
    EXPECT_TRUE(event_types.empty());
    // the tens cell: up to 11, held at 10, still told
    stg.numacf = 1;
    scr_click(manage_ren, 55.0f, 556.0f + 10.0f);
    EXPECT_EQ(stg.numacf, 10);
    scr_click(manage_ren, 55.0f, 556.0f + 10.0f);
    EXPECT_EQ(stg.numacf, 10);
    // The second click leaves the count at 10 and still sends its event.
    EXPECT_EQ(event_types, (std::vector<int>{7, 7}));
    scr_click(manage_ren, 65.0f, 556.0f - 5.0f);
    EXPECT_EQ(stg.numacf, 9);
    EXPECT_EQ(event_types.size(), 3u);
    scr_click(manage_ren, 155.0f, 506.0f + 10.0f);  // scenery distance: no event
    EXPECT_EQ(event_types.size(), 3u);
}

TEST_F(RenderingWindow, CarsNeedTheRoadVectors)
{
    stg.drawvectors = stg.drawcars = 1;
    // Switching the roads off takes the cars with them; the next click on the cars then has no
    // effect until the roads are on again.
    scr_click(manage_ren, 270.0f, 576.0f + 4.0f);
    EXPECT_EQ(stg.drawvectors, 0);
    EXPECT_EQ(stg.drawcars, 0);
    scr_click(manage_ren, 270.0f, 546.0f + 4.0f);
    EXPECT_EQ(stg.drawcars, 0);
    scr_click(manage_ren, 270.0f, 576.0f + 4.0f);
    scr_click(manage_ren, 270.0f, 546.0f + 4.0f);
    EXPECT_EQ(stg.drawvectors, 1);
    EXPECT_EQ(stg.drawcars, 1);
    // the last switch still toggles after the rule
    stg.drawtlines = 0;
    scr_click(manage_ren, 600.0f, 486.0f + 4.0f);
    EXPECT_EQ(stg.drawtlines, 1);
}

TEST_F(RenderingWindow, FrameRateAndFieldOfViewHeldInRange)
{
    // the field shows 20.0 frames a second: one up in the units cell is 21
    scr_draw(manage_ren);
    EXPECT_FLOAT_EQ(mnw.prd_max, 0.05f);
    scr_click(manage_ren, 135.0f, 230.0f + 10.0f);
    EXPECT_FLOAT_EQ(mnw.prd_max, 1.0f / 21.0f);
    mnw.prd_max = 0.05f;
    // 20 less 10 is 10 frames a second, raised to 12.5, and 1 / 12.5 is 0.08 s.
    scr_click(manage_ren, 125.0f, 230.0f - 5.0f);  // tens down: 10 is held at 12.5
    EXPECT_FLOAT_EQ(mnw.prd_max, 0.08f);
    // 1000 frames a second, brought down to 99.9 by a draw without a click.
    mnw.prd_max = 0.001f;
    scr_draw(manage_ren);
    EXPECT_FLOAT_EQ(mnw.prd_max, 1.0f / 99.9f);

    ren.FOV = 155.0f;
    // 155 and 10 make 165, held at 160.
    scr_click(manage_ren, 125.0f, 280.0f + 10.0f);  // tens up
    EXPECT_EQ(ren.FOV, 160.0f);
    ren.off_lat_deg = 500.0f;
    ren.off_vrt_rat = -20.0f;
    scr_draw(manage_ren);
    EXPECT_EQ(ren.off_lat_deg, 180.0f);
    EXPECT_FLOAT_EQ(ren.off_vrt_rat, -9.9f);
}

TEST_F(RenderingWindow, VideoMemoryEstimate)
{
    mnw.x_res_now = 1024;
    mnw.y_res_now = 768;
    mnw.col_res_now = 32;
    // Bare formats in place of the words leave just the numbers on each line.
    stl.text[145] = "%f";
    stl.text[146] = stl.text[147] = stl.text[148] = "%g,%g";
    btn_frame f = scr_draw(manage_ren);
    // The screen alone: 1024 x 768 pixels of 4 bytes are 3145728 bytes, shown in millions.
    EXPECT_EQ(f.text(55), "3.145728");
    EXPECT_EQ(f.text(45), "0,0");

    // Each line gives the entries in use and their share of the range in whole percent: 250 of the
    // 500 from index 500 read "250,50", and 7 of the 701 from index 7000 read "7,1".
    const struct {
        int first, count;
        float y;
        const char* line;
    } cases[] = {
        {500, 250, 45, "250,50"},
        {500, 500, 45, "500,100"},
        {1000, 6000, 35, "6000,100"},
        {1000, 60, 35, "60,1"},
        {7000, 701, 25, "701,100"},
        {7000, 7, 25, "7,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        for (int& v : ren.tex_vram) v = 0;
        for (int i = c.first; i < c.first + c.count; i++) ren.tex_vram[i] = 1000;
        ren.tex_vram[100] = 2000;  // outside the three ranges: only the total
        ren.tex_vram[9141] = -5;   // not in use
        f = scr_draw(manage_ren);
        EXPECT_EQ(f.text(c.y), c.line);
        char total[32];
        // The negative entry is left out of the sum. For the first case 3145728 + 2000 + 250000
        // gives 3.397728.
        std::snprintf(total, sizeof total, "%f", (3145728.0f + 2000.0f + 1000.0f * c.count) / 1e6f);
        EXPECT_EQ(f.text(55), total);
    }
    scr_texts();
}

TEST_F(RenderingWindow, DriverSummaryShowsTheContextsStrings)
{
    const btn_frame f = scr_draw(manage_ren);
    const std::string vendor = (const char*)glGetString(GL_VENDOR);
    const std::string renderer = (const char*)glGetString(GL_RENDERER);
    const std::string version = (const char*)glGetString(GL_VERSION);
    EXPECT_EQ(no_blanks(f.text(125)), no_blanks("T143" + vendor));
    const std::string line2 = no_blanks(f.text(115));
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(line2.rfind("T144", 0), 0u) << line2;
    EXPECT_NE(line2.find(no_blanks(renderer)), std::string::npos) << line2;
    EXPECT_NE(line2.find(no_blanks(version)), std::string::npos) << line2;
    EXPECT_NE(f.text(95).find("T126"), std::string::npos);

    // the same three strings as the driver gives any other program on this
    // display
    FILE* p = popen("glxinfo 2>/dev/null", "r");
    ASSERT_NE(p, nullptr);
    std::string info;
    char line[512];
    while (fgets(line, sizeof line, p)) info += line;
    const int status = pclose(p);
    // Skipping comes last on purpose: the checks of the window against the context have run by
    // then, and only the comparison with glxinfo is lost.
    if (status != 0 || info.empty()) GTEST_SKIP() << "glxinfo (mesa-utils) is not installed or found no display";
    const auto glx = [&](const std::string& key) {
        const size_t at = info.find("OpenGL " + key + " string: ");
        if (at == std::string::npos) return std::string("(none)");
        // 16 is the length of "OpenGL " (7) plus " string: " (9), so the value starts right after
        // the label and runs to the line's end.
        const size_t from = at + key.size() + 16;
        return info.substr(from, info.find('\n', from) - from);
    };
    EXPECT_EQ(glx("vendor"), vendor);
    EXPECT_EQ(glx("renderer"), renderer);
    EXPECT_EQ(glx("version"), version);
}

}  // namespace
