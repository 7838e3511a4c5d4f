// The geometry build of an aircraft slot: which parts are built, the order of
// the steps, the body copy, and the entry the loader and the weapon screens
// call after a load or a store change.
#include <GL/gl.h>

#include "aircraft_draw/aircraft_draw_local.h"
#include "records/rec_render.h"

int ad_geo_els(const veh_struct& v, int part)
{
    // the element arrays hold VEH_ELS elements a part and the mesh twice that
    return intlim(v.els[part], 0, VEH_ELS);
}

int ad_geo_stations(const veh_struct& v, int part)
{
    if (part < 44) return 2 * ad_geo_els(v, part);
    if (part == 44) return 20;
    if (part <= 60) return 12;
    if (part <= 66) return 8;
    return 0;
}

int ad_geo_points(int part)
{
    if (part < 44) return 14;
    if (part <= 60) return 18;
    if (part <= 66) return 10;
    return 0;
}

float fltmax3(float a, float b, float c)
{
    return fltmax2(fltmax2(a, b), c);
}

void load_plane_mesh(int p)
{
    if (p < 0 || p >= VEH_SLOTS) return;
    veh_struct& v = veh[p];

    for (int part = 0; part < 44; part++)
        if (have_this_part(p, part, 6)) ad_geo_sections(p, part);

    // bodies are kept as designed, in their own frame
    for (int part = 44; part <= 66; part++) {
        if (!have_this_part(p, part, 6)) continue;
        const int sdim = ad_geo_stations(v, part), rdim = ad_geo_points(part);
        for (int s = 0; s < sdim; s++)
            for (int r = 0; r < rdim; r++) {
                v.a_xyz[part][s][r][0] = v.body_X[part][s][r];
                v.a_xyz[part][s][r][1] = v.body_Y[part][s][r];
                v.a_xyz[part][s][r][2] = v.body_Z[part][s][r];
            }
    }

    ad_geo_normals(p);
    ad_geo_texcoords(p);
    ad_mesh_changed(p);
}

void load_plane_geo(int load_tex, int dump_start, int touch_up, int p)
{
    (void)dump_start;
    (void)touch_up;
    if (p < 0 || p >= VEH_SLOTS) return;
    load_plane_mesh(p);
    if (load_tex) {
        ad_geo_paints(p);
        ad_mesh_arrays_make(p);
    }

    if (scratch_array == nullptr) MACIBM_align_buffers();
    const int pix = ad_shadow_pixdim(mnw.tex_res);
    ad_shadow_raster(p, pix, scratch_array);
    if (load_tex) {
        ad_shadow_blur(scratch_array, pix);
        ren.tex_dx_tot[180 + p] = float(pix);
        ren.tex_dy_tot[180 + p] = float(pix);
        OGL_load_tex("shadow", 180 + p, 0, filt_bright, GL_RGBA, scratch_array);
    }
}
