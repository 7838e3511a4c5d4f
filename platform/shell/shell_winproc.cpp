// The window procedure: window messages into the input fields of mnw, the
// key translation into the program's key model, and the typing buffer.
#include "platform/shell/shell.h"

#include <cstring>

#include "platform/gl/gl.h"
#include "platform/hl_types.h"
#include "platform/host/host.h"

int have_done_first_update = 0;

namespace {

// Special codes of the keys that pass as key type 1.
constexpr int code_left = 0x7B00;
constexpr int code_up = 0x7E00;
constexpr int code_right = 0x7C00;
constexpr int code_down = 0x7D00;
constexpr int code_tab = 0x3000;
// Arrows with Shift held.
constexpr int code_shift_up = 50000;
constexpr int code_shift_left = 50001;
constexpr int code_shift_down = 50002;
constexpr int code_shift_right = 50003;

// Function key numbers: F1 ... F9, Insert (in place of F10), F11, F12.
constexpr int fkey_first = 50;
constexpr int fkey_shift = 12;

// The windows the text-entry keys never reach the program in: the file
// dialogs, where they type a file's name.
constexpr int open_dialog_window = 998;
constexpr int save_dialog_window = 999;
// The boxes that stand over a screen until answered (the alert, the
// save-changes question): keys pressed meanwhile answer the box only and
// never reach the program's own commands.
constexpr int alert_window = 996;
constexpr int save_changes_window = 997;

int special_code(unsigned int vk)
{
    switch (vk) {
    case HOST_VK_LEFT: return code_left;
    case HOST_VK_UP: return code_up;
    case HOST_VK_RIGHT: return code_right;
    case HOST_VK_DOWN: return code_down;
    case 0x61: return 0x5300;  // keypad 1 ... 6
    case 0x62: return 0x5400;
    case 0x63: return 0x5500;
    case 0x64: return 0x5600;
    case 0x65: return 0x5700;
    case 0x66: return 0x5800;
    case 0x68: return 0x5B00;  // keypad 8
    case HOST_VK_TAB: return code_tab;
    default: return 0;
    }
}

// The number of a function key (0 ... 11), or -1.
int function_key(unsigned int vk)
{
    if (vk >= 0x70 && vk <= 0x78) return (int)(vk - 0x70);  // F1 ... F9
    if (vk == HOST_VK_INSERT) return 9;                     // serves as F10
    if (vk == 0x7A) return 10;                              // F11
    if (vk == 0x7B) return 11;                              // F12
    return -1;
}

bool is_arrow(unsigned int vk) { return vk >= HOST_VK_LEFT && vk <= HOST_VK_DOWN; }

// Tab, the arrows and keypad 1 ... 6 and 8.
bool is_special_type(unsigned int vk) { return special_code(vk) != 0; }

// The punctuation keys' shifted characters.
int punctuation(unsigned int vk)
{
    switch (vk) {
    case 0xBD: return '_';
    case 0xBB: return '+';
    case 0xDB: return '{';
    case 0xDD: return '}';
    case 0xBA: return ':';
    case 0xBC: return '<';
    case 0xBE: return '>';
    case 0xBF: return '?';
    case 0xC0: return '`';
    case 0xDC: return '\\';
    default: return -1;
    }
}

int with_shift(int c)
{
    switch (c) {
    case '1': return '!';
    case '2': return '@';
    case '3': return '#';
    case '4': return '$';
    case '5': return '%';
    case '6': return '^';
    case '7': return '&';
    case '8': return '*';
    case '9': return '(';
    case '0': return ')';
    case '`': return '~';
    case '\\': return '|';
    default: return c;
    }
}

int without_shift(int c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    switch (c) {
    case '_': return '-';
    case '+': return '=';
    case '{': return '[';
    case '}': return ']';
    case ':': return ';';
    case '<': return ',';
    case '>': return '.';
    case '?': return '/';
    case '~': return '`';
    case '|': return '\\';
    default: return c;
    }
}

// The keys that end text entry and are never typed.
bool ends_entry(int chr_key, unsigned int vk)
{
    return chr_key == '+' || chr_key == '=' || chr_key == '-' || chr_key == '_' || is_arrow(vk) ||
           vk == HOST_VK_TAB;
}

int key_hook_passes(uint32_t msg, uint64_t wparam, int64_t lparam)
{
    return platform_imports.key_press_hook(msg, wparam, lparam) != 0;
}

int mouse_hook_passes(int down)
{
    return platform_imports.mouse_click_hook((int)mnw.mx, (int)mnw.my, down) != 0;
}

}  // namespace

