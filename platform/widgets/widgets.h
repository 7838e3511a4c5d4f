// The widget kit: immediate-mode controls drawn from the interface image.
// The open screen calls one BTN_ routine per control in every frame; each
// draws itself at the position given (window-relative interface units, y
// up), tests this pass's mouse state of mnw against its hit box, writes a
// changed value through the pointer it was given and returns 1 when
// operated. No widget consumes a click.
//
// Label strings: "left|right{?help": the left text (drawn left of the
// control), after the last '|' the right text, after the last '{' one
// dropped character and the help text. Missing parts are empty.
#pragma once

#include <string>
#include <string_view>

// ===========================================================================
// Conventions, labels, interface elements, frames, windows, tabs
// (btn_label.cpp, btn_frame.cpp)
// ===========================================================================

// The interface image: texture slot 468, 512 x 512 texels.
inline constexpr int BTN_TEX = 468;
inline constexpr float BTN_TEX_DIM = 512.0f;

// Palette colours the kit draws with.
enum {
    BTN_COL_ELEMENT = 0,     // elements in their own texture colours
    BTN_COL_CHOICE = 32,     // current item of a choice list
    BTN_COL_TITLE_ZAP = 34,  // title of a window frame with close boxes
    BTN_COL_TAB_ON = 35,     // text of the selected tab
    BTN_COL_TAB_OFF = 36,    // text of the other tabs
    BTN_COL_LABEL = 37,      // labels, frame titles, slider captions
    BTN_COL_FIELD = 38,      // field contents
    BTN_COL_PANEL = 40,      // title of a panel frame
    BTN_COL_MARK = 43        // check marks, list box, icons, cursor
};

// An element rectangle of the interface image in texels: s from the left,
// t from the bottom edge (the image upright).
struct btn_elem {
    int s1, s2, t1, t2;
};

// Element map of the interface image (bar and frame cells are in the style
// tables of BTN_frame0/1/2).
inline constexpr btn_elem BTN_EL_ZAP_UP = {120, 138, 178, 196};  // close box
inline constexpr btn_elem BTN_EL_ZAP_DOWN = {120, 138, 197, 215};
inline constexpr btn_elem BTN_EL_TAB_OFF = {204, 302, 459, 485};  // tab
inline constexpr btn_elem BTN_EL_TAB_ON = {204, 302, 486, 512};
inline constexpr btn_elem BTN_EL_STEP_LOW = {83, 97, 178, 196};  // digit step markers
inline constexpr btn_elem BTN_EL_STEP_HIGH = {83, 97, 197, 215};
inline constexpr btn_elem BTN_EL_VSLIDE_UP = {83, 101, 266, 288};  // vertical slider
inline constexpr btn_elem BTN_EL_VSLIDE_KNOB = {83, 101, 239, 265};
inline constexpr btn_elem BTN_EL_VSLIDE_DOWN = {83, 101, 216, 238};
inline constexpr btn_elem BTN_EL_HSLIDE_KNOB = {262, 282, 267, 289};  // horizontal slider
inline constexpr btn_elem BTN_EL_PAN_PAD = {178, 234, 161, 217};
inline constexpr btn_elem BTN_EL_ZOOM_OUT = {210, 240, 106, 124};
inline constexpr btn_elem BTN_EL_ZOOM_IN = {241, 271, 106, 124};
inline constexpr btn_elem BTN_EL_FILE_ICON = {208, 234, 133, 159};
inline constexpr btn_elem BTN_EL_CHECK_BOX = {139, 157, 178, 196};
inline constexpr btn_elem BTN_EL_CHECK_MARK = {139, 157, 197, 215};
inline constexpr btn_elem BTN_EL_RADIO_BOX = {83, 101, 123, 141};
inline constexpr btn_elem BTN_EL_RADIO_MARK = {83, 101, 142, 160};
inline constexpr btn_elem BTN_EL_MENU_CHECK_OFF = {100, 118, 178, 196};
inline constexpr btn_elem BTN_EL_MENU_CHECK_ON = {100, 118, 197, 215};
inline constexpr btn_elem BTN_EL_MENU_ARROW = {158, 176, 178, 196};
// File-type icons: 12 x 12 cells centred on s = 40 + 14 i (i = 0 ... 8), t 57-69.
inline constexpr btn_elem btn_file_icon(int i) { return {34 + 14 * i, 46 + 14 * i, 57, 69}; }
// Mouse cursors: 30 x 30 cells on a 32-texel grid from (200, 293), by column
// and row.
inline constexpr btn_elem btn_cursor_cell(int column, int row)
{
    return {200 + 32 * column, 230 + 32 * column, 293 + 32 * row, 323 + 32 * row};
}

