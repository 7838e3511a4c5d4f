// The loading entry of every texture: file name, progress line, pixel
// format, the PNG file first and the BMP file second, then the upload.
#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "platform/shell/shell.h"
#include "platform/gl/gl.h"
#include "platform/gl/gl_font_table.h"
#include "platform/gl/gl_local.h"
#include "platform/io/io.h"
#include "platform/hl_types.h"
#include "platform/widgets/widgets.h"
#include "records/rec_render.h"

namespace {

// Lower-cases A ... Z of a copy made as C_to_C makes it.
std::string lower_copy(const std::string& s)
{
    char buf[CS_DIM];
    buf[0] = 0;
    C_to_C(s.c_str(), buf);
    std::string out = buf;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// The match ignores the case of A to Z and is a plain text comparison from the first character.
// OGL_texbmp_path and OGL_texbmp_progress both rely on it to tell a full path from a name inside
// the bitmaps folder.
bool begins_with_app_path(const std::string& hard_path)
{
    const std::string app = lower_copy(app_path);
    const std::string hard = lower_copy(hard_path);
    return hard.size() >= app.size() && hard.compare(0, app.size(), app) == 0;
}

}  // namespace

// The two parts are joined as they stand, so any separator between them has to be in bmp_path or
// hard_path already.
std::string OGL_texbmp_path(const std::string& hard_path)
{
    return begins_with_app_path(hard_path) ? hard_path : bmp_path + hard_path;
}

// An empty string means that nothing is to be shown. The simulator reports each eighth index and
// the scenery editor each fourth: index 12 gives a line in the editor but not in the simulator,
// index 16 in both.
std::string OGL_texbmp_progress(int type, int index, const std::string& hard_path)
{
    if (type != tex_type_upload) return "";
    const int program = platform_imports.program;
    bool show = false;
    if (program == APP_SIMULATOR)
        show = index % 8 == 0;
    else if (program == APP_SCENERY_EDITOR)
        show = index % 4 == 0;
    else
        show = true;
    if (!show) return "";
    // The cut further down is held to the length of hard_path because substr throws when it starts
    // past the end; a path shorter than bmp_path gives an empty name instead.
    std::string file_string = hard_path;
    // A full path shows the part after the bitmaps folder.
    if (begins_with_app_path(hard_path))
        file_string = hard_path.substr(bmp_path.size() < hard_path.size() ? bmp_path.size() : hard_path.size());
    return "Loading bitmap " + file_string + ".";
}

// The filter test is a range, so it depends on the order in which the filt_ constants are
// declared: one added between filt_bright_mip and filt_key gets RGBA too.
void texbmp_format(int type, int filter_type, int* rgb_type, int* bytes)
{
    *rgb_type = GL_RGB;
    *bytes = 3;
    if (type == tex_type_native || type == tex_type_paint_ins || type == tex_type_paint ||
        (filter_type >= filt_bright_mip && filter_type <= filt_key)) {
        *rgb_type = GL_RGBA;
        *bytes = 4;
    }
    // Tested last so that it wins over the choice above: with this filter even a paint type gets
    // one byte per texel.
    if (filter_type == filt_alpha_mip) {
        *rgb_type = GL_ALPHA;
        *bytes = 1;
    }
}

// Only tex_type_upload sends the picture on to OpenGL. For the other types the caller finds the
// BMP reader's pixels in scratch_array, which the next load may overwrite.
int texbmp_load(int type, int index, int filter_type, const std::string& hard_path, int max_file_dim,
                bool progress)
{
    const std::string path = OGL_texbmp_path(hard_path);
    if (type == tex_type_upload) texdefer_drop(index);

    if (progress) {
        const std::string init_string = OGL_texbmp_progress(type, index, hard_path);
        if (!init_string.empty()) MACIBM_showinit_burst(init_string);
    }

    int rgb_type = GL_RGB, bytes = 3;
    texbmp_format(type, filter_type, &rgb_type, &bytes);

    int full_width = 0;
    // Only a 0 from the PNG reader lets the BMP reader try. Both get the same path, since the BMP
    // reader puts .bmp in place of the last four characters itself.
    int result = load_png_into_scratch(path, index, type, bytes, &full_width, max_file_dim);
    if (result == 0)
        result = load_bmp_into_scratch(path, index, type, bytes, filter_type, &full_width, max_file_dim);

    if (type == tex_type_upload && result == 1) {
        OGL_load_tex(path, index, 0, filter_type, rgb_type, scratch_array);
        if (texload_is_mip(filter_type)) OGL_mini_me(path, index, filter_type, rgb_type, scratch_array);
    }
    return result;
}

int OGL_texbmp(int type, int index, int filter_type, const std::string& hard_path)
{
    // A damaged picture of the program folder is named once and left out as
    // a missing one is; the program goes on without it. Inside a trial read
    // the reader's own words are the verdict.
    if (alert_trial > 0) return texbmp_load(type, index, filter_type, hard_path, TEX_MAX_DIM, true);
    std::string file, fault;
    // A negative result is a refusal with its reason in fault; 0 and above are passed on as
    // texbmp_load gave them.
    const int got = texbmp_user_load(type, index, filter_type, hard_path, &file, &fault, true, TEX_MAX_DIM);
    if (got >= 0) return got;
    // Keyed by the file name alone and kept for the whole run, so a second failure of the same
    // file stays quiet even if its fault differs.
    static std::set<std::string> told;
    if (told.insert(file).second)
        MACIBM_alert(0, "Could not read a picture!", file, OGL_texbmp_fault_words(fault),
                     "The program goes on without it.", ALERT_MESSAGE);
    return 0;
}

// Paints in three layers, each replacing what lies under it: widget cells, then glyphs, then
// colour swatches. It overwrites scratch_array, which must already be allocated with room for 512
// x 512 x 4 = 1048576 bytes.
void OGL_texbmp_builtin_glyphs(int index)
{
    constexpr int dim = 512;
    ren.tex_dx_tot[index] = (float)dim;
    ren.tex_dy_tot[index] = (float)dim;
    // Texels that no layer touches keep alpha 0 and stay transparent.
    std::memset(scratch_array, 0, (std::size_t)dim * dim * 4);
    // the widgets' cells in their plain greys
    btn_plain_cell cells[96];
    const int n = BTN_plain_cells(cells, 96);
    for (int i = 0; i < n; i++) {
        const btn_elem& r = cells[i].r;
        // The cell's box is clamped to the picture; one that lies wholly outside gives empty loops
        // and paints nothing.
        const int s1 = std::max(r.s1, 0), s2 = std::min(r.s2, dim), t1 = std::max(r.t1, 0), t2 = std::min(r.t2, dim);
        for (int t = t1; t < t2; t++)
            for (int s = s1; s < s2; s++) {
                // The border is one texel wide, inside the box, so a cell only two texels wide is
                // all border.
                const bool edge = s == s1 || s == s2 - 1 || t == t1 || t == t2 - 1;
                unsigned char* p = scratch_array + ((std::size_t)t * dim + (std::size_t)s) * 4;
                p[0] = p[1] = p[2] = edge ? cells[i].edge : cells[i].body;
                p[3] = 255;
            }
    }
    for (int t = 0; t < OGL_BUILTIN_GLYPH_DY; t++)
        for (int s = 0; s < OGL_BUILTIN_GLYPH_DX; s++) {
            // The glyph block starts at texel (0, 0). Its colour is plain white and the shape is
            // in the alpha alone, read from the table row by row.
            unsigned char* p = scratch_array + ((std::size_t)t * dim + (std::size_t)s) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = OGL_builtin_glyph_alpha[t * OGL_BUILTIN_GLYPH_DX + s];
        }
    // the interface colours, which the start-up reads from this picture
    for (const hl_swatch& w : hl_swatches)
        for (int t = w.t - 3; t < w.t + 3; t++)
            for (int s = w.s - 3; s < w.s + 3; s++) {
                // Each swatch is a 6 x 6 block: w.s = 100 fills columns 97 to 102. Nothing is
                // clamped here, so w.s and w.t must stay within 3 to 509.
                unsigned char* p = scratch_array + ((std::size_t)t * dim + (std::size_t)s) * 4;
                p[0] = (unsigned char)w.r;
                p[1] = (unsigned char)w.g;
                p[2] = (unsigned char)w.b;
                p[3] = 255;
            }
    OGL_load_tex("built-in glyphs", index, 0, filt_bright, GL_RGBA, scratch_array);
}

// Returns 1 for the picture from the file and 0 for the built-in one. A missing file leaves both
// strings empty; a refused one fills both. Neither pointer may be null.
int OGL_texbmp_interface(int index, int filter_type, const std::string& hard_path, std::string* refused,
                         std::string* fault)
{
    std::string file;
    refused->clear();
    fault->clear();
    const int got = texbmp_user_load(tex_type_upload, index, filter_type, hard_path, &file, fault, true, TEX_MAX_DIM);
    if (got == 1) return 1;
    if (got < 0) *refused = file;
    OGL_texbmp_builtin_glyphs(index);
    return 0;
}

// Names the file for messages and for the existence test: "panel.bmp" becomes "panel.png" if that
// exists. A path of four characters or fewer has no extension to swap and is kept.
std::string texbmp_user_file(const std::string& hard_path)
{
    // the PNG twin is the one read when it is there
    std::string file = OGL_texbmp_path(hard_path);
    if (file.size() > 4) {
        const std::string png = file.substr(0, file.size() - 4) + ".png";
        if (IO_path_exists(png)) file = png;
    }
    return file;
}

int texbmp_user_load(int type, int index, int filter_type, const std::string& hard_path, std::string* file,
                     std::string* fault, bool progress, int max_file_dim)
{
    // The readers' alerts become the verdict of a trial read; an outer trial's
    // verdict is kept aside meanwhile.
    std::string outer = std::move(alert_trial_verdict);
    // A moved-from string has no guaranteed content, so it is cleared before the readers can add
    // to it.
    alert_trial_verdict.clear();
    // A count rather than a flag, so that trials can nest. While it is above 0 the BMP reader also
    // refuses a file cut short instead of filling it with black.
    alert_trial++;
    int result = 0;
    std::string verdict;
    try {
        result = texbmp_load(type, index, filter_type, hard_path, max_file_dim, progress);
        verdict = alert_trial_verdict;
    } catch (const VException& x) {
        // off the main thread an alert arrives as an exception
        for (const std::string* l : {&x.c1_, &x.c2_, &x.c3_, &x.c4_})
            if (!l->empty()) {
                if (!verdict.empty()) verdict += ' ';
                verdict += *l;
            }
        // An empty verdict stands for success further down, so an exception without any text still
        // needs something in it.
        if (verdict.empty()) verdict.assign(1, '?');
    } catch (...) {
        // Other exceptions pass through, but the count and the outer verdict are put back first;
        // otherwise later alerts would still be taken for those of a trial.
        alert_trial--;
        alert_trial_verdict = std::move(outer);
        throw;
    }
    alert_trial--;
    alert_trial_verdict = std::move(outer);
    const std::string read = texbmp_user_file(hard_path);
    if (verdict.empty()) result = texbmp_user_result(result, read, &verdict);
    if (fault) *fault = verdict;
    if (file) *file = read;
    // The verdict outweighs the result: a picture that raised an alert counts as refused even
    // where texbmp_load returned 1.
    return verdict.empty() ? result : -1;
}

// Catches the silent failure: no reader raised an alert and none loaded anything, yet the file is
// there. Without this it would pass for a missing picture.
int texbmp_user_result(int result, const std::string& read, std::string* verdict)
{
    if (result != 0 || !IO_path_exists(read)) return result;
    *verdict = "PICTURE-FILE EMPTY";
    return -1;
}

int OGL_texbmp_user(int type, int index, int filter_type, const std::string& hard_path, std::string* file,
                    std::string* fault)
{
    // The size limit is left to the declaration's default argument, while OGL_texbmp and
    // OGL_texbmp_interface pass TEX_MAX_DIM.
    return texbmp_user_load(type, index, filter_type, hard_path, file, fault, true);
}

// the words below name the largest side a user's picture may have
static_assert(TEX_MAX_USER_DIM == 4096, "the size words follow the limit");

std::string OGL_texbmp_fault_words(const std::string& fault)
{
    // by the readers' alert texts, longest first where one begins another;
    // the words come from the language's text table, the English ones stand
    // in while no table is loaded
    static const struct {
        // The start of the alert text, the index into stl.text, and the English words used when
        // that entry is empty.
        const char* said;
        int text;
        const char* plain;
    } words[] = {
        {"PICTURE-FILE EMPTY", 1120, "It is empty, or not a file."},
        {"Trying to create a texture either less than 1 or greater than", 1121,
         "Its size is outside 1 to 4096 pixels a side, which a picture must keep."},
        {"PING-FILE ERROR! is_png", 1122, "It is not a PNG picture."},
        {"PING-FILE ERROR! setjmp", 1123, "Its picture data are damaged."},
        {"PING-FILE ERROR!", 1124, "It could not be read as a PNG picture."},
        {"PNG error!", 1125, "Its picture data are damaged or cut short."},
        {"Trying to read a texture bitmap that is not a bitmap", 1126, "It is not a BMP picture."},
        {"Bitmap too wide!", 1127, "It is wider than 1024 pixels."},
        {"Bitmap too tall!", 1128, "It is taller than 1024 pixels."},
        {"Wrong bitmap color depth", 1129, "It is not a BMP picture of 24-bit colour."},
        {"Bitmap is compressed!", 1130, "It is a compressed BMP picture, which cannot be read."},
        {"Bitmap is cut short!", 1131, "Its picture data are cut short."},
    };
    // Matches only at the start of the fault, and the first hit wins: "Bitmap too wide! (max is
    // 1024)" finds entry 1127. A fault that no entry matches is returned unchanged.
    for (const auto& w : words)
        if (fault.rfind(w.said, 0) == 0) return stl.text[w.text].empty() ? w.plain : stl.text[w.text];
    return fault;
}
