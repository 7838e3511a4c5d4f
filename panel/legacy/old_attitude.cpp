// The legacy attitude indicators: a pitch ladder sliding behind its window
// and a roll ring, both turned with the bank, under a fixed cover. The
// mechanical ones add a shadow over the ball, the symbol-height knob and, on
// one type, the gyro flag; the glass ones are clipped to their cover and the
// panel types add an inclinometer ball. The flight-director cues and the
// aircraft symbol are drawn inside both.
#include "panel/legacy/legacy_local.h"

#include <GL/gl.h>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/legacy/old_atlas_table.h"
#include "records/rec_net.h"

namespace {

constexpr float OLD_TEX_SCALE = 1.0f / 512.0f;
// The blend atlas is addressed in 128ths of its size.
constexpr float OLD_BLEND_UNITS = 128.0f;
// Half the short side of the mechanical pitch window's octagon.
constexpr float OLD_AH_OCTAGON_A = 32.0f;
// The single-cue bars stand this far above the window (times the slot
// scale, in degrees of pitch command) while the director is off.
constexpr float OLD_FD_PARKED = 44.0f;

// Shared by every attitude indicator of the panel, advanced by each one
// drawn: the filtered director commands and the gyro flag's angle.
float phi_fd, the_fd, flag_angle;

float old_half_w(const old_atlas_rect& r) { return 0.5f * (r.s2 - r.s1); }
float old_half_h(const old_atlas_rect& r) { return 0.5f * (r.t2 - r.t1); }

// A vertex at (x, y) pixels from the centre of atlas piece r, drawn one
// texel a unit at slot scale z, its texture shifted dt up.
void old_ah_vertex(const old_atlas_rect& r, float x, float y, float z, float dt)
{
    const float s0 = 0.5f * (r.s1 + r.s2) * OLD_TEX_SCALE, t0 = 0.5f * (r.t1 + r.t2) * OLD_TEX_SCALE;
    glTexCoord2f(s0 + x * OLD_TEX_SCALE / z, t0 + y * OLD_TEX_SCALE / z + dt);
    glVertex2f(x, y);
}

// The piece's whole rectangle about the centre, clockwise, into an open
// quad batch.
void old_ah_box(const old_atlas_rect& r, float z, float dt)
{
    const float hx = old_half_w(r) * z, hy = old_half_h(r) * z;
    old_ah_vertex(r, -hx, -hy, z, dt);
    old_ah_vertex(r, -hx, hy, z, dt);
    old_ah_vertex(r, hx, hy, z, dt);
    old_ah_vertex(r, hx, -hy, z, dt);
}

void old_ah_push()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(mnw.win_x, mnw.win_y, 0.0f);
}

void old_ah_state() { OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF); }

// A flight-director piece with its reference row at (dx, dy) pixels from
// the drawing origin, through OGL_2dquad (which adds the slot origin).
void old_fd_piece(const old_atlas_fd_piece& p, float dx, float dy, int colour)
{
    const float z = ins_size;
    const old_atlas_rect& r = p.r;
    const float hx = old_half_w(r) * z;
    const float y1 = (r.t1 - p.ref) * z + dy, y2 = (r.t2 - p.ref) * z + dy;
    const float s1 = r.s1 * OLD_TEX_SCALE, s2 = r.s2 * OLD_TEX_SCALE;
    const float t1 = r.t1 * OLD_TEX_SCALE, t2 = r.t2 * OLD_TEX_SCALE;
    OGL_2dquad(lin_tex(), colour, 1.0f,
               dx - hx, y1, s1, t1,
               dx - hx, y2, s1, t2,
               dx + hx, y2, s2, t2,
               dx + hx, y1, s2, t1, 1, OGL_AL_BLEND);
}

