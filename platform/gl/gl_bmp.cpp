// BMP files: the reader of 24-bit uncompressed textures and the writer of
// the shared image buffer.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/shell/shell.h"
#include "platform/gl/gl.h"
#include "platform/gl/gl_local.h"
#include "platform/hl_consts.h"
#include "platform/hl_types.h"
#include "platform/io/io.h"

namespace {

constexpr int bmp_header_bytes = 54;

// A little-endian field of the mapped file; 0 when the file ends before it.
uint32_t bmp_field(const unsigned char* p, int size, int at, int bytes)
{
    if (at + bytes > size) return 0;
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; i--) v = (v << 8) | p[at + i];
    return v;
}

bool is_key_index(int index) { return (index >= 424 && index <= 467) || (index >= 7701 && index <= 7941); }

void put16(unsigned char* p, uint16_t v)
{
    p[0] = (unsigned char)(v & 0xff);
    p[1] = (unsigned char)(v >> 8);
}

void put32(unsigned char* p, uint32_t v)
{
    for (int i = 0; i < 4; i++) p[i] = (unsigned char)((v >> (8 * i)) & 0xff);
}

}  // namespace

int bmp_read_into(std::string path, int index, int type, int bytes, int filter_type, int* full_width,
                  int max_file_dim, bool trial, unsigned char* image)
{
    check_index(index, path);
    check_type(type, path);
    check_bytes(bytes, path);
    check_filter_type(filter_type, path);
    if (path.size() > 4) path.replace(path.size() - 4, 4, ".bmp");
    set_dir_chars(&path);

    unsigned char* file = nullptr;
    VMappedFile mapped(path.c_str(), &file);
    int pos = 0, size = 0;
    if (!MAP_check_file(16, &mapped, file, &pos, &size, "NOT SKYHOLD")) return 0;

    const bool is_bm = size >= 2 && file[0] == 'B' && file[1] == 'M';
    const int32_t biWidth = (int32_t)bmp_field(file, size, 18, 4);
    const int32_t biHeight = (int32_t)bmp_field(file, size, 22, 4);
    const uint32_t biBitCount = bmp_field(file, size, 28, 2);
    const uint32_t biComp = bmp_field(file, size, 30, 4);
    // The pixels start where the file header says: editors write longer
    // information headers (a V5 header puts them at byte 138). An offset
    // inside the headers cannot be right and reads as the short layout's.
    int64_t pixels_at = bmp_field(file, size, 10, 4);
    if (pixels_at < bmp_header_bytes) pixels_at = bmp_header_bytes;

    // A picture larger than the limit but within max_file_dim (not painted)
    // is sampled at every shrink-th pixel of every shrink-th row.
    const bool paint_type = type == tex_type_paint || type == tex_type_paint_ins;
    const int max_dim = paint_type ? TEX_MAX_DIM : max_file_dim;
    int shrink = 1;
    if (biWidth <= max_dim && biHeight <= max_dim)
        while (biWidth / shrink > TEX_MAX_DIM || biHeight / shrink > TEX_MAX_DIM) shrink *= 2;

    // Each refusal is a fatal alert; where it returns (a trial read) nothing
    // is read.
    bool refused = false;
    if (!is_bm) {
        MACIBM_alert(0, "Trying to read a texture bitmap that is not a bitmap", "", "", path, ALERT_FATAL);
        refused = true;
    }
    if (biWidth / shrink > TEX_MAX_DIM) {
        MACIBM_alert(0, "Bitmap too wide! (max is 1024)", "", "", path, ALERT_FATAL);
        refused = true;
    }
    if (biHeight / shrink > TEX_MAX_DIM) {
        MACIBM_alert(0, "Bitmap too tall! (max is 1024)", "", "", path, ALERT_FATAL);
        refused = true;
    }
    if (biBitCount != 24) {
        MACIBM_alert(0, "Wrong bitmap color depth for texture!", "We need 24-bit color.", "", path, ALERT_FATAL);
        refused = true;
    }
    if (biComp != 0) {
        MACIBM_alert(0, "Bitmap is compressed!", "", "", path, ALERT_FATAL);
        refused = true;
    }
    if (!refused && (biWidth < 1 || biHeight < 1)) {
        check_dx(biWidth, path);
        check_dy(biHeight, path);
        refused = true;
    }
    if (refused) return 0;

    // A file cut short reads as black beyond its end; a trial read (a picture
    // the caller can replace) refuses it instead.
    const int64_t row_bytes = ((int64_t)3 * biWidth + 3) & ~(int64_t)3;
    const int64_t needed = pixels_at + row_bytes * (biHeight - 1) + (int64_t)3 * biWidth;
    if (trial && (int64_t)size < needed) {
        MACIBM_alert(0, "Bitmap is cut short!", "", "", path, ALERT_FATAL);
        return 0;
    }

    int dx = biWidth / shrink, dy = biHeight / shrink, os_x = 0, os_y = 0;
    const float scale = get_scale(path, index, type, &dx, &dy, &os_x, &os_y, full_width);
    const float iscale = (float)shrink / scale;
    const int row_len = (3 * biWidth + 3) & ~3;
    const int fw = *full_width;
    const bool key_skip = (type == tex_type_paint_ins || type == tex_type_paint) && bytes == 4;

    // Bytes of pixel data the file holds; what lies beyond reads as 0.
    const int64_t have = size > pixels_at ? size - pixels_at : 0;
    const unsigned char* data = file + (have > 0 ? pixels_at : 0);
    const int64_t dest_limit = (int64_t)SCRATCH_BYTES;

    for (int y = 0; y < dy; y++) {
        const int sy = (int)((float)y * iscale);
        const int64_t row_at = (int64_t)sy * row_len;
        const int64_t dest_row = (int64_t)(os_y + y) * fw + os_x;
        for (int x = 0; x < dx; x++) {
            const int sx = (int)((float)x * iscale);
            const int64_t at = row_at + (int64_t)sx * 3;
            unsigned char bgr[3];
            if (at + 3 <= have) {
                bgr[0] = data[at];
                bgr[1] = data[at + 1];
                bgr[2] = data[at + 2];
            } else {
                for (int i = 0; i < 3; i++) bgr[i] = (at + i < have) ? data[at + i] : 0;
            }
            if (key_skip && bgr[2] == 255 && bgr[1] == 0 && bgr[0] == 255) continue;
            const int64_t d = (dest_row + x) * bytes;
            if (d < 0 || d + 4 > dest_limit) continue;
            const unsigned char v[4] = {win_gamma[bgr[2]], win_gamma[bgr[1]], win_gamma[bgr[0]], 255};
            std::memcpy(image + d, v, (size_t)bytes);
        }
    }

    // Alpha from the colour key or the brightness, over the image's rectangle
    // (where it was painted, for an instrument's offset image).
    if (bytes == 4) {
        int mode = 0;  // 0 none, 1 colour key, 2 brightness
        if (filter_type == filt_key || filter_type == filt_key_mip) mode = 1;
        if (filter_type == filt_bright || filter_type == filt_bright_mip) mode = 2;
        if (is_key_index(index)) mode = 1;
        if (mode != 0) {
            for (int y = 0; y < dy; y++) {
                const int ty = os_y + y;
                if (ty < 0 || ty >= TEX_MAX_DIM) continue;
                for (int x = 0; x < dx; x++) {
                    const int tx = os_x + x;
                    if (tx < 0 || tx >= fw) continue;
                    const int64_t d = ((int64_t)ty * fw + tx) * 4;
                    if (d + 4 > dest_limit) continue;
                    unsigned char* p = image + d;
                    if (mode == 1)
                        p[3] = (p[0] == 255 && p[1] == 0 && p[2] == 255) ? 0 : 255;
                    else
                        p[3] = (unsigned char)(((int)p[0] + (int)p[1] + (int)p[2]) / 3);
                }
            }
        }
    }
    return 1;
}

