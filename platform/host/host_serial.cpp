// The flight console's serial line over termios.
#include "platform/host/host.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Opens one of two serial ports as a raw 9600 baud line and moves bytes over it. A path set with
// HOST_serial_set_path counts from the next open on; without one the default device is used.
// HOST_serial_open reports the step that failed along with errno, and its descriptor serves the
// read, write and close calls. Writes wait for the line, reads do not.
constexpr int SER_PATH_DIM = 256;
char g_ser_path[2][SER_PATH_DIM];

const char* const ser_default[2] = {"/dev/ttyS0", "/dev/ttyS1"};

// Saves errno before the close, which may change it, and puts it back afterwards.
int ser_fail(int fd, int s, int* step, int* err)
{
    *step = s;
    *err = errno;
    if (fd >= 0) close(fd);
    errno = *err;
    return -1;
}

}  // namespace

// Port 0 is the first line and every other number the second. A null or empty path brings back the
// default; at most 255 bytes are kept.
void HOST_serial_set_path(int port, const char* path)
{
    char* dst = g_ser_path[port == 0 ? 0 : 1];
    dst[0] = 0;
    if (path) std::snprintf(dst, SER_PATH_DIM, "%s", path);
}

const char* HOST_serial_path(int port)
{
    const int p = port == 0 ? 0 : 1;
    return g_ser_path[p][0] ? g_ser_path[p] : ser_default[p];
}

int HOST_serial_open(int port, int* step, int* err)
{
    *step = HOST_SERIAL_OK;
    *err = 0;

    termios t;
    std::memset(&t, 0, sizeof t);
    cfmakeraw(&t);
    // Eight data bits, no parity, one stop bit and no flow control, in hardware or software.
    t.c_cflag &= ~(tcflag_t)(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= ~(tcflag_t)(IXON | IXOFF | IXANY);
    if (cfsetispeed(&t, B9600) != 0 || cfsetospeed(&t, B9600) != 0)
        return ser_fail(-1, HOST_SERIAL_PARAMS, step, err);

    // Not waiting for a carrier on open; reads are made non-waiting by the
    // line setting below, writes wait.
    const int fd = open(HOST_serial_path(port), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ser_fail(-1, HOST_SERIAL_OPEN, step, err);
    // Claims the line, so that further ordinary opens of it fail.
    if (ioctl(fd, TIOCEXCL) != 0) return ser_fail(fd, HOST_SERIAL_OPEN, step, err);
    const int fl = fcntl(fd, F_GETFL);
    // Back to blocking mode, so that HOST_serial_write waits for room.
    if (fl < 0 || fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0)
        return ser_fail(fd, HOST_SERIAL_OPEN, step, err);

    t.c_cc[VMIN] = 1;  // the line first, the read time-outs after
    t.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &t) != 0) return ser_fail(fd, HOST_SERIAL_STATE, step, err);
    // With VMIN and VTIME both 0, a read returns at once with what has arrived, possibly nothing.
    t.c_cc[VMIN] = 0;
    if (tcsetattr(fd, TCSANOW, &t) != 0) return ser_fail(fd, HOST_SERIAL_TIMEOUTS, step, err);

    // Pending and buffered bytes of both directions are dropped.
    if (tcflush(fd, TCOFLUSH) != 0) return ser_fail(fd, HOST_SERIAL_PURGE1, step, err);
    if (tcflush(fd, TCIFLUSH) != 0) return ser_fail(fd, HOST_SERIAL_PURGE2, step, err);
    if (tcflush(fd, TCIFLUSH) != 0) return ser_fail(fd, HOST_SERIAL_PURGE3, step, err);
    if (tcflush(fd, TCOFLUSH) != 0) return ser_fail(fd, HOST_SERIAL_PURGE4, step, err);
    return fd;
}

// Returns less than n if an error comes after part was sent: 4 of 10 bytes give 4. Only a failure
// before the first byte gives -1.
int HOST_serial_write(int fd, const unsigned char* b, int n)
{
    int done = 0;
    while (done < n) {
        const ssize_t w = write(fd, b + done, (size_t)(n - done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return done > 0 ? done : -1;
        done += (int)w;
    }
    return done;
}

// Returns the bytes on hand, up to n, without waiting to fill the buffer; 0 means none, -1 an
// error.
int HOST_serial_read(int fd, unsigned char* b, int n)
{
    for (;;) {
        const ssize_t r = read(fd, b, (size_t)n);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
        return (int)r;
    }
}

// Accepts the -1 of a failed open and does nothing.
void HOST_serial_close(int fd)
{
    if (fd >= 0) close(fd);
}
