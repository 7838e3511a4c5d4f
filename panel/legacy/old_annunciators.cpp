// The legacy annunciator lamps, their press-to-test button and the two
// push-to-cancel master lamps.
#include "panel/legacy/legacy_local.h"

#include "flightmodel/flightmodel.h"
#include "panel/instruments/instruments.h"
#include "records/rec_stg.h"

namespace {

// The ann_code entry of a lamp code, -1 for none; per-engine entries are 10
// and up.
int old_ann_entry(int c)
{
    switch (c) {
    case 355: return 0;
    case 356: return 3;
    case 357: return 4;
    case 358: return 5;
    case 359: return 6;
    case 360 ... 366: return 10 + (c - 360);
    case 367: return 7;
    case 376: return 2;
    case 386: return 17;
    default: return -1;
    }
}

}  // namespace

void OLD_update_annunciator(int eng)
{
    if (tot_volt_avail() <= 0.1f) return;
    const int c = ins_type;
    if (eng == -1 && OLD_but_mouse_region(-10.0f, -10.0f, 10.0f, 10.0f, 1)) {
        stg.annunciator_test_timeout = mnw.totl_time + 0.1f;
        return;
    }
    // a click cancels the master lamp from the next build of the codes on;
    // this frame still shows it
    if (c == 355 && OLD_but_mouse_region(-15.0f, -15.0f, 15.0f, 15.0f, 0)) stg.master_caution_working = 0;
    if (c == 376 && OLD_but_mouse_region(-15.0f, -15.0f, 15.0f, 15.0f, 0)) stg.master_accept__working = 0;
    const int e = old_ann_entry(c);
    if (e < 0) return;
    const bool lit = e >= 10 ? get_ann_code_eng(e, eng) == 1 : stg.ann_code[e] != 0;
    if (lit) OLD_plot_INS_handle(0.0f, 0.0f, 0);
}
