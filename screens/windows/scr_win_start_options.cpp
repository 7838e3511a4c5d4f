// Window 15: how flights start, which limit checks and warnings are on, what
// follows a crash, and the two diagnostic traces. Each box is one flag; the
// start-up, the flight start and the per-frame checks read them.
#include "platform/platform.h"
#include "screens/screens.h"
#include "records/rec_stg.h"

namespace {

struct wrn_row {
    int gap;   // an empty row above this one
    int text;  // label in the text table
    int* flag;
};

const wrn_row wrn_rows[] = {
    {0, 515, &stg.start_ramp},
    {0, 197, &stg.start_running},
    {1, 202, &stg.warn_oV},
    {0, 203, &stg.warn_oG},
    {0, 204, &stg.warn_oVfe},
    {0, 205, &stg.warn_oVle},
    {0, 511, &stg.reset_on_crash},
    {1, 516, &stg.warn_text},
    {0, 206, &stg.warn_frame},
    {1, 514, &mnw.track_net},
    {0, 998, &mnw.track_cpu},
};

constexpr float wrn_x = 26.0f;
constexpr float wrn_step = 20.0f;

}  // namespace

void manage_wrn()
{
    BTN_fillwin(1, BTN_FILL_NONE);
    float y = mnw.win_dy - 29.0f;
    for (const wrn_row& r : wrn_rows) {
        if (r.gap) y -= wrn_step;
        y -= wrn_step;
        BTN_bool(wrn_x, y, r.flag, stl.text[r.text], 0);
    }
}
