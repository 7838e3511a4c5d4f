// The default airliner's switches, gear handle, OBS knob and chronometer in
// the forward cockpit view, worked by mouse events at their window pixels
// as the window system delivers them.
#include <gtest/gtest.h>

#include <cmath>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"

namespace {

TEST(PanelControls, SwitchesKnobAndChronometerByTheMouse)
{
    ASSERT_TRUE(fh_start()) << "no window";
    fh_calm_air();
    fh_panel_view();
    ASSERT_EQ(ren.view_type_act, 1500);
    ASSERT_EQ(mnw.menu_up, -1);

    const int battery = fh_slot_of(29), avionics = fh_slot_of(30), gear = fh_slot_of(21);
    const int obs = fh_slot_of(506), chrono = fh_slot_of(342);
    ASSERT_GE(battery, 0);
    ASSERT_GE(avionics, 0);
    ASSERT_GE(gear, 0);
    ASSERT_GE(obs, 0);
    ASSERT_GE(chrono, 0);

    // one flip per click, also when every frame renders the scene thrice
    const int renders_before = ren.elum_renders;
    for (int renders : {1, 3}) {
        ren.elum_renders = renders;
        for (const auto& sw : {std::make_pair(battery, &stg.battery), std::make_pair(avionics, &stg.avionics)}) {
            const int before = *sw.second;
            fh_slot_press(sw.first, 0.0f, 0.0f);
            EXPECT_EQ(*sw.second, before ? 0 : 1) << "slot " << sw.first << ", " << renders << " renders";
            fh_slot_press(sw.first, 3.0f, -3.0f, 0.5f);
            EXPECT_EQ(*sw.second, before) << "held half a second: one flip";
        }
    }
    // the setting goes back: past 0 it also widens the view of every later
    // flight of this process
    ren.elum_renders = renders_before;

    const int handle = flt[0].gear_handle;
    fh_slot_press(gear, 0.0f, 10.0f);
    EXPECT_EQ(flt[0].gear_handle, handle ? 0 : 1);

    // the OBS: one degree a click on the upper-right half; held, 30 degrees a
    // second once the button has been down a quarter second
    nav.OBS_mag[0] = 100.0f;
    fh_slot_press(obs, 5.0f, 4.0f);
    EXPECT_NEAR(nav.OBS_mag[0], 101.0f, 1e-3f);
    nav.OBS_mag[0] = 0.0f;
    fh_slot_press(obs, 5.0f, 4.0f, 2.0f);
    EXPECT_NEAR(nav.OBS_mag[0], 53.5f, 3.0f);

    mnw.timer_running = 0;
    fh_slot_press(chrono, -34.0f, -40.0f);
    EXPECT_EQ(mnw.timer_running, 1);
    fh_slot_press(chrono, -34.0f, -40.0f);
    EXPECT_EQ(mnw.timer_running, 0);

    // with a menu pulled down the panel takes no input: the button, pressed
    // beside the knob, held and moved onto it, turns it once the menu is gone
    // (a click itself would close the menu first)
    nav.OBS_mag[0] = 100.0f;
    int px, py;
    fh_slot_pixel(obs, 40.0f, 40.0f, &px, &py);
    ASSERT_TRUE(HOST_push_mouse_move(px, py));
    fh_frame();
    ASSERT_TRUE(HOST_push_mouse_button(1, 1, px, py));
    fh_frame();
    fh_slot_pixel(obs, 5.0f, 4.0f, &px, &py);
    ASSERT_TRUE(HOST_push_mouse_move(px, py));
    for (int k = 0; k < 30; k++) {
        mnw.menu_up = 0;
        fh_frame(0.02f);
    }
    EXPECT_EQ(nav.OBS_mag[0], 100.0f) << "turned under an open menu";
    mnw.menu_up = -1;
    for (int k = 0; k < 10; k++) fh_frame(0.02f);
    EXPECT_GT(nav.OBS_mag[0], 100.0f);
    ASSERT_TRUE(HOST_push_mouse_button(0, 1, px, py));
    fh_frame();
}

}  // namespace
