// The editor's airports on its map: an icon when zoomed out, else runways
// with their blast pads drawn to scale, start locations and the tower; and
// the dragging of those on the map in the airport tab.
#include <GL/gl.h>

#include <cmath>
#include <string>

#include "apps/geoforge/geoforge.h"
#include "panel/legacy/legacy.h"
#include "scenery_objects/scenery_objects.h"
#include "screens/screens.h"
#include "world/world.h"

namespace gf {

namespace {

// What the current drag holds: the tower, a start location, a runway.
int dragging_twr = 0, dragging_sta = 0, dragging_rwy = 0;
float os_lat_grab = 0.0f, os_lon_grab = 0.0f;
float mx_grab = 0.0f, my_grab = 0.0f;  // where the mouse took hold
bool drag_moved = false;               // it has left that point since
float rgb = 0.0f;                      // grey of the last runway drawn

// Where the airport's name goes: below its lowest drawn point, centred on
// the mean of its drawn points.
float xsum = 0.0f, vrts = 0.0f, ymin = 0.0f;

bool map_inside(float x, float y)
{
    return x >= mnw.map_x1_pix && x <= mnw.map_x2_pix && y >= mnw.map_y1_pix && y <= mnw.map_y2_pix;
}

// The square of half size h around (x, y), clockwise on the map.
int drag_square(float x, float y, float h, float lat, float lon)
{
    return drag_something(x - h, y - h, x - h, y + h, x + h, y + h, x + h, y - h, lat, lon);
}

// Moves a dragged position with the mouse, once it has left the point it
// took hold at: a click alone moves nothing (the sums would shift the
// position by a rounding step) and edits nothing. True when it moved.
bool drag_follow(float* lat, float* lon)
{
    if (!drag_moved && mnw.mx == mx_grab && mnw.my == my_grab) return false;
    drag_moved = true;
    *lat = ret_lat(mnw.my) - os_lat_grab;
    *lon = ret_lon(mnw.mx, mnw.my) - os_lon_grab;
    stg.apt_dirty = 1;
    return true;
}

// Marks of the interface image: texel rectangles of 16 x 16.
constexpr map_texels start_mark = {415.0f, 256.0f, 431.0f, 272.0f};
constexpr map_texels tower_mark = {397.0f, 274.0f, 413.0f, 290.0f};

}  // namespace

int drag_something(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float lat,
                   float lon)
{
    if (!mnw.mouse_clicked || stg.mainW_tab != 3 || !map_inside(mnw.mx, mnw.my)) return 0;
    if (dragging_twr || dragging_sta || dragging_rwy) return 0;
    const float mx = mnw.mx, my = -mnw.my;
    if (!inside_cw_reg(x1, -y1, x2, -y2, mx, my, 0.0f) || !inside_cw_reg(x2, -y2, x3, -y3, mx, my, 0.0f) ||
        !inside_cw_reg(x3, -y3, x4, -y4, mx, my, 0.0f) || !inside_cw_reg(x4, -y4, x1, -y1, mx, my, 0.0f))
        return 0;
    os_lat_grab = ret_lat(mnw.my) - lat;
    os_lon_grab = ret_lon(mnw.mx, mnw.my) - lon;
    mx_grab = mnw.mx;
    my_grab = mnw.my;
    drag_moved = false;
    stg.apt_index = apt_wrl;
    return 1;
}

int dragging_this_apt(int apt)
{
    return mnw.now_dragging && stg.apt_index == apt && map_inside(mnw.mx, mnw.my) ? 1 : 0;
}

void plot_build_rwy(int apt, int rwy, float lat[4], float lon[4], float el[4], int draw)
{
    vec_apt_struct& a = vec_apt[std::size_t(apt)];
    vec_rwy_struct& r = a.rwy[std::size_t(rwy)];
    float x0, y0, z0;
    xyz_with_latlonel(&x0, &y0, &z0, r.lat, r.lon, a.h);
    const float psi = r.psi_true + z_north_os(r.lat, r.lon);

    float b1, b2;
    packed_split(r.blast, &b1, &b2);
    const float w = con.fttomtrs * r.width * 0.5f;
    const float front = b1 * con.fttomtrs + con.fttomtrs * r.len * 0.5f;
    const float back = b2 * con.fttomtrs + con.fttomtrs * r.len * 0.5f;
    const float cx[4] = {-w, w, -w, w}, cz[4] = {front, front, -back, -back};
    float px[4], py[4];
    for (int k = 0; k < 4; k++) {
        const float wx = rx3d(cx[k], cz[k], psi) + x0, wz = rz3d(cx[k], cz[k], psi) + z0;
        latlonel_with_xyz(&lat[k], &lon[k], &el[k], wx, y0, wz);
        px[k] = ret_x_pix(lon[k], lat[k]);
        py[k] = ret_y_pix(lat[k]);
    }
    ymin = fltmin5(ymin, py[0], py[1], py[2], py[3]);
    xsum += px[0] + px[1] + px[2] + px[3];
    vrts += 4.0f;

    if (stg.mainW_tab == 3 && drag_something(px[0], py[0], px[2], py[2], px[3], py[3], px[1], py[1], r.lat, r.lon)) {
        dragging_rwy = 1;
        stg.rwy_index = rwy;
    }
    if (dragging_this_apt(apt) && dragging_rwy && rwy == stg.rwy_index) drag_follow(&r.lat, &r.lon);

    if (rwy == 0) rgb = 0.0f;
    rgb = fltwrap(rgb + 0.1f, 0.0f, 0.9f);
    if (rwy == stg.rwy_index)
        OGL_setcolorINDEX(43, 1.0f);
    else
        OGL_setcolorRGBA(rgb, rgb, rgb, 1.0f, 0);

    if (draw) {
        const int order[4] = {2, 3, 1, 0};
        for (int k : order) glVertex2f(px[k] + mnw.win_x, py[k] + mnw.win_y);
    }
    if (draw && stg.mainW_tab == 2) {
        glEnd();
        OGL_line(8, 1.0f, (px[0] + px[1]) * 0.5f, (py[0] + py[1]) * 0.5f, (px[2] + px[3]) * 0.5f,
                 (py[2] + py[3]) * 0.5f);
        OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
        glBegin(GL_QUADS);
    }
}

void plot_build_apt(float x, float y, int color, int apt, int draw_runways, int label)
{
    if (apt < 0 || apt >= int(vec_apt.size())) return;
    vec_apt_struct& a = vec_apt[std::size_t(apt)];
    apt_wrl = apt;
    ymin = y - 12.0f;
    xsum = x;
    vrts = 1.0f;

    if (draw_runways && mnw.map_zoom < 15.0f) {
        plot_icon(x, y, color, 98, 0);
    } else {
        if (!mnw.now_dragging) dragging_twr = dragging_sta = dragging_rwy = 0;
        const float h = std::sqrt(mnw.map_zoom);

        const float tx = ret_x_pix(a.twr_lon, a.twr_lat), ty = ret_y_pix(a.twr_lat);
        if (drag_square(tx, ty, h, a.twr_lat, a.twr_lon)) dragging_twr = 1;
        // a tower the user placed stays where it was put
        if (dragging_this_apt(apt) && dragging_twr && drag_follow(&a.twr_lat, &a.twr_lon)) a.twr_follows = 0;

        for (int k = 0; k < int(a.sta.size()); k++) {
            vec_sta_struct& s = a.sta[std::size_t(k)];
            if (drag_square(ret_x_pix(s.lon, s.lat), ret_y_pix(s.lat), h, s.lat, s.lon)) {
                dragging_sta = 1;
                stg.sta_index = k;
            }
            if (dragging_this_apt(apt) && dragging_sta && stg.sta_index == k) drag_follow(&s.lat, &s.lon);
        }

        if (draw_runways) {
            OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
            OGL_setcolorINDEX(color, 1.0f);
            glBegin(GL_QUADS);
            float lat[4], lon[4], el[4];
            for (int r = 0; r < int(a.rwy.size()); r++) plot_build_rwy(apt, r, lat, lon, el, draw_runways);
            glEnd();
        }

        for (int k = 0; k < int(a.sta.size()); k++) {
            const vec_sta_struct& s = a.sta[std::size_t(k)];
            map_symbol_quad(OGL_TEX_INTERFACE, k == stg.sta_index ? 1 : 9, ret_x_pix(s.lon, s.lat), ret_y_pix(s.lat),
                            start_mark, s.psi);
        }
        map_symbol_quad(OGL_TEX_INTERFACE, 1, ret_x_pix(a.twr_lon, a.twr_lat), ret_y_pix(a.twr_lat), tower_mark,
                        0.0f);
    }

    if (label && mnw.map_zoom > 4.0f) {
        const float n = float(a.apt_name.size());
        // one line: the name is never wrapped
        OGL_string(color, xsum / vrts - 1.5f * n, ymin - 10.0f, a.apt_name, 9999.0f, OGL_FONT_PROP);
    }
}

}  // namespace gf
