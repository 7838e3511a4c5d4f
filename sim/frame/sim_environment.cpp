// The environment step: once per frame, whichever screen is open and also
// while paused, everything around the aircraft that is not the aircraft
// itself — clock and date, sound and controls, real weather, the evolution
// and limits of the weather, the wind at the aircraft, the ambient clouds
// and precipitation, the local air, waves, the flight-path recorder and the
// data output.
#include "sim/sim.h"

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "platform/gl/gl_texqueue.h"
#include "records/rec_atm.h"
#include "records/rec_net.h"
#include "render/render.h"
#include "screens/screens.h"
#include "sim/sim_screens.h"
#include "world/world.h"

#include <cmath>
#include <ctime>

namespace {

bool env_first_call = true;
float prev_locl_time;
int old_sound_avail;
double prev_send_time;  // the next DATA send is due

float env_limit(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

float env_r()
{
    return float(hl_rand()) / 32767.0f;
}

}  // namespace

// What the steps read of the user's aircraft and its region this frame:
// where it is, how high above the ground and how fast, whether it carries a
// wind-shear warning, and the magnetic variation under it.
void SIM_read_aircraft()
{
    const flt_struct& f = flt[0];
    wx_acf.lat = f.dob_lat;
    wx_acf.lon = f.dob_lon;
    wx_acf.ele = f.dob_ele;
    wx_acf.x = f.dob_x;
    wx_acf.y = f.dob_y;
    wx_acf.z = f.dob_z;
    wx_acf.agl = f.y_agl_mtr;
    wx_acf.terrain_y = f.terrain_y_cg;
    wx_acf.tas = f.AV_msc;
    wx_acf.windshear_warn = veh[0].warn1_EQ || veh[0].warn2_EQ;
    // the region's variation is added to a true heading to make a magnetic one
    wx_acf.mag_var = env.planet == 0 && std::isfinite(env.mag_var) ? env.mag_var : 0.0f;
}

// ---------------------------------------------------------------------------
// Clock and date
// ---------------------------------------------------------------------------

void SIM_clock_from_system(const std::tm& now, double lon_deg)
{
    mnw.locl_time = float(now.tm_sec + 60 * now.tm_min + 3600 * now.tm_hour);
    int day = 0;
    for (int m = 0; m < now.tm_mon && m < 12; m++) day += days_in_month[m];
    mnw.locl_date_jan1 = day + now.tm_mday - 1;
    mnw.zulu_time = scr_zulu_time(mnw.locl_time, mnw.sys_offset_hours, lon_deg);
}

void SIM_date_change(float prev_locl, float locl)
{
    if (prev_locl > 86399.0f && locl < 1.0f) mnw.locl_date_jan1++;
    if (prev_locl < 1.0f && locl > 86399.0f) mnw.locl_date_jan1--;
    mnw.locl_date_jan1 = day_of_year(mnw.locl_date_jan1);
}

// ---------------------------------------------------------------------------
// Weather evolution and limits
// ---------------------------------------------------------------------------

void SIM_weather_evolve()
{
    if (std::fabs(atm.rate_change) <= 0.01f) return;
    float d = atm.rate_change * mnw.prd_FM;
    // already bad and getting worse: a random step of either sign instead
    const bool bad[5] = {atm.rain_set > 0.8f, atm.tstm_set > 0.8f, atm.wind_tbl > 0.8f, atm.burst_prob > 0.8f,
                         atm.vis_rep < 3000.0f};
    for (bool b : bad)
        if (b && d < 0.0f) d = mnw.prd_FM * (2.0f * env_r() - 1.0f);

    atm.tops_h_MSL[0] *= (1.0f - 0.001f * d);
    atm.base_h_MSL[0] *= (1.0f + 0.001f * d);
    atm.vis_rep *= (1.0f + 0.001f * d);
    atm.rain_set = env_limit(atm.rain_set - 0.001f * d, 0.0f, 1.0f);
    atm.tstm_set = env_limit(atm.tstm_set - 0.0005f * d, 0.0f, 1.0f);
    atm.wind_tbl = env_limit(atm.wind_tbl - 0.0005f * d, 0.0f, 1.0f);
    atm.burst_prob = env_limit(atm.burst_prob - 0.0005f * d, 0.0f, 1.0f);
    assign_wind_tbl(mnw.prd_FM);
}

void SIM_weather_limits()
{
    const float F = 99999.0f * con.fttomtrs;
    atm.base_h_MSL[0] = env_limit(atm.base_h_MSL[0], 0.0f, F - 3.0f * 914.4f);
    atm.tops_h_MSL[0] = env_limit(atm.tops_h_MSL[0], atm.base_h_MSL[0] + ret_min_layer_thick_mtrs(0), F - 2.0f * 914.4f);
    atm.base_h_MSL[1] = env_limit(atm.base_h_MSL[1], atm.tops_h_MSL[0] + 914.4f, F - 914.4f);
    atm.tops_h_MSL[1] = env_limit(atm.tops_h_MSL[1], atm.base_h_MSL[1] + ret_min_layer_thick_mtrs(1), F);
    for (int i = 0; i < 2; i++)
        if (atm.cld_type[i] != 5) atm.tops_h_MSL[i] = atm.base_h_MSL[i] + ret_min_layer_thick_mtrs(i);
    limit_cloud_typ_rat(0);
    atm.vis_rep = env_limit(atm.vis_rep, 100.0f, max_vis_ter_mtrs[env.planet == 1 ? 1 : 0]);
    atm.tstm_set = env_limit(atm.tstm_set, 0.0f, 1.0f);
    atm.rain_set = env_limit(atm.rain_set, atm.tstm_set, 1.0f);
    atm.wind_tbl = env_limit(atm.wind_tbl, 0.0f, 1.0f);
    atm.burst_prob = env_limit(atm.burst_prob, 0.0f, 1.0f);
    for (int i = 0; i < 3; i++) {
        float dir = std::fmod(atm.set_wind_dir_mag[i], 360.0f);
        if (dir < 0.0f) dir += 360.0f;
        atm.set_wind_dir_mag[i] = dir;
        atm.set_shear_dir[i] = env_limit(atm.set_shear_dir[i], 0.0f, 180.0f);
        atm.set_wind_spd_kts[i] = env_limit(atm.set_wind_spd_kts[i], 0.0f, 200.0f);
        atm.set_shear_spd_kts[i] = env_limit(atm.set_shear_spd_kts[i], 0.0f, 50.0f);
        atm.set_turb_inc[i] = env_limit(atm.set_turb_inc[i], 0.0f, 9.0f);
    }
    atm.rate_change = env_limit(atm.rate_change, -1.0f, 1.0f);
    atm.prim_layer = atm.cld_type[0] <= atm.cld_type[1] ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Local air and waves
// ---------------------------------------------------------------------------

void SIM_local_air()
{
    con.lcl_g = con.planet_mu / float((con.planet_rad + wx_acf.y) * (con.planet_rad + wx_acf.y));
    // High above a very cold sea level the layers' lapse would pass absolute
    // zero: the air is held a little above it, so the speed of sound stays real.
    con.lcl_T_cel = fltmax2(find_temp_cel((float)wx_acf.ele), -270.0f);
    float p = 1.0f, t = 1.0f;
    if (env.planet == 0) {
        p = con.sl_P_pas / 101325.0f;
        t = (con.sl_T_cel + 273.15f) / 288.15f;
    } else if (env.planet == 1) {
        p = con.sl_P_pas / 920.0f;
        t = (con.sl_T_cel + 273.15f) / 213.15f;
    }
    con.lcl_r_met = find_standard_rho(env.planet, (float)wx_acf.ele) * p / t;
    con.lcl_P_pas = (con.lcl_T_cel + 273.15f) * con.lcl_r_met * con.R;
    con.lcl_sig = con.lcl_r_met / 1.225f;
    con.lcl_a = std::sqrt(con.R * 1.4f * (con.lcl_T_cel + 273.15f));
    const float mach = con.lcl_a > 0.0f ? wx_acf.tas / con.lcl_a : 0.0f;
    con.lcl_T_cel_total = (con.lcl_T_cel + 273.15f) * (1.0f + 0.2f * mach * mach) - 273.15f;

    atm.wave_length = atm.wave_height * atm.wave_length_to_height;
    const float len_ft = atm.wave_length > 0.0f ? atm.wave_length * con.mtrstoft : 0.0f;
    atm.wave_speed = 1.34f * std::sqrt(len_ft) * con.ktstomsc;
}

// ---------------------------------------------------------------------------
// Data output
// ---------------------------------------------------------------------------

bool SIM_data_send_due()
{
    // data_rate times a second on due times a period apart: no drift with
    // the frame time; a schedule a period behind (slow frames) starts again
    // from now, and one far ahead (the clock went back) too
    float rate = net.data_rate;
    if (!(rate == rate)) rate = 20.0f;
    rate = rate < 1.0f ? 1.0f : (rate > 50.0f ? 50.0f : rate);
    const double period = 1.0 / rate;
    const double now = mnw.real_time;
    if (prev_send_time > now + period) prev_send_time = now;
    if (now < prev_send_time - 1e-4) return false;
    prev_send_time += period;
    if (prev_send_time <= now) prev_send_time = now + period;
    return true;
}

static void env_data_output()
{
    const bool s = SIM_data_send_due();
    if (net.use_ip[19]) motion_platform();
    const bool rec = mnw.replay_mode == 0 && !mnw.paused &&
                     (mnw.top_win <= 0 || net.use_ip[14] || net.use_ip[15] || net.use_ip[16] || net.use_ip[17]);
    if (rec && mnw.puff20) {
        int n = 0;
        for (int i = 0; i < MNW_DATA_ROWS; i++)
            if (mnw.Bgraf[i]) in_out_dat(4, i, n++);
    }
    if (rec && mnw.puff10) {
        int n = 0;
        for (int i = 0; i < MNW_DATA_ROWS; i++)
            if (mnw.Bdisk[i]) in_out_dat(2, i, n++);
        if (n > 0) dat << "\n";
    }
    if (net.use_ip[20] && s) net_data_send();
}

// ---------------------------------------------------------------------------
// The step
// ---------------------------------------------------------------------------

void WORLD_math_all_cases()
{
    SIM_read_aircraft();
    const bool flight_win = mnw.top_win == 0;

    if (flight_win) {
        init_world_rendering(2);
        OGL_texbmp_flush();
    }

    if (mnw.use_sys_time) {
        std::time_t now = std::time(nullptr);
        std::tm lt{};
        localtime_r(&now, &lt);
        SIM_clock_from_system(lt, wx_acf.lon);
    }

    if (env_first_call) prev_locl_time = mnw.locl_time;
    SIM_date_change(prev_locl_time, mnw.locl_time);
    prev_locl_time = mnw.locl_time;

    const int sound_avail = mnw.sound_on && !mnw.paused && flight_win;
    if (env_first_call) old_sound_avail = !sound_avail;
    if (sound_avail != old_sound_avail) {
        SOUND_start_stop(sound_avail);
        old_sound_avail = sound_avail;
    }
    if (flight_win && !mnw.paused) SOUND_maintain();
    JOY_get();
    env_first_call = false;

    if (atm.use_rwz) SIM_real_weather_step();
    SIM_weather_evolve();
    SIM_wind_step();
    SIM_weather_limits();
    SIM_precip_step();
    SIM_cloud_drift_step();
    SIM_local_air();
    SIM_recorder_tick();
    env_data_output();
}
