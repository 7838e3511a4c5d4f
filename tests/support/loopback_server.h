// A one-connection HTTP-ish server on 127.0.0.1 for the network tests: it
// accepts one client, takes its request up to the blank line, then sends
// the scripted pieces with a pause after each (so the client sees them in
// separate reads) and closes (or holds the connection open).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
public:
    std::vector<std::string> pieces;  // sent in order after the request
    int pause_ms = 30;                // between pieces
    bool hold_open = false;           // keep the connection until stop()
    bool reset_at_once = false;       // take the request, then reset without answering

    LoopbackServer()
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        bind(fd_, (sockaddr*)&a, sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, (sockaddr*)&a, &len);
        port_ = ntohs(a.sin_port);
        listen(fd_, 4);
    }
    ~LoopbackServer()
    {
        stop();
        close(fd_);
    }

    unsigned short port() const { return port_; }
    std::string request() { return request_; }  // read after stop() or once done

    void start()
    {
        th_ = std::thread([this] { serve(); });
    }
    void stop()
    {
        stop_ = true;
        if (th_.joinable()) th_.join();
    }

    // Serves up to `count` connections one after the other with the same
    // script (for code that downloads more than once).
    int connections_served() const { return served_; }
    int connections_finished() const { return finished_; }
    int max_connections = 1;

private:
    void serve()
    {
        for (int c = 0; c < max_connections && !stop_; c++) {
            int cl = -1;
            while (!stop_) {
                pollfd p{fd_, POLLIN, 0};
                if (poll(&p, 1, 20) > 0) {
                    cl = accept(fd_, nullptr, nullptr);
                    break;
                }
            }
            if (cl < 0) return;
            served_++;
            std::string req;
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (req.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
                pollfd p{cl, POLLIN, 0};
                if (poll(&p, 1, 20) <= 0) continue;
                char b[512];
                ssize_t n = recv(cl, b, sizeof b, 0);
                if (n <= 0) break;
                req.append(b, (size_t)n);
            }
            request_ = req;
            if (reset_at_once) {
                linger lg{1, 0};
                setsockopt(cl, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
                close(cl);
                finished_++;
                continue;
            }
            for (const std::string& s : pieces) {
                size_t off = 0;
                while (off < s.size() && !stop_) {
                    // never blocks, so stop() always ends the thread
                    ssize_t n = send(cl, s.data() + off, s.size() - off, MSG_NOSIGNAL | MSG_DONTWAIT);
                    if (n <= 0) {
                        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                            std::this_thread::sleep_for(std::chrono::milliseconds(1));
                            continue;
                        }
                        break;
                    }
                    off += (size_t)n;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
            }
            while (hold_open && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            close(cl);
            finished_++;
        }
    }

    int fd_ = -1;
    unsigned short port_ = 0;
    std::thread th_;
    std::atomic<bool> stop_{false};
    std::atomic<int> served_{0};
    std::atomic<int> finished_{0};
    std::string request_;
};
