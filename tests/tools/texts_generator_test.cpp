// The generator of the menus, text tables and key map: two runs give the
// same bytes as the build laid into the program folder, and sources that
// would make a file the programs cannot use are refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "texts_readers.h"
#include "aviora_paths.h"

namespace texts_generator_test {

namespace fs = std::filesystem;
using namespace texts_test;

namespace {

const std::string generator = std::string(AVIORA_BUILD_DIR) + "/tools/texts/texts_gen";
const std::string sources = std::string(AVIORA_SOURCE_DIR) + "/tools/texts/src";

// Runs the generator; returns its exit status and leaves its messages in
// `messages`.
int run(const std::string& src, const std::string& out, std::string& messages)
{
    // Each test runs in its own process, possibly at the same time as the
    // others: the log lies beside the output folder, which is the test's own.
    const std::string log = out + ".log";
    std::string cmd = "'" + generator + "' '" + src + "' '" + out + "' > '" + log + "' 2>&1";
    int status = std::system(cmd.c_str());
    read_bytes(log, messages);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> files_under(const fs::path& root)
{
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).string());
    std::sort(out.begin(), out.end());
    return out;
}

fs::path fresh_dir(const std::string& name)
{
    fs::path d = fs::absolute(name);
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

}  // namespace

TEST(TextsGenerator, TwoRunsGiveTheSameBytesAsTheBuild)
{
    fs::path a = fresh_dir("texts_run_a"), b = fresh_dir("texts_run_b");
    std::string msg;
    ASSERT_EQ(run(sources, a.string(), msg), 0) << msg;
    ASSERT_EQ(run(sources, b.string(), msg), 0) << msg;
    std::vector<std::string> fa = files_under(a), fb = files_under(b);
    ASSERT_EQ(fa, fb);
    // 4 programs x 7 languages x (menus, texts), the glyph image, the key map.
    EXPECT_EQ(fa.size(), 4u * 7u * 2u + 2u);
    for (const std::string& f : fa) {
        std::string x, y, built;
        ASSERT_TRUE(read_bytes((a / f).string(), x));
        ASSERT_TRUE(read_bytes((b / f).string(), y));
        EXPECT_TRUE(x == y) << f << " differs between runs";
        ASSERT_TRUE(read_bytes(app_dir() + "/" + f, built)) << f << " missing in the program folder";
        EXPECT_TRUE(x == built) << f << " in the program folder is not what the sources make";
    }
}

// Each case spoils one source file and names what the generator must say.
TEST(TextsGenerator, RefusesSourcesThatWouldMakeUnusableFiles)
{
    struct Case {
        const char* file;
        const char* find;
        const char* replace;
        const char* message;
    };
    const Case cases[] = {
        // Two commands on one key would run together.
        {"keys.txt", "\n3 b brakes", "\n3 p brakes", "share a key"},
        // A '-' inside a list item splits it in two.
        {"Aviora.texts", "en Dry-Wet-Flooded", "en Dry-Wet-Half-flooded", "list has 4 items"},
        // A language left out.
        {"Preflighter.texts", "de Briefing einholen\n", "", "lacks its de line"},
        // A character the interface font cannot draw.
        {"Preflighter.texts", "en Get the briefing", "en Get the \"briefing\"", "has no cell"},
        // A format whose conversions the program would not fill.
        {"Aviora.texts", "en %.1f megabytes in all.", "en %s megabytes in all.", "floating-point"},
        {"Aviora.texts", "en |Aircraft %.0f", "en |Aircraft", "conversions f"},
        // An item text the menu bar refuses (40 characters or more).
        {"Profilor.menus", "| Save | Enregistrer |", "| Save the airfoil under its present name now | Enregistrer |",
         "label too long"},
        // A sub-menu must come after the menu holding its parent item.
        {"Aviora.menus", "1200 >7 |", "1200 >3 |", "no sub-menu"},
        // A leading '-' turns an item into a separator.
        {"Profilor.menus", "| Plot all angles |", "| -180 to 180 |", "may not begin"},
        // An instruction paragraph too long for its three lines.
        {"Aviora.texts", "en Weight and fuel loads the aircraft.",
         "en Weight and fuel loads the aircraft, and it does so with a great deal of words that take up room, "
         "far more than three lines could ever hold, however wide the window is made, since the paragraph after "
         "it starts thirty units lower and would be overwritten by this one, which nobody wants to see at all, "
         "and so on and so forth for another line or so of words.",
         "more than 3 lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.message);
        fs::path src = fresh_dir("texts_bad_src"), out = fresh_dir("texts_bad_out");
        fs::copy(sources, src, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::string text;
        ASSERT_TRUE(read_bytes((src / c.file).string(), text));
        size_t at = text.find(c.find);
        ASSERT_NE(at, std::string::npos) << "the case no longer matches the source";
        text.replace(at, std::string(c.find).size(), c.replace);
        {
            std::ofstream o(src / c.file, std::ios::binary | std::ios::trunc);
            o << text;
        }
        std::string msg;
        EXPECT_NE(run(src.string(), out.string(), msg), 0);
        EXPECT_NE(msg.find(c.message), std::string::npos) << msg;
    }
}

}  // namespace texts_generator_test
