// The legacy moving map (EFIS map windows, the small map with its own
// buttons, the weather-radar screen and the synthetic-view display's map
// page): navaids, fixes, airports, the route, the GPS destination's runway,
// ships, traffic and the weather picture about the own aircraft.
#include "panel/legacy/legacy_local.h"

#include "flightmodel/flightmodel.h"
#include "panel/map/map.h"
#include "records/rec_atc.h"
#include "records/rec_navdb.h"
#include "records/rec_region.h"
#include "records/rec_stg.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <string_view>

namespace {

constexpr int OM_SMALL = 331;  // the small map with its mode and range buttons
constexpr int OM_RADAR = 333;  // the weather-radar screen
constexpr int OM_HITS = 191;   // the synthetic-view display's map page
constexpr float OM_U = 1.0f / 512.0f;

// Window corner and size of each map type, before the scale.
struct om_window {
    int type;
    float x1, y1, w, h;
};
constexpr om_window om_windows[] = {
    {185, -95.0f, -115.0f, 190.0f, 230.0f},
    {186, -95.0f, -120.0f, 190.0f, 230.0f},
    {187, -95.0f, -135.0f, 190.0f, 230.0f},
    {371, -95.0f, -75.0f, 190.0f, 160.0f},
    {372, -95.0f, -80.0f, 190.0f, 160.0f},
    {373, -95.0f, -95.0f, 190.0f, 160.0f},
    {OM_HITS, -111.0f, -118.0f, 222.0f, 256.0f},
    {OM_SMALL, -40.0f, -40.0f, 63.0f, 80.0f},
    {OM_RADAR, -43.0f, -45.0f, 86.0f, 89.0f},
};

// Where the aircraft sits above the window bottom and the arc's radius, as
// shares of the window height, by mode 6 ... 9.
constexpr float om_mode_y1[4] = {0.15f, 0.5f, 0.25f, 0.5f};
constexpr float om_mode_r[4] = {0.85f, 0.5f, 0.75f, 0.5f};

// Symbol atlas cells (512ths of near_tex).
struct om_cell {
    float s, t;
};

// One map's set-up for this frame.
struct om_view {
    int type, mode;
    float sitx1, sity1, sitx2, sity2;
    float R, x_ac, y_ac, pix_per_meter;
    float map_range, psi_map, psi_acf, psi_rotation;
    int color;
};

bool om_is_efis(int type) { return (type >= 185 && type <= 187) || (type >= 371 && type <= 373); }

const om_window* om_window_of(int type)
{
    for (const om_window& w : om_windows)
        if (w.type == type) return &w;
    return nullptr;
}

void om_project(const om_view& v, float dx, float dz, float* px, float* py)
{
    *px = v.x_ac + v.pix_per_meter * rx3d(dx, dz, v.psi_rotation);
    *py = v.y_ac - v.pix_per_meter * rz3d(dx, dz, v.psi_rotation);
}

bool om_visible(const om_view& v, float x, float y)
{
    return OLD_in_efis(v.sitx1, v.sity1, v.sitx2, v.sity2, x, y) != 0;
}

// A world point's offset from the user aircraft in metres (x east, z south).
void om_world_offset(double lat, double lon, float* dx, float* dz)
{
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, flt[0].dob_ele);
    *dx = (float)x - (float)flt[0].dob_x;
    *dz = (float)z - (float)flt[0].dob_z;
}

// ---------------------------------------------------------------------------
// Buttons of the small map
// ---------------------------------------------------------------------------

