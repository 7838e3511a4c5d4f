// World data: the airport, navaid, fix and airway databases, the scenery
// region grid with its per-cell lists, the shared scenery containers and
// the standard atmosphere.
#pragma once

#include "platform/platform.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "records/rec_region.h"

// 1 when any of the four nodes of grid cell (i, j) has land-use class 14 or
// 15 (inland or sea water). A cell index outside the grid is first brought
// onto the nearest cell.
char poly_is_wet(int i, int j);
// The same test with each corner held within vertices 0 .. imax by
// 0 .. jmax (the planet's grid in use): a cell beyond the last row or column
// takes that row's or column's vertices.
char poly_is_wet_held(int i, int j, int imax, int jmax);
// 1 when grid cell (i, j) is wet and lies in a tile read from a scenery
// file: the sea a ship can sail. The grid's default water where no tile was
// found is no sea. With no tile of the region read at all (the ground not
// drawn) every wet cell counts.
char poly_is_sea(int i, int j);

#include "records/rec_env.h"

// Selects the planet: env.planet, and for 0 (Earth) or 1 (Mars) the planet's
// constants in con and the altimeter setting of nav; any other value keeps
// the constants held. con.planet_deg_mtrs always follows the radius held.
void set_planet_specs(int planet);

// Loads the navigation data of env.planet: fixes, airways, navaids and
// airports side by side on the worker pool, the airports of
// the custom-scenery packages over the default ones, then in the simulator
// the renderer's per-planet stage, the start airport, the region around it,
// the planet globe and the limits of the GPS selection indexes.
void read_planet_nav();
// Its first part alone: the databases and the custom-scenery airports of
// env.planet (what the companion programs load); waits for the reads that
// read_planet_navdb_begin started.
void read_planet_navdb();
// Starts the database reads of env.planet on the worker pool and returns at
// once, so that other loading can go on meanwhile: until read_planet_navdb
// has waited for them, nothing may use the navigation lists (airports,
// navaids, fixes, airways and their indexes) or change env.planet.
void read_planet_navdb_begin();

// Merges the airports of the custom-scenery packages g_path[0 .. count) (each
// a folder path ending in its separator, sorted by name) over those held:
// the packages are read from the last to the first, so the first wins; a
// package airport takes over the index of the first held airport of its
// identifier, a new one is appended; apt_hash is rebuilt in vector order.
void WORLD_merge_custom_airports(int count);

#include "records/rec_navdb.h"

// ---------------------------------------------------------------------------
// The text databases "apt.dat", "nav.dat", "fix.dat" and "awy.dat"
// ---------------------------------------------------------------------------
// Which program's reading rules apply: the simulator converts feet to metres,
// adds the carrier navaids and completes airports; the companion programs
// keep the file's units and gather real digits in single precision. -1 (the
// start value) means the running program (platform_imports.program).
extern int navdb_program;

// Airports. mode 0: read the planet's set (fatal alert when the file is
// missing or of no accepted version); 2: append a further file's airports (0
// when it is missing or of no accepted version, nothing changed); 1: write
// every airport as a version-715 file (0 when it cannot be saved; the file
// on disk is replaced only once the new one is complete). An empty path is
// the planet's default "apt.dat". A file without its closing "99" row is read
// up to its end and named in a message (on a worker thread, by
// read_planet_navdb once the reads are done). Any other mode: 0.
int IO_apt(int mode, std::string path);
// A row no airport, navaid, fix or airway can have is left out with one
// message naming the file and its line; read on a worker thread, the
// messages (four lines each) wait: navdb_show_left_out shows them on the main
// thread, navdb_take_left_out hands them over unshown.
void navdb_show_left_out();
std::vector<std::array<std::string, 4>> navdb_take_left_out();
// Writes every airport file read since the planet's own (mode 0, then 2)
// back with its own records and credit line: a package's airport to its
// package, the planet's airport that a package airport took the place of to
// the planet's file, at its place. Without any file read, the planet's file
// with every airport. 0 when a file could not be saved (the alert names it).
int IO_apt_save_files();
// The index among the airport files read of the one at path, which is
// added (with the planet's file's credit line) when none was read there: a
// record with that src_file is saved into it.
int IO_apt_file_index(std::string path);
// Whether an airport read from a file still stands as it was read (the
// writer would give it the form it had then).
bool apt_as_read(const vec_apt_struct& a);
// The record as the writer gives it, into *out (replaced).
void apt_form(const vec_apt_struct& a, std::string* out);
// Gives the last airport of vec_apt a start location "Default" at its first
// runway when it has none (simulator only; called by the reader).
void finish_apt();
// The apt_hash key of an identifier: its first four bytes, little-endian.
int32_t apt_hash_key(const char* apt_id);
// Surface texture number of a surface code of the file (1..13; else 162),
// and back (0 for a texture outside the table).
int tex_with_code(int code);
int code_with_tex(int tex);

