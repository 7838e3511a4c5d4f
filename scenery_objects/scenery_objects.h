// Scenery objects: road vehicles, boats, ships and the other moving and
// standing objects of the scene.
#pragma once

#include "platform/platform.h"

// Emits the geometry of vehicle or boat model `type` (0 ... 11) into the
// display list being compiled.
void init_a_car_geo(int type);
