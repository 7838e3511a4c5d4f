// The path gates over the scene: where a gate stands and how large it is,
// which runway ends get their gates, the grid's two brightnesses, the
// runways drawn, and the glass the panel's forward view clips them to. What
// is drawn is read back through feedback with a world-to-window scale.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

#include "records/rec_navdb.h"
#include "records/rec_region.h"
#include "tests/panel/glass/glass_test_support.h"
#include "tests/support/kept_records.h"

namespace {

// ---------------------------------------------------------------------------
// Gates
// ---------------------------------------------------------------------------

class Hoops : public ::testing::Test {
protected:
    void SetUp() override { CON_init_tables(); }
};

TEST_F(Hoops, FirstGateIsFortyByTwentyOverTheEnd)
{
    // an end at (1000, 200, -3000) approached heading north
    const float e[3] = {1000.0f, 200.0f, -3000.0f};
    hoops_gate g;
    hoops_gate_at(e, 0.0f, 0.1f * con.nmtomtrs, &g);
    const float d = 0.1f * con.nmtomtrs;
    // the posts stand 40 m apart across the approach, 20 m tall, the gate's
    // centre 9.26 m above the end, d metres south of it
    EXPECT_NEAR(g.b_bot[0] - g.a_bot[0], 40.0f, 1e-3f);
    EXPECT_NEAR(g.a_top[1] - g.a_bot[1], 20.0f, 1e-3f);
    EXPECT_NEAR(0.5f * (g.a_top[1] + g.a_bot[1]) - e[1], 9.26f, 1e-3f);
    EXPECT_NEAR(g.a_bot[1] - e[1], 9.26f - 10.0f, 1e-3f);
    EXPECT_NEAR(g.a_bot[2], e[2] + d, 1e-2f);
    EXPECT_NEAR(g.b_bot[2], e[2] + d, 1e-2f);
    EXPECT_NEAR(0.5f * (g.a_bot[0] + g.b_bot[0]), e[0], 1e-3f);

    // heading 90: the gate lies west of the end, its posts north and south
    hoops_gate_at(e, 90.0f, 1000.0f, &g);
    EXPECT_NEAR(0.5f * (g.a_bot[0] + g.b_bot[0]), e[0] - 1000.0f, 1e-2f);
    EXPECT_NEAR(g.b_bot[2] - g.a_bot[2], 40.0f, 1e-2f);
    // beyond 1000 m the gate grows: 2.9 nm out about 215 by 107 m
    hoops_gate_at(e, 0.0f, 2.9f * con.nmtomtrs, &g);
    EXPECT_NEAR(g.b_bot[0] - g.a_bot[0], 4.0f * 0.029f * con.nmtomtrs, 0.01f);
    EXPECT_NEAR(g.a_top[1] - g.a_bot[1], 107.4f, 0.1f);
}

TEST_F(Hoops, GatesOnlyForEndsWithinSixNm)
{
    const float e[3] = {0.0f, 0.0f, 0.0f};
    hoops_gate g[HOOPS_GATES];
    float d[HOOPS_GATES];
    EXPECT_EQ(hoops_end_gates(e, 0.0f, 11112.0f, 0.0f, g, d), 0);
    EXPECT_EQ(hoops_end_gates(e, 0.0f, 0.0f, -11112.0f, g, d), 0);
    ASSERT_EQ(hoops_end_gates(e, 0.0f, 11111.0f, 0.0f, g, d), HOOPS_GATES);
    // 0.1, 0.3 ... 2.9 nm, fading from nearly half strength
    for (int k = 0; k < HOOPS_GATES; k++) EXPECT_NEAR(d[k], (0.1f + 0.2f * (float)k) * con.nmtomtrs, 0.05f) << k;
    EXPECT_NEAR(hoops_gate_alpha(d[0]), 0.5f - 0.1f / 6.0f, 1e-5f);
    EXPECT_NEAR(hoops_gate_alpha(d[14]), 0.5f - 2.9f / 6.0f, 1e-5f);
    EXPECT_EQ(hoops_gate_alpha(4.0f * con.nmtomtrs), 0.0f);
    EXPECT_EQ(hoops_end_gates(e, 0.0f, NAN, 0.0f, g, d), 0);
}

// ---------------------------------------------------------------------------
// The wire-frame
// ---------------------------------------------------------------------------

// A line drawn, in world metres, with its colour.
struct hoops_seg {
    float a[3], b[3];
    float g, alpha;
};

constexpr float HS = 150000.0f;  // world metres to the window's half width

class HoopsScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        kept_.keep(env).keep(planexyz).keep(apt_lcl_to_wrl).keep(apt_lcl_max);
        kept_apt_ = vec_apt;
        kept_geo_ = vec_rwy_geo;
        // Earth's grid over 225 by 200 km: 500 m a cell, nodes flat at 0
        env.planet = 0;
        env.lo_x = -112500.0f, env.hi_x = 112500.0f;
        env.lo_z = -100000.0f, env.hi_z = 100000.0f;
        for (int i = 0; i < REGN_DIM_I; i++)
            for (int j = 0; j < REGN_DIM_J; j++) {
                planexyz[i][j][0] = env.lo_x + 500.0f * (float)i;
                planexyz[i][j][1] = 0.0f;
                planexyz[i][j][2] = env.lo_z + 500.0f * (float)j;
            }
        // the aircraft in cell (225, 200) at the origin heading north
        ren.ic_plot = 225, ren.jc_plot = 200;
        flt[0].dob_x = 0.0, flt[0].dob_z = 0.0, flt[0].psi = 0.0f;
        ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
        ren.hud_brt = 0.8f;
        ren.current_alpha = 1.0f;
        ren.view_type_act = 1524;
        // one airport, one runway 3000 m north-south 5 km ahead
        vec_apt.assign(1, vec_apt_struct{});
        vec_apt[0].rwy.assign(1, vec_rwy_struct{});
        runway_at(0.0f, -5000.0f);
        apt_lcl_to_wrl[0] = 0;
        apt_lcl_max = 0;
    }
    void TearDown() override
    {
        vec_apt = kept_apt_;
        vec_rwy_geo = kept_geo_;
        ren.view_type_act = 0;
    }
    // Runway 36/18 centred at (x, z), 3000 m long, 40 wide, in two pieces.
    static void runway_at(float x, float z, int surf = 1)
    {
        vec_rwy_struct& r = vec_apt[0].rwy[0];
        r = vec_rwy_struct{};
        std::snprintf(r.num_str, sizeof r.num_str, "36");
        r.psi_true = 0.0f;
        r.len = 3000.0f;
        r.surf_tex = surf;
        r.geo_ind = 0;
        vec_rwy_geo.assign(1, {});
        auto& pol = vec_rwy_geo[0].vec_rwy_pol;
        pol.assign(2, vec_rwy_pol_struct{});
        // a piece's xyz[0] and xyz[1] are its two corners across the runway
        // at its near end: the first piece at the south end, the last's
        // second pair at the north end
        const float lo = z + 1500.0f, mid = z, hi = z - 1500.0f;
        const float p0[2][3] = {{x - 20.0f, 0.0f, lo}, {x + 20.0f, 0.0f, lo}};
        const float p1[2][3] = {{x - 20.0f, 0.0f, hi}, {x + 20.0f, 0.0f, hi}};
        (void)mid;
        std::memcpy(pol[0].xyz, p0, sizeof p0);
        std::memcpy(pol[1].xyz, p1, sizeof p1);
    }
    // The lines drawn, brought back to world metres.
    static std::vector<hoops_seg> draw(void (*routine)() = HUD_HOOPS_plot)
    {
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glScalef(1.0f / HS, 1.0f / HS, 1.0f / HS);
        const auto prims = fb_capture(routine);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        auto world = [&](const fb_vertex& v, float out[3]) {
            out[0] = ((v.x - (float)vp[0]) / (0.5f * (float)vp[2]) - 1.0f) * HS;
            out[1] = ((v.y - (float)vp[1]) / (0.5f * (float)vp[3]) - 1.0f) * HS;
            out[2] = (2.0f * v.z - 1.0f) * HS;
        };
        std::vector<hoops_seg> out;
        for (const fb_prim& p : prims) {
            if (p.kind != fb_prim::LINE) continue;
            hoops_seg s{};
            world(p.v[0], s.a);
            world(p.v[1], s.b);
            s.g = p.v[0].g;
            s.alpha = p.v[0].a;
            out.push_back(s);
        }
        return out;
    }
    // Lines whose ends lie within tol metres of a and b (either way round).
    static int lines_between(const std::vector<hoops_seg>& s, const float a[3], const float b[3], float tol = 0.5f)
    {
        auto near = [tol](const float* p, const float* q) {
            return std::fabs(p[0] - q[0]) < tol && std::fabs(p[1] - q[1]) < tol && std::fabs(p[2] - q[2]) < tol;
        };
        int n = 0;
        for (const hoops_seg& x : s)
            if ((near(x.a, a) && near(x.b, b)) || (near(x.a, b) && near(x.b, a))) n++;
        return n;
    }
    // The gates' bottom bars drawn: level lines 40 m or more long off the
    // ground (the grid and the outlines lie on it).
    static int gate_bars(const std::vector<hoops_seg>& s)
    {
        int n = 0;
        for (const hoops_seg& x : s)
            if (std::fabs(x.a[1]) > 0.05f && std::fabs(x.a[1] - x.b[1]) < 0.05f && std::hypot(x.a[0] - x.b[0], x.a[2] - x.b[2]) > 39.0f)
                n++;
        return n;
    }
    KeptRecords kept_;
    std::vector<vec_apt_struct> kept_apt_;
    std::vector<vec_rwy_geo_struct> kept_geo_;
};

