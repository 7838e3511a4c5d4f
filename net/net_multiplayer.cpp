// Aircraft from other machines and instructor stations: aircraft files
// ("VEHN"), positions ("VEH1", "VEHA"), the shared status ("STAT"),
// snapshots ("SNAP"), settings ("GSET"), airport starts ("PAPT") and
// sounds ("SOUN"). Every record is checked before anything changes.
#include "cockpit_io/cockpit_io.h"
#include "net/net_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_net.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "records/rec_stl.h"
#include "world/world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Applies the packets of peers and instructor stations to the flight, weather, view and sound
// state. The handlers take their input from global records such as net_vehN and net_stat, check
// it, and then write to the shared structs. The sender's role number steers this: roles 0 to 8 get
// an aircraft slot by their address and may change less through STAT, while other roles name the
// slot themselves. A slot is looked up with slot_for, which changes nothing, and claimed with
// p_them_to_p_us once the record has passed. The last function goes the other way and sends an
// airport start out.
constexpr int NET_SOUNDS = 100;  // sound table of "SOUN"
// Entry k of the sound table plays from buffer 121 + k, so 100 entries take the buffers 121 to
// 220.
constexpr int NET_SOUND_SLOT0 = 121;

// Holds paths relative to the program folder. An empty string marks a free entry, and the index
// ties the name to its sound buffer, so entries must not be moved.
std::string sound_string[NET_SOUNDS];

bool all_finite(const float* v, int n)
{
    for (int i = 0; i < n; i++)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// The test is written as "not inside" so that a NaN, for which both comparisons are false, fails
// it.
bool all_within(const float* v, int n, float lo, float hi)
{
    for (int i = 0; i < n; i++)
        if (!(v[i] >= lo && v[i] <= hi)) return false;
    return true;
}

// A position of a packed record (its doubles may sit on 4-byte offsets).
void lle_of(const void* packed, double out[3]) { std::memcpy(out, packed, 3 * sizeof(double)); }

// A position and attitude from a peer: on the globe, in the band of
// elevations, the angles those an attitude can take.
bool place_ok(const double* lle, const float* angles) { return net_place_ok(lle) && net_attitude_ok(angles); }

void place_slot(int p, const double* lle, const float* angles)
{
    // The attitude order is psi, the, phi, as in the packets. Velocities and rates are set to zero
    // because the packet carries none, and values from earlier motion would no longer fit the new
    // place. Update kind 2 is the same one role_update_type gives to peers.
    flt_struct& f = flt[p];
    xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, lle[0], lle[1], lle[2]);
    f.psi = angles[0];
    f.the = angles[1];
    f.phi = angles[2];
    f.vx = f.vy = f.vz = 0.0f;
    f.P = f.Q = f.R = 0.0f;
    f.Prad = f.Qrad = f.Rrad = 0.0f;
    f.update_type = 2;
}

// Both ends are reached: 0 gives 0.0, 255 gives 1.0 and 51 gives 0.2. No byte gives exactly 0.5,
// since 127 gives 0.498 and 128 gives 0.502, which matters for the values centred on 0.5 in
// handle_STAT.
float frac(unsigned char b) { return (float)b / 255.0f; }

// The last aircraft file each slot refused as damaged, with the time it was
// last changed: a peer that keeps naming it is not read on trial again with
// every packet, only once the file has changed.
struct net_refused_acf {
    std::string file;
    std::filesystem::file_time_type changed;
};
// One entry per slot, so a second damaged file named for the same slot replaces the first, and the
// first would be read on trial again.
net_refused_acf refused_acf[FLT_SLOTS];

