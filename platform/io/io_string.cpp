// Text scanning and conversion over the current input stream and over
// memory-mapped files; number and string converters.
#include "platform/io/io.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/shell/shell.h"
#include "platform/hl_types.h"
#include "platform/io/io_local.h"

namespace {

// Where the two fatal errors of this module say they come from.
const char* const string_src_name = "hl_string";
constexpr int string_too_long_line = 29;
constexpr int scanning_error_line = 434;

inline VInStream& cur() { return io_cur(); }

// EOF is not a separator, so the loops that skip or collect characters test for it themselves.
inline bool is_separator(int c)
{
    return c == '\r' || c == '\n' || c == '\t' || c == ' ' || c == ',';
}

// Every character a digit, '+' or '-' (the empty text too).
bool all_int_chars(const std::string& str)
{
    for (char c : str)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-')) return false;
    return true;
}

}  // namespace

int eoln(char letter)
{
    // A failed stream counts as the end of the line, so a loop that waits for eoln() also stops at
    // the end of the file.
    return letter == '\r' || letter == '\n' || cur().fail();
}

int eowd(char letter)
{
    return is_separator((unsigned char)letter) || cur().fail();
}

// While this is above 0, check_scan() reports a failed scan by its result alone and raises no
// alert.
int io_soft_scan = 0;

int check_scan(std::string_view fname)
{
    VInStream& s = cur();
    if (!s.fail()) return 1;
    if (io_soft_scan > 0 || fname == "prefs" || fname == "checklist") {
        // Closing an open stream leaves its state bits as they are; failbit is set explicitly so
        // that later reads keep failing instead of looking good.
        s.close();
        s.setstate(VInStream::failbit);
        return 0;
    }
    __MACIBM_alert(0, "File-scanning error!", "", "file:", std::string(fname), ALERT_FATAL,
                   string_src_name, scanning_error_line);
    return 0;
}

int int_scan(std::string_view fname) { return io_scan_value<int>(fname); }

float flt_scan(std::string_view fname) { return io_scan_value<float>(fname); }

// Reads one field up to CR, LF or, if asked, a comma, and returns 1 only when a comma ended it. A
// binary stream instead delivers exactly dim raw bytes, with no terminator added.
int str_scan(char* C_string, int dim, int stop_for_comma)
{
    VInStream& s = cur();
    if (io_cur_is_bin()) {
        if (dim > 0) s.read(C_string, dim);
        return 0;
    }
    // Count of stored characters; once it reaches dim-1 every further
    // character lands in the last cell, and the character that ends the field
    // (CR, LF or the comma) is replaced by the terminator.
    const int max_count = dim - 1;
    int count = 0;
    int last = 0;
    bool at_end = false;
    while (last != '\r' && last != '\n' && !(stop_for_comma && last == ',')) {
        const int c = s.get();
        if (c == EOF) {
            at_end = true;
            break;
        }
        last = c;
        // Only leading blanks are dropped; those inside or at the end of the field are kept.
        if ((c == ' ' || c == '\t') && count == 0) continue;
        // Without a buffer the field is still consumed, so the next scan starts at the right
        // place.
        if (dim <= 0) continue;
        C_string[count] = char(c);
        if (count < max_count) count++;
    }
    if (dim <= 0) return 0;
    int term;
    if (at_end) {
        // At most dim - 2 characters survive, here as in the other branch. With dim 4, "abc" and a
        // line end stop count at 3, so the terminator goes into cell 2 and leaves "ab".
        term = count < dim - 2 ? count : dim - 2;  // no ending character: keep what was stored
    } else {
        term = count - 1;
    }
    if (term < 0) term = 0;
    C_string[term] = 0;
    return (!at_end && stop_for_comma && last == ',') ? 1 : 0;
}

