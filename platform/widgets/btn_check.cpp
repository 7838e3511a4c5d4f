// Check boxes, radio buttons and choice lists: the current item of a short
// list of texts, opening the whole list through the menu bar's pop-up menu.
#include <string>

#include "platform/shell/shell.h"
#include "platform/widgets/widgets.h"
#include "platform/io/io.h"
#include "platform/gl/gl.h"
#include "platform/hl_types.h"

namespace {

// Room between a choice list's box and its labels.
constexpr float textlist_label_gap = 3.0f;

}  // namespace

int BTN_bool(float x, float y, int* var, std::string label0, int is_radio)
{
    std::string left, right, help;
    label0to12h(label0, &left, &right, &help);

    const btn_elem& box = is_radio ? BTN_EL_RADIO_BOX : BTN_EL_CHECK_BOX;
    const btn_elem& mark = is_radio ? BTN_EL_RADIO_MARK : BTN_EL_CHECK_MARK;
    BTN_util_element_rect(x, y + 4.0f, box, BTN_COL_ELEMENT);
    if (*var) BTN_util_element_rect(x, y + 4.0f, mark, BTN_COL_MARK);

    BTN_util_draw_label(x - 12.0f, y, BTN_SIDE_RIGHT_ALIGN, left);
    BTN_util_draw_label(x + 12.0f, y, BTN_SIDE_LEFT_ALIGN, right);

    if (mnw.menu_up == -1 && mnw.mx >= x - 8.0f && mnw.mx <= x + 8.0f && mnw.my >= y - 4.0f &&
        mnw.my <= y + 12.0f) {
        stl.help_message = help;
        if (mnw.mouse_clicked) {
            *var = *var == 0 ? 1 : 0;
            return 1;
        }
    }
    return 0;
}

int BTN_is_int(float x, float y, int* var, int target, std::string label0)
{
    int boolval = *var == target ? 1 : 0;
    const int result = BTN_bool(x, y, &boolval, std::move(label0), 1);
    if (boolval == 1) *var = target;
    return result;
}

namespace {

constexpr int list_max_items = 100;
constexpr char list_separator = '-';
constexpr float popup_row_dy = 12.0f;
constexpr float screen_middle_y = 384.0f;  // the pop-up's fit test always spans this height

// Splits the item string into items; 0 after a fatal alert about it.
bool textlist_parse(const std::string& stl_list, const std::string& label0,
                    std::string (&items)[list_max_items], int* max_index)
{
    int count = 0;
    for (char c : stl_list) {
        if (c == '|') {
            __MACIBM_alert(0, "Found | char in text string!", stl_list, "", label0, ALERT_FATAL,
                           "HL_BTN", __LINE__);
            return false;
        }
        if (c == list_separator)
            count++;
        else if (c != BTN_LIST_HYPHEN)
            items[count] += c;
        else  // an item of the pop-up that begins with '-' would be drawn as a separator line
            items[count] += items[count].empty() ? ' ' : '-';
        if (count >= list_max_items) {
            __MACIBM_alert(0, "BTN_text_list overflow!", stl_list, "", label0, ALERT_FATAL, "HL_BTN",
                           __LINE__);
            return false;
        }
    }
    *max_index = count;
    return true;
}

bool in_box(float x1, float y1, float x2, float y2)
{
    return mnw.mx >= x1 && mnw.mx <= x2 && mnw.my >= y1 && mnw.my <= y2;
}

}  // namespace

int BTN_textlist(float x, float y, int* sel, std::string stl_list, std::string label0)
{
    std::string left, right, help;
    label0to12h(label0, &left, &right, &help);

    std::string items[list_max_items];
    int max_index = 0;
    if (!textlist_parse(stl_list, label0, items, &max_index)) return 0;

    if (*sel < 0) *sel = 0;
    if (*sel > max_index) *sel = max_index;

    int max_dx = 0;
    for (int i = 0; i <= max_index; i++) {
        const int w = (int)str_dx(items[i]);
        if (w > max_dx) max_dx = w;
    }
    // Half the widest item in whole units.
    const int half_dx = max_dx / 2;

    BTN_frame1(BTN_BAR_CHOICE, x + 10.0f, y + 5.0f, (float)(max_dx + 28), BTN_COL_MARK);
    // the labels keep a gap from the box (its art reaches 2 units past it)
    BTN_util_draw_label(x - half_dx - 5.0f - textlist_label_gap, y, BTN_SIDE_RIGHT_ALIGN, left);
    BTN_util_draw_label(x + half_dx + 25.0f + textlist_label_gap, y, BTN_SIDE_LEFT_ALIGN, right);

    const bool mouse_in = in_box(x - half_dx - 5.0f, y - 2.0f, x + half_dx + 25.0f, y + 8.0f);
    const int this_popup_code = (int)(y * 1024.0f + x);

    if (mnw.mouse_clicked && active_popup_code != this_popup_code && mouse_in)
        active_popup_code = this_popup_code;

    int retval = 0;
    if (select_popup_code == this_popup_code) {
        *sel = popup_menu_select;
        select_popup_code = 0;
        retval = 1;
    }

    if (active_popup_code == this_popup_code) {
        // The list lies over the widget with the current item's row level with
        // it, earlier items above, later ones below.
        const int s = *sel;
        const int m = MNW_POPUP_MENU;
        mnw.menu_up = m;
        mnw.menu_prnt[m] = -1;
        mnw.menux1[m] = x - half_dx - 3.0f;
        mnw.menuy1[m] = y - (float)(max_index - s) * popup_row_dy - 4.0f;
        mnw.menux2[m] = mnw.menux1[m] + max_dx + 8.0f;
        mnw.menuy2[m] = mnw.menuy1[m] + (float)(max_index + 1) * popup_row_dy + 2.0f;
        for (int i = 0; i < MNW_ITEMS; i++) stl.item_name[m][i].clear();
        float min_y = screen_middle_y, max_y = screen_middle_y;
        for (int i = 0; i <= max_index; i++) {
            stl.item_name[m][i] = items[i];
            mnw.item_code[m][i] = 0;
            mnw.is_korean[m][i] = 0;
            mnw.itemx1[m][i] = mnw.menux1[m];
            mnw.itemx2[m][i] = mnw.menux2[m];
            mnw.itemy1[m][i] = y - (float)(i - s) * popup_row_dy;
            mnw.itemy2[m][i] = mnw.itemy1[m][i] + popup_row_dy;
            if (mnw.itemy1[m][i] < min_y) min_y = mnw.itemy1[m][i];
            if (mnw.itemy2[m][i] > max_y) max_y = mnw.itemy2[m][i];
        }
        // A list reaching past the bottom or the top moves one row a frame back
        // onto the screen, the index moving with it.
        if (min_y < 0.0f) (*sel)++;
        if (max_y > (float)mnw.y_res_now) (*sel)--;
    } else {
        // A pick applied in this call may lie beyond the items; it is drawn
        // clamped, and stored clamped by the next call.
        int shown = *sel;
        if (shown < 0) shown = 0;
        if (shown > max_index) shown = max_index;
        const std::string& text = items[shown];
        OGL_string(BTN_COL_CHOICE, x - str_dx(text) / 2.0f, y, text, 9999.0f, OGL_FONT_PROP);
        if (mouse_in) stl.help_message = help;
    }
    return retval;
}
