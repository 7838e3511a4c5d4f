// Wrappers of the model and person drawing, for the ground-scenery tests.
#include "tests/render/autogen_calls.h"

// Calls to the two drawing functions land in the `__wrap_` versions, which append the arguments to
// this shared object or pass them on to the `__real_` originals; a recorded call draws nothing.
// Nothing here empties the lists, so they grow until a test clears them.
autogen_calls_struct autogen_calls;

extern "C" {
// The linker matches these by exact spelling, prefix plus mangled C++ name, so a changed parameter
// list needs new names here.
void __real__Z14plot_build_objiiffffffiii(int M, int L, float x, float y, float z, float psi, float the, float phi,
                                          int nite, int DL_type, int check_elev);
void __real__Z10OGL_personfffff(float x, float y, float z, float psi, float wave_offset);

void __wrap__Z14plot_build_objiiffffffiii(int M, int L, float x, float y, float z, float psi, float the, float phi,
                                          int nite, int DL_type, int check_elev)
{
    if (!autogen_calls.record) return __real__Z14plot_build_objiiffffffiii(M, L, x, y, z, psi, the, phi, nite, DL_type,
                                                                           check_elev);
    autogen_calls.models.push_back({M, x, y, z, psi, nite});
}

void __wrap__Z10OGL_personfffff(float x, float y, float z, float psi, float wave_offset)
{
    if (!autogen_calls.record) return __real__Z10OGL_personfffff(x, y, z, psi, wave_offset);
    autogen_calls.people.push_back({x, y, z, psi});
}
}