// Navaids. mode 0: read the planet's "nav.dat" (behind the six carrier
// navaids in the simulator on Earth); 0 when it is missing or of no accepted
// version. Each row is read within its line; a row no navaid can have is
// left out with one message (navdb_show_left_out). mode 1: sort and write the
// navaids of the listed types as version 740, each with the rows left out
// after it as they were read; 0 when the file cannot be saved. Any other
// mode: 1.
int IO_nav(int mode);
// The scenery editor's rows of "nav.dat" left out before its first navaid.
extern std::vector<std::string> nav_unread_head;
// Order of the navaid writer: type, then name byte by byte.
struct sort_nav_aids {
    bool operator()(const vec_nav_struct& a, const vec_nav_struct& b) const;
};

// Fixes and airway segments, mode 0: read "fix.dat" (version 600) or
// "awy.dat" (version 640) into vec_fix or vec_awy; 0 when missing or of
// another version. Each row is read within its line; a row no fix or
// airway can have is left out with one message (navdb_show_left_out). Any
// other mode: 1.
int IO_fix(int mode);
int IO_awy(int mode);

// Empties the per-cell lists of cells [0, imax) x [0, jmax).
void WORLD_clear_cells(int imax, int jmax);

// ---------------------------------------------------------------------------
// The scenery region around the user aircraft
// ---------------------------------------------------------------------------
// Objects found while a region loads, built once the load has finished.
struct obs_lis_struct {
    int typ;                 // object type handed to the object builder
    std::string basic_path;  // object file path or built-in object name
    std::string scene_path;  // custom-scenery package current when listed
    float x_cent, z_cent;    // region frame, m
    float psi;               // heading, degrees
    float dh;                // height above the ground, m
};
extern std::vector<obs_lis_struct> obs_lis;
extern obs_lis_struct zero_obs_lis;


// Stores (lat, lon) as the user aircraft's position and moves the region
// when the position has left its middle band: one one-degree shift per
// call, or a reload centred on the position when it is far off. A latitude
// outside -90 ... 90 or a longitude outside -180 ... 180 (or not a number)
// is a fatal alert.
void check_for_shift(double lat, double lon);
// (Re)loads the region named by env.lat_sou, env.lon_wes: 1 a full load,
// 2 ... 5 after a one-degree shift west, east, north, south.
void load_region(int typeshift);

// Worker half of a load: carries everything that moves into the new region
// frame (shifts only), then resets the grid and empties the cell lists.
int MP_shift_and_clear(int typeshift);
// Rotates the region-frame vector (x, y, z) by q = (w, x, y, z) over the axes
// north, east, down. The outputs may be the inputs.
void rot_quat(const float* q, float x, float y, float z, float* ox, float* oy, float* oz);

// Places hangars, towers, navaid objects and, on Earth, a fire and the boats
// that left the region (worker side of the last load stage).
int MP_finish_planet(int typeshift);
// Recomputes the far-planet sphere in the region frame and has the renderer
// compile ren.DL_planet_real from it (main thread: OpenGL).
int SP_finish_planet();

// Region flags, local lists, runway geometry, radio activity and the
// airport, VOR and NDB menus of the loaded region.
int MP_make_airports_and_menus(int typeshift);

// ---------------------------------------------------------------------------
// Scenery tiles and runway geometry, as the region uses them
// ---------------------------------------------------------------------------
// Reads tile (lat_file, lon_file), region row lat_os and column lon_os, into
// the grid; nothing while the ground is hidden unless force_read is set.
void read_a_quadrant(int lat_file, int lat_os, int lon_file, int lon_os, int force_read);
// The file of a scenery tile as tile_find_file finds it.
struct tile_file_found {
    std::string path;
    int version = 0;       // 650, 631 or 61
    bool custom = false;   // a scenery package's tile
    int c = 0, c_max = 0;  // the read position past the header, and the end
    // no tile found, but the default one is there and is no tile file (its
    // path in `path`): a damaged file rather than a missing one
    bool damaged = false;
    // the first package whose tile is there but no tile file of an accepted
    // version (an empty file, random bytes), passed over: the tile's path
    // and its package's folder; empty when none
    std::string passed_over, passed_over_package;
};
// Maps the tile file of the whole-degree corner (lat, lon) of planet 0
// (Earth) or 1 (Mars) into *map (*buf its bytes): the first scenery package
// in name order that has it in version 650 (with packages_any_version in
// 650, 631 or 61), unless skip_custom; else the default scenery's in 650,
// 631 or 61. A package's tile makes its package stl.custom_scene_path. 0
// when there is none. The simulator's region and the scenery editor both
// find tiles here.
int tile_find_file(int planet, int lat, int lon, bool skip_custom, bool packages_any_version, VMappedFile* map,
                   unsigned char** buf, tile_file_found* out);
