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
#include "records/rec_render.h"
#include "records/rec_navdb.h"

#include <vector>

// Engine wash particles.
// Adds one particle to engine `engine`'s visible-wash ring: local position
// and velocity (m, m/s), size and its growth, the age at which it goes.
void spawn_vis_wash(float x, float y, float z, float vx, float vy, float vz, float size, float size_inc,
                    float max_age, int engine);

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
// An airport is in view while any of its runways (not its taxiways or
// aprons) is: the runway's middle passes the cone test with a margin of
// 0.55 of its length.
bool apt_in_view_cone(int apt_wrl);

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
// The see-through fence, 4 m high, along the edges of airport ground
// within five grid squares of the camera, fading out by 2.5 km; leaves face
// culling on.
void plot_fence();
// The road vehicles the pass listed in vec_any_car (ren.car_size of them):
// bodies within one nautical mile and, past a night factor of 0.3, the
// lights of the moving ones (head or tail by heading against the camera,
// brakes, turn signals, police and fire beacons).
void plot_cars();
// The region's forest fire: fires 1-9 laid along a line across the wind
// through fire 0, each burning fire in view a flame billboard facing the
// camera, and smoke from a fire of the site on every 10-Hz tick.
void plot_fires();
// The next fire pass lays the line out afresh, from the random generator of
// the thread that draws (the line is otherwise laid once, at the first pass).
void fires_lay_out_anew();
// Moves the visible-wash particles of the user's engines by one frame
// period (not while paused) and draws each ring as a fading wire tube.
void plot_vis_wash();
// The airports' pass: a slice of the local airports tested against the
// ground view cone and for nearness each frame (the nearest published in
// msc at the end of each sweep), then between drawing phases 4 (a zero
// skips the drawing) and 5 the surfaces and extras of the airports in view
// and of the nearest one, and the lights of those in view.
void plot_airports();
// The sweep's state back to its start: the next pass sweeps from local
// airport 0 and takes the nearest airport from msc again; no airport in
// view until tested.
void apt_sweep_reset();
// Local airport lcl was in the ground view cone at its last test.
bool apt_in_view(int lcl);
// What the surface pass finds under the user's aircraft, without drawing:
// the first step of plot_runway_dynamic (surface, height, roughness and
// arresting wire) over every runway of the local airports. For passes that
// leave the drawing out.
void apt_surface_under_aircraft();
// The surface of runway record rwy_wrl of airport apt_wrl from its strip
// vec_rwy_geo[rwy_geo]: textured quad strips, one picture per band,
// turned through 180 degrees from the first texture change past the
// middle; taxiways with a world-fixed mapping. real 1 in the scene adds
// the shoulders and the skid-mark, landing-light and cloud-shadow layers;
// real 0 is the plain single-texture drawing.
void plot_runway_static(int apt_wrl, int rwy_wrl, int rwy_geo, int real);
// The taxiways' pavement (s, t) of a point: one repeat per 20 m, fixed to
// the world at the nearest airport's first runway corner.
void ret_taxi_st(const float* xyz, float* st);
// One vertex pair of a runway strip as the surface drawing sends it: the
// texture it belongs to, pavement s at side 1 and side 0, t along, and the
// skid layer's t (skid false: the skid layer's (0, 0)).
struct rwy_pair {
    int tex;
    float s1, s0, t;
    bool skid;
    float skid_t;
};
// Walking a runway strip cross-section by cross-section: rwy_walk_start
// prepares the walk (skid ramp and fade), rwy_walk_step gives the pairs of
// cross-section k in order (a closing pair in the old texture first at a
// texture change) and returns their count, 1 or 2; *new_tex is set when
// the second pair opens a strip in a new texture.
struct rwy_walk {
    int pol_hi, pol_ctr, t_inuse;
    bool has_skid, skid_seg;
    float slo, shi, runw_t, runw_dt, skid_t, skid_dt, skid_fade;
};
void rwy_walk_start(rwy_walk& w, const std::vector<vec_rwy_pol_struct>& pol, bool ablnd, bool has_skid);
int rwy_walk_step(rwy_walk& w, const std::vector<vec_rwy_pol_struct>& pol, int k, rwy_pair out[2]);
// Per runway of an airport drawn: the surface under the user's aircraft
// and the arresting wire, blowing snow on paved surfaces in freezing rain,
// and at the nearest airport the runway-number and distance boards.
void plot_runway_dynamic(int apt_wrl, int rwy_wrl, int rwy_geo, int* pln_drawn);
// Ten buoys floating on the waves along side 0 of a water runway.
void plot_waterway_dynamic(int apt_wrl, int rwy_wrl, int rwy_geo);
// One vertex of the blowing-snow layer: a 50 m repeat turned to the wind
// and drifting with it, plus the landing-light pool on unit 1 when
// has_litemap.
void snow_vert(const float* run_xyz, int has_litemap);
// 1 when (x, z) lies inside the quad p1-p2-p3-p4 (clockwise seen from
// above) widened by d (negative: shrunk); strict on the edges.
char inside_cw_reg_vecs(const float* p1, const float* p2, const float* p3, const float* p4, float x, float z,
                        float d);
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
// Airport apt_wrl's beacon mast with, when plot_lites, its flashing light
// 23 m up; nothing for an airport without a beacon.
void plot_apt_beacon(int apt_wrl, int plot_lites);
// The colour (rgb) and alpha of a beacon of kind bcn_typ at phase t
// (seconds, shifted by the airport's index), puff2 the half-second flag.
void apt_beacon_flash(int bcn_typ, float t, int puff2, float rgba[4]);
// Airport apt_wrl's windsocks, turned downwind by the present wind.
void plot_windsocks(int apt_wrl);
// The beacon and then the windsocks of airport apt_wrl while the airport is
// in view.
void plot_apt_beacon_socks(int apt_wrl, int plot_lites);
// Aircraft parked on an apron of the nearest airport: segment rwy_wrl (from
// strip rwy_geo) of airport apt_wrl gets one of the loaded aircraft when it
// is a taxiway or apron over 100 m long and wide among the airport's first
// 15 such (pln_drawn counts them, per airport) and its slot, rwy_wrl mod 10,
// is below the aircraft in use less one. The slot is lent for the draw and
// given back as it was.
void plot_parked_aircraft(int apt_wrl, int rwy_wrl, int rwy_geo, int* pln_drawn);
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
// wakes and the four boats drawn where the view reaches them.
void manage_ships();
// With boats on, every render whatever the view shows: the ships' motion
// (outside a replay) and their height and swell, the carrier's offset to
// the camera for the landing signals, the six ship navaids, and what the
// aircraft stands on: the carrier's, the frigate's and the rigs' decks (the
// *_deck_step routines); a launch ends once the carrier's deck is left.
void ships_step();
// The two ships' height, pitch and roll and their rates at the present
// time, where they stand: a start on a deck takes them before the first
// render moves the ships.
void ships_float();
// The land-use grid cell under each ship, found by the last pass; (0, 0)
// until the first.
extern int ship_cell_i[6], ship_cell_j[6];
enum { SHIP_EAST,
       SHIP_WEST,
       SHIP_NORTH,
       SHIP_SOUTH };
