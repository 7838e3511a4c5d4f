// The total-energy variometer with its climb and sink tones, and the
// lightning-strike display.
#include "panel/systems/systems_local.h"

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "render/render.h"
#include "sim/sim.h"

#include <cmath>

// ===========================================================================
// Variometer
// ===========================================================================

namespace {

constexpr int VARIO_SND_SINK = 37;
constexpr int VARIO_SND_CLIMB = 38;
constexpr float VARIO_SILENT_FPM = 10.0f;

// Shared by every variometer of the run.
bool vario_started = false;   // the first call only takes its reference
float e_o, t_o, del;
int o_warn_up, o_warn_dn;
// the render frame that last drew a variometer; the tones stop in a frame
// that draws none
unsigned vario_frame = 0;
bool vario_drawn = false;

float vario_tone(float r) { return fltlim(r, 0.01f, 2.0f); }

}  // namespace

void update_totenergy()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float now = mnw.totl_time;
    const float e = con.g * (float)f.dob_y + 0.5f * f.V_msc * f.V_msc;
    if (!vario_started) {
        vario_started = true;
        del = 0.0f;
    } else if (now - t_o > 0.001f) {
        del = (e - e_o) / (now - t_o);
    }
    t_o = now;
    e_o = e;
    vario_frame = scene_frame_serial;
    vario_drawn = true;
    const float vario = (con.g != 0.0f) ? del / con.g * con.msctofpm : 0.0f;

    float lo_val = -800.0f, lo_ang = -218.0f, hi_val = 800.0f, hi_ang = 38.0f;
    if (v.cus_rnd_use[23]) {
        lo_val = v.cus_rnd_lo_val[23];
        hi_val = v.cus_rnd_hi_val[23];
        lo_ang = v.cus_rnd_lo_ang[23];
        hi_ang = v.cus_rnd_hi_ang[23];
    }
    plot_ins_overlay(0.0f, 0.0f, interp(lo_val, lo_ang, hi_val, hi_ang, vario, 0), 0, 1.0f, 0, 1, 2);
    plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 0, 0, 3);

    const int up = vario > VARIO_SILENT_FPM && stg.tot_ener_audio;
    const int dn = vario < -VARIO_SILENT_FPM && stg.tot_ener_audio;
    if (!up && o_warn_up) SOUND_stop_buffer(VARIO_SND_CLIMB);
    if (!dn && o_warn_dn) SOUND_stop_buffer(VARIO_SND_SINK);
    if (up && !o_warn_up) SOUND_play_buffer(VARIO_SND_CLIMB, 1.0f, 0.01f);
    if (dn && !o_warn_dn) SOUND_play_buffer(VARIO_SND_SINK, 1.0f, 0.01f);
    if (up) {
        const float r = vario_tone((vario + 10.0f) / 600.0f);
        SOUND_set_frq_vol(VARIO_SND_CLIMB, r, r);
    }
    if (dn) {
        // the sink tone rises with the sink on 337 and falls on 397
        const float r = (ins_type == 397) ? vario_tone((vario + 600.0f) / 600.0f)
                                          : vario_tone((10.0f - vario) / 600.0f);
        SOUND_set_frq_vol(VARIO_SND_SINK, r, r);
    }
    o_warn_up = up;
    o_warn_dn = dn;
}

void panel_frame_done()
{
    if (vario_drawn && vario_frame == scene_frame_serial) return;
    vario_drawn = false;
    if (o_warn_up) SOUND_stop_buffer(VARIO_SND_CLIMB);
    if (o_warn_dn) SOUND_stop_buffer(VARIO_SND_SINK);
    o_warn_up = o_warn_dn = 0;
}

// ===========================================================================
// Stormscope
// ===========================================================================

namespace {

constexpr int STORM_STRIKES = 30;
constexpr float STORM_KEEP_S = 120.0f;
constexpr float STORM_RANGE_NM = 44.0f;

// Shared by every stormscope of the run.
float strike_X[STORM_STRIKES], strike_Z[STORM_STRIKES], strike_t_exp[STORM_STRIKES];
int next_strike, o_inprog;

}  // namespace

void update_stormscope()
{
    if (sys_avionics_powered()) {
        const flt_struct& f = flt[0];
        const float now = mnw.totl_time;
        const int inprog = now < atm.strike_stop_time;
        if (inprog && !o_inprog) {
            next_strike = (next_strike + 1) % STORM_STRIKES;
            strike_X[next_strike] = atm.strike_xyz[0][0][0];
            strike_Z[next_strike] = atm.strike_xyz[0][0][2];
            strike_t_exp[next_strike] = now + STORM_KEEP_S;
        }
        o_inprog = inprog;
        const float hdg = f.psi * con.degtorad;
        for (int i = 0; i < STORM_STRIKES; i++) {
            if (!(now < strike_t_exp[i])) continue;
            const float dx = (float)(strike_X[i] - f.dob_x);
            const float dz = (float)(f.dob_z - strike_Z[i]);
            const float d = con.mtrstonm * std::sqrt(dx * dx + dz * dz);
            if (!(d < STORM_RANGE_NM)) continue;
            const float b = std::atan2(dx, dz) - hdg;
            plot_ins_overlay(d * std::sin(b), d * std::cos(b), 0.0f, 0, 1.0f, 1, 0, 1);
        }
    }
    plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 0, 0, 3);
}
