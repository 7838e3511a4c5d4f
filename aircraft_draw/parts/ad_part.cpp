// One part of an aircraft in its body frame: propeller blades, wings with
// their moving surfaces and panels, pylons and bodies. The gear legs have a
// file of their own.
#include <GL/gl.h>

#include <cmath>

#include "aircraft_draw/aircraft_draw_local.h"
#include "records/rec_plg.h"
#include "records/rec_render.h"

// ============================================================================
// Vertices and rotations
// ============================================================================

void ad_vertex(const float* st, const float* xyz)
{
    // A unit takes its coordinate at the moment glVertex is called, so st must go out first. With
    // no textures, more than four, or no multitexture call, only the position is sent. ma_units
    // makes the same choice for the buffers, and the two must agree.
    if (num_texes == 1) {
        glTexCoord2fv(st);
    } else if (num_texes >= 2 && num_texes <= 4 && glMultiTexCoord2fvARB) {
        for (int u = 0; u < num_texes; u++) glMultiTexCoord2fvARB(GL_TEXTURE0_ARB + u, st);
    }
    glVertex3fv(xyz);
}

void ad_rotate(float deg, float x, float y, float z)
{
    // GL normalises the axis, and a zero one has no direction. Hinge axes here are differences
    // between stations, so an element without span can give zero; the matrix is then left alone.
    if (x == 0.0f && y == 0.0f && z == 0.0f) return;
    glRotatef(deg, x, y, z);
}

void ad_to_disc_hub(int p, int en)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    glTranslatef(v.Xarm[en], v.Yarm[en], v.Zarm[en]);
    // the hub moves along the tilted vectoring arm without keeping the tilt
    glRotatef(-f.vert_nace_cant_vector[en], -1.0f, 0.0f, 0.0f);
    glRotatef(-v.side_cant_init[en], 0.0f, 1.0f, 0.0f);
    glTranslatef(0.0f, v.vectarmY, v.vectarmZ);
    // The two turns are undone in reverse order, leaving only the shift. With a vertical cant of
    // 90, no side cant, vectarmY 0 and vectarmZ -2, the hub ends 2 higher and its axes are
    // unturned.
    glRotatef(v.side_cant_init[en], 0.0f, 1.0f, 0.0f);
    glRotatef(f.vert_nace_cant_vector[en], -1.0f, 0.0f, 0.0f);
    // then tilted by the cyclic and spun
    glRotatef(-f.vert_disc_cant_cyclic[en], -1.0f, 0.0f, 0.0f);
    glRotatef(-f.side_disc_cant_cyclic[en], 0.0f, 1.0f, 0.0f);
    glRotatef(f.tire_rotation[en], 0.0f, 0.0f, 1.0f);
}

void ad_ground_quad(float half_x, float half_z)
{
    // Wound clockwise seen from above, so the upper side is the front under the GL_CW setting the
    // part routines return to. No normal is sent; the current one applies.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-half_x, 0.0f, half_z);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-half_x, 0.0f, -half_z);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(half_x, 0.0f, -half_z);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(half_x, 0.0f, half_z);
    glEnd();
}

