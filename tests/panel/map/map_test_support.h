// What the moving-map tests share: a powered panel with one map slot whose
// overlays have known sizes, one map drawn and captured, and its quads and
// lines sorted by what they are.
#pragma once

#include <vector>

#include "tests/panel/panel_test_support.h"

// Overlay sizes of the fixture map (visible pixels): layer 1 three
// background pictures of 300 x 300, layer 2 two roses of 200 x 200, layer 3
// the 512 x 512 atlas, layer 4 the foreground, four frames of 100 x 100.
inline constexpr float MT_L1_W = 900.0f, MT_L1_H = 300.0f;
inline constexpr float MT_L2_H = 200.0f, MT_L4_H = 100.0f;
// The supplement map's read-out strip: 16 cells of 10, three rows of 10.
inline constexpr float MT_STRIP_W = 160.0f, MT_STRIP_H = 30.0f;

// A fresh powered panel (avionics on), the map fields at their flight-start
// values, empty databases and local lists, the aircraft at the region's
// reference point heading north, and map type `type` in slot 0 at (x, y).
bool mt_fresh(int type, float x = 500.0f, float y = 400.0f);

// What one captured map drew.
struct mt_draw {
    std::vector<fb_box> boxes;   // every textured quad, folded
    std::vector<pt_quad> quads;  // the same with angles
    std::vector<fb_prim> lines;
};
// update_EFIS_map on slot 0 in the panel's slot context, captured. The
// map's origin is left in mnw.win_x, win_y.
mt_draw mt_map();

// Quads by on-screen size (w x h within half a pixel).
std::vector<fb_box> mt_sized(const mt_draw& d, float w, float h);
std::vector<pt_quad> mt_layer(const mt_draw& d, float h);
// Symbol quads (16 x 16) of atlas column k, row r; any when k < 0.
std::vector<fb_box> mt_symbols(const mt_draw& d, int k = -1, int r = -1);
// The text of the map-font glyph quads (4 x 6) left to right in drawing
// order, as glyph numbers turned back into characters.
std::string mt_glyph_text(const std::vector<fb_box>& glyphs);

// A land airport, navaid or fix at lat, lon with identifier id: its index.
int mt_airport(double lat, double lon, const char* id, int type = 1);
int mt_navaid(int type, double lat, double lon, const char* id);
int mt_fix(double lat, double lon, const char* name);
// lat, lon of the point dist_nm from the aircraft toward bearing brg
// (degrees true) on the flat map.
void mt_offset_latlon(double dist_nm, double brg, double* lat, double* lon);
