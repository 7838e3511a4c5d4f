// What the scene passes called, in order, while `record` is set.
#pragma once

#include <set>
#include <string>
#include <vector>

struct cover_person {
    float x, y, z, psi, wave;
};

// The plug-in's count of aircraft as the host gives it.
constexpr int planes_real = -1000;

// An aircraft as the sky pass or the airports drew it: its slot and pose at
// the draw.
struct cover_plane {
    int p;
    double x, y, z;
    float the, psi, phi, flap_rat;
    float gear[6];  // gear parts 67 ... 72
};

struct cover_calls_struct {
    bool record = false;
    bool real_airports = false;  // run the airports' pass itself
    int refused_phase = -1;      // the drawing phase a plug-in takes
    std::vector<std::string> calls;
    // the items of the sky pass that run as built (by their recorded names)
    std::set<std::string> real;
    int planes_answer = planes_real;  // the plug-in's count of aircraft
    float volts = 1.0f;               // the electrical supply ratio
    float ground_y = 0.0f;            // the terrain's height everywhere
    std::vector<cover_person> persons;
    int wind_samples = 0;             // points the wind was asked for
    std::vector<cover_plane> planes;  // every aircraft drawn while recording
};
extern cover_calls_struct cover_calls;
