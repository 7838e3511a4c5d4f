// The snapshot record: one aircraft's state at one instant, the unit of the
// flight-path recorder, of situation and replay files and of the "SNAP"
// packet. Included by flightmodel/flightmodel.h.
#pragma once

#include <cstdint>

// The record is a 260-byte block with its fields at fixed offsets; 4-byte
// packing keeps the doubles at offset 8 without tail padding. Take the
// doubles by value (never by pointer): in an array of records they may lie
// on 4-byte boundaries.
#pragma pack(push, 4)
struct snap_struct {
    float lcl_tot_time[2];      // local time of day, then total simulated time (s); [1] orders snapshots
    double lat_lon_ele[3];      // latitude, longitude (degrees), elevation (m)
    float pln_vel_angs[9];      // vx, vy, vz (m/s); P, Q, R (deg/s); the, psi, phi (deg)
    float hi_defs[10];          // masses, speeds and autopilot bugs at full precision
    int32_t radio_frqs[2];      // NAV x 1000 + ADF of receivers 1 and 2
    uint32_t int_sit;           // flag word, bits 0 ... 29
    float boat_loc[4];          // carrier x, z; frigate x, z (m, local)
    unsigned char chr_dat[122]; // [0] 1 recorded / 0 empty, [1] aircraft slot, then quantised values
    unsigned char filler[2];    // never written; zero
};
#pragma pack(pop)

constexpr int SNAP_RECORD_BYTES = 260;   // the record in memory and in a "SNAP" packet
constexpr int SNAP_FILE_BYTES = 258;     // the record in a file: no filler
constexpr int SNAP_CHR_DAT = 122;

static_assert(sizeof(snap_struct) == SNAP_RECORD_BYTES, "snapshot record is 260 bytes");

// Moves one snapshot through the typed field I/O of the open file: mode 6
// reads it, mode 7 writes it, field by field in record order without the
// filler (258 bytes). Every field is applied on reading.
void snap_file_io(snap_struct* snap, int mode);

// One quantised byte of a snapshot: a value v of scale S, unsigned (0 ... S)
// or of either sign (-S ... S), rounded to the nearest of 256 steps and
// clamped; and back. Both the save and the recall use these.
unsigned char snap_pack(float v, float S, int both_signs);
float snap_unpack(unsigned char b, float S, int both_signs);

// The "SNAP" packet's big-endian form of a record: the 4-byte fields of
// offsets 0-7 and 32-135 and the doubles of 8-31 reversed, 136-259 as stored.
void snap_to_net(const snap_struct& snap, unsigned char out[SNAP_RECORD_BYTES]);
void snap_from_net(const unsigned char in[SNAP_RECORD_BYTES], snap_struct* snap);

// Packs the state of aircraft slot p into *snap (times, position, motion,
// controls, the user's radios and autopilot, flags, ships and the quantised
// bytes); chr_dat[0] becomes 1 and chr_dat[1] becomes p.
void snap_save(snap_struct* snap, int p);

// Restores the slot named by the first record from the blend of two records
// at the fraction part_2 (0 the first, 1 the second). A record marked empty,
// naming no slot 0 ... 9 or holding a non-finite number changes nothing.
void snap_recall(snap_struct snap_1, snap_struct snap_2, float part_2);

// Byte en of the two records unpacked (0 ... 1, or -1 ... 1 with both_signs)
// and blended at rat2; the caller multiplies by the byte's scale.
float reco_data(const snap_struct& snap1, const snap_struct& snap2, float rat2, int en, int both_signs);
// A byte holding 0 ... 360 degrees, blended the short way round; 0 ... 360.
float reco_data_360(const snap_struct& snap1, const snap_struct& snap2, float rat2, int en);
