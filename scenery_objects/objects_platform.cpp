// The drilling platform: columns and braces under stacked decks, deckhouses,
// a derrick, three lattice cranes and a helideck, recorded once into a
// display list; per pass the helideck under the user's aircraft and the
// platform's 353 lights.
#include <GL/gl.h>

#include "platform/gl/gl.h"
#include "scenery_objects/objects_ships_local.h"

float orig_pxyz[ORIG_POINTS][2][3];
float orig_crane_tip[3][3];

namespace {

constexpr int pf_slot = 3;
constexpr float pf_deck_y = BOAT_DECK_Y[pf_slot];

// Side pictures in the surfaces atlas (s1, t1, s2, t2); tops and bottoms
// take A.
constexpr float pf_tex[3][4] = {{0.25f, 0.5f, 0.5f, 1.0f}, {0.0f, 0.5f, 0.25f, 1.0f}, {0.25f, 0.0f, 0.5f, 0.5f}};
enum { A,
       B,
       C };

// Boxes: centre (x, z), half-widths, bottom and top heights, the scale of
// the bottom and of the top outline, side picture.
struct pf_box {
    float cx, cz, hx, hz, y1, y2, bot, top;
    int tex;
};
constexpr pf_box pf_boxes[PF_BOXES] = {
    {0, 0, 50, 50, 95, 110, 1, 1, A},                           // main deck block
    {0, 0, 70, 70, 55, 65, 1, 1, B},                            // lower deck
    {0, 0, 70, 70, 85, 95, 1, 1, B},                            // middle deck
    {0, 0, 58, 58, 105, 106, 1, 1, B},                          // upper rim plate
    {0, 0, 2, 2, 0, 210, 1, 1, B},                              // drill column
    {0, 90, 14, 14, pf_deck_y - 2.0f, pf_deck_y, 0.95f, 1, C},  // helideck
    {35, 35, 5, 5, 110, 120, 1, 0.75f, C},                      // crane 2's pedestal
    {35, 5, 5, 5, 112, 122, 1, 0.75f, C},                       // crane 1's pedestal
    {-35, 35, 10, 10, 110, 135, 1, 1, A},                       // tower block
    {35, -5, 12, 30, 110, 112, 1, 1, B},                        // low deckhouse
    {35, -35, 9, 9, 110, 125, 1, 1, B},                         // deckhouse
    {-35, -35, 14, 14, 110, 130, 1, 1, B},                      // deckhouse
    {-35, 35, 15, 15, 120, 121, 1, 1, A},                       // tower block galleries
    {-35, 35, 15, 15, 130, 131, 1, 1, A},
    {-10, 76, 1.5f, 28, 90, 96, 1, 1, A},  // helideck girders
    {10, 76, 1.5f, 28, 90, 96, 1, 1, A},
    {0, 0, 58, 58, 100, 101, 1, 1, A},   // middle rim plate
    {0, 35, 10, 10, 110, 123, 1, 1, A},  // deckhouse
    {0, 35, 12, 12, 115, 116, 1, 1, A},  // its galleries
    {0, 35, 12, 12, 120, 121, 1, 1, A},
    {0, 0, 65, 65, 70, 71, 1, 1, A},  // plates between lower and middle deck
    {0, 0, 65, 65, 78, 79, 1, 1, A},
    {-35, 0, 5, 5, 110, 120, 1, 0.75f, C},  // crane 3's pedestal
    {-30, 0, 20, 60, 65, 85, 1, 1, A},      // inner blocks of that storey
    {30, 0, 20, 60, 65, 85, 1, 1, A},
};
constexpr int pf_heli_box = 5;
constexpr int pf_capped_boxes = 23;  // the inner blocks 23, 24 are open top and bottom
constexpr int pf_lit_boxes = 23;     // boxes with a light on each top corner

// Corner k of a box's outline: (-x, +z), (-x, -z), (+x, -z), (+x, +z).
constexpr float pf_corner[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};

constexpr float pf_heli_deck[4][2] = {{-14, 104}, {-14, 76}, {14, 76}, {14, 104}};
constexpr float pf_heli_z = 90.0f;

// Columns (centre x, z) and braces (upper end x, z at 56 m, lower end at
// 21 m).
constexpr float pf_columns[4][2] = {{-40, -40}, {-40, 40}, {40, -40}, {40, 40}};
constexpr float pf_col_r = 13.0f, pf_col_top = 55.0f;
constexpr float pf_braces[8][4] = {
    {0, 40, -35, 40},
    {0, 40, 35, 40},
    {40, 0, 40, 35},
    {40, 0, 40, -35},
    {0, -40, 35, -40},
    {0, -40, -35, -40},
    {-40, 0, -40, -35},
    {-40, 0, -40, 35},
};
constexpr float pf_brace_r = 5.0f, pf_brace_top = 56.0f, pf_brace_foot = 21.0f;

// Walks round a square: towards -z, +x, +z, -x.
constexpr float pf_walk_dir[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

// Trusses: start corner, bays per side, bay width, bottom and top, and the
// sides' order (first side of pf_walk_dir, then on in that order or back).
struct pf_truss {
    float x, z;
    int bays;
    float width, y0, y1;
    int first, turn;
};
constexpr pf_truss pf_trusses[5] = {
    {-70, 70, 10, 14, 65, 85, 0, 1},
    {-65, 65, 10, 13, 65, 79, 1, -1},
    {-58, 58, 10, 11.6f, 95, 105, 0, 1},
    {-50, 50, 5, 6, 110, 130, 0, 1},
    {-12, 47, 5, 4.8f, 110, 120, 0, 1},
};

// Lattice towers: foot, turn about z (degrees), scale at the foot and at
// the top.
struct pf_tower {
    float x, y, z, rot, w1, w2;
};
constexpr pf_tower pf_towers[4] = {
    {0, 110, 0, 0, 4, 0.8f},         // derrick
    {35, 117, 5, -50, 0.8f, 0.2f},   // crane 1
    {35, 115, 35, -75, 0.8f, 0.2f},  // crane 2
    {-35, 115, 0, 45, 0.8f, 0.2f},   // crane 3
};
constexpr int pf_tower_bays = 21;
constexpr float pf_bay = 5.0f;

// The cranes: elevation (whole degrees), direction along x, boom length to
// the tip, hoist line length.
constexpr int pf_crane_elev[3] = {40, 15, 45};
constexpr float pf_crane_dir[3] = {1, 1, -1};
constexpr float pf_boom = 106.0f;
constexpr float pf_hoist[3] = {100, 45, 105};

// Light rings round the storeys: start corner, lights per side, step,
// the two heights.
struct pf_ring {
    float x, z;
    int per_side;
    float step, ya, yb;
};
constexpr pf_ring pf_rings[4] = {
    {-72, 72, 10, 14.4f, 83, 67},  // lower deck
    {-60, 60, 10, 12, 103, 97},    // rim plates
    {-52, 52, 5, 6.8f, 128, 112},  // tower block
    {-12, 47, 5, 5.6f, 118, 113},  // box 17
};

const float* top(int k) { return orig_pxyz[k][1]; }
const float* bot(int k) { return orig_pxyz[k][0]; }

void pf_fill_tables()
{
    for (int c = 0; c < 3; c++) {
        const int e = pf_crane_elev[c];
        const pf_tower& t = pf_towers[c + 1];
        orig_crane_tip[c][0] = t.x + pf_crane_dir[c] * pf_boom * lookup_cos[e];
        orig_crane_tip[c][1] = t.y + pf_boom * lookup_sin[e];
        orig_crane_tip[c][2] = t.z;
    }
    for (int i = 0; i < PF_BOXES; i++) {
        const pf_box& b = pf_boxes[i];
        for (int k = 0; k < 4; k++) {
            float* lo = orig_pxyz[4 * i + k][0];
            float* hi = orig_pxyz[4 * i + k][1];
            lo[0] = b.cx + b.bot * b.hx * pf_corner[k][0], lo[1] = b.y1, lo[2] = b.cz + b.bot * b.hz * pf_corner[k][1];
            hi[0] = b.cx + b.top * b.hx * pf_corner[k][0], hi[1] = b.y2, hi[2] = b.cz + b.top * b.hz * pf_corner[k][1];
        }
    }
}

// A round tube of radius r from an upper circle round (xu, yu, zu) to a
// lower one round (xl, yl, zl), faces every step degrees.
void pf_tube(float xu, float yu, float zu, float xl, float yl, float zl, float r, int step)
{
    glBegin(GL_QUAD_STRIP);
    for (int a = 0; a <= 360; a += step) {
        const float s = lookup_sin[a], c = lookup_cos[a], tex_s = float(a) / 1440.0f + 0.25f;
        glNormal3f(s, 0.0f, -c);
        glTexCoord2f(tex_s, 0.0f);
        glVertex3f(xu + r * s, yu, zu - r * c);
        glTexCoord2f(tex_s, 0.5f);
        glVertex3f(xl + r * s, yl, zl - r * c);
    }
    glEnd();
}

}  // namespace

void build_a_orig()
{
    pf_fill_tables();

    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_setcolorINDEX(43, 1.0f);
    OGL_bind(193, 0);
    glBegin(GL_QUADS);
    for (int i = 0; i < PF_BOXES; i++) {
        const float* t = pf_tex[pf_boxes[i].tex];
        for (int k = 0; k < 4; k++) {
            const int a = 4 * i + k, n = 4 * i + (k + 1) % 4;
            OGL_3dquad_st(top(a), bot(a), bot(n), top(n), t[0], t[1], t[2], t[3]);
        }
    }
    const float* ta = pf_tex[A];
    for (int i = 0; i < pf_capped_boxes; i++) {
        if (i == pf_heli_box) continue;  // its top is the helipad, below
        const int p = 4 * i;
        OGL_3dquad_st(top(p), top(p + 1), top(p + 2), top(p + 3), ta[0], ta[1], ta[2], ta[3]);
        OGL_3dquad_st(bot(p + 3), bot(p + 2), bot(p + 1), bot(p), ta[0], ta[1], ta[2], ta[3]);
    }
    glEnd();
    for (const auto& c : pf_columns) pf_tube(c[0], pf_col_top, c[1], c[0], 0.0f, c[1], pf_col_r, 30);
    for (const auto& b : pf_braces) pf_tube(b[0], pf_brace_top, b[1], b[2], pf_brace_foot, b[3], pf_brace_r, 45);

    OGL_bind(168, 0);
    glBegin(GL_QUADS);
    const int h = 4 * pf_heli_box;
    OGL_3dquad(top(h), top(h + 1), top(h + 2), top(h + 3));
    glEnd();

    OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_setcolorINDEX(8, 1.0f);
    glNormal3f(0.0f, 1.0f, 0.0f);
    // open walls: a post at every bay and a diagonal to the next post's foot
    for (const pf_truss& t : pf_trusses) {
        float x = t.x, z = t.z;
        glBegin(GL_LINE_STRIP);
        for (int side = 0; side < 4; side++) {
            const float* d = pf_walk_dir[(t.first + 4 + t.turn * side) % 4];
            for (int k = 0; k < t.bays; k++) {
                glVertex3f(x, t.y0, z);
                glVertex3f(x, t.y1, z);
                x += d[0] * t.width;
                z += d[1] * t.width;
            }
        }
        glEnd();
    }
    for (const pf_tower& t : pf_towers) {
        glPushMatrix();
        glTranslatef(t.x, t.y, t.z);
        if (t.rot != 0.0f) glRotatef(t.rot, 0.0f, 0.0f, 1.0f);
        glBegin(GL_LINE_STRIP);
        for (int k = 0; k < pf_tower_bays; k++) {
            OGL_setcolorINDEX(k % 2 == 0 ? 5 : 8, 1.0f);
            const float s = t.w1 + float(k) * (t.w2 - t.w1) / float(pf_tower_bays - 1);
            ships_lattice_bay(0.0f, 0.0f, pf_bay * float(k), pf_bay * float(k + 1), s);
        }
        glEnd();
        glPopMatrix();
    }
    OGL_setcolorINDEX(12, 1.0f);
    glBegin(GL_LINES);
    for (int c = 0; c < 3; c++) {
        const float* p = orig_crane_tip[c];
        OGL_3dline(p[0] - 1.0f, p[1], p[2], p[0] - 1.0f, p[1] - pf_hoist[c], p[2]);
    }
    glEnd();
}

void orig_deck_step(float xcg, float ycg, float zcg) { ships_rig_deck(pf_slot, pf_heli_deck, xcg, ycg, zcg); }

void draw_a_orig(float, float, float)
{
    ships_call_list(ren.DL_orig);

    if (!(ren.lite_rat_on > 0.0f)) return;
    static const float ring[3] = {1.0f, 1.0f, 0.5f};
    util_point_lites_begin(pf_slot);
    ships_lite_ring(0.0f, pf_deck_y + 1.0f, pf_heli_z, 12.0f, 0, 20, ring, 1.0f, 1);
    for (const pf_ring& r : pf_rings) {
        float x = r.x, z = r.z;
        for (int side = 0; side < 4; side++)
            for (int k = 0; k < r.per_side; k++) {
                util_point_lite_draw(x, r.ya, z, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, side, 0, 1);
                util_point_lite_draw(x, r.yb, z, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, side, 0, 1);
                x += pf_walk_dir[side][0] * r.step;
                z += pf_walk_dir[side][1] * r.step;
            }
    }
    // corner lights: steady on the even boxes, flashing red in turn on the odd
    for (int i = 0; i < pf_lit_boxes; i++) {
        const bool odd = i % 2 == 1;
        const float r = odd ? pulse(2.0f * float(i)) : 1.0f, g = odd ? 0.0f : 1.0f, b = odd ? 0.0f : 0.5f;
        for (int k = 0; k < 4; k++) {
            const float* p = top(4 * i + k);
            util_point_lite_draw(p[0], p[1], p[2], r, g, b, 1.0f, 1.0f, i, 0, 1);
        }
    }
    const float flash = pulse(23.0f);
    for (const auto& p : orig_crane_tip) util_point_lite_draw(p[0], p[1], p[2], 1.0f, 0.0f, 0.0f, flash, 1.0f, 0, 0, 1);
    util_point_lites_end();
}
