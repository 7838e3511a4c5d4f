// The simulator's blocks of its preference, situation and replay files: the
// general block (every user setting and the last situation) and the recorder
// snapshots that follow it in situations and replays.
#include "sim/sim.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "render/render.h"
#include "world/world.h"

namespace {


// Bytes of the general block behind the 5-byte header.
constexpr int general_block_bytes = 9942 - 5;

// Room of the two reserved runs.
constexpr int reserved_ints = 1 + 95;

// The check pass: a situation or replay is read twice. First every field
// that the load would apply is read into a scratch value and checked --
// floats finite, strings terminated, codes within their range -- and only
// when all are sound is the block read again and applied.
bool checking = false;
bool block_sound = true;

void gen_int(int apply, int* v, int mode, int lo = INT_MIN, int hi = INT_MAX)
{
    if (!checking) {
        int_io(apply, v, mode);
        return;
    }
    int t = 0;
    int_io(1, &t, mode);
    if (apply && (t < lo || t > hi)) block_sound = false;
}

void gen_flt(int apply, float* v, int mode)
{
    if (!checking) {
        flt_io(apply, v, mode);
        return;
    }
    float t = 0.0f;
    flt_io(1, &t, mode);
    if (apply && !std::isfinite(t)) block_sound = false;
}

// A transponder code: four octal digits written as a decimal number.
void gen_squawk(int apply, int* v, int mode)
{
    if (!checking) {
        int_io(apply, v, mode);
        return;
    }
    int t = 0;
    int_io(1, &t, mode);
    if (!apply) return;
    if (t < 0 || t > 7777) block_sound = false;
    for (int d = t; d > 0; d /= 10)
        if (d % 10 > 7) block_sound = false;
}

// A character field of len bytes; `file_name`: a name inside one folder,
// which may not lead out of it.
void gen_str(int apply, char* text, int mode, int len, bool file_name = false,
             std::size_t max_chars = std::size_t(-1))
{
    if (!checking) {
        str_io(apply, text, mode, len);
        return;
    }
    std::vector<char> raw(std::size_t(len), 0);
    inf[inf_use].read(raw.data(), len);
    if (!apply) return;
    const void* end = std::memchr(raw.data(), 0, std::size_t(len));
    if (end == nullptr) {
        block_sound = false;
        return;
    }
    if (std::strlen(raw.data()) > max_chars) block_sound = false;
    if (file_name) {
        const std::string name(raw.data());
        if (name.find_first_of(":/\\") != std::string::npos || (!name.empty() && name[0] == '.'))
            block_sound = false;
    }
}

template <int N>
void ints_io(int apply, int (&a)[N], int mode, int lo = INT_MIN, int hi = INT_MAX)
{
    for (int& v : a) gen_int(apply, &v, mode, lo, hi);
}

template <int N>
void flts_io(int apply, float (&a)[N], int mode)
{
    for (float& v : a) gen_flt(apply, &v, mode);
}

void reserved_io(int count, int mode)
{
    for (int i = 0; i < count; i++) {
        int zero = 0;
        int_io(0, &zero, mode);
    }
}

// The general block in file order. `a` applies the fields that every kind
// of file loads, `g` those that only the general preference file loads.
void general_block(int type, int mode)
{
    const int a = 1;
    const int g = type == PRF_GENERAL ? 1 : 0;

    gen_str(a, veh[0].name, mode, 500);
    // A situation keeps the aircraft relative to the program folder: joined
    // to it, the path must still fit a string.
    const std::size_t path_max = type == PRF_GENERAL || app_path.size() > 499 ? 499 : 499 - app_path.size();
    gen_str(a, veh[0].path, mode, 500, false, path_max);
    gen_str(a, msc.apt_id_str, mode, 5);
    gen_str(a, msc.log_pilot, mode, 40, true);
    gen_int(a, &msc.lcl_rwy_ram, mode);
    gen_int(a, &msc.backwards, mode);
    gen_int(a, &msc.show_hotspots, mode);
    gen_flt(a, &mnw.zulu_time, mode);
    gen_int(a, &mnw.locl_date_jan1, mode, 0, 365);
    gen_int(g, &mnw.use_sys_time, mode);
    gen_flt(g, &mnw.sys_offset_hours, mode);
    gen_int(g, &mnw.sound_on, mode);
    gen_int(g, &mnw.voice_on, mode);
    gen_int(g, &mnw.headset_on, mode);
    gen_int(g, &mnw.radio_chatter_on, mode);
    gen_flt(g, &mnw.vol_rat, mode);
    gen_int(g, &mnw.movie_dx, mode);
    gen_int(g, &mnw.movie_dy, mode);
    gen_flt(g, &mnw.movie_framerate, mode);

    gen_flt(g, &ren.FOV, mode);
    // a field of view the widget cannot set would draw no world
    if (!checking) ren.FOV = fltlim(ren.FOV, REN_FOV_MIN, REN_FOV_MAX);
    gen_flt(g, &ren.off_lat_rat, mode);
    gen_flt(g, &ren.off_vrt_rat, mode);
    gen_flt(g, &ren.off_lat_deg, mode);
    gen_flt(g, &ren.off_vrt_deg, mode);
    gen_flt(g, &ren.sel_cld_num_rat, mode);
    gen_flt(g, &ren.sel_cld_rad_rat, mode);
    gen_int(g, &ren.draw_shadows, mode);
    gen_int(g, &ren.elum_renders, mode);
    // each render is a whole scene: thousands of them never finish a frame
    if (!checking) ren.elum_renders = intlim(ren.elum_renders, 0, REN_ELUM_RENDERS_MAX);
    gen_int(g, &ren.elum_dx, mode);
    gen_int(g, &ren.elum_dy, mode);
    gen_flt(g, &ren.elum_ref_psi, mode);
    gen_flt(g, &ren.elum_ref_the, mode);
    gen_flt(g, &ren.elum_ref_phi, mode);
    gen_flt(g, &ren.off_phi_deg, mode);
    gen_int(g, &ren.aglevel, mode);
    gen_int(g, &ren.agdist, mode);

    ints_io(g, mnw.Binet, mode);
    ints_io(g, mnw.Bdisk, mode);
    ints_io(g, mnw.Bgraf, mode);
    ints_io(g, mnw.Breal, mode);
    ints_io(g, mnw.Psumm, mode);
    flts_io(g, mnw.PFC_thro_min, mode);
    flts_io(g, mnw.PFC_thro_max, mode);
    // A code the program does not know (a newer version's, a damaged file's)
    // acts as no function and is kept as read, so that saving the file gives
    // it back unchanged; held to a range it would turn into another control.
    ints_io(g, mnw.joy_AXIS_use, mode);
    ints_io(g, mnw.joy_BUTN_use, mode);
    ints_io(g, mnw.joy_rev_axis, mode);
    flts_io(g, mnw.lo_raw_dat, mode);
    flts_io(g, mnw.hi_raw_dat, mode);
    flts_io(g, mnw.joy_null_rat, mode);
    flts_io(g, mnw.joy_power_rat, mode);
    flts_io(g, mnw.damp_rat, mode);

    gen_int(g, &net.ser_com, mode);
    gen_flt(g, &net.data_rate, mode);
    ints_io(g, net.use_ip, mode);
    for (auto& s : net.their_ip_str) gen_str(g, s, mode, NET_IP_STR_DIM);
    for (auto& s : net.their_port_str) gen_str(g, s, mode, NET_PORT_STR_DIM);

    ints_io(a, atm.cld_type, mode, 0, 5);
    flts_io(a, atm.tops_h_MSL, mode);
    flts_io(a, atm.base_h_MSL, mode);
    flts_io(a, atm.set_wind_alt_mtrs, mode);
    flts_io(a, atm.set_wind_dir_mag, mode);
    flts_io(a, atm.set_wind_spd_kts, mode);
    flts_io(a, atm.set_shear_dir, mode);
    flts_io(a, atm.set_shear_spd_kts, mode);
    flts_io(a, atm.set_turb_inc, mode);
    gen_int(g, &atm.download_rwz, mode);
    gen_int(g, &atm.use_rwz, mode);
    gen_flt(g, &atm.rwz_check_minutes, mode);
    gen_flt(g, &atm.rwz_max_vis_nm, mode);
    gen_flt(a, &atm.rain_set, mode);
    gen_flt(a, &atm.tstm_set, mode);
    gen_flt(a, &atm.wind_tbl, mode);
    gen_flt(a, &atm.burst_prob, mode);
    gen_flt(a, &atm.vis_rep, mode);
    gen_flt(a, &atm.wave_height, mode);
    gen_flt(a, &atm.wave_length, mode);
    gen_flt(a, &atm.wave_speed, mode);
    gen_int(a, &atm.wave_dir, mode);
    gen_flt(a, &atm.wave_length_to_height, mode);
    gen_int(a, &atm.meteorite_code, mode);
    gen_int(a, &atm.rway_fric_code, mode, 0, 2);
    gen_int(a, &atm.rway_patchy, mode);
    gen_flt(a, &atm.therm_prt, mode);
    gen_flt(a, &atm.therm_vvi_fpm, mode);
    gen_int(a, &atm.plot_aurora, mode);

    gen_flt(a, &con.sl_P_pas, mode);
    gen_flt(a, &con.sl_T_cel, mode);
    gen_flt(a, &con.sl_r_met, mode);
    gen_flt(a, &con.planet_rad, mode);
    gen_flt(a, &con.planet_mu_air, mode);
    gen_flt(a, &con.planet_rho_water, mode);
    gen_flt(a, &con.planet_mu, mode);
    gen_int(a, &con.metric_temp, mode);
    gen_int(a, &con.metric_press, mode);

    int* const stg_switches[] = {
        &stg.text_out,     &stg.warn_frame,  &stg.warn_oV,       &stg.warn_oG,
        &stg.warn_oVfe,    &stg.warn_oVle,   &stg.warn_bb,       &stg.drawtexlites,
        &stg.draw_g_load,  &stg.numacf,      &stg.drawtlines,    &stg.drawfires,
        &stg.drawboats,    &stg.drawobjects, &stg.drawvectors,   &stg.drawcars,
        &stg.start_running, &stg.auto_coord_helos, &stg.reset_on_crash, &stg.start_ramp,
        &stg.warn_text,
    };
    for (int* v : stg_switches) gen_int(g, v, mode);
    gen_str(g, stg.acf_path_shuttle, mode, STG_PATH_DIM);
    gen_str(g, stg.acf_path_tow, mode, STG_PATH_DIM);
    gen_str(g, stg.acf_path_ref_airforce, mode, STG_PATH_DIM);
    gen_str(g, stg.acf_path_ref_navy, mode, STG_PATH_DIM);
    gen_str(g, stg.acf_path_carry, mode, STG_PATH_DIM);
    gen_flt(g, &stg.ref_v_ktas, mode);
    gen_flt(g, &stg.ref_alt_ft, mode);
    gen_flt(g, &stg.ref_psi_true, mode);
    gen_flt(g, &stg.car_v_ktas, mode);
    gen_flt(g, &stg.car_alt_ft, mode);
    gen_flt(g, &stg.car_psi_true, mode);
    gen_int(g, &stg.mapW_tab, mode);
    gen_int(g, &stg.draw_apt_acf, mode);

    gen_int(a, &nav.mode_thro, mode);
    gen_int(a, &nav.mode_hdng, mode);
    gen_int(a, &nav.mode_alt_, mode);
    gen_int(a, &nav.mode_hnav, mode);
    gen_int(a, &nav.mode_vnav, mode);
    gen_int(a, &nav.loc_is_back, mode);
    gen_flt(a, &nav.asi_hold_kts_mac, mode);
    gen_flt(a, &nav.hdg_hold_mag, mode);
    gen_flt(a, &nav.vvi_hold_fpm, mode);
    gen_flt(a, &nav.alt_hold_ft_dial, mode);
    gen_flt(a, &nav.alt_hold_ft_use, mode);
    gen_flt(a, &nav.syn_hold_deg, mode);
    gen_int(a, &stg.battery, mode);
    gen_int(a, &stg.avionics, mode);
    gen_int(a, &stg.fuel_tank_sel, mode, 0, 4);
    ints_io(a, nav.Nfreq, mode);
    ints_io(a, nav.NfreqSTDBY, mode);
    ints_io(a, nav.Cfreq, mode);
    ints_io(a, nav.CfreqSTDBY, mode);
    flts_io(a, nav.OBS_mag, mode);
    gen_squawk(a, &nav.transponder, mode);
    gen_int(a, &nav.gps_type, mode);
    gen_int(a, &nav.gps_use_index, mode);
    gen_int(a, &nav.gps_apt_index, mode);
    gen_int(a, &nav.gps_vor_index, mode);
    gen_int(a, &nav.gps_ndb_index, mode);
    gen_int(a, &nav.gps_fix_index, mode);
    gen_flt(a, &nav.baro_setting_HG, mode);
    gen_int(a, &nav.km_is_mach, mode);

    gen_flt(g, &mnw.prd_max, mode);
    int* const equipment[] = {
        &mnw.eq_ped_nobrk,    &mnw.eq_ped_wibrk, &mnw.eq_FLcollec,       &mnw.eq_FLradios,
        &mnw.eq_FLthroquad,   &mnw.eq_VRFseat,   &mnw.eq_rcjoy,          &mnw.eq_eDimensional,
        &mnw.eq_pfc_yoke,     &mnw.eq_pfc_pedals, &mnw.eq_pfc_throt,     &mnw.eq_pfc_centercon,
        &mnw.eq_pfc_switches, &mnw.eq_pfc_brake_tog,
    };
    for (int* v : equipment) gen_int(g, v, mode);
    reserved_io(1, mode);
    gen_int(g, &mnw.start_qfl, mode);
    gen_int(g, &mnw.track_net, mode);
    gen_int(g, &mnw.track_cpu, mode);
    gen_int(g, &mnw.tex_res, mode);
    gen_int(g, &env.planet, mode, 0, 1);
    gen_flt(g, &rel.real_MTBF_hours, mode);
    gen_int(g, &net.auto_set_mp, mode);
    ints_io(g, net.mp_dig, mode);
    reserved_io(reserved_ints - 1, mode);
}

// Reads a situation or replay file whose header has been read: first the
// snapshots behind the general block into scratch records, checking that
// the file holds exactly the block and the snapshots and that each snapshot
// is sound, then the general block field by field; only then the general
// block and the snapshots are applied.
// Reads the general preference file's block whose header has been read: the
// file must hold exactly the block, and every field is checked before any is
// applied, so a damaged file leaves the settings as the defaults made them.
int load_general()
{
    VInStream& in = inf[inf_use];
    const std::streampos block_at = in.tellg();
    if (block_at < 0) return 0;
    in.seekg(block_at + std::streamoff(general_block_bytes));
    if (in.fail() || in.get() != EOF) return 0;   // shorter or longer than the block

    in.clear();
    in.seekg(block_at);
    checking = true;
    block_sound = true;
    general_block(PRF_GENERAL, IO_MODE_READ);
    checking = false;
    if (in.fail() || !block_sound) return 0;

    in.clear();
    in.seekg(block_at);
    general_block(PRF_GENERAL, IO_MODE_READ);
    return in.fail() ? 0 : 1;
}

int load_with_snapshots(int type)
{
    VInStream& in = inf[inf_use];
    const int count = type == PRF_SITUATION ? 1 : PAT_SNAPS;
    const std::streampos block_at = in.tellg();
    if (block_at < 0) return 0;

    in.seekg(block_at + std::streamoff(general_block_bytes));
    static std::vector<snap_struct> scratch;
    scratch.assign(std::size_t(count), snap_struct{});
    for (snap_struct& s : scratch) snap_file_io(&s, IO_MODE_READ);
    if (in.fail()) return 0;                 // shorter than its contents
    if (in.get() != EOF) return 0;           // longer than its contents
    for (const snap_struct& s : scratch)
        if (!snap_is_sound(s)) return 0;

    in.clear();
    in.seekg(block_at);
    checking = true;
    block_sound = true;
    general_block(type, IO_MODE_READ);
    checking = false;
    if (in.fail() || !block_sound) return 0;

    in.clear();
    in.seekg(block_at);
    general_block(type, IO_MODE_READ);
    if (in.fail()) return 0;                 // cannot happen: the size was checked

    if (type == PRF_SITUATION) {
        pat.snap[0] = scratch[0];
    } else {
        for (int i = 0; i < PAT_SNAPS; i++) {
            pat.snap[i] = scratch[std::size_t(i)];
            if (pat.snap[i].chr_dat[0] != 0)
                mnw.totl_time = fltmin2(mnw.totl_time, pat.snap[i].lcl_tot_time[1]);
        }
    }
    return 1;
}

}  // namespace

