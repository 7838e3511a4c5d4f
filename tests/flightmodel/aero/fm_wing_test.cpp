// The wing-element pass: the local flow of each element (wind, rotation,
// sweep, sideslip, slipstreams, blown flaps, downwash), controls, the force
// into the sums, and the downwash it leaves for the next sub-step; against
// lifting-line theory for a straight wing.
#include "tests/flightmodel/fm_aero_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

float rtd(float r) { return r * 180.0f / float(M_PI); }

TEST(WingElements, StillAirElementsSeeTheAircraftsOwnFlow)
{
    struct row {
        float alpha, incidence, incnow;
    };
    const row rows[] = {{0, 0, 0}, {5, 0, 0}, {3, 2, 0}, {-4, 1.5f, 1}, {12, -2, 3}};
    for (const row& r : rows) {
        aero_fixture(60.0f, r.alpha);
        aero_surface(9, 3, 6.0f, 1.5f, 0.5f, 0.0f, 0.0f);
        for (int el = 0; el < 3; el++) veh[0].incidence[9][el] = r.incidence;
        veh[0].incnow[9] = r.incnow;
        FM_wing_elements();
        for (int el = 0; el < 3; el++) {
            EXPECT_NEAR(flt[0].v_el[9][el][0], 60.0f, 1e-4f) << r.alpha << " " << el;
            EXPECT_NEAR(flt[0].alpha_el[9][el][0], r.incidence + r.incnow + r.alpha, 1e-4f) << r.alpha << " " << el;
            EXPECT_NEAR(flt[0].del_dir[9][el][0], 0.0f, 1e-4f) << r.alpha << " " << el;
        }
        EXPECT_GT(flt[0].nrml_force_path[9] * (r.incidence + r.incnow + r.alpha), -1e-3f);
    }
}

TEST(WingElements, RollingRightRaisesTheRightWingsAngle)
{
    aero_fixture(50.0f, 0.0f);
    aero_surface(9, 1, 6.0f, 1.5f, 0.0f, 0.0f, 0.0f);               // right, element middle at x 3
    aero_surface(8, 1, 6.0f, 1.5f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f);  // left, at x -3
    flt[0].Prad = 0.5f;
    FM_wing_elements();
    EXPECT_NEAR(flt[0].alpha_el[9][0][0], rtd(std::atan2(1.5f, 50.0f)), 1e-4f);
    EXPECT_NEAR(flt[0].alpha_el[8][0][0], -rtd(std::atan2(1.5f, 50.0f)), 1e-4f);
    // the rotation turns the flow, so del_dir follows the angle
    EXPECT_NEAR(flt[0].del_dir[9][0][0], flt[0].alpha_el[9][0][0], 1e-5f);
}

TEST(WingElements, SideslipSweepsTheDownwindHalfBack)
{
    const float V = 50.0f, beta = 10.0f;
    struct row {
        float sweep, delta_fac;
        float right, left;  // v_el / V
    };
    const row rows[] = {
        {30, 0, std::cos(40 * float(M_PI) / 180), std::cos(20 * float(M_PI) / 180)},
        {0, 0, std::cos(10 * float(M_PI) / 180), std::cos(10 * float(M_PI) / 180)},
        {45, 1, 1, 1},  // a delta loses nothing to sweep
        {30, 0.5f, 0.5f + 0.5f * std::cos(40 * float(M_PI) / 180), 0.5f + 0.5f * std::cos(20 * float(M_PI) / 180)},
    };
    for (const row& r : rows) {
        aero_fixture(V, 0.0f);
        flt[0].vx = -V * std::sin(beta * con.degtorad);  // the air comes from the left
        flt[0].vz = -V * std::cos(beta * con.degtorad);
        aero_surface(9, 2, 6.0f, 1.5f, 0.5f, 0.0f, 0.0f);
        aero_surface(8, 2, 6.0f, 1.5f, -0.5f, 0.0f, 0.0f, 0.0f, -1.0f);
        for (int n : {8, 9}) {
            veh[0].sweepnow[n] = r.sweep;
            veh[0].delta_fac[n] = r.delta_fac;
        }
        FM_wing_elements();
        for (int el = 0; el < 2; el++) {
            EXPECT_NEAR(flt[0].v_el[9][el][0] / V, r.right, 1e-5f) << r.sweep << " " << r.delta_fac;
            EXPECT_NEAR(flt[0].v_el[8][el][0] / V, r.left, 1e-5f) << r.sweep << " " << r.delta_fac;
            // on a flat wing sideslip changes no angle of attack
            EXPECT_NEAR(flt[0].alpha_el[9][el][0], 0.0f, 1e-5f);
            EXPECT_NEAR(flt[0].alpha_el[8][el][0], 0.0f, 1e-5f);
        }
    }
}

