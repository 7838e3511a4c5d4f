// The moving parts of the undercarriage and the engines: gear legs extending
// and retracting, wheel positions, gear doors, tilting nacelles and discs
// with their thrust points, the throttle and afterburner lags and the blade
// pitch of tail rotors and differential collective.
#include "flightmodel/parts/fm_parts_local.h"

#include <cmath>

#include "records/rec_net.h"

// ---------------------------------------------------------------------------
// Gear
// ---------------------------------------------------------------------------
void parts_gear_extension(int p)
{
    veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    if (!v.gear_retract) return;  // fixed gear keeps what the flight start gave it
    // The squat switch: while a leg that is down carries weight no leg
    // moves up, so the gear handle raised on the ground raises nothing.
    bool squat = false;
    for (int en = 67; en <= 72; en++)
        if (have_this_part(p, en, 6) && v.gear_deploy[en] >= 1.0f && f.tire_vrt_frc_veh[en] > 0.0f) squat = true;
    if (squat && !f.gear_handle) return;
    for (int en = 67; en <= 72; en++) {
        if (!have_this_part(p, en, 6) || f.fail_stat[en - 35] == 6) continue;
        // one random factor per leg, changed once a second: the legs of one
        // aircraft never move quite in step
        const float t = mnw.totl_time + float(en);
        int idx = (t >= 0.0f) ? int(std::fmod(t, float(randrat_dim))) : 0;
        if (idx < 0 || idx >= randrat_dim) idx = 0;
        const float factor = randrat[idx] + 0.5f;
        // a cycle time of 0 from the file means the leg moves at once
        const float cyctim = v.gear_cyctim[en];
        const float step = (cyctim > 0.0f) ? (mnw.prd_FM / cyctim) * factor : 1.0f;
        const float g = f.gear_handle ? v.gear_deploy[en] + step : v.gear_deploy[en] - step;
        v.gear_deploy[en] = fltlim(g, 0.0f, 1.0f);
    }
}

void parts_gear_geometry(int p)
{
    veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const float d = con.degtorad;
    const float cos_the_eq = std::cos(v.the_eqlbm * d);
    for (int en = 67; en <= 72; en++) {
        if (!have_this_part(p, en, 5)) continue;
        const float g = v.gear_deploy[en];
        v.gear_latN[en] = v.gear_latR[en] + g * (v.gear_latE[en] - v.gear_latR[en]);
        v.gear_lonN[en] = v.gear_lonR[en] + g * (v.gear_lonE[en] - v.gear_lonR[en]);
        v.gear_axiN[en] = v.gear_axiR[en] + g * (v.gear_axiE[en] - v.gear_axiR[en]);
        const float len = v.gear_leglen[en] - (1.0f - g) * v.strut_comp[en];
        const float lat = v.gear_latN[en] * d, lon = v.gear_lonN[en] * d;
        v.gear_xnodef[en] = v.Xarm[en] + len * std::sin(lat) * std::cos(lon);
        v.gear_ynodef[en] = v.Yarm[en] - len * std::cos(lat) * std::cos(lon) - v.gearstatdef[en] * g * cos_the_eq;
        v.gear_znodef[en] = v.Zarm[en] - len * std::sin(lon);
        const float dx = v.gear_xnodef[en] - v.Xarm[en];
        const float dy = v.gear_ynodef[en] - v.Yarm[en];
        const float dz = v.gear_znodef[en] - v.Zarm[en];
        f.gear_psi[en] = std::atan2(dx, -dz) * con.radtodeg;
        f.gear_the[en] = std::atan2(dy, std::sqrt(dx * dx + dz * dz)) * con.radtodeg;
        f.gear_phi[en] = 0.0f;
    }
}

