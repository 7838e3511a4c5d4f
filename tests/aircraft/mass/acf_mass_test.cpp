// Masses and inertias of a loaded aircraft: bodies measured from their grids,
// engine and shell masses, unit-mass inertias and the propeller discs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "flightmodel/flightmodel.h"
#include "sim/sim_weather.h"
#include "tests/aircraft/acf_load_fixture.h"
#include "tests/platform/test_support.h"

namespace {

using acf_load_fixture::round_body;

// Works on two slots: 0, the user's aircraft, which gets the full report and the alerts, and 2,
// which stands for the others.
class MassBuildup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A zero conversion factor means the constants have not been filled yet, so they are set
        // up once and later tests reuse them.
        if (con.fttomtrs == 0.0f) CON_init_tables();
        for (int p : {0, 2}) {
            std::memset(&veh[p], 0, sizeof(veh_struct));
            std::memset(&flt[p], 0, sizeof(flt_struct));
        }
        C_to_C("Test plane.acf", veh[0].name);
        // Part names start at text 820, so part 44, the fuselage in these tests, is text 864.
        for (int i = 0; i < VEH_PARTS; i++) stl.text[820 + i] = "part " + std::to_string(i);
    }
    // Opening with trunc drops the text of earlier runs, and closing before the read flushes what
    // is still buffered. The string returned therefore holds the report of this one call.
    static std::string report_of(int p)
    {
        cyc.open("Aviora.out", std::ios::trunc);
        acf_mass_buildup(p);
        cyc.close();
        return read_file("Aviora.out");
    }
    // get_MI_S_body adds to what it finds in these numbers, so a fresh Body has to start at zero.
    struct Body {
        float frn = 0, sid = 0, top = 0, x = 0, y = 0, z = 0, wet = 0, jxx = 0, jyy = 0, jzz = 0;
    };
    static void measure(int p, int en, Body& b, float x, float y, float z)
    {
        // x, y and z are the reference point of the body. The centroids come back measured from
        // the same origin, with the reference point added in.
        get_MI_S_body(p, en, 0, x, y, z, &b.frn, &b.sid, &b.top, &b.x, &b.y, &b.z, &b.wet, &b.jxx, &b.jyy, &b.jzz);
    }
};

// Textbook figures of 16-gon grids: the inscribed polygon's section, the
// wetted area of a cylinder and of a cone, the silhouettes of a cone.
TEST_F(MassBuildup, BodiesAgreeWithTextbookGeometry)
{
    const float pi = 3.14159265f;
    round_body(veh[2], 44, 20, 1.0f, 10.0f);
    Body cyl;
    measure(2, 44, cyl, 0.5f, -0.2f, 3.0f);
    // A regular 16-gon in a circle of radius 1 has the area 16/2 times sin(2 pi/16), about 3.061,
    // against 3.142 for the circle.
    EXPECT_NEAR(cyl.frn, 8.0f * std::sin(pi / 8.0f), 1e-4f);
    EXPECT_NEAR(cyl.frn, 3.06f, 0.005f);
    EXPECT_NEAR(cyl.sid, 20.0f, 1e-3f);
    EXPECT_NEAR(cyl.top, 20.0f, 1e-3f);
    // The 16-gon has a perimeter of 32 sin(pi/16) = 6.243 against 6.283 for the circle, a ratio of
    // 0.994. That is why this check allows one percent.
    EXPECT_NEAR(cyl.wet / (2.0f * pi * 1.0f * 10.0f), 1.0f, 0.01f);
    EXPECT_EQ(cyl.x, 0.5f);
    EXPECT_NEAR(cyl.y, -0.2f, 1e-4f);
    // The centroid lies half the length of 10 behind the reference point.
    EXPECT_NEAR(cyl.z, 3.0f + 5.0f, 1e-4f);

    // A cone of radius 1 m and length 4 m: the stations shrink to its tip.
    round_body(veh[2], 45, 12, 1.0f, 4.0f);
    for (int r = 0; r < 12; r++)
        for (int s = 0; s < 18; s++) {
            // The scale falls from 1 at station 0 to 0 at station 11, while Z keeps its even
            // steps. Station 1 stands at 10/11, which enters the section area squared.
            const float k = 1.0f - float(r) / 11.0f;
            veh[2].body_X[45][r][s] *= k;
            veh[2].body_Y[45][r][s] *= k;
        }
    Body cone;
    measure(2, 45, cone, 0, 0, 0);
    // The mantle of a cone is pi r times the slant height, here pi times sqrt(17) or about 12.95.
    // The silhouette is a triangle of base 2 and height 4, so 4 square meters.
    EXPECT_NEAR(cone.wet / (pi * 1.0f * std::sqrt(1.0f + 16.0f)), 1.0f, 0.01f);
    EXPECT_NEAR(cone.sid / 4.0f, 1.0f, 0.01f);
    EXPECT_NEAR(cone.top / 4.0f, 1.0f, 0.01f);
    // The first station only opens the first band: the largest section counted
    // is the second station's.
    EXPECT_NEAR(cone.frn, 8.0f * std::sin(pi / 8.0f) * sqr(10.0f / 11.0f), 1e-4f);
}

