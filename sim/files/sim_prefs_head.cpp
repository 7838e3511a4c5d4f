// The head of the simulator's general preference block and the typed field
// readers with their check pass. It names no settings record: the
// simulator reads its whole block through it, the briefing program only the
// weather set-up of the simulator's file.
#include "sim/sim_prefs.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "records/rec_aircraft.h"
#include "records/rec_atm.h"
#include "records/rec_con.h"
#include "records/rec_msc.h"
#include "records/rec_net.h"
#include "records/rec_render.h"

bool prf_checking = false;
bool prf_block_sound = true;

// ---------------------------------------------------------------------------
// Typed fields
// ---------------------------------------------------------------------------

void prf_int(int apply, int* v, int mode, int lo, int hi)
{
    if (!prf_checking) {
        int_io(apply, v, mode);
        return;
    }
    int t = 0;
    int_io(1, &t, mode);
    if (apply && (t < lo || t > hi)) prf_block_sound = false;
}

void prf_flt(int apply, float* v, int mode)
{
    if (!prf_checking) {
        flt_io(apply, v, mode);
        return;
    }
    float t = 0.0f;
    flt_io(1, &t, mode);
    if (apply && !std::isfinite(t)) prf_block_sound = false;
}

void prf_str(int apply, char* text, int mode, int len, bool file_name, std::size_t max_chars)
{
    if (!prf_checking) {
        str_io(apply, text, mode, len);
        return;
    }
    std::vector<char> raw(std::size_t(len), 0);
    inf[inf_use].read(raw.data(), len);
    if (!apply) return;
    const void* end = std::memchr(raw.data(), 0, std::size_t(len));
    if (end == nullptr) {
        prf_block_sound = false;
        return;
    }
    if (std::strlen(raw.data()) > max_chars) prf_block_sound = false;
    if (file_name) {
        const std::string name(raw.data());
        if (name.find_first_of(":/\\") != std::string::npos || (!name.empty() && name[0] == '.'))
            prf_block_sound = false;
    }
}

void prf_reserved(int count, int mode)
{
    for (int i = 0; i < count; i++) {
        int zero = 0;
        int_io(0, &zero, mode);
    }
}

// ---------------------------------------------------------------------------
// The head of the general block
// ---------------------------------------------------------------------------

