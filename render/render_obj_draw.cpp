// Drawing a model: compiling a level into its day and night display lists,
// drawing a placed instance with its level chosen by distance, and the
// per-frame pass over the commands kept for every frame.
#include <cmath>

#include "aircraft/aircraft.h"
#include "records/rec_render.h"
#include "platform/platform.h"
#include "render/render_local.h"
#include "world/world.h"

// Turns a model level's command list into OpenGL calls, either compiled ahead into a day or night
// display list or sent directly, and draws placed instances from those lists. plot_build_obj picks
// the textures, sets a fixed starting state and walks the commands; obj_compiled_effect translates
// them, asking OBJ_setstate for the state each primitive needs. During compiling those requests go
// through obj_rec, otherwise through OGL_setstate. These statics are shared by the whole path, so
// a level must be compiled before a drawing call can show its geometry.
static int use_tex1 = 0;
static int use_tex2 = 0;
static int current_state = 0;

// ===========================================================================
// State
// ===========================================================================
// While a list is being compiled nothing it records takes effect, so the
// state routine's comparisons run against this copy of what the list will
// have set by then; it starts as the state the list is compiled against.
static bool obj_compiling = false;
static struct {
    bool fog, lit, blend, alpha, depth;
    int tex;  // texture units on
} obj_rec;

// glIsEnabled is never recorded into a list but answers at once, so this reads the state outside
// the list even though glNewList has already run.
static void obj_rec_begin()
{
    obj_rec.fog = glIsEnabled(GL_FOG);
    obj_rec.lit = glIsEnabled(GL_LIGHTING);
    obj_rec.blend = glIsEnabled(GL_BLEND);
    obj_rec.alpha = glIsEnabled(GL_ALPHA_TEST);
    obj_rec.depth = glIsEnabled(GL_DEPTH_TEST);
    obj_rec.tex = glIsEnabled(GL_TEXTURE_2D) ? num_texes : 0;
}

// Records a switch only when the list would really change it, and updates the copy so that later
// comparisons hold.
static void obj_rec_cap(GLenum cap, bool want, bool* have)
{
    if (want == *have) return;
    if (want)
        glEnable(cap);
    else
        glDisable(cap);
    *have = want;
}

