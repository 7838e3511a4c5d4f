// A filed flight plan flown through the ATC services, from the clearance to
// the ramp: each controller hands the aircraft on and waits for the pilot to
// check in on the new frequency (the menu's check-in line calls with
// with_you 1); the once-a-second calls watch for the next hand-off.
#include "cockpit_io/atc/atc_local.h"

#include <cmath>

#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "world/world.h"

namespace {

float handoff_time = 0.0f;       // departure hands over to center after this totl_time
float time_next_trans = 9.9e9f;  // center next looks at the aircraft
int on_random = 0;               // the last en-route call turned us around traffic

// Written to handoff_time, this puts the hand-off beyond any totl_time the program reaches, which
// switches the timer off until a check-in sets a real time.
constexpr float PLN_NEVER = 9.9e9f;

// Each call draws a new frequency from 118.00 to 134.95 in steps of 0.05 and keeps no record of
// it; a draw of 118 and 7 is spoken "1 1 8 point 3 5".
void pln_freq(std::string* s) { app_freq(s, int_rand(118, 134), 5 * int_rand(0, 19)); }

// The phase and the timers above are left as they are; closing a plan does not rewind it.
void pln_close() { fpl.onfile = fpl.activated = 0; }

// hours and minutes of a zulu time of day, spoken "14 5"
std::string pln_hhmm(int t)
{
    // Integer division drops the seconds: 52500 gives 14 hours and 875 - 840 = 35 minutes.
    const int h = t / 3600;
    const int m = t / 60 - 60 * h;
    return std::to_string(h) + " " + std::to_string(m);
}

float pln_baro() { return con.sl_P_pas * con.pasto_hg; }

// Phase 0: the clearance, from the ground (with or without a tower) or in
// the air.
void pln_clearance(std::string* s)
{
    // The index is checked before vec_apt is read. Without a local airport the field counts as sea
    // level and as having no tower.
    const bool have_local = msc.loc_apt_wrl >= 0 && (size_t)msc.loc_apt_wrl < vec_apt.size();
    const float field_h = have_local ? vec_apt[(size_t)msc.loc_apt_wrl].h : 0.0f;
    const bool tower = have_local && vec_apt[(size_t)msc.loc_apt_wrl].atc_twr != 0;

    // Field height plus 2000 ft, to the nearest 500: a field at 1300 ft gives 3300, then 6.6
    // rounded to 7, so 3500.
    fpl.init_alt = 500 * atc_round((float)(atc_round(field_h * con.mtrstoft) + 2000) / 500.0f);
    fpl.cruise_alt = 500 * atc_round((float)fpl.cruise_alt / 500.0f);
    // The first altitude is kept 500 ft under cruise where the limits allow it: with both at 3000
    // it drops to 2500. The cruise altitude has to be rounded before this comparison.
    if (fpl.init_alt > fpl.cruise_alt - 500) fpl.init_alt = intlim(fpl.cruise_alt - 500, 1000, 10000);
    const std::string A = std::to_string(fpl.init_alt), C = std::to_string(fpl.cruise_alt);

    // With a tower the plan goes to phase 3, which watches the height after take-off.
    // waiting_new_frq is not set, because no frequency change is due yet.
    if (flt[0].onground_all && tower) {
        if (fpl.ifr) *s += "cleared as filed maintain at or below " + A + " expect " + C +
                           " 10 minutes after departure. Departure will be on ";
        else *s += "you are cleared as filed maintain at or below " + A +
                   " initially, expect higher after that. Departure will be on ";
        pln_freq(s);
        *s += " squawk ";
        app_squawk(s);
        *s += ", advise when ready to taxi.";
        SPEECH_speakstring(*s, 1);
        atc.plan_phase = 3;
        return;
    }
    if (flt[0].onground_all) {
        // The IFR clearance lapses ten minutes after the time it states; issued at 23 55 it is
        // void at "0 5", thanks to the remainder over 86400 seconds.
        if (fpl.ifr) {
            *s += "cleared as filed maintain at or below " + A + " expect " + C +
                  " 10 minutes after that. Contact center on ";
            pln_freq(s);
            *s += " when airborne, squawk ";
            app_squawk(s);
            // the void time passes midnight into the next day's clock
            const int t = (int)mnw.zulu_time;
            *s += ", time now " + pln_hhmm(t) + " Z, clearance void if not off by " + pln_hhmm((t + 600) % 86400) +
                  " Z.";
        } else {
            *s += "cleared as filed. Contact center on ";
            pln_freq(s);
            *s += " when airborne. Squawk ";
            app_squawk(s);
            *s += ".";
        }
    } else {
        *s += "cleared as filed squawk ";
        app_squawk(s);
        *s += ", contact center ";
        pln_freq(s);
        *s += ".";
    }
    SPEECH_speakstring(*s, 1);
    // Without a tower, or already airborne, there is no departure controller: phases 3 and 4 are
    // skipped and center waits for the check-in.
    atc.waiting_new_frq = 1;
    atc.plan_phase = 5;
}

// Phase 5 without a check-in: center's look at the aircraft when it is due.
void pln_center_look(std::string* s, const vec_apt_struct& dest)
{
    const flt_struct& f = flt[0];
    // The next look is set before anything is decided, so every outcome that stays in phase 5
    // leaves 15 to 30 seconds until center speaks again.
    time_next_trans = mnw.totl_time + flt_rand(15.0f, 30.0f);
    // from 20 nm at sea level to 100 nm at 30000 ft, on a straight line
    const float dis_to_descend = 20.0f * con.nmtomtrs +
                                 (float)f.dob_y * (100.0f * con.nmtomtrs - 20.0f * con.nmtomtrs) / (30000.0f * con.fttomtrs);
    double x = 0.0, y = 0.0, z = 0.0;
    xdob_xyz_with_latlonel(&x, &y, &z, dest.rwy[0].lat, dest.rwy[0].lon, 0.0);
    // The distance is horizontal: y is left out, as height already enters through dis_to_descend.
    // At 15000 ft that limit is 20 + 80 / 2 = 60 nm.
    const float d = (float)std::sqrt((x - f.dob_x) * (x - f.dob_x) + (z - f.dob_z) * (z - f.dob_z));
    if (d < dis_to_descend) {
        *s += "contact " + dest.apt_name + " approach on ";
        pln_freq(s);
        SPEECH_speakstring(*s, 1);
        atc.waiting_new_frq = 1;
        atc.plan_phase = 6;
        return;
    }
    // The filed altitude is shifted by 1000 ft per inch of pressure away from 29.92, to compare
    // with the true elevation E. With 30.12 and 10000 filed, R is about 10200, and that is the
    // figure spoken.
    const int R = (int)((float)fpl.cruise_alt + (pln_baro() - 29.92f) * 1000.0f);
    const int E = atc_round((float)f.dob_ele * con.mtrstoft);
    // At most one call is made per look, in this order: altitude, speed, return to course, random
    // traffic. An aircraft more than 200 ft off is left alone if it is already correcting at 400
    // ft per minute or more; 1000 ft high and descending at 500 draws no altitude call.
    if ((E > R + 200 && f.Vh_fpm > -400.0f) || (E < R - 200 && f.Vh_fpm < 400.0f)) {
        *s += "your flight plan calls for " + std::to_string(R);
        if (fpl.mr) *s += " feet while enroute, Sir. I will need you to ";
        if (fpl.mrs) *s += " feet while enroute, Madam. I will need you to ";
        *s += E < R ? "climb" : "descend";
        *s += " and maintain that altitude. You may amend your plan if you want a different altitude.";
        SPEECH_speakstring(*s, 1);
    } else if (f.AV_sig_kts > 250.0f && (float)f.dob_y * con.mtrstoft < 10000.0f) {
        *s += "I will need you to stay below 2 5 0 knots while below ten thousand feet.";
        SPEECH_speakstring(*s, 1);
    } else if (on_random == 1) {
        // Cleared as it is used, so one turn around traffic is answered by one return to course.
        // If an altitude or speed call comes first, the flag stays set for a later look.
        on_random = 0;
        *s += "proceed back on course to " + dest.apt_name;
        SPEECH_speakstring(*s, 1);
    } else {
        on_random = make_random_call(1, 1);
    }
}

// Phase 6: approach clears the aircraft, then hands it to the tower near a
// towered destination.
void pln_approach(std::string* s, int with_you, int dest_i)
{
    const vec_apt_struct& dest = vec_apt[(size_t)dest_i];
    if (with_you) {
        int rwy = 0, dir = 1, found = 0, ils = 0;
        get_active_rway(dest_i, &rwy, &dir, &found, &ils, 1);
        // An IFR flight with a localizer in use has its approach handled by controller_respond and
        // the plan stays open. Otherwise the pilot is cleared for an approach of their choice and
        // the plan is closed at once.
        if (fpl.ifr && found && ils >= 0 && (size_t)ils < vec_nav.size()) {
            const vec_nav_struct& n = vec_nav[(size_t)ils];
            if (n.type == NAV_ILS_LOC) controller_respond("request ILS" + n.nav_name);
            else if (n.type == NAV_LOC) controller_respond("request LOC" + n.nav_name);
        } else {
            *s += fpl.ifr ? "cleared full approach of your choice." : "cleared visual approach of your choice.";
            pln_close();
            SPEECH_speakstring(*s, 1);
        }
    }
    // The distance is in plain degrees, with longitude not scaled for latitude. The 0.2 limit is
    // 12 nm north to south, but about 6 nm east to west at 60 degrees latitude.
    const double dlat = dest.rwy[0].lat - flt[0].dob_lat, dlon = dest.rwy[0].lon - flt[0].dob_lon;
    // The hand-off waits while vectors are in progress, and a destination without a tower stays in
    // phase 6.
    if (atc.vectors_in_progress == 0 && dest.atc_twr && std::sqrt(dlat * dlat + dlon * dlon) < 0.2) {
        // Restarting the text replaces it, so an approach clearance spoken just above is not
        // repeated in front of the tower call.
        start_command_string(s, 1);
        *s += "contact " + dest.apt_name + " tower on ";
        pln_freq(s);
        SPEECH_speakstring(*s, 1);
        atc.waiting_new_frq = 1;
        atc.plan_phase = 7;
    }
}

}  // namespace

