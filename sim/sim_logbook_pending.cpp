// The pilot logbook's reader and new entries; stand in until the logbook is built.
#include "sim/sim.h"

void logbook_read()
{
    PENDING();
}

void logbook_entry()
{
    PENDING();
}
