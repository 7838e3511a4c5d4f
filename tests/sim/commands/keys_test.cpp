// The keyboard commands: lever, Control and special keys in every window,
// the map commands of the flight window in their clamps and wraps, the
// window rules, and the chat line and ATC menu on Return.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/platform/gl_env.h"
#include "tests/sim/start_fixture.h"

namespace {

// Each of these codes is a multiple of 256, for example 12288 = 48 * 256, so the low byte is zero
// and no code can equal a plain character such as 'k'.
constexpr int TAB = 12288, PAD1 = 21248, PAD2 = 21504, PAD4 = 22016, PAD5 = 22272, ARROW_UP = 32256, ARROW_RIGHT = 31744;

// The tests work on the simulator's global records, so every test starts from records cleared
// here. A case with an empty set-up step counts on that zero state, and a new test that changes a
// global not listed in SetUp has to put it back itself.
class Keys : public ::testing::Test {
protected:
    void SetUp() override
    {
        // the local map that a Control key opens needs the drawing context
        ASSERT_TRUE(gl_test_context(1024, 768));
        MACIBM_align_buffers();
        clear_record(flt);
        clear_record(veh[0]);
        clear_record(stg);
        clear_record(nav);
        clear_record(ren);
        clear_record(atc);
        clear_record(net);
        clear_record(rel);
        // With no key in the table, a character key runs no command until a test enters it.
        for (char& k : mnw.key) k = 0;
        mnw.top_win = 0;
        mnw.paused = 0;
        mnw.typing_message = 0;
        mnw.eq_FLthroquad = 0;
        mnw.any_key_is_down = 0;
        // A clock that is not zero lets the starter case tell a time taken from the clock (50 +
        // 0.2) from a field that was merely cleared.
        mnw.totl_time = 50.0f;
        mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
        g_cs_input[0] = 0;
        stl.show_text_disp = stl.show_checklist = 0;
        // This is the upper end of the lever range. The F2 test counts on it when it expects a
        // lever to stop at 1.0.
        veh[0].throt_max_FWD = 1.0f;
        // One aircraft means there is no other to target. The target cases raise the number to 4
        // themselves.
        stg.numacf = 1;
    }
    void TearDown() override
    {
        // SetUp does not touch start_fx, so the multiplayer state that the chat test switches on
        // has to be ended here.
        start_fx.active = false;
        for (char& k : mnw.key) k = 0;
    }
    // Map command i on key 'k' alone, then the key pressed.
    static void run_command(int i, int mode = 0)
    {
        // Every entry is emptied first, because two entries that share a key both count. The flap
        // test shows this by giving commands 62 and 63 the same key.
        for (char& k : mnw.key) k = 0;
        mnw.key[i] = 'k';
        APPLICATION_handlekey(mode, 'k');
    }
};

TEST_F(Keys, LeverKeysMoveThePresentEnginesOrTheQuadrantsOne)
{
    // With three engines and four thrust points, lever 3 exists in the array but belongs to no
    // engine, and the keys must pass over it.
    veh[0].num_engines = 3;
    veh[0].num_thrustpoints = 4;
    flt[0].fail_stat[62 + 2] = 6;  // engine 2 lost
    for (int e = 0; e < 4; e++) flt[0].CONT_thro_ref[e] = 0.5f;
    // Lever 1 starts close to the limit so that one run shows both step and clamp: 0.97 - 0.05 =
    // 0.92, then 0.97, then 1.02 cut to 1.0. Lever 0 takes the same keys from 0.5 to 0.45 and on
    // to 0.55 without reaching the limit.
    flt[0].CONT_thro_ref[1] = 0.97f;

    APPLICATION_handlekey(4, 50);  // F1
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.45f, 1e-6f);
    EXPECT_NEAR(flt[0].CONT_thro_ref[1], 0.92f, 1e-6f);
    EXPECT_EQ(flt[0].CONT_thro_ref[2], 0.5f) << "a lost engine keeps its lever";
    EXPECT_EQ(flt[0].CONT_thro_ref[3], 0.5f) << "a thrust point that is no engine";

