// The ground view-cone test: box, side edges and the far limit by fog
// distance or by the far edges.
#include <gtest/gtest.h>

#include "platform/gl/gl.h"
#include "scenery_objects/scenery_objects.h"
#include "tests/support/kept_records.h"
#include "records/rec_atm.h"

namespace {

// Checks the ground view-cone test against one hand-made footprint. The fixture fills the shared
// view, region and visibility records, cone_ground_set derives the margin, box and far distance
// from them, and cone_ground_in then answers for single points. The records must therefore be
// complete before the set-up call, and the set-up must come before any query.
struct ConeTest : ::testing::Test {
    KeptRecords kept;
    void SetUp() override
    {
        // The records are handed over before anything below overwrites them.
        kept.keep(ren).keep(env).keep(atm).keep(dis_fog_avail);
        // A view's footprint narrowing towards the camera at (0, 1100),
        // looking towards -z, corners clockwise on a north-up map.
        ren.x0_cone_ground = -50.0f, ren.z0_cone_ground = 1000.0f;
        ren.x1_cone_ground = -3000.0f, ren.z1_cone_ground = -5000.0f;
        ren.x2_cone_ground = 3000.0f, ren.z2_cone_ground = -5000.0f;
        ren.x3_cone_ground = 50.0f, ren.z3_cone_ground = 1000.0f;
        ren.view_xyz[0] = 0.0f, ren.view_xyz[2] = 1100.0f;
        // The region is far wider than the footprint, so it cuts nothing until a test moves one of
        // its sides in.
        env.lo_x = env.lo_z = -50000.0f;
        env.hi_x = env.hi_z = 50000.0f;
        atm.vis_ground = 1500.0f;
        dis_fog_avail = 0;
    }
};

TEST_F(ConeTest, SetUpKeepsMarginDistanceAndTheBoxCutToTheRegion)
{
    env.lo_x = -2000.0f;
    cone_ground_set(100.0f);
    EXPECT_FLOAT_EQ(ren.cone_buffer_ground, 100.0f);
    // Visibility 1500 plus the margin 100, kept squared.
    EXPECT_FLOAT_EQ(ren.cone_dissqr_ground, 1600.0f * 1600.0f);
    EXPECT_FLOAT_EQ(ren.xyz_lo_cone_ground[0], -2000.0f);  // -3100 cut to the region
    EXPECT_FLOAT_EQ(ren.xyz_hi_cone_ground[0], 3100.0f);
    // The far corners at -5000 less the margin; the near side likewise grows from 1000 to 1100.
    EXPECT_FLOAT_EQ(ren.xyz_lo_cone_ground[2], -5100.0f);
    EXPECT_FLOAT_EQ(ren.xyz_hi_cone_ground[2], 1100.0f);
}

TEST_F(ConeTest, PointsAgainstBoxEdgesAndFarLimit)
{
    struct pt {
        float x, z;
        int fog;
        bool in;
        const char* what;
    };
    // The left edge runs from (-50, 1000) to (-3000, -5000). The point (-1000, 900) is about 808 m
    // outside it and (-140, 900) about 37 m, either side of the 100 m margin. With fog the limit
    // is 1600 m from the camera at z 1100: z -1000 is 2100 m away and fails, z -400 is 1500 m away
    // and passes.
    const pt cases[] = {
        {0.0f, -1000.0f, 0, true, "ahead, inside everything"},
        {-2000.0f, -4000.0f, 0, true, "on the cut box face, inside the edges"},
        {-2000.01f, -4000.0f, 0, false, "just past the cut box face (the edge would let it in)"},
        {-1000.0f, 900.0f, 0, false, "beside the camera, outside a side edge by more than the margin"},
        {-1000.0f, 900.0f, 1, false, "the same with fog, though within the fog distance"},
        {-140.0f, 900.0f, 1, true, "outside that side edge by less than the margin"},
        {0.0f, -1000.0f, 1, false, "ahead but beyond visibility + margin with fog"},
        {0.0f, -400.0f, 1, true, "ahead within visibility + margin with fog"},
        {0.0f, -5050.0f, 0, true, "beyond the far edge within the margin"},
        {0.0f, -5100.0f, 0, false, "on the grown box's far face, outside the far edge by the margin (strict)"},
    };
    env.lo_x = -2000.0f;
    for (const pt& c : cases) {
        dis_fog_avail = c.fog;
        // Set up again for each case after the fog flag changes, so both the set-up and the query
        // see that case's value.
        cone_ground_set(100.0f);
        EXPECT_EQ(cone_ground_in(c.x, c.z), c.in) << c.what;
    }
}

}  // namespace
