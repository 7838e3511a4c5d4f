// Flight-data-recorder files: small files written per case and read into
// the recorder, the clock, the weather and the flight state. The sound
// loader and the aircraft load are recorded instead of run.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "records/rec_atm.h"
#include "records/rec_con.h"
#include "records/rec_nav.h"
#include "records/rec_path.h"
#include "screens/screens.h"
#include "flightmodel/fm_snap.h"
#include "screens/fdr/fdr_local.h"
#include "sim/sim.h"
#include "tests/support/error_log.h"
#include "tests/support/text_table.h"

namespace {

struct sound_call {
    int slot;
    std::string folder, file;
};
std::vector<sound_call> sounds;
int loads = 0;

void record_sound(int slot, const std::string& folder, const std::string& file)
{
    sounds.push_back({slot, folder, file});
}

// The aircraft's own file gives it a tail number of its own.
int record_load(int p)
{
    loads++;
    std::strcpy(veh[p].tailnum, "N-FILE");
    return 1;
}

// A DATA line of 95 numbers: the given ones first, zeros after.
std::string data_line(const std::vector<std::string>& first, char sep = ',')
{
    std::string s = "DATA";
    for (int i = 0; i < 95; i++) {
        s += sep;
        s += i < int(first.size()) ? first[i] : "0";
    }
    return s + "\n";
}

// A file under the test's folder, its folders made.
void put_file(const std::string& rel, const std::string& bytes)
{
    const std::filesystem::path p = std::filesystem::current_path() / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A WAV file the sound slots take: 22050 Hz, mono, 8 bits, four samples.
void put_wav(const std::string& rel)
{
    auto u32 = [](uint32_t v) {
        return std::string{char(v & 255), char(v >> 8 & 255), char(v >> 16 & 255), char(v >> 24)};
    };
    const std::string fmt = std::string("\x01\x00\x01\x00", 4) + u32(22050) + u32(22050) +
                            std::string("\x01\x00\x08\x00", 4);
    const std::string data = "\x80\x90\x80\x70";
    put_file(rel, "RIFF" + u32(uint32_t(4 + 8 + fmt.size() + 8 + data.size())) + "WAVEfmt " + u32(16) + fmt +
                      "data" + u32(uint32_t(data.size())) + data);
}

class FdrFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (con.fttomtrs == 0.0f) CON_init_tables();
        saved_app_ = app_path;
        app_path = (std::filesystem::current_path() / "").string();
        saved_sound_ = fdr_sound_proc;
        saved_load_ = fdr_load_proc;
        fdr_sound_proc = record_sound;
        fdr_load_proc = record_load;
        sounds.clear();
        loads = 0;
        fdr = fdr_struct();
        pat.got_file = 0;
        zero_path();
        std::memset(veh[0].path, 0, sizeof veh[0].path);
        std::memset(veh[0].tailnum, 0, sizeof veh[0].tailnum);
        if (xer.is_open()) xer.close();
        xer.clear();
        xer.open("Error.out", std::ios::out | std::ios::trunc);
    }
    void TearDown() override
    {
        fdr_sound_proc = saved_sound_;
        fdr_load_proc = saved_load_;
        app_path = saved_app_;
    }

    // Writes the bytes as a file and reads it; the header is added unless
    // `raw`. What the reading told the user is left in alert_trial_verdict.
    static void read(const std::string& body, bool raw = false, const std::string& name = "case.FDR")
    {
        std::ofstream(name, std::ios::binary | std::ios::trunc) << (raw ? "" : "I\n1 version\n") << body;
        fdr.fdr_file = name;
        fdr.fdr_path = app_path + name;
        alert_trial = 1;
        alert_trial_verdict.clear();
        fdr_read_file();
        alert_trial = 0;
    }

    static std::string error_log() { return error_log_text(); }

    text_table_scope english_{"english"};  // the messages in the words the user reads
    std::string saved_app_;
    void (*saved_sound_)(int, const std::string&, const std::string&) = nullptr;
    int (*saved_load_)(int) = nullptr;
};

// ---------------------------------------------------------------------------
// Times, dates and the time reading
// ---------------------------------------------------------------------------

TEST(FdrTime, TheTimeReadingCountsEveryCharacterAfterThePoint)
{
    const std::string many_digits(400, '9');
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"10", 10.0f},
        {"-2.5", -2.5f},
        {"1.25", 1.25f},
        {"1.5s", 0.15f},
        {"1e3", 13.0f},
        {"", 0.0f},
        {"+-+7", 7.0f},
        {"abc", 0.0f},
        // digits beyond a float's range never give an infinite time
        {many_digits.c_str(), 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(fdr_str_to_time(c.text), c.value) << c.text;
}

TEST_F(FdrFile, TimeAndDateReadTheirFixedPositions)
{
    const struct {
        const char* line;
        float time_of_day;
        int date;
    } cases[] = {
        {"TIME,18:54:32\n", 68072.0f, -1},
        {"COMM,no time\n", 43200.0f, -1},
        {"TIME18:54:32\n", 43200.0f, -1},                    // "8:54:32" puts 80 hours in the tens: refused
        {"TIME,18:5\n", 36000.0f + 8 * 3600 + 600 * 5, -1},  // missing places read 0
        {"TIME,25:99:99\n", 43200.0f, -1},                   // no such time: refused, the start's kept
        {"TIME,23:59:59\n", 86399.0f, -1},
        // the day of the year of the calendar every other date uses
        {"DATE,03/05/02\n", 43200.0f, 31 + 28 + 4},
        {"DATE,12/31/99\n", 43200.0f, 364},
        {"DATE,01/01/00\n", 43200.0f, 0},
        {"DATE,02/29/04\n", 43200.0f, -1},  // the calendar has no leap day
        {"DATE,13/40/00\n", 43200.0f, -1},
        {"DATE,00/00/00\n", 43200.0f, -1},
        {"DATE,1\n", 43200.0f, -1},
    };
    for (const auto& c : cases) {
        mnw.locl_date_jan1 = -1;
        read(c.line);
        EXPECT_EQ(pat.start_time_of_day, c.time_of_day) << c.line;
        EXPECT_EQ(mnw.locl_date_jan1, c.date) << c.line;
        EXPECT_EQ(pat.got_file, 1);
    }
}

