// Peer discovery and another machine driving this one: placing aircraft,
// menu commands, keys, clicks, messages, situations and the quit.
#include "tests/net/net_fixture.h"

#include <filesystem>

#include "aircraft/aircraft.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/support/text_table.h"

namespace {

// Plays another machine on the network: a peer socket sends datagrams, listen() takes them in, and
// the tests read the outcome from the address slots, the drop counters, the error log and
// g_net_calls, the record of calls made into the simulator. The echo and ping handlers are also
// called directly with an address. Counters and recorded calls add up within a test, so steps that
// need a fresh list clear g_net_calls first. Loading situations also depends on mnw.real_time,
// which the tests set by hand.
class NetRemote : public NetTest {
protected:
    text_table_scope english_{"english"};  // a refused situation's log line in the user's words
};

// Gives 127.0.0.last in network byte order, the form the handlers and net.our_ip_int use;
// loopback(12) is 127.0.0.12.
int loopback(int last) { return (int)htonl(0x7F000000u | (uint32_t)last); }

}  // namespace

TEST_F(NetRemote, DiscoveryIsOffUnlessSwitchedOn)
{
    peer.send("PING", "", 22);
    peer.send("ECHO", "", 22);
    listen();
    EXPECT_EQ(net_drops[NET_DROP_DISCOVERY], 2);
    for (int k = 0; k <= 8; k++) EXPECT_EQ(net.use_ip[k], 0);
    EXPECT_EQ(net.use_ip[22], 0);

    // on, but probing another /24: still dropped
    net.auto_set_mp = 1;
    net.mp_dig[0] = 10;
    net.mp_dig[1] = 0;
    net.mp_dig[2] = 0;
    peer.send("ECHO", "", 22);
    listen();
    // The counter runs on: two drops while discovery was off, plus this one.
    EXPECT_EQ(net_drops[NET_DROP_DISCOVERY], 3);
    EXPECT_EQ(net.use_ip[0], 0);

    // probing 127.0.0.x: the answer takes a multiplayer slot
    net.mp_dig[0] = 127;
    peer.send("ECHO", "", 22);
    listen();
    EXPECT_EQ(net.use_ip[0], 1);
    EXPECT_STREQ(net.their_ip_str[0], "127.0.0.1");
}

TEST_F(NetRemote, EchoFillsTheLowestFreeMultiplayerSlot)
{
    // Slot k gets 127.0.0.(10 + k), so slot 2 holds .12 and slot 7 holds .17.
    auto take = [](int k) {
        net.use_ip[k] = 1;
        const std::string text = "127.0.0." + std::to_string(10 + k);
        std::memcpy(net.their_ip_str[k], text.c_str(), text.size() + 1);
    };
    // Slot 3 is the lowest gap, with 5 to 8 free as well; an address already listed must not use
    // it up.
    for (int k : {0, 1, 2, 4}) take(k);
    NET_echo_from(loopback(12));  // already in slot 2
    EXPECT_EQ(net.use_ip[3], 0);
    NET_echo_from(loopback(50));
    EXPECT_EQ(net.use_ip[3], 1);
    EXPECT_STREQ(net.their_ip_str[3], "127.0.0.50");
    EXPECT_EQ(net.got_ip[3], 1);

    // With all nine slots taken a new address replaces the last one: slot 8 goes from .18 to .60,
    // and slot 7 keeps .17.
    for (int k = 0; k <= 8; k++) take(k);
    NET_echo_from(loopback(60));
    EXPECT_STREQ(net.their_ip_str[8], "127.0.0.60");
    EXPECT_STREQ(net.their_ip_str[7], "127.0.0.17");
}

TEST_F(NetRemote, PingIsAnsweredUnlessItIsOurOwn)
{
    // The answer goes to the port text of slot 22, so it has to name the peer's own socket.
    std::snprintf(net.their_port_str[22], NET_PORT_STR_DIM, "%d", peer.port());
    const int our = net.our_ip_int;
    net.our_ip_int = loopback(77);  // whatever this machine's address is
    NET_ping_from(loopback(77));
    EXPECT_EQ(net.use_ip[22], 0);
    EXPECT_TRUE(peer.received(50).empty());

    NET_ping_from(loopback(1));
    EXPECT_EQ(net.use_ip[22], 1);
    EXPECT_STREQ(net.their_ip_str[22], "127.0.0.1");
    // The fifth byte is the slot the answer was sent to: 0x16 is 22.
    EXPECT_EQ(peer.received(), std::vector<std::string>{std::string("ECHO\x16", 5)});
    net.our_ip_int = our;
}

