// The aerodynamic build-up of a loaded aircraft: CG limits, tyre area,
// element set-up, wing joining, biplanes, aspect-ratio floor, delta-wing
// factor and ducted fans, each on a fixture aircraft written to a file.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "flightmodel/flightmodel.h"
#include "tests/aircraft/acf_load_fixture.h"
#include "tests/platform/test_support.h"

namespace acf_buildup_test {

namespace {

using namespace acf_load_fixture;

// Each test describes a design in d_, writes it to an aircraft file, loads that file into a
// vehicle slot and checks what the build-up leaves in veh and flt. Lengths go into the file in
// feet and come out in metres, measured from the centre of gravity. SetUp removes the wings of the
// fixture aircraft, so the surfaces under test are the ones added with part(). Loading into slot 0
// also yields the text report. d_ lives through a whole test, so a second load carries over
// whatever was not changed back.
class AircraftBuildup : public ::testing::Test {
protected:
    void SetUp() override
    {
        use_program_folder();
        // The foil must exist before a design that names it is loaded. The second argument is its
        // stall angle in degrees, as the report in the airfoil test shows.
        write_foil("fixture.afl", 16.0f);
        d_ = std::make_unique<veh_struct>();
        light_single(*d_);
        d_->cgZ = 0.0f;
        // Starts at 8, so the propeller blade in part 0 stays fitted.
        for (int i = 8; i < VEH_AFL; i++) d_->part_eq[i] = 0;
        // These texts are the part names that the report prints, so the joining messages can be
        // matched as "part 8 TO part 10".
        for (int i = 0; i < VEH_AFL; i++) stl.text[820 + i] = "part " + std::to_string(i);
    }
    // A lifting part in metres (the file holds feet).
    void part(int i, float x, float y, float z, int els, float semilen, float croot, float ctip, float sweep = 0,
              float dihed = 0)
    {
        // Converts metres to feet: 3 m becomes about 9.84 ft. Only lengths are converted; sweep
        // and dihedral stay in degrees.
        const float ft = 1.0f / 0.3048f;
        veh_struct& d = *d_;
        d.part_eq[i] = 1;
        d.Xarm[i] = x * ft;
        d.Yarm[i] = y * ft;
        d.Zarm[i] = z * ft;
        d.els[i] = els;
        d.semilen_SEG[i] = semilen * ft;
        d.Croot[i] = croot * ft;
        d.Ctip[i] = ctip * ft;
        d.sweep1[i] = sweep;
        d.dihed1[i] = dihed;
        name_foils(d, i, "fixture.afl");
    }
    // Writes and loads the design into slot p; the report when p is 0.
    std::string load_design(int p = 6)
    {
        const std::string path = write_acf(*d_, "Test:buildup.acf");
        EXPECT_NE(path, "");
        // Emptied before the load, so the text returned belongs to this design alone.
        if (p == 0) cyc.open("Aviora.out", std::ios::trunc);
        load(p, path);
        if (p != 0) return "";
        // The file must be closed before it is read back, or buffered text could be absent from
        // the result.
        cyc.close();
        return read_file("Aviora.out");
    }
    static int count(const std::string& text, const std::string& what)
    {
        int n = 0;
        // The search resumes one character after each hit, so repeated messages are counted one by
        // one.
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
        return n;
    }
    std::unique_ptr<veh_struct> d_;
};

TEST_F(AircraftBuildup, CgLimitsKeepACentimetreEitherSide)
{
    const float ft = 1.0f / 0.3048f;
    // The forward limit may be no nearer than 0.01 m ahead of the centre of gravity, and the aft
    // limit no nearer than 0.01 m behind it. Limits that are swapped, equal or not a number all
    // end at these two bounds.
    struct Case {
        float fwd, aft;  // m from the CG, in the file
        float want_fwd, want_aft;
    } cases[] = {
        {-0.3f, 0.4f, -0.3f, 0.4f},
        {0.0f, 0.0f, -0.01f, 0.01f},
        {0.2f, -0.2f, -0.01f, 0.01f},
        {-0.005f, 0.005f, -0.01f, 0.01f},
        {NAN, NAN, -0.01f, 0.01f},
    };
    part(8, 0, 0, 0, 2, 4, 1.5f, 1.5f);
    for (const Case& c : cases) {
        d_->cgY = 1.0f;
        d_->cgZ = 10.0f;
        // Offsets are in metres while the centre of gravity is at 10 ft, so each offset is
        // converted before it is added.
        d_->cgZ_fwd = 10.0f + c.fwd * ft;
        d_->cgZ_aft = 10.0f + c.aft * ft;
        load_design();
        EXPECT_NEAR(veh[6].cgZ_fwd, c.want_fwd, 1e-5f) << c.fwd;
        EXPECT_NEAR(veh[6].cgZ_aft, c.want_aft, 1e-5f) << c.aft;
        // Loading moves the origin to the centre of gravity, which is why the limits above come
        // back as plain offsets.
        EXPECT_EQ(veh[6].cgY, 0.0f);
        EXPECT_EQ(veh[6].cgZ, 0.0f);
    }
}

TEST_F(AircraftBuildup, TyreContactAreaOfThePresentGear)
{
    const float ft = 1.0f / 0.3048f;
    part(8, 0, 0, 0, 2, 4, 1.5f, 1.5f);
    d_->tire_radius[67] = 0.3f * ft;
    d_->tire_swidth[67] = 0.15f * ft;
    load_design();
    EXPECT_NEAR(veh[6].tire_s_contact, 0.00314f, 0.000005f);

    d_->part_eq[70] = 1;
    // Same radius but twice the width of gear 67, so this gear adds twice its area and the total
    // becomes three times 0.00314.
    d_->tire_radius[70] = 0.3f * ft;
    d_->tire_swidth[70] = 0.3f * ft;
    d_->tire_radius[71] = 9.0f;  // not fitted: counts nothing
    d_->tire_swidth[71] = 9.0f;
    load_design();
    EXPECT_NEAR(veh[6].tire_s_contact, 3.0f * 0.00314f, 0.00002f);

    // With no gear fitted the area must fall to zero, although the tyre sizes are still in the
    // design.
    d_->part_eq[67] = d_->part_eq[70] = 0;
    load_design();
    EXPECT_EQ(veh[6].tire_s_contact, 0.0f);
}

TEST_F(AircraftBuildup, StallAngleIsThePlainMeanOfTheFourAirfoils)
{
    write_foil("a14.afl", 14.0f);
    write_foil("a16.afl", 16.0f);
    write_foil("a12.afl", 12.0f);
    part(9, 0, 0, 0, 1, 4, 1.5f, 1.5f);
    // The four foils average (14 + 16 + 12 + 14) / 4 = 14. The root pair alone would give 15 and
    // the tip pair 13, so a weighting towards either end would show.
    C_to_C("a14.afl", d_->Rafl0[9]);
    C_to_C("a16.afl", d_->Rafl1[9]);
    C_to_C("a12.afl", d_->Tafl0[9]);
    C_to_C("a14.afl", d_->Tafl1[9]);
    // Slot 0, because load_design returns the report for that slot only.
    const std::string report = load_design(0);
    const veh_struct& v = veh[0];
    // The finite wing stalls at a larger angle than its foil: alpha_max is the foil mean divided
    // by al_D_al0, so multiplying the two gives 14 back.
    EXPECT_NEAR(v.alpha_max[9] * v.al_D_al0[9], 14.0f, 1e-4f);
    EXPECT_GT(v.alpha_max[9], 14.0f);
    EXPECT_FLOAT_EQ(v.element_len[9], 4.0f);
    EXPECT_NE(report.find("Finite-Wing & Element Build-Up for part 9:\n"
                          "   root lo Re: alphamax=  14.00 deg, trat= 0.1200, Re= 0.0000 meg for a14.afl.\n"
                          "   root hi Re: alphamax=  16.00 deg, trat= 0.1200, Re=99.9000 meg for a16.afl.\n"
                          "   tip  lo Re: alphamax=  12.00 deg, trat= 0.1200, Re= 0.0000 meg for a12.afl.\n"
                          "   tip  hi Re: alphamax=  14.00 deg, trat= 0.1200, Re=99.9000 meg for a14.afl.\n"
                          "   Element # 1: S=   6.000 sqr mtrs, MAC=   1.50 mtrs, incidence=   0.00 deg.\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(count(report, "Finite-Wing & Element Build-Up for part 8:"), 0);  // not fitted
    EXPECT_EQ(count(report, "Build-Up for part 44"), 0);
}

TEST_F(AircraftBuildup, ElementSetUpFollowsSweepAndDihedral)
{
    // Angles are wrapped into the half turn either side of zero: 350 becomes -10 and -185 becomes
    // 175.
    part(9, 0, 0, 0, 4, 6, 2, 1, 350, -185);
    load_design();
    const veh_struct& v = veh[6];
    EXPECT_FLOAT_EQ(v.element_len[9], 1.5f);
    EXPECT_FLOAT_EQ(v.sweepnow[9], -10.0f);
    EXPECT_FLOAT_EQ(v.dihednow[9], 175.0f);
    // The sines and cosines are kept in flt, not veh, and must belong to the wrapped angles.
    EXPECT_NEAR(flt[6].sin_act_sweep[9], std::sin(-10.0f * con.degtorad), 1e-6f);
    EXPECT_NEAR(flt[6].cos_act_sweep[9], std::cos(-10.0f * con.degtorad), 1e-6f);
    EXPECT_NEAR(flt[6].sin_act_dihed[9], std::sin(175.0f * con.degtorad), 1e-6f);
    EXPECT_NEAR(flt[6].cos_act_dihed[9], std::cos(175.0f * con.degtorad), 1e-6f);
}

TEST_F(AircraftBuildup, LonePanelIsMeasuredFromTheCentreLine)
{
    part(9, 1, 0, 0, 5, 5, 1.0f, 0.6f);
    load_design();
    const veh_struct& v = veh[6];
    // The 1 m gap between the centre line and the root counts as span: 1 + 5 = 6.
    EXPECT_NEAR(v.semilen_JND[9], 6.0f, 1e-4f);
    // Full span over mean chord: 2 * 6 / ((1.0 + 0.6) / 2) = 15.
    EXPECT_NEAR(v.AR[9], 12.0f / 0.8f, 1e-3f);
    EXPECT_NEAR(v.TR[9], 0.6f, 1e-5f);
    EXPECT_NEAR(v.Xarm[9], 1.0f, 1e-5f);  // the part itself stays where it is
    // Element 5 is one past the last of the five, so its base is the tip of the panel.
    EXPECT_NEAR(get_el_base_loc(6, 9, 5, 'X'), 6.0f, 1e-4f);
}

TEST_F(AircraftBuildup, PanelsEndToEndJoinIntoOneSurface)
{
    // Inner panels 8/9 of 3 m, outer panels 10/11 of 2 m from their tips.
    part(8, 0, 0, 0, 2, 3, 2.0f, 1.5f);
    part(9, 0, 0, 0, 2, 3, 2.0f, 1.5f);
    part(10, -3, 0, 0, 2, 2, 1.5f, 1.0f);
    part(11, 3, 0, 0, 2, 2, 1.5f, 1.0f);
    // Incidence falls from 3 degrees at the inner root to 1 at the outer tip. The joined washout
    // is therefore 2, more than either panel has alone.
    for (int i : {8, 9}) d_->incidence[i][0] = 3, d_->incidence[i][1] = 2.5f;
    for (int i : {10, 11}) d_->incidence[i][0] = 2, d_->incidence[i][1] = 1;
    const std::string report = load_design(0);
    const veh_struct& v = veh[0];
    for (int i : {8, 9, 10, 11}) {
        EXPECT_NEAR(v.semilen_JND[i], 5.0f, 1e-4f) << i;
        // Taper runs from the inner root to the outer tip, 1.0 / 2.0, and all four panels carry
        // the value of the joined surface.
        EXPECT_NEAR(v.TR[i], 0.5f, 1e-5f) << i;
        // The mean chord of the joined surface is the average of its end chords, (2.0 + 1.0) / 2 =
        // 1.5. Weighting the panels by length would give 1.55.
        EXPECT_NEAR(v.AR[i], 10.0f / 1.5f, 1e-3f) << i;
        EXPECT_NEAR(v.e[i], ret_e(10.0f / 1.5f, 2.0f, 0.0f, 0.5f), 1e-5f) << i;
    }
    EXPECT_EQ(count(report, "   NOTE! I AM JOINING part 8 TO part 10 TO FORM ONE CONTINUOUS WING!\n"), 1);
    EXPECT_EQ(count(report, "   NOTE! I AM JOINING part 10 TO part 8 TO FORM ONE CONTINUOUS WING!\n"), 1);
    EXPECT_EQ(count(report, "   NOTE! I AM JOINING part 9 TO part 11 TO FORM ONE CONTINUOUS WING!\n"), 1);
    EXPECT_EQ(count(report, "   NOTE! I AM JOINING part 11 TO part 9 TO FORM ONE CONTINUOUS WING!\n"), 1);
    // Four in total rules out a second message for a pair and any join across the centre line.
    EXPECT_EQ(count(report, "NOTE! I AM JOINING"), 4);
    // The washout of the joined surface, in each panel's summary.
    EXPECT_EQ(count(report, "   After any wing-joining, our washout            is     2.00."), 4);
}

TEST_F(AircraftBuildup, ChainOfThreePanelsAndPartsThatNeverJoin)
{
    part(8, 0, 0, 0, 2, 2, 2.0f, 1.8f);
    part(10, -2, 0, 0, 2, 2, 1.8f, 1.6f);
    part(12, -4, 0, 0, 2, 2, 1.6f, 1.4f);
    part(28, -6, 0, 0, 2, 2, 1.4f, 1.0f);              // a misc wing at the chain's tip
    part(18, 0.5f, 0, 0, 2, 1.5f, 1.0f, 0.5f, 0, 90);  // a fin stays off the centre line
    load_design();
    const veh_struct& v = veh[6];
    for (int i : {8, 10, 12}) {
        // Three panels of 2 m. Had part 28 joined at the tip, this would be 8 and the taper 0.5
        // instead of 1.4 / 2.0 = 0.7.
        EXPECT_NEAR(v.semilen_JND[i], 6.0f, 1e-4f) << i;
        EXPECT_NEAR(v.TR[i], 0.7f, 1e-5f) << i;
    }
    EXPECT_NEAR(v.semilen_JND[28], 8.0f, 1e-4f);  // its own root to tip from the centre line
    EXPECT_NEAR(v.TR[28], 1.0f / 1.4f, 1e-5f);
    // A fin keeps its own length. Counting its 0.5 m offset, as is done for the lone panel above,
    // would give 2.0.
    EXPECT_NEAR(v.semilen_JND[18], 1.5f, 1e-4f);
}

TEST_F(AircraftBuildup, BiplanesShareTheirSpanEfficiency)
{
    // r is the gap over the mean span: 1.5 / 10 for the first case and 1.35 / ((10 + 8) / 2) for
    // the second. With tip chords of 1.5 m, gaps of 0.1 and 3.5 fall outside the limits of 0.15
    // and 3.0.
    struct Case {
        float upper_semilen, gap, upper_dihed;
        float want_e;  // < 0: no biplane, the surface's own efficiency
    } cases[] = {
        {5, 1.5f, 0, 0.643f},   // equal spans, r 0.15
        {4, 1.35f, 0, 0.506f},  // span ratio 0.8, r 0.15
        {5, 1.5f, 12, -1},      // dihedrals 12 degrees apart
        {5, 0.1f, 0, -1},       // gap under a tenth of the tip chord
        {5, 3.5f, 0, -1},       // gap over two tip chords
    };
    for (const Case& c : cases) {
        // Clears the wings of the previous case, since d_ is reused.
        for (int i = 8; i < VEH_AFL; i++) d_->part_eq[i] = 0;
        part(8, 0, 0, 0, 2, 5, 1.5f, 1.5f);
        part(10, 0, c.gap, 0, 2, c.upper_semilen, 1.5f, 1.5f, 0, c.upper_dihed);
        load_design();
        const veh_struct& v = veh[6];
        if (c.want_e > 0) {
            EXPECT_NEAR(v.e[8], c.want_e, 0.001f) << c.upper_semilen << " " << c.gap;
            EXPECT_NEAR(v.e[10], c.want_e, 0.001f) << c.upper_semilen << " " << c.gap;
        } else {
            // Washout 0 and taper 1 describe these untwisted, untapered wings, so this is the
            // efficiency of the surface on its own.
            EXPECT_NEAR(v.e[8], ret_e(v.AR[8], 0, 0, 1), 1e-5f) << c.gap << " " << c.upper_dihed;
        }
    }
}

TEST_F(AircraftBuildup, AspectRatioFloorAndDeltaWingFactor)
{
    struct Case {
        // The aspect ratio uses the length along the panel, not its projection: the 30-degree wing
        // gives 2 * 5 / 1.25 = 8 without a cosine.
        float semilen, croot, ctip, sweep;
        float want_ar, want_delta;
    } cases[] = {
        {0.3f, 2, 2, 0, 0.5f, 0},  // 0.3 is raised to 0.5
        {1, 8, 0, 70, 0.5f, 1},    // leading edge beyond 65, taper 0, AR 0.5
        {5, 2, 2, 0, 5, 0},        // unswept
        {5, 2, 0.5f, 30, 8, -1},   // in between: the three lines' product
        {0, 2, 2, 30, 0.5f, 0},    // no span: no sweep, the floor
    };
    for (const Case& c : cases) {
        for (int i = 8; i < VEH_AFL; i++) d_->part_eq[i] = 0;
        part(9, 0, 0, 0, 2, c.semilen, c.croot, c.ctip, c.sweep);
        load_design();
        const veh_struct& v = veh[6];
        EXPECT_NEAR(v.AR[9], c.want_ar, 1e-3f) << c.semilen << " " << c.sweep;
        if (c.want_delta >= 0) {
            EXPECT_NEAR(v.delta_fac[9], c.want_delta, 1e-5f) << c.semilen << " " << c.sweep;
        } else {
            // The leading edge of the 30-degree wing, from its root and tip points.
            const float len = 5.0f * std::cos(30.0f * con.degtorad);
            // Sweep is measured at the quarter chord. The leading edge lies a quarter chord ahead
            // of it, 0.5 m at the root and 0.125 m at the tip, which adds 0.375 m to the rise.
            const float rise = 5.0f * std::sin(30.0f * con.degtorad) + 0.25f * (2.0f - 0.5f);
            const float le = std::atan2(rise, len) * con.radtodeg;
            // The three factors are leading edge over 65 degrees, one minus the taper, and the
            // distance of the aspect ratio below 10. Here about 33.6 / 65 * 0.75 * 2 / 9.5 gives
            // about 0.082.
            EXPECT_NEAR(v.delta_fac[9], (le / 65.0f) * 0.75f * ((10.0f - 8.0f) / 9.5f), 1e-4f);
        }
    }
}

TEST_F(AircraftBuildup, DuctedFanBladesAndTheLiftSlopeRatio)
{
    part(9, 0, 0, 0, 4, 5, 1.5f, 1.0f);
    d_->is_ducted[0] = 1;
    load_design();
    const veh_struct& v = veh[6];
    // 2 * 3 / 0.5 = 12. Both lengths are in feet, so the ratio needs no conversion. In a duct it
    // is multiplied by 10 and the efficiency is taken as 1.
    const float blade_ar = 2.0f * 3.0f / (0.5f * (0.6f + 0.4f));  // the fixture blade, feet over feet
    EXPECT_EQ(v.e[0], 1.0f);
    EXPECT_NEAR(v.AR[0], 10.0f * blade_ar, 1e-3f);
    EXPECT_NEAR(v.TR[0], 0.4f / 0.6f, 1e-5f);
    // Every part's two factors multiply to its lift-slope ratio.
    for (int i : {0, 9}) {
        const float ls = acf_lift_slope_ratio(v.e[i], v.AR[i]);
        EXPECT_NEAR(v.cl_D_cl0[i] * v.al_D_al0[i], ls, 1e-5f) << i;
    }
    EXPECT_NEAR(acf_lift_slope_ratio(0.9f, 8.0f), 0.798f, 0.0005f);

    // The same design without the duct returns to the plain blade ratio and to an efficiency from
    // ret_e.
    d_->is_ducted[0] = 0;
    load_design();
    EXPECT_NEAR(veh[6].e[0], ret_e(blade_ar, 0, 0, 0.4f / 0.6f), 1e-5f);
    EXPECT_NEAR(veh[6].AR[0], blade_ar, 1e-3f);
}

// Degenerate designs that the design check lets through leave no NaN or
// infinity in anything the build-up derives.
TEST_F(AircraftBuildup, DegenerateDesignsLeaveOnlyNumbers)
{
    veh_struct& d = *d_;
    part(9, 0, 0, 0, 2, 0, 1.0f, 0);  // no span, no tip chord
    part(17, 0, 0, 3, 1, 2, 1.0f, 1.0f, 0, 0);
    d.semilen_SEG[0] = 0;  // a blade without span or chord
    // Root and tip chord are both zero, so the taper would be 0 / 0. The expected results are a
    // taper of 0 and the aspect-ratio floor of 0.5.
    d.Croot[0] = d.Ctip[0] = 0;
    d.prop_gear_rat[0] = 0;
    // Equal limits leave no travel for a rate of 5 to cover, another possible division by zero.
    d.vect_min_disc = d.vect_max_disc = 10;
    d.vect_rate = 5;
    d.cgZ_fwd = d.cgZ_aft = NAN;
    d.slat[9][0] = 1;
    d.slat_inc = 5;
    cyc.open("Aviora.out", std::ios::trunc);
    load(0, write_acf(d, "Test:odd.acf"));
    cyc.close();
    const veh_struct& v = veh[0];
    EXPECT_EQ(v.TR[0], 0.0f);
    EXPECT_EQ(v.AR[0], 0.5f);
    // The loop below reads VEH_PARTS values from each of these, so an array added here must be at
    // least that long.
    const float* per_part[] = {v.element_len, v.alpha_max, v.sweepnow, v.dihednow, v.semilen_JND, v.TR, v.AR,
                               v.delta_fac, v.e, v.cl_D_cl0, v.al_D_al0, v.cm_D_cm0, v.slat_effect, v.spec_wash,
                               v.average_MAC, v.tire_mi, flt[0].sin_act_sweep, flt[0].cos_act_sweep,
                               flt[0].sin_act_dihed, flt[0].cos_act_dihed};
    for (const float* f : per_part)
        for (int i = 0; i < VEH_PARTS; i++) EXPECT_TRUE(std::isfinite(f[i])) << "part " << i;
    const float single[] = {v.average_MAC_acf, v.tire_s_contact, v.trq_max_eng, v.RSC_idlespeed_PROP,
                            v.RSC_redline_PROP, v.RSC_mingreen_PROP, v.RSC_maxgreen_PROP, v.V_ref_ms,
                            v.vect_rate, v.EPR_max, v.nw_cutoff_omega, v.cgZ_fwd, v.cgZ_aft};
    for (float f : single) EXPECT_TRUE(std::isfinite(f));
    for (int e = 0; e < VEH_ENGINES; e++) EXPECT_TRUE(std::isfinite(v.SFC[e])) << e;
    const std::string report = read_file("Aviora.out");
    // Both searches match bare substrings, so a word containing "nan" or "inf" in the report's
    // wording would fail them too.
    EXPECT_EQ(report.find("nan"), std::string::npos);
    EXPECT_EQ(report.find("inf"), std::string::npos);
}

}  // namespace

}  // namespace acf_buildup_test
