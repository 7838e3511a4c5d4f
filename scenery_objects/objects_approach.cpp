// The approach aid: the tuned ILS's localizer and glide-slope beams as a
// row of frames across the approach, and its marker beacons as frames
// standing across the approach at their places.
#include "scenery_objects/scenery_objects.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "world/world.h"

namespace {

constexpr int apr_beam_colour = 43;                                                            // white
constexpr int apr_mrk_colour[3] = {53, 58, 43};                                                // outer blue, middle yellow, inner white
constexpr float apr_first_frame = 500.0f, apr_frame_step = 500.0f, apr_last_frame = 16000.0f;  // m
constexpr std::size_t apr_name_match = 8;                                                      // characters of a marker's name that must match

}  // namespace

void plot_approach_aid()
{
    // the drawn beam's half-width and half-height per metre out
    static const float loc_rat = std::tan(3.0f * con.degtorad);
    static const float gls_rat = std::tan(0.7f * con.degtorad);

    OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_setcolorINDEX(apr_beam_colour, 0.5f);
    int w = -1;
    if (nav.nav_type[0] == NAV_ILS_LOC) w = 0;
    if (nav.nav_type[1] == NAV_ILS_LOC) w = 1;  // NAV2 wins
    if (w < 0 || !(nav.slope[w] > 1.0f)) return;

    const float psi = (nav.sel_crs_mag[w] - env.mag_var) * con.degtorad;
    const float sin_psi = std::sin(psi), cos_psi = std::cos(psi);
    const float tan_the = std::tan(nav.slope[w] * con.degtorad);
    const float gx = nav.X_gls[w] - nav.X_nav[w], gy = nav.Y_gls[w] - nav.Y_nav[w], gz = nav.Z_gls[w] - nav.Z_nav[w];
    const float loc_gls = std::sqrt(gx * gx + gy * gy + gz * gz);
    // the beams start abeam the glide-slope antenna, at the localizer's height
    const float x_ils = nav.X_nav[w] - loc_gls * sin_psi;
    const float y_ils = nav.Y_nav[w];
    const float z_ils = nav.Z_nav[w] + loc_gls * cos_psi;

    for (float s = apr_first_frame; s < apr_last_frame; s += apr_frame_step) {
        const float cx = x_ils - s * sin_psi, cy = y_ils + s * tan_the, cz = z_ils + s * cos_psi;
        const float lx = s * loc_rat * cos_psi, lz = s * loc_rat * sin_psi, h = s * gls_rat;
        glBegin(GL_LINE_STRIP);
        glVertex3f(cx - lx, cy - h, cz - lz);
        glVertex3f(cx - lx, cy + h, cz - lz);
        glVertex3f(cx + lx, cy + h, cz + lz);
        glVertex3f(cx + lx, cy - h, cz + lz);
        glVertex3f(cx - lx, cy - h, cz - lz);
        glEnd();
    }

    // the markers of this approach: in the region and named as the ILS
    int mrk_fnd[3] = {0, 0, 0};
    float mrk_lle[3][3] = {};
    const std::string& name = stl.nav_name[w];
    const auto range = nav_hash.equal_range(marker_frq);
    for (auto it = range.first; it != range.second; ++it) {
        nav_wrl = it->second;
        if (nav_wrl < 0 || std::size_t(nav_wrl) >= vec_nav.size()) continue;
        const vec_nav_struct& n = vec_nav[std::size_t(nav_wrl)];
        if (!n.inreg || n.type < NAV_OM || n.type > NAV_IM) continue;
        if (name.size() <= 4 || std::strncmp(n.nav_name.c_str(), name.c_str(), apr_name_match) != 0) continue;
        const int k = n.type - NAV_OM;
        mrk_fnd[k] = 1;
        mrk_lle[k][0] = n.lat, mrk_lle[k][1] = n.lon, mrk_lle[k][2] = n.h;
    }
    for (int k = 0; k < 3; k++) {
        if (!mrk_fnd[k]) continue;
        double dx = 0.0, dy = 0.0, dz = 0.0;
        xdob_xyz_with_latlonel(&dx, &dy, &dz, mrk_lle[k][0], mrk_lle[k][1], mrk_lle[k][2]);
        const float mx = float(dx), my = float(dy), mz = float(dz);
        const float ox = mx - x_ils, oy = my - y_ils, oz = mz - z_ils;
        const float dis = std::sqrt(ox * ox + oy * oy + oz * oz);
        // as wide as the beam there, as high as its upper edge above the start
        const float lx = dis * loc_rat * cos_psi, lz = dis * loc_rat * sin_psi;
        const float top = (gls_rat + tan_the) * dis;
        const float vrt[8][3] = {{mx - lx, my, mz - lz}, {mx - lx, my + top, mz - lz}, {mx + lx, my + top, mz + lz}, {mx + lx, my, mz + lz}, {mx - lx, my, mz - lz}, {mx + lx, my + top, mz + lz}, {mx - lx, my + top, mz - lz}, {mx + lx, my, mz + lz}};
        OGL_setcolorINDEX(apr_mrk_colour[k], 0.4f);
        glLineWidth(2.0f);
        glBegin(GL_LINE_STRIP);
        for (const float* v : vrt) glVertex3fv(v);
        glEnd();
        glLineWidth(1.0f);
    }
}
