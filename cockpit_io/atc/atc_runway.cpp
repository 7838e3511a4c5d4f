// The runway ATC names at an airport: the one lined up with a nearby
// localizer (unless the wind blows down it), else the one most into the wind
// (longer runways win a little), else, in light wind, the first as listed.
#include "cockpit_io/atc/atc_local.h"

#include <cmath>

#include "cockpit_io/cockpit_io.h"
#include "records/rec_atm.h"
#include "world/world.h"

// kt, the most tail wind along a runway that its localizer may still be
// flown with, as runway selection allows
constexpr float ATC_TAILWIND_MAX_KTS = 5.0f;

bool atc_apt_usable(int apt)
{
    return apt >= 0 && (size_t)apt < vec_apt.size() && !vec_apt[(size_t)apt].rwy.empty();
}

void get_active_rway(int apt_wrl_use, int* rwy_wrl_use, int* direction, int* ils_loc_found, int* ILS_to_use,
                     int check_rwz)
{
    *rwy_wrl_use = 0;
    *direction = 1;
    *ils_loc_found = 0;
    // an airport without runways (or out of the list) has nothing to choose
    if (!atc_apt_usable(apt_wrl_use)) return;
    const vec_apt_struct& apt = vec_apt[(size_t)apt_wrl_use];
    const float lat0 = apt.rwy[0].lat, lon0 = apt.rwy[0].lon;

    // the runways' headings are true: so is the wind they are held against
    // (the weather's own is magnetic, a report's true)
    float wind_dir_true = fltwrap(atm.set_wind_dir_mag[0] - env.mag_var, 0.0f, 360.0f);
    float wind_spd_kts = atm.set_wind_spd_kts[0];
    if (check_rwz && atm.use_rwz) {
        // the report overwrites what it carries; the rest keeps these
        float z_time = mnw.zulu_time, cld_base[2] = {}, cld_tops[2] = {}, vis = atm.vis_rep, temp = con.sl_T_cel;
        float dewp = atm.dewp_sea_C, dir = wind_dir_true, spd = wind_spd_kts, gus = atm.set_shear_spd_kts[0];
        float baro = con.sl_P_pas * con.pasto_hg;
        int cld_type[2] = {}, obs_vis = 0, obs_den = 0;
        if (cockpit_io_imports.get_METAR(lat0, lon0, &z_time, cld_type, cld_base, cld_tops, &vis, &obs_vis, &obs_den,
                                         &temp, &dewp, &dir, &spd, &gus, &baro) >= 0) {
            wind_dir_true = dir;
            wind_spd_kts = spd;
        }
    }

    float best_angle = 999.0f;
    for (nav_wrl = 0; nav_wrl < (int)vec_nav.size(); nav_wrl++) {
        const vec_nav_struct& n = vec_nav[(size_t)nav_wrl];
        if (n.type != NAV_ILS_LOC && n.type != NAV_LOC) continue;
        const float dis = std::sqrt((n.lat - lat0) * (n.lat - lat0) + (n.lon - lon0) * (n.lon - lon0)) * 60.0f;
        if (!(dis < 5.0f)) continue;
        const float angle = std::fabs(fltwrap(wind_dir_true - n.psi_true, -180.0f, 180.0f));
        // a localizer whose runway has more tail wind than a landing may
        // take does not steer the choice: the wind's runway is the one
        if (-wind_spd_kts * std::cos(angle * con.degtorad) > ATC_TAILWIND_MAX_KTS) continue;
        if (angle < best_angle) {
            best_angle = angle;
            *ILS_to_use = nav_wrl;
            *ils_loc_found = 1;
        }
    }

    if (!*ils_loc_found && !(wind_spd_kts > 5.0f)) return;

    const float reference = *ils_loc_found ? vec_nav[(size_t)*ILS_to_use].psi_true : wind_dir_true;
    int best = 1310065408;
    for (rwy_wrl = 0; rwy_wrl < (int)apt.rwy.size(); rwy_wrl++) {
        const vec_rwy_struct& r = apt.rwy[(size_t)rwy_wrl];
        if (r.num_str[0] == 'x') continue;
        const int fwd = (int)(std::fabs(fltwrap(reference - r.psi_true, -180.0f, 180.0f)) - r.len / 100.0f);
        const int rev = (int)(std::fabs(fltwrap(reference - r.psi_true + 180.0f, -180.0f, 180.0f)) - r.len / 100.0f);
        if (fwd < best) {
            best = fwd;
            *rwy_wrl_use = rwy_wrl;
            *direction = 1;
        }
        if (rev < best) {
            best = rev;
            *rwy_wrl_use = rwy_wrl;
            *direction = -1;
        }
    }
}
