// The briefing program's tests: a scratch program folder with its own
// airports (placed straight into the database or written as apt.dat), a
// weather file when a case gives one, the weather records emptied, the
// generator seeded, and the alerts recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/preflighter/preflighter.h"
#include "sim/sim_weather.h"
#include "tests/world/navdb_test_support.h"
#include "world/world.h"

struct pf_alert {
    int type;
    std::string l1, l2, l3, l4;
};
extern std::vector<pf_alert> pf_alerts;

class PfTest : public NavdbTest {
protected:
    void SetUp() override
    {
        NavdbTest::SetUp();
        pf_alerts.clear();
        app_path = dir_ + "/";
        gen_path = app_path + "Resources/Preferences/Skyhold 7 Aviora.prf";
        reset_program();
    }
    void TearDown() override
    {
        reset_program();
        NavdbTest::TearDown();
    }

    // The state of a fresh start: records, module state, generator.
    static void reset_program()
    {
        stg = stg_struct{};
        atm = atm_struct{};
        con.sl_T_cel = con.sl_P_pas = 0.0f;
        std::memset(veh[0].name, 0, sizeof veh[0].name);
        std::memset(veh[0].path, 0, sizeof veh[0].path);
        std::memset(veh[0].tailnum, 0, sizeof veh[0].tailnum);
        pf::req.clear();
        pf::dep.clear();
        pf::enr.clear();
        pf::arr.clear();
        pf::wxr_ztime = pf::wxr_baro = 0.0f;
        pf::wxr_obsvis = pf::wxr_obsden = 0;
        pf::e = 0;
        pf::entry_field[0] = pf::entry_field[1] = 0;
        pf::dep_str_entry[0] = pf::arr_str_entry[0] = 0;
        pf::have_weather = 0;
        g_cs_input[0] = 0;
        hl_rand_set_state(1);
    }

    // An airport with one runway at (lat, lon), straight into the database
    // and its identifier hash; its index.
    static int add_airport(const char* id, const std::string& name, float lat, float lon, float elev_ft = 0.0f)
    {
        vec_apt_struct a = zero_apt;
        std::snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
        a.apt_name = name;
        a.h = elev_ft;
        vec_rwy_struct r = zero_rwy;
        r.lat = lat;
        r.lon = lon;
        a.rwy.push_back(r);
        vec_apt.push_back(a);
        const int i = int(vec_apt.size()) - 1;
        apt_hash[METAR_station_key(a.apt_id)] = i;
        return i;
    }

    void weather_file(const std::string& reports) const { put(app_path + "metar.rwz", reports); }
};
