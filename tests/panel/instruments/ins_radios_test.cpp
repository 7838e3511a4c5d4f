// The radio stack on the panel: what the NAV, COM, ADF and DME heads, the
// audio panel, the marker lamps and the transponders draw and set, from
// captured quads, with the mouse on their knobs, switches and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "panel/instruments/instruments.h"
#include "platform/shell/shell.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/panel_test_support.h"

namespace {

constexpr float OX = 500.0f, OY = 400.0f;  // the slot's origin

// Slot 0 at (OX, OY) on a powered aircraft with the avionics and every
// receiver on; overlay strips of 16-pixel frames, and a digit strip of
// 6-pixel cells (as the art's) with `rows` rows.
class Radios : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        std::memset(static_cast<void*>(&nav), 0, sizeof nav);
        std::memset(static_cast<void*>(&stg.generator), 0, sizeof stg.generator);
        stg.battery = 1;
        stg.avionics = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        for (int& p : nav.power) p = 1;
        nav.DME_mode = 2;
        pt_strips(0, 16);
        digit_rows(5);
        ins_index = 0;
        ins_size = 1.0f;
        mnw.win_x = OX;
        mnw.win_y = OY;
        mnw.xy_scale = 1.0f;
        mnw.x_off = mnw.y_off = 0.0f;
        panel_input_pass = 1;
    }
    static void digit_rows(int rows)
    {
        const int t = pt_tex(0, 4);
        ren.tex_dx_vis[t] = 6.0f * NUM_DIM;
        ren.tex_dy_vis[t] = 30.0f;
        rows_ = rows;
    }
    static inline int rows_ = 5;

    // One call of the current slot's routine; the mouse's click or hold lasts
    // for this call only.
    static std::vector<pt_quad> draw(const std::function<void()>& f)
    {
        auto q = pt_quads(fb_capture(f));
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        mnw.mx = mnw.my = -1000.0f;
        return q;
    }
    // The head of instrument `type` with the panel loop's arguments.
    static std::vector<pt_quad> head(int type)
    {
        ins_type = type;
        return draw([] { call_slot(); });
    }
    static void call_slot();

    // The mouse at (x, y) slot pixels: a click, or a button held down.
    static void click(float x, float y)
    {
        mnw.mx = OX + x;
        mnw.my = OY + y;
        mnw.mouse_clicked = 1;
        mnw.now_dragging = 1;
    }
    static void hold(float x, float y)
    {
        mnw.mx = OX + x;
        mnw.my = OY + y;
        mnw.now_dragging = 1;
    }

    static std::vector<pt_quad> layer(const std::vector<pt_quad>& q, int k)
    {
        std::vector<pt_quad> out;
        for (const pt_quad& p : q)
            if (p.layer == k) out.push_back(p);
        return out;
    }
    // The overlay quad of layer k centred on (x, y) slot pixels; frame -1
    // when there is none.
    static pt_quad at(const std::vector<pt_quad>& q, int k, float x, float y)
    {
        for (const pt_quad& p : layer(q, k))
            if (std::fabs(p.cx - OX - x) < 0.6f && std::fabs(p.cy - OY - y) < 0.6f) return p;
        pt_quad none{};
        none.frame = -1;
        return none;
    }
    static int cells_of(const std::vector<pt_quad>& q)
    {
        int n = 0;
        for (const pt_quad& p : q) n += p.layer == 0;
        return n;
    }
    // The digit cells drawn from (x, y) slot pixels rightwards, n of them
    // (and a dash just before), as text: digits, '.', '-', '_' the blank
    // cell, 'u' the underscore.
    static std::string readout(const std::vector<pt_quad>& q, float x, float y, int n)
    {
        return pt_readout(q, OX, OY, x, y, n, rows_);
    }
};

