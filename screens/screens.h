// The user screens and maps: the set-up screens of the simulator and its
// 2-D map.
#pragma once

#include <string>
#include <string_view>

#include "world/world.h"

// ===========================================================================
// Map commands
// ===========================================================================

// The pan and zoom codes: the arrow keys (with Shift the fine steps), the
// zoom keys, the map's zoom buttons and the view commands 1527 and 1528.
enum {
    PZ_LEFT = 0x7B00,
    PZ_RIGHT = 0x7C00,
    PZ_DOWN = 0x7D00,
    PZ_UP = 0x7E00,
    PZ_FINE_UP = 50000,
    PZ_FINE_LEFT = 50001,
    PZ_FINE_DOWN = 50002,
    PZ_FINE_RIGHT = 50003,
    PZ_ZOOM_IN = 0x7C01,
    PZ_ZOOM_OUT = 0x7C02,
    PZ_FINE_ZOOM_IN = 50004,
    PZ_FINE_ZOOM_OUT = 50005
};
// A map or view command by its key code, applied to whatever is on screen:
// the local map (windows 16, 19, 23), the region and planet views (17, 18),
// or in flight the circling, spot and runway cameras, the camera zoom and the
// cockpit panel's scroll stop. On the map windows 31745 zooms in and 31746
// zooms out; in the cockpit views the pan codes step the panel's look-up
// mode. A code the current target does not use changes nothing, nor does a
// map step while the loaded region has no extent. The simulator puts it
// into platform_imports for the pan pad's zoom buttons.
void handle_pan_zoom(int code);

// How the local map lies on its rectangle for one pan or zoom step.
struct map_pz_frame {
    float fit;           // pixels per region unit at zoom 1
    float ppm;           // the scale the map stands at before the step
    bool scaled;         // whether ppm is a scale to zoom about
    float north;         // +1: map_os_z is the map's lower edge and grows to the
                         // north (the editor's degrees); -1: its upper edge,
                         // growing to the south (the simulator's metres)
    bool hold_unscaled;  // a zoom without a scale leaves scale and offsets be
};
// One pan or zoom code on the local map of the loaded region (whose extent
// the caller has checked): the zoom by a tenth (fine: a hundredth) up to
// 5000 and down to 1, about the map's centre; a pan by the same share of the
// region's north-south extent at every zoom; below zoom 1 the whole region
// with its south-west corner at the lower left; the offsets kept within one
// extent of the region. The simulator's maps and the scenery editor's.
void map_pan_zoom_step(int code, const map_pz_frame& m);
// The local map's terrain light (GL_LIGHT0): set in the interface frame with
// the normals in world axes, so slopes facing west and north come out
// brighter. The simulator's maps and the scenery editor's.
void map_terrain_light();

// ===========================================================================
// Local map: projection and terrain
// ===========================================================================

// Projected position of every region vertex that the last plot_2d_map
// visited: absolute interface units (window origin included), z 0.
extern float plotxyz[REGN_DIM_I][REGN_DIM_J][3];

// The visible part of the region on the map: cells i1..i2 by j1..j2
// (inclusive) and the lowest and highest vertex height met, each widened by
// 1 m.
struct map_range {
    int i1, j1, i2, j2;
    float min_elev, max_elev;
};
// The projection pass: projects the vertices of the visible range into
// plotxyz with the current map view and mnw.map_pix_per_meter, and finds
// the range (one cell kept beyond the left and bottom edges, three beyond
// the right and top).
map_range map_project();
// Draws the local map of the current frame into the map rectangle of mnw:
// the terrain in the chart kind stg.mapW_tab, then the overlay layers.
// Sets mnw.map_pix_per_meter from the zoom. Draws nothing while the loaded
// region has no extent. do_borders goes to the textured terrain (kind 4).
void plot_2d_map(int do_borders);

// ===========================================================================
// Map symbols (shared with the scenery editor's map)
// ===========================================================================

