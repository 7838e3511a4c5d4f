// Start-up defaults: the first-start values, the random weather, the key map
// read from the key file, and the balloon's display list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "platform/platform.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/platform/ogl_feedback.h"  // ogl_2d_setup
#include "world/world.h"
#include "aviora_paths.h"

namespace {

namespace fs = std::filesystem;

// A program folder of the test's own (the tests of this program share their
// working folder), as the path strings of the platform name it.
void use_program_folder(const std::string& name)
{
    // Anything left by an earlier run goes first, since a stale key file would change what the
    // tests without one see.
    fs::remove_all(name);
    fs::create_directories(name + "/Instructions/keys");
    // Made absolute so that it still holds after a death test changes its working folder. The
    // closing slash matters because file names are appended directly.
    app_path = fs::absolute(name).string() + "/";
    key_path = app_path + "Instructions:keys:";
}

// Writes the key file under its real path, with slashes, where key_path names the same folder with
// colons. Two header lines come before the keys, and the reader accepts version 2 there.
void write_key_file(const std::string& folder, const std::string& body, int version = 2)
{
    // Binary mode keeps the line ends exactly as given, which the CR LF case relies on; trunc
    // replaces the file of the case before.
    std::ofstream out(folder + "/Instructions/keys/Aviora.txt", std::ios::binary | std::ios::trunc);
    out << "A\n"
        << version << " version\n"
        << body;
}

// 97 lines whose first characters are '!' + i (the last one '!' + 96 = 0x81).
std::string numbered_lines(const char* line_end = "\n")
{
    std::string body;
    for (int i = 0; i < MNW_KEYS; i++) {
        // The last two characters, 0x80 and 0x81, are negative where char is signed, so the checks
        // compare keys as unsigned char.
        body += char('!' + i);
        body += " command ";
        body += std::to_string(i);
        body += line_end;
    }
    return body;
}

// Empties the global records the start-up code fills, so that a value found later comes from the
// call under test and not from an earlier test. The text table stl and the path strings are not
// among them; whoever changes those has to restore them.
void clear_records()
{
    clear_record(mnw);
    clear_record(atm);
    clear_record(msc);
    clear_record(stg);
    clear_record(nav);
    clear_record(net);
    clear_record(rel);
    clear_record(ren);
    clear_record(env);
    clear_record(veh);
    clear_record(flt);
}

// Gives each test empty records and, through folder(), a program folder of its own. SetUp saves
// the two path globals before a test can change them, and TearDown restores them and deletes every
// folder that was asked for. A test that changes other globals must restore them itself.
class DefaultsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // In this style the child process starts the test program anew and runs the test from its
        // beginning, SetUp and folder() included, up to the death check.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        clear_records();
        CON_init_tables();
        saved_app_ = app_path;
        saved_key_ = key_path;
    }
    void TearDown() override
    {
        app_path = saved_app_;
        key_path = saved_key_;
        for (const std::string& f : folders_) fs::remove_all(f);
    }
    std::string folder(const std::string& name)
    {
        // Noted before it is created, so TearDown removes it even if the set-up of the folder
        // fails halfway. The name returned is relative to the working folder.
        folders_.push_back(name);
        use_program_folder(name);
        return name;
    }
    // init_gen with the OpenGL context current, the way start-up calls it.
    bool run_init_gen()
    {
        // init_gen builds display lists, which need a current context. On false the caller's
        // ASSERT_TRUE ends the test before any value is looked at.
        if (!ogl_2d_setup()) return false;
        init_gen();
        return true;
    }

private:
    std::string saved_app_, saved_key_;
    std::vector<std::string> folders_;
};

using DefaultsDeathTest = DefaultsTest;

// ---- first-start values ------------------------------------------------------

