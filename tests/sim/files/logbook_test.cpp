// The pilot logbook: the line format at its columns, writing and reading
// back, where each flight's entry goes, the 5000-entry limit, emptying.
#include "records/rec_msc.h"
#include "sim/sim.h"
#include "tests/platform/test_support.h"

#include "aircraft/aircraft.h"
#include "world/world.h"
#include "tests/support/text_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream ss(text);
    std::string l;
    while (std::getline(ss, l)) out.push_back(l);
    return out;
}

struct entry_t {
    int date;
    const char* depa;
    const char* dest;
    int land;
    float flit, nigt, inst, xcnt;
    const char* tail;
    const char* acft;
};

void set_entry(int i, const entry_t& e)
{
    msc.log_date[i] = e.date;
    std::snprintf(msc.log_depa[i], sizeof msc.log_depa[i], "%s", e.depa);
    std::snprintf(msc.log_dest[i], sizeof msc.log_dest[i], "%s", e.dest);
    msc.log_numb_land[i] = e.land;
    msc.log_flit_time[i] = e.flit;
    msc.log_nigt_time[i] = e.nigt;
    msc.log_inst_time[i] = e.inst;
    msc.log_xcnt_time[i] = e.xcnt;
    std::snprintf(msc.log_tail[i], sizeof msc.log_tail[i], "%s", e.tail);
    std::snprintf(msc.log_acft[i], sizeof msc.log_acft[i], "%s", e.acft);
}

void expect_entry(int i, const entry_t& e)
{
    EXPECT_EQ(msc.log_date[i], e.date) << i;
    EXPECT_STREQ(msc.log_depa[i], e.depa) << i;
    EXPECT_STREQ(msc.log_dest[i], e.dest) << i;
    EXPECT_EQ(msc.log_numb_land[i], e.land) << i;
    EXPECT_FLOAT_EQ(msc.log_flit_time[i], e.flit) << i;
    EXPECT_FLOAT_EQ(msc.log_nigt_time[i], e.nigt) << i;
    EXPECT_FLOAT_EQ(msc.log_inst_time[i], e.inst) << i;
    EXPECT_FLOAT_EQ(msc.log_xcnt_time[i], e.xcnt) << i;
    EXPECT_STREQ(msc.log_tail[i], e.tail) << i;
    EXPECT_STREQ(msc.log_acft[i], e.acft) << i;
}

int today()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return (t.tm_year - 100) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}

class Logbook : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::absolute("logbook_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                            "_" + std::to_string(getpid()))
                   .string();
        fs::remove_all(dir_);
        fs::create_directories(dir_ + "/Output/logbooks");
        MACIBM_set_paths(dir_ + "/", APP_SIMULATOR);
        clear_record(msc);
        std::snprintf(msc.log_pilot, sizeof msc.log_pilot, "Aviora Pilot.txt");
        msc.log_index = -1;
        saved_apt_ = vec_apt;
        vec_apt.clear();
        for (const char* id : {"KSEA", "KPDX", "S43"}) {
            vec_apt_struct a = zero_apt;
            std::snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
            vec_apt.push_back(a);
        }
        msc.loc_apt_wrl = 0;
        std::snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "N123AB");
        std::snprintf(veh[0].name, sizeof veh[0].name, "Trainer.acf");
    }
    void TearDown() override
    {
        vec_apt = saved_apt_;
        fs::remove_all(dir_);
    }

    std::string file() const { return dir_ + "/Output/logbooks/Aviora Pilot.txt"; }
    void put(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }

    std::string dir_;
    std::vector<vec_apt_struct> saved_apt_;
};

