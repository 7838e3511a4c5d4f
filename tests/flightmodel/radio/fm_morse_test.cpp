// The Morse ident player: element timing, repetition, which receivers
// sound, identifiers that make no sound, and the letter patterns against
// the international Morse code recommendation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "tests/flightmodel/fm_ground_fixture.h"

namespace {

constexpr int dot_slot = 64;
constexpr int dash_slot = 65;

struct heard {
    float time;  // real time of the frame that played it
    char sign;   // '.' or '-'
};

class MorseIdent : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(static_cast<void*>(&nav), 0, sizeof nav);
        std::memset(static_cast<void*>(veh), 0, sizeof veh);
        std::memset(static_cast<void*>(&morse), 0, sizeof morse);
        veh[0].beaconEQ = 1;
        mnw.real_time = 0.0f;
        fm_sounds.clear();
    }

    static void tune(int slot, int type, const char* id, int id_len = -1)
    {
        nav.audio_sel = slot;
        nav.nav_type[slot] = type;
        std::memset(nav.nav_id[slot], 0, NAV_ID_DIM);
        std::memcpy(nav.nav_id[slot], id, id_len < 0 ? std::strlen(id) : size_t(id_len));
    }

    // Frames of dt from t0 up to t1 (each time computed afresh); the dots
    // and dashes played, with the frame time that played them.
    static std::vector<heard> run(float t0, float t1, float dt = 0.001f)
    {
        std::vector<heard> out;
        for (int n = 0;; n++) {
            const float t = t0 + float(n) * dt;
            if (t > t1) break;
            mnw.real_time = t;
            const size_t before = fm_sounds.size();
            morse.manage();
            for (size_t k = before; k < fm_sounds.size(); k++) {
                const fm_sound_call& s = fm_sounds[k];
                EXPECT_TRUE(s.index == dot_slot || s.index == dash_slot) << s.index;
                EXPECT_EQ(s.pitch, 1.0f);
                EXPECT_EQ(s.volume, 1.0f);
                out.push_back({t, s.index == dot_slot ? '.' : '-'});
            }
        }
        return out;
    }

    static std::string signs(const std::vector<heard>& h)
    {
        std::string s;
        for (const heard& x : h) s += x.sign;
        return s;
    }
};

TEST_F(MorseIdent, ElementsStartOnTheirTimesAndTheIdentRepeats)
{
    tune(0, 3, "ABC");
    const float t = 10.0f;
    const std::vector<heard> h = run(t, t + 12.0f);
    // A, gap, B, gap, C, two gaps for the missing fourth character
    const struct {
        float at;
        char sign;
    } expect[] = {{0.0f, '.'}, {0.4f, '-'}, {1.8f, '-'}, {2.6f, '.'}, {3.0f, '.'}, {3.4f, '.'}, {4.4f, '-'}, {5.2f, '.'}, {5.6f, '-'}, {6.4f, '.'}};
    ASSERT_GE(h.size(), std::size(expect) + 1);
    for (size_t k = 0; k < std::size(expect); k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(h[k].sign, expect[k].sign);
        // an element sounds in the first frame after its start
        // (the start times add up in single precision)
        EXPECT_GT(h[k].time, t + expect[k].at - 1e-4f);
        EXPECT_LE(h[k].time, t + expect[k].at + 0.0021f);
    }
    // the last gap starts at t + 7.4; 3 s later the next ident is built and
    // its first dot sounds one frame after that
    EXPECT_EQ(h[std::size(expect)].sign, '.');
    EXPECT_GT(h[std::size(expect)].time, t + 10.4f);
    EXPECT_LE(h[std::size(expect)].time, t + 10.4f + 0.0031f);
}

