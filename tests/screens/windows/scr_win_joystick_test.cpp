// Window 14: the calibration scales, the self-sizing null zones and the live
// picture of tab 1, the equipment and console port of tab 2.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "cockpit_io/cockpit_io.h"
#include "platform/host/host.h"
#include "records/rec_flight.h"
#include "records/rec_net.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "tests/screens/scr_harness.h"
#include "tests/support/pty_port.h"

namespace {

// The translucent fills (colour 40, alpha 0.4) a frame drew.
std::vector<btn_box> cal_fills(const btn_frame& f)
{
    std::vector<btn_box> out;
    for (const btn_box& b : f.elements())
        if (b.color == 40 && std::fabs(b.alpha - 0.4f) < 0.01f) out.push_back(b);
    return out;
}

// The fill whose lower-left corner is nearest (x, y).
btn_box cal_fill_at(const btn_frame& f, float x, float y)
{
    btn_box best{};
    float d = 1e9f;
    for (const btn_box& b : cal_fills(f)) {
        const float e = std::fabs(b.x0 - x) + std::fabs(b.y0 - y);
        if (e < d) d = e, best = b;
    }
    EXPECT_LT(d, 0.01f) << "no fill at " << x << ", " << y;
    return best;
}

TEST(CalibrationScale, ShapesOfTheThreeTypes)
{
    ASSERT_TRUE(scr_open(14));
    const struct {
        int type;
        float ox, oy, odx, ody;  // outline
        float fx, fy, fdx, fdy;  // fill
        float base;              // label's pen height
    } cases[] = {
        {0, 149, 249, 101, 101, 175, 285, 50, 30, 290},
        {1, 149, 289, 101, 21, 175, 290, 50, 20, 280},
        {2, 189, 299, 21, 101, 190, 300, 20, 30, 290},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const btn_frame f = btn_capture([&] {
            util_cal_scale(c.type, 200, 300, 0.5f, 0.3f, "abc");
            return 0;
        });
        ASSERT_EQ(f.lines.size(), 4u);  // the outline, at its pixel centres
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const btn_line& l : f.lines) {
            EXPECT_EQ(l.color, 40);
            x0 = std::min({x0, l.x0, l.x1}), x1 = std::max({x1, l.x0, l.x1});
            y0 = std::min({y0, l.y0, l.y1}), y1 = std::max({y1, l.y0, l.y1});
        }
        EXPECT_FLOAT_EQ(x0, c.ox + 0.5f);
        EXPECT_FLOAT_EQ(y0, c.oy + 0.5f);
        EXPECT_FLOAT_EQ(x1 - x0, c.odx - 1.0f);
        EXPECT_FLOAT_EQ(y1 - y0, c.ody - 1.0f);
        const btn_box fill = cal_fill_at(f, c.fx, c.fy);
        EXPECT_FLOAT_EQ(fill.x1 - fill.x0, c.fdx);
        EXPECT_FLOAT_EQ(fill.y1 - fill.y0, c.fdy);
        EXPECT_EQ(f.text(c.base), "abc");
        EXPECT_NEAR(f.text_x(c.base), 200.0f - str_dx("abc") / 2.0f, 1.0f);
    }
    // any other type: only the centred label
    const btn_frame f = btn_capture([] {
        util_cal_scale(7, 200, 300, 0.5f, 0.3f, "abc");
        return 0;
    });
    EXPECT_TRUE(f.lines.empty());
    EXPECT_TRUE(cal_fills(f).empty());
    EXPECT_EQ(f.text(290), "abc");
}

class JoystickWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        stg.joyW_tab = tab_;
        ASSERT_TRUE(scr_open(14));
        // a stick attached: the page pictures its inputs
        JOY_init();
        stick_ = HOST_joy_attach_virtual(4, 0, 0);
        ASSERT_GE(stick_, 0);
        JOY_get();
        ASSERT_EQ(JOY_devices(), 1);
        for (float& a : mnw.axis) a = 0.0f;
        for (int k = 0; k < 3; k++) {
            mnw.joy_null_rat[k] = 0.0f;
            mnw.joy_power_rat[k] = 0.5f;
            mnw.damp_rat[k] = 0.0f;
        }
        mnw.prd_UI = 0.02f;
        mnw.puff1 = 0;
        mnw.eq_pfc_yoke = mnw.eq_pfc_pedals = mnw.eq_pfc_throt = 0;
        mnw.eq_pfc_centercon = mnw.eq_pfc_switches = mnw.eq_pfc_brake_tog = 0;
        net.ser_com = 0;
    }
    void TearDown() override
    {
        if (stick_ >= 0) HOST_joy_detach_virtual(stick_);
        JOY_get();
        slider_grabbed = 0;
        mnw.now_dragging = 0;
        stg.joyW_tab = 0;
    }
    int tab_ = 1;
    int stick_ = -1;
};

