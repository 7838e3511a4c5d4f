// The save-changes question of the editors: a window of its own, run by
// main-loop passes until it has an answer.
#include "platform/shell/shell.h"

#include <string>

#include "platform/gl/gl.h"
#include "platform/widgets/widgets.h"

namespace {

constexpr int prompt_win = 997;

int prompt_leave(int answer)
{
    MACIBM_startwind(0, "from MACIBM_nuke_alert");
    return answer;
}

}  // namespace

int MACIBM_nuke_alert(std::string name, int can_cancel)
{
    MACIBM_startwind(prompt_win, "from MACIBM_nuke_alert");
    for (;;) {
        if (mnw.top_win != prompt_win) return 3;
        // The program is closing: nothing is saved on a guess, and the
        // caller stops as on a cancel.
        if (g_done) return prompt_leave(3);

        const std::string message = stl.text[610] + " " + name + " " + stl.text[611];
        OGL_plot_background();
        BTN_fillwin(1, 19);
        OGL_string(37, 20.0f, 125.0f, message, mnw.win_dx - 40.0f, OGL_FONT_PROP);

        // One answer a pass, in this order.
        if (BTN_action(80.0f, 60.0f, 0, 1, stl.text[607])) return prompt_leave(1);
        if (BTN_action(80.0f, 25.0f, 0, 1, stl.text[608])) return prompt_leave(2);
        if (can_cancel && BTN_action(mnw.win_dx - 80.0f, 25.0f, 0, 1, stl.text[609])) return prompt_leave(3);

        MACIBM_event_proc();
    }
}
