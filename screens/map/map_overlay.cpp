// The local map's layers over the terrain: airports and the selected
// airport's runway lines, navaids, objects, scenery lines, airways, fixes,
// ships, the fire, the radar picture, the recorded path, the aircraft and
// the distance scale. Each draws at the map projection inside the map clip.
#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/platform.h"
#include "records/rec_aircraft.h"
#include "records/rec_atm.h"
#include "records/rec_flight.h"
#include "records/rec_msc.h"
#include "records/rec_path.h"
#include "records/rec_render.h"
#include "records/rec_scn.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "screens/map/map_local.h"
#include "world/world.h"

namespace {

// The numbers here are palette indices handed to the drawing calls. An airport with a tower takes
// this one in place of the airport colour of its map kind.
constexpr int map_col_tower = 64;
constexpr int map_col_airway = 64;
constexpr int map_col_airway_name = 43;
constexpr int map_col_plain = 43;  // ships, fire, the radar picture
constexpr int map_col_user = 70;
constexpr int map_col_to_place = 71;
constexpr int map_col_other = 52;
constexpr int map_col_scale = 66;

// A point given by latitude, longitude and elevation, projected.
void map_latlon_xy(double lat, double lon, double ele, float* px, float* py)
{
    // The conversion runs in double and narrows to float only once the point is in local metres.
    // The height y is not used, since the map looks straight down.
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
    *px = map_proj_x((float)x);
    *py = map_proj_y((float)z);
}

bool map_in_rect(float px, float py)
{
    // All four edges count as inside. The test sees a single point, so a symbol centred just
    // outside is rejected even if part of it would reach in.
    return px >= mnw.map_x1_pix && px <= mnw.map_x2_pix && py >= mnw.map_y1_pix && py <= mnw.map_y2_pix;
}

// The 20-nm lines through the runways of the selected airport, along their
// true headings; taxiway rows ('x') get none.
void map_runway_lines(const vec_apt_struct& apt, int color)
{
    // This is half the line, 10 nm in pixels, because the line runs this far both ways from the
    // runway's point. At 0.01 pixels per metre it is 10 * 1852 * 0.01 = 185.2 pixels.
    const float d = 10.0f * con.nmtomtrs * mnw.map_pix_per_meter;
    for (const vec_rwy_struct& r : apt.rwy) {
        if (r.num_str[0] == 'x') continue;
        float px, py;
        map_latlon_xy(r.lat, r.lon, apt.h, &px, &py);
        const float a = r.psi_true * con.degtorad;
        // Headings run clockwise from north, so the sine goes with x and the cosine with y:
        // heading 90 gives dx = d and dy = 0, a level line.
        const float dx = d * std::sin(a), dy = d * std::cos(a);
        OGL_line(color, 0.5f, px + dx, py + dy, px - dx, py - dy);
    }
}

// One cell list of a scenery-line kind as line strips through the middles
// of its elements; an element whose data[8] is -999 ends its strip.
void map_line_list(const std::vector<vec_lin_struct>& list)
{
    // An empty cell skips the glBegin and glEnd pair altogether.
    if (list.empty()) return;
    glBegin(GL_LINE_STRIP);
    for (const vec_lin_struct& e : list) {
        // An element holds two points, x and z at 0 and 2 and again at 3 and 5. The strip joins
        // the midpoints between them.
        const float x = (e.data[0] + e.data[3]) * 0.5f;
        const float z = (e.data[2] + e.data[5]) * 0.5f;
        // Raw GL vertices need the window's origin added; the OGL_ and plot_ calls in the other
        // layers get map coordinates without it.
        glVertex2f(mnw.win_x + map_proj_x(x), mnw.win_y + map_proj_y(z));
        // The test comes after the vertex, so the ending element still belongs to its strip. If it
        // is also the last of the list, the new strip stays empty and draws nothing.
        if (e.data[8] == -999.0f) {
            glEnd();
            glBegin(GL_LINE_STRIP);
        }
    }
    glEnd();
}

}  // namespace

// Kinds without a case of their own, 0 and 1 among them, share the default set. The fixes layer
// borrows the navaid colour.
map_layer_colors map_colors_of_kind(int kind)
{
    switch (kind) {
    case 2: return {60, 59, 64};
    case 3: return {61, 61, 61};
    case 4: return {43, 55, 49};
    case 5: return {66, 66, 66};
    default: return {59, 66, 66};
    }
}

