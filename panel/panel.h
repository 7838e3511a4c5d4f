// Instrument panel framework: what the rest of the program asks of it.
#pragma once

#include "platform/platform.h"

// The user aircraft's electrical supply, 0 ... 1; instruments count as
// powered above 0.1. With the battery switch on the batteries' charges add
// up; with it off only the generators of turning turbines feed the bus.
float tot_volt_avail();
