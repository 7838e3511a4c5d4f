// The user aircraft's continuous sounds: started and stopped as one set, and
// every frame given a frequency ratio and volume from the flight state
// (engines, propellers, reverser rumble, afterburner, flaps, wind, rain and
// hail, rolling and tyre skid), with the starters fired and the outside
// view's distance and Doppler factors set.
#include "cockpit_io/sound/snd_local.h"

#include <cmath>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "world/world.h"

namespace {

float o_dis;                                   // viewer distance of the previous frame, m
float rev_frq_rat = 1.0f, rev_vol_rat = 1.0f;  // the reversers' rumble
float rev_frq_rat_del, rev_vol_rat_del;
float mod_time;  // when the rumble's drifts are drawn anew
int star_in_prog_old[8];
float flap_old, slat_old;
int o_rain, o_hail, o_dry, o_wet;

// A ratio over a reference value; a reference of 0 gives 0 (silence).
float snd_over(float x, float ref) { return ref != 0.0f ? std::fabs(x / ref) : 0.0f; }

// A drift range that pulls the ratio back towards 1.
void snd_drift_range(float ratio, float* lo, float* hi)
{
    *lo = -0.2f;
    *hi = 0.2f;
    // A ratio of 0.8 drifts by -0.02 to 0.2 and one of 1.5 by -0.2 to 0.02; exactly 1 keeps both
    // wide limits.
    if (ratio < 1.0f) *lo = -0.02f;
    else if (ratio > 1.0f) *hi = 0.02f;
}

// A bounded random walk for snd_reverser_burner. Each draw holds for 0.1 to 0.2 s, and its drift
// is added on every frame of that time.
void snd_rumble()
{
    const float dt = mnw.prd_FM;
    if (mnw.totl_time > mod_time) {
        float flo, fhi, vlo, vhi;
        snd_drift_range(rev_frq_rat, &flo, &fhi);
        snd_drift_range(rev_vol_rat, &vlo, &vhi);
        mod_time = mnw.totl_time + 0.1f + 0.1f * (float)hl_rand() / (float)hl_rand_max;
        rev_frq_rat_del = flo + (float)hl_rand() * (fhi - flo) / (float)hl_rand_max;
        rev_vol_rat_del = vlo + (float)hl_rand() * (vhi - vlo) / (float)hl_rand_max;
    }
    // The weight dt draws the ratio to 1: dt 0.02, ratio 1.5 and drift -0.1 give 0.02 + 0.98 × 1.4
    // = 1.392.
    rev_frq_rat = fltlim(dt * 1.0f + (1.0f - dt) * (rev_frq_rat + rev_frq_rat_del), 0.5f, 2.0f);
    rev_vol_rat = fltlim(dt * 1.0f + (1.0f - dt) * (rev_vol_rat + rev_vol_rat_del), 0.5f, 2.0f);
}

// Sets the two factors by which SOUND_set_frq_vol multiplies the levels it sends, so it must run
// before the frame's other sound calls.
void snd_view_factors(const flt_struct& f)
{
    const float dx = ren.view_xyz[0] - (float)f.dob_x;
    const float dy = ren.view_xyz[1] - (float)f.dob_y;
    const float dz = ren.view_xyz[2] - (float)f.dob_z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    const float v = mnw.prd_FM > 0.0f ? (d - o_dis) / mnw.prd_FM : 0.0f;
    // Stored for inside views too, so the first outside frame compares with the frame before it
    // and not with an old distance.
    o_dis = d;

    snd.ext_fac_vol = snd.ext_fac_frq = 1.0f;
    if (!ren.view_is_external) return;
    // Linear to 0 at 1000 m, then squared: 500 m gives 0.5 and a volume factor of 0.25.
    const float near = fltlim(1.0f - 0.001f * d, 0.0f, 1.0f);
    snd.ext_fac_vol = near * near;
    const float mach = con.lcl_a > 0.0f ? v / con.lcl_a : 0.0f;
    // Moving apart lowers the pitch: v at a tenth of lcl_a gives 0.9. The limits keep the factor
    // above 0.
    snd.ext_fac_frq = 1.0f - fltlim(mach, -0.999f, 0.999f);
}

void snd_starters(const veh_struct& v)
{
    if (tot_volt_avail() <= 0.1f) return;
    for (int e = 0; e < v.num_engines && e < 8; e++) {
        const int engaged = stg.start_time[e] > mnw.totl_time;
        const int t = v.engn_type[e];
        // Slots 16 to 23 play once, each on its own channel, and SOUND_play_buffer drops a request
        // while that channel is busy, so asking repeatedly does not overlap the sound.
        if (engaged) {
            // A piston starter grinds on, its sound repeated back to back; a
            // turbine's winds up once.
            if ((t == 0 || t == 1) && mnw.puff10) SOUND_play_buffer(16 + e, 1.0f, 1.0f);
            if ((t == 2 || t == 8 || t == 4 || t == 5) && !star_in_prog_old[e]) SOUND_play_buffer(16 + e, 1.0f, 1.0f);
        }
        star_in_prog_old[e] = engaged;
    }
}

// Engines start detuned against each other and converge over 5 s.
float snd_detune(int e)
{
    const float t = mnw.miss_time;
    if (t >= 5.0f) return 1.0f;
    // Engines 0 to 3 begin at 0.6, 0.8, 1.2 and 1.4, and engine 4 repeats engine 0. At 2.5 s case
    // 0 has reached 0.8.
    switch (e % 4) {
    case 0: return 1.0f + fltlim(0.08f * t - 0.4f, -0.4f, 0.0f);
    case 1: return 1.0f + fltlim(0.04f * t - 0.2f, -0.2f, 0.0f);
    case 2: return 1.0f + fltlim(0.2f - 0.04f * t, 0.0f, 0.2f);
    default: return 1.0f + fltlim(0.4f - 0.08f * t, 0.0f, 0.4f);
    }
}

// Frequency follows the square root of r, the speed over its reference; volume mixes a fixed part
// a, a throttle part b and a speed part c. Type 0 at r 0.25 and t 0.5 gives frequency 0.5 × m and
// volume 0.6 + 0.1 + 0.05 = 0.75.
void snd_engine(const flt_struct& f, const veh_struct& v, int e, float m)
{
    const int type = v.engn_type[e];
    float r = 0.0f, a = 0.0f, b = 0.0f, c = 0.0f;
    int has_ref = 1;
    switch (type) {
    case 0:
    case 1:
    case 3:
        // Kept apart from r because snd_over gives 0 for a zero reference, and the fixed part a
        // would still be heard at that r.
        has_ref = v.snd_rpm_eng * con.rpmtorsc != 0.0f;
        r = snd_over(f.ENGN_tacrad[e], v.snd_rpm_eng * con.rpmtorsc);
        break;
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        has_ref = v.snd_n1 != 0.0f;
        r = snd_over(f.ENGN_N1_[e], v.snd_n1);
        break;
    default: break;
    }
    // Each listed set adds up to 1, so r and t of 1 give full volume; an unlisted type keeps its
    // zeros and is silent.
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 8: a = 0.6f, b = 0.2f, c = 0.2f; break;
    case 4:
    case 5: a = 0.8f, b = 0.1f, c = 0.1f; break;
    case 3:
    case 6:
    case 7: b = 1.0f; break;
    default: break;
    }
    if (!has_ref) {
        // An aircraft without a sound reference for the engine is not heard.
        SOUND_set_frq_vol(e, 0.0f, 0.0f);
        return;
    }
    const float t = std::fabs(f.CONT_thro_use[e] * f.ENGN_burning_rat[e]);
    SOUND_set_frq_vol(e, m * std::sqrt(r), a + b * t + c * r);
}

