// Computer-flown traffic: no force model, a small state machine per aircraft
// (cruise, to the approach fix, final approach, tow plane) and first-order
// laws for speed, pitch, bank and heading; the position is dead-reckoned in
// double precision.
#include "flightmodel/flightmodel.h"

#include "aircraft/aircraft.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "platform/platform.h"
#include "world/world.h"

#include <cmath>

namespace {

// A value inside -k ... k goes to -k when negative, else to +k.
float trf_push_out(float x, float k)
{
    // Zero counts as positive and becomes +k. The circuit uses this to keep bank and turn radius
    // away from zero while keeping the turn's direction.
    if (x >= -k && x <= k) return (x < 0.0f) ? -k : k;
    return x;
}

bool trf_is_jet(const veh_struct& v) { return v.engn_type[0] == 4 || v.engn_type[0] == 5; }

void trf_tow_plane(flt_struct& f, const veh_struct& v, float terr, float dt)
{
    // Zero up to 25 m/s and full at 26, so wind does not push the aircraft sideways on its ground
    // run.
    const float w = fltlim(f.V_msc - 25.0f, 0.0f, 1.0f);  // wind drift grows in once airborne
    // Acceleration is 2 m/s2 up to 30 m/s, then tapers towards 35. The lower limit of 0 means the
    // law never slows the aircraft.
    if (stg.tow_inprog) f.V_msc += dt * fltlim(0.4f * (35.0f - f.V_msc), 0.0f, 2.0f);
    f.vx = f.V_msc * f.sin_psi + w * atm.wind_X_msc;
    f.vz = -f.V_msc * f.cos_psi + w * atm.wind_Z_msc;
    if (f.V_msc < 25.0f)
        f.dob_y = terr + v.h_eqlbm;
    else
        f.vy = 0.5f * (f.V_msc - 25.0f);
    if (f.V_msc > 34.9f) {
        // two minutes turning right, one straight; a steep turn away after the release
        float bank = (int(std::trunc(mnw.totl_time / 60.0f)) % 3 < 2) ? 15.0f : 0.0f;
        if (!stg.tow_inprog) bank = -45.0f;
        f.phi = (1.0f - 0.2f * dt) * f.phi + 0.2f * dt * bank;
        // Turn rate from bank, g * sin(phi) / V in degrees: 15 degrees at 35 m/s gives about 4.2
        // degrees a second. The speed test above also keeps the divisor well away from zero.
        f.psi = fltwrap(f.psi + con.g * std::sin(f.phi * con.degtorad) * (360.0f / (2.0f * con.pi * f.V_msc)) * dt,
                        0.0f, 360.0f);
    }
}

struct trf_targets {
    float hdg, ptch, bank, turn_rate;
};

// Resting on the ground inside the runway's rectangle (centre R, landing
// direction H).
bool trf_on_runway(const flt_struct& f, const veh_struct& v, float terr, const vec_rwy_struct& r, float Rx,
                   float Rz, float H)
{
    if (f.dob_y > double(terr + v.h_eqlbm) + 0.1) return false;
    const float sH = std::sin(H * con.degtorad), cH = std::cos(H * con.degtorad);
    const float dx = float(f.dob_x) - Rx, dz = float(f.dob_z) - Rz;
    // Local z grows southward, hence the minus sign: along runs in the landing direction and
    // across to its right.
    const float along = dx * sH - dz * cH;
    const float across = dx * cH + dz * sH;
    return std::fabs(along) <= 0.5f * r.len && std::fabs(across) <= 0.5f * r.width;
}

// Modes 1 and 2: the circuit around the traffic runway.
void trf_circuit(int p, flt_struct& f, const veh_struct& v, float terr, float dt, trf_targets& t)
{
    // Indexes without checking; update_with_AI comes here only after trf_runway_known has accepted
    // both indices.
    const vec_apt_struct& apt = vec_apt[msc.ai_apt_wrl_use];
    const vec_rwy_struct& rwy = apt.rwy[msc.ai_rwy_wrl_use];
    const float dtr = con.degtorad;
    const float D6 = 6.0f * con.nmtomtrs;
    const float x = float(f.dob_x), z = float(f.dob_z);
    // At least 1 m/s, because it divides in the angle of attack, turn and pitch formulas below.
    const float Vp = fltlim(f.V_msc, 1.0f, 9999.9f);
    int mode = f.ai_app_mode;

    double rx, ry, rz;
    xdob_xyz_with_latlonel(&rx, &ry, &rz, rwy.lat, rwy.lon, apt.h);
    const float Rx = float(rx), Rz = float(rz);
    const float H = rwy.psi_true + (msc.ai_directn_use < 0 ? 180.0f : 0.0f);
    const bool on_rwy = trf_on_runway(f, v, terr, rwy, Rx, Rz, H);
    // A climb-out close to the airport's height: it keeps the wings level and the gear down until
    // 200 m is gained.
    const bool low = mode == 1 && f.dob_ele - double(apt.h) < 200.0;

    // Distance of the aim point before the runway centre. On final it is 0.45 of the length, so on
    // a 2000 m runway it lies 100 m past the threshold; in mode 1 it is six nautical miles further
    // out.
    const float D = (mode == 1 ? D6 : 0.0f) + 0.45f * rwy.len;
    const float sH = std::sin(H * dtr), cH = std::cos(H * dtr);
    float Tx = Rx - D * sH, Tz = Rz + D * cH;
    // Once on the runway, the aim point shifts 100 m to the right of the landing direction.
    if (on_rwy) {
        Tx += 100.0f * cH;
        Tz += 100.0f * sH;
    }
    // ex is the distance east and ez north, so atan2(ex, ez) is a compass bearing from the
    // aircraft to the aim point.
    const float ex = Tx - x, ez = z - Tz;
    const float dist = std::sqrt(ex * ex + ez * ez);
    const float brg = fltwrap(con.radtodeg * std::atan2(ex, ez), -180.0f, 180.0f);

    // A slope of about 3 degrees to the aim point: 10 km out gives 520 m above the airport.
    float h = fltlim(0.052f * dist, 0.0f, 3000.0f);
    if (mode == 1 && h < 400.0f) h = 400.0f;
    if (on_rwy && h < 50.0f) h = 100.0f;
    float alt = h + apt.h;
    // The terrain floors stop applying near the aim point, where they would hold the aircraft off
    // its slope.
    if (dist > 3.5f * con.nmtomtrs) alt = fltmax2(alt, terr + 300.0f);
    if (dist > 1.0f * con.nmtomtrs) alt = fltmax2(alt, terr);

    // Mode 1 flies straight at the fix. Final turns past the bearing to close on the centreline:
    // with H = 90 and a bearing of 100 it steers 110, and at most 90 degrees off H.
    t.hdg = (mode == 1) ? brg
                        : fltwrap(H + fltlim(2.0f * fltwrap(brg - H, -180.0f, 180.0f), -90.0f, 90.0f), -180.0f, 180.0f);

    const float vref = v.V_ref_ms;
    float spd = 1.5f * vref;
    if (mode == 2) spd = (dist <= 0.1f * D6) ? 0.7f * vref : vref;
    // Eases into the wanted speed: 2 m/s off gives 0.2 m/s2, and 5 m/s or more gives the full 0.5.
    const float a = fltlim(0.1f * std::fabs(f.V_msc - spd), 0.0f, 0.5f);
    if (f.V_msc < spd) f.V_msc += a * dt;
    if (f.V_msc > spd) f.V_msc -= a * dt;
    // Angle of attack goes with the inverse square of speed: 15.5 degrees at 0.7 vref and about
    // 6.3 at vref.
    f.alpha = 18.0f * (0.7f * vref) * (0.7f * vref) / (Vp * Vp) - 2.5f;

    const float g = con.g;
    const float phi_use = trf_push_out(f.phi, 0.01f);
    // The bank is pushed off zero first because its tangent divides here. The signed radius is
    // then at least 500 m, which bounds the turn rate and still tells left from right.
    const float R_now = trf_push_out(Vp * Vp / (g * std::tan(phi_use * dtr)), 500.0f);
    const float R_std = fltmax2((1.5f * vref) * (1.5f * vref) / (g * std::tan(30.0f * dtr)), 1500.0f);
    t.turn_rate = 360.0f * Vp / (2.0f * con.pi * R_now);
    // Pitch is the angle of attack plus the path wanted, because trf_attitude_velocity subtracts
    // alpha again. At 70 m/s a height error of 4.9 m already asks for the full 7 degrees.
    t.ptch = f.alpha + fltlim(100.0f * (alt - float(f.dob_ele)) / Vp, -7.0f, 7.0f);
    // Two degrees of bank per degree of heading error, so 15 degrees off reaches the limit of 30.
    t.bank = low ? 0.0f : fltlim(2.0f * fltwrap(t.hdg - f.psi, -180.0f, 180.0f), -30.0f, 30.0f);
    f.gear_handle = (mode == 2 || low || v.gear_retract == 0) ? 1 : 0;
    f.flap_rqst = (mode == 2) ? 1.0f : 0.0f;

    // passing the point, wrong way on final, a runway too short for a jet
    if (std::fabs(fltwrap(brg - f.psi, -180.0f, 180.0f)) > 90.0f && dist < 2.0f * R_std) mode = (mode == 1) ? 2 : 1;
    // Tested after the switch above, so a final entered facing the wrong way is cancelled in the
    // same call.
    if (mode == 2 && std::fabs(fltwrap(f.psi - H, -180.0f, 180.0f)) > 135.0f) mode = 1;
    if (mode == 2 && v.num_engines > 1 && trf_is_jet(v) && rwy.len < 2000.0f) mode = 1;
    // Speed, gear and flaps were set from the old mode; the new one takes effect on the next call,
    // unless the separation loop changes it first.
    f.ai_app_mode = mode;

    // separation: the lower slot of a close pair goes back out to the fix
    const int n = intlim(flightmodel_imports.planes_to_handle(stg.numacf, 0), 0, FLT_SLOTS);
    for (int j = 0; j < n; j++) {
        if (j == p) continue;
        const flt_struct& o = flt[j];
        const double dx = o.dob_x - f.dob_x, dy = o.dob_y - f.dob_y, dz = o.dob_z - f.dob_z;
        if (!(dx * dx + dy * dy + dz * dz < 500.0 * 500.0)) continue;
        if (j == 0) {
            const float b = con.radtodeg * std::atan2(float(o.dob_x - f.dob_x), float(f.dob_z - o.dob_z));
            if (std::fabs(fltwrap(b - f.psi, -180.0f, 180.0f)) > 45.0f || o.onground_all != 0) continue;
        }
        flt_struct& lower = flt[j < p ? j : p];
        // a tow plane keeps towing
        if (lower.ai_app_mode != 3) lower.ai_app_mode = 1;
    }
}

// The airport index is checked first because the runway list belongs to that airport; an empty
// list gives false.
bool trf_runway_known()
{
    const int a = msc.ai_apt_wrl_use;
    if (a < 0 || a >= int(vec_apt.size())) return false;
    const int r = msc.ai_rwy_wrl_use;
    return r >= 0 && r < int(vec_apt[a].rwy.size());
}

void trf_attitude_velocity(flt_struct& f, const trf_targets& t, float dt)
{
    // The rates lag behind their targets, roll by about two seconds and pitch by a fifth of one,
    // so changes of bank and pitch look gradual.
    f.P = (1.0f - 0.5f * dt) * f.P + 0.5f * dt * fltlim(1.5f * (t.bank - f.phi), -15.0f, 15.0f);
    f.Q = (1.0f - 5.0f * dt) * f.Q + 5.0f * dt * fltlim(1.5f * (t.ptch - f.the), -15.0f, 15.0f);
    f.phi += dt * f.P;
    f.the += dt * f.Q;
    f.psi = fltwrap(f.psi + t.turn_rate * dt, 0.0f, 360.0f);
    const float dtr = con.degtorad;
    // The path angle is pitch less angle of attack. It uses the angles just advanced, so velocity
    // and attitude agree within the frame.
    const float gamma = (f.the - f.alpha) * dtr;
    const float psi = f.psi * dtr;
    f.vx = f.V_msc * std::sin(psi) * std::cos(gamma);
    f.vy = f.V_msc * std::sin(gamma);
    f.vz = -f.V_msc * std::cos(psi) * std::cos(gamma);
}

}  // namespace