    APPLICATION_handlekey(4, 51);
    APPLICATION_handlekey(4, 51);  // F2 twice: 0.92 + 0.1 stops at the limit
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.55f, 1e-6f);
    EXPECT_EQ(flt[0].CONT_thro_ref[1], 1.0f);

    mnw.eq_FLthroquad = 1;  // Shift + F2: engine 1 alone
    // Lever 1 stands at its limit after the F2 presses, so it is put back to 0.5 to leave room for
    // a visible step. Lever 0 has to stay at 0.55 while the quadrant is in use.
    flt[0].CONT_thro_ref[1] = 0.5f;
    APPLICATION_handlekey(4, 63);
    EXPECT_NEAR(flt[0].CONT_thro_ref[1], 0.55f, 1e-6f);
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.55f, 1e-6f);

    APPLICATION_handlekey(4, 99);  // no lever
    APPLICATION_handlekey(7, 50);  // no mode
    APPLICATION_handlekey(-1, 50);
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.55f, 1e-6f);
}

TEST_F(Keys, ControlKeysWorkInEveryWindow)
{
    // Each case prepares the globals, presses one key in mode 3 and checks the outcome. The
    // functions run later, inside the loop, so they see the records as SetUp left them and not as
    // they were when the table was built.
    struct control_case {
        const char* what;
        char key;
        std::function<void()> before;
        std::function<bool()> after;
    };
    // The keys count engines from 1 and the arrays from 0, so the starter of engine 3 is
    // start_time[2]. Values next to a limit test the clamp: brightness 0.05 has to end at exactly
    // 0 and 0.95 at exactly 1, not beyond. The generator case starts with one of them on, which
    // shows that each is toggled by itself and that they are not all set to one value.
    const std::vector<control_case> cases = {
        {"starter of engine 3", '3', [] {},
         [] { return std::fabs(stg.start_time[2] - 50.2f) < 1e-4f && stg.start_time[0] == 0.0f; }},
        {"ignition up stays at 3", 'S', [] { flt[0].CONT_ignition[1] = 3; },
         [] { return flt[0].CONT_ignition[1] == 3; }},
        {"ignition down", 'Q', [] { flt[0].CONT_ignition[0] = 2; },
         [] { return flt[0].CONT_ignition[0] == 1; }},
        {"ignition down stays at 0", 'I', [] {}, [] { return flt[0].CONT_ignition[7] == 0; }},
        {"fuel pump of engine 8", ',', [] {}, [] { return stg.fuel_pump[7] == 1; }},
        {"battery off", 'O', [] { stg.battery = 1; }, [] { return stg.battery == 0; }},
        {"every generator", 'L', [] { stg.generator[3] = 1; },
         [] { return stg.generator[0] == 1 && stg.generator[3] == 0 && stg.generator[7] == 1; }},
        {"panel brightness 0.05 down", '<', [] { ren.pan_brt = 0.05f; },
         [] { return ren.pan_brt == 0.0f; }},
        {"panel brightness 0.95 up", '>', [] { ren.pan_brt = 0.95f; },
         [] { return ren.pan_brt == 1.0f; }},
        {"altimeter 0.005 down", 'v', [] { nav.baro_setting_HG = 0.005f; },
         [] { return nav.baro_setting_HG == 0.0f; }},
        {"NAV 1 swap", '9', [] { nav.Nfreq[0] = 11030; nav.NfreqSTDBY[0] = 11250; },
         [] { return nav.Nfreq[0] == 11250 && nav.NfreqSTDBY[0] == 11030; }},
        {"COM 2 swap", '=', [] { nav.Cfreq[1] = 12150; nav.CfreqSTDBY[1] = 11800; },
         [] { return nav.Cfreq[1] == 11800 && nav.CfreqSTDBY[1] == 12150; }},
        {"audio panel", ']', [] {}, [] { return nav.audio_sel == 3; }},
        {"failure key", 'f', [] {}, [] { return rel.fail_key_hit == 1; }},
        {"landing light", '?', [] {}, [] { return flt[0].lan_lite == 1; }},
        {"sunglasses by its view action", '`', [] {},
         [] { return ren.view_menu_ACTION == 1532; }},
        {"map tab, then the local map", 'r', [] {},
         [] { return stg.mapW_tab == 1 && mnw.top_win == 16; }},
    };
    for (const control_case& c : cases) {
        // A fresh state for each case keeps the result of one key from feeding the next. It has to
        // come before the window is chosen, because SetUp puts top_win back to 0.
        SetUp();
        mnw.top_win = 11;  // a set-up screen
        c.before();
        APPLICATION_handlekey(3, c.key);
        EXPECT_TRUE(c.after()) << c.what;
    }
}

