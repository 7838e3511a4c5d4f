// The water test of a grid quad; stands in until the scenery tiles are
// built: no quad is water.
#include "world/world.h"

char poly_is_wet(int i, int j)
{
    PENDING();
    (void)i;
    (void)j;
    return 0;
}
