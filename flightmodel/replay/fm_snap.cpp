// Snapshots: the record's file form, the quantised bytes, the "SNAP"
// packet's byte order, and saving and restoring an aircraft slot.
#include "flightmodel/flightmodel.h"
#include "flightmodel/parts/fm_parts_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_net.h"
#include "records/rec_snap.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "records/rec_nav.h"
#include "platform/platform.h"
#include "world/world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// ---------------------------------------------------------------- file form

void snap_file_io(snap_struct* snap, int mode)
{
    // The order of these calls is the field order in the file, and mode is handed on to each of
    // them, so moving a line would shift the fields after it in existing recordings. The two
    // filler bytes take no part here, although the network form carries them.
    for (float& v : snap->lcl_tot_time) flt_io(1, &v, mode);
    // The doubles may be only 4-byte aligned: they go through a local.
    for (int i = 0; i < 3; i++) {
        double v = snap->lat_lon_ele[i];
        dob_io(1, &v, mode);
        // Stored back whatever the mode: it delivers a value that was read, and otherwise puts
        // back what was just taken out.
        snap->lat_lon_ele[i] = v;
    }
    for (float& v : snap->pln_vel_angs) flt_io(1, &v, mode);
    for (float& v : snap->hi_defs) flt_io(1, &v, mode);
    for (int32_t& v : snap->radio_frqs) int_io(1, &v, mode);
    uin_io(1, &snap->int_sit, mode);
    for (float& v : snap->boat_loc) flt_io(1, &v, mode);
    for (unsigned char& c : snap->chr_dat) chr_io(1, reinterpret_cast<char*>(&c), mode);
}

// ----------------------------------------------------------- quantised bytes

unsigned char snap_pack(float v, float S, int both_signs)
{
    // Maps -S ... S, or 0 ... S without sign, onto 0 ... 1. With S = 30 and a sign, 15 becomes
    // 0.75, then 191.25 and byte 191, which snap_unpack turns back into about 14.94.
    const float n = both_signs ? (v / S + 1.0f) * 0.5f : v / S;
    float x = n * 255.0f;
    // A NaN differs from itself, so this catches a NaN field as well as 0 / 0 from a zero scale
    // before the integer conversion.
    if (!(x == x)) return 0;  // nothing sensible to keep
    // held just outside 0 ... 255 so that the rounding cannot overflow
    x = fltlim(x, -1.0f, 256.0f);
    // Values beyond the scale saturate: 45 with S = 30 and a sign gives 318.75, held to 256 and
    // then to 255, which reads back as 30.
    return (unsigned char)intlim(intround(x), 0, 255);
}

// Inverse of snap_pack to within rounding: one step is S / 255 without a sign and 2 S / 255 with
// one. A signed zero has no exact byte; 127 and 128 read back as about -0.004 S and +0.004 S.
float snap_unpack(unsigned char b, float S, int both_signs)
{
    float u = float(b) / 255.0f;
    if (both_signs) u = 2.0f * u - 1.0f;
    return u * S;
}

// Returns the blended fraction, 0 ... 1 or -1 ... 1, without the scale, which the caller
// multiplies in. Bytes 100 and 200 at rat2 = 0.25 give 0.392 + 0.392 x 0.25, about 0.49. rat2 is
// not held to 0 ... 1, so a value outside extrapolates.
float reco_data(const snap_struct& snap1, const snap_struct& snap2, float rat2, int en, int both_signs)
{
    float u1 = float(snap1.chr_dat[en]) / 255.0f;
    float u2 = float(snap2.chr_dat[en]) / 255.0f;
    if (both_signs) {
        u1 = 2.0f * u1 - 1.0f;
        u2 = 2.0f * u2 - 1.0f;
    }
    return u1 + (u2 - u1) * rat2;
}

namespace {

// a1 + (a2 - a1) x rat the short way round, in 0 ... 360.
float blend_360(float a1, float a2, float rat)
{
    a1 = fltwrap(a1, -180.0f, 180.0f);
    a2 = fltwrap(a2, -180.0f, 180.0f);
    // The difference needs its own wrap because the two wrapped angles may lie on either side of
    // 180. For 170 and 190 they are 170 and -170; -340 wraps to 20, and half way gives 180 instead
    // of 0.
    const float d = fltwrap(a2 - a1, -180.0f, 180.0f);
    return fltwrap(a1 + d * rat, 0.0f, 360.0f);
}

}  // namespace

// For angles packed without a sign on a scale of 360. A step is about 1.4 degrees, and bytes 0 and
// 255 both mean north, so a plain blend between them would swing through south.
float reco_data_360(const snap_struct& snap1, const snap_struct& snap2, float rat2, int en)
{
    return blend_360(float(snap1.chr_dat[en]) / 255.0f * 360.0f, float(snap2.chr_dat[en]) / 255.0f * 360.0f,
                     rat2);
}

// ------------------------------------------------------ "SNAP" byte order
// The packet carries the record's fields big-endian at their record offsets,
// written and read field by field: the words and doubles most significant
// byte first, chr_dat and the filler as they stand.

