// The scenery editor: its tile model and tile files, its settings record
// with the map frame, and its start-up. Routines whose names the simulator
// uses, or might, live in namespace gf (the editor links the simulator's
// libraries).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/geoforge/gf_stg.h"
#include "platform/platform.h"
#include "records/rec_navdb.h"

// The editor's entry points (the platform reaches them through
// platform_imports; the simulator's libraries' own calls by name find them
// too, since the editor's library comes first).
int APPLICATION_program();  // APP_SCENERY_EDITOR
void APPLICATION_update();
void APPLICATION_handlekey(int key_type, int key);
void APPLICATION_handlemenu(int code);
void APPLICATION_clear_records();
int APPLICATION_prefs_block(int type, int mode);

// Puts the editor's entry points and the renderer's land-use picture paths
// into platform_imports: the program's entry runs it before MACIBM_init (its
// test, benchmark and fuzz programs before main()).
void GF_connect_platform();
// The editor's own start-up, after the platform's; it puts the editor's
// answers to the menu bar, the window's close and the pan pad into
// platform_imports (GF_connect_services).
void GF_start();
void GF_connect_services();

// The editor's menu check marks (-1 no box, 0 unchecked, 1 checked).
int GF_menu_checked(int m, int i, int code);

namespace gf {

// ===========================================================================
// The tile model (gf_tile_model.cpp)
// ===========================================================================
// One tile of 1 x 1 degree at (env.lat_sou, env.lon_wes) of env.planet. Its
// nodes [i][j] (i west to east, j south to north) fill the low corner of the
// shared grids: planelat, planelon (degrees), planexyz element 1 (elevation,
// m), landuse, ter_body_id (read as 0 ... 255), planest (texture corners),
// and the editor's own per-node fields below. Objects and the six vector
// layers are those of buc[0][0].
inline constexpr int TILE_I = 151, TILE_J = 201;  // Earth; a Mars tile uses 65 x 65
inline constexpr int TEX_SLOTS = 500;             // custom textures, land use 1000 + k
extern int tex_polys[TILE_I][TILE_J];             // n: the texture cut into (n + 1) x (n + 1) patches
extern int i_in[TILE_I][TILE_J];                  // patch column of the node's quad
extern int j_in[TILE_I][TILE_J];                  // patch row
// Custom texture names relative to the package's "custom terrain textures"
// folder, without ".bmp"; "Untitled" marks a free slot.
extern std::string texpath[TEX_SLOTS];

// Last node index east-west and north-south of the current planet's tile.
int tile_imax();
int tile_jmax();

// The tile made from nothing: the regular grid, elevation 0, sea (land use
// 15), no custom texture, each quad showing its whole texture.
void tile_flat();
// The terrain's elevation (m) at a position on the tile, between the nodes
// of the cell that holds it; a position off the tile takes the nearest edge.
float tile_elevation_at(float lat, float lon);

// Decodes a terrain word into one node's fields. The digits of a custom
// texture node give its patch, those of a land-use node its terrain-body id;
// rotation digit 0 leaves the corners as they were. A word outside
// 0 ... 999999999 counts as held to that range.
void code_to_state(uint16_t* landuse, float st[4][2], int* tex_polys, int* i_in, int* j_in,
                   char* ter_body_id, int word);
// The rotation (1 ... 4) that texture corners show, as the writer reads it.
int st_rotation(const float st[4][2]);
// The terrain word of node (i, j) as the writer stores it; on a custom
// texture node the terrain-body id is first set to 0.
int32_t state_to_code(int i, int j);

// Puts the nodes back in order: longitudes rising with i and latitudes with
// j by at least 0.0002 degrees, the edge nodes on the tile's edges. A grid
// that needed it is reported once, with the last node repaired.
void check_env();

// Creates the folder (':'-separated); an existing folder or a failure is
// let be.
void make_dir(const std::string& path);

// Reads a fixed field of len bytes from the current input stream into C_s
// and sets *s to its text up to the first NUL (at most 499 bytes kept).
void str_scan_to_LEN(std::string* s, int len);

// ===========================================================================
// Tile files (gf_tile_io.cpp)
// ===========================================================================
// 0 reads the tile of (env.lat_sou, env.lon_wes, env.planet): from the first
// scenery package (in name order) that has it, else from the default
// scenery; none, or a damaged file (with a message naming it), gives the
// flat grid. Also marks the navaids and lists the airports (at most 300)
// near the tile, resets the map view and marks the tile clean. 1 when a file
// was read.
// 1 writes the tile into its package ("New Custom Scenery" when none is
// current, whose folders it then creates): the bytes go beside the file and
// replace it only once complete. A package's tile the read found damaged is
// replaced in place, its bytes first kept aside as ".damaged" (a message
// names both files). A vertex without its chain mark, a vertex
// or an object off the tile, or a file that cannot be written gives a
// message, nothing on disk changes, and 0. 1 when written.
// Any other mode: 0.
int IO_env(int mode);
// Marks the navaids and lists the airports (by their first runway, at most
// 300) in the box of whole degrees around the tile, for the map.
void tile_list_local();

// The bytes of a tile file, parsed. Node arrays in file order (rows south to
// north, west to east within a row).
struct parsed_object {
    int type;  // 2, 3, 5, 6, 7 or 8
    float lat, lon, value;
    std::string name;  // type 8: relative name without ".obj"
};
struct parsed_vertex {
    float lat, lon;
    bool ends;  // the vertex ends its chain
};
struct tile_parsed {
    int version = 0;
    int nodes = 0;
    bool nodes_whole = false;  // every node was read, also where the parse stopped later
    int32_t code[TILE_I * TILE_J];
    int elevation[TILE_I * TILE_J];  // m
    int32_t word[TILE_I * TILE_J];
    std::vector<parsed_object> objects;
    std::vector<parsed_vertex> layers[6];
    std::string names[TEX_SLOTS];  // "Untitled" where the file has none
};
// Parses a tile file of planet 0 or 1 with south-west corner (lat0, lon0).
// 1 when whole; 0 with the reason in *fault when the bytes are no tile of an
// accepted version, end early, or hold a node or vertex off the tile.
// Objects of types 1 and 4 are dropped, other unknown words skipped, and
// names that are absolute or climb out of their folder (a leading separator,
// a drive or any ':', a ".." component) are never opened: such an object
// is dropped, such a texture slot keeps its name and shows the blank
// picture.
int tile_parse(const unsigned char* bytes, int size, int planet, int lat0, int lon0, tile_parsed* out,
               std::string* fault);
// 1 when a relative name in a tile must not be used.
int tile_name_unsafe(const std::string& name);
// Loads the picture at `path` as custom texture k (texture 1000 + k); one
// that cannot be read or decoded shows "blank.bmp".
void texture_slot_load(int k, const std::string& path);
// The name, relative to the package's folder of file type 5 (objects) or 18
// (terrain textures), under which a chosen file goes into the tile; 0 after
// a message when it is too long for the tile's name field.
int custom_name_of(int type, const std::string& path, std::string* rel);

// ===========================================================================
// Settings and the map frame (gf_stg.cpp)
// ===========================================================================
// The start values of stg, before the preference file is read.
void stg_start();
// The fields that every start sets again after the preference file.
void stg_force();
// The editor's block of its preference file (kind 1): the 27 fields of stg
// one by one, then env.planet, env.lat_sou and env.lon_wes. Reading takes
// nothing from a short file (0); a mode outside 0 ... 4, a tool outside
// 0 ... 6, a planet other than 1 (Earth) and a corner off the globe (held
// to whole degrees) are brought into range. Other kinds: nothing, 1.
int prefs_block(int type, int mode);
// Makes `mode` (0 terrain ... 4 navaids) current and sets the map rectangle
// left of and above the mode's panel.
void setup_for_mode(int mode);
// Latitude under map row y, and longitude under map pixel (x, y): the map is
// equirectangular, its longitudes shrunk by the cosine of the latitude of
// the row.
float ret_lat(float y);
float ret_lon(float x, float y);
// Where the user is looking: the position under the middle of the map,
// held inside the shown tile (its middle before the map was first drawn).
// What the user adds starts there, on the tile being edited.
void map_centre_on_tile(float* lat, float* lon);

// ===========================================================================
// The map (gf_map.cpp)
// ===========================================================================
// The map pixel of a position, y up: the inverses of ret_lon and ret_lat.
float ret_x_pix(float lon, float lat);
float ret_y_pix(float lat);
// One pan or zoom step of the map by its code (the arrow keys' codes, with
// Shift the fine ones, and the zoom codes): pans move a tenth (fine a
// hundredth) of the tile's height over the zoom; zooms multiply or divide
// by 1.1 (fine 1.01) within 1 ... 5000 about the map's centre; below 1 the
// map goes back to the tile at zoom 1. The map stays within one tile's size
// around the tile.
void handle_pan_zoom(int code);
// The tile's map in the map rectangle: the terrain textured or shaded, the
// grid lines when zoomed in, the marked node, the node labels (terrain mode
// above zoom 30), airports, navaids, objects, vector layers and the scale
// of minutes. Sets mnw.map_pix_per_meter and plotxyz.
void plot_2d_map(int do_borders);
// Icon obj_type at (x, y); a type without an icon is fatal. From zoom 30
// a custom object (type 8) of the tile, `index` in its list, is drawn as the
// outline of its model instead (colour 69 when chosen in the object mode,
// else 58); index -1 always draws the icon.
void plot_icon(float x, float y, int color, int obj_type, int index);
// The symbol of navaid type obj_type at (x, y).
void plot_nav(float x, float y, int color, int obj_type);
// 1 when map pixel (x, y) (y up) lies inside the outline of quad (i, j),
// the map pixels of its four nodes in plotxyz; a quad of the last node row
// or column has none.
int map_quad_holds(int i, int j, float x, float y);
// Minutes of arc between the scale's ticks at a zoom (1 ... 10).
int map_scale_step(float zoom);
// Opacity of the vector layers: 0.5 at zoom 1 up to 1 at zoom 4.
float map_vector_alpha(float zoom);
// 1 when the map labels every node (terrain mode, zoom above 30).
int map_node_labels_shown();

// ===========================================================================
// Saving and switching tiles (gf_save.cpp)
// ===========================================================================
// The save-changes question handle_save asks (MACIBM_nuke_alert; tests
// point it elsewhere).
extern int (*nuke_alert_proc)(std::string name, int can_cancel);
// Saves file kind 0 (the tile), 3 (the airports) or 4 (the navaids); the
// file's dirty flag is cleared only when the save worked. 1 when it did.
int save_file(int kind);
// Asks about unsaved file kind `kind` when dirty: 1 when the caller may go
// on (clean, saved, or discarded), 0 when it must stop (cancelled, or the
// save failed). Without a cancel, a failed save asks again.
int handle_save(int kind, int dirty, int can_cancel);
// Makes the tile holding (lat, lon) current, asking first about an unsaved
// tile; nothing while the point stays within 0.02 degrees of the last one
// asked for on the same planet. Airport and navaid modes centre the point
// at zoom 20, the others show the tile at zoom 1.
void move_to_right_file(float lat, float lon);
// Forgets the last point asked for: the next call loads.
void move_to_right_file_reset();

// ===========================================================================
// The terrain, object and vector modes (gf_terrain.cpp, gf_objects.cpp,
// gf_vectors.cpp): one frame of the tab each, its controls on the left of
// the map and the mouse's actions on the map.
// ===========================================================================
void handle_env();
void handle_obs();
void handle_vec();
// -1 for a negative value, else 1 (so 0 gives 1).
float sign(float v);
// The land-use label of class 0 ... 96.
const char* landuse_name(int cls);

// ===========================================================================
// The airport mode (gf_airports.cpp) and its map drawing and dragging
// (gf_airport_draw.cpp)
// ===========================================================================
// One frame of the airport panel: the selected airport's fields, runways,
// start locations, lights and surface, the airport list and the runway list.
// Keeps the map on the selected airport's tile and the runways in order
// (runways before taxiway segments, each by decreasing length plus width).
// An empty list draws nothing.
void handle_apt();
// Add (1) or delete (0) an airport, a runway of the selected airport, or a
// start location of it. An airport keeps at least one runway.
void adddel_apt(int add);
void adddel_rwy(int add);
void adddel_sta(int add);
// The tower of an airport made here stands just north of its first runway
// until the user drags it elsewhere, at the height of a beacon's view if it
// has none.
void apt_new_tower(vec_apt_struct& a);
// The runway lights code of three light kinds per end (a 0 ... 3, b 0 ... 5,
// c 0 ... 7), the first end in the thousands; a kind out of range adds
// nothing.
int lgts_to_code(const int a[2], const int b[2], const int c[2]);
// A packed pair of lengths (whole part the first end, fraction x 10000 the
// second) and back.
void packed_split(float v, float* first, float* second);
float packed_join(float first, float second);
// The designator character that stepping lands on: digits, 'C', 'L', 'R'
// and 'x' only.
char designator_char(char c);
// Offers a drawn quadrilateral (corners in map pixels, clockwise on the
// map) at (lat, lon) to a new drag: 1 when this frame's click grabs it.
int drag_something(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                   float lat, float lon);
// 1 while a drag of airport apt is under way over the map.
int dragging_this_apt(int apt);
// Airport apt at map pixel (x, y): its icon below zoom 15, else its runways
// to scale, its start locations and tower; its name below it.
void plot_build_apt(float x, float y, int color, int apt, int draw_runways, int label);
// The corners of runway rwy of airport apt (with both blast pads) into lat,
// lon, el; drawn as a quad of the open sequence when draw is set.
void plot_build_rwy(int apt, int rwy, float lat[4], float lon[4], float el[4], int draw);

// ===========================================================================
// The navaid mode (gf_navaids.cpp)
// ===========================================================================
// One frame of the navaid panel: the type selector, the list of that type,
// the selected navaid's fields, add and delete, and the pick on the map. An
// empty list draws nothing.
void handle_nav();
// An identifier as the database's rows need it: a blank becomes '-' (the
// fields take four typed characters at most).
void ident_clean(char* id);

// ===========================================================================
// The shell (geoforge_app.cpp)
// ===========================================================================
// The settings of a start: the start values, the preference file `prefs`
// (none leaves them), then the values every start sets again.
void start_settings(const std::string& prefs);
// Degrees, minutes and seconds of an angle, each with the angle's sign.
void cursor_dms(float v, int* d, int* m, int* s);
// One row of the cursor read-out from x0 at height y: the angle v in
// degrees, minutes and seconds with one sign and their marks, then in
// degrees with five decimals.
void draw_dms(float x0, float y, float v);
// The overlay image's rectangle on the map: over the tile, or in the airport
// mode against the map's left edge in the image's proportions.
void overlay_rect(float* x1, float* y1, float* x2, float* y2);
// Answers a close of the window: as the quit command at the next frame.
void close_request();

}  // namespace gf
