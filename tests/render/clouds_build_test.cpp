// Building the cloud field: the density field against an outside reference,
// its towers, edges and top level, and the puffs scattered over it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "records/rec_atm.h"
#include "tests/render/clouds_test_support.h"
#include "tests/support/outside_program.h"

namespace {

// These tests set the weather, build the field with cloud_reset_geo and then read the shared
// globals it fills: parcel_rho for the densities, puff_buck for the puffs and ren for the derived
// sizes. The fixture starts each test from an empty field. One test compares the densities with a
// Python reference through files in the working directory; the others check properties that must
// hold for chosen weather. Since those globals are overwritten by the next build, a test must read
// or copy its results before building again.
class CloudBuild : public CloudTest {
protected:
    void SetUp() override
    {
        CloudTest::SetUp();
        // A skip inside the base SetUp only leaves that function, so it has to be tested here
        // before the field is touched.
        if (IsSkipped()) return;
        empty_field();
    }

    // Puff layers of types t0, t1 at bases b0, b1; rain, storm and seed.
    static void weather(int t0, int t1, float b0, float b1, float rain, float tstm, int seed)
    {
        atm.cld_type[0] = t0, atm.cld_type[1] = t1;
        atm.base_h_MSL[0] = b0, atm.base_h_MSL[1] = b1;
        atm.rain_set = rain, atm.tstm_set = tstm;
        // The cast keeps the low eight bits: 255 is stored as -1 where char is signed, although
        // the reference program is handed 255.
        atm.weather_seed = (char)seed;
    }

    // The parcel density under a puff of bucket (bi, bj).
    static float density_at(int bi, int bj, const puff_struct& p)
    {
        int i, j, k;
        // Puff positions are relative to their bucket, and buckets advance toward negative z,
        // hence the minus. The sum is a field position only while the field's origin is 0, as it
        // is after cloud_reset_geo.
        cloud_parcel_index(p.xyzr[0] + float(bi) * ren.cld_buc_dx, p.xyzr[1], p.xyzr[2] - float(bj) * ren.cld_buc_dz,
                           &i, &j, &k);
        return parcel_rho[i][j][k];
    }
};

TEST_F(CloudBuild, TheDensityFieldAgreesWithNumpy)
{
    const struct {
        int seed, t0, t1;
        float b0, b1, rain, tstm;
    } cases[] = {
        // seed 255 with layer 1 reaches lattice seed 262
        {255, 4, 3, 1500.0f, 6000.0f, 0.5f, 1.0f},
        // two layers on one level: the second shapes the first's result again
        {17, 5, 4, 3000.0f, 3000.0f, 1.0f, 0.3f},
    };
    {
        // The reference reads the same random table as the build, so differences come from the
        // arithmetic alone. The file is closed before Python runs, which flushes it.
        FILE* f = std::fopen("randrat.bin", "wb");
        ASSERT_TRUE(f);
        std::fwrite(randrat, sizeof(float), randrat_dim, f);
        std::fclose(f);
    }
    std::vector<float> ref(size_t(CLD_GRID_X) * CLD_GRID_Y * CLD_GRID_Z);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        weather(c.t0, c.t1, c.b0, c.b1, c.rain, c.tstm, c.seed);
        cloud_reset_geo();
        char args[256];
        // Nine significant digits carry a float through text unchanged. The build comes first
        // because it sets act_puf_rad, which is passed along here.
        std::snprintf(args, sizeof args, "randrat.bin %d %d %d %.9g %.9g %.9g %.9g %.9g %.9g rho.bin", c.seed, c.t0,
                      c.t1, double(c.b0), double(c.b1), double(c.rain), double(c.tstm), double(ren.act_puf_rad),
                      double(ren.all_bucs_dh));
        ASSERT_EQ(python_reference("tests/render/cloud_density_reference.py", {}, args), "ok\n");
        FILE* f = std::fopen("rho.bin", "rb");
        ASSERT_TRUE(f);
        ASSERT_EQ(std::fread(ref.data(), sizeof(float), ref.size(), f), ref.size());
        std::fclose(f);
        // Both arrays are walked flat, so the reference must write i outermost and k innermost:
        // parcel n is (i * CLD_GRID_Y + j) * CLD_GRID_Z + k.
        const float* got = &parcel_rho[0][0][0];
        size_t off = 0, worst = 0;
        float worst_d = 0.0f;
        for (size_t n = 0; n < ref.size(); n++) {
            const float d = std::fabs(got[n] - ref[n]);
            // Deviations are counted rather than asserted one by one, so a failure gives a single
            // message with the worst parcel.
            if (d > 1e-5f) off++;
            if (d > worst_d) worst_d = d, worst = n;
        }
        EXPECT_EQ(off, 0u) << "worst parcel " << worst << " by " << worst_d;
        // the field fades to nothing at its edges, and it has clouds inside
        for (int j = 0; j < CLD_GRID_Y; j++)
            for (int k = 0; k < CLD_GRID_Z; k++) ASSERT_EQ(parcel_rho[0][j][k], 0.0f);
        EXPECT_GT(*std::max_element(got, got + ref.size()), 0.5f);
    }
}

