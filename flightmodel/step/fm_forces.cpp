// Force and moment accumulators: every force of the flight model reaches the
// aircraft's sums through these, with the moments it makes about the CG.
// Aircraft axes x right, y up, z aft; L rolls right, M pitches up, N yaws
// right.
#include "flightmodel/flightmodel_local.h"

// ------------------------------------------------------ one force component

void addFagear(int w, float faxil, float x, float y)
{
    flt_struct& f = flt[w];
    f.faxil_gear_acf += faxil;
    // The moment follows the force's sign: an axial force of 1000 (positive aft) at y = -2 gives M
    // -2000, nose down, and at x = 1.5 gives N +1500, nose right.
    f.M += faxil * y;
    f.N += faxil * x;
}

// A force to the right acting behind the CG pushes the tail right and the nose left, hence the
// minus on N.
void addFsgear(int w, float fside, float y, float z)
{
    flt_struct& f = flt[w];
    f.fside_gear_acf += fside;
    f.L += fside * y;
    f.N -= fside * z;
}

void addFngear(int w, float fnrml, float x, float z)
{
    flt_struct& f = flt[w];
    f.fnrml_gear_acf += fnrml;
    f.L -= fnrml * x;
    f.M -= fnrml * z;
}

// Axial is positive aft, so forward thrust comes in negative: -1000 at x = 2 gives N -2000, a yaw
// to the left.
void addFaprop(int w, float faxil, float x, float y)
{
    flt_struct& f = flt[w];
    f.faxil_prop_acf += faxil;
    f.M += faxil * y;
    f.N += faxil * x;
}

void addFsprop(int w, float fside, float y, float z)
{
    flt_struct& f = flt[w];
    f.fside_prop_acf += fside;
    f.L += fside * y;
    f.N -= fside * z;
}

void addFnprop(int w, float fnrml, float x, float z)
{
    flt_struct& f = flt[w];
    f.fnrml_prop_acf += fnrml;
    f.L -= fnrml * x;
    f.M -= fnrml * z;
}

// Adds to the caller's own sums and leaves flt alone; the force itself is not added anywhere.
void addFaprop_MOMENT_ONLY(float faxil, float x, float y, float* M, float* N)
{
    *M += faxil * y;
    *N += faxil * x;
}

void addFsprop_MOMENT_ONLY(float fside, float y, float z, float* L, float* N)
{
    *L += fside * y;
    *N -= fside * z;
}

void addFnprop_MOMENT_ONLY(float fnrml, float x, float z, float* L, float* M)
{
    *L -= fnrml * x;
    *M -= fnrml * z;
}

// ------------------------------------------------- flight-path-axis forces

void addFaero(float faxil_path, float fside_path, float fnrml_path, float x, float y, float z,
              int en, int el)
{
    flt_struct& f = flt[0];
    // An index out of range skips only this record; the force still reaches the sums. A repeated
    // en, el overwrites the earlier entry.
    if (en >= 0 && el >= 0 && en < FLT_PARTS && el < FLT_ELS) {
        f.force_XYZ[en][el][0] = fside_path;
        f.force_XYZ[en][el][1] = fnrml_path;
        f.force_XYZ[en][el][2] = faxil_path;
    }
    // Lift stands square to the path, so at positive alpha it leans forward: with sin_alph 0.1, a
    // lift of 1000 gives -100 axially.
    const float faxil_alph = faxil_path * f.cos_alph - fnrml_path * f.sin_alph;
    const float fnrml_alph = faxil_path * f.sin_alph + fnrml_path * f.cos_alph;
    // The side term turns the path-axis drag, not the alpha-turned one.
    const float faxil_beta = faxil_alph * f.cos_beta - fside_path * f.sin_beta;
    const float fside_beta = fside_path * f.cos_beta + faxil_path * f.sin_beta;

    f.fside_aero_acf += fside_beta;
    f.L += fside_beta * y - fnrml_alph * x;
    f.fnrml_aero_acf += fnrml_alph;
    f.M += faxil_beta * y - fnrml_alph * z;
    f.faxil_aero_acf += faxil_beta;
    f.N += faxil_beta * x - fside_beta * z;
}

// The three force sums take the path-axis forces as given; only the moments use the components
// turned by the caller's angles.
void addFaero_BOMB(float sin_alph, float cos_alph, float sin_beta, float cos_beta,
                   float faxil_path, float x, float fside_path, float y, float fnrml_path, float z,
                   float* faxil_aero, float* L, float* fside_aero, float* M, float* fnrml_aero,
                   float* N)
{
    const float faxil_alph = faxil_path * cos_alph - fnrml_path * sin_alph;
    const float fnrml_alph = faxil_path * sin_alph + fnrml_path * cos_alph;
    const float faxil_beta = faxil_alph * cos_beta - fside_path * sin_beta;
    const float fside_beta = fside_path * cos_beta + faxil_path * sin_beta;

    *faxil_aero += faxil_path;
    *fside_aero += fside_path;
    *fnrml_aero += fnrml_path;
    *L += fside_beta * y - fnrml_alph * x;
    *M += faxil_beta * y - fnrml_alph * z;
    *N += faxil_beta * x - fside_beta * z;
}

// ------------------------------------------------------ mass and rotation

void inc_mass_mi(float x, float y, float z, float m, const char* comment)
{
    flt_struct& f = flt[0];
    const float g = con.g;
    f.m_total += m;
    // Point mass, with no inertia of its own: 10 at (3, 0, 4) adds 160, 250 and 90.
    f.Jxx_total += (y * y + z * z) * m;
    f.Jyy_total += (x * x + z * z) * m;
    f.Jzz_total += (x * x + y * y) * m;
    // the inertial reaction -m g (g_side, g_nrml, g_axil) of the mass
    f.M -= f.g_axil * g * y * m;
    f.N -= f.g_axil * g * x * m;
    f.L -= f.g_side * g * y * m;
    f.N += f.g_side * g * z * m;
    // Only moments are added, not the weight as a force: at g_nrml 1, a mass right of the CG rolls
    // the aircraft right.
    f.L += f.g_nrml * g * x * m;
    f.M += f.g_nrml * g * z * m;
    if (mnw.cyc_out) FM_dump_mass(comment, m);
}

// Adds the air's motion past the point, opposite to the point's own: at Prad 0.5, x = 4 sinks and
// meets air rising at 2.
void inc_v(float* vx, float* vy, float* vz, float x, float y, float z)
{
    const flt_struct& f = flt[0];
    *vx += f.Rrad * z - f.Prad * y;
    *vy += f.Prad * x + f.Qrad * z;
    *vz += -f.Qrad * y - f.Rrad * x;
}
