// The frame-rate governor: once a second it trades drawing visibility for
// frame rate, and it warns once per run when frames stay slow.
#include "flightmodel/systems/fm_world_local.h"

#include "records/rec_net.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "platform/platform.h"

namespace {

int slowcounter;  // consecutive slow checks
int warned;       // the warning has been shown this run
int warn_due;     // shown after the frame has drawn, over the world
int checks_made;  // checks since the reset
int checks_slow;  // of them, the slow ones

// The master of a copy serving as its external view, cockpit or other
// slave decides the visibility.
bool gov_is_slave() { return net.use_ip[14] || net.use_ip[15] || net.use_ip[16]; }

bool gov_in_thick_cloud()
{
    const float y = float(flt[0].dob_y);
    for (int k = 0; k < 2; k++)
        if (atm.cld_type[k] == 5 && atm.base_h_MSL[k] <= y && y <= atm.tops_h_MSL[k]) return true;
    return false;
}

void gov_check()
{
    if (gov_in_thick_cloud()) return;
    checks_made++;
    const float threshold = mnw.prd_max * 0.85f;
    if (mnw.prd_FM > threshold) {
        slowcounter++;
        checks_slow++;
        if (atm.vis_frmult > 0.1f && !gov_is_slave()) atm.vis_frmult *= 0.96f;
    } else {
        slowcounter = 0;
    }
    if (mnw.prd_FM < threshold * 0.85f) {
        slowcounter = 0;
        if (atm.vis_frmult < 0.99f && !gov_is_slave()) atm.vis_frmult *= 1.02f;
    }
}

}  // namespace

void fmw_governor()
{
    if (mnw.puff1 && mnw.menu_up == -1) gov_check();

    if (slowcounter > 10 && !gov_is_slave() && !net.use_ip[17] && !warned && stg.warn_frame) {
        warned = 1;
        warn_due = 1;
    }
}

void fmw_governor_warn_if_due()
{
    if (!warn_due) return;
    warn_due = 0;
    MACIBM_alert(0, stl.text[408], stl.text[512], stl.text[517], stl.text[521], ALERT_MESSAGE);
}

void fmw_reset_governor_state()
{
    slowcounter = 0;
    warned = 0;
    warn_due = 0;
    checks_made = 0;
    checks_slow = 0;
}

void fmw_governor_counts(int* checks, int* slow_checks, int* warned_now)
{
    if (checks) *checks = checks_made;
    if (slow_checks) *slow_checks = checks_slow;
    if (warned_now) *warned_now = warned;
}
