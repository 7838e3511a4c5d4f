// The legacy panel loop: each slot of the aircraft's legacy panel is placed,
// given its engine, gear leg or display, and handed to the routine of its
// instrument type; the small instruments without a routine of their own are
// drawn here.
#include "panel/legacy/legacy_local.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "aircraft/aircraft.h"
#include "panel/instruments/instruments.h"
#include "records/rec_stg.h"

// The indicated airspeed at the last input pass that drew a trend. old_airspeed_trend takes its
// difference from this value, then overwrites it.
float old_v_ind = 0.0f;

namespace {

constexpr int OLD_SLOTS = 200;  // the legacy panel's slots; later ones are never drawn

// ---------------------------------------------------------------------------
// Per-pass counters
// ---------------------------------------------------------------------------

// Engine counters of the switches, levers, small gauges and annunciators.
enum old_eng_counter {
    OC_FADEC,
    OC_GENERATOR,
    OC_INVERTER,
    OC_FUEL_PUMP,
    OC_IGNITION,
    OC_IDLE,
    OC_SHOWVOLT,
    OC_IGNITER,
    OC_THRO,
    OC_PROP,
    OC_MIXT,
    OC_HEAT,
    OC_COWL,
    // old_dispatch finds the counters from here to OC_ENG_BATT_AMPS by adding code - 324, so their
    // order must follow codes 324 to 328: code 327 gives OC_ENG_OIL_TEMP. OC_ENG_BATT_VOLT stands
    // outside that run and is named directly.
    OC_ENG_EGT,
    OC_ENG_OIL_QUAN,
    OC_ENG_OIL_PRESS,
    OC_ENG_OIL_TEMP,
    OC_ENG_BATT_AMPS,
    OC_ENG_BATT_VOLT,
    // Indexed by code - 360 for codes 360 to 366, so the seven entries up to OC_ANN_ENGINE_FIRE
    // must keep this order; code 363 gives OC_ANN_INVERTER.
    OC_ANN_FUEL_PRESS,
    OC_ANN_OIL_PRESS,
    OC_ANN_OIL_TEMP,
    OC_ANN_INVERTER,
    OC_ANN_GENERATOR,
    OC_ANN_CHIP_DETECT,
    OC_ANN_ENGINE_FIRE,
    OC_ANN_AUTO_IGNITE,
    OC_ENGINE_COUNTERS
};
static_assert(OC_ENGINE_COUNTERS == 27);

// Engine search counters of the engine gauges (get_next_eng).
enum old_search_counter {
    OS_ENG_PRP,
    OS_ENG_N1,
    OS_ENG_MPR,
    OS_ENG_EPR,
    OS_ENG_TRQ,
    OS_ENG_FF,
    OS_ENG_ITT,
    OS_ENG_ENG,
    // Codes 404 to 410 index from here by code - 404, so the entries up to OS_DIG_ENG_ITT must
    // stay in code order. Code 465 names OS_DIG_ENG_ENG itself.
    OS_DIG_ENG_PRP,
    OS_DIG_ENG_N1,
    OS_DIG_ENG_MPR,
    OS_DIG_ENG_EPR,
    OS_DIG_ENG_TRQ,
    OS_DIG_ENG_FF,
    OS_DIG_ENG_ITT,
    OS_DIG_ENG_ENG,
    OS_SEARCH_COUNTERS
};
static_assert(OS_SEARCH_COUNTERS == 16);

constexpr int OLD_GEAR_FIRST = 67, OLD_GEAR_LAST = 72;

// Lives for one run of OLD_ins_loop. Starting afresh each time gives a slot the same engine, leg
// or display on every pass, as long as the same slots are drawn.
struct old_counters {
    int eng[OC_ENGINE_COUNTERS];
    int search[OS_SEARCH_COUNTERS];
    int gear;
    int efis_hits;
    int eng_fuel;
    int trends;  // airspeed trends drawn in this pass
};

void old_counters_start(old_counters& c)
{
    for (int& e : c.eng) e = 0;
    // These start at -1, not 0, because get_next_eng works on them by address; old_next, which
    // hands out the value it finds before stepping, is not used on them.
    for (int& s : c.search) s = -1;
    c.gear = OLD_GEAR_FIRST;
    c.efis_hits = 0;
    c.eng_fuel = 0;
    c.trends = 0;
}

// Brings v into lo ... hi by whole turns of the range.
int old_wrap(int v, int lo, int hi)
{
    // The count includes both ends: for 67 ... 72 it is 6, so 73 comes back to 67. hi must not be
    // below lo, or n is zero or less and the first loop cannot bring v down.
    const int n = hi - lo + 1;
    while (v > hi) v -= n;
    while (v < lo) v += n;
    return v;
}

// The engine counter's value for this slot; the counter then steps on within
// the aircraft's engines. Without engines it stays on engine 0: counting on
// would hand the instruments engines the aircraft does not have.
int old_next(int& counter)
{
    const int en = counter;
    const int n = veh[0].num_engines;
    // With two engines successive slots get 0, 1, 0. The test on n also keeps an empty range 0 ...
    // -1 away from old_wrap, which would never return from it.
    counter = n > 0 ? old_wrap(counter + 1, 0, n - 1) : 0;
    return en;
}

int old_next_gear(int& counter)
{
    const int g = counter;
    // The first slot gets 67 and the sixth 72; a seventh starts again at 67.
    counter = old_wrap(counter + 1, OLD_GEAR_FIRST, OLD_GEAR_LAST);
    return g;
}

// The search family of an engine gauge code, -1 for none.
int old_gauge_family(int code)
{
    // The gauge styles of one quantity share a family, so a panel that mixes styles goes on
    // through the engines instead of starting again with each style. Code 310 belongs to none.
    switch (code) {
    case 294:
    case 301:
    case 308:
    case 315: return OS_ENG_PRP;
    case 295:
    case 302:
    case 309:
    case 316: return OS_ENG_N1;
    case 296:
    case 303:
    case 317: return OS_ENG_MPR;
    case 297:
    case 304:
    case 311:
    case 318: return OS_ENG_EPR;
    case 298:
    case 305:
    case 312:
    case 319: return OS_ENG_TRQ;
    case 299:
    case 306:
    case 313:
    case 320: return OS_ENG_FF;
    case 300:
    case 307:
    case 314:
    case 321: return OS_ENG_ITT;
    case 461:
    case 462:
    case 463:
    case 464: return OS_ENG_ENG;
    default: return -1;
    }
}

// ---------------------------------------------------------------------------
// The loop's own instruments
// ---------------------------------------------------------------------------

void old_tail_number()
{
    // The length is capped by the field's size, so a tail number that fills the field without a
    // closing zero is not read past its end.
    const char* t = veh[0].tailnum;
    OLD_OGL_string(6, -16.0f, -4.0f, std::string_view(t, strnlen(t, sizeof veh[0].tailnum)), 9999.0f,
                   OGL_FONT_PROP);
}

// The 20 x 20 click areas of the starter, the marker audio and the gear
// warning audio.
bool old_click_area(int held) { return OLD_but_mouse_region(-10.0f, -10.0f, 10.0f, 10.0f, held); }

void old_starter(old_counters& c)
{
    // The counter is the one codes 34 and 35 use, so starters and those switches on one panel
    // continue each other's count. It must step before the click test, or the engine of later
    // slots would depend on the mouse.
    const int en = old_next(c.eng[OC_IGNITION]);
    // num_engines bounds en, but not to the size of start_time, hence the test against
    // STG_ENGINES. The time set lies two frame periods ahead, so it soon runs out unless a further
    // press renews it.
    if (old_click_area(1) && en >= 0 && en < STG_ENGINES)
        stg.start_time[en] = mnw.totl_time + 2.0f * mnw.prd_FM;
}

void old_compass(float a, float b)
{
    // The tape goes first, because the 42 by 12 piece blended below is centred on the same point
    // and must lie over it.
    OLD_plot_solid_tape(1, a, b, flt[0].com_ind_mag);
    const float s = ins_size;
    OGL_2dquad(474, 15, 1.0f,
               (a - 21.0f) * s, (b - 6.0f) * s, 0.34375f, 0.0f,
               (a - 21.0f) * s, (b + 6.0f) * s, 0.34375f, 0.078125f,
               (a + 21.0f) * s, (b + 6.0f) * s, 0.65625f, 0.078125f,
               (a + 21.0f) * s, (b - 6.0f) * s, 0.65625f, 0.0f, 1, OGL_AL_BLEND);
}

void old_markers()
{
    if (nav.OM_lit) OLD_plot_INS_handle(-11.0f * ins_size, 0.0f, 0);
    if (nav.MM_lit) OLD_plot_INS_handle(0.0f, 0.0f, 1);
    if (nav.IM_lit) OLD_plot_INS_handle(11.0f * ins_size, 0.0f, 2);
}

void old_clock(int code)
{
    const float t = mnw.locl_time;
    // Hours and minutes keep their fractions so that their hands creep between marks. For t =
    // 45296, h is 12.58, m is 754.93 - 720 = 34.93 and sec is 45296 - 43200 - 2040 = 56.
    const float h = t / 3600.0f;
    const float m = t / 60.0f - 60.0f * std::trunc(h);
    const float sec = t - 3600.0f * std::trunc(h) - 60.0f * std::trunc(m);
    if (code == 342) {
        // digits show their value with the fraction dropped; the date's row
        // above and the time's below the hands' reach (31 pixels), so that
        // no hand ever stands over a digit
        int month = 1, dom = 1;
        clk_month_day(mnw.locl_date_jan1, month, dom);
        OLD_OGL_number(43, -12.0f, 36.0f, (float)month, 2, 0, 0, 114);
        OLD_OGL_number(43, 2.0f, 36.0f, (float)dom - 0.5f, 2, 0, 0, 114);
        OLD_OGL_number(43, -12.0f, -48.0f, h - 0.5f, 2, 0, 0, 114);
        OLD_OGL_number(43, 2.0f, -48.0f, m - 0.5f, 2, 0, 0, 114);
    }
    // Thirty degrees an hour on a twelve-hour dial; afternoon hours simply run past a full turn,
    // 15 giving 450 degrees, which points where 90 does.
    OLD_plot_INS_needle(0.0f, 0.0f, h * 360.0f / 12.0f, 35);
    OLD_plot_INS_needle(0.0f, 0.0f, m * 360.0f / 60.0f, 36);
    OLD_plot_INS_needle(0.0f, 0.0f, sec * 360.0f / 60.0f, 37);
}

void old_hour_meter()
{
    const int n = (int)strnlen(veh[0].path, sizeof veh[0].path);
    // The starting reading is seeded with the length of the aircraft's path, so it is not stored
    // anywhere. Running time adds one unit every 360 seconds, ten to the hour.
    const float r = flt_seedrand(0.0f, 1000.0f, n);
    OLD_plot_solid_tape_group(-15.0f, -6.0f, mnw.totl_time / 360.0f + r, 4);
}

// The speed trend of the first panel pass of the frame, which later passes
// draw again.
float old_trend_accel = 0.0f;
// Until it is set there is no earlier speed to compare with. The first input pass then takes the
// present speed as the old one, so the trend starts at zero instead of leaping from 0 knots.
bool old_v_ind_seen = false;

void old_airspeed_trend(old_counters& c)
{
    const float v = flt[0].v_ind_kts;
    float a = 0.0f;
    // Only an input pass moves old_v_ind on, so a frame drawn in several passes measures the
    // change once. A second trend in the same input pass finds old_v_ind equal to v and gets zero;
    // the tests on c.trends keep that zero out of old_trend_accel and repeat the same picture in
    // later passes.
    if (panel_input_pass) {
        if (!old_v_ind_seen) {
            old_v_ind = v;
            old_v_ind_seen = true;
        }
        a = (v - old_v_ind) / mnw.prd_FM;
        old_v_ind = v;
        if (c.trends == 0) old_trend_accel = a;
    } else if (c.trends == 0) {
        a = old_trend_accel;
    }
    c.trends++;
    const float lim = 62.0f * ins_size;
    // Four pixels for each knot per second, before scaling: 5 gives a line of 20, and the limit of
    // 62 is reached at 15.5.
    float len = 4.0f * a * ins_size;
    if (len > lim) len = lim;
    if (len < -lim) len = -lim;
    // An infinite length has already been cut to the limit, but a NaN, such as 0 / 0 from a zero
    // frame period, passes both comparisons and is caught here.
    if (!std::isfinite(len)) len = 0.0f;
    OGL_line(52, 1.0f, 0.0f, 0.0f, 0.0f, len);
    OGL_line(52, 1.0f, -4.0f, len, 4.0f, len);
}

// ---------------------------------------------------------------------------
// Dispatch
// ---------------------------------------------------------------------------

// One slot, its frame set. Ranges are inclusive; every code reaches one
// case at most.
void old_dispatch(int code, old_counters& c)
{
    const flt_struct& f = flt[0];
    // The routines called here take the slot's type, size and place from the globals OLD_ins_loop
    // has set. A case that uses a counter steps it once for its slot, whether or not the
    // instrument then draws anything.
    switch (code) {
    case 0: old_tail_number(); break;

    // switches, levers and knobs
    case 1 ... 8:
    case 10 ... 21:
    case 24 ... 30:
    case 37 ... 38:
    case 369 ... 370:
    case 387 ... 389:
    case 393 ... 396:
    case 398:
    case 403:
    case 414 ... 417:
    case 422 ... 433:
    case 436:
    case 438 ... 439:
    case 446:
    case 450:
    case 455 ... 457:
    case 459:
    case 466 ... 473:
        OLD_update_dashbool(-1, 0);
        break;
    case 9: OLD_update_dashbool(-1, old_next(c.eng[OC_FADEC])); break;
    case 31: OLD_update_dashbool(-1, old_next(c.eng[OC_GENERATOR])); break;
    case 32: OLD_update_dashbool(-1, old_next(c.eng[OC_INVERTER])); break;
    case 33: OLD_update_dashbool(-1, old_next(c.eng[OC_FUEL_PUMP])); break;
    case 34 ... 35: OLD_update_dashbool(-1, old_next(c.eng[OC_IGNITION])); break;
    case 411: OLD_update_dashbool(-1, old_next(c.eng[OC_IDLE])); break;
    case 413: OLD_update_dashbool(-1, old_next(c.eng[OC_SHOWVOLT])); break;
    case 447: OLD_update_dashbool(-1, old_next(c.eng[OC_IGNITER])); break;
    case 22 ... 23: OLD_update_dashbool(-1, old_next_gear(c.gear)); break;
    case 36: old_starter(c); break;
    case 39 ... 46:
    case 375: OLD_update_rhe(); break;
    // The second argument is the lever's height, from which OLD_update_econs works out the travel:
    // at size 1, 76 gives 33 pixels either side of the centre, and the 49 of code 55 gives 19.5.
    case 47 ... 48: OLD_update_econs(old_next(c.eng[OC_THRO]), 76.0f); break;
    case 49 ... 50: OLD_update_econs(old_next(c.eng[OC_PROP]), 76.0f); break;
    case 51 ... 52: OLD_update_econs(old_next(c.eng[OC_MIXT]), 76.0f); break;
    case 53 ... 54: OLD_update_econs(old_next(c.eng[OC_HEAT]), 76.0f); break;
    case 55: OLD_update_econs(old_next(c.eng[OC_COWL]), 49.0f); break;
    case 56 ... 61:
    // The engine number does not matter for these codes: their levers set values of the whole
    // aircraft, or go through the engines themselves, as code 60 does.
    case 458: OLD_update_econs(0, 76.0f); break;
    case 62 ... 65:
    case 453: OLD_update_flaps(); break;
    // The trims ignore the first argument. The second picks the steady rate over the single
    // click's step.
    case 66 ... 73: OLD_update_trims(-1, mnw.delay_dragging); break;
    case 377:
        if (old_click_area(0)) nav.marker_audio_working = 0;
        break;
    case 379:
        if (old_click_area(0)) nav.gear_audio_working = 0;
        break;
    case 380 ... 385: OLD_update_rocket(0, -1, 2.0f * mnw.prd_FM); break;
    case 476: OLD_update_but_knots_mach(0); break;
    case 478: OLD_update_heading_bug(); break;

    // flight and system instruments
    case 74 ... 88: OLD_update_airspeed(); break;
    case 89:
    case 378:
    case 437: OLD_update_AOA(); break;
    case 90 ... 93:
    case 448:
    case 460: OLD_update_arthoriz(); break;
    case 94 ... 100: OLD_update_altitude(); break;
    case 101: OLD_plot_INS_needle(0.0f, 0.0f, f.TR_roll_ind_deg + 90.0f, 9); break;
    case 102: OLD_plot_INS_needle(0.0f, 0.0f, f.TR_hdng_ind_deg, 10); break;
    case 103 ... 105: OLD_plot_INS_handle(-f.slip_ind_deg * ins_size, 0.0f, 0); break;
    case 106: old_compass(-3.0f, 2.0f); break;
    case 107: old_compass(-1.0f, 7.0f); break;
    case 108: old_compass(8.0f, 4.0f); break;
    case 109 ... 121:
    case 479: OLD_update_DG_HSI(); break;
    case 122 ... 130:
    case 440: OLD_update_VVI(); break;
    case 131:
    case 480:
    case 482: OLD_update_VOR_GS(0); break;
    case 132:
    case 481:
    case 483: OLD_update_VOR_GS(1); break;
    case 133 ... 156: OLD_update_RMI_ADF(); break;
    case 329: OLD_plot_INS_needle(0.0f, 0.0f, f.g_nrml * 17.0f - 90.0f, 59); break;
    case 330:
        OLD_plot_clear_tape(0, 1, -13.0f, 9.0f, 0.0f, 57.0f, -999.0f, f.g_nrml, 0.5f, 1, 20.0f, 2, 0,
                            110);
        break;
    case 334 ... 336: OLD_update_radalt(); break;
    case 337:
    case 397: OLD_update_totenergy(); break;
    case 338: OLD_plot_INS_needle(0.0f, 0.0f, f.vacuum * 225.0f - 180.0f, 52); break;
    case 339:
        if (tot_volt_avail() > 0.1f && f.stall_warning) OLD_plot_INS_handle(0.0f, 0.0f, 0);
        break;
    case 340 ... 342: old_clock(code); break;
    case 343 ... 346: OLD_update_timer(); break;
    case 351 ... 353: OLD_update_thermo(); break;
    case 354: old_hour_meter(); break;
    case 418 ... 421: OLD_update_cabin_press(); break;
    case 445: old_airspeed_trend(c); break;
    case 449: OLD_update_water_quan(); break;

    // radios and navigation
    case 211 ... 212: OLD_update_rad_audiopanel(); break;
    case 213 ... 214: old_markers(); break;
    case 215 ... 230: {
        // pairs of codes, the second of each the flip-flop head
        static constexpr int heads[8][4] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 1, 0}, {0, 1, 1, 0}, {1, 1, 1, 0}, {2, 0, 0, 1}, {3, 0, 0, 1}};
        // Code 226 is 11 past the first: 11 / 2 picks row 5, {1, 1, 1, 0}, and the odd remainder
        // asks for the flip-flop head. Sixteen codes fill the eight rows exactly.
        const int* h = heads[(code - 215) / 2];
        OLD_update_navcomadf(h[0], h[1], h[2], h[3], (code - 215) % 2);
        break;
    }
    case 231:
    case 474: OLD_update_navcomadf(0, 1, 1, 1, 1); break;
    case 232 ... 234: OLD_update_GPS(0); break;
    case 235 ... 238:
    case 454: OLD_update_DME(); break;
    case 239 ... 241:
    case 475: OLD_update_xpndr(0); break;
    case 242 ... 293:
    case 399 ... 402:
    case 441 ... 444: OLD_update_otto(); break;
    case 332: OLD_update_stormscope(); break;
    case 374:
    case 390: OLD_update_FMS(); break;

