// Control-surface deflections, slow actuators, wing geometry and element
// incidence of the per-frame moving-parts update.
#include "tests/flightmodel/parts/fm_parts_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class Deflections : public ::testing::Test {
protected:
    void SetUp() override
    {
        ad_fixture();
        ad_fixture_surfaces(veh[0]);
    }
};

TEST_F(Deflections, ControlRatiosGiveEachSideItsDeflection)
{
    // ailerons up positive: right stick raises the right aileron by ail1_up
    // and lowers the left one by ail1_dn
    const struct {
        float roll, ptch, hdng;
        float ail_l, ail_r, elev_l, elev_r, rudd;
    } rows[] = {
        {1, 0, 0, -15, 20, 0, 0, 0},
        {-1, 0, 0, 20, -15, 0, 0, 0},
        {0.5f, 0, 0, -7.5f, 10, 0, 0, 0},
        {0, 1, 0, 0, 0, 25, 25, 0},
        {0, -1, 0, 0, 0, -20, -20, 0},
        {0, -0.5f, 0, 0, 0, -10, -10, 0},
        {0, 0, 1, 0, 0, 0, 0, -30},
        {0, 0, -0.5f, 0, 0, 0, 0, 15},
        {1, 1, 1, -15, 20, 25, 25, -30},
    };
    for (const auto& r : rows) {
        flt[0].FC_roll = r.roll;
        flt[0].FC_ptch = r.ptch;
        flt[0].FC_hdng = r.hdng;
        update_def_angles(0);
        const flt_struct& f = flt[0];
        EXPECT_FLOAT_EQ(f.ail1_def[8], r.ail_l) << r.roll << " " << r.ptch << " " << r.hdng;
        EXPECT_FLOAT_EQ(f.ail1_def[9], r.ail_r) << r.roll << " " << r.ptch << " " << r.hdng;
        EXPECT_FLOAT_EQ(f.elev_def[16], r.elev_l) << r.roll << " " << r.ptch << " " << r.hdng;
        EXPECT_FLOAT_EQ(f.elev_def[17], r.elev_r) << r.roll << " " << r.ptch << " " << r.hdng;
        EXPECT_FLOAT_EQ(f.rudd_def[18], r.rudd) << r.roll << " " << r.ptch << " " << r.hdng;
    }
}

TEST_F(Deflections, MixingReversalAndLimits)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    // elevons: roll and yaw split the stabiliser halves
    v.stab_roll = 4.0f;
    v.stab_hdng = 2.0f;
    f.FC_roll = 1.0f;
    f.FC_hdng = 1.0f;
    update_def_angles(0);
    EXPECT_FLOAT_EQ(f.elev_def[16], -4.0f + 2.0f);
    EXPECT_FLOAT_EQ(f.elev_def[17], 4.0f - 2.0f);

    // a reversed part moves its elevator and rudder the other way; a fin
    // hanging below reverses its rudder too
    v.stab_roll = v.stab_hdng = 0.0f;
    f.FC_roll = 0.0f;
    f.FC_ptch = 1.0f;
    v.rev_con[17] = 1;
    v.dihed1[18] = -90.0f;
    update_def_angles(0);
    EXPECT_FLOAT_EQ(f.elev_def[16], 25.0f);
    EXPECT_FLOAT_EQ(f.elev_def[17], -25.0f);
    EXPECT_FLOAT_EQ(f.rudd_def[18], 30.0f);

    // pitch and flap mixing, held to the aileron's limits:
    // lodef1 = -max(10, 15) - 5 = -20, hidef1 = max(10, 20) + 5 = 25
    v.ail1_pitch = 5.0f;
    v.ail1_flaps = 10.0f;
    const struct {
        float roll, ptch, flap, ail_r;
    } rows[] = {
        {0, 1, 0, 5},
        {0, 1, 1, -5},
        {1, 1, 0, 25},
        {-1, -1, 1, -20},
        {-1, -1, 0, -20},
        {0.5f, -1, 0, 5},
    };
    for (const auto& r : rows) {
        f.FC_roll = r.roll;
        f.FC_ptch = r.ptch;
        f.FC_hdng = 0.0f;
        f.flap_rat = f.flap_rqst = r.flap;
        update_def_angles(0);
        EXPECT_FLOAT_EQ(f.ail1_def[9], r.ail_r) << r.roll << " " << r.ptch << " " << r.flap;
    }

    // above the aileron's speed limit it stays put on every part
    f.FC_roll = 1.0f;
    v.ail1_vmax = 150.0f;
    f.v_ind_kts = 151.0f;
    update_def_angles(0);
    for (int en : {8, 9, 16, 17, 18}) EXPECT_EQ(f.ail1_def[en], 0.0f) << en;
}

