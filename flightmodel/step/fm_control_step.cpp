// The user aircraft's control step: moved joystick axes into the control
// requests (other input paths keep theirs while the stick is still), or the
// computer's own piloting when it flies the user's aircraft; then the yoke
// limits and the autopilot.
#include "flightmodel/flightmodel.h"

#include "aircraft/aircraft.h"
#include "records/rec_msc.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "platform/platform.h"
#include "world/world.h"

#include <cmath>

namespace {

// Axis function codes of mnw.axis / mnw.assigned.
enum {
    AX_PTCH = 1,
    AX_ROLL = 2,
    AX_HDNG = 3,
    AX_THRO = 4,
    AX_COLL = 5,
    AX_LBRK = 6,
    AX_RBRK = 7,
    AX_PROP = 8,
    AX_MIXT = 9,
    AX_HEAT = 10,
    AX_VECT = 11,
    AX_SWDI = 12,
    AX_SBRK = 13,
    AX_DISP = 14,
    AX_THRO1 = 15,
    AX_PROP1 = 19,
    AX_MIXT1 = 23,
    AX_LAST = 26
};

// When the computer pilot next picks a heading and an altitude, s of totl_time.
float time_hdg_change, time_alt_change;

float ctl_rand01() { return float(hl_rand()) / 32767.0f; }

int ctl_engines(const veh_struct& v) { return intlim(v.num_engines, 0, FLT_ENGINES); }
int ctl_thrustpoints(const veh_struct& v) { return intlim(v.num_thrustpoints, 0, FLT_ENGINES); }

float ctl_thro_limit(int e)
{
    return flt[0].CONT_prop_mode[e] == 3 ? veh[0].throt_max_REV : veh[0].throt_max_FWD;
}

float ctl_prop_speed(float ratio)
{
    const veh_struct& v = veh[0];
    return v.RSC_mingreen_PROP + ratio * (v.RSC_redline_PROP - v.RSC_mingreen_PROP);
}

bool ctl_axis_mapped(int function)
{
    for (int a = 0; a < MNW_JOY_AXES; a++)
        if (mnw.joy_AXIS_use[a] == function) return true;
    return false;
}

bool ctl_inverter_works(int n) { return stg.inverter[n] != 0 && flt[0].fail_stat[50 + n] != 6; }

struct ctl_levers {
    float thro, coll, prop, sbrk;
};

// One moved axis into its target; the four shared levers only into the
// working values.
void ctl_copy_axis(int k, ctl_levers& w, bool net_ptch, bool net_roll, bool net_hdng)
{
    flt_struct& f = flt[0];
    const float a = mnw.axis[k];
    const int n_eng = ctl_engines(veh[0]);
    switch (k) {
    case AX_PTCH:
        if (!net_ptch) mnw.YK_ptch = a;
        return;
    case AX_ROLL:
        if (!net_roll) mnw.YK_roll = a;
        return;
    case AX_HDNG:
        if (!net_hdng) mnw.YK_hdng = a;
        return;
    case AX_THRO: w.thro = a; return;
    case AX_COLL: w.coll = a; return;
    case AX_LBRK: f.l_brake_add = a; return;
    case AX_RBRK: f.r_brake_add = a; return;
    case AX_PROP: w.prop = a; return;
    case AX_MIXT:
        for (int e = 0; e < n_eng; e++) f.CONT_mixt[e] = a;
        return;
    case AX_HEAT:
        for (int e = 0; e < n_eng; e++) f.CONT_heat[e] = a;
        return;
    case AX_VECT: f.vect_rqst = a; return;
    case AX_SWDI: f.swdi_rqst = a; return;
    case AX_SBRK: w.sbrk = a; return;
    case AX_DISP: f.disp_rat = a; return;
    default: break;
    }
    if (k >= AX_THRO1 && k < AX_PROP1) {
        const int e = k - AX_THRO1;
        f.CONT_thro_ref[e] = a * ctl_thro_limit(e);
    } else if (k >= AX_PROP1 && k < AX_MIXT1) {
        const veh_struct& v = veh[0];
        const float lo = fltmin2(v.RSC_mingreen_PROP, v.RSC_redline_PROP);
        const float hi = fltmax2(v.RSC_mingreen_PROP, v.RSC_redline_PROP);
        f.CONT_prop_rsc[k - AX_PROP1] = fltlim(ctl_prop_speed(a), lo, hi);
    } else if (k >= AX_MIXT1 && k <= AX_LAST) {
        f.CONT_mixt[k - AX_MIXT1] = a;
    }
}

void ctl_manual()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    int* const as = mnw.assigned;

