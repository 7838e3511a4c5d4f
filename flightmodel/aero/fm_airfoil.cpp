// Section coefficients of one element and its force: the airfoil tables
// below the speed of sound (blended by Reynolds number and span, with the
// finite-span, ground, compressibility, drag-rise and ice corrections), a
// double wedge by linearised theory above it, and the element's lift, drag
// and moment in flight-path axes.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"

#include <cmath>
#include <cstring>

namespace {

// The slot names are fixed 40-byte fields that need not end in a zero.
bool same_foil(const char* a, const char* b) { return std::strncmp(a, b, 40) == 0; }

// The whole-circle tables of slot [RT][Re] at an angle, by linear
// interpolation; a null output is not looked up.
void table_at(const airfoil_struct& a, int RT, int Re, float al, float* cl, float* cd, float* cm)
{
    float fltind;
    if (al < -20.0f)
        fltind = fltlim(al + 180.0f, 0.0f, 160.0f);
    else if (al < 20.0f)
        fltind = fltlim((al + 20.0f) * 10.0f + 160.0f, 160.0f, 560.0f);
    else
        fltind = fltlim(al - 20.0f + 560.0f, 560.0f, 719.0f);
    const int LO_index = int(fltind);
    const int HI_index = LO_index + 1;
    const float LO_ratio = float(HI_index) - fltind;
    const float HI_ratio = 1.0f - LO_ratio;
    if (cl) *cl = a.cl[RT][Re][LO_index] * LO_ratio + a.cl[RT][Re][HI_index] * HI_ratio;
    if (cd) *cd = a.cd[RT][Re][LO_index] * LO_ratio + a.cd[RT][Re][HI_index] * HI_ratio;
    if (cm) *cm = a.cm[RT][Re][LO_index] * LO_ratio + a.cm[RT][Re][HI_index] * HI_ratio;
}

// Root-to-tip value of element el of a part of els elements.
float span_blend(float root, float tip, int el, int els)
{
    if (els == 0) return (root + tip) * 0.5f;
    return root + (float(el) + 0.5f) * (tip - root) / float(els);
}

}  // namespace

// ------------------------------------------------------------ table lookup

void subsonic_co_lookup(float alpha, float* cl, float* cd, float* cm, int en, int RT, int Re, int el,
                        int bld)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const airfoil_struct& a = v.afl[en];

    float S = v.slat[en][el] ? 1.0f + f.slat_rat * (v.slat_effect[en] - 1.0f) : 1.0f;
    if (S == 0.0f) S = 1.0f;  // a slat that would shrink the curve to nothing stretches nothing

    // a flat lift curve has no zero-lift angle; take 0
    const float slope = a.clM[RT][Re];
    const float a0 = (slope != 0.0f) ? -a.clB[RT][Re] / slope : 0.0f;
    const float ae_lin = a0 + f.Q_centroid_MULT[en][bld] * v.al_D_al0[en] * (alpha - a0) / S;
    // A wing's induced angle goes with the lift its section makes: where the
    // curve bends over toward the stall and falls past it, the angle taken
    // off shrinks in step, so the wing stalls at its sections' stall plus the
    // induced angle of the lift they still give, and loses its downwash as it
    // goes. Along the straight part of the curve it is the angle scaled as
    // before. The scaled angle stays as it was outside the section's own
    // +-20 degrees (the blend below takes it to the true angle there) and on
    // a blade (parts below 8), whose induced flow is the disc's inflow.
    float ae = ae_lin;
    const float cl_lin = slope * (ae_lin - a0);
    if (en >= 8 && std::fabs(ae_lin) <= 20.0f && std::fabs(cl_lin) > 1e-4f) {
        float cl_at;
        table_at(a, RT, Re, ae_lin, &cl_at, nullptr, nullptr);
        ae = alpha - (alpha - ae_lin) * fltlim(cl_at / cl_lin, 0.0f, 1.0f);
    }
    // past 20 degrees the scaled angle gives way to the true one, fully by 90
    float al = ae + (std::fabs(alpha) - 20.0f) * (alpha - ae) / 70.0f;
    al = fltlim(al, fltmin2(alpha, ae), fltmax2(alpha, ae));
    if (!std::isfinite(al)) al = 0.0f;

    table_at(a, RT, Re, al, cl, cd, cm);
    if (*cd < 0.0f) *cd = 0.0f;
    if (v.slat[en][el]) *cl *= S;
    f.stalled[en] = (v.alpha_max[en] * S < al) ? 1 : 0;
}

