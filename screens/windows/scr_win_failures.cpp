// Window 7: how each of the user aircraft's failure items may fail, the
// mean time between random failures, and the repair of everything. The
// window only edits the failure records: the shell fires the triggers every
// frame, and failed items act in the flight model and the instruments.
#include <algorithm>
#include <string>

#include "platform/platform.h"
#include "records/rec_aircraft.h"
#include "records/rec_con.h"
#include "records/rec_flight.h"
#include "records/rec_mnw.h"
#include "records/rec_rel.h"
#include "records/rec_stg.h"
#include "screens/screens.h"

namespace {

enum { fail_working = 0,
       fail_random = 1,
       fail_timed = 2,
       fail_speed = 3,
       fail_altitude = 4 };

// A run of failure items in one column of one tab. The row of item i stands
// at k = i - k_from; its label is stl.text[i + text_offset], or the one text
// `text` for every row of an engine group (engine i - engine_from), or the
// program's own words.
struct fail_group {
    int tab, first, last;
    float x;
    int k_from;
    int text_offset;  // -1: see text / words
    int text;         // -1: not an engine group
    int engine_from;
    const char* const* words;
};

const char* const fail_electric_words[] = {"inverter #1", "inverter #2", "pitot-tube blockage",
                                           "static-port blockage"};

const fail_group fail_groups[] = {
    {1, 0, 8, 160.0f, 0, 292, -1, -1, nullptr},
    {1, 9, 16, 480.0f, 9, 971, -1, -1, nullptr},
    {2, 17, 31, 160.0f, 17, 284, -1, -1, nullptr},
    {2, 32, 41, 480.0f, 32, 284, -1, -1, nullptr},
    {2, 42, 49, 800.0f, 42, 284, -1, -1, nullptr},
    {2, 50, 53, 800.0f, 42, -1, -1, -1, fail_electric_words},
    {3, 54, 61, 160.0f, 54, -1, 334, 54, nullptr},
    {3, 62, 69, 160.0f, 54, -1, 335, 62, nullptr},
    {3, 70, 77, 480.0f, 70, -1, 584, 70, nullptr},
    {3, 78, 85, 480.0f, 70, -1, 338, 78, nullptr},
    {4, 102, 109, 160.0f, 102, -1, 336, 102, nullptr},
    {4, 110, 117, 160.0f, 102, -1, 337, 110, nullptr},
    {4, 118, 125, 480.0f, 118, -1, 520, 118, nullptr},
    {4, 126, 133, 480.0f, 118, -1, 523, 126, nullptr},
    {5, 134, 145, 160.0f, 134, 694, -1, -1, nullptr},
    {5, 146, 153, 480.0f, 146, 694, -1, -1, nullptr},
    {5, 154, 169, 800.0f, 154, 694, -1, -1, nullptr},
};

const int fail_tab_texts[6] = {544, 976, 977, 893, 894, 895};

// The skid accumulators of the six gear legs (blow-outs are items 37 to 42).
constexpr int fail_gear_first = 67, fail_gear_last = 72;

// An engine group's row names its engine: "Engine failure #2" (before the
// unit of a label that has one).
std::string fail_engine_label(std::string label, int engine)
{
    const std::size_t unit = std::min(label.find('|'), label.size());
    label.insert(unit, " #" + std::to_string(engine + 1));
    return label;
}

void fail_repair_all()
{
    for (int i = 0; i < FLT_FAILS; i++) flt[0].fail_stat[i] = 0;
    flt[0].over_g = flt[0].over_vne = flt[0].over_vfe = flt[0].over_vle = 0;
}

}  // namespace

void util_set_fail_sit(int i, float x, float y, const std::string& label)
{
    int mode = (unsigned char)flt[0].fail_stat[i];
    const int picked = BTN_textlist(x, y, &mode, stl.text[93], label);
    flt[0].fail_stat[i] = (char)mode;
    if (mode < fail_random || mode > fail_altitude) return;

    // A trigger just chosen starts where it cannot fire at once.
    float lo = 0.0f;
    if (picked) {
        if (mode == fail_random || mode == fail_timed) lo = 1.0f;
        if (mode == fail_speed) lo = flt[0].v_ind_kts + 10.0f;
        if (mode == fail_altitude) lo = (float)flt[0].dob_ele * con.mtrstoft + 100.0f;
    }
    BTN_flt_range(x + 85.0f, y, &flt[0].fail_tm_v[i], 5, 0, lo, 99999.0f, stl.text[88 + mode]);
}

void manage_rel()
{
    BTN_fillwin(1, 1);
    for (int t = 0; t < 6; t++) BTN_tab(t, 0, &stg.relW_tab, stl.text[fail_tab_texts[t]]);

    if (stg.relW_tab == 0)
        BTN_flt_range(mnw.win_dx * 0.5f - 100.0f, mnw.win_dy * 0.5f, &rel.real_MTBF_hours, 5, 0, 0.0f, 99999.0f,
                      stl.text[190]);

    if (BTN_action(918.0f, mnw.win_dy - 35.0f, 0, 1, stl.text[283])) fail_repair_all();

    for (const fail_group& g : fail_groups) {
        if (g.tab != stg.relW_tab) continue;
        for (int i = g.first; i <= g.last; i++) {
            if (g.engine_from >= 0 && i - g.engine_from >= veh[0].num_engines) continue;
            const float y = mnw.win_dy - 90.0f - 40.0f * (float)(i - g.k_from);
            std::string label;
            if (g.words)
                label = g.words[i - g.first];
            else if (g.text >= 0)
                label = fail_engine_label(stl.text[g.text], i - g.engine_from);
            else
                label = stl.text[i + g.text_offset];
            util_set_fail_sit(i, g.x, y, label);
        }
    }

    for (int p = fail_gear_first; p <= fail_gear_last; p++) flt[0].tire_drag_dis[p] = 0.0f;
}
