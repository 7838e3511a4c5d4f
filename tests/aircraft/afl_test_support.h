// Airfoil fixtures shared by the airfoil tests: a plausible airfoil, files of
// every accepted version written by hand, and the checks on alerts.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "aircraft/aircraft.h"
#include "tests/aircraft/afl_fixture.h"
#include "tests/platform/test_support.h"

namespace afl_test {

// A heap record: 34 KB is too much for a test's stack frame under ASan.
inline std::unique_ptr<airfoil_struct> blank()
{
    auto a = std::make_unique<airfoil_struct>();
    std::memset(a.get(), 0, sizeof(airfoil_struct));
    return a;
}

// A cambered airfoil of ordinary shape in slot [RT][Re].
inline void shape(airfoil_struct* a, int RT, int Re) { afl_fixture_shape(a, RT, Re); }

inline void write_text(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

// The 721 table rows of a version 650/641/700 file: each row's angle, then
// cl = 0.001 n, cd = 0.01 + 0.0001 n, cm = -0.002 n.
inline std::string rows(int bad_angle_row = -1)
{
    std::string out = "alpha cl cd cm:\n";
    char buf[100];
    for (int n = 0; n < AFL_ALPHAS; n++) {
        const double angle = n == bad_angle_row ? 99.9 : double(ret_alpha(n));
        std::snprintf(buf, sizeof buf, "%6.1f %8.5f %8.5f %8.5f\n", angle, 0.001 * n, 0.01 + 0.0001 * n,
                      -0.002 * n);
        out += buf;
    }
    return out;
}

// The old files' shape-parameter words: 25 numbers in the order of versions
// 613 and 363 (t_rat, re_num, almin, almax, clB, clM, Lpow, Lstall, Ldrop1,
// Ldrop2, Lpowstl, DminCL, Dmin, Dal10, Dpow, cmal2, cmal3, cm1 .. cm4,
// Bwidth, Bdepth, Bpower, Bloc), values of shape().
inline const char* old_params()
{
    return "0.12 1.0 -16 16 0.2 0.1 2 1.5 0.2 0.3 1.5 0.2 0.006 0.0114 2.3 -10 10 -0.05 -0.06 -0.07 "
           "-0.1 0.2 0.002 2 0.3";
}

// Runs a call expected to end the program through a fatal alert in a child,
// then checks the error log the child left in this process's folder.
#define EXPECT_AFL_FATAL(call, first_line, log_lines) \
    do { \
        std::filesystem::remove("Error.out"); \
        EXPECT_EXIT({ call; }, ::testing::ExitedWithCode(ALERT_FATAL_EXIT_STATUS), ""); \
        const std::string log_ = read_file("Error.out"); \
        EXPECT_NE(log_.find(std::string(first_line) + "\n" + (log_lines)), std::string::npos) << log_; \
    } while (0)

// Test set-up of every airfoil test: unit factors, fatal alerts, and a
// folder of its own for the files it writes (the cases of a program share
// one working folder), removed at its end.
class AirfoilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CON_init_tables();
        afl_alert_type = ALERT_FATAL;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("afl_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::absolute(name).string();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override
    {
        afl_alert_type = 0;
        std::filesystem::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    std::string dir_;
};

}  // namespace afl_test
