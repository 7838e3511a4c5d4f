// Body aerodynamics: where along each lifting part its dynamic pressure is
// concentrated (and how much lift that leaves it), then the fuselage, further
// bodies and nacelles: a streamlined body with cross flow below the speed of
// sound, panel by panel linearised theory over its surface grid above it.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"

#include <cmath>

namespace {

// ------------------------------------------------ dynamic-pressure centroid

void q_centroids()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    for (int p = 0; p < FLT_PARTS; p++) {
        if (!have_this_part(0, p, 6)) continue;
        const int els = intlim(v.els[p], 0, FLT_ELS);
        const int blades = (p < 8) ? FLT_BLADES : 1;
        for (int k = 0; k < blades; k++) {
            float A = 0.0f, B = 0.0f;
            for (int el = 0; el < els; el++) {
                const float w = sqr(f.v_el[p][el][k] + 0.001f);
                A += (float(el) + 0.5f) * v.s[p][el] * w;
                B += v.s[p][el] * w;
            }
            // a part without elements or area carries no load to place: mid-span, full lift
            const float loc = (els > 0 && B != 0.0f) ? fltlim(A / (float(els) * B), 0.0f, 1.0f) : 0.5f;
            f.Q_centroid_loc[p][k] = loc;
            f.Q_centroid_MULT[p][k] = std::sqrt(fltlim(1.0f - 2.0f * (loc - 0.5f), 0.0f, 1.0f));
        }
    }
}

// ------------------------------------------------------------- one body

float zero_slip_cd(int p)
{
    const veh_struct& v = veh[0];
    float cd0 = v.fuse_cd;
    if (p >= 53 && p <= 60) {
        const int e = p - 53;
        const int t = v.engn_type[e];
        if (t == 0 || t == 1) cd0 *= 2.0f;
        if (t == 4 || t == 5) cd0 = 0.0f;
        const bool prop = t == 0 || t == 1 || t == 2 || t == 3 || t == 8;
        if (prop && v.semilen_SEG[e] < v.body_r[p]) cd0 = 0.0f;
    }
    return cd0;
}

// The relative air at the body's centroid with the slipstreams it sits in.
void body_air(int p, float* vx, float* vy, float* vz)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    *vx = f.vx_air_on_acf;
    *vy = f.vy_air_on_acf;
    *vz = f.vz_air_on_acf;
    const int ntp = intlim(v.num_thrustpoints, 0, FLT_ENGINES);
    for (int e = 0; e < ntp; e++) {
        const int pt = v.prop_type[e];
        if (!have_this_part(0, e, 6) || pt == 3 || pt == 5 || pt == 6 || pt == 7) continue;
        const float dx = v.X_body_aero[p] - v.Xarm[e];
        const float dy = v.Y_body_aero[p] - v.Yarm[e];
        const float dz = v.Z_body_aero[p] - v.Zarm[e];
        if (!(dz > 0.0f && std::sqrt(dx * dx + dy * dy) < v.semilen_SEG[e])) continue;
        const float DV = f.POINT_DVinc[e];
        const float s = f.side_disc_cant_cyclic[e] * con.degtorad;
        const float c = f.vert_disc_cant_cyclic[e] * con.degtorad;
        *vx += -DV * std::sin(s);
        *vy += -DV * std::cos(s) * std::sin(c);
        *vz += DV * std::cos(s) * std::cos(c);
    }
}

// Stations along and points around body p's surface grid.
void body_grid(int p, int* ni, int* nj)
{
    *ni = (p == 44) ? 20 : (p <= 60) ? 12
                                     : 8;
    *nj = (p <= 60) ? 18 : 10;
}

// Body p's surface grid along its length: its length (m), its largest
// cross-section (m^2) and the volume (m^3) whose added mass turns it in
// sideslip. The cross flow carries the added mass's load only where the
// body swells, from the nose to its largest section; aft of it the flow
// parts from the tapering tail and the load that would balance it is lost.
// So the couple about the centre of gravity is the forebody's volume plus
// the largest section times its distance ahead of the centre of gravity
// (less, behind it). One side's points around each station, the other side
// mirroring them; the stations' places from the centre of gravity.
void body_size(int p, float* volume, float* length, float* section_max)
{
    const veh_struct& v = veh[0];
    int ni, nj;
    body_grid(p, &ni, &nj);
    const int half = nj / 2;
    const auto& X = v.body_X[p];
    const auto& Y = v.body_Y[p];
    const auto& Z = v.body_Z[p];
    float a[20] = {}, z[20] = {};
    for (int i = 0; i < ni; i++) {
        for (int j = 1; j < half; j++) a[i] += (X[i][j - 1] + X[i][j]) * (Y[i][j - 1] - Y[i][j]);
        for (int j = 0; j < half; j++) z[i] += Z[i][j];
        a[i] = std::fabs(a[i]);
        z[i] = z[i] / float(half) + v.Zarm[p];
    }
    // from the nose, whichever end of the grid it is, to the largest section
    const bool nose_first = z[0] <= z[ni - 1];
    auto at = [&](int k) { return nose_first ? k : ni - 1 - k; };
    int k_max = 0;
    for (int k = 1; k < ni; k++)
        if (a[at(k)] > a[at(k_max)]) k_max = k;
    float fore = 0.0f;
    for (int k = 1; k <= k_max; k++) fore += 0.5f * (a[at(k)] + a[at(k - 1)]) * std::fabs(z[at(k)] - z[at(k - 1)]);
    const float smax = a[at(k_max)], z_max = z[at(k_max)];
    *volume = fore - smax * z_max;
    *length = std::fabs(z[ni - 1] - z[0]);
    *section_max = smax;
}

