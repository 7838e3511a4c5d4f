// The snapshot record: one aircraft's state at one instant, the unit of the
// flight-path recorder, of situation and replay files and of the "SNAP"
// packet.
#pragma once

#include <cstdint>

// The record is a 260-byte block with its fields at fixed offsets; 4-byte
// packing keeps the doubles at offset 8 without tail padding. Take the
// doubles by value (never by pointer): in an array of records they may lie
// on 4-byte boundaries.
#pragma pack(push, 4)
struct snap_struct {
    float lcl_tot_time[2];       // local time of day, then total simulated time (s); [1] orders snapshots
    double lat_lon_ele[3];       // latitude, longitude (degrees), elevation (m)
    float pln_vel_angs[9];       // vx, vy, vz (m/s); P, Q, R (deg/s); the, psi, phi (deg)
    float hi_defs[10];           // masses, speeds and autopilot bugs at full precision
    int32_t radio_frqs[2];       // NAV x 1000 + ADF of receivers 1 and 2
    uint32_t int_sit;            // flag word, bits 0 ... 29
    float boat_loc[4];           // carrier x, z; frigate x, z (m, local)
    unsigned char chr_dat[122];  // [0] 1 recorded / 0 empty, [1] aircraft slot, then quantised values
    unsigned char filler[2];     // never written; zero
};
#pragma pack(pop)

constexpr int SNAP_RECORD_BYTES = 260;  // the record in memory and in a "SNAP" packet
constexpr int SNAP_FILE_BYTES = 258;    // the record in a file: no filler
constexpr int SNAP_CHR_DAT = 122;

static_assert(sizeof(snap_struct) == SNAP_RECORD_BYTES, "snapshot record is 260 bytes");
