// The ground probe as the effects tests see it: while `effects_ground` is
// set it answers for the terrain and records how it was asked.
#include "tests/render/effects_calls.h"

effects_calls_struct effects_calls;

extern "C" {

float __real__Z12find_local_yffPfS_S_PiS0_i(float, float, float*, float*, float*, int*, int*, int);

float __wrap__Z12find_local_yffPfS_S_PiS0_i(float x, float z, float* vx, float* vy, float* vz, int* i, int* j,
                                            int fullcheck)
{
    if (!effects_calls.ground) return __real__Z12find_local_yffPfS_S_PiS0_i(x, z, vx, vy, vz, i, j, fullcheck);
    effects_calls.probes.push_back({x, z, *i, *j, fullcheck});
    *vx = *vy = *vz = 0.0f;
    return effects_calls.ground(x, z);
}

}  // extern "C"
