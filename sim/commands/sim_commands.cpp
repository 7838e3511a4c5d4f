// The simulator's menu commands: a menu id is the program's common name for
// a command, chosen from the menu bar or issued by keys, buttons, the
// console, network packets and screens. Each opens a screen, saves or loads
// a situation or replay, starts the flight somewhere, switches the planet,
// or toggles a display or test flag.
#include <cstring>
#include <string>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_net.h"
#include "records/rec_path.h"
#include "records/rec_render.h"
#include "records/rec_scn.h"
#include "records/rec_stg.h"
#include "records/rec_stl.h"
#include "screens/screens.h"
#include "sim/sim_local.h"
#include "world/world.h"

namespace {

// Set while a peer's command runs: nobody at this machine asked for it, so
// its messages go to the log instead of a box that would hold the flight
// (and the network) until someone here answered it.
bool from_peer = false;

void message(const std::string& l1, const std::string& l2, const std::string& l3,
             const std::string& l4)
{
    if (from_peer) {
        // at most a line a second, however often the peer sends it
        static float said_at = -1.0e9f;
        if (mnw.real_time - said_at < 1.0f && mnw.real_time >= said_at) return;
        said_at = mnw.real_time;
        xer << "A command from the network: " << l1 << (l2.empty() ? "" : " ") << l2 << "\n";
        return;
    }
    MACIBM_alert(mnw.top_win, l1, l2, l3, l4, ALERT_MESSAGE);
}

int toggled(int v) { return v == 0 ? 1 : 0; }
char toggled_chr(char v) { return v == 0 ? 1 : 0; }

// ===========================================================================
// Situations and replays
// ===========================================================================

// The file names of the last situation or replay chosen.
std::string this_sitmov_file, this_sitmov_path;

struct sitmov_kind {
    int file_type;  // of the dialog
    int prf_type;   // of the preference file
    const char* untitled;
};

sitmov_kind sitmov_of(int item)
{
    if (item == 302 || item == 303) return {6, PRF_SITUATION, "Untitled.sit"};
    return {7, PRF_REPLAY, "Untitled.smo"};
}

// The recorded snapshot of the smallest total time; 0 when none is recorded.
int earliest_snapshot()
{
    int best = 0;
    float best_time = 9.9e9f;
    for (int i = 0; i < PAT_SNAPS; i++) {
        if (pat.snap[i].chr_dat[0] == 0) continue;
        if (pat.snap[i].lcl_tot_time[1] < best_time) {
            best_time = pat.snap[i].lcl_tot_time[1];
            best = i;
        }
    }
    return best;
}

void load_sitmov(int item)
{
    const sitmov_kind k = sitmov_of(item);
    this_sitmov_file = this_sitmov_path = k.untitled;
    if (!platform_imports.opensave(998, k.file_type, &this_sitmov_file, &this_sitmov_path)) return;
    if (!handle_prefs(k.prf_type, IO_MODE_READ, this_sitmov_path)) {
        if (prf_refused) return;  // damaged: already reported, naming the file
        constexpr int txt_wrong_format = 921, txt_format_changes = 922, txt_cannot_open = 923;
        message(stl.text[txt_wrong_format], stl.text[txt_format_changes], stl.text[txt_cannot_open],
                this_sitmov_path);
        return;
    }
    if (net.use_ip[17])
        NET_send("LSIT", this_sitmov_file.data(), (int)this_sitmov_file.size(), 17);

    load_plane(0);

    // A situation brings one snapshot (slot 0), the whole recording then;
    // a replay's earliest is searched.
    const snap_struct s = pat.snap[k.prf_type == PRF_SITUATION ? 0 : earliest_snapshot()];
    snap_recall(s, s, 0.5f);
    check_for_shift(flt[0].dob_lat, flt[0].dob_lon);

    flt_struct& f = flt[0];
    float vx, vy, vz;
    const float ground = find_local_y((float)f.dob_x, (float)f.dob_z, &vx, &vy, &vz, &f.i, &f.j, 1);
    if ((float)f.dob_y < ground + veh[0].h_eqlbm) f.dob_y = ground + veh[0].h_eqlbm;

    APPLICATION_handlemenu(1500);
    if (item == 306) APPLICATION_handlemenu(1534);
}

void save_sitmov(int item)
{
    const sitmov_kind k = sitmov_of(item);
    this_sitmov_file = this_sitmov_path = k.untitled;
    if (!platform_imports.opensave(999, k.file_type, &this_sitmov_file, &this_sitmov_path)) return;

    handle_prefs(k.prf_type, IO_MODE_WRITE, this_sitmov_path);
}

// ===========================================================================
// Flight starts at airports and navaids
// ===========================================================================

struct apt_range {
    int first, last;  // ids
    int base_menu;    // menu number of local airport 0
    int type_start2;  // start kind
};
constexpr int ram1 = 6000, ram2 = 95999, tak1 = 96000, tak2 = 185999;
constexpr int vfr1 = 186000, vfr2 = 275999, ifr1 = 276000, ifr2 = 365999;
constexpr apt_range apt_ranges[] = {
    {ram1, ram2, 20, START_RAMP},
    {tak1, tak2, 320, START_RUNWAY},
    {vfr1, vfr2, 620, START_SHORT_FINAL},
    {ifr1, ifr2, 920, START_LONG_FINAL},
};

const apt_range* apt_range_of(int item)
{
    for (const apt_range& r : apt_ranges)
        if (item >= r.first && item <= r.last) return &r;
    return nullptr;
}

// The selection an airport-start id makes: local airport, world airport,
// runway or start location, end. Null when it fits the tables, else what is
// wrong with it.
struct apt_pick {
    int wrl, rwy_ram, backwards;
};

const char* apt_pick_of(int item, const apt_range& r, apt_pick* p)
{
    const int lcl = item / 300 - r.base_menu;
    const int pos = item % 300;
    p->rwy_ram = r.type_start2 == START_RAMP ? pos : pos / 2;
    p->backwards = r.type_start2 == START_RAMP ? msc.backwards : pos % 2;
    p->wrl = -1;
    if (lcl < 0 || lcl > apt_lcl_max) return "apt sel out of local range!";
    if (lcl > APT_LCL_DIM - 1) return "apt sel out of item range!";
    p->wrl = apt_lcl_to_wrl[lcl];
    if (p->wrl < 0 || p->wrl >= (int)vec_apt.size()) return "loc_apt_wrl out of range!";
    const vec_apt_struct& a = vec_apt[(std::size_t)p->wrl];
    const int count = (int)(r.type_start2 == START_RAMP ? a.sta.size() : a.rwy.size());
    if (p->rwy_ram < 0 || p->rwy_ram >= count) return "lcl_rwy_ram out of range!";
    return nullptr;
}

void start_at_airport(const apt_range& r, const apt_pick& p)
{
    msc.loc_apt_wrl = p.wrl;
    msc.lcl_rwy_ram = p.rwy_ram;
    msc.backwards = p.backwards;
    init_flt_0(START_AIRPORT, r.type_start2);
}

void airport_start(int item, const apt_range& r)
{
    apt_pick p;
    if (const char* wrong = apt_pick_of(item, r, &p)) {
        // the menus are built from these tables: a mismatch is our fault
        MACIBM_alert(0, wrong, "", "", "", ALERT_FATAL);
        return;
    }
    start_at_airport(r, p);
}

// The world navaid of a navaid-start id, or -1.
int navaid_of(int item)
{
    int lcl, wrl;
    if (item >= 3600 && item <= 3899) {
        lcl = item - 3600;
        if (lcl > vor_lcl_max) return -1;
        wrl = vor_lcl_to_wrl[lcl];
    } else {
        lcl = item - 3900;
        if (lcl > ndb_lcl_max) return -1;
        wrl = ndb_lcl_to_wrl[lcl];
    }
    return (wrl >= 0 && wrl < (int)vec_nav.size()) ? wrl : -1;
}

void navaid_start(int item)
{
    const int wrl = navaid_of(item);
    if (wrl < 0) return;  // the local list changed under the menu
    nav_wrl = wrl;
    const vec_nav_struct& n = vec_nav[(std::size_t)wrl];
    stg.cus_lat = n.lat;
    stg.cus_lon = n.lon;
    stg.cus_alt = n.h + 1000.0f;
    stg.cus_psi = 0.0f;
    stg.cus_v = 1.5f * veh[0].V_ref_ms;
    init_flt_0(START_POSITION, 0);
}

float rand_ratio() { return (float)hl_rand() / 32767.0f; }

void random_start()
{
    stg.cus_lat = env.lat_sou + 2.0f * rand_ratio();
    stg.cus_lon = env.lon_wes + 3.0f * rand_ratio();
    stg.cus_alt = 2000.0f + 2000.0f * rand_ratio();
    stg.cus_psi = 360.0f * rand_ratio();
    stg.cus_v = 1.5f * veh[0].V_ref_ms;
    init_flt_0(START_POSITION, 0);
}

// ===========================================================================
// Planets
// ===========================================================================

void planet_switch(int planet)
{
    if (env.planet == planet) {
        if (planet == 0)
            message("You are already flying on Earth!",
                    "I cannot switch to Earth since you are already here!", "", "");
        else
            message("You are already flying on Mars!",
                    "I cannot switch to Mars since you are already here!", "", "");
        return;
    }
    const bool slave = net.use_ip[14] || net.use_ip[15] || net.use_ip[16];
    if (!slave && planet == 0)
        message("I shall now return you to flying in the standard Earth atmosphere and gravity.",
                "You should switch to an Earth plane for flight on Earth, since the excessive lift "
                "and thrust needed on Mars could tear any Mars plane apart in Earth's thick "
                "atmosphere!",
                "You can still TRY flying a Mars plane back here on Earth, but expect the ride to be "
                "really 'iffy' below 80,000 feet in the thick air and high gravity!",
                "Remember, you are moving to air that is almost 100 times denser, and gravity almost "
                "3 times higher than back on Mars!");
    if (!slave && planet == 1)
        message(
            "I shall now switch to the Martian standard atmosphere, temperature, density, "
            "pressure, and gravity profiles, accurate from the surface up to orbit.",
            "This data is accurate and obtained from NASA probes, and will give air density that "
            "is just over ONE PERCENT that of Earth's, and gravity that is just over ONE THIRD "
            "Earth's!!!",
            "Topography is only available for PART of Mars for now, but Aviora will soon have "
            "accurate digital elevation data for ALL of Mars from "
            "https://pds-geosciences.wustl.edu/missions/mgs/mola.html.",
            "NO EARTH PLANE HAS MUCH OF A CHANCE OF FLYING IN THIS THIN AIR, SO SWITCH TO A "
            "PLANE IN THE 'MARS PLANES' FOLDER and select a LONG runway! Get ready to fly in "
            "some really thin air!");
    std::snprintf(msc.apt_id_str, sizeof msc.apt_id_str, "%s", planet == 0 ? "KSBD" : "MAR1");
    set_planet_specs(planet);
    read_planet_nav();
    init_flt_0(START_AIRPORT, START_RUNWAY);
    if (planet == 0) {
        atm.vis_rep = 0.5f * max_vis_ter_mtrs[0];
    } else {
        atm.cld_type[0] = atm.cld_type[1] = 0;
        atm.vis_rep = max_vis_ter_mtrs[1];
        atm.rain_set = 0.0f;
        atm.tstm_set = 0.0f;
        atm.use_rwz = 0;
        if (!has_multiplayer()) stg.numacf = 1;
    }
}

// ===========================================================================
// Screens
// ===========================================================================

struct screen_item {
    int item, win;
};
constexpr screen_item screen_items[] = {
    {900, 3},
    {902, 4},
    {903, 5},
    {905, 6},
    {906, 7},
    {908, 8},
    {909, 9},
    {911, 10},
    {912, 11},
    {913, 12},
    {914, 13},
    {916, 14},
    {917, 15},
    {1200, 16},
    {1201, 17},
    {1202, 18},
    {1203, 19},
    {1205, 20},
    {1800, 21},
    {1821, 22},
};

void open_screen(int item)
{
    constexpr const char* from = "from APPLICATION_handlemenu";
    for (const screen_item& s : screen_items)
        if (s.item == item) MACIBM_startwind(s.win, from);
    if (item >= 2100 && item <= 2100 + apt_lcl_max && item - 2100 < APT_LCL_DIM) {
        msc.plt_apt_wrl = apt_lcl_to_wrl[item - 2100];
        MACIBM_startwind(23, from);
    }
}

// ===========================================================================
// Text display and checklist
// ===========================================================================

// Opens the file at path (as the dialog gives it) on the shared input
// stream, for text reading or, `exact`, byte for byte; false when it cannot
// be opened.
bool open_text(const std::string& path, bool exact)
{
    std::string p = path;
    IO_slash_path(&p);
    VInStream& in = inf[inf_use];
    if (in.is_open()) in.close();
    in.clear();
    inf_is_bin[inf_use] = exact ? 1 : 0;
    in.open(IO_resolve_path(p), exact ? std::ios_base::in | std::ios_base::binary : std::ios_base::in);
    return !in.fail();
}

void close_text()
{
    VInStream& in = inf[inf_use];
    if (in.is_open()) in.close();
    in.clear();
}

void load_text_file(int item)
{
    msc.checklist_now = 0;
    msc.checklist_max = 0;
    stl.buff_text_disp.clear();
    for (std::string& line : stl.buff_checklist) line.clear();

    std::string file, path;
    if (!platform_imports.opensave(998, 0, &file, &path)) return;

    // The display keeps the file's bytes as they are, line ends included.
    const bool opened = open_text(path, item == 1809);
    VInStream& in = inf[inf_use];
    if (item == 1809) {
        for (int c = opened ? in.get() : EOF; c != EOF; c = in.get()) stl.buff_text_disp += (char)c;
        stl.has_checklist = 0;
        stl.show_text_disp = 1;
        stl.has_text_disp = 1;
    } else {
        // Empty lines are dropped; the table keeps the first lines that fit.
        int kept = 0;
        while (opened && in.peek() != EOF) {
            char line[501];
            str_scan(line, 500, 0);
            if (line[0] == 0) continue;
            if (kept < STL_CHECKLIST) stl.buff_checklist[kept++] = line;
        }
        // the overlay shows line checklist_max itself as the last step
        msc.checklist_max = intlim(kept, 0, STL_CHECKLIST - 1);
        stl.has_text_disp = 0;
        stl.show_checklist = 1;
        stl.has_checklist = 1;
    }
    close_text();
}

// ===========================================================================
// Network mirroring
// ===========================================================================

bool mirrored(int item)
{
    return (item >= 4200 && item <= 4205) || (item >= 4500 && item <= 4503) ||
           (item >= 4800 && item <= 4810);
}

void mirror_to_peers(int item)
{
    std::string text = std::to_string(item);
    for (int slot : {17, 9, 10, 11, 12, 13})
        if (net.use_ip[slot]) NET_send("MENU", text.data(), (int)text.size(), slot);
}

bool view_action(int item)
{
    return (item >= 1501 && item <= 1503) || (item >= 1527 && item <= 1537);
}

}  // namespace

