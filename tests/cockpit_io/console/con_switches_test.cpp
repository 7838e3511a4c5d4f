// The console's switch panel, radio heads and autopilot panel, fed through
// the pty.
#include "tests/cockpit_io/console/con_test_support.h"

#include <functional>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_stg.h"
#include "sim/sim_stg.h"

namespace {

// One console message, an id byte followed by a value byte, in the order msg() feeds them.
struct Msg {
    int id, value;
};

}  // namespace

// The same messages are sent with the switch panel off and on. The centre console is enabled in
// both runs, so the port is wanted and opened either way and the switch panel is the one
// difference.
TEST_F(ConTest, SwitchPanelMessagesActOnlyWithTheSwitchPanel)
{
    for (int switches = 0; switches <= 1; switches++) {
        SCOPED_TRACE(switches);
        TearDown();
        SetUp();
        mnw.eq_pfc_centercon = 1;
        mnw.eq_pfc_switches = switches;
        open_port();
        frame();
        out();
        for (Msg m : {Msg{0xDB, 0}, Msg{0xDD, 0}, Msg{0x9A, 15}, Msg{0x93, 0}, Msg{0xF6, 6}, Msg{0xF1, 1}})
            msg(m.id, m.value);
        EXPECT_EQ(stg.battery, switches);
        EXPECT_EQ(stg.generator[0], switches);
        EXPECT_EQ(flt[0].lan_lite, switches);
        // Turning the left selector off leaves the right one, which is 2; without the panel
        // SetUp's 0 stays.
        EXPECT_EQ(stg.fuel_tank_sel, switches ? 2 : 0);
        // The number is a press count times 100 plus the button's code: first press, code 11,
        // gives 111.
        EXPECT_EQ(net.last_PFC_auto_button_input, switches ? 111 : 0);
        EXPECT_EQ(joy_log_text(), switches ? joy_slot(18) : "");
    }
}

