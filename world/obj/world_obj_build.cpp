// Appending commands to a model level: one command with the block merge, and
// the whole light, line and box the built-in objects are made of.
#include "world/world_local.h"

vec_act_struct zero_act;

// The last begin or attribute command appended, and where the last command
// went: a light, line, triangle or quad right after one of its own kind on
// the same level continues that block.
static int prev_cmd = 0;
static int prev_M = 0;
static int prev_L = 0;

void OBJ_merge_reset()
{
    prev_cmd = 0;
    prev_M = 0;
    prev_L = 0;
}

// The end command that closes a block begun by cmd.
static int build_end_of(int cmd)
{
    if (cmd == OBJ_LIGHT) return OBJ_LIGHT_END;
    if (cmd == OBJ_LINE) return OBJ_LINE_END;
    return OBJ_END;
}

void build_cmd(int M, int L, int* C, int cmd)
{
    std::vector<vec_act_struct>& acts = vec_mod[M].vec_lod[L].vec_act;
    // Only a level that still ends with the block's own end command can take
    // the next primitive into that block.
    if (cmd >= OBJ_LIGHT && cmd <= OBJ_QUAD && M == prev_M && L == prev_L && cmd == prev_cmd &&
        !acts.empty() && acts.back().act == build_end_of(cmd)) {
        acts.pop_back();
        *C = int(acts.size()) - 1;
    } else {
        acts.push_back(zero_act);
        acts.back().act = cmd;
        *C = int(acts.size()) - 1;
    }
    if ((cmd >= 1 && cmd <= 12) || (cmd >= 22 && cmd <= 98)) prev_cmd = cmd;
    prev_M = M;
    prev_L = L;
}

static void build_fill(int M, int L, int C, float a, float b, float c, float d, float e, float f)
{
    float* dat = vec_mod[M].vec_lod[L].vec_act[C].dat;
    dat[0] = a;
    dat[1] = b;
    dat[2] = c;
    dat[3] = d;
    dat[4] = e;
    dat[5] = f;
}

void build_obs_point(int M, int L, int* C, float x, float y, float z, float r, float g, float b)
{
    build_cmd(M, L, C, OBJ_LIGHT);
    build_cmd(M, L, C, OBJ_LIGHT_VRT);
    build_fill(M, L, *C, x, y, z, r, g, b);
    build_cmd(M, L, C, OBJ_LIGHT_END);
}

void build_obs_line(int M, int L, int* C, float x1, float y1, float z1, float x2, float y2, float z2,
                    float r, float g, float b)
{
    build_cmd(M, L, C, OBJ_LINE);
    build_cmd(M, L, C, OBJ_LINE_VRT);
    build_fill(M, L, *C, x1, y1, z1, r, g, b);
    build_cmd(M, L, C, OBJ_LINE_VRT);
    build_fill(M, L, *C, x2, y2, z2, r, g, b);
    build_cmd(M, L, C, OBJ_LINE_END);
}

// Texture region (s1, s2, t1, t2) of a box on the buildings or surfaces image.
static void build_cube_region(int type, int seg, float* s1, float* s2, float* t1, float* t2)
{
    *s1 = 0.0f;
    *s2 = 0.25f;
    *t1 = 0.0f;
    *t2 = 0.5f;
    switch (type) {
    case 1:
        if (seg == 1) {
            *t1 = 0.39f;
            *t2 = 0.48f;
        } else if (seg == 2) {
            *t1 = 0.48f;
            *t2 = 0.5f;
        } else {
            *t2 = 0.39f;
        }
        break;
    case 2:
        *s1 = 0.875f;
        *s2 = 1.0f;
        break;
    case 90:
        *s1 = 0.5f;
        *s2 = 0.625f;
        break;
    case 91:
        *s1 = 0.625f;
        *s2 = 0.75f;
        break;
    case 92:
        *s1 = 0.75f;
        *s2 = 0.875f;
        break;
    case 93:
    case 105:
        *s1 = 0.25f;
        *s2 = 0.5f;
        break;
    case 94:
        *t1 = 0.5f;
        *t2 = 1.0f;
        break;
    default: break;  // 3, 9 ... 13 and anything else: the first wall block
    }
}

void build_obs_cube(int M, int L, int* C, float dx1, float dy1, float dz1, float dx2, float dy2,
                    float dz2, float osx, int type, int seg, int roof)
{
    float s1, s2, t1, t2;
    build_cube_region(type, seg, &s1, &s2, &t1, &t2);

    // One strip round the four walls, closed on its first corner.
    static const float sx[5] = {-1.0f, 1.0f, 1.0f, -1.0f, -1.0f};
    static const float sz[5] = {1.0f, 1.0f, -1.0f, -1.0f, 1.0f};
    build_cmd(M, L, C, OBJ_QUAD_STRIP);
    for (int i = 0; i < 5; i++) {
        const float s = (i % 2 == 0) ? s1 : s2;
        build_cmd(M, L, C, OBJ_NORMAL);
        build_cmd(M, L, C, OBJ_TEX_VRT);
        build_fill(M, L, *C, osx + sx[i] * dx1, dy1, sz[i] * dz1, s, t1, 0.0f);
        build_cmd(M, L, C, OBJ_TEX_VRT);
        build_fill(M, L, *C, osx + sx[i] * dx2, dy2, sz[i] * dz2, s, t2, 0.0f);
    }
    build_cmd(M, L, C, OBJ_END);

    if (roof != 0) {
        const bool large = type == 105 || dy2 - dy1 > 150.0f;
        if (type == 1 || type == 2 || type == 90 || type == 91 || type == 92 || type == 93 || type == 105) {
            s1 = large ? 0.0f : 0.5f;
            s2 = large ? 0.5f : 1.0f;
            t1 = 0.5f;
            t2 = 1.0f;
        }
        // A hard quad, so that the roof can be landed on.
        build_cmd(M, L, C, OBJ_QUAD_HARD);
        build_cmd(M, L, C, OBJ_NORMAL);
        build_cmd(M, L, C, OBJ_TEX_VRT);
        build_fill(M, L, *C, osx - dx2, dy2, dz2, s1, t1, 0.0f);
        build_cmd(M, L, C, OBJ_TEX_VRT);
        build_fill(M, L, *C, osx - dx2, dy2, -dz2, s1, t2, 0.0f);
        build_cmd(M, L, C, OBJ_TEX_VRT);
        build_fill(M, L, *C, osx + dx2, dy2, -dz2, s2, t2, 0.0f);
        build_cmd(M, L, C, OBJ_TEX_VRT);
        build_fill(M, L, *C, osx + dx2, dy2, dz2, s2, t1, 0.0f);
        build_cmd(M, L, C, OBJ_END);
    }
    vec_mod[M].mod_type = (type == 105) ? 3 : 2;
}
