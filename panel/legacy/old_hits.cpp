// The legacy synthetic-view display (191) with its head-up symbols, tapes
// and map page, and the bomb view (435) seen from a guided bomb that the
// pilot steers with the mouse.
#include "panel/legacy/legacy_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "records/rec_navdb.h"
#include "records/rec_region.h"
#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"

#include <GL/gl.h>

#include <cstring>

namespace {

constexpr int OH_BOMB = 435;
constexpr int OH_SYNTHETIC = 5, OH_MAP = 6;

// The window mode of the first and second synthetic-view slot of a pass.
int HITS_mode[2] = {OH_SYNTHETIC, OH_MAP};

// The water runways' surface code: the terrain's water shows through.
constexpr int OH_WATER_SURFACE = 177;

// A runway is near when its first corner, or else its far corner, lies in
// the window widened by 2 km.
bool oh_runway_near(const std::vector<vec_rwy_pol_struct>& pol, float x1, float z1, float x2, float z2)
{
    auto in = [&](const float* p) {
        return p[0] >= x1 - 2000.0f && p[0] <= x2 + 2000.0f && p[2] >= z1 - 2000.0f && p[2] <= z2 + 2000.0f;
    };
    return in(pol.front().xyz[0]) || in(pol.back().xyz[1]);
}

// The local runways' plain surfaces over the terrain, taxiways and water
// runways left out.
void oh_runways(float x1, float z1, float x2, float z2)
{
    OGL_poly_offset(1);
    const int last = intlim(apt_lcl_max, -1, APT_LCL_DIM - 1);
    for (apt_lcl = 0; apt_lcl <= last; apt_lcl++) {
        apt_wrl = apt_lcl_to_wrl[apt_lcl];
        if (apt_wrl < 0 || (std::size_t)apt_wrl >= vec_apt.size()) continue;
        const std::vector<vec_rwy_struct>& rwys = vec_apt[(std::size_t)apt_wrl].rwy;
        for (rwy_wrl = (int)rwys.size() - 1; rwy_wrl >= 0; rwy_wrl--) {
            const vec_rwy_struct& rw = rwys[(std::size_t)rwy_wrl];
            if (rw.num_str[0] == 'x' || rw.surf_tex == OH_WATER_SURFACE) continue;
            const int geo = rw.geo_ind;
            if (geo < 0 || (std::size_t)geo >= vec_rwy_geo.size()) continue;
            const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[(std::size_t)geo].vec_rwy_pol;
            if (pol.empty() || !oh_runway_near(pol, x1, z1, x2, z2)) continue;
            plot_runway_static(apt_wrl, rwy_wrl, geo, 0);
        }
    }
    OGL_poly_offset(0);
}

// Below the picture: the HSI, the vertical-speed column, the barometric
// setting and the Mach number.
void oh_readouts()
{
    const float s = ins_size;
    const float wx = mnw.win_x, wy = mnw.win_y;
    mnw.win_y = wy - 76.0f * s;
    OLD_update_DG_HSI();
    mnw.win_x = wx + 100.0f * s;
    const float vvi = flt[0].vvi_ind_fpm * 0.01f;
    OGL_fillrect(61, 1.0f, -12.0f * s, -50.0f * s, 24.0f * s, 100.0f * s);
    OLD_plot_clear_tape(43, 44, -11.0f, 10.0f, 0.0f, 50.0f, -999.0f, vvi, 1.0f, 5, 5.0f, 2, 0, 110);
    OLD_OGL_number(43, -25.0f * s, -3.0f * s, vvi, 2, 0, 1, 110);
    mnw.win_x = wx;
    mnw.win_y = wy;

    const float baro = nav.baro_setting_HG * (con.metric_press ? con.hg_tomil : 100.0f);
    OLD_OGL_number(49, 88.0f * s, -22.0f * s, baro, 4, 0, 0, 110);
    OLD_OGL_number_point(45, -98.0f * s, -22.0f * s, flt[0].Mach, 1, 3, 0, 110);
    OLD_OGL_string(45, -111.0f * s, -22.0f * s, "M=", 9999.0f, 110);
}

}  // namespace

