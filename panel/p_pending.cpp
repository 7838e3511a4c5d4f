// The attitude rockets' switches; stand in until the rockets are built.
#include "panel/panel.h"

void update_rocket(int p, int type, float time)
{
    PENDING();
    (void)p;
    (void)type;
    (void)time;
}
