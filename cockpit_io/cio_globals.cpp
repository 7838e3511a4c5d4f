// The controller's and the flight plan's shared records; zero at start.
#include "cockpit_io/cockpit_io.h"

atc_struct atc;
fpl_struct fpl;
