// The editor's commands: the settings file, the plot range, the unsaved-
// changes question before new, open and quit, save and save as, and the
// batch re-save of old airfoil files.
#include <unistd.h>

#include "tests/apps/profilor/pr_test_support.h"

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// An airfoil file of `version` (363, 613, 641, 650 or 700).
std::string afl_of_version(int version)
{
    const std::string head = "I\n" + std::to_string(version) + " version\n1234 device type code\n";
    if (version == 363 || version == 613)
        return head + "NACA-ish " + afl_test::old_params() + " words\n" + (version == 613 ? "0.68\n" : "");
    if (version == 700) {
        std::string p;
        for (int i = 0; i < 30; i++) p += i ? " 0.5" : "0.5";
        return head + p + "\n" + afl_test::rows();
    }
    const std::string p =
        "2 0.15 0.7 " + std::string(version == 641 ? "99 " : "") +
        "0.11 0.25 2.1 1.4 0.1 1.6 0.2 0.007 0.3 0.012 2.2 0.3 0.013 2.4 0.35 0.1 0.001 1.5 -8 8 -0.01 -0.02 "
        "-0.03 -0.04 -15 15\n";
    return head + p + afl_test::rows();
}

int version_of(const std::string& path)
{
    const std::string t = slurp(path);
    return t.size() > 2 ? std::atoi(t.c_str() + 2) : 0;
}

}  // namespace

class PrCommands : public PrTest {};

TEST_F(PrCommands, SettingsFileLayoutAndRestart)
{
    stg.full_range = 0;
    APPLICATION_handlemenu(600);
    EXPECT_EQ(stg.full_range, 1);
    APPLICATION_handlemenu(600);
    EXPECT_EQ(stg.full_range, 0);
    APPLICATION_handlemenu(600);
    stg.airfoil_mod = 1;
    std::snprintf(stg.C_file, sizeof stg.C_file, "%s", "Wing.afl");
    std::snprintf(stg.C_path, sizeof stg.C_path, "%s", "/x/Wing.afl");
    ASSERT_TRUE(handle_prefs(PRF_GENERAL, IO_MODE_WRITE, gen_path));
    const std::string bytes = slurp(gen_path);
    ASSERT_EQ(bytes.size(), 5u + 1008u);
    int32_t full = 0, mod = 0;
    std::memcpy(&full, bytes.data() + 5, 4);
    std::memcpy(&mod, bytes.data() + 9, 4);
    EXPECT_EQ(full, 1);
    EXPECT_EQ(mod, 1);
    EXPECT_STREQ(bytes.data() + 5 + 8, "Wing.afl");
    EXPECT_STREQ(bytes.data() + 5 + 508, "/x/Wing.afl");

    // A restart: the range, the name, the path and the changed mark come back.
    stg = stg_struct{};
    ASSERT_TRUE(handle_prefs(PRF_GENERAL, IO_MODE_READ, gen_path));
    EXPECT_EQ(stg.full_range, 1);
    EXPECT_EQ(stg.airfoil_mod, 1);
    EXPECT_STREQ(stg.C_file, "Wing.afl");
    EXPECT_STREQ(stg.C_path, "/x/Wing.afl");
}

TEST_F(PrCommands, DamagedSettingsAreHeldBeforeUse)
{
    ASSERT_TRUE(handle_prefs(PRF_GENERAL, IO_MODE_WRITE, gen_path));
    std::string bytes = slurp(gen_path);
    const int32_t seven = 7, minus = -3;
    std::memcpy(bytes.data() + 5, &seven, 4);
    std::memcpy(bytes.data() + 9, &minus, 4);
    std::memset(bytes.data() + 5 + 8, 'A', 1000);  // both texts without an end
    afl_test::write_text(gen_path, bytes);
    ASSERT_TRUE(handle_prefs(PRF_GENERAL, IO_MODE_READ, gen_path));
    EXPECT_EQ(stg.full_range, 1);
    EXPECT_EQ(stg.airfoil_mod, 1);
    EXPECT_EQ(std::strlen(stg.C_file), 499u);
    EXPECT_EQ(std::strlen(stg.C_path), 499u);

    // Cut short: refused, the settings stay as they were.
    stg = stg_struct{};
    afl_test::write_text(gen_path, bytes.substr(0, 300));
    EXPECT_FALSE(handle_prefs(PRF_GENERAL, IO_MODE_READ, gen_path));
    EXPECT_EQ(stg.full_range, 0);
}

