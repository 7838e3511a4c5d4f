// What the sound module asks of the host layer and of the alert routine, as
// the sound tests see it through link wrappers (snd_calls.cpp), and the
// fixture that starts each sound test from a fresh sound start-up.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cockpit_io/sound/snd_local.h"

// While set, host sound calls are recorded instead of made.
extern bool snd_recording;
// "play 3 loop", "stop 3", "vol 3 -2500", "frq 3 22050", "fill 3 ...",
// "speak <text>", in call order.
extern std::vector<std::string> snd_calls;
// The alerts raised (their four lines joined by '|'); alerts never end the
// test program.
extern std::vector<std::string> snd_alerts;
// What tot_volt_avail() answers while recording.
extern float snd_volt;

// The recorded calls that begin with prefix.
std::vector<std::string> snd_calls_of(const std::string& prefix);

// A fresh start-up of the module on OpenAL Soft's silent output, with sound
// on, master volume 2 (so that a requested volume reaches the device
// unscaled), inside view, no flight start, real time at 100 s, and host
// calls recorded.
class SoundTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Gives the slot a sound of `seconds` (16-bit mono 22050 Hz), as loaded.
    static void give_sound(int slot, float seconds);
};
