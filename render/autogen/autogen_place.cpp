// The scenery standing on the terrain cells, once per render: the objects
// the tiles place, and near the eye what the land textures carry. Nothing
// is kept per cell: every render places each entry again from the cell's
// grid indices, its place in its list and the table of random ratios, so a
// cell shows the same things in every frame.
#include "render/autogen/autogen_local.h"

#include <GL/gl.h>

#include <algorithm>

#include "records/rec_scn.h"
#include "scenery_objects/scenery_objects.h"
#include "world/world.h"

namespace {

// Last cell indices of the grid (a cell reaches to the node after it).
constexpr int ag_cell_i_last = REGN_DIM_I - 2;
constexpr int ag_cell_j_last = REGN_DIM_J - 2;

int ag_clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Lit scenery: the lights are coming on, the visibility is poor, or an
// overcast hangs low over the airport.
bool ag_use_lites() { return apt_lights_on(); }

void ag_tex_env_unit1(GLint mode)
{
    if (ren.num_tex_units < 2) return;
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
    glActiveTextureARB(GL_TEXTURE0_ARB);
}

// The objects the scenery tiles place, in every visible cell.
void ag_plot_placed(int use_lites)
{
    const int i1 = ag_clamp(ren.i1_plot, 0, REGN_DIM_I - 1), i2 = ag_clamp(ren.i2_plot, 0, REGN_DIM_I - 1);
    const int j1 = ag_clamp(ren.j1_plot, 0, REGN_DIM_J - 1), j2 = ag_clamp(ren.j2_plot, 0, REGN_DIM_J - 1);
    for (int i = i1; i <= i2; i++)
        for (int j = j1; j <= j2; j++) {
            if (!ter_inrange[i][j]) continue;
            for (const vec_ins_struct& o : buc[i][j].vec_ins)
                plot_build_obj(o.mod, 0, o.xyzpsi[0], o.xyzpsi[1], o.xyzpsi[2], o.xyzpsi[3], 0.0f, 0.0f, use_lites, 1,
                               1);
        }
}

// The model an object entry shows where it stands: one of its range, by
// the ratio that passed the chance test; of two models named the wrong way
// round, either by the same ratio.
int ag_model(const ag_obj_struct& e, float r1)
{
    if (e.index2 >= e.index1) return e.index1 + int(float(e.index2 - e.index1 + 1) * r1);
    return int(2.0f * r1) == 0 ? e.index1 : e.index2;
}

void ag_plot_objects(const ag_window& w, int step, int use_lites)
{
    for (int i = w.i1; i <= w.i2; i++)
        for (int j = w.j1; j <= w.j2; j++) {
            const int slot = ag_cell_slot(i, j);
            if (slot < 0) continue;
            const std::vector<ag_obj_struct>& list = ag[slot][0].obj;
            for (int k = 0; k < int(list.size()); k += step) {
                const ag_obj_struct& e = list[std::size_t(k)];
                float x, z, r1;
                if (!ag_place(i, j, k, e, &x, &z, &r1)) continue;
                const int M = ag_model(e, r1);
                if (M < 0 || M >= int(vec_mod.size())) continue;
                plot_build_obj(M, 0, x, hs_h(i, j, x, z), z, e.psi, 0.0f, 0.0f, use_lites, 1, 1);
            }
        }
}

// The lights, as points or camera-facing sprites given in world
// coordinates; each is on from its own threshold of the night factor.
void ag_plot_lights(const ag_window& w, int step)
{
    constexpr float size = 2.0f;
    util_point_lites_begin();
    // lights rise with the viewer's height, so that the ground hides fewer
    const float light_offset = (ren.view_xyz[1] - ren.local_y_vp) * 0.02f + 1.0f;
    for (int i = w.i1; i <= w.i2; i++)
        for (int j = w.j1; j <= w.j2; j++) {
            const int slot = ag_cell_slot(i, j);
            if (slot < 0) continue;
            const std::vector<ag_obj_struct>& list = ag[slot][3].obj;
            for (int k = 0; k < int(list.size()); k += step) {
                const ag_obj_struct& e = list[std::size_t(k)];
                float x, z, r1;
                if (!ag_place(i, j, k, e, &x, &z, &r1)) continue;
                const int s = i + j + k;
                if (!(flt_seedrand(0.0f, 1.0f, s) <= ren.lite_rat_on)) continue;
                const float y = hs_h(i, j, x, z) + e.y + light_offset;
                util_point_lite_draw(x, y, z, e.r, e.g, e.b, 1.0f, size, s, 0, 0);
            }
        }
    util_point_lites_end();
}

}  // namespace

