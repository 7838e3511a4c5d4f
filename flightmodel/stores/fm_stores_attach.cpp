// Weapon carriage: where a carried store sits and how it points, from its
// rack, the moving part the rack rides on, the gun traverse and the
// aircraft's own pose.
#include "flightmodel/stores/fm_stores_local.h"

#include <cmath>

#include "records/rec_stg.h"

namespace {

// Codes of the part a rack rides on.
constexpr int att_flap = 1, att_slats = 2, att_ail1 = 3, att_ail2 = 4, att_elev = 5, att_rudd = 6,
              att_spo1 = 7, att_spo2 = 8, att_yawb = 9, att_sbrk = 10, att_stab = 11,
              att_gear_first = 12, att_gear_last = 17;
// Wing-type part slots a rack may name (8 + wpn_att_prt).
constexpr int first_wing_part = 8, last_wing_part = 43;

// Held in the order any_to_wrl takes them after the vector: heading, pitch, roll, each sine before
// its cosine.
struct trig {
    float sp, cp, st, ct, sf, cf;
};

trig trig_of(float psi, float the, float phi)
{
    const float r = con.degtorad;
    return {std::sin(psi * r), std::cos(psi * r), std::sin(the * r),
            std::cos(the * r), std::sin(phi * r), std::cos(phi * r)};
}

// Takes v out of a body's own axes into the axes its angles are measured in. The same step serves
// store to airframe and airframe to world; only the angles in t differ.
void turn(const float* v, const trig& t, float* out)
{
    any_to_wrl(v[0], v[1], v[2], &out[0], &out[1], &out[2], t.sp, t.cp, t.st, t.ct, t.sf, t.cf);
}

}  // namespace

// A wpn_att_prt of 0 gives slot 8 and 35 gives slot 43; 36 or a negative value falls outside and
// gives -1, which callers must test before indexing.
int stores_att_part(int p, int en)
{
    const int part = first_wing_part + veh[p].wpn_att_prt[en];
    return (part >= first_wing_part && part <= last_wing_part) ? part : -1;
}

// Pitch in degrees that the moving part adds to the rack. The rudder code ends in the default and
// adds none here, because attach_weapon turns its deflection into heading.
float wpn_att_the(int p, int en)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    const int code = v.wpn_att_con[en];
    // These three read one value for the whole aircraft, so they are answered before a part is
    // looked up. With slat_rat at 0.5 the slats give -60 degrees.
    switch (code) {
    case att_slats:
        return -120.0f * f.slat_rat;
    case att_sbrk:
        return -f.sbrk_rat * v.sbrk_up;
    case att_stab:
        return f.stab_def;
    default:
        break;
    }
    // Codes 12 to 17 read leg entries 67 to 72, again without needing a wing-type part.
    if (code >= att_gear_first && code <= att_gear_last) return f.gear_the[55 + code];
    const int part = stores_att_part(p, en);
    if (part < 0) return 0.0f;  // a rack naming no wing-type part rides on the airframe
    switch (code) {
    case att_flap:
        return f.flap_def[part];
    case att_ail1:
        return -f.ail1_def[part];
    case att_ail2:
        return -f.ail2_def[part];
    case att_elev:
        return -f.elev_def[part];
    case att_spo1:
        return -f.spo1_def[part];
    case att_spo2:
        return -f.spo2_def[part];
    case att_yawb:
        return -f.yawb_def[part];
    default:
        return 0.0f;
    }
}

// Heading 0 looks along -z and grows towards +x, so a forward vector of (1, 0, 0) gives 90
// degrees.
void stores_angles_of(const float* fwd, const float* up, float* psi, float* the, float* phi)
{
    *psi = fltwrap(std::atan2(fwd[0], -fwd[2]) * con.radtodeg, 0.0f, 360.0f);
    *the = std::atan2(fwd[1], pythag(fwd[0], fwd[2])) * con.radtodeg;
    // Roll is what remains of up once this heading and pitch are undone, so it has to come last.
    const float sp = std::sin(*psi * con.degtorad), cp = std::cos(*psi * con.degtorad);
    const float st = std::sin(*the * con.degtorad), ct = std::cos(*the * con.degtorad);
    *phi = std::atan2(cp * up[0] + sp * up[2], ct * up[1] + st * (cp * up[2] - sp * up[0])) * con.radtodeg;
}

