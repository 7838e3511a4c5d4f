// The generated pictures as the tools' tests read them: 8-bit RGBA PNG
// through libpng, rows from the bottom.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A decoded picture: rows from the bottom, RGBA bytes (alpha 255 for BMP).
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    const uint8_t* at(int s, int t) const { return &px[(static_cast<size_t>(t) * w + s) * 4]; }
    int alpha(int s, int t) const { return at(s, t)[3]; }
    int grey(int s, int t) const { return (at(s, t)[0] + at(s, t)[1] + at(s, t)[2]) / 3; }
};

// Reads an 8-bit RGBA PNG; on failure says why in `err`. `gamma_fixed`
// receives the file's gAMA (0 if none).
inline bool read_png(const std::string& path, Picture* out, std::string* err, int* gamma_fixed = nullptr)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *err = "cannot open";
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        *err = "libpng error";
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    if (png_get_bit_depth(png, info) != 8 || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB_ALPHA) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        *err = "not 8-bit RGBA";
        return false;
    }
    png_fixed_point g = 0;
    if (gamma_fixed) *gamma_fixed = png_get_gAMA_fixed(png, info, &g) ? static_cast<int>(g) : 0;
    out->w = static_cast<int>(png_get_image_width(png, info));
    out->h = static_cast<int>(png_get_image_height(png, info));
    out->px.assign(static_cast<size_t>(out->w) * out->h * 4, 0);
    std::vector<png_bytep> rows(out->h);
    for (int r = 0; r < out->h; ++r) rows[r] = &out->px[static_cast<size_t>(out->h - 1 - r) * out->w * 4];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

inline bool read_png(const std::string& path, Picture* out)
{
    std::string err;
    return read_png(path, out, &err);
}
