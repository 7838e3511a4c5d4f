// Screenshot and the screen background.
#include <GL/gl.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/gl/gl.h"
#include "platform/gl/gl_background.h"
#include "platform/io/io.h"
#include "platform/hl_types.h"
#include "records/rec_render.h"

int shot = -1;

int OGL_screenshot(std::string* tried)
{
    // The next number no file has yet: shots of an earlier session stay.
    std::string path;
    do {
        shot++;
        char num[12];
        int_to_str(shot, num, 1);
        path = app_path + "screenshot_" + num + ".bmp";
    } while (IO_path_exists(path));

    // The interface area: 1024 pixels wide, at most 1024 high, centred.
    int dy = mnw.y_res_now;
    if (dy < 0) dy = 0;
    if (dy > 1024) dy = 1024;
    int x0 = (int)((float)(mnw.x_res_now - 1024) * 0.5f);
    int y0 = (int)((float)(mnw.y_res_now - dy) * 0.5f);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, 1024, dy, GL_RGB, GL_UNSIGNED_BYTE, scratch_array);
    if (tried) *tried = path;
    return OGL_make_bmp(path, 1024, dy) ? 1 : 0;
}

int OGL_screenshot_room(std::string* why)
{
    const std::string folder = IO_resolve_path(app_path);
    int count = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("screenshot_", 0) == 0 && name.size() > 15 && name.compare(name.size() - 4, 4, ".bmp") == 0)
            count++;
    }
    if (count >= OGL_SCREENSHOTS_MAX) {
        *why = "the program folder holds " + std::to_string(count) + " screenshots already.";
        return 0;
    }
    struct statvfs disk;
    if (statvfs(folder.c_str(), &disk) == 0 &&
        (double)disk.f_bavail * (double)disk.f_frsize < OGL_SCREENSHOT_DISK_MIN) {
        *why = "the disk of the program folder is nearly full.";
        return 0;
    }
    return 1;
}

void OGL_fill_window()
{
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF,
                 OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(28, 1.0f);
    glBegin(GL_QUADS);
    glVertex2f(mnw.x1_pix, mnw.y1_pix);
    glVertex2f(mnw.x1_pix, mnw.y2_pix);
    glVertex2f(mnw.x2_pix, mnw.y2_pix);
    glVertex2f(mnw.x2_pix, mnw.y1_pix);
    glEnd();
}

float OGL_background_offset()
{
    if (mnw.top_win != 0 || display_companion) return 0.0f;
    const int v = MACIBM_cockpit_view_index();
    const float k = 5.0f * mnw.prd_FM;
    const float* target = nullptr;
    if (mnw.look_up_mode == 0) target = mnw.look_up_UP;
    if (mnw.look_up_mode == 1) target = mnw.look_up_CTR;
    if (mnw.look_up_mode == 2) target = mnw.look_up_DN;
    return target ? (1.0f - k) * mnw.look_up + k * target[v] : mnw.look_up;
}

int ogl_world_clip_off = 0;
int ogl_back_whole = 0;

namespace {

// The texel box (x0, y0, x1, y1, inclusive, rows from the bottom) of the
// background picture's fully transparent texels, x1 < x0 when it has none;
// back_open_ok 0 when no picture's box is known.
int back_open[4] = {0, 0, -1, -1};
int back_open_ok = 0;

// The picture in square blocks of texels, each block as its texels and
// those within the texture filter's reach around it are: see-through (alpha
// 0 throughout, the alpha test drops every pixel), solid (alpha above 0
// throughout, every pixel passes) or mixed. An opaque picture is drawn
// block by block: the solid ones without the alpha test, the mixed ones
// with it, the see-through ones not at all; the same pixels for far less
// of the renderer's work. back_blocks 0: not known, the picture is drawn
// whole.
constexpr int BACK_BLOCK = 32, BACK_BLOCKS_MAX = 64, BACK_REACH = 2;
enum back_kind : unsigned char { BACK_CLEAR,
                                 BACK_SOLID,
                                 BACK_MIXED };
back_kind back_kinds[BACK_BLOCKS_MAX][BACK_BLOCKS_MAX];
int back_blocks = 0;

void back_classify(const unsigned char* rgba, int dim)
{
    back_blocks = 0;
    if (dim <= 0 || dim % BACK_BLOCK != 0 || dim / BACK_BLOCK > BACK_BLOCKS_MAX) return;
    const int n = dim / BACK_BLOCK;
    for (int by = 0; by < n; by++)
        for (int bx = 0; bx < n; bx++) {
            const int x0 = std::max(bx * BACK_BLOCK - BACK_REACH, 0), x1 = std::min((bx + 1) * BACK_BLOCK + BACK_REACH, dim);
            const int y0 = std::max(by * BACK_BLOCK - BACK_REACH, 0), y1 = std::min((by + 1) * BACK_BLOCK + BACK_REACH, dim);
            bool any_clear = false, any_drawn = false;
            for (int y = y0; y < y1 && !(any_clear && any_drawn); y++) {
                const unsigned char* row = rgba + ((size_t)y * (size_t)dim + (size_t)x0) * 4u + 3u;
                for (int x = x0; x < x1; x++, row += 4) (*row == 0 ? any_clear : any_drawn) = true;
            }
            back_kinds[by][bx] = any_drawn ? (any_clear ? BACK_MIXED : BACK_SOLID) : BACK_CLEAR;
        }
    back_blocks = n;
}

// The blocks of one kind as quads, a row's neighbours joined, at the
// places and texture coordinates the whole picture's quad gives them.
void back_quads(back_kind kind, float osy)
{
    const float unit = 1024.0f / (float)back_blocks, tex = 1.0f / (float)back_blocks;
    glBegin(GL_QUADS);
    for (int by = 0; by < back_blocks; by++)
        for (int bx = 0; bx < back_blocks;) {
            if (back_kinds[by][bx] != kind) {
                bx++;
                continue;
            }
            int ex = bx + 1;
            while (ex < back_blocks && back_kinds[by][ex] == kind) ex++;
            const float s0 = (float)bx * tex, s1 = (float)ex * tex, t0 = (float)by * tex, t1 = (float)(by + 1) * tex;
            const float x0 = (float)bx * unit, x1 = (float)ex * unit;
            const float y0 = (float)by * unit - osy, y1 = (float)(by + 1) * unit - osy;
            glTexCoord2f(s0, t0);
            glVertex2f(x0, y0);
            glTexCoord2f(s0, t1);
            glVertex2f(x0, y1);
            glTexCoord2f(s1, t1);
            glVertex2f(x1, y1);
            glTexCoord2f(s1, t0);
            glVertex2f(x1, y0);
            bx = ex;
        }
    glEnd();
}

}  // namespace