void APPLICATION_handlemenu(int item)
{
    if (item == 0) MACIBM_alert(mnw.top_win, "", "", "", "", ALERT_ABOUT);
    if (item == 300) {
        std::string name = veh[0].name, path = veh[0].path;
        if (platform_imports.opensave(998, 4, &name, &path) && ACF_open_picked(0, name, path))
            init_flt_0(START_AIRPORT, stg.start_ramp ? START_RAMP : START_RUNWAY);
    }
    if (item == 303 || item == 306) load_sitmov(item);
    if (item == 302 || item == 305) save_sitmov(item);
    // The logbook is written by the shutdown, as for every other way out.
    if (item == 308) g_done = 1;
    if (mirrored(item)) mirror_to_peers(item);
    if (const apt_range* r = apt_range_of(item)) airport_start(item, *r);
    if (item >= 3600 && item <= 4199) navaid_start(item);
    if (item == 608) MACIBM_startwind(2, "from APPLICATION_handlemenu");
    if (scen_is_start(item)) init_flt_0(item, 0);
    if (item == 614) random_start();
    if (item == 616) planet_switch(0);
    if (item == 617) planet_switch(1);
    open_screen(item);
    if (item == 1537) zero_path();
    if (item == 1534 && mnw.replay_mode != 0) fdr_give_back_tail();
    if (item >= 1500 && item <= 1539) {
        if (view_action(item))
            ren.view_menu_ACTION = item;
        else
            ren.view_menu_TYPE = item;
        AVPEventHook(1, mnw.real_time, 0.0f, 0, 0);
    }
    if (item == 1803) {
        message("I will dump all the data for the next cycle of Aviora to the file 'Aviora.out'.",
                "This will include all the angles of attack, forces, velocities, etc. for this "
                "instant in time.",
                "Quit Aviora and open the file Aviora.out' with a word processor to read the "
                "resultant file.",
                "Be sure to turn off text-wrapping in your word processor or allow very wide text "
                "area for the file to look right.");
        mnw.cyc_out = 1;
    }
    if (item == 1802) scn.vis_math_level = scn.vis_math_level >= 5 ? 0 : scn.vis_math_level + 1;
    if (item == 1809 || item == 1812) load_text_file(item);
    if (item == 1810) stl.show_text_disp = toggled_chr(stl.show_text_disp);
    if (item == 1813) stl.show_checklist = toggled_chr(stl.show_checklist);
    if (item == 1807) msc.show_hotspots = toggled(msc.show_hotspots);
    if (item == 1805) SIM_screenshot();
    if (item == 1806) MOV_toggle();
    if (item == 1815) {
        msc.ai_flys = toggled(msc.ai_flys);
        if (msc.ai_flys == 0)
            nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
    }
    if (item == 1816) msc.ai_views = toggled(msc.ai_views);
    if (item == 1818 || item == 1819) {
        if (item == 1818) msc.stab_ptch_test = 2;
        if (item == 1819) msc.stab_hdng_test = 2;
        message(
            "The aircraft must now be in trimmed, level flight. It must be in trimmed, level, "
            "un-accelerated flight BEFORE you select this menu-option.",
            "The controls should be centered, with the exception of any trim needed to hold "
            "level, un-accelerated flight. The autopilot MAY be on, since it will not have time "
            "to affect the test results.",
            "I shall now instantly displace the nose exactly 1 degree, and look at the "
            "instantaneous acceleration back to trim of the craft, before the autopilot can "
            "respond.",
            "By looking at that acceleration, I will know the stability derivative. I will "
            "output my findings to the end of the text file 'Aviora.out' for you to see.");
    }
}

