// Keyboard and mouse events of the system turned into the window messages
// the program's window procedure takes, with virtual-key codes.
#include "platform/host/host.h"

#include <SDL2/SDL.h>

namespace {

// Which keys are held, by virtual-key code, as of the last key event.
unsigned char g_held[256];

// Where the last mouse message put the mouse; -1 before the first.
int g_last_x = -1;
int g_last_y = -1;

// The virtual-key code of the keys that are named by their place on the
// keyboard: digits, punctuation, keypad, the editing and function keys.
int vk_of_scancode(SDL_Scancode sc)
{
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return 0x31 + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return 0x30;
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 0x41 + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 0x70 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 0x61 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_KP_0: return 0x60;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x6A;
    case SDL_SCANCODE_KP_PLUS: return 0x6B;
    case SDL_SCANCODE_KP_MINUS: return 0x6D;
    case SDL_SCANCODE_KP_PERIOD: return 0x6E;
    case SDL_SCANCODE_KP_DIVIDE: return 0x6F;
    case SDL_SCANCODE_KP_ENTER: return 0x0D;
    case SDL_SCANCODE_RETURN: return 0x0D;
    case SDL_SCANCODE_RETURN2: return 0x0D;
    case SDL_SCANCODE_BACKSPACE: return 0x08;
    case SDL_SCANCODE_TAB: return 0x09;
    case SDL_SCANCODE_ESCAPE: return 0x1B;
    case SDL_SCANCODE_SPACE: return 0x20;
    case SDL_SCANCODE_PAGEUP: return 0x21;
    case SDL_SCANCODE_PAGEDOWN: return 0x22;
    case SDL_SCANCODE_END: return 0x23;
    case SDL_SCANCODE_HOME: return 0x24;
    case SDL_SCANCODE_LEFT: return 0x25;
    case SDL_SCANCODE_UP: return 0x26;
    case SDL_SCANCODE_RIGHT: return 0x27;
    case SDL_SCANCODE_DOWN: return 0x28;
    case SDL_SCANCODE_PRINTSCREEN: return 0x2C;
    case SDL_SCANCODE_INSERT: return 0x2D;
    case SDL_SCANCODE_DELETE: return 0x2E;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return 0x10;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return 0x11;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return 0x12;
    case SDL_SCANCODE_PAUSE: return 0x13;
    case SDL_SCANCODE_CAPSLOCK: return 0x14;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 0x90;
    case SDL_SCANCODE_SCROLLLOCK: return 0x91;
    case SDL_SCANCODE_SEMICOLON: return 0xBA;
    case SDL_SCANCODE_EQUALS: return 0xBB;
    case SDL_SCANCODE_COMMA: return 0xBC;
    case SDL_SCANCODE_MINUS: return 0xBD;
    case SDL_SCANCODE_PERIOD: return 0xBE;
    case SDL_SCANCODE_SLASH: return 0xBF;
    case SDL_SCANCODE_GRAVE: return 0xC0;
    case SDL_SCANCODE_LEFTBRACKET: return 0xDB;
    case SDL_SCANCODE_BACKSLASH: return 0xDC;
    case SDL_SCANCODE_RIGHTBRACKET: return 0xDD;
    case SDL_SCANCODE_APOSTROPHE: return 0xDE;
    case SDL_SCANCODE_NONUSBACKSLASH: return 0xE2;
    default: return 0;
    }
}

// Letters follow the keyboard layout (the key that types 'A' gives 0x41);
// every other key is named by its place.
int vk_of_key(const SDL_Keysym& k)
{
    if (k.sym >= SDLK_a && k.sym <= SDLK_z) return 0x41 + (k.sym - SDLK_a);
    return vk_of_scancode(k.scancode);
}

void note_modifiers(Uint16 mod)
{
    g_held[0x10] = (mod & KMOD_SHIFT) ? 1 : 0;
    g_held[0x11] = (mod & KMOD_CTRL) ? 1 : 0;
    g_held[0x12] = (mod & KMOD_ALT) ? 1 : 0;
}

int64_t mouse_lparam(int x, int y)
{
    return (int64_t)(((uint32_t)(y & 0xFFFF) << 16) | (uint32_t)(x & 0xFFFF));
}

void post_move_if_moved(int x, int y)
{
    if (x == g_last_x && y == g_last_y) return;
    g_last_x = x;
    g_last_y = y;
    HOST_post_message(HOST_WM_MOUSEMOVE, 0, mouse_lparam(x, y));
}

