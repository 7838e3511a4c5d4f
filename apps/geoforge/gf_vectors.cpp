// The vectors tab: two-vertex segments added to the six line layers
// (roads, trails, railways, power lines, taxiways, rivers), and the vertex
// nearest a click picked, dragged, doubled toward a neighbour or deleted.
#include <vector>

#include "apps/geoforge/geoforge.h"
#include "world/world.h"

namespace gf {

namespace {

// Chain marks of a vertex.
constexpr float goes_on = 1.0f, ends = -999.0f;

std::vector<vec_lin_struct>& vec_layer(int l)
{
    buc_struct& b = buc[0][0];
    std::vector<vec_lin_struct>* layer[6] = {&b.vec_roads, &b.vec_trail, &b.vec_rails,
                                             &b.vec_power, &b.vec_taxis, &b.vec_river};
    return *layer[l];
}

// 1 when the selection names a vertex.
bool vec_selected()
{
    return stg.vec_typ_sel >= 0 && stg.vec_typ_sel < 6 && stg.vec_ind_sel >= 0 &&
           stg.vec_ind_sel < int(vec_layer(stg.vec_typ_sel).size());
}

bool map_inside(float x, float y)
{
    return flt_box(x, y, mnw.map_x1_pix, mnw.map_y1_pix, mnw.map_x2_pix, mnw.map_y2_pix) != 0;
}

// A vertex position held on the tile.
void vec_put(vec_lin_struct* v, float lat, float lon)
{
    v->data[0] = fltlim(lat, env.lat_sou, env.lat_sou + 1.0f);
    v->data[1] = fltlim(lon, env.lon_wes, env.lon_wes + 1.0f);
}

void vec_controls()
{
    const float y_tool[3] = {580.0f, 540.0f, 500.0f};
    for (int k = 0; k < 3; k++) BTN_is_int(26.0f, y_tool[k], &stg.vec_mode, 7 + k, stl.text[k]);
    for (int l = 0; l < 6; l++) BTN_is_int(26.0f, 420.0f - 40.0f * float(l), &stg.vec_mode, 10 + l, stl.text[73 + l]);
    BTN_frame2(BTN_FRAME_PANEL, 10.0f, 120.0f, 231.0f, 76.0f, "");
    for (int l = 0; l < 6; l++)
        OGL_string(40, 20.0f, 180.0f - 10.0f * float(l), stl.text[3 + l], 9999.0f, OGL_FONT_PROP);
}

// A north-south segment of 0.01 degree centred on (lat, lon).
void vec_add(int l, float lat, float lon)
{
    vec_lin_struct a{}, b{};
    vec_put(&a, lat + 0.005f, lon);
    a.data[8] = goes_on;
    vec_put(&b, lat - 0.005f, lon);
    b.data[8] = ends;
    vec_layer(l).push_back(a);
    vec_layer(l).push_back(b);
}

// The vertex nearest the cursor on the map, over every layer.
void vec_pick()
{
    float best = 9.9e9f;
    for (int l = 0; l < 6; l++) {
        const std::vector<vec_lin_struct>& layer = vec_layer(l);
        for (std::size_t k = 0; k < layer.size(); k++) {
            const float lat = layer[k].data[0], lon = layer[k].data[1];
            const float d = sqr(mnw.mx - ret_x_pix(lon, lat)) + sqr(mnw.my - ret_y_pix(lat));
            if (d < best) {
                best = d;
                stg.vec_typ_sel = l;
                stg.vec_ind_sel = int(k);
            }
        }
    }
}

// A vertex halfway to the chain neighbour on the side of the cursor.
void vec_insert(float lon)
{
    std::vector<vec_lin_struct>& layer = vec_layer(stg.vec_typ_sel);
    const int s = stg.vec_ind_sel, n = int(layer.size());
    const float ls = layer[std::size_t(s)].data[1];
    const bool prev_ok = s > 0 && layer[std::size_t(s - 1)].data[8] == goes_on;
    const bool next_ok = layer[std::size_t(s)].data[8] == goes_on && s < n - 1;
    int side = 0;
    if (prev_ok && sign(lon - ls) == sign(layer[std::size_t(s - 1)].data[1] - ls)) side = -1;
    if (next_ok && sign(lon - ls) == sign(layer[std::size_t(s + 1)].data[1] - ls)) side = 1;
    if (side == 0) return;
    // The copy of the first of the two vertices goes between them.
    const int a = side > 0 ? s : s - 1;
    vec_lin_struct v = layer[std::size_t(a)];
    v.data[0] = (layer[std::size_t(a)].data[0] + layer[std::size_t(a + 1)].data[0]) * 0.5f;
    v.data[1] = (layer[std::size_t(a)].data[1] + layer[std::size_t(a + 1)].data[1]) * 0.5f;
    layer.insert(layer.begin() + a + 1, v);
}

// Removes the selected vertex; the end of a chain passes to the vertex
// before it, so the chain never runs on into the next one.
void vec_delete()
{
    std::vector<vec_lin_struct>& layer = vec_layer(stg.vec_typ_sel);
    const int s = stg.vec_ind_sel;
    if (layer[std::size_t(s)].data[8] < 0.0f && s > 0 && layer[std::size_t(s - 1)].data[8] > 0.0f)
        layer[std::size_t(s - 1)].data[8] = ends;
    layer.erase(layer.begin() + s);
}

}  // namespace

float sign(float v)
{
    return v < 0.0f ? -1.0f : 1.0f;
}

void handle_vec()
{
    const bool on_map = mnw.menu_up == -1 && map_inside(mnw.mx, mnw.my);
    const bool click = mnw.mouse_clicked && on_map;
    if (click) stg.env_dirty = 1;
    vec_controls();

    const float lat = ret_lat(mnw.my), lon = ret_lon(mnw.mx, mnw.my);
    const int mode = stg.vec_mode;
    if (click) {
        if (mode >= 10 && mode <= 15)
            vec_add(mode - 10, lat, lon);
        else
            vec_pick();
        if (mode == 8 && vec_selected()) vec_insert(lon);
        if (mode == 9 && vec_selected()) vec_delete();
    }
    if (mode == 7 && mnw.now_dragging && on_map && vec_selected())
        vec_put(&vec_layer(stg.vec_typ_sel)[std::size_t(stg.vec_ind_sel)], lat, lon);
}

}  // namespace gf
