// Annunciator lights, the master lights' acknowledgement and the lamp test.
// The flight model works out the states; the panel shows them.
#include "panel/systems/systems_local.h"

#include "panel/instruments/instruments.h"
#include "records/rec_stg.h"

namespace {

// The ann_code entry a light shows, -1 for the test button.
int ann_entry(int code)
{
    switch (code) {
    case 355: return 0;
    case 138: return 1;
    case 376: return 2;
    case 356: return 3;
    case 357: return 4;
    case 358: return 5;
    case 359: return 6;
    case 367: return 7;
    case 609: return 8;
    case 610: return 9;
    case 386: return 17;
    default: return (code >= 360 && code <= 366) ? 10 + (code - 360) : -1;
    }
}

}  // namespace

void update_annunciator(int en)
{
    if (tot_volt_avail() <= 0.1f) return;
    const int code = ins_type;

    int* working = nullptr;
    if (code == 355) working = &stg.master_caution_working;
    if (code == 138) working = &stg.master_warning_working;
    if (code == 376) working = &stg.master_accept__working;
    if (working && but_mouse_region(-15.0f, -15.0f, 15.0f, 15.0f, 0)) *working = 0;

    if (code == 368) {
        const bool held = but_mouse_region(-10.0f, -10.0f, 10.0f, 10.0f, 1);
        plot_ins_overlay(0.0f, 0.0f, 0.0f, held ? 1 : 0, 2.0f, 0, 0, 1);
        // the test outlasts the button by two frames at most
        if (held) stg.annunciator_test_timeout = mnw.totl_time + 2.0f * mnw.prd_FM;
        return;
    }

    const int e = ann_entry(code);
    if (e < 0) return;
    int lit;
    if (e >= 10)
        lit = get_ann_code_eng(e, en);
    else if (e == 0)
        // 0.4 s on, 0.4 s off
        lit = stg.ann_code[0] != 0 && (intround(mnw.totl_time * 2.5f) % 2) != 0;
    else
        lit = stg.ann_code[e] != 0;
    plot_ins_overlay(0.0f, 0.0f, 0.0f, lit ? 1 : 0, 2.0f, 1, 0, 1);
}