void om_small_buttons()
{
    static const float mode_y[3] = {22.0f, 7.0f, -8.0f};
    for (int k = 0; k < 3; k++)
        if (OLD_but_mouse_region(31.0f, mode_y[k], 45.0f, mode_y[k] + 14.0f, 0)) nav.arg_mode = 7 + k;
    // a click on the line both range boxes share steps down, then up again
    if (OLD_but_mouse_region(31.0f, -25.0f, 45.0f, -11.0f, 0))
        nav.map_range_sel = (int)fltlim((float)nav.map_range_sel - 1.0f, 0.0f, 6.0f);
    if (OLD_but_mouse_region(31.0f, -39.0f, 45.0f, -25.0f, 0))
        nav.map_range_sel = (int)fltlim((float)nav.map_range_sel + 1.0f, 0.0f, 6.0f);

    static const char* const label[3] = {"DP", "EN", "AR"};
    const float s = ins_size;
    for (int k = 0; k < 3; k++) {
        const bool lit = nav.arg_mode == 7 + k;
        const float y = (23.0f - 15.0f * (float)k) * s;
        OGL_fillrect(lit ? 56 : 67, 1.0f, 32.0f * s, y, 13.0f * s, 12.0f * s);
        OLD_OGL_string(lit ? 44 : 56, 34.0f * s, y + 2.0f, label[k], 9999.0f, 110);
    }
}

om_view om_view_for(const om_window& w)
{
    const float s = ins_size;
    om_view v{};
    v.type = w.type;
    v.sitx1 = w.x1 * s;
    v.sity1 = w.y1 * s;
    v.sitx2 = v.sitx1 + w.w * s;
    v.sity2 = v.sity1 + w.h * s;
    v.mode = 6;
    if (w.type == OM_SMALL) {
        // only an outside writer leaves another mode: it gets the en-route layout
        v.mode = (nav.arg_mode >= 6 && nav.arg_mode <= 9) ? nav.arg_mode : 8;
    }
    const float h = v.sity2 - v.sity1;
    v.R = om_mode_r[v.mode - 6] * h;
    v.x_ac = v.sitx1 + (v.sitx2 - v.sitx1) / 2.0f;
    v.y_ac = v.sity1 + om_mode_y1[v.mode - 6] * h;
    v.map_range = map_range_nm(nav.map_range_sel);
    v.pix_per_meter = v.R / (v.map_range * con.nmtomtrs);
    v.psi_map = (v.mode == 9) ? 0.0f : flt[0].psi;
    v.psi_acf = (v.mode == 9) ? flt[0].psi : 0.0f;
    v.psi_rotation = 360.0f - v.psi_map;
    v.color = (w.type == OM_SMALL) ? 44 : 43;
    return v;
}

// ---------------------------------------------------------------------------
// Layers
// ---------------------------------------------------------------------------

// Card, lubber line, range marks, selected heading and bearing pointers,
// about the aircraft.
void om_compass(const om_view& v)
{
    const float s = ins_size, R = v.R;
    glPushMatrix();
    glTranslatef(v.x_ac, v.y_ac, 0.0f);
    if (mnw.tex_res >= 3) OLD_plot_DG(v.psi_map + env.mag_var, 3, 1);
    OGL_line(43, 1.0f, 0.0f, 0.0f, 0.0f, R);
    OLD_OGL_string(v.color, -2.0f, 0.75f * R - 3.0f, "-", 9999.0f, 110);
    OLD_OGL_string(v.color, -2.0f, 0.5f * R - 3.0f, "-", 9999.0f, 110);
    OLD_OGL_string(v.color, -2.0f, 0.25f * R - 3.0f, "-", 9999.0f, 110);

    const float d = (nav.hdg_hold_mag - flt[0].psi_ind_mag[1]) * con.degtorad;
    OGL_line(45, 0.75f, 0.0f, 0.0f, R * std::sin(d), R * std::cos(d));

    struct pointer {
        int k;
        const int* sel;
        int want, head, tail;
    };
    const pointer ptr[4] = {{0, &nav.EFIS_1_sel, 2, 61, 62},
                            {1, &nav.EFIS_2_sel, 2, 63, 64},
                            {2, &nav.EFIS_1_sel, 0, 65, 66},
                            {3, &nav.EFIS_2_sel, 0, 67, 68}};
    for (const pointer& p : ptr) {
        if (nav.nav_type[p.k] == 0 || *p.sel != p.want) continue;
        const float a = (float)std::atan2(nav.X_nav[p.k] - (float)flt[0].dob_x, (float)flt[0].dob_z - nav.Z_nav[p.k]) -
                        flt[0].psi * con.degtorad;
        const float sa = R * std::sin(a) / s, ca = R * std::cos(a) / s;
        OLD_plot_INS_needle(sa, ca, a * con.radtodeg, p.head);
        OLD_plot_INS_needle(-sa, -ca, a * con.radtodeg, p.tail);
    }
    glPopMatrix();
}