TEST_F(Logbook, EntryLineStandsAtItsColumns)
{
    const entry_t e = {41115, "KSEA", "KPDX", 1, 1.3f, 0.0f, 0.4f, 1.1f, "N123AB", "Trainer"};
    set_entry(0, e);
    msc.log_index = 0;
    logbook_write();
    const std::vector<std::string> l = lines_of(read_file(file()));
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], "I");
    EXPECT_EQ(l[1], "1 version");
    EXPECT_EQ(l[3], "99");
    const std::string& s = l[2];
    ASSERT_EQ(s.size(), 69u);
    // 1-based first column and text of each field; blanks everywhere else
    const struct {
        int col;
        const char* text;
    } fields[] = {{1, "2"}, {4, "41115"}, {13, "KSEA"}, {21, "KPDX"}, {28, "1"}, {32, "1.3"}, {38, "0.0"}, {44, "0.4"}, {50, "1.1"}, {55, "N123AB"}, {63, "Trainer"}};
    std::string want(69, ' ');
    for (const auto& f : fields) want.replace(f.col - 1, std::strlen(f.text), f.text);
    EXPECT_EQ(s, want);

    clear_record(msc);
    std::snprintf(msc.log_pilot, sizeof msc.log_pilot, "Aviora Pilot.txt");
    logbook_read();
    EXPECT_EQ(msc.log_index, 0);
    expect_entry(0, e);
}

TEST_F(Logbook, EntriesReadBackAsWritten)
{
    const entry_t written[] = {
        {41115, "KSEA", "KPDX", 1, 1.3f, 0.0f, 0.4f, 1.1f, "N123AB", "Trainer"},
        {50101, "S43", "KSEA", 12, 10.25f, 0.04f, 2.0f, 999.9f, "N1", "My Fine Plane 2"},
        // empty identifiers and tail number keep the rest of the line in place
        {50102, "", "", 3, 0.5f, 0.1f, 0.2f, 0.3f, "", "Glider"},
        {50103, "KPDX", "", 0, 0.0f, 0.0f, 0.0f, 0.0f, "N9", ""},
        {1234567, "KSEA", "KSEA", 0, 0.0f, 0.0f, 0.0f, 0.0f, "N9", "Clamped date"},
    };
    const entry_t read[] = {
        written[0],
        {50101, "S43", "KSEA", 12, 10.2f, 0.0f, 2.0f, 999.9f, "N1", "My Fine Plane 2"},
        written[2],
        written[3],
        {999999, "KSEA", "KSEA", 0, 0.0f, 0.0f, 0.0f, 0.0f, "N9", "Clamped date"},
    };
    const int n = (int)std::size(written);
    for (int i = 0; i < n; i++) set_entry(i, written[i]);
    msc.log_index = n - 1;
    logbook_write();
    clear_record(msc);
    std::snprintf(msc.log_pilot, sizeof msc.log_pilot, "Aviora Pilot.txt");
    logbook_read();
    ASSERT_EQ(msc.log_index, n - 1);
    for (int i = 0; i < n; i++) expect_entry(i, read[i]);
}

TEST_F(Logbook, EmptyLogbookIsTheHeaderAndTheEndCode)
{
    logbook_write();
    EXPECT_EQ(read_file(file()), "I\n1 version\n99\n");
    msc.log_index = 7;
    logbook_read();
    EXPECT_EQ(msc.log_index, -1);
    logbook_entry();
    EXPECT_EQ(msc.log_index, 0);

    // no file at all: an empty logbook, no message
    fs::remove(file());
    testing::internal::CaptureStderr();
    logbook_read();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(msc.log_index, -1);
}

TEST_F(Logbook, ReadingStopsAtTheFirstOtherCode)
{
    put("I\r\n1 version\r\n2  41115    KSEA    KPDX   1   1.3   0.0   0.4   1.1  N123AB  Trainer\r\n"
        "99\r\n2  41116    KSEA    KPDX   1   1.3   0.0   0.4   1.1  N123AB  Later\r\n");
    logbook_read();
    EXPECT_EQ(msc.log_index, 0);
    EXPECT_STREQ(msc.log_acft[0], "Trainer");
}

