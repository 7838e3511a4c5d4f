// The menu commands: views, toggles and screens; airport starts from the
// menus and from peers; the planet switch; situations kept relative to the
// program folder; checklists and the text display; quitting; mirroring to
// peers.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_path.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "sim/sim_screens.h"
#include "tests/platform/gl_env.h"
#include "tests/sim/start_fixture.h"
#include "tests/support/error_log.h"
#include "tests/support/kept_records.h"
#include "tests/support/text_table.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

struct menu_fx_state {
    bool active = false;
    std::vector<int> events;  // plug-in events sent
    int planet_navs = 0;      // planet data loads
    // the file dialog: what it answers
    int dialog_ok = 1;
    std::string dialog_path;
    std::vector<int> dialog_wins;
};
menu_fx_state menu_fx;

}  // namespace

extern "C" {
void __real__Z22APPLICATION_handlemenui(int);
int __real__Z12AVPEventHookiffll(int, float, float, long, long);
void __real__Z15read_planet_navv();

int __wrap__Z12AVPEventHookiffll(int type, float t, float f0, long f1, long f2)
{
    if (!menu_fx.active) return __real__Z12AVPEventHookiffll(type, t, f0, f1, f2);
    menu_fx.events.push_back(type);
    return 1;
}

// The planet's data is the test's small world: only the start airport is
// looked up again.
void __wrap__Z15read_planet_navv()
{
    if (!menu_fx.active) return __real__Z15read_planet_navv();
    menu_fx.planet_navs++;
    get_basic_specs_with_apt_ID();
}
}

