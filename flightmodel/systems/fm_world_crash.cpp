// How the user's aircraft is flown: over-limit flags that latch and break
// parts, and crash detection with the damping or the restart on the runway.
#include "flightmodel/systems/fm_world_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "flightmodel/flightmodel_local.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "world/world.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace {

float vy_crash;       // m/s; a harder arrival is a crash
bool vy_crash_taken;  // fixed on the first call

// failure slots broken by the latched flags
constexpr int FAIL_L_FLAP = 28, FAIL_R_FLAP = 29;
constexpr int FAIL_ENGSEP0 = 62, FAIL_ENGSEP1 = 63;
constexpr int FAIL_WING_L[4] = {134, 136, 138, 140};
constexpr int FAIL_VACUUM = 0;

// the flight start and a reset get this long before anything is judged
constexpr float GRACE_S = 5.0f;
// A share of the weight borne by the airframe's own points, at more than the
// class's touchdown speed (this many times its landing stall speed), is the
// airframe meeting the ground: a tail or nacelle touched lightly is not.
constexpr float AIRFRAME_CRASH_SHARE = 0.25f;
constexpr float TOUCHDOWN_OVER_VSO = 1.3f;

bool crash_wet_cell(int i, int j)
{
    // the cell and its neighbours east and north stay inside the grid
    i = intlim(i, 0, REGN_DIM_I - 2);
    j = intlim(j, 0, REGN_DIM_J - 2);
    const int cls[4] = {landuse[i][j], landuse[i][j + 1], landuse[i + 1][j + 1], landuse[i + 1][j]};
    for (int c : cls)
        if (c == 14 || c == 15) return true;
    return false;
}

bool crash_detected()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (f.vy < vy_crash) return true;
    // flown into a slope: the sink measured across the ground where it touches
    if (FM_ground_sink_into() < vy_crash) return true;
    // the airframe, not its gear, bearing on the ground faster than the class
    // touches down (a belly landing at its landing speed slides to a stop)
    if (FM_ground_airframe_load() > AIRFRAME_CRASH_SHARE * f.m_total * con.g && v.Vso_kts > 0.0f &&
        f.AV_sig_kts > TOUCHDOWN_OVER_VSO * v.Vso_kts)
        return true;
    // water takes an aircraft that is not over a ship or an object
    if (crash_wet_cell(f.i, f.j) && !env.over_carr && !env.over_frig && !env.over_obs) return false;
    return double(f.terrain_y_cg) > f.dob_y;
}

void crash_explain()
{
    const flt_struct& f = flt[0];
    const char* const settings =
        "(To avoid this occurrence again, you can fly more carefully or select the 'Warnings' item in the "
        "'Settings' menu).";
    if (f.frame_ice > 0.0f || f.prop_ice > 0.0f || f.window_ice > 0.0f || f.inlet_ice > 0.0f)
        MACIBM_alert(0, "The aircraft was carrying ice at time of impact.",
                     "You have to keep out of the clouds between 0 and 32 deg F.",
                     "There is a thermometer in the upper-right hand corner of the screen.", "", ALERT_MESSAGE);
    bool carb = false;
    for (int e = 0; e < FLT_ENGINES; e++)
        if (f.ENGN_carb_ice[e] > 0.01f) carb = true;
    if (carb)
        MACIBM_alert(0, "The aircraft was carrying carb ice at time of impact.",
                     "You have to use carb heat when at low power in these weather conditions.",
                     "Use carb heat on carbureted engines when operating with engine RPM below the green arc.", "",
                     ALERT_MESSAGE);
    if (f.fail_stat[FAIL_VACUUM] == 6)
        MACIBM_alert(0, "Your vacuum system had failed before impact.", "You have to keep a cross-check going.",
                     "The rest of the airplane was in one piece until you buried it.",
                     "Aviora features realistic gyro spin-down effects, including gyro sluggishness and tumble.",
                     ALERT_MESSAGE);
    if (f.over_g) MACIBM_alert(0, "You busted the airframe G-limit.", settings, "", "", ALERT_MESSAGE);
    if (f.over_vne) MACIBM_alert(0, "You busted the redline speed.", settings, "", "", ALERT_MESSAGE);
    if (f.over_vfe) MACIBM_alert(0, "You extended the flaps above Vfe_kts.", settings, "", "", ALERT_MESSAGE);
}

