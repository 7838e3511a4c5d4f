// The aircraft carrier: its model (hull, angled flight deck, island and
// mast) recorded once into a display list, and per pass the deck under the
// user's aircraft, the arresting wire, the catapult hold, the deck lights
// and the optical landing aid.
#include <GL/gl.h>

#include <cmath>
#include <iterator>

#include "records/rec_atc.h"
#include "records/rec_stg.h"
#include "scenery_objects/objects_ships_local.h"

float carr_pxyz[CARR_POINTS][2][3];
float carr_lxyz[CARR_LIGHTS][3];

namespace {

// ---------------------------------------------------------------------------
// The model
// ---------------------------------------------------------------------------

// Hull and deck outline: pairs of a lower and an upper point (x starboard,
// y up from the waterline, z aft).
const float ca_pairs[24][2][3] = {
    {{-8, -10, 140}, {-15, 10, 155}},
    {{-16, -10, 100}, {-18, 10, 140}},
    {{-16, -10, 0}, {-18, 10, -60}},
    {{0, -10, -140}, {0, 10, -145}},
    {{16, -10, 0}, {18, 10, -60}},
    {{16, -10, 100}, {18, 10, 140}},
    {{8, -10, 140}, {15, 10, 155}},
    {{-18, 10, 140}, {-18, 18, 140}},
    {{-18, 10, -60}, {-18, 18, -75}},
    {{0, 10, -145}, {0, 18, -152}},
    {{18, 10, -60}, {18, 18, -75}},
    {{18, 10, 140}, {18, 18, 140}},
    {{-19, 18, 160}, {-19, 21, 160}},
    {{-19, 18, -56}, {-19, 21, -56}},
    {{-15, 18, -154}, {-15, 21, -154}},
    {{15, 18, -154}, {15, 21, -154}},
    {{20, 18, -62}, {20, 21, -62}},
    {{20, 18, 154}, {20, 21, 154}},
    {{-19, 18, 112}, {-19, 21, 112}},
    {{-35, 18, 80}, {-35, 21, 80}},
    {{-35, 18, -51}, {-35, 21, -51}},
    {{19, 18, 98}, {19, 21, 98}},
    {{36, 18, -39}, {36, 21, -39}},
    {{36, 18, 98}, {36, 21, 98}},
};

// The island and mast: rings of four corners round (28, 11), each at a
// height over the deck with a half-width (x) and half-length (z).
constexpr float ca_island_x = 28.0f, ca_island_z = 11.0f;
const float ca_rings[7][3] = {
    {0.0f, 6.0f, 10.0f},
    {3.51f, 6.0f, 10.0f},
    {5.97f, 8.0f, 12.0f},
    {13.71f, 8.0f, 12.0f},
    {15.0f, 6.0f, 10.0f},
    {15.0f, 0.4f, 0.4f},
    {30.0f, 0.4f, 0.4f},
};

const float ca_rigging[11][2][3] = {
    {{28, 51, 11}, {28, 60, 11}},
    {{25, 55, 11}, {31, 55, 11}},
    {{28, 55, 8}, {28, 55, 14}},
    {{18, 51, 11}, {38, 51, 11}},
    {{20, 50, 11}, {36, 50, 11}},
    {{28, 46, 11}, {24, 50, 11}},
    {{28, 46, 11}, {32, 50, 11}},
    {{28, 45, 1}, {28, 45, 21}},
    {{28, 44, 3}, {28, 44, 19}},
    {{28, 40, 11}, {28, 44, 7}},
    {{28, 40, 11}, {28, 44, 15}},
};

// The landing area's edge and centre lines, each from its stern end towards
// its forward end, and the landing aid's centre on the port sponson.
struct ca_light_row {
    int first, count;
    float div;  // the spacing is the line's length over div
    float from[3], to[3];
};
const ca_light_row ca_rows[3] = {
    {0, 20, 19.0f, {-10.5f, 21.0f, 158.73f}, {-35.0f, 21.0f, -46.0f}},
    {20, 21, 21.0f, {1.25f, 21.0f, 156.835f}, {-26.695f, 21.0f, -58.5f}},
    {41, 22, 21.0f, {13.0f, 21.0f, 154.94f}, {-18.39f, 21.0f, -71.0f}},
};
float vasi_x = -35.0f, vasi_y = 23.0f, vasi_z = 76.0f;
constexpr int ca_ball = 66;
constexpr int ca_ball_seed = 63;
constexpr int ca_aid_first = 63, ca_aid_last = 69;
constexpr float ca_aid_spacing = 1.5f;
constexpr int ca_deck_lights = 63;

// The flight deck's picture spans the deck's bounding rectangle.
constexpr float ca_deck_x0 = -35.0f, ca_deck_dx = 71.0f, ca_deck_z0 = 160.0f, ca_deck_dz = -314.0f;

const float* up(int k) { return carr_pxyz[k][1]; }
const float* lo(int k) { return carr_pxyz[k][0]; }
const float* pt(int k) { return carr_pxyz[k][0]; }

void ca_fill_tables()
{
    for (int k = 0; k < 24; k++)
        for (int h = 0; h < 2; h++)
            for (int c = 0; c < 3; c++) carr_pxyz[k][h][c] = ca_pairs[k][h][c];
    for (int r = 0; r < 7; r++) {
        const float y = BOAT_DECK_Y[0] + ca_rings[r][0], w = ca_rings[r][1], l = ca_rings[r][2];
        const float corner[4][2] = {{-w, l}, {-w, -l}, {w, -l}, {w, l}};
        for (int c = 0; c < 4; c++) {
            float* p = carr_pxyz[24 + 4 * r + c][0];
            p[0] = ca_island_x + corner[c][0];
            p[1] = y;
            p[2] = ca_island_z + corner[c][1];
        }
    }
    for (const ca_light_row& row : ca_rows)
        for (int n = 0; n < row.count; n++) {
            const float f = float(n) / row.div;
            for (int c = 0; c < 3; c++) carr_lxyz[row.first + n][c] = row.from[c] + f * (row.to[c] - row.from[c]);
        }
    for (int i = ca_aid_first; i <= ca_aid_last; i++) {
        carr_lxyz[i][0] = vasi_x + ca_aid_spacing * float(i - ca_ball);
        carr_lxyz[i][1] = vasi_y;
        carr_lxyz[i][2] = vasi_z;
    }
}

// Side walls between consecutive pairs of a closed outline, upper points
// first, so the faces look outwards.
void ca_walls(const int* ring, int n, float s1, float t1, float s2, float t2)
{
    for (int k = 0; k < n; k++) {
        const int a = ring[k], b = ring[(k + 1) % n];
        OGL_3dquad_st(up(a), lo(a), lo(b), up(b), s1, t1, s2, t2);
    }
}

// ---------------------------------------------------------------------------
// The deck zones, corners clockwise seen from above (x, z)
// ---------------------------------------------------------------------------

const float ca_main_deck[6][2] = {{-19, 160}, {-19, -56}, {-15, -154}, {15, -154}, {20, -62}, {20, 154}};
const float ca_port_sponson[4][2] = {{-19, 112}, {-35, 80}, {-35, -51}, {-19, -56}};
const float ca_stbd_sponson[4][2] = {{20, -62}, {36, -39}, {36, 98}, {19, 98}};
const float ca_wire_zone[4][2] = {{-16, 136}, {-23, 80}, {5, 76}, {13, 131}};
const float ca_cat_spot[4][2] = {{-16.5f, -51}, {-16.5f, -59}, {-8.5f, -59}, {-8.5f, -51}};

// A wire catches above this speed over the deck and stops the aircraft
// within ca_wire_stop metres; it lets go when the aircraft rolls back.
constexpr float ca_wire_min = 10.0f, ca_wire_stop = 100.0f, ca_wire_release = -2.0f;
// The catapult holds an aircraft that has rolled onto its spot below this.
constexpr float ca_cat_max = 20.0f;

// The landing aid: a 4 degree path, 2 m of ball per degree off it, at most
// 4 m; red more than a degree low.
constexpr float ca_path_deg = 4.0f, ca_ball_per_deg = 2.0f, ca_ball_max = 4.0f, ca_ball_red = -2.0f;

}  // namespace