TEST_F(Logbook, ADamagedLogbookIsKeptAsideAndANewOneStarted)
{
    const std::string entry = "2  41115    KSEA    KPDX   1   1.3   0.0   0.4   1.1  N123AB  Trainer\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"another version", "I\n2 version\n" + entry + "99\n"},
        {"cut inside its header", "I\n"},
        {"empty", ""},
        {"past any logbook's size", "I\n1 version\n" + std::string(65u * 1024 * 1024, ' ') + "\n99\n"},
        {"not a logbook at all", std::string("\x7f"
                                             "ELF\x02\x01",
                                             6)},
    };
    std::optional<text_table_scope> table(std::in_place, "english");
    ASSERT_TRUE(table->loaded());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file() + ".damaged");
        put(c.text);
        msc.log_index = 7;
        testing::internal::CaptureStderr();
        logbook_read();  // returns: no alert ends the program
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Your logbook file is damaged, so I kept it aside and started a new one:"),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find(file()), std::string::npos) << err;
        EXPECT_EQ(msc.log_index, -1);
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_EQ(read_file(file() + ".damaged"), c.text);

        // the next flight starts a new logbook beside the kept one
        logbook_entry();
        logbook_write();
        EXPECT_EQ(lines_of(read_file(file())).size(), 4u);
        EXPECT_EQ(read_file(file() + ".damaged"), c.text);
    }

    // a second damaged logbook never goes over the first kept one; told in
    // German with German chosen
    table.emplace("german");
    ASSERT_TRUE(table->loaded());
    put("I\n3 version\n2 x\n");
    testing::internal::CaptureStderr();
    logbook_read();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(file() + ".damaged-2"), std::string::npos);
    EXPECT_NE(err.find("Ihre Flugbuchdatei ist beschaedigt, daher wurde sie beiseitegelegt und ein neues Flugbuch "
                       "begonnen:"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("Die beschaedigte Datei ist jetzt:"), std::string::npos) << err;
    EXPECT_EQ(read_file(file() + ".damaged-2"), "I\n3 version\n2 x\n");
    EXPECT_EQ(read_file(file() + ".damaged"), cases[std::size(cases) - 1].text);
}

// A logbook whose header reads but some of whose lines do not: every entry
// that reads is kept, the lines left out are named by number, and the file
// as it stood is copied aside before the kept entries are written over it,
// at once, so that a program killed before its quit loses none of them; the
// next start reads those entries back without a word.
TEST_F(Logbook, ALineThatDoesNotReadIsLeftOutAndNamedAndEveryOtherEntryKept)
{
    auto entry = [](int k) {
        return "2  4111" + std::to_string(k) + "    KSEA    KPDX   1   1." + std::to_string(k) +
               "   0.0   0.4   1.1  N123AB  Trainer " + std::to_string(k) + "\n";
    };
    const std::string head = "I\n1 version\n", three = entry(1) + entry(2) + entry(3),
                      later = entry(4) + entry(5) + entry(6);
    const struct {
        const char* what;
        std::string text;
        int kept;           // the entries that read
        const char* named;  // the lines the message names
    } cases[] = {
        {"a garbled line in the middle", head + three + "2  4#1!5  ~~~ \x01\x02 garbled\n" + later + "99\n", 6,
         "I left out line 6, which could not be read"},
        {"a 2 MB line in the middle", head + three + "2 " + std::string(2u << 20, 'x') + "\n" + later + "99\n", 6,
         "I left out line 6, which could not be read"},
        {"a word where a number belongs",
         head + entry(1) + "2  41115    KSEA    KPDX   one   1.3   0.0   0.4   1.1  N123AB  Trainer\n99\n", 1,
         "I left out line 4, which could not be read"},
        {"a time that is no number", head + entry(1) + entry(2) + "2  41115  KSEA  KPDX  1  nan  0.0  0.4  1.1  N1  T\n99\n",
         2, "I left out line 5, which could not be read"},
        {"two bad lines", head + entry(1) + "x\n" + entry(2) + "2 41115\n" + entry(3) + "99\n", 3,
         "I left out lines 4 and 6, which could not be read"},
        {"cut before its end code", head + three, 3, "It is cut short (its end line is missing)"},
        {"cut inside an entry", head + entry(1) + "2  41115    KSEA    KPDX   1   1.3", 1,
         "I left out line 4, which could not be read; it is cut short"},
    };
    std::optional<text_table_scope> table(std::in_place, "english");
    ASSERT_TRUE(table->loaded());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file() + ".damaged");
        put(c.text);
        testing::internal::CaptureStderr();
        logbook_read();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Part of your logbook file could not be read:"), std::string::npos) << err;
        EXPECT_NE(err.find(file()), std::string::npos) << err;
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
        EXPECT_NE(err.find("The file as it was is kept as: " + file() + ".damaged"), std::string::npos) << err;
        EXPECT_EQ(read_file(file() + ".damaged"), c.text);
        ASSERT_EQ(msc.log_index, c.kept - 1);
        // the good entries in their order, whole
        for (int i = 0; i < c.kept; i++) {
            const int k = i + 1;
            EXPECT_EQ(msc.log_date[i], 41110 + k) << i;
            EXPECT_STREQ(msc.log_acft[i], ("Trainer " + std::to_string(k)).c_str()) << i;
            EXPECT_FLOAT_EQ(msc.log_flit_time[i], 1.0f + 0.1f * float(k)) << i;
        }

        // killed now, before any quit: the next start finds the kept
        // entries in the logbook's place and says nothing
        testing::internal::CaptureStderr();
        logbook_read();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(msc.log_index, c.kept - 1);
        EXPECT_FALSE(fs::exists(file() + ".damaged-2")) << "copied aside once";

        // the quit writes the kept entries; the next start reads them all
        // back and says nothing
        logbook_write();
        testing::internal::CaptureStderr();
        logbook_read();
        err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "");
        EXPECT_EQ(msc.log_index, c.kept - 1);
        EXPECT_EQ(read_file(file() + ".damaged"), c.text);
    }
}

