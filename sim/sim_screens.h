// The simulator's side of screen switching (sim_screens.cpp) and the
// services of other subsystems it calls.
#pragma once

#include <string>

// The fills of the tables (sim/start/sim_imports.cpp).
// Puts the simulator's screen table, its leaving and entering actions and
// its instructor-station test into the platform's screen-switch entries
// (platform_imports). Called once at start-up, before the first screen
// switch.
void SIM_connect_screens();
// Puts the services the platform reaches only in the simulator (hooks,
// sound, network, joysticks, plug-ins, the logbook) into platform_imports,
// as the simulator's entry connects them; fills the flight model's table
// too (SIM_connect_flightmodel).
void SIM_connect_services();
// Fills the flight model's table of the routines it calls above it
// (flightmodel_imports) with the simulator's own.
void SIM_connect_flightmodel();

// The simulator's side of the screen switch (sim_screens.cpp), reached
// through platform_imports.
// The looping sounds and the actions of leaving old_win and entering
// new_win: the data-output headers, the recorder's replay, a start at the
// airport or the planet region chosen, the throttle calibration, the flight
// plan filed, the helicopters' auto-coordination.
void SIM_startwind_actions(int old_win, int new_win, const std::string& from_str);
// 1 and the title and size of set-up screen win (2 ... 24), else 0.
int SIM_screen_frame(int win, std::string* title, float* dx, float* dy);
// Nonzero when the instructor station's address slot is in use (a closed
// set-up window then goes back to screen 19).
int SIM_instructor_station();

// Leaving the flight-plan screen: the destination is looked up as an airport
// near the user's aircraft, and the controller answers (the plan is filed,
// amended, or refused when no airport has that identifier).
void SIM_file_flight_plan();
// SIM_send_airport_to_instructor and set_dataoutput_params, the network's
// services the screen switch calls: net/net.h.
