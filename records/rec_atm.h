// The weather `atm`.
#pragma once

// The real-weather download under way (platform/io/io_net.h).
class HTTPClient;

// The highest sea the weather window sets: 20 ft of wave height, in metres.
// A value from a file or a peer is held to 0 ... this.
constexpr float ATM_WAVE_HEIGHT_MAX = 20.0f * 0.3048f;
// Runway friction codes 0 (dry) ... this, as every writer holds them.
constexpr int ATM_RWAY_FRIC_MAX = 2;

struct atm_struct {
    int cld_type[2];
    float tops_h_MSL[2];
    float base_h_MSL[2];
    float vis_sky;  // visibility, nautical miles

    // the weather set-up the preference files keep
    float set_wind_alt_mtrs[3];                  // wind layer altitudes, m
    float set_wind_dir_mag[3];                   // wind direction (from), degrees magnetic
    float set_wind_spd_kts[3];                   // wind speed, kt
    float set_shear_dir[3];                      // gust direction spread, degrees
    float set_shear_spd_kts[3];                  // gust speed, kt
    float set_turb_inc[3];                       // turbulence 0 ... 9
    int download_rwz;                            // download the real-weather file
    int use_rwz;                                 // use real weather
    float rwz_check_minutes;                     // interval between real-weather checks, min
    float rwz_max_vis_nm;                        // upper limit of reported visibility, nm
    float rain_set, tstm_set;                    // rain and thunderstorm settings 0 ... 1
    float wind_tbl;                              // windiness 0 ... 1
    float burst_prob;                            // microburst likelihood 0 ... 1
    float vis_rep;                               // set visibility, m
    float wave_height, wave_length, wave_speed;  // water waves: m, m, m/s
    int wave_dir;                                // wave direction, degrees
    float wave_length_to_height;
    int meteorite_code;
    int rway_fric_code;  // 0 dry, 1 and 2 wetter runways
    int rway_patchy;
    float therm_prt;      // share of the area with thermals
    float therm_vvi_fpm;  // thermal climb rate, ft/min
    float therm_alt_ft;   // thermal top, ft
    int plot_aurora;
    char weather_seed;  // seed of the cloud-field generator

    // what the environment step derives every frame
    float vis_frmult;        // visibility multiplier of the frame-rate governor
    float vis_ground;        // visibility of the terrain drawing, m
    float rate_change;       // -1 ... 1: positive improves the weather, 0 keeps it
    float dewp_sea_C;        // dew point at sea level, deg C
    float now_wind_spd_kts;  // the layer values at the user aircraft
    float now_wind_dir_mag;
    float now_shear_spd_kts;
    float now_shear_dir_deg;
    float now_turb_inc;
    int prim_layer;                                  // the cloud layer of the higher type
    float wind_X_msc, wind_Y_msc, wind_Z_msc;        // wind at the aircraft, local m/s, gusts included
    float wind_dir_true;                             // where that wind comes from, degrees true
    float wind_spd_msc;                              // its horizontal speed, 0 ... 999 m/s
    float level_rat_amb;                             // cloud density around the aircraft (lagged)
    float rain_rat_amb, hail_rat_amb, snow_rat_amb;  // precipitation at the aircraft (lagged)
    float strike_stop_time;                          // the lightning strike of the renderer
    float strike_distance;
    float strike_alpha;
    float strike_xyz[3][200][3];

    // the real-weather download
    HTTPClient* rwz_download_object;  // owned; the download under way, or null
    int has_rwz;                      // the last reading found a station
    float rwz_next_check_time;        // s of mnw.real_time
    float rwz_percent_downloaded;     // 0 ... 100
};

extern atm_struct atm;
