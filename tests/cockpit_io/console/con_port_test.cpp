// The console's port and output, read byte for byte at the pty's master.
#include "tests/cockpit_io/console/con_test_support.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "platform/host/host.h"
#include "records/rec_stg.h"
#include "sim/sim_stg.h"
#include "world/world.h"

// POSIX leaves this declaration to the program. The stty test hands it to posix_spawnp so that the
// child gets this process's environment.
extern char** environ;

namespace {

// The cycle with every radio off, no lamps, gear up.
const char* const quiet_cycle = "A0 B6 B1 B3 B0 B2 B5 B4 C7 00 00 00 A9 00";

}  // namespace

// Output is compared slot by slot, and a slot can hold several bytes: 78 FA is one, so the
// start-up sequence has nine slots and the quiet cycle ten. B1 is the third slot and B5 the
// seventh in both, which is why the second frame leaves out just those two.
TEST_F(ConTest, StartUpSequenceThenOnlyChangedSlotsAt20Hz)
{
    mnw.eq_pfc_switches = 1;
    open_port();
    frame();
    EXPECT_EQ(out(), "78 FA B0 B1 B2 B3 B4 B5 B6 B7");
    frame();
    // Every slot that differs from the start-up sequence's slot there.
    EXPECT_EQ(out(), "A0 B6 B3 B0 B2 B4 C7 00 00 00 A9 00");
    frame();
    EXPECT_EQ(out(), "") << "an unchanged cycle writes nothing";

    // A lamp that changes between output frames must not be lost: the next 20-Hz frame sends it as
    // the one slot that differs, A0 having become A2.
    nav.OM_lit = 1;
    mnw.puff20 = 0;
    frame();
    EXPECT_EQ(out(), "") << "output only on the 20-Hz frames";
    mnw.puff20 = 1;
    frame();
    EXPECT_EQ(out(), "A2");

    // The centre console alone also drives the lamps; a closed and re-opened
    // port does not repeat the start-up sequence.
    close_hardware_out();
    // The record of what was last sent outlives the close, so with the centre console only the
    // lamp slot differs, A2 back to A0.
    mnw.eq_pfc_switches = 0;
    mnw.eq_pfc_centercon = 1;
    open_port();
    nav.OM_lit = 0;
    frame();
    EXPECT_EQ(out(), "A0");
}