namespace {

int fake_dialog(int win, int, std::string* name, std::string* path)
{
    menu_fx.dialog_wins.push_back(win);
    if (!menu_fx.dialog_ok) return 0;
    *path = menu_fx.dialog_path;
    *name = fs::path(menu_fx.dialog_path).filename().string();
    return 1;
}

class Menus : public StartWorld {
protected:
    void SetUp() override
    {
        // the screens the commands open need the drawing context
        ASSERT_TRUE(gl_test_context(1024, 768));
        MACIBM_align_buffers();
        StartWorld::SetUp();
        // what the commands change, put back at the end
        kept_.keep(msc).keep(nav).keep(scn.vis_math_level).keep(stl.show_text_disp).keep(stl.show_checklist);
        kept_.keep(pat.snap[7].chr_dat[0]).keep(ren.view_menu_TYPE).keep(ren.view_menu_ACTION);
        kept_.keep(apt_lcl_to_wrl);
        menu_fx = menu_fx_state();
        menu_fx.active = true;
        saved_dialog_ = platform_imports.opensave;
        platform_imports.opensave = fake_dialog;
        ren.view_menu_TYPE = ren.view_menu_ACTION = -1;
        mnw.top_win = 0;
        mnw.cyc_out = 0;
        net_heavy_reset();
        clear_record(atm);
        apt_lcl_max = -1;
        dir_ = fs::absolute("menus_" + std::to_string(getpid())).string();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        platform_imports.opensave = saved_dialog_;
        menu_fx.active = false;
        mnw.cyc_out = 0;
        mnw.top_win = 0;
        g_done = 0;
        apt_lcl_max = -1;
        set_planet_specs(0);
        fs::remove_all(dir_);
        kept_.put_back();
        StartWorld::TearDown();
    }
    // The command itself; the commands it issues in turn are recorded in
    // start_fx.menus.
    static void menu(int id) { __real__Z22APPLICATION_handlemenui(id); }
    std::string file(const std::string& name, const std::string& bytes)
    {
        const std::string p = dir_ + "/" + name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    // Local airports 0 ... n-1 are world airports 10 ... 10+n-1.
    void local_airports(int n)
    {
        while ((int)vec_apt.size() < 10 + n) add_airport("XXXX", 46.5f, -122.5f, 100.0f, {90.0f});
        for (int i = 0; i < n; i++) apt_lcl_to_wrl[i] = 10 + i;
        apt_lcl_max = n - 1;
    }
    std::string dir_;
    int (*saved_dialog_)(int, int, std::string*, std::string*) = nullptr;
    KeptRecords kept_;
};

TEST_F(Menus, ViewsTogglesAndScreens)
{
    struct menu_case {
        int id;
        std::function<void()> before;
        std::function<bool()> after;
        const char* alert;  // a text the command shows, or null
    };
    const std::vector<menu_case> cases = {
        {1537, [] { pat.snap[7].chr_dat[0] = 1; },
         [] {
             return pat.snap[7].chr_dat[0] == 0 && ren.view_menu_ACTION == 1537 &&
                    ren.view_menu_TYPE == -1 && menu_fx.events == std::vector<int>{1};
         },
         nullptr},
        {1500, [] {}, [] { return ren.view_menu_TYPE == 1500 && ren.view_menu_ACTION == -1; },
         nullptr},
        {1539, [] {}, [] { return ren.view_menu_TYPE == 1539; }, nullptr},
        {1502, [] {}, [] { return ren.view_menu_ACTION == 1502 && ren.view_menu_TYPE == -1; },
         nullptr},
        {1802, [] { scn.vis_math_level = 5; }, [] { return scn.vis_math_level == 0; }, nullptr},
        {1802, [] { scn.vis_math_level = 2; }, [] { return scn.vis_math_level == 3; }, nullptr},
        {1810, [] { stl.show_text_disp = 0; }, [] { return stl.show_text_disp == 1; }, nullptr},
        {1813, [] { stl.show_checklist = 1; }, [] { return stl.show_checklist == 0; }, nullptr},
        {1807, [] { msc.show_hotspots = 2; }, [] { return msc.show_hotspots == 0; }, nullptr},
        {1815, [] { msc.ai_flys = 1; nav.mode_hdng = 11; nav.mode_thro = 10; },
         [] { return msc.ai_flys == 0 && nav.mode_hdng == 9 && nav.mode_thro == 9; }, nullptr},
        {1815, [] { nav.mode_hdng = 11; },
         [] { return msc.ai_flys == 1 && nav.mode_hdng == 11; }, nullptr},
        {1816, [] { msc.ai_views = 0; }, [] { return msc.ai_views == 1; }, nullptr},
        {1818, [] { msc.stab_ptch_test = msc.stab_hdng_test = 0; },
         [] { return msc.stab_ptch_test == 2 && msc.stab_hdng_test == 0; },
         "trimmed, level flight"},
        {1819, [] {}, [] { return msc.stab_hdng_test == 2; }, "stability derivative"},
        {1803, [] {}, [] { return mnw.cyc_out == 1; }, "dump all the data for the next cycle"},
        {1205, [] {}, [] { return mnw.top_win == 20; }, nullptr},
        {909, [] {}, [] { return mnw.top_win == 9; }, nullptr},
        {2101, [] { apt_lcl_max = 2; apt_lcl_to_wrl[1] = 7; },
         [] { return msc.plt_apt_wrl == 7 && mnw.top_win == 23; }, nullptr},
        {2103, [] { apt_lcl_max = 2; }, [] { return mnw.top_win == 0; }, nullptr},
        {4811, [] {}, [] { return mnw.top_win == 0 && menu_fx.events.empty(); }, nullptr},
    };
    for (const menu_case& c : cases) {
        TearDown();
        SetUp();
        c.before();
        const std::string shown = alerts_of([&] { menu(c.id); });
        EXPECT_TRUE(c.after()) << "id " << c.id;
        if (c.alert)
            EXPECT_NE(shown.find(c.alert), std::string::npos) << "id " << c.id << ": " << shown;
        else
            EXPECT_EQ(shown, "") << "id " << c.id;
    }
}

TEST_F(Menus, PeersCannotOpenWhatWaitsForTheUser)
{
    // the about box and the file dialogs: refused, nothing shown
    for (int id : {0, 300, 302, 303, 305, 306, 1809, 1812}) {
        int taken = -1;
        const std::string shown = alerts_of([&] { taken = SIM_handlemenu_from_net(id); });
        EXPECT_EQ(taken, SIM_NET_REFUSED) << id;
        EXPECT_EQ(shown, "") << id;
        EXPECT_TRUE(menu_fx.dialog_wins.empty()) << id;
        EXPECT_EQ(mnw.top_win, 0) << id;
    }
    // commands with a message run; the message goes to the log, not a box
    for (int id : {1803, 1818}) {
        int taken = -1;
        const std::string shown = alerts_of([&] { taken = SIM_handlemenu_from_net(id); });
        EXPECT_EQ(taken, SIM_NET_TAKEN) << id;
        EXPECT_EQ(shown, "") << id;
    }
    EXPECT_EQ(mnw.cyc_out, 1);
    EXPECT_EQ(msc.stab_ptch_test, 2);
    // the same commands from the menu bar still show their message
    EXPECT_NE(alerts_of([] { menu(1803); }), "");
}

TEST_F(Menus, PeersStartsComeOneAtATimeAndNeverWaitForTheUser)
{
    const float kept_time = mnw.real_time;
    // no recording from a peer: it would fill the disk until someone here
    // stopped it
    const int take = mnw.movie_take;
    EXPECT_EQ(SIM_handlemenu_from_net(1806), SIM_NET_REFUSED);
    EXPECT_EQ(mnw.movie_in_prog, 0);
    EXPECT_EQ(mnw.movie_take, take);

    // a carrier start with no carrier in the region: the answer goes to the
    // log, not to a box that would hold the flight
    kept_.keep(env.boat_x).keep(env.boat_z);
    for (int b = 0; b < 6; b++) env.boat_x[b] = env.boat_z[b] = 9.0e6f;
    mnw.real_time = 300.0f;
    int taken = -1;
    const std::string shown = alerts_of([&] { taken = SIM_handlemenu_from_net(4204); });
    EXPECT_EQ(taken, SIM_NET_TAKEN);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(mnw.top_win, 0);
    const std::string log = error_log_text();
    EXPECT_NE(log.find("I can't find one in the area!"), std::string::npos) << log;

    // starts and planet switches share one gap, however they alternate
    for (int id : {4204, 616, 617, 614, 4500})
        EXPECT_EQ(SIM_handlemenu_from_net(id), SIM_NET_OVER_RATE) << id;
    mnw.real_time = 300.0f + NET_HEAVY_GAP_SEC;
    EXPECT_EQ(SIM_handlemenu_from_net(616), SIM_NET_TAKEN);
    EXPECT_EQ(SIM_handlemenu_from_net(617), SIM_NET_OVER_RATE);
    // light commands are not held by them
    EXPECT_EQ(SIM_handlemenu_from_net(1810), SIM_NET_TAKEN);
    // the same start from the menu bar still asks the user here
    EXPECT_NE(alerts_of([] { menu(4204); }).find("I can't find one in the area!"), std::string::npos);
    mnw.real_time = kept_time;
}

TEST_F(Menus, PeersScreenshotsAreRateLimitedAndBounded)
{
    const std::string kept_app = app_path;
    app_path = dir_ + "/";
    const int kept_shot = shot;
    const float kept_time = mnw.real_time;
    shot = -1;
    auto shots = [&] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir_)) n += e.path().filename().string().rfind("screenshot_", 0) == 0;
        return n;
    };
    // a folder holding its share already: refused
    for (int i = 0; i < OGL_SCREENSHOTS_MAX; i++) file("screenshot_" + std::to_string(i) + ".bmp", "");
    SIM_peer_screenshots_reset();
    EXPECT_EQ(SIM_handlemenu_from_net(1805), SIM_NET_REFUSED);
    EXPECT_EQ(shots(), OGL_SCREENSHOTS_MAX);
    // with room: one, then none until two seconds of the flight went by
    fs::remove(dir_ + "/screenshot_7.bmp");
    mnw.real_time = 100.0f;
    EXPECT_EQ(SIM_handlemenu_from_net(1805), SIM_NET_TAKEN);
    EXPECT_EQ(shots(), OGL_SCREENSHOTS_MAX);
    EXPECT_TRUE(fs::exists(dir_ + "/screenshot_7.bmp"));
    fs::remove(dir_ + "/screenshot_9.bmp");
    mnw.real_time = 101.5f;
    EXPECT_EQ(SIM_handlemenu_from_net(1805), SIM_NET_OVER_RATE);
    EXPECT_FALSE(fs::exists(dir_ + "/screenshot_9.bmp"));
    mnw.real_time = 102.0f;
    EXPECT_EQ(SIM_handlemenu_from_net(1805), SIM_NET_TAKEN);
    EXPECT_TRUE(fs::exists(dir_ + "/screenshot_9.bmp"));
    app_path = kept_app;
    shot = kept_shot;
    mnw.real_time = kept_time;
}

