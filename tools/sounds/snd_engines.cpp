// Engine, propeller and starter sounds. The loops are recorded at one
// running speed; the sound service bends their pitch with the engine's.
// What tells them apart: a piston engine is a train of exhaust pulses (its
// strongest line well below 200 Hz), a turboprop a turbine whine over a
// combustion roar, an electric motor a clean harmonic whine, the jets a roar
// and fan whine that lie mostly above 1 kHz, a rocket a crackling full-band
// roar.
#include <cmath>

#include "snd_local.h"

namespace {

// ---- engines ---------------------------------------------------------------

Wave engine_reciprocating(SndRand& r)
{
    // Four cylinders at 2400 rpm: 80 firings a second, 276 samples apart, so a
    // loop of 60 firings closes on a whole number of engine cycles.
    const int period = 276;
    // Lead and fade come from the defaults here; the length in seconds is a first estimate that
    // the next line replaces.
    SndLoop l = snd_loop(60.0 * period / SND_RATE);
    // Sets exactly 60 × 276 = 16560 samples, so that no rounding on the way through seconds can
    // shift the seam off the firing grid.
    l.len = 60 * period;
    Wave pulses(l.total(), 0.0), noise(l.total(), 0.0);
    const double cyl[4] = {1.0, 0.82, 0.93, 0.77};
    double firing_amp[60];
    // One random strength per firing of the loop, within 7 % of the cylinder's own weight. They
    // are drawn once and kept, because the firings in the overrun must reuse them.
    for (double& a : firing_amp) a = 1 + 0.07 * r.bi();
    for (int k = 0; k * period < l.total(); ++k) {
        const int at = k * period;
        // Firing k + 60 gets the same strength as firing k, since 60 is a multiple of both table
        // lengths. The pulses after the loop's end therefore match those at its start, and the
        // linear cross-fade blends like with like.
        const double amp = cyl[k % 4] * firing_amp[k % 60];
        snd_add_ring(pulses, at, 105.0, amp, 0.0045);
        snd_add_ring(pulses, at, 310.0, 0.25 * amp, 0.0015);
        // The burst stops after 160 of the 276 samples, where its envelope is down to exp(-4),
        // about 0.02. The second test keeps the last firing's burst inside the buffer.
        for (int j = 0; j < 160 && at + j < l.total(); ++j)
            noise[at + j] += 0.45 * amp * std::exp(-j / 40.0) * r.bi();  // exhaust crack
    }
    snd_filter(pulses, snd_lowpass(2000), 1);
    // Valve-train clatter: a faint band of noise under everything.
    Wave clatter = snd_noise(r, l.total());
    snd_filter(clatter, snd_bandpass(1900, 1.5), 1);
    snd_mix(noise, clatter, 0.06);
    // Runs after the mix, so the clatter is darkened together with the exhaust crack.
    snd_filter(noise, snd_lowpass(3500), 2);
    Wave w = snd_loop_join(l, pulses, noise);
    // Levels are set last, because the cross-fades and the sum of the two layers change the peak.
    snd_set_peak(w, -3);
    return w;
}

Wave engine_turboprop(SndRand& r)
{
    SndLoop l = snd_loop(0.75);
    Wave tone(l.total()), noise = snd_noise(r, l.total());
    // Each tone is moved to a whole number of cycles in the loop. For the hum, 165 Hz × 0.75 s =
    // 123.75 cycles becomes 124, or about 165.3 Hz.
    const double f1 = l.fit(3150), f2 = l.fit(4725), hum = l.fit(165);
    for (int i = 0; i < l.total(); ++i) {
        double t = static_cast<double>(i) / SND_RATE;
        tone[i] = 0.22 * std::sin(2 * SND_PI * f1 * t) + 0.12 * std::sin(2 * SND_PI * f2 * t) +
                  0.10 * std::sin(2 * SND_PI * hum * t);
    }
    // The copy must be taken before the noise is filtered: the roar needs the band around 900 Hz
    // that the high-pass below removes.
    Wave roar = noise;
    snd_filter(roar, snd_bandpass(900, 0.6), 2);
    snd_filter(noise, snd_highpass(2200), 2);
    // The roar is weighted 2.2 against the hiss, which makes it the body of the noise layer.
    snd_mix(noise, roar, 2.2);
    Wave w = snd_loop_join(l, tone, noise);
    snd_set_peak(w, -3);
    return w;
}

Wave engine_electric(SndRand& r)
{
    SndLoop l = snd_loop(0.5);
    Wave tone(l.total()), noise = snd_noise(r, l.total());
    const double f = l.fit(620), inverter = l.fit(3400);
    const std::vector<double> amps = {1.0, 0.5, 0.33, 0.16, 0.1, 0.05};
    for (int i = 0; i < l.total(); ++i) {
        // Time counts from the start of the warm-up, not of the loop. That does no harm, because a
        // fitted tone repeats after the loop's length from whatever point it is taken.
        double t = static_cast<double>(i) / SND_RATE;
        // Fitting the base tone is enough for the whole partial sum: the multiples 2f to 6f also
        // complete whole cycles. The inverter tone is no multiple of it and has its own fit.
        tone[i] = snd_partials(f * t, amps) + 0.08 * std::sin(2 * SND_PI * inverter * t);
    }
    snd_filter(noise, snd_lowpass(2500), 2);
    // The tone's partial amplitudes add up to more than 2, so noise at 0.06 stays a faint breath
    // beneath the whine.
    for (double& x : noise) x *= 0.06;
    Wave w = snd_loop_join(l, tone, noise);
    snd_set_peak(w, -4);
    return w;
}

Wave engine_lo_bypass_jet(SndRand& r)
{
    SndLoop l = snd_loop(0.75);
    Wave tone(l.total(), 0.0), noise = snd_noise(r, l.total());
    // Three passes in cascade make the slope steep enough to keep the low roar out; the +6 dB bump
    // at 2600 Hz then gives the hiss its colour.
    snd_filter(noise, snd_highpass(1000), 3);
    snd_filter(noise, snd_peak(2600, 0.8, 6), 1);
    snd_filter(noise, snd_lowpass(8000), 1);
    // Crackle of the hot exhaust.
    Wave crackle(l.total(), 0.0);
    // One click per 90 samples on average, about 245 a second. The count follows the full buffer,
    // so warm-up and overrun are as dense as the loop. Scaling the position by total - 1 keeps the
    // index in range even for a draw of 1, and clicks that land on the same sample add up.
    for (int k = 0; k < l.total() / 90; ++k)
        crackle[static_cast<int>(r.uni() * (l.total() - 1))] += 1.2 * r.bi();
    // Each click is a single sample and so has a flat spectrum; the two filters turn it into a
    // short snap between roughly 1.8 and 7 kHz.
    snd_filter(crackle, snd_highpass(1800), 2);
    snd_filter(crackle, snd_lowpass(7000), 1);
    snd_mix(noise, crackle, 1.0);
    const double whine = l.fit(5200);
    for (int i = 0; i < l.total(); ++i)
        tone[i] = 0.12 * std::sin(2 * SND_PI * whine * i / SND_RATE);
    Wave w = snd_loop_join(l, tone, noise);
    snd_set_peak(w, -3);
    return w;
}

Wave engine_hi_bypass_jet(SndRand& r)
{
    SndLoop l = snd_loop(0.75);
    Wave tone(l.total()), noise = snd_noise(r, l.total());
    // The fan's buzz-saw: blade passing at 1480 Hz with its shaft harmonics.
    const double fan = l.fit(1480), shaft = l.fit(1480.0 / 2);
    // Entry k sounds at (k + 1) × the 740 Hz shaft tone. The strong entries, 0.5, 0.3, 0.18 and
    // 0.1, thus fall on 1480, 2960, 4440 and 5920 Hz, and the weak ones between them give the
    // rasp.
    const std::vector<double> amps = {0.05, 0.5, 0.08, 0.3, 0.05, 0.18, 0.03, 0.1};
    for (int i = 0; i < l.total(); ++i) {
        double t = static_cast<double>(i) / SND_RATE;
        // The extra sine at twice the fan tone meets the fourth shaft partial at 2960 Hz. Both
        // fits land on whole cycles, 1110 and 555, so the two stay locked and do not beat.
        tone[i] = snd_partials(shaft * t, amps) + 0.15 * std::sin(2 * SND_PI * 2 * fan * t + 0.3);
    }
    snd_filter(noise, snd_highpass(1200), 3);
    snd_filter(noise, snd_lowpass(6000), 2);
    for (double& x : noise) x *= 0.9;
    Wave w = snd_loop_join(l, tone, noise);
    snd_set_peak(w, -3);
    return w;
}

Wave engine_rocket(SndRand& r)
{
    SndLoop l = snd_loop(0.75);
    Wave tone(l.total(), 0.0), noise = snd_noise(r, l.total());
    // Deep roar: leaky-integrated noise.
    Wave deep(l.total());
    double acc = 0;
    // Each step keeps 98.5 % of the sum, so the memory is about 67 samples or 3 ms. This tilts
    // white noise towards the lows without letting the sum run away. It starts from zero and
    // settles within the dropped warm-up.
    for (int i = 0; i < l.total(); ++i) deep[i] = acc = 0.985 * acc + 0.1 * r.bi();
    snd_filter(deep, snd_lowpass(500), 1);
    // Takes out the slow drift that the integrator leaves, which would use up level without being
    // heard.
    snd_filter(deep, snd_highpass(35), 1);
    snd_filter(noise, snd_lowpass(6000), 1);
    // Flicker: the plume's rough amplitude.
    Wave flicker = snd_noise(r, l.total());
    snd_filter(flicker, snd_lowpass(30), 2);
    // A 30 Hz low-pass leaves very little of white noise, so the flicker is measured and divided
    // by its own peak to get a known depth.
    double fpk = 0;
    for (double x : flicker) fpk = std::max(fpk, std::fabs(x));
    // With the flicker scaled to -1 … 1 the gain runs from 0.5 to 1.5: the roar is never cut off
    // or inverted. The crackle is mixed in afterwards and so stays unmodulated.
    for (int i = 0; i < l.total(); ++i) noise[i] = (0.35 * noise[i] + deep[i]) * (1 + 0.5 * flicker[i] / fpk);
    Wave crackle(l.total(), 0.0);
    for (int k = 0; k < l.total() / 70; ++k)
        crackle[static_cast<int>(r.uni() * (l.total() - 1))] += 3.0 * r.bi();
    snd_filter(crackle, snd_bandpass(1500, 0.7), 1);
    snd_mix(noise, crackle, 1.0);
    // The tone layer is silent here; everything random goes through the noise layer and its
    // equal-power fade.
    Wave w = snd_loop_join(l, tone, noise);
    snd_set_peak(w, -3);
    return w;
}

Wave afterburner(SndRand& r)
{
    SndLoop l = snd_loop(0.75);
    Wave tone(l.total()), noise = snd_noise(r, l.total());
    const double pulse = l.fit(38);
    for (int i = 0; i < l.total(); ++i) tone[i] = 0.25 * std::sin(2 * SND_PI * pulse * i / SND_RATE);
    // Copied while the noise is still white, so that body and band are shaped separately from the
    // same samples.
    Wave body = noise;
    snd_filter(body, snd_lowpass(700), 2);
    snd_filter(noise, snd_bandpass(260, 0.9), 1);
    snd_mix(noise, body, 1.6);
    Wave crackle(l.total(), 0.0);
    // One click per 120 samples, sparser than in the jet and rocket recipes, and rounded off by a
    // band around 900 Hz.
    for (int k = 0; k < l.total() / 120; ++k)
        crackle[static_cast<int>(r.uni() * (l.total() - 1))] += 1.5 * r.bi();
    snd_filter(crackle, snd_bandpass(900, 1.0), 1);
    snd_mix(noise, crackle, 1.0);
    Wave w = snd_loop_join(l, tone, noise);
    snd_set_peak(w, -3);
    return w;
}

Wave reverse_thrust(SndRand& r)
{
    SndLoop l = snd_loop(0.8);
    Wave tone(l.total(), 0.0), noise = snd_noise(r, l.total());
    snd_filter(noise, snd_bandpass(1200, 0.5), 1);
    snd_filter(noise, snd_highpass(350), 1);
    // The deflected flow churns: a slow pulsing and a faster flutter.
    const double churn = l.fit(4);
    Wave flutter = snd_noise(r, l.total());
    snd_filter(flutter, snd_lowpass(18), 2);
    // Peak of the slow noise, used below to bring the flutter to -1 … 1.
    double fpk = 0;
    for (double x : flutter) fpk = std::max(fpk, std::fabs(x));
    // The churn of 0.3 and the flutter of 0.35 together keep the gain between 0.35 and 1.65. The
    // churn is fitted as well, since it must not jump at the seam: 4 Hz × 0.8 s = 3.2 cycles
    // becomes 3, or 3.75 Hz.
    for (int i = 0; i < l.total(); ++i)
        noise[i] *= 1 + 0.3 * std::sin(2 * SND_PI * churn * i / SND_RATE) + 0.35 * flutter[i] / fpk;
    Wave w = snd_loop_join(l, tone, noise);
    snd_set_peak(w, -4);
    return w;
}

// ---- propellers and rotors -------------------------------------------------

Wave propeller_airplane(SndRand& r)
{
    SndLoop l = snd_loop(0.75);
    Wave tone(l.total()), noise = snd_noise(r, l.total());
    // Two blades at 2700 rpm: a 90 Hz buzz, slightly uneven blade to blade.
    const double blade = l.fit(90), shaft = blade / 2;
    for (int i = 0; i < l.total(); ++i) {
        double t = static_cast<double>(i) / SND_RATE;
        // One blade pass is half a shaft turn, so the sine is positive during one pass and
        // negative during the next. That makes alternate blades slightly louder and softer.
        tone[i] = snd_saw(blade * t, 24) * (1 + 0.06 * std::sin(2 * SND_PI * shaft * t));
    }
    snd_filter(tone, snd_lowpass(1600), 1);
    // Each blade's swish.
    snd_filter(noise, snd_highpass(500), 1);
    for (int i = 0; i < l.total(); ++i) {
        // Position within the current blade pass, 0 … 1, on the same clock as the sawtooth, so
        // that each swish starts together with its buzz.
        double ph = blade * i / SND_RATE;
        ph -= std::floor(ph);
        // Within a pass the gain falls from 0.25 to about 0.10, leaving some air noise between the
        // blades.
        noise[i] *= 0.25 * (0.4 + 0.6 * std::exp(-ph * 6));
    }
    Wave w = snd_loop_join(l, tone, noise);
    snd_set_peak(w, -3);
    return w;
}

// Blade passes of a slow rotor: each a burst of air noise with a low thump.
Wave rotor_passes(SndRand& r, double seconds, int passes, double width_s, double thump_hz,
                  double thump_amp, double air_lowpass)
{
    SndLoop l = snd_loop(seconds);
    // Expects at least one pass and no more passes than samples: a period of zero would keep the
    // loop below from ending.
    const int period = l.len / passes;
    // Trims the loop to whole passes. For the helicopter about 16758 samples over 4 passes give
    // 4189 each, so the length becomes 16756 and the rhythm holds across the seam.
    l.len = period * passes;
    Wave tone(l.total(), 0.0), noise = snd_noise(r, l.total());
    snd_filter(noise, snd_lowpass(air_lowpass), 2);
    // Half the length of a burst. It must come to at least one sample, because the window divides
    // by it.
    const int width = snd_samples(width_s);
    Wave gated(l.total(), 0.0);
    for (int k = 0; k * period < l.total(); ++k) {
        const int at = k * period;
        snd_add_ring(tone, at, thump_hz, thump_amp, 0.05);
        for (int j = -width; j <= width; ++j) {
            int i = at + j;
            if (i < 0 || i >= l.total()) continue;
            // Raised-cosine window: 1 at the pass itself and 0 at ± width, so the bursts open and
            // close without clicks. Bursts that overlap would add.
            double g = 0.5 + 0.5 * std::cos(SND_PI * j / width);
            gated[i] += noise[i] * g;
        }
    }
    for (int i = 0; i < l.total(); ++i) gated[i] += 0.12 * noise[i];  // steady wash
    // Returned without a set level, since the callers still add to it or choose their own peak.
    return snd_loop_join(l, tone, gated);
}

Wave propeller_gyro(SndRand& r)
{
    // About 2457 samples a pass, or nine passes a second. The window spans some 1540 of them, so
    // the bursts nearly run together.
    Wave w = rotor_passes(r, 0.78, 7, 0.035, 60, 0.6, 1400);
    snd_set_peak(w, -4);
    return w;
}

Wave propeller_helo(SndRand& r)
{
    // Here the burst is about 530 samples out of 4189, which leaves clear gaps and gives the
    // separate slaps.
    Wave w = rotor_passes(r, 0.76, 4, 0.012, 45, 1.2, 2600);
    // The tail rotor's buzz on top.
    SndLoop l{0, static_cast<int>(w.size()), 0};
    // The wave is already closed, so a loop without lead or fade is enough for the fit, which uses
    // the length alone. The buzz gets no cross-fade and depends on its whole number of cycles: 44,
    // or about 57.9 Hz.
    const double tail = l.fit(58);
    for (size_t i = 0; i < w.size(); ++i) w[i] += 0.08 * snd_saw(tail * i / SND_RATE, 12);
    snd_set_peak(w, -3);
    return w;
}

Wave propeller_liftfan(SndRand& r)
{
    SndLoop l = snd_loop(0.6);
    Wave tone(l.total()), noise = snd_noise(r, l.total());
    const double blade = l.fit(1150), shaft = l.fit(110);
    const std::vector<double> amps = {0.5, 0.2, 0.12};
    for (int i = 0; i < l.total(); ++i) {
        double t = static_cast<double>(i) / SND_RATE;
        // The slow shaft tone is simply added; it does not modulate the blade tone.
        tone[i] = snd_partials(blade * t, amps) + 0.12 * std::sin(2 * SND_PI * shaft * t);
    }
    snd_filter(noise, snd_highpass(800), 2);
    snd_filter(noise, snd_lowpass(6000), 1);
    for (double& x : noise) x *= 0.7;
    Wave w = snd_loop_join(l, tone, noise);
    snd_set_peak(w, -4);
    return w;
}

// ---- starters --------------------------------------------------------------

Wave starter_recip(SndRand& r)
{
    // The starter motor cranks against compression: six strokes a second pull
    // its whine down and its level up.
    const int n = snd_samples(1.6);
    Wave w(n), noise = snd_noise(r, n);
    snd_filter(noise, snd_bandpass(2400, 1.2), 1);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / SND_RATE;
        // Runs between 0 and 1 six times a second and starts at 1, so the sound opens under full
        // compression.
        double stroke = 0.5 + 0.5 * std::cos(2 * SND_PI * 6 * t);
        // The pitch starts at 150 Hz and rises by 30 Hz during the first second. After that it
        // swings between 180 Hz at the height of a stroke and 220 Hz between strokes.
        double hz = 190 + 30 * std::min(t, 1.0) - 40 * stroke;
        // The phase is summed sample by sample because the frequency keeps changing; frequency
        // times elapsed time would make the phase leap.
        phase += hz / SND_RATE;
        w[i] = (0.55 + 0.45 * stroke) * (snd_saw(phase, 10) + 0.25 * noise[i]);
    }
    snd_filter(w, snd_lowpass(3000), 1);
    snd_fade(w, 0.03, 0.25);
    snd_set_peak(w, -4);
    return w;
}

