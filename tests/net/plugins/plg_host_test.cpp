// Loading the plug-in manager and forwarding the hooks to it.
#include "records/rec_aircraft.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_scn.h"
#include "records/rec_stg.h"
#include "tests/net/plugins/plg_fixture.h"
#include "tests/support/kept_records.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>

#include <functional>
#include <thread>

namespace {

// Nothing is installed before the start, so each call shows the answer the host gives by itself.
// Hooks answer 1, and the aircraft count comes back as it was passed, 7 and 4. Values passed by
// pointer must stay as they were, which is why check starts at -1 and the camera values at 1 to 7.
TEST_F(PlgTest, WithoutAManagerEveryHookAnswersSoTheSimulatorWorksAlone)
{
    start();  // an empty plug-in folder
    for (int phase = 1; phase <= 18; phase++) EXPECT_EQ(AVPDoDrawingHook(phase), 1) << phase;
    EXPECT_EQ(AVPGetNumberPlanesToHandle(7, 0), 7);
    EXPECT_EQ(AVPGetNumberPlanesToHandle(4, 1), 4);
    EXPECT_EQ(AVPKeyPressHook(256, 65, 0), 1);
    EXPECT_EQ(AVPMouseClickHook(10, 10, 1), 1);
    EXPECT_EQ(AVPHandleMenu(-2), 1);
    int check = -1;
    EXPECT_EQ(AVPCheckMenu(3, 1, &check), 1);
    EXPECT_EQ(check, -1);
    EXPECT_EQ(AVPMenuItemEnabled(3, 1), 1);
    float v[7] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(AVPCameraHook(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), 1);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(AVPEventHook(4, 0, 0, 0, 0), 1);
    EXPECT_EQ(error_log(), "");  // no manager is no fault
}

TEST_F(PlgTest, TheManagerGetsTheTableTheReferencesAndTheHooks)
{
    start_recording();
    AVPMHooks* h = hooks_();
    ASSERT_NE(h, nullptr);
    // These three numbers pin the interface as the manager sees it. A change to the hook table or
    // to the number of registered references has to be matched here.
    EXPECT_EQ(h->version, 2);
    EXPECT_EQ(h->structSize, 416);
    EXPECT_EQ(ref_count_(), 1601);
    EXPECT_NE(log().find("AVPMInitializePlugins " + folder_), std::string::npos);

    // The start-up lines are dropped here so that the log can later be compared as a whole, which
    // checks the order of the calls as well as their arguments.
    clear_();
    mnw.real_time = 12.5f;
    AVPDoDrawingHook(3);
    AVPEventHook(3, mnw.real_time, 0.0f, 2, 0);
    AVPKeyPressHook(257, 66, 7);
    AVPHandleMenu(-1224);
    int check = -1;
    // The manager will write 1 through the pointer. The log below still shows -1 for this call,
    // the value check held on entry, so both directions of the argument are covered.
    answer_("check", 1);
    EXPECT_EQ(AVPCheckMenu(1220, 0, &check), 1);
    EXPECT_EQ(check, 1);
    AVPMenuItemEnabled(1220, 0);
    AVPUpdatePlaneNameAndPath(2, "a.acf", "/x/a.acf");
    EXPECT_EQ(log(),
              "AVPMDoDrawingHook 3\n"
              "AVPMEventHook 3 12.5 0 2 0\n"
              "AVPMKeyPressHook 257 66 7\n"
              "AVPMMenuHook -1224\n"
              "AVPMCheckMenuHook 1220 0 -1\n"
              "AVPMMenuItemEnabled 1220 0\n"
              "AVPMUpdatePlaneNameAndPath 2 a.acf /x/a.acf\n");

    // With an answer other than the fallback 1, the return value can only have come from the
    // manager.
    answer_("AVPMDoDrawingHook", 0);
    EXPECT_EQ(AVPDoDrawingHook(2), 0);
    answer_("AVPMCameraHook", 0);
    float v[7] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(AVPCameraHook(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), 0);
    // The manager's write to the first camera value reaches the caller's variable. Without a
    // manager the same value stays 1.
    EXPECT_EQ(v[0], 123.0f);
}

// A non-zero top_win stands for the open screen. The manager is set to answer 0 to drawing, mouse
// and keys, so a 1 from those hooks together with an empty log proves it was not asked. Events and
// menu choices do not depend on the screen and still reach it.
TEST_F(PlgTest, ASetUpScreenKeepsDrawingAndInputFromThePlugins)
{
    start_recording();
    answer_("AVPMDoDrawingHook", 0);
    answer_("AVPMMouseClickHook", 0);
    answer_("AVPMKeyPressHook", 0);
    mnw.top_win = 5;
    clear_();
    EXPECT_EQ(AVPDoDrawingHook(2), 1);
    EXPECT_EQ(AVPMouseClickHook(5, 5, 1), 1);
    EXPECT_EQ(AVPKeyPressHook(256, 1, 0), 1);
    EXPECT_EQ(log(), "");
    AVPEventHook(7, 0, 0, 0, 0);
    AVPHandleMenu(-2);
    EXPECT_EQ(log(), "AVPMEventHook 7 0 0 0 0\nAVPMMenuHook -2\n");
}

// Covers who owns the mouse. A plug-in that answers 0 to a click holds the mouse, shown by
// hasMouse, and keeps it until the release, even when the release falls in the menu bar's band.
TEST_F(PlgTest, AHeldMouseIsReleasedToThePluginAtTheMenuBarsEdge)
{
    start_recording();
    mnw.y_off = 10;
    clear_();
    // a click in the band no plug-in holds is the menu bar's
    EXPECT_EQ(AVPMouseClickHook(50, 790, 1), 1);
    EXPECT_EQ(log(), "");
    answer_("AVPMMouseClickHook", 0);
    // The answer 0 takes the click and sets hasMouse to 1. The next call, at y 790, lies in the
    // band that went to the menu bar a moment ago, but now goes to the plug-in with y brought down
    // to 760, and hasMouse returns to 0.
    EXPECT_EQ(AVPMouseClickHook(50, 100, 1), 0);
    EXPECT_EQ(hasMouse, 1);
    EXPECT_EQ(AVPMouseClickHook(50, 790, 0), 0);
    EXPECT_EQ(hasMouse, 0);
    EXPECT_EQ(log(), "AVPMMouseClickHook 50 100 1\nAVPMMouseClickHook 50 760 0\n");

    // a click inside an open menu's items goes to the simulator
    clear_();
    // The open menu's only item covers x 40 to 140 and y 600 to 620. The click at x 50 is inside
    // and never reaches the manager; the one at x 150 is outside, so the manager gets it and its
    // answer 0 from above still applies.
    mnw.menu_up = 4;
    stl.item_name[4][0] = "Item";
    mnw.itemx1[4][0] = 40;
    mnw.itemx2[4][0] = 140;
    mnw.itemy1[4][0] = 600;
    mnw.itemy2[4][0] = 620;
    EXPECT_EQ(AVPMouseClickHook(50, 610, 1), 1);
    EXPECT_EQ(AVPMouseClickHook(150, 610, 1), 0);
    EXPECT_EQ(log(), "AVPMMouseClickHook 150 610 1\n");
    // The item name has to be cleared by hand, because TearDown clears only menu names, and only
    // from menu 1220 up.
    stl.item_name[4][0].clear();
}

// The host remembers the manager's last answer separately for each value of the second argument.
// The main thread gets the manager's number unchanged, even 42, while another thread gets the
// remembered one limited to 10.
TEST_F(PlgTest, TheAircraftCountIsTheManagersAndOtherThreadsGetItsLastAnswer)
{
    start_recording();
    answer_("AVPMGetNumberPlanesToHandle", 3);
    EXPECT_EQ(AVPGetNumberPlanesToHandle(8, 0), 3);
    answer_("AVPMGetNumberPlanesToHandle", 42);
    EXPECT_EQ(AVPGetNumberPlanesToHandle(8, 1), 42);
    // Clearing after the two main-thread calls makes the final empty log prove that the worker's
    // calls did not reach the manager.
    clear_();
    int worker0 = -1, worker1 = -1;
    // The thread is joined at once, so its results can be read without a lock and no worker
    // outlives the test.
    std::thread([&] {
        worker0 = AVPGetNumberPlanesToHandle(8, 0);
        worker1 = AVPGetNumberPlanesToHandle(8, 1);
    }).join();
    EXPECT_EQ(worker0, 3);
    EXPECT_EQ(worker1, 10);  // kept within the aircraft slots
    EXPECT_EQ(log(), "");    // the manager is never asked off the main thread
}

// A refused callback must leave its output untouched, so w stays -1. The refusal is looked for in
// the log only after the main thread has run a hook.
TEST_F(PlgTest, ACallbackFromAPluginsOwnThreadIsRefusedWithOneLine)
{
    start_recording();
    AVPMHooks* h = hooks_();
    mnw.win_dx = 800;
    int32_t w = -1;
    // Forgets any refusal noted so far, so the line found below belongs to the call made here.
    plg_line_reset();
    std::thread([&] { h->GetScreenSize(&w, nullptr); }).join();
    EXPECT_EQ(w, -1);
    AVPDoDrawingHook(1);
    EXPECT_NE(error_log().find("AVGetScreenSize called from another thread, refused"),
              std::string::npos);
    // The same callback on the main thread is served and gives the width set above, so it was the
    // calling thread that caused the refusal.
    h->GetScreenSize(&w, nullptr);
    EXPECT_EQ(w, 800);
}

// A manager that cannot be trusted or run is not started; the flight goes on
// and "Error.out" says why.
TEST_F(PlgTest, AManagerThatCannotBeTrustedOrStartedIsLeftOutWithAReason)
{
    // One bad manager file: what labels the failure output and also picks out the "no start" case
    // below, set_up puts the file in place, and reason is text that must occur in the logged line.
    struct Case {
        const char* what;
        std::function<void(PlgTest*)> set_up;
        const char* reason;
    };
    const std::string avpm = folder_ + "Resources/plugins/AVPM.so";
    const std::vector<Case> cases = {
        {"text file", [&](PlgTest*) { std::ofstream(avpm) << "not a library\n"; chmod(avpm.c_str(), 0755); }, ""},
        {"group-writable folder", [&](PlgTest* t) { t->install("avpm_recording"); chmod((t->folder_ + "Resources/plugins").c_str(), 0775); }, "folder writable by group or others"},
        {"others-writable file", [&](PlgTest* t) { t->install("avpm_recording", 0757); }, "file writable by group or others"},
        {"link", [&](PlgTest*) { std::filesystem::create_symlink(plg_built("avpm_recording"), avpm); }, "not a regular file"},
        {"failing start", [&](PlgTest* t) { t->install("avpm_fails"); }, "did not start, unloaded"},
        {"no start", [&](PlgTest* t) { t->install("avpm_partial"); }, "no AVPMInitializePlugins"},
        // an interrupted copy: the loader would fault mapping the missing part
        {"cut to 4,000 bytes", [&](PlgTest* t) { t->install("avpm_recording"); truncate(avpm.c_str(), 4000); }, "cut short or damaged"},
        {"cut to 20,000 bytes", [&](PlgTest* t) { t->install("avpm_recording"); truncate(avpm.c_str(), 20000); }, "cut short or damaged"},
        {"cut by one byte",
         [&](PlgTest* t) {
             // The smallest possible cut: all bytes but the last are intact, and the file must
             // still be refused.
             t->install("avpm_example");
             truncate(avpm.c_str(), std::filesystem::file_size(avpm) - 1);
         },
         "cut short or damaged"},
        {"section table past its end",
         [&](PlgTest* t) {
             t->install("avpm_example");
             std::fstream f(avpm, std::ios::in | std::ios::out | std::ios::binary);
             // 2 to the power 40 is far beyond the size of the file. Only this 8-byte header field
             // is overwritten, so the file keeps its length and its segments and just the section
             // table's position is wrong.
             const uint64_t far = uint64_t(1) << 40;
             f.seekp(0x28);  // e_shoff
             f.write(reinterpret_cast<const char*>(&far), sizeof far);
         },
         "its section headers lie past its end"},
        {"empty file", [&](PlgTest*) { std::ofstream{avpm}; chmod(avpm.c_str(), 0755); }, "not a library"},
        // a copy that reserved the whole file first: every segment is within
        // its size, but the dynamic section and its tables are zeros
        {"zeros after byte 8192",
         [&](PlgTest* t) {
             // The size is taken before the overwrite, which fills bytes 8192 up to the old end
             // and so leaves the length unchanged. The library must be larger than 8192 bytes, or
             // the unsigned subtraction would wrap round.
             t->install("avpm_recording");
             const uint64_t size = std::filesystem::file_size(avpm);
             std::fstream f(avpm, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(8192);
             f.write(std::string(size - 8192, '\0').data(), std::streamsize(size - 8192));
         },
         "cut short or damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old file must go first. After the "link" case this path is a symbolic link, and the
        // next copy would otherwise be written through it into the built plug-in.
        std::filesystem::remove(avpm);
        // Undoes the 0775 of the group-writable case, which would otherwise be the reason for
        // refusing the later ones too.
        chmod((folder_ + "Resources/plugins").c_str(), 0755);
        // Reopening with truncation gives each case an empty log, which the check for exactly one
        // line depends on.
        xer.close();
        xer.open("Error.out", std::ios::out | std::ios::trunc);
        c.set_up(this);
        start();
        const std::string err = error_log();
        // A search that may match only at position 0 is a test for the beginning of the text, so
        // nothing may be logged before this line.
        EXPECT_EQ(err.rfind("Plug-in manager " + avpm + ": ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "named once: " << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        // A manager without the start entry is reported but stays loaded, and its drawing hook
        // answers 0. In the other cases the host's own 1 comes back.
        if (std::string(c.what) == "no start") {
            EXPECT_EQ(AVPDoDrawingHook(4), 0);  // its drawing hook is still called
        } else {
            EXPECT_EQ(AVPDoDrawingHook(4), 1);  // nothing loaded
        }
        // Unloads the manager of this case before the next pass removes or replaces its file.
        AVPShutdownPlugins();
    }
    EXPECT_TRUE(std::filesystem::exists("avpm_fails_stopped"));
}

TEST_F(PlgTest, AManagerThatThrowsIsNamedAndLeftOutAndTheFlightGoesOn)
{
    install("avpm_throws");
    start();
    const std::string avpm = folder_ + "Resources/plugins/AVPM.so";
    // The 0 is the manager's own answer. The same call after the exception gives 1, which shows
    // that one throwing hook shuts off all the others as well.
    EXPECT_EQ(AVPEventHook(1, 0.0f, 0.0f, 0, 0), 0);  // it answers while it works
    EXPECT_EQ(AVPDoDrawingHook(4), 1);                // threw: the simulator draws on
    const std::string err = error_log();
    EXPECT_NE(err.find("Plug-in manager " + avpm + ": threw an exception out of AVPMDoDrawingHook (the test "
                                                   "plug-in's drawing failed); it is not called again in this run"),
              std::string::npos)
        << err;
    // and it is called no more
    EXPECT_EQ(AVPEventHook(1, 0.0f, 0.0f, 0, 0), 1);
    EXPECT_EQ(AVPDoDrawingHook(4), 1);
    // This plug-in crashes in its key hook, as the next test shows, so reaching the end of this
    // test also proves that the hook is not called.
    EXPECT_EQ(AVPKeyPressHook(256, 'A', 0), 1);
}

TEST_F(PlgTest, ACrashInsideTheManagerNamesItInTheLog)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child runs the test program anew up to the statement below, instead of
    // continuing from a fork. The setting is global, so the previous style is saved and put back.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // loaded in the child only: the child's copy of the file would change
    // the library under this process
    EXPECT_EXIT(
        {
            install("avpm_throws");
            start();
            AVPKeyPressHook(256, 'A', 0);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    GTEST_FLAG_SET(death_test_style, style);
    const std::string avpm = folder_ + "Resources/plugins/AVPM.so";
    // The crash line was written by the child process, so it is read back from the file on disk,
    // which both processes name by the same relative path.
    std::ifstream in("Error.out");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find("Plug-in manager " + avpm + " crashed the program in AVPMKeyPressHook.\n"),
              std::string::npos)
        << log.str();
}

TEST_F(PlgTest, OnlyAnAbsolutePathIsLoaded)
{
    install("avpm_recording");
    char why[256];
    // From inside the program folder the relative path does lead to the file, so being relative is
    // the only ground for refusing it.
    chdir(folder_.c_str());
    EXPECT_EQ(HOST_dll_open("Resources/plugins/AVPM.so", why, sizeof why), nullptr);
    EXPECT_STREQ(why, "not an absolute path");
    // Goes back to the test's starting folder, since "Error.out" and the fixture's chmod calls use
    // relative paths.
    chdir("..");
    void* h = HOST_dll_open((folder_ + "Resources/plugins/AVPM.so").c_str(), why, sizeof why);
    ASSERT_NE(h, nullptr) << why;
    EXPECT_NE(HOST_dll_symbol(h, "AVPMDoDrawingHook"), nullptr);
    EXPECT_EQ(HOST_dll_symbol(h, "no_such_entry"), nullptr);
    EXPECT_EQ(HOST_dll_symbol(nullptr, "AVPMDoDrawingHook"), nullptr);
    // This handle is not stored in rec_, so TearDown would not close it.
    HOST_dll_close(h);
}

}  // namespace

namespace {

// The example manager: its menu item switches its box and sets the heading
// bug; its start and stop are logged.
TEST_F(PlgTest, TheExampleManagersItemSetsTheHeadingAndItLogsStartAndStop)
{
    install("avpm_example");
    env.mag_var = 0.0f;
    nav.hdg_hold_mag = 10.0f;
    start();
    EXPECT_EQ(error_log(), "Example plug-in started.\n");
    ASSERT_EQ(stl.menu_name[1220], "Example");
    // The code is the negative of menu times 100 plus item plus 2: menu 1220, item 0 gives
    // -122002.
    const int code = -(1220 * 100 + 0 + 2);
    int check = -1;
    // The 0 means the manager dealt with its own menu, and check then holds the mark: 0 before the
    // item is chosen, 1 after.
    EXPECT_EQ(AVPCheckMenu(1220, 0, &check), 0);
    EXPECT_EQ(check, 0);
    EXPECT_EQ(AVPHandleMenu(code), 0);
    EXPECT_FLOAT_EQ(nav.hdg_hold_mag, 123.0f);
    EXPECT_EQ(AVPCheckMenu(1220, 0, &check), 0);
    EXPECT_EQ(check, 1);
    EXPECT_EQ(AVPHandleMenu(-5), 1);  // not its item: the simulator's
    // Stopped here so that the stop line is in the log before it is compared. TearDown shuts down
    // once more, so a second call has to be harmless.
    AVPShutdownPlugins();
    EXPECT_EQ(error_log(), "Example plug-in started.\nExample plug-in stopped.\n");
}

// A manager written in C writes not-a-number, +-1e30 and values far out of
// range to every writable reference, frame after frame: what the flight
// reads next stays a number within its range.
TEST_F(PlgTest, AManagerInCWritingHostileValuesEverywhereLeavesTheFlightSound)
{
    // The records are handed over before the manager starts, while they still hold their ordinary
    // values.
    KeptRecords kept;
    kept.keep(veh).keep(flt).keep(stg).keep(nav).keep(mnw).keep(atm).keep(ren).keep(net).keep(con).keep(env);
    kept.keep(msc).keep(rel).keep(scn).keep(plg).keep(col_rgb);
    install("avpm_hostile");
    start();
    ASSERT_EQ(error_log(), "Hostile plug-in started.\n");
    for (int frame = 0; frame < 16; frame++) AVPDoDrawingHook(18);
    // Proves that the sixteen frames took the manager as far as round 3. Without this, the range
    // checks below could pass simply because little had been written.
    EXPECT_NE(error_log().find("Hostile plug-in: round 3 over "), std::string::npos) << error_log();

    EXPECT_GE(ren.elum_renders, 0);
    EXPECT_LE(ren.elum_renders, REN_ELUM_RENDERS_MAX);
    EXPECT_TRUE(std::isfinite(veh[0].thrust_max));
    EXPECT_GE(mnw.zulu_time, 0.0f);
    EXPECT_LE(mnw.zulu_time, 86400.0f);
    EXPECT_GE(env.planet, 0);
    EXPECT_LE(env.planet, 1);
    EXPECT_GE(mnw.prd_FM, 0.001f);
    EXPECT_LE(mnw.prd_FM, 0.08f);
    EXPECT_GE(veh[0].num_engines, 0);
    EXPECT_LE(veh[0].num_engines, FLT_ENGINES);
    // A comparison with not-a-number is false, so these bounds reject it too and need no separate
    // isfinite check.
    EXPECT_LE(std::fabs(flt[0].dob_lat), 90.0);
    EXPECT_LE(std::fabs(flt[0].dob_lon), 180.0);
    // These values are only required to be finite here; the heading bug gets its range check
    // below.
    for (float v : {flt[0].vx, flt[0].vy, flt[0].vz, flt[0].psi, flt[0].the, flt[0].phi, flt[0].P, flt[0].Q, flt[0].R,
                    nav.hdg_hold_mag, nav.OBS_mag[0], con.sl_P_pas, atm.wind_spd_msc})
        EXPECT_TRUE(std::isfinite(v)) << v;
    EXPECT_GE(nav.hdg_hold_mag, 0.0f);
    EXPECT_LE(nav.hdg_hold_mag, 360.0f);
    AVPShutdownPlugins();
    EXPECT_NE(error_log().find("Hostile plug-in stopped.\n"), std::string::npos);
}

}  // namespace
