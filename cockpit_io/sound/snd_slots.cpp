// The 222 sound slots: the output device, the slots' loop flags and
// channels, and starting, levelling and stopping a slot.
//
// Levels reach the device as the slots have always set them: a volume ratio
// becomes sqrt(vol) × 5000 − 5000 hundredths of a decibel (never below −50
// dB), a frequency ratio a playback rate of ratio × 22050 Hz within 100 ...
// 100000 Hz. Values are sent only when they change.
#include "cockpit_io/sound/snd_local.h"

#include <cmath>

#include "platform/hl_thread.h"
#include "platform/host/host.h"
#include "records/rec_render.h"

snd_slot_state snd;

namespace {

// The slots that loop: the engines and propellers, the engine effects and
// weather, the roll and skid sounds, the cockpit horns.
int snd_is_loop(int slot)
{
    return (slot >= 0 && slot <= 15) || (slot >= 24 && slot <= 28) || (slot >= 30 && slot <= 38);
}

// Warnings meant for the cockpit, not heard from outside.
int snd_inside_only(int slot)
{
    return slot == 34 || slot == 35 || slot == 37 || slot == 38 || (slot >= 46 && slot <= 120);
}

// The output and the voice being opened on a worker: its task id, -1 when
// none is under way.
int snd_open_task = -1;

// The output as HOST_sound_open gives it (1, 0 or -1), plus 1; the voice
// opens where some output does.
int snd_open_output(int)
{
    const int opened = HOST_sound_open();
    if (opened >= 0) HOST_voice_open();
    return opened + 1;
}

// The output opened on a worker, or here when none was started.
int snd_open_wait()
{
    if (snd_open_task < 0) return HOST_sound_open();
    const int task = snd_open_task;
    snd_open_task = -1;
    while (!THREAD_IsDone(task, 1.0f)) {
    }
    const int opened = THREAD_DoneValue(task) - 1;
    THREAD_Cleanup(task);
    return opened;
}

// A ratio that is not a number counts as 0.
float snd_finite(float x) { return std::isfinite(x) ? x : 0.0f; }

}  // namespace

int snd_check_range(int slot)
{
    if (slot >= 0 && slot < SND_SLOTS) return 1;
    MACIBM_alert(0, "checkrange  sound  out of range hi!", "", "", "", ALERT_FATAL);
    return 0;
}

int snd_to_cha(int slot)
{
    if (!snd_check_range(slot)) return 0;
    if (slot <= 38) return slot;
    if (slot <= 45) return 39;
    if (slot <= 70) return 40;
    if (slot <= 120) return 41;
    if (slot <= 220) return 42;
    return 43;
}

void SOUND_open_begin()
{
    if (snd_open_task >= 0) return;
    snd_open_task = THREAD_RunAsync(snd_open_output, 0, 1);
}

int SOUND_init()
{
    for (int s = 0; s < SND_SLOTS; s++) {
        snd.buffer_inited[s] = 0;
        snd.buffer_playing[s] = 0;
        snd.snd_loops[s] = snd_is_loop(s);
        snd.prev_frq[s] = snd.prev_vol[s] = 0.0f;
        snd.sound_duration[s] = 0.0f;
    }
    for (float& c : snd.chan_expiration) c = 0.0f;
    snd.ext_fac_vol = snd.ext_fac_frq = 1.0f;
    snd_levels_reset();

    MACIBM_showinit("Will init sound.");
    MACIBM_showinit("Will open the sound output.");
    const int opened = snd_open_wait();
    snd.device_open = opened >= 0;
    if (opened == 0) {
        // No sound card is no reason to stop flying: the slots run on a
        // silent output, and the reason is logged once.
        MACIBM_log_error(
            "Sound init failure!\nI cannot init your computer's sound system.\n"
            "This would indicate lack of a sound card or drivers for the sound card.\n"
            "You need to fix this before flying Aviora\n");
    }
    return snd.device_open;
}

void SOUND_close()
{
    if (!mnw.sound_avail) return;
    HOST_sound_close();
    snd.device_open = 0;
}

void SOUND_set_frq_vol(int slot, float frq, float vol)
{
    if (!snd_check_range(slot)) return;
    if (!mnw.sound_on || !mnw.sound_avail || !snd.buffer_inited[slot] || !snd.buffer_playing[slot]) return;

    frq = snd_finite(frq);
    vol = snd_finite(vol);
    if (slot <= 45 && mnw.headset_on && !ren.view_is_external) vol *= 0.25f;
    vol = vol * 0.5f * mnw.vol_rat;
    frq = fltlim(frq * snd.ext_fac_frq, 0.0f, 100.0f);
    vol = fltlim(vol * snd.ext_fac_vol, 0.0f, 100.0f);

    if (!mnw.first_miss_cycle && frq == snd.prev_frq[slot] && vol == snd.prev_vol[slot]) return;
    snd.prev_frq[slot] = frq;
    snd.prev_vol[slot] = vol;

    const int mb = (int)fltlim(std::sqrt(vol) * 5000.0f - 5000.0f, -5000.0f, 0.0f);
    const int hz = intlim((int)(frq * 22050.0f), 100, 100000);
    HOST_sound_volume(slot, mb);
    HOST_sound_frequency(slot, hz);
}

void SOUND_play_buffer(int slot, float frq, float vol)
{
    if (!snd_check_range(slot)) return;
    const int cha = snd_to_cha(slot);
    const int loops = snd.snd_loops[slot];
    if (!mnw.sound_on || !mnw.sound_avail || !snd.buffer_inited[slot]) return;
    if (loops && snd.buffer_playing[slot]) return;
    snd.buffer_playing[slot] = 1;
    if (!loops) {
        // A sound that plays once holds its channel for its duration; a
        // request on a busy channel is dropped.
        if (snd.chan_expiration[cha] > mnw.real_time) return;
        snd.chan_expiration[cha] = mnw.real_time + snd.sound_duration[slot];
    }
    if (ren.view_is_external && snd_inside_only(slot)) return;
    SOUND_set_frq_vol(slot, frq, vol);
    HOST_sound_play(slot, loops);
}

void SOUND_stop_buffer(int slot)
{
    if (!snd_check_range(slot)) return;
    if (!mnw.sound_avail || !snd.buffer_inited[slot] || !snd.buffer_playing[slot]) return;
    snd.buffer_playing[slot] = 0;
    HOST_sound_stop(slot);
}
