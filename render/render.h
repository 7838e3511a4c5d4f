// The 3-D world renderer: its record `ren` and the routines other
// subsystems call.
#pragma once

#include "platform/platform.h"

constexpr int REN_TEXES = 9142;        // texture indices 0 ... 9141
constexpr int REN_LANDUSE_CODES = 97;  // land-use codes 0 ... 96
constexpr int REN_LAND_TEXES = 49;     // land-use textures

struct ren_struct {
    // driver capabilities, written once at start-up
    int num_tex_units;
    float max_iso;

    // drawing
    float current_alpha;       // fade factor every colour helper multiplies into alpha
    int night_vision_on;
    int sunglasses_on;
    int trans_panel;
    int show_path;
    float lite_rat_on;         // 0 by day rising to 1 at night

    // views
    int view_type_act;         // the current view command; cockpit views 1500 ... 1520
    int cockpit_lite_on;
    int view_bmp_avail[9];     // the aircraft's own panel image of each view was found

    // land-use textures
    int num_land_texes;
    int tex_of_use[REN_LANDUSE_CODES];
    char tex_is_water[REN_LAND_TEXES];

    // texture sizes per texture index
    float tex_dx_tot[REN_TEXES], tex_dy_tot[REN_TEXES];   // texture size in pixels
    float tex_dx_vis[REN_TEXES], tex_dy_vis[REN_TEXES];   // image size in pixels
    int tex_vram[REN_TEXES];                             // bytes uploaded

    // cars of the current pass
    int car_size;

    // view and drawing settings the preference files keep
    float FOV;                           // lateral field of view, degrees
    float off_lat_rat, off_vrt_rat;      // view centre offsets, ratios
    float off_lat_deg, off_vrt_deg;      // view direction offsets, degrees
    float sel_cld_num_rat, sel_cld_rad_rat;   // cloud puff count and size settings
    int draw_shadows;
    int elum_renders;
    int elum_dx, elum_dy;
    float elum_ref_psi, elum_ref_the, elum_ref_phi;
    float off_phi_deg;                   // view roll offset, degrees
    int aglevel, agdist;                 // ground-object density and distance settings

    // brightness and lighting
    float hud_brt, pan_brt, ins_brt;     // HUD, panel and instrument brightness 0 ... 1
    float apt_lite_rat;                  // airport light brightness
    int ground_is_vis;                   // the ground is visible this frame

    // display lists made at start-up
    int DL_balloon;
    int DL_vett0, DL_vett1, DL_vett2, DL_vett3, DL_vett4, DL_vett5, DL_vett6, DL_vett7;
    int DL_cop, DL_fire, DL_tractor, DL_boat;

    // the cloud field: origin of its first cell (local m, drifting with the
    // wind), its extent, one cell, and the mapping of its shadow texture
    float cld_buc00_origin_x, cld_buc00_origin_z;
    float all_bucs_dx, all_bucs_dz, all_bucs_dh;
    float cld_buc_dx, cld_buc_dz;
    int shadow_final_tex;
    float shad_x1, shad_z1;
    float shad_dspm, shad_dtpm;
    int DL_planet_map;       // the textured planet globe of the map screens; 0 when none
    int DL_carr, DL_frig, DL_opla, DL_orig;   // ships and offshore structures

    // camera and spot-view points, region frame, m
    float view_xyz[3];
    float spot_x, spot_y, spot_z;
    int DL_planet_real;      // the whole planet seen from far away; 0 when none
    // set by a flight start
    int mouse_look;          // the view follows the mouse
    float local_y_vp;        // ground height under the viewpoint, local m

    // view requests of the menu commands 1500 ... 1539, taken by the camera
    // on its next frame (-1 none)
    int view_menu_TYPE;      // a view type
    int view_menu_ACTION;    // a one-shot view action
    // ---- object drawing: camera, planet curvature and the light scratch
    float deg_per_mtr_x, deg_per_mtr_z;   // curvature tilt across the region, degrees per m east, south
    float zoom_act;                       // current zoom factor
    float final_psi, final_the;           // camera heading and pitch, degrees
    int tex_lites;                        // lights drawn as textured sprites in the current block
    float size_prv;                       // point size last set by the lights
    float size_mult;                      // sprite size factor
    float x_matrix, y_matrix, z_matrix;   // instance relative to the camera, m
    float the_matrix;
    char matrix_is_tilted;
    float psi_matrix, phi_matrix;
    // ---- the terrain pass's cell box and water colour, read by the
    // cell-based passes after it
    int i1_plot, i2_plot, j1_plot, j2_plot;   // cells drawn this render, inclusive
    float wat_rgb[3];                         // water colour

