// The ship set: the carrier and the frigate cruising the region's sea and
// turning away from land, rolling and pitching with the waves, their moving
// landing aids, the wakes, and the culling and drawing of the four boats.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "records/rec_atc.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "records/rec_navdb.h"
#include "scenery_objects/scenery_objects.h"
#include "world/world.h"

int ship_cell_i[6], ship_cell_j[6];

namespace {

// Per ship: its pitch and its roll, each an amplitude per metre of wave
// height (degrees) at a frequency of its own (rad/s), the roll a phase
// behind the pitch. A long hull pitches little in a short sea and a wide
// one rolls slowly: the carrier pitches near a 10-s period and rolls near
// 22 s, the frigate about 7 s and 11 s, so that in the highest sea the
// carrier moves about 1.5 degrees in pitch and 3 in roll, as ships of
// their size do.
struct sh_swell {
    float pitch_amp, pitch_w, roll_amp, roll_w, roll_lag;
};
constexpr sh_swell sh_swells[2] = {{0.25f, 0.65f, 0.5f, 0.28f, 1.0f}, {0.6f, 0.9f, 1.5f, 0.55f, 1.0f}};

// Ships keep this many cells off the grid's edges.
constexpr int sh_edge_cells = 6;

// The ship navaids lead the navaid list: the carrier's localizer, glide
// slope and DME, then the frigate's.
constexpr int sh_navaids = 6;
// A glide slope's course carries its angle in thousands: 4.00 degrees.
constexpr float sh_glide_code = 400000.0f;
// The carrier's localizer runs along the angled deck, to port of the bow.
constexpr float sh_loc_offset = 8.0f;
// The carrier's antenna is its deck light 30; the frigate's the middle of
// its helicopter deck (aft and up from the origin).
constexpr int sh_carr_antenna_light = 30;
constexpr float sh_frig_antenna_aft = 55.0f;

constexpr float sh_cull_margin = 500.0f;

float sh_wrap360(float a)
{
    while (a < 0.0f) a += 360.0f;
    while (a > 360.0f) a -= 360.0f;
    return a;
}

// Per ship: its fastest turn (degrees a second) and how fast the rudder
// brings the turn on and off (degrees a second, per second). A large
// carrier wheels round at about a degree a second, a frigate at two; the
// turn builds up over a few seconds, so what stands on a deck is never
// flung sideways by a sudden yaw.
struct sh_helm {
    float rate, accel;
};
constexpr sh_helm sh_helms[2] = {{1.0f, 0.2f}, {2.0f, 0.5f}};

// How far ahead (m) a ship looks for land: twice its turning radius, the
// furthest a right turn carries it towards the side it turns away from,
// and this margin.
constexpr float sh_look_margin = 800.0f;

// Ship n's look-ahead in grid cells of its own cell's spacing.
int sh_reach(int n)
{
    const int p = env.planet != 0 ? 1 : 0;
    const int imax = intlim(regn_imax[p], 1, REGN_DIM_I - 1), jmax = intlim(regn_jmax[p], 1, REGN_DIM_J - 1);
    const int i = intlim(ship_cell_i[n], 0, imax - 1), j = intlim(ship_cell_j[n], 0, jmax - 1);
    const float dx = std::fabs(planexyz[i + 1][j][0] - planexyz[i][j][0]);
    const float dz = std::fabs(planexyz[i][j + 1][2] - planexyz[i][j][2]);
    const float step = std::max(std::min(dx, dz), 1.0f);
    const float radius = SHIP_SPEED[n] / (sh_helms[n].rate * con.degtorad);
    return std::min(int(std::ceil((2.0f * radius + sh_look_margin) / step)), std::min(imax, jmax) / 4);
}

// Ship n's motion over dt: ahead at its speed, then the right turn while
// its heading points at a blocked side (land or the grid's edge near the
// cell of the previous pass), the turn rate eased towards its target and
// the heading its integral.
void sh_move(int n, float dt)
{
    const float v = SHIP_SPEED[n];
    const float psi = env.boat_psi[n];
    const float rad = psi * con.degtorad;
    env.boat_x[n] += v * std::sin(rad) * dt;
    env.boat_z[n] -= v * std::cos(rad) * dt;

    bool blocked[4];
    ship_blocked_sides(ship_cell_i[n], ship_cell_j[n], sh_reach(n), blocked);
    const bool turn = (blocked[SHIP_WEST] && psi >= 180.0f && psi <= 360.0f) ||
                      (blocked[SHIP_NORTH] && ((psi >= 270.0f && psi <= 360.0f) || (psi >= 0.0f && psi <= 90.0f))) ||
                      (blocked[SHIP_EAST] && psi >= 0.0f && psi <= 180.0f) ||
                      (blocked[SHIP_SOUTH] && psi >= 90.0f && psi <= 270.0f);
    const sh_helm& h = sh_helms[n];
    const float want = turn ? h.rate : 0.0f;
    const float was = std::isfinite(env.boat_vpsi[n]) ? env.boat_vpsi[n] : 0.0f;
    const float step = h.accel * dt;
    const float now = fltlim(want, was - step, was + step);
    // the heading moves by the mean rate over the step: its rate is the
    // derivative of the heading the deck contact reads
    env.boat_vpsi[n] = now;
    env.boat_psi[n] = sh_wrap360(psi + 0.5f * (was + now) * dt);
}

// Ship n on the water: the sea's height under it (which also finds its
// cell for the next pass's turn) and its pitch and roll, each with its rate
// the derivative of its angle (the deck's contact moves with both). The
// sea is taken within the weather's range (whatever set it), so a ship
// never rolls further than its law gives for the highest sea.
void sh_float(int n)
{
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    env.boat_y[n] =
        find_local_y(env.boat_x[n], env.boat_z[n], &vx, &vy, &vz, &ship_cell_i[n], &ship_cell_j[n], 0);
    const float h = std::isfinite(atm.wave_height) ? fltlim(atm.wave_height, 0.0f, ATM_WAVE_HEIGHT_MAX) : 0.0f;
    const sh_swell& s = sh_swells[n];
    const float t = mnw.totl_time;
    const float ap = s.pitch_amp * h, ar = s.roll_amp * h;
    const float p = s.pitch_w * t, r = s.roll_w * t - s.roll_lag;
    env.boat_the[n] = ap * std::sin(p);
    env.boat_phi[n] = ar * std::sin(r);
    env.boat_vthe[n] = s.pitch_w * ap * std::cos(p);
    env.boat_vphi[n] = s.roll_w * ar * std::cos(r);
}

void sh_navaid(int e, float x, float y, float z, float psi_true)
{
    double lat = 0.0, lon = 0.0, ele = 0.0;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
    vec_nav_struct& n = vec_nav[std::size_t(e)];
    n.inreg = 1;
    n.lat = float(lat);
    n.lon = float(lon);
    n.h = float(ele);
    n.psi_true = psi_true;
}

// The localizer, glide slope and DME of both ships, moved with them. Only
// on Earth, where the navaid reader puts them first; elsewhere the first
// entries are the file's own.
void sh_move_navaids()
{
    if (env.planet != 0 || vec_nav.size() < std::size_t(sh_navaids)) return;
    const float* l = carr_lxyz[sh_carr_antenna_light];
    const float r0 = env.boat_psi[0] * con.degtorad, s0 = std::sin(r0), c0 = std::cos(r0);
    const float cx = env.boat_x[0] + l[0] * c0 - l[2] * s0;
    const float cy = env.boat_y[0] + l[1];
    const float cz = env.boat_z[0] + l[2] * c0 + l[0] * s0;
    const float r1 = env.boat_psi[1] * con.degtorad;
    const float fx = env.boat_x[1] - sh_frig_antenna_aft * std::sin(r1);
    const float fy = env.boat_y[1] + BOAT_DECK_Y[1];
    const float fz = env.boat_z[1] + sh_frig_antenna_aft * std::cos(r1);

    const float loc0 = sh_wrap360(env.boat_psi[0] - sh_loc_offset);
    const float loc1 = env.boat_psi[1];
    sh_navaid(0, cx, cy, cz, loc0);
    sh_navaid(1, cx, cy, cz, loc0 + sh_glide_code);
    sh_navaid(2, cx, cy, cz, 0.0f);
    sh_navaid(3, fx, fy, fz, loc1);
    sh_navaid(4, fx, fy, fz, loc1 + sh_glide_code);
    sh_navaid(5, fx, fy, fz, 0.0f);
}

// Boat slot n drawn in its own frame when it lies in the view.
void sh_draw(int n)
{
    const float x = env.boat_x[n], y = env.boat_y[n], z = env.boat_z[n];
    if (!cone_ground_in(x, z)) return;
    glPushMatrix();
    glTranslatef(x, y, z);
    if (n <= 1) {
        glRotatef(-env.boat_psi[n], 0.0f, 1.0f, 0.0f);
        glRotatef(-env.boat_the[n], -1.0f, 0.0f, 0.0f);
        glRotatef(-env.boat_phi[n], 0.0f, 0.0f, 1.0f);
    }
    switch (n) {
    case 0: draw_a_carr(x, z); break;
    case 1: draw_a_frig(x, z); break;
    case 3: draw_a_orig(x, y, z); break;
    case 4: draw_a_opla(x, y, z); break;
    default: break;
    }
    glPopMatrix();
}

}  // namespace

