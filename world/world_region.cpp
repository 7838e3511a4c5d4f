// Loading the scenery region: bounds, the paired worker jobs, tiles,
// objects and custom textures.
#include <cmath>
#include <cstdlib>

#include "aircraft/aircraft.h"
#include "records/rec_render.h"
#include "world/world_local.h"

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------
int region_planet()
{
    return env.planet == 1 ? 1 : 0;
}

float region_round(double deg)
{
    return float(deg < 0.0 ? std::trunc(deg - 0.5) : std::trunc(deg + 0.5));
}

// The bounds of the region in its frame, with one per cent to spare: the
// east-west extent of its edge nearer the equator, and to the north the
// extra room that the curvature takes at the corners.
static void region_bounds()
{
    const int p = region_planet();
    const float deg_mtrs = float(60.0 * (double(con.planet_rad) / 6378145.0) * double(con.nmtomtrs));
    const double min_lat =
        std::fmin(std::fabs(double(env.lat_sou)), std::fabs(double(env.lat_sou) + lat_secs[p]));
    const double deg_to_rad = double(con.degtorad);
    const float half_lon = float(lon_secs[p]) * 0.5f;

    const float west = float(double(lon_secs_os[p]) * deg_mtrs * std::cos(min_lat * deg_to_rad));
    const float north =
        float(double(lat_secs_os[p]) * deg_mtrs * (1.0 + std::sin(double(half_lon) * deg_to_rad)));
    const float south = float(double(lat_secs_os[p]) * deg_mtrs);
    env.lo_x = -west * 1.01f;
    env.hi_x = -env.lo_x;
    env.lo_z = -north * 1.01f;
    env.hi_z = south * 1.01f;

    mnw.map_zoom = 1.0f;
    mnw.map_os_x = env.lo_x;
    mnw.map_os_z = env.hi_z;
}

// Runs job on a worker (even with one processor) while this thread does its
// own part, then waits at most a minute for it.
static void region_paired(THREAD_func job, int typeshift, void (*beside)(), const char* timeout_text)
{
    const int id = THREAD_RunAsync(job, typeshift, 1);
    if (beside) beside();
    if (!THREAD_IsDone(id, 60.0f)) MACIBM_alert(0, timeout_text, "", "", "", ALERT_FATAL);
    THREAD_DoneValue(id);
    THREAD_Cleanup(id);
}

static int region_typeshift;  // the load under way, for the main-thread halves

// Custom texture slots that no node of the new region uses are freed; the
// new ones are loaded. Slots still in use keep their textures.
static void region_custom_textures()
{
    static bool used[CUS_TEX_SLOTS];
    for (bool& u : used) u = false;
    const int p = region_planet();
    for (int i = 0; i <= regn_imax[p]; i++)
        for (int j = 0; j <= regn_jmax[p]; j++) {
            const int k = int(landuse[i][j]) - 1000;
            if (k >= 0 && k < CUS_TEX_SLOTS) used[k] = true;
        }
    for (int k = 0; k < CUS_TEX_SLOTS; k++) {
        if (cus_tex_path[k].empty() || used[k]) continue;
        cus_tex_path[k].clear();
        ren.tex_vram[1000 + k] = 0;
        OGL_texture_free(1000 + k);
    }

    int loaded = 0;
    for (int k = 0; k < CUS_TEX_SLOTS; k++) {
        if (cus_tex_path[k].empty() || ren.tex_vram[1000 + k] != 0) continue;
        OGL_texbmp(-100, 1000 + k, -111, cus_tex_path[k]);
        loaded++;
    }
    if (loaded > 3000) MACIBM_alert(0, "Too many custom textures!", "", "", "", ALERT_FATAL);
}

// Where a tile of the region was not read, its grid stays flat water at sea
// level, and the edge of a read neighbour would rise from it as a cliff of
// wet cells. Each node of the missing tile near that edge eases from the
// height of the edge node straight across down to the sea instead, as land
// of that node's class while it stands above the sea; a real coast at the
// edge, already at the sea, carries on as sea.
constexpr int SEAM_EASE_NODES = 30;

static bool seam_node_read(int i, int j)
{
    const int p = region_planet();
    for (int c : {(i - 1) / file_imax[p], i / file_imax[p]})
        for (int r : {(j - 1) / file_jmax[p], j / file_jmax[p]})
            if (i >= 0 && j >= 0 && c >= 0 && r >= 0 && c < lon_secs[p] && r < lat_secs[p] && region_tile_read[r][c])
                return true;
    return false;
}