// ------------------------------------------------------ below Mach 1

void Fco_subsonic(float /*thickness*/, float drag_div, float Mach, float modcl, float modcd, float modcm,
                  float* cl, float* cd, float* cm, int en, int el, int bld)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const airfoil_struct& a = v.afl[en];
    const float M = fltlim(Mach, 0.0f, 0.85f);
    const float alpha = f.alpha_el[en][el][bld];

    // only the lookups of slots that hold an airfoil of their own
    float c[2][2][3];
    subsonic_co_lookup(alpha, &c[0][0][0], &c[0][0][1], &c[0][0][2], en, 0, 0, el, bld);
    if (!same_foil(v.Tafl0[en], v.Rafl0[en]))
        subsonic_co_lookup(alpha, &c[1][0][0], &c[1][0][1], &c[1][0][2], en, 1, 0, el, bld);
    else
        std::memcpy(c[1][0], c[0][0], sizeof c[0][0]);
    if (!same_foil(v.Rafl1[en], v.Rafl0[en]))
        subsonic_co_lookup(alpha, &c[0][1][0], &c[0][1][1], &c[0][1][2], en, 0, 1, el, bld);
    else
        std::memcpy(c[0][1], c[0][0], sizeof c[0][0]);
    if (!same_foil(v.Tafl1[en], v.Tafl0[en]))
        subsonic_co_lookup(alpha, &c[1][1][0], &c[1][1][1], &c[1][1][2], en, 1, 1, el, bld);
    else
        std::memcpy(c[1][1], c[1][0], sizeof c[1][0]);

    const float Re_meg = (con.planet_mu_air > 0.0f)
                             ? con.lcl_r_met * f.v_el[en][el][bld] * v.mac[en][el] / con.planet_mu_air / 1000000.0f
                             : 0.0f;
    // interp held to the end values is the slot blend at the Reynolds number
    // held to the airfoil's pair (the mean for an equal pair)
    const int els = v.els[en];
    float co[3];
    for (int q = 0; q < 3; q++) {
        const float root = interp(a.re_num[0][0], c[0][0][q], a.re_num[0][1], c[0][1][q], Re_meg, 0);
        const float tip = interp(a.re_num[1][0], c[1][0][q], a.re_num[1][1], c[1][1][q], Re_meg, 0);
        co[q] = span_blend(root, tip, el, els);
    }
    float l = co[0] + modcl;
    float d = co[1] + modcd;
    float m = co[2] + modcm;
    if (d < 0.0f) d = 0.0f;

    if (l > 0.0f) l *= f.CL_grndeffect[en];

    const float machfac = 1.0f / std::sqrt(1.0f - M * M);
    l *= machfac;
    m *= machfac;

    const float AR = v.AR[en];
    float ar_eff = AR;
    if (en >= 8) {
        const float c_slip = std::fabs(std::cos(f.beta * std::cos(v.dihednow[en] * con.degtorad) * con.degtorad));
        const float inv = (AR != 0.0f) ? 1.0f / AR : AR;
        ar_eff = fltlim(AR + (c_slip - 1.0f) * (inv - AR) * -1.0f, fltmin2(AR, inv), fltmax2(AR, inv));
    }
    const float Qc = fltlim(f.Q_centroid_MULT[en][bld], 0.5f, 2.0f);
    const float cdi_div = con.pi * v.e[en] * ar_eff * Qc;
    if (cdi_div != 0.0f) d += f.CD_grndeffect[en] * l * l / cdi_div;

    l = v.cl_D_cl0[en] * f.Q_centroid_MULT[en][bld] * l;
    m = v.cm_D_cm0[en] * f.Q_centroid_MULT[en][bld] * m;

    const float Md = drag_div - 0.2f * std::fabs(l);
    if (M > Md) d += 2.5f * (M - Md) * (M - Md);

    m -= v.delta_fac[en] * 0.25f * l;

    const float ice = (en > 7) ? f.frame_ice : f.prop_ice;
    if (ice > 0.0f) {
        l /= (0.5f * ice + 1.0f);
        d *= (4.0f * ice + 1.0f);
    }
    if (mnw.cyc_out) {
        cyc_line("   FINAL LOCAL-VELOCITY COEFFICIENTS: cl=", l, 10, 5, ", cd=");
        cyc_line("", d, 10, 5, ", cm=");
        cyc_line("", m, 10, 5, ".\n");
    }
    if (d < 0.0f) d = 0.0f;
    *cl = l;
    *cd = d;
    *cm = m;
}

