// The map option buttons: six push-on, push-off layer switches shared by
// every panel map.
#include "panel/map/map_local.h"
#include "records/rec_stg.h"

int* map_efis_flag(int i)
{
    if (i < 0 || i > 5) return nullptr;
    // clang-format off
    int* const field[6] = {&nav.EFIS_wxr, &nav.EFIS_tcas, &nav.EFIS_apt,
                           &nav.EFIS_fix, &nav.EFIS_vor,  &nav.EFIS_ndb};
    // clang-format on
    return field[i];
}

void map_efis_toggle(int i)
{
    int* f = map_efis_flag(i);
    if (f) *f = (*f == 0) ? 1 : 0;
}

void update_EFIS_mode()
{
    if (!stg.avionics || tot_volt_avail() <= 0.1f) return;
    for (int i = 0; i < 6; i++) {
        const float x = -50.0f + 20.0f * (float)i, y = -1.0f;
        int* const field = map_efis_flag(i);
        if (but_mouse_region(x - 7.0f, y - 7.0f, x + 7.0f, y + 7.0f, 0)) map_efis_toggle(i);
        // a value a plug-in set outside 0 ... 1 shows its nearest frame
        plot_ins_overlay(x, y, 0.0f, *field, 2.0f, 1, 0, 1);
    }
}
