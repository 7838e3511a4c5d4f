// The one-frame driver: failures, the network peer schedule, placing the
// computer-flown aircraft, the environment and flight steps, the scenery
// region and the drawing of the current window.
#include "sim/sim.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "panel/panel.h"
#include "records/rec_atm.h"
#include "records/rec_net.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "screens/screens.h"
#include "sim/sim_screens.h"
#include "world/world.h"

namespace {

// ===========================================================================
// Module state: kept for the whole run, across flights and windows
// ===========================================================================

int frame_TYPE = 0;           // phase of the network schedule, 0 ... 10
int p_index_for_tst = 0;      // slot of the next "TEST"
int ip_index_for_stat = 0;    // slot of the last "STAT"
int p_index_for_vehn = 0;     // aircraft counter of the "VEHN" schedule
int ip_index_for_vehn = 0;    // slot of "VEHN"
int lat_sou_really_read = 0;  // region of the last visible ground, whole degrees
int lon_wes_really_read = 0;
int region_read_set = 0;    // the two above hold a region
int old_vis_atmostuff = 1;  // ren.ground_is_vis of the previous frame

constexpr float max_vis_ter_mtrs[2] = {46300.0f, 111120.0f};

// ===========================================================================
// Failures
// ===========================================================================

constexpr int fail_slots = 170;
constexpr int engine_block_start[8] = {54, 62, 70, 78, 102, 110, 118, 126};

// Random failures never strike an engine the aircraft does not have, nor the
// slots from 134 on.
bool fail_eligible(int s)
{
    if (s >= 134) return false;
    for (int b : engine_block_start)
        if (s >= b && s < b + 8) return s - b < veh[0].num_engines;
    return true;
}

// Slots whose failure brings up the ECAM failure page.
bool fail_shows_ecam(int s)
{
    static constexpr int singles[] = {17, 18, 19, 20, 21, 22, 26, 27, 30, 31, 32, 33, 34,
                                      42, 45, 46, 47, 48};
    for (int v : singles)
        if (s == v) return true;
    return (s >= 54 && s <= 69) || (s >= 78 && s <= 85) || (s >= 102 && s <= 109);
}

float draw_scaled(float scale) { return (float)hl_rand() * scale / 32767.0f; }

bool fail_test(int s, bool eligible)
{
    const flt_struct& f = flt[0];
    switch (f.fail_stat[s]) {
    case 0:
        // Three draws, stopping at the first above 1: about one failure per
        // slot per MTBF hours when tested once a second.
        if (draw_scaled(60.0f) > 1.0f) return false;
        if (draw_scaled(60.0f) > 1.0f) return false;
        if (draw_scaled(rel.real_MTBF_hours) > 1.0f) return false;
        return eligible;
    case 1:
        return draw_scaled(f.fail_tm_v[s] * 60.0f) < 1.0f && eligible;
    case 2: return f.fail_tm_v[s] < 0.0f;
    case 3: return f.v_ind_kts > f.fail_tm_v[s];
    case 4: return (float)f.dob_ele * con.mtrstoft > f.fail_tm_v[s];
    case 5: return rel.fail_key_hit != 0;
    default: return false;
    }
}

void fail_step()
{
    flt_struct& f = flt[0];
    for (int s = 0; s < fail_slots; s++)
        if (f.fail_stat[s] == 2) f.fail_tm_v[s] -= mnw.prd_FM / 60.0f;

    if (!mnw.puff1) return;
    for (int s = 0; s < fail_slots; s++) {
        if (!fail_test(s, fail_eligible(s))) continue;
        f.fail_stat[s] = 6;
        if (fail_shows_ecam(s)) nav.mode_ecam = 4;
    }
    rel.fail_key_hit = 0;
    for (int w = 0; w < 8; w++) {
        int word = 0;
        for (int b = 0; b < 32; b++) {
            const int s = 32 * w + b;
            if (s < fail_slots && f.fail_stat[s] == 6) word |= 1 << b;
        }
        f.comp_fail_stat[w] = word;
    }
}

// ===========================================================================
// Network schedule
// ===========================================================================

bool any_peer()
{
    for (int k = 0; k <= 13; k++)
        if (net.use_ip[k]) return true;
    return net.use_ip[17] != 0;
}

// A value as a fraction of 255, rounded half away from zero and clamped.
unsigned char frac_byte(float f)
{
    const float v = std::round(f * 255.0f);
    if (!(v >= 0.0f)) return 0;
    return v > 255.0f ? 255 : (unsigned char)v;
}

int next_used_slot(int from)
{
    int k = from;
    // The cycle holds 15 slots; any_peer() guarantees one is in use.
    for (int n = 0; n < 16; n++) {
        k = ret_next_SATE(k);
        if (net.use_ip[k]) break;
    }
    return k;
}

void fill_stat()
{
    stat_struct& st = net_stat;
    std::memset(&st, 0, sizeof st);
    unsigned char* c = st.stat_chr_dat;
    c[0] = (unsigned char)mnw.paused;
    c[1] = (unsigned char)stg.numacf;
    c[2] = (unsigned char)atm.weather_seed;
    c[3] = (unsigned char)atm.cld_type[0];
    c[4] = (unsigned char)atm.cld_type[1];
    for (int i = 0; i < 3; i++) {
        c[5 + i] = frac_byte(atm.set_wind_dir_mag[i] / 360.0f);
        c[8 + i] = frac_byte(atm.set_wind_spd_kts[i] / 200.0f);
        c[11 + i] = frac_byte(atm.set_shear_dir[i] / 180.0f);
        c[14 + i] = frac_byte(atm.set_shear_spd_kts[i] / 50.0f);
        c[17 + i] = frac_byte(atm.set_turb_inc[i] / 9.0f);
    }
    c[20] = frac_byte(mnw.zulu_time / 86400.0f);
    c[21] = frac_byte((float)mnw.locl_date_jan1 / 365.0f);
    c[22] = frac_byte(atm.vis_rep / max_vis_ter_mtrs[env.planet == 1 ? 1 : 0]);
    c[23] = frac_byte(atm.rain_set);
    c[24] = frac_byte(atm.tstm_set);
    c[25] = frac_byte(((con.sl_T_cel - 15.0f) / 50.0f + 1.0f) / 2.0f);
    c[26] = frac_byte(((con.sl_P_pas - 101325.0f) / 3000.0f + 1.0f) / 2.0f);
    c[27] = frac_byte(atm.wave_height / 20.0f);
    c[28] = frac_byte((float)atm.wave_dir / 360.0f);
    const float mac = veh[0].average_MAC_acf;
    c[29] = frac_byte(mac != 0.0f ? (flt[0].cgz_ref_to_default / mac + 1.0f) / 2.0f : 0.5f);

    for (int s = 0; s < fail_slots; s++)
        if (flt[0].fail_stat[s] == 6) st.fail_chr_dat[s / 8] |= (unsigned char)(1 << (s % 8));
    for (int i = 0; i < 2; i++) {
        st.tops_h_MSL[i] = atm.tops_h_MSL[i];
        st.base_h_MSL[i] = atm.base_h_MSL[i];
    }
    for (int i = 0; i < 3; i++) st.wind_h_MSL[i] = atm.set_wind_alt_mtrs[i];
    st.m_payloads[0] = flt[0].m_fuel[0];
    st.m_payloads[1] = flt[0].m_fuel[1];
    st.m_payloads[2] = flt[0].m_fuel[2];
    st.m_payloads[3] = flt[0].m_fixed;
    st.m_payloads[4] = flt[0].m_jettison;
    st.cld_buc00_origin_x = ren.cld_buc00_origin_x;
    st.cld_buc00_origin_z = ren.cld_buc00_origin_z;
}

void send_stat()
{
    fill_stat();
    ip_index_for_stat = next_used_slot(ip_index_for_stat);
    stat_struct wire = net_stat;  // the record stays in host order
    NET_send("STAT", reinterpret_cast<char*>(&wire), (int)sizeof wire, ip_index_for_stat);
}

// The user's aircraft file, relative to the program folder. A path that
// does not fit the packet's field is not announced at all: a shortened path
// would name another file.
void send_vehn()
{
    const int n = AVPGetNumberPlanesToHandle(stg.numacf, 0);
    p_index_for_vehn++;
    if (p_index_for_vehn >= n) {
        p_index_for_vehn = 0;
        ip_index_for_vehn = next_used_slot(ip_index_for_vehn);
    }
    if (p_index_for_vehn != 0) return;

    const size_t len = strnlen(veh[0].path, sizeof veh[0].path);
    const size_t skip = app_path.size();
    if (len < skip || len - skip >= (size_t)VEHN_PATH_DIM) return;
    std::memset(&net_vehN, 0, sizeof net_vehN);
    net_vehN.p = 0;
    std::memcpy(net_vehN.path, veh[0].path + skip, len - skip);
    vehN_struct wire = net_vehN;
    NET_send("VEHN", reinterpret_cast<char*>(&wire), (int)sizeof wire, ip_index_for_vehn);
}

// The automatic search for a multiplayer master walks the last number of
// the address. Numbers outside 0 ... 255 make no address: nothing is sent.
void send_ping()
{
    if (!g_NET_inited) NET_re_init();
    net.mp_dig[3] = (net.mp_dig[3] + 1) % 256;
    if (net.mp_dig[3] < 0) net.mp_dig[3] = 0;
    for (int d = 0; d < 3; d++)
        if (net.mp_dig[d] < 0 || net.mp_dig[d] > 255) return;
    std::snprintf(net.their_ip_str[22], NET_IP_STR_DIM, "%03d.%03d.%03d.%03d", net.mp_dig[0],
                  net.mp_dig[1], net.mp_dig[2], net.mp_dig[3]);
    update_ip_with_str(22);
    int candidate = -1;
    ip_str_to_int(&candidate, net.their_ip_str[22]);
    if (candidate == net.our_ip_int) return;
    net.use_ip[22] = 1;
    char none[4] = {};
    NET_send("PING", none, 0, 22);
}

void net_step()
{
    const int auto_mp = net.auto_set_mp;
    frame_TYPE = (frame_TYPE + 1) % 11;
    const bool peer = any_peer();
    switch (frame_TYPE) {
    case 0:
    case 5:
        if (peer) send_stat();
        break;
    case 1: {
        p_index_for_tst = (p_index_for_tst + 1) % 19;
        char none[4] = {};
        NET_send("TEST", none, 0, p_index_for_tst);
        break;
    }
    case 3:
    case 7:
    case 9:
        if (auto_mp) send_ping();
        break;
    default:
        if (peer) send_vehn();
        break;
    }
}

// ===========================================================================
// Scenery region and drawing
// ===========================================================================

void region_step()
{
    check_for_shift(flt[0].dob_lat, flt[0].dob_lon);
    if (!region_read_set) {
        region_read_set = 1;
        lat_sou_really_read = (int)env.lat_sou;
        lon_wes_really_read = (int)env.lon_wes;
    }
    if (old_vis_atmostuff == 0 && ren.ground_is_vis &&
        (lat_sou_really_read != (int)env.lat_sou || lon_wes_really_read != (int)env.lon_wes))
        load_region(1);
    if (ren.ground_is_vis) {
        lat_sou_really_read = (int)env.lat_sou;
        lon_wes_really_read = (int)env.lon_wes;
    }
    old_vis_atmostuff = ren.ground_is_vis;
}

void (*const window_routine[])() = {
    nullptr,
    nullptr,
    manage_apt,
    manage_dat,
    manage_wxr,
    manage_tim,
    manage_wgt,
    manage_rel,
    manage_acf,
    manage_qfl,
    manage_snd,
    manage_ren,
    manage_mov,
    manage_fdr,
    manage_joy,
    manage_wrn,
    manage_map,
    manage_thr,
    manage_wrl,
    manage_map,
    manage_log,
    manage_ins,
    manage_env,
    manage_map,
    manage_pln,
};
constexpr int window_routines = (int)(sizeof window_routine / sizeof window_routine[0]);

void draw_step()
{
    if (mnw.top_win == 0) {
        WORLD_scene_all_cases();
        return;
    }
    for (int i = 0; i < AVPGetNumberPlanesToHandle(stg.numacf, 0) && i < FLT_SLOTS; i++)
        if (flt[i].update_type == 2) update_with_net(i);
    OGL_plot_background();
    const int w = mnw.top_win;
    if (w >= 0 && w < window_routines && window_routine[w]) window_routine[w]();
}

}  // namespace

