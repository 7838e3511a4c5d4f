// Settings that follow from a freshly read design: propeller families, sides,
// control-surface ranges, element areas and chords, equipment flags, defaults
// for values older designs leave at zero, and for the user's aircraft what its
// panel offers. Runs in the file's units (feet, square feet, pounds).
#include <algorithm>
#include <cmath>

#include "aircraft/aircraft_local.h"

namespace {

// The nine control-surface sets that carry an element range.
struct acf_surface_set {
    int32_t (veh_struct::*flag)[VEH_PARTS][VEH_ELS];
    // The range starts at the first flagged element and elT is one past the last: flags on
    // elements 3 and 5 give 3 and 6, with the unflagged element 4 inside.
    float (veh_struct::*elR)[VEH_PARTS];
    float (veh_struct::*elT)[VEH_PARTS];
};

const acf_surface_set acf_sets[] = {
    {&veh_struct::ail1, &veh_struct::ail1_elR, &veh_struct::ail1_elT},
    {&veh_struct::ail2, &veh_struct::ail2_elR, &veh_struct::ail2_elT},
    {&veh_struct::elev, &veh_struct::elev_elR, &veh_struct::elev_elT},
    {&veh_struct::rudd, &veh_struct::rudd_elR, &veh_struct::rudd_elT},
    {&veh_struct::spo1, &veh_struct::spo1_elR, &veh_struct::spo1_elT},
    {&veh_struct::spo2, &veh_struct::spo2_elR, &veh_struct::spo2_elT},
    {&veh_struct::yawb, &veh_struct::yawb_elR, &veh_struct::yawb_elT},
    {&veh_struct::sbrk, &veh_struct::sbrk_elR, &veh_struct::sbrk_elT},
    {&veh_struct::flap, &veh_struct::flap_elR, &veh_struct::flap_elT},
};

bool acf_in(int t, int lo, int hi) { return t >= lo && t <= hi; }

// ---- propellers, gear, texts, equipment ---------------------------------------
void acf_props_and_flags(int p)
{
    veh_struct& v = veh[p];
    // Must precede the searches below, which read prop_type. have_this_part alone decides on type
    // 8: an 8 read for a thrust point that fails the test is cut to 7.
    for (int i = 0; i < v.num_thrustpoints; i++) {
        if (have_this_part(p, i, 3))
            v.prop_type[i] = 8;
        else
            v.prop_type[i] = std::clamp(v.prop_type[i], 0, 7);
    }

    v.has_gear = 0;
    for (int g = 67; g <= 72; g++)
        if (have_this_part(p, g, 6)) v.has_gear = 1;

    // has_tailrotor is not reset with these two, so a nonzero value it came with stays. With
    // several type-3 propellers, collective_en ends as the index of the last.
    v.has_collective = 0;
    v.collective_en = 0;
    for (int i = 0; i < v.num_thrustpoints; i++) {
        if (!have_this_part(p, i, 6)) continue;
        if (v.prop_type[i] == 5) v.has_tailrotor = 1;
        if (v.prop_type[i] == 3) {
            v.has_collective = 1;
            v.collective_en = i;
        }
    }

    // Keeps idle, open and fire rising by at least 1. Open is settled first because fire is
    // measured from it: 100, 90 and 95 become 100, 101 and 102.
    if (v.auto_rpm_EQ) {
        v.auto_omega_open = std::max(v.auto_omega_open, v.auto_omega_idle + 1.0f);
        v.auto_omega_fire = std::max(v.auto_omega_fire, v.auto_omega_open + 1.0f);
    }

    // Each of these four texts ends at the given index at the latest, even if the bytes read held
    // no terminator.
    v.tailnum[6] = 0;
    v.author[112] = 0;
    v.descrip[112] = 0;
    v.ICAO[39] = 0;

    // acf_sides only raises these flags, so they need their starting values before it runs. sbrkEQ
    // can be set by the brake area here or by a speedbrake element there.
    v.flapEQ = 0;
    v.slatEQ = 0;
    v.sbrkEQ = (v.brake_area > 0.1f) ? 1 : 0;
    v.vardihedEQ = v.varsweepEQ = v.varincEQ = 0;

    // The six values count as unset only when all are zero. A single nonzero one keeps the whole
    // group, zeros included.
    if (v.ASlo_the_V == 0.0f && v.ASlo_psi_V == 0.0f && v.ASlo_phi_V == 0.0f && v.AShi_the_V == 0.0f &&
        v.AShi_psi_V == 0.0f && v.AShi_phi_V == 0.0f) {
        v.ASlo_the_V = v.ASlo_psi_V = v.ASlo_phi_V = v.ASloV_old_all;
        v.AShi_the_V = v.AShi_psi_V = v.AShi_phi_V = v.AShiV_old_all;
    }
}

// ---- sides, surfaces and elements ----------------------------------------------------
void acf_sides(int p)
{
    veh_struct& v = veh[p];
    for (int part = 0; part < VEH_PARTS; part++) {
        if (!have_this_part(p, part, 6)) continue;
        // Parts 0 to 7 and 28 to 43 go by position, with a tolerance of 0.01 around the
        // centreline. Parts 8 to 17 go by number, the even ones being left. Parts 20 to 27 keep
        // the side they came with, and the others, such as 18 and 19, are not left.
        if (part < 8 || acf_in(part, 28, 43))
            v.is_left[part] = (v.Xarm[part] < -0.01f) ? 1 : 0;
        else if (acf_in(part, 8, 17))
            v.is_left[part] = (part % 2 == 0) ? 1 : 0;
        else if (!acf_in(part, 20, 27))
            v.is_left[part] = 0;
        v.lat_sign[part] = v.is_left[part] ? -1.0f : 1.0f;
    }

    for (int part = 8; part <= 27; part++) {
        if (!have_this_part(p, part, 6)) continue;
        for (int j = 0; j < v.els[part]; j++) {
            if (v.flap[part][j] || (v.ail1[part][j] && v.ail1_flaps > 0.01f) ||
                (v.ail2[part][j] && v.ail2_flaps > 0.01f))
                v.flapEQ = 1;
            if (v.slat[part][j]) v.slatEQ = 1;
            if (v.sbrk[part][j]) v.sbrkEQ = 1;
            // These three belong to the part but are tested inside the element loop, so a part
            // without elements raises none of them.
            if (v.vardihed[part]) v.vardihedEQ = 1;
            if (v.varsweep[part]) v.varsweepEQ = 1;
            if (v.varinc[part]) v.varincEQ = 1;
        }
    }
}

// Treats each part as a straight taper cut into els equal lengths, and works out the area and mean
// chord of each piece together with the element range of each surface set.
void acf_elements(int p)
{
    veh_struct& v = veh[p];
    for (int part = 0; part < VEH_PARTS; part++) {
        // Reset before the test for the part, so an absent part or an unused set ends with elR 10
        // above elT 0, which is an empty range.
        for (const acf_surface_set& s : acf_sets) {
            (v.*s.elR)[part] = 10.0f;
            (v.*s.elT)[part] = 0.0f;
        }
        if (!have_this_part(p, part, 6)) continue;
        const int els = v.els[part];
        // A part without elements has no element length (not a division by 0).
        v.element_len[part] = els > 0 ? v.semilen_SEG[part] / float(els) : 0.0f;
        const float cos_sweep = std::cos(v.sweep1[part] * con.degtorad);
        for (int j = 0; j < els; j++) {
            for (const acf_surface_set& s : acf_sets) {
                if (!(v.*s.flag)[part][j]) continue;
                (v.*s.elR)[part] = std::min((v.*s.elR)[part], float(j));
                (v.*s.elT)[part] = std::max((v.*s.elT)[part], float(j + 1));
            }
            const float Cr = v.Croot[part], Ct = v.Ctip[part];
            // Chords at the element's two edges. Croot 6, Ctip 4 and two elements give 6 and 5 for
            // the first, then 5 and 4, so neighbours share an edge.
            const float c0 = Cr + (Ct - Cr) * float(j) / float(els);
            const float c1 = Cr + (Ct - Cr) * float(j + 1) / float(els);
            // Mean chord times the element's width across the sweep: with semilen_SEG 10 and no
            // sweep, the first element above has 5.5 * 10 / 2 = 27.5. Its mean aerodynamic chord
            // is 2/3 * (11 - 30 / 11), about 5.5.
            v.s[part][j] = (c0 + c1) / 2.0f * v.semilen_SEG[part] * cos_sweep / float(els);
            // An element without chord has no mean chord (not 0 / 0).
            v.mac[part][j] = (c0 + c1 != 0.0f) ? 2.0f / 3.0f * (c0 + c1 - c0 * c1 / (c0 + c1)) : 0.0f;
        }
    }
}

// ---- the user's panel ---------------------------------------------------------------
void acf_panel(int p)
{
    veh_struct& v = veh[p];
    // Cleared first, so that they reflect only the instruments found below. beaconEQ is not among
    // them: the loop can raise it but never lowers it.
    v.has_radar = v.has_SC_fd = v.has_DC_fd = v.has_stallwarn = v.has_clutchswitch = 0;
    v.has_prerotate = v.has_idlespeed = v.has_FADECswitch = v.has_asi_set = v.has_vvi_set = 0;
    v.has_hdg_set = v.has_alt_set = v.has_mixture = v.has_knots_mach = v.has_press_controls = 0;
    v.has_radalt = v.has_hsi = v.has_igniter = 0;

    acf_panel_stg_t st{};
    int n_thro = 0, n_prop = 0, n_mixt = 0, n_heat = 0, n_cowl = 0;
    // The briefing program shows no panel: it leaves the panel slots alone.
    const bool fill_slots = platform_imports.program != APP_BRIEFING;

    for (int k = 0; k < VEH_INS; k++) {
        const int t = v.ins_type[k];
        const float x = v.ins_x[k];
        if (t == 47 || t == 48) st.thro_x_ctr += x, n_thro++;
        if (t == 49 || t == 50) st.prop_x_ctr += x, n_prop++;
        if (t == 51 || t == 52) st.mixt_x_ctr += x, n_mixt++, v.has_mixture = 1;
        if (t == 53 || t == 54) st.heat_x_ctr += x, n_heat++;
        if (t == 55) st.cowl_x_ctr += x, n_cowl++;
        if (t == 6) st.auto_fea_EQ = 1;
        if (t == 29) st.battery_EQ = 1;
        if (t == 30) st.avionics_EQ = 1;
        if (t == 31) st.generator_EQ = 1;
        if (t == 32) st.inverter_EQ = 1;
        if (t == 33) st.fuelpump_EQ = 1;
        if (t == 188 && fill_slots) {
            // The HUD-style group of three beside a type-188 instrument: the
            // horizon above the middle, the HSI below it a little left, and
            // the Mach read-out right of the HSI, below the display's right
            // tapes, so that none covers another or a tape.
            const float y = v.ins_y[k];
            const int type[3] = {166, 169, 180};
            const float px[3] = {x, x - 10.0f, x + 88.0f}, py[3] = {y + 70.0f, y - 70.0f, y - 40.0f};
            // Fills slots 299, 298 and 297, replacing what they held. When the type-188 instrument
            // sits in a lower slot, the loop still reaches these afterwards, and type 169 then
            // raises has_hsi.
            for (int n = 0; n < 3; n++) {
                v.ins_type[299 - n] = type[n];
                v.ins_size[299 - n] = 1.0f;
                v.ins_x[299 - n] = px[n];
                v.ins_y[299 - n] = py[n];
            }
        }
        if (acf_in(t, 334, 336)) v.has_radalt = 1;
        if (acf_in(t, 110, 121) || acf_in(t, 167, 169) || t == 557 || t == 558 || t == 583) v.has_hsi = 1;
        if (acf_in(t, 185, 187) || t == 191 || t == 333 || acf_in(t, 371, 373)) v.has_radar = 1;
        if (t == 37) v.has_SC_fd = 1;
        if (t == 403) v.has_DC_fd = 1;
        if (t == 339) v.has_stallwarn = 1;
        if (t == 446) v.has_clutchswitch = 1;
        if (t == 15) v.has_prerotate = 1;
        if (t == 411) v.has_idlespeed = 1;
        if (t == 9) v.has_FADECswitch = 1;
        if (t == 282 || t == 290 || t == 494) v.has_asi_set = 1;
        // the heading-bug knob sets the heading the autopilot holds as well
        // the glass primary display's knob sets the heading, the altitude and
        // the vertical speed, as the autopilot panel's knobs do
        if (t == 283 || t == 291 || t == 495 || t == 478 || acf_in(t, 110, 121) || t == 611) v.has_hdg_set = 1;
        if (t == 284 || t == 292 || t == 496 || t == 611) v.has_alt_set = 1;
        // each vertical-speed knob as the other targets' knobs: a dialled
        // rate is kept when the mode engages
        if (t == 285 || t == 293 || t == 497 || t == 611) v.has_vvi_set = 1;
        if (t == 213 || t == 214) v.beaconEQ = 1;
        if (t == 476) v.has_knots_mach = 1;
        if (acf_in(t, 416, 421)) v.has_press_controls = 1;
        if (t == 447) v.has_igniter = 1;
    }
    if (n_thro > 0) st.thro_x_ctr /= float(n_thro);
    if (n_prop > 0) st.prop_x_ctr /= float(n_prop);
    if (n_mixt > 0) st.mixt_x_ctr /= float(n_mixt);
    if (n_heat > 0) st.heat_x_ctr /= float(n_heat);
    if (n_cowl > 0) st.cowl_x_ctr /= float(n_cowl);
    // Has to come after the divisions, since until then the x_ctr fields hold sums and not
    // centres.
    aircraft_imports.APPLICATION_acf_panel_stg(st);
}

// ---- defaults of values older designs leave at zero ----------------------------------
void acf_defaults(int p)
{
    veh_struct& v = veh[p];
    if (v.snd_kias < 1.0f) v.snd_kias = v.Vne_kts;
    if (v.snd_n1 < 1.0f) v.snd_n1 = 100.0f;
    // The last thrust point with a listed type decides: type 0 followed by type 6 gives 100. Type
    // 8 is in no list and leaves the value alone.
    if (v.snd_rpm_prp < 1.0f) {
        for (int i = 0; i < v.num_thrustpoints; i++) {
            const int t = v.prop_type[i];
            if (t == 0 || t == 1 || t == 2 || t == 4 || t == 5) v.snd_rpm_prp = 2500.0f;
            if (t == 3 || t == 7) v.snd_rpm_prp = 400.0f;
            if (t == 6) v.snd_rpm_prp = 100.0f;
        }
    }
    if (v.snd_rpm_eng < 1.0f) {
        for (int i = 0; i < v.num_engines; i++) {
            const int t = v.engn_type[i];
            if (t == 0 || t == 1 || t == 3) v.snd_rpm_eng = 2500.0f;
            if (t == 2 || t == 8) v.snd_rpm_eng = 1900.0f;
        }
    }

    float* trim[6] = {&v.min_trim_elev, &v.max_trim_elev, &v.min_trim_ailn,
                      &v.max_trim_ailn, &v.min_trim_rudd, &v.max_trim_rudd};
    bool all_small = true;
    for (float* t : trim) all_small = all_small && *t < 0.005f;
    // Once one of the six reaches 0.005 the set counts as given, and zeros among the others only
    // get the 0.001 floor below.
    if (all_small) {
        v.min_trim_elev = v.max_trim_elev = 0.5f;
        v.min_trim_ailn = v.max_trim_ailn = v.min_trim_rudd = v.max_trim_rudd = 0.25f;
    }
    for (float* t : trim)
        if (*t < 0.001f) *t = 0.001f;

    for (float* r : {&v.elev_trim_speedrat, &v.ailn_trim_speedrat, &v.rudd_trim_speedrat})
        if (*r == 0.0f) *r = 1.0f;

    // The gains depend on has_collective, so acf_props_and_flags must have run before this.
    if (v.custom_autopilot == 0) ACF_autopilot_gains(v);

    const struct {
        float* field;
        float value;
    } when_zero[] = {
        {&v.fuel_intro_time_prop, 5.0f},
        {&v.fuel_intro_time_jet, 10.0f},
        {&v.throt_time_prop, 1.0f},
        {&v.throt_time_jet, 1.0f},
        {&v.inertia_rat_prop, 1.0f},
        {&v.spool_time_jet, 1.0f},
        {&v.exhaust_rat, 1.0f},
    };
    for (const auto& d : when_zero)
        if (*d.field == 0.0f) *d.field = d.value;
}

// ---- fuselage tail, HUD, limits, timings, stability, reversal --------------------------
void acf_late(int p)
{
    veh_struct& v = veh[p];
    // A tail station that does not lie behind the one before it collapses
    // onto that one, so the fuselage never folds back on itself.
    for (int st = 12; st < 20; st++) {
        // Each station is compared with the one before it as already corrected. Behind a station
        // at Z 30, two stations at 0 become 30.001 and 30.002.
        for (int k = 0; k < 18; k++) {
            // The negated comparison also catches a NaN Z, which a plain <= would let through.
            if (!(v.body_Z[44][st][k] > v.body_Z[44][st - 1][k])) {
                v.body_X[44][st][k] = v.body_X[44][st - 1][k];
                v.body_Y[44][st][k] = v.body_Y[44][st - 1][k];
                v.body_Z[44][st][k] = v.body_Z[44][st - 1][k] + 0.001f;
            }
        }
    }

    // Clearing the old field makes this a one-time move: a second run leaves entries 1 to 7 as
    // they are.
    if (v.HUD_ctr_y_OLD != 0.0f && v.HUD_ctr_y[0] == 0.0f) {
        v.HUD_ctr_y[0] = v.HUD_ctr_y_OLD;
        v.HUD_ctr_y_OLD = 0.0f;
        for (int k = 1; k <= 7; k++) v.HUD_ctr_y[k] = 555.0f;
    }

    for (float* s : {&v.ail1_vmax, &v.ail2_vmax, &v.spo1_vmax, &v.spo2_vmax})
        if (*s < 0.01f) *s = 9999.0f;

    if (v.vect_min_nace == 0.0f && v.vect_max_nace == 0.0f) {
        v.vect_min_nace = v.vect_min_disc;
        v.vect_max_nace = v.vect_max_disc;
    }
    // Must follow the move above, or entry 8 would copy entry 0 before it is filled.
    v.HUD_ctr_y[8] = v.HUD_ctr_y[0];

    const struct {
        float* field;
        float value;
    } limits[] = {{&v.max_ITT, 680.0f}, {&v.max_EGT, 1450.0f}, {&v.max_CHT, 500.0f}, {&v.max_OILT, 245.0f}, {&v.max_OILP, 115.0f}};
    for (const auto& d : limits)
        if (*d.field == 0.0f) *d.field = d.value;

    if (v.flap_deftime < 0.1f) v.flap_deftime = 1.0f;
    for (int g = 67; g <= 72; g++)
        if (v.gear_cyctim[g] < 0.1f) v.gear_cyctim[g] = 1.0f;

    v.is_flying_stab = 0;
    for (int j = 0; j < v.els[16]; j++)
        if (v.inc_trim[16][j]) v.is_flying_stab = 1;

    // The reference point lies a quarter of the root chord behind Zarm for delta_fac 0 and half
    // for 1. With Zarm 10, Croot 4 and cgZ 11.5 that is 11 or 12, so rev_con becomes 1 in the
    // first case and 0 in the second.
    for (int part = 8; part <= 27; part++)
        v.rev_con[part] = (v.Zarm[part] + v.Croot[part] * (0.25f + 0.25f * v.delta_fac[part]) < v.cgZ) ? 1 : 0;
}

}  // namespace

