// Signal core of the sound generator (see snd_core.h).
#include "snd_core.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Rounds to the nearest sample, so a product that falls just short of a whole number does not lose
// one.
int snd_samples(double seconds) { return static_cast<int>(std::lround(seconds * SND_RATE)); }

// ---- seeded generator ------------------------------------------------------

uint64_t SndRand::next()
{
    // SplitMix64: the state only steps by an odd constant and the lines below scramble a copy of
    // it. Equal seeds therefore give equal sequences, and changing any constant changes every
    // sound that uses noise.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits, as many as a double holds exactly, times 2^-53: the result runs from 0 up to
// but not including 1.
double SndRand::uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

double SndRand::bi() { return 2.0 * uni() - 1.0; }

uint64_t snd_seed(const std::string& text)
{
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Reading the characters as unsigned gives the same seed whether or not the platform's char is
    // signed; the product wraps at 64 bits.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// ---- filters ---------------------------------------------------------------

double Biquad::run(double x)
{
    // b weighs the current and last two inputs, a the last two outputs. The older values must be
    // shifted first below, or x2 and y2 would receive the new ones.
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

// Divides everything by a0, so that run() needs no division per sample.
static Biquad snd_norm(double b0, double b1, double b2, double a0, double a1, double a2)
{
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}

// At 0 Hz the b terms and the a terms both sum to 2 - 2c, so steady level passes at gain 1. Here
// and in the filters below, q must be above 0 and hz under half the sample rate.
Biquad snd_lowpass(double hz, double q)
{
    double w0 = 2 * SND_PI * hz / SND_RATE, c = std::cos(w0), al = std::sin(w0) / (2 * q);
    return snd_norm((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
}

Biquad snd_highpass(double hz, double q)
{
    double w0 = 2 * SND_PI * hz / SND_RATE, c = std::cos(w0), al = std::sin(w0) / (2 * q);
    return snd_norm((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
}

// The gain is 1 at hz whatever q is; a larger q only narrows the band.
Biquad snd_bandpass(double hz, double q)
{
    double w0 = 2 * SND_PI * hz / SND_RATE, c = std::cos(w0), al = std::sin(w0) / (2 * q);
    return snd_norm(al, 0, -al, 1 + al, -2 * c, 1 - al);
}

Biquad snd_peak(double hz, double q, double gain_db)
{
    double w0 = 2 * SND_PI * hz / SND_RATE, c = std::cos(w0), al = std::sin(w0) / (2 * q);
    // The divisor is 40 because a acts twice, in the numerator and in the denominator: +6 dB gives
    // a = 1.41 and a gain of about 2 at hz. At 0 dB both halves are equal and the signal passes
    // unchanged.
    double a = std::pow(10.0, gain_db / 40);
    return snd_norm(1 + al * a, -2 * c, 1 - al * a, 1 + al / a, -2 * c, 1 - al / a);
}

void snd_filter(Wave& w, const Biquad& f, int times)
{
    for (int k = 0; k < times; ++k) {
        // Each pass runs on a fresh copy, so f is not altered and no pass inherits the memory of
        // the last.
        Biquad s = f;
        for (double& x : w) x = s.run(x);
    }
}

// ---- building blocks -------------------------------------------------------

void snd_add_ring(Wave& w, int at, double hz, double amp, double decay_s)
{
    const int n = static_cast<int>(w.size());
    // After seven decay times the ring is down to e^-7, about 0.001 of its start, so ending it
    // there leaves no audible step.
    const int len = std::min(n - at, snd_samples(decay_s * 7));
    // A negative `at` skips the part of the ring before the wave begins; an `at` beyond the end
    // adds nothing.
    for (int i = std::max(0, -at); i < len; ++i) {
        double t = static_cast<double>(i) / SND_RATE;
        w[at + i] += amp * std::exp(-t / decay_s) * std::sin(2 * SND_PI * hz * t);
    }
}

void snd_fade(Wave& w, double in_s, double out_s)
{
    const int n = static_cast<int>(w.size());
    const int a = std::min(n, snd_samples(in_s)), b = std::min(n, snd_samples(out_s));
    // A raised-cosine ramp sampled at half steps: over 4 samples the gains are 0.04, 0.31, 0.69
    // and 0.96. A zero length skips the loop and its division, and fades that overlap in a short
    // wave multiply.
    for (int i = 0; i < a; ++i) w[i] *= 0.5 - 0.5 * std::cos(SND_PI * (i + 0.5) / a);
    for (int i = 0; i < b; ++i) w[n - 1 - i] *= 0.5 - 0.5 * std::cos(SND_PI * (i + 0.5) / b);
}

// p is in cycles, not radians. The scaled sum approaches a ramp falling from 1 to -1 over each
// cycle; the caller limits `harmonics` to keep the highest below half the sample rate.
double snd_saw(double p, int harmonics)
{
    double s = 0;
    for (int k = 1; k <= harmonics; ++k) s += std::sin(2 * SND_PI * k * p) / k;
    return s * (2 / SND_PI);
}

// amps[0] is the fundamental, amps[1] twice its frequency, and so on; p is in cycles.
double snd_partials(double p, const std::vector<double>& amps)
{
    double s = 0;
    for (size_t k = 0; k < amps.size(); ++k) s += amps[k] * std::sin(2 * SND_PI * (k + 1) * p);
    return s;
}

// ---- loops and levels ------------------------------------------------------

void snd_close_loop(Wave& w, int lead, int len, int fade, bool by_power)
{
    // w must hold lead + len + fade samples, and fade must not exceed len. The first output sample
    // is w[lead + len], which directly follows the last one, w[lead + len - 1], so the loop
    // repeats without a step.
    Wave out(len);
    for (int i = 0; i < len; ++i) {
        double x = w[lead + i];
        if (i < fade) {
            double t = static_cast<double>(i) / fade;
            // The squares of these gains sum to 1, which holds the level of unrelated signals such
            // as noise; the linear gains sum to 1, which suits a tone in phase with itself.
            double g_in = by_power ? std::sin(t * SND_PI / 2) : t;
            double g_out = by_power ? std::cos(t * SND_PI / 2) : 1 - t;
            x = x * g_in + w[lead + len + i] * g_out;
        }
        out[i] = x;
    }
    w.swap(out);
}

void snd_set_peak(Wave& w, double dbfs)
{
    double peak = 0;
    for (double x : w) peak = std::max(peak, std::fabs(x));
    // Silence has no peak to scale and stays as it is. Otherwise -6 dBFS, for instance, puts the
    // largest sample at about 0.5.
    if (peak <= 0) return;
    const double k = std::pow(10.0, dbfs / 20) / peak;
    for (double& x : w) x *= k;
}

void snd_trim(Wave& w, double threshold, double pad_s)
{
    int first = -1, last = -1;
    for (int i = 0; i < static_cast<int>(w.size()); ++i) {
        if (std::fabs(w[i]) > threshold) {
            if (first < 0) first = i;
            last = i;
        }
    }
    // Nothing rises above the threshold, so the result is an empty wave without padding.
    if (first < 0) {
        w.clear();
        return;
    }
    const int pad = snd_samples(pad_s);
    // The padding is new silence, not the quiet samples that stood around the sound.
    Wave out(static_cast<size_t>(last - first + 1 + 2 * pad), 0.0);
    std::copy(w.begin() + first, w.begin() + last + 1, out.begin() + pad);
    w.swap(out);
}

// ---- files -----------------------------------------------------------------

static void snd_put32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

static void snd_put16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

std::vector<uint8_t> snd_wav_bytes(const Wave& w)
{
    const uint32_t data = static_cast<uint32_t>(w.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + data);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 44 header bytes less 8 is 36, plus the data.
    snd_put32(b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    snd_put32(b, 16);
    snd_put16(b, 1);  // PCM
    snd_put16(b, 1);  // mono
    snd_put32(b, SND_RATE);
    snd_put32(b, SND_RATE * 2);
    snd_put16(b, 2);
    snd_put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    snd_put32(b, data);
    for (double x : w) {
        long v = std::lround(x * 32767.0);
        // Samples beyond full scale are held at the limits, since keeping just their low 16 bits
        // would flip the sign.
        v = std::clamp(v, -32768L, 32767L);
        snd_put16(b, static_cast<uint32_t>(v) & 0xFFFFu);
    }
    return b;
}

// Reads low byte first without a range check; the caller must make sure that at + bytes lies
// within b.
static uint32_t snd_get(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int k = 0; k < bytes; ++k) v |= static_cast<uint32_t>(b[at + k]) << (8 * k);
    return v;
}

bool snd_wav_read(const std::vector<uint8_t>& b, Wave* out)
{
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return false;
    // Zeros mean that no format has been read yet, so a data chunk that comes before its "fmt "
    // chunk is refused.
    uint32_t rate = 0, channels = 0, bits = 0, tag = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const size_t size = snd_get(b, at + 4, 4);
        at += 8;
        if (id == "fmt " && size >= 16 && at + 16 <= b.size()) {
            tag = snd_get(b, at, 2);
            channels = snd_get(b, at + 2, 2);
            rate = snd_get(b, at + 4, 4);
            bits = snd_get(b, at + 14, 2);
        } else if (id == "data") {
            if (tag != 1 || bits != 16 || channels < 1 || rate == 0) return false;
            // A streamed file may not know its length: take what is there.
            const size_t n = std::min(size, b.size() - at) / (2 * channels);
            Wave in(n);
            // Only the first channel is taken, by stepping over whole frames: 4 bytes each in
            // stereo.
            for (size_t i = 0; i < n; ++i)
                in[i] = static_cast<int16_t>(snd_get(b, at + i * 2 * channels, 2)) / 32768.0;
            if (rate == SND_RATE) {
                out->swap(in);
                return true;
            }
            // Linear resampling: only for a speech engine built for another rate.
            const double step = static_cast<double>(rate) / SND_RATE;
            // Stops at the last input sample: 100 samples at twice the rate have step 2 and give
            // 99 / 2 = 49.
            const size_t m = n < 2 ? 0 : static_cast<size_t>((n - 1) / step);
            out->assign(m, 0.0);
            for (size_t i = 0; i < m; ++i) {
                double p = i * step;
                size_t k = static_cast<size_t>(p);
                double f = p - k;
                (*out)[i] = in[k] * (1 - f) + in[std::min(k + 1, n - 1)] * f;
            }
            return true;
        }
        // Chunks are padded to an even length, so one of 5 bytes takes up 6.
        at += size + (size & 1);
    }
    return false;
}

bool snd_write_file(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a short write; it also reports
    // errors from flushing buffered data.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}
