// The simulator's side of screen switching (sim_screens.cpp) and the
// services of other subsystems it calls.
#pragma once

#include <string>

// Points the platform's screen-switching hooks at the simulator's screen
// table, its leaving and entering actions and its instructor-station test.
// Called once at start-up, before the first screen switch.
void SIM_connect_screens();
// The services the platform reaches only in the simulator (hooks, sound,
// network, joysticks, plug-ins), as the simulator's entry connects them;
// the flight model's table among them.
void SIM_connect_services();
// Fills the flight model's table of the routines it calls above it
// (flightmodel_imports) with the simulator's own.
void SIM_connect_flightmodel();

// Leaving the flight-plan screen: the destination is looked up as an airport
// near the user's aircraft, and the controller answers (the plan is filed,
// amended, or refused when no airport has that identifier).
void SIM_file_flight_plan();
// SIM_send_airport_to_instructor and set_dataoutput_params, the network's
// services the screen switch calls: net/net.h.
