/*
 * A canvas of floats becomes bytes through to_byte and is written as PNG or BMP, the latter also
 * passing each colour through an inverse curve table. Canvas rows count from the bottom, so the
 * PNG path flips them while the BMP path keeps their order. The writers share a small file holder
 * that closes the stream on every return, and failures come back as false.
 */
#include "img_files.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace img {

int to_byte(float v)
{
    // Adding a half before the floor rounds to nearest: 0.5 gives 127.5 + 0.5, hence 128.
    int b = static_cast<int>(std::floor(clampf(v, 0.0f, 1.0f) * 255.0f + 0.5f));
    return b < 0 ? 0 : (b > 255 ? 255 : b);
}

int bmp_reader_curve(int stored)
{
    return static_cast<int>(255.0 * std::pow(stored / 255.0, 9.0 / 11.0) + 0.5);
}

int bmp_byte_for(int shown)
{
    static int table[256];
    static bool built = false;
    if (!built) {
        for (int d = 0; d < 256; ++d) {
            int best = 0, best_err = 1 << 30;
            for (int s = 0; s < 256; ++s) {
                int err = std::abs(bmp_reader_curve(s) - d);
                // The curve skips some dark values: stored 0 shows 0 and stored 1 shows 3. A
                // wanted 1 therefore gets byte 0 (error 1 against 2) and a wanted 2 gets byte 1.
                // On a tie the lower byte stays.
                if (err < best_err) {
                    best_err = err;
                    best = s;
                }
            }
            table[d] = best;
        }
        built = true;
    }
    return table[shown < 0 ? 0 : (shown > 255 ? 255 : shown)];
}

namespace {

// Owns the stream for one scope. f is null when opening failed, so callers test it before writing;
// a copy of this object would close the stream twice.
struct File {
    FILE* f;
    explicit File(const std::string& path) : f(std::fopen(path.c_str(), "wb")) {}
    ~File()
    {
        if (f) std::fclose(f);
    }
};

void put16(std::vector<unsigned char>& b, unsigned v)
{
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

void put32(std::vector<unsigned char>& b, uint32_t v)
{
    // Shifting sends the low byte first whatever the host's byte order: 54 becomes 54, 0, 0, 0.
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}

}  // namespace

namespace {

// libpng's part of writing: kept apart from the C++ objects of the caller,
// which its error jump must not cross.
bool png_write_rows(FILE* f, int w, int h, png_bytep* rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in a later libpng call jumps back here with a non-zero result. png and info are not
    // reassigned after this point, so their values are still valid for the cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The gamma is given in units of 1/100000 and has to be set before png_write_info puts out the
    // header chunks.
    png_set_gAMA_fixed(png, info, 45455);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png(const std::string& path, const Canvas& cv)
{
    File out(path);
    if (!out.f) return false;
    std::vector<unsigned char> data(static_cast<size_t>(cv.w()) * cv.h() * 4);
    // These pointers refer into data, which must keep its size and stay alive until libpng has
    // finished.
    std::vector<png_bytep> rows(cv.h());
    for (int r = 0; r < cv.h(); ++r) {
        int t = cv.h() - 1 - r;  // file rows run from the top
        unsigned char* row = &data[static_cast<size_t>(r) * cv.w() * 4];
        for (int s = 0; s < cv.w(); ++s) {
            const Rgba& p = cv.at(s, t);
            row[4 * s + 0] = static_cast<unsigned char>(to_byte(p.r));
            row[4 * s + 1] = static_cast<unsigned char>(to_byte(p.g));
            row[4 * s + 2] = static_cast<unsigned char>(to_byte(p.b));
            row[4 * s + 3] = static_cast<unsigned char>(to_byte(p.a));
        }
        rows[r] = row;
    }
    if (!png_write_rows(out.f, cv.w(), cv.h(), rows.data())) return false;
    return std::ferror(out.f) == 0;
}

bool write_bmp(const std::string& path, const Canvas& cv)
{
    const int w = cv.w(), h = cv.h();
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes and gets 16, one of them padding.
    const int row_len = (3 * w + 3) / 4 * 4;
    std::vector<unsigned char> b;
    b.reserve(54 + static_cast<size_t>(row_len) * h);
    b.push_back('B');
    b.push_back('M');
    put32(b, 54 + static_cast<uint32_t>(row_len) * h);
    put16(b, 0);
    put16(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, static_cast<uint32_t>(w));
    // A positive height tells BMP readers that the bottom row comes first, matching the loop
    // below.
    put32(b, static_cast<uint32_t>(h));
    put16(b, 1);
    put16(b, 24);
    for (int i = 0; i < 6; ++i) put32(b, 0);
    for (int t = 0; t < h; ++t) {  // bottom row first
        for (int s = 0; s < w; ++s) {
            const Rgba& p = cv.at(s, t);
            b.push_back(static_cast<unsigned char>(bmp_byte_for(to_byte(p.b))));
            b.push_back(static_cast<unsigned char>(bmp_byte_for(to_byte(p.g))));
            b.push_back(static_cast<unsigned char>(bmp_byte_for(to_byte(p.r))));
        }
        for (int k = 3 * w; k < row_len; ++k) b.push_back(0);
    }
    File out(path);
    if (!out.f) return false;
    return std::fwrite(b.data(), 1, b.size(), out.f) == b.size();
}

bool write_text(const std::string& path, const std::string& text)
{
    File out(path);
    if (!out.f) return false;
    return std::fwrite(text.data(), 1, text.size(), out.f) == text.size();
}

bool make_dirs(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories also returns false for a folder that already exists, so success is judged
    // from the error code and the path itself.
    return !ec && std::filesystem::is_directory(path);
}

// Stops at the first failure; files already moved stay at the target, and the source folders are
// left standing.
bool move_tree(const std::string& from_dir, const std::string& to_dir, const char* tool)
{
    namespace fs = std::filesystem;
    const fs::path from(from_dir), to(to_dir);
    std::error_code ec;
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), from, ec);
        if (ec) break;
        const fs::path target = to / rel;
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
        } else {
            fs::create_directories(target.parent_path(), ec);
            if (!ec) fs::rename(it->path(), target, ec);
            if (ec) {  // another file system: copy instead
                ec.clear();
                fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
            }
        }
        // Leaving here keeps the error for the message below, as it.increment would overwrite ec.
        if (ec) break;
    }
    if (ec) std::fprintf(stderr, "%s: cannot move the files into %s: %s\n", tool, to.c_str(), ec.message().c_str());
    return !ec;
}

}  // namespace img