uint32_t button_message(Uint8 button, int down)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return down ? HOST_WM_LBUTTONDOWN : HOST_WM_LBUTTONUP;
    case SDL_BUTTON_RIGHT: return down ? HOST_WM_RBUTTONDOWN : HOST_WM_RBUTTONUP;
    case SDL_BUTTON_MIDDLE: return down ? HOST_WM_MBUTTONDOWN : HOST_WM_MBUTTONUP;
    default: return 0;
    }
}

}  // namespace

int HOST_input_event_to_messages(const void* sdl_event)
{
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdl_event);
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int down = e.type == SDL_KEYDOWN;
        note_modifiers(e.key.keysym.mod);
        const int vk = vk_of_key(e.key.keysym);
        if (vk == 0) return 1;
        g_held[vk] = down ? 1 : 0;
        // The key's scan code in bits 16-23, as the system's own messages
        // carry it; bit 30 on a repeat and on a release, bit 31 on a release.
        int64_t lparam = 1 | ((int64_t)(e.key.keysym.scancode & 0xFF) << 16);
        if (!down || e.key.repeat) lparam |= (int64_t)1 << 30;
        if (!down) lparam |= (int64_t)1 << 31;
        // F10 and Alt combinations are the system's keys.
        const int system = vk == HOST_VK_F10 || g_held[0x12];
        uint32_t msg;
        if (down)
            msg = system ? HOST_WM_SYSKEYDOWN : HOST_WM_KEYDOWN;
        else
            msg = system ? HOST_WM_SYSKEYUP : HOST_WM_KEYUP;
        HOST_post_message(msg, (uint64_t)vk, lparam);
        return 1;
    }
    case SDL_MOUSEMOTION:
        post_move_if_moved(e.motion.x, e.motion.y);
        return 1;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int down = e.type == SDL_MOUSEBUTTONDOWN;
        const uint32_t msg = button_message(e.button.button, down);
        if (msg == 0) return 1;
        // The system tells of a move before a click at another place. A press
        // carries the system's count of quick clicks on the spot (2 for the
        // second of a double-click).
        post_move_if_moved(e.button.x, e.button.y);
        HOST_post_message(msg, down ? (uint64_t)e.button.clicks : 0, mouse_lparam(e.button.x, e.button.y));
        return 1;
    }
    case SDL_MOUSEWHEEL:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
        return 1;  // not used: keys come as virtual-key codes
    default:
        return 0;
    }
}

void HOST_forget_pointer()
{
    g_last_x = -1;
    g_last_y = -1;
}

int HOST_key_held(int vk)
{
    if (vk < 0 || vk > 255) return 0;
    return g_held[vk];
}

void HOST_set_key_held(int vk, int held)
{
    if (vk < 0 || vk > 255) return;
    g_held[vk] = held ? 1 : 0;
}

int HOST_cursor_shown()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return 1;
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE ? 1 : 0;
}

namespace {

int push(SDL_Event& e)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
    SDL_Window* w = static_cast<SDL_Window*>(HOST_window());
    const Uint32 id = w ? SDL_GetWindowID(w) : 0;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: e.key.windowID = id; break;
    case SDL_MOUSEMOTION: e.motion.windowID = id; break;
    default: e.button.windowID = id; break;
    }
    return SDL_PushEvent(&e) == 1 ? 1 : 0;
}

}  // namespace

int HOST_push_key(int down, const char* key_name, int shift, int control, int alt)
{
    const SDL_Scancode sc = SDL_GetScancodeFromName(key_name ? key_name : "");
    if (sc == SDL_SCANCODE_UNKNOWN) return 0;
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    Uint16 mod = 0;
    if (shift) mod |= KMOD_LSHIFT;
    if (control) mod |= KMOD_LCTRL;
    if (alt) mod |= KMOD_LALT;
    e.key.keysym.mod = mod;
    return push(e);
}

int HOST_push_mouse_move(int x, int y)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return push(e);
}

int HOST_push_mouse_button(int down, int button, int x, int y, int clicks)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = (Uint8)button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = (Uint8)(clicks < 1 ? 1 : clicks > 255 ? 255
                                                            : clicks);
    e.button.x = x;
    e.button.y = y;
    return push(e);
}
