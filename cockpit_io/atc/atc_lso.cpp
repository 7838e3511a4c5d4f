// The carrier's landing signal officer: one call when the aircraft enters
// the groove, then one correction per call while it stays in it. He
// watches the aircraft itself, from the point over the carrier's origin
// the landing aid is set up for, wherever the camera is.
#include "cockpit_io/atc/atc_local.h"

#include <cmath>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "world/world.h"

namespace {

// The cockpit type of the jets the officer's angle-of-attack band was made
// for: they fly the carrier's approach on that angle.
constexpr int LSO_AOA_COCKPIT = 2;
// Any other aircraft is judged by its own approach speed, 1.3 times its
// landing stall speed: fast more than 10 kt above it, slow more than 5 kt
// below, the band of a stabilised approach. Its approach angle of attack may
// lie anywhere (a light single's is about 4 degrees), so that the jets'
// band would call it fast all the way down.
constexpr float LSO_FAST_KT = 10.0f, LSO_SLOW_KT = 5.0f;

void lso_speed(bool* fast, bool* slow)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (v.cockpit_type == LSO_AOA_COCKPIT) {
        *fast = f.alpha < 6.0f;
        *slow = f.alpha > 12.0f;
        return;
    }
    const float vref_kt = v.V_ref_ms / con.ktstomsc;
    *fast = f.v_ind_kts > vref_kt + LSO_FAST_KT;
    *slow = f.v_ind_kts < vref_kt - LSO_SLOW_KT;
}

}  // namespace

void LSO_respond()
{
    const flt_struct& f = flt[0];
    const float dx = float(f.dob_x - double(env.boat_x[0]));
    const float dy = float(f.dob_y - double(env.boat_y[0]) - double(CARR_REF_Y));
    const float dz = float(f.dob_z - double(env.boat_z[0]));
    const float dis = con.mtrstonm * std::sqrt(dx * dx + dz * dz);
    const float bearing = std::atan2(-dx, dz) * con.radtodeg;
    const float gs = std::atan2(dy, dis * con.nmtomtrs) * con.radtodeg;
    const float landing_hdg = env.boat_psi[0] - 8.0f;
    const float delbrng = fltwrap(bearing - landing_hdg, -180.0f, 180.0f);
    const float delpsi = fltwrap(flt[0].psi - landing_hdg, -180.0f, 180.0f);

    if (!ret_xz_inreg(env.boat_x[0], env.boat_z[0])) return;

    const bool in_groove = std::fabs(delbrng) < 15.0f && std::fabs(delpsi) < 15.0f && gs >= 1.0f && gs <= 9.0f &&
                           dis >= 0.1f && dis <= 5.0f;
    if (!in_groove) {
        atc.car_in_groove = 0;
        return;
    }
    if (!atc.car_in_groove) {
        std::string s = "Call the ball, I L S 1 0 8 point 0 0, heading ";
        app_heading_string(&s, (int)landing_hdg, 1);
        SPEECH_speakstring(s, 1);
        atc.car_in_groove = 1;
        return;
    }
    if (veh[0].has_collective) return;

    bool fast, slow;
    lso_speed(&fast, &slow);
    const bool high = gs > 6.0f, low = gs < 2.0f;
    const bool right = delbrng > 3.0f, left = delbrng < -3.0f;
    const char* call = nullptr;
    if (dis < 0.25f) {
        if (high || low) call = "Wave Off!";
        else if (fast) call = "Attitude!";
    } else if (high) {
        call = "Power Off";
    } else if (low) {
        call = "Power";
    } else if (fast) {
        call = "Power Off";
    } else if (slow) {
        call = "Power";
    } else if (right) {
        call = "Right for line up";
    } else if (left) {
        call = "Come left";
    }
    if (call) SPEECH_speakstring(call, 1);
}