// Skips leading separators, then reads one word, cut to dim - 1 characters. With forcelen set it
// collects dim characters across separators: dim 4 turns "12 34" into "1234", and the buffer needs
// dim + 1 cells for the terminator.
int wrd_scan(char* C_string, int dim, int forcelen)
{
    VInStream& s = cur();
    int c;
    do c = s.get();
    while (c != EOF && is_separator(c));

    int count = 0;
    if (forcelen == 0) {
        const int max_count = dim - 1;
        while (c != EOF && !is_separator(c)) {
            if (dim > 0) {
                C_string[count] = char(c);
                if (count < max_count) count++;
            }
            c = s.get();
        }
        if (dim > 0) C_string[count] = 0;
    } else {
        while (c != EOF && count < dim) {
            if (!is_separator(c)) {
                C_string[count++] = char(c);
                // Stops before another get(), so nothing behind the last wanted character is
                // consumed.
                if (count == dim) break;
            }
            c = s.get();
        }
        C_string[count] = 0;
    }
    // A word that runs into the end of the file is stored, yet gives 0, because the get() that met
    // the end set failbit.
    return s.fail() ? 0 : 1;
}

// Drops the rest of the line. A last line without a line end sets failbit and so takes the failure
// path of check_scan().
void lin_scan(std::string_view fname)
{
    VInStream& s = cur();
    for (;;) {
        const int c = s.get();
        if (c == EOF || c == '\r' || c == '\n') break;
    }
    check_scan(fname);
}

void str_scan_to_EOL(std::string* stl_string)
{
    // Goes through the shared buffer C_s, whose former text is lost; with a null pointer the line
    // is left only there.
    str_scan(C_s, CS_DIM, 0);
    if (stl_string) *stl_string = C_s;
}

// ---------------------------------------------------------------------------
// Binary fields of a mapped file. A field that would run past c_max counts as
// past the end: 0, and the position moves to the end so that a reader's loop
// over the file finishes.
// ---------------------------------------------------------------------------
int BIN_MAP_chr_scan(const unsigned char* MAP_add, int* c, int c_max)
{
    // 0 is also a valid byte, so a caller detects the end by the position and not by the result.
    if (*c >= c_max) return 0;
    return MAP_add[(*c)++];
}

int BIN_MAP_int_scan(const unsigned char* MAP_add, int* c, int c_max)
{
    if (*c >= c_max) return 0;
    // With c_max 10 and the position at 8, only two bytes are left: the position becomes 10 and
    // the field reads as 0.
    if (c_max - *c < 4) {
        *c = c_max;
        return 0;
    }
    unsigned char b[4];
    // Copied out because the offset need not be aligned, and so that a byte swap leaves the
    // mapping untouched.
    std::memcpy(b, MAP_add + *c, 4);
    if (rev_inf_bin) rev_byte_order4(b);
    *c += 4;
    int v;
    std::memcpy(&v, b, 4);
    return v;
}

float BIN_MAP_flt_scan(const unsigned char* MAP_add, int* c, int c_max)
{
    if (*c >= c_max) return 0.0f;
    if (c_max - *c < 4) {
        *c = c_max;
        return 0.0f;
    }
    unsigned char b[4];
    std::memcpy(b, MAP_add + *c, 4);
    // The swap is done on raw bytes, before they are treated as a float.
    if (rev_inf_bin) rev_byte_order4(b);
    *c += 4;
    float v;
    std::memcpy(&v, b, 4);
    return v;
}

// Swaps in place: 1 2 3 4 becomes 4 3 2 1, and a second call restores the order.
void rev_byte_order4(unsigned char* retval)
{
    unsigned char t = retval[0];
    retval[0] = retval[3];
    retval[3] = t;
    t = retval[1];
    retval[1] = retval[2];
    retval[2] = t;
}

// ---------------------------------------------------------------------------
// Numbers and strings
// ---------------------------------------------------------------------------
char str_is_int(const std::string& str) { return all_int_chars(str) ? 1 : 0; }

int str_to_int(const std::string& str)
{
    if (!all_int_chars(str)) return -1;
    const int len = int(str.size());
    // Nine digits always fit an int, and place ends at 1000000000, which fits too. Empty text
    // gives -1 here although str_is_int() accepts it.
    if (len < 1 || len > 9) return -1;
    int sum = 0, place = 1;
    for (int i = len - 1; i >= 0; i--) {
        sum += chr_to_int(str[std::size_t(i)]) * place;
        place *= 10;
    }
    return sum;
}