// The state routine's changes, recorded into the list being compiled.
static void obj_rec_setstate(int fog, int tex, int lit, int al, int deR, int deW)
{
    obj_rec_cap(GL_FOG, fog == OGL_FOG_ON, &obj_rec.fog);
    const int units = ren.num_tex_units < 1 ? 1 : (ren.num_tex_units > 4 ? 4 : ren.num_tex_units);
    if (tex != obj_rec.tex) {
        // With more than one unit before or after, each affected unit is switched by itself. Going
        // from 2 to 1 with four units enables unit 0 again, disables unit 1 and leaves units 2 and
        // 3 alone.
        if ((tex > 1 || obj_rec.tex > 1) && HL_glActiveTextureARB) {
            for (int u = 0; u < units; u++) {
                if (tex >= u + 1 || obj_rec.tex >= u + 1) {
                    HL_glActiveTextureARB(GL_TEXTURE0_ARB + u);
                    if (tex >= u + 1)
                        glEnable(GL_TEXTURE_2D);
                    else
                        glDisable(GL_TEXTURE_2D);
                }
            }
            // Unit 0 must be active again, because the single-texture branches switch whichever
            // unit is active.
            HL_glActiveTextureARB(GL_TEXTURE0_ARB);
        } else if (tex >= 1) {
            glEnable(GL_TEXTURE_2D);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        obj_rec.tex = tex;
    }
    const bool want_lit = lit == OGL_LIT_ON;
    if (want_lit != obj_rec.lit) {
        if (want_lit) {
            glEnable(GL_LIGHTING);
            glEnable(GL_LIGHT0);
        } else {
            glDisable(GL_LIGHTING);
            glDisable(GL_LIGHT0);
        }
        obj_rec.lit = want_lit;
    }
    obj_rec_cap(GL_DEPTH_TEST, deR == OGL_DEPTH_TEST_ON, &obj_rec.depth);
    // Recorded every time, since obj_rec does not track the depth mask.
    glDepthMask(deW == OGL_DEPTH_WRITE_ON ? GL_TRUE : GL_FALSE);
    // A value outside this range leaves blending and alpha test as they are.
    if (al >= OGL_AL_NONE && al <= OGL_AL_BOTH) {
        obj_rec_cap(GL_BLEND, al == OGL_AL_BLEND || al == OGL_AL_BOTH, &obj_rec.blend);
        obj_rec_cap(GL_ALPHA_TEST, al == OGL_AL_TEST || al == OGL_AL_BOTH, &obj_rec.alpha);
    }
    OGL_setcolorINDEX(OGL_STATE_COLOR, 1.0f);
}

static void obj_state(int fog, int tex, int lit, int al, int deR, int deW)
{
    if (obj_compiling)
        obj_rec_setstate(fog, tex, lit, al, deR, deW);
    else
        OGL_setstate(fog, tex, lit, al, deR, deW);
}

// Asking for the state already in force does nothing, so a run of equal primitives records its
// state once. State 0 is unlit and untextured, OBJ_LINE lit and untextured, and other values are
// lit with the textures in use.
void OBJ_setstate(int new_state)
{
    if (new_state == current_state) return;
    const int units = use_tex2 ? 2 : (use_tex1 ? 1 : 0);
    if (new_state == 0)
        obj_state(OGL_FOG_ON, 0, OGL_LIT_OFF, OGL_AL_BOTH, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    else if (new_state == OBJ_LINE)
        obj_state(OGL_FOG_ON, 0, OGL_LIT_ON, OGL_AL_BOTH, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    else
        obj_state(OGL_FOG_ON, units, OGL_LIT_ON, OGL_AL_BOTH, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    current_state = new_state;
}

// ===========================================================================
// Compiled effects
// ===========================================================================
static void obj_material_reset()
{
    // These are OpenGL's own default material values, so one model's colours do not carry over to
    // the next.
    static const float amb[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    static const float dif[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    static const float zero[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, amb);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, dif);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, zero);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, zero);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_CULL_FACE);
}

// Every unit gets the same coordinates, so the second texture lies exactly over the first.
static void obj_texcoord(float s, float t)
{
    if (use_tex2 && num_texes >= 2 && num_texes <= 4 && HL_glMultiTexCoord2fARB) {
        for (int u = 0; u < num_texes; u++) HL_glMultiTexCoord2fARB(GL_TEXTURE0_ARB + u, s, t);
    } else if (!use_tex2 || num_texes == 1 || !HL_glMultiTexCoord2fARB) {
        glTexCoord2f(s, t);
    }
}

// Expects a primitive's opening command, then its normals and vertices, then 19 or 21 to close it.
// Commands it does not know fall through silently; the light, movie and smoke ones are handled by
// the per-frame pass instead.
static void obj_compiled_effect(const vec_act_struct& c)
{
    const float* d = c.dat;
    switch (c.act) {
    case 2:
        // The state has to be set before glBegin, as OpenGL rejects such changes between glBegin
        // and glEnd.
        OBJ_setstate(2);
        glBegin(GL_LINES);
        break;
    case 3:
        OBJ_setstate(3);
        glBegin(GL_TRIANGLES);
        break;
    case 4:
        OBJ_setstate(4);
        glBegin(GL_QUADS);
        break;
    case 5:
        OBJ_setstate(5);
        glBegin(GL_QUADS);
        break;
    case 9:
        OBJ_setstate(9);
        glBegin(GL_POLYGON);
        break;
    case 10:
        OBJ_setstate(10);
        glBegin(GL_QUAD_STRIP);
        break;
    case 11:
        OBJ_setstate(11);
        glBegin(GL_TRIANGLE_STRIP);
        break;
    case 12:
        OBJ_setstate(12);
        glBegin(GL_TRIANGLE_FAN);
        break;
    case 13: glNormal3f(d[0], d[1], d[2]); break;
    case 15:
        OGL_setcolorRGBA(d[3], d[4], d[5], 0.5f, 0);
        glVertex3f(d[0], d[1], d[2]);
        break;
    case 17:
        obj_texcoord(d[3], d[4]);
        glVertex3f(d[0], d[1], d[2]);
        break;
    case 19:
    case 21: glEnd(); break;
    case 22: glShadeModel(GL_FLAT); break;
    case 23: glShadeModel(GL_SMOOTH); break;
    case 24:
    case 25:
    case 26:
    case 27: {
        static const GLenum which[4] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION};
        const float col[4] = {d[0], d[1], d[2], 1.0f};
        // The command number picks the property: 26 gives index 2, the specular colour.
        glMaterialfv(GL_FRONT_AND_BACK, which[c.act - 24], col);
        break;
    }
    // OpenGL accepts a shininess of 0 to 128 only.
    case 28: glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, fltlim(d[0], 0.0f, 128.0f)); break;
    case 29:
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        break;
    case 30:
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        break;
    case 31: glDisable(GL_CULL_FACE); break;
    case 32: glEnable(GL_CULL_FACE); break;
    case 33: {
        // Held to a sane range first: the file's number may be anything.
        const float v = std::isfinite(d[0]) ? fltlim(d[0], -1000.0f, 1000.0f) : 0.0f;
        // The fraction is cut off: 2.7 gives offset 2 and, being above zero, turns depth writes
        // off; -2.7 gives -2 and keeps them on.
        OGL_poly_offset(int(v));
        glDepthMask(v <= 0.0f ? GL_TRUE : GL_FALSE);
        break;
    }
    case 35:
        obj_material_reset();
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        break;
    default: break;
    }
}

// ===========================================================================
// The routine
// ===========================================================================
static bool obj_tex_loaded(int tex) { return tex >= 0 && tex < REN_TEXES && ren.tex_vram[tex] > 0; }

