// The world data's shared globals: all start empty or zero.
#include "world/world_local.h"

// Holds the tables and lists that the loaders fill and the rest of the world code reads. The
// navigation readers append to the vec_ lists, while apt_hash and nav_hash store positions in
// vec_apt and vec_nav, so those positions go stale when entries of a list move. WORLD_clear_cells
// empties the contents of the region's cells and leaves the navigation lists alone.
buc_struct buc[REGN_DIM_I][REGN_DIM_J];
uint16_t landuse[REGN_DIM_I][REGN_DIM_J];

// ---- region grids
float planexyz[REGN_DIM_I][REGN_DIM_J][3];
float planest[REGN_DIM_I][REGN_DIM_J][4][2];
char is_apt[REGN_DIM_I][REGN_DIM_J];
char ter_body_id[REGN_DIM_I][REGN_DIM_J];
char tex_use_is_other_quadrant[REGN_DIM_I][REGN_DIM_J];
float planenrml[REGN_DIM_I][REGN_DIM_J][3];
char region_tile_read[5][6];
float planelat[151][201];
float planelon[151][201];

std::vector<obs_lis_struct> obs_lis;
obs_lis_struct zero_obs_lis;
std::string cus_tex_path[CUS_TEX_SLOTS];
float planet_xyz[361][181][3];

int apt_lcl_to_wrl[APT_LCL_DIM], vor_lcl_to_wrl[VOR_LCL_DIM];
int ndb_lcl_to_wrl[NDB_LCL_DIM], fix_lcl_to_wrl[FIX_LCL_DIM];
// Empty until the first region load, so that no loop reads entry 0.
int apt_lcl_max = -1, vor_lcl_max = -1, ndb_lcl_max = -1, fix_lcl_max = -1;
int apt_lcl;

env_struct env;

// Blank records: nav_read starts each row from a copy of zero_nav, so a value written into one
// would leak into later records.
vec_awy_struct zero_awy;
vec_fix_struct zero_fix;
vec_nav_struct zero_nav;
vec_sta_struct zero_sta;
vec_soc_struct zero_soc;
vec_rwy_struct zero_rwy;
vec_apt_struct zero_apt;
vec_rwy_geo_struct zero_rwy_geo;
vec_rwy_pol_struct zero_rwy_pol;
vec_apt_lit_struct zero_apt_lit;
vec_any_car_struct zero_any_car;
vec_lod_struct zero_lod;
vec_mod_struct zero_mod;

std::vector<vec_awy_struct> vec_awy;
std::vector<vec_fix_struct> vec_fix;
std::vector<vec_nav_struct> vec_nav;
std::vector<vec_apt_struct> vec_apt;
std::vector<apt_file_struct> apt_file;
// An airport's held_over is its place here plus one: the first record taken over gives 1.
std::vector<vec_apt_struct> apt_held;
std::vector<std::string> apt_cut_files;
std::vector<vec_rwy_geo_struct> vec_rwy_geo;
std::vector<vec_mod_struct> vec_mod;
std::vector<vec_any_car_struct> vec_any_car;
std::vector<vec_puf_struct> vec_puf;
std::vector<vec_bro_struct> vec_bro;

std::unordered_map<int32_t, int32_t> apt_hash;
// A multimap because navaids share frequencies: a carrier's localizer, glide slope and DME are all
// stored under 10800.
std::unordered_multimap<int32_t, int32_t> nav_hash;

int apt_wrl, rwy_wrl, nav_wrl;

void WORLD_clear_cells(int imax, int jmax)
{
    // The limits are counts, not last indexes; zero or less clears nothing.
    if (imax > REGN_DIM_I) imax = REGN_DIM_I;
    if (jmax > REGN_DIM_J) jmax = REGN_DIM_J;
    for (int i = 0; i < imax; i++)
        for (int j = 0; j < jmax; j++) {
            buc_struct& c = buc[i][j];
            c.vec_roads.clear();
            c.vec_trail.clear();
            c.vec_rails.clear();
            c.vec_power.clear();
            c.vec_taxis.clear();
            c.vec_river.clear();
            c.vec_hwy_car.clear();
            c.vec_ins.clear();
        }
}