    // engine instruments and annunciators
    case 294 ... 309:
    // The gap at 310 has to stay as long as old_gauge_family has no family for it: its -1 would
    // index the search counters before their start.
    case 311 ... 321:
    case 461 ... 464:
        OLD_update_eng_asi(code, 0.0f, 0.0f, get_next_eng(&c.search[old_gauge_family(code)]), 0);
        break;
    case 322 ... 323: OLD_update_eng_asi(code, 0.0f, 0.0f, 0, 0); break;
    case 324 ... 328: OLD_update_mini_eng(old_next(c.eng[OC_ENG_EGT + (code - 324)])); break;
    case 412: OLD_update_mini_eng(old_next(c.eng[OC_ENG_BATT_VOLT])); break;
    case 404 ... 410: OLD_update_mini_eng(get_next_eng(&c.search[OS_DIG_ENG_PRP + (code - 404)])); break;
    case 465: OLD_update_mini_eng(get_next_eng(&c.search[OS_DIG_ENG_ENG])); break;
    case 347 ... 350: OLD_update_fuel(&c.eng_fuel); break;
    case 355 ... 359:
    case 367:
    case 376: OLD_update_annunciator(0); break;
    case 360 ... 366: OLD_update_annunciator(old_next(c.eng[OC_ANN_FUEL_PRESS + (code - 360)])); break;
    case 386: OLD_update_annunciator(old_next(c.eng[OC_ANN_AUTO_IGNITE])); break;
    case 368: OLD_update_annunciator(-1); break;