// Which ways a ship in grid cell (i, j) may not keep heading: its own cell
// dry, land within reach cells, or the grid's edge within reach cells (six
// at least).
void ship_blocked_sides(int i, int j, int reach, bool blocked[4]);
// 1 when (x, z), relative to a ship's origin in world axes, lies strictly
// inside the edge (x1, z1) -> (x2, z2) of the ship's model frame turned by
// its heading (sine s, cosine c); the edges of an outline running clockwise
// seen from above.
int inside_cw_reg_rotated(float x1, float z1, float x2, float z2, float x, float z, float s, float c);
// The same over all n edges of a closed outline of corners (x, z).
int inside_zone_rotated(const float (*corner)[2], int n, float x, float z, float s, float c);
// The boats' draw routines, in the boat's frame (pushed by the caller).
void draw_a_carr(float xcg, float zcg);
void draw_a_frig(float xcg, float zcg);
// Whether the aircraft is over the carrier's decks or the frigate's
// helicopter deck with the ship's centre at (xcg, zcg) (env.over_carr,
// env.over_frig and the deck surface); on the carrier also the wire's catch
// and let-go and the catapult's hold.
void carr_deck_step(float xcg, float zcg);
void frig_deck_step(float xcg, float zcg);
// The same over the oil rig's and the jack-up's helicopter decks
// (env.over_obs and the deck's top) with the rig at (xcg, ycg, zcg).
void orig_deck_step(float xcg, float ycg, float zcg);
void opla_deck_step(float xcg, float ycg, float zcg);
void draw_a_opla(float xcg, float ycg, float zcg);
void draw_a_orig(float xcg, float ycg, float zcg);
// The carrier's model points (pairs of lower and upper points for the hull
// and deck outline, single points for the island and mast) and its lights
// (deck lines 0 ... 62, the landing aid 63 ... 69 with the ball's datum at
// 66), filled by build_a_carr.
constexpr int CARR_POINTS = 52, CARR_LIGHTS = 70;
extern float carr_pxyz[CARR_POINTS][2][3];
extern float carr_lxyz[CARR_LIGHTS][3];
// The frigate's model points: hull stations 0 ... 12 (port 0 ... 5, the
// stem 6, starboard 7 ... 12 mirroring them) and seven blocks of four
// corners from 13 on, each a lower and an upper point; filled by
// build_a_frig.
constexpr int FRIG_PAIRS = 41;
extern float frig_pxyz[FRIG_PAIRS][2][3];
// The jack-up rig's blocks (helideck slab, hull, deck module, derrick
// column), four corners each with a lower and an upper point; filled by
// build_a_opla.
constexpr int OPLA_PAIRS = 16;
extern float opla_pxyz[OPLA_PAIRS][2][3];
// The drilling platform's boxes, four corners each (bottom and top point),
// and its three crane tips; filled by build_a_orig.
constexpr int PF_BOXES = 25, ORIG_POINTS = 4 * PF_BOXES;
extern float orig_pxyz[ORIG_POINTS][2][3];
extern float orig_crane_tip[3][3];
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