TEST_F(Keys, SpecialKeys)
{
    // Any window but 0 would do here. Tab has to work in it, while keypad 2 must leave the yoke
    // alone. Tab also swaps the checklist for the text display, so the two are not up together.
    mnw.top_win = 12;
    stl.show_checklist = 1;
    APPLICATION_handlekey(1, TAB);
    EXPECT_EQ(stl.show_text_disp, 1) << "Tab in every window";
    EXPECT_EQ(stl.show_checklist, 0);
    APPLICATION_handlekey(1, PAD2);
    EXPECT_EQ(mnw.YK_ptch, 0.0f) << "the keyboard yoke only in the flight window";

    mnw.top_win = 0;
    // Both values lie within one step of a limit, so a single press has to be cut to exactly 1 or
    // -1.
    mnw.YK_ptch = 0.98f;
    mnw.YK_roll = -0.97f;
    APPLICATION_handlekey(1, PAD2);
    APPLICATION_handlekey(1, PAD4);
    EXPECT_EQ(mnw.YK_ptch, 1.0f);
    EXPECT_EQ(mnw.YK_roll, -1.0f);

    // Keypad 5 centres the wheel and the pedals; the column stays where
    // keypad 2 and 8 put it, as the key list says.
    APPLICATION_handlekey(1, PAD1);
    APPLICATION_handlekey(1, PAD5);
    EXPECT_EQ(mnw.YK_roll, 0.0f);
    EXPECT_EQ(mnw.YK_hdng, 0.0f);
    EXPECT_EQ(mnw.YK_ptch, 1.0f);

    // While the ATC menu is up the arrows move its selection: up takes sel_j from 4 to 3 and right
    // takes sel_i from 2 to 3.
    atc.menu_up = 1;
    atc.sel_i = 2;
    atc.sel_j = 4;
    APPLICATION_handlekey(1, ARROW_UP);
    APPLICATION_handlekey(1, ARROW_RIGHT);
    EXPECT_EQ(atc.sel_j, 3);
    EXPECT_EQ(atc.sel_i, 3);
}

