// Shared helpers of the sound recipes: jobs, loop layers, noise, mixing.
#include <algorithm>
#include <cmath>

#include "snd_local.h"

SndJob snd_job(const char* folder, const char* name, SndMaker make)
{
    // The function pointer is captured by value and the names are copied into strings, so the job
    // can outlive this call.
    return SndJob{folder, name, [make](SndRand& r, Wave* out, std::string*) {
                      *out = make(r);
                      return true;
                  }};
}

double SndLoop::fit(double hz) const
{
    // At least one cycle, so a very low tone cannot round to 0 Hz. The length must be positive.
    const double cycles = std::max(1.0, std::round(hz * len / SND_RATE));
    return cycles * SND_RATE / len;
}

SndLoop snd_loop(double seconds, double fade_seconds)
{
    return SndLoop{snd_samples(0.25), snd_samples(seconds), snd_samples(fade_seconds)};
}

Wave snd_loop_join(const SndLoop& l, Wave periodic, Wave noise)
{
    // Both layers are by-value copies, so closing them in place leaves the caller's waves alone.
    // They are added only afterwards, as each needs its own fade law.
    snd_close_loop(periodic, l.lead, l.len, l.fade, false);
    snd_close_loop(noise, l.lead, l.len, l.fade, true);
    snd_mix(periodic, noise, 1.0);
    return periodic;
}

Wave snd_noise(SndRand& r, int n)
{
    Wave w(n);
    for (double& x : w) x = r.bi();
    return w;
}

void snd_mix(Wave& a, const Wave& b, double k)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) a[i] += b[i] * k;
}
