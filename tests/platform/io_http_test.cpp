// The non-blocking socket and the HTTP client against a server the test
// runs on 127.0.0.1: the request bytes, status lines and fields, the body
// file, the read limit per step, and the ways a transfer ends.
#include "platform/platform.h"
#include "tests/platform/test_support.h"
#include "tests/support/loopback_server.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>

namespace {

// The client sends the fields it is given, in the map's key order. It adds no Host by itself, as
// the expected bytes of the GET and POST requests show.
const std::map<std::string, std::string> host_field = {{"Host", "127.0.0.1"}};

// Steps the client until it is done (a minute at most: a bound for a machine under load), counting the steps.
int run_to_done(HTTPClient& c)
{
    int steps = 0;
    // A transfer that hangs leaves the loop at this limit still not done, and the caller's check
    // of the status then fails.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!c.IsDone() && std::chrono::steady_clock::now() < until) {
        c.DoProcessing();
        steps++;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    c.DoProcessing();  // the step after the end closes the file
    return steps;
}

// A port nothing listens on: bound once, then freed.
unsigned short closed_port()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname
    // then tells which it chose. Since listen is never called, a connect to it is refused.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, (sockaddr*)&a, sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, (sockaddr*)&a, &len);
    close(fd);
    // The port is returned in host byte order, the form in which the tests hand ports to the
    // client and the socket.
    return ntohs(a.sin_port);
}

