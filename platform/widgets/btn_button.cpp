// Push buttons and file fields.
#include <string>

#include "platform/widgets/widgets.h"
#include "platform/io/io.h"
#include "platform/gl/gl.h"
#include "platform/hl_types.h"
#include "platform/shell/shell.h"

// Draws push buttons and file fields and tests the pointer against them in the same call, so a
// widget takes clicks only in passes where its caller draws it. No state is kept here: the pointer
// and the click come from the shared mnw fields, and the click flag is read but not cleared. The
// result is 1 when the widget was clicked, and the caller then acts on it.
int BTN_action(float x_center, float y_center, int pressed, int show_press, std::string label0)
{
    std::string left, right, help;
    label0to12h(label0, &left, &right, &help);

    // The bar is sized to the whole label string, whatever part is drawn.
    const float w = str_dx(label0);
    // The 21 extra units leave 10.5 on each side of the label: a 60 unit label gives an 81 unit
    // bar, clickable 40.5 units either way from x_center.
    const float dx_control = w + 21.0f;

    BTN_frame1(BTN_BAR_BUTTON, x_center, y_center, dx_control, BTN_COL_ELEMENT);
    if (pressed) BTN_frame1(BTN_BAR_BUTTON_DOWN, x_center, y_center, dx_control, BTN_COL_ELEMENT);
    BTN_util_draw_label(x_center - w / 2.0f, y_center - 4.0f, BTN_SIDE_ONE_LINE, left);

    // While a menu is open its clicks must not reach a button lying beneath it, hence the menu_up
    // test.
    if (mnw.menu_up == -1 && mnw.mouse_clicked && mnw.mx >= x_center - dx_control / 2.0f &&
        mnw.mx <= x_center + dx_control / 2.0f && mnw.my >= y_center - 10.0f &&
        mnw.my <= y_center + 10.0f) {
        if (!pressed && show_press) {
            // The pressed button is on screen while the caller's action runs.
            BTN_frame1(BTN_BAR_BUTTON_DOWN, x_center, y_center, dx_control, BTN_COL_ELEMENT);
            // The pressed bar was drawn over the label, so the label is drawn again.
            BTN_util_draw_label(x_center - w / 2.0f, y_center - 4.0f, BTN_SIDE_ONE_LINE, left);
            OGL_sbuf();
        }
        return 1;
    }
    return 0;
}

// Here pressed changes only the colours; the caller holds the on or off state and must change it
// when 1 comes back.
int BTN_small_action(float x_center, float y_center, int pressed, std::string_view label)
{
    const float x = x_center - BTN_SMALL_DX / 2.0f, y = y_center - BTN_SMALL_DY / 2.0f;
    OGL_grayrect(x, y, x + BTN_SMALL_DX, y + BTN_SMALL_DY, pressed ? 0.8f : 0.35f);
    OGL_framerect(pressed ? BTN_COL_MARK : BTN_COL_FIELD, 1.0f, x, y, BTN_SMALL_DX, BTN_SMALL_DY);
    OGL_string(pressed ? BTN_COL_TAB_ON : BTN_COL_LABEL, x_center - str_dx(label) / 2.0f, y_center - 4.0f, label,
               9999.0f, OGL_FONT_PROP);
    return mnw.menu_up == -1 && mnw.mouse_clicked && mnw.mx >= x && mnw.mx <= x + BTN_SMALL_DX && mnw.my >= y &&
           mnw.my <= y + BTN_SMALL_DY;
}

int BTN_select_file(float x, float y, std::string* stl_file, std::string* stl_path,
                    int file_type, int open_save, std::string label0)
{
    std::string left, right, help;
    label0to12h(label0, &left, &right, &help);

    BTN_util_draw_label(x - 28.0f - BTN_LABEL_GAP, y, BTN_SIDE_RIGHT_ALIGN, left);
    BTN_util_element_rect(x - 17.0f, y + 3.0f, BTN_EL_FILE_ICON, BTN_COL_ELEMENT);
    BTN_frame1(BTN_BAR_FIELD, x + 142.0f, y + 3.0f, 300.0f, BTN_COL_ELEMENT);

    // Only the icon opens the dialog; whether the user accepts or cancels, the
    // field was operated.
    int result = 0;
    if (mnw.mx >= x - 28.0f && mnw.mx <= x - 6.0f && mnw.my >= y - 8.0f && mnw.my <= y + 12.0f) {
        stl.help_message = help;
        if (mnw.mouse_clicked) {
            result = 1;
            platform_imports.opensave(open_save, file_type, stl_file, stl_path);
        }
    }

    // Drawn after the dialog call, so a newly chosen name shows in this same pass.
    OGL_string(BTN_COL_FIELD, x, y, *stl_file, 9999.0f, OGL_FONT_PROP);
    BTN_util_draw_label(x + 300.0f, y, BTN_SIDE_ONE_LINE, right);
    return result;
}

// Works on string copies and writes both back on every call, clicked or not. C_to_C is given no
// size, so both buffers need room for whatever comes back.
int BTN_select_file(float x, float y, char* c_file, char* c_path, int file_type, int open_save,
                    std::string label0)
{
    std::string file = c_file, path = c_path;
    const int result = BTN_select_file(x, y, &file, &path, file_type, open_save, std::move(label0));
    C_to_C(file.c_str(), c_file);
    C_to_C(path.c_str(), c_path);
    return result;
}
