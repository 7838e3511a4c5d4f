// The environment of the loaded region `env`.
#pragma once

struct env_struct {
    int planet;              // 0 Earth, 1 Mars
    float lat_sou, lon_wes;  // south-west corner of the loaded region, degrees
    float lo_z, hi_z;        // z extent of the loaded region, metres
    float lo_x, hi_x;        // x extent of the loaded region, metres
    float tow_line_alph, tow_line_beta;   // vertical and horizontal angle of the tow line, degrees
    float mag_var;           // magnetic variation added to true heading, degrees
    // boats: 0 the carrier, 1 the frigate; local m, degrees, degrees per second
    float boat_x[6], boat_y[6], boat_z[6];
    float boat_the[6], boat_psi[6], boat_phi[6];
    float boat_vthe[6], boat_vpsi[6], boat_vphi[6];

    // ---- surface under the user's aircraft and line ends
    float terrain_ctr[3];    // a point of the surface plane under the last probe, m
    float terrain_nrm[3];    // that plane's normal (x, z: negated slopes for terrain)
    int over_carr, over_frig, over_obs;   // over the carrier, the frigate, an object or runway top
    float obj_y_top;         // height of that object or runway top, m
    int surf_tex;            // surface code under the aircraft
    float roughness;         // bump amplitude factor
    int rwy_wrl_over;        // runway under the aircraft; -999 for none
    float tow_line[2][3];    // tow hook and far end, world axes, m
    float jet_line[2][3];    // slung-load attachment and the load, world axes, m
    float jet_vel[3];        // slung-load velocity, world axes, m/s
};

extern env_struct env;
