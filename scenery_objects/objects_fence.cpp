// The airport boundary fence: a see-through panel 4 m high on every grid
// edge where a square of airport ground meets ground that is not, within
// five squares of the camera, fading with distance.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "scenery_objects/scenery_objects.h"
#include "world/world.h"

namespace {

constexpr float FENCE_HIGH = 4.0f;       // m
constexpr float FENCE_REPEATS = 180.0f;  // texture repeats across a panel
constexpr int FENCE_REACH = 5;           // grid squares round the camera
constexpr int FENCE_TEX = 216;

// Per side of square (i, j): the neighbour point that decides it, and the
// panel's end points A and B, clockwise round the square seen from above.
struct fence_side {
    int ni, nj;  // neighbour offset
    int ai, aj;  // A's offset from (i, j)
    int bi, bj;  // B's
};
constexpr fence_side fence_sides[4] = {
    {0, 1, 0, 1, 1, 1},   // north
    {1, 0, 1, 1, 1, 0},   // east
    {0, -1, 1, 0, 0, 0},  // south
    {-1, 0, 0, 0, 0, 1},  // west
};

}  // namespace

void plot_fence()
{
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_bind(FENCE_TEX, 0);
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS);

    // the region's grid: a square needs its far corner inside it, and a
    // neighbour beyond it is not airport ground
    const int p = env.planet == 1 ? 1 : 0;
    const int imax = intlim(regn_imax[p], 0, REGN_DIM_I - 1), jmax = intlim(regn_jmax[p], 0, REGN_DIM_J - 1);
    const int i1 = std::max({ren.ic_plot - FENCE_REACH, ren.i1_plot, 0});
    const int i2 = std::min({ren.ic_plot + FENCE_REACH, ren.i2_plot, imax - 1});
    const int j1 = std::max({ren.jc_plot - FENCE_REACH, ren.j1_plot, 0});
    const int j2 = std::min({ren.jc_plot + FENCE_REACH, ren.j2_plot, jmax - 1});
    const float vx = ren.view_xyz[0], vz = ren.view_xyz[2];

    for (int i = i1; i <= i2; i++)
        for (int j = j1; j <= j2; j++) {
            if (!ter_inrange[i][j] || !is_apt[i][j] || poly_is_wet(i, j)) continue;
            for (const fence_side& s : fence_sides) {
                const int ni = i + s.ni, nj = j + s.nj;
                if (ni >= 0 && ni <= imax && nj >= 0 && nj <= jmax && is_apt[ni][nj]) continue;
                const float* a = planexyz[i + s.ai][j + s.aj];
                const float* b = planexyz[i + s.bi][j + s.bj];
                // opaque at the camera, gone from 2.5 km
                const float d = std::sqrt((a[0] - vx) * (a[0] - vx) + (a[2] - vz) * (a[2] - vz));
                OGL_setcolorINDEX(0, fltlim(1.0f - 0.0004f * d, 0.0f, 1.0f));
                glTexCoord2f(0.0f, 0.0f);
                glVertex3f(a[0], a[1], a[2]);
                glTexCoord2f(0.0f, 1.0f);
                glVertex3f(a[0], a[1] + FENCE_HIGH, a[2]);
                glTexCoord2f(FENCE_REPEATS, 1.0f);
                glVertex3f(b[0], b[1] + FENCE_HIGH, b[2]);
                glTexCoord2f(FENCE_REPEATS, 0.0f);
                glVertex3f(b[0], b[1], b[2]);
            }
        }

    glEnd();
    glEnable(GL_CULL_FACE);
}
