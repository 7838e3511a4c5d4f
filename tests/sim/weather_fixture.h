// A small airport table for the weather tests: stations in apt_hash with a
// runway position and an elevation, and a real-weather file in the program
// folder (the working folder of the test).
#pragma once

#include "sim/sim.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

struct wx_station {
    const char* id;
    float lat, lon, elev;
};

class WeatherFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_app_ = app_path;
        app_path = (std::filesystem::current_path() / "").string();
        vec_apt.clear();
        apt_hash.clear();
        if (con.fttomtrs == 0.0f) CON_init_tables();
    }
    void TearDown() override
    {
        vec_apt.clear();
        apt_hash.clear();
        std::filesystem::remove("metar.rwz");
        app_path = saved_app_;
    }

    // Adds a station; runwayless adds an airport without runways.
    static int add_station(const wx_station& s, bool runwayless = false)
    {
        vec_apt_struct a{};
        std::snprintf(a.apt_id, sizeof a.apt_id, "%s", s.id);
        a.h = s.elev;
        if (!runwayless) {
            vec_rwy_struct r{};
            r.lat = s.lat;
            r.lon = s.lon;
            a.rwy.push_back(r);
        }
        vec_apt.push_back(a);
        int idx = (int)vec_apt.size() - 1;
        apt_hash[METAR_station_key(a.apt_id)] = idx;
        return idx;
    }

    static void write_rwz(const std::string& text)
    {
        std::ofstream("metar.rwz", std::ios::binary) << text;
    }

    static std::string read_file_text(const std::string& name)
    {
        std::ifstream in(name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::string saved_app_;
};
