// The panel loop: every slot of the user aircraft's panel is placed, given
// its engine and handed to the routine of its instrument type.
#include "panel/panel_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/instruments/instruments.h"
#include "panel/legacy/legacy.h"
#include "render/render.h"

#include <cmath>
#include <cstring>
#include <string_view>

// Draws the user aircraft's panel one slot at a time. The loop at the end of the file publishes
// each slot's index, type, size and pixel origin in shared globals, because the instrument
// routines read their place from there rather than from arguments. A table built once from ranges
// of type codes then picks the routine, and counters that live for a single pass deal out engines
// to repeated gauges in slot order. The window origin and the size are put back afterwards. This
// flag is 1 during the first pass of a frame and whenever the loop is not running.
int panel_input_pass = 1;
// The loop only raises this to 1 and does not clear it, so resetting it belongs to code outside
// the loop.
int panel_took_click = 0;

namespace {

// ---------------------------------------------------------------------------
// Dispatch table: instrument-type code -> the routine that draws it
// ---------------------------------------------------------------------------

enum pan_routine : uint8_t {
    // Has to stay 0: pan_table clears its bytes to 0 and reads that as a code no rule has claimed.
    PR_NONE = 0,  // not yet assigned
    PR_TAILNUM,
    PR_DASHBOOL,
    PR_RHE,
    PR_ECONS,
    PR_FLAPS,
    PR_TRIMS,
    PR_ENG_ASI,
    PR_AOA,
    PR_ART_HORIZ,
    PR_ALTITUDE,
    PR_TURN,
    PR_NEEDLE,
    PR_SLIP,
    PR_COMPASS,
    PR_DG,
    PR_HSI,
    PR_VVI,
    PR_VOR,
    PR_RMI_ADF,
    PR_DRUMS,
    PR_ANNUNCIATOR,
    PR_BARO_PRESSDIG,
    PR_EFIS_ELEMENT,
    PR_EFIS_MAP,
    PR_ORB_PRIM,
    PR_ORB_HORZ,
    PR_ORB_VERT,
    PR_HITS,
    PR_EFIS_MODE,
    PR_ECAM_DISPLAY,
    PR_ECAM_MODE,
    PR_AUDIOPANEL,
    PR_MARKERS,
    PR_RADIO,
    PR_GPS,
    PR_XPNDR,
    PR_OTTO,
    PR_NUM_ENG,
    PR_SQR_ENG,
    PR_GMETER,
    PR_STORMSCOPE,
    PR_RADALT,
    PR_TOTENERGY,
    PR_SUCTION,
    PR_STALL,
    PR_CLOCK,
    PR_HM_CHRONO,
    PR_TIMER,
    PR_FUEL,
    PR_THERMO,
    PR_FMS,
    PR_ROCKET,
    PR_CABIN_PRESS,
    PR_WATER_QUAN,
    PR_DME_DIG_DISP,
    PR_ENGINE_SYNC,
    PR_AVIDYNE_PFD,
    PR_AVIDYNE_MFD,
    // Differs from PR_NONE in its effect: a slot of this kind is accepted in silence, while
    // PR_NONE raises the fatal alert.
    PR_PASS  // static art and head-up elements: nothing to draw here
};

// Both ends are inclusive, so a single code is written with the same number twice, as in {0, 0}.
struct pan_span {
    int lo, hi;
};

// One routine with all the code ranges it serves. A new instrument type needs its code in one of
// these rows, or its slot ends in the fatal alert.
struct pan_rule {
    pan_routine r;
    std::initializer_list<pan_span> spans;
};

// In the order the codes are tested: the first rule naming a code wins
// (the rheostats 248-250 and 274 lie inside the autopilot's range).
const pan_rule pan_rules[] = {
    {PR_TAILNUM, {{0, 0}}},
    {PR_DASHBOOL, {{1, 38}, {140, 140}, {369, 370}, {377, 377}, {379, 379}, {387, 389}, {393, 396}, {398, 398}, {403, 403}, {411, 411}, {413, 417}, {422, 433}, {436, 436}, {438, 439}, {446, 447}, {450, 450}, {455, 457}, {459, 459}, {466, 473}, {476, 476}, {486, 488}, {492, 493}, {530, 531}, {533, 533}}},
    {PR_RHE, {{39, 46}, {248, 250}, {274, 274}, {375, 375}, {478, 478}, {500, 519}}},
    {PR_ECONS, {{47, 61}, {458, 458}}},
    {PR_FLAPS, {{62, 65}, {453, 453}, {601, 604}}},
    {PR_TRIMS, {{66, 73}}},
    {PR_ENG_ASI, {{74, 88}, {196, 205}, {294, 314}, {322, 323}, {440, 440}, {461, 463}, {527, 527}, {538, 543}, {573, 582}, {584, 584}, {598, 599}, {607, 608}}},
    {PR_AOA, {{89, 89}, {378, 378}, {437, 437}}},
    {PR_ART_HORIZ, {{90, 93}, {448, 448}, {460, 460}, {477, 477}, {520, 524}, {532, 532}}},
    {PR_ALTITUDE, {{94, 100}, {137, 137}, {525, 526}}},
    {PR_TURN, {{101, 101}}},
    {PR_NEEDLE, {{102, 102}}},
    {PR_SLIP, {{103, 105}}},
    {PR_COMPASS, {{106, 108}}},
    {PR_DG, {{109, 109}, {479, 479}, {528, 528}}},
    {PR_HSI, {{110, 121}, {583, 583}}},
    {PR_VVI, {{122, 130}, {529, 529}}},
    {PR_VOR, {{131, 132}, {480, 483}, {544, 545}}},
    {PR_RMI_ADF, {{133, 133}, {136, 136}, {139, 139}, {142, 156}, {550, 552}}},
    {PR_DRUMS, {{134, 135}, {354, 354}, {485, 485}}},
    {PR_ANNUNCIATOR, {{138, 138}, {355, 368}, {376, 376}, {386, 386}, {609, 610}}},
    {PR_BARO_PRESSDIG, {{141, 141}}},
    {PR_EFIS_ELEMENT, {{166, 184}, {445, 445}, {451, 452}, {484, 484}, {586, 588}, {590, 591}, {596, 596}}},
    {PR_EFIS_MAP, {{185, 187}, {331, 331}, {333, 333}, {371, 373}}},
    {PR_ORB_PRIM, {{188, 188}}},
    {PR_ORB_HORZ, {{189, 189}}},
    {PR_ORB_VERT, {{190, 190}}},
    {PR_HITS, {{191, 191}, {435, 435}, {589, 589}}},
    {PR_EFIS_MODE, {{192, 192}}},
    {PR_ECAM_DISPLAY, {{193, 195}}},
    {PR_ECAM_MODE, {{206, 210}}},
    {PR_AUDIOPANEL, {{211, 212}}},
    {PR_MARKERS, {{213, 214}}},
    {PR_RADIO, {{215, 231}, {235, 238}, {454, 454}, {474, 474}}},
    {PR_GPS, {{232, 234}}},
    {PR_XPNDR, {{239, 241}, {475, 475}}},
    {PR_OTTO, {{242, 247}, {251, 273}, {275, 293}, {399, 402}, {441, 444}, {494, 497}, {592, 595}}},
    {PR_NUM_ENG, {{315, 321}, {404, 410}, {464, 465}, {534, 537}, {597, 597}, {600, 600}}},
    {PR_SQR_ENG, {{324, 328}, {412, 412}, {585, 585}, {606, 606}}},
    {PR_GMETER, {{329, 330}}},
    {PR_STORMSCOPE, {{332, 332}}},
    {PR_RADALT, {{334, 336}}},
    {PR_TOTENERGY, {{337, 337}, {397, 397}}},
    {PR_SUCTION, {{338, 338}}},
    {PR_STALL, {{339, 339}}},
    {PR_CLOCK, {{340, 341}}},
    {PR_HM_CHRONO, {{342, 342}}},
    {PR_TIMER, {{343, 346}}},
    {PR_FUEL, {{347, 350}}},
    {PR_THERMO, {{351, 353}}},
    {PR_FMS, {{374, 374}, {390, 390}}},
    {PR_ROCKET, {{380, 385}}},
    {PR_CABIN_PRESS, {{418, 421}, {499, 499}}},
    {PR_WATER_QUAN, {{449, 449}}},
    {PR_DME_DIG_DISP, {{546, 549}}},
    {PR_ENGINE_SYNC, {{605, 605}}},
    {PR_AVIDYNE_PFD, {{611, 611}}},
    {PR_AVIDYNE_MFD, {{612, 612}}},
    {PR_PASS, {{157, 165}, {391, 392}, {434, 434}, {489, 491}, {498, 498}, {553, 572}}},
};

// Flattens the rules into one byte per type code, so that drawing a slot costs one array read
// instead of a search through the ranges.
struct pan_table {
    pan_routine of[INS_PATHS];
    pan_table()
    {
        // Clearing bytes is enough because pan_routine is one byte wide and PR_NONE is 0. It must
        // come before the fill, which tests for PR_NONE.
        std::memset(of, 0, sizeof of);
        // An entry is written only while it is still PR_NONE, which is what lets the earlier rule
        // win. The ranges are not checked against INS_PATHS here, so each end in pan_rules must
        // lie within 0 ... INS_PATHS - 1.
        for (const pan_rule& rule : pan_rules)
            for (const pan_span& sp : rule.spans)
                for (int c = sp.lo; c <= sp.hi; c++)
                    if (of[c] == PR_NONE) of[c] = rule.r;
    }
};

// Must stay below pan_rules: objects in one source file are initialised in the order of their
// definitions, and the constructor reads the rules.
const pan_table pan_dispatch;

// ---------------------------------------------------------------------------
// Per-pass engine counters
// ---------------------------------------------------------------------------

// Families whose counter the engine chooser advances (start -1).
enum pan_chooser {
    // The values index pan_counters::chooser. Codes that share a family share its counter, so the
    // slots of 196 and 294 are counted as one series.
    EC_PRP,
    EC_ENG,
    EC_N1,
    EC_N2,
    EC_MPR,
    EC_EPR,
    EC_TRQ,
    EC_FF,
    EC_ITT,
    EC_EGT,
    EC_CHT,
    // The oil families serve the single gauges 598 and 599 and also both halves of the double
    // gauge 607, so a panel mixing them keeps one count for each quantity.
    EC_OILP,
    EC_OILT,
    EC_M_CHT,
    EC_M_EGT,
    // The numeric gauges count apart from the needle gauges above. The first N1 needle and the
    // first N1 number therefore both start from a fresh counter instead of sharing the engines out
    // between them.
    EC_NUM_PRP,
    EC_NUM_ENG,
    EC_NUM_N1,
    EC_NUM_N2,
    EC_NUM_MPR,
    EC_NUM_EPR,
    EC_NUM_TRQ,
    EC_NUM_FF,
    EC_NUM_ITT,
    EC_NUM_EGT,
    EC_NUM_CHT,
    // Sizes the chooser array, so it has to remain last.
    EC_COUNT
};

// Families counted in slot order from 0.
enum pan_stepper {
    // The values index pan_counters::stepper, advanced by pan_step without asking the engine
    // chooser.
    ES_THRO,
    ES_PROP,
    ES_MIXT,
    ES_HEAT,
    ES_COWL,
    ES_FADEC,
    ES_GENERATOR,
    ES_INVERTER,
    ES_FUEL_PUMP,
    ES_IGNITION,
    ES_IDLE,
    ES_SHOWVOLT,
    ES_IGNITER,
    ES_EGT,
    ES_OIL_QUAN,
    ES_OIL_PRESS,
    ES_OIL_TEMP,
    ES_BATT_AMPS,
    ES_BATT_VOLT,
    ES_GEN_AMPS,
    ES_CHT,
    // The annunciators have counters of their own, so the first generator light shows engine 0
    // even if generator switches came before it in the slots.
    ES_ANN_FUEL_PRESS,
    ES_ANN_OIL_PRESS,
    ES_ANN_OIL_TEMP,
    ES_ANN_INVERTER,
    ES_ANN_GENERATOR,
    ES_ANN_CHIP_DETECT,
    ES_ANN_ENGINE_FIRE,
    ES_ANN_AUTO_IGNITE,
    ES_COUNT
};

// Made anew for each pass. If the counts outlived a pass, a gauge could change engine from one
// frame to the next; starting over ties each slot to its place in the order.
struct pan_counters {
    int chooser[EC_COUNT];
    int stepper[ES_COUNT];
    // The next gear part to hand out, 67 ... 72, not an engine number.
    int gear;
    // Passed by address to update_fuel, so what one fuel slot leaves in it is there for the next
    // fuel slot of the same pass.
    int min_fuel;
    int engines;  // counters wrap within 0 ... engines - 1
};

// Must run before the first slot is dispatched, since the struct has no initial values of its own.
// The engine count is limited to FLT_ENGINES and then raised to at least 1, which keeps the upper
// wrap bound engines - 1 from falling below 0.
void pan_counters_start(pan_counters& c)
{
    // The chooser counters start one before engine 0, unlike the steppers, which already hold the
    // engine they give out next.
    for (int& k : c.chooser) k = -1;
    for (int& k : c.stepper) k = 0;
    c.gear = 67;
    c.min_fuel = 0;
    // an aircraft without engines still counts engine 0
    c.engines = intmax2(intlim(veh[0].num_engines, 0, FLT_ENGINES), 1);
}

// The counter's engine for this slot; the next slot of the family gets the next.
int pan_step(pan_counters& c, pan_stepper s)
{
    // The value is read before it is advanced, so the first slot gets engine 0. With two engines,
    // three throttle slots get 0, 1 and 0 again.
    const int en = c.stepper[s];
    c.stepper[s] = intwrap(en + 1, 0, c.engines - 1);
    return en;
}

// Works like pan_step over the parts 67 ... 72: the first light gets 67, the sixth 72 and a
// seventh 67 again. All gear light codes draw on this one counter, whichever mix of them the panel
// uses.
int pan_step_gear(pan_counters& c)
{
    const int part = c.gear;
    c.gear = intwrap(part + 1, 67, 72);
    return part;
}

// The chooser family of a per-engine gauge handed to update_eng_asi or
// update_num_eng; -1 for the gauges that take no engine.
int pan_chooser_of(int code)
{
    // Each code in the PR_NUM_ENG row of pan_rules needs a case here, because that branch uses the
    // result as an index without testing for -1. The PR_ENG_ASI branch does test, and passes
    // engine 0 for a code not listed. Codes 607 and 608 are handled before this is asked, as they
    // need two families each.
    switch (code) {
    case 196:
    case 294:
    case 301:
    case 308:
    case 573: return EC_PRP;
    case 197:
    case 461:
    case 462:
    case 463:
    case 574: return EC_ENG;
    case 198:
    case 295:
    case 302:
    case 309:
    case 575: return EC_N1;
    case 199:
    case 539:
    case 541:
    case 543:
    case 576: return EC_N2;
    case 200:
    case 296:
    case 303:
    case 577: return EC_MPR;
    case 201:
    case 297:
    case 304:
    case 311:
    case 578: return EC_EPR;
    case 202:
    case 298:
    case 305:
    case 312:
    case 579: return EC_TRQ;
    case 203:
    case 299:
    case 306:
    case 313:
    case 580: return EC_FF;
    case 204:
    case 300:
    case 307:
    case 314:
    case 581: return EC_ITT;
    case 205:
    case 538:
    case 540:
    case 582: return EC_EGT;
    case 310:
    case 542: return EC_CHT;
    case 598: return EC_OILP;
    case 599: return EC_OILT;
    case 315:
    case 404: return EC_NUM_PRP;
    case 464:
    case 465: return EC_NUM_ENG;
    case 316:
    case 405: return EC_NUM_N1;
    case 535:
    case 537: return EC_NUM_N2;
    case 317:
    case 406: return EC_NUM_MPR;
    case 318:
    case 407: return EC_NUM_EPR;
    case 319:
    case 408: return EC_NUM_TRQ;
    case 320:
    case 409: return EC_NUM_FF;
    case 321:
    case 410: return EC_NUM_ITT;
    case 534:
    case 536: return EC_NUM_EGT;
    case 597:
    case 600: return EC_NUM_CHT;
    default: return -1;
    }
}

// A result of -1 does not yet mean engine 0: the caller then looks for the gear light codes, and
// only the remaining switches get 0.
int pan_stepper_of_dashbool(int code)
{
    switch (code) {
    case 9: return ES_FADEC;
    case 31: return ES_GENERATOR;
    case 32: return ES_INVERTER;
    case 33: return ES_FUEL_PUMP;
    // The three ignition codes share one counter, so a 34 followed by a 36 gets engines 0 and 1 on
    // a twin.
    case 34:
    case 35:
    case 36: return ES_IGNITION;
    case 411: return ES_IDLE;
    case 413: return ES_SHOWVOLT;
    case 447: return ES_IGNITER;
    default: return -1;
    }
}

// Always gives a valid stepper, and the caller relies on that by indexing without a test. A code
// added to the PR_SQR_ENG row without a case here would be counted with 606.
int pan_stepper_of_sqr(int code)
{
    switch (code) {
    case 324: return ES_EGT;
    case 325: return ES_OIL_QUAN;
    case 326: return ES_OIL_PRESS;
    case 327: return ES_OIL_TEMP;
    case 328: return ES_BATT_AMPS;
    case 412: return ES_BATT_VOLT;
    case 585: return ES_GEN_AMPS;
    default: return ES_CHT;  // 606
    }
}

// Only the lights listed here are per engine; for the other annunciator codes the caller passes 0
// and no counter moves.
int pan_stepper_of_ann(int code)
{
    switch (code) {
    case 360: return ES_ANN_FUEL_PRESS;
    case 361: return ES_ANN_OIL_PRESS;
    case 362: return ES_ANN_OIL_TEMP;
    case 363: return ES_ANN_INVERTER;
    case 364: return ES_ANN_GENERATOR;
    case 365: return ES_ANN_CHIP_DETECT;
    case 366: return ES_ANN_ENGINE_FIRE;
    case 386: return ES_ANN_AUTO_IGNITE;
    default: return -1;
    }
}

// Two codes of a lever kind draw on the same counter, so a 47 and a 48 on one panel work
// successive engines. Codes without a case get engine 0.
int pan_stepper_of_econs(int code)
{
    switch (code) {
    case 47:
    case 48: return ES_THRO;
    case 49:
    case 50: return ES_PROP;
    case 51:
    case 52: return ES_MIXT;
    case 53:
    case 54: return ES_HEAT;
    case 55: return ES_COWL;
    default: return -1;
    }
}

// ---------------------------------------------------------------------------
// Dispatch of one slot
// ---------------------------------------------------------------------------

void pan_radio(int code)
{
    // Even codes set the flag: 216 passes 1, 215 passes 0. The branch for 231 and 474 and the one
    // for 454 pass fixed values instead, since those codes are not in pairs.
    const int ff = (code % 2 == 0) ? 1 : 0;  // the BC heads of each pair
    if (code <= 226) {
        // Two codes share each pair number. Code 224 gives (224 - 215) / 2 = 4, hence w = 0 with
        // both the nav and the com flag set; code 221 gives 3, hence w = 1 and com alone.
        const int pair = (code - 215) / 2;  // nav1 nav2 com1 com2 navcom1 navcom2
        const int w = pair % 2;
        const int is_nav = (pair == 0 || pair == 1 || pair >= 4) ? 1 : 0;
        const int is_com = (pair >= 2) ? 1 : 0;
        update_NAV_COM_ADF(w, is_nav, is_com, 0, 0, ff);
    } else if (code <= 230) {
        update_NAV_COM_ADF(code <= 228 ? 2 : 3, 0, 0, 1, 0, ff);
    } else if (code == 231 || code == 474) {
        // Tested before the range up to 236, which would otherwise catch 231.
        update_NAV_COM_ADF(0, 1, 1, 1, 0, 1);
    } else if (code <= 236) {
        // Only 235 and 236 arrive here: 232 ... 234 are sent to the GPS routine by the table.
        update_NAV_COM_ADF(5, 0, 0, 0, 1, ff);
    } else if (code <= 238) {
        update_NAV_COM_ADF(dme_nav_slot(), 0, 0, 0, 1, ff);
    } else {  // 454
        // In DME mode 1 this takes slot 5, as codes 235 and 236 do; in other modes it follows
        // dme_nav_slot(), as 237 and 238 do.
        update_NAV_COM_ADF(nav.DME_mode == 1 ? 5 : dme_nav_slot(), 0, 0, 0, 1, 0);
    }
}

// The read-outs this loop computes itself, on rolling drums.
void pan_drums(int code)
{
    if (code == 134 || code == 135) {
        // The drum is given hundredths of Mach as whole units: Mach 0.82 goes in as 82.
        plot_solid_0_10_vert(0.0f, 0.0f, flt[0].Mach * 100.0f, 3, 0, 1, 0);
    } else if (code == 354) {
        // Rounded to the nearest tenth before it reaches the drum: a hobs_time of 4000 gives
        // 11.11, which becomes 111 tenths and then 11.1.
        const float tenths = (float)intround(mnw.hobs_time / 360.0f / 0.1f) * 0.1f;
        plot_solid_0_10_vert(0.0f, 0.0f, tenths, 4, 1, 1, 0);
    } else {  // 485
        // In inches the setting is scaled by 100 to fill four whole digits, so 29.92 is passed as
        // 2992; with metric pressure hg_tomil converts it instead.
        const float k = con.metric_press ? con.hg_tomil : 100.0f;
        plot_solid_0_10_vert(0.0f, 0.0f, nav.baro_setting_HG * k, 4, 0, 1, 0);
    }
}

// Reached in two ways: from a code outside the table's range, and from a code inside it that no
// rule names.
void pan_bad_type(int code)
{
    // the code has no texture path to quote: it is named by number instead
    MACIBM_alert(0, "Bad instrument type!", "", "", "instrument type " + std::to_string(code),
                 ALERT_FATAL);
}

// Expects ins_index, ins_type, ins_size and the window origin to be set for this slot already,
// since most routines called here take no code or position. Counters advance only here, so a slot
// the loop passes over uses up no engine.
void pan_dispatch_slot(int code, pan_counters& c)
{
    // Keeps the table from being read outside its bounds. The empty slot code -1 would also end
    // here, so the loop filters it out first.
    if (code < 0 || code >= INS_PATHS) {
        pan_bad_type(code);
        return;
    }
    switch (pan_dispatch.of[code]) {
    case PR_TAILNUM: {
        const char* t = veh[0].tailnum;
        // The length is bounded by the size of the array, so a tail number that fills it without a
        // closing zero is still read correctly.
        TEXT_plot_string(-18.0f, -7.0f, std::string_view(t, strnlen(t, sizeof veh[0].tailnum)),
                         0.0f, 1.0f);
        break;
    }
    case PR_DASHBOOL: {
        // Switches that belong to neither an engine nor a gear part keep this 0.
        int en = 0;
        const int s = pan_stepper_of_dashbool(code);
        if (s >= 0)
            en = pan_step(c, (pan_stepper)s);
        else if (code == 22 || code == 23 || code == 487 || code == 530 || code == 531)
            en = pan_step_gear(c);
        // Type -1 means the current slot, worked by the mouse and drawn; another value would throw
        // a switch as a command.
        update_dashbool(-1, en);
        break;
    }
    case PR_RHE: update_rhe(0.0f, 0.0f, code); break;
    case PR_ECONS: {
        const int s = pan_stepper_of_econs(code);
        update_econs(s >= 0 ? pan_step(c, (pan_stepper)s) : 0);
        break;
    }
    case PR_FLAPS: update_flaps(); break;
    case PR_TRIMS: update_trims(-1, mnw.delay_dragging); break;
    case PR_ENG_ASI: {
        // Codes 607 and 608 hold two needles, so one slot makes two calls, told apart by the last
        // argument. Each call advances its own family's counter.
        if (code == 607) {
            update_eng_asi(get_next_eng(&c.chooser[EC_OILT]), 0);
            update_eng_asi(get_next_eng(&c.chooser[EC_OILP]), 1);
        } else if (code == 608) {
            update_eng_asi(get_next_eng(&c.chooser[EC_M_CHT]), 0);
            update_eng_asi(get_next_eng(&c.chooser[EC_M_EGT]), 1);
        } else {
            const int ch = pan_chooser_of(code);
            update_eng_asi(ch >= 0 ? get_next_eng(&c.chooser[ch]) : 0, 0);
        }
        break;
    }
    case PR_AOA: update_AOA(); break;
    case PR_ART_HORIZ: update_art_horiz(); break;
    case PR_ALTITUDE: update_altitude(); break;
    case PR_TURN: update_turn(); break;
    case PR_NEEDLE: update_needle(); break;
    case PR_SLIP: update_slip(); break;
    case PR_COMPASS: update_compass(); break;
    case PR_DG: update_DG(); break;
    case PR_HSI: update_HSI(); break;
    case PR_VVI: update_VVI(); break;
    case PR_VOR:
        // The second code of each pair passes 1: 132, 481, 483 and 545. Codes 131, 480, 482 and
        // 544 pass 0.
        update_VOR((code == 132 || code == 481 || code == 483 || code == 545) ? 1 : 0);
        break;
    case PR_RMI_ADF: update_RMI_ADF(); break;
    case PR_DRUMS: pan_drums(code); break;
    case PR_ANNUNCIATOR: {
        const int s = pan_stepper_of_ann(code);
        update_annunciator(s >= 0 ? pan_step(c, (pan_stepper)s) : 0);
        break;
    }
    case PR_BARO_PRESSDIG: update_baro_pressdig(); break;
    case PR_EFIS_ELEMENT: update_EFIS_element(); break;
    case PR_EFIS_MAP: update_EFIS_map(); break;
    case PR_ORB_PRIM: update_orb_prim(); break;
    case PR_ORB_HORZ: update_orb_horz(); break;
    case PR_ORB_VERT: update_orb_vert(); break;
    case PR_HITS: update_HITS(); break;
    case PR_EFIS_MODE: update_EFIS_mode(); break;
    case PR_ECAM_DISPLAY: update_ECAM_display(); break;
    case PR_ECAM_MODE: update_ECAM_mode(); break;
    case PR_AUDIOPANEL: update_audiopanel(); break;
    case PR_MARKERS: update_markers(); break;
    case PR_RADIO: pan_radio(code); break;
    case PR_GPS: update_GPS(0); break;
    case PR_XPNDR: update_XPNDR(0); break;
    case PR_OTTO: update_otto(); break;
    // Indexing without a test is possible because each code in this row of pan_rules has a case in
    // pan_chooser_of.
    case PR_NUM_ENG: update_num_eng(get_next_eng(&c.chooser[pan_chooser_of(code)])); break;
    case PR_SQR_ENG: update_sqr_eng(pan_step(c, (pan_stepper)pan_stepper_of_sqr(code))); break;
    case PR_GMETER: update_Gmeter(); break;
    case PR_STORMSCOPE: update_stormscope(); break;
    case PR_RADALT: update_radalt(); break;
    case PR_TOTENERGY: update_totenergy(); break;
    case PR_SUCTION: update_suction(); break;
    case PR_STALL: update_stall(); break;
    case PR_CLOCK: update_clock(); break;
    case PR_HM_CHRONO: update_HM_chrono(); break;
    case PR_TIMER: update_timer(); break;
    case PR_FUEL: update_fuel(&c.min_fuel); break;
    case PR_THERMO: update_thermo(); break;
    case PR_FMS: update_FMS(); break;
    case PR_ROCKET: update_rocket(0, -1, 2.0f * mnw.prd_FM); break;
    case PR_CABIN_PRESS: update_cabin_press(); break;
    case PR_WATER_QUAN: update_water_quan(); break;
    case PR_DME_DIG_DISP: update_dme_dig_disp(); break;
    case PR_ENGINE_SYNC: update_engine_sync(); break;
    case PR_AVIDYNE_PFD: update_avidyne_PFD(); break;
    case PR_AVIDYNE_MFD: update_avidyne_MFD(); break;
    case PR_PASS: break;
    case PR_NONE: pan_bad_type(code); break;
    }
}

// The frame whose first panel pass has run: later passes of it take no input.
unsigned pan_input_frame = 0;
// Needed because pan_input_frame starts at 0: without this flag, a first pass drawn while the
// frame serial is also 0 would be mistaken for a repeat and take no input.
bool pan_input_seen = false;

}  // namespace