namespace {

// ============================================================================
// Propellers
// ============================================================================

void pp_propeller(int p, int k, int sdim)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];

    ad_to_disc_hub(p, k);

    // faster than this the disc stands in for the blades
    if (f.POINT_tac_rad[k] > 15.0f || sdim < 2) return;

    const float blades = v.num_blades[k];
    // GL_CW is the resting state between parts. The early return above comes before this change,
    // so it has nothing to restore.
    glFrontFace(GL_CCW);
    for (int n = 0; float(n) < blades; n++) {
        glPushMatrix();
        // Three blades stand at 0, 120 and 240 degrees. A count of zero never enters the loop, so
        // it is never divided by.
        glRotatef(float(n) * 360.0f / blades, 0.0f, 0.0f, 1.0f);
        glRotatef(con.radtodeg * f.POINT_cone_rad[k], 0.0f, 1.0f, 0.0f);
        // A pitch of 90 leaves the blade as meshed; a pitch of 20 turns it by -70 times prop_dir.
        glRotatef((f.POINT_pitch_deg_use[k] - 90.0f) * v.prop_dir[k], 1.0f, 0.0f, 0.0f);
        // blades carry the disc picture on unit 0 alone
        for (int s = 0; s <= sdim - 2; s++) {
            glBegin(GL_TRIANGLE_STRIP);
            for (int r = 0; r < 14; r++) {
                glNormal3fv(v.n_xyz[k][s + 1][r]);
                glTexCoord2fv(v.st[k][s + 1][r]);
                glVertex3fv(v.a_xyz[k][s + 1][r]);
                glNormal3fv(v.n_xyz[k][s][r]);
                glTexCoord2fv(v.st[k][s][r]);
                glVertex3fv(v.a_xyz[k][s][r]);
            }
            glEnd();
        }
        // The tip cap sends neither normal nor coordinate, so the whole fan keeps those of the
        // last strip vertex: station sdim - 2, point 13.
        glBegin(GL_TRIANGLE_FAN);
        for (int r = 0; r <= 12; r++)
            if (r != 5 && r != 8) glVertex3fv(v.a_xyz[k][sdim - 1][r]);
        glEnd();
        glPopMatrix();
    }
    glFrontFace(GL_CW);
}

// ============================================================================
// Wings and stabilisers
// ============================================================================

// c(kind) of the panel table: the surface's chord ratio over 0.3, held within
// 0.01 ... 0.99.
float pp_panel_crat(int p, int en, int el, int kind)
{
    const float c = control_crat(p, en, float(el), kind) / 0.3f;
    // The limits keep 5 - c between 4.01 and 4.99, so draw_sbrk always takes point 4 as its base
    // and point 5 as the far edge. A ratio of 0.15 gives c = 0.5 and a hinge at 4.5, midway
    // between them; c = 0 would move the panel on to points 5 and 6.
    return c < 0.01f ? 0.01f : (c > 0.99f ? 0.99f : c);
}

void pp_panels(int p, int en, int s)
{
    // the panels go out vertex by vertex, after the pieces before them
    auto panel = [&](float fr_1, int dir, float ang) {
        ad_pieces_send();
        draw_sbrk(p, en, s, fr_1, dir, ang);
    };
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    const int el = s / 2;
    if (v.yawb[en][el] && f.yawb_def[en] > 0.01f) {
        // One half runs from point 5 to 6, the other from 8 to 7, on opposite faces of the
        // section. The opposite angles swing them apart.
        panel(5.0f, +1, -f.yawb_def[en]);
        panel(8.0f, -1, +f.yawb_def[en]);
    }
    if (v.sbrk[en][el] && f.sbrk_rat > 0.01f) {
        const float ang = f.sbrk_rat * v.sbrk_up;
        if (en == 18 || en == 19) {
            panel(5.0f, +1, -ang);
            panel(8.0f, -1, +ang);
        } else {
            panel(5.0f - pp_panel_crat(p, en, el, 8), +1, -ang);
        }
    }
    // Base 11 makes point 12 the far edge, and draw_sbrk moves the hinge to point 0. A ratio of
    // 0.5 turns the slat by 60 degrees.
    if (v.slat[en][el] && f.slat_rat > 0.01f) panel(11.0f, +1, f.slat_rat * 120.0f);
    if (v.spo1[en][el]) panel(5.0f - pp_panel_crat(p, en, el, 2), +1, -f.spo1_def[en]);
    if (v.spo2[en][el]) panel(5.0f - pp_panel_crat(p, en, el, 3), +1, -f.spo2_def[en]);
}