TEST_F(Deflections, SpoilersYawBrakesAndFlaps)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.spo1_up = 40.0f;
    v.roll_to_eng_spo1 = 0.5f;
    v.yawb_ud = 50.0f;
    const struct {
        float roll, hdng, spo_l, spo_r, yawb_l, yawb_r;
    } rows[] = {
        {0.5f, 0, 0, 0, 0, 0},
        {1, 0, 0, 40, 0, 0},
        {-1, 0, 40, 0, 0, 0},
        {0.75f, 0, 0, 20, 0, 0},
        {0, 1, 0, 0, 0, 50},
        {0, -0.5f, 0, 0, 25, 0},
    };
    for (const auto& r : rows) {
        f.FC_roll = r.roll;
        f.FC_hdng = r.hdng;
        update_def_angles(0);
        EXPECT_FLOAT_EQ(f.spo1_def[8], r.spo_l) << r.roll << " " << r.hdng;
        EXPECT_FLOAT_EQ(f.spo1_def[9], r.spo_r) << r.roll << " " << r.hdng;
        EXPECT_FLOAT_EQ(f.yawb_def[8], r.yawb_l) << r.roll << " " << r.hdng;
        EXPECT_FLOAT_EQ(f.yawb_def[9], r.yawb_r) << r.roll << " " << r.hdng;
    }
    // a spoiler set to engage only at full roll never rises
    v.roll_to_eng_spo1 = 1.0f;
    f.FC_roll = 1.0f;
    f.FC_hdng = 0.0f;
    update_def_angles(0);
    EXPECT_EQ(f.spo1_def[9], 0.0f);

    // flaps: between the first and the last detent's deflection by the flap
    // ratio, less the roll and pitch mixing, held within the detents
    v.flap_dn[0] = 0.0f;
    v.flap_dn[1] = 10.0f;
    v.flap_dn[2] = 20.0f;
    v.flap_dn[3] = 40.0f;
    v.flap_detents = 3;
    v.flap_roll = 5.0f;
    v.flap_ptch = 4.0f;
    v.Zarm[8] = -0.5f;  // the left wing root ahead of the CG
    const struct {
        float rat, roll, ptch, flap_l, flap_r;
    } flaps[] = {
        {0.5f, 0, 0, 20, 20},
        {1, 0, 0, 40, 40},
        {0.5f, 1, 0, 25, 15},
        {0.5f, 0, 1, 24, 16},
        {0, 1, 0, 5, 0},
        {1, -1, 0, 35, 40},
    };
    for (const auto& r : flaps) {
        f.flap_rat = f.flap_rqst = r.rat;
        f.FC_roll = r.roll;
        f.FC_ptch = r.ptch;
        update_def_angles(0);
        EXPECT_FLOAT_EQ(f.flap_def[8], r.flap_l) << r.rat << " " << r.roll << " " << r.ptch;
        EXPECT_FLOAT_EQ(f.flap_def[9], r.flap_r) << r.rat << " " << r.roll << " " << r.ptch;
    }
    // a failed left flap reads 0 on the left side only
    f.FC_roll = f.FC_ptch = 0.0f;
    f.flap_rat = f.flap_rqst = 0.5f;
    f.fail_stat[26] = 6;
    update_def_angles(0);
    EXPECT_EQ(f.flap_def[8], 0.0f);
    EXPECT_FLOAT_EQ(f.flap_def[9], 20.0f);
    f.fail_stat[26] = 0;
    f.fail_stat[27] = 6;
    update_def_angles(0);
    EXPECT_FLOAT_EQ(f.flap_def[8], 20.0f);
    EXPECT_EQ(f.flap_def[9], 0.0f);
}

