// The text tables `stl`.
#pragma once

#include <string>
#include "records/rec_mnw.h"

#include "records/rec_mnw.h"

// Plain arrays check no bounds: an index into `text` must stay within 0 ... 1199.
constexpr int STL_TEXTS = 1200;     // entries of the language's text table
constexpr int STL_CHECKLIST = 200;  // checklist lines
constexpr int STL_TEX_PATHS = 49;   // land-use texture paths
constexpr int STL_NAV_NAMES = 6;    // radio receivers

// ---------------------------------------------------------------------------
// Text tables
// ---------------------------------------------------------------------------
struct stl_struct {
    // The strings own their memory, so clear or copy this record member by member; a memset or raw
    // byte copy would corrupt them.
    std::string win_name;
    std::string menu_name[MNW_MENUS];
    // The first index is the menu, as in `menu_name`, the second the item within it.
    std::string item_name[MNW_MENUS][MNW_ITEMS];
    std::string text[STL_TEXTS];
    std::string help_message;
    std::string verbal_string;
    float verbal_timeout;
    char has_text_disp;
    char show_text_disp;
    std::string buff_text_disp;
    char has_checklist;
    char show_checklist;
    std::string buff_checklist[STL_CHECKLIST];
    std::string tex_path[STL_TEX_PATHS];
    std::string custom_scene_path;
    std::string movie_entered_name;
    std::string movie_entered_path;
    std::string movie_actual_path;
    std::string nav_name[STL_NAV_NAMES];
};

// Its strings are constructed at start-up, in no fixed order against other files' globals, so
// their initialisers must not rely on it.
extern stl_struct stl;