TEST_F(CloudBuild, DenseColumnsGrowIntoTowersAndThinOnesDieOut)
{
    weather(4, 0, 1000.0f, 0.0f, 1.0f, 1.0f, 42);
    cloud_reset_geo();
    // The layer's level is its base of 1000 m plus a 1000 m puff radius, scaled to 63 steps: with
    // a field 12192 m high, 126000 / 12192 = 10.3, truncated to 10.
    const int jc = int(63.0f * 2000.0f / ren.all_bucs_dh);
    // A density in [lo, hi) must be multiplied by `kept` one level up: 0.95 becomes 0.9405, but
    // 0.5 only 0.4. Densities from 0.75 up to 0.9 are left unchecked.
    const struct {
        float lo, hi, kept;
    } bands[] = {{0.9f, 1.0f, 0.99f}, {0.01f, 0.75f, 0.8f}};
    for (const auto& band : bands) {
        SCOPED_TRACE(band.kept);
        int seen = 0;
        for (int i = 0; i < CLD_GRID_X; i++)
            for (int k = 0; k < CLD_GRID_Z; k++) {
                const float d = parcel_rho[i][jc][k];
                if (d >= band.lo && d < band.hi) {
                    seen++;
                    ASSERT_NEAR(parcel_rho[i][jc + 1][k], band.kept * d, 1e-5f) << i << " " << k;
                }
            }
        // Without a parcel in the band, the loop above would pass having compared nothing.
        EXPECT_GT(seen, 0);
    }
    // nothing below the layer's level
    for (int i = 0; i < CLD_GRID_X; i++)
        for (int j = 0; j < jc; j++)
            for (int k = 0; k < CLD_GRID_Z; k++) ASSERT_EQ(parcel_rho[i][j][k], 0.0f);
}

TEST_F(CloudBuild, ALayerAtTheTopOfTheFieldStaysInTheTopLevel)
{
    // 63 * 13000 / 12192 is about 67, past the last level, so the build has to clamp the layer to
    // level 63.
    weather(3, 0, 12000.0f, 0.0f, 0.0f, 1.0f, 9);  // base + radius 13,000 m
    cloud_reset_geo();
    float top = 0.0f;
    for (int i = 0; i < CLD_GRID_X; i++)
        for (int k = 0; k < CLD_GRID_Z; k++) {
            top = std::max(top, parcel_rho[i][63][k]);
            for (int j = 0; j < 63; j++) ASSERT_EQ(parcel_rho[i][j][k], 0.0f);
        }
    EXPECT_GT(top, 0.0f);
}

TEST_F(CloudBuild, TheSameWeatherGivesTheSameField)
{
    weather(4, 3, 2000.0f, 7000.0f, 0.2f, 0.5f, 3);
    cloud_reset_geo();
    // A copy is needed because the second build overwrites parcel_rho in place. The comparison is
    // bytewise, so even a last-bit difference counts.
    const std::vector<float> first(&parcel_rho[0][0][0], &parcel_rho[0][0][0] + sizeof parcel_rho / sizeof(float));
    cloud_reset_geo();
    EXPECT_EQ(std::memcmp(first.data(), parcel_rho, sizeof parcel_rho), 0);
    atm.weather_seed = 4;
    cloud_reset_geo();
    EXPECT_NE(std::memcmp(first.data(), parcel_rho, sizeof parcel_rho), 0);
}