static void region_ease_seams()
{
    const int p = region_planet();
    const int fi = file_imax[p], fj = file_jmax[p];
    auto read = [p](int r, int c) {
        return r >= 0 && c >= 0 && r < lat_secs[p] && c < lon_secs[p] && region_tile_read[r][c] != 0;
    };
    static double edge_ele[4][REGN_DIM_J];
    for (int r = 0; r < lat_secs[p]; r++)
        for (int c = 0; c < lon_secs[p]; c++) {
            if (read(r, c)) continue;
            // the read neighbours, north, south, east, west: each edge's nodes
            // run along the missing tile's side, with their heights
            const bool side[4] = {read(r + 1, c), read(r - 1, c), read(r, c + 1), read(r, c - 1)};
            if (!side[0] && !side[1] && !side[2] && !side[3]) continue;
            int ei[4][REGN_DIM_J], ej[4][REGN_DIM_J], n_edge[4];
            for (int s = 0; s < 4; s++) {
                n_edge[s] = side[s] ? (s < 2 ? fi : fj) + 1 : 0;
                for (int k = 0; k < n_edge[s]; k++) {
                    ei[s][k] = s < 2 ? c * fi + k : (s == 2 ? (c + 1) * fi : c * fi);
                    ej[s][k] = s >= 2 ? r * fj + k : (s == 0 ? (r + 1) * fj : r * fj);
                    const int a = ei[s][k], b = ej[s][k];
                    double lat, lon, ele = 0.0;
                    if (landuse[a][b] != 14 && landuse[a][b] != 15)
                        xdob_latlonel_with_xyz(&lat, &lon, &ele, planexyz[a][b][0], planexyz[a][b][1],
                                               planexyz[a][b][2]);
                    edge_ele[s][k] = ele;
                }
            }
            for (int i = c * fi; i <= (c + 1) * fi; i++)
                for (int j = r * fj; j <= (r + 1) * fj; j++) {
                    if (seam_node_read(i, j)) continue;
                    double best = 1.0;
                    int from_i = -1, from_j = -1;
                    for (int s = 0; s < 4; s++) {
                        if (n_edge[s] == 0) continue;
                        const int k = s < 2 ? i - c * fi : j - r * fj;
                        const int d = std::abs(s < 2 ? ej[s][k] - j : ei[s][k] - i);
                        if (d >= SEAM_EASE_NODES) continue;
                        const double h = edge_ele[s][k] * 0.5 * (1.0 + std::cos(M_PI * d / SEAM_EASE_NODES));
                        if (h > best) {
                            best = h;
                            from_i = ei[s][k];
                            from_j = ej[s][k];
                        }
                    }
                    if (from_i < 0) continue;
                    double x, y, z;
                    xdob_xyz_with_latlonel(&x, &y, &z, double(env.lat_sou) + double(j) / double(fj),
                                           double(env.lon_wes) + double(i) / double(fi), best);
                    planexyz[i][j][0] = float(x);
                    planexyz[i][j][1] = float(y);
                    planexyz[i][j][2] = float(z);
                    landuse[i][j] = landuse[from_i][from_j];
                    ter_body_id[i][j] = ter_body_id[from_i][from_j];
                }
        }
}

void load_region(int typeshift)
{
    const int p = region_planet();
    region_typeshift = typeshift;
    region_bounds();
    MPSP_manage_obs_lis(0.0f, 0.0f, 0.0f, 0.0f, "", 0, 0);

    region_paired(
        MP_shift_and_clear, typeshift,
        [] { MP_make_airports_and_menus(region_typeshift); },
        "Timed out MP_shift_and_clear_call thread after 60 seconds.");

    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++) tex_use_is_other_quadrant[i][j] = 0;

    const int force_read = typeshift == 1 ? 1 : 0;
    for (int r = 0; r < lat_secs[p]; r++)
        for (int c = 0; c < lon_secs[p]; c++)
            read_a_quadrant(int(region_round(double(env.lat_sou) + r)), r,
                            int(region_round(double(env.lon_wes) + c)), c, force_read);
    region_ease_seams();

    if (ren.ground_is_vis) {
        world_imports.init_world_rendering(4);
        region_paired(
            MP_finish_planet, typeshift, [] { SP_finish_planet(); },
            "Timed out MP_finish_planet_call thread after 60 seconds.");
    } else {
        SP_finish_planet();
    }

    MPSP_manage_obs_lis(0.0f, 0.0f, 0.0f, 0.0f, "", 0, 2);
    // damaged object files met on a worker thread
    obj_show_left_out();
    region_custom_textures();
    aircraft_imports.AVPEventHook(6, mnw.real_time, 0.0f, 0, 0);
}
