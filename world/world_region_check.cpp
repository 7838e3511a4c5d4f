// When the scenery region moves: a one-degree shift once the aircraft is
// near an edge, or a reload around it when it is far from the middle.
#include "records/rec_flight.h"
#include "platform/platform.h"
#include "world/world_local.h"

static void region_out_of_range()
{
    MACIBM_alert(0, "Out of range lat/lon call to check_for_shift!", "", "", "", ALERT_FATAL);
}

// The south edges a region may have: the region never reaches past a pole.
static float region_clamp_south(float lat_sou, int p)
{
    const float hi = 90.0f - float(lat_secs[p]);
    return lat_sou < -90.0f ? -90.0f : (lat_sou > hi ? hi : lat_sou);
}

void check_for_shift(double lat, double lon)
{
    // a latitude or longitude that rounding took a hair past its end is its
    // end; written so that a value that is not a number fails too
    constexpr double hair = 1e-9;
    if (lat > 90.0 && lat <= 90.0 + hair) lat = 90.0;
    if (lat < -90.0 && lat >= -90.0 - hair) lat = -90.0;
    if (lon > 180.0 && lon <= 180.0 + hair) lon = 180.0;
    if (lon < -180.0 && lon >= -180.0 - hair) lon = -180.0;
    if (!(lat >= -90.0 && lat <= 90.0)) region_out_of_range();
    if (!(lon >= -180.0 && lon <= 180.0)) region_out_of_range();
    flt[0].dob_lat = lat;
    flt[0].dob_lon = lon;

    const int p = region_planet();
    const float dlat = fltwrap(float(lat - double(env.lat_sou)), -90.0f, 90.0f);
    const float dlon = fltwrap(float(lon - double(env.lon_wes)), -180.0f, 180.0f);
    const float secs_lat = float(lat_secs[p]), secs_lon = float(lon_secs[p]);
    // a region against a pole goes no further that way
    const bool at_south = env.lat_sou <= -90.0f + 0.5f;
    const bool at_north = env.lat_sou >= 90.0f - secs_lat - 0.5f;
    const bool south = !at_south && dlat < lat_buff[p];
    const bool north = !at_north && dlat > secs_lat - lat_buff[p];

    if ((!at_south && dlat < lat_buff[p] - 1.0f) || (!at_north && dlat > secs_lat - lat_buff[p] + 1.0f) ||
        dlat < -1.0f || dlat > secs_lat + 1.0f || dlon < lon_buff[p] - 1.0f || dlon > secs_lon - lon_buff[p] + 1.0f) {
        // recentred about the aircraft, which is carried into the new frame
        const float old_lat_sou = env.lat_sou, old_lon_wes = env.lon_wes;
        env.lat_sou = region_clamp_south(region_round(lat - double(lat_secs_os[p])), p);
        env.lon_wes = fltwrap(region_round(lon - double(lon_secs_os[p])), -180.0f, 180.0f);
        region_carry_planes(old_lat_sou, old_lon_wes);
        load_region(1);
        return;
    }

    int code = 0;
    float corner_lat = env.lat_sou, corner_lon = env.lon_wes;
    if (south) {
        corner_lat -= 1.0f;
        code = 5;
    } else if (north) {
        corner_lat += 1.0f;
        code = 4;
    } else if (dlon < lon_buff[p]) {
        corner_lon -= 1.0f;
        code = 2;
    } else if (dlon > secs_lon - lon_buff[p]) {
        corner_lon += 1.0f;
        code = 3;
    }
    if (code == 0) return;
    env.lat_sou = region_clamp_south(region_round(corner_lat), p);
    env.lon_wes = fltwrap(region_round(corner_lon), -180.0f, 180.0f);
    load_region(code);
}
