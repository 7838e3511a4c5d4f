// The data table: rows 0 ... 112 of eight values each, one definition that
// serves the "DATA" packets both ways, the data file, the graph and the
// cockpit overlay; and applying a received row to the simulation (mode 0).
// Every row is one entry of dat_rows: its text, presence test, input flag
// and mask, and for each position the field, its units and what a peer may
// send into it.
#include <cmath>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "net/net_local.h"
#include "records/rec_atm.h"
#include "records/rec_net.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "world/world.h"

float dat_empty_slot = -999.0f;

namespace {

// ===========================================================================
// Units and input spans
// ===========================================================================

// The factor from a field's own units to the table's (a received value is
// divided by it). Read at each use: the constants table and the frame
// period may change.
enum dat_unit : unsigned char {
    DU_ONE,        // as kept
    DU_NEG,        // the sign turned
    DU_PER_FRAME,  // frames a second as measured (the estimate's until then)
    DU_HOURS,      // seconds to hours
    DU_KTS,        // metres a second to knots
    DU_MPH,        // metres a second to statute miles an hour
    DU_SM,         // knots to statute miles an hour
    DU_MACH,       // metres a second to Mach
    DU_INHG,       // pascals to inches of mercury
    DU_FT,         // metres to feet
    DU_NM,         // metres to nautical miles
    DU_MEP,        // the dynamic pressure's units
    DU_FTLB,       // newton-metres to foot-pounds
    DU_RPM,        // radians a second to revolutions a minute
    DU_HP,         // watts to horsepower
    DU_LBF,        // newtons to pounds
    DU_LBF_NEG,    // newtons to pounds, the sign turned
    DU_LB,         // kilograms to pounds
    DU_LB_HR,      // kilograms a second to pounds an hour
};

float dat_unit_factor(dat_unit u)
{
    switch (u) {
    case DU_NEG: return -1.0f;
    case DU_PER_FRAME:
        // the estimate stops at its limit; slower frames show as they come
        if (mnw.frame_rate_FM > 0.0f) return mnw.frame_rate_FM;
        return mnw.prd_FM != 0.0f ? 1.0f / mnw.prd_FM : 0.0f;
    case DU_HOURS: return 1.0f / 3600.0f;
    case DU_KTS: return con.msctokts;
    case DU_MPH: return con.msctokts * con.nm_to_sm;
    case DU_SM: return con.nm_to_sm;
    case DU_MACH: return con.lcl_a != 0.0f ? 1.0f / con.lcl_a : 0.0f;
    case DU_INHG: return con.pasto_hg;
    case DU_FT: return con.mtrstoft;
    case DU_NM: return con.mtrstonm;
    case DU_MEP: return con.meptoenp;
    case DU_FTLB: return con.nmtoftlb;
    case DU_RPM: return con.rsctorpm;
    case DU_HP: return con.watttohp;
    case DU_LBF: return con.ntntolbs;
    case DU_LBF_NEG: return -con.ntntolbs;
    case DU_LB: return con.kgstolbs;
    case DU_LB_HR: return con.kgstolbh;
    default: return 1.0f;
    }
}

// What a peer may send into a position, in the units it sends.
enum dat_in : unsigned char {
    IN_ANY,      // any quantity of the table
    IN_RATIO,    // controls, stick to stick
    IN_SHARE,    // handles, brakes, flaps, mixture
    IN_SBRK,     // the speed-brake request, armed below 0
    IN_THRO,     // throttles, forward limits above 1 included
    IN_ANGLE,    // pitch, deflections, angles of attack
    IN_TURN,     // headings, roll, paths
    IN_COMPASS,  // the heading bug stays a compass heading
    IN_RATE,     // turn rates, degrees a second
    IN_ACCEL,    // angular accelerations
    IN_LAT,
    IN_LON,
    IN_ELE_FT,
    IN_MASS_LB,
    IN_SQUAWK,  // a transponder code of octal digits (nav_squawk_ok)
};

struct dat_span {
    float lo, hi;
};

// Any value beyond this is no quantity of the table, whatever its units.
constexpr float dat_any = 1.0e7f;
constexpr float dat_ft_per_m = 3.2808399f;

// The span of each input rule, in the order of dat_in.
constexpr dat_span dat_spans[] = {
    {-dat_any, dat_any},                                                        // IN_ANY
    {-1.0f, 1.0f},                                                              // IN_RATIO
    {0.0f, 1.0f},                                                               // IN_SHARE
    {-0.5f, 1.0f},                                                              // IN_SBRK
    {-2.0f, 2.0f},                                                              // IN_THRO
    {-180.0f, 180.0f},                                                          // IN_ANGLE
    {-360.0f, 360.0f},                                                          // IN_TURN
    {0.0f, 360.0f},                                                             // IN_COMPASS
    {-3600.0f, 3600.0f},                                                        // IN_RATE
    {-1.0e5f, 1.0e5f},                                                          // IN_ACCEL
    {-90.0f, 90.0f},                                                            // IN_LAT
    {-180.0f, 180.0f},                                                          // IN_LON
    {(float)NET_ELE_MIN_M * dat_ft_per_m, (float)NET_ELE_MAX_M* dat_ft_per_m},  // IN_ELE_FT
    {0.0f, NET_MASS_MAX_KG * 2.2046226f},                                       // IN_MASS_LB
    {0.0f, 7777.0f},                                                            // IN_SQUAWK
};
static_assert(sizeof dat_spans / sizeof dat_spans[0] == IN_SQUAWK + 1, "a span for every input rule");

// ===========================================================================
// The rows
// ===========================================================================

// A position whose field is chosen when the row is read: the element the
// pick names of the array the cell points to.
enum dat_pick : unsigned char {
    DP_NONE,
    DP_STEER_GEAR,  // the steering gear's tyre, 0 ... FLT_PARTS - 1
    DP_DME,         // the receiver the DME follows, 0 or 1
};

// One position: its field (a float or an int, none for an empty position),
// its units and what a peer may send into it.
struct dat_cell {
    float* f;
    int* i;
    dat_unit unit;
    dat_pick pick;
    dat_in in;
};

// One row of the table: what dat_row_define fills in, and the rules of what
// a peer may send into each position.
struct dat_def {
    int row;           // its own index, checked below
    int text;          // interface text: title '|' eight column headings
    int use_type;      // presence test of the positions
    int* flag;         // the input flag the row raises (none: nullptr)
    const char* mask;  // 'x' where an input takes control
    dat_cell cell[8];
    void (*refresh)() = nullptr;  // fills the working copy the cells read
};

// Working values some rows refer to: the frame-rate numerator of row 0
// and the copy of the guided weapon of row 103.
float dat1 = 1.0f;
float wpn_copy[8];
// The flag of rows that take no control: written, never read.
int dummy_flag;

constexpr flt_struct& flt0 = flt[0];
constexpr veh_struct& veh0 = veh[0];
constexpr const char* dat_free = "........";  // the mask of a row that takes no control

// The cells as the table writes them: a float field (F), an int field (I),
// an empty position (E), an element picked when the row is read (PICK_*).
constexpr dat_cell F(float* p, dat_unit u = DU_ONE, dat_in in = IN_ANY) { return {p, nullptr, u, DP_NONE, in}; }
constexpr dat_cell I(int* p, dat_in in = IN_ANY) { return {nullptr, p, DU_ONE, DP_NONE, in}; }
// An empty position, with what a peer may still send into it.
constexpr dat_cell E(dat_in in) { return {nullptr, nullptr, DU_ONE, DP_NONE, in}; }
constexpr dat_cell PICK_F(float* a, dat_pick pick, dat_in in = IN_ANY) { return {a, nullptr, DU_ONE, pick, in}; }
constexpr dat_cell PICK_I(int* a, dat_pick pick) { return {nullptr, a, DU_ONE, pick, IN_ANY}; }

// A row of n positions from consecutive elements of one array.
constexpr dat_def run_f(int row, int text, int use, int* flag, const char* mask, float* a, dat_unit u = DU_ONE,
                        dat_in in = IN_ANY, int n = 8)
{
    dat_def d{row, text, use, flag, mask, {}, nullptr};
    for (int k = 0; k < 8; k++) d.cell[k] = k < n ? F(a + k, u, in) : E(in);
    return d;
}
constexpr dat_def run_i(int row, int text, int use, int* a)
{
    dat_def d{row, text, use, nullptr, dat_free, {}, nullptr};
    for (int k = 0; k < 8; k++) d.cell[k] = I(a + k);
    return d;
}
// One field of each of the first eight aircraft.
constexpr dat_def run_planes(int row, int text, float flt_struct::*m, dat_unit u, dat_in in)
{
    dat_def d{row, text, 8, nullptr, dat_free, {}, nullptr};
    for (int k = 0; k < 8; k++) d.cell[k] = F(&(flt[k].*m), u, in);
    return d;
}

// The weapon row 103 shows: the highest slot 0 ... 23 in flight and guided.
int guided_weapon()
{
    int w = 0;
    for (int s = 0; s < 24; s++) {
        const wpn_struct& p = veh[0].wpn[s];
        if (p.type != 0 && p.free_flyer != 0 && p.action_mode == 1) w = s;
    }
    return w;
}

void guided_weapon_copy()
{
    const wpn_struct& w = veh[0].wpn[guided_weapon()];
    const float src[8] = {w.del_psi, w.del_the, w.Rrad, w.Qrad, w.rudd_rat, w.elev_rat, w.V_msc, w.dist_targ};
    for (int k = 0; k < 8; k++) wpn_copy[k] = src[k];
}

int clamp_index(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

constexpr dat_def dat_rows[DAT_ROWS] = {
    {0, 409, 8, nullptr, dat_free, {F(&dat1, DU_PER_FRAME), F(&mnw.rt_rat_FM)}},
    {1, 410, 8, nullptr, dat_free, {F(&mnw.totl_time), F(&mnw.timr_time), F(&mnw.locl_time, DU_HOURS), F(&mnw.zulu_time, DU_HOURS), E(IN_ANY), E(IN_ANY), E(IN_ANY), I(&mnw.paused)}},
    {2, 411, 8, nullptr, dat_free, {F(&flt0.AV_msc, DU_KTS), F(&flt0.v_ind_kts), F(&flt0.AV_msc, DU_MPH), F(&flt0.v_ind_kts, DU_SM), F(&flt0.vvi_ind_fpm), E(IN_ANY), F(&flt0.V_msc, DU_KTS), F(&flt0.V_msc, DU_MPH)}},
    {3, 412, 8, nullptr, dat_free, {F(&flt0.AV_msc, DU_MACH), F(&flt0.g_nrml), F(&flt0.g_axil, DU_NEG), F(&flt0.g_side)}},
    {4, 414, 8, nullptr, dat_free, {F(&con.sl_P_pas, DU_INHG), F(&con.sl_T_cel), F(&atm.wind_spd_msc, DU_KTS), F(&atm.wind_dir_true)}},
    {5, 415, 8, nullptr, dat_free, {F(&con.lcl_P_pas, DU_INHG), F(&con.lcl_T_cel), F(&con.lcl_T_cel_total), F(&con.lcl_g, DU_FT), F(&con.lcl_sig), F(&flt0.Qstatic, DU_MEP), F(&con.lcl_a, DU_KTS), F(&atm.level_rat_amb)}},
    {6, 416, 8, nullptr, dat_free, {F(&nav.baro_setting_HG), F(&flt0.ENGN_sigma[0]), E(IN_ANY), F(&flt0.gyro_force[0]), F(&flt0.gyro_force[1]), E(IN_ANY), F(&flt0.gyro_spin[0]), F(&flt0.gyro_spin[1])}},
    {7, 417, 8, &net.getting_rawjoy, "xxxxx...", {F(&mnw.YK_ptch, DU_ONE, IN_RATIO), F(&mnw.YK_roll, DU_ONE, IN_RATIO), F(&mnw.YK_hdng, DU_ONE, IN_RATIO), F(&flt0.swdi_rqst, DU_ONE, IN_RATIO), F(&flt0.vect_rqst, DU_ONE, IN_RATIO)}},
    {8, 418, 8, &net.getting_astab, "xxx.....", {F(&mnw.AS_ptch, DU_ONE, IN_RATIO), F(&mnw.AS_roll, DU_ONE, IN_RATIO), F(&mnw.AS_hdng, DU_ONE, IN_RATIO)}},
    {9, 419, 8, &net.getting_flightcons, "xxxx....", {F(&flt0.FC_ptch, DU_ONE, IN_RATIO), F(&flt0.FC_roll, DU_ONE, IN_RATIO), F(&flt0.FC_hdng, DU_ONE, IN_RATIO), PICK_F(flt0.tire_steer, DP_STEER_GEAR, IN_ANGLE)}},
    {10, 420, 8, nullptr, dat_free, {F(&flt0.swdi_rat, DU_ONE, IN_RATIO), F(&veh0.sweepnow[8], DU_ONE, IN_ANGLE), F(&veh0.sweepnow[10], DU_ONE, IN_ANGLE), F(&veh0.sweepnow[12], DU_ONE, IN_ANGLE), F(&veh0.sweepnow[16], DU_ONE, IN_ANGLE), F(&flt0.vect_rat, DU_ONE, IN_RATIO)}},
    // trims; flap request and ratio, slats; the speed-brake request
    {11, 421, 8, nullptr, dat_free, {F(&flt0.elev_trim, DU_ONE, IN_RATIO), F(&flt0.ailn_trim, DU_ONE, IN_RATIO), F(&flt0.rudd_trim, DU_ONE, IN_RATIO), F(&flt0.rotr_trim, DU_ONE, IN_RATIO), F(&flt0.flap_rqst, DU_ONE, IN_SHARE), F(&flt0.flap_rat, DU_ONE, IN_SHARE), F(&flt0.slat_rat, DU_ONE, IN_SHARE), F(&flt0.sbrk_rqst, DU_ONE, IN_SBRK)}},
    {12, 422, 8, &net.getting_gearbrake, "xxxx....", {I(&flt0.gear_handle, IN_SHARE), F(&flt0.parkbrake, DU_ONE, IN_SHARE), F(&flt0.l_brake_add, DU_ONE, IN_SHARE), F(&flt0.r_brake_add, DU_ONE, IN_SHARE)}},
    {13, 423, 8, nullptr, dat_free, {F(&flt0.M, DU_FTLB), F(&flt0.L, DU_FTLB), F(&flt0.N, DU_FTLB)}},
    {14, 424, 8, nullptr, dat_free, {F(&flt0.Qdot, DU_ONE, IN_ACCEL), F(&flt0.Pdot, DU_ONE, IN_ACCEL), F(&flt0.Rdot, DU_ONE, IN_ACCEL)}},
    {15, 425, 8, nullptr, dat_free, {F(&flt0.Q, DU_ONE, IN_RATE), F(&flt0.P, DU_ONE, IN_RATE), F(&flt0.R, DU_ONE, IN_RATE)}},
    {16, 426, 8, &net.getting_loc_0, "xxxx....", {F(&flt0.the, DU_ONE, IN_ANGLE), F(&flt0.phi, DU_ONE, IN_TURN), F(&flt0.psi, DU_ONE, IN_TURN), F(&flt0.psi_mag_act, DU_ONE, IN_TURN), F(&env.mag_var, DU_ONE, IN_ANGLE), F(&nav.hdg_hold_mag, DU_ONE, IN_COMPASS)}},
    {17, 413, 8, nullptr, dat_free, {F(&flt0.alpha, DU_ONE, IN_TURN), F(&flt0.beta, DU_ONE, IN_TURN), F(&flt0.h_path, DU_ONE, IN_TURN), F(&flt0.v_path, DU_ONE, IN_TURN), E(IN_ANY), E(IN_ANY), E(IN_ANY), F(&flt0.slip_ind_deg, DU_ONE, IN_TURN)}},
    {18, 427, 8, nullptr, dat_free, {F(&flt0.dat_lat, DU_ONE, IN_LAT), F(&flt0.dat_lon, DU_ONE, IN_LON), F(&flt0.dat_ele, DU_FT, IN_ELE_FT), F(&flt0.y_agl_mtr, DU_FT, IN_ELE_FT), E(IN_ELE_FT), F(&flt0.h_ind_ft, DU_ONE, IN_ELE_FT), F(&env.lat_sou, DU_ONE, IN_LAT), F(&env.lon_wes, DU_ONE, IN_LON)}},
    // a local position is taken whole, on the globe (dat_input_ok)
    {19, 428, 8, &net.getting_loc_0, "xxx.....", {F(&flt0.dat_x), F(&flt0.dat_y), F(&flt0.dat_z), E(IN_ANY), E(IN_ANY), E(IN_ANY), F(&mnw.dis_travelled, DU_FT), F(&mnw.dis_travelled, DU_NM)}},
    run_planes(20, 429, &flt_struct::dat_lat, DU_ONE, IN_LAT),
    run_planes(21, 430, &flt_struct::dat_lon, DU_ONE, IN_LON),
    run_planes(22, 431, &flt_struct::dat_ele, DU_FT, IN_ELE_FT),
    run_f(23, 432, 0, nullptr, dat_free, flt0.CONT_thro_ref, DU_ONE, IN_THRO),
    run_i(24, 433, 0, flt0.CONT_prop_mode),
    run_f(25, 434, 6, nullptr, dat_free, flt0.CONT_prop_rsc, DU_RPM),
    run_f(26, 435, 0, nullptr, dat_free, flt0.CONT_mixt, DU_ONE, IN_SHARE),
    run_f(27, 436, 6, nullptr, dat_free, flt0.CONT_heat, DU_ONE, IN_SHARE),
    run_i(28, 437, 0, flt0.CONT_ignition),
    run_f(29, 438, 6, nullptr, dat_free, flt0.CONT_cowl, DU_ONE, IN_SHARE),
    run_f(30, 439, 5, nullptr, dat_free, flt0.ENGN_power, DU_HP),
    run_f(31, 440, 5, nullptr, dat_free, flt0.POINT_thrust, DU_LBF),
    run_f(32, 441, 1, nullptr, dat_free, flt0.ENGN_TRQ_nm, DU_FTLB),
    run_f(33, 522, 0, nullptr, dat_free, flt0.ENGN_tacrad, DU_RPM),
    run_f(34, 442, 6, nullptr, dat_free, flt0.POINT_tac_rad, DU_RPM),
    run_f(35, 443, 6, &net.getting_prop, dat_free, flt0.POINT_pitch_deg_ref),
    run_f(36, 444, 5, nullptr, dat_free, flt0.POINT_DVinc, DU_KTS),
    run_f(37, 446, 0, nullptr, dat_free, flt0.ENGN_N1_),
    run_f(38, 9, 0, nullptr, dat_free, flt0.ENGN_N2_),
    run_f(39, 445, 2, nullptr, dat_free, flt0.ENGN_MPR),
    run_f(40, 447, 3, nullptr, dat_free, flt0.ENGN_EPR),
    run_f(41, 448, 0, &net.getting_ff, "xxxxxxxx", flt0.ENGN_FF_kgs, DU_LB_HR),
    run_f(42, 450, 0, nullptr, dat_free, flt0.ENGN_ITT),
    run_f(43, 449, 0, nullptr, dat_free, flt0.ENGN_EGT),
    run_f(44, 457, 0, nullptr, dat_free, flt0.ENGN_CHT),
    run_f(45, 451, 0, nullptr, dat_free, flt0.ENGN_OILP),
    run_f(46, 452, 0, nullptr, dat_free, flt0.ENGN_OILT),
    run_f(47, 519, 0, nullptr, dat_free, flt0.ENGN_gen_amp),
    run_f(48, 453, 0, nullptr, dat_free, flt0.ENGN_bat_amp),
    run_f(49, 454, 0, nullptr, dat_free, flt0.ENGN_bat_volt),
    run_i(50, 455, 0, stg.fuel_pump),
    run_i(51, 456, 0, stg.generator),
    run_i(52, 370, 0, stg.idle_speed),
    run_i(53, 10, 0, stg.fadec_on),
    run_f(54, 458, 0, nullptr, dat_free, stg.start_time),
    {55, 476, 8, nullptr, "xxxxx...", {F(&flt0.m_fixed, DU_LB, IN_MASS_LB), F(&flt0.m_fuel_total, DU_LB, IN_MASS_LB), F(&flt0.m_fuel[0], DU_LB, IN_MASS_LB), F(&flt0.m_fuel[1], DU_LB, IN_MASS_LB), F(&flt0.m_fuel[2], DU_LB, IN_MASS_LB), F(&flt0.m_jettison, DU_LB, IN_MASS_LB)}},
    {56, 477, 8, nullptr, dat_free, {F(&veh0.m_empty, DU_LB), F(&flt0.m_total, DU_LB), F(&veh0.m_max, DU_LB), E(IN_ANY), F(&flt0.cgz_ref_to_default, DU_FT)}},
    {57, 459, 8, nullptr, dat_free, {F(&flt0.lift_path_axis, DU_LBF), F(&flt0.drag_path_axis, DU_LBF), F(&flt0.side_path_axis, DU_LBF)}},
    {58, 460, 8, nullptr, dat_free, {F(&flt0.fnrml_prop_acf, DU_LBF), F(&flt0.faxil_prop_acf, DU_LBF_NEG), F(&flt0.fside_prop_acf, DU_LBF)}},
    run_f(59, 461, 7, nullptr, dat_free, &flt0.tire_vrt_frc_veh[67], DU_LBF, IN_ANY, 6),
    run_f(60, 462, 7, nullptr, dat_free, &flt0.tire_vrt_def_veh[67], DU_FT, IN_ANY, 6),
    {61, 463, 8, nullptr, dat_free, {F(&flt0.l_o_d), E(IN_ANY), F(&flt0.cl_overall), F(&flt0.cd_overall)}},
    run_f(62, 464, 6, nullptr, dat_free, flt0.POINT_prop_eff),
    // surface deflections
    run_f(63, 465, 8, &net.getting_indcons, "xxxxxxxx", &flt0.ail1_def[8], DU_ONE, IN_ANGLE),
    run_f(64, 262, 8, &net.getting_indcons, "xxxxxxxx", &flt0.ail2_def[8], DU_ONE, IN_ANGLE),
    run_f(65, 466, 8, &net.getting_indcons, "xxxxxxxx", &flt0.spo1_def[8], DU_ONE, IN_ANGLE),
    run_f(66, 40, 8, &net.getting_indcons, "xxxxxxxx", &flt0.spo2_def[8], DU_ONE, IN_ANGLE),
    run_f(67, 467, 8, &net.getting_indcons, "xxxxxxxx", &flt0.elev_def[16], DU_ONE, IN_ANGLE, 2),
    run_f(68, 468, 8, &net.getting_indcons, "xxxxxxxx", &flt0.rudd_def[18], DU_ONE, IN_ANGLE, 2),
    run_f(69, 469, 8, &net.getting_indcons, "xxxxxxxx", &flt0.yawb_def[8], DU_ONE, IN_ANGLE),
    run_f(70, 470, 5, nullptr, dat_free, flt0.vert_disc_cant_cyclic),
    run_f(71, 471, 5, nullptr, dat_free, flt0.side_disc_cant_cyclic),
    run_f(72, 472, 5, nullptr, dat_free, flt0.cyclic_elev_disc_tilt),
    run_f(73, 473, 5, nullptr, dat_free, flt0.cyclic_ailn_disc_tilt),
    run_f(74, 474, 6, nullptr, dat_free, flt0.cyclic_elev_blad_alph),
    run_f(75, 475, 6, nullptr, dat_free, flt0.cyclic_ailn_blad_alph),
    run_f(76, 478, 9, nullptr, dat_free, &flt0.CL_grndeffect[8]),
    run_f(77, 479, 9, nullptr, dat_free, &flt0.CD_grndeffect[8]),
    run_f(78, 480, 10, nullptr, dat_free, &flt0.CL_grndeffect[16], DU_ONE, IN_ANY, 4),
    run_f(79, 481, 10, nullptr, dat_free, &flt0.CD_grndeffect[16], DU_ONE, IN_ANY, 4),
    run_f(80, 482, 6, nullptr, dat_free, flt0.CL_grndeffect),
    run_f(81, 483, 6, nullptr, dat_free, flt0.CD_grndeffect),
    run_f(82, 484, 9, nullptr, dat_free, &flt0.nrml_force_path[8], DU_LBF),
    run_f(83, 485, 9, nullptr, dat_free, &flt0.axil_force_path[8], DU_LBF),
    run_f(84, 486, 10, nullptr, dat_free, &flt0.nrml_force_path[16], DU_LBF, IN_ANY, 4),
    run_f(85, 487, 10, nullptr, dat_free, &flt0.axil_force_path[16], DU_LBF, IN_ANY, 4),
    {86, 488, 8, nullptr, dat_free, {I(&nav.Cfreq[0]), I(&nav.CfreqSTDBY[0]), I(&nav.Cfreq[1]), I(&nav.CfreqSTDBY[1])}},
    {87, 489, 8, nullptr, dat_free, {I(&nav.Nfreq[0]), I(&nav.NfreqSTDBY[0]), I(&nav.Nfreq[1]), I(&nav.NfreqSTDBY[1]), I(&nav.nav_type[0]), I(&nav.nav_type[1]), F(&nav.sel_crs_mag[0]), F(&nav.sel_crs_mag[1])}},
    {88, 490, 8, nullptr, dat_free, {F(&nav.OBS_mag[0]), I(&nav.ntf[0]), F(&nav.OBS_mag[1]), I(&nav.ntf[1])}},
    {89, 491, 8, &net.getting_nav_NC, "xxxxxxxx", {F(&nav.hdef_dots[0]), F(&nav.vdef_dots[0]), F(&nav.rel_crs[0]), F(&nav.dme_dist_nm[0]), F(&nav.hdef_dots[1]), F(&nav.vdef_dots[1]), F(&nav.rel_crs[1]), F(&nav.dme_dist_nm[1])}},
    {90, 492, 8, &net.getting_nav_ADF, "..xxxxx.", {I(&nav.Nfreq[2]), F(&nav.OBS_mag[2]), F(&nav.rel_crs[2]), E(IN_ANY), I(&nav.Nfreq[3]), F(&nav.OBS_mag[3]), F(&nav.rel_crs[3])}},
    {91, 493, 8, &net.getting_nav_DME, ".xxxxxxx", {I(&nav.DME_mode), PICK_F(nav.dme_dist_nm, DP_DME), PICK_F(nav.dme_speed, DP_DME), PICK_F(nav.dme_time, DP_DME), PICK_I(nav.has_dme, DP_DME), I(&nav.DME_01), I(&nav.Nfreq[5]), I(&nav.has_dme[5])}},
    {92, 494, 8, &net.getting_nav_GPS, "..xxxxxx", {I(&nav.gps_type), I(&nav.gps_use_index), F(&nav.dme_dist_nm[4]), F(&nav.OBS_mag[4]), F(&nav.act_crs_mag[4]), F(&nav.hdef_dots[4]), I(&nav.ntf[4]), F(&nav.rel_crs[4])}},
    {93, 495, 8, nullptr, dat_free, {I(&stg.tran_mode), I(&nav.transponder, IN_SQUAWK), I(&stg.tran_ID), F(&stg.tran_alpha)}},
    {94, 498, 8, nullptr, dat_free, {I(&nav.OM_lit), I(&nav.MM_lit), I(&nav.IM_lit), I(&nav.marker_audio_working)}},
    {95, 499, 8, nullptr, dat_free, {I(&stg.battery), I(&stg.avionics), I(&flt0.nav_lite), I(&flt0.bea_lite), I(&flt0.str_lite), I(&flt0.lan_lite), I(&stg.HUD_on), F(&ren.hud_brt)}},
    {96, 500, 8, nullptr, dat_free, {I(&stg.ice_pitot_heat), I(&stg.ice_all), I(&stg.auto_brake_lvl), I(&flt0.tax_lite), I(&stg.yaw_damper_on), I(&stg.art_stab_on), I(&nav.EFIS_1_sel), I(&nav.EFIS_2_sel)}},
    {97, 501, 8, nullptr, dat_free, {I(&stg.prop_sync_on), I(&stg.arrest_gear), I(&nav.mode_ecam), F(&nav.radalt_bug_ft), I(&stg.pre_rotating), I(&stg.pre_rotate_level), I(&stg.fuel_tank_sel), I(&stg.feather_mode)}},
    {98, 497, 8, &net.getting_FD, ".xx.....", {I(&nav.mode_fdir), F(&nav.fd_ptch), F(&nav.fd_roll), I(&nav.HSIsel), I(&nav.RMIsel), I(&nav.audio_sel), I(&nav.map_range_sel)}},
    {99, 506, 8, &net.getting_annuns, "xxxxxxx.", {I(&stg.ann_code[0]), I(&stg.ann_code[1]), I(&stg.ann_code[2]), I(&stg.ann_code[3]), I(&stg.ann_code[4]), I(&stg.ann_code[5]), I(&stg.ann_code[6]), F(&flt0.prop_ospeed_test_timeout)}},
    {100, 507, 8, &net.getting_annuns, "xxxxxxxx", {I(&stg.ann_code[7]), I(&stg.ann_code[8]), I(&stg.ann_code[9]), I(&stg.ann_code[10]), I(&stg.ann_code[11]), I(&stg.ann_code[12]), I(&stg.ann_code[13]), I(&stg.ann_code[14])}},
    {101, 496, 8, &net.getting_auto_mode, "xxxxxxxx", {I(&nav.mode_thro), I(&nav.mode_hdng), I(&nav.mode_alt_), I(&nav.mode_hnav), I(&nav.mode_vnav), I(&nav.loc_is_back)}},
    {102, 201, 8, nullptr, dat_free, {F(&nav.asi_hold_kts_mac), F(&nav.hdg_hold_mag), F(&nav.vvi_hold_fpm), F(&nav.alt_hold_ft_dial), F(&nav.alt_hold_ft_use), F(&nav.syn_hold_deg)}},
    {103, 503, 8, nullptr, dat_free, {F(&wpn_copy[0]), F(&wpn_copy[1]), F(&wpn_copy[2]), F(&wpn_copy[3]), F(&wpn_copy[4]), F(&wpn_copy[5]), F(&wpn_copy[6]), F(&wpn_copy[7])}, guided_weapon_copy},
    {104, 502, 8, nullptr, dat_free, {F(&stg.cabin_alt_set_ft), F(&stg.cabin_vvi_set_fpm), F(&stg.cabin_alt_act_ft), F(&stg.cabin_vvi_act_fpm), F(&stg.press_test_timeout), I(&stg.bleed_air_on)}},
    {105, 505, 8, nullptr, dat_free, {F(&stg.annunciator_test_timeout), I(&stg.master_accept__working), I(&stg.master_caution_working), I(&nav.gear_audio_working), I(&flt0.stall_warning), I(&flt0.lo_rotor_warning)}},
    run_i(106, 524, 8, flt0.comp_fail_stat),
    {107, 579, 8, nullptr, dat_free, {F(&flt0.pitot_ice), F(&flt0.prop_ice), F(&flt0.inlet_ice), F(&flt0.window_ice), F(&flt0.frame_ice)}},
    {108, 508, 8, nullptr, dat_free, {F(&veh0.Vso_kts), F(&veh0.Vs_kts), F(&veh0.Vfe_kts), F(&veh0.Vle_kts), F(&veh0.Vno_kts), F(&veh0.Vne_kts), F(&veh0.Mmo)}},
    {109, 509, 8, nullptr, dat_free, {I(&mnw.eq_ped_nobrk), I(&mnw.eq_ped_wibrk), I(&mnw.eq_pfc_yoke), I(&mnw.eq_pfc_pedals), I(&mnw.eq_pfc_throt), I(&mnw.eq_pfc_centercon), I(&mnw.eq_pfc_switches), I(&mnw.eq_pfc_brake_tog)}},
    // positions 4 ... 6 (the camera's pitch, heading, roll) wait for the
    // camera angles of the view record
    {110, 504, 8, &net.getting_camera, "xxxxxxx.", {F(&ren.view_xyz[0]), F(&ren.view_xyz[1]), F(&ren.view_xyz[2]), E(IN_ANY), E(IN_ANY), E(IN_ANY), F(&ren.zoom_act)}},
    {111, 7, 8, &net.getting_terrain, "xxxxx...", {F(&env.terrain_ctr[0]), F(&env.terrain_ctr[1]), F(&env.terrain_ctr[2]), F(&env.terrain_nrm[0]), F(&env.terrain_nrm[2])}},
    {112, 14, 8, &net.getting_avidyne, "xxxxxxxx", {I(&nav.avi_lft_hil), I(&nav.avi_rgt_hil), I(&nav.avi_alt_hil), I(&nav.avi_src[0]), I(&nav.avi_src[1]), I(&nav.avi_src[2]), I(&nav.avi_hsi_mode), I(&nav.avi_map_range_sel)}},
};

constexpr bool dat_rows_in_order()
{
    for (int r = 0; r < DAT_ROWS; r++)
        if (dat_rows[r].row != r) return false;
    return true;
}
static_assert(dat_rows_in_order(), "every row stands at its own index");

// The position as the row reads it now: the picked element, the factor of
// its units at the moment, the empty slot for a position without a field.
dat_pos dat_cell_pos(const dat_cell& c)
{
    int at = 0;
    if (c.pick == DP_STEER_GEAR) at = clamp_index(veh[0].steer_gear, 0, FLT_PARTS - 1);
    if (c.pick == DP_DME) at = clamp_index(nav.DME_01, 0, 1);
    if (c.i) return {nullptr, c.i + at, DAT_IS_INT};
    if (c.f) return {c.f + at, nullptr, dat_unit_factor(c.unit)};
    return {&dat_empty_slot, nullptr, 1.0f};
}

}  // namespace

bool dat_row_define(int row, dat_row& d)
{
    if (row < 0 || row >= DAT_ROWS) return false;
    const dat_def& e = dat_rows[row];
    if (e.refresh) e.refresh();
    d.row = row;
    d.text = e.text;
    d.use_type = e.use_type;
    d.flag = e.flag ? e.flag : &dummy_flag;
    d.mask = e.mask;
    for (int k = 0; k < 8; k++) d.pos[k] = dat_cell_pos(e.cell[k]);
    return true;
}

bool dat_is_int_factor(float c) { return std::fabs(c - DAT_IS_INT) < 0.001f; }
bool dat_is_empty(float v) { return std::fabs(v - DAT_EMPTY) < 0.001f; }

int dat_present(const dat_row& d, int k)
{
    switch (d.use_type) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: return have_this_part(0, k - 1, d.use_type);
    case 7: return have_this_part(0, 66 + k, 6);
    case 9: return have_this_part(0, 7 + k, 6);
    case 10: return k <= 4 ? have_this_part(0, 15 + k, 6) : 1;
    default: return 1;
    }
}

