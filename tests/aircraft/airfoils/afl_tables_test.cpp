// Airfoil coefficient tables: the curves inside +-20 degrees and the
// whole-circle tables, checked at the points where their shape is fixed.
#include <cmath>

#include "tests/aircraft/afl_test_support.h"

namespace afl_tables_test {

namespace {

using namespace afl_test;

class AirfoilTables : public AirfoilTest {
protected:
    void SetUp() override
    {
        AirfoilTest::SetUp();
        a = blank();
        shape(a.get(), 1, 1);
        gen_cl_cd_cm(a.get(), 1, 1);
    }
    float cl(int i) const { return a->cl[1][1][i]; }
    float cd(int i) const { return a->cd[1][1][i]; }
    float cm(int i) const { return a->cm[1][1][i]; }
    // Table index of a whole angle in degrees.
    static int at(int deg)
    {
        if (deg >= -20 && deg <= 20) return 360 + deg * 10;
        return deg < 0 ? deg + 180 : deg + 540;
    }
    std::unique_ptr<airfoil_struct> a;
};

TEST_F(AirfoilTables, IndexHelperMatchesTheGrid)
{
    for (int deg : {-180, -90, -45, -21, -20, 0, 7, 20, 21, 45, 90, 180})
        EXPECT_FLOAT_EQ(ret_alpha(at(deg)), float(deg)) << deg;
}

TEST_F(AirfoilTables, LiftAtItsFixedPoints)
{
    EXPECT_FLOAT_EQ(cl(at(0)), 0.2f);                      // clB
    EXPECT_FLOAT_EQ(cl(at(16)), 1.5f);                     // the stall peak at almax
    EXPECT_FLOAT_EQ(cl(at(-16)), 2 * 0.2f - 1.5f + 0.2f);  // past the negative stall at almin
    EXPECT_FLOAT_EQ(cl(at(5)), 0.1f * 5 + 0.2f);           // straight range
    EXPECT_FLOAT_EQ(cl(at(45)), 1.17f);
    EXPECT_FLOAT_EQ(cl(at(-45)), -1.17f);
    EXPECT_NEAR(cl(at(90)), 0.0f, 1e-6f);
    EXPECT_NEAR(cl(at(-90)), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(cl(at(180)), 0.1f);  // half of clB, reverse flow
    EXPECT_FLOAT_EQ(cl(at(-180)), 0.1f);
    EXPECT_EQ(ret_cl(25.0f, a.get(), 1, 1), 0.0f);  // only defined up to 20
    EXPECT_NE(cl(at(25)), 0.0f);                    // the table blends on
}

TEST_F(AirfoilTables, DragAtItsFixedPoints)
{
    EXPECT_FLOAT_EQ(cd(at(90)), 1.28f);
    EXPECT_FLOAT_EQ(cd(at(-90)), 1.28f);
    EXPECT_FLOAT_EQ(cd(at(180)), 4 * ret_cd(0.0f, a.get(), 1, 1));
    EXPECT_FLOAT_EQ(cd(at(-180)), 4 * ret_cd(0.0f, a.get(), 1, 1));
    EXPECT_FLOAT_EQ(cd(at(20)), ret_cd(20.0f, a.get(), 1, 1));
    EXPECT_FLOAT_EQ(cd(at(-20)), ret_cd(-20.0f, a.get(), 1, 1));
    // The polar: least drag at the lift DminCL (here at 0 degrees), Dal10 at 10.
    auto plain = blank();
    shape(plain.get(), 1, 1);
    plain->Bdepth = 0.0f;
    EXPECT_FLOAT_EQ(ret_cd(0.0f, plain.get(), 1, 1), 0.006f);
    EXPECT_FLOAT_EQ(ret_cd(10.0f, plain.get(), 1, 1), 0.0114f);
    EXPECT_FLOAT_EQ(ret_cd(-10.0f, plain.get(), 1, 1), 0.0114f);
}

// The bucket takes exactly Bdepth off at its centre (lift Bloc, here 1
// degree), half of it half a width away, nothing a width away; any of its
// three sizes at zero or below means no bucket.
TEST_F(AirfoilTables, LowDragBucket)
{
    auto plain = blank();
    shape(plain.get(), 1, 1);
    plain->Bdepth = 0.0f;
    const float centre = (0.3f - 0.2f) / 0.1f;
    const float half_width = 0.5f * 0.2f / 0.1f;
    const auto cut = [&](float al) { return ret_cd(al, plain.get(), 1, 1) - ret_cd(al, a.get(), 1, 1); };
    EXPECT_NEAR(cut(centre), 0.002f, 1e-7f);
    EXPECT_NEAR(cut(centre + half_width), 0.001f, 1e-6f);
    EXPECT_NEAR(cut(centre - half_width), 0.001f, 1e-6f);
    EXPECT_NEAR(cut(centre + 2 * half_width), 0.0f, 1e-6f);
    EXPECT_EQ(cut(centre + 3 * half_width), 0.0f);

    const struct {
        float Bwidth, Bdepth, Bpower;
    } none[] = {
        {0.0f, 0.002f, 2.0f},
        {-0.2f, 0.002f, 2.0f},
        {0.2f, 0.0f, 2.0f},
        {0.2f, -0.002f, 2.0f},
        {0.2f, 0.002f, 0.0f},
        {0.2f, 0.002f, -1.0f},
    };
    for (const auto& c : none) {
        auto b = blank();
        shape(b.get(), 1, 1);
        b->Bwidth = c.Bwidth;
        b->Bdepth = c.Bdepth;
        b->Bpower = c.Bpower;
        EXPECT_EQ(ret_cd(centre, b.get(), 1, 1), ret_cd(centre, plain.get(), 1, 1))
            << c.Bwidth << " " << c.Bdepth << " " << c.Bpower;
    }
}

TEST_F(AirfoilTables, MomentThroughItsBreakPoints)
{
    EXPECT_FLOAT_EQ(cm(at(-20)), -0.05f);
    EXPECT_FLOAT_EQ(cm(at(-10)), -0.06f);  // cmal2
    EXPECT_FLOAT_EQ(cm(at(10)), -0.07f);   // cmal3
    EXPECT_FLOAT_EQ(cm(at(20)), -0.1f);
    EXPECT_FLOAT_EQ(cm(at(0)), -0.065f);
    EXPECT_FLOAT_EQ(cm(at(90)), -0.32f);  // the flat plate's quarter-chord arm
    EXPECT_FLOAT_EQ(cm(at(-90)), 0.32f);
    EXPECT_EQ(ret_cm(20.5f, a.get()), 0.0f);

    // A first piece of no width gives the mean of its two ends.
    a->cmal2 = -20.0f;
    EXPECT_FLOAT_EQ(ret_cm(-20.0f, a.get()), -0.055f);
}

// Outside +-20 degrees the bands meet without steps: one degree never moves
// a coefficient by more than the steepest band does.
TEST_F(AirfoilTables, WholeCircleIsContinuous)
{
    for (int i = 0; i < AFL_ALPHAS - 1; i++) {
        if (i >= 160 && i < 560) continue;  // the parametric range has its stall drops
        EXPECT_LT(std::fabs(cl(i + 1) - cl(i)), 0.12f) << ret_alpha(i);
        EXPECT_LT(std::fabs(cd(i + 1) - cd(i)), 0.1f) << ret_alpha(i);
        EXPECT_LT(std::fabs(cm(i + 1) - cm(i)), 0.05f) << ret_alpha(i);
    }
    for (int i = 0; i < AFL_ALPHAS; i++) EXPECT_GT(cd(i), 0.0f) << ret_alpha(i);
}

TEST_F(AirfoilTables, RegeneratingRewritesTheWholeSlot)
{
    for (int n = 0; n < AFL_ALPHAS; n++) a->cl[1][1][n] = 99.0f;
    gen_cl_cd_cm(a.get(), 1, 1);
    auto fresh = blank();
    shape(fresh.get(), 1, 1);
    gen_cl_cd_cm(fresh.get(), 1, 1);
    EXPECT_EQ(std::memcmp(a->cl[1][1], fresh->cl[1][1], sizeof a->cl[1][1]), 0);
    EXPECT_EQ(a->cl[0][0][360], 0.0f);  // other slots untouched
}

TEST_F(AirfoilTables, DivisionByZeroIsFatalInTheSimulator)
{
    a->clM[1][1] = 0.0f;
    EXPECT_AFL_FATAL(gen_cl_cd_cm(a.get(), 1, 1), "I have generated a NAN value for this aifoil:",
                     "You have entered some parameter that has caused a div by zero!\n");
}

TEST_F(AirfoilTables, DivisionByZeroOnlyInformsInTheAirfoilEditor)
{
    afl_alert_type = ALERT_MESSAGE;
    a->clM[1][1] = 0.0f;
    ::testing::internal::CaptureStderr();
    gen_cl_cd_cm(a.get(), 1, 1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("I have generated a NAN value for this aifoil:"), std::string::npos) << said;
    EXPECT_TRUE(std::isnan(a->cd[1][1][360]));  // the tables stay as generated
}

}  // namespace

}  // namespace afl_tables_test