ag_window ag_window_around(int dist)
{
    ag_window w;
    w.i1 = ag_clamp(ren.i1_plot, ren.ic_plot - dist, ren.ic_plot + dist);
    w.i2 = ag_clamp(ren.i2_plot, ren.ic_plot - dist, ren.ic_plot + dist);
    w.j1 = ag_clamp(ren.j1_plot, ren.jc_plot - dist, ren.jc_plot + dist);
    w.j2 = ag_clamp(ren.j2_plot, ren.jc_plot - dist, ren.jc_plot + dist);
    // cells whose far corners lie off the grid carry nothing
    w.i1 = std::max(w.i1, 0);
    w.j1 = std::max(w.j1, 0);
    w.i2 = std::min(w.i2, ag_cell_i_last);
    w.j2 = std::min(w.j2, ag_cell_j_last);
    return w;
}

int ag_cell_slot(int i, int j)
{
    if (!ter_inrange[i][j] || is_apt[i][j] || PLOT_planetex[i][j] >= 7000 || landuse[i][j] >= 97) return -1;
    const int slot = ren.tex_of_use[landuse[i][j]];
    return (slot >= 0 && slot < REN_LAND_TEXES) ? slot : -1;
}

bool ag_place(int i, int j, int k, const ag_obj_struct& e, float* x, float* z, float* r1)
{
    *r1 = flt_seedrand(0.0f, 1.0f, i * j + k);
    if (!(*r1 < e.chance)) return false;
    const float rx = flt_seedrand(0.0f, 1.0f, i + j + k);
    const float rz = flt_seedrand(0.0f, 1.0f, i + j + k + 1);
    const float* c00 = planexyz[i][j];
    const float* c11 = planexyz[i + 1][j + 1];
    *x = c00[0] + (e.rat_x + e.ran_xz * (2.0f * rx - 1.0f)) * (c11[0] - c00[0]);
    *z = c00[2] + (e.rat_z + e.ran_xz * (2.0f * rz - 1.0f)) * (c11[2] - c00[2]);
    return true;
}

float hs_h(int i, int j, float x, float z)
{
    const float* a = planexyz[i][j + 1];
    const float* b = planexyz[i + 1][j];
    const float *p0, *p1, *p2;
    if (inside_cw_reg(a[0], a[2], b[0], b[2], x, z, 0.0f)) {
        p0 = planexyz[i][j];
        p1 = planexyz[i + 1][j];
        p2 = planexyz[i][j + 1];
    } else {
        p0 = planexyz[i + 1][j + 1];
        p1 = planexyz[i][j + 1];
        p2 = planexyz[i + 1][j];
    }
    const float e1x = p1[0] - p0[0], e1y = p1[1] - p0[1], e1z = p1[2] - p0[2];
    const float e2x = p2[0] - p0[0], e2y = p2[1] - p0[1], e2z = p2[2] - p0[2];
    return p0[1] + (x - p0[0]) * (e2y * e1z - e1y * e2z) / (e2x * e1z - e1x * e2z) +
           (z - p0[2]) * (e2y * e1x - e1y * e2x) / (e1x * e2z - e1z * e2x);
}

void plot_cus_spec()
{
    const int use_lites = ag_use_lites() ? 1 : 0;
    const bool autogen = ren.aglevel > 0;
    const int step = std::max(1, 6 - ren.aglevel);
    const ag_window w = ag_window_around(ren.agdist);

    // over the terrain without fighting it for depth
    OGL_poly_offset(1);
    if (use_lites) ag_tex_env_unit1(GL_ADD);
    glShadeModel(GL_FLAT);
    ag_plot_placed(use_lites);
    if (autogen) ag_plot_objects(w, step, use_lites);
    if (use_lites) ag_tex_env_unit1(GL_MODULATE);
    glShadeModel(GL_SMOOTH);
    if (autogen) {
        if (use_lites) ag_plot_lights(w, step);
        ag_plot_trees(w, step);
        ag_plot_forests(w, step);
        ag_move_road_cars();
    }
    OGL_poly_offset(0);
    ag_airport_edges();
}