// `a` applies the fields that every kind of file loads, `g` those that only
// the general preference file loads, `w` the weather set-up.
void SIM_prefs_head(int type, int mode, prf_head_scope scope)
{
    const int a = scope == PRF_HEAD_FILE ? 1 : 0;
    const int g = scope == PRF_HEAD_FILE && type == PRF_GENERAL ? 1 : 0;
    const int w = 1;

    prf_str(a, veh[0].name, mode, 500);
    // A situation keeps the aircraft relative to the program folder: joined
    // to it, the path must still fit a string.
    const std::size_t path_max = type == PRF_GENERAL || app_path.size() > 499 ? 499 : 499 - app_path.size();
    prf_str(a, veh[0].path, mode, 500, false, path_max);
    prf_str(a, msc.apt_id_str, mode, 5);
    prf_str(a, msc.log_pilot, mode, 40, true);
    prf_int(a, &msc.lcl_rwy_ram, mode);
    prf_int(a, &msc.backwards, mode);
    prf_int(a, &msc.show_hotspots, mode);
    prf_flt(a, &mnw.zulu_time, mode);
    prf_int(a, &mnw.locl_date_jan1, mode, 0, days_in_year - 1);
    prf_int(g, &mnw.use_sys_time, mode);
    prf_flt(g, &mnw.sys_offset_hours, mode);
    prf_int(g, &mnw.sound_on, mode);
    prf_int(g, &mnw.voice_on, mode);
    prf_int(g, &mnw.headset_on, mode);
    prf_int(g, &mnw.radio_chatter_on, mode);
    prf_flt(g, &mnw.vol_rat, mode);
    prf_int(g, &mnw.movie_dx, mode);
    prf_int(g, &mnw.movie_dy, mode);
    prf_flt(g, &mnw.movie_framerate, mode);

    prf_flt(g, &ren.FOV, mode);
    // a field of view the widget cannot set would draw no world
    if (g && !prf_checking) ren.FOV = fltlim(ren.FOV, REN_FOV_MIN, REN_FOV_MAX);
    prf_flt(g, &ren.off_lat_rat, mode);
    prf_flt(g, &ren.off_vrt_rat, mode);
    prf_flt(g, &ren.off_lat_deg, mode);
    prf_flt(g, &ren.off_vrt_deg, mode);
    prf_flt(g, &ren.sel_cld_num_rat, mode);
    prf_flt(g, &ren.sel_cld_rad_rat, mode);
    prf_int(g, &ren.draw_shadows, mode);
    prf_int(g, &ren.elum_renders, mode);
    // each render is a whole scene: thousands of them never finish a frame
    if (g && !prf_checking) ren.elum_renders = intlim(ren.elum_renders, 0, REN_ELUM_RENDERS_MAX);
    prf_int(g, &ren.elum_dx, mode);
    prf_int(g, &ren.elum_dy, mode);
    prf_flt(g, &ren.elum_ref_psi, mode);
    prf_flt(g, &ren.elum_ref_the, mode);
    prf_flt(g, &ren.elum_ref_phi, mode);
    prf_flt(g, &ren.off_phi_deg, mode);
    prf_int(g, &ren.aglevel, mode);
    prf_int(g, &ren.agdist, mode);

    prf_ints(g, mnw.Binet, mode);
    prf_ints(g, mnw.Bdisk, mode);
    prf_ints(g, mnw.Bgraf, mode);
    prf_ints(g, mnw.Breal, mode);
    prf_ints(g, mnw.Psumm, mode);
    prf_flts(g, mnw.PFC_thro_min, mode);
    prf_flts(g, mnw.PFC_thro_max, mode);
    // A code the program does not know (a newer version's, a damaged file's)
    // acts as no function and is kept as read, so that saving the file gives
    // it back unchanged; held to a range it would turn into another control.
    prf_ints(g, mnw.joy_AXIS_use, mode);
    prf_ints(g, mnw.joy_BUTN_use, mode);
    prf_ints(g, mnw.joy_rev_axis, mode);
    prf_flts(g, mnw.lo_raw_dat, mode);
    prf_flts(g, mnw.hi_raw_dat, mode);
    prf_flts(g, mnw.joy_null_rat, mode);
    prf_flts(g, mnw.joy_power_rat, mode);
    prf_flts(g, mnw.damp_rat, mode);

    prf_int(g, &net.ser_com, mode);
    prf_flt(g, &net.data_rate, mode);
    prf_ints(g, net.use_ip, mode);
    for (auto& s : net.their_ip_str) prf_str(g, s, mode, NET_IP_STR_DIM);
    for (auto& s : net.their_port_str) prf_str(g, s, mode, NET_PORT_STR_DIM);

    prf_ints(w, atm.cld_type, mode, 0, 5);
    prf_flts(w, atm.tops_h_MSL, mode);
    prf_flts(w, atm.base_h_MSL, mode);
    prf_flts(w, atm.set_wind_alt_mtrs, mode);
    prf_flts(w, atm.set_wind_dir_mag, mode);
    prf_flts(w, atm.set_wind_spd_kts, mode);
    prf_flts(w, atm.set_shear_dir, mode);
    prf_flts(w, atm.set_shear_spd_kts, mode);
    prf_flts(w, atm.set_turb_inc, mode);
    prf_int(g, &atm.download_rwz, mode);
    prf_int(g, &atm.use_rwz, mode);
    prf_flt(g, &atm.rwz_check_minutes, mode);
    prf_flt(g, &atm.rwz_max_vis_nm, mode);
    prf_flt(w, &atm.rain_set, mode);
    prf_flt(w, &atm.tstm_set, mode);
    prf_flt(w, &atm.wind_tbl, mode);
    prf_flt(w, &atm.burst_prob, mode);
    prf_flt(w, &atm.vis_rep, mode);
    prf_flt(w, &atm.wave_height, mode);
    prf_flt(w, &atm.wave_length, mode);
    prf_flt(w, &atm.wave_speed, mode);
    prf_int(w, &atm.wave_dir, mode);
    prf_flt(w, &atm.wave_length_to_height, mode);
    prf_int(w, &atm.meteorite_code, mode);
    prf_int(w, &atm.rway_fric_code, mode, 0, 2);
    prf_int(w, &atm.rway_patchy, mode);
    prf_flt(w, &atm.therm_prt, mode);
    prf_flt(w, &atm.therm_vvi_fpm, mode);
    prf_int(w, &atm.plot_aurora, mode);

    prf_flt(w, &con.sl_P_pas, mode);
    prf_flt(w, &con.sl_T_cel, mode);
    prf_flt(w, &con.sl_r_met, mode);
    prf_flt(a, &con.planet_rad, mode);
    prf_flt(a, &con.planet_mu_air, mode);
    prf_flt(a, &con.planet_rho_water, mode);
    prf_flt(a, &con.planet_mu, mode);
    prf_int(a, &con.metric_temp, mode);
    prf_int(a, &con.metric_press, mode);
}

int SIM_prefs_read_weather()
{
    VInStream& in = inf[inf_use];
    const std::streampos block_at = in.tellg();
    if (block_at < 0) return 0;
    // Only the head is read: the block's last byte must be there and
    // nothing after it.
    in.seekg(block_at + std::streamoff(PRF_GENERAL_BLOCK_BYTES - 1));
    if (in.fail() || in.get() == EOF) return 0;   // shorter than the block
    if (in.get() != EOF) return 0;                // longer than the block

    in.clear();
    in.seekg(block_at);
    prf_checking = true;
    prf_block_sound = true;
    SIM_prefs_head(PRF_GENERAL, IO_MODE_READ, PRF_HEAD_WEATHER);
    prf_checking = false;
    if (in.fail() || !prf_block_sound) return 0;

    in.clear();
    in.seekg(block_at);
    SIM_prefs_head(PRF_GENERAL, IO_MODE_READ, PRF_HEAD_WEATHER);
    return in.fail() ? 0 : 1;
}
