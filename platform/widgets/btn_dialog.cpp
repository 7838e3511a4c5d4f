// The open/save dialog: a modal window (998 open, 999 save) of its own that
// lists one folder at a time for a file type, with a menu of the folders
// above and below, a name field and a cancel button. It runs main-loop
// passes itself until the user chooses, cancels or leaves.
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/widgets/widgets.h"
#include "platform/gl/gl.h"
#include "platform/io/io.h"
#include "platform/shell/shell.h"
#include "platform/hl_inline.h"
#include "platform/hl_types.h"
#include "platform/hl_util.h"

namespace {

constexpr int win_open = 998;
constexpr int win_save = 999;
constexpr int type_folder = 1;
constexpr int type_fdr = 20;
constexpr std::size_t save_name_max = 30;
constexpr int escape_key = 0x1B;
constexpr int menu_paths_max = 100;
constexpr std::size_t menu_text_max = 500;
constexpr float no_wrap = 9999.0f;
// The list's left edge and middle row.
constexpr float list_x = 20.0f;
constexpr float list_y = 180.0f;
// Text-table entries of the message for a name a folder holds.
constexpr int txt_name_is_folder = 651;
constexpr int txt_type_another_name = 652;

// Kept between calls: the path menu's item and the recorder comment of the
// file last pointed at.
int level = 0;
std::string comment;
std::string fdr_path;

// The list's middle row and pointed entry while a dialog runs.
int file_ctr = 0;
int file_hil = 0;

// The path menu, built anew every frame.
std::string pop_wrk_path[menu_paths_max];
int pop_cntr = 0;
std::string C_list;

// The folder the dialog starts in for a file type; empty keeps the folder
// of the previous listing.
std::string start_folder(int file_type)
{
    switch (file_type) {
    case 4: return acf_path;
    case 5: return has_cus_scene() ? stl.custom_scene_path + "custom objects:" : std::string();
    case 6: return sit_path;
    case 7: return mov_path;
    case 8: return log_path;
    case 9: return fms_path;
    case 10: return gam_path;
    case 11: return tra_path;
    case 12: return car_path;
    case 13: return spa_path;
    case 14: return reg_path;
    case 18:
        return has_cus_scene() ? stl.custom_scene_path + "custom terrain textures:" : std::string();
    default: return std::string();
    }
}

// A name as a menu item: '-' separates the items of the list widget, so a
// hyphen of the name goes in as the list's own hyphen (shown as '-'); '|' is
// refused by the list and shows as a blank.
std::string menu_text(std::string name)
{
    for (char& c : name) {
        if (c == '-') c = BTN_LIST_HYPHEN;
        if (c == '|') c = ' ';
    }
    return name;
}

// Adds an item to the path menu while it has room.
void menu_add(const std::string& name, const std::string& path)
{
    if (pop_cntr >= menu_paths_max) return;
    const std::string item = menu_text(name);
    if (C_list.size() + 1 + item.size() >= menu_text_max) return;
    C_list += '-';
    C_list += item;
    pop_wrk_path[pop_cntr++] = path;
}

// The comment of a flight-data-recorder file: the text after "COMM," on the
// first line that begins with that word; "-Not an FDR file-" when the file
// cannot be opened as one.
void read_fdr_comment(const std::string& path)
{
    comment.clear();
    if (!inf_open(path, type_fdr, 0, 0)) {
        comment = MACIBM_text_or(1134, "-Not an FDR file-");
        VInStream& s = inf[inf_use];
        if (s.is_open()) s.close();
        s.clear();
        return;
    }
    VInStream& s = inf[inf_use];
    while (comment.empty() && s.good()) {
        char word[5];
        wrd_scan(word, 4, 1);
        if (!s.good()) break;
        s.get();  // the character after the word
        bool comm = std::strlen(word) == 4;
        for (int i = 0; comm && i < 4; i++) comm = std::toupper((unsigned char)word[i]) == "COMM"[i];
        if (comm) {
            char text[CS_DIM];
            const int stopped_at_comma = str_scan(text, CS_DIM, 1);
            comment = text;
            if (!stopped_at_comma) continue;  // the line end is already behind us
        }
        // The rest of the line; a file may end without a line end.
        for (int c = s.get(); c != EOF && c != '\n' && c != '\r'; c = s.get()) {
        }
    }
    s.close();
    s.clear();
}

// The name line: the typed name with its cursor when saving, and when
// opening once a name was typed; else the pointed entry's name.
void draw_name_line(int open_save, int count, bool typed)
{
    if (open_save == win_save || typed) {
        if (std::strlen(g_cs_input) > save_name_max) g_cs_input[save_name_max] = 0;
        OGL_string(BTN_COL_FIELD, 25.0f, 49.0f, g_cs_input, 510.0f, OGL_FONT_PROP);
        const float w = str_dx(g_cs_input);
        OGL_line(BTN_COL_FIELD, mnw.pulse_alpha, w + 26.0f, 48.0f, w + 26.0f, 55.0f);
    } else if (count > 0 && file_hil >= 0 && file_hil < count) {
        OGL_string(BTN_COL_FIELD, 25.0f, 49.0f, g_file[file_hil], 510.0f, OGL_FONT_PROP);
    }
}

// A new listing starts with its middle row framed and pointed at both, so the
// framed row, the name line and what Return opens are one entry; a middle row
// kept from the folder before would frame another entry than the name line.
void start_listing(int file_type)
{
    const int count = opensave_getitems(file_type);
    file_ctr = file_hil = count / 2;
}

// The path components of the working folder below the program folder, drawn
// as a staircase (under their own names) and added to the path menu (where
// '-' would split an item).
void path_components()
{
    if (wrk_path.size() <= app_path.size() || wrk_path.compare(0, app_path.size(), app_path) != 0)
        return;
    std::size_t start = app_path.size();
    int d = 0;
    while (start < wrk_path.size()) {
        std::size_t end = start;
        while (end < wrk_path.size() && !is_a_dir_char(wrk_path[end])) end++;
        if (end >= wrk_path.size()) break;  // the working folder always ends in a separator
        d++;
        const std::string name = wrk_path.substr(start, end - start);
        OGL_string(BTN_COL_PANEL, 20.0f + 10.0f * d, 415.0f - 10.0f * d, name, no_wrap, OGL_FONT_PROP);
        menu_add(name, wrk_path.substr(0, end + 1));
        start = end + 1;
    }
}

// The name a save goes under: the type's extension kept or added, the part
// before it cut so that the whole stays within the name line.
std::string save_name(const std::string& typed, int file_type)
{
    const std::string ext = IO_type_ext(file_type);
    std::string stem = typed;
    const bool has_ext = !ext.empty() && stem.size() >= ext.size() &&
                         strcasecmp(stem.c_str() + stem.size() - ext.size(), ext.c_str()) == 0;
    const std::string tail = has_ext ? stem.substr(stem.size() - ext.size()) : ext;
    if (has_ext) stem.resize(stem.size() - ext.size());
    if (stem.size() + tail.size() > save_name_max)
        stem.resize(save_name_max - std::min(save_name_max, tail.size()));
    return stem + tail;
}

// Leaves the dialog for the window it started from. The typing buffer is
// emptied: what was typed for a file name never reaches the field or chat
// line that takes the buffer next; nor does the Return that chose it reach
// the message a failed save shows next.
int leave(int topwin, const char* reason, int result)
{
    g_cs_input[0] = 0;
    return_hit = 0;  // the Return that answered the dialog answers nothing after it
    MACIBM_startwind(topwin, reason);
    return result;
}

}  // namespace

