// The weapon tests' terrain probe (linked in by wrapping, see
// tests/CMakeLists.txt) and their record of the smoke puffs, which the flight
// model's puff recorder fills (tests/flightmodel/fm_ground_calls.cpp).
#include "tests/flightmodel/stores/fm_stores_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/support/kept_records.h"

std::vector<ad_puff> ad_puffs;
bool ad_flat_terrain = false;
float ad_terrain_y = 0.0f;
int ad_terrain_mode = -1;

float __real__Z12find_local_yffPfS_S_PiS0_i(float, float, float*, float*, float*, int*, int*, int) __asm__("__real__Z12find_local_yffPfS_S_PiS0_i");
extern "C" float __wrap__Z12find_local_yffPfS_S_PiS0_i(float x, float z, float* vx, float* vy, float* vz, int* i,
                                                       int* j, int fullcheck)
{
    if (!ad_flat_terrain) return __real__Z12find_local_yffPfS_S_PiS0_i(x, z, vx, vy, vz, i, j, fullcheck);
    ad_terrain_mode = fullcheck;
    return ad_terrain_y;
}

namespace {

// The flat terrain and the emptied environment and atmosphere last for the
// case that set them up: the drawing cases after it probe the real terrain.
KeptRecords wpn_kept;
bool wpn_kept_now = false;

class WpnCaseEnd : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        ad_flat_terrain = false;
        wpn_kept.put_back();
        wpn_kept_now = false;
    }
};

// Before main(): gtest takes the listener over and deletes it at its end.
const bool wpn_case_end = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new WpnCaseEnd);
    return true;
}();

}  // namespace

void ad_wpn_pose(float psi, float the, float phi)
{
    flt_struct& f = flt[0];
    f.psi = psi;
    f.the = the;
    f.phi = phi;
    const float r = con.degtorad;
    f.sin_psi = std::sin(psi * r);
    f.cos_psi = std::cos(psi * r);
    f.sin_the = std::sin(the * r);
    f.cos_the = std::cos(the * r);
    f.sin_phi = std::sin(phi * r);
    f.cos_phi = std::cos(phi * r);
}

void ad_wpn_fixture()
{
    ad_fixture();
    if (!wpn_kept_now) {
        wpn_kept.keep(env).keep(atm);
        wpn_kept_now = true;
    }
    std::memset(static_cast<void*>(&env), 0, sizeof env);
    std::memset(static_cast<void*>(&atm), 0, sizeof atm);
    env.lo_x = env.lo_z = -100000.0f;
    env.hi_x = env.hi_z = 100000.0f;
    con.lcl_r_met = 1.225f;
    con.lcl_sig = 1.0f;
    con.lcl_a = 340.0f;
    con.sl_T_cel = 15.0f;
    con.sl_P_pas = 101325.0f;
    stg.numacf = 1;
    flt[0].dob_y = 1000.0;
    ad_wpn_pose(0.0f, 0.0f, 0.0f);
    mnw.YK_roll = mnw.YK_ptch = 0.0f;
    vec_bro.clear();
    ad_puffs.clear();
    ad_flat_terrain = true;
    ad_terrain_y = -10000.0f;
    ad_terrain_mode = -1;
    stop_fire();
    in_single_fire();  // the key is seen up
}

wpn_struct& ad_wpn_store(int en, int type)
{
    wpn_struct& w = veh[0].wpn[en];
    w.type = type;
    w.free_flyer = 1;
    w.action_mode = 0;
    w.total_weapon_mass_max = w.total_weapon_mass_now = 100.0f;
    w.Jxx_unitmass = w.Jyy_unitmass = w.Jzz_unitmass = 1.0f;
    return w;
}

void ad_wpn_press()
{
    start_fire();
    force_weapons();
    stop_fire();
    force_weapons();
}
