// Sound output over OpenAL Soft: one device and context, and for each sound
// slot one source with one buffer. Volumes arrive in hundredths of a decibel
// and frequencies in Hz, as the slot code computes them; a play request never
// restarts a source that sounds, and a stop pauses (a paused source resumes
// where it stood).
#include "platform/host/host.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>

namespace {

ALCdevice* snd_device = nullptr;
ALCcontext* snd_context = nullptr;
int snd_loopback = 0;  // the device mixes only when asked to render

ALuint snd_source[HOST_SOUND_SLOTS];
ALuint snd_buffer[HOST_SOUND_SLOTS];
int snd_has_source[HOST_SOUND_SLOTS];

// Every slot plays at the rate the slot code's frequencies refer to.
constexpr float snd_ref_rate = 22050.0f;

int snd_slot_ok(int slot) { return snd_context && slot >= 0 && slot < HOST_SOUND_SLOTS; }

int snd_make_context(ALCdevice* dev, const ALCint* attrs)
{
    snd_context = alcCreateContext(dev, attrs);
    if (!snd_context || !alcMakeContextCurrent(snd_context)) {
        if (snd_context) alcDestroyContext(snd_context);
        snd_context = nullptr;
        return 0;
    }
    snd_device = dev;
    // Slots are heard as they are, with no position: no distance fall-off.
    alDistanceModel(AL_NONE);
    return 1;
}

}  // namespace

int HOST_sound_open()
{
    if (snd_context) return 1;
    if (ALCdevice* dev = alcOpenDevice(nullptr)) {
        if (snd_make_context(dev, nullptr)) {
            snd_loopback = 0;
            return 1;
        }
        alcCloseDevice(dev);
    }
    // No output: a device that is never asked to mix stands in, so that the
    // slots and the voice keep working and nothing is heard.
    if (HOST_sound_open_loopback(44100)) {
        return 0;
    }
    return -1;
}

int HOST_sound_open_loopback(int rate)
{
    if (snd_context) return 0;
    ALCdevice* dev = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!dev) return 0;
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                            ALC_FREQUENCY, rate, 0};
    if (!alcIsRenderFormatSupportedSOFT(dev, rate, ALC_STEREO_SOFT, ALC_SHORT_SOFT) ||
        !snd_make_context(dev, attrs)) {
        alcCloseDevice(dev);
        return 0;
    }
    snd_loopback = 1;
    return 1;
}

void HOST_sound_render(int16_t* out, int frames)
{
    if (snd_context && snd_loopback && frames > 0) alcRenderSamplesSOFT(snd_device, out, frames);
}

int HOST_sound_is_open() { return snd_context != nullptr; }

void HOST_sound_close()
{
    if (!snd_context) return;
    HOST_voice_close();
    for (int s = 0; s < HOST_SOUND_SLOTS; s++) {
        if (!snd_has_source[s]) continue;
        alSourceStop(snd_source[s]);
        alSourcei(snd_source[s], AL_BUFFER, 0);
        alDeleteSources(1, &snd_source[s]);
        alDeleteBuffers(1, &snd_buffer[s]);
        snd_has_source[s] = 0;
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(snd_context);
    alcCloseDevice(snd_device);
    snd_context = nullptr;
    snd_device = nullptr;
    snd_loopback = 0;
}

int HOST_sound_fill(int slot, const void* pcm, int bytes, int channels, int bits, int rate)
{
    if (!snd_slot_ok(slot) || !pcm || bytes <= 0 || rate <= 0) return 0;
    ALenum format = 0;
    if (channels == 1 && bits == 8) format = AL_FORMAT_MONO8;
    if (channels == 1 && bits == 16) format = AL_FORMAT_MONO16;
    if (channels == 2 && bits == 8) format = AL_FORMAT_STEREO8;
    if (channels == 2 && bits == 16) format = AL_FORMAT_STEREO16;
    if (!format) return 0;
    // Whole sample frames only: OpenAL refuses a partial one.
    const int frame = channels * bits / 8;
    bytes -= bytes % frame;
    if (bytes <= 0) return 0;

    alGetError();
    if (snd_has_source[slot]) {
        // A reload gives the slot a new buffer; the old one goes with it.
        alSourceStop(snd_source[slot]);
        alSourcei(snd_source[slot], AL_BUFFER, 0);
        alDeleteBuffers(1, &snd_buffer[slot]);
    } else {
        alGenSources(1, &snd_source[slot]);
        if (alGetError() != AL_NO_ERROR) return 0;
        alSourcei(snd_source[slot], AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(snd_source[slot], AL_POSITION, 0.0f, 0.0f, 0.0f);
        snd_has_source[slot] = 1;
    }
    alGenBuffers(1, &snd_buffer[slot]);
    alBufferData(snd_buffer[slot], format, pcm, bytes, rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &snd_buffer[slot]);
        alDeleteSources(1, &snd_source[slot]);
        snd_has_source[slot] = 0;
        return 0;
    }
    alSourcei(snd_source[slot], AL_BUFFER, (ALint)snd_buffer[slot]);
    return 1;
}

void HOST_sound_play(int slot, int loop)
{
    if (!snd_slot_ok(slot) || !snd_has_source[slot]) return;
    ALint state = 0;
    alGetSourcei(snd_source[slot], AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return;
    alSourcei(snd_source[slot], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(snd_source[slot]);
}

void HOST_sound_stop(int slot)
{
    if (!snd_slot_ok(slot) || !snd_has_source[slot]) return;
    alSourcePause(snd_source[slot]);
}

void HOST_sound_volume(int slot, int millibels)
{
    if (!snd_slot_ok(slot) || !snd_has_source[slot]) return;
    alSourcef(snd_source[slot], AL_GAIN, std::pow(10.0f, (float)millibels / 2000.0f));
}

void HOST_sound_frequency(int slot, int hz)
{
    if (!snd_slot_ok(slot) || !snd_has_source[slot]) return;
    alSourcef(snd_source[slot], AL_PITCH, (float)hz / snd_ref_rate);
}

int HOST_sound_sounding(int slot)
{
    if (!snd_slot_ok(slot) || !snd_has_source[slot]) return 0;
    ALint state = 0;
    alGetSourcei(snd_source[slot], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}
