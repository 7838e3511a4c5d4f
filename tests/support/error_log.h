// What the program has written to "Error.out" in the working folder so far.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "platform/hl_types.h"

inline std::string error_log_text()
{
    xer.flush();
    std::ifstream in("Error.out");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
