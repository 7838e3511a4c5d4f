#include "tests/e2e/flight_harness.h"

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "records/rec_msc.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "sim/sim_screens.h"
#include "sim/sim_stg.h"
#include "tests/platform/btn_harness.h"
#include "tests/support/app_copy.h"
#include "world/world.h"

namespace fs = std::filesystem;

std::vector<std::string> fh_alerts;
void (*fh_before_start)(const std::string& app_dir) = nullptr;
void (*fh_on_alert)(int close_to, int type) = nullptr;

namespace {

std::string app_copy;  // the program folder this process runs from
double clock_now = 0.0;

double fake_clock() { return clock_now; }

// A copy of the program folder: links to the bundled files, the preference
// folder its own. The program keeps flying from it after the case that made
// it has ended and its folder is gone, so it stands in the process's folder
// that holds the cases' folders (tests/support/test_cwd.cpp).
std::string make_app_copy()
{
    fs::path base = fs::current_path();
    if (std::getenv("AVIORA_CASE_DIR")) base = base.parent_path();
    const fs::path dir = base / "app";
    link_app_copy(dir);
    fs::remove_all(dir / "Resources" / "Preferences");
    fs::create_directories(dir / "Resources" / "Preferences");
    // the output folders empty, as the program folder ships them
    fs::remove_all(dir / "Output");
    fs::create_directories(dir / "Output");
    for (const auto& e : fs::directory_iterator(fs::path(AVIORA_APP_DIR) / "Output"))
        if (e.is_directory()) fs::create_directories(dir / "Output" / e.path().filename());
    return dir.string();
}

// Where the first start put the user: its airport, runway end and aircraft,
// and the weather settings and time of day it began with (a case may calm
// the air or fly at night; the next case begins as a first start would).
struct {
    int apt_wrl = -1, rwy_ram = 0, backwards = 0;
    std::string acf;
    float wind[3], shear[3], turb[3];
    int use_rwz = 0;
    float rate_change = 0.0f, burst_prob = 0.0f, therm_prt = 0.0f, vis_rep = 0.0f, vis_frmult = 1.0f;
    float locl_time = 0.0f, zulu_time = 0.0f;
    int gps_type = 0, gps_use_index = 0, gps_apt_index = 0;
    float wave_height = 0.0f;
    float prd_FM = 0.0f, prd_UI = 0.0f;
    int x_res_req = 0, y_res_req = 0, x_res_now = 0, y_res_now = 0;
    uint32_t rand_state = 0;  // the main thread's random generator
    stg_struct settings;      // the user's settings as the start-up read them
    int paused = 0, replay_mode = 0;
    // the network's peers (a case may make this copy an instructed station)
    int use_ip[NET_SLOTS];
    char ip[NET_SLOTS][NET_IP_STR_DIM];
    char port[NET_SLOTS][NET_PORT_STR_DIM];
} first;

// The network's peers as the first start had them, taken back (and the
// sockets opened afresh) where a case changed them.
void first_peers(bool keep)
{
    if (keep) {
        std::memcpy(first.use_ip, net.use_ip, sizeof first.use_ip);
        std::memcpy(first.ip, net.their_ip_str, sizeof first.ip);
        std::memcpy(first.port, net.their_port_str, sizeof first.port);
        return;
    }
    if (std::memcmp(first.use_ip, net.use_ip, sizeof first.use_ip) == 0 &&
        std::memcmp(first.ip, net.their_ip_str, sizeof first.ip) == 0 &&
        std::memcmp(first.port, net.their_port_str, sizeof first.port) == 0)
        return;
    std::memcpy(net.use_ip, first.use_ip, sizeof first.use_ip);
    std::memcpy(net.their_ip_str, first.ip, sizeof first.ip);
    std::memcpy(net.their_port_str, first.port, sizeof first.port);
    NET_re_init();
}

// The weather settings, the time of day, the GPS's destination, whether
// the flight was paused or replayed, the frame periods and the interface's
// size, between `first` and the records, either way.
void first_weather(bool keep)
{
    auto move = [keep](auto& saved, auto& live) {
        if (keep)
            saved = live;
        else
            live = saved;
    };
    for (int k = 0; k < 3; k++) {
        move(first.wind[k], atm.set_wind_spd_kts[k]);
        move(first.shear[k], atm.set_shear_spd_kts[k]);
        move(first.turb[k], atm.set_turb_inc[k]);
    }
    move(first.use_rwz, atm.use_rwz);
    move(first.rate_change, atm.rate_change);
    move(first.burst_prob, atm.burst_prob);
    move(first.therm_prt, atm.therm_prt);
    move(first.vis_rep, atm.vis_rep);
    // the frame-rate governor's thinning of the visibility
    move(first.vis_frmult, atm.vis_frmult);
    move(first.wave_height, atm.wave_height);
    // the frame periods the main loop measures from the clock, which a case
    // steps as it likes (a pass without time, a grabbed picture)
    move(first.prd_FM, mnw.prd_FM);
    move(first.prd_UI, mnw.prd_UI);
    // the interface's size (writing the resolution's preferences makes the
    // requested size the present one)
    move(first.x_res_req, mnw.x_res_req);
    move(first.y_res_req, mnw.y_res_req);
    move(first.x_res_now, mnw.x_res_now);
    move(first.y_res_now, mnw.y_res_now);
    move(first.paused, mnw.paused);
    move(first.replay_mode, mnw.replay_mode);
    move(first.locl_time, mnw.locl_time);
    move(first.zulu_time, mnw.zulu_time);
    // the GPS's destination, which a new flight keeps as the user set it
    move(first.gps_type, nav.gps_type);
    move(first.gps_use_index, nav.gps_use_index);
    move(first.gps_apt_index, nav.gps_apt_index);
}

// The aircraft-open menu command, its dialog answering with the file at once.
void choose_file(const std::string& full)
{
    static std::string chosen;
    chosen = full;
    platform_imports.opensave = [](int, int, std::string* name, std::string* path) {
        *path = chosen;
        *name = fs::path(chosen).filename().string();
        return 1;
    };
    APPLICATION_handlemenu(300);
}

// A new flight as the first start began it, whatever an earlier flight of
// this process chose: the first airport and runway, the first aircraft, its
// weather settings, time of day and GPS destination, the user's settings as
// the start-up read them (a case may have changed them in a window), its
// network peers, no window open and no joystick axis taken over. What the
// program draws at random draws as after the first start: the main thread's
// random sequence is put back, and the forest fire's line, laid at random
// at the first fire pass, is laid again at the next.
void restart_first_flight()
{
    hl_rand_set_state(first.rand_state);
    fires_lay_out_anew();
    for (int& a : mnw.assigned) a = 0;
    mnw.top_win = 0;
    stg = first.settings;
    first_weather(false);
    first_peers(false);
    if (first.apt_wrl >= 0 && first.apt_wrl < (int)vec_apt.size()) {
        const vec_apt_struct& apt = vec_apt[(std::size_t)first.apt_wrl];
        msc.loc_apt_wrl = first.apt_wrl;
        // its identifier, as the airports' sweep publishes it with the index
        std::memcpy(msc.apt_id_str, apt.apt_id, 4);
        msc.lcl_rwy_ram = first.rwy_ram;
        msc.backwards = first.backwards;
        // the region about that airport, should a flight have left it
        if (!apt.rwy.empty()) check_for_shift(apt.rwy[0].lat, apt.rwy[0].lon);
    }
    if (first.acf != veh[0].path) {
        // the default aircraft, its colon path within the program folder
        std::string rel(stg.def_pln_path, strnlen(stg.def_pln_path, sizeof stg.def_pln_path));
        std::replace(rel.begin(), rel.end(), ':', '/');
        choose_file(app_copy + "/" + rel);  // loads it and starts at the airport
        first.acf = veh[0].path;
    } else {
        init_flt_0(START_AIRPORT, stg.start_ramp != 0 ? START_RAMP : START_RUNWAY);
    }
}

}  // namespace

