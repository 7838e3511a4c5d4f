// The sea surface, one travelling sine wave set by the weather, and the
// force of the water on one keel point of a float, hull or fuselage:
// buoyancy, vertical damping, planing lift, drag and side force.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_atm.h"
#include "records/rec_flight.h"
#include "platform/platform.h"

#include <cmath>

namespace {

// Computes wave height at a world position and turns the depth of one body panel below it into
// forces on the user aircraft. A point is carried from aircraft to world axes, compared with
// wave_h, and its forces are rotated back and added to the gear force sums. Both rotations use the
// cached attitude sines and cosines, so those must match the current attitude.
constexpr int BODY_SECTIONS = 20;
constexpr int BODY_RING = 18;

// The wave's direction as a whole degree within the sine tables.
int wave_dir_index()
{
    const int d = atm.wave_dir;
    return (d >= 0 && d <= 360) ? d : intwrap(d, 0, 359);
}

}  // namespace

// Returns y, the still-water level, plus the wave's offset. The offset spans half the wave height
// each way: a 2 m wave a quarter cycle along gives y + 1 m.
float wave_h(float x, float y, float z)
{
    // A wave lower than 0.1 ft, or one without a length, leaves a flat sea.
    if (atm.wave_height * con.mtrstoft <= 0.1f || !(atm.wave_length > 0.0f)) return y;
    const int th = wave_dir_index();
    const float wave_dis = atm.wave_speed * mnw.totl_time;
    // Direction 0 moves the wave towards +z, which is heading 180, so wave_dir is where the wave
    // comes from.
    const float wave_x = -wave_dis * lookup_sin[th];
    const float wave_z = wave_dis * lookup_cos[th];
    const float cycles_off =
        ((z - wave_z) * lookup_cos[th] - (x - wave_x) * lookup_sin[th]) / atm.wave_length;
    return float(y + 0.5f * atm.wave_height * std::sin(2.0f * con.pi * cycles_off));
}

