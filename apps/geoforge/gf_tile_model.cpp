// The editor's tile model: the per-node fields, the flat grid, the terrain
// word and the node-order repair.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "apps/geoforge/geoforge.h"
#include "world/tile/world_tile_writer.h"
#include "world/world.h"

namespace gf {

// Keeps one tile as node arrays indexed [i][j], with i following longitude and j latitude, and the
// functions below share these arrays. The flat reset fills them, the elevation lookup blends them,
// and the terrain word functions turn a node's fields into one integer and back. The order repair
// then moves nodes so that coordinates rise with the index. The grid's size follows env.planet, so
// a change there alters which nodes every loop visits.
int tex_polys[TILE_I][TILE_J];
int i_in[TILE_I][TILE_J];
int j_in[TILE_I][TILE_J];
std::string texpath[TEX_SLOTS];

// Counts cells rather than nodes: loops run to imax inclusive, so a row has imax + 1 nodes.
int tile_imax()
{
    return file_imax[env.planet == 1 ? 1 : 0];
}

int tile_jmax()
{
    return file_jmax[env.planet == 1 ? 1 : 0];
}

// ---------------------------------------------------------------------------
// The flat grid
// ---------------------------------------------------------------------------
void tile_flat()
{
    const int imax = tile_imax(), jmax = tile_jmax();
    for (int i = 0; i <= imax; i++)
        for (int j = 0; j <= jmax; j++) {
            planelat[i][j] = env.lat_sou + float(j) / float(jmax);
            planelon[i][j] = env.lon_wes + float(i) / float(imax);
            planexyz[i][j][0] = planexyz[i][j][1] = planexyz[i][j][2] = 0.0f;
            landuse[i][j] = 15;
            ter_body_id[i][j] = 0;
            tex_polys[i][j] = i_in[i][j] = j_in[i][j] = 0;
            float(&st)[4][2] = planest[i][j];
            // Corner 3 lies 1.0 to the right of corner 0, so st_rotation reads this layout as
            // rotation 4.
            st[0][0] = 0.0f, st[0][1] = 0.0f;
            st[1][0] = 0.0f, st[1][1] = 1.0f;
            st[2][0] = 1.0f, st[2][1] = 1.0f;
            st[3][0] = 1.0f, st[3][1] = 0.0f;
        }
}

float tile_elevation_at(float lat, float lon)
{
    const int imax = tile_imax(), jmax = tile_jmax();
    // First guess as if the grid were regular. The limit of imax - 1 keeps node i + 1 valid, even
    // for a point outside the tile.
    int i = intlim(int(std::floor((lon - env.lon_wes) * float(imax))), 0, imax - 1);
    int j = intlim(int(std::floor((lat - env.lat_sou) * float(jmax))), 0, jmax - 1);
    // nodes moved off the regular grid: the cell whose edges hold the point
    while (i > 0 && planelon[i][j] > lon) i--;
    while (i < imax - 1 && planelon[i + 1][j] < lon) i++;
    while (j > 0 && planelat[i][j] > lat) j--;
    while (j < jmax - 1 && planelat[i][j + 1] < lat) j++;
    const float dx = planelon[i + 1][j] - planelon[i][j], dy = planelat[i][j + 1] - planelat[i][j];
    // A cell without width gives 0 instead of a division by zero, and a point beyond the cell
    // takes the edge's height.
    const float u = dx > 0.0f ? fltlim((lon - planelon[i][j]) / dx, 0.0f, 1.0f) : 0.0f;
    const float v = dy > 0.0f ? fltlim((lat - planelat[i][j]) / dy, 0.0f, 1.0f) : 0.0f;
    // Blends along the south edge, then the north edge, then between them: heights 10 and 20 with
    // u = 0.25 give 12.5.
    const float s = planexyz[i][j][1] + (planexyz[i + 1][j][1] - planexyz[i][j][1]) * u;
    const float n = planexyz[i][j + 1][1] + (planexyz[i + 1][j + 1][1] - planexyz[i][j + 1][1]) * u;
    return s + (n - s) * v;
}

// ---------------------------------------------------------------------------
// Terrain words
// ---------------------------------------------------------------------------
void code_to_state(uint16_t* lu, float st[4][2], int* polys, int* ii, int* jj, char* body, int word)
{
    // Nine digits at most: every digit of the patch stays a digit.
    if (word < 0) word = 0;
    if (word > 999999999) word = 999999999;
    const tile_word w = tile_word_parts(word);
    *body = char((100 * w.d8 + 10 * w.d7 + w.d6) % 256);
    *ii = w.d8;
    *jj = w.d7;
    *polys = w.d6;
    // The patch size is a fraction of the texture: digit 3 gives 1/4. With R at 0, st keeps what
    // the caller had in it.
    if (w.R > 0) tile_patch_corners(st, w.R, w.d8, w.d7, w.d6, 1.0f / float(w.d6 + 1));
    // Values past what the grid holds stay as large as it holds.
    *lu = uint16_t(w.landuse > 65535 ? 65535 : w.landuse);
    // The same three digits serve two purposes: 1, 2, 3 are body 123 below land use 1000, but
    // column 1, row 2 and polys 3 from 1000 up.
    if (*lu < 1000)
        *ii = *jj = *polys = 0;
    else
        *body = 0;
}

int st_rotation(const float st[4][2])
{
    // The first match wins. The 0.05 margin stays below the smallest size code_to_state passes on,
    // 1/10 for digit 9.
    if (st[3][0] - st[0][0] > 0.05f) return 4;
    if (st[0][0] - st[1][0] > 0.05f) return 3;
    if (st[0][0] - st[3][0] > 0.05f) return 2;
    return 1;
}

int32_t state_to_code(int i, int j)
{
    const int R = st_rotation(planest[i][j]);
    if (landuse[i][j] >= 1000) ter_body_id[i][j] = 0;
    // Reverses code_to_state, relying on one of the two meanings being zero. The unsigned cast
    // matters where char is signed, as body 200 would otherwise subtract 56.
    const int d = i_in[i][j] * 100 + j_in[i][j] * 10 + tex_polys[i][j] + (unsigned char)ter_body_id[i][j];
    return tile_terrain_word(d, R, landuse[i][j]);
}

// ---------------------------------------------------------------------------
// Node order
// ---------------------------------------------------------------------------
void check_env()
{
    const int imax = tile_imax(), jmax = tile_jmax();
    int bad_i = -1, bad_j = -1;
    for (int i = 0; i <= imax; i++)
        for (int j = 0; j <= jmax; j++) {
            const float lon = planelon[i][j], lat = planelat[i][j];
            bool moved = false;
            // The node stays and its neighbour moves: beside 5.5000, a west neighbour at 5.4999
            // goes to 5.4996. Neighbours in order but too close are therefore moved and reported
            // too.
            if (i > 0 && planelon[i - 1][j] >= lon - 0.0002f) planelon[i - 1][j] = lon - 0.0004f, moved = true;
            if (i < imax && planelon[i + 1][j] <= lon) planelon[i + 1][j] = lon + 0.0002f, moved = true;
            if (j > 0 && planelat[i][j - 1] >= lat - 0.0002f) planelat[i][j - 1] = lat - 0.0004f, moved = true;
            if (j < jmax && planelat[i][j + 1] <= lat) planelat[i][j + 1] = lat + 0.0002f, moved = true;
            if (moved) bad_i = i, bad_j = j;
        }
    for (int i = 0; i <= imax; i++)
        for (int j = 0; j <= jmax; j++) {
            // Runs after the pushes, which may have shifted border nodes, and before the early
            // return, so the borders are pinned even when nothing moved.
            if (i == 0) planelon[i][j] = env.lon_wes;
            if (i == imax) planelon[i][j] = env.lon_wes + 1.0f;
            if (j == 0) planelat[i][j] = env.lat_sou;
            if (j == jmax) planelat[i][j] = env.lat_sou + 1.0f;
        }
    if (bad_i < 0) return;
    char at_i[16], at_j[16];
    std::snprintf(at_i, sizeof at_i, "(%d)", bad_i);
    std::snprintf(at_j, sizeof at_j, "(%d)", bad_j);
    MACIBM_alert(0,
                 "Bad file! This file has nodes that are out of order! For example, a lower index has a higher "
                 "latitude or longitude!",
                 "i and j are:", at_i, at_j, ALERT_MESSAGE);
}

// ---------------------------------------------------------------------------
// Folders and fixed fields
// ---------------------------------------------------------------------------
void make_dir(const std::string& path)
{
    std::string p = path;
    set_dir_chars(&p);
    std::error_code ec;
    // Creates the last folder only, so its parent must exist. With ec passed, a file system
    // failure is dropped instead of thrown.
    std::filesystem::create_directory(IO_resolve_path(p), ec);
}

void str_scan_to_LEN(std::string* s, int len)
{
    if (len < 0) len = 0;
    // Leaves room for the terminator written at C_s[len].
    if (len > CS_DIM - 1) len = CS_DIM - 1;
    str_scan(C_s, len, 0);
    C_s[len] = 0;
    *s = C_s;
}

}  // namespace gf
