// Smoke, dust and spray puffs: one pool of camera-facing squares that drift
// with the wind, slow down, grow, fade and are recycled slot by slot. Every
// render pass steps them one frame period and draws them in one batch.
#include "render/render_local.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_render.h"
#include "records/rec_scn.h"
#include "world/world.h"

// The value of a newly appended slot.
static const vec_puf_struct zero_puf{};

// Puff texture, loaded at world start-up.
static constexpr int PUFF_TEX = 206;

float fx_rand(float lo, float hi)
{
    return lo + (hi - lo) * float(hl_rand()) / float(hl_rand_max);
}

void spawn_puff(float x, float y, float z, float vx, float vy, float vz, float size1, int color1, float alpha1)
{
    size_t s = 0;
    while (s < vec_puf.size() && vec_puf[s].in_play) s++;
    if (s == vec_puf.size()) {
        // room for a busy sky at once, so that the pool does not grow slot
        // by slot through the first minutes of a flight
        if (vec_puf.capacity() == s) vec_puf.reserve(std::max<size_t>(1024, 2 * s));
        vec_puf.push_back(zero_puf);
    }

    const float delv = color1 == 3 ? 0.01f : 0.1f;
    const float dvlo = 1.0f - delv, dvhi = 1.0f + delv;
    const float vrat = fx_rand(dvlo, dvhi);

    float gvx, gvy, gvz;
    int ci = 0, cj = 0;
    const float miny = find_local_y(x, z, &gvx, &gvy, &gvz, &ci, &cj, 1);

    vec_puf_struct& p = vec_puf[s];
    p.in_play = 1;
    p.s_x = x, p.s_y = y, p.s_z = z;
    p.s_vx = vx * vrat * fx_rand(dvlo, dvhi);
    p.s_vy = vy * vrat * fx_rand(dvlo, dvhi);
    p.s_vz = vz * vrat * fx_rand(dvlo, dvhi);
    p.s_miny = miny;
    p.s_size = size1 * fx_rand(0.5f, 1.5f);
    p.s_dsize = size1 * fx_rand(0.04f, 0.08f);
    p.s_color = color1;
    p.s_alpha = alpha1 * fx_rand(0.5f, 2.0f);
    p.s_rot = fx_rand(0.0f, 360.0f);
}

// The wind that carries the puffs: never less than a 2 m/s drift across the
// ground, from the lowest wind layer's direction, so smoke never stands still.
static void puffs_wind(float* w)
{
    w[0] = atm.wind_X_msc, w[1] = atm.wind_Y_msc, w[2] = atm.wind_Z_msc;
    if (std::sqrt(w[0] * w[0] + w[2] * w[2]) < 2.0f) {
        const float d = (atm.set_wind_dir_mag[0] - env.mag_var) * con.degtorad;
        w[0] = -2.0f * std::sin(d);
        w[2] = 2.0f * std::cos(d);
    }
}

// Puts out every fire slot within 100 m of a water-drop puff, lit or not.
static void puffs_douse(const vec_puf_struct& p)
{
    for (int i = 0; i < 10; i++) {
        const float dx = scn.firexyz[i][0] - p.s_x, dy = scn.firexyz[i][1] - p.s_y, dz = scn.firexyz[i][2] - p.s_z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) < 100.0f) scn.fire_on[i] = 0;
    }
}

static bool puffs_in_view(const vec_puf_struct& p)
{
    const float xyz[3] = {p.s_x, p.s_y, p.s_z};
    for (int k = 0; k < 3; k++)
        if (!(xyz[k] >= ren.xyz_lo_cone_sky[k] && xyz[k] <= ren.xyz_hi_cone_sky[k])) return false;
    return true;
}

// One square facing the camera, turned by the puff's rotation and the
// camera's roll, into the open quad batch.
static void puffs_emit(const vec_puf_struct& p)
{
    static const float corner[4][2] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};
    static const float st[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    const float phi = (ren.basic_phi + p.s_rot) * con.degtorad;
    const float c = std::cos(phi), sn = std::sin(phi);
    const float right[3] = {ren.cos_final_psi, 0.0f, ren.sin_final_psi};
    const float up[3] = {-ren.sin_final_the * ren.sin_final_psi, ren.cos_final_the,
                         ren.sin_final_the * ren.cos_final_psi};
    const float R = p.s_size;
    for (int n = 0; n < 4; n++) {
        const float u = R * (corner[n][0] * c + corner[n][1] * sn);
        const float v = R * (corner[n][1] * c - corner[n][0] * sn);
        glTexCoord2f(st[n][0], st[n][1]);
        glVertex3f(p.s_x + u * right[0] + v * up[0], p.s_y + u * right[1] + v * up[1],
                   p.s_z + u * right[2] + v * up[2]);
    }
}

void plot_puffs()
{
    const float dt = mnw.prd_FM;
    const int puff_max = int(vec_puf.size());
    const float drag_nrm = 1.0f - 2.0f * dt, drag_rev = 1.0f - 4.0f * dt;
    float wind[3];
    puffs_wind(wind);

    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF);
    OGL_bind(PUFF_TEX, 0);
    if (puff_max == 0) return;
    glBegin(GL_QUADS);
    for (int s = puff_max - 1; s >= 0; s--) {
        vec_puf_struct& p = vec_puf[s];
        if (!p.in_play) continue;
        p.s_alpha -= 0.1f * dt / std::sqrt(p.s_size);
        // a size or opacity that is no number (a negative or NaN size) would
        // never fade below the limit: such a puff goes at once
        if (!(p.s_alpha >= 0.004f) || !std::isfinite(p.s_alpha) || !std::isfinite(p.s_size)) {
            p.in_play = 0;
            continue;
        }
        const float v_frame = dt * std::sqrt(p.s_vx * p.s_vx + p.s_vy * p.s_vy + p.s_vz * p.s_vz);
        const float drag = (p.s_color >= 24 && p.s_color <= 26) ? drag_rev : drag_nrm;
        p.s_x += (wind[0] + p.s_vx) * dt;
        p.s_y += (wind[1] + p.s_vy) * dt;
        p.s_z += (wind[2] + p.s_vz) * dt;
        p.s_vx *= drag, p.s_vy *= drag, p.s_vz *= drag;

        p.s_alpha *= p.s_size;
        p.s_size += v_frame * p.s_dsize;
        p.s_alpha /= p.s_size;

        if (p.s_y < p.s_miny + p.s_size) {
            p.s_y = p.s_miny + p.s_size;
            const int a = int(float(hl_rand()) * 360.0f / 32768.0f);
            p.s_vx += lookup_sin[a] * p.s_vy;
            p.s_vz += lookup_cos[a] * p.s_vy;
            p.s_vy = 2.0f * dt * p.s_dsize;
            if (p.s_color == 18) p.s_color = 22;
            if (p.s_color == 23) p.s_color = 27;
        }
        if (p.s_color == 18 || p.s_color == 23) continue;
        if (p.s_color == 3) {
            p.s_y -= 5.0f * dt;
            puffs_douse(p);
        }
        if (p.s_color == 22 || p.s_color == 27) p.s_alpha -= 0.5f * dt;
        if (p.s_color == 11 || p.s_color == 14) p.s_y += 1.0f * dt;
        if (!puffs_in_view(p)) continue;

        p.s_rot += 0.25f * v_frame;
        OGL_setcolorINDEX(p.s_color, fltlim(p.s_alpha, 0.0f, 1.0f));
        puffs_emit(p);
    }
    glEnd();
}
