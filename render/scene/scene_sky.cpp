// What lies beyond the world, drawn first in the eye-centred frame: the sky
// band carrying the colours of the hour and weather, the celestial lights,
// and the horizon band in fog colour that hides all below the horizon.
// Also the planet seen from orbit.
#include "records/rec_atm.h"
#include "records/rec_render.h"
#include "render/render_local.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// Palette entry set just before each use.
constexpr int sky_col = 92;

// The band's reach: half-width over radius, and the dip of the horizon.
struct sky_geometry {
    float dome_rad;
    float s_lft, s_rgt;  // sky texture s at the band's right and left edges
    float lat_rat;
    float the_os;
};

// A band vertex turned to face the view heading.
void sky_band_vertex(float x, float y, float z)
{
    const float s = ren.sin_final_psi, c = ren.cos_final_psi;
    glVertex3f(x * c - z * s, y, x * s + z * c);
}

// The colours of the hour and weather on a band from the dipped horizon
// ahead over the zenith to behind the viewer; above 30 degrees the top row
// goes on.
void sky_band(const sky_geometry& g)
{
    glDepthFunc(GL_ALWAYS);
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_bind(481, 0);
    // the start-up made the slot; should it be missing, the band makes it
    // rather than leave an error behind
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    if (w == 64 && h == 16) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 64, 16, GL_RGB, GL_UNSIGNED_BYTE, ren.sky_256);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 64, 16, 0, GL_RGB, GL_UNSIGNED_BYTE, ren.sky_256);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    const float r = con.degtorad;
    glBegin(GL_QUAD_STRIP);
    for (int step = 0; step <= 6; step++) {
        const float the_ref = 30.0f * float(step);
        const float dx = g.dome_rad * g.lat_rat;
        const float dy = g.dome_rad * std::sin((the_ref - g.the_os) * r);
        const float dz = -g.dome_rad * std::cos((the_ref - g.the_os) * r);
        const float t = sky_band_t(the_ref);
        glTexCoord2f(g.s_lft, t);
        sky_band_vertex(dx, dy, dz);
        glTexCoord2f(g.s_rgt, t);
        sky_band_vertex(-dx, dy, dz);
    }
    glEnd();
}

// Opaque fog colour from behind the viewer down through the nadir to the
// dipped horizon ahead, fading out over the first degree above it; the
// world then draws with less-or-equal depth. Only the fading degree is
// blended: below the horizon the band replaces what lies there (it is the
// frame's colour and depth for the lower half), and a blend at full alpha
// would only read the window for nothing. While the scene fades the whole
// band blends, as its colour then has the fade's alpha.
void sky_horizon_band(const scene_pass& sp, const sky_geometry& g)
{
    const bool fading = !(ren.current_alpha > 0.99f);
    OGL_assigncolor(sky_col, ren.fog_rgb[0] * sp.sig_rat_bot, ren.fog_rgb[1] * sp.sig_rat_bot,
                    ren.fog_rgb[2] * sp.sig_rat_bot);
    const float atmo_width_deg = 1.0f;
    const float rr = 0.99f * g.dome_rad;
    const float r = con.degtorad;
    constexpr int HORIZON_STEP = 6;  // the step at the dipped horizon ahead
    for (bool fade : {false, true}) {
        OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, fade || fading ? OGL_AL_BLEND : OGL_AL_NONE, OGL_DEPTH_TEST_ON,
                     OGL_DEPTH_WRITE_ON);
        glBegin(GL_QUAD_STRIP);
        for (int step = fade ? HORIZON_STEP : 0; step <= (fade ? 7 : HORIZON_STEP); step++) {
            const float the_ref = -180.0f + 30.0f * float(step);
            const float angle = the_ref > 0.0f ? atmo_width_deg : the_ref;
            const float dx = g.lat_rat * rr;
            const float dy = rr * std::sin((angle - g.the_os) * r);
            const float dz = -rr * std::cos((angle - g.the_os) * r);
            OGL_setcolorINDEX(sky_col, angle <= 0.0f ? 1.0f : 0.0f);
            sky_band_vertex(dx, dy, dz);
            sky_band_vertex(-dx, dy, dz);
        }
        glEnd();
    }
    glDepthFunc(GL_LEQUAL);
}

}  // namespace

void scene_sky(const scene_pass& sp)
{
    sky_geometry g;
    g.dome_rad = fltmax2(sp.far_dis * std::sqrt(3.0f), 1852.0f);
    g.s_lft = (sp.del_psi_from_sun + ren.FOV) / 360.0f + 0.5f;
    g.s_rgt = (sp.del_psi_from_sun - ren.FOV) / 360.0f + 0.5f;
    g.lat_rat = 2.0f * std::tan(0.5f * ren.FOV * con.degtorad);
    g.the_os = sky_horizon_dip(ren.view_ele);

    sky_band(g);
    if (ren.stars_are_vis) sky_celestial(sp, atm.vis_sky * con.mtrstonm);
    sky_horizon_band(sp, g);
}

void scene_planet()
{
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_call_list_binding(ren.DL_planet_real);
}
