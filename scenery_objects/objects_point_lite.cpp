// One outdoor light: a GL point of a size in pixels or, with textured
// lights, a camera-facing sprite from the light image that grows with the
// distance, optionally with a glow patch under it.
#include <GL/gl.h>

#include <cmath>

#include "platform/gl/gl.h"
#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "scenery_objects/scenery_objects_local.h"

namespace {

// Corners of the ordinary sprite, the star-shaped strobe sprite and the
// ground glow in the light image (texture 225).
const float pl_reg_st[4][2] = {{0.0f, 0.0f}, {0.0f, 0.5f}, {0.25f, 0.5f}, {0.25f, 0.0f}};
const float pl_str_st[4][2] = {{0.25f, 0.5f}, {0.25f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}};
const float pl_sha_st[4][2] = {{0.25f, 0.0f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}};
// The glow: 4 m square, 1 m below the light.
const float pl_sha_geo[4][3] = {{-2.0f, -1.0f, 2.0f}, {-2.0f, -1.0f, -2.0f}, {2.0f, -1.0f, -2.0f}, {2.0f, -1.0f, 2.0f}};

// Past this squared distance (about 387 m) the glow is not worth drawing.
constexpr float pl_glow_d2 = 150000.0f;

void pl_quad(const float (*st)[2], const float (*xyz)[3])
{
    glBegin(GL_QUADS);
    for (int c = 0; c < 4; c++) {
        glTexCoord2fv(st[c]);
        glVertex3fv(xyz[c]);
    }
    glEnd();
}

// Between util_point_lites_begin and _end the sprites of lights given in the
// world's frame go out as one run of quads, their corners laid along the
// camera's axes here rather than by a matrix pushed for each light: every
// matrix change ended the run, and an airport's thousand lights cost a
// thousand draws. A glow patch, drawn through the depth, ends the run.
bool pl_batch;       // the block draws textured lights in the world's frame
bool pl_batch_open;  // a run of sprite quads is open
float pl_right[3];   // the camera's right and up axes in the world's frame
float pl_up[3];

void pl_batch_close()
{
    if (!pl_batch_open) return;
    glEnd();
    pl_batch_open = false;
}

// The sprite of a light at (x, y, z) of half-size h facing the camera, and its
// glow when asked: the same quads the light's own levelled, turned frame
// gives.
void pl_batch_draw(float x, float y, float z, float h, bool glow, int strobe)
{
    if (glow) {
        pl_batch_close();
        float at[4][3];
        for (int c = 0; c < 4; c++) {
            at[c][0] = x + pl_sha_geo[c][0];
            at[c][1] = y + pl_sha_geo[c][1];
            at[c][2] = z + pl_sha_geo[c][2];
        }
        glDisable(GL_DEPTH_TEST);
        pl_quad(pl_sha_st, at);
        glEnable(GL_DEPTH_TEST);
    }
    if (!pl_batch_open) {
        glBegin(GL_QUADS);
        pl_batch_open = true;
    }
    const float(*st)[2] = strobe ? pl_str_st : pl_reg_st;
    const float corner[4][2] = {{-h, -h}, {-h, h}, {h, h}, {h, -h}};
    for (int c = 0; c < 4; c++) {
        const float a = corner[c][0], b = corner[c][1];
        glTexCoord2fv(st[c]);
        glVertex3f(x + a * pl_right[0] + b * pl_up[0], y + a * pl_right[1] + b * pl_up[1],
                   z + a * pl_right[2] + b * pl_up[2]);
    }
}

// GL points of a block, gathered by size and drawn at its end: a change of
// point size ends a batch of points, and an airport's lights alternate their
// sizes from one light to the next.
struct pl_point {
    float xyz[3];
    float rgba[4];
};
constexpr int PL_SIZES = 8;
constexpr int PL_POINTS = 2048;
bool pl_points_block;  // the block draws GL points
int pl_sizes;          // sizes in use in pl_size
float pl_size[PL_SIZES];
int pl_count[PL_SIZES];
pl_point pl_points[PL_SIZES][PL_POINTS];

// One size's points in one draw straight from the array: points one by one
// filled the driver's vertex buffer, and a new one was made for every half
// megabyte of them.
void pl_points_draw(int i)
{
    if (pl_count[i] == 0) return;
    glPointSize(pl_size[i]);
    util_draw_colour_array(GL_POINTS, pl_points[i][0].xyz, pl_points[i][0].rgba, int(sizeof(pl_point)), pl_count[i]);
    pl_count[i] = 0;
    ren.size_prv = pl_size[i];
}

void pl_points_flush()
{
    for (int i = 0; i < pl_sizes; i++) pl_points_draw(i);
    pl_sizes = 0;
}

void pl_points_add(float x, float y, float z, const float rgba[4], float k)
{
    int i = 0;
    while (i < pl_sizes && pl_size[i] != k) i++;
    if (i == PL_SIZES) {
        pl_points_flush();
        i = 0;
    }
    if (i == pl_sizes) {
        pl_size[i] = k;
        pl_count[i] = 0;
        pl_sizes++;
    }
    if (pl_count[i] == PL_POINTS) pl_points_draw(i);
    pl_point& p = pl_points[i][pl_count[i]++];
    p.xyz[0] = x;
    p.xyz[1] = y;
    p.xyz[2] = z;
    for (int c = 0; c < 4; c++) p.rgba[c] = rgba[c];
}

}  // namespace

