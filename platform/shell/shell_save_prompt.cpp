// The save-changes question of the editors: a window of its own, run by
// main-loop passes until it has an answer.
#include "platform/shell/shell.h"

#include <string>

#include "platform/gl/gl.h"
#include "platform/widgets/widgets.h"

namespace {

constexpr int prompt_win = 997;

// The question's loop: the message over up to three answers (an empty label
// has no button); `closed` when another window takes the screen or the
// program is closing. The screen goes back to back_win on an answer.
int prompt_run(const std::string& message, const std::string* labels, int closed, int back_win)
{
    MACIBM_startwind(prompt_win, "from MACIBM_nuke_alert");
    auto leave = [back_win](int answer) {
        MACIBM_startwind(back_win, "from MACIBM_nuke_alert");
        return answer;
    };
    for (;;) {
        if (mnw.top_win != prompt_win) return closed;
        // The program is closing: nothing is done on a guess, and the
        // caller stops as on a cancel.
        if (g_done) return leave(closed);

        OGL_plot_background();
        BTN_fillwin(1, 19);
        OGL_string(37, 20.0f, 125.0f, message, mnw.win_dx - 40.0f, OGL_FONT_PROP);

        // One answer a pass, in this order.
        if (BTN_action(80.0f, 60.0f, 0, 1, labels[0])) return leave(1);
        if (BTN_action(80.0f, 25.0f, 0, 1, labels[1])) return leave(2);
        if (!labels[2].empty() && BTN_action(mnw.win_dx - 80.0f, 25.0f, 0, 1, labels[2])) return leave(3);

        MACIBM_event_proc();
    }
}

}  // namespace

int MACIBM_nuke_alert(std::string name, int can_cancel)
{
    const std::string labels[3] = {stl.text[607], stl.text[608], can_cancel ? stl.text[609] : std::string()};
    return prompt_run(stl.text[610] + " " + name + " " + stl.text[611], labels, 3, 0);
}

int MACIBM_ask(const std::string& message, const std::string& yes, const std::string& no, int back_win)
{
    const std::string labels[3] = {yes, no, std::string()};
    return prompt_run(message, labels, 2, back_win);
}