// Whether the aircraft file may be flown in slot p; a damaged one is dropped
// and counted, with a line naming it.
bool acf_flyable(int p, const std::string& name, const std::string& file)
{
    constexpr int txt_found_damaged_before = 924;
    std::error_code ec;
    // With an error code passed in, a file that can't be examined raises no exception; the time is
    // then the smallest the type can hold.
    const std::filesystem::file_time_type changed = std::filesystem::last_write_time(file, ec);
    net_refused_acf& r = refused_acf[p];
    // refused before and unchanged: refused again, whatever the words say
    const bool known_damaged = r.file == file && r.changed == changed;
    // The trial read answers with the reason for a refusal, and an empty text means the file can
    // be flown.
    const std::string why = known_damaged ? stl.text[txt_found_damaged_before] : ACF_trial_read(p, name, file);
    if (!known_damaged && why.empty()) {
        r.file.clear();
        return true;
    }
    // The time stored was taken before the trial read. If the file is replaced while it is being
    // read, the next packet sees a different time and tries it again.
    r.file = file;
    r.changed = changed;
    // Counted for each refusal, while the log line below depends on net_warning_due and may be
    // left out.
    net_drop(NET_DROP_RANGE);
    if (net_warning_due(NET_WARN_RANGE))
        xer << "UDP: a VEHN packet names the aircraft \"" << net_log_text(file) << "\" for slot " << p
            << ", which I did not load: " << net_log_text(why) << " The aircraft in the slot stays.\n";
    return false;
}

}  // namespace

float net_camera_psi_the_phi[3];

// The limits themselves are allowed, and a NaN fails because its comparisons are false.
bool net_lat_lon_ok(double lat, double lon) { return lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0; }

bool net_place_ok(const double lat_lon_ele[3])
{
    const double ele = lat_lon_ele[2];
    return net_lat_lon_ok(lat_lon_ele[0], lat_lon_ele[1]) && ele >= NET_ELE_MIN_M && ele <= NET_ELE_MAX_M;
}

// Headings and rolls may come as -180 to 180 or as 0 to 360; the range takes both, so code using
// these angles must not expect one form.
bool net_attitude_ok(const float psi_the_phi[3])
{
    const float psi = psi_the_phi[0], the = psi_the_phi[1], phi = psi_the_phi[2];
    return psi >= -360.0f && psi <= 360.0f && the >= -180.0f && the <= 180.0f && phi >= -360.0f && phi <= 360.0f;
}

void net_sounds_reset()
{
    // Frees the names but leaves the sound buffers alone. The next SOUN packet for a sound looks
    // up its file and fills a buffer again.
    for (std::string& s : sound_string) s.clear();
}

// ===========================================================================
// Aircraft slots
// ===========================================================================

namespace {

// The slot p_them_to_p_us would give, with nothing claimed or changed.
int slot_for(int role, int ip, int p_them)
{
    // For these roles the slot number the peer sent is ignored, as each machine numbers its
    // aircraft its own way.
    if (role >= 0 && role <= 8) {
        // The search for the peer's own slot runs to the end before a free one is considered. With
        // the peer in slot 3 and slot 1 free, the answer must be 3, or the peer would hold two
        // slots. Both searches start at 1, which keeps slot 0 for the user's aircraft.
        for (int i = 1; i < FLT_SLOTS; i++)
            if (flt[i].ip_from_int == ip) return i;
        for (int i = 1; i < FLT_SLOTS; i++)
            if (flt[i].ip_from_int == 0) return i;
        return -1;
    }
    // Other roles name the slot themselves, slot 0 included; a number outside the table gives -1.
    return p_them >= 0 && p_them < FLT_SLOTS ? p_them : -1;
}

}  // namespace

// The update kind p_them_to_p_us gives slot p for `role`; -1 when it
// leaves the slot's kind as it is.
static int role_update_type(int role, int p)
{
    if ((role >= 0 && role <= 13) || role == 18) return 2;
    // Role 17 sets slot 0 to kind 0, which handle_VEHN treats as flown by this machine, and other
    // slots to kind 1.
    if (role == 17) return p == 0 ? 0 : 1;
    return -1;
}

// Slot 0 may be flown here, so it passes with any role. Another slot needs a role that gives it
// kind 1 or 2.
static bool role_flies_slot(int role, int p) { return p == 0 || role_update_type(role, p) > 0; }