// Each case gets a fresh fixture, prepares a state, feeds its messages one per frame and then
// checks the outcome. The order matters: set() runs after the port is open, so nothing in opening
// it can overwrite the values.
TEST_F(ConTest, SwitchAndRadioMessages)
{
    struct Case {
        const char* what;
        // Several ids mean something else, or nothing, when the centre console is present, so each
        // case names its setting.
        int centercon;
        std::function<void()> set;
        std::vector<Msg> msgs;
        // Evaluated after the last message, when the clock has already moved on. The starter case
        // can therefore compare with the current totl_time plus 10.
        std::function<bool()> check;
    };
    // For values out of range the expected result is what SetUp left, such as 0 for ignition and
    // 0.5 for cowl flaps. Knobs either wrap or stop at a limit: a heading of 1 less 3 becomes 358,
    // 108.50 MHz less 1 becomes 117.50, and 9850 fpm stops at 9900. A transponder digit wraps from
    // 0 to 7 without touching its neighbours, 1200 to 1270. The altitude results fit rounding 1250
    // to 1300 before the step of 100, giving 1200 down and 1400 up.
    const std::vector<Case> cases = {
        {"lights by bits", 0, [] {}, {{0x9A, 0x0B}}, [] { return flt[0].nav_lite && flt[0].bea_lite && flt[0].str_lite && !flt[0].lan_lite && flt[0].tax_lite; }},
        {"starter of a jet engine runs 10 s", 0, [] { veh[0].engn_type[1] = 4; }, {{0x92, 2}}, [] { return std::fabs(stg.start_time[1] - (mnw.totl_time + 10.0f)) < 1e-3f; }},
        {"starter only without the centre console", 1, [] { stg.start_time[0] = 0.0f; }, {{0x92, 1}}, [] { return stg.start_time[0] == 0.0f; }},
        {"ignition 3", 0, [] {}, {{0x99, 3}}, [] { return flt[0].CONT_ignition[1] == 3; }},
        {"ignition out of range", 0, [] {}, {{0x98, 4}}, [] { return flt[0].CONT_ignition[0] == 0; }},
        {"cowl flaps 2 open", 0, [] {}, {{0x96, 2}}, [] { return flt[0].CONT_cowl[1] == 1.0f; }},
        {"cowl value out of range", 0, [] {}, {{0x91, 3}}, [] { return flt[0].CONT_cowl[0] == 0.5f; }},
        {"carburettor heat on", 0, [] {}, {{0xD4, 0}}, [] { return flt[0].CONT_heat[7] == 1.0f; }},
        {"gear up with the handle down", 0, [] {}, {{0xD2, 0}, {0xC2, 0}}, [] { return joy_log_text() == "dash 20 0"; }},
        {"flaps up, down", 0, [] {}, {{0x90, 1}, {0x90, 2}, {0x90, 3}}, [] { return joy_log_text() == joy_slot(62) + ";" + joy_slot(63); }},
        {"fuel selector left 2: both feed", 0, [] {}, {{0x93, 2}}, [] { return con_st.lft_sel == 4 && stg.fuel_tank_sel == 4 && stg.fuel_tank_xfr == 0; }},
        {"fuel selector left 3: transfer", 0, [] {}, {{0x93, 3}}, [] { return stg.fuel_tank_sel == 2 && stg.fuel_tank_xfr == 2; }},
        {"fuel selector right 1", 0, [] {}, {{0x97, 1}}, [] { return stg.fuel_tank_sel == 1 && stg.fuel_tank_xfr == 1; }},
        {"fuel selectors off", 0, [] {}, {{0x93, 0}, {0x97, 0}}, [] { return stg.fuel_tank_sel == 0 && stg.fuel_tank_xfr == 0; }},
        {"fuel selector value 4 does nothing", 0, [] {}, {{0x93, 4}}, [] { return con_st.lft_sel == 1 && stg.fuel_tank_sel == 4; }},
        {"fuel transfer message", 0, [] {}, {{0x97, 0x11}}, [] { return stg.fuel_tank_xfr == 1; }},
        {"heading bug big step down wraps", 0, [] { nav.hdg_hold_mag = 1.0f; }, {{0xF8, 0x12}}, [] { return nav.hdg_hold_mag == 358.0f; }},
        {"altimeter up and limited", 0, [] { nav.baro_setting_HG = 34.995f; }, {{0xE8, 0x13}}, [] { return nav.baro_setting_HG == 35.0f; }},
        {"decision height down, not below 0", 0, [] { veh[0].has_radalt = 1; nav.radalt_bug_ft = 5.0f; }, {{0xF8, 0x10}}, [] { return nav.radalt_bug_ft == 0.0f; }},
        {"ADF card without a radio altimeter", 0, [] {}, {{0xF8, 0x10}}, [] { return nav.CARD_mag[2] == 2.0f; }},
        {"knob B with an HSI", 0, [] { veh[0].has_hsi = 1; nav.OBS_mag[1] = 10.0f; }, {{0xE8, 0x14}}, [] { return nav.OBS_mag[1] == 12.0f; }},
        {"knob A without an HSI", 0, [] { flt[0].dg_drift[0] = 5.0f; }, {{0xE8, 0x01}}, [] { return flt[0].dg_drift[0] == 4.0f; }},
        {"knob value 6 does nothing", 0, [] { nav.OBS_mag[0] = 10.0f; }, {{0xE8, 6}, {0xE8, 0x16}}, [] { return nav.OBS_mag[0] == 10.0f && nav.hdg_hold_mag == 0.0f; }},
        {"COM1 standby inner knob up", 0, [] { nav.CfreqSTDBY[0] = 11800; }, {{0xE0, 4}}, [] { return nav.CfreqSTDBY[0] == 11802; }},
        {"NAV2 standby outer knob down wraps", 0, [] { nav.NfreqSTDBY[1] = 10850; }, {{0xF3, 3}}, [] { return nav.NfreqSTDBY[1] == 11750; }},
        {"NAV1 swap", 0, [] { nav.Nfreq[0] = 11030; nav.NfreqSTDBY[0] = 11170; }, {{0xF1, 1}}, [] { return nav.Nfreq[0] == 11170 && nav.NfreqSTDBY[0] == 11030; }},
        {"COM2 audio twice", 0, [] {}, {{0xF2, 2}, {0xF2, 2}}, [] { return nav.audio_sel == 99; }},
        {"ADF standby knob wraps, timer hidden", 0, [] { nav.NfreqSTDBY[2] = 10; con_st.adf_timer_showing = 1; }, {{0xF5, 3}}, [] { return nav.NfreqSTDBY[2] == 990 && !con_st.adf_timer_showing; }},
        {"ADF BFO, antenna, timer", 0, [] {}, {{0xF5, 5}, {0xF5, 6}, {0xF5, 7}}, [] { return con_st.adf_ant && con_st.adf_bfo && con_st.adf_timer_running && con_st.adf_timer_showing; }},
        {"head value 9 does nothing", 0, [] { nav.power[0] = 0; }, {{0xF0, 9}, {0xE0, 9}}, [] { return nav.power[0] == 0 && nav.CfreqSTDBY[0] == 0; }},
        {"DME on NAV2, frequency mode, RMI", 0, [] {}, {{0xF4, 6}, {0xF4, 8}, {0xF4, 9}}, [] { return nav.power[5] == 1 && nav.DME_01 == 1 && nav.DME_mode == 1 && nav.RMIsel == 1; }},
        {"transponder mode 3, then 5 ignored", 0, [] {}, {{0x94, 3}, {0x94, 5}}, [] { return stg.tran_mode == 3; }},
        {"transponder third digit down wraps", 0, [] { nav.transponder = 1200; }, {{0xF7, 7}}, [] { return nav.transponder == 1270; }},
        {"GPS keys without the centre console", 0, [] {}, {{0xE9, 10}}, [] { return veh[0].has_alt_set == 1; }},
        {"speed bug with the centre console", 1, [] { nav.asi_hold_kts_mac = 250.0f; }, {{0xE9, 11}, {0xF9, 12}}, [] { return nav.asi_hold_kts_mac == 259.0f; }},
        {"Mach bug", 1, [] { nav.km_is_mach = 1; nav.asi_hold_kts_mac = 0.8f; }, {{0xE9, 11}}, [] { return std::fabs(nav.asi_hold_kts_mac - 0.9f) < 1e-5f; }},
        {"standard altimeter", 1, [] {}, {{0xF9, 10}}, [] { return nav.baro_setting_HG == 29.92f; }},
        {"altitude dial 1250 down", 0, [] { nav.alt_hold_ft_dial = 1250.0f; }, {{0xF9, 15}}, [] { return nav.alt_hold_ft_dial == 1200.0f && nav.alt_hold_ft_use == 1200.0f; }},
        {"altitude dial 1250 up", 0, [] { nav.alt_hold_ft_dial = 1250.0f; }, {{0xE9, 15}}, [] { return nav.alt_hold_ft_dial == 1400.0f && nav.alt_hold_ft_use == 1400.0f; }},
        {"vertical speed held within 9900", 0, [] { nav.vvi_hold_fpm = 9850.0f; }, {{0xE9, 16}}, [] { return nav.vvi_hold_fpm == 9900.0f; }},
        {"avionics off sends the start-up again", 0, [] {}, {{0xCC, 0}}, [] { return stg.avionics == 0 && con_st.panel_inited == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        mnw.eq_pfc_switches = 1;
        mnw.eq_pfc_centercon = c.centercon;
        open_port();
        // Marks the start-up sequence as already sent. The avionics case depends on it, since it
        // expects the message to put this back to 0.
        con_st.panel_inited = 1;
        c.set();
        // Drops anything logged while the case was being prepared, because some checks compare the
        // entire log.
        joy_log_clear();
        for (Msg m : c.msgs) msg(m.id, m.value);
        EXPECT_TRUE(c.check());
    }
}

// One debounce time is shared by different message ids, so a press can be swallowed because of
// another button. The two halves show one message with and without the centre console, which
// changes both its meaning and whether the autopilot code gets through.
TEST_F(ConTest, OneDebounceForEveryButton)
{
    mnw.eq_pfc_switches = 1;
    open_port();
    con_st.panel_inited = 1;
    // 0xF9 value 1 steps the HSI source and is also autopilot code 17, which
    // the same message's debounce swallows.
    msg(0xF9, 1);
    EXPECT_EQ(nav.HSIsel, 1);
    EXPECT_EQ(net.last_PFC_auto_button_input, 0);
    EXPECT_EQ(joy_log_text(), "");

    // Two buttons 0.1 s apart: the first only.
    joy_log_clear();
    msg(0xB5, 0, 0.2f);
    // This press comes 0.1 s after the accepted one and is dropped although the id differs. The
    // repeat below comes 0.3 s after it and counts.
    msg(0xF0, 0, 0.1f);
    EXPECT_EQ(joy_log_text(), joy_slot(0));
    EXPECT_EQ(nav.power[0], 0);
    msg(0xF0, 0, 0.2f);
    EXPECT_EQ(nav.power[0], 1);

    // With the centre console the message is full throttle.
    TearDown();
    SetUp();
    mnw.eq_pfc_switches = mnw.eq_pfc_centercon = 1;
    open_port();
    con_st.panel_inited = 1;
    msg(0xF9, 1);
    EXPECT_EQ(nav.HSIsel, 0);
    // 1.2 is the forward throttle maximum from SetUp, sent once for each of the two engines.
    EXPECT_EQ(joy_log_text(), "thro 0 1.2;thro 1 1.2");
    // Nothing has used up the debounce this time, so code 17 arrives as the first press, 117.
    EXPECT_EQ(net.last_PFC_auto_button_input, 117);
}

// Without the toggle option the brake stays on for one second after the last brake message. With
// the option each accepted message flips it and time has no effect.
TEST_F(ConTest, ParkingBrakeHoldsOneSecondOrToggles)
{
    mnw.eq_pfc_switches = 1;
    open_port();
    con_st.panel_inited = 1;
    msg(0xD5, 0);
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    // Id 0 serves just to run a frame with a harmless message. The brake is 0.5 s old here and 1.1
    // s old after the next one, which releases it.
    msg(0x00, 0, 0.5f);
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    msg(0x00, 0, 0.6f);
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
    // With no recent brake message the console clears the brake on the next frame, even when
    // something else set it.
    flt[0].parkbrake = 1.0f;  // from the keyboard
    msg(0x00, 0, 0.1f);
    EXPECT_EQ(flt[0].parkbrake, 0.0f);

    mnw.eq_pfc_brake_tog = 1;
    msg(0xD5, 0);
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    msg(0xD5, 0, 0.1f);  // inside the debounce
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    // 0.3 s after the accepted message, so this one flips the brake off.
    msg(0xD5, 0, 0.2f);
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
    msg(0x00, 0, 3.0f);
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
}

// The steps build on each other: the press count and the modes run on from one message to the
// next, so inserting or moving a message changes the numbers expected later.
TEST_F(ConTest, AutopilotPanel)
{
    mnw.eq_pfc_switches = 1;
    veh[0].has_SC_fd = 1;
    open_port();
    con_st.panel_inited = 1;

    // The autothrottle switch: on only when it turns on.
    msg(0x9C, 2);
    EXPECT_EQ(stg.ice_all, 1);
    EXPECT_EQ(net.last_PFC_auto_button_input, 0);
    msg(0x9C, 3);
    EXPECT_EQ(nav.mode_thro, 10);
    EXPECT_EQ(net.last_PFC_auto_button_input, 123);
    // Put back by hand to show that a switch still on does not act again; neither the mode nor the
    // press number moves.
    nav.mode_thro = 9;
    msg(0x9C, 3);
    EXPECT_EQ(nav.mode_thro, 9);
    EXPECT_EQ(net.last_PFC_auto_button_input, 123);
    // 0x09 is 8 + 1: bit 1 stays on and stays silent, while bit 8 gives code 21 as the second
    // press, 221. The following 0 turns bit 1 off, which gives code 24 as the third, 324.
    msg(0x9C, 0x09);  // bit 8 acts on every message
    EXPECT_EQ(net.last_PFC_auto_button_input, 221);
    msg(0x9C, 0);
    EXPECT_EQ(stg.ice_all, 0);
    EXPECT_EQ(net.last_PFC_auto_button_input, 324);

    // The press counter in the hundreds runs to 900, then starts at 0.
    for (int k = 4; k <= 9; k++) {
        msg(0xF6, 5);
        EXPECT_EQ(net.last_PFC_auto_button_input, k * 100 + 10);
    }
    msg(0xF6, 5);
    EXPECT_EQ(net.last_PFC_auto_button_input, 10);

    // Flight director, engage, altitude modes, back course, yaw damper.
    joy_log_clear();
    // This button switches the flight director on from 0, but turns it off from the engaged state
    // 2.
    msg(0xF6, 3);
    EXPECT_EQ(nav.mode_fdir, 1);
    msg(0xF6, 0);
    EXPECT_EQ(nav.mode_fdir, 2);
    msg(0xF6, 3);
    EXPECT_EQ(nav.mode_fdir, 0);
    nav.alt_hold_ft_dial = 5000.0f;
    msg(0xF9, 14);
    EXPECT_EQ(nav.mode_alt_, 15);
    EXPECT_EQ(nav.alt_hold_ft_use, 5000.0f);
    // The two altitude buttons differ in their source: the one above takes the dialled altitude,
    // this one the indicated altitude of the moment.
    flt[0].h_ind_ft = 3210.0f;
    msg(0xF6, 4);
    EXPECT_EQ(nav.alt_hold_ft_use, 3210.0f);
    msg(0xF6, 8);
    EXPECT_EQ(nav.loc_is_back, 1);
    // SetUp does not set the yaw damper, so the toggle is checked against the value read here.
    const int yd = stg.yaw_damper_on;
    msg(0x9C, 4);
    EXPECT_EQ(stg.yaw_damper_on, !yd);
    EXPECT_EQ(joy_log_text(), joy_slot(9) + ";" + joy_slot(15));

    // The altitude-select buttons: a press steps once, even when debounced.
    nav.alt_hold_ft_dial = 1000.0f;
    con_st.call = 1;  // away from the held button's every-30th step
    msg(0xF6, 2);
    EXPECT_EQ(nav.alt_hold_ft_dial, 1100.0f);
    EXPECT_EQ(con_st.up_trimming, 1);
    msg(0xE6, 2);
    EXPECT_EQ(con_st.up_trimming, 0);
    // Only 0.05 s after the release: the held flag is refused by the debounce, yet the dial still
    // steps from 1100 to 1200.
    msg(0xF6, 2, 0.05f);
    EXPECT_EQ(con_st.up_trimming, 0);
    EXPECT_EQ(nav.alt_hold_ft_dial, 1200.0f);
    EXPECT_EQ(nav.alt_hold_ft_use, 1200.0f);

    // The test button holds the annunciator test while down.
    msg(0xF6, 9);
    EXPECT_FLOAT_EQ(nav.auto_test_timeout, mnw.totl_time + 1.0f);
    msg(0xE6, 9);
    // While the button is down the timeout is kept one second ahead of the clock. After the
    // release it must stand still, even three seconds later.
    const float held = nav.auto_test_timeout;
    msg(0x00, 0, 3.0f);
    EXPECT_EQ(nav.auto_test_timeout, held);
}

// The repeated start-up sequence goes through the same slot comparison as a cycle, so it is not
// sent in full: B1 and B5 already stand in their places. It is also one slot shorter, so the tenth
// slot keeps A9 00 and the last cycle omits it.
TEST_F(ConTest, AvionicsMessageRepeatsTheStartUpSequence)
{
    mnw.eq_pfc_switches = 1;
    open_port();
    frame();
    frame();
    frame();
    out();
    msg(0xDC, 0);  // decoded after the frame's output
    EXPECT_EQ(stg.avionics, 1);
    EXPECT_EQ(out(), "");
    frame();
    // The start-up slots that differ from the last cycle's slots there.
    EXPECT_EQ(out(), "78 FA B0 B2 B3 B4 B6 B7");
    frame();
    EXPECT_EQ(out(), "A0 B6 B3 B0 B2 B4 C7 00 00 00");
}
