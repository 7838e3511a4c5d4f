// Ten default airliners drawn in full (pass 1) 150 to 1500 m ahead of the eye
// in the scene's fog at ten nautical miles' visibility, in a 1024 x 768
// window, finished with glFinish, in milliseconds per frame; the goal is
// under 2 ms. Run under Xvfb (LIBGL_ALWAYS_SOFTWARE=1 gives
// Mesa's software renderer).
//
// Counters, per frame: draws (immediate-mode batches, array draws and the
// draws within a multi-draw), vertices sent (one by one and from arrays),
// binds (textures and buffers), state switches (enables and disables, the
// front face, blend, alpha, depth and texture-environment settings), the renderer's own
// count of vertices submitted and of pixels shaded (fragment-shader runs) in
// windows' worth, buffers filled (0 once made) and heap allocations (goal 0).
#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "bench/bench_airliner.h"
#include "bench/bench_alloc_count.h"
#include "bench/bench_gl_count.h"
#include "flightmodel/flightmodel.h"
#include "platform/gl/gl.h"
#include "platform/host/host.h"
#include "render/render.h"
#include "sim/sim_stg.h"

// What the drawing asks of the renderer, through bench_gl_count.h's wraps and
// those of the calls only the aircraft make, while `counting` is set.
double gl_calls[GL_KINDS];
bool counting = false;

void gl_count(bench_gl_kind k, double n)
{
    if (counting) gl_calls[k] += n;
}

extern "C" {
void __real_glDisable(GLenum cap);
void __real_glFrontFace(GLenum mode);

void __wrap_glDisable(GLenum cap)
{
    bench_gl_count(GL_STATES);
    __real_glDisable(cap);
}
void __wrap_glFrontFace(GLenum mode)
{
    bench_gl_count(GL_STATES);
    __real_glFrontFace(mode);
}
}

// The entry points looked up by name: the multi-draw and the buffer bind are
// handed out counted.
PFNGLMULTIDRAWARRAYSPROC real_multi = nullptr;
PFNGLBINDBUFFERPROC real_bind_buffer = nullptr;
PFNGLBUFFERDATAPROC real_buffer_data = nullptr;
double buffer_uploads = 0.0;  // buffers filled while counting

void APIENTRY counted_buffer_data(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    if (counting) buffer_uploads += 1.0;
    real_buffer_data(target, size, data, usage);
}

void APIENTRY counted_multi(GLenum mode, const GLint* first, const GLsizei* count, GLsizei n)
{
    bench_gl_count(GL_DRAWS, n);
    for (GLsizei i = 0; i < n; i++) bench_gl_count(GL_VERTICES, count[i]);
    real_multi(mode, first, count, n);
}

void APIENTRY counted_bind_buffer(GLenum target, GLuint buffer)
{
    bench_gl_count(GL_BINDS);
    real_bind_buffer(target, buffer);
}

extern "C" void* __real__Z12HOST_gl_procPKc(const char* name);
extern "C" void* __wrap__Z12HOST_gl_procPKc(const char* name)
{
    void* real = __real__Z12HOST_gl_procPKc(name);
    if (real == nullptr) return nullptr;
    if (std::strcmp(name, "glMultiDrawArrays") == 0) {
        real_multi = reinterpret_cast<PFNGLMULTIDRAWARRAYSPROC>(real);
        return reinterpret_cast<void*>(&counted_multi);
    }
    if (std::strcmp(name, "glBufferData") == 0) {
        real_buffer_data = reinterpret_cast<PFNGLBUFFERDATAPROC>(real);
        return reinterpret_cast<void*>(&counted_buffer_data);
    }
    if (std::strcmp(name, "glBindBuffer") == 0) {
        real_bind_buffer = reinterpret_cast<PFNGLBINDBUFFERPROC>(real);
        return reinterpret_cast<void*>(&counted_bind_buffer);
    }
    return real;
}

namespace {

// The renderer's pipeline statistics around a frame: vertices submitted and
// fragment-shader runs (the pixels shaded).
struct bench_stats_query {
    GLuint ids[2] = {0, 0};
    bool tried = false;
    static constexpr GLenum kinds[2] = {GL_VERTICES_SUBMITTED_ARB, GL_FRAGMENT_SHADER_INVOCATIONS_ARB};

    bool ready()
    {
        if (!tried) {
            tried = true;
            const bench_gl_query_procs& q = bench_gl_queries();
            if (q.gen && q.begin && q.end && q.result64) q.gen(2, ids);
            while (glGetError() != GL_NO_ERROR) {
            }
        }
        return ids[1] != 0;
    }
} stats_query;

// The airliner in slot 0, seen from outside by day.
bool bench_draw_ready()
{
    static const bool ready = [] {
        if (!bench_airliner_ready("aviora_bench_draw")) return false;
        update_def_angles(0);
        ren.view_is_external = 1;
        ren.view_type_act = 1518;
        ren.current_alpha = 1.0f;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
        // the scene's fog at ten nautical miles' visibility, as the sky pass
        // sets it: from a tenth of the distance on, in the haze's colour
        const GLfloat haze[4] = {0.66f, 0.76f, 0.88f, 0.0f};
        glFogfv(GL_FOG_COLOR, haze);
        glFogf(GL_FOG_START, 1852.0f);
        glFogf(GL_FOG_END, 18520.0f);
        if (dis_fog_avail) glFogi(GL_FOG_DISTANCE_MODE_NV, GL_EYE_RADIAL_NV);
        return true;
    }();
    return ready;
}

void BM_TenAirlinersPassOne(benchmark::State& state)
{
    if (!bench_draw_ready()) {
        state.SkipWithError("no OpenGL context or no airliner (run under Xvfb)");
        return;
    }
    bench_window_view(0.5, 20000.0);
    auto frame = [] {
        flt_struct& f = flt[0];
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < 10; i++) {
            // one slot placed ten times: every copy draws with the loaded paints
            f.dob_x = -200.0 + 40.0 * i;
            f.dob_y = -20.0;
            f.dob_z = -150.0 - 150.0 * i;
            f.psi = 30.0f * float(i);
            plot_plane_3D(0, 1);
        }
        glFinish();
    };
    frame();  // made once: the buffers

    // one frame counted, outside the timing
    for (double& c : gl_calls) c = 0.0;
    bench_gl_counter = gl_count;
    const bool stats = stats_query.ready();
    if (stats)
        for (int k = 0; k < 2; k++) bench_gl_queries().begin(stats_query.kinds[k], stats_query.ids[k]);
    counting = true;
    frame();
    counting = false;
    GLuint64 got[2] = {0, 0};
    if (stats)
        for (int k = 0; k < 2; k++) {
            bench_gl_queries().end(stats_query.kinds[k]);
            bench_gl_queries().result64(stats_query.ids[k], GL_QUERY_RESULT, &got[k]);
        }

    const long allocs = bench_allocations();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] = double(bench_allocations() - allocs) / double(state.iterations());
    state.counters["draws"] = gl_calls[GL_DRAWS];
    state.counters["verts"] = gl_calls[GL_VERTICES];
    state.counters["binds"] = gl_calls[GL_BINDS];
    state.counters["states"] = gl_calls[GL_STATES];
    state.counters["uploads"] = buffer_uploads;
    if (stats) {
        state.counters["verts_submitted"] = double(got[0]);
        state.counters["pixels_windows"] = double(got[1]) / (1024.0 * 768.0);
    }
}
BENCHMARK(BM_TenAirlinersPassOne)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
