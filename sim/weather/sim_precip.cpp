// Ambient cloud and precipitation at the user aircraft from the cloud-density
// grid, and the drift of the cloud field (and its shadow) with the wind at
// the cloud layer.
#include "sim/sim.h"

#include "records/rec_atm.h"
#include "records/rec_render.h"
#include "render/render.h"

#include <cmath>

// A value that is no number gives lo: it becomes a grid index.
static float precip_limit(float v, float lo, float hi)
{
    return !(v >= lo) ? lo : (v > hi ? hi : v);
}

static int precip_clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

void SIM_precip_step()
{
    const int prim = atm.prim_layer == 0 ? 0 : 1;
    const float mid = 0.5f * (atm.base_h_MSL[prim] + atm.tops_h_MSL[prim]);
    const float t_mid = find_temp_cel(mid);

    int ix, iy, iz;
    cloud_parcel_index(float(wx_acf.x), float(wx_acf.ele), float(wx_acf.z), &ix, &iy, &iz);

    float m = 0.0f, c = 0.0f;
    for (int dx = -1; dx <= 1; dx++) {
        const int x = precip_clamp(ix + dx, 0, CLD_GRID_X - 1);
        for (int dz = -1; dz <= 1; dz++) {
            const int z = precip_clamp(iz + dz, 0, CLD_GRID_Z - 1);
            for (int dy = -1; dy <= 1; dy++) m += parcel_rho[x][precip_clamp(iy + dy, 0, CLD_GRID_Y - 1)][z];
            for (int dy = 0; dy < 20; dy++) c += parcel_rho[x][precip_clamp(iy + dy, 0, CLD_GRID_Y - 1)][z];
        }
    }
    m /= 27.0f;
    c /= 18.0f;
    const float p = precip_limit((c - 0.25f) / 0.75f, 0.0f, 1.0f);

    const float k = mnw.prd_FM;
    const float t = con.lcl_T_cel;  // as the previous frame left it
    atm.level_rat_amb = (1.0f - k) * atm.level_rat_amb + k * m;
    atm.rain_rat_amb = (1.0f - k) * atm.rain_rat_amb + k * p * precip_limit((t + 1.0f) * 0.5f, 0.0f, 1.0f);
    atm.snow_rat_amb = (1.0f - k) * atm.snow_rat_amb + k * p * precip_limit((t - 1.0f) * -0.5f, 0.0f, 1.0f);
    atm.hail_rat_amb =
        (1.0f - k) * atm.hail_rat_amb + k * p * precip_limit(1.0f - 0.1f * std::fabs(t_mid), 0.0f, 1.0f);
}

// Wraps v into -half ... +half of an extent (left alone when the extent is 0).
static float precip_wrap(float v, float extent)
{
    extent = std::fabs(extent);
    if (extent == 0.0f || !std::isfinite(v)) return v;
    const float half = 0.5f * extent;
    v = std::fmod(v + half, extent);
    if (v < 0.0f) v += extent;
    return v - half;
}

void SIM_cloud_drift_step()
{
    const int prim = atm.prim_layer == 0 ? 0 : 1;
    const float mid = 0.5f * (atm.base_h_MSL[prim] + atm.tops_h_MSL[prim]);
    float spd, dir, shear_spd, shear_dir, turb;
    get_wind(mid, &spd, &dir, &shear_spd, &shear_dir, &turb);
    const float a = (dir - wx_acf.mag_var) * con.degtorad;
    const float v = spd * con.ktstomsc * mnw.prd_FM;
    ren.cld_buc00_origin_x = precip_wrap(ren.cld_buc00_origin_x - v * std::sin(a), ren.all_bucs_dx);
    ren.cld_buc00_origin_z = precip_wrap(ren.cld_buc00_origin_z + v * std::cos(a), ren.all_bucs_dz);

    ren.shad_x1 = ren.cld_buc00_origin_x;
    ren.shad_z1 = ren.cld_buc00_origin_z;
    const float f = ren.shadow_final_tex == 423 ? 8.0f : 1.0f;
    ren.shad_dspm = ren.cld_buc_dx != 0.0f ? f / (ren.cld_buc_dx * 8.0f) : 0.0f;
    ren.shad_dtpm = ren.cld_buc_dz != 0.0f ? -f / (ren.cld_buc_dz * 8.0f) : 0.0f;
}
