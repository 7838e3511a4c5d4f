// The start of the user's flight: at an airport, at a given position or in
// a scenario; the aircraft is placed, lifted onto the ground, and its
// systems, cockpit, recorder and logbook start afresh.
#include "sim/sim_local.h"

#include <cmath>
#include <cstring>
#include <string>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "platform/shell/shell.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "records/rec_stl.h"
#include "screens/screens.h"
#include "sim/sim_screens.h"
#include "sim/sim_weather.h"
#include "world/world.h"

namespace {

// The selected airport, or null when there is none to start at.
const vec_apt_struct* start_airport()
{
    if (vec_apt.empty()) return nullptr;
    return &vec_apt[msc.loc_apt_wrl];
}

void clamp_selection(int type_start2)
{
    const int napt = (int)vec_apt.size();
    msc.loc_apt_wrl = napt > 0 ? intlim(msc.loc_apt_wrl, 0, napt - 1) : 0;
    const vec_apt_struct* a = start_airport();
    int n = 0;
    if (a) n = (int)(type_start2 == START_RAMP ? a->sta.size() : a->rwy.size());
    msc.lcl_rwy_ram = n > 0 ? intlim(msc.lcl_rwy_ram, 0, n - 1) : 0;
}

// The true heading of runway r's end: as listed, or the reciprocal.
float runway_end_psi(const vec_rwy_struct& r, int backwards)
{
    return fltwrap(r.psi_true + (backwards ? 180.0f : 0.0f), 0.0f, 360.0f);
}

// The localizer of an instrument landing system that serves the end of
// runway r with true heading psi_true: lined up with it within 10 degrees,
// within 3 nm of the runway's middle. Its index in vec_nav, or -1.
int runway_localizer(const vec_rwy_struct& r, float psi_true)
{
    const float coslat = std::cos(r.lat * con.degtorad);
    for (int k = 0; k < (int)vec_nav.size(); k++) {
        const vec_nav_struct& n = vec_nav[(size_t)k];
        if (n.type != NAV_ILS_LOC) continue;
        const float dn = (n.lat - r.lat) * 60.0f, de = (n.lon - r.lon) * 60.0f * coslat;
        if (!(std::sqrt(dn * dn + de * de) < 3.0f)) continue;
        if (std::fabs(fltwrap(n.psi_true - psi_true, -180.0f, 180.0f)) < 10.0f) return k;
    }
    return -1;
}

// The instrument approach is flown to a runway end with an ILS: the one
// chosen when it has one (or the back course of the other end's), else the
// one ATC would give of those that have one, else the first that has one. An airport without any flies the
// approach to the runway into the wind, and the pilot is told. The
// localizer's index in vec_nav, or -1.
int choose_approach_runway()
{
    constexpr int txt_no_ils = 1193;
    if (vec_apt.empty()) return -1;
    const vec_apt_struct& a = vec_apt[(size_t)msc.loc_apt_wrl];
    if (a.rwy.empty()) return -1;
    const vec_rwy_struct& chosen = a.rwy[(size_t)msc.lcl_rwy_ram];
    int loc = runway_localizer(chosen, runway_end_psi(chosen, msc.backwards));
    if (loc >= 0) return loc;
    // an end the back course of the other end's localizer serves keeps its
    // localizer approach
    loc = runway_localizer(chosen, runway_end_psi(chosen, !msc.backwards));
    if (loc >= 0) return loc;
    int rwy = 0, dir = 1, found = 0, ils = -1;
    get_active_rway(msc.loc_apt_wrl, &rwy, &dir, &found, &ils, 1);
    if (found && rwy >= 0 && rwy < (int)a.rwy.size()) {
        loc = runway_localizer(a.rwy[(size_t)rwy], runway_end_psi(a.rwy[(size_t)rwy], dir < 0));
        if (loc >= 0) {
            msc.lcl_rwy_ram = rwy;
            msc.backwards = dir < 0;
            return loc;
        }
    }
    for (int k = 0; k < (int)a.rwy.size(); k++)
        for (int back = 0; back < 2; back++) {
            loc = runway_localizer(a.rwy[(size_t)k], runway_end_psi(a.rwy[(size_t)k], back));
            if (loc >= 0) {
                msc.lcl_rwy_ram = k;
                msc.backwards = back;
                return loc;
            }
        }
    if (rwy >= 0 && rwy < (int)a.rwy.size()) {
        msc.lcl_rwy_ram = rwy;
        msc.backwards = dir < 0;
    }
    MACIBM_alert(mnw.top_win, stl.text[txt_no_ils], std::string(a.apt_id, strnlen(a.apt_id, sizeof a.apt_id)), "",
                 "", ALERT_MESSAGE);
    return -1;
}

// NAV 1 on the approach's localizer, its course on the selector.
void tune_approach(int loc)
{
    if (loc < 0) return;
    const vec_nav_struct& n = vec_nav[(size_t)loc];
    nav.Nfreq[0] = n.frq;
    const float var = env.planet == 1 ? 0.0f : fm_mag_var_at(n.lat, n.lon);
    nav.OBS_mag[0] = fltwrap(n.psi_true + var, 0.0f, 360.0f);
}

void clear_carried_states()
{
    env.obj_y_top = -9999.0f;
    env.over_obs = 0;
    stg.cat_inprog = stg.cat_waiting = 0;
    stg.tow_inprog = stg.tow_waiting = 0;
    stg.win_inprog = stg.win_waiting = 0;
    stg.car_inprog = 0;
}

// Everything of the user's flight state goes, except the fuel and payload
// set on the weight screen; a slung jettison load is dropped.
void wipe_flight_state()
{
    flt_struct& f = flt[0];
    const float fuel0 = f.m_fuel[0], fuel1 = f.m_fuel[1], fuel2 = f.m_fuel[2];
    const float fixed = f.m_fixed, jett = f.m_jettison;
    clear_record(f);
    f.m_fuel[0] = fuel0;
    f.m_fuel[1] = fuel1;
    f.m_fuel[2] = fuel2;
    f.m_fixed = fixed;
    f.m_jettison = jett;
    if (veh[0].jett_is_slung) f.m_jettison = 0.0f;
}

void place_at_position()
{
    flt_struct& f = flt[0];
    xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, stg.cus_lat, stg.cus_lon, stg.cus_alt);
    f.dob_y = place_above_ground(f.dob_x, f.dob_y, f.dob_z);
    f.psi = stg.cus_psi;
    f.the = 0.0f;
    f.V_msc = stg.cus_v;
}