// The panel loop's call for the current type, as p_update hands it over.
void Radios::call_slot()
{
    const int t = ins_type;
    const int ff = t % 2 == 0 ? 1 : 0;
    if (t == 211 || t == 212) {
        update_audiopanel();
    } else if (t == 213 || t == 214) {
        update_markers();
    } else if (t <= 226) {
        const int pair = (t - 215) / 2;
        update_NAV_COM_ADF(pair % 2, (pair <= 1 || pair >= 4) ? 1 : 0, pair >= 2 ? 1 : 0, 0, 0, ff);
    } else if (t <= 230) {
        update_NAV_COM_ADF(t <= 228 ? 2 : 3, 0, 0, 1, 0, ff);
    } else if (t == 231 || t == 474) {
        update_NAV_COM_ADF(0, 1, 1, 1, 0, 1);
    } else if (t <= 236) {
        update_NAV_COM_ADF(5, 0, 0, 0, 1, ff);
    } else if (t <= 238) {
        update_NAV_COM_ADF(dme_nav_slot(), 0, 0, 0, 1, ff);
    } else if (t == 454) {
        update_NAV_COM_ADF(nav.DME_mode == 1 ? 5 : dme_nav_slot(), 0, 0, 0, 1, 0);
    } else {
        update_XPNDR(0);
    }
}

// ---------------------------------------------------------------------------
// NAV, COM and ADF heads
// ---------------------------------------------------------------------------

TEST_F(Radios, FrequenciesShowTheirStoredHundredthsOnEveryHead)
{
    for (int f : {12815, 12840, 13690, 11800}) {
        SCOPED_TRACE(f);
        char want[32];
        std::snprintf(want, sizeof want, "%03d.%02d", f / 100, f % 100);
        nav.Cfreq[0] = f;
        nav.CfreqSTDBY[0] = 12100;
        EXPECT_EQ(readout(head(219), -13, 14, 6), want) << "GA";
        auto bc = head(220);
        EXPECT_EQ(readout(bc, -23, 26, 6), want) << "BC active";
        EXPECT_EQ(readout(bc, -23, 16, 6), "121.00") << "BC standby";
        EXPECT_EQ(readout(head(223), -52, 14, 6), want) << "GA NAV/COM, its COM part";
        click(-18, -6);  // COM1 on the combined head
        auto hm = head(231);
        EXPECT_EQ(readout(hm, -54, 19, 6), want) << "combined";
        EXPECT_EQ(readout(hm, 24, 19, 6), "121.00");
    }
    nav.Nfreq[0] = 10800;
    EXPECT_EQ(readout(head(215), -13, 14, 6), "108.00");
}

TEST_F(Radios, PowerAvionicsAndTheReceiversFlag)
{
    nav.Nfreq[0] = 11170;
    // a supply of exactly 0.1 leaves the heads dark, a little more lights them
    flt[0].ENGN_bat_volt[0] = 0.1f;
    EXPECT_EQ(cells_of(head(215)), 0);
    EXPECT_EQ(cells_of(head(231)), 0);
    flt[0].ENGN_bat_volt[0] = 0.1001f;
    EXPECT_EQ(readout(head(215), -13, 14, 6), "111.70");
    stg.avionics = 0;
    EXPECT_EQ(cells_of(head(215)), 0);
    stg.avionics = 1;
    nav.power[0] = 0;
    EXPECT_EQ(cells_of(head(215)), 0);
    EXPECT_GT(cells_of(head(231)), 0) << "the combined heads test no receiver's flag";
    nav.power[0] = 1;
    nav.power[5] = 0;
    EXPECT_EQ(cells_of(head(235)), 0) << "a DME head takes the DME receiver's flag";
}

TEST_F(Radios, CombinedHeadSelectorButtonsAndLamp)
{
    stg.avionics = 0;
    click(9, -26);  // ADF2, lower right
    auto q = head(231);
    EXPECT_EQ(at(q, 1, 9, -26).frame, 11) << "button 5 pressed";
    EXPECT_EQ(at(q, 1, -45, -6).frame, 0) << "NAV1 released";
    EXPECT_TRUE(layer(q, 2).empty()) << "no lamp unpowered";
    EXPECT_EQ(cells_of(q), 0);
    stg.avionics = 1;
    q = head(231);
    ASSERT_EQ(layer(q, 2).size(), 1u);
    EXPECT_NEAR(layer(q, 2)[0].cx - OX, 9, 0.6f);
    EXPECT_NEAR(layer(q, 2)[0].cy - OY, -26, 0.6f);
    // the small head draws no buttons, only the lamp
    q = head(474);
    EXPECT_TRUE(layer(q, 1).empty());
    ASSERT_EQ(layer(q, 2).size(), 1u);
    EXPECT_NEAR(layer(q, 2)[0].cx - OX, 9, 0.6f);
    EXPECT_NEAR(layer(q, 2)[0].cy - OY, -11, 0.6f);
}

