// Window 19's side panel: the instructor types a reference airport, starts
// the instructed copy and this one on one of its runways or on a short or
// long final, and opens the other set-up windows, pauses, clears the path
// or quits both copies from a column of buttons.
#include <algorithm>
#include <cstring>
#include <string>

#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "platform/platform.h"
#include "platform/shell/shell.h"
#include "records/rec_flight.h"
#include "records/rec_msc.h"
#include "records/rec_net.h"
#include "records/rec_region.h"
#include "screens/map/map_local.h"
#include "screens/screens.h"

int map_ref_apt_wrl = 0;
char map_ref_apt_str[500] = "";

namespace {

constexpr int ins_slot = 17;      // the instructed copy's network slot
constexpr int ins_restart = 608;  // the ordinary restart
constexpr int ins_header_color = 37;

// Whether airport apt is one of the loaded region's.
bool ins_apt_is_local(int apt)
{
    if (apt < 0 || apt >= (int)vec_apt.size() || !vec_apt[(std::size_t)apt].inreg) return false;
    const int n = std::min(apt_lcl_max, APT_LCL_DIM - 1);
    for (int k = 0; k <= n; k++)
        if (apt_lcl_to_wrl[k] == apt) return true;
    return false;
}

// The label of a runway end: "RWY " and its designator without the blanks
// between its characters; a helipad's, which names the way the start
// faces, its designator and that way's initial ("H1 N"), short enough for
// the column.
std::string ins_end_label(std::string raw)
{
    raw.erase(std::remove(raw.begin(), raw.end(), ' '), raw.end());
    const std::size_t to = raw.find("to");
    if (!raw.empty() && raw[0] == 'H' && to != std::string::npos && to + 2 < raw.size())
        return raw.substr(0, to) + " " + raw.substr(to + 2, 1);
    std::string out;
    rway_to_cs(raw, &out);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A runway start: here, and on the instructed copy when its slot is set up.
void ins_start(int apt, int rwy, int backwards, int type_start)
{
    msc.loc_apt_wrl = apt;
    msc.lcl_rwy_ram = rwy;
    msc.backwards = backwards;
    if (net.use_ip[ins_slot] && net.got_ip[ins_slot])
        SIM_send_airport_to_instructor(apt, type_start, rwy, backwards);
    screens_imports.init_flt_0(ins_restart, type_start);
}

// Centre of a runway end's button, its left edge at the column's.
float ins_end_x(const std::string& label) { return 2.0f + 0.5f * (str_dx(label) + 21.0f); }

// The runway rows of the reference airport, two per runway, from y down.
void ins_runway_rows(int apt, float y)
{
    const vec_apt_struct& a = vec_apt[(std::size_t)apt];
    const int n = (int)a.rwy.size();
    for (int r = 0; r < n; r++) {
        if (a.rwy[(std::size_t)r].num_str[0] == 'x') continue;
        std::string raw1, raw2;
        get_rway_strings(apt, r, &raw1, &raw2);
        const std::string tak[2] = {ins_end_label(raw1), ins_end_label(raw2)};
        for (int back = 0; back < 2; back++, y -= 25.0f) {
            int type_start = 0;
            // the end's button stands from the column's left edge, clear of "short"
            if (BTN_action(ins_end_x(tak[back]), y, 0, 1, tak[back])) type_start = 601;
            if (BTN_action(91.0f, y, 0, 1, "short")) type_start = 602;
            if (BTN_action(136.0f, y, 0, 1, "long")) type_start = 603;
            if (type_start == 0) continue;
            // the airport must still be in the region; the start may change the
            // database, so the rows end here for this frame
            if (ins_apt_is_local(apt)) ins_start(apt, r, back, type_start);
            return;
        }
    }
}

// The command column: the other set-up windows, files, pause, path and quit.
void ins_command_column()
{
    struct cmd {
        int text, menu;
    };
    static constexpr cmd menus[8] = {{573, 900}, {574, 300}, {575, 303}, {576, 608}, {577, 903}, {578, 902}, {580, 905}, {581, 906}};
    float y = 258.0f;
    for (const cmd& c : menus) {
        y -= 20.0f;
        if (BTN_action(79.0f, y, 0, 1, stl.text[c.text])) platform_imports.handlemenu(c.menu);
    }
    y -= 20.0f;
    if (BTN_action(79.0f, y, mnw.paused == 1, 0, stl.text[585])) platform_imports.handlekey(2, mnw.key[0]);
    y -= 20.0f;
    if (BTN_action(79.0f, y, 0, 0, stl.text[586])) platform_imports.handlemenu(1537);
    y -= 20.0f;
    if (BTN_action(79.0f, y, 0, 0, stl.text[587])) {
        char none[1] = {0};
        NET_send("QUIT", none, 0, ins_slot);
        platform_imports.handlemenu(308);
    }
}

}  // namespace

std::string map_ins_end_label(const std::string& raw) { return ins_end_label(raw); }
float map_ins_end_x(const std::string& label) { return ins_end_x(label); }

void map_instructor_panel()
{
    const float y0 = mnw.map_y2_pix - MAP_INS_TOP_DY;
    BTN_enterstring(17.0f, y0, map_ref_apt_str, 5, 0, "reference field");
    // the header below the reference field's label, the rows below the header
    OGL_string(ins_header_color, MAP_INS_HEADER_X, y0 + MAP_INS_HEADER_DY, "TAKEOFF   FINAL APPROACH", 9999.0f, OGL_FONT_PROP);
    for (int k = 0; k < 4 && map_ref_apt_str[k] != '\0'; k++) xchr_to_upper(&map_ref_apt_str[k]);

    if (mnw.puff1)
        get_index_from_id(map_ref_apt_str, 1, &map_ref_apt_wrl, (float)flt[0].dob_lat, (float)flt[0].dob_lon);

    if (ins_apt_is_local(map_ref_apt_wrl)) {
        msc.plt_apt_wrl = map_ref_apt_wrl;
        ins_runway_rows(map_ref_apt_wrl, y0 + MAP_INS_ROWS_DY);
    }
    ins_command_column();
}