// Moves one traffic slot by one frame: place it again if needed, find the ground, set velocity and
// attitude by mode, then integrate. Slot 0 is the user's aircraft and is refused.
void update_with_AI(int p)
{
    if (p == 0) {
        MACIBM_alert(0, "I cannot do aupdate_with_AI with p==0!", "", "", "", ALERT_FATAL);
        return;
    }
    if (p < 0 || p >= FLT_SLOTS) return;
    flt_struct& f = flt[p];
    const veh_struct& v = veh[p];
    const float dt = mnw.prd_FM;

    // A tow plane is exempt, since it may stand still or leave the box around the user without
    // being placed anew.
    if (f.ai_app_mode != 3) {
        const float x = float(f.dob_x), z = float(f.dob_z);
        const float ux = float(flt[0].dob_x), uz = float(flt[0].dob_z);
        const bool near = x >= ux - max_dis_traff && x <= ux + max_dis_traff && z >= uz - max_dis_traff &&
                          z <= uz + max_dis_traff;
        if (!near || f.V_msc < 0.01f) flightmodel_imports.init_flt_p_other_ai(p);
    }

    // outside the loaded region the traffic flies over a virtual ground
    float terr = 1000.0f;
    // Read afresh, not taken from the test above, because the init call is given this slot and may
    // change it.
    const float x = float(f.dob_x), z = float(f.dob_z);
    if (ret_xz_inreg(x, z)) {
        float u, w, s;
        terr = find_local_y(x, z, &u, &w, &s, &f.i, &f.j, 0);
    }

    if (f.ai_app_mode == 3) {
        trf_tow_plane(f, v, terr, dt);
    } else {
        // Cruise defaults: present heading, level pitch and bank, no turn. trf_circuit overwrites
        // them all.
        trf_targets t = {f.psi, 0.0f, 0.0f, 0.0f};
        if (f.dob_y < double(terr + v.h_eqlbm)) {
            f.dob_y = terr + v.h_eqlbm;
            f.vy = 0.0f;
        }
        // without a runway to fly to, the circuit modes cruise
        const bool circuit = (f.ai_app_mode == 1 || f.ai_app_mode == 2) && trf_runway_known();
        if (circuit) {
            trf_circuit(p, f, v, terr, dt, t);
        } else {
            // Cruise only corrects upwards, when less than 500 m above the ground: 14 m low at 100
            // m/s asks for 7 degrees. Higher up it flies level.
            const float dh = terr + 500.0f - float(f.dob_y);
            if (dh > 0.0f) t.ptch = fltlim(50.0f * dh / fltlim(f.V_msc, 1.0f, 9999.9f), -7.0f, 7.0f);
        }
        trf_attitude_velocity(f, t, dt);
    }

    f.dob_x += f.vx * dt;
    f.dob_y += f.vy * dt;
    f.dob_z += f.vz * dt;
    // Rebuilt from the angles after both the tow and the normal branch have set them, so that q
    // matches them.
    init_quaternion(f.psi, f.the, f.phi, f.q);

    // One decision drives all five lights: on when lite_rat_on passes its threshold, and for jets
    // also whenever dob_y is below 3000.
    const int lit = (ren.lite_rat_on > REN_LITES_ON_RAT || (trf_is_jet(v) && f.dob_y < 3000.0)) ? 1 : 0;
    f.nav_lite = f.bea_lite = f.str_lite = f.lan_lite = f.tax_lite = lit;
}
