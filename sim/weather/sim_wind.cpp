// Wind: the three wind layers (random drift and the values at an altitude)
// and the wind at the user aircraft with gusts and microbursts.
#include "cockpit_io/cockpit_io.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "sim/sim.h"

#include <cmath>

// Three layer records in atm hold wind, shear and turbulence; one function moves them at random
// and another blends them at a given altitude. The per-frame step samples them at the aircraft,
// adds a smoothed random gust and the outflow of a running microburst, and filters the sum into
// the wind vector, from which direction and speed are derived. The steady variant fills the same
// outputs from the layers alone. Gust and burst state lasts between frames in the globals below.
burst_struct wind_burst;
gust_struct wind_gust;
wx_acf_struct wx_acf;

static float wind_limit(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

static float wind_r()
{
    return float(hl_rand()) / 32767.0f;
}

// ---------------------------------------------------------------------------
// Wind layers
// ---------------------------------------------------------------------------

void assign_wind_tbl(float newpart)
{
    // The power keeps low settings gentle: 0.25 gives p = 0.125, so directions swing at most 11.25
    // degrees either way. At 0 the speed targets are 0 and repeated calls calm the layers.
    const float p = atm.wind_tbl > 0.0f ? std::pow(atm.wind_tbl, 1.5f) : 0.0f;
    const float old = 1.0f - newpart;
    // Layer 0 goes first, so layers 1 and 2 turn about the direction it has just been given.
    for (int i = 0; i < 3; i++) {
        // every layer turns about the lowest layer's direction
        float t = atm.set_wind_dir_mag[0] + (2.0f * wind_r() - 1.0f) * p * 90.0f;
        atm.set_wind_dir_mag[i] = wind_limit(newpart * t + old * atm.set_wind_dir_mag[i], 0.0f, 360.0f);
        t = wind_r() * p * 150.0f;
        atm.set_shear_dir[i] = wind_limit(newpart * t + old * atm.set_shear_dir[i], 0.0f, 180.0f);
        t = wind_r() * p * 90.0f;
        atm.set_wind_spd_kts[i] = wind_limit(newpart * t + old * atm.set_wind_spd_kts[i], 0.0f, 200.0f);
        t = wind_r() * p * 30.0f;
        atm.set_shear_spd_kts[i] = wind_limit(newpart * t + old * atm.set_shear_spd_kts[i], 0.0f, 50.0f);
        t = wind_r() * p * 15.0f;
        atm.set_turb_inc[i] = wind_limit(newpart * t + old * atm.set_turb_inc[i], 0.0f, 9.0f);
    }
}

// Expects the layer altitudes in ascending order. The direction comes back magnetic; callers
// subtract mag_var to make it true.
void get_wind(float alt_mtrs, float* wind_spd_kts, float* wind_dir_mag, float* shear_spd_kts,
              float* shear_dir_deg, float* turb_inc)
{
    const float* h = atm.set_wind_alt_mtrs;
    int lo = 0, hi = 0;
    float f = 0.0f;
    // Below the lowest and above the highest layer, lo equals hi and that layer's values hold
    // unchanged.
    if (alt_mtrs < h[0]) {
        lo = hi = 0;
    } else if (alt_mtrs < h[1]) {
        lo = 0;
        hi = 1;
    } else if (alt_mtrs < h[2]) {
        lo = 1;
        hi = 2;
    } else {
        lo = hi = 2;
    }
    // The strict tests above put h[lo] <= altitude < h[hi], so the divisor is positive even if two
    // layers share an altitude.
    if (lo != hi) f = (alt_mtrs - h[lo]) / (h[hi] - h[lo]);
    auto mix = [&](const float* v) { return v[lo] + f * (v[hi] - v[lo]); };
    *wind_spd_kts = mix(atm.set_wind_spd_kts);
    // the direction turns along the shorter arc between the layers
    const float* d = atm.set_wind_dir_mag;
    // From 350 to 10 degrees the difference of -340 becomes +20, so halfway is 360, given back as
    // 0.
    float turn = std::fmod(d[hi] - d[lo], 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    float dir = std::fmod(d[lo] + f * turn, 360.0f);
    if (dir < 0.0f) dir += 360.0f;
    *wind_dir_mag = dir;
    *shear_spd_kts = mix(atm.set_shear_spd_kts);
    *shear_dir_deg = mix(atm.set_shear_dir);
    *turb_inc = mix(atm.set_turb_inc);
}

// ---------------------------------------------------------------------------
// Wind at the aircraft
// ---------------------------------------------------------------------------

// The microburst's outflow this frame; starts a new burst now and then
// while the aircraft is low.
static void wind_burst_step(float* bx, float* by, float* bz)
{
    *bx = *by = *bz = 0.0f;
    burst_struct& b = wind_burst;
    if (b.type == 0) {
        const float v = 600.0f - 540.0f * atm.burst_prob;  // mean seconds between bursts
        // A uniform draw from 0 to v falls below the frame time with a chance of about prd_FM / v,
        // which makes the mean wait v seconds at any frame rate.
        if (atm.burst_prob > 0.01f && wx_acf.agl < 300.0f && float(hl_rand()) * v / 32767.0f < mnw.prd_FM) {
            // Gives 1 to 4, the horizontal axis and sign used in the switch below; 0 means no
            // burst.
            b.type = (hl_rand() * 4) / 32768 + 1;
            b.on_top = wind_r() < 0.5f;
            b.strt_time = mnw.totl_time;
            b.stop_time = mnw.totl_time + 10.0f + float(hl_rand()) * 10.0f / 32767.0f;
            b.speed = (30.0f + float(hl_rand()) * 60.0f / 32767.0f) * con.ktstomsc;
            b.vertv = (-2000.0f - float(hl_rand()) * 6000.0f / 32767.0f) * con.fpmtomsc;
            if (wx_acf.windshear_warn && stg.warn_bb) SOUND_play_buffer(51, 1.0f, 1.0f);
        }
        return;  // a new burst blows from the next frame
    }
    const float span = b.stop_time - b.strt_time;
    const float f = span != 0.0f ? (mnw.totl_time - b.strt_time) / span : 0.5f;
    // Half a sine wave: the burst swells from zero, peaks midway and fades out without a jump.
    const float w = std::sin(f * con.pi);
    switch (b.type) {
    case 1: *bz = b.speed * w; break;
    case 2: *bz = -b.speed * w; break;
    case 3: *bx = b.speed * w; break;
    case 4: *bx = -b.speed * w; break;
    default: break;
    }
    if (b.on_top) *by = b.vertv * w;
    // Frees the single burst slot; a new one can be drawn from the next call, so bursts never
    // overlap.
    if (mnw.totl_time > b.stop_time) b.type = 0;
}

void SIM_wind_step()
{
    get_wind((float)wx_acf.ele, &atm.now_wind_spd_kts, &atm.now_wind_dir_mag, &atm.now_shear_spd_kts,
             &atm.now_shear_dir_deg, &atm.now_turb_inc);

    gust_struct& g = wind_gust;
    // New gust targets are drawn only on puff1; in between, the current gust glides towards the
    // last ones.
    if (mnw.puff1) {
        g.term_spd_msc = atm.now_shear_spd_kts * (2.0f * wind_r() - 1.0f) * con.ktstomsc;
        g.term_dir_true = atm.now_shear_dir_deg * (2.0f * wind_r() - 1.0f);
    }
    const float k = 2.0f * mnw.prd_FM;
    g.crnt_spd_msc = k * g.term_spd_msc + (1.0f - k) * g.crnt_spd_msc;
    g.crnt_dir_true = k * g.term_dir_true + (1.0f - k) * g.crnt_dir_true;

    const float s = atm.now_wind_spd_kts * con.ktstomsc + g.crnt_spd_msc;
    int i = (int)(atm.now_wind_dir_mag - wx_acf.mag_var + g.crnt_dir_true);
    // The second modulo brings negative angles into the table's range: -10 becomes 350.
    i = ((i % 360) + 360) % 360;
    // The direction is where the wind comes from: 90 degrees gives X = -s and Z = 0, and the atan2
    // below turns that back into 90.
    const float x = -s * lookup_sin[i];
    const float z = s * lookup_cos[i];

    float bx, by, bz;
    wind_burst_step(&bx, &by, &bz);

    atm.wind_X_msc = k * (x + bx) + (1.0f - k) * atm.wind_X_msc;
    // Vertical wind comes from bursts alone and decays to zero after them.
    atm.wind_Y_msc = k * (0.0f + by) + (1.0f - k) * atm.wind_Y_msc;
    atm.wind_Z_msc = k * (z + bz) + (1.0f - k) * atm.wind_Z_msc;
    float dir = std::atan2(-atm.wind_X_msc, atm.wind_Z_msc) * con.radtodeg;
    if (dir < 0.0f) dir += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0.
    if (dir >= 360.0f) dir -= 360.0f;
    atm.wind_dir_true = dir;
    atm.wind_spd_msc = wind_limit(std::sqrt(atm.wind_X_msc * atm.wind_X_msc + atm.wind_Z_msc * atm.wind_Z_msc),
                                  0.0f, 999.0f);
}

// Leaves the gust and burst state untouched and overwrites the filtered wind, so a later
// SIM_wind_step blends on from these values.
void SIM_wind_steady()
{
    get_wind((float)wx_acf.ele, &atm.now_wind_spd_kts, &atm.now_wind_dir_mag, &atm.now_shear_spd_kts,
             &atm.now_shear_dir_deg, &atm.now_turb_inc);
    const float s = atm.now_wind_spd_kts * con.ktstomsc;
    int i = (int)(atm.now_wind_dir_mag - wx_acf.mag_var);
    i = ((i % 360) + 360) % 360;
    atm.wind_X_msc = -s * lookup_sin[i];
    atm.wind_Y_msc = 0.0f;
    atm.wind_Z_msc = s * lookup_cos[i];
    float dir = std::atan2(-atm.wind_X_msc, atm.wind_Z_msc) * con.radtodeg;
    if (dir < 0.0f) dir += 360.0f;
    if (dir >= 360.0f) dir -= 360.0f;
    atm.wind_dir_true = dir;
    atm.wind_spd_msc = wind_limit(s, 0.0f, 999.0f);
}