void OLD_update_HITS(int index)
{
    if (!old_efis_powered()) return;
    const bool bomb = ins_type == OH_BOMB;
    if (bomb && !stg.bom_armed) return;
    const float s = ins_size;
    const int k = (index % 2 + 2) % 2;

    if (!bomb) {
        if (OLD_but_mouse_region(-98.0f, -160.0f, -78.0f, -140.0f, 0)) HITS_mode[k] = OH_SYNTHETIC;
        if (OLD_but_mouse_region(-64.0f, -160.0f, -44.0f, -140.0f, 0)) HITS_mode[k] = OH_MAP;
        if (HITS_mode[k] == OH_MAP) {
            OLD_plot_INS_handle(-54.0f * s, -150.0f * s, 0);
            OLD_update_EFIS_map();
            return;
        }
        OLD_plot_INS_handle(-88.0f * s, -150.0f * s, 0);
    }

    const int chosen = bomb ? glass_hits_bomb() : -1;
    if (bomb && chosen < 0) return;

    // reach, fog and sky in nm, worked out once
    static bool dims_done = false;
    static float nearDIM, fogDIM, visDIM, bak1DIM, bak2DIM, clipDIM;
    if (!dims_done) {
        const float nm = con.nmtomtrs;
        nearDIM = 0.001f * nm, fogDIM = 10.0f * nm, visDIM = 11.0f * nm;
        bak1DIM = 20.0f * nm, bak2DIM = 0.4f * bak1DIM, clipDIM = 25.0f * nm;
        dims_done = true;
    }

    hits_scene sc{};
    int ci, cj, wx, wz;
    if (bomb) {
        const wpn_struct& w = veh[0].wpn[chosen];
        ci = w.i, cj = w.j, wx = (int)w.x, wz = (int)w.z;
        sc.eye[0] = w.x, sc.eye[1] = w.y, sc.eye[2] = w.z;
        sc.phi = w.phi_wrl, sc.the = w.the_wrl, sc.psi = w.psi_wrl;
    } else {
        const flt_struct& f = flt[0];
        ci = f.i, cj = f.j, wx = (int)f.dob_x, wz = (int)f.dob_z;
        std::memcpy(sc.eye, ren.view_xyz, sizeof sc.eye);
        sc.phi = f.phi, sc.the = f.the, sc.psi = f.psi;
    }
    float x1, z1, x2, z2;
    HUD_view_dims(ci, cj, wx, wz, &sc.i1, &sc.j1, &sc.i2, &sc.j2, &x1, &z1, &x2, &z2, sc.psi, visDIM);
    sc.sky_a = bak1DIM, sc.sky_c = bak2DIM;
    sc.sky[0] = 0.7f, sc.sky[1] = 0.8f, sc.sky[2] = 1.0f;
    sc.light[0] = sc.light[1] = sc.light[2] = sc.light[3] = 1.0f;
    sc.fog_start = 0.4f * fogDIM, sc.fog_end = 0.8f * fogDIM;

    const float dx = (bomb ? 62.0f : 83.0f) * s;
    const float dy1 = (bomb ? -42.0f : -10.0f) * s, dy2 = (bomb ? 52.0f : 138.0f) * s;
    OGL_viewport(3, -1.0f, -1.0f, 1.0f, 1.0f, mnw.win_x - dx, mnw.win_y + dy1, mnw.win_x + dx, mnw.win_y + dy2, nearDIM,
                 clipDIM, 1.0f);
    glass_hits_picture(sc);
    oh_runways(x1, z1, x2, z2);
    if (!bomb) OLD_plot_cool_hud(1);
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);

    if (bomb) {
        glass_hits_steer(veh[0].wpn[chosen]);
        return;
    }
    OLD_plot_nrml_hud(-113.0f, -26.0f, 114.0f, 154.0f, 1);
    oh_readouts();
}

// ---------------------------------------------------------------------------
// Head-up symbols
// ---------------------------------------------------------------------------

void OLD_plot_cool_hud(int)
{
    if (!(tot_volt_avail() > 0.1f)) return;
    // the runway outlines and approach gates of the head-up display
    HUD_HOOPS_runways();
}

void OLD_plot_nrml_hud(float HUD_x1, float HUD_y1, float HUD_x2, float HUD_y2, int)
{
    if (!(tot_volt_avail() > 0.1f)) return;
    const flt_struct& f = flt[0];
    const float cx = (HUD_x1 + HUD_x2) / 2.0f, cy = (HUD_y1 + HUD_y2) / 2.0f;
    const float half = (HUD_y2 - HUD_y1) / 2.0f - 16.0f;
    OLD_plot_clear_tape(43, -1, HUD_x1 + 1.0f, HUD_x1 + 23.0f, cy, half, -999.0f, f.v_ind_kts, 5.0f, 10, 2.0f, 1, 1,
                        109);
    OLD_plot_clear_tape(43, -1, HUD_x2 - 19.0f, HUD_x2 - 24.0f, cy, half, -999.0f, f.h_ind_ft * 0.01f, 1.0f, 5, 10.0f,
                        1, 2, 109);
    // the pitot reads no less than nothing: a tailwind on the ground shows 000
    OLD_OGL_number(43, HUD_x1 + 33.0f, cy - 3.0f, fltlim(f.v_ind_kts, 0.0f, 999.0f), 3, 0, 0, 109);
    OLD_OGL_number(43, HUD_x2 - 57.0f, cy - 3.0f, f.h_ind_ft * 0.01f, 4, 0, 0, 109);
    OGL_scissors(HUD_x1 + 27.0f, HUD_y1 + 16.0f, HUD_x2 - HUD_x1 - 54.0f, HUD_y2 - HUD_y1 - 32.0f);
    OLD_OGL_string(43, HUD_x1 + 27.0f, cy - 3.0f, "<", 9999.0f, 109);
    OLD_OGL_string(43, HUD_x2 - 33.0f, cy - 3.0f, ">", 9999.0f, 109);
    OLD_OGL_string(43, cx - 3.0f, cy - 3.0f, "+", 9999.0f, 109);
    OGL_scissors_end();
}
