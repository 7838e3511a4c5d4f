// The pictures two builds' drawing is compared by (run under Xvfb with
// LIBGL_ALWAYS_SOFTWARE=1; bench/compare_pictures.sh runs two builds' copies
// and compares them): the simulator starts as the end-to-end flights start
// it, at KSBD in its first view at 1024 x 768, on the harness's fixed clock,
// and the whole window is written as a binary PPM picture, rows from the
// top, into the folder named by the one argument:
// - first_start.ppm: the first start's view with its panel, by day;
// - panel_night.ppm: the same view at 22:00;
// - heavy.ppm: the first view by day with the heaviest settings
//   (bench_heavy_settings.h), once their reload is over.
// Exit status 0 when the three were written.
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_heavy_settings.h"
#include "platform/platform.h"
#include "records/rec_mnw.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "world/world.h"

namespace {

constexpr int pic_w = 1024, pic_h = 768;

// Frames on the fixed clock: the view and its textures settle.
void pic_frames(int n)
{
    for (int k = 0; k < n; k++) fh_frame();
}

// One more frame drawn and read from the back buffer, written top row first.
bool pic_write(const std::string& dir, const char* name)
{
    WORLD_scene_all_cases();
    glFinish();
    std::vector<unsigned char> px(size_t(pic_w) * pic_h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pic_w, pic_h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    const std::string path = dir + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", pic_w, pic_h);
    bool ok = true;
    for (int y = pic_h - 1; y >= 0 && ok; y--)
        ok = std::fwrite(px.data() + size_t(y) * pic_w * 3, 1, size_t(pic_w) * 3, f) == size_t(pic_w) * 3;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::fprintf(stderr, "could not write %s\n", path.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    fh_full_frame(true);
    if (!fh_start()) {
        std::fprintf(stderr, "no window (run under Xvfb after a build)\n");
        return 1;
    }
    fh_calm_air();
    // the region's airports come with its load, the nearest airport and
    // those in view with two sweeps
    for (int k = 0; k < 600 && apt_lcl_max < 0; k++) fh_frame();
    pic_frames(2 * (apt_lcl_max / 10 + 2) + 30);
    if (!pic_write(dir, "first_start.ppm")) return 1;

    const float locl = mnw.locl_time, zulu = mnw.zulu_time;
    mnw.locl_time = 22.0f * 3600.0f;
    mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
    pic_frames(30);
    if (!pic_write(dir, "panel_night.ppm")) return 1;
    mnw.locl_time = locl, mnw.zulu_time = zulu;

    bench_heavy_settings();
    pic_frames(60);
    if (!pic_write(dir, "heavy.ppm")) return 1;
    return 0;
}