// What of the map's window already holds a symbol or a label, in cells of
// OM_CELL pixels from the window's corner: at the long ranges a whole
// region's airports, navaids and fixes fall on a few dozen pixels, and
// drawn over one another they are a white blob. A symbol goes only where
// nothing is yet, its label only where neither a symbol nor a label is.
constexpr int OM_CELL = 4;
constexpr int OM_GRID_W = 222 * 4 / OM_CELL + 2, OM_GRID_H = 256 * 4 / OM_CELL + 2;  // the largest window at scale 4
constexpr int OM_GRID_WORDS = (OM_GRID_W + 63) / 64;

struct om_box {
    float x0, y0, x1, y1;
};

struct om_grid {
    float x0, y0;  // the window's corner, slot pixels
    int rows;      // the rows this window's height uses
    unsigned long long bits[OM_GRID_H][OM_GRID_WORDS];
    om_box aircraft;  // no label goes over the aircraft's symbol
};

void om_grid_start(om_grid& g, const om_view& v)
{
    g.x0 = v.sitx1;
    g.y0 = v.sity1;
    g.rows = intlim((int)std::ceil((v.sity2 - v.sity1) / (float)OM_CELL) + 1, 1, OM_GRID_H);
    std::memset(g.bits, 0, sizeof g.bits[0] * (std::size_t)g.rows);
}

// The cells a box touches, held to the grid (a box past the window's edge
// counts on the edge's cells).
void om_cells(const om_grid& g, const om_box& b, int* cx0, int* cy0, int* cx1, int* cy1)
{
    const auto cell = [](float v, int n) { return intlim((int)std::floor(v / (float)OM_CELL), 0, n - 1); };
    *cx0 = cell(b.x0 - g.x0, OM_GRID_W);
    *cx1 = cell(b.x1 - g.x0 - 0.001f, OM_GRID_W);
    *cy0 = cell(b.y0 - g.y0, g.rows);
    *cy1 = cell(b.y1 - g.y0 - 0.001f, g.rows);
}

bool om_free(const om_grid& g, const om_box& b)
{
    int cx0, cy0, cx1, cy1;
    om_cells(g, b, &cx0, &cy0, &cx1, &cy1);
    for (int y = cy0; y <= cy1; y++)
        for (int x = cx0; x <= cx1; x++)
            if (g.bits[y][x / 64] >> (x % 64) & 1ull) return false;
    return true;
}

void om_take(om_grid& g, const om_box& b)
{
    int cx0, cy0, cx1, cy1;
    om_cells(g, b, &cx0, &cy0, &cx1, &cy1);
    for (int y = cy0; y <= cy1; y++)
        for (int x = cx0; x <= cx1; x++) g.bits[y][x / 64] |= 1ull << (x % 64);
}

// The box of a label of n characters at (x, y) slot pixels in charset 110:
// 6 pixels a character, each glyph growing with a scale above 1.
om_box om_label_box(float x, float y, int n)
{
    const float grow = ins_size > 1.0f ? ins_size : 1.0f;
    return {x, y, x + 6.0f * (float)(n - 1) + 6.0f * grow, y + 11.0f * grow};
}

