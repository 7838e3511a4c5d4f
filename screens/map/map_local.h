// What the local map's own files share: the paint of a terrain cell and the
// overlay layers drawn over the terrain.
#pragma once

#include "records/rec_navdb.h"
#include "platform/platform.h"
#include "screens/screens.h"

// How a terrain cell is coloured: a palette entry, a fixed colour, or a
// point of the elevation spectrum.
struct map_paint {
    enum { PALETTE,
           RGB,
           SPECTRUM } how;
    int palette;   // PALETTE
    float rgb[3];  // RGB, 0 ... 1
    float t;       // SPECTRUM, 0 ... 1
};

// The paint of cell (i, j) on chart kind `kind` (0, 1, 2, 3 or 5) within
// the visible range r: kinds 0 and 1 land 49, open water 44, shore 56 (the
// neighbours held within the range extended by one cell); kind 2 elevation
// bands over water; kind 3 two greys; kind 5 the spectrum over grey water.
map_paint map_cell_paint(int kind, int i, int j, const map_range& r);
// A cell's height above the planet's sphere, from the mean of its four
// corners (metres).
float map_cell_ele(int i, int j, int ip1, int jp1);

// The map projection of world point (x, z) in window units: east right,
// north (-z) up.
inline float map_proj_x(float x) { return mnw.map_x1_pix + (x - mnw.map_os_x) * mnw.map_pix_per_meter; }
inline float map_proj_y(float z) { return mnw.map_y1_pix - (z - mnw.map_os_z) * mnw.map_pix_per_meter; }

// The palette entries of the layers on chart kind `kind`: airports,
// navaids and fixes, objects.
struct map_layer_colors {
    int apt, nav, obs;
};
map_layer_colors map_colors_of_kind(int kind);
// The map point of airport apt_wrl: its first runway at the airport's
// elevation, local metres. False for an index outside vec_apt or an
// airport without runways, which has no point.
bool map_airport_point(int apt_wrl, float* x, float* z);

// The placement speed field's range in knots: 0 up to the circular orbital
// speed at stg.cus_alt, and where the standard density ratio there is above
// 0.01 at most 1.5 x veh[0].Vne_kts as true airspeed.
void map_speed_limits(float* lo_kts, float* hi_kts);
// The placement text the instructor's map sends as "PMAP": longitude and
// latitude as (degrees + 500) x 10000 in 7 digits each, heading 3, altitude
// (m) 6, speed (m/s) 5, slot 2; each rounded half away from zero and held
// within its columns, so the text is always 30 digits. Returns its length.
inline constexpr int MAP_PMAP_DIM = 31;
int map_pmap_text(char* out, int dim);

// What the overlay layers need of this call.
struct map_layers {
    int kind;
    bool draw_tex, draw_nav, draw_roa, draw_obj;
    map_range range;
};
// The draw switches of chart kind `kind` at map zoom `zoom` (range left
// empty): textured terrain on kind 4; navaids on kinds 0 and 1, and on 2
// above zoom 1.5; scenery lines on 2 and 4; objects above zoom 4 on 2, 4
// and 5.
map_layers map_draw_switches(int kind, float zoom);
// The overlay layers over the terrain, in their drawing order.
void map_layer_airports(const map_layers& m);
void map_layer_navaids(const map_layers& m);
void map_layer_objects(const map_layers& m);
void map_layer_lines(const map_layers& m);
void map_layer_airways(const map_layers& m);
void map_layer_fixes(const map_layers& m);
void map_layer_boats(const map_layers& m);
void map_layer_fire(const map_layers& m);
void map_layer_weather(const map_layers& m);
void map_layer_state(const map_layers& m);
void map_layer_path(const map_layers& m);
void map_layer_aircraft(const map_layers& m);
void map_layer_scale(const map_layers& m);

