// make_world: the bundled world data. Reads the weather-station and place
// lists, the shoreline and river files and the hand table of airports, and
// writes the Earth and Mars databases into the program folder. Everything is
// made in a staging folder first and moved into place only when complete, so
// a bad input fails the build without leaving a half-written tree.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/world/wgen_tiles.h"
#include "tools/world/wgen_world.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

// The folders this generator owns in the program folder.
const char* const kOutputs[] = {"Resources/Earth nav data", "Resources/Mars nav data", "Custom Scenery/Aviora Riverside"};

// MAR1 stands clear of the equator and the meridian, so that the region of
// a start there does not hinge on a rounding.
constexpr double kMarsLat = 0.25, kMarsLon = 0.25;

void write_mars(const std::string& staging)
{
    env.planet = 1;
    vec_apt.clear();
    vec_apt_struct a = zero_apt;
    a.apt_type = 1;
    std::snprintf(a.apt_id, sizeof a.apt_id, "MAR1");
    a.apt_name = "Mars Base One";
    a.h = 0;
    a.def_bld = 1;
    vec_rwy_struct r = zero_rwy;
    std::snprintf(r.num_str, sizeof r.num_str, "09");
    r.lat = float(kMarsLat);
    r.lon = float(kMarsLon);
    r.psi_true = 90.0f;
    r.len = 10000;
    r.width = 150;
    r.code = 111111;
    r.surf_tex = tex_with_code(5);
    r.markings = 1;
    r.roughness = 0.5f;
    r.dis_left = 1;
    a.rwy.push_back(r);
    vec_sta_struct s = zero_sta;
    s.lat = float(kMarsLat);
    s.lon = float(kMarsLon - 0.012);
    s.psi = 90.0f;
    s.sta_name = "Runway 09";
    a.sta.push_back(s);
    vec_soc_struct w = zero_soc;
    w.lat = float(kMarsLat + 0.003);
    w.lon = float(kMarsLon);
    a.soc.push_back(w);
    vec_apt.push_back(a);
    if (!IO_apt(1, "")) wgen_fail("cannot write the Mars airports");
    vec_nav.clear();
    if (!IO_nav(1)) wgen_fail("cannot write the Mars navaids");
    const std::string folder = staging + "/Resources/Mars nav data/";
    FILE* f = std::fopen((folder + "fix.dat").c_str(), "wb");
    FILE* g = std::fopen((folder + "awy.dat").c_str(), "wb");
    if (!f || !g) wgen_fail("cannot write the Mars fixes and airways");
    std::fprintf(f, "I\n600 Version - Aviora fixes, none on Mars\n99\n");
    std::fprintf(g, "I\n640 Version - Aviora airways, none on Mars\n99\n");
    if (std::fclose(f) != 0 || std::fclose(g) != 0) wgen_fail("cannot finish the Mars fixes and airways");
    wgen_make_mars_tiles(folder, kMarsLat, kMarsLon);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 8) {
        std::fprintf(stderr,
                     "usage: make_world <program folder> <airport table> <stations.gz> <places.gz> "
                     "<shoreline .nc> <river .nc> <airport elevations .json>\n");
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const std::string app = argv[1];
    const std::string staging = app + "/.make_world";
    std::error_code ec;
    fs::remove_all(staging, ec);
    for (const char* o : kOutputs) fs::create_directories(staging + "/" + o);

    wgen_world w;
    w.table = wgen_read_table(argv[2]);
    w.stations = wgen_read_stations(argv[3]);
    w.places = wgen_read_places(argv[4]);
    wgen_take_elevations(&w, wgen_read_apt_elevations(argv[7]));
    wgen_shore* shore = wgen_shore_load(argv[5]);
    wgen_terrain_init(shore);
    for (wgen_table_apt& t : w.table) {
        if (t.type == 1)
            wgen_terrain_anchor(t.rwy[0].lat, t.rwy[0].lon, t.elev_ft * 0.3048);
    }
    for (const wgen_station& s : w.stations) wgen_terrain_anchor(s.lat, s.lon, s.elev_ft * 0.3048);
    // heliports and seaplane bases stand on the generated ground or water
    for (wgen_table_apt& t : w.table)
        if (t.type != 1) t.elev_ft = std::round(wgen_height_m(t.rwy[0].lat, t.rwy[0].lon) / 0.3048);

    MACIBM_set_paths(staging + "/", APP_SCENERY_EDITOR);
    CON_init_tables();
    navdb_program = APP_SCENERY_EDITOR;
    copyright_apt = "Aviora airports, generated from the weather-station list and a hand table";
    copyright_nav = "Aviora navaids, generated for the bundled set";
    env.planet = 0;
    wgen_make_airports(w);
    wgen_make_navaids(w);
    if (!IO_nav(1)) wgen_fail("cannot write nav.dat");
    if (!IO_apt(1, "")) wgen_fail("cannot write apt.dat");
    wgen_write_fixes_airways(w, staging + "/Resources/Earth nav data/");
    w.shore = shore;
    w.river_path = argv[6];
    std::vector<tile_file> tiles;
    wgen_make_earth_tiles(w, staging + "/Resources/Earth nav data/", &tiles);
    wgen_make_package(staging + "/Custom Scenery/Aviora Riverside/", tiles);
    const size_t n_apt = vec_apt.size(), n_nav = vec_nav.size();
    write_mars(staging);

    // move the finished folders into the program folder
    for (const char* o : kOutputs) {
        const fs::path target = fs::path(app) / o;
        fs::remove_all(target, ec);
        fs::create_directories(target.parent_path());
        fs::rename(fs::path(staging) / o, target, ec);
        if (ec) wgen_fail("cannot move " + std::string(o) + " into place: " + ec.message());
    }
    fs::remove_all(staging, ec);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("make_world: %zu airports, %zu navaids in %.2f s\n", n_apt, n_nav, secs);
    return 0;
}