bool om_meets(const om_box& a, const om_box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// Whether a box lies whole inside the map's window, clear of its edge.
bool om_inside(const om_view& v, const om_box& b)
{
    return b.x0 >= v.sitx1 + 1.0f && b.x1 <= v.sitx2 - 1.0f && b.y0 >= v.sity1 + 1.0f && b.y1 <= v.sity2 - 1.0f;
}

// The range read-out beside the half-range mark up the lubber line: "160nm"
// from 4 pixels right of the line, five characters at the digits' pitch.
om_box om_range_box(const om_view& v)
{
    const float grow = ins_size > 1.0f ? ins_size : 1.0f, x = v.x_ac + 4.0f, y = v.y_ac + 0.5f * v.R - 3.0f;
    return {x, y, x + 30.0f * grow, y + 11.0f * grow};
}

// The read-out on a dark patch of its own, drawn after every line of the
// map so that no heading or course line runs through its digits.
void om_range_label(const om_view& v)
{
    const om_box b = om_range_box(v);
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_setcolorRGBA(0.0f, 0.0f, 0.0f, 1.0f, 1);
    const float x0 = b.x0 - 1.0f + mnw.win_x, y0 = b.y0 - 1.0f + mnw.win_y, x1 = b.x1 + mnw.win_x,
                y1 = b.y1 + mnw.win_y;
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x0, y1);
    glVertex2f(x1, y1);
    glVertex2f(x1, y0);
    glEnd();
    OLD_OGL_number(v.color, b.x0, b.y0, 0.5f * v.map_range, 3, 0, 0, 110);
    OLD_OGL_string(v.color, b.x0 + 18.0f * ins_size, b.y0, "nm", 9999.0f, 110);
}

// What the map prints at fixed places keeps labels off it: the aircraft's
// symbol (19 x 32 about its pivot, on the slot's scale: no symbol but the
// GPS destination goes there either, so that the aircraft reads clear even
// over the field it stands on) and, on the compass layer, the range marks up the lubber
// line, which hold their cells before any symbol.
void om_keep_fixed(om_grid& g, const om_view& v, bool compass)
{
    const float s = ins_size;
    g.aircraft = {v.x_ac - 10.0f * s, v.y_ac - 16.0f * s, v.x_ac + 10.0f * s, v.y_ac + 16.0f * s};
    if (!compass) return;
    om_take(g, om_label_box(v.x_ac - 2.0f, v.y_ac + 0.5f * v.R - 3.0f, 1));
    om_take(g, om_range_box(v));
    for (float k : {0.25f, 0.75f}) om_take(g, om_label_box(v.x_ac - 2.0f, v.y_ac + k * v.R - 3.0f, 1));
}

// A route end on this map.
void om_leg_end(const void* ctx, float dx, float dz, float* x, float* y)
{
    om_project(*static_cast<const om_view*>(ctx), dx, dz, x, y);
}

