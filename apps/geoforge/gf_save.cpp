// Saving the tile and the databases, the question before unsaved work is
// dropped, and the move to the tile that holds a point.
#include <cmath>

#include "apps/geoforge/geoforge.h"
#include "render/render.h"
#include "world/world.h"

namespace gf {

int (*nuke_alert_proc)(std::string name, int can_cancel) = MACIBM_nuke_alert;

namespace {

// An airport made here (never read from a file) goes into the airport file
// of the package that holds its tile, where the tile went, so that package
// brings both; without such a package, into the planet's own file.
void place_new_airports()
{
    const int planet = env.planet == 1 ? 1 : 0;
    const std::string held = stl.custom_scene_path, held_wrk = wrk_path;
    for (vec_apt_struct& a : vec_apt) {
        if (!a.src_text.empty() || a.src_file != 0 || a.held_over != 0 || a.rwy.empty()) continue;
        // its tower, also when no frame came between the runway's move and the save
        apt_new_tower(a);
        unsigned char* bytes = nullptr;
        VMappedFile map(nullptr, &bytes);
        tile_file_found f;
        stl.custom_scene_path.clear();
        const int lat = int(std::floor(a.rwy[0].lat)), lon = int(std::floor(a.rwy[0].lon));
        if (tile_find_file(planet, lat, lon, false, true, &map, &bytes, &f) && f.custom)
            a.src_file = IO_apt_file_index(stl.custom_scene_path +
                                           (planet == 1 ? "Mars nav data:apt.dat" : "Earth nav data:apt.dat"));
    }
    stl.custom_scene_path = held;
    wrk_path = held_wrk;
}

}  // namespace

int save_file(int kind)
{
    int ok = 0;
    switch (kind) {
    case 0: ok = IO_env(1); break;
    case 3:
        place_new_airports();
        ok = IO_apt_save_files();
        break;
    case 4: ok = IO_nav(1); break;
    default: return 0;
    }
    // Only a save that worked makes the file clean.
    if (ok) {
        if (kind == 0) stg.env_dirty = 0;
        if (kind == 3) stg.apt_dirty = 0;
        if (kind == 4) stg.nav_dirty = 0;
    }
    return ok ? 1 : 0;
}

int handle_save(int kind, int dirty, int can_cancel)
{
    if (!dirty) return 1;
    const char* name = kind == 0 ? "Terrain file" : kind == 3 ? "Airport file"
                                                : kind == 4   ? "Navaid file"
                                                              : "";
    for (;;) {
        const int answer = nuke_alert_proc(name, can_cancel);
        if (answer == 2) return 1;  // discarded: the flag stays
        if (answer != 1) return 0;
        if (save_file(kind)) return 1;
        // A save that failed (the file layer has said why) stops what would
        // drop the work; without a cancel the question comes again.
        if (can_cancel) return 0;
    }
}

namespace {

float o_lat = -999.0f, o_lon = -999.0f;
int o_pla = -999;

}  // namespace

void move_to_right_file_reset()
{
    o_lat = -999.0f;
    o_lon = -999.0f;
    o_pla = -999;
}

void move_to_right_file(float lat, float lon)
{
    const bool same = std::fabs(lat - o_lat) <= 0.02f && std::fabs(lon - o_lon) <= 0.02f && o_pla == env.planet;
    if (!same && handle_save(0, stg.env_dirty, 0)) {
        env.lat_sou = float(intround(lat - 0.5f));
        env.lon_wes = float(intround(lon - 0.5f));
        stg.tex_list_os = -97;
        IO_env(0);
        init_world_rendering_editor(4);
        if (stg.mainW_tab == 3 || stg.mainW_tab == 4) {
            // Centred by the rectangle's own scale at the new zoom: before
            // the first frame the map has no scale of its own yet.
            mnw.map_zoom = 20.0f;
            const float dx = env.hi_x - env.lo_x, dz = env.hi_z - env.lo_z;
            const float w = mnw.map_x2_pix - mnw.map_x1_pix, h = mnw.map_y2_pix - mnw.map_y1_pix;
            const float ppm = dx > 0.0f && dz > 0.0f ? fltmin2(w / dx, h / dz) * mnw.map_zoom : 0.0f;
            if (ppm > 0.0f) {
                mnw.map_pix_per_meter = ppm;
                // east-west the map shrinks by the cosine of the latitude
                mnw.map_os_x = lon - w * 0.5f / (ppm * std::cos(lat * con.degtorad));
                mnw.map_os_z = lat - h * 0.5f / ppm;
            }
        } else {
            mnw.map_zoom = 1.0f;
            mnw.map_os_x = env.lon_wes;
            mnw.map_os_z = env.lat_sou;
        }
    }
    o_lat = lat;
    o_lon = lon;
    o_pla = env.planet;
}

}  // namespace gf
