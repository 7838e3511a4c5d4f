// The shared input and output streams, the data-file headers (origin mark and
// version), path conversion and the scanners over mapped text.
#include "platform/io_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <type_traits>

#include "platform/hl_alert.h"
#include "platform/hl_string.h"
#include "platform/hl_types.h"

// Reads files through one buffer over a POSIX descriptor, keeping iostream-style state bits, and
// opens, checks and writes the headers of data files. Byte-level reads go through refill(), which
// the text reads and the formatted extractors build on. inf_open puts inf[inf_use] behind a file's
// header, ouf_open writes the same header to ouf, and MAP_check_file checks it in a mapped file
// and moves the caller's offset past it. The scanners at the end advance such an offset through
// mapped text. A header must be accepted before the data is read, since it also sets rev_inf_bin
// for binary files.
VInStream inf[2];
// Index into inf and inf_is_bin of the stream that inf_open works on, so it must be 0 or 1. The
// caller sets it before opening.
int inf_use = 0;
int inf_is_bin[2] = {0, 0};
// 1 after the binary mark 'a', 0 after 'i'; text marks leave it as it was. Each thread has its own
// copy, so a worker checking a header does not change the value another thread is reading with.
thread_local constinit int rev_inf_bin = 0;
int extra_char_eoln = 0;
std::ofstream ouf;
int ouf_is_bin = 0;
std::string copyright_apt;
std::string copyright_nav;

namespace {
// Workers check database headers in the background while the main thread may
// write a database: the credit texts are guarded.
std::mutex g_copyright_lock;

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

// The buffer outlives close() so that the next open() can use it again; it is released only here.
VInStream::~VInStream()
{
  if (fd_ >= 0) ::close(fd_);
  delete[] buf_;
}

void VInStream::open(const std::string& path, std::ios_base::openmode mode)
{
  open(path.c_str(), mode);
}

// A stream that already has a file refuses the call with failbit and keeps that file and its
// position. A successful open resets the state to good.
void VInStream::open(const char* path, std::ios_base::openmode mode)
{
  if (fd_ >= 0 || path == nullptr) {
    state_ |= failbit;
    return;
  }
  int fd;
  // A signal can interrupt the call before it has done anything, so it is simply repeated.
  do fd = ::open(path, O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    state_ |= failbit;
    return;
  }
  struct stat st;
  // A directory can be opened read-only without an error and would fail only at the first read, so
  // it is turned away here.
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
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

// Bytes read ahead but not consumed are dropped. Closing a stream that has no file sets failbit.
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
  // Unread bytes move to the front and the new ones are appended. This lets a '\r' that was last
  // in the buffer be seen together with the byte after it. The result is also true when only the
  // old bytes are there, so a caller that needs two must count again.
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

// In text mode the pair CR LF is delivered as one '\n' and counts as one character; a lone '\r'
// comes through unchanged. An error state left from an earlier read makes this one fail without
// touching the file.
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
    // The '\r' may have been the last byte in the buffer, so more is fetched before looking for
    // its '\n'.
    if (p_ >= e_) refill();
    if (p_ < e_ && *p_ == '\n') {
      p_++;
      c = '\n';
    }
  }
  gcount_ = 1;
  return c;
}

// Gives what the next get() would return, without consuming it. At the end of the file it sets
// eofbit but not failbit; the next read then fails because the state is no longer good.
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

// Steps back one raw byte within the buffer; at the buffer's start it sets badbit instead. After a
// CR LF pair it lands on the '\n', so the next get() returns '\n' again.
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

// A short read sets eofbit and failbit, and gcount_ tells how many characters arrived. In text
// mode n counts characters after the CR LF conversion, not bytes of the file.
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
      // The buffer is empty at this point, so a large remainder can go straight into the caller's
      // memory without getting out of order.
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
  // Set after the loop, because each get() overwrites gcount_.
  gcount_ = got;
  if (got < n) state_ |= eofbit | failbit;
  return *this;
}

// The delimiter is consumed and counted. Reaching the end of the file leaves only eofbit, so the
// failbit that get() sets is taken off again. The largest streamsize means no limit.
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

