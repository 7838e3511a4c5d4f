// The aircraft load sequence: slot count, default-aircraft fallback, folder
// flags, fuel, jettisonable and fixed load, and what only the user's slot
// gets.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "sim/sim_stg.h"
#include "tests/aircraft/acf_load_fixture.h"
#include "tests/platform/test_support.h"
#include "tests/support/shown_messages.h"
#include "tests/support/text_table.h"

namespace acf_load_test {

// Runs the whole load sequence on files written into a test program folder and checks the slot,
// the shared state and the messages that result. The fixture puts down a sound airfoil and a
// default aircraft with the tail number DEFLT, and keeps a second design that tests alter, write
// and load. The tail number then tells which aircraft ended up in the slot. Damage is made by
// reading a sound file's raw bytes, changing them and writing them back. The language table, the
// alert kind and the stream cyc are shared state, so they must be set before the load that uses
// them.
inline std::string io_test_read(const std::string& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// The temporary stream closes at the end of the statement, so a load that follows at once reads
// all the bytes. It does not create missing folders.
inline void io_test_write(const std::string& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

namespace {

using namespace acf_load_fixture;

// Program paths separate folders with colons; disk_path gives the name that the raw byte helpers
// above need.
constexpr const char* kDefault = "Heavy Metal:Default:Default.acf";

// Tests change design_ first and then call write(), which saves it as it stands at that moment;
// later changes need another write().
class AircraftLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder has to be chosen first, since the files below are written into it.
        use_program_folder();
        write_foil("fixture.afl", 16.0f);
        design_ = std::make_unique<veh_struct>();
        light_single(*design_);
        auto def = std::make_unique<veh_struct>();
        light_single(*def);
        C_to_C("DEFLT", def->tailnum);
        // A failed assertion in SetUp keeps the test body from running, so no test goes on without
        // a default to fall back on.
        ASSERT_NE(write_acf(*def, kDefault), "");
        // The stored path starts at the program folder; a load puts app_path in front of it, as
        // the expected paths in the tests show.
        C_to_C((std::string("Aircraft:") + kDefault).c_str(), stg.def_pln_path);
        C_to_C("Default.acf", stg.def_pln_file);
        stg.numacf = 1;
    }
    std::string write(const std::string& rel) { return write_acf(*design_, rel); }
    std::unique_ptr<veh_struct> design_;
};

// The count becomes the larger of its old value and slot + 1: slot 3 raises 2 to 4, while slot 0
// leaves 5 alone. It does not shrink.
TEST_F(AircraftLoad, SlotCountCoversTheSlotLoaded)
{
    const std::string path = write("Test:plane.acf");
    struct Case {
        int numacf, slot, want;
    } cases[] = {{2, 3, 4}, {5, 0, 5}, {1, 0, 1}, {0, 9, 10}};
    for (const Case& c : cases) {
        stg.numacf = c.numacf;
        load(c.slot, path);
        EXPECT_EQ(stg.numacf, c.want) << c.numacf << " " << c.slot;
    }
}

TEST_F(AircraftLoad, UnreadableFileLoadsTheDefaultAircraft)
{
    const std::string def_path = app_path + "Aircraft:" + kDefault;
    // Two ways to have nothing to read: a path to no file, and an empty path.
    for (const std::string& asked : {acf_path + "Test:missing.acf", std::string()}) {
        // The result is 0 when the default had to stand in and 1 when the aircraft asked for was
        // loaded.
        EXPECT_EQ(load(1, asked), 0) << asked;
        EXPECT_STREQ(veh[1].name, "Default.acf") << asked;
        EXPECT_STREQ(veh[1].path, def_path.c_str()) << asked;
        EXPECT_STREQ(veh[1].tailnum, "DEFLT") << asked;
        EXPECT_EQ(veh[1].is_hm, 1) << asked;  // the flags follow the default's folder
    }
    const std::string path = write("Test:plane.acf");
    EXPECT_EQ(load(1, path), 1);
    EXPECT_STREQ(veh[1].name, "plane.acf");
    EXPECT_STREQ(veh[1].tailnum, "N123");
}

// A saved aircraft that is damaged or cannot be flown -- cut short, or its
// airfoil cut or of random bytes -- is named in one message with the reason,
// and the default aircraft flies; nothing ends the start.
TEST_F(AircraftLoad, DamagedFileIsToldOnceAndTheDefaultAircraftFlies)
{
    const std::string def_path = app_path + "Aircraft:" + kDefault;
    // A separate airfoil for part 0 lets the test damage it without touching fixture.afl.
    name_foils(*design_, 0, "own.afl");
    const std::string path = write("Test:plane.acf");
    ASSERT_NE(path, "");
    const std::string whole = io_test_read(disk_path(path));
    const std::string foil = disk_path(afl_path + "own.afl");
    write_foil("own.afl", 16.0f);
    const std::string foil_whole = io_test_read(foil);
    std::string noise(foil_whole.size(), 0);
    // The noise is computed, so each run sees the same bytes, and it has the length of the real
    // airfoil, so the content and not the size must give it away. The first two bytes are 1 and
    // 223.
    for (size_t i = 0; i < noise.size(); i++) noise[i] = char((i * 7919u + 13u) >> 3);

    struct Case {
        const char* what;
        std::string acf, afl;  // the two files' bytes
        const char* named;     // what the message names
    } cases[] = {
        {"aircraft cut to 5 kB", whole.substr(0, 5000), foil_whole, "plane.acf"},
        {"aircraft cut to its header", whole.substr(0, 20), foil_whole, "plane.acf"},
        {"airfoil cut", whole, foil_whole.substr(0, foil_whole.size() / 2), "own.afl"},
        {"airfoil of random bytes", whole, noise, "own.afl"},
    };
    // told in the words of the language chosen
    const struct {
        const char* lang;
        const char* says;
    } languages[] = {
        {"english", "This aircraft file is damaged or cannot be flown, so I loaded the default aircraft:"},
        {"german", "Diese Flugzeugdatei ist beschaedigt oder nicht flugfaehig, daher wurde das Standardflugzeug geladen:"},
    };
    for (const auto& l : languages)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + l.lang);
            // The table must be in place before the load, which takes the words of its message
            // from it.
            const text_table_scope table(l.lang);
            ASSERT_TRUE(table.loaded());
            // Both files are written anew for each case, since the damage of the case before would
            // otherwise still be on the disk.
            io_test_write(disk_path(path), c.acf);
            io_test_write(foil, c.afl);
            // Messages come out on stderr in the tests, so capturing it shows what the user would
            // be told.
            testing::internal::CaptureStderr();
            EXPECT_EQ(load(1, path), 0);
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_NE(said.find(l.says), std::string::npos) << said;
            EXPECT_NE(said.find(c.named), std::string::npos) << said;
            size_t boxes = 0;
            // Each message carries this title once, so counting the titles counts the messages; a
            // second one would mean the same trouble was told twice.
            for (size_t at = said.find("Skyhold Message"); at != std::string::npos; at = said.find("Skyhold Message", at + 1))
                boxes++;
            EXPECT_EQ(boxes, 1u) << said;
            EXPECT_STREQ(veh[1].path, def_path.c_str());
            EXPECT_STREQ(veh[1].tailnum, "DEFLT");
        }
    // mended, it flies
    io_test_write(disk_path(path), whole);
    io_test_write(foil, foil_whole);
    EXPECT_EQ(load(1, path), 1);
    EXPECT_STREQ(veh[1].name, "plane.acf");
}

