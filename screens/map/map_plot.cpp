// The local map of one frame: scale, projection, visible cells, light, the
// terrain of the six chart kinds, then the overlay layers, all clipped to
// the map rectangle.
#include <GL/gl.h>

#include "platform/platform.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "screens/map/map_local.h"
#include "world/world.h"

namespace {

// The terrain of every kind but the textured one: one batch of lit quads,
// row by row, each cell in its paint.
void map_terrain_cells(const map_layers& m)
{
    const map_range& r = m.range;
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    glBegin(GL_QUADS);
    for (int j = r.j1; j <= r.j2; j++) {
        for (int i = r.i1; i <= r.i2; i++) {
            const int ip1 = intlim(i + 1, r.i1, r.i2 + 1), jp1 = intlim(j + 1, r.j1, r.j2 + 1);
            const map_paint p = map_cell_paint(m.kind, i, j, r);
            switch (p.how) {
            case map_paint::PALETTE: OGL_setcolorINDEX(p.palette, 1.0f); break;
            case map_paint::RGB: OGL_setcolorRGBA(p.rgb[0], p.rgb[1], p.rgb[2], 1.0f, 1); break;
            case map_paint::SPECTRUM: OGL_spectrum_rgb(p.t); break;
            }
            const int corner[4][2] = {{i, j}, {i, jp1}, {ip1, jp1}, {ip1, j}};
            for (const auto& c : corner) {
                glNormal3fv(planenrml[c[0]][c[1]]);
                glVertex3fv(plotxyz[c[0]][c[1]]);
            }
        }
    }
    glEnd();
}

// The 3-D terrain's textures, drawn top-down over the visible cells; the
// renderer's own cell range is given back afterwards.
void map_terrain_textured(const map_range& r, int do_borders)
{
    const int saved[4] = {ren.i1_plot, ren.j1_plot, ren.i2_plot, ren.j2_plot};
    ren.i1_plot = r.i1;
    ren.j1_plot = r.j1;
    ren.i2_plot = r.i2;
    ren.j2_plot = r.j2;
    terrain_grid_2d_3d(plotxyz, 2, 1, do_borders);
    ren.i1_plot = saved[0];
    ren.j1_plot = saved[1];
    ren.i2_plot = saved[2];
    ren.j2_plot = saved[3];
}

}  // namespace

map_layers map_draw_switches(int kind, float zoom)
{
    map_layers m{};
    m.kind = kind;
    m.draw_tex = kind == 4;
    m.draw_nav = kind == 0 || kind == 1 || (kind == 2 && zoom > 1.5f);
    m.draw_roa = kind == 2 || kind == 4;
    m.draw_obj = zoom > 4.0f && kind != 0 && kind != 1 && kind != 3;
    return m;
}

void plot_2d_map(int do_borders)
{
    map_labels_clear();
    map_layers m = map_draw_switches(stg.mapW_tab, mnw.map_zoom);
    ren.shadow_build_tex = 0;
    ren.shadow_final_tex = 0;
    ren.plot_lan_litemap = 0;
    ren.plot_sun_reflect = 0;
    ren.sha_or_lit_or_sun = 0;

    // With no region loaded there is no scale to draw at.
    const float dx_env = env.hi_x - env.lo_x, dz_env = env.hi_z - env.lo_z;
    if (!(dx_env > 0.0f && dz_env > 0.0f)) return;

    mnw.map_pix_per_meter = mnw.map_zoom * fltmin2((mnw.map_x2_pix - mnw.map_x1_pix) / dx_env,
                                                   (mnw.map_y2_pix - mnw.map_y1_pix) / dz_env);
    m.range = map_project();

    OGL_scissors(mnw.map_x1_pix, mnw.map_y1_pix, mnw.map_x2_pix - mnw.map_x1_pix, mnw.map_y2_pix - mnw.map_y1_pix);

    map_terrain_light();

    if (m.draw_tex)
        map_terrain_textured(m.range, do_borders);
    else
        map_terrain_cells(m);

    map_layer_airports(m);
    if (m.draw_nav) map_layer_navaids(m);
    if (m.draw_obj) map_layer_objects(m);
    if (m.draw_roa) map_layer_lines(m);
    if (m.kind == 0 || m.kind == 1) map_layer_airways(m);
    if (m.draw_nav && mnw.map_zoom > 5.0f) map_layer_fixes(m);
    map_layer_boats(m);
    map_layer_fire(m);
    if (m.kind == 3) map_layer_weather(m);
    map_layer_state(m);
    map_layer_path(m);
    map_layer_aircraft(m);
    map_layer_scale(m);

    OGL_scissors_end();
}
