// Cockpit sounds: stall and gear horns, flap and gear motors, the variometer's
// climb and descend tones, the click, the Morse ident elements, the marker
// beacon tones and the caution tone.
//
// Sounds that play once share a channel that the sound service holds busy for
// twice a file's playing time (it counts bytes, two per sample). A keyed
// element must therefore last under half the gap to the next element that
// follows it: the Morse player starts dots 0.4 s and dashes 0.8 s apart; the
// marker lights come on at tenths of a 0.9-s cycle (outer 0.9 s apart, middle
// dot to dash 0.3 s and dash to dot 0.6 s, inner 0.3 s), give or take a frame.
#include <algorithm>
#include <cmath>

#include "snd_local.h"

namespace {

// A keyed tone of `seconds` with 5-ms edges.
Wave keyed_tone(double hz, double seconds, double dbfs)
{
    Wave w(snd_samples(seconds));
    for (size_t i = 0; i < w.size(); ++i) w[i] = std::sin(2 * SND_PI * hz * i / SND_RATE);
    snd_fade(w, 0.005, 0.005);
    snd_set_peak(w, dbfs);
    return w;
}

// ---- horns, motors and tones -----------------------------------------------

Wave stall_horn(SndRand&)
{
    // A reed horn: a bright buzz with the reed's fast flutter.
    SndLoop l = snd_loop(0.5);
    Wave tone(l.total()), none(l.total(), 0.0);
    const double f = l.fit(1600), reed = l.fit(28);
    for (int i = 0; i < l.total(); ++i) {
        double t = static_cast<double>(i) / SND_RATE;
        tone[i] = snd_saw(f * t, 6) * (1 + 0.25 * std::sin(2 * SND_PI * reed * t));
    }
    Wave w = snd_loop_join(l, tone, none);
    snd_set_peak(w, -4);
    return w;
}

Wave gear_horn(SndRand&)
{
    // An interrupted horn: 0.3 s on, 0.2 s off.
    SndLoop l = snd_loop(0.5);
    Wave tone(l.total()), none(l.total(), 0.0);
    const double f = l.fit(330);
    const int cycle = l.len, on = snd_samples(0.3), edge = snd_samples(0.008);
    for (int i = 0; i < l.total(); ++i) {
        int k = i % cycle;
        double g = k < on ? std::min({1.0, (k + 0.5) / edge, (on - k - 0.5) / edge}) : 0.0;
        tone[i] = g * snd_partials(f * i / SND_RATE, {1.0, 0.6, 0.45, 0.3, 0.2, 0.1});
    }
    Wave w = snd_loop_join(l, tone, none);
    snd_set_peak(w, -4);
    return w;
}

Wave flap_motor(SndRand& r)
{
    SndLoop l = snd_loop(0.6);
    Wave tone(l.total()), noise = snd_noise(r, l.total());
    const double motor = l.fit(520), mesh = l.fit(1840), hum = l.fit(120);
    for (int i = 0; i < l.total(); ++i) {
        double t = static_cast<double>(i) / SND_RATE;
        tone[i] = snd_partials(motor * t, {0.5, 0.25, 0.12}) + 0.1 * std::sin(2 * SND_PI * mesh * t) +
                  0.2 * std::sin(2 * SND_PI * hum * t);
    }
    snd_filter(noise, snd_bandpass(2500, 1.0), 1);
    for (double& x : noise) x *= 0.15;
    Wave w = snd_loop_join(l, tone, noise);
    snd_set_peak(w, -6);
    return w;
}

Wave climb_tone(SndRand&)
{
    // Beeps: the variometer's rising tone, two beeps a loop.
    SndLoop l = snd_loop(0.5);
    const int beep = l.len / 2;
    l.len = 2 * beep;
    Wave tone(l.total()), none(l.total(), 0.0);
    const double f = 880;
    const int on = snd_samples(0.14), edge = snd_samples(0.006);
    for (int i = 0; i < l.total(); ++i) {
        int k = i % beep;
        double g = k < on ? std::min({1.0, (k + 0.5) / edge, (on - k - 0.5) / edge}) : 0.0;
        tone[i] = g * std::sin(2 * SND_PI * f * k / SND_RATE);
    }
    Wave w = snd_loop_join(l, tone, none);
    snd_set_peak(w, -6);
    return w;
}

Wave descend_tone(SndRand&)
{
    // A steady low tone.
    SndLoop l = snd_loop(0.5);
    Wave tone(l.total()), none(l.total(), 0.0);
    const double f = l.fit(440);
    for (int i = 0; i < l.total(); ++i) tone[i] = snd_partials(f * i / SND_RATE, {1.0, 0.2});
    Wave w = snd_loop_join(l, tone, none);
    snd_set_peak(w, -6);
    return w;
}

Wave gear_motion(SndRand& r)
{
    // The gear travels (hydraulic whine and hiss), then locks with a clunk.
    const int n = snd_samples(1.45), lock = snd_samples(1.1);
    Wave w(n, 0.0), hiss = snd_noise(r, n);
    snd_filter(hiss, snd_bandpass(3000, 0.8), 1);
    double phase = 0;
    for (int i = 0; i < lock; ++i) {
        double t = static_cast<double>(i) / SND_RATE;
        phase += (650 + 80 * t) / SND_RATE;
        double env = std::min(1.0, t / 0.1) * std::min(1.0, (lock - i) / (0.08 * SND_RATE));
        w[i] = env * (0.3 * snd_partials(phase, {1.0, 0.4, 0.2}) + 0.25 * hiss[i]);
    }
    snd_add_ring(w, lock, 90, 1.0, 0.05);
    snd_add_ring(w, lock, 1400, 0.4, 0.01);
    snd_fade(w, 0.01, 0.1);
    snd_set_peak(w, -4);
    return w;
}

Wave click(SndRand& r)
{
    Wave w(snd_samples(0.03), 0.0);
    for (int i = 0; i < 12; ++i) w[i] = r.bi() * (1 - i / 12.0);
    snd_add_ring(w, 0, 3200, 0.8, 0.002);
    snd_fade(w, 0.0, 0.01);
    snd_set_peak(w, -6);
    return w;
}

// ---- keyed tones -----------------------------------------------------------

// Morse ident at the usual 1020 Hz.
Wave morse_dot(SndRand&) { return keyed_tone(1020, 0.12, -6); }
Wave morse_dash(SndRand&) { return keyed_tone(1020, 0.36, -6); }

// Marker beacons: outer 400 Hz dashes, middle 1300 Hz dot-dash, inner
// 3000 Hz dots. Each file is one element; the marker lights key them.
Wave outer_dash(SndRand&) { return keyed_tone(400, 0.38, -6); }
Wave middle_dot(SndRand&) { return keyed_tone(1300, 0.1, -6); }
Wave middle_dash(SndRand&) { return keyed_tone(1300, 0.26, -6); }
Wave inner_dot(SndRand&) { return keyed_tone(3000, 0.08, -6); }

Wave caution(SndRand&)
{
    // The autopilot-disconnect and low-rotor caution: a warbling two-tone.
    const int n = snd_samples(0.9), step = snd_samples(0.075);
    Wave w(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        phase += ((i / step) % 2 ? 1100.0 : 800.0) / SND_RATE;
        w[i] = snd_partials(phase, {1.0, 0.3, 0.15});
    }
    snd_fade(w, 0.01, 0.05);
    snd_set_peak(w, -2);
    return w;
}

}  // namespace

void snd_cockpit_jobs(std::vector<SndJob>& jobs)
{
    const char* s = "systems";
    jobs.push_back(snd_job(s, "stall.wav", stall_horn));
    jobs.push_back(snd_job(s, "gear_warn.wav", gear_horn));
    jobs.push_back(snd_job(s, "flap.wav", flap_motor));
    jobs.push_back(snd_job(s, "climb.wav", climb_tone));
    jobs.push_back(snd_job(s, "descend.wav", descend_tone));
    jobs.push_back(snd_job(s, "gear.wav", gear_motion));
    jobs.push_back(snd_job(s, "click.wav", click));
    jobs.push_back(snd_job(s, "mdot.wav", morse_dot));
    jobs.push_back(snd_job(s, "mdas.wav", morse_dash));
    jobs.push_back(snd_job(s, "dash_OUTER.WAV", outer_dash));
    jobs.push_back(snd_job(s, "dot_MIDDLE.WAV", middle_dot));
    jobs.push_back(snd_job(s, "dash_MIDDLE.WAV", middle_dash));
    jobs.push_back(snd_job(s, "dot_INNER.WAV", inner_dot));
    jobs.push_back(snd_job("alert", "caut.wav", caution));
}
