// What turns too fast or glows too brightly to be geometry: propeller and
// rotor discs, jet afterburner and rocket flames, tip-rocket flames and the
// JATO flame, in the aircraft's body frame.
#include <GL/gl.h>

#include <cmath>

#include "aircraft_draw/aircraft_draw_local.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

namespace {

// Above this rotation speed (rad/s) a disc stands in for the blades.
constexpr float fl_disc_tac = 15.0f;
// Tip flames drawn at most per rotor, whatever the blade count says.
constexpr int fl_max_tip_flames = 100;

// 0 ... 1 from the shared generator.
float fl_rand01()
{
    return float(hl_rand()) / float(hl_rand_max);
}

bool fl_is_rocket(int type)
{
    return type == 6 || type == 7;
}

void fl_disc(int p, int en)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];

    glPushMatrix();
    glDisable(GL_CULL_FACE);
    ad_to_disc_hub(p, en);

    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF);
    // seen through from the user's own cockpit
    OGL_setcolorINDEX(0, (p == 0 && ren.view_is_external == 0) ? 0.5f : 1.0f);
    OGL_bind(218, 0);

    const float xy_rad = get_el_base_loc(p, en, float(v.els[en]), 'X');
    const float z_rad = get_el_base_loc(p, en, float(v.els[en]), 'Z');
    const float xyz_rad = std::sqrt(xy_rad * xy_rad + z_rad * z_rad);
    const float c = f.POINT_cone_rad[en];
    const float R = xyz_rad * std::cos(c);
    const float rim_z = -xyz_rad * std::sin(c);

    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(0.5f, 0.5f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    for (int a = 0; a <= 360; a += 10) {
        glTexCoord2f(0.5f + 0.5f * lookup_sin[a], 0.5f + 0.5f * lookup_cos[a]);
        glVertex3f(R * lookup_sin[a], R * lookup_cos[a], rim_z);
    }
    glEnd();

    glEnable(GL_CULL_FACE);
    glPopMatrix();
}

void fl_engine_flame(int p, int en)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    const int type = v.engn_type[en];
    const bool rocket = fl_is_rocket(type);
    if (!rocket && !(f.ENGN_burner_rat[en] > 0.0f)) return;

    const float rad = std::sqrt(rocket ? v.face_rocket : v.face_jet) / con.pi;
    const float thro = f.CONT_thro_use[en];
    const float burner = f.ENGN_burner_rat[en];
    const float len = rocket ? rad * 30.0f * thro : rad * 15.0f * (0.5f + 0.5f * burner);
    // an afterburner glows brighter at night
    const float light = r_manual_lighting + g_manual_lighting + b_manual_lighting;
    const float brt = rocket ? std::sqrt(thro) : (0.8f - 0.2f * light) * burner;
    // a face area or throttle from the file without a real flame size
    if (!std::isfinite(rad) || !std::isfinite(len) || !std::isfinite(brt)) return;

    int tex = 0;
    if (rocket) tex = 210;
    else if (type == 4 || type == 5) tex = (v.max_mach_eff < 2.0f) ? 209 : 208;

    const float* at = f.POINT_XYZ[en];
    const float vert = f.vert_disc_cant_cyclic[en];
    const float side = f.side_disc_cant_cyclic[en];
    if (type != 7) {
        draw_flame(tex, p, en, at[0], at[1], at[2], vert, side, 0.0f, len, rad, brt);
        return;
    }
    // one flame per blade tip; a blade count below one has no tips
    const float blades = v.num_blades[en];
    if (!(blades >= 1.0f)) return;
    const float step = 360.0f / blades;
    for (int k = 0; k < fl_max_tip_flames; k++) {
        const float rot = float(k) * step;
        if (!(rot < 360.0f)) break;
        const float jitter = (f.POINT_tac_rad[en] > fl_disc_tac) ? fl_rand01() * 360.0f : 0.0f;
        draw_flame(tex, p, en, at[0], at[1], at[2], vert, side, rot + f.tire_rotation[en] + jitter, len, rad, brt);
    }
}

}  // namespace

void draw_flame(int tex, int p, int en, float x, float y, float z, float vert, float side, float proprot, float len,
                float rad, float brt)
{
    if (p < 0 || p >= VEH_SLOTS) return;
    OGL_bind(tex, 0);
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF);

    float a = brt * (0.8f + 0.4f * fl_rand01());
    a = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
    if (ren.night_vision_on) glColor4f(0.0f, 1.0f, 0.0f, ren.current_alpha * a);
    else glColor4f(1.0f, 1.0f, 1.0f, ren.current_alpha * a);

    glDisable(GL_CULL_FACE);
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(-vert, -1.0f, 0.0f, 0.0f);
    glRotatef(-side, 0.0f, 1.0f, 0.0f);

    if (en >= 0 && en < VEH_ENGINES && veh[p].engn_type[en] == 7) {
        const veh_struct& v = veh[p];
        const flt_struct& f = flt[p];
        // out along the blade to its tip
        glRotatef(proprot, 0.0f, 0.0f, 1.0f);
        glRotatef(con.radtodeg * f.POINT_cone_rad[en], 0.0f, 1.0f, 0.0f);
        glRotatef((f.POINT_pitch_deg_use[en] - 90.0f) * v.prop_dir[en], 1.0f, 0.0f, 0.0f);
        glTranslatef(get_el_base_loc(p, en, float(v.els[en]), 'X'), 0.0f, 0.0f);
    }

    // the glowing nozzle disc, then the ragged cone behind it
    glBegin(GL_QUAD_STRIP);
    for (int a_deg = 0; a_deg <= 360; a_deg += 30) {
        float t = float(a_deg) / 180.0f;
        if (t > 1.0f) t = 2.0f - t;
        glTexCoord2f(0.1f, t);
        glVertex3f(rad * lookup_sin[a_deg], rad * lookup_cos[a_deg], 0.0f);
        glTexCoord2f(0.0f, t);
        glVertex3f(0.0f, 0.0f, 0.0f);
    }
    glEnd();
    glBegin(GL_QUAD_STRIP);
    for (int a_deg = 0; a_deg <= 360; a_deg += 30) {
        float t = float(a_deg) / 180.0f;
        if (t > 1.0f) t = 2.0f - t;
        const float s = lookup_sin[a_deg], c = lookup_cos[a_deg];
        glTexCoord2f(0.1f, t);
        glVertex3f(rad * s, rad * c, 0.1f);
        glTexCoord2f(1.0f, t);
        glVertex3f(0.4f * rad * s, 0.4f * rad * c, len * (0.98f + 0.04f * fl_rand01()));
    }
    glEnd();

    glPopMatrix();
    glEnable(GL_CULL_FACE);
}

void ad_plane_discs(int p)
{
    if (p < 0 || p >= VEH_SLOTS) return;
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];

    if (p == 0 && stg.jato_on) {
        const float k = std::sqrt(v.jato_thrust);
        if (std::isfinite(k))
            draw_flame(211, 0, -1, 0.0f, v.jato_Y, v.jato_Z, v.jato_theta, 0.0f, 0.0f, 0.01f * k, 0.001f * k, 1.0f);
    }

    const int n = intlim(v.num_thrustpoints, 0, VEH_ENGINES);
    for (int en = 0; en < n; en++) {
        if (have_this_part(p, en, 6) && f.POINT_tac_rad[en] > fl_disc_tac) fl_disc(p, en);
        if (have_this_part(p, en, 5) && f.ENGN_burning_fuel[en]) fl_engine_flame(p, en);
    }
}
