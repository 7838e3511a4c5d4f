// The wind-flow lines, the tow and sling lines, the slung load and the
// refuelling line with its fuel, read back in world metres.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "tests/aircraft_draw/ad_draw_fixture.h"
#include "tests/scenery_objects/objects_cover_calls.h"
#include "tests/scenery_objects/objects_fb_world.h"
#include "tests/support/kept_records.h"

namespace {

class LinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_.keep(stg).keep(env).keep(atm).keep(mnw).keep(ren);
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        cover_calls = cover_calls_struct{};
        cover_calls.record = true;  // the wind as steady air
        cover_calls.real = {"wind lines", "tow lines", "load", "refuel"};
        ren.current_alpha = 1.0f;
        glShadeModel(GL_SMOOTH);  // as the program draws (the lines fade along)
        for (int p = 0; p < 2; p++) flt[p].cos_psi = flt[p].cos_the = flt[p].cos_phi = 1.0f;
    }
    void TearDown() override
    {
        cover_calls = cover_calls_struct{};
        kept_.put_back();
    }
    KeptRecords kept_;
};

TEST_F(LinesTest, WindLinesShowATenthOfASecondOfTwiceTheMeanWind)
{
    veh[0].size_tot = 10.0f;
    flt[0].dob_x = 100.0, flt[0].dob_y = 50.0, flt[0].dob_z = -30.0;
    atm.wind_X_msc = 5.0f, atm.wind_Y_msc = 0.5f, atm.wind_Z_msc = -10.0f;
    const std::vector<fbw_prim> lines = fbw_of_kind(fbw_capture(200.0f, plot_wind_lines), fb_prim::LINE);
    EXPECT_EQ(cover_calls.wind_samples, 605);
    ASSERT_EQ(lines.size(), 605u);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const fbw_prim& l : lines) {
        const float* a = l.v[0].xyz;
        const float* b = l.v[1].xyz;
        EXPECT_NEAR(b[0] - a[0], 1.0f, 0.01f);
        EXPECT_NEAR(b[1] - a[1], 0.1f, 0.01f);
        EXPECT_NEAR(b[2] - a[2], -2.0f, 0.01f);
        EXPECT_NEAR(l.v[0].rgba[1], 1.0f, 1e-3f);  // green, fading to the tip
        EXPECT_NEAR(l.v[0].rgba[3], 1.0f, 1e-3f);
        EXPECT_NEAR(l.v[1].rgba[3], 0.0f, 1e-3f);
        x0 = std::min(x0, a[0]), x1 = std::max(x1, a[0]), y0 = std::min(y0, a[1]), y1 = std::max(y1, a[1]);
    }
    EXPECT_NEAR(x0, 90.0f, 0.01f);
    EXPECT_NEAR(x1, 110.0f, 0.01f);
    EXPECT_NEAR(y0, 46.0f, 0.01f);
    EXPECT_NEAR(y1, 54.0f, 0.01f);
    // an aircraft without a size asks for no grid at all
    veh[0].size_tot = 0.0f;
    EXPECT_TRUE(fbw_capture(200.0f, plot_wind_lines).empty());
}

TEST_F(LinesTest, TowAndSlingLinesOnlyWhileInUse)
{
    const float tow[2][3] = {{1, 2, 3}, {-40, 5, 60}}, jet[2][3] = {{0, 1, 0}, {0, -20, 0}};
    std::copy(&tow[0][0], &tow[0][0] + 6, &env.tow_line[0][0]);
    std::copy(&jet[0][0], &jet[0][0] + 6, &env.jet_line[0][0]);
    stg.tow_waiting = stg.tow_inprog = stg.win_waiting = stg.win_inprog = 0;
    veh[0].jett_is_slung = 1;
    flt[0].m_jettison = 0.0f;
    while (glGetError() != GL_NO_ERROR) {
    }
    EXPECT_TRUE(fbw_capture(100.0f, plot_tow_lines).empty());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));  // the empty batch closed
    int* const flags[] = {&stg.tow_waiting, &stg.tow_inprog, &stg.win_waiting, &stg.win_inprog};
    for (int* f : flags) {
        *f = 1;
        const std::vector<fbw_prim> l = fbw_of_kind(fbw_capture(100.0f, plot_tow_lines), fb_prim::LINE);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_NEAR(l[0].v[1].xyz[0], -40.0f, 0.01f);
        EXPECT_NEAR(l[0].v[0].rgba[0] + l[0].v[0].rgba[1] + l[0].v[0].rgba[2], 0.0f, 1e-3f);  // black
        *f = 0;
    }
    flt[0].m_jettison = 50.0f;
    const std::vector<fbw_prim> l = fbw_of_kind(fbw_capture(100.0f, plot_tow_lines), fb_prim::LINE);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NEAR(l[0].v[1].xyz[1], -20.0f, 0.01f);
}

