// The table of routines the scenery objects call above them, with the
// do-nothing entries a program that fills none of it runs with.
#include "scenery_objects/scenery_objects.h"

namespace {

void nothing() {}
void no_st(const float*, float* st) { st[0] = st[1] = 0.0f; }
void no_person(float, float, float, float, float) {}

}  // namespace

scenery_objects_imports_struct scenery_objects_imports = {nothing, nothing, no_st, no_person,
                                                          nothing, nothing, nothing};
