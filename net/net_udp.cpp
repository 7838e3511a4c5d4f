// The UDP socket: opening it, resolving the address slots, reading waiting
// datagrams into the receive ring, converting a payload to wire order and
// sending one datagram to one slot.
#include "net/net_local.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

int net_udp_port = 49000;

char data_read[NET_RING][NET_MAX_DATAGRAM];
int data_size[NET_RING];
int data_ip[NET_RING];
int buffer_filled = 0;
uint32_t their_address[NET_SLOTS];

namespace {

constexpr int max_datagram = NET_MAX_DATAGRAM;  // payload and the 5 header bytes stay below this
constexpr int ring_bytes = NET_RING * max_datagram;
// One call reads at most this many datagrams, so a flood cannot hold the
// frame; what stays waits in the system's buffer for the next frame.
constexpr int max_reads_per_call = 4 * NET_RING;
// The system's count of datagrams it dropped, as last told.
uint32_t kernel_dropped = 0;

int my_socket = -1;
char send_buf[max_datagram];

void fatal(const std::string& s1, const std::string& s2, const std::string& s3, int line)
{
    __MACIBM_alert(0, s1, s2, s3, "", ALERT_FATAL, "Net_UDP", line);
}

// This machine's address as peers see it: the first IPv4 address of an
// interface outside the loopback range (a host name often resolves to
// 127.0.1.1, which no peer can reach); the loopback address when there is
// none.
int find_our_ip()
{
    int ip = (int)htonl(INADDR_LOOPBACK);
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return ip;
    for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
        const uint32_t addr = reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr;
        if ((ntohl(addr) >> 24) == 127) continue;
        ip = (int)addr;
        break;
    }
    freeifaddrs(list);
    return ip;
}

// The port to bind: AVIORA_UDP_PORT when the program runs with it and no
// caller chose another port than the usual one.
int port_to_bind()
{
    if (net_udp_port != 49000) return net_udp_port;
    const char* env = std::getenv("AVIORA_UDP_PORT");
    if (env == nullptr) return net_udp_port;
    const int port = str_to_int(env);
    return port >= 0 && port <= 65535 ? port : net_udp_port;
}

// The port a bind was refused on, -1 while none was: the network stays off
// (nothing sent, nothing read) until the program is asked for another port
// or the user opens a page that binds it again, and the user is told once a
// try, not at every frame that resolves the slots.
int refused_port = -1;

// What the user can do: the program has no field for its own port.
constexpr int txt_port_advice = 806;

// A socket that cannot be set up is a message, never the end of the flight:
// another program (or a second copy) holding the port would otherwise end
// this one with nothing saved.
void socket_failed(const char* what, int port)
{
    const int err = errno;
    if (my_socket >= 0) close(my_socket);
    my_socket = -1;
    g_NET_inited = 0;
    refused_port = port;
    const std::string where = "UDP port " + std::to_string(port) + ": " + std::strerror(err);
    // the message goes to the error log with everything shown; one that
    // comes while another stands is not shown, and is kept there alone
    if (mnw.top_win == ALERT_WINDOW) MACIBM_log_error(std::string(what) + " " + where + "\n");
    MACIBM_alert(mnw.top_win == ALERT_WINDOW ? 0 : mnw.top_win, what, where,
                 MACIBM_text_or(txt_port_advice,
                                "The network stays off. Quit the other program that uses this port, then open the "
                                "Network or Multiplayer page of Data input and output again to try once more."),
                 "", ALERT_MESSAGE);
}