TEST(WingElements, FinTurnsSideslipIntoSideForce)
{
    aero_fixture(50.0f, 0.0f);
    flt[0].vx = -50.0f * std::sin(5 * con.degtorad);
    flt[0].vz = -50.0f * std::cos(5 * con.degtorad);
    aero_surface(18, 1, 2.0f, 1.5f, 0.0f, 0.5f, 6.0f, 90.0f, 1.0f);
    veh[0].incidence[18][0] = 1.0f;
    FM_wing_elements();
    EXPECT_NEAR(flt[0].alpha_el[18][0][0], 1.0f - 5.0f, 1e-3f);
    const float lift = flt[0].nrml_force_path[18];
    EXPECT_LT(lift, 0.0f);
    EXPECT_NEAR(flt[0].force_XYZ[18][0][0], -lift, 1e-3f);  // side force, to the right
    EXPECT_NEAR(flt[0].force_XYZ[18][0][1], 0.0f, 1e-3f);
    EXPECT_NEAR(flt[0].force_XYZ[18][0][2], flt[0].axil_force_path[18], 1e-6f);
    EXPECT_GT(flt[0].fside_aero_acf, 0.0f);
    EXPECT_LT(flt[0].N, 0.0f);  // the fin's push aft of the CG turns the nose into the air, left
}

// A one-element wing part whose element middle sits at (x, 0, z), with a
// propeller of radius 1 at (0, 0, -2) blowing D m/s aft.
void wash_fixture(float x, float z, float D)
{
    aero_fixture(50.0f, 0.0f);
    aero_surface(9, 1, 1.0f, 1.0f, x, 0.0f, z);
    veh[0].element_len[9] = 0.0f;
    veh[0].semilen_SEG[0] = 1.0f;
    veh[0].prop_dir[0] = 1.0f;
    flt[0].POINT_XYZ[0][2] = -2.0f;
    flt[0].POINT_DVinc[0] = D;
}

TEST(WingElements, SlipstreamWashByDistanceFromItsAxis)
{
    struct row {
        float x, z, D;
        float added;
    };
    const row rows[] = {
        {0.0f, 0.0f, 10.0f, 10.0f},
        {0.5f, 0.0f, 10.0f, 10.0f},
        {0.75f, 0.0f, 10.0f, 10.0f},
        {-0.875f, 0.0f, 10.0f, 7.5f},
        {0.999f, 0.0f, 10.0f, 5.02f},
        {1.0f, 0.0f, 10.0f, 0.0f},
        {1.5f, 0.0f, 10.0f, 0.0f},
        {0.5f, -4.0f, 10.0f, 0.0f},  // ahead of the disc
        {0.5f, 0.0f, 0.0099f, 0.0f},
        {0.5f, 0.0f, 0.01f, 0.01f},
        {0.5f, 30.0f, -3.0f, -3.0f},
    };
    for (const row& r : rows) {
        wash_fixture(r.x, r.z, r.D);
        FM_wing_elements();
        EXPECT_NEAR(flt[0].v_el[9][0][0] - 50.0f, r.added, 2e-3f) << r.x << " " << r.z << " " << r.D;
    }
    // no slipstream from a tail rotor, a lift fan or a separated engine
    for (int k = 0; k < 3; k++) {
        wash_fixture(0.5f, 0.0f, 10.0f);
        if (k == 0) veh[0].prop_type[0] = 5;
        if (k == 1) veh[0].prop_type[0] = 6;
        if (k == 2) flt[0].fail_stat[62] = 6;
        FM_wing_elements();
        EXPECT_NEAR(flt[0].v_el[9][0][0], 50.0f, 1e-4f) << k;
    }
}

