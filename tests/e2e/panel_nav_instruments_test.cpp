// The heading and navigation instruments of the light single and the
// airliner in the forward cockpit view, end to end: with the flight held, the
// cards' turn read from the frame's pixels against each card's own picture
// unturned, the needles, bugs and balls from the frame's captured quads; and
// in a short live run the ADF needle against the bundled beacon's geodesic
// bearing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/instruments/instruments.h"
#include "panel/panel.h"
#include "platform/platform.h"
#include "records/rec_navdb.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "tests/panel/panel_test_support.h"

namespace {

// Every overlay quad routine `draw` gives slot i as the panel pass hands it
// the slot, in slot pixels from its origin, and the slot's scale.
std::vector<pt_quad> nav_slot_quads(int i, void (*draw)(), float* scale)
{
    auto q = fh_as_slot(i, [&] { return pt_quads(fb_capture(draw)); });
    float ox, oy;
    fh_slot_origin(i, &ox, &oy);
    for (pt_quad& p : q) {
        p.cx -= ox;
        p.cy -= oy;
    }
    *scale = veh[0].ins_size[i] * mnw.xy_scale;
    return q;
}

// The quads of slot i's needle sheet (layer 2) showing frame f of n.
std::vector<pt_quad> nav_frames(const std::vector<pt_quad>& q, int i, int f, int n)
{
    const int t = PANEL_OVERLAY_TEX + VEH_INS + i;
    const float w = ren.tex_dx_vis[t] / (float)n / ren.tex_dx_tot[t];
    std::vector<pt_quad> out;
    for (const pt_quad& p : q)
        if (std::fabs(p.s1 - p.s0 - w) < 1e-5f && std::lround(p.s0 / w) == f &&
            std::fabs(p.t1 - p.t0 - ren.tex_dy_vis[t] / ren.tex_dy_tot[t]) < 1e-5f)
            out.push_back(p);
    return out;
}

float nav_off(float got, float want) { return std::remainder(got - want, 360.0f); }

// The frame with slot i's card alone (its needles, bezel and digits hidden).
std::vector<unsigned char> nav_card_only(int i)
{
    float keep[3];
    for (int k = 0; k < 3; k++) {
        const int t = PANEL_OVERLAY_TEX + VEH_INS * (k + 1) + i;
        keep[k] = ren.tex_dx_vis[t];
        ren.tex_dx_vis[t] = 0.0f;
    }
    auto px = fh_grab();
    for (int k = 0; k < 3; k++) ren.tex_dx_vis[PANEL_OVERLAY_TEX + VEH_INS * (k + 1) + i] = keep[k];
    return px;
}

// How far (degrees clockwise) the card of slot i in `turned` stands from the
// same card in `level`: the turn of `level` about the card's centre (cx, cy
// slot pixels) that agrees best with `turned` over the card's disc.
float nav_card_turn(int i, float cx, float cy, const std::vector<unsigned char>& turned,
                    const std::vector<unsigned char>& level)
{
    float ox, oy;
    fh_slot_origin(i, &ox, &oy);
    ox += cx * veh[0].ins_size[i] * mnw.xy_scale;
    oy += cy * veh[0].ins_size[i] * mnw.xy_scale;
    const float r = 0.45f * ren.tex_dy_vis[PANEL_OVERLAY_TEX + i] * veh[0].ins_size[i] * mnw.xy_scale;
    // luminance softened over 3 x 3 pixels, so that thin marks overlap
    // though the two pictures fall on the pixel grid differently
    auto soft = [](const std::vector<unsigned char>& px) {
        std::vector<float> out(px.size() / 3, 0.0f);
        for (int y = 1; y < FH_SCREEN_H - 1; y++)
            for (int x = 1; x < FH_SCREEN_W - 1; x++) {
                float sum = 0;
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++) {
                        const unsigned char* c = &px[((size_t)(y + dy) * FH_SCREEN_W + x + dx) * 3];
                        sum += (float)c[0] + c[1] + c[2];
                    }
                out[(size_t)y * FH_SCREEN_W + x] = sum / 9.0f;
            }
        return out;
    };
    const std::vector<float> ta = soft(turned), la = soft(level);
    auto at = [](const std::vector<float>& img, float x, float y) {
        const int x0 = (int)std::floor(x), y0 = (int)std::floor(y);
        if (x0 < 0 || y0 < 0 || x0 + 1 >= FH_SCREEN_W || y0 + 1 >= FH_SCREEN_H) return 0.0f;
        const float fx = x - (float)x0, fy = y - (float)y0;
        const float* r0 = &img[(size_t)y0 * FH_SCREEN_W + x0];
        const float* r1 = r0 + FH_SCREEN_W;
        return (r0[0] * (1 - fx) + r0[1] * fx) * (1 - fy) + (r1[0] * (1 - fx) + r1[1] * fx) * fy;
    };
    auto score = [&](float deg) {
        const float a = deg * (float)(M_PI / 180.0), ca = std::cos(a), sa = std::sin(a);
        double sum = 0;
        for (int py = (int)(oy - r); py <= (int)(oy + r); py++)
            for (int px = (int)(ox - r); px <= (int)(ox + r); px++) {
                // pixel centres about the card's centre
                const float x = (float)px + 0.5f - ox, y = (float)py + 0.5f - oy;
                if (x * x + y * y > r * r) continue;
                const float bx = x * ca - y * sa, by = x * sa + y * ca;
                sum += std::fabs(at(ta, (float)px, (float)py) - at(la, ox + bx - 0.5f, oy + by - 0.5f));
            }
        return sum;
    };
    float best = 0;
    double low = 1e30;
    for (float d = -180; d < 180; d += 1.0f) {
        const double s = score(d);
        if (s < low) low = s, best = d;
    }
    const float coarse = best;
    for (float d = coarse - 1.0f; d <= coarse + 1.0f; d += 0.25f) {
        const double s = score(d);
        if (s < low) low = s, best = d;
    }
    return best;
}

