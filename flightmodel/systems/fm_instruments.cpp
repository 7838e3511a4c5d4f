// What the user aircraft's flight instruments indicate: airspeed and
// altimeter with pitot and static blockages, turn coordinator, slip ball,
// vertical speed, the magnetic compass with its turning and acceleration
// errors, and the vacuum and electric gyros that spin up, run down and
// tumble when slow.
#include "flightmodel/flightmodel.h"

#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "records/rec_nav.h"
#include "platform/platform.h"
#include "world/world.h"

#include <cmath>

namespace {

// Readings when the pitot tube or the static port last worked; they outlive
// a flight start.
float pitot_ref_spd, pitot_ref_alt_pitot, pitot_ref_alt_static, pitot_ref_vvi;
// The altimeter's own reading before the setting is added: a failed
// altimeter holds it, and the setting goes on top once per sub-step.
float alt_base_ft;
// Pitch and roll toward which each gyro tumbles as its rotor slows.
float the_fail_err[2], phi_fail_err[2];

bool ins_inverter_works()
{
    for (int n = 0; n < 2; n++)
        if (stg.inverter[n] != 0 && flt[0].fail_stat[50 + n] != 6) return true;
    return false;
}

float ins_rand() { return float(hl_rand()) / 32767.0f; }

// A draw of `span` x rand - span / 2 pushed out of -15 ... 15.
float ins_tumble_draw(float span)
{
    const float x = span * ins_rand() - 0.5f * span;
    if (x >= -15.0f && x <= 15.0f) return (x < 0.0f) ? -15.0f : 15.0f;
    return x;
}

void ins_draw_tumble_offsets()
{
    for (int g = 0; g < 2; g++) {
        the_fail_err[g] = ins_tumble_draw(90.0f);
        // nose-down tumbles are drawn once more: most gyros tumble nose up
        if (the_fail_err[g] < 0.0f) the_fail_err[g] = ins_tumble_draw(90.0f);
    }
    for (int g = 0; g < 2; g++) phi_fail_err[g] = ins_tumble_draw(60.0f);
}

void ins_compass(flt_struct& f, float dt)
{
    const float dtr = con.degtorad;
    const float psi = f.psi;
    float d = 0.0f;
    if (psi >= 0.0f && psi <= 180.0f) d = std::fabs(psi - 90.0f);
    if (psi >= 180.0f && psi <= 360.0f) d = std::fabs(psi - 270.0f);
    d = 90.0f - d;
    const float e_a = -f.ax * d * 0.2f * fltlim(f.V_msc, 0.0f, 1.0f);

    const float T = std::tan((45.0f - 0.5f * float(f.dob_lat)) * dtr);
    const float pm = f.psi_mag_act * dtr;
    const float A = con.radtodeg * std::atan2(std::sin(pm) * f.cos_phi - T * f.sin_phi, std::cos(pm));

    const float target = fltwrap(A + e_a, -180.0f, 180.0f);
    const float current = fltwrap(f.com_ind_mag, -180.0f, 180.0f);
    const float diff = fltwrap(target - current, -180.0f, 180.0f);
    f.com_ind_mag = fltwrap(f.com_ind_mag + diff * dt, 0.0f, 360.0f);
}

}  // namespace

void FM_reset_instrument_state()
{
    pitot_ref_spd = pitot_ref_alt_pitot = pitot_ref_alt_static = pitot_ref_vvi = 0.0f;
    alt_base_ft = 0.0f;
    the_fail_err[0] = the_fail_err[1] = phi_fail_err[0] = phi_fail_err[1] = 0.0f;
}

void FM_gyro_tumble_offsets(float* the_err, float* phi_err)
{
    for (int g = 0; g < 2; g++) {
        the_err[g] = the_fail_err[g];
        phi_err[g] = phi_fail_err[g];
    }
}