// Puts an airport at its first runway's position, at the airport's elevation. On false x and z are
// left unset, so a caller must test the result before using them.
bool map_airport_point(int apt_wrl, float* x, float* z)
{
    // The negative test has to come before the cast, which would turn -1 into a huge index.
    if (apt_wrl < 0 || apt_wrl >= (int)vec_apt.size()) return false;
    const vec_apt_struct& apt = vec_apt[(std::size_t)apt_wrl];
    if (apt.rwy.empty()) return false;
    double dx, dy, dz;
    xdob_xyz_with_latlonel(&dx, &dy, &dz, apt.rwy[0].lat, apt.rwy[0].lon, apt.h);
    *x = (float)dx;
    *z = (float)dz;
    return true;
}

// ===========================================================================
// Airports, navaids, objects
// ===========================================================================

void map_layer_airports(const map_layers& m)
{
    const map_layer_colors c = map_colors_of_kind(m.kind);
    const bool profile_win = mnw.top_win == 19 || mnw.top_win == 23;
    // apt_lcl_max is the last index, not a count. The lower limit of -1 makes the loop below run
    // zero times, and the upper one keeps the index inside apt_lcl_to_wrl.
    const int last = intlim(apt_lcl_max, -1, APT_LCL_DIM - 1);
    // apt_lcl and apt_wrl are not locals of this function: the loop leaves its last values in them
    // for whoever reads them next.
    for (apt_lcl = 0; apt_lcl <= last; apt_lcl++) {
        apt_wrl = apt_lcl_to_wrl[apt_lcl];
        float x, z;
        // a stale index or an airport without runways has no map point
        if (!map_airport_point(apt_wrl, &x, &z)) continue;
        const vec_apt_struct& apt = vec_apt[(std::size_t)apt_wrl];
        plot_build_apt(map_proj_x(x), map_proj_y(z), apt.atc_twr ? map_col_tower : c.apt, apt_wrl, 1, 1);
        if (profile_win && apt_wrl == msc.plt_apt_wrl) map_runway_lines(apt, c.apt);
    }
}

void map_layer_navaids(const map_layers& m)
{
    const int color = map_colors_of_kind(m.kind).nav;
    const bool apt_map = mnw.top_win == 23;
    const int n = (int)vec_nav.size();
    // the label boxes over every navaid's symbol, not under the next one's
    map_labels_hold();
    for (nav_wrl = 0; nav_wrl < n; nav_wrl++) {
        const vec_nav_struct& nav = vec_nav[(std::size_t)nav_wrl];
        if (!nav.inreg) continue;
        const int t = nav.type;
        // The airport window adds a whole range of types, which relies on the constants from
        // NAV_ILS_LOC to NAV_IM being consecutive.
        const bool shown = t == NAV_NDB || t == NAV_VOR || t == NAV_DME || (apt_map && t >= NAV_ILS_LOC && t <= NAV_IM);
        if (!shown) continue;
        float px, py;
        map_latlon_xy(nav.lat, nav.lon, nav.h, &px, &py);
        plot_nav(px, py, color, t, nav_wrl);
    }
    // Pairs with map_labels_hold above. The loop skips navaids with continue and never returns
    // early, so the held labels always get drawn.
    map_labels_draw();
}

void map_layer_objects(const map_layers& m)
{
    const int color = map_colors_of_kind(m.kind).obs;
    const int n_mod = (int)vec_mod.size();
    // The range is half open, so i1 equal to i2 draws nothing. The indices go into buc unchecked,
    // and the caller must keep them inside it.
    for (int i = m.range.i1; i < m.range.i2; i++)
        for (int j = m.range.j1; j < m.range.j2; j++)
            for (const vec_ins_struct& ins : buc[i][j].vec_ins) {
                // ins.mod indexes vec_mod on the next line, so a value outside the table is
                // dropped first.
                if (ins.mod < 0 || ins.mod >= n_mod) continue;
                const int type = vec_mod[(std::size_t)ins.mod].mod_type;
                if (type != 2 && type != 3) continue;
                const float px = map_proj_x(ins.xyzpsi[0]), py = map_proj_y(ins.xyzpsi[2]);
                // The cells in range can stick out past the map rectangle, so each object is
                // tested by its own projected point.
                if (map_in_rect(px, py)) plot_icon(px, py, color, 3, 0);
            }
}

// ===========================================================================
// Scenery lines, airways, fixes
// ===========================================================================

