// The console's yoke, toe brakes and throttle quadrant, fed through the pty.
#include "tests/cockpit_io/console/con_test_support.h"

#include <cmath>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_stg.h"
#include "sim/sim_stg.h"

// Sends raw bytes through the pty, runs a frame and checks what the decoder did to the yoke,
// brakes, levers and trim. A message is an identifier followed by its value, and msg() sends one
// such pair. The equipment settings in mnw decide which identifiers take effect, so tests set them
// before the port is opened. Tables that need a fresh start for each row call TearDown and SetUp
// themselves.
TEST_F(ConTest, EveryByteIsAnIdentifierWithTheNextAsValueAcrossReads)
{
    mnw.eq_pfc_yoke = 1;
    mnw.eq_pfc_pedals = 1;
    open_port();
    // 0x80's value is 0x81, which is itself the pitch identifier with 0x00.
    feed({0x80, 0x81, 0x00});
    frame();
    // The first byte takes 0x81, or 129, as its value: 2 x 129 / 255 - 1 is about 0.012, just off
    // centre. The same byte then serves as the pitch identifier with value 0, which is full travel
    // the other way from 255.
    EXPECT_FLOAT_EQ(mnw.YK_roll, JOY_curve(2.0f * 0x81 / 255.0f - 1.0f, 1));
    EXPECT_FLOAT_EQ(mnw.YK_ptch, -1.0f);

    // A toe-brake identifier last in a read waits for the next read's first
    // byte instead of braking with 0.
    feed({0x8A});
    frame();
    EXPECT_FLOAT_EQ(flt[0].r_brake_add, 0.0f);
    feed({90});
    frame();
    // The brake runs from 0 at 110 to 1 at 70, so 90 gives (110 - 90) / 40 = 0.5.
    EXPECT_FLOAT_EQ(flt[0].r_brake_add, 0.5f);

    // More than the old 200-byte buffer in one frame: every pair decoded.
    unsigned char many[600];
    // 299 pairs release the brake and only the last one, with 70, applies it fully. A full brake
    // therefore proves that decoding reached the end of the block.
    for (int i = 0; i < 600; i += 2) {
        many[i] = 0x86;
        many[i + 1] = (unsigned char)(i < 598 ? 110 : 70);
    }
    ASSERT_EQ(write(master, many, sizeof many), (ssize_t)sizeof many);
    feed({0x00});
    frame();
    EXPECT_FLOAT_EQ(flt[0].l_brake_add, 1.0f);
}

