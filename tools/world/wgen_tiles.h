// The scenery tiles the generator writes.
#pragma once

#include <string>
#include <vector>

#include "tools/world/wgen_world.h"
#include "world/tile/world_tile_writer.h"

// South-west corners of the Earth tiles: latitude 33 ... 35, longitude -119 ... -116.
constexpr int WGEN_TILE_LAT0 = 33, WGEN_TILE_LAT1 = 36, WGEN_TILE_LON0 = -119, WGEN_TILE_LON1 = -115;

// Writes the Earth tiles below folder (the planet's navigation-data folder),
// from the airports of vec_apt in file units; the tiles are also handed back
// in kept when it is given.
void wgen_make_earth_tiles(const wgen_world& w, const std::string& folder, std::vector<tile_file>* kept);
// Writes the Mars tiles around the base at (base_lat, base_lon): latitude
// -2 ... 2, longitude -3 ... 2, the region of a start there.
void wgen_make_mars_tiles(const std::string& folder, double base_lat, double base_lon);
// Writes the custom-scenery package below folder (its own folder, ':'
// separators allowed): airport file, the tile under its airport made from
// the matching one of earth_tiles, object files and textures.
void wgen_make_package(const std::string& folder, const std::vector<tile_file>& earth_tiles);
