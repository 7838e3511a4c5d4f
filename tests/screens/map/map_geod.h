// GeographicLib's GeodSolve (Debian geographiclib-tools) on the planet's
// sphere, for the map tests that place points on the ground.
#pragma once

#include <cmath>
#include <cstdio>

#include "platform/platform.h"
#include "tests/support/outside_program.h"

// The point `s` metres from (lat, lon) along azimuth `azi`.
inline bool geod_direct(double lat, double lon, double azi, double s, double* lat2, double* lon2)
{
    char cmd[256];
    std::snprintf(cmd, sizeof cmd, "echo %.12f %.12f %.12f %.6f | GeodSolve -e %.3f 0 -p 9", lat, lon, azi, s,
                  double(con.planet_rad));
    const auto rows = outside_rows(outside_output(cmd));
    if (rows.empty() || rows[0].size() < 2) return false;
    *lat2 = rows[0][0];
    *lon2 = rows[0][1];
    return true;
}

// The distance from (lat1, lon1) to (lat2, lon2) and the azimuth it leaves
// the first point on.
inline bool geod_inverse(double lat1, double lon1, double lat2, double lon2, double* azi1, double* s)
{
    char cmd[256];
    std::snprintf(cmd, sizeof cmd, "echo %.12f %.12f %.12f %.12f | GeodSolve -i -e %.3f 0 -p 9", lat1, lon1, lat2,
                  lon2, double(con.planet_rad));
    const auto rows = outside_rows(outside_output(cmd));
    if (rows.empty() || rows[0].size() < 3) return false;
    *azi1 = rows[0][0];
    *s = rows[0][2];
    return true;
}

// Metres between two nearby points of the sphere.
inline double geod_apart(double lat1, double lon1, double lat2, double lon2)
{
    const double k = double(con.planet_rad) * M_PI / 180.0;
    return std::hypot((lat2 - lat1) * k, (lon2 - lon1) * k * std::cos(lat1 * M_PI / 180.0));
}
