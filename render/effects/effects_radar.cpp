// The weather-radar picture: one level of the cloud-density grid as a
// 256 x 256 texture of five radar colours, made at each cloud rebuild, and
// drawn by the maps and the weather window as one clipped, turnable quad.
#include "records/rec_atm.h"
#include "records/rec_render.h"
#include "render/render_local.h"

#include <GL/gl.h>

#include <cstdint>

static constexpr int RADAR_TEX = 477;
static constexpr int RADAR_DIM = 256;

// Density level 0 ... 4 of a parcel: steps at about 0.4, 0.55, 0.7, 0.85.
static int radar_level(float rho)
{
    const float v = (rho - 0.25f) * (20.0f / 3.0f);
    return !(v >= 1.0f) ? 0 : (v >= 4.0f ? 4 : int(v));
}

void radar_tex_update()
{
    const int layer = atm.prim_layer == 1 ? 1 : 0;
    const float h = atm.base_h_MSL[layer] + ren.act_puf_rad;
    int pi, k, pk;
    cloud_parcel_index(0.0f, h, 0.0f, &pi, &k, &pk);

    uint8_t* out = scratch_array;
    for (int j = 0; j < RADAR_DIM; j++)
        for (int i = 0; i < RADAR_DIM; i++, out += 4) {
            const int c = radar_level(parcel_rho[i][k][j]);
            out[0] = rad_col[c][0], out[1] = rad_col[c][1], out[2] = rad_col[c][2];
            out[3] = c == 0 ? 0 : 255;
        }
    ren.tex_dx_tot[RADAR_TEX] = ren.tex_dy_tot[RADAR_TEX] = float(RADAR_DIM);
    ren.tex_vram[RADAR_TEX] = RADAR_DIM * RADAR_DIM * 4;

    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_bind(RADAR_TEX, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, RADAR_DIM, RADAR_DIM, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch_array);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

void radar_tex_plot(float x1_clip, float y1_clip, float x2_clip, float y2_clip, float x1_text, float y1_text,
                    float x2_text, float y2_text, int col, float alpha, float psi)
{
    const float dx = x2_text - x1_text, dy = y2_text - y1_text;
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_bind(RADAR_TEX, 0);
    OGL_setcolorINDEX(col, alpha);
    OGL_scissors(x1_clip, y1_clip, x2_clip - x1_clip, y2_clip - y1_clip);
    glPushMatrix();
    glTranslatef(mnw.win_x, mnw.win_y, 0.0f);
    glRotatef(-psi, 0.0f, 0.0f, 1.0f);
    // one texture period past the (0, 0) point on the low sides: the
    // repeating texture shows the slice twice along each axis
    glBegin(GL_QUADS);
    glTexCoord2f(-1.0f, -1.0f);
    glVertex2f(x1_text - dx, y1_text - dy);
    glTexCoord2f(-1.0f, 1.0f);
    glVertex2f(x1_text - dx, y2_text);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x2_text, y2_text);
    glTexCoord2f(1.0f, -1.0f);
    glVertex2f(x2_text, y1_text - dy);
    glEnd();
    glPopMatrix();
    OGL_scissors_end();
}