void snd_propeller(const flt_struct& f, const veh_struct& v, int e, float m)
{
    const float ref = v.prop_gear_rat[0] * v.snd_rpm_prp * con.rpmtorsc;
    const float p = snd_over(f.POINT_tac_rad[e] * v.prop_gear_rat[e], ref);
    SOUND_set_frq_vol(8 + e, m * p, p);
}

// Adds up the engines' shares of 1/n_eng into one rumble (slot 25) and one burner sound (slot 24):
// two burners lit of four give 0.5. With no engines the loop is skipped, so nothing divides by 0.
void snd_reverser_burner(const flt_struct& f, const veh_struct& v)
{
    const int n_eng = v.num_engines;
    float rf = 0.0f, rv = 0.0f, af = 0.0f, av = 0.0f;
    for (int e = 0; e < n_eng && e < 8; e++) {
        if (!have_this_part(0, e, 3) || !f.ENGN_burning_fuel[e]) continue;
        if (f.CONT_prop_mode[e] == 3) {
            const float n = std::fmax(0.0f, f.ENGN_N1_[e] * 0.01f);
            const float t = f.CONT_thro_use[e] * f.ENGN_burning_rat[e];
            rf += rev_frq_rat * std::sqrt(n) / (float)n_eng;
            rv += ((0.5f * n + 0.5f * t) * 0.9f + 0.1f) * rev_vol_rat / (float)n_eng;
        }
        if (f.ENGN_burner_on[e]) {
            af += 1.0f / (float)n_eng;
            av += 1.0f / (float)n_eng;
        }
    }
    if (stg.jato_on || f.rocket_timeout > mnw.totl_time) af = av = 1.0f;
    SOUND_set_frq_vol(25, rf, rv);
    SOUND_set_frq_vol(24, af, av);
}

