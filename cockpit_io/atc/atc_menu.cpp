// The pilot's side of the radio: a menu of 30 fixed lines over the flight
// screen, and seven list levels offering the region's airports and navaids.
// Drawing fixes which lines are offered; a choice acts on the lines as last
// drawn.
#include "cockpit_io/atc/atc_local.h"

#include <algorithm>
#include <cmath>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "records/rec_msc.h"
#include "world/world.h"

namespace {

constexpr float x1_text = 5.0f;       // left edge of the text
constexpr float atc_size_x = 170.0f;  // column width of the list levels
constexpr float atc_size_y = 10.0f;   // line height
constexpr int MENU_LINES = 30;
constexpr int MENU_COLUMNS = 6;
constexpr int COL_TEXT = 40, COL_HIGHLIGHT = 69;

float y2_text = 0.0f;  // height of line 0, fixed at the first call
bool y2_set = false;
// Written by drawing the main level and read by a click on it. It starts out all zero, so a click
// before the first drawing finds nothing offered and only closes the menu.
int stat[MENU_LINES];  // 0 hidden, 1 shown, 2 highlighted, as last drawn
float omx = 0.0f, omy = 0.0f;

// The length is bounded by the field, so a tail number that fills it without a terminator is still
// read correctly.
std::string menu_tail() { return std::string(veh[0].tailnum, strnlen(veh[0].tailnum, sizeof(veh[0].tailnum))); }

// Gives null for an index outside the list, so callers test the result before they read from it.
const vec_apt_struct* menu_apt(int i)
{
    return (i >= 0 && (size_t)i < vec_apt.size()) ? &vec_apt[(size_t)i] : nullptr;
}

std::string menu_apt_name(int i)
{
    const vec_apt_struct* a = menu_apt(i);
    return a ? a->apt_name : std::string();
}

// Phase 4 speaks to the local airport, phases 6, 7 and 9 to the plan's. Any phase not listed gives
// the call sign alone, and an airport not in the list leaves its name blank.
std::string menu_checkin_text(const std::string& tail)
{
    switch (atc.plan_phase) {
    case 4: return menu_apt_name(msc.loc_apt_wrl) + " departure " + tail + " with you.";
    case 5: return "Center, " + tail + " with you.";
    case 6: return menu_apt_name(atc.plan_apt_wrl) + " approach " + tail + " with you inbound.";
    case 7: return menu_apt_name(atc.plan_apt_wrl) + " tower " + tail + " with you inbound.";
    case 9: return menu_apt_name(atc.plan_apt_wrl) + " ground " + tail + " clear active.";
    default: return tail + " with you.";
    }
}

// The states and texts of the main level's lines for the present moment.
void menu_main_lines(std::string text[MENU_LINES], int state[MENU_LINES])
{
    const std::string tail = menu_tail();
    const vec_apt_struct* local = menu_apt(msc.loc_apt_wrl);
    const std::string local_name = local ? local->apt_name : std::string();
    const bool ground = flt[0].onground_all != 0;
    const bool air = !ground;
    // Every line is reset first because the state array is the one kept from the last drawing, and
    // some numbers, such as 4, 9 and 17, are gaps that no call below sets.
    for (int i = 0; i < MENU_LINES; i++) {
        text[i].clear();
        state[i] = 0;
    }
    // The state alone decides whether a line is offered; a hidden line still receives its text.
    // Highlighting counts only for a line that is shown.
    auto line = [&](int i, bool shown, bool high, const std::string& t) {
        text[i] = t;
        state[i] = shown ? (high ? 2 : 1) : 0;
    };
    line(0, !fpl.onfile, true, "File flight plan");
    line(1, fpl.onfile, false, "Amend flight plan");
    line(2, true, false, "Get ATIS...");
    line(3, true, false, "Get AWOS...");
    line(5, fpl.onfile && !fpl.activated, true, tail + " would like to pick up my flight plan.");
    line(6, fpl.activated, false, tail + " would like to close my flight plan.");
    line(7, atc.waiting_new_frq == 1, fpl.onfile, menu_checkin_text(tail));
    line(8, !stl.verbal_string.empty(), false, tail + " say again please.");
    // The null test has to stand before the tower test, since there may be no local airport.
    const bool taxi = ground && local && local->atc_twr;
    const bool taxi_high = fpl.onfile && atc.plan_phase == 3;
    line(10, taxi, taxi_high, tail + " request taxi to active " + local_name);
    line(11, taxi, taxi_high, tail + " request take off " + local_name);
    line(12, air, false, tail + " request vectors...");
    line(13, air, false, tail + " request landing...");
    line(14, air, false, tail + " request I L S...");
    line(15, air, false, tail + " request localizer...");
    line(16, air, false, tail + " request precision approach radar approach...");
    // From here on the line numbers index the codes table in menu_main_act. A line moved here must
    // have its code moved there.
    line(18, true, false, tail + " Wind check please!");
    line(19, true, false, tail + " Altimeter setting please!");
    line(20, air, false, tail + " Going missed approach.");
    line(21, air, false, tail + " DECLARING AN EMERGENCY, REQUEST VECTORS NEAREST FIELD!");
    line(23, true, false, tail + " request vectors to carrier!");
    line(24, true, false, tail + " request vectors to frigate!");
    line(25, true, false, tail + " request vectors to tanker!");
    line(26, true, false, tail + " request you bring the lites up please!");
    line(27, true, false, tail + " request you bring the lites down please!");
}

void menu_close() { atc.menu_up = 0; }

// A list level from the main level; any plan in progress is given up.
void menu_to_approach_list(int level)
{
    atc.menu_level = level;
    fpl.activated = fpl.onfile = 0;
    atc.vectors_in_progress = 0;
}

// Reached only for a line that was shown when last drawn. Lines that open a list leave the menu
// up; the others close it before they act.
void menu_main_act(int line)
{
    const std::string tail = menu_tail();
    const vec_apt_struct* local = menu_apt(msc.loc_apt_wrl);
    switch (line) {
    case 0:
        // the identifier field holds four characters and its terminator
        if (local) {
            std::memset(fpl.dep_id_str, 0, sizeof(fpl.dep_id_str));
            std::memcpy(fpl.dep_id_str, local->apt_id, strnlen(local->apt_id, sizeof(fpl.dep_id_str) - 1));
        }
        menu_close();
        MACIBM_startwind(24, "fram ATC");
        break;
    case 1:
        menu_close();
        MACIBM_startwind(24, "fram ATC");
        break;
    case 2: atc.menu_level = 1; break;
    case 3: atc.menu_level = 2; break;
    case 5:
        menu_close();
        fpl.activated = 1;
        // A plan just picked up starts from phase 0, whatever an earlier plan had reached.
        atc.plan_phase = 0;
        break;
    case 6:
        menu_close();
        fpl.onfile = fpl.activated = 0;
        atc.vectors_in_progress = 0;
        SPEECH_speakstring(tail + " flight plan closed. Squawk 1 2 0 0. Good day.", 1);
        break;
    case 7:
        menu_close();
        // Cleared before handle_plan runs, so that a new wait set there would not be wiped out.
        atc.waiting_new_frq = 0;
        handle_plan(1);
        break;
    case 8: {
        menu_close();
        // The copy keeps the text steady in case speaking replaces stl.verbal_string while it is
        // being read.
        const std::string again = stl.verbal_string;
        SPEECH_speakstring(again, 1);
        break;
    }
    case 10:
    case 11:
        menu_close();
        atc.vectors_in_progress = 0;
        // The prefix is the 11-character form that ctl_classify matches, with the airport name
        // straight after it and no space between.
        controller_respond((line == 10 ? "request TAX" : "request TAK") + (local ? local->apt_name : std::string()));
        break;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        menu_to_approach_list(line - 9);
        break;
    default: {
        static const char* const codes[MENU_LINES] = {
            // clang-format off
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "WIN",   "ALT",
            "MIS",   "DEC",   nullptr, "CAR",   "FRI",   "TAN",   "BRI",   "DIM",   nullptr, nullptr};
        // clang-format on
        menu_close();
        // Lines without a code are null in the table, so choosing one does no more than close the
        // menu.
        if (line >= 0 && line < MENU_LINES && codes[line]) controller_respond(codes[line]);
        break;
    }
    }
}

void menu_main(int is_clicked)
{
    // The mouse can give any row, so it is brought into range before it is used as an index into
    // stat.
    atc.sel_j = intlim(atc.sel_j, 0, MENU_LINES - 1);
    if (is_clicked) {
        if (stat[atc.sel_j] == 0) {
            menu_close();
            return;
        }
        menu_main_act(atc.sel_j);
        return;
    }
    std::string text[MENU_LINES];
    // Fills stat as well as the texts, so the next click is judged by exactly what is drawn now,
    // even if the aircraft's state changes in between.
    menu_main_lines(text, stat);
    for (int i = 0; i < MENU_LINES; i++)
        if (stat[i] > 0)
            OGL_string(stat[i] == 2 ? COL_HIGHLIGHT : COL_TEXT, x1_text, y2_text - atc_size_y * (float)i, text[i],
                       9999.0f, 100);
    OGL_framerect(stat[atc.sel_j] == 2 ? COL_HIGHLIGHT : COL_TEXT, 1.0f, 3.0f,
                  y2_text - 2.0f - atc_size_y * (float)atc.sel_j, 340.0f, 10.0f);
}

bool menu_use_nav(const vec_nav_struct& n)
{
    return n.inreg && n.type == atc.menu_level - 1;  // 5 ILS (type 4), 6 LOC (5), 7 GS (6)
}

void menu_list_act(int level, int index)
{
    // The first three entries are never read: levels 1 and 2 go to get_ATIS, and plot_atc_options
    // sends level 0 to the main menu.
    static const char* const prefix[8] = {nullptr, nullptr, nullptr, "request VEC", "request LAN",
                                          "request ILS", "request LOC", "request PAR"};
    if (level == 1 || level == 2) get_ATIS(index);
    else if (level >= 5) controller_respond(prefix[level] + vec_nav[(size_t)index].nav_name);
    else controller_respond(prefix[level] + vec_apt[(size_t)index].apt_name);
}

void menu_list(int is_clicked)
{
    const int level = atc.menu_level;
    atc.sel_i = intlim(atc.sel_i, 0, MENU_COLUMNS - 1);
    atc.sel_j = intlim(atc.sel_j, 0, MENU_LINES - 1);
    // A click draws no selection frame, but the loop below still runs, as it is what finds the
    // entry under the selection.
    if (is_clicked) menu_close();
    else OGL_framerect(COL_TEXT, 1.0f, 3.0f + atc_size_x * (float)atc.sel_i,
                       y2_text - 2.0f - atc_size_y * (float)atc.sel_j, 168.0f, 10.0f);

    const bool navaids = level >= 5;
    const size_t count = navaids ? vec_nav.size() : vec_apt.size();
    // names are cut to what a column holds (a glide slope's to 8)
    const size_t cut = level == 7 ? 8 : (size_t)(atc_size_x / 6.0f - 1.0f);
    int place = 0, chosen = -1;
    for (size_t i = 0; i < count; i++) {
        // Drawing and clicking go through the same filter, which is what keeps a cell and its
        // entry together.
        if (navaids ? !menu_use_nav(vec_nav[i]) : !use_apt((int)i)) continue;
        // Entries run down a column and then on to the next: the 37th that passes the filter has
        // place 36 and lands in column 1, row 6.
        const int column = place / MENU_LINES, row = place % MENU_LINES;
        place++;
        const std::string& name = navaids ? vec_nav[i].nav_name : vec_apt[i].apt_name;
        OGL_string(COL_TEXT, x1_text + atc_size_x * (float)column, y2_text - atc_size_y * (float)row,
                   name.substr(0, cut), 9999.0f, 100);
        // Keeps the index into the full list, not the cell number, because menu_list_act looks the
        // name up there.
        if (column == atc.sel_i && row == atc.sel_j) chosen = (int)i;
    }
    // Acting after the loop means that nothing the choice sets off can disturb the walk over the
    // lists. A click on an empty cell leaves chosen at -1 and just closes the menu.
    if (is_clicked && chosen >= 0) menu_list_act(level, chosen);
}

}  // namespace