// With no stick and no console the input tab pictures nothing and sizes no
// zone: it says there is no device, and the stick-still note goes with the
// picture.
TEST_F(JoystickWindow, TheInputTabWithoutADeviceSaysSo)
{
    mnw.framerateOK = 1;  // T279: the zones are sized while the stick is held still
    for (const char* with : {"a stick", "nothing", "the console's yoke"}) {
        SCOPED_TRACE(with);
        if (std::string(with) != "a stick") {
            HOST_joy_detach_virtual(stick_);
            stick_ = -1;
            JOY_get();
            ASSERT_EQ(JOY_devices(), 0);
        }
        mnw.eq_pfc_yoke = std::string(with) == "the console's yoke";
        const btn_frame f = scr_draw(manage_joy);
        const bool pictured = std::string(with) != "nothing";
        // the outlines of the stick box, the yaw bar, the 23 bars and the two markers
        std::size_t outline_sides = 0;
        for (const btn_line& l : f.lines) outline_sides += l.color == 40;
        EXPECT_EQ(outline_sides, pictured ? 27u * 4u : 0u);
        EXPECT_EQ(f.text(210) == "T279", pictured) << f.text(210);
        EXPECT_EQ(f.text(380) == "T386", !pictured) << f.text(380);  // no joystick attached
    }
}

TEST_F(JoystickWindow, NullZonesJumpToTheDeflectionAndShrinkWhileCentred)
{
    EXPECT_EQ(mnw.win_dx, 1024);
    EXPECT_EQ(mnw.win_dy, 768);
    // full pitch: exactly 0.2 in the same frame, the box 20 units high
    mnw.axis[1] = 1.0f;
    mnw.axis[2] = 0.1f;
    btn_frame f = scr_draw(manage_joy);
    EXPECT_EQ(mnw.joy_null_rat[0], 0.2f);
    btn_box box = cal_fill_at(f, 126.0f - 5.0f, 334.0f - 10.0f);
    EXPECT_FLOAT_EQ(box.y1 - box.y0, 20.0f);
    EXPECT_FLOAT_EQ(box.x1 - box.x0, 10.0f);
    // centred for 50 frames at 0.02 s: 0.2 x 0.98^50
    mnw.axis[1] = mnw.axis[2] = 0.0f;
    for (int i = 0; i < 50; i++) scr_draw(manage_joy);
    EXPECT_NEAR(mnw.joy_null_rat[0], 0.2f * std::pow(0.98f, 50.0f), 1e-5f);
    EXPECT_NEAR(mnw.joy_null_rat[0], 0.073f, 0.001f);

    // a deflection above the zone raises it, one inside lets it decay
    const struct {
        int axis;
        float zone, deflection, after;
    } cases[] = {
        {1, 0.05f, 0.1f, 0.1f},
        {2, 0.05f, -0.1f, 0.1f},
        {3, 0.05f, 0.04f, 0.05f * 0.98f},
        {2, 0.05f, -0.9f, 0.2f},
        {3, 0.0f, 1.0f, 0.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axis);
        for (float& a : mnw.axis) a = 0.0f;
        for (float& z : mnw.joy_null_rat) z = 0.0f;
        mnw.joy_null_rat[c.axis - 1] = c.zone;
        mnw.axis[c.axis] = c.deflection;
        f = scr_draw(manage_joy);
        EXPECT_FLOAT_EQ(mnw.joy_null_rat[c.axis - 1], c.after);
        for (int k = 0; k < 3; k++) {
            if (k != c.axis - 1) {
                EXPECT_EQ(mnw.joy_null_rat[k], 0.0f);
            }
        }
    }
    // full yaw: the yaw bar's fill 20 wide about the stick's centre
    box = cal_fill_at(f, 126.0f - 10.0f, 264.0f - 10.0f);
    EXPECT_FLOAT_EQ(box.x1 - box.x0, 20.0f);
}