// The cells the widgets draw from, each with the plain look it takes in the
// stand-in picture when the interface image cannot be read: a grey body
// inside a one-texel edge of another grey (0 ... 255), so that bars, frames,
// tabs, boxes and close boxes still stand out as the texts do. Fills `out`
// with at most `max` and gives their number.
struct btn_plain_cell {
    btn_elem r;
    unsigned char body, edge;
};
int BTN_plain_cells(btn_plain_cell* out, int max);

// Splits a label into its left text, right text and help text.
void label0to12h(std::string label0, std::string* label1, std::string* label2, std::string* help);

// Sides of BTN_util_draw_label.
enum {
    BTN_SIDE_RIGHT_ALIGN = 0,  // ends at x; two lines when long
    BTN_SIDE_ONE_LINE = 1,     // starts at x, never split
    BTN_SIDE_LEFT_ALIGN = 2    // starts at x; two lines when long
};

// Draws a label text at (x, y) in colour 37. A text longer than 12
// characters (unless it begins with '-', which is not drawn) is broken at the
// blank, '-' or '/' nearest its middle into two lines 10 units apart, the
// pair raised by 5.
void BTN_util_draw_label(float x, float y, int side, std::string label0);

// The room a label's ink keeps from the track or icon beside it.
inline constexpr float BTN_LABEL_GAP = 4.0f;
// The width of the left text of `label0` (before its '|') as
// BTN_util_draw_label draws it right-aligned: its wider line.
float BTN_label_dx(const std::string& label0);

// Where BTN_util_draw_label puts a label: its one or two lines and the
// height of the first (the second is 10 below). Exposed for the widgets that
// measure labels.
void BTN_util_split_label(const std::string& label0, int side, std::string* line1,
                          std::string* line2, float* raise);

// Draws the element whose texel centre is (sc, tc), half-sizes sdx, sdy,
// centred at (xc, yc) with the same half-sizes in units, tinted `color`.
void BTN_util_element(float xc, float yc, float sc, float tc, float sdx, float sdy, int color);
// The same for an element given by its rectangle.
void BTN_util_element_rect(float xc, float yc, const btn_elem& e, int color);

// Bar styles of BTN_frame1 (style 6 is the vertical bar of BTN_frame0) and
// frame styles of BTN_frame2.
enum {
    BTN_BAR_MENU = 0,
    BTN_BAR_TABS = 1,
    BTN_BAR_BUTTON = 2,
    BTN_BAR_BUTTON_DOWN = 3,
    BTN_BAR_PROGRESS = 4,
    BTN_BAR_PROGRESS_FILL = 5,
    BTN_BAR_VSCROLL = 6,
    BTN_BAR_SLIDER = 7,
    BTN_BAR_SLIDER_FILL = 8,
    BTN_BAR_FIELD = 9,
    BTN_BAR_CHOICE = 10,
    BTN_BAR_WIDE = 11
};
enum {
    BTN_FRAME_ZAP = 11,     // window frame with close boxes
    BTN_FRAME_WINDOW = 12,  // window frame without close boxes
    BTN_FRAME_SUB = 13,     // sub-window
    BTN_FRAME_HELP = 14,    // help box
    BTN_FRAME_PANEL = 15,   // panel
    BTN_FRAME_LIST = 16,    // list panel
    BTN_FRAME_MENU = 17,    // pulled-down menu
    BTN_FRAME_SMALL = 18
};
// Fill type of BTN_fillwin that draws nothing below the title.
inline constexpr int BTN_FILL_NONE = 19;

// The vertical bar (type must be 6), centred on whole-unit coordinates.
void BTN_frame0(int type, float x_center, float y_center, float dy_control);
// A horizontal bar of the given style, centre and length, tinted `color`.
void BTN_frame1(int type, float x_center, float y_center, float dx_control, int color);
// A nine-slice frame around the rectangle (x, y, dx, dy) with its title;
// style 11 also draws the close boxes on set-up windows.
void BTN_frame2(int type, float x, float y, float dx, float dy, std::string label0);
// The current window's frame (style 11 when `bar` is non-zero, else 12)
// with its title stl.win_name, and below it: fill type 1 the tab strip, 19
// nothing, any other the untitled frame of that style at (10, 10).
void BTN_fillwin(int bar, int fill_type);
// A sub-window frame; negative rectangle values ask for the defaults. *x2,
// *y2 receive where the next sub-window starts, right of it and above it.
void BTN_subwin(float tab_dy, int win_type, float x, float y, float dx, float dy,
                std::string str, float* x2, float* y2);