TEST_F(DefaultsTest, FirstStartValues)
{
    folder("defaults_first_start");  // no key file
    ASSERT_TRUE(run_init_gen());

    EXPECT_STREQ(msc.apt_id_str, "KSBD");
    EXPECT_STREQ(stg.def_apt_idst, "KSBD");
    EXPECT_STREQ(stg.def_pln_file, "United-Air.acf");
    EXPECT_STREQ(veh[0].name, "United-Air.acf");
    EXPECT_EQ(std::string(veh[0].path), app_path + "Aircraft:Heavy Metal:B747-400 United:United-Air.acf");
    EXPECT_EQ(std::string(stg.acf_path_tow),
              app_path + "Aircraft:General Aviation:Cessna 172 Skyhawk:Cessna 172SP.acf");
    EXPECT_EQ(std::string(stg.acf_path_ref_navy), app_path + "Aircraft:Heavy Metal:KC-10:KC-10.acf");
    EXPECT_STREQ(msc.log_pilot, "Aviora Pilot.txt");

    // The tables below copy the values when they are built, so they must come after init_gen.
    // Checking them in a loop reports every wrong value by name instead of stopping at the first.
    struct Int {
        const char* name;
        int got, want;
    };
    const Int ints[] = {
        {"locl_date_jan1", mnw.locl_date_jan1, 90},
        {"NAV 1", nav.Nfreq[0], 11170},
        {"NAV 2", nav.Nfreq[1], 11170},
        {"NAV 1 standby", nav.NfreqSTDBY[0], 11170},
        {"NAV 2 standby", nav.NfreqSTDBY[1], 11170},
        {"COM 1", nav.Cfreq[0], 12100},
        {"COM 2", nav.Cfreq[1], 12100},
        {"COM 1 standby", nav.CfreqSTDBY[0], 12100},
        {"COM 2 standby", nav.CfreqSTDBY[1], 12100},
        {"ADF 1", nav.Nfreq[2], 210},
        {"ADF 2", nav.Nfreq[3], 210},
        {"ADF 2 standby", nav.NfreqSTDBY[3], 210},
        {"Nfreq[5]", nav.Nfreq[5], 11170},
        {"transponder", nav.transponder, 1200},
        {"audio_sel", nav.audio_sel, 10},
        {"gps_vor_index", nav.gps_vor_index, 2100},
        {"gps_ndb_index", nav.gps_ndb_index, 700},
        {"joy axis 0", mnw.joy_AXIS_use[0], 2},
        {"joy axis 1", mnw.joy_AXIS_use[1], 1},
        {"joy axis 2", mnw.joy_AXIS_use[2], 0},
        {"joy axis 3", mnw.joy_AXIS_use[3], 4},
        {"joy axis 3 reversed", mnw.joy_rev_axis[3], 1},
        {"cloud type 0", atm.cld_type[0], 1},
        {"cloud type 1", atm.cld_type[1], 0},
        {"meteorite_code", atm.meteorite_code, 2},
        {"plot_aurora", atm.plot_aurora, 1},
        {"radio chatter", mnw.radio_chatter_on, 1},
        {"numacf", stg.numacf, 1},
        {"auto_coord_helos", stg.auto_coord_helos, 1},
        {"warn_frame", stg.warn_frame, 1},
        {"mp_dig[3]", net.mp_dig[3], 128},
        {"ground_is_vis", ren.ground_is_vis, 1},
        {"planet", env.planet, 0},
        {"region cell i", flt[0].i, 225},
        {"region cell j", flt[0].j, 200},
    };
    for (const Int& k : ints) EXPECT_EQ(k.got, k.want) << k.name;

    struct Flt {
        const char* name;
        float got, want;
    };
    // Values kept in metres or metres per second are written here in feet, miles or knots times
    // the factor from con, so the round figures stay readable.
    const Flt floats[] = {
        {"locl_time", mnw.locl_time, 28800.0f},
        {"zulu_time", mnw.zulu_time, 57600.0f},
        {"baro", nav.baro_setting_HG, 29.92f},
        {"PFC_thro_min[8]", mnw.PFC_thro_min[8], 9999.9f},
        {"PFC_thro_max[0]", mnw.PFC_thro_max[0], -9999.9f},
        {"visibility", atm.vis_rep, 10.0f * con.nmtomtrs},
        {"lower cloud top", atm.tops_h_MSL[0], 8500.0f * con.fttomtrs},
        {"upper cloud base", atm.base_h_MSL[1], 12000.0f * con.fttomtrs},
        {"wind layer 2", atm.set_wind_alt_mtrs[2], 25000.0f * con.fttomtrs},
        {"wave height", atm.wave_height, 4.0f * con.fttomtrs},
        {"wave length", atm.wave_length, 60.0f * con.fttomtrs},
        {"wave speed kt", atm.wave_speed / con.ktstomsc, 1.34f * std::sqrt(60.0f)},
        {"thermal top", atm.therm_alt_ft, 10000.0f},
        {"rwz_max_vis_nm", atm.rwz_max_vis_nm, 15.0f},
        {"cus_alt", stg.cus_alt, 5000.0f * con.fttomtrs},
        {"cus_v", stg.cus_v, 200.0f * con.ktstomsc},
        {"ref_alt_ft", stg.ref_alt_ft, 25000.0f},
        {"car_v_ktas", stg.car_v_ktas, 500.0f},
        {"MTBF", rel.real_MTBF_hours, 1000.0f},
        {"panel brightness", ren.pan_brt, 0.75f},
        {"airport lights", ren.apt_lite_rat, 1.0f},
    };
    // The tolerance is relative: about 0.0003 for 29.92 and 0.29 for 28800. fabs keeps it positive
    // for -9999.9, where a negative tolerance could never be met.
    for (const Flt& k : floats) EXPECT_NEAR(k.got, k.want, std::fabs(k.want) * 1e-5f) << k.name;

    // No key file: no command has a key.
    for (int i = 0; i < MNW_KEYS; i++) EXPECT_EQ(mnw.key[i], 0) << i;
}

