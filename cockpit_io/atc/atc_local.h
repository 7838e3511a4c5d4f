// What the ATC files share among themselves.
#pragma once

#include <cstring>
#include <string>

#include "cockpit_io/cockpit_io.h"

// Rounds half away from zero.
int atc_round(float x);
// True when airport apt is in the list and has at least one runway.
bool atc_apt_usable(int apt);
