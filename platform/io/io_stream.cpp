// The input stream every reader of the program uses (inf[0], inf[1]).
//
// It behaves as a standard input file stream does -- the same state bits,
// the same number extraction, get/peek/unget/read/getline/seekg -- with
// two differences that readers rely on:
// - opened in text mode it folds a CR LF pair into one '\n' (a lone CR stays
//   a CR), so files written on any system scan alike; binary mode delivers
//   every byte;
// - it is never left half-usable: any failed read sets failbit, and every
//   further read returns EOF or leaves its target unchanged until clear().
//   A reader checks the state once after a run of fields (check_scan).
// It reads through one 64 KiB buffer straight from the file descriptor,
// without locale or sentry objects, which keeps the scanners fast.
#include "platform/io/io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

inline bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

// ---------------------------------------------------------------------------
// VInStream
// ---------------------------------------------------------------------------
VInStream::VInStream()
    : fd_(-1), bin_(false), state_(goodbit), gcount_(0), p_(nullptr), e_(nullptr), buf_(nullptr)
{
}

VInStream::~VInStream()
{
    if (fd_ >= 0) ::close(fd_);
    delete[] buf_;
}

void VInStream::open(const std::string& path, std::ios_base::openmode mode)
{
    open(path.c_str(), mode);
}

void VInStream::open(const char* path, std::ios_base::openmode mode)
{
    if (fd_ >= 0 || path == nullptr) {
        state_ |= failbit;
        return;
    }
    // a folder, a device or a pipe is no file to read
    const int fd = IO_open_checked(path, nullptr, nullptr);
    if (fd < 0) {
        state_ |= failbit;
        return;
    }
    if (buf_ == nullptr) buf_ = new char[kBufSize];
    fd_ = fd;
    bin_ = (mode & std::ios_base::binary) != 0;
    p_ = e_ = buf_;
    gcount_ = 0;
    state_ = goodbit;
}

void VInStream::close()
{
    if (fd_ < 0) {
        state_ |= failbit;
        return;
    }
    ::close(fd_);
    fd_ = -1;
    p_ = e_ = buf_;
}

// Reads more bytes behind the ones not yet consumed. False at the end of the
// file (or on a read error, which sets badbit) with nothing left.
bool VInStream::refill()
{
    if (fd_ < 0) return p_ < e_;
    std::size_t left = std::size_t(e_ - p_);
    if (left > 0 && p_ != buf_) std::memmove(buf_, p_, left);
    p_ = buf_;
    e_ = buf_ + left;
    ssize_t n;
    do n = ::read(fd_, buf_ + left, std::size_t(kBufSize) - left);
    while (n < 0 && errno == EINTR);
    if (n < 0) state_ |= badbit;
    if (n > 0) e_ += n;
    return p_ < e_;
}

bool VInStream::sbump_raw(int& c)
{
    if (p_ >= e_ && !refill()) return false;
    c = (unsigned char)*p_++;
    return true;
}

int VInStream::get_slow()
{
    gcount_ = 0;
    if (state_ != 0) {
        state_ |= failbit;
        return EOF;
    }
    int c;
    if (!sbump_raw(c)) {
        state_ |= eofbit | failbit;
        return EOF;
    }
    if (c == '\r' && !bin_) {
        if (p_ >= e_) refill();
        if (p_ < e_ && *p_ == '\n') {
            p_++;
            c = '\n';
        }
    }
    gcount_ = 1;
    return c;
}

int VInStream::peek()
{
    gcount_ = 0;
    if (state_ != 0) {
        state_ |= failbit;
        return EOF;
    }
    if (p_ >= e_ && !refill()) {
        state_ |= eofbit;
        return EOF;
    }
    int c = (unsigned char)*p_;
    if (c == '\r' && !bin_) {
        if (e_ - p_ < 2) refill();
        if (e_ - p_ >= 2 && p_[1] == '\n') return '\n';
    }
    return c;
}

VInStream& VInStream::unget()
{
    gcount_ = 0;
    state_ &= ~eofbit;
    if (state_ != 0 || p_ == nullptr || p_ <= buf_)
        state_ |= badbit;
    else
        p_--;
    return *this;
}