// Commits what slot_for finds: binds the address, stamps the time, raises the aircraft count and
// sets the update kind. Returns -1 with nothing changed when there is no slot, so callers must
// test the result before using it as an index.
int p_them_to_p_us(int role, int ip, int p_them)
{
    const int p = slot_for(role, ip, p_them);
    if (p < 0) return -1;
    if (role >= 0 && role <= 8) {
        flt[p].ip_from_int = ip;
        flt[p].last_time_rcvd = mnw.real_time;
    }
    // The count is raised to include the slot and not lowered for a smaller one: slot 3 with a
    // count of 2 makes it 4, slot 1 with a count of 4 leaves 4.
    stg.numacf = intlim(intmax2(stg.numacf, p + 1), 0, FLT_SLOTS);
    const int type = role_update_type(role, p);
    if (type >= 0) flt[p].update_type = type;
    return p;
}

// ===========================================================================
// "VEHN", "VEH1", "VEHA"
// ===========================================================================

void handle_VEHN(int index, int ip)
{
    if (net_vehN.p < 0 || net_vehN.p >= FLT_SLOTS)
        return net_drop_record("VEHN", NET_DROP_RANGE, "no such aircraft slot");
    // One byte longer than the field and filled with zeros, so a path that uses the whole field
    // without a terminator still ends.
    char rel_c[VEHN_PATH_DIM + 1] = {};
    std::memcpy(rel_c, net_vehN.path, strnlen(net_vehN.path, VEHN_PATH_DIM));
    const std::string rel = rel_c;
    std::string file;
    const int found = net_program_file(app_path, rel, &file);
    if (found == NET_PATH_UNSAFE) return net_drop_record("VEHN", NET_DROP_RANGE, "an aircraft outside the program folder");
    if (found == NET_PATH_LONG) return net_drop_record("VEHN", NET_DROP_RANGE, "an aircraft path too long");
    // A missing file has no resolved path, so the name the peer sent serves for the steps before
    // the missing case is handled.
    const std::string named = found == NET_PATH_OK ? file : rel;
    // The name is what follows the last separator of either kind or a drive colon. When there is
    // none, the whole text is the name.
    const size_t cut = named.find_last_of("\\/:");
    const std::string name = cut == std::string::npos ? named : named.substr(cut + 1);

    // the slot is claimed only once the aircraft is there to fly in it
    int p = slot_for(index, ip, net_vehN.p);
    if (p < 0) return net_drop_record("VEHN", NET_DROP_RANGE, "no free aircraft slot");
    // only the user's aircraft is flown by this machine's full simulation:
    // a role that gives another slot no peer, plug-in or computer to fly it
    // would leave that aircraft with nothing to move it
    if (p != 0 && flt[p].update_type == 0 && !role_flies_slot(index, p))
        return net_drop_record("VEHN", NET_DROP_RANGE, "a role that cannot fly that aircraft slot");
    // A missing file gets a warning line at most and leaves the slot unclaimed and its aircraft as
    // it is.
    if (found == NET_PATH_MISSING) {
        if (net_warning_due(NET_WARN_RANGE))
            xer << "UDP: a VEHN packet names the aircraft \"" << net_log_text(rel) << "\", which is not there.\n";
        return;
    }
    // Equal length is refused too, because the fixed arrays in veh[p] need one byte for the
    // terminator.
    if (file.size() >= sizeof veh[p].path || name.size() >= sizeof veh[p].name)
        return net_drop_record("VEHN", NET_DROP_RANGE, "an aircraft path too long");
    // The slot is still claimed, which renews the peer's last_time_rcvd. This stands before
    // net_heavy_due, so repeated packets for a loaded aircraft don't ask for a heavy command.
    if (name == veh[p].name) {  // loaded already, whatever the folder
        p_them_to_p_us(index, ip, net_vehN.p);
        return;
    }
    // loading an aircraft takes long: a peer gets one heavy command at a time
    if (!net_heavy_due()) return net_drop(NET_DROP_RATE);
    // read on trial first: a damaged file would put the default aircraft in
    // the slot, or end the program without one
    if (!acf_flyable(p, name, file)) return;
    // Gives the same slot as slot_for above, since nothing in between changes the slot addresses.
    // From here on the packet takes effect.
    p = p_them_to_p_us(index, ip, net_vehN.p);
    // load_plane gets just the slot number, so the name and path have to be in veh[p] before the
    // call.
    C_to_C(name.c_str(), veh[p].name);
    C_to_C(file.c_str(), veh[p].path);
    load_plane(p);
    // Slot 0 is the user's own aircraft, so a change there also restarts the flight and goes back
    // to window 0. Other slots need neither.
    if (p == 0) {
        net_imports.init_flt_0(608, 601);
        MACIBM_startwind(0, "from new plane found in net");
    }
}

