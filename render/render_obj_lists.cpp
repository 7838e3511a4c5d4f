// A newly read model's display lists: the object reader hands each new
// model over through world_imports.obj_compile_lists. Kept apart from
// plot_build_obj's file so that the compiles reach it as any other caller
// does.
#include "platform/platform.h"
#include "records/rec_render.h"
#include "render/render_local.h"
#include "world/world.h"

// The platform's neutral drawing state, which the next drawing starts from.
static void obj_neutral_state()
{
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    for (int u = ren.num_tex_units - 1; u >= 0; u--) {
        if (HL_glActiveTextureARB) HL_glActiveTextureARB(GL_TEXTURE0_ARB + u);
        glDisable(GL_TEXTURE_2D);
    }
    num_texes = 0;
    OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, 1.0f, 1);
}

void obj_compile_lists(int M)
{
    const int levels = int(vec_mod[M].vec_lod.size());
    for (int L = 0; L < levels; L++) {
        plot_build_obj(M, L, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        plot_build_obj(M, L, 0, 0, 0, 0, 0, 0, 1, 0, 1);
    }
    obj_neutral_state();
}
