// Fixture aircraft for the load-sequence tests and the load benchmark: a
// light single in file units with every lifting part on one airfoil file,
// written through the aircraft and airfoil writers. Free of any test
// framework so that the benchmark can include it.
#pragma once

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "aircraft/aircraft.h"
#include "tests/aircraft/acf_test_support.h"
#include "tests/aircraft/afl_fixture.h"
#include "tests/support/bundled_calibration.h"

namespace acf_load_fixture {

// The program folder at the current folder, with its path strings.
inline void use_program_folder()
{
    MACIBM_set_paths(std::filesystem::current_path().string() + "/", APP_SIMULATOR);
    link_bundled_calibration(std::filesystem::current_path().string() + "/");
    MACIBM_align_buffers();
    if (con.fttomtrs == 0.0f) CON_init_tables();
    if (con.sl_P_pas == 0.0f) con.sl_P_pas = 101325.0f;
    afl_alert_type = ALERT_MESSAGE;
}

inline std::string disk_path(std::string p)
{
    for (char& c : p)
        if (c == ':') c = '/';
    return p;
}

// Writes the fixture airfoil with stall angle `almax` (degrees, both
// Reynolds numbers) as "Airfoils:<name>".
inline void write_foil(const std::string& name, float almax)
{
    auto a = std::make_unique<airfoil_struct>();
    std::memset(a.get(), 0, sizeof(airfoil_struct));
    afl_fixture_shape(a.get(), 0, 0);
    a->almax[0][0] = almax;
    gen_cl_cd_cm(a.get(), 0, 0);
    const std::string path = disk_path(afl_path + name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    IO_afl(1, a.get(), 0, 0, path);
}

// Names `foil` for the four airfoils of part i.
inline void name_foils(veh_struct& v, int i, const char* foil)
{
    C_to_C(foil, v.Rafl0[i]);
    C_to_C(foil, v.Rafl1[i]);
    C_to_C(foil, v.Tafl0[i]);
    C_to_C(foil, v.Tafl1[i]);
}

// A round body of `radius` and `length` (file units) on part `part`: every
// station a circle, its first nine points running from the top down the +X
// side, the other nine back up the -X side.
inline void round_body(veh_struct& v, int part, int stations, float radius, float length)
{
    const float pi = 3.14159265f;
    for (int r = 0; r < stations; r++) {
        for (int s = 0; s < 18; s++) {
            const float a = (s < 9 ? float(s) : float(17 - s)) * pi / 8.0f;
            v.body_X[part][r][s] = (s < 9 ? 1.0f : -1.0f) * radius * std::sin(a);
            v.body_Y[part][r][s] = radius * std::cos(a);
            v.body_Z[part][r][s] = length * float(r) / float(stations - 1);
        }
    }
}

// The light single of the aircraft tests with a four-element propeller
// blade and every lifting part on "fixture.afl".
inline void light_single(veh_struct& v)
{
    acf_test::make_flyable(v);
    v.els[0] = 4;
    v.semilen_SEG[0] = 3.0f;
    v.Croot[0] = 0.6f;
    v.Ctip[0] = 0.4f;
    v.prop_gear_rat[0] = 1.0f;
    v.SFC[0] = 0.45f;
    v.Vso_kts = 50.0f;
    v.tire_swidth[67] = 0.5f;
    round_body(v, 44, 20, 2.0f, 24.0f);
    v.Zarm[44] = -2.0f;
    v.num_blades[0] = 2.0f;
    v.rotor_mi_rat = 1.0f;
    for (int i = 0; i < VEH_AFL; i++)
        if (i == 0 || v.part_eq[i]) name_foils(v, i, "fixture.afl");
}

// Writes design into the aircraft folder at `rel` (':' separated, below
// "Aircraft:") through the aircraft writer, from scratch slot 9; the full
// path, or "" when the write failed.
inline std::string write_acf(const veh_struct& design, const std::string& rel)
{
    std::memcpy(&veh[9], &design, sizeof(veh_struct));
    const std::string path = acf_path + rel;
    std::filesystem::create_directories(std::filesystem::path(disk_path(path)).parent_path());
    C_to_C(path.c_str(), veh[9].path);
    C_to_C(rel.substr(rel.find_last_of(':') + 1).c_str(), veh[9].name);
    return IO_acf(1, 9, 0) ? path : std::string();
}

// Loads the file at path into slot p.
inline int load(int p, const std::string& path)
{
    C_to_C(path.c_str(), veh[p].path);
    return load_plane(p);
}

}  // namespace acf_load_fixture
