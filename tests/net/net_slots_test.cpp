// Address slots: resolving their texts, the text helpers, and when
// multiplayer peers count as set up.
#include "tests/net/net_fixture.h"
#include "tests/support/shown_messages.h"

namespace {

class NetSlots : public NetTest {};

}  // namespace

TEST_F(NetSlots, ResolvingKeepsTypedTextWhileAWindowIsOpen)
{
    struct Case {
        const char* text;
        int top_win;
        int got_ip;
        const char* after;
    };
    const Case cases[] = {
        {"", 0, 0, ""},
        {"010.0.0.1", 3, 1, "010.0.0.1"},
        {"010.0.0.1", 0, 1, "10.0.0.1"},
        {"127.0.0.1", 0, 1, "127.0.0.1"},
        {"10.0.0", 0, 0, "10.0.0"},
        {"10.0.0.256", 0, 0, "10.0.0.256"},
        {"host.name", 0, 0, "host.name"},
    };
    for (const Case& c : cases) {
        std::snprintf(net.their_ip_str[30], NET_IP_STR_DIM, "%s", c.text);
        net.got_ip[30] = 1 - c.got_ip;
        mnw.top_win = c.top_win;
        update_ip_with_str(30);
        EXPECT_EQ(net.got_ip[30], c.got_ip) << c.text;
        EXPECT_STREQ(net.their_ip_str[30], c.after) << c.text;
    }
    mnw.top_win = 0;

    // an enabled slot whose text did not resolve is never sent to
    net.their_ip_str[18][0] = 0;
    NET_re_init();
    char none[4] = {};
    NET_send("TEST", none, 0, 18);
    EXPECT_TRUE(peer.received(50).empty());
}

TEST_F(NetSlots, TextHelpers)
{
    struct Case {
        const char* text;
        char is_int;
    };
    for (const Case& c : {Case{"", 1}, Case{"12", 1}, Case{"+-", 1}, Case{"12a", 0}, Case{" 1", 0}})
        EXPECT_EQ(str_is_int(c.text), c.is_int) << '"' << c.text << '"';

    char out[NET_IP_STR_DIM];
    ip_int_to_str((int)htonl(0xC0A80A05), out);
    EXPECT_STREQ(out, "192.168.10.5");
    ip_int_to_str(-1, out);
    EXPECT_STREQ(out, "255.255.255.255");
}

TEST_F(NetSlots, MultiplayerNeedsASlotAndAPeerHeardWithin30Seconds)
{
    struct Case {
        int slot_on;      // a slot 0 ... 8 enabled (-1 none)
        int ip_from_int;  // of aircraft 4
        float heard;      // last_time_rcvd of aircraft 4
        int want;
    };
    const Case cases[] = {
        {3, 0x0100007F, 95.0f, 1},
        {3, 0x0100007F, 70.0f, 0},  // 30 s ago
        {3, 0, 95.0f, 0},           // no peer owns the aircraft
        {-1, 0x0100007F, 95.0f, 0},
        {18, 0x0100007F, 95.0f, 0},    // not a multiplayer slot
        {3, 0x0100007F, -9999.0f, 0},  // after a flight start
    };
    mnw.real_time = 100.0f;
    for (const Case& c : cases) {
        std::memset(net.use_ip, 0, sizeof net.use_ip);
        for (int p = 0; p < FLT_SLOTS; p++) {
            flt[p].ip_from_int = 0;
            flt[p].last_time_rcvd = -9999.0f;
        }
        if (c.slot_on >= 0) net.use_ip[c.slot_on] = 1;
        flt[4].ip_from_int = c.ip_from_int;
        flt[4].last_time_rcvd = c.heard;
        EXPECT_EQ(has_multiplayer(), c.want) << c.slot_on << " " << c.heard;
    }
}

// Another program (or a second copy) holding the port: one message naming the
// port, the network off without ending the flight, and on again on another
// port.
TEST_F(NetSlots, APortHeldElsewhereLeavesTheNetworkOffWithOneMessage)
{
    Peer holder;  // holds the port, as the other program would
    NET_close();
    g_NET_inited = 0;
    net_udp_port = holder.port();
    char none[4] = {};
    const auto said = shown_messages([&] {
        NET_re_init();
        EXPECT_EQ(g_NET_inited, 0);
        EXPECT_EQ(net_bound_port(), 0);
        // off: sends go nowhere, reads find nothing, and the frames that
        // resolve the slots again neither retry the port nor tell it again
        NET_send("TEST", none, 0, 18);
        EXPECT_TRUE(peer.received(50).empty());
        net_interrupt(1);
        NET_listen();
        for (int frame = 0; frame < 5; frame++) NET_re_init();
        EXPECT_EQ(g_NET_inited, 0);
    });
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("Could not bind socket to port!"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("UDP port " + std::to_string(holder.port())), std::string::npos) << said[0];
    EXPECT_NE(error_log().find("Could not bind socket to port! UDP port " + std::to_string(holder.port())),
              std::string::npos);

    // another port: the network comes on and reaches the peer
    net_udp_port = 0;
    EXPECT_TRUE(shown_messages([] { NET_re_init(); }).empty());
    EXPECT_EQ(g_NET_inited, 1);
    EXPECT_NE(net_bound_port(), 0);
    NET_send("TEST", none, 0, 18);
    EXPECT_EQ(peer.received().size(), 1u);
}
