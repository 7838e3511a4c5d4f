// Stages of the aircraft load and services of neighbouring work that stand
// in until that work lands.
#include "aircraft/aircraft_local.h"

void AVPUpdatePlaneNameAndPath(int p, const std::string& name, const std::string& path)
{
    PENDING();
    (void)p;
    (void)name;
    (void)path;
}

