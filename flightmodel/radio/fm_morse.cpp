// The Morse ident of the station the pilot listens to on the audio panel:
// the identifier is turned into a queue of timed dots, dashes and gaps, and
// each element sounds when its time comes. Timing runs on the wall clock,
// so the ident keeps its pace whatever the simulation rate.
#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"

mors_class morse;

namespace {

constexpr int morse_elements = 20;
constexpr int morse_chars = 4;          // characters of an identifier that sound
constexpr int morse_gps_slot = 4;       // has no ident
constexpr float morse_dot_s = 0.4f;     // a dot and the silence after it
constexpr float morse_dash_s = 0.8f;    // a dash and the silence after it
constexpr float morse_gap_s = 0.6f;     // after every character
constexpr float morse_repeat_s = 3.0f;  // from the last gap's start to the next ident
constexpr int morse_dot_slot = 64;
constexpr int morse_dash_slot = 65;

// The letters A ... Z.
constexpr const char* morse_letters[26] = {
    ".-",
    "-...",
    "-.-.",
    "-..",
    ".",
    "..-.",
    "--.",
    "....",
    "..",
    ".---",
    "-.-",
    ".-..",
    "--",
    "-.",
    "---",
    ".--.",
    "--.-",
    ".-.",
    "...",
    "-",
    "..-",
    "...-",
    ".--",
    "-..-",
    "-.--",
    "--..",
};

void morse_append(mors_class& m, int kind, float duration)
{
    // four letters of four elements and four gaps fill the queue exactly
    if (m.crt_n >= morse_elements) return;
    m.type_snd[m.crt_n] = kind;
    m.time_snd[m.crt_n + 1] = m.time_snd[m.crt_n] + duration;
    m.crt_n++;
}

void morse_build(mors_class& m, const char* id)
{
    m.crt_n = 0;
    m.end_n = 0;
    for (int& t : m.type_snd) t = 0;
    m.time_snd[0] = mnw.real_time;

    bool ended = false;  // what follows the terminator is no part of the identifier
    for (int c = 0; c < morse_chars; c++) {
        const unsigned char ch = static_cast<unsigned char>(id[c]);
        if (ch == 0) ended = true;
        if (!ended && ch >= 'A' && ch <= 'Z')
            for (const char* e = morse_letters[ch - 'A']; *e; e++)
                morse_append(m, *e == '.' ? 1 : 2, *e == '.' ? morse_dot_s : morse_dash_s);
        morse_append(m, 0, morse_gap_s);
    }
    m.end_n = m.crt_n - 1;
}

}  // namespace

void mors_class::manage()
{
    static_assert(sizeof time_snd / sizeof time_snd[0] > morse_elements, "a full ident needs one more start time");
    static_assert(NAV_ID_DIM >= morse_chars, "identifiers hold at least the characters that sound");

    if (veh[0].beaconEQ && mnw.real_time > time_snd[end_n] + morse_repeat_s) {
        for (int s = 0; s < NAV_SLOTS; s++) {
            if (s == morse_gps_slot || nav.nav_type[s] == 0 || nav.audio_sel != s) continue;
            morse_build(*this, nav.nav_id[s]);
        }
    }

    for (int k = 0; k < morse_elements; k++) {
        if (type_snd[k] == 0 || mnw.real_time <= time_snd[k]) continue;
        flightmodel_imports.sound_play_buffer(type_snd[k] == 1 ? morse_dot_slot : morse_dash_slot, 1.0f, 1.0f);
        type_snd[k] = 0;
    }
}
