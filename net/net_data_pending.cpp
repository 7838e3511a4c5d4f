// The data rows and the motion-platform record the environment step hands
// on; they stand in until the data output is built (nothing is written).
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
