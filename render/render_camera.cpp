// The camera of one render: view requests and actions, what the camera
// follows, the eye and base attitude of each view type with its easing, the
// look offsets, the zoom, the world view angles and the projection window.
#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_net.h"
#include "records/rec_render.h"
#include "render/render.h"
#include "world/world.h"

#include <cmath>

namespace {

// Used by cam_ease_rad, whose angles are in radians; the other angles of this camera are in
// degrees.
constexpr float CAM_PI = 3.14159265358979f;

// Kept between renders: the smoothed orbit distance and angles, and the
// user's aircraft as it was when the replay was switched on (switching it
// off puts the aircraft back there).
float circle_dist;
// Both stay within -pi ... pi and are eased toward ren.circ_psi_rad and ren.circ_the_rad in each
// outside view, even one that does not orbit, so an orbit view taken later starts from up-to-date
// angles.
float freeview_psi_rad, freeview_the_rad;
snap_struct live_snap;

// What the camera follows this render.
struct cam_follow {
    // Region frame: x grows to the east, y up and z to the south, so north is -z.
    float x, y, z;
    float vx, vy, vz;
    float the, psi, phi;
    // Track over the ground and climb angle of the motion, in degrees, and the speed; cam_outside
    // blends from the nose direction to these as the speed rises.
    float hpath, vpath, v;
};

int toggled(int v) { return v == 0 ? 1 : 0; }

// The views in which action 1501 may tilt the look down. 1512 and 1513 are left out;
// cam_look_offsets already raises those by 30 degrees.
bool looks_ahead(int view)
{
    return view == 1500 || (view >= 1505 && view <= 1511) || view == 1520 || view == 1524 || view == 1525;
}

// A requested type that fails this test is dropped and the current view stays; 1501 ... 1504 fail,
// for instance.
bool known_view_type(int view) { return view == 1500 || (view >= 1505 && view <= 1525) || view == 1539; }

// Sets ren.view_is_external when a view is taken, which later picks cam_outside or cam_inside for
// the eye and the base angles.
bool outside_view_type(int view)
{
    return view == 1515 || view == 1516 || (view >= 1518 && view <= 1522) || view == 1539;
}

// The panel direction of a view: the index of its panel picture and view
// centre.
int cam_panel_index(int view)
{
    // Indices 0 ... 7 go clockwise in steps of 45 degrees, matching the turns in cam_look_offsets:
    // 1508 (+90) is 2, 1511 (180) is 4, 1507 (-90) is 6. The raised views 1512 and 1513 share the
    // index of the level view on their side. Index 8 replaces 0 only while the cockpit light is on
    // and its picture is available.
    switch (view) {
    case 1500:
    case 1520: return (ren.cockpit_lite_on && ren.view_bmp_avail[8]) ? 8 : 0;
    case 1506:
    case 1513: return 1;
    case 1508: return 2;
    case 1510: return 3;
    case 1511: return 4;
    case 1509: return 5;
    case 1507: return 6;
    case 1505:
    case 1512: return 7;
    default: return 0;
    }
}

// v turned by the attitude (the, psi, phi), degrees: roll, then pitch, then
// heading, body axes into world axes.
void cam_rotate(float s_the, float c_the, float s_psi, float c_psi, float s_phi, float c_phi, const float* v,
                float* out)
{
    // Body axes are x right, y up and z aft. Positive roll lowers the right side, positive pitch
    // raises the nose, positive heading turns clockwise. The order matters: forward (0, 0, -1) at
    // pitch 0 and heading 90 comes out as (1, 0, 0), east.
    const float x1 = v[0] * c_phi + v[1] * s_phi;
    const float y1 = v[1] * c_phi - v[0] * s_phi;
    const float y2 = y1 * c_the - v[2] * s_the;
    const float z2 = y1 * s_the + v[2] * c_the;
    out[0] = x1 * c_psi - z2 * s_psi;
    out[1] = y2;
    out[2] = x1 * s_psi + z2 * c_psi;
}

void cam_rotate_deg(float the, float psi, float phi, const float* v, float* out)
{
    const float d = con.degtorad;
    cam_rotate(std::sin(the * d), std::cos(the * d), std::sin(psi * d), std::cos(psi * d), std::sin(phi * d),
               std::cos(phi * d), v, out);
}

void view_action(int action)
{
    switch (action) {
    case 1501:
        // Switches the request between level and 10 degrees down, with -5 as the dividing line;
        // cam_look_offsets eases the actual angle after it.
        if (looks_ahead(ren.view_type_act))
            mnw.look_down_deg_req = mnw.look_down_deg_req < -5.0f ? 0.0f : -10.0f;
        break;
    case 1527: platform_imports.handle_pan_zoom(31745); break;
    case 1528: platform_imports.handle_pan_zoom(31746); break;
    case 1530: ren.trans_panel = toggled(ren.trans_panel); break;
    case 1531: flt[0].smoking = toggled(flt[0].smoking); break;
    case 1532: ren.sunglasses_on = toggled(ren.sunglasses_on); break;
    case 1533: ren.night_vision_on = toggled(ren.night_vision_on); break;
    case 1534:
        // Entering the replay stores the live aircraft first, because leaving it restores from
        // live_snap; the snapshot is therefore only meaningful after a switch-on.
        if (mnw.replay_mode == 0) {
            mnw.replay_mode = 5;
            snap_save(&live_snap, 0);
        } else {
            mnw.replay_mode = 0;
            snap_recall(live_snap, live_snap, 0.5f);
        }
        break;
    // Steps through 0 ... 7 and then back to 0.
    case 1535: ren.show_path = ren.show_path >= 7 ? 0 : ren.show_path + 1; break;
    default: break;
    }
}

// The local airport of the tower and runway views, or null when the index
// names none.
const vec_apt_struct* cam_local_airport()
{
    // The result points into vec_apt, so it must not be kept across a change of that vector.
    if (msc.loc_apt_wrl < 0 || std::size_t(msc.loc_apt_wrl) >= vec_apt.size()) return nullptr;
    return &vec_apt[std::size_t(msc.loc_apt_wrl)];
}

// The runway view's spot: 5 m inside the runway end nearest the aircraft,
// ties keeping the earlier end. No runway leaves the spot where it was.
void cam_runway_spot()
{
    const vec_apt_struct* apt = cam_local_airport();
    if (!apt) return;
    double dismin = 9.9e9;
    for (const vec_rwy_struct& r : apt->rwy) {
        if (r.num_str[0] == 'x') continue;
        for (int e = 0; e < 2; e++) {
            double x, y, z;
            xdob_xyz_with_latlonel(&x, &y, &z, r.lat, r.lon, apt->h);
            // The runway position is its midpoint. Pass e = 1 turns the heading by 180 degrees, so
            // stepping back along it reaches the opposite end.
            const double a = double(r.psi_true + 180.0f * float(e)) * double(con.degtorad);
            // Half the length less 5 m: a 2000 m runway gives 995 m from the middle. With heading
            // 0 the spot lies 995 m to the south, which is +z.
            const double d = 0.5 * (double(r.len) - 10.0);
            x -= d * std::sin(a);
            z += d * std::cos(a);
            // Horizontal distance only, measured from the user's aircraft. The strict comparison
            // below is what keeps the earlier end on a tie.
            const double dis = std::hypot(x - flt[0].dob_x, z - flt[0].dob_z);
            if (dis < dismin) {
                dismin = dis;
                ren.spot_x = float(x);
                ren.spot_y = float(y);
                ren.spot_z = float(z);
            }
        }
    }
}

// The tower view's point: the tower, else the beacon 20 m up, else 1.8 m
// over the first start location. False when the airport has none of them.
bool cam_tower_point(float* t)
{
    const vec_apt_struct* apt = cam_local_airport();
    if (!apt) return false;
    double lat, lon, ele;
    // A position within 0.01 degree of zero in both latitude and longitude counts as not given;
    // one coordinate beyond that is enough to use it. The beacon is tested the same way.
    if (std::fabs(apt->twr_lat) > 0.01f || std::fabs(apt->twr_lon) > 0.01f) {
        lat = apt->twr_lat;
        lon = apt->twr_lon;
        ele = apt->h + apt->twr_hgt;
    } else if (std::fabs(apt->bcn_lat) > 0.01f || std::fabs(apt->bcn_lon) > 0.01f) {
        lat = apt->bcn_lat;
        lon = apt->bcn_lon;
        ele = apt->h + 20.0f;
    } else if (!apt->sta.empty()) {
        lat = apt->sta[0].lat;
        lon = apt->sta[0].lon;
        ele = apt->h + 1.8f;
    } else {
        return false;
    }
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
    t[0] = float(x);
    t[1] = float(y);
    t[2] = float(z);
    return true;
}

void cam_tower(const cam_follow& f)
{
    // without a local airport, or one without tower, beacon and start, the
    // eye stays where it is
    float t[3];
    if (!cam_tower_point(t)) return;
    // The nearer of tower and carrier, by horizontal distance from what the camera follows, holds
    // the eye; a tie goes to the carrier. Without a tower point the carrier is not considered
    // either, since the return above comes first.
    const float dis_to_twr = std::hypot(t[0] - f.x, t[2] - f.z);
    const float dis_to_carr = std::hypot(env.boat_x[0] - f.x, env.boat_z[0] - f.z);
    if (dis_to_twr < dis_to_carr) {
        // Closes the share prd_FM of the gap per render: at 0.02 s that is 2 percent, so the eye
        // glides to the tower over a few seconds.
        for (int k = 0; k < 3; k++) ren.view_xyz[k] = ren.view_xyz[k] * (1.0f - mnw.prd_FM) + t[k] * mnw.prd_FM;
        return;
    }
    // A point fixed to the ship, 28 to the right, 35 up and 11 aft of its origin. It is turned by
    // the ship's attitude and set without easing, so the eye rides with the hull.
    const float island[3] = {28.0f, 35.0f, 11.0f};
    float w[3];
    cam_rotate_deg(env.boat_the[0], env.boat_psi[0], env.boat_phi[0], island, w);
    ren.view_xyz[0] = env.boat_x[0] + w[0];
    ren.view_xyz[1] = env.boat_y[0] + w[1];
    ren.view_xyz[2] = env.boat_z[0] + w[2];
}

// Takes a new view type: zoom back to 1, the outside flag, and the spot,
// orbit angles or drift the type captures once.
void cam_take_view(int type, const cam_follow& f)
{
    // Setting the request and the actual zoom together avoids a zoom glide into the new view.
    ren.zoom_req = ren.zoom_act = 1.0f;
    ren.view_is_external = outside_view_type(type) ? 1 : 0;
    // Keeps the captured eye clear of the aircraft, more so at high speed: size_x 10 and speed 60
    // give the larger of 15 and 3, so 15. It is added on all three axes.
    const float offset = fltmax2(1.5f * veh[0].size_x, 0.05f * flt[0].V_msc);
    if (type == 1516) cam_runway_spot();
    // Only the requested angles are zeroed; the smoothed ones swing there from wherever they are.
    if (type == 1518) ren.circ_psi_rad = ren.circ_the_rad = 0.0f;
    // The point reached four seconds ahead at the present velocity. Spot and eye are set alike, so
    // the view jumps there, whereas the runway view sets only the spot and lets the eye glide to
    // it.
    if (type == 1521) {
        ren.spot_x = ren.view_xyz[0] = f.x + 4.0f * f.vx + offset;
        ren.spot_y = ren.view_xyz[1] = f.y + 4.0f * f.vy + offset;
        ren.spot_z = ren.view_xyz[2] = f.z + 4.0f * f.vz + offset;
    }
    // Starts half a second ahead and keeps the velocity of this moment; WORLD_view_per_frame then
    // moves the eye on with it, whatever the aircraft does next.
    if (type == 1522) {
        ren.view_xyz[0] = f.x + 0.5f * f.vx + offset;
        ren.view_xyz[1] = f.y + 0.5f * f.vy + offset;
        ren.view_xyz[2] = f.z + 0.5f * f.vz + offset;
        ren.spot_vx = f.vx;
        ren.spot_vy = f.vy;
        ren.spot_vz = f.vz;
    }
    ren.view_type_act = type;
    MACIBM_update_back_texes();
}

// One orbit angle eased toward its request along the shorter arc.
float cam_ease_rad(float act, float req)
{
    // Wrapping the difference picks the short way round: from 3.0 to -3.0 the raw difference is
    // -6.0, wrapped about 0.28, so the angle passes through pi instead of back through 0.
    const float target = fltwrap(req, -CAM_PI, CAM_PI);
    const float d = fltwrap(target - act, -CAM_PI, CAM_PI);
    return fltwrap(act + 4.0f * mnw.prd_FM * d, -CAM_PI, CAM_PI);
}

// Between heading (or pitch) a at 10 m/s and below and track b at 20 m/s
// and above, on the values wrapped to -180 ... 180.
float cam_speed_blend(float a, float b, float v)
{
    a = fltwrap(a, -180.0f, 180.0f);
    b = fltwrap(b, -180.0f, 180.0f);
    // The limit to the range between a and b holds the ends: below 10 the formula runs past a,
    // above 20 past b. With a = 350, wrapped to -10, b = 20 and v = 15 the result is 5.
    return fltlim(a + (b - a) * (v - 10.0f) / 10.0f, fltmin2(a, b), fltmax2(a, b));
}

// Places the eye for the orbiting views and, for all outside views, aims the base angles at the
// followed object. The tower, runway, spot and drifting views arrive with their eye already moved
// by the caller.
void cam_outside(const cam_follow& f)
{
    const float dt = mnw.prd_FM;
    circle_dist += (ren.circ_dist - circle_dist) * dt;
    freeview_psi_rad = cam_ease_rad(freeview_psi_rad, ren.circ_psi_rad);
    freeview_the_rad = cam_ease_rad(freeview_the_rad, ren.circ_the_rad);
    const int type = ren.view_type_act;
    // The orbit angles are added to the blended heading and climb angle, so with both at zero the
    // eye trails straight behind the motion, lower in a climb. A positive freeview_the_rad raises
    // it.
    if (type == 1518) {
        const float hpath_use = cam_speed_blend(flt[0].psi, f.hpath, f.v);
        const float vpath_use = cam_speed_blend(flt[0].the, f.vpath, f.v);
        const float P = hpath_use * con.degtorad + freeview_psi_rad;
        const float T = vpath_use * con.degtorad - freeview_the_rad;
        ren.view_xyz[0] = f.x - circle_dist * std::sin(P) * std::cos(T);
        ren.view_xyz[1] = f.y - circle_dist * std::sin(T);
        ren.view_xyz[2] = f.z + circle_dist * std::cos(P) * std::cos(T);
    }
    // Here the orbit angles are relative to the world, not to the aircraft's heading: at zero the
    // eye stands due south at the same height, and it does not swing when the aircraft turns.
    if (type == 1519 || type == 1520 || type == 1539) {
        const float P = freeview_psi_rad, T = freeview_the_rad;
        ren.view_xyz[0] = f.x - circle_dist * std::sin(P) * std::cos(T);
        ren.view_xyz[1] = f.y + circle_dist * std::sin(T);
        ren.view_xyz[2] = f.z + circle_dist * std::cos(P) * std::cos(T);
    }
    // Comes before the aiming, so the view angles are worked out from the lifted eye.
    if (ren.view_xyz[1] < ren.local_y_vp + 1.7f) ren.view_xyz[1] = ren.local_y_vp + 1.7f;

    // Offset from the object to the eye, hence the minus signs: an eye above gives a negative
    // pitch, an eye to the east gives heading -90, looking west.
    const float dx = ren.view_xyz[0] - f.x, dy = ren.view_xyz[1] - f.y, dz = ren.view_xyz[2] - f.z;
    const float tthe = -std::atan2(dy, std::sqrt(dx * dx + dz * dz)) * con.radtodeg;
    const float tpsi = -std::atan2(dx, dz) * con.radtodeg;
    // Above this height the horizon is rolled by the negative latitude, for example -45 at 45
    // degrees north; below it the roll eases back to level.
    const float tphi = ren.view_ele > 50000.0f ? -float(flt[0].dob_lat) : 0.0f;
    // Share of the remaining angle covered per render. The differences are wrapped first, so
    // heading 350 goes to 10 by +20, not by -340.
    const float k = 6.0f * dt;
    ren.basic_the = fltwrap(ren.basic_the + k * fltwrap(tthe - ren.basic_the, -180.0f, 180.0f), -180.0f, 180.0f);
    ren.basic_psi = fltwrap(ren.basic_psi + k * fltwrap(tpsi - ren.basic_psi, -180.0f, 180.0f), 0.0f, 360.0f);
    ren.basic_phi = fltwrap(ren.basic_phi + k * fltwrap(tphi - ren.basic_phi, -180.0f, 180.0f), -180.0f, 180.0f);
}

void cam_inside(const cam_follow& f)
{
    // The pilot's eye is a body-axes offset, so it must be turned by the aircraft's attitude
    // before it is added to the position.
    if (ren.wpn_to_track < 0) {
        float eye[3];
        const flt_struct& a = flt[0];
        cam_rotate(a.sin_the, a.cos_the, a.sin_psi, a.cos_psi, a.sin_phi, a.cos_phi, veh[0].pe_xyz, eye);
        ren.view_xyz[0] = f.x + eye[0];
        ren.view_xyz[1] = f.y + eye[1];
        ren.view_xyz[2] = f.z + eye[2];
    } else {
        ren.view_xyz[0] = f.x;
        ren.view_xyz[1] = f.y;
        ren.view_xyz[2] = f.z;
    }
    // Taken over without easing, so the view is rigidly tied to the attitude of what is followed.
    ren.basic_the = f.the;
    ren.basic_psi = f.psi;
    ren.basic_phi = f.phi;
}

// Base angles into their ranges; a pitch past the vertical turns the view
// around.
void cam_normalise()
{
    ren.basic_the = fltwrap(ren.basic_the, -180.0f, 180.0f);
    ren.basic_phi = fltwrap(ren.basic_phi, -180.0f, 180.0f);
    ren.basic_psi = fltwrap(ren.basic_psi, 0.0f, 360.0f);
    // The same direction is written with a pitch inside -90 ... 90: pitch 100, heading 20, roll 0
    // becomes pitch 80, heading 200, roll 180. Changing the pitch alone would flip the picture.
    if (ren.basic_the > 90.0f || ren.basic_the < -90.0f) {
        ren.basic_the = (ren.basic_the > 90.0f ? 180.0f : -180.0f) - ren.basic_the;
        ren.basic_psi = fltwrap(ren.basic_psi + 180.0f, 0.0f, 360.0f);
        ren.basic_phi = fltwrap(180.0f - ren.basic_phi, 0.0f, 360.0f);
    }
}

void cam_look_offsets()
{
    const float k = 5.0f * mnw.prd_FM;
    mnw.look_down_deg_act = mnw.look_down_deg_act * (1.0f - k) + mnw.look_down_deg_req * k;
    // The look angles are rebuilt from the user's offsets in each render, so the additions below
    // cannot pile up. They stay unwrapped; cam_final_angles only takes their sine and cosine.
    ren.cock_psi = ren.off_lat_deg;
    ren.cock_the = ren.off_vrt_deg + mnw.look_down_deg_act;
    ren.cock_phi = ren.off_phi_deg;
    switch (ren.view_type_act) {
    case 1505: ren.cock_psi -= 45.0f; break;
    case 1507: ren.cock_psi -= 90.0f; break;
    case 1509: ren.cock_psi -= 135.0f; break;
    case 1506: ren.cock_psi += 45.0f; break;
    case 1508: ren.cock_psi += 90.0f; break;
    case 1510: ren.cock_psi += 135.0f; break;
    case 1511: ren.cock_psi += 180.0f; break;
    case 1512:
        ren.cock_psi -= 45.0f;
        ren.cock_the += 30.0f;
        break;
    case 1513:
        ren.cock_psi += 45.0f;
        ren.cock_the += 30.0f;
        break;
    default: break;
    }
    if (ren.mouse_look) {
        ren.cock_psi += ren.mouse_look_os_psi;
        ren.cock_the += ren.mouse_look_os_the;
    }
}

void cam_zoom()
{
    ren.zoom_req = fltlim(ren.zoom_req, 1.0f, 5000.0f);
    ren.zoom_act = fltlim(ren.zoom_act, 1.0f, 5000.0f);
    // The step is proportional to the zoom itself, so zooming looks equally fast at any
    // magnification: at 0.02 s it is at most 12 percent, from 1 to 1.12 or from 100 to 112.
    const float step = 6.0f * mnw.prd_FM * ren.zoom_act;
    ren.zoom_act += fltlim(ren.zoom_req - ren.zoom_act, -step, step);
    // Keeps the orbit outside the aircraft. cam_outside has already run, so a raised distance is
    // first used in the next render.
    if (ren.circ_dist < 1.5f * veh[0].size_tot) ren.circ_dist = 1.5f * veh[0].size_tot;
}

// The box around the view pyramid out to the sky visibility, with the view
// angles of the last render.
void cam_sky_box()
{
    const float D = atm.vis_sky;
    // Half the width at distance D; a FOV of 90 and D = 10000 give 7071. V scales this by the
    // window's shape, 5303 for 1024 x 768, and equals L while the window has no width.
    const float L = std::sin(0.5f * ren.FOV * con.degtorad) * D;
    const float V = mnw.x_res_now > 0 ? L * float(mnw.y_res_now) / float(mnw.x_res_now) : L;
    // The first point, one unit ahead, stands for the tip of the pyramid; the others are its far
    // corners.
    const float u[5][3] = {{0.0f, 0.0f, -1.0f}, {-L, -V, -D}, {-L, V, -D}, {L, V, -D}, {L, -V, -D}};
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (const float* v : u) {
        float w[3];
        cam_rotate(ren.sin_final_the, ren.cos_final_the, ren.sin_final_psi, ren.cos_final_psi, ren.sin_final_phi,
                   ren.cos_final_phi, v, w);
        for (int k = 0; k < 3; k++) {
            lo[k] = fltmin2(lo[k], w[k]);
            hi[k] = fltmax2(hi[k], w[k]);
        }
    }
    // The extents are relative to the eye until here; the eye position is that of this render.
    for (int k = 0; k < 3; k++) {
        ren.xyz_lo_cone_sky[k] = ren.view_xyz[k] + lo[k];
        ren.xyz_hi_cone_sky[k] = ren.view_xyz[k] + hi[k];
    }
}

// The world angles of the look direction: the look offsets inside the base
// frame inside the projection's reference frame.
void cam_final_angles()
{
    // Turns a shift of the projection window into an angle: off_lat_rat 1 means half a window
    // width, which is 45 degrees at a FOV of 90.
    const float tan_half = std::tan(0.5f * ren.FOV * con.degtorad);
    const float psi_l = ren.cock_psi + std::atan(ren.off_lat_rat * tan_half) * con.radtodeg;
    const float the_l = ren.cock_the + std::atan(ren.off_vrt_rat * tan_half) * con.radtodeg;
    // Angles of nested frames cannot simply be added, so a forward and an up vector are carried
    // through the three turns, innermost first. Forward yields heading and pitch, up is needed for
    // the roll.
    const float fwd[3] = {0.0f, 0.0f, -1.0f}, up[3] = {0.0f, 1.0f, 0.0f};
    float f0[3], u0[3], f1[3], u1[3], f2[3], u2[3];
    cam_rotate_deg(the_l, psi_l, ren.cock_phi, fwd, f0);
    cam_rotate_deg(the_l, psi_l, ren.cock_phi, up, u0);
    cam_rotate_deg(ren.basic_the, ren.basic_psi, ren.basic_phi, f0, f1);
    cam_rotate_deg(ren.basic_the, ren.basic_psi, ren.basic_phi, u0, u1);
    cam_rotate_deg(ren.elum_ref_the, ren.elum_ref_psi, ren.elum_ref_phi, f1, f2);
    cam_rotate_deg(ren.elum_ref_the, ren.elum_ref_psi, ren.elum_ref_phi, u1, u2);
    ren.final_psi = fltwrap(std::atan2(f2[0], -f2[2]) * con.radtodeg, 0.0f, 360.0f);
    ren.final_the = std::atan2(f2[1], pythag(f2[0], f2[2])) * con.radtodeg;
    const float sp = std::sin(ren.final_psi * con.degtorad), cp = std::cos(ren.final_psi * con.degtorad);
    const float st = std::sin(ren.final_the * con.degtorad), ct = std::cos(ren.final_the * con.degtorad);
    // Takes heading and pitch back out of the up vector. What remains is the sine (a) and cosine
    // (c) of the roll.
    const float a = u2[0] * cp + u2[2] * sp;
    const float b = u2[2] * cp - u2[0] * sp;
    const float c = u2[1] * ct + b * st;
    ren.final_phi = std::atan2(a, c) * con.radtodeg;
    // Stored for later use; cam_sky_box reads them in the next render, before they are set anew.
    ren.sin_final_psi = sp;
    ren.cos_final_psi = cp;
    ren.sin_final_the = st;
    ren.cos_final_the = ct;
    ren.sin_final_phi = std::sin(ren.final_phi * con.degtorad);
    ren.cos_final_phi = std::cos(ren.final_phi * con.degtorad);
}

void cam_projection_window()
{
    // Window edges scale linearly with the FOV: unshifted, 90 gives -1 ... 1 and 45 gives -0.5 ...
    // 0.5.
    const float r = ren.FOV / 90.0f;
    mnw.x1_rat = r * (ren.off_lat_rat - 1.0f);
    mnw.x2_rat = r * (ren.off_lat_rat + 1.0f);
    const int type = ren.view_type_act;
    // Height in panel units that the line of sight passes through: the HUD centre of the panel
    // picture in the cockpit views and 1520, else the middle of the window. A centre above the
    // middle shows more below: edges 0 and 768 with cy 576 give -1.5 and 0.5.
    float cy;
    if ((type >= 1500 && type <= 1513) || type == 1520)
        cy = veh[0].HUD_ctr_y[cam_panel_index(type)] - mnw.look_up;
    else
        cy = 0.5f * float(mnw.y_res_now) / (mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f);
    const float h = mnw.y2_pix - mnw.y1_pix;
    const float hh = h != 0.0f ? h : 1.0f;
    mnw.y1_rat = (2.0f * (mnw.y1_pix - cy) / hh + ren.off_vrt_rat) * r;
    mnw.y2_rat = (2.0f * (mnw.y2_pix - cy) / hh + ren.off_vrt_rat) * r;
    if (ren.elum_renders > 0 && mnw.x_res_now > 0) {
        // Moves both edges equally, so the width of the window stays; 1024 x 768 shifts it by
        // 0.125.
        const float os = 0.5f * float(mnw.x_res_now - mnw.y_res_now) / float(mnw.x_res_now);
        mnw.x1_rat += os;
        mnw.x2_rat += os;
    }
}

}  // namespace