void parts_gear_doors(int p)
{
    veh_struct& v = veh[p];
    for (int d = 0; d < 10; d++) {
        const int typ = v.gear_door_typ[d];
        if (typ < 1 || typ > 3) continue;
        // the door follows the nearest leg in plan view; the lower slot wins a tie
        int use = 67;
        float min_dis = 9.9e9f;
        for (int en = 67; en <= 72; en++) {
            if (!have_this_part(p, en, 5)) continue;
            const float dz = v.Zarm[en] - v.gear_door_loc[d][2];
            const float dx = v.Xarm[en] - v.gear_door_loc[d][0];
            const float dis = std::sqrt(dz * dz + dx * dx);
            if (dis < min_dis) {
                min_dis = dis;
                use = en;
            }
        }
        const float g = v.gear_deploy[use];
        const float E = v.gear_door_ext_ang[d], R = v.gear_door_ret_ang[d];
        float a;
        if (typ == 1)
            a = R + (g / 0.2f) * (E - R);  // open in the first fifth, then stays open
        else if (typ == 2)
            a = R + g * (E - R);
        else if (g <= 0.5f)
            a = R + (g / 0.2f) * (E - R);  // open for the legs to pass, shut at both ends
        else
            a = R + ((g - 1.0f) / -0.2f) * (E - R);
        v.gear_door_ang_now[d] = fltlim(a, fltmin2(E, R), fltmax2(E, R));
    }
}

// ---------------------------------------------------------------------------
// Thrust lines
// ---------------------------------------------------------------------------
namespace {

// An engine hidden at full tilt still follows the vector ratio, so that it
// comes back into view when the nacelles tilt down again.
bool parts_engine_follows_vector(int p, int e)
{
    return flt[p].fail_stat[62 + e] != 6 && e < veh[p].num_thrustpoints;
}

float parts_tilt_between(float lo, float hi, float rat)
{
    return fltlim(lo + rat * (hi - lo), fltmin2(lo, hi), fltmax2(lo, hi));
}

}  // namespace

float parts_thrust_lines(int p)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const float d = con.degtorad;
    const float nace_add = parts_tilt_between(v.vect_min_nace, v.vect_max_nace, f.vect_rat);
    const float disc_add = parts_tilt_between(v.vect_min_disc, v.vect_max_disc, f.vect_rat);
    for (int e = 0; e < FLT_ENGINES; e++) {
        if (!parts_engine_follows_vector(p, e)) continue;
        const bool vectored = v.inc_vect[e][0] != 0;
        f.vert_nace_cant_vector[e] = v.vert_cant_init[e] + (vectored ? nace_add : 0.0f);
        f.vert_disc_cant_vector[e] = v.vert_cant_init[e] + (vectored ? disc_add : 0.0f);

        // the thrust point swings about the nacelle's pivot
        const float n = f.vert_nace_cant_vector[e] * d;
        f.POINT_XYZ[e][0] = v.Xarm[e];
        f.POINT_XYZ[e][1] = v.Yarm[e] - v.vectarmZ * std::sin(n) + v.vectarmY * std::cos(n);
        f.POINT_XYZ[e][2] = v.Zarm[e] + v.vectarmZ * std::cos(n) + v.vectarmY * std::sin(n);

        float vert_add = 0.0f, side_add = 0.0f;
        if (v.prop_type[e] != 6) {
            const float s = std::sin(f.vert_disc_cant_vector[e] * d);
            const float c = std::cos(f.vert_disc_cant_vector[e] * d);
            const float sx = fm_sgn(f.POINT_XYZ[e][0]);
            const float sy = fm_sgn(f.POINT_XYZ[e][1]);
            const float sz = fm_sgn(f.POINT_XYZ[e][2]);
            // the "_00" terms act with the disc upright, the "_90" ones with it tilted flat
            if (v.phase_ptch_tvect_in_at_00) vert_add -= v.tvec_ptch * f.FC_ptch * sz * c;
            if (v.phase_roll_tvect_in_at_00) vert_add -= v.tvec_roll * f.FC_roll * sx * c;
            if (v.phase_hdng_tvect_in_at_00) side_add -= v.tvec_hdng * f.FC_hdng * sz * c;
            if (v.phase_ptch_tvect_in_at_90) vert_add += v.tvec_ptch * f.FC_ptch * sy * s;
            if (v.phase_roll_tvect_in_at_90) side_add += v.tvec_roll * f.FC_roll * sy * s;
            if (v.phase_hdng_tvect_in_at_90) vert_add += v.tvec_hdng * f.FC_hdng * sx * s;
        }
        f.vert_disc_cant_cyclic[e] = vert_add + f.vert_disc_cant_vector[e] + f.cyclic_elev_disc_tilt[e];
        f.side_disc_cant_cyclic[e] = side_add + v.side_cant_init[e] + f.cyclic_ailn_disc_tilt[e];
    }
    return nace_add;
}

