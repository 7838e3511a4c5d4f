// The recorded flight path in the scene, seen from above through
// feedback: the modes, the line's split at empty slots and its colours, the
// drop lines' spacing in time, the sheet's opacity with the viewing angle
// and the event tubes.
#include <cmath>

#include "records/rec_path.h"
#include "tests/render/effects_test_support.h"

namespace {

constexpr float HALF = 1024.0f;  // m from the middle of the window to its edges

class Path : public EffectsTest {
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        if (IsSkipped()) return;
        kept_.keep(pat);
        for (snap_struct& s : pat.snap) s.chr_dat[0] = 0;
        pat.evnt.clear();
        ren.show_path = 1;
    }

    // Slot i live at local (x, y, z) with recorded time t.
    static void live(int i, float x, float y, float z, float t)
    {
        snap_struct& s = pat.snap[i];
        s.chr_dat[0] = 1;
        double lat, lon, ele;  // the record is packed: no pointers into it
        xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
        s.lat_lon_ele[0] = lat, s.lat_lon_ele[1] = lon, s.lat_lon_ele[2] = ele;
        s.lcl_tot_time[1] = t;
    }

    static std::vector<fb_prim> draw()
    {
        top_down(HALF);
        return fb_capture([] { plot_flight_path_3d(); });
    }

    // Window position of local x, z from above.
    static float win_x(float x) { return (x / HALF * 0.5f + 0.5f) * float(WIN); }
    static float win_y(float z) { return (-z / HALF * 0.5f + 0.5f) * float(WIN); }
    static float metres(float px) { return px / float(WIN) * 2.0f * HALF; }

    static bool is_red(const fb_vertex& v) { return fb_near(v.g, 0.2f); }
};