// A peer's flight-model dump writes a whole frame's forces to the log: at
// most one every ten seconds of the flight, however fast the peer asks.
TEST_F(Menus, PeersFlightModelDumpsAreRateLimited)
{
    const float kept_time = mnw.real_time;
    SIM_peer_screenshots_reset();
    mnw.real_time = 50.0f;
    mnw.cyc_out = 0;
    EXPECT_EQ(SIM_handlemenu_from_net(1803), SIM_NET_TAKEN);
    EXPECT_EQ(mnw.cyc_out, 1);
    mnw.cyc_out = 0;  // the frame wrote its dump
    for (float t : {50.0f, 51.0f, 59.9f}) {
        mnw.real_time = t;
        EXPECT_EQ(SIM_handlemenu_from_net(1803), SIM_NET_OVER_RATE) << t;
        EXPECT_EQ(mnw.cyc_out, 0) << t;
    }
    mnw.real_time = 60.0f;
    EXPECT_EQ(SIM_handlemenu_from_net(1803), SIM_NET_TAKEN);
    EXPECT_EQ(mnw.cyc_out, 1);
    // from the menu bar, every time
    mnw.cyc_out = 0;
    alerts_of([] { menu(1803); });
    EXPECT_EQ(mnw.cyc_out, 1);
    mnw.cyc_out = 0;
    mnw.real_time = kept_time;
}

