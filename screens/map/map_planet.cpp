// Window 18: the whole planet as a lit, textured globe with the airports,
// the recorded path and the user's aircraft on it. The globe eases towards
// the circling view's angles; one click starts a flight at the nearest
// airport when one is close enough, otherwise high above the clicked point.
#include <GL/gl.h>

#include <cmath>

#include "platform/platform.h"
#include "records/rec_aircraft.h"
#include "records/rec_flight.h"
#include "records/rec_msc.h"
#include "records/rec_path.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "screens/map/map_local.h"
#include "world/world.h"

// The globe's present turn in degrees, kept from frame to frame. map_globe_ease moves both angles,
// wrl_face_viewer undoes them for flat marks, and map_globe_mouse uses them to find the point
// under the mouse.
float wrl_lon_angle = 0.0f;
float wrl_lat_angle = 0.0f;
bool wrl_seeded = false;

namespace {

constexpr float wrl_near = 1.0f;   // near plane
// The globe has radius 1, so a far plane at the eye's distance from the centre cuts away its far
// half. With depth testing off, this is what hides marks on the back.
constexpr float wrl_clip = 10.0f;  // far plane, and the eye's distance from the centre
// Fog starts at the globe's nearest point, 10 - 1 = 9, and is full at the depth of its centre, so
// the rim fades into the sky colour.
constexpr float wrl_fog1 = 9.0f;
constexpr float wrl_fog2 = 10.0f;
constexpr float wrl_mark = 0.02f;  // half size of the aircraft and the cross-hair
constexpr int wrl_acf_tex = 180;
constexpr float wrl_open_air_ft = 30000.0f;
constexpr int wrl_text_color = 40;

// 190 becomes -170, while 180 and -180 both stay as they are. The input must be finite, or the
// loops would not end.
float wrl_wrap180(float a)
{
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

void wrl_vertex(double lat, double lon, double r)
{
    float p[3];
    map_globe_point(lat, lon, r, p);
    glVertex3fv(p);
}

// The sky colour of the renderer's table, 0 ... 1.
void wrl_sky(float rgb[3])
{
    const unsigned char* c = ren.raw_sky_256[0][8][32][8];
    for (int k = 0; k < 3; k++) rgb[k] = (float)c[k] / 255.0f;
}

// Turns the current frame so that a mark at (lat, lon, r) faces the viewer.
void wrl_face_viewer(double lat, double lon, double r)
{
    // After the move to the mark, the two turns of manage_wrl are undone in reverse order,
    // longitude first. Swapping them would leave the mark tilted.
    float p[3];
    map_globe_point(lat, lon, r, p);
    glTranslatef(p[0], p[1], p[2]);
    glRotatef(-wrl_lon_angle, 0.0f, 1.0f, 0.0f);
    glRotatef(-wrl_lat_angle, 1.0f, 0.0f, 0.0f);
}

void wrl_draw(float lat_sel, float lon_sel)
{
    const double rad = con.planet_rad;
    // Depth testing is off throughout, so the order here decides what covers what: globe, points,
    // aircraft, cross-hair.
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_call_list_binding(ren.DL_planet_map);

    OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    glBegin(GL_POINTS);
    OGL_setcolorINDEX(43, 0.25f);
    for (const vec_apt_struct& a : vec_apt) {
        if (a.rwy.empty()) continue;  // no position
        wrl_vertex(a.rwy[0].lat, a.rwy[0].lon, 1.0);
    }
    for (int i = 0; i < PAT_SNAPS; i++) {
        const snap_struct& s = pat.snap[i];
        if (s.chr_dat[0] == 0) continue;
        // Even and odd slots alternate between two colours; GL allows a colour change inside
        // glBegin.
        OGL_setcolorINDEX(i % 2 == 0 ? 74 : 73, 0.5f);
        // Turns the elevation into globe radii: 12000 m over a radius of 6000000 m gives 1.002.
        wrl_vertex(s.lat_lon_ele[0], s.lat_lon_ele[1], (rad + s.lat_lon_ele[2]) / rad);
    }
    glEnd();

    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_bind(wrl_acf_tex, 0);
    OGL_setcolorINDEX(71, 1.0f);
    glPushMatrix();
    wrl_face_viewer(flt[0].dob_lat, flt[0].dob_lon, (rad + flt[0].dob_ele) / rad);
    // Headings run clockwise and GL turns counter-clockwise, hence the minus. The mark already
    // faces the viewer, so this turns it in the plane of the screen.
    glRotatef(-flt[0].psi, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-wrl_mark, -wrl_mark, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-wrl_mark, wrl_mark, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(wrl_mark, wrl_mark, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(wrl_mark, -wrl_mark, 0.0f);
    glEnd();
    glPopMatrix();

    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(52, 0.25f);
    glPushMatrix();
    wrl_face_viewer(lat_sel, lon_sel, 1.0);
    glBegin(GL_LINES);
    glVertex3f(-wrl_mark, 0.0f, 0.0f);
    glVertex3f(wrl_mark, 0.0f, 0.0f);
    glVertex3f(0.0f, -wrl_mark, 0.0f);
    glVertex3f(0.0f, wrl_mark, 0.0f);
    glEnd();
    glPopMatrix();
}

// A click inside the globe area: the nearest airport's start when one is
// close enough, otherwise an open-air start above the clicked point.
void wrl_click(float lat_sel, float lon_sel)
{
    float mindist = 0.0f;
    const int apt = map_globe_nearest_airport(lat_sel, lon_sel, &mindist);
    // Stored even when the airport proves too far away and the start is in open air.
    if (apt >= 0) msc.loc_apt_wrl = apt;
    if (apt >= 0 && mindist < map_globe_threshold(env.planet)) {
        MACIBM_startwind(0, "select airport");
        return;
    }
    stg.cus_lat = lat_sel;
    stg.cus_lon = lon_sel;
    stg.cus_alt = wrl_open_air_ft * con.fttomtrs;
    stg.cus_psi = 0.0f;
    // Thinner air raises the speed by the root of the density ratio: at 1.225 it is twice
    // V_ref_ms, at a quarter of that four times. The floor on the density keeps the division
    // finite.
    stg.cus_v = veh[0].V_ref_ms * 2.0f * std::sqrt(1.225f / fltmax2(con.sl_r_met, 1.0e-4f));
    MACIBM_startwind(0, "planet region");
}

}  // namespace

// The north pole lies at +y, and latitude 0, longitude 0 at +x. Longitude -90 lies at +z, towards
// the viewer when both angles are 0.
void map_globe_point(double lat, double lon, double r, float out[3])
{
    const double a = (lat + 90.0) * (double)con.degtorad;
    const double b = (lon + 180.0) * (double)con.degtorad;
    out[0] = (float)(-std::cos(b) * std::sin(a) * r);
    out[1] = (float)(-std::cos(a) * r);
    out[2] = (float)(std::sin(b) * std::sin(a) * r);
}

void map_globe_ease(float psi_deg, float the_deg, float prd)
{
    // The first call picks a random turn, so the globe swings from there to the requested view.
    if (!wrl_seeded) {
        wrl_seeded = true;
        wrl_lon_angle = (float)hl_rand() * 360.0f / (float)hl_rand_max - 180.0f;
        wrl_lat_angle = (float)hl_rand() * 180.0f / (float)hl_rand_max - 90.0f;
    }
    // Wrapping the difference takes the short way round: from 170 to -170 it is 20 degrees, not
    // -340.
    const float del_lon = wrl_wrap180(psi_deg - wrl_lon_angle);
    const float del_lat = fltlim(the_deg - wrl_lat_angle, -90.0f, 90.0f);
    // Each call covers prd * 10 of what remains, so a period of 0.02 closes a fifth of the gap.
    wrl_lon_angle = wrl_wrap180(wrl_lon_angle + del_lon * prd * 10.0f);
    wrl_lat_angle = fltlim(wrl_lat_angle + del_lat * prd * 10.0f, -90.0f, 90.0f);
}

void map_globe_mouse(float mx, float my, float x1, float y1, float x2, float y2, float* lat_sel, float* lon_sel)
{
    // The width of the area spans 180 degrees in a straight proportion; equal edges give 0 instead
    // of a division by zero. The 90 taken off below matches map_globe_point: at the middle, an
    // angle of 30 gives longitude -120.
    const float lon_os = x1 == x2 ? 0.0f : fltlim(interp(x1, -90.0f, x2, 90.0f, mx, 1), -90.0f, 90.0f);
    *lon_sel = wrl_wrap180(lon_os - wrl_lon_angle - 90.0f);
    const float lat_os = y1 == y2 ? 0.0f : fltlim(interp(y1, -90.0f, y2, 90.0f, my, 1), -90.0f, 90.0f);
    *lat_sel = fltlim(wrl_lat_angle + lat_os, -90.0f, 90.0f);
}

// Returns -1 and leaves mindist at its huge start value when no airport has a runway. The distance
// is in degrees, as the callers' threshold expects.
int map_globe_nearest_airport(float lat, float lon, float* mindist)
{
    int best = -1;
    *mindist = 9.9e9f;
    for (std::size_t k = 0; k < vec_apt.size(); k++) {
        if (vec_apt[k].rwy.empty()) continue;  // no position
        const float d = std::sqrt(sqr(vec_apt[k].rwy[0].lon - lon) + sqr(vec_apt[k].rwy[0].lat - lat));
        // The strict comparison keeps the earlier airport on a tie.
        if (d < *mindist) {
            *mindist = d;
            best = (int)k;
        }
    }
    return best;
}

float map_globe_threshold(int planet)
{
    const int p = intlim(planet, 0, 1);
    // Half the diagonal of a cell lon_secs by lat_secs: sides of 3 and 4 give 2.5.
    return 0.5f * std::sqrt((float)(lon_secs[p] * lon_secs[p] + lat_secs[p] * lat_secs[p]));
}

void manage_wrl()
{
    const float x1 = 10.0f, x2 = mnw.win_dx - 10.0f, y1 = 10.0f, y2 = mnw.win_dy - 30.0f;
    BTN_fillwin(1, 15);

    OGL_viewport(3, -1.0f, -1.0f, 1.0f, 1.0f, mnw.win_x + x1, mnw.win_y + y1, mnw.win_x + x2, mnw.win_y + y2,
                 wrl_near, wrl_clip, ren.plan_zoom);
    float sky[3];
    wrl_sky(sky);
    const float fog_rgba[4] = {sky[0], sky[1], sky[2], 1.0f};
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, fog_rgba);
    glFogf(GL_FOG_START, wrl_fog1);
    glFogf(GL_FOG_END, wrl_fog2);
    const float amb[4] = {0.25f, 0.25f, 0.25f, 1.0f}, dif[4] = {0.75f, 0.75f, 0.75f, 1.0f};
    const float dir[4] = {0.707f, 0.0f, 0.707f, 0.0f};
    glMatrixMode(GL_MODELVIEW);
    // GL transforms a light's position by the matrix in force when it is set. Under the identity
    // the light stays fixed to the viewer while the globe turns beneath it.
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glLightfv(GL_LIGHT0, GL_POSITION, dir);

    // Has to run before the rotations and the mouse lookup, so that the picture and the selected
    // point use the same angles.
    map_globe_ease(ren.circ_psi_rad * con.radtodeg, ren.circ_the_rad * con.radtodeg, mnw.prd_UI);
    glTranslatef(0.0f, 0.0f, -wrl_clip);
    // The last rotation acts on the globe first: it spins about its own axis, then tilts towards
    // the viewer.
    glRotatef(wrl_lat_angle, 1.0f, 0.0f, 0.0f);
    glRotatef(wrl_lon_angle, 0.0f, 1.0f, 0.0f);

    float lat_sel, lon_sel;
    map_globe_mouse(mnw.mx, mnw.my, x1, y1, x2, y2, &lat_sel, &lon_sel);
    wrl_draw(lat_sel, lon_sel);

    // Drops the globe's transform so that the text below is placed in flat window coordinates.
    glLoadIdentity();
    OGL_scissors_end();
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    for (int k = 0; k < 5; k++)
        OGL_string(wrl_text_color, 20.0f, 60.0f - 10.0f * (float)k, stl.text[250 + k], 9999.0f, OGL_FONT_PROP);
    OGL_number(wrl_text_color, 200.0f, 30.0f, lat_sel, 2, 0, OGL_FONT_MONO6);
    OGL_number(wrl_text_color, 200.0f, 20.0f, lon_sel, 3, 0, OGL_FONT_MONO6);

    // map_globe_mouse clamps a mouse outside the area to its edge, so this test is what keeps
    // clicks there from starting a flight.
    if (mnw.mouse_clicked && mnw.mx >= x1 && mnw.mx <= x2 && mnw.my >= y1 && mnw.my <= y2) wrl_click(lat_sel, lon_sel);
}
