// The flight model: the flight state of each aircraft slot `flt` and the
// radios, autopilot and display selections `nav`.
#pragma once

#include "platform/platform.h"
#include "flightmodel/fm_snap.h"

constexpr int FLT_SLOTS = 10;   // slot 0 the user's aircraft, 1 ... 9 the others

struct flt_struct {
    int update_type;             // 0 full simulation, 1 computer-flown, 2 network peer
    double dob_lat, dob_lon;     // position, degrees
    int smoking;                 // smoke on
    int i, j;                    // region-grid cell under the aircraft
    double dob_ele;              // height above sea level, m
    float v_ind_kts;             // indicated airspeed, kt
    float m_fuel[3];             // fuel per tank, kg
    float m_fixed;               // payload, kg
    float m_jettison;            // jettisonable load, kg
    float cgz_ref_to_default;    // centre of gravity behind the default, m
    char fail_stat[170];         // failure mode 0 ... 5 per slot, 6 = failed
    float fail_tm_v[170];        // the mode's parameter: min, kt or ft
    int comp_fail_stat[8];       // failed slots packed 32 per word
};

extern flt_struct flt[FLT_SLOTS];

struct nav_struct {
    // radios: NAV 1 and 2 and COM 1 and 2 in units of 10 kHz; Nfreq[2] ADF 1 in kHz
    int Nfreq[6], NfreqSTDBY[6];
    int Cfreq[6], CfreqSTDBY[6];
    float OBS_mag[6];
    int power[6];
    int transponder;
    int km_is_mach;              // the speed bug holds Mach
    float baro_setting_HG;       // altimeter setting, inches of mercury
    int audio_sel;               // audio panel selection
    int marker_aud;              // marker beacon audio on

    // autopilot: modes (9 = off) and targets
    int mode_thro, mode_hdng, mode_alt_, mode_hnav, mode_vnav;
    int loc_is_back;             // localizer back course
    float asi_hold_kts_mac;      // speed bug, kt (Mach with km_is_mach)
    float hdg_hold_mag;          // heading bug, degrees magnetic
    float vvi_hold_fpm;          // vertical-speed target, ft/min
    float alt_hold_ft_dial;      // altitude preselector, ft
    float alt_hold_ft_use;       // altitude held, ft
    float syn_hold_deg;

    // GPS selection
    int gps_type, gps_use_index, gps_apt_index, gps_vor_index, gps_ndb_index, gps_fix_index;

    int mode_ecam;               // ECAM page 0 ... 4, 4 the failure page

    // gyro-source flags of the autopilot, set from the user's panel on loading
    int otto_ah_vac_ele, otto_dg_vac_ele;
};

extern nav_struct nav;

// Reliability: mean time between failures and the failure key.
struct rel_struct {
    float real_MTBF_hours;
    int fail_key_hit;
};

extern rel_struct rel;

// The per-frame bookkeeping of the user's flight.
void WORLD_math_in_flight();
// Steps aircraft slot p for one frame.
void PLANE_math_in_flight(int p);
// Dead-reckons network aircraft p between packets.
void update_with_net(int p);
