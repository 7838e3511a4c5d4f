// The simulator's blocks of its preference, situation and replay files: the
// general block (every user setting and the last situation) and the recorder
// snapshots that follow it in situations and replays.
#include "sim/sim.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_net.h"
#include "records/rec_path.h"
#include "records/rec_stg.h"
#include "world/world.h"

namespace {

// The elevations a recorded snapshot may hold, in metres.
constexpr double snap_ele_min_m = -12000.0;
constexpr double snap_ele_max_m = 500000.0;

// Room of the two reserved runs.
constexpr int reserved_ints = 1 + 95;

// A transponder code: four octal digits written as a decimal number; one
// that is not keeps the code it had, as any value out of range does.
void gen_squawk(int apply, int* v, int mode)
{
    if (prf_checking || !apply || mode != IO_MODE_READ) {
        int t = 0;
        int_io(prf_checking ? 1 : apply, prf_checking ? &t : v, mode);
        return;
    }
    int t = 0;
    int_io(1, &t, mode);
    if (nav_squawk_ok(t))
        *v = t;
    else
        PRF_note_value("the transponder code");
}

// The general block in file order. `a` applies the fields that every kind
// of file loads, `g` those that only the general preference file loads.
void general_block(int type, int mode)
{
    const int a = 1;
    const int g = type == PRF_GENERAL ? 1 : 0;

    SIM_prefs_head(type, mode, PRF_HEAD_FILE);

    int* const stg_switches[] = {
        &stg.text_out,
        &stg.warn_frame,
        &stg.warn_oV,
        &stg.warn_oG,
        &stg.warn_oVfe,
        &stg.warn_oVle,
        &stg.warn_bb,
        &stg.drawtexlites,
        &stg.draw_g_load,
        &stg.numacf,
        &stg.drawtlines,
        &stg.drawfires,
        &stg.drawboats,
        &stg.drawobjects,
        &stg.drawvectors,
        &stg.drawcars,
        &stg.start_running,
        &stg.auto_coord_helos,
        &stg.reset_on_crash,
        &stg.start_ramp,
        &stg.warn_text,
    };
    for (int* v : stg_switches) prf_int(g, v, mode);
    prf_program_path(g, stg.acf_path_shuttle, mode, STG_PATH_DIM);
    prf_program_path(g, stg.acf_path_tow, mode, STG_PATH_DIM);
    prf_program_path(g, stg.acf_path_ref_airforce, mode, STG_PATH_DIM);
    prf_program_path(g, stg.acf_path_ref_navy, mode, STG_PATH_DIM);
    prf_program_path(g, stg.acf_path_carry, mode, STG_PATH_DIM);
    prf_flt(g, &stg.ref_v_ktas, mode, "the reference aircraft's speed", 0.0f, 99999.0f);
    prf_flt(g, &stg.ref_alt_ft, mode, "the reference aircraft's height", 0.0f, 999999.0f);
    prf_flt(g, &stg.ref_psi_true, mode, "the reference aircraft's heading", 0.0f, 360.0f);
    prf_flt(g, &stg.car_v_ktas, mode, "the carrier's speed", 0.0f, 99999.0f);
    prf_flt(g, &stg.car_alt_ft, mode, "the carrier's height", 0.0f, 999999.0f);
    prf_flt(g, &stg.car_psi_true, mode, "the carrier's heading", 0.0f, 360.0f);
    prf_int(g, &stg.mapW_tab, mode);
    prf_int(g, &stg.draw_apt_acf, mode);

    prf_int(a, &nav.mode_thro, mode);
    prf_int(a, &nav.mode_hdng, mode);
    prf_int(a, &nav.mode_alt_, mode);
    prf_int(a, &nav.mode_hnav, mode);
    prf_int(a, &nav.mode_vnav, mode);
    prf_int(a, &nav.loc_is_back, mode);
    prf_flt(a, &nav.asi_hold_kts_mac, mode, "the autopilot's speed");
    prf_flt(a, &nav.hdg_hold_mag, mode, "the autopilot's heading", 0.0f, 360.0f);
    prf_flt(a, &nav.vvi_hold_fpm, mode, "the autopilot's vertical speed", -9900.0f, 9900.0f);
    prf_flt(a, &nav.alt_hold_ft_dial, mode, "the autopilot's altitude");
    prf_flt(a, &nav.alt_hold_ft_use, mode, "the autopilot's altitude held");
    prf_flt(a, &nav.syn_hold_deg, mode, "the autopilot's pitch");
    prf_int(a, &stg.battery, mode);
    prf_int(a, &stg.avionics, mode);
    prf_int(a, &stg.fuel_tank_sel, mode, "the fuel tank selected", 0, STG_FUEL_TANK_SEL_MAX);
    prf_ints(a, nav.Nfreq, mode);
    prf_ints(a, nav.NfreqSTDBY, mode);
    prf_ints(a, nav.Cfreq, mode);
    prf_ints(a, nav.CfreqSTDBY, mode);
    prf_flts(a, nav.OBS_mag, mode, "the course selectors", 0.0f, 360.0f);
    gen_squawk(a, &nav.transponder, mode);
    prf_int(a, &nav.gps_type, mode);
    prf_int(a, &nav.gps_use_index, mode);
    prf_int(a, &nav.gps_apt_index, mode);
    prf_int(a, &nav.gps_vor_index, mode);
    prf_int(a, &nav.gps_ndb_index, mode);
    prf_int(a, &nav.gps_fix_index, mode);
    prf_flt(a, &nav.baro_setting_HG, mode, "the altimeter setting", 0.0f, 35.0f);
    prf_int(a, &nav.km_is_mach, mode);

    // the rendering window's lowest frame rate, 12.5 ... 99.9 a second
    prf_flt(g, &mnw.prd_max, mode, "the lowest frame rate", 1.0f / 99.9f, 1.0f / 12.5f);
    int* const equipment[] = {
        &mnw.eq_ped_nobrk,
        &mnw.eq_ped_wibrk,
        &mnw.eq_FLcollec,
        &mnw.eq_FLradios,
        &mnw.eq_FLthroquad,
        &mnw.eq_VRFseat,
        &mnw.eq_rcjoy,
        &mnw.eq_eDimensional,
        &mnw.eq_pfc_yoke,
        &mnw.eq_pfc_pedals,
        &mnw.eq_pfc_throt,
        &mnw.eq_pfc_centercon,
        &mnw.eq_pfc_switches,
        &mnw.eq_pfc_brake_tog,
    };
    for (int* v : equipment) prf_int(g, v, mode);
    prf_reserved(1, mode);
    prf_int(g, &mnw.start_qfl, mode);
    prf_int(g, &mnw.track_net, mode);
    prf_int(g, &mnw.track_cpu, mode);
    prf_int(g, &mnw.tex_res, mode);
    prf_int(g, &env.planet, mode, "the planet", 0, 1);
    prf_flt(g, &rel.real_MTBF_hours, mode, "the mean time between failures", 0.0f, 99999.0f);
    prf_int(g, &net.auto_set_mp, mode);
    prf_ints(g, net.mp_dig, mode);
    prf_reserved(reserved_ints - 1, mode);
}

// Reads a situation or replay file whose header has been read: first the
// snapshots behind the general block into scratch records, checking that
// the file holds exactly the block and the snapshots and that each snapshot
// is sound, then the general block field by field; only then the general
// block and the snapshots are applied.
// Reads the general preference file's block whose header has been read: the
// file must hold exactly the block, and every field is checked before any is
// applied, so a damaged file leaves the settings as the defaults made them.
int load_general()
{
    VInStream& in = inf[inf_use];
    const std::streampos block_at = in.tellg();
    if (block_at < 0) return 0;
    in.seekg(block_at + std::streamoff(PRF_GENERAL_BLOCK_BYTES));
    if (in.fail() || in.get() != EOF) return 0;  // shorter or longer than the block

    in.clear();
    in.seekg(block_at);
    prf_checking = true;
    prf_block_sound = true;
    general_block(PRF_GENERAL, IO_MODE_READ);
    prf_checking = false;
    if (in.fail() || !prf_block_sound) return 0;

    in.clear();
    in.seekg(block_at);
    general_block(PRF_GENERAL, IO_MODE_READ);
    return in.fail() ? 0 : 1;
}

int load_with_snapshots(int type)
{
    VInStream& in = inf[inf_use];
    const int count = type == PRF_SITUATION ? 1 : PAT_SNAPS;
    const std::streampos block_at = in.tellg();
    if (block_at < 0) return 0;

    in.seekg(block_at + std::streamoff(PRF_GENERAL_BLOCK_BYTES));
    static std::vector<snap_struct> scratch;
    scratch.assign(std::size_t(count), snap_struct{});
    for (snap_struct& s : scratch) snap_file_io(&s, IO_MODE_READ);
    if (in.fail()) return 0;        // shorter than its contents
    if (in.get() != EOF) return 0;  // longer than its contents
    for (const snap_struct& s : scratch)
        if (!snap_is_sound(s)) return 0;

    in.clear();
    in.seekg(block_at);
    prf_checking = true;
    prf_block_sound = true;
    general_block(type, IO_MODE_READ);
    prf_checking = false;
    if (in.fail() || !prf_block_sound) return 0;

    in.clear();
    in.seekg(block_at);
    general_block(type, IO_MODE_READ);
    if (in.fail()) return 0;  // cannot happen: the size was checked

    if (type == PRF_SITUATION) {
        // the situation begins a recording of its own: a replay never shows
        // the flight it replaced
        zero_path();
        pat.snap[0] = scratch[0];
    } else {
        for (int i = 0; i < PAT_SNAPS; i++) {
            pat.snap[i] = scratch[std::size_t(i)];
            if (pat.snap[i].chr_dat[0] != 0)
                mnw.totl_time = fltmin2(mnw.totl_time, pat.snap[i].lcl_tot_time[1]);
        }
    }
    return 1;
}

}  // namespace