TEST_F(Keys, MapCommandsClampAndWrap)
{
    struct map_case {
        const char* what;
        // The command is an index into mnw.key. run_command enters 'k' at that index and presses
        // it, so the table does not depend on which keys a user has chosen.
        int command;
        std::function<void()> before;
        std::function<bool()> after;
    };
    // A float near 86260 can only hold steps of about 0.008, so exact comparison would be too
    // strict for the clock. The same margin is far smaller than the one-degree step of the heading
    // and course cases.
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.05f; };
    // The clock moves by 240 seconds and wraps at 86400: 100 - 240 + 86400 = 86260, and 86300 +
    // 240 - 86400 = 140. Angles move by one degree and wrap at 360, so 0.5 becomes 359.5. With
    // four aircraft the target runs through slots 1 to 3 and skips 0, so 3 goes to 1 and 1 goes to
    // 3.
    const std::vector<map_case> cases = {
        {"time back across midnight", 7, [] { mnw.zulu_time = 100.0f; },
         [&] { return near(mnw.zulu_time, 86260.0f); }},
        {"time forward across midnight", 8, [] { mnw.zulu_time = 86300.0f; },
         [&] { return near(mnw.zulu_time, 140.0f); }},
        {"heading bug below 0", 24, [] { nav.hdg_hold_mag = 0.5f; },
         [&] { return near(nav.hdg_hold_mag, 359.5f); }},
        {"OBS 1 past 360", 29, [] { nav.OBS_mag[0] = 359.8f; },
         [&] { return near(nav.OBS_mag[0], 0.8f); }},
        {"speed brake in at 0, not armed", 66, [] {}, [] { return flt[0].sbrk_rqst == 0.0f; }},
        {"speed brake in at 0, armed", 66, [] { veh[0].sbrk_on_td_EQ = 1; },
         [] { return flt[0].sbrk_rqst == -0.5f; }},
        {"speed brake out at 0.75", 67, [] { flt[0].sbrk_rqst = 0.75f; },
         [] { return flt[0].sbrk_rqst == 1.0f; }},
        {"brakes set", 3, [] {}, [] { return flt[0].parkbrake == 0.5f; }},
        {"full brakes release set brakes", 4, [] { flt[0].parkbrake = 0.5f; },
         [] { return flt[0].parkbrake == 0.0f; }},
        {"HUD 0.6", 94, [] { ren.hud_brt = 0.6f; }, [] { return ren.hud_brt == 1.0f; }},
        {"HUD 0.8", 94, [] { ren.hud_brt = 0.8f; }, [] { return ren.hud_brt == 0.5f; }},
        {"transponder mode stays 4", 96, [] { stg.tran_mode = 4; },
         [] { return stg.tran_mode == 4; }},
        {"transponder mode stays 0", 95, [] {}, [] { return stg.tran_mode == 0; }},
        {"autothrottle on", 10, [] { nav.mode_thro = 9; }, [] { return nav.mode_thro == 10; }},
        {"autothrottle off", 10, [] { nav.mode_thro = 10; }, [] { return nav.mode_thro == 9; }},
        {"altitude hold replaces pitch hold", 15, [] { nav.mode_alt_ = 17; },
         [] { return nav.mode_alt_ == 15; }},
        {"lateral navigation off from its second state", 18, [] { nav.mode_hnav = 19; },
         [] { return nav.mode_hnav == 9; }},
        // the approach button arms the localizer with the glide slope, keeps
        // a course already flown, and lets go of what it armed
        {"approach arms localizer and glide slope", 20, [] { nav.mode_hnav = nav.mode_vnav = 9; },
         [] { return nav.mode_hnav == 18 && nav.mode_vnav == 20; }},
        {"approach keeps a captured course", 20, [] { nav.mode_hnav = 19; nav.mode_vnav = 9; },
         [] { return nav.mode_hnav == 19 && nav.mode_vnav == 20; }},
        {"approach off with the localizer armed", 20, [] { nav.mode_hnav = 18; nav.mode_vnav = 20; },
         [] { return nav.mode_hnav == 9 && nav.mode_vnav == 9; }},
        {"approach off on the localizer", 20, [] { nav.mode_hnav = 19; nav.mode_vnav = 21; },
         [] { return nav.mode_hnav == 19 && nav.mode_vnav == 9; }},
        {"autopilot off", 9, [] { nav.mode_hdng = 11; nav.loc_is_back = 1; },
         [] { return nav.mode_hdng == 9 && nav.mode_vnav == 9 && nav.loc_is_back == 0; }},
        {"carburettor heat on", 65, [] { veh[0].num_engines = 2; },
         [] { return flt[0].CONT_heat[1] == 1.0f && flt[0].CONT_heat[2] == 0.0f; }},
        {"next target wraps", 23, [] { stg.numacf = 4; stg.p_targ = 3; },
         [] { return stg.p_targ == 1; }},
        {"previous target wraps", 22, [] { stg.numacf = 4; stg.p_targ = 1; },
         [] { return stg.p_targ == 3; }},
        {"no other aircraft: the target stays a slot", 22, [] { stg.numacf = 1; stg.p_targ = 0; },
         [] { return stg.p_targ == 0; }},
        {"turn left from the forward view", 76, [] { ren.view_type_act = 1500; },
         [] { return ren.view_menu_TYPE == 1505; }},
        {"turn right from behind", 77, [] { ren.view_type_act = 1511; },
         [] { return ren.view_menu_TYPE == 1509; }},
        {"turn left from an outside view", 76, [] { ren.view_type_act = 1518; },
         [] { return ren.view_menu_TYPE == 1505; }},
    };
    for (const map_case& c : cases) {
        // Modes, views and targets left by one case would change what the next command does, so
        // every case starts from cleared records.
        SetUp();
        c.before();
        run_command(c.command);
        EXPECT_TRUE(c.after()) << c.what << " zulu " << mnw.zulu_time;
    }
}

