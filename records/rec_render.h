// The renderer's state `ren`, the terrain's drawn-cell map and the cloud-density grid.
#pragma once

#include <cstdint>

constexpr int REN_TEXES = 9142;        // texture indices 0 ... 9141
constexpr int REN_LANDUSE_CODES = 97;  // land-use codes 0 ... 96
constexpr int REN_LAND_TEXES = 49;     // land-use textures

// What the rendering options' widgets let the user set; values from a file
// or a packet are held to them: the field of view in degrees and the
// renders per frame of a dome display.
constexpr float REN_FOV_MIN = 15.0f, REN_FOV_MAX = 160.0f;
// The night factor above which the lights come on: cockpit, aircraft and
// airport lights alike. A bright but hazy day keeps the factor a little
// above 0, short of this.
constexpr float REN_LITES_ON_RAT = 0.25f;
constexpr int REN_ELUM_RENDERS_MAX = 4;

struct ren_struct {
    // driver capabilities, written once at start-up
    int num_tex_units;
    float max_iso;

    // drawing
    float current_alpha;  // fade factor every colour helper multiplies into alpha
    int night_vision_on;
    int sunglasses_on;
    int trans_panel;
    int show_path;
    float lite_rat_on;  // 0 by day rising to 1 at night

    // views
    int view_type_act;  // the current view command; cockpit views 1500 ... 1520
    int cockpit_lite_on;
    int view_bmp_avail[9];  // the aircraft's own panel image of each view was found

    // land-use textures
    int num_land_texes;
    int tex_of_use[REN_LANDUSE_CODES];
    char tex_is_water[REN_LAND_TEXES];

    // texture sizes per texture index
    float tex_dx_tot[REN_TEXES], tex_dy_tot[REN_TEXES];  // texture size in pixels
    float tex_dx_vis[REN_TEXES], tex_dy_vis[REN_TEXES];  // image size in pixels
    int tex_vram[REN_TEXES];                             // bytes uploaded

    // cars of the current pass
    int car_size;

    // view and drawing settings the preference files keep
    float FOV;                               // lateral field of view, degrees
    float off_lat_rat, off_vrt_rat;          // view centre offsets, ratios
    float off_lat_deg, off_vrt_deg;          // view direction offsets, degrees
    float sel_cld_num_rat, sel_cld_rad_rat;  // cloud puff count and size settings
    int draw_shadows;
    int elum_renders;
    int elum_dx, elum_dy;
    float elum_ref_psi, elum_ref_the, elum_ref_phi;
    float off_phi_deg;    // view roll offset, degrees
    int aglevel, agdist;  // ground-object density and distance settings

    // brightness and lighting
    float hud_brt, pan_brt, ins_brt;  // HUD, panel and instrument brightness 0 ... 1
    float apt_lite_rat;               // airport light brightness
    int ground_is_vis;                // the ground is visible this frame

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
    int DL_planet_map;                       // the textured planet globe of the map screens; 0 when none
    int DL_carr, DL_frig, DL_opla, DL_orig;  // ships and offshore structures

    // camera and spot-view points, region frame, m
    float view_xyz[3];
    float spot_x, spot_y, spot_z;
    int DL_planet_real;  // the whole planet seen from far away; 0 when none
    // set by a flight start
    int mouse_look;    // the view follows the mouse
    float local_y_vp;  // ground height under the viewpoint, local m

    // view requests of the menu commands 1500 ... 1539, taken by the camera
    // on its next frame (-1 none)
    int view_menu_TYPE;    // a view type
    int view_menu_ACTION;  // a one-shot view action
    // ---- object drawing: camera, planet curvature and the light scratch
    float deg_per_mtr_x, deg_per_mtr_z;  // curvature tilt across the region, degrees per m east, south
    float zoom_act;                      // current zoom factor
    float final_psi, final_the;          // camera heading and pitch, degrees
    int tex_lites;                       // lights drawn as textured sprites in the current block
    float size_prv;                      // point size last set by the lights
    float size_mult;                     // sprite size factor
    float x_matrix, y_matrix, z_matrix;  // instance relative to the camera, m
    float the_matrix;
    char matrix_is_tilted;
    float psi_matrix, phi_matrix;
    // ---- the terrain pass's cell box and water colour, read by the
    // cell-based passes after it
    int i1_plot, i2_plot, j1_plot, j2_plot;  // cells drawn this render, inclusive
    float wat_rgb[3];                        // water colour