// ---------------------------------------------------------------------------
// Weather records and their summary texts
// ---------------------------------------------------------------------------

TEST_F(FdrFile, WeatherSetsTheSeaLevelAndAllThreeWindLayers)
{
    read("PRES,29.92\nTEMP,65\nWIND,230,17\n");
    EXPECT_NEAR(con.sl_P_pas, 101325.0f, 5.0f);
    EXPECT_EQ(fdr.pres_str, "29.92");
    EXPECT_NEAR(con.sl_T_cel, 18.33f, 0.01f);
    EXPECT_EQ(fdr.temp_str, "65");
    for (int l = 0; l < 3; l++) {
        EXPECT_EQ(atm.set_wind_dir_mag[l], 230.0f);
        EXPECT_EQ(atm.set_wind_spd_kts[l], 17.0f);
    }
    EXPECT_EQ(fdr.wind_str, "230 deg @ 17 kt");

    // an empty field is skipped; a second file without WIND keeps the first's
    read("WIND,90,,12\n");
    EXPECT_EQ(atm.set_wind_spd_kts[2], 12.0f);
    read("PRES,30.12\n");
    EXPECT_EQ(fdr.wind_str, "90 deg @ 12 kt");
    EXPECT_EQ(atm.set_wind_dir_mag[0], 90.0f);
    EXPECT_EQ(fdr.pres_str, "30.12");

    // a single number takes the speed from the next line's keyword (0), whose
    // line is then skipped
    read("WIND,45\nTEMP,100\nMARK,1,seen\n");
    EXPECT_EQ(atm.set_wind_spd_kts[0], 0.0f);
    EXPECT_EQ(fdr.temp_str, "65");
    ASSERT_EQ(pat.mark.size(), 1u);
}

// A process locale whose decimal point is a comma, made in the case's
// folder (only its number category is defined).
bool use_comma_locale()
{
    std::filesystem::create_directories("locales");
    std::ofstream("comma.src") << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n";
    if (std::system("localedef -c -i comma.src -f ANSI_X3.4-1968 locales/xx_XX >/dev/null 2>&1") != 0 &&
        !std::filesystem::exists("locales/xx_XX/LC_NUMERIC"))
        return false;
    setenv("LOCPATH", (std::filesystem::current_path() / "locales").c_str(), 1);
    const bool ok = std::setlocale(LC_NUMERIC, "xx_XX") != nullptr;
    unsetenv("LOCPATH");
    return ok && std::localeconv()->decimal_point[0] == ',';
}

TEST_F(FdrFile, NumbersAreReadAndPrintedInTheCLocale)
{
    if (!use_comma_locale()) GTEST_SKIP() << "no locale with a decimal comma could be made (localedef)";
    std::vector<std::string> v(95, "0");
    v[3] = "34.5";
    v[79] = "1000.5";
    read("PRES,29.92\nWIND,230.4,17.6\n" + data_line(v));
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_NEAR(con.sl_P_pas, 101325.0f, 5.0f);
    EXPECT_EQ(fdr.pres_str, "29.92");
    EXPECT_EQ(fdr.wind_str, "230 deg @ 18 kt");
    EXPECT_EQ(flt[0].dob_lat, 34.5);
    EXPECT_NEAR(flt[0].ENGN_FF_kgs[0], 1000.5f * con.lbhtokgs, 1e-6f);
}

// ---------------------------------------------------------------------------
// Timed lists and sounds
// ---------------------------------------------------------------------------

TEST_F(FdrFile, TimedRecordsKeepTheirTextUpToAComma)
{
    put_wav("Resources/sounds/alert/a.wav");
    put_wav("Resources/sounds/alert/b.wav");
    read(
        "EVNT,10,5\n"
        "MARK,10,Approach began here\n"
        "TEXT,20,Pull up, now\n"
        "mark,1.5s,lower case\n"
        "WARN,3,Resources/sounds/alert/a.wav\n"
        "WARN,4,Resources/sounds/alert/b.wav\n");
    ASSERT_EQ(pat.evnt.size(), 1u);
    EXPECT_EQ(pat.evnt[0].time1, 10.0f);
    EXPECT_EQ(pat.evnt[0].time2, 15.0f);
    ASSERT_EQ(pat.mark.size(), 2u);
    EXPECT_EQ(pat.mark[0].time, 10.0f);
    EXPECT_EQ(pat.mark[0].mark_str, "Approach began here");
    EXPECT_FLOAT_EQ(pat.mark[1].time, 0.15f);
    ASSERT_EQ(pat.text.size(), 1u);
    EXPECT_EQ(pat.text[0].text_str, "Pull up");

    // each WARN loads its sound at once into the next slot from 121
    ASSERT_EQ(pat.warn.size(), 2u);
    ASSERT_EQ(sounds.size(), 2u);
    for (int n = 0; n < 2; n++) {
        EXPECT_EQ(pat.warn[n].warn_index, 121 + n);
        EXPECT_EQ(sounds[n].slot, 121 + n);
        EXPECT_EQ(sounds[n].folder, "");
    }
    EXPECT_EQ(pat.warn[1].time, 4.0f);
    EXPECT_EQ(sounds[1].file, "Resources/sounds/alert/b.wav");

    // a new file starts from an empty recorder
    read("COMM,nothing\n");
    EXPECT_TRUE(pat.warn.empty() && pat.mark.empty() && pat.text.empty() && pat.evnt.empty());
}

