// The line-drawing tests: a flat region of 1000 m cells with the viewer at
// the origin (cell 225, 200), every cell of a box marked drawn, a real Mesa
// context looking straight down, and captures that keep the pass-through
// tokens of the state calls and binds (tests/world/vectors/vectors_calls.h).
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "tests/platform/ogl_feedback.h"
#include "tests/world/vectors/vectors_calls.h"
#include "world/world.h"

struct vec_item {
    enum kind_t { PASS,
                  POINT,
                  LINE,
                  POLYGON } kind;
    float pass;
    std::vector<fb_vertex> v;
};

// Node data: A, B, heading, advance, kind, then normal or tower link.
inline vec_lin_struct vec_node(float ax, float az, float bx, float bz, float head, float adv, float kind,
                               float ay = 0.0f, float by = 0.0f)
{
    return vec_lin_struct{{ax, ay, az, bx, by, bz, head, adv, kind, 0.0f, 1.0f, 0.0f}};
}

class VectorsTest : public ::testing::Test {
public:
    static constexpr int VI = 225, VJ = 200;  // the viewer's cell

protected:
    void SetUp() override
    {
        if (!ogl_2d_setup(1024, 768)) GTEST_SKIP() << "no OpenGL";
        set_planet_specs(0);
        env.planet = 0;
        env.lo_x = -225000.0f;
        env.hi_x = 225000.0f;
        env.lo_z = -200000.0f;
        env.hi_z = 200000.0f;
        for (int i = 0; i < REGN_DIM_I; i++)
            for (int j = 0; j < REGN_DIM_J; j++) {
                planexyz[i][j][0] = -225000.0f + 1000.0f * float(i);
                planexyz[i][j][1] = 0.0f;
                planexyz[i][j][2] = 200000.0f - 1000.0f * float(j);
            }
        ren.i1_plot = VI - 20;
        ren.i2_plot = VI + 20;
        ren.j1_plot = VJ - 20;
        ren.j2_plot = VJ + 20;
        for (int i = ren.i1_plot; i <= ren.i2_plot; i++)
            for (int j = ren.j1_plot; j <= ren.j2_plot; j++) ter_inrange[i][j] = 1;
        ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
        ren.shadow_final_tex = 0;
        ren.car_size = 0;
        ren.wat_rgb[0] = 0.1f;
        ren.wat_rgb[1] = 0.2f;
        ren.wat_rgb[2] = 0.3f;
        stg.drawvectors = 1;
        stg.drawtlines = 1;
        stg.drawcars = 1;
        scn.sqr_max_dis_moving = 1852.0f * 1852.0f;
        mnw.prd_FM = 0.05f;
        net.getting_terrain = 0;
        flt[0].i = VI + 10;  // away from everything unless a test moves it
        flt[0].j = VJ + 10;
        flt[0].dob_x = flt[0].dob_z = 0.0;
        env.surf_tex = 7;
        vec_any_car.clear();
        CON_init_randrat();
        vectors_calls = vectors_calls_struct{};
        vectors_calls.mark = true;
        glDisable(GL_CULL_FACE);
        glEnable(GL_COLOR_MATERIAL);  // the program's default: lit colours keep their alpha
        glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
        top_down(0.0f, 0.0f, 4.0f);
    }
    void TearDown() override
    {
        vectors_calls = vectors_calls_struct{};
        for (int i = 0; i < REGN_DIM_I; i++)
            for (int j = 0; j < REGN_DIM_J; j++) {
                buc[i][j] = buc_struct{};
                ter_inrange[i][j] = 0;
            }
        OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_ON);
        OGL_poly_offset(0);
    }

    // Looks straight down on (cx, cz), `mpp` metres a pixel, north up; heights
    // -1000 ... 1000 m come back as the window depth.
    static void top_down(float cx, float cz, float mpp)
    {
        glViewport(0, 0, 1024, 768);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-512.0 * mpp, 512.0 * mpp, -384.0 * mpp, 384.0 * mpp, -1000.0, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);  // looking down: north (-z) up the window
        glTranslatef(-cx, 0.0f, -cz);
        mpp_ = mpp;
        cx_ = cx;
        cz_ = cz;
    }
    // Looks north at (cx, cy), up the window; polygon offsets move only depth,
    // so heights of faces seen edge-on from above come back exactly.
    static void side_on(float cx, float cy, float mpp)
    {
        glViewport(0, 0, 1024, 768);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-512.0 * mpp, 512.0 * mpp, -384.0 * mpp, 384.0 * mpp, -1000.0, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(-cx, -cy, 0.0f);
        mpp_ = mpp;
        cx_ = cx;
        cy_ = cy;
    }
    static float side_y(const fb_vertex& v) { return cy_ + (v.y - 384.0f) * mpp_; }

    // World x, y, z of a captured vertex (from above).
    static float wx(const fb_vertex& v) { return cx_ + (v.x - 512.0f) * mpp_; }
    static float wz(const fb_vertex& v) { return cz_ - (v.y - 384.0f) * mpp_; }
    static float wy(const fb_vertex& v) { return (1.0f - 2.0f * v.z) * 1000.0f; }

    // The cell holding region (x, z).
    static buc_struct& cell_at(float x, float z)
    {
        return buc[int(std::floor((x + 225000.0f) / 1000.0f))][int(std::floor((200000.0f - z) / 1000.0f))];
    }

    template <class F>
    static std::vector<vec_item> capture(F draw)
    {
        static std::vector<GLfloat> buf(1 << 22);
        glFeedbackBuffer(GLsizei(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        const GLint n = glRenderMode(GL_RENDER);
        std::vector<vec_item> out;
        EXPECT_GE(n, 0) << "feedback buffer overflow";
        auto vert = [&](GLint& i) {
            fb_vertex v{buf[i], buf[i + 1], buf[i + 2], buf[i + 3], buf[i + 4], buf[i + 5], buf[i + 6],
                        buf[i + 7] / (buf[i + 10] != 0.0f ? buf[i + 10] : 1.0f),
                        buf[i + 8] / (buf[i + 10] != 0.0f ? buf[i + 10] : 1.0f)};
            i += 11;
            return v;
        };
        for (GLint i = 0; i < n;) {
            const int token = int(buf[i++]);
            vec_item it{vec_item::PASS, 0.0f, {}};
            if (token == GL_PASS_THROUGH_TOKEN) {
                it.pass = buf[i++];
            } else if (token == GL_POINT_TOKEN) {
                it.kind = vec_item::POINT;
                it.v.push_back(vert(i));
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                it.kind = vec_item::LINE;
                it.v.push_back(vert(i));
                it.v.push_back(vert(i));
            } else if (token == GL_POLYGON_TOKEN) {
                it.kind = vec_item::POLYGON;
                const int count = int(buf[i++]);
                for (int k = 0; k < count; k++) it.v.push_back(vert(i));
            } else {
                ADD_FAILURE() << "feedback token " << token;
                break;
            }
            out.push_back(it);
        }
        return out;
    }

    // Every vertex of the capture's polygons (or lines) within the x range.
    static std::vector<fb_vertex> verts_in(const std::vector<vec_item>& cap, vec_item::kind_t kind,
                                           float x0, float x1)
    {
        std::vector<fb_vertex> out;
        for (const vec_item& it : cap)
            if (it.kind == kind)
                for (const fb_vertex& v : it.v)
                    if (wx(v) >= x0 && wx(v) <= x1) out.push_back(v);
        return out;
    }

    static inline float mpp_ = 1.0f, cx_ = 0.0f, cz_ = 0.0f, cy_ = 0.0f;
};