// Two of its airfoils damaged: the one message names both, not the first
// alone, as the simulator (airfoil alerts of kind 0) and the other programs
// load it.
TEST_F(AircraftLoad, EveryDamagedAirfoilIsNamedInTheOneMessage)
{
    // Looks for the first fitted part after part 0. Zero can stand for "none found" because part 0
    // already has own.afl and is not searched.
    int second = 0;
    for (int i = 1; i < VEH_AFL && second == 0; i++)
        if (design_->part_eq[i]) second = i;
    ASSERT_GT(second, 0);
    name_foils(*design_, 0, "own.afl");
    name_foils(*design_, second, "second.afl");
    const std::string path = write("Test:plane.acf");
    ASSERT_NE(path, "");
    const text_table_scope table("english");
    ASSERT_TRUE(table.loaded());
    for (const int kind : {0, int(ALERT_MESSAGE)}) {
        SCOPED_TRACE(kind);
        // The alert kind must be set before the load, and the result has to be the same for both
        // kinds.
        afl_alert_type = kind;
        for (const char* foil : {"own.afl", "second.afl"}) {
            // The airfoil is written whole before it is cut; on the second pass the file on the
            // disk is still the half left by the first.
            write_foil(foil, 16.0f);
            const std::string at = disk_path(afl_path + foil);
            const std::string whole = io_test_read(at);
            io_test_write(at, whole.substr(0, whole.size() / 2));
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(load(1, path), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        // Both names in one sentence show that the load goes on checking after the first bad
        // airfoil.
        EXPECT_NE(said.find("The damaged airfoils are own.afl and second.afl."), std::string::npos) << said;
        size_t boxes = 0;
        for (size_t at = said.find("Skyhold Message"); at != std::string::npos;
             at = said.find("Skyhold Message", at + 1))
            boxes++;
        EXPECT_EQ(boxes, 1u) << said;
        EXPECT_STREQ(veh[1].tailnum, "DEFLT");
    }
    // The alert kind outlives the test, so it is put back for the tests that run after this one.
    afl_alert_type = ALERT_MESSAGE;
}

// The default aircraft's own file damaged (cut short, or a design that
// cannot fly): one message naming it, and another bundled aircraft that
// reads sound flies instead, whether the default was asked for or stood in
// for a missing one.
TEST_F(AircraftLoad, DamagedDefaultGivesWayToAnotherBundledAircraft)
{
    const std::string def_path = app_path + "Aircraft:" + kDefault;
    const std::string whole = io_test_read(disk_path(def_path));
    auto other = std::make_unique<veh_struct>();
    light_single(*other);
    C_to_C("OTHER", other->tailnum);
    // This is the aircraft that can step in; without it there would be no sound file besides the
    // default's.
    ASSERT_NE(write_acf(*other, "General Aviation:Other:other.acf"), "");
    // the file's header is 5 bytes, the record's numbers little-endian
    std::string no_weight = whole;
    // The record starts after the 5 header bytes, so the field lies at 5 plus its offset. Four
    // zero bytes are the float 0, and the length stays the same: the file is complete, yet its
    // design cannot fly.
    no_weight.replace(5 + offsetof(veh_struct, m_empty), 4, std::string(4, '\0'));
    struct Case {
        const char* what;
        std::string bytes;
        std::string asked;
    } cases[] = {
        {"default cut to 5 kB, asked for", whole.substr(0, 5000), def_path},
        {"default of empty weight zero, asked for", no_weight, def_path},
        {"default cut to 5 kB, standing in", whole.substr(0, 5000), acf_path + "Test:missing.acf"},
    };
    for (const char* lang : {"english", "german"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + lang);
            const text_table_scope table(lang);
            ASSERT_TRUE(table.loaded());
            io_test_write(disk_path(def_path), c.bytes);
            // Collects the messages shown while the load runs, so the size checked below is the
            // number of messages.
            const auto said = shown_messages([&] { load(1, c.asked); });
            ASSERT_EQ(said.size(), 1u);
            // told in the language's words: the title, and for the design that
            // cannot fly the line naming the file to mend
            const std::string title = stl.text[961], mend = stl.text[970];
            // An empty title would be found in any string and the next check would prove nothing.
            ASSERT_FALSE(title.empty());
            EXPECT_NE(said[0].find(title), std::string::npos) << said[0];
            // A message in German must not contain the English wording, which would show that a
            // text bypassed the table.
            if (std::string(lang) == "german") {
                EXPECT_EQ(said[0].find("The default aircraft file is damaged"), std::string::npos) << said[0];
                EXPECT_EQ(said[0].find("Fix this problem"), std::string::npos) << said[0];
            }
            // Equal length picks out the case with the zero weight, as the other two are cut to
            // 5000 bytes. That one alone must carry the line about mending the file.
            if (c.bytes.size() == whole.size()) {
                EXPECT_NE(said[0].find(mend), std::string::npos) << said[0];
            }
            EXPECT_NE(said[0].find(disk_path(def_path)), std::string::npos) << "named as it stands on the disk: " << said[0];
            // The message has to name the aircraft that flies instead as well as the damaged file.
            EXPECT_NE(said[0].find(veh[1].path), std::string::npos) << said[0];
            EXPECT_STRNE(veh[1].path, def_path.c_str());
            EXPECT_STRNE(veh[1].tailnum, "DEFLT");
            // The replacement must have a weight, which rules out a slot still holding the default
            // with its weight set to zero.
            EXPECT_GT(veh[1].m_empty, 0.0f);
        }
    io_test_write(disk_path(def_path), whole);
}

// Why a file is refused, in the language's words: each reason is the
// table's entry with the file's figures in it, never the English words.
// The default aircraft's airfoil damaged, its own file whole: with nothing
// to stand in for the airfoil the default cannot fly that part, so another
// bundled aircraft flies, and its message says that an airfoil is at fault,
// names it and promises no flight of the default; a damaged copy beside the
// default that gives way to the bundled airfoil of its name leaves the
// default flying, with one message saying so.
TEST_F(AircraftLoad, DamagedAirfoilOfTheDefaultIsNamedWithWhatFlies)
{
    afl_alert_type = 0;  // the simulator's airfoil alerts, as a flight loads them
    const std::string def_path = app_path + "Aircraft:" + kDefault;
    auto def = std::make_unique<veh_struct>();
    light_single(*def);
    C_to_C("DEFLT", def->tailnum);
    // Giving the default an airfoil of its own keeps the damage below away from the other
    // aircraft, which is written without that name.
    name_foils(*def, 0, "default.afl");
    ASSERT_NE(write_acf(*def, kDefault), "");
    write_foil("default.afl", 16.0f);
    auto other = std::make_unique<veh_struct>();
    light_single(*other);
    C_to_C("OTHER", other->tailnum);
    ASSERT_NE(write_acf(*other, "General Aviation:Other:other.acf"), "");
    const std::string foil = disk_path(afl_path + "default.afl");
    const std::string foil_whole = io_test_read(foil);
    std::string noise(foil_whole.size(), 0);
    for (size_t i = 0; i < noise.size(); i++) noise[i] = char((i * 7919u + 13u) >> 3);

    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"bundled airfoil cut", foil_whole.substr(0, foil_whole.size() / 2)},
        {"bundled airfoil of random bytes", noise},
    };
    for (const char* lang : {"english", "german"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + lang);
            const text_table_scope table(lang);
            ASSERT_TRUE(table.loaded());
            // Guards the search below: an empty text would be found in any message.
            ASSERT_FALSE(stl.text[808].empty());
            io_test_write(foil, c.bytes);
            const auto said = shown_messages([&] { load(1, def_path); });
            ASSERT_EQ(said.size(), 1u);
            // Text 808 speaks of the airfoil and text 961 of a damaged aircraft file. Exactly the
            // first may appear, because the default's own file is untouched here.
            EXPECT_NE(said[0].find(stl.text[808]), std::string::npos) << said[0];
            EXPECT_EQ(said[0].find(stl.text[961]), std::string::npos) << "the aircraft file is whole: " << said[0];
            EXPECT_NE(said[0].find("default.afl"), std::string::npos) << "the airfoil named: " << said[0];
            EXPECT_EQ(said[0].find("without lift"), std::string::npos) << "the default does not fly: " << said[0];
            // Here the tail number must be that of the other aircraft: the default has a part
            // without usable airfoil data, and a sound aircraft is at hand.
            EXPECT_STREQ(veh[1].tailnum, "OTHER");
        }

    // a damaged copy beside the default, the bundled airfoil whole
    io_test_write(foil, foil_whole);
    // The airfoils folder beside the aircraft file holds its own copy, which is tried before the
    // bundled airfoil of the same name.
    const std::string copy = disk_path(app_path + "Aircraft:Heavy Metal:Default:airfoils:default.afl");
    // The folder does not exist yet, and opening a file for writing would not create it.
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
    // The text stops after one row of three numbers, so the copy can be opened but does not hold a
    // whole airfoil.
    io_test_write(copy, "I\n700 version\n1234 device type code\n1 2 3\n");
    const auto said = shown_messages([&] { load(1, def_path); });
    ASSERT_EQ(said.size(), 1u);
    // Either separator will do, as the message may give the path in the program's form or in that
    // of the disk.
    EXPECT_TRUE(said[0].find("airfoils:default.afl") != std::string::npos ||
                said[0].find("airfoils/default.afl") != std::string::npos)
        << "the copy named: " << said[0];
    EXPECT_NE(said[0].find("The bundled airfoil of that name stands in for it."), std::string::npos) << said[0];
    // With the bundled airfoil standing in, the default has all it needs and no other aircraft is
    // called for.
    EXPECT_STREQ(veh[1].tailnum, "DEFLT");
    EXPECT_STREQ(veh[1].path, def_path.c_str());
    std::filesystem::remove(copy);
    afl_alert_type = ALERT_MESSAGE;
}

