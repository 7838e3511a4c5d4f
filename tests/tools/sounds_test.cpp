// The generated sounds: every name the loaders ask for, spelled as they ask
// and in the one format they take; loops that run through their seam; engines
// that sound different; marker and ident tones on frequency and keyed to fit
// their lights; spoken callouts' length and level; the radio chatter folder;
// the size of the set; and that the generator gives the same bytes every time.
#include <gtest/gtest.h>

#include "tests/platform/test_support.h"
#include "cockpit_io/cockpit_io.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "aviora_paths.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSounds = fs::path(AVIORA_APP_DIR) / "Resources" / "sounds";
const std::string kGenerator = std::string(AVIORA_BUILD_DIR) + "/tools/sounds/make_sounds";
constexpr double kRate = 22050;

// ---- reading a sound -------------------------------------------------------

struct Sound {
    std::string error;  // empty when the file reads as the loader reads it
    unsigned tag = 0, channels = 0, bits = 0, align = 0;
    uint32_t rate = 0, byte_rate = 0;
    bool sizes_agree = false;  // RIFF and data sizes match the file
    std::vector<double> s;     // samples, -1 … 1
    double seconds() const { return s.size() / kRate; }
};

uint32_t le(const std::vector<unsigned char>& b, size_t at, int n)
{
    uint32_t v = 0;
    for (int k = 0; k < n; ++k) v |= static_cast<uint32_t>(b[at + k]) << (8 * k);
    return v;
}

// The loader finds its tags by scanning bytes, not by walking chunks: RIFF,
// then WAVE, then "fmt " with its size and record, then "data" with its size.
size_t find_tag(const std::vector<unsigned char>& b, size_t from, const char* tag)
{
    for (size_t i = from; i + 4 <= b.size(); ++i)
        if (std::equal(tag, tag + 4, b.begin() + i)) return i + 4;
    return std::string::npos;
}

Sound read_sound(const fs::path& path)
{
    Sound snd;
    const std::vector<unsigned char> b = read_bytes(path);
    size_t at = find_tag(b, 0, "RIFF");
    if (at == std::string::npos) return snd.error = "not a RIFF file", snd;
    if ((at = find_tag(b, at, "WAVE")) == std::string::npos) return snd.error = "not a WAVE file", snd;
    if ((at = find_tag(b, at, "fmt ")) == std::string::npos) return snd.error = "no fmt chunk", snd;
    if (at + 4 + 16 > b.size()) return snd.error = "short format chunk", snd;
    const uint32_t fmt_size = le(b, at, 4);
    at += 4;
    snd.tag = le(b, at, 2);
    snd.channels = le(b, at + 2, 2);
    snd.rate = le(b, at + 4, 4);
    snd.byte_rate = le(b, at + 8, 4);
    snd.align = le(b, at + 12, 2);
    snd.bits = le(b, at + 14, 2);
    at += fmt_size;
    if ((at = find_tag(b, at, "data")) == std::string::npos || at + 4 > b.size())
        return snd.error = "no data chunk", snd;
    const uint32_t data = le(b, at, 4);
    at += 4;
    if (data == 0) return snd.error = "empty data chunk", snd;
    if (at + data > b.size()) return snd.error = "data chunk runs past the file", snd;
    snd.sizes_agree = le(b, 4, 4) == b.size() - 8 && at + data == b.size();
    if (snd.bits == 16 && snd.channels == 1)
        for (size_t i = 0; i + 1 < data; i += 2) snd.s.push_back(static_cast<int16_t>(le(b, at + i, 2)) / 32768.0);
    return snd;
}

// Empty when the sound is PCM, 22050 Hz, 16-bit, mono, with honest sizes.
std::string format_fault(const Sound& s)
{
    if (!s.error.empty()) return s.error;
    if (s.tag != 1) return "not PCM";
    if (s.rate != 22050) return "not 22050 Hz";
    if (s.channels != 1 || s.bits != 16 || s.align != 2 || s.byte_rate != 44100) return "not 16-bit mono";
    if (!s.sizes_agree) return "chunk sizes do not match the file";
    return "";
}

Sound load(const std::string& folder, const std::string& name)
{
    Sound s = read_sound(kSounds / folder / name);
    const std::string fault = format_fault(s);
    if (!fault.empty()) ADD_FAILURE() << folder << "/" << name << ": " << fault;
    return s;
}

// ---- measuring a sound -----------------------------------------------------

double peak(const std::vector<double>& s)
{
    double p = 0;
    for (double x : s) p = std::max(p, std::fabs(x));
    return p;
}

