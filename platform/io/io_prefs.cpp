// The preference routine: headers, the resolution block and the first-run
// marker here; the general block and the snapshots are the program's own
// (APPLICATION_prefs_block).
#include "platform/io/io.h"

#include "platform/shell/shell.h"
#include "platform/hl_types.h"

namespace {

constexpr int mode_read = 6;
constexpr int mode_write = 7;

// The resolution block, in file order; every field applied.
void resolution_block(int mode)
{
    int_io(1, &mnw.x_res_req, mode);
    int_io(1, &mnw.y_res_req, mode);
    int_io(1, &mnw.col_res_req, mode);
    int_io(1, &mnw.set_res_req, mode);
    int_io(1, &mnw.lang, mode);
    int_io(1, &mnw.keylist_up, mode);
    flt_io(1, &mnw.prd_FM, mode);
    flt_io(1, &mnw.prd_UI, mode);
}

void report_refused(const std::string& path)
{
    MACIBM_alert(mnw.top_win, "This file is damaged or incomplete, so I did not load it:", path,
                 "The flight goes on as it was.", "", ALERT_MESSAGE);
}

void report_unwritten(const std::string& path)
{
    MACIBM_alert(mnw.top_win, "I could not write all of this file, so it is incomplete:", path,
                 "Is the disk full? Try saving it again somewhere else.", "", ALERT_MESSAGE);
}

}  // namespace

int handle_prefs(int type, int mode, const std::string& path)
{
    if (mode != mode_read && mode != mode_write) return 0;

    const int version = type == PRF_MARKER ? PRF_MARKER_VERSION : PRF_VERSION;
    const int ftype = (type == PRF_GENERAL || type == PRF_SITUATION || type == PRF_REPLAY)
                          ? PRF_FILE_TYPE_BIN
                          : PRF_FILE_TYPE_TEXT;

    int opened = mode == mode_read ? inf_open(path, ftype, version, 0) : ouf_open(path, ftype, version);

    if (type == PRF_RESOLUTION) {
        if (opened) {
            resolution_block(mode);
            if (mnw.x_res_req < 1024 || mnw.x_res_req > 9999) mnw.x_res_req = 1024;
            if (mnw.y_res_req < 768 || mnw.y_res_req > 9999) mnw.y_res_req = 768;
        }
        mnw.x_res_now = mnw.x_res_req;
        mnw.y_res_now = mnw.y_res_req;
        mnw.col_res_now = mnw.col_res_req;
        mnw.set_res_now = mnw.set_res_req;
    } else if (opened && ftype == PRF_FILE_TYPE_BIN) {
        if (!APPLICATION_prefs_block(type, mode)) {
            opened = 0;
            if (mode == mode_read) report_refused(path);
        }
    }

    if (mode == mode_read) {
        // The stream may also stand open behind a header that did not match.
        if (inf[inf_use].is_open()) inf[inf_use].close();
        inf[inf_use].clear();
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
