// The 3-D world renderer: its record `ren` and the routines other
// subsystems call.
#pragma once

#include "platform/platform.h"

#include "records/rec_render.h"

// The animated water texture of the moment (advances the animation).
int water_tex();
// (s, t) of a region point for the water layer and the cloud-shadow layer.
void ret_water_st(const float* xyz, float* st);
void ret_shadow_st(const float* xyz, float* st);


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
// The camera of one pass of the scene: takes the view type and the one-shot
// view action the view commands left in ren (the replay switch among them)
// and clears both.
void WORLD_view_per_frame();
// Resets the surface record under the user's aircraft (env: surf_tex,
// roughness, rwy_wrl_over, over_carr, over_frig, over_obs) at the start of
// every drawn frame; the passes that follow set it again.
void WORLD_scene_per_dome();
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
