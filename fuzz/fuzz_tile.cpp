// seeds: Resources/*nav?data/*/*.env
// Any bytes as the scenery tile of the region's south-west corner, read on
// Earth (with a local airport whose runway lies in the tile) or on Mars.
#include "fuzz/fuzz_navdb_support.h"
#include "render/render.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string folder = fuzz_navdb_folder();
    static bool ready = false;
    if (!ready) {
        std::filesystem::create_directories(folder + "+40-130");
        mar_path = folder;
        cus_path = folder + "no packages/";
        ren.ground_is_vis = 1;
        ready = true;
    }
    set_planet_specs((size & 1) ? 1 : 0);
    env.lat_sou = 40.0f;
    env.lon_wes = -121.0f;
    env.lo_x = -130000.0f;
    env.hi_x = 130000.0f;
    env.lo_z = -116000.0f;
    env.hi_z = 113000.0f;

    vec_apt.clear();
    vec_apt_struct apt = zero_apt;
    apt.apt_type = 17;
    apt.h = 120.0f;
    vec_rwy_struct rwy = zero_rwy;
    rwy.lat = 40.4f;
    rwy.lon = -120.6f;
    rwy.len = 2000.0f;
    rwy.width = 40.0f;
    apt.rwy.push_back(rwy);
    vec_apt.push_back(apt);
    apt_lcl_to_wrl[0] = 0;
    apt_lcl_max = 0;

    std::string rel;
    return_latlon_str_ENV(40, -121, &rel);
    fuzz_navdb_run(rel.c_str(), data, size, [] { read_a_quadrant(40, 0, -121, 0, 1); });

    WORLD_clear_cells(REGN_DIM_I, REGN_DIM_J);
    obs_lis.clear();
    for (std::string& s : cus_tex_path) s.clear();
    vec_apt.clear();
    apt_lcl_max = -1;
    return 0;
}
