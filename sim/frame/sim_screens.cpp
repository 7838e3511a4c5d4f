// The simulator's side of screen switching: its set-up screens' frames, the
// looping sounds, and what leaving or entering particular screens does.
#include <cmath>
#include <string>

#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "panel/panel.h"
#include "records/rec_msc.h"
#include "records/rec_net.h"
#include "records/rec_path.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "screens/screens.h"
#include "sim/sim.h"
#include "sim/sim_screens.h"
#include "world/world.h"

namespace {

// The set-up screens: title (an entry of the text table, -1 for a title of
// its own) and size.
struct screen_frame {
    int win;
    int title;
    float dx, dy;
};
constexpr screen_frame screen_frames[] = {
    {2, 351, 631, 328},
    {3, 353, 1024, 762},
    {4, 358, 1002, 766},
    {5, 357, 572, 268},
    {6, 359, 1024, 650},
    {7, 360, 1009, 756},
    {8, 363, 810, 410},
    {9, 362, 977, 766},
    {10, 352, 620, 306},
    {11, 355, 840, 766},
    {12, 356, 700, 500},
    {13, -1, 1020, 750},
    {14, 354, 1024, 768},
    {15, 361, 374, 452},
    {16, 364, 1024, 768},
    {17, 365, 1020, 760},
    {18, 366, 1020, 750},
    {19, 364, 1024, 768},
    {20, 368, 831, 636},
    {21, 371, 835, 674},
    {22, 362, 1020, 766},
    {23, -1, 1024, 768},
    {24, 369, 590, 356},
};

// IP slot of the instructor station this copy reports to.
constexpr int instructor_slot = 17;


bool begins_with(const std::string& s, const char* prefix)
{
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// Title of the local map with the approach profile: the airport it shows,
// with its identifier and elevation.
std::string airport_line(int apt)
{
    if (apt < 0 || apt >= (int)vec_apt.size()) return std::string();
    const vec_apt_struct& a = vec_apt[apt];
    return a.apt_name + " (" + a.apt_id + ")" + " elev " +
           std::to_string((int)(a.h * con.mtrstoft)) + " ft.";
}

// Leaving the recorder screen with a recording loaded starts its replay.
void start_replay()
{
    mnw.totl_time = 0.0f;
    mnw.locl_time = pat.start_time_of_day;
    mnw.zulu_time = scr_zulu_time(mnw.locl_time, mnw.sys_offset_hours, flt[0].dob_lon);
    if (mnw.replay_mode == 0)
        APPLICATION_handlemenu(1534);
    else
        mnw.replay_mode = 5;
    mnw.paused = 0;
}

// An airport chosen on a map or list: tell the instructor station, bring the
// scenery there and start on its runway (or ramp).
void start_at_airport()
{
    const int apt = msc.loc_apt_wrl;
    if (net.use_ip[instructor_slot]) SIM_send_airport_to_instructor(apt, 601, 0, 0);
    if (apt >= 0 && apt < (int)vec_apt.size() && !vec_apt[apt].rwy.empty())
        check_for_shift(vec_apt[apt].rwy[0].lat, vec_apt[apt].rwy[0].lon);
    init_flt_0(608, stg.start_ramp ? 600 : 601);
}

}  // namespace

void SIM_startwind_actions(int old_win, int new_win, const std::string& from_str)
{
    SOUND_start_stop(new_win == 0 ? 1 : 0);

    // An alert changes nothing of the screens below it.
    if (new_win == 996) return;

    // Back on the flight view from a screen whose fields took the typing
    // buffer: a chat line still open starts again empty, so nothing typed
    // there is sent to the peers.
    if (new_win == 0 && old_win != 0 && old_win != 996 && mnw.typing_message) {
        net.str_mess_snd[0] = 0;
        g_cs_input[0] = 0;
    }
    if (old_win == 3 && stg.datW_tab == 0) set_dataoutput_params();
    // the data window opened on a page that binds the port tries it again
    // (not on coming back from a message, which may be the refusal itself)
    if (new_win == 3 && old_win != 3 && old_win != 996 && (stg.datW_tab == 2 || stg.datW_tab == 3)) NET_port_retry();
    if (new_win == 13) {
        pat.got_file = 0;
        fdr_give_back_tail();
    }
    if (old_win == 13 && pat.got_file) start_replay();
    if (begins_with(from_str, "select airport")) start_at_airport();
    if (new_win == 0 && old_win == 18 && begins_with(from_str, "planet region")) {
        check_for_shift(stg.cus_lat, stg.cus_lon);
        init_flt_0(1200, 0);
    }
    if (new_win == 14 && stg.joyW_tab == 1) {
        for (int k = 0; k < MNW_PFC_LEVERS; k++) {
            mnw.PFC_thro_min[k] = 9999.9f;
            mnw.PFC_thro_max[k] = -9999.9f;
        }
    }
    if (old_win == 24) SIM_file_flight_plan();
    if (old_win == 14) {
        for (int a = 0; a < MNW_JOY_AXES; a++)
            if (mnw.joy_AXIS_use[a] == 3) stg.auto_coord_helos = 0;
    }
}

int SIM_screen_frame(int win, std::string* title, float* dx, float* dy)
{
    for (const screen_frame& f : screen_frames) {
        if (f.win != win) continue;
        if (win == 13)
            *title = MACIBM_text_or(1137, "Flight Data Recorder");
        else if (win == 23)
            *title = airport_line(msc.plt_apt_wrl);
        else
            *title = stl.text[f.title];
        *dx = f.dx;
        *dy = f.dy;
        return 1;
    }
    return 0;
}

int SIM_instructor_station() { return net.use_ip[instructor_slot] != 0; }
