// Typed field I/O: one call per field moves a value between a variable and
// the open data file, reading in mode 6 and writing in mode 7, so that one
// sequence of calls both saves and loads a file format.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/io/io.h"
#include "platform/hl_types.h"
#include "platform/io/io_local.h"

namespace {


// Each _io call branches on the mode, then on whether the stream is binary. Binary fields are the
// variable's raw bytes; text fields pass through the scanners on the way in and stream formatting
// on the way out. The number calls share num_io and differ in scanner, width and precision, while
// characters and strings have their own bodies. Input comes from the stream io_cur picks and
// output goes to ouf, so the stream must be open first. A mode that is neither read nor write does
// nothing.
inline VInStream& cur() { return io_cur(); }
inline bool cur_is_bin() { return io_cur_is_bin(); }

// sizeof(T) bytes go out in the machine's own order with no type mark between fields, so a reader
// must ask for the same types in the same sequence.
template <class T>
void write_bin(const T& v)
{
    ouf.write((const char*)&v, sizeof(T));
}

template <class T, class Scan>
void num_io(int apply, T* value, int mode, Scan scan, int width, int precision, bool is_float)
{
    if (mode == IO_MODE_READ) {
        T v{};
        bool got = true;
        if (cur_is_bin())
            got = io_read_bin(v);
        else
            v = scan("io");
        // With apply 0 the field is still consumed, which keeps the following fields in step, but
        // the variable is left as it was.
        if (apply && got) *value = v;
    } else if (mode == IO_MODE_WRITE) {
        if (ouf_is_bin) {
            write_bin(*value);
        } else {
            if (is_float) ouf.setf(std::ios_base::fixed, std::ios_base::floatfield);
            // The width is a minimum for the next output only: 42 is padded to six characters,
            // 1234567 goes out whole.
            ouf.width(width);
            ouf.precision(precision);
            ouf << *value;
        }
    }
}

}  // namespace

unsigned int uin_scan(std::string_view context) { return io_scan_value<unsigned int>(context); }

double dob_scan(std::string_view context) { return io_scan_value<double>(context); }

char chr_scan(std::string_view context) { return io_scan_value<char>(context); }

void uin_io(int apply, unsigned int* value, int mode)
{
    num_io(apply, value, mode, uin_scan, 6, 0, false);
}

void int_io(int apply, int* value, int mode)
{
    num_io(apply, value, mode, int_scan, 6, 0, false);
}

// In text 1.5 becomes 1.500000, padded to twelve characters; anything past six decimals is lost,
// so 0.0000001 is saved as 0.000000.
void dob_io(int apply, double* value, int mode)
{
    num_io(apply, value, mode, dob_scan, 12, 6, true);
}

void flt_io(int apply, float* value, int mode)
{
    num_io(apply, value, mode, flt_scan, 12, 6, true);
}

void chr_io(int apply, char* value, int mode)
{
    if (mode == IO_MODE_READ) {
        char v = 0;
        bool got = true;
        if (cur_is_bin())
            got = io_read_bin(v);
        else
            v = chr_scan("io");
        if (apply && got) *value = v;
    } else if (mode == IO_MODE_WRITE) {
        if (ouf_is_bin)
            write_bin(*value);
        else
            ouf << *value;
    }
}

// In a binary file the field is exactly len bytes, so text must have len bytes to give, and what
// follows its terminator is written too. A text write stops at the terminator and adds no
// separator.
void str_io(int apply, char* text, int mode, int len)
{
    if (len <= 0) return;
    if (mode == IO_MODE_READ) {
        char small[513];
        std::vector<char> large;
        char* work = small;
        if (len >= int(sizeof small)) {
            large.resize(std::size_t(len) + 1);
            work = large.data();
        }
        VInStream& s = cur();
        if (cur_is_bin()) {
            s.read(work, len);
            if (s.gcount() != len) return;  // a short field leaves the target alone
            // A field without a terminator is cut to len-1 characters, as a text
            // field would be.
            std::size_t n = strnlen(work, std::size_t(len));
            if (n > std::size_t(len - 1)) n = std::size_t(len - 1);
            work[n] = 0;
        } else {
            int n = 0;
            for (;;) {
                const int c = s.get();
                if (c == EOF) break;
                if (eowd(char(c))) {
                    // Separators before the word are skipped; the first one after it ends the
                    // field and is consumed.
                    if (n == 0) continue;
                    break;
                }
                // Characters beyond len-1 are read and dropped, so the stream still ends up behind
                // the word: with len 4, ABCDEF is kept as ABC.
                if (n < len - 1) work[n++] = char(c);
            }
            work[n] = 0;
        }
        if (apply) C_to_C(work, text);
    } else if (mode == IO_MODE_WRITE) {
        if (ouf_is_bin)
            ouf.write(text, len);
        else
            ouf.write(text, std::streamsize(strnlen(text, std::size_t(len))));
    }
}
