// The serial flight console's decoder over arbitrary line bytes: the first
// byte chooses the equipment (each bit a flag, the quadrant kind from the
// second byte), the rest is the line, every byte offered as an identifier
// with its successor. The commands it replays and the flight start stop
// here (see the wraps in fuzz/CMakeLists.txt).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "sim/sim_stg.h"

extern "C" {
void __wrap__Z10init_flt_0ii(int, int) {}
void __wrap__Z16MACIBM_startwindiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(int, std::string) {}
void __wrap__Z22APPLICATION_handlemenui(int) {}
void __wrap__Z21APPLICATION_handlekeyii(int, int) {}
}

namespace {

void check(bool ok)
{
    if (!ok) std::abort();
}

bool within(float v, float lo, float hi) { return v >= lo && v <= hi; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    mnw.eq_pfc_yoke = data[0] & 1;
    mnw.eq_pfc_pedals = (data[0] >> 1) & 1;
    mnw.eq_ped_wibrk = (data[0] >> 2) & 1;
    mnw.eq_pfc_centercon = (data[0] >> 3) & 1;
    mnw.eq_pfc_switches = (data[0] >> 4) & 1;
    mnw.eq_pfc_brake_tog = (data[0] >> 5) & 1;
    mnw.is_veritor = (data[0] >> 6) & 1;
    mnw.eq_pfc_throt = data[1] % 14;
    mnw.top_win = (data[0] & 0x80) ? 14 : 0;
    stg.joyW_tab = 1;
    veh[0].num_engines = 2;
    veh[0].throt_max_FWD = 1.0f;
    veh[0].throt_max_REV = 0.5f;
    for (int k = 0; k < MNW_PFC_LEVERS; k++) {
        mnw.PFC_thro_min[k] = 9999.9f;
        mnw.PFC_thro_max[k] = -9999.9f;
    }
    for (size_t i = 2; i + 1 < size; i++) {
        mnw.totl_time += 0.01f;
        mnw.real_time += 0.01f;
        UTIL_cirrus_bytes(data[i], data[i + 1]);
    }
    const flt_struct& f = flt[0];
    check(within(f.l_brake_add, 0.0f, 1.0f) && within(f.r_brake_add, 0.0f, 1.0f));
    check(within(mnw.YK_roll, -1.0f, 1.0f) && within(mnw.YK_ptch, -1.0f, 1.0f) &&
          within(mnw.YK_hdng, -1.0f, 1.0f));
    check(stg.fuel_tank_sel >= 0 && stg.fuel_tank_sel <= 4 && stg.fuel_tank_xfr >= 0 &&
          stg.fuel_tank_xfr <= 2);
    check(stg.tran_mode >= 0 && stg.tran_mode <= 4);
    for (int e = 0; e < 8; e++) check(f.CONT_ignition[e] >= 0 && f.CONT_ignition[e] <= 3);
    check(nav.transponder >= 0 && nav.transponder <= 7777);
    check(std::isfinite(nav.alt_hold_ft_dial) && within(nav.vvi_hold_fpm, -9900.0f, 9900.0f));
    return 0;
}
