// seeds: Resources/*nav?data/*/*.env
// Any bytes as the scenery tile the editor opens: read into the editor's
// model (Mars below the size of an Earth tile's nodes, which the runs never
// reach, Earth above) and saved back. The editor must come back from any
// bytes with at most a message.
#include <filesystem>

#include "apps/geoforge/geoforge.h"
#include "fuzz/fuzz_support.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        const std::string d = std::filesystem::temp_directory_path().string() + "/aviora-fuzz-env-" +
                              std::to_string(getpid()) + "/";
        std::filesystem::create_directories(d);
        MACIBM_set_paths(d, APP_SCENERY_EDITOR);
        CON_init_tables();
        return d;
    }();
    std::error_code ec;
    std::filesystem::remove_all(folder + "Custom Scenery", ec);
    std::filesystem::create_directories(folder + "Custom Scenery", ec);

    env.planet = size >= 303515 ? 0 : 1;
    env.lat_sou = 40.0f;
    env.lon_wes = -121.0f;
    stl.custom_scene_path.clear();
    std::string rel;
    return_latlon_str_ENV(40, -121, &rel);
    std::string tile = (env.planet == 1 ? mar_path : ear_path) + rel;
    set_dir_chars(&tile);
    std::filesystem::create_directories(std::filesystem::path(tile).parent_path(), ec);
    std::ofstream(tile, std::ios::binary | std::ios::trunc).write((const char*)data, std::streamsize(size));

    fuzz::run_user_reader([] {
        gf::IO_env(0);
        gf::IO_env(1);
    });
    return 0;
}