TEST(WingElements, SwirlLiftsOneSideOfTheDiscAndPressesTheOther)
{
    struct row {
        float x, dir;
        float normv;
    };
    const row rows[] = {{0.5f, 1, -1.5f}, {-0.5f, 1, 1.5f}, {0.5f, -1, 1.5f}, {-0.25f, -1, -0.75f}};
    for (const row& r : rows) {
        wash_fixture(r.x, 0.0f, 10.0f);
        veh[0].prop_dir[0] = r.dir;
        flt[0].POINT_side_wash[0] = 3.0f;
        FM_wing_elements();
        EXPECT_NEAR(flt[0].alpha_el[9][0][0], rtd(std::atan2(r.normv, 60.0f)), 1e-4f) << r.x << " " << r.dir;
    }
}

TEST(WingElements, DegenerateSlipstreamsAddNothing)
{
    // an element on the hub point itself
    wash_fixture(0.0f, -2.0f, 10.0f);
    FM_wing_elements();
    EXPECT_NEAR(flt[0].v_el[9][0][0], 50.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(flt[0].alpha_el[9][0][0]));
    // no flow through the disc to carry the wash
    wash_fixture(0.5f, 0.0f, 10.0f);
    flt[0].vz_air_on_acf = -10.0f;
    FM_wing_elements();
    EXPECT_NEAR(flt[0].v_el[9][0][0], 50.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(flt[0].fnrml_aero_acf));
}

TEST(WingElements, BlownFlapsAddAirUnlessTheEngineIsInReverse)
{
    struct row {
        float add, engage;
        int flap, blow_all, ail1, mode;
        float added;
    };
    const row rows[] = {
        {20, 1, 1, 0, 0, 1, 16},
        {20, 0.5f, 1, 0, 0, 1, 8},
        {20, 1, 1, 0, 0, 3, 0},
        {0, 1, 1, 0, 0, 1, 0},
        {20, 0, 1, 0, 0, 1, 0},
        {20, 1, 0, 0, 1, 1, 0},
        {20, 1, 0, 1, 1, 1, 16},
        {20, 1, 0, 1, 0, 1, 0},
    };
    for (const row& r : rows) {
        aero_fixture(50.0f, 0.0f);
        aero_surface(9, 1, 6.0f, 1.5f, 0.5f, 0.0f, 0.0f);
        veh[0].blown_flap_add_speed = r.add;
        flt[0].blown_flap_engage_rat = r.engage;
        veh[0].flap[9][0] = r.flap;
        veh[0].blow_all_controls = r.blow_all;
        veh[0].ail1[9][0] = r.ail1;
        flt[0].CONT_prop_mode[0] = r.mode;
        flt[0].CONT_thro_use[0] = 0.8f;
        FM_wing_elements();
        EXPECT_NEAR(flt[0].v_el[9][0][0] - 50.0f, r.added, 1e-4f)
            << r.add << " " << r.engage << " " << r.flap << r.blow_all << r.ail1 << " " << r.mode;
    }
}

