// The annunciator codes of the user's aircraft and the master caution,
// warning and accept lamps with their acknowledge logic and the lamp test.
#include "flightmodel/systems/fm_world_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "records/rec_rel.h"
#include "platform/platform.h"

namespace {

int o_otto_running;
float otto_discon_timeout = -9999.9f;  // no disconnect lamp before the first disengagement

bool failed(int slot) { return flt[0].fail_stat[slot] == 6; }

// Lamps that light a master lamp: 1 warning, 2 caution, 0 none.
int annun_class(int i)
{
    if (i == 3 || i == 17) return 1;
    if ((i >= 4 && i <= 7) || (i >= 10 && i <= 16)) return 2;
    return 0;
}

}  // namespace

void fmw_annunciators(const float frac[FLT_ENGINES])
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float now = mnw.totl_time;
    const int n = intlim(v.num_engines, 0, FLT_ENGINES);

    const int otto = otto_running() ? 1 : 0;
    if (o_otto_running && !otto) otto_discon_timeout = now + 3.0f;
    o_otto_running = otto;

    int gen_dead = 0;
    for (int e = 0; e < n; e++)
        if (f.ENGN_gen_amp[e] == 0.0f) gen_dead = 1;
    const float fuel = f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2];
    const float fuel_rat = v.m_fuel_tot != 0.0f ? fltlim(fuel / v.m_fuel_tot, 0.0f, 1.0f) : 0.5f;

    int* code = stg.ann_code;
    for (int i = 0; i < STG_ANNUNCIATORS; i++) code[i] = 0;
    code[0] = now < stg.master_caution_timeout && stg.master_caution_working;
    code[1] = now < stg.master_warning_timeout && stg.master_warning_working;
    code[2] = now < stg.master_accept__timeout && stg.master_accept__working;
    code[3] = now < otto_discon_timeout;
    code[4] = f.vacuum < 0.5f;
    code[5] = gen_dead;
    code[6] = fuel_rat < 0.1f;
    code[7] = rel.hyd_rat < 0.5f;
    code[8] = f.sbrk_rat > 0.01f;
    code[9] = stg.BB_pullup;

    for (int e = 0; e < n; e++) {
        const int bit = 1 << e;
        const bool low = frac[e] < 0.1f;
        if (stg.fuel_pump[e] == 0 && (low || fuel < 0.001f)) code[10] |= bit;
        if (failed(102 + e) || f.ENGN_OILP[e] < 0.2f * v.max_OILP) code[11] |= bit;
        if (failed(102 + e)) code[12] |= bit;
        if (low) code[13] |= bit;
        if (failed(118 + e) || stg.generator[e] == 0 || low) code[14] |= bit;
        if (failed(54 + e)) code[15] |= bit;
        if (failed(54 + e) && f.CONT_mixt[e] > 0.5f) code[16] |= bit;
        if (f.ENGN_N1_[e] < 10.0f && (v.engn_type[e] == 2 || v.engn_type[e] == 8)) code[17] |= bit;
    }

    // a lit lamp keeps its master lit for two more frames
    const float hold = now + 2.0f * mnw.prd_FM;
    for (int i = 0; i < STG_ANNUNCIATORS; i++) {
        if (now < stg.annunciator_test_timeout) code[i] = 511;
        if (code[i] <= 0) continue;
        const int cls = annun_class(i);
        if (cls == 1) stg.master_warning_timeout = hold;
        if (cls == 2) stg.master_caution_timeout = hold;
        if (cls != 0) stg.master_accept__timeout = hold;
    }

    // an acknowledged master comes back only once its class has been dark
    if (stg.master_caution_timeout < now) stg.master_caution_working = 1;
    if (stg.master_warning_timeout < now) stg.master_warning_working = 1;
    if (stg.master_accept__timeout < now) stg.master_accept__working = 1;
}

void fmw_reset_annun_state()
{
    o_otto_running = 0;
    otto_discon_timeout = -9999.9f;
}