    // displays
    case 166 ... 184:
    case 451 ... 452:
    case 484: OLD_update_EFIS_element(); break;
    case 185 ... 187:
    case 331:
    case 333:
    case 371 ... 373: OLD_update_EFIS_map(); break;
    case 188: OLD_update_orb_prim(); break;
    case 189: OLD_update_orb_horz(); break;
    case 190: OLD_update_orb_vert(); break;
    case 191: {
        const int d = c.efis_hits;
        // Successive slots of this code alternate between displays 0 and 1; code 435 shows display
        // 0 and leaves the count alone.
        c.efis_hits = old_wrap(c.efis_hits + 1, 0, 1);
        OLD_update_HITS(d);
        break;
    }
    case 435: OLD_update_HITS(0); break;
    case 192: OLD_update_EFIS_mode(); break;
    // This range is set by named constants. It must stay clear of the numbers used in the other
    // cases, since overlapping case ranges do not compile.
    case ECAM_rcplin ... ECAM_custom: OLD_update_ECAM_display(); break;
    case 206 ... 210: OLD_update_ECAM_mode(); break;
    case 477: OLD_update_planet(); break;
    case 434: break;  // a row of its own that draws nothing
    default: break;   // no routine: nothing drawn
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The loop
// ---------------------------------------------------------------------------

void OLD_ins_loop()
{
    old_counters c;
    old_counters_start(c);
    const veh_struct& v = veh[0];
    for (int n = 0; n < OLD_SLOTS; n++) {
        const int code = v.ins_type[n];
        // Slots skipped here or below never reach old_dispatch, so they use up no engine or gear
        // leg; the next drawn slot of the kind gets the one they would have had.
        if (code == -1 || !acf_ins_placed(0, n) || old_slot_left_out(n)) continue;
        const float mnw_x_original = mnw.win_x;
        const float mnw_y_original = mnw.win_y;
        const float sx = mnw_x_original + v.ins_x[n];
        const float sy = mnw_y_original + (v.ins_y[n] - mnw.look_up);
        // a slot placed or scaled by garbage is passed over
        if (!pan_placeable(sx) || !pan_placeable(sy) || !pan_placeable(v.ins_size[n])) continue;
        // Set only after the placing tests, so a slot that is passed over leaves the globals
        // untouched, and before the dispatch, whose routines read them.
        ins_index = n;
        ins_type = code;
        ins_size = v.ins_size[n];
        mnw.win_x = sx;
        mnw.win_y = sy;
        old_dispatch(code, c);
        // Put back from the saved values rather than by subtraction, so no rounding builds up. The
        // next slot's place is reckoned from this origin and would otherwise be offset by this
        // slot's.
        mnw.win_x = mnw_x_original;
        mnw.win_y = mnw_y_original;
    }
    // Drawing that follows the loop must not inherit the last slot's scale. ins_index and ins_type
    // do keep that slot's values.
    ins_size = 1.0f;
}