// Puffs stand only where the density passes the cut-off, which an overcast
// layer raises for both layers; each lies in its bucket's box.
TEST_F(CloudBuild, PuffsFillTheCloudAboveTheCutOff)
{
    const struct {
        int t1;
        float cutoff;
    } cases[] = {{0, 0.08f}, {5, 0.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t1);
        weather(3, c.t1, 1500.0f, 9000.0f, 0.0f, 0.5f, 21);
        cloud_reset_geo();
        int puffs = 0, thin = 0;
        for (int bi = 0; bi < CLD_BUCKS; bi++)
            for (int bj = 0; bj < CLD_BUCKS; bj++) {
                const puff_buck_struct& b = puff_buck[bi][bj];
                ASSERT_EQ(b.puff_number, int(b.puff.size()));
                ASSERT_LE(b.puff_number, 3000);
                for (int p = 0; p < b.puff_number; p++) {
                    const puff_struct& q = b.puff[size_t(p)];
                    // A fresh build leaves both index lists in storage order; sorting comes later.
                    ASSERT_EQ(b.view_index[size_t(p)], p);
                    ASSERT_EQ(b.shad_index[size_t(p)], p);
                    const float d = density_at(bi, bj, q);
                    ASSERT_GT(d, c.cutoff);
                    // Counts puffs that the higher cut-off of 0.2 would have refused, which shows
                    // that the first case really uses the lower one.
                    if (d <= 0.2f) thin++;
                    ASSERT_GE(q.xyzr[0], 0.0f);
                    ASSERT_LE(q.xyzr[0], ren.cld_buc_dx);
                    // Local z runs from 0 down to minus the bucket's depth, matching the sign used
                    // in density_at.
                    ASSERT_GE(q.xyzr[2], -ren.cld_buc_dz);
                    ASSERT_LE(q.xyzr[2], 0.0f);
                    ASSERT_GE(q.xyzr[1], 0.0f);
                    ASSERT_LE(q.xyzr[1], ren.cld_buc_dh);
                    // The radius varies by half either way around 1000 m.
                    ASSERT_GE(q.xyzr[3], 500.0f);
                    ASSERT_LE(q.xyzr[3], 1500.0f);
                    ASSERT_EQ(q.rgba[0], 0.0f);
                    puffs++;
                }
            }
        EXPECT_GT(puffs, 100);
        if (c.t1 == 0) {
            EXPECT_GT(thin, 0);  // the thin cloud an overcast layer leaves bare
        }
    }
}

// The settings scale the tries per bucket from the single-precision value,
// truncated; without a puff layer the field is empty and the radar redrawn.
TEST_F(CloudBuild, WithoutPuffLayersTheFieldIsEmpty)
{
    // 0.01f lies slightly below 0.01, so 3000 times it is 29.9999993 and truncates to 29; a
    // product rounded to float first would give 30. In the same way 9.99f gives 29969, not 29970.
    const struct {
        float num_rat, rad_rat;
        int tries;
        float radius;
    } cases[] = {{1.0f, 1.0f, 3000, 1000.0f}, {0.01f, 0.5f, 29, 500.0f}, {9.99f, 2.0f, 29969, 2000.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.num_rat);
        // A density, a puff and a shifted origin are planted first, so the checks below prove that
        // the build clears old state.
        parcel_rho[5][6][7] = 0.7f;
        add_puff(2, 3, 10.0f, 10.0f, -10.0f, 100.0f);
        ren.cld_buc00_origin_x = ren.cld_buc00_origin_z = 500.0f;
        // The counter is shared and keeps running, so only its increase across this build is
        // compared.
        const int radar = cloud_calls.radar_updates;
        ren.sel_cld_num_rat = c.num_rat, ren.sel_cld_rad_rat = c.rad_rat;
        // Types 1 and 2 are flat layers that make no puffs, so even full rain and storm must leave
        // the field empty.
        weather(1, 2, 1500.0f, 6000.0f, 1.0f, 1.0f, 5);
        cloud_reset_geo();
        EXPECT_EQ(ren.max_puf_num, c.tries);
        EXPECT_FLOAT_EQ(ren.act_puf_rad, c.radius);
        EXPECT_EQ(ren.cld_buc00_origin_x, 0.0f);
        EXPECT_EQ(ren.cld_buc00_origin_z, 0.0f);
        EXPECT_EQ(cloud_calls.radar_updates, radar + 1);
        const float* rho = &parcel_rho[0][0][0];
        EXPECT_EQ(*std::max_element(rho, rho + sizeof parcel_rho / sizeof(float)), 0.0f);
        for (const auto& col : puff_buck)
            for (const puff_buck_struct& b : col) {
                ASSERT_EQ(b.puff_number, 0);
                ASSERT_TRUE(b.puff.empty() && b.view_index.empty() && b.shad_index.empty());
            }
    }
}

}  // namespace
