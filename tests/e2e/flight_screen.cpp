// The picture and the panel of the end-to-end tests: the frame read back,
// a needle's angle from the frame drawn with and without its layer, and the
// mouse on a panel slot.
#include "tests/e2e/flight_screen.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"

// Draws the scene anew and reads it from the back buffer before a swap can take it away. Rows come
// bottom first without padding, so pixel (x, y) starts at byte (y * FH_SCREEN_W + x) * 3.
std::vector<unsigned char> fh_grab()
{
    WORLD_scene_all_cases();
    glReadBuffer(GL_BACK);
    std::vector<unsigned char> px((size_t)FH_SCREEN_W * FH_SCREEN_H * 3);
    // GL's default pack alignment of 4 would pad each row whose byte length is not a multiple of
    // four and write past the end of px.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, FH_SCREEN_W, FH_SCREEN_H, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// Takes the picture from a main-loop pass instead of an extra draw: the swap wrapper fills px
// through fh_swap_grab while fh_frame runs. The pointer is cleared before returning because px is
// local. A pass that reaches no swap leaves the result empty.
std::vector<unsigned char> fh_grab_pass()
{
    std::vector<unsigned char> px;
    fh_swap_grab = &px;
    fh_frame();
    fh_swap_grab = nullptr;
    return px;
}

// Decodes to RGBA, four bytes a pixel, unlike the three of a grabbed frame. A failure while the
// pixels are decoded returns false with w, h and px already changed.
bool fh_read_png(std::string path, fh_picture* out)
{
    set_dir_chars(&path);
    png_image im;
    std::memset(&im, 0, sizeof im);
    im.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&im, path.c_str())) return false;
    // The format has to be set after the header is read and before PNG_IMAGE_SIZE and the stride,
    // which are computed from it.
    im.format = PNG_FORMAT_RGBA;
    out->w = (int)im.width;
    out->h = (int)im.height;
    out->px.resize(PNG_IMAGE_SIZE(im));
    // a negative stride stores the bottom row first
    return png_image_finish_read(&im, nullptr, out->px.data(), -(png_int_32)PNG_IMAGE_ROW_STRIDE(im), nullptr) != 0;
}

bool fh_write_png(const std::string& path, const std::vector<unsigned char>& frame)
{
    // libpng gets only a pointer and a stride, so a shorter buffer would be read past its end.
    if (frame.size() != (size_t)FH_SCREEN_W * FH_SCREEN_H * 3) return false;
    png_image im;
    std::memset(&im, 0, sizeof im);
    im.version = PNG_IMAGE_VERSION;
    im.width = FH_SCREEN_W;
    im.height = FH_SCREEN_H;
    im.format = PNG_FORMAT_RGB;
    // a negative stride: the bottom row comes first
    return png_image_write_to_file(&im, path.c_str(), 0, frame.data(), -(png_int_32)(FH_SCREEN_W * 3), nullptr) != 0;
}

// Sets the layer's width to zero for one extra draw, then measures what changed against `with`.
// Nothing else may change between the two pictures, since any other difference counts as needle.
float fh_needle_angle(int i, const std::vector<unsigned char>& with, float* near_share)
{
    const int t = veh[0].ins_type[i];
    const int tex = PANEL_OVERLAY_TEX + VEH_INS + i;  // layer 2
    const float keep = ren.tex_dx_vis[tex];
    ren.tex_dx_vis[tex] = 0.0f;
    const auto without = fh_grab();
    ren.tex_dx_vis[tex] = keep;

    // the panel places slots on whole pixels; the pivot is offset from there
    const float s = mnw.xy_scale, size = veh[0].ins_size[i];
    const float ox = (float)intround(mnw.x_off + veh[0].ins_x[i] * s);
    const float oy = (float)intround(mnw.y_off + (veh[0].ins_y[i] - mnw.look_up) * s);
    const float px = ox + cus_dat_1[t] * size * s, py = oy + cus_dat_2[t] * size * s;
    // rings from half to eight tenths of the needle's length
    const float len = 0.5f * ren.tex_dy_vis[tex] * size * s;
    return fh_ring_angle(px, py, 0.5f * len, 0.8f * len, with, without, near_share);
}