// Each case changes the state only after the start-up frame, then compares the whole next cycle. A
// blank display is one slot such as B1; a lit one is two, the first beginning with C and the
// second with D, so the slots behind it move along.
TEST_F(ConTest, DisplaysLampsAndGearSlots)
{
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* cycle;  // the whole first cycle after the start-up sequence
    };
    const std::vector<Case> cases = {
        {"quiet", [] {}, quiet_cycle},
        {"gear down, in transit, up",
         [] {
             // The cycle's last byte gives each gear two bits, 1 for down and 2 for in transit.
             // Here 67 gives 1, 68 gives 2 times 4 and 69 gives 0, so 0x09. All three down make 1
             // + 4 + 16 = 0x15, and 0.995 already counts as down.
             veh[0].gear_deploy[67] = 1.0f;
             veh[0].gear_deploy[68] = 0.5f;
         },
         "A0 B6 B1 B3 B0 B2 B5 B4 C7 00 00 00 A9 09"},
        {"every gear down at 0.995",
         [] { veh[0].gear_deploy[67] = veh[0].gear_deploy[68] = veh[0].gear_deploy[69] = 0.995f; },
         "A0 B6 B1 B3 B0 B2 B5 B4 C7 00 00 00 A9 15"},
        {"NAV1 110.30, standby 113.90, COM1 118.05 / 121.50",
         [] {
             nav.power[0] = 1;
             // Frequencies are held in hundredths of a megahertz and go out one digit to a half
             // byte, closed by a 4: 11030 becomes 11 03 04 and 11805 becomes 11 80 54. power[0]
             // lights NAV1 and COM1 together.
             nav.Nfreq[0] = 11030;
             nav.NfreqSTDBY[0] = 11390;
             nav.Cfreq[0] = 11805;
             nav.CfreqSTDBY[0] = 12150;
         },
         "A0 B6 C1 11 03 04 D1 11 39 04 B3 C0 11 80 54 D0 12 15 04 B2 B5 B4 C7 00 00 00 A9 00"},
        {"NAV1 showing the radial 270",
         [] {
             nav.power[0] = 1;
             nav.Nfreq[0] = 11030;
             nav.NfreqSTDBY[0] = 11390;
             nav.Cfreq[0] = nav.CfreqSTDBY[0] = 11800;
             env.mag_var = 10.0f;
             // The expected 270 agrees with 80.5 + 10 + 180 = 270.5 cut to whole degrees. It
             // replaces the active frequency, while the standby one stays.
             nav.rel_crs[0] = 80.5f;
             con_st.show_rad1 = 1;
         },
         "A0 B6 C1 00 27 00 D1 11 39 04 B3 C0 11 80 04 D0 11 80 04 B2 B5 B4 C7 00 00 00 A9 00"},
        {"ADF 350 kHz, neither BFO nor antenna; standby 102",
         [] {
             nav.power[2] = 1;
             nav.Nfreq[2] = 350;
             nav.NfreqSTDBY[2] = 102;
         },
         "A0 B6 B1 B3 B0 B2 C5 35 0F FC D5 10 2F F0 B4 C7 00 00 00 A9 00"},
        {"ADF with BFO and antenna; the flight timer at 83 s",
         [] {
             nav.power[2] = 1;
             nav.Nfreq[2] = 350;
             // Both flags show in the last byte of the active slot: FC with neither, 60 with both.
             con_st.adf_bfo = con_st.adf_ant = 1;
             con_st.adf_timer_showing = 1;
             // Seconds are cut, not rounded, so 83.9 shows as 83, in the place of the standby
             // frequency.
             con_st.adf_timer_sec = 83.9f;
         },
         "A0 B6 B1 B3 B0 B2 C5 35 0F 60 D5 00 08 30 B4 C7 00 00 00 A9 00"},
        {"DME on NAV2: 12.34 nm, 145 kt, 5 min",
         [] {
             nav.power[5] = 1;
             nav.DME_01 = 1;
             // DME_01 selects index 1 here. Speed and time are cut to whole numbers, 145.6 to 145
             // and 5.2 to 5.
             nav.dme_dist_nm[1] = 12.34f;
             nav.dme_speed[1] = 145.6f;
             nav.dme_time[1] = 5.2f;
         },
         "A0 B6 B1 B3 B0 B2 B5 C4 12 30 42 D4 14 50 54 C7 00 00 00 A9 00"},
        {"DME frequency mode on its own receiver, distance limited to 99.9",
         [] {
             nav.power[5] = 1;
             nav.DME_mode = 1;
             // The D4 slot now carries this frequency in place of speed and time.
             nav.Nfreq[5] = 11170;
             nav.dme_dist_nm[5] = 400.0f;
         },
         "A0 B6 B1 B3 B0 B2 B5 C4 99 92 22 D4 11 17 04 C7 00 00 00 A9 00"},
        {"transponder 7312 replying, marker middle",
         [] {
             nav.transponder = 7312;
             stg.tran_alpha = 0.8f;
             nav.MM_lit = 1;
         },
         "A1 B6 B1 B3 B0 B2 B5 B4 C7 73 12 E0 A9 00"},
        {"autopilot engaged in heading and altitude hold",
         [] {
             // Engaging turns the one-byte B6 slot into two bytes beginning with A8. The mode
             // value 9 from SetUp adds nothing to the second byte, as the last case shows.
             nav.mode_fdir = 2;
             nav.mode_hdng = 11;
             nav.mode_alt_ = 15;
         },
         "A0 A8 30 B1 B3 B0 B2 B5 B4 C7 00 00 00 A9 00"},
        {"flight director armed on a localizer back course, lamp off",
         [] {
             nav.mode_fdir = 1;
             veh[0].has_SC_fd = 1;
             nav.mode_hnav = 18;
             nav.loc_is_back = 1;
             nav.mode_vnav = 21;
         },
         "A0 AA 4F B1 B3 B0 B2 B5 B4 C7 00 00 00 A9 00"},
        {"engaged without any mode",
         [] { nav.mode_fdir = 2; },
         "A0 A8 00 B1 B3 B0 B2 B5 B4 C7 00 00 00 A9 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework runs the fixture once for the whole test, so the loop repeats it by hand;
        // otherwise a radio or gear set by one case would show in the next one's cycle.
        TearDown();
        SetUp();
        mnw.eq_pfc_switches = 1;
        open_port();
        frame();
        EXPECT_EQ(out(), "78 FA B0 B1 B2 B3 B4 B5 B6 B7");
        // Against a cycle of all-different slots, so that the whole cycle goes.
        std::memset(con_st.ser_old, 0x5A, sizeof con_st.ser_old);
        c.set();
        frame();
        EXPECT_EQ(out(), c.cycle);
        // The fixture does not restore env, so the variation would stay for whatever runs next.
        env.mag_var = 0.0f;
    }
}