void build_a_carr()
{
    ca_fill_tables();

    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_setcolorINDEX(43, 1.0f);
    OGL_bind(193, 0);
    glBegin(GL_QUADS);
    static const int lower_hull[7] = {0, 1, 2, 3, 4, 5, 6};
    static const int upper_hull[5] = {7, 8, 9, 10, 11};
    static const int deck_edge[12] = {12, 18, 19, 20, 13, 14, 15, 16, 22, 23, 21, 17};
    ca_walls(lower_hull, 7, 0.5f, 1.0f, 0.75f, 0.5f);
    ca_walls(upper_hull, 5, 0.0f, 0.5f, 0.25f, 1.0f);
    ca_walls(deck_edge, 12, 0.0f, 0.5f, 0.25f, 1.0f);
    // stern between the lower hull's top and the upper hull
    OGL_3dquad_st(up(6), up(0), up(1), up(5), 0.25f, 0.5f, 0.5f, 1.0f);
    // island roof and mast
    OGL_3dquad_st(pt(43), pt(40), pt(41), pt(42), 0.25f, 0.5f, 0.5f, 1.0f);
    for (int k = 0; k < 4; k++) {
        const int a = 44 + k, b = 44 + (k + 1) % 4;
        OGL_3dquad_st(pt(a), pt(b), pt(b + 4), pt(a + 4), 0.0f, 0.5f, 0.25f, 1.0f);
    }
    // island sides, the picture cut at the ring heights
    static const float band_t[5] = {0.0f, 0.234f, 0.398f, 0.914f, 1.0f};
    for (int band = 0; band < 4; band++) {
        const int k = 24 + 4 * band;
        const float t1 = 0.5f + 0.5f * band_t[band], t2 = 0.5f + 0.5f * band_t[band + 1];
        for (int c = 0; c < 4; c++) {
            const int a = k + (c + 1) % 4, b = k + c;
            OGL_3dquad_st(pt(a), pt(a + 4), pt(b + 4), pt(b), 0.75f, t1, 1.0f, t2);
        }
    }
    glEnd();

    OGL_bind(192, 0);
    glBegin(GL_QUADS);
    static const int deck[4][4] = {{12, 13, 16, 17}, {13, 14, 15, 16}, {19, 20, 13, 18}, {21, 16, 22, 23}};
    for (const int* q : deck)
        OGL_3dquad_range(up(q[0]), up(q[1]), up(q[2]), up(q[3]), ca_deck_x0, ca_deck_z0, ca_deck_dx, ca_deck_dz,
                         0.0f, 0.0f, 1.0f, 1.0f);
    glEnd();

    ships_rigging(ca_rigging, int(std::size(ca_rigging)));
}