// The delimiter is consumed and counted but not stored. A last line without a line end still
// succeeds: for "ab" at the end of the file, count is 2 and only eofbit is set. The call after
// that fails. An empty line has count 1 and so is not mistaken for the end.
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
  // The descriptor stands behind the bytes read ahead. With 1000 bytes read and 10 consumed, 990
  // are unread and the position is 10. Positions are raw file bytes in text mode too.
  return std::streampos(at - (e_ - p_));
}

VInStream& VInStream::seekg(std::streampos pos)
{
  // The end-of-file mark is cleared first so that a stream read to its end can be rewound; an
  // earlier failure still blocks the move. The buffer is emptied on success, as its bytes belong
  // to the old position.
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
    // On true, p_ points at a byte in the buffer, which the extractors read without another
    // refill.
    if (!is_space((unsigned char)*p_)) return true;
    p_++;
  }
}

// Sign and magnitude are kept apart, so one digit loop serves every integer type. Digits beyond
// the range are still consumed and the value is held at the type's limit with failbit. A sign
// without digits is consumed too and gives 0 with failbit.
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
    // The subtraction is unsigned, so characters below '0' wrap to large values and one comparison
    // rejects both sides.
    unsigned d = unsigned((unsigned char)*p_) - '0';
    if (d > 9) break;
    p_++;
    any = true;
    // Tested before multiplying, since the product itself could wrap. With a 64-bit maximum of
    // 18446744073709551615, a magnitude of 1844674407370955161 still takes the digit 5 but not 6.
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
      // The negative range reaches one further than the positive: for a 16-bit short, 32768 is
      // accepted after a minus sign, while 32769 gives -32768 with failbit.
      if (ovf || mag > max_pos + 1) {
        v = lim::min();
        state_ |= failbit;
      } else {
        // The lowest value is assigned directly, because for long long its magnitude does not fit
        // the signed type that would be negated.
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
      // A minus sign wraps the value: "-1" read into a 16-bit unsigned short gives 65535. The
      // range test above applies to the magnitude, before the wrap.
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
    // Once the end has been seen it is not read again.
    if ((state_ & eofbit) || !refill()) {
      state_ |= eofbit;
      return -1;
    }
    return (unsigned char)*p_;
  };
  auto put = [&](int c) {
    // One place stays free for the closing zero. Characters that no longer fit are still consumed,
    // so the stream ends up behind the whole number.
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
  // Without a digit before it, an 'e' is left unread. With one, the letter is taken even if no
  // exponent digits follow, and extract_float then rejects the text.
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
  // std::from_chars does not accept a leading plus sign.
  if (*s == '+') s++;
  T val = 0;
  std::from_chars_result r = std::from_chars(s, end, val);
  // The conversion must use the whole text. For "1e" it stops before the 'e', so the read fails
  // with 0.
  if (r.ptr != end || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) {
    v = 0;
    state_ |= failbit;
    return *this;
  }
  // std::from_chars leaves val unchanged when out of range and does not say in which direction, so
  // strtof or strtod decides. For a float, "1e39" becomes infinite and fails at the largest value,
  // while "1e-50" reads as 0 without failing.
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

// The white space that ends the word stays unread. If nothing but white space is left, v keeps its
// old text; a word ended by the end of the file succeeds with eofbit set.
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

// ---------------------------------------------------------------------------
// Paths and headers
// ---------------------------------------------------------------------------
void set_dir_chars(std::string* str_path)
{
  if (str_path == nullptr) return;
  char C[CS_DIM];
  C_to_C(str_path->c_str(), C);
  // No drive prefixes here: every ':' and '\' is a folder separator.
  for (char* p = C; *p; p++)
    if (*p == ':' || *p == '\\') *p = '/';
  *str_path = C;
}

// The readers and the writer all ask here, so moving a type between the groups changes both the
// mark expected in existing files and the one written to new ones.
int ftype_is_bin(int ftype)
{
  switch (ftype) {
    case 3: case 4: case 11: case 12: case 13: case 16: case 17: case 21:
      return 1;
    default:
      return 0;
  }
}

// On 1 the stream stands behind the checked header. With a version of 0 or less only the mark is
// checked, and in a text file the stream then stands at the start of the second line. A return of
// 0 can leave the file open; the next call closes it.
int inf_open(const std::string& stl_path, int ftype, int version, int alert_bad_version)
{
  std::string path = stl_path;
  set_dir_chars(&path);
  VInStream& s = inf[inf_use];
  // Closing a stream that has no file sets failbit, so the state is cleared again after the close.
  s.clear();
  s.close();
  s.clear();
  const int bin = ftype_is_bin(ftype);
  s.open(IO_resolve_path(path), bin ? std::ios_base::in | std::ios_base::binary : std::ios_base::in);
  inf_is_bin[inf_use] = bin;
  if (s.rdstate() != 0) return 0;

  const int mark = s.get();
  if (bin) {
    if (mark != 'a' && mark != 'i') return 0;
  } else {
    if (mark != 'A' && mark != 'I') return 0;
    s.get();  // the line end of the first line
  }
  extra_char_eoln = 0;
  if (mark == 'a') rev_inf_bin = 1;
  if (mark == 'i') rev_inf_bin = 0;

  if (version > 0) {
    const int file_version = int_scan(path);
    if (file_version != version) {
      if (alert_bad_version == 0) return 0;
      __MACIBM_alert(0, "The following file is the wrong version for this version of Aviora:", path,
                     "Throw that file away.",
                     "You may have to re-install Aviora from the CD into a new folder, and throw away "
                     "this folder, if you cannot update or delete this file.",
                     ALERT_FATAL, "IO_UTILS", __LINE__);
      // A fatal alert ends the program, or throws on a worker thread; this return is reached when
      // the alert comes back, as it does during an alert trial.
      return 0;
    }
    if (!bin) {
      str_scan(C_s, CS_DIM, 0);
      stl_s = C_s;
    }
  }
  return s.rdstate() == 0 ? 1 : 0;
}

int ouf_open(const std::string& stl_path, int ftype, int version)
{
  std::string path = stl_path;
  set_dir_chars(&path);
  // The last three characters are put in lower case, so "PLAN.TXT" is written as "PLAN.txt";
  // shorter paths stay as they are.
  if (path.size() > 3)
    for (std::size_t i = path.size() - 3; i < path.size(); i++)
      if (path[i] >= 'A' && path[i] <= 'Z') path[i] = char(path[i] - 'A' + 'a');

  ouf.clear();
  ouf.close();
  ouf.clear();
  const std::string real = IO_resolve_path(path);
  if (ftype_is_bin(ftype)) {
    ouf_is_bin = 1;
    ouf.open(real, std::ios_base::out | std::ios_base::trunc | std::ios_base::binary);
    // The version is written lowest byte first whatever the machine's own order: 1000 becomes E8
    // 03 00 00. These are the five bytes that MAP_check_file requires as a minimum.
    const unsigned char header[5] = {'i', (unsigned char)(version & 0xFF),
                                     (unsigned char)((version >> 8) & 0xFF),
                                     (unsigned char)((version >> 16) & 0xFF),
                                     (unsigned char)((version >> 24) & 0xFF)};
    ouf.write((const char*)header, 5);
  } else {
    ouf_is_bin = 0;
    ouf.open(real, std::ios_base::out | std::ios_base::trunc);
    ouf.setf(std::ios_base::fixed, std::ios_base::floatfield);
    // The text header is two lines, for example "I" and then "1000 version". For types 22 and 23
    // the stored credit text takes the place of the word.
    ouf << "I" << '\n' << version << ' ';
    if (ftype == 22 || ftype == 23) {
      std::lock_guard<std::mutex> hold(g_copyright_lock);
      ouf << (ftype == 22 ? copyright_apt : copyright_nav);
    } else {
      ouf << "version";
    }
    ouf << '\n';
  }
  if (ouf.rdstate() != 0) {
    __MACIBM_alert(0,
                   "I could not save the file! Could the directory that the file sits in be missing? Or "
                   "flagged as READ-ONLY by the operating system? (Windows machines typically do this).",
                   path,
                   "Could the file be flagged as read-only? This happens in Windows if you copy it from a CD!",
                   "Try putting this stg.in the background and then flag the file as NOT read-only, or "
                   "creating the folder listed in the path above.",
                   ALERT_MESSAGE, "IO_UTILS", __LINE__);
    return 0;
  }
  return 1;
}

int MAP_check_file(int ftype, VMappedFile* MAP_file, const unsigned char* MAP_add, int* c_use,
                   int* c_max, const char* req_version_str)
{
  *c_use = 0;
  *c_max = 0;
  // On success *c_use is the offset of the first byte behind the header. After a refusal it may
  // stand anywhere within the header and should not be used.
  if (MAP_add == nullptr || MAP_file == nullptr || !MAP_file->ok()) return 0;
  // Offsets are ints, so of a larger file only the part an int can address is used.
  const std::size_t size = MAP_file->size();
  *c_max = size > std::size_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                               : int(size);
  if (*c_max == 0) return 0;
  const char* req = req_version_str ? req_version_str : "";
  // This request skips the header check: any file that is not empty is accepted, with *c_use still
  // 0.
  if (std::strncmp(req, "NOT SKYHOLD", 11) == 0) return 1;

  if (ftype_is_bin(ftype)) {
    if (*c_max < 5) return 0;
    const int mark = BIN_MAP_chr_scan(MAP_add, c_use, *c_max);
    if (mark == 'a') rev_inf_bin = 1;
    if (mark == 'i') rev_inf_bin = 0;
    const int file_version = BIN_MAP_int_scan(MAP_add, c_use, *c_max);
    if (mark != 'a' && mark != 'i') return 0;
    return file_version == str_to_int(req) ? 1 : 0;
  }

  if (MAP_add[0] != 'A' && MAP_add[0] != 'I') return 0;
  TXT_MAP_str_scan_eoln(MAP_add, c_use, *c_max, nullptr);
  // Only the first three characters of the version are compared, so a request of "1000" also
  // accepts a file marked "1005". A shorter request is refused.
  if (std::strlen(req) < 3 || *c_max - *c_use < 3) return 0;
  if (std::memcmp(MAP_add + *c_use, req, 3) != 0) return 0;
  TXT_MAP_str_scan_space(MAP_add, c_use, *c_max, nullptr);
  if (ftype == 22 || ftype == 23) {
    // The credit is scanned into a local string first, so the lock is held only for the
    // assignment.
    std::string credit;
    TXT_MAP_str_scan_eoln(MAP_add, c_use, *c_max, &credit);
    std::lock_guard<std::mutex> hold(g_copyright_lock);
    (ftype == 22 ? copyright_apt : copyright_nav) = credit;
  } else {
    TXT_MAP_str_scan_eoln(MAP_add, c_use, *c_max, nullptr);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Scanners over mapped text
// ---------------------------------------------------------------------------
int TXT_MAP_eoln(const unsigned char* MAP_add, int c)
{
  // The offset is not checked here, so the caller must make sure it lies within the map. A zero
  // byte counts as a line end as well.
  const unsigned char b = MAP_add[c];
  return b == 0 || b == '\r' || b == '\n';
}

// Skips the whole run of line-end bytes, which covers CR LF and any blank lines after it: from the
// start of "\r\n\r\nA" it moves four bytes, to the 'A'.
void TXT_MAP_finish_line(const unsigned char* MAP_add, int* c, int c_max)
{
  while (*c < c_max && TXT_MAP_eoln(MAP_add, *c)) (*c)++;
}

// The blank or line end behind the word is not consumed, so at a line end the result is empty and
// the offset stays there. Unlike in the line scanner, a zero byte does not end the word. A null
// input only skips.
void TXT_MAP_str_scan_space(const unsigned char* MAP_add, int* c, int c_max, std::string* input)
{
  while (*c < c_max && MAP_add[*c] == ' ') (*c)++;
  const int start = *c;
  while (*c < c_max && MAP_add[*c] != ' ' && MAP_add[*c] != '\n' && MAP_add[*c] != '\r') (*c)++;
  if (input) input->assign((const char*)MAP_add + start, std::size_t(*c - start));
}

void TXT_MAP_str_scan_eoln(const unsigned char* MAP_add, int* c, int c_max, std::string* input)
{
  // At the end of the map input keeps its old text, whereas an empty line sets it to empty.
  if (*c >= c_max) return;
  while (*c < c_max && MAP_add[*c] == ' ') (*c)++;
  const int start = *c;
  while (*c < c_max && !TXT_MAP_eoln(MAP_add, *c)) (*c)++;
  if (input) input->assign((const char*)MAP_add + start, std::size_t(*c - start));
  TXT_MAP_finish_line(MAP_add, c, c_max);
}
