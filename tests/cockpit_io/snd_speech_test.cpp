// Spoken text: what is shown and for how long, when the voice hears it, and
// the text as the voice receives it.
#include "tests/cockpit_io/snd_calls.h"

namespace {

using Speech = SoundTest;

TEST_F(Speech, TheTextIsShownTimedOrNotAndSpokenWhenTheVoiceIsOn)
{
    const std::string forty(40, 'a');
    struct Case {
        std::string text;
        int timed, voice_on;
        float timeout;       // verbal_timeout afterwards (50 before)
        const char* spoken;  // what the voice was given; null for nothing
    } cases[] = {
        {forty, 1, 1, 100.0f + 11.0f, "speak aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        {"Cleared to land", 0, 1, 50.0f, "speak Cleared to land"},  // the old time-out stands
        {"Cleared to land", 1, 0, 100.0f + 6.0f + 15 * 0.125f, nullptr},
        {"", 1, 1, 106.0f, "speak "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        mnw.voice_avail = 1;
        mnw.voice_on = c.voice_on;
        stl.verbal_timeout = 50.0f;
        snd_calls.clear();
        SPEECH_speakstring(c.text, c.timed);
        EXPECT_EQ(stl.verbal_string, c.text);
        EXPECT_FLOAT_EQ(stl.verbal_timeout, c.timeout);
        if (c.spoken) EXPECT_EQ(snd_calls, (std::vector<std::string>{c.spoken}));
        else EXPECT_TRUE(snd_calls.empty());
    }
    // Without a voice the text is only shown.
    mnw.voice_avail = 0;
    mnw.voice_on = 1;
    snd_calls.clear();
    SPEECH_speakstring("Contact ground", 1);
    EXPECT_EQ(stl.verbal_string, "Contact ground");
    EXPECT_TRUE(snd_calls.empty());
}

TEST_F(Speech, TheVoiceGetsLatin1AsUtf8AndAtMost499Characters)
{
    struct Case {
        std::string text, voice;
    } cases[] = {
        {"Z\xfcrich", "Z\xc3\xbcrich"},
        {"caf\xe9 \x80\xff", "caf\xc3\xa9 \xc2\x80\xc3\xbf"},
        {std::string(600, 'x'), std::string(499, 'x')},
        {std::string(499, 'y'), std::string(499, 'y')},
    };
    for (const Case& c : cases) EXPECT_EQ(snd_speech_utf8(c.text), c.voice) << c.text.size();

    mnw.voice_avail = mnw.voice_on = 1;
    const std::string long_text = std::string(498, 'x') + "\xe9\xe9";
    SPEECH_speakstring(long_text, 1);
    EXPECT_EQ(stl.verbal_string, long_text);  // shown whole
    EXPECT_EQ(snd_calls, (std::vector<std::string>{"speak " + std::string(498, 'x') + "\xc3\xa9"}));
}

}  // namespace
