// The sound slots as the device hears them: the volume curve and frequency
// mapping, the headset, values sent only when they change, the slot range,
// loops that are not restarted, shared channels, and the cockpit-only
// warnings of the outside view.
#include "tests/cockpit_io/snd_calls.h"

#include "platform/host/host.h"
#include "render/render.h"

namespace {

using SoundLevels = SoundTest;
using SoundSlots = SoundTest;

TEST_F(SoundLevels, VolumeAndFrequencyReachTheDeviceOnTheCurve)
{
    struct Case {
        float frq, vol;
        const char* want_vol;
        const char* want_frq;
    } cases[] = {
        {1.0f, 1.0f, "vol 0 0", "frq 0 22050"},
        {1.0f, 0.25f, "vol 0 -2500", "frq 0 22050"},
        {1.0f, 0.0f, "vol 0 -5000", "frq 0 22050"},
        {1.0f, 400.0f, "vol 0 0", "frq 0 22050"},  // held at 100, still full
        {0.0f, 0.5f, "vol 0 -1464", "frq 0 100"},
        {5.0f, 0.5f, "vol 0 -1464", "frq 0 100000"},
        {2.0f, 0.5f, "vol 0 -1464", "frq 0 44100"},
    };
    give_sound(0, 1.0f);
    SOUND_play_buffer(0, 1.0f, 0.0f);
    for (const Case& c : cases) {
        mnw.first_miss_cycle = 1;  // sends even an unchanged value
        snd_calls.clear();
        SOUND_set_frq_vol(0, c.frq, c.vol);
        EXPECT_EQ(snd_calls, (std::vector<std::string>{c.want_vol, c.want_frq})) << c.frq << " " << c.vol;
    }
}

TEST_F(SoundLevels, MasterVolumeHalvesAndHeadsetQuartersTheCockpitSlotsInside)
{
    mnw.vol_rat = 1.0f;
    mnw.headset_on = 1;
    give_sound(0, 1.0f);
    give_sound(48, 1.0f);
    SOUND_play_buffer(0, 1.0f, 1.0f);
    SOUND_play_buffer(48, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(snd.prev_vol[48], 0.5f);
    EXPECT_FLOAT_EQ(snd.prev_vol[0], 0.25f * snd.prev_vol[48]);
    EXPECT_EQ(snd_calls_of("vol"), (std::vector<std::string>{"vol 0 -3232", "vol 48 -1464"}));

    // Outside, the headset is off the head: both at the same level.
    ren.view_is_external = 1;
    SOUND_set_frq_vol(0, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(snd.prev_vol[0], snd.prev_vol[48]);
}

TEST_F(SoundLevels, AnUnchangedValueIsSentOnlyInTheFirstFrameOfAFlight)
{
    give_sound(26, 1.0f);
    SOUND_play_buffer(26, 1.0f, 0.5f);
    snd_calls.clear();
    SOUND_set_frq_vol(26, 1.0f, 0.5f);
    EXPECT_TRUE(snd_calls.empty());
    SOUND_set_frq_vol(26, 1.0f, 0.6f);
    EXPECT_EQ(snd_calls.size(), 2u);
    mnw.first_miss_cycle = 1;
    SOUND_set_frq_vol(26, 1.0f, 0.6f);
    EXPECT_EQ(snd_calls.size(), 4u);
}

TEST_F(SoundLevels, NothingIsSentWithSoundOffOrForASlotThatIsNotPlaying)
{
    give_sound(26, 1.0f);
    SOUND_set_frq_vol(26, 1.0f, 1.0f);  // never started
    mnw.sound_on = 0;
    SOUND_play_buffer(26, 1.0f, 1.0f);
    SOUND_play_buffer(27, 1.0f, 1.0f);  // no sound loaded
    EXPECT_TRUE(snd_calls.empty());
    EXPECT_EQ(snd.buffer_playing[26], 0);
}

TEST_F(SoundSlots, EveryOperationTakesSlots0To221AndAlertsOutsideThem)
{
    struct Case {
        int slot;
        bool ok;
    } cases[] = {{0, true}, {221, true}, {-1, false}, {222, false}, {100001, false}};
    for (const Case& c : cases) {
        snd_alerts.clear();
        SOUND_play_buffer(c.slot, 1.0f, 1.0f);
        SOUND_set_frq_vol(c.slot, 1.0f, 1.0f);
        SOUND_stop_buffer(c.slot);
        snd_to_cha(c.slot);
        SOUND_fill_buffer(c.slot == 0 || c.slot == 221 ? -5 : c.slot, "", "x.wav");
        if (c.ok) {
            EXPECT_EQ(snd_alerts.size(), 1u) << c.slot;  // the fill of -5 alone
        } else {
            ASSERT_EQ(snd_alerts.size(), 5u) << c.slot;
            for (const std::string& a : snd_alerts) EXPECT_EQ(a, "checkrange  sound  out of range hi!|||");
        }
    }
}

TEST_F(SoundSlots, ChannelsOfTheSlots)
{
    struct Case {
        int slot, channel;
    } cases[] = {{0, 0}, {38, 38}, {39, 39}, {45, 39}, {46, 40}, {70, 40}, {71, 41}, {120, 41}, {121, 42}, {220, 42}, {221, 43}};
    for (const Case& c : cases) EXPECT_EQ(snd_to_cha(c.slot), c.channel) << c.slot;
}

TEST_F(SoundSlots, APlayingLoopIgnoresANewRequest)
{
    give_sound(0, 1.0f);
    SOUND_play_buffer(0, 1.0f, 0.5f);
    const std::vector<std::string> first = snd_calls;
    EXPECT_EQ(first.back(), "play 0 loop");
    SOUND_play_buffer(0, 2.0f, 1.0f);
    EXPECT_EQ(snd_calls, first);
    // Once stopped it can start again.
    SOUND_stop_buffer(0);
    SOUND_play_buffer(0, 2.0f, 1.0f);
    EXPECT_EQ(snd_calls.back(), "play 0 loop");
}

TEST_F(SoundSlots, ASharedChannelPlaysOneOnceOnlySoundAtATime)
{
    give_sound(48, 1.0f);  // holds channel 40 for 2 s (bytes / rate)
    give_sound(52, 1.0f);
    SOUND_play_buffer(48, 1.0f, 1.0f);
    SOUND_play_buffer(52, 1.0f, 1.0f);  // same frame: dropped
    EXPECT_EQ(snd_calls_of("play"), (std::vector<std::string>{"play 48 once"}));
    EXPECT_EQ(snd.buffer_playing[52], 1);  // marked all the same

    mnw.real_time += 1.9f;
    SOUND_play_buffer(52, 1.0f, 1.0f);
    EXPECT_EQ(snd_calls_of("play").size(), 1u);
    mnw.real_time += 0.2f;
    SOUND_play_buffer(52, 1.0f, 1.0f);
    EXPECT_EQ(snd_calls_of("play"), (std::vector<std::string>{"play 48 once", "play 52 once"}));
}

TEST_F(SoundSlots, OutsideTheStallHornIsMarkedButSilentUntilStoppedAndAskedAgain)
{
    give_sound(34, 1.0f);
    ren.view_is_external = 1;
    SOUND_play_buffer(34, 1.0f, 1.0f);
    EXPECT_TRUE(snd_calls.empty());
    EXPECT_EQ(snd.buffer_playing[34], 1);

    ren.view_is_external = 0;
    SOUND_play_buffer(34, 1.0f, 1.0f);  // still marked: nothing
    EXPECT_TRUE(snd_calls_of("play").empty());

    SOUND_stop_buffer(34);
    SOUND_play_buffer(34, 1.0f, 1.0f);
    EXPECT_EQ(snd_calls_of("play"), (std::vector<std::string>{"play 34 loop"}));

    // Outside sounds such as the engines are heard outside.
    give_sound(0, 1.0f);
    ren.view_is_external = 1;
    SOUND_play_buffer(0, 1.0f, 1.0f);
    EXPECT_EQ(snd_calls.back(), "play 0 loop");
}

TEST_F(SoundSlots, StopPausesOnlyAPlayingSlotAndIgnoresTheSoundSwitch)
{
    give_sound(0, 1.0f);
    SOUND_stop_buffer(0);
    EXPECT_TRUE(snd_calls.empty());
    SOUND_play_buffer(0, 1.0f, 1.0f);
    mnw.sound_on = 0;
    SOUND_stop_buffer(0);
    EXPECT_EQ(snd_calls.back(), "stop 0");
    EXPECT_EQ(snd.buffer_playing[0], 0);
}

// The start opens the output and the voice on a worker while the window is
// set up: SOUND_init and SPEECH_init then give what they give when they open
// both themselves, with the pool running or not, and a second early start
// while one runs adds none.
TEST(SoundStart, OutputOpenedOnAWorkerIsTheOutputOpenedInPlace)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    snd_recording = false;
    struct opened {
        int sound, device_open, is_open, voice;
    };
    auto start = [](int early_calls) {
        mnw.sound_avail = 1;
        SOUND_close();  // whatever an earlier test left open
        EXPECT_EQ(HOST_sound_is_open(), 0);
        for (int i = 0; i < early_calls; i++) SOUND_open_begin();
        opened o{};
        o.sound = SOUND_init();
        o.device_open = snd.device_open;
        o.is_open = HOST_sound_is_open();
        o.voice = SPEECH_init();
        mnw.sound_avail = 1;
        SOUND_close();
        return o;
    };
    const bool pool_was_running = THREAD_IsInited() != 0;
    const opened in_place = start(0);
    EXPECT_EQ(in_place.sound, 1);
    EXPECT_EQ(in_place.is_open, 1);
    for (const bool pool : {false, true}) {
        if (pool) THREAD_Init();
        for (const int early : {1, 2}) {
            const opened o = start(early);
            EXPECT_EQ(o.sound, in_place.sound) << pool << " " << early;
            EXPECT_EQ(o.device_open, in_place.device_open) << pool << " " << early;
            EXPECT_EQ(o.is_open, in_place.is_open) << pool << " " << early;
            EXPECT_EQ(o.voice, in_place.voice) << pool << " " << early;
        }
    }
    if (!pool_was_running) THREAD_Cleanup();
}

}  // namespace
