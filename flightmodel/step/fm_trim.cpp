// The trim of the user's aircraft for a start in the air: the pitch, the
// elevator trim and the throttle at which it flies on level, at the speed
// and heading it was placed with, the column let go. Found by the flight
// model's own control, force and moment steps run on the held placement:
// each frame starts again from that placement, so the flight does not move
// on while the engines settle to the throttle tried.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_atm.h"
#include "records/rec_flight.h"
#include "records/rec_stg.h"
#include "platform/platform.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float TRIM_FRAME_LO = 0.01f, TRIM_FRAME_HI = 0.08f;  // s, the frame the search runs at
constexpr float TRIM_ACC_TOL = 0.02f;                          // m/s^2 left along and across the path
constexpr float TRIM_QDOT_TOL = 0.05f;                         // deg/s^2 of pitch acceleration left
// deg of pitch, the lower bound below a descending path's own angle
constexpr float TRIM_THE_LO = -10.0f, TRIM_THE_HI = 20.0f;
// deg, the climb's path angle: down to a glide ratio under 2, the glide of
// a winged re-entry vehicle with its gear and brake out
constexpr float TRIM_PATH_LO = -30.0f, TRIM_PATH_HI = 25.0f;
constexpr float TRIM_PATH_TRY = 5.0f;  // deg, the steps down to a glide's first trim
constexpr int TRIM_SETTLE_FRAMES = 400;                        // at most, for the engines to follow a throttle

struct trim_residual {
    float along;  // m/s^2 along the flight path
    float up;     // m/s^2 across it, in the vertical plane
    float qdot;   // deg/s^2 of pitch
    bool ok;      // all three finite
};

// What the search leaves behind and must give back: the placement itself,
// and what a frame moves on that is no part of the trim.
struct trim_saved {
    flt_struct f;
    float prd_FM, dis_travelled;
    int puff[9];
    float yoke[3];
    float jet_line[2][3], jet_vel[3], tow_line[2][3];
    int bb[3];
    float turb, cloud, therm;
    uint32_t rand_state;
};
trim_saved trim_keep;

// The rate flags of the frame clock, held at 0 while the search runs.
int* const trim_puffs[9] = {&mnw.puff01, &mnw.puff02, &mnw.puff05, &mnw.puff1, &mnw.puff2,
                            &mnw.puff5, &mnw.puff10, &mnw.puff20, &mnw.puff40};

int trim_engines() { return intlim(veh[0].num_engines, 0, FLT_ENGINES); }

void trim_save()
{
    trim_saved& k = trim_keep;
    k.f = flt[0];
    k.prd_FM = mnw.prd_FM;
    k.dis_travelled = mnw.dis_travelled;
    for (int i = 0; i < 9; i++) {
        k.puff[i] = *trim_puffs[i];
        *trim_puffs[i] = 0;  // nothing once a second: no fuel drawn, no new gust target
    }
    k.yoke[0] = mnw.YK_ptch;
    k.yoke[1] = mnw.YK_roll;
    k.yoke[2] = mnw.YK_hdng;
    std::memcpy(k.jet_line, env.jet_line, sizeof k.jet_line);
    std::memcpy(k.tow_line, env.tow_line, sizeof k.tow_line);
    std::memcpy(k.jet_vel, env.jet_vel, sizeof k.jet_vel);
    k.bb[0] = stg.BB_pullup;
    k.bb[1] = stg.BB_sinkrate;
    k.bb[2] = stg.BB_gear;
    // trimmed for the steady wind: the gusts of turbulence, cloud and
    // thermals would be trimmed for as they happen to blow in the search
    k.turb = atm.now_turb_inc;
    k.cloud = atm.level_rat_amb;
    k.therm = atm.therm_prt;
    atm.now_turb_inc = atm.level_rat_amb = atm.therm_prt = 0.0f;
    // the search's frames draw from the random generator as flown frames
    // do: what the flight draws next must not hang on how long it searched
    k.rand_state = hl_rand_get_state();
}

