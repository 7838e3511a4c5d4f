// Shared set-up of the aircraft tests: a design that passes the design check,
// the program folder pointed at the test's own folder, and a way to catch the
// check's fatal alert (raised on a worker thread it arrives as an exception).
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "aircraft/aircraft.h"
#include "tests/support/whole_file.h"

namespace acf_test {

// A small single-engine propeller aircraft in file units: one wing pair, a
// horizontal stabiliser, a fuselage and one gear.
inline void make_flyable(veh_struct& v)
{
    std::memset(&v, 0, sizeof v);
    C_to_C("N123", v.tailnum);
    v.Vne_kts = 180.0f;
    v.m_empty = 1500.0f;
    v.m_max = 2400.0f;
    v.m_fuel_tot = 300.0f;
    v.num_tanks = 2;
    v.tank_rat[0] = v.tank_rat[1] = 0.5f;
    v.num_engines = v.num_thrustpoints = 1;
    v.engn_type[0] = 1;
    v.prop_type[0] = 1;
    v.min_pitch[0] = 10.0f;
    v.max_pitch[0] = 30.0f;
    v.throt_max_FWD = 1.0f;
    v.MP_max = 29.92f;
    v.RSC_idlespeed_ENGN = 600.0f;
    v.RSC_redline_ENGN = 2700.0f;
    v.RSC_mingreen_ENGN = 2000.0f;
    v.RSC_maxgreen_ENGN = 2600.0f;
    v.power_max = 180.0f;
    v.h_eqlbm = 4.0f;
    v.cgZ = 10.0f;
    for (int part : {8, 9, 16, 17}) {
        v.part_eq[part] = 1;
        v.els[part] = 4;
        v.Croot[part] = part < 16 ? 5.0f : 3.0f;
        v.Ctip[part] = part < 16 ? 4.0f : 2.0f;
        v.semilen_SEG[part] = part < 16 ? 16.0f : 6.0f;
        v.Zarm[part] = part < 16 ? 8.0f : 22.0f;
    }
    v.part_eq[44] = 1;
    v.part_eq[67] = 1;
    v.tire_radius[67] = 0.6f;
    for (int k = 0; k < VEH_INS; k++) v.ins_type[k] = -1;
}

// Points the program folder at the current (the test's own) folder and makes
// an aircraft folder in it; returns the folder.
inline std::string use_test_folder()
{
    app_path = std::filesystem::current_path().string() + "/";
    afl_alert_type = ALERT_MESSAGE;  // the test designs name no airfoil files
    std::filesystem::create_directories("Aircraft");
    return app_path;
}

// Sets the slot's name and path as the aircraft loader does.
inline void name_slot(int p, const std::string& name, const std::string& path)
{
    C_to_C(name.c_str(), veh[p].name);
    C_to_C(path.c_str(), veh[p].path);
}

// Runs fn on a worker thread; the fatal alert it raises, if any.
template <class Fn>
std::optional<VException> catch_alert(Fn fn)
{
    std::optional<VException> caught;
    std::thread t([&] {
        try {
            fn();
        } catch (const VException& e) {
            caught = e;
        }
    });
    t.join();
    return caught;
}

inline std::vector<unsigned char> file_bytes(const std::string& path)
{
    return read_whole_file<std::vector<unsigned char>>(path);
}

inline void put_bytes(const std::string& path, const std::vector<unsigned char>& b)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

}  // namespace acf_test
