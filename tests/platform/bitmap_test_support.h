// Fixtures of the texture tests: image files written on the spot (PNG through
// libpng's writer, BMP byte by byte), a scratch folder that stands in for the
// program folder, and a way to see the lines of a fatal alert without ending
// the test program (the alert is raised on a worker thread, where it is thrown).
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "render/render.h"
#include "tests/platform/test_support.h"

namespace bmp_test {

// What a fatal alert said, when one was raised.
struct Alert {
    bool raised = false;
    std::array<std::string, 4> line;
};

// Runs f on a worker thread, where an alert is thrown instead of ending the
// program, and returns the alert's four lines.
inline Alert catch_alert(const std::function<void()>& f)
{
    Alert a;
    std::thread t([&] {
        try {
            f();
        } catch (const VException& x) {
            a.raised = true;
            a.line = {x.c1_, x.c2_, x.c3_, x.c4_};
        }
    });
    t.join();
    return a;
}

inline void write_bytes(const std::string& path, const std::vector<unsigned char>& b)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write((const char*)b.data(), (std::streamsize)b.size());
}

using ::read_bytes;

// A PNG file to write. `rows` holds the samples top row first, one byte per
// sample for depths up to 8 (libpng packs them), two bytes (big-endian) for
// depth 16.
struct PngSpec {
    int w = 1, h = 1;
    int color_type = PNG_COLOR_TYPE_RGB;
    int bit_depth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;
    std::vector<unsigned char> trns_alpha;  // palette images: alpha per entry
    bool trns_colour = false;               // grey or RGB images: one transparent colour
    png_color_16 trns_value{};
    double gamma = 0.0;  // 0: no gAMA chunk
    std::vector<unsigned char> rows;
};

inline int png_channels(int color_type)
{
    switch (color_type) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;  // palette
    }
}

inline void write_png(const std::string& path, const PngSpec& s)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* fp = fopen(path.c_str(), "wb");
    ASSERT_NE(fp, nullptr) << path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(fp);
        FAIL() << "libpng could not write " << path;
    }
    png_init_io(png, fp);
    png_set_IHDR(png, info, (png_uint_32)s.w, (png_uint_32)s.h, s.bit_depth, s.color_type,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), (int)s.palette.size());
    if (!s.trns_alpha.empty())
        png_set_tRNS(png, info, s.trns_alpha.data(), (int)s.trns_alpha.size(), nullptr);
    if (s.trns_colour) png_set_tRNS(png, info, nullptr, 0, &s.trns_value);
    if (s.gamma > 0.0) png_set_gAMA(png, info, s.gamma);
    png_write_info(png, info);
    if (s.bit_depth < 8) png_set_packing(png);
    const int bytes_per_sample = s.bit_depth == 16 ? 2 : 1;
    const size_t row_len = (size_t)s.w * png_channels(s.color_type) * bytes_per_sample;
    std::vector<png_bytep> rows((size_t)s.h);
    std::vector<unsigned char> copy = s.rows;
    copy.resize(row_len * s.h);
    for (int r = 0; r < s.h; r++) rows[r] = copy.data() + row_len * r;
    png_set_interlace_handling(png);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    fclose(fp);
}

// An 8-bit RGBA or RGB PNG from a pixel function f(x, y_from_top) -> RGBA.
// Its gAMA chunk states the display's own gamma, so the reader delivers the
// samples unchanged.
inline void write_png_rgba(const std::string& path, int w, int h, bool alpha,
                           const std::function<std::array<unsigned char, 4>(int, int)>& f,
                           bool interlaced = false)
{
    PngSpec s;
    s.gamma = 1.0 / 2.2;
    s.w = w;
    s.h = h;
    s.color_type = alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    s.interlaced = interlaced;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            auto p = f(x, y);
            for (int c = 0; c < (alpha ? 4 : 3); c++) s.rows.push_back(p[c]);
        }
    write_png(path, s);
}

// A BMP file: the headers with the given fields, then rows bottom first,
// B G R per pixel, each row padded to 4 bytes. f(x, y_from_bottom) -> RGB.
// The pixels stand where bfOffBits says, the information header filling
// the bytes before them (124 bytes of a V5 header at offset 138); an
// offset inside the 54 header bytes is written as it is, the pixels at 54.
struct BmpSpec {
    int w = 1, h = 1;
    int bit_count = 24;
    int compression = 0;
    int pixel_offset = 54;  // what bfOffBits says
    std::function<std::array<unsigned char, 3>(int, int)> pixel = [](int, int) {
        return std::array<unsigned char, 3>{0, 0, 0};
    };
};

inline void put_le(std::vector<unsigned char>& b, size_t at, uint32_t v, int n)
{
    for (int i = 0; i < n; i++) b[at + i] = (unsigned char)(v >> (8 * i));
}

inline std::vector<unsigned char> bmp_bytes(const BmpSpec& s)
{
    const int hh = s.h < 0 ? -s.h : s.h;
    const int row_len = (3 * s.w + 3) & ~3;
    const size_t at = s.pixel_offset > 54 ? (size_t)s.pixel_offset : 54;
    std::vector<unsigned char> b(at + (size_t)row_len * hh, 0);
    b[0] = 'B';
    b[1] = 'M';
    put_le(b, 2, (uint32_t)b.size(), 4);
    put_le(b, 10, (uint32_t)s.pixel_offset, 4);
    put_le(b, 14, (uint32_t)(at - 14), 4);
    put_le(b, 18, (uint32_t)s.w, 4);
    put_le(b, 22, (uint32_t)s.h, 4);
    put_le(b, 26, 1, 2);
    put_le(b, 28, (uint32_t)s.bit_count, 2);
    put_le(b, 30, (uint32_t)s.compression, 4);
    for (int y = 0; y < hh; y++)
        for (int x = 0; x < s.w; x++) {
            auto p = s.pixel(x, y);
            unsigned char* d = &b[at + (size_t)y * row_len + (size_t)x * 3];
            d[0] = p[2];
            d[1] = p[1];
            d[2] = p[0];
        }
    return b;
}

// One pixel of scratch_array with `bytes` bytes in rows of `width` pixels.
inline std::vector<int> scratch_px(int x, int y, int width, int bytes)
{
    const unsigned char* p = scratch_array + ((size_t)y * width + x) * bytes;
    return std::vector<int>(p, p + bytes);
}

// Each test gets a folder of its own that stands in for the program folder:
// app_path is the folder, bmp_path its "Resources:bitmaps:" folder.
class TexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("tex_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::absolute(name + "_" + std::to_string(getpid())).string() + "/";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ + "Resources/bitmaps");
        saved_app_ = app_path;
        saved_bmp_ = bmp_path;
        app_path = dir_;
        bmp_path = dir_ + "Resources:bitmaps:";
        MACIBM_align_buffers();
        CON_init_tables();
        mnw.tex_res = 4;
    }
    void TearDown() override
    {
        app_path = saved_app_;
        bmp_path = saved_bmp_;
        std::filesystem::remove_all(dir_);
    }
    // A file under the bitmaps folder, by its ':'-separated texture name.
    std::string bmp_file(const std::string& name) const
    {
        std::string p = dir_ + "Resources/bitmaps/" + name;
        for (char& c : p)
            if (c == ':') c = '/';
        return p;
    }
    std::string dir_;
    std::string saved_app_, saved_bmp_;
};

}  // namespace bmp_test