namespace {
int view_shrink = 8;
bool draw_passes = true;      // the main-loop passes draw
bool in_pass = false;         // within fh_frame's main-loop pass
bool scissor_forced = false;  // the shrunk viewport's scissor is on
}  // namespace

extern "C" void __real_glDisable(GLenum cap);

void fh_full_frame(bool on)
{
    view_shrink = on ? 1 : 8;
    if (on && scissor_forced) {
        __real_glDisable(GL_SCISSOR_TEST);
        scissor_forced = false;
    }
}

bool fh_full_frame_asked() { return view_shrink == 1; }

extern "C" {
void __real_glViewport(GLint x, GLint y, GLsizei w, GLsizei h);
void __real_glScissor(GLint x, GLint y, GLsizei w, GLsizei h);

namespace {
GLint shrunk_view[4] = {0, 0, 1, 1};

void shrink(GLint* x, GLint* y, GLsizei* w, GLsizei* h)
{
    *x /= view_shrink;
    *y /= view_shrink;
    *w = std::max<GLsizei>(1, *w / view_shrink);
    *h = std::max<GLsizei>(1, *h / view_shrink);
}
}  // namespace

// Every viewport the program sets, shrunk towards the window's lower left
// corner unless the whole window is asked for. The software renderer draws
// the parts of large primitives that reach past the viewport too: while the
// viewport is shrunk, the scissor test holds the drawing inside it.
void __wrap_glViewport(GLint x, GLint y, GLsizei w, GLsizei h)
{
    if (view_shrink > 1) {
        shrink(&x, &y, &w, &h);
        shrunk_view[0] = x;
        shrunk_view[1] = y;
        shrunk_view[2] = w;
        shrunk_view[3] = h;
        __real_glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        scissor_forced = true;
    }
    __real_glViewport(x, y, w, h);
}

// The program's own scissor rectangles, shrunk with the viewport.
void __wrap_glScissor(GLint x, GLint y, GLsizei w, GLsizei h)
{
    if (view_shrink > 1) shrink(&x, &y, &w, &h);
    __real_glScissor(x, y, w, h);
}

// The program turning its scissor off: the viewport's takes its place.
void __wrap_glDisable(GLenum cap)
{
    if (view_shrink > 1 && cap == GL_SCISSOR_TEST) {
        __real_glScissor(shrunk_view[0], shrunk_view[1], shrunk_view[2], shrunk_view[3]);
        return;
    }
    __real_glDisable(cap);
}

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

// Taken, not shown: the test fails on any alert it did not ask for. A trial
// read's alerts are the program's own verdict, never shown: they go to it,
// as do a worker thread's, which reach the main thread as exceptions.
void __wrap__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
    int close_to, std::string s1, std::string s2, std::string s3, std::string s4, int type, const char* file,
    int line)
{
    if (alert_trial > 0 || alert_on_worker_thread()) {
        __real__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
            close_to, std::move(s1), std::move(s2), std::move(s3), std::move(s4), type, file, line);
        return;
    }
    fh_alerts.push_back(std::to_string(type) + " " + (file ? file : "") + ":" + std::to_string(line) + ": " +
                        s1 + " | " + s2 + " | " + s3 + " | " + s4);
    if (fh_on_alert) fh_on_alert(close_to, type);
}
}