// DL_type 0 compiles level L into a list, 1 draws a placed instance and chooses L itself, and 2
// sends the commands directly. Only type 1 uses the position and angles.
void plot_build_obj(int M, int L, float x, float y, float z, float psi, float the, float phi, int nite,
                    int DL_type, int check_elev)
{
    vec_mod_struct& mod = vec_mod[M];
    if (DL_type == 1) {
        float d2 = sqr(x - ren.view_xyz[0]) + sqr(y - ren.view_xyz[1]) + sqr(z - ren.view_xyz[2]);
        // The cockpit model counts as at distance zero, so it gets a level whose range starts at
        // 0.
        if (M == veh[0].cockpit_M) d2 = 0.0f;
        L = -1;
        // Both ends are inclusive and the last match wins. An instance 300 m and 400 m away along
        // two axes gives 250000; if one level ends there and the next begins there, the later one
        // is drawn.
        for (int k = 0; k < int(mod.vec_lod.size()); k++)
            if (mod.vec_lod[k].dis_near_sqr <= d2 && d2 <= mod.vec_lod[k].dis_far_sqr) L = k;
        // Outside every range nothing is drawn, lights included; returning before glPushMatrix
        // keeps the matrix stack balanced.
        if (L < 0) return;

        glPushMatrix();
        glTranslatef(x, y, z);
        // These two turns tilt the model with the earth's curve: at 0.00001 degrees per metre,
        // 10000 m gives 0.1 degree. They come before heading, pitch and roll, which then apply in
        // the tilted local frame.
        glRotatef(x * ren.deg_per_mtr_x, 0.0f, 0.0f, -1.0f);
        glRotatef(z * ren.deg_per_mtr_z, 1.0f, 0.0f, 0.0f);
        glRotatef(psi, 0.0f, -1.0f, 0.0f);
        glRotatef(the, 1.0f, 0.0f, 0.0f);
        glRotatef(phi, 0.0f, 0.0f, -1.0f);
    }
    vec_lod_struct& lod = mod.vec_lod[L];

    use_tex1 = obj_tex_loaded(mod.tex1) ? 1 : 0;
    // The second texture is used only at night, which is why day and night need separate lists.
    use_tex2 = (obj_tex_loaded(mod.tex2) && nite != 0 && add_env_avail != 0) ? 1 : 0;

    // Every call starts from the same state, the one its lists were compiled
    // against.
    current_state = -1;
    OBJ_setstate(0);
    if (use_tex1) {
        OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
        // The list holds no texture bind, so a drawing call must bind before running it.
        if (DL_type != 0) OGL_bind(mod.tex1, 0);
    }
    if (use_tex2) {
        OGL_setstate(OGL_FOG_ON, 2, OGL_LIT_ON, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
        if (DL_type != 0) OGL_bind(mod.tex2, 1);
    }

    if (DL_type == 0) {
        const int list = int(glGenLists(1));
        if (nite == 0)
            lod.dl_day = list;
        else
            lod.dl_nit = list;
        glNewList(GLuint(list), GL_COMPILE);
        obj_rec_begin();
        obj_compiling = true;
    } else if (DL_type == 1) {
        const int list = nite == 0 ? lod.dl_day : lod.dl_nit;
        // A level not yet compiled has no list and is skipped, though its per-frame commands still
        // run.
        if (list > 0) glCallList(GLuint(list));
    }

    if (DL_type == 0 || DL_type == 2) {
        for (int C = 0; C < int(lod.vec_act.size()); C++)
            if (cmd_is_DIS(M, L, C)) obj_compiled_effect(lod.vec_act[C]);
        if (DL_type == 0) {
            obj_compiling = false;
            glEndList();
        }
    }

    // The commands switch alpha test on, while the last OGL_setstate above asked for blending
    // alone; this brings the two back in line. Without textures that request included alpha test,
    // so it stays.
    if (use_tex1 || use_tex2) glDisable(GL_ALPHA_TEST);

    // Only type 1 pushed a matrix, so the others must leave before glPopMatrix.
    if (DL_type != 1) return;

    // The per-frame pass: lights, movie quads, smoke and hard roofs.
    OBJ_lights_frame(x, y, z, psi, nite);
    for (int C = 0; C < int(lod.vec_act.size()); C++) {
        switch (lod.vec_act[C].act) {
        case 1:
        case 14:
        case 18: OBJ_run_light(M, L, C, x, z, nite); break;
        case 8:
        case 16:
        case 20: OBJ_run_movie(M, L, C, nite); break;
        case 6:
        case 7:
            if (mnw.puff05) poly_puff(M, L, C, x, y, z, psi);
            break;
        // Command 5 is handled twice: its quads are in the list, and here it is passed on as a
        // hard surface when the caller asks for elevation checks.
        case 5:
            if (check_elev != 0) poly_hard(M, L, C, x, y, z);
            break;
        default: break;
        }
    }
    glPopMatrix();
    // Commands such as 24 to 33 may have left materials, culling or depth settings changed, which
    // would otherwise reach whatever is drawn next.
    obj_material_reset();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}