void update_flight_instruments()
{
    flt_struct& f = flt[0];
    const float dt = mnw.prd_FM;
    const char* fs = f.fail_stat;

    const float E = tot_volt_avail();
    const bool turn_power = E > 0.1f;
    const float roll_in = turn_power ? 0.1f * f.P + 0.6333f * f.R : 0.0f;
    const float yaw_in = turn_power ? 0.6333f * f.R : 0.0f;

    if (f.pitot_ice < 0.1f && fs[1] != 6) f.v_ind_kts = f.AV_sig_kts * f.cos_alph;
    if (fs[3] != 6) alt_base_ft = float(f.dob_ele) * con.mtrstoft;
    f.h_ind_ft = alt_base_ft;

    if (fs[4] != 6) {
        f.TR_roll_ind_deg = (1.0f - 2.0f * dt) * f.TR_roll_ind_deg + 2.0f * dt * fltlim(8.696f * roll_in, -60.0f, 60.0f);
        f.TR_hdng_ind_deg = (1.0f - 2.0f * dt) * f.TR_hdng_ind_deg + 2.0f * dt * fltlim(8.696f * yaw_in, -60.0f, 60.0f);
    }
    f.slip_ind_deg = (1.0f - 0.5f * dt) * f.slip_ind_deg +
                     0.5f * dt * fltlim(con.radtodeg * std::atan2(f.g_side, f.g_nrml), -8.0f, 8.0f);
    if (fs[6] != 6) f.vvi_ind_fpm = (1.0f - 2.0f * dt) * f.vvi_ind_fpm + 2.0f * dt * f.Vh_fpm;

    const bool pitot_works = fs[52] != 6;
    const bool static_works = fs[53] != 6;
    if (pitot_works) {
        pitot_ref_spd = f.v_ind_kts;
        pitot_ref_alt_pitot = f.h_ind_ft;
    }
    if (static_works) {
        pitot_ref_alt_static = f.h_ind_ft;
        pitot_ref_vvi = f.vvi_ind_fpm;
    } else {
        f.vvi_ind_fpm = pitot_ref_vvi;
        f.h_ind_ft = pitot_ref_alt_static;
    }
    // a blocked pitot traps its pressure: the airspeed follows the altitude
    if (!pitot_works) f.v_ind_kts = pitot_ref_spd + 0.05f * (f.h_ind_ft - pitot_ref_alt_pitot);
    f.h_ind_ft += 1000.0f * (nav.baro_setting_HG - con.sl_P_pas * con.pasto_hg);

    ins_compass(f, dt);

    f.gyro_force[0] = f.vacuum;
    f.gyro_force[1] = (E > 0.1f && ins_inverter_works()) ? E : 0.0f;
    const float u = 2.0f * ins_rand() - 1.0f;
    f.dg_drift[0] = fltwrap(f.dg_drift[0] + (u - 0.05f * f.R) * dt, -180.0f, 180.0f);

    manage_gyro(0);
    manage_gyro(1);
}

void manage_gyro(int g)
{
    if (g < 0 || g > 1) return;
    flt_struct& f = flt[0];
    const float dt = mnw.prd_FM;
    if (mnw.first_miss_cycle) ins_draw_tumble_offsets();

    const float k = (f.gyro_force[g] > f.gyro_spin[g]) ? dt / 5.0f : dt / 60.0f;
    f.gyro_spin[g] = fltlim((1.0f - k) * (f.gyro_spin[g] - 0.0025f * dt) + k * f.gyro_force[g], 0.0f, 1.0f);

    // the attitude over the local level at the aircraft
    const int pl = (env.planet == 1) ? 1 : 0;
    const float latref = env.lat_sou + lat_secs_os[pl];
    const float lonref = env.lon_wes + lon_secs_os[pl];
    float qa[4];
    axis_shift_to_quat(latref - float(f.dob_lat), lonref - float(f.dob_lon), qa);
    qa[1] = -qa[1];
    qa[2] = -qa[2];
    qa[3] = -qa[3];
    float ql[4];
    mul_quat(qa, f.q, ql);
    float psi_l, the_l, phi_l;
    quat_to_euler(ql, &psi_l, &the_l, &phi_l);
    psi_l += env.mag_var;

    const float s = std::sqrt(fltlim(2.0f * f.gyro_spin[g], 0.0f, 1.0f));
    const float s2 = s * s;
    const float e_the = fltwrap(((1.0f - s) * the_fail_err[g] + the_l - f.the_ind[g]) * s2, -180.0f, 180.0f);
    const float e_phi = fltwrap(((1.0f - s) * phi_fail_err[g] + phi_l - f.phi_ind[g]) * s2, -180.0f, 180.0f);
    const float e_psi = fltwrap((psi_l + f.dg_drift[g] - f.psi_ind_mag[g]) * s2, -180.0f, 180.0f);

    if (f.fail_stat[2] != 6 && (g == 0 || (tot_volt_avail() > 0.1f && ins_inverter_works()))) {
        f.the_ind[g] = fltwrap(f.the_ind[g] + e_the, -180.0f, 180.0f);
        f.phi_ind[g] = fltwrap(f.phi_ind[g] + e_phi, -180.0f, 180.0f);
    }
    if (f.fail_stat[5] != 6) f.psi_ind_mag[g] = fltwrap(f.psi_ind_mag[g] + e_psi, 0.0f, 360.0f);
    f.the_ind[g] = fltlim(f.the_ind[g], -55.0f, 55.0f);
}
