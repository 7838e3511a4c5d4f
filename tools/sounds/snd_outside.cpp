// Weather and ground-contact sounds: wind, rain and hail on the airframe,
// thunder, tyres on runway and grass, skids, a water landing and the crash
// booms.
#include <algorithm>
#include <cmath>

#include "snd_local.h"

namespace {

// Gives 0 for an empty or silent wave, so callers that divide by the result must pass a wave with
// some signal.
double peak_of(const Wave& w)
{
    double p = 0;
    for (double x : w) p = std::max(p, std::fabs(x));
    return p;
}

// Droplets or stones: `per_second` short resonant ticks at random times with
// pitches between lo and hi, into w.
void add_ticks(SndRand& r, Wave& w, double per_second, double lo, double hi, double amp, double decay_s)
{
    // Counts over the whole buffer, warm-up and overrun included, so the density in the loop is
    // the one asked for: 500 a second over rain's 1.37 s gives about 685 ticks. An empty wave
    // gives no ticks, so the size - 1 below cannot wrap.
    const int count = static_cast<int>(per_second * w.size() / SND_RATE);
    for (int k = 0; k < count; ++k) {
        int at = static_cast<int>(r.uni() * (w.size() - 1));
        // Strength varies from 0.3 to 1 and decay from 0.6 to 1.4 times the given values, so that
        // no single tick stands out as a pattern.
        snd_add_ring(w, at, lo + (hi - lo) * r.uni(), amp * (0.3 + 0.7 * r.uni()), decay_s * (0.6 + 0.8 * r.uni()));
    }
}

// ---- weather ---------------------------------------------------------------

Wave wind(SndRand& r)
{
    // The longer fade of 0.3 s suits these narrow low bands, whose slow swells would make a short
    // cross-fade noticeable.
    SndLoop l = snd_loop(1.5, 0.3);
    Wave tone(l.total(), 0.0), noise = snd_noise(r, l.total());
    // Two bands that swell and fade out of step: gusts.
    Wave low = noise, high = snd_noise(r, l.total());
    snd_filter(low, snd_bandpass(350, 1.2), 2);
    snd_filter(high, snd_bandpass(900, 2.0), 2);
    // The gusts must also repeat with the loop: over 1.5 s the first makes one cycle and the
    // second three.
    const double g1 = l.fit(0.67), g2 = l.fit(2.0);
    for (int i = 0; i < l.total(); ++i) {
        double t = static_cast<double>(i) / SND_RATE;
        // Overwrites the white noise, of which `low` already holds its own copy. Depths of 0.45
        // and 0.6 keep both gains above zero.
        noise[i] = low[i] * (1 + 0.45 * std::sin(2 * SND_PI * g1 * t)) +
                   0.6 * high[i] * (1 + 0.6 * std::sin(2 * SND_PI * g2 * t + 1.0));
    }
    Wave w = snd_loop_join(l, tone, noise);
    snd_set_peak(w, -5);
    return w;
}

Wave rain(SndRand& r)
{
    SndLoop l = snd_loop(1.0);
    Wave tone(l.total(), 0.0), noise = snd_noise(r, l.total());
    snd_filter(noise, snd_highpass(2500), 2);
    // The hiss is turned down before the drops are added, so the drops keep their full strength.
    for (double& x : noise) x *= 0.08;
    add_ticks(r, noise, 500, 2500, 6500, 0.5, 0.0025);
    Wave w = snd_loop_join(l, tone, noise);
    snd_set_peak(w, -6);
    return w;
}

Wave hail(SndRand& r)
{
    SndLoop l = snd_loop(1.0);
    Wave tone(l.total(), 0.0), noise = snd_noise(r, l.total());
    snd_filter(noise, snd_bandpass(1800, 0.8), 1);
    for (double& x : noise) x *= 0.05;
    // Two sizes of stone: fewer, lower and longer knocks first, then more than twice as many
    // short, bright and weaker ones.
    add_ticks(r, noise, 70, 700, 2200, 1.0, 0.008);
    add_ticks(r, noise, 160, 2500, 4500, 0.35, 0.003);
    Wave w = snd_loop_join(l, tone, noise);
    snd_set_peak(w, -4);
    return w;
}

Wave thunder(SndRand& r)
{
    const int n = snd_samples(2.3);
    Wave crack = snd_noise(r, n), rumble(n);
    snd_filter(crack, snd_highpass(900), 1);
    double acc = 0;
    // Leaky sum with a memory of about 100 samples: it shifts the noise towards the lows and stays
    // bounded.
    for (int i = 0; i < n; ++i) rumble[i] = acc = 0.99 * acc + 0.1 * r.bi();
    snd_filter(rumble, snd_lowpass(180), 2);
    snd_filter(rumble, snd_highpass(28), 1);
    // Rolls: the rumble swells a few times as it dies away.
    const double rolls[4][2] = {{0.05, 1.0}, {0.45, 0.8}, {0.95, 0.6}, {1.5, 0.35}};
    Wave w(n, 0.0);
    // The filters leave the rumble at an unknown level; dividing by its peak lets the envelope set
    // the loudness.
    const double rpk = peak_of(rumble);
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / SND_RATE, env = 0;
        for (const auto& roll : rolls) {
            double d = t - roll[0];
            // The first term swells to its full half weight 0.12 s after the roll starts, where x
            // × exp(1 - x) is 1. The second sets in at once and dies away over 0.6 s, so
            // successive rolls overlap.
            if (d > 0) env += roll[1] * (d / 0.12) * std::exp(1 - d / 0.12) * 0.5 + roll[1] * 0.5 * std::exp(-d / 0.6);
        }
        // The crack falls to about a third within 50 ms and has gone by the time the later rolls
        // arrive.
        w[i] = rumble[i] / rpk * env + 0.6 * crack[i] * std::exp(-t / 0.05);
    }
    snd_fade(w, 0.005, 0.4);
    snd_set_peak(w, -2);
    return w;
}

