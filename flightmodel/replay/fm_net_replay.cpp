// Aircraft that move without the physics: network aircraft dead-reckoned
// between their packets, and the user's aircraft played back from the
// flight-path recorder's ring.
#include "flightmodel/flightmodel.h"
#include "records/rec_path.h"
#include "records/rec_flight.h"
#include "records/rec_snap.h"
#include "platform/platform.h"

// ---------------------------------------------------------------------------
// Network aircraft
// ---------------------------------------------------------------------------
void update_with_net(int p)
{
    if (mnw.paused) return;
    flt_struct& f = flt[p];
    // behind the set-up screens the frame driver runs at the screens' period
    const float dt = (mnw.top_win == 0) ? mnw.prd_FM : mnw.prd_UI;

    f.dob_x += double(f.vx) * double(dt);
    f.dob_y += double(f.vy) * double(dt);
    f.dob_z += double(f.vz) * double(dt);

    // without rates there is nothing to turn: the received attitude stands
    // exactly (a renormalisation would move its last bits)
    if (f.Prad == 0.0f && f.Qrad == 0.0f && f.Rrad == 0.0f) return;
    float turn[4];
    init_quaternion(f.Rrad * dt * con.radtodeg, f.Qrad * dt * con.radtodeg, f.Prad * dt * con.radtodeg,
                    turn);
    mul_quat(f.q, turn, f.q);
    quat_to_euler(f.q, &f.psi, &f.the, &f.phi);
}

// ---------------------------------------------------------------------------
// Replay
// ---------------------------------------------------------------------------
namespace {

// The replay time of the previous call: the recorded warnings and texts of
// the span since then are played.
float replay_prev_time = 0.0f;

// Sound slots of the recorded warnings: entry i of the list is held in slot
// 121 + i, the last of them in 220 (221 is a fixed cockpit sound).
constexpr int replay_warn_slot0 = 121;
constexpr int replay_warn_slot_last = 220;

bool replay_filled(const snap_struct& s) { return s.chr_dat[0] != 0; }

bool replay_in_window(float t, float a, float b) { return (a <= t && t <= b) || (b <= t && t <= a); }

// How far one frame of each replay code moves the clock, in frame periods.
float replay_clock_step(int code)
{
    switch (code) {
    case 2: return -5.0f;
    case 3: return -1.0f;
    case 4: return -0.2f;
    case 6: return 0.2f;
    case 7: return 1.0f;
    case 8: return 5.0f;
    default: return 0.0f;  // 1 and 9 jump at the end of the step, 5 holds
    }
}

}  // namespace

void FM_reset_replay_state() { replay_prev_time = 0.0f; }

void update_with_replay()
{
    float t = mnw.totl_time + replay_clock_step(mnw.replay_mode) * mnw.prd_FM;
    mnw.totl_time = t;

    bool bracketed = false;
    pat.lotime = 999999.9f;
    pat.hitime = -999999.9f;
    for (int a = 0; a < PAT_SNAPS; a++) {
        const snap_struct& sa = pat.snap[a];
        if (!replay_filled(sa)) continue;
        const float ta = sa.lcl_tot_time[1];
        pat.lotime = fltmin2(pat.lotime, ta);
        pat.hitime = fltmax2(pat.hitime, ta);
        // at the ring's seam the later index holds the earlier time, so the
        // pair never brackets
        const snap_struct& sb = pat.snap[(a + 1) % PAT_SNAPS];
        if (!replay_filled(sb)) continue;
        const float tb = sb.lcl_tot_time[1];
        if (ta <= t && t <= tb) {
            const float ratio = (tb == ta) ? 0.5f : (t - ta) / (tb - ta);
            snap_recall(sa, sb, ratio);
            bracketed = true;
        }
    }

    if (mnw.replay_mode == 6 || mnw.replay_mode == 7) {
        const size_t last = size_t(replay_warn_slot_last - replay_warn_slot0);
        for (size_t i = 0; i < pat.warn.size(); i++) {
            if (!replay_in_window(pat.warn[i].time, replay_prev_time, t)) continue;
            // entries past the warning range share its last slot, as the loader filled it
            const int slot = replay_warn_slot0 + int(i < last ? i : last);
            flightmodel_imports.sound_play_buffer(slot, 1.0f, 1.0f);
        }
        for (const text_struct& x : pat.text)
            if (replay_in_window(x.time, replay_prev_time, t)) flightmodel_imports.speech_speakstring(x.text_str, 0);
    }
    replay_prev_time = t;

    if (!bracketed) mnw.replay_mode = 5;

    if (pat.hitime > pat.lotime) {
        if (mnw.replay_mode == 1) t = pat.lotime;
        if (mnw.replay_mode == 9) t = pat.hitime;
        mnw.totl_time = fltlim(t, pat.lotime, pat.hitime);
    }
}