// The airport start. Without an airport, or without the runway or start
// location the kind needs, the aircraft keeps the place of the flight that
// is ending, at rest.
void place_at_airport(int type_start2, const start_prev_t& prev, float prev_y, float prev_psi)
{
    flt_struct& f = flt[0];
    const vec_apt_struct* a = start_airport();
    const bool ramp = type_start2 == START_RAMP;
    if (!a || (ramp ? a->sta.empty() : a->rwy.empty())) {
        f.dob_x = prev.x;
        f.dob_y = prev_y;
        f.dob_z = prev.z;
        f.psi = prev_psi;
        return;
    }
    const float gear_h = veh[0].h_eqlbm;
    if (ramp) {
        const vec_sta_struct& s = a->sta[msc.lcl_rwy_ram];
        f.psi = s.psi;  // stored in local terms already
        xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, s.lat, s.lon, a->h + gear_h);
    } else {
        const vec_rwy_struct& r = a->rwy[msc.lcl_rwy_ram];
        xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, r.lat, r.lon, a->h + gear_h);
        float psi = r.psi_true;
        if (msc.backwards) {
            psi += 180.0f;
            if (psi >= 360.0f) psi -= 360.0f;
            if (psi < 0.0f) psi += 360.0f;
        }
        f.psi = psi + z_north_os(r.lat, r.lon);

        const float s = std::sin(f.psi * con.degtorad), c = std::cos(f.psi * con.degtorad);
        const bool runway_kind = type_start2 == START_RUNWAY || type_start2 == START_SHORT_FINAL ||
                                 type_start2 == START_LONG_FINAL;
        // Heliports and raised heliports start on the pad's centre.
        if (runway_kind && a->apt_type != 17 && a->apt_type != 20) {
            const double back = (r.len - 20.0f) * 0.5f;
            f.dob_x -= back * s;
            f.dob_z += back * c;
        }
        if (type_start2 == START_SHORT_FINAL || type_start2 == START_LONG_FINAL) {
            const float d = (type_start2 == START_SHORT_FINAL ? 3.0f : 10.0f) * con.nmtomtrs;
            const float glide = (veh[0].num_engines == 0 ? 6.0f : 3.0f) * con.degtorad;
            f.dob_x -= d * s;
            f.dob_z += d * c;
            // The height above the airport along the planet's surface: the
            // region's flat frame leans away from the ground under an airport
            // far from its reference point, which put the start tens of
            // metres above or below the glide path. A little under the path
            // (about a dot of a glide slope's needle), so that flown level
            // the aircraft meets it and a coupled approach captures it; on it
            // or above, a level flight only climbs away from it.
            // The place along the heading stays; its height is found in a
            // few steps, the elevation answering the frame's height almost
            // one for one.
            const float under = 0.3f * con.degtorad;
            const double want = a->h + gear_h + d * std::sin(glide - under);
            for (int k = 0; k < 4; k++) {
                double lat, lon, ele;
                xdob_latlonel_with_xyz(&lat, &lon, &ele, f.dob_x, f.dob_y, f.dob_z);
                f.dob_y += want - ele;
            }
            f.the = 0.0f;
            // the reference approach speed; set_approach_speed makes it the
            // indicated speed in the air of the start's height
            f.V_msc = veh[0].V_ref_ms;
        }
    }
    if (type_start2 == START_RAMP || type_start2 == START_RUNWAY) {
        // The ground under the aircraft is the flat airport surface at the
        // airport's elevation until the scene passes take over.
        xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, f.dob_lat, f.dob_lon, a->h);
        f.dob_x = x;
        f.dob_z = z;
        env.obj_y_top = (float)y;
        env.over_obs = 1;
        f.dob_y = env.obj_y_top + gear_h;
        f.the = veh[0].the_eqlbm;
        f.V_msc = 0.0f;
    }
}