// 1 when a relative name inside a tile (a custom object or texture) is
// absolute or climbs out of its folder with a ".." component ('/', '\\' and
// ':' separate components); with any_colon a ':' anywhere refuses it too.
int tile_name_escapes(const std::string& name, bool any_colon);
// The parts of a node's terrain word: the three patch digits d8 d7 d6 (a
// custom texture's column, row and patches a side less one; else the
// terrain-body id), the texture rotation R (1 ... 4, 0 for none) and the
// land use.
struct tile_word {
    int d8, d7, d6, R, landuse;
};
tile_word tile_word_parts(int word);
// The texture corners of a patch: column ii, row jj of a texture cut into
// n + 1 patches a side, each `step` wide, turned by rotation R (4 unturned).
void tile_patch_corners(float st[4][2], int R, int ii, int jj, int n, float step);
// Decodes a tile position code against the tile's south-west corner: a
// negative code is raised by 10000 first, then lat = lat_ref + (code / 10000)
// / 9999 and lon = lon_ref + (code % 10000) / 9999.
void code_to_lat_lon(int i_latlon, float* lat, float* lon, const float lat_ref, const float lon_ref);

// ---- The bytes of a tile file, as every reader parses them
// What the parse does where a tile's bytes are damaged. The region's reader
// and the scenery editor each pass their own.
enum { TILE_ORDER_SCANNERS = 0,
       TILE_ORDER_MARK = 1 };  // tile_parse_policy::byte_order
enum { TILE_NODE_MARGIN = 0,
       TILE_NODE_CODE = 1 };  // tile_parse_policy::node_check
enum { TILE_STOP_SHORT = 1,
       TILE_STOP_TYPE = 2,
       TILE_STOP_OBJECT_OFF = 4,
       TILE_STOP_LINE_OFF = 8 };
struct tile_parse_policy {
    // Numbers as the shared binary scanners read them (host order, reversed
    // while rev_inf_bin is set, which the header check sets for an 'a'
    // file), or in the order the file's mark names whatever the host.
    int byte_order;
    // A node is off the tile, and stops the parse, when its decoded place
    // lies more than a thousandth of a degree outside (TILE_NODE_MARGIN), or
    // when its code, a negative one raised by 10000, is negative or names a
    // row past 9999 (TILE_NODE_CODE).
    int node_check;
    // What stops the parse (TILE_STOP_ bits):
    // _SHORT: a file that ends early; else the nodes and objects read the
    //   missing bytes as zeros and a layer ends with the file.
    // _TYPE: an object word of no known type (1 ... 8), once its place and
    //   value are read; else that one word is skipped (and counted) and the
    //   next word read as a type.
    // _OBJECT_OFF: an object off the tile; else it is handed on.
    // _LINE_OFF: a line vertex off the tile; else it ends its layer
    //   (counted), and the next layer is read from the word after it.
    int stops;
    // An object's value that is not a finite number is handed on as 0.
    bool value_finite;
    // Characters kept of a name field that holds no NUL: 149 or 150.
    int name_chars;
};
// Why a parse stopped (tile_parse_report::result), and how a layer ended.
enum {
    TILE_PARSED = 0,     // read to the end of the texture names
    TILE_NOT_A_TILE,     // no 'i' or 'a' mark with version 650, 631 or 61
    TILE_SHORT_NODES,    // the file ends inside the nodes
    TILE_NODE_OFF,       // a node off the tile
    TILE_SHORT_OBJECTS,  // the file ends inside the objects
    TILE_OBJECT_OFF,     // an object off the tile
    TILE_OBJECT_TYPE,    // an object of no known type
    TILE_SHORT_LINES,    // the file ends inside the layers
    TILE_LINE_OFF,       // a line vertex off the tile
};
enum { TILE_LAYER_CLOSED = 0,
       TILE_LAYER_FILE_END = 1,
       TILE_LAYER_OFF = 2 };
