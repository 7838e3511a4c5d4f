// The host callbacks a plug-in calls, and what they do with its values.
#include "tests/net/plugins/plg_fixture.h"

#include <array>
#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <thread>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Calls the plug-in callbacks as a plug-in would and judges them by what they leave behind: fields
// of the shared records (mnw, flt, veh, stl), the calls into the program collected in g_net_calls,
// the draws in g_plg_drawn and the text added to the error log. The refusal tests mostly share one
// pattern: plg_line_reset clears the once-a-second limit on log lines, the log's length is noted,
// the callback runs, and only the text past that length is searched. The records are globals, so
// several tests put back what they overwrite.
TEST_F(PlgTest, VersionsLanguageAndPaths)
{
    int32_t sim = 0, avpm = 0;
    AVGetVersions(&sim, &avpm);
    EXPECT_EQ(sim, 762);
    EXPECT_EQ(avpm, 1);
    // Each pair holds the stored language and the code reported for it. Stored 0 to 5 come out one
    // higher, as in 3 giving 4, while -1, 6 and -7 lie outside and give 0.
    const int cases[][2] = {{-1, 0}, {0, 1}, {3, 4}, {5, 6}, {6, 0}, {-7, 0}};
    for (const auto& c : cases) {
        mnw.lang = c[0];
        EXPECT_EQ(AVGetLanguage(), c[1]) << c[0];
    }
    // a path longer than the plug-in's buffer is cut at 511 characters
    const std::string kept = app_path;
    app_path = std::string(700, 'a');
    // The spare bytes filled with 'x' catch an overrun: the byte just past AVPM_PATH_BYTES must
    // still be 'x' after the call.
    char out[AVPM_PATH_BYTES + 8];
    std::memset(out, 'x', sizeof out);
    AVGetSystemPath(out);
    EXPECT_EQ(std::strlen(out), 511u);
    EXPECT_EQ(out[AVPM_PATH_BYTES], 'x');
    // app_path is a global that outlives the test, so the 700-character path must not stay in it.
    app_path = kept;
}

TEST_F(PlgTest, MenusTakeTheFreeNumbersAndItemsGetNegativeCodes)
{
    // Takes all 300 numbers from 1220 to 1519 in rising order, so the next call has none left and
    // gets -1. Destroying 1300 then leaves exactly one free number, which is why the following
    // menu must get 1300.
    for (int m = 1220; m <= 1519; m++) ASSERT_EQ(AVCreateMenu(0, 0, "P"), m);
    EXPECT_EQ(AVCreateMenu(0, 0, "P"), -1);
    AVDestroyMenu(1300);
    EXPECT_EQ(AVCreateMenu(3, 2, "Q"), 1300);
    // An item's code is -(menu * 100 + item + 2). Menu 1220 with item 0 gives -122002, and item 5
    // gives -122007.
    EXPECT_EQ(AVAppendMenu(1220, 0, "item", 0), -122002);
    EXPECT_EQ(AVAppendMenu(1220, 5, "item", 1), -122007);
    EXPECT_EQ(AVAppendMenu(1220, 300, "item", 1), -1);  // past the menu's items
    EXPECT_EQ(AVAppendMenu(-4, 0, "item", 1), -1);
    AVDestroyMenu(99999);  // ignored
}