void place_tow_plane()
{
    const flt_struct& f = flt[0];
    const float s = std::sin(f.psi * con.degtorad), c = std::cos(f.psi * con.degtorad);
    init_flt_p(1, veh[1].the_eqlbm, f.psi, 0.0f, (float)(f.dob_x + 55.0 * s),
               (float)(f.dob_y - veh[0].h_eqlbm + veh[1].h_eqlbm), (float)(f.dob_z - 55.0 * c), 0.0f,
               3);
    flt[1].flap_rat = 0.5f;
}

// Lifts the aircraft onto the ground under it and derives position,
// velocity and the line ends; returns the ground height.
float settle_on_ground()
{
    flt_struct& f = flt[0];
    float svx, svy, svz;
    const float gnd =
        find_local_y((float)f.dob_x, (float)f.dob_z, &svx, &svy, &svz, &f.i, &f.j, 1);
    if (f.dob_y < gnd + veh[0].h_eqlbm) f.dob_y = gnd + veh[0].h_eqlbm;
    f.terrain_y_cg = gnd;
    ren.local_y_vp = gnd;
    xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
    f.h_ind_ft = (float)(f.dob_ele * con.mtrstoft);

    const float s = std::sin(f.psi * con.degtorad), c = std::cos(f.psi * con.degtorad);
    f.vx = f.V_msc * s;
    f.vz = -f.V_msc * c;
    if (stg.cat_waiting) {
        // On the catapult the aircraft starts moving as the deck under it
        // moves, turning with the ship's roll and pitch: started at rest on
        // a rolling deck, the tyres were jerked sideways and a tall
        // aircraft rocked far past the deck's own roll.
        f.vx = svx;
        f.vy = svy;
        f.vz = svz;
        f.P = env.boat_vphi[0];
        f.Q = env.boat_vthe[0];
        f.R = env.boat_vpsi[0];
    }
    const float pos[3] = {(float)f.dob_x, (float)f.dob_y, (float)f.dob_z};
    for (int k = 0; k < 3; k++) {
        env.jet_line[0][k] = env.jet_line[1][k] = pos[k];
        env.tow_line[0][k] = env.tow_line[1][k] = pos[k];
    }
    stg.win_len = 2000.0f;
    stg.winxyz[0] = (float)(f.dob_x + 2000.0 * s);
    stg.winxyz[1] = (float)f.dob_y;
    stg.winxyz[2] = (float)(f.dob_z - 2000.0 * c);
    return gnd;
}