// Texel rectangle of atlas cell (i, j) of the interface image: s 378 + 18i
// .. 392 + 18i, t 220 + 18j .. 236 + 18j.
struct map_texels {
    float s1, t1, s2, t2;
};
map_texels thing_st(int i, int j);
// The symbol quad: texel rectangle `st` of texture slot `tex`, one unit per
// texel (or half sizes ds, dt when given), centred at (x, y) and turned
// clockwise by psi degrees, tinted with palette colour `color`. Nothing
// when the rectangle is empty.
void map_symbol_quad(int tex, int color, float x, float y, map_texels st, float psi_deg,
                     float ds = -1.0f, float dt = -1.0f);
// The atlas cell of icon type obj_type (the fixed icons: not 99, 100, 101);
// 0 for a type without one.
int map_icon_cell(int obj_type, map_texels* st);
// The atlas cell of navaid type obj_type as the airport map shows it
// (localizers take the glide slope's beam); 0 for an unknown type.
int map_nav_cell(int obj_type, map_texels* st);

// Airport vec_apt[apt_wrl] at map point (x, y): below zoom 15 its icon,
// from 15 its runways and taxiways as filled quads (plot_runways 0 only
// measures them); plot_name adds its name above zoom 4.
void plot_build_apt(float x, float y, int color, int apt_wrl, int plot_runways, int plot_name);
// Navaid vec_nav[I] of type obj_type at (x, y); an unknown type is fatal.
// Its label box takes the first of its four corners (below right first)
// where it covers no label box drawn since map_labels_clear, or is left
// out: a VOR and the DME beside it, or the navaids of a city's airports,
// would otherwise pile their boxes onto each other.
void plot_nav(float x, float y, int color, int obj_type, int I);
// A new map picture: no label box drawn yet.
void map_labels_clear();
// From map_labels_hold, plot_nav holds its label back until
// map_labels_draw draws every held label, over all the symbols drawn since.
void map_labels_hold();
void map_labels_draw();
// Icon obj_type at (x, y); 99 is aircraft I's own silhouette turned to its
// heading. An unknown type is fatal.
void plot_icon(float x, float y, int color, int obj_type, int I);
// Recorder snapshot `index` at map point (x, y) as the next vertex of the
// caller's open line strip, or a break in it where the recording stops or
// starts again.
void plot_path(int index, float x, float y);


// ===========================================================================
// Weather settings
// ===========================================================================

// The least thickness of cloud layer `layer`: 914.4 m for the layered types
// 3 to 5, 0 for the others.
float ret_min_layer_thick_mtrs(int layer);
// The sea-level weather a flight works in, shared by the weather window, the
// planet window and the recorder file: a temperature well above absolute
// zero and a pressure above nothing.
inline constexpr float scr_sl_temp_min_cel = -250.0f;
inline constexpr float scr_sl_temp_max_cel = 250.0f;
inline constexpr float scr_sl_pres_min_pas = 1.0f;
inline constexpr float scr_sl_pres_max_hg = 250.0f;
// Keeps rain and thunderstorm within what the cloud types allow (1 when the
// heavier layer is of type 3 to 5, else 0). Mode 0 raises the lower layer's
// type instead, one step for rain and one for thunderstorm; any other mode
// lowers the settings.
void limit_cloud_typ_rat(int mode);

// ===========================================================================
// Date, time, airport and weather panel (windows 2, 4, 5, 9)
// ===========================================================================