double rms(const std::vector<double>& s, size_t from, size_t to)
{
    double e = 0;
    for (size_t i = from; i < to; ++i) e += s[i] * s[i];
    return std::sqrt(e / std::max<size_t>(1, to - from));
}

// Power spectrum through a radix-2 FFT, zero-padded to at least `min_len`;
// bin k lies at k × kRate / size.
std::vector<double> power_spectrum(const std::vector<double>& s, size_t min_len = 0)
{
    size_t n = 1;
    while (n < std::max(s.size(), min_len)) n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < s.size(); ++i) a[i] = s[i];
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * M_PI / len);
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    std::vector<double> p(n / 2 + 1);
    for (size_t k = 0; k <= n / 2; ++k) p[k] = std::norm(a[k]);
    return p;
}

double bin_hz(const std::vector<double>& p, size_t k) { return k * kRate / (2.0 * (p.size() - 1)); }

double dominant_hz(const std::vector<double>& s, size_t min_len = 0)
{
    const std::vector<double> p = power_spectrum(s, min_len);
    return bin_hz(p, std::max_element(p.begin() + 1, p.end()) - p.begin());
}

// Share of the energy between lo and hi Hz.
double energy_share(const std::vector<double>& p, double lo, double hi)
{
    double in = 0, all = 0;
    for (size_t k = 1; k < p.size(); ++k) {
        all += p[k];
        if (bin_hz(p, k) >= lo && bin_hz(p, k) < hi) in += p[k];
    }
    return in / all;
}

// Energy per third-octave band from 25 Hz up, as shares of the whole.
std::vector<double> band_profile(const std::vector<double>& s)
{
    const std::vector<double> p = power_spectrum(s);
    std::vector<double> bands;
    for (double lo = 25; lo < 11000; lo *= std::pow(2.0, 1.0 / 3)) bands.push_back(energy_share(p, lo, lo * std::pow(2.0, 1.0 / 3)));
    return bands;
}

// A loop is seamless when the step from its last sample to its first is no
// larger than the largest step inside it, and its level, taken over 20 ms,
// changes no more from the end into the start than anywhere inside it.
std::string seam_fault(const std::vector<double>& s)
{
    double largest = 0;
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    const double seam = std::fabs(s.front() - s.back());
    if (seam > largest) return "seam step " + std::to_string(seam) + " above the largest inner step " + std::to_string(largest);
    const size_t w = static_cast<size_t>(0.02 * kRate);
    double inner = 0;
    for (size_t p = 0; p + 2 * w <= s.size(); p += w / 4)
        inner = std::max(inner, std::fabs(rms(s, p, p + w) - rms(s, p + w, p + 2 * w)));
    const double jump = std::fabs(rms(s, s.size() - w, s.size()) - rms(s, 0, w));
    if (jump > inner * 1.05)
        return "level jumps at the seam by " + std::to_string(jump) + ", inside at most " + std::to_string(inner);
    return "";
}

// The first and last sample louder than `threshold`, in seconds.
std::pair<double, double> sounding_span(const std::vector<double>& s, double threshold)
{
    size_t first = s.size(), last = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (std::fabs(s[i]) > threshold) first = std::min(first, i), last = i;
    }
    return {first / kRate, last / kRate};
}

// ---- the names the loaders ask for -------------------------------------------

struct Named {
    const char* folder;
    const char* name;
    bool loops;  // the slot plays as an endless loop
};

