// 2-D and 3-D drawing primitives.
#include <cmath>

#include "platform/hl_consts.h"
#include "platform/gl/gl.h"
#include "platform/hl_types.h"

namespace {

// Palette entry of the translucent gray box.
constexpr int gray_color = 15;

// Texture rows of the tyre image: the two side discs, and the edges of the
// shoulder and tread bands; s alternates between 0 and this every 30 degrees.
constexpr float tyre_s_odd = 2.0f / 155.0f;
constexpr float tyre_t_left_centre = 0.0f;
constexpr float tyre_t_right_centre = 0.126953125f;
constexpr float tyre_t_left_side = 0.029296875f;
constexpr float tyre_t_left_tread = 0.048828125f;
constexpr float tyre_t_right_tread = 0.078125f;
constexpr float tyre_t_right_side = 0.09765625f;
constexpr float tyre_shoulder_nx = 0.85f;

// Ring angles are multiples of 30: 0, 60 and so on up to 360 give 0, while 30, 90 up to 330 give
// tyre_s_odd. 0 and 360 agree, so the ring closes without a seam.
inline float tyre_s(int a) { return a % 60 == 0 ? 0.0f : tyre_s_odd; }

// Face normal from the first three corners: (p3 - p2) x (p2 - p1), made
// unit length; (0, 1, 0) for corners in a line.
inline void face_normal(const float* p1, const float* p2, const float* p3)
{
    // The normal points to the side from which the corners run clockwise: (0,0,0), (1,0,0),
    // (1,0,1) give (0, 1, 0). Reversing the corner order flips the lighting of the face.
    const float ax = p3[0] - p2[0], ay = p3[1] - p2[1], az = p3[2] - p2[2];
    const float bx = p2[0] - p1[0], by = p2[1] - p1[1], bz = p2[2] - p1[2];
    float n[3] = {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Equal neighbouring corners also end here; dividing by a zero length would send NaN to
    // OpenGL.
    if (len == 0.0f) {
        n[0] = 0.0f;
        n[1] = 1.0f;
        n[2] = 0.0f;
    } else {
        n[0] /= len;
        n[1] /= len;
        n[2] /= len;
    }
    glNormal3fv(n);
}

inline void quad_corner(const float* p, float s, float t)
{
    // glVertex takes the current texture coordinate with it, so the coordinate has to be set
    // first.
    glTexCoord2f(s, t);
    glVertex3fv(p);
}

}  // namespace

// ---------------------------------------------------------------------------
// 2-D family
// ---------------------------------------------------------------------------

void OGL_line(int color, float alpha, float x1, float y1, float x2, float y2)
{
    // Fog, texture, lighting, depth test and depth writes go off; 5 blends, 4 neither blends nor
    // tests alpha. OGL_setstate ends by setting a colour of its own, so OGL_setcolorINDEX has to
    // come after it, here and in the functions below.
    OGL_setstate(1, 0, 3, alpha < 0.99f ? 5 : 4, 9, 11);
    OGL_setcolorINDEX(color, alpha);
    // Where a unit is one pixel, the half moves whole coordinates to pixel centres, so a line does
    // not waver between two neighbouring rows.
    const float ox = mnw.win_x + 0.5f, oy = mnw.win_y + 0.5f;
    glBegin(GL_LINES);
    glVertex2f(x1 + ox, y1 + oy);
    glVertex2f(x2 + ox, y2 + oy);
    glEnd();
}

void OGL_fillrect(int color, float alpha, float x, float y, float dx, float dy)
{
    OGL_setstate(1, 0, 3, 5, 9, 11);
    OGL_setcolorINDEX(color, alpha);
    // No half pixel here, unlike the lines: a filled quad covers the pixels whose centres lie
    // inside it, so x = 10 and dx = 4 fill pixels 10 to 13.
    const float x0 = x + mnw.win_x, y0 = y + mnw.win_y;
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x0, y0 + dy);
    glVertex2f(x0 + dx, y0 + dy);
    glVertex2f(x0 + dx, y0);
    glEnd();
}

