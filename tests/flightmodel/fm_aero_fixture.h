// Airframe-aerodynamics fixtures: the flight-model fixture aircraft with
// still air around it, and helpers that give a lifting part its elements,
// airfoil tables and finite-wing factors the way the aircraft load will.
#pragma once

#include "fm_fixture.h"
#include "records/rec_atm.h"

#include <cmath>
#include <cstring>

// The fixture aircraft in still, standard air, flying level at V m/s with
// the air arriving at angle of attack alpha_deg (the world velocity tilted,
// the attitude level), nothing turning, no turbulence.
inline void aero_fixture(float V = 50.0f, float alpha_deg = 0.0f)
{
    fm_fixture_aircraft();
    std::memset(static_cast<void*>(&atm), 0, sizeof atm);
    std::memset(static_cast<void*>(&env), 0, sizeof env);
    FM_reset_wind_state();
    con.planet_mu_air = 1.7894e-5f;
    mnw.puff1 = 0;
    flt_struct& f = flt[0];
    const float a = alpha_deg * con.degtorad;
    f.vx = 0.0f;
    f.vy = -V * std::sin(a);
    f.vz = -V * std::cos(a);
    f.vx_air_on_acf = 0.0f;
    f.vy_air_on_acf = V * std::sin(a);
    f.vz_air_on_acf = V * std::cos(a);
    f.AV_msc = V;
    f.Qstatic = 0.5f * con.lcl_r_met * V * V;
    f.Mach = V / con.lcl_a;
    fm_set_air_angles(alpha_deg, 0.0f);
    // the fixture's wing halves start without elements
    for (int n = 8; n < FLT_PARTS; n++) veh[0].part_eq[n] = 0;
}

// Fills slot [RT][Re] of part n's airfoil from three functions of the
// table angle (deg).
template <class CL, class CD, class CM>
void aero_table(int n, int RT, int Re, CL cl, CD cd, CM cm)
{
    airfoil_struct& a = veh[0].afl[n];
    for (int i = 0; i < AFL_ALPHAS; i++) {
        const float al = ret_alpha(i);
        a.cl[RT][Re][i] = cl(al);
        a.cd[RT][Re][i] = cd(al);
        a.cm[RT][Re][i] = cm(al);
    }
}

// Thin-airfoil section in all four slots: cl = 2 pi alpha (rad) within +-10
// degrees and held beyond, cd 0.01, cm -0.05; same file name everywhere.
inline void aero_thin_airfoil(int n)
{
    auto cl = [](float al) { return 2.0f * float(M_PI) * fltlim(al, -10.0f, 10.0f) * float(M_PI) / 180.0f; };
    auto cd = [](float) { return 0.01f; };
    auto cm = [](float) { return -0.05f; };
    airfoil_struct& a = veh[0].afl[n];
    for (int RT = 0; RT < 2; RT++)
        for (int Re = 0; Re < 2; Re++) {
            aero_table(n, RT, Re, cl, cd, cm);
            a.clM[RT][Re] = 2.0f * float(M_PI) * float(M_PI) / 180.0f;
            a.clB[RT][Re] = 0.0f;
            a.re_num[RT][Re] = Re ? 10.0f : 1.0f;
        }
    a.t_rat[0] = a.t_rat[1] = 0.12f;
    a.mach_div[0] = a.mach_div[1] = 0.8f;
    std::strcpy(veh[0].Rafl0[n], "thin.afl");
    std::strcpy(veh[0].Rafl1[n], "thin.afl");
    std::strcpy(veh[0].Tafl0[n], "thin.afl");
    std::strcpy(veh[0].Tafl1[n], "thin.afl");
}

// The finite-span factors the aircraft load gives a straight surface of
// aspect ratio AR and span efficiency e.
inline void aero_finite_wing(int n, float AR, float e)
{
    veh_struct& v = veh[0];
    const double a = 1.0 / ((18.0 / M_PI) / (M_PI * e * AR) + 1.0);
    const double cl_D = (std::sqrt(8.0 * a + 1.0) + 1.0) / 4.0;
    v.AR[n] = AR;
    v.e[n] = e;
    v.cl_D_cl0[n] = float(cl_D);
    v.al_D_al0[n] = float(a / cl_D);
    v.cm_D_cm0[n] = float(AR / (2.0 + AR));
    v.alpha_max[n] = 15.0f;
    v.slat_effect[n] = 1.0f;
}

// Part n as a straight, flat surface of els elements of chord c along
// semi-span b from root (x, y, z), dihedral dih (deg), on side lat (+1
// right, -1 left), thin airfoil, factors of its own aspect ratio.
inline void aero_surface(int n, int els, float b, float c, float x, float y, float z, float dih = 0.0f,
                         float lat = 1.0f)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.part_eq[n] = 1;
    v.els[n] = els;
    v.semilen_SEG[n] = v.semilen_JND[n] = b;
    v.element_len[n] = b / float(els ? els : 1);
    v.Croot[n] = v.Ctip[n] = c;
    v.average_MAC[n] = c;
    v.Xarm[n] = x;
    v.Yarm[n] = y;
    v.Zarm[n] = z;
    v.lat_sign[n] = lat;
    v.is_left[n] = lat < 0.0f ? 1 : 0;
    v.dihednow[n] = dih;
    f.sin_act_dihed[n] = std::sin(dih * con.degtorad);
    f.cos_act_dihed[n] = std::cos(dih * con.degtorad);
    f.sin_act_sweep[n] = 0.0f;
    f.cos_act_sweep[n] = 1.0f;
    for (int el = 0; el < 10; el++) {
        v.s[n][el] = (el < els) ? v.element_len[n] * c : 0.0f;
        v.mac[n][el] = c;
    }
    for (int k = 0; k < FLT_BLADES; k++) f.Q_centroid_MULT[n][k] = 1.0f;
    f.CL_grndeffect[n] = f.CD_grndeffect[n] = 1.0f;
    aero_thin_airfoil(n);
    aero_finite_wing(n, 2.0f * b / c, 0.9f);
}
