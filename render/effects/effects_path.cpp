// The recorded flight path in the 3-D scene: a line through the recorded
// positions in alternating colours, with drop lines or a translucent sheet
// down to sea level, and square tubes round the stretches inside marked
// events. Each pass goes out in one batch of its primitives.
#include "records/rec_path.h"
#include "records/rec_render.h"
#include "render/render_local.h"

#include <GL/gl.h>

#include <cmath>

static int path_next(int i) { return (i + 1) % PAT_SNAPS; }
static bool path_live(int i) { return pat.snap[i].chr_dat[0] != 0; }
static float path_time(int i) { return pat.snap[i].lcl_tot_time[1]; }

static void path_vertex(const float* p) { glVertex3f(p[0], p[1], p[2]); }

// Local positions of the live slots, and of the sea-level points beneath.
static void path_positions(bool with_ground)
{
    for (int i = 0; i < PAT_SNAPS; i++) {
        if (!path_live(i)) continue;
        // the snapshot record is packed: its doubles are read by value
        const double lat = pat.snap[i].lat_lon_ele[0], lon = pat.snap[i].lat_lon_ele[1];
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, pat.snap[i].lat_lon_ele[2]);
        pat.xyz[i][0][0] = float(x), pat.xyz[i][0][1] = float(y), pat.xyz[i][0][2] = float(z);
        if (!with_ground) continue;
        xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, 0.0);
        pat.xyz[i][1][0] = float(x), pat.xyz[i][1][1] = float(y), pat.xyz[i][1][2] = float(z);
    }
}

// Heading and climb angle of each segment to a live next slot.
static void path_directions()
{
    for (int i = 0; i < PAT_SNAPS; i++) {
        const int n = path_next(i);
        if (!path_live(i) || !path_live(n)) continue;
        const float dx = pat.xyz[n][0][0] - pat.xyz[i][0][0];
        const float dy = pat.xyz[n][0][1] - pat.xyz[i][0][1];
        const float dz = pat.xyz[n][0][2] - pat.xyz[i][0][2];
        pat.psi[i] = std::atan2(dx, -dz) * con.radtodeg;
        pat.the[i] = std::atan2(dy, std::sqrt(dx * dx + dz * dz)) * con.radtodeg;
    }
}

// The path line: two white segments and one red in turn (flat shading
// shows each segment in its later vertex's colour); a gap ends it, and it
// never runs from the last slot round to the first.
static void path_line()
{
    glBegin(GL_LINES);
    for (int i = 0; i + 1 < PAT_SNAPS; i++) {
        if (!path_live(i) || !path_live(i + 1)) continue;
        OGL_setcolorINDEX(i % 3 == 0 ? 74 : 73, 0.5f);
        path_vertex(pat.xyz[i][0]);
        OGL_setcolorINDEX((i + 1) % 3 == 0 ? 74 : 73, 0.5f);
        path_vertex(pat.xyz[i + 1][0]);
    }
    glEnd();
}

// At most one drop line a second of recorded time.
static void path_drop_lines()
{
    OGL_setcolorINDEX(73, 0.5f);
    glBegin(GL_LINES);
    float time_next_line = 0.0f;
    for (int i = 0; i < PAT_SNAPS; i++) {
        if (!path_live(i) || !(path_time(i) > time_next_line)) continue;
        time_next_line = path_time(i) + 1.0f;
        path_vertex(pat.xyz[i][0]);
        path_vertex(pat.xyz[i][1]);
    }
    glEnd();
}

// Opacity of the sheet along a segment: strong seen edge-on, faint broadside.
static float path_sheet_alpha(int i)
{
    float d_psi = ren.final_psi - pat.psi[i];
    if (!std::isfinite(d_psi)) d_psi = 0.0f;
    d_psi = std::fmod(d_psi, 360.0f);
    if (d_psi > 180.0f) d_psi -= 360.0f;
    if (d_psi < -180.0f) d_psi += 360.0f;
    d_psi = std::fabs(d_psi);
    if (d_psi > 90.0f) d_psi = 180.0f - d_psi;
    const float a = 0.8f - d_psi / 150.0f;
    return a * a;
}