void pp_wing(int p, int en, int sdim)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    const float lat = v.lat_sign[en];

    const bool flap_gone = (v.is_left[en] && f.fail_stat[28] == 6) || (!v.is_left[en] && f.fail_stat[29] == 6);
    float sindi = 0.0f, cosdi = 0.0f;
    ad_dihedral(v, en, &sindi, &cosdi);

    // The wing's mesh is in body coordinates, so the attach point is brought to the origin for the
    // sweep and dihedral turns and put back afterwards. The sweep axis leans with the dihedral,
    // staying square to the wing's plane.
    glTranslatef(v.Xarm[en], v.Yarm[en], v.Zarm[en]);
    if (std::fabs(f.foil_swe_inc[en]) > 0.01f) glRotatef(-f.foil_swe_inc[en] * lat, -sindi, cosdi, 0.0f);
    if (std::fabs(f.foil_dih_inc[en]) > 0.01f) glRotatef(f.foil_dih_inc[en] * lat, 0.0f, 0.0f, 1.0f);
    glTranslatef(-v.Xarm[en], -v.Yarm[en], -v.Zarm[en]);

    if (lat > 0.0f) glFrontFace(GL_CCW);
    for (int s = 0; s < sdim; s += 2) {
        const int el = s / 2;
        // elements that keep the part's matrix go out together
        const bool turned = std::fabs(f.elem_inc_inc[en][el]) > 0.01f;
        if (turned) {
            // Queued pieces are drawn under the matrix in force when they are sent, not when
            // ad_piece was called. The queue must therefore be emptied before every matrix change,
            // or earlier elements would turn with this one.
            ad_pieces_send();
            glPushMatrix();
            const float qz = v.Zarm[en] + 0.25f * v.Croot[en];
            glTranslatef(v.Xarm[en], v.Yarm[en], qz);
            glRotatef(f.elem_inc_inc[en][el], cosdi, sindi, 0.0f);
            glTranslatef(-v.Xarm[en], -v.Yarm[en], -qz);
        }

        // the flap is tested last and wins
        float con_def = 0.0f;
        if (v.ail1[en][el]) con_def = f.ail1_def[en];
        if (v.ail2[en][el]) con_def = f.ail2_def[en];
        if (v.elev[en][el]) con_def = f.elev_def[en];
        if (v.rudd[en][el]) con_def = f.rudd_def[en];
        if (v.flap[en][el]) con_def = -f.flap_def[en];

        // A lost flap counts here even at zero deflection, so the fixed section is still drawn
        // cut. The flag is cleared after that strip, and no moving surface follows.
        bool have_def_con = con_def != 0.0f || (v.flap[en][el] && flap_gone);
        const bool cap_lo = s == 0 && have_def_con;
        const bool cap_hi = s == sdim - 2 && have_def_con;

        // a cut section closes straight across the hinge from 5 to 8
        ad_piece(p, en, have_def_con ? AD_WING_CUT : AD_WING_CLOSED, el, GL_TRIANGLE_STRIP);

        if (v.flap[en][el] && flap_gone) have_def_con = false;

        if (have_def_con) {
            ad_pieces_send();
            glPushMatrix();
            const float* co = v.co_xyz[en][s];
            const float* ca = v.ca_xyz[en][s];
            glTranslatef(co[0], co[1], co[2]);
            // The flap entered con_def negated, so 20 degrees of flap turns by +20 where lat is 1,
            // while 20 degrees of aileron turns by -20.
            ad_rotate(-con_def * lat, ca[0], ca[1], ca[2]);
            glTranslatef(-co[0], -co[1], -co[2]);
            ad_piece(p, en, AD_WING_SURFACE, el, GL_TRIANGLE_STRIP);
        }
        // Queued before the surface's matrix is popped, so the end triangle turns with the
        // surface. The change of mode makes ad_piece send the waiting strip first.
        if (cap_lo) ad_piece(p, en, AD_WING_CAP_ROOT, 0, GL_TRIANGLES);
        if (cap_hi) ad_piece(p, en, AD_WING_CAP_TIP, 0, GL_TRIANGLES);
        if (have_def_con) {
            ad_pieces_send();
            glPopMatrix();
        }

        // this flap kind leaves a copy in the retracted place
        if (have_def_con && v.flap[en][el] && v.flap_type == 5) ad_piece(p, en, AD_WING_SURFACE, el, GL_TRIANGLE_STRIP);

        // Called after the surface's matrix is gone, so panels follow the element's incidence but
        // not the control deflection.
        pp_panels(p, en, s);

        // The end fan must leave out points 6 and 7 exactly when the section was drawn cut. cap_lo
        // still tells this after a lost flap has cleared have_def_con.
        if (s == 0) ad_piece(p, en, cap_lo ? AD_WING_ROOT_CUT : AD_WING_ROOT, 0, GL_TRIANGLE_FAN);
        if (s == sdim - 2) ad_piece(p, en, cap_hi ? AD_WING_TIP_CUT : AD_WING_TIP, 0, GL_TRIANGLE_FAN);
        if (turned) {
            ad_pieces_send();
            glPopMatrix();
        }
    }
    // The winding rule also applies at the time of drawing, so the queue must be empty before it
    // is switched back.
    ad_pieces_send();
    if (lat > 0.0f) glFrontFace(GL_CW);
}

