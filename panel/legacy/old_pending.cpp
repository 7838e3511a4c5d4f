// The legacy panel, until it is built: nothing drawn.
#include "panel/legacy/legacy.h"

#include "platform/platform.h"

void OLD_ins_loop() { PENDING(); }