bool fh_start()
{
    fh_alerts.clear();
    draw_passes = true;
    // The window and the start-up are once per process; a later test of the
    // same process starts a new flight the way the start-up's last step does.
    static bool started = false;
    if (started) {
        restart_first_flight();
        return g_OGL_inited != 0;
    }
    started = true;
    // Flights are heard by nobody: OpenAL Soft's silent output.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // anything else on the machine may hold the usual port
    net_udp_port = 0;
    app_copy = make_app_copy();

    // What a first start leaves behind once the user has chosen a language
    // and read the notice, so that neither is asked again.
    app_copy_first_start_preferences(app_copy, APP_SIMULATOR);

    // as the simulator's entry does
    SIM_connect_services();
    SIM_menu_install();
    SIM_connect_screens();
    clock_now = 0.0;
    platform_imports.time_source = fake_clock;
    if (fh_before_start) fh_before_start(app_copy);
    init_sim();
    // the worker pool's threads end before the process does
    static const int cleanup_registered = std::atexit([] { THREAD_Cleanup(); });
    (void)cleanup_registered;
    if (!g_OGL_inited) return false;
    have_done_first_update = 1;
    mnw.top_win = 0;
    first.apt_wrl = msc.loc_apt_wrl;
    first.rwy_ram = msc.lcl_rwy_ram;
    first.backwards = msc.backwards;
    first.acf = veh[0].path;
    first.settings = stg;
    first.rand_state = hl_rand_get_state();
    first_weather(true);
    first_peers(true);
    return true;
}

