// Texture loading speed: a folder of 200 generated 512 x 512 PNG files read
// through OGL_texbmp (with the upload, and into the buffer only), against
// decoding the same files with libpng's simplified API alone. Throughput is
// counted in decoded pixel bytes (4 a pixel). The upload needs a display: run
// under Xvfb.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_window.h"
#include "platform/platform.h"
#include "render/render.h"
#include "aviora_paths.h"

namespace {

constexpr int kFiles = 200;
constexpr int kDim = 512;
constexpr int kFirstIndex = 500;  // object textures: never reduced at tex_res 4

std::string data_dir() { return std::string(AVIORA_BUILD_DIR) + "/bench_textures_data/"; }
std::string file_name(int i) { return "bench_" + std::to_string(i) + ".png"; }

// Ground-like pictures: smooth shapes with a little grain, some transparency.
void write_one(const std::string& path, int seed)
{
    std::vector<unsigned char> px((size_t)kDim * kDim * 4);
    uint32_t rnd = 12345u + (uint32_t)seed * 7919u;
    for (int y = 0; y < kDim; y++)
        for (int x = 0; x < kDim; x++) {
            rnd = rnd * 1103515245u + 12345u;
            const int grain = (int)((rnd >> 16) & 15);
            unsigned char* p = &px[((size_t)y * kDim + x) * 4];
            const float f = std::sin((float)(x + seed) * 0.031f) * std::cos((float)(y - seed) * 0.027f);
            p[0] = (unsigned char)(90 + 60 * f + grain);
            p[1] = (unsigned char)(110 + 50 * f + grain);
            p[2] = (unsigned char)(60 + 30 * f + grain);
            p[3] = (unsigned char)((x / 64 + y / 64 + seed) % 7 == 0 ? 0 : 255);
        }
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = kDim;
    img.height = kDim;
    img.format = PNG_FORMAT_RGBA;
    png_image_write_to_file(&img, path.c_str(), 0, px.data(), 0, nullptr);
}

bool make_data()
{
    static bool done = false;
    if (done) return true;
    std::filesystem::create_directories(data_dir());
    for (int i = 0; i < kFiles; i++) {
        const std::string p = data_dir() + file_name(i);
        if (!std::filesystem::exists(p)) write_one(p, i);
    }
    app_path = data_dir();
    bmp_path = data_dir();
    MACIBM_align_buffers();
    CON_init_tables();
    mnw.tex_res = 4;
    done = true;
    return true;
}

int64_t folder_bytes()
{
    int64_t n = 0;
    for (int i = 0; i < kFiles; i++) n += (int64_t)std::filesystem::file_size(data_dir() + file_name(i));
    return n;
}

bool gl_ready() { return bench_window_ready(); }

void report(benchmark::State& state)
{
    const int64_t images = (int64_t)state.iterations() * kFiles;
    state.SetBytesProcessed(images * kDim * kDim * 4);
    state.counters["files_MB_per_s"] =
        benchmark::Counter((double)folder_bytes() * (double)state.iterations() / 1e6, benchmark::Counter::kIsRate);
    state.counters["images_per_s"] = benchmark::Counter((double)images, benchmark::Counter::kIsRate);
}

// The whole load of a texture: read, colour bleed, upload (no mip levels).
void BM_texbmp_upload(benchmark::State& state)
{
    make_data();
    if (!gl_ready()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    for (auto _ : state)
        for (int i = 0; i < kFiles; i++)
            benchmark::DoNotOptimize(OGL_texbmp(tex_type_upload, kFirstIndex + i, filt_bright, file_name(i)));
    glFinish();
    report(state);
}
BENCHMARK(BM_texbmp_upload)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reading alone: the image at its own size in the shared buffer.
void BM_texbmp_buffer(benchmark::State& state)
{
    make_data();
    for (auto _ : state)
        for (int i = 0; i < kFiles; i++)
            benchmark::DoNotOptimize(OGL_texbmp(tex_type_native, kFirstIndex + i, filt_bright, file_name(i)));
    report(state);
}
BENCHMARK(BM_texbmp_buffer)->Unit(benchmark::kMillisecond)->UseRealTime();

// libpng's simplified API decoding the same files to RGBA.
void BM_libpng_simplified(benchmark::State& state)
{
    make_data();
    std::vector<unsigned char> out((size_t)kDim * kDim * 4);
    for (auto _ : state)
        for (int i = 0; i < kFiles; i++) {
            png_image img{};
            img.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_file(&img, (data_dir() + file_name(i)).c_str())) {
                state.SkipWithError("libpng could not read a file");
                return;
            }
            img.format = PNG_FORMAT_RGBA;
            png_image_finish_read(&img, nullptr, out.data(), 0, nullptr);
            benchmark::DoNotOptimize(out.data());
        }
    report(state);
}
BENCHMARK(BM_libpng_simplified)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