void attach_weapon(int p, int en)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    wpn_struct& w = veh[p].wpn[en];

    w.psi_con = v.psi_wpn_att[en];
    w.the_con = v.the_wpn_att[en];
    w.phi_con = v.phi_wpn_att[en];
    // The angles were just reset from the rack, so the traverse does not build up from call to
    // call. A yoke at 0.5 with a 20 degree limit adds 10 degrees.
    if (w.type == 3 && stg.gun_armed) {
        w.psi_con += mnw.YK_roll * w.gun_del_psi_deg_max;
        w.the_con += mnw.YK_ptch * w.gun_del_the_deg_max;
    }

    float psi_k = 0.0f, phi_k = 0.0f;
    const int code = v.wpn_att_con[en];
    if (code == att_rudd) {
        const int part = stores_att_part(p, en);
        if (part >= 0) psi_k = f.rudd_def[part];
    } else if (code >= att_gear_first && code <= att_gear_last) {
        psi_k = f.gear_psi[55 + code];
        phi_k = f.gear_phi[55 + code];
    }
    const float the_k = wpn_att_the(p, en);

    const float fwd0[3] = {0.0f, 0.0f, -1.0f}, up0[3] = {0.0f, 1.0f, 0.0f};
    const trig con_t = trig_of(w.psi_con, w.the_con, w.phi_con);
    const trig part_t = trig_of(psi_k, the_k, phi_k);
    float fwd[3], up[3], tmp[3];
    // The rack angles are applied first and the part's second, since the rack is fixed to the
    // part. Turning vectors is needed because angles of successive rotations cannot simply be
    // added.
    turn(fwd0, con_t, tmp);
    turn(tmp, part_t, fwd);
    turn(up0, con_t, tmp);
    turn(tmp, part_t, up);
    stores_angles_of(fwd, up, &w.psi_acf, &w.the_acf, &w.phi_acf);

    // the store hangs from the rack by its own attachment point
    const trig acf_t = trig_of(w.psi_acf, w.the_acf, w.phi_acf);
    const trig plane_t = {f.sin_psi, f.cos_psi, f.sin_the, f.cos_the, f.sin_phi, f.cos_phi};
    // Negated, so that the store's attachment point lands on the rack. With both level, a point
    // 0.3 above the store's origin and a rack at y -1.0 put the origin at -1.3.
    const float hang[3] = {-w.x_wpn_att, -w.y_wpn_att, -w.z_wpn_att};
    float o[3], world[3];
    turn(hang, acf_t, o);
    o[0] += v.x_wpn_att[en];
    o[1] += v.y_wpn_att[en];
    o[2] += v.z_wpn_att[en];
    turn(o, plane_t, world);
    w.x = float(f.dob_x + world[0]);
    w.y = float(f.dob_y + world[1]);
    w.z = float(f.dob_z + world[2]);

    turn(fwd0, acf_t, tmp);
    turn(tmp, plane_t, fwd);
    turn(up0, acf_t, tmp);
    turn(tmp, plane_t, up);
    stores_angles_of(fwd, up, &w.psi_wrl, &w.the_wrl, &w.phi_wrl);

    // Copied on each call while carried, so a released store starts with the aircraft's motion and
    // integ_weapons has a valid attitude quaternion to go on from.
    w.vx = f.vx;
    w.vy = f.vy;
    w.vz = f.vz;
    w.Prad = f.Prad;
    w.Qrad = f.Qrad;
    w.Rrad = f.Rrad;
    init_quaternion(w.psi_wrl, w.the_wrl, w.phi_wrl, w.q);
    w.i = f.i;
    w.j = f.j;
}