void snd_flaps(const flt_struct& f)
{
    // Compared before the old positions are overwritten. The loop in slot 36 keeps running and is
    // only turned down between movements.
    const int moving = std::fabs(f.flap_rat - flap_old) > 0.0001f || std::fabs(f.slat_rat - slat_old) > 0.0001f;
    flap_old = f.flap_rat;
    slat_old = f.slat_rat;
    if (moving) SOUND_set_frq_vol(36, 1.0f, 1.0f);
    else SOUND_set_frq_vol(36, 0.0f, 0.0f);
}

// Acts only on a change and leaves *old alone; snd_weather_switches stores the new states
// afterwards. A loop starts at volume 0 and gets its level from snd_air or snd_ground.
void snd_switch(int slot, int now, int* old)
{
    if (now == *old) return;
    if (now) SOUND_play_buffer(slot, 1.0f, 0.0f);
    else SOUND_stop_buffer(slot);
}

void snd_weather_switches()
{
    if (!mnw.puff10) return;
    const int rain = atm.rain_rat_amb > 0.01f;
    const int hail = atm.hail_rat_amb > 0.01f;
    const int dry = atm.rway_fric_code == 0;
    const int wet = !dry;
    snd_switch(27, rain, &o_rain);
    snd_switch(28, hail, &o_hail);
    snd_switch(32, dry, &o_dry);
    snd_switch(33, wet, &o_wet);
    o_rain = rain;
    o_hail = hail;
    o_dry = dry;
    o_wet = wet;
}

void snd_air(const flt_struct& f, const veh_struct& v)
{
    float w = snd_over(f.AV_sig_kts, v.snd_kias);
    if (v.gear_deploy[67] > 0.01f) w *= 1.2f;
    SOUND_set_frq_vol(26, w, w * w);

    // Without a Vne the factor is 1.25, what the formula gives at half Vne; at Vne it is 2.
    const float s = v.Vne_kts == 0.0f ? 1.25f : 0.5f + 1.5f * (f.V_msc * con.msctokts) / v.Vne_kts;
    if (atm.rain_rat_amb > 0.01f)
        SOUND_set_frq_vol(27, atm.rain_rat_amb * (0.5f + 0.005f * f.V_msc), atm.rain_rat_amb * s);
    if (atm.hail_rat_amb > 0.01f)
        SOUND_set_frq_vol(28, atm.hail_rat_amb * (0.5f + 0.01f * f.V_msc), atm.hail_rat_amb * s);
}

