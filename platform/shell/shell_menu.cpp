// The self-drawn menu bar: menu and item tables, the pull-down layout, the
// hover switch, the menu part of a click, and the drawing of the bar, the
// open pull-down and the pop-up list of a choice widget.
#include "platform/shell/shell.h"

#include <string>

#include "platform/widgets/widgets.h"
#include "platform/gl/gl.h"
#include "platform/hl_types.h"

float m_x1 = 0.0f, m_y1 = 0.0f, m_x2 = 0.0f, m_y2 = 0.0f;

namespace {

// The module's name in the alerts it raises.
const char* const menu_src = "Hl_MNW";

constexpr std::size_t menu_name_max = MENU_NAME_MAX;  // titles are cut, items refused from here on
constexpr float bar_first_x = 10.0f;                  // left edge of the first bar title
constexpr float bar_y1 = 750.0f;                      // the bar strip above y_off
constexpr float bar_y2 = 768.0f;
constexpr float edge_margin = 5.0f;  // pull-downs keep clear of the right and bottom edges
constexpr int column_items = 60;     // items per pull-down column

// Left edge of the next bar title.
float title_edge = bar_first_x;


bool menu_ok(int m) { return m >= 0 && m < MNW_MENUS; }
bool item_ok(int i) { return i >= 0 && i < MNW_ITEMS; }

bool starts_with(const std::string& s, char c) { return !s.empty() && s[0] == c; }
// Separator lines and zero-height rows can be neither highlighted nor chosen.
bool item_choosable(const std::string& s)
{
    return !s.empty() && s[0] != '-' && s[0] != '=';
}

bool inside(float x1, float y1, float x2, float y2, float x, float y)
{
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

void menu_fatal(const char* what, const std::string& text, int line)
{
    __MACIBM_alert(0, what, "", "", text, ALERT_FATAL, menu_src, line);
}

// Lays out every non-empty item of menu m from slot 0 on: rows hang below
// the previous slot, a new column every 60 items, and the whole pull-down
// moved back inside the interface area when it runs past its right or
// bottom edge. Row height and character width follow the flag of the item
// just added (`korean`).
void menu_layout(int m, bool korean)
{
    const float h = korean ? 14.0f : 12.0f;
    const float c = korean ? 14.0f : 7.0f;
    const std::string* names = stl.item_name[m];

    float w = 0.0f;
    for (int i = 0; i < MNW_ITEMS; i++)
        if (!names[i].empty()) {
            const float wi = float(names[i].size()) * c + 25.0f;
            if (wi > w) w = wi;
        }

    float* x1 = mnw.itemx1[m];
    float* y1 = mnw.itemy1[m];
    float* x2 = mnw.itemx2[m];
    float* y2 = mnw.itemy2[m];
    // An empty item takes no room: each item stands under the last one that
    // has a text (a runway list skips the runways that cannot be chosen).
    int prev = -1, first = 0;
    for (int i = 0; i < MNW_ITEMS; i++) {
        if (names[i].empty()) continue;
        const float s = starts_with(names[i], '-') ? 2.0f : starts_with(names[i], '=') ? 0.0f
                                                                                       : h;
        const int p = prev;
        prev = i;
        if (p < 0) {
            first = i;
            if (mnw.menu_prnt[m] == -1) {
                y1[i] = mnw.menuy1[m] - h;
                y2[i] = mnw.menuy1[m];
            } else {
                y1[i] = mnw.menuy1[m];
                y2[i] = mnw.menuy2[m];
            }
            x1[i] = mnw.menux1[m];
            x2[i] = mnw.menux1[m] + w;
        } else if (i % column_items == 0) {
            x1[i] = x1[p] + w;
            x2[i] = x2[p] + w;
            y1[i] = y1[first];
            y2[i] = y2[first];
        } else {
            const float top = y1[p];
            y1[i] = top - s;
            y2[i] = top;
            x1[i] = x1[p];
            x2[i] = x2[p];
        }
    }

    float dx = 0.0f, dy = 0.0f;
    for (int i = 0; i < MNW_ITEMS; i++) {
        if (names[i].empty()) continue;
        if (x2[i] + edge_margin - 1024.0f > dx) dx = x2[i] + edge_margin - 1024.0f;
        if (edge_margin - y1[i] > dy) dy = edge_margin - y1[i];
    }
    for (int i = 0; i < MNW_ITEMS; i++) {
        if (names[i].empty()) continue;
        if (dx > 0.0f) {
            x1[i] -= dx;
            x2[i] -= dx;
        }
        if (dy > 0.0f) {
            y1[i] += dy;
            y2[i] += dy;
        }
    }
}

// ---- drawing ------------------------------------------------------------

// The widget kit's pieces the menus are drawn from: the bar strip across the
// whole screen width, the pull-down's panel and the 9-by-9 marks.
void menu_bar_strip()
{
    BTN_frame1(BTN_BAR_MENU, float(mnw.x_res_now / 2) - mnw.x_off, mnw.y_off + 759.0f,
               float(mnw.x_res_now), 0);
}
void menu_panel(float x, float y, float dx, float dy) { BTN_frame2(BTN_FRAME_MENU, x, y, dx, dy, ""); }
void menu_element(float xc, float yc, float sc, float tc)
{
    BTN_util_element(xc, yc, sc, tc, 9.0f, 9.0f, BTN_COL_ELEMENT);
}

// Interface-texture cells of the menu marks (centres; 9 texels each way).
constexpr float mark_s = 109.0f, mark_t_on = 206.0f, mark_t_off = 187.0f;
constexpr float arrow_s = 167.0f, arrow_t = 187.0f;

// One item's text: the words at the left, and from the last '[' (when it is
// not the first character) the shortcut right-aligned. Korean texts are
// glyph pairs only and are never split.
void menu_item_text(int m, int i, int color, bool popup)
{
    const std::string& name = stl.item_name[m][i];
    const bool korean = mnw.is_korean[m][i] != 0;
    const int charset = korean ? OGL_FONT_KOREAN : OGL_FONT_PROP;
    const float x1 = mnw.itemx1[m][i], y1 = mnw.itemy1[m][i], x2 = mnw.itemx2[m][i];
    const std::size_t split = korean ? std::string::npos : name.rfind('[');
    const float left_x = x1 + (popup ? 3.0f : 18.0f);
    if (split == std::string::npos || split == 0) {
        OGL_string(color, left_x, y1 + 3.0f, name, 9999.0f, charset);
        return;
    }
    const std::string_view whole(name);
    const std::string_view right = whole.substr(split);
    OGL_string(color, left_x, y1 + 3.0f, whole.substr(0, split), 9999.0f, charset);
    OGL_string(color, x2 - str_dx(right) - 10.0f, y1 + 3.0f, right, 9999.0f, charset);
}

// The open pull-down (or the pop-up list).
void menu_draw_pulldown(int m)
{
    const std::string* names = stl.item_name[m];
    const bool popup = m == MNW_POPUP_MENU;

    m_x1 = m_y1 = 9999.0f;
    m_x2 = m_y2 = 0.0f;
    bool any = false;
    for (int i = 0; i < MNW_ITEMS; i++) {
        if (names[i].empty()) continue;
        any = true;
        if (mnw.itemx1[m][i] < m_x1) m_x1 = mnw.itemx1[m][i];
        if (mnw.itemy1[m][i] < m_y1) m_y1 = mnw.itemy1[m][i];
        if (mnw.itemx2[m][i] > m_x2) m_x2 = mnw.itemx2[m][i];
        if (mnw.itemy2[m][i] > m_y2) m_y2 = mnw.itemy2[m][i];
    }
    if (!any) m_x1 = m_y1 = m_x2 = m_y2 = 0.0f;

    // Whether each item is enabled, asked once per pass.
    static int enabled[MNW_ITEMS];
    int lit = -1;
    for (int i = 0; i < MNW_ITEMS; i++) {
        enabled[i] = 1;
        if (names[i].empty()) continue;
        enabled[i] = platform_imports.menu_enabled(m, i);
        if (item_choosable(names[i]) && enabled[i] &&
            inside(mnw.itemx1[m][i], mnw.itemy1[m][i], mnw.itemx2[m][i], mnw.itemy2[m][i] - 1.0f,
                   mnw.mx, mnw.my))
            lit = i;
    }

    menu_panel(m_x1, m_y1, m_x2 - m_x1, m_y2 - m_y1);
    if (mnw.menu_prnt[m] == -1)
        OGL_fillrect(30, 0.25f, mnw.menux1[m], mnw.menuy1[m], mnw.menux2[m] - mnw.menux1[m],
                     mnw.menuy2[m] - mnw.menuy1[m]);
    if (lit >= 0)
        OGL_fillrect(30, 0.25f, mnw.itemx1[m][lit], mnw.itemy1[m][lit],
                     mnw.itemx2[m][lit] - mnw.itemx1[m][lit], mnw.itemy2[m][lit] - mnw.itemy1[m][lit]);

    // Grooves between columns.
    for (int i = 1; i < MNW_ITEMS; i++) {
        if (names[i].empty() || mnw.itemx1[m][i] == mnw.itemx1[m][i - 1]) continue;
        const float x = mnw.itemx1[m][i];
        OGL_line(29, 1.0f, x - 1.0f, m_y1 - 1.0f, x - 1.0f, m_y2);
        OGL_line(31, 1.0f, x, m_y2, x, m_y1 - 1.0f);
    }

    for (int i = 0; i < MNW_ITEMS; i++) {
        if (names[i].empty()) continue;
        const float x1 = mnw.itemx1[m][i], y1 = mnw.itemy1[m][i], x2 = mnw.itemx2[m][i];
        if (starts_with(names[i], '-')) {
            OGL_line(29, 1.0f, x1, y1 + 1.0f, x2 - 1.0f, y1 + 1.0f);
            OGL_line(31, 1.0f, x1, y1, x2 - 1.0f, y1);
            continue;
        }
        menu_item_text(m, i, enabled[i] ? 32 : 33, popup);
        const int checked = platform_imports.menu_checked(m, i, mnw.item_code[m][i]);
        if (checked != -1) menu_element(x1 + 8.0f, y1 + 6.0f, mark_s, checked ? mark_t_on : mark_t_off);
    }

    // Arrows at the parent items of the sub-menus.
    for (int s = 0; s < MNW_MENUS; s++)
        if (mnw.menu_prnt[s] == m) menu_element(mnw.menux2[s] - 8.0f, mnw.menuy1[s] + 6.0f, arrow_s, arrow_t);
}

}  // namespace


void MACIBM_create_menu(int m, int i, std::string name)
{
    if (!menu_ok(m)) {
        menu_fatal("Menu index out of range in create_menu!", name, __LINE__);
        return;
    }
    if (i == 0) i = -1;
    if (i > 0 && !menu_ok(i / MNW_ITEMS)) {
        menu_fatal("Parent menu out of range in create_menu!", name, __LINE__);
        return;
    }
    if (name.size() > menu_name_max) name.resize(menu_name_max);
    stl.menu_name[m] = name;

    if (i < 0) {
        mnw.menu_prnt[m] = -1;
        if (m == 0) title_edge = bar_first_x;
        const float width = mnw.lang == LANG_KOREAN ? float(name.size() / 2) * 16.0f : str_dx(name);
        mnw.menux1[m] = title_edge;
        mnw.menux2[m] = title_edge + width + 20.0f;
        mnw.menuy1[m] = mnw.y_off + bar_y1;
        mnw.menuy2[m] = mnw.y_off + bar_y2;
        title_edge = mnw.menux2[m];
    } else {
        const int pm = i / MNW_ITEMS, pi = i % MNW_ITEMS;
        mnw.menu_prnt[m] = pm;
        mnw.menux1[m] = mnw.itemx1[pm][pi];
        mnw.menuy1[m] = mnw.itemy1[pm][pi];
        mnw.menux2[m] = mnw.itemx2[pm][pi];
        mnw.menuy2[m] = mnw.itemy2[pm][pi];
    }
}

void MACIBM_append_menu(int m, int i, int code, std::string name, int is_name)
{
    if (!menu_ok(m)) {
        menu_fatal("Menu index out of range in append_menu!", name, __LINE__);
        return;
    }
    if (!item_ok(i)) {
        menu_fatal("Item index out of range in append_menu!", name, __LINE__);
        return;
    }
    if (name.size() >= menu_name_max) {
        menu_fatal("Menu name too long in append_menu!", name, __LINE__);
        return;
    }
    const bool korean = mnw.lang == LANG_KOREAN && is_name == 0;
    stl.item_name[m][i] = std::move(name);
    mnw.item_code[m][i] = code;
    mnw.is_korean[m][i] = korean ? 1 : 0;
    menu_layout(m, korean);
}

void MACIBM_menu_hover()
{
    for (int m = 0; m < MNW_POPUP_MENU; m++) {
        if (mnw.menu_up < 0) return;
        if (mnw.menu_prnt[m] != -1 || m == mnw.menu_up) continue;
        if (inside(mnw.menux1[m], mnw.menuy1[m], mnw.menux2[m], mnw.menuy2[m], mnw.mx, mnw.my))
            MACIBM_handleclick(0);
    }
}

void MACIBM_menu_click()
{
    if (mnw.top_win == 0) {
        for (int m = 0; m < MNW_POPUP_MENU; m++) {
            if (mnw.menu_prnt[m] != -1 && mnw.menu_prnt[m] != mnw.menu_up) continue;
            if (!inside(mnw.menux1[m], mnw.menuy1[m], mnw.menux2[m], mnw.menuy2[m], mnw.mx, mnw.my))
                continue;
            mnw.menu_up = mnw.menu_up == m ? -1 : m;
            mnw.mouse_clicked = 0;
            return;
        }
    }
    const int m = mnw.menu_up;
    if (m < 0) return;
    if (!menu_ok(m)) {  // no such menu: nothing can be open
        mnw.menu_up = -1;
        return;
    }
    for (int i = 0; i < MNW_ITEMS; i++) {
        if (!item_choosable(stl.item_name[m][i])) continue;
        if (!inside(mnw.itemx1[m][i], mnw.itemy1[m][i], mnw.itemx2[m][i], mnw.itemy2[m][i], mnw.mx,
                    mnw.my))
            continue;
        const int code = mnw.item_code[m][i];
        // The menu closes and the click is used up before the command runs, so
        // that passes run by the command (an alert, a dialog) see neither.
        mnw.menu_up = -1;
        mnw.mouse_clicked = 0;
        if (platform_imports.menu_host_pick(code)) {
            if (m == MNW_POPUP_MENU) {
                popup_menu_select = i;
                select_popup_code = active_popup_code;
                active_popup_code = 0;
            } else {
                platform_imports.handlemenu(code);
            }
        }
        return;
    }
    mnw.menu_up = -1;
}

void MACIBM_draw_menus()
{
    const int up = mnw.menu_up;
    const bool up_ok = up == -1 || menu_ok(up);
    const bool bar = (mnw.top_win == 0 && (display_companion || mnw.my > mnw.y_off + bar_y1)) ||
                     (up != -1 && up != MNW_POPUP_MENU && up_ok);
    if (bar) {
        menu_bar_strip();
        const int charset = mnw.lang == LANG_KOREAN ? OGL_FONT_KOREAN : OGL_FONT_PROP;
        for (int m = 0; m < MNW_MENUS; m++)
            if (!stl.menu_name[m].empty() && mnw.menu_prnt[m] == -1)
                OGL_string(32, mnw.menux1[m] + 10.0f, mnw.menuy1[m] + 6.0f, stl.menu_name[m], 9999.0f,
                           charset);
    }
    if (up != -1 && up_ok) menu_draw_pulldown(up);
}
