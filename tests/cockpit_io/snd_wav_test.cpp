// Loading a slot's WAV file: the files the loader takes and the alert of
// each it refuses (fixtures written by wav_fixtures.py, read as python's
// wave module and soxi read them), where an aircraft's own sounds are looked
// for, and the recorder and network slots that take only paths inside the
// program folder and never end the program.
#include "tests/cockpit_io/snd_calls.h"
#include "aviora_paths.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "aircraft/aircraft.h"
#include "tests/platform/test_support.h"

namespace snd_wav_test {

namespace fs = std::filesystem;

namespace {

std::string run(const std::string& cmd)
{
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    return out;
}

class SoundLoader : public SoundTest {
protected:
    fs::path dir, fx;

    void SetUp() override
    {
        SoundTest::SetUp();
        dir = fs::current_path();
        fx = dir / "fx";
        if (!fs::exists(fx / "bits12.wav")) {
            ASSERT_EQ(std::system(("python3 " + std::string(AVIORA_SOURCE_DIR) + "/tests/cockpit_io/wav_fixtures.py '" +
                                   fx.string() + "'")
                                      .c_str()),
                      0);
        }
        fs::remove_all(dir / "acf");
        fs::remove_all(dir / "bundled");
        fs::create_directories(dir / "acf");
        std::snprintf(veh[0].path, sizeof veh[0].path, "%s/acf/Trainer.acf", dir.c_str());
        std::snprintf(veh[0].name, sizeof veh[0].name, "Trainer.acf");
        app_path = dir.string() + "/";
        wav_path = dir.string() + "/bundled:";
    }