// Draws and handles the sections of the shared panel that window `wind`
// (2, 4, 5 or 9) shows: time, weather, airport, aircraft box. Returns at
// once when an airport button closed the window.
void util_atm_apt_tim(int wind);
// Airport vec_apt[apt] scaled to fill 90 % of the tighter side of the
// rectangle (aptx1, apty1)-(aptx2, apty2). Leaves the map transform (zoom,
// scale, offsets and origin), env.lat_sou and env.lon_wes as found. Draws
// nothing for an index outside the list or an airport without runways.
void util_any_apt_plot(int apt, float aptx1, float apty1, float aptx2, float apty2);
// "hh:mm" of a time of day in seconds (hours held within 0 ... 24, minutes
// within 0 ... 60).
std::string scr_clock_text(float seconds);
// Month index (0 January) and day of the month of day `day` of the year,
// counted from 0, as the clock and the flight count it (month_of_day).
void scr_date_of_day(int day, int* month, int* mday);
// UTC of local time `locl` at longitude lon_deg, its zone lon / 15 rounded
// half away from zero, plus offset_hours; within 0 ... 86400, both ends kept.
float scr_zulu_time(float locl, float offset_hours, double lon_deg);
// The visibility slider's value text: the tenths of `visnm` with the point
// before the last digit (".0", "8.5"), then its word (text 217 ... 224).
std::string scr_vis_label(float visnm);
// Elevation (m) of the selected airport as the cloud fields use it; 0 with
// no airport selected or one without runways.
float scr_selected_field_elev();
// Heading and roll (degrees) of the turning aircraft in the quick-flight
// box at run time `real_time`: 30 degrees a second, within 0 ... 360.
float scr_box_spin(float real_time);
// The weather window's randomiser: new rain, storms, winds, cloud layers
// (ordered from the lower layer's base up), visibility and sea-level
// temperature and pressure, by hl_rand, then rain and storms held to what
// the cloud types allow. The window's button also closes the window.
void scr_randomise_weather();

// The set-up windows, each drawn and handled for one frame over the
// background. manage_map serves windows 16, 19 and 23.
void manage_apt();
void manage_wxr();
void manage_tim();
void manage_wgt();
void manage_rel();
void manage_acf();
void manage_qfl();
void manage_snd();
void manage_ren();
void manage_fdr();
void manage_joy();
void manage_wrn();
void manage_map();
void manage_thr();
void manage_wrl();
void manage_log();
void manage_ins();
void manage_env();
void manage_pln();

// One calibration scale of the joystick window, centred on (x, y) in window
// units, in palette colour 40: type 0 a 100-unit box filled ratx wide and
// raty high about its centre, 1 a horizontal bar filled ratx wide about x,
// 2 a vertical bar filled raty high from y; fills are not limited, so a
// value above 1 reaches past the outline. Any other type draws only the
// label, which is centred on x.
void util_cal_scale(int type, float x, float y, float ratx, float raty, std::string_view label);

// ===========================================================================
// Loading, failures, flight plan and logbook windows
// ===========================================================================

// Hours that the fuel now in the user aircraft's three tanks lasts at a
// nominal burn of every engine (rockets at full rate, jets at 35 % of 75 %
// of full thrust, three times that with an afterburner, propeller engines at
// 65 % power); 999.9 when nothing burns.
float util_hours_fuel();
// One failure row of window 7 at (x, y): the mode list of item i and, for
// the modes that need one, its trigger value.
void util_set_fail_sit(int i, float x, float y, const std::string& label);
// The flight plan's arrival airport: fpl.arr_id_str looked up among the
// airports (the nearest to the user's aircraft among equal identifiers)
// into atc.plan_apt_wrl; 1 when found. A runway choice the airport does not
// have falls back to its first runway, first end.
int pln_find_arrival();

// ===========================================================================
// Runway corners
// ===========================================================================

// The corners of runway rwy_wrl of airport apt_wrl, blast pads included, as
// rwy_corner_points gives them (world/world.h). With plot_runways the four
// corners also go, once round, into the quad batch the caller has opened.
// Both indexes must be valid. Extends the map label accumulators ymin, xsum
// and vrts.
void plot_build_rwy(int apt_wrl, int rwy_wrl, float* corner_lat, float* corner_lon, float* corner_ele,
                    int plot_runways);
// The map label accumulators.
extern float ymin, xsum, vrts;

// ===========================================================================
// Set-up window layout
// ===========================================================================

// The next free position a sub-window panel returns (BTN_subwin): windows
// stack their panels by passing wy1 of one as the y of the next.
extern float wx1, wy1;

// The name the special-aircraft window shows for an aircraft path: the text
// after its last '\', ':' or '/' standing at position 1 or later, or the
// whole path when there is none.
const char* acf_shown_name(const char* path);

// ===========================================================================
// Flight-data-recorder files and window 13
// ===========================================================================

