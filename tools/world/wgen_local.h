// Shared by the world-data generator's files: its inputs (weather stations,
// census places, the hand table of airports, the shorelines), the seeded
// terrain and the records it lays out before the writers run.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// ---- failures: a bad input stops the generator before anything is moved
// into the program folder
[[noreturn]] void wgen_fail(const std::string& what);

// ---- deterministic numbers: a hash of a text and an index, so that every
// value depends only on what it belongs to, never on the order of work
uint64_t wgen_hash(const std::string& s, uint64_t salt = 0);
uint64_t wgen_mix(uint64_t x);
double wgen_unit(uint64_t h);  // 0 <= u < 1

// ---- inputs
struct wgen_station {
    std::string id;    // upper case, "KSBD"
    std::string name;  // first part of the description
    double lat, lon;
    double elev_ft = 0;  // from the elevation table
};
struct wgen_place {
    std::string name;
    double lat, lon;
};
// Stations and places inside latitude 30 ... 42.5, longitude -125 ... -108.
std::vector<wgen_station> wgen_read_stations(const std::string& gz_path);
std::vector<wgen_place> wgen_read_places(const std::string& gz_path);
std::string wgen_gunzip(const std::string& path);

// The hand table of airports (tools/world/src/airports.txt).
struct wgen_rwy {
    std::string num;  // "06", "04R", "H1", "xA1"
    double lat, lon;  // centre
    double hdg;       // true heading of the first end
    double len_ft, wid_ft;
    int surface;  // surface code of the file
    int lights;   // six-digit lighting code
};
struct wgen_sta {
    double lat, lon, hdg;
    std::string name;
};
struct wgen_freq {
    int code;
    int freq;
    std::string label;
};
struct wgen_table_apt {
    int type = 1;
    std::string id, name;
    double elev_ft = 0;
    int tower = 0, buildings = 1;
    bool has_twr = false;
    double twr_lat = 0, twr_lon = 0, twr_hgt = 0;
    int twr_vis = 0;
    bool has_bcn = false;
    double bcn_lat = 0, bcn_lon = 0;
    int bcn_typ = 1;
    bool ils = false;  // full ILS on the first runway's first end
    int ils_freq = 0;  // 0: assigned by the generator
    int ndb_freq = 0;  // a locator beacon on the final approach, kHz
    std::vector<wgen_rwy> rwy;
    std::vector<wgen_sta> sta;
    std::vector<wgen_freq> frq;
};
std::vector<wgen_table_apt> wgen_read_table(const std::string& path);

// The airport elevation table (a pinned npm package, see tools/README):
// every entry's identifier, position and elevation in feet.
struct wgen_apt_elev {
    std::string id;
    double lat = 0, lon = 0, elev_ft = 0;
};
// How far a weather station of the list may stand from the airport the
// elevation table gives under its identifier before the table's position
// is taken.
constexpr double WGEN_STATION_OFF_M = 5000.0;
struct wgen_elev_table {
    std::vector<wgen_apt_elev> apt;
    std::map<std::string, size_t> by_id;
};
wgen_elev_table wgen_read_apt_elevations(const std::string& path);
// The elevation of airport id at (lat, lon): the entry of that identifier,
// else the nearest entry within 2 km; false when neither is there.
bool wgen_apt_elevation(const wgen_elev_table& t, const std::string& id, double lat, double lon, double* elev_ft);

// ---- shorelines (the binned shoreline file): the level of a point, 0 sea,
// 1 land, 2 lake, 3 island in a lake, 4 pond; odd levels are dry
struct wgen_shore;
wgen_shore* wgen_shore_load(const std::string& nc_path);
// Levels of n points along the parallel lat, from lon0 in steps of dlon.
void wgen_shore_row(const wgen_shore* s, double lat, double lon0, double dlon, int n, unsigned char* out);
// Polylines of the rivers of the binned river file in the box, each with its level.
struct wgen_line {
    int level;
    std::vector<double> lat, lon;
};
std::vector<wgen_line> wgen_rivers(const std::string& nc_path, double lat0, double lat1, double lon0, double lon1);

// ---- terrain: one seeded relief for the whole generated area, wet where
// the shorelines say so
constexpr double WGEN_LAT0 = 30.0, WGEN_LAT1 = 42.5, WGEN_LON0 = -125.0, WGEN_LON1 = -108.0;
void wgen_terrain_init(const wgen_shore* s);
// Terrain height in metres above sea level (0 on water), and whether the
// point is wet (sea 2, lake 1, dry 0) by the coarse raster.
double wgen_height_m(double lat, double lon);
int wgen_wet(double lat, double lon);
// Makes the country within a few kilometres of (lat, lon) settle to h_m.
void wgen_terrain_anchor(double lat, double lon, double h_m);
// Height from the relief alone, for nodes whose wetness is known exactly.
double wgen_height_dry_m(double lat, double lon);

// Smooth value noise, 0 ... 1, one lattice cell per unit of x and y.
double wgen_noise(double x, double y, uint64_t salt);

// Magnetic variation (east positive) of the generated area, degrees.
double wgen_mag_var(double lat, double lon);
// A VOR's declination (east positive, degrees): the flight model's own
// variation at the station, so that its radials read as the compass and
// the ADF do there.
double wgen_vor_declination(double lat, double lon);

// ---- geometry on the sphere, short distances
double wgen_dist_m(double lat0, double lon0, double lat1, double lon1);
void wgen_offset(double lat, double lon, double hdg_deg, double dist_m, double* olat, double* olon);