struct tile_parse_report {
    int result = TILE_PARSED;
    int version = 0;  // 650, 631 or 61; 0 for no tile
    bool nodes_whole = false;
    int words_skipped = 0;  // object words of no known type passed over
    int layers_cut = 0;     // layers ended at a vertex off the tile
};
// One node as the file holds it: its position code (a negative code not yet
// raised), the place it decodes to (under TILE_NODE_MARGIN, whose test
// decodes it; else 0), its elevation in metres and its terrain word.
struct tile_parsed_node {
    int32_t code;
    float lat, lon;
    int elevation;
    int32_t word;
};
// What the parse hands on, in file order; `to` is the caller's own.
// nodes_done and layer_done may be null.
struct tile_parse_calls {
    void* to;
    // Node i (west to east), j (south to north) of the tile.
    void (*node)(void* to, int i, int j, const tile_parsed_node& n);
    // Every node read and on the tile, before the first object.
    void (*nodes_done)(void* to);
    // An object of type 1 ... 8; `name` is a type 8 object's field.
    void (*object)(void* to, int type, float lat, float lon, float value, const std::string& name);
    // A vertex of layer 0 (roads) ... 5 (rivers) on the tile.
    void (*vertex)(void* to, int layer, float lat, float lon, bool ends_chain);
    // The layer has ended: TILE_LAYER_CLOSED, _FILE_END or _OFF.
    void (*layer_done)(void* to, int layer, int how);
    // Texture name k (0 ... 499); `in_file` is false where fewer than the
    // field's 150 bytes are left (the name is empty then).
    void (*texture)(void* to, int k, const std::string& name, bool in_file);
};
// Parses the tile file `bytes` of planet 0 or 1 whose south-west corner is
// (lat0, lon0) under `policy`, handing its records to `calls`: the nodes, the
// objects up to the type 99, the version's layers (61: 4, 631: 5, 650: 6) and
// the 500 texture names. The report says where and why it stopped; the
// result is its code.
int tile_parse_bytes(const unsigned char* bytes, int size, int planet, int lat0, int lon0,
                     const tile_parse_policy& policy, const tile_parse_calls& calls, tile_parse_report* report);
// Power-tower links moved down since the program started, when a tower
// before them in their cell was dropped as a near duplicate.
extern int tile_towers_relinked;
// The pending-object list: manage 0 empties it, 1 appends, 2 builds it all.
void MPSP_manage_obs_lis(float x_cent, float z_cent, float psi, float dh, std::string basic_path,
                         int typ, int manage);
// The corners of runway rwy of airport apt, blast pads included: 0 left and
// 1 right of the first end, 2 left and 3 right of the second end (left and
// right looking along the runway's heading), as latitude, longitude and
// elevation, and as region-frame x and z (m) where x, z are given. Both
// indexes must be valid.
void rwy_corner_points(int apt, int rwy, float* lat, float* lon, float* ele, float* x = nullptr,
                       float* z = nullptr);
// Appends vec_rwy_geo[geo] for runway rwy of airport apt and builds its surface.
void set_up_runway_geo(int apt, int rwy, int geo);
// Adds the runway's lights to vec_rwy_geo[geo].
void set_up_runway_lit(int apt, int rwy, int geo);
// 1 when region-frame (x, z) lies on one of the airport's runways (widened by
// 5 m); taxiway segments count only with clear_tways_too.
int in_runway(int apt, int skip_geo, int clear_tways_too, float x, float z);

// ---------------------------------------------------------------------------
// 3-D objects: models read from object files or built in, drawn by instance
// ---------------------------------------------------------------------------
// Command codes of a model level (vec_act_struct::act).
enum {
    OBJ_LIGHT = 1,
    OBJ_LINE = 2,
    OBJ_TRI = 3,
    OBJ_QUAD = 4,
    OBJ_QUAD_HARD = 5,
    OBJ_SMOKE_BLACK = 6,
    OBJ_SMOKE_WHITE = 7,
    OBJ_QUAD_MOVIE = 8,
    OBJ_POLYGON = 9,
    OBJ_QUAD_STRIP = 10,
    OBJ_TRI_STRIP = 11,
    OBJ_TRI_FAN = 12,
    OBJ_NORMAL = 13,
    OBJ_LIGHT_VRT = 14,
    OBJ_LINE_VRT = 15,
    OBJ_MOVIE_VRT = 16,
    OBJ_TEX_VRT = 17,
    OBJ_LIGHT_END = 18,
    OBJ_LINE_END = 19,
    OBJ_MOVIE_END = 20,
    OBJ_END = 21,
    OBJ_SHADE_FLAT = 22,
    OBJ_SHADE_SMOOTH = 23,
    OBJ_AMBIENT = 24,
    OBJ_DIFFUSE = 25,
    OBJ_SPECULAR = 26,
    OBJ_EMISSION = 27,
    OBJ_SHINY = 28,
    OBJ_NO_DEPTH = 29,
    OBJ_DEPTH = 30,
    OBJ_NO_CULL = 31,
    OBJ_CULL = 32,
    OBJ_POLY_OS = 33,
    OBJ_LOD = 34,
    OBJ_RESET = 35,
    OBJ_ATTR_OTHER = 36,
    OBJ_FILE_END = 99
};

