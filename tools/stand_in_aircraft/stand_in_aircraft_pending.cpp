// Writes a small flyable single at the default aircraft's path, with one
// airfoil for every lifting part, so that the simulator has an aircraft to
// start with until the bundled aircraft are generated.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "aircraft/aircraft.h"

namespace {

// Folders are separated by colons here. The last component is repeated as the aircraft's name in
// main, so the two must change together.
constexpr const char* kDefaultPlane = "Aircraft:Heavy Metal:B747-400 United:United-Air.acf";
// Names both the file write_foil saves and the airfoil make_single stores in the parts, so the
// aircraft refers to a file that exists.
constexpr const char* kFoil = "stand_in.afl";

// Works on its own copy, so the caller keeps the colon form: "Aircraft:Heavy Metal" comes back as
// "Aircraft/Heavy Metal".
std::string on_disk(std::string p)
{
    for (char& c : p)
        if (c == ':') c = '/';
    return p;
}

// A cambered section of ordinary shape, the same at every Reynolds number.
bool write_foil()
{
    auto a = std::make_unique<airfoil_struct>();
    std::memset(a.get(), 0, sizeof(airfoil_struct));
    a->re_num[0][0] = 3.0f;
    a->t_rat[0] = 0.12f;
    a->mach_div[0] = 0.75f;
    a->clM[0][0] = 0.1f;
    a->clB[0][0] = 0.25f;
    a->almin[0][0] = -16.0f;
    a->almax[0][0] = 16.0f;
    a->Llinrange = 10.0f;
    a->Lpow = 2.0f;
    a->Lstall = 1.5f;
    a->Ldrop1 = 0.2f;
    a->Lpowstl = 1.5f;
    a->Ldrop2 = 0.3f;
    a->Dmin = 0.006f;
    a->DminCL = 0.2f;
    a->Dal10 = 0.0114f;
    a->Dpow = 2.3f;
    a->Bloc = 0.3f;
    a->Bwidth = 0.2f;
    a->Bdepth = 0.002f;
    a->Bpower = 2.0f;
    a->cmal2 = -10.0f;
    a->cmal3 = 10.0f;
    a->cm1 = -0.05f;
    a->cm2 = -0.06f;
    a->cm3 = -0.07f;
    a->cm4 = -0.1f;
    // Has to follow the assignments above and precede the write, since it is handed the filled-in
    // structure.
    gen_cl_cd_cm(a.get(), 0, 0);
    const std::string path = on_disk(afl_path + kFoil);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Only a return of 700 counts as success; any other value makes main stop before the aircraft
    // is written.
    return IO_afl(1, a.get(), 0, 0, path) == 700;
}

// A four-seat piston single in the file's units (feet, pounds, knots).
void make_single(veh_struct& v)
{
    // Must stay first: it wipes the whole structure, and every field not assigned below is saved
    // as zero.
    std::memset(&v, 0, sizeof v);
    C_to_C("N1AV", v.tailnum);
    C_to_C("Stand-in single", v.descrip);
    v.Vso_kts = 48.0f;
    v.Vs_kts = 52.0f;
    v.Vne_kts = 160.0f;
    v.Vno_kts = 128.0f;
    v.m_empty = 1600.0f;
    v.m_max = 2450.0f;
    v.m_fuel_tot = 300.0f;
    v.num_tanks = 2;
    v.tank_rat[0] = v.tank_rat[1] = 0.5f;
    v.tank_X[0] = -6.0f;
    v.tank_X[1] = 6.0f;
    // Both tanks share the Z of cgZ below and sit 6 either side of the centre, with shares that
    // add up to one.
    v.tank_Z[0] = v.tank_Z[1] = 10.0f;
    v.num_engines = v.num_thrustpoints = 1;
    v.engn_type[0] = 1;
    v.prop_type[0] = 1;
    v.prop_dir[0] = 1.0f;
    v.num_blades[0] = 2.0f;
    v.prop_gear_rat[0] = 1.0f;
    v.min_pitch[0] = 10.0f;
    v.max_pitch[0] = 30.0f;
    v.throt_max_FWD = 1.0f;
    v.MP_max = 29.92f;
    v.RSC_idlespeed_ENGN = 600.0f;
    v.RSC_redline_ENGN = 2700.0f;
    v.RSC_mingreen_ENGN = 2000.0f;
    v.RSC_maxgreen_ENGN = 2600.0f;
    v.power_max = 180.0f;
    v.SFC[0] = 0.45f;
    v.h_eqlbm = 4.0f;
    v.cgY = 0.0f;
    v.cgZ = 10.0f;
    v.cgZ_fwd = 9.5f;
    v.cgZ_aft = 10.8f;
    v.Zarm[0] = 3.0f;
    v.els[0] = 4;
    v.semilen_SEG[0] = 3.0f;
    v.Croot[0] = 0.6f;
    v.Ctip[0] = 0.4f;
    struct Surface {
        int part;
        float x, y, z, semilen, croot, ctip, dihed;
    } surfaces[] = {
        {8, 0, 1, 9.5f, 18, 5.3f, 3.7f, 2}, {9, 0, 1, 9.5f, 18, 5.3f, 3.7f, 2},
        {16, 0, 1, 24, 6.5f, 3.4f, 2.4f, 0}, {17, 0, 1, 24, 6.5f, 3.4f, 2.4f, 0},
        {18, 0, 1, 23, 5, 4, 2.2f, 90},
    };
    for (const Surface& s : surfaces) {
        v.part_eq[s.part] = 1;
        v.els[s.part] = 4;
        v.Xarm[s.part] = s.x;
        v.Yarm[s.part] = s.y;
        v.Zarm[s.part] = s.z;
        v.semilen_SEG[s.part] = s.semilen;
        v.Croot[s.part] = s.croot;
        v.Ctip[s.part] = s.ctip;
        v.dihed1[s.part] = v.dihed2[s.part] = s.dihed;
    }
    // Part 0 is not in the surfaces table; its dimensions are set singly above, but it needs the
    // airfoil names too.
    for (int part : {0, 8, 9, 16, 17, 18}) {
        C_to_C(kFoil, v.Rafl0[part]);
        C_to_C(kFoil, v.Rafl1[part]);
        C_to_C(kFoil, v.Tafl0[part]);
        C_to_C(kFoil, v.Tafl1[part]);
    }
    // The fuselage: round stations along 24 ft, the first nine points of each
    // running from the top down the right side.
    v.part_eq[44] = 1;
    v.Zarm[44] = -2.0f;
    for (int r = 0; r < 20; r++) {
        const float radius = (r == 0 || r == 19) ? 0.5f : 2.0f;
        for (int s = 0; s < 18; s++) {
            // Points 0 to 8 step the angle from 0 to pi; 9 to 17 retrace it with X negated. With
            // radius 2, point 4 is at X = 2, Y = 0 and point 13 (17 - 13 = 4) at X = -2, Y = 0.
            // Points 8 and 9 meet at the bottom, 0 and 17 at the top.
            const float a = float(s < 9 ? s : 17 - s) * 3.14159265f / 8.0f;
            v.body_X[44][r][s] = (s < 9 ? 1.0f : -1.0f) * radius * std::sin(a);
            v.body_Y[44][r][s] = radius * std::cos(a);
            // Twenty stations make 19 gaps, so dividing by 19 puts the last one exactly at 24.
            v.body_Z[44][r][s] = 24.0f * float(r) / 19.0f;
        }
    }
    v.rotor_mi_rat = 1.0f;
    for (int g : {67, 68, 69}) {
        v.part_eq[g] = 1;
        v.tire_radius[g] = 0.6f;
        v.tire_swidth[g] = 0.4f;
    }
    // The clearing above left zero in these slots, so each one is set to -1 explicitly.
    for (int k = 0; k < VEH_INS; k++) v.ins_type[k] = -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_stand_in_aircraft <program folder>\n");
        return 1;
    }
    // Runs before afl_path and app_path are used to build the output paths. The slash is added
    // because names are appended directly.
    MACIBM_set_paths(std::string(argv[1]) + "/", APP_SIMULATOR);
    CON_init_tables();
    if (!write_foil()) {
        std::fprintf(stderr, "could not write the stand-in airfoil\n");
        return 1;
    }
    // IO_acf below is given no structure, so the aircraft is built in the global array's first
    // entry.
    veh_struct& v = veh[0];
    make_single(v);
    const std::string path = app_path + kDefaultPlane;
    // Only the folder creation needs slashes; the path stored in the aircraft keeps its colons.
    std::filesystem::create_directories(std::filesystem::path(on_disk(path)).parent_path());
    // Path and name are filled in after make_single, whose clearing would erase them.
    C_to_C(path.c_str(), v.path);
    C_to_C("United-Air.acf", v.name);
    // Here any nonzero result means success, unlike IO_afl with its 700.
    if (!IO_acf(1, 0, 0)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