TEST_F(FdrFile, WarnSoundsBeyondTheHundredthAreSkippedAndLogged)
{
    put_wav("alert.wav");
    std::string body;
    for (int n = 0; n < 102; n++) body += "WARN," + std::to_string(n) + ",alert.wav\n";
    read(body);
    ASSERT_EQ(pat.warn.size(), 100u);
    EXPECT_EQ(pat.warn.back().warn_index, 220);
    ASSERT_EQ(sounds.size(), 100u);
    EXPECT_EQ(sounds.back().slot, 220);
    EXPECT_NE(error_log().find("beyond the 100th"), std::string::npos) << error_log();
}

TEST_F(FdrFile, PathsOutsideTheProgramFolderAreSkippedAndLogged)
{
    // folders of 100 characters: every one a name the system can hold
    std::string too_long(500 - app_path.size(), 'a');
    for (std::size_t i = 100; i < too_long.size() - 1; i += 101) too_long[i] = '/';
    const struct {
        const char* what;
        std::string path;
        bool taken;
    } cases[] = {
        {"relative", "Aircraft/General Aviation/Cirrus.acf", true},
        {"colon folders", "Aircraft:Light:Cirrus.acf", true},
        {"absolute", "/etc/passwd", false},
        {"climbs", "Aircraft/../../x.acf", false},
        {"climbs by backslash", "..\\x.acf", false},
        {"climbs by colon", "Aircraft:..:..:x", false},
        {"500 with the folder", too_long, false},
        {"499 with the folder", too_long.substr(1), true},
    };
    for (const auto& c : cases) {
        // the file is there; what decides is where the path leads
        std::string on_disk = c.path;
        std::replace(on_disk.begin(), on_disk.end(), ':', '/');
        if (c.taken) put_wav(on_disk);
        std::strcpy(veh[0].path, "before");
        fdr.acf_name = "before";
        sounds.clear();
        read("ACFT," + c.path + "\nWARN,1," + c.path + "\n");
        EXPECT_EQ(std::string(veh[0].path) == app_path + c.path, c.taken) << c.what;
        EXPECT_EQ(fdr.acf_name == c.path, c.taken) << c.what;
        EXPECT_EQ(sounds.size(), c.taken ? 1u : 0u) << c.what;
        EXPECT_EQ(pat.warn.size(), c.taken ? 1u : 0u) << c.what;
        if (!c.taken) {
            EXPECT_STREQ(veh[0].path, "before") << c.what;
        }
    }
    EXPECT_NE(error_log().find("ACFT path skipped"), std::string::npos);
    EXPECT_NE(error_log().find("WARN path skipped"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Aircraft and tail number
// ---------------------------------------------------------------------------

TEST_F(FdrFile, TailNumberIsAppliedAfterTheAircraftLoads)
{
    put_file("Aircraft/a.acf", "I\n");
    // no TAIL since program start: the aircraft keeps its file's number
    read("ACFT,Aircraft/a.acf\n");
    EXPECT_EQ(loads, 1);
    EXPECT_STREQ(veh[0].tailnum, "N-FILE");

    read("TAIL,N8141Q\nACFT,Aircraft/a.acf\n");
    EXPECT_EQ(loads, 2);
    EXPECT_STREQ(veh[0].tailnum, "N8141Q");
    EXPECT_EQ(fdr.acf_name, "Aircraft/a.acf");

    // cut to what the record holds
    read("TAIL," + std::string(60, 'T') + "\n");
    EXPECT_EQ(std::strlen(veh[0].tailnum), 39u);
    EXPECT_EQ(fdr.tail_num, std::string(39, 'T'));

    // the next file, without a TAIL row or without any row to replay, keeps
    // neither the last one's tail number nor its rows
    read("TAIL,N8141Q\n" + data_line({"0", "0", "-117", "34"}));
    ASSERT_EQ(fdr.f_max, 0);
    read("COMM,nothing to replay\n");
    EXPECT_EQ(fdr.tail_num, "");
    EXPECT_STREQ(veh[0].tailnum, "N-FILE") << "the aircraft's own number";
    EXPECT_EQ(fdr.f_max, -1);
}

// A file's tail number is the recorded flight's: once its replay is over
// the aircraft answers to its own, whatever the next file does; a number the
// user's aircraft took since stays.
TEST_F(FdrFile, TheFilesTailNumberLeavesTheAircraftAfterItsReplay)
{
    put_file("Aircraft/a.acf", "I\n");
    const struct {
        const char* what;
        const char* next;  // what happens after the replay
        const char* tail;  // the number the aircraft then carries
    } cases[] = {
        {"replay over", "", "N-FILE"},
        {"then a file that does not open", "X\n", "N-FILE"},
        {"then another aircraft", "acft", "N-OTHER"},
        {"then a number of its own", "tail", "N-MINE"},
    };
    for (const auto& c : cases) {
        read("TAIL,N8141Q\nACFT,Aircraft/a.acf\n");
        ASSERT_STREQ(veh[0].tailnum, "N8141Q") << c.what;
        if (std::string(c.next) == "acft") {
            std::strcpy(veh[0].path, "other.acf");
            std::strcpy(veh[0].tailnum, "N-OTHER");
        }
        if (std::string(c.next) == "tail") std::strcpy(veh[0].tailnum, "N-MINE");
        fdr_give_back_tail();
        if (std::string(c.next) == "X\n") read(c.next, true);
        EXPECT_STREQ(veh[0].tailnum, c.tail) << c.what;
        fdr_give_back_tail();  // a second time changes nothing
        EXPECT_STREQ(veh[0].tailnum, c.tail) << c.what;
    }
}

// ---------------------------------------------------------------------------
// DATA rows
// ---------------------------------------------------------------------------

TEST_F(FdrFile, DataRowFillsTheLiveStateWithItsConversions)
{
    std::vector<std::string> v(95, "0");
    v[0] = "12.5";     // time
    v[1] = "14";       // temperature
    v[2] = "-117.25";  // longitude
    v[3] = "34.0625";  // latitude
    v[4] = "1000";     // elevation, ft
    v[16] = "1.9";     // stall warning, int
    v[25] = "111.70";  // NAV 1, int
    v[29] = "12";      // DME 1
    v[79] = "1000";    // fuel flow 1, lb/h
    v[83] = "500";     // torque 1, ft*lb
    v[87] = "2400";    // prop setting 1, rpm
    read("TIME,01:00:00\n" + data_line(v));
    EXPECT_EQ(fdr.f_max, 0);
    EXPECT_EQ(mnw.totl_time, 12.5f);
    EXPECT_EQ(mnw.locl_time, 3612.5f);
    EXPECT_EQ(con.lcl_T_cel, 14.0f);
    EXPECT_EQ(flt[0].dob_lon, -117.25);
    EXPECT_EQ(flt[0].dob_lat, 34.0625);
    EXPECT_NEAR(flt[0].dob_ele, 304.8, 1e-3);
    EXPECT_EQ(flt[0].stall_warning, 1);
    EXPECT_EQ(nav.Nfreq[0], 111);
    EXPECT_EQ(nav.has_dme[0], 1);
    EXPECT_EQ(nav.has_dme[1], 0);
    EXPECT_EQ(nav.nav_type[0], 4);
    EXPECT_EQ(nav.nav_type[1], 4);

    // the outside reference, computed once with GNU units 2.22:
    //   units -d 12 -t '1000 lb/hr' 'kg/s'      0.125997880556
    //   units -d 12 -t '500 ft lbf' 'N m'       677.908974166
    //   units -d 12 -t '2400 rpm' 'radian/s'    251.327412287
    //   units -d 12 -t '29.92 inHg' 'Pa'        101320.748119
    //   units -d 12 -t 'tempF(65)' 'tempC'      18.3333333333
    // The simulator's own mercury and gravity constants (its pound-force at
    // the earth's radius) differ from the standard ones, so pressure and
    // torque agree to their stated tolerance only.
    EXPECT_NEAR(flt[0].ENGN_FF_kgs[0], 0.125997880556, 0.125997880556 * 1e-6);
    EXPECT_NEAR(flt[0].CONT_prop_rsc[0], 251.327412287, 251.327412287 * 1e-6);
    EXPECT_NEAR(flt[0].ENGN_TRQ_nm[0], 677.908974166, 677.908974166 * 1e-3);
    read("PRES,29.92\nTEMP,65\n");
    EXPECT_NEAR(con.sl_P_pas, 101320.748119, 101320.748119 * 1e-4);
    EXPECT_NEAR(con.sl_T_cel, 18.3333333333, 18.3333333333 * 1e-6);
}

TEST_F(FdrFile, DataRowsStoreSnapshotsInFileOrder)
{
    read(data_line({"0", "0", "-117", "34"}) + data_line({"1", "0", "-117.5", "34.5"}));
    ASSERT_EQ(fdr.f_max, 1);
    EXPECT_NE(pat.snap[0].chr_dat[0], 0);
    EXPECT_NE(pat.snap[1].chr_dat[0], 0);
    EXPECT_EQ(pat.snap[2].chr_dat[0], 0);
    EXPECT_EQ(pat.snap[1].lat_lon_ele[0], 34.5);
    EXPECT_EQ(pat.snap[1].lat_lon_ele[1], -117.5);
    EXPECT_EQ(pat.snap[1].lcl_tot_time[1], 1.0f);
}

// The file's aircraft, loaded by the file's read (the program's own load of
// the bundled airliner), has engines and limits of its own: the rows' engine
// figures are kept as the file gives them and packed with that aircraft's
// limits, not with those of the single flying when the file was opened.
TEST_F(FdrFile, TheFilesAircraftIsLoadedAndItsRowsPackedWithItsLimits)
{
    const std::string bundled = std::string(AVIORA_APP_DIR) + "/";
    const std::string airliner = "Aircraft/Heavy Metal/B747-400 United/United-Air.acf";
    if (!std::filesystem::exists(bundled + airliner)) GTEST_SKIP() << "the aircraft are not built";
    int epr = -1;
    const fdr_cols::column* cols = fdr_cols::table();
    for (int c = 0; c < fdr_cols::COLUMNS; c++)
        if (cols[c].f == &flt[0].ENGN_EPR[0]) epr = c;
    ASSERT_GE(epr, 0);
    std::vector<std::string> row(std::size_t(epr) + 1, "0");
    row[2] = "-117";
    row[3] = "34";
    row[std::size_t(epr)] = "1.5";
    veh[0].num_engines = 1;  // the single flying now
    veh[0].EPR_max = 0.2f;
    const std::string kept = app_path;
    MACIBM_set_paths(bundled, APP_SIMULATOR);  // the aircraft's airfoils and pictures too
    fdr_load_proc = load_plane;
    const std::string file = (std::filesystem::current_path() / "747.FDR").string();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "I\n1 version\nACFT," << airliner << "\n"
                                                            << data_line(row);
    fdr.fdr_path = file;
    alert_trial = 1;
    alert_trial_verdict.clear();
    fdr_read_file();
    alert_trial = 0;
    EXPECT_EQ(alert_trial_verdict, "");
    ASSERT_EQ(fdr.f_max, 0);
    EXPECT_EQ(fdr.acf_name, airliner);
    EXPECT_EQ(veh[0].num_engines, 4);  // a 747-400: four engines
    EXPECT_GT(veh[0].EPR_max, 1.5f);
    EXPECT_EQ(flt[0].ENGN_EPR[0], 1.5f);
    // the row's state packed as the file's aircraft packs it
    snap_struct want{};
    snap_save(&want, 0);
    EXPECT_EQ(std::memcmp(want.chr_dat, pat.snap[0].chr_dat, sizeof want.chr_dat), 0);
    MACIBM_set_paths(kept, APP_SIMULATOR);
}

TEST_F(FdrFile, FieldsShiftAcrossEmptyFieldsAndLineEnds)
{
    // an empty field between two commas shifts later columns to the left
    read("DATA,5,,20,-117,34" + data_line({}).substr(4));
    EXPECT_EQ(con.lcl_T_cel, 20.0f);
    EXPECT_EQ(flt[0].dob_lon, -117.0);
    EXPECT_EQ(flt[0].dob_lat, 34.0);

    // a short row takes its missing numbers from the next line, whose keyword
    // reads 0; what follows the 95th number starts the next record
    std::string short_row = "DATA,7,1,2,3\n";
    std::string next = "MARK";
    for (int i = 0; i < 90; i++) next += ",0.5";
    read(short_row + next + "\nTEXT,1,said\n");
    EXPECT_EQ(fdr.f_max, 0);
    EXPECT_EQ(mnw.totl_time, 7.0f);
    EXPECT_EQ(flt[0].dob_lat, 3.0);
    EXPECT_EQ(flt[0].dob_ele, 0.0);  // the keyword MARK
    EXPECT_TRUE(pat.mark.empty());
    ASSERT_EQ(pat.text.size(), 1u);

    // cut short by the end of the file: no row the file does not hold whole
    con.lcl_T_cel = 9.0f;
    read("DATA,3,4");
    EXPECT_EQ(fdr.f_max, -1);
    EXPECT_EQ(con.lcl_T_cel, 9.0f);
    EXPECT_NE(alert_trial_verdict.find("cut short"), std::string::npos) << alert_trial_verdict;
}

// Files a recorder reads only in part or in another order: each is told to
// the user in one message that says what was kept; the rows kept are
// stored in time order.
TEST_F(FdrFile, RowsTheRecorderCannotTakeAsWrittenAreToldOnceWithWhatWasKept)
{
    auto rows = [](int n, bool reverse) {
        std::string body;
        for (int i = 0; i < n; i++)
            body += data_line({std::to_string(reverse ? n - 1 - i : i), "0", "-117", "34"});
        return body;
    };
    std::string doubled = data_line({"0", "0", "-117", "34"});
    doubled.pop_back();
    doubled += data_line({"9", "0", "-118", "35"}).substr(4);  // a second row's numbers on the same line
    const struct Case {
        const char* what;
        std::string body;
        int f_max;
        const char* told;  // what the one message says was kept
        float last_time;   // the last stored row's time
    } cases[] = {
        {"20,000 rows", rows(20000, false), 5999, "the first 6000 kept", 5999.0f},
        {"190 numbers on a line", doubled, 0, "190 numbers: the first 95 kept", 0.0f},
        {"rows in reverse order", rows(5, true), 4, "all 5 rows kept, replayed in time order", 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        xer.close();
        xer.clear();
        xer.open("Error.out", std::ios::out | std::ios::trunc);
        read(c.body);
        // one line in the log too, not one a row
        const std::string log = error_log();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log.substr(0, 2000);
        ASSERT_EQ(fdr.f_max, c.f_max);
        EXPECT_NE(alert_trial_verdict.find(c.told), std::string::npos) << alert_trial_verdict;
        for (int f = 1; f <= fdr.f_max; f++)
            ASSERT_LT(pat.snap[f - 1].lcl_tot_time[1], pat.snap[f].lcl_tot_time[1]) << f;
        EXPECT_EQ(pat.snap[fdr.f_max].lcl_tot_time[1], c.last_time);
        EXPECT_EQ(fdr_table_rows(), fdr.f_max + 1);
        EXPECT_EQ(fdr_cell_text(fdr.f_max, 0), std::to_string(int(c.last_time)));
    }
}

// A row with any number outside its column's physical range (or not a
// number at all) is refused whole, with one message that names its line;
// the rows around it are kept.
TEST_F(FdrFile, ARowOutsideItsColumnsRangesIsRefusedWhole)
{
    const struct {
        int col;  // counted from 0
        const char* value;
        const char* title;
    } bad[] = {
        {4, "1e30", "h msl"},
        {4, "-5000", "h msl"},
        {12, "2147483648", "speed"},
        {11, "2147483648", "hdng"},
        {10, "1e300", "roll"},
        {9, "inf", "ptch"},
        {1, "nan", "temp"},
        {0, "-1", "time"},
        {6, "1.5", "ailn"},
        {25, "1e20", "NAV-1"},
        {26, "-1e20", "NAV-2"},
        {33, "-inf", "NAV-1 n/t/f"},
        {45, "99", "hdg  mode"},
        {63, "1e9", "N1"},
        {3, "91", "outside latitude"},
        {2, "-200", "outside latitude"},
    };
    for (const auto& b : bad) {
        std::vector<std::string> row = {"1", "0", "2", "2", "3000"};
        row.resize(std::max<std::size_t>(row.size(), std::size_t(b.col) + 1), "0");
        row[b.col] = b.value;
        read(data_line({"0", "0", "1", "1", "1000"}) + data_line(row) + data_line({"2", "0", "3", "3", "2000"}));
        EXPECT_EQ(fdr.f_max, 1) << b.title << " " << b.value;
        EXPECT_EQ(pat.snap[1].lat_lon_ele[0], 3.0) << b.title;
        // the live state holds the last good row, not a part of the refused one
        EXPECT_EQ(flt[0].dob_lat, 3.0) << b.title;
        EXPECT_NEAR(flt[0].dob_ele, 2000.0 * con.fttomtrs, 1e-3) << b.title;
        EXPECT_TRUE(std::isfinite(flt[0].phi) && std::fabs(flt[0].phi) <= 180.0f) << b.title;
        // one message, naming the row's line (the header takes lines 1 and 2)
        EXPECT_NE(alert_trial_verdict.find("line 4: "), std::string::npos) << b.title << ": " << alert_trial_verdict;
        EXPECT_NE(alert_trial_verdict.find(b.title), std::string::npos) << b.title << ": " << alert_trial_verdict;
    }
    EXPECT_NE(error_log().find("line 4: a DATA row skipped: column 5 (h msl    ft) holds 1e+30"), std::string::npos)
        << error_log();

    // the ends of the ranges themselves are taken
    std::vector<std::string> edge(95, "0");
    edge[2] = "180";
    edge[3] = "-90";
    edge[4] = "-2000";
    edge[6] = "-1";
    edge[10] = "180";
    read(data_line(edge));
    EXPECT_EQ(fdr.f_max, 0);
    EXPECT_EQ(alert_trial_verdict, "");
    EXPECT_EQ(flt[0].phi, 180.0f);
}

// Sea-level weather outside what a flight works in is refused with its line,
// and the weather before it stays.
TEST_F(FdrFile, WeatherOutsideItsRangeIsRefusedWithItsLine)
{
    read("PRES,29.92\nTEMP,59\nWIND,230,17\n");
    ASSERT_EQ(alert_trial_verdict, "");
    const float p = con.sl_P_pas, t = con.sl_T_cel;
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"TEMP,-1000", "TEMP of -1000"},
        {"TEMP,1e30", "TEMP of 1e+30"},
        {"TEMP,nan", "TEMP of nan"},
        {"PRES,1e30", "PRES of 1e+30"},
        {"PRES,0", "PRES of 0"},
        {"PRES,-3", "PRES of -3"},
        {"WIND,500,10", "WIND direction"},
        {"WIND,10,1e9", "WIND speed"},
    };
    for (const auto& c : cases) {
        read(std::string("COMM,first\n") + c.line + "\n");
        EXPECT_EQ(con.sl_P_pas, p) << c.line;
        EXPECT_EQ(con.sl_T_cel, t) << c.line;
        EXPECT_EQ(atm.set_wind_dir_mag[1], 230.0f) << c.line;
        EXPECT_EQ(atm.set_wind_spd_kts[1], 17.0f) << c.line;
        EXPECT_EQ(fdr.wind_str, "230 deg @ 17 kt") << c.line;
        EXPECT_NE(alert_trial_verdict.find(std::string("line 4: ") + c.says), std::string::npos)
            << c.line << ": " << alert_trial_verdict;
    }
    // CR LF and CR lines count alike
    read("COMM,a\r\nCOMM,b\r\nTEMP,-1000\r\n");
    EXPECT_NE(alert_trial_verdict.find("line 5: TEMP"), std::string::npos) << alert_trial_verdict;
    read("COMM,a\rTEMP,-1000\r");
    EXPECT_NE(alert_trial_verdict.find("line 4: TEMP"), std::string::npos) << alert_trial_verdict;
    read("I\r\n1 version\r\nCOMM,a\r\nTEMP,-1000\r\n", true);
    EXPECT_NE(alert_trial_verdict.find("line 4: TEMP"), std::string::npos) << alert_trial_verdict;
    // the ends of the ranges are taken
    read("TEMP,-418\nPRES,250\n");
    EXPECT_EQ(alert_trial_verdict, "");
    EXPECT_NEAR(con.sl_T_cel, -250.0f, 1e-3f);
}

// Every logged refusal is a line of its own; several refusals make one
// message that counts them and shows the first.
TEST_F(FdrFile, RefusalsAreLoggedLineByLineAndToldOnce)
{
    read("TEMP,-1000\nPRES,-1\n" + data_line({"0", "0", "0", "0", "1e30"}));
    const std::string log = error_log();
    std::size_t lines = 0;
    for (char c : log) lines += c == '\n';
    EXPECT_EQ(lines, 3u) << log;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), '\n');
    EXPECT_NE(alert_trial_verdict.find("(3)"), std::string::npos) << alert_trial_verdict;
    EXPECT_NE(alert_trial_verdict.find("line 3: TEMP"), std::string::npos) << alert_trial_verdict;
}