TEST_F(JoystickWindow, DampingSlidersShowTheComplement)
{
    mnw.damp_rat[0] = 0.25f;
    btn_frame f = scr_draw(manage_joy);
    EXPECT_EQ(mnw.damp_rat[0], 0.25f);
    const std::vector<btn_box> knobs = scr_cut(f, BTN_EL_HSLIDE_KNOB);
    ASSERT_EQ(knobs.size(), 6u);
    // the fourth slider is pitch damping, on the track 330 ... 490
    EXPECT_FLOAT_EQ((knobs[3].x0 + knobs[3].x1) / 2, 330.0f + 0.75f * 160.0f);
    EXPECT_FLOAT_EQ((knobs[0].x0 + knobs[0].x1) / 2, 30.0f + 0.5f * 160.0f);
    // dragged to the right end: no damping
    scr_drag(manage_joy, 500.0f, 620.0f);
    EXPECT_EQ(mnw.damp_rat[0], 0.0f);
    EXPECT_EQ(mnw.damp_rat[1], 0.0f);
    scr_release(manage_joy, 500.0f, 620.0f);
    scr_drag(manage_joy, 30.0f + 40.0f, 580.0f);
    EXPECT_FLOAT_EQ(mnw.joy_power_rat[1], 0.25f);
    EXPECT_EQ(mnw.damp_rat[0], 0.0f);
}

