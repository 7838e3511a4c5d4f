// The editor's settings: their start values and the ones every start sets
// again, the preference block, and the map frame with its inverse
// projection.
#include <cmath>

#include "apps/geoforge/geoforge.h"
#include "world/world.h"

namespace gf {

void stg_start()
{
    stg = stg_struct{};
    stg.mainW_tab = 0;
    stg.map_mode = 1;
    stg.vec_mode = 7;
    stg.obj_mode = 0;
    stg.units = 625;
    stg.show_polynum = 1;
    stg.show_texname = 1;
    stg.show_tex = 1;
    stg.tex_list_os = -97;
    stg.map_tex_app = 0;
}

void stg_force()
{
    stg.env_dirty = 0;
    stg.nav_dirty = 0;
    stg.apt_dirty = 0;
    stg.map_i_elev = tile_imax() / 2;
    stg.map_j_elev = tile_jmax() / 2;
    stg.has_overlay = 0;
}

void setup_for_mode(int mode)
{
    stg.mainW_tab = mode;
    mnw.map_x1_pix = (mode == 3 || mode == 4) ? 336.0f : 256.0f;
    mnw.map_y1_pix = mode == 3 ? 231.0f : 25.0f;
    mnw.map_x2_pix = float(mnw.x_res_now) - 15.0f;
    mnw.map_y2_pix = float(mnw.y_res_now) - 67.0f;
    MACIBM_startwind(0, "APPLICATION_handlemenu");
}

float ret_lat(float y)
{
    return (y - mnw.map_y1_pix) / mnw.map_pix_per_meter + mnw.map_os_z;
}

float ret_lon(float x, float y)
{
    return (x - mnw.map_x1_pix) / (std::cos(ret_lat(y) * con.degtorad) * mnw.map_pix_per_meter) + mnw.map_os_x;
}

void map_centre_on_tile(float* lat, float* lon)
{
    // a little inside the edges, so the point's tile is the shown one
    constexpr float margin = 0.001f;
    float la = env.lat_sou + 0.5f, lo = env.lon_wes + 0.5f;
    if (mnw.map_pix_per_meter > 0.0f) {
        const float x = 0.5f * (mnw.map_x1_pix + mnw.map_x2_pix), y = 0.5f * (mnw.map_y1_pix + mnw.map_y2_pix);
        la = ret_lat(y);
        lo = ret_lon(x, y);
    }
    if (!std::isfinite(la) || !std::isfinite(lo)) {
        la = env.lat_sou + 0.5f;
        lo = env.lon_wes + 0.5f;
    }
    *lat = fltlim(la, env.lat_sou + margin, env.lat_sou + 1.0f - margin);
    *lon = fltlim(lo, env.lon_wes + margin, env.lon_wes + 1.0f - margin);
}

// ---------------------------------------------------------------------------
// The preference block
// ---------------------------------------------------------------------------
namespace {

// The record's fields in file order, then the tile's planet and corner.
void stg_fields(stg_struct* s, int* planet, float* lat_sou, float* lon_wes, int mode)
{
    // clang-format off
    int32_t* const ints[] = {&s->mainW_tab,   &s->map_mode,     &s->vec_mode,    &s->obj_mode,   &s->env_dirty,
                             &s->ins_index,   &s->nav_dirty,    &s->nav_index,   &s->apt_dirty,  &s->apt_index,
                             &s->rwy_index,   &s->sta_index,    &s->map_i_elev,  &s->vec_typ_sel, &s->map_j_elev,
                             &s->vec_ind_sel, &s->has_overlay,  &s->units,       &s->show_polynum, &s->show_texname,
                             &s->show_tex,    &s->tex_list_os,  &s->map_tex_app};
    // clang-format on
    for (int32_t* v : ints) int_io(1, v, mode);
    for (float* v : {&s->dx_use, &s->dx_tot, &s->dy_use, &s->dy_tot}) flt_io(1, v, mode);
    int_io(1, planet, mode);
    flt_io(1, lat_sou, mode);
    flt_io(1, lon_wes, mode);
}

// A corner held to whole degrees on the globe; not a number keeps `held`.
float corner(float v, float lo, float hi, float held)
{
    if (!std::isfinite(v)) return held;
    return std::trunc(v < lo ? lo : v > hi ? hi
                                           : v);
}

}  // namespace

int prefs_block(int type, int mode)
{
    if (type != PRF_GENERAL) return 1;
    if (mode == IO_MODE_WRITE) {
        stg_fields(&stg, &env.planet, &env.lat_sou, &env.lon_wes, mode);
        return 1;
    }
    if (mode != IO_MODE_READ) return 1;

    stg_struct s = stg;
    int planet = env.planet;
    float lat = env.lat_sou, lon = env.lon_wes;
    stg_fields(&s, &planet, &lat, &lon, mode);
    if (inf[inf_use].fail()) return 0;

    // What picks a tile, a mode or a tool is held to what exists.
    s.mainW_tab = intlim(s.mainW_tab, 0, 4);
    s.map_mode = intlim(s.map_mode, 0, 6);
    if (s.units != 626) s.units = 625;  // the labels know feet and metres only
    stg = s;
    env.planet = planet == 1 ? 1 : 0;
    env.lat_sou = corner(lat, -90.0f, 89.0f, env.lat_sou);
    env.lon_wes = corner(lon, -180.0f, 179.0f, env.lon_wes);
    return 1;
}

}  // namespace gf
