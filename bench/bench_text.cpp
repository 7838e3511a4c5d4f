// Text drawing speed: one frame of 5,000 strings of 40 characters and 5,000
// numbers through OGL_string and OGL_number on a real context (run under
// Xvfb). Reports milliseconds per frame and the heap allocations the text
// path makes per frame (there should be none).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_alloc_count.h"
#include "platform/platform.h"
#include "render/render.h"
#include "tests/platform/ogl_feedback.h"

namespace {

constexpr int strings_per_frame = 5000;
constexpr int numbers_per_frame = 5000;
constexpr int chars_per_string = 40;

bool setup()
{
    static bool ok = [] {
        // the interface's 2-D set-up, as the drawing tests use it
        if (!ogl_2d_setup(1024, 768)) return false;
        // a 512 x 512 stand-in for the interface image, so that glyphs sample
        // a real texture
        std::vector<unsigned char> texels(512 * 512 * 4);
        for (size_t i = 0; i < texels.size(); i += 4) {
            const unsigned v = (unsigned)((i / 4) * 2654435761u >> 24);
            texels[i] = texels[i + 1] = texels[i + 2] = 255;
            texels[i + 3] = (unsigned char)(v & 0x80 ? 255 : 0);
        }
        glBindTexture(GL_TEXTURE_2D, OGL_TEX_INTERFACE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 512, 512, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return true;
    }();
    return ok;
}

// A pool of 40-character texts made of every drawable character.
const std::vector<std::string>& texts()
{
    static const std::vector<std::string> pool = [] {
        std::vector<std::string> p;
        const std::string chars =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 !@#$%^&*()-_+=[]|\\':;<.>,?/`";
        for (int k = 0; k < 64; k++) {
            std::string s;
            for (int i = 0; i < chars_per_string; i++) s += chars[(k * 7 + i * 13) % chars.size()];
            p.push_back(s);
        }
        return p;
    }();
    return pool;
}

void BM_TextFrame(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    const auto& pool = texts();
    long allocs = 0;
    double total_ms = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        glClear(GL_COLOR_BUFFER_BIT);
        const long before = bench_allocations();
        for (int i = 0; i < strings_per_frame; i++) {
            const std::string& s = pool[i % pool.size()];
            OGL_string(i % 40, (float)((i * 37) % 800), (float)((i * 11) % 760), s, 9999, 100);
        }
        for (int i = 0; i < numbers_per_frame; i++)
            OGL_number(i % 40, (float)((i * 53) % 900), (float)((i * 7) % 760), (float)i * 12.345f, 8, 2,
                       101 + (i & 1));
        allocs += bench_allocations() - before;
        glFinish();
        total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    const double frames = (double)std::max<int64_t>(1, state.iterations());
    state.counters["ms_per_frame"] = total_ms / frames;
    state.counters["allocs_per_frame"] = (double)allocs / frames;
}
BENCHMARK(BM_TextFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The text path alone, without the rasterising: the calls a frame makes,
// finished with glFlush only.
void BM_TextCallsOnly(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    const auto& pool = texts();
    for (auto _ : state) {
        for (int i = 0; i < strings_per_frame; i++)
            OGL_string(i % 40, -2000.0f, -2000.0f, pool[i % pool.size()], 9999, 100);
        for (int i = 0; i < numbers_per_frame; i++)
            OGL_number(i % 40, -2000.0f, -2000.0f, (float)i * 12.345f, 8, 2, 101);
        glFlush();
    }
}
BENCHMARK(BM_TextCallsOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