    void put(const std::string& fixture, const fs::path& to)
    {
        fs::create_directories(to.parent_path());
        fs::copy_file(fx / fixture, to, fs::copy_options::overwrite_existing);
    }
};

const std::string kShape = "This sound file is not 1 or 2 channels of 8 or 16 bits, so it cannot play:|";

TEST_F(SoundLoader, TakesPcmAt22050AndRefusesEveryOtherFileWithItsAlert)
{
    const std::string p = (dir / "acf/sounds/alert/Trainer ").string();
    struct Case {
        const char* fixture;
        std::string alert;  // empty: the file loads
        const char* fill;
        float duration;
    } cases[] = {
        {"list_chunk.wav", "", "fill 46 22050 1x16 22050", 1.0f},  // 0.5 s: twice its playing time
        {"tone_1s.wav", "", "fill 46 44100 1x16 22050", 2.0f},
        {"stereo8.wav", "", "fill 46 11024 2x8 22050", 11024.0f / 22050.0f},
        {"fmt22.wav", "", "fill 46 22050 1x16 22050", 1.0f},
        {"rate44100.wav",
         "This sound is not saved at 22050 hz! WAVs must be saved at 22050 hz! Open this sound with any sound "
         "editing program and save it with a frequency of 22050 hz!|In Windows, you can use SoundRecorder, which "
         "comes with windws and can be run from START:PROGRAMS:ACCESSORIES. Mac users SoundEdit or SoundApp.|"
         "Notify the designer of this airplane that their sounds are not all saved at 22050 hz, like they must "
         "be!|" +
             p + "rate44100.wav",
         "", 0},
        {"fmt40.wav", "The sound file is not a PCM file!|It must be!||" + p + "fmt40.wav", "", 0},
        // no sound output plays them: refused before the output is asked
        {"channels0.wav", kShape + p + "channels0.wav||", "", 0},
        {"bits12.wav", kShape + p + "bits12.wav||", "", 0},
        {"alaw.wav", "The sound file is not a PCM file!|It must be!||" + p + "alaw.wav", "", 0},
        {"fmt14.wav", "Failed to read format chunk opening sound.|" + p + "fmt14.wav||", "", 0},
        {"no_data.wav", "WAVE file has no data chunk.|" + p + "no_data.wav||", "", 0},
        {"empty_data.wav", "The sound-file data chunk has no data.|" + p + "empty_data.wav||", "", 0},
        // 4 GB announced, 64 bytes there: refused before anything is allocated
        {"data_past_end.wav", "Failed to read data chunk opening sound.|" + p + "data_past_end.wav||", "", 0},
        {"not_riff.wav", "This is not a RIFF file.|" + p + "not_riff.wav||", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        put(c.fixture, p + c.fixture);
        snd_alerts.clear();
        snd_calls.clear();
        snd.buffer_inited[46] = 0;
        SOUND_fill_buffer(46, "alert:", c.fixture);
        if (c.alert.empty()) {
            EXPECT_TRUE(snd_alerts.empty()) << snd_alerts[0];
            EXPECT_EQ(snd_calls, (std::vector<std::string>{c.fill}));
            EXPECT_EQ(snd.buffer_inited[46], 1);
            EXPECT_FLOAT_EQ(snd.sound_duration[46], c.duration);
        } else {
            EXPECT_EQ(snd_alerts, (std::vector<std::string>{c.alert}));
            EXPECT_TRUE(snd_calls.empty());
            EXPECT_EQ(snd.buffer_inited[46], 0);
        }
    }
}

TEST_F(SoundLoader, TheFilesItTakesReadAlikeInPythonsWaveAndSoxi)
{
    struct Case {
        const char* fixture;
        const char* fill;
    } cases[] = {{"list_chunk.wav", "fill 46 22050 1x16 22050"},
                 {"tone_1s.wav", "fill 46 44100 1x16 22050"},
                 {"stereo8.wav", "fill 46 11024 2x8 22050"}};
    for (const Case& c : cases) {
        const std::string f = (fx / c.fixture).string();
        // frames × channels × bytes per sample, and the rate
        const std::string py = run(
            "python3 -c \"import wave,sys; w=wave.open(sys.argv[1]); "
            "print('fill 46 %d %dx%d %d' % (w.getnframes()*w.getnchannels()*w.getsampwidth(),"
            " w.getnchannels(), 8*w.getsampwidth(), w.getframerate()), end='')\" '" +
            f + "'");
        EXPECT_EQ(py, c.fill) << c.fixture;
        put(c.fixture, dir / "acf/sounds/alert/Trainer x.wav");
        snd_calls.clear();
        SOUND_fill_buffer(46, "alert:", "x.wav");
        EXPECT_EQ(snd_calls, (std::vector<std::string>{c.fill}));
        // The slot's duration counts bytes: for 16-bit mono twice what soxi plays.
        const float soxi = std::stof(run("soxi -D '" + f + "'"));
        const std::string bits = run("soxi -b '" + f + "'");
        const std::string chans = run("soxi -c '" + f + "'");
        EXPECT_NEAR(snd.sound_duration[46], soxi * std::stoi(bits) / 8 * std::stoi(chans), 1e-3) << c.fixture;
    }
}

TEST_F(SoundLoader, LooksForTheAircraftsOwnSoundInItsFolderThenTheBundledOne)
{
    struct Case {
        const char* name;               // aircraft file name
        bool in_folder, flat, bundled;  // which of the three files exist
        float duration;                 // of the file taken; 0 for the alert
    } cases[] = {
        {"Trainer.acf", true, true, true, 2.0f},
        {"Trainer.acf", false, true, true, 1.0f},
        {"Trainer.acf", false, false, true, 11024.0f / 22050.0f},
        {"Trainer.acf", false, false, false, 0.0f},
        {"Jet", true, false, false, 2.0f},  // a name of four characters or fewer is used whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.in_folder ? " folder" : "") + (c.flat ? " flat" : "") +
                     (c.bundled ? " bundled" : ""));
        fs::remove_all(dir / "acf");
        fs::remove_all(dir / "bundled");
        std::snprintf(veh[0].name, sizeof veh[0].name, "%s", c.name);
        const std::string stem = std::string(c.name).size() > 4 ? "Trainer" : c.name;
        if (c.in_folder) put("tone_1s.wav", dir / "acf/sounds/engine" / (stem + " engn1.wav"));
        if (c.flat) put("list_chunk.wav", dir / "acf/sounds" / (stem + " engn1.wav"));
        if (c.bundled) put("stereo8.wav", dir / "bundled/engine/ENGINE_RECIPROCATING.wav");
        snd_alerts.clear();
        snd.buffer_inited[0] = 0;
        SOUND_fill_buffer(0, "engine:", "ENGINE_RECIPROCATING.wav");
        if (c.duration > 0) {
            EXPECT_TRUE(snd_alerts.empty());
            EXPECT_FLOAT_EQ(snd.sound_duration[0], c.duration);
        } else {
            EXPECT_EQ(snd_alerts, (std::vector<std::string>{"Cannot open a certain sound file!|" + dir.string() +
                                                            "/bundled/engine/ENGINE_RECIPROCATING.wav||"}));
        }
    }
}

// An installation file that will not open, shared by several slots (one
// engine file serves every engine): each slot is left empty and each try
// logged, and the user sees the message once.
TEST_F(SoundLoader, AFileMissingForSeveralSlotsLeavesThemEmptyAndIsShownOnce)
{
    std::remove("Error.out");
    for (int slot : {0, 1, 2}) {
        give_sound(slot, 1.0f);
        SOUND_fill_buffer(slot, "engine:", "ENGINE_GONE.wav");
        EXPECT_EQ(snd.buffer_inited[slot], 0) << slot;
    }
    EXPECT_EQ(snd_alerts, (std::vector<std::string>{"Cannot open a certain sound file!|" + dir.string() +
                                                    "/bundled/engine/ENGINE_GONE.wav||"}));
    const std::string log = read_file("Error.out");
    size_t n = 0;
    for (size_t at = log.find("Cannot open a certain sound file!"); at != std::string::npos;
         at = log.find("Cannot open a certain sound file!", at + 1))
        n++;
    EXPECT_EQ(n, 3u) << log;
}

// Two damaged files, one of them shared by two slots: each is named once,
// and the second is not lost behind the first.
TEST_F(SoundLoader, EachDamagedFileIsNamedOnce)
{
    put("channels0.wav", dir / "bundled/damaged/channels0.wav");
    put("bits12.wav", dir / "bundled/damaged/bits12.wav");
    snd_alerts.clear();
    const std::pair<int, const char*> loads[] = {{46, "channels0.wav"}, {47, "channels0.wav"}, {48, "bits12.wav"}};
    for (const auto& [slot, file] : loads) {
        SOUND_fill_buffer(slot, "damaged:", file);
        EXPECT_EQ(snd.buffer_inited[slot], 0) << slot;
    }
    EXPECT_EQ(snd_alerts, (std::vector<std::string>{kShape + dir.string() + "/bundled/damaged/channels0.wav||",
                                                    kShape + dir.string() + "/bundled/damaged/bits12.wav||"}));
}

TEST_F(SoundLoader, RecorderAndNetworkSlotsTakeOnlyPathsInsideTheProgramFolderAndRunOn)
{
    app_path = (dir / "app").string() + "/";
    put("tone_1s.wav", dir / "app/snd/good.wav");
    put("list_chunk.wav", dir / "outside.wav");
    put("not_riff.wav", dir / "app/snd/bad.wav");
    std::remove("Error.out");
    struct Case {
        const char* path;
        bool loads;
        const char* logged;  // the first line written to "Error.out"
    } cases[] = {
        {"snd:good.wav", true, ""},
        {"snd/good.wav", true, ""},
        {"../outside.wav", false, "Cannot open a certain sound file!"},
        {"snd/../../outside.wav", false, "Cannot open a certain sound file!"},
        {"snd:..:..:outside.wav", false, "Cannot open a certain sound file!"},
        {"snd/missing.wav", false, "Cannot open a certain sound file!"},
        {"snd/bad.wav", false, "This is not a RIFF file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The slot held a sound before: a failed load leaves it empty.
        give_sound(150, 1.0f);
        std::remove("Error.out");
        SOUND_fill_buffer(150, "", c.path);
        EXPECT_TRUE(snd_alerts.empty());
        EXPECT_EQ(snd.buffer_inited[150], c.loads ? 1 : 0);
        const std::string log = read_file("Error.out");
        if (c.loads) {
            EXPECT_FLOAT_EQ(snd.sound_duration[150], 2.0f);
            EXPECT_EQ(log, "");
        } else {
            EXPECT_EQ(log.substr(0, log.find('\n')), c.logged) << log;
        }
    }
}

}  // namespace

}  // namespace snd_wav_test
