// What is heard: the test program runs itself again with OpenAL Soft's
// wave-file output, plays or speaks, and the file it wrote is measured: the
// pitch of a slot, its level against the volume curve (sox), a loop that
// runs on, a stopped slot, and a spoken text against espeak-ng's own.
#include "tests/cockpit_io/snd_calls.h"
#include "aviora_paths.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/host/host.h"
#include "render/render.h"
#include "tests/platform/test_support.h"

namespace fs = std::filesystem;

namespace {

const char* const heard_child = "AVIORA_SOUND_HEARD_CHILD";
constexpr int heard_rate = 44100;

std::string run(const std::string& cmd)
{
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    return out;
}

// Runs the child test `name` with the wave-file output writing `wav`; its
// exit status.
int run_heard_child(const std::string& name, const fs::path& wav)
{
    const fs::path conf = fs::absolute("heard.conf");
    std::ofstream(conf) << "drivers = wave\nchannels = mono\nsample-type = int16\nfrequency = " << heard_rate
                        << "\n\n[wave]\nfile = " << wav.string() << "\n";
    const pid_t pid = fork();
    if (pid == 0) {
        unsetenv("ALSOFT_DRIVERS");
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv(heard_child, fs::current_path().c_str(), 1);  // the parent's folder
        const std::string filter = "--gtest_filter=" + name;
        const std::string exe = fs::read_symlink("/proc/self/exe").string();
        execl(exe.c_str(), exe.c_str(), filter.c_str(), (char*)nullptr);
        _exit(91);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The samples of a 16-bit mono file at heard_rate, -1 ... 1.
std::vector<double> read_heard(const fs::path& wav)
{
    const std::vector<unsigned char> b = read_bytes(wav);
    std::vector<double> s;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = b[at + 4] | (b[at + 5] << 8) | (b[at + 6] << 16) | ((uint32_t)b[at + 7] << 24);
        if (std::equal(b.begin() + at, b.begin() + at + 4, "data")) {
            for (size_t i = at + 8; i + 1 < std::min<size_t>(b.size(), at + 8 + size); i += 2)
                s.push_back((int16_t)(b[i] | (b[i + 1] << 8)) / 32768.0);
            break;
        }
        at += 8 + size;
    }
    return s;
}

// First sample above the noise floor.
size_t onset(const std::vector<double>& s)
{
    for (size_t i = 0; i < s.size(); i++)
        if (std::fabs(s[i]) > 1e-3) return i;
    return s.size();
}

// The strongest frequency (1-Hz steps) of the samples between the times.
double peak_hz(const std::vector<double>& s, double from, double to)
{
    const size_t a = (size_t)(from * heard_rate), b = std::min(s.size(), (size_t)(to * heard_rate));
    double best = 0, best_hz = 0;
    for (int hz = 100; hz <= 2000; hz++) {
        double re = 0, im = 0;
        const double w = 2 * M_PI * hz / heard_rate;
        for (size_t i = a; i < b; i++) {
            re += s[i] * std::cos(w * i);
            im += s[i] * std::sin(w * i);
        }
        if (re * re + im * im > best) best = re * re + im * im, best_hz = hz;
    }
    return best_hz;
}

// sox's RMS amplitude of the file between the times.
double sox_rms(const fs::path& wav, double from, double len)
{
    const std::string out = run("sox '" + wav.string() + "' -n trim " + std::to_string(from) + " " +
                                std::to_string(len) + " stat 2>&1");
    const size_t at = out.find("RMS     amplitude:");
    return at == std::string::npos ? -1 : std::stod(out.substr(at + 18));
}

// Length in seconds of the file with the silence at both ends cut (sox).
double sox_trimmed_seconds(const fs::path& wav)
{
    const fs::path cut = wav.string() + ".trim.wav";
    run("sox '" + wav.string() + "' '" + cut.string() +
        "' silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse 2>&1");
    const std::string d = run("soxi -D '" + cut.string() + "'");
    return d.empty() ? -1 : std::stod(d);
}

void child_start()
{
    mnw.vol_rat = 1.0f;  // the master volume's 0.5 then the curve
    mnw.sound_on = mnw.sound_avail = SOUND_init();
    mnw.voice_on = mnw.voice_avail = SPEECH_init();
    mnw.headset_on = 0;
    mnw.first_miss_cycle = 0;
    ren.view_is_external = 0;
}

void wait_s(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

const char* const spoken_second = "Cleared to land runway two four.";

TEST(SoundHeardChild, PlaysALoopAtTwoLevelsThenStops)
{
    if (!std::getenv(heard_child)) GTEST_SKIP() << "runs in the child only";
    child_start();
    wav_path = std::string(std::getenv(heard_child)) + "/fx/";
    SOUND_fill_buffer(26, "", "list_chunk.wav");  // 441 Hz, 0.5 s, a loop slot
    if (!snd.buffer_inited[26]) std::exit(5);
    SOUND_play_buffer(26, 2.0f, 1.0f);
    wait_s(1.5);
    SOUND_set_frq_vol(26, 2.0f, 0.25f);
    wait_s(1.5);
    SOUND_stop_buffer(26);
    wait_s(1.0);
    SOUND_close();
    std::exit(0);
}

TEST(SoundHeardChild, SpeaksTwoTextsInARow)
{
    if (!std::getenv(heard_child)) GTEST_SKIP() << "runs in the child only";
    child_start();
    if (!mnw.voice_avail) std::exit(6);
    SPEECH_speakstring("This first text is long enough to be heard for many seconds if it were not cut off.", 1);
    SPEECH_speakstring(spoken_second, 1);
    wait_s(0.5);
    for (int i = 0; i < 200 && HOST_voice_speaking(); i++) wait_s(0.05);
    wait_s(0.5);
    SOUND_close();
    std::exit(0);
}

class SoundHeard : public testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv(heard_child)) GTEST_SKIP();
        if (!fs::exists("fx/list_chunk.wav")) {
            ASSERT_EQ(std::system(("python3 " + std::string(AVIORA_SOURCE_DIR) + "/tests/cockpit_io/wav_fixtures.py fx").c_str()), 0);
        }
    }
};

