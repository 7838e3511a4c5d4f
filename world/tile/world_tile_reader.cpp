// Reading one scenery tile into the region grid: finding the file, parsing
// it (world_tile_parse.cpp) into the node records, straightening the mesh,
// the built-up classes and the custom texture slots. Runways, objects and
// vector layers have files of their own.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "records/rec_render.h"
#include "platform/platform.h"
#include "world/tile/world_tile_local.h"

// ---------------------------------------------------------------------------
// Finding the file
// ---------------------------------------------------------------------------
namespace {

void tile_told_damaged(const tile_read_struct& t, bool nodes_read);

int tile_find(tile_read_struct* t, VMappedFile* map, unsigned char** buf, bool skip_custom, bool* damaged)
{
    tile_file_found f;
    const int found = tile_find_file(region_planet(), t->lat_file, t->lon_file, skip_custom, false, map, buf, &f);
    // a package's tile that is no tile file (an empty file, random bytes)
    // gave way to the default scenery's: named as a damaged tile is
    if (!f.passed_over.empty() && !f.custom) {
        tile_read_struct passed{};
        passed.path = f.passed_over;
        passed.custom = true;
        tile_told_damaged(passed, false);
    }
    if (!found) {
        t->path = f.path;
        *damaged = f.damaged;
        return 0;
    }
    t->path = f.path;
    t->custom = f.custom;
    t->c_max = f.c_max;
    return 1;
}

// ---------------------------------------------------------------------------
// Nodes
// ---------------------------------------------------------------------------
// Node i, j of the tile into the region grid.
void tile_node_in(void* to, int i0, int j0, const tile_parsed_node& n)
{
    const tile_read_struct* t = static_cast<const tile_read_struct*>(to);
    const int i = t->i_from + i0, j = t->j_from + j0;
    const float ele = float(n.elevation);
    const tile_word w = tile_word_parts(n.word);
    ter_body_id[i][j] = char((unsigned(w.d8 * 100 + w.d7 * 10 + w.d6)) & 0xFFu);
    if (w.R >= 1) tile_patch_corners(planest[i][j], w.R, w.d8, w.d7, w.d6, 1.0f / float(w.d6 + 1));
    landuse[i][j] = uint16_t(w.landuse);
    if (landuse[i][j] >= 1000) ter_body_id[i][j] = 0;
    // A node written again by a later tile is that tile's to renumber.
    tex_use_is_other_quadrant[i][j] = 0;

    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, n.lat, n.lon, ele);
    planexyz[i][j][0] = float(x);
    planexyz[i][j][1] = float(y);
    planexyz[i][j][2] = float(z);
}

// Tile nodes need not lie on a lattice: an inner node that has crossed the
// diagonal of its west and south (or east and north) neighbours is pushed
// back, so the mesh never folds.
void tile_straighten(const tile_read_struct* t)
{
    const int p = region_planet();
    for (int j = t->j_from + 1; j <= t->j_from + file_jmax[p] - 2; j++) {
        for (int i = t->i_from + 1; i <= t->i_from + file_imax[p] - 2; i++) {
            float* P = planexyz[i][j];
            const float* W = planexyz[i - 1][j];
            const float* S = planexyz[i][j - 1];
            while (inside_cw_reg(W[0], W[2], S[0], S[2], P[0], P[2], 10.0f) && P[0] < S[0] && P[2] > W[2]) {
                P[0] += 10.0f;
                P[2] -= 10.0f;
            }
            const float* E = planexyz[i + 1][j];
            const float* N = planexyz[i][j + 1];
            while (inside_cw_reg(E[0], E[2], N[0], N[2], P[0], P[2], 10.0f) && P[0] > N[0] && P[2] < E[2]) {
                P[0] -= 10.0f;
                P[2] += 10.0f;
            }
        }
    }
}

