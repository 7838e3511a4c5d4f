// The legacy small gauges: angle of attack, the manoeuvring-thruster
// buttons, the cabin-pressure controls and gauges, the water-load gauge and
// the knots/Mach button.
#include "panel/legacy/legacy_local.h"

#include <cmath>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/controls/controls.h"
#include "panel/systems/systems.h"
#include "records/rec_stg.h"

namespace {

// The cabin gauges are the aircraft's own gauges fed with the cabin's
// altitude or climb for the one call.
void old_cabin_as(float& field, float cabin, void (*draw)())
{
    const float keep = field;
    field = cabin;
    draw();
    field = keep;
}

}  // namespace

void OLD_update_AOA()
{
    const flt_struct& f = flt[0];
    const float v = old_hold(f.V_msc, 0.0f, 1.0f);
    const float alpha_use = old_hold(f.alpha, -180.0f, 180.0f) * v * v;
    switch (ins_type) {
    case 89:
        OLD_plot_clear_tape(0, 1, -13.0f, 9.0f, 0.0f, 58.0f, -999.0f, alpha_use * v, 1.0f, 5,
                            10.0f, 2, 0, 110);
        break;
    case 378:
        OLD_plot_INS_needle(0.0f, 0.0f, 90.0f - 6.0f * fltlim(alpha_use, -30.0f, 30.0f), 35);
        break;
    case 437: {
        const float vso = veh[0].Vso_kts;
        const float kias = f.v_ind_kts;
        if (!(kias >= 0.2f * vso && kias <= 2.0f * vso)) break;
        const float opt = 0.6f * veh[0].stall_warn_aoa;
        const float s = ins_size;
        if (alpha_use > opt + 1.0f) OLD_plot_INS_handle(0.0f, 19.0f * s, 0);
        if (alpha_use >= opt - 2.0f && alpha_use <= opt + 2.0f) OLD_plot_INS_handle(0.0f, 0.0f, 1);
        if (alpha_use < opt - 1.0f) OLD_plot_INS_handle(0.0f, -19.0f * s, 2);
        break;
    }
    default: break;
    }
}

void OLD_update_rocket(int p, int cmd, float dt)
{
    if (cmd > 0) ins_type = cmd;
    const int held = OLD_but_mouse_region(-12.0f, -12.0f, 12.0f, 12.0f, 1);
    if (held || cmd > 0) update_rocket(p, ins_type, dt);
}

// The knobs are the panel's diagonal knob: a click, or a rate once held
// past the drag delay; the lower-left half takes away.
void OLD_update_cabin_press()
{
    switch (ins_type) {
    case 418:
        stg.cabin_alt_set_ft = old_hold(
            stg.cabin_alt_set_ft + but_scroll(0, 0.0f, -19.0f, 15.0f, 10.0f, 250.0f, 1),
            0.0f, 12500.0f);
        cab_max_alt_step();
        OLD_plot_solid_tape_group(-15.0f, 19.0f, stg.cabin_alt_set_ft * 0.01f, 3);
        OLD_plot_solid_tape_group(-15.0f, 1.0f, stg.max_allowable_alt_ft * 0.01f, 3);
        break;
    case 419:
        stg.cabin_vvi_set_fpm = old_hold(
            stg.cabin_vvi_set_fpm + but_scroll(0, 0.0f, 0.0f, 20.0f, 0.1f, 2.5f, 1),
            250.0f, 2500.0f);
        OLD_plot_INS_needle(0.0f, 0.0f, (stg.cabin_vvi_set_fpm - 250.0f) * 0.12f - 135.0f, 52);
        break;
    case 420: old_cabin_as(flt[0].h_ind_ft, stg.cabin_alt_act_ft, OLD_update_altitude); break;
    case 421: old_cabin_as(flt[0].vvi_ind_fpm, stg.cabin_vvi_act_fpm, OLD_update_VVI); break;
    default: break;
    }
}

void OLD_update_water_quan()
{
    if (!(tot_volt_avail() > 0.1f)) return;
    const float cap = veh[0].m_jettison;
    // no capacity, or a load a plug-in left non-finite, lights nothing
    const float rat = cap > 0.0f ? 9.0f * flt[0].m_jettison / cap : 0.0f;
    const int n = (int)(old_hold(rat, 0.0f, 9.0f) + 0.5f);
    ins_type = 22;
    for (int i = 0; i < n; i++) OLD_plot_INS_handle(0.0f, (-30.0f + 7.5f * (float)i) * ins_size, 1);
}

void OLD_update_but_knots_mach(int auto_call)
{
    if (!auto_call && !OLD_but_mouse_region(-10.0f, -10.0f, 10.0f, 10.0f, 0)) return;
    if (!auto_call && !mnw.mouse_clicked) return;
    toggle_knots_mach();
}
