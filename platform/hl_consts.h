// Unit constants and conversion factors, the colour palette, the whole-degree
// sine and cosine tables, the random table and the random generator, the
// display gamma table and the instrument scale.
#pragma once

#include <cstdint>

#include "records/rec_con.h"

// Palette: colour number -> r, g, b in 0..1.
inline constexpr int col_rgb_dim = 94;
extern float col_rgb[col_rgb_dim][3];

// Sine and cosine of each whole degree 0..360.
extern float lookup_sin[361];
extern float lookup_cos[361];

// Repeatable random ratios 0..0.9999.
inline constexpr int randrat_dim = 10000;
extern float randrat[randrat_dim];

// Display gamma curve applied to 8-bit image components.
extern uint8_t win_gamma[256];

// The clock reading and its whole part that advanced the random generator
// at start-up.
extern float flt_seed;
extern int int_seed;

// The random generator: per-thread linear congruential state (every thread
// starts from state 1), each draw 0..hl_rand_max. Serves every random draw
// of the programs; the C library's rand() is never used.
inline constexpr int hl_rand_max = 32767;
int hl_rand();
// Replaces the calling thread's generator state.
void hl_rand_set_state(uint32_t state);
uint32_t hl_rand_get_state();
// One draw of the generator as a uniform int lo ... hi (each value equally
// likely) and as a float lo ... hi (both ends reachable).
int int_rand(int lo, int hi);
float flt_rand(float lo, float hi);

// Start-up fills (on the main thread, before any worker job):
// the random table from the generator's start state, in order.
void CON_init_randrat();
// advances the generator by (whole part of seconds) mod 100 discarded draws,
// recording flt_seed and int_seed.
void CON_advance_rand(float seconds);
// ins_size, the unit factors of con, the sine and cosine tables, the fade
// factor current_alpha of ren, the fixed palette entries and the gamma table.
void CON_init_tables();
// Palette entries 28 to 41 from the swatches of the decoded 512 x 512
// interface image: 4 bytes R, G, B, A per texel, rows from the bottom.
void CON_init_interface_colors(const uint8_t* rgba512);
