// An example plug-in manager: one menu item that switches a dark box with
// the indicated airspeed on and off in the last drawing phase, and sets the
// autopilot heading bug to 123 degrees (magnetic, as the pilot sets it) when
// it is switched on.
#include <cstdio>
#include <cstring>
#include <string>

#include "net/plugins/plg_abi.h"

namespace {

AVPMHooks* hooks = nullptr;
int menu = -1, item_code = 0, shown = 0;
AVPMGetFloat_f get_speed = nullptr;
void* speed_ref = nullptr;
AVPMSetFloat_f set_heading = nullptr;
void* heading_ref = nullptr;

}  // namespace

extern "C" {

int32_t AVPMInitializePlugins(const char*, AVPMHooks* h)
{
    hooks = h;
    if (!hooks || hooks->version != 2 || hooks->structSize < (int32_t)sizeof(AVPMHooks)) return 0;
    menu = hooks->CreateMenu(0, 0, "Example");
    item_code = hooks->AppendMenu(menu, 0, "Show the airspeed box", 0);
    hooks->DebugString("Example plug-in started.\n");
    return 1;
}

void AVPMShutdownPlugins()
{
    if (hooks) hooks->DebugString("Example plug-in stopped.\n");
}

void AVPMRegisterDataAccessor(const char* name, int32_t, int32_t, AVPMGetInt_f, AVPMSetInt_f,
                              AVPMGetFloat_f gf, AVPMSetFloat_f sf, AVPMGetDouble_f,
                              AVPMSetDouble_f, AVPMGetIntArray_f, AVPMSetIntArray_f,
                              AVPMGetFloatArray_f, AVPMSetFloatArray_f, AVPMGetBytes_f,
                              AVPMSetBytes_f, void* rr, void* wr)
{
    if (std::strcmp(name, "sim/flightmodel/position/indicated_airspeed") == 0) {
        get_speed = gf;
        speed_ref = rr;
    }
    if (std::strcmp(name, "sim/cockpit/autopilot/heading_mag") == 0) {
        set_heading = sf;
        heading_ref = wr;
    }
}

int32_t AVPMMenuHook(int32_t code)
{
    if (code != item_code || !hooks) return 1;
    shown = !shown;
    if (shown && set_heading) set_heading(heading_ref, 123.0f);
    return 0;
}

int32_t AVPMCheckMenuHook(int32_t m, int32_t item, int32_t* check)
{
    if (m != menu || item != 0) return 1;
    *check = shown;
    return 0;
}

int32_t AVPMDoDrawingHook(int32_t phase)
{
    if (phase != 18 || !shown || !hooks) return 1;
    hooks->DrawTranslucentDarkBox(20, 300, 320, 200);
    char text[128];
    std::snprintf(text, sizeof text, "sim/flightmodel/position/indicated_airspeed %.1f",
                  get_speed ? get_speed(speed_ref) : 0.0f);
    float white[3] = {1, 1, 1};
    hooks->DrawString(white, 30, 250, text, nullptr, 0);
    return 1;
}

}  // extern "C"