TEST_F(Deflections, OutsideDeflectionsAndAbsentPartsAreLeftAlone)
{
    flt_struct& f = flt[0];
    f.ail1_def[9] = 7.0f;
    f.FC_roll = 1.0f;
    net.getting_indcons = 1;
    update_def_angles(0);
    EXPECT_EQ(f.ail1_def[9], 7.0f);
    net.getting_indcons = 0;

    // a part that broke off keeps what it had; pylons carry no surfaces
    f.fail_stat[126 + 9] = 6;
    update_def_angles(0);
    EXPECT_EQ(f.ail1_def[9], 7.0f);
    EXPECT_FLOAT_EQ(f.ail1_def[8], -15.0f);
    veh[0].part_eq[30] = 1;
    update_def_angles(0);
    EXPECT_EQ(f.ail1_def[30], 0.0f);
}

TEST_F(Deflections, ActuatorsTravelAtTheirRates)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.flapEQ = v.slatEQ = 1;
    v.flap_deftime = 10.0f;
    f.flap_rqst = f.slat_rqst = 1.0f;
    float flap_max = 0.0f;
    int slat_frames = -1;
    for (int i = 1; i <= 1100; i++) {
        update_def_angles(0);
        flap_max = fltmax2(flap_max, f.flap_rat);
        if (slat_frames < 0 && f.slat_rat > 1.0f - 1e-4f) slat_frames = i;
        if (i == 500) {
            EXPECT_NEAR(f.flap_rat, 0.5f, 1e-4f);
        }
        if (i == 990) {
            EXPECT_NEAR(f.flap_rat, 0.99f, 1e-4f);
        }
    }
    EXPECT_NEAR(f.flap_rat, 1.0f, 1e-4f);  // ten seconds for full travel
    EXPECT_LE(flap_max, 1.0f);             // and never beyond
    EXPECT_NEAR(slat_frames, 250, 1);      // slats four times as fast
    EXPECT_LE(f.slat_rat, 1.0f);

    // the flaps stop at the detent asked for
    f.flap_rqst = 0.5f;
    ad_frames(0, 600);
    EXPECT_NEAR(f.flap_rat, 0.5f, 1e-4f);

    // within 0.0001 of the request nothing moves
    f.flap_rat = 0.49995f;
    update_def_angles(0);
    EXPECT_EQ(f.flap_rat, 0.49995f);

    // speed brakes lag at 3 per second, with no equipment flag
    f.sbrk_rqst = 1.0f;
    update_def_angles(0);
    EXPECT_FLOAT_EQ(f.sbrk_rat, 0.03f);

    // sweep and vector: 10 seconds, and the aircraft's vector rate
    f.swdi_rqst = 1.0f;
    ad_frames(0, 100);
    EXPECT_EQ(f.swdi_rat, 0.0f);  // no variable geometry fitted
    v.varsweepEQ = 1;
    ad_frames(0, 100);
    EXPECT_NEAR(f.swdi_rat, 0.1f, 1e-5f);
    v.vect_EQ = 1;
    v.vect_rate = 0.5f;
    f.vect_rqst = 1.0f;
    ad_frames(0, 100);
    EXPECT_NEAR(f.vect_rat, 0.5f, 1e-5f);

    // a failed slat drive holds the slats
    f.slat_rqst = 0.0f;
    f.fail_stat[30] = 6;
    ad_frames(0, 10);
    EXPECT_NEAR(f.slat_rat, 1.0f, 1e-4f);
}

