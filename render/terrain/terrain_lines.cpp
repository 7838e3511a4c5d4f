// Rivers, roads, trails and railways with their bridges, and taxiway lines:
// ribbons of the visible cells, drawn over the terrain.
#include "render/render_local.h"

#include <GL/gl.h>

#include <cmath>

#include "net/net.h"
#include "world/world.h"
#include "records/rec_flight.h"
#include "records/rec_render.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "platform/platform.h"

// ===========================================================================
// Vertices
// ===========================================================================

static void vec_tex(int unit, float s, float t)
{
    // Unit 0 goes through the core call. Higher units need the multitexture entry point, and
    // without it their coordinates are dropped while the vertex is still drawn.
    if (unit == 0)
        glTexCoord2f(s, t);
    else if (HL_glMultiTexCoord2fARB)
        HL_glMultiTexCoord2fARB(GLenum(GL_TEXTURE0_ARB + unit), s, t);
}

static void vec_shadow_tex(int unit, const float* p)
{
    float st[2];
    ret_shadow_st(p, st);
    vec_tex(unit, st[0], st[1]);
}

// ===========================================================================
// Rivers
// ===========================================================================

static void vec_draw_rivers(vec_box box, bool has_shadow)
{
    // The second argument follows the units fed below: 0 and 1 take the two water textures, and
    // unit 2 joins them when there is a shadow, so it is 2 or 3.
    OGL_setstate(OGL_FOG_ON, (has_shadow ? 1 : 0) + 2, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON,
                 OGL_DEPTH_WRITE_OFF);
    OGL_setcolorRGBA(ren.wat_rgb[0], ren.wat_rgb[1], ren.wat_rgb[2], 1.0f, 1);
    OGL_poly_offset(2);
    // The texture environment belongs to the active unit, so unit 1 is selected to set modulate
    // and unit 0 is selected again for the code that follows.
    if (HL_glActiveTextureARB) {
        HL_glActiveTextureARB(GL_TEXTURE1_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        HL_glActiveTextureARB(GL_TEXTURE0_ARB);
    }
    OGL_bind(water_tex(), 0);
    OGL_bind(371, 1);
    if (has_shadow) OGL_bind(ren.shadow_final_tex, 2);

    // Tells whether a glBegin is pending. It outlives the cell loops, so a strip without an end
    // mark at the end of one cell's list carries on into the next list.
    bool open = false;
    for (int i = box.i1; i <= box.i2; i++)
        for (int j = box.j1; j <= box.j2; j++) {
            if (!ter_inrange[i][j]) continue;
            for (const vec_lin_struct& n : buc[i][j].vec_river) {
                if (!open) glBegin(GL_QUAD_STRIP);
                open = true;
                for (int side = 0; side < 2; side++) {
                    const float* p = side == 0 ? vec_B(n) : vec_A(n);
                    float st[2];
                    ret_water_st(p, st);
                    vec_tex(0, st[0], st[1]);
                    vec_tex(1, n.data[7], side == 0 ? 0.0f : 1.0f);
                    if (has_shadow) vec_shadow_tex(2, p);
                    glVertex3fv(p);
                }
                // The exact value -999 marks a line's last node. The test comes after both
                // vertices are sent, so the ribbon reaches that node before the strip closes.
                if (n.data[8] == -999.0f) {
                    glEnd();
                    open = false;
                }
            }
        }
    // Closes a strip whose last node had no end mark, as the state calls that follow are not
    // allowed between glBegin and glEnd.
    if (open) glEnd();
}

// ===========================================================================
// Roads, trails and railways
// ===========================================================================

enum vec_prim { PRIM_NONE,
                PRIM_QUADS,
                PRIM_STRIP };

// Drawing state for one line type: which primitive is open, and how far the texture has run along
// the current line. Every change of texture or state has to go through end() first, because OpenGL
// forbids it inside an open primitive.
struct vec_road_pass {
    bool has_shadow;
    vec_prim mode = PRIM_NONE;
    // Texture t at the current node. With data[7] of 2.0 and then 1.5, three successive nodes get
    // t = 0, 2.0 and 3.5.
    float reps = 0.0f;

    // Sends one cross-section of the ribbon, edge B and then edge A. The order must stay the same
    // at every node, or the strip twists.
    void pair(const vec_lin_struct& n)
    {
        glNormal3fv(&n.data[9]);
        vec_tex(0, 1.0f, reps);
        if (has_shadow) vec_shadow_tex(1, vec_B(n));
        glVertex3fv(vec_B(n));
        vec_tex(0, 0.0f, reps);
        if (has_shadow) vec_shadow_tex(1, vec_A(n));
        glVertex3fv(vec_A(n));
    }
    // Ends the open primitive; a strip first gets its closing pair at n.
    void end(const vec_lin_struct& n)
    {
        if (mode == PRIM_STRIP) pair(n);
        end_plain();
    }
    void end_plain()
    {
        // With nothing open this does nothing, so end() may be called again at the same node, as
        // happens when texture and depth state both change there.
        if (mode != PRIM_NONE) glEnd();
        mode = PRIM_NONE;
    }
    void open(vec_prim want, const vec_lin_struct& n)
    {
        if (mode == want) return;
        // A strip is closed at n and the new primitive starts at n too, so a road meets its bridge
        // without a gap.
        end(n);
        glBegin(want == PRIM_STRIP ? GL_QUAD_STRIP : GL_QUADS);
        mode = want;
    }
};

static void vec_road_state(bool has_shadow, int depth_test)
{
    OGL_setstate(OGL_FOG_ON, (has_shadow ? 1 : 0) + 1, OGL_LIT_ON, OGL_AL_BLEND, depth_test,
                 OGL_DEPTH_WRITE_OFF);
}

// A bridge span from node r to node r + 1: the deck and its two sides
// hanging 3 m below its edges.
static void vec_bridge(const vec_lin_struct& n, const vec_lin_struct& m, float t1, float t2)
{
    glNormal3fv(&n.data[9]);
    glTexCoord2f(0.25f, t1);
    glVertex3fv(vec_A(n));
    glTexCoord2f(0.25f, t2);
    glVertex3fv(vec_A(m));
    glTexCoord2f(0.75f, t2);
    glVertex3fv(vec_B(m));
    glTexCoord2f(0.75f, t1);
    glVertex3fv(vec_B(n));
    // Lower edge points for the sides: the same x and z as the deck edges, with y reduced by 3.
    float an[3] = {n.data[0], n.data[1] - 3.0f, n.data[2]};
    float am[3] = {m.data[0], m.data[1] - 3.0f, m.data[2]};
    float bn[3] = {n.data[3], n.data[4] - 3.0f, n.data[5]};
    float bm[3] = {m.data[3], m.data[4] - 3.0f, m.data[5]};
    // Across the texture, s from 0 to 0.25 covers the A side, 0.25 to 0.75 the deck and 0.75 to 1
    // the B side, so the three faces join at the deck edges.
    OGL_3dquad_st(an, am, vec_A(m), vec_A(n), 0.0f, t1, 0.25f, t2);
    OGL_3dquad_st(vec_B(n), vec_B(m), bm, bn, 0.75f, t1, 1.0f, t2);
}

static void vec_draw_roads(vec_box box, bool has_shadow)
{
    vec_road_state(has_shadow, OGL_DEPTH_TEST_ON);
    // Kept outside the type loop because the depth state set in one type's last cell still holds
    // when the next type starts.
    int depth_testing = 1;
    static const int drylan[3] = {364, 366, 368};
    for (int type_vec = 0; type_vec < 3; type_vec++) {
        const int drylan_tex = drylan[type_vec];
        // Each bridge texture is numbered one above its line's texture: 364 for roads gives 365
        // for their bridges.
        const int bridge_tex = drylan_tex + 1;
        OGL_bind(drylan_tex, 0);
        if (has_shadow) OGL_bind(ren.shadow_final_tex, 1);
        vec_road_pass pass;
        pass.has_shadow = has_shadow;
        bool bridge_tex_bound = false;

        for (int i = box.i1; i <= box.i2; i++)
            for (int j = box.j1; j <= box.j2; j++) {
                if (!ter_inrange[i][j]) continue;
                const buc_struct& b = buc[i][j];
                const std::vector<vec_lin_struct>& geo =
                    type_vec == 0 ? b.vec_roads : type_vec == 1 ? b.vec_trail
                                                                : b.vec_rails;
                const int is_close = (i == flt[0].i && j == flt[0].j) ? 1 : 0;
                for (std::size_t r = 0; r < geo.size(); r++) {
                    const vec_lin_struct& n = geo[r];
                    // data[8] at or below zero ends the line: an open strip gets its last pair
                    // here, and t restarts at 0 for the next line. Above 0 a segment follows, and
                    // above 1 that segment is a bridge.
                    if (!(n.data[8] > 0.0f)) {
                        pass.end(n);
                        pass.reps = 0.0f;
                        continue;
                    }
                    const bool is_bridge = n.data[8] > 1.0f;
                    if (is_bridge && !bridge_tex_bound) {
                        pass.end(n);
                        OGL_bind(bridge_tex, 0);
                        bridge_tex_bound = true;
                    }
                    if (!is_bridge && bridge_tex_bound) {
                        pass.end(n);
                        OGL_bind(drylan_tex, 0);
                        bridge_tex_bound = false;
                    }
                    // The aircraft's own cell is drawn without depth test, so
                    // its roads are never hidden in the ground it rolls on.
                    if (is_close == depth_testing) {
                        pass.end(n);
                        vec_road_state(has_shadow, is_close ? OGL_DEPTH_TEST_OFF : OGL_DEPTH_TEST_ON);
                        depth_testing = !is_close;
                    }
                    // A line cut short in the file has no next node: it ends here.
                    const vec_lin_struct* m = r + 1 < geo.size() ? &geo[r + 1] : nullptr;
                    if (!is_bridge) {
                        pass.open(PRIM_STRIP, n);
                        pass.pair(n);
                    } else if (m) {
                        // Successive spans share one GL_QUADS block, since open() returns at once
                        // when that mode is already set.
                        pass.open(PRIM_QUADS, n);
                        vec_bridge(n, *m, pass.reps, pass.reps + n.data[7]);
                    }
                    // Advanced after drawing, so this node used the old t and the next one starts
                    // where this segment stops.
                    pass.reps += n.data[7];
                    // Tested just for segments in the aircraft's own cell that have a next node; a
                    // hit on a road, trail or railway sets the same surface value.
                    if (is_close && m && net.getting_terrain == 0 &&
                        vec_under_aircraft(n, *m, float(flt[0].dob_x), float(flt[0].dob_z)))
                        env.surf_tex = 156;
                }
            }
        // Closes what a list without an end mark left open, before the next type binds its
        // texture.
        pass.end_plain();
    }
}

// ===========================================================================
// Entry points
// ===========================================================================

void plot_vectors1()
{
    const bool has_shadow = ren.shadow_final_tex > 0;
    const vec_box box = vec_plot_box();
    // Hook 6 is called only when vectors are enabled, and a zero result skips rivers and roads but
    // not the towers below. Rivers must come first: they set the polygon offset of 2, and the road
    // code sets none itself.
    if (stg.drawvectors && AVPDoDrawingHook(6)) {
        vec_draw_rivers(box, has_shadow);
        vec_draw_roads(box, has_shadow);
        OGL_poly_offset(0);
    }
    // Called whatever the settings are, after the offset is back at 0.
    AVPDoDrawingHook(7);
    if (stg.drawvectors) vec_draw_towers(box);
    if (stg.drawvectors && stg.drawcars) vec_move_cars(box);
}

void plot_vectors2()
{
    if (!stg.drawtlines) return;
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_poly_offset(3);
    OGL_bind(370, 0);
    OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, 0.4f, 0);
    glNormal3f(0.0f, 1.0f, 0.0f);

    const vec_box w = vec_window(ren.view_xyz[0], ren.view_xyz[2], 4000.0f);
    // t runs on across lines and cells: the dashes need no restart.
    float reps = 0.0f;
    // The first strip is opened before the loops, so with no nodes at all it is simply closed
    // empty at the end.
    glBegin(GL_QUAD_STRIP);
    bool open = true;
    for (int i = w.i1; i <= w.i2; i++)
        for (int j = w.j1; j <= w.j2; j++) {
            if (!ter_inrange[i][j]) continue;
            for (const vec_lin_struct& n : buc[i][j].vec_taxis) {
                if (!open) glBegin(GL_QUAD_STRIP);
                open = true;
                glTexCoord2f(0.0f, reps);
                glVertex3fv(vec_B(n));
                glTexCoord2f(1.0f, reps);
                glVertex3fv(vec_A(n));
                reps += n.data[7];
                // The last node's pair is already sent. The next strip is begun only when another
                // node turns up, in this cell or a later one.
                if (n.data[8] == -999.0f) {
                    glEnd();
                    open = false;
                }
            }
        }
    if (open) glEnd();
    OGL_poly_offset(0);
}
