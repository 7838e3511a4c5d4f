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

// ===========================================================================
// Conventions, labels, interface elements, frames, windows, tabs
// ===========================================================================

// The interface image: texture slot 468, 512 x 512 texels.
inline constexpr int BTN_TEX = 468;
inline constexpr float BTN_TEX_DIM = 512.0f;

// Palette colours the kit draws with.
enum {
  BTN_COL_ELEMENT = 0,      // elements in their own texture colours
  BTN_COL_CHOICE = 32,      // current item of a choice list
  BTN_COL_TITLE_ZAP = 34,   // title of a window frame with close boxes
  BTN_COL_TAB_ON = 35,      // text of the selected tab
  BTN_COL_TAB_OFF = 36,     // text of the other tabs
  BTN_COL_LABEL = 37,       // labels, frame titles, slider captions
  BTN_COL_FIELD = 38,       // field contents
  BTN_COL_PANEL = 40,       // title of a panel frame
  BTN_COL_MARK = 43         // check marks, list box, icons, cursor
};

// An element rectangle of the interface image in texels: s from the left,
// t from the bottom edge (the image upright).
struct btn_elem {
  int s1, s2, t1, t2;
};

// Element map of the interface image (bar and frame cells are in the style
// tables of BTN_frame0/1/2).
inline constexpr btn_elem BTN_EL_ZAP_UP = {120, 138, 178, 196};        // close box
inline constexpr btn_elem BTN_EL_ZAP_DOWN = {120, 138, 197, 215};
inline constexpr btn_elem BTN_EL_TAB_OFF = {204, 302, 459, 485};       // tab
inline constexpr btn_elem BTN_EL_TAB_ON = {204, 302, 486, 512};
inline constexpr btn_elem BTN_EL_STEP_LOW = {83, 97, 178, 196};        // digit step markers
inline constexpr btn_elem BTN_EL_STEP_HIGH = {83, 97, 197, 215};
inline constexpr btn_elem BTN_EL_VSLIDE_UP = {83, 101, 266, 288};      // vertical slider
inline constexpr btn_elem BTN_EL_VSLIDE_KNOB = {83, 101, 239, 265};
inline constexpr btn_elem BTN_EL_VSLIDE_DOWN = {83, 101, 216, 238};
inline constexpr btn_elem BTN_EL_HSLIDE_KNOB = {262, 282, 267, 289};   // horizontal slider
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
inline constexpr btn_elem btn_cursor_cell(int column, int row) {
  return {200 + 32 * column, 230 + 32 * column, 293 + 32 * row, 323 + 32 * row};
}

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
  BTN_BAR_MENU = 0, BTN_BAR_TABS = 1, BTN_BAR_BUTTON = 2, BTN_BAR_BUTTON_DOWN = 3,
  BTN_BAR_PROGRESS = 4, BTN_BAR_PROGRESS_FILL = 5, BTN_BAR_VSCROLL = 6, BTN_BAR_SLIDER = 7,
  BTN_BAR_SLIDER_FILL = 8, BTN_BAR_FIELD = 9, BTN_BAR_CHOICE = 10, BTN_BAR_WIDE = 11
};
enum {
  BTN_FRAME_ZAP = 11,      // window frame with close boxes
  BTN_FRAME_WINDOW = 12,   // window frame without close boxes
  BTN_FRAME_SUB = 13,      // sub-window
  BTN_FRAME_HELP = 14,     // help box
  BTN_FRAME_PANEL = 15,    // panel
  BTN_FRAME_LIST = 16,     // list panel
  BTN_FRAME_MENU = 17,     // pulled-down menu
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
// A field box with one pair of step markers per digit.
void BTN_util_draw_boxed_button(float x_center, float y_center, float dx_control, float box_os,
                                int num_boxes);

// ===========================================================================
// Controls
// ===========================================================================

// Push button sized to its label: 1 in the pass in which it is clicked (no
// menu pulled down, within half its width and 10 units of its centre).
// `pressed` draws it pressed; `show_press` presents the pressed look at once
// when clicked.
int BTN_action(float x_center, float y_center, int pressed, int show_press, std::string label0);

// Check box (is_radio 0) or the radio look (1) bound to *var: a click (no
// menu pulled down) stores 1 when it was 0, else 0, and returns 1.
int BTN_bool(float x, float y, int* var, std::string label0, int is_radio);

// Radio button standing for the value `target` of *var: a click stores
// target and returns 1 (also when it was already selected).
int BTN_is_int(float x, float y, int* var, int target, std::string label0);