// A folder or a device in the logbook's place is named; nothing is moved and
// nothing written there.
TEST_F(Logbook, AFolderInTheLogbooksPlaceIsNamedAndLeftAlone)
{
    fs::create_directories(file());
    std::optional<text_table_scope> table(std::in_place, "english");
    testing::internal::CaptureStderr();
    logbook_read();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("It is a folder, not a file."), std::string::npos) << err;
    EXPECT_NE(err.find(file()), std::string::npos) << err;
    EXPECT_EQ(msc.log_index, -1);
    logbook_entry();
    logbook_write();
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_FALSE(fs::exists(file() + ".damaged"));
    // once it is gone, the logbook is written again
    fs::remove_all(file());
    logbook_read();
    logbook_entry();
    logbook_write();
    EXPECT_TRUE(fs::is_regular_file(file()));
}

TEST_F(Logbook, EachFlightStartFillsTheCurrentEntry)
{
    logbook_entry();
    ASSERT_EQ(msc.log_index, 0);
    expect_entry(0, {today(), "KSEA", "KSEA", 0, 0, 0, 0, 0, "N123AB", "Trainer"});

    // A restart after 0.05 hours or less reuses the entry.
    msc.log_flit_time[0] = 0.05f;
    msc.loc_apt_wrl = 2;
    logbook_entry();
    ASSERT_EQ(msc.log_index, 0);
    EXPECT_STREQ(msc.log_depa[0], "S43");
    EXPECT_FLOAT_EQ(msc.log_flit_time[0], 0.0f);

    // A short flight that landed keeps its entry and its landing: the next
    // start takes the next index.
    msc.log_flit_time[0] = 0.04f;
    msc.log_numb_land[0] = 1;
    logbook_entry();
    ASSERT_EQ(msc.log_index, 1);
    EXPECT_EQ(msc.log_numb_land[0], 1);
    EXPECT_EQ(msc.log_numb_land[1], 0);
    EXPECT_STREQ(msc.log_depa[1], "S43");
    msc.log_index = 0;

    // A longer flight keeps its entry; the next one takes the next index.
    msc.log_numb_land[0] = 0;
    msc.log_flit_time[0] = 0.06f;
    std::snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "ABCDEFGH");
    const std::string long_name = std::string(41, 'q') + ".acf";  // 45 characters
    std::snprintf(veh[0].name, sizeof veh[0].name, "%s", long_name.c_str());
    msc.loc_apt_wrl = -1;  // no current airport
    logbook_entry();
    ASSERT_EQ(msc.log_index, 1);
    EXPECT_FLOAT_EQ(msc.log_flit_time[0], 0.06f);
    EXPECT_STREQ(msc.log_tail[1], "ABCDEF");
    EXPECT_EQ(std::string(msc.log_acft[1]), std::string(39, 'q'));
    EXPECT_STREQ(msc.log_depa[1], "");

    // After writing and reading back the name keeps 38 characters.
    logbook_write();
    logbook_read();
    ASSERT_EQ(msc.log_index, 1);
    EXPECT_EQ(std::string(msc.log_acft[1]), std::string(38, 'q'));
    EXPECT_STREQ(msc.log_depa[1], "");
    EXPECT_STREQ(msc.log_tail[1], "ABCDEF");

    // A file name of four characters or fewer leaves no aircraft name.
    msc.log_flit_time[1] = 1.0f;
    std::snprintf(veh[0].name, sizeof veh[0].name, ".acf");
    logbook_entry();
    EXPECT_STREQ(msc.log_acft[2], "");
}

