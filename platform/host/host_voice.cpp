// The spoken voice: espeak-ng synthesises on a thread of its own and hands
// its samples back (retrieval mode); they are queued on one streaming OpenAL
// source of the open sound device. A new text cancels the one being spoken.
// The calls that wait for the synthesis (its cancel waits for the thread to
// stop) are made by a worker of this file, never by the caller: the caller
// leaves the newest text and goes on with its frame.
#include "platform/host/host.h"

#include <AL/al.h>
#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

// The worker's thread and what it waits on live as long as the process: a
// program that ends without closing the voice (a fatal alert's end, a test)
// must not destroy a running thread or a condition it waits on at its exit.
std::mutex& voice_mutex = *new std::mutex;  // the source's queue and the worker's orders
ALuint voice_source = 0;
int voice_ready = 0;
int voice_rate = 22050;
std::atomic<uintptr_t> voice_text{0};  // the text whose samples are wanted

// The worker's orders: the newest text to speak, a cancel, the end.
std::condition_variable& voice_wake = *new std::condition_variable;
std::thread& voice_worker = *new std::thread;
std::string voice_next;
bool voice_has_next = false;
bool voice_cancel_asked = false;
bool voice_stop = false;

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
    if (events && (uintptr_t)events->user_data != voice_text.load()) return 1;  // cancelled meanwhile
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

// The worker: cancels what is being synthesised (waiting for the synthesis
// thread) and starts the newest text, for as long as the voice is open.
void voice_work()
{
    for (;;) {
        std::unique_lock<std::mutex> lock(voice_mutex);
        voice_wake.wait(lock, [] { return voice_stop || voice_has_next || voice_cancel_asked; });
        if (voice_stop) return;
        const bool speak = voice_has_next;
        const std::string text = speak ? voice_next : std::string();
        const uintptr_t id = voice_text.load();
        voice_has_next = voice_cancel_asked = false;
        lock.unlock();
        espeak_Cancel();
        {
            std::lock_guard<std::mutex> again(voice_mutex);
            voice_flush();
        }
        if (speak)
            espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, (void*)id);
    }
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
    {
        std::lock_guard<std::mutex> lock(voice_mutex);
        voice_ready = 1;
        voice_stop = voice_has_next = voice_cancel_asked = false;
    }
    voice_worker = std::thread(voice_work);
    return 1;
}

void HOST_voice_cancel()
{
    if (!voice_ready) return;
    // samples of what was asked for so far are not heard from now on
    voice_text.fetch_add(1);
    std::lock_guard<std::mutex> lock(voice_mutex);
    voice_has_next = false;
    voice_cancel_asked = true;
    voice_flush();
    voice_wake.notify_one();
}

int HOST_voice_speak(const char* utf8)
{
    if (!voice_ready || !utf8) return 0;
    voice_text.fetch_add(1);
    std::lock_guard<std::mutex> lock(voice_mutex);
    voice_next = utf8;
    voice_has_next = true;
    voice_flush();
    voice_wake.notify_one();
    return 1;
}

int HOST_voice_speaking()
{
    if (!voice_ready) return 0;
    {
        std::lock_guard<std::mutex> lock(voice_mutex);
        if (voice_has_next) return 1;
    }
    if (espeak_IsPlaying()) return 1;
    std::lock_guard<std::mutex> lock(voice_mutex);
    ALint state = 0;
    alGetSourcei(voice_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void HOST_voice_close()
{
    if (!voice_ready) return;
    voice_text.fetch_add(1);
    {
        std::lock_guard<std::mutex> lock(voice_mutex);
        voice_stop = true;
        voice_wake.notify_one();
    }
    if (voice_worker.joinable()) voice_worker.join();
    espeak_Cancel();
    espeak_Terminate();
    std::lock_guard<std::mutex> lock(voice_mutex);
    voice_flush();
    alDeleteSources(1, &voice_source);
    voice_source = 0;
    voice_ready = 0;
}