// min_len counts digits without the sign: 42 with min_len 4 gives "0042", and -5 with 3 gives
// "-005". The longest result, a sign and ten digits, needs 12 cells with the terminator.
void int_to_str(int input, char* str, int min_len)
{
    static const long long pow10[10] = {1LL, 10LL, 100LL, 1000LL, 10000LL,
                                        100000LL, 1000000LL, 10000000LL, 100000000LL, 1000000000LL};
    // Wider than int so that the most negative value can be negated.
    long long m = input;
    char* p = str;
    if (m < 0) {
        *p++ = '-';
        m = -m;
    }
    int digits = 1;
    while (digits < 10 && m >= pow10[digits]) digits++;
    for (int k = 9; k >= 1; k--)
        if (digits > k || min_len > k) *p++ = int_to_chr(int((m / pow10[k]) % 10));
    *p++ = int_to_chr(int(m % 10));
    *p = 0;
}

void checklen(const char* C)
{
    if (C == nullptr) return;
    // The search stops at CS_DIM, so text with no terminator in that range is caught without
    // reading on.
    const std::size_t len = strnlen(C, CS_DIM);
    if (len < std::size_t(CS_DIM)) return;
    __MACIBM_alert(0, "String too long!",
                   "I can not repeat this entire string or I will overflow the alert procedure!",
                   "Here is the first part of the string, though:", std::string(C, CS_DIM - 1),
                   ALERT_FATAL, string_src_name, string_too_long_line);
}

void C_to_C(const char* C1, char* C2)
{
    if (C1 == nullptr || C2 == nullptr) return;
    checklen(C1);
    const std::size_t len = strnlen(C1, CS_DIM - 1);
    // memmove allows the two buffers to overlap. C2 needs room for the text and its terminator, at
    // most CS_DIM cells.
    std::memmove(C2, C1, len);
    C2[len] = 0;
}

// ===========================================================================
// Formats from the text table
// ===========================================================================

int str_format_floats(char* buf, int dim, std::string_view fmt, const float* vals, int count)
{
    // Expands fmt with floats only and returns the length stored: "%5.1f%%" with 12.34 gives "
    // 12.3%". Text beyond dim - 1 characters is dropped.
    if (buf == nullptr || dim <= 0) return 0;
    if (vals == nullptr) count = 0;
    int len = 0;
    auto put = [&](std::string_view text) {
        for (char c : text) {
            if (len >= dim - 1) return;
            buf[len++] = c;
        }
    };
    auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    auto is_flag = [](char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; };
    auto is_float_conversion = [](char c) {
        return c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G';
    };

    int used = 0;
    std::size_t i = 0;
    while (i < fmt.size()) {
        if (fmt[i] != '%') {
            put(fmt.substr(i, 1));
            i++;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            put("%");
            i += 2;
            continue;
        }
        // %[flags][width][.precision]conversion, bounded so that the printed
        // number always fits the scratch buffer
        std::size_t j = i + 1;
        // Two digits of precision cap the longest float at about 140 characters: a sign, 39
        // digits, the point and 99 decimals.
        for (int k = 0; k < 5 && j < fmt.size() && is_flag(fmt[j]); k++) j++;
        for (int k = 0; k < 2 && j < fmt.size() && is_digit(fmt[j]); k++) j++;
        if (j < fmt.size() && fmt[j] == '.') {
            j++;
            for (int k = 0; k < 2 && j < fmt.size() && is_digit(fmt[j]); k++) j++;
        }
        // A specification reaches snprintf only if it takes a float and a value is left, so it
        // cannot ask for an argument that was not passed.
        if (used < count && j < fmt.size() && is_float_conversion(fmt[j])) {
            char spec[16];
            const std::size_t n = j - i + 1;  // at most 1 + 5 + 2 + 1 + 2 + 1 characters
            std::memcpy(spec, fmt.data() + i, n);
            spec[n] = 0;
            char number[192];
            const int w = std::snprintf(number, sizeof number, spec, (double)vals[used++]);
            if (w > 0) put(std::string_view(number, std::min<std::size_t>((std::size_t)w, sizeof number - 1)));
            i = j + 1;
            continue;
        }
        // Anything else, such as "%d", comes out as plain text: the percent sign now, the rest in
        // the next rounds.
        put("%");
        i++;
    }
    buf[len] = 0;
    return len;
}
