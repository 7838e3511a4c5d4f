// The total-energy variometer with its climb and sink tones, and the
// lightning-strike display.
#include "panel/systems/systems_local.h"

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "render/render.h"

#include <cmath>

// ===========================================================================
// Variometer
// ===========================================================================

namespace {

constexpr int VARIO_SND_SINK = 37;
constexpr int VARIO_SND_CLIMB = 38;
constexpr float VARIO_SILENT_FPM = 10.0f;

// Shared by every variometer of the run.
bool vario_started = false;  // the first call only takes its reference
// Energy and time of the previous call, and the last rate worked out from them.
float e_o, t_o, del;
// Whether each tone was wanted at the last call, so that sounds are started and stopped only on a
// change.
int o_warn_up, o_warn_dn;
// the render frame that last drew a variometer; the tones stop in a frame
// that draws none
unsigned vario_frame = 0;
// Tells a drawn variometer from the initial vario_frame of 0, which could equal a real frame
// serial.
bool vario_drawn = false;

float vario_tone(float r) { return fltlim(r, 0.01f, 2.0f); }

}  // namespace

float vario_reading()
{
    const flt_struct& f = flt[0];
    const float now = mnw.totl_time;
    // Energy per unit mass, height plus speed. Trading speed for height leaves it unchanged, so a
    // pull-up alone reads about zero.
    const float e = con.g * (float)f.dob_y + 0.5f * f.V_msc * f.V_msc;
    if (!vario_started) {
        vario_started = true;
        del = 0.0f;
    } else if (now - t_o > 0.001f) {
        // Calls within a millisecond of each other skip this and keep the old rate. A second
        // variometer in the same frame therefore shows the same reading instead of dividing by
        // almost nothing.
        del = (e - e_o) / (now - t_o);
    }
    t_o = now;
    e_o = e;
    vario_frame = scene_frame_serial;
    vario_drawn = true;
    // Dividing by gravity turns the energy rate into metres of height a second before the change
    // to feet a minute.
    return (con.g != 0.0f) ? del / con.g * con.msctofpm : 0.0f;
}

float vario_needle_angle(float fpm)
{
    const veh_struct& v = veh[0];
    // On this scale a reading of 0 falls midway, at -90 degrees.
    float lo_val = -800.0f, lo_ang = -218.0f, hi_val = 800.0f, hi_ang = 38.0f;
    if (v.cus_rnd_use[23]) {
        lo_val = v.cus_rnd_lo_val[23];
        hi_val = v.cus_rnd_hi_val[23];
        lo_ang = v.cus_rnd_lo_ang[23];
        hi_ang = v.cus_rnd_hi_ang[23];
    }
    return interp(lo_val, lo_ang, hi_val, hi_ang, fpm, 0);
}

void vario_tones(float fpm, int audio, int code)
{
    const int up = fpm > VARIO_SILENT_FPM && audio;
    const int dn = fpm < -VARIO_SILENT_FPM && audio;
    // Stops come before starts, so a swing straight from climb to sink silences one tone before
    // the other begins. Switching audio off clears both flags and ends the tones through these
    // same lines.
    if (!up && o_warn_up) SOUND_stop_buffer(VARIO_SND_CLIMB);
    if (!dn && o_warn_dn) SOUND_stop_buffer(VARIO_SND_SINK);
    if (up && !o_warn_up) SOUND_play_buffer(VARIO_SND_CLIMB, 1.0f, 0.01f);
    if (dn && !o_warn_dn) SOUND_play_buffer(VARIO_SND_SINK, 1.0f, 0.01f);
    if (up) {
        // One value sets both frequency and volume: 290 fpm gives 0.5, and from 1,190 fpm it stays
        // at the limit of 2.
        const float r = vario_tone((fpm + 10.0f) / 600.0f);
        SOUND_set_frq_vol(VARIO_SND_CLIMB, r, r);
    }
    // At -590 fpm code 337 gives 1.0, while code 397 gives about 0.017, close to its floor of
    // 0.01.
    if (dn) {
        // the sink tone rises with the sink on 337 and falls on 397
        const float r = (code == 397) ? vario_tone((fpm + 600.0f) / 600.0f)
                                      : vario_tone((10.0f - fpm) / 600.0f);
        SOUND_set_frq_vol(VARIO_SND_SINK, r, r);
    }
    o_warn_up = up;
    o_warn_dn = dn;
}

