// The moving map of the panel: set-up, weather picture, symbol batch, route
// and the overlays inside the box, then the foreground outside it.
#include "panel/map/map_local.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "world/world.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr int MD_FAIL_EFIS = 8;  // the second EFIS failure entry
constexpr int MD_FAILED = 6;

void md_ico(const map_view& v, int kind, int n, double lat, double lon)
{
    float dx, dz;
    map_flat_offset(lat, lon, &dx, &dz);
    HS_plot_ico(kind, n, dx, dz, v.sitx1, v.sity1, v.sitx2, v.sity2, v.map_range, v.pix_per_meter,
                v.psi_map);
}

bool md_nav_ok(int i) { return i >= 0 && (std::size_t)i < vec_nav.size(); }

// The navaids of a local list, up to its last entry.
void md_nav_list(const map_view& v, int kind, const int* list, int last, int dim)
{
    if (last >= dim) last = dim - 1;
    for (int l = 0; l <= last; l++) {
        const int w = list[l];
        if (md_nav_ok(w)) md_ico(v, kind, w, vec_nav[(std::size_t)w].lat, vec_nav[(std::size_t)w].lon);
    }
}

void md_symbols(const map_view& v)
{
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF,
                 OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(42, 1.0f);
    OGL_bind(map_tex(3), 0);
    glBegin(GL_QUADS);
    // the multi-function map's rose prints its numbers over the outer third
    // of its card: no label is set there
    if (v.type == MAP_MFD && v.slot_rose >= 0) {
        const float r = 0.5f * ren.tex_dx_vis[map_tex(2)] / v.slot_rose_DIM * ins_size;
        map_labels_begin(mnw.win_x, mnw.win_y, 0.64f * r, r);
    } else {
        map_labels_begin();
    }
    // the multi-function map's aircraft stands at the map's origin over the
    // symbols, as its foreground frame draws it: labels keep off it
    if (v.type == MAP_MFD && v.plot_psi) {
        const int fg = map_tex(4);
        const float hx = 0.5f * ren.tex_dx_vis[fg] / v.slot_trak_DIM * ins_size;
        const float hy = 0.5f * ren.tex_dy_vis[fg] * ins_size;
        map_labels_keep_clear(mnw.win_x - hx, mnw.win_y - hy, mnw.win_x + hx, mnw.win_y + hy);
    }

    const int n_apt = (int)vec_apt.size();
    const int detail = (v.detail_apt_wrl >= 0 && v.detail_apt_wrl < n_apt) ? v.detail_apt_wrl : -1;
    if (v.plot_apt) {
        const int last = (apt_lcl_max < APT_LCL_DIM) ? apt_lcl_max : APT_LCL_DIM - 1;
        for (apt_lcl = 0; apt_lcl <= last; apt_lcl++) {
            const int w = apt_lcl_to_wrl[apt_lcl];
            if (w < 0 || w >= n_apt || w == detail) continue;
            const vec_apt_struct& a = vec_apt[(std::size_t)w];
            if (a.apt_type != 1 || a.rwy.empty()) continue;
            md_ico(v, MAP_APT, w, a.rwy[0].lat, a.rwy[0].lon);
        }
    }
    if (v.type == MAP_ARGUS) md_ico(v, MAP_ACF_ABOVE, 0, flt[0].dob_lat, flt[0].dob_lon);

    // the GPS's waypoint shows wherever it lies, in or out of the region
    int g_kind, g_index;
    double g_lat, g_lon;
    if (map_gps_waypoint(&g_kind, &g_index, &g_lat, &g_lon)) {
        const bool shown = (g_kind == MAP_NDB) ? v.plot_ndb : (g_kind == MAP_VOR) ? v.plot_vor
                                                                                  : v.plot_fix;
        if (shown) md_ico(v, g_kind, g_index, g_lat, g_lon);
    }
    if (v.plot_apt && detail >= 0 && !vec_apt[(std::size_t)detail].rwy.empty())
        md_ico(v, MAP_APT, detail, vec_apt[(std::size_t)detail].rwy[0].lat,
               vec_apt[(std::size_t)detail].rwy[0].lon);

    if (v.plot_ndb) md_nav_list(v, MAP_NDB, ndb_lcl_to_wrl, ndb_lcl_max, NDB_LCL_DIM);
    if (v.plot_vor) md_nav_list(v, MAP_VOR, vor_lcl_to_wrl, vor_lcl_max, VOR_LCL_DIM);
    if (v.plot_fix) {
        const int last = (fix_lcl_max < FIX_LCL_DIM) ? fix_lcl_max : FIX_LCL_DIM - 1;
        for (int l = 0; l <= last; l++) {
            const int w = fix_lcl_to_wrl[l];
            if (w >= 0 && (std::size_t)w < vec_fix.size())
                md_ico(v, MAP_FIX, w, vec_fix[(std::size_t)w].lat, vec_fix[(std::size_t)w].lon);
        }
    }
    if (v.plot_tcas) map_traffic(v);
    map_labels_end();
    glEnd();
}

// A route end on this map.
void md_leg_end(const void* ctx, float dx, float dz, float* x, float* y)
{
    const map_view& v = *static_cast<const map_view*>(ctx);
    map_to_screen(dx, dz, v.pix_per_meter, v.psi_map, x, y);
}

}  // namespace

