// Gun and rocket projectiles: point bodies in the one pool vec_bro, fired by
// the guns and rocket pods of every handled aircraft and flown under thrust,
// drag and gravity until they reach the terrain.
#include "flightmodel/stores/fm_stores_local.h"

#include <cmath>

#include "records/rec_navdb.h"
#include "records/rec_stg.h"

namespace {

const vec_bro_struct zero_bro = {};

// The clock runs once a frame while the weapon step runs every sub-step (two,
// or more on the ground at a long frame), so the shot clock of each later
// sub-step is one sub-step further on: a fast gun fires in every sub-step,
// not in the first only.
float shot_clock_frame = -1.0f;
int shot_clock_sub = 0;

float shot_clock()
{
    if (mnw.totl_time != shot_clock_frame) {
        shot_clock_frame = mnw.totl_time;
        shot_clock_sub = 0;
    } else {
        shot_clock_sub++;
    }
    return mnw.totl_time + float(shot_clock_sub) * mnw.prd_FM;
}

// The first free element of the pool, appended when none is free.
int free_bro()
{
    const int n = int(vec_bro.size());
    for (int br = 0; br < n; br++)
        if (vec_bro[br].type == 0) return br;
    vec_bro.push_back(zero_bro);
    return n;
}

void fire(int p, wpn_struct& w, float now)
{
    const flt_struct& f = flt[p];
    w.next_bull_time = now + 1.0f / w.bul_rounds_per_sec;
    w.bul_rounds -= 1.0f;
    vec_bro_struct& b = vec_bro[free_bro()];
    const float r = con.degtorad;
    const float sp = std::sin(w.psi_acf * r), cp = std::cos(w.psi_acf * r);
    const float st = std::sin(w.the_acf * r), ct = std::cos(w.the_acf * r);
    any_to_wrl(sp * ct, st, -cp * ct, &b.ratx, &b.raty, &b.ratz, f.sin_psi, f.cos_psi, f.sin_the, f.cos_the,
               f.sin_phi, f.cos_phi);
    b.type = w.type;
    b.i = f.i;
    b.j = f.j;
    b.S = w.bul_area;
    b.mass = w.total_weapon_mass_max;
    for (int k = 0; k < 3; k++) {
        b.burn_duration[k] = w.mis_duration[k];
        b.burn_thrust[k] = w.mis_thrust[k];
    }
    b.vx = w.bul_muzzle_speed * b.ratx + w.vx;
    b.vy = w.bul_muzzle_speed * b.raty + w.vy;
    b.vz = w.bul_muzzle_speed * b.ratz + w.vz;
    b.x = w.x;
    b.y = w.y;
    b.z = w.z;
    if (b.type == 3)
        world_imports.spawn_puff(b.x, b.y, b.z, 0.1f * b.vx, 0.1f * b.vy, 0.1f * b.vz,
                                 4.0f * std::sqrt(b.mass), 0, 2.0f);
}

bool finite_body(const vec_bro_struct& b)
{
    return std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.z) && std::isfinite(b.vx) &&
           std::isfinite(b.vy) && std::isfinite(b.vz);
}

}  // namespace

void stores_bro_fire()
{
    const float now = shot_clock();
    const int planes = flightmodel_imports.planes_to_handle(stg.numacf, 0);
    for (int p = 0; p < planes && p < VEH_SLOTS; p++) {
        for (int en = 0; en < VEH_WPN_SLOTS; en++) {
            if (!stores_carried(p, en) && !stores_in_flight(p, en)) continue;
            wpn_struct& w = veh[p].wpn[en];
            if ((w.type != 3 && w.type != 4) || w.action_mode != 1 || !(now > w.next_bull_time)) continue;
            // a gun without a rate or a shot without mass cannot be fired
            if (!(w.bul_rounds_per_sec > 0.0f) || !(w.total_weapon_mass_max > 0.0f)) continue;
            fire(p, w, now);
        }
    }
}

void stores_bro_fly()
{
    const float dt = mnw.prd_FM;
    for (vec_bro_struct& b : vec_bro) {
        if (b.type == 0) continue;
        float V = std::sqrt(b.vx * b.vx + b.vy * b.vy + b.vz * b.vz);
        if (V <= 1.0f) V = 1.0f;
        const float drag = 0.5f * 0.1f * b.S * V * V * con.lcl_sig;
        float thrust = 0.0f;
        const bool burned = stores_motor_burn(b.burn_duration, b.burn_thrust, dt, &thrust);
        const float ax = (thrust * b.ratx - drag * b.vx / V) / b.mass;
        const float ay = (thrust * b.raty - drag * b.vy / V) / b.mass - con.g;
        const float az = (thrust * b.ratz - drag * b.vz / V) / b.mass;
        b.vx += ax * dt;
        b.x += b.vx * dt;
        b.vy += ay * dt;
        b.y += b.vy * dt;
        b.vz += az * dt;
        b.z += b.vz * dt;
        float nx = 0.0f, ny = 0.0f, nz = 0.0f;
        const bool finite = finite_body(b);
        if (!finite)
            b.type = 0;  // nothing sensible left to fly or to draw
        else if (b.y < find_local_y(b.x, b.z, &nx, &ny, &nz, &b.i, &b.j, 0))
            b.type = 0;
        if (burned && finite)
            world_imports.spawn_puff(b.x, b.y, b.z, b.vx, b.vy, b.vz, 0.1f * std::sqrt(b.mass), 8, 2.0f);
    }
}
