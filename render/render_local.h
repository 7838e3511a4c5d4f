// The renderer's internals shared by its files.
#pragma once

#include "render/render.h"

#include <cstdint>
#include <vector>

// Values one render hands from step to step and does not keep. Lengths in
// metres, angles in degrees.
struct scene_pass {
    // atmosphere and distances
    float view_sig_earth_rat;          // sqrt(density at the eye / 1.225), 0 ... 1
    float view_sig_planet_rat;         // the same over the planet's sea-level density
    float top_buffer, bot_buffer;      // dimming zones above a top / below a base
    float h_vis_tran_1, h_vis_tran_2;  // from near the ground to orbit
    float dis_from_ground;             // effective distance from the ground
    float h_fullvis_top[2], h_zerovis_top[2], h_zerovis_bot[2], h_fullvis_bot[2];
    int planet_geo_is_vis;  // the planet seen from orbit is drawn
    float dis_to_limb, orbit_vis_model;
    float ogl_fog_dis;   // fog end distance, m
    float far_dis;       // far distance of the world, m
    float near_dis;      // near clip distance, m
    float FOV_use;       // field of view across the window's diagonal
    float vis_dis_vert;  // visibility looking down
    // weights of the sky conditions clean, misty, foggy, hialt, ocast (sum 1)
    float rat_clean_set, rat_misty_set, rat_foggy_set, rat_hialt_set, rat_ocast_set;
    // the same weights without the haze (foggy 0): the light the cockpit
    // sees comes from the sun and the cloud's shade, not from how far one sees
    float rat_shade_set[5];            // clean, misty, foggy, hialt, ocast
    float panel_amb[3], panel_dir[3];  // that light, with this render's flashes
    // sun and moon
    float hours;            // local solar time
    float declination_deg;  // positive near the December solstice
    float side_time_hrs;    // star-rotation time, hours
    float PhaseFraction;    // moon phase 0 ... 1 (0 the moon at the sun)
    int moon_tex;           // texture slot of the moon disc, 228 ... 250
    float moon_brt;         // moon brightness 0.5 ... 1
    // per light: the sun (0), the moon (1) and the light source in use (2)
    float lgt_lat_sun_mon_any[3], lgt_azi_sun_mon_any[3], lgt_dec_sun_mon_any[3];
    float lgt_psi_sun_mon_any[3], lgt_the_sun_mon_any[3];
    float sun_use_rat, moon_use_rat;  // shares of the scene light
    // colours
    int p_ind1, p_ind2;  // light-table rows and their weights
    float p_rat1, p_rat2;
    int f_ind1, f_ind2;  // sky-table frames and their weights
    float f_rat1, f_rat2;
    float del_psi_from_sun;          // view heading minus sun heading, -180 ... 180
    float rat_socked_set;            // thick fog: the sky turns into the fog colour
    float sig_rat_top, sig_rat_bot;  // thin-air darkening of the sky's top and horizon
    float amb_lite;                  // mean scene light before flashes
    float rat_lite;                  // flash strength of this render
    float night_glare_fadeout;       // 0 ... 1, the sun's glow fades as it sets
};

// The set-up stage of a render after the camera: atmosphere, visibility
// and distances, the visible-ground area, sun and moon, lightning and the
// sky-condition weights. Draws nothing.
void scene_setup_stage(scene_pass* sp);
// The colour step: sky and light colours, panel lighting factors, the
// cockpit light, the panel pictures and the clouds' colours; then the
// ground light layers and the glare.
void scene_colour_stage(scene_pass* sp);

// The set-up stage's steps, in the order a render runs them.
// Degrees per metre east and north at the region's reference latitude.
void scene_region_scale();
// Density factors, dimming zones and the distance from the ground.
void scene_density(scene_pass* sp);
// Ground and sky visibility with the overcast dimming; the ground, star and
// planet flags.
void scene_visibility(scene_pass* sp);
// The sky visibility the weather gives, before the frame-rate governor thins
// it for speed: the light, the sky's colours and the night lights follow
// this, never the thinning.
float scene_weather_vis_sky();
// Fog, far and near distances.
void scene_distances(scene_pass* sp);
// Diagonal field of view, the visibility looking down and the view octant.
void scene_view_fov(scene_pass* sp);
// The 45-degree octant 1 ... 8 of a heading.
int scene_view_octant(float psi);
// The visible-ground area, the eye's position and ground, the cell window.
void scene_visible_ground(const scene_pass& sp);
// Sun and moon positions, moon phase and the light source in use.
void scene_sun_moon(scene_pass* sp);
// The moon's phase 0 ... 1 and its disc's texture slot (228 ... 250) on day
// `date` of the year (mnw.locl_date_jan1).
float scene_moon_phase(float date);
int scene_moon_tex(float date);
// Weights of the five pre-painted sky conditions.
void scene_sky_weights(scene_pass* sp);