void handle_VEH1()
{
    const int p = net_veh1.p;
    // Slots at or above the aircraft count are passed over without a drop being counted. The count
    // must have been raised first, for example by a VEHN packet that claims the slot.
    if (p < 0 || p >= stg.numacf || p >= FLT_SLOTS) return;
    double lle[3];
    lle_of(net_veh1.lat_lon_ele, lle);
    if (!place_ok(lle, net_veh1.psi_the_phi))
        return net_drop_record("VEH1", NET_DROP_RANGE, "a position or attitude out of range");
    place_slot(p, lle, net_veh1.psi_the_phi);
}

void handle_VEHA()
{
    const vehA_struct& a = net_vehA;
    // The smallest of the three counts applies: 5 sent with 3 aircraft here places 3. The limit of
    // FLT_SLOTS also keeps the local array in bounds, and a negative count makes the loops do
    // nothing.
    const int n = std::min(std::min(a.num_p, stg.numacf), FLT_SLOTS);
    // Latitude and longitude must both differ from zero for the record to count as having a
    // camera.
    const bool camera = a.lat_view != 0.0 && a.lon_view != 0.0;
    double lle[FLT_SLOTS][3];
    for (int i = 0; i < n; i++) lle_of(a.lat_lon_ele[i], lle[i]);
    // Checking has its own loop ahead of the placing, so one bad entry leaves all aircraft where
    // they were instead of moving those before it.
    for (int i = 0; i < n; i++)
        if (!place_ok(lle[i], a.psi_the_phi[i]))
            return net_drop_record("VEHA", NET_DROP_RANGE, "a position or attitude out of range");
    const double view[3] = {a.lat_view, a.lon_view, a.ele_view};
    const float view_angles[3] = {a.psi_view, a.the_view, a.phi_view};
    if (camera && !place_ok(view, view_angles))
        return net_drop_record("VEHA", NET_DROP_RANGE, "a camera position or attitude out of range");
    for (int i = 0; i < n; i++) place_slot(i, lle[i], a.psi_the_phi[i]);
    if (!camera) return;
    // From here on the record has a camera that passed its check. The flag is set here and not
    // cleared when a later record comes without one.
    net.getting_camera = 1;
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, a.lat_view, a.lon_view, a.ele_view);
    ren.view_xyz[0] = (float)x;
    ren.view_xyz[1] = (float)y;
    ren.view_xyz[2] = (float)z;
    net_camera_psi_the_phi[0] = a.psi_view;
    net_camera_psi_the_phi[1] = a.the_view;
    net_camera_psi_the_phi[2] = a.phi_view;
}

// ===========================================================================
// "STAT"
// ===========================================================================

