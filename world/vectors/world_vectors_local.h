// Lines on the ground: what the line, tower and car drawing share.
#pragma once

#include "world/world.h"

// A box of grid cells, inclusive.
struct vec_box {
    int i1, i2, j1, j2;
};

// The current cell box of the terrain pass, held inside the grid.
vec_box vec_plot_box();
// The box of the cells holding (x - half, z + half) and (x + half, z - half).
vec_box vec_window(float x, float z, float half);

void vec_draw_towers(vec_box box);
void vec_move_cars(vec_box box);
