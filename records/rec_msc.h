// The miscellany `msc`: the airport selection and the pilot logbook.
#pragma once

// Situation ids of a flight start and the start kinds of an airport start.
inline constexpr int START_AIRPORT = 608;
inline constexpr int START_POSITION = 1200;
inline constexpr int START_RAMP = 600;
inline constexpr int START_RUNWAY = 601;
inline constexpr int START_SHORT_FINAL = 602;
inline constexpr int START_LONG_FINAL = 603;

// Entries a logbook holds.
constexpr int LOG_ENTRIES = 5000;

// Miscellany: the airport selection and the pilot logbook.
struct msc_struct {
    char apt_id_str[5];
    int loc_apt_wrl;  // index into vec_apt
    int loc_apt_lcl;
    int plt_apt_wrl;
    int lcl_rwy_ram;
    int backwards;
    char log_pilot[40];  // the logbook's file name

    // the pilot logbook: entries 0 ... log_index (-1 none), the last the
    // current flight's
    int log_index;
    int log_date[LOG_ENTRIES];  // (year - 2000) x 10000 + month x 100 + day
    char log_tail[LOG_ENTRIES][7];
    char log_acft[LOG_ENTRIES][40];  // aircraft file name without its extension
    char log_depa[LOG_ENTRIES][5];   // departure airport identifier
    char log_dest[LOG_ENTRIES][5];   // destination airport identifier
    int log_numb_land[LOG_ENTRIES];
    float log_flit_time[LOG_ENTRIES];  // flight time, hours
    float log_nigt_time[LOG_ENTRIES];  // night time, hours
    float log_inst_time[LOG_ENTRIES];  // instrument time, hours
    float log_xcnt_time[LOG_ENTRIES];  // cross-country time, hours
    int show_hotspots;                 // draw the panel's click regions
    int ai_flys;                       // the computer flies the user's aircraft
    int ai_views;                      // the computer picks the views
    float crash_damp_timeout;          // total time until which the flight model damps after a crash, s
    int stab_ptch_test;                // stability test: 0 idle, 2 requested, 1 offset applied
    int stab_hdng_test;
    float radio_busy_fac;  // 0 ... 1: how busy the radio of the loaded region is

    // the airport and runway the computer-flown traffic uses
    int ai_apt_wrl_use;  // index into vec_apt
    int ai_rwy_wrl_use;  // index into its runways
    int ai_directn_use;  // negative: landing in the runway's reverse direction
    int checklist_now;   // checklist line being shown
    int checklist_max;   // checklist lines loaded, at most the last index (199)
};

extern msc_struct msc;
