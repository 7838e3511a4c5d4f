// The symbols of the 2-D map at positions their callers have projected:
// airports (runway quads or an icon, and the name), the atlas cells of
// navaids and icons, icons (fixes, objects, ships, fire, aircraft with the
// instructor's range rings) and the recorded path. The terrain light, the
// atlas cells and the symbol quad also serve the scenery editor's map, which
// links this file: it reads none of the simulator's settings (the navaids'
// label boxes, which do, are in map_navaids.cpp).
#include <GL/gl.h>

#include <cmath>
#include <string>

#include "platform/platform.h"
#include "records/rec_aircraft.h"
#include "records/rec_flight.h"
#include "records/rec_path.h"
#include "screens/screens.h"
#include "world/world.h"

namespace {

constexpr float map_atlas_texels = 512.0f;

// Rectangles of the atlas that lie outside the cell grid.
constexpr map_texels map_frigate = {485.0f, 238.0f, 500.0f, 289.0f};
constexpr map_texels map_carrier = {467.0f, 238.0f, 482.0f, 289.0f};

constexpr int map_aircraft_tex = 180;  // + slot: the aircraft's top-down silhouette
constexpr float map_aircraft_half = 15.0f;

// The instructor's rings of 20 and 10 nm around the user's aircraft, with
// twelve spokes.
void map_range_rings(float x, float y)
{
    const float r = 20.0f * con.nmtomtrs * mnw.map_pix_per_meter;
    OGL_framecircle(61, x, y, r);
    OGL_string(61, x + 2.0f, y + r + 2.0f, "20 nm", 9999.0f, OGL_FONT_PROP);
    OGL_framecircle(61, x, y, r * 0.5f);
    OGL_string(61, x + 2.0f, y + r * 0.5f + 2.0f, "10 nm", 9999.0f, OGL_FONT_PROP);
    for (int a = 0; a < 360; a += 30) OGL_line(61, 1.0f, x, y, x + r * lookup_sin[a], y - r * lookup_cos[a]);
}

}  // namespace

// ===========================================================================
// The terrain light
// ===========================================================================

