// The big name list: 21 rows of a long list of airports, navaids or folder
// entries centred on the selection, with a scroll bar and, for airports and
// navaids, a name and an identifier search field.
#include <cmath>
#include <cstring>
#include <string>

#include "platform/shell/shell.h"
#include "platform/widgets/widgets.h"
#include "platform/hl_inline.h"
#include "platform/gl/gl.h"
#include "platform/io/io.h"
#include "platform/hl_types.h"
#include "platform/hl_util.h"
#include "records/rec_region.h"
#include "records/rec_env.h"
#include "records/rec_navdb.h"

namespace {

constexpr int rows_most_each_side = 10;
constexpr float row_dy_unscaled = 10.0f;

// The rows' step, in units. Ten units hold a row's letters with a pixel
// between a descender and the capitals of the row below; drawn smaller
// (the interface scaled down to a small window) that pixel is filtered away
// and the rows run into each other, so they stand at least ten pixels apart.
float row_dy()
{
    const float s = mnw.xy_scale;
    if (!(s > 0.0f) || s >= 1.0f) return row_dy_unscaled;
    return std::ceil(row_dy_unscaled / s);
}

// The rows shown above and below the middle one: as many as the panel holds
// at the step, at most ten.
int rows_each_side()
{
    const int fit = (int)std::floor((io_y_top - 6.0f) / row_dy());
    return fit < rows_most_each_side ? fit : rows_most_each_side;
}
constexpr int name_field = 0;   // entry_field of the name search
constexpr int ident_field = 1;  // entry_field of the identifier search
constexpr int ident_chars = 4;
constexpr float no_wrap = 9999.0f;

bool has_search(int win_type)
{
    return win_type == BTN_LIST_NAVAIDS || win_type == BTN_LIST_AIRPORTS;
}

bool is_file_list(int win_type)
{
    return win_type == BTN_LIST_FILES || win_type == BTN_LIST_OPEN || win_type == BTN_LIST_SAVE;
}

// The name and identifier of entry i; an index beyond the container reads
// as an empty entry. False for a list type that has no rows.
bool entry_of(int win_type, int i, std::string* name, std::string* ident)
{
    name->clear();
    ident->clear();
    if (win_type == BTN_LIST_NAVAIDS) {
        if (i >= 0 && i < (int)vec_nav.size()) {
            const vec_nav_struct& n = vec_nav[i];
            *name = n.nav_name;
            ident->assign(n.nav_id, strnlen(n.nav_id, sizeof n.nav_id));
        }
        return true;
    }
    if (win_type == BTN_LIST_AIRPORTS) {
        if (i >= 0 && i < (int)vec_apt.size()) {
            const vec_apt_struct& a = vec_apt[i];
            *name = a.apt_name;
            ident->assign(a.apt_id, strnlen(a.apt_id, sizeof a.apt_id));
        }
        return true;
    }
    if (is_file_list(win_type)) {
        if (i >= 0 && i < G_FILES) *name = g_file[i];
        return true;
    }
    return false;
}

// Texel column of the icon centre of a folder-entry kind; 0 for none.
float file_icon_s(int kind)
{
    switch (kind) {
    case 1: return 40.0f;   // folder
    case 4: return 54.0f;   // aircraft
    case 2: return 68.0f;   // airfoil
    case 17: return 82.0f;  // scenery tile
    case 3: return 96.0f;   // weapon
    case 6: return 110.0f;  // situation
    case 7: return 124.0f;  // replay
    case 9: return 138.0f;  // flight plan
    case 5: return 152.0f;  // object
    default: return 0.0f;
    }
}

// A copy of a text in lower case, through the 500-character buffer that
// refuses longer texts.
std::string lower_copy(const std::string& s)
{
    char buf[CS_DIM];
    C_to_C(s.c_str(), buf);
    for (char* c = buf; *c; c++) xchr_to_lower(c);
    return buf;
}

// The first index from 0 on, in the order the list shows, whose name begins
// with `text` (ignoring case); -1 when none up to ind2 does. The lists are
// not sorted by name, so a match is the only landing that means anything.
int name_search(int win_type, const char* text, int ind2)
{
    const std::string key = lower_copy(text);
    std::string name, ident;
    for (int i = 0; i <= ind2; i++) {
        entry_of(win_type, i, &name, &ident);
        if (lower_copy(name).compare(0, key.size(), key) == 0) return i;
    }
    return -1;
}

bool mouse_in(float x1, float y1, float x2, float y2)
{
    return mnw.mx >= x1 && mnw.mx <= x2 && mnw.my >= y1 && mnw.my <= y2;
}

// The search fields below the panel: their boxes, choosing one by a click,
// the search run by a typed key, the typed text and its caret.
void search_fields(int win_type, float x, float y, int* ctr_index, int ind2, char* str_input,
                   int* retval)
{
    BTN_frame1(BTN_BAR_FIELD, x + 116.0f, y - 128.0f, 232.0f, BTN_COL_ELEMENT);
    BTN_frame1(BTN_BAR_FIELD, x + 260.0f, y - 128.0f, 40.0f, BTN_COL_ELEMENT);

    if (mnw.mouse_clicked && mouse_in(x, y - 138.0f, x + 232.0f, y - 118.0f)) {
        mnw.entry_field = name_field;
        str_input[0] = 0;
        *retval = 1;
    }
    if (mnw.mouse_clicked && mouse_in(x + 240.0f, y - 138.0f, x + 280.0f, y - 118.0f)) {
        mnw.entry_field = ident_field;
        str_input[0] = 0;
        *retval = 1;
    }

    const int field = mnw.entry_field;
    if (field != name_field && field != ident_field) return;

    if (field == ident_field) {
        if (strlen(str_input) > (size_t)ident_chars) str_input[ident_chars] = 0;
        for (char* c = str_input; *c; c++) xchr_to_upper(c);
    }
    if (mnw.key_hit) {
        if (field == ident_field) {
            *ctr_index = 0;
            get_index_from_id(str_input, mnw.search_type, ctr_index, 0.0f, 0.0f);
        } else {
            // a text no name begins with leaves the selection where it is
            const int found = name_search(win_type, str_input, ind2);
            if (found >= 0) *ctr_index = found;
        }
    }
    const float t = field == ident_field ? 246.0f : 6.0f;
    OGL_string(BTN_COL_FIELD, x + t, y - 132.0f, str_input, no_wrap, OGL_FONT_PROP);
    const float c = x + t + str_dx(str_input);
    OGL_line(BTN_COL_FIELD, mnw.pulse_alpha, c, y - 126.0f, c, y - 132.0f);
}

}  // namespace

