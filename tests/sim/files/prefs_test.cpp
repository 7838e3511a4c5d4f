// The simulator's general preference, situation and replay files: the byte
// layout of the general block and of the snapshot record, which fields each
// kind of file loads, and the refusal of damaged files.
#include "sim/sim.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_path.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "world/world.h"

#include "tests/platform/io_test_support.h"
#include "tests/support/text_table.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Size of the settings file: one origin byte, a four-byte version number, then the field table.
// The last row starts at 9562 and holds 95 reserved ints, so the block ends at 9562 + 380 = 9942.
// The table test below ties this number to the rows; a field added to the format must change both.
constexpr int kGeneralBytes = 9942;
// The general block followed by one snapshot. A snapshot takes 258 bytes in the file although the
// struct has 260, because its two filler bytes are not written: 9942 + 258 = 10200.
constexpr int kSituationBytes = 10200;
// The general block followed by 6000 snapshots of 258 bytes: 9942 + 1548000 = 1557942. The replay
// round trip checks this sum against the size of a file it saved.
constexpr int kReplayBytes = 1557942;

// ---------------------------------------------------------------------------
// The general block as a table: one row per run of fields of one type, with
// its offset in the file and whether situations and replays load it.
// ---------------------------------------------------------------------------
enum Kind { I,
            F,
            S,
            // Rows of this kind have no variable behind them. Filling and comparing skip them, and
            // the saved file must hold zeros in their place.
            R };  // int, float, character field, reserved ints
// Which loads change a field: ALL is loaded from settings, situation and replay files, GEN from a
// settings file alone, and NONE marks the reserved rows. After a situation or replay load the
// tests expect ALL rows to hold the file's values and GEN rows to hold what they had before.
enum Applied { ALL,
               GEN,
               NONE };

// One run of equal elements in the file, tied to the live global that holds it. The tests fill the
// globals, patch file bytes and compare results through these rows, so a field is described in one
// place. A row's index also goes into its test values, which lets a mix-up between two fields
// show.
struct Row {
    int offset;
    const char* name;
    Kind kind;
    // Address of the first element in the live global, without a type; kind tells which cast is
    // right. It also serves as the row's identity when held ranges, special cases and offsets are
    // looked up. It is null for reserved rows.
    void* first;
    int count;
    // Distance between two elements, in the file and in memory alike. It is 4 for numbers; for
    // text it is the full field with its terminator, so element k of the 16-byte addresses at 5530
    // stands at 5530 + 16 * k.
    int len;  // bytes of one element
    Applied applied;
};

