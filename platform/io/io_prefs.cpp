// The preference routine: headers, the resolution block and the first-run
// marker here; the general block and the snapshots are the program's own
// (platform_imports.prefs_block).
#include "platform/io/io.h"

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/shell/shell.h"
#include "platform/hl_types.h"
#include "records/rec_stl.h"

namespace {


// The resolution block, in file order.
struct resolution_fields {
    int x_res, y_res, col_res, set_res, lang, keylist_up;
    float prd_FM, prd_UI;
};

void resolution_write()
{
    int_io(1, &mnw.x_res_req, IO_MODE_WRITE);
    int_io(1, &mnw.y_res_req, IO_MODE_WRITE);
    int_io(1, &mnw.col_res_req, IO_MODE_WRITE);
    int_io(1, &mnw.set_res_req, IO_MODE_WRITE);
    int_io(1, &mnw.lang, IO_MODE_WRITE);
    int_io(1, &mnw.keylist_up, IO_MODE_WRITE);
    flt_io(1, &mnw.prd_FM, IO_MODE_WRITE);
    flt_io(1, &mnw.prd_UI, IO_MODE_WRITE);
}

// Reads the block into `r`; false when a field is missing or not a number,
// or the language or a frame period cannot be used. Every start reads this
// file, so a damaged one counts as not there (the defaults and the
// language chooser) instead of stopping each start with an alert.
bool resolution_read(resolution_fields* r)
{
    int* const ints[] = {&r->x_res, &r->y_res, &r->col_res, &r->set_res, &r->lang, &r->keylist_up};
    for (int* v : ints) *v = int_scan("prefs");
    r->prd_FM = flt_scan("prefs");
    r->prd_UI = flt_scan("prefs");
    // "prefs": a failed scan closed the stream instead of ending the program.
    if (!inf[inf_use].is_open() || inf[inf_use].fail()) return false;
    if (r->lang < 0 || r->lang >= LANG_COUNT) return false;
    for (float p : {r->prd_FM, r->prd_UI})
        if (!std::isfinite(p) || p <= 0.0f) return false;
    return true;
}

// The settings files are written back at quit: a damaged one is first moved
// aside, so that the user keeps it as it was.
void report_refused(int type, const std::string& path)
{
    // the words in the language's text table (every program's); the
    // resolution file is read before any table, so the English ones stand in
    constexpr int txt_file_refused = 776, txt_flight_goes_on = 777, txt_settings_refused = 778,
                  txt_settings_defaults = 779, txt_kept_as = 780;
    if (type != PRF_GENERAL && type != PRF_RESOLUTION) {
        MACIBM_alert(mnw.top_win,
                     MACIBM_text_or(txt_file_refused, "This file is damaged or incomplete, so I did not load it:"), path,
                     MACIBM_text_or(txt_flight_goes_on, "The flight goes on as it was."), "", ALERT_MESSAGE);
        return;
    }
    // The briefing program only reads the simulator's general file: a
    // damaged one stays where it is and counts as missing.
    if (type == PRF_GENERAL && platform_imports.program == APP_BRIEFING) return;
    const std::string aside = IO_keep_aside(path);
    MACIBM_alert(mnw.top_win,
                 MACIBM_text_or(txt_settings_refused, "This settings file is damaged or incomplete, so I did not load it:"),
                 path,
                 aside.empty() ? MACIBM_text_or(txt_settings_defaults, "The settings start from their defaults.")
                               : MACIBM_text_or(txt_kept_as, "I kept it as:"),
                 aside, ALERT_MESSAGE);
}

// Whether a settings file that did not open stands at the path all the
// same: noise, a header cut short or missing, another version's file. The
// general and the resolution files are written over at quit, so such a file
// is refused (named and moved aside) as a damaged one is. A folder or a
// device there is not a file to move: 0, as for nothing there (its save
// says so at quit).
bool unopened_file_is_there(const std::string& stl_path)
{
    std::string path = stl_path;
    set_dir_chars(&path);
    std::string why;
    const int fd = IO_open_checked(IO_resolve_path(path), &why, nullptr);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// The settings the read's one message names; past the list's room, only
// that there were more.
constexpr int noted_room = 8;
const char* noted_names[noted_room];
int noted_count = 0;
bool noted_more = false;

void report_values(const std::string& path)
{
    std::string names;
    for (int i = 0; i < noted_count; i++) names += (i ? ", " : "") + std::string(noted_names[i]);
    if (noted_more) names += " and more";
    if (!names.empty()) names[0] = char(std::toupper((unsigned char)names[0]));
    const bool one = prf_defaulted == 1;
    names += one ? ": held to its range or back to its default." : ": each held to its range or back to its default.";
    MACIBM_alert(mnw.top_win,
                 one ? "One value of this file was out of range or no number:"
                     : "Some values of this file were out of range or no number:",
                 path, names, "Every other value was loaded.", ALERT_MESSAGE);
}

void report_unwritten(const std::string& path)
{
    IO_tell_unsaved(mnw.top_win, "I could not write all of this file, so I kept its previous version:", path,
                    "Is the disk full? Try saving it again somewhere else.", "");
}

}  // namespace

int prf_refused = 0;
int prf_defaulted = 0;

void PRF_note_value(const char* name)
{
    prf_defaulted++;
    if (name == nullptr) return;
    for (int i = 0; i < noted_count; i++)
        if (std::strcmp(noted_names[i], name) == 0) return;
    if (noted_count < noted_room)
        noted_names[noted_count++] = name;
    else
        noted_more = true;
}

int handle_prefs(int type, int mode, const std::string& path)
{
    prf_refused = 0;
    prf_defaulted = 0;
    noted_count = 0;
    noted_more = false;
    if (mode != IO_MODE_READ && mode != IO_MODE_WRITE) return 0;
    // The briefing program reads the simulator's general file, never writes it.
    if (mode == IO_MODE_WRITE && type == PRF_GENERAL && platform_imports.program == APP_BRIEFING) return 0;

    const int version = type == PRF_MARKER ? PRF_MARKER_VERSION : PRF_VERSION;
    const int ftype = (type == PRF_GENERAL || type == PRF_SITUATION || type == PRF_REPLAY)
                          ? PRF_FILE_TYPE_BIN
                          : PRF_FILE_TYPE_TEXT;

    // A header cut short or with a word for its version is a file of another
    // version, not the end of the program.
    int opened = 0;
    if (mode == IO_MODE_READ) {
        io_soft_scan++;
        opened = inf_open(path, ftype, version, 0);
        io_soft_scan--;
        if (!opened && (type == PRF_GENERAL || type == PRF_RESOLUTION) && unopened_file_is_there(path))
            prf_refused = 1;
    } else {
        opened = ouf_open(path, ftype, version);
    }

    if (type == PRF_RESOLUTION) {
        resolution_fields r{};
        // a file there that does not read is named, not silently replaced
        if (opened && mode == IO_MODE_READ && !resolution_read(&r)) {
            opened = 0;
            prf_refused = 1;
        }
        if (opened && mode == IO_MODE_READ) {
            mnw.x_res_req = r.x_res;
            mnw.y_res_req = r.y_res;
            mnw.col_res_req = r.col_res;
            mnw.set_res_req = r.set_res;
            mnw.lang = r.lang;
            mnw.keylist_up = r.keylist_up;
            mnw.prd_FM = r.prd_FM;
            mnw.prd_UI = r.prd_UI;
        }
        if (opened && mode == IO_MODE_WRITE) resolution_write();
        if (opened) {
            // a value read that the window cannot take is named (below)
            const auto fall_back = [&](int* v, int to, const char* name) {
                *v = to;
                if (mode == IO_MODE_READ) PRF_note_value(name);
            };
            if (mnw.x_res_req < 1024 || mnw.x_res_req > 9999) fall_back(&mnw.x_res_req, 1024, "the window's width");
            if (mnw.y_res_req < 768 || mnw.y_res_req > 9999) fall_back(&mnw.y_res_req, 768, "the window's height");
            // the colour depths the rendering window offers, full-screen on or off
            if (mnw.col_res_req != 16 && mnw.col_res_req != 32) fall_back(&mnw.col_res_req, 32, "the colour depth");
            if (mnw.set_res_req != 0 && mnw.set_res_req != 1) fall_back(&mnw.set_res_req, 1, "full screen");
        }
        mnw.x_res_now = mnw.x_res_req;
        mnw.y_res_now = mnw.y_res_req;
        mnw.col_res_now = mnw.col_res_req;
        mnw.set_res_now = mnw.set_res_req;
    } else if (opened && ftype == PRF_FILE_TYPE_BIN) {
        if (!platform_imports.prefs_block(type, mode)) {
            opened = 0;
            if (mode == IO_MODE_READ) prf_refused = 1;
        }
    }

    if (mode == IO_MODE_READ) {
        // The stream may also stand open behind a header that did not match.
        if (inf[inf_use].is_open()) inf[inf_use].close();
        inf[inf_use].clear();
        if (prf_refused) report_refused(type, path);
        if (!prf_refused && opened && prf_defaulted > 0) report_values(path);
    } else {
        const bool written = ouf.is_open() && ouf.good();
        if (ouf.is_open()) ouf.close();
        if (opened && (!written || ouf.fail())) {
            opened = 0;
            report_unwritten(path);
        }
        ouf.clear();
    }
    return opened;
}
