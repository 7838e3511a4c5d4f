// The joystick service as a user's devices drive it: software joysticks
// attached to the system, read once a frame.
#include <cmath>
#include <cstring>
#include <functional>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "panel/panel.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim_stg.h"
#include "tests/cockpit_io/joystick/joy_test_support.h"

namespace {

// ---------------------------------------------------------------------------
// Numbering of axes and buttons across devices
// ---------------------------------------------------------------------------

TEST_F(JoyTest, SecondDeviceContinuesTheAxisAndButtonCounts)
{
    const int a = attach(3, 1, 4);
    const int b = attach(2, 0, 3);
    JOY_init();
    axis(a, 1, 50);
    hat(a, 0, 4500);
    button(a, 2, true);
    axis(b, 0, -30);
    axis(b, 1, 100);
    button(b, 0, true);
    frame();

    const float raw[6] = {0, 50, 0, -30, 100, 0};
    for (int i = 0; i < 6; i++) EXPECT_EQ(mnw.joy_raw_dat[i], raw[i]) << "raw axis " << i;
    // device a: hat buttons 0-7, its buttons 8-11; device b: buttons 12-14
    int want[16] = {};
    want[1] = 1;     // the hat's second direction, north-east
    want[10] = 128;  // a device button stores its state byte's high bit
    want[12] = 128;
    for (int k = 0; k < 16; k++) EXPECT_EQ(mnw.n_button_pressed[k], want[k]) << "button " << k;
}

TEST_F(JoyTest, AxesAndButtonsPastTheLastOverwriteIt)
{
    int h[4];
    for (int d = 0; d < 4; d++) h[d] = attach(8, 4, 22);
    JOY_init();
    // 32 axes into 24: the fourth device's axes all land on raw axis 23
    for (int d = 0; d < 4; d++)
        for (int k = 0; k < 8; k++) axis(h[d], k, 10 * d + k);
    // 4 x (32 + 22) buttons into 120: the last device's last button lands on 119
    button(h[3], 21, true);
    frame();
    EXPECT_EQ(mnw.joy_raw_dat[22], 26.0f);  // third device's seventh axis
    EXPECT_EQ(mnw.joy_raw_dat[23], 37.0f);  // fourth device's last axis
    EXPECT_EQ(mnw.n_button_pressed[119], 128);

    button(h[3], 21, false);
    button(h[1], 21, true);  // button 107: the second device ends at 2 x 54 - 1
    frame();
    EXPECT_EQ(mnw.n_button_pressed[119], 0);
    EXPECT_EQ(mnw.n_button_pressed[107], 128);
}

TEST_F(JoyTest, HatSetsOnlyItsDirectionsButton)
{
    // the host reports one of the eight directions or centred; the numbering
    // takes exact directions only
    struct {
        int hat;
        int button;  // -1: none
    } cases[] = {{0, 0}, {4500, 1}, {4400, -1}, {13500, 3}, {31500, 7}, {-1, -1}, {36000, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hat);
        HOST_joy_state st[HOST_JOY_SLOTS] = {};
        st[1].present = 1;
        st[1].has[HOST_JOY_AXES + 0] = 1;
        st[1].hat[0] = c.hat;
        std::memset(mnw.n_button_pressed, 0, sizeof mnw.n_button_pressed);
        joy_number_devices(st);
        for (int b = 0; b < 8; b++) EXPECT_EQ(mnw.n_button_pressed[b], b == c.button ? 1 : 0) << b;
    }
}

TEST_F(JoyTest, FifthDeviceDisplacesTheFourth)
{
    int h[5];
    for (int d = 0; d < 5; d++) h[d] = attach(1, 0, 0);
    JOY_init();
    for (int d = 0; d < 5; d++) axis(h[d], 0, 10 + d);
    frame();
    EXPECT_EQ(mnw.joy_raw_dat[3], 14.0f);
    EXPECT_EQ(mnw.joy_raw_dat[4], 0.0f);
    // the displaced device stays closed, however often it moves
    axis(h[3], 0, 99);
    frame();
    frame();
    EXPECT_EQ(mnw.joy_raw_dat[3], 14.0f);
}

TEST_F(JoyTest, PulledOutDeviceSkipsOneFrameAndAReturningOneIsRead)
{
    const int a = attach(2, 0, 4);
    JOY_init();
    mnw.joy_AXIS_use[0] = 4;
    mnw.joy_BUTN_use[0] = 38;
    axis(a, 0, 20);
    frame();
    axis(a, 0, 60);
    button(a, 0, true);
    frame();
    ASSERT_EQ(mnw.has_joy, 1);
    EXPECT_EQ(joy_log_text(), "console;console;menu 1500");
    joy_log_clear();

    detach(a);
    frame();  // returns at once: no console, no buttons, no edges
    EXPECT_EQ(joy_log_text(), "");
    for (int b = 0; b < MNW_JOY_BUTTONS; b++) ASSERT_EQ(mnw.n_button_pressed[b], 0);
    frame();  // nothing attached: the frame runs on
    EXPECT_EQ(joy_log_text(), "console");
    joy_log_clear();

    const int again = attach(2, 0, 4);
    axis(again, 0, -40);
    button(again, 0, true);
    frame();
    EXPECT_EQ(mnw.joy_raw_dat[0], -40.0f);
    EXPECT_EQ(joy_log_text(), "console;menu 1500");
}

// ---------------------------------------------------------------------------
// Axes
// ---------------------------------------------------------------------------

TEST_F(JoyTest, MovedAxesGiveTheirFunctionsCalibratedValues)
{
    const int a = attach(4, 0, 0);
    JOY_init();
    mnw.joy_AXIS_use[0] = 4;  // throttle: 0 ... 1 unchanged
    mnw.joy_AXIS_use[1] = 1;  // pitch: through the curve
    mnw.joy_AXIS_use[2] = 9;
    mnw.joy_rev_axis[2] = 1;
    mnw.lo_raw_dat[2] = -100;
    mnw.hi_raw_dat[2] = 100;

    // an axis that has seen one value only is centred
    axis(a, 0, 40);
    axis(a, 1, 40);
    axis(a, 2, 50);
    frame();
    EXPECT_FLOAT_EQ(mnw.axis[4], 0.5f);
    EXPECT_FLOAT_EQ(mnw.axis[1], 0.0f);
    EXPECT_FLOAT_EQ(mnw.axis[9], 0.25f);  // 0.75 reversed
    EXPECT_EQ(mnw.assigned[4], 1);
    EXPECT_EQ(mnw.has_joy, 1);

    // the range widens as the axis travels
    axis(a, 0, -60);
    axis(a, 1, -60);
    frame();
    EXPECT_FLOAT_EQ(mnw.lo_raw_dat[0], -60.0f);
    EXPECT_FLOAT_EQ(mnw.hi_raw_dat[0], 40.0f);
    EXPECT_FLOAT_EQ(mnw.axis[4], 0.0f);
    EXPECT_FLOAT_EQ(mnw.axis[1], -1.0f);
    axis(a, 0, -10);
    frame();
    EXPECT_FLOAT_EQ(mnw.axis[4], 0.5f);

    // at rest: the function keeps what a key gave it, and is not marked
    mnw.axis[4] = 0.9f;
    frame();
    EXPECT_FLOAT_EQ(mnw.axis[4], 0.9f);
    EXPECT_EQ(mnw.assigned[4], 0);
    EXPECT_EQ(mnw.assigned[1], 0);
}

TEST_F(JoyTest, LaterRawAxisOfTheSameFunctionWins)
{
    const int a = attach(2, 0, 0);
    JOY_init();
    mnw.joy_AXIS_use[0] = mnw.joy_AXIS_use[1] = 4;
    for (int i = 0; i < 2; i++) {
        mnw.lo_raw_dat[i] = -100;
        mnw.hi_raw_dat[i] = 100;
    }
    axis(a, 0, 100);
    axis(a, 1, -100);
    frame();
    EXPECT_FLOAT_EQ(mnw.axis[4], 0.0f);
}

TEST_F(JoyTest, FlightStartFrameLeavesAxesAndCalibrationAlone)
{
    const int a = attach(1, 0, 0);
    JOY_init();
    mnw.joy_AXIS_use[0] = 4;
    mnw.axis[4] = 0.3f;
    mnw.first_miss_cycle = 1;
    axis(a, 0, 70);
    frame();
    EXPECT_FLOAT_EQ(mnw.axis[4], 0.3f);
    EXPECT_EQ(mnw.assigned[4], 0);
    EXPECT_EQ(mnw.has_joy, 0);
    EXPECT_EQ(mnw.lo_raw_dat[0], JOY_LO_UNSET);
    EXPECT_EQ(mnw.hi_raw_dat[0], JOY_HI_UNSET);
}

TEST_F(JoyTest, PreferenceValuesOutOfRangeActAsNone)
{
    const int a = attach(3, 0, 2);
    JOY_init();
    mnw.joy_AXIS_use[0] = 27;
    mnw.joy_AXIS_use[1] = -5;
    mnw.joy_AXIS_use[2] = 4;
    mnw.lo_raw_dat[2] = NAN;
    mnw.hi_raw_dat[2] = INFINITY;
    mnw.joy_BUTN_use[0] = 119;
    mnw.joy_BUTN_use[1] = -1;
    for (int k = 0; k < 3; k++) axis(a, k, 30);
    button(a, 0, true);
    button(a, 1, true);
    frame();
    // a bound that is no number counts as unset: the axis has seen one value
    EXPECT_FLOAT_EQ(mnw.lo_raw_dat[2], 30.0f);
    EXPECT_FLOAT_EQ(mnw.hi_raw_dat[2], 30.0f);
    EXPECT_FLOAT_EQ(mnw.axis[4], 0.5f);
    for (int c = 0; c < MNW_AXIS_FUNCS; c++) EXPECT_EQ(mnw.assigned[c], c == 4 ? 1 : 0) << c;
    EXPECT_EQ(joy_log_text(), "console");
}

// ---------------------------------------------------------------------------
// Response curve
// ---------------------------------------------------------------------------

TEST_F(JoyTest, CurveTakesNullZoneThenPowerLaw)
{
    struct {
        float null_rat, power_rat, x;
        int joy, tab;
        float want;
    } cases[] = {
        {0.1f, 1.0f, 1.0f, 1, 0, std::pow(0.9f, 1.5f)},  // full deflection: 0.854
        {0.1f, 1.0f, -1.0f, 1, 0, -std::pow(0.9f, 1.5f)},
        {0.1f, 1.0f, 0.1f, 1, 0, 0.0f},
        {0.1f, 1.0f, -0.05f, 1, 0, 0.0f},
        {0.1f, 1.0f, 0.5f, 1, 0, std::pow(0.4f, 1.5f)},
        {0.0f, 0.0f, 0.5f, 1, 0, std::pow(0.5f, 4.5f)},    // sensitivity 0
        {0.0f, 2.0f, -0.5f, 1, 0, -std::pow(0.5f, 1.5f)},  // exponent held at 1.5
        {0.1f, 1.0f, 0.5f, 1, 1, std::pow(0.5f, 1.5f)},    // the tuning tab is open
        {0.1f, 1.0f, 0.5f, 0, 0, std::pow(0.5f, 1.5f)},    // no joystick yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.null_rat << " " << c.power_rat << " " << c.x << " " << c.tab);
        for (int i = 0; i < 3; i++) {
            mnw.joy_null_rat[i] = c.null_rat;
            mnw.joy_power_rat[i] = c.power_rat;
            mnw.has_joy = c.joy;
            mnw.top_win = c.tab ? 14 : 0;
            stg.joyW_tab = c.tab;
            EXPECT_NEAR(JOY_curve(c.x, i), c.want, 1e-6f) << "axis " << i;
        }
    }
    mnw.has_joy = 1;
    mnw.joy_null_rat[0] = 0.1f;
    mnw.joy_power_rat[0] = 1.0f;
    mnw.top_win = 0;
    EXPECT_NEAR(JOY_curve(1.0f, 0), 0.854f, 1e-3f);
    // each flight axis has its own settings
    mnw.joy_null_rat[1] = 0.0f;
    EXPECT_NEAR(JOY_curve(1.0f, 1), 1.0f, 1e-6f);
}

// ---------------------------------------------------------------------------
// Mouse as yoke or look-around
// ---------------------------------------------------------------------------

// The centre of view 1530 on the fixture's screen.
constexpr float CX = 512.0f, CY = 384.0f;

// A click, then the next frame, whose service takes the verdict of the
// click frame's panel pass: `taken` where a panel control took the click.
void click_at(float x, float y, bool taken = false)
{
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = 1;
    JOY_get();
    if (taken) panel_took_click = 1;
    mnw.mouse_clicked = 0;
    JOY_get();
}

TEST_F(JoyTest, ClickNearTheCentreTogglesTheMouseYoke)
{
    frame();  // the centre of this view is known
    struct {
        float dx, dy;
        int toggles;
    } cases[] = {{0, 0, 1}, {100, -100, 1}, {-100, 100, 1}, {100.5f, 0, 0}, {0, -101, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        mnw.mouse_is_joy = 0;
        click_at(CX + c.dx, CY + c.dy);
        EXPECT_EQ(mnw.mouse_is_joy, c.toggles);
        EXPECT_EQ(ren.mouse_look, 0);
    }
    click_at(CX, CY);
    click_at(CX, CY);
    EXPECT_EQ(mnw.mouse_is_joy, 0);
}

// A click that a panel control or an open menu takes never reaches the
// toggle; the next free click does.
TEST_F(JoyTest, AClickAControlOrMenuTakesLeavesTheMouseYoke)
{
    frame();
    mnw.mouse_is_joy = 0;
    click_at(CX + 10.0f, CY - 10.0f, true);
    EXPECT_EQ(mnw.mouse_is_joy, 0) << "a panel control's click";
    mnw.menu_up = 0;
    click_at(CX, CY);
    EXPECT_EQ(mnw.mouse_is_joy, 0) << "a click while a menu is open";
    mnw.menu_up = -1;
    // a click whose frame opens a window is the window's
    mnw.mx = CX;
    mnw.my = CY;
    mnw.mouse_clicked = 1;
    JOY_get();
    mnw.mouse_clicked = 0;
    mnw.top_win = 5;
    JOY_get();
    mnw.top_win = 0;
    JOY_get();
    EXPECT_EQ(mnw.mouse_is_joy, 0) << "a window's click";
    click_at(CX, CY);
    EXPECT_EQ(mnw.mouse_is_joy, 1);
}

TEST_F(JoyTest, MouseYokeIsFullAtHundredUnits)
{
    frame();
    click_at(CX, CY);
    ASSERT_EQ(mnw.mouse_is_joy, 1);
    struct {
        float dx, dy, roll, pitch;
    } cases[] = {{50, 0, 0.5f, 0}, {0, 50, 0, -0.5f}, {100, -100, 1, 1}, {-250, 300, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        mnw.mx = CX + c.dx;
        mnw.my = CY + c.dy;
        frame();
        EXPECT_FLOAT_EQ(mnw.axis[2], c.roll);
        EXPECT_FLOAT_EQ(mnw.axis[1], c.pitch);
        EXPECT_EQ(mnw.assigned[1], 1);
        EXPECT_EQ(mnw.assigned[2], 1);
    }
    // set-up screens keep the mouse to themselves
    mnw.top_win = 5;
    frame();
    EXPECT_EQ(mnw.assigned[1], 0);
}

TEST_F(JoyTest, WithAnotherYokeTheClickTogglesMouseLook)
{
    // each other yoke source counts
    const std::function<void()> sources[] = {
        [] { mnw.has_joy = 1; },
        [] { mnw.eq_pfc_yoke = 1; },
        [] { net.use_ip[14] = 1; },
        [] { net.use_ip[17] = 1; },
        [] { net.getting_rawjoy = 1; },
        [] { net.getting_astab = 1; },
        [] { net.getting_flightcons = 1; },
    };
    int n = 0;
    for (const auto& set : sources) {
        SCOPED_TRACE(n++);
        SetUp();
        frame();
        mnw.mouse_is_joy = 1;
        set();
        click_at(CX + 10, CY - 10);
        EXPECT_EQ(ren.mouse_look, 1);
        EXPECT_EQ(mnw.mouse_is_joy, 0);
        // the view turns with the mouse: half the screen width is 180 degrees
        mnw.mx = CX + 256;
        mnw.my = CY - 96;
        frame();
        EXPECT_FLOAT_EQ(ren.mouse_look_os_psi, 90.0f);
        EXPECT_FLOAT_EQ(ren.mouse_look_os_the, -45.0f);
    }
}

TEST_F(JoyTest, MouseLookInCirclingViewsTurnsTheCircle)
{
    ren.view_type_act = 1519;
    mnw.has_joy = 1;
    frame();
    click_at(CX, CY);
    ASSERT_EQ(ren.mouse_look, 1);
    mnw.mx = CX + 2000;  // held at 180 degrees
    mnw.my = CY + 96;
    frame();
    EXPECT_FLOAT_EQ(ren.circ_psi_rad, -180.0f * con.degtorad);
    EXPECT_FLOAT_EQ(ren.circ_the_rad, 45.0f * con.degtorad);
}

TEST_F(JoyTest, ViewChangeLetsGoOfTheMouse)
{
    ren.view_type_act = 1500;
    veh[0].HUD_ctr_x = 500.0f;
    veh[0].HUD_ctr_y[0] = 300.0f;
    veh[0].HUD_ctr_y[6] = 301.0f;
    veh[0].HUD_ctr_y[2] = 250.0f;
    frame();
    click_at(500, 300);
    ASSERT_EQ(mnw.mouse_is_joy, 1);
    // a view whose centre lies within one unit keeps it
    ren.view_type_act = 1507;
    frame();
    EXPECT_EQ(mnw.mouse_is_joy, 1);
    // scrolling the panel moves the centre too
    ren.view_type_act = 1500;
    mnw.look_up = 30.0f;
    frame();
    EXPECT_EQ(mnw.mouse_is_joy, 0);
    mnw.look_up = 0.0f;
    frame();
    mnw.has_joy = 1;
    click_at(500, 300);
    ASSERT_EQ(ren.mouse_look, 1);
    ren.view_type_act = 1508;
    frame();
    EXPECT_EQ(ren.mouse_look, 0);
}

// ---------------------------------------------------------------------------
// Buttons: edges and the collective head
// ---------------------------------------------------------------------------

TEST_F(JoyTest, EveryPressEdgeComesBeforeAnyReleaseEdge)
{
    const int a = attach(1, 0, 3);
    JOY_init();
    mnw.has_joy = 1;
    mnw.joy_BUTN_use[0] = 39;  // look left while held
    mnw.joy_BUTN_use[2] = 45;
    button(a, 0, true);
    frame();
    EXPECT_EQ(joy_log_text(), "console;menu 1507");
    joy_log_clear();
    button(a, 0, false);
    button(a, 2, true);
    frame();
    EXPECT_EQ(joy_log_text(), "console;menu 1525;menu 1500");
}

TEST_F(JoyTest, ButtonsActOnlyOnceAJoystickOrConsoleYokeIsThere)
{
    const int a = attach(1, 0, 1);
    JOY_init();
    mnw.joy_BUTN_use[0] = 38;
    button(a, 0, true);
    frame();
    EXPECT_EQ(joy_log_text(), "console");
    button(a, 0, false);
    frame();
    mnw.eq_pfc_yoke = 1;
    joy_log_clear();
    button(a, 0, true);
    frame();
    EXPECT_EQ(joy_log_text(), "console;menu 1500");
}

TEST_F(JoyTest, FireButtonFiresWhileHeld)
{
    const int a = attach(1, 0, 1);
    JOY_init();
    mnw.has_joy = 1;
    mnw.joy_BUTN_use[0] = 100;
    in_single_fire();
    button(a, 0, true);
    frame();
    EXPECT_EQ(in_single_fire(), 1);
    EXPECT_EQ(in_contin_fire(), 1);
    frame();
    EXPECT_EQ(in_single_fire(), 0);
    EXPECT_EQ(in_contin_fire(), 1);
    button(a, 0, false);
    frame();
    EXPECT_EQ(in_contin_fire(), 0);
    EXPECT_EQ(in_single_fire(), 0);
    // the keyboard's fire key holds the same state
    start_fire();
    EXPECT_EQ(in_single_fire(), 1);
    EXPECT_EQ(in_single_fire(), 0);
    stop_fire();
    EXPECT_EQ(in_contin_fire(), 0);
}

TEST_F(JoyTest, CollectiveButtonsStepTheThrottleEachFrameHeld)
{
    // two hats: buttons 0-15, then the device's: 29, 30, 31 are its 13, 14, 15
    const int a = attach(1, 2, 22);
    JOY_init();
    veh[0].has_collective = 1;
    mnw.eq_FLcollec = 1;
    flt[0].CONT_thro_ref[0] = 0.8f;
    button(a, 14, true);  // 30: down
    frame();
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.7f, 1e-6f);
    frame();
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.6f, 1e-6f);
    EXPECT_EQ(mnw.n_button_pressed[30], 0);
    button(a, 14, false);
    button(a, 13, true);  // 29: up
    frame();
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.7f, 1e-6f);
    button(a, 15, true);  // 31 with 29: full forward
    frame();
    EXPECT_FLOAT_EQ(flt[0].CONT_thro_ref[0], 1.2f);
    button(a, 13, false);
    button(a, 14, true);  // 31 with 30: closed
    frame();
    EXPECT_FLOAT_EQ(flt[0].CONT_thro_ref[0], 0.0f);
    // without the collective head the buttons are plain buttons
    mnw.eq_FLcollec = 0;
    joy_log_clear();
    frame();
    EXPECT_EQ(joy_log_text(), "console");
}

}  // namespace
