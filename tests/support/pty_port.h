// A pseudo-terminal standing in for a serial port: the program opens the
// slave's path as its port, the test reads the master. The master reads EIO
// while no one holds the port open.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>

struct pty_port {
    int master = -1;
    std::string slave;
    pty_port()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        slave = ptsname(master);
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        // the master reads EIO only once the port has been opened and closed
        const int fd = open(slave.c_str(), O_RDWR | O_NOCTTY);
        if (fd >= 0) close(fd);
    }
    ~pty_port()
    {
        if (master >= 0) close(master);
    }
    pty_port(const pty_port&) = delete;
    pty_port& operator=(const pty_port&) = delete;
    // Whether the port stands open; what the program wrote is read away
    // (appended to `got` when given).
    bool held_open(std::string* got = nullptr) const
    {
        char c[256];
        ssize_t n;
        while ((n = read(master, c, sizeof c)) > 0)
            if (got) got->append(c, (size_t)n);
        return errno != EIO;
    }
};
