// The user aircraft's automatic-flight step: the autopilot panel's modes
// become flight-director bars and servo commands, the autothrottle moves the
// throttles, and the aircraft's other automatic functions run after it.
#include "flightmodel/flightmodel.h"
#include "flightmodel/autopilot/fm_autopilot_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "records/rec_nav.h"
#include "records/rec_navdb.h"
#include "records/rec_atm.h"
#include "records/rec_env.h"
#include "platform/platform.h"

#include <cmath>

ap_module_struct ap_mod;
ap_step_struct ap_stp;

namespace {

constexpr int AP_OFF = 9;
// The targets' ranges: the autopilot panel's knobs and read-outs.
constexpr float AP_KTS_MAX = 999.0f;
constexpr float AP_MACH_MAX = 9.99f;
constexpr float AP_VVI_MAX = 9900.0f;
constexpr float AP_ALT_MAX = 99900.0f;
constexpr float AP_ALT_LOWEST = -1500.0f;  // ft, below the lowest shore on Earth
// s, the lag of the speed trend, and the jump of the airspeed reading, kt,
// that no aircraft flies in it
constexpr float AP_KTS_RATE_LAG = 2.0f;
constexpr float AP_KTS_JUMP = 30.0f;

void ap_reset_module()
{
    ap_mod = ap_module_struct{};
    ap_mod.prev_mode_thro = ap_mod.prev_mode_hdng = ap_mod.prev_mode_alt_ = ap_mod.prev_mode_vnav = AP_OFF;
    ap_mod.old_onground_any = 1;
    ap_mod.old_atidle = 1.0f;
}

struct ap_reset_at_start {
    ap_reset_at_start() { ap_reset_module(); }
} ap_reset_at_start_instance;

// Selecting a mode switches on the flight director where one is fitted, and
// otherwise the autopilot itself.
void ap_engage_director(const veh_struct& v)
{
    if (nav.mode_hdng == AP_OFF && nav.mode_alt_ == AP_OFF && nav.mode_hnav == AP_OFF &&
        nav.mode_vnav == AP_OFF)
        return;
    const bool has_fd = v.has_SC_fd || v.has_DC_fd;
    if (has_fd && nav.mode_fdir < 1) nav.mode_fdir = 1;
    if (!mnw.eq_pfc_switches && !has_fd && nav.mode_fdir < 2) nav.mode_fdir = 2;
}

void ap_nudge_throttles(int p, float delta)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const int n = intlim(v.num_engines, 0, FLT_ENGINES);
    for (int i = 0; i < n; i++)
        f.CONT_thro_ref[i] = fltlim(f.CONT_thro_ref[i] + delta, 0.0f, v.throt_max_FWD);
}

