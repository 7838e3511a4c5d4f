// The renderer's shared record; zero until the start-up sets it.
#include "render/render.h"

ren_struct ren;