const Named kNamed[] = {
    {"engine", "ENGINE_RECIPROCATING.wav", true},
    {"engine", "ENGINE_TURBOPROP.wav", true},
    {"engine", "ENGINE_ELECTRIC.wav", true},
    {"engine", "ENGINE_LO_BYPASS_JET.wav", true},
    {"engine", "ENGINE_HI_BYPASS_JET.wav", true},
    {"engine", "ENGINE_ROCKET.wav", true},
    {"engine", "PROPELLER_OF_AIRPLANE.wav", true},
    {"engine", "PROPELLER_OF_GYRO.wav", true},
    {"engine", "PROPELLER_OF_LIFTFAN.wav", true},
    {"engine", "PROPELLER_OF_HELO.wav", true},
    {"engine", "STARTER_RECIP.WAV", false},
    {"engine", "STARTER_TURBOPROP.WAV", false},
    {"engine", "STARTER_JET.WAV", false},
    {"engine", "AFTERBURNER.WAV", true},
    {"engine", "REVERSE_THRUST.WAV", true},
    {"alert", "10ft.wav", false},
    {"alert", "20ft.wav", false},
    {"alert", "30ft.wav", false},
    {"alert", "40ft.wav", false},
    {"alert", "50ft.wav", false},
    {"alert", "100ft.wav", false},
    {"alert", "200ft.wav", false},
    {"alert", "300ft.wav", false},
    {"alert", "400ft.wav", false},
    {"alert", "500ft.wav", false},
    {"alert", "1000ft.wav", false},
    {"alert", "caut.wav", false},
    {"alert", "glid.wav", false},
    {"alert", "gwrn.wav", false},
    {"alert", "mini.wav", false},
    {"alert", "pull.wav", false},
    {"alert", "sink.wav", false},
    {"alert", "tcas.wav", false},
    {"alert", "wshr.wav", false},
    {"contact", "BOOM1.WAV", false},
    {"contact", "BOOM2.WAV", false},
    {"contact", "BOOM3.WAV", false},
    {"contact", "BOOM4.WAV", false},
    {"contact", "LAND_WATER.WAV", false},
    {"contact", "ROLL_GROUND.WAV", true},
    {"contact", "ROLL_RUNWAY.WAV", true},
    {"contact", "skid_dry.wav", true},
    {"contact", "skid_wet.wav", true},
    {"systems", "climb.wav", true},
    {"systems", "descend.wav", true},
    {"systems", "dash_MIDDLE.WAV", false},
    {"systems", "dash_OUTER.WAV", false},
    {"systems", "dot_INNER.WAV", false},
    {"systems", "dot_MIDDLE.WAV", false},
    {"systems", "mdot.wav", false},
    {"systems", "mdas.wav", false},
    {"systems", "stall.wav", true},
    {"systems", "gear_warn.wav", true},
    {"systems", "flap.wav", true},
    {"systems", "gear.wav", false},
    {"systems", "click.wav", false},
    {"weather", "hail_impact.wav", false},
    {"weather", "hail.wav", true},
    {"weather", "rain.wav", true},
    {"weather", "thunder.wav", false},
    {"weather", "wind.wav", true},
};

TEST(SoundFiles, EveryNameTheLoadersAskForIsThereInItsSpellingAndFormat)
{
    std::map<std::string, std::set<std::string>> wanted;
    for (const Named& n : kNamed) wanted[n.folder].insert(n.name);
    for (const auto& [folder, names] : wanted) {
        // Listed, not opened: opening would succeed for a name in another case.
        std::set<std::string> present;
        for (const auto& e : fs::directory_iterator(kSounds / folder)) present.insert(e.path().filename().string());
        EXPECT_EQ(present, names) << folder;
        for (const std::string& name : names) {
            const Sound s = read_sound(kSounds / folder / name);
            EXPECT_EQ(format_fault(s), "") << folder << "/" << name;
            EXPECT_GT(peak(s.s), 0.05) << folder << "/" << name << " is silent";
        }
    }
}

// Every bundled file, radio chatter included, goes through the simulator's
// own sound loader as a recorder sound (whose refusal is logged, not fatal)
// on OpenAL Soft's silent output, and nothing is logged.
TEST(SoundFiles, EveryFileLoadsThroughTheSoundLoader)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    mnw.sound_avail = mnw.sound_on = SOUND_init();
    ASSERT_EQ(mnw.sound_avail, 1);
    app_path = std::string(AVIORA_APP_DIR) + "/";
    std::remove("Error.out");
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(kSounds)) {
        if (!e.is_regular_file()) continue;
        SOUND_fill_buffer(121, "", fs::relative(e.path(), AVIORA_APP_DIR).string());
        files++;
    }
    EXPECT_GT(files, 50);
    EXPECT_EQ(read_file("Error.out"), "");
    SOUND_close();
}

TEST(SoundFiles, LoopsRunThroughTheirSeam)
{
    // The check itself: a tone cut mid-cycle, and one that fades out, fail it.
    std::vector<double> cut(5000), faded(5000);
    for (size_t i = 0; i < cut.size(); ++i) {
        cut[i] = 0.5 * std::sin(2 * M_PI * 440.5 * i / kRate);
        faded[i] = 0.5 * std::sin(2 * M_PI * 441 * i / kRate) * (1 - i / 5000.0);
    }
    EXPECT_NE(seam_fault(cut), "");
    EXPECT_NE(seam_fault(faded), "");

    for (const Named& n : kNamed) {
        if (!n.loops) continue;
        const Sound s = load(n.folder, n.name);
        ASSERT_GT(s.seconds(), 0.3) << n.name;
        EXPECT_EQ(seam_fault(s.s), "") << n.folder << "/" << n.name;
    }
}