TEST_F(HoopsScene, GridIsHalfBrightWithinNineteenCellsAndQuarterBeyond)
{
    const auto s = draw();
    // the lines from node (i, j) eastwards (along j) at i 206 (19 west of
    // the centre) and 205 (20 west), on the row j 200
    auto colour_from = [&](int i, int j) {
        for (const hoops_seg& x : s)
            if (std::fabs(x.a[0] - planexyz[i][j][0]) < 0.5f && std::fabs(x.a[2] - planexyz[i][j][2]) < 0.5f &&
                std::fabs(x.b[0] - planexyz[i][j + 1][0]) < 0.5f && std::fabs(x.b[2] - planexyz[i][j + 1][2]) < 0.5f)
                return x.g;
        return -1.0f;
    };
    EXPECT_NEAR(colour_from(206, 200), 0.5f * 0.8f, 1e-3f);
    EXPECT_NEAR(colour_from(205, 200), 0.25f * 0.8f, 1e-3f);
    EXPECT_NEAR(colour_from(244, 200), 0.5f * 0.8f, 1e-3f);
    EXPECT_NEAR(colour_from(245, 200), 0.25f * 0.8f, 1e-3f);
}

TEST_F(HoopsScene, RunwayOutlineAndGatesOfBothEnds)
{
    const auto s = draw();
    const auto& pol = vec_rwy_geo[0].vec_rwy_pol;
    EXPECT_EQ(lines_between(s, pol[1].xyz[0], pol[1].xyz[1]), 1);
    EXPECT_EQ(lines_between(s, pol[0].xyz[0], pol[1].xyz[0]), 1);
    // both ends within 6 nm: 15 gates each, two posts and a bar a gate
    EXPECT_EQ(gate_bars(s), 30);
    // the first gate of the south end (approach heading north), its posts
    // at full green x 0.75 and nearly half the alpha
    const float e[3] = {0.0f, 0.0f, -5000.0f + 1500.0f};
    hoops_gate g;
    hoops_gate_at(e, 0.0f, 0.1f * con.nmtomtrs, &g);
    EXPECT_EQ(lines_between(s, g.a_top, g.a_bot), 1);
    EXPECT_EQ(lines_between(s, g.b_top, g.b_bot), 1);
    EXPECT_EQ(lines_between(s, g.a_bot, g.b_bot), 1);
    for (const hoops_seg& x : s)
        if (std::fabs(x.a[0] - g.a_top[0]) < 0.5f && std::fabs(x.a[1] - g.a_top[1]) < 0.5f &&
            std::fabs(x.a[2] - g.a_top[2]) < 0.5f) {
            EXPECT_NEAR(x.g, 0.75f * 0.8f, 1e-3f);
            EXPECT_NEAR(x.alpha, 0.5f - 0.1f / 6.0f, 1e-3f);
        }
}