void handle_STAT(int index)
{
    const stat_struct& s = net_stat;
    const unsigned char* b = s.stat_chr_dat;
    // In order these are the pause flag, the aircraft count, the weather seed and the two cloud
    // types. The other bytes need no check, as they are scaled through frac and each of their 256
    // values is valid.
    if (b[0] > 1 || b[1] > 10 || b[2] > 127 || b[3] > 5 || b[4] > 5)
        return net_drop_record("STAT", NET_DROP_RANGE, "a status byte out of range");
    // all_within would refuse these values too, but testing first lets the log tell a NaN or
    // infinity from a number out of range.
    if (!all_finite(s.tops_h_MSL, 2) || !all_finite(s.base_h_MSL, 2) || !all_finite(s.wind_h_MSL, 3) ||
        !all_finite(s.m_payloads, 5) || !std::isfinite(s.cld_buc00_origin_x) ||
        !std::isfinite(s.cld_buc00_origin_z))
        return net_drop_record("STAT", NET_DROP_RANGE, "a value not a number");
    const float ele_lo = (float)NET_ELE_MIN_M, ele_hi = (float)NET_ELE_MAX_M;
    if (!all_within(s.tops_h_MSL, 2, ele_lo, ele_hi) || !all_within(s.base_h_MSL, 2, ele_lo, ele_hi) ||
        !all_within(s.wind_h_MSL, 3, ele_lo, ele_hi))
        return net_drop_record("STAT", NET_DROP_RANGE, "a cloud or wind layer height out of range");
    // The five masses are three fuel tanks, the fixed load and the jettisonable load, in that
    // order.
    if (!all_within(s.m_payloads, 5, 0.0f, NET_MASS_MAX_KG))
        return net_drop_record("STAT", NET_DROP_RANGE, "a mass out of range");
    // the cloud field's corner is a place in the region, not beyond the globe
    if (!(std::fabs(s.cld_buc00_origin_x) <= 2.0e7f && std::fabs(s.cld_buc00_origin_z) <= 2.0e7f))
        return net_drop_record("STAT", NET_DROP_RANGE, "a cloud field out of range");

    // Fellow players, roles 0 to 8, don't set the pause, aircraft count, visibility, centre of
    // gravity, failures or masses here. Their weather is also skipped while window 4 is up, and
    // their time while window 5 is up, so that values being edited there aren't overwritten. For
    // other roles both flags are true.
    const bool mp = index >= 0 && index <= 8;
    const bool weather = !(mp && mnw.top_win == 4);
    const bool time = !(mp && mnw.top_win == 5);
    if (!mp) {
        mnw.paused = b[0];
        // Unlike p_them_to_p_us, this can lower the count.
        stg.numacf = b[1];
    }
    if (weather) {
        atm.weather_seed = b[2];
        atm.cld_type[0] = b[3];
        atm.cld_type[1] = b[4];
        // The bytes lie in groups of three, one byte per layer: directions at 5 to 7, speeds at 8
        // to 10, then shear direction, shear speed and turbulence up to 19. A speed byte of 51
        // gives 0.2 * 200 = 40 knots.
        for (int k = 0; k < 3; k++) {
            atm.set_wind_dir_mag[k] = frac(b[5 + k]) * 360.0f;
            atm.set_wind_spd_kts[k] = frac(b[8 + k]) * 200.0f;
            atm.set_shear_dir[k] = frac(b[11 + k]) * 180.0f;
            atm.set_shear_spd_kts[k] = frac(b[14 + k]) * 50.0f;
            atm.set_turb_inc[k] = frac(b[17 + k]) * 9.0f;
        }
    }
    if (time) {
        // Seconds of the day in steps of about 339: byte 128 gives roughly 43369, shortly after
        // noon. Byte 255 gives the full 86400.
        mnw.zulu_time = frac(b[20]) * 24.0f * 3600.0f;
        mnw.locl_date_jan1 = day_of_year((int)(frac(b[21]) * (float)days_in_year));
    }
    if (weather) {
        // The full-scale visibility depends on the planet, so both machines need the same planet
        // for a byte to mean the same distance.
        if (!mp) atm.vis_rep = frac(b[22]) * max_vis_ter_mtrs[env.planet == 1 ? 1 : 0];
        atm.rain_set = frac(b[23]);
        atm.tstm_set = frac(b[24]);
        // A byte covers 15 degrees plus or minus 50, so 0 is -35 and 255 is 65. Pressure works the
        // same way, 101325 plus or minus 3000 pascals. The standard value itself can't be sent:
        // byte 128 gives about 15.2 degrees.
        con.sl_T_cel = (frac(b[25]) - 0.5f) * 2.0f * 50.0f + 15.0f;
        con.sl_P_pas = (frac(b[26]) - 0.5f) * 2.0f * 3000.0f + 101325.0f;
        atm.wave_height = fltlim(frac(b[27]) * 20.0f, 0.0f, ATM_WAVE_HEIGHT_MAX);
        // Cut to whole degrees: byte 64 gives 90.35 and is stored as 90.
        atm.wave_dir = (float)(int)(frac(b[28]) * 360.0f);
    }
    if (!mp) {
        // The offset runs from minus to plus one average_MAC_acf of the aircraft now in slot 0, so
        // that aircraft should be loaded before the status arrives.
        flt[0].cgz_ref_to_default = veh[0].average_MAC_acf * (frac(b[29]) - 0.5f) * 2.0f;
        // Failure k is bit k % 8 of byte k / 8, so failure 10 is bit 2 of byte 1. A clear bit
        // writes 0, which also ends a failure that was set here.
        for (int k = 0; k < FLT_FAILS; k++)
            flt[0].fail_stat[k] = ((s.fail_chr_dat[k / 8] >> (k % 8)) & 1) ? 6 : 0;
    }
    if (weather) {
        for (int k = 0; k < 2; k++) {
            atm.tops_h_MSL[k] = s.tops_h_MSL[k];
            atm.base_h_MSL[k] = s.base_h_MSL[k];
        }
        for (int k = 0; k < 3; k++) atm.set_wind_alt_mtrs[k] = s.wind_h_MSL[k];
    }
    if (!mp) {
        for (int k = 0; k < 3; k++) flt[0].m_fuel[k] = s.m_payloads[k];
        flt[0].m_fixed = s.m_payloads[3];
        flt[0].m_jettison = s.m_payloads[4];
    }
    if (weather) {
        ren.cld_buc00_origin_x = s.cld_buc00_origin_x;
        ren.cld_buc00_origin_z = s.cld_buc00_origin_z;
    }
}

