// The simulator's blocks of its preference, situation and replay files: the
// general block (every user setting and the last situation) and the recorder
// snapshots that follow it in situations and replays.
#include "sim/sim.h"

#include <cmath>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "render/render.h"
#include "world/world.h"

namespace {

constexpr int mode_read = 6;
constexpr int mode_write = 7;

// Bytes of the general block behind the 5-byte header.
constexpr int general_block_bytes = 9942 - 5;

// Room of the two reserved runs.
constexpr int reserved_ints = 1 + 95;

template <int N>
void ints_io(int apply, int (&a)[N], int mode)
{
    for (int& v : a) int_io(apply, &v, mode);
}

template <int N>
void flts_io(int apply, float (&a)[N], int mode)
{
    for (float& v : a) flt_io(apply, &v, mode);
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

    str_io(a, veh[0].name, mode, 500);
    str_io(a, veh[0].path, mode, 500);
    str_io(a, msc.apt_id_str, mode, 5);
    str_io(a, msc.log_pilot, mode, 40);
    int_io(a, &msc.lcl_rwy_ram, mode);
    int_io(a, &msc.backwards, mode);
    int_io(a, &msc.show_hotspots, mode);
    flt_io(a, &mnw.zulu_time, mode);
    int_io(a, &mnw.locl_date_jan1, mode);
    int_io(g, &mnw.use_sys_time, mode);
    flt_io(g, &mnw.sys_offset_hours, mode);
    int_io(g, &mnw.sound_on, mode);
    int_io(g, &mnw.voice_on, mode);
    int_io(g, &mnw.headset_on, mode);
    int_io(g, &mnw.radio_chatter_on, mode);
    flt_io(g, &mnw.vol_rat, mode);
    int_io(g, &mnw.movie_dx, mode);
    int_io(g, &mnw.movie_dy, mode);
    flt_io(g, &mnw.movie_framerate, mode);

    flt_io(g, &ren.FOV, mode);
    flt_io(g, &ren.off_lat_rat, mode);
    flt_io(g, &ren.off_vrt_rat, mode);
    flt_io(g, &ren.off_lat_deg, mode);
    flt_io(g, &ren.off_vrt_deg, mode);
    flt_io(g, &ren.sel_cld_num_rat, mode);
    flt_io(g, &ren.sel_cld_rad_rat, mode);
    int_io(g, &ren.draw_shadows, mode);
    int_io(g, &ren.elum_renders, mode);
    int_io(g, &ren.elum_dx, mode);
    int_io(g, &ren.elum_dy, mode);
    flt_io(g, &ren.elum_ref_psi, mode);
    flt_io(g, &ren.elum_ref_the, mode);
    flt_io(g, &ren.elum_ref_phi, mode);
    flt_io(g, &ren.off_phi_deg, mode);
    int_io(g, &ren.aglevel, mode);
    int_io(g, &ren.agdist, mode);

    ints_io(g, mnw.Binet, mode);
    ints_io(g, mnw.Bdisk, mode);
    ints_io(g, mnw.Bgraf, mode);
    ints_io(g, mnw.Breal, mode);
    ints_io(g, mnw.Psumm, mode);
    flts_io(g, mnw.PFC_thro_min, mode);
    flts_io(g, mnw.PFC_thro_max, mode);
    for (int& v : mnw.joy_AXIS_use) {
        int_io(g, &v, mode);
        v = intlim(v, 0, MNW_AXIS_FUNCS - 1);
    }
    for (int& v : mnw.joy_BUTN_use) {
        int_io(g, &v, mode);
        v = intlim(v, 0, 118);
    }
    ints_io(g, mnw.joy_rev_axis, mode);
    flts_io(g, mnw.lo_raw_dat, mode);
    flts_io(g, mnw.hi_raw_dat, mode);
    flts_io(g, mnw.joy_null_rat, mode);
    flts_io(g, mnw.joy_power_rat, mode);
    flts_io(g, mnw.damp_rat, mode);

    int_io(g, &net.ser_com, mode);
    flt_io(g, &net.data_rate, mode);
    ints_io(g, net.use_ip, mode);
    for (auto& s : net.their_ip_str) str_io(g, s, mode, NET_IP_STR_DIM);
    for (auto& s : net.their_port_str) str_io(g, s, mode, NET_PORT_STR_DIM);

    ints_io(a, atm.cld_type, mode);
    flts_io(a, atm.tops_h_MSL, mode);
    flts_io(a, atm.base_h_MSL, mode);
    flts_io(a, atm.set_wind_alt_mtrs, mode);
    flts_io(a, atm.set_wind_dir_mag, mode);
    flts_io(a, atm.set_wind_spd_kts, mode);
    flts_io(a, atm.set_shear_dir, mode);
    flts_io(a, atm.set_shear_spd_kts, mode);
    flts_io(a, atm.set_turb_inc, mode);
    int_io(g, &atm.download_rwz, mode);
    int_io(g, &atm.use_rwz, mode);
    flt_io(g, &atm.rwz_check_minutes, mode);
    flt_io(g, &atm.rwz_max_vis_nm, mode);
    flt_io(a, &atm.rain_set, mode);
    flt_io(a, &atm.tstm_set, mode);
    flt_io(a, &atm.wind_tbl, mode);
    flt_io(a, &atm.burst_prob, mode);
    flt_io(a, &atm.vis_rep, mode);
    flt_io(a, &atm.wave_height, mode);
    flt_io(a, &atm.wave_length, mode);
    flt_io(a, &atm.wave_speed, mode);
    int_io(a, &atm.wave_dir, mode);
    flt_io(a, &atm.wave_length_to_height, mode);
    int_io(a, &atm.meteorite_code, mode);
    int_io(a, &atm.rway_fric_code, mode);
    int_io(a, &atm.rway_patchy, mode);
    flt_io(a, &atm.therm_prt, mode);
    flt_io(a, &atm.therm_vvi_fpm, mode);
    int_io(a, &atm.plot_aurora, mode);

    flt_io(a, &con.sl_P_pas, mode);
    flt_io(a, &con.sl_T_cel, mode);
    flt_io(a, &con.sl_r_met, mode);
    flt_io(a, &con.planet_rad, mode);
    flt_io(a, &con.planet_mu_air, mode);
    flt_io(a, &con.planet_rho_water, mode);
    flt_io(a, &con.planet_mu, mode);
    int_io(a, &con.metric_temp, mode);
    int_io(a, &con.metric_press, mode);

    int* const stg_switches[] = {
        &stg.text_out,     &stg.warn_frame,  &stg.warn_oV,       &stg.warn_oG,
        &stg.warn_oVfe,    &stg.warn_oVle,   &stg.warn_bb,       &stg.drawtexlites,
        &stg.draw_g_load,  &stg.numacf,      &stg.drawtlines,    &stg.drawfires,
        &stg.drawboats,    &stg.drawobjects, &stg.drawvectors,   &stg.drawcars,
        &stg.start_running, &stg.auto_coord_helos, &stg.reset_on_crash, &stg.start_ramp,
        &stg.warn_text,
    };
    for (int* v : stg_switches) int_io(g, v, mode);
    str_io(g, stg.acf_path_shuttle, mode, STG_PATH_DIM);
    str_io(g, stg.acf_path_tow, mode, STG_PATH_DIM);
    str_io(g, stg.acf_path_ref_airforce, mode, STG_PATH_DIM);
    str_io(g, stg.acf_path_ref_navy, mode, STG_PATH_DIM);
    str_io(g, stg.acf_path_carry, mode, STG_PATH_DIM);
    flt_io(g, &stg.ref_v_ktas, mode);
    flt_io(g, &stg.ref_alt_ft, mode);
    flt_io(g, &stg.ref_psi_true, mode);
    flt_io(g, &stg.car_v_ktas, mode);
    flt_io(g, &stg.car_alt_ft, mode);
    flt_io(g, &stg.car_psi_true, mode);
    int_io(g, &stg.mapW_tab, mode);
    int_io(g, &stg.draw_apt_acf, mode);

    int_io(a, &nav.mode_thro, mode);
    int_io(a, &nav.mode_hdng, mode);
    int_io(a, &nav.mode_alt_, mode);
    int_io(a, &nav.mode_hnav, mode);
    int_io(a, &nav.mode_vnav, mode);
    int_io(a, &nav.loc_is_back, mode);
    flt_io(a, &nav.asi_hold_kts_mac, mode);
    flt_io(a, &nav.hdg_hold_mag, mode);
    flt_io(a, &nav.vvi_hold_fpm, mode);
    flt_io(a, &nav.alt_hold_ft_dial, mode);
    flt_io(a, &nav.alt_hold_ft_use, mode);
    flt_io(a, &nav.syn_hold_deg, mode);
    int_io(a, &stg.battery, mode);
    int_io(a, &stg.avionics, mode);
    int_io(a, &stg.fuel_tank_sel, mode);
    ints_io(a, nav.Nfreq, mode);
    ints_io(a, nav.NfreqSTDBY, mode);
    ints_io(a, nav.Cfreq, mode);
    ints_io(a, nav.CfreqSTDBY, mode);
    flts_io(a, nav.OBS_mag, mode);
    int_io(a, &nav.transponder, mode);
    int_io(a, &nav.gps_type, mode);
    int_io(a, &nav.gps_use_index, mode);
    int_io(a, &nav.gps_apt_index, mode);
    int_io(a, &nav.gps_vor_index, mode);
    int_io(a, &nav.gps_ndb_index, mode);
    int_io(a, &nav.gps_fix_index, mode);
    flt_io(a, &nav.baro_setting_HG, mode);
    int_io(a, &nav.km_is_mach, mode);

    flt_io(g, &mnw.prd_max, mode);
    int* const equipment[] = {
        &mnw.eq_ped_nobrk,    &mnw.eq_ped_wibrk, &mnw.eq_FLcollec,       &mnw.eq_FLradios,
        &mnw.eq_FLthroquad,   &mnw.eq_VRFseat,   &mnw.eq_rcjoy,          &mnw.eq_eDimensional,
        &mnw.eq_pfc_yoke,     &mnw.eq_pfc_pedals, &mnw.eq_pfc_throt,     &mnw.eq_pfc_centercon,
        &mnw.eq_pfc_switches, &mnw.eq_pfc_brake_tog,
    };
    for (int* v : equipment) int_io(g, v, mode);
    reserved_io(1, mode);
    int_io(g, &mnw.start_qfl, mode);
    int_io(g, &mnw.track_net, mode);
    int_io(g, &mnw.track_cpu, mode);
    int_io(g, &mnw.tex_res, mode);
    int_io(g, &env.planet, mode);
    flt_io(g, &rel.real_MTBF_hours, mode);
    int_io(g, &net.auto_set_mp, mode);
    ints_io(g, net.mp_dig, mode);
    reserved_io(reserved_ints - 1, mode);
}

// Reads a situation or replay file whose header has been read: first the
// snapshots behind the general block into scratch records, checking that
// the file holds exactly the block and the snapshots and that each snapshot
// is sound; only then the general block and the snapshots are applied.
int load_with_snapshots(int type)
{
    VInStream& in = inf[inf_use];
    const int count = type == PRF_SITUATION ? 1 : PAT_SNAPS;
    const std::streampos block_at = in.tellg();
    if (block_at < 0) return 0;

    in.seekg(block_at + std::streamoff(general_block_bytes));
    static std::vector<snap_struct> scratch;
    scratch.assign(std::size_t(count), snap_struct{});
    for (snap_struct& s : scratch) snap_file_io(&s, mode_read);
    if (in.fail()) return 0;                 // shorter than its contents
    if (in.get() != EOF) return 0;           // longer than its contents
    for (const snap_struct& s : scratch)
        if (!snap_is_sound(s)) return 0;

    in.clear();
    in.seekg(block_at);
    general_block(type, mode_read);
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
    // whole parts, as the receiver compares them
    auto within = [](double v, double lo, double hi) { return std::trunc(v) >= lo && std::trunc(v) <= hi; };
    if (!within(s.lcl_tot_time[0], 0.0, 86400.0)) return false;
    if (!within(s.lat_lon_ele[0], -90.0, 90.0) || !within(s.lat_lon_ele[1], -180.0, 180.0)) return false;
    for (int k = 6; k < 9; k++)
        if (!within(s.pln_vel_angs[k], -360.0, 360.0)) return false;
    return true;
}

int APPLICATION_prefs_block(int type, int mode)
{
    if (type != PRF_GENERAL && type != PRF_SITUATION && type != PRF_REPLAY) return 1;
    if (mode == mode_read && type != PRF_GENERAL) return load_with_snapshots(type);

    general_block(type, mode);
    if (type == PRF_SITUATION) {
        // mode 7 here: the newest snapshot of the ring
        snap_file_io(&pat.snap[intwrap(pat.cntr_record, 0, PAT_SNAPS - 1)], mode);
    } else if (type == PRF_REPLAY) {
        for (snap_struct& s : pat.snap) snap_file_io(&s, mode);
    }
    return 1;
}
