// Where the sun and the moon stand for the user's aircraft: a sinusoidal
// declination over a 360-step year, the hour angle from the longitude, the
// moon offset from the sun by its phase; how much of the scene light each
// gives, and the blended light source.
#include "render/render_local.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_render.h"

#include <cmath>

namespace {

constexpr float day_center_spring = 80.0f;  // days after 1 January
constexpr float day_center_fall = 262.0f;
constexpr float moon_cycle_days = 29.5306f;

// Heading and elevation of a light at hour angle h and declination d (this
// model's sign) seen from latitude p.
void sun_direction(float d, float h, float p, float* psi, float* the)
{
    const float r = con.degtorad;
    const float cd = std::cos(d * r), sd = std::sin(d * r);
    const float ch = std::cos(h * r), sh = std::sin(h * r);
    const float cp = std::cos(p * r), sp = std::sin(p * r);
    const float u = cd * ch * cp - sd * sp;  // up
    const float v = sd * cp + cd * ch * sp;  // south
    const float e = -cd * sh;                // east
    *psi = fltwrap(std::atan2(e, -v) * con.radtodeg, 0.0f, 360.0f);
    *the = std::atan2(u, std::sqrt(v * v + e * e)) * con.radtodeg;
}

}  // namespace

float scene_moon_phase(float date)
{
    const float cycles = date / moon_cycle_days;
    return cycles - std::floor(cycles);
}

int scene_moon_tex(float date)
{
    return int(fltlim(250.0f - 22.0f * scene_moon_phase(date), 228.0f, 250.0f));
}

void scene_sun_moon(scene_pass* sp)
{
    const float lat = float(flt[0].dob_lat), lon = float(flt[0].dob_lon);
    const float date = float(mnw.locl_date_jan1);
    sp->hours = fltwrap(lon / 360.0f * 24.0f + mnw.zulu_time / 3600.0f, 0.0f, 24.0f);

    const int d_fall = intwrap(int(date - day_center_fall), 0, 359);
    sp->declination_deg = 23.5f * std::sin(float(d_fall) / 360.0f * con.pim2);
    const int d_spring = intwrap(int(date - day_center_spring), 0, 359);
    sp->side_time_hrs = float(d_spring) * 24.0f / 365.0f + sp->hours;

    sp->PhaseFraction = scene_moon_phase(date);
    sp->moon_tex = scene_moon_tex(date);
    sp->moon_brt = 1.0f - std::fabs(sp->PhaseFraction - 0.5f);
    // the moon's hour angle runs ahead of the sun's by the phase
    const float m = (sp->PhaseFraction - 0.5f) * 24.0f;

    sp->lgt_lat_sun_mon_any[0] = sp->lgt_lat_sun_mon_any[1] = lat;
    sp->lgt_azi_sun_mon_any[0] = fltwrap((sp->hours - 12.0f) / 24.0f * 360.0f, -180.0f, 180.0f);
    sp->lgt_azi_sun_mon_any[1] = fltwrap((sp->hours + m) / 24.0f * 360.0f, -180.0f, 180.0f);
    sp->lgt_dec_sun_mon_any[0] = sp->lgt_dec_sun_mon_any[1] = sp->declination_deg;
    for (int k = 0; k < 2; k++)
        sun_direction(sp->lgt_dec_sun_mon_any[k], sp->lgt_azi_sun_mon_any[k], sp->lgt_lat_sun_mon_any[k],
                      &sp->lgt_psi_sun_mon_any[k], &sp->lgt_the_sun_mon_any[k]);

    // the sun lights the scene until it is well below the horizon, and
    // always above the atmosphere
    const float s = fltlim(1.0f + 0.2f * (sp->lgt_the_sun_mon_any[0] + 10.0f), 0.0f, 1.0f);
    sp->sun_use_rat = interp(1.0f, s, 0.0f, 1.0f, sp->view_sig_earth_rat, 0);
    sp->moon_use_rat = 1.0f - sp->sun_use_rat;

    float* arrays[5] = {sp->lgt_lat_sun_mon_any, sp->lgt_azi_sun_mon_any, sp->lgt_dec_sun_mon_any,
                        sp->lgt_psi_sun_mon_any, sp->lgt_the_sun_mon_any};
    for (float* a : arrays) a[2] = a[1] * sp->moon_use_rat + a[0] * sp->sun_use_rat;

    const float r = con.degtorad;
    ren.sin_azi_any = std::sin(sp->lgt_azi_sun_mon_any[2] * r);
    ren.cos_azi_any = std::cos(sp->lgt_azi_sun_mon_any[2] * r);
    ren.sin_dec_any = std::sin(sp->lgt_dec_sun_mon_any[2] * r);
    ren.cos_dec_any = std::cos(sp->lgt_dec_sun_mon_any[2] * r);
    // ground shadows always follow the sun
    const float cos_the = std::cos(sp->lgt_the_sun_mon_any[0] * r);
    ren.lgt_dx_by_dy = std::sin(sp->lgt_psi_sun_mon_any[0] * r) * cos_the;
    ren.lgt_dz_by_dy = -std::cos(sp->lgt_psi_sun_mon_any[0] * r) * cos_the;
}