TEST_F(MassBuildup, BodiesAddUpAndKeepTheLargestSection)
{
    round_body(veh[2], 44, 20, 1.0f, 10.0f);
    Body b;
    measure(2, 44, b, 0, 0, 0);
    const Body once = b;
    // The second call goes into the same Body on purpose: areas and moments add up to twice the
    // first result, while the frontal area is a maximum and stays.
    measure(2, 44, b, 0, 0, 0);
    EXPECT_FLOAT_EQ(b.frn, once.frn);
    EXPECT_NEAR(b.sid / once.sid, 2.0f, 1e-4f);
    EXPECT_NEAR(b.top / once.top, 2.0f, 1e-4f);
    EXPECT_NEAR(b.wet / once.wet, 2.0f, 1e-4f);
    EXPECT_NEAR(b.jxx / once.jxx, 2.0f, 1e-4f);

    // An outline folding back upwards adds no side area; the top area counts
    // whichever way X runs.
    round_body(veh[2], 46, 12, 1.0f, 10.0f);
    // Points 0 to 8 run from the top to the bottom of one side. Lifting point 8 to the height of
    // point 6 makes the last step climb, and a climbing step counts nothing towards the side area.
    for (int r = 0; r < 12; r++) veh[2].body_Y[46][r][8] = veh[2].body_Y[46][r][6];
    Body folded;
    measure(2, 46, folded, 0, 0, 0);
    EXPECT_LT(folded.sid, 20.0f - 0.1f);
    EXPECT_NEAR(folded.top, 20.0f, 1e-3f);

    // A body without surface sits at its reference point.
    Body flat;
    // Part 47 is still all zeros from SetUp. With no area to divide by, the centroid has to fall
    // back to the reference point instead of becoming NaN.
    measure(2, 47, flat, 1, 2, 3);
    EXPECT_EQ(flat.frn, 0.0f);
    EXPECT_EQ(flat.y, 2.0f);
    EXPECT_EQ(flat.z, 3.0f);
}

TEST_F(MassBuildup, UsersBodyWithoutFrontalAreaStopsTheProgram)
{
    round_body(veh[0], 44, 20, 1.0f, 10.0f);
    // With the heights reversed, the steps from point 0 to point 8 all climb and the frontal area
    // comes out as zero.
    for (int r = 0; r < 20; r++)
        for (int s = 0; s < 9; s++) veh[0].body_Y[44][r][s] = -veh[0].body_Y[44][r][s];  // bottom up
    stl.text[864] = "Fuselage";
    cyc.open("Aviora.out", std::ios::trunc);
    Body b;
    // The alert is caught here together with its four lines, so that the test can go on after a
    // condition that ends the program.
    const auto e = acf_test::catch_alert([&] { measure(0, 44, b, 0, 0, 0); });
    cyc.close();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->c1_, "I have found a body with no frontal area!. This is bad news for the math engine!");
    EXPECT_EQ(e->c2_,
              "This is the body with no frontal area, which you must give some area or remove from the plane in "
              "Hullsmith:");
    EXPECT_EQ(e->c3_, "Test plane.acf");
    EXPECT_EQ(e->c4_, "Fuselage");
    EXPECT_NE(read_file("Aviora.out").find("The frontal area of the Fuselage is    0.000 square meters.\n"),
              std::string::npos);

    // Another slot: neither report nor alert.
    std::memcpy(veh[2].body_Y, veh[0].body_Y, sizeof veh[0].body_Y);
    std::memcpy(veh[2].body_X, veh[0].body_X, sizeof veh[0].body_X);
    EXPECT_FALSE(acf_test::catch_alert([&] { measure(2, 44, b, 0, 0, 0); }).has_value());
}