namespace {

void put_be32(unsigned char* out, uint32_t v)
{
    // Shifting the value instead of copying its memory gives the same bytes on a host of either
    // byte order: 0x12345678 goes out as 12 34 56 78.
    for (int k = 0; k < 4; k++) out[k] = (unsigned char)(v >> (24 - 8 * k));
}

void put_be64(unsigned char* out, uint64_t v)
{
    for (int k = 0; k < 8; k++) out[k] = (unsigned char)(v >> (56 - 8 * k));
}

uint32_t get_be32(const unsigned char* in)
{
    uint32_t v = 0;
    // The first byte is shifted up three more times and so ends as the most significant, mirroring
    // put_be32.
    for (int k = 0; k < 4; k++) v = (v << 8) | in[k];
    return v;
}

uint64_t get_be64(const unsigned char* in)
{
    uint64_t v = 0;
    for (int k = 0; k < 8; k++) v = (v << 8) | in[k];
    return v;
}

// Copies the bit pattern without converting the number, so floats and signed words can share
// put_be32. memcpy avoids the aliasing trouble of a pointer cast, and the assertion refuses types
// of another size.
template <typename T>
uint32_t bits32(T v)
{
    static_assert(sizeof(T) == 4);
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return u;
}

// The pattern is taken as it stands, so a received NaN or infinity survives this step;
// finite_record turns it away in snap_recall.
template <typename T>
T from_bits32(uint32_t u)
{
    T v;
    std::memcpy(&v, &u, 4);
    return v;
}

}  // namespace

// The cursor o moves through the packet in record order, and snap_from_net must take the same
// steps in the same order. The buffer must hold SNAP_RECORD_BYTES, because an array parameter is
// just a pointer and nothing here checks its length.
void snap_to_net(const snap_struct& snap, unsigned char out[SNAP_RECORD_BYTES])
{
    unsigned char* o = out;
    for (float v : snap.lcl_tot_time) put_be32(o, bits32(v)), o += 4;
    for (int k = 0; k < 3; k++) {
        // Taken by value into an aligned local, for the alignment reason given in snap_file_io.
        const double d = snap.lat_lon_ele[k];
        uint64_t u;
        std::memcpy(&u, &d, 8);
        put_be64(o, u);
        o += 8;
    }
    for (float v : snap.pln_vel_angs) put_be32(o, bits32(v)), o += 4;
    for (float v : snap.hi_defs) put_be32(o, bits32(v)), o += 4;
    for (int32_t v : snap.radio_frqs) put_be32(o, bits32(v)), o += 4;
    put_be32(o, snap.int_sit), o += 4;
    for (float v : snap.boat_loc) put_be32(o, bits32(v)), o += 4;
    std::memcpy(o, snap.chr_dat, SNAP_CHR_DAT);
    o += SNAP_CHR_DAT;
    o[0] = snap.filler[0];
    o[1] = snap.filler[1];
}

// Decodes without judging the contents: the slot number, the marker byte and the finiteness of the
// numbers are examined later by snap_recall. The caller must supply a full SNAP_RECORD_BYTES.
void snap_from_net(const unsigned char in[SNAP_RECORD_BYTES], snap_struct* snap)
{
    const unsigned char* i = in;
    for (float& v : snap->lcl_tot_time) v = from_bits32<float>(get_be32(i)), i += 4;
    for (int k = 0; k < 3; k++) {
        const uint64_t u = get_be64(i);
        double d;
        std::memcpy(&d, &u, 8);
        snap->lat_lon_ele[k] = d;
        i += 8;
    }
    for (float& v : snap->pln_vel_angs) v = from_bits32<float>(get_be32(i)), i += 4;
    for (float& v : snap->hi_defs) v = from_bits32<float>(get_be32(i)), i += 4;
    for (int32_t& v : snap->radio_frqs) v = from_bits32<int32_t>(get_be32(i)), i += 4;
    snap->int_sit = get_be32(i), i += 4;
    for (float& v : snap->boat_loc) v = from_bits32<float>(get_be32(i)), i += 4;
    std::memcpy(snap->chr_dat, i, SNAP_CHR_DAT);
    i += SNAP_CHR_DAT;
    snap->filler[0] = i[0];
    snap->filler[1] = i[1];
}

// ------------------------------------------------------------- the layout

