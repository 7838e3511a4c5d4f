// The sound generator's list of work: every file it writes, by folder, with
// the routine that makes it. Each file has its own seeded stream, so the jobs
// run in any order, on any thread, with the same bytes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "snd_core.h"

struct SndJob {
    std::string folder;  // sub-folder of "Resources/sounds/"
    std::string name;    // file name, spelled as the loaders ask for it
    // Makes the sound; false with a message when it cannot.
    std::function<bool(SndRand& rnd, Wave* out, std::string* err)> make;
};

// Synthesised sounds, returned at their final level.
using SndMaker = Wave (*)(SndRand&);
SndJob snd_job(const char* folder, const char* name, SndMaker make);

void snd_engine_jobs(std::vector<SndJob>& jobs);   // engines, propellers, starters
void snd_outside_jobs(std::vector<SndJob>& jobs);  // weather and ground contact
void snd_cockpit_jobs(std::vector<SndJob>& jobs);  // horns, tones, markers, click
void snd_voice_jobs(std::vector<SndJob>& jobs);    // callouts, warnings, radio chatter

// ---- loops -------------------------------------------------------------------
// A loop is rendered as two layers over `lead` warm-up samples, the loop's
// `len` and a `fade` overrun: the periodic layer is closed with a linear
// cross-fade, the noise layer with an equal-power one, then they are added.
struct SndLoop {
    int lead, len, fade;
    int total() const { return lead + len + fade; }
    // The nearest frequency with a whole number of cycles in the loop, so that
    // a tone runs through the seam unbroken.
    double fit(double hz) const;
};
SndLoop snd_loop(double seconds, double fade_seconds = 0.12);
Wave snd_loop_join(const SndLoop& l, Wave periodic, Wave noise);

// White noise of n samples.
Wave snd_noise(SndRand& r, int n);
// Adds b × k into a (b may be shorter).
void snd_mix(Wave& a, const Wave& b, double k);