Wave hail_impact(SndRand& r)
{
    Wave w(snd_samples(0.22), 0.0), click = snd_noise(r, snd_samples(0.004));
    // Writes by the click's size, which must not exceed the wave's: 4 ms against 220 ms here. The
    // ramp takes the click down to nearly zero before it stops.
    for (size_t i = 0; i < click.size(); ++i) w[i] = click[i] * (1 - static_cast<double>(i) / click.size());
    snd_add_ring(w, 0, 2350, 0.8, 0.02);
    snd_add_ring(w, 0, 4100, 0.5, 0.012);
    snd_add_ring(w, 0, 880, 0.3, 0.035);
    // The fade in lasts only half a millisecond, so that the hard attack survives.
    snd_fade(w, 0.0005, 0.05);
    snd_set_peak(w, -3);
    return w;
}

// ---- ground contact --------------------------------------------------------

Wave roll_runway(SndRand& r)
{
    SndLoop l = snd_loop(0.8);
    const int joint = l.len / 2;  // the joints between concrete slabs, twice a loop
    // Makes the length an exact multiple of the joint spacing, so the thumps in the overrun fall
    // where those at the loop's start do.
    l.len = 2 * joint;
    Wave tone(l.total(), 0.0), noise = snd_noise(r, l.total());
    Wave low = noise;
    snd_filter(low, snd_lowpass(400), 2);
    snd_filter(noise, snd_bandpass(1100, 0.8), 1);
    snd_mix(low, noise, 0.12);
    // The shift by a third of the spacing keeps the first thump off sample 0; it is the same for
    // each joint and does not affect the rhythm.
    for (int at = 0; at < l.total(); at += joint) snd_add_ring(tone, at + joint / 3, 70, 0.5, 0.03);
    Wave w = snd_loop_join(l, tone, low);
    snd_set_peak(w, -5);
    return w;
}

Wave roll_ground(SndRand& r)
{
    SndLoop l = snd_loop(0.8);
    Wave tone(l.total(), 0.0), noise = snd_noise(r, l.total());
    Wave rumble = noise;
    snd_filter(rumble, snd_lowpass(250), 2);
    // Bumps and gravel at random.
    for (int k = 0; k < 14; ++k)
        snd_add_ring(rumble, static_cast<int>(r.uni() * (l.total() - 1)), 40 + 40 * r.uni(), 0.6 * r.uni(), 0.04);
    Wave gravel(l.total(), 0.0);
    // Gravel is rendered in its own wave, bright and short, and joins the rumble after the 250 Hz
    // low-pass that would have muffled it.
    add_ticks(r, gravel, 90, 1500, 4000, 0.25, 0.002);
    snd_mix(rumble, gravel, 1.0);
    Wave w = snd_loop_join(l, tone, rumble);
    snd_set_peak(w, -5);
    return w;
}

Wave skid_dry(SndRand& r)
{
    SndLoop l = snd_loop(0.6);
    Wave tone(l.total()), noise = snd_noise(r, l.total());
    snd_filter(noise, snd_bandpass(1250, 6), 2);
    // The squeal: a tone that wavers as the tyre grips and slips.
    const double f = l.fit(1180), wob = l.fit(23);
    for (int i = 0; i < l.total(); ++i) {
        double t = static_cast<double>(i) / SND_RATE;
        // The inner sine swings the phase by 1.5 radians about 23 times a second, which bends the
        // pitch by some 35 Hz either way. Carrier and wobble are both fitted, so the whole pattern
        // repeats with the loop.
        tone[i] = 0.35 * std::sin(2 * SND_PI * f * t + 1.5 * std::sin(2 * SND_PI * wob * t)) +
                  0.12 * std::sin(2 * SND_PI * 2 * f * t);
    }
    // Two passes of a narrow band-pass leave little of the noise, so it is raised to be heard
    // beside the squeal.
    for (double& x : noise) x *= 3.0;
    Wave w = snd_loop_join(l, tone, noise);
    snd_set_peak(w, -4);
    return w;
}