void ap_mode_edges(int p)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const int pt = ap_mod.prev_mode_thro, ph = ap_mod.prev_mode_hdng, pa = ap_mod.prev_mode_alt_;
    auto into = [](int prev, int now, int c) { return prev != c && now == c; };

    bool sync_spd = false, sync_hdg = false, sync_vvi = false, sync_alt = false, sync_pit = false;
    bool thro_eng = false, hdg_eng = false, pspd_eng = false, vert_eng = false;
    bool into_lc = false, from_lc = false, take_dial = false;

    if (into(pt, nav.mode_thro, 10)) {
        sync_spd = !v.has_asi_set;
        thro_eng = true;
    }
    if (into(ph, nav.mode_hdng, 11)) {
        sync_hdg = !v.has_hdg_set;
        hdg_eng = true;
    }
    if (into(pa, nav.mode_alt_, 13)) {
        if (!v.has_asi_set) sync_spd = true;
        pspd_eng = vert_eng = true;
    }
    if (into(pa, nav.mode_alt_, 14)) {
        sync_vvi = !v.has_vvi_set;
        vert_eng = true;
    }
    if (into(pa, nav.mode_alt_, 15)) {
        sync_alt = !v.has_alt_set;
        vert_eng = true;
        if (!v.has_vvi_set) sync_vvi = true;
        from_lc = pa == 16;
        if (!mnw.eq_pfc_switches) take_dial = true;
    }
    if (into(pa, nav.mode_alt_, 16)) {
        sync_spd = pspd_eng = vert_eng = true;
        into_lc = pa == 15;
        take_dial = true;
    }
    // The glide path armed with no vertical mode holds the attitude of the
    // moment until it captures, as an autopilot's pitch hold does: left to
    // itself, an aircraft whose pitch follows its power (a single's
    // slipstream on its tail) pitched down as the autothrottle took power
    // off and sank away under the path it was to meet.
    if (into(ap_mod.prev_mode_vnav, nav.mode_vnav, 20) && nav.mode_alt_ == AP_OFF) nav.mode_alt_ = 17;
    if (into(pa, nav.mode_alt_, 17)) sync_pit = vert_eng = true;

    const int ah = ap_stp.ah;
    if (take_dial) nav.alt_hold_ft_use = nav.alt_hold_ft_dial;
    if (sync_spd) nav.asi_hold_kts_mac = nav.km_is_mach ? f.Mach : f.v_ind_kts;
    if (sync_hdg) nav.hdg_hold_mag = f.psi_ind_mag[ah];
    if (sync_vvi) nav.vvi_hold_fpm = f.vvi_ind_fpm;
    if (sync_alt) nav.alt_hold_ft_use = f.h_ind_ft;
    if (sync_pit) nav.syn_hold_deg = f.the_ind[ah];
    // pitch cannot hold the speed while the throttle does, and the reverse
    if (thro_eng && (nav.mode_alt_ == 13 || nav.mode_alt_ == 16)) nav.mode_alt_ = AP_OFF;
    if (pspd_eng && nav.mode_thro == 10) nav.mode_thro = AP_OFF;
    const float sign = (nav.alt_hold_ft_use - f.h_ind_ft < 0.0f) ? -1.0f : 1.0f;
    if (into_lc) ap_nudge_throttles(p, 0.05f * sign);
    if (from_lc) ap_nudge_throttles(p, -0.05f * sign);
    if (hdg_eng && nav.mode_hnav == 19) nav.mode_hnav = AP_OFF;
    if (vert_eng && nav.mode_vnav == 21) nav.mode_vnav = AP_OFF;

    // Stored after the exclusions, so that a mode they switched off is seen
    // engaging again when it is re-selected; the captures come later and
    // their switches are seen as edges on the next step.
    ap_mod.prev_mode_thro = nav.mode_thro;
    ap_mod.prev_mode_hdng = nav.mode_hdng;
    ap_mod.prev_mode_alt_ = nav.mode_alt_;
    ap_mod.prev_mode_vnav = nav.mode_vnav;
}

void ap_captures(int p)
{
    const flt_struct& f = flt[p];
    const int s = ap_stp.s;
    if (nav.mode_hnav == 18 && (std::fabs(nav.hdef_dots[s]) < 2.25f || s == 4)) {
        nav.mode_hnav = 19;
        nav.mode_hdng = AP_OFF;
    }
    // a needle at rest with no glide slope received reads 0 as well: only a
    // receiver holding a glide slope can capture it
    const bool glide_slope = s >= 0 && s < NAV_SLOTS && s != 4 && nav.nav_type[s] == NAV_ILS_LOC;
    if (nav.mode_vnav == 20 && glide_slope && std::fabs(nav.vdef_dots[s]) < 0.05f) {
        nav.mode_vnav = 21;
        nav.mode_alt_ = AP_OFF;
    }
    if (nav.mode_alt_ == 16 && std::fabs(nav.alt_hold_ft_use - f.h_ind_ft) < 150.0f) {
        nav.mode_alt_ = 15;
        nav.mode_thro = 10;
    }
}

// Every target within the range its knob turns through, whoever wrote it (a
// knob, a typed FMS altitude, a plug-in, the network, the autopilot's own
// sync): a target past its limit stops at the limit. The altitude in use may
// be the altitude of the moment below sea level, down to the lowest ground.
void ap_limit_targets()
{
    const float spd_max = nav.km_is_mach ? AP_MACH_MAX : AP_KTS_MAX;
    if (std::isfinite(nav.asi_hold_kts_mac)) nav.asi_hold_kts_mac = fltlim(nav.asi_hold_kts_mac, 0.0f, spd_max);
    if (std::isfinite(nav.hdg_hold_mag)) nav.hdg_hold_mag = fltwrap(nav.hdg_hold_mag, 0.0f, 360.0f);
    if (std::isfinite(nav.vvi_hold_fpm)) nav.vvi_hold_fpm = fltlim(nav.vvi_hold_fpm, -AP_VVI_MAX, AP_VVI_MAX);
    if (std::isfinite(nav.alt_hold_ft_dial)) nav.alt_hold_ft_dial = fltlim(nav.alt_hold_ft_dial, 0.0f, AP_ALT_MAX);
    if (std::isfinite(nav.alt_hold_ft_use))
        nav.alt_hold_ft_use = fltlim(nav.alt_hold_ft_use, AP_ALT_LOWEST, AP_ALT_MAX);
}

