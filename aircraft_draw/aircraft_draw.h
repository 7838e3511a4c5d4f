// Aircraft drawing: the aircraft, its stores and their effects in the scene
// and on the set-up screens.
#pragma once

#include "platform/platform.h"
#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"

// The stores' flight (force_weapons, attach_weapon, integ_weapons) and the
// moving parts (update_def_angles, control_crat): flightmodel/flightmodel.h.
// The user aircraft's panel picture of kind t into *path: 0 its own picture
// of view view_sel (0 forward ... 7 left-front, 8 lit), 1 the picture of its
// folder, 2 the default picture of its cockpit type; any other kind, or a
// cockpit type outside 0 ... 7, leaves *path as it is.
void panel_path(int t, int view_sel, std::string* path);
// The default panel picture of a cockpit type, nullptr outside 0 ... 7.
const char* panel_default_path(int cockpit_type);
// Builds aircraft p's drawable geometry and paint from veh[p] (the aircraft
// load calls it through aircraft_imports).
void load_plane_geo(int load_tex, int dump_start, int touch_up, int p);
// Steps of the aircraft geometry build that need no OpenGL, for aircraft p:
// wing and blade sections, body meshes, normals and paint coordinates of
// every present part and carried store (load_plane_geo runs them first).
void load_plane_mesh(int p);
// To be called after aircraft p's mesh rows (positions, normals, paint
// coordinates) are written other than by load_plane_mesh, which calls it: the
// drawing's buffers made from them are made again at the next draw.
void ad_mesh_changed(int p);
// The largest of three values.
float fltmax3(float a, float b, float c);
// Everything of aircraft slot p that a borrowed draw may move: the whole
// flight record and the fields of the aircraft that update_def_angles and
// the lenders set (gear, spoilers, sweep, dihedral, incidence, gear legs and
// doors). Lend, set the slot's pose and state, run update_def_angles, draw,
// give back: the slot is then bit for bit what it was.
// clang-format off
#define AD_LENT_VEH(X)                                                                      \
    X(gear_deploy) X(spo1_up) X(sweepnow) X(dihednow) X(incnow) X(gear_latN) X(gear_lonN)  \
        X(gear_axiN) X(gear_xnodef) X(gear_ynodef) X(gear_znodef) X(gear_door_ang_now)
// clang-format on
struct ad_slot_lent {
#define AD_LENT_FIELD(f) decltype(veh_struct::f) f;
    AD_LENT_VEH(AD_LENT_FIELD)
#undef AD_LENT_FIELD
    flt_struct flight;
};
void ad_slot_lend(ad_slot_lent* s, int p);
void ad_slot_give_back(const ad_slot_lent* s, int p);
// Draws aircraft slot p into the 3-D scene. ren_type 0: its lights only, in
// the world frame; 1: everything (shadow, cockpit object, parts, gear doors,
// lights), in the world frame; 2: everything, with the modelview already in
// the aircraft's body frame. The modelview is left as found.
void plot_plane_3D(int p, int ren_type);
// Draws aircraft slot p with its stores inside the interface rectangle
// x1, y1 (lower left) ... x2, y2, with its own projection, light and fog;
// leaves the interface's 2-D projection and no scissor.
void plot_plane_2D(float x1, float y1, float x2, float y2, int p);
// Weapon slot w of aircraft p, carried or in flight, in the world frame.
void plot_weapon(int p, int w);
// The laser beams of every carried laser and the gun and rocket projectiles
// in flight, in the world frame.
void plot_weapons();
// A dark mark and rising smoke where each released store of the user's
// aircraft came down.
void plot_explosions();
// One exhaust flame with texture tex at the nozzle (x, y, z) of engine en of
// aircraft p (-1: the JATO bottle), its thrust line tilted by vert and side
// (degrees), turned by proprot about the rotor to a blade tip for tip
// rockets; length and nozzle radius in metres, brightness the alpha before
// flicker. Leaves face culling on, blending on and depth writes off.
void draw_flame(int tex, int p, int en, float x, float y, float z, float vert, float side, float proprot, float len,
                float rad, float brt);
// One vector of the user aircraft's force display from (x, y, z): a force or
// velocity at thrust point en (below 8), or the lift, drag and side force of
// element el of winged part en turned into the element's flow; scaled by
// scn.vis_scale.
void draw_force(float x, float y, float z, float fx, float fy, float fz, int en, int el, char is_velocity);
// One part slot en (0 ... 72) of aircraft p in the current body frame, moved
// by the frame's deflections; the matrix and front face are left as found.
void plot_plane_part(int p, int en);
// One deployable panel of the element at root station s of winged part en:
// the skin strip from chord point fr_1 (fraction towards the next point)
// towards fr_1 + dir, turned by ang (degrees, mirrored on the left side)
// about its hinge line.
void draw_sbrk(int p, int en, int s, float fr_1, int dir, float ang);

// ---- supplied from above ----------------------------------------------------
// What aircraft drawing calls in the subsystems above it: one table, filled
// once by the program at start-up with the routines that do the work (each
// declared in its own folder's header). An entry left empty draws nothing
// (the camera axes are zero, every aircraft slot is the simulator's).
struct aircraft_draw_imports_struct {
    // One point light of the aircraft's lights (util_point_lite_draw,
    // scenery_objects/).
    void (*util_point_lite_draw)(float x, float y, float z, float r, float g, float b, float m, float k, int seed,
                                 int glow, int test, int strobe);
    // The axes of a sprite facing the camera, for the projectiles'
    // sprites (util_camera_axes, scenery_objects/).
    void (*util_camera_axes)(float size, float right[3], float up[3]);
    // A store's deployed drag chute (plot_chute, scenery_objects/).
    void (*plot_chute)(float* chute_xyz, float* chute_vec, float S, float rat);
    // The number of aircraft slots the simulator moves itself
    // (AVPGetNumberPlanesToHandle, net/: named for what the drawing asks,
    // not for the plug-in host that answers).
    int (*planes_to_handle)(int numacf, int flag);
    // The cockpit object, a 3-D object model drawn with the aircraft
    // (plot_build_obj, render/).
    void (*plot_build_obj)(int M, int L, float x, float y, float z, float psi, float the, float phi, int nite,
                           int DL_type, int check_elev);
};
extern aircraft_draw_imports_struct aircraft_draw_imports;
