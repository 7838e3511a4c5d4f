// The editor's map of its one tile, in degrees: the projection, the pan and
// zoom steps, and the drawing of the terrain, its labels, the airports,
// navaids, objects, vector layers and the scale of minutes. The symbols
// come from the map-symbol unit the simulator's map uses too.
#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "apps/geoforge/geoforge.h"
#include "render/render.h"
#include "screens/screens.h"
#include "world/world.h"

namespace gf {

// ===========================================================================
// Projection
// ===========================================================================

float ret_x_pix(float lon, float lat)
{
    return (lon - mnw.map_os_x) * mnw.map_pix_per_meter * std::cos(lat * con.degtorad) + mnw.map_x1_pix;
}

float ret_y_pix(float lat)
{
    return (lat - mnw.map_os_z) * mnw.map_pix_per_meter + mnw.map_y1_pix;
}

namespace {

// Pixels per degree at zoom 1: the tile fitted into the map rectangle.
float map_fit()
{
    const float dx = env.hi_x - env.lo_x, dz = env.hi_z - env.lo_z;
    if (!(dx > 0.0f && dz > 0.0f)) return 0.0f;
    return fltmin2((mnw.map_x2_pix - mnw.map_x1_pix) / dx, (mnw.map_y2_pix - mnw.map_y1_pix) / dz);
}

}  // namespace

// ===========================================================================
// Pan and zoom
// ===========================================================================

void handle_pan_zoom(int code)
{
    const float fit = map_fit();
    // No tile, no extent to step over.
    if (!(fit > 0.0f)) return;
    // the map's scale is always its zoom's: latitude grows up the map
    const float ppm = mnw.map_zoom * fit;
    map_pan_zoom_step(code, {fit, ppm, ppm > 0.0f, 1.0f, true});
}

// ===========================================================================
// Symbols
// ===========================================================================

namespace {

// One edge of a model seen from above: model metres (x east, z south)
// turned to the heading, then to map pixels (y up, north).
struct map_outline_frame {
    float x, y, ppm, cp, sp;
};

void map_outline_vertex(const map_outline_frame& f, const float* p)
{
    const float e = p[0] * f.cp - p[2] * f.sp, s = p[0] * f.sp + p[2] * f.cp;
    glVertex2f(f.x + e * f.ppm, f.y - s * f.ppm);
}

void map_outline_edge(const map_outline_frame& f, const float* a, const float* b)
{
    map_outline_vertex(f, a);
    map_outline_vertex(f, b);
}

// The edges of one shape's vertices: rings for the single shapes, each
// triangle or quad of a strip or fan, the run of a line.
void map_outline_shape(const map_outline_frame& f, int shape, const std::vector<const float*>& v)
{
    const std::size_t n = v.size();
    if (n < 2) return;
    switch (shape) {
    case OBJ_LINE:
        for (std::size_t k = 1; k < n; k++) map_outline_edge(f, v[k - 1], v[k]);
        break;
    case OBJ_TRI_STRIP:
    case OBJ_TRI_FAN:
        for (std::size_t k = 1; k < n; k++) map_outline_edge(f, v[k - 1], v[k]);
        for (std::size_t k = 2; k < n; k++) map_outline_edge(f, shape == OBJ_TRI_FAN ? v[0] : v[k - 2], v[k]);
        break;
    case OBJ_QUAD_STRIP:  // pairs across the strip
        for (std::size_t k = 0; k + 1 < n; k += 2) map_outline_edge(f, v[k], v[k + 1]);
        for (std::size_t k = 2; k < n; k++) map_outline_edge(f, v[k - 2], v[k]);
        break;
    default:
        for (std::size_t k = 0; k < n; k++) map_outline_edge(f, v[k], v[(k + 1) % n]);
        break;
    }
}

// Object `index` of the tile drawn as the outline of its nearest level of
// detail at (x, y); false when it has nothing to outline.
bool map_object_outline(float x, float y, int color, int index)
{
    const std::vector<vec_ins_struct>& ins = buc[0][0].vec_ins;
    if (index >= int(ins.size())) return false;
    const vec_ins_struct& o = ins[std::size_t(index)];
    if (o.mod < 0 || o.mod >= int(vec_mod.size()) || vec_mod[std::size_t(o.mod)].vec_lod.empty()) return false;
    if (!(con.planet_deg_mtrs > 0.0f)) return false;
    const std::vector<vec_act_struct>& acts = vec_mod[std::size_t(o.mod)].vec_lod[0].vec_act;
    const float psi = o.xyzpsi[3] * con.degtorad;
    const map_outline_frame f = {x, y, mnw.map_pix_per_meter / con.planet_deg_mtrs, std::cos(psi), std::sin(psi)};

    static std::vector<const float*> shape_vrt;
    shape_vrt.clear();
    int shape = 0;
    bool drew = false;
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(color, 1.0f);
    glBegin(GL_LINES);
    for (const vec_act_struct& a : acts) {
        if (a.act >= OBJ_LIGHT && a.act <= OBJ_TRI_FAN) {
            shape = a.act;
            shape_vrt.clear();
        } else if (a.act == OBJ_LINE_VRT || a.act == OBJ_MOVIE_VRT || a.act == OBJ_TEX_VRT) {
            shape_vrt.push_back(a.dat);
        } else if (a.act >= OBJ_LIGHT_END && a.act <= OBJ_END) {
            if (shape != OBJ_LIGHT && shape_vrt.size() >= 2) {
                map_outline_shape(f, shape, shape_vrt);
                drew = true;
            }
            shape = 0;
            shape_vrt.clear();
        }
    }
    glEnd();
    return drew;
}

}  // namespace

void plot_icon(float x, float y, int color, int obj_type, int index)
{
    map_texels st;
    if (!map_icon_cell(obj_type, &st)) {
        MACIBM_alert(mnw.top_win, "Bad plot_icon type!", "", "", "", ALERT_FATAL);
        return;
    }
    // A custom object of the tile, close up: its own shape; one with no
    // edges to show keeps its icon so it can still be found.
    if (obj_type == 8 && index >= 0 && mnw.map_zoom >= 30.0f) {
        const int c = stg.mainW_tab == 1 && index == stg.ins_index ? 69 : 58;
        if (map_object_outline(x, y, c, index)) return;
    }
    map_symbol_quad(OGL_TEX_INTERFACE, color, x, y, st, 0.0f);
}

void plot_nav(float x, float y, int color, int obj_type)
{
    map_texels st;
    if (!map_nav_cell(obj_type, &st)) return;  // a type the database keeps but the map has no symbol for
    map_symbol_quad(OGL_TEX_INTERFACE, color, x, y, st, 0.0f);
}

int map_quad_holds(int i, int j, float x, float y)
{
    if (i < 0 || j < 0 || i >= tile_imax() || j >= tile_jmax()) return 0;
    // The outline runs clockwise on the y-down screen: its y is negated.
    const float* c[4] = {plotxyz[i][j], plotxyz[i][j + 1], plotxyz[i + 1][j + 1], plotxyz[i + 1][j]};
    for (int k = 0; k < 4; k++) {
        const float* a = c[k];
        const float* b = c[(k + 1) % 4];
        if (!inside_cw_reg(a[0], -a[1], b[0], -b[1], x, -y, 0.0f)) return 0;
    }
    return 1;
}

int map_scale_step(float zoom)
{
    if (!(zoom > 0.0f)) return 10;
    return intlim(intround(4.0f / zoom), 1, 10);
}

float map_vector_alpha(float zoom)
{
    return fltlim(0.5f + 0.5f * (zoom - 1.0f) / 3.0f, 0.5f, 1.0f);
}

int map_node_labels_shown()
{
    return stg.mainW_tab == 0 && mnw.map_zoom > 30.0f ? 1 : 0;
}

// ===========================================================================
// The map
// ===========================================================================

namespace {

bool map_inside(float x, float y)
{
    return x >= mnw.map_x1_pix && x <= mnw.map_x2_pix && y >= mnw.map_y1_pix && y <= mnw.map_y2_pix;
}

bool map_wet_node(int i, int j) { return landuse[i][j] == 14 || landuse[i][j] == 15; }

// Shaded terrain: water blue (lighter where its quad is level), land green
// by height between the tile's lowest and highest node.
void map_shaded(int imax, int jmax)
{
    float lo = 1e30f, hi = -1e30f;
    for (int i = 0; i <= imax; i++)
        for (int j = 0; j <= jmax; j++) {
            lo = fltmin2(lo, planexyz[i][j][1]);
            hi = fltmax2(hi, planexyz[i][j][1]);
        }
    const float span = hi > lo ? hi - lo : 1.0f;
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    // The colour now current: a green level of land, or minus the palette
    // index of water (greens are never negative).
    float colour = -1.0f;
    glBegin(GL_QUADS);
    for (int i = 0; i < imax; i++)
        for (int j = 0; j < jmax; j++) {
            const int c[4][2] = {{i, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j}};
            float e_lo = 1e30f, e_hi = -1e30f;
            for (const auto& k : c) {
                e_lo = fltmin2(e_lo, planexyz[k[0]][k[1]][1]);
                e_hi = fltmax2(e_hi, planexyz[k[0]][k[1]][1]);
            }
            const bool level = e_hi - e_lo <= 0.5f;
            for (const auto& k : c) {
                // Runs of one colour (open water, flat land) set it once.
                if (map_wet_node(k[0], k[1])) {
                    const float key = level ? -17.0f : -16.0f;
                    if (key != colour) OGL_setcolorINDEX(level ? 17 : 16, 1.0f);
                    colour = key;
                } else {
                    const float green = 0.5f + 0.5f * (planexyz[k[0]][k[1]][1] - lo) / span;
                    if (green != colour) OGL_setcolorRGBA(0.0f, green, 0.0f, 1.0f, 1);
                    colour = green;
                }
                glVertex2f(plotxyz[k[0]][k[1]][0], plotxyz[k[0]][k[1]][1]);
            }
        }
    glEnd();
}

void map_textured(int imax, int jmax)
{
    const int saved[4] = {ren.i1_plot, ren.j1_plot, ren.i2_plot, ren.j2_plot};
    ren.i1_plot = 0;
    ren.j1_plot = 0;
    ren.i2_plot = imax - 1;
    ren.j2_plot = jmax - 1;
    terrain_grid_2d_3d(plotxyz, 2, 1, 1);
    ren.i1_plot = saved[0];
    ren.j1_plot = saved[1];
    ren.i2_plot = saved[2];
    ren.j2_plot = saved[3];
}

void map_grid_lines(int imax, int jmax, int color)
{
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(color, 0.5f);
    glBegin(GL_LINES);
    for (int i = 0; i <= imax; i++)
        for (int j = 0; j <= jmax; j++) {
            if (i < imax) {
                glVertex2f(plotxyz[i][j][0], plotxyz[i][j][1]);
                glVertex2f(plotxyz[i + 1][j][0], plotxyz[i + 1][j][1]);
            }
            if (j < jmax) {
                glVertex2f(plotxyz[i][j][0], plotxyz[i][j][1]);
                glVertex2f(plotxyz[i][j + 1][0], plotxyz[i][j + 1][1]);
            }
        }
    glEnd();
}

void map_node_labels(int imax, int jmax)
{
    const bool feet = stg.units == 625;
    for (int i = 0; i <= imax; i++)
        for (int j = 0; j <= jmax; j++) {
            const float x = plotxyz[i][j][0], y = plotxyz[i][j][1];
            if (!map_inside(x, y)) continue;
            if (stg.show_texname) OGL_number(43, x + 3.0f, y + 3.0f, float(landuse[i][j]), 4, 0, OGL_FONT_MONO6);
            const float e = planexyz[i][j][1] / (feet ? con.fttomtrs : 1.0f);
            OGL_string(46, x + 3.0f, y - 8.0f, "y=", 9999.0f, OGL_FONT_MONO6);
            OGL_number(46, x + 15.0f, y - 8.0f, e, 5, 0, OGL_FONT_MONO6);
            if (stg.show_polynum) {
                OGL_number(43, x + 3.0f, y - 19.0f, float(i), 3, 0, OGL_FONT_MONO6);
                OGL_string(43, x + 21.0f, y - 19.0f, ",", 9999.0f, OGL_FONT_MONO6);
                OGL_number(43, x + 27.0f, y - 19.0f, float(j), 3, 0, OGL_FONT_MONO6);
            }
        }
}

void map_airports()
{
    for (int a = 0; a <= apt_lcl_max && a < APT_LCL_DIM; a++) {
        const int apt = apt_lcl_to_wrl[a];
        if (apt < 0 || apt >= int(vec_apt.size()) || vec_apt[std::size_t(apt)].rwy.empty()) continue;
        const vec_rwy_struct& r = vec_apt[std::size_t(apt)].rwy[0];
        plot_build_apt(ret_x_pix(r.lon, r.lat), ret_y_pix(r.lat), 46, apt, 1, 1);
    }
}

void map_navaids()
{
    for (std::size_t n = 0; n < vec_nav.size(); n++) {
        const vec_nav_struct& v = vec_nav[n];
        if (!v.inreg) continue;
        plot_nav(ret_x_pix(v.lon, v.lat), ret_y_pix(v.lat), int(n) == stg.nav_index ? 69 : 46, v.type);
    }
}

void map_objects()
{
    const std::vector<vec_ins_struct>& ins = buc[0][0].vec_ins;
    for (std::size_t k = 0; k < ins.size(); k++) {
        const int m = ins[k].mod;
        if (m < 0 || m >= int(vec_mod.size())) continue;
        const int type = vec_mod[std::size_t(m)].mod_type;
        map_texels st;
        // types without an icon of their own (4, 7) are left off the map
        if (type < 2 || type > 8 || !map_icon_cell(type, &st)) continue;
        const float lat = ins[k].xyzpsi[2], lon = ins[k].xyzpsi[0];
        const float x = ret_x_pix(lon, lat), y = ret_y_pix(lat);
        if (!map_inside(x, y)) continue;
        const bool chosen = stg.mainW_tab == 1 && int(k) == stg.ins_index;
        plot_icon(x, y, chosen ? 69 : 58, type, int(k));
    }
}

void map_vectors()
{
    const std::vector<vec_lin_struct>* layers[6] = {&buc[0][0].vec_roads, &buc[0][0].vec_trail,
                                                    &buc[0][0].vec_rails, &buc[0][0].vec_power,
                                                    &buc[0][0].vec_taxis, &buc[0][0].vec_river};
    const int colors[6] = {43, 54, 66, 52, 58, 53};
    const float alpha = map_vector_alpha(mnw.map_zoom);
    const bool squares = stg.mainW_tab == 2 && mnw.map_zoom > 15.0f;
    for (int l = 0; l < 6; l++) {
        OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
        OGL_setcolorINDEX(colors[l], alpha);
        glBegin(GL_LINE_STRIP);
        for (const vec_lin_struct& v : *layers[l]) {
            glVertex2f(ret_x_pix(v.data[1], v.data[0]), ret_y_pix(v.data[0]));
            if (v.data[8] < 0.0f) {  // the chain ends here
                glEnd();
                glBegin(GL_LINE_STRIP);
            }
        }
        glEnd();
        if (squares)
            for (const vec_lin_struct& v : *layers[l])
                OGL_framerect(colors[l], 1.0f, ret_x_pix(v.data[1], v.data[0]) - 2.0f, ret_y_pix(v.data[0]) - 2.0f,
                              4.0f, 4.0f);
    }
}

// Minutes of arc along the lower and left edges.
void map_scale()
{
    const int n = map_scale_step(mnw.map_zoom);
    const float lat_low = ret_lat(mnw.map_y1_pix);
    for (int m = 0; m <= 59; m += n) {
        const float len = m % 10 == 0 ? 10.0f : 5.0f;
        const float x = ret_x_pix(env.lon_wes + float(m) / 60.0f, lat_low);
        OGL_line(66, 1.0f, x, mnw.map_y1_pix, x, mnw.map_y1_pix + len);
        const float y = ret_y_pix(env.lat_sou + float(m) / 60.0f);
        OGL_line(66, 1.0f, mnw.map_x1_pix, y, mnw.map_x1_pix + len, y);
    }
}

}  // namespace

void plot_2d_map(int)
{
    const float fit = map_fit();
    if (!(fit > 0.0f)) return;
    mnw.map_pix_per_meter = fit * mnw.map_zoom;
    const int imax = tile_imax(), jmax = tile_jmax();
    for (int i = 0; i <= imax; i++)
        for (int j = 0; j <= jmax; j++) {
            plotxyz[i][j][0] = ret_x_pix(planelon[i][j], planelat[i][j]);
            plotxyz[i][j][1] = ret_y_pix(planelat[i][j]);
            plotxyz[i][j][2] = 0.0f;
        }

    OGL_scissors(mnw.map_x1_pix, mnw.map_y1_pix, mnw.map_x2_pix - mnw.map_x1_pix, mnw.map_y2_pix - mnw.map_y1_pix);
    ren.shadow_build_tex = 0;
    ren.shadow_final_tex = 0;
    ren.plot_lan_litemap = 0;
    ren.plot_sun_reflect = 0;
    ren.sha_or_lit_or_sun = 0;
    map_terrain_light();  // the simulator's map light
    if (stg.show_tex)
        map_textured(imax, jmax);
    else
        map_shaded(imax, jmax);
    if (mnw.map_zoom > 4.0f) map_grid_lines(imax, jmax, stg.show_tex ? 15 : 8);

    const int mi = intlim(stg.map_i_elev, 0, imax), mj = intlim(stg.map_j_elev, 0, jmax);
    OGL_framerect(1, 1.0f, plotxyz[mi][mj][0] - 4.0f, plotxyz[mi][mj][1] - 4.0f, 8.0f, 8.0f);
    if (map_node_labels_shown()) map_node_labels(imax, jmax);

    map_airports();
    map_navaids();
    map_objects();
    map_vectors();
    map_scale();
    OGL_scissors_end();
}

}  // namespace gf