TEST_F(NetRemote, PlacesAircraftFromTheMap)
{
    struct Case {
        const char* digits;
        float lat, lon;
        std::vector<std::string> calls;
    };
    // Both coordinates are sent as (degrees + 500) * 10000 to stay positive: 3780000 is 378 - 500
    // = -122, and 5460000 is 546 - 500 = 46. The fields have fixed widths of 7, 7, 3, 6, 5 and 2
    // digits, so leading zeros matter.
    const Case cases[] = {
        // longitude, latitude, heading, altitude, speed, aircraft
        {"5000000"
         "5000000"
         "090"
         "001000"
         "00120"
         "00",
         0.0f,
         0.0f,
         {"init_flt_0(1200,0)", "startwind(0,from net str_map_placement)"}},
        {"3780000"
         "5460000"
         "270"
         "000500"
         "00150"
         "03",
         46.0f,
         -122.0f,
         {"init_flt_p(3,0,270,0,150,0)"}},
    };
    for (const Case& c : cases) {
        g_net_calls.clear();
        peer.send("PMAP", c.digits);
        listen();
        EXPECT_EQ(g_net_calls, c.calls) << c.digits;
        EXPECT_EQ(stg.cus_lat, c.lat);
        EXPECT_EQ(stg.cus_lon, c.lon);
    }
    // These are left from the last case, heading 270 and altitude 500; the altitude does not show
    // in the recorded call.
    EXPECT_EQ(stg.cus_psi, 270.0f);
    EXPECT_EQ(stg.cus_alt, 500.0f);
}

TEST_F(NetRemote, MenuKeyClickAndMessage)
{
    // Text that is no number is still passed on, as command -1, and does not count as a drop.
    peer.send("MENU", "x");
    peer.send("MENU", "4201");
    listen();
    // Only the low byte reaches the key handler: 0x141 becomes 0x41, which is 65.
    peer.send("CHAR", be32(0x141));
    listen();
    // Four digits of x, then four of y.
    peer.send("MOUS", "01230456");
    listen();
    EXPECT_EQ(mnw.mx, 123.0f);
    EXPECT_EQ(mnw.my, 456.0f);
    peer.send("MESS", "Tower, ready");
    listen();
    EXPECT_EQ(g_net_calls, (std::vector<std::string>{"menu_from_net(-1)", "menu_from_net(4201)", "handlekey(0,65)",
                                                     "handleclick(0)", "speak(Tower, ready,1)"}));
    EXPECT_EQ(drops(), 0);

    // commands the simulator refuses or takes no more of are counted
    peer.send("MENU", "0");
    peer.send("MENU", "1805");
    listen();
    EXPECT_EQ(net_drops[NET_DROP_REFUSED], 1);
    EXPECT_EQ(net_drops[NET_DROP_RATE], 1);
    EXPECT_NE(error_log().find("UDP: refused the MENU command 0 from the network"), std::string::npos);
}

TEST_F(NetRemote, QuitIsPassedOnOnceThenQuits)
{
    Peer other;
    peer_at(3, other);
    peer.send("QUIT", "");
    listen();
    EXPECT_EQ(g_net_calls, std::vector<std::string>{"handlemenu(308)"});
    // Each machine gets the quit with its own slot in the fifth byte: 0x12 is 18, the fixture's
    // peer, and 0x03 is the slot given to the other.
    EXPECT_EQ(peer.received(), std::vector<std::string>{std::string("QUIT\x12", 5)});
    EXPECT_EQ(other.received(), std::vector<std::string>{std::string("QUIT\x03", 5)});

    // A repeated quit is neither relayed nor acted on; otherwise two machines listing each other
    // could send it back and forth. The call list is not cleared, so its size must stay 1.
    peer.send("QUIT", "");
    listen();
    EXPECT_TRUE(peer.received(50).empty());
    EXPECT_EQ(g_net_calls.size(), 1u);
}

