// The briefing program's shell: its answers to the platform's per-program
// entry points, the start-up, the screen, the menu commands and the
// preparation of the chosen aircraft.
#include "apps/preflighter/preflighter.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "aircraft/aircraft.h"
#include "sim/sim_prefs.h"
#include "sim/sim_weather.h"
#include "world/world.h"

stg_struct stg;
// The mark of this record's size, which no other program defines.
template <>
const char stg_size_mark<sizeof(stg_struct)>::defined = 0;

namespace pf {

std::string req, dep, enr, arr;
float wxr_ztime = 0.0f;
int wxr_obsvis = 0, wxr_obsden = 0;
float wxr_baro = 0.0f;
int e = 0;
int entry_field[2] = {0, 0};
char dep_str_entry[ENTRY_DIM], arr_str_entry[ENTRY_DIM];
int have_weather = 0;

const char* const no_weather_lines[4] = {
    "I could not find an Aviora prefs file or a Metar.rwz weather file!",
    "In other words, I have no weather to give you a briefing with!",
    "Turn on real weather in Aviora's weather settings, or at least run Aviora once before you request a briefing!",
    ""};

}  // namespace pf

namespace {

// A bounded copy of a typed text between the typing buffer and a list's
// search text: the longer text is cut, never overrun.
template <std::size_t N>
void pf_copy_text(char (&dst)[N], const char* src)
{
    std::snprintf(dst, N, "%s", src);
}

// One airport list: takes the typing buffer while it owns the keyboard,
// draws, and hands its text back.
void pf_airport_list(int which, float x, int* sel, int* hil, char (&text)[pf::ENTRY_DIM])
{
    if (pf::e == which) pf_copy_text(text, g_cs_input);
    mnw.entry_field = pf::entry_field[which];
    if (BTN_big_name_list(BTN_LIST_AIRPORTS, x, 565.0f, sel, hil, 0, int(vec_apt.size()) - 1, text))
        pf::e = which;
    pf::entry_field[which] = mnw.entry_field;
    if (pf::e == which) pf_copy_text(g_cs_input, text);
}

void pf_save_briefing()
{
    MACIBM_alert(mnw.top_win, "I will now create a file called 'Preflighter.txt' with this briefing in it.",
                 "You may print it for reference during your flight.", "This is common practice in real aviation.",
                 "", ALERT_MESSAGE);
    // a weather file named by the composition just shown is not named again
    make_the_report(false);
    if (vec_apt.empty()) return;  // nothing composed, and the message said why
    if (!pf::write_briefing(PF_BRIEFING_FILE))
        MACIBM_alert(mnw.top_win, "I could not write the briefing file:", IO_resolve_path(PF_BRIEFING_FILE),
                     "Is the folder I run in read-only, or the disk full?", "", ALERT_MESSAGE);
}

}  // namespace

int pf::write_briefing(const std::string& path)
{
    ouf.clear();
    if (ouf.is_open()) ouf.close();
    ouf.clear();
    ouf.open(path, std::ios::out | std::ios::trunc);
    if (!ouf.is_open()) {
        ouf.clear();
        return 0;
    }
    for (const std::string* s : {&req, &dep, &enr, &arr}) ouf << *s << "\n\n";
    const bool good = ouf.commit();
    ouf.clear();
    return good ? 1 : 0;
}

int APPLICATION_program()
{
    return APP_BRIEFING;
}

void APPLICATION_clear_records()
{
    clear_record(stg);
}

// Only the simulator's general file is ever read here, and only its
// weather set-up is applied; this program never writes it.
int APPLICATION_prefs_block(int type, int mode)
{
    if (type != PRF_GENERAL) return 1;
    if (mode != IO_MODE_READ) return 0;
    return SIM_prefs_read_weather();
}

void C_plus_C(const char* a, const char* b, char* out)
{
    checklen(a);
    checklen(b);
    const std::string joined = std::string(a) + b;
    checklen(joined.c_str());
    if (joined.size() >= 500) return;  // the alert above ends the program
    std::memcpy(out, joined.c_str(), joined.size() + 1);
}

