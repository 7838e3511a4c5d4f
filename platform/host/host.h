// Our own layer over SDL2 and the other system libraries; the only place
// that includes their headers.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// Video: display modes, the one program window, its OpenGL context.
//
// There is one window per process. A display-mode change asked for before the
// window exists is remembered and the window is then created full screen in
// that mode; without a change the window is a borderless window at the
// position and size given.
// ---------------------------------------------------------------------------

// A display mode as the programs see it: bits per pixel count the bytes the
// mode stores per pixel (a 24-bit colour mode with 4-byte pixels is 32).
struct HOST_mode {
  int w;
  int h;
  int bits;
  int refresh;  // Hz, 0 when unknown
};

// Starts the video subsystem (idempotent). 1 on success.
int HOST_video_init();
// Ends the window, the context and the video subsystem.
void HOST_video_quit();

// The mode the first display is in now. 1 on success.
int HOST_current_mode(HOST_mode* m);
// The i-th mode the first display lists (0, 1, 2 ...). 0 past the last one.
int HOST_enum_mode(int i, HOST_mode* m);
// Switches the display to the mode (a full-screen window in that mode; when
// the window does not exist yet it is created that way). 1 when the system
// accepted it.
int HOST_change_mode(const HOST_mode* m);
// Gives the display its desktop mode back (leaves full screen).
void HOST_restore_mode();
// 1 while a mode change is in force.
int HOST_mode_changed();

// The pixel format the next window is created for: colour bits (16 or 32),
// depth bits, double buffering. The depth is a wish: when no visual has that
// many bits the closest smaller one is taken (32, 24, 16).
void HOST_pixel_format(int color_bits, int depth_bits, int double_buffer);

// Creates the program window, not yet shown; returns its handle (null on
// failure). A "create" message is queued for it before this returns.
void* HOST_create_window(const char* title, int x, int y, int w, int h);
// Shows the window (and queues its first "paint" message).
void HOST_show_window();
// Hides the window.
void HOST_hide_window();
// Resizes the window's drawing area (not while full screen).
void HOST_set_window_size(int w, int h);
// The window's drawing area in pixels.
void HOST_window_size(int* w, int* h);
// The window handle, null when there is none.
void* HOST_window();
// Destroys the context and the window.
void HOST_destroy_window();

// Creates the OpenGL context (compatibility profile) on the window and makes
// it current on the calling thread. 1 on success.
int HOST_create_gl_context();
// Makes the context current on the calling thread again. 1 on success.
int HOST_make_current();
// Depth bits of the pixel format the window got.
int HOST_depth_bits();
// An OpenGL entry point by name; null when the driver has none.
void* HOST_gl_proc(const char* name);
// Presents the back buffer.
void HOST_swap_buffers();

// Shows (1) or hides (0) the system cursor over the window.
void HOST_show_cursor(int show);

// The system's message box with one OK button; returns once it is closed.
// 1 when it was shown, 0 when there is no display to show it on (the caller
// then reports the text some other way).
int HOST_message_box(const char* title, const char* text);

// The text of the last failure of this layer (never null).
const char* HOST_error();

// ---------------------------------------------------------------------------
// Window messages. The layer hands the program's window procedure messages
// with the numbers and parameters the window procedure expects.
// ---------------------------------------------------------------------------

enum {
  HOST_WM_CREATE = 0x0001,
  HOST_WM_DESTROY = 0x0002,
  HOST_WM_PAINT = 0x000F,
  HOST_WM_CLOSE = 0x0010,
};

struct HOST_msg {
  void* window;
  uint32_t msg;
  uint64_t wparam;
  int64_t lparam;
};

// The program's window procedure.
typedef int64_t (*HOST_wndproc)(void* window, uint32_t msg, uint64_t wparam, int64_t lparam);
// Installs the window procedure (null removes it).
void HOST_set_window_proc(HOST_wndproc proc);
// Takes the next waiting message (after reading what the system has
// waiting). 1 when one was taken, 0 when none waits; never blocks.
int HOST_peek_message(HOST_msg* m);
// Hands the message to the window procedure. 1 when a procedure took it, 0
// when none is installed.
int HOST_dispatch_message(const HOST_msg* m);
// Queues a message behind the waiting ones.
void HOST_post_message(uint32_t msg, uint64_t wparam, int64_t lparam);

// ---------------------------------------------------------------------------
// The running program
// ---------------------------------------------------------------------------

// Writes the full path of the running program's file into buf, zero-terminated.
// Returns its length, or -1 when it cannot be found or does not fit in dim bytes.
int HOST_exe_path(char* buf, int dim);