bool map_route_leg(int e, double* lat1, double* lon1, double* lat2, double* lon2)
{
    // an entry the plan has not filled lies at (0, 0)
    auto set = [](int k) { return std::fabs(nav.fms_lat[k]) > 0.01f || std::fabs(nav.fms_lon[k]) > 0.01f; };
    if (e < 0 || e >= FMS_ENTRIES || !set(e)) return false;
    if (e == 0) {
        *lat1 = flt[0].dob_lat;
        *lon1 = flt[0].dob_lon;
    } else {
        if (!set(e - 1)) return false;
        *lat1 = nav.fms_lat[e - 1];
        *lon1 = nav.fms_lon[e - 1];
    }
    *lat2 = nav.fms_lat[e];
    *lon2 = nav.fms_lon[e];
    return true;
}

void map_route_lines(int start, map_place_fn place, const void* ctx)
{
    start = intlim(start, 0, FMS_ENTRIES - 1);
    // every leg in one batch of lines, in the state and colour a single
    // line takes (a draw per leg costs the software renderer dearly);
    // lines run through pixel centres
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(51, 1.0f);
    const float ox = mnw.win_x + 0.5f, oy = mnw.win_y + 0.5f;
    auto end = [&](double lat, double lon, float* x, float* y) {
        double px, py, pz;
        xdob_xyz_with_latlonel(&px, &py, &pz, lat, lon, flt[0].dob_ele);
        place(ctx, (float)(px - flt[0].dob_x), (float)(pz - flt[0].dob_z), x, y);
    };
    glBegin(GL_LINES);
    for (int e = start; e < FMS_ENTRIES; e++) {
        double lat1, lon1, lat2, lon2;
        if (!map_route_leg(e, &lat1, &lon1, &lat2, &lon2)) continue;
        float x1, y1, x2, y2;
        end(lat1, lon1, &x1, &y1);
        end(lat2, lon2, &x2, &y2);
        glVertex2f(x1 + ox, y1 + oy);
        glVertex2f(x2 + ox, y2 + oy);
    }
    glEnd();
}

void map_weather(float x1, float y1, float x2, float y2, float pix_per_meter, float psi_map)
{
    const float ppm = pix_per_meter;
    const float ox = (float)flt[0].dob_x - ren.cld_buc00_origin_x;
    const float oz = (float)flt[0].dob_z - ren.cld_buc00_origin_z;
    radar_tex_plot(x1, y1, x2, y2, -ox * ppm, oz * ppm, (ren.all_bucs_dx - ox) * ppm, (oz + ren.all_bucs_dz) * ppm, 42,
                   1.0f, -psi_map);
}

bool map_gps_waypoint(int* kind, int* index, double* lat, double* lon)
{
    // the index drawn is the one checked against its database
    switch (nav.gps_type) {
    case 2: *kind = MAP_NDB, *index = nav.gps_ndb_index; break;
    case 3: *kind = MAP_VOR, *index = nav.gps_vor_index; break;
    case 11: *kind = MAP_FIX, *index = nav.gps_fix_index; break;
    default: return false;
    }
    const int i = *index;
    if (*kind == MAP_FIX) {
        if (i < 0 || (std::size_t)i >= vec_fix.size()) return false;
        *lat = vec_fix[(std::size_t)i].lat;
        *lon = vec_fix[(std::size_t)i].lon;
        return true;
    }
    if (!md_nav_ok(i)) return false;
    *lat = vec_nav[(std::size_t)i].lat;
    *lon = vec_nav[(std::size_t)i].lon;
    return true;
}

void update_EFIS_map()
{
    if (!stg.avionics || tot_volt_avail() <= 0.1f) return;
    if (flt[0].fail_stat[MD_FAIL_EFIS] == MD_FAILED) return;
    if (!map_is_map(ins_type)) return;

    const float s = ins_size;
    const int en1 = map_tex(1);
    // the supplement map's buttons choose the mode its view is made for
    // (it keeps its slot where it is)
    if (ins_type == MAP_ARGUS) map_argus_buttons();
    const map_view v = map_view_for(ins_type, ren.tex_dx_vis[en1], ren.tex_dy_vis[en1], s);
    mnw.win_y += v.win_shift * s;
    mnw.win_x += v.x_rose_ctr * s;
    mnw.win_y += v.y_rose_ctr * s;

    if (v.plot_wxr) map_weather(v.sitx1, v.sity1, v.sitx2, v.sity2, v.pix_per_meter, v.psi_map);
    OGL_scissors(v.sitx1, v.sity1, v.sitx2 - v.sitx1, v.sity2 - v.sity1);
    if (v.type == MAP_RADAR) {
        plot_ins_overlay(0.0f, 0.0f, v.psi_acf, 0, 1.0f, 1, 1, 2);
        OGL_scissors_end();
        return;
    }
    md_symbols(v);
    if (v.plot_FMS) map_route_lines(nav.fms_next_index, md_leg_end, &v);

    if (v.type == MAP_ARGUS)
        plot_ins_overlay(0.0f, v.sity2 / s - 5.0f, 0.0f, 0, 1.0f, 1, 0, 2);
    if (v.slot_back >= 0)
        plot_ins_overlay(0.0f, -v.y_rose_ctr, 0.0f, v.slot_back, v.slot_back_DIM, 1, 0, 1);
    if (v.slot_rose >= 0)
        plot_ins_overlay(0.0f, 0.0f, -v.psi_map_mag, v.slot_rose, v.slot_rose_DIM, 1, 1, 2);
    if (v.type == MAP_ARGUS) map_argus_readouts(v);
    map_pointers(v);
    OGL_scissors_end();
    if (v.plot_psi) map_foreground(v);
}