// Six outward faces of the load's edge, square to the world axes.
TEST_F(LinesTest, SlungLoadIsACubeAtTheSlingsEnd)
{
    env.jet_line[1][0] = 3.0f, env.jet_line[1][1] = -20.0f, env.jet_line[1][2] = 7.0f;
    flt[0].jett_size = 2.0f;
    const std::vector<fbw_prim> polys = fbw_of_kind(fbw_capture(50.0f, plot_slung_load), fb_prim::POLYGON);
    ASSERT_FALSE(polys.empty());
    for (const fbw_prim& p : polys) {
        ASSERT_GE(p.v.size(), 3u);
        float c[3] = {0, 0, 0};
        for (const fbw_vertex& v : p.v) {
            EXPECT_NEAR(std::fabs(v.xyz[0] - 3.0f), 1.0f, 0.01f);
            EXPECT_NEAR(std::fabs(v.xyz[1] + 20.0f), 1.0f, 0.01f);
            EXPECT_NEAR(std::fabs(v.xyz[2] - 7.0f), 1.0f, 0.01f);
            EXPECT_GE(v.s, -1e-4f);
            EXPECT_LE(v.s, 0.25f + 1e-4f);
            EXPECT_GE(v.t, 0.5f - 1e-4f);
            for (int k = 0; k < 3; k++) c[k] += v.xyz[k] / float(p.v.size());
        }
        // the corner order turns the face's normal outwards
        const float* a = p.v[0].xyz;
        const float* b = p.v[1].xyz;
        const float* d = p.v[2].xyz;
        const float u[3] = {d[0] - b[0], d[1] - b[1], d[2] - b[2]}, w[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        EXPECT_GT(n[0] * (c[0] - 3.0f) + n[1] * (c[1] + 20.0f) + n[2] * (c[2] - 7.0f), 0.0f);
    }
}

// The line within 250 m of the tanker in slot 1; within 5 m its fuel
// spread over the tanks, each up to its share.
TEST_F(LinesTest, RefuellingLineAndFuel)
{
    veh[0].has_refuel = veh[1].has_refuel = 1;
    veh[0].refuel_xyz[0] = 0.0f, veh[0].refuel_xyz[1] = 1.0f, veh[0].refuel_xyz[2] = -3.0f;
    veh[1].refuel_xyz[0] = 0.0f, veh[1].refuel_xyz[1] = -1.0f, veh[1].refuel_xyz[2] = 20.0f;
    veh[0].num_tanks = 2;
    veh[0].m_fuel_tot = 1000.0f;
    veh[0].tank_rat[0] = 0.5f, veh[0].tank_rat[1] = 0.3f, veh[0].tank_rat[2] = 0.2f;
    mnw.prd_FM = 0.1f;
    const float rate = 7370.0f * con.lbstokgs / 60.0f * 0.1f;  // kg in one frame
    struct Case {
        float gap;
        bool line, fuel;
    } const cases[] = {{250.0f, false, false}, {249.0f, true, false}, {5.0f, true, false}, {4.9f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        // tanker's point c.gap m ahead of the user's: positions 2 m up and 23 m aft apart
        flt[0].dob_x = 0.0, flt[0].dob_y = 0.0, flt[0].dob_z = 0.0;
        flt[1].dob_x = 0.0, flt[1].dob_y = 2.0, flt[1].dob_z = -23.0 - double(c.gap);
        flt[0].m_fuel[0] = 100.0f, flt[0].m_fuel[1] = 300.0f, flt[0].m_fuel[2] = 7.0f;
        const std::vector<fbw_prim> l = fbw_of_kind(fbw_capture(400.0f, plot_refuel), fb_prim::LINE);
        ASSERT_EQ(l.size(), c.line ? 1u : 0u);
        EXPECT_NEAR(flt[0].m_fuel[0], 100.0f + (c.fuel ? rate / 2.0f : 0.0f), 1e-3f);
        EXPECT_EQ(flt[0].m_fuel[1], 300.0f);  // full already
        EXPECT_EQ(flt[0].m_fuel[2], 7.0f);    // not one of its tanks
        if (c.line) {
            EXPECT_NEAR(l[0].v[0].rgba[3], 0.25f, 1e-3f);
        }
    }
    // a record claiming more tanks than there are fills the three
    veh[0].num_tanks = 5;
    flt[0].m_fuel_total = 123.0f;
    flt[1].dob_z = -23.0;
    flt[0].m_fuel[0] = flt[0].m_fuel[1] = flt[0].m_fuel[2] = 0.0f;
    plot_refuel();
    for (int i = 0; i < 3; i++) EXPECT_NEAR(flt[0].m_fuel[i], rate / 3.0f, 1e-3f) << i;
    EXPECT_EQ(flt[0].m_fuel_total, 123.0f);
}

}  // namespace
