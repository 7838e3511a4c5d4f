// The simulator's network client for files: one non-blocking IPv4 TCP socket
// `PCSBSocket`, and `HTTPClient`, one HTTP/1.1 request over it. Neither ever
// waits, apart from the host-name look-up when a request starts; the owner
// advances them by calling them once per frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

enum PCSB_Status : uint8_t {
    pcsbstatus_Ready = 1,         // created and bound, nothing under way
    pcsbstatus_Connecting = 2,    // a connection is being made (server: one is waiting)
    pcsbstatus_Connected = 3,     // data may be read and written
    pcsbstatus_Disconnected = 4,  // the connection is over
    pcsbstatus_Error = 5          // a socket operation failed
};

class PCSBSocket {
public:
    // Creates, configures and binds a socket to local port inPort (0: any
    // free port); inServer makes it listen.
    PCSBSocket(unsigned short inPort, bool inServer);
    virtual ~PCSBSocket();

    PCSBSocket(const PCSBSocket&) = delete;
    PCSBSocket& operator=(const PCSBSocket&) = delete;

    // Nothing to start here; true once per process as on any platform
    // whose socket library needs no start-up.
    static bool StartupNetworking(bool);
    // The IPv4 address of a dotted quad or a host name, network byte order;
    // 0 when it cannot be found. A name look-up blocks.
    static unsigned long LookupAddress(const char* inAddress);

    // inIP in network byte order, inPort in host byte order.
    void Connect(unsigned long inIP, unsigned short inPort);
    PCSB_Status GetStatus();
    // Count read, 0 when nothing is waiting, -1 when over or failed.
    long ReadData(void* outBuf, long inLength);
    // Count accepted, 0 when the socket cannot take data now, -1 when over
    // or failed. Never raises SIGPIPE.
    long WriteData(const void* inBuf, long inLength);
    // Shuts our sending side and ends the connection at once.
    void Disconnect();
    // Shuts our sending side and goes on reading.
    void Release();

    uint32_t mWinSocket;  // the descriptor; ~0u when none was made
    struct {
        uint16_t family;
        uint16_t port;  // network byte order
        uint32_t addr;  // 0: any interface
    } sIn;
    PCSB_Status socketStatus;
    bool mReceivedRelease;  // the peer has closed its sending side
    bool mSentRelease;      // we have shut down our sending side
    bool mIsAServer;
};

enum HTTPClient_Status {
    httpstatus_Connecting = 0,
    httpstatus_Requesting = 1,
    httpstatus_ReceivingHeaders = 2,
    httpstatus_ReceivingPayload = 3,
    httpstatus_Done = 4,
    httpstatus_Error = 5
};

// The longest response header taken in: a server that goes on sending
// header lines past it is cut off (the transfer ends as Done with what was
// read), so a hostile server cannot grow the buffer without bound.
constexpr size_t HTTP_MAX_HEADER_BYTES = 64 * 1024;
// Bytes read per DoProcessing.
constexpr long HTTP_CHUNK_BYTES = 1024;

class HTTPClient {
public:
    HTTPClient(const char* inServerIP, unsigned short inPort, const char* inURL, bool inIsPost,
               const std::map<std::string, std::string>& inExtraFields,
               const char* inContentBuffer, int inContentBufferLength, const char* inDestFile);
    ~HTTPClient();

    HTTPClient(const HTTPClient&) = delete;
    HTTPClient& operator=(const HTTPClient&) = delete;

    // One non-blocking step: one write, at most one read of 1024 bytes.
    void DoProcessing();
    HTTPClient_Status GetStatus();
    bool IsDone();
    // Body bytes written x 100 / announced length; -1 while none announced.
    float GetPercentDone();
    int GetResponseNum();
    std::string GetResponseName();
    // Takes in bytes received from the server and parses what is complete
    // (DoProcessing passes each read here).
    void ParseBytes(const char* data, size_t n);

    PCSBSocket* mSocket;
    std::vector<char> mOutBuf;
    std::vector<char> mInBuf;
    bool mGotWholeHeader;
    int mResponseNum;  // 0 server not found, -1 until a status line
    std::string mResponseName;
    std::map<std::string, std::string> mFields;
    FILE* mDestFile;
    std::string mDestFileName;
    int mIncomingLength;  // -1 until announced
    int mReceivedPayload;
    // A body sent in chunks (the length comes with each); mComplete once its
    // last chunk, its announced length or, without either, the server's
    // close has ended it.
    bool mChunked;
    bool mComplete;
    // Body bytes past which the transfer fails (0: no limit).
    long long mMaxPayload;

    // The value of a header field, its name compared without regard to case;
    // empty when the response has none.
    std::string Field(const std::string& name) const;

private:
    void ParseMore();
    void ParseChunks();
    void WriteBody(const char* data, size_t n);
    void Fail();
    size_t mHeaderBytes;   // header bytes consumed so far
    long long mChunkLeft;  // bytes of the current chunk still to come; -1: a size line is next
};
