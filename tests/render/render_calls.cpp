// Wrappers of what a render calls, for the render tests (the linker sends
// the calls here, --wrap).
#include "tests/render/render_calls.h"

#include <algorithm>

#include "platform/platform.h"
#include "render/render.h"

// Shares one global record between the render's wrapped calls and the tests that read it. A
// wrapper notes a pass, an argument or a message there, and takes its answer from what the test
// stored. Most wrappers that test record stop the call short of the real function while it is set;
// the viewport and cover wrappers note the call and run the real one as well. A test calls
// render_calls_reset first and installs answers and hooks after it, because the reset wipes them.
render_calls_struct render_calls;

int render_calls_struct::count(int phase) const { return int(std::count(phases.begin(), phases.end(), phase)); }

bool render_calls_struct::called(const std::string& pass) const
{
    return std::find(passes.begin(), passes.end(), pass) != passes.end();
}

void render_calls_reset()
{
    // Assigning a fresh struct also empties the at_phase and camera hooks and puts camera_answer
    // back to 1. It clears record too, so record is set afterwards.
    render_calls = render_calls_struct{};
    render_calls.record = true;
}

extern "C" {
// The names are spelled out mangled, with the parameter types in them (the last i is an int). A
// changed signature therefore needs new names here.
int __real__Z16AVPDoDrawingHooki(int phase);
int __real__Z13AVPCameraHookPfS_S_S_S_S_S_(float*, float*, float*, float*, float*, float*, float*);
void __real__Z12OGL_viewportifffffffffff(int, float, float, float, float, float, float, float, float, float, float,
                                         float);
void __real__Z25APPLICATION_cover_terrainv();
void __real__Z19OGL_plot_backgroundv();

int __wrap__Z16AVPDoDrawingHooki(int phase)
{
    if (!render_calls.record) return __real__Z16AVPDoDrawingHooki(phase);
    render_calls.phases.push_back(phase);
    // The factors are copied before at_phase runs, so a hook that changes them does not alter the
    // record. A later phase 15 overwrites the copy.
    if (phase == 15) {
        render_calls.lit_at_15[0] = r_manual_lighting;
        render_calls.lit_at_15[1] = g_manual_lighting;
        render_calls.lit_at_15[2] = b_manual_lighting;
        render_calls.alpha_at_15 = ren.current_alpha;
    }
    if (render_calls.at_phase) render_calls.at_phase(phase);
    // Looked up after at_phase, so a hook may still set the answer for the phase being offered.
    const auto a = render_calls.answers.find(phase);
    return a == render_calls.answers.end() ? 1 : a->second;
}

int __wrap__Z13AVPCameraHookPfS_S_S_S_S_S_(float* x, float* y, float* z, float* the, float* psi, float* phi,
                                           float* zoom)
{
    if (!render_calls.record) return __real__Z13AVPCameraHookPfS_S_S_S_S_S_(x, y, z, the, psi, phi, zoom);
    // Calling an empty std::function throws, hence the test; without a hook the seven values stay
    // as the caller passed them.
    if (render_calls.camera) render_calls.camera(x, y, z, the, psi, phi, zoom);
    return render_calls.camera_answer;
}

void __wrap__Z12OGL_viewportifffffffffff(int dims, float x1r, float y1r, float x2r, float y2r, float x1p, float y1p,
                                         float x2p, float y2p, float n, float f, float zoom)
{
    // Filled by position: the fields of render_viewport_call must keep this order, or floats land
    // in the wrong ones unnoticed.
    if (render_calls.record) render_calls.viewports.push_back({dims, x1r, y1r, x2r, y2r, n, f, zoom});
    __real__Z12OGL_viewportifffffffffff(dims, x1r, y1r, x2r, y2r, x1p, y1p, x2p, y2p, n, f, zoom);
}

void __real__Z18terrain_grid_2d_3dPA401_A3_fiii(float (*)[401][3], int, int, int);

void __wrap__Z18terrain_grid_2d_3dPA401_A3_fiii(float (*xyz)[401][3], int dims, int all_cells, int borders)
{
    if (!render_calls.record) return __real__Z18terrain_grid_2d_3dPA401_A3_fiii(xyz, dims, all_cells, borders);
    render_calls.passes.push_back("terrain");
}

void __wrap__Z25APPLICATION_cover_terrainv()
{
    render_calls.passes.push_back("cover");
    __real__Z25APPLICATION_cover_terrainv();
}

void __wrap__Z19OGL_plot_backgroundv()
{
    if (!render_calls.record) return __real__Z19OGL_plot_backgroundv();
    render_calls.passes.push_back("background");
}

void __wrap__Z24APPLICATION_update_panelv() { render_calls.passes.push_back("panel"); }

void __real__Z22OGL_windshield_effectsiff(int, float, float);
void __real__Z8OGL_rainv();

void __wrap__Z22OGL_windshield_effectsiff(int is_frontview, float hail_rat, float ice_rat)
{
    if (!render_calls.record) return __real__Z22OGL_windshield_effectsiff(is_frontview, hail_rat, ice_rat);
    // Goes to frontview and not to passes, so called() does not find this pass.
    render_calls.frontview.push_back(is_frontview);
}

void __wrap__Z8OGL_rainv()
{
    if (!render_calls.record) return __real__Z8OGL_rainv();
    render_calls.passes.push_back("rain");
}

void __wrap__Z24MACIBM_update_back_texesv() { render_calls.passes.push_back("back_texes"); }

void __wrap__Z18SPEECH_speakstringRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEi(const std::string& s,
                                                                                          int)
{
    render_calls.spoken.push_back(s);
}

void __wrap__Z16plot_atc_optionsi(int act) { render_calls.atc.push_back(act); }

void __wrap__Z10in_out_datiii(int mode, int row, int)
{
    if (mode == 7) render_calls.data_rows.push_back(row);
}

void __real__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
    int close_to, std::string s1, std::string s2, std::string s3, std::string s4, int type, const char* file,
    int line);

// A trial read's alerts are its own verdict; messages are kept, fatal
// alerts thrown.
void __wrap__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
    int close_to, std::string s1, std::string s2, std::string s3, std::string s4, int type, const char* file,
    int line)
{
    // An exception does not cross from a worker to the test's thread by itself, and messages has
    // no lock.
    if (alert_trial > 0 || alert_on_worker_thread())
        return __real__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
            close_to, std::move(s1), std::move(s2), std::move(s3), std::move(s4), type, file, line);
    if (type != ALERT_FATAL) {
        render_calls.messages.push_back({s1, s2, s3, s4});
        return;
    }
    // The throw unwinds the caller, so nothing after the alert runs; the fourth line is dropped.
    throw render_fatal{s1, s2, s3};
}
}
