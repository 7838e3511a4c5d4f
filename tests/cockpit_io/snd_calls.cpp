// Recording wrappers around the host layer's sound and voice calls, the
// alert routine and the electrical supply (linked with --wrap, see
// tests/CMakeLists.txt).
#include "tests/cockpit_io/snd_calls.h"
#include "tests/cockpit_io/joystick/joy_test_support.h"

#include <cstdlib>

#include "platform/host/host.h"
#include "render/render.h"

bool snd_recording = false;
std::vector<std::string> snd_calls;
std::vector<std::string> snd_alerts;
float snd_volt = 1.0f;

extern "C" {
// The linker binds each __real_ name to the routine that --wrap displaced, which lets the wrappers
// pass a call on when nothing is being recorded.
void __real__Z15HOST_sound_playii(int slot, int loop);
void __real__Z15HOST_sound_stopi(int slot);
void __real__Z17HOST_sound_volumeii(int slot, int mb);
void __real__Z20HOST_sound_frequencyii(int slot, int hz);
int __real__Z15HOST_sound_filliPKviiii(int slot, const void* pcm, int bytes, int channels, int bits, int rate);
int __real__Z16HOST_voice_speakPKc(const char* text);
float __real__Z14tot_volt_availv();

void __wrap__Z15HOST_sound_playii(int slot, int loop)
{
    if (!snd_recording) return __real__Z15HOST_sound_playii(slot, loop);
    snd_calls.push_back("play " + std::to_string(slot) + (loop ? " loop" : " once"));
}

void __wrap__Z15HOST_sound_stopi(int slot)
{
    if (!snd_recording) return __real__Z15HOST_sound_stopi(slot);
    snd_calls.push_back("stop " + std::to_string(slot));
}

void __wrap__Z17HOST_sound_volumeii(int slot, int mb)
{
    if (!snd_recording) return __real__Z17HOST_sound_volumeii(slot, mb);
    snd_calls.push_back("vol " + std::to_string(slot) + " " + std::to_string(mb));
}

void __wrap__Z20HOST_sound_frequencyii(int slot, int hz)
{
    if (!snd_recording) return __real__Z20HOST_sound_frequencyii(slot, hz);
    snd_calls.push_back("frq " + std::to_string(slot) + " " + std::to_string(hz));
}

int __wrap__Z15HOST_sound_filliPKviiii(int slot, const void* pcm, int bytes, int channels, int bits, int rate)
{
    if (!snd_recording) return __real__Z15HOST_sound_filliPKviiii(slot, pcm, bytes, channels, bits, rate);
    // The sample data itself is not looked at: slot 3 with 22050 bytes of 16-bit mono at 22050 Hz
    // gives "fill 3 22050 1x16 22050".
    snd_calls.push_back("fill " + std::to_string(slot) + " " + std::to_string(bytes) + " " +
                        std::to_string(channels) + "x" + std::to_string(bits) + " " + std::to_string(rate));
    return 1;
}

int __wrap__Z16HOST_voice_speakPKc(const char* text)
{
    if (!snd_recording) return __real__Z16HOST_voice_speakPKc(text);
    snd_calls.push_back(std::string("speak ") + text);
    return 1;
}

float __wrap__Z14tot_volt_availv()
{
    if (!snd_recording) return __real__Z14tot_volt_availv();
    return snd_volt;
}

// Records whether or not snd_recording is set and passes nothing on. The symbol spells out
// libstdc++'s __cxx11 string, so it matches when the program is built with that string type.
void __wrap__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
    int, std::string l1, std::string l2, std::string l3, std::string l4, int type, const char*, int)
{
    // one recorder for the whole cockpit test program: the sound tests read
    // the four lines, the joystick tests the kind and the first line
    snd_alerts.push_back(l1 + "|" + l2 + "|" + l3 + "|" + l4);
    joy_log.push_back("alert " + std::to_string(type) + " " + l1);
}

}  // extern "C"

// Plain text match from the first character: "stop 2" also finds "stop 27", so add a trailing
// space where more text follows the slot number. An empty prefix returns the whole list.
std::vector<std::string> snd_calls_of(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& c : snd_calls)
        if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
}

void SoundTest::SetUp()
{
    // Set before SOUND_init, since OpenAL Soft reads its driver list when it starts. The final 0
    // leaves a value already in the environment alone.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // A case may run set-up again while recording is on; without this the start-up calls would be
    // logged instead of reaching the host layer.
    snd_recording = false;
    ASSERT_EQ(SOUND_init(), 1);
    mnw.sound_avail = mnw.sound_on = 1;
    mnw.voice_avail = mnw.voice_on = 0;
    mnw.headset_on = 0;
    mnw.vol_rat = 2.0f;
    mnw.first_miss_cycle = 0;
    mnw.paused = 0;
    mnw.real_time = 100.0f;
    mnw.totl_time = 100.0f;
    mnw.miss_time = 100.0f;
    mnw.prd_FM = 0.05f;
    mnw.puff10 = 0;
    ren.view_is_external = 0;
    snd_calls.clear();
    snd_alerts.clear();
    snd_volt = 1.0f;
    snd_recording = true;
}

void SoundTest::TearDown()
{
    // Off first, so that the stops reach the host layer and not the list.
    snd_recording = false;
    SOUND_start_stop(0);
}

void SoundTest::give_sound(int slot, float seconds)
{
    // Marks the slot as loaded without filling a device buffer. Half a second gives a
    // sound_duration of 1.
    snd.buffer_inited[slot] = 1;
    snd.sound_duration[slot] = 2.0f * seconds;  // 16-bit mono: two bytes a sample
}
