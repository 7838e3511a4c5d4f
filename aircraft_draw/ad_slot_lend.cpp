// Lending an aircraft slot for one draw at another pose (a plug-in's
// aircraft, a parked aircraft on an apron) and giving it back untouched.
#include <cstring>

#include "aircraft_draw/aircraft_draw.h"

void ad_slot_lend(ad_slot_lent* s, int p)
{
    if (p < 0 || p >= FLT_SLOTS || p >= VEH_SLOTS) return;
#define AD_SAVE(f) std::memcpy(&s->f, &veh[p].f, sizeof s->f);
    AD_LENT_VEH(AD_SAVE)
#undef AD_SAVE
    std::memcpy(static_cast<void*>(&s->flight), static_cast<const void*>(&flt[p]), sizeof s->flight);
}

void ad_slot_give_back(const ad_slot_lent* s, int p)
{
    if (p < 0 || p >= FLT_SLOTS || p >= VEH_SLOTS) return;
#define AD_LOAD(f) std::memcpy(&veh[p].f, &s->f, sizeof s->f);
    AD_LENT_VEH(AD_LOAD)
#undef AD_LOAD
    std::memcpy(static_cast<void*>(&flt[p]), static_cast<const void*>(&s->flight), sizeof s->flight);
}
