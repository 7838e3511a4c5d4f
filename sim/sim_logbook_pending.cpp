// The pilot logbook's reader; stands in until the logbook is built.
#include "sim/sim.h"

void logbook_read()
{
    PENDING();
}