TEST_F(HoopsScene, EndsFarOffGetNoGatesAndWaterRunwaysDo)
{
    // 12 km ahead: both ends beyond 6 nm, outline only
    runway_at(0.0f, -15000.0f);
    auto s = draw();
    EXPECT_EQ(gate_bars(s), 0);
    EXPECT_EQ(lines_between(s, vec_rwy_geo[0].vec_rwy_pol[1].xyz[0], vec_rwy_geo[0].vec_rwy_pol[1].xyz[1]), 1);
    // a water runway close by is gated like any other
    runway_at(0.0f, -5000.0f, 177);
    EXPECT_EQ(gate_bars(draw()), 30);
    // a taxiway segment is not drawn
    vec_apt[0].rwy[0].num_str[0] = 'x';
    s = draw();
    EXPECT_EQ(gate_bars(s), 0);
    EXPECT_EQ(lines_between(s, vec_rwy_geo[0].vec_rwy_pol[1].xyz[0], vec_rwy_geo[0].vec_rwy_pol[1].xyz[1]), 0);
}

TEST_F(HoopsScene, RunwayWithOnlyItsFarCornerInTheWindowIsDrawn)
{
    // the window reaches 18.52 km ahead and 2 km more; the runway's north
    // end corner (last piece's second) inside, the south one outside
    vec_rwy_struct& r = vec_apt[0].rwy[0];
    runway_at(0.0f, -20000.0f);
    auto& pol = vec_rwy_geo[0].vec_rwy_pol;
    // stretch: first piece's first corner well outside, the far one in
    pol[0].xyz[0][2] = pol[0].xyz[1][2] = 30000.0f;
    pol[0].xyz[0][0] = 30000.0f;
    pol[1].xyz[1][2] = -20000.0f;
    (void)r;
    auto s = draw();
    EXPECT_EQ(lines_between(s, pol[1].xyz[0], pol[1].xyz[1]), 1);
    // and with both outside it is left out
    pol[1].xyz[1][2] = -21000.0f;
    pol[1].xyz[1][0] = 0.0f;
    s = draw();
    EXPECT_EQ(lines_between(s, pol[1].xyz[0], pol[1].xyz[1]), 0);
}