// The reference approach speed as the airspeed indicator reads it, in the
// air of the start's height and for this planet's gravity, the aircraft's
// axis at an angle of attack of cosine cos_alpha (the indicator reads the
// flow along it); `times` that speed for a glide flown faster.
void set_approach_speed(float cos_alpha, float times = 1.0f)
{
    flt_struct& f = flt[0];
    // the true airspeed that gives its dynamic pressure
    const float g_planet = con.planet_mu / (con.planet_rad * con.planet_rad);
    f.V_msc = times * veh[0].V_ref_ms * std::sqrt(1.225f / fltmax2(con.lcl_r_met, 1.0e-5f)) * std::sqrt(g_planet / con.g) /
              cos_alpha;
    const float s = std::sin(f.psi * con.degtorad), c = std::cos(f.psi * con.degtorad);
    f.vx = f.V_msc * s;
    f.vz = -f.V_msc * c;
}

// A start in the air begins in level flight at its speed: pitched, trimmed
// and throttled for it, so that the column let go holds it; an approach at
// the approach speed. In the air of the new place, not of the flight that
// is ending.
void trim_in_the_air(bool approach)
{
    SIM_read_aircraft();
    SIM_local_air();
    flt_struct& f = flt[0];
    if (approach) set_approach_speed(1.0f);
    // the start's speed is flown through the air: the steady wind of the
    // new place is added to the velocity placed
    SIM_wind_steady();
    f.vx += atm.wind_X_msc;
    f.vz += atm.wind_Z_msc;
    // an aircraft without engines is trimmed for its glide at that speed
    auto trim = [] { return veh[0].num_engines > 0 ? FM_trim_in_flight() : FM_trim_in_climb(); };
    bool ok = trim();
    // a glider whose pitch control runs out before its wing does (a tailless
    // one trims with its elevons up, which takes lift away) glides trimmed
    // only faster than its reference speed: it starts at the slowest tenth
    // above that speed at which its glide trims
    float times = 1.0f;
    const bool glider = veh[0].num_engines == 0;
    while (approach && glider && !ok && times < 2.0f) {
        times += 0.1f;
        set_approach_speed(1.0f, times);
        f.vx += atm.wind_X_msc;
        f.vz += atm.wind_Z_msc;
        f.vy = 0.0f;
        ok = trim();
    }
    // no faster glide trims either: it starts at its reference speed, untrimmed
    if (!ok && times > 1.0f) {
        times = 1.0f;
        set_approach_speed(1.0f);
        f.vx += atm.wind_X_msc;
        f.vz += atm.wind_Z_msc;
        f.vy = 0.0f;
    }
    const float ca = f.cos_alph;
    if (ok && approach && ca > 0.5f && ca < 0.9995f) {
        // the speed again for the angle of attack the trim found
        set_approach_speed(ca, times);
        f.vx += atm.wind_X_msc;
        f.vz += atm.wind_Z_msc;
        ok = trim();
    }
    // without a trim the aircraft flies off as placed: worth a line when a
    // pilot asks why it will not hold level
    if (!ok)
        MACIBM_log_error(std::string(approach ? "Approach" : "Air") + " start: no level trim found for " +
                         std::string(veh[0].name, strnlen(veh[0].name, sizeof veh[0].name)) + "\n");
}

// A take-off is set to the trim that holds the class's initial climb speed
// at take-off power with the flaps the start set (up): found as the trim of
// the straight climb at that speed and power, the aircraft held for the
// search well above the runway, then put back on it as it stood. The speeds
// are the handbooks' single figures, against the stated stall speed: a light
// aircraft climbs away at its best-rate speed, Vy, 1.4 times its clean
// stall speed (a trainer's 67 kt over 48, a four-seater's 74 over 53: at
// 1.5 times the single trimmed for 80 kt, faster than it climbs best), a
// light twin at 1.5 times (its best rate a few knots above its blue line,
// 105 kt over 101 over a clean stall of 72) and never slower than its stated
// single-engine climb speed (the blue line); a transport at its take-off safety speed plus 10 kt, that
// speed 1.2 times the stall speed. Heavier than the light classes' limit of
// 12,500 lb is a transport.
float take_off_trim_kt(const veh_struct& v, float vs_kt)
{
    if (v.m_max > 12500.0f * con.lbstokgs) return 1.2f * vs_kt + 10.0f;
    return std::fmax((v.num_engines > 1 ? 1.5f : 1.4f) * vs_kt, v.Vyse_kts);
}

