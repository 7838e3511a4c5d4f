// Game controllers through SDL's joystick service: four device slots, read
// once a frame without the event queue, devices opened and closed as they
// come and go.
#include "platform/host/host.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>

namespace {

// Keeps game controllers open in HOST_JOY_SLOTS slots and turns their axes, hats and buttons into
// plain state records. HOST_joy_init starts the service and takes the devices already there;
// HOST_joy_update then closes what has gone, opens what has come and reads the open slots. While
// the service is down, an update just zeroes the records. Test devices are driven through handles
// into a table of their own, and their input comes back through the slots like that of a real
// device.
bool g_joy_up = false;
SDL_Joystick* g_slot[HOST_JOY_SLOTS];
// Instance numbers only grow: a device above this one has not been seen yet.
// A device seen before but not open (displaced from slot 3) stays closed.
SDL_JoystickID g_last_seen = -1;

// The software joysticks made for tests, by handle.
constexpr int JOY_VIRTUAL_MAX = 16;
// A null joy marks a free entry. The instance number is kept because device indexes shift as
// devices come and go.
struct joy_virtual {
    SDL_Joystick* joy;
    SDL_JoystickID id;
};
joy_virtual g_virtual[JOY_VIRTUAL_MAX];

void joy_close_slot(int s)
{
    if (g_slot[s]) SDL_JoystickClose(g_slot[s]);
    g_slot[s] = nullptr;
}

// Opens the devices that arrived since the last look, in the system's order.
void joy_open_new()
{
    const int n = SDL_NumJoysticks();
    for (int i = 0; i < n; i++) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (id < 0 || id <= g_last_seen) continue;
        // Noted before the open, so a device that fails to open is not tried again on each update.
        g_last_seen = id;
        int s = 0;
        while (s < HOST_JOY_SLOTS && g_slot[s]) s++;
        // With all slots taken, the newcomer replaces the device in the last one and the earlier
        // slots keep theirs.
        if (s == HOST_JOY_SLOTS) {
            s = HOST_JOY_SLOTS - 1;
            joy_close_slot(s);
        }
        g_slot[s] = SDL_JoystickOpen(i);
    }
}

// Hundredths of a degree clockwise from up, so right is 9000. A centred hat gives -1.
int joy_hat_centidegrees(Uint8 h)
{
    switch (h) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return -1;
    }
}

// Only the eight exact directions count: 4500 is up and right, while 4600 or -1 centres the hat.
Uint8 joy_hat_bits(int centidegrees)
{
    switch (centidegrees) {
    case 0: return SDL_HAT_UP;
    case 4500: return SDL_HAT_RIGHTUP;
    case 9000: return SDL_HAT_RIGHT;
    case 13500: return SDL_HAT_RIGHTDOWN;
    case 18000: return SDL_HAT_DOWN;
    case 22500: return SDL_HAT_LEFTDOWN;
    case 27000: return SDL_HAT_LEFT;
    case 31500: return SDL_HAT_LEFTUP;
    default: return SDL_HAT_CENTERED;
    }
}

void joy_read(SDL_Joystick* j, HOST_joy_state* st)
{
    std::memset(st, 0, sizeof *st);
    st->present = 1;
    int na = SDL_JoystickNumAxes(j);
    if (na > HOST_JOY_AXES) na = HOST_JOY_AXES;
    for (int a = 0; a < na; a++) {
        st->has[a] = 1;
        // Scales to percent: 16384 gives 50, and -32768 gives -100.003, which rounds to -100.
        const long v = std::lround(SDL_JoystickGetAxis(j, a) * (100.0 / 32767.0));
        st->axis[a] = (int)(v < -100 ? -100 : v > 100 ? 100
                                                      : v);
    }
    int nh = SDL_JoystickNumHats(j);
    if (nh > HOST_JOY_HATS) nh = HOST_JOY_HATS;
    // The zero left by memset would mean up, so hats the device lacks are marked centred.
    for (int h = 0; h < HOST_JOY_HATS; h++) st->hat[h] = -1;
    for (int h = 0; h < nh; h++) {
        // The hat flags follow the axis flags in has.
        st->has[HOST_JOY_AXES + h] = 1;
        st->hat[h] = joy_hat_centidegrees(SDL_JoystickGetHat(j, h));
    }
    int nb = SDL_JoystickNumButtons(j);
    // SDL reports a failed count as negative. The loops above simply do not run then, but this
    // count is stored.
    if (nb < 0) nb = 0;
    if (nb > HOST_JOY_BUTTONS) nb = HOST_JOY_BUTTONS;
    st->num_buttons = nb;
    for (int b = 0; b < nb; b++) st->button[b] = SDL_JoystickGetButton(j, b) ? 0x80 : 0;
}