void prep_plane()
{
    // a file that cannot be read leaves the briefing with the aircraft it had
    static std::unique_ptr<veh_struct> kept;
    if (!kept) kept = std::make_unique<veh_struct>();
    std::memcpy(static_cast<void*>(kept.get()), &veh[0], sizeof(veh_struct));
    if (!IO_acf(0, 0, 0)) {
        const std::string path(veh[0].path, strnlen(veh[0].path, sizeof veh[0].path));
        // a file the reader took for damaged has been named by it
        if (IO_path_exists(path) && !acf_first_nonfinite(veh[0]))
            MACIBM_alert(mnw.top_win, "I could not read this aircraft file:", path,
                         "The briefing keeps the aircraft it had.", "", ALERT_MESSAGE);
        std::memcpy(static_cast<void*>(&veh[0]), kept.get(), sizeof(veh_struct));
        return;
    }
    float factor = 1.0f;
    switch (veh[0].engn_type[0]) {
    case 0:
    case 1: factor = 1.1f; break;
    case 2:
    case 8: factor = 1.5f; break;
    case 4:
    case 5: factor = 2.0f; break;
    default: factor = 1.0f; break;
    }
    stg.Vcruise = 0.75f * veh[0].Vno_kts * factor;
}

void PF_connect_platform()
{
    platform_imports.program = APPLICATION_program();
    platform_imports.update = APPLICATION_update;
    platform_imports.handlekey = APPLICATION_handlekey;
    platform_imports.handlemenu = APPLICATION_handlemenu;
    platform_imports.clear_records = APPLICATION_clear_records;
    platform_imports.prefs_block = APPLICATION_prefs_block;
}

void PF_start()
{
    PF_connect_imports();
    env.planet = 0;
    stg.alt = 5000.0f;
    mnw.search_type = 1;

    char path[500] = {};
    C_plus_C(ear_path.c_str(), "apt.dat", path);
    IO_apt(0, path);
    if (vec_apt.empty())
        MACIBM_alert(mnw.top_win, "The airport database holds no airports:", path,
                     "I can show no airports and compose no briefing.", "", ALERT_MESSAGE);

    std::snprintf(veh[0].name, sizeof veh[0].name, "%s", "untitled.acf");
    prep_plane();

    // The weather file is only looked for here; the composition reads it.
    pf::have_weather = METAR_file_state() >= 0 ? 1 : 0;
    if (!pf::have_weather) pf::have_weather = handle_prefs(PRF_GENERAL, IO_MODE_READ, gen_path) ? 1 : 0;
    if (!pf::have_weather) {
        const char* const* l = pf::no_weather_lines;
        char text[1024];
        std::snprintf(text, sizeof text, "%s\n%s\n%s\n", l[0], l[1], l[2]);
        MACIBM_log_error(text);
        MACIBM_alert(mnw.top_win, l[0], l[1], l[2], l[3], ALERT_MESSAGE);
    }
}

// The aircraft's row: its label stands left of its button, which at the
// lists' height would put it over the arrival list's scroll bar; the row
// stands above the lists' tops (565 + 110).
constexpr float aircraft_row_y = 700.0f;

void APPLICATION_update()
{
    OGL_plot_background();
    BTN_fillwin(0, BTN_FILL_NONE);

    pf_airport_list(0, 10.0f, &stg.dep_sel, &stg.dep_hil, pf::dep_str_entry);
    pf_airport_list(1, 350.0f, &stg.arr_sel, &stg.arr_hil, pf::arr_str_entry);

    if (BTN_select_file(700.0f, aircraft_row_y, veh[0].name, veh[0].path, 4, 998, stl.text[0])) prep_plane();
    BTN_flt(800.0f, 600.0f, &stg.alt, 5, 0, 0, stl.text[1]);
    if (BTN_action(830.0f, 550.0f, 0, 1, stl.text[2])) make_the_report();

    BTN_frame2(BTN_FRAME_PANEL, 10.0f, 320.0f, mnw.win_dx - 20.0f, 100.0f, "");
    BTN_frame2(BTN_FRAME_PANEL, 10.0f, 10.0f, mnw.win_dx - 20.0f, 300.0f, "");

    OGL_string(40, 20.0f, 400.0f, pf::req, 800.0f, 100);
    OGL_string(40, 20.0f, 290.0f, pf::dep, 800.0f, 100);
    OGL_string(40, 20.0f, 190.0f, pf::enr, 800.0f, 100);
    OGL_string(40, 20.0f, 90.0f, pf::arr, 800.0f, 100);
}

// The program has no key commands: typed characters reach the search texts
// through the typing buffer.
void APPLICATION_handlekey(int, int) {}

void APPLICATION_handlemenu(int code)
{
    switch (code) {
    case 0: MACIBM_alert(mnw.top_win, "", "", "", "", ALERT_ABOUT); break;
    case 300: pf_save_briefing(); break;
    case 302: g_done = 1; break;
    default: break;
    }
}
