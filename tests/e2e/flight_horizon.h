// The horizon in a frame of the end-to-end tests: the edge between the sky
// and the ground, found column by column and fitted with a straight line.
#pragma once

#include <cmath>
#include <vector>

struct FhHorizon {
    float tilt_deg;          // the line's angle, positive rising to the right (a right bank)
    int columns;             // the columns whose edge the fit kept
    float rms_px;            // how far those edges lie from the line
    float a = NAN, b = NAN;  // the line: row = a + b column (pixel centres)
    float row_at(float column) const { return a + b * column; }
};

// The horizon in the columns x0 ... x1-1 of a frame read by fh_grab (rows
// bottom first), whose top row shows sky and bottom row ground: in each
// column, down from the top, the first row whose colour lies nearer the
// ground's (the bottom row's) than the sky's (the top row's) and stays so.
// Columns whose edge lies off the fitted line (the world's objects, a cloud
// at the edge) are left out and the line fitted again.
FhHorizon fh_horizon(const std::vector<unsigned char>& px, int x0, int x1);