void map_terrain_light()
{
    // Given in the interface frame; the normals stay in world axes, so slopes
    // facing west and north come out brighter.
    const GLfloat amb[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat dif[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat pos[4] = {-0.55f, 0.55f, -0.55f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
}

// ===========================================================================
// Atlas cells and the symbol quad
// ===========================================================================

map_texels thing_st(int i, int j)
{
    return {378.0f + 18.0f * float(i), 220.0f + 18.0f * float(j), 392.0f + 18.0f * float(i),
            236.0f + 18.0f * float(j)};
}

void map_symbol_quad(int tex, int color, float x, float y, map_texels st, float psi_deg, float ds, float dt)
{
    if (!(st.s2 > 0.0f && st.t2 > 0.0f)) return;
    if (ds < 0.0f) ds = (st.s2 - st.s1) * 0.5f;
    if (dt < 0.0f) dt = (st.t2 - st.t1) * 0.5f;
    const float cp = float(std::cos(psi_deg * con.degtorad));
    const float sp = float(std::sin(psi_deg * con.degtorad));
    const float k = 1.0f / map_atlas_texels;
    OGL_2dquad(tex, color, 1.0f,
               x - ds * cp - dt * sp, y - dt * cp + ds * sp, st.s1 * k, st.t1 * k,
               x - ds * cp + dt * sp, y + dt * cp + ds * sp, st.s1 * k, st.t2 * k,
               x + ds * cp + dt * sp, y + dt * cp - ds * sp, st.s2 * k, st.t2 * k,
               x + ds * cp - dt * sp, y - dt * cp - ds * sp, st.s2 * k, st.t1 * k,
               1, OGL_AL_BLEND);
}

// ===========================================================================
// Navaids and icons
// ===========================================================================

int map_nav_cell(int obj_type, map_texels* st)
{
    switch (obj_type) {
    case NAV_NDB: *st = thing_st(0, 2); return 1;
    case NAV_VOR: *st = thing_st(0, 3); return 1;
    case NAV_ILS_LOC:
    case NAV_LOC:
    case NAV_GS: *st = thing_st(1, 1); return 1;
    case NAV_OM:
    case NAV_MM:
    case NAV_IM: *st = thing_st(1, 2); return 1;
    case NAV_DME: *st = thing_st(4, 3); return 1;
    default: return 0;
    }
}

int map_icon_cell(int obj_type, map_texels* st)
{
    switch (obj_type) {
    case 2: *st = thing_st(3, 2); return 1;
    case 3: *st = thing_st(1, 0); return 1;
    case 5: *st = thing_st(2, 1); return 1;
    case 6: *st = thing_st(3, 0); return 1;
    case 8: *st = thing_st(3, 1); return 1;
    case 97: *st = thing_st(0, 0); return 1;
    case 98: *st = thing_st(0, 1); return 1;
    case 102: *st = thing_st(4, 2); return 1;
    case 103: *st = thing_st(4, 1); return 1;
    case 104: *st = thing_st(4, 0); return 1;
    default: return 0;
    }
}

void plot_icon(float x, float y, int color, int obj_type, int I)
{
    map_texels st;
    if (map_icon_cell(obj_type, &st)) {
        map_symbol_quad(OGL_TEX_INTERFACE, color, x, y, st, 0.0f);
        return;
    }
    switch (obj_type) {
    case 99: {
        // the aircraft's own silhouette, 30 x 30 units of area in its
        // proportions, turned to its heading
        const float sx = veh[I].size_x, sz = veh[I].size_z;
        float ds = map_aircraft_half, dt = map_aircraft_half;
        // an aircraft without extent would give an icon of no or infinite size
        if (sx > 0.0f && sz > 0.0f && std::isfinite(sx) && std::isfinite(sz)) {
            ds = float(map_aircraft_half * std::sqrt(sx / sz));
            dt = float(map_aircraft_half * std::sqrt(sz / sx));
        }
        map_symbol_quad(map_aircraft_tex + I, color, x, y, {0.0f, 0.0f, map_atlas_texels, map_atlas_texels},
                        flt[I].psi, ds, dt);
        if (I == 0 && mnw.top_win == 19) map_range_rings(x, y);
        return;
    }
    case 100: st = map_frigate; break;
    case 101: st = map_carrier; break;
    default:
        MACIBM_alert(mnw.top_win, "Bad plot_icon type!", "", "", "", ALERT_FATAL);
        return;
    }
    map_symbol_quad(OGL_TEX_INTERFACE, color, x, y, st, 0.0f);
}

// ===========================================================================
// Airports
// ===========================================================================

void plot_build_apt(float x, float y, int color, int apt_wrl, int plot_runways, int plot_name)
{
    const vec_apt_struct& apt = vec_apt[std::size_t(apt_wrl)];
    ymin = y - 12.0f;
    xsum = x;
    vrts = 1.0f;
    if (plot_runways && mnw.map_zoom < 15.0f) {
        plot_icon(x, y, color, 98, 0);
    } else {
        if (plot_runways) {
            OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
            OGL_setcolorINDEX(color, 1.0f);
            glBegin(GL_QUADS);
        }
        float lat[4], lon[4], ele[4];
        const int n = int(apt.rwy.size());
        for (rwy_wrl = 0; rwy_wrl < n; rwy_wrl++) plot_build_rwy(apt_wrl, rwy_wrl, lat, lon, ele, plot_runways);
        if (plot_runways) glEnd();
    }
    if (plot_name && mnw.map_zoom > 4.0f) {
        const float n = float(apt.apt_name.size());
        OGL_string(color, xsum / vrts - 1.5f * n, ymin - 10.0f, apt.apt_name, 3.0f * n, OGL_FONT_PROP);
    }
}

// ===========================================================================
// The recorded path
// ===========================================================================

void plot_path(int index, float x, float y)
{
    int hic = index - 1;
    if (hic < 0) hic += PAT_SNAPS;
    if (hic >= PAT_SNAPS) hic -= PAT_SNAPS;
    const bool here = pat.snap[index].chr_dat[0] != 0;
    const bool before = pat.snap[hic].chr_dat[0] != 0;
    if (here && before) {
        OGL_setcolorINDEX(index % 3 == 0 ? 74 : 73, 1.0f);
        glVertex2f(mnw.win_x + x, mnw.win_y + y);
    }
    if (here != before) {
        glEnd();
        glBegin(GL_LINE_STRIP);
    }
}
