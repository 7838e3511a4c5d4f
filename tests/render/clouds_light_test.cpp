// Lighting the puffs from the light's side, the staged relight cycle, and
// the cloud-shadow image and the slot it is saved in.
#include <vector>

#include "tests/render/clouds_test_support.h"

namespace {

class CloudLight : public CloudTest {
protected:
    void SetUp() override
    {
        CloudTest::SetUp();
        if (IsSkipped()) return;
        empty_field();
        // shade 0 to light 1: a puff's colour is its cell's clearness / 255
        for (int c = 0; c < 3; c++) ren.cld_drk[c] = 0.0f, ren.cld_lgt[c] = 1.0f;
        // a plain opaque puff picture: the silhouettes draw in plain black
        const unsigned char white[4] = {255, 255, 255, 255};
        OGL_bind(206, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }

    // Cells of the occupancy map that some puff shades.
    static int shaded_cells()
    {
        int n = 0;
        for (const auto& row : shadow_array)
            for (float s : row) n += s < 255.0f;
        return n;
    }

    // Texel (x, y) of shadow slot tex.
    static std::vector<unsigned char> texels(int tex)
    {
        std::vector<unsigned char> px(size_t(CLD_SHADOW_DIM) * CLD_SHADOW_DIM * 3);
        OGL_bind(tex, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    static int texel(const std::vector<unsigned char>& px, int x, int y)
    {
        return px[(size_t(y) * CLD_SHADOW_DIM + size_t(x)) * 3];
    }
    // Fills the three shadow slots with a mark.
    static void mark_slots()
    {
        std::vector<unsigned char> mark(size_t(CLD_SHADOW_DIM) * CLD_SHADOW_DIM * 3, 17);
        for (int tex = 421; tex <= 423; tex++) {
            OGL_bind(tex, 0);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, CLD_SHADOW_DIM, CLD_SHADOW_DIM, GL_RGB, GL_UNSIGNED_BYTE,
                            mark.data());
        }
    }
};

// A stack of puffs under a light straight overhead: the map is a top view
// (u follows x, v follows z) and each puff is shaded by those above it.
TEST_F(CloudLight, EachPuffIsShadedByThePuffsNearerTheLight)
{
    const float heights[] = {1000.0f, 4000.0f, 2000.0f, 3000.0f};
    for (float h : heights) add_puff(2, 3, 5000.0f, h, -5000.0f, 1000.0f);
    cloud_reset_colors(1, 1);
    EXPECT_EQ(cloud_light_stage, -1);
    const struct {
        int puff;
        int above;
    } cases[] = {{1, 0}, {3, 1}, {2, 2}, {0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.puff);
        EXPECT_NEAR(puff_buck[2][3].puff[size_t(c.puff)].rgba[0], std::pow(0.65f, float(c.above)), 1e-5f);
    }
    // field point (28150, -39725): cell (155, 219); radius 1000 m: 3 cells each way
    EXPECT_NEAR(shadow_array[155][219], 255.0f * std::pow(0.65f, 4.0f), 1e-3f);
    EXPECT_LT(shadow_array[152][216], 255.0f);
    EXPECT_LT(shadow_array[157][221], 255.0f);
    EXPECT_EQ(shadow_array[158][219], 255.0f);
    EXPECT_EQ(shadow_array[151][219], 255.0f);
    EXPECT_EQ(shadow_array[155][222], 255.0f);
    EXPECT_EQ(shadow_array[219][155], 255.0f);
    EXPECT_EQ(shaded_cells(), 36);

    // the next call starts a new cycle and clears the map
    shadow_array[0][0] = 3.0f;
    cloud_reset_colors(1, 0);
    EXPECT_EQ(cloud_light_stage, 0);
    EXPECT_EQ(shadow_array[0][0], 255.0f);
}

// Half-sizes of a cell per 256 m of radius, truncated: a small puff takes its
// colour but shades nothing.
TEST_F(CloudLight, PuffsShadeSquaresOfTheirSize)
{
    const struct {
        float radius;
        int cells;
    } cases[] = {{250.0f, 0}, {255.0f, 0}, {300.0f, 4}, {1000.0f, 36}, {1500.0f, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        empty_field();
        add_puff(4, 4, 6000.0f, 3000.0f, -6000.0f, c.radius);
        add_puff(4, 4, 6000.0f, 2000.0f, -6000.0f, c.radius);
        cloud_reset_colors(1, 1);
        EXPECT_EQ(shaded_cells(), c.cells);
        EXPECT_EQ(puff_buck[4][4].puff[0].rgba[1], 1.0f);
        EXPECT_NEAR(puff_buck[4][4].puff[1].rgba[1], c.cells ? 0.65f : 1.0f, 1e-5f);
    }
}

// A puff seen from the light beyond the map's edge uses the edge cell, and
// its square is cut at the edge.
TEST_F(CloudLight, CellsAreHeldOnTheMap)
{
    add_puff(7, 0, 11575.0f, 3000.0f, -100.0f, 1000.0f);  // field x 92,600 m: cell 512
    add_puff(7, 0, 11575.0f, 2000.0f, -100.0f, 1000.0f);
    cloud_reset_colors(1, 1);
    EXPECT_LT(shadow_array[511][0], 255.0f);
    EXPECT_LT(shadow_array[508][0], 255.0f);
    EXPECT_EQ(shadow_array[507][0], 255.0f);
    EXPECT_EQ(shaded_cells(), 4 * 3);  // x 508 ... 511, v 0 ... 2
    EXPECT_NEAR(puff_buck[7][0].puff[1].rgba[0], 0.65f, 1e-5f);
}

// One hundredth of each bucket a call, whatever the shadow slots; a cycle of
// 100 calls relights every puff.
TEST_F(CloudLight, TheStagesRelightAHundredthEach)
{
    for (int p = 0; p < 250; p++) add_puff(1, 6, float(p * 40), 1000.0f + float(p), -500.0f, 800.0f);
    // as after a rebuild: every puff's distance from the light is known
    cloud_reset_colors(1, 1);
    for (puff_struct& q : puff_buck[1][6].puff) q.rgba[0] = -1.0f;
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    mark_slots();
    auto relit = [] {
        int n = 0;
        for (const puff_struct& q : puff_buck[1][6].puff) n += q.rgba[0] >= 0.0f;
        return n;
    };
    cloud_reset_colors(1, 0);
    EXPECT_EQ(puff_buck[1][6].p1, 0);
    EXPECT_EQ(puff_buck[1][6].p2, 2);
    EXPECT_EQ(relit(), 2);
    for (int s = 1; s < 100; s++) cloud_reset_colors(1, 0);
    EXPECT_EQ(cloud_light_stage, 99);
    EXPECT_EQ(puff_buck[1][6].p1, 247);
    EXPECT_EQ(puff_buck[1][6].p2, 250);
    EXPECT_EQ(relit(), 250);
    // no shadow slot: nothing drawn, nothing copied
    unsigned char px[3];
    gl_test_pixel(100, 100, px);
    EXPECT_EQ(px[0], 51);
    EXPECT_EQ(px[2], 153);
    for (int tex = 421; tex <= 423; tex++) EXPECT_EQ(texel(texels(tex), 10, 10), 17) << tex;
}

// The puff shadow builds in 421 through the cycle and is finished into 422
// at its last stage or at a full relight; a flat layer's shadow is made
// whole into 423 on every call.
TEST_F(CloudLight, TheShadowImageGoesToTheSlotOfItsStage)
{
    const struct {
        int build, final_tex, stage_before, full;
        int written;
    } cases[] = {
        {421, 422, 5, 0, 421},
        {421, 422, 98, 0, 422},
        {421, 422, 40, 1, 422},
        {203, 423, 40, 0, 423},
        {204, 423, 98, 1, 423},
    };
    // a column of puffs: every stage draws one of them
    for (int p = 0; p < 100; p++) add_puff(2, 3, 5000.0f, 1000.0f + 10.0f * float(p), -5000.0f, 1000.0f);
    ren.shadow_alpha = 0.6f;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.final_tex << " after stage " << c.stage_before << " full " << c.full);
        mark_slots();
        ren.shadow_build_tex = c.build, ren.shadow_final_tex = c.final_tex;
        cloud_light_stage = c.stage_before;
        cloud_reset_colors(1, c.full);
        for (int tex = 421; tex <= 423; tex++) {
            const auto px = texels(tex);
            EXPECT_EQ(texel(px, 155, 219) != 17, tex == c.written) << tex;
        }
    }
    // the finished puff shadow: the silhouette lifted to 1 - shadow_alpha,
    // clear ground white
    ren.shadow_build_tex = 421, ren.shadow_final_tex = 422;
    cloud_reset_colors(1, 1);
    const auto px = texels(422);
    EXPECT_NEAR(texel(px, 155, 219), 102, 2);
    EXPECT_EQ(texel(px, 400, 50), 255);
}

// A flat layer's shadow is the same picture while what it is made of stays:
// it is captured once, the slot keeps it, and each change (or textures made
// anew, a full relight, the start of a relight cycle) captures it again,
// once. The puffs' shadow builds up and is captured on every call.
TEST_F(CloudLight, ALayerShadowIsCapturedAgainOnlyWhenItChanges)
{
    ren.shadow_build_tex = 203, ren.shadow_final_tex = 423, ren.shadow_alpha = 0.6f;
    cloud_light_stage = 10;
    shadow_capture_forget();
    cloud_reset_colors(0, 0);
    const auto taken = texels(423);
    int before = shadow_captures;
    for (int k = 0; k < 5; k++) cloud_reset_colors(0, 0);
    EXPECT_EQ(shadow_captures, before);
    EXPECT_EQ(texels(423), taken) << "the slot keeps the picture";

    const float lit = g_manual_lighting;
    const struct {
        const char* what;
        void (*change)();
        int full;
    } changes[] = {
        {"strength", [] { ren.shadow_alpha = 0.3f; }, 0},
        {"lighting", [] { g_manual_lighting *= 0.5f; }, 0},
        {"night vision", [] { ren.night_vision_on = 1; }, 0},
        {"other layer", [] { ren.shadow_build_tex = 204; }, 0},
        {"textures anew", [] { shadow_capture_forget(); }, 0},
        {"full relight", [] {}, 1},
        {"cycle start", [] { cloud_light_stage = 99; }, 0},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        before = shadow_captures;
        cloud_reset_colors(0, c.full);
        EXPECT_EQ(shadow_captures, before + 1);
        cloud_light_stage = 10;
        cloud_reset_colors(0, 0);
        EXPECT_EQ(shadow_captures, before + 1);
    }
    ren.night_vision_on = 0, g_manual_lighting = lit;

    // as it was at first, the capture gives the same picture again
    ren.shadow_build_tex = 203, ren.shadow_alpha = 0.6f;
    cloud_reset_colors(0, 0);
    EXPECT_EQ(texels(423), taken);

    for (const int build : {421, 203}) {
        SCOPED_TRACE(build);
        ren.shadow_build_tex = build, ren.shadow_final_tex = build == 421 ? 422 : 423;
        before = shadow_captures;
        for (int k = 0; k < 3; k++) cloud_reset_colors(1, 0);
        EXPECT_EQ(shadow_captures, before + 3);
    }
}

}  // namespace
