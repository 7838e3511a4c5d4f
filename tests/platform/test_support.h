// Small helpers shared by the test programs: whole files read back as text
// or bytes, the check on the start of the error log after an alert, and the
// menu tables put back to their start-up state.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/whole_file.h"

// The whole file, byte for byte; empty when it cannot be opened.
inline std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The same as bytes.
inline std::vector<unsigned char> read_bytes(const std::filesystem::path& path)
{
    return read_whole_file<std::vector<unsigned char>>(path);
}

// The error log in the working folder begins with the alert's lines; the
// shutdown that follows may add its own lines after them.
#define EXPECT_LOG_BEGINS(...) \
    do { \
        const std::string want_ = (__VA_ARGS__); \
        EXPECT_EQ(read_file("Error.out").substr(0, want_.size()), want_); \
    } while (0)

// The menu tables and the text table as at start-up: no menu, item or
// text, no rectangles, no menu pulled down, English, no window open, no
// drawing offset.
inline void clear_menu_tables()
{
    for (int m = 0; m < MNW_MENUS; m++) {
        stl.menu_name[m].clear();
        mnw.menu_prnt[m] = -1;
        mnw.menux1[m] = mnw.menuy1[m] = mnw.menux2[m] = mnw.menuy2[m] = -9999.0f;
        for (int i = 0; i < MNW_ITEMS; i++) {
            stl.item_name[m][i].clear();
            mnw.item_code[m][i] = 0;
            mnw.is_korean[m][i] = 0;
            mnw.itemx1[m][i] = mnw.itemy1[m][i] = mnw.itemx2[m][i] = mnw.itemy2[m][i] = -9999.0f;
        }
    }
    for (std::string& t : stl.text) t.clear();
    mnw.menu_up = -1;
    mnw.lang = 0;
    mnw.top_win = 0;
    mnw.x_off = mnw.y_off = 0.0f;
}