void open_socket()
{
    const int port = port_to_bind();
    if (port == refused_port) return;
    refused_port = -1;
    g_NET_inited = 1;
    net.our_ip_int = find_our_ip();
    my_socket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (my_socket < 0) return socket_failed("Can not create socket!        ", port);
    int size = ring_bytes;
    int on = 1;
    if (setsockopt(my_socket, SOL_SOCKET, SO_RCVBUF, &size, sizeof size) != 0 ||
        setsockopt(my_socket, SOL_SOCKET, SO_SNDBUF, &size, sizeof size) != 0 ||
        setsockopt(my_socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
        return socket_failed("Cannot set socket buffer size!", port);
    // the system then tells, with each datagram, how many it dropped for a
    // full buffer; without it those go uncounted and nothing else changes
    (void)setsockopt(my_socket, SOL_SOCKET, SO_RXQ_OVFL, &on, sizeof on);
    kernel_dropped = 0;
    sockaddr_in me = {};
    me.sin_family = AF_INET;
    me.sin_addr.s_addr = htonl(INADDR_ANY);
    me.sin_port = htons((uint16_t)port);
    if (bind(my_socket, reinterpret_cast<sockaddr*>(&me), sizeof me) != 0)
        return socket_failed("Could not bind socket to port!", port);
}

bool is_label(const char* label, const char* name) { return std::strncmp(label, name, 4) == 0; }

// Text and 8-byte ranges of a label's payload: offset and length.
struct wire_layout {
    const char* label;
    long c0, cn;  // left as it is
    long d0, dn;  // turned 8 bytes at a time
};
constexpr wire_layout layouts[] = {
    {"ISET", 4, 22, 0, 0}, {"OBJN", 4, 500, 0, 0}, {"VEHN", 4, 150, 0, 0}, {"SOUN", 0, 500, 0, 0}, {"PAPT", 0, 5, 0, 0}, {"STAT", 0, 30, 0, 0}, {"SNAP", 136, 122, 8, 24}, {"OBJL", 0, 0, 4, 24}, {"VEH1", 0, 0, 4, 24}, {"VEHA", 0, 0, 4, 264},  // the camera's three doubles turn as doubles too
};

void reverse(char* p, int n)
{
    for (int a = 0, b = n - 1; a < b; a++, b--) {
        const char t = p[a];
        p[a] = p[b];
        p[b] = t;
    }
}

bool overlaps(long p, long r0, long rn) { return rn > 0 && p + 4 > r0 && p < r0 + rn; }

}  // namespace

void rev_bytes(char* start, long len, const char* label)
{
    for (const char* text : {"PMAP", "MESS", "LSIT", "MENU", "MOUS"})
        if (is_label(label, text)) return;
    wire_layout w = {label, 0, 0, 0, 0};
    for (const wire_layout& l : layouts)
        if (is_label(label, l.label)) w = l;
    // Only whole words and whole doubles inside the payload turn: a payload
    // cut short leaves its tail, and nothing after it, as it came.
    for (long p = 0; p + 4 <= len; p += 4)
        if (!overlaps(p, w.c0, w.cn) && !overlaps(p, w.d0, w.dn)) reverse(start + p, 4);
    for (long q = w.d0; q < w.d0 + w.dn && q + 8 <= len; q += 8) reverse(start + q, 8);
}

void ip_str_to_int(int* out, const char* text)
{
    uint32_t addr = 0;
    const char* p = text;
    for (int part = 0; part < 4; part++) {
        int digits = 0, v = 0;
        while (*p >= '0' && *p <= '9' && digits < 4) {
            v = v * 10 + (*p - '0');
            p++;
            digits++;
        }
        if (digits == 0 || digits > 3 || v > 255) {
            *out = -1;
            return;
        }
        addr = (addr << 8) | (uint32_t)v;
        if (part < 3) {
            if (*p != '.') {
                *out = -1;
                return;
            }
            p++;
        }
    }
    *out = *p == 0 ? (int)htonl(addr) : -1;
}

void update_ip_with_str(int k)
{
    if (k < 0 || k >= NET_SLOTS) return;
    char* text = net.their_ip_str[k];
    text[NET_IP_STR_DIM - 1] = 0;
    int addr = -1;
    ip_str_to_int(&addr, text);
    their_address[k] = (uint32_t)addr;
    net.got_ip[k] = (addr != -1 && text[0] != 0) ? 1 : 0;
    if (mnw.top_win == 0 && net.got_ip[k]) {
        in_addr a;
        a.s_addr = (uint32_t)addr;
        inet_ntop(AF_INET, &a, text, NET_IP_STR_DIM);
    }
}

void NET_port_retry() { refused_port = -1; }

void NET_re_init()
{
    if (!g_NET_inited) open_socket();
    for (int k = 0; k < NET_SLOTS; k++)
        if (net.use_ip[k]) update_ip_with_str(k);
}

void NET_send(const char* label, char* data, int length, int slot)
{
    if (slot < 0 || slot >= NET_SLOTS) {
        fatal("Trying to send on too high an IP index!", label, "", __LINE__);
        return;
    }
    if (!net.use_ip[slot] || !net.got_ip[slot]) return;
    const std::string what(label, strnlen(label, 4));
    if (length < 0 || length + 5 >= max_datagram) {
        fatal("Trying to send too LARGE a buffer!", what, "", __LINE__);
        return;
    }
    if (!g_NET_inited || my_socket < 0) {
        if (refused_port >= 0) return;  // the network is off: the user was told
        fatal("Trying to send when not yet initedd!", what, "", __LINE__);
        return;
    }
    rev_bytes(data, length, label);
    std::memcpy(send_buf, label, 4);
    send_buf[4] = (char)slot;
    if (length > 0) std::memcpy(send_buf + 5, data, (size_t)length);
    mnw.bps_snd += length + 5;

    char port_text[NET_PORT_STR_DIM + 1] = {};
    std::memcpy(port_text, net.their_port_str[slot], NET_PORT_STR_DIM);
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = their_address[slot];
    to.sin_port = htons((uint16_t)str_to_int(port_text));
    const ssize_t sent = sendto(my_socket, send_buf, (size_t)length + 5, MSG_NOSIGNAL,
                                reinterpret_cast<sockaddr*>(&to), sizeof to);
    if (mnw.track_net)
        xer << "SEND: time=" << mnw.real_time << ", label=" << what << " to IP "
            << net.their_ip_str[slot] << ". The length is " << length + 5
            << " and net.use_ip=" << net.use_ip[slot] << ", net.got_ip=" << net.got_ip[slot]
            << ". send failed=" << (sent != length + 5 ? 1 : 0) << " (0=not failed, 1=failed).\n\n";
}

void NET_close()
{
    if (!g_NET_inited || my_socket < 0) return;
    close(my_socket);
    my_socket = -1;
}

// ===========================================================================
// Receive ring
// ===========================================================================

void net_interrupt(int mode)
{
    if (mode != 1 || my_socket < 0) return;
    for (int reads = 0; reads < max_reads_per_call; reads++) {
        const int slot = buffer_filled = (buffer_filled + 1) % NET_RING;
        // a datagram still waiting in the slot is lost to the next one; it
        // is kept aside so that nothing changes when none is waiting
        const char waiting = data_read[slot][0];
        sockaddr_in from = {};
        iovec io = {data_read[slot], (size_t)max_datagram};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(uint32_t))];
        msghdr msg = {};
        msg.msg_name = &from;
        msg.msg_namelen = sizeof from;
        msg.msg_iov = &io;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        // MSG_TRUNC gives the datagram's whole length, so one too long for
        // the slot is told apart from one that just fits.
        const ssize_t got = recvmsg(my_socket, &msg, MSG_DONTWAIT | MSG_TRUNC);
        if (got < 0) {
            // nothing waiting: give the slot back untouched
            buffer_filled = (slot + NET_RING - 1) % NET_RING;
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
            data_read[slot][0] = 0;
            return;
        }
        if (waiting != 0) net_drop(NET_DROP_LOST);
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SO_RXQ_OVFL) continue;
            uint32_t total;
            std::memcpy(&total, CMSG_DATA(c), sizeof total);
            // the system's count runs on from the socket's start and wraps
            const uint32_t more = total - kernel_dropped;
            if (more > 0 && more < 0x80000000u) net_drop(NET_DROP_LOST, (int)more);
            kernel_dropped = total;
        }
        data_size[slot] = (int)got;
        data_ip[slot] = (int)from.sin_addr.s_addr;
        if (got >= max_datagram) {
            data_read[slot][0] = 0;
            net_drop(NET_DROP_OVERSIZED);
        } else if (got == 0 || data_read[slot][0] == 0) {
            // an empty slot to the reader: counted here or never
            data_read[slot][0] = 0;
            net_drop(got == 0 ? NET_DROP_SHORT : NET_DROP_LABEL);
        }
    }
}

