// The map's compass furniture: course pointer and deviation, bearing
// pointers, heading bug, heading or track pointer, and the foreground with
// the heading read-out.
#include "panel/map/map_local.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_render.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr float MP_FRAMES = 36.0f;  // pointer frames of overlay 3
// Counted before the instrument scale, which plot_ins_overlay applies, so one dot is 14 * ins_size
// on screen.
constexpr float MP_DOT_PX = 14.0f;

// Turns the frame clockwise by ang about its own centre. The offset x, y is not turned with it, so
// a caller must rotate the offset itself.
void mp_frame(int frame, float ang, float x = 0.0f, float y = 0.0f)
{
    plot_ins_overlay(x, y, ang, frame, MP_FRAMES, 1, 1, 3);
}

// Degrees clockwise from north from the aircraft to receiver k's station.
float mp_bearing(int k)
{
    // East over north makes zero north; z grows southward, hence the reversed difference. A
    // station due east gives 90, one due west -90.
    return con.radtodeg * std::atan2(nav.X_nav[k] - (float)flt[0].dob_x,
                                     (float)flt[0].dob_z - nav.Z_nav[k]);
}

}  // namespace

void map_heading_digits(float psi_map_mag, int d[3])
{
    // Casting NaN or infinity to int is undefined, so those read 000. The fraction is cut, not
    // rounded: 87.9 gives 0, 8, 7.
    int n = std::isfinite(psi_map_mag) ? (int)psi_map_mag : 0;
    if (n < 0) n = -n;
    d[0] = (n / 100) % 10;
    d[1] = (n / 10) % 10;
    d[2] = n % 10;
}

void map_pointers(const map_view& v)
{
    const int slot_os = (v.slot_back == 0) ? 0 : 14;
    if (v.plot_CDI && nav.HSIsel >= 0 && nav.HSIsel <= 2) {
        // Selector 2 reads entry 4 of the nav arrays; 0 and 1 read their own entries.
        const int w = (nav.HSIsel == 2) ? 4 : nav.HSIsel;
        // The negative of the course's angle on the map: with 90 up and a course of 120, c is -30
        // and the pointer is drawn at 30.
        const float c = v.psi_map_mag - nav.OBS_mag[w];
        const float hdef = nav.hdef_dots[w] * MP_DOT_PX;
        const float sinang = std::sin(c * con.degtorad);
        const float cosang = std::cos(c * con.degtorad);
        mp_frame(slot_os + 2, 90.0f - c);
        if (nav.ntf[w] == 1) mp_frame(slot_os + 3, -c);
        if (nav.ntf[w] == 2) mp_frame(slot_os + 4, -c);
        mp_frame(slot_os + 0, -c);
        // The bar slides square to the course pointer: one dot at c = -30 moves it by (12.1, -7).
        // Selector 2 draws it whatever nav_type holds.
        if (nav.HSIsel == 2 || nav.nav_type[w] != 0)
            mp_frame(slot_os + 1, -c, cosang * hdef, sinang * hdef);
    }
    if (!v.plot_brg) return;
    // bearing pointers are relative to the nose, whatever is up on the map
    const float psi = flt[0].psi;
    if (nav.nav_type[0] != 0 && nav.EFIS_1_sel == 2) mp_frame(slot_os + 5, mp_bearing(0) - psi);
    if (nav.nav_type[1] != 0 && nav.EFIS_2_sel == 2) mp_frame(slot_os + 6, mp_bearing(1) - psi);
    if (nav.nav_type[2] != 0 && nav.EFIS_1_sel == 0) mp_frame(slot_os + 7, mp_bearing(2) - psi);
    if (nav.nav_type[3] != 0 && nav.EFIS_2_sel == 0) mp_frame(slot_os + 8, mp_bearing(3) - psi);
    const float bug = nav.hdg_hold_mag - v.psi_map_mag;
    mp_frame(slot_os + 9, bug);
    mp_frame(slot_os + 10, bug);
    if (v.track_up) {
        mp_frame(slot_os + 11, v.psi_acf);
    } else {
        // The same blend that map_view_for uses for a track-up map, so both settle on the heading
        // at low speed.
        const float track = map_track_ref(flt[0].psi, flt[0].h_path, flt[0].V_msc);
        mp_frame(slot_os + 12, track - v.psi_map);
    }
}

void map_foreground(const map_view& v)
{
    const int frame = ((v.slot_rose == 1) ? 2 : 0) + (v.track_up ? 0 : 1);
    plot_ins_overlay(0.0f, 0.0f, 0.0f, frame, v.slot_trak_DIM, 1, 0, 4);

    const float s = ins_size;
    const float dy_from_ctr = (v.slot_back == 1) ? ren.tex_dy_vis[map_tex(1)] * 0.5f + 4.0f
                                                 : ren.tex_dy_vis[map_tex(4)] * 0.5f;
    // Three digits of 6 make 18, so starting 9 to the left centres them.
    float x = (float)intround(mnw.win_x - 9.0f * s);
    const float y = (float)intround((dy_from_ctr - 14.0f) * s + mnw.win_y);
    int d[3];
    map_heading_digits(v.psi_map_mag, d);

    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF,
                 OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(42, 1.0f);
    OGL_bind(map_tex(3), 0);
    constexpr float U = 1.0f / 512.0f;
    glBegin(GL_QUADS);
    for (int i = 0; i < 3; i++) {
        // the digits lie a quarter turn round in the atlas
        const float ul = (458.0f + 12.0f * (float)i) * U, uh = (470.0f + 12.0f * (float)i) * U;
        // Each place has its own column and each digit its own row: a 7 starts at texel 268.
        const float vl = (226.0f + 6.0f * (float)d[i]) * U, vh = (232.0f + 6.0f * (float)d[i]) * U;
        glTexCoord2f(uh, vl);
        glVertex2f(x, y);
        glTexCoord2f(ul, vl);
        glVertex2f(x, y + 12.0f * s);
        glTexCoord2f(ul, vh);
        glVertex2f(x + 6.0f * s, y + 12.0f * s);
        glTexCoord2f(uh, vh);
        glVertex2f(x + 6.0f * s, y);
        x += 6.0f * s;
    }
    glEnd();
}
