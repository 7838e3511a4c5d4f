// Spoken sounds: the ground-proximity and traffic warnings, the height
// callouts and the radio chatter, voiced by the espeak-ng program and then
// shaped here (trimmed, filtered, levelled), so the final bytes depend only on
// the speech engine's output for a fixed voice, speed and pitch.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "snd_local.h"

#ifndef AVIORA_ESPEAK
#define AVIORA_ESPEAK "espeak-ng"
#endif

extern char** environ;

namespace {

// ---- the speech engine -----------------------------------------------------

struct Voice {
    const char* name;  // espeak-ng voice and variant
    int speed;         // words a minute
    int pitch;         // 0 … 99
};

// Runs the speech engine on `text` and reads back its samples. The text goes
// in as one argument (no shell sees it).
bool speak(const std::string& text, const Voice& v, Wave* out, std::string* err)
{
    int fds[2];
    if (pipe(fds) != 0) {
        *err = "cannot make a pipe";
        return false;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addclose(&fa, fds[1]);
    const std::string speed = std::to_string(v.speed), pitch = std::to_string(v.pitch);
    std::vector<std::string> args = {AVIORA_ESPEAK, "-v", v.name, "-s", speed, "-p", pitch,
                                     "-a", "100", "--stdout", text};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    std::vector<uint8_t> bytes;
    if (rc == 0) {
        uint8_t buf[16384];
        ssize_t got;
        while ((got = read(fds[0], buf, sizeof buf)) > 0) bytes.insert(bytes.end(), buf, buf + got);
    }
    close(fds[0]);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *err = std::string("the speech engine ") + AVIORA_ESPEAK + " did not run (package espeak-ng)";
        return false;
    }
    if (!snd_wav_read(bytes, out) || out->empty()) {
        *err = "the speech engine gave no usable sound for \"" + text + "\"";
        return false;
    }
    return true;
}

// ---- warnings and callouts -------------------------------------------------

// One calm voice for every cockpit announcement.
const Voice kCockpit = {"en-us", 165, 38};

bool announcement(const std::string& text, Wave* out, std::string* err)
{
    if (!speak(text, kCockpit, out, err)) return false;
    snd_trim(*out, 0.01, 0.03);
    snd_filter(*out, snd_highpass(90), 1);
    snd_fade(*out, 0.005, 0.01);
    snd_set_peak(*out, -2);
    return true;
}

// ---- radio chatter ---------------------------------------------------------

// The voices on the frequency: controllers and crews.
const Voice kVoices[] = {
    {"en-us", 225, 35},
    {"en+m1", 220, 45},
    {"en-us+m3", 230, 55},
    {"en-us+f2", 220, 50},
    {"en-gb-x-rp+m4", 215, 40},
    {"en-us+m7", 225, 30},
    {"en+f3", 225, 55},
    {"en-us+m2", 235, 45},
};

// Invented call signs and places, common phraseology. `who` picks the voice.
struct Phrase {
    int who;
    const char* text;
};
const Phrase kChatter[] = {
    {0, "Bluejay one eight, turn left two seven zero."},
    {1, "Left two seven zero, Bluejay one eight."},
    {3, "Northstar three one, descend four thousand."},
    {2, "Down to four thousand, Northstar three one."},
    {4, "Kestrel tower, Marlin two five, ready."},
    {0, "Marlin two five, cleared for takeoff."},
    {3, "Tailwind four two, contact approach."},
    {5, "Over to approach, Tailwind four two."},
    {0, "Skyrider five, traffic two o'clock."},
    {6, "Looking, Skyrider five."},
    {7, "Ground, three four delta, ready to taxi."},
    {3, "Three four delta, taxi via alpha."},
    {1, "Redwing two zero one, level three five zero."},
    {0, "Redwing two zero one, roger."},
    {3, "Falcon nine two, climb one zero thousand."},
    {2, "Climbing one zero thousand, Falcon nine two."},
    {3, "Polar four four, reduce speed one eight zero."},
    {5, "One eighty, Polar four four."},
    {0, "Juniper one one, squawk four five two one."},
    {6, "Squawk four five two one, Juniper one one."},
    {3, "Sandpiper three, cleared to land."},
    {7, "Cleared to land, Sandpiper three."},
    {0, "Orbit seven seven, hold short."},
    {1, "Holding short, Orbit seven seven."},
    {3, "Granite five zero, proceed direct Harlow."},
    {2, "Direct Harlow, Granite five zero."},
    {0, "Marlin two five, go around."},
    {4, "Going around, Marlin two five."},
    {5, "Skyrider five, report left downwind."},
    {6, "Wilco, Skyrider five."},
};

// A radio voice: the speech band only, a little compression, hiss under it,
// and the squelch opening and closing.
bool chatter(SndRand& r, const Phrase& p, Wave* out, std::string* err)
{
    if (!speak(p.text, kVoices[p.who], out, err)) return false;
    Wave& w = *out;
    snd_trim(w, 0.01, 0.06);
    snd_filter(w, snd_highpass(380), 2);
    snd_filter(w, snd_lowpass(2800), 2);
    snd_set_peak(w, -1);
    for (double& x : w) x = std::tanh(1.8 * x) / std::tanh(1.8);
    const int n = static_cast<int>(w.size());
    const int open = snd_samples(0.03), tail = snd_samples(0.07);
    Wave hiss = snd_noise(r, n + tail);
    snd_filter(hiss, snd_bandpass(1800, 0.5), 1);
    w.resize(n + tail, 0.0);
    for (int i = 0; i < n + tail; ++i) {
        double level = 0.02;
        if (i < open) level = 0.12;                                          // squelch opens
        if (i >= n) level = 0.18 * (1 - static_cast<double>(i - n) / tail);  // and its tail
        w[i] += level * hiss[i];
    }
    snd_fade(w, 0.002, 0.01);
    snd_set_peak(w, -3);
    return true;
}

}  // namespace

void snd_voice_jobs(std::vector<SndJob>& jobs)
{
    const struct {
        const char* name;
        const char* text;
    } spoken[] = {
        {"sink.wav", "Sink rate"},
        {"pull.wav", "Pull up"},
        {"gwrn.wav", "Too low, gear"},
        {"glid.wav", "Glide slope"},
        {"mini.wav", "Minimums"},
        {"wshr.wav", "Wind shear"},
        {"tcas.wav", "Traffic, traffic"},
        {"1000ft.wav", "One thousand"},
        {"500ft.wav", "Five hundred"},
        {"400ft.wav", "Four hundred"},
        {"300ft.wav", "Three hundred"},
        {"200ft.wav", "Two hundred"},
        {"100ft.wav", "One hundred"},
        {"50ft.wav", "Fifty"},
        {"40ft.wav", "Forty"},
        {"30ft.wav", "Thirty"},
        {"20ft.wav", "Twenty"},
        {"10ft.wav", "Ten"},
    };
    for (const auto& s : spoken) {
        const std::string text = s.text;
        jobs.push_back(SndJob{"alert", s.name, [text](SndRand&, Wave* out, std::string* err) {
                                  return announcement(text, out, err);
                              }});
    }
    int k = 0;
    for (const Phrase& p : kChatter) {
        char name[32];
        std::snprintf(name, sizeof name, "chatter%02d.wav", ++k);
        jobs.push_back(SndJob{"radio chatter", name, [&p](SndRand& r, Wave* out, std::string* err) {
                                  return chatter(r, p, out, err);
                              }});
    }
}
