// The user aircraft's integrator: two half-frame sub-steps (more on the
// ground at a long frame), each the force build-up, then attitude and
// position, air data, instruments and the derived angles the next sub-step
// reads; once per frame the released weapons, stall warning, tow, winch and
// sling lines and the ground-proximity flags.
#include "flightmodel/flightmodel.h"

#include "aircraft/aircraft.h"
#include "records/rec_net.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "platform/platform.h"
#include "world/world.h"

#include <cmath>

namespace {

// The longest sub-step on the ground, s.
constexpr float INTEG_GROUND_SUBSTEP_S = 0.02f;

void integ_rebuild_q(flt_struct& f) { init_quaternion(f.psi, f.the, f.phi, f.q); }

void integ_attitude(flt_struct& f, float dt)
{
    if (stg.car_inprog) init_quaternion(flt[1].psi, flt[1].the, flt[1].phi, f.q);
    if (!net.getting_loc_0) {
        const float k = dt * con.radtodeg;
        float dq[4];
        // the turn of this sub-step applies on the body side
        init_quaternion(f.Rrad * k, f.Qrad * k, f.Prad * k, dq);
        mul_quat(f.q, dq, f.q);
        quat_to_euler(f.q, &f.psi, &f.the, &f.phi);
    }
    if (msc.stab_ptch_test == 2) {
        msc.stab_ptch_test = 1;
        f.the += 1.0f;
        integ_rebuild_q(f);
    }
    if (msc.stab_hdng_test == 2) {
        msc.stab_hdng_test = 1;
        f.psi -= 1.0f;
        integ_rebuild_q(f);
    }
}

float integ_surface_y(flt_struct& f)
{
    float u, v, w;
    return find_local_y(float(f.dob_x), float(f.dob_z), &u, &v, &w, &f.i, &f.j, 1);
}

void integ_position(flt_struct& f, float dt)
{
    if (net.getting_loc_0) return;
    if (stg.car_inprog) {
        // the user's attachment point sits on the carrier's
        const flt_struct& c = flt[1];
        const float* a = veh[1].jett_xyz;
        const float* b = veh[0].jett_xyz;
        float dx, dy, dz;
        any_to_wrl(a[0] - b[0], a[1] - b[1], a[2] - b[2], &dx, &dy, &dz, c.sin_psi, c.cos_psi, c.sin_the,
                   c.cos_the, c.sin_phi, c.cos_phi);
        f.dob_x = c.dob_x + dx;
        f.dob_y = c.dob_y + dy;
        f.dob_z = c.dob_z + dz;
        return;
    }
    f.dob_x += f.vx * dt;
    f.dob_y += f.vy * dt;
    f.dob_z += f.vz * dt;
    if (mnw.first_miss_cycle) {
        // a flight starts on the gear, never inside the ground
        const float h = integ_surface_y(f) + veh[0].h_eqlbm;
        const float y = float(f.dob_y);
        f.dob_y = (y > h) ? y : h;
    }
}

// The vertical speed over the local level at the aircraft, m/s.
float integ_local_vertical_speed(const flt_struct& f)
{
    const int pl = (env.planet == 1) ? 1 : 0;
    const float latref = env.lat_sou + lat_secs_os[pl];
    const float lonref = env.lon_wes + lon_secs_os[pl];
    const float dlat = fltwrap(float(f.dob_lat - double(latref)), -90.0f, 90.0f);
    const float dlon = fltwrap(float(f.dob_lon - double(lonref)), -180.0f, 180.0f);
    float qs[4];
    axis_shift_to_quat(dlat, dlon, qs);
    float vx, vy, vz;
    rot_quat(qs, f.vx, f.vy, f.vz, &vx, &vy, &vz);
    return vy;
}

void integ_air_data(flt_struct& f)
{
    f.V_msc = std::sqrt(f.vx * f.vx + f.vy * f.vy + f.vz * f.vz);
    // the true airspeed of the previous sub-step: one sub-step of lag
    f.Qstatic = 0.5f * con.lcl_r_met * f.AV_msc * f.AV_msc;
    f.Mach = (con.lcl_a > 0.0f) ? f.AV_msc / con.lcl_a : 0.0f;
    f.AV_sig_kts = f.Mach * con.lcl_a * con.msctokts * std::sqrt(fltmax2(con.lcl_sig, 0.0f));
    f.Vh_fpm = integ_local_vertical_speed(f) * con.msctofpm;
    f.psi_mag_act = fltwrap(f.psi + env.mag_var, 0.0f, 360.0f);
    f.terrain_y_cg = integ_surface_y(f);
    f.y_agl_mtr = float(f.dob_y - double(veh[0].h_eqlbm) - double(f.terrain_y_cg));
}

void integ_derived(flt_struct& f)
{
    const float rtd = con.radtodeg;
    const float dtr = con.degtorad;
    const float h = fltlim(std::sqrt(f.vx * f.vx + f.vz * f.vz), 0.01f, 9.9e9f);
    f.v_path = rtd * std::atan(f.vy / h);
    f.h_path = fltwrap(rtd * std::atan2(f.vx, -f.vz), 0.0f, 360.0f);

    f.sin_the = std::sin(f.the * dtr);
    f.cos_the = std::cos(f.the * dtr);
    f.sin_psi = std::sin(f.psi * dtr);
    f.cos_psi = std::cos(f.psi * dtr);
    f.sin_phi = std::sin(f.phi * dtr);
    f.cos_phi = std::cos(f.phi * dtr);

    wrl_to_any(f.vx, f.vy, f.vz, &f.vx_acf_axis, &f.vy_acf_axis, &f.vz_acf_axis, f.sin_psi, f.cos_psi,
               f.sin_the, f.cos_the, f.sin_phi, f.cos_phi);
    ret_wind_spds_acf(0.0f, 0.0f, 0.0f, &f.vx_air_on_acf, &f.vy_air_on_acf, &f.vz_air_on_acf, 1);

    const float ax = f.vx_air_on_acf, ay = f.vy_air_on_acf, az = f.vz_air_on_acf;
    f.alpha = rtd * std::atan2(ay, az);
    f.beta = rtd * std::atan2(ax, std::fabs(az));
    f.sin_alph = std::sin(f.alpha * dtr);
    f.cos_alph = std::cos(f.alpha * dtr);
    f.sin_beta = std::sin(f.beta * dtr);
    f.cos_beta = std::cos(f.beta * dtr);
    f.AV_msc = std::sqrt(ax * ax + ay * ay + az * az);
}

void integ_substep(int step)
{
    flt_struct& f = flt[0];
    const float dt = mnw.prd_FM;
    set_vel_flight(step);
    integ_attitude(f, dt);
    integ_position(f, dt);
    integ_air_data(f);
    update_flight_instruments();
    integ_derived(f);
    // the force build-up's dump covers exactly one sub-step
    if (mnw.cyc_out) mnw.cyc_out = 0;
}

// Body point (x, y, z) of aircraft p in the local frame, single precision.
void integ_body_point(int p, float x, float y, float z, float* out)
{
    const flt_struct& f = flt[p];
    any_to_wrl(x, y, z, &out[0], &out[1], &out[2], f.sin_psi, f.cos_psi, f.sin_the, f.cos_the, f.sin_phi,
               f.cos_phi);
    out[0] += float(f.dob_x);
    out[1] += float(f.dob_y);
    out[2] += float(f.dob_z);
}

void integ_tow_winch()
{
    const bool tow = stg.tow_waiting || stg.tow_inprog;
    const bool winch = stg.win_waiting || stg.win_inprog;
    if (!tow && !winch) return;
    float(&line)[2][3] = env.tow_line;
    const veh_struct& v = veh[0];
    // the winch hook takes the line when both are set
    if (winch)
        integ_body_point(0, 0.0f, v.win_hook_Y, v.win_hook_Z, line[0]);
    else
        integ_body_point(0, 0.0f, v.tow_hook_Y, v.tow_hook_Z, line[0]);
    if (tow) integ_body_point(1, 0.0f, veh[1].win_hook_Y, veh[1].win_hook_Z, line[1]);
    if (winch)
        for (int k = 0; k < 3; k++) line[1][k] = stg.winxyz[k];
}

void integ_sling()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    float(&line)[2][3] = env.jet_line;
    if (v.jett_is_slung && f.m_jettison > 0.01f) {
        integ_body_point(0, v.jett_xyz[0], v.jett_xyz[1], v.jett_xyz[2], line[0]);
        for (int k = 0; k < 3; k++) line[1][k] += env.jet_vel[k] * mnw.prd_FM;
        return;
    }
    // no load to swing: the line hangs straight down, ready for one
    line[1][0] = float(f.dob_x);
    line[1][1] = float(f.dob_y - double(f.jett_len));
    line[1][2] = float(f.dob_z);
    env.jet_vel[0] = f.vx;
    env.jet_vel[1] = f.vy;
    env.jet_vel[2] = f.vz;
}

