// What the ATC code asked of the aircraft loader, the flight start and the
// window switch, as recorded by link wrappers (atc_world_calls.cpp):
// "load 1", "place 1 <the> <psi> <phi> <x> <y> <z> <v> <mode>",
// "window 24 fram ATC".
#pragma once

#include <string>
#include <vector>

#include "flightmodel/flightmodel.h"

extern bool atc_world_recording;
extern std::vector<std::string> atc_world_calls;
