// The head of the simulator's general preference block and the typed field
// readers with their check pass. It names no settings record: the
// simulator reads its whole block through it, the briefing program only the
// weather set-up of the simulator's file.
#include "sim/sim_prefs.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "aircraft/aircraft.h"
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

void prf_int(int apply, int* v, int mode)
{
    if (prf_checking) {
        int t = 0;
        int_io(1, &t, mode);
        return;
    }
    int_io(apply, v, mode);
}

// A whole number read against its range, named when it lies outside: held
// to the range's end, or refused (the setting keeps what it had).
static void prf_int_ranged(int apply, int* v, int mode, const char* name, int lo, int hi, bool hold)
{
    if (prf_checking || !apply || mode != IO_MODE_READ) {
        prf_int(apply, v, mode);
        return;
    }
    int t = 0;
    int_io(1, &t, mode);
    if (t >= lo && t <= hi) {
        *v = t;
        return;
    }
    if (hold) *v = intlim(t, lo, hi);
    PRF_note_value(name);
}

void prf_int(int apply, int* v, int mode, const char* name, int lo, int hi)
{
    prf_int_ranged(apply, v, mode, name, lo, hi, false);
}

void prf_int_held(int apply, int* v, int mode, const char* name, int lo, int hi)
{
    prf_int_ranged(apply, v, mode, name, lo, hi, true);
}