int load_bmp_into_scratch(std::string path, int index, int type, int bytes, int filter_type,
                          int* full_width, int max_file_dim)
{
    if (scratch_array == nullptr) MACIBM_align_buffers();
    return bmp_read_into(std::move(path), index, type, bytes, filter_type, full_width, max_file_dim,
                         alert_trial > 0, scratch_array);
}

bool OGL_make_bmp(std::string path, int dx, int dy)
{
    // An image larger than the buffer cannot be in it.
    if (dx < 0 || dy < 0) return false;
    const uint64_t pixels = (uint64_t)dx * (uint64_t)dy;
    if (pixels * 3 > (uint64_t)SCRATCH_BYTES) return false;
    const uint64_t bytes = pixels * 3;
    if (scratch_array == nullptr) MACIBM_align_buffers();

    set_dir_chars(&path);
    // Written through a temporary file: an older image of the name survives a
    // failed save.
    VOutStream out;
    out.open(IO_resolve_path(path), std::ios::out | std::ios::binary | std::ios::trunc);

    unsigned char h[bmp_header_bytes] = {};
    h[0] = 'B';
    h[1] = 'M';
    put32(h + 2, (uint32_t)(bytes + bmp_header_bytes));  // file size
    put16(h + 6, 0);
    put16(h + 8, 0);
    put32(h + 10, bmp_header_bytes);  // pixel data offset
    put32(h + 14, 40);                // information header size
    put32(h + 18, (uint32_t)dx);
    put32(h + 22, (uint32_t)dy);
    put16(h + 26, 1);   // planes
    put16(h + 28, 24);  // bits per pixel
    // compression, image size, resolution and colour counts stay 0

    // R, G, B to B, G, R in place.
    for (uint64_t i = 0; i < pixels; i++) {
        unsigned char* p = scratch_array + i * 3;
        const unsigned char t = p[0];
        p[0] = p[2];
        p[2] = t;
    }

    if (!out.is_open()) return false;
    out.write((const char*)h, bmp_header_bytes);
    out.write((const char*)scratch_array, (std::streamsize)bytes);
    return out.commit();
}
