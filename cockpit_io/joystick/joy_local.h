// Joystick internals shared by the files of cockpit_io/joystick/.
#pragma once

#include "cockpit_io/cockpit_io.h"

struct HOST_joy_state;

// The calibration bounds of a raw axis that has seen nothing yet.
inline constexpr float JOY_LO_UNSET = 9.9e9f;
inline constexpr float JOY_HI_UNSET = -9.9e9f;

// Numbers the present axes, hats and buttons of the device slots, in slot
// order, into mnw.joy_raw_dat and mnw.n_button_pressed (both cleared by the
// caller): the counts continue from device to device and stop growing at
// the last raw axis and the last button, which further ones overwrite.
void joy_number_devices(const HOST_joy_state* state);

// Forgets what raw axis a has seen, so that its range is learnt again.
void joy_reset_calibration(int a);

// The button the assignment page edits.
int joy_button_sel();