// Returns 1 when the point is at or under the surface and its forces were added, and 0 for a dry
// point or an index without a full panel.
int handle_float_point(int en, int s, int r, float x_acf, float y_acf, float z_acf)
{
    // the panel reaches to the next section and the neighbouring ring points
    if (en < 0 || en >= FLT_PARTS || s < 0 || s + 1 >= BODY_SECTIONS || r < 1 || r + 1 >= BODY_RING) return 0;

    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float rho = con.planet_rho_water;

    // Rotation rates crossed with the arm give the point's own velocity, so a pitching or rolling
    // hull is damped too.
    const float pvx = y_acf * f.Prad - z_acf * f.Rrad;
    const float pvy = -x_acf * f.Prad - z_acf * f.Qrad;
    const float pvz = x_acf * f.Rrad + y_acf * f.Qrad;
    float x_glo, y_glo, z_glo, vx_glo, vy_glo, vz_glo;
    any_to_wrl(x_acf, y_acf, z_acf, &x_glo, &y_glo, &z_glo, f.sin_psi, f.cos_psi, f.sin_the, f.cos_the,
               f.sin_phi, f.cos_phi);
    x_glo += float(f.dob_x);
    y_glo += float(f.dob_y);
    z_glo += float(f.dob_z);
    any_to_wrl(pvx, pvy, pvz, &vx_glo, &vy_glo, &vz_glo, f.sin_psi, f.cos_psi, f.sin_the, f.cos_the, f.sin_phi,
               f.cos_phi);
    vx_glo += f.vx;
    vy_glo += f.vy;
    vz_glo += f.vz;

    const float depth = wave_h(x_glo, f.terrain_y_cg, z_glo) - y_glo;
    if (depth < 0.0f) return 0;

    const float hpath_water = fltwrap(std::atan2(vx_glo, -vz_glo) * con.radtodeg, 0.0f, 360.0f);
    const float beta_water = fltwrap(f.psi - hpath_water, -180.0f, 180.0f);
    const float v_glo = std::sqrt(vx_glo * vx_glo + vy_glo * vy_glo + vz_glo * vz_glo);
    const float sinhpath = std::sin(hpath_water * con.degtorad);
    const float coshpath = std::cos(hpath_water * con.degtorad);

    // The two half-differences average to half the distance between the neighbouring ring points.
    const float dXf = 0.5f * (v.body_X[en][s][r - 1] - v.body_X[en][s][r]) +
                      0.5f * (v.body_X[en][s][r] - v.body_X[en][s][r + 1]);
    const float dYf = v.body_Y[en][s + 1][r] - v.body_Y[en][s][r];
    const float dZf = v.body_Z[en][s + 1][r] - v.body_Z[en][s][r];
    const float dX = dXf;
    const float dY = dYf * f.cos_the - dZf * f.sin_the;
    const float dZ = dZf * f.cos_the + dYf * f.sin_the;

    // Keeps the divisor at least 0.01 in size with its sign. With dZ 0.5, a dY of -0.1 gives slope
    // -0.2 and planing lift; +0.1 is held to 0 and gives none.
    const float dZs = (std::fabs(dZ) > 0.01f) ? dZ : ((dZ < 0.0f) ? -0.01f : 0.01f);
    const float slope = fltlim(dY / dZs, -2.0f, 0.0f);

    const float wet_area = std::fabs(dXf * dZf);
    const float cap_area = fltmax2(-dX * dY, 0.0f);
    const float sid_area = std::fabs(dZ * dY);

    const float displacement = depth * wet_area;
    const float Q = 0.5f * rho * v_glo * v_glo;

    const float nrmlforce_B_vrt = displacement * rho * con.g;
    // Speed times its absolute value keeps the sign, so damping opposes both sinking and rising.
    const float nrmlforce_D_vrt = -vy_glo * std::fabs(vy_glo) * wet_area * rho;
    const float nrmlforce_M_vrt = -v_glo * slope * cap_area * std::fabs(v_glo) * rho;

    const float sbw = std::sin(beta_water * con.degtorad);
    const float cbw = std::cos(beta_water * con.degtorad);
    const float axilforce_F_pat = (0.0016f * wet_area + 0.025f * cap_area + 0.25f * sid_area * std::fabs(sbw)) * Q;
    // The sine-cosine product vanishes at 0 and 90 degrees of slip and peaks at 45.
    const float sideforce_P_pat = 0.1f * sid_area * sbw * cbw * Q;

    // Each world component from this point is held within the aircraft's weight; the sum over
    // several points may exceed it.
    const float wlim = f.m_total * con.g;
    const float f_nrml_wrl = fltlim(nrmlforce_B_vrt + nrmlforce_D_vrt + nrmlforce_M_vrt, -wlim, wlim);
    // Drag acts against the track: on heading 0, motion is towards -z and drag is +z.
    const float f_axil_wrl = fltlim(axilforce_F_pat * coshpath + sideforce_P_pat * sinhpath, -wlim, wlim);
    const float f_side_wrl = fltlim(sideforce_P_pat * coshpath - axilforce_F_pat * sinhpath, -wlim, wlim);

    float fx_veh, fy_veh, fz_veh;
    wrl_to_any(f_side_wrl, f_nrml_wrl, f_axil_wrl, &fx_veh, &fy_veh, &fz_veh, f.sin_psi, f.cos_psi, f.sin_the,
               f.cos_the, f.sin_phi, f.cos_phi);
    addFsgear(0, fx_veh, y_acf, z_acf);
    addFngear(0, fy_veh, x_acf, z_acf);
    addFagear(0, fz_veh, x_acf, y_acf);

    if (mnw.puff10) {
        const float puff_size = 0.5f * std::sqrt(dY * dY + dX * dX + dZ * dZ) * std::sqrt(0.006f * v_glo);
        if (puff_size > 0.01f * v.size_tot)
            world_imports.spawn_puff(x_glo, y_glo, z_glo, vx_glo, vy_glo, vz_glo, puff_size, 22, 1.0f);
    }
    return 1;
}