// Rows whose words read but name nothing usable, or hold no text at all:
// each is refused on its own line, named once, and nothing of it reaches the
// recorder, the sound slots or the aircraft.
TEST_F(FdrFile, RowsNamingNothingUsableAreRefusedOnTheirLine)
{
    put_file("notes.txt", "COMM is not a sound\n");
    put_wav("Resources/sounds/ok.wav");
    put_file("Aircraft/ok.acf", "I\n");
    std::string cut = "DATA";
    for (int i = 0; i < 30; i++) cut += i == 2 ? ",-117" : i == 3 ? ",34"
                                                                  : ",1";
    const struct {
        const char* what;
        std::string row;
        const char* named;  // what the logged line names
    } cases[] = {
        {"missing aircraft", "ACFT,Aircraft/missing.acf\n", "ACFT row skipped"},
        {"aircraft that is a folder", "ACFT,Aircraft\n", "ACFT row skipped"},
        {"sound that is text", "WARN,1,notes.txt\n", "WARN sound skipped (This is not a RIFF file.)"},
        {"missing sound", "WARN,1,Resources/sounds/none.wav\n", "WARN sound skipped (Cannot open"},
        {"event long before", "EVNT,-1e30,5\n", "EVNT time skipped"},
        {"event of negative length", "EVNT,10,-5\n", "EVNT length skipped"},
        {"mark long after", "MARK,1e30,x\n", "MARK time skipped"},
        {"text before the recording", "TEXT,-5,hello\n", "TEXT time skipped"},
        {"NUL bytes", std::string(50, '\0') + "\n", "control characters"},
        {"NUL in a text", std::string("MARK,1,ab\0cd\n", 13), "MARK skipped: it holds control"},
        {"NUL in a number", std::string("TEMP,5\0"
                                        "0\n",
                                        9),
         "TEMP skipped: it holds control"},
        {"last row cut short", cut, "cut short by the end of the file skipped: 30 of 95"},
    };
    for (const auto& c : cases) {
        std::strcpy(veh[0].path, "before");
        fdr.acf_name = "before";
        fdr.temp_str = "before";
        sounds.clear();
        xer.close();
        xer.open("Error.out", std::ios::out | std::ios::trunc);
        // the case's row on line 5, between rows that read (a cut row ends the file)
        const bool last = c.row == cut;
        read("WARN,2,Resources/sounds/ok.wav\nMARK,3,kept\n" + c.row + (last ? "" : "COMM,after\n"));
        const std::string log = error_log();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.what << "\n"
                                                               << log;
        EXPECT_NE(log.find("case.FDR: line 5: "), std::string::npos) << c.what << "\n"
                                                                     << log;
        EXPECT_NE(log.find(c.named), std::string::npos) << c.what << "\n"
                                                        << log;
        EXPECT_NE(alert_trial_verdict.find("skipped (1)"), std::string::npos) << c.what << alert_trial_verdict;
        // nothing of the row; the rows around it as ever
        EXPECT_STREQ(veh[0].path, "before") << c.what;
        EXPECT_EQ(fdr.acf_name, "before") << c.what;
        EXPECT_EQ(fdr.temp_str, "before") << c.what;
        EXPECT_EQ(fdr.f_max, -1) << c.what;
        EXPECT_TRUE(pat.evnt.empty() && pat.text.empty()) << c.what;
        EXPECT_EQ(pat.mark.size(), 1u) << c.what;
        EXPECT_EQ(sounds.size(), 1u) << c.what;
        EXPECT_EQ(pat.warn.size(), 1u) << c.what;
    }
    // with German chosen the user reads the count, the first line and where
    // the others are in German
    {
        const text_table_scope german("german");
        ASSERT_TRUE(german.loaded());
        read("MARK,1e30,x\nEVNT,10,-5\n");
        EXPECT_NE(alert_trial_verdict.find("Einige Zeilen dieser Flugschreiberdatei wurden uebersprungen (2):"),
                  std::string::npos)
            << alert_trial_verdict;
        EXPECT_NE(alert_trial_verdict.find("Zeile 3: MARK-Zeit uebersprungen: 1e30 ist keine Zeit zwischen 0 und "),
                  std::string::npos)
            << alert_trial_verdict;
        EXPECT_NE(alert_trial_verdict.find("Error.out fuehrt jede auf."), std::string::npos) << alert_trial_verdict;
        EXPECT_EQ(alert_trial_verdict.find("%"), std::string::npos) << alert_trial_verdict;
        EXPECT_EQ(alert_trial_verdict.find("<"), std::string::npos) << alert_trial_verdict;
        // the error log keeps one language, English, for whoever reads it
        EXPECT_NE(error_log().find("line 3: MARK time skipped"), std::string::npos) << error_log();
    }
    {
        const text_table_scope french("french");
        ASSERT_TRUE(french.loaded());
        read("WIND,400,10\n");
        EXPECT_NE(alert_trial_verdict.find("ligne 3 : direction WIND de 400 ignor"), std::string::npos)
            << alert_trial_verdict;
        EXPECT_NE(alert_trial_verdict.find("0 ... 360 degr"), std::string::npos) << alert_trial_verdict;
    }
    // the same rows well formed are taken
    read("ACFT,Aircraft/ok.acf\nWARN,1,Resources/sounds/ok.wav\nEVNT,0,5\nMARK,1e3,x\nTEXT,0,hello\n");
    EXPECT_EQ(alert_trial_verdict, "");
    EXPECT_EQ(fdr.acf_name, "Aircraft/ok.acf");
    EXPECT_EQ(pat.warn.size(), 1u);
    ASSERT_EQ(pat.mark.size(), 1u);
    EXPECT_EQ(pat.mark[0].time, 13.0f);  // the replay's reading: no exponent
    EXPECT_EQ(pat.evnt.size(), 1u);
    EXPECT_EQ(pat.text.size(), 1u);
}