// Where the card of slot i turns about (slot units from the slot's origin):
// the point about which `level` turned half round agrees best with
// `turned` (the card at the opposite heading) over the middle of the
// window.
void nav_card_centre(int i, const std::vector<unsigned char>& turned, const std::vector<unsigned char>& level,
                     float* cx, float* cy)
{
    float ox, oy;
    fh_slot_origin(i, &ox, &oy);
    const float s = veh[0].ins_size[i] * mnw.xy_scale;
    const float r = 0.35f * ren.tex_dy_vis[PANEL_OVERLAY_TEX + i] * s;
    auto lum = [](const std::vector<unsigned char>& px, int x, int y) {
        if (x < 0 || y < 0 || x >= FH_SCREEN_W || y >= FH_SCREEN_H) return 0.0f;
        const unsigned char* c = &px[((size_t)y * FH_SCREEN_W + (size_t)x) * 3];
        return (float)c[0] + c[1] + c[2];
    };
    // half a turn about (px, py) sends pixel (x, y) to (2 px - x, 2 py - y):
    // on whole pixels when the centre lies on a pixel's corner or centre
    auto score = [&](float dx, float dy) {
        const float px = ox + dx * s, py = oy + dy * s;
        double sum = 0;
        for (int y = (int)(oy - r); y <= (int)(oy + r); y++)
            for (int x = (int)(ox - r); x <= (int)(ox + r); x++) {
                const float u = (float)x + 0.5f - ox, v = (float)y + 0.5f - oy;
                if (u * u + v * v > r * r) continue;
                const int x2 = (int)std::lround(2.0f * px - (float)x - 1.0f), y2 = (int)std::lround(2.0f * py - (float)y - 1.0f);
                sum += std::fabs(lum(turned, x, y) - lum(level, x2, y2));
            }
        return sum;
    };
    double low = 1e30;
    float bx = 0, by = 0;
    for (float dy = -32; dy <= 32; dy += 2)
        for (float dx = -32; dx <= 32; dx += 2)
            if (const double sc = score(dx, dy); sc < low) low = sc, bx = dx, by = dy;
    const float x0 = bx, y0 = by;
    for (float dy = y0 - 2; dy <= y0 + 2; dy += 0.5f)
        for (float dx = x0 - 2; dx <= x0 + 2; dx += 0.5f)
            if (const double sc = score(dx, dy); sc < low) low = sc, bx = dx, by = dy;
    *cx = bx;
    *cy = by;
}

