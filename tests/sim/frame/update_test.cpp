// The frame driver: the peer slot walk, failures, the network schedule (real
// datagrams caught on a loopback socket), the step order and the windows.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/platform/gl_env.h"
#include "tests/sim/frame_calls.h"
#include "tests/support/kept_records.h"
#include "tests/support/own_process.h"
#include "world/world.h"

namespace {

// ---------------------------------------------------------------------------
// Fixture: a neutral frame (flight window, nothing due) and a clean flt[0].
// ---------------------------------------------------------------------------

class Frame : public ::testing::Test {
protected:
    // Each record is kept before it is cleared or changed, so TearDown can put back what a test
    // overwrites. Anything else a test alters, such as the frame_calls flags, it has to reset
    // itself.
    void SetUp() override
    {
        kept_.keep(flt).keep(veh).keep(rel).keep(nav).keep(net).keep(mnw).keep(stg).keep(con).keep(env);
        kept_.keep(atm).keep(ren.ground_is_vis).keep(app_path).keep(net_udp_port);
        clear_record(flt);
        clear_record(veh);
        clear_record(rel);
        clear_record(nav);
        clear_record(net);
        mnw.top_win = 0;
        mnw.paused = 0;
        mnw.replay_mode = 0;
        mnw.track_cpu = 0;
        mnw.puff1 = 0;
        mnw.puff20 = 0;
        // A frame is 0.02 s long, which the countdown test sees as a step of 0.02 / 60 minutes.
        mnw.prd_FM = 0.02f;
        stg.numacf = 1;
        // Eight engines make the engine slots eligible for random failure, and the mean-time test
        // counts on that when it expects draws on 134 slots. Tests about missing engines lower the
        // number to 2.
        veh[0].num_engines = 8;
        con.mtrstoft = 3.2808399f;
        // the user aircraft at (0, 0), in the middle of its scenery region
        env.planet = 0;
        env.lat_sou = -1.0f;
        env.lon_wes = -1.0f;
        frame_calls.clear();
    }

    void TearDown() override { kept_.put_back(); }