TEST_F(Radios, CombinedHeadTunesTheSelectedStandbyAndSwaps)
{
    click(-45, -6);  // NAV1
    head(231);
    nav.Nfreq[0] = 11170;
    nav.NfreqSTDBY[0] = 11000;
    click(54 + 4, -18 + 4);  // inner knob, upper right: one channel up
    auto q = head(231);
    EXPECT_EQ(nav.NfreqSTDBY[0], 11002);
    EXPECT_EQ(readout(q, 24, 19, 6), "110.02") << "shown the same frame";
    click(54 + 10, -18 + 10);  // outer ring: one MHz
    head(231);
    EXPECT_EQ(nav.NfreqSTDBY[0], 11102);
    click(0, 18);  // the flip-flop
    q = head(231);
    EXPECT_EQ(readout(q, -54, 19, 6), "111.70") << "this frame's digits come before the swap";
    EXPECT_EQ(nav.Nfreq[0], 11102);
    EXPECT_EQ(nav.NfreqSTDBY[0], 11170);

    // ADF1: three outer-ring steps up bring the underscore back to the
    // hundreds; the inner knob steps that digit alone, 9 to 0
    click(9, -6);  // ADF1
    q = head(231);
    nav.NfreqSTDBY[2] = 950;
    auto under = [](const std::vector<pt_quad>& q) {
        float x = NAN;
        for (const pt_quad& p : q)
            if (p.layer == 0 && std::fabs(p.cy - 0.5f * p.h - OY - 11.0f) < 0.6f) x = p.cx - 0.5f * p.w - OX;
        return x;
    };
    for (int i = 0; i < 3 && under(q) != 24.0f; i++) {
        click(54 + 10, -18 + 10);
        q = head(231);
    }
    ASSERT_EQ(under(q), 24.0f) << "the underscore reaches the hundreds";
    const float want[3] = {30.0f, 36.0f, 24.0f};  // tens, units, hundreds again
    for (int i = 0; i < 3; i++) {
        click(54 + 10, -18 + 10);
        q = head(231);
        EXPECT_EQ(readout(q, 24, 17, 3), "u") << i;
        EXPECT_EQ(under(q), want[i]) << i;
    }
    click(54 + 4, -18 + 4);
    q = head(231);
    EXPECT_EQ(nav.NfreqSTDBY[2], 50);
    EXPECT_EQ(readout(q, 24, 19, 3), "_50");
}