void OGL_framerect(int color, float alpha, float x, float y, float dx, float dy)
{
    OGL_setstate(1, 0, 3, alpha < 0.99f ? 5 : 4, 9, 11);
    OGL_setcolorINDEX(color, alpha);
    const float x0 = x + 0.5f + mnw.win_x, y0 = y + 0.5f + mnw.win_y;
    glBegin(GL_LINE_STRIP);
    glVertex2f(x0, y0);
    // One less than the size keeps the outline inside the area OGL_fillrect covers: at x = 0 with
    // dx = 10 the sides lie at 0.5 and 9.5, in pixels 0 and 9.
    glVertex2f(x0, y0 + dy - 1.0f);
    glVertex2f(x0 + dx - 1.0f, y0 + dy - 1.0f);
    glVertex2f(x0 + dx - 1.0f, y0);
    glVertex2f(x0, y0);
    glEnd();
}

void OGL_framecircle(int color, float x, float y, float r)
{
    OGL_setstate(1, 0, 3, 4, 9, 11);
    OGL_setcolorINDEX(color, 1.0f);
    const float cx = x + 0.5f + mnw.win_x, cy = y + 0.5f + mnw.win_y;
    glBegin(GL_LINE_STRIP);
    // The tables are indexed in whole degrees and read up to entry 360, whose point repeats that
    // of 0 and closes the strip.
    for (int a = 0; a <= 360; a += 5) glVertex2f(cx + r * lookup_sin[a], cy + r * lookup_cos[a]);
    glEnd();
}

// Takes two opposite corners, not a corner and a size as OGL_fillrect does; rat is the opacity
// before OGL_setcolorINDEX scales it.
void OGL_grayrect(float x1, float y1, float x2, float y2, float rat)
{
    OGL_setstate(1, 0, 3, 5, 9, 11);
    OGL_setcolorINDEX(gray_color, rat);
    x1 += mnw.win_x;
    x2 += mnw.win_x;
    y1 += mnw.win_y;
    y2 += mnw.win_y;
    glBegin(GL_QUADS);
    glVertex2f(x1, y1);
    glVertex2f(x1, y2);
    glVertex2f(x2, y2);
    glVertex2f(x2, y1);
    glEnd();
}

void OGL_2dquad(int tex, int col, float alp,
                float x1, float y1, float s1, float t1,
                float x2, float y2, float s2, float t2,
                float x3, float y3, float s3, float t3,
                float x4, float y4, float s4, float t4,
                int num_tex, int alB)
{
    OGL_setstate(1, num_tex, 3, alB, 9, 11);
    // A tex of 0 or less keeps the texture already bound. Units above 0 are not bound here, and
    // glTexCoord2f below feeds unit 0 alone.
    if (tex > 0) OGL_bind(tex, 0);
    OGL_setcolorINDEX(col, alp);
    const float ox = mnw.win_x, oy = mnw.win_y;
    glBegin(GL_QUADS);
    glTexCoord2f(s1, t1);
    glVertex2f(x1 + ox, y1 + oy);
    glTexCoord2f(s2, t2);
    glVertex2f(x2 + ox, y2 + oy);
    glTexCoord2f(s3, t3);
    glVertex2f(x3 + ox, y3 + oy);
    glTexCoord2f(s4, t4);
    glVertex2f(x4 + ox, y4 + oy);
    glEnd();
}

// ---------------------------------------------------------------------------
// 3-D family
// ---------------------------------------------------------------------------

void OGL_3dline(float x1, float y1, float z1, float x2, float y2, float z2)
{
    // Two bare vertices: the caller has opened glBegin(GL_LINES) and set state and colour, so many
    // lines can share one batch.
    glVertex3f(x1, y1, z1);
    glVertex3f(x2, y2, z2);
}

void OGL_3dquad(const float* xyzn1, const float* xyzn2, const float* xyzn3, const float* xyzn4)
{
    // Runs inside the caller's glBegin(GL_QUADS). The fourth corner takes no part in the normal,
    // so it should lie in the plane of the others.
    face_normal(xyzn1, xyzn2, xyzn3);
    quad_corner(xyzn1, 1.0f, 1.0f);
    quad_corner(xyzn2, 1.0f, 0.0f);
    quad_corner(xyzn3, 0.0f, 0.0f);
    quad_corner(xyzn4, 0.0f, 1.0f);
}

