// The radio heads' frequency and code steppers. Every knob, key and console
// byte that tunes by steps comes through here; any stored value is taken
// and rewritten by the same rules, and no digit ever carries into its
// neighbour.
#include "panel/instruments/instruments.h"

#include <cstdint>

namespace {

// v brought into lo ... hi by whole turns of the band.
int64_t ins_wrap(int64_t v, int64_t lo, int64_t hi)
{
    const int64_t n = hi - lo + 1;
    return lo + ((v - lo) % n + n) % n;
}

// Values are worked in 64 bits so that no stored value or step overflows;
// what is written back is the 32-bit value (C++20 conversion wraps).
void ins_freq_step(int* freq, int step, int place, int lo_mhz, int hi_mhz)
{
    int64_t mhz = *freq / 100;
    int64_t frac = *freq - 100 * mhz;
    if (place == 1) {
        mhz = ins_wrap(mhz + step, lo_mhz, hi_mhz);
    } else if (place == 2) {
        // 25-kHz channels shown to two decimals: .x2 and .x7 are the
        // channels between .x0 and .x5 with their last 5 kHz dropped. Only
        // the step's sign counts, and no step at all turns up.
        frac += (step >= 0) ? 2 : -2;
        const int64_t last = ((frac % 10) + 10) % 10;
        if (last == 1 || last == 3 || last == 6 || last == 8) frac -= 1;
        if (last == 4 || last == 9) frac += 1;
        frac = ins_wrap(frac, 0, 99);
    } else {
        return;
    }
    *freq = (int)(mhz * 100 + frac);
}

// The decimal digit `place` counts from the left of `width` digits,
// stepped and wrapped within 0 ... base - 1; digits above `width` are
// dropped, the others kept as they are.
void ins_digit_step(int* value, int step, int place, int width, int base)
{
    int64_t digit[4] = {};
    int64_t scale = 1;
    for (int k = width - 1; k >= 0; k--) {
        digit[k] = (*value / scale) % 10;
        scale *= 10;
    }
    if (place >= 1 && place <= width) {
        int64_t& d = digit[place - 1];
        d = ins_wrap(d + step, 0, base - 1);
    }
    int64_t v = 0;
    for (int k = 0; k < width; k++) v = v * 10 + digit[k];
    *value = (int)v;
}

}  // namespace

void NAVinc(int* freq, int step, int place) { ins_freq_step(freq, step, place, 108, 117); }

void COMinc(int* freq, int step, int place) { ins_freq_step(freq, step, place, 118, 136); }

void ADFinc(int* freq, int step, int place) { ins_digit_step(freq, step, place, 3, 10); }

void XPNinc(int* code, int step, int place) { ins_digit_step(code, step, place, 4, 8); }