int ret_next_SATE(int i)
{
    if (i >= 0 && i <= 12) return i + 1;
    if (i == 13) return 17;
    return 0;
}

void APPLICATION_update()
{
    // a picture the last frame's panel missed is named before this one draws
    panel_show_missing_pictures();
    fail_step();
    if (mnw.puff20) net_step();

    for (int i = 1; i < AVPGetNumberPlanesToHandle(stg.numacf, 1) && i < VEH_SLOTS; i++) {
        if (veh[i].name[0] != 0) continue;
        get_random_plane(i);
        init_flt_p_other_ai(i);
    }

    WORLD_math_all_cases();
    if (mnw.track_cpu) profile_chart("math1", 0);

    if (mnw.top_win == 0 && !mnw.paused) {
        if (!mnw.replay_mode)
            WORLD_math_in_flight();
        else
            WORLD_math_in_replay();
        if (mnw.track_cpu) profile_chart("world", 0);
        const int n = AVPGetNumberPlanesToHandle(stg.numacf, 0);
        for (int p = (n < FLT_SLOTS ? n : FLT_SLOTS) - 1; p >= 0; p--) {
            PLANE_math_in_flight(p);
            if (mnw.track_cpu) profile_chart("plane", 0);
        }
    }

    region_step();
    draw_step();
    fmw_governor_warn_if_due();
}

void SIM_pass_begin()
{
    NET_listen();
    if (mnw.mouse_clicked) SOUND_play_buffer(221, 1.0f, 1.0f);
}

void SIM_pass_end()
{
    // a drag on the weather screen rebuilds the clouds once it lets go
    if (mnw.top_win == 4 && mnw.now_dragging == 0) cloud_update_vars();
}
