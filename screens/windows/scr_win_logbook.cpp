// Window 20: the pilot logbook as a scrolling table with column totals, and
// the buttons that open another logbook file or start a new one. The
// logbook itself belongs to the shell, which reads and writes its file.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "records/rec_msc.h"
#include "screens/screens.h"

namespace {

// The entry shown in the top row, bound to the scroll bar.
int center_index = 0;

constexpr int log_rows = 52;
constexpr int log_col = 40;

std::string log_text(const char* c, std::size_t dim) { return std::string(c, strnlen(c, dim)); }

// A name the record cannot hold whole is refused with a message: cutting it
// would read and write another file.
bool log_name_fits(const std::string& name)
{
    if (name.size() < sizeof msc.log_pilot) return true;
    MACIBM_alert(mnw.top_win, "A logbook name may have at most 39 characters:", name.substr(0, 60),
                 "The current logbook stays open.", "", ALERT_MESSAGE);
    return false;
}

void log_take_name(const std::string& name) { std::memcpy(msc.log_pilot, name.c_str(), name.size() + 1); }

void log_number(float x, float y, float value, int dig, int dec)
{
    OGL_number(log_col, x, y, value, dig, dec, OGL_FONT_MONO6);
}

void log_string(float x, float y, const std::string& s) { OGL_string(log_col, x, y, s, 9999.0f, OGL_FONT_MONO6); }

}  // namespace

void manage_log()
{
    BTN_fillwin(1, BTN_FILL_NONE);
    BTN_frame2(BTN_FRAME_PANEL, 10.0f, 10.0f, 790.0f, 572.0f, "");

    std::string name = log_text(msc.log_pilot, sizeof msc.log_pilot), path = name;
    if (BTN_action(80.0f, 600.0f, 0, 1, stl.text[289]) && platform_imports.opensave(998, 8, &name, &path) &&
        log_name_fits(name)) {
        screens_imports.logbook_write();  // the current logbook is kept under its own name first
        log_take_name(name);
        screens_imports.logbook_read();
    }
    name = log_text(msc.log_pilot, sizeof msc.log_pilot);
    path = name;
    if (BTN_action(202.0f, 600.0f, 0, 1, stl.text[290]) && platform_imports.opensave(999, 8, &name, &path) &&
        log_name_fits(name)) {
        log_take_name(name);
        screens_imports.logbook_clear();
    }

    OGL_string(log_col, 20.0f, 570.0f, log_text(msc.log_pilot, sizeof msc.log_pilot), 9999.0f, OGL_FONT_PROP);
    OGL_string(log_col, 52.0f, 550.0f, stl.text[291], 9999.0f, OGL_FONT_PROP);

    const int last = msc.log_index < LOG_ENTRIES ? msc.log_index : LOG_ENTRIES - 1;
    // A shorter logbook opened or started since would leave the top row past
    // its last entry, with no scroll bar range left to bring it back.
    if (center_index > last) center_index = last > 0 ? last : 0;
    BTN_vert_slider(816.0f, 20.0f, 582.0f, 0, last, &center_index);

    float tot_numb_land = 0.0f, tot_flit_time = 0.0f, tot_nigt_time = 0.0f, tot_inst_time = 0.0f,
          tot_xcnt_time = 0.0f;
    for (int e = 0; e <= last; e++) {
        tot_numb_land += (float)msc.log_numb_land[e];
        tot_flit_time += msc.log_flit_time[e];
        tot_nigt_time += msc.log_nigt_time[e];
        tot_inst_time += msc.log_inst_time[e];
        tot_xcnt_time += msc.log_xcnt_time[e];

        const int r = e - center_index;
        if (r < 0 || r >= log_rows) continue;
        const float y = 540.0f - 10.0f * (float)r;
        const int date = msc.log_date[e];
        const int year = date / 10000, month = date / 100 - year * 100, day = date - month * 100 - year * 10000;
        log_number(52.0f, y, (float)year, 2, 0);
        log_string(64.0f, y, "-");
        log_number(70.0f, y, (float)month, 2, 0);
        log_string(82.0f, y, "-");
        log_number(88.0f, y, (float)day, 2, 0);
        log_string(105.0f, y, log_text(msc.log_tail[e], sizeof msc.log_tail[e]));
        log_string(154.0f, y, log_text(msc.log_acft[e], sizeof msc.log_acft[e]));
        log_string(358.0f, y, log_text(msc.log_depa[e], sizeof msc.log_depa[e]));
        log_string(418.0f, y, log_text(msc.log_dest[e], sizeof msc.log_dest[e]));
        log_number(490.0f, y, (float)msc.log_numb_land[e], 2, 0);
        log_number(550.0f, y, msc.log_flit_time[e], 3, 1);
        log_number(610.0f, y, msc.log_nigt_time[e], 3, 1);
        log_number(670.0f, y, msc.log_inst_time[e], 3, 1);
        log_number(730.0f, y, msc.log_xcnt_time[e], 3, 1);
    }

    // a count, in the number cells but without the thousands separator the
    // cells would give it ("0,003" reads as a fraction)
    char land[16];
    std::snprintf(land, sizeof land, "%04d", (int)fltlim(tot_numb_land, 0.0f, 9999.0f));
    OGL_string(log_col, 478.0f, 20.0f, land, 9999.0f, OGL_FONT_MONO6);
    log_number(544.0f, 20.0f, tot_flit_time, 4, 1);
    log_number(604.0f, 20.0f, tot_nigt_time, 4, 1);
    log_number(664.0f, 20.0f, tot_inst_time, 4, 1);
    log_number(724.0f, 20.0f, tot_xcnt_time, 4, 1);
}
