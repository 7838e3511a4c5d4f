// Small gauges: compass, G-meter, suction, stall light, angle of attack,
// propeller synchroscope, and the attitude rockets' buttons.
#include "panel/gauges/gauges_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "render/render.h"

// Draws the small gauges, most of them by turning one reading of flt[0] into a tape position or a
// needle angle. The synchroscope alone keeps state between calls: this angle, and the frame in
// which it last moved. update_rocket differs in that it takes its own aircraft index and writes
// the chosen mode and its timeout back to the flight state.
float gauge_sync_ang = 0.0f;

namespace {

unsigned sync_frame = 0;
// Marks the first turn, since the first frame's serial could equal the initial value of
// sync_frame.
bool sync_turned = false;

bool small_powered() { return tot_volt_avail() > 0.1f; }

}  // namespace

void update_compass()
{
    const bool hm = ins_type == 108;
    plot_solid_tape_horz(hm ? 9.0f : 0.0f, hm ? 3.0f : 0.0f, flt[0].com_ind_mag, 0, 1,
                         small_powered() ? 1 : 0);
}

void update_Gmeter()
{
    if (ins_type == 330) {
        plot_solid_tape_vert(0.0f, 0.0f, flt[0].g_nrml, 0, 1);
        return;
    }
    // Zero g points left at -90 and each g adds 17 degrees, so 1 g stands at -73.
    plot_ins_overlay(0.0f, 0.0f, flt[0].g_nrml * 17.0f - 90.0f, 0, 1.0f, 0, 1, 2);
}

void update_suction()
{
    // No vacuum points straight down at -180; 0.8 brings the needle to the top.
    plot_ins_overlay(0.0f, 0.0f, flt[0].vacuum * 225.0f - 180.0f, 0, 1.0f, 0, 1, 2);
}

void update_stall()
{
    if (small_powered() && flt[0].stall_warning) plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 1, 0, 1);
}

void update_AOA()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    // the vane reads nothing in still air
    const float alpha_use = f.alpha * fltlim(f.V_msc * f.V_msc, 0.0f, 1.0f);
    switch (ins_type) {
    case 89: plot_solid_tape_vert(0.0f, 0.0f, alpha_use, 0, 1); break;
    case 378:
        // Six degrees of needle per degree of alpha: 10 gives 30. The limits of 30 either way hold
        // the needle to one full turn.
        plot_ins_overlay(0.0f, 0.0f, 90.0f - 6.0f * fltlim(alpha_use, -30.0f, 30.0f), 0, 1.0f, 0,
                         1, 2);
        break;
    case 437: {
        // With a Vso of 50 the lights work from 5 to 100 knots. Outside that they need flaps
        // requested, or the gear handle set on a retractable.
        const bool in_window = 0.1f * v.Vso_kts <= f.v_ind_kts && f.v_ind_kts <= 2.0f * v.Vso_kts;
        const bool configured = (v.gear_retract && f.gear_handle) || f.flap_rqst > 0.0f;
        if (!in_window && !configured) return;
        // The bands overlap on purpose of the limits chosen: with a stall warning at 15 the target
        // is 9, the middle light covers 7 to 11, the upper starts above 10 and the lower below 8,
        // so two show near each edge.
        const float opt = v.stall_warn_aoa * 0.6f;
        if (alpha_use > opt + 1.0f) plot_ins_overlay(0.0f, 19.0f, 0.0f, 2, 3.0f, 1, 0, 2);
        if (opt - 2.0f <= alpha_use && alpha_use <= opt + 2.0f)
            plot_ins_overlay(0.0f, 0.0f, 0.0f, 1, 3.0f, 1, 0, 2);
        if (alpha_use < opt - 1.0f) plot_ins_overlay(0.0f, -19.0f, 0.0f, 0, 3.0f, 1, 0, 2);
        break;
    }
    default: break;
    }
}

void update_engine_sync()
{
    // the disc turns once a frame, however many synchroscopes and passes draw it
    if (!sync_turned || sync_frame != scene_frame_serial) {
        sync_turned = true;
        sync_frame = scene_frame_serial;
        const flt_struct& f = flt[0];
        // The speed difference is added once per frame: equal speeds hold the disc still, and its
        // sign sets the direction of turn.
        gauge_sync_ang = fltwrap(gauge_sync_ang + f.POINT_tac_rad[1] - f.POINT_tac_rad[0], 0.0f,
                                 360.0f);
    }
    plot_ins_overlay(0.0f, 0.0f, gauge_sync_ang, 0, 1.0f, 0, 1, 2);
}

void update_rocket(int p, int joy_sel, float dt)
{
    if (p < 0 || p >= FLT_SLOTS) return;
    flt_struct& f = flt[p];
    // A joystick selection sets the mode and returns before the mouse test and the drawing; it
    // also overwrites the global ins_type.
    if (joy_sel > 0) {
        ins_type = joy_sel;
        f.rocket_mode = joy_sel;
        f.rocket_timeout = mnw.totl_time + dt;
        return;
    }
    const bool pressed = but_mouse_region(-12.0f, -12.0f, 12.0f, 12.0f, 1);
    if (pressed) {
        f.rocket_mode = ins_type;
        f.rocket_timeout = mnw.totl_time + dt;
    }
    plot_ins_overlay(0.0f, 0.0f, 0.0f, pressed ? 1 : 0, 2.0f, 0, 0, 1);
}
