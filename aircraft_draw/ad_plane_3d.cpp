// A whole aircraft in the 3-D scene: its ground shadow, cockpit object,
// parts in their paints (with the night pictures added after dark), gear
// doors, then its lights, discs and force display.
#include <GL/gl.h>

#include <cmath>

#include "aircraft_draw/aircraft_draw_local.h"
#include "records/rec_plg.h"
#include "records/rec_render.h"
#include "world/world.h"

namespace {

int p3_nil_fog_off = 1;

// Texture unit 1's environment: additive for the night pictures, else
// modulating.
void p3_unit1_env(GLint mode)
{
    if (!glActiveTextureARB) return;
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
    glActiveTextureARB(GL_TEXTURE0_ARB);
}

// The plan-view silhouette laid on whatever lies under the aircraft.
void p3_shadow(int p, int ren_type)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    float vx, vy, vz;
    const float y_shadow = find_local_y(float(f.dob_x), float(f.dob_z), &vx, &vy, &vz, &f.i, &f.j, 1);

    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF);
    OGL_bind(180 + p, 0);
    // darker the brighter the scene
    float alpha = 0.2f * (r_manual_lighting + g_manual_lighting + b_manual_lighting);
    alpha = alpha < 0.0f ? 0.0f : (alpha > 0.75f ? 0.75f : alpha);
    OGL_setcolorINDEX(15, alpha);

    OGL_poly_offset(3);
    glPushMatrix();
    if (ren_type == 2) {
        glRotatef(f.phi, 0.0f, 0.0f, 1.0f);
        glRotatef(f.the, -1.0f, 0.0f, 0.0f);
        glRotatef(f.psi, 0.0f, 1.0f, 0.0f);
        glTranslatef(float(-f.dob_x), float(-f.dob_y), float(-f.dob_z));
    }
    glTranslatef(float(f.dob_x), y_shadow, float(f.dob_z));
    glRotatef(-f.psi, 0.0f, 1.0f, 0.0f);
    const float w = v.size_x * std::fabs(f.cos_phi);
    const float l = v.size_z * std::fabs(f.cos_the);
    glNormal3f(0.0f, 1.0f, 0.0f);
    ad_ground_quad(w, l);
    glPopMatrix();
    OGL_poly_offset(0);
}

void p3_cockpit_object(int p, bool want_lite_tex)
{
    const veh_struct& v = veh[p];
    const bool front = ren.view_type_act == 1500 || ren.view_type_act == 1520;
    const bool draw_it = (v.draw_in_geo_frnt_views && front) || (v.draw_in_geo_side_views && !front) ||
                         ren.view_is_external;
    if (!draw_it || v.cockpit_M < 0 || plg.disable_draw_cockpit_object) return;
    if (want_lite_tex) p3_unit1_env(GL_ADD);
    aircraft_draw_imports.plot_build_obj(v.cockpit_M, 0, v.cockpit_xyz[0], v.cockpit_xyz[1], v.cockpit_xyz[2], 0.0f,
                                         0.0f, 0.0f, want_lite_tex ? 1 : 0, 1, p != 0 ? 1 : 0);
    if (want_lite_tex) p3_unit1_env(GL_MODULATE);
}

void p3_parts_in(int p, int first, int last)
{
    for (int en = first; en <= last; en++)
        if (have_this_part(p, en, 6)) plot_plane_part(p, en);
}

void p3_gear_doors(int p)
{
    const veh_struct& v = veh[p];
    for (int i = 0; i < 10; i++) {
        if (v.gear_door_typ[i] == 0) continue;
        glPushMatrix();
        glTranslatef(v.gear_door_loc[i][0], v.gear_door_loc[i][1], v.gear_door_loc[i][2]);
        glRotatef(-v.gear_door_axi_rot[i], 0.0f, 1.0f, 0.0f);
        glRotatef(v.gear_door_ang_now[i], 0.0f, 0.0f, 1.0f);
        const float(*c)[3] = v.gear_door_geo[i];
        // both faces, from the strut strip's corner of the main paint
        glBegin(GL_QUADS);
        OGL_3dquad_st(c[0], c[1], c[2], c[3], 0.0f, 0.3828125f, 0.015625f, 0.5078125f);
        OGL_3dquad_st(c[3], c[2], c[1], c[0], 0.0f, 0.3828125f, 0.015625f, 0.5078125f);
        glEnd();
        glPopMatrix();
    }
}

}  // namespace

