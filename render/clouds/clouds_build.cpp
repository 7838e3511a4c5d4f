// Building the cloud field from the weather: layered value noise for each
// puff layer, shaped by rain and storm and faded towards the field's edges,
// towers grown upward from dense columns, then puffs scattered wherever the
// density passes a cut-off.
#include "records/rec_atm.h"
#include "records/rec_render.h"
#include "render/render_local.h"

#include <cmath>
#include <cstring>

// Base offset and noise gain of a puff layer's density, by type 3, 4, 5.
static void build_shape(int type, float* A, float* B)
{
    const float rain = atm.rain_set, tstm = atm.tstm_set;
    switch (type) {
    case 3: *A = 0.02f * rain + 0.1f, *B = 0.4f * tstm + 0.1f * rain + 0.3f; break;
    case 4: *A = 0.02f * rain + 0.15f, *B = 0.6f * tstm + 0.15f * rain + 0.3f; break;
    default: *A = 0.2f * rain + 0.2f, *B = 0.4f * tstm + 0.1f * rain + 0.3f; break;
    }
}

// Fade of parcel row i towards both edges of the field, over 25.6 parcels.
static float build_taper(int i)
{
    const float f = float(i);
    if (f < 25.6f) return f / 25.6f;
    if (f > 230.4f) return 1.0f - (f - 230.4f) / 25.6f;
    return 1.0f;
}

// One layer's density at its level jc: four octaves of value noise on the
// randrat lattice, then shaped and tapered, in place.
static void build_layer(int layer, int jc)
{
    const int seed = (unsigned char)atm.weather_seed;
    for (int l = 3; l <= 6; l++) {
        const float amplitude = float(std::pow(0.8, l));
        const float wave_len = float(1 << l) / 256.0f;
        const int s = seed + layer + l;
        auto lattice = [s](int x, int z) { return randrat[(z * 8932 + x + s) % randrat_dim]; };
        for (int i = 0; i < CLD_GRID_X; i++) {
            const float ratx = float(i) * wave_len;
            const int x0 = (int)ratx;
            const float fx = ratx - float(x0);
            for (int k = 0; k < CLD_GRID_Z; k++) {
                const float ratz = float(k) * wave_len;
                const int z0 = (int)ratz;
                const float fz = ratz - float(z0);
                const float n0 = lattice(x0, z0) * (1.0f - fx) + lattice(x0 + 1, z0) * fx;
                const float n1 = lattice(x0, z0 + 1) * (1.0f - fx) + lattice(x0 + 1, z0 + 1) * fx;
                const float n = n0 * (1.0f - fz) + n1 * fz;
                parcel_rho[i][jc][k] += amplitude * (2.0f * n - 1.0f);
            }
        }
    }
    float A, B;
    build_shape(atm.cld_type[layer], &A, &B);
    for (int i = 0; i < CLD_GRID_X; i++)
        for (int k = 0; k < CLD_GRID_Z; k++)
            parcel_rho[i][jc][k] = (B * parcel_rho[i][jc][k] + A) * build_taper(i) * build_taper(k);
}

// Dense columns pass most of their density one level up, thin ones little;
// visited upward, so what a level receives it passes on again.
static void build_towers()
{
    for (int i = 0; i < CLD_GRID_X; i++)
        for (int j = 0; j < CLD_GRID_Y - 1; j++) {
            const float* lo = parcel_rho[i][j];
            float* up = parcel_rho[i][j + 1];
            for (int k = 0; k < CLD_GRID_Z; k++)
                if (lo[k] > 0.0f) up[k] += interp(0.75f, 0.8f, 0.9f, 0.99f, lo[k], 0) * lo[k];
        }
}

// A uniform draw of 0 ... 32767 scaled to 0 ... extent.
static float build_draw(float extent)
{
    return float(hl_rand()) * extent / float(hl_rand_max);
}

void cloud_reset_geo()
{
    // the single-precision setting widened before the product: 0.01 gives 29 tries
    ren.max_puf_num = (int)(double(ren.sel_cld_num_rat) * 3000.0);
    ren.act_puf_rad = ren.sel_cld_rad_rat * 1000.0f;
    ren.parcel_dx = ren.all_bucs_dx / 256.0f;
    ren.cld_buc00_origin_x = 0.0f;
    ren.parcel_dh = ren.all_bucs_dh / 64.0f;
    ren.parcel_dz = ren.all_bucs_dz / 256.0f;
    ren.cld_buc00_origin_z = 0.0f;

    HL_clear_bytes(parcel_rho, sizeof parcel_rho);  // first time: left unwritten where no cloud is
    bool overcast = false;
    for (int layer = 0; layer < 2; layer++) {
        const int type = atm.cld_type[layer];
        if (type == 5) overcast = true;
        if (type < 3 || type > 5) continue;
        const int jc = (int)fltlim(interp(0.0f, 0.0f, ren.all_bucs_dh, 63.0f,
                                          atm.base_h_MSL[layer] + ren.act_puf_rad, 0),
                                   0.0f, 63.0f);
        build_layer(layer, jc);
    }
    build_towers();
    for (auto& plane : parcel_rho)
        for (auto& row : plane)
            for (float& v : row) v = fltlim(v, 0.0f, 1.0f);

    const float rho_cutoff = overcast ? 0.2f : 0.08f;
    for (int bi = 0; bi < CLD_BUCKS; bi++)
        for (int row = 0; row < CLD_BUCKS; row++) {
            puff_buck_struct& b = puff_buck[bi][row];
            b.puff_number = b.p1 = b.p2 = 0;
            b.puff.clear();
            b.view_index.clear();
            b.shad_index.clear();
            const float os_x = float(bi) * ren.cld_buc_dx;
            const float os_z = -float(row) * ren.cld_buc_dz;
            for (int p = 0; p < ren.max_puf_num; p++) {
                const float x = build_draw(ren.cld_buc_dx);
                const float h = build_draw(ren.cld_buc_dh);
                const float z = -ren.cld_buc_dz + build_draw(ren.cld_buc_dz);
                int i, j, k;
                cloud_parcel_index(x + os_x, h, z + os_z, &i, &j, &k);
                if (!(parcel_rho[i][j][k] > rho_cutoff)) continue;
                b.puff.push_back(zero_puff);
                b.puff_number = (int)b.puff.size();
                puff_struct& q = b.puff.back();
                q.xyzr[0] = x;
                q.xyzr[1] = h;
                q.xyzr[2] = z;
                q.xyzr[3] = ren.act_puf_rad * (float(hl_rand()) / float(hl_rand_max) + 0.5f);
                b.view_index.push_back(b.puff_number - 1);
                b.shad_index.push_back(b.puff_number - 1);
            }
        }
    radar_tex_update();
}