// The default's airfoil damaged and every other bundled aircraft naming it
// too: the default flies, those parts without lift, and the message says in
// plain words that no aircraft's files are all undamaged (nothing of sound).
TEST_F(AircraftLoad, DamagedAirfoilOfEveryBundledAircraftLeavesTheDefaultFlyingWithOneMessage)
{
    afl_alert_type = 0;
    const std::string def_path = app_path + "Aircraft:" + kDefault;
    // Both aircraft name the same airfoil, so damaging that one file leaves no bundled aircraft
    // with sound files.
    for (const auto& [rel, tail] : {std::pair{std::string(kDefault), "DEFLT"},
                                    std::pair{std::string("General Aviation:Other:other.acf"), "OTHER"}}) {
        auto v = std::make_unique<veh_struct>();
        light_single(*v);
        C_to_C(tail, v->tailnum);
        name_foils(*v, 0, "default.afl");
        ASSERT_NE(write_acf(*v, rel), "");
    }
    write_foil("default.afl", 16.0f);
    const std::string foil = disk_path(afl_path + "default.afl");
    const std::string foil_whole = io_test_read(foil);
    // Cut after both aircraft are written, so that the airfoil is the one thing wrong with them.
    io_test_write(foil, foil_whole.substr(0, foil_whole.size() / 2));
    const auto said = shown_messages([&] { load(1, def_path); });
    ASSERT_EQ(said.size(), 1u);
    // rfind with position 0 tries the start of the string alone, so the message has to begin with
    // this sentence.
    EXPECT_EQ(said[0].rfind("Airfoils of the default aircraft are damaged, and no other bundled aircraft has all of "
                            "its files undamaged:", 0),
              0u)
        << said[0];
    EXPECT_NE(said[0].find("default.afl"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("without lift"), std::string::npos) << said[0];
    EXPECT_STREQ(veh[1].tailnum, "DEFLT");
    io_test_write(foil, foil_whole);
    afl_alert_type = ALERT_MESSAGE;
}

// Asks acf_file_damage directly, without a load. Each case breaks one property of a sound file,
// and the answer must be the table's text with the figures filled in.
TEST_F(AircraftLoad, ReasonsOfARefusalAreInTheLanguageOfTheTable)
{
    const std::string path = write("Test:plane.acf");
    ASSERT_NE(path, "");
    const std::string whole = io_test_read(disk_path(path));
    // The header is one origin byte and a version of four bytes, lowest first. 999 is 0x03E7, so
    // the bytes are E7, 03, 00, 00.
    std::string version_999 = whole.substr(0, 5);
    version_999[1] = char(999 & 0xFF);
    version_999[2] = char(999 >> 8);
    version_999[3] = version_999[4] = 0;
    std::string no_weight = whole;
    // Four bytes of FF make a float that is not a number. The length stays right, so the values
    // must be looked at to find it.
    no_weight.replace(5 + offsetof(veh_struct, m_empty), 4, std::string(4, char(0xFF)));
    const std::string size = std::to_string(whole.size());
    const struct {
        const char* what;
        std::string bytes;  // empty with `gone`: no file at all
        bool gone;
        int text;
        const char* english;
        std::vector<std::string> fills;
    } cases[] = {
        {"no file", "", true, 963, "I could not open it.", {}},
        {"three bytes", whole.substr(0, 3), false, 964, "It ends inside its header.", {}},
        {"no origin mark", "x" + whole.substr(1), false, 965, "It is not an aircraft file.", {}},
        {"version 999", version_999 + whole.substr(5), false, 966, "It is of a version (999) Aviora does not read.", {"999"}},
        {"cut to 5000 bytes", whole.substr(0, 5000), false, 967, "It is cut short: 5000 of its ", {"5000", size}},
        {"one byte too many", whole + "x", false, 968, "It is longer than an aircraft file.", {}},
        {"an empty weight that is no number", no_weight, false, 969, "Its value 'm_empty' is not a number.", {"m_empty"}},
    };
    for (const char* lang : {"english", "german", "spanish"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + lang);
            const text_table_scope table(lang);
            ASSERT_TRUE(table.loaded());
            // Removed first so that the case without a file does not find the one written by the
            // case before; the others write theirs again.
            std::remove(disk_path(path).c_str());
            if (!c.gone) io_test_write(disk_path(path), c.bytes);
            const std::string why = acf_file_damage(path);
            std::string want = stl.text[c.text];
            ASSERT_FALSE(want.empty()) << c.text;
            // Each fill replaces the first %s still left, so the order of the fills must be that
            // of the text: for the cut file 5000 first, then the full size. A table entry with too
            // few %s makes replace throw.
            for (const std::string& fill : c.fills) want.replace(want.find("%s"), 2, fill);
            EXPECT_EQ(why, want);
            if (std::string(lang) == "english") {
                // Compares the beginning only, because the text of the cut file goes on with a
                // size that depends on the record.
                EXPECT_EQ(why.rfind(c.english, 0), 0u) << why;
            } else {
                EXPECT_EQ(why.find(c.english), std::string::npos) << why;
            }
        }
    io_test_write(disk_path(path), whole);
    // An empty answer means that nothing is wrong with the file.
    EXPECT_EQ(acf_file_damage(path), "");
}

TEST_F(AircraftLoad, MissingDefaultIsFatal)
{
    // Points the fallback at a file that does not exist, so neither the aircraft asked for nor the
    // default can be read.
    C_to_C("Aircraft:Heavy Metal:Gone:gone.acf", stg.def_pln_path);
    // The fatal alert ends the load; catch_alert hands it over as a value, so the test can look at
    // its lines.
    const auto e = acf_test::catch_alert([] { load(1, acf_path + "Test:missing.acf"); });
    ASSERT_TRUE(e.has_value());
    EXPECT_STREQ(e->file_, "INITPLN");
    EXPECT_EQ(e->c1_, "I could not find the plane requested, and I could also not find the following:");
    EXPECT_EQ(e->c2_, app_path + "Aircraft:Heavy Metal:Gone:gone.acf");
    EXPECT_EQ(e->c3_, "Be sure that default plane is in the 'Heavy Metal' folder in the 'Airplanes' folder.");
    EXPECT_FALSE(e->c4_.empty());
}

// The folder name is compared by its beginning, over 16 characters for General Aviation and 11 for
// Heavy Metal. So "Heavy Metals" counts, while "Heavy Meta" is one character short.
TEST_F(AircraftLoad, FolderFlagsComeFromTheFolderUnderTheAircraftFolder)
{
    struct Case {
        const char* rel;
        int ga, hm;
    } cases[] = {
        {"General Aviation:C1:c.acf", 1, 0},
        {"General Aviation Extra:C1:c.acf", 1, 0},  // only the first 16 characters count
        {"general aviation:C1:c.acf", 0, 0},        // case matters
        {"Heavy Metal:B1:b.acf", 0, 1},
        {"Heavy Metals:B1:b.acf", 0, 1},
        {"Heavy Meta:B1:b.acf", 0, 0},
        {"Gliders:G1:g.acf", 0, 0},
    };
    for (const Case& c : cases) {
        const std::string path = write(c.rel);
        ASSERT_NE(path, "") << c.rel;
        EXPECT_EQ(load(2, path), 1) << c.rel;
        EXPECT_EQ(veh[2].is_ga, c.ga) << c.rel;
        EXPECT_EQ(veh[2].is_hm, c.hm) << c.rel;
    }
}

// Each tank gets half the total capacity divided by the number of tanks, but not more than it
// holds. With 100 kg in two tanks the share is 25; a tank with ratio 0.1 holds 10 and takes 10,
// and the remaining 15 are not moved to the other tank. No tanks must give zeros, not a division
// by zero.
TEST_F(AircraftLoad, TanksStartWithAnEqualShareOfHalfTheFuel)
{
    // Pounds per kilogram. The design is written in pounds while the loaded slot holds kilograms,
    // so the cases can be given in kilograms throughout.
    const float kg = 1.0f / con.lbstokgs;
    struct Case {
        int tanks;
        float capacity_kg, rat0, rat1, rat2;
        float want0, want1, want2;
    } cases[] = {
        {2, 100, 0.7f, 0.3f, 0, 25, 25, 0},
        {2, 100, 0.9f, 0.1f, 0, 25, 10, 0},
        {3, 90, 0.5f, 0.3f, 0.2f, 15, 15, 15},
        {1, 60, 1.0f, 0, 0, 30, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        design_->num_tanks = c.tanks;
        design_->m_fuel_tot = c.capacity_kg * kg;
        design_->tank_rat[0] = c.rat0;
        design_->tank_rat[1] = c.rat1;
        design_->tank_rat[2] = c.rat2;
        const std::string path = write("Test:tanks.acf");
        // Old fuel in the slot, so a tank beyond the aircraft's number must be set to 0 by the
        // load and not just skipped.
        for (float& m : flt[3].m_fuel) m = 7.0f;
        load(3, path);
        EXPECT_NEAR(flt[3].m_fuel[0], c.want0, 1e-3f) << c.tanks << " " << c.rat0;
        EXPECT_NEAR(flt[3].m_fuel[1], c.want1, 1e-3f) << c.tanks << " " << c.rat0;
        EXPECT_NEAR(flt[3].m_fuel[2], c.want2, 1e-3f) << c.tanks << " " << c.rat0;
    }
}

// The fixed load is half of what m_max leaves after the empty weight, the full fuel capacity and
// the full jettisonable load: (1200 - 600 - 100 - 200) / 2 = 150. If m_displaced exceeds half of
// m_max, the whole remainder counts instead: 1000 - 600 - 100 = 300. A negative result becomes 0,
// as in 1200 - 1000 - 100 - 400.
TEST_F(AircraftLoad, JettisonableAndFixedLoad)
{
    const float kg = 1.0f / con.lbstokgs;
    struct Case {
        int slung;
        float jett, empty, max, displaced, fuel;  // kg
        float want_jett, want_fixed;
    } cases[] = {
        {0, 200, 600, 1200, 0, 100, 100, 150},  // half of what m_max leaves
        {1, 200, 600, 1200, 0, 100, 0, 150},    // a slung load starts empty
        {0, 0, 600, 1200, 1000, 100, 0, 300},   // displaced above half of m_max
        {0, 0, 600, 1200, 600, 100, 0, 250},    // displaced exactly half: the m_max rule
        {0, 400, 1000, 1200, 0, 100, 200, 0},   // never negative
        {0, 0, 1000, 1200, 900, 100, 0, 0},
    };
    for (const Case& c : cases) {
        // Slung or not, the fixed load is the same 150; the flag changes just how much the slot
        // carries at the start, nothing or half of the design's 200.
        design_->jett_is_slung = c.slung;
        design_->m_jettison = c.jett * kg;
        design_->m_empty = c.empty * kg;
        design_->m_max = c.max * kg;
        design_->m_displaced = c.displaced * kg;
        design_->m_fuel_tot = c.fuel * kg;
        const std::string path = write("Test:load.acf");
        load(4, path);
        EXPECT_NEAR(flt[4].m_jettison, c.want_jett, 2e-3f) << c.slung << " " << c.jett;
        EXPECT_NEAR(flt[4].m_fixed, c.want_fixed, 2e-3f) << c.empty << " " << c.displaced;
        EXPECT_GE(flt[4].m_fixed, 0.0f);
    }
}

TEST_F(AircraftLoad, OnlyTheUsersSlotWritesTheReportAndSetsTheHobbsMeter)
{
    const std::string path = write("Test:plane.acf");
    cyc.open("Aviora.out", std::ios::trunc);
    // No valid meter reading is negative, so -5 shows whether a load has set it.
    mnw.hobs_time = -5.0f;
    // Failures and exceeded limits left from an earlier flight must be cleared by a load into any
    // slot, not just the user's.
    for (int i = 0; i < FLT_FAILS; i++) flt[2].fail_stat[i] = 6;
    flt[2].over_g = flt[2].over_vne = flt[2].over_vfe = flt[2].over_vle = 1;
    load(2, path);
    // Flushed rather than closed, because the load into slot 0 below still writes to the same
    // stream.
    cyc.flush();
    EXPECT_EQ(read_file("Aviora.out"), "");
    EXPECT_EQ(mnw.hobs_time, -5.0f);
    for (int i = 0; i < FLT_FAILS; i++) EXPECT_EQ(flt[2].fail_stat[i], 0) << i;
    EXPECT_EQ(flt[2].over_g + flt[2].over_vne + flt[2].over_vfe + flt[2].over_vle, 0);

    load(0, path);
    cyc.close();
    EXPECT_NE(read_file("Aviora.out").find("Simulating " + path + "\n"), std::string::npos);
    // The start value is not fixed, so the test checks its range: 0 to 1000 hours, held in
    // seconds.
    EXPECT_GE(mnw.hobs_time, 0.0f);
    EXPECT_LE(mnw.hobs_time, 1000.0f * 3600.0f);
}

}  // namespace

}  // namespace acf_load_test