int dialog_opensave(int open_save, int file_type, std::string* file, std::string* path)
{
    const int topwin = mnw.top_win;
    const std::string start = start_folder(file_type);
    if (!start.empty()) wrk_path = start;
    set_dir_chars(&wrk_path);

    start_listing(file_type);
    int count = 0;

    MACIBM_startwind(open_save, "from opensave");
    // a save offers the name to type on; an open starts with nothing typed
    if (open_save == win_save)
        C_to_C(file->c_str(), g_cs_input);
    else
        g_cs_input[0] = 0;
    return_hit = 0;  // a Return that opened the dialog does not answer it
    // The last click opened a folder: the second click of a double-click was
    // made on that folder, not on what the new listing shows under it.
    int click_opened_folder = 0;
    // When opening, a name typed (since the dialog began or a row was
    // chosen) is what Return opens, not the pointed entry.
    std::string untyped = g_cs_input;

    while (mnw.top_win == open_save) {
        OGL_plot_background();
        BTN_fillwin(1, 19);

        count = opensave_getitems(file_type);
        const int click = mnw.mouse_clicked;
        const int click_done = click && mnw.mouse_double && click_opened_folder;
        if (click) click_opened_folder = 0;
        if (click_done) mnw.mouse_clicked = 0;
        const int row_clicked = BTN_big_name_list(open_save, list_x, list_y, &file_ctr, &file_hil, 0,
                                                  count - 1, g_cs_input);
        mnw.mouse_clicked = click;
        // The pointed entry is the row under the pointer while it is over the
        // rows, else the framed middle row: a row passed on the way to the
        // name line or the scroll bar, or scrolled out of sight, is not
        // named on the name line nor opened by Return.
        const bool over_rows = mnw.mx >= list_x && mnw.mx <= list_x + io_dx && mnw.my >= list_y + io_y_bot &&
                               mnw.my <= list_y + io_y_top;
        if (!over_rows) file_hil = file_ctr;

        BTN_frame2(BTN_FRAME_PANEL, 20.0f, 300.0f, 280.0f, 120.0f, "");
        BTN_frame1(BTN_BAR_FIELD, 160.0f, 52.0f, 280.0f, BTN_COL_ELEMENT);
        if (row_clicked) {
            // a row chosen by the pointer: what was typed before is done with
            g_cs_input[0] = 0;
            untyped.clear();
        }
        const bool typed = open_save == win_open && untyped != g_cs_input && g_cs_input[0] != 0;
        draw_name_line(open_save, count, typed);

        pop_cntr = 0;
        // the program folder's item in the language's words, whole ("Skyhold-Ordner")
        C_list = menu_text(MACIBM_text_or(1133, "Skyhold folder"));
        pop_wrk_path[pop_cntr++] = app_path;

        if (file_type == type_fdr) {
            const std::string pointed = (count > 0 && file_hil < count) ? g_path[file_hil] : "";
            if (!pointed.empty() && pointed != fdr_path) {
                fdr_path = pointed;
                read_fdr_comment(pointed);
            }
            if (!comment.empty()) OGL_string(BTN_COL_PANEL, 30.0f, 405.0f, comment, 280.0f, OGL_FONT_PROP);
        } else {
            path_components();
        }

        for (int i = 0; i < count; i++)
            if (g_file_type[i] == type_folder) menu_add(g_file[i], g_path[i]);

        if (level < 0) level = 0;
        if (level > pop_cntr - 1) level = pop_cntr - 1;
        for (int i = 0; i < pop_cntr; i++)
            if (pop_wrk_path[i] == wrk_path) level = i;

        if (BTN_textlist(mnw.win_dx / 2.0f, 438.0f, &level, C_list, "")) {
            if (level >= 0 && level < pop_cntr && pop_wrk_path[level] != wrk_path) {
                wrk_path = pop_wrk_path[level];
                start_listing(file_type);
            }
        } else if (open_save == win_save && return_hit) {
            // A file of that name is replaced only when the user says so;
            // otherwise the dialog stays, the name still typed. A folder of
            // that name is never replaced: the user is told, and types on.
            const std::string name = save_name(g_cs_input, file_type);
            if (IO_path_is_folder(wrk_path + name)) {
                MACIBM_alert(open_save, stl.text[txt_name_is_folder], name, stl.text[txt_type_another_name], "",
                             ALERT_MESSAGE);
            } else if (!IO_path_exists(wrk_path + name) ||
                       MACIBM_ask(stl.text[630] + " " + name + " " + stl.text[631], stl.text[632], stl.text[606],
                                  open_save) == 1) {
                *file = name;
                *path = wrk_path + name;
                return leave(topwin, "from opensave win_save return_hit", 1);
            }
            return_hit = 0;
        } else if (typed && return_hit && !row_clicked) {
            // the file whose name was typed, in the listed folder, or word
            // that it is not there: never another entry
            const std::string name = g_cs_input;
            if (IO_path_is_folder(wrk_path + name)) {
                wrk_path += name + "/";
                start_listing(file_type);
                g_cs_input[0] = 0;
                untyped.clear();
            } else if (IO_path_exists(wrk_path + name)) {
                *path = IO_resolve_path(wrk_path + name);
                const std::size_t slash = path->find_last_of('/');
                *file = slash == std::string::npos ? *path : path->substr(slash + 1);
                return leave(topwin, "from opensave win_open typed name", 1);
            } else {
                MACIBM_alert(open_save, "There is no file of this name in this folder:", name,
                             "Type another name, or choose a file from the list.", "", ALERT_MESSAGE);
            }
            return_hit = 0;
        } else if ((row_clicked || return_hit) && file_hil >= 0 && file_hil < count) {
            if (g_file_type[file_hil] == type_folder) {
                wrk_path += g_file[file_hil] + "/";
                start_listing(file_type);
                click_opened_folder = row_clicked;
            } else if (open_save == win_open) {
                *file = g_file[file_hil];
                *path = g_path[file_hil];
                return leave(topwin, "from opensave win_open return_hit", 1);
            }
        }

        if (BTN_action(45.0f, 28.0f, 0, 1, stl.text[606]))
            return leave(topwin, "from opensave Cancel", 0);

        mnw.key_pressed = 0;
        MACIBM_event_proc();
        if (mnw.key_pressed == escape_key) return leave(topwin, "from opensave Escape", 0);

        // The program is being closed: nothing is chosen.
        if (g_done && mnw.top_win == open_save) return leave(topwin, "from opensave quit", 0);
    }
    g_cs_input[0] = 0;
    return 0;
}

int dialog_opensave(int open_save, int file_type, char* cfile, char* cpath)
{
    checklen(cfile);
    checklen(cpath);
    std::string file = cfile, path = cpath;
    const int result = dialog_opensave(open_save, file_type, &file, &path);
    C_to_C(file.c_str(), cfile);
    C_to_C(path.c_str(), cpath);
    return result;
}
