// The texels that show in the blended overlay pictures.
#pragma once

// Where the texels that show (alpha above 0) lie in each 4-byte picture
// uploaded to the indices OGL_DRAWN_FIRST ... + OGL_DRAWN_PICTURES - 1 (the
// panel's instrument overlays), kept by OGL_load_tex with every level-0
// upload, by groups of a few columns: a blended quad that shows part of
// one need cover only those texels, the rest would leave the window as it
// is.
inline constexpr int OGL_DRAWN_FIRST = 7942;
inline constexpr int OGL_DRAWN_PICTURES = 1200;

// Notes (or, with rgba null or another format, forgets) the texels that show
// in the dx x dy RGBA picture uploaded to texture index `index`.
void OGL_drawn_note(int index, const unsigned char* rgba, int dx, int dy);

// The texel box x0, y0, x1, y1 (ends excluded) of the frame of texture
// `index` that spans columns c0 ... c1 and rows 0 ... r1, outside which every
// pixel of a quad showing that frame gets alpha 0 under linear filtering:
// the texels that show within `reach` texels of the frame (its neighbours'
// too), grown by `reach` and kept within the frame. 0 when the picture is
// not known (the whole frame must be drawn); 1 with x1 <= x0 when nothing of
// the frame shows.
int OGL_drawn_box(int index, float c0, float c1, float r1, int reach, float box[4]);
