// The external lights of an aircraft: landing, taxi, fuselage beacons, tail
// light, and at the outermost tips the navigation lights with their strobe
// flashes and the fin beacons. Each is a camera-facing sprite that reads as
// a point of light at any range.
#include <cmath>

#include "aircraft_draw/aircraft_draw_local.h"
#include "aircraft_draw/aircraft_draw.h"
#include "records/rec_render.h"

namespace {

// Colour codes of a tip light.
enum { LT_RED = 1,
       LT_GREEN = 13,
       LT_STROBE = 0,
       LT_BEACON = 70,
       LT_NONE = 15 };

// Lateral position of part's tip.
float lt_tip(int p, int part)
{
    return get_el_base_loc(p, part, float(veh[p].els[part]), 'X');
}

bool lt_both(int p, int a, int b)
{
    return have_this_part(p, a, 6) && have_this_part(p, b, 6);
}

// Plain (107) or star-shaped (108) sprite in the light context of the step.
void lt_draw(const float* xyz, float r, float g, float b, float a, float size, bool star)
{
    aircraft_draw_imports.util_point_lite_draw(xyz[0], xyz[1], xyz[2], r, g, b, a, size, 0, 0, 0, star ? 1 : 0);
}

void lt_context(int p)
{
    const flt_struct& f = flt[p];
    ren.tex_lites = 1;
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF);
    OGL_bind(225, 0);
    ren.size_mult = 0.02f / ren.zoom_act;
    ren.x_matrix = float(f.dob_x - double(ren.view_xyz[0]));
    ren.y_matrix = float(f.dob_y - double(ren.view_xyz[1]));
    ren.z_matrix = float(f.dob_z - double(ren.view_xyz[2]));
    ren.the_matrix = f.the;
    ren.psi_matrix = f.psi;
    ren.phi_matrix = f.phi;
    ren.matrix_is_tilted = (f.the != 0.0f || f.psi != 0.0f || f.phi != 0.0f) ? 1 : 0;
}

void lt_fixed(int p)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    if (f.lan_lite && v.has_lanlite1) lt_draw(v.lanlite1_xyz, 1, 1, 1, 1, 4.0f, true);
    if (f.lan_lite && v.has_lanlite2) lt_draw(v.lanlite2_xyz, 1, 1, 1, 1, 4.0f, true);
    if (f.tax_lite && v.has_taxilite) lt_draw(v.lanlite3_xyz, 1, 1, 1, 1, 4.0f, true);
    // each slot blinks 1.5 s after the one before
    const float blink = pulse(1.5f * float(p));
    if (f.bea_lite && v.has_fuserb1) lt_draw(v.fuserb1_xyz, 1, 0, 0, blink, 2.0f, false);
    if (f.bea_lite && v.has_fuserb2) lt_draw(v.fuserb2_xyz, 1, 0, 0, blink, 2.0f, false);
    if (f.nav_lite && v.has_taillite) lt_draw(v.taillite_xyz, 1, 1, 1, 1, 1.5f, false);
}

void lt_tips(int p)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];

    // the navigation lights go to the outermost wing pair; each test looks
    // only at its own pair
    int red = 8, green = 9, bc1 = 18, bc2 = 18;
    if (lt_both(p, 11, 9) && lt_tip(p, 11) > lt_tip(p, 9)) red = 10, green = 11;
    if (lt_both(p, 13, 11) && lt_tip(p, 13) > lt_tip(p, 11)) red = 12, green = 13;
    if (lt_both(p, 15, 13) && lt_tip(p, 15) > lt_tip(p, 13)) red = 14, green = 15;
    if (lt_both(p, 19, 18) && lt_tip(p, 19) > lt_tip(p, 18)) bc1 = bc2 = 19;
    // one fin above the other: a beacon on each
    if (lt_both(p, 19, 18) && std::fabs(lt_tip(p, 19) - lt_tip(p, 18)) < 0.01f) bc1 = 18, bc2 = 19;

    for (int part = 8; part <= 19; part++) {
        if (!have_this_part(p, part, 6)) continue;
        const bool nav = part == red || part == green;
        int col = LT_NONE;
        if (part == red && f.nav_lite && !f.str_inflash) col = LT_RED;
        if (part == green && f.nav_lite && !f.str_inflash) col = LT_GREEN;
        if (nav && f.nav_lite && f.str_inflash) col = LT_STROBE;
        if ((part == bc1 || part == bc2) && f.bea_lite) col = LT_BEACON;
        if (col == LT_NONE) continue;

        // a hundredth of the part's length beyond its tip
        const float at = 1.01f * float(v.els[part]);
        const float xyz[3] = {get_el_base_loc(p, part, at, 'X'), get_el_base_loc(p, part, at, 'Y'),
                              get_el_base_loc(p, part, at, 'Z')};
        if (col == LT_RED) lt_draw(xyz, 1, 0, 0, 1, 1.5f, false);
        if (col == LT_GREEN) lt_draw(xyz, 0, 1, 0, 1, 1.5f, false);
        if (col == LT_STROBE) lt_draw(xyz, 1, 1, 1, 1, 4.0f, true);
        if (col == LT_BEACON) lt_draw(xyz, 1, 0, 0, f.bea_alpha, 2.5f, false);
    }
}

}  // namespace

void ad_plane_lights(int p, int ren_type)
{
    if (ren_type < 0 || ren_type > 2) return;
    // the user's own bus feeds every aircraft's lights
    if (!(tot_volt_avail() > 0.1f)) return;
    lt_context(p);
    lt_fixed(p);
    if (veh[p].has_navlites) lt_tips(p);
}