int net_bound_port()
{
    if (my_socket < 0) return 0;
    sockaddr_in me = {};
    socklen_t len = sizeof me;
    if (getsockname(my_socket, reinterpret_cast<sockaddr*>(&me), &len) != 0) return 0;
    return ntohs(me.sin_port);
}

// ===========================================================================
// Addresses and peers
// ===========================================================================

void ip_int_to_str(int ip, char* out)
{
    in_addr a;
    a.s_addr = (uint32_t)ip;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a, text, sizeof text);
    std::memcpy(out, text, NET_IP_STR_DIM);
    out[NET_IP_STR_DIM - 1] = 0;
}

int net_ip_is_known(int ip)
{
    for (int k = 0; k < NET_SLOTS; k++)
        if (net.use_ip[k] && net.got_ip[k] && their_address[k] == (uint32_t)ip) return 1;
    return 0;
}

int has_multiplayer()
{
    bool slot_on = false;
    for (int i = 0; i <= 8; i++)
        if (net.use_ip[i]) slot_on = true;
    if (!slot_on) return 0;
    // A multiplayer aircraft is claimed by its peer's address; it counts
    // while that peer was heard within the last 30 s.
    for (int p = 1; p <= 9 && p < FLT_SLOTS; p++)
        if (flt[p].ip_from_int != 0 && mnw.real_time - flt[p].last_time_rcvd < 30.0f) return 1;
    return 0;
}