TEST(HttpClient, SendsTheExactRequestAndSkipsAnInterimResponse)
{
    LoopbackServer srv;
    // The interim response has a blank line of its own, so a client that took the first blank line
    // for the end of the header would report 100 and treat the real status line as body.
    srv.pieces = {"HTTP/1.1 100 Continue\r\n\r\n",
                  "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nServer: a\r\nServer: b\r\n\r\nhello"};
    srv.start();
    {
        // After the path come the POST flag, the header fields, the request body with its length,
        // and the name of the file that receives the response body.
        HTTPClient c("127.0.0.1", srv.port(), "/~dorvel/WX/METAR.rwz", false, host_field, nullptr, 0,
                     "got.rwz");
        run_to_done(c);
        EXPECT_EQ(c.GetStatus(), httpstatus_Done);
        EXPECT_EQ(c.GetResponseNum(), 200);
        EXPECT_EQ(c.GetResponseName(), "OK");
        EXPECT_EQ(c.mFields["Server"], "a");  // the first of two equal keys wins
        EXPECT_FLOAT_EQ(c.GetPercentDone(), 100.0f);
    }
    srv.stop();
    // The whole request is compared, so a field added by the client would fail here even if
    // servers accepted it.
    EXPECT_EQ(srv.request(), "GET /~dorvel/WX/METAR.rwz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(read_file("got.rwz"), "hello");
}

TEST(HttpClient, AResponseParsesTheSameHoweverItIsSplit)
{
    const std::string whole = "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nX-A: 1\r\n\r\nhello world";
    // split points: inside the status line, between CR and LF of a field
    // line, between CR and LF of the blank line, inside the body
    const std::vector<std::vector<size_t>> splits = {
        {}, {3}, {whole.find("\r\nX-A") + 1}, {whole.find("\r\n\r\n") + 3}, {whole.size() - 4}, {5, 17, 18, 40, 45}};
    // The status line is 17 bytes long with its line end, the field lines end at 45 and the body
    // starts at 47. The single cuts fall at 3, 36, 46 and 54; the last entry cuts five times and
    // so sends six pieces, one of them a single byte from 17 to 18.
    for (const auto& cut : splits) {
        LoopbackServer srv;
        size_t from = 0;
        for (size_t c : cut) {
            // The offsets in a cut must rise, because c - from is unsigned and would wrap around
            // otherwise.
            srv.pieces.push_back(whole.substr(from, c - from));
            from = c;
        }
        srv.pieces.push_back(whole.substr(from));
        srv.start();
        // The file of the round before has the same contents and would let a round that writes
        // nothing pass.
        std::filesystem::remove("split.txt");
        {
            HTTPClient c("127.0.0.1", srv.port(), "/f", false, host_field, nullptr, 0, "split.txt");
            run_to_done(c);
            EXPECT_EQ(c.GetStatus(), httpstatus_Done);
            EXPECT_EQ(c.GetResponseNum(), 200);
            EXPECT_EQ(c.mFields["X-A"], "1");
        }
        srv.stop();
        EXPECT_EQ(read_file("split.txt"), "hello world") << "pieces " << srv.pieces.size();
    }
}

TEST(HttpClient, EndsAsDoneForAnyResponseNumberAndWaitsForTheCloseWithoutALength)
{
    LoopbackServer srv;
    srv.pieces = {"HTTP/1.0 404 Not Found\r\ncontent-length: 3\r\n\r\nno!"};
    srv.start();
    HTTPClient c("127.0.0.1", srv.port(), "/missing", false, host_field, nullptr, 0, "nf.txt");
    run_to_done(c);
    // Done says that the exchange came to its end, not that the server had the file. A caller has
    // to look at the response number too, since the body of the 404 is written to the file like
    // any other.
    EXPECT_EQ(c.GetStatus(), httpstatus_Done);
    EXPECT_EQ(c.GetResponseNum(), 404);
    EXPECT_EQ(c.GetResponseName(), "Not Found");
    EXPECT_FLOAT_EQ(c.GetPercentDone(), 100.0f);  // field names are compared without regard to case
    EXPECT_TRUE(c.mComplete);
    srv.stop();
    EXPECT_EQ(read_file("nf.txt"), "no!");
}

TEST(HttpClient, BodiesEndAsHttp11AllowsAndPastTheLimitTheTransferFails)
{
    // With hold_open the server does not close, so the client has to find the end or the error
    // itself. A limit of 0 sets no limit, as the bodies of the other cases pass with it. status
    // and complete are separate: a chunked body cut short by the close ends as Done but not
    // complete.
    const struct {
        const char* what;
        std::vector<std::string> pieces;
        bool hold_open;
        long long limit;
        bool complete;
        HTTPClient_Status status;
        std::string body;
    } cases[] = {
        {"chunked, split inside sizes and data",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", "lo\r\n1", "A;ext=1\r\n",
          std::string(26, 'a') + "\r\n0\r\nX-Trailer: t\r\n\r\n"},
         true,
         0,
         true,
         httpstatus_Done,
         "hello" + std::string(26, 'a')},
        {"chunked, cut before its last chunk", {"HTTP/1.1 200 OK\r\ntransfer-encoding: Chunked\r\n\r\n3\r\nabc\r\n"}, false, 0, false, httpstatus_Done, "abc"},
        {"chunked, a size that is no number", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc"}, true, 0, false, httpstatus_Error, ""},
        {"no length: the close ends it", {"HTTP/1.1 200 OK\r\nServer:x\r\n\r\nsome", " more"}, false, 0, true, httpstatus_Done, "some more"},
        {"past the size limit", {"HTTP/1.1 200 OK\r\n\r\n" + std::string(3000, 'x')}, true, 2000, false, httpstatus_Error, std::string(3000, 'x')},
    };
    // In the first case the sizes are hexadecimal and split between pieces: 5 covers "hel" and
    // "lo", then "1" and "A" join to 1A = 26 letters, with the extension after the semicolon
    // ignored. Size 0 ends the data, and the trailer after it must not reach the file.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        std::filesystem::remove("body.txt");
        LoopbackServer srv;
        srv.pieces = k.pieces;
        srv.hold_open = k.hold_open;
        srv.start();
        {
            HTTPClient c("127.0.0.1", srv.port(), "/b", false, host_field, nullptr, 0, "body.txt");
            // The limit is no constructor argument, so it has to be set before the first step.
            c.mMaxPayload = k.limit;
            run_to_done(c);
            EXPECT_EQ(c.GetStatus(), k.status);
            EXPECT_EQ(c.mComplete, k.complete);
            // Only the case without a length sends this field, and with no blank after its colon.
            // The lookup ignores case and gives an empty string for a field that did not come.
            EXPECT_EQ(c.Field("SERVER"), std::string(k.what).rfind("no length", 0) == 0 ? "x" : "");
        }
        srv.stop();
        if (k.status == httpstatus_Done) {
            EXPECT_EQ(read_file("body.txt"), k.body);
        }
    }
}

