// The cloud field: its geometry, the parcel of a point, the bucket sorts,
// and what a change of the weather or the cloud colours rebuilds or relights.
#include <cmath>
#include <limits>

#include "records/rec_atm.h"
#include "tests/render/clouds_test_support.h"

namespace {

using CloudField = CloudTest;

// What one cloud_update_vars did: rebuilt the field (its origin is reset),
// relit everything at once (the cycle starts afresh) or only ran a stage.
struct update_seen {
    bool rebuilt, full_relight;
};

update_seen update()
{
    ren.cld_buc00_origin_x = 500.0f;
    cloud_light_stage = 41;
    cloud_update_vars();
    return {ren.cld_buc00_origin_x == 0.0f, cloud_light_stage == 0};
}

TEST_F(CloudField, TheGeometryIsTheEarthsOnEveryPlanet)
{
    for (int planet : {0, 1}) {
        SCOPED_TRACE(planet);
        set_planet_specs(planet);
        cloud_forget_settings();
        atm.cld_type[0] = 1;
        const update_seen first = update();
        // the first call builds and relights whatever the settings
        EXPECT_TRUE(first.rebuilt);
        EXPECT_TRUE(first.full_relight);
        EXPECT_FLOAT_EQ(ren.cld_buc_dx, 11575.0f);
        EXPECT_FLOAT_EQ(ren.cld_buc_dz, 11575.0f);
        EXPECT_FLOAT_EQ(ren.all_bucs_dx, 92600.0f);
        EXPECT_FLOAT_EQ(ren.all_bucs_dz, 92600.0f);
        EXPECT_NEAR(ren.cld_buc_dh, 12192.0f, 0.01f);
        EXPECT_NEAR(ren.all_bucs_dh, 12192.0f, 0.01f);
        EXPECT_EQ(ren.tex_vram[422], 512 * 512 * 3);
    }
}

// Each step changes the settings and says what the next call must do; the
// changes add up against the settings of the last rebuild or relight.
TEST_F(CloudField, OnlyChangesPastTheirThresholdsRebuildOrRelight)
{
    atm.cld_type[0] = 1;  // a cirrus sheet: clouds to light, cheap to build
    ren.cld_drk[1] = 0.25f;
    update();
    struct step {
        const char* what;
        void (*change)();
        bool rebuilt, full_relight;
    } steps[] = {
        {"nothing", [] {}, false, false},
        {"base +100 m", [] { atm.base_h_MSL[0] += 100.0f; }, false, false},
        {"base +100.5 m", [] { atm.base_h_MSL[0] += 0.5f; }, true, true},
        {"base +60 m", [] { atm.base_h_MSL[1] += 60.0f; }, false, false},
        {"base +60 m again", [] { atm.base_h_MSL[1] += 60.0f; }, true, true},
        {"tops +5000 m", [] { atm.tops_h_MSL[0] += 5000.0f, atm.tops_h_MSL[1] += 5000.0f; }, false, false},
        {"shade +0.1", [] { ren.cld_drk[1] = 0.35f; }, false, false},
        {"shade +0.11", [] { ren.cld_drk[1] = 0.36f; }, false, true},
        {"light -0.11", [] { ren.cld_lgt[2] -= 0.11f; }, false, true},
        {"shadow built in 421", [] { ren.shadow_build_tex = 421; }, false, true},
        {"puff number +0.0009", [] { ren.sel_cld_num_rat += 0.0009f; }, false, false},
        {"puff size +0.002", [] { ren.sel_cld_rad_rat += 0.002f; }, true, true},
        {"rain +0.1", [] { atm.rain_set += 0.1f; }, false, false},
        {"storm +0.2", [] { atm.tstm_set += 0.2f; }, true, true},
        {"seed", [] { atm.weather_seed = 8; }, true, true},
        {"stratus above", [] { atm.cld_type[1] = 2; }, true, true},
        {"no layers", [] { atm.cld_type[0] = atm.cld_type[1] = 0; }, true, false},
        {"no layers, new base", [] { atm.base_h_MSL[0] += 500.0f; }, true, false},
        {"no layers, new shade", [] { ren.cld_drk[0] += 0.5f; }, false, false},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        const update_seen seen = update();
        EXPECT_EQ(seen.rebuilt, s.rebuilt);
        EXPECT_EQ(seen.full_relight, s.full_relight);
        if (!seen.full_relight) {
            EXPECT_EQ(cloud_light_stage, 42);  // one stage further
        }
    }
}

TEST_F(CloudField, EveryPointHasAParcelInTheField)
{
    cloud_init_once();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float parcel = 92600.0f / 255.0f;
    const struct {
        float x, y, z, ox, oz;
        int i, j, k;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0},
        {10.5f * parcel, 6096.0f, -3.5f * parcel, 0.0f, 0.0f, 10, 31, 3},
        {-1.0f, -5.0f, 1.0f, 0.0f, 0.0f, 0, 0, 0},                                                // within a parcel of 0: truncated
        {-400.0f, 20000.0f, 400.0f, 0.0f, 0.0f, 255, 63, 255},                                    // one parcel before: wrapped
        {92600.0f, 12192.0f, -92600.0f, 0.0f, 0.0f, 255, 63, 255},                                // the far edge
        {185200.0f, 0.0f, -185200.0f, 0.0f, 0.0f, 254, 0, 254},                                   // the pattern repeats every 256/255 fields
        {1000.0f + 5.5f * parcel, 100.0f, -2000.0f - 7.5f * parcel, 1000.0f, -2000.0f, 5, 0, 7},  // moved origin
        {nan, nan, nan, 0.0f, 0.0f, 0, 0, 0},
        {1e30f, 1e30f, -1e30f, 0.0f, 0.0f, 0, 63, 0},
        {-1e30f, -1e30f, 1e30f, 0.0f, 0.0f, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
        ren.cld_buc00_origin_x = c.ox, ren.cld_buc00_origin_z = c.oz;
        int i = -1, j = -1, k = -1;
        cloud_parcel_index(c.x, c.y, c.z, &i, &j, &k);
        EXPECT_EQ(i, c.i);
        EXPECT_EQ(j, c.j);
        EXPECT_EQ(k, c.k);
    }
    // a field without extent: the middle parcel
    ren.all_bucs_dx = ren.all_bucs_dz = ren.all_bucs_dh = 0.0f;
    int i, j, k;
    cloud_parcel_index(5000.0f, 5000.0f, 5000.0f, &i, &j, &k);
    EXPECT_EQ(i, 127);
    EXPECT_EQ(j, 31);
    EXPECT_EQ(k, 127);
}

TEST_F(CloudField, TheSortsOrderByLightAndByView)
{
    empty_field();
    const float shad[] = {30.0f, 10.0f, 20.0f, 40.0f};
    const float view[] = {5.0f, 7.0f, 1.0f, 6.0f};
    for (int p = 0; p < 4; p++) {
        puff_struct& q = add_puff(3, 5, 0.0f, 0.0f, 0.0f, 1.0f);
        q.dis_sqr_shad = shad[p];
        q.dis_sqr_view = view[p];
    }
    puff_buck_struct& b = puff_buck[3][5];
    cloud_sort_puff(2, 3, 5);  // picks the bucket only
    EXPECT_EQ(g_puff_ptr, b.puff.data());
    EXPECT_EQ(b.shad_index, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(b.view_index, (std::vector<int32_t>{0, 1, 2, 3}));
    cloud_sort_puff(0, 3, 5);  // nearest the light first
    EXPECT_EQ(b.shad_index, (std::vector<int32_t>{1, 2, 0, 3}));
    cloud_sort_puff(1, 3, 5);  // farthest from the eye first
    EXPECT_EQ(b.view_index, (std::vector<int32_t>{1, 3, 0, 2}));
}

}  // namespace
