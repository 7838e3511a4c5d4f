// The receive ring: what arrives between two frames, in which order the
// reader takes it, and what waits while an alert is up.
#include "tests/net/net_fixture.h"

namespace {

class NetRing : public NetTest {};

std::vector<std::string> spoken()
{
    std::vector<std::string> out;
    for (const std::string& c : g_net_calls)
        if (c.rfind("speak(", 0) == 0) out.push_back(c);
    return out;
}

}  // namespace

TEST_F(NetRing, HoldsTheLast100DatagramsBetweenTwoFrames)
{
    for (int i = 0; i < 150; i++) peer.send("MESS", "m" + std::to_string(i));
    usleep(20000);
    net_interrupt(1);
    std::vector<std::string> held;
    for (int s = 0; s < NET_RING; s++)
        if (data_read[s][0] != 0) held.push_back(std::string(data_read[s] + 5, (size_t)data_size[s] - 5));
    ASSERT_EQ(held.size(), 100u);
    EXPECT_EQ(net_drops[NET_DROP_LOST], 50) << "the first fifty were overwritten unread";
    for (int i = 50; i < 150; i++)
        EXPECT_NE(std::find(held.begin(), held.end(), "m" + std::to_string(i)), held.end()) << i;
    NET_listen();
    EXPECT_EQ(spoken().size(), 100u);
}

TEST_F(NetRing, Drops2800BytesAndHandles2799)
{
    peer.send("MESS", std::string(2800 - 5, 'a'));
    peer.send("MESS", std::string(2799 - 5, 'b'));
    listen();
    ASSERT_EQ(spoken().size(), 1u);
    EXPECT_EQ(spoken()[0], "speak(" + std::string(2794, 'b') + ",1)");
    EXPECT_EQ(net_drops[NET_DROP_OVERSIZED], 1);
}

TEST_F(NetRing, TakesSlotsInSlotOrderNotArrivalOrder)
{
    buffer_filled = 97;   // the next four land in slots 98, 99, 0, 1
    for (const char* m : {"first", "second", "third", "fourth"}) peer.send("MESS", m);
    listen();
    EXPECT_EQ(spoken(), (std::vector<std::string>{"speak(third,1)", "speak(fourth,1)",
                                                  "speak(first,1)", "speak(second,1)"}));
}

TEST_F(NetRing, DatagramsWaitWhileAnAlertIsUp)
{
    peer.send("MESS", "later");
    mnw.top_win = 996;
    listen();
    EXPECT_TRUE(spoken().empty());
    mnw.top_win = 0;
    NET_listen();
    EXPECT_EQ(spoken(), std::vector<std::string>{"speak(later,1)"});
}
