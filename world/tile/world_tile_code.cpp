// Decoding tile position codes: a file of its own, so that the scenery
// editor takes it without the region reader.
#include "world/world.h"

void code_to_lat_lon(int i_latlon, float* lat, float* lon, const float lat_ref, const float lon_ref)
{
    if (i_latlon < 0) i_latlon += 10000;
    const int a = i_latlon / 10000;
    const int b = i_latlon % 10000;
    *lat = float(double(lat_ref) + a / 9999.0);
    *lon = float(double(lon_ref) + b / 9999.0);
}