float dat_value(const dat_row& d, int k)
{
    const dat_pos& p = d.pos[k - 1];
    float v;
    if (dat_is_int_factor(p.c)) v = p.i ? (float)*p.i : *p.f;
    else v = (p.i ? (float)*p.i : *p.f) * p.c;
    if (!dat_present(d, k)) v = dat_empty_slot;
    if (!(v >= -9.9e9f)) v = -9.9e9f;  // below the range, or not a number
    if (v > 9.9e9f) v = 9.9e9f;
    return v;
}

// ===========================================================================
// What a peer may send
// ===========================================================================

namespace {

dat_span dat_input_span(int row, int k)
{
    if (row < 0 || row >= DAT_ROWS) return dat_spans[IN_ANY];
    return dat_spans[dat_rows[row].cell[k - 1].in];
}

}  // namespace

bool dat_input_ok(int row, const float v[8])
{
    for (int k = 1; k <= 8; k++) {
        const float x = v[k - 1];
        if (std::fabs(x - DAT_NO_APPLY) < 0.01f) continue;
        const dat_span s = dat_input_span(row, k);
        if (!(x >= s.lo && x <= s.hi)) return false;
        if (row >= 0 && row < DAT_ROWS && dat_rows[row].cell[k - 1].in == IN_SQUAWK && !nav_squawk_ok(x))
            return false;
    }
    if (row == 19) {
        // a local position is taken whole: it must lie on the globe
        const double now[3] = {flt[0].dob_x, flt[0].dob_y, flt[0].dob_z};  // an axis not sent stays
        double xyz[3];
        for (int k = 0; k < 3; k++) xyz[k] = std::fabs(v[k] - DAT_NO_APPLY) < 0.01f ? now[k] : (double)v[k];
        double lle[3];
        xdob_latlonel_with_xyz(&lle[0], &lle[1], &lle[2], xyz[0], xyz[1], xyz[2]);
        return net_place_ok(lle);
    }
    return true;
}

