// The flight model's shared records; all slots zero until a flight starts.
#include "flightmodel/flightmodel.h"

flt_struct flt[FLT_SLOTS];
nav_struct nav;
rel_struct rel;