// Earth towns: class 1 becomes town edge 80, town inside 81, and the block
// patterns 82 and 83 for the renderer.
void tile_built_up(const tile_read_struct* t)
{
    const int p = region_planet();
    const int i_to = t->i_from + file_imax[p], j_to = t->j_from + file_jmax[p];
    for (int j = t->j_from; j <= j_to; j++)
        for (int i = t->i_from; i <= i_to; i++)
            if (landuse[i][j] == 1) landuse[i][j] = 80;
    for (int j = t->j_from; j <= j_to; j++) {
        for (int i = t->i_from; i <= i_to; i++) {
            if (landuse[i][j] != 80) continue;
            int inside = 1;
            for (int di = -2; di <= 2 && inside; di += 2)
                for (int dj = -2; dj <= 2 && inside; dj += 2)
                    if (landuse[intlim(i + di, 0, regn_imax[p])][intlim(j + dj, 0, regn_jmax[p])] < 80) inside = 0;
            if (inside) landuse[i][j] = 81;
            if (i % 10 <= 3 && j % 10 <= 3) landuse[i][j] = 82;
            if (i % 8 <= 1 && j % 8 <= 1) landuse[i][j] = 83;
        }
    }
}

// Every node read: the mesh straightened, Earth's towns classed and the
// ground under the runways flattened, before the objects.
void tile_nodes_done(void* to)
{
    const tile_read_struct* t = static_cast<const tile_read_struct*>(to);
    tile_straighten(t);
    if (env.planet == 0) tile_built_up(t);
    tile_runways(t);
}

// ---------------------------------------------------------------------------
// Custom texture names
// ---------------------------------------------------------------------------
// A custom value that named no texture of the list (or found no slot)
// would draw some other tile's texture: it falls back to water.
void tile_custom_to_water(const tile_read_struct* t)
{
    const int p = region_planet();
    const int i_to = t->i_from + file_imax[p], j_to = t->j_from + file_jmax[p];
    for (int i = t->i_from; i <= i_to; i++)
        for (int j = t->j_from; j <= j_to; j++)
            if (tex_use_is_other_quadrant[i][j] == 0 && landuse[i][j] >= 1000) landuse[i][j] = 15;
}

// Texture name k of the tile: the custom texture slot it takes, to which
// the tile's nodes of land use 1000 + k move. A full table is logged once
// in a run.
bool tex_full_logged = false;

void tile_texture_in(void* to, int k, const std::string& field, bool /*in_file: a missing field is empty*/)
{
    const tile_read_struct* t = static_cast<const tile_read_struct*>(to);
    const int p = region_planet();
    const int i_to = t->i_from + file_imax[p], j_to = t->j_from + file_jmax[p];
    std::string name = field;
    if (name.empty() || tile_name_escapes(name, false)) return;
    char lower[150];
    C_to_C(name.c_str(), lower);
    for (char* ch = lower; *ch; ch++) xchr_to_lower(ch);
    if (std::strcmp(lower, "untitled") == 0) return;

    std::string path;
    rel_abs_custom_file_path(18, &name, &path, 1);
    int slot = -1;
    for (int s = CUS_TEX_SLOTS - 1; s >= 0 && slot < 0; s--)
        if (cus_tex_path[s] == path) slot = s;
    for (int s = 0; s < CUS_TEX_SLOTS && slot < 0; s++)
        if (cus_tex_path[s].empty()) {
            cus_tex_path[s] = path;
            slot = s;
        }
    if (slot < 0) {
        if (!tex_full_logged) MACIBM_log_error("Every custom terrain texture slot is taken; " + path + " is not used.");
        tex_full_logged = true;
        return;
    }
    for (int i = t->i_from; i <= i_to; i++)
        for (int j = t->j_from; j <= j_to; j++)
            if (tex_use_is_other_quadrant[i][j] == 0 && landuse[i][j] == 1000 + k) {
                tex_use_is_other_quadrant[i][j] = 1;
                landuse[i][j] = uint16_t(1000 + slot);
            }
}

// Where its bytes are damaged the region's reader reads on as far as it
// can: missing bytes are zeros and a layer ends with the file. A node or an
// object off the tile, or an object of no known type, makes the tile damaged;
// a line vertex off the tile is a fatal alert. Numbers are read as the shared
// binary scanners read them, and a name keeps at most 149 characters.
constexpr tile_parse_policy tile_region_policy = {TILE_ORDER_SCANNERS, TILE_NODE_MARGIN,
                                                  TILE_STOP_TYPE | TILE_STOP_OBJECT_OFF, true, 149};

// A damaged tile is named once a session; the region goes on without it
// (nodes_read: its terrain stands, only what follows is left out).
std::vector<std::string> tiles_told;