void integ_ground_proximity()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (!mnw.puff05 || !(v.warn1_EQ || v.warn2_EQ) || !stg.warn_bb) return;
    stg.BB_pullup = stg.BB_sinkrate = stg.BB_gear = 0;
    const float h = f.y_agl_mtr * con.mtrstoft;
    if (!(h < 2500.0f)) return;
    const float vs = f.vy * con.msctofpm;
    float sink = 0.0f, pullup = 0.0f;
    if (v.warn1_EQ) {
        sink = -1.6f * h - 1000.0f;
        pullup = -2.2f * h - 1500.0f;
    }
    if (v.warn2_EQ) {
        sink = -4.0f * h - 1000.0f;
        pullup = -5.5f * h - 1500.0f;
    }
    if (vs < pullup)
        stg.BB_pullup = 1;
    else if (vs < sink)
        stg.BB_sinkrate = 1;
    else if (f.gear_handle == 0 && h < 500.0f && f.vy < 0.0f && f.v_ind_kts < v.Vfe_kts)
        stg.BB_gear = 1;
}

}  // namespace

void FM_air_data_now()
{
    flt_struct& f = flt[0];
    integ_derived(f);
    integ_air_data(f);
}

void update_with_fullsim2(int p)
{
    if (p != 0) {
        MACIBM_alert(0, "I cannot do a update_with_fullsim2 with p!=0!", "", "", "", ALERT_FATAL);
        return;
    }
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];

    // On the ground the struts and the parked tread are stiff springs,
    // stepped explicitly: at a long frame they take shorter sub-steps than
    // the two halves, which would rock the aircraft on its gear and walk it
    // round.
    const float frame = mnw.prd_FM;
    const int n = f.onground_any ? intlim(int(std::ceil(frame / INTEG_GROUND_SUBSTEP_S - 0.001f)), 2, 8) : 2;
    mnw.prd_FM = frame / float(n);
    for (int k = 0; k < n; k++) integ_substep(k == 0 ? 0 : 1);
    mnw.prd_FM = frame;

    mnw.dis_travelled += mnw.prd_FM * f.V_msc;
    integ_weapons(p);
    f.stall_warning = (f.v_ind_kts > 0.25f * v.Vs_kts && f.alpha > v.stall_warn_aoa) ? 1 : 0;
    integ_tow_winch();
    integ_sling();
    integ_ground_proximity();
}