// One symbol and its label into the open quad batch, when it shows and
// its place is free (`always`: the GPS destination, drawn first and
// whatever lies there but the aircraft's symbol).
void om_symbol(const om_view& v, om_grid& g, int kind, int index, double lat, double lon, om_cell c,
               bool always = false)
{
    float dx, dz;
    map_flat_offset(lat, lon, &dx, &dz);
    // the cheap x test first: most of a region lies off to the sides
    const float px = v.x_ac + v.pix_per_meter * rx3d(dx, dz, v.psi_rotation);
    if (!fltrange(px, v.sitx1, v.sitx2)) return;
    const float py = v.y_ac - v.pix_per_meter * rz3d(dx, dz, v.psi_rotation);
    if (!om_visible(v, px, py)) return;
    const float ix = (float)intround(px + mnw.win_x), iy = (float)intround(py + mnw.win_y);
    const float lx = ix - mnw.win_x, ly = iy - mnw.win_y;
    const om_box sym{lx - 7.0f, ly - 7.0f, lx + 7.0f, ly + 7.0f};
    if (om_meets(sym, g.aircraft) || (!always && !om_free(g, sym))) return;
    char label[16];
    map_label(kind, index, v.map_range, false, label, (int)sizeof label);
    const int n = (int)std::strlen(label);
    // centred below the symbol, moved in from an edge the window would cut
    // it at
    om_box lab = om_label_box(lx - 3.0f * (float)n, ly - 15.0f, n);
    const float in = std::fmax(0.0f, v.sitx1 + 1.0f - lab.x0) - std::fmax(0.0f, lab.x1 - (v.sitx2 - 1.0f));
    lab.x0 += in;
    lab.x1 += in;
    const bool labelled = n > 0 && om_inside(v, lab) && !om_meets(lab, g.aircraft) && (always || om_free(g, lab));
    om_take(g, sym);
    if (labelled) om_take(g, lab);

    const float s0 = c.s * OM_U, t0 = c.t * OM_U, s1 = (c.s + 14.0f) * OM_U, t1 = (c.t + 14.0f) * OM_U;
    glTexCoord2f(s0, t0);
    glVertex2f(ix - 7.0f, iy - 7.0f);
    glTexCoord2f(s0, t1);
    glVertex2f(ix - 7.0f, iy + 7.0f);
    glTexCoord2f(s1, t1);
    glVertex2f(ix + 7.0f, iy + 7.0f);
    glTexCoord2f(s1, t0);
    glVertex2f(ix + 7.0f, iy - 7.0f);

    if (!labelled) return;
    float x = ix - 3.0f * (float)n + in;
    for (const char* p = label; *p; p++, x += 6.0f) OLD_OGL_char(x, iy - 15.0f, (unsigned char)*p, 110);
}

void om_nav_list(const om_view& v, om_grid& g, int kind, const int* list, int last, int dim, om_cell c)
{
    last = intlim(last, -1, dim - 1);
    for (int l = 0; l <= last; l++) {
        nav_wrl = list[l];
        if (nav_wrl >= 0 && (std::size_t)nav_wrl < vec_nav.size())
            om_symbol(v, g, kind, nav_wrl, vec_nav[(std::size_t)nav_wrl].lat, vec_nav[(std::size_t)nav_wrl].lon, c);
    }
}

om_cell om_cell_of(int kind)
{
    switch (kind) {
    case MAP_NDB: return {56.0f, 231.0f};
    case MAP_VOR: return {41.0f, 215.0f};
    case MAP_FIX: return {41.0f, 231.0f};
    default: return {56.0f, 215.0f};  // airport
    }
}

// The GPS destination airport's runway piece and identifier (drawn after
// the symbols by om_destination) hold their place before any symbol.
void om_keep_destination(const om_view& v, om_grid& g, int detail);

