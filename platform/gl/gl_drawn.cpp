// The texels that show in the panel's blended overlay pictures, so that a
// quad drawing one of their frames covers only those.
#include <algorithm>
#include <cmath>

#include "platform/gl/gl.h"
#include "platform/gl/gl_drawn.h"
#include "records/rec_render.h"

namespace {

// Each picture by groups of DRAWN_GROUP columns: the lowest and highest row
// with a texel that shows in the group, lo > hi where none does.
constexpr int DRAWN_GROUP = 4, DRAWN_COLUMNS = 2048, DRAWN_GROUPS = DRAWN_COLUMNS / DRAWN_GROUP;
short drawn_lo[OGL_DRAWN_PICTURES][DRAWN_GROUPS];
short drawn_hi[OGL_DRAWN_PICTURES][DRAWN_GROUPS];
int drawn_dx[OGL_DRAWN_PICTURES];  // the picture's size; width 0: not known
int drawn_dy[OGL_DRAWN_PICTURES];

int drawn_slot(int index)
{
    const int pic = index - OGL_DRAWN_FIRST;
    return pic >= 0 && pic < OGL_DRAWN_PICTURES ? pic : -1;
}

}  // namespace

void OGL_drawn_note(int index, const unsigned char* rgba, int dx, int dy)
{
    const int pic = drawn_slot(index);
    if (pic < 0) return;
    drawn_dx[pic] = 0;
    if (!rgba || dx <= 0 || dy <= 0 || dx > DRAWN_COLUMNS || dy > 32767) return;
    short* lo = drawn_lo[pic];
    short* hi = drawn_hi[pic];
    const int groups = (dx + DRAWN_GROUP - 1) / DRAWN_GROUP;
    std::fill(lo, lo + groups, (short)32767);
    std::fill(hi, hi + groups, (short)-1);
    for (int y = 0; y < dy; y++) {
        const unsigned char* a = rgba + (size_t)y * (size_t)dx * 4u + 3u;
        for (int x = 0; x < dx; x++, a += 4) {
            if (*a == 0) continue;
            const int g = x / DRAWN_GROUP;
            if (lo[g] > y) lo[g] = (short)y;
            hi[g] = (short)y;
        }
    }
    drawn_dx[pic] = dx;
    drawn_dy[pic] = dy;
}

int OGL_drawn_box(int index, float c0, float c1, float r1, int reach, float box[4])
{
    const int pic = drawn_slot(index);
    if (pic < 0 || drawn_dx[pic] <= 0 || !(c1 > c0) || !(r1 > 0.0f)) return 0;
    // a slot whose size records were set without an upload through here
    // holds some other picture than the one noted
    if ((float)drawn_dx[pic] != ren.tex_dx_tot[index] || (float)drawn_dy[pic] != ren.tex_dy_tot[index]) return 0;
    const int dx = drawn_dx[pic];
    // the columns the frame's pixels may read, clamped at the picture's edges
    const int x_first = std::max((int)std::floor(c0) - reach, 0);
    const int x_last = std::min((int)std::ceil(c1) + reach, dx) - 1;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int g = x_first / DRAWN_GROUP; x_last >= 0 && g <= x_last / DRAWN_GROUP; g++) {
        if (drawn_lo[pic][g] > drawn_hi[pic][g]) continue;
        x0 = std::min(x0, (float)(g * DRAWN_GROUP));
        x1 = std::max(x1, (float)(g * DRAWN_GROUP + DRAWN_GROUP));
        y0 = std::min(y0, (float)drawn_lo[pic][g]);
        y1 = std::max(y1, (float)drawn_hi[pic][g] + 1.0f);
    }
    box[0] = std::max(x0 - (float)reach, c0);
    box[2] = std::min(x1 + (float)reach, c1);
    box[1] = std::max(y0 - (float)reach, 0.0f);
    box[3] = std::min(y1 + (float)reach, r1);
    if (!(box[2] > box[0]) || !(box[3] > box[1])) box[0] = box[1] = box[2] = box[3] = 0.0f;
    return 1;
}