TEST(HttpClient, AnEmptyBodyCreatesAnEmptyFile)
{
    // A file left by an earlier run would satisfy the check below. With no body byte ever
    // arriving, the client cannot leave creating the file to the first write.
    std::filesystem::remove("empty.rwz");
    LoopbackServer srv;
    srv.pieces = {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"};
    srv.hold_open = true;  // the client ends the transfer itself
    srv.start();
    {
        HTTPClient c("127.0.0.1", srv.port(), "/e", false, host_field, nullptr, 0, "empty.rwz");
        run_to_done(c);
        EXPECT_EQ(c.GetStatus(), httpstatus_Done);
    }
    srv.stop();
    // This one is an ASSERT because file_size throws when the file is missing.
    ASSERT_TRUE(std::filesystem::exists("empty.rwz"));
    EXPECT_EQ(std::filesystem::file_size("empty.rwz"), 0u);
}

TEST(HttpClient, ReadsAtMost1024BytesPerStep)
{
    const std::string body(5000, 'x');
    LoopbackServer srv;
    srv.pieces = {"HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + body};
    srv.start();
    HTTPClient c("127.0.0.1", srv.port(), "/big", false, host_field, nullptr, 0, "big.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    size_t before = 0;
    int reads = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!c.IsDone() && std::chrono::steady_clock::now() < until) {
        c.DoProcessing();
        // Body bytes are either counted as payload or still waiting in the input buffer, so the
        // sum grows by what a step received, wherever the bytes are at that moment.
        size_t now = (size_t)c.mReceivedPayload + c.mInBuf.size();
        // Before the header is complete the buffer holds header bytes as well, and the sum would
        // not be one of body bytes.
        if (c.mGotWholeHeader) {
            EXPECT_LE(now - before, 1024u);
            if (now > before) reads++;
            before = now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(c.mReceivedPayload, 5000);
    // 5000 bytes at 1024 a step take at least five steps; the bound of four leaves one to spare.
    EXPECT_GE(reads, 4);
    srv.stop();
}

TEST(HttpClient, AnEndlessHeaderIsCutOff)
{
    LoopbackServer srv;
    srv.pause_ms = 0;
    srv.pieces.push_back("HTTP/1.1 200 OK\r\n");
    // The 40 lines come to 160360 bytes and are each well formed, so the limit has to count the
    // header as a whole. The line without an end after them checks that the client does not wait
    // for a line end before it counts.
    for (int i = 0; i < 40; i++) srv.pieces.push_back("X-Pad: " + std::string(4000, 'p') + "\r\n");
    srv.pieces.push_back(std::string(200000, 'q'));  // and a line that never ends
    srv.hold_open = true;
    srv.start();
    HTTPClient c("127.0.0.1", srv.port(), "/h", false, host_field, nullptr, 0, "h.txt");
    run_to_done(c);
    EXPECT_EQ(c.GetStatus(), httpstatus_Error);
    EXPECT_FALSE(c.mGotWholeHeader);
    // The buffer may pass the header limit by one read at most, which is what the second term
    // allows for.
    EXPECT_LE(c.mInBuf.size(), HTTP_MAX_HEADER_BYTES + HTTP_CHUNK_BYTES);
    srv.stop();
}

TEST(HttpClient, AServerThatCannotBeFoundOrRefusesEndsTheTransfer)
{
    // No step is run here: the constructor alone must settle the status and leave the client done.
    HTTPClient none("", 80, "/x", false, host_field, nullptr, 0, nullptr);
    EXPECT_EQ(none.GetStatus(), httpstatus_Error);
    EXPECT_EQ(none.GetResponseNum(), 0);
    EXPECT_TRUE(none.IsDone());

    HTTPClient refused("127.0.0.1", closed_port(), "/x", false, host_field, nullptr, 0, nullptr);
    run_to_done(refused);
    EXPECT_TRUE(refused.IsDone());
    // -1 marks a connection that ended without a response, while the client that never got as far
    // as connecting stays at 0.
    EXPECT_EQ(refused.GetResponseNum(), -1);
    EXPECT_EQ(refused.mSocket->socketStatus, pcsbstatus_Disconnected);
}

TEST(HttpClient, APostCarriesItsBodyAndLength)
{
    LoopbackServer srv;
    srv.pieces = {"HTTP/1.1 201 Created\r\nContent-Length: 0\r\n\r\n"};
    srv.start();
    // The fields are given as B, A but the map sorts them, so A is sent first. Content-Length
    // comes from the client, taken from the length argument 3, and with no file name the response
    // is only parsed.
    HTTPClient c("127.0.0.1", srv.port(), "/p", true, {{"B", "2"}, {"A", "1"}}, "abc", 3, nullptr);
    run_to_done(c);
    EXPECT_EQ(c.GetResponseNum(), 201);
    srv.stop();
    // the request ends at the blank line; the body follows it
    EXPECT_EQ(srv.request().substr(0, srv.request().find("\r\n\r\n") + 4),
              "POST /p HTTP/1.1\r\nA: 1\r\nB: 2\r\nContent-Length: 3\r\n\r\n");
}

// ---- the socket on its own --------------------------------------------------

// Connects a client socket to the server, polling until it is connected.
PCSB_Status connect_and_wait(PCSBSocket& s, unsigned short port)
{
    // LookupAddress gives the address in network byte order, while the port is passed in host
    // order.
    s.Connect(PCSBSocket::LookupAddress("127.0.0.1"), port);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The loop calls nothing but GetStatus, so the end of the connect has to become visible
    // through that call. When the time runs out the result is still Connecting, which fails the
    // caller's check.
    while (s.GetStatus() == pcsbstatus_Connecting && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return s.GetStatus();
}

TEST(TcpSocket, ARefusedConnectEndsDisconnected)
{
    // The first argument is the local port to bind, and 0 leaves the choice to the system.
    PCSBSocket s(0, false);
    EXPECT_EQ(connect_and_wait(s, closed_port()), pcsbstatus_Disconnected);
}

TEST(TcpSocket, AClosedPeerGivesMinusOneAndNeverSigpipe)
{
    auto old = signal(SIGPIPE, SIG_DFL);  // a SIGPIPE would end the test program
    LoopbackServer srv;
    srv.reset_at_once = true;
    srv.start();
    PCSBSocket s(0, false);
    ASSERT_EQ(connect_and_wait(s, srv.port()), pcsbstatus_Connected);
    ASSERT_EQ(s.WriteData("\r\n\r\n", 4), 4);
    // This waits up to four seconds for the server to finish the connection, so that the writes
    // below meet a reset and not a live peer.
    for (int i = 0; i < 2000 && srv.connections_finished() == 0; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    srv.stop();  // the server has reset the connection
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    char buf[4096] = {};
    long r = 0;
    // One write may not be enough: a result of 0 or more is not yet the end, so the loop goes on
    // until -1 or 50 tries.
    for (int i = 0; i < 50 && r >= 0; i++) r = s.WriteData(buf, sizeof buf);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(s.GetStatus(), pcsbstatus_Disconnected);
    // Signal handling belongs to the whole process, so the former handler is put back for the
    // tests that follow.
    signal(SIGPIPE, old);
}

TEST(TcpSocket, APeerThatClosesFirstIsOverOnlyAfterOurRelease)
{
    LoopbackServer srv;
    srv.pieces = {"x"};
    srv.start();
    PCSBSocket s(0, false);
    ASSERT_EQ(connect_and_wait(s, srv.port()), pcsbstatus_Connected);
    char buf[16];
    // 0 means that nothing is there yet and -1 that the connection is over; a caller must not take
    // 0 for the end.
    EXPECT_EQ(s.ReadData(buf, sizeof buf), 0);  // nothing waiting yet
    s.WriteData("\r\n\r\n", 4);                 // the server answers "x" and closes
    long r = 0;
    for (int i = 0; i < 1000 && r == 0; i++) {
        r = s.ReadData(buf, sizeof buf);
        if (r == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(r, 1);
    // Reading goes on because the peer's close is noticed while reading.
    for (int i = 0; i < 1000 && !s.mReceivedRelease; i++) {
        EXPECT_EQ(s.ReadData(buf, sizeof buf), 0);  // the peer's release alone ends nothing
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    srv.stop();
    EXPECT_TRUE(s.mReceivedRelease);
    EXPECT_EQ(s.GetStatus(), pcsbstatus_Connected);
    // After the peer's close our side may still send, so the socket stays connected until both
    // sides have released; only then does a read give -1.
    s.Release();
    EXPECT_EQ(s.ReadData(buf, sizeof buf), -1);
    EXPECT_EQ(s.GetStatus(), pcsbstatus_Disconnected);
}

TEST(TcpSocket, APortInUseLeavesTheSocketInError)
{
    LoopbackServer srv;  // holds its port bound and listening
    // The server holds the port without start() having been called. The constructor reports the
    // failed bind through the status, so a caller has to check it before connecting.
    PCSBSocket s(srv.port(), false);
    EXPECT_EQ(s.GetStatus(), pcsbstatus_Error);
    EXPECT_EQ(PCSBSocket::LookupAddress("127.0.0.1"), htonl(INADDR_LOOPBACK));
}

}  // namespace