void MACIBM_handlekey(unsigned int param)
{
    const unsigned int vk = param;
    int int_key = special_code(vk);
    int chr_key = (int)(vk & 0xFF);
    const bool shift = HOST_key_held(HOST_VK_SHIFT) != 0;
    const bool control = HOST_key_held(HOST_VK_CONTROL) != 0;

    const int p = punctuation(vk);
    if (p >= 0) chr_key = p;
    if (mnw.lang == 1 && vk == 0x36) chr_key = '_';  // French: the '6' key
    chr_key = shift ? with_shift(chr_key) : without_shift(chr_key);

    const bool box_up = mnw.top_win == alert_window || mnw.top_win == save_changes_window;
    const int f = function_key(vk);
    if (f >= 0 && box_up) return;
    if (f >= 0) {
        platform_imports.handlekey(4, fkey_first + f + (shift ? fkey_shift : 0));
        return;
    }

    int key_type = control ? 3 : 0;
    if (is_special_type(vk)) key_type = 1;
    if (shift) {
        switch (vk) {
        case HOST_VK_UP: int_key = code_shift_up; break;
        case HOST_VK_LEFT: int_key = code_shift_left; break;
        case HOST_VK_DOWN: int_key = code_shift_down; break;
        case HOST_VK_RIGHT: int_key = code_shift_right; break;
        default: break;
        }
    }

    // Return in a field of a set-up window ends the typing there, as leaving
    // the field does, so the window can check the value and show why it
    // refuses it; the next Return closes the window.
    if (vk == HOST_VK_RETURN && mnw.entry_field >= 0 && mnw.top_win > 0 && mnw.top_win < alert_window) {
        mnw.entry_field = -1;
        mnw.key_pressed = chr_key & 0xFF;
        return;
    }

    if (vk == HOST_VK_RETURN) return_hit = 1;

    const bool entry_end = ends_entry(chr_key, vk);
    if (entry_end) mnw.entry_field = -1;

    mnw.key_pressed = chr_key & 0xFF;

    // the file dialogs take typing as a file name, never as commands
    if (mnw.top_win != save_dialog_window && mnw.top_win != open_dialog_window && mnw.entry_field < 0 && !box_up)
        platform_imports.handlekey(key_type, key_type == 1 ? int_key : chr_key);

    if (entry_end) return;

    // The typing buffer keeps at most CS_DIM - 1 characters: once full, each
    // further key replaces the last one, and the erasing keys take off the
    // last one there is.
    const size_t len = strnlen(g_cs_input, CS_DIM - 1);
    if (box_up) {
        // the box takes no typing: the buffer stays as the screen below left it
    } else if (vk == HOST_VK_BACK || vk == HOST_VK_DELETE) {
        if (len > 0) g_cs_input[len - 1] = 0;
    } else if (vk != HOST_VK_SHIFT && vk != HOST_VK_RETURN && vk != HOST_VK_ESCAPE) {
        const size_t at = len > (size_t)CS_DIM - 2 ? CS_DIM - 2 : len;
        g_cs_input[at] = (char)chr_key;
        g_cs_input[at + 1] = 0;
    }

    if (return_hit) MACIBM_handleclick(1);
}

int64_t IBM_handlewin(void* wind, uint32_t uMsg, uint64_t wparam, int64_t lparam)
{
    switch (uMsg) {
    case HOST_WM_CREATE:
        have_created_ibm_win = 1;
        break;
    case HOST_WM_DESTROY:
        MACIBM_startwind(0, "from update event");
        break;
    case HOST_WM_CLOSE:
        // Closed from the desktop: the program ends normally, unless it holds
        // work to ask about first.
        platform_imports.close_request();
        break;
    case HOST_WM_PAINT:
        // The first paint sets the screen up. Later ones come whenever another
        // window has passed over this one: every pass draws the whole screen
        // anyway, and setting it up again would drop a held button, close an
        // open menu and end the typing in an entry field.
        if (!mnw.paused && !have_done_first_update) {
            void* const saved_dc = active_dc;
            active_dc = wind ? wind : mnw.window;
            MACIBM_startwind(mnw.top_win, "from update event");
            active_dc = saved_dc;
            have_done_first_update = 1;
        }
        break;
    case HOST_WM_KEYDOWN:
        if (key_hook_passes(uMsg, wparam, lparam)) {
            MACIBM_handlekey((unsigned int)(wparam & 0xFFFF));
            mnw.key_hit = 1;
            mnw.any_key_is_down = 1;
        }
        break;
    case HOST_WM_KEYUP:
        if (key_hook_passes(uMsg, wparam, lparam)) {
            platform_imports.stop_fire();
            mnw.any_key_is_down = 0;
        }
        break;
    case HOST_WM_MOUSEMOVE: {
        const float x = (float)(lparam & 0xFFFF);
        const float y = (float)((lparam >> 16) & 0xFFFF);
        const float scale = mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f;
        mnw.mx = x / scale - mnw.win_x - mnw.x_off;
        mnw.my = ((float)mnw.y_res_now - y) / scale - mnw.win_y;
        break;
    }
    case HOST_WM_LBUTTONDOWN:
    case HOST_WM_RBUTTONDOWN:
        if (mouse_hook_passes(1)) {
            mnw.mouse_clicked = 1;
            mnw.mouse_double = wparam >= 2 ? 1 : 0;
            MACIBM_handleclick(0);
        }
        break;
    case HOST_WM_LBUTTONUP:
    case HOST_WM_RBUTTONUP:
        if (mouse_hook_passes(0)) mnw.mouse_lifted = 1;
        break;
    default:
        break;
    }
    return 0;
}