namespace {

// Commands that open a window waiting for the local user: the about box
// and the file dialogs. A peer cannot answer them.
bool waits_for_user(int item)
{
    return item == 0 || item == 300 || item == 302 || item == 303 || item == 305 || item == 306 || item == 1809 ||
           item == 1812;
}

// Commands only the user here may give: a movie recording fills the disk
// until someone here stops it.
bool local_only(int item) { return item == 1806; }

// Commands that load an aircraft or scenery or start the flight anew: a
// peer's come at most one every few seconds, whatever it sends.
bool heavy(int item)
{
    return apt_range_of(item) != nullptr || (item >= 3600 && item <= 4199) || scen_is_start(item) || item == 608 ||
           item == 614 || item == 616 || item == 617;
}

// A peer's screenshots: at most one every few seconds, and none once the
// program folder holds its share of them or the disk is nearly full.
constexpr float peer_shot_gap_sec = 2.0f;
float last_peer_shot = -1.0e9f;
bool peer_shot_refused = false;  // said once until one is taken again

// A peer's flight-model dumps: each writes a whole frame's forces to the
// log, so at most one every so many seconds, or a flood fills the disk.
constexpr float peer_dump_gap_sec = 10.0f;
float last_peer_dump = -1.0e9f;

}  // namespace