    // ---- the rest of the record, in the order of its groups
    // texture bookkeeping
    float tex_tiles[REN_LAND_TEXES];   // per land texture: picture width / height, s repeat
    // visibility
    int stars_are_vis;                 // stars, sun and moon are drawn
    // camera
    float mouse_look_os_psi, mouse_look_os_the;   // mouse-look offsets, degrees
    int wpn_to_track;                  // weapon slot the weapon view follows; below 0 none
    int view_is_external;              // the active view looks at the aircraft from outside
    int vert1, vert2;                  // extra roll of the whole view by -90 / +90 degrees
    int view_oct;                      // 45-degree octant 1 ... 8 of the view heading
    float view_lat, view_lon, view_ele;   // eye latitude, longitude (degrees), elevation (m)
    float basic_the, basic_psi, basic_phi;   // attitude of the camera's base frame
    float final_phi;                   // world roll of the view
    float sin_final_the, cos_final_the, sin_final_psi, cos_final_psi, sin_final_phi, cos_final_phi;
    float spot_vx, spot_vy, spot_vz;   // drift of the moving-spot view, m/s
    float circ_dist;                   // requested orbit distance, m
    float circ_psi_rad, circ_the_rad;  // requested orbit heading and pitch
    float cock_the, cock_psi, cock_phi;   // look offsets relative to the base frame
    float zoom_req;                    // requested magnification 1 ... 5000
    float plan_zoom;                   // zoom of the plan (map) view
    // visible-ground area and terrain window
    float x0_cone_ground, z0_cone_ground, x1_cone_ground, z1_cone_ground;
    float x2_cone_ground, z2_cone_ground, x3_cone_ground, z3_cone_ground;
    float cone_buffer_ground;          // culling margin, m
    float cone_dissqr_ground;          // squared culling radius, m^2
    float xyz_lo_cone_ground[3], xyz_hi_cone_ground[3];
    float xyz_lo_cone_sky[3], xyz_hi_cone_sky[3];   // box around the view pyramid out to the sky visibility
    int ic_plot, jc_plot;              // grid cell under the eye
    // light and colour: tables by sky condition (clean, misty, foggy, hialt,
    // ocast) and time row, then this render's values
    float raw_sun_amb[5][512][3], raw_sun_dir[5][512][3];
    float raw_sun_rgb[5][512][3], raw_mon_rgb[5][512][3];
    float raw_wat_rgb[5][512][3];
    float raw_cld_drk[5][512][3], raw_cld_lgt[5][512][3];
    unsigned char raw_sky_256[5][16][64][16][3];
    float lgt_amb[3], lgt_dir[3];      // ambient and diffuse colour of light 0
    float sun_rgb[3], mon_rgb[3];
    float cld_drk[3], cld_lgt[3];
    unsigned char sky_256[16][64][3];  // sky texture: elevation row, azimuth column, channel
    float fog_rgb[4];                  // element 3 stays 0
    float sin_azi_any, cos_azi_any, sin_dec_any, cos_dec_any;
    float lgt_dx_by_dy, lgt_dz_by_dy;  // unit vector towards the sun, east and south over up
    float glare_rat;                   // sun dazzle 0 ... 1
    // ground overlay layers
    int plot_lan_litemap;              // the landing-light patch is drawn this render
    int plot_sun_reflect;              // the sun reflection on water is drawn this render
    float shadow_alpha;                // darkness of the cloud shadow
    int shadow_build_tex;              // slot the cloud-shadow image is built in
    int sha_or_lit_or_sun;             // any of the three overlay layers is on
    float shad_yc;                     // height of the cloud-shadow projection plane
    float light_xyz[3];                // landing-light spot (light 1)
    float light_x_cen, light_z_cen;
    float light_ds_dx, light_ds_dz, light_dt_dx, light_dt_dz;
    float reflect_ds_dx, reflect_ds_dz, reflect_dt_dx, reflect_dt_dz;
    float wave_osx_units, wave_osz_units;
    float sin_wave_psi_tpu, cos_wave_psi_tpu;
    // cloud field
    int max_puf_num;                   // placement tries per bucket
    float act_puf_rad;                 // nominal puff radius, m
    float cld_buc_dh;                  // height of one cloud bucket
    float parcel_dx, parcel_dz, parcel_dh;   // size of one density parcel
    // display lists
    int DL_stars[6];                   // stars by magnitude class
};

extern ren_struct ren;

// 1 for each cell of the current box the terrain drew in this render.
extern char ter_inrange[451][401];
// Texture code of each grid cell, and the land and mask textures of each of
// the four borders of a transition cell.
extern uint16_t PLOT_planetex[451][401];
extern uint16_t BORD_planetex[451][401][4];
extern uint16_t BORD_alphatex[451][401][4];

