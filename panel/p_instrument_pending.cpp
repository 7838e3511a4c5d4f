// The panel's own instruments, until each is built: the slot stays bare.
#include "panel/panel_local.h"

void update_econs(int en)
{
    PENDING();
    (void)en;
}
void update_flaps() { PENDING(); }
void update_eng_asi(int en, int needle)
{
    PENDING();
    (void)en;
    (void)needle;
}
void update_AOA() { PENDING(); }
void update_compass() { PENDING(); }
void update_annunciator(int en)
{
    PENDING();
    (void)en;
}
void update_baro_pressdig() { PENDING(); }
void update_EFIS_map() { PENDING(); }
void update_EFIS_mode() { PENDING(); }
void update_otto() { PENDING(); }
void update_num_eng(int en)
{
    PENDING();
    (void)en;
}
void update_sqr_eng(int en)
{
    PENDING();
    (void)en;
}
void update_Gmeter() { PENDING(); }
void update_stormscope() { PENDING(); }
void update_radalt() { PENDING(); }
void update_totenergy() { PENDING(); }
void update_suction() { PENDING(); }
void update_stall() { PENDING(); }
void update_fuel(int* tank)
{
    PENDING();
    (void)tank;
}
void update_thermo() { PENDING(); }
void update_cabin_press() { PENDING(); }
void update_water_quan() { PENDING(); }
void update_dme_dig_disp() { PENDING(); }
void update_engine_sync() { PENDING(); }
