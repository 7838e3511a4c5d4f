// The wing-element pass: every element of every present lifting part
// (wings, stabilisers, fins, further wings, pylons) builds its local flow
// from the wind, the rotation, the slipstreams, blown flaps and the downwash
// of the surfaces ahead, adds its control increments, and puts its force into
// the aerodynamic sums. At the end each surface's lift sets the downwash it
// throws on the surfaces behind it in the next sub-step.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"

#include <cmath>

namespace {

int els_of(int n) { return intlim(veh[0].els[n], 0, FLT_ELS); }

// One propeller slipstream, the same for every element of the pass.
struct wash_src {
    float hub[3];  // hub position, m
    float F[3];    // slipstream direction: the relative air plus the disc's own wash
    float lenF;
    float wz;         // axial wash along z, m/s
    float R;          // disc radius, m
    float dir;        // sense of rotation
    float side_wash;  // swirl speed, m/s
};

wash_src washes[FLT_ENGINES];
int n_washes;

// The slipstreams of this sub-step: present discs other than tail rotors
// and lift fans, with a wash of at least 0.01 m/s and a flow to carry it.
void collect_washes()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    n_washes = 0;
    const int ntp = intlim(v.num_thrustpoints, 0, FLT_ENGINES);
    for (int i = 0; i < ntp; i++) {
        if (!have_this_part(0, i, 6) || v.prop_type[i] == 5 || v.prop_type[i] == 6) continue;
        const float D = f.POINT_DVinc[i];
        if (!(std::fabs(D) >= 0.01f)) continue;
        const float sc = f.side_disc_cant_cyclic[i] * con.degtorad;
        const float vc = f.vert_disc_cant_cyclic[i] * con.degtorad;
        const float cs = std::cos(sc), ss = std::sin(sc), cv = std::cos(vc), sv = std::sin(vc);
        wash_src& w = washes[n_washes];
        const float wx = -D * ss, wy = -D * cs * sv;
        w.wz = D * cs * cv;
        w.F[0] = f.vx_air_on_acf + wx;
        w.F[1] = f.vy_air_on_acf + wy;
        w.F[2] = f.vz_air_on_acf + w.wz;
        w.lenF = std::sqrt(w.F[0] * w.F[0] + w.F[1] * w.F[1] + w.F[2] * w.F[2]);
        // no flow through the disc to carry the wash: no axis to measure from
        if (w.lenF == 0.0f) continue;
        for (int k = 0; k < 3; k++) w.hub[k] = f.POINT_XYZ[i][k];
        w.R = v.semilen_SEG[i];
        w.dir = v.prop_dir[i];
        w.side_wash = f.POINT_side_wash[i];
        n_washes++;
    }
}

// The axial and swirl wash of every slipstream that reaches element point
// (x, y, z) of part n, added to the element's chordwise and normal speeds.
void slipstreams(int n, float x, float y, float z, float* axilv, float* normv)
{
    const flt_struct& f = flt[0];
    const float dih = std::fabs(veh[0].dihednow[n]);
    for (int k = 0; k < n_washes; k++) {
        const wash_src& w = washes[k];
        const float* F = w.F;
        const float d[3] = {x - w.hub[0], y - w.hub[1], z - w.hub[2]};
        const float lend = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (lend == 0.0f) continue;  // an element on the hub itself
        const float nrm[3] = {d[1] * F[2] - d[2] * F[1], d[2] * F[0] - d[0] * F[2], d[0] * F[1] - d[1] * F[0]};
        const float r = std::sqrt(nrm[0] * nrm[0] + nrm[1] * nrm[1] + nrm[2] * nrm[2]) / w.lenF;
        const float R = w.R;

        // downstream of the disc along the dominant axis (0 counts as positive)
        const bool downstream = (std::fabs(d[2]) > std::fabs(d[1])) ? ((d[2] >= 0.0f) == (F[2] >= 0.0f))
                                                                    : ((d[1] >= 0.0f) == (F[1] >= 0.0f));
        if (!downstream || !(r < R)) continue;

        const float g = fltlim(1.0f - 2.0f * (r / R - 0.75f), 0.0f, 1.0f);
        float q = r / R;
        if (w.dir < 0.0f) q = -q;

        // the element's offset from the axis; rounding can put r a hair beyond |d|
        const float off = fltmin2(r / lend, 1.0f);
        const float t = lend * std::sqrt(1.0f - off * off) / w.lenF;
        const float px = d[0] - F[0] * t;
        const float py = d[1] - F[1] * t;
        if ((dih < 45.0f && px * f.cos_act_dihed[n] > 0.0f) || (dih > 135.0f && px * f.cos_act_dihed[n] > 0.0f) ||
            (dih >= 45.0f && dih <= 135.0f && py * f.sin_act_dihed[n] > 0.0f))
            q = -q;

        *axilv += g * w.wz;
        *normv += q * w.side_wash;
    }
}

