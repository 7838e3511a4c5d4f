// The rotation helpers the legacy panel and the moving map share.
#include "panel/legacy/legacy.h"

#include <cmath>

namespace {
constexpr float OLD_DEGTORAD = 0.017453292519943295f;
}

float rx3d(float a, float b, float deg)
{
    const float r = deg * OLD_DEGTORAD;
    return a * std::cos(r) - b * std::sin(r);
}

float rz3d(float a, float b, float deg)
{
    const float r = deg * OLD_DEGTORAD;
    return a * std::sin(r) + b * std::cos(r);
}
