// Shapes sent once into arrays or buffers and drawn from there, with the
// routines that also draw them vertex by vertex.
#pragma once

// One vertex of a shape made once and drawn from arrays: position, normal and
// texture coordinate.
struct OGL_vertex {
  float xyz[3];
  float n[3];
  float st[2];
};
// The tyre OGL_disc draws, as its vertices: the two side fans first
// (OGL_DISC_FAN vertices each, their coordinate meant for every enabled unit),
// then the shoulder, tread and shoulder bands (OGL_DISC_BAND each, quad strips,
// their coordinate for unit 0 alone).
constexpr int OGL_DISC_FAN = 14;
constexpr int OGL_DISC_BAND = 26;
constexpr int OGL_DISC_VERTS = 2 * OGL_DISC_FAN + 3 * OGL_DISC_BAND;
void OGL_disc_shape(float xh, float xt, float rh, float rt, OGL_vertex* out);
// Pushes the matrix and moves it to the tyre at (xc, yc, zc), steered and
// rolled as OGL_disc draws it; the caller pops it.
void OGL_disc_place(float xc, float yc, float zc, float steer, float rotation);
