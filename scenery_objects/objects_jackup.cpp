// The jack-up rig: a tapered hull on three lattice legs with a deck module,
// derrick and helideck, recorded once into a display list; per pass the
// helideck under the user's aircraft and the rig's lights.
#include <GL/gl.h>

#include "platform/gl/gl.h"
#include "scenery_objects/objects_ships_local.h"

float opla_pxyz[OPLA_PAIRS][2][3];

namespace {

constexpr int op_slot = 4;
constexpr float op_deck_y = BOAT_DECK_Y[op_slot];

// Four blocks of four corners, (-x, +z), (-x, -z), (+x, -z), (+x, +z):
// lower y, upper y, and each corner's lower and upper (x, z).
struct op_block {
    float y0, y1;
    float lo[4][2], up[4][2];
};
constexpr op_block op_blocks[4] = {
    // helideck slab, 1 m thick with sloping edges
    {op_deck_y - 1.0f, op_deck_y, {{-11, 76}, {-11, 54}, {11, 54}, {11, 76}}, {{-12, 77}, {-12, 53}, {12, 53}, {12, 77}}},
    // hull, narrowing towards the helideck
    {45, 54, {{-5, 75}, {-40, -40}, {40, -40}, {5, 75}}, {{-5, 75}, {-40, -40}, {40, -40}, {5, 75}}},
    // deck module
    {54, 61, {{-19, 19}, {-19, -19}, {19, -19}, {19, 19}}, {{-19, 19}, {-19, -19}, {19, -19}, {19, 19}}},
    // derrick column
    {61, 165, {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}}, {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}}},
};
constexpr float op_heli_deck[4][2] = {{-12, 77}, {-12, 53}, {12, 53}, {12, 77}};
constexpr float op_heli_z = 65.0f;

// Lattice towers: foot (x, y, z), last bay, bay height, scale of bay 0 and
// its change per bay, and whether the bays are banded (else grey).
struct op_tower {
    float x, y, z;
    int hmax;
    float del, s0, ds;
    bool banded;
};
constexpr op_tower op_towers[5] = {
    {0, 0, 40, 20, 5, 1, 0, true},         // leg 1
    {-28, 0, -33, 20, 5, 1, 0, true},      // leg 2
    {28, 0, -33, 20, 5, 1, 0, true},       // leg 3
    {0, 61, 0, 20, 5, 3, -0.125f, false},  // derrick
    {0, 54, 65, 1, 2.5f, 1, 0, false},     // helideck support
};
constexpr int op_lit_towers = 4;  // the support carries no lights
constexpr float op_tower_top = 105.0f;

const float* up(int k) { return opla_pxyz[k][1]; }
const float* lo(int k) { return opla_pxyz[k][0]; }

void op_fill_table()
{
    for (int b = 0; b < 4; b++)
        for (int c = 0; c < 4; c++) {
            float* l = opla_pxyz[4 * b + c][0];
            float* u = opla_pxyz[4 * b + c][1];
            l[0] = op_blocks[b].lo[c][0], l[1] = op_blocks[b].y0, l[2] = op_blocks[b].lo[c][1];
            u[0] = op_blocks[b].up[c][0], u[1] = op_blocks[b].y1, u[2] = op_blocks[b].up[c][1];
        }
}

// The four sides of block b, upper points first so they face out.
void op_sides(int b, float s1, float t1, float s2, float t2)
{
    for (int c = 0; c < 4; c++) {
        const int a = 4 * b + c, n = 4 * b + (c + 1) % 4;
        OGL_3dquad_st(up(a), lo(a), lo(n), up(n), s1, t1, s2, t2);
    }
}

// A leg's bay h: grey at the foot fading into red and white 5 m bands from
// bay 10 up, lit as the list is compiled.
void op_leg_colour(int h)
{
    const float f = fltlim(1.0f - 0.1f * float(h), 0.0f, 1.0f);
    const float r = 1.0f - 0.5f * f, gb = (h % 2 == 0) ? 0.5f * f : r;
    OGL_setcolorRGBA(r, gb, gb, 1.0f, 0);
}

}  // namespace

void build_a_opla()
{
    op_fill_table();

    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_setcolorINDEX(43, 1.0f);
    OGL_bind(168, 0);
    glBegin(GL_QUADS);
    OGL_3dquad(up(2), up(3), up(0), up(1));
    glEnd();

    OGL_bind(156, 0);
    glBegin(GL_QUADS);
    OGL_3dquad(up(11), up(8), up(9), up(10));    // module roof
    OGL_3dquad(up(15), up(12), up(13), up(14));  // column top
    glEnd();

    OGL_bind(193, 0);
    glBegin(GL_QUADS);
    OGL_3dquad_st(up(7), up(4), up(5), up(6), 0.0f, 0.5f, 0.25f, 1.0f);  // hull top
    op_sides(1, 0.0f, 0.5f, 0.25f, 1.0f);
    op_sides(0, 0.25f, 0.0f, 0.5f, 0.5f);
    op_sides(2, 0.25f, 0.5f, 0.5f, 1.0f);
    op_sides(3, 0.25f, 0.5f, 0.5f, 1.0f);
    glEnd();

    OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_setcolorINDEX(43, 1.0f);
    glNormal3f(0.0f, 1.0f, 0.0f);
    for (const op_tower& t : op_towers) {
        glBegin(GL_LINE_STRIP);
        for (int h = 0; h <= t.hmax; h++) {
            if (t.banded)
                op_leg_colour(h);
            else
                OGL_setcolorINDEX(4, 1.0f);
            ships_lattice_bay(t.x, t.z, t.y + float(h) * t.del, t.y + float(h + 1) * t.del, t.s0 + t.ds * float(h));
        }
        glEnd();
    }
}

void opla_deck_step(float xcg, float ycg, float zcg) { ships_rig_deck(op_slot, op_heli_deck, xcg, ycg, zcg); }

void draw_a_opla(float, float, float)
{
    ships_call_list(ren.DL_opla);

    if (!(ren.lite_rat_on > 0.0f)) return;
    static const float edge[3] = {1.0f, 1.0f, 0.5f}, white[3] = {1.0f, 1.0f, 1.0f};
    const float y = op_deck_y + 1.0f;
    util_point_lites_begin(op_slot);
    ships_lite_ring(0.0f, y, op_heli_z, 11.0f, 0, 20, edge, 1.0f, 1);
    ships_lite_ring(0.0f, y, op_heli_z, 13.0f, 45, 90, white, 2.0f, 1);
    // three lights on each tower's posts; the derrick's throb red
    for (int j = 0; j < op_lit_towers; j++) {
        const op_tower& t = op_towers[j];
        const bool derrick = !t.banded;
        const float s = derrick ? 0.5f : 1.0f, r1 = 5.0f * s, r2 = 2.5f * s, r3 = 4.33f * s;
        const float ty = t.y + op_tower_top;
        const float r = derrick ? pulse(0.0f) : 1.0f, gb = derrick ? 0.0f : 1.0f;
        const float post[3][2] = {{t.x, t.z + r1}, {t.x - r3, t.z - r2}, {t.x + r3, t.z - r2}};
        for (const auto& p : post) util_point_lite_draw(p[0], ty, p[1], r, gb, gb, 1.0f, 1.0f, j, 0, 1);
    }
    util_point_lites_end();
}
