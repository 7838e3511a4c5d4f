// The heading and navigation instruments: their laws against a second
// reckoning in Python (tests/panel/instruments/nav_laws.py), and what the
// turn and slip instruments, gyros, HSIs, VOR, RMI and ADF indicators draw
// and set, from captured quads with the mouse on their knobs and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/instruments/instruments.h"
#include "platform/shell/shell.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/panel_test_support.h"
#include "tests/support/outside_program.h"

namespace ins_nav_test {

namespace {

constexpr float OX = 500.0f, OY = 400.0f;  // the slot's origin

TEST(NavInstrumentLaws, AgreeWithTheReference)
{
    std::istringstream in(outside_output("/usr/bin/python3 '" + std::string(AVIORA_SOURCE_DIR) +
                                         "/tests/panel/instruments/nav_laws.py'"));
    std::string kind;
    int points = 0;
    while (in >> kind) {
        SCOPED_TRACE(kind);
        if (kind == "ball") {
            float r, y0, b, wx, wy, x, y;
            in >> r >> y0 >> b >> wx >> wy;
            turn_ball_pos(r, y0, b, &x, &y);
            EXPECT_NEAR(x, wx, 1e-3f) << b;
            EXPECT_NEAR(y, wy, 1e-3f) << b;
        } else if (kind == "bar" || kind == "wiper") {
            // drawn by the instruments themselves (NavInstruments, below)
            std::string rest;
            std::getline(in, rest);
        } else if (kind == "track") {
            float h, t, v, want;
            in >> h >> t >> v >> want;
            EXPECT_NEAR(panel_track_shown(h, t, v), want, 1e-3f) << h << " " << t << " " << v;
        } else if (kind == "needle") {
            float x, brg, dt, want;
            int n;
            in >> x >> brg >> dt >> n >> want;
            for (int i = 0; i < n; i++) x = rmi_needle_step(x, brg, dt);
            EXPECT_NEAR(std::remainder(x - want, 360.0f), 0.0f, 2e-3f) << brg << " " << n;
        } else {
            ADD_FAILURE() << "unknown line";
            break;
        }
        points++;
    }
    EXPECT_GT(points, 50);
}

// Slot 0 at (OX, OY) on a powered aircraft with the avionics, inverter and
// every receiver on; overlay strips of 16-pixel frames, a digit sheet of
// 6-pixel cells 30 pixels high, and a needle sheet whose texture is 512 by
// 256 texels so that label cells keep their texel windows.
class NavInstruments : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        std::memset(static_cast<void*>(&nav), 0, sizeof nav);
        std::memset(static_cast<void*>(&stg.generator), 0, sizeof stg.generator);
        std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
        stg.battery = 1;
        stg.avionics = 1;
        stg.inverter[0] = 1;
        stg.HSI_is_arc = 0;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].psi_ind_mag[0] = flt[0].psi_ind_mag[1] = 0.0f;
        flt[0].dg_drift[0] = 0.0f;
        flt[0].V_msc = flt[0].AV_msc = 0.0f;
        for (int& p : nav.power) p = 1;
        nav.EFIS_1_sel = nav.EFIS_2_sel = 1;  // bearing pointers off
        pt_strips(0, 27);
        const int t4 = pt_tex(0, 4);
        ren.tex_dx_vis[t4] = 6.0f * NUM_DIM;
        ren.tex_dy_vis[t4] = 30.0f;
        ren.tex_dy_tot[pt_tex(0, 2)] = 256.0f;
        for (int c : {101, 102, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 583, 482, 483, 544, 545}) {
            cus_dat_1[c] = cus_dat_2[c] = cus_dat_3[c] = cus_dat_4[c] = 0.0f;
            cus_dat_5[c] = 40.0f;
            cus_dat_6[c] = 0.0f;
            cus_dat_7[c] = 10.0f;
            cus_dat_8[c] = 8.0f;
        }
        ins_index = 0;
        ins_size = 1.0f;
        mnw.win_x = OX;
        mnw.win_y = OY;
        mnw.xy_scale = 1.0f;
        mnw.x_off = mnw.y_off = 0.0f;
        mnw.prd_FM = 0.05f;
        panel_input_pass = 1;
        rmi_reset_needles();
    }
    void TearDown() override { alert_trial = 0; }

    static std::vector<pt_quad> draw(int type, const std::function<void()>& f)
    {
        ins_type = type;
        auto q = pt_quads(fb_capture(f));
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        mnw.mx = mnw.my = -1000.0f;
        return q;
    }
    static std::vector<pt_quad> hsi(int type) { return draw(type, update_HSI); }
    static void click(float x, float y)
    {
        mnw.mx = OX + x;
        mnw.my = OY + y;
        mnw.mouse_clicked = 1;
        mnw.now_dragging = 1;
    }
    static std::vector<pt_quad> layer(const std::vector<pt_quad>& q, int k)
    {
        std::vector<pt_quad> out;
        for (const pt_quad& p : q)
            if (p.layer == k) out.push_back(p);
        return out;
    }
    // The quads of layer 2 showing frame f.
    static std::vector<pt_quad> frames(const std::vector<pt_quad>& q, int f)
    {
        std::vector<pt_quad> out;
        for (const pt_quad& p : layer(q, 2))
            if (p.frame == f) out.push_back(p);
        return out;
    }
    static float ang(const pt_quad& p) { return std::remainder(p.angle, 360.0f); }
    // The digit cells of a sheet of `rows` rows drawn from (x, y) slot pixels
    // rightwards, n of them (and a dash just before), as text: digits, '.',
    // '-', '_' the blank cell.
    static std::string readout(const std::vector<pt_quad>& q, float x, float y, int n, int rows)
    {
        return pt_readout(q, OX, OY, x, y, n, rows);
    }
    static int digit_cells(const std::vector<pt_quad>& q)
    {
        int n = 0;
        for (const pt_quad& p : q) n += p.layer == 0 && std::fabs(p.w - 6.0f) < 0.01f;
        return n;
    }
    // The label quads: those whose texture window is a texel rectangle of
    // the needle sheet at a given centre.
    struct label {
        float cx, cy, s1, t1, s2, t2;
    };
    static std::vector<label> labels(const std::vector<pt_quad>& q)
    {
        std::vector<label> out;
        for (const pt_quad& p : q) {
            if (p.angle != 0.0f && std::fabs(ang(p)) > 1e-3f) continue;
            const float s1 = p.s0 * 512.0f, s2 = p.s1 * 512.0f, t1 = p.t0 * 256.0f, t2 = p.t1 * 256.0f;
            if (s1 < 175.5f || std::fabs(s2 - s1 - p.w) > 0.01f || std::fabs(t2 - t1 - p.h) > 0.01f) continue;
            if (t1 < 0.01f && std::fabs(t2 - PT_LAYER_H[2]) < 0.01f) continue;  // a whole frame
            out.push_back({p.cx - OX, p.cy - OY, s1, t1, s2, t2});
        }
        return out;
    }
};

