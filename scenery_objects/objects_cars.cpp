// Road vehicles and boats: their models.
#include "scenery_objects/scenery_objects.h"

void init_a_car_geo(int type)
{
    PENDING();
    (void)type;
}