    // ---- the rest of the record, in the order of its groups
    // texture bookkeeping
    float tex_tiles[REN_LAND_TEXES];  // per land texture: picture width / height, s repeat
    // visibility
    int stars_are_vis;  // stars, sun and moon are drawn
    // camera
    float mouse_look_os_psi, mouse_look_os_the;  // mouse-look offsets, degrees
    int wpn_to_track;                            // weapon slot the weapon view follows; below 0 none
    int view_is_external;                        // the active view looks at the aircraft from outside
    int vert1, vert2;                            // extra roll of the whole view by -90 / +90 degrees
    int view_oct;                                // 45-degree octant 1 ... 8 of the view heading
    float view_lat, view_lon, view_ele;          // eye latitude, longitude (degrees), elevation (m)
    float basic_the, basic_psi, basic_phi;       // attitude of the camera's base frame
    float final_phi;                             // world roll of the view
    float sin_final_the, cos_final_the, sin_final_psi, cos_final_psi, sin_final_phi, cos_final_phi;
    float spot_vx, spot_vy, spot_vz;     // drift of the moving-spot view, m/s
    float circ_dist;                     // requested orbit distance, m
    float circ_psi_rad, circ_the_rad;    // requested orbit heading and pitch
    float cock_the, cock_psi, cock_phi;  // look offsets relative to the base frame
    float zoom_req;                      // requested magnification 1 ... 5000
    float plan_zoom;                     // zoom of the plan (map) view
    // visible-ground area and terrain window
    float x0_cone_ground, z0_cone_ground, x1_cone_ground, z1_cone_ground;
    float x2_cone_ground, z2_cone_ground, x3_cone_ground, z3_cone_ground;
    float cone_buffer_ground;  // culling margin, m
    float cone_dissqr_ground;  // squared culling radius, m^2
    float xyz_lo_cone_ground[3], xyz_hi_cone_ground[3];
    float xyz_lo_cone_sky[3], xyz_hi_cone_sky[3];  // box around the view pyramid out to the sky visibility
    int ic_plot, jc_plot;                          // grid cell under the eye
    // light and colour: tables by sky condition (clean, misty, foggy, hialt,
    // ocast) and time row, then this render's values
    float raw_sun_amb[5][512][3], raw_sun_dir[5][512][3];
    float raw_sun_rgb[5][512][3], raw_mon_rgb[5][512][3];
    float raw_wat_rgb[5][512][3];
    float raw_cld_drk[5][512][3], raw_cld_lgt[5][512][3];
    unsigned char raw_sky_256[5][16][64][16][3];
    float lgt_amb[3], lgt_dir[3];  // ambient and diffuse colour of light 0
    float sun_rgb[3], mon_rgb[3];
    float cld_drk[3], cld_lgt[3];
    unsigned char sky_256[16][64][3];  // sky texture: elevation row, azimuth column, channel
    float fog_rgb[4];                  // element 3 stays 0
    float sin_azi_any, cos_azi_any, sin_dec_any, cos_dec_any;
    float lgt_dx_by_dy, lgt_dz_by_dy;  // unit vector towards the sun, east and south over up
    float glare_rat;                   // sun dazzle 0 ... 1
    // ground overlay layers
    int plot_lan_litemap;   // the landing-light patch is drawn this render
    int plot_sun_reflect;   // the sun reflection on water is drawn this render
    float shadow_alpha;     // darkness of the cloud shadow
    int shadow_build_tex;   // slot the cloud-shadow image is built in
    int sha_or_lit_or_sun;  // any of the three overlay layers is on
    float shad_yc;          // height of the cloud-shadow projection plane
    float light_xyz[3];     // landing-light spot (light 1)
    float light_x_cen, light_z_cen;
    float light_ds_dx, light_ds_dz, light_dt_dx, light_dt_dz;
    float reflect_ds_dx, reflect_ds_dz, reflect_dt_dx, reflect_dt_dz;
    float wave_osx_units, wave_osz_units;
    float sin_wave_psi_tpu, cos_wave_psi_tpu;
    // cloud field
    int max_puf_num;                        // placement tries per bucket
    float act_puf_rad;                      // nominal puff radius, m
    float cld_buc_dh;                       // height of one cloud bucket
    float parcel_dx, parcel_dz, parcel_dh;  // size of one density parcel
    // display lists
    int DL_stars[6];  // stars by magnitude class
};

extern ren_struct ren;

// The fog's end of the render under way, in metres along the view axis
// (the fog is full there); 0 until a render has set its fog. Defined and
// set by the renderer, read by the scenery objects' culling.
extern float scene_fog_end;

// 1 for each cell of the current box the terrain drew in this render.
extern char ter_inrange[451][401];
// Texture code of each grid cell, and the land and mask textures of each of
// the four borders of a transition cell.
extern uint16_t PLOT_planetex[451][401];
extern uint16_t BORD_planetex[451][401][4];
extern uint16_t BORD_alphatex[451][401][4];

// The cloud-density grid over the cloud field, indexed x, height, z.
constexpr int CLD_GRID_X = 256, CLD_GRID_Y = 64, CLD_GRID_Z = 256;
extern float parcel_rho[CLD_GRID_X][CLD_GRID_Y][CLD_GRID_Z];
