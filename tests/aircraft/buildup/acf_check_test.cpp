// The design check: each fault raises its own alert with the user's fix, only
// the first fault counts, and a passing user aircraft sets the gyro sources.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "tests/aircraft/acf_test_support.h"
#include "flightmodel/flightmodel.h"

namespace {

// The tests start from a design that passes, spoil one or more values and look at the alert
// ACF_check raises. check() turns that alert into its line number and first text, and the line
// number identifies which check refused the design. Tables of cases cover single faults, values
// that are not numbers and body outlines; the remaining tests cover the order of the checks and
// the conditions that skip them. Slot 6 is used throughout, except where the gyro sources are
// tested, since those are set for slot 0 only.
constexpr int P = 6;

// The alert's line number and first text, or 0 and "" when the check passed.
std::pair<int, std::string> check(int p = P)
{
    // The alert is caught and handed back as a value, so a refused design does not end the test.
    const auto e = acf_test::catch_alert([p] { ACF_check(p, 0); });
    if (!e) return {0, ""};
    // Placed in the helper, so the source name and the closing advice are verified for every alert
    // that any test provokes.
    EXPECT_STREQ(e->file_, "IO_ACF");
    EXPECT_EQ(e->c4_, "Fix this problem in Hullsmith. The plane in question is: " + std::string(veh[p].path));
    return {e->line_, e->c1_};
}

// One row of the fault table: spoil changes a passing design, line is the number the alert must
// carry, and first_words is how its text must begin.
struct Fault {
    const char* what;
    std::function<void(veh_struct&)> spoil;
    int line;
    const char* first_words;
};

TEST(AcfCheck, EachFaultRaisesItsOwnAlert)
{
    // Some rows set a second field so that an earlier check does not fire first. An ail1 element
    // alone raises 540, so the flap and aileron row gives ail1_vmax a value to reach 562; the jet
    // without thrust gets an inlet to pass 474. Values such as 0.005 for m_empty and 0.004 for
    // throt_max_FWD show that nearly zero is refused like zero.
    const Fault faults[] = {
        {"empty tail number", [](veh_struct& v) { v.tailnum[0] = 0; }, 437, "This plane has no tail number!"},
        {"variable pitch without range", [](veh_struct& v) { v.max_pitch[0] = v.min_pitch[0]; }, 448,
         "This design is either a helicopter"},
        {"fixed pitch with a range", [](veh_struct& v) { v.prop_type[0] = 0; }, 449,
         "This design has a fixed-pitch prop"},
        {"no Vne", [](veh_struct& v) { v.Vne_kts = 0; }, 454, "You entered a Vne of zero!"},
        {"no empty weight", [](veh_struct& v) { v.m_empty = 0.005f; }, 459, "You have entered an empty weight"},
        {"no maximum weight", [](veh_struct& v) { v.m_max = 0; }, 460, "You have entered a maximum weight"},
        {"empty above maximum", [](veh_struct& v) { v.m_empty = 2500; }, 464, "You have selected an empty weight"},
        {"jet without inlet",
         [](veh_struct& v) { v.engn_type[0] = 4, v.thrust_max = 3000; }, 474, "Do not enter zero as a compressor"},
        {"reverser without reverse throttle", [](veh_struct& v) { v.rev_thrust_EQ = 1; }, 479,
         "This aircraft has reverse-thrust"},
        {"no forward throttle", [](veh_struct& v) { v.throt_max_FWD = 0.004f; }, 483, "Problem: The max THROTTLE"},
        {"reverse above forward",
         [](veh_struct& v) { v.rev_thrust_EQ = 1, v.throt_max_REV = 1.01f; }, 488,
         "This aircraft has reverse-thrust"},
        {"piston without manifold pressure", [](veh_struct& v) { v.MP_max = 0; }, 494,
         "You have entered a maximum manifold pressure"},
        {"no green arc", [](veh_struct& v) { v.RSC_mingreen_ENGN = 0.5f; }, 502,
         "You have entered zero for some of the engine RPM"},
        {"idle above red line", [](veh_struct& v) { v.RSC_idlespeed_ENGN = 2800; }, 505,
         "You entered an idle rpm greater"},
        {"no power", [](veh_struct& v) { v.power_max = 0; }, 508, "You requested a reciprocating or turbine"},
        {"jet without thrust",
         [](veh_struct& v) { v.engn_type[0] = 5, v.face_jet = 2; }, 513, "You requested a jet engine"},
        {"rocket without vacuum thrust",
         [](veh_struct& v) { v.engn_type[0] = 6, v.rock_max_sl = v.rock_max_opt = 100; }, 517,
         "You requested a rocket engine"},
        {"aileron 1 cut out", [](veh_struct& v) { v.ail1[8][0] = 1; }, 540, "This aircraft has an 'Aileron-1'"},
        {"aileron 2 cut out",
         [](veh_struct& v) { v.ail1_vmax = 200, v.ail2[9][3] = 1; }, 545, "This aircraft has an 'Aileron-2'"},
        {"spoiler 1 cut out", [](veh_struct& v) { v.spo1[8][1] = 1; }, 550, "This aircraft has spoilers."},
        {"spoiler 2 cut out", [](veh_struct& v) { v.spo2[17][1] = 1; }, 555, "This aircraft has spoilers."},
        {"flap and aileron",
         [](veh_struct& v) { v.ail1_vmax = 200, v.ail1[9][2] = v.flap[9][2] = 1; }, 562,
         "You have entered both a flap and aileron"},
        {"last detent without deflection",
         [](veh_struct& v) { v.flapEQ = 1, v.flap_detents = 3, v.flap_dn[2] = 20; }, 568,
         "You have entered a maximum flap deflection"},
        {"gear without tyre", [](veh_struct& v) { v.tire_radius[67] = 0.0005f; }, 577,
         "You have entered some landing gear"},
        {"centre of gravity underground", [](veh_struct& v) { v.h_eqlbm = 0; }, 581,
         "Your landing gear is tucked up"},
        {"pylon without chord", [](veh_struct& v) { v.part_eq[30] = 1; }, 589, "This aircraft has a zero root chord"},
        {"HUD without width", [](veh_struct& v) { v.has_HOOPS_HUD = 1, v.HUD_del_y = 50; }, 598,
         "You have specified in the Panel screen"},
        {"tanks not adding up", [](veh_struct& v) { v.tank_rat[1] = 0.4f; }, 609, "Look at the WEIGHT AND BALANCE"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        acf_test::make_flyable(veh[P]);
        acf_test::name_slot(P, "Cub.acf", "/app/Aircraft:Cub.acf");
        // The unspoiled design must pass first, otherwise the alert below could come from the
        // fixture and not from the fault.
        ASSERT_EQ(check().first, 0);
        f.spoil(veh[P]);
        const auto [line, text] = check();
        EXPECT_EQ(line, f.line);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(text.rfind(f.first_words, 0), 0u) << text;
    }
}

// A damaged file's value that is no number fails the check meant for that
// value, where every comparison with it would pass.
TEST(AcfCheck, ValuesThatAreNoNumbersFailTheirChecks)
{
    // Each comparison of NaN with <, > or == is false, so a check written as "refuse if below the
    // limit" would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        std::function<void(veh_struct&, float)> spoil;
        int line;
    } cases[] = {
        {"Vne", [](veh_struct& v, float x) { v.Vne_kts = x; }, 454},
        {"empty weight", [](veh_struct& v, float x) { v.m_empty = x; }, 459},
        {"maximum weight", [](veh_struct& v, float x) { v.m_max = x; }, 460},
        {"forward throttle", [](veh_struct& v, float x) { v.throt_max_FWD = x; }, 483},
        {"manifold pressure", [](veh_struct& v, float x) { v.MP_max = x; }, 494},
        {"red line", [](veh_struct& v, float x) { v.RSC_redline_ENGN = x; }, 502},
        {"power", [](veh_struct& v, float x) { v.power_max = x; }, 508},
        {"last flap detent", [](veh_struct& v, float x) { v.flapEQ = 1, v.flap_detents = 3, v.flap_dn[3] = x; },
         568},
        {"tyre", [](veh_struct& v, float x) { v.tire_radius[67] = x; }, 577},
        {"gear height", [](veh_struct& v, float x) { v.h_eqlbm = x; }, 581},
        {"wing root chord", [](veh_struct& v, float x) { v.Croot[8] = x; }, 589},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        acf_test::make_flyable(veh[P]);
        acf_test::name_slot(P, "Cub.acf", "/app/Aircraft:Cub.acf");
        c.spoil(veh[P], nan);
        EXPECT_EQ(check().first, c.line);
        // an infinite value is a number: the checks take it as it stands
        acf_test::make_flyable(veh[P]);
        // The design is rebuilt first, because the NaN is still in the slot.
        c.spoil(veh[P], std::numeric_limits<float>::infinity());
        // Only the value's own check is ruled out. Another may still fire: an infinite empty
        // weight, for example, is above the maximum weight.
        EXPECT_NE(check().first, c.line);
    }
}

// A body outline gives the aircraft's size: a point of it that is no number
// (or no finite number) refuses the aircraft, in any body, on any axis; an
// absent body is not looked at.
TEST(AcfCheck, ABodyOutlineThatIsNoNumberIsRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The rows take the first point of the fuselage and the very last point of the last body,
    // station 19 and point 17, so a loop that stops one short would be noticed. Infinity is
    // refused here, unlike in the checks above.
    const struct {
        const char* what;
        int part, station, point, axis;
        float value;
        bool present;
        int line;
    } cases[] = {
        {"fuselage X", 44, 0, 0, 0, nan, true, 612},
        {"fuselage Y", 44, 7, 9, 1, nan, true, 612},
        {"last body Z", 66, 19, 17, 2, nan, true, 612},
        {"infinite", 50, 3, 4, 0, inf, true, 612},
        {"absent body", 45, 3, 4, 0, nan, false, 0},
        {"finite outline", 44, 3, 4, 1, 12.5f, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        acf_test::make_flyable(veh[P]);
        acf_test::name_slot(P, "Cub.acf", "/app/Aircraft:Cub.acf");
        // The absent body holds a NaN as well and must still pass, so the outline is read only for
        // parts that are fitted.
        veh[P].part_eq[c.part] = c.present ? 1 : 0;
        // Pointers to the three outline arrays, so a row can choose its axis by number:
        // axes[axis][part][station][point].
        float(*axes[3])[20][18] = {veh[P].body_X, veh[P].body_Y, veh[P].body_Z};
        axes[c.axis][c.part][c.station][c.point] = c.value;
        const auto got = check();
        EXPECT_EQ(got.first, c.line);
        if (c.line) { EXPECT_EQ(got.second, "This aircraft has a body whose outline is not a number!"); }
    }
}

TEST(AcfCheck, OnlyTheFirstFaultCounts)
{
    acf_test::make_flyable(veh[P]);
    // On its own this raises 581. The zero Vne set after it raises 454, and that one must win: the
    // order of the checks decides, not the order of the faults.
    veh[P].h_eqlbm = 0;
    veh[P].Vne_kts = 0;
    EXPECT_EQ(check().first, 454);
}

TEST(AcfCheck, TailNumberMadeOfBlanks)
{
    const struct {
        const char* tail;
        int line;
    } cases[] = {{"   ", 437}, {"", 437}, {" a ", 0}, {"N1", 0}};
    // Blanks alone count as no tail number, while one visible character between blanks is enough.
    for (const auto& c : cases) {
        acf_test::make_flyable(veh[P]);
        C_to_C(c.tail, veh[P].tailnum);
        EXPECT_EQ(check().first, c.line) << '"' << c.tail << '"';
    }
}

TEST(AcfCheck, PitchTestsLookAtTheFirstPropellerOnly)
{
    // A twin whose first propeller is fixed with equal pitches and whose
    // second is variable with equal pitches passes.
    acf_test::make_flyable(veh[P]);
    veh_struct& v = veh[P];
    v.num_engines = v.num_thrustpoints = 2;
    v.engn_type[1] = 1;
    v.prop_type[0] = 0;
    // Equal pitches are right for the fixed propeller 0. On the variable propeller 1 they would
    // raise 448 if it were looked at.
    v.min_pitch[0] = v.max_pitch[0] = 20;
    v.prop_type[1] = 1;
    v.min_pitch[1] = v.max_pitch[1] = 20;
    EXPECT_EQ(check().first, 0);

    // Jets never reach the pitch tests.
    v.engn_type[0] = v.engn_type[1] = 4;
    v.prop_type[0] = 1;
    // An inlet and a thrust are needed to pass the jet checks 474 and 513, so a result of 0 speaks
    // for the pitch tests alone.
    v.face_jet = 3;
    v.thrust_max = 2000;
    EXPECT_EQ(check().first, 0);
}

TEST(AcfCheck, TankRatiosAndGlider)
{
    const struct {
        float fuel, r2;
        int line;
    } cases[] = {{300, 0.004f, 0}, {300, 0.006f, 609}, {0, 0.5f, 0}};
    // The extra tank brings the sum of the ratios to 1.004, which passes, and to 1.006, which does
    // not, so the tolerance lies between the two. Without fuel even an excess of 0.5 is ignored.
    for (const auto& c : cases) {
        acf_test::make_flyable(veh[P]);
        veh[P].num_tanks = 3;
        veh[P].tank_rat[2] = c.r2;
        veh[P].m_fuel_tot = c.fuel;
        EXPECT_EQ(check().first, c.line) << c.r2;
    }

    // A glider skips the engine checks whatever its throttles say.
    acf_test::make_flyable(veh[P]);
    // With an engine fitted, the throttle and power values below would raise 483 and 508. A count
    // of zero must skip those checks.
    veh[P].num_engines = veh[P].num_thrustpoints = 0;
    veh[P].throt_max_FWD = 0;
    veh[P].power_max = 0;
    veh[P].engn_type[0] = 4;
    EXPECT_EQ(check().first, 0);
}

TEST(AcfCheck, DetentCountSelectsTheDeflectionTested)
{
    acf_test::make_flyable(veh[P]);
    veh[P].flapEQ = 1;
    veh[P].flap_detents = 3;
    // With three detents the deflection tested is the one at index 3, so the count itself is the
    // index.
    veh[P].flap_dn[3] = 30;
    EXPECT_EQ(check().first, 0);
    veh[P].flap_dn[3] = 0;
    // A deflection beyond the last detent does not help: index 3 is zero again, so the check
    // fails.
    veh[P].flap_dn[7] = 30;
    EXPECT_EQ(check().first, 568);
}

TEST(AcfCheck, UserPanelSetsTheGyroSources)
{
    const struct {
        int type, ah, dg;
    } cases[] = {{-1, 1, 1}, {90, 0, 1}, {109, 1, 0}, {479, 1, 0}, {528, 1, 0}};
    for (const auto& c : cases) {
        acf_test::make_flyable(veh[0]);
        // Type 90 turns the ah source to 0, and types 109, 479 and 528 do so for dg. A panel with
        // none of them leaves both at 1.
        veh[0].ins_type[150] = c.type;
        // 7 is neither of the expected results, so a source that was not written would be noticed.
        nav.otto_ah_vac_ele = nav.otto_dg_vac_ele = 7;
        EXPECT_EQ(check(0).first, 0);
        EXPECT_EQ(nav.otto_ah_vac_ele, c.ah) << c.type;
        EXPECT_EQ(nav.otto_dg_vac_ele, c.dg) << c.type;
    }
    // Other slots leave them alone.
    acf_test::make_flyable(veh[P]);
    // In slot 0 this instrument sets the ah source to 0. Here the 7 must remain.
    veh[P].ins_type[150] = 90;
    nav.otto_ah_vac_ele = 7;
    EXPECT_EQ(check().first, 0);
    EXPECT_EQ(nav.otto_ah_vac_ele, 7);
}

}  // namespace
