// The visible engine wash: the rings and their free slot, the trail
// direction of a new particle, its roll rate, one frame's motion and the
// wire tube drawn from it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scenery_objects/scenery_objects.h"
#include "tests/aircraft_draw/ad_draw_fixture.h"
#include "tests/scenery_objects/objects_fb_world.h"
#include "tests/support/kept_records.h"
#include "records/rec_atm.h"

namespace {

// Spawning and plotting both work on global records, so each test starts from emptied rings, zero
// frame time, still air, far-off region edges and ground far below. A test then changes just the
// inputs it is about, and the records are put back afterwards.
class Wash : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_.keep(scn).keep(veh[0]).keep(flt[0]).keep(env).keep(atm).keep(mnw).keep(ren);
        // Each ring restarts at index 0 with its slots free, so the tests can name slots by
        // number: the first spawn lands in slot 0, the next in slot 1.
        for (int e = 0; e < SCN_WASH_RINGS; e++) {
            scn.cont_index[e] = 0;
            for (int i = 0; i < SCN_WASH_PARTS; i++) scn.cont_inited[e][i] = 0;
        }
        veh_struct& v = veh[0];
        v.num_engines = 2;
        for (int e = 0; e < 8; e++) {
            v.engn_type[e] = 0;
            v.semilen_SEG[e] = 1.0f;
            v.prop_dir[e] = 1.0f;
            v.Xarm[e] = 0.0f;
            flt[0].POINT_side_wash[e] = 0.0f;
        }
        // Particles are held above this height, so it lies far below any test position until a
        // test raises it.
        flt[0].terrain_y_cg = -1000.0f;
        env.lo_x = env.lo_z = -50000.0f;
        env.hi_x = env.hi_z = 50000.0f;
        atm.wind_X_msc = atm.wind_Y_msc = atm.wind_Z_msc = 0.0f;
        mnw.paused = 0;
        // With a zero period a plotting pass lays the corners without ageing or moving anything;
        // the motion test sets its own period.
        mnw.prd_FM = 0.0f;
        ren.current_alpha = 1.0f;
        ren.night_vision_on = 0;
    }
    void TearDown() override { kept_.put_back(); }
    // The wash's own velocity is zero here, and one value serves for both size arguments. The
    // stored size is still random about it.
    static void spawn(int en, float x, float y, float z, float size = 1.0f, float life = 10.0f)
    {
        spawn_vis_wash(x, y, z, 0.0f, 0.0f, 0.0f, size, size, life, en);
    }
    static int live(int en)
    {
        int n = 0;
        for (int i = 0; i < SCN_WASH_PARTS; i++) n += scn.cont_inited[en][i] != 0;
        return n;
    }
    KeptRecords kept_;
};

// The index names the slot the next spawn will fill, and that slot is kept empty, so a ring of
// 1000 slots holds at most 999 particles.
TEST_F(Wash, RingsKeepAFreeSlotAfterTheNewest)
{
    // too small to see, or no such ring: nothing stored
    spawn(0, 0, 0, 0, 0.0099f);
    spawn(-1, 0, 0, 0);
    spawn(8, 0, 0, 0);
    EXPECT_EQ(scn.cont_index[0], 0);
    EXPECT_EQ(live(0), 0);
    spawn(0, 0, 0, 0, 0.01f);
    EXPECT_EQ(scn.cont_index[0], 1);
    // a full ring holds 999 and drops its oldest for each new one
    for (int k = 1; k < 1000; k++) spawn(0, float(k), 0, 0);
    // After 1000 spawns the last filled slot 999, the index wrapped to 0, and particle 0 was
    // cleared to keep the gap.
    EXPECT_EQ(live(0), 999);
    EXPECT_EQ(scn.cont_index[0], 0);
    EXPECT_EQ(scn.cont_inited[0][0], 0) << "the slot after the newest";
    EXPECT_EQ(scn.cont_inited[0][999], 1);
    spawn(0, 1000.0f, 0, 0);
    EXPECT_EQ(live(0), 999);
    EXPECT_EQ(scn.cont_inited[0][1], 0) << "the oldest gave way";
    EXPECT_EQ(scn.cont_xyz[0][0][0], 1000.0f);
}

