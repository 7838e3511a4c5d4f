// Legacy panel: what the rest of the program calls.
#pragma once

// The whole panel of an aircraft with legacy panel bitmaps; leaves ins_size 1.
void OLD_ins_loop();

// The components of (a, b) turned by deg degrees: a cos - b sin, and
// a sin + b cos.
float rx3d(float a, float b, float deg);
float rz3d(float a, float b, float deg);