// The added-mass factor k2 - k1 of a prolate spheroid of the given fineness
// (length over diameter): 0 for a sphere, near 1 for a long slender body.
float body_added_mass_factor(float fineness)
{
    if (!(fineness > 1.001f)) return 0.0f;
    const float e = std::sqrt(1.0f - 1.0f / (fineness * fineness));
    const float lg = std::log((1.0f + e) / (1.0f - e));
    const float e2 = e * e, e3 = e2 * e;
    const float a0 = 2.0f * (1.0f - e2) / e3 * (0.5f * lg - e);
    const float b0 = 1.0f / e2 - (1.0f - e2) / (2.0f * e3) * lg;
    return b0 / (2.0f - b0) - a0 / (2.0f - a0);
}

// The fuselage in sideslip turns its nose further out of the wind: the air
// pressing on its swelling forebody makes a couple (the forebody's added
// mass times the cross flow) that the fin has to beat, beside the cross
// flow's side force on its centroid. Built as two opposite
// side forces a body's length apart about the centroid; it moves the
// aircraft's yaw alone.
void body_yaw_couple(int p, float V, float beta)
{
    const veh_struct& v = veh[0];
    float volume, length, section;
    body_size(p, &volume, &length, &section);
    if (!(length > 0.0f && section > 0.0f)) return;
    const float fineness = length / std::sqrt(4.0f * section / con.pi);
    const float q = 0.5f * con.lcl_r_met * V * V;
    const float couple = q * volume * body_added_mass_factor(fineness) * std::sin(2.0f * beta);
    const float force = couple / length;
    const float z = v.Z_body_aero[p];
    addFaero(0.0f, force, 0.0f, v.X_body_aero[p], v.Y_body_aero[p], z - 0.5f * length, p, -1);
    addFaero(0.0f, -force, 0.0f, v.X_body_aero[p], v.Y_body_aero[p], z + 0.5f * length, p, -1);
}

// Linearised supersonic coefficients over the body's surface grid; false
// when the grid has no wetted area.
bool panel_coeffs(int p, float V, float alpha, float beta, float* cv, float* cs, float* cd)
{
    const veh_struct& v = veh[0];
    const float M = fltlim(V / con.lcl_a, 1.1f, 3.0f);
    const float fct = 2.0f / std::sqrt(M * M - 1.0f);
    int ni, nj;
    body_grid(p, &ni, &nj);
    const auto& X = v.body_X[p];
    const auto& Y = v.body_Y[p];
    const auto& Z = v.body_Z[p];
    float S = 0.0f, Cv = 0.0f, Cs = 0.0f, Cd = 0.0f;
    for (int i = 0; i < ni - 1; i++) {
        for (int j = 0; j < nj - 1; j++) {
            const float w = std::sqrt(sqr(X[i][j + 1] - X[i][j]) + sqr(Y[i][j + 1] - Y[i][j]));
            const float dx = 0.5f * ((X[i + 1][j] - X[i][j]) + (X[i + 1][j + 1] - X[i][j + 1]));
            const float dy = 0.5f * ((Y[i + 1][j] - Y[i][j]) + (Y[i + 1][j + 1] - Y[i][j + 1]));
            const float dz = fltlim(0.5f * ((Z[i + 1][j] - Z[i][j]) + (Z[i + 1][j + 1] - Z[i][j + 1])), 0.001f, 9.9e9f);
            const float a = 0.5f * alpha - std::atan(dy / dz);
            const float b = 0.5f * beta - std::atan(dx / dz);
            const float c = std::sqrt(a * a + b * b);
            const float A = w * dz;
            S += A;
            Cv += a * fct * std::cos(a) * A * 0.25f;
            Cs += b * fct * std::cos(b) * A * 0.25f;
            Cd += c * fct * std::sin(c) * A;
        }
    }
    if (!(S > 0.0f)) return false;
    *cv = Cv / S;
    *cs = Cs / S;
    *cd = Cd / S + 0.0023f;  // skin friction
    return true;
}