TEST_F(Radios, StandbyHeadsTuneSwapAndSwitch)
{
    // BC NAV1: the inner knob tunes the standby one channel, the active stays
    nav.Nfreq[0] = 11170;
    nav.NfreqSTDBY[0] = 11300;
    click(15 + 3, -22 + 3);
    auto q = head(216);
    EXPECT_EQ(nav.NfreqSTDBY[0], 11302);
    EXPECT_EQ(nav.Nfreq[0], 11170);
    click(26, 19);  // flip-flop: exchanged and shown at once
    q = head(216);
    EXPECT_EQ(readout(q, -23, 26, 6), "113.02");
    EXPECT_EQ(readout(q, -23, 16, 6), "111.70");

    // BC COM1 switched off: no digits, yet its knob tunes and its flip-flop swaps
    nav.power[0] = 0;
    nav.Cfreq[0] = 12100;
    nav.CfreqSTDBY[0] = 12500;
    click(15 - 12, -22 - 12);  // outer ring, lower left: a MHz down
    q = head(220);
    EXPECT_EQ(cells_of(q), 0);
    EXPECT_EQ(nav.CfreqSTDBY[0], 12400);
    click(26, 19);
    head(220);
    EXPECT_EQ(nav.Cfreq[0], 12400);
    EXPECT_EQ(nav.CfreqSTDBY[0], 12100);
    EXPECT_EQ(nav.power[0], 0);

    // mode switches clamp at their ends: 0 ... 2, the ADF's 0 ... 3
    struct Case {
        int type, slot, from, x, y, dir, want;
    } cases[] = {
        {216, 0, 2, -20, -22, 1, 2},
        {216, 0, 0, -20, -22, -1, 0},
        {216, 0, 1, -20, -22, 1, 2},
        {228, 2, 3, -20, -22, 1, 3},
        {228, 2, 2, -20, -22, 1, 3},
        {228, 2, 0, -20, -22, -1, 0},
    };
    for (const Case& c : cases) {
        nav.power[c.slot] = c.from;
        click(c.x + 4.0f * (float)c.dir, c.y + 4.0f * (float)c.dir);
        q = head(c.type);
        EXPECT_EQ(nav.power[c.slot], c.want) << c.type << " from " << c.from;
        EXPECT_EQ(at(q, 1, c.x, c.y).frame, c.from) << "drawn before the step";
    }
    // both switches of a NAV/COM head drive one flag: either darkens both parts
    nav.power[0] = 1;
    click(-59 - 4, -22 - 4);  // the COM part's switch (its knob at -24, -22)
    q = head(224);
    EXPECT_EQ(nav.power[0], 0);
    q = head(224);
    EXPECT_EQ(cells_of(q), 0);
    EXPECT_EQ(at(q, 1, 20, -22).frame, 0) << "the NAV part's switch shows 0 too";
    EXPECT_EQ(at(q, 1, -59, -22).frame, 0);
    EXPECT_EQ(cells_of(head(215)), 0) << "and the NAV1 heads go dark";
}

TEST_F(Radios, AdfHeads)
{
    // GA: a rocker a digit; stepping by 0 each frame keeps three digits
    nav.Nfreq[2] = 1350;
    auto q = head(227);
    EXPECT_EQ(nav.Nfreq[2], 350);
    EXPECT_EQ(readout(q, -6, 8, 3), "350");
    click(-18 + 3, -10 + 3);
    head(227);
    EXPECT_EQ(nav.Nfreq[2], 450);
    click(18 - 3, -10 - 3);
    head(227);
    EXPECT_EQ(nav.Nfreq[2], 459);
    struct Case {
        int khz;
        const char* want;
    } cases[] = {{50, "_50"}, {5, "__5"}, {0, "___"}, {999, "999"}};
    for (const Case& c : cases) {
        nav.Nfreq[2] = c.khz;
        EXPECT_EQ(readout(head(227), -6, 8, 3), c.want) << c.khz;
    }
    // BC: the ring picks the digit, the inner knob steps the standby one
    nav.Nfreq[3] = 210;
    nav.NfreqSTDBY[3] = 210;
    click(15 + 3, -22 + 3);
    q = head(230);
    EXPECT_EQ(nav.NfreqSTDBY[3], 310);
    EXPECT_EQ(readout(q, -10, 25, 3), "210");
    EXPECT_EQ(readout(q, -10, 15, 3), "310");
    EXPECT_EQ(readout(q, -10, 13, 3), "u");
    click(26, 19);
    head(230);
    EXPECT_EQ(nav.Nfreq[3], 310);
}

// ---------------------------------------------------------------------------
// DME heads
// ---------------------------------------------------------------------------