// The autopilot's gains of an aircraft that brings none of its own.
void ACF_autopilot_gains(veh_struct& v)
{
    v.ott_asi_ratio = 0.04f;
    v.ott_asi_sec_into_future = 20.0f;
    v.ott_asi_kts_off_for_full_def = 10.0f;
    v.ott_phi_ratio = 1.0f;
    v.ott_phi_sec_into_future = 1.0f;
    v.ott_phi_deg_off_for_full_def = 60.0f;
    v.ott_phi_sec_to_tune = 20.0f;
    v.ott_def_sec_into_future = 60.0f;
    v.ott_def_dot_off_for_full_def = 4.0f;
    v.ott_def_sec_to_tune = 20.0f;
    // The only gain here that depends on the aircraft; the others are constants that overwrite
    // what v held.
    v.ott_the_ratio = v.has_collective ? 0.25f : 1.0f;
    v.ott_the_sec_into_future = 5.0f;
    v.ott_the_deg_off_for_full_def = 30.0f;
    v.ott_the_sec_to_tune = 10.0f;
    v.ott_the_deg_per_kt = 0.5f;
    v.ott_vvi_sec_into_future = 5.0f;
}

// The order matters. acf_props_and_flags settles prop_type and has_collective, which acf_defaults
// reads directly or through the gains, and gives the equipment flags the start that acf_sides
// builds on. The panel step runs for slot 0 only, so other aircraft keep the panel flags they came
// with.
void ACF_autoset(int p)
{
    acf_props_and_flags(p);
    acf_sides(p);
    acf_elements(p);
    if (p == 0) acf_panel(p);
    acf_defaults(p);
    acf_late(p);
}