// Gives back all but the flight state, which the caller settles.
void trim_restore_surroundings()
{
    const trim_saved& k = trim_keep;
    mnw.prd_FM = k.prd_FM;
    mnw.dis_travelled = k.dis_travelled;
    for (int i = 0; i < 9; i++) *trim_puffs[i] = k.puff[i];
    mnw.YK_ptch = k.yoke[0];
    mnw.YK_roll = k.yoke[1];
    mnw.YK_hdng = k.yoke[2];
    std::memcpy(env.jet_line, k.jet_line, sizeof k.jet_line);
    std::memcpy(env.tow_line, k.tow_line, sizeof k.tow_line);
    std::memcpy(env.jet_vel, k.jet_vel, sizeof k.jet_vel);
    stg.BB_pullup = k.bb[0];
    stg.BB_sinkrate = k.bb[1];
    stg.BB_gear = k.bb[2];
    atm.now_turb_inc = k.turb;
    atm.level_rat_amb = k.cloud;
    atm.therm_prt = k.therm;
    hl_rand_set_state(k.rand_state);
}

// The placement again, at pitch `the`, wings and rates as placed: position,
// heading, velocity, no rotation, and the air data of that state.
void trim_place(float the)
{
    const flt_struct& s = trim_keep.f;
    flt_struct& f = flt[0];
    f.dob_x = s.dob_x;
    f.dob_y = s.dob_y;
    f.dob_z = s.dob_z;
    f.psi = s.psi;
    f.phi = s.phi;
    f.the = the;
    f.vx = s.vx;
    f.vy = s.vy;
    f.vz = s.vz;
    f.P = f.Q = f.R = 0.0f;
    f.Prad = f.Qrad = f.Rrad = 0.0f;
    f.Pdot = f.Qdot = f.Rdot = 0.0f;
    init_quaternion(f.psi, f.the, f.phi, f.q);
    FM_air_data_now();
}

void trim_set_throttle(float t)
{
    flt_struct& f = flt[0];
    for (int e = 0; e < FLT_ENGINES; e++) f.CONT_thro_ref[e] = t;
}

// One frame of the aircraft from the placement at pitch `the` with the
// elevator trim `trim`, the column let go: what it accelerates by.
trim_residual trim_frame(float the, float trim)
{
    const flt_struct& s = trim_keep.f;
    flt_struct& f = flt[0];
    trim_place(the);
    f.elev_trim = trim;
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
    update_autopilot(0);
    update_def_angles(0);
    update_with_fullsim2(0);

    const float dt = mnw.prd_FM;
    const float dvx = f.vx - s.vx, dvy = f.vy - s.vy, dvz = f.vz - s.vz;
    const float V = std::sqrt(s.vx * s.vx + s.vy * s.vy + s.vz * s.vz);
    const float h = std::sqrt(s.vx * s.vx + s.vz * s.vz);
    trim_residual r;
    // along the path, and across it upwards in its vertical plane
    r.along = (dvx * s.vx + dvy * s.vy + dvz * s.vz) / (V * dt);
    const float dh = h > 0.0f ? (dvx * s.vx + dvz * s.vz) / h : 0.0f;
    r.up = (dvy * h - dh * s.vy) / (V * dt);
    r.qdot = f.Q / dt;
    r.ok = std::isfinite(r.along) && std::isfinite(r.up) && std::isfinite(r.qdot);
    return r;
}

// The same held for a second frame, so that what the sub-step predicts from
// the frame before is this state's own.
trim_residual trim_eval(float the, float trim)
{
    trim_frame(the, trim);
    return trim_frame(the, trim);
}

// The held placement's path angle through the air (deg, up positive).
float trim_path_angle()
{
    const flt_struct& s = trim_keep.f;
    const float ax = s.vx - atm.wind_X_msc, ay = s.vy - atm.wind_Y_msc, az = s.vz - atm.wind_Z_msc;
    return std::atan2(ay, std::sqrt(ax * ax + az * az)) / con.degtorad;
}

float trim_clamp(float trim)
{
    const veh_struct& v = veh[0];
    return fltlim(trim, -v.min_trim_elev, v.max_trim_elev);
}

