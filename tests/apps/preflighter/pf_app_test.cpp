// The briefing program's start-up, weather source, aircraft, lists and
// briefing file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "aircraft/aircraft.h"
#include "sim/sim_prefs.h"
#include "tests/aircraft/acf_test_support.h"
#include "tests/apps/preflighter/pf_test_support.h"
#include "tests/platform/btn_harness.h"
#include "tests/platform/test_support.h"

namespace {

std::string apt_file(const std::string& body)
{
    return "I\n715 Test credit\n" + body + "99\n";
}

std::string airport(const char* id, const char* name, const char* lat, const char* lon)
{
    return std::string("1 100 0 0 ") + id + " " + name + "\n10  " + lat + " " + lon +
           " 16x 160.000 5000   0.0300   0.0000 150 111111 1 0 3 0.25 1\n";
}

class PfApp : public PfTest {
protected:
    void SetUp() override
    {
        PfTest::SetUp();
        std::filesystem::create_directories(app_path + "Resources/Preferences");
    }

    // The simulator's general preference file as the simulator's field list
    // writes it: the head from the weather records, the rest of the block 0.
    void write_sim_prefs(int extra_bytes = 0) const
    {
        ASSERT_EQ(ouf_open(gen_path, PRF_FILE_TYPE_BIN, PRF_VERSION), 1);
        const long head_at = long(ouf.tellp());
        SIM_prefs_head(PRF_GENERAL, IO_MODE_WRITE, PRF_HEAD_FILE);
        const long rest = PRF_GENERAL_BLOCK_BYTES - (long(ouf.tellp()) - head_at) + extra_bytes;
        for (long i = 0; i < rest; i++) ouf.put(0);
        ASSERT_TRUE(ouf.commit());
        ouf.clear();
    }
    static void some_weather()
    {
        atm = atm_struct{};
        atm.cld_type[0] = 4;
        atm.base_h_MSL[0] = 1200.0f;
        atm.vis_rep = 8000.0f;
        atm.set_wind_dir_mag[0] = 240.0f;
        atm.set_wind_spd_kts[0] = 14.0f;
        atm.wave_length_to_height = 15.0f;  // as the simulator's defaults give
        con.sl_T_cel = 18.0f;
        con.sl_P_pas = 101000.0f;
    }
    void start_with(const std::string& apts) const
    {
        put(earth("apt.dat"), apt_file(apts));
        PF_start();
    }
    static int alerts_saying(const std::string& first)
    {
        int n = 0;
        for (const pf_alert& a : pf_alerts) n += a.l1 == first ? 1 : 0;
        return n;
    }
};

const std::string two_airports =
    airport("KSBD", "San Bernardino Intl", "34.095352", "-117.234872") +
    airport("KLAX", "Los Angeles Intl", "33.942536", "-118.408075");

TEST_F(PfApp, StartWithTheSimulatorsPreferencesOnly)
{
    some_weather();
    write_sim_prefs();
    reset_program();
    start_with(two_airports);
    EXPECT_EQ(vec_apt.size(), 2u);
    EXPECT_EQ(stg.dep_sel, 0);
    EXPECT_EQ(stg.arr_sel, 0);
    EXPECT_EQ(stg.alt, 5000.0f);
    EXPECT_EQ(stg.Vcruise, 0.0f);
    EXPECT_STREQ(veh[0].name, "untitled.acf");
    EXPECT_EQ(mnw.search_type, 1);
    EXPECT_EQ(env.planet, 0);
    EXPECT_TRUE(pf::req.empty() && pf::dep.empty() && pf::enr.empty() && pf::arr.empty());
    EXPECT_EQ(pf::have_weather, 1);
    EXPECT_TRUE(pf_alerts.empty());
    EXPECT_EQ(atm.cld_type[0], 4);
    EXPECT_EQ(atm.vis_rep, 8000.0f);
    EXPECT_EQ(con.sl_T_cel, 18.0f);
    EXPECT_EQ(con.sl_P_pas, 101000.0f);
    EXPECT_EQ(veh[0].path[0], 0) << "only the weather is taken from the simulator's file";

    make_the_report();
    // the base less the departure's elevation (1200 m less 100 ft)
    EXPECT_NE(pf::dep.find("San Bernardino Intl is reporting skies 3800 broken, visibility 4 nautical miles in haze. "),
              std::string::npos)
        << pf::dep;
}

TEST_F(PfApp, NoWeatherSourceIsAMessageNotAnEnd)
{
    start_with(two_airports);
    EXPECT_EQ(pf::have_weather, 0);
    ASSERT_EQ(alerts_saying(pf::no_weather_lines[0]), 1);
    EXPECT_EQ(pf_alerts[0].type, ALERT_MESSAGE);
    EXPECT_EQ(pf_alerts[0].l3.find("Download"), std::string::npos);
    EXPECT_NE(read_file("Error.out").find(pf::no_weather_lines[1]), std::string::npos);
    EXPECT_EQ(atm.vis_rep, 0.0f);
    EXPECT_EQ(con.sl_P_pas, 0.0f);
    EXPECT_EQ(g_done, 0);
}

TEST_F(PfApp, TheWeatherFileAloneIsASourceAndThePreferencesAreNotRead)
{
    some_weather();
    write_sim_prefs();
    reset_program();
    weather_file("not weather at all\n");
    start_with(two_airports);
    EXPECT_EQ(pf::have_weather, 1);
    EXPECT_TRUE(pf_alerts.empty());
    EXPECT_EQ(atm.vis_rep, 0.0f) << "the preference file is not read when the weather file exists";
}

TEST_F(PfApp, DamagedSimulatorPreferencesCountAsMissingAndStayUntouched)
{
    struct cse {
        const char* what;
        int extra;
        void (*spoil)();
    };
    const cse cases[] = {
        {"one byte short", -1, [] {}},
        {"one byte long", 1, [] {}},
    };
    for (const cse& c : cases) {
        some_weather();
        c.spoil();
        write_sim_prefs(c.extra);
        const std::string before = read_file(gen_path);
        reset_program();
        clear_databases();
        pf_alerts.clear();
        start_with(two_airports);
        EXPECT_EQ(pf::have_weather, 0) << c.what;
        EXPECT_EQ(alerts_saying(pf::no_weather_lines[0]), 1) << c.what;
        EXPECT_EQ(pf_alerts.size(), 1u) << c.what;
        EXPECT_EQ(atm.vis_rep, 0.0f) << c.what;
        EXPECT_EQ(atm.cld_type[0], 0) << c.what;
        EXPECT_EQ(read_file(gen_path), before) << c.what;
        int files = 0;
        for (const auto& f : std::filesystem::directory_iterator(app_path + "Resources/Preferences")) {
            (void)f;
            files++;
        }
        EXPECT_EQ(files, 1) << c.what << ": nothing moved aside or written beside it";
    }
}

// One whole number out of its range (a cloud type no window sets) or one
// number that is no number is that value gone wrong, not a damaged file:
// the rest of the weather is read, the one value keeps its default, one
// message names the file and the setting, and the file stays as it was.
TEST_F(PfApp, OneValueGoneWrongKeepsTheRestOfTheWeather)
{
    struct cse {
        const char* what;
        void (*spoil)();
        const char* named;
        float vis;  // the visibility read: as set, or the start's own
    };
    const cse cases[] = {
        {"cloud type 9", [] { atm.cld_type[1] = 9; }, "The cloud types", 8000.0f},
        {"visibility not a number", [] { atm.vis_rep = std::nanf(""); }, "The visibility", 0.0f},
    };
    for (const cse& c : cases) {
        SCOPED_TRACE(c.what);
        some_weather();
        c.spoil();
        write_sim_prefs();
        const std::string before = read_file(gen_path);
        reset_program();
        clear_databases();
        pf_alerts.clear();
        start_with(two_airports);
        EXPECT_EQ(pf::have_weather, 1);
        EXPECT_EQ(atm.cld_type[0], 4);
        EXPECT_EQ(atm.cld_type[1], 0);
        EXPECT_EQ(atm.set_wind_spd_kts[0], 14.0f);
        EXPECT_EQ(atm.vis_rep, c.vis);
        ASSERT_EQ(pf_alerts.size(), 1u);
        EXPECT_EQ(pf_alerts[0].l1, "One value of this file was out of range or no number:");
        EXPECT_EQ(pf_alerts[0].l2, gen_path);
        EXPECT_EQ(pf_alerts[0].l3, std::string(c.named) + ": held to its range or back to its default.");
        EXPECT_EQ(read_file(gen_path), before);
    }
}

TEST_F(PfApp, TheSimulatorsPreferencesAreNeverWritten)
{
    some_weather();
    write_sim_prefs();
    const std::string before = read_file(gen_path);
    EXPECT_EQ(handle_prefs(PRF_GENERAL, IO_MODE_WRITE, gen_path), 0);
    EXPECT_EQ(read_file(gen_path), before);
}

TEST_F(PfApp, EmptyAirportDatabaseIsAMessage)
{
    weather_file("KSBD 151200Z 00000KT 10SM 10/08 A2992\n");
    start_with("");
    EXPECT_TRUE(vec_apt.empty());
    ASSERT_EQ(pf_alerts.size(), 1u);
    EXPECT_EQ(pf_alerts[0].l1, "The airport database holds no airports:");
    pf_alerts.clear();
    APPLICATION_handlemenu(300);
    EXPECT_FALSE(std::filesystem::exists(PF_BRIEFING_FILE));
    EXPECT_EQ(pf_alerts.size(), 2u) << "the notice and why nothing was written";
}

// An airport file cut short (a copy or a download that stopped), inside a
// row or between two: the airports before the cut are listed, and one
// message names the file; a whole file gives none.
TEST_F(PfApp, AnAirportFileCutShortIsNamed)
{
    weather_file("KSBD 151200Z 00000KT 10SM 10/08 A2992\n");
    const std::string whole = apt_file(two_airports);
    const struct {
        const char* what;
        std::string bytes;
        int alerts;
        std::size_t airports;
    } cases[] = {
        {"whole", whole, 0, 2},
        {"cut inside the last runway row", whole.substr(0, whole.find("-118.408075") + 4), 1, 2},
        {"cut after the first airport", whole.substr(0, whole.find("1 100 0 0 KLAX")), 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pf_alerts.clear();
        put(earth("apt.dat"), c.bytes);
        PF_start();
        EXPECT_EQ(vec_apt.size(), c.airports);
        ASSERT_EQ(int(pf_alerts.size()), c.alerts);
        if (c.alerts) {
            EXPECT_EQ(pf_alerts[0].type, ALERT_MESSAGE);
            EXPECT_NE(pf_alerts[0].l2.find("apt.dat"), std::string::npos) << pf_alerts[0].l2;
        }
    }
}

TEST_F(PfApp, CruiseSpeedByEngineType)
{
    const std::pair<int, float> cases[] = {{0, 1.1f}, {1, 1.1f}, {2, 1.5f}, {8, 1.5f}, {4, 2.0f}, {5, 2.0f}, {3, 1.0f}, {6, 1.0f}};
    const std::string path = app_path + "Aircraft/Test.acf";
    std::filesystem::create_directories(app_path + "Aircraft");
    for (const auto& [type, factor] : cases) {
        acf_test::make_flyable(veh[0]);
        veh[0].Vno_kts = 140.0f;
        veh[0].engn_type[0] = type;
        std::snprintf(veh[0].path, sizeof veh[0].path, "%s", path.c_str());
        std::snprintf(veh[0].name, sizeof veh[0].name, "Test.acf");
        ASSERT_EQ(IO_acf(1, 0, 0), 1);
        stg.Vcruise = 0.0f;
        prep_plane();
        EXPECT_FLOAT_EQ(stg.Vcruise, 0.75f * 140.0f * factor) << "engine type " << type;
    }
    // A read that fails keeps the aircraft and its speed, with one message
    // naming the file; a file the reader found damaged is named by it once.
    std::string junk;
    unsigned v = 99;
    for (int i = 0; i < 6000; i++) junk += char((v = v * 1103515245u + 12345u) >> 16);
    std::ofstream(app_path + "Aircraft/Random.acf", std::ios::binary) << junk;
    std::snprintf(veh[0].path, sizeof veh[0].path, "%s", (app_path + "Aircraft/Nan.acf").c_str());
    veh[0].Vno_kts = std::nanf("");
    ASSERT_EQ(IO_acf(1, 0, 0), 1);
    veh[0].Vno_kts = 140.0f;
    std::snprintf(veh[0].path, sizeof veh[0].path, "%s", path.c_str());
    ASSERT_EQ(IO_acf(0, 0, 0), 1);
    std::snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "N77");
    const struct {
        const char* file;
        const char* named;  // the message's first line
    } fails[] = {
        {"Missing.acf", nullptr},  // not there: nothing to name
        {"Random.acf", "I could not read this aircraft file:"},
        {"Nan.acf", nullptr},
    };
    for (const auto& f : fails) {
        SCOPED_TRACE(f.file);
        pf_alerts.clear();
        std::snprintf(veh[0].path, sizeof veh[0].path, "%s", (app_path + "Aircraft/" + f.file).c_str());
        prep_plane();
        EXPECT_FLOAT_EQ(stg.Vcruise, 0.75f * 140.0f);
        EXPECT_STREQ(veh[0].tailnum, "N77");
        const bool there = std::string(f.file) != "Missing.acf";
        ASSERT_EQ(pf_alerts.size(), there ? 1u : 0u);
        if (f.named) {
            EXPECT_EQ(pf_alerts[0].l1, f.named);
        }
        if (there) {
            EXPECT_NE(pf_alerts[0].l2.find(f.file), std::string::npos) << pf_alerts[0].l2;
        }
    }
    pf_alerts.clear();
    std::snprintf(veh[0].path, sizeof veh[0].path, "/elsewhere/Test.acf");
    prep_plane();
    EXPECT_FLOAT_EQ(stg.Vcruise, 0.75f * 140.0f);
}

TEST_F(PfApp, LongNamesNeverReachAFixedBuffer)
{
    const std::string long_name(600, 'x');
    // a joined path of 500 characters or more is refused before it is written
    char out[500] = "untouched";
    C_plus_C(std::string(300, 'a').c_str(), std::string(250, 'b').c_str(), out);
    ASSERT_EQ(pf_alerts.size(), 1u);
    EXPECT_EQ(pf_alerts[0].l1, "String too long!");
    EXPECT_EQ(pf_alerts[0].type, ALERT_FATAL);
    EXPECT_STREQ(out, "untouched");
    pf_alerts.clear();
    C_plus_C("abc", "def", out);
    EXPECT_STREQ(out, "abcdef");

    // a typed search text longer than a list's own keeps within it
    std::snprintf(g_cs_input, CS_DIM, "%s", long_name.c_str());
    ASSERT_TRUE(btn_setup(1024.0f, 768.0f, 0));
    start_with(two_airports);
    std::snprintf(g_cs_input, CS_DIM, "%s", long_name.c_str());
    btn_hover(0.0f, 0.0f, [] {
        APPLICATION_update();
        return 0;
    });
    EXPECT_EQ(std::strlen(pf::dep_str_entry), std::size_t(CS_DIM - 1));
}

TEST_F(PfApp, EachListKeepsItsOwnSearchText)
{
    ASSERT_TRUE(btn_setup(1024.0f, 768.0f, 0));
    weather_file("KSBD 151200Z 00000KT 10SM 10/08 A2992\n");
    start_with(two_airports);
    auto frame = [] {
        APPLICATION_update();
        return 0;
    };
    // the departure's identifier field, then typing while it owns the keyboard
    btn_click(270.0f, 437.0f, frame);
    EXPECT_EQ(pf::entry_field[0], 1);
    btn_pass_start();
    std::snprintf(g_cs_input, CS_DIM, "KLAX");
    mnw.key_hit = 1;
    frame();
    EXPECT_STREQ(pf::dep_str_entry, "KLAX");
    EXPECT_EQ(stg.dep_sel, 1);
    // a click on a row of the arrival list
    btn_click(400.0f, 565.0f, frame);
    EXPECT_EQ(pf::e, 1);
    EXPECT_STREQ(pf::dep_str_entry, "KLAX");
    EXPECT_STREQ(g_cs_input, "") << "the buffer holds the arrival list's text";
    // the arrival's identifier field, then "KSBD" typed
    btn_click(610.0f, 437.0f, frame);
    EXPECT_EQ(pf::entry_field[1], 1);
    btn_pass_start();
    std::snprintf(g_cs_input, CS_DIM, "KSBD");
    mnw.key_hit = 1;
    frame();
    EXPECT_EQ(stg.arr_sel, 0);
    EXPECT_EQ(stg.dep_sel, 1);
    EXPECT_STREQ(pf::arr_str_entry, "KSBD");
    EXPECT_STREQ(pf::dep_str_entry, "KLAX");
    // and back: a click on the departure list gives the buffer its text
    btn_click(100.0f, 565.0f, frame);
    EXPECT_EQ(pf::e, 0);
    EXPECT_STREQ(g_cs_input, "KLAX");
    EXPECT_STREQ(pf::arr_str_entry, "KSBD");
}

// The aircraft's label, left of its button, in every language's words:
// clear of both lists, their frames and scroll bars.
TEST_F(PfApp, TheAircraftLabelStandsClearOfTheLists)
{
    ASSERT_TRUE(btn_setup(1024.0f, 768.0f, 0));
    weather_file("KSBD 151200Z 00000KT 10SM 10/08 A2992\n");
    start_with(two_airports);
    for (const char* label : {"Aircraft|", "Flugzeug|", "Aeronave|", "Avion|"}) {
        SCOPED_TRACE(label);
        stl.text[0] = label;
        const btn_frame f = btn_draw([] {
            APPLICATION_update();
            return 0;
        });
        // the scroll bars' arrows and knobs, and the lists' right edges
        float list_top = -1e9f, bar_right = -1e9f;
        for (const btn_elem& e : {BTN_EL_VSLIDE_UP, BTN_EL_VSLIDE_KNOB, BTN_EL_VSLIDE_DOWN})
            for (const btn_box& b : f.cut_from(e.s1, e.s2, e.t1, e.t2)) {
                list_top = std::max(list_top, b.y1);
                bar_right = std::max(bar_right, b.x1);
            }
        ASSERT_GT(bar_right, 600.0f) << "the arrival list's scroll bar";
        const std::string left = std::string(label).substr(0, std::string(label).size() - 1);
        int found = 0;
        for (const btn_box& g : f.glyphs()) {
            if (g.x1 < 600.0f || g.y0 < 600.0f || g.x1 > 673.0f) continue;  // left of the button
            found++;
            EXPECT_TRUE(g.y0 >= list_top || g.x0 >= bar_right)
                << "glyph at " << g.x0 << ", " << g.y0 << " over the list's scroll bar (top " << list_top << ")";
        }
        EXPECT_GE(found, int(left.size()) - 1) << "the label drawn left of its button";
    }
}

TEST_F(PfApp, SaveTheBriefingWritesFourParagraphs)
{
    weather_file(
        "KSBD 151753Z 25008KT 10SM SCT045 24/10 A2990\nKLAX 151750Z 26012G20KT 6SM HZ BKN012 19/14 "
        "A2991\n");
    start_with(two_airports);
    stg.arr_sel = 1;
    stg.alt = 9000.0f;
    APPLICATION_handlemenu(300);
    ASSERT_GE(pf_alerts.size(), 1u);
    EXPECT_EQ(pf_alerts[0].l1, "I will now create a file called 'Preflighter.txt' with this briefing in it.");
    const std::string text = read_file(PF_BRIEFING_FILE);
    EXPECT_EQ(text, pf::req + "\n\n" + pf::dep + "\n\n" + pf::enr + "\n\n" + pf::arr + "\n\n");
    EXPECT_NE(pf::dep.find("San Bernardino Intl"), std::string::npos);
    EXPECT_NE(pf::arr.find("at 1750 zulu, Los Angeles Intl is reporting skies 1200 broken, visibility 5 nautical miles"),
              std::string::npos)
        << pf::arr;
    // the next save composes anew: the departure follows the last report
    APPLICATION_handlemenu(300);
    EXPECT_NE(read_file(PF_BRIEFING_FILE).find("departure will be 1820 zulu"), std::string::npos);

    // a file that cannot be written: a message
    std::filesystem::remove(PF_BRIEFING_FILE);
    std::filesystem::create_directory(PF_BRIEFING_FILE);
    pf_alerts.clear();
    APPLICATION_handlemenu(300);
    ASSERT_EQ(pf_alerts.size(), 2u);
    EXPECT_EQ(pf_alerts[1].l1, "I could not write the briefing file:");
    EXPECT_TRUE(std::filesystem::is_directory(PF_BRIEFING_FILE));
}

// A weather file that holds no report is named by the composition; the
// save that follows composes the same briefing from the same file and does
// not name it again, but names it once more when the file has changed.
TEST_F(PfApp, TheSaveAfterAComposingDoesNotNameTheSameWeatherFileAgain)
{
    start_with(two_airports);
    const std::string file = app_path + "metar.rwz";
    weather_file("");
    pf_alerts.clear();
    make_the_report();  // the compose button
    EXPECT_EQ(alerts_saying("The weather file holds no weather reports, so I could not use it:"), 1);
    pf_alerts.clear();
    APPLICATION_handlemenu(300);
    ASSERT_EQ(pf_alerts.size(), 1u) << "the notice alone";
    EXPECT_EQ(pf_alerts[0].l1, "I will now create a file called 'Preflighter.txt' with this briefing in it.");
    EXPECT_NE(read_file(PF_BRIEFING_FILE).find("I have no weather report near "), std::string::npos);

    // changed since: named by the save
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    pf_alerts.clear();
    APPLICATION_handlemenu(300);
    EXPECT_EQ(alerts_saying("The weather file could not be read, so I could not use it:"), 1);
    // the compose button names it every time
    pf_alerts.clear();
    make_the_report();
    EXPECT_EQ(alerts_saying("The weather file could not be read, so I could not use it:"), 1);
    std::filesystem::remove_all(file);
}

TEST_F(PfApp, MenuCommands)
{
    APPLICATION_handlemenu(0);
    ASSERT_EQ(pf_alerts.size(), 1u);
    EXPECT_EQ(pf_alerts[0].type, ALERT_ABOUT);
    APPLICATION_handlemenu(301);
    EXPECT_EQ(g_done, 0);
    APPLICATION_handlemenu(302);
    EXPECT_EQ(g_done, 1);
    g_done = 0;
}

}  // namespace