void ship_blocked_sides(int i, int j, int reach, bool blocked[4])
{
    const int imax = regn_imax[env.planet != 0 ? 1 : 0], jmax = regn_jmax[env.planet != 0 ? 1 : 0];
    // water where no tile was read is no sea: a ship turns away from it as
    // from land
    auto dry = [](int a, int b) { return !poly_is_sea(a, b); };
    // the edge comes first, so no cell beyond the grid is read
    const int edge = std::max(sh_edge_cells, reach);
    const bool own = dry(i, j);
    auto row = [&](int di, int dj) {
        for (int r = 1; r <= reach; r++)
            if (dry(i + r * di, j + r * dj)) return true;
        return false;
    };
    blocked[SHIP_EAST] = i >= imax - edge || own || row(1, 0);
    blocked[SHIP_WEST] = i <= edge || own || row(-1, 0);
    blocked[SHIP_NORTH] = j >= jmax - edge || own || row(0, 1);
    blocked[SHIP_SOUTH] = j <= edge || own || row(0, -1);
}

int inside_cw_reg_rotated(float x1, float z1, float x2, float z2, float x, float z, float s, float c)
{
    return inside_cw_reg(x1 * c - z1 * s, z1 * c + x1 * s, x2 * c - z2 * s, z2 * c + x2 * s, x, z, 0.0f);
}

