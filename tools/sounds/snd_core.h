// Core of the sound generator: a mono signal at the simulator's one sample
// rate, a seeded generator, filters, loop closing, levels and the WAV writer.
// Nothing here reads a clock or unseeded randomness, so every sound comes out
// with the same bytes on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int SND_RATE = 22050;
constexpr double SND_PI = 3.14159265358979323846;

// A sound: samples in -1 … 1 at SND_RATE.
using Wave = std::vector<double>;

int snd_samples(double seconds);

// ---- seeded generator ------------------------------------------------------
// splitmix64: small, fast and the same on every machine.
struct SndRand {
    uint64_t state;
    explicit SndRand(uint64_t seed) : state(seed) {}
    uint64_t next();
    double uni();  // 0 … 1
    double bi();   // -1 … 1
};
// Seed from a text, so that each sound has its own stream whatever order the
// sounds are made in.
uint64_t snd_seed(const std::string& text);

// ---- filters ---------------------------------------------------------------
// Second-order section (direct form I) with the usual audio designs.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x);
};
Biquad snd_lowpass(double hz, double q = 0.7071);
Biquad snd_highpass(double hz, double q = 0.7071);
Biquad snd_bandpass(double hz, double q);  // 0 dB at the centre
Biquad snd_peak(double hz, double q, double gain_db);

// Runs a filter over the whole wave, `times` times in cascade.
void snd_filter(Wave& w, const Biquad& f, int times = 1);

// ---- building blocks -------------------------------------------------------
// Adds a decaying resonance (a struck body) starting at sample `at`.
void snd_add_ring(Wave& w, int at, double hz, double amp, double decay_s);
// Raised-cosine fade in over the first and fade out over the last samples.
void snd_fade(Wave& w, double in_s, double out_s);
// Band-limited sawtooth value at phase p (cycles), `harmonics` partials.
double snd_saw(double p, int harmonics);
// Sum of partial amplitudes amps[k] at (k + 1) × the phase p (cycles).
double snd_partials(double p, const std::vector<double>& amps);

// ---- loops and levels ------------------------------------------------------
// Closes a loop. `w` holds `lead` warm-up samples (dropped: filters settle
// there), then the loop's `len` samples, then at least `fade` more. The
// samples that run past the end are cross-faded into the loop's start, so the
// last sample runs into the first as it ran into its own successor. Noise
// adds by power (equal-power fade), periodic sound by amplitude (linear).
void snd_close_loop(Wave& w, int lead, int len, int fade, bool by_power);
// Scales the wave so that its largest sample lies at `dbfs` (negative).
void snd_set_peak(Wave& w, double dbfs);
// Removes leading and trailing stretches quieter than `threshold` and keeps
// `pad_s` of silence at either end.
void snd_trim(Wave& w, double threshold, double pad_s);

// ---- files -----------------------------------------------------------------
// The bytes of a RIFF file: PCM, SND_RATE, 16-bit, mono.
std::vector<uint8_t> snd_wav_bytes(const Wave& w);
// Reads a 16-bit PCM RIFF image (mono, or the first channel), resampled to
// SND_RATE. False when it is not one.
bool snd_wav_read(const std::vector<uint8_t>& bytes, Wave* out);
bool snd_write_file(const std::string& path, const std::vector<uint8_t>& bytes);
