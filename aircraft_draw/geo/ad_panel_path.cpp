// File paths of the user aircraft's cockpit panel pictures: its own picture
// per view, the folder-wide picture and the default picture of each cockpit
// type.
#include <cstring>
#include <string>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "platform/io/io.h"

namespace {

// clang-format off
const char* const panel_view_suffix[9] = {"_panel.bmp",    "_panel_RF.bmp", "_panel_R.bmp",
                                          "_panel_RB.bmp", "_panel_B.bmp",  "_panel_LB.bmp",
                                          "_panel_L.bmp",  "_panel_LF.bmp", "_panel_LIT.bmp"};
// clang-format on

const char* const panel_default[8] = {
    // clang-format off
    "cockpit:-panels-:Panel_General.png",   "cockpit:-panels-:Panel_Airliner.png",
    "cockpit:-panels-:Panel_Fighter.png",   "cockpit:-panels-:Panel_Glider.png",
    "cockpit:-panels-:Panel_Helo.png",      "cockpit:-panels-:Panel_Autogyro.png",
    // clang-format on
    "cockpit:-panels-:Panel_General_IFR.png", "cockpit:-panels-:Panel_Autogyro_Twin.png"};

}  // namespace

const char* panel_default_path(int cockpit_type)
{
    if (cockpit_type < 0 || cockpit_type > 7) return nullptr;
    return panel_default[cockpit_type];
}

void panel_path(int t, int view_sel, std::string* path)
{
    const std::string acf(veh[0].path, strnlen(veh[0].path, sizeof(veh[0].path)));
    if (t == 0) {
        *path = acf;
        if (path->size() > 4) path->resize(path->size() - 4);
        if (view_sel >= 0 && view_sel < 9) *path += panel_view_suffix[view_sel];
    } else if (t == 1) {
        // The first character is never examined: with no separator it alone is kept.
        size_t keep = acf.empty() ? 0 : 1;
        for (size_t c = acf.size(); c > 1; c--)
            if (is_a_dir_char(acf[c - 1])) {
                keep = c;
                break;
            }
        *path = acf.substr(0, keep) + "cockpit:-PANELS-:panel.png";
    } else if (t == 2) {
        if (const char* d = panel_default_path(veh[0].cockpit_type)) *path = d;
    }
}
