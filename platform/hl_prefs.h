// The preference, situation and replay files: one routine reads and writes
// the five kinds of small settings files, each one fixed sequence of typed
// fields that serves both directions.
#pragma once

#include <string>

// File kinds (the `type` argument of handle_prefs).
enum {
    PRF_RESOLUTION = 0,   // text: display mode, language, frame periods
    PRF_GENERAL = 1,      // binary: every user setting and the last situation
    PRF_SITUATION = 2,    // binary: the general block and one recorder snapshot (.sit)
    PRF_REPLAY = 3,       // binary: the general block and every recorder snapshot (.smo)
    PRF_MARKER = 4        // text: the header alone (first-run notice shown)
};

constexpr int PRF_VERSION = 760;          // kinds 0 to 3
constexpr int PRF_MARKER_VERSION = 1;     // kind 4
constexpr int PRF_FILE_TYPE_BIN = 21;     // data-file type of kinds 1 to 3
constexpr int PRF_FILE_TYPE_TEXT = 0;     // data-file type of kinds 0 and 4

// Reads (mode 6) or writes (mode 7) the file of kind `type` at `path`
// (':'-separated). Returns non-zero when the file was opened and, reading,
// its header had the form and version of its kind; a missing file or one of
// another version gives 0 silently with every field unchanged. Kind 0 then
// keeps x_res_req within 1024 ... 9999 and y_res_req within 768 ... 9999 and,
// whether the file opened or not, copies the four requested display values
// into the _now fields. A situation or replay file whose header is right but
// whose contents are damaged or incomplete is refused with a message and
// nothing changes; a file that could not be written completely is reported
// and gives 0.
int handle_prefs(int type, int mode, const std::string& path);
