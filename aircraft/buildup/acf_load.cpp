// The aircraft load sequence: an aircraft file becomes a slot ready to fly,
// with the default aircraft in place of a file that cannot be read, the
// build-up stages in their order, the fuel and fixed load of the flight
// state and, for the user's aircraft, the build-up report.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/aircraft_local.h"
#include "records/rec_flight.h"
#include "records/rec_nav.h"
#include "records/rec_rel.h"
#include "records/rec_scn.h"
#include "records/rec_stl.h"
#include "platform/platform.h"

namespace {

// The words of the messages in the language's text table.
constexpr int txt_default_damaged = 961, txt_unreadable = 962, txt_default_airfoil = 808;

// The file name: what follows the path's last folder separator.
void acf_name_from_path(veh_struct& v)
{
    checklen(v.path);
    const std::string path(v.path, strnlen(v.path, sizeof v.path));
    std::size_t start = 0;
    for (std::size_t i = path.size(); i > 0; i--) {
        if (is_a_dir_char(path[i - 1])) {
            start = i;
            break;
        }
    }
    C_to_C(path.substr(start).c_str(), v.name);
}

// The bundled aircraft files, in name order: what may stand in for a
// damaged default aircraft.
std::vector<std::string> acf_bundled_files()
{
    std::vector<std::string> out;
    std::string folder = acf_path;
    set_dir_chars(&folder);
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(IO_resolve_path(folder), ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".acf") out.push_back(it->path().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The default aircraft; when its file is damaged (told once, by name), the
// first bundled aircraft that reads sound stands in. Only with none of them
// there does the start end.
void acf_load_default(int p, const std::string& known_damage_path, const std::string& known_damage)
{
    veh_struct& v = veh[p];
    std::string rel, file;
    aircraft_imports.APPLICATION_acf_default_plane(&rel, &file);
    checklen(app_path.c_str());
    checklen(rel.c_str());
    checklen(file.c_str());
    const std::string full = app_path + rel;
    checklen(full.c_str());
    C_to_C(file.c_str(), v.name);
    C_to_C(full.c_str(), v.path);
    std::string why;
    if (IO_path_exists(full)) {
        why = full == known_damage_path ? known_damage : ACF_trial_read(p, file, full);
        // the trial that gave `why` was the last one (the caller's, for a known damage)
        const bool by_airfoil = acf_trial_by_airfoil;
        if (why.empty() && IO_acf(0, p, 0)) return;
        if (why.empty()) why = acf_words(txt_unreadable, "It is not an aircraft file Aviora can read.");
        std::string full_os = full;
        set_dir_chars(&full_os);
        for (const std::string& other : acf_bundled_files()) {
            if (other == IO_resolve_path(full_os)) continue;
            const std::string name = std::filesystem::path(other).filename().string();
            if (!ACF_trial_read(p, name, other).empty()) continue;
            C_to_C(name.c_str(), v.name);
            C_to_C(other.c_str(), v.path);
            if (!IO_acf(0, p, 0)) continue;
            MACIBM_alert(mnw.top_win,
                         by_airfoil ? acf_words(txt_default_airfoil,
                                                "An airfoil of the default aircraft is missing "
                                                "or damaged, so I loaded another bundled aircraft:")
                                    : acf_words(txt_default_damaged,
                                                "The default aircraft file is damaged, so I loaded another bundled "
                                                "aircraft:"),
                         full_os, why, other, ALERT_MESSAGE);
            return;
        }
        C_to_C(file.c_str(), v.name);
        C_to_C(full.c_str(), v.path);
        // The file itself is whole and only bundled airfoils are damaged
        // (in every bundled aircraft): it flies, the parts of those airfoils
        // without their lift, and the airfoils are named in one message.
        if (by_airfoil) {
            afl_gathered_clear();
            afl_gather++;
            const int loaded = IO_acf(0, p, 0);
            afl_gather--;
            if (loaded && afl_gathered_total() > 0) {
                std::string folder = afl_path;
                set_dir_chars(&folder);
                MACIBM_alert(mnw.top_win,
                             "Airfoils of the default aircraft are damaged, and no other bundled aircraft has all of "
                             "its files undamaged:",
                             folder, afl_gathered_names(8),
                             "The aircraft flies, those parts without lift, until the airfoils are reinstalled.",
                             ALERT_MESSAGE);
                afl_gathered_clear();
                return;
            }
            afl_gathered_clear();
            if (loaded) return;
        }
    }
    __MACIBM_alert(0, "I could not find the plane requested, and I could also not find the following:", full,
                   "Be sure that default plane is in the 'Heavy Metal' folder in the 'Airplanes' folder.",
                   "This plane is needed to start up: reinstall the aircraft folder from the installation disc.",
                   ALERT_FATAL, "INITPLN", __LINE__);
}

// The folder right under the aircraft folder marks the two families.
void acf_folder_flags(veh_struct& v)
{
    const std::size_t len = strnlen(v.path, sizeof v.path);
    const std::size_t skip = acf_path.size();
    if (len < skip) return;
    const char* rest = v.path + skip;
    if (std::strncmp(rest, "General Aviation", 16) == 0) v.is_ga = 1;
    if (std::strncmp(rest, "Heavy Metal", 11) == 0) v.is_hm = 1;
}

void acf_report_header()
{
    const std::string rule(100, char(0xA5));
    cyc << rule << "\n";
    cyc << "Aviora flight-model build-up of the aircraft just loaded\n";
    cyc << "Simulating " << std::string(veh[0].path, strnlen(veh[0].path, sizeof veh[0].path)) << "\n";
    cyc << rule << "\n";
    cyc << "\n";
    cyc << "x location positive aft      x force positive right    pitch/alpha pos nose up\n";
    cyc << "y location positive right    y force positive up       roll pos right\n";
    cyc << "z location positive up       z force positive aft      yaw/beta pos nose right\n";
    cyc << "\n";
    cyc << "elevator, aileron, spoiler   positive control surface up      \n";
    cyc << "rudder                       positive control surface right   \n";
    cyc << "drag-yaw                     positive control surface deployed\n";
    cyc << "pitch cyclic prop pitch      positive request nose up         \n";
    cyc << "roll  cyclic prop pitch      positive request nose right      \n\n";
}

void acf_weapons(int p)
{
    veh_struct& v = veh[p];
    for (int w = 0; w < VEH_WPN_SLOTS; w++) {
        if (v.wpn_name[w][0]) {
            std::string unused;
            IO_wpn(0, p, w, std::string(v.wpn_name[w], strnlen(v.wpn_name[w], 500)), unused, 0);
        } else {
            v.wpn[w].type = 0;
        }
    }
}

// Each tank starts with an equal share of half the capacity, never more
// than the tank holds; an internal jettisonable load starts half full.
void acf_fuel_and_load(int p)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    for (int t = 0; t < VEH_TANKS; t++) f.m_fuel[t] = 0.0f;
    for (int t = 0; t < VEH_TANKS && t < v.num_tanks; t++)
        f.m_fuel[t] = v.m_fuel_tot * fltlim(0.5f / float(v.num_tanks), 0.0f, v.tank_rat[t]);
    f.m_jettison = 0.5f * v.m_jettison;
    if (v.jett_is_slung) f.m_jettison = 0.0f;

    float stores = 0.0f;
    for (int w = 0; w < VEH_WPN_SLOTS; w++)
        if (v.wpn_name[w][0]) stores += v.wpn[w].added_mass + v.wpn[w].total_weapon_mass_now;
    const float left = v.m_fuel_tot + v.m_jettison + v.m_empty + stores;
    if (v.m_displaced > 0.5f * v.m_max)
        f.m_fixed = fltmax2(0.0f, v.m_displaced - left);
    else
        f.m_fixed = fltmax2(0.0f, 0.5f * (v.m_max - left));
}

}  // namespace

bool acf_trial_by_airfoil = false;

namespace {

// The messages' words in the language's text table.
constexpr int txt_loaded_default = 783, txt_not_opened = 784, txt_aircraft_stays = 785;

// The path the last trial read found sound, until the next load.
std::string acf_trial_passed;

}  // namespace

std::string acf_user_choice_name, acf_user_choice_path;

int load_plane(int p)
{
    if (p < 0 || p >= VEH_SLOTS) return 0;
    veh_struct& v = veh[p];
    flt_struct& f = flt[p];

    aircraft_imports.APPLICATION_acf_slot_loaded(p);
    for (int i = 0; i < FLT_FAILS; i++) f.fail_stat[i] = 0;
    acf_name_from_path(v);
    aircraft_imports.AVPUpdatePlaneNameAndPath(p, std::string(v.name, strnlen(v.name, sizeof v.name)),
                                               std::string(v.path, strnlen(v.path, sizeof v.path)));

    // A file there that will not read or cannot be flown is told once, by
    // name, and the default aircraft flies instead; a file the caller has
    // just read on trial is not read twice.
    const std::string path(v.path, strnlen(v.path, sizeof v.path));
    const std::string name_asked(v.name, strnlen(v.name, sizeof v.name));
    std::string why;
    if (path != acf_trial_passed && IO_path_exists(path))
        why = ACF_trial_read(p, std::string(v.name, strnlen(v.name, sizeof v.name)), path);
    acf_trial_passed.clear();
    const int retval = why.empty() ? IO_acf(0, p, 0) : 0;
    // the default aircraft's own damage is told where its stand-in is chosen
    std::string def_rel, def_file;
    aircraft_imports.APPLICATION_acf_default_plane(&def_rel, &def_file);
    if (!why.empty() && path != app_path + def_rel)
        MACIBM_alert(mnw.top_win, stl.text[txt_loaded_default], path, why, "", ALERT_MESSAGE);
    if (p == 0 && retval) {
        acf_user_choice_name.clear();
        acf_user_choice_path.clear();
    } else if (p == 0) {
        acf_user_choice_name = name_asked;
        acf_user_choice_path = path;
    }
    if (!retval) acf_load_default(p, path, why);
    acf_folder_flags(v);
    if (p == 0) acf_report_header();
    f.over_g = f.over_vne = f.over_vfe = f.over_vle = 0;

    acf_units_to_si(p);
    acf_buildup(p);
    acf_mass_buildup(p);
    acf_slats_downwash(p);
    acf_centroids(p);
    acf_weapons(p);
    acf_fuel_and_load(p);

    if (p == 0) mnw.hobs_time = (float(hl_rand()) * 1000.0f / 32767.0f) * 3600.0f;
    aircraft_imports.load_plane_geo(1, 0, 0, p);
    if (p == 0) {
        acf_panel_images();
        aircraft_imports.init_tapes_specs();
        aircraft_imports.OLD_panel_budget();
        const float weight = con.g * v.m_max;
        scn.vis_scale = (weight > 0.0f) ? 2.0f * v.size_tot / weight : 0.0f;
        acf_sounds();
    }
    cyc.flush();
    aircraft_imports.AVPEventHook(3, mnw.real_time, 0.0f, p, 0);
    return retval;
}

std::string ACF_trial_read(int p, const std::string& name, const std::string& path)
{
    acf_trial_by_airfoil = false;
    if (p < 0 || p >= VEH_SLOTS) return "There is no aircraft slot " + std::to_string(p) + ".";
    std::string why = acf_file_damage(path);
    if (why.empty()) {
        // The trial read fills the slot and what its design check sets; all
        // of it is put back afterwards.
        static veh_struct keep;
        keep = veh[p];
        const int keep_ah = nav.otto_ah_vac_ele, keep_dg = nav.otto_dg_vac_ele;
        C_to_C(name.c_str(), veh[p].name);
        C_to_C(path.c_str(), veh[p].path);
        alert_trial++;
        alert_trial_verdict.clear();
        afl_gathered_clear();
        const int read = IO_acf(0, p, 0);
        alert_trial--;
        why = alert_trial_verdict;
        // a verdict of one damaged airfoil names the others the read found
        if (acf_trial_by_airfoil && afl_gathered_total() > 1)
            why = "The damaged airfoils are " + afl_gathered_names(8) + ". " + why;
        afl_gathered_clear();
        if (why.empty() && read != 1) why = acf_words(txt_unreadable, "It is not an aircraft file Aviora can read.");
        veh[p] = keep;
        nav.otto_ah_vac_ele = keep_ah;
        nav.otto_dg_vac_ele = keep_dg;
    }
    if (why.size() > 400) why.resize(400);
    acf_trial_passed = why.empty() ? path : std::string();
    return why;
}

int ACF_open_picked(int p, const std::string& name, const std::string& path)
{
    if (p < 0 || p >= VEH_SLOTS) return 0;
    const std::string why = ACF_trial_read(p, name, path);
    if (!why.empty()) {
        MACIBM_alert(mnw.top_win, stl.text[txt_not_opened], path, why, stl.text[txt_aircraft_stays], ALERT_MESSAGE);
        return 0;
    }
    C_to_C(name.c_str(), veh[p].name);
    C_to_C(path.c_str(), veh[p].path);
    load_plane(p);
    return 1;
}
