// Stability augmentation, trims and the control-surface commands: authority
// with hydraulics, tabs and trims, the blend of the low- and high-speed
// laws, jammed surfaces and trim limits.
#include <gtest/gtest.h>

#include "records/rec_stg.h"
#include "tests/flightmodel/fm_ap_fixture.h"

namespace {

// Each test fills the global inputs, runs update_autopilot(0) for one or more steps and reads the
// surface commands FC_* or the augmentation outputs AS_*. Tests with several rows call the fixture
// function again for each row, because a step also changes state that would carry over.
class Augment : public ::testing::Test {
protected:
    void SetUp() override { fm_ap_fixture(); }
};

TEST_F(Augment, AuthorityFollowsTheHydraulicsTabsAndTrimsAtFullValue)
{
    struct row {
        // want_eff is 1.5 times the hydraulic ratio, at most 1 and at least the manual reversion
        // ratio: 0.5 gives 0.75, 0.9 is capped at 1, and 0.1 gives 0.15, which the reversion ratio
        // raises to 0.3.
        float hyd, reversion, want_eff;
    } rows[] = {{0.5f, 0.0f, 0.75f}, {0.0f, 0.3f, 0.3f}, {0.9f, 0.3f, 1.0f}, {0.1f, 0.3f, 0.3f}};
    for (const row& r : rows) {
        fm_ap_fixture();
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        rel.hyd_rat = r.hyd;
        v.manual_reversion_rat = r.reversion;
        v.elev_tab = 0.05f;
        v.ailn_tab = -0.02f;
        v.rudd_tab = 0.03f;
        // The limits are wider than the trims set below, so no trim is cut back and the sums stay
        // exact.
        v.max_trim_elev = v.min_trim_elev = 0.5f;
        v.max_trim_ailn = v.min_trim_ailn = 0.5f;
        v.max_trim_rudd = v.min_trim_rudd = 0.5f;
        f.elev_trim = 0.1f;
        f.ailn_trim = 0.04f;
        f.rudd_trim = -0.06f;
        mnw.YK_ptch = 0.4f;
        mnw.YK_roll = -0.4f;
        mnw.YK_hdng = 0.2f;
        update_autopilot(0);
        // Only the pilot's input is scaled by the authority; tab and trim are added whole. The
        // first row gives 0.4 * 0.75 + 0.05 + 0.1 = 0.45.
        EXPECT_NEAR(f.FC_ptch, 0.4f * r.want_eff + 0.05f + 0.1f, 1e-6f) << r.hyd;
        EXPECT_NEAR(f.FC_roll, -0.4f * r.want_eff - 0.02f + 0.04f, 1e-6f) << r.hyd;
        EXPECT_NEAR(f.FC_hdng, 0.2f * r.want_eff + 0.03f - 0.06f, 1e-6f) << r.hyd;
    }
}

TEST_F(Augment, InterconnectsFlyingStabiliserAndLimits)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.rudd_with_ailn_rat = 0.5f;
    v.elev_with_flap_rat = -0.2f;
    v.is_flying_stab = 1;
    v.max_trim_elev = v.min_trim_elev = 0.5f;
    f.elev_trim = 0.3f;
    f.flap_rat = 1.0f;
    mnw.YK_roll = 0.4f;
    mnw.YK_ptch = 0.1f;
    update_autopilot(0);
    // The rudder follows the ailerons by the ratio: 0.5 * 0.4 = 0.2.
    EXPECT_NEAR(f.FC_hdng, 0.2f, 1e-6f);
    EXPECT_NEAR(f.FC_ptch, 0.1f - 0.2f, 1e-6f);  // a flying stabiliser carries the trim itself
    mnw.YK_roll = 1.0f;
    f.ailn_trim = 0.0f;
    v.ailn_tab = 0.3f;
    update_autopilot(0);
    // Full roll input plus the tab would make 1.3; the command is limited to 1.
    EXPECT_FLOAT_EQ(f.FC_roll, 1.0f);
}

// A failure stops the command in one direction and leaves the other free: with failure 17 a roll
// input of -1 gives 0, while +1 still gives 1.
TEST_F(Augment, JammedSurfacesMoveOneWayOnly)
{
    struct row {
        int fail;
        float yk_p, yk_r, yk_h;
        float want_p, want_r, want_h;
    } rows[] = {
        // clang-format off
        {17, 0, -1, 0, 0, 0, 0},  {17, 0, 1, 0, 0, 1, 0},   // left aileron
        // clang-format on
        {18, 0, 1, 0, 0, 0, 0},
        {19, 1, 0, 0, 0, 0, 0},  // right aileron, elevator up
        {19, -1, 0, 0, -1, 0, 0},
        {20, -1, 0, 0, 0, 0, 0},  // elevator down
        {21, 0, 0, -1, 0, 0, 0},
        {22, 0, 0, 1, 0, 0, 0},  // rudders
    };
    for (const row& r : rows) {
        fm_ap_fixture();
        flt_struct& f = flt[0];
        f.fail_stat[r.fail] = 6;
        mnw.YK_ptch = r.yk_p;
        mnw.YK_roll = r.yk_r;
        mnw.YK_hdng = r.yk_h;
        update_autopilot(0);
        EXPECT_FLOAT_EQ(f.FC_ptch, r.want_p) << r.fail;
        EXPECT_FLOAT_EQ(f.FC_roll, r.want_r) << r.fail;
        EXPECT_FLOAT_EQ(f.FC_hdng, r.want_h) << r.fail;
    }
}

