// The air at a point: the steady wind of the weather plus a drifting field
// of sinusoids for turbulence, thermal lift in randomly chosen terrain cells
// and ridge lift where the wind meets a slope. One updating call per
// sub-step steps the field; every other call only evaluates it.
#include "flightmodel/flightmodel_local.h"

#include "records/rec_atm.h"
#include "records/rec_flight.h"
#include "platform/platform.h"
#include "world/world.h"

#include <cmath>

namespace {

constexpr float wave_len = 60.0f;  // base wavelength of the sinusoids, m

float wind_os_x, wind_os_y, wind_os_z;  // drift with the wind, within +-1000 m
float term_os_x, term_os_y, term_os_z;  // random target offset, +-25 m
float crnt_os_x, crnt_os_y, crnt_os_z;  // random offset lagging toward the target
float totl_os_x, totl_os_y, totl_os_z;  // total offset of the field
float totl_os_t;                        // phase time, s
float trb_rat;                          // amplitude of each sinusoid / 10 m/s
float therm_vy;                         // thermal lift at the aircraft, m/s
float slope_vy;                         // ridge lift at the aircraft, m/s

float wrap_drift(float v)
{
    while (v < -1000.0f) v += 2000.0f;
    while (v > 1000.0f) v -= 2000.0f;
    return v;
}

float random_offset() { return float(hl_rand()) * 50.0f / 32767.0f - 25.0f; }

// randrat at a cell-derived index; the remainder is taken non-negative so
// that a stray negative index still picks a table entry.
float cell_rat(int k)
{
    int i = k % randrat_dim;
    if (i < 0) i += randrat_dim;
    return randrat[i];
}

void wind_update()
{
    const flt_struct& f = flt[0];
    const float dt = mnw.prd_FM;

    wind_os_x = wrap_drift(wind_os_x + atm.wind_X_msc * dt);
    wind_os_y = wrap_drift(wind_os_y + atm.wind_Y_msc * dt);
    wind_os_z = wrap_drift(wind_os_z + atm.wind_Z_msc * dt);

    if (mnw.puff1) {
        term_os_x = random_offset();
        term_os_y = random_offset();
        term_os_z = random_offset();
    }
    crnt_os_x = (1.0f - dt) * crnt_os_x + dt * term_os_x;
    crnt_os_y = (1.0f - dt) * crnt_os_y + dt * term_os_y;
    crnt_os_z = (1.0f - dt) * crnt_os_z + dt * term_os_z;

    totl_os_x = crnt_os_x + wind_os_x;
    totl_os_y = crnt_os_y + wind_os_y;
    totl_os_z = crnt_os_z + wind_os_z;
    totl_os_t += dt;

    // half strength on the ground, fading to a tenth high above the weather
    const float h = fltlim(f.y_agl_mtr / 20.0f, 0.5f, 1.0f);
    const float top = fltmax2(6000.0f, atm.set_wind_alt_mtrs[2]);
    const float a = fltlim((top + 2000.0f - float(f.dob_ele)) / 1000.0f, 0.1f, 1.0f);
    trb_rat = (atm.level_rat_amb * 0.5f + atm.now_turb_inc * 0.05f) * h * a;

    const float ratio = (atm.therm_prt > cell_rat(f.i * f.j)) ? cell_rat(f.i + f.j) + 0.5f : 0.0f;
    const float H = atm.therm_alt_ft * con.fttomtrs;
    const float u = fltlim((H + 500.0f - f.y_agl_mtr) / 1000.0f, 0.0f, 1.0f);
    const float g = fltlim(f.y_agl_mtr * 0.01f, 0.0f, 1.0f);
    therm_vy = ratio * atm.therm_vvi_fpm * con.fpmtomsc * u * g;

    const float r = fltlim(1.0f - f.y_agl_mtr * 0.001f, 0.0f, 1.0f);
    slope_vy = (-atm.wind_X_msc * env.terrain_nrm[0] - atm.wind_Z_msc * env.terrain_nrm[2]) * r;
}

// Phase of one sinusoid at offset d along its axis, rad.
float phase(float k, float d) { return con.pim2 * k * d / wave_len + totl_os_t; }

}  // namespace

void FM_reset_wind_state()
{
    wind_os_x = wind_os_y = wind_os_z = 0.0f;
    term_os_x = term_os_y = term_os_z = 0.0f;
    crnt_os_x = crnt_os_y = crnt_os_z = 0.0f;
    totl_os_x = totl_os_y = totl_os_z = 0.0f;
    totl_os_t = 0.0f;
    trb_rat = therm_vy = slope_vy = 0.0f;
}

void ret_wind_spds_wrl(float x, float y, float z, float* vx, float* vy, float* vz, int update)
{
    if (update) wind_update();
    const float dx = x - totl_os_x;
    const float dy = y - totl_os_y;
    const float dz = z - totl_os_z;
    *vx = atm.wind_X_msc;
    *vy = atm.wind_Y_msc + slope_vy + therm_vy;
    *vz = atm.wind_Z_msc;
    const float amp = 10.0f * trb_rat;
    if (amp == 0.0f) return;  // calm air: spare the elements nine sinusoids each
    *vx += amp * (std::sin(phase(1.4f, dx)) - std::cos(phase(0.9f, dy)) + std::sin(phase(0.8f, dz)));
    *vy += amp * (std::cos(phase(0.8f, dx)) + std::sin(phase(1.3f, dy)) - std::cos(phase(1.2f, dz)));
    *vz += amp * (std::sin(phase(0.7f, dx)) + std::cos(phase(0.6f, dy)) - std::sin(phase(0.7f, dz)));
}

void ret_wind_spds_acf(float x, float y, float z, float* vx, float* vy, float* vz, int update)
{
    const flt_struct& f = flt[0];
    float wx, wy, wz;
    any_to_wrl(x, y, z, &wx, &wy, &wz, f.sin_psi, f.cos_psi, f.sin_the, f.cos_the, f.sin_phi, f.cos_phi);
    wx += float(f.dob_x);
    wy += float(f.dob_y);
    wz += float(f.dob_z);
    float ax, ay, az;
    ret_wind_spds_wrl(wx, wy, wz, &ax, &ay, &az, update);
    wrl_to_any(ax - f.vx, ay - f.vy, az - f.vz, vx, vy, vz, f.sin_psi, f.cos_psi, f.sin_the, f.cos_the,
               f.sin_phi, f.cos_phi);
}