// The finite test rejects NaN and infinities. The limit also lies below 2^24 (16777216), up to
// which a float holds each whole number exactly, so rounding to a pixel stays exact.
bool pan_placeable(float p) { return std::isfinite(p) && std::fabs(p) < 1.0e7f; }

// ---------------------------------------------------------------------------
// The loop
// ---------------------------------------------------------------------------

void APPLICATION_update_panel()
{
    // Kept because the loop overwrites the window origin for each slot. Positions are worked out
    // from these copies; using mnw.win_x itself would add each slot's offset to the one before.
    const float org_x = mnw.win_x;
    const float org_y = mnw.win_y;
    // A pass takes input if it is the first ever or if the frame serial has changed since the last
    // one. This has to be decided before the two lines below record the current frame.
    panel_input_pass = (!pan_input_seen || scene_frame_serial != pan_input_frame) ? 1 : 0;
    // The click test at the end uses this copy, so a change to the global by one of the routines
    // called in between does not affect it.
    const int input_pass = panel_input_pass;
    pan_input_seen = true;
    pan_input_frame = scene_frame_serial;

    set_lit_ins(0);
    const veh_struct& v = veh[0];
    // An aircraft with this flag is drawn entirely by the legacy loop: no counters are made and
    // the dispatch table is not used. The clean-up after the branch applies to both ways.
    if (v.old_cus_layers) {
        OLD_ins_loop();
    } else {
        pan_counters c;
        pan_counters_start(c);
        for (int n = 0; n < VEH_INS; n++) {
            const int code = v.ins_type[n];
            // Empty and unplaced slots are dropped before any counter moves, so the engines stay
            // consecutive over the slots that are drawn.
            if (code == -1 || !acf_ins_placed(0, n)) continue;
            const float sx = org_x + v.ins_x[n];
            // Looking up shifts the panel vertically only, which is why the x position has no such
            // term.
            const float sy = org_y + v.ins_y[n] - mnw.look_up;
            // a slot placed or scaled by garbage is passed over, never rounded
            // into place (nor past what a whole pixel number can hold)
            if (!pan_placeable(sx) || !pan_placeable(sy) || !std::isfinite(v.ins_size[n])) continue;
            // These globals must all be set before the dispatch: the strip and text routines build
            // their texture slot from ins_index and scale by ins_size.
            ins_index = n;
            ins_type = code;
            ins_size = v.ins_size[n];
            // A slot at 112.4 gets the origin 112. Whole pixels here mean that offsets inside an
            // instrument start from a pixel edge.
            mnw.win_x = (float)intround(sx);
            mnw.win_y = (float)intround(sy);
            pan_dispatch_slot(code, c);
        }
    }
    // Restores the origin so that later drawing is not shifted to the last slot's place. ins_index
    // and ins_type are not restored and keep the last slot's values.
    mnw.win_x = org_x;
    mnw.win_y = org_y;
    ins_size = 1.0f;
    // The cursor type serves as the hit test, since hovering over a mouse region sets it. It must
    // be read after the slots have run; a repeat pass of the same frame leaves the flag alone.
    if (input_pass && mnw.mouse_clicked && mnw.cursor_type >= 2) panel_took_click = 1;
    // Returned to 1 even after a repeat pass, so that panel input called from outside the loop can
    // act.
    panel_input_pass = 1;
}
