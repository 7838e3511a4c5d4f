// The reset of the user's aircraft systems and cockpit at a flight start:
// engines running or cold, switches, lights, autopilot, radios and
// displays, failures, ATC and the filed plan, the local clock and the FMS
// plan.
#include "sim/sim_local.h"

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/flight/flight.h"
#include "panel/glass/glass.h"
#include "records/rec_atc.h"
#include "records/rec_net.h"
#include "records/rec_render.h"
#include "records/rec_scn.h"
#include "records/rec_stg.h"

namespace {

// A switch the cockpit has is off in a cold start; one it lacks is on.
int switch_on(int running, int equipped) { return (running == 0 && equipped) ? 0 : 1; }

// Both ends belong to the range: 4800 and 4804 pass, 4805 does not. SIM_reset_systems uses the
// answer to choose the half-flap setting.
bool is_ship_or_pad_start(int type_start1)
{
    return type_start1 >= 4800 && type_start1 <= 4804;
}

// Reads state that must already be settled: the start speed in V_msc, the equipment flags in stg,
// and stg.clutch_trq_engag, which SIM_reset_systems sets just before the call.
void reset_engines(int on_ground, int running)
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    const float R = (float)running;
    // Speed decides the throttle: above 1 m/s the engines get 0.75, otherwise 0. The square root
    // then places the shaft speeds, so 0.75 puts them about 0.87 of the way from idle to redline.
    const float thro = f.V_msc > 1.0f ? 0.75f : 0.0f;
    const float s = std::sqrt(thro);
    // With idle 70 and redline 280 at 0.75 throttle this gives about 252. The limits are sorted
    // first, so the clamp still has a valid range when the redline value is the smaller one.
    auto speed = [s](float idle, float red) {
        return fltlim(idle + (red - idle) * s, fltmin2(idle, red), fltmax2(idle, red));
    };
    // Covers the full array and not just the engines this aircraft has, so no slot keeps values
    // from the aircraft flown before.
    for (int en = 0; en < FLT_ENGINES; en++) {
        stg.igniter[en] = switch_on(running, v.has_igniter);
        stg.idle_speed[en] = 1;
        stg.fadec_on[en] = eng_has_fadec(0, en);
        stg.generator[en] = switch_on(running, stg.generator_EQ);
        stg.fuel_pump[en] = switch_on(running, stg.fuelpump_EQ);
        stg.clutch_rat[en] = stg.clutch_trq_engag == 1 ? 1.0f : 0.0f;
        f.CONT_thro_ref[en] = f.CONT_thro_use[en] = thro;
        f.CONT_prop_rsc[en] = v.RSC_redline_PROP;
        // Same rule as switch_on: only a cold start with the control fitted gives zero.
        f.CONT_mixt[en] = (running == 0 && v.has_mixture) ? 0.0f : 1.0f;
        f.CONT_ignition[en] = running ? 3 : 0;
        f.CONT_prop_mode[en] = 1;
        f.CONT_cowl[en] = 0.5f;
        f.ENGN_burning_fuel[en] = running;
        f.ENGN_burning_rat[en] = running ? 1.0f : 0.0f;
        f.ENGN_OILQ[en] = 1.0f;
        f.ENGN_OILT[en] = running ? v.max_OILT * 0.5f : 0.0f;
        f.ENGN_OILP[en] = running ? v.max_OILP * 0.5f : 0.0f;
        f.ENGN_CHT[en] = running ? v.max_CHT * 0.5f : 0.0f;
        f.ENGN_bat_volt[en] = 1.0f;
        f.ENGN_sigma[en] = 1.0f;
        f.ENGN_oil_lube_rat[en] = 1.0f;
        // R is 0 or 1, so a cold engine stands at 0. A running one gets 50 at zero throttle and
        // 87.5 at 0.75.
        f.ENGN_N1_[en] = f.ENGN_N2_[en] = R * (50.0f * thro + 50.0f);
        f.ENGN_tacrad[en] = R * speed(v.RSC_idlespeed_ENGN, v.RSC_redline_ENGN);
        f.POINT_tac_rad[en] = R * speed(v.RSC_idlespeed_PROP, v.RSC_redline_PROP);
        // In the air the blades start midway: limits of 10 and 40 degrees give 25.
        f.POINT_pitch_deg_ref[en] =
            on_ground ? v.min_pitch[en] : (v.min_pitch[en] + v.max_pitch[en]) * 0.5f;

        // The rest only overrides speeds of running engines; a cold one must keep the zeros set
        // through R.
        if (!running) continue;
        // Linked propellers turn at redline whatever the throttle. Each disc is scaled by engine
        // 0's gear ratio over its own, so ratios of 1 and 5 give the second disc a fifth of the
        // propeller redline.
        if (v.props_linked) {
            f.ENGN_tacrad[en] = v.RSC_redline_ENGN;
            // a disc without a gear ratio of its own turns at the redline
            const float gear = v.prop_gear_rat[en];
            f.POINT_tac_rad[en] =
                gear != 0.0f ? v.RSC_redline_PROP * v.prop_gear_rat[0] / gear : v.RSC_redline_PROP;
        }
        // These two tests come after the linked speeds so that their zero wins over the value just
        // set there.
        if (v.has_prerotate && (v.prop_type[en] == 3 || v.prop_type[en] == 7))
            f.POINT_tac_rad[en] = 0.0f;
        if (v.prop_type[en] == 6) f.POINT_tac_rad[en] = 0.0f;
    }
}

