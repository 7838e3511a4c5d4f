// Scenery objects: road vehicles, boats, ships and the other moving and
// standing objects of the scene.
#pragma once

#include "platform/platform.h"
#include "flightmodel/flightmodel.h"

// Emits the geometry of vehicle or boat model `type` (0 ... 11) into the
// display list being compiled.
void init_a_car_geo(int type);
// Drawing commands of the carrier, the frigate and the two offshore
// structures, recorded into the display list being compiled.
void build_a_carr();
void build_a_frig();
void build_a_opla();
void build_a_orig();

#include "records/rec_scn.h"
#include "records/rec_atm.h"
#include "records/rec_env.h"
#include "records/rec_render.h"

// The ground view-cone test shared by everything standing on the ground
// (runways, ships, wakes, fires): the set-up with margin b (m) keeps b, the
// squared distance limit and the footprint's bounding box grown by b and cut
// to the region; the point test then passes (x, z) when it lies in that box,
// inside the footprint's side edges widened by b and, with eye-radial fog,
// within the ground visibility + b of the camera, else inside the far edges.
void cone_ground_set(float b);
inline bool cone_ground_in(float x, float z)
{
    if (!(ren.xyz_lo_cone_ground[0] <= x && x <= ren.xyz_hi_cone_ground[0] && ren.xyz_lo_cone_ground[2] <= z &&
          z <= ren.xyz_hi_cone_ground[2]))
        return false;
    const float b = ren.cone_buffer_ground;
    if (!inside_cw_reg(ren.x0_cone_ground, ren.z0_cone_ground, ren.x1_cone_ground, ren.z1_cone_ground, x, z, b) ||
        !inside_cw_reg(ren.x2_cone_ground, ren.z2_cone_ground, ren.x3_cone_ground, ren.z3_cone_ground, x, z, b))
        return false;
    if (dis_fog_avail) {
        const float dx = ren.view_xyz[0] - x, dz = ren.view_xyz[2] - z;
        return dx * dx + dz * dz <= ren.cone_dissqr_ground;
    }
    return inside_cw_reg(ren.x1_cone_ground, ren.z1_cone_ground, ren.x2_cone_ground, ren.z2_cone_ground, x, z, b) &&
           inside_cw_reg(ren.x3_cone_ground, ren.z3_cone_ground, ren.x0_cone_ground, ren.z0_cone_ground, x, z, b);
}

// The engine wash spawn_vis_wash: flightmodel/flightmodel.h.

// The ground-cover pass of a render: roads and rivers, airports, then the
// objects, fires, ships and cars on the ground (nothing while the ground is
// not visible). Offers drawing phases 8 and 9.
void APPLICATION_cover_terrain();
// What flies: the other aircraft (drawing phases 10 and 11), weapons, wakes
// and lines, in the world frame.
void APPLICATION_fill_sky();
// The user's own aircraft over the scene in the cockpit views that show it
// (a near plane of 0.1 m, a far one of 200 m), with its weapons; the
// projection and model-view are left as set.
void APPLICATION_fill_screen();
// The ground-cover pass's hot-air balloons: each placed on the three-mile
// circle round the user's aircraft when new or left behind, drifted by one
// frame period of the mean wind, 100 m over the ground, and drawn.
void balloons_step_and_draw();
// Drawing phases 10 and 11 round the aircraft the simulator moves (the
// user's own only from outside) and their weapons: whole when nearer than
// 100 x zoom x size, else their lights.
void plot_planes_ext();
// Weapon slots drawn with an aircraft: 0 ... 23.
constexpr int SCN_DRAWN_WPN_SLOTS = 24;
// Weapon slot w of aircraft p is attached (a fixed store, or a free flyer
// not yet released) or in flight (a released free flyer).
bool wpn_is_attached(int p, int w);
bool wpn_is_in_flight(int p, int w);
// The tuned ILS (NAV2 over NAV1) as beam frames every 500 m out to 15.5 km
// and its marker beacons as frames across the approach.
void plot_approach_aid();
// Lines of a tenth of a second of the wind's flow on a grid round the
// user's aircraft.
void plot_wind_lines();
// The tow or winch line in use and the sling line of a carried slung load
// (the line batch is opened in every pass).
void plot_tow_lines();
// The slung load: a textured cube at the sling's end.
void plot_slung_load();
// The refuelling line to the aircraft in slot 1 within 250 m, and within
// 5 m fuel into the user's tanks for one frame period.
void plot_refuel();
// Items of later work, called by the passes.
void plot_fence();
void plot_fires();
void plot_vis_wash();
// The airports' pass: the surface under the user's aircraft (surface,
// roughness and height of the strip it stands over) and the runway,
// taxiway and helipad surfaces of the local airports. Offers drawing
// phases 4 (a zero skips it all) and 5.
void plot_airports();
// The airports' pass's first step alone: over a runway or taxiway strip of
// a local airport the user's aircraft gets that strip's surface, roughness
// and height.
void apt_surface_under_aircraft();
// The surface of runway record rwy_wrl of airport apt_wrl from its strip
// vec_rwy_geo[rwy_geo]: textured quad strips, one picture per band,
// turned through 180 degrees from the first texture change past the
// middle; taxiways with a world-fixed mapping. real 1 in the scene.
void plot_runway_static(int apt_wrl, int rwy_wrl, int rwy_geo, int real);
// True while the airports run their lights: dusk or night, a reported
// visibility under 5 nm, or an overcast low over the nearest airport.
bool apt_lights_on();
// The runway, taxiway and approach lights of airport apt_wrl, moved
// light_offset (m) towards the camera; without plot_lites only the
// glide-slope units.
void plot_runway_lights(int apt_wrl, float light_offset, int plot_lites);

