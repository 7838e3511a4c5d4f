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
// Items of later work, called by the passes.
void manage_ships();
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
// The light set-up for lights given in world coordinates (the airports',
// the auto-placed scenery's): GL points, or camera-facing sprites when the
// settings draw textured lights; and its finish.
void util_point_lites_begin();
void util_point_lites_end();
// The x and y axes, `size` long, in the world's frame of a sprite that faces
// the camera (turned by -final_psi about y, then by final_the about x).
void util_camera_axes(float size, float right[3], float up[3]);
// A deployed drag chute at chute_xyz trailing along chute_vec, of area S,
// opened to rat (0 ... 1).
void plot_chute(float* chute_xyz, float* chute_vec, float S, float rat);

// The region frame's converters in single precision: a geographic point
// (degrees, m above the sphere) to local x, y, z (m) and back.
void xyz_with_latlonel(float* x, float* y, float* z, double lat, double lon, double ele);
void latlonel_with_xyz(float* lat, float* lon, float* ele, double x, double y, double z);