TEST_F(Menus, AirportStartIdsSelectAirportRunwayAndEnd)
{
    local_airports(6);
    vec_apt[15].rwy.resize(4, vec_apt[15].rwy[0]);
    vec_apt[12].sta.resize(5, vec_apt[12].sta[0]);

    menu(96000 + 300 * 5 + 7);
    EXPECT_EQ(msc.loc_apt_wrl, 15);
    EXPECT_EQ(msc.lcl_rwy_ram, 3);
    EXPECT_EQ(msc.backwards, 1);
    EXPECT_EQ(start_fx.menus.size(), 1u) << "one flight start, which picks its view";

    menu(6000 + 300 * 2 + 4);
    EXPECT_EQ(msc.loc_apt_wrl, 12);
    EXPECT_EQ(msc.lcl_rwy_ram, 4);
    EXPECT_EQ(start_fx.menus.size(), 2u);

    menu(300 * (620 + 5) + 2);  // short final, runway 1
    EXPECT_EQ(msc.loc_apt_wrl, 15);
    EXPECT_EQ(msc.lcl_rwy_ram, 1);
    EXPECT_EQ(msc.backwards, 0);
    // the instrument approach at this airport, which has no instrument
    // landing system, flies to the runway ATC gives (in calm air the first)
    menu(300 * (920 + 5) + 3);  // long final, runway 1 backwards
    EXPECT_EQ(msc.loc_apt_wrl, 15);
    EXPECT_EQ(msc.lcl_rwy_ram, 0);
    EXPECT_EQ(msc.backwards, 0);

    // From a peer: ids that do not fit this copy's tables are ignored.
    const int before = (int)start_fx.menus.size();
    for (int id : {96000 + 300 * 7, 96000 + 300 * 5 + 2 * 4, 6000 + 300 * 2 + 5, 3600 + 3})
        SIM_handlemenu_from_net(id);
    EXPECT_EQ((int)start_fx.menus.size(), before);
    EXPECT_EQ(msc.loc_apt_wrl, 15);
    SIM_handlemenu_from_net(96000 + 300 * 5 + 6);
    EXPECT_EQ(msc.lcl_rwy_ram, 3);
    EXPECT_EQ(msc.backwards, 0);
    EXPECT_EQ((int)start_fx.menus.size(), before + 1);
}