// Lit, the cycle has twelve slots; with NAV1 and COM1 blank it has ten. From the third slot on
// each one then meets a different neighbour's old content, B1 against C1, B3 against D1 and so on,
// and is sent again.
TEST_F(ConTest, ADisplayTurningBlankShiftsAndResendsTheLaterSlots)
{
    mnw.eq_pfc_switches = 1;
    open_port();
    nav.power[0] = 1;
    nav.Nfreq[0] = nav.NfreqSTDBY[0] = 11030;
    nav.Cfreq[0] = nav.CfreqSTDBY[0] = 11800;
    frame();
    frame();
    out();
    nav.power[0] = 0;
    frame();
    EXPECT_EQ(out(), "B1 B3 B0 B2 B5 B4 C7 00 00 00 A9 00");
    nav.power[0] = 1;
    frame();
    // The slots past the shorter cycle still hold what went out before it.
    EXPECT_EQ(out(), "C1 11 03 04 D1 11 03 04 B3 C0 11 80 04 D0 11 80 04 B2 B5 B4");
}

TEST_F(ConTest, YokePedalsAndQuadrantAreReadEveryFrameButNeverWritten)
{
    // Each device is enabled alone, and element k of got is the one value it must move. The wanted
    // values differ from what SetUp leaves, 0 for roll and brake and 0.5 for the throttle.
    const std::vector<std::function<void()>> kinds = {
        [] { mnw.eq_pfc_yoke = 1; }, [] { mnw.eq_pfc_pedals = 1; }, [] { mnw.eq_pfc_throt = 1; }};
    for (size_t k = 0; k < kinds.size(); k++) {
        SCOPED_TRACE(k);
        TearDown();
        SetUp();
        kinds[k]();
        open_port();
        // Two messages arrive on frames without output, to show that reading does not wait for the
        // 20-Hz frames.
        mnw.puff20 = 0;
        msg(0x86, 90);  // toe brake
        msg(0x80, 0);   // yoke roll full left
        mnw.puff20 = 1;
        msg(0x85, 255);  // lever 1 idle
        frame();
        EXPECT_EQ(out(), "");
        const float got[3] = {mnw.YK_roll, flt[0].l_brake_add, flt[0].CONT_thro_ref[0]};
        const float want[3] = {-1.0f, 0.5f, 0.0f};
        EXPECT_FLOAT_EQ(got[k], want[k]);
    }
}