TEST_F(Radios, DmeReadoutsByTypeAndMode)
{
    nav.Nfreq[5] = 11390;
    nav.has_dme[5] = 1;
    nav.dme_dist_nm[5] = 0.5f;
    nav.dme_speed[5] = 0.0f;
    nav.dme_time[5] = 12.9f;
    // 235 in mode 2: speed and time; a speed of 0 shows no digit at all
    auto q = head(235);
    EXPECT_EQ(readout(q, -76, 4, 3), "___");
    EXPECT_EQ(readout(q, -22, 4, 3), "_12");
    EXPECT_EQ(at(q, 2, -76 + 22, 3).frame, 2) << "the speed's label";
    // mode 1: frequency and distance; half a mile shows the point and the 5
    nav.DME_mode = 1;
    q = head(235);
    EXPECT_EQ(readout(q, -76, 4, 6), "113.90");
    EXPECT_EQ(readout(q, -22, 4, 6), "____.5");
    EXPECT_EQ(at(q, 2, -76 + 42, 3).frame, 5);
    EXPECT_EQ(at(q, 2, -22 + 40, 3).frame, 3);
    // no station: labels only, the frequency stays
    nav.has_dme[5] = 0;
    q = head(235);
    EXPECT_EQ(readout(q, -22, 4, 6), "");
    EXPECT_EQ(readout(q, -76, 4, 6), "113.90");
    EXPECT_EQ(at(q, 2, -22 + 40, 3).frame, 3);
    // a mode outside the head's values shows no field
    nav.DME_mode = 7;
    EXPECT_TRUE(layer(head(235), 2).empty());
    EXPECT_TRUE(layer(head(236), 2).empty());
    EXPECT_TRUE(layer(head(454), 2).empty());
}

TEST_F(Radios, DmeSwitchesAndKnobs)
{
    // 237: the right half of its switch shows NAV 2's DME from the next pass
    pt_slot(0, 237, OX, OY);
    nav.has_dme[0] = nav.has_dme[1] = 1;
    nav.dme_dist_nm[0] = 11.0f;
    nav.dme_dist_nm[1] = 22.0f;
    auto frame = [&] {
        scene_frame_serial++;
        auto q = pt_quads(fb_capture([] { APPLICATION_update_panel(); }));
        mnw.mouse_clicked = mnw.now_dragging = 0;
        mnw.mx = mnw.my = -1000.0f;
        return q;
    };
    mnw.win_x = mnw.win_y = 0.0f;
    EXPECT_EQ(readout(frame(), -76, 4, 6), "__11.0");
    click(70, 0);
    EXPECT_EQ(readout(frame(), -76, 4, 6), "__11.0") << "the slot was chosen before the click";
    EXPECT_EQ(nav.DME_01, 1);
    EXPECT_EQ(readout(frame(), -76, 4, 6), "__22.0");
    // a source outside 0 ... 1 reads NAV 1, and the switch shows NAV 1
    nav.DME_01 = 7;
    auto q = frame();
    EXPECT_EQ(readout(q, -76, 4, 6), "__11.0");
    EXPECT_EQ(at(q, 1, 62, 0).frame, 0);

    // 454: the middle mode reads the DME's own receiver, its frequency in
    // the speed's place; its knob always tunes that receiver
    pt_slot(0, 454, OX, OY);
    nav.DME_01 = 0;
    nav.DME_mode = 0;
    nav.Nfreq[0] = 11000;
    nav.Nfreq[5] = 11390;
    nav.has_dme[5] = 1;
    nav.dme_dist_nm[5] = 33.0f;
    click(30, 4);
    frame();
    EXPECT_EQ(nav.DME_mode, 1);
    q = frame();
    EXPECT_EQ(readout(q, -76, -4, 6), "__33.0");
    EXPECT_EQ(readout(q, -76, 10, 6), "113.90");
    nav.DME_mode = 2;
    click(64 + 10, -5 + 10);  // outer ring up, while the head follows NAV 1
    frame();
    EXPECT_EQ(nav.Nfreq[5], 11490);
    EXPECT_EQ(nav.Nfreq[0], 11000);
    // 238: its knob tunes the NAV receiver it follows; its mode switch sets
    // that receiver's flag; the head is lit by the DME's
    pt_slot(0, 238, OX, OY);
    nav.DME_01 = 1;
    nav.Nfreq[1] = 11000;
    click(15 + 3, -22 + 3);
    frame();
    EXPECT_EQ(nav.Nfreq[1], 11002);
    click(-20 - 4, -22 - 4);
    frame();
    EXPECT_EQ(nav.power[1], 0);
    EXPECT_GT(cells_of(frame()), 0) << "lit by power[5]";
    // its flip-flop position switches NAV 1 / NAV 2, 236's the mode
    click(26, 19);
    frame();
    EXPECT_EQ(nav.DME_01, 0);
    pt_slot(0, 236, OX, OY);
    nav.DME_mode = 5;
    click(26, 19);
    frame();
    EXPECT_EQ(nav.DME_mode, 1);
    click(26, 19);
    frame();
    EXPECT_EQ(nav.DME_mode, 2);
}