// One pass speaks for the current phase and may move it on: 0, 3, 4 and 5 from a towered field, or
// 0 straight to 5, then 6 to 9. Hand-offs set waiting_new_frq and nothing in this function clears
// it; phases 5 and 6 keep quiet while it is 1, unless with_you is set.
void handle_plan(int with_you)
{
    // a destination the airport list no longer holds (or one without a
    // runway to fly to) cannot be flown to: the plan is closed
    if (!atc_apt_usable(atc.plan_apt_wrl)) {
        pln_close();
        return;
    }
    const vec_apt_struct& dest = vec_apt[(size_t)atc.plan_apt_wrl];
    std::string s;
    // The call sign is prepared on every pass, but the string is local, so a phase with nothing to
    // say simply drops it.
    start_command_string(&s, 1);

    switch (atc.plan_phase) {
    case 0:
        pln_clearance(&s);
        break;
    case 3:
        if (flt[0].y_agl_mtr > 200.0f) {
            s += "contact departure.";
            SPEECH_speakstring(s, 1);
            atc.waiting_new_frq = 1;
            atc.plan_phase = 4;
        } else {
            // Passes at or below 200 m above ground switch the timer off, so a time left from an
            // earlier plan cannot send the aircraft to center before it has checked in with
            // departure.
            handoff_time = PLN_NEVER;
        }
        break;
    case 4:
        if (with_you) {
            s += "radar contact. Climb to " + std::to_string(fpl.cruise_alt) + " approved, proceed on course to " +
                 dest.apt_name + ".";
            SPEECH_speakstring(s, 1);
            // The check-in starts the timer: departure keeps the aircraft for 15 to 45 seconds
            // before passing it to center.
            handoff_time = mnw.totl_time + flt_rand(15.0f, 45.0f);
        } else if (mnw.totl_time > handoff_time) {
            s += "contact center ";
            pln_freq(&s);
            s += ".";
            SPEECH_speakstring(s, 1);
            atc.waiting_new_frq = 1;
            atc.plan_phase = 5;
        }
        break;
    case 5:
        handoff_time = PLN_NEVER;
        // This must come before the timed look, since time_next_trans may still hold an old time
        // until the check-in below renews it.
        if (atc.waiting_new_frq == 1 && !with_you) break;
        if (with_you) {
            s += "roger proceed on course to " + dest.apt_name + " ";
            app_altimeter_string(&s, pln_baro());
            s += ". ";
            // About three check-ins in ten also get a new transponder code.
            if (flt_rand(0.0f, 1.0f) < 0.3f) {
                s += " Reset transponder squawk ";
                app_squawk(&s);
                s += ".";
            }
            SPEECH_speakstring(s, 1);
            time_next_trans = mnw.totl_time + flt_rand(15.0f, 45.0f);
        } else if (mnw.totl_time > time_next_trans) {
            pln_center_look(&s, dest);
        }
        break;
    case 6:
        handoff_time = PLN_NEVER;
        if (atc.waiting_new_frq == 1 && !with_you) break;
        pln_approach(&s, with_you, atc.plan_apt_wrl);
        break;
    case 7:
        handoff_time = PLN_NEVER;
        if (!with_you) break;
        // The wind is spoken with the weather's own magnetic direction, cut to whole numbers;
        // get_active_rway converts the same direction to true for its choice.
        app_wind_string(&s, (int)atm.set_wind_dir_mag[0], (int)atm.set_wind_spd_kts[0], (int)atm.set_shear_dir[0],
                        (int)atm.set_shear_spd_kts[0]);
        s += ", cleared to land ";
        app_current_rway_string(&s, atc.plan_apt_wrl, 1);
        s += " " + dest.apt_name + ".";
        SPEECH_speakstring(s, 1);
        atc.plan_phase = 8;
        break;
    case 8:
        handoff_time = PLN_NEVER;
        // Touchdown alone is not enough: the aircraft must also have slowed below 10 before it is
        // sent to ground.
        if (flt[0].onground_all && flt[0].V_msc < 10.0f) {
            s += "make next turn-off contact ground ";
            app_freq(&s, 121, 10 * int_rand(0, 9));
            s += " when clear.";
            SPEECH_speakstring(s, 1);
            atc.waiting_new_frq = 1;
            atc.plan_phase = 9;
        }
        break;
    case 9:
        handoff_time = PLN_NEVER;
        if (!with_you) break;
        s += "taxi to the ramp.";
        SPEECH_speakstring(s, 1);
        // The phase stays at 9; it is the cleared plan flags that mark the end of the flight.
        pln_close();
        break;
    default:
        break;
    }
}
