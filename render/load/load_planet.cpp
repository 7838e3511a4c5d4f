// The planet's two display lists: the globe the maps and the far views show,
// built when a planet is loaded, and the real planet in the region's frame,
// built at the end of each region load from the points the world has set.
#include <cmath>

#include "platform/platform.h"
#include "records/rec_region.h"
#include "records/rec_render.h"
#include "render/render_local.h"

// ---------------------------------------------------------------------------
// Planet globe
// ---------------------------------------------------------------------------
static void planet_globe_vertex(int i, int j)
{
    // Unit sphere with y up: j = 0 is the bottom pole, j = 180 the top, and i goes round in
    // degrees from -x.
    glVertex3f(-lookup_cos[i] * lookup_sin[j], -lookup_cos[j], lookup_sin[i] * lookup_sin[j]);
}

void planet_build_globe()
{
    // Set before glNewList, so the list does not record it; the state in force when the list is
    // called applies.
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(43, 1.0f);
    // Zero means no list yet. Freeing the old one keeps repeated planet loads from piling up
    // lists.
    if (ren.DL_planet_map != 0) glDeleteLists(GLuint(ren.DL_planet_map), 1);
    ren.DL_planet_map = int(glGenLists(1));
    glNewList(GLuint(ren.DL_planet_map), GL_COMPILE);
    // Each half has its own texture. Column 180 is drawn in both, with s = 1 in the first and s =
    // 0 in the second, so the halves meet without a gap.
    for (int h = 0; h < 2; h++) {
        glBindTexture(GL_TEXTURE_2D, GLuint(386 + h));
        for (int j = 0; j < 180; j++) {
            glBegin(GL_QUAD_STRIP);
            for (int i = 180 * h; i <= 180 * (h + 1); i++) {
                glNormal3f(-lookup_cos[i] * lookup_sin[j], -lookup_cos[j], lookup_sin[i] * lookup_sin[j]);
                glTexCoord2f(float(i) / 180.0f - float(h), float(j) / 180.0f);
                planet_globe_vertex(i, j);
                glTexCoord2f(float(i) / 180.0f - float(h), float(j + 1) / 180.0f);
                planet_globe_vertex(i, j + 1);
            }
            glEnd();
        }
    }
    glEndList();
}

// ---------------------------------------------------------------------------
// The real planet
// ---------------------------------------------------------------------------
static void planet_sphere_normal(int lon, int lat)
{
    const float* p0 = planet_xyz[lon][lat];
    // Column 360 closes the ring on column 0, so its eastern neighbour is column 1.
    const float* pe = planet_xyz[lon + 1 > 360 ? 1 : lon + 1][lat];
    // Reads one row up, so lat must stay below the top row; the caller stops at 179.
    const float* pn = planet_xyz[lon][lat + 1];
    const float a[3] = {pe[0] - p0[0], pe[1] - p0[1], pe[2] - p0[2]};
    const float b[3] = {pn[0] - p0[0], pn[1] - p0[1], pn[2] - p0[2]};
    // East cross north points away from the planet.
    float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len > 0.0f) {
        glNormal3f(n[0] / len, n[1] / len, n[2] / len);
    } else {
        // Coinciding points give a zero cross product, which cannot be normalised, so straight up
        // is used instead.
        glNormal3f(0.0f, 1.0f, 0.0f);
    }
}

// The list keeps copies of planet_xyz as it is now; later changes to the points show only after
// another build.
void planet_build_sphere()
{
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_setcolorINDEX(43, 1.0f);
    if (ren.DL_planet_real != 0) glDeleteLists(GLuint(ren.DL_planet_real), 1);
    ren.DL_planet_real = int(glGenLists(1));
    glNewList(GLuint(ren.DL_planet_real), GL_COMPILE);
    for (int h = 0; h < 2; h++) {
        glBindTexture(GL_TEXTURE_2D, GLuint(386 + h));
        for (int lat = 0; lat < 180; lat++) {
            glBegin(GL_QUAD_STRIP);
            for (int lon = 180 * h; lon <= 180 * (h + 1); lon++) {
                const float s = float(lon) / 180.0f - float(h);
                // One normal serves both vertices of the pair, so the upper one carries the lower
                // row's normal.
                planet_sphere_normal(lon, lat);
                glTexCoord2f(s, float(lat) / 180.0f);
                glVertex3fv(planet_xyz[lon][lat]);
                glTexCoord2f(s, float(lat + 1) / 180.0f);
                glVertex3fv(planet_xyz[lon][lat + 1]);
            }
            glEnd();
        }
    }
    glEndList();
}
