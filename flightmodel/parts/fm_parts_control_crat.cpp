// Chord ratio of a control surface along the span: the surface's chord runs
// linearly between its two ends, the wing's between root and tip.
#include "flightmodel/flightmodel.h"

#include "aircraft/aircraft.h"

namespace {

// The wing chord of part en at span position x (element units).
float wing_chord(const veh_struct& v, int en, float x)
{
    if (v.els[en] == 0) return (v.Croot[en] + v.Ctip[en]) * 0.5f;
    return interp(0.0f, v.Croot[en], float(v.els[en]), v.Ctip[en], x, 1);
}

}  // namespace

float control_crat(int p, int en, float el, int control)
{
    if (p < 0 || p >= VEH_SLOTS || en < 0 || en >= VEH_PARTS) return 0.0f;
    const veh_struct& v = veh[p];
    float elR, elT, cratR, cratT;
    switch (control) {
    case 0:
        elR = v.ail1_elR[en];
        elT = v.ail1_elT[en];
        cratR = v.ail1_cratR;
        cratT = v.ail1_cratT;
        break;
    case 1:
        elR = v.ail2_elR[en];
        elT = v.ail2_elT[en];
        cratR = v.ail2_cratR;
        cratT = v.ail2_cratT;
        break;
    case 2:
        elR = v.spo1_elR[en];
        elT = v.spo1_elT[en];
        cratR = v.spo1_cratR;
        cratT = v.spo1_cratT;
        break;
    case 3:
        elR = v.spo2_elR[en];
        elT = v.spo2_elT[en];
        cratR = v.spo2_cratR;
        cratT = v.spo2_cratT;
        break;
    case 4:
        elR = v.yawb_elR[en];
        elT = v.yawb_elT[en];
        cratR = v.yawb_cratR;
        cratT = v.yawb_cratT;
        break;
    case 5:
        elR = v.elev_elR[en];
        elT = v.elev_elT[en];
        cratR = v.elev_cratR;
        cratT = v.elev_cratT;
        break;
    case 6:
        elR = v.rudd_elR[en];
        elT = v.rudd_elT[en];
        cratR = v.rudd_cratR;
        cratT = v.rudd_cratT;
        break;
    case 7:
        elR = v.flap_elR[en];
        elT = v.flap_elT[en];
        cratR = v.flap_cratR;
        cratT = v.flap_cratT;
        break;
    case 8:
        elR = v.sbrk_elR[en];
        elT = v.sbrk_elT[en];
        cratR = v.sbrk_cratR;
        cratT = v.sbrk_cratT;
        break;
    default: return 0.0f;
    }
    const float root_chord = cratR * wing_chord(v, en, elR);
    const float tip_chord = cratT * wing_chord(v, en, elT);
    // interp gives the mean of the two ends when they coincide
    const float surface = interp(elR, root_chord, elT, tip_chord, el, 1);
    const float here = wing_chord(v, en, el);
    // a part drawn without chord has no surface to speak of
    return (here != 0.0f) ? surface / here : 0.0f;
}