// Newton steps on the pitch and the trim until the lift carries the weight
// and the pitching moment is gone, at the engines' present thrust. False
// when the aircraft answers neither (nothing that lifts, or no elevator).
bool trim_pitch_and_trim(float* the, float* trim, trim_residual* out)
{
    const float d_the = 0.5f, d_trim = 0.02f;
    // a steep glide flies nose down by its path's angle, less its angle of attack
    const float the_lo = TRIM_THE_LO + fltmin2(trim_path_angle(), 0.0f);
    *the = fltlim(*the, the_lo, TRIM_THE_HI);
    trim_residual r = trim_eval(*the, *trim);
    // the last answer of the lift and the moment that could be solved
    float k11 = 0.0f, k12 = 0.0f, k21 = 0.0f, k22 = 0.0f;
    bool have_k = false;
    for (int it = 0; it < 8 && r.ok; it++) {
        if (std::fabs(r.up) < TRIM_ACC_TOL && std::fabs(r.qdot) < TRIM_QDOT_TOL) break;
        // the trim's step goes away from its stop, so that the difference is one
        const float s_trim = *trim + d_trim > veh[0].max_trim_elev ? -d_trim : d_trim;
        const trim_residual a = trim_eval(*the + d_the, *trim);
        const trim_residual b = trim_eval(*the, *trim + s_trim);
        if (!a.ok || !b.ok) return false;
        const float j11 = (a.up - r.up) / d_the, j12 = (b.up - r.up) / s_trim;
        const float j21 = (a.qdot - r.qdot) / d_the, j22 = (b.qdot - r.qdot) / s_trim;
        const float det = j11 * j22 - j12 * j21;
        // lift that grows by less than 0.05 m/s^2 a degree, or a pitch and
        // trim that answer as one: nothing here that flies, unless an
        // earlier answer could be solved. Near a stop of the trim, or where
        // the throttle is high, a half-degree step can barely move the lift
        // of an aircraft the earlier answer still leads to its trim.
        if (std::fabs(j11) > 0.05f && std::fabs(det) > 1e-4f) {
            k11 = j11, k12 = j12, k21 = j21, k22 = j22;
            have_k = true;
        } else if (!have_k) {
            return false;
        }
        const float kdet = k11 * k22 - k12 * k21;
        float step_the = -(k22 * r.up - k12 * r.qdot) / kdet;
        float step_trim = -(k11 * r.qdot - k21 * r.up) / kdet;
        step_the = fltlim(step_the, -4.0f, 4.0f);
        step_trim = fltlim(step_trim, -0.25f, 0.25f);
        *the = fltlim(*the + step_the, the_lo, TRIM_THE_HI);
        *trim = trim_clamp(*trim + step_trim);
        r = trim_eval(*the, *trim);
    }
    *out = r;
    return r.ok;
}

// The frames at a held throttle until the engines' thrust stands still:
// over the last 25 frames it moved by less than a thousandth.
void trim_settle_engines(float the, float trim)
{
    const flt_struct& f = flt[0];
    const int n = trim_engines();
    constexpr int span = 25;
    float thrust[span] = {};
    for (int i = 0; i < TRIM_SETTLE_FRAMES; i++) {
        trim_frame(the, trim);
        float t = 0.0f;
        for (int e = 0; e < n; e++) t += std::fabs(f.POINT_thrust[e]);
        const float before = thrust[i % span];
        thrust[i % span] = t;
        if (i >= span && std::fabs(t - before) <= 1e-3f * fltmax2(t, 1.0f)) return;
    }
}

// The held placement's flight path turned in its vertical plane to the
// angle gamma (deg, up positive) through the air, its airspeed kept.
void trim_set_path(float gamma)
{
    flt_struct& s = trim_keep.f;
    const float ax = s.vx - atm.wind_X_msc, ay = s.vy - atm.wind_Y_msc, az = s.vz - atm.wind_Z_msc;
    const float V = std::sqrt(ax * ax + ay * ay + az * az), h = std::sqrt(ax * ax + az * az);
    if (!(h > 0.0f)) return;
    const float g = gamma * con.degtorad, k = V * std::cos(g) / h;
    s.vx = ax * k + atm.wind_X_msc;
    s.vy = V * std::sin(g) + atm.wind_Y_msc;
    s.vz = az * k + atm.wind_Z_msc;
}