TEST_F(SoundHeard, ASlotSoundsAtItsPitchAndLevelLoopsOnAndFallsSilentWhenStopped)
{
    const fs::path wav = fs::absolute("loop.wav");
    ASSERT_EQ(run_heard_child("SoundHeardChild.PlaysALoopAtTwoLevelsThenStops", wav), 0);
    const std::vector<double> s = read_heard(wav);
    const size_t i0 = onset(s);
    ASSERT_LT(i0 + 3.5 * heard_rate, s.size()) << "file too short";
    const double t0 = (double)i0 / heard_rate;

    // Ratio 2 of a 441 Hz sound.
    EXPECT_NEAR(peak_hz(s, t0 + 0.3, t0 + 0.8), 882.0, 2.0);

    // vol 1 and vol 0.25: after the master volume 0.5, -14.64 and -32.32 dB.
    const double loud = sox_rms(wav, t0 + 0.2, 1.0);
    const double soft = sox_rms(wav, t0 + 1.8, 1.0);
    ASSERT_GT(loud, 0);
    ASSERT_GT(soft, 0);
    const double curve_db = 20 * std::log10(std::pow(10.0, -1464 / 2000.0) / std::pow(10.0, -3232 / 2000.0));
    EXPECT_NEAR(20 * std::log10(loud / soft), curve_db, 1.0);
    EXPECT_NEAR(curve_db, 17.7, 0.05);

    // The 0.5-s file (0.25 s at ratio 2) sounds on through every tenth of a
    // second until stopped, then nothing.
    for (double t = 0.1; t < 2.8; t += 0.1) EXPECT_GT(sox_rms(wav, t0 + t, 0.1), soft * 0.5) << t;
    EXPECT_LT(sox_rms(wav, t0 + 3.3, 0.4), 1e-4);
}

TEST_F(SoundHeard, OfTwoTextsInARowOnlyTheSecondIsHeardAsEspeakSaysIt)
{
    const fs::path wav = fs::absolute("speech.wav");
    const int rc = run_heard_child("SoundHeardChild.SpeaksTwoTextsInARow", wav);
    if (rc == 6) GTEST_SKIP() << "no espeak-ng voice on this machine";
    ASSERT_EQ(rc, 0);
    const fs::path ref = fs::absolute("espeak.wav");
    run(std::string("espeak-ng -w '") + ref.string() + "' '" + spoken_second + "'");
    const double want = sox_trimmed_seconds(ref);
    const double got = sox_trimmed_seconds(wav);
    ASSERT_GT(want, 0.5);
    EXPECT_NEAR(got, want, 0.05 * want);
}

}  // namespace