TEST_F(Deflections, NoTravelTimeMeansInstantAndNoSupplyMeansNoTravel)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.flapEQ = v.slatEQ = 1;
    v.flap_deftime = 0.0f;  // as a file may hold it
    f.flap_rqst = 0.75f;
    f.slat_rqst = 1.0f;
    update_def_angles(0);
    EXPECT_EQ(f.flap_rat, 0.75f);
    EXPECT_EQ(f.slat_rat, 1.0f);

    // the user aircraft's supply at 0.1 or below holds every aircraft's
    // actuators, but the surfaces still follow the controls
    v.flap_deftime = 10.0f;
    veh[3] = veh[0];
    for (float volts : {0.0f, 0.1f}) {
        flt[0].ENGN_bat_volt[0] = volts;
        for (int p : {0, 3}) {
            flt[p].flap_rat = 0.0f;
            flt[p].flap_rqst = 1.0f;
            flt[p].sbrk_rqst = 1.0f;
            flt[p].FC_roll = 1.0f;
            update_def_angles(p);
            EXPECT_EQ(flt[p].flap_rat, 0.0f) << volts << " " << p;
            EXPECT_EQ(flt[p].sbrk_rat, 0.0f) << volts << " " << p;
            EXPECT_FLOAT_EQ(flt[p].ail1_def[9], 20.0f) << volts << " " << p;
        }
    }
}

TEST_F(Deflections, WingGeometryAndItsSinesAndCosines)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.varsweep[8] = 1;
    v.sweep1[8] = 10.0f;
    v.sweep2[8] = 360.0f;  // 350 degrees on: the short way round is 10 back
    v.vardihed[9] = 1;
    v.dihed1[9] = 2.0f;
    v.dihed2[9] = 12.0f;
    v.varinc[9] = 1;
    v.inc2[9] = 4.0f;
    v.wing_tilt_roll = 3.0f;
    f.swdi_rat = 0.5f;
    f.FC_roll = 1.0f;
    f.the = 30.0f;
    f.psi = 90.0f;
    f.phi = -60.0f;
    update_def_angles(0);
    EXPECT_FLOAT_EQ(v.sweepnow[8], 5.0f);
    EXPECT_FLOAT_EQ(f.foil_swe_inc[8], -5.0f);
    EXPECT_FLOAT_EQ(v.dihednow[8], 3.0f);  // the left wing tilts up for right roll
    EXPECT_FLOAT_EQ(v.dihednow[9], 2.0f + 5.0f - 3.0f);
    EXPECT_FLOAT_EQ(f.foil_dih_inc[9], 2.0f);
    EXPECT_FLOAT_EQ(v.incnow[9], 2.0f);
    EXPECT_FLOAT_EQ(v.dihednow[18], 90.0f);  // only wings 1-4 tilt
    EXPECT_NEAR(f.sin_act_sweep[8], std::sin(5.0 * M_PI / 180.0), 1e-6);
    EXPECT_NEAR(f.cos_act_dihed[9], std::cos(4.0 * M_PI / 180.0), 1e-6);
    EXPECT_NEAR(f.sin_act_dihed[18], 1.0, 1e-6);
    EXPECT_NEAR(f.sin_the, 0.5, 1e-6);
    EXPECT_NEAR(f.cos_psi, 0.0, 1e-6);
    EXPECT_NEAR(f.sin_phi, -std::sqrt(3.0) / 2.0, 1e-6);
}

