// Sound, speech and the flight console as the platform's
// start-up, main loop and shutdown reach them. Until they are built there is
// no device to drive: the start-up goes on as with a silent sound device.
#include "cockpit_io/cockpit_io.h"

int SOUND_init()
{
    PENDING();
    return 1;   // the start-up would otherwise refuse to go on
}

void SOUND_close()
{
    PENDING();
}

void SOUND_play_buffer(int index, float pitch, float volume)
{
    PENDING();
    (void)index;
    (void)pitch;
    (void)volume;
}

void SOUND_stop_buffer(int index)
{
    PENDING();
    (void)index;
}

int SPEECH_init()
{
    PENDING();
    return 0;   // no voice
}

void SPEECH_speakstring(const std::string& text, int flag)
{
    PENDING();
    (void)text;
    (void)flag;
}

void SOUND_maintain()
{
    PENDING();
}