// A full logbook keeps its newest 5000 entries: a flight drops the oldest,
// and the user is told once, not at every flight start.
TEST_F(Logbook, AFullLogbookKeepsTheNewestEntriesAndSaysSoOnce)
{
    const auto told = [](const std::function<void()>& f) {
        testing::internal::CaptureStderr();
        f();
        const std::string err = testing::internal::GetCapturedStderr();
        int n = 0;
        for (std::size_t at = err.find("Too many logbook entries!"); at != std::string::npos;
             at = err.find("Too many logbook entries!", at + 1))
            n++;
        return n;
    };
    const auto line = [](int date) {
        return "2  " + std::to_string(date) + "  A  B  0  1.0  0.0  0.0  0.0  T  P\n";
    };
    struct book_case {
        const char* what;
        int entries;       // in the file
        int said_at_read;  // messages while reading it
    };
    const book_case books[] = {
        {"one short of full", LOG_ENTRIES - 1, 0},
        {"full", LOG_ENTRIES, 0},
        {"one over", LOG_ENTRIES + 1, 1},
        {"twice over and some", 2 * LOG_ENTRIES + 7, 1},
    };
    for (const book_case& b : books) {
        SCOPED_TRACE(b.what);
        std::string text = "I\n1 version\n";
        for (int i = 0; i < b.entries; i++) text += line(100000 + i);
        put(text + "99\n");
        EXPECT_EQ(told([] { logbook_read(); }), b.said_at_read);
        ASSERT_EQ(msc.log_index, std::min(b.entries, LOG_ENTRIES) - 1);
        // the newest entries, oldest first
        const int first = std::max(0, b.entries - LOG_ENTRIES);
        for (int i : {0, 1, LOG_ENTRIES / 2, msc.log_index}) EXPECT_EQ(msc.log_date[i], 100000 + first + i) << i;

        // three flights: the first that finds the book full drops the
        // oldest entry and says so, if it was not said at reading; the
        // others drop one each in silence
        int said = 0;
        for (int flight = 0; flight < 3; flight++) {
            said += told([] { logbook_entry(); });
            msc.log_flit_time[msc.log_index] = 1.0f;
        }
        const int total = b.entries + 3;
        EXPECT_EQ(said, b.said_at_read == 0 && total > LOG_ENTRIES ? 1 : 0);
        EXPECT_EQ(msc.log_index, std::min(total, LOG_ENTRIES) - 1);
        const int oldest = std::max(0, total - LOG_ENTRIES);
        EXPECT_EQ(msc.log_date[0], 100000 + oldest);
        EXPECT_EQ(msc.log_date[msc.log_index - 3], 100000 + b.entries - 1);

        // written back and read again: the same newest entries, nothing said
        logbook_write();
        EXPECT_EQ(told([] { logbook_read(); }), 0);
        EXPECT_EQ(msc.log_index, std::min(total, LOG_ENTRIES) - 1);
        EXPECT_EQ(msc.log_date[0], 100000 + oldest);
    }
}

TEST_F(Logbook, ClearingKeepsThePilotAndStartsTheCurrentFlight)
{
    std::snprintf(msc.log_pilot, sizeof msc.log_pilot, "Someone Else.txt");
    for (int i = 0; i < 8; i++)
        set_entry(i, {41115 + i, "KPDX", "KPDX", 2, 3.0f, 1.0f, 1.0f, 1.0f, "OLD", "Old"});
    msc.log_index = 7;
    logbook_clear();
    EXPECT_STREQ(msc.log_pilot, "Someone Else.txt");
    EXPECT_EQ(msc.log_index, 0);
    expect_entry(0, {today(), "KSEA", "KSEA", 0, 0, 0, 0, 0, "N123AB", "Trainer"});
    expect_entry(1, {0, "", "", 0, 0, 0, 0, 0, "", ""});
    expect_entry(7, {0, "", "", 0, 0, 0, 0, 0, "", ""});
}

}  // namespace
