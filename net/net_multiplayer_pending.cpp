// The handlers of the aircraft, settings and object packets; they stand in
// until the multiplayer and instructor packets are built: a record that
// arrived whole is kept and nothing else happens.
#include "net/net.h"

void handle_GSET() { PENDING(); }
void handle_PAPT() { PENDING(); }
void handle_SOUN() { PENDING(); }
void handle_VEH1() { PENDING(); }
void handle_VEHA() { PENDING(); }
void handle_OBJN() { PENDING(); }
void handle_OBJL() { PENDING(); }

void handle_VEHN(int index, int ip)
{
    PENDING();
    (void)index;
    (void)ip;
}

void handle_STAT(int index)
{
    PENDING();
    (void)index;
}

void handle_SNAP(int index, int ip)
{
    PENDING();
    (void)index;
    (void)ip;
}