TEST_F(NetRemote, LoadsSituationsFromTheSituationsFolderOnly)
{
    const std::string folder = std::filesystem::current_path().string() + "/lsit_app/";
    // Leftovers of an earlier run would make copy_file and create_symlink fail.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "Output/situations/sub");
    std::filesystem::create_directories(folder + "Output/other");
    MACIBM_set_paths(folder, APP_SIMULATOR);

    // a situation written by this program, and the same file outside the folder
    C_to_C("Aircraft/Test.acf", veh[0].path);
    // The aircraft path is saved into the situation and blanked afterwards, so finding it again
    // proves that the load restored it.
    ASSERT_NE(handle_prefs(PRF_SITUATION, 7, sit_path + "sub:Good.sit"), 0);
    std::filesystem::copy_file(folder + "Output/situations/sub/Good.sit", folder + "Output/other/Bad.sit");
    std::filesystem::create_symlink(folder + "Output/other/Bad.sit", folder + "Output/situations/Link.sit");
    C_to_C("", veh[0].path);

    struct Case {
        const char* name;
        bool loads;
    };
    // Bad.sit has the same contents as Good.sit, so only its place can get it refused, whether
    // reached by "..", or by a link inside the folder. Both '/' and ':' separate folders.
    for (const Case& c : {Case{"sub/Good.sit", true}, Case{"sub:Good.sit", true}, Case{"../other/Bad.sit", false},
                          Case{"sub/../../other/Bad.sit", false}, Case{"/etc/passwd", false},
                          Case{"Link.sit", false}, Case{"Missing.sit", false}, Case{"", false}}) {
        g_net_calls.clear();
        C_to_C("", veh[0].path);
        // Each request comes a full gap after the last, so a refusal here cannot be the rate
        // limit's doing.
        mnw.real_time += NET_HEAVY_GAP_SEC;
        peer.send("LSIT", c.name);
        listen();
        if (c.loads) {
            ASSERT_EQ(g_net_calls.size(), 3u) << c.name;
            EXPECT_EQ(g_net_calls[0], "load_plane(0)");
            EXPECT_EQ(g_net_calls[2], "handlemenu(1500)");
            // The path was saved relative to the program folder and comes back absolute.
            EXPECT_EQ(std::string(veh[0].path), folder + "Aircraft/Test.acf");
        } else {
            // The message is built only when the check fails, so g_net_calls[0] is not read from
            // an empty list.
            EXPECT_TRUE(g_net_calls.empty()) << c.name << ": " << g_net_calls[0];
        }
    }
}

TEST_F(NetRemote, SituationsComeOneAtATimeAndFailuresAreLogged)
{
    const std::string folder = std::filesystem::current_path().string() + "/lsit_heavy_app/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "Output/situations");
    MACIBM_set_paths(folder, APP_SIMULATOR);
    C_to_C("Aircraft/Test.acf", veh[0].path);
    ASSERT_NE(handle_prefs(PRF_SITUATION, 7, sit_path + "Good.sit"), 0);
    // a situation cut short: refused, and the refusal is logged
    std::filesystem::copy_file(folder + "Output/situations/Good.sit", folder + "Output/situations/Cut.sit");
    std::filesystem::resize_file(folder + "Output/situations/Cut.sit",
                                 std::filesystem::file_size(folder + "Output/situations/Cut.sit") / 2);
    // One load_plane(0) is recorded for each situation loaded, so counting them counts loads.
    auto loads = [] { return std::count(g_net_calls.begin(), g_net_calls.end(), "load_plane(0)"); };

    // a flood: one situation per gap, the rest dropped as over the rate
    mnw.real_time = 200.0f;
    for (int k = 0; k < 20; k++) peer.send("LSIT", "Good.sit");
    listen();
    EXPECT_EQ(loads(), 1);
    EXPECT_EQ(net_drops[NET_DROP_RATE], 19);
    g_net_calls.clear();
    // Half a gap is too early, while exactly one gap, as set next, is enough.
    mnw.real_time = 200.0f + NET_HEAVY_GAP_SEC * 0.5f;
    peer.send("LSIT", "Good.sit");
    listen();
    EXPECT_EQ(loads(), 0);
    mnw.real_time = 200.0f + NET_HEAVY_GAP_SEC;
    peer.send("LSIT", "Good.sit");
    listen();
    EXPECT_EQ(loads(), 1);

    // a load that takes longer than the gap: the gap runs from its end, so
    // frames come between two loads however slow they are
    g_net_calls.clear();
    mnw.real_time = 300.0f;
    peer.send("LSIT", "Good.sit");
    usleep(5000);
    // One pass only, so that the pass at 303 is the first after the load and starts the gap.
    // Counted from 300, the request at 303 would load; as it is, 303 and 304 are refused and 305
    // loads. The refused requests do not restart the gap.
    NET_listen();
    EXPECT_EQ(loads(), 1);
    for (const float t : {303.0f, 304.0f, 305.0f}) {
        mnw.real_time = t;  // the first frame after the load is timed at 303
        peer.send("LSIT", "Good.sit");
        listen();
        EXPECT_EQ(loads(), t < 305.0f ? 1 : 2) << t;
    }

    // the damaged file asks nothing of the user here: no box, one log line
    g_net_calls.clear();
    // This sets the clock back before the last load at 305, and the request must still get as far
    // as reading the file for the log checks below to hold.
    mnw.real_time = 200.0f + 2.0f * NET_HEAVY_GAP_SEC;
    testing::internal::CaptureStderr();
    peer.send("LSIT", "Cut.sit");
    listen();
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown, "");
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(loads(), 0);
    const std::string log = error_log();
    // The wording comes from the English text table that the fixture keeps loaded.
    EXPECT_NE(log.find("damaged or incomplete"), std::string::npos) << log;
    EXPECT_NE(log.find("Cut.sit"), std::string::npos) << log;
}