// The integrated state: a NaN or infinity there spreads into everything the
// next sub-step computes.
bool crash_state_is_number(const flt_struct& f)
{
    const float v[] = {f.q[0], f.q[1], f.q[2], f.q[3], f.vx, f.vy, f.vz, f.P, f.Q, f.R, f.Prad, f.Qrad, f.Rrad,
                       f.the, f.psi, f.phi};
    for (float x : v)
        if (!std::isfinite(x)) return false;
    return std::isfinite(f.dob_x) && std::isfinite(f.dob_y) && std::isfinite(f.dob_z);
}

void crash_reset()
{
    aircraft_imports.SOUND_start_stop(0);
    flightmodel_imports.sound_play_buffer(44, 1.0f, 1.0f);
    // the log tells a stand-still after a crash from a hung program
    MACIBM_log_error("The aircraft crashed: the flight stands still for 4 s and starts again.\n");
    // the crash sound plays out while the frame stands still (a quit asked
    // for meanwhile ends it at once)
    const double start = time_sec();
    while (time_sec() - start < 4.0f && !MACIBM_quit_requested())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    crash_explain();
    flightmodel_imports.init_flt_again();
    aircraft_imports.SOUND_start_stop(1);
}

}  // namespace

void fmw_limits()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];

    if (mnw.miss_time > GRACE_S) {
        if (!f.over_vne && !f.over_g && stg.warn_oG)
            if (f.g_nrml > 1.5f * v.Gpos || f.g_nrml < -1.5f * v.Gneg) f.over_g = 1;
        if (!f.over_vne && !f.over_g && stg.warn_oV)
            if (f.AV_sig_kts > 1.1f * v.Vne_kts) f.over_vne = 1;
        if (!f.over_vle && stg.warn_oVle)
            if (f.AV_sig_kts > 1.1f * v.Vle_kts && v.gear_retract && f.gear_handle) f.over_vle = 1;
        if (!f.over_vfe && stg.warn_oVfe && f.AV_sig_kts > 1.1f * v.Vfe_kts && f.flap_rqst > 0.01f) {
            f.over_vfe = 1;
            const int k = 1 + (3 * hl_rand()) / 32768;  // 1 left, 2 right, 3 both
            if (k != 2) f.fail_stat[FAIL_L_FLAP] = 6;
            if (k != 1) f.fail_stat[FAIL_R_FLAP] = 6;
        }
    }

    // latched flags keep breaking their parts, grace period or not
    if (f.over_g) {
        f.fail_stat[FAIL_ENGSEP0] = 6;
        f.fail_stat[FAIL_ENGSEP1] = 6;
    }
    if (f.over_vne || f.over_g)
        for (int slot : FAIL_WING_L) f.fail_stat[slot] = 6;
}

void fmw_crash()
{
    if (!vy_crash_taken) {
        vy_crash = mnw.is_veritor ? -7.5f : -15.0f;
        vy_crash_taken = true;
    }
    const flt_struct& f = flt[0];
    // A state that is no number can neither fly on nor be damped: whenever
    // it happens, the flight starts again.
    if (f.update_type == 0 && !crash_state_is_number(f)) {
        aircraft_imports.AVPEventHook(2, mnw.real_time, 0.0f, 0, 0);
        crash_reset();
        return;
    }
    // a fuselage on the ground with its gear up sets no gear's contact
    const bool touches = f.onground_any != 0 || FM_ground_airframe_load() > 0.0f;
    if (!(mnw.miss_time > GRACE_S) || f.update_type != 0 || !touches) return;
    if (!crash_detected()) return;

    aircraft_imports.AVPEventHook(2, mnw.real_time, 0.0f, 0, 0);
    if (!stg.reset_on_crash) {
        if (mnw.totl_time > msc.crash_damp_timeout) msc.crash_damp_timeout = mnw.totl_time + 1.0f;
        return;
    }
    crash_reset();
}

void fmw_reset_crash_state()
{
    vy_crash = 0.0f;
    vy_crash_taken = false;
}
