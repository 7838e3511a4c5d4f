// The sky's factor maths: how far the horizon dips, how bright the stars,
// aurora, sun and moon are for the visibility and daylight, how often
// meteors fall, how the discs grow near the horizon and how an aurora sheet
// fades as it folds out of shape.
#include "render/render_local.h"

#include <cmath>

float sky_horizon_dip(float ele)
{
    const double R = con.planet_rad;
    const double h = fltmax2(ele, 0.0f);
    const double dip = std::acos(R / (R + h)) * double(con.radtodeg);
    return fltlim(float(dip), 0.0f, 45.0f);
}

float sky_band_t(float the_ref) { return fltlim(the_ref / 30.0f, 0.0625f, 0.9375f); }

sky_brightness sky_brightness_factors(float vis_nm, const float* lgt_amb, int planet, int night_vision)
{
    const float base = fltlim(lgt_amb[0] + lgt_amb[1] + lgt_amb[2], 0.0f, 1.0f);
    const float far7 = interp(0.0f, 0.0f, 7.0f, 1.0f, vis_nm, 0);
    const float far5 = interp(0.0f, 0.0f, 5.0f, 1.0f, vis_nm, 0);
    sky_brightness b;
    b.star = far7 * (1.0f - 2.0f * base);
    b.aurora = far7 * (1.0f - 6.0f * base);
    b.sun = far5;
    b.moon = far5 * (1.0f - 0.4f * base);
    // Mars's moons are too small to show, but night vision finds them
    if (planet == 1) b.moon = 0.0f;
    if (night_vision) {
        b.star = 1.0f;
        b.moon = 1.0f;
    }
    return b;
}

float sky_star_boost(float view_sig_earth_rat)
{
    return 0.6f * std::sqrt(fltmax2(1.0f - view_sig_earth_rat, 0.0f));
}

float sky_star_list_factor(int k, float boost)
{
    static const float offset[SKY_STAR_LISTS] = {1.0f, 1.0f, 0.7f, 0.4f, 0.1f, -0.2f};
    if (k < 0 || k >= SKY_STAR_LISTS) return 0.0f;
    return fltlim(boost + offset[k], 0.0f, 1.0f);
}

float sky_meteor_interval(int code)
{
    switch (code) {
    case 1: return 600.0f;
    case 2: return 300.0f;
    case 3: return 150.0f;
    case 4: return 30.0f;
    default: return 300.0f;
    }
}

int sky_meteor_due(int code)
{
    const float r = float(hl_rand()) / float(hl_rand_max);
    return r * sky_meteor_interval(code) < 10.0f ? 1 : 0;
}

float sky_disc_magnify(float elev) { return interp(5.0f, 1.0f, 0.0f, 1.5f, elev, 0); }

float sky_glow_factor(float vis_nm, float max_vis_nm)
{
    if (vis_nm < 5.0f) return interp(0.0f, 0.0f, 5.0f, 1.0f, vis_nm, 0);
    return interp(max_vis_nm, 0.0f, 5.0f, 1.0f, vis_nm, 0);
}

float sky_aurora_fade(float cx, float dx, float dy, float ave_dy)
{
    return interp(0.8f, 1.0f, 1.0f, 0.0f, cx, 0) * interp(0.2f, 1.0f, 0.0f, 0.0f, cx, 0) *
           interp(1.5f, 1.0f, 2.0f, 0.0f, dy / ave_dy, 0) * interp(1.5f, 1.0f, 3.0f, 0.0f, dy / dx, 0) *
           interp(2.5f, 1.0f, 5.0f, 0.0f, dx / dy, 0);
}
