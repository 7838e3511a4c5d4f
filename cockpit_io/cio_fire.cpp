// The fire key: the keyboard's fire key and the joystick's fire button both
// hold mnw.fire_key_is_down; the weapons poll it for single shots and for
// continuous fire.
#include "cockpit_io/cockpit_io.h"

namespace {
// The state the previous single-shot poll saw.
int o_fire_key_down = 0;
}  // namespace

void start_fire() { mnw.fire_key_is_down = 1; }

void stop_fire() { mnw.fire_key_is_down = 0; }

int in_single_fire()
{
    const int now = mnw.fire_key_is_down;
    const int shot = now && !o_fire_key_down;
    o_fire_key_down = now;
    return shot;
}

int in_contin_fire() { return mnw.fire_key_is_down; }
