// A small database for the ATC tests (a towered field with an ILS, an
// untowered one with a taxiway segment, a localizer and a glide slope), calm
// standard weather and the spoken texts recorded through the voice wrapper.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "records/rec_render.h"
#include "tests/cockpit_io/atc/atc_world_calls.h"
#include "tests/cockpit_io/snd_calls.h"
#include "world/world.h"

inline vec_rwy_struct atc_rwy(const char* num, float psi_true, float len, float lat = 40.0f, float lon = -100.0f)
{
    vec_rwy_struct r = zero_rwy;
    std::snprintf(r.num_str, sizeof(r.num_str), "%s", num);
    r.psi_true = psi_true;
    r.len = len;
    r.lat = lat;
    r.lon = lon;
    return r;
}

inline vec_nav_struct atc_nav(int type, float lat, float lon, float psi_true, const char* name)
{
    vec_nav_struct n = zero_nav;
    n.type = type;
    n.lat = lat;
    n.lon = lon;
    n.psi_true = psi_true;
    n.nav_name = name;
    n.inreg = 1;
    return n;
}

class AtcTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (con.fttomtrs == 0.0f) CON_init_tables();
        con.metric_press = 0;
        con.sl_T_cel = 15.0f;
        con.sl_P_pas = 29.92f / con.pasto_hg;
        atm = atm_struct{};
        atm.vis_rep = 10.0f * con.nmtomtrs;
        atm.dewp_sea_C = 10.0f;
        env.mag_var = 0.0f;
        atc = atc_struct{};
        std::strcpy(atc.callsign_for_us, "Kestrel");
        std::memset(veh[0].tailnum, 0, sizeof(veh[0].tailnum));
        std::strcpy(veh[0].tailnum, "N123AB");
        veh[0].has_collective = 0;
        flt[0].dob_y = 1000.0;
        flt[0].psi_mag_act = 90.0f;

        vec_apt.clear();
        vec_nav.clear();
        vec_apt_struct twr = zero_apt;
        twr.apt_name = "Kingsfield";
        std::strcpy(twr.apt_id, "KKGF");
        twr.atc_twr = 1;
        twr.h = 0.0f;
        twr.rwy.push_back(atc_rwy("09L", 90.0f, 2000.0f));
        twr.rwy.push_back(atc_rwy("18", 180.0f, 1500.0f));
        vec_apt.push_back(twr);
        vec_apt_struct field = zero_apt;
        field.apt_name = "Low Meadow";
        std::strcpy(field.apt_id, "KLOW");
        field.rwy.push_back(atc_rwy("xxx", 0.0f, 3000.0f, 41.0f, -100.0f));
        field.rwy.push_back(atc_rwy("04", 40.0f, 1000.0f, 41.0f, -100.0f));
        vec_apt.push_back(field);
        vec_nav.push_back(atc_nav(NAV_ILS_LOC, 40.02f, -100.02f, 180.0f, "I-KGF"));
        vec_nav.push_back(atc_nav(NAV_LOC, 42.0f, -100.0f, 40.0f, "LOW LOC"));
        vec_nav.push_back(atc_nav(NAV_GS, 40.02f, -100.02f, 180.0f, "I-KGF"));

        mnw.real_time = 100.0f;
        mnw.zulu_time = 14.0f * 3600.0f + 5.0f * 60.0f;
        stl.verbal_timeout = 0.0f;
        stl.verbal_string.clear();
        mnw.voice_avail = mnw.voice_on = 1;
        snd_calls.clear();
        snd_alerts.clear();  // an earlier case's alerts are not the controller's
        snd_recording = true;
        hl_rand_set_state(77);
    }
    void TearDown() override
    {
        snd_recording = false;
        mnw.voice_avail = mnw.voice_on = 0;
    }
    // The texts spoken since the fixture started (or since the last clear).
    static std::vector<std::string> spoken()
    {
        std::vector<std::string> out;
        for (const std::string& c : snd_calls_of("speak ")) out.push_back(c.substr(6));
        return out;
    }
    static void set_wind(float dir_mag, float kts, float gust = 0.0f)
    {
        atm.set_wind_dir_mag[0] = dir_mag;
        atm.set_wind_spd_kts[0] = kts;
        atm.set_shear_spd_kts[0] = gust;
    }
};