void om_symbols(const om_view& v, om_grid& g, int detail)
{
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_bind(near_tex(), 0);
    OGL_setcolorINDEX(v.color, 1.0f);
    glBegin(GL_QUADS);

    // the GPS's destination shows whatever the overlay switches say
    int g_kind, g_index;
    double g_lat, g_lon;
    if (map_gps_waypoint(&g_kind, &g_index, &g_lat, &g_lon))
        om_symbol(v, g, g_kind, g_index, g_lat, g_lon, om_cell_of(g_kind), true);
    if (nav.EFIS_apt) om_keep_destination(v, g, detail);

    if (nav.EFIS_ndb) om_nav_list(v, g, MAP_NDB, ndb_lcl_to_wrl, ndb_lcl_max, NDB_LCL_DIM, om_cell_of(MAP_NDB));
    if (nav.EFIS_vor) om_nav_list(v, g, MAP_VOR, vor_lcl_to_wrl, vor_lcl_max, VOR_LCL_DIM, om_cell_of(MAP_VOR));
    if (nav.EFIS_fix) {
        const int last = intlim(fix_lcl_max, -1, FIX_LCL_DIM - 1);
        for (int l = 0; l <= last; l++) {
            const int w = fix_lcl_to_wrl[l];
            if (w >= 0 && (std::size_t)w < vec_fix.size())
                om_symbol(v, g, MAP_FIX, w, vec_fix[(std::size_t)w].lat, vec_fix[(std::size_t)w].lon,
                          om_cell_of(MAP_FIX));
        }
    }
    if (nav.EFIS_apt) {
        const int last = intlim(apt_lcl_max, -1, APT_LCL_DIM - 1);
        for (apt_lcl = 0; apt_lcl <= last; apt_lcl++) {
            apt_wrl = apt_lcl_to_wrl[apt_lcl];
            if (apt_wrl < 0 || (std::size_t)apt_wrl >= vec_apt.size() || apt_wrl == detail) continue;
            const vec_apt_struct& a = vec_apt[(std::size_t)apt_wrl];
            if (a.rwy.empty()) continue;
            om_symbol(v, g, MAP_APT, apt_wrl, a.rwy[0].lat, a.rwy[0].lon, om_cell_of(MAP_APT));
        }
    }
    glEnd();
}

// Where the GPS destination airport's runway 0 lies on the map; false
// without one.
bool om_destination_at(const om_view& v, int detail, float* dx, float* dz, float* px, float* py)
{
    if (detail < 0 || (std::size_t)detail >= vec_apt.size()) return false;
    const vec_apt_struct& a = vec_apt[(std::size_t)detail];
    if (a.rwy.empty()) return false;
    om_world_offset(a.rwy[0].lat, a.rwy[0].lon, dx, dz);
    om_project(v, *dx, *dz, px, py);
    return true;
}

// Where the GPS destination's identifier prints: 11 left of and 15 below
// its runway's piece, or, where that would cross the aircraft's symbol (the
// field the aircraft is near, seen at a long range), beside the symbol and
// the piece, on the piece's side; moved in from the window's side edges so
// that it reads whole. `shown` false: no place in the window takes it.
om_box om_destination_label(const om_view& v, const om_grid& g, float px, float py, int n, bool* shown)
{
    om_box b = om_label_box(px - 11.0f, py - 15.0f, n);
    const om_box& a = g.aircraft;
    const float w = b.x1 - b.x0;
    if (om_meets(b, a)) {
        b.x0 = px >= 0.5f * (a.x0 + a.x1) ? std::fmax(a.x1, px + 7.0f) + 2.0f : std::fmin(a.x0, px - 7.0f) - 2.0f - w;
        b.x1 = b.x0 + w;
    }
    const float in = std::fmax(0.0f, v.sitx1 + 1.0f - b.x0) - std::fmax(0.0f, b.x1 - (v.sitx2 - 1.0f));
    b.x0 += in;
    b.x1 += in;
    *shown = om_inside(v, b) && !om_meets(b, a);
    return b;
}

void om_keep_destination(const om_view& v, om_grid& g, int detail)
{
    float dx, dz, px, py;
    if (!om_destination_at(v, detail, &dx, &dz, &px, &py)) return;
    const vec_apt_struct& a = vec_apt[(std::size_t)detail];
    om_take(g, {px - 7.0f, py - 7.0f, px + 7.0f, py + 7.0f});
    bool shown;
    const om_box label = om_destination_label(v, g, px, py, (int)strnlen(a.apt_id, sizeof a.apt_id), &shown);
    if (shown) om_take(g, label);
}

