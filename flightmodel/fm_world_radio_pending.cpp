// The radio-navigation sections of the world step; they stand in until
// the receivers, bearings, DME and GPS guidance are built.
#include "flightmodel/fm_world_local.h"

void fmw_mag_var() { PENDING(); }
void fmw_markers() { PENDING(); }
void fmw_receivers() { PENDING(); }
void fmw_gps() { PENDING(); }
void fmw_bearings() { PENDING(); }
void fmw_dme() { PENDING(); }
void fmw_transponder() { PENDING(); }
