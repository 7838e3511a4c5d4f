// The airfoil record: four airfoils of one aircraft part (root and tip, each
// at a low and a high Reynolds number) with their coefficient tables.
#pragma once

constexpr int AFL_ALPHAS = 721;  // entries of a coefficient table

struct airfoil_struct {
    float re_num[2][2];  // Reynolds number of slot [RT][Re], millions
    float t_rat[2];      // thickness ratio, root and tip
    float mach_div[2];   // drag-divergence Mach number, root and tip
    float clM[2][2];     // lift-curve slope, per degree
    float clB[2][2];     // lift coefficient at zero angle of attack
    float almin[2][2];   // negative stall angle, degrees
    float almax[2][2];   // positive stall angle, degrees
    float cl[2][2][AFL_ALPHAS];
    float cd[2][2][AFL_ALPHAS];
    float cm[2][2][AFL_ALPHAS];
    float Llinrange, Lpow, Lstall, Ldrop1, Lpowstl, Ldrop2;
    float Dmin, DminCL, Dal10, Dpow;
    float Bloc, Bwidth, Bdepth, Bpower;
    float cmal2, cmal3, cm1, cm2, cm3, cm4;
};

static_assert(sizeof(airfoil_struct) == 34784, "the airfoil record is 34784 bytes");
