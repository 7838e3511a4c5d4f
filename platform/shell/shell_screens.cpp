// Screen switching: the current screen's frame, input state and background,
// and the close boxes of the set-up windows.
#include <GL/gl.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/shell/shell.h"
#include "platform/gl/gl.h"
#include "platform/gl/gl_background.h"
#include "platform/widgets/widgets.h"
#include "platform/hl_consts.h"
#include "platform/hl_inline.h"
#include "platform/hl_types.h"
#include "records/rec_render.h"

int plot_init_lights = 0;


namespace {

// The interface the frames are centred on.
constexpr float interface_dx = 1024.0f;
constexpr float interface_dy = 768.0f;

// The screen background texture and its size.
constexpr int back_tex = 480;
constexpr int back_tex_dim = 1024;

// The modal windows every program has: alert, save-changes box, open and
// save dialogs, with their title entries of the text table and sizes.
struct modal_frame {
    int win;
    int title;
    float dx, dy;
};
constexpr modal_frame modal_frames[] = {
    {996, 600, 400, 220},
    {997, 601, 300, 166},
    {998, 601, 341, 484},
    {999, 601, 341, 484},
};


// Fills the shared image buffer with the interface's background colour,
// opaque.
void fill_scratch_background()
{
    const uint8_t rgba[4] = {(uint8_t)(col_rgb[28][0] * 255.0f), (uint8_t)(col_rgb[28][1] * 255.0f),
                             (uint8_t)(col_rgb[28][2] * 255.0f), 255};
    uint32_t pixel;
    std::memcpy(&pixel, rgba, 4);
    // a screen may open before any picture has been read
    if (scratch_array == nullptr) MACIBM_align_buffers();
    uint32_t* p = reinterpret_cast<uint32_t*>(scratch_array);
    const int n = back_tex_dim * back_tex_dim;
    for (int i = 0; i < n; i++) p[i] = pixel;
}

}  // namespace

namespace {

// The frame of a screen: its title and size from the modal table or the
// program's; false for a full-screen one, which keeps the title it has.
bool screen_frame_of(int win, std::string* title, float* dx, float* dy)
{
    for (const modal_frame& f : modal_frames)
        if (f.win == win) {
            *title = stl.text[f.title];
            *dx = f.dx;
            *dy = f.dy;
            return true;
        }
    return platform_imports.screen_frame(win, title, dx, dy) != 0;
}

}  // namespace

void MACIBM_retitle()
{
    std::string title;
    float dx = 0.0f, dy = 0.0f;
    if (screen_frame_of(mnw.top_win, &title, &dx, &dy)) stl.win_name = title;
}

void MACIBM_startwind(int new_top_win, std::string from_str)
{
    const int old_top_win = mnw.top_win;

    plot_init_lights = 1;
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);

    // The program's own leaving and entering actions.
    platform_imports.startwind(old_top_win, new_top_win, from_str);

    // Frame: full screen unless the screen has a frame of its own.
    mnw.win_dx = (float)mnw.x_res_now;
    mnw.win_dy = (float)mnw.y_res_now;
    {
        std::string title;
        float dx = 0.0f, dy = 0.0f;
        if (screen_frame_of(new_top_win, &title, &dx, &dy)) {
            stl.win_name = title;
            mnw.win_dx = dx;
            mnw.win_dy = dy;
        }
    }

    mnw.entry_field = -1;
    mnw.menu_up = -1;
    // a choice list left open goes with its window
    active_popup_code = 0;
    mnw.top_win = new_top_win;

    const float old_win_x = mnw.win_x, old_win_y = mnw.win_y;
    mnw.win_x = (float)intround((interface_dx - mnw.win_dx) / 2.0f);
    mnw.win_y = (float)intround((interface_dy - mnw.win_dy) / 2.0f);

    mnw.now_dragging = 0;
    mnw.mouse_clicked = 0;
    mnw.mouse_is_joy = 0;
    mnw.menux1[MNW_POPUP_MENU] = -1.0f;
    mnw.menuy1[MNW_POPUP_MENU] = -1.0f;
    mnw.menux2[MNW_POPUP_MENU] = -1.0f;
    mnw.menuy2[MNW_POPUP_MENU] = -1.0f;

    // Full-screen frames on screens larger than the interface start at its
    // origin (the companion programs keep their horizontal centring).
    if (mnw.win_x < 0.0f && !display_companion) mnw.win_x = 0.0f;
    if (mnw.win_y < 0.0f) mnw.win_y = 0.0f;
    // The pointer stays where it is on the screen: its place within the new
    // frame follows the frame's origin, so that a click made before the
    // pointer moves again (on an alert's button under a resting pointer) is
    // taken where it is.
    mnw.mx += old_win_x - mnw.win_x;
    mnw.my += old_win_y - mnw.win_y;

    // The background: the simulator's main screen shows the cockpit panel.
    if (new_top_win != 0 || display_companion) fill_scratch_background();
    if (new_top_win == -1) OGL_texbmp(-102, 0, -107, "intro.bmp");

    MACIBM_update_back_texes();
}

void MACIBM_update_back_texes()
{
    ren.tex_dx_tot[back_tex] = (float)back_tex_dim;
    ren.tex_dy_tot[back_tex] = (float)back_tex_dim;

    if (display_companion) {
        OGL_background_picture(nullptr, back_tex_dim);
        OGL_load_tex("background texture", back_tex, 0, -107, GL_RGBA, scratch_array);
        return;
    }

    const int v = MACIBM_cockpit_view_index();
    OGL_load_tex("background texture", back_tex, 0, -107, GL_RGBA,
                 mnw.top_win == 0 ? cockpit_array[v] : scratch_array);
    OGL_background_picture(mnw.top_win == 0 ? cockpit_array[v] : nullptr, back_tex_dim);
    mnw.look_up_mode = 1;
    mnw.look_up = mnw.look_up_CTR[v];
}

int MACIBM_close_box_click(int enter_close)
{
    const int win = mnw.top_win;
    if (win == 0 || (win >= 996 && win <= 999)) return 0;

    const bool top = mnw.my >= mnw.win_dy - 20.0f && mnw.my <= mnw.win_dy;
    const bool left = mnw.mx >= 0.0f && mnw.mx <= 25.0f;
    const bool right = mnw.mx >= mnw.win_dx - 25.0f && mnw.mx <= mnw.win_dx;
    if (!enter_close && !(top && (left || right))) return 0;

    // The pressed boxes are on screen while the window closes.
    BTN_zap_boxes(1);
    OGL_sbuf();

    const int instructor = platform_imports.instructor();
    MACIBM_startwind(instructor && win != 19 ? 19 : 0, "MACIBM_handleclick, close the window");
    return 1;
}

// A mouse-down or Return: the close boxes first, then the menu bar.
void MACIBM_handleclick(int enter_close)
{
    if (MACIBM_close_box_click(enter_close)) return;
    MACIBM_menu_click();
}