// A snapshot as a file may hold it: an empty slot (mark 0) may carry
// anything; a recorded one (mark 1) names an aircraft slot, has finite
// times, position, motion and angles, and lies within the ranges a network
// receiver accepts (local time, latitude, longitude, attitude), so that a
// damaged file is refused here rather than ending the program when the
// snapshot is restored.
bool snap_is_sound(const snap_struct& s)
{
    if (s.chr_dat[0] == 0) return true;
    if (s.chr_dat[0] != 1 || s.chr_dat[1] >= FLT_SLOTS) return false;
    for (float t : s.lcl_tot_time)
        if (!std::isfinite(t)) return false;
    for (int i = 0; i < 3; i++)
        if (!std::isfinite(double(s.lat_lon_ele[i]))) return false;
    // an elevation a flight can have: far below the sea to far above the air
    if (!(s.lat_lon_ele[2] >= snap_ele_min_m && s.lat_lon_ele[2] <= snap_ele_max_m)) return false;
    for (float v : s.pln_vel_angs)
        if (!std::isfinite(v)) return false;
    // times and angles by their whole parts
    auto within = [](double v, double lo, double hi) { return std::trunc(v) >= lo && std::trunc(v) <= hi; };
    if (!within(s.lcl_tot_time[0], 0.0, 86400.0)) return false;
    // the position exactly: a whole part of 90 is not yet on the globe
    const double lat = s.lat_lon_ele[0], lon = s.lat_lon_ele[1];
    if (!(lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0)) return false;
    for (int k = 6; k < 9; k++)
        if (!within(s.pln_vel_angs[k], -360.0, 360.0)) return false;
    return true;
}

int APPLICATION_prefs_block(int type, int mode)
{
    if (type != PRF_GENERAL && type != PRF_SITUATION && type != PRF_REPLAY) return 1;
    if (mode == IO_MODE_READ) return type == PRF_GENERAL ? load_general() : load_with_snapshots(type);

    general_block(type, mode);
    if (type == PRF_SITUATION) {
        // mode 7 here: the newest snapshot of the ring
        snap_file_io(&pat.snap[intwrap(pat.cntr_record, 0, PAT_SNAPS - 1)], mode);
    } else if (type == PRF_REPLAY) {
        for (snap_struct& s : pat.snap) snap_file_io(&s, mode);
    }
    return 1;
}
