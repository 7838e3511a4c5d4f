// The particle effects, the Morse ident and the cockpit aural cues; stand in
// until they are built. Until then aircraft shed no particles and the
// cockpit stays quiet.
#include "flightmodel/flightmodel.h"

mors_class morse;

void FM_puff_effects(int p)
{
    PENDING();
    (void)p;
}

void FM_aural_cues()
{
    PENDING();
}

void mors_class::manage()
{
    PENDING();
}