void update_totenergy()
{
    const float vario = vario_reading();
    plot_ins_overlay(0.0f, 0.0f, vario_needle_angle(vario), 0, 1.0f, 0, 1, 2);
    plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 0, 0, 3);
    vario_tones(vario, stg.tot_ener_audio, ins_type);
}

// Has to run after the frame's instruments and before scene_frame_serial changes; otherwise a
// variometer just drawn would look absent and its tone would be cut.
void panel_frame_done()
{
    if (vario_drawn && vario_frame == scene_frame_serial) return;
    vario_drawn = false;
    if (o_warn_up) SOUND_stop_buffer(VARIO_SND_CLIMB);
    if (o_warn_dn) SOUND_stop_buffer(VARIO_SND_SINK);
    // Clearing the flags lets the tone start afresh when a variometer is next drawn.
    o_warn_up = o_warn_dn = 0;
}

// ===========================================================================
// Stormscope
// ===========================================================================

namespace {

constexpr float STORM_KEEP_S = 120.0f;
constexpr float STORM_RANGE_NM = 44.0f;

// Shared by every stormscope of the run.
float strike_X[STORM_STRIKES], strike_Z[STORM_STRIKES], strike_t_exp[STORM_STRIKES];
// next_strike is the slot last written, and o_inprog tells whether a strike was under way at the
// last call.
int next_strike, o_inprog;

}  // namespace

void storm_record()
{
    const float now = mnw.totl_time;
    const int inprog = now < atm.strike_stop_time;
    // Only the change from idle to striking records, so a strike lasting many frames takes one
    // slot.
    if (inprog && !o_inprog) {
        // The index moves on before the write and wraps after the last slot, so a full ring loses
        // its oldest strike.
        next_strike = (next_strike + 1) % STORM_STRIKES;
        // World positions are stored, not offsets, so the marks shift as the aircraft moves and
        // turns.
        strike_X[next_strike] = atm.strike_xyz[0][0][0];
        strike_Z[next_strike] = atm.strike_xyz[0][0][2];
        strike_t_exp[next_strike] = now + STORM_KEEP_S;
    }
    o_inprog = inprog;
}

int storm_live(storm_strike out[STORM_STRIKES])
{
    const flt_struct& f = flt[0];
    const float now = mnw.totl_time;
    const float hdg = f.psi * con.degtorad;
    int n = 0;
    for (int i = 0; i < STORM_STRIKES; i++) {
        // Slots never filled have an expiry of 0 and are skipped like expired ones.
        if (!(now < strike_t_exp[i])) continue;
        const float dx = (float)(strike_X[i] - f.dob_x);
        // Reversed against dx because north lies towards smaller z. A strike due north with the
        // heading at 90 degrees gets a bearing of -90, off the left side.
        const float dz = (float)(f.dob_z - strike_Z[i]);
        out[n].nm = con.mtrstonm * std::sqrt(dx * dx + dz * dz);
        out[n].brg = std::atan2(dx, dz) - hdg;
        n++;
    }
    return n;
}

void update_stormscope()
{
    // Recording needs power too: a strike that begins and ends without it leaves no mark, while
    // earlier ones go on ageing.
    if (sys_avionics_powered()) {
        storm_record();
        storm_strike live[STORM_STRIKES];
        const int n = storm_live(live);
        for (int i = 0; i < n; i++) {
            const float d = live[i].nm;
            if (!(d < STORM_RANGE_NM)) continue;
            // One nautical mile is one unit of slot offset, with straight ahead upwards.
            plot_ins_overlay(d * std::sin(live[i].brg), d * std::cos(live[i].brg), 0.0f, 0, 1.0f, 1, 0, 1);
        }
    }
    plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 0, 0, 3);
}
