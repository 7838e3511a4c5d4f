// Reading the simulator's picture back in the end-to-end tests: the frame as
// the program draws it, and the angle a panel needle shows in it.
#pragma once

#include <vector>

// The window's size in the end-to-end tests.
constexpr int FH_SCREEN_W = 1024, FH_SCREEN_H = 768;

// Draws one whole frame (every case of the scene, as the main loop does) and
// reads the back buffer: FH_SCREEN_W x FH_SCREEN_H RGB rows, bottom row first.
std::vector<unsigned char> fh_grab();

// The angle of the needle of the user's panel slot i (degrees clockwise from
// 12 o'clock), read from the difference the needle makes on rings about its
// pivot between `with` (a fh_grab) and the same frame drawn without the
// needle; NAN when it makes none.
float fh_needle_angle(int i, const std::vector<unsigned char>& with);
