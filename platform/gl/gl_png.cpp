// PNG files: libpng reads straight from a memory mapping of the file and
// delivers 8-bit rows into the image buffers; scaled and painted images are
// then placed into the image buffer (scratch_array on the main thread). The
// state of a read is the thread's own, so that workers read side by side.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell/shell.h"
#include "platform/gl/gl.h"
#include "platform/gl/gl_local.h"
#include "platform/hl_inline.h"
#include "platform/hl_types.h"
#include "platform/io/io.h"

// The mapped file of the thread's read in progress and the read position in it.
thread_local VMappedFile* png_mapped_file = nullptr;
thread_local unsigned char* png_current_pos = nullptr;

namespace {

thread_local png_structp png_read_ptr = nullptr;
thread_local png_infop png_info_ptr = nullptr;

// The row table, kept from one image to the next.
thread_local std::vector<png_bytep> png_rows;
// Decoded rows of an image whose pixel size libpng cannot make the requested
// one by itself (a one-byte load), before they are narrowed.
thread_local std::vector<unsigned char> png_wide;

// An alert raised inside libpng's error callback on a worker thread: carried
// past libpng's return point and thrown again from there.
thread_local std::optional<VException> png_pending;

// Releases the mapping and the libpng structures of the read in progress.
void png_release()
{
    delete png_mapped_file;
    png_mapped_file = nullptr;
    png_current_pos = nullptr;
    if (png_read_ptr) png_destroy_read_struct(&png_read_ptr, png_info_ptr ? &png_info_ptr : nullptr, nullptr);
    png_read_ptr = nullptr;
    png_info_ptr = nullptr;
}

int clamp1023(int v) { return v < 0 ? 0 : (v > 1023 ? 1023 : v); }

// The power of two a picture of w x h is divided by before use: 1 when it
// fits the limit, when it is larger than max_file_dim, or when it is painted
// (painting places a picture at its own size).
int png_shrink(png_uint_32 w, png_uint_32 h, int type, int max_file_dim)
{
    if (type == tex_type_paint || type == tex_type_paint_ins) return 1;
    if (w > (png_uint_32)max_file_dim || h > (png_uint_32)max_file_dim) return 1;
    int shrink = 1;
    while (w / (png_uint_32)shrink > (png_uint_32)TEX_MAX_DIM || h / (png_uint_32)shrink > (png_uint_32)TEX_MAX_DIM)
        shrink *= 2;
    return shrink;
}

// One pixel of `chan` decoded bytes as `bytes` bytes. A one-byte pixel keeps
// the alpha of a source that has one, else its first (red or grey) channel.
void narrow_pixel(const unsigned char* s, int chan, unsigned char* d, int bytes)
{
    const bool grey = chan < 3;
    const bool alpha = chan == 2 || chan == 4;
    const unsigned char r = s[0], g = grey ? s[0] : s[1], b = grey ? s[0] : s[2];
    const unsigned char a = alpha ? s[chan - 1] : 255;
    switch (bytes) {
    case 1: d[0] = alpha ? a : r; break;
    case 2:
        d[0] = r;
        d[1] = a;
        break;
    case 3:
        d[0] = r;
        d[1] = g;
        d[2] = b;
        break;
    default:
        d[0] = r;
        d[1] = g;
        d[2] = b;
        d[3] = a;
        break;
    }
}

}  // namespace

void png_buffered_read_func(png_structp png_ptr, png_bytep data, png_size_t length)
{
    if (png_mapped_file == nullptr || png_current_pos == nullptr ||
        length > (png_size_t)(png_mapped_file->mEnd - png_current_pos))
        png_error(png_ptr, "PNG Read Error, overran end of buffer!");
    std::memcpy(data, png_current_pos, length);
    png_current_pos += length;
}

void my_error(png_structp png_ptr, png_const_charp err)
{
    try {
        MACIBM_alert(0, "PNG error!", err ? err : "", "", "", ALERT_FATAL);
    } catch (const VException& x) {
        png_pending = x;
    } catch (...) {
        png_pending = VException("PNG error!", err ? err : "", "", "", HL_SRC_NAME, __LINE__);
    }
    png_longjmp(png_ptr, 1);
}

void my_warning(png_structp, png_const_charp) {}

