// Loading the scenery region: bounds, the paired worker jobs, tiles,
// objects and custom textures.
#include <GL/gl.h>

#include <cmath>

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
        const GLuint name = GLuint(1000 + k);
        glDeleteTextures(1, &name);
    }

    int loaded = 0;
    for (int k = 0; k < CUS_TEX_SLOTS; k++) {
        if (cus_tex_path[k].empty() || ren.tex_vram[1000 + k] != 0) continue;
        OGL_texbmp(-100, 1000 + k, -111, cus_tex_path[k]);
        loaded++;
    }
    if (loaded > 3000) MACIBM_alert(0, "Too many custom textures!", "", "", "", ALERT_FATAL);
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
