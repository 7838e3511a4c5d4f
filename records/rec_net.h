// The network record `net`, the snapshot send buffer and the "STAT" and
// "VEHN" payloads.
#pragma once

#include "records/rec_snap.h"

constexpr int NET_SLOTS = 40;        // address slots
constexpr int NET_IP_STR_DIM = 16;   // dotted address text
constexpr int NET_PORT_STR_DIM = 6;  // port text
constexpr int NET_MESS_DIM = 150;    // chat line, terminator included

// Address slot roles: 0 ... 8 multiplayer, 9 ... 13 external monitors,
// 14 ... 17 roles towards a master (external view, cockpit, any other,
// instructor station), 18 towards an instructor station, 19 motion platform,
// 20 data output, 21 other UDP, 22 the master found by the automatic search.
struct inet_struct {
    int ser_com;                                   // serial port
    float data_rate;                               // UDP data rows per second
    int use_ip[NET_SLOTS];                         // slot in use
    char their_ip_str[NET_SLOTS][NET_IP_STR_DIM];  // text address of each slot
    char their_port_str[NET_SLOTS][NET_PORT_STR_DIM];
    int auto_set_mp;        // search for a multiplayer master
    int mp_dig[4];          // the four numbers of the searched address
    int our_ip_int;         // this machine's address, network order
    int got_ip[NET_SLOTS];  // the slot's text resolved to an address

    // ---- outside sources the flight model switches to
    int getting_rawjoy, getting_astab, getting_flightcons;  // control inputs arrive over the network
    int getting_terrain;                                    // an outside program supplies the terrain plane under the aircraft
    // quantities an outside program supplies through the data-input table
    int getting_ff;  // the engines' fuel flow
    // moving parts an outside source drives for every aircraft slot
    int getting_thro;     // a plug-in writes the throttles the engines use
    int getting_indcons;  // the data input writes the control-surface deflections

    // set by a flight start
    int getting_loc_0;  // waiting for the instructor's position of slot 0

    // ---- values an outside writer supplies; the flight model leaves them alone
    int getting_ptch, getting_roll, getting_hdng;          // pilot's pitch, roll, yaw inputs
    int getting_nav_NC, getting_nav_ADF, getting_nav_GPS;  // NAV, ADF needles; GPS guidance
    int getting_annuns;                                    // annunciators
    int getting_auto_mode;                                 // autopilot captures suspended
    int getting_FD;                                        // flight-director bars
    int getting_prop;                                      // propeller speed and pitch
    // the chat line being typed for the multiplayer peers
    char str_mess_snd[NET_MESS_DIM];

    // ---- outside sources, continued
    int getting_gearbrake;  // gear handle, parking and wheel brakes
    int getting_nav_DME;    // DME distances
    int getting_camera;     // the camera position
    int getting_avidyne;    // settings of the primary and multifunction displays
    // per index byte k of a received datagram: its sender (network order) and
    // the real time it was handled (-9999 never)
    int con_ip_int[NET_SLOTS];
    float con_time[NET_SLOTS];
    // the serial flight console's autopilot button (hundreds count presses)
    // and the autopilot lamps the plug-ins read and may take over
    int last_PFC_auto_button_input;
    int extern_PFC_auto_mode_display;
    int PFC_auto_mode_display;
};

extern inet_struct net;

// The send buffer of the "SNAP" packets: refilled before every send.
extern snap_struct net_snap;

void motion_platform();
// ===========================================================================
// Payloads the frame driver sends: "STAT" (the shared settings, 108 bytes)
// and "VEHN" (the user's aircraft file, 156 bytes). Laid out as on the wire.
// ===========================================================================

struct stat_struct {
    unsigned char stat_chr_dat[30];  // settings bytes
    unsigned char fail_chr_dat[22];  // failed slots, one bit each
    float tops_h_MSL[2];
    float base_h_MSL[2];
    float wind_h_MSL[3];
    float m_payloads[5];
    float cld_buc00_origin_x;
    float cld_buc00_origin_z;
};
static_assert(sizeof(stat_struct) == 108, "the STAT payload is 108 bytes");

constexpr int VEHN_PATH_DIM = 150;

struct vehN_struct {
    int p;                     // aircraft slot
    char path[VEHN_PATH_DIM];  // relative to the program folder, zero-terminated
};
static_assert(sizeof(vehN_struct) == 156, "the VEHN payload is 156 bytes");

extern stat_struct net_stat;
extern vehN_struct net_vehN;