// Only the yaw damper, the HUD and tran_mode follow running; the other settings get the same value
// in a cold and a running start.
void reset_settings(int running)
{
    stg.ecam_warning = 0;
    stg.auto_brake_lvl = 1;
    stg.feather_mode = 1;
    stg.yaw_damper_on = running;
    stg.HUD_on = running;
    stg.art_stab_on = 1;
    stg.jato_on = stg.arrest_gear = stg.chute_on = 0;
    stg.prop_sync_on = stg.pre_rotating = stg.pre_rotate_level = 0;
    stg.ice_all = stg.ice_pitot_heat = stg.ice_auto_ignite = stg.ice_inert_sep = 0;
    stg.ice_inlet_heat = stg.ice_prop_heat = stg.ice_surf_heat = stg.ice_surf_boot = 0;
    stg.ice_window_heat = 0;
    stg.fuel_tank_sel = 4;
    stg.fuel_tank_xfr = 0;
    stg.puffers_on = 1;
    stg.dumping_fuel = 0;
    stg.cabin_vvi_set_fpm = 500.0f;
    stg.HSI_is_arc = 1;
    stg.gun_armed = stg.roc_armed = stg.mis_armed = stg.bom_armed = 0;
    stg.master_warning_working = stg.master_caution_working = stg.master_accept__working = 1;
    stg.tran_mode = running ? 3 : 0;
}

void reset_autopilot_and_radios()
{
    nav.mode_fdir = mnw.eq_pfc_switches ? 0 : 2;
    nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
    nav.loc_is_back = 0;
    nav.asi_hold_kts_mac = nav.vvi_hold_fpm = 0.0f;
    nav.alt_hold_ft_dial = nav.alt_hold_ft_use = 0.0f;
    nav.hdg_roll_mode = 6;
    nav.DME_01 = 0;
    nav.DME_mode = 2;
    nav.EFIS_1_sel = nav.EFIS_2_sel = 2;
    nav.RMI_L_adf = 1;
    nav.RMI_R_adf = 0;
    for (int k = 0; k < 6; k++) nav.power[k] = 1;
    nav.auto_test_timeout = nav.auto_disc_timeout = -999.0f;
    nav.avi_lft_hil = nav.avi_rgt_hil = 0;
    // Provisional: SIM_reset_systems sets this element again from nav.HSIsel once the HSI source
    // has been decided.
    nav.avi_src[0] = 1;
    nav.avi_src[1] = 0;
    nav.avi_src[2] = 0;
    nav.avi_hsi_mode = 0;
    nav.avi_map_range_sel = 2;
    // a new flight does not fly on the last one's integrators, rate filters
    // and pitch servo
    FM_reset_autopilot_state();
}

