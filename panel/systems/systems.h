// Panel system instruments: the fuel-tank choice and readings the fuel
// gauges of both panel kinds show.
#pragma once

// One fuel tank a gauge shows: capacity and content in kilograms, and the
// index of the aircraft's custom scale for it (18 ... 20 the tanks, 21 a
// drop tank).
struct fuel_tank {
    float cap, now;
    int scale;
};

// The tank the fuel-gauge counter *fen names: the aircraft's tanks, then its
// drop tanks; past the last drop tank an empty reading, and with no drop
// tank at all the counter starts again at tank 0 (written back to *fen).
fuel_tank fuel_pick(int* fen);
// Content over capacity; a tank of no capacity reads empty.
float fuel_ratio(float now, float cap);
// The needle angle of a fuel ratio: -135 ... 135 degrees for empty ... full,
// unless the aircraft gives that scale index a scale of its own.
float fuel_needle_angle(float rat, int scale);

// One frame's step of the search for the highest altitude at which the
// selected cabin altitude can be held (stg.max_allowable_alt_ft).
void cab_max_alt_step();
