// The region's forest fire: ten fires on a dry slope, fire 0 where the
// region loader put the site and the others along a line across the wind,
// drawn as animated flame billboards, smoking on every 10-Hz tick.
#include "scenery_objects/scenery_objects.h"

#include <GL/gl.h>

#include <cmath>

#include "flightmodel/flightmodel.h"
#include "world/world.h"
#include "records/rec_atm.h"

namespace {

constexpr int FIRES = 10;
constexpr int FIRE_FRAMES = 12;          // flame frames stacked along t in the picture
constexpr float fire_frame_t = 0.0833f;  // a frame's height in t, a little under a twelfth
constexpr float fire_half_w = 35.0f;     // half-width of a flame, m; 1.5 times that high
constexpr float fire_cone_margin = 100.0f;

// Where each fire stands from fire 0 (along the line, across it) and where
// its flame starts in the cycle; drawn once per run.
bool fire_laid;
float fire_d_len[FIRES], fire_d_off[FIRES];
int fire_d_tex[FIRES];
int fire_i, fire_j;  // terrain-cell hint shared by the ten look-ups

float fire_q() { return float(hl_rand()) / float(hl_rand_max); }

void fire_lay_out()
{
    // the second fire stands 150 m out, not 100
    const float base[FIRES] = {0.0f, 50.0f, 150.0f, 200.0f, 250.0f, 300.0f, 350.0f, 400.0f, 450.0f, 0.0f};
    for (int i = 1; i < FIRES - 1; i++) fire_d_len[i] = base[i] + (80.0f * fire_q() - 40.0f);
    for (int i = 1; i < FIRES - 1; i++) fire_d_off[i] = 80.0f * fire_q() - 40.0f;
    // fire 9 burns on fire 0
    fire_d_len[0] = fire_d_off[0] = fire_d_len[FIRES - 1] = fire_d_off[FIRES - 1] = 0.0f;
    for (int i = 0; i < FIRES; i++) fire_d_tex[i] = int(float(FIRE_FRAMES) * float(hl_rand()) / 32768.0f);
    fire_laid = true;
}

}  // namespace

void fires_lay_out_anew() { fire_laid = false; }

void plot_fires()
{
    if (!fire_laid) fire_lay_out();

    // the line runs across the wind and turns with it at once: along the
    // line is (sin, -cos) in x and z (heading psi_line), and each fire's
    // offset is square to it, (-cos, -sin)
    const float psi_line = (atm.set_wind_dir_mag[0] + 90.0f) * con.degtorad;
    const float sin_line = std::sin(psi_line), cos_line = std::cos(psi_line);
    float(*at)[3] = scn.firexyz;
    for (int i = 1; i < FIRES; i++) {
        at[i][0] = at[0][0] + fire_d_len[i] * sin_line - fire_d_off[i] * cos_line;
        at[i][2] = at[0][2] - fire_d_len[i] * cos_line - fire_d_off[i] * sin_line;
    }
    for (int i = 0; i < FIRES; i++) {
        float nx, ny, nz;
        at[i][1] = find_local_y(at[i][0], at[i][2], &nx, &ny, &nz, &fire_i, &fire_j, 0);
    }

    cone_ground_set(fire_cone_margin);
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF);
    OGL_bind(207, 0);
    // a new frame every tenth of a second, the cycle over in 1.2 s
    const float tenths = std::floor(10.0f * mnw.totl_time);
    const int phase_offset = std::isfinite(tenths) ? int(std::fmod(tenths, float(FIRE_FRAMES))) : 0;
    for (int i = 0; i < FIRES; i++) {
        if (!scn.fire_on[i] || !cone_ground_in(at[i][0], at[i][2])) continue;
        int frame = (phase_offset + fire_d_tex[i]) % FIRE_FRAMES;
        if (frame < 0) frame += FIRE_FRAMES;
        const float t = float(frame) / float(FIRE_FRAMES);
        const float s = fire_half_w, h = 1.5f * fire_half_w;
        glPushMatrix();
        glTranslatef(at[i][0], at[i][1], at[i][2]);
        glRotatef(-ren.final_psi, 0.0f, 1.0f, 0.0f);  // facing the camera's heading
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, t);
        glVertex3f(-s, 0.0f, 0.0f);
        glTexCoord2f(0.0f, t + fire_frame_t);
        glVertex3f(-s, h, 0.0f);
        glTexCoord2f(1.0f, t + fire_frame_t);
        glVertex3f(s, h, 0.0f);
        glTexCoord2f(1.0f, t);
        glVertex3f(s, 0.0f, 0.0f);
        glEnd();
        glPopMatrix();
    }

    // smoke from any fire of the site, burning or out
    if (mnw.puff10) {
        const int fs = int(float(FIRES) * float(hl_rand()) / 32768.0f);
        world_imports.spawn_puff(at[fs][0], at[fs][1] + 20.0f, at[fs][2], 0.0f, 30.0f, 0.0f, 10.0f, 11, 2.0f);
    }
}
