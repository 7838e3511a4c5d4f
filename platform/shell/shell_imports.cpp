// The table of what the platform calls above itself, with the neutral
// entries a program that fills none of it runs with: no frame, keys or
// menus of its own, no simulator services, every menu item enabled and
// unmarked, the window's close ending the program, the real clock, no
// system message box and the platform's own file dialog.
#include "platform/shell/shell.h"

#include "platform/hl_types.h"
#include "platform/hl_util.h"
#include "platform/widgets/widgets.h"

namespace {

void no_update() {}
void no_key(int, int) {}
void no_menu(int) {}
void no_records() {}
int no_prefs_block(int, int) { return 1; }
void paths_as_they_are(int, std::string*, std::string*, std::string*, std::string*, std::string*, float,
                       float) {}
void no_pan_zoom(int) {}
int program_takes_key(uint32_t, uint64_t, int64_t) { return 1; }
int program_takes_click(int, int, int) { return 1; }
void nothing() {}
void no_stage(int) {}
int not_there() { return 0; }
int menu_enabled_default(int, int) { return 1; }
int menu_checked_default(int, int, int) { return -1; }
int menu_host_pick_default(int) { return 1; }
void no_reload(int) {}
void no_startwind(int, int, const std::string&) {}
int no_screen_frame(int, std::string*, float*, float*) { return 0; }
void program_ends() { g_done = 1; }
int no_message_box(const char*, const char*) { return 0; }

}  // namespace

platform_imports_struct platform_imports = {
    .program = APP_SIMULATOR,
    .update = no_update,
    .handlekey = no_key,
    .handlemenu = no_menu,
    .clear_records = no_records,
    .prefs_block = no_prefs_block,
    .border_get_tex_paths = paths_as_they_are,
    .handle_pan_zoom = no_pan_zoom,
    .key_press_hook = program_takes_key,
    .mouse_click_hook = program_takes_click,
    .stop_fire = nothing,
    .pass_begin = nothing,
    .pass_end = nothing,
    .start_services = no_stage,
    .stop_services = no_stage,
    .menu_enabled = menu_enabled_default,
    .menu_checked = menu_checked_default,
    .menu_host_pick = menu_host_pick_default,
    .lang_reload = no_reload,
    .startwind = no_startwind,
    .screen_frame = no_screen_frame,
    .instructor = not_there,
    .close_request = program_ends,
    .time_source = time_sec,
    .message_box = no_message_box,
    .opensave = dialog_opensave,
};