// The colour step's pieces.
// Time row of the light tables (0 ... 511) and frame of the sky table
// (0 ... 15) for a sun elevation; ind2 = ind1 + 1, rat1 + rat2 = 1.
void get_time_pixels(int* ind1, int* ind2, float* rat1, float* rat2, float sun_elev);
void get_time_frames(int* ind1, int* ind2, float* rat1, float* rat2, float sun_elev);
// Adds a colour to the lights and water (all_colors: also sun, moon and
// clouds); to fog and sky only in poor visibility.
void inc_colors(float dr, float dg, float db, int all_colors);
// Light, disc, water, cloud, fog and sky colours from the tables.
void scene_colours(scene_pass* sp);
// Lightning and strobe flashes, night vision.
void scene_flashes(scene_pass* sp);
// Panel lighting factors, the night ratio, the cockpit light and the lit
// panel picture.
void scene_panel_lighting(const scene_pass& sp);
// Ambient and diffuse split with the glare of the last render.
void scene_light_split(const scene_pass& sp);
// Landing-light patch, sun reflection and cloud-shadow slots.
void scene_ground_lights(scene_pass* sp);
// Dazzle from the sun or moon.
void scene_glare(scene_pass* sp);

// The sky band, stars, meteor, sun, moon, aurora and horizon band in the
// eye-centred frame; leaves the depth function at less-or-equal.
void scene_sky(const scene_pass& sp);
// The planet seen from orbit, in world coordinates, lit by light 0.
void scene_planet();

// The sky's pieces (render/scene/scene_sky*.cpp).
// Radius at which the stars, sun, moon and aurora stand, m (the star lists
// are built at the same radius).
inline constexpr float SKY_DIS_TO_SUN = 1759.4f;
inline constexpr int SKY_STAR_LISTS = 6;
// Dip of the horizon below the level, degrees, seen from elevation ele (m):
// 0 at or below sea level, held at 45 far out.
float sky_horizon_dip(float ele);
// Row coordinate of the sky texture at the_ref degrees above the dipped
// horizon: its 16 rows span the first 30 degrees, held within the outer
// rows' middles.
float sky_band_t(float the_ref);
// Strength 0 ... 1 (the star and aurora shares may go below 0: none) of
// what stands in the sky, for the sky visibility (nm), the ambient light
// of light 0, the planet (1 Mars) and night vision.
struct sky_brightness {
    float star, aurora, sun, moon;
};
sky_brightness sky_brightness_factors(float vis_nm, const float* lgt_amb, int planet, int night_vision);
// Extra star strength in thin air: 0 at sea level, 0.6 in vacuum.
float sky_star_boost(float view_sig_earth_rat);
// Strength 0 ... 1 of star list k (0 the brightest stars) with the boost.
float sky_star_list_factor(int k, float boost);
// Mean time between meteors, s, for the weather's meteor code.
float sky_meteor_interval(int code);
// One draw of the random generator on a 10-s tick: 1 when a new meteor
// starts.
int sky_meteor_due(int code);
// Growth of the sun or moon disc near the horizon: 1 from 5 degrees of
// elevation up, 1.5 at the horizon.
float sky_disc_magnify(float elev);
// Strength of the sun's glow for the sky visibility (nm): full at 5 nm,
// thinner towards 0 and again towards the planet's terrain visibility limit.
float sky_glow_factor(float vis_nm, float max_vis_nm);
// Fade of an aurora sheet whose fold stands at cx (0 ... 1) with half-width
// dx and height dy (rest height ave_dy): 1 in shape, 0 near an edge or
// when too tall or too flat.
float sky_aurora_fade(float cx, float dx, float dy, float ave_dy);
// The stars, meteor, sun, moon and aurora when they can be seen (the
// celestial part of scene_sky).
void sky_celestial(const scene_pass& sp, float vis_nm);

// The start-up stages (render/load/): stage 1's star lists, stage 3's
// colour tables of the current planet, stage 4's grid data and land
// textures of the loaded region.
void load_stars();
void load_colour_tables();
// Shows once per file and run that a picture (file, the reader's why) could
// not be read: l1 the first line, l4 what stands in for it.
void load_picture_fault(const std::string& file, const std::string& why, const char* l1, const char* l4);
void load_region_textures();
// The 112 water pictures: seven sea states of 16 frames (slots 251 ...).
// Those of sea state `shown` (0 ... 6, as terrain_water_set gives it) are
// given to `now` (queued on the workers, whose uploads the caller flushes);
// the others to `others` (OGL_texbmp_queue as well, or a deferral).
void load_water(int shown, void (*others)(int index, int filter_type, const std::string& hard_path),
                void (*now)(int index, int filter_type, const std::string& hard_path));