// What the recorder window shows and the reader sets; all of it outlives the
// window and keeps its value between openings. The summary texts keep the
// values of an earlier file for any record a new file lacks.
struct fdr_struct {
    int f_max = -1;   // index of the last stored DATA row, -1 when none
    int version = 0;  // the accepted file version
    std::string acf_name, tail_num, time_str, date_str, pres_str, temp_str, wind_str;
    // The WIND record's direction and speed, kept so that the summary's wind
    // line is worded in the language shown, not the one it was read in.
    float wind_dir = 0.0f, wind_spd = 0.0f;
    int wind_read = 0;
    std::string fdr_file, fdr_path;  // name and full path of the chosen file
    // The file the table and the summary come from: a chosen file that gives
    // no flight leaves the field showing this one.
    std::string table_file, table_path;
    int f_cen = 0;      // first data row shown
    float x_os = 0.0f;  // horizontal scroll of the table, 0 ... 3000
    int tail_read = 0;  // a TAIL record has been read since program start
    // The file's tail number stands on the aircraft for the replay only: the
    // aircraft's own number and the aircraft it was lent to.
    std::string own_tail, tail_path;
    int tail_lent = 0;
};
extern fdr_struct fdr;

// Reads the recorder file at fdr.fdr_path into the recorder pat, the clock,
// the sea-level weather, the wind and the aircraft. A file that does not
// open or lacks its mark changes nothing; a file of another version changes
// nothing and says so. Such a file leaves the chosen name and path those of
// the file the table comes from.
void fdr_read_file();
// The summary's wind line in the language's words: the WIND record read
// last, or wind_str as it stands when no file gave one.
std::string fdr_wind_text();
// The next word of the file being read, as a number (C locale); 0 when it
// does not begin like one. Never infinite or NaN.
float fdr_flt_scan_to_com();
// Puts the aircraft's own tail number back where a file's stood for its
// replay (the replay switched off, the recorder window opened again), so
// the recorded flight's call sign is not the user's afterwards.
void fdr_give_back_tail();
// The time reading of the timed records: digits, '+'/'-' for the sign and
// '.' for the point; every other character is skipped but, after the point,
// counts as a decimal place ("1.5s" is 0.15). No exponent.
float fdr_str_to_time(std::string_view text);
// Draws one cell of the recorder table, `width` wide, and returns the x of
// the next column (x + width). Row -1 is the heading: the title's first five
// characters over the column's unit; any other row the cell's text,
// right-aligned.
float fdr_display_dat(int d, float x, float y, std::string_view title, std::string_view unit, std::string_view cell,
                      float width);
// The loaders the reader calls for WARN sounds and the aircraft
// (SOUND_fill_buffer and load_plane); tests point them elsewhere.
extern void (*fdr_sound_proc)(int slot, const std::string& folder, const std::string& file);
extern int (*fdr_load_proc)(int p);

// ---- supplied from above ----------------------------------------------------
// What the set-up screens and the maps call in the simulator: one table,
// filled once by the program at start-up with the routines that do the work
// (each declared in its own folder's header). An entry left empty does
// nothing.
struct screens_imports_struct {
    // Starts (or restarts) the user's flight from the map and the
    // instructor station (init_flt_0, sim/start/).
    void (*init_flt_0)(int type_start1, int type_start2);
    // Gives slot p a fresh computer-flown state: an aircraft the map places
    // (init_flt_p, sim/start/).
    void (*init_flt_p)(int p, float the, float psi, float phi, float x, float y, float z, float v_msc, int mode);
    // Empties the flight-path recorder before a flight data file is read
    // (zero_path, sim/start/).
    void (*zero_path)();
    // The pilot logbook's window: empty it, write it, read it again
    // (logbook_clear, logbook_write, logbook_read, sim/files/).
    void (*logbook_clear)();
    void (*logbook_write)();
    void (*logbook_read)();
    // Blends the wind layers toward random layers of the chosen windiness
    // (assign_wind_tbl, sim/weather/).
    void (*assign_wind_tbl)(float newpart);
};
extern screens_imports_struct screens_imports;
