// The standard instruments, until each is built: the slot stays bare.
#include "panel/instruments/instruments.h"

#include "platform/platform.h"

void update_FMS() { PENDING(); }
