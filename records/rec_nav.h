// The cockpit's radios, displays and autopilot of the user's aircraft `nav`.
#pragma once

// Entries of the FMS flight plan.
constexpr int FMS_ENTRIES = 100;

// Receiver slots of the radio arrays: 0 NAV 1, 1 NAV 2, 2 ADF 1, 3 ADF 2,
// 4 GPS, 5 the stand-alone DME; COM arrays use 0 and 1.
constexpr int NAV_SLOTS = 6;
constexpr int NAV_ID_DIM = 500;

// The cockpit's radios, displays and autopilot for the user's aircraft.
// NAV, DME and COM frequencies in hundredths of a MHz (11170 = 111.70),
// ADF frequencies in kHz; every autopilot mode field holds 9 for off.
struct nav_struct {
    // radios and what they receive this frame
    int power[NAV_SLOTS];  // each slot's radio switched on
    int Nfreq[NAV_SLOTS];  // tuned frequency
    int NfreqSTDBY[NAV_SLOTS];
    int Cfreq[NAV_SLOTS];  // COM 1 and 2
    int CfreqSTDBY[NAV_SLOTS];
    char nav_id[NAV_SLOTS][NAV_ID_DIM];                          // identifier of the station received
    int nav_type[NAV_SLOTS];                                     // 0 none, 2 NDB, 3 VOR, 4, 5 localizer, 12 DME, 22 GPS
    int has_dme[NAV_SLOTS];                                      // a DME is received on the frequency
    float X_nav[NAV_SLOTS], Y_nav[NAV_SLOTS], Z_nav[NAV_SLOTS];  // station, local m
    float X_gls[NAV_SLOTS], Y_gls[NAV_SLOTS];                    // glide-slope antenna, local m
    float h_gs[NAV_SLOTS];                                       // glide-slope antenna above sea level, m
    float Z_gls[NAV_SLOTS];
    float X_dme[NAV_SLOTS], Y_dme[NAV_SLOTS], Z_dme[NAV_SLOTS];  // DME station, local m
    float slope[NAV_SLOTS];                                      // glide-path angle, degrees
    float OBS_mag[NAV_SLOTS];                                    // course selector; slot 4 the GPS course
    float CARD_mag[NAV_SLOTS];                                   // rotatable compass card
    float sel_crs_mag[NAV_SLOTS];                                // course the deviations are measured against
    float act_crs_mag[NAV_SLOTS];                                // bearing to the station, 0 ... 360
    float rel_crs[NAV_SLOTS];                                    // bearing relative to the nose, -180 ... 180
    int ntf[NAV_SLOTS];                                          // to/from flag: 0 no signal, 1 TO, 2 FROM
    float hdef_dots[NAV_SLOTS];                                  // course deviation, -2.5 ... 2.5, positive: course to the right
    float vdef_dots[NAV_SLOTS];                                  // glide-path deviation, positive: above the path
    float dme_offset[NAV_SLOTS];                                 // DME bias, nm
    float dme_dist_nm[NAV_SLOTS];                                // read-outs, 0 ... 999
    float dme_speed[NAV_SLOTS];                                  // kt
    float dme_time[NAV_SLOTS];                                   // min

    // FMS flight plan
    int fms_next_index;                // entry flown to next
    int fms_disp_index;                // entry shown on the instrument's page
    int fms_type[FMS_ENTRIES];         // in the codes of gps_type; 0 empty
    char fms_idstr[FMS_ENTRIES][150];  // identifier; five blanks when empty
    int fms_index[FMS_ENTRIES];        // index in the airport, navaid or fix list
    char fms_altstr[FMS_ENTRIES][6];   // altitude as typed
    float fms_lat[FMS_ENTRIES];        // degrees
    float fms_lon[FMS_ENTRIES];

