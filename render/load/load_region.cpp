// The loaded region's grid data for the terrain drawing: vertex normals, each
// cell's texture, the region's land textures in the regional variant at the
// aircraft with their masks, and the layers of the transition cells.
#include <cmath>
#include <string>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "platform/gl/gl_texqueue.h"
#include "records/rec_render.h"
#include "render/render_local.h"
#include "world/world.h"

// Pictures that may come with a scenery package or be edited by the user (land
// textures and their masks, the sky and light colour pictures): one that
// cannot be read is shown once per file and run, and a stand-in takes its
// place.
void load_picture_fault(const std::string& file, const std::string& why, const char* l1, const char* l4)
{
    static std::vector<std::string> reported;
    for (const std::string& r : reported)
        if (r == file) return;
    reported.push_back(file);
    MACIBM_alert(0, l1, file, why, l4, ALERT_MESSAGE);
}

namespace {

int o_tres = -99;
std::string tex_path_INRAM[REN_LAND_TEXES];
bool present[REN_LAND_TEXES];

// A plain mid-grey land texture in slot t.
void region_plain_texture(int t, const std::string& path)
{
    static unsigned char grey[4 * 4 * 3];
    for (unsigned char& c : grey) c = 128;
    ren.tex_dx_tot[t] = ren.tex_dy_tot[t] = ren.tex_dx_vis[t] = ren.tex_dy_vis[t] = 4.0f;
    OGL_load_tex(path, t, 0, filt_rgb_mip, GL_RGB, grey);
    OGL_mini_me(path, t, filt_rgb_mip, GL_RGB, grey);
}

// Normals (heights count four times) and each point's texture.
void region_normals(int imax, int jmax)
{
    for (int i = 0; i <= imax; i++)
        for (int j = 0; j <= jmax; j++) {
            const int ip = i + 1 < imax ? i + 1 : imax, jp = j + 1 < jmax ? j + 1 : jmax;
            float e[3], s[3];
            if (ren_editor && ip < 151 && jp < 201) {
                // The editor's tile holds its nodes as latitude and
                // longitude: east metres shrink with the cosine of the
                // latitude, z runs south.
                const float lon_to_mtrs = con.planet_deg_mtrs * std::cos(env.lat_sou * con.degtorad);
                const float lat_to_mtrs = -con.planet_deg_mtrs;
                e[0] = (planelon[ip][j] - planelon[i][j]) * lon_to_mtrs;
                e[2] = (planelat[ip][j] - planelat[i][j]) * lat_to_mtrs;
                s[0] = (planelon[i][jp] - planelon[i][j]) * lon_to_mtrs;
                s[2] = (planelat[i][jp] - planelat[i][j]) * lat_to_mtrs;
            } else {
                e[0] = planexyz[ip][j][0] - planexyz[i][j][0];
                e[2] = planexyz[ip][j][2] - planexyz[i][j][2];
                s[0] = planexyz[i][jp][0] - planexyz[i][j][0];
                s[2] = planexyz[i][jp][2] - planexyz[i][j][2];
            }
            e[1] = (planexyz[ip][j][1] - planexyz[i][j][1]) * 4.0f;
            s[1] = (planexyz[i][jp][1] - planexyz[i][j][1]) * 4.0f;
            const float n[3] = {e[1] * s[2] - e[2] * s[1], e[2] * s[0] - e[0] * s[2], e[0] * s[1] - e[1] * s[0]};
            const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            float* out = planenrml[i][j];
            if (ip == i || jp == j || len == 0.0f) {
                out[0] = 0.0f;
                out[1] = 1.0f;
                out[2] = 0.0f;
            } else {
                for (int k = 0; k < 3; k++) out[k] = n[k] / len;
            }
            const int tex = landuse_to_tex(landuse[i][j]);
            PLOT_planetex[i][j] = uint16_t(tex);
            if (tex >= 0 && tex < REN_LAND_TEXES) present[tex] = true;
        }
}

// The paths of each land texture's picture and its four mask pictures, as
// the load of the region found them.
std::string land_paths[REN_LAND_TEXES][5];

// The first half of land texture t's load: its picture's read is asked of
// the workers; its ticket, or -1 where nothing is to be read.
long region_land_ask(int t, bool new_res)
{
    std::string* paths = land_paths[t];
    const float lat = ren_editor ? 0.0f : float(flt[0].dob_lat);
    const float lon = ren_editor ? 0.0f : float(flt[0].dob_lon);
    border_get_tex_paths(t, &paths[0], &paths[1], &paths[2], &paths[3], &paths[4], lat, lon);
    const std::string& tex_path = paths[0];
    const bool changed = tex_path != tex_path_INRAM[t];
    tex_path_INRAM[t] = tex_path;
    if (ren.tex_vram[t] != 0 && !new_res && !changed) return -1;
    if (ren.tex_is_water[t]) {
        ren.tex_tiles[t] = 1.0f;
        return -1;
    }
    if (!ren_editor) {
        std::string spec = bmp_path + tex_path;
        if (spec.size() > 4) spec.resize(spec.size() - 4);
        grab_tex_specs(spec + ".txt", t);
    }
    return OGL_texbmp_user_queue(t, filt_rgb_mip, tex_path);
}

// The second half: the picture's verdict, then the masks.
void region_land_texture(int t, long ticket)
{
    const std::string& tex_path = land_paths[t][0];
    const std::string &b1 = land_paths[t][1], &b2 = land_paths[t][2], &b3 = land_paths[t][3],
                      &b4 = land_paths[t][4];
    std::string file, why;
    const int got = OGL_texbmp_user_verdict(ticket, &file, &why);
    // missing (a land-use table naming a picture that is not there) or
    // damaged, a plain texture stands in
    if (got == 0)
        load_picture_fault(tex_path, "Check to see that it exists!", "Could not open land-use texture!",
                           "A plain texture stands in for it.");
    if (got < 0)
        load_picture_fault(file, why, "Could not open land-use texture!", "A plain texture stands in for it.");
    if (got <= 0) region_plain_texture(t, tex_path);
    ren.tex_tiles[t] = ren.tex_dy_tot[t] > 0.0f ? ren.tex_dx_tot[t] / ren.tex_dy_tot[t] : 1.0f;
    const std::string* pictures[4] = {&b3, &b2, &b1, &b4};
    static const int quarters[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int m = 0; m < 4; m++) {
        const int base = 7000 + 14 * t + 4 * m;
        const int mask = OGL_texbmp_user(tex_type_buffer, base, filt_bright, *pictures[m], &file, &why);
        if (mask <= 0) {
            // no mask: the neighbouring texture does not reach into the cell
            // (a missing one was named by the start-up's check)
            if (mask < 0)
                load_picture_fault(file, why, "Could not read a land-use border picture!",
                                   "The border is drawn without it.");
            ren.tex_dx_tot[base] = ren.tex_dy_tot[base] = 2.0f;
            for (int k = 0; k < 2 * 2 * 4; k++) scratch_array[k] = 0;
        }
        const int full = int(ren.tex_dx_tot[base]);
        const int semi_dx = int(ren.tex_dx_tot[base] / 2.0f), semi_dy = int(ren.tex_dy_tot[base] / 2.0f);
        if (m < 3) {
            for (int q = 0; q < 4; q++)
                border_make_texture(base + q, full, semi_dx, semi_dy, quarters[q][0], quarters[q][1], *pictures[m]);
        } else {
            border_make_texture(base, full, semi_dx, semi_dy, 0, 0, *pictures[m]);
            border_make_texture(base + 1, full, semi_dx, semi_dy, 1, 0, *pictures[m]);
        }
    }
}

bool region_is_water(int t) { return t >= 0 && t < REN_LAND_TEXES && ren.tex_is_water[t]; }

// Packs entries 1 ... 3 of a layer stack so that the empty ones come last.
void region_close_gaps(uint16_t* v)
{
    if (v[1] == 9999) {
        v[1] = v[2];
        v[2] = v[3];
        v[3] = 9999;
    }
    if (v[2] == 9999) {
        v[2] = v[3];
        v[3] = 9999;
    }
}

void region_transition_cell(int i, int j)
{
    const int code[4] = {landuse[i][j], landuse[i][j + 1], landuse[i + 1][j + 1], landuse[i + 1][j]};
    int c[4];
    for (int k = 0; k < 4; k++) {
        if (code[k] >= REN_LANDUSE_CODES) return;
        c[k] = landuse_to_tex(code[k]);
    }
    if (c[0] == c[1] && c[1] == c[2] && c[2] == c[3]) return;
    PLOT_planetex[i][j] = 7000;
    for (int k = 0; k < 4; k++) BORD_planetex[i][j][k] = BORD_alphatex[i][j][k] = 9999;

    int t[4];
    int below = -1;
    for (int n = 0; n < 4; n++) {
        t[n] = 9999;
        for (int k = 0; k < 4; k++)
            if (c[k] > below && c[k] < t[n]) t[n] = c[k];
        below = t[n];
    }
    int w[4] = {0, 0, 0, 0};
    for (int n = 1; n < 4; n++) w[n] = t[n] < 9999 ? border_which_index(c[0], c[1], c[2], c[3], t[n]) : 0;

    if (w[1] > 12 && !border_is_land_bridge(i, j, w[1])) {
        t[3] = t[2];
        w[3] = w[2];
        t[2] = t[1];
        w[2] = w[1] == 13 ? 6 : 5;
        w[1] = w[1] == 13 ? 8 : 7;
    }
    if (w[2] > 12 && !border_is_land_bridge(i, j, w[2])) {
        t[3] = t[2];
        w[3] = w[2] == 13 ? 6 : 5;
        w[2] = w[2] == 13 ? 8 : 7;
    }
    const int body = ter_body_id[i][j];
    if (c[0] == t[0] && c[2] == t[0] && c[1] != t[0] && c[3] != t[0] && body != 0 && body != 1 && body != 5)
        w[1] = 13;
    if (c[1] == t[0] && c[3] == t[0] && c[0] != t[0] && c[2] != t[0] && body != 0 && body != 2 && body != 6)
        w[1] = 14;

    BORD_planetex[i][j][0] = BORD_alphatex[i][j][0] = uint16_t(t[0]);
    for (int n = 1; n < 4; n++)
        if (t[n] < 9999 && !region_is_water(t[n]) && w[n] >= 1) {
            BORD_planetex[i][j][n] = uint16_t(t[n]);
            BORD_alphatex[i][j][n] = uint16_t(7000 + 14 * t[n] + w[n] - 1);
        }
    region_close_gaps(BORD_planetex[i][j]);
    region_close_gaps(BORD_alphatex[i][j]);
    if (BORD_planetex[i][j][1] == 9999) PLOT_planetex[i][j] = uint16_t(t[0]);
}

}  // namespace

void load_region_textures()
{
    const int planet = env.planet == 1 ? 1 : 0;
    const int imax = ren_editor ? (planet ? 64 : 150) : regn_imax[planet];
    const int jmax = ren_editor ? (planet ? 64 : 200) : regn_jmax[planet];
    for (bool& p : present) p = false;
    region_normals(imax, jmax);

    const bool new_res = mnw.tex_res != o_tres;
    o_tres = mnw.tex_res;
    const int count = ren.num_land_texes < REN_LAND_TEXES ? ren.num_land_texes : REN_LAND_TEXES;
    // every picture is read on the workers while the verdicts are taken in
    // turn; the uploads follow in one flush
    static long asked[REN_LAND_TEXES];
    for (int t = 0; t < count; t++) asked[t] = present[t] ? region_land_ask(t, new_res) : -1;
    for (int t = 0; t < count; t++)
        if (asked[t] >= 0) region_land_texture(t, asked[t]);
    OGL_texbmp_flush();

    for (int i = 0; i < imax; i++)
        for (int j = 0; j < jmax; j++) region_transition_cell(i, j);
}