// A snapshot as a file may hold it: an empty slot (mark 0) may carry
// anything; a recorded one (mark 1) names an aircraft slot, has finite
// times, position, motion and angles, and lies within the ranges a network
// receiver accepts (local time, latitude, longitude, attitude), so that a
// damaged file is refused here rather than ending the program when the
// snapshot is restored.
bool snap_is_sound(const snap_struct& s)
{
    if (s.chr_dat[0] == 0) return true;
    if (s.chr_dat[0] != 1 || s.chr_dat[1] >= FLT_SLOTS) return false;
    for (float t : s.lcl_tot_time)
        if (!std::isfinite(t)) return false;
    for (int i = 0; i < 3; i++)
        if (!std::isfinite(double(s.lat_lon_ele[i]))) return false;
    for (float v : s.pln_vel_angs)
        if (!std::isfinite(v)) return false;
    // times and angles by their whole parts
    auto within = [](double v, double lo, double hi) { return std::trunc(v) >= lo && std::trunc(v) <= hi; };
    if (!within(s.lcl_tot_time[0], 0.0, 86400.0)) return false;
    // the position exactly: a whole part of 90 is not yet on the globe
    const double lat = s.lat_lon_ele[0], lon = s.lat_lon_ele[1];
    if (!(lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0)) return false;
    for (int k = 6; k < 9; k++)
        if (!within(s.pln_vel_angs[k], -360.0, 360.0)) return false;
    return true;
}

int APPLICATION_prefs_block(int type, int mode)
{
    if (type != PRF_GENERAL && type != PRF_SITUATION && type != PRF_REPLAY) return 1;
    if (mode == IO_MODE_READ) return type == PRF_GENERAL ? load_general() : load_with_snapshots(type);

    general_block(type, mode);
    if (type == PRF_SITUATION) {
        // mode 7 here: the newest snapshot of the ring
        snap_file_io(&pat.snap[intwrap(pat.cntr_record, 0, PAT_SNAPS - 1)], mode);
    } else if (type == PRF_REPLAY) {
        for (snap_struct& s : pat.snap) snap_file_io(&s, mode);
    }
    return 1;
}
