// One pan or zoom step, by its code, for whatever is on screen: the local
// map, the region and planet views, or in flight the outside cameras, the
// camera zoom and the cockpit panel's scroll stop. The callers only turn
// keys, buttons and view commands into codes.
#include <cmath>

#include "platform/platform.h"
#include "records/rec_render.h"
#include "screens/screens.h"
#include "world/world.h"

namespace {

constexpr float pz_rat = 0.1f;    // the coarse fraction
constexpr float pz_Srat = 0.01f;  // the fine fraction

bool pz_is(int code, int a, int b) { return code == a || code == b; }

// ---------------------------------------------------------------------------
// The local map
// ---------------------------------------------------------------------------

void pz_map(int code)
{
    const float dx_env_mtr = env.hi_x - env.lo_x;
    const float dz_env_mtr = env.hi_z - env.lo_z;
    // With no region loaded there is nothing to show or pan over, and every
    // step below would divide by zero.
    if (!(dx_env_mtr > 0.0f && dz_env_mtr > 0.0f)) return;
    const float dx_map_pix = mnw.map_x2_pix - mnw.map_x1_pix;
    const float dy_map_pix = mnw.map_y2_pix - mnw.map_y1_pix;
    const float fit = fltmin2(dx_map_pix / dx_env_mtr, dy_map_pix / dz_env_mtr);
    // Before the map's first drawing its scale is not yet known: the zoom
    // gives it.
    float ppm = mnw.map_pix_per_meter;
    if (!(ppm > 0.0f)) ppm = mnw.map_zoom * fit;
    const bool scaled = ppm > 0.0f && std::isfinite(ppm);

    map_pan_zoom_step(code, {fit, ppm, scaled, -1.0f, false});
}

// ---------------------------------------------------------------------------
// The cameras that circle their centre (and the region and planet views)
// ---------------------------------------------------------------------------

void pz_circle(int code, bool planet)
{
    float delta = fltlim(4.0f - 3.6f * std::sqrt(500.0f * ren.circ_dist), 0.4f, 4.0f);
    if (code >= PZ_FINE_UP && code <= PZ_FINE_RIGHT) delta *= 10.0f;
    const float step = delta * mnw.prd_FM;
    const float pitch_max = 0.45f * con.pi;

    if (pz_is(code, PZ_UP, PZ_FINE_UP)) ren.circ_the_rad = fltlim(ren.circ_the_rad + step, -pitch_max, pitch_max);
    if (pz_is(code, PZ_DOWN, PZ_FINE_DOWN)) ren.circ_the_rad = fltlim(ren.circ_the_rad - step, -pitch_max, pitch_max);
    const bool left = pz_is(code, PZ_LEFT, PZ_FINE_LEFT), right = pz_is(code, PZ_RIGHT, PZ_FINE_RIGHT);
    if (left || right) {
        ren.circ_psi_rad += left ? step : -step;
        const float two_pi = 2.0f * con.pi;
        while (ren.circ_psi_rad < 0.0f) ren.circ_psi_rad += two_pi;
        while (ren.circ_psi_rad > two_pi) ren.circ_psi_rad -= two_pi;
    }

    if (planet) {
        if (code == PZ_ZOOM_IN) ren.plan_zoom = fltlim(ren.plan_zoom * 1.05f, 7.0f, 70.0f);
        if (code == PZ_ZOOM_OUT) ren.plan_zoom = fltlim(ren.plan_zoom / 1.05f, 7.0f, 70.0f);
    } else {
        // the camera step keeps the distance above the aircraft's size
        if (code == PZ_ZOOM_IN) ren.circ_dist *= 1.0f - 4.0f * mnw.prd_FM;
        if (code == PZ_ZOOM_OUT) ren.circ_dist *= 1.0f + 4.0f * mnw.prd_FM;
    }
}

// ---------------------------------------------------------------------------
// The spot and runway cameras
// ---------------------------------------------------------------------------

void pz_spot(int code)
{
    const float side = 50.0f * ren.cos_final_the * mnw.prd_FM;
    const float rise = ren.cos_final_the * 50.0f * mnw.prd_FM;
    switch (code) {
    case PZ_LEFT:
        ren.spot_x -= ren.cos_final_psi * side;
        ren.spot_z -= ren.sin_final_psi * side;
        break;
    case PZ_RIGHT:
        ren.spot_x += ren.cos_final_psi * side;
        ren.spot_z += ren.sin_final_psi * side;
        break;
    case PZ_UP: ren.spot_y += rise; break;
    case PZ_DOWN: ren.spot_y -= rise; break;
    default: break;
    }
}

// Sideways (left, right) or along the heading (up forward, down back); the
// x and z rates differ: 4 and 2 m/s, with Shift 10 and 8.
void pz_runway(int code)
{
    const bool fine = code >= PZ_FINE_UP && code <= PZ_FINE_RIGHT;
    const float fx = (fine ? 10.0f : 4.0f) * mnw.prd_FM;
    const float fz = (fine ? 8.0f : 2.0f) * mnw.prd_FM;
    const float c = ren.cos_final_psi, s = ren.sin_final_psi;
    if (pz_is(code, PZ_LEFT, PZ_FINE_LEFT)) {
        ren.spot_x -= c * fx;
        ren.spot_z -= s * fz;
    }
    if (pz_is(code, PZ_RIGHT, PZ_FINE_RIGHT)) {
        ren.spot_x += c * fx;
        ren.spot_z += s * fz;
    }
    if (pz_is(code, PZ_UP, PZ_FINE_UP)) {
        ren.spot_x += s * fx;
        ren.spot_z -= c * fz;
    }
    if (pz_is(code, PZ_DOWN, PZ_FINE_DOWN)) {
        ren.spot_x -= s * fx;
        ren.spot_z += c * fz;
    }
}

// The camera zoom (the camera step holds it within 1 ... 5000 and eases
// towards it) and, in the cockpit views with a panel picture, its scroll.
void pz_camera(int code)
{
    if (code == PZ_ZOOM_IN) ren.zoom_req *= 1.5f;
    if (code == PZ_ZOOM_OUT) ren.zoom_req *= 0.75f;
    const int v = ren.view_type_act;
    if (v == 1500 || (v >= 1505 && v <= 1511)) {
        if (code == PZ_UP) mnw.look_up_mode = intlim(mnw.look_up_mode - 1, 0, 2);
        if (code == PZ_DOWN) mnw.look_up_mode = intlim(mnw.look_up_mode + 1, 0, 2);
    }
}

}  // namespace

