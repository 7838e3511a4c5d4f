// The messages a call shows the user, caught on the main thread: each one
// goes to the system box (as before the window has its OpenGL context),
// which answers it at once. A fatal alert still ends the test program.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/hl_types.h"
#include "platform/shell/shell.h"

inline std::vector<std::string>& shown_messages_list()
{
    static std::vector<std::string> list;
    return list;
}

inline std::vector<std::string> shown_messages(const std::function<void()>& f)
{
    shown_messages_list().clear();
    const auto kept_box = platform_imports.message_box;
    const int kept_gl = g_OGL_inited;
    platform_imports.message_box = [](const char*, const char* text) {
        shown_messages_list().emplace_back(text);
        return 1;
    };
    g_OGL_inited = 0;
    f();
    g_OGL_inited = kept_gl;
    platform_imports.message_box = kept_box;
    return shown_messages_list();
}