TEST_F(Menus, AirportStartIdsTheProgramMadeWrongAreFatal)
{
    // a child of its own: the fatal alert's shutdown closes its window
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    local_airports(3);
    EXPECT_EXIT(menu(96000 + 300 * 3), ::testing::ExitedWithCode(3), "apt sel out of local range!");
    EXPECT_EXIT(menu(96000 + 300 * 2 + 2), ::testing::ExitedWithCode(3), "lcl_rwy_ram out of range!");
    apt_lcl_to_wrl[1] = 99;
    EXPECT_EXIT(menu(6000 + 300 * 1), ::testing::ExitedWithCode(3), "loc_apt_wrl out of range!");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(Menus, PlanetSwitch)
{
    const std::string same = alerts_of([] { menu(616); });
    EXPECT_NE(same.find("You are already flying on Earth!"), std::string::npos);
    EXPECT_EQ(env.planet, 0);
    EXPECT_EQ(menu_fx.planet_navs, 0);
    EXPECT_TRUE(start_fx.menus.empty());

    const int mars = add_airport("MAR1", 46.6f, -122.4f, 0.0f, {0.0f});
    atm.cld_type[0] = 3;
    atm.vis_rep = 5000.0f;
    atm.rain_set = 0.5f;
    atm.use_rwz = 1;
    stg.numacf = 5;
    const std::string to_mars = alerts_of([] { menu(617); });
    EXPECT_NE(to_mars.find("Martian standard atmosphere"), std::string::npos);
    EXPECT_EQ(env.planet, 1);
    EXPECT_STREQ(msc.apt_id_str, "MAR1");
    EXPECT_EQ(msc.loc_apt_wrl, mars);
    EXPECT_EQ(atm.cld_type[0], 0);
    EXPECT_EQ(atm.vis_rep, 111120.0f);
    EXPECT_EQ(atm.rain_set, 0.0f);
    EXPECT_EQ(atm.use_rwz, 0);
    EXPECT_EQ(stg.numacf, 1);
    EXPECT_EQ(start_fx.menus.size(), 1u) << "a runway start there";

    add_airport("KSBD", 46.4f, -122.6f, 300.0f, {60.0f});
    net.use_ip[15] = 1;  // the cockpit copy of a master: no explanation
    EXPECT_EQ(alerts_of([] { menu(616); }), "");
    EXPECT_EQ(env.planet, 0);
    EXPECT_EQ(atm.vis_rep, 23150.0f);

    start_fx.multiplayer = 1;
    stg.numacf = 5;
    alerts_of([] { menu(617); });
    EXPECT_EQ(stg.numacf, 5) << "a multiplayer peer keeps the traffic count";
}

TEST_F(Menus, SituationKeepsTheAircraftRelativeAndRestoresItsOwnState)
{
    MACIBM_set_paths(dir_ + "/", APP_SIMULATOR);
    const std::string plane = app_path + "Aircraft/Trainer.acf";
    std::snprintf(veh[0].path, sizeof veh[0].path, "%s", plane.c_str());
    const int here = add_airport("KAAA", 46.5f, -122.5f, 100.0f, {90.0f});
    const int there = add_airport("KBBB", 46.9f, -122.1f, 20.0f, {180.0f});
    msc.loc_apt_wrl = here;
    init_flt_0(608, 601);
    const double lat = flt[0].dob_lat, lon = flt[0].dob_lon;
    const float psi = flt[0].psi;
    mnw.totl_time = 1000.0f;
    snap_save(&pat.snap[pat.cntr_record], 0);

    menu_fx.dialog_path = dir_ + "/one.sit";
    menu(302);
    EXPECT_STREQ(veh[0].path, plane.c_str());
    ASSERT_TRUE(fs::exists(menu_fx.dialog_path));

    // Fly elsewhere; the recorder holds earlier snapshots of that flight.
    msc.loc_apt_wrl = there;
    init_flt_0(608, 601);
    for (int i = 1; i < 10; i++) {
        mnw.totl_time = (float)i;
        snap_save(&pat.snap[i], 0);
    }
    std::snprintf(veh[0].path, sizeof veh[0].path, "/elsewhere/Other.acf");
    start_fx.ground = [](float, float, int) { return 300.0f; };
    env.over_obs = 0;
    start_fx.menus.clear();

    menu(303);
    ASSERT_FALSE(start_fx.loaded_paths.empty());
    EXPECT_EQ(start_fx.loaded_paths.back(), plane);
    EXPECT_NEAR(flt[0].dob_lat, lat, 1e-6);
    EXPECT_NEAR(flt[0].dob_lon, lon, 1e-6);
    EXPECT_NEAR(flt[0].dob_y, 301.5, 1e-3) << "lifted onto the higher ground";
    // the attitude the next frame turns is the situation's, not the runway's
    float q_psi, q_the, q_phi;
    quat_to_euler(flt[0].q, &q_psi, &q_the, &q_phi);
    EXPECT_NEAR(std::remainder(q_psi - psi, 360.0f), 0.0f, 0.1f) << "the quaternion still heads " << q_psi;
    EXPECT_NEAR(std::remainder(flt[0].psi - psi, 360.0f), 0.0f, 0.1f);
    EXPECT_EQ(ren.view_menu_TYPE, 1500) << "the forward view";
    EXPECT_EQ(ren.view_menu_ACTION, -1) << "no replay for a situation";

    // Another kind of file is refused, named and loads nothing, told in the
    // words of the language chosen.
    const std::size_t loads = start_fx.loaded.size();
    std::string noise;
    for (int i = 0; i < 4096; i++) noise += (char)((i * 2654435761u) >> 13);
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        {"notes", "A\n760 version\nnot a situation\n"},
        {"random bytes", noise},
        {"empty", ""},
    };
    const struct {
        const char* lang;
        const char* says;
        const char* cannot;
    } languages[] = {
        {"english", "This movie or situation is the wrong file format for this version of Aviora!",
         "I cannot open this movie or situation."},
        {"german", "Dieser Film oder diese Situation hat das falsche Dateiformat fuer diese Version von Aviora!",
         "Dieser Film oder diese Situation kann nicht geoeffnet werden."},
    };
    for (const auto& l : languages)
        for (const auto& f : files) {
            SCOPED_TRACE(std::string(f.what) + " in " + l.lang);
            const text_table_scope table(l.lang);
            ASSERT_TRUE(table.loaded());
            menu_fx.dialog_path = file(std::string(f.what) + ".sit", f.bytes);
            const std::string shown = alerts_of([] { menu(303); });
            EXPECT_NE(shown.find(l.says), std::string::npos) << shown;
            EXPECT_NE(shown.find(l.cannot), std::string::npos) << shown;
            EXPECT_NE(shown.find(menu_fx.dialog_path), std::string::npos) << shown;
            EXPECT_EQ(start_fx.loaded.size(), loads);
        }

    menu_fx.dialog_ok = 0;
    menu(303);
    menu(305);
    EXPECT_EQ(start_fx.loaded.size(), loads);
    // saved, loaded, each refused file, the cancelled load and save
    std::vector<int> wins{999, 998};
    wins.insert(wins.end(), std::size(languages) * std::size(files), 998);
    wins.insert(wins.end(), {998, 999});
    EXPECT_EQ(menu_fx.dialog_wins, wins);
}