TEST(SoundFiles, EnginesSoundDifferent)
{
    const Sound recip = load("engine", "ENGINE_RECIPROCATING.wav");
    EXPECT_LT(dominant_hz(recip.s), 200.0);
    for (const char* jet : {"ENGINE_LO_BYPASS_JET.wav", "ENGINE_HI_BYPASS_JET.wav"})
        EXPECT_GT(energy_share(power_spectrum(load("engine", jet).s), 1000, 1e9), 0.5) << jet;

    // Within the engine loops and within the propeller loops no two share a
    // spectrum: their third-octave profiles differ by a good share of energy.
    const std::vector<std::vector<const char*>> groups = {
        {"ENGINE_RECIPROCATING.wav", "ENGINE_TURBOPROP.wav", "ENGINE_ELECTRIC.wav",
         "ENGINE_LO_BYPASS_JET.wav", "ENGINE_HI_BYPASS_JET.wav", "ENGINE_ROCKET.wav"},
        {"PROPELLER_OF_AIRPLANE.wav", "PROPELLER_OF_GYRO.wav", "PROPELLER_OF_LIFTFAN.wav",
         "PROPELLER_OF_HELO.wav"}};
    for (const auto& group : groups) {
        std::vector<std::vector<double>> profiles;
        for (const char* name : group) profiles.push_back(band_profile(load("engine", name).s));
        for (size_t a = 0; a < group.size(); ++a) {
            for (size_t b = a + 1; b < group.size(); ++b) {
                double apart = 0;
                for (size_t k = 0; k < profiles[a].size(); ++k) apart += std::fabs(profiles[a][k] - profiles[b][k]);
                EXPECT_GT(apart, 0.5) << group[a] << " and " << group[b];
            }
        }
    }
}

TEST(SoundFiles, MarkerAndIdentTonesAreOnFrequencyAndFitTheirKeying)
{
    // Once-only sounds share a channel that stays busy for twice a file's
    // playing time, so each element must end within half the shortest gap to
    // the next element of its pattern (a frame's slack taken off).
    const double frame = 0.05;
    const struct {
        const char* name;
        double hz;  // 0: not fixed here
        double min_s, max_s;
    } tones[] = {
        {"dash_OUTER.WAV", 400, 0.25, (0.9 - frame) / 2},   // dashes
        {"dot_MIDDLE.WAV", 1300, 0.04, (0.3 - frame) / 2},  // dot, dash 0.3 s later
        {"dash_MIDDLE.WAV", 1300, 0.2, (0.6 - frame) / 2},  // dash, next dot 0.6 s later
        {"dot_INNER.WAV", 3000, 0.04, (0.3 - frame) / 2},   // dots
        {"mdot.wav", 0, 0.04, (0.4 - frame) / 2},           // Morse elements 0.4 and
        {"mdas.wav", 0, 0.2, (0.8 - frame) / 2},            // 0.8 s apart
    };
    std::map<std::string, double> pitch, length;
    for (const auto& t : tones) {
        const Sound s = load("systems", t.name);
        pitch[t.name] = dominant_hz(s.s, 1 << 18);
        length[t.name] = s.seconds();
        if (t.hz > 0) {
            EXPECT_NEAR(pitch[t.name], t.hz, 0.01 * t.hz) << t.name;
        }
        EXPECT_GE(s.seconds(), t.min_s) << t.name;
        EXPECT_LE(s.seconds(), t.max_s) << t.name;
        // Keyed, not clicked: the tone rises from and falls to silence.
        EXPECT_LT(std::fabs(s.s.front()) + std::fabs(s.s.back()), 0.02 * peak(s.s)) << t.name;
    }
    EXPECT_NEAR(pitch["mdot.wav"], pitch["mdas.wav"], 0.01 * pitch["mdas.wav"]);
    EXPECT_GE(length["mdas.wav"], 2 * length["mdot.wav"]);
    EXPECT_GE(length["dash_MIDDLE.WAV"], 2 * length["dot_MIDDLE.WAV"]);
}