TEST_F(Keys, FlapKeysStepBetweenDetents)
{
    veh[0].flap_detents = 3;
    // A request is the detent's deflection divided by that of the last one, so 10 of 40 degrees
    // gives 0.25. The uneven spacing shows whether the code reads this table or simply divides the
    // range into equal parts.
    const float dn[4] = {0.0f, 10.0f, 20.0f, 40.0f};  // requests 0, 0.25, 0.5, 1
    for (int d = 0; d < 4; d++) veh[0].flap_dn[d] = dn[d];

    // A request between detents steps from the nearest one. Since 0.3 lies closest to 0.25, flaps
    // out gives 0.5, and flaps in, further down, gives 0 and not 0.25.
    flt[0].flap_rqst = 0.3f;
    run_command(63);
    EXPECT_EQ(flt[0].flap_rqst, 0.5f);
    run_command(63);
    run_command(63);
    EXPECT_EQ(flt[0].flap_rqst, 1.0f) << "held at the last detent";

    flt[0].flap_rqst = 0.3f;
    run_command(62);
    EXPECT_EQ(flt[0].flap_rqst, 0.0f);

    // one key for both commands snaps to the nearest detent
    for (char& k : mnw.key) k = 0;
    // run_command enters a key for one command only, so the shared key is set by hand. From 0.7
    // the detent 0.5 is 0.2 away and 1.0 is 0.3 away, so the result is 0.5.
    mnw.key[62] = mnw.key[63] = 'k';
    flt[0].flap_rqst = 0.7f;
    APPLICATION_handlekey(0, 'k');
    EXPECT_EQ(flt[0].flap_rqst, 0.5f);

    // Equal deflections leave no span between the first and last detent to measure a request
    // against. The request has to stay at the 0.5 of the step before.
    for (int d = 0; d < 4; d++) veh[0].flap_dn[d] = 15.0f;
    run_command(63);
    EXPECT_EQ(flt[0].flap_rqst, 0.5f) << "detents that all deflect the same";
}

TEST_F(Keys, ReverseThrustSparesAFailedEngine)
{
    veh[0].rev_thrust_EQ = 1;
    veh[0].num_engines = 3;
    // Engine 1 sits between two working ones, so the test shows that the command skips it and
    // still carries on to engine 2.
    flt[0].fail_stat[78 + 1] = 6;
    for (int e = 0; e < 3; e++) {
        flt[0].CONT_prop_mode[e] = 1;
        // The lever starts well forward because going into reverse also has to pull it back to
        // 0.01. The failed engine keeps both its lever at 0.8 and its mode.
        flt[0].CONT_thro_ref[e] = 0.8f;
    }
    run_command(1);
    EXPECT_EQ(flt[0].CONT_prop_mode[0], 3);
    EXPECT_EQ(flt[0].CONT_prop_mode[2], 3);
    EXPECT_EQ(flt[0].CONT_thro_ref[2], 0.01f);
    EXPECT_EQ(flt[0].CONT_prop_mode[1], 1);
    EXPECT_EQ(flt[0].CONT_thro_ref[1], 0.8f);
    run_command(1);
    EXPECT_EQ(flt[0].CONT_prop_mode[0], 1);
    EXPECT_EQ(flt[0].CONT_prop_mode[2], 1);

    // The second press has already brought the propellers back to mode 1, so a press that still
    // worked without the equipment would show up as mode 3.
    veh[0].rev_thrust_EQ = 0;
    run_command(1);
    EXPECT_EQ(flt[0].CONT_prop_mode[0], 1) << "no reverser, no reverse";
}

TEST_F(Keys, WindowsAndUnmappedKeys)
{
    for (char& k : mnw.key) k = 0;
    mnw.key[0] = 'p';
    mnw.key[3] = 'b';
    struct window_case {
        int win;
        int paused, brakes;
    };
    // Window 0 takes both commands, window 19 takes pause but not the brakes, and windows 16 and 5
    // take neither. Pause and brakes are cleared before each window, so a value left by window 0
    // cannot pass for a result.
    for (const window_case c : {window_case{0, 1, 1}, {19, 1, 0}, {16, 0, 0}, {5, 0, 0}}) {
        mnw.top_win = c.win;
        mnw.paused = 0;
        flt[0].parkbrake = 0.0f;
        APPLICATION_handlekey(0, 'p');
        // The brake key is sent in mode 2 and the pause key in mode 0, so both modes have to reach
        // the mapped commands.
        APPLICATION_handlekey(2, 'b');
        EXPECT_EQ(mnw.paused, c.paused) << "window " << c.win;
        EXPECT_EQ(flt[0].parkbrake > 0.0f, c.brakes == 1) << "window " << c.win;
    }

    // A key in no entry, and key 0 while most entries have no key, change
    // nothing.
    mnw.top_win = 0;
    // Whole records are copied so that a stray command shows up whichever field it touches. mnw is
    // not among them, which is why paused has a check of its own at the end.
    const flt_struct f0 = flt[0];
    const nav_struct n0 = nav;
    const stg_struct s0 = stg;
    // Unassigned entries hold 0, so key 0 would match nearly all of them. 256 has a zero low byte
    // and would do the same if the code were cut to a char before the comparison.
    for (int key : {(int)'#', 0, 256}) {
        APPLICATION_handlekey(0, key);
        APPLICATION_handlekey(2, key);
    }
    EXPECT_EQ(std::memcmp(&f0, &flt[0], sizeof f0), 0);
    EXPECT_EQ(std::memcmp(&n0, &nav, sizeof n0), 0);
    EXPECT_EQ(std::memcmp(&s0, &stg, sizeof s0), 0);
    EXPECT_EQ(mnw.paused, 0);
}

