// Records the chutes and the smoke puffs the drawing asks for (the puffs go
// on to the real routine).
#include "tests/aircraft_draw/ad_effects_fixture.h"

fx_calls_struct fx_calls;

void __real__Z10spawn_pufffffffffif(float, float, float, float, float, float, float, int, float) __asm__("__real__Z10spawn_pufffffffffif");

extern "C" {
void __wrap__Z10spawn_pufffffffffif(float x, float y, float z, float vx, float vy, float vz, float size, int color,
                                    float alpha)
{
    fx_calls.puffs.push_back({x, y, z, vx, vy, vz, size, color, alpha});
    __real__Z10spawn_pufffffffffif(x, y, z, vx, vy, vz, size, color, alpha);
}

void __wrap__Z10plot_chutePfS_ff(float* chute_xyz, float* chute_vec, float S, float rat)
{
    fx_chute c{};
    for (int i = 0; i < 3; i++) c.xyz[i] = chute_xyz[i], c.vec[i] = chute_vec[i];
    c.S = S;
    c.rat = rat;
    fx_calls.chutes.push_back(c);
}
}
