// The airfoil editor's tests: a scratch program folder, the document and
// settings emptied, a 1:1 interface context with the editor's screen on top,
// and the alerts, the unsaved-changes answers and the file dialog scripted.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "apps/profilor/profilor.h"
#include "tests/aircraft/afl_test_support.h"
#include "tests/platform/btn_harness.h"

struct pr_alert {
    int type;
    std::string l1, l2, l3, l4;
};
extern std::vector<pr_alert> pr_alerts;
// Answers the unsaved-changes question gives, in turn (3, cancel, when none
// is left); the names it was asked with.
extern std::deque<int> pr_nuke_answers;
extern std::vector<std::string> pr_nuke_names;
// One scripted file dialog: accepted with this name and path, or cancelled.
struct pr_dialog {
    int accept;
    std::string name, path;
};
extern std::deque<pr_dialog> pr_dialogs;
extern std::vector<int> pr_dialog_wins;

class PrTest : public afl_test::AirfoilTest {
protected:
    void SetUp() override
    {
        AirfoilTest::SetUp();
        ASSERT_TRUE(btn_setup(1024.0f, 768.0f, 0));
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.x_off = 0.0f;
        pr_alerts.clear();
        pr_nuke_answers.clear();
        pr_nuke_names.clear();
        pr_dialogs.clear();
        pr_dialog_wins.clear();
        app_path = dir_ + "/";
        gen_path = app_path + "Resources/Preferences/Skyhold 7 Profilor.prf";
        std::filesystem::create_directories(app_path + "Resources/Preferences");
        stg = stg_struct{};
        std::memset(&veh[0].afl[0], 0, sizeof(airfoil_struct));
        pr_scale_type = 0;
        pr_scan_x = (PR_SCREEN_X1 + PR_SCREEN_X2) * 0.5f;
        g_done = 0;
        reset_to_default();
    }
    void TearDown() override
    {
        g_done = 0;
        stg = stg_struct{};
        AirfoilTest::TearDown();
    }

    // One frame of the editor with the mouse at rest at (x, y).
    static std::vector<fb_prim> frame_at(float x, float y)
    {
        return fb_capture([&] { btn_hover(x, y, [] { APPLICATION_update(); return 0; }); });
    }
    // One frame in which the button goes down at (x, y).
    static void click(float x, float y)
    {
        btn_click(x, y, [] { APPLICATION_update(); return 0; });
    }
};

// The lines of palette colour c and opacity alpha a frame drew.
inline std::vector<fb_prim> pr_lines(const std::vector<fb_prim>& prims, int c, float alpha)
{
    std::vector<fb_prim> out;
    for (const fb_prim& p : prims)
        if (p.kind == fb_prim::LINE && btn_color_index(p.v[0].r, p.v[0].g, p.v[0].b) == c &&
            std::fabs(p.v[0].a - alpha) < 0.01f)
            out.push_back(p);
    return out;
}
