// Smoke, dust and spray puffs and the weather-radar picture; stand in until
// they are built (there are no puffs to add to, no radar picture to make).
#include "render/render_local.h"

void spawn_puff(float x, float y, float z, float vx, float vy, float vz, float size1, int color1,
                float alpha1)
{
    PENDING();
    (void)x;
    (void)y;
    (void)z;
    (void)vx;
    (void)vy;
    (void)vz;
    (void)size1;
    (void)color1;
    (void)alpha1;
}

void radar_tex_update() { PENDING(); }

void radar_tex_plot(float x1_clip, float y1_clip, float x2_clip, float y2_clip, float x1_text,
                    float y1_text, float x2_text, float y2_text, int col, float alpha, float psi)
{
    PENDING();
    (void)x1_clip;
    (void)y1_clip;
    (void)x2_clip;
    (void)y2_clip;
    (void)x1_text;
    (void)y1_text;
    (void)x2_text;
    (void)y2_text;
    (void)col;
    (void)alpha;
    (void)psi;
}
