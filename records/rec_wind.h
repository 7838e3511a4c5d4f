// The wind state the weather steps keep between frames.
#pragma once

// The microburst state, kept between frames.
struct burst_struct {
    int type;                    // 0 none, 1 ... 4 the outflow direction
    int on_top;                  // the aircraft is under the downdraft
    float strt_time, stop_time;  // s of mnw.totl_time
    float speed;                 // m/s
    float vertv;                 // m/s, negative down
};
extern burst_struct wind_burst;
// The gust state: targets and lagged values.
struct gust_struct {
    float term_spd_msc, term_dir_true;
    float crnt_spd_msc, crnt_dir_true;
};
extern gust_struct wind_gust;

// The user aircraft and its region as the weather steps read them, taken
// from the flight state at the start of each environment step.
struct wx_acf_struct {
    double lat, lon;     // degrees
    double x, y, z;      // local m (x east, y up, z south)
    double ele;          // m above sea level
    float agl;           // m above the ground
    float terrain_y;     // surface height under it, local m
    float tas;           // true airspeed, m/s
    int windshear_warn;  // its wind-shear warning is on
    float mag_var;       // magnetic variation of the region, degrees (true = magnetic - mag_var)
};
extern wx_acf_struct wx_acf;