// ============================================================================
// Pylons and bodies
// ============================================================================

void pp_pylon(int p, int en, int sdim)
{
    const veh_struct& v = veh[p];
    if (v.lat_sign[en] > 0.0f) glFrontFace(GL_CCW);
    for (int s = 0; s < sdim; s += 2) ad_piece(p, en, AD_PYLON_STRIP, s / 2, GL_TRIANGLE_STRIP);
    if (sdim >= 2) {
        ad_piece(p, en, AD_PYLON_ROOT, 0, GL_TRIANGLE_FAN);
        ad_piece(p, en, AD_PYLON_TIP, 0, GL_TRIANGLE_FAN);
    }
    ad_pieces_send();
    if (v.lat_sign[en] > 0.0f) glFrontFace(GL_CW);
}

// The fuselage's inner skin shows from inside views that look at it.
bool pp_inner_skin(const veh_struct& v)
{
    if (plg.disable_twosided_fuselage) return false;
    if (ren.view_is_external) return true;
    const bool front = ren.view_type_act == 1500 || ren.view_type_act == 1520;
    // Views 1500 and 1520 follow the front flag; every other inside view follows the side flag.
    return (v.draw_in_geo_frnt_views && front) || (v.draw_in_geo_side_views && !front);
}

void pp_body(int p, int en, int sdim)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    glTranslatef(v.Xarm[en], v.Yarm[en], v.Zarm[en]);
    if (en >= 53) {
        const int k = en - 53;
        // A nacelle takes the cant of the engine with its index, part 55 that of engine 2, in the
        // same sense as ad_to_disc_hub turns the vectoring arm.
        glRotatef(f.vert_nace_cant_vector[k], 1.0f, 0.0f, 0.0f);
        glRotatef(v.side_cant_init[k], 0.0f, -1.0f, 0.0f);
    }
    glRotatef(v.part_psi[en], 0.0f, -1.0f, 0.0f);
    glRotatef(v.part_the[en], 1.0f, 0.0f, 0.0f);
    glRotatef(v.part_phi[en], 0.0f, 0.0f, -1.0f);

    if (en == 44 && pp_inner_skin(v))
        for (int s = 0; s <= sdim - 2; s++) ad_piece(p, en, AD_BODY_INNER, s, GL_TRIANGLE_STRIP);
    // Strip s joins stations s and s + 1, so 20 stations give strips 0 to 18. They may still be
    // queued on return; ad_pieces_end sends them.
    for (int s = 0; s <= sdim - 2; s++) ad_piece(p, en, AD_BODY_STRIP, s, GL_TRIANGLE_STRIP);
}

}  // namespace

void plot_plane_part(int p, int en)
{
    if (p < 0 || p >= VEH_SLOTS || en < 0 || en > 72) return;
    const veh_struct& v = veh[p];
    const int sdim = ad_geo_stations(v, en);

    glPushMatrix();
    if (en <= 7) pp_propeller(p, en, sdim);
    else if (en <= 60) {
        ad_pieces_begin(p, en);
        if (en <= 27) pp_wing(p, en, sdim);
        else if (en <= 43) pp_pylon(p, en, sdim);
        else pp_body(p, en, sdim);
        // Must come before the matrix is popped, since it draws what is still queued. It also
        // switches off the arrays and unbinds the buffer.
        ad_pieces_end();
    } else if (en >= 67) ad_gear_leg(p, en);
    // gear bodies come with their legs
    glPopMatrix();
}