void map_layer_lines(const map_layers& m)
{
    // Blending must be on for the alpha below to show. With the depth test off, whatever is drawn
    // later lies on top.
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    // half transparent at zoom 1, opaque from zoom 4
    const float a = fltlim((mnw.map_zoom - 1.0f) / 6.0f + 0.5f, 0.5f, 1.0f);
    // The pointer to member lets one loop walk a different list of the same cell for each kind.
    struct line_kind {
        std::vector<vec_lin_struct> buc_struct::*list;
        int color;
    };
    // The order of the rows is the drawing order, so a later kind covers an earlier one where they
    // cross.
    static const line_kind kinds[] = {
        {&buc_struct::vec_roads, 43},
        {&buc_struct::vec_trail, 54},
        {&buc_struct::vec_rails, 66},
        {&buc_struct::vec_power, 52},
        {&buc_struct::vec_taxis, 58},
        {&buc_struct::vec_river, 53},
    };
    for (const line_kind& k : kinds) {
        // Set once per kind, because map_line_list sends vertices and no colour.
        OGL_setcolorINDEX(k.color, a);
        for (int i = m.range.i1; i < m.range.i2; i++)
            for (int j = m.range.j1; j < m.range.j2; j++) map_line_list(buc[i][j].*k.list);
    }
}

void map_layer_airways(const map_layers& m)
{
    const int lohi = m.kind == 0 ? 1 : 2;
    const bool labels = mnw.map_zoom > 2.0f;
    for (const vec_awy_struct& awy : vec_awy) {
        if (!awy.inreg || awy.lohi != lohi) continue;
        float ax, ay, bx, by;
        map_latlon_xy(awy.lat[0], awy.lon[0], 0.0, &ax, &ay);
        map_latlon_xy(awy.lat[1], awy.lon[1], 0.0, &bx, &by);
        // Both ends drop to whole pixels before the line and its label are placed. The middle can
        // still fall on a half: 100 and 105 give 102.5.
        ax = std::trunc(ax);
        ay = std::trunc(ay);
        bx = std::trunc(bx);
        by = std::trunc(by);
        OGL_line(map_col_airway, 0.2f, ax, ay, bx, by);
        if (!labels) continue;
        const float mx = (ax + bx) * 0.5f, my = (ay + by) * 0.5f;
        // Half the text's width, at 6 pixels a character. A name of 4 characters gives w = 12 and
        // a box 26 wide, one pixel beyond the text on either side.
        const float w = 3.0f * (float)awy.awy_name.size();
        // The box goes down before the name, or it would cover it.
        OGL_fillrect(map_col_airway, 0.3f, mx - w - 1.0f, my - 4.0f, 2.0f * w + 2.0f, 9.0f);
        OGL_string(map_col_airway_name, mx - w, my - 3.0f, awy.awy_name, 9999.0f, OGL_FONT_PROP);
    }
}

void map_layer_fixes(const map_layers& m)
{
    const int color = map_colors_of_kind(m.kind).nav;
    for (const vec_fix_struct& fix : vec_fix) {
        if (!fix.inreg) continue;
        float fx, fy;
        map_latlon_xy(fix.lat, fix.lon, 0.0, &fx, &fy);
        fx = std::trunc(fx);
        fy = std::trunc(fy);
        plot_icon(fx, fy, color, 97, 0);
        // strnlen stops at the array's size, so a name that fills fix_name without a terminating
        // zero is still read within bounds.
        const std::string_view name(fix.fix_name, strnlen(fix.fix_name, sizeof fix.fix_name));
        OGL_string(color, fx - 14.0f, fy - 13.0f, name, 9999.0f, OGL_FONT_PROP);
    }
}

// ===========================================================================
// Ships, fire, radar picture
// ===========================================================================

void map_layer_boats(const map_layers&)
{
    // the carrier, the frigate and the two ships of slots 3 and 4
    static const int slot_icon[4][2] = {{0, 101}, {1, 100}, {3, 102}, {4, 103}};
    // Each row pairs a boat slot with its icon; slot 2 has no row and is not drawn.
    for (const auto& s : slot_icon) {
        const float x = env.boat_x[s[0]], z = env.boat_z[s[0]];
        if (!ret_xz_inreg(x, z)) continue;
        plot_icon(map_proj_x(x), map_proj_y(z), map_col_plain, s[1], 0);
    }
}

void map_layer_fire(const map_layers&)
{
    // The fire shows only when it is available, the temperature is above 0 and no rain at all is
    // set.
    if (!scn.fire_avail || !(con.sl_T_cel > 0.0f) || atm.rain_set != 0.0f) return;
    plot_icon(map_proj_x(scn.firexyz[0][0]), map_proj_y(scn.firexyz[0][2]), map_col_plain, 104, 0);
}