TEST_F(MorseIdent, ReceiversAndIdentifiersThatSoundNothing)
{
    struct row {
        const char* what;
        int audio_sel;
        int tuned_slot, type;
        const char* id;
        int beacon;
    };
    const row rows[] = {
        {"GPS slot", 4, 4, 22, "ABC", 1},
        {"receiver selected but nothing tuned", 0, 1, 3, "ABC", 1},
        {"tuned station not selected", 1, 0, 3, "ABC", 1},
        {"no ident equipment", 0, 0, 3, "ABC", 0},
        {"digits", 0, 0, 3, "1234", 1},
        {"lower case", 0, 0, 3, "abc", 1},
        {"neighbours of A and Z", 2, 2, 2, "@[`{", 1},
        {"bytes above 127", 5, 5, 12, "\xc1\xc2\xff\x80", 1},
        {"empty", 0, 0, 3, "", 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        veh[0].beaconEQ = r.beacon;
        tune(r.tuned_slot, r.type, r.id);
        nav.audio_sel = r.audio_sel;
        EXPECT_TRUE(run(5.0f, 30.0f, 0.01f).empty());
    }
}

TEST_F(MorseIdent, OnlyCapitalLettersBeforeTheTerminatorSound)
{
    struct row {
        const char* what;
        const char* id;
        int len;
        const char* signs;
    };
    const row rows[] = {
        {"digit before a letter", "9E", 2, "."},
        {"blank between letters", "E T", 3, ".-"},
        {"letters after the terminator", "E\0TT", 4, "."},
        {"only the first four characters", "EEEET", 5, "...."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        tune(0, 3, r.id, r.len);
        // one ident only: the next is built no earlier than 3.6 s after
        EXPECT_EQ(signs(run(5.0f, 8.5f)), r.signs);
    }
}

TEST_F(MorseIdent, TwoLettersStillGetFourGaps)
{
    tune(1, 3, "ET");
    const std::vector<heard> h = run(10.0f, 16.5f);
    ASSERT_EQ(signs(h), ".-.");
    // E 0.4 s, gap, T 0.8 s, gap, two gaps of the missing characters: the
    // last gap starts at 3.0 s and the next ident is built 3 s later
    EXPECT_GT(h[1].time, 11.0f);
    EXPECT_LE(h[1].time, 11.0021f);
    EXPECT_GT(h[2].time, 16.0f);
    EXPECT_LE(h[2].time, 16.0031f);
}

TEST_F(MorseIdent, QueuedElementsPlayAfterTheEquipmentFlagClears)
{
    tune(0, 3, "ABC");
    EXPECT_EQ(signs(run(10.0f, 10.5f)), ".-");
    veh[0].beaconEQ = 0;
    EXPECT_EQ(signs(run(10.5f, 40.0f, 0.01f)), "-...-.-.");
}

TEST_F(MorseIdent, ChangingTheStationLetsTheIdentFinish)
{
    tune(0, 3, "ABC");
    EXPECT_EQ(signs(run(10.0f, 10.5f)), ".-");
    tune(0, 3, "T");
    // the rest of ABC, then T built 3 s after ABC's last gap
    EXPECT_EQ(signs(run(10.5f, 21.0f)), "-...-.-.-");
}

// Identifiers of four letters of four elements each fill every element, and
// the last gap still needs the start time after it.
TEST_F(MorseIdent, FourLongLettersPlayAndRepeat)
{
    struct row {
        const char* id;
        const char* ident;
    };
    const row rows[] = {
        {"BCFH", "-...-.-...-....."},
        {"YYYY", "-.---.---.---.--"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.id);
        SetUp();
        tune(0, 3, r.id);
        const std::vector<heard> h = run(10.0f, 43.0f, 0.002f);
        const std::string one = r.ident;
        ASSERT_EQ(one.size(), 16u);
        EXPECT_EQ(signs(h).substr(0, 33), one + one + one[0]);
        ASSERT_GE(h.size(), 33u);
        // each ident is 4 x 0.6 s of gaps plus its elements, then 3 s from
        // the last gap's start to the next
        float length = 4 * 0.6f;
        for (char c : one) length += c == '.' ? 0.4f : 0.8f;
        const float period = length - 0.6f + 3.0f;
        EXPECT_NEAR(h[16].time - h[0].time, period, 0.0045f);
        EXPECT_NEAR(h[32].time - h[16].time, period, 0.0045f);
    }
}

// The letters as ITU-R M.1677-1 (International Morse code) gives them.
TEST_F(MorseIdent, LettersFollowTheInternationalCode)
{
    const struct {
        char letter;
        const char* code;
    } itu[] = {
        {'A', ".-"},
        {'B', "-..."},
        {'C', "-.-."},
        {'D', "-.."},
        {'E', "."},
        {'F', "..-."},
        {'G', "--."},
        {'H', "...."},
        {'I', ".."},
        {'J', ".---"},
        {'K', "-.-"},
        {'L', ".-.."},
        {'M', "--"},
        {'N', "-."},
        {'O', "---"},
        {'P', ".--."},
        {'Q', "--.-"},
        {'R', ".-."},
        {'S', "..."},
        {'T', "-"},
        {'U', "..-"},
        {'V', "...-"},
        {'W', ".--"},
        {'X', "-..-"},
        {'Y', "-.--"},
        {'Z', "--.."},
    };
    ASSERT_EQ(std::size(itu), 26u);
    for (const auto& l : itu) {
        SCOPED_TRACE(l.letter);
        SetUp();
        const char id[2] = {l.letter, 0};
        tune(0, 2, id);
        EXPECT_EQ(signs(run(5.0f, 8.5f, 0.01f)), l.code);
    }
}

}  // namespace