void carr_ball(const float dxyz[3], float ball[3], float rgb[3])
{
    const float dy = dxyz[1];
    const float d = std::sqrt(dxyz[0] * dxyz[0] + dxyz[2] * dxyz[2]);
    float o = 0.0f;  // at the reference point itself the ball sits level
    if (d > 0.0f || dy != 0.0f) {
        const float a = (d > 0.0f) ? std::atan(dy / d) / con.degtorad : (dy > 0.0f ? 90.0f : -90.0f);
        o = fltlim(ca_ball_per_deg * (a - ca_path_deg), -ca_ball_max, ca_ball_max);
    }
    ball[0] = carr_lxyz[ca_ball][0];
    ball[1] = carr_lxyz[ca_ball][1] + o;
    ball[2] = carr_lxyz[ca_ball][2];
    rgb[0] = 1.0f;
    rgb[1] = o < ca_ball_red ? 0.0f : 1.0f;
    rgb[2] = 0.0f;
}

void carr_deck_step(float xcg, float zcg)
{
    const float rad = env.boat_psi[0] * con.degtorad, s = std::sin(rad), c = std::cos(rad);
    const float px = float(flt[0].dob_x - double(xcg)), pz = float(flt[0].dob_z - double(zcg));
    if (inside_zone_rotated(ca_main_deck, 6, px, pz, s, c) || inside_zone_rotated(ca_port_sponson, 4, px, pz, s, c) ||
        inside_zone_rotated(ca_stbd_sponson, 4, px, pz, s, c)) {
        env.over_carr = 1;
        env.surf_tex = 156;
    }

    const float rel = flt[0].V_msc - SHIP_SPEED[0];
    if (stg.arrest_gear && flt[0].onground_any && !stg.wired && std::fabs(flt[0].beta) < 90.0f && rel > ca_wire_min &&
        inside_zone_rotated(ca_wire_zone, 4, px, pz, s, c)) {
        stg.wired = 1;
        stg.trap_accel = rel * rel / (2.0f * ca_wire_stop);
    }
    if (stg.wired && rel < ca_wire_release) stg.wired = 0;
    if (flt[0].onground_all && !stg.wired && !stg.cat_inprog && rel < ca_cat_max && !stg.cat_waiting &&
        inside_zone_rotated(ca_cat_spot, 4, px, pz, s, c)) {
        flt[0].parkbrake = 1.0f;
        stg.cat_waiting = 1;
    }
}

void draw_a_carr(float, float)
{
    ships_call_list(ren.DL_carr);

    float ball[3], ball_rgb[3];
    carr_ball(atc.carr_dxyz, ball, ball_rgb);

    util_point_lites_begin(0);
    if (ren.lite_rat_on > 0.0f)
        for (int i = 0; i < ca_deck_lights; i++)
            util_point_lite_draw(carr_lxyz[i][0], carr_lxyz[i][1] + 1.0f, carr_lxyz[i][2], 1.0f, 1.0f, 1.0f, 1.0f,
                                 1.0f, i, 0, 1);
    util_point_lite_draw(ball[0], ball[1], ball[2], ball_rgb[0], ball_rgb[1], ball_rgb[2], 1.0f, 3.0f, ca_ball_seed,
                         0, 0);
    for (int i = ca_aid_first; i <= ca_aid_last; i++)
        if (i != ca_ball)
            util_point_lite_draw(carr_lxyz[i][0], carr_lxyz[i][1], carr_lxyz[i][2], 0.5f, 1.0f, 0.5f, 1.0f, 2.0f, i,
                                 0, 0);
    util_point_lites_end();
}