    // map and display selections
    int map_mode;
    int map_mode_is_HSI;
    int map_range_sel;
    int arg_mode;
    int EFIS_wxr, EFIS_tcas, EFIS_apt, EFIS_fix, EFIS_vor, EFIS_ndb;
    int transponder;        // code as a decimal number (nav_squawk_ok)
    float radalt_bug_ft;    // radio-altimeter bug
    float ah_adjust;        // horizon reference, degrees
    float baro_setting_HG;  // altimeter setting, inches of mercury
    int DME_mode;           // DME display mode
    int DME_01;             // the DME follows NAV 1 (0) or NAV 2 (1)
    int HSIsel;             // HSI and autopilot deviation source: 0 NAV 1, 1 NAV 2, 2 GPS
    int RMIsel;
    int RMI_L_adf, RMI_R_adf;  // RMI needles: 1 ADF, 0 VOR
    int EFIS_1_sel, EFIS_2_sel;
    int audio_sel;               // audio panel selection
    int marker_aud;              // marker beacon audio on
    int ovr_OM, ovr_MM, ovr_IM;  // over the outer, middle, inner marker this frame
    int OM_lit, MM_lit, IM_lit;  // marker lamps
    int marker_audio_working, gear_audio_working;

    // GPS destination
    int gps_type;  // 1 airport, 2 NDB, 3 VOR, 11 fix, 13 flight-plan entry
    int gps_use_index;
    int gps_apt_index, gps_vor_index, gps_ndb_index, gps_fix_index;

    // autopilot: modes (9 = off) and targets
    int mode_fdir;            // 0 off, 1 flight director, 2 with the servos
    int mode_ecam;            // ECAM page 0 ... 4, 4 the failure page
    int mode_thro;            // 10 autothrottle
    int mode_hdng;            // 11 heading hold, 12 wing leveller
    int mode_alt_;            // 13 speed by pitch, 14 vertical speed, 15 altitude, 16 level change, 17 pitch
    int mode_hnav;            // 18 armed, 19 captured
    int mode_vnav;            // 20 armed, 21 captured
    float asi_hold_kts_mac;   // speed bug, kt (Mach with km_is_mach)
    float hdg_hold_mag;       // heading bug, degrees magnetic
    float vvi_hold_fpm;       // vertical-speed target, ft/min
    float alt_hold_ft_dial;   // altitude preselector, ft
    float alt_hold_ft_use;    // altitude held, ft
    float syn_hold_deg;       // pitch held, degrees
    int loc_is_back;          // back course: the laws reverse their sense
    int km_is_mach;           // the speed bug holds Mach
    int hdg_roll_mode;        // bank limit: 0 automatic, 1 ... 6 = 5 ... 30 degrees
    float auto_test_timeout;  // s of total time; -999 idle
    float auto_disc_timeout;
    int otto_ah_vac_ele, otto_dg_vac_ele;  // autopilot's attitude and heading gyro: 0 vacuum, 1 electric
    float fd_ptch, fd_roll;                // flight-director commands, degrees

    // glass primary flight display
    int avi_lft_hil, avi_rgt_hil, avi_alt_hil;
    int avi_src[3];  // 0 off, 1 GPS-1, 2 NAV-1, 3 GPS-2, 4 NAV-2; [0] the course source
    int avi_hsi_mode;
    int avi_map_range_sel;
};

extern nav_struct nav;

// The glass display's course source (avi_src[0]) that shows the
// navigation source `HSIsel` (0 NAV 1, 1 NAV 2, 2 GPS), and the navigation
// source a course source steers by: the autopilot and the needles read one
// receiver whichever of the two was set last. A code naming no source
// leaves the navigation source as it is.
inline int nav_course_source_of(int hsi_sel) { return hsi_sel == 1 ? 4 : hsi_sel == 2 ? 1
                                                                                      : 2; }
inline int nav_hsi_sel_of(int course_source, int hsi_sel)
{
    switch (course_source) {
    case 1:
    case 3: return 2;
    case 2: return 0;
    case 4: return 1;
    default: return hsi_sel;
    }
}

// A transponder code every writer keeps: four octal digits written as a
// decimal number, 0000 ... 7777.
inline bool nav_squawk_ok(double code)
{
    if (!(code >= 0.0 && code <= 7777.0)) return false;
    for (int d = (int)code; d > 0; d /= 10)
        if (d % 10 > 7) return false;
    return true;
}
