// The movie-recording window; stands in until movie recording is built.
#include "sim/sim.h"

void manage_mov()
{
    PENDING();
}