TEST_F(DefaultsTest, RandomWeatherStaysInRangeAndFollowsTheGenerator)
{
    folder("defaults_weather");
    ASSERT_TRUE(ogl_2d_setup());

    // One start's random weather: five values for each of the three layers, then the seed.
    // Equality is exact, since a repeated generator state has to give the very same floats.
    struct draw {
        float v[15];
        int seed;
        bool operator==(const draw& o) const
        {
            return seed == o.seed && std::equal(v, v + 15, o.v);
        }
    };
    // Sets the generator just before init_gen, so that nothing else can draw from it in between,
    // then copies the results out before the next run overwrites atm.
    auto run = [](uint32_t state) {
        hl_rand_set_state(state);
        init_gen();
        draw d;
        // Layer i takes places i * 5 to i * 5 + 4; the wind speed of layer 1, for example, is
        // v[7]. The range checks below use the same order.
        for (int i = 0; i < 3; i++) {
            d.v[i * 5 + 0] = atm.set_wind_dir_mag[i];
            d.v[i * 5 + 1] = atm.set_shear_dir[i];
            d.v[i * 5 + 2] = atm.set_wind_spd_kts[i];
            d.v[i * 5 + 3] = atm.set_shear_spd_kts[i];
            d.v[i * 5 + 4] = atm.set_turb_inc[i];
        }
        d.seed = atm.weather_seed;
        return d;
    };

    std::vector<draw> draws;
    for (uint32_t state : {1u, 2u, 12345u, 0x7fffffffu, 0xdeadbeefu}) draws.push_back(run(state));
    for (const draw& d : draws) {
        for (int i = 0; i < 3; i++) {
            EXPECT_GE(d.v[i * 5 + 0], 0.0f);
            EXPECT_LE(d.v[i * 5 + 0], 60.0f);
            EXPECT_GE(d.v[i * 5 + 1], 10.0f);
            EXPECT_LE(d.v[i * 5 + 1], 20.0f);
            EXPECT_GE(d.v[i * 5 + 2], 0.0f);
            EXPECT_LE(d.v[i * 5 + 2], 10.0f);
            EXPECT_GE(d.v[i * 5 + 3], 0.0f);
            EXPECT_LE(d.v[i * 5 + 3], 5.0f);
            EXPECT_GE(d.v[i * 5 + 4], 0.0f);
            EXPECT_LE(d.v[i * 5 + 4], 1.0f);
        }
        EXPECT_GE(d.seed, 0);
        EXPECT_LE(d.seed, 127);
    }
    EXPECT_FALSE(draws[0] == draws[1]);    // two starts differ
    // Two other starts ran since draws[2] was made, so equality here also shows that nothing left
    // in the records by an earlier init_gen leaks into the weather.
    EXPECT_TRUE(run(12345u) == draws[2]);  // the same generator state repeats them
}

// ---- key map ----------------------------------------------------------------------

