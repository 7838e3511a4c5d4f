// Wrapper of the texture bind, for the terrain tests.
#include "tests/render/terrain_calls.h"

#include <GL/gl.h>

bool terrain_binds_marked = false;
std::function<void(int, int)> terrain_bind_probe;

extern "C" {
void __real__Z8OGL_bindii(int tex, int unit);

void __wrap__Z8OGL_bindii(int tex, int unit)
{
    if (terrain_bind_probe) terrain_bind_probe(tex, unit);
    if (terrain_binds_marked) glPassThrough(GLfloat(10 * tex + unit));
    __real__Z8OGL_bindii(tex, unit);
}
}