void reset_displays()
{
    nav.arg_mode = 8;
    nav.map_mode = 2;
    nav.map_mode_is_HSI = 0;
    nav.map_range_sel = 2;
    nav.EFIS_wxr = nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
    nav.marker_audio_working = 1;
    nav.gear_audio_working = 1;
    nav.audio_sel = 10;
    glass_trend_reset();
}

// The records are cleared before anything is written to them. The callsign comes last because
// clearing atc would wipe it, and it needs the name of the aircraft already loaded in veh[0].
void reset_atc_and_plan()
{
    std::memset(scn.cont_inited, 0, sizeof scn.cont_inited);
    clear_record(atc);
    clear_record(fpl);
    fpl.ifr = 1;
    fpl.mr = 1;
    std::memcpy(fpl.dep_id_str, "KMMM", 5);
    std::memcpy(fpl.arr_id_str, "KMMM", 5);
    SIM_callsign_with_name(veh[0].name, atc.callsign_for_us);
}

void reset_clock_and_yoke()
{
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
    mnw.miss_time = 0.0f;
    // the time of day of the new longitude's zone
    const float zone_s = 3600.0f * (float)intround((float)(flt[0].dob_lon / 15.0));
    // One zone per 15 degrees: longitude -118 rounds to -8 hours. With sys_offset_hours at 0, a
    // zulu time of 3600 s gives -25200, which wraps to 61200 s, or 17:00. dob_lon must already be
    // that of the new place.
    mnw.locl_time =
        fltwrap(mnw.zulu_time - 3600.0f * mnw.sys_offset_hours + zone_s, 0.0f, 86400.0f);
    mnw.first_miss_cycle = 1;
}

// Puts gear parts 67 to 72 at one end of their travel, matching the handle, so none starts
// halfway. The E values are used for down and the R values for up; a handle value other than 1
// counts as up.
void reset_gear_geometry()
{
    veh_struct& v = veh[0];
    const bool down = flt[0].gear_handle == 1;
    for (int g = 67; g <= 72; g++) {
        v.gear_deploy[g] = down ? 1.0f : 0.0f;
        v.gear_latN[g] = down ? v.gear_latE[g] : v.gear_latR[g];
        v.gear_lonN[g] = down ? v.gear_lonE[g] : v.gear_lonR[g];
        v.gear_axiN[g] = down ? v.gear_axiE[g] : v.gear_axiR[g];
    }
}

void reset_fms_plan()
{
    for (int k = 0; k < 100; k++) {
        nav.fms_type[k] = 0;
        std::memset(nav.fms_idstr[k], 0, sizeof nav.fms_idstr[k]);
        // Copies five blanks without a terminator; the memset before it has zeroed the rest of the
        // field.
        std::memcpy(nav.fms_idstr[k], "     ", 5);
        std::memset(nav.fms_altstr[k], 0, sizeof nav.fms_altstr[k]);
        nav.fms_lat[k] = nav.fms_lon[k] = 0.0f;
    }
    nav.fms_disp_index = 0;
}

}  // namespace

// Drops the last four characters and keeps the first word: "Kestrel Utility.acf" becomes
// "Kestrel". Up to 500 bytes can be written, so out must have room for them.
void SIM_callsign_with_name(const char* name, char* out)
{
    // the name field may be filled to its last byte
    const size_t n = strnlen(name, 499);
    std::memcpy(out, name, n);
    out[n] = 0;
    checklen(out);
    // Without this test n - 4 would wrap round, being unsigned, and index far outside the buffer.
    // A name this short gives an empty callsign.
    if (n < 4) {
        out[0] = 0;
        return;
    }
    out[n - 4] = 0;
    char* blank = std::strchr(out, ' ');
    if (blank) *blank = 0;
}