TEST(SoundFiles, SpokenCalloutsAndTheCautionToneFitTheirSlots)
{
    const char* spoken[] = {"sink.wav", "pull.wav", "gwrn.wav", "glid.wav", "mini.wav", "wshr.wav",
                            "tcas.wav", "1000ft.wav", "500ft.wav", "400ft.wav", "300ft.wav",
                            "200ft.wav", "100ft.wav", "50ft.wav", "40ft.wav", "30ft.wav",
                            "20ft.wav", "10ft.wav", "caut.wav"};
    std::set<std::vector<double>> distinct;
    for (const char* name : spoken) {
        const Sound s = load("alert", name);
        EXPECT_GE(s.seconds(), 0.3) << name;
        EXPECT_LE(s.seconds(), 2.0) << name;
        const double dbfs = 20 * std::log10(peak(s.s));
        EXPECT_GE(dbfs, -3.0) << name;
        EXPECT_LE(dbfs, -1.0) << name;
        // Starts promptly: no long silence before the word.
        EXPECT_LT(sounding_span(s.s, 0.01).first, 0.1) << name;
        // Most of the energy in the band a listener needs for speech.
        EXPECT_GT(energy_share(power_spectrum(s.s), 150, 4000), 0.7) << name;
        distinct.insert(s.s);
    }
    EXPECT_EQ(distinct.size(), std::size(spoken)) << "two callouts say the same";
}

TEST(SoundFiles, RadioChatterFolderHoldsOnlyDistinctRadioPhrases)
{
    std::set<std::vector<double>> distinct;
    int count = 0;
    for (const auto& e : fs::directory_iterator(kSounds / "radio chatter")) {
        const std::string name = e.path().filename().string();
        // The start-up lists folders and ".wav" files and picks among them.
        ASSERT_TRUE(e.is_regular_file()) << name;
        ASSERT_GT(name.size(), 4u);
        ASSERT_EQ(name.substr(name.size() - 4), ".wav") << name;
        ASSERT_NE(name[0], '.') << name;
        const Sound s = load("radio chatter", name);
        EXPECT_GE(s.seconds(), 0.5) << name;
        EXPECT_LE(s.seconds(), 4.0) << name;
        // Through a radio: hardly anything outside the speech band, and the
        // hiss and squelch keep the ends from digital silence.
        const std::vector<double> p = power_spectrum(s.s);
        EXPECT_LT(energy_share(p, 0, 250) + energy_share(p, 4000, 1e9), 0.05) << name;
        EXPECT_GT(rms(s.s, s.s.size() - 500, s.s.size()), 1e-3) << name;
        distinct.insert(s.s);
        ++count;
    }
    EXPECT_GE(count, 30);
    EXPECT_LE(count, 50);
    EXPECT_EQ(distinct.size(), static_cast<size_t>(count)) << "two phrases are the same";
}

TEST(SoundFiles, TheWholeSetStaysUnderFiveMegabytes)
{
    uintmax_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(kSounds))
        if (e.is_regular_file()) total += e.file_size();
    EXPECT_LT(total, 5000000u);
}

// ---- the generator -----------------------------------------------------------

// Runs the generator; its standard output in *out, its exit status returned.
int run_generator(const std::string& args, std::string* out)
{
    const std::string cmd = "'" + kGenerator + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[512];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, p)) > 0) out->append(buf, got);
    return pclose(p);
}

// The build's set was made by an earlier run of the generator: one more run
// giving the same bytes shows that it makes the same set every time.
TEST(SoundGenerator, ARunGivesTheSameBytesAsTheBuild)
{
    ASSERT_TRUE(fs::exists(kGenerator)) << kGenerator;
    const fs::path a = fs::absolute("sounds_run");
    fs::remove_all(a);
    std::string out;
    ASSERT_EQ(run_generator("'" + a.string() + "'", &out), 0) << out;
    // It says how long it took.
    EXPECT_NE(out.find(" s\n"), std::string::npos) << out;
    EXPECT_NE(out.find("made in"), std::string::npos) << out;
    // Every file of the build's set, and no other.
    size_t built = 0, made = 0;
    for (const auto& e : fs::recursive_directory_iterator(kSounds)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), AVIORA_APP_DIR);
        EXPECT_EQ(read_bytes(a / rel), read_bytes(e.path())) << rel;
        ++built;
    }
    for (const auto& e : fs::recursive_directory_iterator(a)) made += e.is_regular_file();
    EXPECT_EQ(made, built);
    fs::remove_all(a);
}

TEST(SoundGenerator, FailsLoudlyWhenItCannotWrite)
{
    // A plain file where the program folder should be: nothing can be written.
    const fs::path blocker = fs::absolute("sounds_blocked");
    fs::remove_all(blocker);
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    std::string out;
    EXPECT_NE(run_generator("'" + blocker.string() + "'", &out), 0);
    EXPECT_NE(out.find("make_sounds:"), std::string::npos) << out;
    fs::remove_all(blocker);
}

}  // namespace
