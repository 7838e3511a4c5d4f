// The data output and the packets the environment step sends; they stand in
// until the network is built (nothing is sent or written).
#include "net/net.h"

char net_data[MNW_DATA_ROWS * NET_DATA_ROW_BYTES];

void in_out_dat(int mode, int row, int n)
{
    PENDING();
    (void)mode;
    (void)row;
    (void)n;
}

void motion_platform()
{
    PENDING();
}