// Heading and slope come from the step between a particle and the one before it: south (+z) is
// heading 0, east is -90, and a climb gives a negative slope. Sines and cosines are compared
// because that is how the angles are stored.
TEST_F(Wash, SquareLiesAcrossTheStepFromItsPredecessor)
{
    // the first has nothing before it
    spawn(1, 5, 5, 5);
    EXPECT_EQ(scn.cont_sinpsi[1][0], 0.0f);
    EXPECT_EQ(scn.cont_cospsi[1][0], 1.0f);
    EXPECT_EQ(scn.cont_sinthe[1][0], 0.0f);
    EXPECT_EQ(scn.cont_costhe[1][0], 1.0f);
    struct Case {
        const char* what;
        float dx, dy, dz, psi_deg, the_deg;
    } const cases[] = {
        {"south", 0, 0, 10, 0, 0},
        {"east", 10, 0, 0, -90, 0},
        {"north", 0, 0, -10, 180, 0},
        {"rising north-east", 10, 10, -10, -135, -35.2644f},
        {"straight up", 0, 10, 0, 0, -90},
        {"straight down", 0, -10, 0, 0, 90},
        {"on the spot", 0, 0, 0, 0, 0},
    };
    // The position accumulates over the cases, since each particle is measured from the last one
    // spawned, not from a fixed start.
    float at[3] = {5, 5, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at[0] += c.dx, at[1] += c.dy, at[2] += c.dz;
        const int i = scn.cont_index[1];
        spawn(1, at[0], at[1], at[2]);
        const float psi = c.psi_deg * 3.14159265f / 180.0f, the = c.the_deg * 3.14159265f / 180.0f;
        EXPECT_NEAR(scn.cont_sinpsi[1][i], std::sin(psi), 1e-4f);
        EXPECT_NEAR(scn.cont_cospsi[1][i], std::cos(psi), 1e-4f);
        EXPECT_NEAR(scn.cont_sinthe[1][i], std::sin(the), 1e-4f);
        EXPECT_NEAR(scn.cont_costhe[1][i], std::cos(the), 1e-4f);
        // Staying on the spot gives a step of zero length, which must not end in a division by
        // zero.
        EXPECT_TRUE(std::isfinite(scn.cont_sinthe[1][i]));
        // the random parts within their spans
        EXPECT_GE(scn.cont_size[1][i], 0.5f);
        EXPECT_LE(scn.cont_size[1][i], 1.5f);
        EXPECT_GE(scn.cont_sizeinc[1][i], 0.75f);
        EXPECT_LE(scn.cont_sizeinc[1][i], 1.25f);
        EXPECT_GE(scn.cont_phirad[1][i], -0.1f);
        EXPECT_LE(scn.cont_phirad[1][i], 0.1f);
    }
}

