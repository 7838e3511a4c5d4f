// The scene objects' shared record; zero at start.
#include "scenery_objects/scenery_objects.h"

scn_struct scn;