// ---------------------------------------------------------------------------
// Throttles and afterburners
// ---------------------------------------------------------------------------
void parts_throttle_lag(int p)
{
    if (net.getting_thro) return;  // the plug-in sets the throttles itself
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const int n = intlim(v.num_engines, 0, FLT_ENGINES);
    for (int e = 0; e < n; e++) {
        const float s = std::sin(f.vert_disc_cant_vector[e] * con.degtorad);
        const float c = std::cos(f.vert_disc_cant_vector[e] * con.degtorad);
        float del_thro = 0.0f;
        if (std::fabs(v.Zarm[e]) > 0.01f) del_thro -= v.diff_thro_ptch * f.FC_ptch * fm_sgn(v.Zarm[e]) * s;
        if (std::fabs(v.Xarm[e]) > 0.01f) {
            del_thro -= v.diff_thro_roll * f.FC_roll * fm_sgn(v.Xarm[e]) * s;
            del_thro -= v.diff_thro_hdng * f.FC_hdng * fm_sgn(v.Xarm[e]) * c;
        }
        const float term =
            fltlim(fltmin2(f.CONT_thro_ref[e] + del_thro, fadec_throttle_limit(p, e)), 0.0f, v.throt_max_FWD);
        const int t = v.engn_type[e];
        const float travel = (t == 4 || t == 5) ? v.throt_time_jet : v.throt_time_prop;
        // up at most at full travel per travel time; down at once; a travel
        // time of 0 from the file follows the lever at once both ways
        f.CONT_thro_use[e] = (travel > 0.0f) ? fltmin2(f.CONT_thro_use[e] + mnw.prd_FM / travel, term) : term;
    }
}

void parts_burner_lag(int p)
{
    flt_struct& f = flt[p];
    const int n = intlim(veh[p].num_engines, 0, FLT_ENGINES);
    for (int e = 0; e < n; e++) {
        const float step = 0.5f * mnw.prd_FM;  // two seconds from off to full
        f.ENGN_burner_rat[e] = fltlim(f.ENGN_burner_rat[e] + (f.ENGN_burner_on[e] ? step : -step), 0.0f, 1.0f);
    }
}

// ---------------------------------------------------------------------------
// Blade pitch
// ---------------------------------------------------------------------------
void parts_blade_pitch(int p)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const int n = intlim(v.num_thrustpoints, 0, FLT_ENGINES);
    // the main rotor's collective, which a tail rotor may follow
    float coll_rat = 0.0f;
    for (int e = 0; e < n; e++) {
        if (v.prop_type[e] != 3) continue;
        const float span = v.max_pitch[e] - v.min_pitch[e];
        coll_rat = (span == 0.0f) ? 0.5f : fltlim((f.POINT_pitch_deg_ref[e] - v.min_pitch[e]) / span, 0.0f, 1.0f);
    }
    const float d = con.degtorad;
    for (int e = 0; e < n; e++) {
        const float lo = v.min_pitch[e], hi = v.max_pitch[e];
        if (v.prop_type[e] == 5) {
            const float h = (f.FC_hdng + 1.0f) * 0.5f;
            // the pedal pushes the pitch the way that yaws the nose, whichever way the rotor turns
            const float pitch = (v.prop_dir[e] <= 0.0f) ? lo + h * (hi - lo) : hi + h * (lo - hi);
            f.POINT_pitch_deg_ref[e] = coll_rat * v.tail_with_coll + fltlim(pitch, fltmin2(lo, hi), fltmax2(lo, hi));
            f.POINT_pitch_deg_use[e] = f.POINT_pitch_deg_ref[e];
        } else {
            const float s = std::sin(f.vert_disc_cant_vector[e] * d);
            const float c = std::cos(f.vert_disc_cant_vector[e] * d);
            f.POINT_pitch_deg_use[e] = f.POINT_pitch_deg_ref[e] -
                                       v.diff_coll_with_roll * f.FC_roll * s * fm_sgn(v.Xarm[e]) -
                                       v.diff_coll_with_hdng * f.FC_hdng * c * fm_sgn(v.Xarm[e]) -
                                       v.diff_coll_with_ptch * f.FC_ptch * s * fm_sgn(v.Zarm[e]);
        }
    }
}