void prf_flt(int apply, float* v, int mode, const char* name, float lo, float hi)
{
    if (prf_checking || !apply || mode != IO_MODE_READ) {
        float t = 0.0f;
        flt_io(prf_checking ? 1 : apply, prf_checking ? &t : v, mode);
        return;
    }
    float t = 0.0f;
    flt_io(1, &t, mode);
    if (!std::isfinite(t)) {
        PRF_note_value(name);
        return;
    }
    *v = fltlim(t, lo, hi);
    if (*v != t) PRF_note_value(name);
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

namespace {

bool prf_path_is_relative(const char* text)
{
    return text[0] != 0 && text[0] != '/' && text[0] != '\\';
}

}  // namespace

void prf_program_path(int apply, char* path, int mode, int len)
{
    if (len <= 0) return;
    std::vector<char> work(std::size_t(len), 0);
    if (prf_checking) {
        inf[inf_use].read(work.data(), len);
        if (!apply) return;
        if (std::memchr(work.data(), 0, std::size_t(len)) == nullptr) {
            prf_block_sound = false;
            return;
        }
        // joined to the program folder, the path must still fit its field
        const std::size_t joined =
            std::strlen(work.data()) + (prf_path_is_relative(work.data()) ? app_path.size() : 0);
        if (joined > std::size_t(len - 1)) prf_block_sound = false;
        return;
    }
    if (mode != IO_MODE_READ) {
        if (app_path.empty() || path[0] == 0 || !path_is_legal(path)) {
            str_io(apply, path, mode, len);
            return;
        }
        C_to_C(path + app_path.size(), work.data());
        str_io(apply, work.data(), mode, len);
        return;
    }
    C_to_C(path, work.data());
    str_io(apply, work.data(), mode, len);
    if (!apply) return;
    if (!prf_path_is_relative(work.data())) {
        C_to_C(work.data(), path);
        return;
    }
    const std::string joined = app_path + work.data();
    if (joined.size() <= std::size_t(len - 1)) C_to_C(joined.c_str(), path);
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

namespace {

constexpr float seconds_a_day = 86400.0f;
constexpr float feet = 0.3048f;
constexpr float five_digit_feet = 99999.0f * feet;
constexpr float max_visibility = 60.0f * 1852.0f;  // the weather window's slider, in metres

}  // namespace

// `a` applies the fields that every kind of file loads, `g` those that only
// the general preference file loads, `w` the weather set-up.
void SIM_prefs_head(int type, int mode, prf_head_scope scope)
{
    const int a = scope == PRF_HEAD_FILE ? 1 : 0;
    const int g = scope == PRF_HEAD_FILE && type == PRF_GENERAL ? 1 : 0;
    const int w = 1;

    // While a stand-in flies for an aircraft that would not load, the
    // settings keep the user's own choice: mended, it flies next start.
    char name[sizeof veh[0].name], path[sizeof veh[0].path];
    const bool keep_choice = g && mode == IO_MODE_WRITE && !acf_user_choice_path.empty();
    if (keep_choice) {
        std::snprintf(name, sizeof name, "%s", acf_user_choice_name.c_str());
        std::snprintf(path, sizeof path, "%s", acf_user_choice_path.c_str());
    }
    prf_str(a, keep_choice ? name : veh[0].name, mode, 500);
    prf_program_path(a, keep_choice ? path : veh[0].path, mode, 500);
    prf_str(a, msc.apt_id_str, mode, 5);
    prf_str(a, msc.log_pilot, mode, 40, true);
    prf_int(a, &msc.lcl_rwy_ram, mode);
    prf_int(a, &msc.backwards, mode);
    prf_int(a, &msc.show_hotspots, mode);
    prf_flt(a, &mnw.zulu_time, mode, "the time of day", 0.0f, seconds_a_day);
    prf_int(a, &mnw.locl_date_jan1, mode, "the date", 0, MNW_DATE_DAYS_MAX);
    prf_int(g, &mnw.use_sys_time, mode);
    prf_flt(g, &mnw.sys_offset_hours, mode, "the offset from the system clock", -24.0f, 24.0f);
    prf_int(g, &mnw.sound_on, mode);
    prf_int(g, &mnw.voice_on, mode);
    prf_int(g, &mnw.headset_on, mode);
    prf_int(g, &mnw.radio_chatter_on, mode);
    prf_flt(g, &mnw.vol_rat, mode, "the sound volume", 0.0f, 1.0f);
    prf_int(g, &mnw.movie_dx, mode);
    prf_int(g, &mnw.movie_dy, mode);
    prf_flt(g, &mnw.movie_framerate, mode, "the movie frame rate");

    // a field of view the widget cannot set would draw no world
    prf_flt(g, &ren.FOV, mode, "the field of view", REN_FOV_MIN, REN_FOV_MAX);
    prf_flt(g, &ren.off_lat_rat, mode, "the view's sideways shift", -9.9f, 9.9f);
    prf_flt(g, &ren.off_vrt_rat, mode, "the view's upward shift", -9.9f, 9.9f);
    prf_flt(g, &ren.off_lat_deg, mode, "the view's sideways angle", -180.0f, 180.0f);
    prf_flt(g, &ren.off_vrt_deg, mode, "the view's upward angle", -180.0f, 180.0f);
    // the cloud ratios scale the puffs built: a huge one never finishes
    prf_flt(g, &ren.sel_cld_num_rat, mode, "the number of cloud puffs", 0.01f, 9.99f);
    prf_flt(g, &ren.sel_cld_rad_rat, mode, "the size of cloud puffs", 0.01f, 9.99f);
    prf_int(g, &ren.draw_shadows, mode);
    // each render is a whole scene: thousands of them never finish a frame
    prf_int_held(g, &ren.elum_renders, mode, "the renders per frame", 0, REN_ELUM_RENDERS_MAX);
    // a render size never set is written as 0, and shown as 1
    prf_int_held(g, &ren.elum_dx, mode, "the render width", 0, 1024);
    prf_int_held(g, &ren.elum_dy, mode, "the render height", 0, 1024);
    if (g && !prf_checking && mode == IO_MODE_READ) {
        ren.elum_dx = intlim(ren.elum_dx, 1, 1024);
        ren.elum_dy = intlim(ren.elum_dy, 1, 1024);
    }
    prf_flt(g, &ren.elum_ref_psi, mode, "the rendered view's heading", -180.0f, 180.0f);
    prf_flt(g, &ren.elum_ref_the, mode, "the rendered view's pitch", -180.0f, 180.0f);
    prf_flt(g, &ren.elum_ref_phi, mode, "the rendered view's roll", -180.0f, 180.0f);
    prf_flt(g, &ren.off_phi_deg, mode, "the view's roll", -180.0f, 180.0f);
    prf_int_held(g, &ren.aglevel, mode, "the autogen density", 0, 5);
    prf_int_held(g, &ren.agdist, mode, "the autogen distance", 0, 20);

    prf_ints(g, mnw.Binet, mode);
    prf_ints(g, mnw.Bdisk, mode);
    prf_ints(g, mnw.Bgraf, mode);
    prf_ints(g, mnw.Breal, mode);
    prf_ints(g, mnw.Psumm, mode);
    prf_flts(g, mnw.PFC_thro_min, mode, "the throttle quadrant's low ends");
    prf_flts(g, mnw.PFC_thro_max, mode, "the throttle quadrant's high ends");
    // A code the program does not know (a newer version's, a damaged file's)
    // acts as no function and is kept as read, so that saving the file gives
    // it back unchanged; held to a range it would turn into another control.
    prf_ints(g, mnw.joy_AXIS_use, mode);
    prf_ints(g, mnw.joy_BUTN_use, mode);
    prf_ints(g, mnw.joy_rev_axis, mode);
    prf_flts(g, mnw.lo_raw_dat, mode, "the joystick calibration");
    prf_flts(g, mnw.hi_raw_dat, mode, "the joystick calibration");
    prf_flts(g, mnw.joy_null_rat, mode, "the joystick null zones", 0.0f, 0.2f);
    prf_flts(g, mnw.joy_power_rat, mode, "the joystick response", 0.0f, 1.0f);
    prf_flts(g, mnw.damp_rat, mode, "the joystick damping", 0.0f, 1.0f);

    prf_int(g, &net.ser_com, mode);
    prf_flt(g, &net.data_rate, mode, "the serial data rate");
    prf_ints(g, net.use_ip, mode);
    for (auto& s : net.their_ip_str) prf_str(g, s, mode, NET_IP_STR_DIM);
    for (auto& s : net.their_port_str) prf_str(g, s, mode, NET_PORT_STR_DIM);

    prf_ints(w, atm.cld_type, mode, "the cloud types", 0, 5);
    // heights as the five-digit feet fields show them
    prf_flts(w, atm.tops_h_MSL, mode, "the cloud tops", 0.0f, five_digit_feet);
    prf_flts(w, atm.base_h_MSL, mode, "the cloud bases", 0.0f, five_digit_feet);
    prf_flts(w, atm.set_wind_alt_mtrs, mode, "the wind layers' heights", 0.0f, five_digit_feet);
    prf_flts(w, atm.set_wind_dir_mag, mode, "the wind directions", 0.0f, 360.0f);
    prf_flts(w, atm.set_wind_spd_kts, mode, "the wind speeds", 0.0f, 200.0f);
    prf_flts(w, atm.set_shear_dir, mode, "the wind shear directions", 0.0f, 180.0f);
    prf_flts(w, atm.set_shear_spd_kts, mode, "the wind shear speeds", 0.0f, 50.0f);
    prf_flts(w, atm.set_turb_inc, mode, "the turbulence", 0.0f, 9.0f);
    prf_int(g, &atm.download_rwz, mode);
    prf_int(g, &atm.use_rwz, mode);
    prf_flt(g, &atm.rwz_check_minutes, mode, "the real weather's check interval", 5.0f, 60.0f);
    prf_flt(g, &atm.rwz_max_vis_nm, mode, "the real weather's maximum visibility", 5.0f, 25.0f);
    prf_flt(w, &atm.rain_set, mode, "the rain", 0.0f, 1.0f);
    prf_flt(w, &atm.tstm_set, mode, "the thunderstorms", 0.0f, 1.0f);
    prf_flt(w, &atm.wind_tbl, mode, "the wind changes", 0.0f, 1.0f);
    prf_flt(w, &atm.burst_prob, mode, "the microbursts", 0.0f, 1.0f);
    prf_flt(w, &atm.vis_rep, mode, "the visibility", 0.0f, max_visibility);
    // a sea the weather window cannot set would toss the ships over
    prf_flt(w, &atm.wave_height, mode, "the wave height", 0.0f, ATM_WAVE_HEIGHT_MAX);
    prf_flt(w, &atm.wave_length, mode, "the wave length");
    prf_flt(w, &atm.wave_speed, mode, "the wave speed");
    prf_int_held(w, &atm.wave_dir, mode, "the wave direction", 0, 360);
    prf_flt(w, &atm.wave_length_to_height, mode, "the wave shape", 7.0f, 20.0f);
    prf_int(w, &atm.meteorite_code, mode);
    prf_int(w, &atm.rway_fric_code, mode, "the runway condition", 0, ATM_RWAY_FRIC_MAX);
    prf_int(w, &atm.rway_patchy, mode);
    prf_flt(w, &atm.therm_prt, mode, "the thermal coverage", 0.0f, 0.5f);
    prf_flt(w, &atm.therm_vvi_fpm, mode, "the thermal climb rate", 0.0f, 1500.0f);
    prf_int(w, &atm.plot_aurora, mode);

    // the weather window's pressure (8000 mb) and temperature; the planet
    // window's digits for the rest
    prf_flt(w, &con.sl_P_pas, mode, "the sea-level pressure", 0.0f, 800000.0f);
    prf_flt(w, &con.sl_T_cel, mode, "the sea-level temperature", -250.0f, 250.0f);
    prf_flt(w, &con.sl_r_met, mode, "the planet's air constant", 0.0f, 9999.9999f);
    prf_flt(a, &con.planet_rad, mode, "the planet's radius", 1000.0f, 999999000.0f);
    prf_flt(a, &con.planet_mu_air, mode, "the planet's air viscosity", 0.0f, 9.9999999f);
    prf_flt(a, &con.planet_rho_water, mode, "the planet's water density", 0.0f, 9999.0f);
    prf_flt(a, &con.planet_mu, mode, "the planet's gravity", 0.0f, 9.99999e14f);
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
    if (in.fail() || in.get() == EOF) return 0;  // shorter than the block
    if (in.get() != EOF) return 0;               // longer than the block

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
