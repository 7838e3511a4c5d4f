// Trees and forests of the land textures: crossed billboards from the tree
// atlas, darkened by the cloud shadows as the terrain is, and six stacked
// canopy layers per forest patch.
#include "records/rec_render.h"
#include "render/autogen/autogen_local.h"

#include <GL/gl.h>

namespace {

// Two crossed quads 14 m wide and high; per corner its offset and which
// edge of the tree's picture it takes (s 0 / 1, t 0 / 1).
struct ag_tree_corner {
    float x, y, z;
    int s, t;
};
const ag_tree_corner ag_tree_geo[8] = {{-7, 0, 0, 0, 0}, {-7, 14, 0, 0, 1}, {7, 14, 0, 1, 1}, {7, 0, 0, 1, 0}, {0, 0, -7, 0, 0}, {0, 14, -7, 0, 1}, {0, 14, 7, 1, 1}, {0, 0, 7, 1, 0}};
// A picture of the 8 x 8 atlas is 0.125 wide; the quads take 0.12 of its
// height so the row above never bleeds in.
constexpr float ag_tree_ds = 0.125f, ag_tree_dt = 0.12f;

// Forest canopy: 200 m squares, layers 3 m apart, the lowest one where the
// top layer's shadow falls 15 m below it.
constexpr float ag_forest_half = 100.0f;
constexpr int ag_forest_layers = 6;

}  // namespace

const float* ret_shadow_st(const float* xyz)
{
    static float st[2];
    ret_shadow_st(xyz, st);
    return st;
}

void OGL_tree(float x, float y, float z, int type, int shadow)
{
    if (shadow) {
        const float xyz[3] = {x, y, z};
        const float* st = ret_shadow_st(xyz);
        glMultiTexCoord2fARB(GL_TEXTURE1_ARB, st[0], st[1]);
    }
    const int u = type % 64;
    const float s0 = float(u % 8) * 0.125f, t0 = float(u / 8) * 0.125f;
    for (const ag_tree_corner& c : ag_tree_geo) {
        glTexCoord2f(s0 + float(c.s) * ag_tree_ds, t0 + float(c.t) * ag_tree_dt);
        glVertex3f(x + c.x, y + c.y, z + c.z);
    }
}

void ag_plot_trees(const ag_window& w, int step)
{
    const int has_shadows = ren.shadow_final_tex != 0 ? 1 : 0;
    OGL_setstate(OGL_FOG_ON, has_shadows ? 2 : 1, OGL_LIT_OFF, OGL_AL_TEST, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    // trees dim with the scene light
    OGL_setcolorINDEX(0, 1.0f);
    if (has_shadows) {
        glActiveTextureARB(GL_TEXTURE1_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glActiveTextureARB(GL_TEXTURE0_ARB);
        OGL_bind(ren.shadow_final_tex, 1);
    }
    OGL_bind(379, 0);
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    for (int i = w.i1; i <= w.i2; i++)
        for (int j = w.j1; j <= w.j2; j++) {
            const int slot = ag_cell_slot(i, j);
            if (slot < 0) continue;
            const std::vector<ag_obj_struct>& list = ag[slot][1].obj;
            for (int k = 0; k < int(list.size()); k += step) {
                const ag_obj_struct& e = list[std::size_t(k)];
                float x, z, r1;
                if (!ag_place(i, j, k, e, &x, &z, &r1)) continue;
                OGL_tree(x, hs_h(i, j, x, z), z, e.tre_type, has_shadows);
            }
            ag_collect_cars(i, j, slot, step);
        }
    glEnd();
    glEnable(GL_CULL_FACE);
}

void ag_plot_forests(const ag_window& w, int step)
{
    const float shadow_dx = -15.0f * ren.lgt_dx_by_dy, shadow_dz = -15.0f * ren.lgt_dz_by_dy;
    for (int L = 0; L < ag_forest_layers; L++) {
        if (L < 2)
            OGL_setstate(OGL_FOG_ON, 1, L == 0 ? OGL_LIT_OFF : OGL_LIT_ON, OGL_AL_BLEND, OGL_DEPTH_TEST_ON,
                         OGL_DEPTH_WRITE_ON);
        OGL_bind(380 + L, 0);
        glPushMatrix();
        glTranslatef(L == 0 ? shadow_dx : 0.0f, 3.0f * float(L) + 3.0f, L == 0 ? shadow_dz : 0.0f);
        glBegin(GL_QUADS);
        glNormal3f(0.0f, 1.0f, 0.0f);
        for (int i = w.i1; i <= w.i2; i++)
            for (int j = w.j1; j <= w.j2; j++) {
                const int slot = ag_cell_slot(i, j);
                if (slot < 0) continue;
                const std::vector<ag_obj_struct>& list = ag[slot][2].obj;
                for (int k = 0; k < int(list.size()); k += step) {
                    const ag_obj_struct& e = list[std::size_t(k)];
                    float x, z, r1;
                    if (!ag_place(i, j, k, e, &x, &z, &r1)) continue;
                    const float s0 = float(e.tre_type % 2) * 0.5f, t0 = float(e.tre_type / 2) * 0.5f;
                    // the square follows the plane of its own cell, also past the cell's edge
                    const float corner[4][4] = {
                        {x - ag_forest_half, z + ag_forest_half, s0, t0},
                        {x - ag_forest_half, z - ag_forest_half, s0, t0 + 0.5f},
                        {x + ag_forest_half, z - ag_forest_half, s0 + 0.5f, t0 + 0.5f},
                        {x + ag_forest_half, z + ag_forest_half, s0 + 0.5f, t0},
                    };
                    for (const auto& c : corner) {
                        glTexCoord2f(c[2], c[3]);
                        glVertex3f(c[0], hs_h(i, j, c[0], c[1]), c[1]);
                    }
                }
            }
        glEnd();
        glPopMatrix();
    }
}