// Expects the aircraft loaded and its place, speed and gear handle already set, because the
// helpers derive throttle, local time and gear position from them.
void SIM_reset_systems(int type_start1, int type_start2, int on_ground, int running)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];

    stg.inverter[0] = stg.inverter[1] = switch_on(running, stg.inverter_EQ);
    stg.battery = switch_on(running, stg.battery_EQ);
    stg.avionics = switch_on(running, stg.avionics_EQ);
    // Open only in a cold start of an aircraft with both a propeller clutch and a switch for it.
    // This must precede reset_engines, which turns it into each engine's clutch ratio.
    stg.clutch_trq_engag =
        (running == 0 && v.prop_clutch_EQ[0] != 0 && v.has_clutchswitch != 0) ? 0 : 1;
    reset_engines(on_ground, running);

    if (is_ship_or_pad_start(type_start1) || type_start2 == START_SHORT_FINAL ||
        type_start2 == START_LONG_FINAL) {
        // half flaps, on the detent the handle holds: the handle would move
        // a request between detents there at once
        f.flap_rqst = 0.5f;
        fl_snap_to_detent();
        // Copied after the snap, so the flaps already stand where the handle ended up and do not
        // travel at the start.
        f.flap_rat = f.flap_rqst;
    }
    f.jett_len = 40.0f * con.fttomtrs;
    f.jato_left = v.jato_dur;
    f.disp_rat = 0.5f;

    // The opposite of switch_on for missing equipment: a light the aircraft lacks is off, even
    // with engines running.
    f.nav_lite = running ? (v.has_navlites != 0) : 0;
    f.bea_lite = running ? (v.has_fuserb1 != 0 || v.has_fuserb2 != 0) : 0;
    f.str_lite = running ? (v.has_navlites != 0) : 0;
    f.tax_lite = running ? (v.has_taxilite != 0) : 0;
    f.lan_lite = running ? (v.has_lanlite1 != 0 || v.has_lanlite2 != 0) : 0;
    f.gyro_spin[0] = f.gyro_spin[1] = running ? 1.0f : 0.0f;
    if (v.vect_EQ) f.vect_rqst = f.vect_rat = on_ground ? 0.75f : 0.0f;

    reset_settings(running);
    reset_autopilot_and_radios();
    // The HSI shows NAV 1 as every panel starts it: a source left on the GPS
    // by a re-entry start would steer the autopilot by what no needle shows.
    // The re-entry starts fly by the GPS, which their placing has chosen.
    if (type_start1 < SCEN_REENTRY_FIRST || type_start1 > SCEN_REENTRY_LAST) nav.HSIsel = 0;
    // the glass display's course source shows that same receiver
    nav.avi_src[0] = nav_course_source_of(nav.HSIsel);
    ren.mouse_look = 0;
    ren.ground_is_vis = 1;
    std::memset(f.fail_stat, 0, sizeof f.fail_stat);
    reset_atc_and_plan();
    reset_clock_and_yoke();
    reset_displays();

    stg.cabin_vvi_act_fpm = 0.0f;
    // Set and actual cabin altitude start equal, leaving no difference to work off in the first
    // moments.
    stg.cabin_alt_set_ft = 2000.0f;
    stg.cabin_alt_act_ft = 2000.0f;
    stg.bleed_air_on = 1;
    con.lcl_sig = 1.0f;

    reset_gear_geometry();
    f.update_type = 0;
    f.last_time_rcvd = -9999.0f;
    f.pitot_ice = f.frame_ice = f.prop_ice = f.window_ice = f.inlet_ice = 0.0f;
    net.getting_loc_0 = 0;
    reset_fms_plan();
}