int snd_rough_surface(int code)
{
    return code <= 49 || code == 164 || code == 165 || code == 166 || code == 170 || code == 171;
}

void snd_ground(const flt_struct& f, const veh_struct& v)
{
    float rwy = 0.0f, grd = 0.0f;
    if (f.onground_any) {
        // A quarter of 90 knots gives 0.5; fmax keeps a negative speed out of the root.
        const float q = std::sqrt(std::fmax(0.0f, f.V_msc * con.msctokts / 90.0f));
        if (snd_rough_surface(env.surf_tex)) grd = q;
        else rwy = q;
    }
    // Both are sent every frame, so the loop of a surface just left goes to 0, as both do in the
    // air.
    SOUND_set_frq_vol(30, rwy, rwy);
    SOUND_set_frq_vol(31, grd, grd);

    float contact = 0.0f, skid = 0.0f;
    for (int g = 67; g <= 71; g++) {
        if (!have_this_part(0, g, 0) || v.gear_type[g] == 1 || f.tire_vrt_def_veh[g] <= 0.0f) continue;
        contact = 1.0f;
        skid = fltlim(skid + f.tire_skid_rat[g], 0.0f, 1.0f);
    }
    SOUND_set_frq_vol(atm.rway_fric_code == 0 ? 32 : 33, contact * (0.8f + 0.2f * skid), skid * contact);
}

}  // namespace

void snd_levels_reset()
{
    o_dis = 0.0f;
    rev_frq_rat = rev_vol_rat = 1.0f;
    rev_frq_rat_del = rev_vol_rat_del = 0.0f;
    mod_time = 0.0f;
    for (int& s : star_in_prog_old) s = 0;
    flap_old = slat_old = 0.0f;
    // With these at 0 the next weather pass may ask for a loop that SOUND_start_stop has already
    // started; SOUND_play_buffer ignores a request for a playing loop.
    o_rain = o_hail = o_dry = o_wet = 0;
}

void SOUND_start_stop(int start)
{
    if (!start) {
        for (int s = 0; s < SND_SLOTS; s++) SOUND_stop_buffer(s);
        return;
    }
    // The loops start at volume 0 and wait for SOUND_maintain. They must be started first, as
    // SOUND_set_frq_vol ignores a slot that is not playing.
    for (int e = 0; e < 8; e++) {
        if (have_this_part(0, e, 0)) SOUND_play_buffer(e, 1.0f, 0.0f);
        if (have_this_part(0, e, 6)) SOUND_play_buffer(8 + e, 1.0f, 0.0f);
    }
    for (int s : {25, 24, 36, 26}) SOUND_play_buffer(s, 1.0f, 0.0f);
    if (atm.rain_rat_amb > 0.01f) SOUND_play_buffer(27, 1.0f, 0.0f);
    if (atm.hail_rat_amb > 0.01f) SOUND_play_buffer(28, 1.0f, 0.0f);
    SOUND_play_buffer(30, 1.0f, 0.0f);
    SOUND_play_buffer(31, 1.0f, 0.0f);
    SOUND_play_buffer(atm.rway_fric_code == 0 ? 32 : 33, 1.0f, 0.0f);
}

void SOUND_maintain()
{
    if (!mnw.sound_avail) return;
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];

    snd_view_factors(f);
    snd_rumble();
    snd_starters(v);
    for (int e = 0; e < 8; e++) {
        const float m = snd_detune(e);
        if (have_this_part(0, e, 0)) snd_engine(f, v, e, m);
        if (have_this_part(0, e, 6)) snd_propeller(f, v, e, m);
    }
    snd_reverser_burner(f, v);
    snd_flaps(f);
    // Runs before snd_air and snd_ground, so a loop switched on in this frame is already playing
    // when its level is sent.
    snd_weather_switches();
    snd_air(f, v);
    snd_ground(f, v);
}
