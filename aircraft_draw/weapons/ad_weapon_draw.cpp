// Weapons in the scene: a store's body, fins and chute; the laser beams of
// carried lasers and the gun and rocket projectiles in flight; the marks and
// smoke where the user's released stores came down. All in the world frame.
#include <GL/gl.h>

#include <cmath>

#include "aircraft_draw/aircraft_draw_local.h"
#include "aircraft_draw/aircraft_draw.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "world/world.h"

namespace {

// Half-size of a projectile sprite, m.
constexpr float wd_bro_size = 1.5f;
// Texture columns of the fins in a store's paint: fin f from u0 to u1, one
// column of 42 pixels of a 512-wide paint further for each fin.
constexpr float wd_fin_u0 = 0.5137f;
constexpr float wd_fin_u1 = 0.5898f;
constexpr float wd_fin_du = 42.0f / 512.0f;

bool wd_carried(const wpn_struct& w)
{
    return !(w.free_flyer != 0 && w.action_mode != 0);
}

int wd_planes()
{
    return intlim(aircraft_draw_imports.planes_to_handle(stg.numacf, 0), 0, VEH_SLOTS);
}

void wd_vertex(float nx, float ny, float nz, float s, float t, float x, float y, float z)
{
    glNormal3f(nx, ny, nz);
    glTexCoord2f(s, t);
    glVertex3f(x, y, z);
}

void wd_body(const veh_struct& v, int en)
{
    for (int s = 0; s <= 10; s++) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int k = 0; k < 18; k++)
            for (int st : {s + 1, s}) {
                glNormal3fv(v.wpn_n_xyz[en][st][k]);
                glTexCoord2fv(v.wpn_st[en][st][k]);
                glVertex3f(v.body_X[en][st][k], v.body_Y[en][st][k], v.body_Z[en][st][k]);
            }
        glEnd();
    }
}

void wd_fin(const wpn_struct& w, int f)
{
    const float b = w.mis_fin_semilen[f], cr = w.mis_fin_cr[f], ct = w.mis_fin_ct[f], zf = w.mis_fin_z[f];
    const float sweep = w.mis_fin_sweep[f] * con.degtorad;
    const float u0 = wd_fin_u0 + float(f) * wd_fin_du, u1 = wd_fin_u1 + float(f) * wd_fin_du;
    const float z_le_r = zf - 0.25f * cr;
    const float z_te_r = zf + 0.75f * cr;
    const float z_le_t = b * std::sin(sweep) + zf - 0.25f * ct;
    const float z_te_t = b * std::sin(sweep) + zf + 0.75f * ct;
    const float x_t = b * std::cos(sweep);
    const float d0 = w.mis_fin_dihed[f][0], d1 = w.mis_fin_dihed[f][1];
    // sizes from the weapon file that give no real fin
    if (!std::isfinite(z_le_r + z_te_r + z_le_t + z_te_t + x_t + d0 + d1)) return;

    // the root on the middle row of the column, the tips on its edges
    glRotatef(-d0, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    wd_vertex(0, 1, 0, u1, 0.0f, -x_t, 0.0f, z_te_t);
    wd_vertex(0, 1, 0, u0, 0.0f, -x_t, 0.0f, z_le_t);
    wd_vertex(0, 1, 0, u0, 0.5f, 0.0f, 0.0f, z_le_r);
    wd_vertex(0, 1, 0, u1, 0.5f, 0.0f, 0.0f, z_te_r);
    wd_vertex(0, -1, 0, u0, 1.0f, -x_t, 0.0f, z_le_t);
    wd_vertex(0, -1, 0, u1, 1.0f, -x_t, 0.0f, z_te_t);
    wd_vertex(0, -1, 0, u1, 0.5f, 0.0f, 0.0f, z_te_r);
    wd_vertex(0, -1, 0, u0, 0.5f, 0.0f, 0.0f, z_le_r);
    glEnd();
    glRotatef(d0, 0.0f, 0.0f, 1.0f);

    glRotatef(d1, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    wd_vertex(0, 1, 0, u1, 0.5f, 0.0f, 0.0f, z_te_r);
    wd_vertex(0, 1, 0, u0, 0.5f, 0.0f, 0.0f, z_le_r);
    wd_vertex(0, 1, 0, u0, 1.0f, x_t, 0.0f, z_le_t);
    wd_vertex(0, 1, 0, u1, 1.0f, x_t, 0.0f, z_te_t);
    wd_vertex(0, -1, 0, u0, 0.5f, 0.0f, 0.0f, z_le_r);
    wd_vertex(0, -1, 0, u1, 0.5f, 0.0f, 0.0f, z_te_r);
    wd_vertex(0, -1, 0, u1, 0.0f, x_t, 0.0f, z_te_t);
    wd_vertex(0, -1, 0, u0, 0.0f, x_t, 0.0f, z_le_t);
    glEnd();
    glRotatef(-d1, 0.0f, 0.0f, 1.0f);
}

void wd_lasers()
{
    const int n = wd_planes();
    for (int p = 0; p < n; p++) {
        const flt_struct& f = flt[p];
        for (int en = 0; en < VEH_WPN_SLOTS; en++) {
            const wpn_struct& w = veh[p].wpn[en];
            if (!(w.type == 1 || w.type == 2) || !wd_carried(w)) continue;
            OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF);
            OGL_setcolorINDEX(51, 0.5f);
            // along the nose, trigger or not
            const float R = w.las_range;
            glBegin(GL_LINES);
            OGL_3dline(w.x, w.y, w.z, w.x + f.sin_psi * f.cos_the * R, w.y + f.sin_the * R,
                       w.z - f.cos_psi * f.cos_the * R);
            glEnd();
        }
    }
}

void wd_projectiles()
{
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(43, 1.0f);
    OGL_bind(225, 0);
    // Every sprite is turned by the same camera angles, so its corners are
    // laid out here along the camera's right and up and all go in one batch:
    // a matrix change per sprite would cost a draw call each.
    float right[3], up[3];
    aircraft_draw_imports.util_camera_axes(wd_bro_size, right, up);
    // corner signs (right, up) and texture corners of the light cell
    const float corner[4][4] = {{-1, -1, 0, 0}, {-1, 1, 0, 0.5f}, {1, 1, 0.25f, 0.5f}, {1, -1, 0.25f, 0}};
    glBegin(GL_QUADS);
    for (const vec_bro_struct& br : vec_bro) {
        if (br.type == 0) continue;
        for (const float* c : corner) {
            glTexCoord2f(c[2], c[3]);
            glVertex3f(br.x + c[0] * right[0] + c[1] * up[0], br.y + c[0] * right[1] + c[1] * up[1],
                       br.z + c[0] * right[2] + c[1] * up[2]);
        }
    }
    glEnd();
}

}  // namespace

