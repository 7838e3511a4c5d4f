// A small navaid database and an aircraft placed on it for the radio tests.
// The loaded region's reference point is 41 N, 72.5 W.
//
//   VOR with DME "VDM"      41.2 N, 72.5 W     on F_VOR
//   DME alone "DMA"         41.0 N, 72.0 W     on F_DME
//   ILS "IABC" runway 27:   localizer 41.0 N, 72.4 W, course 270, on F_ILS;
//                           glide slope and DME 41.0 N, 72.3 W, 3 degrees
//   markers                 outer 72.2 W, middle 72.29 W, inner 72.295 W
//   NDB 1 "NDA"             41.3 N, 72.5 W     on F_NDB1
//   NDB 2 "NDB"             40.7 N, 72.5 W     on F_NDB2
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "flightmodel/radio/fm_radio_local.h"
#include "net/net.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/flightmodel/fm_ground_fixture.h"
#include "tests/flightmodel/fm_world_calls.h"
#include "world/world.h"

constexpr int F_VOR = 11370, F_DME = 11560, F_ILS = 11090, F_LOC2 = 10950;
constexpr int F_NDB1 = 350, F_NDB2 = 375;

inline vec_nav_struct make_nav(int type, double lat, double lon, float h, float sqr_range, float psi_true,
                               const char* id)
{
    vec_nav_struct n = zero_nav;
    n.type = type;
    n.lat = float(lat);
    n.lon = float(lon);
    n.h = h;
    n.sqr_range_deg = sqr_range;
    n.psi_true = psi_true;
    std::memset(n.nav_id, 0, sizeof n.nav_id);
    std::strncpy(n.nav_id, id, sizeof n.nav_id - 1);
    n.nav_name = std::string(id) + " name";
    n.inreg = 1;
    return n;
}

inline void clear_db()
{
    vec_nav.clear();
    vec_fix.clear();
    vec_apt.clear();
    nav_hash.clear();
}

inline int add_nav(int freq, const vec_nav_struct& n)
{
    vec_nav.push_back(n);
    vec_nav.back().frq = freq;
    const int i = int(vec_nav.size()) - 1;
    nav_hash.insert({freq, i});
    return i;
}

// Files count blank stations under freq and gives their indices in the
// order the hash yields them, so a test can say which is found first.
inline std::vector<int> add_in_hash_order(int freq, int count)
{
    for (int k = 0; k < count; k++) add_nav(freq, zero_nav);
    std::vector<int> order;
    const auto r = nav_hash.equal_range(freq);
    for (auto it = r.first; it != r.second; ++it) order.push_back(it->second);
    return order;
}

inline void build_fixture_db()
{
    clear_db();
    add_nav(F_VOR, make_nav(NAV_VOR, 41.2, -72.5, 30.0f, 4.0f, 0.0f, "VDM"));
    add_nav(F_VOR, make_nav(NAV_DME, 41.2, -72.5, 30.0f, 4.0f, 0.0f, "VDM"));
    add_nav(F_DME, make_nav(NAV_DME, 41.0, -72.0, 0.0f, 4.0f, 0.0f, "DMA"));
    add_nav(F_ILS, make_nav(NAV_ILS_LOC, 41.0, -72.4, 0.0f, 1.0f, 270.0f, "IABC"));
    add_nav(F_ILS, make_nav(NAV_GS, 41.0, -72.3, 0.0f, 1.0f, 300270.0f, "IABC"));
    add_nav(F_ILS, make_nav(NAV_DME, 41.0, -72.3, 0.0f, 1.0f, 0.0f, "IABC"));
    add_nav(0, make_nav(NAV_OM, 41.0, -72.2, 0.0f, 0.01f, 0.0f, "OM"));
    add_nav(0, make_nav(NAV_MM, 41.0, -72.29, 0.0f, 0.01f, 0.0f, "MM"));
    add_nav(0, make_nav(NAV_IM, 41.0, -72.295, 0.0f, 0.01f, 0.0f, "IM"));
    add_nav(F_NDB1, make_nav(NAV_NDB, 41.3, -72.5, 0.0f, 1.0f, 0.0f, "NDA"));
    add_nav(F_NDB2, make_nav(NAV_NDB, 40.7, -72.5, 0.0f, 1.0f, 0.0f, "NDB"));
}

// The user's aircraft at lat, lon (degrees) and ele (m), heading psi true,
// wings level, airborne, with both gyros reading the magnetic heading.
inline void put_aircraft(double lat, double lon, double ele, float psi)
{
    flt_struct& f = flt[0];
    f.dob_lat = lat;
    f.dob_lon = lon;
    f.dob_ele = ele;
    xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, lat, lon, ele);
    f.psi = psi;
    f.psi_ind_mag[0] = f.psi_ind_mag[1] = fltwrap(psi + env.mag_var, 0.0f, 360.0f);
    f.cos_phi = f.cos_the = 1.0f;
    f.onground_any = 0;
    f.y_agl_mtr = float(ele);
}

// The point dist metres from (lat, lon) along the great circle leaving at
// azimuth az (degrees true), on the sphere of the planet's radius.
inline void along(double lat, double lon, double az, double dist, double* lat2, double* lon2)
{
    const double k = M_PI / 180.0, dd = dist / double(con.planet_rad);
    const double la = lat * k, a = az * k;
    const double la2 = std::asin(std::sin(la) * std::cos(dd) + std::cos(la) * std::sin(dd) * std::cos(a));
    *lat2 = la2 / k;
    *lon2 = lon + std::atan2(std::sin(a) * std::sin(dd) * std::cos(la), std::cos(dd) - std::sin(la) * std::sin(la2)) / k;
}

class RadioFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(static_cast<void*>(flt), 0, sizeof flt);
        std::memset(static_cast<void*>(veh), 0, sizeof veh);
        std::memset(static_cast<void*>(&stg), 0, sizeof stg);
        std::memset(static_cast<void*>(&nav), 0, sizeof nav);
        net.getting_nav_NC = net.getting_nav_ADF = net.getting_nav_GPS = 0;
        CON_init_tables();
        con.planet_rad = 6378145.0f;
        env.planet = 0;
        env.lat_sou = 40.0f;
        env.lon_wes = -74.0f;
        env.mag_var = 0.0f;
        mnw.prd_FM = 0.25f;
        mnw.first_miss_cycle = 0;
        mnw.puff05 = 0;
        for (std::string& s : stl.nav_name) s.clear();
        stg.avionics = 1;
        hl_rand_set_state(1);
        fm_sounds.clear();
        clear_db();
        fm_radio_reset_state();
        fmw_record_start();  // tot_volt_avail() reads fmw_volt
    }
    void TearDown() override
    {
        fmw_recording = false;
        clear_db();
    }
};