// The two close boxes at the top corners of the current window, up (0) or
// pressed (1).
void BTN_zap_boxes(int pressed);
// Tab `tab_this` of row `row`; a click on it stores tab_this in
// *tab_variable and returns 1.
int BTN_tab(int tab_this, int row, int* tab_variable, std::string label);
// Width a tab's label may take before the next tab covers it.
inline constexpr float BTN_TAB_ROOM = 72.0f;
// A tab's label laid out as BTN_tab draws it: `lines` lines (1 or 2) of
// text, the first with its pen at (*x, *y) relative to the tab's centre,
// each next one 10 units lower. A label wider than BTN_TAB_ROOM is broken
// at the last space that lets its first line fit.
struct btn_tab_layout {
    std::string line[2];
    int lines;
    float x, y;
};
btn_tab_layout BTN_tab_lines(const std::string& label);
// A field box with one pair of step markers per digit.
void BTN_util_draw_boxed_button(float x_center, float y_center, float dx_control, float box_os,
                                int num_boxes);

// ===========================================================================
// Push buttons, check boxes, radio buttons (btn_button.cpp)
// ===========================================================================

// Push button sized to its label: 1 in the pass in which it is clicked (no
// menu pulled down, within half its width and 10 units of its centre).
// `pressed` draws it pressed; `show_press` presents the pressed look at once
// when clicked.
int BTN_action(float x_center, float y_center, int pressed, int show_press, std::string label0);
// A small push button for dense grids: a BTN_SMALL_DX x BTN_SMALL_DY box
// centred on (x_center, y_center) with its short label in it; 1 in the
// pass in which it is clicked (no menu pulled down, within the box).
// `pressed` draws it pressed.
inline constexpr float BTN_SMALL_DX = 36.0f, BTN_SMALL_DY = 15.0f;
int BTN_small_action(float x_center, float y_center, int pressed, std::string_view label);

// Check box (is_radio 0) or the radio look (1) bound to *var: a click (no
// menu pulled down) stores 1 when it was 0, else 0, and returns 1.
int BTN_bool(float x, float y, int* var, std::string label0, int is_radio);

// Radio button standing for the value `target` of *var: a click stores
// target and returns 1 (also when it was already selected).
int BTN_is_int(float x, float y, int* var, int target, std::string label0);

// ===========================================================================
// Choice lists, numeric fields and the big name list (btn_check.cpp,
// btn_numeric.cpp, btn_namelist.cpp)
// ===========================================================================

// Choice list bound to the index *sel of the items of `stl_list`, texts
// separated by '-' (at most 100 items; '|' is not allowed). Shows the
// current item; a click opens the whole list as the pop-up menu 1519, and a
// pick there is applied by the next call, which then returns 1. The index
// is kept within the list at every call.
int BTN_textlist(float x, float y, int* sel, std::string stl_list, std::string label0);
// A hyphen inside one item of a choice list: the list does not split there
// and shows it as '-' (a folder named "B747-400" keeps its name); at an
// item's start it shows as a blank.
inline constexpr char BTN_LIST_HYPHEN = '\xAD';

// Number field of `dig` digit cells, the last `dec` after the point, with x
// the left end of the digits and y their base line. A click (no menu pulled
// down) on the upper half of a cell adds its place value, on the lower half
// subtracts it, and returns 1; only the ten left-hand cells respond. The
// value is held within lo ... hi at every call.
int BTN_flt_range(float x, float y, float* var, int dig, int dec, float lo, float hi,
                  std::string label0);
// The same with the largest value the cells can show as the upper limit and
// its negative (sign nonzero) or 0 as the lower one. dig 1 ... 10.
int BTN_flt(float x, float y, float* var, int dig, int dec, int sign, std::string label0);
// The same for an int, stepped in whole numbers; the value is written back
// (truncated) at every call.
int BTN_int_range(float x, float y, int* var, int dig, float lo, float hi, std::string label0);
// BTN_flt placed on the editors' coarse grid: columns 75 units wide (the
// field's right end fixed by its column i), rows 50 high; x = 75 (i + 1) -
// 10 dig, y = 50 j + 25. Fractional places are allowed.
int BTN_fltij(float i, float j, float* var, int dig, int dec, int sign, std::string label0);
// A check box for a flag held in one byte: BTN_bool on its value, stored
// back (a toggled set flag is 0, a toggled clear one 1).
int BTN_xchr(float x, float y, char* flag, std::string label0);
// An identifier field of n characters from x, base line y, each a symbol of
// the 38-symbol code (blank, digits, letters, '-'). A click (no menu pulled
// down) in a character's cell, x + 10 k ... x + 10 k + 10 by y - 18 ...
// y + 24, upper-cases it and steps it forward below y + 3, backward at or
// above, wrapping at both ends; another character counts as '0'. No
// cursor, no keys.
void BTN_chars(float x, float y, char* chars, int n, std::string label0);
// Shows a number in the bare field box, without step markers or mouse.
void BTN_display_number(float x, float y, float var, int dig, int dec, std::string label0);

