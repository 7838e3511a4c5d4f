// Lines on the ground: the cell boxes the line drawing walks, the road piece
// under the aircraft and the towers the power lines link.
#include <cmath>

#include "world/world.h"
#include "records/rec_render.h"
#include "platform/platform.h"

// ===========================================================================
// Cell boxes
// ===========================================================================

static int vec_clamp_i(int i) { return intlim(i, 0, REGN_DIM_I - 2); }
// Stops one short of the last index so that j + 1 is still inside the grid.
static int vec_clamp_j(int j) { return intlim(j, 0, REGN_DIM_J - 2); }

vec_box vec_plot_box()
{
    return {vec_clamp_i(ren.i1_plot), vec_clamp_i(ren.i2_plot), vec_clamp_j(ren.j1_plot),
            vec_clamp_j(ren.j2_plot)};
}

vec_box vec_window(float x, float z, float half)
{
    float vx, vy, vz;
    int ia = 0, ja = 0, ib = 0, jb = 0;
    // Two opposite corners are located; either may turn out to hold the smaller index, hence the
    // sorting below.
    world_imports.find_local_y(x - half, z + half, &vx, &vy, &vz, &ia, &ja, 0);
    world_imports.find_local_y(x + half, z - half, &vx, &vy, &vz, &ib, &jb, 0);
    return {vec_clamp_i(ia < ib ? ia : ib), vec_clamp_i(intmax2(ia, ib)), vec_clamp_j(ja < jb ? ja : jb),
            vec_clamp_j(intmax2(ja, jb))};
}

// ===========================================================================
// Roads and power lines
// ===========================================================================

int vec_under_aircraft(const vec_lin_struct& n, const vec_lin_struct& m, float x, float z)
{
    // The corners run round the outline, out along the A side and back along B; in another order
    // the edges would cross the piece.
    const float* q[4] = {vec_A(n), vec_A(m), vec_B(m), vec_B(n)};
    for (int k = 0; k < 4; k++) {
        const float* a = q[k];
        const float* b = q[(k + 1) % 4];
        if (!inside_cw_reg(a[0], a[2], b[0], b[2], x, z, 0.0f)) return 0;
    }
    return 1;
}

const vec_lin_struct* vec_linked_tower(const vec_lin_struct& n)
{
    const float li = n.data[9], lj = n.data[10], ln = n.data[11];
    // Checked while still floats, because lround has no defined result for NaN or a value too
    // large for long.
    if (!std::isfinite(li) || !std::isfinite(lj) || !std::isfinite(ln)) return nullptr;
    if (li < -0.5f || lj < -0.5f || ln < -0.5f) return nullptr;
    if (li > float(REGN_DIM_I) || lj > float(REGN_DIM_J) || ln > 2.0e9f) return nullptr;
    const int i = int(std::lround(li)), j = int(std::lround(lj));
    const long k = std::lround(ln);
    // Still needed after rounding: an li equal to REGN_DIM_I, or less than half below it, passes
    // the float test yet rounds to one past the last index.
    if (i >= REGN_DIM_I || j >= REGN_DIM_J) return nullptr;
    const std::vector<vec_lin_struct>& v = buc[i][j].vec_power;
    if (k >= long(v.size())) return nullptr;
    // Points into the cell's own vector, so it holds only until vec_power is resized.
    return &v[std::size_t(k)];
}