bool fh_choose_aircraft(const std::string& rel_path)
{
    const std::string full = app_copy + "/" + rel_path;
    if (app_copy.empty() || !fs::exists(full)) return false;
    choose_file(full);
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
    // a haze of 5 km: the flights draw the world around them every pass, not
    // the whole region (the pictures are the view tests' to check)
    atm.vis_rep = 5000.0f;
}

void fh_draw_passes(bool on) { draw_passes = on; }

bool fh_pass_draws() { return !in_pass || draw_passes || view_shrink == 1; }

void fh_frame(float dt)
{
    clock_now += dt;
    in_pass = true;
    MACIBM_event_proc();
    in_pass = false;
}

void fh_key(unsigned int vk)
{
    IBM_handlewin(nullptr, HOST_WM_KEYDOWN, vk, 0);
    IBM_handlewin(nullptr, HOST_WM_KEYUP, vk, 0);
}

std::string fh_alerts_text()
{
    std::string s;
    for (const std::string& a : fh_alerts) s += a + "\n";
    return s;
}

void fh_hands_off()
{
    for (int k = 1; k <= 3; k++) fh_axis(k, 0.0f);
}

void fh_fast_again()
{
    for (int i = 0; i < 100; i++) fh_frame(0.02f);
}

void fh_throttle_to(float r)
{
    const unsigned down = HOST_VK_F1, up = HOST_VK_F1 + 1;  // all throttles a step
    for (int i = 0; i < 40 && flt[0].CONT_thro_ref[0] < r - 0.025f; i++) fh_key(up);
    for (int i = 0; i < 40 && flt[0].CONT_thro_ref[0] > r + 0.025f; i++) fh_key(down);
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
    } more[] = {{"dob_x", f.dob_x}, {"dob_y", f.dob_y}, {"dob_z", f.dob_z}, {"dob_lat", f.dob_lat}, {"dob_lon", f.dob_lon}, {"dob_ele", f.dob_ele}, {"m_total", f.m_total}, {"v_ind_kts", f.v_ind_kts}, {"h_ind_ft", f.h_ind_ft}};
    for (const auto& m : more)
        if (std::isnan(m.v) || std::isinf(m.v)) return m.name;
    return "";
}

namespace {
int stick = -1;  // the pilot's software joystick, -1 while none is plugged in
}

void fh_axis(int function, float value)
{
    if (stick < 0) stick = HOST_joy_attach_virtual(4, 0, 0);
    if (stick < 0 || function < 1 || function > 4) return;
    // the flight start reads the preferences: the assignment is given each time
    for (int a = 0; a < MNW_JOY_AXES; a++) mnw.joy_AXIS_use[a] = a < 4 ? a + 1 : 0;
    for (int a = 0; a < 4; a++) {
        mnw.joy_rev_axis[a] = 0;
        mnw.lo_raw_dat[a] = -100.0f;
        mnw.hi_raw_dat[a] = 100.0f;
    }
    for (int i = 0; i < 3; i++) {
        mnw.joy_null_rat[i] = 0.0f;
        mnw.joy_power_rat[i] = 1.0f;
    }
    // the inverse of the reader: x = 2 v - 1 = raw / 100, the flight axes
    // through the power law of exponent 1.5
    float x;
    if (function == 4) {
        x = 2.0f * std::clamp(value, 0.0f, 1.0f) - 1.0f;
    } else {
        const float y = std::clamp(value, -1.0f, 1.0f);
        x = std::copysign(std::pow(std::fabs(y), 1.0f / 1.5f), y);
    }
    HOST_joy_virtual_axis(stick, function - 1, (int)std::lround(100.0f * x));
}