// One light between a light set-up and its finish, in the set-up's frame:
// position (m), colour, brightness multiplier m and size k (pixels for GL
// points, a sprite factor for textured lights), the seed of its fixed
// brightness, a glow patch on the surface below it, a switch-on test against
// the night factor, and the star-shaped strobe sprite in place of the plain
// one.
void util_point_lite_draw(float x, float y, float z, float r, float g, float b, float m, float k, int seed, int glow,
                          int test, int strobe = 0);
// The light set-up: GL points, or camera-facing sprites when the settings
// draw textured lights; lights given in world coordinates (slot -1: the
// airports', the auto-placed scenery's) or in the frame of boat slot `slot`
// (0 ... 5), whose pose the caller has put on the model-view; and its finish.
void util_point_lites_begin(int slot = -1);
void util_point_lites_end();
// The x and y axes, `size` long, in the world's frame of a sprite that faces
// the camera (turned by -final_psi about y, then by final_the about x).
void util_camera_axes(float size, float right[3], float up[3]);
// A deployed drag chute at chute_xyz trailing along chute_vec, of area S,
// opened to rat (0 ... 1).
void plot_chute(float* chute_xyz, float* chute_vec, float S, float rat);

// ---------------------------------------------------------------------------
// Ships and wakes
// ---------------------------------------------------------------------------

// The ground-cover pass's ships: the user's wake; with boats on, the ships'
// wakes, their motion (outside a replay) and their height and swell, the
// carrier's offset to the camera for the landing signals, the six ship
// navaids, and the four boats drawn where the view reaches them; a launch
// ends once the drawn carrier's deck is left.
void manage_ships();
// The land-use grid cell under each ship, found by the last pass; (0, 0)
// until the first.
extern int ship_cell_i[6], ship_cell_j[6];
enum { SHIP_EAST, SHIP_WEST, SHIP_NORTH, SHIP_SOUTH };
// Which ways a ship in grid cell (i, j) may not keep heading: land within
// two cells, or the grid's edge within six.
void ship_blocked_sides(int i, int j, bool blocked[4]);
// 1 when (x, z), relative to a ship's origin in world axes, lies strictly
// inside the edge (x1, z1) -> (x2, z2) of the ship's model frame turned by
// its heading (sine s, cosine c); the edges of an outline running clockwise
// seen from above.
int inside_cw_reg_rotated(float x1, float z1, float x2, float z2, float x, float z, float s, float c);
// The same over all n edges of a closed outline of corners (x, z).
int inside_zone_rotated(const float (*corner)[2], int n, float x, float z, float s, float c);
// The boats' draw routines, in the boat's frame (pushed by the caller); the
// ships get their world x and z, the rigs their world position, for their
// deck tests.
void draw_a_carr(float xcg, float zcg);
void draw_a_frig(float xcg, float zcg);
void draw_a_opla(float xcg, float ycg, float zcg);
void draw_a_orig(float xcg, float ycg, float zcg);
// The carrier's model points (pairs of lower and upper points for the hull
// and deck outline, single points for the island and mast) and its lights
// (deck lines 0 ... 62, the landing aid 63 ... 69 with the ball's datum at
// 66), filled by build_a_carr.
constexpr int CARR_POINTS = 52, CARR_LIGHTS = 70;
extern float carr_pxyz[CARR_POINTS][2][3];
extern float carr_lxyz[CARR_LIGHTS][3];
// The landing aid's ball for a camera at dxyz from the carrier's reference
// point: its place in the carrier's frame, riding 2 m per degree off the
// 4 degree path up to 4 m, and its colour, red more than a degree low.
void carr_ball(const float dxyz[3], float ball[3], float rgb[3]);
// Wake slot s (0 the carrier, 1 the frigate, 2 the user's aircraft) of an
// owner at (x, z) moving at v m/s on heading psi: lays, drifts, ages and
// draws it at height y.
void plot_wake(int s, float x, float y, float z, float v, float psi);

// The region frame's converters in single precision: a geographic point
// (degrees, m above the sphere) to local x, y, z (m) and back.
void xyz_with_latlonel(float* x, float* y, float* z, double lat, double lon, double ele);
void latlonel_with_xyz(float* lat, float* lon, float* ele, double x, double y, double z);
