// Airfoil files: the table grid and the reader and writer of ".afl" files.
//
// The reader works on the file's text in memory rather than on the shared
// input stream: an airfoil file is user data, so a damaged one must come back
// as a result the caller can report, never end the program half-way through a
// read, and the record is only changed once the whole file has been read.
#include "aircraft/aircraft.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// The table grid
// ---------------------------------------------------------------------------
float ret_alpha(int i)
{
    const int k = i - 360;
    if (k >= -200 && k <= 200) return float(double(k) * 0.1);
    if (k < -200) return float(k + 180);
    return float(k - 180);
}

// ---------------------------------------------------------------------------
// Scanning the mapped text
// ---------------------------------------------------------------------------
namespace {

struct afl_scan {
    const char* p;
    const char* e;
};

inline bool afl_is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// One decimal number after any white space (line ends included), as a
// stream's number extraction takes it: an optional sign, digits, a point, an
// exponent. False when none stands there.
bool afl_num(afl_scan& s, float* out)
{
    while (s.p < s.e && afl_is_space(*s.p)) s.p++;
    const char* p = s.p;
    bool neg = false;
    if (p < s.e && (*p == '+' || *p == '-')) {
        neg = *p == '-';
        p++;
    }
    // Only digits or a point may start the number proper ("inf" and "nan" are
    // not numbers in these files).
    if (p >= s.e || !((*p >= '0' && *p <= '9') || *p == '.')) return false;
    float v = 0.0f;
    const auto r = std::from_chars(p, s.e, v, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) return false;
    if (r.ec == std::errc::result_out_of_range) {
        // Out of float range: a stream would fail here too.
        return false;
    }
    *out = neg ? -v : v;
    s.p = r.ptr;
    return true;
}

// An int as line 2 and 3 carry it: optional sign, then digits.
bool afl_int(afl_scan& s, int* out)
{
    while (s.p < s.e && afl_is_space(*s.p)) s.p++;
    const char* p = s.p;
    if (p < s.e && *p == '+') p++;
    const auto r = std::from_chars(p, s.e, *out);
    if (r.ec != std::errc()) return false;
    s.p = r.ptr;
    return true;
}

// Past the end of the current line: CR, LF or CR LF.
void afl_skip_line(afl_scan& s)
{
    while (s.p < s.e && *s.p != '\n' && *s.p != '\r') s.p++;
    if (s.p < s.e && *s.p == '\r') {
        s.p++;
        if (s.p < s.e && *s.p == '\n') s.p++;
    } else if (s.p < s.e) {
        s.p++;
    }
}

// Past one word: white space, then anything up to a blank, tab or line end.
void afl_skip_word(afl_scan& s)
{
    while (s.p < s.e && afl_is_space(*s.p)) s.p++;
    while (s.p < s.e && !afl_is_space(*s.p)) s.p++;
}

// The parameter lists of the versions, as pointers into one slot of a record.
struct afl_fields {
    float *re_num, *t_rat, *mach_div, *clM, *clB, *almin, *almax;
};

bool afl_read_list(afl_scan& s, float* const* list, int n)
{
    for (int i = 0; i < n; i++)
        if (!afl_num(s, list[i])) return false;
    return true;
}

// Reads everything after line 3 of a file of version v into slot [RT][Re]
// of *a. False when a number is malformed or missing.
bool afl_read_body(afl_scan& s, int v, airfoil_struct* a, int RT, int Re)
{
    // clang-format off
    const afl_fields f = {&a->re_num[RT][Re], &a->t_rat[RT], &a->mach_div[RT], &a->clM[RT][Re],
                          &a->clB[RT][Re],    &a->almin[RT][Re], &a->almax[RT][Re]};
    // clang-format on
    float discard = 0.0f;

    if (v == 613 || v == 363) {
        // clang-format off
        float* const list[25] = {f.t_rat,     f.re_num,  f.almin,   f.almax,   f.clB,
                                 f.clM,       &a->Lpow,  &a->Lstall, &a->Ldrop1, &a->Ldrop2,
                                 &a->Lpowstl, &a->DminCL, &a->Dmin,  &a->Dal10, &a->Dpow,
                                 &a->cmal2,   &a->cmal3, &a->cm1,   &a->cm2,   &a->cm3,
                                 &a->cm4,     &a->Bwidth, &a->Bdepth, &a->Bpower, &a->Bloc};
        // clang-format on
        afl_skip_word(s);
        if (!afl_read_list(s, list, 25)) return false;
        afl_skip_line(s);
        if (v == 363) {
            *f.mach_div = 0.75f;
        } else if (!afl_num(s, f.mach_div)) {
            return false;
        }
        a->Llinrange = 10.0f;
        gen_cl_cd_cm(a, RT, Re);
        return true;
    }

    if (v == 700) {
        // clang-format off
        float* const list[30] = {f.re_num,    f.t_rat,    f.mach_div,  f.clM,       f.clB,
                                 f.almin,     f.almax,    &a->Llinrange, &a->Lpow,  &a->Lstall,
                                 &a->Ldrop1,  &a->Lpowstl, &a->Ldrop2, &a->Dmin,    &a->DminCL,
                                 &a->Dal10,   &a->Dpow,   &a->DminCL,  &a->Dal10,   &a->Dpow,
                                 &a->Bloc,    &a->Bwidth, &a->Bdepth,  &a->Bpower,  &a->cmal2,
                                 &a->cmal3,   &a->cm1,    &a->cm2,     &a->cm3,     &a->cm4};
        // clang-format on
        if (!afl_read_list(s, list, 30)) return false;
    } else {
        // 650; 641 carries one more number after mach_div, read and dropped.
        // clang-format off
        float* const list[30] = {f.re_num,   f.t_rat,    f.mach_div,  &discard,   f.clM,
                                 f.clB,      &a->Lpow,   &a->Lstall,  &a->Ldrop1, &a->Lpowstl,
                                 &a->Ldrop2, &a->Dmin,   &a->DminCL,  &a->Dal10,  &a->Dpow,
                                 &a->DminCL, &a->Dal10,  &a->Dpow,    &a->Bloc,   &a->Bwidth,
                                 &a->Bdepth, &a->Bpower, &a->cmal2,   &a->cmal3,  &a->cm1,
                                 &a->cm2,    &a->cm3,    &a->cm4,     f.almin,    f.almax};
        // clang-format on
        if (v == 641) {
            if (!afl_read_list(s, list, 30)) return false;
        } else {
            if (!afl_read_list(s, list, 3) || !afl_read_list(s, list + 4, 26)) return false;
        }
    }
    afl_skip_line(s);  // the rest of the parameter line
    afl_skip_line(s);  // "alpha cl cd cm:"
    // A row's own angle is dropped: its position alone gives its angle.
    for (int n = 0; n < AFL_ALPHAS; n++) {
        if (!afl_num(s, &discard) || !afl_num(s, &a->cl[RT][Re][n]) ||
            !afl_num(s, &a->cd[RT][Re][n]) || !afl_num(s, &a->cm[RT][Re][n]))
            return false;
    }
    if (v != 700) a->Llinrange = 10.0f;
    return true;
}

// An airfoil file is some 30 kB; a file past this is refused unread.
constexpr std::size_t afl_max_bytes = 16u * 1024 * 1024;

// The one record a read fills before it is known to be whole.
airfoil_struct afl_scratch;

// The whole file into one buffer kept between reads (one read call, no
// mapping: an airfoil file is small and read many times per aircraft).
// False when it cannot be opened, is not a regular file, or is empty.
bool afl_slurp(const std::string& path, std::vector<char>& buf)
{
    const std::string real = IO_resolve_path(path);
    std::size_t size = 0;
    const int fd = IO_open_checked(real, nullptr, &size);
    if (fd < 0) return false;
    // a file far past any airfoil's size is no airfoil
    if (size == 0 || size > afl_max_bytes) {
        ::close(fd);
        return false;
    }
    buf.resize(size);
    std::size_t got = 0;
    while (got < buf.size()) {
        const ssize_t n = ::read(fd, buf.data() + got, buf.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    buf.resize(got);  // a file that shrank while being read
    return got > 0;
}

std::vector<char> afl_text;

bool afl_regular_file(const std::string& path)
{
    struct stat st;
    return ::stat(IO_resolve_path(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int afl_read(airfoil_struct* afl, int RT, int Re, const std::string& path)
{
    // A file that is there but empty, of another kind or of random bytes is
    // no airfoil, rather than one not found.
    if (!afl_slurp(path, afl_text)) return afl_regular_file(path) ? AFL_NOT_AIRFOIL : 0;

    afl_scan s = {afl_text.data(), afl_text.data() + afl_text.size()};
    if (*s.p != 'I' && *s.p != 'A') return AFL_NOT_AIRFOIL;
    s.p++;
    // The line end of the origin mark (CR LF counts as one character).
    if (s.p < s.e) s.p += (*s.p == '\r' && s.p + 1 < s.e && s.p[1] == '\n') ? 2 : 1;

    int version = 0;
    if (!afl_int(s, &version)) return AFL_NOT_AIRFOIL;
    if (version != 700 && version != 650 && version != 641 && version != 613 && version != 363)
        return AFL_OTHER_VERSION;
    afl_skip_line(s);

    int device = 0;
    if (!afl_int(s, &device) || device != 1234) return AFL_NOT_AIRFOIL;
    afl_skip_line(s);

    std::memcpy(&afl_scratch, afl, sizeof(airfoil_struct));
    if (!afl_read_body(s, version, &afl_scratch, RT, Re)) return AFL_CORRUPT;
    std::memcpy(afl, &afl_scratch, sizeof(airfoil_struct));
    return version;
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------
// The whole body after the header, built in one buffer: the parameter line
// with six decimals (fixed, whatever was written before), then the tables.
std::string afl_body(const airfoil_struct* a, int RT, int Re)
{
    // clang-format off
    const float params[30] = {a->re_num[RT][Re], a->t_rat[RT], a->mach_div[RT], a->clM[RT][Re],
                              a->clB[RT][Re],    a->almin[RT][Re], a->almax[RT][Re],
                              a->Llinrange, a->Lpow,   a->Lstall, a->Ldrop1, a->Lpowstl,
                              a->Ldrop2,    a->Dmin,   a->DminCL, a->Dal10,  a->Dpow,
                              a->DminCL,    a->Dal10,  a->Dpow,   a->Bloc,   a->Bwidth,
                              a->Bdepth,    a->Bpower, a->cmal2,  a->cmal3,  a->cm1,
                              a->cm2,       a->cm3,    a->cm4};
    // clang-format on
    std::string out;
    out.reserve(40000);
    out += "1234 device type code\n";
    char buf[400];
    for (int i = 0; i < 30; i++) {
        const int n = std::snprintf(buf, sizeof buf, i ? " %.6f" : "%.6f", double(params[i]));
        out.append(buf, std::size_t(n));
    }
    out += "\nalpha cl cd cm:\n";
    for (int n = 0; n < AFL_ALPHAS; n++) {
        const int len = std::snprintf(buf, sizeof buf, "%6.1f %8.5f %8.5f %8.5f\n", double(ret_alpha(n)),
                                      double(a->cl[RT][Re][n]), double(a->cd[RT][Re][n]),
                                      double(a->cm[RT][Re][n]));
        out.append(buf, std::size_t(len));
    }
    return out;
}

int afl_write(const airfoil_struct* afl, int RT, int Re, const std::string& path)
{
    if (!ouf_open(path, 2, 700)) return 0;  // ouf_open has told the user
    const std::string body = afl_body(afl, RT, Re);
    ouf.write(body.data(), std::streamsize(body.size()));
    ouf.close();
    if (ouf.fail()) {
        ouf.clear();
        return 0;
    }
    return 700;
}

}  // namespace

// ---------------------------------------------------------------------------
// IO_afl
// ---------------------------------------------------------------------------
int IO_afl(int IO_type, airfoil_struct* afl, int RT, int Re, std::string path)
{
    if (afl == nullptr || RT < 0 || RT > 1 || Re < 0 || Re > 1) return 0;
    // A path too long for the file layer is one that cannot be there; the
    // airfoil editor must not end over a name the user typed.
    if (path.size() >= std::size_t(CS_DIM)) return 0;
    set_dir_chars(&path);
    if (IO_type == 1) return afl_write(afl, RT, Re, path);
    if (IO_type == 0) return afl_read(afl, RT, Re, path);
    return 0;
}
