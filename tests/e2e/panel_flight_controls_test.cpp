// The default airliner's throttles, flap handle, autopilot heading button
// and elevator trim wheel in the forward cockpit view, worked by mouse
// events at their window pixels as the window system delivers them.
#include <gtest/gtest.h>

#include <cmath>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"

namespace {

int slot_of(int code)
{
    for (int i = 0; i < VEH_INS; i++)
        if (veh[0].ins_type[i] == code) return i;
    return -1;
}

// The window pixel (y down) of (dx, dy) slot pixels from slot i's origin.
void pixel_of(int i, float dx, float dy, int* px, int* py)
{
    const float s = mnw.xy_scale;
    const float sz = veh[0].ins_size[i];
    *px = (int)std::lround(mnw.x_off + (veh[0].ins_x[i] + dx * sz) * s);
    *py = mnw.y_res_now - (int)std::lround((veh[0].ins_y[i] - mnw.look_up + dy * sz) * s);
}

// The button pressed at one point of slot i, dragged to another over a few
// frames held past the repeat delay, and let go there.
void drag(int i, float dx0, float dy0, float dx1, float dy1)
{
    int px, py;
    pixel_of(i, dx0, dy0, &px, &py);
    ASSERT_TRUE(HOST_push_mouse_move(px, py));
    fh_frame();
    ASSERT_TRUE(HOST_push_mouse_button(1, 1, px, py));
    fh_frame();
    pixel_of(i, dx1, dy1, &px, &py);
    ASSERT_TRUE(HOST_push_mouse_move(px, py));
    for (int k = 0; k < 20; k++) fh_frame(0.02f);
    ASSERT_TRUE(HOST_push_mouse_button(0, 1, px, py));
    fh_frame();
    fh_frame();
}

// A quick click: down in one frame, up in the next.
void click(int i, float dx, float dy)
{
    int px, py;
    pixel_of(i, dx, dy, &px, &py);
    ASSERT_TRUE(HOST_push_mouse_move(px, py));
    fh_frame();
    ASSERT_TRUE(HOST_push_mouse_button(1, 1, px, py));
    fh_frame();
    ASSERT_TRUE(HOST_push_mouse_button(0, 1, px, py));
    fh_frame();
    fh_frame();
}

TEST(PanelFlightControls, LeversFlapsAutopilotAndTrimByTheMouse)
{
    ASSERT_TRUE(fh_start()) << "no window";
    fh_calm_air();
    ren.view_menu_TYPE = 1500;
    for (int k = 0; k < 3; k++) fh_frame();
    ASSERT_EQ(ren.view_type_act, 1500);
    ASSERT_EQ(mnw.menu_up, -1);
    ASSERT_EQ(veh[0].num_engines, 4);

    // the throttles' centre column, a little short of the top of the travel
    const int thro = slot_of(48), flaps = slot_of(64), hdg = slot_of(247), wheel = slot_of(66);
    ASSERT_GE(thro, 0);
    ASSERT_GE(flaps, 0);
    ASSERT_GE(hdg, 0);
    ASSERT_GE(wheel, 0);
    ASSERT_GT(stg.thro_x_ctr, veh[0].ins_x[thro]);
    const float col = (stg.thro_x_ctr - veh[0].ins_x[thro]) / veh[0].ins_size[thro];
    for (int e = 0; e < 4; e++) flt[0].CONT_thro_ref[e] = 0.0f;
    drag(thro, col, 0.0f, col, 40.0f);
    EXPECT_GT(flt[0].CONT_thro_ref[0], 0.5f);
    for (int e = 1; e < 4; e++) EXPECT_EQ(flt[0].CONT_thro_ref[e], flt[0].CONT_thro_ref[0]) << "engine " << e;

    // the flap handle from the top to its second detent
    const int n = veh[0].flap_detents;
    ASSERT_GE(n, 2);
    const float d1 = (veh[0].flap_dn[1] - veh[0].flap_dn[0]) / (veh[0].flap_dn[n] - veh[0].flap_dn[0]);
    flt[0].flap_rqst = 0.0f;
    drag(flaps, 0.0f, 47.0f, 0.0f, 48.0f - 96.0f * d1);
    EXPECT_FLOAT_EQ(flt[0].flap_rqst, d1);

    // one click on the elevator wheel's lower box
    const float before = flt[0].elev_trim;
    click(wheel, 0.0f, -15.0f);
    EXPECT_NEAR(flt[0].elev_trim - before, 0.0005f * veh[0].elev_trim_speedrat, 1e-6f);

    // HDG through the key bound to it
    ASSERT_NE(mnw.key[11], 0);
    nav.mode_hdng = 9;
    click(hdg, 0.0f, 0.0f);
    EXPECT_EQ(nav.mode_hdng, 11);
}

}  // namespace