TEST_F(Menus, ChecklistsAndTextDisplays)
{
    std::string list;
    int kept = 0;
    for (int i = 0; i < 150; i++) {
        if (i % 7 == 6 && i < 140) {
            list += (i % 2) ? "\n" : "   \r\n";
            continue;
        }
        list += "  step " + std::to_string(kept++) + (i % 3 ? "\n" : "\r\n");
    }
    ASSERT_EQ(kept, 130);
    stl.show_checklist = 0;
    menu_fx.dialog_path = file("list.txt", list);
    menu(1812);
    EXPECT_EQ(msc.checklist_max, 130);
    EXPECT_EQ(stl.buff_checklist[0], "step 0");
    EXPECT_EQ(stl.buff_checklist[129], "step 129");
    EXPECT_EQ(stl.buff_checklist[130], "");
    EXPECT_EQ(stl.show_checklist, 1);
    EXPECT_EQ(stl.has_checklist, 1);

    std::string longer;
    for (int i = 0; i < 250; i++) longer += "line " + std::to_string(i) + "\n";
    menu_fx.dialog_path = file("long.txt", longer);
    menu(1812);
    EXPECT_EQ(msc.checklist_max, 199);
    EXPECT_EQ(stl.buff_checklist[199], "line 199") << "the first 200 lines are kept";

    const std::string bytes("a\r\n\tb\xff\x01 \r", 9);
    for (const std::string& text : {std::string("abc"), bytes}) {
        menu_fx.dialog_path = file("text.txt", text);
        menu(1809);
        EXPECT_EQ(stl.buff_text_disp, text);
        EXPECT_EQ(stl.show_text_disp, 1);
        EXPECT_EQ(stl.has_text_disp, 1);
        EXPECT_EQ(stl.has_checklist, 0);
    }

    // A cancelled choice has emptied both; the show flags stay.
    menu_fx.dialog_ok = 0;
    msc.checklist_now = 4;
    menu(1812);
    EXPECT_EQ(msc.checklist_max, 0);
    EXPECT_EQ(msc.checklist_now, 0);
    EXPECT_EQ(stl.buff_checklist[0], "");
    EXPECT_EQ(stl.buff_text_disp, "");
    EXPECT_EQ(stl.show_text_disp, 1);

    // A file that cannot be read leaves the display empty, switched on.
    menu_fx.dialog_ok = 1;
    stl.show_text_disp = 0;
    menu_fx.dialog_path = dir_ + "/missing.txt";
    menu(1809);
    EXPECT_EQ(stl.buff_text_disp, "");
    EXPECT_EQ(stl.show_text_disp, 1);
}

bool refuse_rename(const std::string&) { return false; }