TEST_F(DefaultsTest, KeyMapIsTheFirstCharacterOfEachLine)
{
    const std::string f = folder("defaults_keys");
    // One key file body and the entries where the result departs from the plain numbering. Entries
    // not listed in changed are still checked, against '!' + i.
    struct Case {
        const char* name;
        std::string body;
        // entries that differ from '!' + i: index and value
        std::vector<std::pair<int, int>> changed;
    };
    std::string blank_first = numbered_lines();
    blank_first[0] = ' ';
    std::string no_last_end = numbered_lines();
    no_last_end.pop_back();
    std::string with_empty_lines;
    {
        // lines 5 and 6 empty: their entries have no key, the rest stay aligned
        std::string all = numbered_lines();
        std::vector<std::string> lines;
        std::size_t p = 0;
        while (p < all.size()) {
            // Each line ends in a newline, so find always succeeds; the + 1 keeps that newline as
            // part of the line.
            std::size_t e = all.find('\n', p);
            lines.push_back(all.substr(p, e - p + 1));
            p = e + 1;
        }
        lines[5] = "\n";
        lines[6] = "\n";
        for (const std::string& l : lines) with_empty_lines += l;
    }
    // lines 3 and 7 name no key, line 10 only begins like them: the two take
    // the lowest bytes above ASCII the others leave free (lines 95 and 96
    // hold 0x80 and 0x81)
    std::string keyless;
    for (int i = 0; i < MNW_KEYS; i++) {
        if (i == 3 || i == 7) keyless += "(no key) does nothing\n";
        else if (i == 10) keyless += "(no\n";
        else keyless += std::string(1, char('!' + i)) + " command\n";
    }
    std::string short_file;
    for (int i = 0; i < 40; i++) short_file += std::string(1, char('!' + i)) + " x\n";
    std::vector<std::pair<int, int>> short_missing;
    // Entries 40 to 96 have no line in the short file and must read 0.
    for (int i = 40; i < MNW_KEYS; i++) short_missing.push_back({i, 0});

    const Case cases[] = {
        {"LF line ends", numbered_lines(), {}},
        {"CR LF line ends", numbered_lines("\r\n"), {}},
        {"a line that begins with a blank", blank_first, {{0, ' '}}},
        {"no line end after the last line", no_last_end, {}},
        {"empty lines", with_empty_lines, {{5, 0}, {6, 0}}},
        {"40 lines only", short_file, short_missing},
        {"lines with no key", keyless, {{3, 0x82}, {7, 0x83}, {10, '('}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        write_key_file(f, k.body);
        // A filler that shows entries the reader leaves alone: with the 40-line file, entries 40
        // to 96 must go from 'q' to 0, not keep the old key.
        for (int i = 0; i < MNW_KEYS; i++) mnw.key[i] = 'q';
        SIM_read_key_map();
        for (int i = 0; i < MNW_KEYS; i++) {
            // The two casts give the byte value whether char is signed or not: for i = 95 the
            // result is 128, never -128.
            int want = (unsigned char)char('!' + i);
            for (const auto& c : k.changed)
                if (c.first == i) want = c.second;
            EXPECT_EQ((unsigned char)mnw.key[i], want) << "entry " << i;
        }
        // The reader uses a shared stream, which it has to close again; the next case rewrites the
        // file and reads it anew.
        EXPECT_FALSE(inf[inf_use].is_open());
    }

    // No key file at all: every entry 0.
    fs::remove(f + "/Instructions/keys/Aviora.txt");
    // Filled again so that the zeros below can only come from the reader. A missing file clears
    // the map and the program goes on, unlike a file of the wrong version.
    for (int i = 0; i < MNW_KEYS; i++) mnw.key[i] = 'q';
    SIM_read_key_map();
    for (int i = 0; i < MNW_KEYS; i++) EXPECT_EQ(mnw.key[i], 0) << i;
}

TEST_F(DefaultsTest, KeyZeroMatchesNoCommand)
{
    // Entries left at 0 stand for commands without a key. A plain comparison would let key 0 match
    // the first of them, entry 1.
    for (int i = 0; i < MNW_KEYS; i++) mnw.key[i] = 0;
    mnw.key[0] = 'p';
    mnw.key[5] = 'G';
    mnw.key[9] = 'z';
    mnw.key[40] = 'z';  // shared: the lower command wins
    struct Case {
        int key;
        int command;
    };
    // Only the low byte of the key counts, so 0x100 + 'G' finds command 5 and 0x100 counts as 0,
    // which finds nothing. Case matters too: 'g' is not 'G'.
    const Case cases[] = {
        {'p', 0},
        {'G', 5},
        {'g', -1},
        {'z', 9},
        {0x100 + 'G', 5},
        {0, -1},
        {0x100, -1},
        {'x', -1},
    };
    for (const Case& k : cases) EXPECT_EQ(SIM_key_command(k.key), k.command) << k.key;
}

TEST_F(DefaultsTest, ShippedKeyFileGivesEveryCommandItsOwnKey)
{
    // Points straight at the bundled program folder. Never pass that path to folder(), which
    // deletes what it is given, at once and again in TearDown.
    app_path = std::string(AVIORA_APP_DIR) + "/";
    key_path = app_path + "Instructions:keys:";
    // Checked first because the reader takes a missing file quietly; without this, the test would
    // fail on 97 zero entries instead of naming the cause.
    ASSERT_TRUE(fs::exists(std::string(AVIORA_APP_DIR) + "/Instructions/keys/Aviora.txt"));
    SIM_read_key_map();
    std::set<int> seen;
    for (int i = 0; i < MNW_KEYS; i++) {
        EXPECT_NE(mnw.key[i], 0) << i;
        // insert reports false in second when the byte is already in the set, which means an
        // earlier command has the same key.
        EXPECT_TRUE(seen.insert((unsigned char)mnw.key[i]).second) << "shared key at " << i;
        // The lookup must lead back to the same command; with a shared key the higher of the two
        // would get the lower one's number.
        EXPECT_EQ(SIM_key_command((unsigned char)mnw.key[i]), i);
    }
    EXPECT_EQ(mnw.key[0], 'p');  // pause
}

// GoogleTest runs suites whose name ends in DeathTest before the others, which is what the second
// name for the fixture is for.
TEST_F(DefaultsDeathTest, KeyFileOfAnotherVersionIsFatal)
{
    const std::string f = folder("defaults_key_version");
    write_key_file(f, numbered_lines(), 3);
    // The child must end with code 3 and have "wrong version" in its error output. If the reader
    // returns instead, the child leaves with 0 and the check fails; 90 tells a failed chdir apart
    // from both.
    EXPECT_EXIT(
        {
            if (chdir(f.c_str()) != 0) std::_Exit(90);  // its error log stays here
            SIM_read_key_map();
            std::_Exit(0);
        },
        testing::ExitedWithCode(3), "wrong version");
}

TEST_F(DefaultsDeathTest, ProgramFolderTooLongForTheAircraftPathIsFatal)
{
    const std::string f = folder("defaults_long_folder");
    // The folder string has 462 characters. With the 51 of "Aircraft:Heavy Metal:B747-400
    // United:United-Air.acf" the path comes to 513, and init_gen has to stop the program instead
    // of cutting it short. The long path is set only in the child, so the parent's strings stay as
    // they were. Codes 90 and 91 mark a failed preparation.
    EXPECT_EXIT(
        {
            if (chdir(f.c_str()) != 0) std::_Exit(90);
            if (!ogl_2d_setup()) std::_Exit(91);
            app_path = "/" + std::string(460, 'a') + "/";
            key_path = app_path + "Instructions:keys:";
            init_gen();
            std::_Exit(0);
        },
        testing::ExitedWithCode(3), "String too long!");
}

// ---- the balloon --------------------------------------------------------------------

TEST_F(DefaultsTest, BalloonEnvelopeBasketAndBurner)
{
    folder("defaults_balloon");
    ASSERT_TRUE(run_init_gen());
    // OpenGL never gives out 0 as a list name, so 0 would mean no list was made and there would be
    // nothing to draw below.
    ASSERT_NE(ren.DL_balloon, 0);
    EXPECT_TRUE(glIsList((GLuint)ren.DL_balloon));
    EXPECT_NE(ren.DL_boat, 0);
    EXPECT_NE(ren.DL_boat, ren.DL_vett0);

    // Side view, drawn white on black: x -20 ... 20 and y -20 ... 10 over
    // the 1024 x 768 window, 25.6 pixels a unit.
    glMatrixMode(GL_PROJECTION);
    // glOrtho multiplies the current matrix, so whatever init_gen left there must be cleared
    // first.
    glLoadIdentity();
    glOrtho(-20, 20, -20, 10, -50, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Anything that could tint, blend or drop a pixel is switched off, so that a pixel is white
    // where the balloon covers it and black elsewhere.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glEnable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    glCallList((GLuint)ren.DL_balloon);
    // Culling goes off for the lower envelope and the basket and is on
    // again for the burner.
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));

    // Turns a point of the view into a pixel counted from the lower left corner: (8.3, -0.2)
    // becomes pixel (724, 506). One channel is enough, as everything drawn is white.
    auto lit = [](float x, float y) {
        unsigned char rgb[3];
        gl_test_pixel((int)((x + 20.0f) * 25.6f), (int)((y + 20.0f) * 25.6f), rgb);
        return rgb[0] > 128;
    };
    struct Probe {
        const char* what;
        float x, y;
        bool lit;
    };
    // The points come in pairs on both sides of an edge, so a shape of the wrong size fails one of
    // them. At the widest part x = 8.3 must be lit and 8.9 dark, 15 pixels apart; under the lowest
    // band, -13.4 and -13.75 are about 9 pixels apart.
    const Probe probes[] = {
        {"above the top", 0.0f, 6.8f, false},
        {"envelope near its top", 0.0f, 6.2f, true},
        {"widest part", 8.3f, -0.2f, true},
        {"outside the widest part", 8.9f, -0.2f, false},
        {"lowest band", 0.0f, -13.4f, true},
        {"below the last band", 0.0f, -13.75f, false},
        {"burner", 0.0f, -14.2f, true},
        {"beside the burner", 0.5f, -14.2f, false},
        {"between burner and basket", 0.0f, -15.2f, false},
        {"basket", 0.0f, -16.4f, true},
        {"basket edge", 0.7f, -16.4f, true},
        {"below the basket", 0.0f, -17.4f, false},
    };
    for (const Probe& p : probes) EXPECT_EQ(lit(p.x, p.y), p.lit) << p.what;
}

// ---- first-start notice ------------------------------------------------------

// The notice a program folder's first start shows stands in the chosen
// language's text table (the bundled ones), under that language's title; it
// is shown once, its marker written.
TEST_F(DefaultsTest, FirstStartNoticeInTheChosenLanguage)
{
    // TearDown restores only app_path and key_path, so this test keeps its own copies of
    // everything else it changes, the whole text table included.
    const std::string kept_txt = txt_path, kept_men = men_path, kept_eul = eul_path;
    const int kept_lang = mnw.lang, kept_gl = g_OGL_inited;
    const std::vector<std::string> kept_text(stl.text, stl.text + STL_TEXTS);
    const auto kept_box = platform_imports.message_box;
    // Static so that the lambda below can reach it without a capture; a lambda that captures does
    // not convert to a plain function pointer.
    static std::string shown;
    // Text is appended, so a notice spread over several boxes would be seen as a whole, and one
    // shown twice would leave something behind too.
    platform_imports.message_box = [](const char*, const char* text) {
        shown += text;
        return 1;
    };
    g_OGL_inited = 0;  // the notice as a message box, its text read here
    txt_path = std::string(AVIORA_APP_DIR) + "/Resources:text:";
    men_path = std::string(AVIORA_APP_DIR) + "/Resources:menus:";
    const std::string marker = fs::absolute("notice_marker.prf").string();
    const struct {
        int lang;
        const char* welcome;
    } cases[] = {
        {0, "Welcome to Aviora!"},
        {2, "Willkommen bei Aviora!"},
        {1, "Bienvenue dans Aviora !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        mnw.lang = c.lang;
        // The call is given no language, so mnw.lang has to be set before it. The table must be
        // loaded before the notice, which takes its text from there.
        MACIBM_load_lang(MACIBM_lang_file_name(APP_SIMULATOR));
        // Without the marker the next call counts as a first start; eul_path then tells the notice
        // where to look for it and write it.
        fs::remove(marker);
        eul_path = marker;
        shown.clear();
        SIM_first_run_notice();
        EXPECT_NE(shown.find(c.welcome), std::string::npos) << shown;
        EXPECT_NE(shown.find("Instructions"), std::string::npos) << "it names the folder: " << shown;
        if (c.lang != 0) {
            // English is loaded first, so an English sentence here would mean a text that the
            // chosen language's table did not replace.
            EXPECT_EQ(shown.find("Everything you need"), std::string::npos) << shown;
        }
        // Emptied so that only the second call can fill it. The marker written by the first call
        // is still there, and it must keep the notice from showing.
        shown.clear();
        SIM_first_run_notice();
        EXPECT_EQ(shown, "") << "once per program folder";
    }
    // The checks above are all EXPECT, which do not leave the test on failure, so this restoring
    // is reached even then. An ASSERT in the loop would skip it and leave the message box hook in
    // place for later tests.
    fs::remove(marker);
    platform_imports.message_box = kept_box;
    g_OGL_inited = kept_gl;
    mnw.lang = kept_lang;
    txt_path = kept_txt;
    men_path = kept_men;
    eul_path = kept_eul;
    for (int i = 0; i < STL_TEXTS; i++) stl.text[i] = kept_text[i];
}

}  // namespace