namespace {

// Everything between the header and the end of the read. Runs under the
// return point armed by png_read_place: no object with a destructor may be
// alive here while libpng runs.
int png_decode_place(const std::string& path, int index, int type, int bytes, int* full_width,
                     int max_file_dim, const gl_image_bufs& to)
{
    png_set_read_fn(png_read_ptr, nullptr, png_buffered_read_func);
    png_set_sig_bytes(png_read_ptr, 8);
    png_current_pos += 8;

    png_read_info(png_read_ptr, png_info_ptr);
    png_uint_32 width = 0, height = 0;
    int bit_depth = 0, color_type = 0, interlace_type = 0, compression_type = 0, filter_method = 0;
    png_get_IHDR(png_read_ptr, png_info_ptr, &width, &height, &bit_depth, &color_type,
                 &interlace_type, &compression_type, &filter_method);
    // A picture larger than the limit but within max_file_dim is halved until
    // it fits; anything else outside the limit is refused before decoding.
    const int shrink = png_shrink(width, height, type, max_file_dim);
    const int fdx = (int)(width / (png_uint_32)shrink), fdy = (int)(height / (png_uint_32)shrink);
    if (!intrange(fdx, 1, TEX_MAX_DIM) || !intrange(fdy, 1, TEX_MAX_DIM)) {
        check_dx(fdx, path);
        check_dy(fdy, path);
        png_release();  // a trial read comes back here: nothing is decoded
        return 0;
    }

    // Display gamma 2.2 over the file's own (1/1.8 when it states none).
    double lcl_gamma = 0.0;
    if (!png_get_gAMA(png_read_ptr, png_info_ptr, &lcl_gamma) || lcl_gamma <= 0.0)
        lcl_gamma = 1.0 / 1.8;
    png_set_gamma(png_read_ptr, 2.2, lcl_gamma);

    const bool has_trns = png_get_valid(png_read_ptr, png_info_ptr, PNG_INFO_tRNS) != 0;
    const bool has_alpha = color_type == PNG_COLOR_TYPE_GRAY_ALPHA ||
                           color_type == PNG_COLOR_TYPE_RGB_ALPHA || has_trns;
    if (color_type == PNG_COLOR_TYPE_PALETTE && bit_depth <= 8) png_set_expand(png_read_ptr);
    if (color_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8) png_set_expand(png_read_ptr);
    if (has_trns) png_set_expand(png_read_ptr);
    if (bit_depth == 16) png_set_strip_16(png_read_ptr);
    if (bit_depth < 8) png_set_packing(png_read_ptr);
    if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png_read_ptr);
    // Four bytes get an opaque alpha when the source has none, three lose the
    // alpha a source has; one byte is narrowed after decoding.
    if (bytes == 4 && !has_alpha) png_set_filler(png_read_ptr, 255, PNG_FILLER_AFTER);
    if (bytes == 3 && has_alpha) png_set_strip_alpha(png_read_ptr);
    png_set_interlace_handling(png_read_ptr);
    png_read_update_info(png_read_ptr, png_info_ptr);
    const int chan = png_get_channels(png_read_ptr, png_info_ptr);

    int os_x = 0, os_y = 0;
    int dx = fdx, dy = fdy;
    const float scale = get_scale(path, index, type, &dx, &dy, &os_x, &os_y, full_width);
    const float iscale = 1.0f / scale;
    const bool scaled = scale != 1.0f;
    const bool paint = type == tex_type_paint_ins || type == tex_type_paint;

    unsigned char* target = (paint || scaled) ? to.temp : to.image;
    if (target == to.temp)
        std::memset(to.temp, 0, SCRATCH_RAW_BYTES);
    else if (to.image == scratch_array)
        std::memset(scratch_array_raw, 0, SCRATCH_RAW_BYTES);
    else
        std::memset(to.image, 0, SCRATCH_BYTES);

    // Row width of the decoded image: 1024 for painting; the file's own width
    // when it is reduced afterwards; else the destination's.
    const int file_width = paint ? *full_width : (scaled ? fdx : *full_width);

    // Rows land bottom-up: file row r (0 the top) is row height-1-r. A picture
    // that is halved first is decoded whole and sampled down afterwards.
    const bool direct = chan == bytes && shrink == 1;
    unsigned char* base = target;
    int row_bytes = file_width * bytes;
    if (!direct) {
        row_bytes = (int)width * chan;
        png_wide.resize((size_t)row_bytes * height);
        base = png_wide.data();
    }
    png_rows.resize(height);
    for (png_uint_32 r = 0; r < height; r++) png_rows[r] = base + (size_t)(height - 1 - r) * row_bytes;

    png_read_image(png_read_ptr, png_rows.data());
    png_release();

    if (!direct) {
        for (int y = 0; y < fdy; y++) {
            const unsigned char* s = base + (size_t)y * (size_t)shrink * row_bytes;
            unsigned char* d = target + (size_t)y * file_width * bytes;
            for (int x = 0; x < fdx; x++)
                narrow_pixel(s + (size_t)x * shrink * chan, chan, d + (size_t)x * bytes, bytes);
        }
    }

