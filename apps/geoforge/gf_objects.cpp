// The objects tab: placing built-in objects and custom object files on the
// tile, picking, moving and deleting them, and the height, heading and file
// of the selected one.
#include <string>
#include <vector>

#include "apps/geoforge/geoforge.h"
#include "world/world.h"

namespace gf {

namespace {

// Height of a built-in object placed when the tile has no object to take
// one from (ft).
constexpr float first_height_ft = 100.0f;

std::vector<vec_ins_struct>& obs_list() { return buc[0][0].vec_ins; }

// The model type of object k, 0 when it has no model.
int obs_type(int k)
{
    const std::vector<vec_ins_struct>& ins = obs_list();
    if (k < 0 || k >= int(ins.size())) return 0;
    const int m = ins[std::size_t(k)].mod;
    return m >= 0 && m < int(vec_mod.size()) ? vec_mod[std::size_t(m)].mod_type : 0;
}

// The file of custom object k (its model's path), empty for any other.
std::string obs_file(int k)
{
    return obs_type(k) == 8 ? vec_mod[std::size_t(obs_list()[std::size_t(k)].mod)].path : std::string();
}

bool map_inside(float x, float y)
{
    return flt_box(x, y, mnw.map_x1_pix, mnw.map_y1_pix, mnw.map_x2_pix, mnw.map_y2_pix) != 0;
}

// A custom object file from the open dialog: 1 with its path, 0 when
// cancelled or its name does not fit the tile.
int obs_choose_file(std::string* path)
{
    std::string name, rel;
    if (!platform_imports.opensave(998, 5, &name, path)) return 0;
    return custom_name_of(5, *path, &rel);
}

// Appends an object; its index, or -1 (with a message when the file was
// chosen just now) when the file cannot be read.
int obs_add(float lon, float lat, float value, const std::string& path, int type, bool chosen)
{
    if (build_obs(lon, lat, value, 0.0f, path, type, 10) < 0) {
        if (chosen) MACIBM_alert(0, "Could not read this object file:", path, "", "", ALERT_MESSAGE);
        return -1;
    }
    return int(obs_list().size()) - 1;
}

// ---------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------

void obs_tools()
{
    const int mode[8] = {-2, -1, 0, 2, 3, 5, 6, 8};
    const float y[8] = {580.0f, 540.0f, 500.0f, 420.0f, 380.0f, 340.0f, 300.0f, 260.0f};
    for (int k = 0; k < 8; k++) {
        BTN_is_int(26.0f, y[k], &stg.obj_mode, mode[k], stl.text[18 + k]);
        if (mode[k] > 0) plot_icon(10.0f, y[k] + 4.0f, 37, mode[k], -1);
    }
}

void obs_height_field()
{
    const int k = stg.ins_index, type = obs_type(k);
    if (type < 1 || type > 6) return;
    float* h = &obs_list()[std::size_t(k)].xyzpsi[3];
    if (stg.units == 625) {
        if (BTN_fltij(0.5f, 3.0f, h, 4, 0, 0, stl.text[26])) stg.env_dirty = 1;
        return;
    }
    float m = *h * con.fttomtrs;
    if (BTN_fltij(0.5f, 3.0f, &m, 3, 0, 0, stl.text[27])) {
        *h = m * con.mtrstoft;
        stg.env_dirty = 1;
    }
}

// The selected custom object's new file: the model is read first, so an
// unreadable file leaves the object as it was.
void obs_replace_file()
{
    std::string path;
    if (!obs_choose_file(&path)) return;
    const vec_ins_struct old = obs_list()[std::size_t(stg.ins_index)];
    const int n = obs_add(old.xyzpsi[0], old.xyzpsi[2], old.xyzpsi[3], path, 8, true);
    if (n < 0) return;
    obs_list().erase(obs_list().begin() + stg.ins_index);
    stg.ins_index = n - 1;
    stg.env_dirty = 1;
}

void obs_custom_panel()
{
    const int k = stg.ins_index;
    if (obs_type(k) != 8) return;
    BTN_frame1(BTN_BAR_FIELD, 110.0f, 100.0f, 200.0f, BTN_COL_ELEMENT);
    if (BTN_flt_range(80.0f, 175.0f, &obs_list()[std::size_t(k)].xyzpsi[3], 3, 0, 0.0f, 360.0f, stl.text[28]))
        stg.env_dirty = 1;
    std::string rel, abs = obs_file(k);
    rel_abs_custom_file_path(5, &rel, &abs, 0);
    OGL_string(38, 15.0f, 97.0f, rel, 9999.0f, OGL_FONT_PROP);
    if (BTN_action(110.0f, 80.0f, 0, 0, stl.text[29])) obs_replace_file();
}

// ---------------------------------------------------------------------------
// The map
// ---------------------------------------------------------------------------

// The object nearest (lon, lat), however far; -1 when there is none.
int obs_nearest(float lon, float lat)
{
    const std::vector<vec_ins_struct>& ins = obs_list();
    int best = -1;
    float d_best = 9999.0f;
    for (std::size_t k = 0; k < ins.size(); k++) {
        const float d = pythag(lon - ins[k].xyzpsi[0], lat - ins[k].xyzpsi[2]);
        if (d < d_best) {
            d_best = d;
            best = int(k);
        }
    }
    return best;
}

void obs_place(float lon, float lat)
{
    const int type = stg.obj_mode;
    std::vector<vec_ins_struct>& ins = obs_list();
    std::string path;
    float value = 0.0f;
    bool chosen = false;
    if (type == 8) {
        path = obs_file(stg.ins_index);
        for (int k = int(ins.size()) - 1; k >= 0 && path.empty(); k--) path = obs_file(k);
        if (path.empty()) {
            if (!obs_choose_file(&path)) return;
            chosen = true;
        }
    } else {
        path = std::string(1, char('0' + type));
        value = ins.empty() ? first_height_ft : ins.back().xyzpsi[3];
    }
    const int n = obs_add(lon, lat, value, path, type, chosen);
    if (n >= 0) stg.ins_index = n;
}

// A click on the map: 1 on the frame of a press inside it, no menu down.
bool obs_click()
{
    return mnw.mouse_clicked && mnw.menu_up == -1 && map_inside(mnw.mx, mnw.my);
}

// The pick of the pick, move and delete tools; the object picked, or -1.
int obs_pick()
{
    if (!obs_click() || stg.obj_mode < -2 || stg.obj_mode > 0) return -1;
    const int picked = obs_nearest(ret_lon(mnw.mx, mnw.my), ret_lat(mnw.my));
    if (picked >= 0) stg.ins_index = picked;
    return picked;
}

void obs_map(int picked)
{
    const float lat = ret_lat(mnw.my), lon = ret_lon(mnw.mx, mnw.my);
    const int mode = stg.obj_mode;
    const int k = stg.ins_index;
    if (mode == -1 && mnw.now_dragging && mnw.menu_up == -1 && map_inside(mnw.mx, mnw.my) && k >= 0 &&
        k < int(obs_list().size())) {
        obs_list()[std::size_t(k)].xyzpsi[0] = lon;
        obs_list()[std::size_t(k)].xyzpsi[2] = lat;
    }
    if (!obs_click()) return;
    if (mode == -2 && picked >= 0) obs_list().erase(obs_list().begin() + picked);
    if (mode == 2 || mode == 3 || mode == 5 || mode == 6 || mode == 8) obs_place(lon, lat);
}

}  // namespace

void handle_obs()
{
    stg.ins_index = intlim(stg.ins_index, 0, int(obs_list().size()) - 1);
    obs_tools();
    if (obs_click()) stg.env_dirty = 1;
    const int picked = obs_pick();
    obs_height_field();
    obs_custom_panel();
    obs_map(picked);
}

}  // namespace gf
