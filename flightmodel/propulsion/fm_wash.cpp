// The air a propeller or rotor moves: the wash behind each ring and the
// whole disc (a momentum balance followed with a one-second lag), the
// dirty-air factor on the induced velocity the blades meet, settling with
// power, and the efficiency and swirl the wings behind the disc see.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"

#include <cmath>

float get_dv_total(float dv_total_now, float t, float s, float vgeo)
{
    float v_thru_disc = vgeo + dv_total_now;
    // in still air the momentum balance would divide by nothing
    if (v_thru_disc >= -1.0f && v_thru_disc <= 1.0f) v_thru_disc = (v_thru_disc < 0.0f) ? -1.0f : 1.0f;
    const float rho = (con.lcl_r_met > 0.001f) ? con.lcl_r_met : 0.001f;
    // an area the aircraft file leaves at 0 must not blow the wash up
    const float area = (s > 0.01f) ? s : 0.01f;
    const float dv_total_term = t / (area * rho * std::fabs(v_thru_disc));
    return fm_lag(dv_total_now, dv_total_term, 1.0f);
}

namespace {

// The share of a descent rate r within the band around the wake speed d in
// which a rotor sinks into its own wash: a ramp up, a plateau, a ramp down.
float settle_ratio(float r, float d)
{
    const float pwash_rat_1 = 0.9f, pwash_rat_2 = 1.1f, pwash_rat_3 = 1.9f, pwash_rat_4 = 2.1f;
    if (r < pwash_rat_1 * d || r > pwash_rat_4 * d) return 0.0f;
    if (r <= pwash_rat_2 * d) return fltlim((r - pwash_rat_1 * d) / ((pwash_rat_2 - pwash_rat_1) * d), 0.0f, 1.0f);
    if (r <= pwash_rat_3 * d) return 1.0f;
    return fltlim((pwash_rat_4 * d - r) / ((pwash_rat_4 - pwash_rat_3) * d), 0.0f, 1.0f);
}

}  // namespace

void prop_dirty_air(int en, float Vx, float Vy, float Vz, int steer_disc, float* dirty_fac, float* air_rand)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float v_prop_coord_aft_aero = Vz + f.POINT_DVinc[en] * 0.5f;
    const float clear_v_kts =
        std::sqrt(v_prop_coord_aft_aero * v_prop_coord_aft_aero + Vx * Vx + Vy * Vy) * con.msctokts;
    const float side_v_kts = std::sqrt(Vx * Vx + Vy * Vy) * con.msctokts;

    *air_rand = 0.0f;
    float hgt_fac = 1.0f;
    const float diameter = v.semilen_JND[en] * 2.0f;
    const float height = ret_ge_hgt_mtrs(en);
    // a disc without a size takes no ground effect
    const float hgt_rat = (diameter > 0.0f) ? height / diameter : 0.0f;
    if (hgt_rat > 0.0f) hgt_fac = fltlim(hgt_rat, 0.0f, 1.0f);
    const float B = hgt_fac * 0.75f + 0.75f;

    float dirty;
    if (clear_v_kts <= 20.0f)
        dirty = fltlim(B + (clear_v_kts - 15.0f) * (1.25f - B) / 5.0f, fltmin2(B, 1.25f), fltmax2(B, 1.25f));
    else
        dirty = fltlim((clear_v_kts - 20.0f) * (-1.0f / 140.0f) + 1.25f, 1.0f, 1.25f);
    dirty *= fltlim((side_v_kts - 20.0f) * (-0.02f) + 1.0f, 0.3f, 1.0f);

    if (steer_disc) {
        const float dv_below_rotor = f.POINT_DVinc[en] * 0.6f;
        const float descent_rate = -Vz;
        if (side_v_kts < 10.0f && descent_rate > 0.0f && dv_below_rotor > 0.0f) {
            const float settle_rat = settle_ratio(descent_rate, dv_below_rotor);
            dirty *= settle_rat * 2.0f + 1.0f;
            *air_rand = settle_rat * 2.0f;
        }
    }
    *dirty_fac = dirty;
}

void prop_eff_and_swirl(int en)
{
    flt_struct& f = flt[0];
    float P = f.ENGN_power[en];
    if (P >= -0.1f && P <= 0.1f) P = (P < 0.0f) ? -0.1f : 0.1f;
    f.POINT_prop_eff[en] = f.POINT_thrust[en] * f.AV_msc / P;
    const float e = fltlim(f.POINT_prop_eff[en], 0.5f, 1.0f);
    const float wash = f.POINT_DVinc[en];
    float side = (1.0f - e) * wash * 0.25f;
    if (side < 0.0f)
        side = 0.0f;
    else if (side > wash * 0.5f)
        side = wash * 0.5f;
    f.POINT_side_wash[en] = side;
}
