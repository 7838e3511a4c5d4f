// One datagram from outside into the receive ring, then the reader. The
// first byte picks the sender: even a peer in an enabled slot (127.0.0.1),
// odd a stranger (127.0.0.2); the rest is the datagram. What the reader
// hands on to other subsystems is stopped at their door (the linker sends
// those calls here; see fuzz/CMakeLists.txt) and checked for the ranges the
// reader promises: aircraft 0 ... 9, latitude and longitude on the globe.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "net/net_local.h"
#include "sim/sim.h"

extern "C" {

void __wrap__Z10init_flt_0ii(int, int) {}
void __wrap__Z10init_flt_pifffffffi(int p, float, float, float, float, float, float, float, int)
{
    if (p < 1 || p > 9) std::abort();
}
void __wrap__Z16MACIBM_startwindiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(int, std::string) {}
void __wrap__Z23SIM_handlemenu_from_neti(int) {}
void __wrap__Z22APPLICATION_handlemenui(int) {}
void __wrap__Z21APPLICATION_handlekeyii(int, int) {}
void __wrap__Z18MACIBM_handleclicki(int) {}
int __wrap__Z10load_planei(int) { return 1; }
void __wrap__Z15check_for_shiftdd(double lat, double lon)
{
    if (!(lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0)) std::abort();
}

}  // extern "C"

namespace {

inet_struct start_net;

void set_up()
{
    fuzz::folder();
    // what the reader sends goes to a socket of its own that nobody reads
    const int sink = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in me = {};
    me.sin_family = AF_INET;
    me.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(sink, reinterpret_cast<sockaddr*>(&me), sizeof me);
    socklen_t len = sizeof me;
    getsockname(sink, reinterpret_cast<sockaddr*>(&me), &len);

    net_udp_port = 0;
    for (int k = 0; k < NET_SLOTS; k++) {
        std::snprintf(net.their_ip_str[k], NET_IP_STR_DIM, "255.255.255.0");
        std::snprintf(net.their_port_str[k], NET_PORT_STR_DIM, "%d", ntohs(me.sin_port));
    }
    for (int k : {3, 17, 18}) {
        std::snprintf(net.their_ip_str[k], NET_IP_STR_DIM, "127.0.0.1");
        net.use_ip[k] = 1;
    }
    net.auto_set_mp = 1;   // discovery is fuzzed too, within 127.0.0.x
    net.mp_dig[0] = 127;
    net.mp_dig[1] = 0;
    net.mp_dig[2] = 0;
    NET_re_init();
    start_net = net;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        set_up();
        ready = true;
    }
    if (size < 1) return 0;
    net = start_net;
    net_remote_reset();
    const int ip = (int)htonl((data[0] & 1) ? 0x7F000002u : 0x7F000001u);
    const size_t len = size - 1;

    const int slot = buffer_filled = (buffer_filled + 1) % NET_RING;
    std::memcpy(data_read[slot], data + 1, len < (size_t)NET_MAX_DATAGRAM ? len : (size_t)NET_MAX_DATAGRAM);
    data_size[slot] = (int)len;
    data_ip[slot] = ip;
    if (len == 0 || len >= (size_t)NET_MAX_DATAGRAM) data_read[slot][0] = 0;
    NET_listen();
    return 0;
}