Wave skid_wet(SndRand& r)
{
    SndLoop l = snd_loop(0.6);
    Wave tone(l.total(), 0.0), noise = snd_noise(r, l.total());
    // Copied before filtering, so the low swish and the bright spray are cut from the same white
    // noise.
    Wave swish = noise;
    snd_filter(noise, snd_bandpass(3200, 0.7), 1);
    snd_filter(swish, snd_bandpass(600, 1.0), 1);
    snd_mix(noise, swish, 0.5);
    Wave w = snd_loop_join(l, tone, noise);
    snd_set_peak(w, -5);
    return w;
}

Wave land_water(SndRand& r)
{
    const int n = snd_samples(1.3);
    Wave noise = snd_noise(r, n), w(n);
    // The splash darkens as the spray falls back: a low-pass sweeping down.
    Biquad lp = snd_lowpass(4000);
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / SND_RATE;
        // The filter is redesigned every 64 samples, about 3 ms, which is fine enough for a smooth
        // sweep without the cost of a new design per sample.
        if (i % 64 == 0) {
            // The cutoff starts at 4000 Hz, is near 1690 Hz after 0.3 s and settles towards 350
            // Hz.
            Biquad next = snd_lowpass(350 + 3650 * std::exp(-t / 0.3));
            // Carries the filter's memory into the new design; starting from zeros would put a
            // click at each change.
            next.x1 = lp.x1, next.x2 = lp.x2, next.y1 = lp.y1, next.y2 = lp.y2;
            lp = next;
        }
        // A 15 ms linear rise multiplied by a decay of 0.35 s.
        double env = std::min(1.0, t / 0.015) * std::exp(-t / 0.35);
        w[i] = lp.run(noise[i]) * env;
    }
    snd_add_ring(w, 0, 55, 0.6, 0.08);
    snd_fade(w, 0.002, 0.2);
    snd_set_peak(w, -3);
    return w;
}

// A crash sound: a low thump, a noise burst of given colour and length, and
// debris that rattles on.
Wave boom(SndRand& r, double seconds, double thump_hz, double burst_s, double burst_lp, int debris)
{
    const int n = snd_samples(seconds);
    Wave w(n, 0.0), burst = snd_noise(r, n);
    snd_filter(burst, snd_lowpass(burst_lp), 2);
    for (int i = 0; i < n; ++i) w[i] = burst[i] * std::exp(-static_cast<double>(i) / SND_RATE / burst_s);
    const double bpk = peak_of(w);
    // Brings the burst to a peak of 1 whatever the low-pass took away, so the thump's 1.2 and the
    // debris's 0.3 at most mean the same in each boom.
    for (double& x : w) x /= bpk;
    snd_add_ring(w, 0, thump_hz, 1.2, 0.12);
    for (int k = 0; k < debris; ++k) {
        // Debris starts between 0.05 s and 0.25 s before the end, where the fade out begins; for
        // boom4 that is up to 1.05 s. With debris, `seconds` should be above 0.3.
        int at = snd_samples(0.05 + (seconds - 0.3) * r.uni());
        snd_add_ring(w, at, 600 + 2600 * r.uni(), 0.3 * r.uni(), 0.01 + 0.02 * r.uni());
    }
    snd_fade(w, 0.001, 0.25);
    snd_set_peak(w, -1);
    return w;
}

// No debris here, so the loop in boom is skipped and the thump and burst stand alone.
Wave boom1(SndRand& r) { return boom(r, 0.6, 70, 0.06, 1500, 0); }
Wave boom2(SndRand& r) { return boom(r, 0.8, 55, 0.12, 3500, 10); }
Wave boom3(SndRand& r) { return boom(r, 1.0, 45, 0.2, 2500, 18); }
// From boom1 to boom4 the thump gets lower, the burst longer and the debris denser in number; this
// one is also the most muffled, at 900 Hz.
Wave boom4(SndRand& r) { return boom(r, 1.3, 35, 0.35, 900, 28); }

}  // namespace

void snd_outside_jobs(std::vector<SndJob>& jobs)
{
    const char* w = "weather";
    jobs.push_back(snd_job(w, "wind.wav", wind));
    jobs.push_back(snd_job(w, "rain.wav", rain));
    jobs.push_back(snd_job(w, "hail.wav", hail));
    jobs.push_back(snd_job(w, "thunder.wav", thunder));
    jobs.push_back(snd_job(w, "hail_impact.wav", hail_impact));
    const char* c = "contact";
    jobs.push_back(snd_job(c, "ROLL_RUNWAY.WAV", roll_runway));
    jobs.push_back(snd_job(c, "ROLL_GROUND.WAV", roll_ground));
    jobs.push_back(snd_job(c, "skid_dry.wav", skid_dry));
    jobs.push_back(snd_job(c, "skid_wet.wav", skid_wet));
    jobs.push_back(snd_job(c, "LAND_WATER.WAV", land_water));
    jobs.push_back(snd_job(c, "BOOM1.WAV", boom1));
    jobs.push_back(snd_job(c, "BOOM2.WAV", boom2));
    jobs.push_back(snd_job(c, "BOOM3.WAV", boom3));
    jobs.push_back(snd_job(c, "BOOM4.WAV", boom4));
}