// ------------------------------------------------ at and above Mach 1

void Fco_supersonic(float trat, float Mach, float modcl, float modcd, float modcm, float* cl, float* cd,
                    float* cm, int en, int el, int bld)
{
    const flt_struct& f = flt[0];
    const float M = fltlim(Mach, 1.1f, 3.0f);
    const float beta = std::sqrt(M * M - 1.0f);
    const float delta = std::atan(trat);  // half-angle of the double wedge, rad
    const float al = f.alpha_el[en][el][bld] * con.degtorad;
    const float face[4] = {al - delta, al + delta, al + delta, al - delta};
    float l = 0.0f, d = 0.0f;
    for (float th : face) {
        const float Cp = 2.0f * th / beta;
        l += 0.5f * Cp * std::cos(th);
        d += 0.5f * Cp * std::sin(th);
    }
    d += 0.0046f;  // skin friction
    float m = -0.24f * l;
    if (en > 7) {
        l += modcl;
        d += modcd;
        m += modcm;
    }
    *cl = l;
    *cd = d;
    *cm = m;
}

// ------------------------------------------------------- element force

float F_el_force(float modcl, float modcd, float modcm, float* lift, float* drag, float* momt, int en,
                 int el, int bld)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const airfoil_struct& a = v.afl[en];
    const float V = f.v_el[en][el][bld];
    const float mach_el = (con.lcl_a > 0.0f) ? V / con.lcl_a : 0.0f;
    const int els = v.els[en];
    const float trat = span_blend(a.t_rat[0], a.t_rat[1], el, els);
    const float drag_div = span_blend(a.mach_div[0], a.mach_div[1], el, els);

    float cl, cd, cm;
    if (mach_el < 1.0f)
        Fco_subsonic(trat, drag_div, mach_el, modcl, modcd, modcm, &cl, &cd, &cm, en, el, bld);
    else
        Fco_supersonic(trat, mach_el, modcl, modcd, modcm, &cl, &cd, &cm, en, el, bld);

    const float dd = f.del_dir[en][el][bld] * con.degtorad;
    const float new_cl = cl * std::cos(dd) + cd * std::sin(dd);
    const float new_cd = cd * std::cos(dd) - cl * std::sin(dd);
    const float S = v.s[en][el];
    const float svvrhoD2 = S * V * V * con.lcl_r_met * 0.5f;
    *lift = new_cl * svvrhoD2;
    *drag = new_cd * svvrhoD2;
    *momt = cm * svvrhoD2 * v.mac[en][el];

    if (mnw.cyc_out) {
        cyc << "   force=coeff*S*V*V*rho/2\n";
        const char* labels[2] = {"   lift=", "   drag="};
        const float cos_[2] = {new_cl, new_cd};
        const float out[2] = {*lift, *drag};
        for (int q = 0; q < 2; q++) {
            cyc_line(labels[q], cos_[q], 10, 5, "* ");
            cyc_line("", S, 8, 3, "* sqr(");
            cyc_line("", V, 7, 2, ") * ");
            cyc_line("", con.lcl_r_met, 7, 4, " / 2          =");
            cyc_line("", out[q], 10, 2, " N.\n");
        }
        cyc_line("   momt=", cm, 10, 5, "* ");
        cyc_line("", S, 8, 3, "* sqr(");
        cyc_line("", V, 7, 2, ") * ");
        cyc_line("", con.lcl_r_met, 7, 4, " / 2 * ");
        cyc_line("", v.mac[en][el], 7, 2, "=");
        cyc_line("", *momt, 10, 2, " N-m.\n\n");
    }
    return cl;
}