TEST_F(Deflections, ElementIncidenceFromLastFramesDeflections)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.inc_ail1[9][3] = 1;
    v.inc_elev[17][0] = 1;
    v.inc_trim[17][1] = 1;
    v.inc_vect[9][0] = 1;
    v.vect_max_nace = 90.0f;
    v.stab_delinc_to_Vne = 2.0f;
    v.Vne_kts = 200.0f;
    v.hstb_trim_up = 4.0f;
    v.hstb_trim_dn = 3.0f;
    v.min_trim_elev = -1.0f;
    v.max_trim_elev = 1.0f;
    f.v_ind_kts = 100.0f;
    f.vect_rat = 0.5f;
    f.elev_trim = -0.5f;
    f.FC_roll = 1.0f;
    f.FC_ptch = 1.0f;

    update_def_angles(0);
    // the deflections come from the call before: none yet
    EXPECT_EQ(f.elem_inc_inc[9][3], 0.0f);
    EXPECT_FLOAT_EQ(f.elem_inc_inc[9][0], 45.0f);         // the nacelle tilt
    EXPECT_FLOAT_EQ(f.elem_inc_inc[17][0], 1.0f);         // speed: half of Vne
    EXPECT_FLOAT_EQ(f.elem_inc_inc[17][1], 1.0f - 1.5f);  // an aft surface trims down
    update_def_angles(0);
    EXPECT_FLOAT_EQ(f.elem_inc_inc[9][3], -20.0f);
    EXPECT_FLOAT_EQ(f.elem_inc_inc[17][0], 1.0f - 25.0f);
    EXPECT_EQ(f.elem_inc_inc[9][1], 0.0f);
    EXPECT_FLOAT_EQ(f.stab_def, -1.5f);

    // a surface ahead of the CG trims the other way; nose-up trim uses the other limit
    v.Zarm[17] = -3.0f;
    update_def_angles(0);
    EXPECT_FLOAT_EQ(f.elem_inc_inc[17][1], 1.0f + 2.0f);
    f.elev_trim = 0.5f;
    update_def_angles(0);
    EXPECT_FLOAT_EQ(f.elem_inc_inc[17][1], 1.0f + 1.5f);

    // pitch by wing tilt on every element; pylons, bodies, gear and absent parts stay 0
    v.wing_tilt_ptch = 2.0f;
    v.part_eq[30] = 1;
    v.els[30] = 3;
    v.inc_ail1[30][0] = 1;
    f.fail_stat[126 + 8] = 6;
    update_def_angles(0);
    EXPECT_FLOAT_EQ(f.elem_inc_inc[18][2], 2.0f);
    for (int en = 0; en < FLT_PARTS; en++)
        if (en < 9 || en > 27) {
            for (int el = 0; el < FLT_ELS; el++) EXPECT_EQ(f.elem_inc_inc[en][el], 0.0f) << en << " " << el;
        }
}

TEST_F(Deflections, OneCycleReportForTheUserAircraftOnly)
{
    veh_struct& v = veh[0];
    v.inc_ail1[9][3] = 1;
    v.stab_delinc_to_Vne = 2.0f;
    v.Vne_kts = 200.0f;
    flt[0].FC_roll = 1.0f;
    flt[0].v_ind_kts = 100.0f;
    veh[2] = veh[0];
    flt[2] = flt[0];
    stl.text[820 + 9] = "Wing 1 right ";
    stl.text[820 + 16] = "Stab left ";
    stl.text[820 + 17] = "Stab right ";
    update_def_angles(0);  // deflections in place for the next frame

    if (cyc.is_open()) cyc.close();
    cyc.clear();
    cyc.open("Aviora.out", std::ios::out | std::ios::trunc | std::ios::binary);
    mnw.cyc_out = 1;
    update_def_angles(2);
    update_def_angles(0);
    mnw.cyc_out = 0;
    update_def_angles(0);
    cyc.close();
    std::ifstream in("Aviora.out", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "Wing 1 right element # 3 incidence is being increased by   20.00 deg thanks to aileron-1.\n"
              "Stab left element # 0 incidence is being increased by    1.00 deg thanks to incidence change with speed.\n"
              "Stab left element # 1 incidence is being increased by    1.00 deg thanks to incidence change with speed.\n"
              "Stab left element # 2 incidence is being increased by    1.00 deg thanks to incidence change with speed.\n"
              "Stab left element # 3 incidence is being increased by    1.00 deg thanks to incidence change with speed.\n"
              "Stab right element # 0 incidence is being increased by    1.00 deg thanks to incidence change with speed.\n"
              "Stab right element # 1 incidence is being increased by    1.00 deg thanks to incidence change with speed.\n"
              "Stab right element # 2 incidence is being increased by    1.00 deg thanks to incidence change with speed.\n"
              "Stab right element # 3 incidence is being increased by    1.00 deg thanks to incidence change with speed.\n");
}

}  // namespace
