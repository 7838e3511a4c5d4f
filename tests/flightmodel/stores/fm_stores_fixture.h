// Fixture for the weapon tests: an empty user aircraft level at 1,000 m,
// still standard air, a loaded region of +-100 km, flat terrain at a height
// the test chooses, the fire key up, an empty projectile pool, and a record
// of the smoke puffs laid (tests/flightmodel/stores/fm_stores_fixture.cpp).
#pragma once

#include <vector>

#include "tests/flightmodel/parts/fm_parts_fixture.h"
#include "cockpit_io/cockpit_io.h"
#include "records/rec_atm.h"
#include "records/rec_env.h"
#include "records/rec_navdb.h"

struct ad_puff {
    float x, y, z, vx, vy, vz, size;
    int color;
    float alpha;
};

// Puffs laid since the fixture started.
extern std::vector<ad_puff> ad_puffs;
// While set, find_local_y answers ad_terrain_y everywhere and remembers the
// mode it was asked for in ad_terrain_mode.
extern bool ad_flat_terrain;
extern float ad_terrain_y;
extern int ad_terrain_mode;

void ad_wpn_fixture();
// A free-flying store of type `type` in weapon slot en of the user aircraft:
// 100 kg, unit inertia per unit mass, no aerodynamic areas.
wpn_struct& ad_wpn_store(int en, int type);
// One press of the fire key as the sub-steps see it: the key goes down for
// one sub-step, then comes up for the next.
void ad_wpn_press();
// Points the user aircraft (degrees) and keeps its stored sines and cosines.
void ad_wpn_pose(float psi, float the, float phi);
