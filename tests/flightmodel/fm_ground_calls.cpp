// Records the sounds and puffs the contact and water code and the weapons
// ask for (the sounds through the flight model's table, filled in
// fm_imports_fill.cpp; the puffs in place of the real routine).
#include "tests/flightmodel/fm_imports_fill.h"
#include "fm_ground_fixture.h"
#include "tests/flightmodel/stores/fm_stores_fixture.h"

std::vector<fm_sound_call> fm_sounds;
std::vector<fm_puff_call> fm_puffs;

void fm_record_sound(int index, float pitch, float volume) { fm_sounds.push_back({index, pitch, volume}); }

extern "C" {
void __wrap__Z10spawn_pufffffffffif(float x, float y, float z, float vx, float vy, float vz, float size1,
                                    int color1, float alpha1)
{
    fm_puffs.push_back({x, y, z, vx, vy, vz, size1, color1, alpha1});
    ad_puffs.push_back({x, y, z, vx, vy, vz, size1, color1, alpha1});
}
}