// The sheet from the path down to sea level: the quads of a strip through
// each run of live slots, every vertex in the colour it had in the strip.
static void path_sheet()
{
    float alpha = 0.5f;  // the colour in force, carried over a gap
    float prev_alpha = alpha;
    int prev = -1;  // the last slot of the running strip
    glBegin(GL_QUADS);
    for (int i = 0; i < PAT_SNAPS; i++) {
        if (!path_live(i)) continue;
        const bool next_live = path_live(path_next(i));
        if (next_live) alpha = path_sheet_alpha(i);
        if (prev >= 0) {
            OGL_setcolorINDEX(15, prev_alpha);
            path_vertex(pat.xyz[prev][0]);
            path_vertex(pat.xyz[prev][1]);
            OGL_setcolorINDEX(15, alpha);
            path_vertex(pat.xyz[i][1]);
            path_vertex(pat.xyz[i][0]);
        }
        prev = next_live ? i : -1;
        prev_alpha = alpha;
    }
    glEnd();
}

// Slot c0's segment lies inside a marked event, and c1's direction is current.
static bool path_in_event(int c0)
{
    const int c1 = path_next(c0), c2 = path_next(c1);
    if (!path_live(c0) || !path_live(c1) || !path_live(c2)) return false;
    for (const evnt_struct& e : pat.evnt) {
        const float t0 = path_time(c0), t1 = path_time(c1);
        if (e.time1 <= t0 && t0 <= e.time2 && e.time1 <= t1 && t1 <= e.time2) return true;
    }
    return false;
}

// A corner (u, v) of the tube's square at slot m, across the segment's direction.
static void path_tube_corner(int m, float u, float v, float* out)
{
    const float psi = pat.psi[m] * con.degtorad, the = pat.the[m] * con.degtorad;
    const float sp = std::sin(psi), cp = std::cos(psi), st = std::sin(the), ct = std::cos(the);
    out[0] = pat.xyz[m][0][0] + u * cp - v * st * sp;
    out[1] = pat.xyz[m][0][1] + v * ct;
    out[2] = pat.xyz[m][0][2] + u * sp + v * st * cp;
}

// Square tubes 10 m across round the segments inside marked events.
static void path_tubes()
{
    static const float corner[5][2] = {{-5.0f, -5.0f}, {-5.0f, 5.0f}, {5.0f, 5.0f}, {5.0f, -5.0f}, {-5.0f, -5.0f}};
    OGL_setcolorINDEX(74, 0.5f);
    glBegin(GL_QUADS);
    for (int c0 = 0; c0 < PAT_SNAPS; c0++) {
        if (!path_in_event(c0)) continue;
        const int c1 = path_next(c0);
        float ring[5][2][3];
        for (int n = 0; n < 5; n++) {
            path_tube_corner(c0, corner[n][0], corner[n][1], ring[n][0]);
            path_tube_corner(c1, corner[n][0], corner[n][1], ring[n][1]);
        }
        for (int n = 0; n < 4; n++) {
            path_vertex(ring[n][0]);
            path_vertex(ring[n][1]);
            path_vertex(ring[n + 1][1]);
            path_vertex(ring[n + 1][0]);
        }
    }
    glEnd();
}

void plot_flight_path_3d()
{
    const int mode = ren.show_path;
    const bool has_3path = mode == 1 || mode == 5, has_lines = mode == 2 || mode == 6,
               has_sheet = mode == 3 || mode == 7;
    if (!has_3path && !has_lines && !has_sheet) return;
    const bool has_event = !pat.evnt.empty();

    path_positions(has_lines || has_sheet);
    if (has_sheet || has_event) path_directions();

    OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF);
    glShadeModel(GL_FLAT);
    path_line();
    glShadeModel(GL_SMOOTH);
    glLineWidth(1.0f);
    glDisable(GL_CULL_FACE);
    if (has_lines) path_drop_lines();
    if (has_sheet) path_sheet();
    if (has_event) path_tubes();
    glEnable(GL_CULL_FACE);
}
