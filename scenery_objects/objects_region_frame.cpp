// The region frame's converters in single precision, for the drawing that
// keeps its points in floats.
#include "scenery_objects/scenery_objects.h"

void xyz_with_latlonel(float* x, float* y, float* z, double lat, double lon, double ele)
{
    double dx, dy, dz;
    xdob_xyz_with_latlonel(&dx, &dy, &dz, lat, lon, ele);
    *x = float(dx);
    *y = float(dy);
    *z = float(dz);
}

void latlonel_with_xyz(float* lat, float* lon, float* ele, double x, double y, double z)
{
    double dlat, dlon, dele;
    xdob_latlonel_with_xyz(&dlat, &dlon, &dele, x, y, z);
    *lat = float(dlat);
    *lon = float(dlon);
    *ele = float(dele);
}