VInStream& VInStream::read(char* s, std::streamsize n)
{
    gcount_ = 0;
    if (state_ != 0) {
        state_ |= failbit;
        return *this;
    }
    if (n <= 0) return *this;
    std::streamsize got = 0;
    if (bin_) {
        while (got < n) {
            std::streamsize avail = e_ - p_;
            if (avail > 0) {
                std::streamsize take = std::min(avail, n - got);
                std::memcpy(s + got, p_, std::size_t(take));
                p_ += take;
                got += take;
                continue;
            }
            if (n - got >= kBufSize) {
                ssize_t r;
                do r = ::read(fd_, s + got, std::size_t(n - got));
                while (r < 0 && errno == EINTR);
                if (r < 0) state_ |= badbit;
                if (r <= 0) break;
                got += r;
            } else if (!refill()) {
                break;
            }
        }
    } else {
        while (got < n) {
            int c = get();
            if (c == EOF) {
                state_ &= ~failbit;  // set again below
                break;
            }
            s[got++] = char(c);
        }
    }
    gcount_ = got;
    if (got < n) state_ |= eofbit | failbit;
    return *this;
}

VInStream& VInStream::ignore(std::streamsize n, int delim)
{
    std::streamsize count = 0;
    if (state_ != 0) {
        state_ |= failbit;
        gcount_ = 0;
        return *this;
    }
    const bool unlimited = n == std::numeric_limits<std::streamsize>::max();
    while (unlimited || count < n) {
        int c = get();
        if (c == EOF) {
            state_ = (state_ & ~failbit) | eofbit;
            break;
        }
        count++;
        if (delim != EOF && c == (unsigned char)delim) break;
    }
    gcount_ = count;
    return *this;
}

VInStream& VInStream::getline(std::string& line, char delim)
{
    line.clear();
    if (state_ != 0) {
        state_ |= failbit;
        gcount_ = 0;
        return *this;
    }
    std::streamsize count = 0;
    for (;;) {
        int c = get();
        if (c == EOF) {
            state_ = (state_ & ~failbit) | eofbit;
            if (count == 0) state_ |= failbit;
            break;
        }
        count++;
        if (c == (unsigned char)delim) break;
        line.push_back(char(c));
    }
    gcount_ = count;
    return *this;
}

std::streampos VInStream::tellg()
{
    if (fail() || fd_ < 0) return std::streampos(-1);
    off_t at = lseek(fd_, 0, SEEK_CUR);
    if (at < 0) return std::streampos(-1);
    return std::streampos(at - (e_ - p_));
}

VInStream& VInStream::seekg(std::streampos pos)
{
    state_ &= ~eofbit;
    if (fail() || fd_ < 0) {
        state_ |= failbit;
        return *this;
    }
    if (lseek(fd_, off_t(pos), SEEK_SET) < 0)
        state_ |= failbit;
    else
        p_ = e_ = buf_;
    return *this;
}

// The sentry of the formatted reads: skips white space. False (with eofbit
// and failbit) when nothing is left, or when the stream is not good.
bool VInStream::skip_ws()
{
    if (state_ != 0) {
        state_ |= failbit;
        return false;
    }
    for (;;) {
        if (p_ >= e_ && !refill()) {
            state_ |= eofbit | failbit;
            return false;
        }
        if (!is_space((unsigned char)*p_)) return true;
        p_++;
    }
}

template <class T>
VInStream& VInStream::extract_int(T& v)
{
    if (!skip_ws()) return *this;
    bool neg = false;
    if (*p_ == '+' || *p_ == '-') {
        neg = *p_ == '-';
        p_++;
    }
    unsigned long long mag = 0;
    bool any = false, ovf = false;
    for (;;) {
        if (p_ >= e_ && !refill()) {
            state_ |= eofbit;
            break;
        }
        unsigned d = unsigned((unsigned char)*p_) - '0';
        if (d > 9) break;
        p_++;
        any = true;
        if (mag > (std::numeric_limits<unsigned long long>::max() - d) / 10)
            ovf = true;
        else
            mag = mag * 10 + d;
    }
    if (!any) {
        v = 0;
        state_ |= failbit;
        return *this;
    }
    typedef std::numeric_limits<T> lim;
    if constexpr (std::is_signed_v<T>) {
        const unsigned long long max_pos = (unsigned long long)lim::max();
        if (neg) {
            if (ovf || mag > max_pos + 1) {
                v = lim::min();
                state_ |= failbit;
            } else {
                v = mag == max_pos + 1 ? lim::min() : T(-(long long)mag);
            }
        } else if (ovf || mag > max_pos) {
            v = lim::max();
            state_ |= failbit;
        } else {
            v = T(mag);
        }
    } else {
        if (ovf || mag > (unsigned long long)lim::max()) {
            v = lim::max();
            state_ |= failbit;
        } else {
            v = neg ? T(0ULL - mag) : T(mag);
        }
    }
    return *this;
}

