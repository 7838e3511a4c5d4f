// The aerodynamic build-up of a loaded aircraft: positions from the centre of
// gravity, CG margins, tyre contact area, every present part's elements, stall
// angle, sweep and dihedral, and the finite-wing loop that joins each lifting
// part, finds its span efficiency and splits its lift-slope loss into the
// factors the flight model applies to the airfoil data.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "aircraft/aircraft_local.h"
#include "records/rec_flight.h"
#include "platform/platform.h"

const std::string& acf_part_name(int i) { return stl.text[820 + intlim(i, 0, VEH_PARTS - 1)]; }

std::string acf_num(float v, int width, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, double(v));
    return buf;
}

namespace {

// ---- centre of gravity, margins, tyres ------------------------------------------

void acf_cg_relative(veh_struct& v)
{
    const float dy = v.cgY, dz = v.cgZ;
    // clang-format off
    float* ys[] = {&v.tow_hook_Y, &v.win_hook_Y, &v.chute_Y, &v.brake_Y, &v.jato_Y,
                   &v.tank_Y[0],  &v.tank_Y[1],  &v.tank_Y[2]};
    float* zs[] = {&v.tow_hook_Z, &v.win_hook_Z, &v.chute_Z, &v.brake_Z, &v.jato_Z,
                   &v.tank_Z[0],  &v.tank_Z[1],  &v.tank_Z[2]};
    // clang-format on
    for (float* y : ys) *y -= dy;
    for (float* z : zs) *z -= dz;
    v.cgZ_fwd -= dz;
    v.cgZ_aft -= dz;
    v.cgY = 0.0f;
    v.cgZ = 0.0f;
    // The limits keep at least a centimetre on either side of the CG; a limit
    // that is not a number takes the margin too.
    if (!(v.cgZ_fwd < v.cgZ - 0.01f)) v.cgZ_fwd = v.cgZ - 0.01f;
    if (!(v.cgZ_aft > v.cgZ + 0.01f)) v.cgZ_aft = v.cgZ + 0.01f;
}

void acf_tyre_area(int p)
{
    veh_struct& v = veh[p];
    v.tire_s_contact = 0.0f;
    for (int part = 67; part <= 72; part++)
        if (have_this_part(p, part, 6))
            v.tire_s_contact += std::sin(4.0f * con.degtorad) * v.tire_radius[part] * v.tire_swidth[part];
}

void acf_elements(int p)
{
    veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    for (int part = 0; part < VEH_AFL; part++) {
        if (!have_this_part(p, part, 6)) continue;
        const int els = v.els[part];
        v.element_len[part] = (els > 0) ? v.semilen_SEG[part] / float(els) : 0.0f;
        const airfoil_struct& a = v.afl[part];
        v.alpha_max[part] = 0.25f * (a.almax[0][0] + a.almax[0][1] + a.almax[1][0] + a.almax[1][1]);
        v.sweepnow[part] = v.sweep1[part];
        v.dihednow[part] = v.dihed1[part];
        f.sin_act_dihed[part] = std::sin(v.dihednow[part] * con.degtorad);
        f.cos_act_dihed[part] = std::cos(v.dihednow[part] * con.degtorad);
        f.sin_act_sweep[part] = std::sin(v.sweepnow[part] * con.degtorad);
        f.cos_act_sweep[part] = std::cos(v.sweepnow[part] * con.degtorad);
    }
}

// ---- the report ------------------------------------------------------------------

std::string acf_foil_name(const char* field) { return std::string(field, strnlen(field, 40)); }

void acf_report_part(const veh_struct& v, int part)
{
    const airfoil_struct& a = v.afl[part];
    cyc << "Finite-Wing & Element Build-Up for " << acf_part_name(part) << ":\n";
    struct Row {
        const char* head;
        int rt, re;
        const char* foil;
    } rows[] = {
        {"   root lo Re: alphamax=", 0, 0, v.Rafl0[part]},
        {"   root hi Re: alphamax=", 0, 1, v.Rafl1[part]},
        {"   tip  lo Re: alphamax=", 1, 0, v.Tafl0[part]},
        {"   tip  hi Re: alphamax=", 1, 1, v.Tafl1[part]},
    };
    for (const Row& r : rows)
        cyc << r.head << acf_num(a.almax[r.rt][r.re], 7, 2) << " deg, trat=" << acf_num(a.t_rat[r.rt], 7, 4)
            << ", Re=" << acf_num(a.re_num[r.rt][r.re], 7, 4) << " meg for " << acf_foil_name(r.foil) << ".\n";
    for (int el = 0; el < v.els[part]; el++) {
        char num[16];
        std::snprintf(num, sizeof num, "%2d", el + 1);
        cyc << "   Element #" << num << ": S=" << acf_num(v.s[part][el], 8, 3)
            << " sqr mtrs, MAC=" << acf_num(v.mac[part][el], 7, 2)
            << " mtrs, incidence=" << acf_num(v.incidence[part][el], 7, 2) << " deg.\n";
    }
}

void acf_report_factors(const veh_struct& v, int en, const acf_wing_t& w)
{
    const char* geo = " mtrs. (for purposes of Oswalds Efficiency and Delta-Wing factor determination only)\n";
    const char* ratio = ".      (for purposes of Oswalds Efficiency and Delta-Wing factor determination only)\n";
    cyc << "   After any wing-joining, our semi-length        is " << acf_num(v.semilen_JND[en], 8, 2) << geo;
    cyc << "   After any wing-joining, our root chord         is " << acf_num(w.c_root, 8, 2) << geo;
    cyc << "   After any wing-joining, our tip chord          is " << acf_num(w.c_tip, 8, 2) << geo;
    cyc << "   After any wing-joining, our leading-edge sweep is " << acf_num(w.sweep_00_mac, 8, 2)
        << " deg.  (for purposes of                        Delta-Wing factor determination only)\n";
    cyc << "   After any wing-joining, our mean aero    sweep is " << acf_num(w.sweep_25_mac, 8, 2)
        << " deg.  (for purposes of Oswalds Efficiency                       determination only)\n";
    cyc << "   After any wing-joining, our aspect ratio       is " << acf_num(v.AR[en], 8, 2) << ratio;
    cyc << "   After any wing-joining, our taper ratio        is " << acf_num(v.TR[en], 8, 2) << ratio;
    cyc << "   After any wing-joining, our washout            is " << acf_num(w.washout, 8, 2) << ratio;
    cyc << "   Oswalds efficiency is therefore " << acf_num(v.e[en], 7, 4) << ", for lift-slope reduction to "
        << acf_num(100.0f * w.ls_D_ls0, 4, 2) << "% of the 2-D value.\n";
    cyc << "   We will accomplish this by:\n";
    cyc << "      using coefficient data at an angle of attack that is " << acf_num(100.0f * v.al_D_al0[en], 4, 2)
        << "% of actual (stall alpha=" << acf_num(v.alpha_max[en], 7, 2) << " deg),\n";
    cyc << "      and reducing airfoil lift coefficients to            " << acf_num(100.0f * v.cl_D_cl0[en], 4, 2)
        << "% of their 2-D value.\n";
    cyc << "      Based on AR and sweep, cm change is to               " << acf_num(100.0f * v.cm_D_cm0[en], 4, 2)
        << "% of the 2-D value.\n";
    cyc << "      Based on AR and TR, aerodynamic center is moved      " << acf_num(100.0f * v.delta_fac[en], 4, 2)
        << "% of the way from the the 25% chord to the 50% chord.\n\n";
}

// ---- finite-wing factors ------------------------------------------------------------

void acf_wing_factors(veh_struct& v, int en, const acf_wing_t& w)
{
    acf_finite_wing_factors(w.ls_D_ls0, v.AR[en], w.sweep_25_mac, &v.cl_D_cl0[en], &v.al_D_al0[en], &v.cm_D_cm0[en]);
    // The tables are read at the reduced angle, so the part stalls at a larger true one.
    if (v.al_D_al0[en] > 0.0f) v.alpha_max[en] /= v.al_D_al0[en];
}

}  // namespace

// The lift-slope loss is split between the angle at which the tables are
// read and the lift they give; the pitching moment follows aspect ratio and
// sweep.
void acf_finite_wing_factors(float ls, float AR, float sweep_25, float* cl_D_cl0, float* al_D_al0, float* cm_D_cm0)
{
    *cl_D_cl0 = (std::sqrt(1.0f + 8.0f * ls) + 1.0f) / 4.0f;
    *al_D_al0 = ls / *cl_D_cl0;
    const float c = std::cos(sweep_25 * con.degtorad);
    *cm_D_cm0 = AR * c * c / (AR + 2.0f * c);
}

void acf_buildup(int p)
{
    veh_struct& v = veh[p];
    acf_cg_relative(v);
    acf_tyre_area(p);
    acf_elements(p);
    for (int part = 0; part < VEH_AFL; part++) {
        if (!have_this_part(p, part, 6)) continue;
        if (p == 0) acf_report_part(v, part);
        acf_wing_t w{};
        acf_join_part(p, part, &w);
        acf_wing_factors(v, part, w);
        if (p == 0) acf_report_factors(v, part, w);
    }
}
