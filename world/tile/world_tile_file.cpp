// Scenery tile files as every reader finds and decodes them: the tile's file
// among the scenery packages and the default scenery, and the parts of a
// node's terrain word. The region's reader and the scenery editor share them.
#include <string>

#include "platform/platform.h"
#include "world/tile/world_tile_local.h"

// ---------------------------------------------------------------------------
// Names inside a tile
// ---------------------------------------------------------------------------
int tile_name_escapes(const std::string& name, bool any_colon)
{
    if (name.empty()) return 0;
    if (name[0] == '/' || name[0] == '\\' || name[0] == ':') return 1;
    // A colon further in counts only when the caller asks, so "a:b" passes with any_colon false,
    // while a leading colon was already refused above.
    if (any_colon && name.find(':') != std::string::npos) return 1;
    std::size_t start = 0;
    // The loop runs one step past the last character, so a final part with no separator after it,
    // as in "a/..", is tested too. Only a part that is exactly ".." counts: "..a" and "a..b" pass.
    for (std::size_t k = 0; k <= name.size(); k++) {
        if (k == name.size() || name[k] == '/' || name[k] == '\\' || name[k] == ':') {
            if (name.compare(start, k - start, "..") == 0) return 1;
            start = k + 1;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Terrain words
// ---------------------------------------------------------------------------
tile_word tile_word_parts(int word)
{
    // Peels decimal digits off from the top. 123245678 gives d8 = 1, d7 = 2 and d6 = 3, leaving
    // 245678, which splits into R = 2 and landuse = 45678.
    tile_word w;
    w.d8 = word / 100000000;
    int r = word % 100000000;
    w.d7 = r / 10000000;
    r = r % 10000000;
    w.d6 = r / 1000000;
    r = r % 1000000;
    // R stops at 4, so a remainder of 500000 or more keeps the excess in landuse: 612345 gives R =
    // 4 and landuse 212345.
    w.R = r >= 400000 ? 4 : r >= 300000 ? 3
                        : r >= 200000   ? 2
                        : r >= 100000   ? 1
                                        : 0;
    w.landuse = r - w.R * 100000;
    return w;
}

// Texture coordinates of one cell's four corners, with the texture turned by R. With n = 4, step =
// 0.25, ii = 1 and jj = 2, R = 4 puts corner 0 at (0.25, 0.5), and R = 2 puts it at (1.0, 0.75).
void tile_patch_corners(float st[4][2], int R, int ii, int jj, int n, float step)
{
    float a = 0.0f, b = 0.0f;
    int first = 0;  // which of (a,b) (a,b+s) (a+s,b+s) (a+s,b) corner 0 takes; the rest follow round
    switch (R) {
    case 4:
        a = float(ii) * step;
        b = float(jj) * step;
        first = 0;
        break;
    case 3:
        a = float(n - jj) * step;
        b = float(ii) * step;
        first = 3;
        break;
    case 2:
        a = float(n - ii) * step;
        b = float(n - jj) * step;
        first = 2;
        break;
    // Takes R = 1 and also 0 or any other value, so a word without a rotation still gets usable
    // corners.
    default:
        a = float(jj) * step;
        b = float(n - ii) * step;
        first = 1;
        break;
    }
    const float pt[4][2] = {{a, b}, {a, b + step}, {a + step, b + step}, {a + step, b}};
    // Goes round the square from `first`: 3 takes points 3, 0, 1, 2. Origin and `first` must
    // change together, or neighbouring cells no longer meet in the texture.
    for (int k = 0; k < 4; k++) {
        st[k][0] = pt[(first + k) % 4][0];
        st[k][1] = pt[(first + k) % 4][1];
    }
}

// ---------------------------------------------------------------------------
// Finding the file
// ---------------------------------------------------------------------------
namespace {

// The mapped file in one of the versions, with its read position.
bool tile_version_of(VMappedFile* map, unsigned char* buf, bool any_version, tile_file_found* out)
{
    for (const char* v : {"650", "631", "61"}) {
        if (MAP_check_file(17, map, buf, &out->c, &out->c_max, v)) {
            out->version = str_to_int(v);
            return true;
        }
        // Without any_version only "650" is tried.
        if (!any_version) break;
    }
    return false;
}

}  // namespace

// Returns 1 for the first package file that can be read, else for the default scenery's. On 0,
// out->path still names the default file, so the caller can report it.
int tile_find_file(int planet, int lat, int lon, bool skip_custom, bool packages_any_version, VMappedFile* map,
                   unsigned char** buf, tile_file_found* out)
{
    std::string env_file;
    return_latlon_str_ENV(lat, lon, &env_file);

    wrk_path = cus_path;
    set_dir_chars(&wrk_path);
    const int n = skip_custom ? 0 : opensave_getitems(1);
    for (int k = 0; k < n; k++) {
        std::string path = g_path[k] + (planet == 1 ? "Mars nav data:" : "Earth nav data:") + env_file;
        set_dir_chars(&path);
        *buf = map->retry(path.c_str());
        if (tile_version_of(map, *buf, packages_any_version, out)) {
            out->path = path;
            out->custom = true;
            // Set only for a package's tile. MPSP_manage_obs_lis copies it into each object it
            // lists, so it must be right before the tile's objects are read.
            stl.custom_scene_path = g_path[k];
            return 1;
        }
        // Remembers only the first package file that exists but matches none of the versions. One
        // refused above merely for being a 631 or 61 file is not noted here.
        if (out->passed_over.empty() && IO_path_exists(path) && !tile_version_of(map, *buf, true, out)) {
            out->passed_over = path;
            out->passed_over_package = g_path[k];
        }
    }

    std::string path = (planet == 1 ? mar_path : ear_path) + env_file;
    set_dir_chars(&path);
    *buf = map->retry(path.c_str());
    if (!tile_version_of(map, *buf, true, out)) {
        out->path = path;
        // Tells a file that is there but unreadable from a tile that has no file at all.
        out->damaged = IO_path_exists(path) != 0;
        return 0;
    }
    out->path = path;
    return 1;
}