// ===========================================================================
// "SNAP"
// ===========================================================================

void handle_SNAP(int index, int ip)
{
    snap_struct& s = net_snap;
    // checked before a slot is taken, so a bad snapshot claims nothing
    snap_struct probe = s;
    // The slot byte is the sender's numbering and gets replaced below, so it is blanked in the
    // copy and can't decide whether the snapshot is sound.
    probe.chr_dat[1] = 0;
    if (s.chr_dat[0] == 0) return;  // an empty snapshot is not applied
    const double ele = s.lat_lon_ele[2];
    // The elevation is cut to a whole number before the test: -0.5 becomes zero and passes, -1.0
    // does not. A NaN fails.
    if (!net_imports.snap_is_sound(probe) || !(std::trunc(ele) >= 0.0 && std::trunc(ele) <= 9999999.0))
        return net_drop_record("SNAP", NET_DROP_RANGE, "a snapshot out of range");
    const int p = p_them_to_p_us(index, ip, s.chr_dat[1]);
    if (p < 0) return net_drop_record("SNAP", NET_DROP_RANGE, "no aircraft slot for it");
    // The record now carries our slot number, so snap_recall restores into the slot just claimed
    // rather than the one the sender uses.
    s.chr_dat[1] = (unsigned char)p;
    snap_recall(s, s, 0.5f);
}

// ===========================================================================
// "GSET"
// ===========================================================================

