// The network tests' small world: this program's socket on a free loopback
// port, a peer socket standing for the machine in address slot 18, calls
// into other subsystems recorded (net_calls.cpp), and "Error.out" read back.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "net/net_local.h"
#include "platform/platform.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "sim/sim_stg.h"
#include "tests/support/error_log.h"
#include "tests/support/kept_records.h"
#include "tests/support/udp_peer.h"

extern std::vector<std::string> g_net_calls;

// Big-endian words, as a peer writes them.
inline std::string be32(uint32_t v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return std::string(b, 4);
}
inline std::string be_float(float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return be32(v);
}

class NetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (xer.is_open()) xer.close();
        xer.clear();
        xer.open("Error.out", std::ios::out | std::ios::trunc);
        // The aircraft, settings, weather and constants the cases set go
        // back when the case ends (failures, counts, sea-level pressure ...).
        kept_.keep(flt).keep(stg).keep(atm).keep(con);
        const int our = net.our_ip_int;
        net = inet_struct();
        net.our_ip_int = our;
        for (int k = 0; k < NET_SLOTS; k++) net.con_time[k] = -9999.0f;
        mnw.top_win = 0;
        mnw.track_net = 0;
        mnw.puff1 = 0;
        net_udp_port = 0;
        NET_re_init();
        drain();
        peer_at(18, peer);
        net_drops_reset();
        net_warnings_reset();
        net_remote_reset();
        g_net_calls.clear();
    }

    // Puts `p` into slot k as an enabled, resolved peer.
    void peer_at(int k, const Peer& p)
    {
        std::snprintf(net.their_ip_str[k], NET_IP_STR_DIM, "127.0.0.1");
        std::snprintf(net.their_port_str[k], NET_PORT_STR_DIM, "%d", p.port());
        net.use_ip[k] = 1;
        NET_re_init();
    }

    // Empties the socket and the ring of anything an earlier test left.
    static void drain()
    {
        usleep(2000);
        net_interrupt(1);
        for (auto& slot : data_read) slot[0] = 0;
        buffer_filled = 0;
    }

    // Lets the datagrams sent so far arrive, then runs the reader; the frame
    // ends at the same clock (what the commands do here takes no time).
    static void listen()
    {
        usleep(5000);
        NET_listen();
        net_heavy_settle();
    }

    static std::string error_log() { return error_log_text(); }

    static int drops()
    {
        int total = 0;
        for (int n : net_drops) total += n;
        return total;
    }

    Peer peer;
    KeptRecords kept_;
};