int BTN_big_name_list(int win_type, float x, float y, int* ctr_index, int* hil_index, int ind1,
                      int ind2, char* str_input)
{
    x = (float)intround(x);
    y = (float)intround(y);

    BTN_frame2(BTN_FRAME_LIST, x, y + io_y_bot, io_dx, io_dy, "");

    int retval = 0;
    if (ind2 < ind1) return 0;

    if (ind2 > ind1) BTN_vert_slider(x + io_dx + 16.0f, y + io_y_bot, y + io_y_top, ind1, ind2, ctr_index);

    if (mouse_in(x, y + io_y_bot, x + io_dx, y + io_y_top)) {
        const int r = intround((mnw.my - y) / row_dy());
        *hil_index = *ctr_index - r;
        if (mnw.mouse_clicked) {
            *ctr_index = *hil_index;
            retval = 1;
        }
    }

    // The airfoil editor's list shows both columns but has no search.
    if (has_search(win_type) && platform_imports.program != APP_AIRFOIL_EDITOR)
        search_fields(win_type, x, y, ctr_index, ind2, str_input, &retval);

    std::string name, ident;
    const float step = row_dy();
    const int side = rows_each_side();
    for (int j = -side; j <= side; j++) {
        const int i = *ctr_index + j;
        if (i < ind1 || i > ind2) continue;
        if (!entry_of(win_type, i, &name, &ident)) {
            __MACIBM_alert(0, "Bad big_name_list type!", "", "", "", ALERT_FATAL, "HL_BTN", 986);
            return 0;
        }
        const float row_y = y - step * (float)j;
        OGL_string(BTN_COL_FIELD, x + 20.0f, row_y - 3.0f, name, no_wrap, OGL_FONT_PROP);
        if (has_search(win_type)) {
            OGL_string(BTN_COL_FIELD, x + 242.0f, row_y - 3.0f, ident, no_wrap, OGL_FONT_PROP);
        } else if (i >= 0 && i < G_FILES) {
            const float s = file_icon_s(g_file_type[i]);
            if (s > 0.0f) BTN_util_element(x + 10.0f, row_y, s, 63.0f, 6.0f, 6.0f, BTN_COL_MARK);
        }
        if (i == *hil_index) OGL_fillrect(15, 0.25f, x + 18.0f, row_y - step * 0.5f, 258.0f, step);
    }

    OGL_framerect(BTN_COL_FIELD, 1.0f, x + 18.0f, y - step * 0.5f, 258.0f, step + 1.0f);

    *ctr_index = intlim(*ctr_index, ind1, ind2);
    *hil_index = intlim(*hil_index, ind1, ind2);
    return retval;
}