void OGL_background_picture(const unsigned char* rgba, int dim)
{
    back_open_ok = rgba ? 1 : 0;
    back_open[0] = back_open[1] = dim;
    back_open[2] = back_open[3] = -1;
    back_blocks = 0;
    if (!rgba) return;
    back_classify(rgba, dim);
    for (int y = 0; y < dim; y++) {
        const unsigned char* row = rgba + (size_t)y * (size_t)dim * 4u;
        for (int x = 0; x < dim; x++) {
            if (row[4 * x + 3] != 0) continue;
            back_open[0] = x < back_open[0] ? x : back_open[0];
            back_open[2] = x > back_open[2] ? x : back_open[2];
            back_open[1] = y < back_open[1] ? y : back_open[1];
            back_open[3] = y;
        }
    }
}

int OGL_background_clip(int box[4], float alpha)
{
    if (!back_open_ok || mnw.top_win != 0 || display_companion || !(alpha > 0.99f)) return 0;
    const float pdx = mnw.x2_pix - mnw.x1_pix, pdy = mnw.y2_pix - mnw.y1_pix;
    if (!(pdx > 0.0f) || !(pdy > 0.0f) || mnw.x_res_now <= 0 || mnw.y_res_now <= 0) return 0;
    const float osy = OGL_background_offset();
    // In the picture's own units (one texel each, as the quad is drawn): the
    // see-through texels grown by two for the texture's filtering, and
    // whatever of the window the picture's square leaves uncovered.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto add = [&](float a0, float b0, float a1, float b1) {
        a0 = a0 > mnw.x1_pix ? a0 : mnw.x1_pix, a1 = a1 < mnw.x2_pix ? a1 : mnw.x2_pix;
        b0 = b0 > mnw.y1_pix ? b0 : mnw.y1_pix, b1 = b1 < mnw.y2_pix ? b1 : mnw.y2_pix;
        if (!(a1 > a0) || !(b1 > b0)) return;
        x0 = a0 < x0 ? a0 : x0, x1 = a1 > x1 ? a1 : x1;
        y0 = b0 < y0 ? b0 : y0, y1 = b1 > y1 ? b1 : y1;
    };
    const int* o = back_open;
    if (o[2] >= o[0] && o[3] >= o[1])
        add((float)o[0] - 2.0f, (float)o[1] - 2.0f - osy, (float)o[2] + 3.0f, (float)o[3] + 3.0f - osy);
    const float big = 1e9f, top = 1024.0f - osy, bottom = -osy;
    add(-big, -big, 0.0f, big);
    add(1024.0f, -big, big, big);
    add(-big, -big, big, bottom);
    add(-big, top, big, big);
    if (x1 < x0) {
        box[0] = box[1] = box[2] = box[3] = 0;  // nothing of the world shows
        return 1;
    }
    // to window pixels, out to whole pixels and one more
    const float sx = (float)mnw.x_res_now / pdx, sy = (float)mnw.y_res_now / pdy;
    const int wx0 = (int)std::floor((x0 - mnw.x1_pix) * sx) - 1, wx1 = (int)std::ceil((x1 - mnw.x1_pix) * sx) + 1;
    const int wy0 = (int)std::floor((y0 - mnw.y1_pix) * sy) - 1, wy1 = (int)std::ceil((y1 - mnw.y1_pix) * sy) + 1;
    box[0] = wx0 < 0 ? 0 : wx0;
    box[1] = wy0 < 0 ? 0 : wy0;
    box[2] = (wx1 > mnw.x_res_now ? mnw.x_res_now : wx1) - box[0];
    box[3] = (wy1 > mnw.y_res_now ? mnw.y_res_now : wy1) - box[1];
    return 1;
}

void OGL_plot_background()
{
    if ((mnw.x_off > 0.5f || mnw.y_off > 0.5f) && (mnw.top_win != 0 || display_companion)) {
        OGL_fill_window();
    }

    float osy = 0.0f;
    if (mnw.top_win == 0 && !display_companion) osy = mnw.look_up = OGL_background_offset();

    int al = ren.current_alpha > 0.99f ? OGL_AL_TEST : OGL_AL_BLEND;
    if (al == OGL_AL_TEST && back_blocks > 0 && !ogl_back_whole && mnw.top_win == 0 && !display_companion) {
        OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
        OGL_setcolorINDEX(0, 1.0f);
        OGL_bind(480, 0);
        back_quads(BACK_SOLID, osy);
        OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_TEST, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
        OGL_setcolorINDEX(0, 1.0f);
        back_quads(BACK_MIXED, osy);
        return;
    }
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, al, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(0, 1.0f);
    OGL_bind(480, 0);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, -osy);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, 1024.0f - osy);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1024.0f, 1024.0f - osy);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1024.0f, -osy);
    glEnd();
}