void map_layer_weather(const map_layers&)
{
    const float ox = ren.cld_buc00_origin_x, oz = ren.cld_buc00_origin_z;
    const float x1 = mnw.map_x1_pix, y1 = mnw.map_y1_pix, x2 = mnw.map_x2_pix, y2 = mnw.map_y2_pix;
    // Two opposite corners place the picture. z falls towards the north, so adding to x and
    // subtracting from z leads from the south-west corner to the north-east one.
    radar_tex_plot(x1, y1, x2, y2, map_proj_x(ox), map_proj_y(oz), map_proj_x(ox + ren.all_bucs_dx),
                   map_proj_y(oz - ren.all_bucs_dz), map_col_plain, 0.5f, 0.0f);
    // the picture sets its own clip
    OGL_scissors(x1, y1, x2 - x1, y2 - y1);
}

// ===========================================================================
// Path, aircraft, distance scale
// ===========================================================================

void map_layer_state(const map_layers&)
{
    // Draws nothing itself. It turns blending off and depth testing and writing back on, undoing
    // what map_layer_lines sets.
    OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
}

void map_layer_path(const map_layers&)
{
    // The width has to change outside glBegin and glEnd, where GL does not accept it; it goes back
    // to 1 afterwards so that later lines stay thin.
    glLineWidth(2.0f);
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k < PAT_SNAPS; k++) {
        const snap_struct& s = pat.snap[k];
        float px = 0.0f, py = 0.0f;
        // an empty slot only breaks the strip: its point is never drawn
        if (s.chr_dat[0] != 0) map_latlon_xy(s.lat_lon_ele[0], s.lat_lon_ele[1], s.lat_lon_ele[2], &px, &py);
        // Called for empty slots too, since plot_path must see the gap to break the strip. It runs
        // between glBegin and glEnd, so it may make only the GL calls allowed there.
        plot_path(k, px, py);
    }
    glEnd();
    glLineWidth(1.0f);
}

void map_layer_aircraft(const map_layers&)
{
    // Limits the count to the slots that flt has; a negative count draws nothing.
    const int n = intlim(stg.numacf, 0, FLT_SLOTS);
    for (int k = 0; k < n; k++) {
        // Slot 0 is tested first, so the user's aircraft keeps its colour even when it is the one
        // to place.
        const int color = k == 0 ? map_col_user : (k == stg.cus_acf_to_place ? map_col_to_place : map_col_other);
        plot_icon(map_proj_x(flt[k].dob_x), map_proj_y(flt[k].dob_z), color, 99, k);
    }
}

void map_layer_scale(const map_layers&)
{
    // the reach of a mark's number right of and above the mark
    constexpr float scale_number_dx = 12.0f, scale_number_dy = 8.0f;
    const float x1 = mnw.map_x1_pix, y1 = mnw.map_y1_pix, x2 = mnw.map_x2_pix, y2 = mnw.map_y2_pix;
    OGL_line(map_col_scale, 1.0f, x1 + 5.0f, y1 + 5.0f, x2, y1 + 5.0f);
    OGL_line(map_col_scale, 1.0f, x1 + 5.0f, y1 + 5.0f, x1 + 5.0f, y2);
    // the step in whole nautical miles, 10 / zoom truncated, 1 ... 10
    const float q = 10.0f / mnw.map_zoom;
    // Zoom 1 gives 10, zoom 3 gives 3 and zoom 20 gives 1. The large case is caught before the
    // cast, so a zoom near 0 cannot overflow the int, and a step of at least 1 keeps the loops
    // below moving.
    const int n = q >= 10.0f ? 10 : (q >= 1.0f ? (int)q : 1);
    const float units_per_nm = con.nmtomtrs * mnw.map_pix_per_meter;
    // marks whose number would pass the map's edge are left out
    for (int k = n; k < 180; k += n) {
        // Distances count from the map's left edge, while the axis is drawn 5 pixels inside it. tx
        // grows with k, so the first mark that does not fit ends the loop.
        const float tx = x1 + (float)k * units_per_nm;
        if (tx + scale_number_dx > x2) break;
        OGL_line(map_col_scale, 1.0f, tx, y1 + 5.0f, tx, y1 + 10.0f);
        // Three digits of 6 pixels starting at tx - 6 end at tx + 12, which is the reach tested
        // above.
        OGL_number(map_col_scale, tx - 6.0f, y1 + 12.0f, (float)k, 3, 0, OGL_FONT_MONO6);
    }
    // The same step serves the upward axis, so the two scales can be compared directly.
    for (int k = n; k < 120; k += n) {
        const float ty = y1 + (float)k * units_per_nm;
        if (ty + scale_number_dy > y2) break;
        OGL_line(map_col_scale, 1.0f, x1 + 5.0f, ty, x1 + 10.0f, ty);
        OGL_number(map_col_scale, x1 + 12.0f, ty - 3.0f, (float)k, 3, 0, OGL_FONT_MONO6);
    }
}
