// One HTTP/1.1 request over the non-blocking socket: the request is built at
// once, then each DoProcessing sends what the socket takes, reads at most
// 1024 bytes, parses the status line and header fields and writes the body
// to the destination file.
#include "platform/io/io_net.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

// Sends one HTTP request and stores the body of its answer, a little per call. The constructor
// queues the whole request in mOutBuf; DoProcessing drains it and hands what it reads to
// ParseBytes, which appends to mInBuf and lets ParseMore take off what is complete. Header lines
// come first, then the body goes to WriteBody, straight or by way of ParseChunks. An unfinished
// line stays in mInBuf, so reads may split the answer anywhere. The socket's status decides when
// the transfer is over; mComplete tells whether the body reached its end.
HTTPClient::HTTPClient(const char* inServerIP, unsigned short inPort, const char* inURL, bool inIsPost,
                       const std::map<std::string, std::string>& inExtraFields,
                       const char* inContentBuffer, int inContentBufferLength, const char* inDestFile)
    : mSocket(nullptr), mGotWholeHeader(false), mResponseNum(0), mDestFile(nullptr), mDestFileName(inDestFile ? inDestFile : ""), mIncomingLength(-1), mReceivedPayload(0), mChunked(false), mComplete(false), mMaxPayload(0), mHeaderBytes(0), mChunkLeft(-1)
{
    unsigned long ip = PCSBSocket::LookupAddress(inServerIP);
    if (ip == 0) return;

    mResponseNum = -1;
    mSocket = new PCSBSocket(0, false);
    mSocket->Connect(ip, inPort);

    std::string req = inIsPost ? "POST " : "GET ";
    req += inURL ? inURL : "";
    req += " HTTP/1.1\r\n";
    for (const auto& f : inExtraFields) req += f.first + ": " + f.second + "\r\n";
    if (inContentBuffer) {
        char line[48];
        snprintf(line, sizeof line, "Content-Length: %d\r\n", inContentBufferLength);
        req += line;
    }
    req += "\r\n";
    mOutBuf.assign(req.begin(), req.end());
    if (inContentBuffer && inContentBufferLength > 0)
        mOutBuf.insert(mOutBuf.end(), inContentBuffer, inContentBuffer + inContentBufferLength);
}

HTTPClient::~HTTPClient()
{
    if (mDestFile) fclose(mDestFile);
    delete mSocket;
}

void HTTPClient::DoProcessing()
{
    if (!mSocket) return;
    // Closing writes out what stdio still buffers. When the connection ends further down in this
    // call, the file stays open until the next call or the destructor, so its contents are
    // complete only after one of those.
    if (mSocket->GetStatus() == pcsbstatus_Disconnected && mDestFile) {
        fclose(mDestFile);
        mDestFile = nullptr;
    }
    if (mSocket->GetStatus() == pcsbstatus_Error && mDestFile) {
        fclose(mDestFile);
        mDestFile = nullptr;
    }
    if (mSocket->GetStatus() == pcsbstatus_Connected) {
        if (!mOutBuf.empty()) {
            long n = mSocket->WriteData(mOutBuf.data(), (long)mOutBuf.size());
            // The socket may take just part of the queue; the rest waits in order for the next
            // call. Release comes once, after the last byte, since an empty queue skips this
            // block.
            if (n > 0) mOutBuf.erase(mOutBuf.begin(), mOutBuf.begin() + n);
            if (mOutBuf.empty()) mSocket->Release();
        }
        char chunk[HTTP_CHUNK_BYTES];
        long n = mSocket->ReadData(chunk, HTTP_CHUNK_BYTES);
        if (n > 0) ParseBytes(chunk, (size_t)n);
    }
    // a body of neither length nor chunks ends with the connection
    if (mSocket->GetStatus() == pcsbstatus_Disconnected && mGotWholeHeader && !mChunked && mIncomingLength == -1)
        mComplete = true;
}