// Sums direction vectors weighted by the colour difference at each point and returns their angle,
// clockwise from straight up, in degrees. A difference only at k = 900 gives 90, pointing right.
// Equal pictures give NAN.
float fh_ring_angle(float px, float py, float r0, float r1, const std::vector<unsigned char>& with,
                    const std::vector<unsigned char>& without, float* near_share)
{
    double sx = 0, sy = 0, sum = 0;
    std::vector<double> diff(3600);  // per tenth of a degree
    for (int ring = 0; ring < 4; ring++) {
        // Four evenly spaced rings, both ends included: r0 = 50 and r1 = 80 give 50, 60, 70 and
        // 80.
        const float r = r0 + (r1 - r0) * (float)ring / 3.0f;
        for (int k = 0; k < 3600; k++) {
            const double a = k * 0.1 * M_PI / 180.0;
            // the pixel a point lies in
            const int x = (int)std::floor(px + r * std::sin(a)), y = (int)std::floor(py + r * std::cos(a));
            if (x < 0 || y < 0 || x >= FH_SCREEN_W || y >= FH_SCREEN_H) continue;
            double d = 0;
            for (int c = 0; c < 3; c++) {
                const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3 + c;
                d += std::abs((int)with[o] - (int)without[o]);
            }
            sx += d * std::sin(a);
            sy += d * std::cos(a);
            sum += d;
            diff[k] += d;
        }
    }
    // Set before the early return, so the caller reads 0 when no difference is found.
    if (near_share) *near_share = 0.0f;
    if (sum <= 0) return NAN;
    float ang = (float)(std::atan2(sx, sy) * 180.0 / M_PI);
    // atan2 gives -180 to 180; -90 becomes 270.
    if (ang < 0) ang += 360.0f;
    if (near_share) {
        double near = 0;
        for (int k = 0; k < 3600; k++) {
            // remainder takes the short way round: 2 degrees against 359 is 3 off, not 357.
            const double off = std::fabs(std::remainder(k * 0.1 - ang, 360.0));
            if (off <= 12.0) near += diff[k];
        }
        *near_share = (float)(near / sum);
    }
    return ang;
}

void fh_panel_view()
{
    ren.view_menu_TYPE = 1500;
    // The view request takes effect only as passes run, since placing the camera is what takes the
    // view menu's actions.
    for (int k = 0; k < 3; k++) fh_frame();
}

// The lowest slot wins if several hold the code. Check for -1 before using the result as an index.
int fh_slot_of(int code)
{
    for (int i = 0; i < VEH_INS; i++)
        if (veh[0].ins_type[i] == code) return i;
    return -1;
}

// dx and dy are fractions of the slot's size from its origin. The result is a mouse position with
// y counted from the top, whereas grabbed frames count rows from the bottom.
void fh_slot_pixel(int i, float dx, float dy, int* px, int* py)
{
    const float s = mnw.xy_scale;
    const float sz = veh[0].ins_size[i];
    *px = (int)std::lround(mnw.x_off + (veh[0].ins_x[i] + dx * sz) * s);
    *py = mnw.y_res_now - (int)std::lround((veh[0].ins_y[i] - mnw.look_up + dy * sz) * s);
}

void fh_slot_origin(int i, float* ox, float* oy)
{
    const float s = mnw.xy_scale;
    *ox = (float)intround(mnw.x_off + veh[0].ins_x[i] * s);
    *oy = (float)intround(mnw.y_off + (veh[0].ins_y[i] - mnw.look_up) * s);
}

// Points the slot globals and the drawing offset at slot i, so that one gauge can be drawn by
// itself. Pair it with fh_slot_end, passing the same keep.
void fh_slot_begin(int i, float keep[2])
{
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    keep[0] = mnw.win_x;
    keep[1] = mnw.win_y;
    ins_index = i;
    ins_type = veh[0].ins_type[i];
    ins_size = veh[0].ins_size[i];
    mnw.win_x = (float)intround(keep[0] + veh[0].ins_x[i]);
    mnw.win_y = (float)intround(keep[1] + veh[0].ins_y[i] - mnw.look_up);
}

// Puts the offset back and the size to 1; ins_index and ins_type stay on the slot.
void fh_slot_end(const float keep[2])
{
    mnw.win_x = keep[0];
    mnw.win_y = keep[1];
    ins_size = 1.0f;
}

