// Runway strips and lights: what the geometry and the light placement share.
#pragma once

#include "world/world.h"

// The four lengths packed in a runway record, in metres: the integer part of
// `blast` and `disp` is end 0's, the fraction times 10000 end 1's (feet).
struct rwy_lengths {
    float blas, blasR;  // blast pads
    float disp, dispR;  // displaced thresholds
};

// Decodes the lengths of r. 0 when the record cannot give a strip: a length,
// width or packed value that is not finite or out of integer range.
int rwy_decode_lengths(const vec_rwy_struct& r, rwy_lengths* out);