// The gyro flag of the electric gyro: in view without drive, supply or
// inverter, swinging there with a one-second lag. Called with the slot's
// matrix on the stack, which it keeps.
void old_ah_flag(float z)
{
    const flt_struct& f = flt[0];
    const bool fed = tot_volt_avail() > 0.1f && old_inverter_ok();
    const float target = (f.gyro_force[1] < 0.25f || !fed) ? 20.0f : -45.0f;
    const float k = mnw.prd_FM;
    flag_angle = (1.0f - k) * flag_angle + k * target;

    glPopMatrix();
    OGL_scissors(-84.0f * z + 5.0f, -81.0f * z + 5.0f, 168.0f * z - 10.0f, 162.0f * z - 10.0f);
    OLD_plot_INS_needle(-60.0f, -40.0f, flag_angle, 60);
    OGL_scissors_end();
    old_ah_push();
}

void old_ah_mechanical(int g, bool flag)
{
    const flt_struct& f = flt[0];
    const float z = ins_size;
    const float phi = old_finite(f.phi_ind[g]);
    const float p = old_finite(f.the_ind[g]) * OLD_AH_MECH_PITCH_K * OLD_TEX_SCALE;

    mnw.win_x -= 2.0f;
    mnw.win_y += 2.0f;
    old_ah_push();
    glRotatef(phi, 0.0f, 0.0f, 1.0f);
    old_ah_state();
    OGL_setcolorINDEX(0, 1.0f);
    OGL_bind(lin_tex(), 0);
    // the octagonal window, clockwise from the top right
    const float a = OLD_AH_OCTAGON_A * z, b = old_half_w(old_ah_mech_pitch) * z;
    const float octagon[8][2] = {{a, b}, {b, a}, {b, -a}, {a, -b}, {-a, -b}, {-b, -a}, {-b, a}, {-a, b}};
    glBegin(GL_POLYGON);
    for (const auto& v : octagon) old_ah_vertex(old_ah_mech_pitch, v[0], v[1], z, p);
    glEnd();
    glBegin(GL_QUADS);
    old_ah_box(old_ah_mech_roll, z, 0.0f);
    glEnd();
    glRotatef(-phi, 0.0f, 0.0f, 1.0f);

    // the shadow over the ball stays level
    const old_blend_rect& sh = old_blend_ah_shadow;
    const float x1 = (sh.s1 - 0.5f) * OLD_BLEND_UNITS * z, x2 = (sh.s2 - 0.5f) * OLD_BLEND_UNITS * z;
    const float y1 = (sh.t1 - 0.5f) * OLD_BLEND_UNITS * z, y2 = (sh.t2 - 0.5f) * OLD_BLEND_UNITS * z;
    OGL_bind(474, 0);
    OGL_setcolorINDEX(15, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(sh.s1, sh.t1);
    glVertex2f(x1, y1);
    glTexCoord2f(sh.s1, sh.t2);
    glVertex2f(x1, y2);
    glTexCoord2f(sh.s2, sh.t2);
    glVertex2f(x2, y2);
    glTexCoord2f(sh.s2, sh.t1);
    glVertex2f(x2, y1);
    glEnd();

    if (flag) old_ah_flag(z);
    OLD_update_flite_dir(0, g, OLD_AH_MECH_PITCH_K, nav.ah_adjust);

    old_ah_state();
    OGL_bind(near_tex(), 0);
    OGL_setcolorINDEX(0, 1.0f);
    glBegin(GL_QUADS);
    old_ah_box(old_ah_mech_cover, z, 0.0f);
    glEnd();
    glPopMatrix();

    // the symbol-height knob, about the moved origin
    update_rhe(50.0f, -50.0f, 517);
}

void old_ah_glass(int code)
{
    const flt_struct& f = flt[0];
    const float z = ins_size;
    const float phi = old_finite(f.phi_ind[1]);
    const float p = old_finite(f.the_ind[1]) * OLD_AH_GLASS_PITCH_K * OLD_TEX_SCALE;
    const float clip = old_half_w(old_ah_glass_cover) * z;

    old_ah_push();
    OGL_scissors(-clip, -clip, 2.0f * clip, 2.0f * clip);
    // the state leaves palette entry 43 current, which the glass keeps
    old_ah_state();
    OGL_bind(lin_tex(), 0);
    glRotatef(phi, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    old_ah_box(old_ah_glass_pitch, z, p);
    old_ah_box(old_ah_glass_roll, z, 0.0f);
    glEnd();
    glRotatef(-phi, 0.0f, 0.0f, 1.0f);

    if (code == 484) {
        // deviation lines of the HSI's source instead of the director
        const int w = glass_hsi_slot(nav.HSIsel);
        const float x = old_hold(nav.hdef_dots[w], -5.0f, 5.0f) * 10.2f;
        const float y = -old_hold(nav.vdef_dots[w], -5.0f, 5.0f) * 10.2f;
        OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
        // the lines add the slot origin themselves
        glPopMatrix();
        OGL_line(60, 1.0f, x, -35.0f, x, 35.0f);
        OGL_line(60, 1.0f, -35.0f, y, 35.0f, y);
        old_ah_push();
    } else {
        OLD_update_flite_dir(1, 1, OLD_AH_GLASS_PITCH_K, 0.0f);
    }

    old_ah_state();
    OGL_bind(near_tex(), 0);
    glBegin(GL_QUADS);
    old_ah_box(old_ah_glass_cover, z, 0.0f);
    glEnd();
    OGL_scissors_end();
    glPopMatrix();

    // the inclinometer ball, a unit a degree of slip
    if (code >= 91 && code <= 93) OLD_plot_INS_handle(-f.slip_ind_deg * z, -75.0f * z, 0);
}

}  // namespace

void OLD_update_arthoriz()
{
    const int c = ins_type;
    const bool glass = c == 91 || c == 92 || c == 93 || c == 166 || c == 484 || c == 188;
    if (!glass) {
        old_ah_mechanical(c == 90 ? 0 : 1, c == 460);
        return;
    }
    if (!old_efis_powered()) return;
    old_ah_glass(c);
}

void OLD_update_flite_dir(int style, int g, float pitch_k, float symbol_y)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const bool net_fd = net.getting_FD != 0;
    const bool on = nav.mode_fdir > 0;
    // a command a plug-in left non-finite reads as none
    float roll = 0.0f, pitch = 0.0f;
    if ((on && (nav.mode_hdng != 9 || nav.mode_hnav == 19)) || net_fd)
        roll = fltlim(old_finite(nav.fd_roll - f.phi_ind[g]), -45.0f, 45.0f);
    if ((on && (nav.mode_alt_ != 9 || nav.mode_vnav == 21)) || net_fd)
        pitch = fltlim(old_finite(nav.fd_ptch - f.the_ind[g]), -20.0f, 20.0f);
    if (nav.mode_fdir == 0 && v.has_SC_fd) pitch += OLD_FD_PARKED * ins_size;
    const float k = 2.0f * mnw.prd_FM;
    phi_fd = (1.0f - k) * phi_fd + k * roll;
    the_fd = (1.0f - k) * the_fd + k * pitch;

    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    const int colour = style ? 43 : 0;
    const float ox = mnw.win_x, oy = mnw.win_y;
    if (v.has_SC_fd) {
        // the bars bank with the roll command and rise with the pitch command
        glPushMatrix();
        glTranslatef(ox, oy + the_fd * pitch_k, 0.0f);
        glRotatef(-phi_fd, 0.0f, 0.0f, 1.0f);
        old_fd_piece(style ? old_fd_glass_bars : old_fd_mech_bars, -ox, -oy, colour);
        glPopMatrix();
    }
    if (v.has_DC_fd) {
        OLD_plot_INS_needle(phi_fd, -34.0f, 0.0f, 48);
        OLD_plot_INS_needle(-34.0f, the_fd, 90.0f, 48);
    }
    const old_atlas_fd_piece& symbol = v.has_SC_fd ? (style ? old_fd_glass_sc_plane : old_fd_mech_sc_plane)
                                                   : (style ? old_fd_glass_plane : old_fd_mech_plane);
    old_fd_piece(symbol, 0.0f, symbol_y, colour);
    old_ah_push();
}
