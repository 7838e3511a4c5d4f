// The frame driver: the passes and drawing phases of a render in their
// order and under their gates, the render count, the panel step's lighting
// and fade, the projection, light 0, fog and the surface reset.
#include "records/rec_atm.h"
#include "tests/render/render_test_support.h"

#include <algorithm>
#include <cmath>

namespace {

using phases_t = std::vector<int>;

TEST_F(RenderTest, PhasesAndPassesFollowTheirGates)
{
    struct Case {
        const char* name;
        int view;
        std::map<int, int> answers;
        int ground;
        phases_t phases;
        std::vector<std::string> passes;
        int frontview;
    };
    const Case cases[] = {
        {"forward without panel", 1525, {}, 1, {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 17, 18}, {"terrain", "cover"}, 1},
        {"phase 2 declined: no terrain, the cover pass still runs", 1525, {{2, 0}}, 1, {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 17, 18}, {"cover"}, 1},
        {"ground out of sight: no phases 4 to 9", 1525, {}, 0, {1, 2, 3, 10, 11, 12, 17, 18}, {"cover"}, 1},
        {"orbit with panel: background and panel", 1520, {}, 0, {1, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {"cover", "background", "panel"}, 0},
        {"forward with panel", 1500, {}, 0, {1, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {"cover", "background", "panel"}, 1},
        {"45 left: background only", 1505, {}, 0, {1, 2, 3, 10, 11, 12, 13, 14, 17, 18}, {"cover", "background"}, 0},
        {"back: background only", 1511, {}, 0, {1, 2, 3, 10, 11, 12, 13, 14, 17, 18}, {"cover", "background"}, 0},
        {"HUD view: windshield only", 1524, {}, 0, {1, 2, 3, 10, 11, 12, 17, 18}, {"cover"}, 1},
        {"tower: neither", 1515, {}, 0, {1, 2, 3, 10, 11, 12, 17, 18}, {"cover"}, 0},
        {"phase 13 declined: no background, 14 still offered", 1520, {{13, 0}}, 0, {1, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {"cover", "panel"}, 0},
        {"phase 15 declined: no panel, 16 still offered", 1500, {{15, 0}}, 0, {1, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {"cover", "background"}, 1},
    };
    frame();  // settles what the colour step remembers of the last render
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ren.view_type_act = c.view;
        ren.view_is_external = (c.view == 1520 || c.view == 1515) ? 1 : 0;
        // the ground is out of sight when the visibility is below the height
        atm.vis_rep = c.ground ? 20000.0f : 10.0f;
        render_calls_reset();
        render_calls.answers = c.answers;
        frame();
        EXPECT_EQ(render_calls.phases, c.phases);
        EXPECT_EQ(render_calls.passes, c.passes);
        EXPECT_EQ(render_calls.frontview, std::vector<int>{c.frontview});
    }
}

// A weapon in flight in the weapon view: the panel step is skipped even
// when a plug-in turns the view into one with a panel from phase 1.
TEST_F(RenderTest, TrackedWeaponSkipsThePanelStep)
{
    for (int fired : {0, 1}) {
        SCOPED_TRACE(fired ? "weapon in flight" : "no weapon");
        ren.view_type_act = 1539;
        ren.view_is_external = 1;
        ren.cockpit_lite_on = 1;
        ren.view_bmp_avail[8] = 1;
        ren.pan_brt = 0.9f;
        veh[0].wpn[3].type = 1;
        veh[0].wpn[3].free_flyer = 1;
        veh[0].wpn[3].action_mode = fired;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.1f;
        render_calls_reset();
        render_calls.at_phase = [](int phase) {
            if (phase == 1) ren.view_type_act = 1500;
        };
        frame();
        EXPECT_EQ(ren.wpn_to_track, fired ? 3 : -1);
        for (int p = 13; p <= 16; p++) EXPECT_EQ(render_calls.count(p), fired ? 0 : 1) << "phase " << p;
        EXPECT_EQ(render_calls.called("panel"), !fired);
        EXPECT_EQ(render_calls.count(18), 1) << "the overlay still runs";
        // the cockpit light raises the factors only in the panel step
        EXPECT_FLOAT_EQ(r_manual_lighting, fired ? 0.75f : 0.9f);
    }
}

TEST_F(RenderTest, RendersPerFrameFollowTheProjectionCount)
{
    const struct {
        int elum;
        int renders;
    } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elum);
        ren.elum_renders = c.elum;
        render_calls_reset();
        const unsigned serial = scene_frame_serial;
        frame();
        EXPECT_EQ(render_calls.count(1), c.renders);
        EXPECT_EQ(render_calls.count(18), c.renders) << "every render has its overlay";
        EXPECT_EQ(scene_frame_serial, serial + 1) << "one frame, however many renders";
    }
    // a plug-in that raises the count from a phase of the first render
    ren.elum_renders = 1;
    render_calls_reset();
    render_calls.at_phase = [](int phase) {
        if (phase == 1 && ren.elum_renders == 1) ren.elum_renders = 2;
    };
    frame();
    EXPECT_EQ(render_calls.count(1), 2);
}

TEST_F(RenderTest, PanelLightingAndFade)
{
    struct Case {
        const char* name;
        int lite_on, lit_panel, trans;
        float start;
        float at_panel[3];
        float alpha;
    };
    const Case cases[] = {
        {"lit panel picture", 1, 1, 0, 0.1f, {0.9f, 0.9f, 0.9f}, 1.0f},
        {"red panel light", 1, 0, 0, 0.1f, {0.72f, 0.18f, 0.18f}, 1.0f},
        {"red light under a brighter scene", 1, 0, 0, 0.5f, {0.72f, 0.5f, 0.5f}, 1.0f},
        {"cockpit lights off", 0, 1, 0, 0.1f, {0.1f, 0.1f, 0.1f}, 1.0f},
        {"transparent panel", 0, 0, 1, 0.3f, {0.3f, 0.3f, 0.3f}, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ren.view_type_act = 1500;
        // the scene's light from the tables, the cockpit lights by the power
        for (auto* t : {ren.raw_sun_amb, ren.raw_sun_dir}) std::fill(&t[0][0][0], &t[0][0][0] + 5 * 512 * 3, c.start);
        flt[0].ENGN_bat_volt[0] = c.lite_on ? 1.0f : 0.0f;
        ren.view_bmp_avail[8] = c.lit_panel;
        ren.trans_panel = c.trans;
        ren.pan_brt = 0.9f;
        render_calls_reset();
        frame();
        EXPECT_EQ(ren.cockpit_lite_on, c.lite_on);
        for (int k = 0; k < 3; k++) EXPECT_NEAR(render_calls.lit_at_15[k], c.at_panel[k], 1e-6f) << k;
        EXPECT_FLOAT_EQ(render_calls.alpha_at_15, c.alpha);
        EXPECT_FLOAT_EQ(ren.current_alpha, 1.0f) << "back to opaque after the panel";
        // after the frame every factor is at least 0.75
        EXPECT_FLOAT_EQ(r_manual_lighting, std::max(c.at_panel[0], 0.75f));
        EXPECT_FLOAT_EQ(g_manual_lighting, std::max(c.at_panel[1], 0.75f));
        EXPECT_FLOAT_EQ(b_manual_lighting, std::max(c.at_panel[2], 0.75f));
    }
}

// The far clip plane lies 5 % beyond the sky's radius, the diagonal of the
// far distance but at least a nautical mile; near the ground with the clouds
// far above, the far distance and the fog end are the visibility.
TEST_F(RenderTest, ProjectionFogAndLight)
{
    const struct {
        float far_dis, far_clip;
    } cases[] = {{500.0f, 1.05f * 1852.0f}, {1069.0f, 1.05f * 1852.0f}, {20000.0f, 1.05f * std::sqrt(3.0f) * 20000.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.far_dis);
        atm.vis_rep = c.far_dis;
        render_calls_reset();
        frame();
        ASSERT_EQ(render_calls.viewports.size(), 2u);
        const render_viewport_call& v3 = render_calls.viewports[0];
        EXPECT_EQ(v3.dims, 3);
        EXPECT_NEAR(v3.far_clip, c.far_clip, 1e-3f * c.far_clip);
        EXPECT_FLOAT_EQ(v3.x1_rat, -0.5f);
        EXPECT_FLOAT_EQ(v3.x2_rat, 0.5f);
        EXPECT_EQ(render_calls.viewports[1].dims, 2) << "the panel and overlay draw in 2-D";
        GLfloat start = 0, end = 0;
        glGetFloatv(GL_FOG_START, &start);
        glGetFloatv(GL_FOG_END, &end);
        EXPECT_NEAR(start, 0.1f * c.far_dis, 1e-3f);
        EXPECT_NEAR(end, c.far_dis, 1e-3f);
    }

    // light 0: the colour step's colours, and its direction (the sun straight
    // overhead) seen from a cockpit pitched 30 degrees up
    for (int c = 0; c < 5; c++)
        for (int r = 0; r < 512; r++)
            for (int k = 0; k < 3; k++) {
                ren.raw_sun_amb[c][r][k] = 0.5f + 0.1f * float(k);
                ren.raw_sun_dir[c][r][k] = 0.6f + 0.1f * float(k);
            }
    flt[0].the = 30.0f;
    flt[0].sin_the = 0.5f;
    flt[0].cos_the = std::sqrt(0.75f);
    frame();
    GLfloat amb[4], dif[4], pos[4];
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glGetLightfv(GL_LIGHT0, GL_POSITION, pos);
    EXPECT_FLOAT_EQ(amb[1], ren.lgt_amb[1]);
    EXPECT_NEAR(amb[1], 0.6f * 0.4f, 0.01f) << "0.4 of the ambient table near sea level";
    EXPECT_FLOAT_EQ(amb[3], 1.0f);
    EXPECT_FLOAT_EQ(dif[2], ren.lgt_dir[2]);
    EXPECT_NEAR(dif[2], 0.8f * 0.6f, 0.01f);
    EXPECT_NEAR(pos[0], 0.0f, 1e-5f);
    EXPECT_NEAR(pos[1], std::sqrt(0.75f), 1e-5f);
    EXPECT_NEAR(pos[2], -0.5f, 1e-5f) << "up leans back, away from the look direction";
    EXPECT_FLOAT_EQ(pos[3], 0.0f) << "a directional light";
}

TEST_F(RenderTest, SurfaceRecordResetBeforeTheWorldPasses)
{
    for (int outside : {0, 1}) {
        SCOPED_TRACE(outside ? "terrain from outside" : "own terrain");
        net.getting_terrain = outside;
        ren.ground_is_vis = 0;
        env.roughness = 0.7f;
        env.rwy_wrl_over = 3;
        env.surf_tex = 12;
        env.over_carr = env.over_frig = env.over_obs = 1;
        frame();
        EXPECT_FLOAT_EQ(env.roughness, 0.0f);
        EXPECT_EQ(env.rwy_wrl_over, -999);
        EXPECT_EQ(env.surf_tex, outside ? 12 : 49);
        EXPECT_EQ(env.over_carr + env.over_frig + env.over_obs, 0);
    }
}

TEST_F(RenderTest, RainPassOnlyWithPrecipitation)
{
    const struct {
        float rain, snow;
        bool drawn;
    } cases[] = {{0.0f, 0.0f, false}, {0.3f, 0.0f, true}, {0.0f, 0.1f, true}};
    for (const auto& c : cases) {
        atm.rain_rat_amb = c.rain;
        atm.snow_rat_amb = c.snow;
        render_calls_reset();
        frame();
        EXPECT_EQ(render_calls.called("rain"), c.drawn) << c.rain << " " << c.snow;
    }
}

}  // namespace
