// The approach profile strip under the map of windows 19 and 23: a side
// view of the approach to the runway end the user's aircraft is heading
// for, with the 3-degree glide path from the touchdown point, a scale of
// heights above the runway and the recorded flight path projected onto the
// runway's centre line.
#include <GL/gl.h>

#include <cmath>

#include "platform/platform.h"
#include "records/rec_flight.h"
#include "records/rec_msc.h"
#include "records/rec_path.h"
#include "screens/map/map_local.h"
#include "world/world.h"

namespace {

constexpr float prf_y1 = 15.0f;             // the runway's height in the strip
constexpr float prf_y2 = 205.0f;            // the strip's top
constexpr float prf_along = 0.025f;         // units per metre along the runway line
constexpr float prf_vert = 6.0f * 0.025f;   // units per metre of height
constexpr float prf_gs_len = 1000.0f;       // the glide path line's run (units)
constexpr float prf_touchdown_ft = 900.0f;  // touchdown beyond the threshold
constexpr int prf_color = 40;

// A heading difference wrapped into -180 ... 180, as a magnitude.
float prf_heading_diff(float a)
{
    a = std::fmod(a, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return std::fabs(a);
}

}  // namespace

map_profile_base map_profile_choose(const vec_apt_struct& apt, float psi)
{
    map_profile_base b{psi, 0.0f, 0.0f, 0.0f, 0};
    float delta_min = 99999.0f;
    for (const vec_rwy_struct& r : apt.rwy) {
        if (r.num_str[0] == 'x') continue;
        const float delta_fwd = prf_heading_diff(psi - r.psi_true);
        const float delta_bac = prf_heading_diff(psi - r.psi_true + 180.0f);
        bool chosen = false;
        if (delta_fwd < delta_min) {
            delta_min = delta_fwd;
            b.h_base = r.psi_true;
            chosen = true;
        }
        if (delta_bac < delta_min) {
            delta_min = delta_bac;
            b.h_base = r.psi_true + 180.0f;
            chosen = true;
        }
        if (!chosen) continue;
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, r.lat, r.lon, apt.h);
        const float d = r.len * 0.5f - prf_touchdown_ft * con.fttomtrs;
        const float h = b.h_base * con.degtorad;
        b.xt = (float)x - std::sin(h) * d;
        b.yt = (float)y;
        b.zt = (float)z + std::cos(h) * d;
    }
    b.on_left = b.h_base >= 180.0f && b.h_base <= 360.0f ? 1 : 0;
    return b;
}

int map_profile_div_ft()
{
    const float r = std::round(20.0f / (con.fttomtrs * prf_vert));
    if (r < 150.0f) return 100;
    if (r < 350.0f) return 200;
    if (r < 750.0f) return 500;
    if (r < 1500.0f) return 1000;
    if (r < 3000.0f) return 2000;
    return 5000;
}

void map_profile_point(const map_profile_base& b, float x, float y, float z, float* along, float* up)
{
    const float h = b.h_base * con.degtorad;
    *up = (y - b.yt) * prf_vert;
    *along = ((b.xt - x) * std::sin(h) - (b.zt - z) * std::cos(h)) * prf_along;
}

void map_profile_strip()
{
    const float x1 = mnw.map_x1_pix, x2 = mnw.map_x2_pix;
    OGL_scissors(x1, prf_y1, x2 - x1, prf_y2 - prf_y1);
    // no airport (an empty database too): no profile to draw
    if (msc.plt_apt_wrl < 0 || msc.plt_apt_wrl >= (int)vec_apt.size()) return;

    const map_profile_base b = map_profile_choose(vec_apt[(std::size_t)msc.plt_apt_wrl], flt[0].psi);
    const float x1_gs = b.on_left ? x1 + 15.0f : x2 - 15.0f;
    const float y1_gs = prf_y1;
    const float s = b.on_left ? 1.0f : -1.0f;

    OGL_line(prf_color, 1.0f, x1_gs, y1_gs, x1_gs + prf_gs_len * s,
             y1_gs + std::sin(3.0f * con.degtorad) * prf_gs_len * 6.0f);

    const int div = map_profile_div_ft();
    const float step = (float)div * con.fttomtrs * prf_vert;
    int alt = div;
    for (float y_hline = prf_y1 + step; y_hline < prf_y2; y_hline += step, alt += div) {
        const int dig = alt >= 10000 ? 5 : (alt >= 1000 ? 4 : 3);
        OGL_number(prf_color, x1 + 3.0f + (float)(5 - dig) * 5.0f, y_hline - 3.0f, (float)alt, dig, 0, OGL_FONT_MONO6);
        OGL_string(prf_color, x1 + 33.0f, y_hline - 3.0f, "AGL", 9999.0f, OGL_FONT_MONO6);
        OGL_line(prf_color, 1.0f, x1 + 51.0f, y_hline, x2, y_hline);
    }

    OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    glLineWidth(2.0f);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < PAT_SNAPS; i++) {
        const snap_struct& sn = pat.snap[i];
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, sn.lat_lon_ele[0], sn.lat_lon_ele[1], sn.lat_lon_ele[2]);
        float along, up;
        map_profile_point(b, (float)x, (float)y, (float)z, &along, &up);
        plot_path(i, x1_gs + (b.on_left ? along : -along), y1_gs + up);
    }
    glEnd();
    glLineWidth(1.0f);
}
