// Records the chutes the drawing asks for; the puffs are recorded with the
// weapons' (tests/aircraft_draw/weapons/ad_wpn_fixture.cpp).
#include "tests/aircraft_draw/ad_effects_fixture.h"

fx_calls_struct fx_calls;

extern "C" {
void __wrap__Z10plot_chutePfS_ff(float* chute_xyz, float* chute_vec, float S, float rat)
{
    fx_chute c{};
    for (int i = 0; i < 3; i++) c.xyz[i] = chute_xyz[i], c.vec[i] = chute_vec[i];
    c.S = S;
    c.rat = rat;
    fx_calls.chutes.push_back(c);
}
}