void tile_told_damaged(const tile_read_struct& t, bool nodes_read)
{
    if (std::find(tiles_told.begin(), tiles_told.end(), t.path) != tiles_told.end()) return;
    tiles_told.push_back(t.path);
    const std::string instead = t.custom     ? MACIBM_text_or(991, "The default scenery shows in its place.")
                                : nodes_read ? MACIBM_text_or(992, "Its objects, roads and textures are left out.")
                                             : MACIBM_text_or(993, "Its part of the world is shown as water.");
    MACIBM_alert(0, MACIBM_text_or(990, "This scenery file is damaged, so I did not use it:"), t.path, instead, "",
                 ALERT_MESSAGE);
}

// The tile's nodes as a flat sea: for a tile whose nodes could not be read.
void tile_flat_water(const tile_read_struct& t)
{
    const int p = region_planet();
    for (int j = 0; j <= file_jmax[p]; j++)
        for (int i = 0; i <= file_imax[p]; i++) {
            const int gi = t.i_from + i, gj = t.j_from + j;
            double x, y, z;
            xdob_xyz_with_latlonel(&x, &y, &z, double(t.lat_file) + double(j) / double(file_jmax[p]),
                                   double(t.lon_file) + double(i) / double(file_imax[p]), 0.0);
            planexyz[gi][gj][0] = float(x);
            planexyz[gi][gj][1] = float(y);
            planexyz[gi][gj][2] = float(z);
            landuse[gi][gj] = 15;
            ter_body_id[gi][gj] = 0;
            tex_use_is_other_quadrant[gi][gj] = 0;
        }
}

}  // namespace

// ---------------------------------------------------------------------------
// One tile
// ---------------------------------------------------------------------------
void tile_damaged_forget() { tiles_told.clear(); }

void read_a_quadrant(int lat_file, int lat_os, int lon_file, int lon_os, int force_read)
{
    const int p = region_planet();
    if (!(int(env.lon_wes) <= lon_file && lon_file <= int(float(lon_secs[p]) + env.lon_wes - 1.0f) &&
          int(env.lat_sou) <= lat_file && lat_file <= int(float(lat_secs[p]) + env.lat_sou - 1.0f))) {
        MACIBM_alert(0, "Trying to read a lat/lon file that is out of range of the lat_sou/lon_wes region!", "", "",
                     "", ALERT_FATAL);
        return;
    }
    // The region's own tiles always lie inside its grid; rows and columns
    // from elsewhere would index past it.
    if (lat_os < 0 || lat_os >= lat_secs[p] || lon_os < 0 || lon_os >= lon_secs[p]) return;
    region_tile_read[lat_os][lon_os] = 0;

    lat_file = intlim(lat_file, -90, 90);
    while (lon_file < -179) lon_file += 360;
    while (lon_file > 180) lon_file -= 360;

    stl.custom_scene_path.clear();
    if (ren.ground_is_vis == 0 && force_read == 0) return;

    // A damaged package tile gives way to the default scenery's; a damaged
    // default tile is read as far as it is sound.
    bool skip_custom = false, nodes_written = false;
    for (;;) {
        tile_read_struct t{};
        t.lat_file = lat_file;
        t.lon_file = lon_file;
        t.i_from = lon_os * file_imax[p];
        t.j_from = lat_os * file_jmax[p];

        unsigned char* buf = nullptr;
        VMappedFile map(nullptr, &buf);
        bool damaged = false;
        if (!tile_find(&t, &map, &buf, skip_custom, &damaged)) {
            // a default tile that is no tile file at all (random bytes, an
            // empty file) is named as any damaged tile is; its part of the
            // world is water
            if (damaged) tile_told_damaged(t, false);
            if (nodes_written || damaged) tile_flat_water(t);
            return;
        }
        tile_parse_report r;
        const tile_parse_calls calls = {&t, tile_node_in, tile_nodes_done, tile_object_in, tile_vertex_in,
                                        tile_layer_done, tile_texture_in};
        tile_parse_bytes(buf, t.c_max, p, lat_file, lon_file, tile_region_policy, calls, &r);
        const bool nodes = r.nodes_whole;
        nodes_written = true;
        if (r.result == TILE_PARSED) {
            tile_custom_to_water(&t);
            region_tile_read[lat_os][lon_os] = 1;
            return;
        }
        tile_told_damaged(t, nodes);
        if (t.custom) {
            skip_custom = true;
            stl.custom_scene_path.clear();
            continue;
        }
        if (nodes) {
            tile_custom_to_water(&t);
            region_tile_read[lat_os][lon_os] = 1;
        } else {
            tile_flat_water(t);
        }
        return;
    }
}