TEST_F(Path, EachModeDrawsItsParts)
{
    for (int i = 0; i < 10; i++) live(i, -500.0f + 100.0f * float(i), 300.0f, 40.0f * float(i % 2), 0.5f * float(i));
    struct Case {
        int mode;
        int path_lines, drop_lines;
        bool sheet;
    } cases[] = {{0, 0, 0, false}, {4, 0, 0, false}, {1, 9, 0, false}, {5, 9, 0, false}, {2, 9, 3, false}, {6, 9, 3, false}, {3, 9, 0, true}, {7, 9, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ren.show_path = c.mode;
        glEnable(GL_CULL_FACE);
        const std::vector<fb_prim> drawn = draw();
        int path = 0, drops = 0;
        for (const fb_prim& l : of_kind(drawn, fb_prim::LINE)) {
            const bool vertical = fb_near(l.v[0].x, l.v[1].x, 0.01f) && fb_near(l.v[0].y, l.v[1].y, 0.01f);
            (vertical ? drops : path)++;
        }
        EXPECT_EQ(path, c.path_lines);
        EXPECT_EQ(drops, c.drop_lines);
        EXPECT_EQ(!of_kind(drawn, fb_prim::POLYGON).empty(), c.sheet);
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        GLint shade = 0;
        glGetIntegerv(GL_SHADE_MODEL, &shade);
        EXPECT_EQ(shade, GL_SMOOTH);
    }
}

TEST_F(Path, AnEmptySlotSplitsTheLineAndItNeverWrapsRound)
{
    const int slots[] = {0, 1, 2, 3, 4, 6, 7, 8, 5998, 5999};
    auto x_of = [](int i) { return i < 3000 ? -900.0f + 100.0f * float(i) : -900.0f + float(i - 5990) * 30.0f; };
    for (int i : slots) live(i, x_of(i), 300.0f, 0.0f, float(i));
    const std::vector<fb_prim> lines = of_kind(draw(), fb_prim::LINE);
    const int expect[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {6, 7}, {7, 8}, {5998, 5999}};
    ASSERT_EQ(lines.size(), 7u);
    for (const auto& e : expect) {
        SCOPED_TRACE(e[0]);
        int hits = 0;
        for (const fb_prim& l : lines) {
            if (!fb_near(l.v[0].x, win_x(x_of(e[0])), 0.01f) || !fb_near(l.v[1].x, win_x(x_of(e[1])), 0.01f)) continue;
            hits++;
            // flat shading shows each segment in its later slot's colour:
            // every third red
            EXPECT_EQ(is_red(l.v[1]), e[1] % 3 == 0);
            EXPECT_EQ(is_red(l.v[0]), e[0] % 3 == 0);
            EXPECT_NEAR(l.v[1].a, 0.5f, 1e-5f);
        }
        EXPECT_EQ(hits, 1);
    }
}

TEST_F(Path, DropLinesComeAtMostOnceASecondOfRecordedTime)
{
    ren.show_path = 2;
    const float times[] = {0.0f, 0.5f, 1.0f, 1.4f, 1.6f, 2.7f, 2.9f, 3.0f, 3.8f};
    const int n = int(sizeof times / sizeof times[0]);
    for (int i = 0; i < n; i++) live(i, -400.0f + 100.0f * float(i), 300.0f, 50.0f * float(i), times[i]);
    std::vector<int> dropped;
    for (const fb_prim& l : of_kind(draw(), fb_prim::LINE)) {
        if (!fb_near(l.v[0].x, l.v[1].x, 0.01f)) continue;
        const int i = int(std::lround((metres(l.v[0].x - float(WIN) / 2.0f) + 400.0f) / 100.0f));
        dropped.push_back(i);
        EXPECT_NEAR(l.v[0].a, 0.5f, 1e-5f);
        EXPECT_FALSE(is_red(l.v[0]));
    }
    EXPECT_EQ(dropped, (std::vector<int>{1, 4, 5, 8}));
}

TEST_F(Path, TheSheetIsStrongSeenEdgeOnAndFaintBroadside)
{
    ren.show_path = 3;
    // one segment heading north (towards -z), then a gap
    live(100, 0.0f, 500.0f, 0.0f, 1.0f);
    live(101, 0.0f, 500.0f, -200.0f, 2.0f);
    struct Case {
        float camera_psi, alpha;
    } cases[] = {{0.0f, 0.64f}, {180.0f, 0.64f}, {360.0f, 0.64f}, {-180.0f, 0.64f}, {90.0f, 0.04f}, {-90.0f, 0.04f}, {45.0f, 0.25f}, {150.0f, 0.36f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera_psi);
        ren.final_psi = c.camera_psi;
        top_down(HALF);
        glRotatef(20.0f, 0.0f, 0.0f, 1.0f);  // tilt the view so the upright sheet has an area
        glRotatef(30.0f, 1.0f, 0.0f, 0.0f);
        const std::vector<fb_prim> polys = of_kind(fb_capture([] { plot_flight_path_3d(); }), fb_prim::POLYGON);
        ASSERT_FALSE(polys.empty());
        for (const fb_prim& p : polys)
            for (const fb_vertex& v : p.v) {
                EXPECT_NEAR(v.a, c.alpha, 1e-4f);
                EXPECT_NEAR(v.r, col_rgb[15][0], 1e-5f);
            }
    }
}

TEST_F(Path, TubesNeedThreeLiveSlotsInsideAnEvent)
{
    ren.show_path = 1;
    struct Case {
        const char* what;
        std::vector<int> slots;
        float event[2];
        int tubes;
    } cases[] = {
        {"before a gap", {10, 11, 12, 13}, {0.0f, 1e5f}, 2},
        {"the event ends", {10, 11, 12, 13, 14}, {10.0f, 11.0f}, 1},
        {"round the end of the ring", {5998, 5999, 0, 1}, {0.0f, 1e5f}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (snap_struct& s : pat.snap) s.chr_dat[0] = 0;
        // along +x, 100 m apart in ring order, the time the slot's number
        for (size_t n = 0; n < c.slots.size(); n++)
            live(c.slots[n], -200.0f + 100.0f * float(n), 300.0f, 0.0f, float(c.slots[n]));
        pat.evnt.assign(1, evnt_struct{c.event[0], c.event[1]});
        const std::vector<fb_prim> polys = of_kind(draw(), fb_prim::POLYGON);
        int verts = 0;
        float xmin = 1e9f, xmax = -1e9f;
        for (const fb_prim& p : polys)
            for (const fb_vertex& v : p.v) {
                verts++;
                EXPECT_TRUE(is_red(v));
                // 10 m across: 5 m either side of the path, which runs along z = 0
                EXPECT_LE(std::fabs(metres(v.y - float(WIN) / 2.0f)), 5.0f + 0.01f);
                xmin = std::fmin(xmin, metres(v.x - float(WIN) / 2.0f));
                xmax = std::fmax(xmax, metres(v.x - float(WIN) / 2.0f));
            }
        // four faces a tube; a face is one quad or two triangles
        const int per_face = !polys.empty() && polys[0].v.size() == 3 ? 6 : 4;
        EXPECT_EQ(verts, c.tubes * 4 * per_face);
        // the tubes run from the first slot to the end of the last one drawn
        EXPECT_NEAR(xmin, -200.0f, 0.5f);
        EXPECT_NEAR(xmax, -200.0f + 100.0f * float(c.tubes), 0.5f);
    }
}

}  // namespace