// The same database placed in a loaded region: both airports in the local
// list, the user aircraft airborne near Kingsfield, a filed IFR plan to Low
// Meadow, day, and the tanker's loading recorded instead of done.
class AtcFlightTest : public AtcTest {
protected:
    void SetUp() override
    {
        AtcTest::SetUp();
        env.planet = 0;
        con.planet_rad = 6378145.0f;
        env.lat_sou = 39.5f;
        env.lon_wes = -100.5f;
        env.lo_x = env.lo_z = -150000.0f;
        env.hi_x = env.hi_z = 150000.0f;
        for (vec_apt_struct& a : vec_apt) {
            a.inreg = 1;
            a.apt_type = 1;
        }
        apt_lcl_to_wrl[0] = 0;
        apt_lcl_to_wrl[1] = 1;
        apt_lcl_max = 1;
        msc.loc_apt_wrl = 0;
        fpl = fpl_struct{};
        fpl.ifr = fpl.mr = 1;
        fpl.cruise_alt = 5000;
        atc.plan_apt_wrl = 1;
        ren.lite_rat_on = 0.0f;
        ren.apt_lite_rat = 0.75f;
        stg.drawboats = 0;
        std::snprintf(stg.acf_path_ref_airforce, sizeof(stg.acf_path_ref_airforce), "Aircraft:Tanker:KC.acf");
        std::memset(veh[1].path, 0, sizeof(veh[1].path));
        mnw.totl_time = 1000.0f;
        flt[0].onground_all = flt[0].onground_any = 0;
        flt[0].psi = 90.0f;
        flt[0].psi_mag_act = 90.0f;
        flt[0].AV_sig_kts = 150.0f;
        flt[0].Vh_fpm = 0.0f;
        flt[0].V_msc = 70.0f;
        flt[0].y_agl_mtr = 1000.0f;
        flt[0].terrain_y_cg = 0.0f;
        put_user_near(40.0, -100.0, 0.0f, 10.0f, 3000.0f);
        atc_world_calls.clear();
        atc_world_recording = true;
    }
    void TearDown() override
    {
        atc_world_recording = false;
        AtcTest::TearDown();
    }
    // Local position of a latitude/longitude at elevation ele (m).
    static void local_of(double lat, double lon, double ele, double* x, double* z)
    {
        double y = 0.0;
        xdob_xyz_with_latlonel(x, &y, z, lat, lon, ele);
    }
    // Puts the user aircraft `nm` nautical miles from lat/lon on the true
    // bearing `from_deg` (as seen from the point), at alt_ft above the sea,
    // over level ground at sea level.
    static void put_user_near(double lat, double lon, float from_deg, float nm, float alt_ft)
    {
        double x = 0.0, z = 0.0;
        local_of(lat, lon, 0.0, &x, &z);
        const double r = from_deg * con.degtorad, d = nm * con.nmtomtrs;
        put_user_at(x + d * std::sin(r), z - d * std::cos(r), alt_ft);
        flt[0].dob_lat = lat + nm / 60.0 * std::cos(r);
        flt[0].dob_lon = lon + nm / 60.0 * std::sin(r) / std::cos(lat * con.degtorad);
    }
    // The same by local position (latitude and longitude left as they are).
    static void put_user_at(double x, double z, float alt_ft)
    {
        flt_struct& f = flt[0];
        f.dob_x = x;
        f.dob_z = z;
        f.dob_ele = f.dob_y = alt_ft * con.fttomtrs;
    }
    static std::string us() { return "Kestrel one two three alpha bravo "; }
    // The last text spoken, or "" when nothing was.
    static std::string last_spoken()
    {
        const std::vector<std::string> s = spoken();
        return s.empty() ? std::string() : s.back();
    }
};
