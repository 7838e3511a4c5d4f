// What a model's commands are: which go into its display lists, which the
// per-frame pass runs, and the hard-roof test of the per-frame pass, which
// tells the ground probe what the user's aircraft stands on.
#include "records/rec_flight.h"
#include "records/rec_net.h"
#include "platform/platform.h"
#include "world/world_local.h"

// Sorts model commands by code into display-list and per-frame ones, and finds whether the user's
// aircraft is over a hard roof. Outside the scenery editor, obj_finish drops whatever cmd_is_ACT
// refuses once the lists are compiled. A hard quad must therefore keep its normal and corners,
// which poly_hard reads at fixed offsets.
static constexpr int SURF_OBJECT_ROOF = 156;

// ===========================================================================
// Classification
// ===========================================================================
int cmd_is_DIS(int M, int L, int C)
{
    const int a = vec_mod[M].vec_lod[L].vec_act[C].act;
    switch (a) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 17:
    case 19:
    case 21:
    case 35:
        return 1;
    default:
        return (a >= 22 && a <= 33) ? 1 : 0;
    }
}

int cmd_is_ACT(int M, int L, int C)
{
    const std::vector<vec_act_struct>& acts = vec_mod[M].vec_lod[L].vec_act;
    const int a = acts[C].act;
    switch (a) {
    case 1:
    case 5:
    case 6:
    case 7:
    case 8:
    case 14:
    case 16:
    case 18:
    case 20:
        return 1;
    case 13:
        return (C >= 1 && acts[C - 1].act == OBJ_QUAD_HARD) ? 1 : 0;
    // A hard quad's corners follow its normal: with the quad at 10, the normal is 11 and the
    // corners 12 to 15.
    case 17:
        for (int k = 2; k <= 5; k++)
            if (C >= k && acts[C - k].act == OBJ_QUAD_HARD) return 1;
        return 0;
    default:
        return 0;
    }
}

// ===========================================================================
// The hard roof
// ===========================================================================
void poly_hard(int M, int L, int C, float x, float y, float z)
{
    if (net.getting_terrain) return;
    const std::vector<vec_act_struct>& acts = vec_mod[M].vec_lod[L].vec_act;
    // C + 5 is the last corner, so a quad cut short is skipped.
    if (C + 5 >= int(acts.size())) return;
    const float px = float(flt[0].dob_x - x);
    const float pz = float(flt[0].dob_z - z);
    for (int k = 0; k < 4; k++) {
        const float* a = acts[C + 2 + k].dat;
        // The modulo closes the outline: k = 3 pairs the fourth corner with the first.
        const float* b = acts[C + 2 + (k + 1) % 4].dat;
        if (!inside_cw_reg(a[0], a[2], b[0], b[2], px, pz, 0.0f)) return;
    }
    env.over_obs = 1;
    // The first corner's height stands for the whole roof: y 100 and corner 15 give 115.
    env.obj_y_top = y + acts[C + 2].dat[1];
    env.surf_tex = SURF_OBJECT_ROOF;
}