// A UDP socket on 127.0.0.1 standing in for a multiplayer peer.
class Peer {
public:
    Peer()
    {
        // The socket does not block, so recv returns at once when nothing has arrived and take()
        // can give up after a limited wait.
        fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in the cleared address is 0, which lets the system pick a free one. getsockname
        // then reads back the number that the test enters for the peer.
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    // The object owns the descriptor, so a copy would close it twice. Keep one Peer and do not
    // copy it.
    ~Peer() { close(fd_); }
    int port() const { return port_; }
    // Each datagram as its label, its slot byte and its payload.
    std::vector<std::string> take()
    {
        std::vector<std::string> got;
        char buf[3000];
        // With nothing received, this waits at most 50 times 2 ms, about a tenth of a second. Once
        // something has come, the first empty read ends the loop.
        for (int tries = 0; tries < 50; tries++) {
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            if (n < 0) {
                if (!got.empty()) break;
                usleep(2000);
                continue;
            }
            // The length is passed on because a message ends with a zero byte, which a plain C
            // string would lose.
            got.emplace_back(buf, (std::size_t)n);
        }
        return got;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(Keys, ReturnOpensAndSendsTheChatLine)
{
    Peer peer;
    net_udp_port = 0;
    std::snprintf(net.their_ip_str[3], NET_IP_STR_DIM, "127.0.0.1");
    std::snprintf(net.their_port_str[3], NET_PORT_STR_DIM, "%d", peer.port());
    // Address, port and flag of slot 3 are filled in before NET_re_init is called. The same slot
    // number comes back as the byte after the label in the datagram.
    net.use_ip[3] = 1;
    NET_re_init();
    start_fx = start_fx_state();
    start_fx.active = true;
    start_fx.multiplayer = 1;
    mnw.key[3] = 'b';

    APPLICATION_handlekey(0, 13);
    EXPECT_EQ(mnw.typing_message, 1);
    APPLICATION_handlekey(0, 'b');
    APPLICATION_handlekey(0, ' ');
    EXPECT_EQ(flt[0].parkbrake, 0.0f) << "mapped keys are text while a line is typed";

    // The typed text is placed in both buffers directly instead of key by key. Return has to clear
    // both, or the next line would begin with old words.
    std::snprintf(net.str_mess_snd, NET_MESS_DIM, "hello");
    std::snprintf(g_cs_input, CS_DIM, "hello");
    APPLICATION_handlekey(0, 13);
    EXPECT_EQ(mnw.typing_message, 0);
    EXPECT_EQ(net.str_mess_snd[0], 0);
    EXPECT_EQ(g_cs_input[0], 0);
    const std::vector<std::string> got = peer.take();
    // This stops the test if nothing came, because the next line reads the first element.
    ASSERT_EQ(got.size(), 1u);
    // Four letters of label, one slot byte and five letters make the 10 bytes. The closing zero is
    // added separately.
    EXPECT_EQ(got[0], std::string("MESS\x03hello", 10) + std::string(1, '\0'));

    // A line closed with nothing typed sends nothing: the next line that
    // holds words is the only datagram.
    APPLICATION_handlekey(0, 13);
    APPLICATION_handlekey(0, 13);
    EXPECT_EQ(mnw.typing_message, 0);
    APPLICATION_handlekey(0, 13);
    std::snprintf(net.str_mess_snd, NET_MESS_DIM, "bye");
    APPLICATION_handlekey(0, 13);
    const std::vector<std::string> after = peer.take();
    ASSERT_EQ(after.size(), 1u);
    // The literal is split because 'b' is a hexadecimal digit and would otherwise be read as part
    // of the \x escape. The length is 4 + 1 + 3 = 8.
    EXPECT_EQ(after[0], std::string("MESS\x03"
                                    "bye",
                                    8) +
                            std::string(1, '\0'));

    // An ATC menu that stood when the peers appeared: Return still acts on
    // it rather than opening a line, and Escape closes it.
    atc.menu_up = 1;
    atc.menu_level = 0;
    // The flag is raised by hand so that its return to 0 shows that the menu took the key.
    return_hit = 1;
    APPLICATION_handlekey(0, 13);
    EXPECT_EQ(mnw.typing_message, 0);
    EXPECT_EQ(return_hit, 0);
    atc.menu_up = 1;
    APPLICATION_handlekey(0, 27);
    EXPECT_EQ(atc.menu_up, 0);
    EXPECT_EQ(mnw.typing_message, 0);
    APPLICATION_handlekey(0, 13);
    EXPECT_EQ(mnw.typing_message, 1) << "with the menu closed, Return opens the line";
    APPLICATION_handlekey(0, 13);
    net.use_ip[3] = 0;

    // The peers fall silent with a line open: Return closes it.
    APPLICATION_handlekey(0, 13);
    EXPECT_EQ(mnw.typing_message, 1);
    // The peers go while the line is open, so Return has to look at the open line before it
    // decides between chat and menu. Otherwise the ATC menu would come up with the line still
    // open, and 'b' would remain text.
    start_fx.multiplayer = 0;
    APPLICATION_handlekey(0, 13);
    EXPECT_EQ(mnw.typing_message, 0);
    EXPECT_EQ(atc.menu_up, 0);
    APPLICATION_handlekey(0, 'b');
    EXPECT_EQ(flt[0].parkbrake, 0.5f);

    // Alone, Return opens the ATC menu at its top and then acts on it.
    atc.menu_level = 2;
    APPLICATION_handlekey(0, 13);
    EXPECT_EQ(atc.menu_up, 1);
    // The level was 2 before the menu opened, so 0 shows that opening resets it.
    EXPECT_EQ(atc.menu_level, 0);
    return_hit = 1;
    APPLICATION_handlekey(0, 13);
    EXPECT_EQ(return_hit, 0);
}

TEST_F(Keys, BlankReleasesTheCarriedAircraftFirst)
{
    // With both in progress, one press ends only the first, and the tow needs a second one. That
    // second press comes in mode 2, so the blank has to work there too.
    stg.car_inprog = 1;
    stg.tow_inprog = 1;
    APPLICATION_handlekey(0, ' ');
    EXPECT_EQ(stg.car_inprog, 0);
    EXPECT_EQ(stg.tow_inprog, 1);
    APPLICATION_handlekey(2, ' ');
    EXPECT_EQ(stg.tow_inprog, 0);
}

}  // namespace

namespace {

// The trim keys move their trim by a small step per press, by a larger one
// per frame while held, scaled by the aircraft's trim speed.
TEST_F(Keys, TrimKeysMoveTheirTrim)
{
    struct Case {
        int command;
        // A pointer to member names the trim that a command should move, so one loop can check all
        // three and also see that the other two stay at 0.
        float flt_struct::*trim;
        float sign;
    } cases[] = {
        {68, &flt_struct::ailn_trim, -1.0f},
        {69, &flt_struct::ailn_trim, 1.0f},
        {70, &flt_struct::rudd_trim, -1.0f},
        {71, &flt_struct::rudd_trim, 1.0f},
        {72, &flt_struct::elev_trim, -1.0f},
        {73, &flt_struct::elev_trim, 1.0f},
    };
    veh[0].elev_trim_speedrat = veh[0].ailn_trim_speedrat = veh[0].rudd_trim_speedrat = 2.0f;
    mnw.prd_FM = 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        flt[0].ailn_trim = flt[0].rudd_trim = flt[0].elev_trim = 0.0f;
        mnw.any_key_is_down = 0;
        run_command(c.command);
        // A single press moves the trim by 0.0005 * 2 = 0.001.
        EXPECT_FLOAT_EQ(flt[0].*c.trim, c.sign * 0.0005f * 2.0f);
        mnw.any_key_is_down = 1;
        run_command(c.command);
        // The trim is not cleared between the two presses, so this is their sum. The held key adds
        // 0.02 s * 0.05 * 2 = 0.002 to the first 0.001, which makes 0.003.
        EXPECT_FLOAT_EQ(flt[0].*c.trim, c.sign * (0.0005f + 0.02f * 0.05f) * 2.0f);
        const float others = flt[0].ailn_trim + flt[0].rudd_trim + flt[0].elev_trim - flt[0].*c.trim;
        EXPECT_EQ(others, 0.0f);
    }
    mnw.any_key_is_down = 0;
}

}  // namespace