// A piston single of 200 hp with a 2 m² wing element and a fuselage.
void piston_single(veh_struct& v)
{
    v.num_engines = v.num_thrustpoints = 1;
    v.engn_type[0] = 1;
    v.power_max = 200.0f * con.hptowatt;
    // At this pressure the engine mass carries no boost correction: 200 hp at 1.75 lb each is 350
    // lb, or about 159 kg.
    v.MP_max = 29.92f;
    v.trq_max_eng = 500.0f;
    v.RSC_redline_ENGN = 250.0f;
    v.Zarm[0] = -2.0f;
    v.m_empty = 800.0f;
    v.m_max = 1200.0f;
}

TEST_F(MassBuildup, EngineMassesByKind)
{
    veh_struct& v = veh[2];
    piston_single(v);
    // Engines are held to half the empty mass. Half of 100000 kg lies far above any engine in the
    // table, so the bare figures per unit can be checked.
    v.m_empty = 100000.0f;  // no limit in the way
    v.thrust_max = 10000.0f;
    struct Case {
        int type;
        float mp;
        float per_unit;  // lb per hp or per lb of thrust
        bool thrust;
    } cases[] = {
        {1, 29.92f, 1.75f, false},
        {0, 59.84f, 1.75f / std::pow(2.0f, 1.5f), false},
        {3, 10.0f, 1.75f, false},
        {2, 0, 0.5f, false},
        {8, 0, 0.5f, false},
        {4, 0, 0.18f, true},
        {5, 0, 0.18f, true},
        {6, 0, 0.01f, true},
        {7, 0, 0.01f, true},
        {9, 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        v.engn_type[0] = c.type;
        v.MP_max = c.mp;
        acf_mass_buildup(2);
        // Divides by thrust in pounds or by horsepower, to match the unit in which the expected
        // figure is given.
        const float units = c.thrust ? v.thrust_max * con.ntntolbs : v.power_max * con.watttohp;
        EXPECT_NEAR(v.engn_mass[0] / con.lbstokgs / units, c.per_unit, 1e-4f) << "type " << c.type;
    }
    EXPECT_NEAR(1.75f / std::pow(2.0f, 1.5f), 0.619f, 0.001f);

    v.engn_type[0] = 1;
    v.MP_max = 29.92f;
    // The inertia is 0.4 times the torque over the redline: 200/250 = 0.8 for the first value.
    // Redlines below 1 count as 1, so the last three all give 200, and a redline of 0 does not
    // divide by zero.
    for (float redline : {250.0f, 1.0f, 0.5f, 0.0f}) {
        v.RSC_redline_ENGN = redline;
        acf_mass_buildup(2);
        EXPECT_FLOAT_EQ(v.mi_engn_rpm[0], 0.4f * 500.0f / fltmax2(redline, 1.0f)) << redline;
    }
}

TEST_F(MassBuildup, ShellAndEngineInertias)
{
    veh_struct& v = veh[0];
    piston_single(v);
    v.part_eq[9] = 1;
    v.els[9] = 1;
    v.element_len[9] = 4.0f;
    v.s[9][0] = 2.0f;
    v.Xarm[9] = 0.0f;
    v.Yarm[9] = 0.5f;
    v.lat_sign[9] = 1.0f;
    // SetUp cleared flt, so the cosines of an unswept, level surface have to be put in by hand.
    flt[0].cos_act_sweep[9] = flt[0].cos_act_dihed[9] = 1.0f;
    const std::string report = report_of(0);
    // The engine: 200 hp at 1.75 lb/hp, 2 m ahead; the shell: 1 m² at x 3, y 0.5.
    const float m_eng = 200.0f * 1.75f * con.lbstokgs;
    const float m_shell = 800.0f - m_eng;
    EXPECT_NEAR(v.Jxx_unitmass, (m_eng * 4.0f + m_shell * 0.25f) / 800.0f, 1e-3f);
    EXPECT_NEAR(v.Jyy_unitmass, (m_eng * 4.0f + m_shell * 9.0f) / 800.0f, 1e-3f);
    EXPECT_NEAR(v.Jzz_unitmass, (m_shell * 9.25f) / 800.0f, 1e-3f);
    // The percentage is taken of the maximum mass of 1200 kg, not of the empty mass: about 159 kg
    // is 13.23%.
    EXPECT_NE(report.find("Engines have mass " + acf_num(m_eng, 3, 2) + " kg (" +
                          acf_num(100.0f * m_eng / 1200.0f, 4, 2) + "% of total):\n"
                                                                    "   The radius of gyration of the engines in roll is     0.00 m, based on all engine "
                                                                    "powers/thrusts and locations.\n"
                                                                    "   The radius of gyration of the engines in pitch is    2.00 m,"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Remainder of the craft has mass " + acf_num(m_shell, 3, 2)), std::string::npos);
    EXPECT_NE(report.find("Final combined results:\n   The radius of gyration in roll is  " +
                          acf_num(std::sqrt(v.Jzz_unitmass), 7, 2) + " m.\n"),
              std::string::npos);

    // No engine: the shell alone carries the empty mass.
    v.num_engines = v.num_thrustpoints = 0;
    const std::string glider = report_of(0);
    EXPECT_EQ(glider.find("Engines have mass"), std::string::npos);
    // All 800 kg now sit at the shell's place, so the yaw figure is simply 3 squared.
    EXPECT_NEAR(v.Jyy_unitmass, 9.0f, 1e-4f);
    EXPECT_NE(glider.find("Remainder of the craft has mass 800.00 ("), std::string::npos);
}

TEST_F(MassBuildup, EnginesNeverOutweighHalfTheEmptyAircraft)
{
    veh_struct& v = veh[0];
    piston_single(v);
    v.num_engines = v.num_thrustpoints = 2;
    v.engn_type[1] = 1;
    v.Zarm[1] = 2.0f;
    v.m_empty = 200.0f;  // two engines of about 159 kg each
    const std::string report = report_of(0);
    // Two engines weigh about 318 kg, but half of the 200 kg empty mass is 100 kg, and that limit
    // is what the report gives.
    EXPECT_NE(report.find("Engines have mass 100.00 kg"), std::string::npos) << report;
    // The moments keep the full masses: radius sqrt(2 m 4 / 100).
    const float m = 200.0f * 1.75f * con.lbstokgs;
    EXPECT_NE(report.find("engines in pitch is " + acf_num(std::sqrt(2.0f * m * 4.0f / 100.0f), 7, 2)),
              std::string::npos)
        << report;
}

TEST_F(MassBuildup, TypedRadiiOfGyrationForAnySlot)
{
    for (int p : {0, 2}) {
        piston_single(veh[p]);
        veh[p].manual_rad_gyr = 1;
        // With typed radii these fields go in as a radius in feet and come out as its square in
        // square meters: 10 ft is 3.048 m, and 3.048 squared is 9.290304. They must be set again
        // before another run, or the result would be converted a second time.
        veh[p].Jxx_unitmass = veh[p].Jyy_unitmass = veh[p].Jzz_unitmass = 10.0f;
        const std::string report = report_of(p);
        EXPECT_NEAR(veh[p].Jxx_unitmass, 9.290304f, 1e-4f);
        EXPECT_NEAR(veh[p].Jzz_unitmass, 9.290304f, 1e-4f);
        const std::string want =
            "As specified in the manual radius of gyration in the Weight and Balance screen in Hullsmith:\n"
            "   The radius of gyration in roll is     3.05 m.\n"
            "   The radius of gyration in pitch is    3.05 m.\n"
            "   The radius of gyration in yaw is      3.05 m.\n\n";
        // Stops the test if the report is too short, since the unsigned subtraction on the next
        // line would wrap round.
        ASSERT_GE(report.size(), want.size());
        EXPECT_EQ(report.substr(report.size() - want.size()), want) << p;
        // Slot 0 writes other sections first, so just the end of its report is compared. For slot
        // 2 these lines are the whole report.
        if (p != 0) {
            EXPECT_EQ(report, want);
        }
    }
}

TEST_F(MassBuildup, BoostLimitsFromCriticalAltitudes)
{
    veh_struct& v = veh[2];
    v.crit_alt_prop = 0.0f;
    v.crit_alt_jet = 5000.0f;
    acf_mass_buildup(2);
    EXPECT_NEAR(v.max_boost_pas_prop, 0.0f, 50.0f);
    EXPECT_NEAR(v.max_boost_pas_jet, (1.0f - find_standard_rho(0, 5000.0f) / 1.225f) * 101325.0f, 1.0f);
    // A bound that does not depend on find_standard_rho: the standard density at 5000 m is about
    // 0.736, which gives a boost of about 40400 Pa.
    EXPECT_GT(v.max_boost_pas_jet, 38000.0f);
}

// A three-element blade of 0.5 m elements on a propeller of two blades.
void blade(veh_struct& v, int en)
{
    // Three elements of 0.5 m make up the 1.5 m of semilen_SEG. The two lengths are set separately
    // and a test that changes one has to mind the other.
    v.els[en] = 3;
    v.element_len[en] = 0.5f;
    v.semilen_SEG[en] = 1.5f;
    v.Croot[en] = 0.2f;
    v.Ctip[en] = 0.1f;
    v.afl[en].t_rat[0] = 0.12f;
    v.afl[en].t_rat[1] = 0.08f;
    v.num_blades[en] = 2.0f;
}

TEST_F(MassBuildup, DiscRingsAreasAndBlades)
{
    veh_struct& v = veh[0];
    piston_single(v);
    v.rotor_mi_rat = 1.0f;
    blade(v, 0);
    const std::string report = report_of(0);
    const float pi = con.pi;
    // The rings lie between the radii 0, 0.5, 1 and 1.5, so their areas are pi times 0.25, 0.75
    // and 1.25, and they add up to the disc of radius 1.5.
    EXPECT_NEAR(v.ringarea[0][0], pi * 0.25f, 1e-5f);
    EXPECT_NEAR(v.ringarea[0][1], pi * 0.75f, 1e-5f);
    EXPECT_NEAR(v.ringarea[0][2], pi * 1.25f, 1e-5f);
    EXPECT_NEAR(v.discarea[0], pi * 2.25f, 1e-5f);
    // Length times mean chord times mean thickness. The thickness is 0.2 x 0.12 = 0.024 at the
    // root and 0.1 x 0.08 = 0.008 at the tip, 0.016 on average. With the factor 0.6, two blades
    // and a density of 2700 this comes to 11.66 kg.
    const float mass = 1.5f * 0.15f * (0.5f * (0.024f + 0.008f)) * 0.6f * 2.0f * 2700.0f;
    EXPECT_NEAR(v.prop_mass[0], mass, 1e-3f);
    EXPECT_NEAR(v.mi_prop_rpm[0], mass * sqr(0.707f * 1.5f), 1e-3f);
    EXPECT_NE(report.find("The part 0 DISC AREA is broken down into rings for propwash distribution as follows:\n"
                          "   element number  1 (lat arm=   0.25 mtrs):   ring area=   0.785 square meters.\n"
                          "   element number  2 (lat arm=   0.75 mtrs):   ring area=   2.356 square meters.\n"
                          "   element number  3 (lat arm=   1.25 mtrs):   ring area=   3.927 square meters.\n"
                          "                                         TOTAL DISC AREA=   7.069 square meters.\n\n"
                          "Before any tip weights, the part 0 weighs " +
                          acf_num(mass, 10, 2) + " kg, and the MI is "),
              std::string::npos)
        << report;

    // A 60-degree element adds half its length; the rings stay contiguous.
    v.bladesweep[0][1] = 60.0f;
    report_of(0);
    EXPECT_NEAR(v.ringarea[0][1], pi * (0.75f * 0.75f - 0.25f), 1e-5f);
    EXPECT_NEAR(v.discarea[0], pi * 1.25f * 1.25f, 1e-5f);
    float sum = 0;
    for (int el = 0; el < 3; el++) sum += v.ringarea[0][el];
    EXPECT_NEAR(sum, v.discarea[0], 1e-5f);
}

TEST_F(MassBuildup, WhichThrustPointsGetDiscs)
{
    veh_struct& v = veh[2];
    piston_single(v);
    v.rotor_mi_rat = 1.0f;
    v.num_engines = 3;
    v.num_thrustpoints = 5;
    const int types[3] = {1, 4, 6};
    for (int en = 0; en < 5; en++) {
        blade(v, en);
        // 42 is a marker that no computed value here equals, so a field that still holds it was
        // left alone.
        v.discarea[en] = v.prop_mass[en] = v.mi_prop_rpm[en] = v.ringarea[en][0] = 42.0f;
        if (en < 3) v.engn_type[en] = types[en];
    }
    acf_mass_buildup(2);
    // Thrust points 3 and 4 have no engine of their own, as there are three engines, and still get
    // a disc.
    const bool disc[5] = {true, false, false, true, true};  // a jet and a type-6 rocket keep the file's fields
    for (int en = 0; en < 5; en++) {
        EXPECT_EQ(v.discarea[en] != 42.0f, disc[en]) << en;
        EXPECT_EQ(v.prop_mass[en] != 42.0f, disc[en]) << en;
        EXPECT_EQ(v.mi_prop_rpm[en] != 42.0f, disc[en]) << en;
        EXPECT_EQ(v.ringarea[en][0] != 42.0f, disc[en]) << en;
    }
}

TEST_F(MassBuildup, HeavyRotorsAndTipWeights)
{
    veh_struct& v = veh[0];
    piston_single(v);
    blade(v, 0);
    v.semilen_SEG[0] = 2.0f;
    v.tip_weight = 1.0f;
    struct Case {
        int prop_type;
        float rat;
    } cases[] = {{6, 1}, {3, 1}, {7, 0}, {1, 0}};
    // The ratio scales the blade mass. At 0 the blades weigh nothing, so type 7 shows the tip
    // weights alone and type 1 comes out at zero.
    for (const Case& c : cases) {
        v.prop_type[0] = c.prop_type;
        v.rotor_mi_rat = c.rat;
        const std::string report = report_of(0);
        const float mass = 2.0f * 0.15f * 0.016f * 0.6f * 2.0f * 2700.0f * c.rat;
        const float mi = mass * sqr(0.707f * 2.0f);
        EXPECT_NEAR(v.prop_mass[0], mass, 1e-3f) << c.prop_type;
        float want = mi;
        // Type 6 doubles the blade inertia: 15.55 kg gives 31.09, and so 62.19.
        if (c.prop_type == 6) want = 2.0f * mi;
        // Two tip weights of 1 kg sit at 0.85 of the 2 m radius: 2 x 1.7 squared = 5.78.
        if (c.prop_type == 3 || c.prop_type == 7) want = mi + 5.78f;
        EXPECT_NEAR(v.mi_prop_rpm[0], want, 1e-3f) << c.prop_type;
        // The report first gives the inertia of the bare blades, before the doubling or the tip
        // weights, and then the final figure about the hub.
        EXPECT_NE(report.find("the MI is " + acf_num(mi, 10, 2) + " kg*m*m.\n"), std::string::npos) << report;
        EXPECT_NE(report.find("about the HUB (for RPM change) is " + acf_num(want, 10, 2) + " kg*m*m.\n\n\n"),
                  std::string::npos)
            << report;
        const bool tips = c.prop_type == 3 || c.prop_type == 7;
        EXPECT_EQ(report.find("The mass of part 0            tip weights is       2.00 kg total (all blades) "
                              "centered at location       1.70 m.\n") != std::string::npos,
                  tips)
            << c.prop_type;
    }
}

}  // namespace
