// The weapon step of the flight-model sub-step: the trigger, the release of
// stores by arming switch, fire mode and ripple rate, then the stores'
// aerodynamics and the projectile pool.
#include "flightmodel/stores/fm_stores_local.h"

#include <cmath>

#include "records/rec_stg.h"

namespace {

// mnw.totl_time before which a ripple releases no further store.
float next_fire_time = 0.0f;

// Seconds between ripple releases for the fire-rate knob position.
float ripple_interval(int fire_rate)
{
    // A knob position outside 0 to 3 gives no wait, so a held trigger releases again as soon as
    // the clock has moved on.
    switch (fire_rate) {
    case 0: return 1.0f;
    case 1: return 0.5f;
    case 2: return 0.2f;
    case 3: return 0.1f;
    default: return 0.0f;
    }
}

bool is_gun_or_laser(const wpn_struct& w)
{
    // Types 1 and 2 need no ammunition; type 3 fires only while rounds remain.
    return w.type == 1 || w.type == 2 || (w.type == 3 && w.bul_rounds > 0.0f);
}

bool is_air_to_air(int type)
{
    return type == 8 || type == 9 || type == 10;
}

bool is_air_to_ground(int type)
{
    return type == 14 || type == 15 || type == 19 || type == 20 || type == 21 || type == 22;
}

// Slots a and b hang from racks mirrored about the centre line.
bool racks_mirror(int a, int b)
{
    const veh_struct& v = veh[0];
    // Mirrored means opposite x but equal y and z, such as x -2.5 and 2.5, each within 0.01.
    return std::fabs(v.x_wpn_att[a] + v.x_wpn_att[b]) < 0.01f && std::fabs(v.y_wpn_att[a] - v.y_wpn_att[b]) < 0.01f &&
           std::fabs(v.z_wpn_att[a] - v.z_wpn_att[b]) < 0.01f;
}

}  // namespace

// Slots are tried in rising order, so the lowest suitable one goes first. Setting action_mode to 1
// is the whole release: a free flyer then counts as in flight, while a gun or pod is fired by
// stores_bro_fire.
void stores_release(bool single_fire, bool contin_fire)
{
    // These last for one call and hold each group to one release per press, separately from the
    // others.
    bool aa_fired = false, ag_mistv_fired = false, ag_bomtv_fired = false, ag_fired = false;
    int en_twin = 0;
    const float interval = ripple_interval(stg.fire_rate);
    for (int en = 0; en < VEH_WPN_SLOTS; en++) {
        // Passing over released stores is what moves the next press on to the next slot.
        if (!stores_carried(0, en)) continue;
        wpn_struct& w = veh[0].wpn[en];
        const int type = w.type;
        if (stg.gun_armed && contin_fire && is_gun_or_laser(w)) w.action_mode = 1;
        if (stg.roc_armed && type == 4 && w.bul_rounds > 0.0f && contin_fire) w.action_mode = 1;
        if (stg.mis_armed && is_air_to_air(type) && single_fire && !aa_fired) {
            w.action_mode = 1;
            aa_fired = true;
        }
        if (stg.bom_armed && type == 14 && single_fire && !ag_mistv_fired) {
            w.action_mode = 1;
            ag_mistv_fired = true;
        }
        if (stg.bom_armed && type == 21 && single_fire && !ag_bomtv_fired) {
            w.action_mode = 1;
            ag_bomtv_fired = true;
        }
        if (!stg.bom_armed || !is_air_to_ground(type)) continue;
        const int mode = stg.fire_mode;
        // The press releases at once and starts the timer, which also keeps the second test from
        // passing in the same call. At knob position 2, a press at 10.0 s allows the next store
        // after 10.2 s.
        if (mode == 2 && contin_fire && !ag_fired) {
            if (single_fire) {
                w.action_mode = 1;
                ag_fired = true;
                next_fire_time = mnw.totl_time + interval;
            }
            if (mnw.totl_time > next_fire_time) {
                w.action_mode = 1;
                ag_fired = true;
                next_fire_time = mnw.totl_time + interval;
            }
        }
        if (mode == 0 && single_fire && !ag_fired) {
            w.action_mode = 1;
            ag_fired = true;
        }
        // No ag_fired test here, so one press drops every air-to-ground store still carried.
        if (mode == 3 && single_fire) {
            w.action_mode = 1;
            ag_fired = true;
        }
        if (mode == 1 && single_fire && !ag_fired) {
            w.action_mode = 1;
            ag_fired = true;
            // The partner is sought only in the next slot, so a pair must sit in neighbouring
            // slots. From slot 23 this gives 24, which the range test rejects.
            en_twin = en + 1;
        }
        if (mode == 1 && single_fire && ag_fired && en_twin > 0 && en_twin < VEH_WPN_SLOTS) {
            if (stores_carried(0, en_twin) && veh[0].wpn[en_twin].type == type && racks_mirror(en, en_twin))
                veh[0].wpn[en_twin].action_mode = 1;
        }
    }
}

void force_weapons()
{
    const bool single_fire = flightmodel_imports.in_single_fire() != 0;
    const bool contin_fire = flightmodel_imports.in_contin_fire() != 0;
    for (int en = 0; en < VEH_WPN_SLOTS; en++) {
        wpn_struct& w = veh[0].wpn[en];
        // Types 1 to 4 must be triggered anew in each sub-step, so they stop when the trigger is
        // let go. This has to come before stores_release, which sets the mode again.
        if (w.type >= 1 && w.type <= 4) w.action_mode = 0;
    }
    if (single_fire || contin_fire) stores_release(single_fire, contin_fire);
    // When a store comes down, guns and projectiles of all aircraft pause for this sub-step.
    if (!stores_aero_pass()) return;
    // Firing comes before flying, so a new round already moves in the sub-step it was fired in.
    stores_bro_fire();
    stores_bro_fly();
}