extern vec_act_struct zero_act;
extern vec_ins_struct zero_ins;

// Finds or makes the model of an object and returns its index in vec_mod, or
// -1 when the object file opens in neither version (nothing added then).
// object_type 1 ... 106: 8 and 106 read the object file basic_path, the
// others are built in (basic_path is their name). build_type 10 (scenery,
// also places an instance in the cell under x_cent, z_cent with heading
// psi), 11 (autogen), 12 (network), 13 (cockpit). dh enters the model key.
// A damaged object file (a command of no known kind, a value that is no
// number, a file that ends early) gives one message naming it and an empty
// model under its key, so that its other placements draw nothing and say
// nothing more. Read on a worker thread, the messages (four lines each)
// wait: obj_show_left_out shows them on the main thread, obj_take_left_out
// hands them over unshown.
int build_obs(float x_cent, float z_cent, float psi, float dh, const std::string& basic_path,
              int object_type, int build_type);
// Reads the next command word (version 700) or number (version 2) of the
// object file open on the current stream: its command code (99 at "end")
// and in *count the vertices it takes. key names the model in the alert.
int get_poly_type(const std::string& key, int version, int* count);
// The normals of one level, computed from the commands around each normal
// command (part of a new model's finishing pass).
void OBJ_set_normals(int M, int L);
void obj_show_left_out();
std::vector<std::array<std::string, 4>> obj_take_left_out();

// Appends command cmd to level L of model M, joining a light, line,
// triangle or quad to the block of the same kind just before it; *C is the
// index of the command to fill.
void build_cmd(int M, int L, int* C, int cmd);
void build_obs_point(int M, int L, int* C, float x, float y, float z, float r, float g, float b);
void build_obs_line(int M, int L, int* C, float x1, float y1, float z1, float x2, float y2, float z2,
                    float r, float g, float b);
// A textured box, bottom half-sizes dx1, dz1 at height dy1, top dx2, dz2 at
// dy2, centred on x = osx; type (and seg) choose the texture region; roof
// closes the top with a hard quad.
void build_obs_cube(int M, int L, int* C, float dx1, float dy1, float dz1, float dx2, float dy2,
                    float dz2, float osx, int type, int seg, int roof);
// Fills level L of the new model M with built-in object type object_type.
void build_default_object(int object_type, float dh, const std::string& path, int M, int L, int* C);

// 1 when command C goes into the display lists / must run every frame (the
// renderer draws models: plot_build_obj, render/render.h).
int cmd_is_DIS(int M, int L, int C);
int cmd_is_ACT(int M, int L, int C);
// The hard-roof test of hard quad C of the instance at (x, y, z).
void poly_hard(int M, int L, int C, float x, float y, float z);
// Adds one light of kind `color` at region (x, z), y above the airport, to
// vec_rwy_geo[rwy_geo]; endvis 0 / 1 shows it to one end's traffic, 2 to all;
// with can_nuke it is dropped on another runway or taxiway of the airport.
void as_light_xyz(float x, float y, float z, int color, int apt_wrl, int rwy_geo, char endvis,
                  int can_nuke);

