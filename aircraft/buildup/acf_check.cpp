// The design check: the first value that makes a design unflyable raises an
// alert naming it, and the check ends.
#include <cmath>

#include "aircraft/aircraft_local.h"
#include "records/rec_nav.h"
#include "platform/platform.h"

namespace {

// Runs an aircraft through a fixed sequence of plausibility tests and reports at most one failure.
// ACF_check asks acf_first_fault for a number; any number but 0, less one, picks the texts in
// acf_faults, so return values and table order must change together. The tests only read the
// aircraft record. A fault raises one alert and ends the check, while a pass for aircraft 0
// outside the briefing program goes on to set two nav flags from the panel's instrument types.
struct acf_fault {
    int line;  // the line the alert reports, known to users from their logs
    const char* l1;
    const char* l2;
    const char* l3;
};

// The texts of each fault, in the order of the checks.
const acf_fault acf_faults[] = {
    {437, "This plane has no tail number!", "You must have a tail number!",
     "This is needed for ATC, logbooks, etc."},
    {448, "This design is either a helicopter or a plane with a variable-pitch prop.",
     "The problem is, you have entered the same coarse and fine pitch!",
     "This will make prop or rotor control impossible!"},
    {449,
     "This design has a fixed-pitch prop, but you entered different fine and coarse pitches in the props screen!",
     "Duh-OH!", ""},
    {454, "You entered a Vne of zero!",
     "You need to change this or the plane will over-stress just sitting there!", ""},
    {459, "You have entered an empty weight of zero!", "This defies the immutable laws of physics!",
     "Please do not defy the immutable laws of physics!"},
    {460, "You have entered a maximum weight of zero!", "This defies the immutable laws of physics!",
     "Please do not defy the immutable laws of physics!"},
    {464, "You have selected an empty weight that is greater than the maximum weight for this airplane!",
     "I know some planes cannot carry much, but this is out of control!", ""},
    {474, "Do not enter zero as a compressor area for a jet engine!", "You are asking for thrust from zero area!",
     "I hate it when my users try to break the laws of physics!"},
    {479, "This aircraft has reverse-thrust capability as decided in the ENGINES screen.",
     "But there is a problem: The max THROTTLE available for reverse thrust as decided in the ENGINES screen is "
     "ZERO PERCENT! OOPS!",
     "We won't get much reverse thrust when the maximum allowable throttle while in reverse is zero percent!"},
    {483, "Problem: The max THROTTLE available as decided in Hullsmith is ZERO PERCENT! OOPS!",
     "Fix this in the ENGINES screen in Hullsmith.",
     "If you are trying to make a glider, enter a number of engines of zero."},
    {488, "This aircraft has reverse-thrust capability as decided in the ENGINES screen.",
     "But there is a problem: The max THROTTLE available for reverse thrust as decided in the ENGINES screen is "
     "GREATER THAN THE FORWARD THROTTLE! OOPS!",
     "We can't over-torque the engine like that in reverse! Fix this in the ENGINES screen."},
    {494, "You have entered a maximum manifold pressure in the ENGINES screen of 0!",
     "It is not possible for a reciprocating engine to operate at full power with zero manifold pressure!",
     "Enter a correct maximum manifold pressure in the ENGINES screen... probably 29.92 for normally-aspirated "
     "engines."},
    {502, "You have entered zero for some of the engine RPM parameters in the ENGINES screen!",
     "Do not tell me the props turn at zero rpm in flight!", ""},
    {505, "You entered an idle rpm greater then the maximum engine rpm in the ENGINES screen!",
     "That is not possible.", "You must fix this."},
    {508,
     "You requested a reciprocating or turbine engine in the ENGINES screen, but have entered an engine power of "
     "zero!",
     "This is not good. To fly a glider, enter a number of engines of ZERO. To fly a jet, enter that as the "
     "engine type.",
     ""},
    {513, "You requested a jet engine in the ENGINES screen, but have entered an engine thrust of zero!",
     "This is not good. To fly a glider, enter a number of engines of ZERO. To fly a prop plane, enter that as "
     "the engine type.",
     ""},
    {517, "You requested a rocket engine in the ENGINES screen, but have entered an engine thrust of zero!",
     "This is not good. To fly a glider, enter a number of engines of ZERO.", ""},
    {540,
     "This aircraft has an 'Aileron-1' set of ailerons. This is no problem. BUT you have entered an 'Aileron-1 "
     "Cutout Speed' of ZERO!",
     "This means that the ailerons will be INACTIVE at any speed above ZERO knots! In other words, aileron-set 1 "
     "will NEVER function!",
     "Enter a reasonable number (SPECIAL CONTROLS screen) for the maximum speed the ailerons will operate, enter "
     "999 if they ALWAYS function."},
    {545,
     "This aircraft has an 'Aileron-2' set of ailerons. This is no problem. BUT you have entered an 'Aileron-2 "
     "Cutout Speed' of ZERO!",
     "This means that the ailerons will be INACTIVE at any speed above ZERO knots! In other words, aileron-set 2 "
     "will NEVER function!",
     "Enter a reasonable number (SPECIAL CONTROLS screen) for the maximum speed the ailerons will operate, enter "
     "999 if they ALWAYS function."},
    {550, "This aircraft has spoilers. This is no problem. BUT you have entered a Spoiler Cutout Speed of ZERO!",
     "This means that the spoilers will be INACTIVE at any speed above ZERO knots! In other words, the spoilers "
     "will NEVER function!",
     "Enter a reasonable number (SPECIAL CONTROLS screen) for the maximum speed the spoilers will operate, enter "
     "999 if they ALWAYS function."},
    {555, "This aircraft has spoilers. This is no problem. BUT you have entered a Spoiler Cutout Speed of ZERO!",
     "This means that the spoilers will be INACTIVE at any speed above ZERO knots! In other words, the spoilers "
     "will NEVER function!",
     "Enter a reasonable number (SPECIAL CONTROLS screen) for the maximum speed the spoilers will operate, enter "
     "999 if they ALWAYS function."},
    {562, "You have entered both a flap and aileron for the same section of the wing!",
     "Any given section of the wing may have flaps, or ailerons, but not both!",
     "Make sure no element of any surface has both flaps and ailerons on it."},
    {568, "You have entered a maximum flap deflection of zero! This is illegal!",
     "If you have no flaps (which is just fine) then make sure you have no flap DETENTS as well!!",
     "Fix this in the controls screen of Hullsmith"},
    {577, "You have entered some landing gear with tire radii of zero!", "This does not seem to make sense.",
     "Enter landing gear of type NONE for the wheels/skids that you are not using."},
    {581, "Your landing gear is tucked up too close to the CG.", "Or maybe your CG is too low.",
     "At any rate, the CG of the airplane is underground here."},
    {589, "This aircraft has a zero root chord for a flying surface!",
     "You cannot have an infinetly thin wing! IMPOSSIBLE!",
     "If you enter a SPAN for any flying surface then you must also have a root CHORD!"},
    {598, "You have specified in the Panel screen that you have a HOOPS HUD.",
     "But you have specified a HUD SIZE of ZERO inthat same screen!", "BAD! BAD!"},
    {609, "Look at the WEIGHT AND BALANCE window. Then look at the RATIO of fuel in each fuel tank.",
     "Those numbers indicate the fraction of your total fuel in each tank. Those ratios must all add up to "
     "1.00... right now they do not!",
     "Your fuel must be 100% distributed across the fuel tanks!"},
    {612, "This aircraft has a body whose outline is not a number!",
     "The aircraft file is damaged: the size of the aircraft cannot be worked out from it.",
     "Open the aircraft in Hullsmith and enter the shape of its bodies again."},
};
// This catches a missing or extra entry but not two entries swapped; the order still has to be
// kept by hand against the return values below.
static_assert(sizeof(acf_faults) / sizeof(acf_faults[0]) == 29, "one text per check");

// Below the limit, or no number at all: a damaged file's NaN fails the
// check its value is meant for instead of passing every comparison.
bool under(float v, float limit) { return !(v >= limit); }
// Unlike under(), this accepts negative values and tiny non-zero ones; only an exact zero or a NaN
// is caught.
bool zero_or_no_number(float v) { return v == 0.0f || std::isnan(v); }

// These are the engine types that get the pitch, rpm and power tests. Types 4 and 5 are tested as
// jets and 6 and 7 as rockets.
bool acf_prop_engine(int t) { return t == 0 || t == 1 || t == 2 || t == 3 || t == 8; }

// The number (1 ... 29) of the first check the design fails, 0 when it passes.
int acf_first_fault(int p)
{
    // Tests run from cheap single values to whole tables, and later ones rely on earlier ones
    // having passed, so moving a test can change both its meaning and which fault is reported.
    const veh_struct& v = veh[p];

    // A tail number counts as blank when it is empty or holds only spaces. The scan stops at 40
    // characters, so a field filled to the end without a terminator is not overrun.
    bool blank = true;
    for (int k = 0; k < 40 && v.tailnum[k]; k++)
        if (v.tailnum[k] != ' ') blank = false;
    if (blank) return 1;

    // Whether any engine drives a propeller; the pitch test is the first
    // propeller's, whichever engine is visited.
    for (int i = 0; i < v.num_thrustpoints; i++) {
        if (!acf_prop_engine(v.engn_type[i])) continue;
        const int t = v.prop_type[0];
        // Coarse minus fine pitch: 30 and 10 give 20, which suits a variable-pitch type but is
        // fault 3 for type 0. The 0.01 tolerance keeps rounding in the stored pitches from
        // counting as a difference.
        const float range = v.max_pitch[0] - v.min_pitch[0];
        if ((t == 1 || t == 2 || t == 3 || t == 4 || t == 7) && range < 0.01f) return 2;
        if (t == 0 && range > 0.01f) return 3;
    }

    if (zero_or_no_number(v.Vne_kts)) return 4;
    if (under(v.m_empty, 0.01f)) return 5;
    if (under(v.m_max, 0.01f)) return 6;
    // Both weights have already passed under(), so neither is NaN here and the comparison can be
    // relied on. Equal weights pass.
    if (v.m_max < v.m_empty) return 7;

    // Only the engine type varies from pass to pass; the limits are shared by the whole aircraft.
    // With no engines nothing here is tested, so a glider may leave thrust and throttle at zero.
    // All tests for one engine finish before the next begins: a jet without thrust in slot 0
    // returns 16 even if a piston engine in slot 1 would return 12.
    for (int i = 0; i < v.num_engines; i++) {
        const int t = v.engn_type[i];
        if ((t == 4 || t == 5) && under(v.face_jet, 0.001f)) return 8;
        if (v.rev_thrust_EQ && under(v.throt_max_REV, 0.005f)) return 9;
        if (under(v.throt_max_FWD, 0.005f)) return 10;
        // Reverse may exceed forward by up to half a percent of throttle: with forward at 1.0, a
        // reverse of 1.004 passes and 1.01 fails. Both values are known to be numbers by now.
        if (v.rev_thrust_EQ && v.throt_max_FWD + 0.005f < v.throt_max_REV) return 11;
        if ((t == 0 || t == 1) && under(v.MP_max, 0.01f)) return 12;
        if (acf_prop_engine(t)) {
            // Type 3 is excused from the idle-speed minimum only; its redline and green-arc limits
            // must still reach 1.
            if ((t != 3 && under(v.RSC_idlespeed_ENGN, 1.0f)) || under(v.RSC_redline_ENGN, 1.0f) ||
                under(v.RSC_mingreen_ENGN, 1.0f) || under(v.RSC_maxgreen_ENGN, 1.0f))
                return 13;
            // Idle equal to redline passes; only a redline below idle is a fault.
            if (v.RSC_redline_ENGN < v.RSC_idlespeed_ENGN) return 14;
            if (under(v.power_max, 0.01f)) return 15;
        }
        if ((t == 4 || t == 5) && under(v.thrust_max, 0.01f)) return 16;
        // A rocket needs all three thrust figures, so a single one left at zero is enough to fail
        // it.
        if ((t == 6 || t == 7) &&
            (under(v.rock_max_sl, 0.01f) || under(v.rock_max_opt, 0.01f) || under(v.rock_max_vac, 0.01f)))
            return 17;
    }

    // The flags are gathered over all the wing parts before any is tested, so the fault returned
    // follows the order of the checks and not the order in which parts are visited.
    bool ail1 = false, ail2 = false, spo1 = false, spo2 = false, ail_and_flap = false;
    for (int part = 8; part <= 27; part++) {
        if (!have_this_part(p, part, 6)) continue;
        for (int j = 0; j < v.els[part]; j++) {
            ail1 = ail1 || v.ail1[part][j];
            ail2 = ail2 || v.ail2[part][j];
            spo1 = spo1 || v.spo1[part][j];
            spo2 = spo2 || v.spo2[part][j];
            // The clash is judged element by element: a flap on element 2 and an aileron on
            // element 5 of one part are fine, both on element 2 are not.
            if ((v.ail1[part][j] || v.ail2[part][j]) && v.flap[part][j]) ail_and_flap = true;
        }
    }
    // A cutout speed matters only when some element carries that surface, so a design without it
    // may leave the speed at zero.
    if (ail1 && under(v.ail1_vmax, 0.01f)) return 18;
    if (ail2 && under(v.ail2_vmax, 0.01f)) return 19;
    if (spo1 && under(v.spo1_vmax, 0.01f)) return 20;
    if (spo2 && under(v.spo2_vmax, 0.01f)) return 21;
    if (ail_and_flap) return 22;

    // The count is held inside the detent table, on reading and here.
    const int detents = v.flap_detents < VEH_DETENTS ? v.flap_detents : VEH_DETENTS - 1;
    // The count itself serves as the index, so this looks at the last detent: with 3 detents it
    // reads flap_dn[3]. A count of VEH_DETENTS or more is brought down to the last entry of the
    // table.
    if (v.flapEQ && detents > 0 && zero_or_no_number(v.flap_dn[detents])) return 23;

    for (int g = 67; g <= 72; g++)
        if (have_this_part(p, g, 6) && under(v.tire_radius[g], 0.001f)) return 24;
    if (under(v.h_eqlbm, 0.01f)) return 25;
    // This range goes beyond the wing parts 8 to 27 scanned above, up to part 43, and each present
    // part in it needs a root chord.
    for (int part = 8; part <= 43; part++)
        if (have_this_part(p, part, 6) && under(v.Croot[part], 0.01f)) return 26;
    if (v.has_HOOPS_HUD && under(v.HUD_del_x, 1.0f)) return 27;

    // Tank ratios are checked only when there is fuel to share out, so an aircraft without fuel
    // may leave them all at zero.
    if (v.m_fuel_tot > 0.0f) {
        float sum = 0.0f;
        const int tanks = v.num_tanks < VEH_TANKS ? v.num_tanks : VEH_TANKS;
        for (int t = 0; t < tanks; t++) sum += v.tank_rat[t];
        // The band allows for rounded entries: three tanks at 0.333 sum to 0.999 and pass, while
        // three at 0.33 sum to 0.99 and fail. Written as a negation, it also fails a sum that is
        // NaN.
        if (!(sum >= 0.995f && sum <= 1.005f)) return 28;
    }

    // The outline gives the aircraft's size, which camera, shadow and
    // scenery distances build on: a damaged one would spread no number.
    for (int part = 44; part <= 66; part++) {
        // Absent bodies are skipped, so leftover outline data in an unused slot cannot fail the
        // design.
        if (!have_this_part(p, part, 6)) continue;
        // Each point of the 20 by 18 outline grid is tested in all three coordinates; infinities
        // fail as well as NaN.
        for (int s = 0; s < 20; s++)
            for (int r = 0; r < 18; r++)
                if (!std::isfinite(v.body_X[part][s][r]) || !std::isfinite(v.body_Y[part][s][r]) ||
                    !std::isfinite(v.body_Z[part][s][r]))
                    return 29;
    }
    return 0;
}

}  // namespace

