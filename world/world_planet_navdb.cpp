// The planet's constants and its navigation databases: what every program
// that reads the databases needs, without the simulator's region and globe.
#include <algorithm>
#include <cstring>
#include <exception>
#include <unordered_map>

#include "records/rec_nav.h"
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
static const char planet_gone_id[] = "XXXX";  // marks an airport taken over by a package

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
            // the record taken over is kept, so that its own file keeps it
            apt_held.push_back(std::move(vec_apt[held->second]));
            vec_apt[held->second] = vec_apt[i];
            vec_apt[held->second].held_over = int(apt_held.size());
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
// Loading
// ---------------------------------------------------------------------------
static int planet_fix_job(int) { return IO_fix(0); }
static int planet_awy_job(int) { return IO_awy(0); }
static int planet_nav_job(int) { return IO_nav(0); }
static int planet_apt_job(int) { return IO_apt(0, ""); }

// The database reads under way on the workers (-1: none), and their texts
// for a read that does not end within a minute.
static int planet_jobs[4] = {-1, -1, -1, -1};
static const char* const planet_timeout_text[4] = {
    "Timed out IO_fix thread after 60 seconds.", "Timed out IO_awy thread after 60 seconds.",
    "Timed out IO_nav thread after 60 seconds.", "Timed out IO_apt thread after 60 seconds."};

void read_planet_navdb_begin()
{
    if (planet_jobs[0] >= 0 || planet_jobs[2] >= 0) return;
    // each read fills its own list only: the four go side by side
    if (navdb_is_sim() != 0) {
        planet_jobs[0] = THREAD_RunAsync(planet_fix_job, 0, 1);
        planet_jobs[1] = THREAD_RunAsync(planet_awy_job, 0, 1);
    }
    planet_jobs[2] = THREAD_RunAsync(planet_nav_job, 0, 1);
    planet_jobs[3] = THREAD_RunAsync(planet_apt_job, 0, 1);
}

void read_planet_navdb()
{
    read_planet_navdb_begin();
    // a read that failed by an alert throws it here, on this thread: the
    // first such is thrown again once every read has ended
    std::exception_ptr failed;
    for (int k = 0; k < 4; k++) {
        const int id = planet_jobs[k];
        if (id < 0) continue;
        planet_jobs[k] = -1;
        try {
            if (!THREAD_IsDone(id, 60.0f)) MACIBM_alert(0, planet_timeout_text[k], "", "", "", ALERT_FATAL);
        } catch (...) {
            if (!failed) failed = std::current_exception();
        }
        THREAD_DoneValue(id);
        THREAD_Cleanup(id);
    }
    if (failed) std::rethrow_exception(failed);
    navdb_show_left_out();
    for (const std::string& path : apt_cut_files) apt_show_cut(path);
    apt_cut_files.clear();

    wrk_path = cus_path;
    WORLD_merge_custom_airports(opensave_getitems(1));
}
