// Drag of the extended landing gear (struts, tyres, doors), of fuselage
// speedbrakes and of the drag chute, whose opening and trailing direction
// are kept here for the scene to draw.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "platform/platform.h"

#include <cmath>

namespace {

// Multiplier on the tyre area that gear_drag works out from one radius; a type not listed counts
// as 1.
float tire_type_factor(int gear_type)
{
    switch (gear_type) {
    case 3: return 2.0f;
    case 4: return 1.2f;
    case 5: return 2.4f;
    case 6: return 2.8f;
    case 7: return 4.0f;
    default: return 1.0f;
    }
}

// Each extended leg gets strut, tyre and door drag as coefficient times area times pressure, all
// three applied at the leg's node.
void gear_drag()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    for (int p = 67; p <= 72; p++) {
        // The negated test also skips a deployment that is not a number, so it never reaches the
        // forces.
        if (!have_this_part(0, p, 6) || !(v.gear_deploy[p] > 0.01f)) continue;
        const float r = v.tire_radius[p];
        float strut_area = v.gear_leglen[p] * r * 0.5f;
        const float strut_cd = v.gear_retract ? 0.3f : 0.05f;
        float tire_area = 2.0f * r * r * 0.7f;
        const float tire_cd = 0.25f;
        float door_area = 0.0f, door_cd = 0.0f;
        if (v.gear_retract) {
            // Taken before the strut area grows by half, so the order matters: a 2 m leg with a
            // 0.3 m tyre radius has 0.3 square metres of strut, giving 0.075 of door and then 0.45
            // of strut.
            door_area = strut_area * 0.25f;
            door_cd = 0.5f;
            strut_area *= 1.5f;  // the actuating struts hang out too
        } else {
            tire_area *= 0.1f;  // mostly inside its fairing
        }
        tire_area *= tire_type_factor(v.gear_type[p]);

        // Drag grows linearly with deployment, so a leg halfway out makes half its full drag.
        const float qd = f.Qstatic * v.gear_deploy[p];
        const float strut_drag = strut_cd * strut_area * qd;
        const float tire_drag = tire_cd * tire_area * qd;
        const float door_drag = door_cd * door_area * qd;
        if (mnw.cyc_out) {
            cyc << "Landing gear #" << (p - 67) << ", deployed ";
            cyc_num(v.gear_deploy[p], 7, 4);
            cyc << ":\n";
            cyc_line("   STRUT area exposed (including actuating struts if retract)=", strut_area, 8, 3, " square meters.\n");
            cyc_line("   TIRES area exposed (tire may be largely hidden by fairing)=", tire_area, 8, 3, " square meters.\n");
            cyc_line("   DOORS area exposed (all gear doors, 0 for fixed-gear)     =", door_area, 8, 3, " square meters.\n");
            cyc_line("   STRUT Cd                                                  =", strut_cd, 10, 5, ".\n");
            cyc_line("   TIRES Cd                                                  =", tire_cd, 10, 5, ".\n");
            cyc_line("   DOORS Cd                                                  =", door_cd, 10, 5, ".\n");
            cyc_line("   drag of exposed STRUT                                     =", strut_drag, 10, 2, " N.\n");
            cyc_line("   drag of exposed TIRES                                     =", tire_drag, 10, 2, " N.\n");
            cyc_line("   drag of exposed DOORS                                     =", door_drag, 10, 2, " N.\n");
            cyc_line("   X/Y/Z=", v.gear_xnodef[p], 7, 2, " ");
            cyc_line("", v.gear_ynodef[p], 7, 2, " ");
            cyc_line("", v.gear_znodef[p], 7, 2, " m.\n\n");
        }
        const float x = v.gear_xnodef[p], y = v.gear_ynodef[p], z = v.gear_znodef[p];
        addFaero(strut_drag, 0.0f, 0.0f, x, y, z, p, -1);
        addFaero(tire_drag, 0.0f, 0.0f, x, y, z, p, -1);
        addFaero(door_drag, 0.0f, 0.0f, x, y, z, p, -1);
    }
    if (mnw.cyc_out) aero_forcerep("After gear forces:");
}