// A turbine spooling up from `f0` towards `f1`, its roar growing, with the
// igniter ticking `ticks` times a second.
Wave spool_up(SndRand& r, double seconds, double f0, double f1, double ticks, double roar_lp)
{
    const int n = snd_samples(seconds);
    Wave w(n), roar = snd_noise(r, n);
    snd_filter(roar, snd_lowpass(roar_lp), 2);
    double phase = 0;
    int next_tick = snd_samples(0.3);
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / SND_RATE;
        // Approaches 1 but does not get there: at the end it is 1 - exp(-1 / 0.45), about 0.89,
        // whatever the duration.
        double spool = 1 - std::exp(-t / (0.45 * seconds));
        phase += (f0 + (f1 - f0) * spool) / SND_RATE;
        w[i] = (0.15 + 0.5 * spool) * std::sin(2 * SND_PI * phase) + (0.1 + 0.9 * spool) * roar[i];
    }
    // The ticks are added after the main loop, which assigns each sample and would wipe them out.
    // Testing `ticks` first keeps zero away from the division. The rate must also be low enough
    // for a step of at least one sample, or the loop would not advance.
    for (; ticks > 0 && next_tick < n; next_tick += snd_samples(1.0 / ticks))
        snd_add_ring(w, next_tick, 3300, 0.35, 0.004);
    snd_fade(w, 0.05, 0.3);
    snd_set_peak(w, -4);
    return w;
}

