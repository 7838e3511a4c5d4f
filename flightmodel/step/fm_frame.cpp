// One frame of one aircraft slot: the motion its update type selects, then
// what every slot gets (deflections, attached weapons, geographic position,
// network snapshots, particles, lights, propeller discs), then the user's
// cockpit sounds.
#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "platform/platform.h"

namespace {

constexpr int frame_weapon_slots = 24;
// Peer slots: 0 ... 8 multiplayer peers, 9 ... 13 external monitors,
// 14 ... 17 this copy's own roles towards a master, 18 an instructor station.
constexpr int frame_last_player_peer = 8;
constexpr int frame_first_role_peer = 14;
constexpr int frame_last_role_peer = 17;
constexpr int frame_last_snap_peer = 18;
// Above this a propeller is drawn turning slowly instead of strobing.
constexpr float frame_fast_disc_rad = 15.0f;
constexpr float frame_fast_disc_deg = 180.0f;

void frame_motion(int p)
{
    const int type = flt[p].update_type;
    const bool replay = mnw.replay_mode != 0;
    if (type == 2) update_with_net(p);
    if (type == 0 && !replay) update_with_fullsim1(p);
    if (type == 0 && replay) update_with_replay();
    // computer-flown aircraft stand still while the recording plays
    if (type == 1 && !replay) update_with_AI(p);
}

void frame_weapons(int p)
{
    const veh_struct& v = veh[p];
    for (int w = 0; w < frame_weapon_slots; w++) {
        const wpn_struct& x = v.wpn[w];
        const bool in_flight = x.free_flyer != 0 && x.action_mode != 0;
        if (x.type != 0 && !in_flight) attach_weapon(p, w);
    }
}

void frame_geo_position(flt_struct& f)
{
    xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
    f.dob_lon = dobwrap(f.dob_lon, -180.0, 180.0);
    f.dat_x = float(f.dob_x);
    f.dat_y = float(f.dob_y);
    f.dat_z = float(f.dob_z);
    f.dat_lat = float(f.dob_lat);
    f.dat_lon = float(f.dob_lon);
    f.dat_ele = float(f.dob_ele);
}

// The user's aircraft goes to every peer 20 times a second; the others go
// once a second, and only to the monitors and the instructor station.
void frame_snapshots(int p)
{
    if (!(p == 0 ? mnw.puff20 : mnw.puff1)) return;
    for (int k = 0; k <= frame_last_snap_peer; k++) {
        if (!net.use_ip[k] || !net.got_ip[k]) continue;
        if (k <= frame_last_player_peer && p != 0) continue;
        if (k >= frame_first_role_peer && k <= frame_last_role_peer) continue;
        snap_save(&net_snap, p);
        flightmodel_imports.net_send("SNAP", reinterpret_cast<char*>(&net_snap), SNAP_RECORD_BYTES, k);
    }
}

// The user's electrical supply switches the lights of every slot.
void frame_lights(int p, flt_struct& f, bool powered)
{
    // one flash of a fifteenth of a second each second, slot p earlier by p fifteenths
    f.str_inflash = (f.str_lite != 0 && powered && intround(mnw.totl_time * 15.0f + float(p)) % 15 == 0) ? 1 : 0;
    f.bea_alpha = (f.bea_lite != 0 && powered) ? pulse(float(p) * 1.5f) : 0.0f;
}

bool frame_has_disc(int engn_type)
{
    switch (engn_type) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 8:
    case 7: return true;
    default: return false;
    }
}

void frame_discs(int p, flt_struct& f)
{
    const veh_struct& v = veh[p];
    for (int e = 0; e < FLT_ENGINES; e++) {
        if (!frame_has_disc(v.engn_type[e])) continue;
        const float w = f.POINT_tac_rad[e];
        const float rate = (w < frame_fast_disc_rad) ? w * con.radtodeg : frame_fast_disc_deg;
        f.tire_rotation[e] = fltwrap(f.tire_rotation[e] - mnw.prd_FM * rate * v.prop_dir[e], 0.0f, 360.0f);
    }
}

}  // namespace

void PLANE_math_in_flight(int p)
{
    flt_struct& f = flt[p];
    frame_motion(p);
    update_def_angles(p);
    if (f.update_type == 0 && mnw.replay_mode == 0) update_with_fullsim2(p);
    // the user's own weapons move with its integrator
    if (p > 0) frame_weapons(p);
    frame_geo_position(f);
    frame_snapshots(p);
    if (mnw.puff40) FM_puff_effects(p);

    const bool powered = tot_volt_avail() > 0.1f;
    frame_lights(p, f, powered);
    frame_discs(p, f);

    if (p != 0) return;
    if (!stg.avionics || !powered) return;
    morse.manage();
    FM_aural_cues();
}