// ---- lines on the ground: what the render's line drawing asks of the cells
// A box of grid cells, inclusive.
struct vec_box {
    int i1, i2, j1, j2;
};
// The current cell box of the terrain pass, held inside the grid.
vec_box vec_plot_box();
// The box of the cells holding (x - half, z + half) and (x + half, z - half).
vec_box vec_window(float x, float z, float half);
// Edge A (data 0 ... 2) and edge B (data 3 ... 5) of a line node.
inline const float* vec_A(const vec_lin_struct& n) { return &n.data[0]; }
inline const float* vec_B(const vec_lin_struct& n) { return &n.data[3]; }
// 1 when (x, z) lies inside the road piece from node n to node m.
int vec_under_aircraft(const vec_lin_struct& n, const vec_lin_struct& m, float x, float z);
// The tower a power-line node's link names, or null when the link points
// outside the grid or past the end of that cell's towers.
const vec_lin_struct* vec_linked_tower(const vec_lin_struct& n);
// Moves the highway cars of the box's drawn cells along their roads and
// lists the near ones in vec_any_car, one step a call.
void vec_move_cars(vec_box box);
// The car model (0 ... 9) a seed gives; models 8 and 9 are the rarer ones.
int vec_car_type(int seed);
// Lists a car for this frame's car drawing when it stands within reach of
// the eye: the moving cars' reach with its lights on, the parked ones' off.
void vec_car_add(int type, float x, float y, float z, float psi, char lites, char brakes, char blinker);

// ---------------------------------------------------------------------------
// The standard atmosphere of Earth and Mars (world_atmosphere.cpp)
// Standard density, kg/m^3, of planet 0 (Earth) or 1 (Mars) at an altitude
// above sea level.
float find_standard_rho(int planet, float alt_mtrs);
// Temperature, deg C, at an altitude on the current planet, the whole
// profile moved by the set sea-level temperature.
float find_temp_cel(float alt_mtrs);
// Set sea-level density over the planet's standard sea-level density.
float find_current_rho_rat();

// ---- supplied from above ----------------------------------------------------
// The routines the world's own code calls that a higher subsystem builds, one
// table filled once by the program at start-up: the simulator's start
// (SIM_connect_imports, through SIM_connect_world) fills every entry; the
// companion programs that read object models (Geoforge, Preflighter) fill
// obj_compile_lists and leave the rest as it is. An entry left as it is does
// nothing (the answers are given with each entry).
struct world_imports_struct {
    // The terrain probe (find_local_y, flightmodel/ground/).
    // Height (m) of the surface under world (x, z). (vx, vy, vz) get the
    // surface's velocity (0 except on a ship deck); *i, *j are the caller's
    // grid-cell hint, 0, 0 for none, and return the cell used. fullcheck 0
    // asks for the bare terrain grid; nonzero for what the user's aircraft
    // stands on (network terrain, object or runway tops, decks) with the
    // surface bumps. Leaves the plane of the probe in env.terrain_ctr and
    // env.terrain_nrm. Left as it is: height 0, no velocity.
    float (*find_local_y)(float x, float z, float* vx, float* vy, float* vz, int* i, int* j, int fullcheck);

    // The renderer (render/).
    // Staged start-up of the renderer (init_world_rendering): 0 defaults and
    // the general preference file, 1 star catalogue, 2 world textures, 3 the
    // per-planet tables once the navigation data is loaded, 4 the land-use
    // textures and the drawing data of the loaded grid.
    void (*init_world_rendering)(int init_type);
    // Adds one smoke, dust or spray puff at world (x, y, z) moving with (vx,
    // vy, vz), of nominal size size1 (m), colour code color1 and opacity
    // alpha1 (spawn_puff).
    void (*spawn_puff)(float x, float y, float z, float vx, float vy, float vz, float size1, int color1,
                       float alpha1);

    // The simulation shell (sim/start/), whose settings the libraries shared
    // with the companion programs never see.
    // Makes the airport of msc.apt_id_str the start airport and sets the
    // region corner around it (get_basic_specs_with_apt_ID).
    void (*get_basic_specs_with_apt_ID)();
    // The number of aircraft slots the simulator moves itself
    // (SIM_planes_handled). Left as it is: 0.
    int (*SIM_planes_handled)();
    // How busy the radio of the loaded region is, 0 ... 1, read by the
    // chatter (SIM_set_radio_busy_fac).
    void (*SIM_set_radio_busy_fac)(float fac);

    // The renderer's display lists of what the world has just read or set
    // (render/).
    // A newly read model M, its normals set: per level its day and night
    // lists, then the neutral drawing state (obj_compile_lists). Left as it
    // is: nothing.
    void (*obj_compile_lists)(int M);
    // The planet globe of a loaded planet, and the real planet over the
    // points of the region's last load stage (planet_build_globe,
    // planet_build_sphere). Left as it is: no list.
    void (*planet_build_globe)();
    void (*planet_build_sphere)();
};
extern world_imports_struct world_imports;
