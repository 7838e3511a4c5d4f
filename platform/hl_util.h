// Small shared helpers: region tests, value checks, the seconds clock, the
// CPU profiler, land-use textures, fixed-width decimals, blinking, the entry
// knobs' character code, case changes, vector length; runway lighting and
// designators, custom-scenery and tile paths, search by identifier.
#pragma once

#include <string>

// The range of believable computed values.
inline constexpr float min_val = -1.0e10f;
inline constexpr float max_val = 1.0e10f;

// 1 when (x, z) (local metres) lies inside the loaded region, bounds included.
int ret_xz_inreg(float x, float z);
// 1 when (lat, lon) lies within half the region's extent north and east of
// its south-west corner, bounds included.
int ret_latlon_inreg(float lat, float lon);
// 1 when x is not a number, infinite, or outside (min_val, max_val).
int check_nan(float x);
// Seconds since the process started, from a monotonic clock. In double: a
// float would step by milliseconds after a few hours of running, and by a
// quarter second after a month, and every period taken from it with it.
double time_sec();
// One mark of the per-frame CPU profile, written to the error log while the
// flight window is current; end_of_frame adds the frame's total and a line end.
void profile_chart(std::string stage_name, int end_of_frame);
// The clock of the profile's frame totals: time_sec, unless a test steps a
// clock of its own (as the main loop's time source is stepped).
extern double (*profile_clock)();
// Texture slot of a land-use code; codes of 97 and above are slots already.
int landuse_to_tex(int code);
// 1 while a custom-scenery package is being read.
int has_cus_scene();
// Grid-north correction in degrees at (lat, lon).
float z_north_os(float lat, float lon);
// Decimals with which x fits a fixed-width number field (0 to 4).
int dec_needed(float x);
// Blinking factor 0..1 with a period of pi/2 seconds.
float pulse(float offset);
// The entry knobs' 38-symbol code: 0 blank, 1-10 '0'-'9', 11-36 'A'-'Z', 37 '-'.
char code_to_char(int code);
int char_to_code(char c);
// In-place case change of one character (only A-Z / a-z change).
void xchr_to_lower(char* c);
void xchr_to_upper(char* c);
// Vector length, computed in double precision and rounded once.
float pythag(float a, float b);
float pythag(float a, float b, float c);

// Runway lighting code to three light values per runway end (index 0 the end
// coded in the thousands, index 1 the end coded in the last three digits).
void code_to_lgts(int* lights1, int* lights2, int* lights3, int code);
// Custom-scenery file short name <-> full path; type 5 objects, 18 textures.
void rel_abs_custom_file_path(int type, std::string* relative, std::string* absolute,
                              int to_absolute);
// Designators of both ends of runway rwy of airport apt ("0 9 L", "2 7 R").
void get_rway_strings(int apt, int rwy, std::string* end_string,
                      std::string* opposite_string);
// 19-character relative path of the scenery tile with south-west corner
// (lat, lon): "+40-130/+47-122.env".
void return_latlon_str_ENV(int lat, int lon, std::string* path);
// Searches airports (type 1), fixes (11) or navaids of the given type for id;
// among equal identifiers the one nearest (lat, lon) wins. Type 13 always
// answers index 0. Returns 1 when found; index is left unchanged otherwise.
int get_index_from_id(std::string id, int type, int* index, float lat, float lon);
