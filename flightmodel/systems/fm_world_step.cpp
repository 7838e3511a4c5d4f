// The once-per-frame step of the user's flight and the world around it:
// clocks, logbook, the systems sections in their fixed order, computer-picked
// views, the arresting-wire release and the launch latches.
#include "flightmodel/systems/fm_world_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_render.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "platform/platform.h"
#include "world/world.h"

#include <cmath>
#include <cstring>

namespace {

// carried from frame to frame; see fmw_reset_state
float trip_time;  // hours airborne since the last touchdown at another airport
int was_onground;
bool was_onground_taken;    // the first call takes was_onground from the aircraft
float last_touchdown_time;  // totl_time of the last counted landing
int last_loc_apt_wrl;
bool had_touchdown;  // last_loc_apt_wrl is taken at the first touchdown
float airborne_s;    // seconds off the ground since the last touch
float time_vew_change;

// A touch after less time than this off the ground is no landing: an
// aircraft put down by a flight start settles onto its gear, and a hop is no
// flight.
constexpr float landing_min_airborne_s = 10.0f;

// ---------------------------------------------------------------------------
// Clocks
// ---------------------------------------------------------------------------
void world_clocks()
{
    const float dt = mnw.prd_FM;
    mnw.miss_time += dt;
    mnw.totl_time += dt;
    mnw.zulu_time = fltwrap(mnw.zulu_time + dt, 0.0f, 86400.0f);

    // the time zone of the aircraft's longitude, halves away from zero
    const int zone = intround(float(flt[0].dob_lon) / 15.0f);
    mnw.locl_time =
        fltwrap(mnw.zulu_time - mnw.sys_offset_hours * 3600.0f + float(zone) * 3600.0f, 0.0f, 86400.0f);

    if (mnw.timer_running) mnw.timr_time = fltwrap(mnw.timr_time + dt, 0.0f, 3600.0f);
    mnw.hobs_time += dt;
}

// ---------------------------------------------------------------------------
// Logbook times and the landing count
// ---------------------------------------------------------------------------
// The id of airport a, or "" when a names none.
void world_copy_apt_id(char* dest, int a)
{
    dest[0] = 0;
    if (a < 0 || size_t(a) >= vec_apt.size()) return;
    const char* id = vec_apt[size_t(a)].apt_id;
    int n = 0;
    while (n < 4 && id[n] != 0) {
        dest[n] = id[n];
        n++;
    }
    dest[n] = 0;
}

void world_logbook()
{
    const flt_struct& f = flt[0];
    const float hours = mnw.prd_FM / 3600.0f;
    const int e = msc.log_index;
    const bool entry_ok = e >= 0 && e < LOG_ENTRIES;  // no current entry: nothing accrues

    if (!was_onground_taken) {
        was_onground = f.onground_any;
        was_onground_taken = true;
    }

    if (entry_ok) {
        if (atm.vis_sky < 3.0f * con.nmtomtrs) msc.log_inst_time[e] += hours;
        const float locl_hour = mnw.locl_time / 3600.0f;
        if (locl_hour < 5.0f || locl_hour > 19.0f) msc.log_nigt_time[e] += hours;
        msc.log_flit_time[e] += hours;
    }
    if (f.onground_any == 0) trip_time += hours;
    const float flown_s = airborne_s;
    airborne_s = f.onground_any == 0 ? airborne_s + mnw.prd_FM : 0.0f;

    if (was_onground == 0 && f.onground_any != 0) {
        // bounces within a minute of a counted landing are no new landing
        if (last_touchdown_time < mnw.totl_time - 60.0f && flown_s >= landing_min_airborne_s) {
            if (entry_ok) {
                msc.log_numb_land[e] += 1;
                world_copy_apt_id(msc.log_dest[e], msc.loc_apt_wrl);
            }
            last_touchdown_time = mnw.totl_time;
        }
        if (!had_touchdown) {
            last_loc_apt_wrl = msc.loc_apt_wrl;
            had_touchdown = true;
        }
        if (last_loc_apt_wrl != msc.loc_apt_wrl) {
            if (entry_ok) msc.log_xcnt_time[e] += trip_time;
            trip_time = 0.0f;
        }
        last_loc_apt_wrl = msc.loc_apt_wrl;
    }
    was_onground = f.onground_any;
}

// ---------------------------------------------------------------------------
// Views, wire and launch latches
// ---------------------------------------------------------------------------
void world_views()
{
    if (!msc.ai_views || !(mnw.totl_time > time_vew_change)) return;
    platform_imports.handlemenu(1500 + (26 * hl_rand()) / 32768);
    if (ren.view_type_act < 1515) platform_imports.handlemenu(1500);
    time_vew_change = mnw.totl_time + 10.0f + 20.0f * float(hl_rand()) / 32767.0f;
}

void world_wire()
{
    const flt_struct& f = flt[0];
    const float d = fltwrap(f.psi - f.h_path, -180.0f, 180.0f);
    if (stg.wired && (f.V_msc < 2.0f || std::fabs(d) > 60.0f)) stg.wired = 0;
}

void world_launch_latches()
{
    // the launch waits for the parking brake to come off
    const bool released = flt[0].parkbrake < 0.01f;
    if (!released) return;
    if (stg.cat_waiting) {
        stg.cat_waiting = 0;
        stg.cat_inprog = 1;
        stg.cat_start_time = mnw.totl_time;
    }
    if (stg.tow_waiting) {
        stg.tow_waiting = 0;
        stg.tow_inprog = 1;
    }
    if (stg.win_waiting) {
        stg.win_waiting = 0;
        stg.win_inprog = 1;
    }
}

}  // namespace

void WORLD_math_in_flight()
{
    aircraft_imports.AVPEventHook(0, mnw.real_time, 0.0f, 0, 0);
    world_clocks();
    world_logbook();
    fmw_mag_var();
    if (mnw.puff1) fmw_ice();
    fmw_markers();
    fmw_receivers();
    fmw_gps();
    fmw_bearings();
    fmw_dme();
    fmw_transponder();

    fmw_fuel();
    float frac[FLT_ENGINES];
    fmw_engine_fractions(frac);
    fmw_hydraulics_vacuum(frac);
    fmw_cabin();
    if (!net.getting_annuns) fmw_annunciators(frac);

    world_views();
    world_wire();
    world_launch_latches();
    fmw_limits();
    fmw_governor();
    fmw_crash();
}

void WORLD_logbook_flight_start()
{
    trip_time = 0.0f;
    airborne_s = 0.0f;
    was_onground_taken = false;
    had_touchdown = false;
    last_loc_apt_wrl = 0;
}

void fmw_reset_state()
{
    trip_time = 0.0f;
    was_onground = 0;
    was_onground_taken = false;
    last_touchdown_time = 0.0f;
    last_loc_apt_wrl = 0;
    had_touchdown = false;
    airborne_s = 0.0f;
    time_vew_change = 0.0f;
    fmw_reset_systems_state();
    fmw_reset_annun_state();
    fmw_reset_crash_state();
    fmw_reset_governor_state();
}

void WORLD_math_in_replay() { fmw_gps(); }
