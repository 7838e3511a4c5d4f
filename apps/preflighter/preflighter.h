// The briefing program: two airports, an aircraft and a cruise altitude on
// one screen, and the spoken-style briefing composed from the weather,
// shown and written to "Preflighter.txt".
#pragma once

#include <string>

#include "aircraft/aircraft.h"
#include "apps/preflighter/pf_stg.h"
#include "platform/platform.h"
#include "records/rec_atm.h"

// The program's entry points (the platform reaches them through
// platform_imports; the simulator's libraries' own calls by name find them
// too, since the program's library comes first).
int APPLICATION_program();  // APP_BRIEFING
void APPLICATION_update();
void APPLICATION_handlekey(int key_type, int key);
void APPLICATION_handlemenu(int code);
void APPLICATION_clear_records();
int APPLICATION_prefs_block(int type, int mode);
// Puts them into platform_imports: the program's entry runs it before
// MACIBM_init (its test, benchmark and fuzz programs before main()).
void PF_connect_platform();

// The program's own start-up, after the platform's: the airport database,
// the start aircraft and the weather source.
void PF_start();
// Puts the briefing program's own entries into the table of routines the
// aircraft load calls up into the program (aircraft_imports).
void PF_connect_imports();

// Reads the aircraft file named by veh[0].path into slot 0 and sets the
// cruise speed from its Vno and first engine; a failed read keeps it.
void prep_plane();

// out = a followed by b (out holds 500 characters); a, b or the joined text
// of 500 characters or more is the fatal "String too long!" alert, raised
// before anything is written to out.
void C_plus_C(const char* a, const char* b, char* out);

// Composes the request and the three weather paragraphs anew. A weather
// file that cannot be used is named; with `retell` false (the save, which
// composes anew what was composed), not again when the last composition
// named it as it still stands.
void make_the_report(bool retell = true);
// Appends one weather paragraph for (lat, lon) to *s: mode 0 the departure,
// 1 the midpoint of the route, 2 the destination. The n_skip stations of
// skip (already briefed) are passed over.
void spit_a_field(float lat, float lon, std::string* s, int mode, const int* skip = nullptr, int n_skip = 0);
// Seconds after midnight as hours x 100 + minutes (3723 s gives 102).
int sec_to_hrs_min(float seconds);

// The name of the briefing file, written into the working folder.
inline constexpr const char* PF_BRIEFING_FILE = "Preflighter.txt";

// Module state of the briefing program.
namespace pf {
// The four paragraphs: request, departure, midpoint and destination weather.
extern std::string req, dep, enr, arr;
// What the weather reader left: report time (s after midnight UTC),
// precipitation kind (as the composition leaves it) and intensity, and the
// altimeter setting (inHg). Kept from one composition to the next.
extern float wxr_ztime;
extern int wxr_obsvis, wxr_obsden;
extern float wxr_baro;
// The list that owns the keyboard (0 departure, 1 arrival), each list's
// search mode and search text.
extern int e;
extern int entry_field[2];
inline constexpr int ENTRY_DIM = 500;
extern char dep_str_entry[ENTRY_DIM], arr_str_entry[ENTRY_DIM];
// 1 when a weather source (the weather file or the simulator's preference
// file) was found at start.
extern int have_weather;

// The lines of the message shown when there is no weather source.
extern const char* const no_weather_lines[4];
// Writes the four paragraphs to path; 1 when the file stands complete.
int write_briefing(const std::string& path);
}  // namespace pf
