// Wrappers of the drawing hook, the state call and the texture bind for the
// vector tests (the linker sends the calls here, --wrap).
#include "tests/world/vectors/vectors_calls.h"

#include <GL/gl.h>

vectors_calls_struct vectors_calls;

extern "C" {
int __real__Z16AVPDoDrawingHooki(int phase);
void __real__Z12OGL_setstateiiiiii(int fog, int tex, int lit, int al, int deR, int deW);
void __real__Z8OGL_bindii(int tex, int unit);

int __wrap__Z16AVPDoDrawingHooki(int phase)
{
    if (!vectors_calls.mark) return __real__Z16AVPDoDrawingHooki(phase);
    vectors_calls.phases.push_back(phase);
    return phase == 6 ? vectors_calls.answer6 : 1;
}

void __wrap__Z12OGL_setstateiiiiii(int fog, int tex, int lit, int al, int deR, int deW)
{
    __real__Z12OGL_setstateiiiiii(fog, tex, lit, al, deR, deW);
    if (vectors_calls.mark) glPassThrough(GLfloat(VEC_PASS_STATE + deR));
}

void __wrap__Z8OGL_bindii(int tex, int unit)
{
    __real__Z8OGL_bindii(tex, unit);
    if (vectors_calls.mark) glPassThrough(GLfloat(VEC_PASS_BIND + 10 * tex + unit));
}
}
