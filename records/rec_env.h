// The environment of the loaded region `env`.
#pragma once

struct env_struct {
    int planet;                          // 0 Earth, 1 Mars
    float lat_sou, lon_wes;              // south-west corner of the loaded region, degrees
    float lo_z, hi_z;                    // z extent of the loaded region, metres
    float lo_x, hi_x;                    // x extent of the loaded region, metres
    float tow_line_alph, tow_line_beta;  // vertical and horizontal angle of the tow line, degrees
    float mag_var;                       // magnetic variation added to true heading, degrees
    // boats: 0 the carrier, 1 the frigate; local m, degrees, degrees per second
    float boat_x[6], boat_y[6], boat_z[6];
    float boat_the[6], boat_psi[6], boat_phi[6];
    float boat_vthe[6], boat_vpsi[6], boat_vphi[6];

    // ---- surface under the user's aircraft and line ends
    float terrain_ctr[3];                // a point of the surface plane under the last probe, m
    float terrain_nrm[3];                // that plane's normal (x, z: negated slopes for terrain)
    int over_carr, over_frig, over_obs;  // over the carrier, the frigate, an object or runway top
    float obj_y_top;                     // height of that object or runway top, m
    int surf_tex;                        // surface code under the aircraft
    float roughness;                     // bump amplitude factor
    int rwy_wrl_over;                    // runway under the aircraft; -999 for none
    float tow_line[2][3];                // tow hook and far end, world axes, m
    float jet_line[2][3];                // slung-load attachment and the load, world axes, m
    float jet_vel[3];                    // slung-load velocity, world axes, m/s
};

extern env_struct env;

// The boats' fixed figures, shared by their motion, their drawing and the
// deck contact: deck height over the origin per boat slot (m; slots 2 and 5
// hold nothing), the two ships' speeds (m/s), and the carrier's reference
// point over its origin that the landing signals are measured from (m).
inline constexpr float BOAT_DECK_Y[6] = {21.0f, 7.0f, 0.0f, 97.0f, 60.0f, 0.0f};
inline constexpr float SHIP_SPEED[2] = {15.0f, 10.0f};
inline constexpr float CARR_REF_Y = 17.0f;
// The catapult's shuttle at the start of its stroke, in the carrier's axes
// (m: to starboard, up, ahead negative), and its track's angle to starboard
// of the ship's heading (degrees): the start places the towed gear there and
// the hold keeps it there.
inline constexpr float CAT_SHUTTLE_START[3] = {-12.5f, 21.0f, -60.0f};
inline constexpr float CAT_TRACK_OFF_DEG = 2.0f;
