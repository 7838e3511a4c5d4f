// Masses and inertias of a loaded aircraft: boost limits, propeller discs
// (propwash rings, disc areas, blade masses and inertias), engine masses,
// the shell spread over the bodies and flying surfaces, and the unit-mass
// moments of inertia, with their report.
#include <cmath>
#include <cstdio>

#include "aircraft/aircraft_local.h"
#include "world/world.h"

namespace {

// A critical altitude gives its boost limit as the share of sea-level density lost by that height,
// times sea-level pressure. If the standard density there is 0.6125, half of 1.225, the limit is
// 0.5 * 101325 = 50662.5 Pa; at sea-level density it is zero.
void acf_boost_limits(veh_struct& v)
{
    v.max_boost_pas_prop = (1.0f - find_standard_rho(0, v.crit_alt_prop) / 1.225f) * 101325.0f;
    v.max_boost_pas_jet = (1.0f - find_standard_rho(0, v.crit_alt_jet) / 1.225f) * 101325.0f;
}

// ---- propeller discs ---------------------------------------------------------------

void acf_disc(int p, int en)
{
    // Each ring is the annulus between two neighbouring blade stations, so the ring areas add up
    // to the disc area less the circle inside station 0. The disc area itself is the full circle
    // out to the tip station.
    veh_struct& v = veh[p];
    const std::string& name = acf_part_name(en);
    auto R = [&](float x) { return get_el_base_loc(p, en, x, 'X'); };
    // The clamp keeps the loop and the tip station within VEH_ELS whatever element count the
    // aircraft carries.
    const int els = intlim(v.els[en], 0, VEH_ELS);
    if (p == 0) cyc << "The " << name << " DISC AREA is broken down into rings for propwash distribution as follows:\n";
    for (int el = 0; el < els; el++) {
        const float r0 = R(float(el)), r1 = R(float(el + 1));
        v.ringarea[en][el] = con.pi * r1 * r1 - con.pi * r0 * r0;
        if (p == 0) {
            char num[16];
            std::snprintf(num, sizeof num, "%2d", el + 1);
            cyc << "   element number " << num << " (lat arm=" << acf_num(R(float(el) + 0.5f), 7, 2)
                << " mtrs):   ring area=" << acf_num(v.ringarea[en][el], 8, 3) << " square meters.\n";
        }
    }
    const float tip = R(float(els));
    v.discarea[en] = con.pi * tip * tip;
    if (p == 0)
        cyc << "                                         TOTAL DISC AREA=" << acf_num(v.discarea[en], 8, 3)
            << " square meters.\n\n";

    const airfoil_struct& a = v.afl[en];
    // Blade mass is built up as a volume times a density: length times mean chord, times mean
    // thickness (thickness ratio times chord, averaged over root and tip), times a fill of 0.6.
    // With a length of 1 m, chords of 0.1 m, ratios of 0.1, two blades and rotor_mi_rat at 1, that
    // is 0.001 * 0.6 * 2 * 2700 = 3.24 kg.
    float mass = v.semilen_SEG[en] * 0.5f * (v.Croot[en] + v.Ctip[en]);
    mass *= 0.5f * (a.t_rat[0] * v.Croot[en] + a.t_rat[1] * v.Ctip[en]);
    mass *= 0.6f;
    mass *= v.num_blades[en];
    mass *= v.rotor_mi_rat * 2700.0f;
    v.prop_mass[en] = mass;
    // 0.707 squared is about a half, so the inertia is close to mass * length * length / 2; the
    // 3.24 kg example gives about 1.62 kg*m*m.
    const float arm = 0.707f * v.semilen_SEG[en];
    v.mi_prop_rpm[en] = mass * arm * arm;
    if (p == 0)
        cyc << "Before any tip weights, the " << name << " weighs " << acf_num(v.prop_mass[en], 10, 2)
            << " kg, and the MI is " << acf_num(v.mi_prop_rpm[en], 10, 2) << " kg*m*m.\n";
    // Type 6 doubles the inertia only; prop_mass keeps its value. The report line above shows the
    // figure before this step, the last one the figure after it.
    if (v.prop_type[en] == 6) v.mi_prop_rpm[en] *= 2.0f;
    if (v.prop_type[en] == 3 || v.prop_type[en] == 7) {
        // Tip weights act as point masses at 85% of the blade length and are not added to
        // prop_mass. Two blades of 10 m with 5 kg each add 10 * 8.5 * 8.5 = 722.5 kg*m*m.
        const float at = 0.85f * v.semilen_SEG[en];
        v.mi_prop_rpm[en] += v.tip_weight * v.num_blades[en] * at * at;
        if (p == 0)
            cyc << "The mass of " << name << "            tip weights is "
                << acf_num(v.tip_weight * v.num_blades[en], 10, 2) << " kg total (all blades) centered at location "
                << acf_num(at, 10, 2) << " m.\n";
    }
    if (p == 0)
        cyc << "The SEMI-SPAN  of the blades is " << acf_num(v.semilen_SEG[en], 7, 2)
            << " m, and the moment of inertia in rotation about the HUB (for RPM change) is "
            << acf_num(v.mi_prop_rpm[en], 10, 2) << " kg*m*m.\n\n\n";
}

// ---- engines, shell and inertias ---------------------------------------------------

float acf_engine_mass(const veh_struct& v, int en)
{
    // The rules below are in pounds per horsepower or per pound of thrust, so the inputs are
    // converted first and each result is turned back into kg.
    const float hp = v.power_max * con.watttohp;
    const float lbf = v.thrust_max * con.ntntolbs;
    switch (v.engn_type[en]) {
    case 0:
    case 1:
        // Without a manifold pressure there is no boost to scale by.
        if (!(v.MP_max > 0.0f)) return hp * 1.75f * con.lbstokgs;
        // A higher manifold pressure means less engine per horsepower: at 59.84, twice 29.92, the
        // factor is 0.5 to the power 1.5, about 0.35.
        return hp * 1.75f * con.lbstokgs * std::pow(29.92f / v.MP_max, 1.5f);
    case 3: return hp * 1.75f * con.lbstokgs;
    case 2:
    case 8: return hp * 0.5f * con.lbstokgs;
    case 4:
    case 5: return lbf * 0.18f * con.lbstokgs;
    case 6:
    case 7: return lbf * 0.01f * con.lbstokgs;
    // An unlisted type weighs nothing, which leaves its share of the empty mass to the shell.
    default: return 0.0f;
    }
}

// Radius of gyration from an inertia and its mass, with zero for a part that has no mass instead
// of a division by zero.
float acf_root_ratio(float a, float b) { return (b > 0.0f) ? std::sqrt(a / b) : 0.0f; }

// Inertias per unit mass are squared radii, so a square root is enough. Roll turns about z, pitch
// about x and yaw about y.
void acf_radii_lines(const veh_struct& v)
{
    cyc << "   The radius of gyration in roll is  " << acf_num(std::sqrt(v.Jzz_unitmass), 7, 2) << " m.\n";
    cyc << "   The radius of gyration in pitch is " << acf_num(std::sqrt(v.Jxx_unitmass), 7, 2) << " m.\n";
    cyc << "   The radius of gyration in yaw is   " << acf_num(std::sqrt(v.Jyy_unitmass), 7, 2) << " m.\n\n";
}

void acf_masses(int p)
{
    veh_struct& v = veh[p];
    float mas_engines = 0.0f, Jxx_engines = 0.0f, Jyy_engines = 0.0f, Jzz_engines = 0.0f;
    for (int en = 0; en < intlim(v.num_engines, 0, VEH_ENGINES); en++) {
        v.engn_mass[en] = acf_engine_mass(v, en);
        // The floor of 1 under the redline speed keeps a zero redline from dividing by zero.
        v.mi_engn_rpm[en] = 0.4f * v.trq_max_eng / fltmax2(v.RSC_redline_ENGN, 1.0f);
        // The engines never make up more than half the empty aircraft.
        mas_engines = fltlim(mas_engines + v.engn_mass[en], 0.0f, 0.5f * v.m_empty);
        const float m = v.engn_mass[en], x = v.Xarm[en], y = v.Yarm[en], z = v.Zarm[en];
        // Engines count as point masses at their arms, with no inertia of their own.
        Jxx_engines += m * (y * y + z * z);
        Jyy_engines += m * (x * x + z * z);
        Jzz_engines += m * (x * x + y * y);
    }

    // The shell: half of every flying surface and the whole wetted surface of
    // every body.
    float wet_shell = 0.0f, Jxx_shell = 0.0f, Jyy_shell = 0.0f, Jzz_shell = 0.0f;
    // The areas in v.s must already be filled for these parts. Area stands in for mass here, so
    // the sums are area times distance squared until per_area scales them.
    for (int en = 8; en <= 43; en++) {
        if (!have_this_part(p, en, 6)) continue;
        for (int el = 0; el < intlim(v.els[en], 0, VEH_ELS); el++) {
            const float w = 0.5f * v.s[en][el];
            wet_shell += w;
            const float x = get_el_base_loc(p, en, float(el) + 0.75f, 'X');
            const float y = get_el_base_loc(p, en, float(el) + 0.75f, 'Y');
            const float z = get_el_base_loc(p, en, float(el) + 0.75f, 'Z');
            Jxx_shell += w * (y * y + z * z);
            Jyy_shell += w * (x * x + z * z);
            Jzz_shell += w * (x * x + y * y);
        }
    }
    for (int en = 44; en <= 66; en++) {
        if (!have_this_part(p, en, 6)) continue;
        // Cleared before the call, as wpn_measure does, while wet_shell and the shell inertias
        // carry on from the flying surfaces.
        v.s[en][0] = v.s[en][1] = v.s[en][2] = 0.0f;
        get_MI_S_body(p, en, 0, v.Xarm[en], v.Yarm[en], v.Zarm[en], &v.s[en][0], &v.s[en][1], &v.s[en][2],
                      &v.X_body_aero[en], &v.Y_body_aero[en], &v.Z_body_aero[en], &wet_shell, &Jxx_shell,
                      &Jyy_shell, &Jzz_shell);
    }
    // The shell takes what the engines leave of the empty mass, spread evenly by area: 1000 kg
    // empty with 300 kg of engines over 70 square meters gives 10 kg per square meter.
    const float mas_shell = v.m_empty - mas_engines;
    // Without any shell surface there is nowhere to spread the shell mass.
    const float per_area = (wet_shell > 0.0f) ? mas_shell / wet_shell : 0.0f;
    Jxx_shell *= per_area;
    Jyy_shell *= per_area;
    Jzz_shell *= per_area;

    // On entry the three fields hold radii in feet and are overwritten with squared meters, so
    // they must be freshly loaded: 5 ft becomes 1.524 m, then 2.32. The engine masses and body
    // areas set above are kept.
    if (v.manual_rad_gyr) {
        v.Jxx_unitmass = sqr(con.fttomtrs * v.Jxx_unitmass);
        v.Jyy_unitmass = sqr(con.fttomtrs * v.Jyy_unitmass);
        v.Jzz_unitmass = sqr(con.fttomtrs * v.Jzz_unitmass);
        cyc << "As specified in the manual radius of gyration in the Weight and Balance screen in Hullsmith:\n";
        acf_radii_lines(v);
        return;
    }
    // Engines and shell together make up the empty mass, hence the divisor; 1 replaces a missing
    // one.
    const float empty = (v.m_empty > 0.0f) ? v.m_empty : 1.0f;
    v.Jxx_unitmass = (Jxx_engines + Jxx_shell) / empty;
    v.Jyy_unitmass = (Jyy_engines + Jyy_shell) / empty;
    v.Jzz_unitmass = (Jzz_engines + Jzz_shell) / empty;
    if (p != 0) return;
    // Percentages are of the maximum mass, so the engine and shell shares need not reach 100.
    const float total = (v.m_max > 0.0f) ? v.m_max : 1.0f;
    if (mas_engines > 0.0f) {
        const char* tail = " m, based on all engine powers/thrusts and locations.\n";
        cyc << "Engines have mass " << acf_num(mas_engines, 3, 2) << " kg (" << acf_num(100.0f * mas_engines / total, 4, 2)
            << "% of total):\n";
        cyc << "   The radius of gyration of the engines in roll is  "
            << acf_num(acf_root_ratio(Jzz_engines, mas_engines), 7, 2) << tail;
        cyc << "   The radius of gyration of the engines in pitch is "
            << acf_num(acf_root_ratio(Jxx_engines, mas_engines), 7, 2) << tail;
        cyc << "   The radius of gyration of the engines in yaw is   "
            << acf_num(acf_root_ratio(Jyy_engines, mas_engines), 7, 2) << tail << "\n";
    }
    const char* tail =
        " m, based on mass-distribution across the shell of the craft with a 50% weighting on all of the flying "
        "surfaces.\n";
    cyc << "Remainder of the craft has mass " << acf_num(mas_shell, 3, 2) << " ("
        << acf_num(100.0f * mas_shell / total, 4, 2) << "% of total):\n";
    cyc << "   The radius of gyration of the shell   in roll is  " << acf_num(acf_root_ratio(Jzz_shell, mas_shell), 7, 2)
        << tail;
    cyc << "   The radius of gyration of the shell   in pitch is " << acf_num(acf_root_ratio(Jxx_shell, mas_shell), 7, 2)
        << tail;
    cyc << "   The radius of gyration of the shell   in yaw is   " << acf_num(acf_root_ratio(Jyy_shell, mas_shell), 7, 2)
        << tail << "\n";
    cyc << "Final combined results:\n";
    acf_radii_lines(v);
}

}  // namespace

// Needs the geometry, arms and surface areas in place. Propeller masses from acf_disc do not enter
// the inertias of acf_masses.
void acf_mass_buildup(int p)
{
    veh_struct& v = veh[p];
    acf_boost_limits(v);
    for (int en = 0; en < intlim(v.num_thrustpoints, 0, VEH_ENGINES); en++)
        if (have_this_part(p, en, 6)) acf_disc(p, en);
    acf_masses(p);
}
