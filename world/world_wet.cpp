// The wet-cell test of the region grid: land-use classes 14 and 15 are
// inland and sea water.
#include "world/world.h"

namespace {

int wet_class(uint16_t c) { return (c == 14 || c == 15) ? 1 : 0; }

}  // namespace

char poly_is_wet(int i, int j)
{
    // Callers pass cell pairs kept from earlier probes or computed from
    // outside data; the four corners must stay inside the arrays.
    i = intlim(i, 0, REGN_DIM_I - 2);
    j = intlim(j, 0, REGN_DIM_J - 2);
    return char(wet_class(landuse[i][j]) || wet_class(landuse[i][j + 1]) ||
                wet_class(landuse[i + 1][j + 1]) || wet_class(landuse[i + 1][j]));
}

char poly_is_wet_held(int i, int j, int imax, int jmax)
{
    imax = intlim(imax, 0, REGN_DIM_I - 1);
    jmax = intlim(jmax, 0, REGN_DIM_J - 1);
    const int ia = intlim(i, 0, imax), ib = intlim(i + 1, 0, imax);
    const int ja = intlim(j, 0, jmax), jb = intlim(j + 1, 0, jmax);
    return char(wet_class(landuse[ia][ja]) || wet_class(landuse[ia][jb]) ||
                wet_class(landuse[ib][jb]) || wet_class(landuse[ib][ja]));
}

char poly_is_sea(int i, int j)
{
    if (!poly_is_wet(i, j)) return 0;
    const int p = env.planet == 1 ? 1 : 0;
    bool any = false;
    for (int r = 0; r < lat_secs[p]; r++)
        for (int c = 0; c < lon_secs[p]; c++) any = any || region_tile_read[r][c];
    if (!any) return 1;
    // a cell's four corners all lie in the tile of its south-west corner
    const int c = intlim(intlim(i, 0, REGN_DIM_I - 2) / file_imax[p], 0, lon_secs[p] - 1);
    const int r = intlim(intlim(j, 0, REGN_DIM_J - 2) / file_jmax[p], 0, lat_secs[p] - 1);
    return region_tile_read[r][c];
}
