// Every test process works in a folder of its own: CTest runs the cases of
// one test program in parallel, and the programs write their logs
// ("Error.out" …) and files into the current folder. The folder is made
// under the test program's working folder before main() runs and removed
// when the process that made it ends normally.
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
        if (is_death_test_child()) return;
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

}  // namespace