// Menu calls the menu bar could not hold -- a parent that is no menu item,
// an item name of 40 characters or more -- are refused with a log line
// instead of ending the program.
TEST_F(PlgTest, MenuCallsTheMenuBarCannotHoldAreRefusedWithALogLine)
{
    struct Case {
        const char* what;
        std::function<int()> call;
        const char* logged;
    };
    // These are the two sides of the limit: 40 characters is the shortest name refused, 39 the
    // longest that still goes in.
    const std::string forty(40, 'n'), thirty_nine(39, 'n');
    // Every call has to yield -1 to share one check. The title row supplies its -1 through the
    // comma operator, so for that row only the log line proves the refusal.
    const Case cases[] = {
        {"parent INT_MAX", [] { return AVCreateMenu(INT_MAX, INT_MAX, "x"); }, "AVCreateMenu: a plug-in asked for a menu under menu 2147483647"},
        {"parent past the menus", [] { return AVCreateMenu(MNW_MENUS, 0, "x"); }, "AVCreateMenu:"},
        {"parent item 300", [] { return AVCreateMenu(3, 300, "x"); }, "AVCreateMenu:"},
        {"parent item -1", [] { return AVCreateMenu(3, -1, "x"); }, "AVCreateMenu:"},
        {"item of 40 characters", [&] { return AVAppendMenu(1220, 1, forty.c_str(), 0); }, "AVAppendMenu: a plug-in's menu item"},
        {"title of 40 characters", [&] { return (AVSetMenuTitle(1220, 2, forty.c_str(), 0), -1); }, "AVSetMenuTitle: a plug-in's menu item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several rows are refused by the same callback, and a callback's refusals are logged at
        // most once a second. Without the reset a later row would find no line of its own.
        plg_line_reset();
        const std::string before = error_log();
        EXPECT_EQ(c.call(), -1);
        const std::string log = error_log();
        // The search starts at the old length of the log, so a matching line from an earlier row
        // cannot satisfy this one.
        EXPECT_NE(log.find(c.logged, before.size()), std::string::npos) << log.substr(before.size());
    }
    // what fits still goes in
    EXPECT_EQ(AVAppendMenu(1220, 1, thirty_nine.c_str(), 0), -122003);
    // The name is stored under the item number passed in the call and arrives whole, not cut.
    EXPECT_EQ(stl.item_name[1220][1], thirty_nine);
    // Item 299 is the last that can carry a menu; item 300 was refused above.
    const int m = AVCreateMenu(3, 299, "under the last item");
    EXPECT_GE(m, 1220);
    AVDestroyMenu(m);
}

// A plug-in removes only menus a plug-in made: the program's own (File,
// Start, Settings ...) stay, with a line. A flight start of codes no start
// has is refused with a line; the starts there are go through.
TEST_F(PlgTest, APlugInRemovesOnlyItsOwnMenusAndStartsOnlyStartsThereAre)
{
    const std::vector<std::string> own = {stl.menu_name[0], stl.menu_name[1], stl.menu_name[5]};
    stl.menu_name[0] = "Aviora";
    stl.menu_name[1] = "File";
    stl.menu_name[5] = "Settings";
    const int mine = AVCreateMenu(0, 0, "Mine");
    ASSERT_GE(mine, 1220);
    // Row order matters for the last two: the first call with mine removes the menu, and the
    // second is refused because the number is then free. 1219 lies just below the plug-ins'
    // numbers, and 1519 lies within them but holds no menu.
    struct Case {
        int menu;
        bool removed;
    } const cases[] = {{0, false}, {1, false}, {5, false}, {-1, false}, {1219, false}, {1519, false},
                       {INT_MAX, false}, {mine, true}, {mine, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        plg_line_reset();
        const std::string before = error_log();
        // The range test keeps -1 and INT_MAX from being used as an index into menu_name.
        const std::string name = c.menu >= 0 && c.menu < MNW_MENUS ? stl.menu_name[c.menu] : "";
        AVDestroyMenu(c.menu);
        const std::string log = error_log().substr(before.size());
        if (c.menu >= 0 && c.menu < MNW_MENUS) {
            // An empty name is what marks a menu as removed; a refused one keeps the name it had.
            EXPECT_EQ(stl.menu_name[c.menu], c.removed ? "" : name);
        }
        // One comparison covers both outcomes: the line must be there when the removal was refused
        // and absent when it went through.
        EXPECT_EQ(log.find("AVDestroyMenu: a plug-in asked to remove menu " + std::to_string(c.menu)) !=
                      std::string::npos,
                  !c.removed)
            << log;
    }
    EXPECT_EQ(stl.menu_name[1], "File");
    stl.menu_name[0] = own[0];
    stl.menu_name[1] = own[1];
    stl.menu_name[5] = own[2];

    // The pair is judged as a whole, not the situation alone: 608 starts with 601 and 603 but is
    // refused with 604 and -1.
    struct Start {
        int situation, start;
        bool known;
    } const starts[] = {{9999, -1, false}, {-1, -1, false}, {608, -1, false}, {608, 604, false}, {4806, 0, false},
                        {INT_MIN, INT_MAX, false}, {608, 601, true}, {608, 603, true}, {1200, 0, true},
                        {4204, 0, true}, {4810, 0, true}};
    for (const Start& k : starts) {
        SCOPED_TRACE(std::to_string(k.situation) + ", " + std::to_string(k.start));
        plg_line_reset();
        g_net_calls.clear();
        const std::string before = error_log();
        AVReinitFlight(k.situation, k.start);
        const std::string log = error_log().substr(before.size());
        if (k.known) {
            // The whole list is compared, so a known start must cause exactly one call, with both
            // codes passed on unchanged.
            EXPECT_EQ(g_net_calls, (std::vector<std::string>{"init_flt_0(" + std::to_string(k.situation) + "," +
                                                             std::to_string(k.start) + ")"}));
            EXPECT_EQ(log.find("AVReinitFlight"), std::string::npos) << log;
        } else {
            EXPECT_TRUE(g_net_calls.empty());
            EXPECT_NE(log.find("AVReinitFlight: a plug-in asked for start " + std::to_string(k.situation) + ", " +
                               std::to_string(k.start) + ", which no start has, refused."),
                      std::string::npos)
                << log;
        }
    }
}

// Refusals of different calls in the same second each get their line; the
// same call refused frame after frame gets at most one a second (a plug-in
// repeating it would fill the log otherwise).
TEST_F(PlgTest, EachCallsRefusalsGetTheirOwnLineAtMostOnceASecond)
{
    const std::string forty(40, 'n');
    struct Kind {
        const char* logged;
        std::function<void()> call;
    };
    // on the main thread, and from a plug-in's own thread (told at the next hook)
    const auto from_a_thread = [](void (*call)()) {
        // The join comes first so that the refusal has been noted before plg_say_refusals runs on
        // the main thread and writes it.
        std::thread(call).join();
        plg_say_refusals();
    };
    const Kind kinds[] = {
        {"AVCreateMenu: a plug-in asked for a menu under menu", [] { AVCreateMenu(INT_MAX, INT_MAX, "x"); }},
        {"AVAppendMenu: a plug-in's menu item", [&] { AVAppendMenu(1220, 1, forty.c_str(), 0); }},
        {"AVSetMenuTitle: a plug-in's menu item", [&] { AVSetMenuTitle(1220, 2, forty.c_str(), 0); }},
        {"AVSetFMSEntryLatLon: a plug-in gave entry", [] { AVSetFMSEntryLatLon(0, 91.0f, 0.0f, 1000); }},
        {"AVGetLanguage called from another thread", [&] { from_a_thread([] { (void)AVGetLanguage(); }); }},
        {"AVCountPlanes called from another thread", [&] { from_a_thread([] { (void)AVCountPlanes(); }); }},
    };
    // Reset once, before the loop and not inside it, because the limit itself is being tested
    // here.
    plg_line_reset();
    const std::string before = error_log();
    const auto start = std::chrono::steady_clock::now();
    // Every kind is refused in each frame. Were the limit shared between callbacks, the first kind
    // would use up the second's line and the others could go missing.
    for (int frame = 0; frame < 50; frame++)
        for (const Kind& k : kinds) k.call();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string log = error_log().substr(before.size());
    for (const Kind& k : kinds) {
        int lines = 0;
        for (size_t at = log.find(k.logged); at != std::string::npos; at = log.find(k.logged, at + 1)) lines++;
        EXPECT_GE(lines, 1) << k.logged << "\n"
                            << log;
        // The bound grows with the time the loop took, so a slow machine does not fail the test:
        // 2.4 seconds allow 1 + 2 = 3 lines for each kind.
        EXPECT_LE(lines, 1 + (int)seconds) << k.logged << "\n"
                                           << log;
    }
}

TEST_F(PlgTest, KeysAndButtonsGoThroughTheirTables)
{
    mnw.key[9] = 'a';
    // Command 92 must read key 92. An index off by one would press this 'z' and show up in the
    // recorded calls.
    mnw.key[93] = 'z';
    AVCommandKeyStroke(9);   // -> key 9
    AVCommandKeyStroke(8);   // no key
    AVCommandKeyStroke(94);  // outside the table
    AVCommandKeyStroke(-1);
    AVCommandKeyStroke(92);  // -> key 92
    // Only commands 9 and 92 may appear, with 97 being the code of 'a'; commands 8, 94 and -1 must
    // press nothing.
    EXPECT_EQ(g_net_calls, (std::vector<std::string>{"handlekey(0,97)", "handlekey(0," + std::to_string((int)mnw.key[92]) + ")"}));
    g_net_calls.clear();
    AVSpeakString("hello");
    EXPECT_EQ(g_net_calls, (std::vector<std::string>{"speak(hello,1)"}));
}

TEST_F(PlgTest, LoadPlaneOfAFileThatCannotBeFlownKeepsTheSlotsAircraft)
{
    MACIBM_set_paths(folder_, APP_SIMULATOR);
    // The stream is a temporary that closes at the end of the statement, so the file is on disk
    // before AVLoadPlane looks at it.
    std::ofstream(folder_ + "Damaged.acf") << "x";
    std::ofstream(folder_ + "Other.afl") << "i\xE6\x02\0\0";
    struct Case {
        int p;
        std::string path;
    };
    const Case cases[] = {{1, folder_ + "Aircraft/None/Missing.acf"}, {1, folder_ + "Damaged.acf"}, {0, folder_ + "Other.afl"}, {9, "/no/such/folder/plane.acf"}};
    for (const Case& c : cases) {
        // The slot is given a known path and name before each row, so any change by the refused
        // load shows in the checks below.
        C_to_C("Aircraft/Kept/Kept.acf", veh[c.p].path);
        C_to_C("Kept.acf", veh[c.p].name);
        g_net_calls.clear();
        plg_line_reset();
        AVLoadPlane(c.p, c.path.c_str(), "Plane.acf");
        EXPECT_TRUE(g_net_calls.empty()) << c.path << ": " << (g_net_calls.empty() ? "" : g_net_calls[0]);
        EXPECT_STREQ(veh[c.p].path, "Aircraft/Kept/Kept.acf") << c.path;
        EXPECT_STREQ(veh[c.p].name, "Kept.acf") << c.path;
        const std::string log = error_log();
        EXPECT_NE(log.find("AVLoadPlane: a plug-in asked for the aircraft \"" + c.path + "\" in slot " +
                           std::to_string(c.p) + ", which I did not load: "),
                  std::string::npos)
            << log;
    }
}

// A sound aircraft into a slot nothing flies (update kind 0 is the user's
// full simulation, for slot 0 only) is refused with a log line: the frame
// could not step it.
TEST_F(PlgTest, LoadPlaneIntoASlotNothingFliesIsRefused)
{
    MACIBM_set_paths(std::string(AVIORA_APP_DIR) + "/", APP_SIMULATOR);
    const std::string bundled = app_path + "Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf";
    // Without the bundled aircraft the load would be refused for a missing file, and the slot rule
    // would not be tested at all.
    ASSERT_TRUE(std::filesystem::exists(bundled));
    for (int p : {1, 5, 9}) {
        SCOPED_TRACE(p);
        flt[p].update_type = 0;
        C_to_C("Aircraft/Kept/Kept.acf", veh[p].path);
        plg_line_reset();
        const std::string before = error_log();
        AVLoadPlane(p, bundled.c_str(), "Cessna 172SP.acf");
        EXPECT_STREQ(veh[p].path, "Aircraft/Kept/Kept.acf");
        EXPECT_NE(error_log().find("AVLoadPlane: a plug-in asked for an aircraft in slot " + std::to_string(p) +
                                       ", which nothing flies",
                                   before.size()),
                  std::string::npos);
    }
    // The path was moved to the real application folder to find the bundled aircraft; this puts
    // the fixture's own folder back.
    MACIBM_set_paths(folder_, APP_SIMULATOR);
}

// Calls from a plug-in's own thread are refused; told at most once a second
// however many frames they come in (a line every frame would fill the log).
TEST_F(PlgTest, RefusedCallsFromAnotherThreadAreToldAtMostOnceASecond)
{
    plg_line_reset();
    const std::string before = error_log();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 200; frame++) {
        std::thread([] { (void)AVGetLanguage(); }).join();
        // Each pass plays one frame: a thread's call is refused, and this call on the main thread
        // is the one chance to log it.
        plg_say_refusals();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string log = error_log().substr(before.size());
    int lines = 0;
    for (size_t at = log.find("called from another thread, refused"); at != std::string::npos;
         at = log.find("called from another thread, refused", at + 1))
        lines++;
    EXPECT_GE(lines, 1);
    EXPECT_LE(lines, 1 + (int)seconds) << log;
}

TEST_F(PlgTest, DrawPlaneLendsTheSlotItsStateAndGivesItBack)
{
    const int p = 3;
    // The slot's values differ from those expected in the draw, so a value lent but not given back
    // would show afterwards.
    flt[p].CONT_thro_ref[0] = 0.9f;
    flt[p].flap_rat = 0.25f;
    flt[p].dob_x = 1000.0;
    veh[p].gear_deploy[67] = 0.0f;
    AVPMPlaneDrawState_t s{};
    s.structSize = 8;  // a plug-in that knows only the gear
    s.gearPosition = 1.0f;
    s.flapRatio = 0.75f;  // beyond its record: not taken
    AVDrawPlane(p, 1, 2, 3, 0, 0, 0, 2, &s);
    ASSERT_EQ(g_plg_drawn.size(), 1u);
    EXPECT_EQ(g_plg_drawn[0].mode, 2);
    // The record's size ends before the other fields, so they come neither from the slot nor from
    // the record: thrust is 0.3 and not the slot's 0.9, flap 0 and not 0.25 or 0.75.
    EXPECT_FLOAT_EQ(g_plg_drawn[0].thrust, 0.3f);
    EXPECT_FLOAT_EQ(g_plg_drawn[0].gear, 1.0f);
    EXPECT_FLOAT_EQ(g_plg_drawn[0].flap, 0.0f);
    EXPECT_FLOAT_EQ(flt[p].CONT_thro_ref[0], 0.9f);
    EXPECT_FLOAT_EQ(flt[p].flap_rat, 0.25f);
    EXPECT_EQ(flt[p].dob_x, 1000.0);
    EXPECT_FLOAT_EQ(veh[p].gear_deploy[67], 0.0f);
    // a slot outside 0 ... 9 draws nothing
    AVDrawPlane(10, 0, 0, 0, 0, 0, 0, 2, &s);
    AVDrawPlane(-1, 0, 0, 0, 0, 0, 0, 2, nullptr);
    EXPECT_EQ(g_plg_drawn.size(), 1u);
}

TEST_F(PlgTest, TablesOutsideTheirRangeReadZero)
{
    // Starting at -1 tells a size written as 0 from one never written.
    int32_t w = -1, h = -1, d = -1;
    // Font 17 is the last in the table. Font 18 must overwrite the 14 and 11 with zeros, not leave
    // the earlier sizes standing.
    AVGetFontDimensions(17, &w, &h, &d);
    EXPECT_EQ(w, 14);
    EXPECT_EQ(h, 11);
    AVGetFontDimensions(18, &w, &h, &d);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(AVGetTexture(1), 424);
    EXPECT_EQ(AVGetTexture(3), 0);
    EXPECT_EQ(AVGetTexture(-1), 0);
    AVGetPlaneName(10, nullptr, nullptr);  // ignored
    // The last argument chooses the scale: with 0 the stored 800 reads 50 lower, with 1 it reads
    // as stored.
    mnw.my = 800;
    mnw.y_off = 0;
    int32_t x = 0, y = 0;
    AVGetMouseLocation(&x, &y, 0);
    EXPECT_EQ(y, 750);
    AVGetMouseLocation(&x, &y, 1);
    EXPECT_EQ(y, 800);
}

// Points around the reference against GeographicLib's local Cartesian
// conversion on a sphere of the planet's radius (its z points north).
TEST_F(PlgTest, WorldToLocalAgreesWithCartConvertAndLocalToWorldInvertsIt)
{
    env.planet = 0;
    env.lat_sou = 46.0f;
    env.lon_wes = -123.0f;
    con.planet_rad = 6378145.0f;
    // The local origin is the scenery corner plus the first offset in each direction. The outside
    // tool must be given the same origin, or every point would differ by a constant shift.
    const double lat0 = 46.0 + lat_secs_os[0], lon0 = -123.0 + lon_secs_os[0];
    std::vector<std::array<double, 3>> pts;
    // The points stay within 1.9 degrees of the origin and rise from 0 to 600 m in steps of 100.
    // Sine and cosine scatter them the same way on every run.
    for (int i = 0; i < 50; i++)
        pts.push_back({lat0 + 1.9 * std::sin(i * 1.3), lon0 + 1.9 * std::cos(i * 0.7), 100.0 * (i % 7)});
    {
        // The inner block closes the stream, which flushes the points to disk before the command
        // reads them.
        std::ofstream in("points.txt");
        in.precision(12);
        for (auto& q : pts) in << q[0] << " " << q[1] << " " << q[2] << "\n";
    }
    char cmd[512];
    // The second value after -e is the flattening, and 0 makes the ellipsoid a sphere. CartConvert
    // has to be on the command path; if it cannot run, the non-zero status stops the test at the
    // next line.
    std::snprintf(cmd, sizeof cmd, "CartConvert -e %.3f 0 -l %.12f %.12f 0 -p 9 < points.txt > cart.txt",
                  (double)con.planet_rad, lat0, lon0);
    ASSERT_EQ(std::system(cmd), 0);
    std::ifstream out("cart.txt");
    for (auto& q : pts) {
        double e, n, u;
        ASSERT_TRUE(out >> e >> n >> u);
        double x, y, z;
        AVWorldToLocal(q[0], q[1], q[2], &x, &y, &z);
        // The tool gives east, north, up, while the local axes are x east, y up and z south. A
        // point 1000 m north therefore has z near -1000.
        EXPECT_NEAR(x, e, 0.01);
        EXPECT_NEAR(y, u, 0.01);
        EXPECT_NEAR(z, -n, 0.01);
        double la, lo, al;
        AVLocalToWorld(x, y, z, &la, &lo, &al);
        // The round trip starts from the callback's own result, not the tool's. 1e-7 degrees of
        // latitude is about 1 cm on this sphere.
        EXPECT_NEAR(la, q[0], 1e-7);
        EXPECT_NEAR(lo, q[1], 1e-7);
        EXPECT_NEAR(al, q[2], 0.001);
    }
}

}  // namespace