// The summary's time is the file's: a file without TIME does not show the
// previous file's.
TEST_F(FdrFile, TheSummaryNeverKeepsThePreviousFilesTime)
{
    read("TIME,18:54:32\n");
    EXPECT_EQ(fdr.time_str, "18:54:32");
    read("MARK,1,x\n");
    EXPECT_EQ(fdr.time_str, "");
    EXPECT_EQ(pat.start_time_of_day, 43200.0f);
}

// ---------------------------------------------------------------------------
// Line ends, keywords and the file as a whole
// ---------------------------------------------------------------------------

TEST_F(FdrFile, LineEndsOfEveryKindReadAlike)
{
    std::string row = "data,1,2,-117,34";
    for (int i = 0; i < 91; i++) row += ",0";
    const std::string lf =
        "I\n1 version\nComm,a note\nMARK,5\nTEXT,6,said\n" + row + "\nEVNT,1,2\nWIND,10,20\nMARK,7,last";
    std::vector<std::string> forms = {lf, lf, lf};
    for (std::size_t i = 0; (i = forms[1].find('\n', i)) != std::string::npos; i += 2) forms[1].replace(i, 1, "\r\n");
    for (char& c : forms[2])
        if (c == '\n') c = '\r';
    forms.push_back("\xEF\xBB\xBF" + forms[1]);  // CR LF after a text editor's byte-order mark
    for (const std::string& f : forms) {
        SCOPED_TRACE(f.substr(0, 4));
        read(f, true);
        EXPECT_EQ(alert_trial_verdict, "");
        ASSERT_EQ(pat.mark.size(), 2u);
        EXPECT_EQ(pat.mark[0].mark_str, "");  // a time and no text
        EXPECT_EQ(pat.mark[1].mark_str, "last");
        ASSERT_EQ(pat.text.size(), 1u);
        EXPECT_EQ(pat.text[0].text_str, "said");
        EXPECT_EQ(fdr.f_max, 0);
        EXPECT_EQ(flt[0].dob_lat, 34.0);
        ASSERT_EQ(pat.evnt.size(), 1u);
        EXPECT_EQ(fdr.wind_str, "10 deg @ 20 kt");
    }
}

