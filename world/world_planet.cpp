// The planet: its constants in the shared records, and the loading of
// everything that depends on its data files (navigation databases, the
// custom-scenery airports, the start region, the planet globe).
#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "records/rec_nav.h"
#include "records/rec_render.h"
#include "platform/platform.h"
#include "world/world_local.h"

// ---------------------------------------------------------------------------
// Planet constants
// ---------------------------------------------------------------------------
void set_planet_specs(int planet)
{
    env.planet = planet;
    if (planet == 0) {
        con.planet_mu = 3.986012e14f;
        con.planet_rad = 6378145.0f;
        con.planet_mu_air = 1.7894e-5f;
        con.planet_rho_water = 1000.0f;
        con.sl_T_cel = 15.0f;
        con.sl_P_pas = 101325.0f;
        con.sl_r_met = 1.225f;
        nav.baro_setting_HG = 29.92f;
    }
    if (planet == 1) {
        con.planet_mu = 4.2845e13f;
        con.planet_rad = 3396200.0f;
        con.planet_mu_air = 1.7894e-5f;
        con.planet_rho_water = 1000.0f;
        con.sl_T_cel = -60.0f;
        con.sl_P_pas = 920.0f;
        con.sl_r_met = 0.01505f;
        nav.baro_setting_HG = 0.3676f;
    }
    // 60 nautical miles a degree on Earth, scaled by the radius elsewhere
    con.planet_deg_mtrs =
        float((long double)con.nmtomtrs * 60.0L * (long double)con.planet_rad / 6378145.0L);
}

// ---------------------------------------------------------------------------
// Custom-scenery airports
// ---------------------------------------------------------------------------
static const char planet_gone_id[] = "XXXX";   // marks an airport taken over by a package

void WORLD_merge_custom_airports(int count)
{
    count = std::clamp(count, 0, G_FILES);
    const char* sub = env.planet == 1 ? "Mars nav data:apt.dat" : "Earth nav data:apt.dat";
    for (int k = count - 1; k >= 0; k--) {
        const int n_old = int(vec_apt.size());
        if (!IO_apt(2, g_path[k] + sub)) continue;
        // the first held airport of each identifier
        std::unordered_map<std::string, int> first;
        first.reserve(std::size_t(n_old));
        for (int j = 0; j < n_old; j++) first.emplace(vec_apt[j].apt_id, j);
        for (int i = n_old; i < int(vec_apt.size()); i++) {
            if (std::strcmp(vec_apt[i].apt_id, planet_gone_id) == 0) continue;
            const auto held = first.find(vec_apt[i].apt_id);
            if (held == first.end()) continue;
            vec_apt[held->second] = vec_apt[i];
            std::strcpy(vec_apt[i].apt_id, planet_gone_id);
        }
    }
    vec_apt.erase(std::remove_if(vec_apt.begin(), vec_apt.end(),
                                 [](const vec_apt_struct& a) {
                                     return std::strcmp(a.apt_id, planet_gone_id) == 0;
                                 }),
                  vec_apt.end());
    // Indexes moved: every key again names the first airport that has it.
    apt_hash.clear();
    for (int i = 0; i < int(vec_apt.size()); i++) apt_hash.emplace(apt_hash_key(vec_apt[i].apt_id), i);
}

// ---------------------------------------------------------------------------
// Planet globe
// ---------------------------------------------------------------------------
static void planet_globe_vertex(int i, int j)
{
    glVertex3f(-lookup_cos[i] * lookup_sin[j], -lookup_cos[j], lookup_sin[i] * lookup_sin[j]);
}

static void planet_build_globe()
{
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(43, 1.0f);
    if (ren.DL_planet_map != 0) glDeleteLists(GLuint(ren.DL_planet_map), 1);
    ren.DL_planet_map = int(glGenLists(1));
    glNewList(GLuint(ren.DL_planet_map), GL_COMPILE);
    for (int h = 0; h < 2; h++) {
        glBindTexture(GL_TEXTURE_2D, GLuint(386 + h));
        for (int j = 0; j < 180; j++) {
            glBegin(GL_QUAD_STRIP);
            for (int i = 180 * h; i <= 180 * (h + 1); i++) {
                glNormal3f(-lookup_cos[i] * lookup_sin[j], -lookup_cos[j], lookup_sin[i] * lookup_sin[j]);
                glTexCoord2f(float(i) / 180.0f - float(h), float(j) / 180.0f);
                planet_globe_vertex(i, j);
                glTexCoord2f(float(i) / 180.0f - float(h), float(j + 1) / 180.0f);
                planet_globe_vertex(i, j + 1);
            }
            glEnd();
        }
    }
    glEndList();
}

// ---------------------------------------------------------------------------
// GPS selection limits
// ---------------------------------------------------------------------------
// A negative index becomes 0, one above hi becomes hi (-1 for an empty list).
static void planet_limit_index(int* index, int hi)
{
    if (*index < 0)
        *index = 0;
    else if (*index > hi)
        *index = hi;
}

static void planet_limit_gps()
{
    planet_limit_index(&nav.gps_apt_index, int(vec_apt.size()) - 1);
    planet_limit_index(&nav.gps_vor_index, int(vec_nav.size()) - 1);
    planet_limit_index(&nav.gps_ndb_index, int(vec_nav.size()) - 1);
    planet_limit_index(&nav.gps_fix_index, int(vec_fix.size()) - 1);
    if (nav.gps_type == 1) planet_limit_index(&nav.gps_use_index, nav.gps_apt_index);
    if (nav.gps_type == 3) planet_limit_index(&nav.gps_use_index, nav.gps_vor_index);
    if (nav.gps_type == 2) planet_limit_index(&nav.gps_use_index, nav.gps_ndb_index);
    if (nav.gps_type == 11) planet_limit_index(&nav.gps_use_index, nav.gps_fix_index);
}

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------
static int planet_fix_job(int) { return IO_fix(0); }
static int planet_nav_job(int) { return IO_nav(0); }

// Runs job on a worker while this thread does its own part, then waits.
static void planet_paired(THREAD_func job, void (*beside)(), const char* timeout_text)
{
    const int id = THREAD_RunAsync(job, 0, 1);
    beside();
    if (!THREAD_IsDone(id, 60.0f))
        MACIBM_alert(0, timeout_text, "", "", "", ALERT_FATAL);
    THREAD_DoneValue(id);
    THREAD_Cleanup(id);
}

void read_planet_nav()
{
    const bool sim = navdb_is_sim() != 0;
    if (sim)
        planet_paired(planet_fix_job, [] { IO_awy(0); }, "Timed out IO_fix thread after 60 seconds.");
    planet_paired(planet_nav_job, [] { IO_apt(0, ""); }, "Timed out IO_nav thread after 60 seconds.");

    wrk_path = cus_path;
    WORLD_merge_custom_airports(opensave_getitems(1));
    if (!sim) return;   // the scenery editor moves to its tile itself

    init_world_rendering(3);
    get_basic_specs_with_apt_ID();
    load_region(1);
    planet_build_globe();
    planet_limit_gps();
}