TEST_F(Augment, TrimsArePulledBackToTheirLimitsAndCutByTheirFailures)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.max_trim_elev = 0.3f;
    // The lower limit is stored as a positive size and applied with a minus sign, so -0.9 is
    // pulled back to -0.6, not to -0.3.
    v.min_trim_elev = 0.6f;
    v.max_trim_ailn = v.min_trim_ailn = 0.2f;
    v.max_trim_rudd = v.min_trim_rudd = 0.25f;
    f.elev_trim = -0.9f;
    f.ailn_trim = 0.5f;
    f.rudd_trim = -0.5f;
    update_autopilot(0);
    EXPECT_FLOAT_EQ(f.elev_trim, -0.6f);
    EXPECT_FLOAT_EQ(f.ailn_trim, 0.2f);
    EXPECT_FLOAT_EQ(f.rudd_trim, -0.25f);
    f.fail_stat[24] = f.fail_stat[23] = f.fail_stat[25] = 6;
    update_autopilot(0);
    EXPECT_EQ(f.elev_trim, 0.0f);
    EXPECT_EQ(f.ailn_trim, 0.0f);
    EXPECT_EQ(f.rudd_trim, 0.0f);

    fm_ap_fixture();  // automatic trim runs the pitch input away at 0.1 per second
    veh[0].auto_trim_EQ = 1;
    veh[0].max_trim_elev = veh[0].min_trim_elev = 1.0f;
    mnw.YK_ptch = 1.0f;
    update_autopilot(0);
    // One step lasts 0.05 s, so a full pitch input moves the trim by 0.1 * 0.05 = 0.005.
    EXPECT_NEAR(flt[0].elev_trim, 0.1f * 0.05f, 1e-7f);
}

// Rate laws only, unit gains: each law's output is its input rate minus the
// body rate.
void augment_laws(veh_struct& v)
{
    // The low-speed laws act alone up to 20 kt and the high-speed laws from 60 kt, which makes 40
    // kt the even blend used below.
    v.ASlo_the_V = v.ASlo_psi_V = v.ASlo_phi_V = 20.0f;
    v.AShi_the_V = v.AShi_psi_V = v.AShi_phi_V = 60.0f;
    v.ASlo_max_thedot = v.ASlo_max_psidot = v.ASlo_max_phidot = 10.0f;
    // An input of 0.5 asks for 0.5 * 10 = 5 of rate; times the gain of 0.01 that is an output of
    // 0.05 when the body is not turning.
    v.ASlo_thedot_k = v.ASlo_psidot_k = v.ASlo_phidot_k = 0.01f;
    v.AShi_max_G = 1.0f;
    v.AShi_G_k = 0.1f;
    v.AShi_max_beta = 1.0f;
    v.AShi_beta_k = 0.1f;
    v.AShi_max_phidot = 20.0f;
    v.AShi_phidot_k = 0.02f;
    stg.art_stab_on = 1;
    stg.yaw_damper_on = 1;
}

TEST_F(Augment, LawsBlendBySpeedAndYawRestsOnTheGround)
{
    struct row {
        const char* what;
        float kts;
        int ground;
        float want_p, want_r, want_h;
    } rows[] = {
        // in_p = in_r = in_h = 0.5; lo: 0.05 each; hi: pitch (0.5 - 1) * 0.1, roll 0.2, yaw 0.05
        {"standing still: low-speed law only", 0, 0, 0.05f, 0.05f, 0.05f},
        {"40 kt: halfway between the laws", 40, 0, 0.5f * 0.05f + 0.5f * -0.05f, 0.5f * 0.05f + 0.5f * 0.2f,
         0.5f * 0.05f + 0.5f * 0.05f},
        {"on the ground", 0, 1, 0.05f, 0.05f, 0.0f},
    };
    for (const row& r : rows) {
        fm_ap_fixture();
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        augment_laws(v);
        v.V_ref_ms = 200.0f;
        f.v_ind_kts = r.kts;
        // The remembered speed and load factor start equal to the present ones, so the step sees
        // no change from the one before.
        ap_mod.kts_old = r.kts;
        f.onground_all = r.ground;
        f.g_nrml = 1.0f;
        ap_mod.Glo_old = 1.0f;
        mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.5f;
        update_autopilot(0);
        EXPECT_NEAR(mnw.AS_ptch, r.want_p, 1e-5f) << r.what;
        EXPECT_NEAR(mnw.AS_roll, r.want_r, 1e-5f) << r.what;
        EXPECT_NEAR(mnw.AS_hdng, r.want_h, 1e-5f) << r.what;
    }
    fm_ap_fixture();  // below 5 kt the high-speed terms vanish even at full blend
    augment_laws(veh[0]);
    // With equal blend speeds the width of the blend is zero and cannot be divided by, so the
    // blend has to fall back to one half.
    veh[0].ASlo_the_V = veh[0].AShi_the_V = 0.0f;  // equal blend speeds: half and half
    flt[0].v_ind_kts = 2.5f;
    ap_mod.kts_old = 2.5f;
    flt[0].g_nrml = 1.0f;
    ap_mod.Glo_old = 1.0f;
    mnw.YK_ptch = 0.5f;
    update_autopilot(0);
    // The last factor is the fade below 5 kt, 2.5 / 5 = 0.5. The sum is 0.025 - 0.0125 = 0.0125.
    EXPECT_NEAR(mnw.AS_ptch, 0.5f * 0.05f + 0.5f * -0.05f * 0.5f, 1e-5f);

    flt[0].fail_stat[46] = 6;  // failed augmentation contributes nothing
    update_autopilot(0);
    EXPECT_EQ(mnw.AS_ptch, 0.0f);
}

}  // namespace