bool fh_unplug_stick()
{
    if (stick < 0) return false;
    const bool ok = HOST_joy_detach_virtual(stick) != 0;
    stick = -1;
    return ok;
}

// ===========================================================================
// The set-up screens by the mouse and keys
// ===========================================================================

namespace {

// The window pixel (y down) of a point in the open window's units.
void window_pixel(float x, float y, int* px, int* py)
{
    const float s = mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f;
    *px = (int)std::lround((x + mnw.win_x + mnw.x_off) * s);
    *py = (int)std::lround((float)mnw.y_res_now - (y + mnw.win_y) * s);
}

void press_at(float x, float y, int down)
{
    int px, py;
    window_pixel(x, y, &px, &py);
    HOST_push_mouse_move(px, py);
    HOST_push_mouse_button(down, 1, px, py);
    fh_frame();
}

// A click on the middle of a menu rectangle.
void click_rect(float x1, float y1, float x2, float y2)
{
    const float x = (x1 + x2) * 0.5f, y = (y1 + y2) * 0.5f;
    press_at(x, y, 1);
    press_at(x, y, 0);
}

// The system's name of the key with virtual-key code vk (HOST_push_key).
std::string key_name(unsigned vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, (char)vk);
    switch (vk) {
    case ' ': return "Space";
    case 8: return "Backspace";
    case 9: return "Tab";
    case 13: return "Return";
    case 0xBD: return "-";
    case 0xBB: return "=";
    case 0xDB: return "[";
    case 0xDD: return "]";
    case 0xBA: return ";";
    case 0xBC: return ",";
    case 0xBE: return ".";
    case 0xBF: return "/";
    default: return "";
    }
}

// A record cleared as a fresh start leaves it before a file is read into it.
template <class T>
void clear_record_of(T& r)
{
    if constexpr (std::is_trivially_copyable_v<T>)
        std::memset(static_cast<void*>(&r), 0, sizeof r);
    else
        r = T{};
}

}  // namespace

bool fh_menu_pick(int code)
{
    // the item, then its menu's chain of parents up to the bar
    int m = -1, item = -1;
    // an item a sub-menu hangs from only opens it, whatever its code
    auto opens_sub_menu = [](int k, int i) {
        for (int s = 0; s < MNW_POPUP_MENU; s++)
            if (mnw.menu_prnt[s] == k && mnw.menux1[s] == mnw.itemx1[k][i] && mnw.menuy1[s] == mnw.itemy1[k][i])
                return true;
        return false;
    };
    for (int k = 0; k < MNW_POPUP_MENU && m < 0; k++)
        for (int i = 0; i < MNW_ITEMS; i++)
            if (mnw.item_code[k][i] == code && !stl.item_name[k][i].empty() && stl.item_name[k][i][0] != '-' &&
                !opens_sub_menu(k, i)) {
                m = k;
                item = i;
                break;
            }
    if (m < 0) return false;
    std::vector<int> chain;
    for (int k = m; k >= 0 && chain.size() < 8; k = mnw.menu_prnt[k]) chain.insert(chain.begin(), k);
    // a bar title opens its pull-down; a sub-menu's rectangle is its parent item
    for (int k : chain) click_rect(mnw.menux1[k], mnw.menuy1[k], mnw.menux2[k], mnw.menuy2[k]);
    click_rect(mnw.itemx1[m][item], mnw.itemy1[m][item], mnw.itemx2[m][item], mnw.itemy2[m][item]);
    return true;
}

