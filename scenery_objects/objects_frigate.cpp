// The frigate: its model (stepped hull, deckhouses, funnels, raked mast and
// rigging, helicopter deck aft) recorded once into a display list, and per
// pass the deck under the user's aircraft and the deck lights.
#include <GL/gl.h>

#include <cmath>
#include <iterator>

#include "platform/gl/gl.h"
#include "scenery_objects/objects_ships_local.h"

float frig_pxyz[FRIG_PAIRS][2][3];

namespace {

// Port hull stations 0 ... 6 (lower and upper point; x starboard, y up, z
// aft); stations 7 ... 12 mirror 5 ... 0 to starboard.
constexpr float fr_deck_y = BOAT_DECK_Y[1];
constexpr float fr_port[7][2][3] = {
    {{-12, -6, 82}, {-12, 6, 84}},          // transom corner
    {{-15, -6, 70}, {-15, 6, 70}},          // quarterdeck
    {{-15, -7, 70}, {-15, fr_deck_y, 70}},  // helicopter deck, aft edge
    {{-15, -7, 40}, {-15, fr_deck_y, 40}},  // helicopter deck, forward edge
    {{-15, -8, 40}, {-15, 8, 40}},          // foredeck
    {{-15, -8, -50}, {-15, 8, -60}},        // start of the bow taper
    {{0, -10, -90}, {0, 10, -100}},         // stem
};

// Blocks centred on the centreline: base y, half-width, z aft, z forward,
// then the same for the top.
constexpr float fr_blocks[7][8] = {
    {8, 11, 35, 5, 15, 10, 30, 5},                // hangar
    {15, 7, 25, 10, 21, 6, 23, 10},               // its upper level
    {8, 11, -5, -45, 15, 10, -5, -40},            // forward deckhouse
    {15, 7, -20, -35, 24, 6, -20, -33},           // bridge
    {24, 1, -25, -27, 50, 0.5f, -19.5f, -20.5f},  // mast
    {21, 4, 20, 12.3f, 28, 3, 20, 15},            // aft funnel
    {15, 5, -8, -18, 28, 3, -8, -13},             // forward funnel
};
constexpr int fr_first_block = 13;
constexpr int fr_funnel_blocks = 5;  // the last two blocks are the funnels

constexpr float fr_rigging[10][2][3] = {
    {{0, 50, -20}, {0, 60, -17.7f}},
    {{-6, 50, -20}, {6, 50, -20}},
    {{0, 46, -21}, {-4, 50, -20}},
    {{0, 46, -21}, {4, 50, -20}},
    {{0, 44, -21}, {0, 44, -28}},
    {{0, 40, -22.4f}, {0, 44, -26.4f}},
    {{-8, 38, -23}, {8, 38, -23}},
    {{-10, 37, -23}, {10, 37, -23}},
    {{0, 33, -24}, {-4, 37, -23}},
    {{0, 33, -24}, {4, 37, -23}},
};

// The helicopter deck, clockwise seen from above: pairs 2, 3, 9, 10.
constexpr float fr_heli_deck[4][2] = {{-15, 70}, {-15, 40}, {15, 40}, {15, 70}};
constexpr float fr_heli_z = 55.0f;

const float* up(int k) { return frig_pxyz[k][1]; }
const float* lo(int k) { return frig_pxyz[k][0]; }

void fr_fill_tables()
{
    for (int k = 0; k < 7; k++)
        for (int h = 0; h < 2; h++)
            for (int c = 0; c < 3; c++) {
                frig_pxyz[k][h][c] = fr_port[k][h][c];
                frig_pxyz[12 - k][h][c] = (c == 0 ? -1.0f : 1.0f) * fr_port[k][h][c];
            }
    frig_pxyz[6][0][0] = frig_pxyz[6][1][0] = 0.0f;  // the stem, not -0
    for (int b = 0; b < 7; b++) {
        const float* d = fr_blocks[b];
        // port-aft, port-forward, starboard-forward, starboard-aft
        const float side[4] = {-1, -1, 1, 1};
        const int end[4] = {0, 1, 1, 0};
        for (int c = 0; c < 4; c++)
            for (int h = 0; h < 2; h++) {
                float* p = frig_pxyz[fr_first_block + 4 * b + c][h];
                const float* lvl = d + 4 * h;
                p[0] = side[c] * lvl[1];
                p[1] = lvl[0];
                p[2] = lvl[2 + end[c]];
            }
    }
}

}  // namespace

void build_a_frig()
{
    fr_fill_tables();

    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_setcolorINDEX(43, 1.0f);
    OGL_bind(193, 0);
    glBegin(GL_QUADS);
    // decks: the bow triangle (a quad with its first corner twice), the
    // foredeck, the two steps and the quarterdeck
    static const int decks[5][4] = {{5, 5, 6, 7}, {8, 4, 5, 7}, {9, 3, 4, 8}, {11, 1, 2, 10}, {12, 0, 1, 11}};
    for (const int* q : decks) OGL_3dquad_st(up(q[0]), up(q[1]), up(q[2]), up(q[3]), 0.0f, 0.5f, 0.25f, 1.0f);
    for (int b = 0; b < 7; b++) {
        const int p = fr_first_block + 4 * b;
        const float s1 = b >= fr_funnel_blocks ? 0.25f : 0.0f, s2 = s1 + 0.25f;
        for (int c = 0; c < 4; c++) {
            const int a = p + c, n = p + (c + 1) % 4;
            OGL_3dquad_st(up(a), lo(a), lo(n), up(n), s1, 0.5f, s2, 1.0f);
        }
        OGL_3dquad_st(up(p + 3), up(p), up(p + 1), up(p + 2), s1, 0.5f, s2, 1.0f);
    }
    // hull sides, the deck edge at t = 1; the zero-width steps are left out
    static const int hull[9][2] = {{0, 1}, {2, 3}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {9, 10}, {11, 12}, {12, 0}};
    for (const int* h : hull) OGL_3dquad_st(up(h[0]), lo(h[0]), lo(h[1]), up(h[1]), 0.5f, 1.0f, 0.75f, 0.5f);
    glEnd();

    OGL_bind(168, 0);
    glBegin(GL_QUADS);
    OGL_3dquad(up(9), up(10), up(2), up(3));
    glEnd();

    ships_rigging(fr_rigging, int(std::size(fr_rigging)));
}

void frig_deck_step(float xcg, float zcg)
{
    const float rad = env.boat_psi[1] * con.degtorad, s = std::sin(rad), c = std::cos(rad);
    const float px = float(flt[0].dob_x - double(xcg)), pz = float(flt[0].dob_z - double(zcg));
    if (inside_zone_rotated(fr_heli_deck, 4, px, pz, s, c)) {
        env.over_frig = 1;
        env.surf_tex = 156;
    }
}

void draw_a_frig(float, float)
{
    ships_call_list(ren.DL_frig);

    if (!(ren.lite_rat_on > 0.0f)) return;
    static const float edge[3] = {1.0f, 1.0f, 0.5f}, corner[3] = {1.0f, 1.0f, 1.0f};
    const float y = fr_deck_y + 1.0f;
    util_point_lites_begin(1);
    ships_lite_ring(0.0f, y, fr_heli_z, 14.0f, 0, 10, edge, 1.0f, 1);
    ships_lite_ring(0.0f, y, fr_heli_z, 16.0f, 45, 90, corner, 2.0f, 1);
    util_point_lites_end();
}
