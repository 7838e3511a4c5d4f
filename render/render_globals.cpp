// The renderer's shared record; zero until the start-up sets it.
#include "render/render.h"

ren_struct ren;
float parcel_rho[CLD_GRID_X][CLD_GRID_Y][CLD_GRID_Z];