void fh_win_click(float x, float y)
{
    press_at(x, y, 1);
    press_at(x, y, 0);
}

void fh_win_drag(float x0, float y0, float x1, float y1, int steps)
{
    press_at(x0, y0, 1);
    for (int k = 1; k <= steps; k++) {
        const float t = (float)k / (float)steps;
        int px, py;
        window_pixel(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, &px, &py);
        HOST_push_mouse_move(px, py);
        fh_frame();
    }
    press_at(x1, y1, 0);
}

void fh_win_type(const std::string& text)
{
    for (char c : text) {
        unsigned vk = 0;
        bool shift = false;
        btn_key_code(c, &vk, &shift);
        const std::string name = key_name(vk);
        if (name.empty()) continue;
        HOST_push_key(1, name.c_str(), shift ? 1 : 0, 0, 0);
        HOST_push_key(0, name.c_str(), shift ? 1 : 0, 0, 0);
    }
    fh_frame();
}

bool fh_read_prefs(int type, const std::string& path, fh_situation* out)
{
    // Every record a preference file writes into is kept and given back;
    // the six the screens set are cleared before the read.
    auto live_stg = std::make_unique<stg_struct>(stg);
    auto live_mnw = std::make_unique<mnw_struct>(mnw);
    auto live_con = std::make_unique<con_struct>(con);
    auto live_env = std::make_unique<env_struct>(env);
    auto live_msc = std::make_unique<msc_struct>(msc);
    auto live_atm = std::make_unique<atm_struct>(atm);
    auto live_nav = std::make_unique<nav_struct>(nav);
    auto live_ren = std::make_unique<ren_struct>(ren);
    auto live_net = std::make_unique<inet_struct>(net);
    auto live_rel = std::make_unique<rel_struct>(rel);
    std::string live_name(veh[0].name), live_path(veh[0].path);

    clear_record_of(stg);
    clear_record_of(mnw);
    clear_record_of(con);
    clear_record_of(env);
    clear_record_of(atm);
    clear_record_of(ren);
    const int read = handle_prefs(type, IO_MODE_READ, path);
    out->stg = std::make_unique<stg_struct>(stg);
    out->mnw = std::make_unique<mnw_struct>(mnw);
    out->con = std::make_unique<con_struct>(con);
    out->env = std::make_unique<env_struct>(env);
    out->atm = std::make_unique<atm_struct>(atm);
    out->ren = std::make_unique<ren_struct>(ren);

    stg = *live_stg;
    mnw = *live_mnw;
    con = *live_con;
    env = *live_env;
    msc = *live_msc;
    atm = *live_atm;
    nav = *live_nav;
    ren = *live_ren;
    net = *live_net;
    rel = *live_rel;
    C_to_C(live_name.c_str(), veh[0].name);
    C_to_C(live_path.c_str(), veh[0].path);
    return read != 0;
}

bool fh_save_situation(const std::string& path, fh_situation* out)
{
    static std::string answer;
    answer = path;
    auto* const saved_proc = platform_imports.opensave;
    platform_imports.opensave = [](int, int, std::string* name, std::string* p) {
        *p = answer;
        *name = fs::path(answer).filename().string();
        return 1;
    };
    fs::remove(path);
    const bool picked = fh_menu_pick(302);
    platform_imports.opensave = saved_proc;
    if (!picked || !fs::exists(path)) return false;

    // The general block of a situation is the general preference file's:
    // the file's first bytes read as one apply every setting it holds.
    constexpr std::uintmax_t general_file_bytes = 9942;
    if (fs::file_size(path) < general_file_bytes) return false;
    const std::string general = path + ".general";
    {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes(general_file_bytes);
        in.read(bytes.data(), (std::streamsize)bytes.size());
        std::ofstream o(general, std::ios::binary);
        o.write(bytes.data(), (std::streamsize)bytes.size());
    }

    const bool read = fh_read_prefs(PRF_GENERAL, general, out);
    fs::remove(general);
    return read;
}