TEST_F(PrCommands, QuitAsksAboutUnsavedChanges)
{
    const std::string file = path("Wing.afl");
    std::snprintf(stg.C_path, sizeof stg.C_path, "%s", file.c_str());
    const struct {
        int answer, done, written;
    } cases[] = {{1, 1, 1}, {2, 1, 0}, {3, 0, 0}};
    for (const auto& c : cases) {
        std::filesystem::remove(file);
        g_done = 0;
        stg.airfoil_mod = 1;
        veh[0].afl[0].clB[0][0] = 0.3f;
        pr_nuke_answers = {c.answer};
        APPLICATION_handlemenu(307);
        EXPECT_EQ(g_done, c.done) << c.answer;
        EXPECT_EQ(std::filesystem::exists(file), c.written == 1) << c.answer;
        EXPECT_FLOAT_EQ(veh[0].afl[0].clB[0][0], 0.3f);
        EXPECT_EQ(stg.airfoil_mod, c.answer == 1 ? 0 : 1);
    }
    ASSERT_EQ(pr_nuke_names.size(), 3u);
    // Without changes no question.
    g_done = 0;
    stg.airfoil_mod = 0;
    APPLICATION_handlemenu(307);
    EXPECT_EQ(g_done, 1);
    EXPECT_EQ(pr_nuke_names.size(), 3u);
}

TEST_F(PrCommands, AFailedSaveStopsQuitNewAndOpen)
{
    std::snprintf(stg.C_path, sizeof stg.C_path, "%s", path("no such folder/Wing.afl").c_str());
    std::snprintf(stg.C_file, sizeof stg.C_file, "%s", "Wing.afl");
    veh[0].afl[0].clB[0][0] = 0.45f;
    for (const int id : {307, 300, 301}) {
        stg.airfoil_mod = 1;
        g_done = 0;
        pr_nuke_answers = {1};
        APPLICATION_handlemenu(id);
        EXPECT_EQ(g_done, 0) << id;
        EXPECT_EQ(stg.airfoil_mod, 1) << id;
        EXPECT_FLOAT_EQ(veh[0].afl[0].clB[0][0], 0.45f) << id;
        EXPECT_STREQ(stg.C_file, "Wing.afl") << id;
    }
    EXPECT_TRUE(pr_dialog_wins.empty());  // open never got to its dialog
}

TEST_F(PrCommands, NewForgetsThePathSoSaveAsksForAName)
{
    const std::string old_file = path("Old.afl");
    afl_test::write_text(old_file, afl_of_version(700));
    const std::string before = slurp(old_file);
    std::snprintf(stg.C_path, sizeof stg.C_path, "%s", old_file.c_str());
    APPLICATION_handlemenu(300);
    EXPECT_STREQ(stg.C_path, "");
    EXPECT_STREQ(stg.C_file, "Untitled.afl");

    // Save with no path: the save dialog; cancelled, nothing is written.
    APPLICATION_handlemenu(302);
    ASSERT_EQ(pr_dialog_wins.size(), 1u);
    EXPECT_EQ(pr_dialog_wins[0], 999);
    EXPECT_EQ(slurp(old_file), before);
    // Accepted: the new file, read back as this version.
    pr_dialogs = {{1, "New.afl", path("New.afl")}};
    stg.airfoil_mod = 1;
    APPLICATION_handlemenu(302);
    EXPECT_EQ(stg.airfoil_mod, 0);
    EXPECT_STREQ(stg.C_file, "New.afl");
    EXPECT_EQ(slurp(old_file), before);
    auto back = afl_test::blank();
    EXPECT_EQ(IO_afl(0, back.get(), 0, 0, path("New.afl")), 700);
    EXPECT_FLOAT_EQ(back->clB[0][0], 0.25f);
}