struct con_row {
    const int32_t (*flags)[FLT_ELS];
    const char* name;
    int con_type;
    int is_end;
};

void dump_element_head(int n, int el, float x, float y, float z)
{
    cyc << '\n';
    cyc_bar();
    cyc_marks(3);
    cyc << stl.text[820 + n] << " ELEMENT #";
    cyc_num(el + 1, 2, 0);
    cyc_marks(74);
    cyc << '\n';
    cyc_bar();
    cyc_line("   element x=", x, 7, 2, " m, pos right from CG\n");
    cyc_line("   element y=", y, 7, 2, " m, pos up    from CG\n");
    cyc_line("   element z=", z, 7, 2, " m, pos aft   from CG\n");
}

// One element: its flow, controls and force; returns its section cl.
float wing_element(int n, int el)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float pos = float(el) + 0.5f;
    const float x = get_el_base_loc(0, n, pos, 'X');
    const float y = get_el_base_loc(0, n, pos, 'Y');
    const float z = get_el_base_loc(0, n, pos, 'Z');
    if (mnw.cyc_out) dump_element_head(n, el, x, y, z);

    float vx, vy, vz;
    ret_wind_spds_acf(x, y, z, &vx, &vy, &vz, 0);
    const float a_up = std::atan2(vy, vz) * con.radtodeg;
    const float a_side = std::atan2(vx, std::fabs(vz)) * con.radtodeg;
    const float V = std::sqrt(vx * vx + vy * vy + vz * vz);

    const float cos_dih = f.cos_act_dihed[n];
    const float sin_dih = f.sin_act_dihed[n];
    const float lat = v.lat_sign[n];

    // sideslip sweeps the downwind half back and the upwind half forward
    const float s = v.is_left[n] ? -1.0f : 1.0f;
    const float effsweep = a_side * s * cos_dih + v.sweepnow[n];
    const float c = std::cos(effsweep * con.degtorad);
    const float fac = fltlim(c + v.delta_fac[n] * (1.0f - c), fltmin2(c, 1.0f), fltmax2(c, 1.0f));
    const float Vinplane = V * fac;

    const float th = v.incidence[n][el] + v.incnow[n] + a_up * cos_dih - a_side * sin_dih * lat;
    f.del_dir[n][el][0] = -th;

    float vx_inc = 0.0f, vy_inc = 0.0f, vz_inc = 0.0f;
    inc_v(&vx_inc, &vy_inc, &vz_inc, x, y, z);
    const float thr = th * con.degtorad;
    float axilv = Vinplane * std::cos(thr) + vz_inc;
    float normv = Vinplane * std::sin(thr) + vy_inc * cos_dih - vx_inc * sin_dih * lat;

    slipstreams(n, x, y, z, &axilv, &normv);

    if (v.blown_flap_add_speed > 0.0f && f.blown_flap_engage_rat > 0.0f &&
        (v.flap[n][el] || (v.blow_all_controls && (v.ail1[n][el] || v.ail2[n][el] || v.elev[n][el] || v.rudd[n][el]))) &&
        f.CONT_prop_mode[0] != 3)
        axilv += v.blown_flap_add_speed * f.blown_flap_engage_rat * f.CONT_thro_use[0];

    f.v_el[n][el][0] = std::sqrt(axilv * axilv + normv * normv);
    float alpha_el = std::atan2(normv, axilv) * con.radtodeg;
    alpha_el += f.downwash_deg[n][el];
    f.del_dir[n][el][0] += alpha_el;
    // the incidence change turns the chord, not the flow
    alpha_el += f.elem_inc_inc[n][el];
    f.alpha_el[n][el][0] = alpha_el;
    if (mnw.cyc_out) {
        cyc_line("   Incidence-change is", f.elem_inc_inc[n][el], 7, 2, " deg, taking us to an alpha of ");
        cyc_line("", alpha_el, 7, 2, " deg.\n");
    }

    const con_row rows[9] = {
        {v.spo1, "SPOILER #1", 2, 0},
        {v.spo2, "SPOILER #2", 3, 0},
        {v.sbrk, "SPEEDBRAKE", 8, 0},
        {v.yawb, "DRAG-RUDDER", 4, 1},
        {v.ail1, "AILERON #1", 0, 1},
        {v.ail2, "AILERON #2", 1, 1},
        {v.elev, "ELEVATOR", 5, 0},
        {v.rudd, "RUDDER", 6, 0},
        {v.flap, "FLAPS", 7, 0},
    };
    const float defs[9] = {f.spo1_def[n], f.spo2_def[n], f.sbrk_rat * v.sbrk_up, f.yawb_def[n], f.ail1_def[n],
                           f.ail2_def[n], f.elev_def[n], f.rudd_def[n], f.flap_def[n]};
    float mod_al = 0.0f, mod_cl = 0.0f, mod_cd = 0.0f, mod_cm = 0.0f;
    for (int k = 0; k < 9; k++)
        if (rows[k].flags[n][el])
            set_con_eff(n, el, rows[k].con_type, defs[k], &mod_al, &mod_cl, &mod_cd, &mod_cm, rows[k].name,
                        rows[k].is_end);
    f.alpha_el[n][el][0] += mod_al;

    float lift, drag, momt;
    const float subcl = F_el_force(mod_cl, mod_cd, mod_cm, &lift, &drag, &momt, n, el, 0);
    f.nrml_force_path[n] += lift;
    f.axil_force_path[n] += drag;
    const float faxil_path = drag;
    const float fside_path = -lift * sin_dih * lat;
    const float fnrml_path = lift * cos_dih;
    addFaero(faxil_path, fside_path, fnrml_path, x, y, z, n, el);
    if (mnw.cyc_out) {
        cyc_line("   drag=", drag, 10, 2, " N aft, lift=");
        cyc_line("", lift, 10, 2, " N on dihed=");
        cyc_line("", v.dihednow[n], 7, 2, " deg (");
        cyc << (v.is_left[n] ? "on left side" : "on right side");
        cyc_line(") for aft=", faxil_path, 10, 2, ", right=");
        cyc_line("", fside_path, 10, 2, " N, up=");
        cyc_line("", fnrml_path, 10, 2, " N.\n\n");
    }
    // the section moment pitches and yaws; it adds nothing to roll
    f.M += momt * cos_dih;
    f.N -= momt * sin_dih * lat;
    if (mnw.cyc_out) aero_forcerep("After element:");
    return subcl;
}

}  // namespace

