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

// ---------------------------------------------------------------------------
// Rules both panel kinds' variometers, stormscopes and radar altimeters share
// ---------------------------------------------------------------------------

// The total-energy rate in feet a minute of energy height since the previous
// variometer call of either panel (0 at the first); marks this frame's
// variometer drawn, so panel_frame_done keeps its tone.
float vario_reading();
// The needle angle of a reading on the default scale (-800 ... 800 fpm over
// -218 ... 38 degrees) or the aircraft's custom scale 23, held to its ends.
float vario_needle_angle(float fpm);
// The climb and sink tones of a reading beyond 10 fpm while audio is on;
// code 397's sink tone falls with the sink, 337's rises. A tone no longer
// wanted stops in the same call.
void vario_tones(float fpm, int audio, int code);

// The strike ring: the last 30 strikes, each recorded once when it begins
// and kept 120 seconds.
inline constexpr int STORM_STRIKES = 30;
struct storm_strike {
    float nm;   // distance from the aircraft
    float brg;  // bearing off the nose, radians clockwise
};
// Records a strike begun since the previous call.
void storm_record();
// The strikes still kept, into out; returns how many.
int storm_live(storm_strike out[STORM_STRIKES]);

// The radar altimeter's dial angle of h feet: 165 degrees at 500 ft, 263.7
// at 2500.
float radalt_dial_angle(float h);
// The decision-height knob of half-size 10 centred on (x, y) slot pixels:
// 10 ft a click, held 100 ft/s below 500 ft and 500 ft/s from there; the
// height is then held within 0 ... 2500 ft.
void radalt_dh_knob(float x, float y);
// The minimums call: once as a powered radio height h drops below the
// decision height; remembers which side h was on.
void radalt_minimums(float h, bool powered);
