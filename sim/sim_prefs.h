// The simulator's general preference block as a field list: the typed field
// readers with their check pass, and the head of the block (the aircraft,
// the clock, sound, view, controls, network and the weather set-up, up to
// the pressure unit), which the briefing program reads from the simulator's
// own file. Names no settings record, so that both programs may link it.
#pragma once

#include <cfloat>
#include <climits>
#include <string>

// Bytes of the general block behind the file's 5-byte header.
inline constexpr int PRF_GENERAL_BLOCK_BYTES = 9942 - 5;

// The check pass: a block may be read twice. While prf_checking is set,
// every field that the load would apply is read into a scratch value and
// checked -- strings terminated, names and paths that fit -- and a failed
// check clears prf_block_sound; nothing is applied. Only when the whole
// block is sound is it read again and applied; numbers are checked one by
// one as they are applied.
extern bool prf_checking;
extern bool prf_block_sound;

// One field in file order; `apply` 0 reads (or writes) it without storing.
// A value that cannot be used as read is one value gone wrong (a writer
// that let it through, a damaged byte, a hand edit), not a damaged file: it
// is named by `name` in the read's one message (PRF_note_value) and every
// other field is read. A whole number outside lo ... hi keeps the value it
// had; prf_int_held holds it to lo ... hi instead.
void prf_int(int apply, int* v, int mode);
void prf_int(int apply, int* v, int mode, const char* name, int lo, int hi);
void prf_int_held(int apply, int* v, int mode, const char* name, int lo, int hi);
// A number read is held to lo ... hi, the range its window gives, before
// anything uses it; one that is no number (NaN, infinite) keeps the value it
// had, the default at a start.
void prf_flt(int apply, float* v, int mode, const char* name, float lo = -FLT_MAX, float hi = FLT_MAX);
// A character field of len bytes; `file_name`: a name inside one folder,
// which may not lead out of it; at most max_chars characters before the end.
void prf_str(int apply, char* text, int mode, int len, bool file_name = false,
             std::size_t max_chars = std::size_t(-1));
// A path of len bytes: one inside the program folder (app_path) is stored
// relative to it and joined to it again on reading, so that a copied or
// moved program folder still finds its own files; a path outside the
// folder, or one stored whole by an older version, is kept as it stands.
void prf_program_path(int apply, char* path, int mode, int len);
// count unused ints (written as 0).
void prf_reserved(int count, int mode);

template <int N>
void prf_ints(int apply, int (&a)[N], int mode)
{
    for (int& v : a) prf_int(apply, &v, mode);
}

template <int N>
void prf_ints(int apply, int (&a)[N], int mode, const char* name, int lo, int hi)
{
    for (int& v : a) prf_int(apply, &v, mode, name, lo, hi);
}

template <int N>
void prf_flts(int apply, float (&a)[N], int mode, const char* name, float lo = -FLT_MAX, float hi = FLT_MAX)
{
    for (float& v : a) prf_flt(apply, &v, mode, name, lo, hi);
}

// Which fields of the head a read applies.
enum prf_head_scope {
    PRF_HEAD_FILE,    // what the file kind `type` loads in the simulator
    PRF_HEAD_WEATHER  // the weather set-up only (atm and the sea-level con)
};

// The head of the general block, in file order, up to and including
// con.metric_press.
void SIM_prefs_head(int type, int mode, prf_head_scope scope);

// Reads the weather set-up of the simulator's general preference file whose
// header has been read: the file must hold exactly the general block and
// every field of the head must be sound, else nothing is applied and 0 is
// returned.
int SIM_prefs_read_weather();
