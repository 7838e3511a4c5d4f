// The loaded aircraft in SI units: the file's imperial fields converted in
// place, the engine, speed and gear limits derived from them, and positions
// moved to the file's reference (centre-of-gravity) point.
#include <cmath>

#include "aircraft/aircraft_local.h"

namespace {

void acf_scale(float* f, int n, float k)
{
    for (int i = 0; i < n; i++) f[i] *= k;
}

// a / b, or 0 where the quotient would not be a number (a zero divisor).
float acf_ratio(float a, float b)
{
    const float q = a / b;
    return std::isfinite(q) ? q : 0.0f;
}

void acf_units_engines(veh_struct& v)
{
    v.power_max *= con.hptowatt;
    v.crit_alt_prop *= con.fttomtrs;
    v.crit_alt_jet *= con.fttomtrs;
    // Every engine's propeller limits follow the first engine's gearbox.
    const float gear = v.prop_gear_rat[0];
    v.RSC_idlespeed_ENGN *= con.rpmtorsc;
    v.RSC_idlespeed_PROP = acf_ratio(v.RSC_idlespeed_ENGN, gear);
    v.RSC_redline_ENGN *= con.rpmtorsc;
    v.RSC_redline_PROP = acf_ratio(v.RSC_redline_ENGN, gear);
    v.RSC_mingreen_ENGN *= con.rpmtorsc;
    v.RSC_mingreen_PROP = acf_ratio(v.RSC_mingreen_ENGN, gear);
    v.RSC_maxgreen_ENGN *= con.rpmtorsc;
    v.RSC_maxgreen_PROP = acf_ratio(v.RSC_maxgreen_ENGN, gear);
    v.auto_omega_idle *= con.rpmtorsc;
    v.auto_omega_open *= con.rpmtorsc;
    v.auto_omega_fire *= con.rpmtorsc;
    v.thrust_max *= con.lbstontn;
    v.rock_max_sl *= con.lbstontn;
    v.rock_max_opt *= con.lbstontn;
    v.rock_max_vac *= con.lbstontn;
    v.burner_inc *= con.lbstontn;
    v.face_jet *= con.sftosmtr;
    v.face_rocket *= con.sftosmtr;
    v.rock_h_opt *= con.fttomtrs;
    // A jet or a glider has no red-line: no piston torque either.
    v.trq_max_eng = (v.RSC_redline_ENGN > 0.0f) ? v.power_max / v.RSC_redline_ENGN : 0.0f;
}

void acf_units_points(veh_struct& v)
{
    // clang-format off
    float* points[] = {v.pe_xyz,       v.lanlite1_xyz, v.lanlite2_xyz, v.lanlite3_xyz, v.fuserb1_xyz,
                       v.fuserb2_xyz,  v.taillite_xyz, v.refuel_xyz,   v.jett_xyz,     v.cockpit_xyz,
                       // clang-format on
                       v.exhaust_os_xyz};
    for (float* pt : points) acf_scale(pt, 3, con.fttomtrs);
    acf_scale(v.tank_X, VEH_TANKS, con.fttomtrs);
    acf_scale(v.tank_Y, VEH_TANKS, con.fttomtrs);
    acf_scale(v.tank_Z, VEH_TANKS, con.fttomtrs);
    v.jett_len *= con.fttomtrs;
}

void acf_units_parts(veh_struct& v)
{
    const float spring = con.lbstokgs * con.g / con.fttomtrs;
    for (int i = 0; i < VEH_PARTS; i++) {
        v.body_r[i] *= con.fttomtrs;
        v.Xarm[i] *= con.fttomtrs;
        v.Yarm[i] *= con.fttomtrs;
        v.Zarm[i] *= con.fttomtrs;
        v.Croot[i] *= con.fttomtrs;
        v.Ctip[i] *= con.fttomtrs;
        v.semilen_SEG[i] *= con.fttomtrs;
        v.semilen_JND[i] *= con.fttomtrs;
        v.sweep1[i] = fltwrap(v.sweep1[i], -180.0f, 180.0f);
        v.sweep2[i] = fltwrap(v.sweep2[i], -180.0f, 180.0f);
        v.dihed1[i] = fltwrap(v.dihed1[i], -180.0f, 180.0f);
        v.dihed2[i] = fltwrap(v.dihed2[i], -180.0f, 180.0f);
        acf_scale(&v.body_X[i][0][0], 20 * 18, con.fttomtrs);
        acf_scale(&v.body_Y[i][0][0], 20 * 18, con.fttomtrs);
        acf_scale(&v.body_Z[i][0][0], 20 * 18, con.fttomtrs);
        v.gear_leglen[i] *= con.fttomtrs;
        v.strut_comp[i] *= con.fttomtrs;
        v.tire_radius[i] *= con.fttomtrs;
        v.tire_swidth[i] *= con.fttomtrs;
        v.gearstatdef[i] *= con.fttomtrs;
        v.gearcon[i] *= spring;
        v.geardmp[i] *= spring;
        const float r2 = v.tire_radius[i] * v.tire_radius[i];
        v.tire_mi[i] = 2.0f * 2500.0f * v.tire_swidth[i] * r2 * r2;
        const int els = intlim(v.els[i], 0, VEH_ELS);
        for (int j = 0; j < els; j++) {
            v.s[i][j] *= con.sftosmtr;
            v.mac[i][j] *= con.fttomtrs;
        }
    }
}

// The file holds pounds of fuel per hour per pound of thrust (jets, rockets)
// or per horsepower (propeller engines); the flight model burns kilograms
// per second per newton or per watt.
void acf_units_fuel_use(veh_struct& v)
{
    for (int e = 0; e < VEH_ENGINES; e++) {
        const int t = v.engn_type[e];
        if (t == 4 || t == 5 || t == 6 || t == 7)
            v.SFC[e] /= con.g;
        else if (t == 0 || t == 1 || t == 2 || t == 3 || t == 8)
            v.SFC[e] *= con.lbstokgs * con.watttohp;
        v.SFC[e] /= 3600.0f;
        v.des_rpm_prp[e] *= con.rpmtorsc;
    }
}

void acf_units_rest(veh_struct& v)
{
    for (int g = 0; g < 10; g++) {
        acf_scale(&v.gear_door_geo[g][0][0], 4 * 3, con.fttomtrs);
        acf_scale(v.gear_door_loc[g], 3, con.fttomtrs);
    }
    // clang-format off
    float* lengths[] = {&v.cgZ_fwd,     &v.cgZ_aft,     &v.cgY,          &v.cgZ,          &v.jato_Y,
                        &v.jato_Z,      &v.brake_Y,     &v.brake_Z,      &v.chute_Y,      &v.chute_Z,
                        &v.tow_hook_Y,  &v.tow_hook_Z,  &v.win_hook_Y,   &v.win_hook_Z,   &v.mass_shift_dx,
                        &v.mass_shift_dz, &v.m_displaced_y, &v.flap_arm, &v.water_rud_longarm, &v.h_eqlbm,
                        &v.vectarmY,    &v.vectarmZ};
    // clang-format on
    for (float* f : lengths) *f *= con.fttomtrs;
    float* masses[] = {&v.m_empty, &v.m_displaced, &v.m_max, &v.m_fuel_tot, &v.m_jettison, &v.mass_shift,
                       &v.tip_weight};
    for (float* f : masses) *f *= con.lbstokgs;
    v.water_rud_area *= con.sftosmtr;
    v.brake_area *= con.sftosmtr;
    v.chute_area *= con.sftosmtr;
    v.jato_thrust *= con.lbstontn;
    acf_scale(v.puff_xyz, 3, con.lbstontn);
    acf_scale(v.puff_LMN, 3, con.ftlbtonm);
    v.blown_flap_add_speed *= con.ktstomsc;
    v.max_press_diff *= con.enptomep * 144.0f;
    v.nw_side_k *= con.lbstontn;
    // A speed becomes the steering tyre's wheel rate; without a tyre radius
    // there is no such rate.
    const float r = v.tire_radius[intlim(v.steer_gear, 0, VEH_PARTS - 1)];
    v.nw_cutoff_omega = (r > 0.0f) ? v.nw_cutoff_omega * con.ktstomsc / r : 0.0f;
    acf_scale(v.x_wpn_att, VEH_WPN_SLOTS, con.fttomtrs);
    acf_scale(v.y_wpn_att, VEH_WPN_SLOTS, con.fttomtrs);
    acf_scale(v.z_wpn_att, VEH_WPN_SLOTS, con.fttomtrs);
}

void acf_units_limits(veh_struct& v)
{
    v.V_ref_ms = con.ktstomsc * fltlim(1.3f * v.Vso_kts, 50.0f, 250.0f);
    // A vectoring range of nothing has no rate across it.
    v.vect_rate = acf_ratio(v.vect_rate, v.vect_max_disc - v.vect_min_disc);
    v.EPR_max = v.thrust_max / fltmax2(con.sl_P_pas * v.face_jet, 1.0f) + 1.0f;
    v.idle_rat[0] *= 0.75f;
}

// The file's datum moves to its reference point; the lateral axis stays.
void acf_units_reference(veh_struct& v)
{
    const float dy = v.cgY, dz = v.cgZ;
    v.m_displaced_y -= dy;
    for (int i = 0; i < VEH_PARTS; i++) {
        v.Yarm[i] -= dy;
        v.Zarm[i] -= dz;
    }
    for (int g = 0; g < 10; g++) {
        v.gear_door_loc[g][1] -= dy;
        v.gear_door_loc[g][2] -= dz;
    }
    for (int w = 0; w < VEH_WPN_SLOTS; w++) {
        v.y_wpn_att[w] -= dy;
        v.z_wpn_att[w] -= dz;
    }
    // clang-format off
    float* points[] = {v.pe_xyz,      v.lanlite1_xyz, v.lanlite2_xyz, v.lanlite3_xyz, v.fuserb1_xyz,
                       v.fuserb2_xyz, v.taillite_xyz, v.refuel_xyz,   v.jett_xyz,     v.cockpit_xyz};
    // clang-format on
    for (float* pt : points) {
        pt[1] -= dy;
        pt[2] -= dz;
    }
}

}  // namespace

void acf_units_to_si(int p)
{
    veh_struct& v = veh[p];
    acf_units_engines(v);
    acf_units_points(v);
    acf_units_parts(v);
    acf_units_fuel_use(v);
    acf_units_rest(v);
    acf_units_limits(v);
    acf_units_reference(v);
}
