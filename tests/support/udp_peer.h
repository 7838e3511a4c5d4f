// A UDP socket on a loopback address standing for another machine, for the
// tests that watch what the program sends or send it datagrams.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "net/net_local.h"

// A UDP socket on a loopback address, standing for another machine.
class Peer {
public:
    explicit Peer(const char* addr = "127.0.0.1")
    {
        fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in me = {};
        me.sin_family = AF_INET;
        inet_pton(AF_INET, addr, &me.sin_addr);
        bind(fd_, reinterpret_cast<sockaddr*>(&me), sizeof me);
        socklen_t len = sizeof me;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&me), &len);
        port_ = ntohs(me.sin_port);
    }
    ~Peer() { close(fd_); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    int port() const { return port_; }
    int fd() const { return fd_; }

    // Sends raw bytes to the program's socket.
    void send_raw(const std::string& bytes) const
    {
        sockaddr_in to = {};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons((uint16_t)net_bound_port());
        sendto(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&to),
               sizeof to);
    }
    // A datagram: label, index byte, payload.
    void send(const char* label, const std::string& payload, int index = 18) const
    {
        send_raw(std::string(label, 4) + char(index) + payload);
    }
    // The datagrams waiting for this peer (waits briefly for the first).
    std::vector<std::string> received(int wait_ms = 200) const
    {
        std::vector<std::string> out;
        pollfd p = {fd_, POLLIN, 0};
        while (poll(&p, 1, out.empty() ? wait_ms : 20) > 0) {
            char buf[4096];
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            if (n < 0) break;
            out.emplace_back(buf, (size_t)n);
        }
        return out;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};