void handle_GSET()
{
    const float v = net_gset.change_it_to;
    const int index = net_gset.index;
    // An unknown index is passed over without being counted as a drop.
    if (index < 0 || index > 23) return;
    // The limit of 1e9 keeps the conversion to int below within range; converting a float too
    // large for an int is undefined in C++.
    if (!std::isfinite(v) || std::fabs(v) > 1.0e9f)
        return net_drop_record("GSET", NET_DROP_RANGE, "a value out of range");
    // Cuts toward zero, so 2.9 is 2 and -0.5 is 0. Settings that need the fraction, the view
    // offsets and the field of view, use v.
    const int i = (int)v;
    switch (index) {
    case 0:
        if (i < 0 || i > 4) return net_drop_record("GSET", NET_DROP_RANGE, "a texture resolution not offered");
        mnw.tex_res = i;
        break;
    case 1:
    case 2:
    case 3:
    case 4:
        // the display mode is the user's own, saved for every later start:
        // a peer's (a window of 9999 x 9999 drawing two frames a second at
        // each start) is not taken
        return net_drop_record("GSET", NET_DROP_RANGE, "a display mode, which only the user here sets");
    // Brought into range rather than refused, so 50 gives FLT_SLOTS.
    case 5: stg.numacf = intlim(i, 0, FLT_SLOTS); break;
    case 6: ren.aglevel = i; break;
    case 7: ren.agdist = i; break;
    case 8: stg.drawvectors = i; break;
    case 9: stg.drawcars = i; break;
    case 10: stg.drawboats = i; break;
    case 11: stg.drawobjects = i; break;
    case 12: stg.drawfires = i; break;
    case 13: stg.drawtexlites = i; break;
    case 14: ren.draw_shadows = i; break;
    case 15: stg.draw_g_load = i; break;
    case 16: stg.drawtlines = i; break;
    // Cases 17 and 19 are the sideways and upright offsets in degrees. They share one range check,
    // and the index then picks the field.
    case 17:
    case 19:
        if (!(v >= -180.0f && v <= 180.0f)) return net_drop_record("GSET", NET_DROP_RANGE, "a view offset out of range");
        (index == 17 ? ren.off_lat_deg : ren.off_vrt_deg) = v;
        break;
    case 18:
    case 20:
        // a ratio of the half view: screens side by side sit a few halves off
        if (!(v >= -10.0f && v <= 10.0f)) return net_drop_record("GSET", NET_DROP_RANGE, "a view offset out of range");
        (index == 18 ? ren.off_lat_rat : ren.off_vrt_rat) = v;
        break;
    case 21:
        if (!(v >= REN_FOV_MIN && v <= REN_FOV_MAX))
            return net_drop_record("GSET", NET_DROP_RANGE, "a field of view not offered");
        ren.FOV = v;
        break;
    // Indexes 22 and 23 pass the range check above but change nothing.
    default: break;
    }
}

// ===========================================================================
// "PAPT"
// ===========================================================================

void handle_PAPT()
{
    const papt_struct& a = net_papt;
    // The extra zero byte ends an identifier that fills its whole field.
    char id[sizeof a.apt_ID + 1] = {};
    std::memcpy(id, a.apt_ID, strnlen(a.apt_ID, sizeof a.apt_ID));
    int apt = msc.loc_apt_wrl;
    get_index_from_id(id, 1, &apt, (float)flt[0].dob_lat, (float)flt[0].dob_lon);
    if (apt < 0 || apt >= (int)vec_apt.size())
        return net_drop_record("PAPT", NET_DROP_RANGE, "no such airport");
    const vec_apt_struct& port = vec_apt[(size_t)apt];
    if (a.type_start < 600 || a.type_start > 603)
        return net_drop_record("PAPT", NET_DROP_RANGE, "no such start type");
    // Type 600 starts at a start location and 601 to 603 on a runway, so lcl_rwy_ram counts in a
    // different list for each. With two runways and five start locations, index 4 passes for 600
    // only.
    const int places = (int)(a.type_start == 600 ? port.sta.size() : port.rwy.size());
    if (a.lcl_rwy_ram < 0 || a.lcl_rwy_ram >= places)
        return net_drop_record("PAPT", NET_DROP_RANGE, "no such runway or start location");
    if (a.backwards != 0 && a.backwards != 1) return net_drop_record("PAPT", NET_DROP_RANGE, "no such runway end");
    // Runway 0 is needed even for a start location, because its position stands for the airport in
    // check_for_shift below.
    if (port.rwy.empty() || !net_lat_lon_ok(port.rwy[0].lat, port.rwy[0].lon))
        return net_drop_record("PAPT", NET_DROP_RANGE, "an airport without a runway");
    // All checks are done by now, and msc gets the airport, runway and end before init_flt_0,
    // which is told just the start type.
    msc.loc_apt_wrl = apt;
    msc.lcl_rwy_ram = a.lcl_rwy_ram;
    msc.backwards = a.backwards;
    if (mnw.top_win != 0)
        MACIBM_startwind(0,
                         "So we initflt to window 0 as needed for flying, not init with a subwindow up, which "
                         "would set our background and stuff up for the in-cockpit view with a sub-window "
                         "still in place!");
    check_for_shift((double)port.rwy[0].lat, (double)port.rwy[0].lon);
    net_imports.init_flt_0(608, a.type_start);
}

