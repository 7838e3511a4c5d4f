// Trim wheels and indicators, and the trim commands of keys and joystick
// buttons.
#include "panel/flight/flight_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"

namespace {

enum fl_trim { TR_ELEV,
               TR_RUDD,
               TR_AILN,
               TR_ROTR,
               TR_COUNT };

// The turning of a wheel, kept for the program's run.
struct fl_wheel {
    float phase_rot;  // 0 ... 9.99, its whole part the frame shown
    float del_rot;    // phase change a call while it turns
    float time_rot;   // it turns while totl_time is below this
};
fl_wheel fl_wheels[TR_COUNT];

struct fl_command {
    int code, trim, dir;
};
const fl_command fl_commands[] = {
    {24, TR_ELEV, 1},
    {26, TR_ELEV, -1},
    {29, TR_RUDD, -1},
    {31, TR_RUDD, 1},
    {32, TR_AILN, -1},
    {34, TR_AILN, 1},
    {27, TR_ROTR, 1},
    {28, TR_ROTR, -1},
};

// The trim of a wheel or indicator code (66 ... 73), -1 for another code.
int fl_trim_of(int code) { return (code >= 66 && code <= 73) ? (code - 66) / 2 : -1; }

void fl_move(int trim, int dir, float del)
{
    fl_trim_move(trim, dir, del);
    fl_wheel& w = fl_wheels[trim];
    w.time_rot = mnw.totl_time + mnw.prd_FM;
    // lowering a trim turns the phase up
    w.del_rot = -(float)dir * 20.0f * mnw.prd_FM;
}

void fl_indicator(int code)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    float x = 0.0f, y = 0.0f;
    switch (code) {
    case 67: y = -fl_trim_share(f.elev_trim, v.max_trim_elev, v.min_trim_elev) * 25.0f; break;
    case 69: x = fl_trim_share(f.rudd_trim, v.max_trim_rudd, v.min_trim_rudd) * 15.0f; break;
    case 71: x = fl_trim_share(f.ailn_trim, v.max_trim_ailn, v.min_trim_ailn) * 15.0f; break;
    default: y = 20.0f - f.rotr_trim * 40.0f; break;  // 73
    }
    plot_ins_overlay(x, y, 0.0f, 0, 1.0f, 0, 0, 1);
}

}  // namespace

float fl_trim_share(float trim, float max, float min)
{
    const float lim = (trim > 0.0f) ? max : min;
    return (lim != 0.0f) ? trim / lim : 0.0f;
}

void fl_trim_move(int trim, int dir, float del)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    switch (trim) {
    case TR_ELEV: f.elev_trim += (float)dir * del * v.elev_trim_speedrat; break;
    case TR_RUDD: f.rudd_trim += (float)dir * del * v.rudd_trim_speedrat; break;
    case TR_AILN: f.ailn_trim += (float)dir * del * v.ailn_trim_speedrat; break;
    default:  // the rotor trim moves at its own rate, within 0 ... 1
        f.rotr_trim = fltlim(f.rotr_trim + (float)dir * mnw.prd_FM * 0.2f, 0.0f, 1.0f);
        break;
    }
}

void update_trims(int joy_button, int continuous_press)
{
    int dir = 0;
    int is_panel = 1;
    for (const fl_command& c : fl_commands) {
        if (c.code != joy_button) continue;
        ins_type = 66 + 2 * c.trim;
        dir = c.dir;
        is_panel = 0;
    }
    const int code = ins_type;
    const int trim = fl_trim_of(code);
    if (trim < 0) return;
    const bool wheel = (code % 2) == 0;

    if (is_panel && wheel) {
        // above and below the centre for the elevator and rotor wheels, left
        // and right of it for the rudder and aileron wheels
        const bool vertical = trim == TR_ELEV || trim == TR_ROTR;
        const float dx = vertical ? 0.0f : 15.0f;
        const float dy = vertical ? 15.0f : 0.0f;
        const int drag = mnw.delay_dragging;
        if (but_mouse_region(-dx - 10.0f, dy - 10.0f, -dx + 10.0f, dy + 10.0f, drag)) dir = -1;
        if (but_mouse_region(dx - 10.0f, -dy - 10.0f, dx + 10.0f, -dy + 10.0f, drag)) dir = 1;
    }
    const float del = continuous_press ? mnw.prd_FM * 0.05f : 0.0005f;
    if (dir != 0) fl_move(trim, dir, del);

    if (!wheel) {
        if (is_panel) fl_indicator(code);
        return;
    }
    fl_wheel& w = fl_wheels[trim];
    // the later renders of a frame draw the wheel as the first left it
    if (panel_input_pass && mnw.totl_time < w.time_rot)
        w.phase_rot = fltwrap(w.phase_rot + w.del_rot, 0.0f, 9.99f);
    if (is_panel) plot_ins_overlay(0.0f, 0.0f, 0.0f, (int)w.phase_rot, 10.0f, 0, 0, 1);
}
