// Number scanners over mapped text and the end-line test of the text
// databases. Every byte of a token counts: a stray byte is taken as a digit
// rather than reported, because the databases are read as written and a row
// must never stop the read. Nothing here reads at or past c_max.
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/io/io.h"

namespace {

inline bool txtscan_delim(unsigned char b) { return b == ' ' || b == '\r' || b == '\n'; }

// Powers of ten as the float division of the companion programs uses them.
float txtscan_pow10f(int n)
{
    float p = 1.0f;
    for (int i = 0; i < n && p <= FLT_MAX; i++) p *= 10.0f;
    return p;
}

}  // namespace

int TXT_MAP_continue(const unsigned char* MAP_add, int c, int c_max)
{
    if (c >= c_max) return 0;
    if (c_max - c >= 3 && MAP_add[c] == '9' && MAP_add[c + 1] == '9' &&
        (MAP_add[c + 2] == '\r' || MAP_add[c + 2] == '\n'))
        return 0;
    return 1;
}

int TXT_MAP_int_scan(const unsigned char* MAP_add, int* c, int c_max)
{
    if (*c >= c_max) return 0;
    while (*c < c_max && MAP_add[*c] == ' ') (*c)++;
    bool neg = false;
    if (*c < c_max && MAP_add[*c] == '-') {
        neg = true;
        (*c)++;
    }
    if (*c < c_max && MAP_add[*c] == '+') {
        neg = false;
        (*c)++;
    }
    // Accumulated unsigned: a token past 32 bits wraps instead of overflowing.
    uint32_t v = 0;
    while (*c < c_max && !txtscan_delim(MAP_add[*c])) {
        v = v * 10u + uint32_t(MAP_add[*c]) - 48u;
        (*c)++;
    }
    if (*c < c_max) (*c)++;
    if (neg) v = 0u - v;
    return int32_t(v);
}

float TXT_MAP_flt_scan(const unsigned char* MAP_add, int* c, int c_max, int single_digits)
{
    if (*c >= c_max) return 0.0f;
    while (*c < c_max && MAP_add[*c] == ' ') (*c)++;
    bool neg = false;
    bool in_decimals = false;
    int decimals = 0;
    if (single_digits) {
        float v = 0.0f;
        for (; *c < c_max && !txtscan_delim(MAP_add[*c]); (*c)++) {
            const unsigned char b = MAP_add[*c];
            if (b == '-') neg = true;
            else if (b == '+') neg = false;
            else if (b == '.') in_decimals = true;
            else {
                v = v * 10.0f + float(int(b) - 48);
                if (in_decimals) decimals++;
            }
        }
        if (*c < c_max) (*c)++;
        v = v / txtscan_pow10f(decimals);
        return neg ? -v : v;
    }
    // Extended precision: up to 19 digits the value is exact, and one division
    // by an exact power of ten then rounds once more to the nearest float, which
    // for the short decimals of the databases is the correctly rounded result.
    long double v = 0.0L;
    for (; *c < c_max && !txtscan_delim(MAP_add[*c]); (*c)++) {
        const unsigned char b = MAP_add[*c];
        if (b == '-') neg = true;
        else if (b == '+') neg = false;
        else if (b == '.') in_decimals = true;
        else {
            v = v * 10.0L + (long double)(int(b) - 48);
            if (in_decimals) decimals++;
        }
    }
    if (*c < c_max) (*c)++;
    if (decimals > 0) {
        long double p = 1.0L;
        for (int i = 0; i < decimals && p <= LDBL_MAX; i++) p *= 10.0L;
        v /= p;
    }
    if (neg) v = -v;
    // Out of float range (or not a number) is kept as an infinity or NaN
    // without an undefined conversion.
    const long double lim = (long double)FLT_MAX + ldexpl(1.0L, 103);  // FLT_MAX + half its step
    if (v >= lim) return HUGE_VALF;
    if (v <= -lim) return -HUGE_VALF;
    return float(v);
}
