// The renderer's shared record; zero until the start-up sets it.
#include "render/render.h"

ren_struct ren;
char ter_inrange[451][401];
float parcel_rho[CLD_GRID_X][CLD_GRID_Y][CLD_GRID_Z];