TEST(WingElements, ControlsTurnTheElementsAngle)
{
    aero_fixture(50.0f, 2.0f);
    aero_surface(16, 2, 2.0f, 1.0f, 0.0f, 0.0f, 6.0f);
    veh_struct& v = veh[0];
    v.elev[16][1] = 1;
    v.elev_elR[16] = 0;
    v.elev_elT[16] = 2;
    v.elev_cratR = v.elev_cratT = 0.3f;
    v.con_smooth = 2;
    flt[0].elev_def[16] = 10.0f;
    flt[0].elem_inc_inc[16][0] = 1.5f;
    FM_wing_elements();
    EXPECT_NEAR(flt[0].alpha_el[16][0][0], 2.0f + 1.5f, 1e-4f);  // turned chord
    EXPECT_NEAR(flt[0].del_dir[16][0][0], 0.0f, 1e-4f);          // but not the flow
    EXPECT_NEAR(flt[0].alpha_el[16][1][0], 2.0f - 10.0f * std::pow(0.3f, 0.9f), 1e-4f);
    // the speed brake deflects by its ratio of full travel
    aero_fixture(50.0f, 0.0f);
    aero_surface(16, 1, 2.0f, 1.0f, 0.0f, 0.0f, 6.0f);
    v.sbrk[16][0] = 1;
    v.sbrk_elR[16] = 0;
    v.sbrk_elT[16] = 1;
    v.sbrk_cratR = v.sbrk_cratT = 0.2f;
    v.sbrk_up = 60.0f;
    v.con_smooth = 2;
    flt[0].sbrk_rat = 0.5f;
    FM_wing_elements();
    EXPECT_NEAR(flt[0].alpha_el[16][0][0], -0.5f * 30.0f * std::pow(0.2f, 0.9f), 1e-4f);
}

// Wing 1 (two elements a half) ahead of the stabiliser's left half.
void downwash_fixture()
{
    aero_fixture(50.0f, 4.0f);
    aero_surface(8, 2, 5.0f, 1.5f, -0.5f, 0.0f, 0.0f, 0.0f, -1.0f);
    aero_surface(16, 1, 2.0f, 1.0f, -0.2f, 0.0f, 6.0f, 0.0f, -1.0f);
    veh[0].spec_wash[8] = 2.0f;
    veh[0].in_downwash[16][8][0] = 1;
    flt[0].Mach = 0.2f;
}

TEST(WingElements, DownwashReachesTheTailOneSubStepLate)
{
    downwash_fixture();
    FM_wing_elements();
    const float a1 = flt[0].alpha_el[16][0][0];
    const float dw = flt[0].downwash_deg[16][0];
    EXPECT_NEAR(a1, 4.0f, 1e-4f);
    EXPECT_LT(dw, -0.1f);
    // the wing's own elements get none (nothing throws onto them)
    EXPECT_EQ(flt[0].downwash_deg[8][0], 0.0f);
    FM_wing_elements();
    EXPECT_NEAR(flt[0].alpha_el[16][0][0], a1 + dw, 1e-4f);
    EXPECT_NEAR(flt[0].downwash_deg[16][0], dw, 1e-5f);

    // a receiver turned by 60 degrees of dihedral against the thrower takes half
    veh[0].dihednow[16] = 60.0f;
    FM_wing_elements();
    EXPECT_NEAR(flt[0].downwash_deg[16][0], 0.5f * dw, 1e-4f);
}

TEST(WingElements, DownwashFlickersWhenStalledAndVanishesAtMachOne)
{
    downwash_fixture();
    FM_wing_elements();
    const float dw = flt[0].downwash_deg[16][0];
    downwash_fixture();
    veh[0].alpha_max[8] = -100.0f;  // always stalled
    // a tenth of a second into a flight, the program an hour longer running:
    // the flicker goes by the flight's time
    const float run = mnw.totl_time, flight = mnw.miss_time;
    mnw.totl_time = 3600.05f;
    mnw.miss_time = 0.1f;
    FM_wing_elements();
    mnw.totl_time = run;
    mnw.miss_time = flight;
    EXPECT_EQ(flt[0].stalled[8], 1);
    EXPECT_NEAR(flt[0].downwash_deg[16][0], dw * std::sin(1.0f), 1e-5f);
    for (float M : {1.0f, 1.5f}) {
        downwash_fixture();
        flt[0].Mach = M;
        flt[0].downwash_deg[16][0] = 3.0f;
        FM_wing_elements();
        EXPECT_EQ(flt[0].downwash_deg[16][0], 0.0f) << M;
    }
}