namespace {

// Quantised rows of the byte table that are plain fields of a slot, the
// user's radios or the air: index, scale, sign.
constexpr int SNAP_ENGINES = 4;
constexpr int SNAP_STEER = 35;
constexpr int SNAP_BARO = 58;

// Bits of int_sit.
enum {
    // These positions leave the program inside int_sit, in files and in packets, so renumbering
    // one would make earlier recordings read wrongly. Bits 30 and 31 have no name and stay 0 in a
    // saved word.
    BIT_ANN1 = 0,
    BIT_ANN0 = 1,
    BIT_PULLUP = 2,
    BIT_LOC_BACK = 3,
    BIT_MACH = 4,
    BIT_IM = 5,
    BIT_MM = 6,
    BIT_OM = 7,
    BIT_TAX = 8,
    BIT_LAN = 9,
    BIT_STR = 10,
    BIT_BEA = 11,
    BIT_NAV = 12,
    // First of four consecutive bits, with the engines running downward: engine 3 is bit 13 and
    // engine 0 is bit 16. The burning flags follow directly at 17 ... 20, so SNAP_ENGINES cannot
    // grow without moving other bits.
    BIT_BURNER3 = 13,
    BIT_BURNING3 = 17,
    BIT_GEAR = 21,
    BIT_STALL = 22,
    BIT_WATER = 23,
    BIT_SMOKE = 24,
    BIT_GND_ALL = 25,
    BIT_GND_ANY = 26,
    BIT_NIGHT = 27,
    BIT_DME1 = 28,
    BIT_DME0 = 29,
};

// Scale of the fuel-flow bytes: the largest flow engine e of the aircraft in
// slot 0 can burn, plus 1; the save and the recall both use slot 0.
float snap_ff_scale(int e)
{
    // A record of another slot is scaled by slot 0's aircraft too, so its fuel flow reads back
    // correctly while slot 0 holds the same aircraft as at the save.
    const veh_struct& v = veh[0];
    float ff;
    if (en_is_roc(0, e))
        ff = v.SFC[e] * v.rock_max_opt;
    else if (en_is_jet(0, e))
        ff = v.SFC[e] * v.thrust_max * (v.burner_inc > 1.0f ? 3.0f : 1.0f);
    else if (en_is_prop(0, e))
        ff = v.SFC[e] * v.power_max;
    else
        ff = 0.001f;
    // The added 1 keeps snap_pack from dividing by zero for an engine with no flow; an engine of
    // none of the three kinds gets 1.001.
    return ff + 1.0f;
}

// Engine rows of the byte table: first index 60 + 4 k, the field of slot p,
// the scale from veh slot p.
struct engine_row {
    // Returns a pointer so that one row serves both directions: snap_save reads through it and
    // snap_recall writes through it.
    float* (*field)(flt_struct& f, int e);
    float (*scale)(const veh_struct& v, int e);
};

// The position in this list is the byte layout: row k of engine e is byte 60 + 4 k + e, so the
// fuel flow (row 8) of engine 2 is byte 94. Inserting or reordering rows moves the bytes of those
// behind. The rows are packed without a sign, which holds negative values at 0.
const engine_row engine_rows[] = {
    {[](flt_struct& f, int e) { return &f.CONT_thro_ref[e]; }, [](const veh_struct& v, int) { return v.throt_max_FWD + 1.0f; }},
    {[](flt_struct& f, int e) { return &f.CONT_prop_rsc[e]; }, [](const veh_struct& v, int) { return v.RSC_redline_PROP + 1.0f; }},
    {[](flt_struct& f, int e) { return &f.CONT_mixt[e]; }, [](const veh_struct&, int) { return 1.0f; }},
    {[](flt_struct& f, int e) { return &f.ENGN_N1_[e]; }, [](const veh_struct&, int) { return 110.0f; }},
    {[](flt_struct& f, int e) { return &f.ENGN_N2_[e]; }, [](const veh_struct&, int) { return 110.0f; }},
    {[](flt_struct& f, int e) { return &f.ENGN_MPR[e]; }, [](const veh_struct& v, int) { return v.MP_max + 1.0f; }},
    {[](flt_struct& f, int e) { return &f.ENGN_EPR[e]; }, [](const veh_struct& v, int) { return v.EPR_max + 1.0f; }},
    {[](flt_struct& f, int e) { return &f.ENGN_TRQ_nm[e]; }, [](const veh_struct& v, int) { return v.trq_max_eng + 1.0f; }},
    {[](flt_struct& f, int e) { return &f.ENGN_FF_kgs[e]; }, [](const veh_struct&, int e) { return snap_ff_scale(e); }},
    {[](flt_struct& f, int e) { return &f.ENGN_ITT[e]; }, [](const veh_struct& v, int) { return v.max_ITT + 1.0f; }},
    {[](flt_struct& f, int e) { return &f.ENGN_EGT[e]; }, [](const veh_struct& v, int) { return v.max_EGT + 1.0f; }},
    {[](flt_struct& f, int e) { return &f.POINT_pitch_deg_ref[e]; }, [](const veh_struct& v, int e) { return v.max_pitch[e] + 1.0f; }},
    {[](flt_struct& f, int e) { return &f.POINT_tac_rad[e]; }, [](const veh_struct& v, int) { return v.RSC_redline_PROP + 1.0f; }},
    {[](flt_struct& f, int e) { return &f.POINT_DVinc[e]; }, [](const veh_struct&, int) { return 350.0f; }},
};
// Follows directly on the engine table: 60 + 14 rows x 4 engines = 116. A row added above would
// run into these bytes.
constexpr int SNAP_FAIL_ROW = 116;

// Plain quantised fields of slot p (bytes 2 ... 34 except the gear, the
// tyre deflections and the compass): byte, field, scale, sign.
struct slot_row {
    int byte;
    float flt_struct::*field;
    float scale;
    int both_signs;
};

// The scale is the largest size a value can keep, and it also sets the resolution: the vertical
// speed saturates at 5000 and moves in steps of about 39, Mach saturates at 2 in steps of about
// 0.008.
const slot_row slot_rows[] = {
    {2, &flt_struct::FC_ptch, 1, 1},
    {3, &flt_struct::FC_roll, 1, 1},
    {4, &flt_struct::FC_hdng, 1, 1},
    {5, &flt_struct::flap_rqst, 1, 0},
    {6, &flt_struct::flap_rat, 1, 0},
    {7, &flt_struct::slat_rat, 1, 0},
    {8, &flt_struct::sbrk_rat, 1, 0},
    {9, &flt_struct::vect_rat, 1, 0},
    {10, &flt_struct::swdi_rat, 1, 0},
    {11, &flt_struct::elev_trim, 1, 1},
    {12, &flt_struct::frame_ice, 1, 0},
    {28, &flt_struct::Mach, 2, 0},
    {29, &flt_struct::vvi_ind_fpm, 5000, 1},
    {30, &flt_struct::alpha, 20, 1},
    {31, &flt_struct::g_nrml, 10, 1},
    {32, &flt_struct::TR_roll_ind_deg, 60, 1},
    {33, &flt_struct::TR_hdng_ind_deg, 60, 1},
    {34, &flt_struct::slip_ind_deg, 8, 1},
};

// The user's radio and autopilot values (bytes 36 ... 59).
struct nav_row {
    int byte;
    float* field;
    float scale;
    int both_signs;  // -1: an angle 0 ... 360
};

// The pointers lead to globals that exist once for the program, not per slot. snap_save therefore
// stores the same values whichever slot it saves, and snap_recall writes them back for slot 0
// alone.
const nav_row nav_rows[] = {
    {37, &nav.fd_ptch, 30, 1},
    {38, &nav.fd_roll, 30, 1},
    {44, &nav.OBS_mag[0], 360, -1},
    {45, &nav.OBS_mag[1], 360, -1},
    {46, &nav.dme_dist_nm[0], 100, 0},
    {47, &nav.dme_dist_nm[1], 100, 0},
    {48, &nav.hdef_dots[0], 2.5f, 1},
    {49, &nav.hdef_dots[1], 2.5f, 1},
    {50, &nav.vdef_dots[0], 2.5f, 1},
    {51, &nav.vdef_dots[1], 2.5f, 1},
    {56, &nav.hdg_hold_mag, 360, -1},
    {57, &nav.vvi_hold_fpm, 2500, 1},
    {59, &con.lcl_T_cel, 100, 1},
};

// Codes, for which a value between two records would have no meaning: the low byte is stored
// unscaled and the recall takes it from the first record. Values outside 0 ... 255 do not survive;
// -1 would come back as 255.
struct nav_raw_row {
    int byte;
    int* field;
};

const nav_raw_row nav_raw_rows[] = {
    {36, &nav.mode_fdir},
    {39, &nav.mode_thro},
    {40, &nav.mode_hdng},
    {41, &nav.mode_alt_},
    {42, &nav.mode_hnav},
    {43, &nav.mode_vnav},
    {52, &nav.ntf[0]},
    {53, &nav.ntf[1]},
    {54, &nav.nav_type[0]},
    {55, &nav.nav_type[1]},
};

// Flags of int_sit that belong to slot p, and those that are the user's.
struct flag_row {
    int bit;
    int flt_struct::*field;
};

const flag_row slot_flags[] = {
    {BIT_GND_ANY, &flt_struct::onground_any},
    {BIT_GND_ALL, &flt_struct::onground_all},
    {BIT_SMOKE, &flt_struct::smoking},
    {BIT_WATER, &flt_struct::is_dumping_water},
    {BIT_STALL, &flt_struct::stall_warning},
    {BIT_GEAR, &flt_struct::gear_handle},
    {BIT_NAV, &flt_struct::nav_lite},
    {BIT_BEA, &flt_struct::bea_lite},
    {BIT_STR, &flt_struct::str_lite},
    {BIT_LAN, &flt_struct::lan_lite},
    {BIT_TAX, &flt_struct::tax_lite},
};

struct user_flag_row {
    int bit;
    int* field;
};

const user_flag_row user_flags[] = {
    {BIT_DME0, &nav.has_dme[0]},
    {BIT_DME1, &nav.has_dme[1]},
    {BIT_NIGHT, &ren.night_vision_on},
    {BIT_OM, &nav.ovr_OM},
    {BIT_MM, &nav.ovr_MM},
    {BIT_IM, &nav.ovr_IM},
    {BIT_MACH, &nav.km_is_mach},
    {BIT_LOC_BACK, &nav.loc_is_back},
    {BIT_PULLUP, &stg.BB_pullup},
    {BIT_ANN0, &stg.ann_code[0]},
    {BIT_ANN1, &stg.ann_code[1]},
};

// Any nonzero value becomes a single set bit, so a flag holding 2 comes back as 1.
uint32_t bit_if(int on, int bit) { return on ? (uint32_t(1) << bit) : 0u; }

// -1 stands for no usable steering gear; both callers test for it before indexing tire_steer.
int steer_index(const veh_struct& v) { return intrange(v.steer_gear, 0, VEH_PARTS - 1) ? v.steer_gear : -1; }

// One infinity or NaN would spread through the blends into the position and speeds of the slot.
// The integer words and the bytes need no test, since every pattern of theirs is a number.
bool finite_record(const snap_struct& s)
{
    for (float v : s.lcl_tot_time)
        if (!std::isfinite(v)) return false;
    for (int i = 0; i < 3; i++)
        if (!std::isfinite(double(s.lat_lon_ele[i]))) return false;
    for (float v : s.pln_vel_angs)
        if (!std::isfinite(v)) return false;
    for (float v : s.hi_defs)
        if (!std::isfinite(v)) return false;
    for (float v : s.boat_loc)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

// ------------------------------------------------------------------- save

void snap_save(snap_struct* snap, int p)
{
    // p indexes both arrays unchecked, so the caller must pass a valid slot.
    flt_struct& f = flt[p];
    const veh_struct& v = veh[p];
    snap_struct& s = *snap;

    s.lcl_tot_time[0] = mnw.locl_time;
    s.lcl_tot_time[1] = mnw.totl_time;
    s.lat_lon_ele[0] = f.dob_lat;
    s.lat_lon_ele[1] = f.dob_lon;
    s.lat_lon_ele[2] = f.dob_ele;
    // snap_recall relies on this order: elements 0 ... 5 are blended as plain numbers, 6 ... 8 as
    // angles in the order the, psi, phi.
    const float vel_angs[9] = {f.vx, f.vy, f.vz, f.P, f.Q, f.R, f.the, f.psi, f.phi};
    for (int k = 0; k < 9; k++) s.pln_vel_angs[k] = vel_angs[k];
    // clang-format off
    const float hi[10] = {f.m_jettison, f.m_fixed,  f.m_fuel[0],           f.m_fuel[1],       f.m_fuel[2],
                          f.v_ind_kts,  f.y_agl_mtr, nav.asi_hold_kts_mac, nav.radalt_bug_ft, nav.alt_hold_ft_dial};
    // clang-format on
    for (int k = 0; k < 10; k++) s.hi_defs[k] = hi[k];
    // Packed in 64 bits and held to the field: a frequency from a recorder
    // file may be any int.
    for (int k = 0; k < 2; k++) {
        // Two values share one word: 11030 and 375 become 11030375, and the recall separates them
        // with / 1000 and % 1000. This is reversible while the second value lies in 0 ... 999.
        const int64_t packed = int64_t(nav.Nfreq[k]) * 1000 + nav.Nfreq[k + 2];
        s.radio_frqs[k] = int32_t(std::clamp<int64_t>(packed, INT32_MIN, INT32_MAX));
    }

    uint32_t word = 0;
    for (const flag_row& r : slot_flags) word |= bit_if(f.*r.field, r.bit);
    for (int e = 0; e < SNAP_ENGINES; e++) {
        word |= bit_if(f.ENGN_burning_fuel[e], BIT_BURNING3 + 3 - e);
        word |= bit_if(f.ENGN_burner_on[e], BIT_BURNER3 + 3 - e);
    }
    for (const user_flag_row& r : user_flags) word |= bit_if(*r.field, r.bit);
    s.int_sit = word;

    unsigned char* c = s.chr_dat;
    // Marks the record as filled: the replay passes over entries where this byte is 0, and
    // snap_recall refuses them. The next byte tells the recall which slot to write.
    c[0] = 1;
    c[1] = (unsigned char)p;
    for (const slot_row& r : slot_rows) c[r.byte] = snap_pack(f.*r.field, r.scale, r.both_signs);
    // The gear deployment lives in the aircraft's veh record and the tyre deflection in its flt
    // record; both are kept as fractions and saturate outside 0 ... 1.
    for (int k = 0; k < 5; k++) {
        c[13 + k] = snap_pack(v.gear_deploy[67 + k], 1.0f, 0);
        c[18 + k] = snap_pack(f.tire_vrt_def_veh[67 + k], 1.0f, 0);
    }
    c[23] = snap_pack(f.cyclic_elev_disc_tilt[0], 30.0f, 1);
    c[24] = snap_pack(f.cyclic_ailn_disc_tilt[0], 30.0f, 1);
    c[25] = snap_pack(f.cyclic_elev_disc_tilt[1], 30.0f, 1);
    c[26] = snap_pack(f.cyclic_ailn_disc_tilt[1], 30.0f, 1);
    c[27] = snap_pack(f.com_ind_mag, 360.0f, 0);
    // a steering gear the aircraft does not have keeps the centre
    const int sg = steer_index(v);
    // 128 is one of the two bytes nearest to zero on a signed scale, about 0.35 degrees here.
    c[SNAP_STEER] = (sg >= 0) ? snap_pack(f.tire_steer[sg], 90.0f, 1) : (unsigned char)128;

    for (const nav_raw_row& r : nav_raw_rows) c[r.byte] = (unsigned char)(*r.field & 0xFF);
    // The comparison turns the angle marker -1 into unsigned packing on 360, the form that
    // reco_data_360 expects.
    for (const nav_row& r : nav_rows) c[r.byte] = snap_pack(*r.field, r.scale, r.both_signs > 0);
    // Stored as the offset from 30, so that one byte resolves about 0.008 over 29 ... 31. A
    // setting of 29.92 becomes byte 117 and reads back as about 29.918.
    c[SNAP_BARO] = snap_pack(nav.baro_setting_HG - 30.0f, 1.0f, 1);

    for (int e = 0; e < SNAP_ENGINES; e++) {
        int at = 60 + e;
        for (const engine_row& r : engine_rows) {
            c[at] = snap_pack(*r.field(f, e), r.scale(v, e), 0);
            at += 4;
        }
        // The cast comes first because a plain char may be signed. Codes 0 ... 127 survive the
        // trip; larger ones are held to 127.
        c[SNAP_FAIL_ROW + e] = snap_pack(float((unsigned char)f.fail_stat[e]), 127.0f, 0);
    }
    c[120] = snap_pack(env.boat_psi[0], 360.0f, 0);
    c[121] = snap_pack(env.boat_psi[1], 360.0f, 0);
    s.boat_loc[0] = env.boat_x[0];
    s.boat_loc[1] = env.boat_z[0];
    s.boat_loc[2] = env.boat_x[1];
    s.boat_loc[3] = env.boat_z[1];
}

// ----------------------------------------------------------------- recall

void snap_recall(snap_struct snap_1, snap_struct snap_2, float part_2)
{
    // Records come from files and from the network: one that names no slot
    // or carries a non-finite number changes nothing.
    if (snap_1.chr_dat[0] == 0 || snap_2.chr_dat[0] == 0) return;
    // The first record alone names the slot, so the caller must pair records of the same aircraft.
    // An unsigned byte cannot be negative, which leaves just the upper bound to test.
    const int p = snap_1.chr_dat[1];
    if (p >= FLT_SLOTS) return;
    if (!std::isfinite(part_2) || !finite_record(snap_1) || !finite_record(snap_2)) return;

    flt_struct& f = flt[p];
    veh_struct& v = veh[p];
    const float r = part_2;
    // When set, the masses, the engine failures and the gradual clock correction below are left as
    // they are.
    const int is_ios = net.use_ip[17];
    auto blend = [r](float a, float b) { return a + (b - a) * r; };

    float times[2], vel[9], hi[10], boats[4];
    double pos[3];
    for (int k = 0; k < 2; k++) times[k] = blend(snap_1.lcl_tot_time[k], snap_2.lcl_tot_time[k]);
    // Blended in double: near 100 degrees a float resolves a latitude or longitude to little
    // better than a metre, which would show as jitter.
    for (int k = 0; k < 3; k++)
        pos[k] = snap_1.lat_lon_ele[k] + (snap_2.lat_lon_ele[k] - snap_1.lat_lon_ele[k]) * double(r);
    for (int k = 0; k < 9; k++) vel[k] = blend(snap_1.pln_vel_angs[k], snap_2.pln_vel_angs[k]);
    for (int k = 0; k < 10; k++) hi[k] = blend(snap_1.hi_defs[k], snap_2.hi_defs[k]);
    for (int k = 0; k < 4; k++) boats[k] = blend(snap_1.boat_loc[k], snap_2.boat_loc[k]);
    int radios[2];
    for (int k = 0; k < 2; k++) {
        // Equal words pass through the blend unchanged at any ratio, and a float holds whole
        // numbers exactly up to 16777216. The limit below keeps the conversion to int defined for
        // extreme input.
        const float fr = blend(float(snap_1.radio_frqs[k]), float(snap_2.radio_frqs[k]));
        radios[k] = int(fltlim(fr, -2.0e9f, 2.0e9f));
    }

    // Must come before the conversion to local coordinates, which would otherwise be computed in
    // the frame from before a shift. Only the user's aircraft can cause one here.
    if (p == 0) check_for_shift(pos[0], pos[1]);
    double lx, ly, lz;
    xdob_xyz_with_latlonel(&lx, &ly, &lz, pos[0], pos[1], pos[2]);

    float ang[3];
    for (int k = 0; k < 3; k++) {
        const float a1 = snap_1.pln_vel_angs[6 + k];
        // The plain blend of elements 6 ... 8 above goes unused, as it would turn the long way
        // between 350 and 10. Here d is 20, and half way gives 360, wrapped to 0 below.
        const float d = fltwrap(snap_2.pln_vel_angs[6 + k] - a1, -180.0f, 180.0f);
        ang[k] = a1 + d * r;
    }
    ang[0] = fltwrap(ang[0], -180.0f, 180.0f);  // the
    ang[1] = fltwrap(ang[1], 0.0f, 360.0f);     // psi
    ang[2] = fltwrap(ang[2], -180.0f, 180.0f);  // phi

    // Type 0 is placed exactly on the blended state, type 2 is steered toward it. Another type
    // keeps its position and attitude, yet still receives the fuel, flags, controls and engine
    // values further down.
    if (f.update_type == 0) {
        mnw.locl_time = times[0];
        mnw.totl_time = times[1];
        f.dob_lat = pos[0];
        f.dob_lon = pos[1];
        f.dob_ele = pos[2];
        f.dob_x = lx;
        f.dob_y = ly;
        f.dob_z = lz;
        f.P = vel[3];
        f.Q = vel[4];
        f.R = vel[5];
        f.vx = vel[0];
        f.vy = vel[1];
        f.vz = vel[2];
        f.the = ang[0];
        f.psi = ang[1];
        f.phi = ang[2];
        // The integrator turns the quaternion, not the angles: without this
        // the next frame would put back the attitude from before the recall.
        init_quaternion(f.psi, f.the, f.phi, f.q);
        // Called once the new angles are in place, since it receives just the slot number and has
        // to find them there.
        parts_attitude_trig(p);
    } else if (f.update_type == 2) {
        // a peer's aircraft is steered toward the snapshot
        const float time_err = times[0] - mnw.locl_time;
        // Subtracted in double and narrowed afterwards, so that a small error between two large
        // coordinates keeps its digits.
        const float ex = float(lx - f.dob_x);
        const float ey = float(ly - f.dob_y);
        const float ez = float(lz - f.dob_z);
        const float e_the = fltwrap(ang[0] - f.the, -180.0f, 180.0f);
        const float e_psi = fltwrap(ang[1] - f.psi, -180.0f, 180.0f);
        const float e_phi = fltwrap(ang[2] - f.phi, -180.0f, 180.0f);
        // Takes up one hundredth of the error per call, so the clock drifts into step without a
        // jump: 2 seconds behind adds 0.02.
        if (!is_ios) mnw.locl_time += 0.01f * time_err;
        // The snapshot's velocity plus half the position error, so being 10 behind adds 5 to the
        // speed and the gap closes gradually as update_with_net integrates it.
        f.vx = vel[0] + 0.5f * ex;
        f.vy = vel[1] + 0.5f * ey;
        f.vz = vel[2] + 0.5f * ez;
        f.P = vel[3] + 0.5f * e_phi;
        // Pitch and heading errors are turned into body rates through the bank angle. Wings level,
        // Q takes the pitch error and R the heading error; at 90 degrees of bank Q takes the
        // heading error instead.
        f.Q = vel[4] + 0.5f * (e_the * f.cos_phi + e_psi * f.sin_phi);
        f.R = vel[5] + 0.5f * (e_psi * f.cos_phi - e_the * f.sin_phi);
        // update_with_net turns the aircraft by the radian rates, so the corrections above would
        // have no effect there without this copy.
        f.Prad = con.degtorad * f.P;
        f.Qrad = con.degtorad * f.Q;
        f.Rrad = con.degtorad * f.R;
        // Too far off to steer: at this distance the correction would exceed 500. The aircraft
        // jumps to the snapshot and the correction is taken out of its velocity again, while the
        // attitude is still steered.
        if (std::sqrt(ex * ex + ey * ey + ez * ez) > 1000.0f) {
            f.dob_x = lx;
            f.dob_y = ly;
            f.dob_z = lz;
            f.vx = vel[0];
            f.vy = vel[1];
            f.vz = vel[2];
        }
    }
    f.V_msc = std::sqrt(f.vx * f.vx + f.vy * f.vy + f.vz * f.vz);
    // The steered branch leaves the local coordinates in charge, so latitude and longitude are
    // derived from them again. The elevation from this call is replaced near the end.
    xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
    f.dob_lon = dobwrap(f.dob_lon, -180.0, 180.0);

    if (!is_ios) {
        f.m_jettison = hi[0];
        f.m_fixed = hi[1];
        for (int t = 0; t < 3; t++) f.m_fuel[t] = hi[2 + t];
    }
    f.v_ind_kts = hi[5];
    f.y_agl_mtr = hi[6];
    if (p == 0) {
        nav.asi_hold_kts_mac = hi[7];
        nav.radalt_bug_ft = hi[8];
        nav.alt_hold_ft_dial = hi[9];
        nav.Nfreq[0] = radios[0] / 1000;
        nav.Nfreq[1] = radios[1] / 1000;
        nav.Nfreq[2] = radios[0] % 1000;
        nav.Nfreq[3] = radios[1] % 1000;
    }

    // flags from the first record alone
    const uint32_t word = snap_1.int_sit;
    auto bit = [word](int b) { return int((word >> b) & 1u); };
    for (const flag_row& fr : slot_flags) f.*fr.field = bit(fr.bit);
    for (int e = 0; e < SNAP_ENGINES; e++) {
        f.ENGN_burning_fuel[e] = bit(BIT_BURNING3 + 3 - e);
        f.ENGN_burner_on[e] = bit(BIT_BURNER3 + 3 - e);
    }
    if (p == 0)
        for (const user_flag_row& ur : user_flags) *ur.field = bit(ur.bit);

    const snap_struct& a = snap_1;
    const snap_struct& b = snap_2;
    for (const slot_row& sr : slot_rows) f.*sr.field = reco_data(a, b, r, sr.byte, sr.both_signs) * sr.scale;
    // Only the frame's ice is recorded; the other surfaces take its value, which the loop above
    // has just restored.
    f.window_ice = f.inlet_ice = f.prop_ice = f.pitot_ice = f.frame_ice;
    for (int k = 0; k < 5; k++) {
        v.gear_deploy[67 + k] = reco_data(a, b, r, 13 + k, 0);
        f.tire_vrt_def_veh[67 + k] = reco_data(a, b, r, 18 + k, 0);
    }
    f.cyclic_elev_disc_tilt[0] = reco_data(a, b, r, 23, 1) * 30.0f;
    f.cyclic_ailn_disc_tilt[0] = reco_data(a, b, r, 24, 1) * 30.0f;
    f.cyclic_elev_disc_tilt[1] = reco_data(a, b, r, 25, 1) * 30.0f;
    f.cyclic_ailn_disc_tilt[1] = reco_data(a, b, r, 26, 1) * 30.0f;
    f.com_ind_mag = reco_data_360(a, b, r, 27);
    const int sg = steer_index(v);
    if (sg >= 0) f.tire_steer[sg] = reco_data(a, b, r, SNAP_STEER, 1) * 90.0f;

    if (p == 0) {
        for (const nav_raw_row& nr : nav_raw_rows) *nr.field = a.chr_dat[nr.byte];
        for (const nav_row& nr : nav_rows)
            *nr.field = (nr.both_signs < 0) ? reco_data_360(a, b, r, nr.byte)
                                            : reco_data(a, b, r, nr.byte, nr.both_signs) * nr.scale;
        nav.baro_setting_HG = 30.0f + reco_data(a, b, r, SNAP_BARO, 1);
    }

    for (int e = 0; e < SNAP_ENGINES; e++) {
        int at = 60 + e;
        for (const engine_row& er : engine_rows) {
            *er.field(f, e) = reco_data(a, b, r, at, 0) * er.scale(v, e);
            at += 4;
        }
        // Rounding is essential: code 6 is stored as byte 12, which reads back as about 5.98 and
        // would become 5 if cut off.
        if (!is_ios) f.fail_stat[e] = (char)intround(reco_data(a, b, r, SNAP_FAIL_ROW + e, 0) * 127.0f);
    }

    env.boat_psi[0] = reco_data_360(a, b, r, 120);
    env.boat_psi[1] = reco_data_360(a, b, r, 121);
    env.boat_x[0] = boats[0];
    env.boat_z[0] = boats[1];
    env.boat_x[1] = boats[2];
    env.boat_z[1] = boats[3];

    // Runs after the aircraft has its new place, so that carried weapons go along with it. A free
    // flyer already in action is left where it is.
    for (int w = 0; w < VEH_WPN_SLOTS; w++)
        if (wpn_can_exist(p, w) && !(v.wpn[w].free_flyer && v.wpn[w].action_mode)) attach_weapon(p, w);

    // The snapshot's elevation stands even for a steered aircraft whose dob_y is still on its way.
    f.dob_ele = pos[2];
    // Reads the altimeter setting, so it has to follow the restoring of baro_setting_HG for slot
    // 0. The setting counts 1000 feet per inch: one inch above sea-level pressure adds 1000.
    f.h_ind_ft = float(f.dob_ele) * con.mtrstoft + (nav.baro_setting_HG - con.sl_P_pas * con.pasto_hg) * 1000.0f;
    f.the_ind[0] = f.the_ind[1] = f.the;
    f.phi_ind[0] = f.phi_ind[1] = f.phi;
    // The variation is positive west and therefore added: a true heading of 90 with 10 degrees
    // west reads 100. These two are not wrapped, so they can lie outside 0 ... 360.
    f.psi_ind_mag[0] = f.psi_ind_mag[1] = f.psi + env.mag_var;
    // the magnetic heading the data output and the cockpit read: a replay
    // runs no integrator to derive it
    f.psi_mag_act = fltwrap(f.psi + env.mag_var, 0.0f, 360.0f);
    // The request is not recorded; setting it to the recalled position leaves no outstanding
    // travel for the speed brake.
    f.sbrk_rqst = f.sbrk_rat;
    f.h_path = f.psi;
}
