// The sound module's own state and helpers, shared by its files: the slot
// tables, the channels, the outside-view factors, the WAV reader and the
// module's input stream.
#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <string>
#include <vector>

#include "cockpit_io/cockpit_io.h"

inline constexpr int SND_SLOTS = 222;
inline constexpr int SND_CHANNELS = 44;

struct snd_slot_state {
    int buffer_inited[SND_SLOTS];     // 1 once the slot holds a sound
    int buffer_playing[SND_SLOTS];    // 1 from a play request until the next stop
    int snd_loops[SND_SLOTS];         // 1 for the endless loops
    float sound_duration[SND_SLOTS];  // data bytes / samples per second
    float prev_frq[SND_SLOTS];        // ratio and volume last sent, after all factors
    float prev_vol[SND_SLOTS];
    float chan_expiration[SND_CHANNELS];  // real_time until which a channel is busy
    float ext_fac_vol, ext_fac_frq;       // the outside view's factors, 1 inside
    int device_open;                      // the output is open
};

extern snd_slot_state snd;

// 1 when the slot is 0 ... 221; else the range alert and 0.
int snd_check_range(int slot);

// The per-frame levels' memory (viewer distance, rumble, starters, flaps,
// weather switches) as at program start; SOUND_init calls it.
void snd_levels_reset();

// ---- the WAV reader ------------------------------------------------------------

// What the reader found, or the alert its failure gives.
struct snd_wav {
    uint16_t format_tag, channels;
    uint32_t samples_per_sec, avg_bytes_per_sec;
    uint16_t block_align, bits_per_sample;
    std::vector<char> data;
};

enum snd_wav_error {
    SND_WAV_OK = 0,
    SND_WAV_NOT_RIFF,
    SND_WAV_NOT_WAVE,
    SND_WAV_NO_FMT,
    SND_WAV_FMT_SIZE,
    SND_WAV_FMT_CHUNK,
    SND_WAV_NOT_PCM,
    SND_WAV_NOT_22050,
    SND_WAV_SHAPE,  // not 1 or 2 channels of 8 or 16 bits
    SND_WAV_NO_DATA,
    SND_WAV_DATA_SIZE,
    SND_WAV_DATA_EMPTY,
    SND_WAV_DATA_READ,
};

// Reads a WAV file from the stream as the slots take it: tags found by
// scanning bytes, a PCM format at 22050 samples a second of 1 or 2 channels
// of 8 or 16 bits (what a sound output plays), a data chunk that
// lies within the stream. Nothing is allocated for data the stream does not
// hold.
snd_wav_error snd_wav_read(std::istream& in, snd_wav* out);

// Scans the stream for the four-byte tag; 1 when found (the stream then
// stands just after it).
int snd_find4(std::istream& in, const char* tag);
// The module's input stream, reused for every load.
extern std::ifstream snd_in;
// snd_find4 on the module's stream.
int UTIL_find4(char a, char b, char c, char d);
// Opens the aircraft's own version of a sound on the module's stream; *path
// receives the path tried.
void UTIL_try_path(int slot, const std::string& folder, const std::string& file, std::string* path);

// ---- speech -------------------------------------------------------------------

// The text as the voice takes it: at most 499 characters, each byte read as
// the Latin-1 character of its number, in UTF-8.
std::string snd_speech_utf8(const std::string& text);
