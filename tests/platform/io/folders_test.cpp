// The program folder, the folder path strings and the text logs.
#include "platform/platform.h"
#include "platform/host/host.h"
#include "tests/platform/test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "aviora_paths.h"

namespace fs = std::filesystem;

namespace {

// Makes a fresh empty folder below the current one and changes into it for
// the life of the object.
struct InScratchFolder {
    // dir is built on the absolute old_cwd, so here.dir / name still finds the files after the
    // current folder has changed.
    fs::path old_cwd, dir;
    explicit InScratchFolder(const char* name)
    {
        old_cwd = fs::current_path();
        dir = old_cwd / name;
        // Files left by an earlier run would spoil the checks for empty or absent logs. remove_all
        // accepts a folder that does not exist, so the first run passes here too.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    ~InScratchFolder()
    {
        // cyc, dat and xer are global streams that outlive the object, so they are closed here, or
        // a log in this folder would stay open into the next test. The folder itself stays on disk
        // until the next run clears it.
        cyc.close();
        dat.close();
        xer.close();
        fs::current_path(old_cwd);
    }
};

TEST(ProgramFolder, IsCutAfterTheLastSeparator)
{
    // Slash, backslash and colon all count as separators, and the last one of any kind decides:
    // "/mixed\\sep:Aviora" holds all three and is cut after the colon. The separator stays in the
    // result, so a file name can be appended directly.
    const struct {
        const char* file;
        const char* folder;
    } cases[] = {
        {"/opt/aviora/Aviora", "/opt/aviora/"},
        {"/home/pilot/my apps/Skyhold/Geoforge", "/home/pilot/my apps/Skyhold/"},
        {"/Aviora", "/"},
        {"C:\\Skyhold\\Aviora.exe", "C:\\Skyhold\\"},
        {"Disk:Skyhold:Aviora", "Disk:Skyhold:"},
        {"/mixed\\sep:Aviora", "/mixed\\sep:"},
        {"/trailing/", "/trailing/"},
        {"Aviora", ""},  // no separator at all: the current folder
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MACIBM_folder_of(c.file), c.folder) << c.file;
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgramNotTheCurrentFolder)
{
    MACIBM_build_paths(APP_SIMULATOR);

    // this test program is built into the tests folder of the build tree
    const std::string expected = fs::canonical(fs::path(AVIORA_BUILD_DIR) / "tests").string() + "/";
    // canonical() resolves symbolic links and gives no trailing separator, hence the "/" added to
    // expected.
    EXPECT_EQ(app_path, expected);
    EXPECT_EQ(wrk_path, app_path);
    // This needs the tests to be started from some folder other than the build tree's tests
    // folder; started there, the two strings would be equal.
    EXPECT_NE(app_path, fs::current_path().string() + "/");
    EXPECT_EQ(std::string(C_s), expected + "test_platform");
}

TEST(ProgramFolder, HostReportsTheProgramFile)
{
    char buf[4096];
    const int n = HOST_exe_path(buf, sizeof buf);
    // A failed call must stop the test here, because buf is not initialised and the next checks
    // read it as a string.
    ASSERT_GT(n, 0);
    // The returned length leaves out the terminating zero.
    EXPECT_EQ(n, static_cast<int>(std::string(buf).size()));
    EXPECT_EQ(fs::path(buf).filename(), "test_platform");

    // a buffer too small for the whole path gives no path rather than a cut one
    char small[8] = "xxxxxxx";
    EXPECT_EQ(HOST_exe_path(small, sizeof small), -1);
    // small was filled with 'x', so a zero in front shows that the failing call itself wrote an
    // empty string.
    EXPECT_EQ(small[0], 0);
    // With size 0 there is no room even for the terminator, and the answer is still -1.
    EXPECT_EQ(HOST_exe_path(small, 0), -1);
}

TEST(FolderPaths, AreTheProgramFolderFollowedByTheirText)
{
    const std::string f = "/opt/sky/";
    MACIBM_set_paths(f, APP_SIMULATOR);
    const struct {
        // The rows hold addresses of the global strings, so the loop below reads the variables
        // that MACIBM_set_paths filled.
        const std::string* path;
        const char* text;
    } cases[] = {
        {&app_path, ""},
        {&wrk_path, ""},
        {&gen_path, "Resources:Preferences:Skyhold 7 Aviora.prf"},
        {&res_path, "Resources:Preferences:Skyhold 7 Resolution.prf"},
        {&eul_path, "Resources:Preferences:Skyhold 7 EULA.prf"},
        {&afl_path, "Airfoils:"},
        {&wpn_path, "Weapons:"},
        {&acf_path, "Aircraft:"},
        {&sit_path, "Output:situations:"},
        {&mov_path, "Output:movies:"},
        {&log_path, "Output:logbooks:"},
        {&fms_path, "Output:FMS plans:"},
        {&gam_path, "Pellam Mod Resources:saved games:"},
        {&tra_path, "Roadmere Output:tracks:"},
        {&car_path, "Roadmere Output:cars:"},
        {&spa_path, "Zarnith Resources:spaceships:"},
        {&reg_path, "Zarnith Resources:regions:"},
        {&wav_path, "Resources:sounds:"},
        {&bmp_path, "Resources:bitmaps:"},
        {&cus_path, "Custom Scenery:"},
        {&aut_path, "Custom Scenery:AutoGen:"},
        {&ear_path, "Resources:Earth nav data:"},
        {&mar_path, "Resources:Mars nav data:"},
        {&men_path, "Resources:menus:"},
        {&txt_path, "Resources:text:"},
        {&key_path, "Instructions:keys:"},
    };
    // The text is joined to the folder unchanged, colons included: log_path must be
    // "/opt/sky/Output:logbooks:".
    for (const auto& c : cases) EXPECT_EQ(*c.path, f + c.text) << c.text;
}

TEST(FolderPaths, CompanionProgramsHaveTheirOwnPreferencesAndNoAgreementFile)
{
    const std::string f = "/opt/sky/";
    const struct {
        int program;
        const char* gen;
    } cases[] = {
        {APP_SCENERY_EDITOR, "Resources:Preferences:Skyhold 7 Geoforge.prf"},
        {APP_BRIEFING, "Resources:Preferences:Skyhold 7 Aviora.prf"},
        {APP_AIRFOIL_EDITOR, "Resources:Preferences:Skyhold 7 Profilor.prf"},
    };
    for (const auto& c : cases) {
        MACIBM_set_paths(f, APP_SIMULATOR);  // a stale agreement path must not survive
        MACIBM_set_paths(f, c.program);
        // APP_BRIEFING expects the same preferences file as the simulator; the other two programs
        // each have their own.
        EXPECT_EQ(gen_path, f + c.gen) << c.program;
        // The simulator call just before filled eul_path, so the second call has to clear it and
        // not merely leave it alone.
        EXPECT_TRUE(eul_path.empty()) << c.program;
        EXPECT_EQ(res_path, f + "Resources:Preferences:Skyhold 7 Resolution.prf") << c.program;
        // bmp_path serves as the sample of a folder that does not depend on the program.
        EXPECT_EQ(bmp_path, f + "Resources:bitmaps:") << c.program;
    }
}

TEST(TextLogs, AreCreatedEmptyInTheCurrentFolderOnEveryStart)
{
    InScratchFolder here("logs_sim");
    {
        // Each unnamed stream closes at the end of its statement, so the old text is on disk
        // before the logs are opened.
        std::ofstream("Aviora.out") << "old run\n";
        std::ofstream("Data.out") << "old run\n";
        std::ofstream("Error.out") << "old run\n";
    }
    MACIBM_open_logs(APP_SIMULATOR);
    ASSERT_TRUE(cyc.is_open());
    ASSERT_TRUE(dat.is_open());
    ASSERT_TRUE(xer.is_open());
    for (const char* name : {"Aviora.out", "Data.out", "Error.out"}) {
        EXPECT_TRUE(fs::exists(here.dir / name)) << name;
        // Size 0 proves that the 8 bytes of "old run" and its line end were cut off, not appended
        // to.
        EXPECT_EQ(fs::file_size(here.dir / name), 0u) << name;
    }

    // floats are written in fixed-point notation with six decimals
    cyc << 1.5f << ' ' << 1e7f << ' ' << 0.0001234f;
    xer << 2.25;
    dat << 100.0f;
    // The logs stay open and buffered, so without the flushes read_file could miss the text. In
    // default notation 1e7f would have come out as 1e+07, and 0.0001234f is rounded to 0.000123.
    cyc.flush();
    xer.flush();
    dat.flush();
    EXPECT_EQ(read_file(here.dir / "Aviora.out"), "1.500000 10000000.000000 0.000123");
    EXPECT_EQ(read_file(here.dir / "Error.out"), "2.250000");
    EXPECT_EQ(read_file(here.dir / "Data.out"), "100.000000");

    // a second start empties them again
    MACIBM_open_logs(APP_SIMULATOR);
    for (const char* name : {"Aviora.out", "Data.out", "Error.out"})
        EXPECT_EQ(fs::file_size(here.dir / name), 0u) << name;
}

TEST(TextLogs, CompanionProgramsOpenNoCycleLog)
{
    InScratchFolder here("logs_companion");
    // Starts from a closed cyc, since the loop could not tell a log left open earlier from one
    // opened by MACIBM_open_logs.
    cyc.close();
    for (int program : {APP_SCENERY_EDITOR, APP_BRIEFING, APP_AIRFOIL_EDITOR}) {
        MACIBM_open_logs(program);
        EXPECT_FALSE(cyc.is_open()) << program;
        // The three passes share one folder, so an Aviora.out made by any of them fails that pass
        // and the later ones.
        EXPECT_FALSE(fs::exists(here.dir / "Aviora.out")) << program;
        EXPECT_TRUE(fs::exists(here.dir / "Data.out")) << program;
        EXPECT_TRUE(fs::exists(here.dir / "Error.out")) << program;
    }
}

TEST(TextLogs, ALogThatCannotBeOpenedLosesItsOutputQuietly)
{
    InScratchFolder here("logs_blocked");
    fs::create_directory(here.dir / "Error.out");  // a folder where the log should be
    MACIBM_open_logs(APP_SIMULATOR);
    EXPECT_FALSE(xer.is_open());
    // While the fail bit is set, the stream drops whatever is inserted, which is why the next line
    // has no effect.
    EXPECT_TRUE(xer.fail());
    xer << "lost " << 1.0f << '\n';  // goes nowhere, harms nothing
    // One blocked log must not keep the other two from opening.
    EXPECT_TRUE(dat.is_open());
    EXPECT_TRUE(cyc.is_open());
    EXPECT_TRUE(fs::is_directory(here.dir / "Error.out"));

    // once the obstacle is gone the next start opens it normally
    fs::remove(here.dir / "Error.out");
    MACIBM_open_logs(APP_SIMULATOR);
    EXPECT_TRUE(xer.is_open());
    // good() also demands that the fail bit from the blocked start is gone, or the reopened log
    // would go on dropping its output.
    EXPECT_TRUE(xer.good());
}

}  // namespace
