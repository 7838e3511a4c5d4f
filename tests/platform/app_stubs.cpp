// The program's frame routine and command dispatchers for the platform
// tests: they record their calls.
#include "tests/platform/app_stubs.h"

#include "platform/shell/shell.h"

std::vector<app_key_call> g_app_keys;
std::vector<int> g_app_menus;
int g_app_updates = 0;
void (*g_app_update_hook)() = nullptr;

void app_stubs_reset()
{
    g_app_keys.clear();
    g_app_menus.clear();
    g_app_updates = 0;
    g_app_update_hook = nullptr;
}

// Under link wraps (the simulator's own routines may be linked in too).
extern "C" {
void __wrap__Z18APPLICATION_updatev()
{
    g_app_updates++;
    if (g_app_update_hook) g_app_update_hook();
}

void __wrap__Z21APPLICATION_handlekeyii(int key_type, int key) { g_app_keys.push_back({key_type, key}); }

void __wrap__Z22APPLICATION_handlemenui(int code) { g_app_menus.push_back(code); }
}