    const bool net_ptch = net.getting_ptch || net.getting_rawjoy;
    const bool net_roll = net.getting_roll || net.getting_rawjoy;
    const bool net_hdng = net.getting_hdng || net.getting_rawjoy;
    ctl_levers w = {0.0f, 0.0f, 0.0f, 0.0f};

    // the autothrottle flies the throttles: the lever axis is ignored
    if (tot_volt_avail() > 0.1f && (ctl_inverter_works(0) || ctl_inverter_works(1)) &&
        f.fail_stat[47] != 6 && nav.mode_fdir > 0 && nav.mode_thro == 10)
        as[AX_THRO] = 0;

    static constexpr int order[AX_LAST] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14,
                                           13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
    for (int k : order)
        if (as[k]) ctl_copy_axis(k, w, net_ptch, net_roll, net_hdng);

    if (v.auto_rpm_EQ) {
        as[AX_PROP] = as[AX_THRO];
        if (as[AX_THRO]) auto_set_thro_prop(w.thro, &w.thro, &w.prop);
    }

    // the throttle lever stands in for a collective or a speed brake that
    // has no axis of its own
    const int ce = v.collective_en;
    const bool has_coll = v.has_collective && ce >= 0 && ce < FLT_ENGINES && v.max_pitch[ce] > v.min_pitch[ce];
    const bool lever_is_sbrk =
        ctl_engines(v) == 0 || (v.engn_type[0] == 6 && v.m_fuel_tot < 0.01f && v.sbrkEQ);
    if (has_coll && !ctl_axis_mapped(AX_COLL)) {
        w.coll = w.thro;
        as[AX_COLL] = as[AX_THRO];
        as[AX_THRO] = 0;
    } else if (lever_is_sbrk && !ctl_axis_mapped(AX_SBRK)) {
        w.sbrk = w.thro;
        as[AX_SBRK] = as[AX_THRO];
        as[AX_THRO] = 0;
    }

    if (as[AX_SBRK]) f.sbrk_rqst = 1.0f - w.sbrk;
    if (as[AX_THRO]) {
        for (int e = 0; e < ctl_engines(v); e++) {
            if (fadec_holds_redline(0) && eng_has_fadec(0, e) && fadec_is_running(0, e)) continue;
            set_thro(e, w.thro * ctl_thro_limit(e));
        }
    }
    if (as[AX_COLL]) {
        for (int i = 0; i < ctl_thrustpoints(v); i++)
            if (v.prop_type[i] == 3) set_ptch(i, v.max_pitch[i] + w.coll * (v.min_pitch[i] - v.max_pitch[i]));
    }
    if (as[AX_PROP]) {
        for (int i = 0; i < ctl_thrustpoints(v); i++)
            if (v.prop_type[i] == 1) f.CONT_prop_rsc[i] = ctl_prop_speed(w.prop);
    }
}

// The runway the flight started on, or null when the indices lead nowhere
// (an empty database, another planet's lists).
const vec_rwy_struct* ctl_start_runway()
{
    const int a = msc.loc_apt_wrl;
    if (a < 0 || a >= int(vec_apt.size())) return nullptr;
    const int r = msc.lcl_rwy_ram;
    if (r < 0 || r >= int(vec_apt[a].rwy.size())) return nullptr;
    return &vec_apt[a].rwy[r];
}

