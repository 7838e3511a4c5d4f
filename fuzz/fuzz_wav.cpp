// WAV loading into a sound slot: the reader on a stream of the bytes, and the
// whole load of an installed slot (whose refusal is a fatal alert) and of a
// network slot (whose refusal is logged).
// seeds: Resources/sounds/engine/*.wav Resources/sounds/alert/*.wav Resources/sounds/systems/*.wav
#include "fuzz/fuzz_support.h"

#include <sstream>

#include "cockpit_io/sound/snd_local.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    {
        std::istringstream in(std::string((const char*)data, size));
        snd_wav w{};
        if (snd_wav_read(in, &w) == SND_WAV_OK && w.data.size() > size) __builtin_trap();
    }
    fuzz::put_file("Resources/sounds/fuzz.wav", data, size);
    fuzz::run_reader([] { SOUND_fill_buffer(46, "", "fuzz.wav"); });
    fuzz::run_reader([] { SOUND_fill_buffer(151, "", "Resources/sounds/fuzz.wav"); });
    return 0;
}