TEST_F(HoopsScene, PanelViewClipsToTheGlassTheHeadUpViewDoesNot)
{
    veh[0].HUD_ctr_x = 512.0f;
    veh[0].HUD_ctr_y[0] = 400.0f;
    veh[0].HUD_ctr_y[8] = 380.0f;
    veh[0].HUD_del_x = 100.0f;
    veh[0].HUD_del_y = 80.0f;
    mnw.look_up = 30.0f;
    mnw.win_x = mnw.win_y = 0.0f;
    const GLint mark[4] = {1, 2, 3, 4};
    auto box_after = [&]() {
        glScissor(mark[0], mark[1], mark[2], mark[3]);
        glDisable(GL_SCISSOR_TEST);
        draw();
        std::array<GLint, 4> b{};
        glGetIntegerv(GL_SCISSOR_BOX, b.data());
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        return b;
    };
    ren.view_type_act = 1524;
    EXPECT_EQ(box_after(), (std::array<GLint, 4>{1, 2, 3, 4}));
    ren.view_type_act = 1500;
    ren.cockpit_lite_on = 0;
    const float xs = mnw.xy_scale;
    auto b = box_after();
    EXPECT_EQ(b[0], (GLint)((512.0f - 100.0f) * xs));
    EXPECT_EQ(b[1], (GLint)((400.0f - 30.0f - 80.0f) * xs));
    // lit, with the lit picture there: the lit bitmap's centre
    ren.cockpit_lite_on = 1;
    ren.view_bmp_avail[8] = 1;
    b = box_after();
    EXPECT_EQ(b[1], (GLint)((380.0f - 30.0f - 80.0f) * xs));
    ren.view_bmp_avail[8] = 0;
    ren.cockpit_lite_on = 0;
}

// A display that draws its own terrain picture asks for the outlines and
// gates alone: no grid line (a half or a quarter of the brightness), and no
// clip to the glass even in the panel's forward view.
TEST_F(HoopsScene, RunwaysAloneLeaveOutTheGridAndTheGlass)
{
    veh[0].HUD_ctr_x = 512.0f;
    veh[0].HUD_del_x = 100.0f;
    veh[0].HUD_del_y = 80.0f;
    ren.view_type_act = 1500;
    glScissor(1, 2, 3, 4);
    glDisable(GL_SCISSOR_TEST);
    const auto s = draw(HUD_HOOPS_runways);
    std::array<GLint, 4> b{};
    glGetIntegerv(GL_SCISSOR_BOX, b.data());
    EXPECT_EQ(b, (std::array<GLint, 4>{1, 2, 3, 4}));
    EXPECT_EQ(gate_bars(s), 30);
    const auto& pol = vec_rwy_geo[0].vec_rwy_pol;
    EXPECT_EQ(lines_between(s, pol[1].xyz[0], pol[1].xyz[1]), 1);
    for (const hoops_seg& x : s) {
        EXPECT_GT(std::fabs(x.g - 0.5f * 0.8f), 1e-3f) << "a grid line";
        EXPECT_GT(std::fabs(x.g - 0.25f * 0.8f), 1e-3f) << "a grid line";
    }
}

}  // namespace
