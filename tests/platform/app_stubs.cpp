// The program's frame routine and command dispatchers for the platform
// tests: they record their calls.
#include "tests/platform/app_stubs.h"

#include "platform/shell/shell.h"

std::vector<app_key_call> g_app_keys;
std::vector<int> g_app_menus;
int g_app_updates = 0;
void (*g_app_update_hook)() = nullptr;

void app_stubs_reset() {
  g_app_keys.clear();
  g_app_menus.clear();
  g_app_updates = 0;
  g_app_update_hook = nullptr;
}

void APPLICATION_update() {
  g_app_updates++;
  if (g_app_update_hook) g_app_update_hook();
}

void APPLICATION_handlekey(int key_type, int key) { g_app_keys.push_back({key_type, key}); }

void APPLICATION_handlemenu(int code) { g_app_menus.push_back(code); }
