// What sits on the windshield in the forward views, drawn over the finished
// scene in the window's 2-D projection: hail damage that builds up through
// a flight, the glare veil of scratches, frost from window icing and the
// yaw string.
#include "cockpit_io/cockpit_io.h"
#include "render/render_local.h"

#include <GL/gl.h>

#include <cmath>

#include "aircraft/aircraft.h"
#include "records/rec_render.h"

static constexpr int WIN_DAMAGE_MAX = 50;
static constexpr int TEX_WIN_DAMAGE = 222, TEX_SCRATCHES = 219, TEX_ICE = 217;
static constexpr int SND_HAIL = 45;

static int windamNEXT = 0;
static float windamx[WIN_DAMAGE_MAX], windamy[WIN_DAMAGE_MAX];
static float windamsiz[WIN_DAMAGE_MAX], windamphi[WIN_DAMAGE_MAX];
// The frost's vertical repeat, fixed at its first use (square tiles, three across).
static float frost_t = -1.0f;

// Now and then a hailstone strikes: a new mark with its sound.
static void windshield_hail(float hail_rat)
{
    if (!(hail_rat > 0.5f) || !(flt[0].v_ind_kts > 100.0f)) return;
    if (!(fx_rand(0.0f, 1.0f) < mnw.prd_FM * hail_rat) || windamNEXT >= WIN_DAMAGE_MAX) return;
    SOUND_play_buffer(SND_HAIL, 1.0f, 1.0f);
    windamx[windamNEXT] = fx_rand(mnw.x1_pix, mnw.x2_pix);
    windamy[windamNEXT] = fx_rand(mnw.y1_pix, mnw.y2_pix);
    windamsiz[windamNEXT] = fx_rand(10.0f, 40.0f);
    windamphi[windamNEXT] = fx_rand(0.0f, 360.0f);
    windamNEXT++;
}

// A texture over the whole window, repeated s across and t down.
static void windshield_veil(int tex, int col, float alpha, float s, float t)
{
    OGL_2dquad(tex, col, alpha, mnw.x1_pix, mnw.y1_pix, 0.0f, 0.0f, mnw.x1_pix, mnw.y2_pix, 0.0f, t, mnw.x2_pix,
               mnw.y2_pix, s, t, mnw.x2_pix, mnw.y1_pix, s, 0.0f, 1, OGL_AL_BLEND);
}

void OGL_windshield_effects(int is_frontview, float hail_rat, float ice_rat)
{
    if (mnw.first_miss_cycle) windamNEXT = 0;
    if (!is_frontview) return;
    windshield_hail(hail_rat);

    for (int c = 0; c < windamNEXT; c++) {
        const float s = windamsiz[c];
        glPushMatrix();
        glTranslatef(windamx[c], windamy[c], 0.0f);
        glRotatef(windamphi[c], 0.0f, 0.0f, 1.0f);
        OGL_2dquad(TEX_WIN_DAMAGE, 8, 1.0f, -s, -s, 0.0f, 0.0f, -s, s, 0.0f, 1.0f, s, s, 1.0f, 1.0f, s, -s, 1.0f,
                   0.0f, 1, OGL_AL_BLEND);
        glPopMatrix();
    }
    if (ren.glare_rat > 0.01f) {
        OGL_assigncolor(92, ren.lgt_dir[0], ren.lgt_dir[1], ren.lgt_dir[2]);
        windshield_veil(TEX_SCRATCHES, 92, ren.glare_rat, 15.0f, 10.0f);
    }
    if (ice_rat > 0.0f) {
        if (frost_t < 0.0f && mnw.x2_pix > mnw.x1_pix)
            frost_t = (mnw.y2_pix - mnw.y1_pix) * 3.0f / (mnw.x2_pix - mnw.x1_pix);
        windshield_veil(TEX_ICE, 0, fltlim(std::sqrt(ice_rat), 0.0f, 1.0f), 3.0f, frost_t < 0.0f ? 1.0f : frost_t);
    }
    if (ren.view_type_act == 1500 && flt[0].V_msc > 1.0f && veh[0].yawstring_x > 0.0f && veh[0].yawstring_y > 0.0f) {
        const int k = (ren.cockpit_lite_on && ren.view_bmp_avail[8]) ? 8 : 0;
        const float x = veh[0].yawstring_x;
        const float y = veh[0].yawstring_y + veh[0].HUD_ctr_y[k] - mnw.look_up - veh[0].HUD_ctr_y[0];
        OGL_line(8, 1.0f, x, y, x + 50.0f * flt[0].sin_beta, y + 50.0f * flt[0].cos_beta);
    }
}
