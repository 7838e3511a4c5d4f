// The 3-D world renderer: its record `ren` and the routines other
// subsystems call.
#pragma once

#include "platform/platform.h"
#include "flightmodel/flightmodel.h"

#include "records/rec_render.h"  // REN_LAND_TEXES

#include <string>
#include <vector>

// The water and cloud-shadow layers (the scenery objects reach the
// cloud-shadow layer through scenery_objects_imports).
// The animated water texture of the moment (advances the animation).
int water_tex();
// (s, t) of a region point for the water layer and the cloud-shadow layer.
void ret_water_st(const float* xyz, float* st);
void ret_shadow_st(const float* xyz, float* st);
// (s, t) of a region point for the sun glitter and the landing-light pool.
void ret_reflect_st(const float* xyz, float* st);
void ret_lite_st(const float* xyz, float* st);
// Light 1 at the landing-light spot, and the water under it in its clean
// high-sun colour; off again.
void turn_lite_on();
void turn_lite_off();
// Drawing state and colour of a water pass (unlit, tinted) or a land pass
// (lit white, blended when is_clear): tex units 1 ... 3, fog 0 on / 1 off,
// deR 8 / 9 depth test on / off, deW 10 / 11 depth writes on / off.
void set_water_land_color_state(int is_water, char is_clear, int tex, int fog, int deR, int deW);


// 1 in the scenery editor, whose start-up and land textures differ: it
// loads no chatter, stars, world table or regional textures (set at its
// start, before the first start-up stage).
extern int ren_editor;
// The scenery editor's stages of init_world_rendering (below): 2 the
// water textures after a texture-resolution change, 4 the land textures and
// grid data of its tile; others nothing.
void init_world_rendering_editor(int init_type);
// Cuts the quarter (i_os, j_os) of semi_dx x semi_dy pixels out of the mask
// picture held in scratch_array (4 bytes a pixel, rows of full_dx pixels)
// and uploads its alpha as the mip-mapped alpha texture `tex`.
void border_make_texture(int tex, int full_dx, int semi_dx, int semi_dy, int i_os, int j_os,
                         const std::string& path);
// Which corners of a cell whose corners 0 ... 3 carry t0 ... t3 carry t, as
// a mask index 0 ... 14 (0 none or all four).
int border_which_index(int t0, int t1, int t2, int t3, int t);
// A diagonal transition (mask 13 or 14) of cell (i, j) stays one band: over
// the body codes that say so, or with mostly water around the cell.
bool border_is_land_bridge(int i, int j, int which_border);
// The picture of land-use texture t and its four corner-border pictures
// ("_C1.bmp" ... "_C4.bmp"), relative to the bitmaps folder, for the region
// folder that holds (lat, lon) in degrees (render/load/load_border.cpp). The
// simulator and the scenery editor put it into platform_imports for the
// start-up's land-use check.
void border_get_tex_paths(int t, std::string* tex_path, std::string* border_path_1,
                          std::string* border_path_2, std::string* border_path_3,
                          std::string* border_path_4, float lat, float lon);

// What the star-catalogue reader hands over: a new list for magnitude class
// k, the end of the open list, one star's vertex.
struct star_sink {
    virtual void open_list(int k) = 0;
    virtual void close_list() = 0;
    virtual void vertex(float x, float y, float z) = 0;
    virtual ~star_sink() = default;
};
// Reads the star catalogue file `path` (header "I"/"A", "740", then RA
// hours, Dec degrees, magnitude per line in ascending magnitude) into the
// sink; 0 when the file is missing or its header wrong. A list left open at
// the end is closed; stars outside a list are dropped. What a damaged file
// loses goes to *fault when given: a file that is there but no star table,
// or each bad row by its line with its own fault (a right ascension that is
// no number, which is skipped; a star after the row that closes the list),
// the first three named and the rest counted; empty when nothing is lost.
int stars_read(const std::string& path, star_sink* sink, std::string* fault = nullptr);

// ---- the world's 3-D object models (vec_mod) and the planet, drawn
// DL_type 0 compiles level L into its day (nite 0) or night display list;
// 1 draws an instance at (x, y, z) with heading, pitch and roll, its level
// chosen by distance, and runs its lights, movie quads, smoke and (with
// check_elev) the hard-roof test; 2 draws level L directly in the current
// matrix.
void plot_build_obj(int M, int L, float x, float y, float z, float psi, float the, float phi, int nite,
                    int DL_type, int check_elev);
