// Fixtures for the terrain probe, contact, water and line tests: a
// synthetic region grid, a still aircraft with gear, hull or lines, and the
// sound and puff calls the code makes (recorded by fm_ground_calls.cpp).
#pragma once

#include "fm_fixture.h"
#include "net/net.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"

#include <cstring>
#include <functional>
#include <vector>

struct fm_sound_call {
    int index;
    float pitch, volume;
};
struct fm_puff_call {
    float x, y, z, vx, vy, vz, size;
    int color;
    float alpha;
};
extern std::vector<fm_sound_call> fm_sounds;
extern std::vector<fm_puff_call> fm_puffs;

// Earth region of 450 x 400 cells of `cell` metres centred on the origin,
// node heights from h(i, j); land-use 1 (dry) everywhere.
inline void fm_region(const std::function<float(int, int)>& h, float cell = 100.0f)
{
    env.planet = 0;
    env.lo_x = -225.0f * cell;
    env.hi_x = 225.0f * cell;
    env.hi_z = 200.0f * cell;
    env.lo_z = -200.0f * cell;
    for (int i = 0; i < REGN_DIM_I; i++) {
        for (int j = 0; j < REGN_DIM_J; j++) {
            planexyz[i][j][0] = env.lo_x + float(i) * cell;
            planexyz[i][j][1] = h(i, j);
            planexyz[i][j][2] = env.hi_z - float(j) * cell;
            landuse[i][j] = 1;
        }
    }
}

// Clears the surface fields, the network terrain and the recorded calls.
inline void fm_surface_reset()
{
    env.over_carr = env.over_frig = env.over_obs = 0;
    env.obj_y_top = 0.0f;
    env.surf_tex = 49;
    env.roughness = 0.0f;
    env.rwy_wrl_over = -999;
    std::memset(env.terrain_ctr, 0, sizeof env.terrain_ctr);
    std::memset(env.terrain_nrm, 0, sizeof env.terrain_nrm);
    std::memset(env.boat_x, 0, sizeof env.boat_x);
    std::memset(env.boat_y, 0, sizeof env.boat_y);
    std::memset(env.boat_z, 0, sizeof env.boat_z);
    std::memset(env.boat_the, 0, sizeof env.boat_the);
    std::memset(env.boat_psi, 0, sizeof env.boat_psi);
    std::memset(env.boat_phi, 0, sizeof env.boat_phi);
    std::memset(env.boat_vthe, 0, sizeof env.boat_vthe);
    std::memset(env.boat_vpsi, 0, sizeof env.boat_vpsi);
    std::memset(env.boat_vphi, 0, sizeof env.boat_vphi);
    std::memset(env.tow_line, 0, sizeof env.tow_line);
    std::memset(env.jet_line, 0, sizeof env.jet_line);
    std::memset(env.jet_vel, 0, sizeof env.jet_vel);
    net.getting_terrain = net.getting_rawjoy = net.getting_astab = net.getting_flightcons = 0;
    fm_sounds.clear();
    fm_puffs.clear();
}

// The fixture aircraft over a flat runway top at height 0 (no bumps) in a
// dry region: weather dry and mild, nothing fitted but what a test adds.
inline void fm_ground_aircraft()
{
    fm_fixture_aircraft();
    CON_init_randrat();
    fm_region([](int, int) { return 0.0f; });
    fm_surface_reset();
    env.over_obs = 1;
    env.surf_tex = 156;
    FM_reset_ground_state();
    atm.rway_fric_code = 0;
    atm.rway_patchy = 0;
    atm.wave_height = 0.0f;
    atm.wave_length = 100.0f;
    atm.wave_speed = 0.0f;
    atm.wave_dir = 0;
    atm.wind_spd_msc = 0.0f;
    atm.wind_dir_true = 0.0f;
    con.lcl_T_cel = 15.0f;
    con.planet_rho_water = 1000.0f;
    mnw.puff10 = mnw.puff20 = 0;
    mnw.eq_ped_nobrk = mnw.eq_ped_wibrk = 0;
    mnw.has_joy = mnw.eq_pfc_yoke = 0;
    mnw.YK_roll = mnw.YK_hdng = 0.0f;
    msc.ai_flys = 0;
    flt[0].V_msc = 0.0f;
    flt[0].i = flt[0].j = 0;
}

// Gear part p (slot p - 67) at body (x, z), its tyre bottom `low` metres
// below the CG, with the tyre and strut given.
inline void fm_add_gear(int p, float x, float z, float low, float r = 0.3f, float k = 1.0e5f, float c = 2000.0f)
{
    veh_struct& v = veh[0];
    v.part_eq[p] = 1;
    v.gear_type[p] = 2;
    v.gear_xnodef[p] = x;
    v.gear_ynodef[p] = -low + r;
    v.gear_znodef[p] = z;
    v.tire_radius[p] = r;
    v.tire_mi[p] = 1.0f;
    v.gearcon[p] = k;
    v.geardmp[p] = c;
}