// The approach profile strip of windows 19 and 23.
// The landing direction and touchdown point chosen from heading `psi`: of
// the airport's runways (designators beginning with 'x' skipped) the end
// whose true heading differs least, the first met on equal differences;
// the touchdown point lies on the centre line 900 ft beyond that end's
// threshold (local metres). Without runways, heading psi and the origin.
struct map_profile_base {
    float h_base;      // landing heading, degrees true (up to 540)
    float xt, yt, zt;  // touchdown point
    int on_left;       // 1 when h_base is 180 ... 360: touchdown at the strip's left end
};
map_profile_base map_profile_choose(const vec_apt_struct& apt, float psi);
// The height scale's step in feet: the round number near what 20 units of
// height stand for.
int map_profile_div_ft();
// World point (x, y, z) in the strip: units before the touchdown point along
// the landing direction (positive on the approach side) and up from it.
void map_profile_point(const map_profile_base& b, float x, float y, float z, float* along, float* up);
// Draws the strip under the map for msc.plt_apt_wrl and leaves its clipping
// on for the window to end.
void map_profile_strip();

// Window 19's instructor side panel: the reference airport and its runway
// starts, and the command column.
void map_instructor_panel();
// Window 23's frequency box: its size at the map's upper right corner.
inline constexpr float MAP_FREQ_BOX_DX = 141.0f, MAP_FREQ_BOX_DY = 75.0f;
// Window 19's column: the reference field stands MAP_INS_TOP_DY below the
// top of the map (mnw.map_y2_pix), its label clear of the tab bar; the
// header (from x MAP_INS_HEADER_X, clear of the map's frame) and the first
// runway row stand these many units from the field.
inline constexpr float MAP_INS_TOP_DY = 12.0f, MAP_INS_HEADER_X = 9.0f;
inline constexpr float MAP_INS_HEADER_DY = -28.0f, MAP_INS_ROWS_DY = -44.0f;
// The label and the button centre of a runway end's start button there,
// from the end's designator as get_rway_strings gives it.
std::string map_ins_end_label(const std::string& raw);
float map_ins_end_x(const std::string& label);
// The reference airport the panel shows (index into vec_apt) and its text.
extern int map_ref_apt_wrl;
extern char map_ref_apt_str[500];

// Window 17's 3-D region view: the far plane (and fog end) at 1.5 region
// diagonals, the near plane at 1e-4 of that and the eye at a quarter of it.
struct map_region_view {
    float clipdis, neardis, viewdis;
};
map_region_view map_region_view_of(float lo_x, float hi_x, float lo_z, float hi_z);
// Draws every cell of the region grid of `planet` in 3-D, without the outside
// view's ground layers (cloud shadow, landing light, sun glitter); the
// renderer's cell range and those layers are left as they were.
void map_region_terrain(int planet);

// Window 18's planet map.
// A point of latitude lat, longitude lon (degrees) at radius r on the globe:
// north +y, longitude 0 on the equator +x, 90 east -z.
void map_globe_point(double lat, double lon, double r, float out[3]);
// The globe's orientation (degrees), seeded at random on first use, and one
// frame of easing towards heading psi_deg and pitch the_deg over prd seconds.
extern float wrl_lon_angle, wrl_lat_angle;
extern bool wrl_seeded;
void map_globe_ease(float psi_deg, float the_deg, float prd);
// The point under window position (mx, my) of the globe area x1..x2 by
// y1..y2: the edges are 90 degrees either side of the view's centre.
void map_globe_mouse(float mx, float my, float x1, float y1, float x2, float y2, float* lat_sel, float* lon_sel);
// The airport whose first runway lies nearest (lat, lon) in plain degrees,
// the first of equal ones; airports without runways have no position. -1
// when none, *mindist its distance.
int map_globe_nearest_airport(float lat, float lon, float* mindist);
// How near an airport must be for a click to start there: half the loaded
// region's diagonal in degrees.
float map_globe_threshold(int planet);
