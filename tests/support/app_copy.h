// A copy of the program folder for a test or benchmark to run the programs
// from: its folders made anew, its files links to the bundled ones.
#pragma once

#include <filesystem>

#include "aviora_paths.h"

inline void link_app_copy(const std::filesystem::path& dir)
{
    namespace fs = std::filesystem;
    fs::remove_all(dir);
    const fs::path src = AVIORA_APP_DIR;
    fs::create_directories(dir);
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const fs::path to = dir / fs::relative(e.path(), src);
        if (e.is_directory())
            fs::create_directories(to);
        else
            fs::create_symlink(e.path(), to);
    }
}