namespace {

// The mouse moved to the point and its button pressed there.
void press_at(int px, int py)
{
    ASSERT_TRUE(HOST_push_mouse_move(px, py));
    // A pass runs between move and press, so the pointer is already there when the button goes
    // down.
    fh_frame();
    ASSERT_TRUE(HOST_push_mouse_button(1, 1, px, py));
    fh_frame();
}

// The button let go at the point.
void release_at(int px, int py)
{
    ASSERT_TRUE(HOST_push_mouse_button(0, 1, px, py));
    fh_frame();
    fh_frame();
}

}  // namespace

void fh_slot_press(int i, float dx, float dy, float held)
{
    int px, py;
    fh_slot_pixel(i, dx, dy, &px, &py);
    press_at(px, py);
    // held is in simulated seconds: 0.05 runs three more frames, at t = 0, 0.02 and 0.04.
    for (float t = 0.0f; t < held; t += 0.02f) fh_frame(0.02f);
    release_at(px, py);
}

void fh_slot_drag(int i, float dx0, float dy0, float dx1, float dy1)
{
    int px, py;
    fh_slot_pixel(i, dx0, dy0, &px, &py);
    press_at(px, py);
    fh_slot_pixel(i, dx1, dy1, &px, &py);
    ASSERT_TRUE(HOST_push_mouse_move(px, py));
    // The pointer jumps in one move, then the button stays down for 20 frames, 0.4 s, before
    // release.
    for (int k = 0; k < 20; k++) fh_frame(0.02f);
    release_at(px, py);
}

// Copies the matrices loaded at the time of the call, so take it while the wanted view is still
// set; the copy outlives later changes.
FhProjection fh_projection()
{
    FhProjection m;
    glGetDoublev(GL_MODELVIEW_MATRIX, m.mv);
    glGetDoublev(GL_PROJECTION_MATRIX, m.pr);
    glGetIntegerv(GL_VIEWPORT, m.vp);
    return m;
}

// A depth outside 0 to 1 lies beyond the near or far plane. w may be written even when the result
// is false.
bool fh_to_window(const FhProjection& m, const double* p, double* w, double margin)
{
    double z;
    if (gluProject(p[0], p[1], p[2], m.mv, m.pr, m.vp, &w[0], &w[1], &z) != GL_TRUE || !(z > 0.0 && z < 1.0))
        return false;
    return w[0] > m.vp[0] + margin && w[0] < m.vp[0] + m.vp[2] - margin && w[1] > m.vp[1] + margin &&
           w[1] < m.vp[1] + m.vp[3] - margin;
}

// The rectangle is relative to the current drawing offset, clipped to the screen, its far edges
// excluded. Grey 90 sums to 270 and counts; grey 80 gives 240 and does not.
int fh_ink_pixels(const std::vector<unsigned char>& f, float x0, float y0, float x1, float y1)
{
    int n = 0;
    const int ax = std::max(0, (int)std::lround(mnw.win_x + x0));
    const int bx = std::min(FH_SCREEN_W, (int)std::lround(mnw.win_x + x1));
    const int ay = std::max(0, (int)std::lround(mnw.win_y + y0));
    const int by = std::min(FH_SCREEN_H, (int)std::lround(mnw.win_y + y1));
    for (int y = ay; y < by; y++)
        for (int x = ax; x < bx; x++) {
            const unsigned char* p = &f[((size_t)y * FH_SCREEN_W + (size_t)x) * 3];
            n += (int)p[0] + (int)p[1] + (int)p[2] > 260;
        }
    return n;
}

// Pearson correlation over the shorter length. A constant or empty series has no defined value and
// yields `flat`. For 1, 2, 3 against 2, 4, 6: 4 / sqrt(2 * 8) = 1.
double fh_correlation(const std::vector<double>& a, const std::vector<double>& b, double flat)
{
    const size_t n = std::min(a.size(), b.size());
    if (n == 0) return flat;
    double ma = 0, mb = 0;
    for (size_t i = 0; i < n; i++) ma += a[i], mb += b[i];
    ma /= (double)n;
    mb /= (double)n;
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < n; i++) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : flat;
}