// Taking the address of the whole field works for single values and arrays alike, since an array
// and its first element share one address. The field's spelling becomes the row's name, which
// failure messages print and which tests compare with the list of mismatched rows.
#define RI(off, field, n, ap) \
    Row { off, #field, I, (void*)&(field), n, 4, ap }
#define RF(off, field, n, ap) \
    Row { off, #field, F, (void*)&(field), n, 4, ap }
// Here n counts the strings and l is the size of each one. The size is given by hand, so it must
// agree with the array's declared element size, or the stride between elements would be wrong in
// memory as well as in the file.
#define RS(off, field, n, l, ap) \
    Row { off, #field, S, (void*)&(field), n, l, ap }
#define RRES(off, n) \
    Row { off, "reserved", R, nullptr, n, 4, NONE }

// The one description of the block that the other tests lean on. It is built at the first call and
// kept, so references to its rows stay valid. Rows stand in file order without gaps; inserting one
// shifts the index of those after it and with it their test values, which is harmless because
// writer and checker compute them from the same index.
const std::vector<Row>& rows()
{
    static const std::vector<Row> table = {
        RS(5, veh[0].name, 1, 500, ALL),
        RS(505, veh[0].path, 1, 500, ALL),
        RS(1005, msc.apt_id_str, 1, 5, ALL),
        RS(1010, msc.log_pilot, 1, 40, ALL),
        RI(1050, msc.lcl_rwy_ram, 1, ALL),
        RI(1054, msc.backwards, 1, ALL),
        RI(1058, msc.show_hotspots, 1, ALL),
        RF(1062, mnw.zulu_time, 1, ALL),
        RI(1066, mnw.locl_date_jan1, 1, ALL),
        RI(1070, mnw.use_sys_time, 1, GEN),
        RF(1074, mnw.sys_offset_hours, 1, GEN),
        RI(1078, mnw.sound_on, 1, GEN),
        RI(1082, mnw.voice_on, 1, GEN),
        RI(1086, mnw.headset_on, 1, GEN),
        RI(1090, mnw.radio_chatter_on, 1, GEN),
        RF(1094, mnw.vol_rat, 1, GEN),
        RI(1098, mnw.movie_dx, 1, GEN),
        RI(1102, mnw.movie_dy, 1, GEN),
        RF(1106, mnw.movie_framerate, 1, GEN),
        RF(1110, ren.FOV, 1, GEN),
        RF(1114, ren.off_lat_rat, 1, GEN),
        RF(1118, ren.off_vrt_rat, 1, GEN),
        RF(1122, ren.off_lat_deg, 1, GEN),
        RF(1126, ren.off_vrt_deg, 1, GEN),
        RF(1130, ren.sel_cld_num_rat, 1, GEN),
        RF(1134, ren.sel_cld_rad_rat, 1, GEN),
        RI(1138, ren.draw_shadows, 1, GEN),
        RI(1142, ren.elum_renders, 1, GEN),
        RI(1146, ren.elum_dx, 1, GEN),
        RI(1150, ren.elum_dy, 1, GEN),
        RF(1154, ren.elum_ref_psi, 1, GEN),
        RF(1158, ren.elum_ref_the, 1, GEN),
        RF(1162, ren.elum_ref_phi, 1, GEN),
        RF(1166, ren.off_phi_deg, 1, GEN),
        RI(1170, ren.aglevel, 1, GEN),
        RI(1174, ren.agdist, 1, GEN),
        RI(1178, mnw.Binet, 200, GEN),
        RI(1978, mnw.Bdisk, 200, GEN),
        RI(2778, mnw.Bgraf, 200, GEN),
        RI(3578, mnw.Breal, 200, GEN),
        RI(4378, mnw.Psumm, 3, GEN),
        RF(4390, mnw.PFC_thro_min, 9, GEN),
        RF(4426, mnw.PFC_thro_max, 9, GEN),
        RI(4462, mnw.joy_AXIS_use, 24, GEN),
        RI(4558, mnw.joy_BUTN_use, 120, GEN),
        RI(5038, mnw.joy_rev_axis, 24, GEN),
        RF(5134, mnw.lo_raw_dat, 24, GEN),
        RF(5230, mnw.hi_raw_dat, 24, GEN),
        RF(5326, mnw.joy_null_rat, 3, GEN),
        RF(5338, mnw.joy_power_rat, 3, GEN),
        RF(5350, mnw.damp_rat, 3, GEN),
        RI(5362, net.ser_com, 1, GEN),
        RF(5366, net.data_rate, 1, GEN),
        RI(5370, net.use_ip, 40, GEN),
        RS(5530, net.their_ip_str, 40, 16, GEN),
        RS(6170, net.their_port_str, 40, 6, GEN),
        RI(6410, atm.cld_type, 2, ALL),
        RF(6418, atm.tops_h_MSL, 2, ALL),
        RF(6426, atm.base_h_MSL, 2, ALL),
        RF(6434, atm.set_wind_alt_mtrs, 3, ALL),
        RF(6446, atm.set_wind_dir_mag, 3, ALL),
        RF(6458, atm.set_wind_spd_kts, 3, ALL),
        RF(6470, atm.set_shear_dir, 3, ALL),
        RF(6482, atm.set_shear_spd_kts, 3, ALL),
        RF(6494, atm.set_turb_inc, 3, ALL),
        RI(6506, atm.download_rwz, 1, GEN),
        RI(6510, atm.use_rwz, 1, GEN),
        RF(6514, atm.rwz_check_minutes, 1, GEN),
        RF(6518, atm.rwz_max_vis_nm, 1, GEN),
        RF(6522, atm.rain_set, 1, ALL),
        RF(6526, atm.tstm_set, 1, ALL),
        RF(6530, atm.wind_tbl, 1, ALL),
        RF(6534, atm.burst_prob, 1, ALL),
        RF(6538, atm.vis_rep, 1, ALL),
        RF(6542, atm.wave_height, 1, ALL),
        RF(6546, atm.wave_length, 1, ALL),
        RF(6550, atm.wave_speed, 1, ALL),
        RI(6554, atm.wave_dir, 1, ALL),
        RF(6558, atm.wave_length_to_height, 1, ALL),
        RI(6562, atm.meteorite_code, 1, ALL),
        RI(6566, atm.rway_fric_code, 1, ALL),
        RI(6570, atm.rway_patchy, 1, ALL),
        RF(6574, atm.therm_prt, 1, ALL),
        RF(6578, atm.therm_vvi_fpm, 1, ALL),
        RI(6582, atm.plot_aurora, 1, ALL),
        RF(6586, con.sl_P_pas, 1, ALL),
        RF(6590, con.sl_T_cel, 1, ALL),
        RF(6594, con.sl_r_met, 1, ALL),
        RF(6598, con.planet_rad, 1, ALL),
        RF(6602, con.planet_mu_air, 1, ALL),
        RF(6606, con.planet_rho_water, 1, ALL),
        RF(6610, con.planet_mu, 1, ALL),
        RI(6614, con.metric_temp, 1, ALL),
        RI(6618, con.metric_press, 1, ALL),
        RI(6622, stg.text_out, 1, GEN),
        RI(6626, stg.warn_frame, 1, GEN),
        RI(6630, stg.warn_oV, 1, GEN),
        RI(6634, stg.warn_oG, 1, GEN),
        RI(6638, stg.warn_oVfe, 1, GEN),
        RI(6642, stg.warn_oVle, 1, GEN),
        RI(6646, stg.warn_bb, 1, GEN),
        RI(6650, stg.drawtexlites, 1, GEN),
        RI(6654, stg.draw_g_load, 1, GEN),
        RI(6658, stg.numacf, 1, GEN),
        RI(6662, stg.drawtlines, 1, GEN),
        RI(6666, stg.drawfires, 1, GEN),
        RI(6670, stg.drawboats, 1, GEN),
        RI(6674, stg.drawobjects, 1, GEN),
        RI(6678, stg.drawvectors, 1, GEN),
        RI(6682, stg.drawcars, 1, GEN),
        RI(6686, stg.start_running, 1, GEN),
        RI(6690, stg.auto_coord_helos, 1, GEN),
        RI(6694, stg.reset_on_crash, 1, GEN),
        RI(6698, stg.start_ramp, 1, GEN),
        RI(6702, stg.warn_text, 1, GEN),
        RS(6706, stg.acf_path_shuttle, 1, 500, GEN),
        RS(7206, stg.acf_path_tow, 1, 500, GEN),
        RS(7706, stg.acf_path_ref_airforce, 1, 500, GEN),
        RS(8206, stg.acf_path_ref_navy, 1, 500, GEN),
        RS(8706, stg.acf_path_carry, 1, 500, GEN),
        RF(9206, stg.ref_v_ktas, 1, GEN),
        RF(9210, stg.ref_alt_ft, 1, GEN),
        RF(9214, stg.ref_psi_true, 1, GEN),
        RF(9218, stg.car_v_ktas, 1, GEN),
        RF(9222, stg.car_alt_ft, 1, GEN),
        RF(9226, stg.car_psi_true, 1, GEN),
        RI(9230, stg.mapW_tab, 1, GEN),
        RI(9234, stg.draw_apt_acf, 1, GEN),
        RI(9238, nav.mode_thro, 1, ALL),
        RI(9242, nav.mode_hdng, 1, ALL),
        RI(9246, nav.mode_alt_, 1, ALL),
        RI(9250, nav.mode_hnav, 1, ALL),
        RI(9254, nav.mode_vnav, 1, ALL),
        RI(9258, nav.loc_is_back, 1, ALL),
        RF(9262, nav.asi_hold_kts_mac, 1, ALL),
        RF(9266, nav.hdg_hold_mag, 1, ALL),
        RF(9270, nav.vvi_hold_fpm, 1, ALL),
        RF(9274, nav.alt_hold_ft_dial, 1, ALL),
        RF(9278, nav.alt_hold_ft_use, 1, ALL),
        RF(9282, nav.syn_hold_deg, 1, ALL),
        RI(9286, stg.battery, 1, ALL),
        RI(9290, stg.avionics, 1, ALL),
        RI(9294, stg.fuel_tank_sel, 1, ALL),
        RI(9298, nav.Nfreq, 6, ALL),
        RI(9322, nav.NfreqSTDBY, 6, ALL),
        RI(9346, nav.Cfreq, 6, ALL),
        RI(9370, nav.CfreqSTDBY, 6, ALL),
        RF(9394, nav.OBS_mag, 6, ALL),
        RI(9418, nav.transponder, 1, ALL),
        RI(9422, nav.gps_type, 1, ALL),
        RI(9426, nav.gps_use_index, 1, ALL),
        RI(9430, nav.gps_apt_index, 1, ALL),
        RI(9434, nav.gps_vor_index, 1, ALL),
        RI(9438, nav.gps_ndb_index, 1, ALL),
        RI(9442, nav.gps_fix_index, 1, ALL),
        RF(9446, nav.baro_setting_HG, 1, ALL),
        RI(9450, nav.km_is_mach, 1, ALL),
        RF(9454, mnw.prd_max, 1, GEN),
        RI(9458, mnw.eq_ped_nobrk, 1, GEN),
        RI(9462, mnw.eq_ped_wibrk, 1, GEN),
        RI(9466, mnw.eq_FLcollec, 1, GEN),
        RI(9470, mnw.eq_FLradios, 1, GEN),
        RI(9474, mnw.eq_FLthroquad, 1, GEN),
        RI(9478, mnw.eq_VRFseat, 1, GEN),
        RI(9482, mnw.eq_rcjoy, 1, GEN),
        RI(9486, mnw.eq_eDimensional, 1, GEN),
        RI(9490, mnw.eq_pfc_yoke, 1, GEN),
        RI(9494, mnw.eq_pfc_pedals, 1, GEN),
        RI(9498, mnw.eq_pfc_throt, 1, GEN),
        RI(9502, mnw.eq_pfc_centercon, 1, GEN),
        RI(9506, mnw.eq_pfc_switches, 1, GEN),
        RI(9510, mnw.eq_pfc_brake_tog, 1, GEN),
        RRES(9514, 1),
        RI(9518, mnw.start_qfl, 1, GEN),
        RI(9522, mnw.track_net, 1, GEN),
        RI(9526, mnw.track_cpu, 1, GEN),
        RI(9530, mnw.tex_res, 1, GEN),
        RI(9534, env.planet, 1, GEN),
        RF(9538, rel.real_MTBF_hours, 1, GEN),
        RI(9542, net.auto_set_mp, 1, GEN),
        RI(9546, net.mp_dig, 4, GEN),
        RRES(9562, 95),
    };
    return table;
}
#undef RI
#undef RF
#undef RS
#undef RRES

// The three accessors below trust the caller to have looked at the row's kind first: the cast is
// unchecked, and a reserved row has no memory to point to. k must be less than the row's count.
int* int_at(const Row& r, int k)
{
    return static_cast<int*>(r.first) + k;
}
float* flt_at(const Row& r, int k) { return static_cast<float*>(r.first) + k; }
// Steps by the field size in bytes, not by the text's length, because an array of fixed-size
// strings is one flat block of characters.
char* str_at(const Row& r, int k) { return static_cast<char*>(r.first) + std::ptrdiff_t(k) * r.len; }

// The fields a read holds to the range their window gives, with that range.
struct Held {
    const char* name;
    // Must equal the first address of a table row, since that is how a range is found. The range
    // test checks that each entry here matches exactly one row and covers its full count.
    void* field;
    bool is_float;
    int count;
    // Both ends are allowed values. They are doubles so that one type serves whole numbers and
    // floats; tests narrow them to the field's own type before comparing.
    double lo, hi;
};
// Metres in a foot, for fields whose window limit is a round number of feet but which are stored
// in metres: the 99999 ft limit for cloud heights becomes 30479.6952 m.
constexpr double kFt = 0.3048;
#define HF(field, n, lo, hi) \
    Held { #field, (void*)&(field), true, n, lo, hi }
#define HI(field, n, lo, hi) \
    Held { #field, (void*)&(field), false, n, lo, hi }
// Expected ranges, written out here rather than taken from the program, so that a limit changed
// there makes a test fail. Units are those of the stored field: visibility is in metres, hence 60
// * 1852 = 111120, and mnw.prd_max is held between two reciprocals, the smaller of them 1 / 99.9.
const Held held[] = {
    HF(mnw.zulu_time, 1, 0.0, 86400.0),
    HF(mnw.sys_offset_hours, 1, -24.0, 24.0),
    HF(mnw.vol_rat, 1, 0.0, 1.0),
    HF(ren.FOV, 1, 15.0, 160.0),
    HF(ren.off_lat_rat, 1, -9.9, 9.9),
    HF(ren.off_vrt_rat, 1, -9.9, 9.9),
    HF(ren.off_lat_deg, 1, -180.0, 180.0),
    HF(ren.off_vrt_deg, 1, -180.0, 180.0),
    HF(ren.sel_cld_num_rat, 1, 0.01, 9.99),
    HF(ren.sel_cld_rad_rat, 1, 0.01, 9.99),
    HI(ren.elum_renders, 1, 0, 4),
    HI(ren.elum_dx, 1, 1, 1024),
    HI(ren.elum_dy, 1, 1, 1024),
    HF(ren.elum_ref_psi, 1, -180.0, 180.0),
    HF(ren.elum_ref_the, 1, -180.0, 180.0),
    HF(ren.elum_ref_phi, 1, -180.0, 180.0),
    HF(ren.off_phi_deg, 1, -180.0, 180.0),
    HI(ren.aglevel, 1, 0, 5),
    HI(ren.agdist, 1, 0, 20),
    HF(mnw.joy_null_rat, 3, 0.0, 0.2),
    HF(mnw.joy_power_rat, 3, 0.0, 1.0),
    HF(mnw.damp_rat, 3, 0.0, 1.0),
    HF(atm.tops_h_MSL, 2, 0.0, 99999.0 * kFt),
    HF(atm.base_h_MSL, 2, 0.0, 99999.0 * kFt),
    HF(atm.set_wind_alt_mtrs, 3, 0.0, 99999.0 * kFt),
    HF(atm.set_wind_dir_mag, 3, 0.0, 360.0),
    HF(atm.set_wind_spd_kts, 3, 0.0, 200.0),
    HF(atm.set_shear_dir, 3, 0.0, 180.0),
    HF(atm.set_shear_spd_kts, 3, 0.0, 50.0),
    HF(atm.set_turb_inc, 3, 0.0, 9.0),
    HF(atm.rwz_check_minutes, 1, 5.0, 60.0),
    HF(atm.rwz_max_vis_nm, 1, 5.0, 25.0),
    HF(atm.rain_set, 1, 0.0, 1.0),
    HF(atm.tstm_set, 1, 0.0, 1.0),
    HF(atm.wind_tbl, 1, 0.0, 1.0),
    HF(atm.burst_prob, 1, 0.0, 1.0),
    HF(atm.vis_rep, 1, 0.0, 60.0 * 1852.0),
    HF(atm.wave_height, 1, 0.0, 20.0 * kFt),
    HI(atm.wave_dir, 1, 0, 360),
    HF(atm.wave_length_to_height, 1, 7.0, 20.0),
    HF(atm.therm_prt, 1, 0.0, 0.5),
    HF(atm.therm_vvi_fpm, 1, 0.0, 1500.0),
    HF(con.sl_P_pas, 1, 0.0, 800000.0),
    HF(con.sl_T_cel, 1, -250.0, 250.0),
    HF(con.sl_r_met, 1, 0.0, 9999.9999),
    HF(con.planet_rad, 1, 1000.0, 999999000.0),
    HF(con.planet_mu_air, 1, 0.0, 9.9999999),
    HF(con.planet_rho_water, 1, 0.0, 9999.0),
    HF(con.planet_mu, 1, 0.0, 9.99999e14),
    HF(stg.ref_v_ktas, 1, 0.0, 99999.0),
    HF(stg.ref_alt_ft, 1, 0.0, 999999.0),
    HF(stg.ref_psi_true, 1, 0.0, 360.0),
    HF(stg.car_v_ktas, 1, 0.0, 99999.0),
    HF(stg.car_alt_ft, 1, 0.0, 999999.0),
    HF(stg.car_psi_true, 1, 0.0, 360.0),
    HF(nav.hdg_hold_mag, 1, 0.0, 360.0),
    HF(nav.vvi_hold_fpm, 1, -9900.0, 9900.0),
    HF(nav.OBS_mag, 6, 0.0, 360.0),
    HF(nav.baro_setting_HG, 1, 0.0, 35.0),
    HF(mnw.prd_max, 1, 1.0 / 99.9, 1.0 / 12.5),
    HF(rel.real_MTBF_hours, 1, 0.0, 99999.0),
};
#undef HF
#undef HI

// Finds the range of a field by its address, or returns null for a field without one. Reserved
// rows carry a null address, which no entry has, so they come back as not held.
const Held* held_of(const void* field)
{
    for (const Held& h : held)
        if (h.field == field) return &h;
    return nullptr;
}

// A value strictly inside a held field's range, other for every seed and
// element.
double inside(const Held& h, int seed, int ri, int k)
{
    // The step runs from 1 to 89. The view angle is row 19, so seed 1 gives (37 + 0 + 19) % 89 + 1
    // = 57, and seed 2 gives 93 % 89 + 1 = 5. As 89 is prime, neighbouring seeds and elements get
    // different steps.
    const int step = (seed * 37 + k * 11 + ri) % 89 + 1;
    // Whole numbers wrap over the hi - lo + 1 values the range has. For ren.elum_renders, row 27
    // with range 0 to 4, seed 1 gives step 65 and 65 % 5 = 0, while seed 2 gives step 13 and the
    // value 3.
    if (!h.is_float) return h.lo + double(step % int(h.hi - h.lo + 1.0));
    // Dividing by 91 while the step stops at 89 keeps the result off both ends. With step 57 the
    // view angle becomes 15 + 145 * 57 / 91, about 105.8, which a load must pass through
    // unchanged.
    return h.lo + (h.hi - h.lo) * double(step) / 91.0;
}

// The value of element k of row ri under a seed; joystick assignments stay
// within the range the file keeps, held fields within theirs.
int int_value(int seed, int ri, int k)
{
    // The order of the checks matters: a held range comes first, then the fields with a small set
    // of codes, then the general formula. A new field whose loader rejects large numbers needs its
    // own line here, or the round-trip tests would lose its value to the range check.
    const Row& r = rows()[std::size_t(ri)];
    if (const Held* h = held_of(r.first)) return int(inside(*h, seed, ri, k));
    // Gives 0 to 26 for axes and, on the next line, 0 to 118 for buttons. Codes beyond those are
    // tested on their own, where they must survive a load unchanged.
    if (r.first == (void*)&mnw.joy_AXIS_use) return (k + seed) % 27;
    if (r.first == (void*)&mnw.joy_BUTN_use) return (k + seed) % 119;
    // codes a situation must hold within their range
    if (r.first == (void*)&mnw.locl_date_jan1) return 90 + seed;
    // Yields 0 to 5. A cloud type of 6 or -1 is refused by the loader, as the out-of-range test
    // shows, so a plain large number could not be used.
    if (r.first == (void*)&atm.cld_type) return (k + seed) % 6;
    if (r.first == (void*)&atm.rway_fric_code) return seed % 3;
    if (r.first == (void*)&stg.fuel_tank_sel) return seed % 5;
    // A code's digits must each be 0 to 7. Seeds 1 and 2, the ones the tests use for the general
    // block, give 1211 and 1222, which qualify; a larger seed can produce an 8 or 9 and would need
    // another formula.
    if (r.first == (void*)&nav.transponder) return 1200 + seed * 11;
    if (r.first == (void*)&env.planet) return seed % 2;
    // Distinct for each seed, row and element: no row has more than 200 elements, which fits in
    // its 500, and fewer than 200 rows fit in the 100000 between seeds. Element 0 of mnw.Binet,
    // row 36, is 100000 + 18000 + 0 + 1 = 118001 under seed 1. A value in the wrong place
    // therefore points to where it came from.
    return seed * 100000 + ri * 500 + k + 1;
}
float flt_value(int seed, int ri, int k)
{
    // Held floats take their value from inside their range. The rest are quarters of the
    // whole-number value, which a float stores exactly at this size, so the tests can compare with
    // == after a trip through the file.
    if (const Held* h = held_of(rows()[std::size_t(ri)].first)) return float(inside(*h, seed, ri, k));
    return float(int_value(seed, ri, k)) * 0.25f;
}
std::string str_value(int seed, int ri, int k, int len)
{
    // Seed, row and element joined, for example "1r0k0" for the aircraft's name. The text has
    // neither slash nor colon, so it also passes the loader's check on the logbook name.
    std::string s = std::to_string(seed) + "r" + std::to_string(ri) + "k" + std::to_string(k);
    // Leaves room for the terminator. The five-byte airport id, row 2, would be "1r2k0" and is cut
    // to "1r2k". In the six-byte port strings the element number is cut off, so the 40 ports share
    // one text per seed.
    if (int(s.size()) > len - 1) s.resize(std::size_t(len - 1));
    return s;
}

// Sets every field of the general block to its value under the seed;
// seed 0 empties them all.
void fill_general(int seed)
{
    // Writes straight into the program's globals, which is the state a save takes its values from.
    // Tests use seed 1 for what goes into a file and seed 2 for what stood before a load, so each
    // field shows which of the two it came from.
    for (int ri = 0; ri < int(rows().size()); ri++) {
        const Row& r = rows()[std::size_t(ri)];
        for (int k = 0; k < r.count; k++) {
            switch (r.kind) {
            case I: *int_at(r, k) = seed ? int_value(seed, ri, k) : 0; break;
            case F: *flt_at(r, k) = seed ? flt_value(seed, ri, k) : 0.0f; break;
            case S: {
                char* s = str_at(r, k);
                // Clears the whole field, not just up to the terminator. The offset test compares
                // full fields, and the round trips compare whole files, so remains of a longer
                // earlier text would make them differ.
                std::memset(s, 0, std::size_t(r.len));
                if (seed) {
                    const std::string v = str_value(seed, ri, k, r.len);
                    std::memcpy(s, v.data(), v.size());
                }
                break;
            }
            case R: break;
            }
        }
    }
}

// Names of the rows whose fields do not all hold their value under the seed.
std::vector<std::string> rows_not_holding(int seed, Applied only_applied, bool match_all)
{
    // An empty result means the chosen rows hold the seed's values. With match_all true the
    // only_applied argument is ignored; otherwise rows of one loading class are looked at, such as
    // GEN after a situation load.
    std::vector<std::string> bad;
    for (int ri = 0; ri < int(rows().size()); ri++) {
        const Row& r = rows()[std::size_t(ri)];
        if (r.kind == R) continue;
        if (!match_all && r.applied != only_applied) continue;
        for (int k = 0; k < r.count; k++) {
            bool ok = true;
            switch (r.kind) {
            case I: ok = *int_at(r, k) == int_value(seed, ri, k); break;
            // An exact comparison is right here: the file carries a float's four bytes untouched,
            // and the expected value is computed by the same function that filled the field.
            case F: ok = *flt_at(r, k) == flt_value(seed, ri, k); break;
            case S: ok = std::string(str_at(r, k)) == str_value(seed, ri, k, r.len); break;
            case R: break;
            }
            if (!ok) {
                // Records the first differing element, as in "atm.cld_type[1]", and leaves the
                // row. The result has at most one entry per row, which the tests that expect
                // exactly one named element rely on.
                bad.push_back(std::string(r.name) + "[" + std::to_string(k) + "]");
                break;
            }
        }
    }
    return bad;
}

// Copies the bytes instead of casting the pointer, because fields stand at odd places in the file:
// the version is at offset 1 and the first int of the table at 1050. The caller must make sure
// four bytes are there.
int file_int(const std::string& bytes, std::size_t at)
{
    int v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}
float file_flt(const std::string& bytes, std::size_t at)
{
    float v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// A snapshot with every field set from the seed.
snap_struct make_snap(int seed, bool recorded = true)
{
    // Zeroing first also clears the filler, which is not stored in a file. A loaded snapshot can
    // then equal this one byte for byte.
    snap_struct s{};
    // The first time is the local time and the second the running total that a replay load
    // compares with the flight's clock. Both must be valid numbers, and a local time below zero is
    // refused, so the values stay positive for the seeds in use.
    s.lcl_tot_time[0] = 3600.0f + float(seed);
    s.lcl_tot_time[1] = 100.0f + float(seed) * 0.5f;
    // The seed moves the position by a millionth, so a snapshot passed through single precision
    // would no longer match. The three results, near 33, 43.1 and 53.2, lie within the limits for
    // latitude, longitude and elevation.
    for (int i = 0; i < 3; i++) s.lat_lon_ele[i] = 33.0 + seed * 1e-6 + i * 10.123456789;
    for (int i = 0; i < 9; i++) s.pln_vel_angs[i] = float((seed + i) % 2000) * 0.125f;  // angles within 360
    for (int i = 0; i < 10; i++) s.hi_defs[i] = float(seed * 3 + i) * 0.5f;
    s.radio_frqs[0] = 11170 * 1000 + 210;
    s.radio_frqs[1] = 10930 * 1000 + seed % 1000;
    s.int_sit = 0x2AAAAAAAu ^ unsigned(seed);
    for (int i = 0; i < 4; i++) s.boat_loc[i] = float(seed - i) * 2.0f;
    // The product wraps into one byte, filling the 122 bytes with a pattern that depends on the
    // seed. The first two bytes have a checked meaning and are overwritten next.
    for (int i = 0; i < SNAP_CHR_DAT; i++) s.chr_dat[i] = (unsigned char)(seed * 7 + i);
    // The mark of a recorded slot, 1 or 0; the loader refuses 2 and 7. A slot marked 0 here still
    // has its other fields filled, which lets tests see whether such slots are carried whole or
    // wrongly used.
    s.chr_dat[0] = recorded ? 1 : 0;
    // A slot number that the loader checks, so it must stay below FLT_SLOTS or every file made
    // from this snapshot would be refused as damaged.
    s.chr_dat[1] = (unsigned char)(seed % FLT_SLOTS);
    return s;
}

// A number as the file holds it, to patch into a file's bytes.
std::string raw_double(double v)
{
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}
std::string raw_float(float v)
{
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

bool same_snap(const snap_struct& a, const snap_struct& b)
{
    // Compares all 260 bytes, filler included. The layout test shows the named fields following
    // each other without holes, so there are no unnamed bytes with chance contents to upset this.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Runs each test against the real globals, cleared before and after, so that results do not depend
// on which test ran earlier. The program folder is saved and put back too. Any other global a test
// changes, such as the user's own aircraft choice or the rename hook, has to be restored by that
// test.
class PrefsFiles : public io_test::ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        // No program folder: the fields' values are read back as written
        // (a path inside the folder is stored relative to it).
        app_path_before = app_path;
        app_path.clear();
        mnw.top_win = 0;
        g_OGL_inited = 0;
        for (int i = 0; i < PAT_SNAPS; i++) pat.snap[i] = snap_struct{};
        pat.cntr_record = 0;
        fill_general(0);
    }
    void TearDown() override
    {
        fill_general(0);
        for (int i = 0; i < PAT_SNAPS; i++) pat.snap[i] = snap_struct{};
        pat.cntr_record = 0;
        mnw.totl_time = 0.0f;
        app_path = app_path_before;
        ScratchTest::TearDown();
    }
    std::string app_path_before;
    // Saves kind type and returns the file's bytes.
    std::string save(int type, const std::string& name)
    {
        // Mode 7 writes and mode 6 reads. The result is non-zero for success and 0 for a file that
        // was not saved or not loaded. A failed save is recorded as a test failure, after which
        // the helper still reads back whatever is at that path.
        EXPECT_NE(handle_prefs(type, 7, path(name)), 0);
        return io_test::read_file(path(name));
    }
    // Tests search the captured messages for English sentences, so the table has to stay in force
    // for the whole life of the fixture. A test that wants another language opens a scope of its
    // own inside.
    text_table_scope english_{"english"};  // the messages in the words the user reads
};

// ---------------------------------------------------------------------------

TEST(SnapshotRecord, LayoutIsPinned)
{
    // Doubles with their usual eight-byte alignment would round the size up to a multiple of 8,
    // and 260 is not one, so this also pins the struct's packing. The file stores the 258 bytes
    // before the filler; a moved field would make older situations and replays unreadable.
    EXPECT_EQ(sizeof(snap_struct), 260u);
    const struct {
        const char* field;
        std::size_t offset, expected;
    } cases[] = {
        {"lcl_tot_time", offsetof(snap_struct, lcl_tot_time), 0},
        {"lat_lon_ele", offsetof(snap_struct, lat_lon_ele), 8},
        {"pln_vel_angs", offsetof(snap_struct, pln_vel_angs), 32},
        {"hi_defs", offsetof(snap_struct, hi_defs), 68},
        {"radio_frqs", offsetof(snap_struct, radio_frqs), 108},
        {"int_sit", offsetof(snap_struct, int_sit), 116},
        {"boat_loc", offsetof(snap_struct, boat_loc), 120},
        {"chr_dat", offsetof(snap_struct, chr_dat), 136},
        {"filler", offsetof(snap_struct, filler), 258},
    };
    for (const auto& c : cases) EXPECT_EQ(c.offset, c.expected) << c.field;
}

TEST(GeneralBlockTable, RunsFollowEachOtherWithoutGaps)
{
    // guards the table the tests below check the file against
    int at = 5;
    // Each row must start where the one before ended, beginning behind the five header bytes: the
    // aircraft's name takes 500 bytes from 5, so its path starts at 505. A wrong count or length
    // shows up at the next row, and the last check catches one in the final row.
    for (const Row& r : rows()) {
        EXPECT_EQ(r.offset, at) << r.name;
        at = r.offset + r.count * r.len;
    }
    EXPECT_EQ(at, kGeneralBytes);
}

TEST_F(PrefsFiles, GeneralFileHoldsEveryFieldAtItsOffset)
{
    // Checks the bytes against the table instead of reading them back through the program. A field
    // that were written and read at the same wrong place would pass a round trip but fail here.
    fill_general(1);
    const std::string bytes = save(PRF_GENERAL, "general.prf");
    ASSERT_EQ(bytes.size(), std::size_t(kGeneralBytes));
    // The header: an origin mark in byte 0 and the format version as an int in bytes 1 to 4. Later
    // tests change the version to 740 to get a file that must not load.
    EXPECT_EQ(bytes[0], 'i');
    EXPECT_EQ(file_int(bytes, 1), 760);

    for (int ri = 0; ri < int(rows().size()); ri++) {
        const Row& r = rows()[std::size_t(ri)];
        for (int k = 0; k < r.count; k++) {
            // File position of one element, for instance 4462 + 3 * 4 = 4474 for the fourth
            // joystick axis. For text the step is the whole field size.
            const std::size_t at = std::size_t(r.offset) + std::size_t(k) * std::size_t(r.len);
            switch (r.kind) {
            case I: EXPECT_EQ(file_int(bytes, at), int_value(1, ri, k)) << r.name << "[" << k << "]"; break;
            case F: EXPECT_EQ(file_flt(bytes, at), flt_value(1, ri, k)) << r.name << "[" << k << "]"; break;
            case S:
                // Compares the full field, including the zero bytes behind the terminator, with
                // the memory it was saved from.
                EXPECT_EQ(bytes.substr(at, std::size_t(r.len)), std::string(str_at(r, k), std::size_t(r.len)))
                    << r.name << "[" << k << "]";
                break;
            case R: EXPECT_EQ(file_int(bytes, at), 0) << "reserved at " << at; break;
            }
        }
    }
}

TEST_F(PrefsFiles, GeneralFileRoundTripRestoresEveryFieldAndTheSameBytes)
{
    fill_general(1);
    const std::string first = save(PRF_GENERAL, "general.prf");
    // Emptying the globals between save and load makes sure that the values found afterwards came
    // from the file and were not simply left standing.
    fill_general(0);
    ASSERT_NE(handle_prefs(PRF_GENERAL, 6, path("general.prf")), 0);
    EXPECT_EQ(rows_not_holding(1, ALL, true), std::vector<std::string>{});
    EXPECT_EQ(save(PRF_GENERAL, "again.prf"), first);
}

// A joystick code the program does not know acts as no function (the
// joystick's own tests) and is kept as read: held to the range it would
// become another control (axis 9999 the engine-4 mixture), and saving the
// settings gives the file back unchanged.
TEST_F(PrefsFiles, UnknownJoystickCodesAreKeptAsReadAndSavedUnchanged)
{
    fill_general(1);
    std::string bytes = save(PRF_GENERAL, "general.prf");
    // Offsets are the start of the axis or button run plus four bytes per element. Each run gets
    // codes outside the known range on both sides and its highest known one, 26 or 118, as a
    // control.
    const struct {
        int offset, stored;
        int* target;
    } cases[] = {
        {4462 + 3 * 4, 9999, &mnw.joy_AXIS_use[3]},
        {4462 + 4 * 4, -7, &mnw.joy_AXIS_use[4]},
        {4462 + 5 * 4, 26, &mnw.joy_AXIS_use[5]},
        {4558 + 5 * 4, -7, &mnw.joy_BUTN_use[5]},
        {4558 + 6 * 4, 200, &mnw.joy_BUTN_use[6]},
        {4558 + 7 * 4, 118, &mnw.joy_BUTN_use[7]},
    };
    for (const auto& c : cases) std::memcpy(&bytes[std::size_t(c.offset)], &c.stored, 4);
    make("patched.prf", bytes);
    fill_general(0);
    ASSERT_NE(handle_prefs(PRF_GENERAL, 6, path("patched.prf")), 0);
    for (const auto& c : cases) EXPECT_EQ(*c.target, c.stored);
    // Compared with the patched bytes, not with the first save: the unknown codes must be written
    // out as they were read.
    EXPECT_EQ(save(PRF_GENERAL, "again.prf"), bytes);
}

// A field of view of 0 draws no world, thousands of renders per frame
// never finish one and a sea of 50 m tosses the ships over: a file's values
// are held to what the options and the weather window offer, in a settings
// file and in a situation alike.
TEST_F(PrefsFiles, ViewAndSeaSettingsAreHeldToTheirRangesOnLoading)
{
    fill_general(1);
    const float wave_max = 20.0f * 0.3048f;
    // Exactly one of the two pointers is set in each case and decides whether the patch and the
    // comparison use a float or an int. Cases come below, above, on and between the limits,
    // because a value on a limit must pass without a message.
    const struct {
        int offset;
        float* f;
        int* i;
        double stored, loaded;
    } cases[] = {
        {1110, &ren.FOV, nullptr, 0.0, 15.0},
        {1110, &ren.FOV, nullptr, -30.0, 15.0},
        {1110, &ren.FOV, nullptr, 1.0e5, 160.0},
        {1110, &ren.FOV, nullptr, 90.0, 90.0},
        {1110, &ren.FOV, nullptr, 15.0, 15.0},
        {1110, &ren.FOV, nullptr, 160.0, 160.0},
        {1142, nullptr, &ren.elum_renders, 100000, 4},
        {1142, nullptr, &ren.elum_renders, -2, 0},
        {1142, nullptr, &ren.elum_renders, 0, 0},
        {1142, nullptr, &ren.elum_renders, 4, 4},
        {1142, nullptr, &ren.elum_renders, 5, 4},
        {1142, nullptr, &ren.elum_renders, 2, 2},
        {6542, &atm.wave_height, nullptr, 50.0, wave_max},
        {6542, &atm.wave_height, nullptr, -1.0, 0.0},
        {6542, &atm.wave_height, nullptr, 2.0, 2.0},
        {6542, &atm.wave_height, nullptr, 0.0, 0.0},
        {6542, &atm.wave_height, nullptr, wave_max, wave_max},
    };
    // Both kinds share the block's layout, so the same offsets serve for patching either. Just the
    // wave height is tried in a situation, being the one field here that a situation loads.
    for (const int type : {PRF_GENERAL, PRF_SITUATION}) {
        const bool sit = type == PRF_SITUATION;
        const std::string bytes = save(type, sit ? "flight.sit" : "general.prf");
        for (const auto& c : cases) {
            // a situation leaves the display settings as they are
            if (sit && c.f != &atm.wave_height) continue;
            SCOPED_TRACE(std::string(sit ? "situation " : "settings ") + std::to_string(c.offset) + " stored " +
                         std::to_string(c.stored));
            std::string patched = bytes;
            if (c.f) {
                const float f = float(c.stored);
                std::memcpy(&patched[std::size_t(c.offset)], &f, 4);
            } else {
                const int i = int(c.stored);
                std::memcpy(&patched[std::size_t(c.offset)], &i, 4);
            }
            const std::string name = sit ? "patched.sit" : "patched.prf";
            make(name, patched);
            // Starting values outside each field's range. A load that leaves the field alone then
            // fails the comparison, even where the expected result is 0.
            ren.FOV = -1.0f;
            ren.elum_renders = -1;
            atm.wave_height = -1.0f;
            testing::internal::CaptureStderr();
            ASSERT_NE(handle_prefs(type, 6, path(name)), 0);
            const std::string err = testing::internal::GetCapturedStderr();
            if (c.f)
                EXPECT_FLOAT_EQ(*c.f, float(c.loaded));
            else
                EXPECT_EQ(*c.i, int(c.loaded));
            // a value held is named with the file, never held silently
            const char* named = c.f == &ren.FOV           ? "The field of view"
                                : c.f == &atm.wave_height ? "The wave height"
                                                          : "The renders per frame";
            // Stored and loaded differ exactly when the loader had to step in. An angle of 90 must
            // load in silence, while 0 becomes 15 and must be reported with the file's path and
            // the setting's name.
            if (c.stored != c.loaded) {
                EXPECT_NE(err.find("One value of this file was out of range or no number:"), std::string::npos) << err;
                EXPECT_NE(err.find(path(name)), std::string::npos) << err;
                EXPECT_NE(err.find(named), std::string::npos) << err;
            } else {
                EXPECT_EQ(err, "");
            }
        }
    }
}

// Every setting a window sets is held, on loading, to the range that window
// gives: a cloud ratio of 1e5 or a wind of 1e30 would keep the first frame
// from ever coming, a turbulence of 1e30 or -300 C would throw the flight
// off the globe. The same holds for a situation (a peer may send one) for
// the fields it loads.
TEST_F(PrefsFiles, EverySettingIsHeldToItsWindowsRangeOnLoading)
{
    fill_general(1);
    pat.cntr_record = 0;
    pat.snap[0] = make_snap(4);
    const std::string gen = save(PRF_GENERAL, "general.prf");
    const std::string sit = save(PRF_SITUATION, "flight.sit");

    int rows_held = 0;
    for (int kind : {PRF_GENERAL, PRF_SITUATION}) {
        const std::string& good = kind == PRF_GENERAL ? gen : sit;
        for (const Row& r : rows()) {
            const Held* h = held_of(r.first);
            // A situation does not load the GEN rows, so patching them there would prove nothing.
            // Held rows of class ALL are tried twice, once in each kind of file.
            if (!h || (kind == PRF_SITUATION && r.applied != ALL)) continue;
            rows_held++;
            // The distance for the extreme values. Whole numbers get a smaller one, since the
            // result is cast to int and 1e30 would not fit.
            const double far = h->is_float ? 1.0e30 : 1.0e6;
            // Far outside and just outside on both sides, then two fixed numbers that fall inside
            // some ranges and outside others: -300 is a valid climb rate for the autopilot but
            // becomes 0 as a wind speed, and 1e5 is within the visibility range of 111120 m.
            for (double stored : {h->lo - far, h->hi + far, h->lo - 1.0, h->hi + 1.0, -300.0, 1.0e5}) {
                SCOPED_TRACE(std::string(kind == PRF_GENERAL ? "general " : "situation ") + r.name + " stored " +
                             std::to_string(stored));
                std::string patched = good;
                // Patches each element of the run, so a loader that held just the first one would
                // be caught by the comparison below.
                for (int k = 0; k < r.count; k++) {
                    const std::size_t at = std::size_t(r.offset + 4 * k);
                    if (h->is_float) {
                        const float f = float(stored);
                        std::memcpy(&patched[at], &f, 4);
                    } else {
                        const int i = int(stored);
                        std::memcpy(&patched[at], &i, 4);
                    }
                }
                make("patched.dat", patched);
                fill_general(2);
                testing::internal::CaptureStderr();
                ASSERT_NE(handle_prefs(kind, 6, path("patched.dat")), 0);
                const std::string err = testing::internal::GetCapturedStderr();
                const double want = std::min(std::max(stored, h->lo), h->hi);
                // Set when the loaded value differs from the stored one in the field's own type.
                // Near 9.99999e14 floats lie millions apart, so the upper limit plus 1 is the same
                // float as the limit; nothing is held back and no message is due, though the
                // doubles differ.
                bool held_back = false;
                for (int k = 0; k < r.count; k++) {
                    if (h->is_float) {
                        EXPECT_FLOAT_EQ(*flt_at(r, k), float(want)) << k;
                        held_back = held_back || *flt_at(r, k) != float(stored);
                    } else {
                        EXPECT_EQ(*int_at(r, k), int(want)) << k;
                        held_back = held_back || *int_at(r, k) != int(stored);
                    }
                }
                // held, the value is named in one message with the file (a
                // render size of 0 is what the program writes for one never
                // set: shown as 1, silently)
                const bool unset_render_size =
                    (r.first == (void*)&ren.elum_dx || r.first == (void*)&ren.elum_dy) && int(stored) == 0;
                if (unset_render_size) held_back = false;
                // The message must appear exactly when something was held back, so silence on a
                // changed value and a report on an unchanged one both fail. Its wording has a
                // singular and a plural form, and either will do here, because a patched run may
                // have one or several elements.
                EXPECT_EQ(err.find("of this file were out of range or no number:") != std::string::npos ||
                              err.find("of this file was out of range or no number:") != std::string::npos,
                          held_back)
                    << err;
                if (held_back) {
                    EXPECT_NE(err.find(path("patched.dat")), std::string::npos) << err;
                }
            }
        }
    }
    // Keeps the loops from passing by doing nothing. Each held field counts once for the settings
    // file, and those a situation also loads count a second time, so the total must exceed the
    // number of held entries.
    EXPECT_GT(rows_held, int(std::size(held)));
    // every held field is a run of the file's table, whole
    for (const Held& h : held) {
        int runs = 0;
        for (const Row& r : rows())
            if (r.first == h.field && r.count == h.count) runs++;
        // Without this, an entry whose address matched no row would drop out of the test above
        // unnoticed, and one with a wrong count would describe part of a run.
        EXPECT_EQ(runs, 1) << h.name;
    }
}

// A first start: no file, no message, nothing changed. (Another version's
// file is refused and kept aside as a damaged one is: the quit would write
// over it.)
TEST_F(PrefsFiles, MissingGeneralFileChangesNothingAndSaysNothing)
{
    fill_general(2);
    testing::internal::CaptureStderr();
    EXPECT_EQ(handle_prefs(PRF_GENERAL, 6, path("none.prf")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A missing file must not count as a refused one: nothing is there to protect from the save at
    // quit. The return value of 0 says merely that nothing was loaded.
    EXPECT_EQ(prf_refused, 0);
    EXPECT_EQ(rows_not_holding(2, ALL, true), std::vector<std::string>{});
}

TEST_F(PrefsFiles, SituationFileIsTheBlockAndTheNewestSnapshot)
{
    fill_general(1);
    // The snapshot to be saved is the one at the recorder's position. Slot 0 gets a different one,
    // so a save that took the first slot instead would be noticed.
    pat.cntr_record = 4321;
    pat.snap[4321] = make_snap(9);
    pat.snap[0] = make_snap(3);
    const std::string bytes = save(PRF_SITUATION, "flight.sit");
    ASSERT_EQ(bytes.size(), std::size_t(kSituationBytes));

    // the snapshot's fields in file order, without the filler
    const snap_struct s = make_snap(9);
    // From here the position moves on by the size of each field as it is checked. It must end 136
    // bytes into the snapshot, where the byte array starts, which ties the file's field order to
    // the struct's.
    std::size_t at = kGeneralBytes;
    for (float v : s.lcl_tot_time) {
        EXPECT_EQ(file_flt(bytes, at), v);
        at += 4;
    }
    for (double v : s.lat_lon_ele) {
        double d;
        std::memcpy(&d, bytes.data() + at, 8);
        EXPECT_EQ(d, v);
        at += 8;
    }
    for (float v : s.pln_vel_angs) {
        EXPECT_EQ(file_flt(bytes, at), v);
        at += 4;
    }
    for (float v : s.hi_defs) {
        EXPECT_EQ(file_flt(bytes, at), v);
        at += 4;
    }
    for (int v : s.radio_frqs) {
        EXPECT_EQ(file_int(bytes, at), v);
        at += 4;
    }
    EXPECT_EQ(unsigned(file_int(bytes, at)), s.int_sit);
    at += 4;
    for (float v : s.boat_loc) {
        EXPECT_EQ(file_flt(bytes, at), v);
        at += 4;
    }
    EXPECT_EQ(at, std::size_t(kGeneralBytes + 136));
    // Taking the rest of the file without a length also proves that nothing follows the 122 bytes.
    EXPECT_EQ(bytes.substr(at), std::string(reinterpret_cast<const char*>(s.chr_dat), 122));
}

TEST_F(PrefsFiles, SituationLoadKeepsTheGeneralOnlySettings)
{
    fill_general(1);
    pat.cntr_record = 4321;
    pat.snap[4321] = make_snap(9);
    const std::string first = save(PRF_SITUATION, "flight.sit");

    // Sets up a different flight in progress: other settings, the recorder at slot 7, and
    // snapshots both there and in the slot the saved one came from. The checks below can then tell
    // loaded, kept and cleared state apart.
    fill_general(2);
    pat.cntr_record = 7;
    pat.snap[7] = make_snap(5);
    pat.snap[4321] = make_snap(6);
    ASSERT_NE(handle_prefs(PRF_SITUATION, 6, path("flight.sit")), 0);

    // sound, joystick, network, display and drawing stay as they were
    EXPECT_EQ(rows_not_holding(2, GEN, false), std::vector<std::string>{});
    EXPECT_EQ(rows_not_holding(1, ALL, false), std::vector<std::string>{});
    // the snapshot lands in slot 0 whatever the recorder's position, and the
    // recording starts from it: nothing of the flight it replaced is left
    // for a replay to show
    EXPECT_TRUE(same_snap(pat.snap[0], make_snap(9)));
    // A mark of 0 makes a slot count as empty. If old slots stayed marked, a replay started after
    // the load would mix the former flight into the new one.
    EXPECT_EQ(pat.snap[7].chr_dat[0], 0);
    EXPECT_EQ(pat.snap[4321].chr_dat[0], 0);
    EXPECT_EQ(pat.cntr_record, 0);

    // written again from the same state, the file is the same
    fill_general(1);
    // The loaded snapshot is in slot 0, so the recorder must stand there for the second save to
    // pick it up. The settings are filled again because a situation file carries the GEN fields
    // too, even though loading it ignores them.
    pat.cntr_record = 0;
    EXPECT_EQ(save(PRF_SITUATION, "again.sit"), first);
}

TEST_F(PrefsFiles, ReplayFileRoundTripsAllSnapshots)
{
    fill_general(1);
    // Every fifth slot is marked empty but still has data in its other fields. The later
    // comparison covers those slots as well, so a replay must carry each slot as it is and not
    // skip the unrecorded ones.
    for (int i = 0; i < PAT_SNAPS; i++) pat.snap[i] = make_snap(i, i % 5 != 0);
    const std::string first = save(PRF_REPLAY, "flight.smo");
    ASSERT_EQ(first.size(), std::size_t(kReplayBytes));
    EXPECT_EQ(kReplayBytes, kGeneralBytes + 6000 * 258);

    fill_general(2);
    for (int i = 0; i < PAT_SNAPS; i++) pat.snap[i] = snap_struct{};
    // A clock far ahead of the recording, as the load lowers the total time to the earliest
    // recorded snapshot; the test after this one checks that rule by itself.
    mnw.totl_time = 1e9f;
    ASSERT_NE(handle_prefs(PRF_REPLAY, 6, path("flight.smo")), 0);
    EXPECT_EQ(rows_not_holding(2, GEN, false), std::vector<std::string>{});
    EXPECT_EQ(rows_not_holding(1, ALL, false), std::vector<std::string>{});
    // Counting first and checking once gives a single failure line instead of one for each of 6000
    // slots.
    int differing = 0;
    for (int i = 0; i < PAT_SNAPS; i++)
        if (!same_snap(pat.snap[i], make_snap(i, i % 5 != 0))) differing++;
    EXPECT_EQ(differing, 0);

    fill_general(1);
    EXPECT_EQ(save(PRF_REPLAY, "again.smo"), first);
}

TEST_F(PrefsFiles, ReplayLoadLowersTotalTimeToTheEarliestRecordedSnapshot)
{
    // recorded snapshots at 200 ... 5199 s; empty slots claim earlier times
    for (int i = 0; i < PAT_SNAPS; i++) {
        pat.snap[i] = make_snap(i, i % 7 != 3);
        // Slots 3, 10, 17 and so on are empty and claim a time of 1 s, earlier than any recorded
        // one. A loader that ignored the mark would set the clock to 1.
        pat.snap[i].lcl_tot_time[1] = i % 7 == 3 ? 1.0f : 5200.0f - float(i % 5000);
    }
    save(PRF_REPLAY, "flight.smo");
    // 201 s, the time in slot 4999. That slot counts, because 4999 % 7 is 1 and it is therefore
    // marked as recorded.
    const float earliest = 5200.0f - 4999.0f;

    // The clock is lowered but never raised: 500 drops to 201, while 150 lies before the recording
    // already and stays. The last case starts on the value itself.
    const struct {
        float before, after;
    } cases[] = {
        {1e9f, earliest},
        {500.0f, earliest},
        {150.0f, 150.0f},
        {earliest, earliest},
    };
    for (const auto& c : cases) {
        mnw.totl_time = c.before;
        ASSERT_NE(handle_prefs(PRF_REPLAY, 6, path("flight.smo")), 0);
        EXPECT_EQ(mnw.totl_time, c.after) << "before " << c.before;
    }
}

TEST_F(PrefsFiles, DamagedSituationOrReplayIsRefusedAndTheFlightKept)
{
    fill_general(1);
    for (int i = 0; i < PAT_SNAPS; i++) pat.snap[i] = make_snap(i);
    pat.cntr_record = 12;
    const std::string sit = save(PRF_SITUATION, "good.sit");
    const std::string smo = save(PRF_REPLAY, "good.smo");

    // Patches in the table below are given as a snapshot's start plus a struct offset: 136 is the
    // recorded mark, 137 the slot number, 8, 16 and 24 the position, and 64 the last of the nine
    // angles.
    const std::size_t snap0 = kGeneralBytes;
    // The last slot's start, 9942 + 5999 * 258 = 1557684. Damage placed there shows that the
    // loader checks every slot before it applies any; one that copied as it went would have
    // replaced 5999 slots by then.
    const std::size_t last_snap = kGeneralBytes + std::size_t(5999) * 258;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        int type;
        std::size_t keep;      // bytes kept of the good file
        std::string tail;      // bytes appended
        // Zero can stand for no patch because no case needs to change the file's first byte.
        std::size_t patch_at;  // 0: no patch
        std::string patch;
    } cases[] = {
        {"situation cut by one byte", PRF_SITUATION, sit.size() - 1, "", 0, ""},
        {"situation cut in its general block", PRF_SITUATION, 5000, "", 0, ""},
        {"situation of the header alone", PRF_SITUATION, 5, "", 0, ""},
        {"situation one byte too long", PRF_SITUATION, sit.size(), "x", 0, ""},
        {"situation with a mark of 7", PRF_SITUATION, sit.size(), "", snap0 + 136, "\x07"},
        {"situation naming slot 10", PRF_SITUATION, sit.size(), "", snap0 + 137, "\x0a"},
        {"situation with a time of NaN", PRF_SITUATION, sit.size(), "", snap0 + 4,
         std::string(reinterpret_cast<const char*>(&nan), 4)},
        {"replay cut by one snapshot", PRF_REPLAY, smo.size() - 258, "", 0, ""},
        {"replay cut in its snapshots", PRF_REPLAY, 700000, "", 0, ""},
        {"replay with a mark of 2 in its last slot", PRF_REPLAY, smo.size(), "", last_snap + 136, "\x02"},
        {"situation at latitude 91", PRF_SITUATION, sit.size(), "", snap0 + 8, raw_double(91.0)},
        {"situation at longitude -181", PRF_SITUATION, sit.size(), "", snap0 + 16, raw_double(-181.0)},
        {"situation at local time -1", PRF_SITUATION, sit.size(), "", snap0, raw_float(-1.0f)},
        {"replay with a roll of 361 in its last slot", PRF_REPLAY, smo.size(), "", last_snap + 64, raw_float(361.0f)},
        {"replay at elevation 1e300 in its last slot", PRF_REPLAY, smo.size(), "", last_snap + 24, raw_double(1e300)},
        {"situation at elevation -20 km", PRF_SITUATION, sit.size(), "", snap0 + 24, raw_double(-20000.0)},
    };

    const float totl_before = 12345.0f;
    for (const auto& c : cases) {
        const std::string& good = c.type == PRF_SITUATION ? sit : smo;
        // Builds the damage from a good file: keep the front, add a tail, then overwrite in place.
        // Each case differs from a loadable file in one respect, so a refusal can be put down to
        // that alone.
        std::string bytes = good.substr(0, c.keep) + c.tail;
        if (c.patch_at) bytes.replace(c.patch_at, c.patch.size(), c.patch);
        make("damaged.dat", bytes);

        fill_general(2);
        // The flight in progress uses seed i + 1 where the file used i, so each slot differs from
        // its counterpart in the file and a single slot taken over would be counted below.
        for (int i = 0; i < PAT_SNAPS; i++) pat.snap[i] = make_snap(i + 1);
        mnw.totl_time = totl_before;
        testing::internal::CaptureStderr();
        EXPECT_EQ(handle_prefs(c.type, 6, path("damaged.dat")), 0) << c.what;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("damaged or incomplete"), std::string::npos) << c.what;
        EXPECT_NE(err.find("damaged.dat"), std::string::npos) << c.what;

        // A refusal has to leave settings, snapshots and clock as they were. Checking the return
        // value alone would miss a load that gave up halfway.
        EXPECT_EQ(rows_not_holding(2, ALL, true), std::vector<std::string>{}) << c.what;
        int changed = 0;
        for (int i = 0; i < PAT_SNAPS; i++)
            if (!same_snap(pat.snap[i], make_snap(i + 1))) changed++;
        EXPECT_EQ(changed, 0) << c.what;
        EXPECT_EQ(mnw.totl_time, totl_before) << c.what;
    }

    // with German chosen the message is German, word for word the table's
    {
        // This scope covers the fixture's English table until the end of the block. The search for
        // the English words at the end makes sure that no part of the message stayed untranslated.
        text_table_scope german("german");
        ASSERT_TRUE(german.loaded());
        make("damaged.dat", sit.substr(0, 5));
        testing::internal::CaptureStderr();
        EXPECT_EQ(handle_prefs(PRF_SITUATION, 6, path("damaged.dat")), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Diese Datei ist beschaedigt oder unvollstaendig, daher wurde sie nicht geladen:"),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find("Der Flug geht unveraendert weiter."), std::string::npos) << err;
        EXPECT_EQ(err.find("did not load"), std::string::npos) << err;
    }

    // the good files still load after the refusals
    EXPECT_NE(handle_prefs(PRF_SITUATION, 6, path("good.sit")), 0);
    EXPECT_EQ(rows_not_holding(1, ALL, false), std::vector<std::string>{});
}

TEST_F(PrefsFiles, SituationOfAnotherVersionIsIgnoredQuietly)
{
    fill_general(1);
    std::string bytes = save(PRF_SITUATION, "flight.sit");
    const int v740 = 740;
    // Overwrites the version behind the origin mark and leaves the rest intact, so the version is
    // the sole reason for the file not loading.
    std::memcpy(&bytes[1], &v740, 4);
    make("old.sit", bytes);
    fill_general(2);
    testing::internal::CaptureStderr();
    EXPECT_EQ(handle_prefs(PRF_SITUATION, 6, path("old.sit")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(rows_not_holding(2, ALL, true), std::vector<std::string>{});

    // a header cut inside its version is no version at all (the general
    // file, written over at quit, is refused and kept aside instead)
    for (int type : {PRF_SITUATION, PRF_REPLAY}) {
        // Three bytes hold the origin mark and half of the version number. With five bytes the
        // version would be complete, and the test above expects such a file to be reported as
        // damaged.
        make("cut.sit", bytes.substr(0, 3));
        testing::internal::CaptureStderr();
        EXPECT_EQ(handle_prefs(type, 6, path("cut.sit")), 0) << type;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << type;
        EXPECT_EQ(rows_not_holding(2, ALL, true), std::vector<std::string>{}) << type;
    }
}

// The offset in the file of a field of the general block.
std::size_t offset_of(const void* field)
{
    // Finds a row by its start address, so an array and its first element both work; an offset to
    // a later element has to be added by the caller. An unknown field is recorded as a failure and
    // yields 0, since a function returning a value cannot use the aborting checks.
    for (const Row& r : rows())
        if (r.first == field) return std::size_t(r.offset);
    ADD_FAILURE() << "no such row";
    return 0;
}

std::string int_bytes(int v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
// n bytes of noise, the same for one seed
std::string random_bytes(std::size_t n, unsigned seed)
{
    std::string b(n, '\0');
    // A linear congruential generator on unsigned numbers, whose overflow wraps by definition.
    // Each byte comes from bits 16 to 23 because the lowest bits of such a generator repeat after
    // short periods. The same seed gives the same noise, so a failure can be repeated.
    for (char& c : b) c = char((seed = seed * 1103515245u + 12345u) >> 16);
    return b;
}
std::string flt_bytes(float v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

TEST_F(PrefsFiles, DamagedGeneralBlockIsRefusedBeforeAnythingIsApplied)
{
    fill_general(1);
    for (int i = 0; i < PAT_SNAPS; i++) pat.snap[i] = make_snap(i);
    const std::string sit = save(PRF_SITUATION, "good.sit");
    const std::string smo = save(PRF_REPLAY, "good.smo");

    const struct {
        const char* what;
        int type;
        std::size_t at;
        std::string patch;
    } cases[] = {
        {"every byte of the block 0xFF", PRF_SITUATION, 5, std::string(kGeneralBytes - 5, '\xff')},
        {"replay: every byte of the block 0xFF", PRF_REPLAY, 5, std::string(kGeneralBytes - 5, '\xff')},
        {"aircraft name without terminator", PRF_SITUATION, offset_of(&veh[0].name), std::string(500, 'A')},
        {"airport id without terminator", PRF_SITUATION, offset_of(&msc.apt_id_str), "KSEAX"},
        {"logbook name leading out of its folder", PRF_SITUATION, offset_of(&msc.log_pilot),
         std::string("..:..:x.txt\0", 12)},
        {"logbook name with a slash", PRF_SITUATION, offset_of(&msc.log_pilot), std::string("a/b.txt\0", 8)},
        // joined to the program folder at loading, it would not fit a string
        {"aircraft path of 489 characters", PRF_SITUATION, offset_of(&veh[0].path),
         std::string(489, 'a') + std::string(1, '\0')},
    };
    const std::string saved_app_path = app_path;
    // The length case needs a real folder name here: 489 characters fit the 500-byte field by
    // themselves and become too long once the folder is put in front. The fixture clears this
    // variable, so the test restores that state before its last load.
    app_path = path("");  // the program folder the aircraft path is joined to
    for (const auto& c : cases) {
        std::string bytes = c.type == PRF_SITUATION ? sit : smo;
        // The patch replaces as many bytes as it has, which keeps the file's size right. The
        // refusal must therefore come from the contents and not from the length check.
        bytes.replace(c.at, c.patch.size(), c.patch);
        make("damaged.dat", bytes);

        fill_general(2);
        for (int i = 0; i < PAT_SNAPS; i++) pat.snap[i] = make_snap(i + 1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(handle_prefs(c.type, 6, path("damaged.dat")), 0) << c.what;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("damaged or incomplete"), std::string::npos)
            << c.what;
        EXPECT_EQ(rows_not_holding(2, ALL, true), std::vector<std::string>{}) << c.what;
        int changed = 0;
        for (int i = 0; i < PAT_SNAPS; i++)
            if (!same_snap(pat.snap[i], make_snap(i + 1))) changed++;
        EXPECT_EQ(changed, 0) << c.what;
    }

    app_path = saved_app_path;

    // in range at both ends still loads
    std::string edge = sit;
    // The highest transponder code and the first day of the year, two values on the edge of what
    // is allowed. They guard against a check so strict that it refuses good files.
    edge.replace(offset_of(&nav.transponder), 4, int_bytes(7777));
    edge.replace(offset_of(&mnw.locl_date_jan1), 4, int_bytes(0));
    make("edge.sit", edge);
    EXPECT_NE(handle_prefs(PRF_SITUATION, 6, path("edge.sit")), 0);
    EXPECT_EQ(nav.transponder, 7777);
    EXPECT_EQ(mnw.locl_date_jan1, 0);
}

// The program folder copied or moved elsewhere: the paths of the general
// file and of a situation that lie inside the folder it was saved in lead
// into the folder it is read in; a path outside it, and a path stored whole
// by an older version, stay as they are.
TEST_F(PrefsFiles, PathsInsideTheProgramFolderFollowItsCopy)
{
    const std::string old_folder = "/home/pilot/Aviora/";
    const std::string copy = "/media/stick/Aviora copy/";
    const std::string single = "Aircraft:General Aviation:Cessna 172 Skyhawk:Cessna 172SP.acf";
    const std::string elsewhere = "/home/pilot/my planes/Racer.acf";
    // Entry 0 is the user's aircraft, which situations load as well. The other five are GEN
    // fields, so after a situation load they must still hold what they had, and the final loop
    // starts at 1 for that reason.
    char* const general_paths[] = {veh[0].path, stg.acf_path_shuttle, stg.acf_path_tow,
                                   stg.acf_path_ref_airforce, stg.acf_path_ref_navy, stg.acf_path_carry};
    const struct {
        const char* what;
        int type;
        std::string saved_in;  // app_path when saving ("" as an older version stored it)
        std::string held;      // each path when saving
        std::string read_in;   // app_path when reading
        std::string expect;
    } cases[] = {
        {"inside the folder, read in a copy", PRF_GENERAL, old_folder, old_folder + single, copy, copy + single},
        {"inside the folder, read in place", PRF_GENERAL, old_folder, old_folder + single, old_folder,
         old_folder + single},
        {"outside the folder", PRF_GENERAL, old_folder, elsewhere, copy, elsewhere},
        {"stored whole by an older version", PRF_GENERAL, "", copy + single, copy, copy + single},
        {"situation, read in a copy", PRF_SITUATION, old_folder, old_folder + single, copy, copy + single},
        {"situation, outside the folder", PRF_SITUATION, old_folder, elsewhere, copy, elsewhere},
    };
    for (const auto& c : cases) {
        fill_general(1);
        for (char* p : general_paths) C_to_C(c.held.c_str(), p);
        app_path = c.saved_in;
        const std::string bytes = save(c.type, "paths.dat");
        // Calling rfind with position 0 tests whether the path starts with the folder. Such a path
        // must be stored without it. An empty folder name is left out, because a search for an
        // empty string succeeds in any file.
        if (!c.saved_in.empty() && c.held.rfind(c.saved_in, 0) == 0) {
            EXPECT_EQ(bytes.find(c.saved_in), std::string::npos) << c.what << ": the file names the folder";
        }

        fill_general(2);
        std::string general_only[6];
        // Copies of the values before the load; the pointers themselves lead to the live fields,
        // which the load may change.
        for (int k = 0; k < 6; k++) general_only[k] = general_paths[k];
        app_path = c.read_in;
        EXPECT_NE(handle_prefs(c.type, IO_MODE_READ, path("paths.dat")), 0) << c.what;
        EXPECT_EQ(std::string(veh[0].path), c.expect) << c.what;
        for (int k = 1; k < 6; k++)
            EXPECT_EQ(std::string(general_paths[k]), c.type == PRF_GENERAL ? c.expect : general_only[k])
                << c.what << ", special aircraft " << k;
    }
}

// While a stand-in flies for the user's aircraft (which would not load), the
// general file keeps the user's own choice, so that it flies again at the
// next start once mended; a situation keeps what flies.
TEST_F(PrefsFiles, TheGeneralFileKeepsTheUsersAircraftWhileAStandInFlies)
{
    app_path = "/home/pilot/Aviora/";
    const std::string own_name = "United-Air.acf";
    const std::string own_path = app_path + "Aircraft:Heavy Metal:B747-400 United:United-Air.acf";
    const std::string stand_in_name = "Cessna 172SP.acf";
    const std::string stand_in_path = app_path + "Aircraft:General Aviation:Cessna 172 Skyhawk:Cessna 172SP.acf";
    const struct {
        int type;
        bool stand_in_flies;
        std::string name, path;  // read back
    } cases[] = {
        {PRF_GENERAL, true, own_name, own_path},
        {PRF_SITUATION, true, stand_in_name, stand_in_path},
        {PRF_GENERAL, false, stand_in_name, stand_in_path},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.stand_in_flies ? ", stand-in" : ", own choice"));
        fill_general(1);
        C_to_C(stand_in_name.c_str(), veh[0].name);
        C_to_C(stand_in_path.c_str(), veh[0].path);
        acf_user_choice_name = c.stand_in_flies ? own_name : "";
        acf_user_choice_path = c.stand_in_flies ? own_path : "";
        save(c.type, "choice.dat");
        // The user's choice must go into the file without passing through the live aircraft:
        // saving during a flight may not change what is being flown.
        EXPECT_EQ(std::string(veh[0].name), stand_in_name) << "what flies is left as it is";
        fill_general(2);
        EXPECT_NE(handle_prefs(c.type, IO_MODE_READ, path("choice.dat")), 0);
        EXPECT_EQ(std::string(veh[0].name), c.name);
        EXPECT_EQ(std::string(veh[0].path), c.path);
    }
    // The fixture does not reset these two globals. Left set, they would go into the settings
    // files that later tests save.
    acf_user_choice_name.clear();
    acf_user_choice_path.clear();
}

// A whole number out of its range (a code a writer let through, one
// damaged byte) or a number that is no number (NaN, infinite: a hand edit)
// is one value gone wrong, not a damaged file: that value keeps what it had
// (its default at a start), every other value of the file is applied, and
// one message names the file and the setting.
TEST_F(PrefsFiles, AValueOutOfRangeOrNoNumberKeepsItsOwnValueAndEveryOtherLoads)
{
    fill_general(1);
    for (int i = 0; i < PAT_SNAPS; i++) pat.snap[i] = make_snap(i);
    const std::string sit = save(PRF_SITUATION, "good.sit");
    const std::string smo = save(PRF_REPLAY, "good.smo");
    const std::string prf = save(PRF_GENERAL, "good.prf");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        int type;
        void* field;
        int k;
        std::string value;
        const char* named;
    } cases[] = {
        {"cloud type 6", PRF_SITUATION, &atm.cld_type[0], 1, int_bytes(6), "The cloud types"},
        {"cloud type -1", PRF_SITUATION, &atm.cld_type[0], 0, int_bytes(-1), "The cloud types"},
        {"runway friction 3", PRF_SITUATION, &atm.rway_fric_code, 0, int_bytes(3), "The runway condition"},
        {"runway friction -1", PRF_GENERAL, &atm.rway_fric_code, 0, int_bytes(-1), "The runway condition"},
        {"fuel selector 5", PRF_GENERAL, &stg.fuel_tank_sel, 0, int_bytes(5), "The fuel tank selected"},
        {"day of the year 365", PRF_GENERAL, &mnw.locl_date_jan1, 0, int_bytes(365), "The date"},
        {"day of the year 366", PRF_SITUATION, &mnw.locl_date_jan1, 0, int_bytes(366), "The date"},
        {"transponder 1289", PRF_GENERAL, &nav.transponder, 0, int_bytes(1289), "The transponder code"},
        {"transponder digit 8", PRF_SITUATION, &nav.transponder, 0, int_bytes(1280), "The transponder code"},
        {"transponder above 7777", PRF_SITUATION, &nav.transponder, 0, int_bytes(10000), "The transponder code"},
        {"planet 7", PRF_GENERAL, &env.planet, 0, int_bytes(7), "The planet"},
        // one NaN in the settings refused the whole file: a volume of
        // 0.37 went back to 1.0, a check every 45 minutes back to 30
        {"field of view NaN", PRF_GENERAL, &ren.FOV, 0, flt_bytes(nan), "The field of view"},
        {"maximum visibility NaN", PRF_GENERAL, &atm.rwz_max_vis_nm, 0, flt_bytes(nan),
         "The real weather's maximum visibility"},
        {"zulu time NaN", PRF_SITUATION, &mnw.zulu_time, 0, flt_bytes(nan), "The time of day"},
        {"visibility infinite", PRF_SITUATION, &atm.vis_rep, 0, flt_bytes(inf), "The visibility"},
        {"replay: wind speed infinite", PRF_REPLAY, &atm.set_wind_spd_kts[0], 2, flt_bytes(-inf), "The wind speeds"},
        {"autopilot speed NaN", PRF_GENERAL, &nav.asi_hold_kts_mac, 0, flt_bytes(nan), "The autopilot's speed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = c.type == PRF_GENERAL ? prf : sit;
        if (c.type == PRF_REPLAY) bytes = smo;
        // The element's place in the file: the second cloud type is at 6410 + 4 = 6414. Every
        // field in these cases has four-byte elements, so one formula serves ints and floats.
        const std::size_t at = offset_of(c.field) + std::size_t(c.k) * 4;
        bytes.replace(at, 4, c.value);
        make("one.dat", bytes);
        fill_general(2);
        unsigned char before[4];
        // Keeps the raw bytes rather than a typed value, so that one comparison works for ints and
        // floats alike.
        std::memcpy(before, static_cast<char*>(c.field) + c.k * 4, 4);
        testing::internal::CaptureStderr();
        EXPECT_NE(handle_prefs(c.type, 6, path("one.dat")), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("One value of this file was out of range or no number:"), std::string::npos) << err;
        EXPECT_NE(err.find(path("one.dat")), std::string::npos) << err;
        EXPECT_NE(err.find(std::string(c.named) + ": held to its range or back to its default."), std::string::npos)
            << err;
        EXPECT_EQ(err.find("damaged or incomplete"), std::string::npos) << err;
        EXPECT_EQ(std::memcmp(static_cast<char*>(c.field) + c.k * 4, before, 4), 0) << "keeps what it had";
        // A settings file must bring in the rest of its fields, while a situation or replay is
        // judged by its ALL rows alone. Exactly one element may still differ from seed 1, namely
        // the patched one, which kept its value from seed 2.
        const std::vector<std::string> kept = rows_not_holding(1, ALL, c.type == PRF_GENERAL);
        std::string name;
        for (const Row& r : rows())
            if (r.first == c.field) name = std::string(r.name) + "[" + std::to_string(c.k) + "]";
        EXPECT_EQ(kept, std::vector<std::string>{name});
        EXPECT_TRUE(std::filesystem::exists(path("one.dat"))) << "never set aside";
    }
}

// Every number of the settings file, each in turn no number: the file
// loads, that one value keeps its own, and one message names it.
TEST_F(PrefsFiles, EveryNumberThatIsNoNumberStandsAlone)
{
    fill_general(1);
    const std::string good = save(PRF_GENERAL, "general.prf");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    int fields = 0;
    for (const Row& r : rows()) {
        // Ints are passed over because each of their bit patterns is a number; just floats can be
        // NaN or infinite.
        if (r.kind != F) continue;
        for (int k = 0; k < r.count; k++) {
            SCOPED_TRACE(std::string(r.name) + "[" + std::to_string(k) + "] NaN");
            std::string b = good;
            b.replace(std::size_t(r.offset) + std::size_t(k) * 4, 4, flt_bytes(nan));
            make("settings.prf", b);
            fill_general(2);
            const float before = *flt_at(r, k);
            testing::internal::CaptureStderr();
            EXPECT_NE(handle_prefs(PRF_GENERAL, 6, path("settings.prf")), 0);
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(err.find("One value of this file was out of range or no number:"), std::string::npos) << err;
            EXPECT_NE(err.find(path("settings.prf")), std::string::npos);
            EXPECT_EQ(*flt_at(r, k), before);
            // The other values must have arrived from the file. One bad number that made the
            // loader stop or skip its neighbours would show up here as further names.
            std::vector<std::string> others = rows_not_holding(1, ALL, true);
            EXPECT_EQ(others, std::vector<std::string>{std::string(r.name) + "[" + std::to_string(k) + "]"});
            EXPECT_FALSE(std::filesystem::exists(path("settings.prf.damaged")));
            fields++;
        }
    }
    // Guards against a table that lost its float rows, in which case the loops would pass without
    // testing anything.
    EXPECT_GT(fields, 100);
}

// Several values gone wrong at once: one message names each setting once.
TEST_F(PrefsFiles, SeveralValuesGoneWrongAreNamedInOneMessage)
{
    fill_general(1);
    std::string b = save(PRF_GENERAL, "general.prf");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The patches mix both outcomes. The NaN gives nothing to clamp, so that field keeps what it
    // had, while the three others have a direction to be held in and go to their limits, as the
    // checks at the end show. The message lists the settings by their place in the file, not in
    // the order patched here.
    b.replace(offset_of(&ren.FOV), 4, flt_bytes(nan));
    b.replace(offset_of(&atm.rwz_max_vis_nm), 4, flt_bytes(1e30f));
    b.replace(offset_of(&ren.elum_renders), 4, int_bytes(99999));
    for (int k = 0; k < 3; k++) b.replace(offset_of(&atm.set_wind_spd_kts) + 4 * k, 4, flt_bytes(500.0f));
    make("several.prf", b);
    fill_general(2);
    testing::internal::CaptureStderr();
    EXPECT_NE(handle_prefs(PRF_GENERAL, 6, path("several.prf")), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Some values of this file were out of range or no number:"), std::string::npos) << err;
    EXPECT_NE(err.find("The field of view, the renders per frame, the wind speeds, the real weather's maximum "
                       "visibility: each held to its range or back to its default."),
              std::string::npos)
        << err;
    EXPECT_EQ(ren.elum_renders, REN_ELUM_RENDERS_MAX);
    EXPECT_EQ(atm.rwz_max_vis_nm, 25.0f);
    EXPECT_EQ(atm.set_wind_spd_kts[2], 200.0f);
    // The counter counts elements, not settings: one each for the view angle, the visibility and
    // the renders, plus three wind speeds. The message names those three just once.
    EXPECT_EQ(prf_defaulted, 6);
}

// The general settings file is read at every start and written back at
// quit: one damaged in any field is refused whole, nothing of it applied,
// and kept aside under another name for the user.
TEST_F(PrefsFiles, DamagedGeneralFileIsRefusedWholeAndKeptAside)
{
    fill_general(1);
    const std::string good = save(PRF_GENERAL, "general.prf");
    struct Damage {
        std::string what;
        std::string bytes;
    };
    // The same kinds of damage as for situations, but with a different outcome for another
    // version's file and a cut header: these are reported and set aside here, since the save at
    // quit would otherwise replace them.
    const Damage cases[] = {
        {"bytes 5 to the end 0xFF", good.substr(0, 5) + std::string(good.size() - 5, '\xff')},
        {"cut to 5000 bytes", good.substr(0, 5000)},
        {"one byte too long", good + "x"},
        // a settings file of noise was taken for another version's, and
        // written over at quit
        {"random bytes of its size", random_bytes(good.size(), 91)},
        {"random bytes behind its origin mark", good.substr(0, 1) + random_bytes(good.size() - 1, 92)},
        {"cut inside its header", good.substr(0, 3)},
        {"empty", ""},
        {"another version's", [&] {
             std::string b = good;
             const int v740 = 740;
             std::memcpy(&b[1], &v740, 4);
             return b;
         }()},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        // Frees the name for this case, so that the comparison at the end reads the copy made now
        // and not the one from the case before.
        std::filesystem::remove(path("settings.prf.damaged"));
        make("settings.prf", c.bytes);
        fill_general(2);
        testing::internal::CaptureStderr();
        EXPECT_EQ(handle_prefs(PRF_GENERAL, 6, path("settings.prf")), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("damaged or incomplete"), std::string::npos);
        EXPECT_NE(err.find(path("settings.prf")), std::string::npos);
        ASSERT_EQ(rows_not_holding(2, ALL, true), std::vector<std::string>{});
        // Together with the next check this shows that the file was moved, not copied: it is gone
        // from its old place, so a save at quit has nothing to destroy, and its bytes are
        // unchanged under the new name.
        EXPECT_FALSE(std::filesystem::exists(path("settings.prf")));
        EXPECT_EQ(io_test::read_file(path("settings.prf.damaged")), c.bytes);
    }
    // the good file still loads
    make("settings.prf", good);
    EXPECT_NE(handle_prefs(PRF_GENERAL, 6, path("settings.prf")), 0);
    EXPECT_EQ(rows_not_holding(1, ALL, true), std::vector<std::string>{});
}

// Saves go through a temporary file: a save that fails -- the disk full
// (a file-size limit makes every write past it fail) or the last rename
// refused -- leaves the old file byte for byte and no stray file, and is
// reported.
bool refuse_rename(const std::string&) { return false; }

TEST_F(PrefsFiles, AFailedSaveKeepsTheOldFileAndIsReported)
{
    fill_general(1);
    const int kinds[] = {PRF_RESOLUTION, PRF_GENERAL, PRF_SITUATION, PRF_REPLAY};
    const char* const failures[] = {"disk full", "rename refused"};
    // By default this signal ends the process. The setting holds for the whole process, as does
    // the size limit, so both are put back before the test ends.
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    for (int kind : kinds) {
        for (const char* failure : failures) {
            const std::string what = std::to_string(kind) + ", " + failure;
            const std::string old_bytes = "the previous file, which must survive\n";
            const std::string file = make("saved.prf", old_bytes);

            rlimit before{};
            getrlimit(RLIMIT_FSIZE, &before);
            const bool disk_full = std::string(failure) == "disk full";
            if (disk_full) {
                rlimit small = before;
                // Lowers the soft limit and leaves the hard one alone, because a process without
                // special rights may raise its soft limit again up to the hard one but cannot undo
                // a lowered hard limit.
                small.rlim_cur = 64;  // smaller than every kind's file
                setrlimit(RLIMIT_FSIZE, &small);
            } else {
                // The hook is asked before the temporary file takes the old one's place. Answering
                // false stops the save at its last step, when the new contents have already been
                // written.
                VOutStream::before_rename = refuse_rename;
            }
            testing::internal::CaptureStderr();
            const int r = handle_prefs(kind, 7, file);
            const std::string err = testing::internal::GetCapturedStderr();
            // Both hindrances are lifted before any check runs, whichever was used, so that a
            // failing check is reported normally and the next round can write its starting file.
            setrlimit(RLIMIT_FSIZE, &before);
            VOutStream::before_rename = nullptr;

            EXPECT_EQ(r, 0) << what;
            EXPECT_NE(err.find("could not write all of this file"), std::string::npos) << what;
            EXPECT_EQ(io_test::read_file(file), old_bytes) << what;
            // Counts what is in the scratch folder. One entry means the old file alone; a second
            // would be a temporary file that the failed save did not remove.
            int entries = 0;
            for (const auto& e : std::filesystem::directory_iterator(path(""))) {
                (void)e;
                entries++;
            }
            EXPECT_EQ(entries, 1) << what << ": a temporary file was left behind";
        }
        // and the same save, unhindered, replaces the file
        EXPECT_NE(handle_prefs(kind, 7, path("saved.prf")), 0) << kind;
        // The old text began with "the", so another beginning shows that it was really replaced.
        // This also proves that the failures before came from the hindrance and not from saving
        // this kind of file at all.
        EXPECT_NE(io_test::read_file(path("saved.prf")).substr(0, 3), "the") << kind;
    }
    std::signal(SIGXFSZ, SIG_DFL);
}

}  // namespace
