#include "tests/e2e/flight_harness.h"

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "render/render.h"
#include "sim/sim.h"
#include "sim/sim_screens.h"
#include "tests/support/app_copy.h"
#include "world/world.h"

namespace fs = std::filesystem;

std::vector<std::string> fh_alerts;

namespace {

std::string app_copy;   // the program folder this process runs from
double clock_now = 0.0;

float fake_clock() { return (float)clock_now; }

// A copy of the program folder in the test's own folder: links to the
// bundled files, the preference folder its own.
std::string make_app_copy()
{
    const fs::path dir = fs::current_path() / "app";
    link_app_copy(dir);
    fs::remove_all(dir / "Resources" / "Preferences");
    fs::create_directories(dir / "Resources" / "Preferences");
    fs::remove_all(dir / "Output");
    fs::create_directories(dir / "Output");
    return dir.string();
}

}  // namespace

extern "C" {
int __real__Z13HOST_exe_pathPci(char* buf, int dim);
void __real__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
    int close_to, std::string s1, std::string s2, std::string s3, std::string s4, int type, const char* file,
    int line);

// The program file stands in the copied program folder.
int __wrap__Z13HOST_exe_pathPci(char* buf, int dim)
{
    if (app_copy.empty()) return __real__Z13HOST_exe_pathPci(buf, dim);
    const std::string exe = app_copy + "/Aviora";
    if (!buf || dim <= (int)exe.size()) return -1;
    std::memcpy(buf, exe.c_str(), exe.size() + 1);
    return (int)exe.size();
}

// Taken, not shown: the test fails on any alert it did not ask for.
void __wrap__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
    int, std::string s1, std::string s2, std::string s3, std::string s4, int type, const char* file, int line)
{
    fh_alerts.push_back(std::to_string(type) + " " + (file ? file : "") + ":" + std::to_string(line) + ": " +
                        s1 + " | " + s2 + " | " + s3 + " | " + s4);
}
}

bool fh_start()
{
    fh_alerts.clear();
    // The window and the start-up are once per process; a later test of the
    // same process starts a new flight the way the start-up's last step does.
    static bool started = false;
    if (started) {
        init_flt_0(608, stg.start_ramp != 0 ? 600 : 601);
        return g_OGL_inited != 0;
    }
    started = true;
    app_copy = make_app_copy();

    // What a first start leaves behind once the user has chosen a language
    // and read the notice, so that neither is asked again.
    MACIBM_set_paths(app_copy + "/", APP_SIMULATOR);
    mnw.x_res_req = 1024;
    mnw.y_res_req = 768;
    mnw.col_res_req = 32;
    mnw.set_res_req = 0;
    mnw.lang = 0;
    mnw.keylist_up = 1;
    mnw.prd_FM = mnw.prd_UI = 0.02f;
    handle_prefs(PRF_RESOLUTION, 7, res_path);
    handle_prefs(PRF_MARKER, 7, eul_path);

    // as the simulator's entry does
    SIM_connect_services();
    SIM_menu_install();
    SIM_connect_screens();
    clock_now = 0.0;
    MACIBM_time_source = fake_clock;
    init_sim();
    // the worker pool's threads end before the process does
    static const int cleanup_registered = std::atexit([] { THREAD_Cleanup(); });
    (void)cleanup_registered;
    if (!g_OGL_inited) return false;
    have_done_first_update = 1;
    mnw.top_win = 0;
    return true;
}

bool fh_choose_aircraft(const std::string& rel_path)
{
    const std::string full = app_copy + "/" + rel_path;
    if (app_copy.empty() || !fs::exists(full)) return false;
    static std::string chosen;
    chosen = full;
    // the dialog answers with the chosen file at once
    BTN_opensave_proc = [](int, int, std::string* name, std::string* path) {
        *path = chosen;
        *name = fs::path(chosen).filename().string();
        return 1;
    };
    APPLICATION_handlemenu(300);
    return true;
}

bool fh_start_airport(int kind, int rwy_end)
{
    // the menu numbers of the airport starts: a block of 300 per local
    // airport, two runway ends per runway
    int base = -1;
    if (kind == START_RUNWAY) base = 320;
    if (kind == START_SHORT_FINAL) base = 620;
    if (kind == START_LONG_FINAL) base = 920;
    if (base < 0) return false;
    for (int lcl = 0; lcl <= apt_lcl_max && lcl < APT_LCL_DIM; lcl++)
        if (apt_lcl_to_wrl[lcl] == msc.loc_apt_wrl) {
            APPLICATION_handlemenu((base + lcl) * 300 + rwy_end);
            return true;
        }
    return false;
}

void fh_calm_air()
{
    for (int k = 0; k < 3; k++) {
        atm.set_wind_spd_kts[k] = 0.0f;
        atm.set_shear_spd_kts[k] = 0.0f;
        atm.set_turb_inc[k] = 0.0f;
    }
    atm.use_rwz = 0;
    atm.rate_change = 0.0f;
    atm.burst_prob = 0.0f;
    atm.therm_prt = 0.0f;
}

void fh_frame(float dt)
{
    clock_now += dt;
    MACIBM_event_proc();
}

void fh_key(unsigned int vk)
{
    IBM_handlewin(nullptr, HOST_WM_KEYDOWN, vk, 0);
    IBM_handlewin(nullptr, HOST_WM_KEYUP, vk, 0);
}

std::string fh_nan_field()
{
    const flt_struct& f = flt[0];
    // the motion, air-data and attitude block is floats from q to sin_beta
    const float* first = &f.q[0];
    const float* last = &f.sin_beta;
    for (const float* v = first; v <= last; v++)
        if (check_nan(*v))
            return "float " + std::to_string((const char*)v - (const char*)&f) + " of the flight state";
    const struct {
        const char* name;
        double v;
    } more[] = {{"dob_x", f.dob_x},   {"dob_y", f.dob_y},     {"dob_z", f.dob_z},
                {"dob_lat", f.dob_lat}, {"dob_lon", f.dob_lon}, {"dob_ele", f.dob_ele},
                {"m_total", f.m_total}, {"v_ind_kts", f.v_ind_kts}, {"h_ind_ft", f.h_ind_ft}};
    for (const auto& m : more)
        if (std::isnan(m.v) || std::isinf(m.v)) return m.name;
    return "";
}