TEST_F(ConTest, TestButtonFlashesForEightSecondsWithTheToneInTheFirstFour)
{
    mnw.eq_pfc_switches = 1;
    open_port();
    frame();
    frame();
    out();
    nav.auto_test_timeout = mnw.totl_time;  // the button was just let go
    const float t0 = mnw.totl_time;
    std::vector<float> tones;
    std::vector<std::string> lamp;  // the autopilot slot as last sent
    int lamp_on_frames_after_8 = 0;
    // An unchanged slot is not sent again, so the last known lamp state is carried across silent
    // frames.
    std::string cur = "B6";
    for (int k = 0; k < 240; k++) {  // 12 s
        joy_log_clear();
        frame();
        for (const std::string& l : joy_log)
            if (l.rfind("sound 68", 0) == 0) tones.push_back(mnw.totl_time - t0);
        const std::string o = out(5);
        if (o.find("A8 00") != std::string::npos) cur = "A8 00";
        if (o.find("B6") != std::string::npos) cur = "B6";
        lamp.push_back(cur);
        // The half second past 8 leaves room for the last flash to end.
        if (mnw.totl_time - t0 > 8.5f && cur != "B6") lamp_on_frames_after_8++;
    }
    ASSERT_FALSE(tones.empty());
    for (float t : tones) EXPECT_LT(t, 4.0f);
    EXPECT_GE(tones.size(), 8u) << "a tone with every flash of the first 4 s";
    int changes = 0;
    for (size_t i = 1; i < lamp.size(); i++) changes += lamp[i] != lamp[i - 1];
    EXPECT_GE(changes, 15) << "about 2.5 flashes a second for 8 s";
    EXPECT_EQ(lamp_on_frames_after_8, 0);
    EXPECT_EQ(lamp.back(), "B6");
}

TEST_F(ConTest, PortFailuresAreLoggedOnceAndNeverEndTheProgram)
{
    // A missing device.
    mnw.eq_pfc_switches = 1;
    net.ser_com = 1;
    EXPECT_EQ(init_hardware_out(), 0);
    EXPECT_EQ(init_hardware_out(), 0);
    frame();
    EXPECT_EQ(error_log(), "Com port file is bad!: /nonexistent/second: No such file or directory\n");
    EXPECT_EQ(con_st.serial_open, 0);

    // Nothing wanted: nothing opened, success.
    mnw.eq_pfc_switches = 0;
    EXPECT_EQ(init_hardware_out(), 1);
    EXPECT_EQ(con_st.serial_open, 0);

    // The other end goes away: the short write closes the port, once logged.
    mnw.eq_pfc_switches = 1;
    net.ser_com = 0;
    open_port();
    close(master);
    // Keeps TearDown from closing the same descriptor number a second time.
    master = -1;
    frame();
    frame();
    EXPECT_EQ(con_st.serial_open, 0);
    const std::string log = error_log();
    const std::string lines =
        "Data can't be sent to the serial port!\nThe bytes that are being sent are not equal to the "
        "bytes that we are trying to send!\n";
    ASSERT_NE(log.find(lines), std::string::npos) << log;
    // The first and last match are the same, so the message stands in the log once despite two
    // frames.
    EXPECT_EQ(log.find(lines), log.rfind(lines));
    close_hardware_out();
}

TEST_F(ConTest, OpenedPortIsRaw9600EightNoParityOneStopAsSttyReportsIt)
{
    mnw.eq_pfc_yoke = 1;
    open_port();
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // stty reports on its standard input. On Linux the master end shows the settings made through
    // the slave.
    posix_spawn_file_actions_adddup2(&fa, master, 0);
    posix_spawn_file_actions_adddup2(&fa, pipefd[1], 1);
    posix_spawn_file_actions_addclose(&fa, pipefd[0]);
    char a0[] = "stty", a1[] = "-a";
    char* argv[] = {a0, a1, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, "stty", &fa, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    // While this process holds the write end, the read loop below would never see the end of the
    // data.
    close(pipefd[1]);
    std::string text;
    char b[1024];
    for (ssize_t n; (n = read(pipefd[0], b, sizeof b)) > 0;) text.append(b, (size_t)n);
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;

    EXPECT_NE(text.find("speed 9600 baud"), std::string::npos) << text;
    std::vector<std::string> words;
    // Whole words are compared because a substring would mislead: clocal is also found inside
    // -clocal, which means the opposite.
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    for (const char* want : {"cs8", "-parenb", "-cstopb", "-icanon", "clocal", "cread", "-echo"}) {
        bool found = false;
        for (const std::string& w : words) found = found || w == want;
        EXPECT_TRUE(found) << want << " in\n"
                           << text;
    }
}
