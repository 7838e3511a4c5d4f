// The snapshot routines: file and packet forms of the snapshot record
// (records/rec_snap.h), save, recall and blending. Included by
// flightmodel/flightmodel.h.
#pragma once

#include <cstdint>

#include "records/rec_snap.h"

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
