// The aircraft record `veh` of each aircraft slot and the weapon record.
#pragma once

#include <cstdint>
#include "records/afl_record.h"
#include "records/acf_layout.h"
#include "records/acf_old_layout.h"

constexpr int VEH_SLOTS = 10;  // aircraft slots
constexpr int VEH_PARTS = 73;  // parts of an aircraft (discs, wings, bodies, gear)
constexpr int VEH_ELS = 10;    // spanwise elements of a part
constexpr int VEH_ENGINES = 8;
constexpr int VEH_TANKS = 3;
constexpr int VEH_DETENTS = 8;  // flap detents 0 ... 7
constexpr int VEH_INS = 300;    // instrument slots of the panel
constexpr int VEH_WPN = 25;     // weapon records (24 usable slots)
constexpr int VEH_AFL = 44;     // parts 0 ... 43 carry airfoils
constexpr int VEH_WPN_SLOTS = 24;

constexpr int ACF_VERSION = 740;
constexpr int ACF_BODY_BYTES = 647096;  // the file's image of the record
constexpr int ACF_FILE_BYTES = ACF_BODY_BYTES + 5;


// One weapon: what its weapon file holds, then the state of a flying weapon.
struct wpn_struct {
    int32_t type;  // 0 = empty slot
    int32_t free_flyer;
    int32_t action_mode;  // nonzero once released or fired
    float x_wpn_att, y_wpn_att, z_wpn_att;
    float cgY, cgZ;
    float las_range, conv_range;
    float bul_rounds_per_sec, bul_rounds, bul_muzzle_speed, bul_area;
    float added_mass, total_weapon_mass_max, fuel_warhead_mass_max;
    int32_t warhead_type;
    float mis_drag_co, mis_drag_chute_S;
    float mis_fin_z[4], mis_fin_cr[4], mis_fin_ct[4], mis_fin_semilen[4];
    float mis_fin_sweep[4], mis_fin_conrat[4], mis_fin_steer[4];
    float mis_fin_dihed[4][2];
    char mis_afl[4][40];
    float mis_thrust[3], mis_duration[3];
    float mis_cone_width, mis_crat_per_deg_bore, mis_crat_per_degpersec_bore, mis_crat_per_degpersec;
    float gun_del_psi_deg_max, gun_del_the_deg_max;
    float psi_con, the_con, phi_con;
    float psi_acf, the_acf, phi_acf;
    float psi_wrl, the_wrl, phi_wrl;
    float s_frn, s_sid, s_top;
    float X_body_aero, Y_body_aero, Z_body_aero;
    float Jxx_unitmass, Jyy_unitmass, Jzz_unitmass;
    int32_t i, j;
    int32_t target_index;
    float targ_lat, targ_lon, targ_h;
    float del_psi, del_the, rudd_rat, elev_rat, V_msc, AV_msc, dist_targ, dist_point, time_point;
    float sin_the, cos_the, sin_psi, cos_psi, sin_phi, cos_phi;
    float fx_axis, fy_axis, fz_axis, vx, vy, vz, x, y, z, L, M, N, Prad, Qrad, Rrad;
    float q[4];
    float next_bull_time;
    float total_weapon_mass_now, fuel_warhead_mass_now;
    float impact_time;
    float chute_vector_wrl[3];
    float xflt_overflow[966];
    int32_t xint_overflow[1000];
    char xchr_overflow[1000];
};

static_assert(sizeof(wpn_struct) == 9556, "the weapon record is 9556 bytes");

// One aircraft: the file's body (values in the file's units until the loader
// converts them), the marker that ends it, then the run-time part.
struct veh_struct {
#define VEH_DECLARE_FIELD(name, offset, type, dims) type name dims;
#define VEH_DECLARE_PAD(name, offset, bytes) char name[bytes];
    VEH_BODY_LAYOUT(VEH_DECLARE_FIELD, VEH_DECLARE_PAD)
    char end_of_data;
    VEH_TAIL_LAYOUT(VEH_DECLARE_FIELD)
#undef VEH_DECLARE_FIELD
#undef VEH_DECLARE_PAD
};

static_assert(sizeof(veh_struct) == 3386576, "the aircraft record is 3386576 bytes");

extern veh_struct veh[VEH_SLOTS];
