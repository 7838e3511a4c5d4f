// Figures of a loaded aircraft that the flight and data tests derive their
// textbook bands from (SI units).
#pragma once

#include <algorithm>
#include <cmath>

#include "aircraft/aircraft.h"
#include "platform/platform.h"

// The wing's area from its own wing elements (parts 8-15), m^2.
inline float acf_wing_area(const veh_struct& v)
{
    float s = 0.0f;
    for (int part = 8; part <= 15; part++)
        if (v.part_eq[part])
            for (int j = 0; j < v.els[part]; j++) s += v.s[part][j];
    return s;
}

// The wing's span from its wing parts' roots and swept, canted lengths, m.
inline float acf_wing_span(const veh_struct& v)
{
    float b = 0.0f;
    for (int part = 8; part <= 15; part++)
        if (v.part_eq[part])
            b = std::max(b, std::fabs(v.Xarm[part]) + v.semilen_SEG[part] * std::cos(v.sweep1[part] * con.degtorad) *
                                                          std::cos(v.dihed1[part] * con.degtorad));
    return 2.0f * b;
}
