// The terrain tab: the seven map tools on the node grid (terrain-body id,
// moving nodes, elevation, the elevation and regular-grid brushes, turning
// and applying textures in blocks), the block sizes, the node field and the
// list of land-use classes and custom texture slots.
#include <string>

#include "apps/geoforge/geoforge.h"
#include "world/world.h"

namespace gf {

namespace {

// The list's values: v < 0 is land-use class v + 97, v >= 0 texture slot v.
constexpr int list_lo = -97, list_hi = TEX_SLOTS - 1;
constexpr int list_rows = 19;

const char* const landuse_names[97] = {
    "Mars_(yes_the_planet)", "General_Urban_from_USGS", "Low_Sparse_Grassland", "Coniferous_Forest",
    "Deciduous_Conifer_Forest", "Deciduous_Broadleaf_Forests", "Evergreen_Broadleaf_Forests",
    "Tall_Grasses_and_Shrubs", "Bare_Desert", "Upland_Tundra", "Irrigated_Grassland", "Semi_Desert",
    "Glacier_Ice", "Wooded_Wet_Swamp", "Inland_Water", "Sea_Water", "Shrub_Evergreen", "Shrub_Deciduous",
    "-unused-", "Evergreen_Forest_and_Fields", "Cool_Rain_Forest", "Conifer_Boreal_Forest",
    "Cool_Conifer_Forest", "Cool_Mixed_Forest", "Mixed_Forest", "Cool_Broadleaf_Forest",
    "Deciduous_Broadleaf_Forest", "Conifer_Forest", "Montane_Tropical_Forests", "Seasonal_Tropical_Forest",
    "Cool_Crops_and_Towns", "Crops_and_Town", "Dry_Tropical_Woods", "Tropical_Rainforest",
    "Tropical_Degraded_Forest", "Corn_and_Beans_Cropland", "Rice_Paddy_and_Field", "Hot_Irrigated_Cropland",
    "Cool_Irrigated_Cropland", "-unused-", "Cool_Grasses_and_Shrubs", "Hot_Mild_Grasses_and_Shrubs",
    "Cold_Grassland", "Savanna_Woods", "Mire_Bog_Fen", "Marsh_Wetland", "Mediterranean_Scrub",
    "Dry_Woody_Scrub", "-unused-", "-unused-", "Sand_Desert", "Semi_Desert_Shrubs", "Semi_Desert_Sage",
    "Barren_Tundra", "Cool_Southern_Hem_Forest", "Cool_Fields_and_Woods", "Forest_and_Field",
    "Cool_Forest_and_Field", "Fields_and_Woody_Savanna", "Succulent_and_Thorn_Scrub", "Small_Leaf_Mixed_Woods",
    "Deciduous_Mixed_Boreal_Forest", "Narrow_Conifers", "Wooded_Tundra", "Heath_Scrub", "-unused-",
    "-unused-", "-unused-", "-unused-", "Polar_and_Alpine_Desert", "-unused-", "-unused-", "Mangrove",
    "-unused-", "-unused-", "-unused-", "Crop_and_Water_Mixtures", "-unused-", "Southern_Hem_Mixed_Forest",
    "Wet_Sclerophylic_Forest", "Urban_Outlay", "Urban_Residential", "Urban_Commercial", "Urban_Industrial",
    "Airport_Premisis", "HITS_EFIS_land  (do not use)", "HITS_EFIS_water (do not use)", "-unused-",
    "-unused-", "Moist_Eucalyptus", "Rain_Green_Tropical_Forest", "Woody_Savanna", "Broadleaf_Crops",
    "Grass_Crops", "Crops_Grass_Shrubs", "Evergreen_Tree_Crop", "Deciduous_Tree_Crop"};

// Kept for the run: the block size of texture patches, the elevation the
// brush picked up and the regular-grid brush's reference node.
int tex_app_size = 1;
float elev_ref = 0.0f;
int i_ref = 0, j_ref = 0;
float lat_ref = 0.0f, lon_ref = 0.0f;

bool map_inside(float x, float y)
{
    return flt_box(x, y, mnw.map_x1_pix, mnw.map_y1_pix, mnw.map_x2_pix, mnw.map_y2_pix) != 0;
}

// ---------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------

void env_tools()
{
    const float y[7] = {590.0f, 570.0f, 550.0f, 520.0f, 500.0f, 470.0f, 450.0f};
    for (int m = 0; m < 7; m++) BTN_is_int(26.0f, y[m], &stg.map_mode, m, stl.text[9 + m]);
    for (int n = 1; n <= 10; n++) {
        const float x = n == 10 ? 392.0f : 26.0f + 40.0f * float(n - 1);
        const std::string label = std::to_string(n) + "x" + std::to_string(n);
        if (BTN_action(x, 10.0f, tex_app_size == n, 0, label)) tex_app_size = n;
    }
}

// The selected node's terrain-body id (tool 0) or elevation (tool 2).
void env_node_field()
{
    const int i = stg.map_i_elev, j = stg.map_j_elev;
    if (stg.map_mode == 0) {
        float v = float((unsigned char)ter_body_id[i][j]);
        // An id the field cannot show (10 ... 255, from a file) stays until
        // the field is used.
        if (BTN_fltij(1.8f, 10.9f, &v, 1, 0, 0, stl.text[69])) {
            ter_body_id[i][j] = char(int(v));
            stg.env_dirty = 1;
        }
    } else if (stg.map_mode == 2) {
        float* e = &planexyz[i][j][1];
        if (stg.units == 626) {
            if (BTN_fltij(1.8f, 10.9f, e, 5, 0, 1, stl.text[16])) stg.env_dirty = 1;
        } else {
            float ft = *e * con.mtrstoft;
            if (BTN_fltij(1.8f, 10.9f, &ft, 5, 0, 1, stl.text[17])) {
                *e = ft * con.fttomtrs;
                stg.env_dirty = 1;
            }
        }
    }
}

// A texture slot's name from a chosen file, and its picture.
void env_choose_texture(int v)
{
    std::string name, path, rel;
    if (!platform_imports.opensave(998, 18, &name, &path)) return;
    if (!custom_name_of(18, path, &rel)) return;
    texpath[v] = rel;
    texture_slot_load(v, path);
    stg.map_tex_app = v;
    stg.env_dirty = 1;  // a slot in use shows the new picture
}

void env_list()
{
    BTN_frame2(BTN_FRAME_LIST, 42.0f, 48.0f, 178.0f, 384.0f, "");
    BTN_vert_slider(236.0f, 48.0f, 432.0f, list_lo, list_hi, &stg.tex_list_os);
    stg.tex_list_os = intlim(stg.tex_list_os, list_lo, list_hi);
    for (int v = stg.tex_list_os; v < stg.tex_list_os + list_rows && v <= list_hi; v++) {
        const float y = 416.0f - 20.0f * float(v - stg.tex_list_os);
        BTN_is_int(26.0f, y, &stg.map_tex_app, v, stl.text[68]);
        std::string label = v < 0 ? std::string(landuse_names[v + 97]) : std::to_string(v) + ":" + texpath[v];
        if (v >= 0 && texpath[v].empty()) label += "Untitled";  // a slot no tile has named yet
        OGL_string(38, 52.0f, y, label, 9999.0f, OGL_FONT_PROP);
        const bool on_name = flt_box(mnw.mx, mnw.my, 52.0f, y - 5.0f, 220.0f, y + 10.0f);
        if (v >= 0 && mnw.mouse_clicked && mnw.menu_up == -1 && on_name) env_choose_texture(v);
    }
}

// ---------------------------------------------------------------------------
// The map
// ---------------------------------------------------------------------------

// The node nearest the cursor by |dlon| + |dlat|; the regular-grid brush
// never takes an edge node.
void env_pick_node(float lat, float lon)
{
    const int imax = tile_imax(), jmax = tile_jmax();
    const int lo = stg.map_mode == 4 ? 1 : 0;
    const int hi_i = stg.map_mode == 4 ? imax - 1 : imax, hi_j = stg.map_mode == 4 ? jmax - 1 : jmax;
    float best = 9999.0f;
    for (int i = lo; i <= hi_i; i++)
        for (int j = lo; j <= hi_j; j++) {
            const float d = flt_abs(lon - planelon[i][j]) + flt_abs(lat - planelat[i][j]);
            if (d < best) {
                best = d;
                stg.map_i_elev = i;
                stg.map_j_elev = j;
            }
        }
}

// Tools 5 and 6 on the block of quads that starts at the quad under the
// cursor, within two nodes of the picked one.
void env_block(bool press)
{
    const bool apply = stg.map_mode == 6;
    const int Li = apply ? tile_imax() : tile_imax() - 1;
    const int Lj = apply ? tile_jmax() : tile_jmax() - 1;
    const int n = tex_app_size;
    const float step = 1.0f / float(n);
    const int mi = stg.map_i_elev, mj = stg.map_j_elev;
    for (int i = intmax2(0, mi - 2); i <= (mi + 2 < Li ? mi + 2 : Li); i++)
        for (int j = intmax2(0, mj - 2); j <= (mj + 2 < Lj ? mj + 2 : Lj); j++) {
            if (!map_quad_holds(i, j, mnw.mx, mnw.my)) continue;
            for (int di = 0; di < n && i + di < Li; di++)
                for (int dj = 0; dj < n && j + dj < Lj; dj++) {
                    const int a = i + di, b = j + dj;
                    const bool land = apply ? stg.map_tex_app < 0 : landuse[a][b] < 97;
                    i_in[a][b] = land ? 0 : di;
                    j_in[a][b] = land ? 0 : dj;
                    float(&st)[4][2] = planest[a][b];
                    if (apply) {
                        tex_polys[a][b] = land ? 0 : n - 1;
                        landuse[a][b] = uint16_t(land ? stg.map_tex_app + 97 : 1000 + stg.map_tex_app);
                        if (land)
                            tile_patch_corners(st, 4, 0, 0, 0, 1.0f);
                        else
                            tile_patch_corners(st, 4, di, dj, n - 1, step);
                        stg.show_tex = (landuse[a][b] == 14 || landuse[a][b] == 15) ? 0 : 1;
                    } else if (press) {
                        const int R = st_rotation(st);
                        tile_patch_corners(st, R == 1 ? 4 : R - 1, i_in[a][b], j_in[a][b], tex_polys[a][b], step);
                    }
                }
        }
}

void env_map()
{
    const float lat = ret_lat(mnw.my), lon = ret_lon(mnw.mx, mnw.my);
    const int imax = tile_imax(), jmax = tile_jmax();
    const bool press = mnw.mouse_clicked && !mnw.delay_dragging;

    // Tool 5 takes its block size from the quad under the cursor.
    if (stg.map_mode == 5 && map_inside(mnw.mx, mnw.my))
        for (int i = 0; i < imax; i++)
            for (int j = 0; j < jmax; j++)
                if (map_quad_holds(i, j, mnw.mx, mnw.my)) tex_app_size = intlim(tex_polys[i][j] + 1, 1, 10);

    if (!mnw.now_dragging || mnw.menu_up != -1 || !map_inside(mnw.mx, mnw.my)) return;
    stg.env_dirty = 1;
    if (stg.map_mode == 3 || stg.map_mode == 4 || press) env_pick_node(lat, lon);
    const int i = stg.map_i_elev, j = stg.map_j_elev;

    switch (stg.map_mode) {
    case 1:
        planelon[i][j] = i == 0 ? env.lon_wes : i == imax ? env.lon_wes + 1.0f
                                                          : lon;
        planelat[i][j] = j == 0 ? env.lat_sou : j == jmax ? env.lat_sou + 1.0f
                                                          : lat;
        break;
    case 3:
        if (!mnw.delay_dragging)
            elev_ref = planexyz[i][j][1];
        else
            planexyz[i][j][1] = elev_ref;
        break;
    case 4:
        if (!mnw.delay_dragging) {
            i_ref = i;
            j_ref = j;
            lat_ref = planelat[i][j];
            lon_ref = planelon[i][j];
        } else {
            planelat[i][j] = lat_ref + float(j - j_ref) / float(jmax);
            planelon[i][j] = lon_ref + float(i - i_ref) / float(imax);
        }
        break;
    case 5: env_block(mnw.mouse_clicked != 0); break;
    case 6: env_block(false); break;
    default: break;
    }
}

}  // namespace

const char* landuse_name(int cls)
{
    return cls >= 0 && cls < 97 ? landuse_names[cls] : "";
}

void handle_env()
{
    // Settings from a file or an older tile are held to what exists.
    stg.map_i_elev = intlim(stg.map_i_elev, 0, tile_imax());
    stg.map_j_elev = intlim(stg.map_j_elev, 0, tile_jmax());
    stg.map_tex_app = intlim(stg.map_tex_app, list_lo, list_hi);
    env_tools();
    env_node_field();
    env_list();
    env_map();
}

}  // namespace gf
