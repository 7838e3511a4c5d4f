// Every test process works in a folder of its own: CTest runs the cases of
// one test program in parallel, and the programs write their logs
// ("Error.out" …) and files into the current folder. The folder is made
// under the test program's working folder before main() runs and removed
// when the process that made it ends normally. Within it each case works in
// a fresh folder of its own, removed at the case's end, so that no case
// finds the files an earlier case of the same process left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A death test run in the "threadsafe" style starts this program again for
// the child; the child must stay in its parent's folder.
bool is_death_test_child()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return args.find("--gtest_internal_run_death_test") != std::string::npos;
}

struct TestFolder {
    std::filesystem::path dir;
    pid_t owner = 0;

    TestFolder()
    {
        if (is_death_test_child()) {
            // started again from the process folder: back to its parent's case
            const char* parent_case = std::getenv("AVIORA_CASE_DIR");
            if (parent_case && chdir(parent_case) != 0) std::perror("chdir");
            return;
        }
        char name[] = "case-XXXXXX";
        if (mkdtemp(name) == nullptr) {
            std::perror("mkdtemp");
            return;
        }
        dir = std::filesystem::absolute(name);
        owner = getpid();
        if (chdir(dir.c_str()) != 0) std::perror("chdir");
    }

    ~TestFolder()
    {
        // A forked child (death tests) leaves the folder to its parent.
        if (dir.empty() || getpid() != owner || std::getenv("AVIORA_KEEP_TEST_DIRS")) return;
        std::error_code ec;
        std::filesystem::current_path(dir.parent_path(), ec);
        std::filesystem::remove_all(dir, ec);
    }
};

TestFolder test_folder __attribute__((init_priority(101)));

// The folder of one case: "t<n>" (short, for the tests of path limits),
// made when the case starts and removed when it ends.
class CaseFolders : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        if (test_folder.dir.empty()) return;
        dir_ = test_folder.dir / ("t" + std::to_string(++count_));
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        std::filesystem::create_directory(dir_, ec);
        if (ec || chdir(dir_.c_str()) != 0) {
            std::fprintf(stderr, "cannot work in %s\n", dir_.c_str());
            dir_.clear();
            return;
        }
        setenv("AVIORA_CASE_DIR", dir_.c_str(), 1);
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (dir_.empty()) return;
        if (chdir(test_folder.dir.c_str()) != 0) std::perror("chdir");
        unsetenv("AVIORA_CASE_DIR");
        std::error_code ec;
        if (!std::getenv("AVIORA_KEEP_TEST_DIRS")) std::filesystem::remove_all(dir_, ec);
        dir_.clear();
    }

private:
    std::filesystem::path dir_;
    int count_ = 0;
};

// Death tests start the program again rather than fork it: a fork of a
// process that has opened the display, started threads or a sound device
// (any earlier case, in any order) may hang or die for its own reasons. The
// style is set as each case starts: a value set before main() may be
// overwritten by gtest's own flag set-up, and a case may have changed it.
// The child started again hears no events: it takes the style from the
// environment its parent hands on.
class ThreadsafeDeathTests : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

// A program run as one of several shards (GTEST_TOTAL_SHARDS and
// GTEST_SHARD_INDEX, set by ctest) has chosen its cases once the run
// starts; the programs its cases start again for a child case of their own
// must not inherit the split, or the child's one case may fall into another
// shard and not run at all.
class ShardsToThisProcessOnly : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override
    {
        unsetenv("GTEST_TOTAL_SHARDS");
        unsetenv("GTEST_SHARD_INDEX");
    }
};

// Before main(): gtest takes the listeners over and deletes them at its end.
const bool case_folders = [] {
    setenv("GTEST_DEATH_TEST_STYLE", "threadsafe", 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::UnitTest::GetInstance()->listeners().Append(new ThreadsafeDeathTests);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShardsToThisProcessOnly);
    if (!test_folder.dir.empty())
        ::testing::UnitTest::GetInstance()->listeners().Append(new CaseFolders);
    return true;
}();

}  // namespace
