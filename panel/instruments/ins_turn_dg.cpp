// Turn and slip instruments and the directional gyros: the slip balls, the
// turn needle, the turn coordinator, and the gyros with their heading bug and
// synchronising knob.
#include "panel/instruments/instruments.h"

#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"

#include <cmath>

void turn_ball_pos(float r, float y0, float b, float* x, float* y)
{
    const float a = b * (float)(M_PI / 180.0);
    *x = -r * std::sin(a);
    *y = r - r * std::cos(a) + y0;
}

namespace {

// The ball on its arc, frame `val` of `frames` of layer 2.
void turn_ball(float r, float y0, int val, float frames)
{
    float x, y;
    turn_ball_pos(r, y0, flt[0].slip_ind_deg, &x, &y);
    plot_ins_overlay(x, y, 0.0f, val, frames, 0, 1, 2);
}

}  // namespace

void update_slip()
{
    turn_ball(200.0f, 0.0f, 0, 1.0f);
    plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 0, 0, 3);
}

void update_needle()
{
    turn_ball(cus_dat_1[102], cus_dat_2[102], 1, 2.0f);
    plot_ins_overlay(0.0f, 0.0f, flt[0].TR_hdng_ind_deg, 0, 2.0f, 0, 1, 2);
}

void update_turn()
{
    turn_ball(cus_dat_1[101], cus_dat_2[101], 1, 2.0f);
    plot_ins_overlay(0.0f, 0.0f, flt[0].TR_roll_ind_deg + 90.0f, 0, 2.0f, 0, 1, 2);
    plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 0, 0, 3);
}

void update_DG()
{
    const bool has_hdg = ins_type == 109;
    const bool has_syn = ins_type == 109 || ins_type == 479;
    const float psi = flt[0].psi_ind_mag[0];
    plot_ins_overlay(0.0f, 0.0f, -psi, 0, 1.0f, 0, 1, 1);
    if (has_hdg) plot_ins_overlay(0.0f, 0.0f, nav.hdg_hold_mag - psi, 0, 1.0f, 0, 1, 2);
    plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 0, 0, 3);
    if (has_hdg) update_rhe(-49.0f, -54.0f, 478);
    if (has_syn) update_rhe(49.0f, -54.0f, 519);
}
