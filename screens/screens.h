// The user screens and maps: the set-up screens of the simulator and its
// 2-D map.
#pragma once

#include <string>
#include <string_view>

#include "world/world.h"

// ===========================================================================
// Map commands
// ===========================================================================

// ===========================================================================

// ===========================================================================
// Weather settings
// ===========================================================================

// The least thickness of cloud layer `layer`: 914.4 m for the layered types
// 3 to 5, 0 for the others.
float ret_min_layer_thick_mtrs(int layer);
// Keeps rain and thunderstorm within what the cloud types allow (1 when the
// heavier layer is of type 3 to 5, else 0). Mode 0 raises the lower layer's
// type instead, one step for rain and one for thunderstorm; any other mode
// lowers the settings.
void limit_cloud_typ_rat(int mode);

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

// ===========================================================================
// Runway corners
// ===========================================================================

// plot_build_rwy is declared in world/world.h; it extends these map label
// accumulators.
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
  int f_max = -1;     // index of the last stored DATA row, -1 when none
  int version = 0;    // the accepted file version
  std::string acf_name, tail_num, time_str, date_str, pres_str, temp_str, wind_str;
  std::string fdr_file, fdr_path;   // name and full path of the chosen file
  int f_cen = 0;      // first data row shown
  float x_os = 0.0f;  // horizontal scroll of the table, 0 ... 3000
  int tail_read = 0;  // a TAIL record has been read since program start
};
extern fdr_struct fdr;

// Reads the recorder file at fdr.fdr_path into the recorder pat, the clock,
// the sea-level weather, the wind and the aircraft. A file that does not
// open or lacks its mark changes nothing; a file of another version changes
// nothing and says so.
void fdr_read_file();
// The next word of the file being read, as a number (C locale); 0 when it
// does not begin like one. Never infinite or NaN.
float fdr_flt_scan_to_com();
// The time reading of the timed records: digits, '+'/'-' for the sign and
// '.' for the point; every other character is skipped but, after the point,
// counts as a decimal place ("1.5s" is 0.15). No exponent.
float fdr_str_to_time(std::string_view text);
// Draws one cell of the recorder table and returns the x of the next column
// (x + 40). Row -1 is the heading: the title's first five characters over
// its characters seven to eleven.
float fdr_display_dat(int d, float x, float y, std::string_view title, float value);
// The loaders the reader calls for WARN sounds and the aircraft
// (SOUND_fill_buffer and load_plane); tests point them elsewhere.
extern void (*fdr_sound_proc)(int slot, const std::string& folder, const std::string& file);
extern int (*fdr_load_proc)(int p);