void trim_for_take_off()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float vs_kt = v.Vs_kts > 0.0f ? v.Vs_kts : v.V_ref_ms * con.msctokts / 1.3f;
    if (!(vs_kt > 1.0f) || v.has_collective) return;
    static flt_struct keep;  // the whole flight state, too large for the stack
    keep = f;
    // and the local air of the start, as the reset left it
    static con_struct con_keep;
    con_keep = con;
    f.dob_y += 300.0;
    xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
    f.the = 0.0f;
    f.parkbrake = 0.0f;
    SIM_read_aircraft();
    SIM_local_air();
    f.V_msc = take_off_trim_kt(v, vs_kt) * con.ktstomsc / std::sqrt(fltmax2(con.lcl_sig, 1.0e-5f));
    const float s = std::sin(f.psi * con.degtorad), c = std::cos(f.psi * con.degtorad);
    SIM_wind_steady();
    f.vx = f.V_msc * s + atm.wind_X_msc;
    f.vy = 0.0f;
    f.vz = -f.V_msc * c + atm.wind_Z_msc;
    for (int e = 0; e < FLT_ENGINES; e++) f.CONT_thro_ref[e] = v.throt_max_FWD;
    const bool ok = FM_trim_in_climb();
    const float trim = f.elev_trim;
    f = keep;
    con = con_keep;
    // what the search's frames in the air left in the ground and sub-step
    // code (the brakes' relief, the predicted step) goes, as at a first start
    FM_reset_ground_state();
    FM_reset_substep_state();
    SIM_read_aircraft();
    if (ok) f.elev_trim = trim;
}

// The start the user chose last, which a crash restart repeats; repeated
// tells that the flight now flown is such a repeat.
struct start_choice_t {
    int type_start1 = START_AIRPORT, type_start2 = START_RUNWAY;
    bool repeated = false;
};
start_choice_t last_choice;

// A repeat that crashes again this soon would restart into the same crash
// for ever.
constexpr float REPEAT_CRASH_S = 10.0f;