// The relative air at body point (0, y, z), rotation included.
void air_at(float y, float z, float* vx, float* vy, float* vz)
{
    const flt_struct& f = flt[0];
    *vx = f.vx_air_on_acf;
    *vy = f.vy_air_on_acf;
    *vz = f.vz_air_on_acf;
    // Adds to the three values in place, so they must already hold the aircraft's own relative
    // air.
    inc_v(vx, vy, vz, 0.0f, y, z);
}

void speedbrakes()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (!(v.brake_area > 0.0f && f.sbrk_rat > 0.0f)) return;
    float vx, vy, vz;
    air_at(v.brake_Y, v.brake_Z, &vx, &vy, &vz);
    // 1.23 acts as the drag coefficient: 0.5 square metres fully open at 100 m/s in air of 1.225
    // kg/m^3 gives about 3767 N.
    const float drag = v.brake_area * 1.23f * f.sbrk_rat * (vx * vx + vy * vy + vz * vz) * con.lcl_r_met * 0.5f;
    addFaero(drag, 0.0f, 0.0f, 0.0f, v.brake_Y, v.brake_Z, -1, -1);
    if (mnw.cyc_out) {
        cyc_line("   Fuselage-mounted speedbrakes adding ", drag, 10, 2, " N of drag.\n");
        aero_forcerep("After speedbrake forces:");
    }
}

void chute()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (!(v.chute_area > 0.0f && stg.chute_on)) {
        // The next opening then starts from zero; the trailing direction keeps its last value.
        stg.chute_deploy_rat = 0.0f;
        return;
    }
    const float dt = mnw.prd_FM;
    float vx, vy, vz;
    air_at(v.chute_Y, v.chute_Z, &vx, &vy, &vz);
    // Twice the dynamic pressure; the drag line supplies the half, while the follow rate below
    // uses it as it is.
    const float Q = con.lcl_r_met * (vx * vx + vy * vy + vz * vz);
    // Uses the opening left by the previous step, so the first step after release adds no drag.
    const float drag = v.chute_area * 1.2f * stg.chute_deploy_rat * Q * 0.5f;
    addFaero(drag, 0.0f, 0.0f, 0.0f, v.chute_Y, v.chute_Z, -1, -1);

    // the chute trails with the air and sags by 1 m/s; the faster the air,
    // the quicker it follows
    float wx, wy, wz;
    // The direction is kept in world axes, so it does not swing with the aircraft when that turns.
    any_to_wrl(vx, vy, vz, &wx, &wy, &wz, f.sin_psi, f.cos_psi, f.sin_the, f.cos_the, f.sin_phi, f.cos_phi);
    // The floor of 1 avoids dividing by zero; in still air the target is straight down.
    const float s = fltmax2(std::sqrt(wx * wx + wy * wy + wz * wz), 1.0f);
    // With dt 0.02 and Q 122.5 the share is 0.1235 per step; the cap at 1 stops fast air
    // overshooting the target.
    const float b = fltlim((Q + 1.0f) * dt * 0.05f, 0.0f, 1.0f);
    const float target[3] = {wx / s, (wy - 1.0f) / s, wz / s};
    for (int k = 0; k < 3; k++) stg.chute_vector_wrl[k] = (1.0f - b) * stg.chute_vector_wrl[k] + b * target[k];

    // A dt of 0.02 adds 0.01, so full opening takes 100 steps.
    stg.chute_deploy_rat = fltlim(stg.chute_deploy_rat + dt * 0.5f, 0.0f, 1.0f);
    if (mnw.cyc_out) {
        cyc_line("  chute adding ", drag, 10, 2, " N of drag.\n");
        aero_forcerep("After chute forces:");
    }
}

}  // namespace

void FM_gear_brakes_chute()
{
    gear_drag();
    speedbrakes();
    chute();
}