// The search of FM_trim_in_flight; with `climb`, the throttle stays where
// the placement has it and the flight path's angle is found instead.
bool trim_search(bool climb)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    // rotorcraft hover and fly on their collective: not trimmed here
    if (f.update_type != 0 || v.has_collective || !(f.V_msc > 1.0f)) return false;

    trim_save();
    // the path as placed, which a climb's search turns
    const float path0[3] = {trim_keep.f.vx, trim_keep.f.vy, trim_keep.f.vz};
    // at the frame the flight runs at, whose sub-steps settle where it will fly
    mnw.prd_FM = fltlim(trim_keep.prd_FM, TRIM_FRAME_LO, TRIM_FRAME_HI);
    const float thro_max = v.throt_max_FWD;
    float the = f.the, trim = trim_clamp(f.elev_trim), thro = f.CONT_thro_ref[0];
    const bool powered = trim_engines() > 0 && thro_max > 0.0f;

    trim_residual r;
    // the engines first run up to the throttle the start gave them
    if (powered) trim_settle_engines(the, trim);
    bool ok = trim_pitch_and_trim(&the, &trim, &r);
    // a glider placed level may find no pitch and trim that hold it there
    // (a steep glider's level flight lies past its pitch control): its path
    // is tried steeper, step by step, from its own angle, until one holds
    float path = trim_path_angle();
    for (float g = path - TRIM_PATH_TRY; climb && !powered && !ok && g >= TRIM_PATH_LO; g -= TRIM_PATH_TRY) {
        trim_set_path(g);
        the = trim_keep.f.the + g;
        trim = trim_clamp(trim_keep.f.elev_trim);
        ok = trim_pitch_and_trim(&the, &trim, &r);
        path = g;
    }
    if (ok && powered && !climb) {
        // the throttle by the secant through the path accelerations the
        // engines give once they have followed it
        float t0 = thro, a0 = r.along;
        float t1 = fltlim(t0 + (a0 > 0.0f ? -0.15f : 0.15f), 0.0f, thro_max);
        for (int it = 0; it < 8 && ok && std::fabs(r.along) > TRIM_ACC_TOL; it++) {
            trim_set_throttle(t1);
            trim_settle_engines(the, trim);
            ok = trim_pitch_and_trim(&the, &trim, &r);
            const float a1 = r.along;
            const float slope = (a1 - a0) / (t1 - t0);
            if (!ok || !(std::fabs(slope) > 1e-4f)) break;
            const float t2 = fltlim(t1 - fltlim(a1 / slope, -0.3f, 0.3f), 0.0f, thro_max);
            // at a stop with the thrust still wrong: level flight is out of reach there
            if (std::fabs(t2 - t1) < 0.002f) break;
            t0 = t1;
            a0 = a1;
            t1 = t2;
        }
        thro = f.CONT_thro_ref[0];
    }
    if (ok && climb) {
        // the path's angle by the secant through the path accelerations:
        // climbing, the weight takes g sin(gamma) of the thrust's excess
        float g0 = path, a0 = r.along;
        float g1 = fltlim(path + fltlim(a0 / con.g / con.degtorad, -5.0f, 5.0f), TRIM_PATH_LO, TRIM_PATH_HI);
        for (int it = 0; it < 8 && ok && std::fabs(r.along) > TRIM_ACC_TOL; it++) {
            trim_set_path(g1);
            ok = trim_pitch_and_trim(&the, &trim, &r);
            const float a1 = r.along;
            const float slope = (a1 - a0) / (g1 - g0);
            if (!ok || !(std::fabs(slope) > 1e-4f)) break;
            const float g2 = fltlim(g1 - fltlim(a1 / slope, -5.0f, 5.0f), TRIM_PATH_LO, TRIM_PATH_HI);
            if (std::fabs(g2 - g1) < 0.01f) break;
            g0 = g1;
            a0 = a1;
            g1 = g2;
        }
    }
    ok = ok && std::fabs(r.up) < 10.0f * TRIM_ACC_TOL && std::fabs(r.qdot) < 10.0f * TRIM_QDOT_TOL;

    trim_restore_surroundings();
    if (!ok) {
        trim_keep.f.vx = path0[0];
        trim_keep.f.vy = path0[1];
        trim_keep.f.vz = path0[2];
        flt[0] = trim_keep.f;
        return false;
    }
    // the trimmed flight on the placement, with the engines as they settled;
    // what the search's frames used up is given back
    flt_struct& g = flt[0];
    trim_place(the);
    g.elev_trim = trim;
    trim_set_throttle(thro);
    for (int t = 0; t < FLT_TANKS; t++) g.m_fuel[t] = trim_keep.f.m_fuel[t];
    for (int e = 0; e < FLT_ENGINES; e++) g.ENGN_bat_volt[e] = trim_keep.f.ENGN_bat_volt[e];
    g.jato_left = trim_keep.f.jato_left;
    return true;
}

}  // namespace

bool FM_trim_in_flight() { return trim_search(false); }

bool FM_trim_in_climb() { return trim_search(true); }
