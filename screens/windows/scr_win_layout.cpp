// Layout state the set-up windows share.
#include "screens/screens.h"

float wx1 = 0.0f, wy1 = 0.0f;