// ---------------------------------------------------------------------------
// Audio panel and marker lamps
// ---------------------------------------------------------------------------

TEST_F(Radios, AudioPanelSelectsAndLightsOnlyPowered)
{
    struct Case {
        int type;
        float x, y;
        int sel;
        int piece;
    } cases[] = {
        {211, -17, -6, 10, 0},
        {211, -17, 6, 11, 2},
        {211, 10, 6, 0, 4},
        {211, 10, -6, 1, 6},
        {211, 37, 6, 2, 8},
        {211, 37, -6, 3, 10},
        {211, 64, 6, 5, 12},
        {212, -78, 2, 10, 0},
        {212, -34, 2, 0, 4},
        {212, 54, 2, 5, 12},
        {212, 32, 2, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sel);
        stg.avionics = 0;
        nav.audio_sel = 99;
        click(c.x, c.y);
        auto q = head(c.type);
        EXPECT_EQ(nav.audio_sel, c.sel) << "a click acts unpowered";
        EXPECT_EQ(at(q, 1, c.x, c.y).frame, c.piece) << "but shows off";
        stg.avionics = 1;
        q = head(c.type);
        EXPECT_EQ(at(q, 1, c.x, c.y).frame, c.piece + 1);
    }
    // a source no button carries lights none
    nav.audio_sel = 4;
    auto q = head(212);
    for (const pt_quad& p : layer(q, 1)) EXPECT_TRUE(p.frame % 2 == 0 || p.frame == 15) << p.frame;
    // the marker button: any nonzero to 0, 0 to 1, unpowered too
    stg.avionics = 0;
    nav.marker_aud = 5;
    click(76, 2);
    head(212);
    EXPECT_EQ(nav.marker_aud, 0);
    click(64, -6);
    q = head(211);
    EXPECT_EQ(nav.marker_aud, 1);
    EXPECT_EQ(at(q, 1, 64, -6).frame, 14);
    EXPECT_EQ(at(q, 1, -51, -6).frame, 18) << "power lamp dark";
    // the GA switches show where they stand, powered or not
    click(-61, -4);
    head(211);
    q = head(211);
    EXPECT_EQ(at(q, 1, -61, -4).frame, 17);
    EXPECT_EQ(at(q, 1, -37, 0).frame, 20);
    // no click while a menu is down
    mnw.menu_up = 2;
    nav.audio_sel = 10;
    click(10, 6);
    head(211);
    EXPECT_EQ(nav.audio_sel, 10);
}

TEST_F(Radios, MarkerLampsFromTheirFlagsAlone)
{
    stg.battery = 0;
    stg.avionics = 0;
    nav.OM_lit = 1;
    nav.IM_lit = 3;
    for (int type : {213, 214}) {
        const auto q = layer(head(type), 2);
        ASSERT_EQ(q.size(), 2u);
        EXPECT_EQ(q[0].frame, 0);
        EXPECT_NEAR(q[0].cx - OX, -11, 0.6f);
        EXPECT_EQ(q[1].frame, 2);
        EXPECT_NEAR(q[1].cx - OX, 11, 0.6f);
    }
    nav.OM_lit = nav.IM_lit = 0;
    EXPECT_TRUE(head(213).empty());
}

// ---------------------------------------------------------------------------
// Transponders
// ---------------------------------------------------------------------------

