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
// Puts a taken message back in front of the waiting ones: the next
// HOST_peek_message takes it again (dropped when the queue is full).
void HOST_put_back_message(const HOST_msg* m);

// ---------------------------------------------------------------------------
// The running program
// ---------------------------------------------------------------------------

// Writes the full path of the running program's file into buf, zero-terminated.
// Returns its length, or -1 when it cannot be found or does not fit in dim bytes.
int HOST_exe_path(char* buf, int dim);

// Asks the system to back the program's large fixed records (its zero-filled
// static storage) with large pages where it offers them: the first touch of
// each page costs a fault, and the records run to hundreds of megabytes. A
// hint only: contents and addresses stay as they are. Returns the bytes
// hinted, 0 where nothing was (no such storage, or the system declines).
// Every program linking the host layer asks once as it is loaded, before
// its records' constructors run.
long HOST_prefer_large_pages();

// ---------------------------------------------------------------------------
// Keyboard and mouse messages (host_events.cpp). Keys carry virtual-key
// codes in wparam: letters 0x41-0x5A, digits 0x30-0x39, F1-F12 0x70-0x7B,
// the arrows 0x25-0x28, the keypad digits 0x60-0x69, the punctuation keys
// 0xBA-0xC0 and 0xDB-0xDE, Shift 0x10, Control 0x11. Key repeat arrives as
// repeated key-downs. F10 and keys pressed with Alt held arrive as system
// keys. Mouse messages carry the pixel position in the drawing area, x in
// the low and y in the high 16 bits of lparam, y from the top.
// ---------------------------------------------------------------------------

enum {
    HOST_WM_KEYDOWN = 0x0100,
    HOST_WM_KEYUP = 0x0101,
    HOST_WM_SYSKEYDOWN = 0x0104,
    HOST_WM_SYSKEYUP = 0x0105,
    HOST_WM_MOUSEMOVE = 0x0200,
    HOST_WM_LBUTTONDOWN = 0x0201,
    HOST_WM_LBUTTONUP = 0x0202,
    HOST_WM_RBUTTONDOWN = 0x0204,
    HOST_WM_RBUTTONUP = 0x0205,
    HOST_WM_MBUTTONDOWN = 0x0207,
    HOST_WM_MBUTTONUP = 0x0208,
    HOST_WM_USER = 0x0400,
};

enum {
    HOST_VK_BACK = 0x08,
    HOST_VK_TAB = 0x09,
    HOST_VK_RETURN = 0x0D,
    HOST_VK_SHIFT = 0x10,
    HOST_VK_CONTROL = 0x11,
    HOST_VK_MENU = 0x12,  // Alt
    HOST_VK_ESCAPE = 0x1B,
    HOST_VK_LEFT = 0x25,
    HOST_VK_UP = 0x26,
    HOST_VK_RIGHT = 0x27,
    HOST_VK_DOWN = 0x28,
    HOST_VK_INSERT = 0x2D,
    HOST_VK_DELETE = 0x2E,
    HOST_VK_F1 = 0x70,
    HOST_VK_F10 = 0x79,
    HOST_VK_F12 = 0x7B,
};

// Turns a system keyboard or mouse event (an SDL_Event*) into the messages
// above, queued behind the waiting ones. 1 when it was such an event. Used
// by the message queue's translation.
int HOST_input_event_to_messages(const void* sdl_event);
// 1 while the key with virtual-key code vk is held, as of the last key
// message the layer translated (0 for codes outside 0 ... 255).
int HOST_key_held(int vk);
// Sets what HOST_key_held answers for vk until the next key message.
void HOST_set_key_held(int vk, int held);

// 1 while the system cursor is shown over the window.
int HOST_cursor_shown();

// Puts a keyboard or mouse event into the system's event queue, to arrive
// through HOST_peek_message like one the user made. key_name is the
// system's name of the key ("A", "2", "Up", "F5", "Keypad 1", "Return",
// "Left Shift"); the modifiers are those held with it. 1 when queued.
int HOST_push_key(int down, const char* key_name, int shift, int control, int alt);
int HOST_push_mouse_move(int x, int y);
// button 1 left, 2 middle, 3 right; clicks 2 for the second press of a
// double-click
int HOST_push_mouse_button(int down, int button, int x, int y, int clicks = 1);
// The pointer's place is told again with the next mouse event, moved or not:
// after the program put back a pointer position of its own (a closing alert
// gives back the one it found), a click where the pointer rests lands there.
void HOST_forget_pointer();

