// Ten default airliners drawn in full (pass 1) 150 to 1500 m ahead of the eye
// in a 1024 x 768 window, finished with glFinish, in milliseconds per frame;
// the goal is under 2 ms. Run under Xvfb (LIBGL_ALWAYS_SOFTWARE=1 gives
// Mesa's software renderer).
//
// Counters, per frame: draws (immediate-mode batches, array draws and the
// draws within a multi-draw), vertices sent (one by one and from arrays),
// binds (textures and buffers), state switches (enables and disables, the
// front face, blend and texture-environment settings), the renderer's own
// count of vertices submitted and of pixels shaded (fragment-shader runs) in
// windows' worth, and heap allocations (goal 0).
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
#include "flightmodel/flightmodel.h"
#include "platform/gl/gl.h"
#include "platform/host/host.h"
#include "render/render.h"
#include "sim/sim_stg.h"

// What the drawing asks of the renderer, counted through link wraps while
// `counting` is set.
enum bench_gl_kind { GL_DRAWS, GL_VERTICES, GL_BINDS, GL_STATES, GL_KINDS };
double gl_calls[GL_KINDS];
bool counting = false;

void gl_count(bench_gl_kind k, double n = 1.0)
{
    if (counting) gl_calls[k] += n;
}

extern "C" {
void __real_glBegin(GLenum mode);
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __real_glCallList(GLuint list);
void __real_glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void __real_glVertex3fv(const GLfloat* v);
void __real_glBindTexture(GLenum target, GLuint texture);
void __real_glEnable(GLenum cap);
void __real_glDisable(GLenum cap);
void __real_glFrontFace(GLenum mode);
void __real_glBlendFunc(GLenum s, GLenum d);
void __real_glTexEnvi(GLenum target, GLenum name, GLint param);

void __wrap_glBegin(GLenum mode)
{
    gl_count(GL_DRAWS);
    __real_glBegin(mode);
}
void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    gl_count(GL_DRAWS);
    gl_count(GL_VERTICES, count);
    __real_glDrawArrays(mode, first, count);
}
void __wrap_glCallList(GLuint list)
{
    gl_count(GL_DRAWS);
    __real_glCallList(list);
}
void __wrap_glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    gl_count(GL_VERTICES);
    __real_glVertex3f(x, y, z);
}
void __wrap_glVertex3fv(const GLfloat* v)
{
    gl_count(GL_VERTICES);
    __real_glVertex3fv(v);
}
void __wrap_glBindTexture(GLenum target, GLuint texture)
{
    gl_count(GL_BINDS);
    __real_glBindTexture(target, texture);
}
void __wrap_glEnable(GLenum cap)
{
    gl_count(GL_STATES);
    __real_glEnable(cap);
}
void __wrap_glDisable(GLenum cap)
{
    gl_count(GL_STATES);
    __real_glDisable(cap);
}
void __wrap_glFrontFace(GLenum mode)
{
    gl_count(GL_STATES);
    __real_glFrontFace(mode);
}
void __wrap_glBlendFunc(GLenum s, GLenum d)
{
    gl_count(GL_STATES);
    __real_glBlendFunc(s, d);
}
void __wrap_glTexEnvi(GLenum target, GLenum name, GLint param)
{
    gl_count(GL_STATES);
    __real_glTexEnvi(target, name, param);
}
}

// The entry points looked up by name: the multi-draw and the buffer bind are
// handed out counted.
PFNGLMULTIDRAWARRAYSPROC real_multi = nullptr;
PFNGLBINDBUFFERPROC real_bind_buffer = nullptr;

void APIENTRY counted_multi(GLenum mode, const GLint* first, const GLsizei* count, GLsizei n)
{
    gl_count(GL_DRAWS, n);
    for (GLsizei i = 0; i < n; i++) gl_count(GL_VERTICES, count[i]);
    real_multi(mode, first, count, n);
}

void APIENTRY counted_bind_buffer(GLenum target, GLuint buffer)
{
    gl_count(GL_BINDS);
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
    PFNGLGENQUERIESPROC gen = nullptr;
    PFNGLBEGINQUERYPROC begin = nullptr;
    PFNGLENDQUERYPROC end = nullptr;
    PFNGLGETQUERYOBJECTUI64VPROC result = nullptr;
    GLuint ids[2] = {0, 0};
    static constexpr GLenum kinds[2] = {GL_VERTICES_SUBMITTED_ARB, GL_FRAGMENT_SHADER_INVOCATIONS_ARB};

    bool ready()
    {
        if (!gen) {
            gen = reinterpret_cast<PFNGLGENQUERIESPROC>(HOST_gl_proc("glGenQueries"));
            begin = reinterpret_cast<PFNGLBEGINQUERYPROC>(HOST_gl_proc("glBeginQuery"));
            end = reinterpret_cast<PFNGLENDQUERYPROC>(HOST_gl_proc("glEndQuery"));
            result = reinterpret_cast<PFNGLGETQUERYOBJECTUI64VPROC>(HOST_gl_proc("glGetQueryObjectui64v"));
            if (gen && begin && end && result) gen(2, ids);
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
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.5, 0.5, -0.375, 0.375, 1.0, 20000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    flt_struct& f = flt[0];
    auto frame = [&f] {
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
    frame();   // made once: the buffers

    // one frame counted, outside the timing
    for (double& c : gl_calls) c = 0.0;
    const bool stats = stats_query.ready();
    if (stats)
        for (int k = 0; k < 2; k++) stats_query.begin(stats_query.kinds[k], stats_query.ids[k]);
    counting = true;
    frame();
    counting = false;
    GLuint64 got[2] = {0, 0};
    if (stats)
        for (int k = 0; k < 2; k++) {
            stats_query.end(stats_query.kinds[k]);
            stats_query.result(stats_query.ids[k], GL_QUERY_RESULT, &got[k]);
        }

    const long allocs = bench_allocations();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] = double(bench_allocations() - allocs) / double(state.iterations());
    state.counters["draws"] = gl_calls[GL_DRAWS];
    state.counters["verts"] = gl_calls[GL_VERTICES];
    state.counters["binds"] = gl_calls[GL_BINDS];
    state.counters["states"] = gl_calls[GL_STATES];
    if (stats) {
        state.counters["verts_submitted"] = double(got[0]);
        state.counters["pixels_windows"] = double(got[1]) / (1024.0 * 768.0);
    }
}
BENCHMARK(BM_TenAirlinersPassOne)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