void handle_pan_zoom(int code)
{
    const int win = mnw.top_win;
    const int view = ren.view_type_act;
    const bool is_map = win == 16 || win == 19 || win == 23;
    const bool is_pla = win == 17 || win == 18;
    const bool is_cha = win == 0 && (view == 1518 || view == 1519 || view == 1520 || view == 1539);
    const bool is_spo = win == 0 && view == 1521;
    const bool is_run = win == 0 && view == 1516;
    const bool is_reg = win == 0 && !is_cha && !is_spo && !is_run;

    if (is_map) pz_map(code);
    if (is_pla || is_cha) pz_circle(code, is_pla);
    if (is_spo) pz_spot(code);
    if (is_run) pz_runway(code);
    if (is_reg || is_spo || is_run) pz_camera(code);
}

// ---------------------------------------------------------------------------
// The local map's step, shared with the scenery editor
// ---------------------------------------------------------------------------

void map_pan_zoom_step(int code, const map_pz_frame& m)
{
    const float dx_env = env.hi_x - env.lo_x;
    const float dz_env = env.hi_z - env.lo_z;
    const float dx_map_pix = mnw.map_x2_pix - mnw.map_x1_pix;
    const float dy_map_pix = mnw.map_y2_pix - mnw.map_y1_pix;
    const float map_center_x = m.scaled ? mnw.map_os_x + (dx_map_pix * 0.5f) / m.ppm : mnw.map_os_x;
    const float map_center_z = m.scaled ? mnw.map_os_z + m.north * ((dy_map_pix * 0.5f) / m.ppm) : mnw.map_os_z;
    const float coarse = pz_rat * dz_env;
    const float fine = pz_Srat * dz_env;
    const float old_map_zoom = mnw.map_zoom;

    if (mnw.map_zoom <= 5000.0f) {
        if (code == PZ_ZOOM_IN) mnw.map_zoom *= 1.0f + pz_rat;
        if (code == PZ_FINE_ZOOM_IN) mnw.map_zoom *= 1.0f + pz_Srat;
    }
    if (mnw.map_zoom >= 1.0f) {
        if (code == PZ_ZOOM_OUT) mnw.map_zoom /= 1.0f + pz_rat;
        if (code == PZ_FINE_ZOOM_OUT) mnw.map_zoom /= 1.0f + pz_Srat;
    }
    if (mnw.map_zoom != old_map_zoom && (m.scaled || !m.hold_unscaled)) {
        // zoom about the centre of the map rectangle
        mnw.map_pix_per_meter = mnw.map_zoom * m.fit;
        if (mnw.map_pix_per_meter > 0.0f) {
            mnw.map_os_x = map_center_x - (dx_map_pix * 0.5f) / mnw.map_pix_per_meter;
            mnw.map_os_z = map_center_z - m.north * ((dy_map_pix * 0.5f) / mnw.map_pix_per_meter);
        }
    }

    // The same screen distance at every zoom.
    const float zoom = mnw.map_zoom;
    switch (code) {
    case PZ_LEFT: mnw.map_os_x -= coarse / zoom; break;
    case PZ_FINE_LEFT: mnw.map_os_x -= fine / zoom; break;
    case PZ_RIGHT: mnw.map_os_x += coarse / zoom; break;
    case PZ_FINE_RIGHT: mnw.map_os_x += fine / zoom; break;
    case PZ_UP: mnw.map_os_z += m.north * (coarse / zoom); break;
    case PZ_FINE_UP: mnw.map_os_z += m.north * (fine / zoom); break;
    case PZ_DOWN: mnw.map_os_z -= m.north * (coarse / zoom); break;
    case PZ_FINE_DOWN: mnw.map_os_z -= m.north * (fine / zoom); break;
    default: break;
    }

    if (mnw.map_zoom < 1.0f) {
        // the whole region, its south-west corner at the map's lower left
        mnw.map_zoom = 1.0f;
        mnw.map_os_x = env.lo_x;
        mnw.map_os_z = m.north > 0.0f ? env.lo_z : env.hi_z;
    }
    mnw.map_os_x = fltlim(mnw.map_os_x, env.lo_x - dx_env, env.hi_x + dx_env);
    mnw.map_os_z = fltlim(mnw.map_os_z, env.lo_z - dz_env, env.hi_z + dz_env);
}
