// Attitude quaternions: four floats, scalar first; element 1 belongs to the
// roll axis, 2 to pitch, 3 to heading. Angles in degrees.
#pragma once

// The rotation of heading psi, then pitch the, then roll phi, into q.
void init_quaternion(float psi, float the, float phi, float* q);
// c = a x b (Hamilton product); c may be the same array as a or b.
void mul_quat(const float* a, const float* b, float* c);
// The heading [0, 360), pitch [-90, 90] and roll (-180, 180] of q, taken
// before q is scaled back to unit length in place.
void quat_to_euler(float* q, float* psi, float* the, float* phi);

// The region frame's axis shift: the quaternion (scalar first, over north,
// east, down) that turns the region frame into the local level at a point
// dlat, dlon degrees from the region's reference point.
void axis_shift_to_quat(float dlat, float dlon, float* q);
