// Internals shared by the files of world/.
#pragma once

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "world/world.h"

// ---------------------------------------------------------------------------
// The text databases (world_navdb.cpp)
// ---------------------------------------------------------------------------
// 1 when the simulator's reading rules apply (see navdb_program).
int navdb_is_sim();
// The planet's copy of a database file ("apt.dat", "nav.dat" ...) in its
// navigation-data folder, separators converted; empty for a planet other
// than Earth (0) or Mars (1).
std::string navdb_planet_file(const char* name);

// Saving a database without ever truncating the one on disk: the writer
// opens ouf on a file beside the target, and the target is replaced by it
// only once it is completely written.
struct navdb_save {
    std::string target;  // the path as the caller gave it (separators converted)
    std::string temp;    // the file written, beside the target
};
// Opens ouf with the header of file type ftype and version; 0 when the file
// cannot be created (ouf_open has shown its alert).
int navdb_save_begin(navdb_save* save, const std::string& path, int ftype, int version);
// Closes ouf and puts the new file in place of the target; 0, with an alert
// and the target untouched, when writing or replacing failed.
int navdb_save_commit(navdb_save* save);

// A message about a database file (four lines): shown at once on the main
// thread, kept for navdb_show_left_out on a worker thread.
void navdb_tell(std::array<std::string, 4> m);
// The message of a row left out: its title, the file and the line, what is
// wrong with it, and a last line saying whose row it was.
void navdb_tell_row(const std::string& title, const std::string& path, int line, const std::string& what,
                    const std::string& whose);

// One row of a navaid, fix or airway file, read within its own line: a
// row garbled or cut short never takes values from the next one.
struct navdb_line_reader {
    const unsigned char* d = nullptr;
    int c = 0;    // the position in the file
    int len = 0;  // the file's length
    std::string path;
    int line = 1;      // the line of position line_c
    int line_c = 0;
    // the row read last: its bytes [start, end) and its line
    int start = 0, end = 0, row_line = 0;
    // its tokens (offsets into d) while row_tokens lasts
    int tok_start[16] = {}, tok_end[16] = {};
    int tokens = 0;
    int left_out = 0;  // rows left out so far
};
// Rows of one file named each by its own message; past them, one message at
// the end counts the rest (a file of noise would hold the start with a
// message for every line).
constexpr int navdb_rows_named = 10;
// Moves to the next row: blank lines and line ends are passed over; 0 at the
// end line "99" (also as the file's last bytes without a line end) or at the
// end of the file, where the rows left out past those named are counted in
// one message.
int navdb_next_row(navdb_line_reader* r);
// Splits the row into at most `most` blank-separated tokens (the last takes
// the rest of the line); the number found.
int navdb_row_tokens(navdb_line_reader* r, int most);
// What is wrong with the row's number tokens, or null: `kinds` holds one
// letter per token checked, 'i' an integer, 'r' a real, '-' any text.
const char* navdb_numbers_fault(const navdb_line_reader& r, const char* kinds);
// Token k as an integer or a real, by the databases' own scanners.
int navdb_tok_int(const navdb_line_reader& r, int k);
float navdb_tok_flt(const navdb_line_reader& r, int k);
std::string navdb_tok_text(const navdb_line_reader& r, int k);
// The current row's text as the file holds it, at most `most` characters.
std::string navdb_row_text(const navdb_line_reader& r, int most = INT_MAX);
// Names the row left out: the file and line, what is wrong, and the row's
// first characters.
void navdb_leave_out(navdb_line_reader& r, const std::string& what);
// The longest row of a navaid, fix or airway file: past it a row is a
// damaged one.
constexpr int navdb_row_max = 500;
// What is wrong with a row longer than that, or empty.
std::string navdb_long_row(const navdb_line_reader& r);
bool navdb_lat_ok(float lat);
bool navdb_lon_ok(float lon);

// The airport files read since the planet's own (index 0), with the credit
// line each one carried, and the records the merge of the packages took
// over: a save writes every airport file back with its own records.
struct apt_file_struct {
    std::string path;
    std::string credit;
};
extern std::vector<apt_file_struct> apt_file;
extern std::vector<vec_apt_struct> apt_held;
// Airport files a reader on a worker thread found cut short, for the main
// thread's message; the message itself.
extern std::vector<std::string> apt_cut_files;
void apt_show_cut(const std::string& path);

// ---------------------------------------------------------------------------
// The scenery region (world_region*.cpp)
// ---------------------------------------------------------------------------
// The column of the per-planet region constants: 1 Mars, else 0 (Earth).
int region_planet();
// Whole degrees, rounded half away from zero.
float region_round(double deg);
// Carries the aircraft (positions, velocities, attitudes) from the frame of
// the region whose south-west corner was (old_lat_sou, old_lon_wes) into the
// frame of the region now set, about the planet centre.
void region_carry_planes(float old_lat_sou, float old_lon_wes);

// ---------------------------------------------------------------------------
// 3-D objects (obj/)
// ---------------------------------------------------------------------------
// The merge state of build_cmd; a new model starts with none.
void OBJ_merge_reset();
