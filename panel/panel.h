// Instrument panel framework: what the rest of the program asks of it.
#pragma once

#include "platform/platform.h"

// The user aircraft's electrical supply, 0 ... 1; instruments count as
// powered above 0.1. With the battery switch on the batteries' charges add
// up; with it off only the generators of turning turbines feed the bus.
float tot_volt_avail();

// Throws the cockpit switch of instrument type `type` as a command: 476 the
// autopilot's knots/Mach toggle, which converts the speed target at the
// present air (11 jettison, 20 gear handle, 446 clutch are still to come).
void update_dashbool(int type, int held);

// Moves the trim of trim command `code` (24, 26 elevator; 27, 28 rotor; 29,
// 31 rudder; 32, 34 aileron); held for a button or key that is kept down.
void update_trims(int code, int held);
// Fires attitude rocket `type` (380 ... 385) of aircraft p for `time` seconds.
void update_rocket(int p, int type, float time);
// The user aircraft's 2-D instrument panel with its mouse regions, in the
// 2-D projection.
void APPLICATION_update_panel();
// The head-up-display element of panel slot `slot` of the user aircraft.
void HUD_reg_plot(int slot);
// The legacy bitmap fonts: text and numbers in palette colour `color` with
// character set `charset` (as OGL_string and OGL_number; numbers may show
// their sign).
void OLD_OGL_string(int color, float x, float y, const std::string& text, float dx, int charset);
void OLD_OGL_number(int color, float x, float y, float value, int dig, int dec, int show_sign,
                    int charset);
