// The renderer's shared record; zero until the start-up sets it.
#include "records/rec_render.h"
#include "render/render.h"

ren_struct ren;
char ter_inrange[451][401];
uint16_t PLOT_planetex[451][401];
uint16_t BORD_planetex[451][401][4];
uint16_t BORD_alphatex[451][401][4];
float parcel_rho[CLD_GRID_X][CLD_GRID_Y][CLD_GRID_Z];
