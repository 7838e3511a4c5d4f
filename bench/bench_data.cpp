// The data table's outputs: one "DATA" row filled (mode 1) and sent alone
// to a peer on loopback, beside the bare send of the same datagram, so the
// share of the row itself shows; and one "Data.out" line of ten rows.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "bench/bench_ratio.h"
#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net_local.h"

namespace {

// Times the data row and file line against a local datagram socket that stands in for the remote
// peer. Its port is known only once main has bound it, so main then enters it as network
// destination 20 and initialises the network again before the benchmarks run. The two row
// benchmarks send to that destination and empty the socket in each pass, and main compares their
// times at the end.
int sink = -1;

void BM_DataRowFilledAndSent(benchmark::State& state)
{
    mnw.track_net = 0;
    for (auto _ : state) {
        dat_do(1, 37, 0);
        NET_send("DATA", net_data, NET_DATA_ROW_BYTES, 20);
        char buf[64];
        // Emptying the socket keeps its receive buffer from filling over many passes. It is timed
        // here and in the send-only loop alike, so the difference between the two is the filling
        // of the row. A datagram longer than buf is cut short but still removed whole.
        while (recv(sink, buf, sizeof buf, MSG_DONTWAIT) > 0) {}
    }
}

void BM_DataRowSentOnly(benchmark::State& state)
{
    for (auto _ : state) {
        // Nothing fills net_data here; it goes out as the previous benchmark left it, with the
        // same length.
        NET_send("DATA", net_data, NET_DATA_ROW_BYTES, 20);
        char buf[64];
        while (recv(sink, buf, sizeof buf, MSG_DONTWAIT) > 0) {}
    }
}

void BM_DataFileLineOfTenRows(benchmark::State& state)
{
    // The null device takes the text without disk work, leaving formatting and stream cost.
    dat.open("/dev/null", std::ios::out | std::ios::trunc);
    const int rows[10] = {0, 1, 2, 3, 4, 5, 16, 17, 18, 37};
    for (auto _ : state) {
        for (int r : rows) dat_do(2, r, 0);
        dat << "\n";
    }
    dat.close();
}

BENCHMARK(BM_DataRowFilledAndSent);
BENCHMARK(BM_DataRowSentOnly);
BENCHMARK(BM_DataFileLineOfTenRows);

}  // namespace

int main(int argc, char** argv)
{
    CON_init_tables();
    veh[0].num_engines = 2;
    net_udp_port = 0;
    NET_re_init();
    sink = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in me = {};
    me.sin_family = AF_INET;
    me.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in me is still zero, so the system picks a free one; getsockname reads it back in
    // network byte order, hence the ntohs below.
    bind(sink, reinterpret_cast<sockaddr*>(&me), sizeof me);
    socklen_t len = sizeof me;
    getsockname(sink, reinterpret_cast<sockaddr*>(&me), &len);
    std::snprintf(net.their_ip_str[20], NET_IP_STR_DIM, "127.0.0.1");
    std::snprintf(net.their_port_str[20], NET_PORT_STR_DIM, "%d", ntohs(me.sin_port));
    net.use_ip[20] = 1;
    NET_re_init();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto both = reporter.ms.find("BM_DataRowFilledAndSent"), send = reporter.ms.find("BM_DataRowSentOnly");
    // A benchmark filtered out on the command line has no entry, and its line is then not printed.
    // Times are divided by 1000 to give microseconds: 8000 and 6000 print as 8.00 us, 6.00 us and
    // 75 %.
    if (both != reporter.ms.end() && send != reporter.ms.end())
        std::printf(
            "one DATA row filled and sent %.2f us (goal under 20 us), of which the send %.2f us "
            "(%.0f %%)\n",
            both->second / 1000.0, send->second / 1000.0, 100.0 * send->second / both->second);
    const auto line = reporter.ms.find("BM_DataFileLineOfTenRows");
    if (line != reporter.ms.end()) std::printf("Data.out line of 10 rows %.2f us\n", line->second / 1000.0);
    close(sink);
    NET_close();
    benchmark::Shutdown();
    return 0;
}
