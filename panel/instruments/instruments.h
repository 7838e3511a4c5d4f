// Standard instruments and radios: what the rest of the program calls.
#pragma once

// Radio steppers. NAV and COM frequencies in hundredths of a MHz: place 1
// moves the megahertz by `step` (NAV wrapped within 108 ... 117, COM within
// 118 ... 136), place 2 moves the fraction one 25-kHz channel in the
// direction of `step` (.00 .02 .05 .07 .10 ...), wrapped within .00 ... .99.
void NAVinc(int* freq, int step, int place);
void COMinc(int* freq, int step, int place);
// Transponder code, four octal digits kept as a decimal number: place 1 ... 4
// (thousands ... units) moves that digit by `step`, wrapped within 0 ... 7.
void XPNinc(int* code, int step, int place);
// 1: the transponder's ident button.
void update_XPNDR(int code);
// The GPS keys: 10 ... 13 page and mode, -3 ... 3 knob steps.
void update_GPS(int code);
