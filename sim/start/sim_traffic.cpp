// Computer-flown traffic: an aircraft from the aircraft folder for each
// traffic slot, put into the sky around the user's aircraft.
#include "sim/sim_local.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "aircraft/aircraft.h"
#include "world/world.h"

namespace {

constexpr int FOLDER_TYPE = 1;  // g_file_type of a folder
constexpr int MAX_EMPTY_FOLDERS = 10;

float rand01() { return (float)hl_rand() / 32767.0f; }

bool name_begins(const std::string& name, const char* prefix)
{
    return name.compare(0, std::strlen(prefix), prefix) == 0;
}

// The folder the walk descends into: a random one, except that slots 2-4
// prefer light aircraft and 5-7 airliners when such a folder is listed.
int pick_folder(int p, int num_items)
{
    // Dividing by 32768 keeps the index below num_items: with 3 entries a draw of 32767 gives 2.
    int pick = num_items > 1 ? (int)((long long)hl_rand() * num_items / 32768) : 0;
    for (int k = 0; k < num_items; k++) {
        // With no break, the last matching entry wins over earlier ones and over the random pick.
        if (p >= 2 && p <= 4 && name_begins(g_file[k], "General Aviation")) pick = k;
        if (p >= 5 && p <= 7 && name_begins(g_file[k], "Heavy Metal")) pick = k;
    }
    return pick;
}

}  // namespace

// Goes down from acf_path one folder per pass and loads the first file listed, even if folders
// stand beside it. Slot 0, the user's, is refused.
void get_random_plane(int p)
{
    if (p < 1 || p >= VEH_SLOTS) return;
    wrk_path = acf_path;
    int tries = 0;
    for (;;) {
        const int num_items = opensave_getitems(4);
        int file = -1;
        for (int k = 0; k < num_items && file < 0; k++)
            if (g_file_type[k] != FOLDER_TYPE) file = k;
        if (file >= 0) {
            checklen(g_path[file].c_str());
            checklen(g_file[file].c_str());
            std::snprintf(veh[p].path, sizeof veh[p].path, "%s", g_path[file].c_str());
            std::snprintf(veh[p].name, sizeof veh[p].name, "%s", g_file[file].c_str());
            MACIBM_showinit(std::string("Loading ") + veh[p].name + " as other air traffic.");
            load_plane(p);
            break;
        }
        if (num_items > 0) {
            wrk_path = g_path[pick_folder(p, num_items)];
            continue;
        }
        // an empty folder: start again from the top
        wrk_path = acf_path;
        // The count covers the whole walk and is not reset on a restart, so the eleventh empty
        // folder raises the alert.
        if (++tries > MAX_EMPTY_FOLDERS)
            MACIBM_alert(0, "I Could not find planes to put in the sky with you!",
                         "I suspect that maybe you have moved Aviora out of the 'Skyhold' folder?",
                         "Or maybe you have moved the 'Aircraft' folder out of the 'Skyhold' folder?",
                         "You may need to delete your copy of Aviora and re-install since I cannot "
                         "seem to find the planes in their correct places.",
                         ALERT_FATAL);
    }
    flt[p].dob_x = flt[p].dob_z = 9.9e9;
}

// The aircraft must be loaded first, as by get_random_plane: its engine type and V_ref_ms set
// height and speed.
void init_flt_p_other_ai(int p)
{
    if (p < 1 || p >= FLT_SLOTS) return;
    flt_struct& f = flt[p];
    const flt_struct& u = flt[0];

    const int b = (int)((long long)hl_rand() * 360 / 32768);
    // From half of max_dis_traff to all of it. Before the region limits apply, the aircraft lies
    // d/2 to 1.5 d from the user.
    const float d = max_dis_traff * (0.5f + 0.5f * rand01());
    f.i = f.j = 0;

    // around a centre d/2 ahead of the user, d from it on bearing b
    const float x = fltlim((float)(u.dob_x + 0.5 * d * u.sin_psi + d * lookup_sin[b]),
                           0.9f * env.lo_x, 0.9f * env.hi_x);
    const float z = fltlim((float)(u.dob_z - 0.5 * d * u.cos_psi - d * lookup_cos[b]),
                           0.9f * env.lo_z, 0.9f * env.hi_z);
    f.dob_x = x;
    f.dob_z = z;

    float svx, svy, svz;
    f.dob_y = find_local_y(x, z, &svx, &svy, &svz, &f.i, &f.j, 0);

    const float r = rand01();
    const int t = veh[p].engn_type[0];
    // Slots 2, 5, 8 and so on take a height by engine type; the others stay low.
    if (p % 3 == 0 || p % 3 == 1) {
        f.ai_app_mode = 1;
        f.dob_y += 400.0f + 800.0f * r;
    } else {
        f.ai_app_mode = 0;
        if (t == 2 || t == 8)
            f.dob_y += 3000.0f + 3000.0f * r;
        else if (t == 3 || t == 4 || t == 5 || t == 6)
            f.dob_y += 9000.0f + 3000.0f * r;
        else
            f.dob_y += 1000.0f + 2000.0f * r;
    }
    // A height near the user's is drawn again within 500 of it: user at 3000, result 2500 to 3500.
    if (std::fabs(f.dob_y - u.dob_y) < 2000.0) f.dob_y = u.dob_y + (1000.0f * rand01() - 500.0f);

    const float sigma = find_standard_rho(0, (float)f.dob_y) / 1.225f;
    // Heads back towards the centre, give or take 10 degrees: b = 300 gives 470 to 490, wrapped to
    // 110 to 130.
    float heading = (float)b + 180.0f + (20.0f * rand01() - 10.0f);
    while (heading < 0.0f) heading += 360.0f;
    while (heading > 360.0f) heading -= 360.0f;
    // Thinner air needs a higher true speed: at sigma 0.25 the factor 1.5 becomes 3. The floor of
    // 0.1 limits the increase.
    const float speed = 1.5f * veh[p].V_ref_ms / std::sqrt(fltmax2(sigma, 0.1f));

    // init_flt_p clears the record, so height and mode must go in by value; it also works out f.i
    // and f.j afresh.
    init_flt_p(p, 0.0f, heading, 0.0f, x, (float)f.dob_y, z, speed, f.ai_app_mode);
}
