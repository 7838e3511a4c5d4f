// Rain and snow close around the viewer: one fixed field of drops filling a
// 20 m cube, repeated as tiles around the eye, carried past by the
// aircraft's motion through the air and the fall speed, and faded with the
// distance ahead.
#include "records/rec_atm.h"
#include "records/rec_render.h"
#include "render/render_local.h"

#include <GL/gl.h>

#include <cmath>

static constexpr int RAIN_DROPS = 2000;
static constexpr float vect_sect_mtrs = 20.0f;  // edge of the drop cube, m
// Window lines a drop's point is wide for: single pixels read as specks,
// not rain; 3 px at 768 lines, growing with the window.
static constexpr float rain_lines_per_px = 256.0f;

static float vect_xyz[RAIN_DROPS][3];
static int inited = 0;
static float dz1 = 0.0f, dz2 = 0.0f;  // near and far plane of the drops' projection, m
static float vec_os_x = 0.0f, vec_os_y = 0.0f, vec_os_z = 0.0f;

void rain_field_offset(float* os)
{
    os[0] = vec_os_x, os[1] = vec_os_y, os[2] = vec_os_z;
}

// Keeps a field offset within one cube edge of the eye.
static float rain_wrap(float os)
{
    const float half = 0.5f * vect_sect_mtrs;
    if (!std::isfinite(os)) return 0.0f;
    // a step of many cube edges (a very fast aircraft, a long frame) is
    // brought near first so that the loops below stay short
    if (std::fabs(os) > 100.0f * vect_sect_mtrs) os = std::fmod(os, vect_sect_mtrs);
    while (os < -half) os += vect_sect_mtrs;
    while (os > half) os -= vect_sect_mtrs;
    return os;
}

// The range of tiles on one axis: none on a side the view box does not reach.
static void rain_tiles(int axis, int* lo, int* hi)
{
    *lo = ren.view_xyz[axis] <= ren.xyz_lo_cone_sky[axis] ? 0 : -1;
    *hi = ren.view_xyz[axis] < ren.xyz_hi_cone_sky[axis] ? 1 : 0;
}

// The drops' colour for the stronger kind, lit like the scene unless the
// cockpit's map light or strobe lights them.
static void rain_colour(int is_rain, float* rgb)
{
    const float c = is_rain ? 0.75f : 1.0f;
    rgb[0] = rgb[1] = rgb[2] = c;
    if (!flt[0].lite_map && !flt[0].str_inflash) {
        rgb[0] *= std::pow(r_manual_lighting, 0.4f);
        rgb[1] *= std::pow(g_manual_lighting, 0.4f);
        rgb[2] *= std::pow(b_manual_lighting, 0.4f);
    }
    rgb[0] = fltlim(rgb[0] + flt[0].bea_alpha, 0.0f, 1.0f);
    if (ren.night_vision_on) rgb[0] = 0.0f, rgb[1] = 1.0f, rgb[2] = 0.0f;
}

// The drops' point size in pixels for the viewport just set.
float rain_point_size()
{
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    return std::fmax(1.0f, std::round(float(vp[3]) / rain_lines_per_px));
}

void OGL_rain()
{
    if (!inited) {
        inited = 1;
        dz1 = vect_sect_mtrs * 0.002f;
        dz2 = vect_sect_mtrs * 2.0f;
        for (auto& d : vect_xyz)
            for (float& c : d) c = fx_rand(-0.5f * vect_sect_mtrs, 0.5f * vect_sect_mtrs);
    }
    OGL_viewport(3, mnw.x1_rat, mnw.y1_rat, mnw.x2_rat, mnw.y2_rat, mnw.x1_pix, mnw.y1_pix, mnw.x2_pix, mnw.y2_pix,
                 dz1, dz2, ren.zoom_act);
    glRotatef(ren.cock_the, -1.0f, 0.0f, 0.0f);
    glRotatef(ren.cock_psi, 0.0f, 1.0f, 0.0f);
    if (ren.vert1) glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
    if (ren.vert2) glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
    glRotatef(ren.basic_phi, 0.0f, 0.0f, 1.0f);
    glRotatef(ren.basic_the, -1.0f, 0.0f, 0.0f);
    glRotatef(ren.basic_psi, 0.0f, 1.0f, 0.0f);

    const float rain_rat = atm.rain_rat_amb, snow_rat = atm.snow_rat_amb;
    float vx_inc = flt[0].vx, vy_inc = flt[0].vy, vz_inc = flt[0].vz;
    const int is_rain = rain_rat > snow_rat;
    vy_inc += (is_rain ? 20.0f : 3.0f) * con.ktstomsc;
    float rgb[3];
    rain_colour(is_rain, rgb);
    vx_inc -= atm.wind_X_msc;
    vy_inc -= atm.wind_Y_msc;
    vz_inc -= atm.wind_Z_msc;
    if (!(rain_rat + snow_rat > 0.01f)) return;

    int i1, i2, j1, j2, k1, k2;
    rain_tiles(0, &i1, &i2);
    rain_tiles(1, &j1, &j2);
    rain_tiles(2, &k1, &k2);
    const float dt = mnw.prd_FM;
    vec_os_x = rain_wrap(vec_os_x + vx_inc * dt);
    vec_os_y = rain_wrap(vec_os_y + vy_inc * dt);
    vec_os_z = rain_wrap(vec_os_z + vz_inc * dt);

    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    glPointSize(rain_point_size());
    // minus the distance ahead of the eye is this dot product with a drop
    const float ax = -ren.sin_final_psi * ren.cos_final_the, ay = -ren.sin_final_the,
                az = ren.cos_final_psi * ren.cos_final_the;
    const float inv_fade = 1.0f / vect_sect_mtrs;
    glBegin(GL_POINTS);
    for (int i = i1; i <= i2; i++)
        for (int j = j1; j <= j2; j++)
            for (int k = k1; k <= k2; k++) {
                const float ox = float(i) * vect_sect_mtrs - vec_os_x;
                const float oy = float(j) * vect_sect_mtrs - vec_os_y;
                const float oz = float(k) * vect_sect_mtrs - vec_os_z;
                for (const auto& d : vect_xyz) {
                    const float px = ox + d[0], py = oy + d[1], pz = oz + d[2];
                    const float z = px * ax + py * ay + pz * az;
                    if (!(z > -vect_sect_mtrs && z < 0.0f)) continue;
                    glColor4f(rgb[0], rgb[1], rgb[2], 1.0f + z * inv_fade);
                    glVertex3f(px, py, pz);
                }
            }
    glEnd();
    glPointSize(1.0f);
}