TEST_F(PrCommands, OpenReadsTheChosenFileOrSaysWhyNot)
{
    const std::string good = path("Good.afl");
    afl_test::write_text(good, afl_of_version(650));
    std::snprintf(stg.C_path, sizeof stg.C_path, "%s", "/keep/this.afl");
    std::snprintf(stg.C_file, sizeof stg.C_file, "%s", "this.afl");

    // a number gone wrong in a file of a version that is read is damage, not
    // an old file; a file of no version that is read may be an old one
    const std::string with_nan = afl_of_version(700);
    const std::size_t at = with_nan.find('\n', with_nan.find("1234")) + 1;
    const struct {
        const char* name;
        std::string text;
        const char* why;
    } bad_files[] = {
        {"Oops.afl", "I\n700 version\n1234 device type code\n0.1 0.2 oops\n",
         "One of its numbers is missing or is not a number: the file is damaged."},
        {"Nan.afl", with_nan.substr(0, at) + "nan" + with_nan.substr(with_nan.find(' ', at)),
         "One of its numbers is missing or is not a number: the file is damaged."},
        {"Old.afl", "I\n500 version\n1234 device type code\n0.1\n", "It may be an older version than is supported!"},
    };
    for (const auto& f : bad_files) {
        SCOPED_TRACE(f.name);
        pr_alerts.clear();
        afl_test::write_text(path(f.name), f.text);
        pr_dialogs = {{1, f.name, path(f.name)}};
        APPLICATION_handlemenu(301);
        ASSERT_EQ(pr_alerts.size(), 1u);
        EXPECT_EQ(pr_alerts[0].type, ALERT_MESSAGE);
        EXPECT_EQ(pr_alerts[0].l1, "I could not open this airfoil!");
        EXPECT_EQ(pr_alerts[0].l2, path(f.name));
        EXPECT_EQ(pr_alerts[0].l3, f.why);
        EXPECT_STREQ(stg.C_path, "/keep/this.afl");
        EXPECT_STREQ(stg.C_file, "this.afl");
        EXPECT_FLOAT_EQ(veh[0].afl[0].clB[0][0], 0.25f);
    }

    pr_dialogs = {{1, "Good.afl", good}};
    stg.airfoil_mod = 0;
    APPLICATION_handlemenu(301);
    EXPECT_STREQ(stg.C_file, "Good.afl");
    EXPECT_STREQ(stg.C_path, good.c_str());
    EXPECT_FLOAT_EQ(veh[0].afl[0].clB[0][0], 0.25f);  // 650 lists clB after clM
    EXPECT_FLOAT_EQ(veh[0].afl[0].clM[0][0], 0.11f);
    EXPECT_EQ(stg.airfoil_mod, 0);
}

TEST_F(PrCommands, AWindowCloseAsksAsQuit)
{
    stg.airfoil_mod = 1;
    pr_close_request();
    EXPECT_EQ(g_done, 0);
    pr_nuke_answers = {3};
    frame_at(0.0f, 0.0f);
    EXPECT_EQ(g_done, 0);
    EXPECT_EQ(pr_nuke_names.size(), 1u);
    frame_at(0.0f, 0.0f);  // asked once per close
    EXPECT_EQ(pr_nuke_names.size(), 1u);
    stg.airfoil_mod = 0;
    pr_close_request();
    frame_at(0.0f, 0.0f);
    EXPECT_EQ(g_done, 1);
}