TEST(PanelScreenshot, HeadingAndNavigationNeedles)
{
    ASSERT_TRUE(fh_start()) << "no window";
    // the radio settings go back as they were for the tests that follow
    const nav_struct keep_nav = nav;
    struct NavRestore {
        const nav_struct& keep;
        ~NavRestore() { nav = keep; }
    } restore{keep_nav};
    const char* planes[] = {
        "Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf",
        "Aircraft/Heavy Metal/B747-400 United/United-Air.acf",
    };
    for (const char* acf : planes) {
        SCOPED_TRACE(acf);
        const FhFullFrame whole_window;
        ASSERT_TRUE(fh_choose_aircraft(acf));
        fh_calm_air();
        fh_panel_view();
        ASSERT_EQ(ren.view_type_act, 1500);
        // held: nothing steps the flight between the frames below
        flt_struct& f = flt[0];
        auto hold = [&](float hdg, float obs) {
            f.psi_ind_mag[0] = f.psi_ind_mag[1] = hdg;
            nav.OBS_mag[0] = obs;
        };
        nav.hdg_hold_mag = 150.0f;
        f.TR_roll_ind_deg = 15.0f;
        f.TR_hdng_ind_deg = 15.0f;
        f.slip_ind_deg = 10.0f;
        nav.nav_type[0] = 3;
        nav.ntf[0] = 1;
        nav.hdef_dots[0] = 1.0f;
        nav.HSIsel = 0;
        stg.avionics = 1;
        stg.HSI_is_arc = 0;

        // the heavy HSI: NAV 1's alone, or the one switched between NAV 1,
        // NAV 2 and the GPS (here on NAV 1)
        const int hsi = fh_slot_of(112) >= 0 ? 112 : 118;

        // the cards from pixels: turned against unturned
        int cards = 0;
        for (int code : {109, hsi, 131}) {
            const int i = fh_slot_of(code);
            if (i < 0) continue;
            cards++;
            hold(90.0f, 120.0f);
            const auto turned = nav_card_only(i);
            hold(0.0f, 0.0f);
            const auto level = nav_card_only(i);
            // the HSI's card turns about its calibrated centre
            const float cx = code == hsi ? cus_dat_1[hsi] : 0.0f, cy = code == hsi ? cus_dat_2[hsi] : 0.0f;
            EXPECT_NEAR(nav_card_turn(i, cx, cy, turned, level), code == 131 ? -120.0f : -90.0f, 1.0f) << code;
        }
        EXPECT_EQ(cards, 2);

        // the HSI's card turns about its own centre under the lubber line,
        // in the rose and in the arc setting (every flight starts in arc)
        if (const int i = fh_slot_of(hsi); i >= 0) {
            for (int arc : {1, 0}) {
                SCOPED_TRACE(arc ? "arc" : "rose");
                stg.HSI_is_arc = arc;
                hold(180.0f, 0.0f);
                const auto turned = nav_card_only(i);
                hold(0.0f, 0.0f);
                const auto level = nav_card_only(i);
                float cx, cy;
                nav_card_centre(i, turned, level, &cx, &cy);
                EXPECT_NEAR(cx, 0.0f, 1.0f);
                EXPECT_NEAR(cy, 0.0f, 1.0f);
            }
            stg.HSI_is_arc = 0;
        }
        hold(90.0f, 120.0f);

        // needles, bugs and bars from the captured quads
        float s = 1.0f;
        if (const int i = fh_slot_of(109); i >= 0) {
            const auto bug = nav_frames(nav_slot_quads(i, update_DG, &s), i, 0, 1);
            ASSERT_EQ(bug.size(), 1u);
            EXPECT_NEAR(nav_off(bug[0].angle, 60.0f), 0.0f, 0.5f) << "DG bug";
        }
        if (const int i = fh_slot_of(hsi); i >= 0) {
            const auto q = nav_slot_quads(i, update_HSI, &s);
            const auto bug = nav_frames(q, i, 5, 10), crs = nav_frames(q, i, 0, 5), bar = nav_frames(q, i, 2, 10);
            ASSERT_EQ(bug.size(), 1u);
            ASSERT_EQ(crs.size(), 1u);
            ASSERT_EQ(bar.size(), 1u);
            EXPECT_NEAR(nav_off(bug[0].angle, 60.0f), 0.0f, 0.5f) << "HSI bug";
            EXPECT_NEAR(nav_off(crs[0].angle, 30.0f), 0.0f, 0.5f) << "course pointer";
            // right of the course line, seen along the course (30 right of the nose)
            const float a = 30.0f * (float)(M_PI / 180.0), k = cus_dat_7[hsi] * s;
            EXPECT_NEAR(bar[0].cx - crs[0].cx, k * std::cos(a), 1.0f);
            EXPECT_NEAR(bar[0].cy - crs[0].cy, -k * std::sin(a), 1.0f);
        }
        if (const int i = fh_slot_of(101); i >= 0) {
            const auto q = nav_slot_quads(i, update_turn, &s);
            const auto sym = nav_frames(q, i, 0, 2), ball = nav_frames(q, i, 1, 2);
            ASSERT_EQ(sym.size(), 1u);
            ASSERT_EQ(ball.size(), 1u);
            EXPECT_NEAR(nav_off(sym[0].angle, 105.0f), 0.0f, 0.5f) << "turn symbol";
            const float r = cus_dat_1[101], y0 = cus_dat_2[101], b = 10.0f * (float)(M_PI / 180.0);
            EXPECT_GT(r, 0.0f) << "turn.txt read";
            EXPECT_NEAR(ball[0].cx, -r * std::sin(b) * s, 1.0f) << "ball";
            EXPECT_NEAR(ball[0].cy, (r - r * std::cos(b) + y0) * s, 1.0f) << "ball";
        }
    }
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();

    // live at the first start's field: ADF 1 on the bundled beacon
    ASSERT_TRUE(fh_start());
    const int adf = fh_slot_of(133);
    ASSERT_GE(adf, 0);
    const vec_nav_struct* ndb = nullptr;
    for (const vec_nav_struct& n : vec_nav)
        if (n.type == NAV_NDB && n.frq == 210) ndb = &n;
    ASSERT_NE(ndb, nullptr) << "the bundled beacon on 210 kHz";
    nav.Nfreq[2] = 210;
    nav.power[2] = 1;
    // NAV 1 on the VOR nearest the field, for the radio magnetic indicator
    const vec_nav_struct* near_vor = nullptr;
    {
        const flt_struct& f = flt[0];
        double best = 1e30;
        for (const vec_nav_struct& n : vec_nav) {
            const double dl = n.lat - f.dob_lat, dn = (n.lon - f.dob_lon) * std::cos(f.dob_lat * M_PI / 180.0);
            if (n.type == NAV_VOR && dl * dl + dn * dn < best) best = dl * dl + dn * dn, near_vor = &n;
        }
    }
    ASSERT_NE(near_vor, nullptr) << "a VOR near the field";
    nav.Nfreq[0] = near_vor->frq;
    nav.power[0] = 1;
    // the needle swings as the panel is drawn: ten seconds of the panel view
    fh_panel_view();
    for (int k = 0; k < 200; k++) fh_frame(0.05f);
    EXPECT_EQ(nav.nav_type[2], NAV_NDB) << "the beacon received";
    const FhFullFrame whole_window;
    const std::vector<unsigned char> live = fh_grab();
    const float needle = fh_needle_angle(adf, live);
    const flt_struct& f = flt[0];
    std::FILE* out = popen(("echo " + std::to_string(f.dob_lat) + " " + std::to_string(f.dob_lon) + " " +
                            std::to_string(ndb->lat) + " " + std::to_string(ndb->lon) + " | /usr/bin/GeodSolve -i -p 3")
                               .c_str(),
                           "r");
    ASSERT_NE(out, nullptr);
    double azi1, azi2, s12;
    ASSERT_EQ(std::fscanf(out, "%lf %lf %lf", &azi1, &azi2, &s12), 3);
    pclose(out);
    // the needle turns about the slot's origin by the bearing off the nose
    EXPECT_NEAR(nav_off(needle, (float)azi1 - f.psi), 0.0f, 2.0f)
        << ndb->nav_id << " " << s12 / 1852.0 << " nm";

    // the radio magnetic indicator's NAV 1 needle, the yellow one, read
    // from the frame along its ray: it points at the VOR off the nose
    {
        EXPECT_EQ(nav.nav_type[0], NAV_VOR) << "the VOR received";
        const int rmi = fh_slot_of(153);
        ASSERT_GE(rmi, 0);
        out = popen(("echo " + std::to_string(f.dob_lat) + " " + std::to_string(f.dob_lon) + " " +
                     std::to_string(near_vor->lat) + " " + std::to_string(near_vor->lon) + " | /usr/bin/GeodSolve -i -p 3")
                        .c_str(),
                    "r");
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(std::fscanf(out, "%lf %lf %lf", &azi1, &azi2, &s12), 3);
        pclose(out);
        float ox, oy;
        fh_slot_origin(rmi, &ox, &oy);
        const float sz = veh[0].ins_size[rmi] * mnw.xy_scale;
        auto yellow_on_ray = [&](float deg) {
            const float a = deg * (float)(M_PI / 180.0);
            int n = 0;
            for (float r = 14.0f; r <= 40.0f; r += 1.0f) {
                const int x = (int)std::floor(ox + r * sz * std::sin(a)), y = (int)std::floor(oy + r * sz * std::cos(a));
                const unsigned char* c = &live[((size_t)y * FH_SCREEN_W + x) * 3];
                n += c[0] > 120 && c[1] > 90 && c[2] < 0.5f * c[1];
            }
            return n;
        };
        int most = 0;
        for (float d = 0.0f; d < 360.0f; d += 0.5f) most = std::max(most, yellow_on_ray(d));
        ASSERT_GT(most, 15) << "the yellow needle shows";
        // the middle of the rays that run along the needle
        double sx = 0, sy = 0;
        for (float d = 0.0f; d < 360.0f; d += 0.5f)
            if (yellow_on_ray(d) >= most - 2) {
                sx += std::sin(d * M_PI / 180.0);
                sy += std::cos(d * M_PI / 180.0);
            }
        const float shown = (float)(std::atan2(sx, sy) * 180.0 / M_PI);
        EXPECT_NEAR(nav_off(shown, (float)azi1 - f.psi), 0.0f, 2.0f)
            << near_vor->nav_id << " " << s12 / 1852.0 << " nm";
    }
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();

    // the light single above the VOR nearest the field, NAV 1 tuned to it
    // and its course a degree right of the bearing to the station (the bar
    // half a dot off, short of its stop, so that a wrong course shows): the
    // indicator's bar and TO flag read from the frame's pixels
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf"));
    const vec_nav_struct* vor = nullptr;
    double best = 1e30;
    for (const vec_nav_struct& n : vec_nav) {
        const double dl = n.lat - f.dob_lat, dn = (n.lon - f.dob_lon) * std::cos(f.dob_lat * M_PI / 180.0);
        if (n.type == NAV_VOR && dl * dl + dn * dn < best) best = dl * dl + dn * dn, vor = &n;
    }
    ASSERT_NE(vor, nullptr) << "a VOR near the field";
    // 3 nm south of it, 1,500 m above it, flying north
    stg.cus_lat = vor->lat - 0.05f;
    stg.cus_lon = vor->lon;
    stg.cus_alt = vor->h * 0.3048f + 1500.0f;
    stg.cus_psi = 0.0f;
    stg.cus_v = 50.0f;
    init_flt_0(START_POSITION, 0);
    fh_calm_air();
    fh_hands_off();
    fh_panel_view();
    const int vi = fh_slot_of(131);
    ASSERT_GE(vi, 0);
    stg.avionics = 1;
    stg.battery = 1;
    nav.power[0] = 1;
    nav.Nfreq[0] = vor->frq;
    double vor_azi = 0, vor_m = 0;
    auto bearing_to_vor = [&] {
        std::FILE* g = popen(("echo " + std::to_string(f.dob_lat) + " " + std::to_string(f.dob_lon) + " " +
                              std::to_string(vor->lat) + " " + std::to_string(vor->lon) +
                              " | /usr/bin/GeodSolve -i -p 3")
                                 .c_str(),
                             "r");
        double a2 = 0;
        const bool ok = g && std::fscanf(g, "%lf %lf %lf", &vor_azi, &a2, &vor_m) == 3;
        if (g) pclose(g);
        return ok;
    };
    ASSERT_TRUE(bearing_to_vor());
    const float course = std::fmod((float)vor_azi + env.mag_var + 361.0f, 360.0f);
    nav.OBS_mag[0] = course;
    // five seconds for the needle to settle (it follows at the frame's rate,
    // as the panel is drawn)
    {
        const FhCornerFrame corner;
        for (int k = 0; k < 250; k++) {
            nav.OBS_mag[0] = course;
            fh_frame(0.02f);
        }
    }
    EXPECT_EQ(nav.nav_type[0], NAV_VOR) << "the VOR received";
    const auto frame = fh_grab();
    ASSERT_TRUE(bearing_to_vor());
    const float to_vor = std::fmod((float)vor_azi + env.mag_var + 720.0f, 360.0f);
    float ox, oy;
    fh_slot_origin(vi, &ox, &oy);
    const float sz = veh[0].ins_size[vi] * mnw.xy_scale;
    auto px = [&](float dx, float dy) {
        const int x = (int)std::lround(ox + dx * sz - 0.5f), y = (int)std::lround(oy + dy * sz - 0.5f);
        return &frame[((size_t)y * FH_SCREEN_W + x) * 3];
    };
    // the needles' white under the panel's light (tinted as it may be),
    // against the black dial; the flags' red
    auto white = [](const unsigned char* c) { return c[0] > 60 && c[1] > 0.4 * c[0] && c[2] > 0.4 * c[0]; };
    // the bar: the white run's middle on every row clear of the flags (at
    // the middle) and of the card's numbers (beyond 32 units)
    double sum = 0;
    int rows = 0;
    for (float dy = -24.0f; dy <= 24.0f; dy += 1.0f) {
        if (std::fabs(dy) < 10.0f) continue;
        double xs = 0;
        int n = 0;
        for (float dx = -30.0f; dx <= 30.0f; dx += 1.0f / sz)
            if (white(px(dx, dy))) xs += dx, n++;
        if (n > 0 && n < (int)(8 * sz)) sum += xs / n, rows++;
    }
    ASSERT_GE(rows, 20) << "the bar shows above and below the flags";
    const float bar_x = (float)(sum / rows);
    // 12 units a dot, 2 degrees a dot: the course off the bearing it shows
    const float shown = course + bar_x / 12.0f * 2.0f;
    EXPECT_LE(std::fabs(nav_off(shown, to_vor)), 2.0f)
        << "bar at " << bar_x << ": bearing " << shown << " against " << to_vor << " (" << vor->nav_id << ", "
        << vor_m / 1852.0 << " nm)";
    // the TO flag in its cell: a triangle pointing up, wide at its foot
    int foot = 0, head = 0, red = 0;
    for (float dy = -6.0f; dy <= 7.0f; dy += 1.0f)
        for (float dx = 13.0f; dx <= 27.0f; dx += 1.0f) {
            const unsigned char* c = px(dx, dy);
            if (white(c)) (dy < 1.0f ? foot : head)++;
        }
    for (float dy = -4.0f; dy <= 6.0f; dy += 1.0f)
        for (float dx = 1.0f; dx <= 17.0f; dx += 1.0f) {
            const unsigned char* c = px(dx, dy);
            if (c[0] > 60 && c[1] < 0.25 * c[0] && c[2] < 0.25 * c[0]) red++;
        }
    EXPECT_GT(foot + head, 20) << "the TO flag shows";
    EXPECT_GT(foot, head) << "pointing up: TO";
    EXPECT_EQ(red, 0) << "no OFF flag with the station received";
    EXPECT_EQ(nav.ntf[0], 1);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

}  // namespace
