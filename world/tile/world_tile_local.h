// Internals of the scenery tile reader (world/tile/).
#pragma once

#include <string>

#include "world/world_local.h"

// The tile being read: its bytes and what names its place in the region.
struct tile_read_struct {
    int c_max;               // bytes in the file
    int lat_file, lon_file;  // south-west corner, whole degrees
    int i_from, j_from;      // first node of the tile in the region grid
    std::string path;        // full path of the tile file
    bool custom = false;     // a scenery package's tile
    int line_open = 0;       // the layer being read has an open chain
};

// ---- nodes and their textures (world_tile_reader.cpp)
// Damaged tiles are named once a session: this forgets which were (tests).
void tile_damaged_forget();

// ---- runways and objects (world_tile_objects.cpp)
// Flattens the tile's cells under the runways of the local airports.
void tile_runways(const tile_read_struct* t);
// One object record of the tile (tile_parse_calls::object; `to` is the
// tile_read_struct): listed to be built, unless a type-8 name leaves the
// package's object folder; types 1, 4 and 7 build nothing.
void tile_object_in(void* to, int type, float lat, float lon, float value, const std::string& name);

// ---- vector layers (world_tile_layers.cpp)
// A vertex of vector layer `layer` (0 roads ... 5 rivers), cut into the cell
// lists of the tile (tile_parse_calls::vertex).
void tile_vertex_in(void* to, int layer, float lat, float lon, bool ends_chain);
// The layer has ended: its cell lists are finished; one that ended at a
// vertex outside the tile is a fatal alert first (tile_parse_calls::layer_done).
void tile_layer_done(void* to, int layer, int how);
// x when it lies outside lo .. hi; else the nearer end (the midpoint, and a
// value that is not a number, go to hi).
float fallout(float x, float lo, float hi);
