// The radio heads' frequency and code steppers.
#include "panel/instruments/instruments.h"

namespace {

int ins_wrap(int v, int lo, int hi)
{
    const int n = hi - lo + 1;
    return lo + ((v - lo) % n + n) % n;
}

void ins_freq_step(int* freq, int step, int place, int lo_mhz, int hi_mhz)
{
    int mhz = *freq / 100;
    int frac = *freq % 100;
    if (place == 1) {
        mhz = ins_wrap(mhz + step, lo_mhz, hi_mhz);
    } else if (place == 2) {
        // 25-kHz channels shown to two decimals: .x2 and .x7 are the
        // rounded-down channels between .x0 and .x5.
        frac = ins_wrap(frac + (step > 0 ? 2 : step < 0 ? -2 : 0), 0, 99);
        const int last = frac % 10;
        if (last == 1 || last == 3 || last == 6 || last == 8) frac -= 1;
        if (last == 4 || last == 9) frac += 1;
        frac = ins_wrap(frac, 0, 99);
    }
    *freq = mhz * 100 + frac;
}

}  // namespace

void NAVinc(int* freq, int step, int place) { ins_freq_step(freq, step, place, 108, 117); }

void COMinc(int* freq, int step, int place) { ins_freq_step(freq, step, place, 118, 136); }

void XPNinc(int* code, int step, int place)
{
    if (place < 1 || place > 4) return;
    int scale = 1;
    for (int k = place; k < 4; k++) scale *= 10;
    const int digit = *code / scale % 10;
    *code += (ins_wrap(digit + step, 0, 7) - digit) * scale;
}