    // A halved picture's whole decode is not kept for the next image.
    if (shrink > 1) std::vector<unsigned char>().swap(png_wide);

    const int fw = *full_width;
    if (paint) {
        for (int y = 0; y < dy; y++) {
            const int sy = clamp1023((int)((float)y * iscale));
            const int ty = clamp1023(os_y + y);
            for (int x = 0; x < dx; x++) {
                const int sx = clamp1023((int)((float)x * iscale));
                const int tx = clamp1023(os_x + x);
                const unsigned char* s = to.temp + ((size_t)sy * fw + sx) * bytes;
                unsigned char* d = to.image + ((size_t)ty * fw + tx) * bytes;
                if (bytes == 4) {
                    const float alph_rat_src = (float)s[3] / 255.0f;
                    const float alph_rat_dst = 1.0f - alph_rat_src;
                    if (alph_rat_src > 0.0f) {
                        for (int c = 0; c < 3; c++)
                            d[c] = (unsigned char)(int)((float)d[c] * alph_rat_dst + (float)s[c] * alph_rat_src);
                        const int a = (int)s[3] + (int)d[3];
                        d[3] = (unsigned char)(a > 255 ? 255 : a);
                    }
                } else if (bytes == 1) {
                    // A one-byte pixel is alpha alone: it adds up like the alpha of four.
                    if (s[0] > 0) {
                        const int a = (int)s[0] + (int)d[0];
                        d[0] = (unsigned char)(a > 255 ? 255 : a);
                    }
                } else {
                    std::memcpy(d, s, (size_t)bytes);  // no alpha: opaque
                }
            }
        }
    } else if (scaled) {
        for (int y = 0; y < dy; y++) {
            const int sy = clamp1023((int)((float)y * iscale));
            const unsigned char* srow = to.temp + (size_t)sy * file_width * bytes;
            unsigned char* drow = to.image + (size_t)y * fw * bytes;
            for (int x = 0; x < dx; x++) {
                const int sx = clamp1023((int)((float)x * iscale));
                std::memcpy(drow + (size_t)x * bytes, srow + (size_t)sx * bytes, (size_t)bytes);
            }
        }
    }
    return 1;
}

// Creates the libpng structures, maps the file and arms libpng's return
// point for the decode.
int png_read_place(const std::string& path, int index, int type, int bytes, int* full_width,
                   int max_file_dim, const gl_image_bufs& to)
{
    png_read_ptr = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, my_error, my_warning);
    if (!png_read_ptr) {
        MACIBM_alert(0, "PING-FILE ERROR!", "!png_ptr", path, "", ALERT_FATAL);
        return 0;
    }
    png_info_ptr = png_create_info_struct(png_read_ptr);
    if (!png_info_ptr) {
        png_release();
        MACIBM_alert(0, "PING-FILE ERROR!", "!info_ptr", path, "", ALERT_FATAL);
        return 0;
    }

    png_mapped_file = new VMappedFile(path.c_str(), &png_current_pos);
    if (png_current_pos == nullptr || png_mapped_file->size() < 8) {
        png_release();
        return 0;
    }
    if (png_sig_cmp(png_current_pos, 0, 8) != 0) {
        png_release();
        MACIBM_alert(0, "PING-FILE ERROR!", "is_png=!png_sig_cmp(png_io_buf,0,8)", path, "", ALERT_FATAL);
        return 0;
    }

    if (setjmp(png_jmpbuf(png_read_ptr))) {
        png_release();
        if (png_pending) {
            VException x = *png_pending;
            png_pending.reset();
            throw x;
        }
        MACIBM_alert(0, "PING-FILE ERROR!", "setjmp(png_ptr->jmpbuf", path, "", ALERT_FATAL);
        return 0;
    }
    return png_decode_place(path, index, type, bytes, full_width, max_file_dim, to);
}

}  // namespace

int png_read_into(std::string path, int index, int type, int bytes, int* full_width, int max_file_dim,
                  const gl_image_bufs& to)
{
    check_index(index, path);
    check_type(type, path);
    check_bytes(bytes, path);
    if (path.size() > 4) path.replace(path.size() - 4, 4, ".png");
    set_dir_chars(&path);
    try {
        return png_read_place(path, index, type, bytes, full_width, max_file_dim, to);
    } catch (...) {
        png_release();
        throw;
    }
}

int load_png_into_scratch(std::string path, int index, int type, int bytes, int* full_width,
                          int max_file_dim)
{
    if (scratch_array == nullptr) MACIBM_align_buffers();
    return png_read_into(std::move(path), index, type, bytes, full_width, max_file_dim,
                         gl_image_bufs{scratch_array, scratch_array_temp});
}
