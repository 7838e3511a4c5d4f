// Speech: every spoken text is also shown on screen; the voice speaks it in
// the background, a new text cutting off the one before.
#include "cockpit_io/sound/snd_local.h"

#include "platform/host/host.h"

namespace {

// The voice takes at most this many characters of a text (the screen shows
// it whole).
constexpr size_t snd_speech_max = 499;

}  // namespace

std::string snd_speech_utf8(const std::string& text)
{
    std::string out;
    const size_t n = std::min(text.size(), snd_speech_max);
    out.reserve(n * 2);
    for (size_t i = 0; i < n; i++) {
        const unsigned char c = (unsigned char)text[i];
        if (c == 0) break;
        if (c < 0x80) {
            out += (char)c;
        } else {
            out += (char)(0xC0 | (c >> 6));
            out += (char)(0x80 | (c & 0x3F));
        }
    }
    return out;
}

int SPEECH_init()
{
    MACIBM_showinit("Will init speech synthesis.");
    if (!HOST_voice_open()) return 0;
    MACIBM_showinit("Did init speech synthesis.");
    return 1;
}

void SPEECH_speakstring(const std::string& text, int timed)
{
    stl.verbal_string = text;
    if (timed) stl.verbal_timeout = mnw.real_time + 6.0f + 0.125f * (float)text.size();
    if (!mnw.voice_avail || !mnw.voice_on) return;
    HOST_voice_speak(snd_speech_utf8(text).c_str());
}