// Index-like integers a peer may send: held to the values their readers
// can use as indices.
static void dat_hold_ranges(int row)
{
    auto hold = [](int& v, int lo, int hi) { v = clamp_index(v, lo, hi); };
    switch (row) {
    case 91: hold(nav.DME_01, 0, 1); break;
    case 92:
        if (nav.gps_use_index < 0) nav.gps_use_index = 0;
        break;
    case 97:
        hold(nav.mode_ecam, 0, 4);
        hold(stg.fuel_tank_sel, 0, STG_FUEL_TANK_SEL_MAX);
        break;
    case 98:
        hold(nav.HSIsel, 0, 2);
        hold(nav.RMIsel, 0, 2);
        hold(nav.audio_sel, 0, 11);
        hold(nav.map_range_sel, 0, 6);
        break;
    case 112:
        for (int& s : nav.avi_src) hold(s, 0, 4);
        hold(nav.avi_alt_hil, 0, 5);
        break;
    default: break;
    }
}

void dat_apply(const dat_row& d)
{
    const dat_rcv_struct rcv = dat_rcv;
    *d.flag = 0;
    for (int k = 0; k < 8; k++) {
        const float r = rcv.val[k];
        if (std::fabs(r - DAT_NO_APPLY) < 0.01f || !std::isfinite(r)) continue;
        const dat_pos& p = d.pos[k];
        if (p.f == &dat_empty_slot) continue;  // no quantity in this position
        if (dat_is_int_factor(p.c)) {
            const double w = r;
            const int iv = w >= 2147483647.0 ? 2147483647 : (w <= -2147483648.0 ? (-2147483647 - 1) : (int)w);
            if (p.i) *p.i = iv;
            else *p.f = r;
        } else {
            if (p.c == 0.0f) continue;
            if (p.i) *p.i = (int)(r / p.c);
            else *p.f = r / p.c;
        }
        if (d.mask[k] == 'x') *d.flag = 1;
    }
    dat_hold_ranges(d.row);
    if (mnw.track_net) {
        xer << "We are now recieving UDP data into index #" << d.row << ".\n";
        xer << "The data is (looked at as floats): ";
        for (int k = 0; k < 8; k++) {
            const dat_pos& p = d.pos[k];
            xer << (p.i ? (float)*p.i : *p.f) << (k < 7 ? " " : "");
        }
        xer << ". (-999.0=do not apply)\n\t\t\t\t\t\t\t  conversion: ";
        for (int k = 0; k < 8; k++) xer << d.pos[k].c << (k < 7 ? " " : "");
        xer << ". (-998.0=integer)\n\tLet this input control Aviora: " << *d.flag
            << ". (0/1 for yes/no if not -990) Data inputs with an 'x' can control the sim, others do not: "
            << d.mask << ".\n\n";
    }
}

void dat_do(int out_type, int index, int data)
{
    dat_row d;
    if (!dat_row_define(index, d)) return;
    sub_out_dat(out_type, d, data);
}

void in_out_dat(int out_type, int index, int data) { dat_do(out_type, index, data); }