void ad_nil_fog_off(int on)
{
    p3_nil_fog_off = on;
}

// Aircraft p's points lie within twice its plan-view radius of its origin
// (the fin, gear, blades and moving surfaces reach less far); the present
// matrix stretches that by a bound of its own, and the fog coordinate is at
// most a point's eye distance. Fog of another mode, or a matrix or size that
// cannot be bounded so, counts as reaching it.
bool ad_fog_reaches(int p)
{
    if (p < 0 || p >= VEH_SLOTS || !glIsEnabled(GL_FOG)) return true;
    const veh_struct& v = veh[p];
    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    GLfloat start = 0.0f, end = 0.0f;
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    if (mode != GL_LINEAR || !(end > start) || !(v.size_tot > 0.0f)) return true;
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    if (m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f) return true;
    // the largest row sum of the linear part's Gram matrix bounds the square
    // of its largest stretch (one for a turn)
    double stretch = 0.0;
    for (int i = 0; i < 3; i++) {
        double row = 0.0;
        for (int j = 0; j < 3; j++) {
            double dot = 0.0;
            for (int r = 0; r < 3; r++) dot += double(m[4 * i + r]) * double(m[4 * j + r]);
            row += std::fabs(dot);
        }
        stretch = row > stretch ? row : stretch;
    }
    const double origin = std::sqrt(double(m[12]) * m[12] + double(m[13]) * m[13] + double(m[14]) * m[14]);
    const double farthest = origin + 2.0 * double(v.size_tot) * std::sqrt(stretch);
    return !(farthest < double(start));
}

void plot_plane_3D(int p, int ren_type)
{
    if (p < 0 || p >= VEH_SLOTS) return;
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    const bool full = ren_type == 1 || ren_type == 2;

    const bool want_lite_tex = ren.lite_rat_on > REN_LITES_ON_RAT;
    const bool lite_1 = want_lite_tex && v.has_litemap_tex_1;
    const bool lite_2 = want_lite_tex && v.has_litemap_tex_2;
    const bool lite_x = lite_1 || lite_2;

    if (full) p3_shadow(p, ren_type);

    if (ren_type != 2) {
        glPushMatrix();
        glTranslatef(float(f.dob_x), float(f.dob_y), float(f.dob_z));
        glRotatef(-f.psi, 0.0f, 1.0f, 0.0f);
        glRotatef(-f.the, -1.0f, 0.0f, 0.0f);
        glRotatef(-f.phi, 0.0f, 0.0f, 1.0f);
    }

    if (full) {
        p3_cockpit_object(p, want_lite_tex);

        const float light = r_manual_lighting + g_manual_lighting + b_manual_lighting;
        if (v.is_glossy) OGL_setspec(0.5f * light);
        // fog that cannot reach the aircraft stays off for its parts: the
        // renderer then spends nothing on it per vertex and per pixel
        const int fog = (p3_nil_fog_off && !ad_fog_reaches(p)) ? OGL_FOG_OFF : OGL_FOG_ON;
        OGL_setstate(fog, 1, OGL_LIT_ON, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
        const bool two_units = lite_x && add_env_avail;
        if (two_units) {
            OGL_setstate(fog, 2, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
            p3_unit1_env(GL_ADD);
        }
        // a paint without a night picture has black in its night slot
        OGL_bind(426 + 4 * p, 0);
        if (two_units) OGL_bind(427 + 4 * p, 1);
        p3_parts_in(p, 20, 27);
        p3_parts_in(p, 47, 52);
        OGL_bind(424 + 4 * p, 0);
        if (two_units) OGL_bind(425 + 4 * p, 1);
        p3_parts_in(p, 8, 19);
        p3_parts_in(p, 28, 46);
        p3_parts_in(p, 53, 60);
        p3_parts_in(p, 67, 72);
        p3_parts_in(p, 0, 7);

        if (!(p == 0 && flt[0].over_vle)) p3_gear_doors(p);

        if (two_units) OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
        // what follows finds the fog on, as the parts leave it with fog
        if (fog == OGL_FOG_OFF && !glIsEnabled(GL_FOG)) glEnable(GL_FOG);
        if (v.is_glossy) OGL_setspec(0.0f);
    }

    ad_plane_lights(p, ren_type);
    if (full) ad_plane_discs(p);
    if (p == 0) ad_plane_forces();

    if (ren_type != 2) glPopMatrix();
}