// List types of BTN_big_name_list.
enum {
    BTN_LIST_NAVAIDS = 993,   // vec_nav, with name and identifier search
    BTN_LIST_AIRPORTS = 994,  // vec_apt, with name and identifier search
    BTN_LIST_FILES = 995,     // g_file / g_file_type of a folder scan
    BTN_LIST_OPEN = 998,      // the same, for the open dialog
    BTN_LIST_SAVE = 999       // the same, for the save dialog
};
// The long list: a panel with x its left edge and y the middle of the centre
// row, showing 21 rows of entries ind1 ... ind2 (ind2 < ind1: an empty list)
// centred on *ctr_index, a scroll bar, the row under the mouse (*hil_index)
// tinted. A click on a row selects it. Navaids and airports have a name and
// an identifier search field below the panel (entry_field 0 and 1 of mnw,
// typed text in str_input, normally g_cs_input). Returns 1 when a click
// chose a row or a search field.
int BTN_big_name_list(int win_type, float x, float y, int* ctr_index, int* hil_index, int ind1,
                      int ind2, char* str_input);
// ===========================================================================

// ===========================================================================
// Sliders, pan and zoom, file fields and text fields (btn_slider.cpp,
// btn_panzoom.cpp, btn_button.cpp, btn_text.cpp; BTN_action is
// declared with the controls above)
// ===========================================================================

// Vertical scroll bar for an index lo_ind (at the top) ... hi_ind, on the
// axis x_center between lo_y and hi_y (whole units), with arrow buttons
// above and below that step the index by one. Returns 1 while the knob is
// dragged in the track (the arrows change the index but return 0). With
// hi_ind <= lo_ind only the track is drawn and the index is left alone.
int BTN_vert_slider(float x_center, float lo_y, float hi_y, int lo_ind, int hi_ind,
                    int* center_index);

// Horizontal slider for *data between data1 (left end) and data2 (right end)
// on the track x ... x + dx_max at height y; `col` the palette colour of the
// fill from the left end (15: no fill); allow_change 0 shows the value only.
// The label's left and right texts go either side of the track, `overwrite`
// above it. Returns 1 when the value was dragged in this pass.
int BTN_horz_slider(float x, float y, float dx_max, int col, float data1, float data2,
                    float* data, int allow_change, std::string label0, std::string overwrite);
// Set while a horizontal slider is being dragged: every horizontal slider
// then follows the mouse in a band 20 units either side of its track instead
// of 10. Cleared by a changeable horizontal slider drawn with the button up.
extern int slider_grabbed;

// The 2-D map's pan pad centred at (x, y) with its zoom-out and zoom-in
// buttons below it: a click on a button zooms the map through the
// program's map routine (platform_imports.handle_pan_zoom); a click on the
// pad moves the map offsets towards it.
void BTN_pan_zoom(float x, float y);

// The program's open (win 998) or save (win 999) dialog for files of
// file_type, starting from *name: a window of its own run by main-loop
// passes, listing the working folder wrk_path (or the type's start folder).
// Choosing a file (open) or Return (save, the typed name cut to 30
// characters) writes the name and the full path, gives the previous window
// back and returns 1; cancelling, or the program being closed, returns 0
// and leaves both unchanged.
int dialog_opensave(int win, int file_type, std::string* name, std::string* path);
// The same for name and path buffers of 500 characters, written back also
// on cancel.
int dialog_opensave(int win, int file_type, char* name, char* path);

// File field: the name *stl_file shown at (x, y) in a field box, the label's
// left text before the field icon and its right text after the box. A click
// on the icon runs the dialog open_save (998 open, 999 save) for file_type,
// which may fill *stl_file and *stl_path, and returns 1 whether the dialog
// was accepted or cancelled.
int BTN_select_file(float x, float y, std::string* stl_file, std::string* stl_path,
                    int file_type, int open_save, std::string label0);
// The same for name and path buffers of 500 characters.
int BTN_select_file(float x, float y, char* c_file, char* c_path, int file_type, int open_save,
                    std::string label0);
// File fields run the dialog through platform_imports.opensave
// (dialog_opensave unless a test put its own answer there).

// Text field `this_field` of `dim` characters (6 units each) holding at most
// dim - 1 of them, its text starting at (x, y), `label0` drawn whole right of
// it. A click on it gives it the keyboard focus (mnw.entry_field), loads the
// typing buffer g_cs_input with its text and returns 1; while it has the
// focus it takes the buffer's text (cut to dim - 1 characters) in every
// frame. On the simulator's flight view it has a lighter look without box
// and label and follows the buffer always.
int BTN_enterstring(float x, float y, std::string* input, int dim, int this_field,
                    std::string label0);
// The same for a character buffer of at least dim characters, written back
// at every call.
int BTN_enterstring(float x, float y, char* chr_input, int dim, int this_field,
                    std::string label0);
// ===========================================================================