void FM_wing_elements()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    float downwash_from[FLT_PARTS] = {};
    collect_washes();

    for (int n = 8; n <= 43; n++) {
        if (!have_this_part(0, n, 6)) continue;
        const int els = els_of(n);
        for (int el = 0; el < els; el++) {
            const float subcl = wing_element(n, el);
            // a stalled surface throws a flickering wake, on the flight's
            // clock: on the run's, a flight's stall went as long as the
            // program had run before it
            const float k = f.stalled[n] ? std::fabs(std::sin(10.0f * mnw.miss_time)) : 1.0f;
            downwash_from[n] += subcl * v.spec_wash[n] / float(els) * k;
        }
    }

    // for the next sub-step; the pylons neither throw nor take any. Only the
    // surfaces that throw any are looked up in the receivers' flag table.
    int throwers[20];
    int n_throwers = 0;
    for (int S = 8; S <= 27; S++)
        if (downwash_from[S] != 0.0f) throwers[n_throwers++] = S;
    for (int P = 8; P <= 27; P++) {
        const int els = els_of(P);
        for (int el = 0; el < els; el++) {
            f.downwash_deg[P][el] = 0.0f;
            if (!(f.Mach < 1.0f)) continue;
            for (int k = 0; k < n_throwers; k++) {
                const int S = throwers[k];
                if (v.in_downwash[P][S][el])
                    f.downwash_deg[P][el] -= downwash_from[S] * std::cos((v.dihednow[S] - v.dihednow[P]) * con.degtorad);
            }
        }
    }
}
