// Internals shared by the files of world/.
#pragma once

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