void util_draw_colour_array(unsigned int mode, const float* xyz, const float* rgba, int stride, int count)
{
    if (count <= 0) return;
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, xyz);
    glColorPointer(4, GL_FLOAT, stride, rgba);
    glDrawArrays(GLenum(mode), 0, count);
    glPopClientAttrib();
}

void util_point_lite_draw(float x, float y, float z, float r, float g, float b, float m, float k, int seed, int glow,
                          int test, int strobe)
{
    // lights under the test come on together, at one threshold of the run
    if (test && !(flt_seedrand(0.0f, 1.0f, 0) <= ren.lite_rat_on)) return;

    const float a = flt_seedrand(0.35f, 1.0f, seed) * m;
    if (pl_points_block && !ren.tex_lites) {
        float rgba[4];
        OGL_colorRGBA(r, g, b, a, 1, rgba);
        pl_points_add(x, y, z, rgba, k);
        return;
    }
    OGL_setcolorRGBA(r, g, b, a, 1);

    if (!ren.tex_lites) {
        if (ren.size_prv != k) {
            ren.size_prv = k;
            glEnd();
            glPointSize(k);
            glBegin(GL_POINTS);
        }
        glVertex3f(x, y, z);
        return;
    }

    const float dx = ren.x_matrix + x, dy = ren.y_matrix + y, dz = ren.z_matrix + z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    const float h = (d2 > 0.0f) ? std::pow(d2, 0.35f) * ren.size_mult * k : 0.0f;

    if (pl_batch && !ren.matrix_is_tilted) {
        pl_batch_draw(x, y, z, h, glow && d2 < pl_glow_d2, strobe);
        return;
    }

    glPushMatrix();
    glTranslatef(x, y, z);
    // level the light's own frame again
    if (ren.matrix_is_tilted) {
        glRotatef(ren.phi_matrix, 0.0f, 0.0f, 1.0f);
        glRotatef(ren.the_matrix, -1.0f, 0.0f, 0.0f);
        glRotatef(ren.psi_matrix, 0.0f, 1.0f, 0.0f);
    }
    if (glow && d2 < pl_glow_d2) {
        glDisable(GL_DEPTH_TEST);
        pl_quad(pl_sha_st, pl_sha_geo);
        glEnable(GL_DEPTH_TEST);
    }
    glRotatef(-ren.final_psi, 0.0f, 1.0f, 0.0f);
    glRotatef(-ren.final_the, -1.0f, 0.0f, 0.0f);
    const float sq[4][3] = {{-h, -h, 0.0f}, {-h, h, 0.0f}, {h, h, 0.0f}, {h, -h, 0.0f}};
    pl_quad(strobe ? pl_str_st : pl_reg_st, sq);
    glPopMatrix();
}

void util_point_lites_begin(int slot)
{
    ren.tex_lites = stg.drawtexlites;
    if (ren.tex_lites) {
        OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF);
        OGL_bind(225, 0);
        // the sprites are laid out about the camera, in the world's frame or
        // in a boat's, whose attitude each sprite undoes when it has one
        if (slot < 0 || slot >= 6) {
            ren.x_matrix = -ren.view_xyz[0];
            ren.y_matrix = -ren.view_xyz[1];
            ren.z_matrix = -ren.view_xyz[2];
            ren.the_matrix = ren.psi_matrix = ren.phi_matrix = 0.0f;
        } else {
            ren.x_matrix = env.boat_x[slot] - ren.view_xyz[0];
            ren.y_matrix = env.boat_y[slot] - ren.view_xyz[1];
            ren.z_matrix = env.boat_z[slot] - ren.view_xyz[2];
            ren.the_matrix = env.boat_the[slot];
            ren.psi_matrix = env.boat_psi[slot];
            ren.phi_matrix = env.boat_phi[slot];
        }
        ren.matrix_is_tilted = (ren.the_matrix != 0.0f || ren.psi_matrix != 0.0f || ren.phi_matrix != 0.0f) ? 1 : 0;
        util_camera_axes(1.0f, pl_right, pl_up);
        pl_batch = true;
        pl_batch_open = false;
    } else {
        OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF);
        pl_points_block = true;
        pl_sizes = 0;
    }
    ren.size_prv = -999.0f;
    ren.size_mult = 0.02f / ren.zoom_act;
}

void util_camera_axes(float size, float right[3], float up[3])
{
    const float psi = ren.final_psi * (float)M_PI / 180.0f, the = ren.final_the * (float)M_PI / 180.0f;
    const float sp = std::sin(psi), cp = std::cos(psi), st = std::sin(the), ct = std::cos(the);
    right[0] = size * cp;
    right[1] = 0.0f;
    right[2] = size * sp;
    up[0] = -size * st * sp;
    up[1] = size * ct;
    up[2] = size * st * cp;
}

void util_point_lites_end()
{
    if (ren.tex_lites) {
        pl_batch_close();
        pl_batch = false;
        return;
    }
    pl_points_flush();
    pl_points_block = false;
    glPointSize(1.0f);
}