TEST_F(FdrFile, ALastLineWithoutLineEndEndsItsRecord)
{
    for (const char* last : {"PRES,30", "ACFT,Aircraft/b.acf", "MARK,3", "WIND,1,2", "COMM,x", "XYZW,junk"}) {
        read(std::string("TEMP,50\n") + last);
        EXPECT_EQ(fdr.temp_str, "50") << last;
        EXPECT_EQ(pat.got_file, 1) << last;
    }
    EXPECT_EQ(fdr.pres_str, "30.00");
}

TEST_F(FdrFile, AFileThatDoesNotOpenOrHoldsNoRecordsChangesNothing)
{
    read("TAIL,N1\nTIME,10:00:00\nWIND,1,2\nMARK,1,kept\n" + data_line({}), false, "Kept.FDR");
    pat.got_file = 0;
    const int loads_before = loads;
    const struct {
        const char* what;
        std::string bytes;
        const char* told;     // what the message says
        const char* told_de;  // and with German chosen
    } cases[] = {
        {"no mark", "X\n1 version\nMARK,2,new\n", "not a flight data recorder file", "keine Flugschreiberdatei"},
        {"empty", "", "not a flight data recorder file", "keine Flugschreiberdatei"},
        {"other version", "I\n2 version\nMARK,2,new\n", "wrong version", "die falsche Version"},
        {"no version", "A\nversion\nMARK,2,new\n", "wrong version", "die falsche Version"},
        {"header alone", "I\n1 version\n", "holds no records", "keine Eintr"},
        {"header without line end", "I\n1 version", "holds no records", "keine Eintr"},
        {"unknown keywords", "I\n1 version\r\nXXXX,1,2\r\n\r\n,yyyy\r\n", "holds no records", "keine Eintr"},
    };
    for (const char* lang : {"english", "german"})
        for (const auto& c : cases) {
            const text_table_scope table(lang);
            ASSERT_TRUE(table.loaded());
            const bool de = std::strcmp(lang, "german") == 0;
            SCOPED_TRACE(lang);
            read(c.bytes, true);
            EXPECT_EQ(pat.got_file, 0) << c.what;
            EXPECT_EQ(fdr.f_max, 0) << c.what;
            ASSERT_EQ(pat.mark.size(), 1u) << c.what;
            EXPECT_NE(pat.snap[0].chr_dat[0], 0) << c.what;
            EXPECT_EQ(fdr.tail_num, "N1") << c.what;
            EXPECT_EQ(fdr.time_str, "10:00:00") << c.what;
            EXPECT_EQ(loads, loads_before) << c.what;
            // the file field names the file the table still comes from
            EXPECT_EQ(fdr.fdr_file, "Kept.FDR") << c.what;
            EXPECT_EQ(fdr.fdr_path, app_path + "Kept.FDR") << c.what;
            // the user hears once what is wrong, with the file's name
            EXPECT_NE(alert_trial_verdict.find(de ? c.told_de : c.told), std::string::npos)
                << c.what << ": " << alert_trial_verdict;
            EXPECT_NE(alert_trial_verdict.find("case.FDR"), std::string::npos) << c.what << ": " << alert_trial_verdict;
            if (de) {
                EXPECT_EQ(alert_trial_verdict.find(c.told), std::string::npos) << c.what << ": " << alert_trial_verdict;
            }
        }
    // random bytes, and a header with nothing after it
    std::string noise;
    unsigned x = 12345u;
    for (int i = 0; i < 4000; i++) noise += char((x = x * 1103515245u + 12345u) >> 16);
    for (const std::string& bytes : {noise, std::string("I\n1 version\n"), "I\n1 version\n" + noise}) {
        read(bytes, true);
        EXPECT_NE(alert_trial_verdict, "") << bytes.substr(0, 16);
    }
    // and a path that names nothing
    pat.got_file = 0;
    fdr.fdr_path = "";
    fdr_read_file();
    EXPECT_EQ(pat.got_file, 0);
    EXPECT_EQ(fdr.fdr_file, "Kept.FDR");

    // an 'A' file of version 1 reads, and the field names it from then on
    read("A\n1\nMARK,2,new\n", true);
    EXPECT_EQ(pat.got_file, 1);
    EXPECT_EQ(fdr.version, 1);
    EXPECT_EQ(fdr.fdr_file, "case.FDR");
    read("I\n1 version\n", true, "Other.FDR");
    EXPECT_EQ(fdr.fdr_file, "case.FDR");
}

}  // namespace