std::string bytes_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A save that cannot be written -- the disk full (a file-size limit makes
// every write past it fail) or the last rename refused -- is told with the
// file's name; the file saved there before stays byte for byte and no
// stray file is left.
TEST_F(Menus, SavesThatCannotBeWrittenAreToldAndKeepTheOldFile)
{
    MACIBM_set_paths(dir_ + "/", APP_SIMULATOR);
    struct save_case {
        int id;
        const char* alert;
    };
    const save_case saves[] = {
        {302, "could not write all of this file"},
        {1805, "could not save this screenshot"},
    };
    const char* const failures[] = {"disk full", "rename refused"};
    std::signal(SIGXFSZ, SIG_IGN);
    for (const save_case& c : saves) {
        for (const char* failure : failures) {
            SCOPED_TRACE(std::to_string(c.id) + ", " + failure);
            const std::string old_bytes = "the previous file, which must survive\n";
            menu_fx.dialog_path = file("kept.sit", old_bytes);
            std::vector<std::string> before;
            for (const auto& e : fs::directory_iterator(dir_)) before.push_back(e.path().filename().string());

            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            if (std::string(failure) == "disk full") {
                rlimit small = limit;
                small.rlim_cur = 64;
                setrlimit(RLIMIT_FSIZE, &small);
            } else {
                VOutStream::before_rename = refuse_rename;
            }
            const std::string shown = alerts_of([&] { menu(c.id); });
            setrlimit(RLIMIT_FSIZE, &limit);
            VOutStream::before_rename = nullptr;

            EXPECT_NE(shown.find(c.alert), std::string::npos) << shown;
            EXPECT_EQ(bytes_of(menu_fx.dialog_path), old_bytes);
            std::vector<std::string> after;
            for (const auto& e : fs::directory_iterator(dir_)) after.push_back(e.path().filename().string());
            std::sort(before.begin(), before.end());
            std::sort(after.begin(), after.end());
            EXPECT_EQ(after, before) << "a file was left behind";
        }
    }
    std::signal(SIGXFSZ, SIG_DFL);

    // unhindered, both save
    EXPECT_EQ(alerts_of([] { menu(1805); }), "");
    bool shot = false;
    for (const auto& e : fs::directory_iterator(dir_))
        shot = shot || e.path().filename().string().rfind("screenshot_", 0) == 0;
    EXPECT_TRUE(shot);
}

// A folder the system refuses to write into, whoever asks (root included): a
// folder path through a regular file, a name one longer than the folder
// takes once the save's temporary ending is added, or a folder's name. Each save says once that
// it could not save, naming the file; a file saved there before stays byte
// for byte and nothing new is left in the folder.
TEST_F(Menus, SavesIntoAFolderThatRefusesThemAreToldAndKeepTheOldFile)
{
    MACIBM_set_paths(dir_ + "/", APP_SIMULATOR);
    fs::create_directories(dir_ + "/Output/logbooks");
    std::snprintf(msc.log_pilot, sizeof msc.log_pilot, "Refused.txt");
    msc.log_index = -1;
    logbook_entry();
    const std::string kept_log_path = log_path, kept_gen_path = gen_path;
    file("plain", "a regular file where a folder should be\n");
    fs::create_directories(dir_ + "/taken.sit");

    struct refused_case {
        const char* what;
        std::string target;  // the file the save goes to
        bool old_file;       // one is there before
    };
    // the longest name the folder takes, of which the temporary file's is longer
    const std::string longest = std::string(255 - 4, 'n') + ".sit";
    const refused_case cases[] = {
        {"situation, folder through a file", dir_ + "/plain/kept.sit", false},
        {"situation, name too long with its temporary ending", dir_ + "/" + longest, true},
        {"situation, the name of a folder", dir_ + "/taken.sit", false},
        {"settings, folder through a file", dir_ + "/plain/settings.prf", false},
        {"settings, name too long with its temporary ending", dir_ + "/" + longest, true},
        {"logbook, folder through a file", dir_ + "/plain/", false},
    };
    const std::string old_bytes = "the previous file, which must survive\n";
    for (const refused_case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.old_file) {
            std::ofstream(c.target, std::ios::binary) << old_bytes;
            ASSERT_EQ(bytes_of(c.target), old_bytes);
        }
        std::vector<std::string> before;
        for (const auto& e : fs::directory_iterator(dir_)) before.push_back(e.path().filename().string());

        const std::string kind(c.what);
        std::string shown, named = c.target;
        if (kind.rfind("situation", 0) == 0) {
            menu_fx.dialog_path = c.target;
            shown = alerts_of([] { menu(302); });
        } else if (kind.rfind("settings", 0) == 0) {
            gen_path = c.target;
            shown = alerts_of([] { EXPECT_EQ(handle_prefs(PRF_GENERAL, 7, gen_path), 0); });
        } else {
            log_path = c.target;
            named = log_path + msc.log_pilot;
            shown = alerts_of([] { logbook_write(); });
        }
        log_path = kept_log_path;
        gen_path = kept_gen_path;

        EXPECT_NE(shown.find("could not save"), std::string::npos) << shown;
        EXPECT_NE(shown.find(named), std::string::npos) << "the file is named: " << shown;
        std::size_t alerts = 0;
        for (std::size_t at = shown.find("could not"); at != std::string::npos;
             at = shown.find("could not", at + 1))
            alerts++;
        EXPECT_EQ(alerts, 1u) << "one message: " << shown;
        if (c.old_file) {
            EXPECT_EQ(bytes_of(c.target), old_bytes);
        }
        EXPECT_EQ(bytes_of(dir_ + "/plain"), "a regular file where a folder should be\n");
        std::vector<std::string> after;
        for (const auto& e : fs::directory_iterator(dir_)) after.push_back(e.path().filename().string());
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before) << "a file was left behind";
        if (c.old_file) fs::remove(c.target);
    }
}

