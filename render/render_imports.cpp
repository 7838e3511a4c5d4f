// The table of routines the renderer calls above it, with the do-nothing
// entries a program that fills none of it runs with.
#include "render/render.h"

namespace {

void nothing() {}
void no_slot(int) {}
void no_flight_start(int, int) {}

}  // namespace

render_imports_struct render_imports = {nothing, no_slot, nothing, no_flight_start};