void dump_body_head(int p, float vx, float vy, float vz, float V, float alpha, float beta, float gamma)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    cyc << '\n'
        << stl.text[820 + p] << ":\n\n";
    cyc_line("   lat arm of centroid                     =", v.X_body_aero[p], 7, 2, " m pos right.\n");
    cyc_line("   vrt arm of centroid                     =", v.Y_body_aero[p], 7, 2, " m pos up.\n");
    cyc_line("   lon arm of centroid                     =", v.Z_body_aero[p], 7, 2, " m pos aft.\n");
    cyc << '\n';
    cyc_line("   air attacking aft from ahead            =", f.vz_air_on_acf, 7, 2, " m/s.\n");
    cyc_line("   air attacking up from below             =", f.vy_air_on_acf, 7, 2, " m/s.\n");
    cyc_line("   air attacking to the right              =", f.vx_air_on_acf, 7, 2, " m/s.\n");
    cyc << '\n';
    cyc_line("   post-prowash (if any) air aft from ahead=", vz, 7, 2, " m/s.\n");
    cyc_line("   post-prowash (if any) air up from below =", vy, 7, 2, " m/s.\n");
    cyc_line("   post-prowash (if any) air to the  right =", vx, 7, 2, " m/s.\n");
    cyc << '\n';
    cyc_line("   resultant total speed of air on body    =", V, 7, 2, " m/s.\n");
    cyc_line("   angle of attack of body                 =", alpha * con.radtodeg, 7, 2, " deg.\n");
    cyc_line("   sideslip        of body                 =", beta * con.radtodeg, 7, 2, " deg.\n");
    cyc_line("   total body angle to airflow             =", gamma * con.radtodeg, 7, 2, " deg.\n");
    cyc << '\n';
    cyc_line("   body front   area                       =", v.s[p][0], 8, 3, " square meters.\n");
    cyc_line("   body side    area for side force        =", v.s[p][1], 8, 3, " square meters.\n");
    cyc_line("   body top     area for lift force        =", v.s[p][2], 8, 3, " square meters.\n");
    cyc << '\n';
}

void body(int p)
{
    const veh_struct& v = veh[0];
    float vx, vy, vz;
    body_air(p, &vx, &vy, &vz);
    const float V = std::sqrt(vx * vx + vy * vy + vz * vz);
    const float alpha = std::atan2(vy, vz) + v.part_the[p] * con.degtorad;
    const float beta = std::atan2(vx, vz) + v.part_psi[p] * con.degtorad;
    const float gamma = std::atan2(std::sqrt(vx * vx + vy * vy), std::fabs(vz));
    if (mnw.cyc_out) dump_body_head(p, vx, vy, vz, V, alpha, beta, gamma);

    const float s_front = v.s[p][0], s_side = v.s[p][1], s_top = v.s[p][2];
    float lift, side, drag;
    if (V < con.lcl_a) {
        get_body_coeffs(s_front, s_side, s_top, zero_slip_cd(p), V, alpha, &lift, beta, &side, gamma, &drag);
        if (p == 44) body_yaw_couple(p, V, beta);
    } else {
        float cv, cs, cd;
        // a body drawn without any surface has nothing to integrate
        if (!panel_coeffs(p, V, alpha, beta, &cv, &cs, &cd)) return;
        if (mnw.cyc_out) {
            cyc_line("   body cd                                         =", cd, 10, 5, ".\n");
            cyc_line("   body side     CL (positive right, side ref area)=", cs, 10, 5, ".\n");
            cyc_line("   body vertical CL (positive up, top ref area)    =", cv, 10, 5, ".\n");
        }
        const float q = 0.5f * con.lcl_r_met * V * V;
        drag = cd * s_front * q;
        side = cs * s_side * q;
        lift = cv * s_top * q;
    }
    addFaero(drag, side, lift, v.X_body_aero[p], v.Y_body_aero[p], v.Z_body_aero[p], p, -1);
    if (mnw.cyc_out) {
        cyc_line("   body drag force=", drag, 10, 2, " N.\n");
        cyc_line("   body side force=", side, 10, 2, " N.\n");
        cyc_line("   body lift force=", lift, 10, 2, " N.\n\n");
        aero_forcerep("After body forces:");
    }
}

}  // namespace

void get_body_coeffs(float s_front, float s_side, float s_top, float cd0, float V, float alpha,
                     float* lift, float beta, float* side, float gamma, float* drag)
{
    const float M = (con.lcl_a > 0.0f) ? V / con.lcl_a : 0.0f;
    const float m = fltlim(M, 0.0f, 0.8f);
    float f = 1.0f / std::sqrt(1.0f - m * m);
    if (M > 0.8f) f += 2.5f * (M - 0.8f) * (M - 0.8f);  // transonic drag rise
    const float k = 0.27f * f;                          // cross flow
    const float sin_g = std::fabs(std::sin(gamma));
    const float q = 0.5f * con.lcl_r_met * V * V;
    *lift = k * std::sin(alpha) * s_top * q;
    *side = k * std::sin(beta) * s_side * q;
    *drag = (cd0 + k * sin_g) * (s_front + (0.5f * (s_side + s_top) - s_front) * sin_g) * q;
}

void FM_bodies()
{
    q_centroids();
    for (int p = 44; p <= 66; p++)
        if (have_this_part(0, p, 6)) body(p);
}
