// The receive ring: what arrives between two frames, in which order the
// reader takes it, and what waits while an alert is up.
#include "tests/net/net_fixture.h"

namespace {

class NetRing : public NetTest {};

// The keys the peer's "CHAR" datagrams pressed, in the order handled.
std::vector<std::string> pressed()
{
    std::vector<std::string> out;
    for (const std::string& c : g_net_calls)
        if (c.rfind("handlekey(", 0) == 0) out.push_back(c);
    return out;
}

}  // namespace

TEST_F(NetRing, HoldsTheLast100DatagramsBetweenTwoFrames)
{
    for (int i = 0; i < 150; i++) peer.send("CHAR", be32((uint32_t)i));
    usleep(20000);
    net_interrupt(1);
    std::vector<std::string> held;
    for (int s = 0; s < NET_RING; s++)
        if (data_read[s][0] != 0) held.push_back(std::string(data_read[s] + 5, (size_t)data_size[s] - 5));
    ASSERT_EQ(held.size(), 100u);
    EXPECT_EQ(net_drops[NET_DROP_LOST], 50) << "the first fifty were overwritten unread";
    for (int i = 50; i < 150; i++)
        EXPECT_NE(std::find(held.begin(), held.end(), be32((uint32_t)i)), held.end()) << i;
    NET_listen();
    EXPECT_EQ(pressed().size(), 100u);
}

TEST_F(NetRing, Drops2800BytesAndHandles2799)
{
    peer.send("MESS", std::string(2800 - 5, 'a'));
    peer.send("MESS", std::string(2799 - 5, 'b'));
    listen();
    const std::vector<std::string> spoken = {"speak(" + std::string(2794, 'b') + ",1)"};
    EXPECT_EQ(g_net_calls, spoken);
    EXPECT_EQ(net_drops[NET_DROP_OVERSIZED], 1);
}

TEST_F(NetRing, TakesSlotsInSlotOrderNotArrivalOrder)
{
    buffer_filled = 97;  // the next four land in slots 98, 99, 0, 1
    for (char m : {'a', 'b', 'c', 'd'}) peer.send("CHAR", be32((uint32_t)m));
    listen();
    EXPECT_EQ(pressed(), (std::vector<std::string>{"handlekey(0,99)", "handlekey(0,100)", "handlekey(0,97)",
                                                   "handlekey(0,98)"}));
}

TEST_F(NetRing, PeersMessagesAreSpokenOneASecondTheNewestKept)
{
    mnw.real_time = 50.0f;
    buffer_filled = NET_RING - 1;  // the hundred land in slots 0 ... 99, in the order sent
    for (int i = 0; i < 100; i++) peer.send("MESS", "message " + std::to_string(i));
    listen();
    // the first at once; of the 99 behind it only the newest waits
    EXPECT_EQ(g_net_calls, std::vector<std::string>{"speak(message 0,1)"});
    EXPECT_EQ(net_drops[NET_DROP_RATE], 98);
    g_net_calls.clear();
    mnw.real_time = 50.9f;
    NET_listen();
    EXPECT_TRUE(g_net_calls.empty());
    mnw.real_time = 51.0f;
    NET_listen();
    EXPECT_EQ(g_net_calls, std::vector<std::string>{"speak(message 99,1)"});
    g_net_calls.clear();
    mnw.real_time = 53.0f;
    NET_listen();
    EXPECT_TRUE(g_net_calls.empty());
}

TEST_F(NetRing, DatagramsWaitWhileAnAlertIsUp)
{
    peer.send("CHAR", be32('l'));
    mnw.top_win = 996;
    listen();
    EXPECT_TRUE(pressed().empty());
    mnw.top_win = 0;
    NET_listen();
    EXPECT_EQ(pressed(), std::vector<std::string>{"handlekey(0,108)"});
}
