// The renderer's internals shared by its files.
#pragma once

#include "render/render.h"

// Values one render hands from step to step and does not keep.
struct scene_pass {
    float far_dis;        // far distance of the world, m
    float near_dis;       // near clip distance, m
    float ogl_fog_dis;    // fog end distance, m
    int planet_geo_is_vis;   // the planet seen from orbit is drawn
    // angles of the sun (0), the moon (1) and the light source in use (2)
    float lgt_lat_sun_mon_any[3], lgt_azi_sun_mon_any[3], lgt_dec_sun_mon_any[3];
};

// The set-up stage of a render after the camera: atmosphere, visibility
// and distances, the visible-ground area, sun and moon, lightning and the
// sky-condition weights. Draws nothing.
void scene_setup_stage(scene_pass* sp);
// The colour step: sky and light colours, panel lighting factors, the
// cockpit light, the panel pictures and the clouds' colours; then the
// ground light layers and the glare.
void scene_colour_stage(scene_pass* sp);
// The sky band, stars, meteor, sun, moon, aurora and horizon band in the
// eye-centred frame; leaves the depth function at less-or-equal.
void scene_sky(const scene_pass& sp);
// The planet seen from orbit, in world coordinates, lit by light 0.
void scene_planet();

// The start-up stages (render/load/): stage 1's star lists, stage 3's
// colour tables of the current planet, stage 4's grid data and land
// textures of the loaded region.
void load_stars();
void load_colour_tables();
void load_region_textures();