// Ends near 2350 Hz, since the spool stops at about 0.89 of the way from 300 to 2600 Hz.
Wave starter_turboprop(SndRand& r) { return spool_up(r, 1.8, 300, 2600, 2, 900); }
// Ends near 3410 Hz by the same rule, with a brighter roar and twice as many ticks.
Wave starter_jet(SndRand& r) { return spool_up(r, 1.8, 220, 3800, 4, 2500); }

}  // namespace

void snd_engine_jobs(std::vector<SndJob>& jobs)
{
    const char* e = "engine";
    jobs.push_back(snd_job(e, "ENGINE_RECIPROCATING.wav", engine_reciprocating));
    jobs.push_back(snd_job(e, "ENGINE_TURBOPROP.wav", engine_turboprop));
    jobs.push_back(snd_job(e, "ENGINE_ELECTRIC.wav", engine_electric));
    jobs.push_back(snd_job(e, "ENGINE_LO_BYPASS_JET.wav", engine_lo_bypass_jet));
    jobs.push_back(snd_job(e, "ENGINE_HI_BYPASS_JET.wav", engine_hi_bypass_jet));
    jobs.push_back(snd_job(e, "ENGINE_ROCKET.wav", engine_rocket));
    jobs.push_back(snd_job(e, "PROPELLER_OF_AIRPLANE.wav", propeller_airplane));
    jobs.push_back(snd_job(e, "PROPELLER_OF_GYRO.wav", propeller_gyro));
    jobs.push_back(snd_job(e, "PROPELLER_OF_LIFTFAN.wav", propeller_liftfan));
    jobs.push_back(snd_job(e, "PROPELLER_OF_HELO.wav", propeller_helo));
    // The upper-case extensions from here on belong to the names and matter on file systems that
    // tell case apart.
    jobs.push_back(snd_job(e, "STARTER_RECIP.WAV", starter_recip));
    jobs.push_back(snd_job(e, "STARTER_TURBOPROP.WAV", starter_turboprop));
    jobs.push_back(snd_job(e, "STARTER_JET.WAV", starter_jet));
    jobs.push_back(snd_job(e, "AFTERBURNER.WAV", afterburner));
    jobs.push_back(snd_job(e, "REVERSE_THRUST.WAV", reverse_thrust));
}
