// The scenario starts: grass strips and helipads, ships and the carrier's
// catapult, open water, formation, refuelling, the drop from a carrier
// aircraft, forest fires, building-top helipads and the re-entry glides.
// Each is a set of steps inside the flight start.
#include "sim/sim_local.h"

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "net/net.h"
#include "panel/instruments/instruments.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_scn.h"
#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim_screens.h"
#include "world/world.h"

namespace {

// Scales the draw so that 32767 gives exactly 1.0 and 16384 about 0.5.
float rand01() { return (float)hl_rand() / 32767.0f; }

// Callers with less to say pass empty strings for the remaining lines.
void alert4(const char* l1, const char* l2, const char* l3, const char* l4)
{
    MACIBM_alert(0, l1, l2, l3, l4, ALERT_MESSAGE);
}

// The source comes first here, the reverse of strcpy.
void copy_path(const char* from, char* to)
{
    C_to_C(from, to);
}

// Both ends count. place_for_reentry relies on this range when it subtracts SCEN_REENTRY_FIRST to
// index its table, so the table needs a row for each id in it.
bool is_reentry(int id) { return id >= SCEN_REENTRY_FIRST && id <= SCEN_REENTRY_LAST; }

// Overwrites the caller's two start types. It serves both the scenarios that really are runway
// starts with a flag set and those whose placement has failed.
void become_runway_start(int* type_start1, int* type_start2)
{
    *type_start1 = START_AIRPORT;
    *type_start2 = START_RUNWAY;
}

float wrap360(float a) { return fltwrap(a, 0.0f, 360.0f); }

// ---------------------------------------------------------------------------
// The nearest runway of a surface kind
// ---------------------------------------------------------------------------
bool surface_matches(int id, int tex)
{
    // The helipad accepts four textures, 168 to 171, and the other kinds one each. An id outside
    // these four kinds matches nothing, so the search then finds no runway.
    switch (id) {
    case SCEN_GRASS: return tex == 164;
    case SCEN_DIRT: return tex == 165;
    case SCEN_GRAVEL: return tex == 166;
    case SCEN_HELIPAD: return tex >= 168 && tex <= 171;
    default: return false;
    }
}

// Distances in degrees, longitude unscaled; the first of equal distances wins.
void select_nearest_runway(int id, double lat, double lon)
{
    // Larger than any distance in degrees on the globe, which stays near 400 at most, so the first
    // matching runway is always taken.
    double best = 9.9e9;
    int best_apt = -1, best_rwy = -1;
    for (size_t a = 0; a < vec_apt.size(); a++) {
        const std::vector<vec_rwy_struct>& rw = vec_apt[a].rwy;
        for (size_t r = 0; r < rw.size(); r++) {
            if (rw[r].num_str[0] == 'x') continue;  // a taxiway entry
            if (!surface_matches(id, rw[r].surf_tex)) continue;
            const double d = std::sqrt((rw[r].lon - lon) * (rw[r].lon - lon) +
                                       (rw[r].lat - lat) * (rw[r].lat - lat));
            if (d < best) {
                best = d;
                best_apt = (int)a;
                best_rwy = (int)r;
            }
        }
    }
    // With no match the selected airport and runway stay as they were. scen_convert still makes
    // this a runway start, which then uses that earlier selection.
    if (best_apt < 0) return;
    // The two indices belong together: the second counts within the runway list of the airport
    // named by the first.
    msc.loc_apt_wrl = best_apt;
    msc.lcl_rwy_ram = best_rwy;
    const vec_rwy_struct& r = vec_apt[best_apt].rwy[best_rwy];
    check_for_shift(r.lat, r.lon);
}

// ---------------------------------------------------------------------------
// Placements
// ---------------------------------------------------------------------------
// Ships: approaches to a deck and the carrier's catapult.
bool place_at_ship(int id)
{
    // The index into the boat arrays and BOAT_DECK_Y: 0 for both carrier starts, 1 for the
    // frigate, 3 and 4 for the other two approaches.
    const int b = (id == SCEN_CARRIER_APPROACH || id == SCEN_CATAPULT) ? 0
                  : id == SCEN_FRIGATE_APPROACH                        ? 1
                  : id == SCEN_BOAT3_APPROACH                          ? 3
                                                                       : 4;
    // A ship outside the loaded region cannot be used. Returning false makes scen_place fall back
    // to a runway start.
    if (!ret_xz_inreg(env.boat_x[b], env.boat_z[b])) {
        alert4("I can't find one in the area!", "Try going to a coastal area!", "", "");
        return false;
    }
    flt_struct& f = flt[0];
    const float d2r = con.degtorad;
    if (id == SCEN_CATAPULT) {
        // Runs before the ship's angles and position are read below, so the aircraft is placed by
        // whatever values this call leaves in them.
        ships_float();
        FM_reset_catapult_state();
        const float pb = env.boat_psi[0] * d2r, tb = env.boat_the[0] * d2r,
                    fb = env.boat_phi[0] * d2r;
        const float sp = std::sin(pb), cp = std::cos(pb);
        const float st = std::sin(tb), sf = std::sin(fb);
        // The aircraft takes the deck's attitude: its own resting pitch is added to the ship's, so
        // 2 degrees on a deck pitched 0.5 gives 2.5.
        f.the = veh[0].the_eqlbm + env.boat_the[0];
        f.phi = env.boat_phi[0];
        f.V_msc = 15.0f;
        f.psi = env.boat_psi[0] + CAT_TRACK_OFF_DEG;
        env.over_carr = 1;
        stg.cat_waiting = 1;
        // The shuttle's start, 60 m ahead and 12.5 m to port, leaning with
        // a point 21 m up, takes the foot of the gear it pulls: on the
        // centre of gravity, a long aircraft's nose wheel stood tens of
        // metres ahead and the hold dragged it back.
        const float ra = f.psi * d2r, rt = f.the * d2r, rf = f.phi * d2r;
        // Receives the offset of the gear's foot from the aircraft's reference point, turned into
        // world axes. The tyre radius is taken off the height to reach the contact point, and the
        // angles must be the ones just set in f.
        float gx = 0.0f, gy = 0.0f, gz = 0.0f;
        any_to_wrl(veh[0].gear_xnodef[67], veh[0].gear_ynodef[67] - veh[0].tire_radius[67],
                   veh[0].gear_znodef[67], &gx, &gy, &gz, std::sin(ra), std::cos(ra), std::sin(rt), std::cos(rt),
                   std::sin(rf), std::cos(rf));
        const float* c = CAT_SHUTTLE_START;
        // Turns the shuttle's place by the ship's heading and lean, then takes off the gear offset
        // so that the foot lands on it. On a level ship heading 90, 60 m ahead becomes +60 in x
        // and 12.5 m to port becomes -12.5 in z, since north is negative z.
        f.dob_x = env.boat_x[0] + c[0] * cp - c[2] * sp + c[1] * (sf * cp - st * sp) - gx;
        f.dob_y = env.boat_y[0];
        f.dob_z = env.boat_z[0] + c[2] * cp + c[0] * sp + c[1] * (st * cp + sf * sp) - gz;
        return true;
    }
    // Ninety seconds of flight at reference speed: 6300 m at 70 m/s.
    const float dis = 90.0f * veh[0].V_ref_ms;
    float svx, svy, svz;
    int ci = 0, cj = 0;
    // Only the returned height is used; the other variables are there because the routine needs
    // somewhere to write its results.
    const float gnd = find_local_y(env.boat_x[b], env.boat_z[b], &svx, &svy, &svz, &ci, &cj, 0);
    // clang-format off
    const float psi = id == SCEN_CARRIER_APPROACH    ? env.boat_psi[0] - 8.0f
                      // clang-format on
                      : id == SCEN_FRIGATE_APPROACH ? env.boat_psi[1]
                                                    : 0.0f;
    // The carrier is approached 8 degrees to the left of its heading and the frigate along its
    // heading; the other two are approached due north.
    f.psi = psi;
    // Steps back from the ship along the approach heading, on a 3.5 degree slope ending at deck
    // height. With 6300 m to go the aircraft starts about 385 m above the deck, and at heading 0
    // it stands due south, at larger z.
    f.dob_x = env.boat_x[b] - dis * std::sin(psi * d2r);
    f.dob_y = gnd + dis * std::sin(3.5f * d2r) + BOAT_DECK_Y[b];
    f.dob_z = env.boat_z[b] + dis * std::cos(psi * d2r);
    f.the = 0.0f;
    f.V_msc = veh[0].V_ref_ms;
    return true;
}

// Open water: the last grid point (largest i, then j) with water in all 25
// quads around it.
bool place_on_open_water()
{
    // Planet 1 uses the second set of region sizes; every other value uses the first.
    const int pl = (env.planet == 1) ? 1 : 0;
    const int imax = regn_imax[pl], jmax = regn_jmax[pl];
    // Keeps the search off the region's border by the buffer's share of the grid and a quarter
    // more. With 300 points and a buffer of one twelfth, that is 31 points on each side.
    const int i_edge = (int)((float)imax * lon_buff[pl] / (float)lon_secs[pl] * 1.25f);
    const int j_edge = (int)((float)jmax * lat_buff[pl] / (float)lat_secs[pl] * 1.25f);
    int found_i = -1, found_j = -1;
    // The step of 5 matches the 5 by 5 block tested around each point, so neighbouring blocks meet
    // without overlapping. Changing one without the other would leave gaps or test quads twice.
    for (int i = i_edge; i <= imax - i_edge; i += 5) {
        for (int j = j_edge; j <= jmax - j_edge; j += 5) {
            bool all_wet = true;
            for (int a = i - 2; a <= i + 2 && all_wet; a++)
                for (int c = j - 2; c <= j + 2 && all_wet; c++)
                    if (!poly_is_wet(a, c)) all_wet = false;
            if (all_wet) {
                found_i = i;
                found_j = j;
            }
        }
    }
    if (found_i < 0) {
        alert4("I can't find any signifigant amount of coastline in this area!",
               "Try going to a coastal region to guarantee that I can find some coastline to put "
               "your plane near.",
               "", "");
        return false;
    }
    flt_struct& f = flt[0];
    f.dob_x = planexyz[found_i][found_j][0];
    f.dob_y = planexyz[found_i][found_j][1];
    f.dob_z = planexyz[found_i][found_j][2];
    f.psi = 0.0f;
    f.the = 0.0f;
    // Below the 1 m/s above which reset_engines opens the throttle, so it counts as standing
    // still.
    f.V_msc = 0.1f;
    return true;
}

// 0.2 nm behind aircraft 1, slightly to its right, at its height, heading,
// pitch and speed.
void place_behind_lead()
{
    // Aircraft 1 must already be in place. scen_second_aircraft sets it up for the formation and
    // refuelling starts, so that step has to come before scen_place.
    const flt_struct& l = flt[1];
    flt_struct& f = flt[0];
    // The cast drops the fraction. With the lead heading 0 the bearing is -10, which puts the
    // aircraft about 365 m behind and 64 m to the right.
    const float bearing = (float)(int)(l.psi - 10.0f);
    const float dis = 0.2f * con.nmtomtrs;
    f.dob_x = l.dob_x - dis * std::sin(bearing * con.degtorad);
    f.dob_z = l.dob_z + dis * std::cos(bearing * con.degtorad);
    f.dob_y = l.dob_y;
    f.psi = l.psi;
    f.the = l.the;
    f.V_msc = l.V_msc;
}

// Spreads `share` of the fuel capacity over the tanks.
void fill_tanks(float share)
{
    const int n = veh[0].num_tanks;
    // Without tanks the fuel is left as it is, and the division below is never reached.
    if (n <= 0) return;
    for (int t = 0; t < FLT_TANKS && t < n; t++)
        flt[0].m_fuel[t] = veh[0].m_fuel_tot * fltlim(share / (float)n, 0.0f, veh[0].tank_rat[t]);
}

bool place_at_fire()
{
    // Needs a fire, a temperature above 0 C and no rain. Exactly 0 C already fails, in line with
    // the 32 F in the message.
    if (!scn.fire_avail || !(con.sl_T_cel > 0.0f) || atm.rain_set != 0.0f) {
        alert4("I can't find any forest fires in the area!",
               "Try moving to a mountainous area, where fires are more likely!",
               "Also be sure there is no rain and the temperature is above 32 F!",
               "You can set this stuff in the Set Weather window.");
        return false;
    }
    flt_struct& f = flt[0];
    const float w = atm.set_wind_dir_mag[0];
    const float dis = 120.0f * veh[0].V_ref_ms;
    // Position and heading both follow the wind direction of the first layer. With wind 0 the
    // aircraft starts on a bearing of 120 from the fire and heads 270; with wind 300 the sums wrap
    // to 60 and 210.
    const float a = wrap360(w + 120.0f);
    const float h = wrap360(w + 270.0f);
    f.dob_x = scn.firexyz[0][0] + dis * std::sin(a * con.degtorad);
    // Height comes from a 10 degree slope over the same distance: at a reference speed of 50 m/s,
    // 6000 m out and about 1040 m above the fire.
    f.dob_y = scn.firexyz[0][1] + dis * std::sin(10.0f * con.degtorad);
    f.dob_z = scn.firexyz[0][2] - dis * std::cos(a * con.degtorad);
    f.psi = h;
    f.the = 0.0f;
    // Half as fast again as the speed the distance was based on, so the 120 seconds of distance
    // take 80.
    f.V_msc = 1.5f * veh[0].V_ref_ms;
    // Each of the three layers gets its own draw, 15 knots plus up to 5 more. The directions are
    // left alone, so the bearings worked out above still fit the wind.
    for (int k = 0; k < 3; k++) atm.set_wind_spd_kts[k] = 15.0f + 5.0f * rand01();
    // Advice only: an aircraft with almost no load to drop is still placed at the fire.
    if (veh[0].m_jettison < 0.01f)
        alert4(
            "I could not help but notice that you are going after a forest fire with no water "
            "to drop on it.",
            "You might consider opening the Kestrel Utility in the 'Helicopters' folder, whose "
            "belly tank carries water to dump on the fire.",
            "Fly your approach to the fire and if you jettison the water load right over the "
            "fire you will put part of the fire out! An aircraft with a water scoop takes up a "
            "new load skimming the surface of any water.",
            "I will let you go ahead and fly into the forest fire, but I suspect that what you "
            "are planning to put on the fire will not be enough to extinguish it.");
    return true;
}

// Building-top helipads: the pad nearest to where the flight that is ending
// was (the first of equal distances), approached from 1 nm south.
bool place_at_building_pad(const start_prev_t& prev)
{
    const int pl = (env.planet == 1) ? 1 : 0;
    double best = 9.9e9;
    const vec_ins_struct* pad = nullptr;
    // Bounded both by the region's last index, which is included, and by the array's size, so a
    // large region cannot run past the buckets.
    for (int i = 0; i <= regn_imax[pl] && i < REGN_DIM_I; i++)
        for (int j = 0; j <= regn_jmax[pl] && j < REGN_DIM_J; j++)
            for (const vec_ins_struct& ins : buc[i][j].vec_ins) {
                // Has to come before the type test, which uses this value as an index into
                // vec_mod.
                if (ins.mod < 0 || ins.mod >= (int)vec_mod.size()) continue;
                if (vec_mod[ins.mod].mod_type != 3) continue;
                // Measured on the ground plane, so the height of a building does not affect the
                // choice.
                const double dx = ins.xyzpsi[0] - prev.x, dz = ins.xyzpsi[2] - prev.z;
                const double d = std::sqrt(dx * dx + dz * dz);
                if (d < best) {
                    best = d;
                    // Points into the bucket's own list, so buc must not change before the
                    // position has been read below.
                    pad = &ins;
                }
            }
    if (!pad) {
        alert4("I can't find any buildings with helipads in the area!",
               "Try going to New York, Chicago, Los Angeles or some other major city.",
               "There are likely to be building-top helipads there.", "");
        return false;
    }
    flt_struct& f = flt[0];
    f.dob_x = pad->xyzpsi[0];
    // About 93 m above the pad and 1852 m south of it, a slope of nearly 3 degrees, flown north
    // with heading 0.
    f.dob_y = pad->xyzpsi[1] + 0.05f * con.nmtomtrs;
    f.dob_z = pad->xyzpsi[2] + con.nmtomtrs;
    f.psi = 0.0f;
    f.the = 0.0f;
    f.V_msc = veh[0].V_ref_ms;
    return true;
}

// The re-entry glides to the airport "KEDW", from far downrange or on final
// to its runway entry 6.
struct reentry_t {
    float dist_nm, speed_fps, alt_ft, psi;  // psi < 0: the runway's heading
    // Handed to alert4 in this order, one entry for each of its four lines.
    const char* lines[4];
};

// Shared by the two longest glides. Neighbouring literals join into one string, so only the comma
// separates the two entries.
const char* const reentry_tail[2] = {
    "Watch the right EFIS to fly the vertical part of the re-entry, and the middle EFIS for the "
    "horizontal guidance to Edwards.",
    "If you have too much speed, pull up to a higher pitch for more drag, and do steep S-turns to "
    "descend!"};

// Rows follow the scenario ids from SCEN_REENTRY_FIRST upwards, farthest start first, so a
// reordering of the ids must be repeated here. Only the last row has a negative psi and so takes
// the runway's heading.
const reentry_t reentry[4] = {
    {5340.0f, 25750.0f, 450000.0f, 52.0f, {"This will start you off 5,340 miles downrange at 450,000 feet and 15,400 mph!", "The re-entry takes a long time and is an EXTREME challenge!", reentry_tail[0], reentry_tail[1]}},
    {591.0f, 14000.0f, 167270.0f, 86.0f, {"This will start you off 591 miles downrange at 167,000 feet, Mach 10!", "This will be the final 12-minute glide to Edwards, and is a moderate challenge.", reentry_tail[0], reentry_tail[1]}},
    {40.0f, 2500.0f, 83000.0f, 89.0f, {"This will start you off 40 miles downrange at 83,000 feet, Mach 2.5.",
                                       "Edwards will be the small circle on your moving map... the large circle is the final "
                                       "turn.",
                                       "Fly OVER AND PAST Edwards at 60,000 feet, then do a left 230-degree turn to bring it BACK "
                                       "to Edwards for a landing on 22.",
                                       "Near the end, your descent path should be about 20 degrees down, 240 knots indicated."}},
    {8.0f, 600.0f, 18000.0f, -1.0f, {"This will start you off on an 8 mile final at 18,000 feet, 250 knots indicated.",
                                     "Edwards will be right in front of you, and the glidelsope lighting will be a few miles "
                                     "short of Edwards.",
                                     "Fly the approach at 240 knots, aiming for the lights a few miles SHORT of Edwards, then "
                                     "level out your descent over the lights.",
                                     "After this 'Pre-Flare', where you level your descent, get the gear down and touch down "
                                     "smoothly."}},
};

// Counted from zero, so the airport needs at least seven runway entries for the start to work.
constexpr int REENTRY_RUNWAY = 6;

// False when the airport or its runway entry is missing: the start then
// falls back to the selected runway.
bool place_for_reentry(int id)
{
    flt_struct& f = flt[0];
    int apt = msc.loc_apt_wrl;
    const int found = get_index_from_id("KEDW", 1, &apt, (float)f.dob_lat, (float)f.dob_lon);
    const reentry_t& e = reentry[id - SCEN_REENTRY_FIRST];
    if (found && apt >= 0 && apt < (int)vec_apt.size()) {
        msc.loc_apt_wrl = apt;
        nav.gps_type = 1;
        nav.gps_use_index = nav.gps_apt_index = msc.loc_apt_wrl;
        // the GPS names what it points at: no identifier left from the
        // aircraft flown before
        GPS_take_id(1, msc.loc_apt_wrl);
        // SIM_reset_systems leaves this choice alone for re-entry ids. A start that has fallen
        // back to a runway no longer has such an id and gets the HSI source 0.
        nav.HSIsel = 2;
        msc.lcl_rwy_ram = REENTRY_RUNWAY;
    }
    // Shown before the runway entry is checked, so the text appears even when the start then falls
    // back to a runway.
    alert4(e.lines[0], e.lines[1], e.lines[2], e.lines[3]);
    if (!found || apt < 0 || apt >= (int)vec_apt.size() ||
        (int)vec_apt[apt].rwy.size() <= REENTRY_RUNWAY)
        return false;

    const vec_rwy_struct& r = vec_apt[apt].rwy[REENTRY_RUNWAY];
    const float psi = e.psi < 0.0f ? r.psi_true : e.psi;
    // Feet per second go to knots and then to metres per second: 600 ft/s is about 355 knots or
    // 183 m/s.
    const float speed = e.speed_fps * con.fpstokts * con.ktstomsc;
    float ox, oz;
    // The last glide starts in line with the runway, its 8 miles lengthened by half the runway.
    // The others start due west of the entry, whatever its heading.
    if (id == SCEN_REENTRY_LAST) {
        const float d = e.dist_nm * con.nmtomtrs + r.len * 0.5f;
        ox = -d * std::sin(r.psi_true * con.degtorad);
        oz = d * std::cos(r.psi_true * con.degtorad);
    } else {
        ox = -e.dist_nm * con.nmtomtrs;
        oz = 0.0f;
    }
    // Sixty nautical miles make a degree of latitude, and z grows southward, hence the minus sign.
    const float lat = fltwrap(r.lat - oz * con.mtrstonm / 60.0f, -90.0f, 90.0f);
    // Meridians close up away from the equator, hence the cosine. From latitude 35, longitude
    // -118, the 5340 miles west are about 109 degrees, giving -227, which wraps to about 133 east.
    const float lon = fltwrap(
        r.lon + ox * con.mtrstonm / (60.0f * std::cos(r.lat * con.degtorad)), -180.0f, 180.0f);
    // Comes before the conversion to local coordinates, so that a shift made here is already in
    // force when x, y and z are worked out.
    check_for_shift(lat, lon);
    xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, lat, lon, e.alt_ft * con.fttomtrs);
    f.psi = psi;
    f.the = 0.0f;
    f.phi = 0.0f;
    f.V_msc = speed;
    // Only the farthest start begins with a sink rate, about 171 m/s downward.
    if (id == SCEN_REENTRY_FIRST) f.vy = -561.7f * con.fttomtrs;
    f.m_fixed = 1000.0f;
    f.m_jettison = 0.0f;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// The scenario steps of the flight start
// ---------------------------------------------------------------------------
void scen_display_switches(int id)
{
    // A scenario turns on the display of what it needs and never turns it off; a setting that is
    // already nonzero keeps its value.
    if (stg.drawboats == 0 && (id == SCEN_BOAT3_APPROACH || id == SCEN_BOAT4_APPROACH))
        stg.drawboats = 1;
    if (stg.drawboats == 0 &&
        (id == SCEN_CATAPULT || id == SCEN_CARRIER_APPROACH || id == SCEN_FRIGATE_APPROACH))
        stg.drawboats = 1;
    if (stg.drawfires == 0 && id == SCEN_FOREST_FIRE) stg.drawfires = 1;
}

void scen_load_aircraft(int id)
{
    // Stays -1 when the scenario needs no particular aircraft, and then nothing is loaded at the
    // end.
    int slot = -1;
    if (is_reentry(id)) {
        slot = 0;
        // load_plane is given only a slot number, so the path has to be in that slot's record
        // before the call at the end.
        copy_path(stg.acf_path_shuttle, veh[0].path);
    }
    // The scenarios inside this block take over slot 1, so none of them loads its second aircraft
    // in a multiplayer session. The re-entry glides use slot 0 and are not held back.
    if (!has_multiplayer()) {
        if (id == SCEN_AEROTOW) {
            slot = 1;
            copy_path(stg.acf_path_tow, veh[1].path);
            alert4("You will now be towed aloft by another plane.",
                   "Your goal is to hold formation behind the towplane, not pulling to either "
                   "side.",
                   "Drop the cable when you are ready to glide on your own.",
                   "You may try this with any glider, including ones you design in Hullsmith.");
        }
        if (id == SCEN_REFUEL_AIRFORCE || id == SCEN_REFUEL_NAVY) {
            slot = 1;
            copy_path(id == SCEN_REFUEL_AIRFORCE ? stg.acf_path_ref_airforce : stg.acf_path_ref_navy,
                      veh[1].path);
            alert4(
                "You will now try to fly the refueling probe of your airplane to within a few "
                "feet of the probe on the refueler craft and hold it there.",
                "You will recieve fuel as you do this.",
                "You should probably try this in a fighter like the F-4 Phantom.",
                "You can try this in any plane with a refueling probe, including ones you "
                "design in Hullsmith.");
        }
        if (id == SCEN_CARRIED_DROP) {
            slot = 1;
            copy_path(stg.acf_path_carry, veh[1].path);
            alert4(
                "You will now be dropped from the wing of another airplane. (The B-52 in "
                "cruise configuration is the default).",
                "If you are in the X-15, you can then proceed to fly at full throttle to the "
                "edge of space.",
                "This will burn the paint off the aircraft in only one flight.",
                "X-15's sometimes blew up or crashed. Presumably your life insurance is up to "
                "date.");
        }
        if (id == SCEN_FORMATION) {
            slot = 1;
            // The lead aircraft is the same type as the user's, so veh[0] must already hold its
            // path.
            copy_path(veh[0].path, veh[1].path);
        }
    }
    if (slot >= 0) load_plane(slot);
}

void scen_convert(int* type_start1, int* type_start2, const start_prev_t& prev)
{
    // Copied first because become_runway_start overwrites *type_start1, while the tests below
    // still need the original id.
    const int id = *type_start1;
    if (id == SCEN_AEROTOW) {
        // This flag is what remains of the tow once the start types say runway; the winch start
        // below works the same way.
        stg.tow_waiting = 1;
        become_runway_start(type_start1, type_start2);
    }
    if (id == SCEN_WINCH) {
        stg.win_waiting = 1;
        become_runway_start(type_start1, type_start2);
    }
    // Keeps its own start type, because scen_place has a case for it. scen_second_aircraft tests
    // this flag and not the id, so the conversion must run first.
    if (id == SCEN_CARRIED_DROP) stg.car_inprog = 1;
    if (id >= SCEN_GRASS && id <= SCEN_HELIPAD) {
        // Searches around the place of the flight that is ending, since the new flight has no
        // position yet.
        select_nearest_runway(id, prev.lat, prev.lon);
        become_runway_start(type_start1, type_start2);
    }
}

// Puts aircraft 1 over the place of the flight that is ending. scen_place reads flt[1] for the
// formation, refuelling and drop starts, so it must come after this.
void scen_second_aircraft(int id, const start_prev_t& prev)
{
    const float x0 = (float)prev.x, z0 = (float)prev.z;
    if (id == SCEN_FORMATION) {
        // Starts from the terrain height there; the tests below add a random height that depends
        // on the lead's engine type. Types 0, 1 and 7 add 2000 to 4000 m, types 2 and 8 add 4000
        // to 8000 m, and types 3 to 6 add 8000 to 12000 m.
        float y1 = prev.terrain_y_cg;
        const int t = veh[1].engn_type[0];
        if (veh[1].num_engines == 0) y1 += 2000.0f + 2000.0f * rand01();
        if (t == 0 || t == 1 || t == 7) y1 += 2000.0f + 2000.0f * rand01();
        if (t == 2 || t == 8) y1 += 4000.0f + 4000.0f * rand01();
        if (t == 4 || t == 5 || t == 6 || t == 3) y1 += 8000.0f + 4000.0f * rand01();
        // Air density relative to 1.225 at sea level. Dividing the speed by its root keeps the
        // airflow's force equal at height: with a ratio of 0.25 and a reference speed of 60 m/s,
        // the lead flies at 240 m/s and not 120.
        const float sigma = find_standard_rho(0, y1) / 1.225f;
        const float h = 360.0f * rand01();
        init_flt_p(1, 0.0f, h, 0.0f, x0, y1, z0, 2.0f * veh[1].V_ref_ms / std::sqrt(sigma), 0);
    }
    // The settings are in feet and knots, while init_flt_p is given metres and metres per second.
    if (stg.car_inprog)
        init_flt_p(1, 0.0f, stg.car_psi_true, 0.0f, x0, stg.car_alt_ft * con.fttomtrs, z0,
                   stg.car_v_ktas * con.ktstomsc, 0);
    if (id == SCEN_REFUEL_AIRFORCE || id == SCEN_REFUEL_NAVY)
        init_flt_p(1, 0.0f, stg.ref_psi_true, 0.0f, x0, stg.ref_alt_ft * con.fttomtrs, z0,
                   stg.ref_v_ktas * con.ktstomsc, 0);
}

bool scen_is_start(int id)
{
    // Works by ranges of ids, so a new scenario counts as a start only if its id falls inside one
    // of them.
    return (id >= SCEN_GRASS && id <= SCEN_WINCH) || (id >= SCEN_FORMATION && id <= SCEN_CARRIED_DROP) ||
           (id >= SCEN_BUILDING_PAD && id <= SCEN_FOREST_FIRE) || is_reentry(id);
}

void scen_place(int* type_start1, int* type_start2, const start_prev_t& prev)
{
    // Taken before anything can rewrite the start types; the cases and the fallback all work from
    // this copy.
    const int id = *type_start1;
    bool placed = true;
    switch (id) {
    case SCEN_CARRIER_APPROACH:
    case SCEN_FRIGATE_APPROACH:
    case SCEN_BOAT3_APPROACH:
    case SCEN_BOAT4_APPROACH:
    case SCEN_CATAPULT: placed = place_at_ship(id); break;
    case SCEN_OPEN_WATER: placed = place_on_open_water(); break;
    case SCEN_FORMATION: place_behind_lead(); break;
    case SCEN_REFUEL_AIRFORCE:
    case SCEN_REFUEL_NAVY:
        place_behind_lead();
        // Nearly empty tanks leave room for the fuel to be taken on; the drop start below fills
        // them instead.
        fill_tanks(0.15f);
        break;
    case SCEN_CARRIED_DROP:
        flt[0].the = flt[0].psi = flt[0].phi = 0.0f;
        fill_tanks(1.0f);
        // Only attitude, fuel and height are set here; the height is that of the carrying
        // aircraft, which must already be in place.
        flt[0].dob_y = flt[1].dob_y;
        break;
    case SCEN_FOREST_FIRE: placed = place_at_fire(); break;
    case SCEN_BUILDING_PAD: placed = place_at_building_pad(prev); break;
    default:
        if (is_reentry(id)) placed = place_for_reentry(id);
        break;
    }
    // Each placement that can fail reports it by returning false, and the flight then begins on
    // the selected runway. Ids without a case leave placed true, so their start types pass through
    // unchanged.
    if (!placed) become_runway_start(type_start1, type_start2);
}