// ---- supplied from above ----------------------------------------------------
// What the scenery objects call in the subsystems above them: one table,
// filled once by the program at start-up with the routines that do the work
// (each declared in its own folder's header). An entry left empty draws
// nothing (the landing-light and cloud-shadow coordinates are (0, 0)).
struct scenery_objects_imports_struct {
    // The landing light on and off around the runways' drawing, and a
    // point's (s, t) in its pool (turn_lite_on, turn_lite_off, ret_lite_st,
    // render/).
    void (*turn_lite_on)();
    void (*turn_lite_off)();
    void (*ret_lite_st)(const float* xyz, float* st);
    // A point's (s, t) in the cloud-shadow layer over the runways
    // (ret_shadow_st, render/).
    void (*ret_shadow_st)(const float* xyz, float* st);
    // A standing person at the airports' edges (OGL_person, render/).
    void (*OGL_person)(float x, float y, float z, float psi, float wave_offset);
    // What the land textures carry in the cells near the eye, in the
    // ground-cover pass (plot_cus_spec, render/).
    void (*plot_cus_spec)();
    // The recorded flight path in the scene (plot_flight_path_3d, render/).
    void (*plot_flight_path_3d)();
    // The head-up display's path-guidance hoops (HUD_HOOPS_plot, panel/).
    void (*HUD_HOOPS_plot)();
    // The lines on the ground before the airports, the taxiway lines after
    // them (plot_vectors1, plot_vectors2, render/).
    void (*plot_vectors1)();
    void (*plot_vectors2)();
};
extern scenery_objects_imports_struct scenery_objects_imports;
