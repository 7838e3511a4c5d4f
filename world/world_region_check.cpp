// When the scenery region moves: a one-degree shift once the aircraft is
// near an edge, or a reload around it when it is far from the middle.
#include "records/rec_flight.h"
#include "platform/platform.h"
#include "world/world_local.h"

static void region_out_of_range()
{
    MACIBM_alert(0, "Out of range lat/lon call to check_for_shift!", "", "", "", ALERT_FATAL);
}

void check_for_shift(double lat, double lon)
{
    // written so that a value that is not a number fails too
    if (!(lat >= -90.0 && lat <= 90.0)) region_out_of_range();
    if (!(lon >= -180.0 && lon <= 180.0)) region_out_of_range();
    flt[0].dob_lat = lat;
    flt[0].dob_lon = lon;

    const int p = region_planet();
    const float dlat = fltwrap(float(lat - double(env.lat_sou)), -90.0f, 90.0f);
    const float dlon = fltwrap(float(lon - double(env.lon_wes)), -180.0f, 180.0f);
    const float secs_lat = float(lat_secs[p]), secs_lon = float(lon_secs[p]);

    if (dlat < lat_buff[p] - 1.0f || dlat > secs_lat - lat_buff[p] + 1.0f ||
        dlon < lon_buff[p] - 1.0f || dlon > secs_lon - lon_buff[p] + 1.0f) {
        env.lat_sou = region_round(lat - double(lat_secs_os[p]));
        env.lon_wes = region_round(lon - double(lon_secs_os[p]));
        load_region(1);
        return;
    }

    int code = 0;
    float corner_lat = env.lat_sou, corner_lon = env.lon_wes;
    if (dlat < lat_buff[p]) {
        corner_lat -= 1.0f;
        code = 5;
    } else if (dlat > secs_lat - lat_buff[p]) {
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
    env.lat_sou = fltwrap(region_round(corner_lat), -90.0f, 90.0f);
    env.lon_wes = fltwrap(region_round(corner_lon), -180.0f, 180.0f);
    load_region(code);
}