void ctl_computer_on_ground()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    nav.mode_thro = 10;
    nav.asi_hold_kts_mac = v.Vne_kts;
    nav.mode_alt_ = 17;
    nav.syn_hold_deg = 10.0f;
    nav.mode_hdng = 11;
    // without a runway the heading held stays what it was
    if (const vec_rwy_struct* r = ctl_start_runway())
        nav.hdg_hold_mag = fltwrap(env.mag_var + r->psi_true + (msc.backwards ? 180.0f : 0.0f), 0.0f, 360.0f);
    nav.vvi_hold_fpm = f.Vh_fpm;
    nav.alt_hold_ft_use = f.terrain_y_cg * con.mtrstoft + 1000.0f;
    time_hdg_change = time_alt_change = mnw.totl_time + 15.0f;
    mnw.YK_hdng = ((nav.hdg_hold_mag - f.psi_mag_act) - f.R * 0.1f) * 0.5f;
    f.elev_trim = 0.0f;
    f.parkbrake = 0.0f;
    f.flap_rqst = 0.33f;
    f.gear_handle = 1;
}

void ctl_computer_airborne()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    nav.mode_thro = 10;
    nav.asi_hold_kts_mac = v.Vno_kts;
    nav.mode_alt_ = 15;
    nav.mode_hdng = 11;
    const float now = mnw.totl_time;
    const float ground_ft = f.terrain_y_cg * con.mtrstoft;
    if (now > time_hdg_change) {
        nav.hdg_hold_mag = ctl_rand01() * 360.0f;
        time_hdg_change = now + 30.0f + ctl_rand01() * 90.0f;
    }
    if (now > time_alt_change) {
        nav.alt_hold_ft_use = ground_ft + 2000.0f + ctl_rand01() * 3000.0f;
        time_alt_change = now + 30.0f + ctl_rand01() * 90.0f;
    }
    nav.alt_hold_ft_use = fltmax2(nav.alt_hold_ft_use, ground_ft + 3000.0f);
    nav.vvi_hold_fpm = f.V_msc * con.ktstomsc * con.msctofpm * 0.25f;

    // slow and at full throttle below the target: climb less, down to
    // level flight at the reference speed
    const float eas_ms = f.AV_sig_kts * con.ktstomsc;
    const float vref = v.V_ref_ms;
    if (f.h_ind_ft < nav.alt_hold_ft_use && f.y_agl_mtr > 50.0f && eas_ms < 1.5f * vref &&
        f.CONT_thro_ref[0] > 0.99f) {
        const float span = 0.5f * vref;
        const float k = (span != 0.0f) ? fltlim((eas_ms - vref) / span, 0.0f, 1.0f) : 0.5f;
        nav.vvi_hold_fpm *= k;
    }
    mnw.YK_hdng = -f.beta * 0.05f - f.R * 0.05f;
    f.flap_rqst = 0.0f;
    f.gear_handle = 0;
}

void ctl_computer()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (f.y_agl_mtr < 10.0f)
        ctl_computer_on_ground();
    else
        ctl_computer_airborne();
    nav.alt_hold_ft_dial = nav.alt_hold_ft_use;

    // the restart clears every failure, so one restart covers them all
    bool restart = f.V_msc < 1.0f && std::fabs(f.phi) > 135.0f;
    for (int k = 0; k < FLT_FAILS && !restart; k++)
        if (f.fail_stat[k] == 6) restart = true;

    // Out of fuel: refill and start again. An aircraft without tanks has
    // nothing to refill and would otherwise restart every frame.
    const int n_tanks = intlim(v.num_tanks, 0, FLT_TANKS);
    if (ctl_engines(v) > 0 && n_tanks > 0 && f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2] < 0.01f) {
        for (int k = 0; k < n_tanks; k++)
            f.m_fuel[k] = fltmax2(v.m_fuel_tot * fltmin2(v.tank_rat[k], 0.5f / float(n_tanks)), 0.0f);
        restart = true;
    }
    if (restart) flightmodel_imports.init_flt_again();
}

}  // namespace

void FM_reset_control_state() { time_hdg_change = time_alt_change = 0.0f; }

void update_with_fullsim1(int p)
{
    if (p != 0) {
        MACIBM_alert(0, "I cannot do an update_with_fullsim1 with p!=0!", "", "", "", ALERT_FATAL);
        return;
    }
    if (msc.ai_flys)
        ctl_computer();
    else
        ctl_manual();

    mnw.YK_ptch = fltlim(mnw.YK_ptch, -1.0f, 1.0f);
    mnw.YK_roll = fltlim(mnw.YK_roll, -1.0f, 1.0f);
    mnw.YK_hdng = fltlim(mnw.YK_hdng, -1.0f, 1.0f);
    update_autopilot(p);
}
