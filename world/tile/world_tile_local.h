// Internals of the scenery tile reader (world/tile/).
#pragma once

#include <string>

#include "world/world_local.h"

// The tile being read: its mapped bytes, the read position and what names
// its place in the region.
struct tile_read_struct {
    const unsigned char* buf;
    int c, c_max;
    int lat_file, lon_file;   // south-west corner, whole degrees
    int i_from, j_from;       // first node of the tile in the region grid
    int version;              // 650, 631 or 61
    std::string path;         // full path of the tile file
    bool custom = false;      // a scenery package's tile
    bool damaged = false;     // a record that cannot be (a node or object off the tile)
};

// ---- nodes and their textures (world_tile_reader.cpp)
// A 150-byte name field at the read position; missing bytes count as NUL,
// a field without NUL is cut at 149 characters.
std::string tile_name_field(tile_read_struct* t);

// Damaged tiles are named once a session: this forgets which were (tests).
void tile_damaged_forget();

// ---- runways and objects (world_tile_objects.cpp)
// Flattens the tile's cells under the runways of the local airports.
void tile_runways(const tile_read_struct* t);
// Lists the tile's objects; stops at the type 99, or at an object of no
// known type or off the tile, which marks the tile damaged.
void tile_objects(tile_read_struct* t);

// ---- vector layers (world_tile_layers.cpp)
// Reads vector layer `layer` (0 roads ... 5 rivers) into the cell lists of
// the tile and finishes them.
void tile_layer(tile_read_struct* t, int layer);
// The next vertex of the layer: 1 with its latitude, longitude and whether
// it ends its chain; 0 when the layer is closed or the data have ended.
// A vertex outside the tile is a fatal alert.
int scan_lat_lon(tile_read_struct* t, int layer, float* lat, float* lon, int* this_ends_chain);
// x when it lies outside lo .. hi; else the nearer end (the midpoint, and a
// value that is not a number, go to hi).
float fallout(float x, float lo, float hi);