// ---------------------------------------------------------------------------
// Turn and slip, directional gyros
// ---------------------------------------------------------------------------

TEST_F(NavInstruments, BallsNeedleCoordinatorAndGyro)
{
    flt[0].slip_ind_deg = 10.0f;
    auto q = draw(103, update_slip);
    ASSERT_EQ(layer(q, 2).size(), 1u);
    EXPECT_NEAR(layer(q, 2)[0].cx - OX, -34.73f, 0.01f);
    EXPECT_NEAR(layer(q, 2)[0].cy - OY, 3.04f, 0.01f);
    EXPECT_EQ(layer(q, 3).size(), 1u);

    cus_dat_1[102] = 60.0f;
    cus_dat_2[102] = -20.0f;
    flt[0].TR_hdng_ind_deg = 20.0f;
    q = draw(102, update_needle);
    ASSERT_EQ(frames(q, 0).size(), 1u);
    EXPECT_NEAR(ang(frames(q, 0)[0]), 20.0f, 0.05f);
    ASSERT_EQ(frames(q, 1).size(), 1u);
    EXPECT_NEAR(frames(q, 1)[0].cy - OY, 60 - 60 * std::cos(10 * M_PI / 180) - 20, 0.01f);
    EXPECT_TRUE(layer(q, 3).empty()) << "no cover over the needle";

    flt[0].TR_roll_ind_deg = 0.0f;
    q = draw(101, update_turn);
    ASSERT_EQ(frames(q, 0).size(), 1u);
    EXPECT_NEAR(ang(frames(q, 0)[0]), 90.0f, 0.05f);
    EXPECT_EQ(layer(q, 3).size(), 1u);

    flt[0].psi_ind_mag[0] = 90.0f;
    nav.hdg_hold_mag = 90.0f;
    q = draw(109, update_DG);
    ASSERT_EQ(layer(q, 1).size(), 1u);
    EXPECT_NEAR(ang(layer(q, 1)[0]), -90.0f, 0.05f);
    ASSERT_EQ(layer(q, 2).size(), 1u);
    EXPECT_NEAR(ang(layer(q, 2)[0]), 0.0f, 0.05f);
    EXPECT_TRUE(layer(draw(479, update_DG), 2).empty()) << "no bug on 479";
}

