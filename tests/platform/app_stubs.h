// The program's frame routine and command dispatchers as the platform tests
// see them: they record what reaches them. Defined once for the whole test
// program (app_stubs.cpp); include this header to read or steer them.
#pragma once

#include <vector>

struct app_key_call {
    int type;
    int key;
};

extern std::vector<app_key_call> g_app_keys;  // APPLICATION_handlekey calls, in order
extern std::vector<int> g_app_menus;          // APPLICATION_handlemenu codes, in order
extern int g_app_updates;                     // APPLICATION_update calls
// Runs inside every APPLICATION_update call when set.
extern void (*g_app_update_hook)();

// Forgets the calls and removes the hook.
void app_stubs_reset();
