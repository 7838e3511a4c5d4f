// Legacy panel: what the rest of the program calls.
#pragma once

// The whole panel of an aircraft with legacy panel bitmaps; leaves ins_size 1.
void OLD_ins_loop();
