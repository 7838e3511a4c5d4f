// The panel picture drawn behind and over the flight views, and what of the
// window it leaves open to the world.
#pragma once

// The vertical offset the background image is drawn at by the next
// OGL_plot_background (the cockpit's look up and down eases towards its
// target); nothing changes.
float OGL_background_offset();

// Notes the see-through part of the dim x dim RGBA picture just loaded as the
// background: the texel box of its fully transparent texels. A null picture
// (another screen's background) leaves it unknown.
void OGL_background_picture(const unsigned char* rgba, int dim);

// The window pixels (x, y, dx, dy, from the lower left) outside of which the
// background image drawn next at `alpha` covers everything opaquely: the
// world needs drawing only inside them. 0 when that is not known (a
// see-through panel, a screen's own background).
int OGL_background_clip(int box[4], float alpha);

// Set, the world is drawn over the whole window even behind an opaque panel
// picture (to compare the two).
extern int ogl_world_clip_off;

// Set, an opaque panel picture is drawn as one alpha-tested quad instead of
// block by block (to compare the two).
extern int ogl_back_whole;
