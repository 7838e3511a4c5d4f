// The scenery tile reader and the pending-object list; stand in until they
// are built. Without tiles the region stays at its flat default grid.
#include "world/world.h"

void read_a_quadrant(int lat_file, int lat_os, int lon_file, int lon_os, int force_read)
{
    PENDING();
    (void)lat_file;
    (void)lat_os;
    (void)lon_file;
    (void)lon_os;
    (void)force_read;
}

void MPSP_manage_obs_lis(float x_cent, float z_cent, float psi, float dh, std::string basic_path,
                         int typ, int manage)
{
    PENDING();
    (void)x_cent;
    (void)z_cent;
    (void)psi;
    (void)dh;
    (void)basic_path;
    (void)typ;
    (void)manage;
}