void plot_weapon(int p, int en)
{
    if (p < 0 || p >= VEH_SLOTS || en < 0 || en >= VEH_WPN_SLOTS) return;
    veh_struct& v = veh[p];
    wpn_struct& w = v.wpn[en];
    if (num_texes > 0) OGL_bind(7701 + 24 * p + en, 0);

    glPushMatrix();
    glTranslatef(w.x, w.y, w.z);
    glRotatef(-w.psi_wrl, 0.0f, 1.0f, 0.0f);
    glRotatef(-w.the_wrl, -1.0f, 0.0f, 0.0f);
    glRotatef(-w.phi_wrl, 0.0f, 0.0f, 1.0f);
    wd_body(v, en);
    for (int f = 0; f < 4; f++)
        if (w.mis_fin_semilen[f] > 0.01f && (w.mis_fin_cr[f] > 0.01f || w.mis_fin_ct[f] > 0.01f)) wd_fin(w, f);
    glPopMatrix();

    if (!wd_carried(w) && w.mis_drag_chute_S > 0.0f) {
        float at[3] = {w.x, w.y, w.z};
        aircraft_draw_imports.plot_chute(at, w.chute_vector_wrl, w.mis_drag_chute_S, 1.0f);
    }
}

void plot_weapons()
{
    wd_lasers();
    wd_projectiles();
}

void plot_explosions()
{
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_poly_offset(3);
    OGL_bind(222, 0);
    glColor4f(0.0f, 0.0f, 0.0f, ren.current_alpha);
    glNormal3f(0.0f, 1.0f, 0.0f);
    for (int en = 0; en < VEH_WPN_SLOTS; en++) {
        const wpn_struct& w = veh[0].wpn[en];
        if (w.type == 0 || w.action_mode != 2) continue;
        // grows as the cube root of the warhead
        const float s = (w.fuel_warhead_mass_max != 0.0f) ? std::pow(w.fuel_warhead_mass_max, 0.33f) : 0.0f;
        if (!std::isfinite(s)) continue;
        glPushMatrix();
        glTranslatef(w.x, w.y, w.z);
        ad_ground_quad(s, s);
        glPopMatrix();
        if (mnw.puff1) world_imports.spawn_puff(w.x, w.y, w.z, 0.0f, 30.0f, 0.0f, 0.4f * s, 14, 1.5f);
    }
    OGL_poly_offset(0);
}