void OGL_3dquad_st(const float* xyz1, const float* xyz2, const float* xyz3, const float* xyz4,
                   float s1, float t1, float s2, float t2)
{
    // With 1, 1, 0, 0 for s1, t1, s2, t2 this gives the same coordinates as OGL_3dquad.
    face_normal(xyz1, xyz2, xyz3);
    quad_corner(xyz1, s1, t1);
    quad_corner(xyz2, s1, t2);
    quad_corner(xyz3, s2, t2);
    quad_corner(xyz4, s2, t1);
}

void OGL_3dquad_range(const float* xyz1, const float* xyz2, const float* xyz3, const float* xyz4,
                      float xmin, float zmin, float xrange, float zrange,
                      float s1, float t1, float s2, float t2)
{
    face_normal(xyz1, xyz2, xyz3);
    const float* corners[4] = {xyz1, xyz2, xyz3, xyz4};
    // The coordinate follows the corner's x and z, so neighbouring quads given the same range join
    // without a break in the picture. With xmin = 100, xrange = 200 and s from 0 to 1, x = 150
    // gives s = 0.25. Neither range may be 0; height is ignored.
    for (const float* p : corners)
        quad_corner(p, s1 + (s2 - s1) * (p[0] - xmin) / xrange, t1 + (t2 - t1) * (p[2] - zmin) / zrange);
}

void OGL_cube_corners(float dx, float dy, float dz, float s1, float s2, float t1, float t2,
                      ogl_corner out[OGL_CUBE_CORNERS])
{
    // The box is centred in x and z but stands on y = 0 and reaches up to dy.
    const float hx = dx * 0.5f, hz = dz * 0.5f;

    // Round the walls: each edge's top and foot corners, and the normal of
    // the wall that starts there.
    struct wall_edge {
        float nx, nz;
        float x, z;
        float s;
    };
    // Entry 4 repeats the place of entry 0 with another normal, so the fourth wall can close the
    // ring. s alternates, so neighbouring walls mirror the picture. The normal goes with the edge:
    // the second wall runs from (0, 0, -1) at entry 1 to (1, 0, 0) at entry 2.
    const wall_edge edges[5] = {
        {0.0f, -1.0f, -hx, -hz, s1},
        {0.0f, -1.0f, hx, -hz, s2},
        {1.0f, 0.0f, hx, hz, s1},
        {0.0f, 1.0f, -hx, hz, s2},
        {-1.0f, 0.0f, -hx, -hz, s1},
    };
    auto edge_corner = [&](int e, bool top) {
        const wall_edge& w = edges[e];
        return ogl_corner{{w.x, top ? dy : 0.0f, w.z}, {w.nx, 0.0f, w.nz}, {w.s, top ? t2 : t1}};
    };
    // 16 wall corners and 8 cap corners follow, so out needs room for 24. Seen from outside, the
    // corners of all six faces run clockwise; a reordered face would be culled differently from
    // the rest.
    int k = 0;
    for (int e = 0; e < 4; e++) {
        // top of the next edge, top and foot of this one, foot of the next
        out[k++] = edge_corner(e + 1, true);
        out[k++] = edge_corner(e, true);
        out[k++] = edge_corner(e, false);
        out[k++] = edge_corner(e + 1, false);
    }
    // t is constant across a cap, so the top stretches the texture row at t2 over the whole face
    // and the bottom the row at t1.
    const ogl_corner caps[8] = {
        {{-hx, dy, -hz}, {0.0f, 1.0f, 0.0f}, {s1, t2}},
        {{hx, dy, -hz}, {0.0f, 1.0f, 0.0f}, {s2, t2}},
        {{hx, dy, hz}, {0.0f, 1.0f, 0.0f}, {s2, t2}},
        {{-hx, dy, hz}, {0.0f, 1.0f, 0.0f}, {s1, t2}},
        {{-hx, 0.0f, hz}, {0.0f, -1.0f, 0.0f}, {s1, t1}},
        {{hx, 0.0f, hz}, {0.0f, -1.0f, 0.0f}, {s2, t1}},
        {{hx, 0.0f, -hz}, {0.0f, -1.0f, 0.0f}, {s2, t1}},
        {{-hx, 0.0f, -hz}, {0.0f, -1.0f, 0.0f}, {s1, t1}},
    };
    for (const ogl_corner& c : caps) out[k++] = c;
}