SDL_Joystick* joy_virtual_of(int handle)
{
    if (handle < 0 || handle >= JOY_VIRTUAL_MAX) return nullptr;
    return g_virtual[handle].joy;
}

}  // namespace

int HOST_joy_init()
{
    if (g_joy_up) return 1;
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return 0;
    // read by HOST_joy_update alone, once a frame
    SDL_JoystickEventState(SDL_IGNORE);
    g_joy_up = true;
    SDL_JoystickUpdate();
    joy_open_new();
    return 1;
}

void HOST_joy_quit()
{
    if (!g_joy_up) return;
    for (int s = 0; s < HOST_JOY_SLOTS; s++) joy_close_slot(s);
    for (joy_virtual& v : g_virtual) {
        // SDL counts opens, so a test device held both here and in a slot needs both closes.
        if (v.joy) SDL_JoystickClose(v.joy);
        v.joy = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    g_joy_up = false;
    // Lets the next HOST_joy_init open devices again, whatever their instance numbers.
    g_last_seen = -1;
}

// Expects room for HOST_JOY_SLOTS records. The call that finds a device gone returns 0 with all
// records zeroed, also those of devices still attached; a later call reads them again.
int HOST_joy_update(HOST_joy_state* state)
{
    std::memset(state, 0, sizeof(HOST_joy_state) * HOST_JOY_SLOTS);
    if (!g_joy_up) return 1;
    SDL_JoystickUpdate();
    int lost = 0;
    for (int s = 0; s < HOST_JOY_SLOTS; s++)
        if (g_slot[s] && !SDL_JoystickGetAttached(g_slot[s])) {
            joy_close_slot(s);
            lost = 1;
        }
    // Runs after the closes and before the early return, so a newcomer can take a slot freed in
    // this same call.
    joy_open_new();
    if (lost) return 0;
    for (int s = 0; s < HOST_JOY_SLOTS; s++)
        if (g_slot[s]) joy_read(g_slot[s], &state[s]);
    return 1;
}

// Returns a handle for the calls below, not a slot number, or -1. The device gets its slot at the
// next HOST_joy_update.
int HOST_joy_attach_virtual(int axes, int hats, int buttons)
{
    if (!g_joy_up && !HOST_joy_init()) return -1;
    int h = 0;
    while (h < JOY_VIRTUAL_MAX && g_virtual[h].joy) h++;
    if (h == JOY_VIRTUAL_MAX) return -1;
    // SDL takes the buttons before the hats, unlike this function's own parameters.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, hats);
    if (index < 0) return -1;
    SDL_Joystick* j = SDL_JoystickOpen(index);
    if (!j) {
        SDL_JoystickDetachVirtual(index);
        return -1;
    }
    g_virtual[h].joy = j;
    g_virtual[h].id = SDL_JoystickInstanceID(j);
    return h;
}

int HOST_joy_virtual_axis(int handle, int axis, int value)
{
    SDL_Joystick* j = joy_virtual_of(handle);
    if (!j) return 0;
    if (value < -100) value = -100;
    if (value > 100) value = 100;
    // 25 becomes 8191.75, rounded to 8192, which joy_read turns back into 25.
    const Sint16 v = (Sint16)std::lround(value * (32767.0 / 100.0));
    return SDL_JoystickSetVirtualAxis(j, axis, v) == 0;
}

int HOST_joy_virtual_hat(int handle, int hat, int centidegrees)
{
    SDL_Joystick* j = joy_virtual_of(handle);
    if (!j) return 0;
    return SDL_JoystickSetVirtualHat(j, hat, joy_hat_bits(centidegrees)) == 0;
}

int HOST_joy_virtual_button(int handle, int button, int down)
{
    SDL_Joystick* j = joy_virtual_of(handle);
    if (!j) return 0;
    return SDL_JoystickSetVirtualButton(j, button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

int HOST_joy_detach_virtual(int handle)
{
    SDL_Joystick* j = joy_virtual_of(handle);
    if (!j) return 0;
    const SDL_JoystickID id = g_virtual[handle].id;
    int ok = 0;
    const int n = SDL_NumJoysticks();
    // Detaching needs the current device index, so it is looked up by instance number.
    for (int i = 0; i < n; i++)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) ok = SDL_JoystickDetachVirtual(i) == 0;
    // Drops only the handle's own open; a slot holding the device is closed by the next
    // HOST_joy_update. The handle becomes free even if the detach failed.
    SDL_JoystickClose(j);
    g_virtual[handle].joy = nullptr;
    return ok;
}