// The ground detail the terrain lays over the land near the eye (slot 372):
// its picture with the mip levels that fade it out; the upload from an RGB
// picture of dx x dy (changed in place), which sets its mean to mid grey.
void terrain_detail_load();
void terrain_detail_upload(unsigned char* rgb, int dx, int dy);

// The sea state 0 ... 6 whose pictures the water shows in the weather of
// the moment (calm to high).
int terrain_water_set();
// The terrain's water animation phase 0 ... 1, which water_tex advances.
float terrain_water_phase();
void terrain_set_water_phase(float p);
// 1 (the default): the terrain sends a texture unit's environment only where
// it changes, and draws the border cells of its one pass grouped by their
// count of overlays; 0 sends every environment in full each time and groups
// those cells by texture set alone. Both draw the same picture.
extern int terrain_state_cache;

// The power-line towers of box's drawn cells within 8 nm of the eye, and the
// wires of those within 2 nm (render/terrain/terrain_towers.cpp).
void vec_draw_towers(vec_box box);

// ---- the object models (render_obj_*.cpp)
// The per-frame pass's lights and movie quads: the sprite frame of an
// instance, then one light command (1, 14, 18) or movie command (8, 16, 20).
void OBJ_lights_frame(float x, float y, float z, float psi, int nite);
void OBJ_run_light(int M, int L, int C, float x, float z, int nite);
void OBJ_run_movie(int M, int L, int C, int nite);

// ---- the clouds (render/clouds/)
// One cloud puff: x and z relative to its bucket's corner, y above sea
// level, r the half-size of its square; its lit colour and view fade; its
// squared distances from the far light point and from the eye.
struct puff_struct {
    float xyzr[4];
    float rgba[4];
    float dis_sqr_shad;
    float dis_sqr_view;
};
// One square bucket of the 8 x 8 cloud field: its puffs, their drawing
// order (farthest first) and their light order (nearest the light first),
// and the slice [p1, p2) of the light order the current relight stage takes.
struct puff_buck_struct {
    int puff_number;
    int p1, p2;
    std::vector<puff_struct> puff;
    std::vector<int32_t> view_index;
    std::vector<int32_t> shad_index;
};
inline constexpr int CLD_BUCKS = 8;
extern puff_buck_struct puff_buck[CLD_BUCKS][CLD_BUCKS];
extern const puff_struct zero_puff;
// The puff array of the bucket being sorted.
extern puff_struct* g_puff_ptr;
// The field's geometry and the three shadow textures; once.
void cloud_init_once();
// Stage 0: the bucket's light order by distance from the light; stage 1 its
// drawing order by distance from the eye; other stages only pick the bucket.
void cloud_sort_puff(int stage, int bi, int bj);
// Forgets the settings the clouds were built from, as at program start:
// the next cloud_update_vars initialises, rebuilds and relights.
void cloud_forget_settings();
// Rebuilds the density field and every bucket's puffs from the weather.
void cloud_reset_geo();
// Relights the puffs and renders the shadow image: one stage of the 100-call
// cycle, or everything at once with full_reset.
void cloud_reset_colors(int has_3_d_cld, int full_reset);
void shadow_cap1(int first_frame);
// The next call captures the shadow image whatever it holds (its textures
// were made anew); shadow_captures counts the captures taken.
void shadow_capture_forget();
extern int shadow_captures;
void shadow_cap2(int final_call);
// The relight cycle's stage (-1 right after a full relight) and the light
// view's occupancy map (255 clear, x 0.65 under each puff in front).
inline constexpr int CLD_SHADOW_DIM = 512;
extern int cloud_light_stage;
extern float shadow_array[CLD_SHADOW_DIM][CLD_SHADOW_DIM];
// The lightning of the set-up stage: about once a second a strike in dense
// cloud within 40 nm, its three bolts, its thunder and the flash's fade.
void scene_lightning();
// The weather-radar picture from the density field.
void radar_tex_update();

// ---- the effects (render/effects/)
// A draw lo + (hi - lo) * r / 32767 of the random generator, both ends
// included.
float fx_rand(float lo, float hi);
// The rain field's offset from the eye (x, y, z), each within -10 ... 10 m.
void rain_field_offset(float* os);
// The drops' point size in pixels for the viewport in effect.
float rain_point_size();
