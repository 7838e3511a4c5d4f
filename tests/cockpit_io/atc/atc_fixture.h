// A small database for the ATC tests (a towered field with an ILS, an
// untowered one with a taxiway segment, a localizer and a glide slope), calm
// standard weather and the spoken texts recorded through the voice wrapper.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "sim/sim.h"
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