// The answer depends on the menu level at the moment of the call: level 3 takes every airport in
// the region, 1 and 4 those with a tower, 2 those without. The navaid levels and the main level
// get 0.
int use_apt(int apt)
{
    const vec_apt_struct* a = menu_apt(apt);
    if (!a || !a->inreg) return 0;
    switch (atc.menu_level) {
    case 3: return 1;
    case 1:
    case 4: return a->atc_twr != 0;
    case 2: return a->atc_twr == 0;
    default: return 0;
    }
}

void plot_atc_options(int is_clicked)
{
    if (!y2_set) {
        y2_text = mnw.y_off + 737.0f;
        y2_set = true;
    }
    // The selection follows the mouse only when it has moved by more than half a unit, so a
    // selection made by other means is not overwritten by a mouse at rest.
    if (std::fabs(mnw.mx - omx) > 0.5f || std::fabs(mnw.my - omy) > 0.5f) {
        omx = mnw.mx;
        omy = mnw.my;
        // Column and row may come out beyond the menu here; menu_main and menu_list bring them
        // into range. With mx at 200, 195 over 170 gives column 1.
        atc.sel_i = (int)((mnw.mx - x1_text) / atc_size_x);
        atc.sel_j = (int)((y2_text - mnw.my + 7.0f) / atc_size_y);
    }
    if (atc.menu_level >= 1 && atc.menu_level <= 7) menu_list(is_clicked);
    else menu_main(is_clicked);
}
