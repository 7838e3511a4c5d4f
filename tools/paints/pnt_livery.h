// The liveries of the bundled aircraft and stores, and the colour a livery
// gives a point of a part. The paint generator colours every texel through
// these; the tests ask them what a vertex should show.
#pragma once

#include <string>
#include <vector>

#include "tools/images/img_core.h"

// Image sizes: the two aircraft paints, a store paint, a propeller disc.
constexpr int PNT_DX = 1024, PNT_DY1 = 1024, PNT_DY2 = 256, PNT_STORE = 512, PNT_PROP = 256;

// One aircraft's hand-written livery. Stations (z, aft) and heights (y, up)
// are metres in the fuselage's own frame.
struct pnt_livery {
    const char* stem;  // the aircraft file's name without ".acf"
    img::Rgba base, belly, accent, trim, wing, window;
    float win_z0, win_z1;         // cabin stations of the window band
    float win_y0, win_y1;         // window band heights
    float win_pitch;              // window spacing (half of it glazed)
    float cheat_y0, cheat_y1;     // cheat line heights, from the nose to the cabin end
    float belly_y;                // below it the belly colour
    float reg_z0, reg_y0, reg_h;  // registration: first station, baseline, letter height
    int lit;                      // has night pictures (lit windows, tail light)
    int prop;                     // has a propeller-disc picture
};

// The livery of an aircraft file stem; nullptr for an aircraft without one.
const pnt_livery* pnt_find_livery(const std::string& stem);

// The registration painted on both fuselage sides, as a coverage mask
// (rows from the bottom) with its letter height in mask rows.
struct pnt_text_mask {
    int w = 0, h = 0, base = 0, em = 0;
    std::vector<float> cov;
    float at(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : cov[size_t(y) * w + x]; }
};
// Renders `text` with the bundled sans font; false when the font cannot be read.
bool pnt_render_text(const std::string& text, pnt_text_mask* out);

// What one part of the aircraft being painted shows and where: its mesh
// extents and its hinge line (column of ring point 5 at each station, -1
// where the station carries no control surface).
struct pnt_part {
    int part = 0;
    int sdim = 0, rdim = 0;
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    float hinge_px[20], hinge2_px[20];  // ring points 5 and 8
};

// The aircraft being painted: its livery and its registration's mask.
struct pnt_aircraft {
    const pnt_livery* liv = nullptr;
    pnt_text_mask reg;
};

// A point of part pp: its position in the part's frame, its mesh station
// and ring position (fractional inside a triangle) and its texel column
// and row.
struct pnt_point {
    float x, y, z;
    float sta, ring;
    float s_px, t_px;
};

// The day colour of the point; `lit` gives the night colour instead
// (black outside the lit windows and the tail light).
img::Rgba pnt_colour(const pnt_aircraft& ac, const pnt_part& pp, const pnt_point& q, int lit);

// Texels no part covers: the strut strip, the door rectangle and the rest.
img::Rgba pnt_background(const pnt_aircraft& ac, int s_px, int t_px, int paint2, int lit);

// A store's paint: body, bands (the nose and the middle) and fins.
struct pnt_store_livery {
    const char* name;  // the weapon file's name without ".wpn"
    img::Rgba base, band, fin;
};

// ---- the aircraft and stores as the geometry build lays them out (pnt_mesh.cpp)
// Reads aircraft file `colon_path` into slot p through the loader's stages
// and builds its meshes and paint coordinates; false when it cannot be read.
bool pnt_load_aircraft(int p, const std::string& colon_path);
// Every present part of slot p on paint 1 (paint2 0) or paint 2.
std::vector<pnt_part> pnt_parts(int p, int paint2);
// Vertex (s, r) of part pp of slot p.
pnt_point pnt_vertex(int p, const pnt_part& pp, int s, int r);
// Paints slot p's picture (paint 1 or 2, day or night) into cv.
void pnt_paint_aircraft(int p, const pnt_aircraft& ac, int paint2, int lit, img::Canvas* cv);
// Loads weapon file `colon_path` into weapon slot 0 of an empty slot p and
// builds its mesh and paint coordinates; false when it cannot be read.
bool pnt_load_store(int p, const std::string& colon_path);
// The along fraction (by Z over the store's length) of store vertex (s, r)
// of weapon slot 0 of slot p, and its texel column and row.
void pnt_store_vertex(int p, int s, int r, float* z_frac, float* s_px, float* t_px);
void pnt_paint_store(int p, const pnt_store_livery& sl, img::Canvas* cv);

const pnt_store_livery* pnt_find_store(const std::string& name);
// The store colour at an along fraction (0 the nose, 1 the tail).
img::Rgba pnt_store_colour(const pnt_store_livery& sl, float z_frac);
// Fin f (0 ... 3) occupies columns 263 + 42 f ... 302 + 42 f.
int pnt_store_fin_at(int s_px);

// The propeller disc picture, side n.
img::Canvas pnt_prop_disc(int n);
