// The non-blocking TCP socket over POSIX sockets. Every call returns at once;
// the state advances only when the owner polls it. Failures show only in the
// state and the -1 results.
#include "platform/io/io_net.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// mWinSocket is unsigned, so a missing descriptor is marked by all bits set; sock_fd() turns that
// mark back into -1.
static constexpr uint32_t SOCK_NONE = ~0u;

static int sock_fd(const PCSBSocket* s)
{
    return s->mWinSocket == SOCK_NONE ? -1 : (int)s->mWinSocket;
}

PCSBSocket::PCSBSocket(unsigned short inPort, bool inServer)
{
    socketStatus = pcsbstatus_Ready;
    mReceivedRelease = false;
    mSentRelease = false;
    mIsAServer = false;
    sIn.family = AF_INET;
    // The port is kept in network byte order and copied unchanged into the bind address. Port 0
    // lets the system pick a local port, and address 0 binds on every local interface.
    sIn.port = htons(inPort);
    sIn.addr = 0;
    mWinSocket = SOCK_NONE;

    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        socketStatus = pcsbstatus_Error;
        return;
    }
    // Stored before the steps that can still fail, so that the destructor closes the descriptor
    // even when bind or listen ends in pcsbstatus_Error.
    mWinSocket = (uint32_t)fd;

    int one = 1;
    if (setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) != 0)
        printf("-----------------------Could not set TCP_NODELAY on port %d-------------\n", inPort);

    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = sIn.port;
    a.sin_addr.s_addr = sIn.addr;
    if (bind(fd, (const sockaddr*)&a, sizeof a) != 0) {
        socketStatus = pcsbstatus_Error;
        return;
    }

    // connect, recv and send rely on this flag to return at once; without it a quiet peer would
    // hold up the caller.
    int fl = fcntl(fd, F_GETFL, 0);
    if (fl >= 0) fcntl(fd, F_SETFL, fl | O_NONBLOCK);

    if (inServer) {
        mIsAServer = true;
        if (listen(fd, SOMAXCONN) != 0) {
            printf("Could not enable listening!");
            socketStatus = pcsbstatus_Error;
        }
    }
}

PCSBSocket::~PCSBSocket()
{
    if (mWinSocket != SOCK_NONE) close((int)mWinSocket);
}

bool PCSBSocket::StartupNetworking(bool)
{
    return true;
}

// Tries dotted notation first, then a name lookup, and takes the first IPv4 result. The address is
// in network byte order, ready for Connect(); 0 stands for failure.
unsigned long PCSBSocket::LookupAddress(const char* inAddress)
{
    if (!inAddress) return 0;
    in_addr a{};
    if (inet_aton(inAddress, &a) != 0 && a.s_addr != INADDR_NONE) return a.s_addr;

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (getaddrinfo(inAddress, nullptr, &hints, &res) != 0 || !res) return 0;
    unsigned long ip = 0;
    for (addrinfo* r = res; r; r = r->ai_next) {
        if (r->ai_family == AF_INET && r->ai_addr) {
            ip = ((const sockaddr_in*)r->ai_addr)->sin_addr.s_addr;
            break;
        }
    }
    freeaddrinfo(res);
    return ip;
}

// inIP is already in network byte order, as LookupAddress() returns it, while inPort is in host
// order and is converted here.
void PCSBSocket::Connect(unsigned long inIP, unsigned short inPort)
{
    int fd = sock_fd(this);
    if (fd < 0 || socketStatus == pcsbstatus_Error) {
        socketStatus = pcsbstatus_Error;
        return;
    }
    socketStatus = pcsbstatus_Connecting;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(inPort);
    a.sin_addr.s_addr = (in_addr_t)inIP;
    // A non-blocking connect normally gives EINPROGRESS. The handshake then goes on in the
    // background, as it does after EINTR, and GetStatus() finds out how it ended.
    if (connect(fd, (const sockaddr*)&a, sizeof a) == 0)
        socketStatus = pcsbstatus_Connected;
    else if (errno == EINPROGRESS || errno == EWOULDBLOCK || errno == EAGAIN || errno == EINTR)
        socketStatus = pcsbstatus_Connecting;
    else
        socketStatus = pcsbstatus_Error;
}

