// What the legacy radio, GPS, FMS and autopilot head tests share: a powered
// slot at a known origin, scripted mouse frames, and the pieces and texts a
// frame draws (the heads are called by their own names past the loop's
// record, so the pieces they draw are recorded).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/legacy/legacy.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/legacy/old_test_support.h"

extern "C" {
void __real__Z14OLD_update_DMEv();
void __real__Z14OLD_update_FMSv();
void __real__Z14OLD_update_GPSi(int a0);
void __real__Z15OLD_update_ottov();
void __real__Z16OLD_update_xpndri(int a0);
void __real__Z20OLD_update_navcomadfiiiii(int a0, int a1, int a2, int a3, int a4);
void __real__Z25OLD_update_rad_audiopanelv();
}

namespace oh {

constexpr float OX = 500.0f, OY = 400.0f;  // the slot origin

// A piece drawn: where (unscaled slot pixels) and which.
struct piece {
    float x, y;
    int state;
};

class Heads : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        kept_stg = stg;
        kept_nav = nav;
        std::memset(static_cast<void*>(&nav), 0, sizeof nav);
        std::memset(static_cast<void*>(&stg.generator), 0, sizeof stg.generator);
        ren.cockpit_lite_on = 0;
        ren.trans_panel = 0;
        msc.show_hotspots = 0;
        panel_input_pass = 1;
        mnw.menu_up = -1;
        mnw.win_x = OX;
        mnw.win_y = OY;
        mnw.puff1 = 0;
        mnw.prd_FM = 0.05f;
        mnw.totl_time = 100.0f;
        ins_size = 1.0f;
        ins_index = 0;
        power(true, true);
    }
    void TearDown() override
    {
        ins_size = 1.0f;
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        mnw.puff1 = 0;
        stg = kept_stg;
        nav = kept_nav;
    }
    stg_struct kept_stg;
    nav_struct kept_nav;

    static void power(bool avionics, bool bus)
    {
        stg.avionics = avionics ? 1 : 0;
        stg.battery = bus ? 1 : 0;
        flt[0].fail_stat[44] = 0;
        flt[0].ENGN_bat_volt[0] = 1.0f;
    }

    // One frame of `draw` for slot code `code`, the mouse at (dx, dy) slot
    // pixels from the origin, clicked or not; what it drew.
    std::vector<fb_prim> frame(int code, float dx, float dy, int click, const std::function<void()>& draw)
    {
        ins_type = code;
        mnw.mx = OX + dx * ins_size;
        mnw.my = OY + dy * ins_size;
        mnw.mouse_clicked = click;
        panel_calls.calls.clear();
        auto prims = fb_capture(draw);
        mnw.mouse_clicked = 0;
        return prims;
    }
    std::vector<fb_prim> idle(int code, const std::function<void()>& draw) { return frame(code, 300, 300, 0, draw); }
    std::vector<fb_prim> click(int code, float dx, float dy, const std::function<void()>& draw)
    {
        return frame(code, dx, dy, 1, draw);
    }

    // The pieces the last frame drew.
    static std::vector<piece> pieces()
    {
        std::vector<piece> out;
        for (const pc_call& c : panel_calls.named("OLD_plot_INS_handle"))
            out.push_back({c.args[0], c.args[1], (int)c.args[2]});
        return out;
    }
    static bool drew(int state)
    {
        for (const piece& p : pieces())
            if (p.state == state) return true;
        return false;
    }
};

// The word in `charset` at (x, y) slot pixels (a text's pen position: its
// glyphs stand 2 pixels lower).
inline std::string word(const std::vector<fb_prim>& prims, int charset, float x, float y)
{
    return ot_word_at(ot_words(prims, charset), OX + x, OY + y - 2.0f);
}

inline void navcomadf(int w, int n, int c, int a, int ff) { __real__Z20OLD_update_navcomadfiiiii(w, n, c, a, ff); }

}  // namespace oh
