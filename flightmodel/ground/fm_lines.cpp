// Lines from the user aircraft: the aerotow rope to the tug, the winch
// cable, and a slung load, which this block also accelerates. The line ends
// in world axes are kept by the aircraft's integration once per frame.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "platform/platform.h"
#include "world/world.h"

#include <cmath>

namespace {

// A sailplane's weak link is rated about its heaviest weight pulled along
// the cable (a 500 kg single-seater flies on a 600 daN link): the winch eases
// its pull there, as a winch driver keeps a launch off the link.
constexpr float WINCH_LINK_WEIGHTS = 1.2f;

float ramp_up;   // winch pull ramp, 0 ... 1
float prev_len;  // slung-load line length of the previous sub-step, m; 0 with no load

// atan(num / den) in degrees; a force with no axial part stands at +-90 (0
// when there is no force at all).
float ratio_angle(float num, float den)
{
    if (den != 0.0f) return std::atan(num / den) * con.radtodeg;
    if (num > 0.0f) return 90.0f;
    if (num < 0.0f) return -90.0f;
    return 0.0f;
}

void tow_and_winch()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float dt = mnw.prd_FM;
    const float* a = env.tow_line[0];
    const float* b = env.tow_line[1];
    float dx, dy, dz, len, ang;
    line_getlenang(a[0], b[0], a[1], b[1], a[2], b[2], &dx, &dy, &dz, &len, &ang);

    // what is hooked up at the start of the sub-step; a cable released
    // below still pulls in this one
    const int tow = (stg.tow_waiting || stg.tow_inprog);
    const int win = (stg.win_waiting || stg.win_inprog);

    float rate = 0.0f;
    if (stg.win_inprog) {
        ramp_up = fltlim(ramp_up + 0.2f * dt, 0.0f, 1.0f);
        rate = (45.0f * con.ktstomsc - atm.wind_spd_msc * std::cos((atm.wind_dir_true - f.psi) * con.degtorad)) *
               ramp_up;
        if (std::fabs(ang) > 45.0f) rate *= 0.5f;
        if (std::fabs(ang) > 60.0f) stg.win_inprog = 0;  // this sub-step still pulls
        stg.win_len -= rate * dt;
    }

    float rest = 0.0f, far_v = 0.0f;
    if (tow) {
        rest = 55.0f;
        far_v = flt[1].V_msc;
    }
    if (win) {
        rest = stg.win_len;
        far_v = rate;
    }
    const float mass = fltmax2(f.m_total, 1.0f);
    float ten = fltmax2(((len - rest) - (f.V_msc - far_v)) * mass, 1.0f);
    if (win) {
        const float link = WINCH_LINK_WEIGHTS * v.m_max * con.g;
        if (link > 1.0f && ten > link) {
            // the drum slips: it pays out what it cannot hold at the link's rating
            ten = link;
            stg.win_len = len - (f.V_msc - far_v) - link / mass;
        }
    }

    float fxt = 0.0f, fyt = 0.0f, fzt = 0.0f;
    if (tow) line_getforces(ten, len, 0.0f, v.tow_hook_Y, v.tow_hook_Z, dx, dy, dz, &fxt, &fyt, &fzt);
    if (win) line_getforces(ten, len, 0.0f, v.win_hook_Y, v.win_hook_Z, dx, dy, dz, &fxt, &fyt, &fzt);
    env.tow_line_alph = ratio_angle(fyt, fzt);
    env.tow_line_beta = ratio_angle(fxt, fzt);
}

void slung_load()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float dt = mnw.prd_FM;
    const float m = f.m_jettison;
    const float* a = env.jet_line[0];
    float* b = env.jet_line[1];
    float dx, dy, dz, len, ang;
    line_getlenang(a[0], b[0], a[1], b[1], a[2], b[2], &dx, &dy, &dz, &len, &ang);

    const float s = len - f.jett_len;
    float r = (len - prev_len) / dt;
    if (prev_len == 0.0f || s < 0.0f) r = 0.0f;
    prev_len = len;

    const float ten = fltlim((s + r) * m * con.g * 5.0f, 1.0f, fltmax2(5.0f * m * con.g, 1.0f));
    float fxt, fyt, fzt;
    line_getforces(ten, len, v.jett_xyz[0], v.jett_xyz[1], v.jett_xyz[2], dx, dy, dz, &fxt, &fyt, &fzt);

    f.jett_size = std::sqrt(1.5f * m / (2000.0f * con.lbstokgs));
    const float area = f.jett_size * f.jett_size;
    // the same 1 m floor as the pull on the aircraft: a load at its
    // attachment has no line direction
    const float L = (len > 1.0f) ? len : 1.0f;
    const float d[3] = {dx, dy, dz};
    float acc[3];
    for (int c = 0; c < 3; c++) {
        const float vc = env.jet_vel[c];
        acc[c] = (-ten * d[c] / L - area * 1.0f * vc * std::fabs(vc) * con.lcl_r_met * 0.5f) / m;
    }

    const float rest_y = f.terrain_y_cg + 0.5f * f.jett_size;
    if (b[1] < rest_y) {
        b[1] = rest_y;
        env.jet_vel[1] = 0.0f;
        acc[1] = con.lcl_g;
        for (int c = 0; c < 3; c += 2) {
            const float vc = env.jet_vel[c];
            acc[c] -= con.lcl_g * fltmin2(std::fabs(vc), 1.0f) * ((vc < 0.0f) ? -1.0f : 1.0f);
        }
    }
    env.jet_vel[0] += acc[0] * dt;
    env.jet_vel[1] += (acc[1] - con.lcl_g) * dt;
    env.jet_vel[2] += acc[2] * dt;
}

}  // namespace

void line_getlenang(float x1, float x2, float y1, float y2, float z1, float z2, float* dx, float* dy,
                    float* dz, float* len, float* ang)
{
    *dx = x2 - x1;
    *dy = y2 - y1;
    *dz = z2 - z1;
    *len = std::sqrt(*dx * *dx + *dy * *dy + *dz * *dz);
    const float h = std::sqrt(*dx * *dx + *dz * *dz);
    *ang = std::atan2(-*dy, h) * con.radtodeg;
}

void line_getforces(float ten, float len, float x, float y, float z, float dx, float dy, float dz, float* fxt,
                    float* fyt, float* fzt)
{
    const flt_struct& f = flt[0];
    const float L = (len <= 1.0f) ? 1.0f : len;
    wrl_to_any(ten * dx / L, ten * dy / L, ten * dz / L, fxt, fyt, fzt, f.sin_psi, f.cos_psi, f.sin_the,
               f.cos_the, f.sin_phi, f.cos_phi);
    addFaprop(0, *fzt, x, y);
    addFsprop(0, *fxt, y, z);
    addFnprop(0, *fyt, x, z);
}

void FM_reset_lines_state()
{
    ramp_up = 0.0f;
    prev_len = 0.0f;
}

void FM_lines()
{
    // the winch's pull builds up again after any sub-step without a launch under way
    if (!stg.win_inprog) ramp_up = 0.0f;
    if (stg.tow_waiting || stg.tow_inprog || stg.win_waiting || stg.win_inprog) tow_and_winch();
    if (veh[0].jett_is_slung && flt[0].m_jettison > 0.01f)
        slung_load();
    else
        prev_len = 0.0f;
}
