// The scenery region: its grids, the per-cell lists and the local database lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int REGN_DIM_I = 451;  // nodes east-west
constexpr int REGN_DIM_J = 401;  // nodes north-south

// regn_imax / regn_jmax, the last grid index per planet, are header constants
// of the platform.

// One segment of a road, trail, railway, power line, taxiway or river.
struct vec_lin_struct {
    float data[12];
};

// One highway car: the road entry it travels on, its position along it and its lane.
struct vec_hwy_car_struct {
    int r;
    float s;
    float dir;
};

// One object placed in a cell.
struct vec_ins_struct {
    int mod;          // index into vec_mod
    float xyzpsi[4];  // region-frame x, y, z and heading
};

// The lists of one grid cell.
struct buc_struct {
    std::vector<vec_lin_struct> vec_roads;
    std::vector<vec_lin_struct> vec_trail;
    std::vector<vec_lin_struct> vec_rails;
    std::vector<vec_lin_struct> vec_power;
    std::vector<vec_lin_struct> vec_taxis;
    std::vector<vec_lin_struct> vec_river;
    std::vector<vec_hwy_car_struct> vec_hwy_car;
    std::vector<vec_ins_struct> vec_ins;
};

extern buc_struct buc[REGN_DIM_I][REGN_DIM_J];
extern uint16_t landuse[REGN_DIM_I][REGN_DIM_J];

// ---- region grids
// Indexed [i][j], i east from the west edge, j north from the south edge.
extern float planexyz[REGN_DIM_I][REGN_DIM_J][3];               // node position, region frame, m
extern float planest[REGN_DIM_I][REGN_DIM_J][4][2];             // texture patch corners (s, t)
extern char is_apt[REGN_DIM_I][REGN_DIM_J];                     // cell flattened under a runway
extern char ter_body_id[REGN_DIM_I][REGN_DIM_J];                // land or water body of the node
extern char tex_use_is_other_quadrant[REGN_DIM_I][REGN_DIM_J];  // custom texture renumbered this load
extern float planenrml[REGN_DIM_I][REGN_DIM_J][3];              // unit normal of the node
// [row north][column east] of the region's one-degree tiles: 1 when the
// tile's nodes came from a scenery file, 0 where the grid kept its flat
// default water (no tile there, or one too damaged to read).
extern char region_tile_read[5][6];

// The scenery editor's tile: latitude and longitude (degrees) of each node
// [i][j] of the one tile it holds, filled with the tile. The renderer's
// normals step over them in the editor.
extern float planelat[151][201];
extern float planelon[151][201];

// Custom terrain texture slot k: OpenGL texture 1000 + k, land use 1000 + k;
// an empty path is a free slot.
constexpr int CUS_TEX_SLOTS = 6000;
extern std::string cus_tex_path[CUS_TEX_SLOTS];

// The whole planet at elevation 0 in the region frame, [lon + 180][lat + 90].
extern float planet_xyz[361][181][3];

// Local lists: indexes into the world vectors, in vector order, with the
// index of the last used entry (-1 when empty).
constexpr int APT_LCL_DIM = 300, VOR_LCL_DIM = 300, NDB_LCL_DIM = 300, FIX_LCL_DIM = 1200;
extern int apt_lcl_to_wrl[APT_LCL_DIM], vor_lcl_to_wrl[VOR_LCL_DIM];
extern int ndb_lcl_to_wrl[NDB_LCL_DIM], fix_lcl_to_wrl[FIX_LCL_DIM];
extern int apt_lcl_max, vor_lcl_max, ndb_lcl_max, fix_lcl_max;
// Shared loop index: the local airport being worked on.
extern int apt_lcl;