// The decimal value of up to `len` digits at s (0 when there are none).
static int http_digits(const std::string& s, size_t pos, size_t len)
{
    int v = 0;
    for (size_t i = pos; i < pos + len && i < s.size(); i++) {
        if (s[i] < '0' || s[i] > '9') break;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// A Content-Length value as an int; values past the int range are held at
// its ends rather than overflowing.
static int http_length(const std::string& v)
{
    // strtoll stops at its own limits on overflow, so the tests below catch numbers of any length:
    // "3000000000" becomes 2147483647. Text without digits gives 0, which counts as an announced
    // empty body.
    long long n = strtoll(v.c_str(), nullptr, 10);
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return (int)n;
}

static bool http_same_name(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (tolower((unsigned char)a[i]) != tolower((unsigned char)b[i])) return false;
    return true;
}

std::string HTTPClient::Field(const std::string& name) const
{
    // The map orders names by exact case, so a find could miss a "content-length" when
    // "Content-Length" is asked for; hence the walk.
    for (const auto& f : mFields)
        if (http_same_name(f.first, name)) return f.second;
    return std::string();
}

void HTTPClient::Fail()
{
    if (!mSocket) return;
    mSocket->Disconnect();
    // Set after Disconnect, so that the field ends as Error whatever status that call leaves.
    mSocket->socketStatus = pcsbstatus_Error;
}

void HTTPClient::WriteBody(const char* data, size_t n)
{
    if (n == 0) return;
    mReceivedPayload += (int)n;
    if (mDestFile) fwrite(data, 1, n, mDestFile);
    if (mMaxPayload > 0 && mReceivedPayload > mMaxPayload) Fail();
}

// Chunked body: a hexadecimal size line (extensions after ';' ignored), that
// many bytes and a line end, until a size of 0; trailer fields are skipped.
void HTTPClient::ParseChunks()
{
    // mChunkLeft carries the state between calls: -1 wants a size line, a positive count wants
    // data, 0 wants the line end after the data. With "5\r\nhello\r\n0\r\n" the offset goes 3, 8,
    // 10, then the size of 0 completes the body.
    size_t at = 0;
    while (!mComplete && at < mInBuf.size()) {
        if (mChunkLeft == -1) {
            size_t eol = at;
            while (eol < mInBuf.size() && mInBuf[eol] != '\n') eol++;
            if (eol >= mInBuf.size()) {
                if (mInBuf.size() - at > 1024) Fail();  // no size line is that long
                break;
            }
            const std::string line(mInBuf.begin() + (long)at, mInBuf.begin() + (long)eol);
            at = eol + 1;
            char* end = nullptr;
            // strtoll stops at the first character that is no hex digit, so "1a;x=1" gives 26. A
            // line without digits leaves end at its start and fails, as does a negative size,
            // which could clash with the -1 mark.
            const long long size = strtoll(line.c_str(), &end, 16);
            if (end == line.c_str() || size < 0) {
                Fail();
                break;
            }
            if (size == 0) {
                mComplete = true;
                if (mSocket) mSocket->Disconnect();
                break;
            }
            mChunkLeft = size;
        } else if (mChunkLeft > 0) {
            const size_t n = (size_t)std::min<long long>(mChunkLeft, (long long)(mInBuf.size() - at));
            WriteBody(mInBuf.data() + at, n);
            at += n;
            mChunkLeft -= (long long)n;
        } else {
            // the line end after a chunk's data
            size_t eol = at;
            while (eol < mInBuf.size() && mInBuf[eol] != '\n') eol++;
            if (eol >= mInBuf.size()) break;
            at = eol + 1;
            mChunkLeft = -1;
        }
    }
    mInBuf.erase(mInBuf.begin(), mInBuf.begin() + (long)at);
}

void HTTPClient::ParseBytes(const char* data, size_t n)
{
    mInBuf.insert(mInBuf.end(), data, data + n);
    ParseMore();
}

void HTTPClient::ParseMore()
{
    while (!mGotWholeHeader) {
        size_t eol = 0;
        bool found = false;
        // eol is the index of the '\n', so a line with its ending takes eol + 1 bytes, and eol ==
        // 1 is a blank line.
        for (size_t i = 1; i < mInBuf.size(); i++) {
            if (mInBuf[i - 1] == '\r' && mInBuf[i] == '\n') {
                eol = i;
                found = true;
                break;
            }
        }
        if (!found) {
            // a header that never ends is cut off: the transfer fails
            if (mHeaderBytes + mInBuf.size() > HTTP_MAX_HEADER_BYTES && mSocket) {
                mSocket->Disconnect();
                mSocket->socketStatus = pcsbstatus_Error;
            }
            return;
        }
        mHeaderBytes += eol + 1;
        if (eol == 1) {
            mInBuf.erase(mInBuf.begin(), mInBuf.begin() + 2);
            // A blank line after a 1xx status ends only an interim answer: the loop goes on to the
            // next status line, and a body starts after a status of 200 or more.
            if (mResponseNum >= 200) {
                mGotWholeHeader = true;
                // Opened no earlier than this, since "wb" empties the file: a request that fails
                // before its final header leaves an existing one untouched.
                if (!mDestFileName.empty()) mDestFile = fopen(mDestFileName.c_str(), "wb");
                std::string coding = Field("Transfer-Encoding");
                for (char& ch : coding) ch = (char)tolower((unsigned char)ch);
                mChunked = coding.find("chunked") != std::string::npos;
                const std::string length = Field("Content-Length");
                // Chunked coding wins over a Content-Length, which is then ignored and leaves
                // mIncomingLength at -1.
                if (!mChunked && !length.empty()) mIncomingLength = http_length(length);
            }
            continue;
        }
        std::string line(mInBuf.begin(), mInBuf.begin() + (eol - 1));
        mInBuf.erase(mInBuf.begin(), mInBuf.begin() + eol + 1);
        if (line.compare(0, 5, "HTTP/") == 0) {
            // In "HTTP/1.1 200 OK" the number stands at 9 to 11 and the name starts at 13.
            mResponseNum = http_digits(line, 9, 3);
            mResponseName = line.size() > 13 ? line.substr(13) : std::string();
        } else {
            // "name: value", the blanks around the value optional
            size_t sep = line.find(':');
            if (sep != std::string::npos && sep > 0) {
                size_t v = sep + 1;
                while (v < line.size() && (line[v] == ' ' || line[v] == '\t')) v++;
                size_t e = line.size();
                while (e > v && (line[e - 1] == ' ' || line[e - 1] == '\t')) e--;
                mFields.emplace(line.substr(0, sep), line.substr(v, e - v));
            }
        }
        if (mHeaderBytes > HTTP_MAX_HEADER_BYTES && mSocket) {
            mSocket->Disconnect();
            mSocket->socketStatus = pcsbstatus_Error;
            return;
        }
    }

    if (mChunked) {
        ParseChunks();
        return;
    }
    // mReceivedPayload does not yet include the buffered bytes. For a length of 1500 with 824
    // written and 676 buffered, the sum reaches 1500 and the body is complete; a length of 0
    // completes with the header.
    if (mIncomingLength != -1 && (long long)mReceivedPayload + (long long)mInBuf.size() >= mIncomingLength) {
        mComplete = true;
        if (mSocket) mSocket->Disconnect();
    }
    if (!mInBuf.empty()) {
        WriteBody(mInBuf.data(), mInBuf.size());
        mInBuf.clear();
    }
}

HTTPClient_Status HTTPClient::GetStatus()
{
    if (!mSocket) return httpstatus_Error;
    switch (mSocket->GetStatus()) {
    case pcsbstatus_Connecting: return httpstatus_Connecting;
    case pcsbstatus_Error: return httpstatus_Error;
    // Done says only that the connection is over: a server closing halfway through a counted body
    // gives it too, with mComplete still false.
    case pcsbstatus_Disconnected: return httpstatus_Done;
    default: break;
    }
    if (!mOutBuf.empty()) return httpstatus_Requesting;
    return mGotWholeHeader ? httpstatus_ReceivingPayload : httpstatus_ReceivingHeaders;
}

bool HTTPClient::IsDone()
{
    HTTPClient_Status s = GetStatus();
    return s == httpstatus_Done || s == httpstatus_Error;
}

float HTTPClient::GetPercentDone()
{
    if (mIncomingLength == -1) return -1.0f;
    // an announced empty body is complete as soon as the header is
    if (mIncomingLength <= 0) return mGotWholeHeader ? 100.0f : 0.0f;
    // 100.0 makes the product a double; in int it would overflow past about 21 million bytes.
    return (float)(mReceivedPayload * 100.0 / mIncomingLength);
}

int HTTPClient::GetResponseNum()
{
    return mResponseNum;
}

std::string HTTPClient::GetResponseName()
{
    return mResponseName;
}