// Gathers the characters of a floating-point number (sign, digits, one
// decimal point, an exponent after at least one digit) into buf. Returns the
// length, -1 when the text does not fit, -2 when it holds no digit.
int VInStream::gather_float(char* buf, int cap)
{
    int n = 0;
    bool fits = true, digits = false, dot = false;
    auto at = [&]() -> int {
        if (p_ < e_) return (unsigned char)*p_;
        if ((state_ & eofbit) || !refill()) {
            state_ |= eofbit;
            return -1;
        }
        return (unsigned char)*p_;
    };
    auto put = [&](int c) {
        if (n < cap - 1)
            buf[n++] = char(c);
        else
            fits = false;
        p_++;
    };
    int c = at();
    if (c == '+' || c == '-') put(c);
    for (;;) {
        c = at();
        if (c >= '0' && c <= '9') {
            digits = true;
            put(c);
        } else if (c == '.' && !dot) {
            dot = true;
            put(c);
        } else {
            break;
        }
    }
    if (digits && (c == 'e' || c == 'E')) {
        put(c);
        c = at();
        if (c == '+' || c == '-') put(c);
        while ((c = at()) >= '0' && c <= '9') put(c);
    }
    buf[n] = 0;
    if (!digits) return -2;
    return fits ? n : -1;
}

template <class T>
VInStream& VInStream::extract_float(T& v)
{
    if (!skip_ws()) return *this;
    char buf[128];
    int n = gather_float(buf, int(sizeof buf));
    if (n < 0) {
        v = 0;
        state_ |= failbit;
        return *this;
    }
    const char* s = buf;
    const char* end = buf + n;
    if (*s == '+') s++;
    T val = 0;
    std::from_chars_result r = std::from_chars(s, end, val);
    if (r.ptr != end || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) {
        v = 0;
        state_ |= failbit;
        return *this;
    }
    if (r.ec == std::errc::result_out_of_range) {
        // Too large fails at the largest value; too small reads as the nearest.
        char* tail;
        if constexpr (std::is_same_v<T, float>)
            val = std::strtof(buf, &tail);
        else
            val = std::strtod(buf, &tail);
        if (std::isinf(val)) {
            v = val > 0 ? std::numeric_limits<T>::max() : -std::numeric_limits<T>::max();
            state_ |= failbit;
            return *this;
        }
    }
    v = val;
    return *this;
}

VInStream& VInStream::operator>>(int& v) { return extract_int(v); }
VInStream& VInStream::operator>>(unsigned int& v) { return extract_int(v); }
VInStream& VInStream::operator>>(short& v) { return extract_int(v); }
VInStream& VInStream::operator>>(unsigned short& v) { return extract_int(v); }
VInStream& VInStream::operator>>(long& v) { return extract_int(v); }
VInStream& VInStream::operator>>(unsigned long& v) { return extract_int(v); }
VInStream& VInStream::operator>>(long long& v) { return extract_int(v); }
VInStream& VInStream::operator>>(unsigned long long& v) { return extract_int(v); }
VInStream& VInStream::operator>>(float& v) { return extract_float(v); }
VInStream& VInStream::operator>>(double& v) { return extract_float(v); }

VInStream& VInStream::operator>>(char& v)
{
    if (!skip_ws()) return *this;
    v = *p_++;
    return *this;
}

VInStream& VInStream::operator>>(std::string& v)
{
    if (!skip_ws()) return *this;
    v.clear();
    for (;;) {
        if (p_ >= e_ && !refill()) {
            state_ |= eofbit;
            break;
        }
        if (is_space((unsigned char)*p_)) break;
        v.push_back(*p_++);
    }
    return *this;
}
