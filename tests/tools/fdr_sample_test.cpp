// The bundled sample flight-data-recorder file: it reads as a whole circuit
// from KSBD runway 06 with one record of every kind, its sound is bundled,
// and the generator gives the same bytes every time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "aviora_paths.h"
#include "platform/platform.h"
#include "records/rec_atm.h"
#include "records/rec_con.h"
#include "records/rec_path.h"
#include "screens/screens.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSample = fs::path(AVIORA_APP_DIR) / "Instructions" / "Sample Circuit.FDR";
const std::string kGenerator = std::string(AVIORA_BUILD_DIR) + "/tools/fdr/fdr_sample_gen";
const std::string kAirports = std::string(AVIORA_SOURCE_DIR) + "/tools/world/src/airports.txt";

// Reads in binary so the bytes compare exactly. A file that cannot be opened comes back as an
// empty string, not an error.
std::string bytes_of(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int sounds = 0;
std::string sound_file;
// Stands in for fdr_sound_proc: plays nothing, but counts the calls and keeps the last file name
// for the checks after the read.
void count_sound(int, const std::string&, const std::string& file)
{
    sounds++;
    sound_file = file;
}
int no_load(int) { return 1; }

TEST(FdrSample, ReadsAsACircuitOfRunway06WithEveryRecord)
{
    ASSERT_TRUE(fs::exists(kSample)) << kSample;
    const std::string text = bytes_of(kSample);
    // The leading newline makes a keyword count only at the start of a row, not inside another
    // row's text.
    for (const char* kw : {"\nCOMM,", "\nACFT,", "\nTAIL,", "\nTIME,", "\nDATE,", "\nPRES,", "\nTEMP,", "\nWIND,",
                           "\nWARN,", "\nTEXT,", "\nMARK,", "\nEVNT,", "\nDATA,"})
        EXPECT_NE(text.find(kw), std::string::npos) << kw;

    if (con.fttomtrs == 0.0f) CON_init_tables();
    // The path and both hooks are globals, so they are put back right after the read, before any
    // ASSERT can leave the test early.
    const std::string saved_app = app_path;
    app_path = std::string(AVIORA_APP_DIR) + "/";
    auto* saved_sound = fdr_sound_proc;
    auto* saved_load = fdr_load_proc;
    fdr_sound_proc = count_sound;
    fdr_load_proc = no_load;
    fdr.fdr_path = kSample.string();
    fdr_read_file();
    fdr_sound_proc = saved_sound;
    fdr_load_proc = saved_load;
    app_path = saved_app;

    EXPECT_EQ(pat.got_file, 1);
    // f_max is the index of the last row, not the number of rows, so the loops below run up to and
    // including it.
    EXPECT_GT(fdr.f_max, 300);
    EXPECT_LT(fdr.f_max, 5999);
    EXPECT_EQ(fdr.wind_str, "230 deg @ 12 kt");
    EXPECT_EQ(pat.start_time_of_day, 68072.0f);
    // Must stop here when no sound was asked for: an empty sound_file would leave just the program
    // folder's path, which exists.
    ASSERT_EQ(sounds, 1);
    EXPECT_TRUE(fs::exists(fs::path(AVIORA_APP_DIR) / sound_file)) << sound_file;
    EXPECT_TRUE(fs::exists(fs::path(AVIORA_APP_DIR) / fdr.acf_name)) << fdr.acf_name;

    // rows in time order, starting near the runway's start and ending on it
    for (int f = 1; f <= fdr.f_max; f++)
        ASSERT_GT(pat.snap[f].lcl_tot_time[1], pat.snap[f - 1].lcl_tot_time[1]) << f;
    const double lat0 = pat.snap[0].lat_lon_ele[0], lon0 = pat.snap[0].lat_lon_ele[1];
    // 0.002 degrees of latitude is about 220 m.
    EXPECT_NEAR(lat0, 34.0906, 0.002);
    EXPECT_NEAR(lon0, -117.2486, 0.002);
    EXPECT_NEAR(pat.snap[0].lat_lon_ele[2], 1159 * 0.3048, 1.0);
    double top = 0.0;
    for (int f = 0; f <= fdr.f_max; f++) top = std::fmax(top, pat.snap[f].lat_lon_ele[2]);
    // Heights are feet turned to metres: the field's 1159 ft is 353.3 m, and the circuit's top,
    // 1000 ft higher, 658.1 m.
    EXPECT_NEAR(top, (1159 + 1000) * 0.3048, 2.0);
    EXPECT_NEAR(pat.snap[fdr.f_max].lat_lon_ele[2], 1159 * 0.3048, 1.0);
}

TEST(FdrSample, TheGeneratorGivesTheSameBytes)
{
    const std::string out = (fs::current_path() / "again.FDR").string();
    // The inner quotes keep paths with spaces whole in the shell.
    ASSERT_EQ(std::system(("\"" + kGenerator + "\" \"" + kAirports + "\" \"" + out + "\"").c_str()), 0);
    EXPECT_EQ(bytes_of(out), bytes_of(kSample));
}

}  // namespace
