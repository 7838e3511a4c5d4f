// The flight-path recorder: a ring of snapshots of the user's aircraft,
// five a second, the last 20 minutes.
#include "sim/sim.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_net.h"
#include "records/rec_path.h"
#include "records/rec_render.h"

namespace {

constexpr int replay_toggle_item = 1534;  // the replay's menu item

// Recording runs while the flight goes on: not in replay, not paused, and in
// the flight window or while this copy is an instructor station or slave.
bool recording()
{
    if (mnw.replay_mode != 0 || mnw.paused != 0) return false;
    // The replay asked for in this pass (leaving the recorder's window with a
    // file loaded, the replay key) starts at the camera's step, later in the
    // pass: a snapshot taken before it would write the live flight over the
    // loaded recording's second row.
    if (ren.view_menu_ACTION == replay_toggle_item) return false;
    if (mnw.top_win <= 0) return true;
    for (int i = 14; i <= 17; i++)
        if (net.use_ip[i]) return true;
    return false;
}

}  // namespace

void SIM_recorder_tick()
{
    if (!mnw.puff5 || !recording()) return;
    pat.cntr_record = intwrap(pat.cntr_record + 1, 0, PAT_SNAPS - 1);
    snap_save(&pat.snap[pat.cntr_record], 0);
    // The slot after the newest stays empty: it marks where the recording ends.
    pat.snap[intwrap(pat.cntr_record + 1, 0, PAT_SNAPS - 1)].chr_dat[0] = 0;
}