    // Runs one frame. puff1 marks a frame on which the once-a-second work is due and is rewritten
    // on each call, so a plain frame() clears it. puff20 is left as the fixture set it.
    void frame(int puff1 = 0)
    {
        mnw.puff1 = puff1;
        APPLICATION_update();
    }
    KeptRecords kept_;
};

TEST(PeerSlots, WalkTheCycleOfPeers)
{
    // The cycle runs 0 to 13, jumps to 17 and returns to 0. Numbers outside it, such as 14, 25 and
    // -1, restart it at 0.
    const struct {
        int from, next;
    } cases[] = {{0, 1}, {5, 6}, {12, 13}, {13, 17}, {17, 0}, {14, 0}, {25, 0}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(ret_next_SATE(c.from), c.next) << "from " << c.from;
}

// ---------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------

TEST_F(Frame, CountdownRunsEveryFrameAndFailsAtTheNextSecond)
{
    // Mode 2 is the countdown, in minutes. Starting at 0, one frame brings it to -0.02 / 60,
    // already below zero, yet the slot stays in mode 2 until a frame with puff1 set turns it into
    // 6, the failed state.
    flt[0].fail_stat[40] = 2;
    flt[0].fail_tm_v[40] = 0.0f;
    mnw.paused = 1;  // the countdown does not stop for a pause
    frame();
    EXPECT_FLOAT_EQ(flt[0].fail_tm_v[40], -0.02f / 60.0f);
    EXPECT_EQ(flt[0].fail_stat[40], 2) << "tested only once a second";
    frame(1);
    EXPECT_EQ(flt[0].fail_stat[40], 6);
    // Failed slots are also kept as bits, 32 to a word: slot 40 is word 40 / 32 = 1, bit 40 % 32 =
    // 8.
    EXPECT_EQ(flt[0].comp_fail_stat[1], 1 << 8);
    EXPECT_EQ(nav.mode_ecam, 0) << "slot 40 does not bring up the ECAM failure page";
}

TEST_F(Frame, ConditionsFailStrictlyAboveTheirLimits)
{
    // Mode 3 compares the speed in knots, mode 4 the height in feet and mode 5 looks at the key.
    // The height is given in metres: 304.8 * 3.2808399 is 1000 ft and does not fail, while 305 m
    // is about 1000.7 ft and does.
    const struct {
        int slot;
        char mode;
        float limit;
        float kts, ele_m;
        int key;
        bool fails;
    } cases[] = {
        {10, 3, 150.0f, 150.0f, 0.0f, 0, false},  // at the speed limit
        {10, 3, 150.0f, 150.5f, 0.0f, 0, true},
        {11, 4, 1000.0f, 0.0f, 304.8f, 0, false},  // 1000 ft exactly
        {11, 4, 1000.0f, 0.0f, 305.0f, 0, true},
        {12, 5, 0.0f, 0.0f, 0.0f, 0, false},
        {12, 5, 0.0f, 0.0f, 0.0f, 1, true},
        {60, 3, 100.0f, 120.0f, 0.0f, 0, true},  // engine 6 of a twin still fails on speed
        {140, 5, 0.0f, 0.0f, 0.0f, 1, true},     // never at random, but on the key
    };
    for (const auto& c : cases) {
        // SetUp is run again by hand for each row, so a slot failed by one row, or its bit, cannot
        // carry over into the next.
        SetUp();
        veh[0].num_engines = 2;
        flt[0].fail_stat[c.slot] = c.mode;
        flt[0].fail_tm_v[c.slot] = c.limit;
        flt[0].v_ind_kts = c.kts;
        flt[0].dob_ele = c.ele_m;
        rel.fail_key_hit = c.key;
        frame(1);
        EXPECT_EQ(flt[0].fail_stat[c.slot] == 6, c.fails) << "slot " << c.slot;
        // The bit has to agree with the slot's state. Slot 140, for example, is word 4, bit 12.
        EXPECT_EQ((flt[0].comp_fail_stat[c.slot / 32] >> (c.slot % 32)) & 1, c.fails ? 1 : 0);
        EXPECT_EQ(rel.fail_key_hit, 0) << "the key is consumed every second";
    }
}

TEST_F(Frame, RandomFailuresSpareEnginesTheAircraftLacks)
{
    // Mode 1 with a tiny mean time fails every eligible slot at once.
    veh[0].num_engines = 2;
    for (int s = 0; s < 170; s++) {
        // Mode 1 takes its own mean time from fail_tm_v, unlike mode 0, which the test below
        // drives through real_MTBF_hours.
        flt[0].fail_stat[s] = 1;
        flt[0].fail_tm_v[s] = 1e-6f;
    }
    frame(1);
    // Engine slots come in runs of eight, one per engine. In the run from 54, slots 54 and 55
    // belong to the twin's two engines and fail, while 56 to 61 belong to engines it lacks. The
    // runs from 62 and 126 split the same way.
    for (int s : {0, 53, 54, 55, 62, 63, 86, 101, 126, 127})
        EXPECT_EQ(flt[0].fail_stat[s], 6) << "slot " << s;
    // Slots 134 and 169 are spared for another reason than the engine count: random failure does
    // not reach slots from 134 up, whatever their mode.
    for (int s : {56, 61, 64, 69, 72, 77, 80, 108, 128, 133, 134, 169})
        EXPECT_EQ(flt[0].fail_stat[s], 1) << "slot " << s;
    EXPECT_EQ(nav.mode_ecam, 4) << "engine slots bring up the ECAM failure page";
    // Word 5 starts at slot 5 * 32 = 160, so a zero here covers the last ten slots at once.
    EXPECT_EQ(flt[0].comp_fail_stat[5], 0) << "slots 160-169 never failed";
}

TEST_F(Frame, MeanTimeOfOneHourFailsAboutOncePerHourPerSlot)
{
    // The slots are left in mode 0 by SetUp, so this common mean time applies to them.
    rel.real_MTBF_hours = 1.0f;
    int failures = 0;
    const int seconds = 20000;
    for (int t = 0; t < seconds; t++) {
        frame(1);
        for (int s = 0; s < 134; s++) {
            if (flt[0].fail_stat[s] == 6) {
                failures++;
                // Back to mode 0, so the slot draws again in the next second and the number of
                // slots at risk stays at 134.
                flt[0].fail_stat[s] = 0;
            }
        }
    }
    // 547 of 32768 draws pass each of the two minute-draws: 1/3588 per second.
    const double expected = 134.0 * seconds * (547.0 / 32768.0) * (547.0 / 32768.0);
    // The expected count is about 747. Its random spread is roughly the square root, 27, so the 15
    // percent margin of about 112 is some four times that.
    EXPECT_NEAR(failures, expected, 0.15 * expected);
}

// ---------------------------------------------------------------------------
// Network schedule
// ---------------------------------------------------------------------------

struct datagram {
    // The wire form is four label bytes, one byte for the slot and then the payload, which may be
    // empty.
    std::string label;
    int index;
    std::vector<unsigned char> payload;
};

// A UDP socket on 127.0.0.1 that stands in for the peers.
class Peer {
public:
    // Binds to port 0, so the kernel picks a free port, and getsockname reads back which one.
    // Parallel runs therefore do not compete for a fixed number. The socket is non-blocking
    // because take() reads until nothing is left.
    Peer()
    {
        fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Peer() { close(fd_); }
    int port() const { return port_; }
    // Drains what has arrived so far, in order of arrival, and does not wait. Callers must leave
    // time for delivery first, as run() does.
    std::vector<datagram> take()
    {
        std::vector<datagram> got;
        unsigned char buf[3000];
        for (;;) {
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            // With the queue empty, recv returns -1 instead of blocking, which ends the loop.
            if (n < 0) break;
            // A datagram too short for label and slot byte is skipped, not taken as the end, since
            // UDP allows even a length of 0.
            if (n < 5) continue;
            got.push_back({std::string((const char*)buf, 4), buf[4],
                           std::vector<unsigned char>(buf + 5, buf + n)});
        }
        return got;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Reverses the four bytes before copying them into a float, which relies on a little-endian host.
// 1000.0f travels as 44 7A 00 00. The caller must make sure that p holds at least at + 4 bytes.
float big_endian_float(const std::vector<unsigned char>& p, size_t at)
{
    unsigned char b[4] = {p[at + 3], p[at + 2], p[at + 1], p[at]};
    float f;
    std::memcpy(&f, b, 4);
    return f;
}

// Adds a live peer to the neutral frame and makes the network schedule due on each frame, so that
// one frame is one phase. Tests count frames to know which packet comes next.
class Schedule : public Frame {
protected:
    void SetUp() override
    {
        Frame::SetUp();
        // With the environment step held, the temperature, pressure and wind that a test sets are
        // still there when the packet is built.
        frame_calls_hold_env = true;
        net_udp_port = 0;
        app_path = "/skyhold/";
        // The path starts with app_path, and the packets are expected to carry just the rest,
        // "Aircraft/Trainer.acf".
        std::snprintf(veh[0].path, sizeof veh[0].path, "%s", "/skyhold/Aircraft/Trainer.acf");
        // frame() does not touch puff20, so it stays due for the whole test.
        mnw.puff20 = 1;
    }
    void TearDown() override
    {
        // The flag is a global outside the kept records. Left on, it would switch off the
        // environment step for later tests in the same process.
        frame_calls_hold_env = false;
        Frame::TearDown();
    }
    // Points slot k at the peer socket. The address and port are stored as text, so NET_re_init
    // comes last, once text and flag are both in place.
    void use_slot(int k)
    {
        std::snprintf(net.their_ip_str[k], NET_IP_STR_DIM, "127.0.0.1");
        std::snprintf(net.their_port_str[k], NET_PORT_STR_DIM, "%d", peer.port());
        net.use_ip[k] = 1;
        NET_re_init();
    }
    // Labels and slots of n frames, frame by frame ("-" for none).
    std::vector<std::string> run(int n)
    {
        std::vector<std::string> seen;
        for (int i = 0; i < n; i++) {
            frame();
            // Gives the loopback two milliseconds to deliver, because take() does not wait and a
            // late datagram would be credited to the next frame.
            usleep(2000);
            std::string s;
            for (const datagram& d : peer.take()) {
                s += d.label + std::to_string(d.index);
                // Collects across calls of run(). A test that wants just the newest packets clears
                // it first.
                last.push_back(d);
            }
            seen.push_back(s.empty() ? "-" : s);
        }
        return seen;
    }
    // The frame driver keeps its network schedule (the phase and the walks
    // over the slots) for the whole run, and these cases count the phases
    // from the program's start.
    static void in_own_process(const std::function<void()>& body) { run_in_own_process(body); }
    Peer peer;
    std::vector<datagram> last;
};

TEST_F(Schedule, ElevenPhasesSendStatVehnAndTestToThePeer)
{
    in_own_process([&] {
        use_slot(3);
        // The phase is the frame number modulo 11. TEST has phase 1 and moves on one slot per
        // cycle, so it tries slots 1, 2 and 3 on frames 1, 12 and 23. VEHN has the even phases
        // from 2 to 10, and STAT has 5 and 0. Phases 3, 7 and 9 belong to the search, which is off
        // here.
        const std::vector<std::string> expected = {
            "-",      // 1 TEST to slot 1: not in use, dropped
            "VEHN3",  // 2
            "-",      // 3 PING: the search is off
            "VEHN3", "STAT3", "VEHN3", "-", "VEHN3", "-", "VEHN3",
            "STAT3",  // 0
            "-",      // 1 TEST to slot 2
            "VEHN3", "-", "VEHN3", "STAT3", "VEHN3", "-", "VEHN3", "-", "VEHN3", "STAT3",
            "TEST3",  // the third probe reaches slot 3
        };
        EXPECT_EQ(run(23), expected);
        for (const datagram& d : last) {
            if (d.label == "TEST") {
                EXPECT_TRUE(d.payload.empty());
            }
            if (d.label == "STAT") {
                EXPECT_EQ(d.payload.size(), 108u);
            }
            if (d.label == "VEHN") {
                // An assertion that stops the body, since the lines below read into the payload.
                // The path text starts at byte 4, behind a four-byte number that is 0 here.
                ASSERT_EQ(d.payload.size(), 156u);
                EXPECT_EQ(std::string((const char*)d.payload.data() + 4), "Aircraft/Trainer.acf");
                EXPECT_EQ(d.payload[0] | d.payload[1] | d.payload[2] | d.payload[3], 0);
            }
        }
    });
}

TEST_F(Schedule, StatCarriesSettingsFailuresAndBigEndianNumbers)
{
    in_own_process([&] {
        use_slot(17);  // the master alone counts as a peer
        mnw.paused = 1;
        stg.numacf = 4;
        // A full circle is scaled to 0 to 255, so 180 degrees gives 127.5.
        atm.set_wind_dir_mag[0] = 180.0f;  // 127.5 rounds up
        atm.set_wind_spd_kts[1] = 400.0f;  // clamped
        atm.tops_h_MSL[0] = 1000.0f;
        flt[0].m_jettison = 250.0f;
        veh[0].average_MAC_acf = 2.0f;
        // An offset of 1.0 with an average_MAC_acf of 2.0 is expected as 0.75 of the byte range:
        // 191.25, sent as 191 in byte 29.
        flt[0].cgz_ref_to_default = 1.0f;
        flt[0].fail_stat[9] = 6;
        flt[0].fail_stat[169] = 6;
        con.sl_T_cel = 15.0f;
        con.sl_P_pas = 101325.0f;
        // Five frames are just enough: phase 5 is the first to send STAT.
        run(5);
        // Points into last, so it holds only as long as nothing is added to or removed from that
        // vector.
        const datagram* stat = nullptr;
        for (const datagram& d : last)
            if (d.label == "STAT") stat = &d;
        ASSERT_NE(stat, nullptr);
        EXPECT_EQ(stat->index, 17);
        const auto& p = stat->payload;
        EXPECT_EQ(p[0], 1);
        EXPECT_EQ(p[1], 4);
        EXPECT_EQ(p[5], 128);
        EXPECT_EQ(p[9], 255);
        EXPECT_EQ(p[25], 128);  // standard day: the middle
        EXPECT_EQ(p[26], 128);
        EXPECT_EQ(p[29], 191);  // 0.75 of 255
        // Failures are packed eight to a byte from byte 30: slot 9 is byte 30 + 1, bit 1.
        EXPECT_EQ(p[30 + 1], 1 << 1) << "slot 9";
        // the failure bytes after the text's last word travel as reversed words
        EXPECT_EQ(p[48], 1 << 1) << "slot 169";
        EXPECT_FLOAT_EQ(big_endian_float(p, 52), 1000.0f);
        EXPECT_FLOAT_EQ(big_endian_float(p, 96), 250.0f);
    });
}

TEST_F(Schedule, PingWalksTheSearchedAddressAndSkipsOurOwn)
{
    in_own_process([&] {
        net.auto_set_mp = 1;
        net.mp_dig[0] = 127;
        net.mp_dig[1] = 0;
        net.mp_dig[2] = 0;
        net.mp_dig[3] = 0;
        std::snprintf(net.their_port_str[22], NET_PORT_STR_DIM, "%d", peer.port());
        NET_re_init();
        ip_str_to_int(&net.our_ip_int, "10.1.2.3");
        // The search sends in phase 3, through slot 22, whose port text was set above.
        EXPECT_EQ(run(3), (std::vector<std::string>{"-", "-", "PING22"}));
        EXPECT_EQ(net.mp_dig[3], 1);
        EXPECT_STREQ(net.their_ip_str[22], "127.0.0.1");

        // our own address: the number still advances, nothing is sent
        net.mp_dig[3] = 0;
        ip_str_to_int(&net.our_ip_int, "127.0.0.1");
        // These are phases 4 to 7. The next search falls in phase 7, so the number advances
        // exactly once, from 0 to 1.
        EXPECT_EQ(run(4), std::vector<std::string>(4, "-"));
        EXPECT_EQ(net.mp_dig[3], 1);
    });
}

TEST_F(Schedule, OversizedPathsAndNumbersAreRefused)
{
    in_own_process([&] {
        use_slot(3);
        // Without the program folder, 150 + 4 = 154 characters remain, more than the packet's text
        // field takes.
        std::string long_path = "/skyhold/" + std::string(150, 'a') + ".acf";
        std::snprintf(veh[0].path, sizeof veh[0].path, "%s", long_path.c_str());
        net.auto_set_mp = 1;
        net.mp_dig[0] = 1270;  // four digits would overrun the 16-character address
        // A marker text: if the refused address were written after all, it would be gone.
        std::snprintf(net.their_ip_str[22], NET_IP_STR_DIM, "keep");
        for (const std::string& s : run(11)) {
            EXPECT_EQ(s.find("VEHN"), std::string::npos);
            EXPECT_EQ(s.find("PING"), std::string::npos);
        }
        EXPECT_STREQ(net.their_ip_str[22], "keep");
        // One cycle of 11 frames has three search phases, 3, 7 and 9, and each advances the number
        // although nothing is sent.
        EXPECT_EQ(net.mp_dig[3], 3) << "the walk goes on";

        // 149 characters still fit with the terminator
        long_path = "/skyhold/" + std::string(145, 'b') + ".acf";
        std::snprintf(veh[0].path, sizeof veh[0].path, "%s", long_path.c_str());
        last.clear();
        // Frames 12 and 13 are phases 1 and 2: a TEST for unused slot 2, which is dropped, and
        // then the VEHN that last.back() reads.
        run(2);
        ASSERT_FALSE(last.empty());
        // substr(9) cuts off the nine characters of "/skyhold/".
        EXPECT_EQ(std::string((const char*)last.back().payload.data() + 4), long_path.substr(9));
    });
}

// ---------------------------------------------------------------------------
// Step order and windows
// ---------------------------------------------------------------------------

TEST_F(Frame, FlightStepsTheUserAircraftLast)
{
    stg.numacf = 3;
    // Slots 1 and 2 need names. A slot without one counts as empty, and a "place" call would be
    // recorded ahead of the others.
    std::snprintf(veh[1].name, sizeof veh[1].name, "a.acf");
    std::snprintf(veh[2].name, sizeof veh[2].name, "b.acf");
    frame();
    EXPECT_EQ(frame_calls, (std::vector<std::string>{"world", "plane 2", "plane 1", "plane 0",
                                                     "scene"}));
}

TEST_F(Frame, ReplayPauseAndSetUpWindowsStepLess)
{
    stg.numacf = 2;
    std::snprintf(veh[1].name, sizeof veh[1].name, "a.acf");
    // In replay the aircraft still step but the world does not. In the pause further down, only
    // the scene is left.
    mnw.replay_mode = 5;
    frame();
    EXPECT_EQ(frame_calls, (std::vector<std::string>{"plane 1", "plane 0", "scene"}));

    frame_calls.clear();
    mnw.replay_mode = 0;
    mnw.paused = 1;
    frame();
    EXPECT_EQ(frame_calls, (std::vector<std::string>{"scene"}));

    ASSERT_TRUE(gl_test_context(1024, 768));
    MACIBM_align_buffers();
    CON_init_tables();
    frame_calls.clear();
    mnw.paused = 0;
    // Update type 2 marks aircraft 1 as driven from the network. It is still updated while a
    // window is up, though the flight steps and the scene are left out.
    flt[1].update_type = 2;
    // Window 4 is handled by manage_wxr, and 16, 19 and 23 by manage_map, whose record includes
    // the window number. Windows 1 and 25 reach neither, so they leave just "net 1".
    for (int w : {4, 16, 19, 23, 1, 25}) {
        mnw.top_win = w;
        frame();
    }
    EXPECT_EQ(frame_calls,
              (std::vector<std::string>{"net 1", "manage_wxr", "net 1", "manage_map 16", "net 1",
                                        "manage_map 19", "net 1", "manage_map 23", "net 1",
                                        "net 1"}));
}

TEST_F(Frame, EmptyTrafficSlotsAreFilledEveryFrame)
{
    // Slot 2 keeps the empty name from SetUp and is filled before any step runs. The wrapper
    // records the call without loading an aircraft.
    stg.numacf = 3;
    std::snprintf(veh[1].name, sizeof veh[1].name, "a.acf");
    frame();
    EXPECT_EQ(frame_calls, (std::vector<std::string>{"place 2", "world", "plane 2", "plane 1",
                                                     "plane 0", "scene"}));
}

TEST_F(Frame, GroundVisibleAgainInAnotherRegionReloadsIt)
{
    env.lat_sou = 46.0f;
    env.lon_wes = -123.0f;
    // The aircraft is 1.5 degrees north of the first region's southern edge and 0.5 north of the
    // second's. Its position alone thus gives no cause for a load, and the count depends on the
    // ground's visibility.
    flt[0].dob_lat = 47.5;  // in the middle band of both regions below
    flt[0].dob_lon = -121.5;
    ren.ground_is_vis = 1;
    frame();  // first check: remembers the region
    // (the driver remembers the region of the frames before across the run:
    // once more, so that this region is the one remembered whatever ran before)
    frame();
    // Drops any load recorded by the two frames above, which may differ from the region remembered
    // before this test.
    frame_calls.clear();
    ren.ground_is_vis = 0;
    frame();
    env.lat_sou = 47.0f;  // moved while the ground was hidden
    frame();
    EXPECT_EQ(frame_calls_named("load_region"), 0);
    ren.ground_is_vis = 1;
    frame();
    EXPECT_EQ(frame_calls_named("load_region"), 1);
    frame();
    EXPECT_EQ(frame_calls_named("load_region"), 1) << "only when the ground comes back";
}

// ---------------------------------------------------------------------------
// The simulator's part of the platform's pass
// ---------------------------------------------------------------------------

TEST_F(Frame, PassClicksOnAMouseDownAndTheWeatherWindowRebuildsCloudsOnlyWhileNotDragging)
{
    // From here the network read, the sound and the cloud update are recorded instead of run. The
    // flag is cleared at the end, because the kept records do not cover it.
    frame_calls_see_pass = true;
    mnw.mouse_clicked = 0;
    SIM_pass_begin();
    mnw.mouse_clicked = 1;
    // Both passes listen, but the sound comes with the second alone, the one that has
    // mouse_clicked set.
    SIM_pass_begin();
    EXPECT_EQ(frame_calls, (std::vector<std::string>{"listen", "listen", "sound 221"}));
    frame_calls.clear();
    mnw.top_win = 4;
    mnw.now_dragging = 1;
    SIM_pass_end();
    EXPECT_EQ(frame_calls_named("clouds"), 0);
    mnw.now_dragging = 0;
    SIM_pass_end();
    EXPECT_EQ(frame_calls_named("clouds"), 1);
    mnw.top_win = 0;
    SIM_pass_end();
    // The count is cumulative, so staying at 1 shows that no rebuild happens once the weather
    // window is closed.
    EXPECT_EQ(frame_calls_named("clouds"), 1);
    frame_calls_see_pass = false;
}

// ---------------------------------------------------------------------------
// The simulator's part of the platform's start-up and shutdown
// ---------------------------------------------------------------------------

TEST_F(Frame, ServiceStartsNoteWhatIsThereAndHandThePluginsTheProgramFolder)
{
    // Sound and speech each there without the other: a field filled from the
    // wrong start shows.
    const struct {
        int sound, voice;
    } cases[] = {{1, 0}, {0, 1}};
    frame_calls_see_services = true;
    app_path = "/tmp/Aviora folder/";
    for (const auto& c : cases) {
        SCOPED_TRACE("sound " + std::to_string(c.sound) + ", speech " + std::to_string(c.voice));
        // The wrapped starts return these values, which SIM_start_services must copy into the
        // matching fields.
        frame_calls_sound_there = c.sound;
        frame_calls_voice_there = c.voice;
        // -1 is neither answer, so a field that the start leaves unwritten fails the checks below.
        // The volume likewise begins away from the 1.0 expected after the start.
        mnw.sound_avail = mnw.sound_on = mnw.voice_avail = mnw.voice_on = -1;
        mnw.vol_rat = 0.25f;
        frame_calls.clear();
        SIM_start_services(0);
        EXPECT_EQ(frame_calls, (std::vector<std::string>{"sound up", "speech up", "joy up"}));
        EXPECT_EQ(mnw.sound_avail, c.sound);
        EXPECT_EQ(mnw.sound_on, c.sound);
        EXPECT_EQ(mnw.voice_avail, c.voice);
        EXPECT_EQ(mnw.voice_on, c.voice);
        EXPECT_FLOAT_EQ(mnw.vol_rat, 1.0f);
        frame_calls.clear();
        // Stage 1 starts the plug-ins alone. The recorded text includes the folder they were
        // handed, so a path cut at its space would show.
        SIM_start_services(1);
        EXPECT_EQ(frame_calls, (std::vector<std::string>{"plugins up /tmp/Aviora folder/"}));
    }
    frame_calls_see_services = false;
    // Both answers go back to their initial value of 1 for later tests.
    frame_calls_sound_there = frame_calls_voice_there = 1;
}

TEST_F(Frame, ServiceStopsRunEachStageInItsOrder)
{
    const struct {
        int stage;
        std::vector<std::string> calls;
    } cases[] = {
        {0, {"logbook"}},
        {1, {"plugins down", "hardware down"}},
        {2, {"net down", "joy down", "sound down"}},
    };
    frame_calls_see_services = true;
    for (const auto& c : cases) {
        // Cleared for each stage, so every row checks that stage's own calls and their order, such
        // as the network closing before the joystick and the sound.
        frame_calls.clear();
        SIM_stop_services(c.stage);
        EXPECT_EQ(frame_calls, c.calls) << "stage " << c.stage;
    }
    frame_calls_see_services = false;
}

}  // namespace