// Polls with a zero timeout, so it only samples the socket. Ready on a server and Connecting are
// the states that can move here; the others come back as they are.
PCSB_Status PCSBSocket::GetStatus()
{
    int fd = sock_fd(this);
    if (fd < 0) return socketStatus;

    if (socketStatus == pcsbstatus_Ready && mIsAServer) {
        pollfd p{fd, POLLIN, 0};
        int r = poll(&p, 1, 0);
        if (r > 0) {
            socketStatus = (p.revents & POLLIN) ? pcsbstatus_Connecting : pcsbstatus_Disconnected;
            return socketStatus;
        }
        if (r < 0) socketStatus = pcsbstatus_Error;
    }
    if (socketStatus == pcsbstatus_Connecting) {
        pollfd p{fd, POLLOUT, 0};
        int r = poll(&p, 1, 0);
        if (r > 0) {
            // a refused or failed connect shows as an error or hang-up, and
            // SO_ERROR tells a writable-but-failed socket apart
            int err = 0;
            socklen_t len = sizeof err;
            bool failed = (p.revents & (POLLERR | POLLHUP)) != 0 ||
                          getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0;
            socketStatus = (!failed && (p.revents & POLLOUT)) ? pcsbstatus_Connected
                                                              : pcsbstatus_Disconnected;
        } else if (r < 0) {
            socketStatus = pcsbstatus_Error;
        }
    }
    return socketStatus;
}

long PCSBSocket::ReadData(void* outBuf, long inLength)
{
    int fd = sock_fd(this);
    // A zero length must return here: recv could give 0 for it, which further down means that the
    // peer has closed.
    if (fd < 0 || inLength <= 0) return inLength == 0 ? 0 : -1;
    ssize_t n = recv(fd, outBuf, (size_t)inLength, 0);
    if (n > 0) return (long)n;
    if (n == 0) {
        mReceivedRelease = true;
        // Both directions are closed only when Release() has run here as well. Until then the
        // result is 0, the same as for no data yet, and mReceivedRelease tells the two apart.
        if (mSentRelease) {
            socketStatus = pcsbstatus_Disconnected;
            return -1;
        }
        return 0;
    }
    switch (errno) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EINTR:
        return 0;
    case ECONNRESET:
    case ENOTCONN:
    case ETIMEDOUT:
    case ECONNABORTED:
    case EPIPE:
        socketStatus = pcsbstatus_Disconnected;
        return -1;
    default:
        socketStatus = pcsbstatus_Error;
        return -1;
    }
}

// May take less than inLength; the result is the count accepted, and the caller has to send the
// rest again. A full send buffer or an interrupted call gives 0.
long PCSBSocket::WriteData(const void* inBuf, long inLength)
{
    int fd = sock_fd(this);
    if (fd < 0 || inLength < 0) return -1;
    // MSG_NOSIGNAL: a peer that has gone away gives EPIPE, never SIGPIPE
    ssize_t n = send(fd, inBuf, (size_t)inLength, MSG_NOSIGNAL);
    if (n >= 0) return (long)n;
    switch (errno) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EINTR:
        return 0;
    case ECONNABORTED:
    case ECONNRESET:
    case ENOTCONN:
    case EPIPE:  // the sending side is shut
    case ETIMEDOUT:
        socketStatus = pcsbstatus_Disconnected;
        return -1;
    default:
        socketStatus = pcsbstatus_Error;
        return -1;
    }
}

// Reports Disconnected at once without waiting for the peer. The descriptor stays open until the
// destructor runs.
void PCSBSocket::Disconnect()
{
    int fd = sock_fd(this);
    if (fd >= 0) shutdown(fd, SHUT_WR);
    socketStatus = pcsbstatus_Disconnected;
}

// Closes the sending side only: ReadData() can still fetch what the peer sends, and it sets
// Disconnected once the peer closes too.
void PCSBSocket::Release()
{
    int fd = sock_fd(this);
    if (fd < 0 || shutdown(fd, SHUT_WR) != 0) socketStatus = pcsbstatus_Error;
    mSentRelease = true;
}
