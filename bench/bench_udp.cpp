// Datagrams per second from loopback through the receive ring and the
// reader: batches of 260-byte "TEST" datagrams sent by a peer in slot 18,
// then taken by NET_listen; beside it the same batches taken by a plain
// recvfrom loop on a socket of its own. Prints both and their ratio.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/bench_ratio.h"
#include "net/net_local.h"

namespace {

// A batch is sent whole before anything is read, so all of it must queue in the socket; datagrams
// that did not fit would be dropped yet still counted as items.
constexpr int batch = 50;  // fits the system's receive buffer
constexpr int datagram_bytes = 260;

int sender = -1;
char datagram[datagram_bytes];
// Four bytes of tag and one of slot number come before the structure.
char snap_datagram[5 + sizeof(snap_struct)];  // a whole snapshot for aircraft 1

// Opens a loopback socket, which the caller must close. With port 0 the system picks a free port,
// and port_of tells which.
int udp_socket(uint16_t port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in me = {};
    me.sin_family = AF_INET;
    me.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    me.sin_port = htons(port);
    bind(fd, reinterpret_cast<sockaddr*>(&me), sizeof me);
    return fd;
}

int port_of(int fd)
{
    sockaddr_in me = {};
    socklen_t len = sizeof me;
    getsockname(fd, reinterpret_cast<sockaddr*>(&me), &len);
    return ntohs(me.sin_port);
}

// Sends from the one bound socket, so each datagram carries the source address that main enters
// for slot 18.
void send_batch(int port, const char* bytes = datagram, size_t n = sizeof datagram)
{
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons((uint16_t)port);
    for (int i = 0; i < batch; i++)
        sendto(sender, bytes, n, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&to), sizeof to);
}

// Sending is timed here as in the plain loop, so both figures include the same cost and the ratio
// covers send plus receive.
void BM_RingAndListen(benchmark::State& state)
{
    const int port = net_bound_port();
    for (auto _ : state) {
        send_batch(port);
        NET_listen();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * batch);
}

void BM_PlainRecvfrom(benchmark::State& state)
{
    // A separate socket, so the network code's own reader cannot take these datagrams.
    const int fd = udp_socket(0);
    const int port = port_of(fd);
    char buf[NET_MAX_DATAGRAM];
    for (auto _ : state) {
        send_batch(port);
        // MSG_DONTWAIT makes recvfrom return -1 once the queue is empty, which ends the batch: 51
        // calls for 50 queued datagrams.
        for (;;) {
            sockaddr_in from = {};
            socklen_t len = sizeof from;
            if (recvfrom(fd, buf, sizeof buf, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &len) < 0) break;
            benchmark::DoNotOptimize(buf[0]);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * batch);
    close(fd);
}

// The same batches as snapshots, each checked and applied to aircraft 1.
void BM_SnapsHandled(benchmark::State& state)
{
    const int port = net_bound_port();
    for (auto _ : state) {
        send_batch(port, snap_datagram, sizeof snap_datagram);
        NET_listen();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * batch);
}

BENCHMARK(BM_RingAndListen);
BENCHMARK(BM_SnapsHandled);
BENCHMARK(BM_PlainRecvfrom);

}  // namespace

int main(int argc, char** argv)
{
    // Port 0 means the number is not known beforehand, so the benchmarks ask net_bound_port when
    // they run.
    net_udp_port = 0;
    NET_re_init();
    sender = udp_socket(0);
    std::memcpy(datagram, "TEST", 4);
    datagram[4] = 18;
    snap_struct snap = {};
    snap.lcl_tot_time[0] = 36000.0f;
    snap.lat_lon_ele[0] = 45.0;
    snap.lat_lon_ele[1] = 7.0;
    snap.lat_lon_ele[2] = 1000.0;
    snap.chr_dat[0] = 1;
    snap.chr_dat[1] = 1;
    // This rewrites the structure in place, so the fields must be set before it and the copy into
    // the datagram made after it.
    rev_bytes(reinterpret_cast<char*>(&snap), sizeof snap, "SNAP");
    std::memcpy(snap_datagram, "SNAP", 4);
    snap_datagram[4] = 18;
    std::memcpy(snap_datagram + 5, &snap, sizeof snap);
    // Slot 18 gets the sender's real address and port, matching the slot byte in both datagrams.
    // The port exists only once the sender is bound, and the network is started again after the
    // entry is complete.
    std::snprintf(net.their_ip_str[18], NET_IP_STR_DIM, "127.0.0.1");
    std::snprintf(net.their_port_str[18], NET_PORT_STR_DIM, "%d", port_of(sender));
    net.use_ip[18] = 1;
    NET_re_init();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.ms.find("BM_RingAndListen"), plain = reporter.ms.find("BM_PlainRecvfrom");
    // A command-line filter can leave a benchmark out, so both results must be present. Times are
    // in nanoseconds, and the rate ratio is the inverse of the time ratio: 40,000 for ours and
    // 32,000 for plain print 40.0 us, 32.0 us and 0.80.
    if (ours != reporter.ms.end() && plain != reporter.ms.end() && ours->second > 0)
        std::printf(
            "ring and reader %.1f us, plain recvfrom loop %.1f us per %d datagrams: "
            "datagrams per second ratio %.2f (goal at least 0.75)\n",
            ours->second / 1000.0, plain->second / 1000.0, batch, plain->second / ours->second);
    const auto snaps = reporter.ms.find("BM_SnapsHandled");
    // At 100,000 ns a batch this gives 50 * 1e9 / 100,000 = 500,000 snapshots a second.
    if (snaps != reporter.ms.end() && plain != reporter.ms.end() && snaps->second > 0)
        std::printf("snapshots handled %.1f us per %d: %.0f a second, ratio to plain recvfrom %.2f\n",
                    snaps->second / 1000.0, batch, batch * 1.0e9 / snaps->second, plain->second / snaps->second);
    close(sender);
    NET_close();
    benchmark::Shutdown();
    return 0;
}
