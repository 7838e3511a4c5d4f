// Writing scenery tiles (.env). The simulator's tests, the generator of the
// bundled tiles and the scenery editor all write tiles through this one
// writer, so that every tile on disk has the same bytes for the same content.
// It needs nothing but the standard library: the generators compile it into
// their own programs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Current tile version; the reader also takes 631 (no rivers) and 61 (no
// rivers, no taxiway lines).
inline constexpr int32_t TILE_VERSION = 650;
// Bytes of one node record, of a name field, and the most texture names.
inline constexpr int TILE_NODE_BYTES = 10;
inline constexpr int TILE_NAME_BYTES = 150;
inline constexpr int TILE_MAX_TEXTURES = 500;
// Layer order in the file.
enum { TILE_ROADS = 0,
       TILE_TRAILS = 1,
       TILE_RAILS = 2,
       TILE_POWER = 3,
       TILE_TAXIS = 4,
       TILE_RIVERS = 5,
       TILE_LAYERS = 6 };

// One node: its position code, its elevation in metres and its terrain word.
struct tile_node {
    int32_t code;
    float ele;
    int32_t word;
};

// One object record: type 2 .. 8 (99 would end the section early), position
// and value (height in feet, or the heading of a type-8 object, whose
// relative name goes into the 150-byte field).
struct tile_object {
    int32_t type;
    float lat, lon;
    float value;
    std::string name;
};

// One taxiway-line vertex.
struct tile_taxi_vertex {
    float lat, lon;
};

struct tile_file {
    char origin = 'i';  // 'i' least significant byte first, 'a' most significant first
    int32_t version = TILE_VERSION;
    std::vector<tile_node> nodes;  // rows south to north, west to east within a row
    std::vector<tile_object> objects;
    // Chains of position codes for every layer but the taxiway lines; the
    // writer negates the last code of each chain.
    std::vector<std::vector<int32_t>> chains[TILE_LAYERS];
    std::vector<std::vector<tile_taxi_vertex>> taxi_chains;
    // Custom texture k names land use 1000 + k; "Untitled" marks an unused one.
    std::vector<std::string> textures;
};

// Position code of (lat, lon) in the tile with south-west corner (lat_ref,
// lon_ref): a x 10000 + b, each part (lat - lat_ref) x 9999 rounded half
// away from zero and held in 0 .. 9999.
int32_t lat_lon_to_code(double lat, double lon, double lat_ref, double lon_ref);
// Terrain word D x 1000000 + R x 100000 + T.
int32_t tile_terrain_word(int d, int r, int t);
// Nodes per tile east-west and north-south for planet 0 (Earth) or 1 (Mars).
int tile_nodes_i(int planet);
int tile_nodes_j(int planet);
// Byte offset of node record n in a tile.
inline constexpr int tile_node_offset(int n) { return 5 + n * TILE_NODE_BYTES; }

// The tile's bytes. Elevation + 10000 is rounded and held in 0 .. 65025,
// always high byte first; every other number follows the origin byte. Layers
// are written as the version has them (61: 4, 631: 5, 650: 6); names longer
// than 149 characters are cut.
std::string tile_bytes(const tile_file& tile);
// Writes tile_bytes to path; 1 when all of it was written.
int tile_write(const std::string& path, const tile_file& tile);
