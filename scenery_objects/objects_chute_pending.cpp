// The drag chute; stands in until it is built.
#include "scenery_objects/scenery_objects.h"

void plot_chute(float* chute_xyz, float* chute_vec, float S, float rat)
{
    PENDING();
    (void)chute_xyz;
    (void)chute_vec;
    (void)S;
    (void)rat;
}