int inside_zone_rotated(const float (*corner)[2], int n, float x, float z, float s, float c)
{
    for (int k = 0; k < n; k++) {
        const float* a = corner[k];
        const float* b = corner[(k + 1) % n];
        if (!inside_cw_reg_rotated(a[0], a[1], b[0], b[1], x, z, s, c)) return 0;
    }
    return 1;
}

void ships_step()
{
    if (!stg.drawboats) return;
    // a replay brings the ships' positions and headings from its record
    if (!mnw.replay_mode)
        for (int n = 0; n < 2; n++)
            if (ret_xz_inreg(env.boat_x[n], env.boat_z[n])) sh_move(n, mnw.prd_FM);
    ships_float();

    // the landing signals are measured from a point over the carrier's origin
    atc.carr_dxyz[0] = ren.view_xyz[0] - env.boat_x[0];
    atc.carr_dxyz[1] = ren.view_xyz[1] - env.boat_y[0] - CARR_REF_Y;
    atc.carr_dxyz[2] = ren.view_xyz[2] - env.boat_z[0];

    sh_move_navaids();

    carr_deck_step(env.boat_x[0], env.boat_z[0]);
    frig_deck_step(env.boat_x[1], env.boat_z[1]);
    orig_deck_step(env.boat_x[3], env.boat_y[3], env.boat_z[3]);
    opla_deck_step(env.boat_x[4], env.boat_y[4], env.boat_z[4]);
    // a launch ends once the aircraft has left the deck it was shot from
    if (!env.over_carr && stg.cat_inprog) stg.cat_inprog = 0;
}

void ships_float()
{
    for (int n = 0; n < 2; n++)
        if (ret_xz_inreg(env.boat_x[n], env.boat_z[n])) sh_float(n);
}

void manage_ships()
{
    // the user's own wake, on water, with or without the ships
    const float v_acf = flt[0].V_msc > 1.0f ? flt[0].V_msc : 1.0f;
    plot_wake(2, float(flt[0].dob_x), flt[0].terrain_y_cg, float(flt[0].dob_z), v_acf, flt[0].h_path);
    if (!stg.drawboats) return;

    for (int n = 0; n < 2; n++)
        plot_wake(n, env.boat_x[n], env.boat_y[n], env.boat_z[n], SHIP_SPEED[n], env.boat_psi[n]);

    cone_ground_set(sh_cull_margin);
    static const int order[4] = {0, 1, 4, 3};
    for (int n : order) sh_draw(n);
}