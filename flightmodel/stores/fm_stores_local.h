// The weapon step's pieces, shared between the files that hold them:
// the slot states, the carriage angles, the motor, the release, the
// stores' aerodynamics and the projectile pool (force_weapons runs them).
#pragma once

#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"

// Slot states of weapon slot en (0 ... 23) of aircraft p: one holds a weapon
// when its type is nonzero; it is carried unless it flies free and has been
// released; in flight while released (action_mode 1); down once it came to
// rest (2).
inline bool stores_holds(int p, int en)
{
    return en >= 0 && en < VEH_WPN_SLOTS && veh[p].wpn[en].type != 0;
}
inline bool stores_carried(int p, int en)
{
    return stores_holds(p, en) && !(veh[p].wpn[en].free_flyer && veh[p].wpn[en].action_mode);
}
inline bool stores_in_flight(int p, int en)
{
    return stores_holds(p, en) && veh[p].wpn[en].free_flyer && veh[p].wpn[en].action_mode == 1;
}
// The wing-type part slot (8 ... 43) a rack of slot en names, -1 for none.
int stores_att_part(int p, int en);
// Heading [0, 360), pitch and roll (degrees) of a body whose forward and up
// unit vectors are fwd and up.
void stores_angles_of(const float* fwd, const float* up, float* psi, float* the, float* phi);
// A motor of three phases: the first with time left burns for dt, giving
// its thrust in *thrust; false when every phase is spent.
inline bool stores_motor_burn(float* duration, const float* thrust_of, float dt, float* thrust)
{
    for (int k = 0; k < 3; k++) {
        if (duration[k] > 0.0f) {
            duration[k] -= dt;
            *thrust = thrust_of[k];
            return true;
        }
    }
    *thrust = 0.0f;
    return false;
}
// The release pass of the user aircraft's trigger.
void stores_release(bool single_fire, bool contin_fire);
// The aerodynamic pass over the user aircraft's free-flying stores; false
// when a store came down, which ends the weapon step for this sub-step.
bool stores_aero_pass();
// Guns and rocket pods of every handled aircraft fire into the projectile
// pool; then every body of the pool moves one sub-step.
void stores_bro_fire();
void stores_bro_fly();
