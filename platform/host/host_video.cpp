// Display modes, the program window and its OpenGL context over SDL2.
#include "platform/host/host.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

namespace {

// Runs one window on display 0 with at most one OpenGL context, all held in the file's own
// variables. Pixel format and display mode are stored first and take effect when the window is
// created, so they have to be set before that; a mode change also reaches a window that already
// exists. The context needs the window, and teardown runs the other way: context, window, then the
// video subsystem. Calls that need SDL video start it themselves.
SDL_Window* g_win = nullptr;
SDL_GLContext g_ctx = nullptr;
int g_video_up = 0;

int g_color_bits = 32;
int g_depth_bits = 32;
int g_double_buffer = 1;
// The depth size requested in the attempt that produced the window; 0 until a window has been
// created.
int g_got_depth = 0;

// The mode asked for by HOST_change_mode, applied to the window.
int g_mode_pending = 0;
SDL_DisplayMode g_mode = {};

// Holds the latest recorded failure. Successful calls do not clear it, so it means something only
// right after a call that reported one.
char g_err[512] = "";

void set_err(const char* what)
{
    snprintf(g_err, sizeof g_err, "%s: %s", what, SDL_GetError());
}

int mode_bits(Uint32 format)
{
    // What a mode stores per pixel: RGB888 keeps 4 bytes and counts as 32.
    int bytes = SDL_BYTESPERPIXEL(format);
    // RGB565 takes 2 bytes and gives 16. A format with no whole byte per pixel falls back to its
    // bit count.
    return bytes > 0 ? bytes * 8 : (int)SDL_BITSPERPIXEL(format);
}

void to_host(const SDL_DisplayMode& s, HOST_mode* m)
{
    m->w = s.w;
    m->h = s.h;
    m->bits = mode_bits(s.format);
    m->refresh = s.refresh_rate;
}

void set_gl_attributes(int depth)
{
    // Attributes persist between window attempts, so each depth try starts again from SDL's
    // defaults.
    SDL_GL_ResetAttributes();
    if (g_color_bits <= 16) {
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    } else {
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, g_double_buffer ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

}  // namespace

const char* HOST_error() { return g_err; }

int HOST_video_init()
{
    // SDL counts subsystem starts; this flag keeps it to one start, matched by the single quit in
    // HOST_video_quit.
    if (g_video_up) return 1;
    // Keeps a full-screen window up when it loses focus. Both hints are set before the video start
    // so that they hold from the beginning.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        set_err("video start");
        return 0;
    }
    g_video_up = 1;
    return 1;
}

void HOST_video_quit()
{
    HOST_destroy_window();
    if (g_video_up) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_video_up = 0;
    g_mode_pending = 0;
}

int HOST_current_mode(HOST_mode* m)
{
    if (!HOST_video_init()) return 0;
    SDL_DisplayMode s;
    if (SDL_GetCurrentDisplayMode(0, &s) != 0) {
        set_err("current display mode");
        return 0;
    }
    to_host(s, m);
    return 1;
}

int HOST_enum_mode(int i, HOST_mode* m)
{
    if (!HOST_video_init() || i < 0) return 0;
    // A failed count is negative, so it ends the enumeration just as running past the last mode
    // does.
    if (i >= SDL_GetNumDisplayModes(0)) return 0;
    SDL_DisplayMode s;
    if (SDL_GetDisplayMode(0, i, &s) != 0) return 0;
    to_host(s, m);
    return 1;
}

int HOST_change_mode(const HOST_mode* m)
{
    if (!HOST_video_init()) return 0;
    // Find the listed mode again to carry the system's own pixel format.
    SDL_DisplayMode want = {};
    int found = 0;
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n && !found; i++) {
        SDL_DisplayMode s;
        if (SDL_GetDisplayMode(0, i, &s) != 0) continue;
        // A refresh of 0 accepts any rate, and the first listed match wins.
        if (s.w == m->w && s.h == m->h && mode_bits(s.format) == m->bits &&
            (m->refresh == 0 || s.refresh_rate == m->refresh)) {
            want = s;
            found = 1;
        }
    }
    if (!found) {
        snprintf(g_err, sizeof g_err, "no display mode %dx%dx%d", m->w, m->h, m->bits);
        return 0;
    }
    // Kept even without a window: HOST_create_window later reads it and opens full screen in this
    // mode.
    g_mode = want;
    g_mode_pending = 1;
    if (g_win) {
        if (SDL_SetWindowDisplayMode(g_win, &g_mode) != 0 ||
            SDL_SetWindowFullscreen(g_win, SDL_WINDOW_FULLSCREEN) != 0) {
            set_err("display mode change");
            g_mode_pending = 0;
            return 0;
        }
    }
    return 1;
}

void HOST_restore_mode()
{
    // The stored mode stays in g_mode but is ignored once the pending flag is 0, so the next
    // window is borderless.
    if (g_win && (SDL_GetWindowFlags(g_win) & SDL_WINDOW_FULLSCREEN))
        SDL_SetWindowFullscreen(g_win, 0);
    g_mode_pending = 0;
}

int HOST_mode_changed() { return g_mode_pending; }