// The GPS destination airport's runway 0: its piece, a line 20 km out along
// the approach and the airport's identifier.
void om_destination(const om_view& v, const om_grid& g, int detail)
{
    float dx, dz, px, py, qx, qy;
    if (!om_destination_at(v, detail, &dx, &dz, &px, &py)) return;
    const vec_apt_struct& a = vec_apt[(std::size_t)detail];
    const float psi = a.rwy[0].psi_true + (float)atc.plan_rwy_dir * 180.0f;
    const float r = psi * con.degtorad;
    om_project(v, dx - 20000.0f * std::sin(r), dz + 20000.0f * std::cos(r), &qx, &qy);
    const float s = ins_size;
    // the field the aircraft stands at, seen at a long range: its piece
    // would lie on the aircraft's symbol; the identifier still shows
    if (!om_meets({px - 7.0f, py - 7.0f, px + 7.0f, py + 7.0f}, g.aircraft)) {
        OLD_plot_INS_needle(px / s, py / s, psi - v.psi_map, 47);
        OGL_line(43, 0.5f, px, py, qx, qy);
    }
    const std::string_view id(a.apt_id, strnlen(a.apt_id, sizeof a.apt_id));
    bool shown;
    const om_box label = om_destination_label(v, g, px, py, (int)id.size(), &shown);
    if (shown) OLD_OGL_string(43, label.x0, label.y0, id, 9999.0f, 110);
}

// The ships, where their places are free as any symbol's: a ship on the
// aircraft's symbol or on another symbol stays out, its name where it would
// cross another label, a symbol or the aircraft's symbol.
void om_ships(const om_view& v, om_grid& g)
{
    static const char* const label[2] = {"CARRIER", "FRIGATE"};
    for (int i = 0; i < 2; i++) {
        float px, py;
        om_project(v, (float)(env.boat_x[i] - flt[0].dob_x), (float)(env.boat_z[i] - flt[0].dob_z), &px, &py);
        const float x = (float)intround(px), y = (float)intround(py);
        if (!om_visible(v, x, y)) continue;
        const om_box sym{x - 7.0f, y - 7.0f, x + 7.0f, y + 7.0f};
        if (om_meets(sym, g.aircraft) || !om_free(g, sym)) continue;
        // the name runs under the ship's own symbol: its place is tested
        // before the symbol takes its cells
        const om_box lab = om_label_box(x - 21.0f, y - 13.0f, (int)std::strlen(label[i]));
        const bool named = om_inside(v, lab) && !om_meets(lab, g.aircraft) && om_free(g, lab);
        om_take(g, sym);
        if (named) {
            om_take(g, lab);
            OLD_OGL_string(56, lab.x0, lab.y0, label[i], 9999.0f, 110);
        }
        OGL_2dquad(lin_tex(), 43, 1.0f, x - 7.0f, y - 7.0f, 7.0f * OM_U, 91.0f * OM_U, x - 7.0f, y + 7.0f, 7.0f * OM_U,
                   105.0f * OM_U, x + 7.0f, y + 7.0f, 21.0f * OM_U, 105.0f * OM_U, x + 7.0f, y - 7.0f, 21.0f * OM_U,
                   91.0f * OM_U, 1, OGL_AL_BLEND);
    }
}

// Other aircraft by height and distance; 1 when one is close enough for
// the alert.
int om_traffic(const om_view& v, const om_grid& g)
{
    const flt_struct& me = flt[0];
    const int n = map_traffic_count();
    int alert = 0;
    for (int p = 1; p < n; p++) {
        const float dx = (float)(flt[p].dob_x - me.dob_x), dz = (float)(flt[p].dob_z - me.dob_z);
        float x, y;
        om_project(v, dx, dz, &x, &y);
        if (!om_visible(v, x, y)) continue;
        const float delz = (float)(flt[p].dob_y - me.dob_y) * con.mtrstoft;
        const float d = std::sqrt(dx * dx + dz * dz) * con.mtrstonm;
        int col = 43;
        if (std::fabs(delz) < 1000.0f && d < 8.0f) col = 52;
        const int kind = map_traffic_kind(delz, d);
        if (kind == MAP_ACF_NEAR_ABOVE || kind == MAP_ACF_NEAR_BELOW) col = 51;
        if (map_traffic_alerts(delz, d) && !me.onground_any) alert = 1;
        // a target on the own aircraft's symbol (traffic on the same field,
        // seen at a long range) is not drawn over it; a height that would
        // print on the symbol goes above the mark instead of below, or
        // stays out
        const om_box& a = g.aircraft;
        if (x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1) continue;
        OLD_OGL_string(col, x - 2.0f, y - 2.0f, "o", 9999.0f, 110);
        float hy = y - 10.0f;
        if (om_meets({x - 14.0f, hy, x + 10.0f, hy + 11.0f}, a)) hy = y + 10.0f;
        if (!om_meets({x - 14.0f, hy, x + 10.0f, hy + 11.0f}, a))
            OLD_OGL_number(col, x - 8.0f, hy, delz * 0.01f, 3, 0, 1, 110);
    }
    return alert;
}

}  // namespace