void ACF_check(int p, int is_batch)
{
    constexpr int txt_fix_it = 970;  // the line naming the file, in the language's words
    const bool briefing = platform_imports.program == APP_BRIEFING;
    const int fault = acf_first_fault(p);
    if (fault) {
        const acf_fault& f = acf_faults[fault - 1];
        // The briefing program goes on after a plain message unless it runs a batch.
        const int kind = (briefing && !is_batch) ? ALERT_MESSAGE : ALERT_FATAL;
        // The path is read for at most 500 characters, so it needs no terminator within that
        // length. The briefing program leaves the file unnamed.
        const std::string where =
            briefing ? std::string()
                     : acf_words(txt_fix_it, "Fix this problem in Hullsmith. The plane in question is:") + " " +
                           std::string(veh[p].path, strnlen(veh[p].path, 500));
        // The line number comes from the table, not from this source file, so editing the code
        // does not alter what users see in their logs.
        __MACIBM_alert(0, f.l1, f.l2, f.l3, where, kind, "IO_ACF", f.line);
        // If the alert returns, the nav flags below keep their earlier values.
        return;
    }
    if (p != 0 || briefing) return;
    // Both flags start at 1 on every passing check and are only ever cleared by the scan, so the
    // result depends on the present panel and not on the aircraft loaded before. One matching
    // instrument in any slot is enough to clear its flag.
    nav.otto_ah_vac_ele = 1;
    nav.otto_dg_vac_ele = 1;
    for (int k = 0; k < VEH_INS; k++) {
        const int t = veh[p].ins_type[k];
        if (t == 90) nav.otto_ah_vac_ele = 0;
        if (t == 109 || t == 479 || t == 528) nav.otto_dg_vac_ele = 0;
    }
}