// ---------------------------------------------------------------------------
// Movie files (host_movie.cpp): a QuickTime-style .mov with one video track
// of JPEG frames. Results are 0 on success, else a negative error number.
// ---------------------------------------------------------------------------

struct HOST_movie;

// 1 when the JPEG encoder and the .mov writer are there.
int HOST_movie_available();
// Creates the file at path (an old file of that name is replaced) for frames
// of w x h pixels on a media time scale of time_scale units a second; *out
// receives the movie, null on failure.
int HOST_movie_create(const char* path, int w, int h, int time_scale, HOST_movie** out);
// Compresses one frame of w x h four-byte pixels A, R, G, B (the A byte is
// ignored; rows top down, row_bytes apart) and adds it to the track for
// `duration` time-scale units.
int HOST_movie_add_frame(HOST_movie* m, const unsigned char* argb, int row_bytes, int duration);
// Frames added so far.
int HOST_movie_frames(const HOST_movie* m);
// Writes what the file still lacks (its index), closes it and frees the
// movie, whether or not that succeeded.
int HOST_movie_finish(HOST_movie* m);

// ---------------------------------------------------------------------------
// Joysticks (host_joystick.cpp): up to four game controllers, read once a
// frame. A device's first eight axes stand for x, y, z, x rotation, y
// rotation, z rotation, slider 1 and slider 2, scaled to whole numbers
// -100 ... 100; its first four hats read 0, 4500 ... 31500 (hundredths of a
// degree from north, clockwise) or -1 centred; a button reads 0x80 when down.
// Devices plugged in later are opened into a free slot (a device arriving
// with all four slots taken displaces the one in slot 3, which is closed);
// a device pulled out is closed.
// ---------------------------------------------------------------------------

inline constexpr int HOST_JOY_SLOTS = 4;
inline constexpr int HOST_JOY_AXES = 8;
inline constexpr int HOST_JOY_HATS = 4;
inline constexpr int HOST_JOY_BUTTONS = 32;

struct HOST_joy_state {
    int present;                             // a device is open in this slot
    int has[HOST_JOY_AXES + HOST_JOY_HATS];  // axes 0-7 and hats 8-11 the device has
    int axis[HOST_JOY_AXES];                 // -100 ... 100
    int hat[HOST_JOY_HATS];                  // 0 ... 31500, -1 centred
    int num_buttons;                         // buttons read, at most HOST_JOY_BUTTONS
    unsigned char button[HOST_JOY_BUTTONS];  // 0x80 down, 0 up
};

// Starts the joystick service (reading in the background, no joystick
// events in the message queue) and opens the devices attached. 1 when the
// service runs.
int HOST_joy_init();
// Closes the devices and ends the service.
void HOST_joy_quit();
// Reads every device once (the frame's one update), opening newly attached
// devices and closing removed ones, into state[0 ... HOST_JOY_SLOTS-1].
// 0 when a device was pulled out since the last read: the caller skips the
// frame's input (state is then all absent).
int HOST_joy_update(HOST_joy_state* state);

// Test support: a software joystick the system treats as an attached game
// controller. Returns its handle (>= 0), or -1 when it could not be made.
int HOST_joy_attach_virtual(int axes, int hats, int buttons);
// Sets what it reports at the next read: an axis in -100 ... 100, a hat in
// hundredths of a degree (one of the eight directions, anything else
// centred), a button down (1) or up (0). 1 on success.
int HOST_joy_virtual_axis(int handle, int axis, int value);
int HOST_joy_virtual_hat(int handle, int hat, int centidegrees);
int HOST_joy_virtual_button(int handle, int button, int down);
// Pulls the software joystick out. 1 on success.
int HOST_joy_detach_virtual(int handle);

// ===========================================================================
// Sound and voice (host_sound.cpp, host_voice.cpp): one OpenAL Soft output
// with a source and a buffer per sound slot, and the espeak-ng voice played
// through it. Volumes are in hundredths of a decibel (gain 10^(mB/2000)),
// frequencies in Hz of playback rate for sounds recorded at 22050 Hz.
// ===========================================================================

inline constexpr int HOST_SOUND_SLOTS = 222;