void ap_knots_mach(int p)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    if (v.has_knots_mach) return;
    const float edge = 28000.0f * con.fttomtrs;
    if (!nav.km_is_mach && f.dob_y > edge) flightmodel_imports.update_dashbool(476, 0);
    if (nav.km_is_mach && f.dob_y < edge) flightmodel_imports.update_dashbool(476, 0);
}

float ap_rate(float now, float* old)
{
    const float r = mnw.prd_FM > 0.0f ? (now - *old) / mnw.prd_FM : 0.0f;
    *old = now;
    return r;
}

void ap_shared(int p)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    ap_step_struct& a = ap_stp;
    const float fade = fltlim(0.1f * f.v_ind_kts, 0.0f, 1.0f);
    a.alph_use = f.alpha * fade;
    a.beta_use = f.beta * fade;
    a.v_req_kts = nav.km_is_mach ? kias_with_mach(nav.asi_hold_kts_mac) : nav.asi_hold_kts_mac;
    a.hdef_rate = ap_rate(nav.hdef_dots[a.s], &ap_mod.hdef_old);
    a.vdef_rate = ap_rate(nav.vdef_dots[a.s], &ap_mod.vdef_old);
    a.the_dot = ap_rate(f.the_ind[a.ah], &ap_mod.the_old);
    // The speed's trend over the last seconds: a frame's difference of the
    // airspeed reading carries every gust, and the autothrottle's look-ahead
    // of up to 20 s made of it a throttle thrown between its stops each
    // frame, which its rate limit then left where it stood while the speed
    // fell 10 kt and more below the bug. The trend is the speed's lead over
    // a lagged copy of it; a jump no aircraft flies (a new flight, a slot
    // changed) starts the copy again.
    ap_rate(f.v_ind_kts, &ap_mod.kts_old);
    if (std::fabs(f.v_ind_kts - ap_mod.kts_lag) > AP_KTS_JUMP) ap_mod.kts_lag = f.v_ind_kts;
    ap_mod.kts_lag += (f.v_ind_kts - ap_mod.kts_lag) * fltmin2(1.0f, mnw.prd_FM / AP_KTS_RATE_LAG);
    a.kts_rate = (f.v_ind_kts - ap_mod.kts_lag) / AP_KTS_RATE_LAG;
    a.alp_dot = ap_rate(a.alph_use, &ap_mod.alp_old);
    a.Glo_dot = ap_rate(f.g_nrml, &ap_mod.Glo_old);
    float q = 1.0f;
    if (!v.has_collective) {
        // an aircraft file without a reference speed keeps the gains at full value
        q = v.V_ref_ms > 0.0f ? sqr(con.ktstomsc * f.v_ind_kts / (1.5f * v.V_ref_ms)) : 1.0f;
        q = fltlim(q, 1.0f, 100.0f);
    }
    a.c_rat_antitrq = 0.5f / q + 0.5f;
    a.c_rat_hdng = v.ott_phi_ratio / q;
    a.c_rat_ptch = v.ott_the_ratio / q;
    a.c_rat_artstab = 1.0f / q;
    a.del_v_kts = a.kts_rate * v.ott_asi_sec_into_future + f.v_ind_kts - a.v_req_kts;
}

void ap_availability(int p)
{
    const flt_struct& f = flt[p];
    const bool inverter = (stg.inverter[0] && f.fail_stat[50] != 6) ||
                          (stg.inverter[1] && f.fail_stat[51] != 6);
    const bool powered = tot_volt_avail() > 0.1f && inverter && f.fail_stat[47] != 6;
    ap_stp.director_on = powered && nav.mode_fdir > 0;
    ap_stp.servos_on = powered && nav.mode_fdir == 2;
}

}  // namespace

float AP_gain(float v, float dflt)
{
    return v > 0.0f ? v : dflt;
}

