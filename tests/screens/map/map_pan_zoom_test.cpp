// The pan and zoom codes on the local map, the region and planet views and
// the cameras of the flight.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/screens/map/map_fixture.h"

namespace {

class PanZoom : public ::testing::Test {
protected:
    void SetUp() override
    {
        map_fixture_grid(0);
        map_fixture_view();
        mnw.prd_FM = 0.02f;
        mnw.look_up_mode = 1;
        ren.view_type_act = 1500;
        ren.circ_dist = 50.0f;
        ren.circ_psi_rad = 0.0f;
        ren.circ_the_rad = 0.0f;
        ren.plan_zoom = 20.0f;
        ren.zoom_req = 2.0f;
        ren.spot_x = ren.spot_y = ren.spot_z = 0.0f;
    }
    static float dz_env() { return env.hi_z - env.lo_z; }
    static float dx_env() { return env.hi_x - env.lo_x; }
    // the world point at the centre of the map rectangle
    static void centre(float* x, float* z)
    {
        *x = mnw.map_os_x + (mnw.map_x2_pix - mnw.map_x1_pix) * 0.5f / mnw.map_pix_per_meter;
        *z = mnw.map_os_z - (mnw.map_y2_pix - mnw.map_y1_pix) * 0.5f / mnw.map_pix_per_meter;
    }
};

TEST_F(PanZoom, MapZoomStepsAndLimits)
{
    // zoom in is taken up to 5000 and so never passes 5500
    mnw.map_zoom = 4999.0f;
    handle_pan_zoom(PZ_ZOOM_IN);
    EXPECT_FLOAT_EQ(mnw.map_zoom, 4999.0f * 1.1f);
    handle_pan_zoom(PZ_ZOOM_IN);
    EXPECT_FLOAT_EQ(mnw.map_zoom, 4999.0f * 1.1f);

    // zoom out at 1 shows the whole region again from its south-west corner,
    // wherever the view was panned
    mnw.map_zoom = 1.0f;
    mnw.map_os_x = 1234.0f;
    mnw.map_os_z = -5678.0f;
    handle_pan_zoom(PZ_ZOOM_OUT);
    EXPECT_EQ(mnw.map_zoom, 1.0f);
    EXPECT_EQ(mnw.map_os_x, env.lo_x);
    EXPECT_EQ(mnw.map_os_z, env.hi_z);

    // in and out again: the same zoom, the same world point in the middle
    for (int code : {PZ_ZOOM_IN, PZ_FINE_ZOOM_IN}) {
        mnw.map_zoom = 3.0f;
        mnw.map_pix_per_meter = 3.0f * 686.0f / dz_env();
        mnw.map_os_x = -20000.0f;
        mnw.map_os_z = 30000.0f;
        float cx0, cz0, cx1, cz1;
        centre(&cx0, &cz0);
        handle_pan_zoom(code);
        EXPECT_GT(mnw.map_zoom, 3.0f);
        centre(&cx1, &cz1);
        EXPECT_NEAR(cx1, cx0, 0.05f);
        EXPECT_NEAR(cz1, cz0, 0.05f);
        handle_pan_zoom(code == PZ_ZOOM_IN ? PZ_ZOOM_OUT : PZ_FINE_ZOOM_OUT);
        EXPECT_NEAR(mnw.map_zoom, 3.0f, 1e-5f);
        centre(&cx1, &cz1);
        EXPECT_NEAR(cx1, cx0, 0.05f);
        EXPECT_NEAR(cz1, cz0, 0.05f);
    }
}

TEST_F(PanZoom, MapPansByATenthOfTheRegionOnScreen)
{
    struct Case {
        int code;
        float zoom;
        float want_dx, want_dz;  // in region z extents
    } cases[] = {
        {PZ_RIGHT, 1.0f, 0.1f, 0.0f},
        {PZ_RIGHT, 10.0f, 0.01f, 0.0f},
        {PZ_FINE_RIGHT, 1.0f, 0.01f, 0.0f},
        {PZ_LEFT, 2.0f, -0.05f, 0.0f},
        {PZ_FINE_LEFT, 1.0f, -0.01f, 0.0f},
        {PZ_UP, 1.0f, 0.0f, -0.1f},
        {PZ_FINE_UP, 10.0f, 0.0f, -0.001f},
        {PZ_DOWN, 4.0f, 0.0f, 0.025f},
        {PZ_FINE_DOWN, 1.0f, 0.0f, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        mnw.map_zoom = c.zoom;
        mnw.map_os_x = 1000.0f;
        mnw.map_os_z = 2000.0f;
        handle_pan_zoom(c.code);
        EXPECT_EQ(mnw.map_zoom, c.zoom);
        EXPECT_NEAR(mnw.map_os_x - 1000.0f, c.want_dx * dz_env(), 0.01f);
        EXPECT_NEAR(mnw.map_os_z - 2000.0f, c.want_dz * dz_env(), 0.01f);
    }

    // the view's corner stops one region extent outside the region
    mnw.map_zoom = 1.0f;
    for (int k = 0; k < 100; k++) {
        handle_pan_zoom(PZ_LEFT);
        handle_pan_zoom(PZ_UP);
    }
    EXPECT_EQ(mnw.map_os_x, env.lo_x - dx_env());
    EXPECT_EQ(mnw.map_os_z, env.lo_z - dz_env());
    for (int k = 0; k < 100; k++) {
        handle_pan_zoom(PZ_RIGHT);
        handle_pan_zoom(PZ_DOWN);
    }
    EXPECT_EQ(mnw.map_os_x, env.hi_x + dx_env());
    EXPECT_EQ(mnw.map_os_z, env.hi_z + dz_env());
}

TEST_F(PanZoom, MapWithoutRegionOrScaleStaysSound)
{
    // no region loaded: no step, and nothing divides by its zero extent
    env.lo_x = env.hi_x = 0.0f;
    env.lo_z = env.hi_z = 0.0f;
    mnw.map_zoom = 0.5f;
    mnw.map_os_x = 7.0f;
    mnw.map_os_z = 8.0f;
    for (int code : {PZ_ZOOM_IN, PZ_ZOOM_OUT, PZ_RIGHT, PZ_UP}) handle_pan_zoom(code);
    EXPECT_EQ(mnw.map_zoom, 0.5f);
    EXPECT_EQ(mnw.map_os_x, 7.0f);
    EXPECT_EQ(mnw.map_os_z, 8.0f);

    // a zoom before the map has been drawn (no scale yet) still zooms about
    // the middle of the view
    map_fixture_grid(0);
    map_fixture_view();
    mnw.map_zoom = 2.0f;
    mnw.map_pix_per_meter = 2.0f * 686.0f / dz_env();
    float cx0, cz0;
    centre(&cx0, &cz0);
    mnw.map_pix_per_meter = 0.0f;
    handle_pan_zoom(PZ_ZOOM_IN);
    float cx1, cz1;
    centre(&cx1, &cz1);
    EXPECT_TRUE(std::isfinite(mnw.map_os_x) && std::isfinite(mnw.map_os_z));
    EXPECT_NEAR(cx1, cx0, 0.05f);
    EXPECT_NEAR(cz1, cz0, 0.05f);
}

TEST_F(PanZoom, CirclingViewsTurnAtTheirRate)
{
    mnw.top_win = 0;
    ren.view_type_act = 1518;
    const float two_pi = 2.0f * con.pi;
    // right turns at 0.4 rad/s (with Shift at 4) and wraps below 0
    handle_pan_zoom(PZ_RIGHT);
    EXPECT_FLOAT_EQ(ren.circ_psi_rad, two_pi - 0.4f * 0.02f);
    ren.circ_psi_rad = 1.0f;
    handle_pan_zoom(PZ_FINE_RIGHT);
    EXPECT_FLOAT_EQ(ren.circ_psi_rad, 1.0f - 4.0f * 0.02f);
    handle_pan_zoom(PZ_FINE_LEFT);
    EXPECT_FLOAT_EQ(ren.circ_psi_rad, 1.0f);
    ren.circ_psi_rad = two_pi - 0.001f;
    handle_pan_zoom(PZ_LEFT);
    EXPECT_NEAR(ren.circ_psi_rad, 0.007f, 1e-5f);
    // exactly 2 pi stays
    ren.circ_psi_rad = two_pi;
    mnw.prd_FM = 0.0f;
    handle_pan_zoom(PZ_LEFT);
    EXPECT_EQ(ren.circ_psi_rad, two_pi);
    mnw.prd_FM = 0.02f;

    // the pitch stops at +-0.45 pi
    ren.circ_the_rad = 0.45f * con.pi - 0.001f;
    handle_pan_zoom(PZ_UP);
    EXPECT_EQ(ren.circ_the_rad, 0.45f * con.pi);
    ren.circ_the_rad = -0.45f * con.pi + 0.001f;
    handle_pan_zoom(PZ_FINE_DOWN);
    EXPECT_EQ(ren.circ_the_rad, -0.45f * con.pi);

    // the zoom codes move the camera in and out by 4 prd_FM
    handle_pan_zoom(PZ_ZOOM_IN);
    EXPECT_FLOAT_EQ(ren.circ_dist, 50.0f * (1.0f - 4.0f * 0.02f));
    ren.circ_dist = 50.0f;
    handle_pan_zoom(PZ_ZOOM_OUT);
    EXPECT_FLOAT_EQ(ren.circ_dist, 50.0f * (1.0f + 4.0f * 0.02f));
    EXPECT_EQ(ren.zoom_req, 2.0f);
    EXPECT_EQ(mnw.look_up_mode, 1);
}

TEST_F(PanZoom, PlanetViewZoomsWithin7And70)
{
    for (int win : {17, 18}) {
        SCOPED_TRACE(win);
        mnw.top_win = win;
        ren.plan_zoom = 20.0f;
        handle_pan_zoom(PZ_ZOOM_IN);
        EXPECT_FLOAT_EQ(ren.plan_zoom, 21.0f);
        handle_pan_zoom(PZ_ZOOM_OUT);
        EXPECT_FLOAT_EQ(ren.plan_zoom, 20.0f);
        for (int k = 0; k < 100; k++) handle_pan_zoom(PZ_ZOOM_IN);
        EXPECT_EQ(ren.plan_zoom, 70.0f);
        for (int k = 0; k < 100; k++) handle_pan_zoom(PZ_ZOOM_OUT);
        EXPECT_EQ(ren.plan_zoom, 7.0f);
        ren.circ_psi_rad = 1.0f;
        handle_pan_zoom(PZ_LEFT);
        EXPECT_FLOAT_EQ(ren.circ_psi_rad, 1.008f);
        EXPECT_EQ(ren.circ_dist, 50.0f);
    }
}

TEST_F(PanZoom, SpotAndRunwayCamerasMove)
{
    mnw.top_win = 0;
    mnw.prd_FM = 0.5f;
    ren.cos_final_psi = 0.6f;
    ren.sin_final_psi = 0.8f;
    ren.cos_final_the = 0.5f;
    struct Case {
        int view, code;
        float dx, dy, dz;
    } cases[] = {
        // runway view: x factors 4 and 10, z factors 2 and 8; the height stays
        {1516, PZ_LEFT, -0.6f * 4 * 0.5f, 0, -0.8f * 2 * 0.5f},
        {1516, PZ_RIGHT, 0.6f * 4 * 0.5f, 0, 0.8f * 2 * 0.5f},
        {1516, PZ_UP, 0.8f * 4 * 0.5f, 0, -0.6f * 2 * 0.5f},
        {1516, PZ_DOWN, -0.8f * 4 * 0.5f, 0, 0.6f * 2 * 0.5f},
        {1516, PZ_FINE_LEFT, -0.6f * 10 * 0.5f, 0, -0.8f * 8 * 0.5f},
        {1516, PZ_FINE_RIGHT, 0.6f * 10 * 0.5f, 0, 0.8f * 8 * 0.5f},
        {1516, PZ_FINE_UP, 0.8f * 10 * 0.5f, 0, -0.6f * 8 * 0.5f},
        {1516, PZ_FINE_DOWN, -0.8f * 10 * 0.5f, 0, 0.6f * 8 * 0.5f},
        // spot view: 50 m/s sideways at the camera's pitch, up and down
        {1521, PZ_LEFT, -0.6f * 50 * 0.5f * 0.5f, 0, -0.8f * 50 * 0.5f * 0.5f},
        {1521, PZ_RIGHT, 0.6f * 50 * 0.5f * 0.5f, 0, 0.8f * 50 * 0.5f * 0.5f},
        {1521, PZ_UP, 0, 0.5f * 50 * 0.5f, 0},
        {1521, PZ_DOWN, 0, -0.5f * 50 * 0.5f, 0},
        // a fine code means nothing to the spot view
        {1521, PZ_FINE_LEFT, 0, 0, 0},
        {1521, PZ_FINE_UP, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.view) + " " + std::to_string(c.code));
        ren.view_type_act = c.view;
        ren.spot_x = ren.spot_y = ren.spot_z = 0.0f;
        handle_pan_zoom(c.code);
        EXPECT_FLOAT_EQ(ren.spot_x, c.dx);
        EXPECT_FLOAT_EQ(ren.spot_y, c.dy);
        EXPECT_FLOAT_EQ(ren.spot_z, c.dz);
        EXPECT_EQ(ren.zoom_req, 2.0f);
        EXPECT_EQ(ren.circ_psi_rad, 0.0f);
        EXPECT_EQ(mnw.look_up_mode, 1);
    }
}

TEST_F(PanZoom, CameraZoomAndPanelScroll)
{
    mnw.top_win = 0;
    for (int view : {1500, 1516, 1521, 1501}) {
        SCOPED_TRACE(view);
        ren.view_type_act = view;
        ren.zoom_req = 2.0f;
        handle_pan_zoom(PZ_ZOOM_IN);
        EXPECT_EQ(ren.zoom_req, 3.0f);
        handle_pan_zoom(PZ_ZOOM_OUT);
        EXPECT_EQ(ren.zoom_req, 2.25f);  // not the reciprocal
    }

    // the panel scroll steps only in the cockpit views with a panel picture
    struct Case {
        int view, start;
        int codes[3];
        int want;
    } cases[] = {
        {1500, 1, {PZ_UP, PZ_UP, PZ_UP}, 0},
        {1500, 1, {PZ_DOWN, PZ_DOWN, PZ_DOWN}, 2},
        {1505, 1, {PZ_UP, 0, 0}, 0},
        {1511, 0, {PZ_DOWN, 0, 0}, 1},
        {1508, 2, {PZ_UP, PZ_DOWN, PZ_DOWN}, 2},
        {1501, 1, {PZ_UP, 0, 0}, 1},
        {1518, 1, {PZ_UP, PZ_DOWN, 0}, 1},
        {1521, 1, {PZ_UP, 0, 0}, 1},
        {1516, 1, {PZ_DOWN, 0, 0}, 1},
        {1500, 1, {PZ_FINE_UP, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        ren.view_type_act = c.view;
        mnw.look_up_mode = c.start;
        for (int code : c.codes)
            if (code) handle_pan_zoom(code);
        EXPECT_EQ(mnw.look_up_mode, c.want);
    }
}

TEST_F(PanZoom, CodesOutsideTheirTargetChangeNothing)
{
    // window 4 has no map and no camera; a zoom code on the map moves no camera
    auto fields = [] {
        return std::vector<float>{mnw.map_zoom, mnw.map_os_x, mnw.map_os_z, mnw.map_pix_per_meter,
                                  float(mnw.look_up_mode), ren.zoom_req, ren.plan_zoom, ren.circ_dist,
                                  ren.circ_psi_rad, ren.circ_the_rad, ren.spot_x, ren.spot_y, ren.spot_z};
    };
    for (int win : {4, 16}) {
        SCOPED_TRACE(win);
        mnw.top_win = win;
        mnw.map_zoom = 2.0f;
        mnw.map_os_x = 100.0f;
        mnw.map_os_z = 200.0f;
        const std::vector<float> before = fields();
        for (int code : {PZ_ZOOM_IN, PZ_ZOOM_OUT, PZ_LEFT, PZ_UP, PZ_FINE_RIGHT}) {
            handle_pan_zoom(code);
            const std::vector<float> now = fields();
            const std::size_t from = win == 4 ? 0 : 4;  // the map's own fields move on the map
            for (std::size_t k = from; k < now.size(); k++) EXPECT_EQ(now[k], before[k]) << code << " field " << k;
        }
    }
}

}  // namespace