class Transponders : public Radios {
protected:
    void SetUp() override
    {
        Radios::SetUp();
        if (IsSkipped()) return;
        digit_rows(4);
        stg.tran_mode = 3;
        stg.tran_ID = 0;
        stg.tran_wink_time_left = 0.0f;
        stg.tran_alpha = 0.0f;
        nav.transponder = 1200;
    }
    // The code's four digits as drawn at x0, x0 + dx ... on row y.
    static std::string code_shown(const std::vector<pt_quad>& q, float x0, float dx, float y)
    {
        std::string s;
        for (int k = 0; k < 4; k++) s += readout(q, x0 + dx * (float)k, y, 1);
        return s;
    }
};

TEST_F(Transponders, SelectorIdentAndLamp)
{
    // the selector clamps at both ends, and shows its face's frame
    struct Case {
        int type, from, dir, want, frame;
    } cases[] = {
        {239, 4, 1, 4, 3},
        {239, 0, -1, 0, 0},
        {239, 2, 1, 3, 2},
        {240, 3, 1, 4, 3},
        {241, 3, 1, 4, 4},
        {475, 2, 1, 3, 2},
        {241, 9, 0, 4, 4},
    };
    for (const Case& c : cases) {
        const float px[] = {62, -19, 50, 27}, py[] = {-2, -20, -17, -5};
        const int i = c.type == 239 ? 0 : c.type == 240 ? 1
                                      : c.type == 241   ? 2
                                                        : 3;
        stg.tran_mode = c.from;
        if (c.dir) click(px[i] + 4.0f * (float)c.dir, py[i] + 4.0f * (float)c.dir);
        const auto q = head(c.type);
        EXPECT_EQ(stg.tran_mode, c.want) << c.type << " from " << c.from;
        EXPECT_EQ(at(q, 1, px[i], py[i]).frame, c.frame) << c.type << " from " << c.from;
    }
    // exactly on the rocker's diagonal nothing happens
    stg.tran_mode = 2;
    click(62 + 3, -2 - 3);
    head(239);
    EXPECT_EQ(stg.tran_mode, 2);

    // ident from the panel (held), a key and the console, powered or not
    stg.avionics = 0;
    stg.tran_mode = 0;
    hold(-68, 8);
    head(239);
    EXPECT_EQ(stg.tran_ID, 1);
    EXPECT_EQ(stg.tran_wink_time_left, 5.0f);
    stg.tran_ID = 0;
    stg.tran_wink_time_left = 0.0f;
    std::memset(mnw.key, 0, sizeof mnw.key);
    mnw.key[6] = 'i';
    mnw.top_win = 0;
    mnw.typing_message = 0;
    APPLICATION_handlekey(0, 'i');
    EXPECT_EQ(stg.tran_ID, 1) << "key entry 6";
    EXPECT_EQ(stg.tran_wink_time_left, 5.0f);
    stg.tran_ID = 0;
    stg.tran_wink_time_left = 0.0f;
    mnw.eq_pfc_switches = 1;  // a console with its switch panel
    UTIL_cirrus_bytes(0xF7, 0x09);
    mnw.eq_pfc_switches = 0;
    EXPECT_EQ(stg.tran_ID, 1) << "console F7 09";
    EXPECT_EQ(stg.tran_wink_time_left, 5.0f);
    // the test position holds the lamp at 1 s on every call, over an ident
    stg.tran_mode = 4;
    update_XPNDR(1);
    EXPECT_EQ(stg.tran_wink_time_left, 1.0f);
    stg.tran_wink_time_left = 0.2f;
    head(241);
    EXPECT_EQ(stg.tran_wink_time_left, 1.0f);

    // the lamp: not at 0.01 or less; 8 x 8 pixels at any size
    stg.avionics = 1;
    stg.tran_mode = 3;
    auto lamp = [](const std::vector<pt_quad>& q) {
        std::vector<pt_quad> out;
        for (const pt_quad& p : q)
            if (std::fabs(p.w - 8.0f) < 0.1f && std::fabs(p.h - 8.0f) < 0.1f) out.push_back(p);
        return out;
    };
    stg.tran_alpha = 0.01f;
    EXPECT_TRUE(lamp(head(239)).empty());
    stg.tran_alpha = 0.5f;
    ins_size = 2.0f;
    const auto l = lamp(pt_quads(fb_capture([] { update_XPNDR(0); }), 2.0f));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NEAR(l[0].cx - OX, -132, 0.01f);
    EXPECT_NEAR(l[0].cy - OY, -12, 0.01f);
    EXPECT_NEAR(l[0].s0, 0.0f, 1e-6f);
    EXPECT_NEAR((l[0].s1 - l[0].s0) / (l[0].t1 - l[0].t0), 0.5f, 1e-4f) << "the strip's left half";
    ins_size = 1.0f;
    // mode 0 shows neither lamp nor digits
    stg.tran_mode = 0;
    const auto off = head(239);
    EXPECT_TRUE(lamp(off).empty());
    EXPECT_EQ(cells_of(off), 0);
}

