// The standard instruments, until each is built: the slot stays bare.
#include "panel/instruments/instruments.h"

#include "platform/platform.h"

void update_turn() { PENDING(); }
void update_needle() { PENDING(); }
void update_slip() { PENDING(); }
void update_DG() { PENDING(); }
void update_HSI() { PENDING(); }
void update_VOR(int side)
{
    PENDING();
    (void)side;
}
void update_RMI_ADF() { PENDING(); }
