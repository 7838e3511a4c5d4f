// The planets seen from orbit: Earth from a whole-world picture in
// equirectangular projection (longitude -180 at its left edge, north at the
// top), cut into its western and eastern halves; Mars drawn here.
#include <csetjmp>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <string>
#include <vector>

#include "img_core.h"
#include "img_files.h"
#include "img_objects.h"
#include "img_parts.h"
#include "img_tables.h"

namespace img {
namespace {

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void on_jpeg_error(j_common_ptr c)
{
    JpegError* e = reinterpret_cast<JpegError*>(c->err);
    (*c->err->format_message)(c, e->message);
    std::longjmp(e->jump, 1);
}

// libjpeg's part of reading, kept apart from the caller's C++ objects, which
// its error jump must not cross. Rows into `rgb`, top row first.
bool jpeg_decode(FILE* f, unsigned char* rgb, size_t cap, int* w, int* h, char* why)
{
    jpeg_decompress_struct d;
    JpegError err;
    d.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = on_jpeg_error;
    if (setjmp(err.jump)) {
        std::snprintf(why, JMSG_LENGTH_MAX, "%s", err.message);
        jpeg_destroy_decompress(&d);
        return false;
    }
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, f);
    jpeg_read_header(&d, TRUE);
    d.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d);
    *w = static_cast<int>(d.output_width);
    *h = static_cast<int>(d.output_height);
    if (d.output_components != 3 || static_cast<size_t>(*w) * *h * 3 > cap) {
        std::snprintf(why, JMSG_LENGTH_MAX, "unexpected size or colour layout");
        jpeg_destroy_decompress(&d);
        return false;
    }
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = rgb + static_cast<size_t>(d.output_scanline) * *w * 3;
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return true;
}

// Mars: ochre plains with darker albedo features, brighter highlands and
// white polar caps. u is longitude 0..1 from -180, v latitude 0..1 from the
// south pole.
Rgba mars_at(const Fbm& albedo, const Fbm& detail, float u, float v)
{
    float lat = (v - 0.5f) * 180.0f;
    float a = albedo.at(u, v * 0.5f), d = detail.at(u, v * 0.5f);
    Rgba plains = rgb(190, 112, 66), dark = rgb(104, 70, 52), bright = rgb(214, 150, 100);
    float band = std::exp(-std::pow((lat + 10.0f) / 28.0f, 2.0f));  // dark band south of the equator
    Rgba c = mix(plains, dark, clampf(smoothstep(0.0f, 0.5f, a + 0.35f * band), 0.0f, 0.85f));
    c = mix(c, bright, smoothstep(0.2f, 0.6f, -a) * 0.6f);
    c = scaled(c, 1.0f + 0.12f * d);
    float cap = smoothstep(72.0f, 78.0f, lat + 3.0f * d) + smoothstep(76.0f, 82.0f, -lat + 3.0f * d);
    return mix(c, rgb(240, 236, 230), clampf(cap, 0.0f, 1.0f));
}

}  // namespace

bool read_earth_picture(const std::string& path, EarthPicture* out, std::string* err)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *err = "cannot read " + path;
        return false;
    }
    const size_t cap = static_cast<size_t>(8192) * 4096 * 3;
    out->rgb.assign(cap, 0);
    char why[JMSG_LENGTH_MAX] = "";
    bool ok = jpeg_decode(f, out->rgb.data(), cap, &out->w, &out->h, why);
    std::fclose(f);
    if (!ok) {
        *err = path + ": " + why;
        return false;
    }
    out->rgb.resize(static_cast<size_t>(out->w) * out->h * 3);
    if (out->w != 2 * out->h || out->w < imgtab::kPlanetSize) {
        *err = path + ": not a whole-world picture twice as wide as high, at least 2048 wide";
        return false;
    }
    return true;
}

bool make_planets(const std::string& app, const EarthPicture& earth)
{
    using imgtab::kPlanetSize;
    const std::string dir = app + "/Resources/bitmaps";
    if (!make_dirs(dir)) return false;
    // Earth: each output texel averages the source texels it covers.
    const int k = earth.w / (2 * kPlanetSize);
    for (int half = 0; half < 2; ++half) {
        Canvas cv(kPlanetSize, kPlanetSize);
        for (int t = 0; t < kPlanetSize; ++t) {
            for (int s = 0; s < kPlanetSize; ++s) {
                float sum[3] = {0, 0, 0};
                for (int j = 0; j < k; ++j) {
                    int row = earth.h - 1 - (t * k + j);  // the source's rows run from the north
                    for (int i = 0; i < k; ++i) {
                        int col = (half * kPlanetSize + s) * k + i;
                        const unsigned char* p = &earth.rgb[(static_cast<size_t>(row) * earth.w + col) * 3];
                        for (int c = 0; c < 3; ++c) sum[c] += p[c];
                    }
                }
                float n = 255.0f * k * k;
                cv.at(s, t) = {sum[0] / n, sum[1] / n, sum[2] / n, 1.0f};
            }
        }
        if (!save_bmp(dir + (half == 0 ? "/earth1.bmp" : "/earth2.bmp"), cv)) return false;
    }
    // Mars: one noise field over the whole globe, so the halves join.
    Fbm albedo(4, 6, 8801), detail(16, 4, 8802);
    for (int half = 0; half < 2; ++half) {
        Canvas cv(kPlanetSize, kPlanetSize);
        for (int t = 0; t < kPlanetSize; ++t) {
            for (int s = 0; s < kPlanetSize; ++s) {
                float u = (half * kPlanetSize + s + 0.5f) / (2.0f * kPlanetSize), v = (t + 0.5f) / kPlanetSize;
                cv.at(s, t) = mars_at(albedo, detail, u, v);
            }
        }
        if (!save_bmp(dir + (half == 0 ? "/mars1.bmp" : "/mars2.bmp"), cv)) return false;
    }
    return true;
}

}  // namespace img
