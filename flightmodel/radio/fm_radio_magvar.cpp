// The magnetic variation from the flight model's table, in a file of its own:
// it reads nothing but the table, so a companion program may link it
// without the simulator's records.
#include "flightmodel/flightmodel.h"
#include "flightmodel/radio/fm_radio_local.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

float fm_mag_var_at(double lat_d, double lon_d)
{
    if (!std::isfinite(lat_d) || !std::isfinite(lon_d)) return 0.0f;
    // the table spans the globe: a latitude is held to it, a longitude wrapped
    const float lat = fltlim(float(lat_d), -90.0f, 90.0f);
    const float lon = float(lon_d >= -180.0 && lon_d <= 180.0 ? lon_d : dobwrap(lon_d, -180.0, 180.0));
    const float lat0 = fltlim(5.0f * std::round(lat / 5.0f - 0.5f), -90.0f, 85.0f);
    const float lon0 = fltlim(5.0f * std::round(lon / 5.0f - 0.5f), -180.0f, 175.0f);
    const int row = std::min(35, std::max(0, int((lat0 + 90.0f) / 5.0f)));
    const int col = std::min(71, std::max(0, int((lon0 + 180.0f) / 5.0f)));
    const float t = (lat - lat0) / 5.0f;
    const float u = (lon - lon0) / 5.0f;
    // weights of both ends, so that a grid point reads its table value exactly
    const float w = (1.0f - t) * raw_mag_var[row][col] + t * raw_mag_var[row + 1][col];
    const float e = (1.0f - t) * raw_mag_var[row][col + 1] + t * raw_mag_var[row + 1][col + 1];
    return (1.0f - u) * w + u * e;
}