// The drawing state for primitives of command code new_state (0 neutral).
void OBJ_setstate(int new_state);
// One smoke puff from smoke command C of the instance at (x, y, z), heading psi.
void poly_puff(int M, int L, int C, float x, float y, float z, float psi);
// A model the world has just read: per level its normals, then its day and
// night display lists; then the platform's neutral drawing state, which the
// next drawing starts from.
void obj_compile_lists(int M);
// The planet globe's display list (ren.DL_planet_map, any held one
// deleted): a unit sphere of 1-degree quads in two halves textured 386 and
// 387, the south pole at -y, longitude -180 at -x and growing towards +z.
void planet_build_globe();
// The real planet's display list (ren.DL_planet_real, any held one deleted)
// over the points planet_xyz the region's last load stage has set.
void planet_build_sphere();

// ---- auto-placed scenery on the terrain cells
// One entry of a land texture's placement file: where in a cell it stands
// (fractions of the cell from its corner (i, j), scattered by up to ran_xz),
// the chance of it standing in a cell, and what it is. Road points also
// carry the state of the car that drives from them to nex_road.
struct ag_obj_struct {
    float rat_x, rat_z, ran_xz, chance;
    float psi;                   // heading, degrees (objects, parked cars, the road car)
    int index1, index2;          // the object's models: one is picked from index1 ... index2
    float y;                     // light height above the ground, m
    float r, g, b;               // light colour, 0 ... 1
    int tre_type;                // tree picture (8 x 8) or forest picture (2 x 2)
    int nex_road;                // position of the next point of the road loop
    char act_brake;              // the road car brakes
    char act_blink;              // its turn signal: 1 none, 0 to lower, 2 to higher headings
    int act_road;                // road point its current segment starts at
    float act_ratio;             // share of that segment covered
    float act_rat_x, act_rat_z;  // where it is, in cell fractions
};
struct ag_struct {
    std::vector<ag_obj_struct> obj;
};
// Lists of a land texture: 0 objects, 1 trees, 2 forest patches, 3 lights,
// 4 parked cars, 5 road points.
inline constexpr int AG_LISTS = 6;
extern ag_struct ag[REN_LAND_TEXES][AG_LISTS];
extern const ag_obj_struct zero_ag_obj;

// Empties every list.
void init_tex_specs();
// Fills the lists of land texture t from its placement file (none: empty
// lists); loads the objects it names. Faults in the file are fatal alerts.
void grab_tex_specs(const std::string& spec_path, int t);
// Once per render, in the ground-cover pass: the objects the tiles place in
// the visible cells, then what the land textures carry in the cells near
// the eye (objects, lights, trees, forests, cars into vec_any_car, the road
// cars' motion), then the people and cars at the airports' edges.
void plot_cus_spec();
// Height of the terrain at (x, z) on the plane of the triangle of cell
// (i, j) on that side of its diagonal (also past the cell's edge).
float hs_h(int i, int j, float x, float z);
// The cloud-shadow (s, t) of a point, in a pair the next call overwrites.
const float* ret_shadow_st(const float* xyz);
// One tree billboard standing at (x, y, z), picture `type`, inside the
// caller's quad batch; shadow 1 also sets its cloud-shadow coordinate.
void OGL_tree(float x, float y, float z, int type, int shadow);

// Rebuilds the cloud field from the weather settings (the weather screen
// calls it while its settings change).
void cloud_update_vars();
// The cloud-density parcel of local point (x, y, z): i east-west and k
// north-south within 0 ... 255 (the field repeats), j the level within
// 0 ... 63. An offset that is no number or beyond any region gives 0; a
// field without extent gives 127 and level 31.
void cloud_parcel_index(float x, float y, float z, int* i, int* j, int* k);