void WORLD_view_per_frame()
{
    // what the camera follows: the highest fired free flyer in the weapon
    // view, else the user's aircraft
    ren.wpn_to_track = -1;
    // Tests the view of the last render, since requests are taken further down; a weapon view
    // requested now finds its weapon in the next render.
    if (ren.view_type_act == 1539)
        for (int i = 0; i < 24; i++) {
            const wpn_struct& w = veh[0].wpn[i];
            if (w.type != 0 && w.free_flyer != 0 && w.action_mode == 1) ren.wpn_to_track = i;
        }
    cam_follow f;
    if (ren.wpn_to_track >= 0) {
        const wpn_struct& w = veh[0].wpn[ren.wpn_to_track];
        f = {w.x, w.y, w.z, w.vx, w.vy, w.vz, w.the_wrl, w.psi_wrl, w.phi_wrl, 0.0f, 0.0f, 0.0f};
        // Weapons carry no track of their own here, so it is derived from the velocity, with north
        // as -z.
        f.hpath = std::atan2(w.vx, -w.vz) * con.radtodeg;
        f.vpath = std::atan2(w.vy, std::sqrt(w.vx * w.vx + w.vz * w.vz)) * con.radtodeg;
        f.v = std::sqrt(w.vx * w.vx + w.vy * w.vy + w.vz * w.vz);
    } else {
        const flt_struct& a = flt[0];
        f = {float(a.dob_x), float(a.dob_y), float(a.dob_z), a.vx, a.vy, a.vz, a.the, a.psi, a.phi,
             a.h_path, a.v_path, a.V_msc};
    }

    // a copy that shows a master's outside view or cockpit keeps that view
    if (net.use_ip[14] && ren.view_type_act != 1525) platform_imports.handlemenu(1525);
    if (net.use_ip[15] && ren.view_type_act != 1500) platform_imports.handlemenu(1500);
    // Runs before the new type is taken, so action 1501 is judged by the view still in force.
    if (ren.view_menu_ACTION > 0) view_action(ren.view_menu_ACTION);
    if (ren.view_menu_TYPE > 0 && known_view_type(ren.view_menu_TYPE)) cam_take_view(ren.view_menu_TYPE, f);
    // Clearing both makes each request act once, even one that was refused.
    ren.view_menu_TYPE = ren.view_menu_ACTION = -1;
    if (mnw.first_miss_cycle) ren.zoom_req = ren.zoom_act = 1.0f;

    // With place false the eye and base angles stay as they are, or as the hook left them. The
    // hook gets pointers to them and to the zoom, and a return of 0 skips the built-in placing;
    // the steps after it run either way.
    bool place = !net.getting_camera;
    if (place)
        place = AVPCameraHook(&ren.view_xyz[0], &ren.view_xyz[1], &ren.view_xyz[2], &ren.basic_the,
                              &ren.basic_psi, &ren.basic_phi, &ren.zoom_act) != 0;
    if (place) {
        const int type = ren.view_type_act;
        if (type == 1515) cam_tower(f);
        if (type == 1522 && !mnw.paused) {
            ren.view_xyz[0] += ren.spot_vx * mnw.prd_FM;
            ren.view_xyz[1] += ren.spot_vy * mnw.prd_FM;
            ren.view_xyz[2] += ren.spot_vz * mnw.prd_FM;
        }
        if (type == 1521 || type == 1516) {
            // Faster when zoomed in, but never the whole gap in one render: at 0.02 s a zoom of 1
            // gives 0.08, while a zoom of 20 gives 1.6, cut to 0.98.
            const float r = fltlim(4.0f * mnw.prd_FM * ren.zoom_act, 0.0f, 1.0f - mnw.prd_FM);
            const float spot[3] = {ren.spot_x, ren.spot_y, ren.spot_z};
            for (int k = 0; k < 3; k++) ren.view_xyz[k] = ren.view_xyz[k] * (1.0f - r) + spot[k] * r;
        }
        if (ren.view_is_external)
            cam_outside(f);
        else
            cam_inside(f);
        cam_normalise();
    }
    // The order matters: the look offsets must be ready before cam_final_angles combines them with
    // the base angles.
    cam_look_offsets();
    cam_zoom();
    cam_sky_box();
    cam_final_angles();
    cam_projection_window();
}