// Opens the default output. 1 when it opened; 0 when there is none and a
// silent output stands in (slots and voice work, nothing is heard); -1 when
// not even that could be made.
int HOST_sound_open();
// Opens an output that mixes only when HOST_sound_render asks it to, 16-bit
// stereo at `rate` Hz. 1 on success (0 while another output is open).
int HOST_sound_open_loopback(int rate);
// Mixes `frames` stereo frames of the loopback output into out.
void HOST_sound_render(int16_t* out, int frames);
// 1 while an output is open.
int HOST_sound_is_open();
// Stops the voice, frees every slot and closes the output.
void HOST_sound_close();
// Gives the slot the sound (PCM, 1 or 2 channels of 8 or 16 bits at `rate`
// samples a second), replacing the one it had. 1 on success.
int HOST_sound_fill(int slot, const void* pcm, int bytes, int channels, int bits, int rate);
// Starts the slot (looping or once); one that sounds goes on untouched, a
// paused one resumes where it stood.
void HOST_sound_play(int slot, int loop);
// Pauses the slot.
void HOST_sound_stop(int slot);
void HOST_sound_volume(int slot, int millibels);
void HOST_sound_frequency(int slot, int hz);
// 1 while the slot sounds.
int HOST_sound_sounding(int slot);

// Starts the voice on the open output. 1 when it can speak.
int HOST_voice_open();
// Stops what is spoken and speaks the UTF-8 text in the background. 1 when
// the text was taken.
int HOST_voice_speak(const char* utf8);
// Stops what is spoken and forgets what was waiting.
void HOST_voice_cancel();
// 1 while text is being made or heard.
int HOST_voice_speaking();
// Ends the voice (HOST_sound_close does it too).
void HOST_voice_close();

// ---------------------------------------------------------------------------
// Serial port: the flight console's line, raw 9600 baud 8N1, reads that never
// wait, blocking writes.
// ---------------------------------------------------------------------------

// The step of HOST_serial_open that failed.
enum {
    HOST_SERIAL_OK = 0,
    HOST_SERIAL_PARAMS = 1,    // the line settings could not be built
    HOST_SERIAL_OPEN = 2,      // the device could not be opened (or is in use)
    HOST_SERIAL_STATE = 3,     // the line settings could not be applied
    HOST_SERIAL_TIMEOUTS = 4,  // the no-wait read setting could not be applied
    HOST_SERIAL_PURGE1 = 5,    // the four purges: pending writes, pending reads,
    HOST_SERIAL_PURGE2 = 6,    // the input buffer, the output buffer
    HOST_SERIAL_PURGE3 = 7,
    HOST_SERIAL_PURGE4 = 8
};

// The device of port 0 (first) or any other number (second): /dev/ttyS0 and
// /dev/ttyS1 unless set; an empty or null path sets the default back.
void HOST_serial_set_path(int port, const char* path);
const char* HOST_serial_path(int port);
// Opens the port's device exclusively as a raw line. The descriptor (>= 0),
// or -1 with *step the failing step and *err the system's errno.
int HOST_serial_open(int port, int* step, int* err);
// Writes all n bytes, waiting as needed: the count written, -1 on an error.
int HOST_serial_write(int fd, const unsigned char* b, int n);
// Reads what is waiting, at most n bytes, without waiting: the count (0 when
// nothing waits), -1 on an error.
int HOST_serial_read(int fd, unsigned char* b, int n);
void HOST_serial_close(int fd);

// ---------------------------------------------------------------------------
// Shared libraries loaded at run time (the plug-in manager).
// ---------------------------------------------------------------------------

// Loads the shared library at `path` with every symbol bound now and kept
// local. Refused, with the reason in `why` (at most why_len bytes): a path
// that is not absolute; a file that is not a regular file (a link too); a
// file or the folder holding it that the group or others may write, or that
// belongs to a user other than this one or the system's; a file that fails
// HOST_dll_elf_problem; a library the loader rejects. Returns the handle or
// null.
void* HOST_dll_open(const char* path, char* why, int why_len);
// Reads the open file `fd` of `size` bytes as the loader would map it: null
// when it is a shared library of this machine whose header, program
// headers, segments, section headers and sections all lie within the file,
// and whose dynamic section ends, names its symbols and names tables (names,
// symbols, hash tables, relocations, start and end calls) that lie in the
// file's bytes of its loaded segments, with relocations of kinds the loader
// applies, inside the loaded memory, of symbols in the table; else the
// reason ("cut short or damaged: ...").
const char* HOST_dll_elf_problem(int fd, uint64_t size);
// The address of the exported `name`; null for a null handle or a name the
// library does not export.
void* HOST_dll_symbol(void* handle, const char* name);
// Unloads a library HOST_dll_open gave (null: nothing).
void HOST_dll_close(void* handle);
