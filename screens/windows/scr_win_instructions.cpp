// Window 21: the instructions, five tabs of four paragraphs each from the
// text table, so they follow the chosen language. The tab chosen last is
// kept in the settings and shown when the window opens again.
#include "platform/platform.h"
#include "records/rec_stg.h"
#include "screens/screens.h"

namespace {

constexpr int ins_tabs = 5;
constexpr int ins_paragraphs = 4;
constexpr int ins_first_label = 896;
constexpr int ins_first_paragraph = 901;

}  // namespace

void manage_ins()
{
    BTN_fillwin(1, BTN_BAR_TABS);
    BTN_frame2(BTN_FRAME_PANEL, 20.0f, 20.0f, mnw.win_dx - 40.0f, mnw.win_dy - 82.0f, "");

    for (int i = 0; i < ins_tabs; i++) BTN_tab(i, 0, &stg.insW_tab, stl.text[ins_first_label + i]);

    // A tab number from a damaged setting shows the table's first entries
    // rather than reading past the paragraphs.
    const int tab = stg.insW_tab;
    const int first = tab >= 0 && tab < ins_tabs ? ins_first_paragraph + ins_paragraphs * tab : 0;
    for (int k = 0; k < ins_paragraphs; k++)
        OGL_string(40, 30.0f, mnw.win_dy - 92.0f - 30.0f * (float)k, stl.text[first + k],
                   mnw.win_dx - 70.0f, OGL_FONT_PROP);
}