TEST_F(JoystickWindow, ConsoleValuesReplaceTheJoysticksAfterTheZones)
{
    mnw.eq_pfc_yoke = 1;
    mnw.eq_pfc_pedals = 1;
    mnw.eq_pfc_throt = 1;
    mnw.YK_ptch = 0.5f;
    mnw.YK_roll = -0.25f;
    mnw.YK_hdng = 0.125f;
    flt[0].l_brake_add = 0.3f;
    flt[0].r_brake_add = 0.6f;
    veh[0].throt_max_FWD = 1.0f;
    veh[0].RSC_mingreen_PROP = veh[0].RSC_redline_PROP = 200.0f;
    for (int i = 0; i < 4; i++) {
        flt[0].CONT_thro_ref[i] = 0.1f * (float)i;
        flt[0].CONT_prop_rsc[i] = 150.0f;
        flt[0].CONT_mixt[i] = 0.9f;
    }
    flt[0].CONT_thro_ref[0] = 1.2f;
    flt[0].CONT_heat[0] = 0.7f;
    const btn_frame f = scr_draw(manage_joy);

    // the zones were sized from the joystick's centred stick
    for (int k = 0; k < 3; k++) EXPECT_EQ(mnw.joy_null_rat[k], 0.0f);
    EXPECT_EQ(mnw.axis[1], 0.5f);
    EXPECT_EQ(mnw.axis[2], -0.25f);
    EXPECT_EQ(mnw.axis[3], 0.125f);
    EXPECT_EQ(mnw.axis[6], 0.3f);
    EXPECT_EQ(mnw.axis[7], 0.6f);
    EXPECT_FLOAT_EQ(mnw.axis[16], 0.1f);
    EXPECT_EQ(mnw.axis[10], 0.7f);
    // throttle 1 at 1.2 reaches 20 units past its scale; equal prop limits
    // stand the prop bars at half height
    EXPECT_FLOAT_EQ(cal_fill_at(f, 256.0f - 10.0f, 284.0f).y1 - 284.0f, 120.0f);
    for (float x : {406.0f, 436.0f, 466.0f, 496.0f})
        EXPECT_FLOAT_EQ(cal_fill_at(f, x - 10.0f, 284.0f).y1 - 284.0f, 50.0f) << x;
    EXPECT_FLOAT_EQ(cal_fill_at(f, 586.0f - 10.0f, 284.0f).y1 - 284.0f, 90.0f);
    EXPECT_FLOAT_EQ(cal_fill_at(f, 196.0f - 10.0f, 284.0f).y1 - 284.0f, 60.0f);
    // the prop limits apart: a linear scale
    veh[0].RSC_redline_PROP = 250.0f;
    veh[0].RSC_mingreen_PROP = 150.0f;
    for (int i = 0; i < 4; i++) flt[0].CONT_prop_rsc[i] = 275.0f;
    scr_draw(manage_joy);
    EXPECT_FLOAT_EQ(mnw.axis[19], 1.25f);
    // labels under the bars, the stick marker where the yoke points
    EXPECT_NE(f.text(274).find("l-brk"), std::string::npos);
    EXPECT_NE(f.text(244).find("ailn-elev-rudd"), std::string::npos);
    EXPECT_NE(f.text(210).find(mnw.framerateOK ? "T279" : "T280"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Tab 2
// ---------------------------------------------------------------------------

class EquipmentTab : public JoystickWindow {
protected:
    void SetUp() override
    {
        tab_ = 2;
        JoystickWindow::SetUp();
        ASSERT_GE(com1.master, 0);
        ASSERT_GE(com2.master, 0);
        HOST_serial_set_path(0, com1.slave.c_str());
        HOST_serial_set_path(1, com2.slave.c_str());
        mnw.eq_ped_nobrk = 1;
        mnw.eq_ped_wibrk = 0;
        stl.text[167] = "COM1-COM2";  // the lists keep their values within their items
        stl.text[159] = "none-first-second";
    }
    void TearDown() override
    {
        mnw.eq_pfc_yoke = mnw.eq_pfc_pedals = mnw.eq_pfc_throt = 0;
        mnw.eq_pfc_centercon = mnw.eq_pfc_switches = 0;
        close_hardware_out();
        alert_trial = 0;
        scr_texts();
        JoystickWindow::TearDown();
    }
    void tick()
    {
        mnw.puff1 = 1;
        scr_draw(manage_joy);
        mnw.puff1 = 0;
    }
    pty_port com1, com2;
};

TEST_F(EquipmentTab, PedalsHaveToeBrakesAndThePortFollowsTheChoices)
{
    scr_click(manage_joy, 160.0f, 434.0f + 4.0f);
    EXPECT_EQ(mnw.eq_pfc_pedals, 1);
    EXPECT_EQ(mnw.eq_ped_nobrk, 0);
    EXPECT_EQ(mnw.eq_ped_wibrk, 1);
    EXPECT_FALSE(com1.held_open());  // only on the one-second tick
    tick();
    EXPECT_TRUE(com1.held_open());
    EXPECT_FALSE(com2.held_open());
    // COM2 from the next tick on
    net.ser_com = 1;
    scr_draw(manage_joy);
    EXPECT_TRUE(com1.held_open());
    tick();
    EXPECT_FALSE(com1.held_open());
    EXPECT_TRUE(com2.held_open());
    // nothing of the console chosen: closed at the next tick, for good
    mnw.eq_pfc_pedals = 0;
    scr_draw(manage_joy);
    EXPECT_TRUE(com2.held_open());
    tick();
    EXPECT_FALSE(com2.held_open());
    tick();
    EXPECT_FALSE(com1.held_open());
    EXPECT_FALSE(com2.held_open());
    EXPECT_EQ(mnw.eq_ped_wibrk, 1);  // left as the pedals left them
}

TEST_F(EquipmentTab, APortThatWillNotOpenIsReportedOnceAndRetriedOnAChange)
{
    HOST_serial_set_path(1, "/nonexistent/port");
    net.ser_com = 1;
    mnw.eq_pfc_yoke = 1;
    alert_trial = 1;
    alert_trial_verdict.clear();
    tick();
    EXPECT_NE(alert_trial_verdict.find("COM2"), std::string::npos) << alert_trial_verdict;
    alert_trial_verdict.clear();
    tick();
    tick();
    EXPECT_EQ(alert_trial_verdict, "");
    // another port: opens at the next tick, and is reopened at every tick
    net.ser_com = 0;
    tick();
    EXPECT_TRUE(com1.held_open());
    tick();
    EXPECT_TRUE(com1.held_open());
    EXPECT_EQ(alert_trial_verdict, "");
    // back to the bad port: tried again, reported again
    net.ser_com = 1;
    tick();
    EXPECT_FALSE(com1.held_open());
    EXPECT_NE(alert_trial_verdict, "");
}

TEST_F(EquipmentTab, MultiRenderFieldsHeldInRange)
{
    ren.elum_renders = 4;
    ren.elum_ref_psi = 170.0f;
    ren.elum_ref_phi = -175.0f;
    ren.elum_dx = 0;
    scr_draw(manage_joy);
    EXPECT_EQ(ren.elum_dx, 1);
    // renders: one digit at 180, the psi field's hundreds at 150
    scr_click(manage_joy, 185.0f, 85.0f + 10.0f);
    EXPECT_EQ(ren.elum_renders, 4);
    scr_click(manage_joy, 155.0f, 35.0f + 10.0f);
    EXPECT_EQ(ren.elum_ref_psi, 180.0f);
    scr_click(manage_joy, 255.0f, 35.0f - 5.0f);
    EXPECT_EQ(ren.elum_ref_phi, -180.0f);
    ren.elum_ref_the = 400.0f;
    scr_draw(manage_joy);
    EXPECT_EQ(ren.elum_ref_the, 180.0f);
}

}  // namespace
