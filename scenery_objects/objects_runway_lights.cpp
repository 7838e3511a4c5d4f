// The airports' runway, taxiway and approach lights: points (or sprites)
// placed by the world data along each runway, drawn for the end the camera
// looks along, glide-slope units red or white by the camera's elevation,
// the sequenced flasher running towards the runway and the strobes
// flashing.
#include <GL/gl.h>

#include <cmath>

#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "scenery_objects/scenery_objects.h"
#include "world/world.h"

namespace {

// Glide-slope indicator units, codes 75 ... 84: the angle (degrees) at and
// above which a unit shows white.
constexpr float rl_vasi_angle[10] = {2.5f, 3.5f, 2.6f, 2.9f, 3.1f, 3.4f, 17.0f, 19.0f, 21.0f, 23.0f};

}  // namespace

bool apt_lights_on()
{
    if (ren.lite_rat_on > REN_LITES_ON_RAT) return true;
    if (atm.vis_rep < 5.0f * con.nmtomtrs) return true;
    const bool have_apt = msc.loc_apt_wrl >= 0 && msc.loc_apt_wrl < int(vec_apt.size());
    const float apt_h = have_apt ? vec_apt[std::size_t(msc.loc_apt_wrl)].h : 0.0f;
    return atm.cld_type[0] == 5 && atm.base_h_MSL[0] < apt_h + 2000.0f * con.fttomtrs;
}

void plot_runway_lights(int apt_wrl, float light_offset, int plot_lites)
{
    if (apt_wrl < 0 || std::size_t(apt_wrl) >= vec_apt.size()) return;
    const vec_apt_struct& apt = vec_apt[std::size_t(apt_wrl)];

    // every light moves towards the camera along the line of sight
    glPushMatrix();
    glTranslatef(-light_offset * ren.sin_final_psi * ren.cos_final_the, -light_offset * ren.sin_final_the,
                 light_offset * ren.cos_final_psi * ren.cos_final_the);

    util_point_lites_begin();
    for (const vec_rwy_struct& r : apt.rwy) {
        if (r.geo_ind < 0 || std::size_t(r.geo_ind) >= vec_rwy_geo.size()) continue;
        const float d = std::remainder(ren.final_psi - r.psi_true, 360.0f);
        const int end_we_see = std::fabs(d) < 90.0f ? 0 : 1;
        const float hdg_we_see = (r.psi_true + 180.0f * (float)end_we_see) * con.degtorad;

        const std::vector<vec_apt_lit_struct>& lits = vec_rwy_geo[std::size_t(r.geo_ind)].vec_apt_lit;
        for (int c = 0; c < int(lits.size()); c++) {
            const vec_apt_lit_struct& l = lits[std::size_t(c)];
            int code = l.color, end = 2;
            if (code >= 2000) {
                code -= 2000;
                end = 1;
            } else if (code >= 1000) {
                code -= 1000;
                end = 0;
            }
            if (end != 2 && end != end_we_see) continue;
            const float x = l.xyz[0], y = l.xyz[1], z = l.xyz[2];

            if (code >= 75 && code <= 84) {
                const float dy = ren.view_xyz[1] - y;
                const float h = std::sqrt((ren.view_xyz[0] - x) * (ren.view_xyz[0] - x) +
                                          (ren.view_xyz[2] - z) * (ren.view_xyz[2] - z));
                // straight above the unit the angle is 90 degrees
                const float angle = h > 0.0f ? std::atan(dy / h) * con.radtodeg : (dy >= 0.0f ? 90.0f : -90.0f);
                const bool red = angle < rl_vasi_angle[code - 75];
                util_point_lite_draw(x, y, z, 1.0f, red ? 0.0f : 1.0f, red ? 0.0f : 1.0f, 1.0f, 2.0f, c, 1, 0);
                continue;
            }
            if (!plot_lites) continue;
            if (code == 85) {
                const int n = (int)std::lround(10.0f * mnw.totl_time) % 10;
                util_point_lite_draw(x + 50.0f * (float)n * std::sin(hdg_we_see), y,
                                     z - 50.0f * (float)n * std::cos(hdg_we_see), 1.0f, 1.0f, 1.0f, 1.0f, 3.0f, c,
                                     1, 0);
            } else if (code == 86) {
                if (mnw.puff2) util_point_lite_draw(x, y, z, 1.0f, 1.0f, 1.0f, 1.0f, 6.0f, c, 1, 0);
            } else if (code >= 0 && code < col_rgb_dim) {
                const int glow = (code == 87 || code == 88) ? 0 : 1;
                util_point_lite_draw(x, y, z, col_rgb[code][0], col_rgb[code][1], col_rgb[code][2],
                                     ren.apt_lite_rat, 1.0f, c, glow, 0);
            }
        }
    }

    util_point_lites_end();
    glPopMatrix();
}