TEST_F(PrCommands, BatchResavesOldFilesAtAnyDepth)
{
    const std::string af = app_path + "Airfoils/", ac = app_path + "Aircraft/";
    const struct {
        std::string file;
        int version;
    } files[] = {{af + "a363.afl", 363}, {af + "deep/er/b613.afl", 613}, {ac + "Plane/c641.afl", 641}, {ac + "Plane/foils/d650.afl", 650}, {af + "e700.afl", 700}};
    for (const auto& f : files) afl_test::write_text(f.file, afl_of_version(f.version));
    afl_test::write_text(af + "zz_bad.afl", "I\n650 version\n1234 device type code\nnot numbers\n");
    const std::string kept700 = slurp(af + "e700.afl"), kept_bad = slurp(af + "zz_bad.afl");
    // A link to a folder elsewhere: never followed.
    afl_test::write_text(app_path + "Outside/old.afl", afl_of_version(650));
    ASSERT_EQ(symlink((app_path + "Outside").c_str(), (ac + "Plane/link").c_str()), 0);

    // Each old file re-saved as itself: read alone and written, away from
    // the walk, it gives the bytes the walk must give.
    std::vector<std::string> expected;
    for (const auto& f : files) {
        if (f.version == 700) {  // not old: left as it is
            expected.push_back(slurp(f.file));
            continue;
        }
        static airfoil_struct own;
        own = airfoil_struct{};
        ASSERT_EQ(IO_afl(0, &own, 0, 0, f.file), f.version) << f.file;
        gen_cl_cd_cm(&own, 0, 0);
        ASSERT_EQ(IO_afl(1, &own, 0, 0, path("expected.afl")), 700);
        expected.push_back(slurp(path("expected.afl")));
    }

    // The open document: a file of its own with a lift unlike any old file's,
    // changed on screen and not yet saved.
    const std::string mine = path("Mine.afl");
    veh[0].afl[0].clB[0][0] = 0.77f;
    gen_cl_cd_cm(&veh[0].afl[0], 0, 0);
    ASSERT_EQ(IO_afl(1, &veh[0].afl[0], 0, 0, mine), 700);
    std::snprintf(stg.C_file, sizeof stg.C_file, "%s", "Mine.afl");
    std::snprintf(stg.C_path, sizeof stg.C_path, "%s", mine.c_str());
    veh[0].afl[0].clM[0][0] = 1.23f;
    stg.airfoil_mod = 1;
    static airfoil_struct doc_before;
    doc_before = veh[0].afl[0];

    APPLICATION_handlemenu(305);
    ASSERT_EQ(pr_alerts.size(), 1u);
    EXPECT_EQ(pr_alerts[0].type, ALERT_MESSAGE);
    EXPECT_TRUE(pr_nuke_names.empty()) << "the walk leaves the document alone: nothing to ask";
    for (std::size_t i = 0; i < std::size(files); i++) {
        EXPECT_EQ(version_of(files[i].file), 700) << files[i].file;
        EXPECT_EQ(slurp(files[i].file), expected[i]) << files[i].file << " holds another airfoil";
    }
    EXPECT_EQ(slurp(af + "e700.afl"), kept700);
    EXPECT_EQ(slurp(af + "zz_bad.afl"), kept_bad);
    EXPECT_EQ(version_of(app_path + "Outside/old.afl"), 650);

    // The document, its name, path and changed mark are as they were; Save
    // writes that document to its own file and nowhere else.
    EXPECT_STREQ(stg.C_file, "Mine.afl");
    EXPECT_STREQ(stg.C_path, mine.c_str());
    EXPECT_EQ(stg.airfoil_mod, 1);
    EXPECT_EQ(std::memcmp(&veh[0].afl[0], &doc_before, sizeof doc_before), 0);
    APPLICATION_handlemenu(302);
    EXPECT_EQ(stg.airfoil_mod, 0);
    ASSERT_EQ(IO_afl(1, &doc_before, 0, 0, path("expected.afl")), 700);
    EXPECT_EQ(slurp(mine), slurp(path("expected.afl")));
    for (std::size_t i = 0; i < std::size(files); i++) EXPECT_EQ(slurp(files[i].file), expected[i]);
    static airfoil_struct back;
    back = airfoil_struct{};
    ASSERT_EQ(IO_afl(0, &back, 0, 0, mine), 700);
    EXPECT_FLOAT_EQ(back.clM[0][0], 1.23f);
    EXPECT_FLOAT_EQ(back.clB[0][0], 0.77f);
}

TEST_F(PrCommands, ASaveThatCannotFinishKeepsTheOldFileAndTheMark)
{
    const std::string file = path("Wing.afl");
    afl_test::write_text(file, afl_of_version(650));
    const std::string before = slurp(file);
    std::snprintf(stg.C_path, sizeof stg.C_path, "%s", file.c_str());
    stg.airfoil_mod = 1;
    // The new bytes go beside the file; the rename is refused.
    VOutStream::before_rename = [](const std::string&) { return false; };
    APPLICATION_handlemenu(302);
    VOutStream::before_rename = nullptr;
    EXPECT_EQ(stg.airfoil_mod, 1);
    EXPECT_EQ(slurp(file), before);
    for (const auto& e : std::filesystem::directory_iterator(dir_))  // nothing left beside it
        EXPECT_TRUE(e.path().filename() == "Wing.afl" || e.is_directory()) << e.path();
    // Then it succeeds: version 700 in place of the old file.
    APPLICATION_handlemenu(302);
    EXPECT_EQ(stg.airfoil_mod, 0);
    EXPECT_EQ(version_of(file), 700);
}