TEST_F(NavInstruments, GyroKnobsWrapAndSync)
{
    struct Case {
        int type;
        float x, y, dx;  // knob and which half
        float bug0, drift0;
        float bug, drift;  // after one click
    } cases[] = {
        {109, -49, -54, 3, 360, 0, 1, 0},
        {109, -49, -54, -3, 0, 0, 359, 0},
        {109, 49, -54, 3, 90, 10, 90, 9},  // the sync knob subtracts its step
        {109, 49, -54, -3, 90, 0, 90, 1},
        {479, -49, -54, 3, 90, 0, 90, 0},  // 479: no bug knob
        {479, 49, -54, 3, 90, 0.5f, 90, 359.5f},
        {528, 49, -54, 3, 90, 10, 90, 10},  // 528: no knob at all
        {528, -49, -54, 3, 90, 10, 90, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        nav.hdg_hold_mag = c.bug0;
        flt[0].dg_drift[0] = c.drift0;
        click(c.x + c.dx, c.y + c.dx);
        draw(c.type, update_DG);
        EXPECT_FLOAT_EQ(nav.hdg_hold_mag, c.bug) << c.x << " " << c.dx;
        EXPECT_FLOAT_EQ(flt[0].dg_drift[0], c.drift) << c.x << " " << c.dx;
    }
}

// ---------------------------------------------------------------------------
// HSIs
// ---------------------------------------------------------------------------

TEST_F(NavInstruments, HsiSourceLightsAndCourseKnob)
{
    for (int i = 0; i < NAV_SLOTS; i++) nav.OBS_mag[i] = 10.0f * (float)(i + 1);
    struct Case {
        int type, sel;
        float course;  // pointer angle at heading 0
        int light;     // source-light frame, -1 none
        float lx, ly;
        float* knob;  // the course the knob turns
    } cases[] = {
        {116, 2, 50, -1, 0, 0, &nav.OBS_mag[4]},
        {116, 1, 20, 7, -54, 54, &nav.OBS_mag[1]},
        {117, 0, 10, 6, -57, 42, &nav.OBS_mag[0]},
        {118, 1, 20, 7, -60, 53, &nav.OBS_mag[1]},
        {118, 0, 10, 6, 60, 53, &nav.OBS_mag[0]},
        {116, 7, 10, 6, -54, 54, &nav.OBS_mag[0]},  // out of range: NAV 1
        {116, -1, 10, 6, -54, 54, &nav.OBS_mag[0]},
        {110, 2, 10, 6, 0, 0, &nav.OBS_mag[0]},  // 110-115 ignore the selector
        {114, 2, 20, 7, 0, 0, &nav.OBS_mag[1]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " sel " << c.sel);
        nav.HSIsel = c.sel;
        auto q = hsi(c.type);
        ASSERT_EQ(frames(q, 0).size(), 1u);
        EXPECT_NEAR(ang(frames(q, 0)[0]), c.course, 0.05f);
        const auto n1 = frames(q, 6), n2 = frames(q, 7);
        EXPECT_EQ(n1.size() + n2.size(), c.light < 0 ? 0u : 1u);
        if (c.light >= 0) {
            const pt_quad& l = c.light == 6 ? n1.at(0) : n2.at(0);
            EXPECT_NEAR(l.cx - OX, c.lx, 0.51f);
            EXPECT_NEAR(l.cy - OY, c.ly, 0.51f);
        }
        // the course knob: left of the centre, right on BC (117, 114)
        const bool bc = c.type == 117 || c.type == 114;
        const float kx = bc ? 55 : -55, ky = bc ? -57 : (c.type == 118 ? -67 : -59);
        const float before = *c.knob;
        click(kx + 3, ky + 3);
        hsi(c.type);
        EXPECT_FLOAT_EQ(*c.knob, before + 1);
        *c.knob = before;
    }
    // both knobs wrap 0 ... 360; the heading knob mirrored on BC
    nav.HSIsel = 0;
    nav.OBS_mag[0] = 0.5f;
    click(-58, -62);
    hsi(110);
    EXPECT_FLOAT_EQ(nav.OBS_mag[0], 359.5f);
    nav.hdg_hold_mag = 359.5f;
    click(-52, -54);
    hsi(111);
    EXPECT_FLOAT_EQ(nav.hdg_hold_mag, 0.5f);
}

TEST_F(NavInstruments, HsiPowerCardBarAndGlideslope)
{
    flt[0].psi_ind_mag[1] = 30.0f;
    nav.OBS_mag[0] = 120.0f;
    nav.hdg_hold_mag = 90.0f;
    nav.hdef_dots[0] = 2.5f;
    nav.vdef_dots[0] = 1.0f;
    nav.has_dme[0] = 1;
    nav.dme_dist_nm[0] = 12.3f;
    nav.ntf[0] = 1;
    nav.nav_type[0] = 3;
    cus_dat_1[112] = 2;
    cus_dat_2[112] = 4;
    cus_dat_3[112] = 6;
    cus_dat_4[112] = -30;
    auto q = hsi(112);
    ASSERT_EQ(layer(q, 1).size(), 1u);
    EXPECT_NEAR(ang(layer(q, 1)[0]), -30, 0.05f);
    ASSERT_EQ(frames(q, 2).size(), 1u);
    const float a = 90 * (float)(M_PI / 180);  // the course 90 right of the nose
    EXPECT_NEAR(frames(q, 2)[0].cx - OX, 2 + 25 * std::cos(a), 0.02f);
    EXPECT_NEAR(frames(q, 2)[0].cy - OY, 4 - 25 * std::sin(a), 0.02f);
    EXPECT_NEAR(ang(frames(q, 5).at(0)), 60, 0.05f) << "heading bug";
    EXPECT_EQ(frames(q, 3).size(), 1u) << "TO";
    EXPECT_GT(digit_cells(q), 0);
    // no VOR glideslope: the flags on both sides of HM, no pointer
    EXPECT_EQ(frames(q, 9).size(), 2u);
    EXPECT_TRUE(frames(q, 8).empty());

    // unpowered: card, pointer, flag and bar on the course line, no digits
    stg.avionics = 0;
    q = hsi(112);
    EXPECT_EQ(layer(q, 1).size(), 1u);
    ASSERT_EQ(frames(q, 2).size(), 1u);
    EXPECT_NEAR(frames(q, 2)[0].cx - OX, 2, 0.02f);
    EXPECT_NEAR(frames(q, 2)[0].cy - OY, 4, 0.02f);
    EXPECT_EQ(frames(q, 3).size(), 1u);
    EXPECT_EQ(digit_cells(q), 0);
    for (int t : {119, 120, 121, 583}) EXPECT_TRUE(hsi(t).empty()) << t;
    stg.avionics = 1;

    // arc: the card centre moves; 120 and 121 switch frames and needles
    stg.HSI_is_arc = 1;
    q = hsi(112);
    EXPECT_NEAR(layer(q, 1).at(0).cy - OY, -30, 0.02f);
    EXPECT_EQ(layer(q, 1).at(0).frame, 0);
    stg.HSI_is_arc = 0;
    q = hsi(120);
    EXPECT_EQ(layer(q, 1).at(0).frame, 1) << "rose frame";
    EXPECT_EQ(layer(q, 3).at(0).frame, 1);
    EXPECT_EQ(frames(q, 12).size(), 1u) << "course pointer from 12";
    EXPECT_TRUE(frames(q, 0).empty());
    stg.HSI_is_arc = 1;
    q = hsi(120);
    EXPECT_EQ(layer(q, 1).at(0).frame, 0);
    EXPECT_EQ(frames(q, 0).size(), 1u);
    stg.HSI_is_arc = 0;

    // glideslope sides and flags
    struct Case {
        int type, nav_type;
        int pointers, flags;  // drawn
        float px, fx;         // x of the right-most pointer and flag
    } cases[] = {
        {110, 4, 2, 0, 40, 0},
        {110, 3, 0, 2, 0, 38},
        {111, 4, 1, 0, -40, 0},
        {111, 0, 0, 1, 0, -40},
        {119, 4, 1, 0, 40, 0},
        {119, 3, 0, 1, 0, 48},
        {120, 4, 1, 1, 40, 36},
        {120, 3, 0, 0, 0, 0},
        {121, 4, 1, 1, 40, 40},
        {583, 0, 0, 1, 0, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " on " << c.nav_type);
        nav.nav_type[0] = c.nav_type;
        q = hsi(c.type);
        const int base = (c.type == 120 || c.type == 121) ? 12 : 0;
        const int s_cdi = base + (c.type >= 119 ? 9 : 8);
        const auto p = frames(q, s_cdi), f = frames(q, s_cdi + 1);
        ASSERT_EQ((int)p.size(), c.pointers);
        ASSERT_EQ((int)f.size(), c.flags);
        if (!p.empty()) {
            EXPECT_NEAR(p.back().cx - OX, c.px, 0.02f);
            EXPECT_NEAR(p.back().cy - OY, -8, 0.02f) << "one dot above the path";
            EXPECT_NEAR(std::fabs(ang(p.back())), c.px > 0 ? 180 : 0, 0.05f);
        }
        if (!f.empty()) {
            EXPECT_NEAR(f.back().cx - OX, c.fx, 0.02f);
        }
    }

    // an unknown code is refused
    alert_trial = 1;
    alert_trial_verdict.clear();
    hsi(122);
    EXPECT_NE(alert_trial_verdict.find("Bad HSI type!"), std::string::npos);
}

TEST_F(NavInstruments, MechanicalHsiReadouts)
{
    nav.has_dme[0] = 1;
    struct Case {
        float dist, course;
        const char *dme, *crs;
    } cases[] = {
        {150, 360, "99.0", "360"},
        {5.3f, -10, "_5.3", "350"},
        {0.4f, 370, "__.4", "_10"},
        {0, 5, "__._", "__5"},
        {-3, 0, "__._", "___"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        nav.dme_dist_nm[0] = c.dist;
        nav.OBS_mag[0] = c.course;
        auto q = hsi(111);  // BC: dx 39, dy 52
        EXPECT_EQ(readout(q, -47, 52, 4, 6), c.dme);
        EXPECT_EQ(readout(q, 31, 52, 3, 6), c.crs);
        EXPECT_EQ(readout(hsi(118), -54, 52, 4, 6), c.dme) << "HM";
    }
    nav.has_dme[0] = 0;
    EXPECT_EQ(readout(hsi(111), -47, 52, 4, 6), "");
    EXPECT_EQ(digit_cells(hsi(110)), 0) << "GA shows no read-outs";
}

TEST_F(NavInstruments, GlassReadoutsLabelsAndWind)
{
    nav.dme_dist_nm[0] = 123.4f;
    nav.dme_dist_nm[2] = 123.4f;
    nav.has_dme[0] = 1;
    nav.nav_type[0] = 3;
    EXPECT_EQ(readout(hsi(119), 28, 59, 5, 15), "123.4");
    EXPECT_EQ(readout(hsi(120), -65, 50, 4, 9), "99.0");
    EXPECT_EQ(readout(hsi(583), -60, 60, 4, 18), "99.0");
    nav.has_dme[0] = 0;
    EXPECT_EQ(readout(hsi(583), -60, 60, 4, 18), "") << "no DME, no distance";

    // bearing pointer 1 on ADF 1: distances, and 583's bearings
    nav.EFIS_1_sel = 0;
    nav.nav_type[2] = 2;
    EXPECT_EQ(readout(hsi(121), -65, 60, 4, 8), "99.0");
    EXPECT_EQ(readout(hsi(583), -65, -54, 4, 18), "99.0");
    struct Brg {
        float hdg, rel;
        const char* want;
    } brgs[] = {{350, 30, "_20"}, {10, -30, "340"}, {0, 0, "___"}};
    for (const Brg& b : brgs) {
        flt[0].psi_ind_mag[1] = b.hdg;
        nav.rel_crs[2] = b.rel;
        EXPECT_EQ(readout(hsi(583), -59, -62, 3, 18), b.want) << b.hdg;
    }
    // the pointer's station gone: no pointer read-outs
    nav.nav_type[2] = 0;
    EXPECT_EQ(readout(hsi(121), -65, 60, 4, 8), "");
    EXPECT_EQ(readout(hsi(583), -59, -62, 3, 18), "");
    flt[0].psi_ind_mag[1] = 0;

    // 120's track, wrapped
    flt[0].V_msc = 50;
    for (auto [trk, want] : {std::pair<float, const char*>{365, "__5"}, {-3, "357"}}) {
        flt[0].h_path = trk;
        EXPECT_EQ(readout(hsi(120), 48, -54, 3, 9), want) << trk;
    }

    // the wind arrow: frame 7 in every mode, at the variant's place, turned
    // by the wind's direction off the nose (from the right: 90 + 180), in
    // the panel's colour as every unlit overlay
    atm.wind_dir_true = 90.0f;
    flt[0].psi = 0.0f;
    flt[0].AV_msc = 60.0f;
    const struct {
        int type;
        float x, y;
    } arrows[] = {{119, -60, 50}, {120, 60, 44}, {121, -60, -20}};
    for (int arc : {0, 1})
        for (const auto& a : arrows) {
            SCOPED_TRACE(testing::Message() << a.type << " arc " << arc);
            stg.HSI_is_arc = arc;
            const auto w = frames(hsi(a.type), 7);
            ASSERT_EQ(w.size(), 1u);
            EXPECT_NEAR(w[0].cx - OX, a.x, 0.01f);
            EXPECT_NEAR(w[0].cy - OY, a.y, 0.01f);
            EXPECT_NEAR(std::remainder(w[0].angle - 270.0f, 360.0f), 0.0f, 0.05f);
            EXPECT_GT(w[0].r + w[0].g + w[0].b, 1.5f) << "a colour that shows";
        }
    flt[0].AV_msc = 0.0f;
    EXPECT_TRUE(frames(hsi(583), 7).empty()) << "583 has none";
    stg.HSI_is_arc = 0;

    // label cells: exactly the tabled texels, at their places
    struct Lab {
        int type, w_sel, nav_type, efis1, adf_type;
        std::vector<label> want;
    } labs[] = {
        {119, 0, 3, 1, 0, {{-65, 0, 176, 96, 184, 128}}},
        {119, 2, 0, 0, 2, {{-65, 0, 192, 64, 200, 96}, {-35, -60, 176, 43, 208, 53}}},
        {583, 1, 5, 1, 0, {{-65, 30, 184, 64, 192, 96}}},
        {120, 2, 0, 1, 0, {}},  // no GPS label
        {120, 1, 2, 0, 2, {{-55, -55, 288, 24, 312, 36}, {-60, 20, 288, 162, 300, 188}}},
        {121, 0, 2, 1, 0, {}},  // no NDB label
        {121, 2, 0, 1, 0, {}},  // no GPS label
        {121, 0, 4, 0, 2, {{60, -58, 288, 54, 324, 72}, {-52, -48, 288, 18, 324, 36}}},
    };
    for (const Lab& l : labs) {
        SCOPED_TRACE(testing::Message() << l.type << " sel " << l.w_sel);
        nav.HSIsel = l.w_sel;
        const int w = l.w_sel == 2 ? 4 : l.w_sel;
        std::memset(nav.nav_type, 0, sizeof nav.nav_type);
        nav.nav_type[w] = l.nav_type;
        nav.EFIS_1_sel = l.efis1;
        nav.nav_type[2] = l.adf_type;
        const auto got = labels(hsi(l.type));
        ASSERT_EQ(got.size(), l.want.size());
        for (size_t i = 0; i < got.size(); i++) {
            EXPECT_NEAR(got[i].cx, l.want[i].cx, 0.51f) << i;
            EXPECT_NEAR(got[i].cy, l.want[i].cy, 0.51f) << i;
            EXPECT_FLOAT_EQ(got[i].s1, l.want[i].s1);
            EXPECT_FLOAT_EQ(got[i].t1, l.want[i].t1);
            EXPECT_FLOAT_EQ(got[i].s2, l.want[i].s2);
            EXPECT_FLOAT_EQ(got[i].t2, l.want[i].t2);
        }
    }

    // 121's TO/FROM text: arc mode, on a VOR only
    nav.HSIsel = 0;
    nav.EFIS_1_sel = 1;
    nav.ntf[0] = 2;
    struct Tf {
        int arc, nav_type;
        size_t n;
    } tfs[] = {{0, 3, 1}, {1, 3, 2}, {1, 4, 1}};
    for (const Tf& t : tfs) {
        stg.HSI_is_arc = t.arc;
        nav.nav_type[0] = t.nav_type;
        const auto got = labels(hsi(121));
        ASSERT_EQ(got.size(), t.n) << t.arc << " " << t.nav_type;
        if (t.n == 2) {
            EXPECT_FLOAT_EQ(got[0].t1, 180.0f) << "FROM";
            EXPECT_NEAR(got[0].cx, -30, 0.51f);
        }
    }
}

// ---------------------------------------------------------------------------
// VOR indicators
// ---------------------------------------------------------------------------

// The HSI's course deviation bar and the wiper VOR's needle as the
// instruments draw them, against the reference's bar offsets and wiper
// angles: a mechanical HSI (card centred at the slot origin, 10 units a
// dot) shown a course of `ang` with `off` / 10 dots, and a wiper shown d dots.
TEST_F(NavInstruments, BarAndWiperAgreeWithTheReference)
{
    std::istringstream in(outside_output("/usr/bin/python3 '" + std::string(AVIORA_SOURCE_DIR) +
                                         "/tests/panel/instruments/nav_laws.py'"));
    std::string line;
    int bars = 0, wipers = 0;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string kind;
        f >> kind;
        SCOPED_TRACE(line);
        if (kind == "bar") {
            float ang, off, dx, dy;
            f >> ang >> off >> dx >> dy;
            nav.OBS_mag[0] = ang;
            nav.hdef_dots[0] = off / cus_dat_7[110];
            const auto bar = frames(hsi(110), 2);
            ASSERT_EQ(bar.size(), 1u);
            EXPECT_NEAR(bar[0].cx - OX, dx, 1e-3f);
            EXPECT_NEAR(bar[0].cy - OY, dy, 1e-3f);
            EXPECT_NEAR(std::remainder(bar[0].angle - ang, 360.0f), 0.0f, 1e-3f) << "along the course";
            bars++;
        } else if (kind == "wiper") {
            float d, want;
            f >> d >> want;
            nav.hdef_dots[0] = d;
            const auto wip = frames(draw(482, [] { update_VOR(0); }), 1);
            ASSERT_EQ(wip.size(), 1u);
            EXPECT_NEAR(std::remainder(wip[0].angle - want, 360.0f), 0.0f, 1e-3f);
            wipers++;
        }
    }
    EXPECT_GT(bars, 10);
    EXPECT_GT(wipers, 3);
}

TEST_F(NavInstruments, VorNeedlesFlagsAndCard)
{
    cus_dat_1[482] = 3;
    cus_dat_2[482] = -40;
    nav.hdef_dots[0] = 2.5f;
    nav.OBS_mag[0] = 120;
    auto q = draw(131, [] { update_VOR(0); });
    ASSERT_EQ(frames(q, 0).size(), 1u);
    EXPECT_NEAR(frames(q, 0)[0].cx - OX, 30, 0.02f);
    EXPECT_NEAR(ang(layer(q, 1).at(0)), -120, 0.05f);
    q = draw(482, [] { update_VOR(0); });
    const auto wip = frames(q, 1);
    ASSERT_EQ(wip.size(), 1u);
    EXPECT_NEAR(ang(wip[0]), -37.5f, 0.05f);
    EXPECT_NEAR(wip[0].cx - OX, 3, 0.02f);
    EXPECT_NEAR(wip[0].cy - OY, -40, 0.02f);

    for (int type : {131, 481, 482, 545}) {
        const int side = (type == 481 || type == 545) ? 1 : 0;
        for (int ntf = 0; ntf <= 3; ntf++) {
            SCOPED_TRACE(testing::Message() << type << " ntf " << ntf);
            nav.ntf[side] = ntf;
            nav.nav_type[side] = 4;
            q = draw(type, [side] { update_VOR(side); });
            const size_t to = frames(q, 2).size(), from = frames(q, 3).size(), off = frames(q, 5).size();
            EXPECT_EQ(to, ntf == 1 ? 1u : 0u);
            EXPECT_EQ(from, ntf == 2 ? 1u : 0u);
            EXPECT_EQ(off, ntf == 0 ? 1u : 0u);
            EXPECT_TRUE(frames(q, 4).empty()) << "glideslope received: no flag";
        }
        nav.nav_type[side] = 3;
        q = draw(type, [side] { update_VOR(side); });
        EXPECT_EQ(frames(q, 4).size(), 1u);
        const bool gs_needle = type != 545;
        EXPECT_EQ(frames(q, type >= 482 ? 0 : 1).size(), gs_needle ? 1u : 0u);
    }
    // 480's card turns though it has no knob; 131's knob turns NAV 1
    q = draw(480, [] { update_VOR(0); });
    EXPECT_NEAR(ang(layer(q, 1).at(0)), -120, 0.05f);
    click(-44, -52);
    draw(131, [] { update_VOR(0); });
    EXPECT_FLOAT_EQ(nav.OBS_mag[0], 121);
    click(-44, -52);
    draw(480, [] { update_VOR(0); });
    EXPECT_FLOAT_EQ(nav.OBS_mag[0], 121);
}

// ---------------------------------------------------------------------------
// RMI and ADF indicators
// ---------------------------------------------------------------------------

TEST_F(NavInstruments, NeedlesSwingTheShortWayAtTheirRate)
{
    nav.rel_crs[2] = 10;
    rmi_reset_needles();
    for (int i = 0; i < 400; i++) draw(133, update_RMI_ADF);
    EXPECT_NEAR(rmi_needle_angle(2), 10, 0.01f);
    nav.rel_crs[2] = -10;  // 350
    float prev = 10;
    for (int i = 0; i < 20; i++) {
        draw(133, update_RMI_ADF);
        const float a = rmi_needle_angle(2);
        const float moved = std::remainder(a - prev, 360.0f);
        EXPECT_LT(moved, 0.0f) << "through 0, never through 180";
        EXPECT_NEAR(moved, std::remainder(350 - prev, 360.0f) * 0.05f, 1e-3f) << "the error a second";
        prev = a;
    }
    // an error of 170: 45 a second
    nav.rel_crs[3] = 170;
    draw(136, update_RMI_ADF);
    EXPECT_NEAR(rmi_needle_angle(3), 45 * 0.05f, 1e-4f);
    // two instruments on ADF 2 in one frame: twice as far
    draw(136, update_RMI_ADF);
    draw(145, update_RMI_ADF);
    EXPECT_NEAR(rmi_needle_angle(3), 3 * 45 * 0.05f, 1e-3f);
    // a receiver switched off stands its needle, still drawn
    nav.power[3] = 0;
    const auto q = draw(136, update_RMI_ADF);
    EXPECT_NEAR(rmi_needle_angle(3), 3 * 45 * 0.05f, 1e-3f);
    ASSERT_EQ(frames(q, 1).size(), 1u);
    EXPECT_NEAR(ang(frames(q, 1)[0]), 3 * 45 * 0.05f, 0.05f);
}

TEST_F(NavInstruments, RmiSourcesCardsAndButtons)
{
    // no station: NAV 1 and 2 parked at -90 and +90
    nav.rel_crs[0] = nav.rel_crs[1] = 33;
    draw(133, update_RMI_ADF);
    EXPECT_FLOAT_EQ(nav.rel_crs[0], -90);
    EXPECT_FLOAT_EQ(nav.rel_crs[1], 90);

    // the RMI_SEL needle by the selector, out of range NAV 1
    nav.nav_type[0] = nav.nav_type[1] = 3;
    struct Case {
        int sel;
        int frame0, frame1;  // needles drawn on each frame
        int moves;           // the receiver whose needle moves
    } cases[] = {{0, 1, 0, 0}, {1, 0, 1, 1}, {2, 1, 0, 4}, {5, 1, 0, 0}, {-2, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sel);
        rmi_reset_needles();
        nav.RMIsel = c.sel;
        for (int k = 0; k < 5; k++) nav.rel_crs[k] = 40;
        const auto q = draw(551, update_RMI_ADF);
        EXPECT_EQ((int)frames(q, 0).size(), c.frame0);
        EXPECT_EQ((int)frames(q, 1).size(), c.frame1);
        for (int k = 0; k < 5; k++) EXPECT_EQ(rmi_needle_angle(k) != 0.0f, k == c.moves) << k;
    }

    // the slaved card follows the electric gyro only with an inverter working
    flt[0].psi_ind_mag[1] = 100;
    draw(151, update_RMI_ADF);
    EXPECT_FLOAT_EQ(nav.CARD_mag[0], 100);
    flt[0].fail_stat[50] = 6;
    flt[0].psi_ind_mag[1] = 120;
    auto q = draw(151, update_RMI_ADF);
    EXPECT_FLOAT_EQ(nav.CARD_mag[0], 100) << "frozen";
    EXPECT_NEAR(ang(layer(q, 1).at(0)), -100, 0.05f);
    EXPECT_EQ(frames(q, 0).size() + frames(q, 1).size(), 2u) << "needles still drawn";
    stg.inverter[1] = 1;
    draw(151, update_RMI_ADF);
    EXPECT_FLOAT_EQ(nav.CARD_mag[0], 120);
    // the hand-set card of 133 by its knob, untouched by the gyro
    nav.CARD_mag[2] = 0.5f;
    click(-43, -51);
    q = draw(133, update_RMI_ADF);
    EXPECT_FLOAT_EQ(std::fabs(std::remainder(nav.CARD_mag[2] - 0.5f, 360.0f)), 1.0f) << "one degree a click";
    EXPECT_GE(nav.CARD_mag[2], 0.0f);
    EXPECT_NEAR(std::remainder(ang(layer(q, 1).at(0)) + nav.CARD_mag[2], 360.0f), 0.0f, 0.05f) << "the card as set, not the heading";

    // RMI_NADF12: the buttons toggle the needles' sources
    nav.RMI_L_adf = 1;
    nav.RMI_R_adf = 0;
    q = draw(154, update_RMI_ADF);
    EXPECT_EQ(layer(q, 4).size(), 2u);
    click(-55, -58);
    q = draw(154, update_RMI_ADF);
    EXPECT_EQ(nav.RMI_L_adf, 0);
    click(55 + 13, -58 - 13);
    draw(154, update_RMI_ADF);
    EXPECT_EQ(nav.RMI_R_adf, 1);
    rmi_reset_needles();
    for (int k = 0; k < 5; k++) nav.rel_crs[k] = 40;
    draw(154, update_RMI_ADF);
    EXPECT_NE(rmi_needle_angle(0), 0.0f) << "left on NAV 1";
    EXPECT_NE(rmi_needle_angle(3), 0.0f) << "right on ADF 2";
    EXPECT_EQ(rmi_needle_angle(2), 0.0f);
    EXPECT_EQ(rmi_needle_angle(1), 0.0f);
}

}  // namespace

}  // namespace ins_nav_test
