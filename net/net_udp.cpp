// The UDP socket: opening it, resolving the address slots, converting a
// payload to wire order and sending one datagram to one slot.
#include "net/net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

int net_udp_port = 49000;

namespace {

constexpr int max_datagram = 2800;     // payload and the 5 header bytes stay below this
constexpr int ring_bytes = 100 * max_datagram;

int my_socket = -1;
uint32_t their_address[NET_SLOTS];     // network order
char send_buf[max_datagram];

void fatal(const std::string& s1, const std::string& s2, const std::string& s3, int line)
{
    __MACIBM_alert(0, s1, s2, s3, "", ALERT_FATAL, "Net_UDP", line);
}

// This machine's address from its host name; the loopback address when the
// name resolves to nothing better.
int find_our_ip(int* ip)
{
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) return 0;
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    addrinfo* res = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &res) != 0 || res == nullptr) return 0;
    *ip = (int)reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(res);
    return 1;
}

void open_socket()
{
    g_NET_inited = 1;
    if (!find_our_ip(&net.our_ip_int)) fatal("Could not get our host!", "", "", __LINE__);
    my_socket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (my_socket < 0) fatal("Can not create socket!        ", "", "", __LINE__);
    int size = ring_bytes;
    int on = 1;
    if (setsockopt(my_socket, SOL_SOCKET, SO_RCVBUF, &size, sizeof size) != 0 ||
        setsockopt(my_socket, SOL_SOCKET, SO_SNDBUF, &size, sizeof size) != 0 ||
        setsockopt(my_socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
        fatal("Cannot set socket buffer size!", "", "", __LINE__);
    sockaddr_in me = {};
    me.sin_family = AF_INET;
    me.sin_addr.s_addr = htonl(INADDR_ANY);
    me.sin_port = htons((uint16_t)net_udp_port);
    if (bind(my_socket, reinterpret_cast<sockaddr*>(&me), sizeof me) != 0)
        fatal("Could not bind socket to port!", "", "", __LINE__);
}

bool is_label(const char* label, const char* name) { return std::strncmp(label, name, 4) == 0; }

// Text and 8-byte ranges of a label's payload: offset and length.
struct wire_layout {
    const char* label;
    long c0, cn;   // left as it is
    long d0, dn;   // turned 8 bytes at a time
};
constexpr wire_layout layouts[] = {
    {"ISET", 4, 22, 0, 0},   {"OBJN", 4, 500, 0, 0}, {"VEHN", 4, 150, 0, 0},
    {"SOUN", 0, 500, 0, 0},  {"PAPT", 0, 5, 0, 0},   {"STAT", 0, 30, 0, 0},
    {"SNAP", 136, 122, 8, 24}, {"OBJL", 0, 0, 4, 24}, {"VEH1", 0, 0, 4, 24},
    {"VEHA", 0, 0, 4, 240},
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
    for (long p = 0; p < len; p += 4)
        if (!overlaps(p, w.c0, w.cn) && !overlaps(p, w.d0, w.dn)) reverse(start + p, 4);
    for (long q = w.d0; q < w.d0 + w.dn; q += 8) reverse(start + q, 8);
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
