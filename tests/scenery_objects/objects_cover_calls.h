// What the ground-cover pass called, in order, while `record` is set.
#pragma once

#include <string>
#include <vector>

struct cover_calls_struct {
    bool record = false;
    bool real_airports = false;   // run the airports' pass itself
    int refused_phase = -1;       // the drawing phase a plug-in takes
    std::vector<std::string> calls;
};
extern cover_calls_struct cover_calls;
