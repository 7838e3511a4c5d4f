// What the auto-placed scenery's files share: the window of cells near the
// eye, the cells that carry scenery, where an entry stands in a cell, and
// the steps of one render's pass.
#pragma once

#include "render/render.h"

// Cells i1 ... i2 by j1 ... j2, inclusive (empty when i1 > i2 or j1 > j2).
struct ag_window {
    int i1, i2, j1, j2;
};

// The visible cells within `dist` cells of the eye's cell, held inside the
// grid's cells.
ag_window ag_window_around(int dist);
// The texture slot (0 ... 48) of a cell that carries scenery in this render,
// or -1: drawn by the terrain, no airport, a land-use texture.
int ag_cell_slot(int i, int j);
// Where entry k of a list stands in cell (i, j): false when its chance
// fails; else its position and the ratio that passed the chance test.
bool ag_place(int i, int j, int k, const ag_obj_struct& e, float* x, float* z, float* r1);

// Trees of every carrying cell in one batch, with the cells' parked and
// road cars added to the car list.
void ag_plot_trees(const ag_window& w, int step);
// The six forest canopy layers.
void ag_plot_forests(const ag_window& w, int step);
// Moves every road car of every texture one step along its loop.
void ag_move_road_cars();
// The people and parked cars beyond the edges of the airport cells near
// the eye.
void ag_airport_edges();
// Parked and road cars of one carrying cell into the car list.
void ag_collect_cars(int i, int j, int slot, int step);
