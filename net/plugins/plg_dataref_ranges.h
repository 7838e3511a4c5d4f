// The ranges plug-ins may write data references within, beside the table
// of references (plg_dataref_table.h): a row names one reference, or a
// group of them when it ends with '/'; the reference's own row wins over
// its group's, a longer group over a shorter. A write of a value that is not
// a number is refused; any other value is held to the row's range. Floating
// references without a row are held to +-PLG_FLOAT_LIMIT, integer ones to
// their type; the simulator's own steps keep them from there.
#pragma once

#include "records/rec_atm.h"
#include "records/rec_flight.h"
#include "records/rec_mnw.h"
#include "records/rec_nav.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

constexpr double PLG_FLOAT_LIMIT = 1.0e9;

struct plg_range_row {
    const char* name;
    double lo, hi;
    // a rule beyond the range (a code of octal digits): a value it refuses
    // is not written
    bool (*accept)(double) = nullptr;
};

inline constexpr plg_range_row plg_range_rows[] = {
    // the frame: its period and ratio to real time (a period of hours stops
    // the frames), renders per frame (each is a whole scene), the view
    {"sim/operation/misc/frame_rate_period", 0.001, 0.08},
    {"sim/operation/misc/time_ratio", 0.5, 1.5},
    {"sim/graphics/view/number_elumens_projections", 0, REN_ELUM_RENDERS_MAX},
    {"sim/graphics/view/elumens_tex_width", 1, 2048},
    {"sim/graphics/view/elumens_tex_height", 1, 2048},
    {"sim/graphics/view/field_of_view_deg", 1.0, 179.0},
    // the planet and the clock: a day's seconds
    {"sim/graphics/scenery/current_planet", 0, 1},
    {"sim/time/local_time_sec", 0.0, 86400.0},
    {"sim/time/zulu_time_sec", 0.0, 86400.0},
    {"sim/time/local_date_days", 0, MNW_DATE_DAYS_MAX},
    {"sim/time/", 0.0, 1.0e7},
    // counts that size the aircraft's loops
    {"sim/aircraft/engine/acf_num_engines", 0, FLT_ENGINES},
    {"sim/aircraft/overflow/acf_num_thrustpoints", 0, FLT_ENGINES},
    {"sim/aircraft/overflow/acf_num_tanks", 0, FLT_TANKS},
    {"sim/aircraft/engine/acf_tmax", 0.0, 1.0e7},
    // the user's aircraft on the globe: angles, speeds, place
    {"sim/flightmodel/position/", -1.0e5, 1.0e5},
    {"sim/flightmodel/position/latitude", -90.0, 90.0},
    {"sim/flightmodel/position/longitude", -180.0, 180.0},
    {"sim/flightmodel/position/lat_ref", -90.0, 90.0},
    {"sim/flightmodel/position/lon_ref", -180.0, 180.0},
    {"sim/flightmodel/position/elevation", -12000.0, 500000.0},
    {"sim/flightmodel/position/local_x", -1.0e7, 1.0e7},
    {"sim/flightmodel/position/local_y", -1.0e7, 1.0e7},
    {"sim/flightmodel/position/local_z", -1.0e7, 1.0e7},
    {"sim/flightmodel/position/theta", -180.0, 180.0},
    {"sim/flightmodel/position/phi", -360.0, 360.0},
    {"sim/flightmodel/position/psi", -360.0, 360.0},
    {"sim/multiplayer/position/", -1.0e7, 1.0e7},
    // the autopilot's and the radios' settings, as their knobs hold them
    {"sim/cockpit/autopilot/heading_mag", 0.0, 360.0},
    {"sim/cockpit/autopilot/vertical_velocity", -9900.0, 9900.0},
    {"sim/cockpit/radios/nav1_obs_degm", 0.0, 360.0},
    {"sim/cockpit/radios/nav2_obs_degm", 0.0, 360.0},
    {"sim/cockpit/radios/obs_mag", 0.0, 360.0},
    {"sim/cockpit/radios/transponder_code", 0, 7777, nav_squawk_ok},
    {"sim/cockpit/engine/fuel_tank_selector", 0, STG_FUEL_TANK_SEL_MAX},
    // the weather the pilot sets
    {"sim/weather/visibility_reported_m", 0.0, 1.0e6},
    {"sim/weather/wind_turbulence_percent", 0.0, 100.0},
    {"sim/weather/wind_direction_degt", 0.0, 360.0},
    {"sim/weather/wind_speed_kt", 0.0, 500.0},
    {"sim/weather/runway_friction", 0, ATM_RWAY_FRIC_MAX},
};

// The row for `name`: its own or its longest group's; null when none.
inline const plg_range_row* plg_range_row_of(const char* name)
{
    const plg_range_row* best = nullptr;
    size_t best_len = 0;
    for (const plg_range_row& r : plg_range_rows) {
        size_t n = 0;
        while (r.name[n] && r.name[n] == name[n]) n++;
        const bool exact = r.name[n] == 0 && name[n] == 0;
        const bool group = r.name[n] == 0 && n > 0 && r.name[n - 1] == '/';
        if (exact) return &r;
        if (group && n > best_len) {
            best = &r;
            best_len = n;
        }
    }
    return best;
}
