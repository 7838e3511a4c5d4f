// Records the puffs and chutes the drawing asks for.
#include "tests/aircraft_draw/ad_effects_fixture.h"

fx_calls_struct fx_calls;

extern "C" {
void __wrap__Z10spawn_pufffffffffif(float x, float y, float z, float vx, float vy, float vz, float size1, int color1,
                                    float alpha1)
{
    fx_calls.puffs.push_back({x, y, z, vx, vy, vz, size1, color1, alpha1});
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