TEST_F(Transponders, CodeEntryOnEveryFace)
{
    // GA: a code from elsewhere with an 8 and a 9 is brought into 0 ... 7 a
    // frame later; its digit knobs show their step in the next frame
    nav.transponder = 1289;
    auto q = head(239);
    EXPECT_EQ(code_shown(q, -38, 23, 10), "1289");
    EXPECT_EQ(nav.transponder, 1201);
    EXPECT_EQ(code_shown(head(239), -38, 23, 10), "12_1") << "0 is the leading-zero cell";
    click(-14 + 3, -11 + 3);
    head(239);
    EXPECT_EQ(nav.transponder, 1301);

    // BC: the ring moves the underline, wrapping, the inner knob steps that
    // digit alone; a digit 8 is left until stepped
    nav.transponder = 7087;
    q = head(240);
    for (int i = 0; i < 3 && readout(q, -25, 15, 1) != "u"; i++) {
        click(16 + 12, -21 + 12);  // ring up: the underline one digit right
        q = head(240);
    }
    ASSERT_EQ(readout(q, -25, 15, 1), "u") << "under the thousands";
    click(16 - 12, -21 - 12);
    q = head(240);
    EXPECT_EQ(readout(q, 5, 15, 1), "u") << "down from the thousands to the units";
    click(16 + 12, -21 + 12);
    q = head(240);
    EXPECT_EQ(readout(q, -25, 15, 1), "u") << "and up from the units on to the thousands";
    click(16 + 3, -21 + 3);
    head(240);
    EXPECT_EQ(nav.transponder, 87) << "7 up gives 0, no carry";
    click(16 + 12, -21 + 12);
    head(240);
    click(16 + 12, -21 + 12);
    head(240);  // the tens
    click(16 + 3, -21 + 3);
    head(240);
    EXPECT_EQ(nav.transponder, 17) << "8 up gives 1";
    EXPECT_EQ(code_shown(head(240), -25, 10, 17), "__17");

    // HM: keys fill from the thousands, a fifth starts again, clear moves the entry only
    const float x[3] = {-30, -16, -2}, y[3] = {11, -4, -19};
    auto key = [&](int k, int type = 241) {
        click(x[k % 3], y[k / 3]);
        return head(type);
    };
    nav.transponder = 1200;
    key(8);  // clear: the entry at the thousands
    EXPECT_EQ(nav.transponder, 1200);
    q = key(6);  // 7
    EXPECT_EQ(nav.transponder, 7200);
    EXPECT_EQ(code_shown(q, 27, 8, 12), "72__") << "a new digit shows at once";
    key(0);
    key(1);
    key(2);  // 7123
    EXPECT_EQ(nav.transponder, 7123);
    key(3);  // the fifth key: 4 at the thousands again
    EXPECT_EQ(nav.transponder, 4123);
    key(8);
    EXPECT_EQ(nav.transponder, 4123);
    key(7);  // 0 at the thousands
    EXPECT_EQ(nav.transponder, 123);
    // a code from elsewhere keeps its four low digits
    nav.transponder = 12000;
    head(241);
    EXPECT_EQ(nav.transponder, 2000);
    // unpowered: no entry
    stg.avionics = 0;
    key(0);
    EXPECT_EQ(nav.transponder, 2000);
}

}  // namespace