// Propeller types roll at the size of the side wash over the disc radius, signed by the turning
// direction: |-4| / 2 = 2. Their arm is ignored, and a zero radius gives no roll. Jets and rockets
// roll at a fixed 1.5, positive left of the centreline and negative right of it, with none within
// 0.01 of it.
TEST_F(Wash, RollRateByPropellerSwirlOrSideOfTheCentreline)
{
    struct Case {
        const char* what;
        int type;
        float radius, dir, side_wash, xarm, rate;
    } const cases[] = {
        {"propeller", 1, 2.0f, 1.0f, -4.0f, 0.0f, 2.0f},
        {"turning the other way", 8, 2.0f, -1.0f, 4.0f, 0.0f, -2.0f},
        {"free turbine", 3, 0.5f, 1.0f, 1.0f, 3.0f, 2.0f},
        {"disc of no radius", 0, 0.0f, 1.0f, 4.0f, 0.0f, 0.0f},
        {"jet left", 4, 1.0f, 1.0f, 4.0f, -3.0f, 1.5f},
        {"jet right", 5, 1.0f, 1.0f, 4.0f, 3.0f, -1.5f},
        {"jet on the centreline", 4, 1.0f, 1.0f, 4.0f, 0.01f, 0.0f},
        {"rocket just off it", 6, 1.0f, 1.0f, 4.0f, -0.0101f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        veh[0].engn_type[2] = c.type;
        veh[0].semilen_SEG[2] = c.radius;
        veh[0].prop_dir[2] = c.dir;
        veh[0].Xarm[2] = c.xarm;
        flt[0].POINT_side_wash[2] = c.side_wash;
        // Read before the spawn, which advances the index past the slot it fills.
        const int i = scn.cont_index[2];
        spawn(2, 0, 0, 0);
        EXPECT_FLOAT_EQ(scn.cont_rot_rate[2][i], c.rate);
    }
}

TEST_F(Wash, OneFrameOfMotion)
{
    mnw.prd_FM = 0.1f;
    atm.wind_X_msc = 2.0f, atm.wind_Z_msc = -1.0f;
    spawn_vis_wash(0, 100, 0, 10, 0, 0, 1.0f, 1.0f, 0.25f, 0);
    const float size = scn.cont_size[0][0];
    plot_vis_wash();
    EXPECT_FLOAT_EQ(scn.cont_age[0][0], 0.1f);
    // The step uses the speed from before the slowing: (10 + 2) x 0.1 = 1.2. Only then does the
    // speed drop to 10 x (1 - 3 x 0.1) = 7.
    EXPECT_FLOAT_EQ(scn.cont_xyz[0][0][0], 1.2f);  // own speed and the wind
    EXPECT_FLOAT_EQ(scn.cont_xyz[0][0][2], -0.1f);
    EXPECT_FLOAT_EQ(scn.cont_vxyz[0][0][0], 7.0f);  // slowed by 3 x the period
    // Growth is the stored increment times the period, with a random factor of 0.75 to 1.25 on
    // top. The increment has the same span, hence the product of both limits.
    EXPECT_GE(scn.cont_size[0][0], size + 0.075f * 0.75f - 1e-5f);
    EXPECT_LE(scn.cont_size[0][0], size + 0.125f * 1.25f + 1e-5f);
    // corners of the square about the particle, across the trail
    const float s = scn.cont_size[0][0];
    // A lone particle has heading and slope zero, so its square lies in the x-y plane: all corners
    // share its z and stand size x sqrt(2) from its centre.
    for (int c = 0; c < 4; c++) {
        const float* v = scn.cont_xyz_vertex[0][0][c];
        EXPECT_NEAR(std::hypot(v[0] - 1.2f, v[1] - 100.0f), s * std::sqrt(2.0f), 1e-4f);
        EXPECT_NEAR(v[2], -0.1f, 1e-5f);
    }
    // held above the ground under the user's aircraft by its half-size
    flt[0].terrain_y_cg = 150.0f;
    plot_vis_wash();
    EXPECT_FLOAT_EQ(scn.cont_xyz[0][0][1], 150.0f + scn.cont_size[0][0]);
    // paused: nothing moves
    mnw.paused = 1;
    const float x = scn.cont_xyz[0][0][0];
    plot_vis_wash();
    EXPECT_EQ(scn.cont_xyz[0][0][0], x);
    EXPECT_FLOAT_EQ(scn.cont_age[0][0], 0.2f);
    // past its lifetime it goes
    mnw.paused = 0;
    // The third moving pass brings the age to 0.3, past the lifetime of 0.25.
    plot_vis_wash();
    EXPECT_EQ(scn.cont_inited[0][0], 0);

    // a square reaching over the region's edge goes at once
    env.hi_x = 10.4f;
    spawn(1, 10.0f, 200.0f, 0.0f, 1.0f, 100.0f);
    plot_vis_wash();
    EXPECT_EQ(live(1), 0);
    // rings past the aircraft's engines stand still
    veh[0].num_engines = 1;
    env.hi_x = 50000.0f;
    spawn(1, 10.0f, 200.0f, 0.0f, 1.0f, 100.0f);
    plot_vis_wash();
    // Slot 0 went to the particle just removed, so this one sits in slot 1. Had its ring been run,
    // its age would be 0.1.
    EXPECT_EQ(scn.cont_age[1][1], 0.0f);
}

class WashDraw : public Wash {
protected:
    // The context is checked first, so a skipped test never reaches the base set-up.
    void SetUp() override
    {
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        Wash::SetUp();
    }
    // Capturing runs a full plotting pass, which would also move and age the wash if time were
    // passing; hence the pause in the test below.
    static std::vector<fbw_prim> lines()
    {
        return fbw_of_kind(fbw_capture(100.0f, [] { plot_vis_wash(); }), fb_prim::LINE);
    }
};

TEST_F(WashDraw, TubeFadesInAndOutAndTheNewestWaits)
{
    spawn(0, 0, 0, 0);
    plot_vis_wash();  // corners laid, no time passed
    EXPECT_TRUE(lines().empty()) << "the newest alone is not drawn";
    spawn(0, 0, 0, -5);
    spawn(0, 0, 0, -10);
    mnw.paused = 1;  // paused: frozen, still drawn
    plot_vis_wash();
    mnw.paused = 0;
    // This unpaused pass lays the corners of the new particles, which the joins need; the zero
    // period keeps their ages unchanged.
    plot_vis_wash();
    mnw.paused = 1;
    // Opacity rises linearly to full at a ratio of 0.04, then follows 1.04 less the ratio: 0.25
    // gives 0.79 and 1 gives 0.04. Green falls with the ratio, taking the colour from yellow to
    // red.
    struct Case {
        float age_rat, alpha;
    } const cases[] = {{0.0f, 0.0f}, {0.02f, 0.5f}, {0.04f, 1.0f}, {0.25f, 0.79f}, {1.0f, 0.04f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age_rat);
        // The ratio is age over lifetime plus 0.01, so this age reproduces it exactly. At ratio 1
        // the particle is past its lifetime, yet the paused pass does not remove it.
        scn.cont_age[0][0] = c.age_rat * (scn.cont_agemax[0][0] + 0.01f);
        const std::vector<fbw_prim> all = lines();
        // particles 0 and 1: a square and four joins each
        ASSERT_EQ(all.size(), 16u);
        const fbw_vertex& v = all[0].v[0];
        EXPECT_NEAR(v.rgba[0], 1.0f, 1e-3f);
        EXPECT_NEAR(v.rgba[1], 1.0f - c.age_rat, 1e-3f);
        EXPECT_NEAR(v.rgba[2], 0.0f, 1e-3f);
        EXPECT_NEAR(v.rgba[3], 0.25f * c.alpha, 1e-3f);
    }
    // the rings of engines the aircraft has not are not drawn
    veh[0].num_engines = 0;
    EXPECT_TRUE(lines().empty());
    veh[0].num_engines = 99;  // nor read past the eighth
    // The count stays at 16 because the other rings are empty.
    EXPECT_EQ(lines().size(), 16u);
}

}  // namespace