// The animated water texture of the moment (advances the animation).
int water_tex();
// (s, t) of a region point for the water layer and the cloud-shadow layer.
void ret_water_st(const float* xyz, float* st);
void ret_shadow_st(const float* xyz, float* st);

// The cloud-density grid over the cloud field, indexed x, height, z.
constexpr int CLD_GRID_X = 256, CLD_GRID_Y = 64, CLD_GRID_Z = 256;
extern float parcel_rho[CLD_GRID_X][CLD_GRID_Y][CLD_GRID_Z];

// The picture of land-use texture t and its four corner-border pictures
// ("_C1.bmp" ... "_C4.bmp"), relative to the bitmaps folder, for the region
// folder that holds (lat, lon) in degrees.
void border_get_tex_paths(int t, std::string* tex_path, std::string* border_path_1,
                          std::string* border_path_2, std::string* border_path_3,
                          std::string* border_path_4, float lat, float lon);

// 1 in the scenery editor, whose start-up and land textures differ: it
// loads no chatter, stars, world table or regional textures (set at its
// start, before the first start-up stage).
extern int ren_editor;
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
// the end is closed; stars outside a list are dropped.
int stars_read(const std::string& path, star_sink* sink);

// The auto-placed scenery's texture specifications: the defaults, and the
// specification file of land texture t.
void init_tex_specs();
void grab_tex_specs(const std::string& spec_path, int t);

// Rebuilds the cloud field from the weather settings (the weather screen
// calls it while its settings change).
void cloud_update_vars();

// Staged start-up of the renderer: 0 defaults and the general preference
// file, 1 star catalogue, 2 world textures, 3 the per-planet tables once the
// navigation data is loaded, 4 the land-use textures and the drawing data of
// the loaded grid.
void init_world_rendering(int init_type);
// The 3-D scene of the flight window with panel and overlays, one frame.
void WORLD_scene_all_cases();
// Frames drawn so far: WORLD_scene_all_cases advances it once per frame,
// before its renders, so that what acts once per frame (panel input) can
// tell the first render of a frame from the others.
extern unsigned scene_frame_serial;
// The camera of one render: takes the view type and the one-shot view
// action the view commands left in ren (the replay switch among them),
// clears both, places the eye and sets the view angles, zoom and
// projection window.
void WORLD_view_per_frame();
// One render of the scene into the current frame buffer: camera, set-up,
// sky, world passes, panel and overlay, offering the plug-in drawing
// phases. It resets the surface record under the user's aircraft (env:
// surf_tex, roughness, rwy_wrl_over, over_carr, over_frig, over_obs) before
// the world passes, which set it again.
void WORLD_scene_per_dome();
// The 2-D overlay of a render: HUD, tints, mouse aids, replay bar, warning
// and status texts, text display, checklist, spoken text or ATC menu, data
// rows, and the g-load and glare veil.
void WORLD_scene_2d_overlay();
// Palette entry 42, the lit-instrument colour: 0 instrument brightness
// raised to the manual lighting factors, 1 instrument brightness, 2 HUD
// brightness. Any other value is a fatal error.
void set_lit_ins(int col_type);
// A standing person 1.9 m tall, feet at (x, y, z), facing heading psi
// (degrees), one arm waving; wave_offset (s) shifts the wave's phase.
void OGL_person(float x, float y, float z, float psi, float wave_offset);
// The terrain grid of the loaded region from the node positions xyz: dims 3
// the 3-D world, 2 the map; all_cells 0 only the visible cells; borders 1
// with the transition passes.
void terrain_grid_2d_3d(float (*xyz)[401][3], int dims, int all_cells, int borders);
// The clouds, in the world frame.
void cloud_plot();
// Moves and draws the smoke puffs, in the world frame.
void plot_puffs();
// Rain or snow streaks around the viewer.
void OGL_rain();
// Windshield overlays in the 2-D projection; is_frontview 1 in the forward
// cockpit views.
void OGL_windshield_effects(int is_frontview, float hail_rat, float ice_rat);
// The airports' pass: over a runway or taxiway strip of a local airport the
// user's aircraft gets that strip's surface, roughness and height.
void plot_airports();

// The quaternion (scalar first, over north, east, down) that turns the
// region frame into the local level at a point dlat, dlon degrees from the
// region's reference point.
void axis_shift_to_quat(float dlat, float dlon, float* q);
// Adds one smoke, dust or spray puff at world (x, y, z) moving with (vx, vy,
// vz), of nominal size size1 (m), colour code color1 and opacity alpha1.
void spawn_puff(float x, float y, float z, float vx, float vy, float vz, float size1, int color1,
                float alpha1);