int SIM_handlemenu_from_net(int item)
{
    if (waits_for_user(item) || local_only(item)) return SIM_NET_REFUSED;
    // A peer's id is checked against this copy's own tables: a start this
    // copy cannot make is ignored rather than ending the program.
    if (const apt_range* r = apt_range_of(item)) {
        apt_pick p;
        if (apt_pick_of(item, *r, &p)) return SIM_NET_TAKEN;
    }
    if (item >= 3600 && item <= 4199 && navaid_of(item) < 0) return SIM_NET_TAKEN;
    if (heavy(item) && !net_heavy_due()) return SIM_NET_OVER_RATE;
    if (item == 1803) {
        if (mnw.real_time - last_peer_dump < peer_dump_gap_sec && mnw.real_time >= last_peer_dump)
            return SIM_NET_OVER_RATE;
        last_peer_dump = mnw.real_time;
    }
    if (item == 1805) {
        const float now = mnw.real_time;
        if (now - last_peer_shot < peer_shot_gap_sec) return SIM_NET_OVER_RATE;
        std::string why;
        if (!OGL_screenshot_room(&why)) {
            if (!peer_shot_refused) xer << "Screenshots asked for over the network are not taken: " << why << "\n";
            peer_shot_refused = true;
            return SIM_NET_REFUSED;
        }
        peer_shot_refused = false;
        last_peer_shot = now;
    }
    // what fails goes to the log: a box would wait for someone here
    struct peer_command {
        peer_command()
        {
            from_peer = true;
            alert_to_log++;
        }
        ~peer_command()
        {
            from_peer = false;
            alert_to_log--;
        }
    } running;
    APPLICATION_handlemenu(item);
    return SIM_NET_TAKEN;
}

void SIM_screenshot()
{
    std::string path;
    if (OGL_screenshot(&path)) return;
    message("I could not save this screenshot:", path, "Is the disk full, or the folder read-only?", "");
}

void SIM_peer_screenshots_reset()
{
    last_peer_shot = -1.0e9f;
    peer_shot_refused = false;
    last_peer_dump = -1.0e9f;
}