// Staged start-up of the renderer: 0 defaults and the general preference
// file, 1 star catalogue, 2 world textures, 3 the per-planet tables once the
// navigation data is loaded, 4 the land-use textures and the drawing data of
// the loaded grid (the world calls stages 3 and 4 through world_imports).
void init_world_rendering(int init_type);
// Frames drawn so far: the frame driver (WORLD_scene_all_cases, sim/sim.h)
// advances it once per frame, before its renders, so that what acts once
// per frame (panel input) can tell the first render of a frame from the
// others.
extern unsigned scene_frame_serial;
// Views that show the panel picture behind the 3-D view, and views that
// show the 2-D panel (the frame's panel step and the world's clip ask).
bool scene_background_view(int view_type);
bool scene_panel_view(int view_type);
// The fog's end of the render under way, scene_fog_end: records/rec_render.h
// (set by WORLD_scene_per_dome).
// The camera of one render: takes the view type and the one-shot view
// action the view commands left in ren (the replay switch among them),
// clears both, places the eye and sets the view angles, zoom and
// projection window.
void WORLD_view_per_frame();
// One render of the scene into the current frame buffer: camera, set-up,
// sky, world passes and the windshield, offering the plug-in drawing
// phases 1 ... 12 (the frame draws the panel and the overlay over it). It
// resets the surface record under the user's aircraft (env: surf_tex,
// roughness, rwy_wrl_over, over_carr, over_frig, over_obs) before the world
// passes, which set it again.
void WORLD_scene_per_dome();
// The surface record under the user's aircraft back to open ground (grass,
// no roughness, no runway, deck or roof), as each render starts it before
// its passes find the surface again.
void scene_surface_reset();
// The 2-D overlay of a render, over its HUD: tints, mouse aids, replay bar,
// warning and status texts, text display, checklist, spoken text or ATC
// menu, data rows, and the g-load and glare veil.
void WORLD_scene_2d_overlay();
// Palette entry 42, the lit-instrument colour: 0 instrument brightness
// raised to the manual lighting factors, 1 instrument brightness, 2 HUD
// brightness. Any other value is a fatal error.
void set_lit_ins(int col_type);
// A standing person 1.9 m tall, feet at (x, y, z), facing heading psi
// (degrees), one arm waving; wave_offset (s) shifts the wave's phase.
void OGL_person(float x, float y, float z, float psi, float wave_offset);
// Between OGL_people_begin and OGL_people_end the persons go out as one run
// of quads laid out in the current frame, with one texture bind for all:
// no other drawing or matrix change may come in between. Elsewhere each
// person is drawn alone, in a frame of its own.
void OGL_people_begin();
void OGL_people_end();
// The terrain grid of the loaded region from the node positions xyz: dims 3
// the 3-D world, 2 the map; all_cells 0 only the visible cells; borders 1
// with the transition passes.
void terrain_grid_2d_3d(float (*xyz)[401][3], int dims, int all_cells, int borders);
// The lines on the ground, in the ground-cover pass (the scenery objects
// call them through scenery_objects_imports): rivers, roads, trails and
// railways with their bridges, power lines, and the highway cars of the
// visible cells (moved, and the near ones listed in vec_any_car).
void plot_vectors1();
// Taxiway lines within 4000 m of the viewer.
void plot_vectors2();
// The clouds, in the world frame.
void cloud_plot();
// Moves and draws the smoke puffs, in the world frame.
void plot_puffs();
// Rain or snow streaks around the viewer.
void OGL_rain();
// Windshield overlays in the 2-D projection; is_frontview 1 in the forward
// cockpit views.
void OGL_windshield_effects(int is_frontview, float hail_rat, float ice_rat);
// The recorded flight path in the scene, as ren.show_path asks (0 and 4
// draw nothing).
void plot_flight_path_3d();

// Adds one smoke, dust or spray puff at world (x, y, z) moving with (vx, vy,
// vz), of nominal size size1 (m), colour code color1 and opacity alpha1 (the
// world and the flight model call it through their tables).
void spawn_puff(float x, float y, float z, float vx, float vy, float vz, float size1, int color1,
                float alpha1);
// The weather-radar picture clipped to (x1, y1)-(x2, y2) from the drawing
// origin: the texture's (0, 0) on (x1_text, y1_text), (1, 1) on (x2_text,
// y2_text), tinted by palette colour col at alpha, turned by -psi degrees.
void radar_tex_plot(float x1_clip, float y1_clip, float x2_clip, float y2_clip, float x1_text,
                    float y1_text, float x2_text, float y2_text, int col, float alpha, float psi);

// ---- supplied from above ----------------------------------------------------
// What the renderer calls in the subsystems above it: one table, filled once
// by the program at start-up with the routines that do the work (each
// declared in its own folder's header). An entry left empty draws nothing.
struct render_imports_struct {
    // Starts the user's flight at the end of the start-up stages
    // (init_flt_0, sim/start/).
    void (*init_flt_0)(int type_start1, int type_start2);
    // Whether the objects' night lights draw as sprites, the user's setting
    // (SIM_draw_tex_lites, sim/start/). Left as it is: 0, points.
    int (*SIM_draw_tex_lites)();
};
extern render_imports_struct render_imports;