void start_flight(int type_start1, int type_start2)
{
    // A new flight is flown, not replayed: the recording is cleared below,
    // and a replay left on would hold the new flight still. A recorder
    // file's tail number goes back before the start gives the call sign.
    if (mnw.replay_mode != 0) {
        fdr_give_back_tail();
        mnw.replay_mode = 0;
    }
    clamp_selection(type_start2);

    const flt_struct& old = flt[0];
    const start_prev_t prev = {old.dob_x, old.dob_z, old.dob_lat, old.dob_lon, old.terrain_y_cg};
    const float prev_y = (float)old.dob_y, prev_psi = old.psi;

    scen_display_switches(type_start1);
    scen_load_aircraft(type_start1);
    clear_carried_states();
    scen_convert(&type_start1, &type_start2, prev);
    // an aerotow or winch start has become a runway start: the selection
    // must suit the runway kind
    clamp_selection(type_start2);
    if (!has_multiplayer()) scen_second_aircraft(type_start1, prev);

    wipe_flight_state();
    if (type_start1 == START_POSITION) place_at_position();
    stg.cat_waiting = 0;
    stg.cat_inprog = 0;
    stg.wired = 0;

    scen_place(&type_start1, &type_start2, prev);
    int approach_loc = -1;
    if (type_start1 == START_AIRPORT) {
        clamp_selection(type_start2);
        if (type_start2 == START_LONG_FINAL) approach_loc = choose_approach_runway();
        place_at_airport(type_start2, prev, prev_y, prev_psi);
        if (!has_multiplayer() && stg.tow_waiting) place_tow_plane();
    }

    flt_struct& f = flt[0];
    const float gnd = settle_on_ground();

    int on_ground = (type_start1 == SCEN_CATAPULT) ||
                    (type_start1 == START_AIRPORT && type_start2 != START_SHORT_FINAL &&
                     type_start2 != START_LONG_FINAL);
    if (!poly_is_wet(f.i, f.j) && f.dob_y < gnd + veh[0].h_eqlbm + 10.0f) on_ground = 1;
    f.parkbrake = on_ground ? 1.0f : 0.0f;
    const bool final = type_start1 == START_AIRPORT &&
                       (type_start2 == START_SHORT_FINAL || type_start2 == START_LONG_FINAL);
    // on a final the gear is down
    f.gear_handle = (veh[0].gear_retract && !on_ground && !final) ? 0 : 1;
    const int running = (stg.start_running == 0 && on_ground) ? 0 : 1;

    SIM_reset_systems(type_start1, type_start2, on_ground, running);
    // both finals start in the air: left untrimmed, a light aircraft on short
    // final pitched up to the stall and dived in within ten seconds
    if (final) trim_in_the_air(true);
    if (type_start1 == START_POSITION && !on_ground) trim_in_the_air(false);
    // a launch on a tow or a winch keeps the trim it has: the tug or the
    // cable sets its speed
    if (type_start1 == START_AIRPORT && type_start2 == START_RUNWAY && !stg.tow_waiting && !stg.win_waiting)
        trim_for_take_off();
    // the trim's search ran the autopilot's step on its trial frames
    FM_reset_autopilot_state();
    tune_approach(approach_loc);
    ap_sync_targets_to_flight();
    // the speed bug on the approach speed the start flies
    if (final && !nav.km_is_mach) nav.asi_hold_kts_mac = std::round(veh[0].V_ref_ms * con.msctokts);
    zero_path();
    logbook_entry();
    WORLD_logbook_flight_start();
    set_dataoutput_params();
    init_quaternion(f.psi, f.the, f.phi, f.q);
    update_def_angles(0);
    APPLICATION_handlemenu(veh[0].m_max < 100.0f * con.lbstokgs ? 1516 : 1500);
    AVPEventHook(4, mnw.real_time, 0.0f, 0, 0);
}

}  // namespace

bool start_is_known(int type_start1, int type_start2)
{
    if (type_start1 == START_AIRPORT) return type_start2 >= START_RAMP && type_start2 <= START_LONG_FINAL;
    return type_start1 == START_POSITION || scen_is_start(type_start1);
}

void init_flt_0(int type_start1, int type_start2)
{
    last_choice = {type_start1, type_start2, false};
    start_flight(type_start1, type_start2);
}

void init_flt_again()
{
    int t1 = last_choice.type_start1, t2 = last_choice.type_start2;
    const bool runway = t1 == START_AIRPORT && t2 == START_RUNWAY;
    if (last_choice.repeated && !runway && mnw.miss_time < REPEAT_CRASH_S) {
        MACIBM_log_error("The repeated start ended again within 10 s: the flight starts on the runway.\n");
        t1 = START_AIRPORT;
        t2 = START_RUNWAY;
    }
    start_flight(t1, t2);
    last_choice.repeated = true;
}

void get_basic_specs_with_apt_ID()
{
    for (apt_wrl = 0; apt_wrl < (int)vec_apt.size(); apt_wrl++)
        if (std::strncmp(vec_apt[apt_wrl].apt_id, msc.apt_id_str, 4) == 0) msc.loc_apt_wrl = apt_wrl;

    // Without such an airport (or its runway) the aircraft keeps its position.
    if (msc.loc_apt_wrl >= 0 && msc.loc_apt_wrl < (int)vec_apt.size() &&
        !vec_apt[msc.loc_apt_wrl].rwy.empty()) {
        const vec_rwy_struct& r = vec_apt[msc.loc_apt_wrl].rwy[0];
        flt[0].dob_lat = r.lat;
        flt[0].dob_lon = r.lon;
    }
    const int pl = (env.planet == 1) ? 1 : 0;
    env.lat_sou = (float)intround((float)(flt[0].dob_lat - lat_secs_os[pl]));
    env.lon_wes = (float)intround((float)(flt[0].dob_lon - lon_secs_os[pl]));
}
