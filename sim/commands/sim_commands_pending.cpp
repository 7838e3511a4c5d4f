// Stand-ins for the cockpit switches, trims, radio steppers and GPS that the
// key and menu commands call; they do nothing until those subsystems are
// built.
#include "sim/sim_local.h"

#include "aircraft/aircraft.h"

// The trim keys and buttons move the trims; the panel's trim wheels and
// indicators are not drawn yet. The flight model holds each trim within its
// aircraft's limits.
void update_trims(int code, int held)
{
    PENDING();
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float del = held ? mnw.prd_FM * 0.05f : 0.0005f;
    switch (code) {
    case 24: f.elev_trim += del * v.elev_trim_speedrat; break;
    case 26: f.elev_trim -= del * v.elev_trim_speedrat; break;
    case 29: f.rudd_trim -= del * v.rudd_trim_speedrat; break;
    case 31: f.rudd_trim += del * v.rudd_trim_speedrat; break;
    case 32: f.ailn_trim -= del * v.ailn_trim_speedrat; break;
    case 34: f.ailn_trim += del * v.ailn_trim_speedrat; break;
    case 27: f.rotr_trim = fltlim(f.rotr_trim + mnw.prd_FM * 0.2f, 0.0f, 1.0f); break;
    case 28: f.rotr_trim = fltlim(f.rotr_trim - mnw.prd_FM * 0.2f, 0.0f, 1.0f); break;
    default: break;
    }
}

void ADFinc(int* freq, int delta, int part)
{
    PENDING();
    (void)freq;
    (void)delta;
    (void)part;
}

void update_XPNDR(int code)
{
    PENDING();
    (void)code;
}

void update_GPS(int code)
{
    PENDING();
    (void)code;
}

