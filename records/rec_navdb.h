// The airport, navaid, fix and airway databases and the scenery vectors.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct vec_rwy_struct {
    int geo_ind;
    float lat, lon;
    char num_str[4];
    float psi_true;
    float len;
    float width;
    float disp;
    float blast;
    int code;
    int surf_tex;
    int shoulder;
    int markings;
    float roughness;
    char dis_left;
};

struct vec_sta_struct {
    float lat, lon;
    float psi;
    std::string sta_name;
};

struct vec_soc_struct {
    float lat, lon;
    char lit;
};

// A row of an airport the companion programs could not read, kept as it
// stood in the file: its row code, how many readable rows of that code the
// airport had before it, and its text without the line end.
struct vec_apt_row_struct {
    int code;
    int at;
    std::string text;
};

struct vec_apt_struct {
    char inreg;
    int apt_type;    // 1 land airport, 16 seaplane base, 17 heliport, 20 raised heliport
    char apt_id[6];  // at most 5 characters and a terminator
    std::string apt_name;
    float h;
    char atc_twr;
    char def_bld;
    char twr_vis;
    float twr_lat, twr_lon;
    float twr_hgt;
    float bcn_lat, bcn_lon;
    int bcn_typ;
    int int_AWOS;
    std::string str_AWOS;
    int int_unicom;
    std::string str_unicom;
    int int_clearance;
    std::string str_clearance;
    int int_ground;
    std::string str_ground;
    int int_tower;
    std::string str_tower;
    int int_approach;
    std::string str_approach;
    int int_departure;
    std::string str_departure;
    std::vector<vec_rwy_struct> rwy;
    std::vector<vec_sta_struct> sta;
    std::vector<vec_soc_struct> soc;
    // The file the record was read from (an index of apt_file, 0 the planet's
    // own) and the record of that identifier it took the place of when the
    // packages were merged (1 + an index of apt_held, 0 none).
    int src_file;
    int held_over;
    // In the companion programs: the record's lines as read, and the record
    // as the writer gave it then; while it would still be written so, its own
    // lines are written back.
    std::string src_text;
    std::string src_form;
    // In the companion programs: the rows left out as no airport can have
    // them, written back where they stood so that nothing of the file is lost.
    std::vector<vec_apt_row_struct> unread;
    // In the scenery editor: the tower of an airport made there stands by
    // its first runway wherever that goes, until the user moves the tower.
    int twr_follows;
};

// Navaid type codes.
constexpr int NAV_NDB = 2;
constexpr int NAV_VOR = 3;
constexpr int NAV_ILS_LOC = 4;
constexpr int NAV_LOC = 5;
constexpr int NAV_GS = 6;
constexpr int NAV_OM = 7;
constexpr int NAV_MM = 8;
constexpr int NAV_IM = 9;
// Marker beacons are filed in nav_hash under this frequency key.
constexpr int32_t marker_frq = 0;
constexpr int NAV_DME = 12;

struct vec_nav_struct {
    int type;
    float lat, lon;
    float h;
    int frq;
    float sqr_range_deg;
    float psi_true;
    char nav_id[5];  // at most 4 characters and a terminator
    std::string nav_name;
    char inreg;
    // In the companion programs: the row as read, and the row as the writer
    // gave it then; while it would still be written so, its own text is
    // written back.
    std::string src_text;
    std::string src_form;
    // In the companion programs: the rows after this one that were left out
    // as no navaid can have them, written back after it.
    std::vector<std::string> unread_after;
};

struct vec_fix_struct {
    float lat, lon;
    char fix_name[6];
    char inreg;
};

struct vec_awy_struct {
    float lat[2];
    float lon[2];
    std::string awy_name;
    char lohi;  // 1 low, 2 high
    char inreg;
};

// Runway geometry: the surface strip and the lights of one runway record.
struct vec_rwy_pol_struct {
    int tex;
    float xyz[2][3];
};

struct vec_apt_lit_struct {
    int color;
    float xyz[3];
};

struct vec_rwy_geo_struct {
    std::vector<vec_rwy_pol_struct> vec_rwy_pol;
    std::vector<vec_apt_lit_struct> vec_apt_lit;
};

// Object models: commands, levels of detail, models.
struct vec_act_struct {
    int act;
    float dat[6];
};

struct vec_lod_struct {
    int dl_day;
    int dl_nit;
    float dis_near_sqr;
    float dis_far_sqr;
    std::vector<vec_act_struct> vec_act;
};

struct vec_mod_struct {
    std::string path;
    int mod_type;
    int tex1;
    int tex2;
    std::vector<vec_lod_struct> vec_lod;
};

// Road vehicles of the current drawing pass.
struct vec_any_car_struct {
    int type;
    float xyzpsidissqr[5];
    char lites;
    char brakes;
    char blinker;
};

// Smoke puffs.
struct vec_puf_struct {
    char in_play;
    float s_x, s_y, s_z;
    float s_vx, s_vy, s_vz;
    float s_miny;
    float s_size;
    float s_dsize;
    int s_color;
    float s_alpha;
    float s_rot;
};

// Released bodies (gun and rocket projectiles).
struct vec_bro_struct {
    int type;  // 0 = free element
    int i, j;
    float S;
    float mass;
    float burn_duration[3];
    float burn_thrust[3];
    float ratx, raty, ratz;
    float vx, vy, vz;
    float x, y, z;
};

// Blank element records: new elements are appended as copies and filled in.
extern vec_awy_struct zero_awy;
extern vec_fix_struct zero_fix;
extern vec_nav_struct zero_nav;
extern vec_sta_struct zero_sta;
extern vec_soc_struct zero_soc;
extern vec_rwy_struct zero_rwy;
extern vec_apt_struct zero_apt;
extern vec_rwy_geo_struct zero_rwy_geo;
extern vec_rwy_pol_struct zero_rwy_pol;
extern vec_apt_lit_struct zero_apt_lit;
extern vec_any_car_struct zero_any_car;
extern vec_lod_struct zero_lod;
extern vec_mod_struct zero_mod;

extern std::vector<vec_awy_struct> vec_awy;
extern std::vector<vec_fix_struct> vec_fix;
extern std::vector<vec_nav_struct> vec_nav;
extern std::vector<vec_apt_struct> vec_apt;
extern std::vector<vec_rwy_geo_struct> vec_rwy_geo;
extern std::vector<vec_mod_struct> vec_mod;
extern std::vector<vec_any_car_struct> vec_any_car;
extern std::vector<vec_puf_struct> vec_puf;
extern std::vector<vec_bro_struct> vec_bro;

// Airport identifier key (the first four bytes of apt_id) -> index in vec_apt.
extern std::unordered_map<int32_t, int32_t> apt_hash;
// Navaid frequency -> index in vec_nav; several navaids may share a frequency.
extern std::unordered_multimap<int32_t, int32_t> nav_hash;

// Shared loop indexes: the airport and runway being read or written, and the
// navaid being read. The database routines leave them changed.
extern int apt_wrl, rwy_wrl, nav_wrl;