// ===========================================================================
// "SOUN"
// ===========================================================================

void handle_SOUN()
{
    char rel_c[sizeof net_soun.path + 1] = {};
    std::memcpy(rel_c, net_soun.path, strnlen(net_soun.path, sizeof net_soun.path));
    const std::string rel = rel_c;
    if (mnw.track_net) xer << "OK we have received a request to play the following sound: " << net_log_text(rel) << "\n";
    // k is the table entry, -1 while none is found; the loops stop at the first hit. This first
    // search takes the path as sent, so a sound already in the table skips the file lookup.
    int k = -1;
    for (int i = 0; i < NET_SOUNDS && k < 0; i++)
        if (!sound_string[i].empty() && sound_string[i] == rel) k = i;
    if (k >= 0) {
        if (mnw.track_net) xer << "OK the index that already holds this sound is: " << k << "\n";
    } else {
        std::string file;
        const int found = net_program_file(app_path, rel, &file);
        if (found == NET_PATH_UNSAFE)
            return net_drop_record("SOUN", NET_DROP_RANGE, "a sound outside the program folder");
        if (found == NET_PATH_LONG) return net_drop_record("SOUN", NET_DROP_RANGE, "a sound path too long");
        if (found == NET_PATH_MISSING) {
            if (net_warning_due(NET_WARN_RANGE))
                xer << "UDP: a SOUN packet names the sound \"" << net_log_text(rel) << "\", which is not there.\n";
            return;
        }
        // the table holds the sound's one name, however the peer spelt it
        const std::string own = file.substr(app_path.size());
        for (int i = 0; i < NET_SOUNDS && k < 0; i++)
            if (sound_string[i] == own) k = i;
        // A free entry is looked for after the whole table was searched for the name, or a sound
        // could be loaded twice.
        for (int i = 0; i < NET_SOUNDS && k < 0; i++)
            if (sound_string[i].empty()) k = i;
        if (k < 0) return net_drop_record("SOUN", NET_DROP_RANGE, "the sound table is full");
        // Skipped when the sound was found under its own name, as its buffer is filled already.
        // The name and the buffer have to change together.
        if (sound_string[k] != own) {
            sound_string[k] = own;
            SOUND_fill_buffer(NET_SOUND_SLOT0 + k, "", own);
        }
        if (mnw.track_net) xer << "OK we will load this sound: " << net_log_text(rel) << " into index: " << k << "\n";
    }
    if (mnw.track_net) xer << "OK playing net sound #" << k << "\n\n";
    SOUND_play_buffer(NET_SOUND_SLOT0 + k, 1.0f, 1.0f);
}

// ===========================================================================
// The instructor station's copy of an airport start
// ===========================================================================

void SIM_send_airport_to_instructor(int apt, int type_start, int lcl_rwy_ram, int backwards)
{
    if (apt < 0 || apt >= (int)vec_apt.size()) return;
    // handle_PAPT reads this same global, so a received record still in it is lost. The zeros also
    // end the identifier, of which at most the field size less one is copied.
    std::memset(&net_papt, 0, sizeof net_papt);
    std::memcpy(net_papt.apt_ID, vec_apt[(size_t)apt].apt_id,
                strnlen(vec_apt[(size_t)apt].apt_id, sizeof net_papt.apt_ID - 1));
    net_papt.type_start = type_start;
    net_papt.lcl_rwy_ram = lcl_rwy_ram;
    net_papt.backwards = backwards;
    papt_struct wire = net_papt;  // turned into wire order by the send
    NET_send("PAPT", reinterpret_cast<char*>(&wire), (int)sizeof wire, 17);
}
