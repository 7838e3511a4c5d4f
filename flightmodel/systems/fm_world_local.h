// Internals of the world step (fm_world_*.cpp): the sections that
// WORLD_math_in_flight runs in its fixed order, and their carried state.
#pragma once

#include "flightmodel/flightmodel.h"

// ---- radio sections (fm_world_radio_pending.cpp); each tests its own
// condition (avionics power, failures, plug-in overrides)
void fmw_mag_var();      // magnetic variation at the aircraft
void fmw_markers();      // marker-beacon lamps
void fmw_receivers();    // receiver slot reset and the NAV, ADF and DME receivers
void fmw_gps();          // GPS course guidance
void fmw_bearings();     // bearings from the aircraft to each received station
void fmw_dme();          // DME distance, speed and time
void fmw_transponder();  // transponder reply light

// ---- icing (fm_world_ice.cpp): once a second
void fmw_ice();

// ---- systems (fm_world_systems.cpp)
// Fuel dumping, tank limits, transfer and the fuel total.
void fmw_fuel();
// Power fraction of each engine of the user's aircraft; 0 beyond num_engines.
void fmw_engine_fractions(float frac[FLT_ENGINES]);
// Hydraulic pressure with the ram-air turbine, and the vacuum.
void fmw_hydraulics_vacuum(const float frac[FLT_ENGINES]);
// Cabin altitude and climb rate.
void fmw_cabin();

// ---- annunciators (fm_world_annun.cpp)
void fmw_annunciators(const float frac[FLT_ENGINES]);

// ---- limits and crash (fm_world_crash.cpp)
void fmw_limits();  // over-limit detection and damage
void fmw_crash();   // crash detection and reset

// ---- frame-rate governor (fm_world_governor.cpp)
void fmw_governor();

// Puts every carried value of the world step back to its program-start
// value (the start of a test or benchmark).
void fmw_reset_state();
void fmw_reset_systems_state();
void fmw_reset_annun_state();
void fmw_reset_crash_state();
void fmw_reset_governor_state();