TEST(WingElements, PylonsNeitherThrowNorTakeDownwashMiscWingsDo)
{
    downwash_fixture();
    FM_wing_elements();
    const float dw = flt[0].downwash_deg[16][0];
    downwash_fixture();
    aero_surface(28, 1, 0.5f, 1.0f, 2.0f, -0.5f, -1.0f);
    veh[0].spec_wash[28] = 5.0f;
    veh[0].in_downwash[16][28][0] = 1;
    veh[0].in_downwash[28][8][0] = 1;
    aero_surface(20, 1, 1.0f, 1.0f, 0.0f, 1.0f, 8.0f);
    veh[0].in_downwash[20][8][0] = 1;
    flt[0].downwash_deg[28][0] = 7.0f;
    FM_wing_elements();
    EXPECT_NEAR(flt[0].downwash_deg[16][0], dw, 1e-6f);
    EXPECT_EQ(flt[0].downwash_deg[28][0], 7.0f);
    EXPECT_NEAR(flt[0].downwash_deg[20][0], dw, 1e-6f);
    EXPECT_NE(flt[0].nrml_force_path[28], 0.0f);  // the pylon itself still lifts
}

TEST(WingElements, PartsWithoutElementsOrWithTooManyStaySafe)
{
    aero_fixture(50.0f, 3.0f);
    aero_surface(10, 0, 5.0f, 1.0f, 0.5f, 0.0f, 0.0f);
    veh[0].spec_wash[10] = 2.0f;
    veh[0].in_downwash[16][10][0] = 1;
    aero_surface(16, 1, 2.0f, 1.0f, 0.0f, 0.0f, 6.0f);
    FM_wing_elements();
    EXPECT_EQ(flt[0].nrml_force_path[10], 0.0f);
    EXPECT_EQ(flt[0].downwash_deg[16][0], 0.0f);

    aero_surface(11, 10, 5.0f, 1.0f, 0.5f, 0.0f, 0.0f);
    veh[0].els[11] = 50;  // a damaged file: only the ten elements there are
    veh[0].els[16] = 50;
    FM_wing_elements();
    EXPECT_TRUE(std::isfinite(flt[0].fnrml_aero_acf));
    EXPECT_GT(flt[0].v_el[11][9][0], 0.0f);
}

TEST(WingElements, StraightWingLiftSlopeMatchesLiftingLineTheory)
{
    const float AR = 8.0f, e = 0.9f, c = 1.5f, b = AR * c / 2.0f, V = 30.0f;
    float CL[2];
    const float alphas[2] = {0.0f, 4.0f};
    for (int k = 0; k < 2; k++) {
        aero_fixture(V, alphas[k]);
        aero_surface(8, 10, b, c, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f);
        aero_surface(9, 10, b, c, 0.0f, 0.0f, 0.0f);
        for (int n : {8, 9}) aero_finite_wing(n, AR, e);
        FM_wing_elements();
        const float q = 0.5f * con.lcl_r_met * V * V;
        CL[k] = (flt[0].nrml_force_path[8] + flt[0].nrml_force_path[9]) / (q * 2.0f * b * c);
    }
    const double slope = (CL[1] - CL[0]) / (4.0 * M_PI / 180.0);
    const double theory = 2.0 * M_PI / (1.0 + 2.0 / (e * AR));
    EXPECT_NEAR(slope / theory, 1.0, 0.05) << slope << " vs " << theory;
}

}  // namespace
