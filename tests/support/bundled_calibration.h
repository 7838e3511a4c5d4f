// The bundled tape and counter calibration files, which every load of the
// user's aircraft must find: linked into a test's own program folder from
// the built one, so that a test that loads a user aircraft in its scratch
// folder finds them as the program does.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "panel/glass/glass.h"

inline void link_bundled_calibration(const std::string& program_folder)
{
    namespace fs = std::filesystem;
    const fs::path from = fs::path(AVIORA_APP_DIR) / "Resources/bitmaps/cockpit";
    const fs::path to = fs::path(program_folder) / "Resources/bitmaps/cockpit";
    std::error_code ec;
    std::vector<std::string> files;
    for (const char* f : glass_tape_files) files.push_back(f);
    for (const glass_counter_file& c : glass_counter_files) files.push_back(c.path);
    for (std::string f : files) {
        // colon paths below the bitmap folder, all of them in its cockpit folder
        std::replace(f.begin(), f.end(), ':', '/');
        f = f.substr(f.find('/') + 1);
        const fs::path t = to / f;
        if (fs::exists(t, ec) || fs::is_symlink(t, ec)) continue;
        fs::create_directories(t.parent_path(), ec);
        fs::create_symlink(from / f, t, ec);
    }
}
