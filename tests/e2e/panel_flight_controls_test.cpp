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
#include "tests/e2e/flight_screen.h"

namespace {

TEST(PanelFlightControls, LeversFlapsAutopilotAndTrimByTheMouse)
{
    ASSERT_TRUE(fh_start()) << "no window";
    fh_calm_air();
    fh_panel_view();
    ASSERT_EQ(ren.view_type_act, 1500);
    ASSERT_EQ(mnw.menu_up, -1);
    ASSERT_EQ(veh[0].num_engines, 4);

    // the throttles' centre column, a little short of the top of the travel
    const int thro = fh_slot_of(48), flaps = fh_slot_of(64), hdg = fh_slot_of(247), wheel = fh_slot_of(66);
    ASSERT_GE(thro, 0);
    ASSERT_GE(flaps, 0);
    ASSERT_GE(hdg, 0);
    ASSERT_GE(wheel, 0);
    ASSERT_GT(stg.thro_x_ctr, veh[0].ins_x[thro]);
    const float col = (stg.thro_x_ctr - veh[0].ins_x[thro]) / veh[0].ins_size[thro];
    for (int e = 0; e < 4; e++) flt[0].CONT_thro_ref[e] = 0.0f;
    fh_slot_drag(thro, col, 0.0f, col, 40.0f);
    EXPECT_GT(flt[0].CONT_thro_ref[0], 0.5f);
    for (int e = 1; e < 4; e++) EXPECT_EQ(flt[0].CONT_thro_ref[e], flt[0].CONT_thro_ref[0]) << "engine " << e;

    // the flap handle from the top to its second detent
    const int n = veh[0].flap_detents;
    ASSERT_GE(n, 2);
    const float d1 = (veh[0].flap_dn[1] - veh[0].flap_dn[0]) / (veh[0].flap_dn[n] - veh[0].flap_dn[0]);
    flt[0].flap_rqst = 0.0f;
    fh_slot_drag(flaps, 0.0f, 47.0f, 0.0f, 48.0f - 96.0f * d1);
    EXPECT_FLOAT_EQ(flt[0].flap_rqst, d1);

    // one click on the elevator wheel's lower box
    const float before = flt[0].elev_trim;
    fh_slot_press(wheel, 0.0f, -15.0f);
    EXPECT_NEAR(flt[0].elev_trim - before, 0.0005f * veh[0].elev_trim_speedrat, 1e-6f);

    // HDG through the key bound to it
    ASSERT_NE(mnw.key[11], 0);
    nav.mode_hdng = 9;
    fh_slot_press(hdg, 0.0f, 0.0f);
    EXPECT_EQ(nav.mode_hdng, 11);
}

}  // namespace