void OGL_cube(float x, float y, float z, float dx, float dy, float dz,
              float s1, float s2, float t1, float t2, float the)
{
    glPushMatrix();
    glTranslatef(x, y, z);
    // Vertices are turned first and moved second, so the box turns about the middle of its foot,
    // which lands on (x, y, z).
    glRotatef(-the, 0.0f, 0.0f, 1.0f);
    ogl_corner corners[OGL_CUBE_CORNERS];
    OGL_cube_corners(dx, dy, dz, s1, s2, t1, t2, corners);
    glBegin(GL_QUADS);
    for (const ogl_corner& c : corners) {
        glNormal3fv(c.n);
        glTexCoord2fv(c.st);
        glVertex3fv(c.xyz);
    }
    glEnd();
    glPopMatrix();
}

void OGL_disc(float xc, float yc, float zc, float xh, float xt, float rh, float rt,
              float steer, float rotation)
{
    glPushMatrix();
    glTranslatef(xc, yc, zc);
    // The calls reach a vertex in reverse: roll about the axle, then steer about the vertical,
    // then move. Swapped, the axle would no longer turn with the steering.
    glRotatef(steer, 0.0f, -1.0f, 0.0f);
    glRotatef(rotation, -1.0f, 0.0f, 0.0f);

    // left side, ring from 360 down to 0
    glBegin(GL_TRIANGLE_FAN);
    glNormal3f(-1.0f, 0.0f, 0.0f);
    OGL_multi_st(0.0f, tyre_t_left_centre);
    glVertex3f(-xh, 0.0f, 0.0f);
    // Downwards here and upwards on the right side, so both discs run clockwise seen from outside.
    // 13 ring points and the centre make the 14 of OGL_DISC_FAN.
    for (int a = 360; a >= 0; a -= 30) {
        OGL_multi_st(tyre_s(a), tyre_t_left_side);
        glVertex3f(-xh, rh * lookup_cos[a], -rh * lookup_sin[a]);
    }
    glEnd();

    // right side, ring from 0 up to 360
    glBegin(GL_TRIANGLE_FAN);
    glNormal3f(1.0f, 0.0f, 0.0f);
    OGL_multi_st(0.0f, tyre_t_right_centre);
    glVertex3f(xh, 0.0f, 0.0f);
    for (int a = 0; a <= 360; a += 30) {
        OGL_multi_st(tyre_s(a), tyre_t_right_side);
        glVertex3f(xh, rh * lookup_cos[a], -rh * lookup_sin[a]);
    }
    glEnd();

    struct band {
        float x1, r1, t1;  // first edge
        float x2, r2, t2;  // second edge
        float nx, nr;      // normal: (nx, nr cos a, -nr sin a)
    };
    const band bands[3] = {
        {-xh, rh, tyre_t_left_side, -xt, rt, tyre_t_left_tread, -tyre_shoulder_nx, 0.5f},
        {-xt, rt, tyre_t_left_tread, xt, rt, tyre_t_right_tread, 0.0f, 1.0f},
        {xt, rt, tyre_t_right_tread, xh, rh, tyre_t_right_side, tyre_shoulder_nx, 0.5f},
    };
    for (const band& b : bands) {
        glBegin(GL_QUAD_STRIP);
        for (int a = 360; a >= 0; a -= 30) {
            const float c = lookup_cos[a], s = lookup_sin[a], ts = tyre_s(a);
            glNormal3f(b.nx, b.nr * c, -b.nr * s);
            // The bands set unit 0 alone; further units keep the last coordinate the right side
            // sent them.
            glTexCoord2f(ts, b.t1);
            glVertex3f(b.x1, b.r1 * c, -b.r1 * s);
            glTexCoord2f(ts, b.t2);
            glVertex3f(b.x2, b.r2 * c, -b.r2 * s);
        }
        glEnd();
    }

    glPopMatrix();
}

void OGL_multi_st(float s, float t)
{
    if (num_texes == 1) {
        glTexCoord2f(s, t);
        return;
    }
    // With no texture on, or without the multitexture entry point, nothing is sent and the current
    // coordinate stays.
    if (num_texes < 1 || !glMultiTexCoord2fARB) return;
    for (int u = 0; u < num_texes; u++) glMultiTexCoord2fARB(GL_TEXTURE0_ARB + u, s, t);
}