TEST_F(ConTest, ChannelsCalibrationAndBrakes)
{
    struct Case {
        const char* what;
        int yoke, pedals, wibrk, throt, top_win, tab;
        int id, value;
        float lo, hi;  // calibration of every channel
        float* field;
        float want;
    };
    flt_struct& f = flt[0];
    // Levers read backwards: raw 0 is full and the upper limit is idle. The travel is stretched by
    // 1.1 and shifted by -0.05 to give a dead band at each end, then scaled to 1.2 for the
    // throttle. Raw 51 of 110 gives 1.1 x 59 / 110 - 0.05 = 0.54 and a throttle of 0.648; raw 3 of
    // 255 gives about 1.04, which is held at 1. Equal limits count as uncalibrated and give the
    // middle.
    const std::vector<Case> cases = {
        {"pedal 90 brakes half", 0, 1, 0, 0, 0, 0, 0x86, 90, 0, 255, &f.l_brake_add, 0.5f},
        {"pedal 110 releases", 0, 1, 0, 0, 0, 0, 0x8A, 110, 0, 255, &f.r_brake_add, 0.0f},
        {"pedal 70 brakes fully", 0, 1, 0, 0, 0, 0, 0x8A, 70, 0, 255, &f.r_brake_add, 1.0f},
        {"pedal 20 brakes fully", 0, 1, 0, 0, 0, 0, 0x86, 20, 0, 255, &f.l_brake_add, 1.0f},
        {"no brakes without pedals", 1, 0, 0, 1, 0, 0, 0x86, 70, 0, 255, &f.l_brake_add, 0.0f},
        {"uncalibrated yoke centres", 1, 0, 0, 0, 0, 0, 0x81, 30, 9999.9f, 9999.9f, &mnw.YK_ptch, 0.0f},
        {"yoke pitch full up", 1, 0, 0, 0, 0, 0, 0x81, 255, 0, 255, &mnw.YK_ptch, 1.0f},
        {"rudder only with toe brakes", 1, 0, 0, 0, 0, 0, 0x82, 255, 0, 255, &mnw.YK_hdng, 0.0f},
        {"rudder right", 1, 0, 1, 0, 0, 0, 0x82, 255, 0, 255, &mnw.YK_hdng, 1.0f},
        {"uncalibrated lever at half", 0, 0, 0, 1, 0, 0, 0x85, 30, 5, 5, &f.CONT_thro_ref[0], 0.6f},
        {"lever dead band at full", 0, 0, 0, 1, 0, 0, 0x85, 3, 0, 255, &f.CONT_thro_ref[0], 1.2f},
        {"lever in the middle", 0, 0, 0, 1, 0, 0, 0x85, 51, 0, 110, &f.CONT_thro_ref[0],
         (1.1f * 59.0f / 110.0f - 0.05f) * 1.2f},
        {"channel 4 ignores 123", 0, 0, 0, 1, 0, 0, 0x83, 123, 0, 255, &f.CONT_mixt[0], 0.5f},
        {"channel 4 takes other values", 0, 0, 0, 1, 0, 0, 0x83, 255, 0, 255, &f.CONT_mixt[0], 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a fresh fixture. The addresses in the rows point into globals,
        // which stay in place while their contents are reset.
        TearDown();
        SetUp();
        mnw.eq_pfc_yoke = c.yoke;
        mnw.eq_pfc_pedals = c.pedals;
        mnw.eq_ped_wibrk = c.wibrk;
        mnw.eq_pfc_throt = c.throt;
        for (int k = 0; k < MNW_PFC_LEVERS; k++) {
            mnw.PFC_thro_min[k] = c.lo;
            mnw.PFC_thro_max[k] = c.hi;
        }
        open_port();
        msg(c.id, c.value);
        EXPECT_NEAR(*c.field, c.want, 1e-5f);
    }
}

TEST_F(ConTest, CalibrationWidensOnlyOnTabOneOfTheJoystickWindow)
{
    struct Case {
        int top_win, tab;
        bool widens;
    };
    // The three rows that must not widen each break one condition: the wrong tab, no window, and a
    // different window.
    for (const Case& c : {Case{14, 1, true}, Case{14, 0, false}, Case{0, 1, false}, Case{16, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.top_win << " tab " << c.tab);
        TearDown();
        SetUp();
        mnw.eq_pfc_throt = 1;
        mnw.eq_pfc_yoke = 1;
        mnw.top_win = c.top_win;
        stg.joyW_tab = c.tab;
        // The limits start inside out, so the first value received becomes both minimum and
        // maximum: 40 sets both, then 200 raises only the maximum.
        for (int k = 0; k < MNW_PFC_LEVERS; k++) {
            mnw.PFC_thro_min[k] = 9999.9f;
            mnw.PFC_thro_max[k] = -9999.9f;
        }
        open_port();
        msg(0x85, 40);
        msg(0x85, 200);
        msg(0x81, 17);
        EXPECT_FLOAT_EQ(mnw.PFC_thro_min[0], c.widens ? 40.0f : 9999.9f);
        EXPECT_FLOAT_EQ(mnw.PFC_thro_max[0], c.widens ? 200.0f : -9999.9f);
        // The yoke's pitch, 0x81, is calibrated in slot 7 of the same arrays as the levers.
        EXPECT_FLOAT_EQ(mnw.PFC_thro_min[7], c.widens ? 17.0f : 9999.9f);
        EXPECT_FLOAT_EQ(mnw.PFC_thro_max[1], -9999.9f) << "a channel not received stays";
    }
}

TEST_F(ConTest, TrimSwitchMovesTheTrimOverTimeAndDisconnectsTheAutopilot)
{
    mnw.eq_pfc_yoke = 1;
    open_port();
    msg(0x80, 128);  // the clock of the yoke messages starts
    nav.mode_fdir = 2;
    joy_log_clear();
    // Trim up for 2 s of yoke messages, the switching message's own 0.05 s
    // included; the release applies no more.
    msg(0xD1, 0, 0.05f);
    // The switching message and these 39 make 40 x 0.05 = 2 s, and 0.1 of trim is 0.05 a second.
    // Counting the release as well would give 0.1025, outside the tolerance.
    for (int k = 1; k < 40; k++) msg(0x80, 128, 0.05f);
    msg(0xC1, 0, 0.05f);
    EXPECT_NEAR(flt[0].elev_trim, 0.1f, 1e-4f);
    EXPECT_EQ(nav.mode_fdir, 0);
    EXPECT_EQ(joy_log_text(), joy_slot(9));

    // Without yoke messages the trim does not move; down trims back.
    const float t = flt[0].elev_trim;
    frame(5.0f);
    EXPECT_FLOAT_EQ(flt[0].elev_trim, t);
    // Sent with no elapsed time, the press and the release add nothing, so only the one second
    // between them counts. The 5 idle seconds above must not be charged either.
    msg(0xD0, 0, 0.0f);
    msg(0x80, 128, 1.0f);
    msg(0xC0, 0, 0.0f);
    EXPECT_NEAR(flt[0].elev_trim, t - 0.05f, 1e-4f);
}

TEST_F(ConTest, YokeButtonsAndAltitudeModes)
{
    mnw.eq_pfc_yoke = 1;
    open_port();
    // The position in this array is the button that the value presses: 10 is button 0 and 12 is
    // button 1. The value 4 is not among them and must press none.
    const int values[9] = {10, 12, 11, 2, 0, 3, 1, 5, 7};
    for (int b = 0; b < 9; b++) {
        // Earlier presses are wiped, so that exactly one of the twelve flags may be set after each
        // message.
        std::memset(mnw.n_button_pressed, 0, sizeof mnw.n_button_pressed);
        msg(0x9B, values[b]);
        for (int k = 0; k < 12; k++) EXPECT_EQ(mnw.n_button_pressed[k] != 0, k == b) << b << " " << k;
    }
    std::memset(mnw.n_button_pressed, 0, sizeof mnw.n_button_pressed);
    msg(0x9B, 4);
    for (int k = 0; k < 12; k++) EXPECT_EQ(mnw.n_button_pressed[k], 0);
    msg(0xD8, 0);
    EXPECT_EQ(nav.mode_alt_, 17);
    msg(0xC8, 0);
    EXPECT_EQ(nav.mode_alt_, 9);
}

TEST_F(ConTest, QuadrantLayouts)
{
    // Calibrated 0 ... 110: raw 65 is the lever at 0.4, 0 is 1, 110 is 0.
    struct Step {
        int id, value;
    };
    struct Case {
        const char* what;
        int kind;
        std::vector<Step> steps;
        float* field;
        float want;
    };
    flt_struct& f = flt[0];
    // Raw 65 gives 1.1 x 45 / 110 - 0.05 = 0.4. Carburettor heat and speed brake run the other
    // way, hence 0.6. In kind 11 lever 1 is 0x89 and its reverser 0x84; the reverser counts only
    // while the lever is idle, and the two reverse rows fit 1 - x / 2: 0.4 gives 0.8 and 0 gives
    // 1.0. A throttle of 0.5 is the starting value, left untouched.
    const std::vector<Case> cases = {
        {"1: mixture on channel 4", 1, {{0x83, 65}}, &f.CONT_mixt[0], 0.4f},
        {"2: propeller on channel 2", 2, {{0x84, 65}}, &f.CONT_prop_rsc[0], 140.0f},
        {"3: carburettor heat on channel 0", 3, {{0x85, 65}}, &f.CONT_heat[0], 0.6f},
        {"3: throttle on channel 2", 3, {{0x84, 0}}, &f.CONT_thro_ref[0], 1.2f},
        {"5: propeller 2 on channel 3", 5, {{0x88, 65}}, &f.CONT_prop_rsc[1], 140.0f},
        {"6: propeller 1 on channel 0", 6, {{0x85, 65}}, &f.CONT_prop_rsc[0], 140.0f},
        {"7: mixture 2 on channel 5", 7, {{0x87, 65}}, &f.CONT_mixt[1], 0.4f},
        {"8: speed brake on channel 0", 8, {{0x85, 65}}, &f.sbrk_rqst, 0.6f},
        {"8: reverse lever acts before the throttle", 8, {{0x87, 110}, {0x84, 0}}, &f.CONT_thro_ref[0], 0.5f},
        {"8: forward throttle 2", 8, {{0x87, 0}, {0x88, 0}}, &f.CONT_thro_ref[1], 1.2f},
        {"9: throttle 3 on channel 3", 9, {{0x88, 0}}, &f.CONT_thro_ref[2], 1.2f},
        {"10: throttle 4 on channel 4", 10, {{0x83, 0}}, &f.CONT_thro_ref[3], 1.2f},
        {"12: speed brake only", 12, {{0x89, 0}, {0x85, 0}}, &f.CONT_thro_ref[0], 0.5f},
        {"11: reverser 1 pulled with lever 1 idle", 11, {{0x89, 110}, {0x84, 65}}, &f.CONT_thro_ref[0], 0.8f},
        {"11: lever 1 forward ignores reverser", 11, {{0x89, 0}, {0x84, 65}}, &f.CONT_thro_ref[0], 1.2f},
        {"11: reverser 2 at 0 with lever 2 idle", 11, {{0x83, 110}, {0x88, 110}}, &f.CONT_thro_ref[1], 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        mnw.eq_pfc_throt = c.kind;
        for (int k = 0; k < MNW_PFC_LEVERS; k++) mnw.PFC_thro_max[k] = 110.0f;
        // Levers not yet moved sit at the top of their travel.
        for (int k = 0; k < 6; k++) con_st.flt_dat[k] = 1.0f;
        open_port();
        // The order of the steps matters: the reverse lever must already have been read when the
        // throttle message arrives, or the throttle would be applied.
        for (const Step& s : c.steps) msg(s.id, s.value);
        EXPECT_NEAR(*c.field, c.want, 1e-4f);
    }
}

TEST_F(ConTest, ReverseLeverSetsEveryUnlockedEngineAndKindElevenItsTwo)
{
    mnw.eq_pfc_throt = 8;
    for (int k = 0; k < MNW_PFC_LEVERS; k++) mnw.PFC_thro_max[k] = 110.0f;
    // A value of 6 here locks engine 3, so it keeps mode 1 while the reverse lever puts the other
    // seven into mode 3.
    flt[0].fail_stat[78 + 3] = 6;
    open_port();
    msg(0x87, 110);
    for (int e = 0; e < 8; e++) EXPECT_EQ(flt[0].CONT_prop_mode[e], e == 3 ? 1 : 3) << e;
    // Pushing the lever back returns them all to mode 1.
    msg(0x87, 0);
    for (int e = 0; e < 8; e++) EXPECT_EQ(flt[0].CONT_prop_mode[e], 1) << e;

    // Kind 11 under the autothrottle: the speed brake only.
    TearDown();
    SetUp();
    mnw.eq_pfc_throt = 11;
    for (int k = 0; k < MNW_PFC_LEVERS; k++) mnw.PFC_thro_max[k] = 110.0f;
    for (int k = 0; k < 6; k++) con_st.flt_dat[k] = 1.0f;
    // The autothrottle holds the engines only together with mode_fdir at 2. Lever 1 is idle and
    // its reverser pulled, yet throttle and mode stay as they were, while the speed brake on 0x85
    // still follows its lever.
    nav.mode_thro = 10;
    nav.mode_fdir = 2;
    open_port();
    msg(0x89, 110);
    msg(0x84, 65);
    msg(0x85, 65);
    EXPECT_FLOAT_EQ(flt[0].CONT_thro_ref[0], 0.5f);
    EXPECT_EQ(flt[0].CONT_prop_mode[0], 1);
    EXPECT_NEAR(flt[0].sbrk_rqst, 0.6f, 1e-4f);
    // With mode_fdir at 1 the same reverser message takes effect, using the idle lever position
    // received earlier. Only engine 0 goes into mode 3; engine 1 has a reverser of its own and
    // keeps mode 1.
    nav.mode_fdir = 1;
    msg(0x84, 65);
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.8f, 1e-4f);
    EXPECT_EQ(flt[0].CONT_prop_mode[0], 3);
    EXPECT_EQ(flt[0].CONT_prop_mode[1], 1);
}
