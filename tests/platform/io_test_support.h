// Scratch folders and files for the tests of the file layer and the
// scanners. Every test works in a folder of its own, since the tests of one
// program run side by side in the same working folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/shell/shell.h"
#include "platform/io/io.h"
#include "platform/hl_types.h"
#include "tests/platform/test_support.h"

namespace io_test {

using ::read_file;

inline void write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

// Puts the shared streams and flags back to their start-up state.
inline void reset_streams()
{
    for (int i = 0; i < 2; i++) {
        inf[i].clear();
        if (inf[i].is_open()) inf[i].close();
        inf[i].clear();
        inf_is_bin[i] = 0;
    }
    inf_use = 0;
    rev_inf_bin = 0;
    if (ouf.is_open()) ouf.close();
    ouf.clear();
    ouf_is_bin = 0;
}

class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("scratch_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // the case's own folder holds it; a death test's child started again
        // works in the same folder and finds the same path
        dir_ = std::filesystem::absolute(name).string();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        reset_streams();
    }
    void TearDown() override
    {
        reset_streams();
        std::filesystem::remove_all(dir_);
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    std::string make(const std::string& name, const std::string& bytes) const
    {
        write_file(path(name), bytes);
        return path(name);
    }
    // Opens a file of the given bytes on the current input stream, without a
    // header check.
    void open_input(const std::string& bytes, bool binary)
    {
        const std::string p = make("input.dat", bytes);
        inf[inf_use].clear();
        if (inf[inf_use].is_open()) inf[inf_use].close();
        inf[inf_use].clear();
        inf[inf_use].open(p, binary ? std::ios::in | std::ios::binary : std::ios::in);
        ASSERT_TRUE(inf[inf_use].good());
        inf_is_bin[inf_use] = binary ? 1 : 0;
    }
    // In the child of a death test: the error log goes to this test's folder.
    void enter_scratch() const
    {
        if (xer.is_open()) xer.close();
        if (chdir(dir_.c_str()) != 0) std::abort();
    }
    std::string error_log() const { return read_file(path("Error.out")); }

    std::string dir_;
};

}  // namespace io_test
