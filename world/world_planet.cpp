// The planet's loading in the simulator: its databases, then the start
// region and the planet globe.
#include <GL/gl.h>

#include "records/rec_nav.h"
#include "records/rec_render.h"
#include "platform/platform.h"
#include "world/world_local.h"

// ---------------------------------------------------------------------------
// Planet globe
// ---------------------------------------------------------------------------
static void planet_globe_vertex(int i, int j)
{
    glVertex3f(-lookup_cos[i] * lookup_sin[j], -lookup_cos[j], lookup_sin[i] * lookup_sin[j]);
}

void planet_build_globe()
{
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(43, 1.0f);
    if (ren.DL_planet_map != 0) glDeleteLists(GLuint(ren.DL_planet_map), 1);
    ren.DL_planet_map = int(glGenLists(1));
    glNewList(GLuint(ren.DL_planet_map), GL_COMPILE);
    for (int h = 0; h < 2; h++) {
        glBindTexture(GL_TEXTURE_2D, GLuint(386 + h));
        for (int j = 0; j < 180; j++) {
            glBegin(GL_QUAD_STRIP);
            for (int i = 180 * h; i <= 180 * (h + 1); i++) {
                glNormal3f(-lookup_cos[i] * lookup_sin[j], -lookup_cos[j], lookup_sin[i] * lookup_sin[j]);
                glTexCoord2f(float(i) / 180.0f - float(h), float(j) / 180.0f);
                planet_globe_vertex(i, j);
                glTexCoord2f(float(i) / 180.0f - float(h), float(j + 1) / 180.0f);
                planet_globe_vertex(i, j + 1);
            }
            glEnd();
        }
    }
    glEndList();
}

// ---------------------------------------------------------------------------
// GPS selection limits
// ---------------------------------------------------------------------------
// A negative index becomes 0, one above hi becomes hi (-1 for an empty list).
static void planet_limit_index(int* index, int hi)
{
    if (*index < 0)
        *index = 0;
    else if (*index > hi)
        *index = hi;
}

static void planet_limit_gps()
{
    planet_limit_index(&nav.gps_apt_index, int(vec_apt.size()) - 1);
    planet_limit_index(&nav.gps_vor_index, int(vec_nav.size()) - 1);
    planet_limit_index(&nav.gps_ndb_index, int(vec_nav.size()) - 1);
    planet_limit_index(&nav.gps_fix_index, int(vec_fix.size()) - 1);
    if (nav.gps_type == 1) planet_limit_index(&nav.gps_use_index, nav.gps_apt_index);
    if (nav.gps_type == 3) planet_limit_index(&nav.gps_use_index, nav.gps_vor_index);
    if (nav.gps_type == 2) planet_limit_index(&nav.gps_use_index, nav.gps_ndb_index);
    if (nav.gps_type == 11) planet_limit_index(&nav.gps_use_index, nav.gps_fix_index);
}

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------
void read_planet_nav()
{
    read_planet_navdb();
    if (navdb_is_sim() == 0) return;  // the scenery editor moves to its tile itself

    world_imports.init_world_rendering(3);
    world_imports.get_basic_specs_with_apt_ID();
    load_region(1);
    planet_build_globe();
    planet_limit_gps();
}