// A settings folder the system refuses (root included: a folder path through
// a regular file), alone or with the logbook's: the quit's saves name every
// file not saved in one message, and save the others.
TEST_F(Menus, AQuitWhoseFilesAreRefusedNamesThemAllInOneMessage)
{
    MACIBM_set_paths(dir_ + "/", APP_SIMULATOR);
    fs::create_directories(dir_ + "/Output/logbooks");
    std::snprintf(msc.log_pilot, sizeof msc.log_pilot, "Leaver.txt");
    msc.log_index = -1;
    logbook_entry();
    fs::create_directories(dir_ + "/Resources/Preferences");
    file("plain", "a regular file where a folder should be\n");
    const std::string kept_res = res_path, kept_gen = gen_path, kept_log = log_path;
    const platform_imports_struct kept = platform_imports;
    SIM_connect_services();
    const struct {
        const char* what;
        bool logbook_refused;
    } cases[] = {{"the settings folder", false}, {"the settings and the logbook folders", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        res_path = dir_ + "/plain/Skyhold 7 Resolution.prf";
        gen_path = dir_ + "/plain/Skyhold 7 Aviora.prf";
        log_path = c.logbook_refused ? dir_ + "/plain/" : kept_log;
        const std::string saved_log = dir_ + "/Output/logbooks/Leaver.txt";
        fs::remove(saved_log);
        g_done = 1;
        const std::string shown = alerts_of([] { MACIBM_save_on_quit(); });
        g_done = 0;
        std::size_t messages = 0;
        for (std::size_t at = shown.find("Skyhold Message"); at != std::string::npos;
             at = shown.find("Skyhold Message", at + 1))
            messages++;
        EXPECT_EQ(messages, 1u) << shown;
        EXPECT_NE(shown.find(res_path), std::string::npos) << shown;
        EXPECT_NE(shown.find(gen_path), std::string::npos) << shown;
        EXPECT_EQ(shown.find(log_path + msc.log_pilot) != std::string::npos, c.logbook_refused) << shown;
        EXPECT_EQ(fs::exists(saved_log), !c.logbook_refused) << "the logbook is saved";
        // and the error log has it on one line of its own
        const std::string log = error_log_text();
        const std::size_t at = log.rfind("While ending: I could not save these files");
        ASSERT_NE(at, std::string::npos) << log;
        const std::string logged = log.substr(at, log.find('\n', at) - at);
        EXPECT_NE(logged.find(res_path), std::string::npos) << logged;
        EXPECT_NE(logged.find(gen_path), std::string::npos) << logged;
    }
    res_path = kept_res;
    gen_path = kept_gen;
    log_path = kept_log;
    // nothing refused: nothing to tell
    EXPECT_EQ(alerts_of([] { MACIBM_save_on_quit(); }), "");
    platform_imports = kept;
}

// File > Quit only asks for the end; the shutdown that every way out takes
// (the menu, the window closed, the system's request) writes the logbook.
TEST_F(Menus, QuitEndsThroughTheShutdownThatWritesTheLogbook)
{
    MACIBM_set_paths(dir_ + "/", APP_SIMULATOR);
    fs::create_directories(dir_ + "/Output/logbooks");
    std::snprintf(msc.log_pilot, sizeof msc.log_pilot, "Quitter.txt");
    msc.log_index = -1;
    logbook_entry();
    g_done = 0;
    menu(308);
    EXPECT_EQ(g_done, 1);
    EXPECT_FALSE(fs::exists(dir_ + "/Output/logbooks/Quitter.txt")) << "written twice at a quit";
    const platform_imports_struct kept = platform_imports;
    SIM_connect_services();
    ASSERT_NE(platform_imports.stop_services, nullptr);
    platform_imports.stop_services(0);
    platform_imports = kept;
    std::ifstream in(dir_ + "/Output/logbooks/Quitter.txt");
    std::stringstream got;
    got << in.rdbuf();
    const std::string text = got.str();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.substr(text.size() - 3), "99\n");
}

TEST_F(Menus, ScenarioIdsAreMirroredToTheInstructorAndMonitors)
{
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    net_udp_port = 0;
    for (int slot : {9, 17}) {
        std::snprintf(net.their_ip_str[slot], NET_IP_STR_DIM, "127.0.0.1");
        std::snprintf(net.their_port_str[slot], NET_PORT_STR_DIM, "%d", ntohs(a.sin_port));
        net.use_ip[slot] = 1;
    }
    NET_re_init();

    menu(4806);  // sent, started nowhere here
    std::vector<std::string> got;
    char buf[100];
    for (int tries = 0; tries < 100 && got.size() < 2; tries++) {
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n > 0)
            got.emplace_back(buf, (std::size_t)n);
        else
            usleep(2000);
    }
    close(fd);
    EXPECT_EQ(got, (std::vector<std::string>{"MENU\x11"
                                             "4806",
                                             "MENU\x09"
                                             "4806"}));
    EXPECT_TRUE(start_fx.menus.empty());
}

}  // namespace
