// The legacy planet display: the whole globe turned so that the aircraft's
// place faces the viewer, with the aircraft mark turning with the heading.
#include "panel/legacy/legacy_local.h"

#include <GL/gl.h>

#include "flightmodel/flightmodel.h"
#include "panel/instruments/instruments.h"
#include "records/rec_render.h"

void OLD_update_planet()
{
    // The globe's centre lies on the far plane, so its far half is cut
    // away there and needs no depth test.
    static const float nearDIM = 1.0f, clipDIM = 10.0f;
    const float r = 95.0f * ins_size;
    OGL_viewport(3, -1.0f, -1.0f, 1.0f, 1.0f, mnw.win_x - r, mnw.win_y - r, mnw.win_x + r, mnw.win_y + r, nearDIM,
                 clipDIM, 6.0f);
    glTranslatef(0.0f, 0.0f, -clipDIM);
    glRotatef((float)flt[0].dob_lat, 1.0f, 0.0f, 0.0f);
    glRotatef((float)(-flt[0].dob_lon - 90.0), 0.0f, 1.0f, 0.0f);
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_call_list_binding(ren.DL_planet_map);
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);

    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    ins_globe_marker(flt[0].psi);
}
