// The sounds the user's cockpit makes on its own, once a frame while the
// avionics have power: radio chatter, the ATC and carrier-call timing, the
// ground-proximity voice and height callouts, marker lamps and tones, the
// autopilot-disconnect tone, the stall and gear horns and the low-rotor
// warning.
#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atc.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "records/rec_nav.h"
#include "platform/platform.h"
#include "world/world.h"

#include <cmath>

namespace {

constexpr int snd_stall_horn = 34;
constexpr int snd_gear_horn = 35;
constexpr int snd_sink = 46;
constexpr int snd_pull_up = 47;
constexpr int snd_gear_voice = 48;
constexpr int snd_caution = 52;
constexpr int snd_first_callout = 53;
constexpr int snd_outer_dash = 66;
constexpr int snd_middle_dot = 67;
constexpr int snd_middle_dash = 68;
constexpr int snd_inner_dot = 69;
constexpr int snd_first_chatter = 71;
constexpr int chatter_slots = 50;

constexpr int callouts = 11;
constexpr float callout_ft[callouts] = {1000, 500, 400, 300, 200, 100, 50, 40, 30, 20, 10};

// What the cues remember between frames.
struct cue_state {
    bool chatter_started;
    float next_time;      // real time of the next chatter sound
    int o_blo[callouts];  // below each callout height at the last check
    int old_OM_lit, old_MM_lit, old_IM_lit;
    int prev_otto_running;
    int o_stal_warn, o_gear_warn;
};

cue_state cs;

void cue_play(int slot) { flightmodel_imports.sound_play_buffer(slot, 1.0f, 1.0f); }

float cue_rand() { return float(hl_rand()); }

void cue_chatter()
{
    const bool on_com = nav.audio_sel == 10 || nav.audio_sel == 11;
    const bool atc_busy = fpl.onfile || fpl.activated || atc.vectors_in_progress;
    if (!mnw.radio_chatter_on || !on_com || env.planet != 0 || mnw.real_time <= stl.verbal_timeout || atc_busy)
        return;
    if (!cs.chatter_started) {
        cs.chatter_started = true;
        cs.next_time = 5.0f + cue_rand() * 25.0f / float(hl_rand_max);
    }
    if (mnw.real_time <= cs.next_time) return;
    const int slot = snd_first_chatter + int(cue_rand() * float(chatter_slots) / float(hl_rand_max + 1));
    // a busy frequency talks every 1 ... 4 s, a quiet one every 30 ... 120 s
    cs.next_time = mnw.real_time +
                   (60.0f - 58.0f * msc.radio_busy_fac) * (0.5f + cue_rand() * 1.5f / float(hl_rand_max));
    cue_play(slot);
}

void cue_atc()
{
    if (mnw.puff1) {
        if (fpl.onfile && fpl.activated) flightmodel_imports.handle_plan(0);
        if (atc.vectors_in_progress) flightmodel_imports.controller_respond(atc.command_string);
    }
    if (mnw.puff02) flightmodel_imports.lso_respond();
}

void cue_ground_proximity()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    if (!mnw.puff05 || !(v.warn1_EQ || v.warn2_EQ) || !stg.warn_bb) return;

    if (stg.BB_pullup)
        cue_play(snd_pull_up);
    else if (stg.BB_sinkrate)
        cue_play(snd_sink);
    else if (stg.BB_gear)
        cue_play(snd_gear_voice);

    const float h_ft = (f.y_agl_mtr - v.h_eqlbm) * con.mtrstoft;
    for (int k = 0; k < callouts; k++) {
        const int below = h_ft < callout_ft[k];
        // heights keep being followed on the ground, so a go-around calls them again
        if (!f.onground_all && below && !cs.o_blo[k]) cue_play(snd_first_callout + k);
        cs.o_blo[k] = below;
    }
}

// Light one marker lamp from its pattern; a lamp coming on plays its tone.
int cue_marker(int over, bool lit, int old_lit, int slot, bool audible)
{
    const int now = (over && lit) ? 1 : 0;
    if (now && !old_lit && audible) cue_play(slot);
    return now;
}

void cue_markers()
{
    // the patterns repeat every 0.9 s in tenths of a second
    const int phase = int((std::lround(double(mnw.totl_time) * 10.0) % 9 + 9) % 9);
    const bool audible = nav.marker_aud && nav.marker_audio_working;

    nav.OM_lit = cue_marker(nav.ovr_OM, phase <= 4, cs.old_OM_lit, snd_outer_dash, audible);
    nav.MM_lit = cue_marker(nav.ovr_MM, phase <= 1 || (phase >= 3 && phase <= 7), cs.old_MM_lit,
                            phase <= 1 ? snd_middle_dot : snd_middle_dash, audible);
    nav.IM_lit = cue_marker(nav.ovr_IM, phase % 3 != 2, cs.old_IM_lit, snd_inner_dot, audible);

    // a silenced marker tone comes back at the next marker
    if (!nav.ovr_OM && !nav.ovr_MM && !nav.ovr_IM) nav.marker_audio_working = 1;
    cs.old_OM_lit = nav.OM_lit;
    cs.old_MM_lit = nav.MM_lit;
    cs.old_IM_lit = nav.IM_lit;
}

void cue_autopilot_disconnect()
{
    const int running = otto_running() ? 1 : 0;
    if (cs.prev_otto_running && !running) {
        nav.auto_disc_timeout = mnw.totl_time;
        // the flight console sounds its own disconnect tone
        if (!mnw.eq_pfc_centercon && !mnw.eq_pfc_switches) cue_play(snd_caution);
    }
    cs.prev_otto_running = running;
}

void cue_horn(int now, int& old, int slot)
{
    if (now == old) return;
    if (now)
        cue_play(slot);
    else
        flightmodel_imports.sound_stop_buffer(slot);
    old = now;
}

void cue_horns()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const int stall = (v.has_stallwarn && f.stall_warning) ? 1 : 0;

    bool some_idle = false;
    const int engines = v.num_engines < FLT_ENGINES ? v.num_engines : FLT_ENGINES;
    for (int e = 0; e < engines; e++)
        if (f.CONT_thro_use[e] < 0.01f) some_idle = true;
    const bool gear_due =
        v.warn_gear_EQ && v.gear_retract && f.gear_handle == 0 && (some_idle || f.flap_rqst > 0.67f);
    const int gear = (gear_due && nav.gear_audio_working) ? 1 : 0;
    // a silenced horn stays silent until its cause has gone
    if (!gear_due) nav.gear_audio_working = 1;

    cue_horn(stall, cs.o_stal_warn, snd_stall_horn);
    cue_horn(gear, cs.o_gear_warn, snd_gear_horn);
}

void cue_low_rotor()
{
    if (!mnw.puff02 || !veh[0].warn_lorot_EQ) return;
    flt[0].lo_rotor_warning = flt[0].POINT_tac_rad[0] < veh[0].RSC_mingreen_PROP ? 1 : 0;
    if (flt[0].lo_rotor_warning) cue_play(snd_caution);
}

}  // namespace

void FM_aural_cues()
{
    cue_chatter();
    cue_atc();
    cue_ground_proximity();
    cue_markers();
    cue_autopilot_disconnect();
    cue_horns();
    cue_low_rotor();
}

void FM_reset_cues_state() { cs = cue_state{}; }