void HOST_pixel_format(int color_bits, int depth_bits, int double_buffer)
{
    // Only stored here; an existing window keeps its format until it is destroyed and created
    // again.
    g_color_bits = color_bits;
    g_depth_bits = depth_bits;
    g_double_buffer = double_buffer;
}

void* HOST_create_window(const char* title, int x, int y, int w, int h)
{
    if (g_win) {
        snprintf(g_err, sizeof g_err, "the window exists already");
        return nullptr;
    }
    if (!HOST_video_init()) return nullptr;
    // Created hidden, so nothing appears until HOST_show_window.
    Uint32 sdl_flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (g_mode_pending)
        sdl_flags |= SDL_WINDOW_FULLSCREEN;
    else
        sdl_flags |= SDL_WINDOW_BORDERLESS;

    // The closest pixel format: the depth asked for, else the next smaller.
    static const int depths[] = {32, 24, 16};
    for (int d : depths) {
        // A request for 24 skips 32, then tries 24 and 16. A request below 16 still tries 16, so
        // at least one attempt is made.
        if (d > g_depth_bits && d != 16) continue;
        set_gl_attributes(d);
        g_win = SDL_CreateWindow(title, x, y, w, h, sdl_flags);
        if (g_win) {
            g_got_depth = d;
            break;
        }
    }
    if (!g_win) {
        set_err("window creation");
        return nullptr;
    }
    if (g_mode_pending && SDL_SetWindowDisplayMode(g_win, &g_mode) != 0) {
        // Record the error before destroying the window, since later SDL calls may replace SDL's
        // error text. Clearing g_win lets the caller try again.
        set_err("display mode change");
        SDL_DestroyWindow(g_win);
        g_win = nullptr;
        return nullptr;
    }
    HOST_post_message(HOST_WM_CREATE, 0, 0);
    return g_win;
}

void HOST_show_window()
{
    if (!g_win) return;
    // Read before showing, because showing sets the flag. A paint message therefore follows each
    // change from hidden to shown, not repeated calls.
    int first = !(SDL_GetWindowFlags(g_win) & SDL_WINDOW_SHOWN);
    SDL_ShowWindow(g_win);
    if (first) HOST_post_message(HOST_WM_PAINT, 0, 0);
}

void HOST_hide_window()
{
    if (g_win) SDL_HideWindow(g_win);
}

void HOST_set_window_size(int w, int h)
{
    if (!g_win) return;
    int cw = 0, ch = 0;
    SDL_GL_GetDrawableSize(g_win, &cw, &ch);
    if (cw == w && ch == h) return;
    SDL_SetWindowSize(g_win, w, h);
    // Let the window system settle the new size, then have the driver look at
    // the drawable again (it does so when the buffers are swapped).
    for (int i = 0; i < 200; i++) {
        // Pumping lets the resize be processed while leaving events queued for the normal reader.
        // With 200 rounds of 5 ms the wait ends after about a second even if the size never
        // matches.
        SDL_PumpEvents();
        SDL_GL_GetDrawableSize(g_win, &cw, &ch);
        if (cw == w && ch == h) break;
        SDL_Delay(5);
    }
    if (g_ctx) SDL_GL_SwapWindow(g_win);
}

void HOST_window_size(int* w, int* h)
{
    *w = 0;
    *h = 0;
    if (g_win) SDL_GL_GetDrawableSize(g_win, w, h);
}

void* HOST_window() { return g_win; }

void HOST_destroy_window()
{
    // The context is released and deleted while its window still exists. The pending mode is left
    // alone, so a window created afterwards returns to the same mode.
    if (g_ctx) {
        SDL_GL_MakeCurrent(g_win, nullptr);
        SDL_GL_DeleteContext(g_ctx);
        g_ctx = nullptr;
    }
    if (g_win) {
        SDL_DestroyWindow(g_win);
        g_win = nullptr;
    }
}

int HOST_create_gl_context()
{
    if (!g_win) {
        snprintf(g_err, sizeof g_err, "no window for the OpenGL context");
        return 0;
    }
    // A repeated call reuses the existing context and only makes it current again.
    if (g_ctx) return HOST_make_current();
    g_ctx = SDL_GL_CreateContext(g_win);
    if (!g_ctx) {
        set_err("OpenGL context");
        return 0;
    }
    return HOST_make_current();
}

int HOST_make_current()
{
    if (!g_win || !g_ctx) return 0;
    if (SDL_GL_MakeCurrent(g_win, g_ctx) != 0) {
        set_err("OpenGL make current");
        return 0;
    }
    return 1;
}

int HOST_depth_bits() { return g_got_depth; }

void* HOST_gl_proc(const char* name)
{
    if (!g_video_up) return nullptr;
    return SDL_GL_GetProcAddress(name);
}

void HOST_swap_buffers()
{
    if (g_win) SDL_GL_SwapWindow(g_win);
}

void HOST_show_cursor(int show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

int HOST_message_box(const char* title, const char* text)
{
    // A hidden window is not used as parent; the box then stands alone.
    SDL_Window* parent = (g_win && (SDL_GetWindowFlags(g_win) & SDL_WINDOW_SHOWN)) ? g_win : nullptr;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text, parent) == 0 ? 1 : 0;
}