// ---------------------------------------------------------------------------
// The map
// ---------------------------------------------------------------------------

int OLD_in_efis(float x1, float y1, float x2, float y2, float x, float y)
{
    if (x < x1 || x > x2 || y < y1 || y > y2) return 0;
    if (ins_type == OM_SMALL) return 1;
    // the wedge opens upwards from the bottom edge below the slot origin
    return (y - y1 > std::fabs(x)) ? 1 : 0;
}

void OLD_update_EFIS_map()
{
    const int type = ins_type;
    const om_window* w = om_window_of(type);
    if (!w) return;
    if (nav.map_mode_is_HSI && om_is_efis(type)) {
        OLD_update_DG_HSI();
        return;
    }
    if (!stg.avionics || !(tot_volt_avail() > 0.1f)) return;
    if (flt[0].fail_stat[8] == 6 && om_is_efis(type)) return;

    if (type == OM_SMALL) om_small_buttons();
    const om_view v = om_view_for(*w);

    if ((type != OM_SMALL && nav.EFIS_wxr) || type == OM_RADAR)
        map_weather(v.sitx1, v.sity1, v.sitx2, v.sity2, v.pix_per_meter, v.psi_map);

    if (type != OM_RADAR) {
        OGL_scissors(v.sitx1, v.sity1, v.sitx2 - v.sitx1, v.sity2 - v.sity1);
        const bool plan_view = v.mode == 6 && type != OM_SMALL;
        if (plan_view) om_compass(v);
        if (plan_view) map_route_lines(nav.fms_next_index, om_leg_end, &v);
        const int detail = (nav.gps_type == 1) ? nav.gps_apt_index : -1;
        static om_grid grid;  // one map draws at a time, on the main thread
        om_grid_start(grid, v);
        om_keep_fixed(grid, v, plan_view);
        om_symbols(v, grid, detail);
        if (nav.EFIS_apt) om_destination(v, grid, detail);
        if (nav.EFIS_apt && stg.drawboats) om_ships(v, grid);
        const bool tcas = nav.EFIS_tcas && (om_is_efis(type) || type == OM_HITS);
        map_traffic_alert_edge(tcas ? om_traffic(v, grid) : 0);
        if (plan_view) om_range_label(v);
        OGL_scissors_end();

        if (om_is_efis(type) || type == OM_HITS) {
            const float share = fltlim(flt[0].V_msc / 10.0f, 0.0f, 1.0f);
            const float trk = fltwrap(panel_track_step(flt[0].psi, flt[0].h_path, share) + env.mag_var, 0.0f, 360.0f);
            OLD_plot_INS_handle(1.0f, v.sity2 + 6.0f, 1);
            OLD_OGL_number(v.color, -8.0f, v.sity2 + 4.0f, trk, 3, 0, 0, 110);
        }
    }
    OLD_plot_INS_needle(v.x_ac / ins_size, v.y_ac / ins_size, v.psi_acf, type == OM_SMALL ? 44 : 45);
}
