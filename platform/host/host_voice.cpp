// The spoken voice: espeak-ng synthesises on a thread of its own and hands
// its samples back (retrieval mode); they are queued on one streaming OpenAL
// source of the open sound device. A new text cancels the one being spoken.
#include "platform/host/host.h"

#include <AL/al.h>
#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <mutex>

namespace {

std::mutex voice_mutex;           // the source's queue, fed by the synthesis thread
ALuint voice_source = 0;
int voice_ready = 0;
int voice_rate = 22050;
std::atomic<uintptr_t> voice_text{0};   // the text whose samples are wanted

// Buffers the source has played are given back.
void voice_drop_played()
{
    ALint done = 0;
    alGetSourcei(voice_source, AL_BUFFERS_PROCESSED, &done);
    while (done-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(voice_source, 1, &b);
        alDeleteBuffers(1, &b);
    }
}

// Stops the source and gives back every buffer it holds.
void voice_flush()
{
    alSourceStop(voice_source);
    ALint queued = 0;
    alGetSourcei(voice_source, AL_BUFFERS_QUEUED, &queued);
    while (queued-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(voice_source, 1, &b);
        alDeleteBuffers(1, &b);
    }
}

int voice_samples(short* wav, int count, espeak_EVENT* events)
{
    if (!wav || count <= 0) return 0;
    // Samples of a text that has since been cancelled are not heard.
    if (events && (uintptr_t)events->user_data != voice_text.load()) return 1;
    std::lock_guard<std::mutex> lock(voice_mutex);
    if (!voice_ready) return 1;
    voice_drop_played();
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, AL_FORMAT_MONO16, wav, count * (int)sizeof(short), voice_rate);
    alSourceQueueBuffers(voice_source, 1, &b);
    ALint state = 0;
    alGetSourcei(voice_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(voice_source);
    return 0;
}

}  // namespace

int HOST_voice_open()
{
    if (voice_ready) return 1;
    if (!HOST_sound_is_open()) return 0;
    const int rate = espeak_Initialize(AUDIO_OUTPUT_RETRIEVAL, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) return 0;
    if (espeak_SetVoiceByName("en") != EE_OK || espeak_SetParameter(espeakVOLUME, 100, 0) != EE_OK ||
        espeak_SetParameter(espeakRATE, espeakRATE_NORMAL, 0) != EE_OK) {
        espeak_Terminate();
        return 0;
    }
    espeak_SetSynthCallback(voice_samples);
    alGetError();
    alGenSources(1, &voice_source);
    if (alGetError() != AL_NO_ERROR) {
        espeak_Terminate();
        return 0;
    }
    alSourcei(voice_source, AL_SOURCE_RELATIVE, AL_TRUE);
    voice_rate = rate;
    std::lock_guard<std::mutex> lock(voice_mutex);
    voice_ready = 1;
    return 1;
}

void HOST_voice_cancel()
{
    if (!voice_ready) return;
    voice_text.fetch_add(1);
    // Waits until the synthesis thread has stopped; only then is the queue
    // ours alone.
    espeak_Cancel();
    std::lock_guard<std::mutex> lock(voice_mutex);
    voice_flush();
}

int HOST_voice_speak(const char* utf8)
{
    if (!voice_ready || !utf8) return 0;
    HOST_voice_cancel();
    const uintptr_t id = voice_text.load();
    size_t n = 0;
    while (utf8[n]) n++;
    return espeak_Synth(utf8, n + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, (void*)id) == EE_OK;
}

int HOST_voice_speaking()
{
    if (!voice_ready) return 0;
    if (espeak_IsPlaying()) return 1;
    std::lock_guard<std::mutex> lock(voice_mutex);
    ALint state = 0;
    alGetSourcei(voice_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void HOST_voice_close()
{
    if (!voice_ready) return;
    HOST_voice_cancel();
    espeak_Terminate();
    std::lock_guard<std::mutex> lock(voice_mutex);
    voice_flush();
    alDeleteSources(1, &voice_source);
    voice_source = 0;
    voice_ready = 0;
}
