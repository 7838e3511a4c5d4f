// A small world for the flight-start and traffic tests: the ground, the
// folder listings, the multiplayer state and the calls into other
// subsystems are the fixture's while it is active (the linker sends those
// calls here, tests/CMakeLists.txt); otherwise they pass through.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

struct start_fx_entry {
    std::string name;
    bool folder;
};

struct start_fx_state {
    bool active = false;
    // surface height under (x, z) for the full check (1) or terrain only (0)
    std::function<float(float x, float z, int fullcheck)> ground;
    int multiplayer = 0;
    // folder listings by working folder (the key as wrk_path holds it)
    std::map<std::string, std::vector<start_fx_entry>> folders;
    std::vector<int> loaded;                // slots given to load_plane
    std::vector<std::string> loaded_paths;  // their veh[p].path at the call
    // check_for_shift calls; each moves the region corner around its point
    std::vector<std::pair<double, double>> shifts;
    std::vector<int> menus;  // APPLICATION_handlemenu calls
};

extern start_fx_state start_fx;

// Resets the shared records a flight start reads and writes to a small
// Earth world: region corner 46 N 123 W, unit factors and planet constants,
// a user aircraft with a 1.5 m gear height.
class StartWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // An airport at (lat, lon), elevation h, with runways of heading psi,
    // length len and surface texture tex at the same point; its index.
    int add_airport(const char* id, float lat, float lon, float h, std::vector<float> psis,
                    float len = 1000.0f, int tex = 162, int type = 1);
    // Local position of (lat, lon, ele).
    static void local(double lat, double lon, double ele, double* x, double* y, double* z);
    int saved_ogl = 0;
};

// The text the alerts wrote (to standard error: no OpenGL context here)
// while f ran.
std::string alerts_of(const std::function<void()>& f);
