// Fuel of the user's aircraft's engines: which tank feeds an engine and the
// once-a-second draw from it, the engine's fuel flow, and the fuel an engine
// burns at a given power or thrust.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "platform/platform.h"

namespace {

constexpr int FUEL_TANK_WEAPON = 23;  // weapon type of an external fuel tank

// The attached external tank with the most fuel (strictly more than 0 kg;
// of equal tanks the lowest slot), or -1.
int fuel_external_tank()
{
    const veh_struct& v = veh[0];
    int drop_draw = -1;
    float most_found = 0.0f;
    for (int k = 0; k < VEH_WPN_SLOTS; k++) {
        if (!wpn_can_exist(0, k)) continue;
        const wpn_struct& w = v.wpn[k];
        if (w.free_flyer && w.action_mode) continue;  // released
        if (w.type != FUEL_TANK_WEAPON) continue;
        if (w.fuel_warhead_mass_now > most_found) {
            most_found = w.fuel_warhead_mass_now;
            drop_draw = k;
        }
    }
    return drop_draw;
}

// The internal tank the selector feeds from, or -1.
int fuel_internal_tank()
{
    const float* m = flt[0].m_fuel;
    int tank_draw = -1;
    switch (stg.fuel_tank_sel) {
    case 1: tank_draw = 0; break;
    case 2: tank_draw = 1; break;
    case 3: tank_draw = 2; break;
    case 4:
        // the fullest tank; ties go to the lower index
        tank_draw = (m[1] > m[0]) ? 1 : 0;
        if (m[2] > m[0] && m[2] > m[1]) tank_draw = 2;
        break;
    default: break;
    }
    if (tank_draw >= 0 && !(m[tank_draw] > 0.0f)) tank_draw = -1;
    return tank_draw;
}

}  // namespace

int fm_fuel_feed(int en, int burn_fuel)
{
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    if (v.engn_type[en] == 3) return 1;  // an electric motor needs no fuel

    if (!(f.CONT_mixt[en] > 0.025f)) return 0;  // lever at cut-off
    if (f.fail_stat[110 + en] == 6 && !stg.fuel_pump[en]) return 0;

    const int drop_draw = fuel_external_tank();
    const int tank_draw = (drop_draw < 0) ? fuel_internal_tank() : -1;
    if (drop_draw < 0 && tank_draw < 0) return 0;

    if (burn_fuel && mnw.puff1) {
        const float one_second = f.ENGN_FF_kgs[en];
        if (drop_draw >= 0) {
            wpn_struct& w = v.wpn[drop_draw];
            w.fuel_warhead_mass_now = fltmax2(w.fuel_warhead_mass_now - one_second, 0.0f);
            w.total_weapon_mass_now = w.total_weapon_mass_max - w.fuel_warhead_mass_max + w.fuel_warhead_mass_now;
        } else {
            f.m_fuel[tank_draw] = fltmax2(f.m_fuel[tank_draw] - one_second, 0.0f);
        }
    }
    return 1;
}

void fm_fuel_flow(int en, int got_milk, float fuel_flow_rat)
{
    // the flow received from outside stays as it came
    if (net.getting_ff) return;
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    float target = 0.0f;
    if (got_milk) {
        switch (v.engn_type[en]) {
        case 7:  // a rocket at each blade tip
            target = fuelburn_kgpersec(get_rocket_thrust(en), en) * fuel_flow_rat * v.num_blades[en];
            break;
        case 0:
        case 1:
        case 2:
        case 3:
        case 8:
            target = fuelburn_kgpersec(f.ENGN_power[en], en) * fuel_flow_rat;
            break;
        case 4:
        case 5:
        case 6:
            target = fuelburn_kgpersec(f.POINT_thrust[en], en) * fuel_flow_rat;
            break;
        default: break;
        }
    }
    f.ENGN_FF_kgs[en] = fm_lag(f.ENGN_FF_kgs[en], target, 5.0f);
}

float fuelburn_kgpersec(float pow_thr, int en)
{
    if (en < 0 || en >= FLT_ENGINES) return 0.0f;
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    // reverse power burns fuel like forward power; otherwise negative is none
    if (pow_thr < 0.0f) pow_thr = (f.CONT_prop_mode[en] == 3) ? -pow_thr : 0.0f;

    const float s = f.ENGN_sigma[en];
    const float b = f.ENGN_burning_rat[en];
    const float sfc = v.SFC[en];
    float ff_kgsec_idle = 0.0f;
    float sigma_eff_mod = 1.0f;
    switch (v.engn_type[en]) {
    case 0:
    case 1: ff_kgsec_idle = v.power_max * sfc * 0.1f * s * b; break;
    case 2:
        ff_kgsec_idle = v.power_max * sfc * 0.2f * s * b;
        sigma_eff_mod = std::sqrt(fltmax2(s, 0.0f));
        break;
    case 8:
        ff_kgsec_idle = v.power_max * sfc * 0.18f * s * b;
        sigma_eff_mod = std::sqrt(fltmax2(s, 0.0f));
        break;
    case 4:
    case 5:
        ff_kgsec_idle = v.thrust_max * sfc * 0.2f * s * b;
        sigma_eff_mod = std::sqrt(fltmax2(s, 0.0f));
        break;
    case 6:
    case 7: break;
    default: return 0.0f;  // an electric motor, or no engine we know
    }

    float ff = (pow_thr * sfc - f.CONT_thro_use[en] * ff_kgsec_idle) * sigma_eff_mod + ff_kgsec_idle;
    if (f.ENGN_burner_on[en]) {
        // the afterburner's share of the thrust costs twice the fuel per newton
        const float all = v.thrust_max + v.burner_inc;
        if (all != 0.0f) ff *= (v.thrust_max + 2.0f * v.burner_inc) / all;
    }
    return ff;
}
