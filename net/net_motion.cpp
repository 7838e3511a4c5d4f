// The motion platform's record, sent to slot 19 every frame.
#include <cstring>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_net.h"

// Sends the state of aircraft 0 to slot 19 as one of two float records. mnw.is_veritor picks the
// 14-float VRTR record, otherwise the 7-float MOTI one goes out. The chosen record is copied to
// its global array and to a local buffer, and NET_send gets the buffer.
float motion_dat[7];
float veritor_dat[14];

namespace {

// Both comparisons are false for a NaN, so a NaN comes back unchanged rather than as a bound.
float limit(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

void motion_platform()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float fade = limit(0.2f * f.V_msc, 0.0f, 1.0f);  // accelerations fade in over 5 m/s
    const float ground = f.onground_any != 0 ? 1.0f : 0.0f;
    // Added to the ground flag this leaves four distinct values: 0 in the air, 1 on the ground, 10
    // and 11 the same with a gear part between 0.01 and 0.99.
    float moving = 0.0f;
    for (int g = 67; g <= 69; g++)
        if (!(v.gear_deploy[g] < 0.01f) && !(v.gear_deploy[g] > 0.99f)) moving = 10.0f;

    // the send turns the bytes in place: the records keep the values sent
    if (mnw.is_veritor) {
        const float rec[14] = {-990.0f,
                               f.V_msc * con.msctokts,
                               f.alpha,
                               limit(f.Qdot, -30.0f, 30.0f),
                               limit(f.Rdot, -30.0f, 30.0f),
                               limit(f.Pdot, -30.0f, 30.0f),
                               -f.g_side * con.mtrstoft,
                               f.g_nrml * con.mtrstoft * fade,
                               f.g_axil * con.mtrstoft * fade,
                               ground + moving,
                               f.the,
                               f.beta,
                               f.phi,
                               (float)mnw.key_pressed};
        std::memcpy(veritor_dat, rec, sizeof rec);
        char buf[sizeof rec];
        std::memcpy(buf, rec, sizeof rec);
        NET_send("VRTR", buf, (int)sizeof buf, 19);
    } else {
        const float rec[7] = {f.the, f.psi, f.phi, f.g_side, f.g_nrml, f.g_axil, (float)mnw.key_pressed};
        std::memcpy(motion_dat, rec, sizeof rec);
        char buf[sizeof rec];
        std::memcpy(buf, rec, sizeof rec);
        NET_send("MOTI", buf, (int)sizeof buf, 19);
    }
}