void AP_autothrottle(int p)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const float full = fltmax2(v.throt_max_FWD, 0.0f);
    if (!ap_stp.director_on || nav.mode_thro != 10) {
        // the next engagement starts from the throttle where it stands
        ap_mod.thro_tune = fltlim(f.CONT_thro_ref[0], 0.0f, full) - 0.5f;
        return;
    }
    // Half throttle and a throttle's travel per so many knots alone leave
    // the speed off the bug by as many knots as the power wanted differs
    // from half: the trim of the law follows the throttle the speed needs,
    // over the pitch integrators' time, and holds while the lever is at a
    // stop.
    const float kts_full = AP_gain(v.ott_asi_kts_off_for_full_def, 10.0f);
    const float tune_t = AP_gain(v.ott_the_sec_to_tune, 10.0f);
    // The lever moves at its own rate: running at that rate toward the
    // throttle asked of it, it is as much at a stop as at its end, and a
    // trim that went on gathering meanwhile asked for more than the speed
    // needed once the lever caught up.
    const float r = mnw.prd_FM * v.ott_asi_ratio;
    const float lever = f.CONT_thro_ref[0];
    const float t_raw = 0.5f + ap_mod.thro_tune - ap_stp.del_v_kts / kts_full;
    const bool at_stop = (ap_stp.del_v_kts < 0.0f && (t_raw >= full || t_raw - lever > r)) ||
                         (ap_stp.del_v_kts > 0.0f && (t_raw <= 0.0f || lever - t_raw > r));
    if (!at_stop) ap_mod.thro_tune -= ap_stp.del_v_kts / kts_full * mnw.prd_FM / tune_t;
    ap_mod.thro_tune = fltlim(ap_mod.thro_tune, -0.5f, full - 0.5f);
    float t = fltlim(0.5f + ap_mod.thro_tune - ap_stp.del_v_kts / kts_full, 0.0f, full);
    if (nav.mode_vnav == 21 && f.y_agl_mtr < 15.0f) t = 0.0f;  // close on the glide path
    const float d = fltlim(t - lever, -r, r);
    // every throttle follows engine 0's lever, whatever the engine count
    const float to = lever + d;
    for (int i = 0; i < FLT_ENGINES; i++) f.CONT_thro_ref[i] = to;
}

void ap_sync_targets_to_flight()
{
    const flt_struct& f = flt[0];
    // the altimeter's reading at the present setting
    const float alt_ft =
        (float)(f.dob_ele * con.mtrstoft) + 1000.0f * (nav.baro_setting_HG - con.sl_P_pas * con.pasto_hg);
    nav.alt_hold_ft_dial = nav.alt_hold_ft_use = std::round(alt_ft / 100.0f) * 100.0f;
    // the airspeed through the air the start placed the aircraft in; the
    // instruments read it only from the first step on
    const float ax = f.vx - atm.wind_X_msc, ay = f.vy - atm.wind_Y_msc, az = f.vz - atm.wind_Z_msc;
    const float tas = std::sqrt(ax * ax + ay * ay + az * az);
    // the airspeed indicator reads the equivalent airspeed along the
    // aircraft's axis; a start at rest has no angle of attack yet
    const float ca = f.cos_alph > 0.5f && f.cos_alph <= 1.0f ? f.cos_alph : 1.0f;
    const float kias = tas * std::sqrt(fltmax2(con.lcl_sig, 0.0f)) * ca * con.msctokts;
    const float mach = con.lcl_a > 0.0f ? tas / con.lcl_a : 0.0f;
    nav.asi_hold_kts_mac = nav.km_is_mach ? std::round(100.0f * mach) / 100.0f : std::round(kias);
    const float var = env.planet == 1 ? 0.0f : fm_mag_var_at(f.dob_lat, f.dob_lon);
    const float hdg = std::round(fltwrap(f.psi + var, 0.0f, 360.0f));
    nav.hdg_hold_mag = hdg >= 360.0f ? hdg - 360.0f : hdg;
    nav.vvi_hold_fpm = 0.0f;
}

void FM_reset_autopilot_state()
{
    ap_reset_module();
    ap_stp = ap_step_struct{};
    AP_reset_fadec();
}

void update_autopilot(int p)
{
    if (p != 0) return;
    const veh_struct& v = veh[p];
    ap_step_struct& a = ap_stp;
    // a selector written from outside that is out of range reads the first choice
    const int hsi = (nav.HSIsel >= 0 && nav.HSIsel <= 2) ? nav.HSIsel : 0;
    a.s = hsi == 2 ? 4 : hsi;
    a.dg = (nav.otto_dg_vac_ele == 1) ? 1 : 0;
    a.ah = (nav.otto_ah_vac_ele == 1) ? 1 : 0;
    if (!ap_mod.psi_dot_des_set) {
        ap_mod.psi_dot_des_rad = 3.0f * con.degtorad;
        ap_mod.psi_dot_des_set = 1;
    }

    ap_engage_director(v);
    ap_limit_targets();
    ap_mode_edges(p);
    if (!net.getting_auto_mode) ap_captures(p);
    ap_knots_mach(p);
    ap_shared(p);
    ap_availability(p);

    a.cmd_ptch = a.cmd_roll = a.cmd_hdng = 0.0f;
    a.trim_by_otto = false;
    if (!net.getting_FD) nav.fd_ptch = nav.fd_roll = 0.0f;

    AP_autothrottle(p);
    AP_lateral(p);
    AP_vertical(p);
    AP_augment(p);
    AP_touchdown_config(p);
    AP_engine_props(p);
}
