// A copy of the program folder for a test or benchmark to run the programs
// from: its folders made anew, its files links to the bundled ones.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "aviora_paths.h"
#include "platform/platform.h"

inline void link_app_copy(const std::filesystem::path& dir)
{
    namespace fs = std::filesystem;
    const fs::path src = AVIORA_APP_DIR;
    // run from the build folder, the copy's place is the program folder
    // itself: emptying it would lose every built file
    if (fs::exists(dir) && fs::equivalent(dir, src))
        throw std::runtime_error("the program folder's copy would replace the program folder: " + dir.string() +
                                 " (run from another folder)");
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const fs::path to = dir / fs::relative(e.path(), src);
        if (e.is_directory())
            fs::create_directories(to);
        else
            fs::create_symlink(e.path(), to);
    }
}

// The preferences of a program's first start after the language was chosen
// (and, for the simulator, the first-run notice read): nothing of an earlier
// run's settings (the run's shutdown writes them) is kept. Sets the paths
// of `program` (APP_SIMULATOR, APP_SCENERY_EDITOR, ...) in the copy.
inline void app_copy_first_start_preferences(const std::string& app, int program)
{
    namespace fs = std::filesystem;
    fs::remove_all(fs::path(app) / "Resources" / "Preferences");
    fs::create_directories(fs::path(app) / "Resources" / "Preferences");
    MACIBM_set_paths(app + "/", program);
    mnw.x_res_req = 1024;
    mnw.y_res_req = 768;
    mnw.col_res_req = 32;
    mnw.set_res_req = 0;
    mnw.lang = 0;
    mnw.prd_FM = mnw.prd_UI = 0.02f;
    if (program == APP_SIMULATOR) mnw.keylist_up = 1;
    handle_prefs(PRF_RESOLUTION, 7, res_path);
    if (program == APP_SIMULATOR) handle_prefs(PRF_MARKER, 7, eul_path);
}
