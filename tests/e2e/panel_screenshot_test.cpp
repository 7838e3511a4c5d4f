// The 2-D panels in the forward cockpit view, end to end, from the bundled
// instrument art: every face of the light single comes out at its slot on
// the screen texel for texel, and the tail number is spelt in the cells of
// its strip; the radio stacks of the light single, the airliner and the twin
// tuned by the mouse show their frequencies in the cells of their strips.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/instruments/instruments.h"
#include "panel/panel.h"
#include "platform/hl_inscut.h"
#include "platform/hl_util.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "platform/shell/shell.h"
#include "platform/widgets/widgets.h"
#include "records/rec_navdb.h"
#include "render/render.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "sim/sim.h"
#include "world/world.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"

namespace {

const char* kLightSingle = "Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf";
constexpr int kW = 1024, kH = 768;
// The first cells of a text strip: blank, digits, letters.
constexpr const char* kCells = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
int cell_of(char c) { return (int)(std::strchr(kCells, c) - kCells); }

using Picture = fh_picture;

struct Screen {
    std::vector<unsigned char> px = std::vector<unsigned char>((size_t)kW * kH * 3);
    const unsigned char* at(int x, int y) const { return &px[((size_t)y * kW + x) * 3]; }
};

// One more frame's scene, read before the buffers swap, with the faces
// alone: the instruments' own overlays (needles, lamps, digits) are left
// out, since a strip of no size draws nothing, and so are the scales the
// gauges draw themselves (their own tests read them); the tail number's
// text strip stays. Both are put back afterwards. The transponders' reply
// lamp, lit at random interrogations over the face, is out for the frame,
// and so are the avionics, on which the glass displays draw their lines and
// read-outs over their faces.
Screen faces_alone_frame()
{
    const float lamp = stg.tran_alpha;
    stg.tran_alpha = 0.0f;
    const int avionics = stg.avionics;
    stg.avionics = 0;
    std::vector<float> overlay_w(4 * VEH_INS);
    for (int k = 0; k < 4 * VEH_INS; k++) {
        const int t = PANEL_OVERLAY_TEX + k;
        overlay_w[k] = ren.tex_dx_vis[t];
        if (veh[0].ins_type[k % VEH_INS] != 0) ren.tex_dx_vis[t] = 0.0f;
    }
    std::vector<float> scale_3(VEH_INS), scale_4(VEH_INS);
    for (int i = 0; i < VEH_INS; i++) {
        const int t = veh[0].ins_type[i];
        if (t <= 0) continue;
        scale_3[i] = cus_dat_3[t];
        scale_4[i] = cus_dat_4[t];
        cus_dat_3[t] = cus_dat_4[t] = 0.0f;
    }
    WORLD_scene_all_cases();
    glReadBuffer(GL_BACK);
    Screen sc;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, sc.px.data());
    for (int k = 0; k < 4 * VEH_INS; k++) ren.tex_dx_vis[PANEL_OVERLAY_TEX + k] = overlay_w[k];
    for (int i = 0; i < VEH_INS; i++)
        if (veh[0].ins_type[i] > 0) {
            cus_dat_3[veh[0].ins_type[i]] = scale_3[i];
            cus_dat_4[veh[0].ins_type[i]] = scale_4[i];
        }
    stg.tran_alpha = lamp;
    stg.avionics = avionics;
    return sc;
}

// The panel and its tail number are drawn in one colour, palette entry 0
// under the cockpit's daylight: a screen pixel is the art's texel times that
// colour, which the test fits over all the faces at once.
float g_light[3];

bool near(const unsigned char* screen, const unsigned char* art, int tol)
{
    for (int c = 0; c < 3; c++)
        if (std::abs(screen[c] - (int)std::lround(art[c] * g_light[c])) > tol) return false;
    return true;
}

// Where slot i's origin lies on the screen.
void slot_origin(int i, int* x, int* y)
{
    const float s = mnw.xy_scale;
    *x = (int)std::lround(mnw.x_off + veh[0].ins_x[i] * s);
    *y = (int)std::lround(mnw.y_off + (veh[0].ins_y[i] - mnw.look_up) * s);
}

// The share of a picture's opaque texels, placed with its lower-left corner
// at (x0, y0), that the screen shows within 8 levels; texels inside `skip`
// (x0, y0, x1, y1 in screen pixels) are left out.
double share_shown(const Screen& sc, const Picture& p, int x0, int y0, const int* skip = nullptr)
{
    int good = 0, all = 0;
    for (int t = 0; t < p.h; t++)
        for (int s = 0; s < p.w; s++) {
            const int x = x0 + s, y = y0 + t;
            if (p.at(s, t)[3] < 255 || x < 0 || y < 0 || x >= kW || y >= kH) continue;
            if (skip && x >= skip[0] && x < skip[2] && y >= skip[1] && y < skip[3]) continue;
            all++;
            good += near(sc.at(x, y), p.at(s, t), 8);
        }
    return all ? (double)good / all : 0.0;
}

TEST(PanelScreenshot, LightSingleFromTheBundledArt)
{
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    ASSERT_TRUE(fh_choose_aircraft(kLightSingle));
    fh_panel_view();
    ASSERT_EQ(ren.view_type_act, 1500);
    ASSERT_EQ(mnw.xy_scale, 1.0f) << "the art is checked texel for texel";

    const Screen sc = faces_alone_frame();

    std::vector<int> slots;
    std::vector<Picture> faces;
    double sa[3] = {}, ss[3] = {};
    for (int i = 0; i < VEH_INS; i++) {
        const int t = veh[0].ins_type[i];
        if (t < 0) continue;
        Picture face;
        ASSERT_TRUE(fh_read_png(bmp_path + ins_path[t], &face)) << "slot " << i << ": " << ins_path[t];
        int cx, cy;
        slot_origin(i, &cx, &cy);
        for (int v = 0; v < face.h; v++)
            for (int u = 0; u < face.w; u++) {
                const int x = cx - face.w / 2 + u, y = cy - face.h / 2 + v;
                if (face.at(u, v)[3] < 255 || x < 0 || y < 0 || x >= kW || y >= kH) continue;
                for (int c = 0; c < 3; c++) {
                    sa[c] += (double)face.at(u, v)[c] * face.at(u, v)[c];
                    ss[c] += (double)face.at(u, v)[c] * sc.at(x, y)[c];
                }
            }
        slots.push_back(i);
        faces.push_back(std::move(face));
    }
    ASSERT_GE(slots.size(), 18u);
    for (int c = 0; c < 3; c++) {
        g_light[c] = sa[c] > 0 ? (float)(ss[c] / sa[c]) : 0.0f;
        EXPECT_GT(g_light[c], 0.3f) << "the panel is lit in daylight";
        EXPECT_LE(g_light[c], 1.02f);
    }
    // the colours agree with one another: a grey light on grey art
    EXPECT_NEAR(g_light[0], g_light[2], 0.05f);

    int tail_slot = -1;
    for (size_t n = 0; n < slots.size(); n++) {
        const int i = slots[n], t = veh[0].ins_type[i];
        const Picture& face = faces[n];
        if (t == 0) tail_slot = i;
        int cx, cy;
        slot_origin(i, &cx, &cy);
        // the tail number's text is checked below, against its strip
        const int text[4] = {cx - 18, cy - 7, cx + 18, cy + 3};
        const int* skip = t == 0 ? text : nullptr;
        // the battery and avionics switches draw one of their two frames over
        // the face's middle: the face is checked around it
        int lever[4];
        Picture over;
        const std::string& path = ins_path[t];
        if ((t == 29 || t == 30) && fh_read_png(bmp_path + path.substr(0, path.size() - 4) + "-1.png", &over)) {
            lever[0] = cx - over.w / 4;
            lever[1] = cy - over.h / 2;
            lever[2] = cx + over.w / 4;
            lever[3] = cy + over.h / 2;
            skip = lever;
        }
        const double shown = share_shown(sc, face, cx - face.w / 2, cy - face.h / 2, skip);
        EXPECT_GE(shown, 0.95) << "slot " << i << " type " << t << " at (" << cx << ", " << cy << ")";
    }

    // "N417AV" in the slot's text cells: each character's screen cell holds
    // the strip cell of that character wherever the strip is opaque.
    ASSERT_GE(tail_slot, 0) << "the light single has a tail-number slot";
    ASSERT_STREQ(veh[0].tailnum, "N417AV");
    Picture strip;
    ASSERT_TRUE(fh_read_png(bmp_path + ins_path[0].substr(0, ins_path[0].size() - 4) + "-4.png", &strip));
    ASSERT_EQ(strip.w % TXT_DIM, 0);
    const int cw = strip.w / TXT_DIM;
    int cx, cy;
    slot_origin(tail_slot, &cx, &cy);
    const std::string tail = "N417AV";
    for (size_t k = 0; k < tail.size(); k++) {
        const int cell = cell_of(tail[k]);
        const int x0 = cx - 18 + (int)k * cw, y0 = cy - 7;
        int good = 0, ink = 0, other = 0;
        for (int t = 0; t < strip.h; t++)
            for (int s = 0; s < cw; s++) {
                const unsigned char* c = strip.at(cell * cw + s, t);
                if (c[3] < 255) continue;
                ink++;
                good += near(sc.at(x0 + s, y0 + t), c, 8);
            }
        // a different character's cell does not match the screen as well
        const int wrong = cell_of(tail[k] == 'A' ? 'B' : 'A');
        for (int t = 0; t < strip.h; t++)
            for (int s = 0; s < cw; s++) {
                const unsigned char* c = strip.at(wrong * cw + s, t);
                if (c[3] == 255 && near(sc.at(x0 + s, y0 + t), c, 8)) other++;
            }
        ASSERT_GT(ink, 0) << "cell of '" << tail[k] << "' is clear";
        EXPECT_GE(good, ink * 95 / 100) << "'" << tail[k] << "' at x " << x0;
        EXPECT_LT(other, good) << "'" << tail[k] << "' at x " << x0;
    }

    // with their overlays back each fuel gauge turns one needle to its
    // tank's share, on the bundled scale: empty ... full over -135 ... 135
    ASSERT_EQ(veh[0].num_tanks, 2);
    const float share[2] = {0.25f, 0.75f}, angle[2] = {292.5f, 67.5f};
    for (int k = 0; k < 2; k++) {
        EXPECT_EQ(veh[0].cus_rnd_use[18 + k], 0) << "tank " << k << " keeps the default scale";
        flt[0].m_fuel[k] = share[k] * veh[0].m_fuel_tot * veh[0].tank_rat[k];
    }
    const auto with = fh_grab();
    int fuel = 0;
    for (int i = 0; i < VEH_INS; i++) {
        if (veh[0].ins_type[i] != 348) continue;
        float near = 0.0f;
        EXPECT_NEAR(fh_needle_angle(i, with, &near), angle[fuel % 2], 2.0f) << "slot " << i << ", tank " << fuel % 2;
        EXPECT_GT(near, 0.9f) << "slot " << i << ": more than one needle";
        fuel++;
    }
    EXPECT_EQ(fuel, 2);

    // Noon on the runway at Ontario in 1.9 and 6.1 nm of haze with moderate
    // rain under no cloud: the sun still lights the cockpit. The panel keeps
    // a grey daylight (no red night lighting), as bright as in the clear air
    // of the same noon within a tenth, the cockpit light off. Through the
    // windscreen the day stays a bright grey day: in 1.9 nm the ground below
    // the horizon keeps at least half the clear noon's brightness under the
    // shadow of the layer the rain brings, the sky above it is grey, in both
    // hazes it is bright, and the same haze at midnight is dark.
    int ont = -1;
    for (int lcl = 0; lcl <= apt_lcl_max && lcl < APT_LCL_DIM; lcl++) {
        const int w = apt_lcl_to_wrl[lcl];
        if (w >= 0 && size_t(w) < vec_apt.size() && std::string(vec_apt[size_t(w)].apt_id) == "KONT") ont = lcl;
    }
    ASSERT_GE(ont, 0) << "Ontario is among the local airports";
    APPLICATION_handlemenu((320 + ont) * 300);
    // the windscreen above this panel (window rows from the top): sky, and
    // the ground and runway between the horizon and the glare shield
    auto outside = [](const std::vector<unsigned char>& f, int top, int bottom, float* spread) {
        double sum = 0.0, grey = 0.0;
        long n = 0;
        for (int y = kH - bottom; y < kH - top; y++)
            for (int x = 0; x < kW; x++) {
                const unsigned char* p = &f[((size_t)y * kW + x) * 3];
                sum += (p[0] + p[1] + p[2]) / 3.0;
                grey += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
                n++;
            }
        if (spread) *spread = float(grey / double(n));
        return float(sum / double(n));
    };
    float clear[3] = {}, clear_ground = 0.0f, hazy_ground = 0.0f;
    for (float vis_nm : {40.0f, 1.9f, 6.1f}) {
        SCOPED_TRACE(vis_nm);
        // every pass of the whole window: the cloud shadow the rain's layer
        // casts is captured in one of them and kept for a hundred
        const FhFullFrame whole;
        mnw.locl_date_jan1 = 80;
        mnw.locl_time = 12.0f * 3600.0f;
        mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
        atm.vis_rep = vis_nm * con.nmtomtrs;
        atm.cld_type[0] = atm.cld_type[1] = 0;
        atm.rain_set = vis_nm < 40.0f ? 0.5f : 0.0f;
        atm.tstm_set = 0.0f;
        for (int k = 0; k < 20; k++) fh_frame();
        EXPECT_LT(ren.lite_rat_on, REN_LITES_ON_RAT) << "noon is day in haze";
        EXPECT_EQ(ren.cockpit_lite_on, 0);
        {
            const std::vector<unsigned char> view = fh_grab();
            float sky_spread = 0.0f;
            const float ground = outside(view, 160, 260, nullptr), sky = outside(view, 20, 130, &sky_spread);
            if (vis_nm >= 40.0f) clear_ground = ground;
            if (vis_nm < 2.0f) hazy_ground = ground;
            if (vis_nm < 40.0f) {
                EXPECT_GT(sky, 150.0f) << "a bright sky";
            }
            if (vis_nm < 2.0f) {
                EXPECT_GE(ground, 0.5f * clear_ground) << "the ground in haze, clear noon " << clear_ground;
                EXPECT_LT(sky_spread, 12.0f) << "a grey sky";
            }
            std::printf("  outside at noon in %.1f nm: ground %.1f, sky %.1f (spread %.1f)\n", vis_nm, ground, sky,
                        sky_spread);
        }
        if (vis_nm < 2.0f) {
            fh_frame();
            // kept beside the process folders of the test program
            std::filesystem::path dir = std::filesystem::current_path();
            if (std::getenv("AVIORA_CASE_DIR")) dir = std::filesystem::path(std::getenv("AVIORA_CASE_DIR")).parent_path();
            dir = dir.parent_path() / "PanelScreenshot";
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(fh_write_png((dir / "panel_noon_haze_2nm.png").string(), fh_grab()));
        }
        const Screen hazy = faces_alone_frame();
        double ha[3] = {}, hs[3] = {};
        for (size_t n = 0; n < slots.size(); n++) {
            int cx, cy;
            slot_origin(slots[n], &cx, &cy);
            const Picture& face = faces[n];
            for (int v = 0; v < face.h; v++)
                for (int u = 0; u < face.w; u++) {
                    const int x = cx - face.w / 2 + u, y = cy - face.h / 2 + v;
                    if (face.at(u, v)[3] < 255 || x < 0 || y < 0 || x >= kW || y >= kH) continue;
                    for (int c = 0; c < 3; c++) {
                        ha[c] += (double)face.at(u, v)[c] * face.at(u, v)[c];
                        hs[c] += (double)face.at(u, v)[c] * hazy.at(x, y)[c];
                    }
                }
        }
        float lit[3];
        for (int c = 0; c < 3; c++) lit[c] = ha[c] > 0 ? (float)(hs[c] / ha[c]) : 0.0f;
        EXPECT_NEAR(lit[0], lit[2], 0.05f) << "red night lighting: " << lit[0] << " " << lit[1] << " " << lit[2];
        EXPECT_GT(lit[1], 0.3f) << "the panel is lit by day";
        if (vis_nm >= 40.0f) std::copy(lit, lit + 3, clear);
        for (int c = 0; c < 3; c++) EXPECT_NEAR(lit[c], clear[c], 0.1f) << c;
        std::printf("  noon at KONT in %.1f nm: panel light %.3f %.3f %.3f, night factor %.3f\n", vis_nm, lit[0],
                    lit[1], lit[2], ren.lite_rat_on);
    }
    {
        // the same haze at midnight stays night
        mnw.locl_time = 0.0f;
        mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
        atm.vis_rep = 1.9f * con.nmtomtrs;
        const FhFullFrame whole;
        for (int k = 0; k < 20; k++) fh_frame();
        const float ground = outside(fh_grab(), 160, 260, nullptr), sky = outside(fh_grab(), 20, 130, nullptr);
        EXPECT_LT(ground, 0.2f * hazy_ground) << "night in haze";
        EXPECT_LT(sky, 40.0f) << "night in haze";
        mnw.locl_time = 12.0f * 3600.0f;
        mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
    }
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
}

// Every bundled aircraft's panel from the bundled art in one process: each
// loads without an alert, and every face painted into its panel (the ones
// drawn live, such as the head-up display's, are not) comes out at its slot,
// at the slot's scale, with the overlays and run-time scales left out of the
// frame.
TEST(PanelScreenshot, EveryPanelFromTheBundledArt)
{
    const char* planes[] = {
        "Aircraft/Heavy Metal/B747-400 United/United-Air.acf",
        "Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf",
        "Aircraft/Heavy Metal/KC-10/KC-10.acf",
        "Aircraft/Heavy Metal/B-52G NASA/B-52G NASA.acf",
        "Aircraft/Space Ships/Space Shuttle/Shuttle Orbiter.acf",
        "Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf",
        "Aircraft/Helicopters/Kestrel Utility/Kestrel Utility.acf",
        "Aircraft/Gliders/Swift 18/Swift 18.acf",
        "Aircraft/Mars Planes/Dust Devil/Dust Devil.acf",
    };
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    for (const char* acf : planes) {
        SCOPED_TRACE(acf);
        ASSERT_TRUE(fh_choose_aircraft(acf));
        fh_panel_view();
        ASSERT_EQ(ren.view_type_act, 1500);
        ASSERT_EQ(mnw.xy_scale, 1.0f) << "the art is checked texel for texel";
        EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();

        const Screen sc = faces_alone_frame();

        // each painted face as the loader paints it: scaled by the slot
        // (nearest texel), its lower-left corner at the slot less half the
        // scaled size
        struct Painted {
            int slot, type, x0, y0;
            Picture face;  // at the slot's scale
        };
        std::vector<Painted> painted;
        double sa[3] = {}, ss[3] = {};
        for (int i = 0; i < VEH_INS; i++) {
            const int t = veh[0].ins_type[i];
            if (t < 0 || acf_ins_drawn_live(t)) continue;
            Picture art;
            ASSERT_TRUE(fh_read_png(bmp_path + ins_path[t], &art)) << "slot " << i << ": " << ins_path[t];
            const float scale = veh[0].ins_size[i];
            Painted p{i, t, 0, 0, {}};
            p.face.w = (int)((float)art.w * scale);
            p.face.h = (int)((float)art.h * scale);
            p.face.px.resize((size_t)p.face.w * p.face.h * 4);
            for (int v = 0; v < p.face.h; v++)
                for (int u = 0; u < p.face.w; u++)
                    std::memcpy(&p.face.px[((size_t)v * p.face.w + u) * 4],
                                art.at(std::min(art.w - 1, (int)((float)u / scale)),
                                       std::min(art.h - 1, (int)((float)v / scale))),
                                4);
            p.x0 = (int)std::lround(mnw.x_off) + (int)(veh[0].ins_x[i] - (float)art.w * scale * 0.5f);
            p.y0 = (int)std::lround(mnw.y_off - mnw.look_up) + (int)(veh[0].ins_y[i] - (float)art.h * scale * 0.5f);
            for (int v = 0; v < p.face.h; v++)
                for (int u = 0; u < p.face.w; u++) {
                    const int x = p.x0 + u, y = p.y0 + v;
                    const unsigned char* c = p.face.at(u, v);
                    if (c[3] < 255 || x < 0 || y < 0 || x >= kW || y >= kH) continue;
                    for (int k = 0; k < 3; k++) {
                        sa[k] += (double)c[k] * c[k];
                        ss[k] += (double)c[k] * sc.at(x, y)[k];
                    }
                }
            painted.push_back(std::move(p));
        }
        ASSERT_GE(painted.size(), 5u);
        for (int c = 0; c < 3; c++) {
            g_light[c] = sa[c] > 0 ? (float)(ss[c] / sa[c]) : 0.0f;
            EXPECT_GT(g_light[c], 0.3f) << "the panel is lit in daylight";
            EXPECT_LE(g_light[c], 1.02f);
        }
        for (const Painted& p : painted) {
            const int cx = p.x0 + p.face.w / 2, cy = p.y0 + p.face.h / 2;
            // the tail number's text and the middle of a two-frame switch
            // (drawn over the face) are left out, as in the light single's case
            int box[4] = {cx - 18, cy - 7, cx + 18, cy + 3};
            const int* skip = p.type == 0 ? box : nullptr;
            Picture over;
            const std::string& path = ins_path[p.type];
            if ((p.type == 29 || p.type == 30) &&
                fh_read_png(bmp_path + path.substr(0, path.size() - 4) + "-1.png", &over)) {
                const float s = veh[0].ins_size[p.slot];
                box[0] = cx - (int)(over.w * s / 4) - 1;
                box[1] = cy - (int)(over.h * s / 2) - 1;
                box[2] = cx + (int)(over.w * s / 4) + 1;
                box[3] = cy + (int)(over.h * s / 2) + 1;
                skip = box;
            }
            const double shown = share_shown(sc, p.face, p.x0, p.y0, skip);
            EXPECT_GE(shown, 0.95) << "slot " << p.slot << " type " << p.type << " at (" << cx << ", " << cy << ")";
        }
        EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
    }
}

// The twin's quadrant: a throttle, propeller and mixture lever for each
// engine, the left lever of a pair the left engine's; each drag moves its own
// engine only.
TEST(PanelScreenshot, TwinLeversWorkEachEngine)
{
    ASSERT_TRUE(fh_start()) << "no window";
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf"));
    fh_calm_air();
    fh_panel_view();
    ASSERT_EQ(ren.view_type_act, 1500);
    const veh_struct& v = veh[0];
    ASSERT_EQ(v.num_engines, 2);
    flt_struct& f = flt[0];
    struct Family {
        int code;
        float* field;
        float lo, hi;
    } families[] = {
        {47, f.CONT_thro_ref, 0.0f, v.throt_max_FWD},
        {49, f.CONT_prop_rsc, v.RSC_mingreen_PROP, v.RSC_redline_PROP},
        {51, f.CONT_mixt, 0.0f, 1.0f},
    };
    for (const Family& fam : families) {
        std::vector<int> slots;
        for (int i = 0; i < VEH_INS; i++)
            if (v.ins_type[i] == fam.code) slots.push_back(i);
        ASSERT_EQ(slots.size(), 2u) << fam.code;
        ASSERT_LT(v.ins_x[slots[0]], v.ins_x[slots[1]]) << fam.code;
        for (int e = 0; e < 2; e++) {
            fam.field[0] = fam.field[1] = fam.lo;
            // up the lever's own column, clear of the pair's shared middle
            const float dx = e == 0 ? -6.0f : 6.0f;
            fh_slot_drag(slots[e], dx, -40.0f, dx, 46.0f);
            const float span = fam.hi - fam.lo;
            EXPECT_GT(fam.field[e], fam.lo + 0.8f * span) << fam.code << " engine " << e;
            EXPECT_LT(fam.field[1 - e], fam.lo + 0.2f * span) << fam.code << " engine " << 1 - e;
        }
    }
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
}

// ---------------------------------------------------------------------------
// The radio stacks, tuned by the mouse
// ---------------------------------------------------------------------------

double luminance(const unsigned char* c) { return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]; }

// The cell whose ink best matches the screen cell of cw x rh strip texels
// (screen pixels: `size` a texel) with its lower-left corner at (left, y0):
// one of `cells` (strip columns, in cw steps) of the strip row starting at
// texel row `row_top`; -1 where the screen is flat (a blank cell).
int screen_cell(const std::vector<unsigned char>& frame, const Picture& strip, float left, float y0, float cw,
                float rh, float size, float row_top, const std::vector<int>& cells)
{
    // the screen pixels whose centres lie in the cell, and their texels
    std::vector<double> sc;
    std::vector<std::pair<int, int>> texel;
    for (int y = (int)std::ceil(y0 - 0.5f); (float)y + 0.5f < y0 + rh * size; y++)
        for (int x = (int)std::ceil(left - 0.5f); (float)x + 0.5f < left + cw * size; x++) {
            sc.push_back(luminance(&frame[((size_t)y * FH_SCREEN_W + x) * 3]));
            texel.push_back({(int)(((float)x + 0.5f - left) / size), (int)(((float)y + 0.5f - y0) / size)});
        }
    if (sc.empty()) return -1;
    double mean = 0;
    for (double l : sc) mean += l;
    mean /= (double)sc.size();
    double var = 0;
    for (double l : sc) var += (l - mean) * (l - mean);
    if (std::sqrt(var / (double)sc.size()) < 6.0) return -1;
    double best = -2.0;
    int pick = -1;
    for (int c : cells) {
        std::vector<double> tp;
        for (const auto& [s, t] : texel) {
            const int u = std::min(strip.w - 1, (int)((float)c * cw) + s);
            const int v = std::min(strip.h - 1, (int)(row_top + (float)t));
            const unsigned char* px = strip.at(u, v);
            tp.push_back(px[3] / 255.0 * luminance(px));
        }
        const double r = fh_correlation(tp, sc, -1.0);
        if (r > best) {
            best = r;
            pick = c;
        }
    }
    return pick;
}

// What a read-out of slot i shows in a frame read by fh_grab: `form` gives
// its cells from (dx, dy) slot pixels on ('d' a digit, '.' the period). A
// digit k places from the right is matched to row base_row + k of the
// slot's digit strip (`rows` rows), sampled at the slot's size: the digit whose cell's
// ink correlates best with the screen there, or '_' where the screen is
// flat (the blank cell).
// The strip of slot i's read-out or text (its fourth layer, `across` cells
// wide: NUM_DIM for digits, TXT_DIM for text) and where the slot stands: a
// cell's width and a row's height in strip texels (a strip's height need not
// divide by its rows: rows start at fractions), the slot's size and its
// origin on the screen.
struct ReadoutStrip {
    Picture strip;
    float cw = 0.0f, rh = 0.0f, size = 0.0f;
    int ox = 0, oy = 0;
};

bool readout_strip(int i, int rows, ReadoutStrip* r, int across = NUM_DIM, int layer = 4)
{
    const std::string& path = ins_path[veh[0].ins_type[i]];
    const std::string tail = "-" + std::to_string(layer) + ".png";
    if (!fh_read_png(bmp_path + path.substr(0, path.size() - 4) + tail, &r->strip)) return false;
    r->cw = (float)r->strip.w / (float)across;
    r->rh = (float)r->strip.h / (float)rows;
    r->size = veh[0].ins_size[i];
    slot_origin(i, &r->ox, &r->oy);
    return true;
}

std::string screen_readout(const std::vector<unsigned char>& frame, int i, float dx, float dy, const std::string& form,
                           int rows, int layer = 4, int base_row = 0)
{
    ReadoutStrip r;
    if (!readout_strip(i, rows, &r, NUM_DIM, layer)) return "no strip";
    const Picture& strip = r.strip;
    const float cw = r.cw, rh = r.rh, size = r.size;
    const int ox = r.ox, oy = r.oy;
    // as the read-out places its cells: the first on whole pixels, the
    // others a cell width on, the cell's foot 6 units below
    const float x0 = (float)intround((float)ox + dx * size), y0 = (float)intround((float)oy + dy * size) - 6.0f * size;
    int digits_right = 0;
    for (char c : form) digits_right += c == 'd';
    const std::vector<int> digits = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::string out;
    for (size_t j = 0; j < form.size(); j++) {
        if (form[j] != 'd') {
            out += form[j];
            continue;
        }
        const int k = --digits_right;
        const int c = screen_cell(frame, strip, x0 + (float)j * cw * size, y0, cw, rh, size, (float)(base_row + k) * rh,
                                  digits);
        out += c < 0 ? '_' : (char)('0' + c);
    }
    return out;
}

// What an autopilot target read-out of slot i shows, its first place's cell
// at dx slot units on whole pixels (one unit above the origin, the cell's
// foot 6 below that), the others a cell width on, each matched to its strip:
// digits of place p from row p of `rows`, the period and the minus sign from
// row 0. `form` holds 'd' for a digit place and '.' for the period; a
// leading '-' reads the sign's cell one cell left of the first place. A
// blank cell reads '_'.
std::string target_readout(const std::vector<unsigned char>& frame, int i, float dx, const std::string& form, int rows)
{
    ReadoutStrip r;
    if (!readout_strip(i, rows, &r)) return "no strip";
    const Picture& strip = r.strip;
    const float cw = r.cw, rh = r.rh, size = r.size;
    const int ox = r.ox, oy = r.oy;
    const float x0 = (float)intround((float)ox + dx * size), y0 = (float)intround((float)oy + size) - 6.0f * size;
    int place = 0;
    for (char c : form) place += c == 'd';
    const std::vector<int> cells = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
    std::string out;
    for (size_t j = 0; j < form.size(); j++) {
        const float row = form[j] == 'd' ? (float)--place * rh : 0.0f;
        const float left = x0 + ((float)j - (form[0] == '-' ? 1.0f : 0.0f)) * cw * size;
        const int c = screen_cell(frame, strip, left, y0, cw, rh, size, row, cells);
        out += c < 0 ? '_' : c == 10 ? '.'
                         : c == 12   ? '-'
                                     : (char)('0' + c);
    }
    return out;
}

// What a target read-out must show of whole number n in `places` digit
// places: a zero above the number's first digit is a blank cell ('_').
std::string target_text(int n, int places)
{
    std::string out;
    int pow10 = 1;
    for (int p = 1; p < places; p++) pow10 *= 10;
    for (; pow10 > 0; pow10 /= 10) out += (n / pow10) % 10 == 0 && n < pow10 * 10 ? '_' : (char)('0' + (n / pow10) % 10);
    return out;
}

// What a text of slot i shows from (dx, dy) slot pixels on, in the slot's
// text strip (row 0 of `rows`): `form` as in screen_readout ('d' a digit, any
// other character taken as it stands).
std::string screen_text_digits(const std::vector<unsigned char>& frame, int i, float dx, float dy,
                               const std::string& form, int rows = 2)
{
    ReadoutStrip r;
    if (!readout_strip(i, rows, &r, TXT_DIM)) return "no strip";
    const Picture& strip = r.strip;
    const float cw = r.cw, rh = r.rh, size = r.size;
    const int ox = r.ox, oy = r.oy;
    const float x0 = (float)intround((float)ox + dx * size), y0 = (float)intround((float)oy + dy * size);
    // the text strip's digits 0 ... 9 are its cells 1 ... 10
    const std::vector<int> digits = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::string out;
    for (size_t j = 0; j < form.size(); j++) {
        if (form[j] != 'd') {
            out += form[j];
            continue;
        }
        const int c = screen_cell(frame, strip, x0 + (float)j * cw * size, y0, cw, rh, size, 0.0f, digits);
        out += c < 0 ? '_' : (char)('0' + c - 1);
    }
    return out;
}

// The n cells of a text of slot i from (dx, dy) slot pixels on, in the
// slot's text strip (row 0 of `rows`), each matched to every cell of the
// strip: letters, digits and signs; a blank where the screen is flat.
std::string screen_text(const std::vector<unsigned char>& frame, int i, float dx, float dy, int n, int rows = 2)
{
    static const char kStrip[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%()-_+=|:<.>,/`*";
    ReadoutStrip r;
    if (!readout_strip(i, rows, &r, TXT_DIM)) return "no strip";
    const Picture& strip = r.strip;
    const float cw = r.cw, rh = r.rh, size = r.size;
    const int ox = r.ox, oy = r.oy;
    const float x0 = (float)intround((float)ox + dx * size), y0 = (float)intround((float)oy + dy * size);
    std::vector<int> cells;
    for (int c = 1; c < TXT_DIM; c++) cells.push_back(c);
    std::string out;
    for (int j = 0; j < n; j++) {
        const int c = screen_cell(frame, strip, x0 + (float)j * cw * size, y0, cw, rh, size, 0.0f, cells);
        out += c < 0 ? ' ' : kStrip[c];
    }
    return out;
}

// The words tesseract reads in `lines` lines on the w x h slot pixels about
// (dx, dy) of slot i, blanks dropped: the patch enlarged six times (bilinear) as dark ink on
// light, since the reader wants letters some 20 pixels tall.
std::string screen_words(const std::vector<unsigned char>& frame, int i, float dx, float dy, float w, float h, int lines)
{
    const float s = veh[0].ins_size[i] * mnw.xy_scale;
    int ox, oy;
    slot_origin(i, &ox, &oy);
    const int x0 = (int)std::floor((float)ox + (dx - 0.5f * w) * s), y0 = (int)std::floor((float)oy + (dy - 0.5f * h) * s);
    const int pw = (int)std::ceil(w * s), ph = (int)std::ceil(h * s);
    std::vector<double> lum((size_t)pw * ph);
    for (int y = 0; y < ph; y++)
        for (int x = 0; x < pw; x++)
            lum[(size_t)y * pw + x] = luminance(&frame[((size_t)(y0 + y) * FH_SCREEN_W + (x0 + x)) * 3]);
    // the face is the commonest shade; ink lighter than it is turned dark
    std::vector<double> sorted = lum;
    std::nth_element(sorted.begin(), sorted.begin() + (long)(sorted.size() / 2), sorted.end());
    const double face = sorted[sorted.size() / 2];
    // the ink's shade short of a lit lamp's: the brightest and darkest tenths
    std::nth_element(sorted.begin(), sorted.begin() + (long)(sorted.size() * 9 / 10), sorted.end());
    const double top = sorted[sorted.size() * 9 / 10];
    std::nth_element(sorted.begin(), sorted.begin() + (long)(sorted.size() / 10), sorted.end());
    const double low = sorted[sorted.size() / 10];
    const bool light_ink = top - face > face - low;
    const int k = 6, pad = 16, W = pw * k + 2 * pad, H = ph * k + 2 * pad;
    std::vector<unsigned char> img((size_t)W * H, 255);
    for (int y = 0; y < ph * k; y++)
        for (int x = 0; x < pw * k; x++) {
            const float fx = std::clamp(((float)x + 0.5f) / (float)k - 0.5f, 0.0f, (float)pw - 1.001f);
            const float fy = std::clamp(((float)y + 0.5f) / (float)k - 0.5f, 0.0f, (float)ph - 1.001f);
            const int ix = (int)fx, iy = (int)fy;
            const float ax = fx - (float)ix, ay = fy - (float)iy;
            auto at = [&](int u, int v) { return lum[(size_t)v * pw + u]; };
            const double l = (1 - ay) * ((1 - ax) * at(ix, iy) + ax * at(ix + 1, iy)) +
                             ay * ((1 - ax) * at(ix, iy + 1) + ax * at(ix + 1, iy + 1));
            // ink to black, face to white, stretched between the two
            const double ink = light_ink ? (l - face) / std::max(1.0, top - face) : (face - l) / std::max(1.0, face - low);
            const int v = (int)std::lround(255.0 * (1.0 - std::clamp(ink, 0.0, 1.0)));
            img[(size_t)(H - 1 - pad - y) * W + pad + x] = (unsigned char)v;  // rows top first
        }
    const std::string pgm = (std::filesystem::temp_directory_path() / ("aviora_words_" + std::to_string(getpid()) + ".pgm")).string();
    if (std::FILE* f = std::fopen(pgm.c_str(), "wb")) {
        std::fprintf(f, "P5\n%d %d\n255\n", W, H);
        std::fwrite(img.data(), 1, img.size(), f);
        std::fclose(f);
    }
    std::string text;
    if (std::FILE* t = popen(("OMP_THREAD_LIMIT=1 tesseract '" + pgm +
                              "' stdout --psm " + (lines > 1 ? "6" : "7") + " -c tessedit_char_whitelist=ACDEFKMNORV12 2>/dev/null")
                                 .c_str(),
                             "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, t)) text += buf;
        pclose(t);
    }
    std::remove(pgm.c_str());
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return std::isspace((unsigned char)c); }), text.end());
    return text;
}

// The next frame, drawn on the whole window.
std::vector<unsigned char> whole_frame()
{
    const FhFullFrame whole_window;
    return fh_grab();
}

// A MHz frequency as the heads show it, leading zeros blank.
std::string mhz_text(int f)
{
    char b[16];
    std::snprintf(b, sizeof b, "%3d.%02d", f / 100, f % 100);
    std::string s = b;
    for (char& c : s)
        if (c == ' ') c = '_';
    return s;
}

// A new flight in the aircraft (null: the first start's, the airliner),
// the panel in view.
void radio_start(const char* aircraft)
{
    ASSERT_TRUE(fh_start()) << "no window";
    // the first start's aircraft needs no choosing
    if (aircraft) {
        ASSERT_TRUE(fh_choose_aircraft(aircraft)) << aircraft;
    }
    fh_calm_air();
    fh_panel_view();
    ASSERT_EQ(ren.view_type_act, 1500);
    ASSERT_EQ(mnw.xy_scale, 1.0f) << "digit cells are read pixel for pixel";
    // the avionics on, the engine running, every receiver switched on
    stg.avionics = 1;
    stg.battery = 1;
    for (int& p : nav.power) p = 1;
}

// The VOR with a DME beside it nearest the aircraft; null when none.
const vec_nav_struct* nearest_vor_dme()
{
    const flt_struct& f = flt[0];
    const vec_nav_struct* vor = nullptr;
    double best = 1e30;
    for (const vec_nav_struct& n : vec_nav) {
        if (n.type != NAV_VOR) continue;
        bool paired = false;
        for (const vec_nav_struct& d : vec_nav)
            paired |= d.type == NAV_DME && d.frq == n.frq && std::fabs(d.lat - n.lat) < 0.01f &&
                      std::fabs(d.lon - n.lon) < 0.01f;
        const double dl = n.lat - f.dob_lat, dn = (n.lon - f.dob_lon) * std::cos(f.dob_lat * M_PI / 180.0);
        if (paired && dl * dl + dn * dn < best) {
            best = dl * dl + dn * dn;
            vor = &n;
        }
    }
    return vor;
}

// GeographicLib's inverse geodesic from the aircraft to (lat, lon): the
// azimuth and metres, on the earth's ellipsoid unless `sphere` gives the
// options of another.
bool geod_between(double lat1, double lon1, double lat, double lon, double* azi, double* metres,
                  const char* sphere = "")
{
    std::FILE* out = popen(("echo " + std::to_string(lat1) + " " + std::to_string(lon1) + " " +
                            std::to_string(lat) + " " + std::to_string(lon) + " | /usr/bin/GeodSolve -i -p 3 " + sphere)
                               .c_str(),
                           "r");
    if (!out) return false;
    double azi2;
    const bool ok = std::fscanf(out, "%lf %lf %lf", azi, &azi2, metres) == 3;
    pclose(out);
    return ok;
}
bool geod_inverse(double lat, double lon, double* azi, double* metres, const char* sphere = "")
{
    return geod_between(flt[0].dob_lat, flt[0].dob_lon, lat, lon, azi, metres, sphere);
}

// The tail hook's switch, for a carrier's wires, on the panel of an
// aircraft a carrier start flies: up after the start; a click lowers the
// hook and the switch shows its lowered frame, read from the screen (the
// frame of its picture whose shading, at the panel's light, fits the screen
// best); a second click raises it and the switch shows its raised frame.
void hook_switch_works()
{
    const int sw = fh_slot_of(10);
    ASSERT_GE(sw, 0) << "the tail hook's switch";
    fh_picture art;
    const std::string& path = ins_path[10];
    ASSERT_TRUE(fh_read_png(bmp_path + path.substr(0, path.size() - 4) + "-1.png", &art));
    // the frame of the two the screen shows at the switch
    auto shown = [&](const std::vector<unsigned char>& frame) {
        const float s = veh[0].ins_size[sw] * mnw.xy_scale;
        const int fw = art.w / 2;
        int ox, oy;
        slot_origin(sw, &ox, &oy);
        double misfit[2];
        for (int k = 0; k < 2; k++) {
            double sa = 0, aa = 0, ss = 0;
            for (int t = 0; t < art.h; t++)
                for (int u = 0; u < fw; u++) {
                    const unsigned char* a = art.at(k * fw + u, t);
                    if (a[3] < 255) continue;
                    const int x = (int)std::floor(ox - fw * s / 2 + (u + 0.5f) * s);
                    const int y = (int)std::floor(oy - art.h * s / 2 + (t + 0.5f) * s);
                    const unsigned char* c = &frame[((size_t)y * FH_SCREEN_W + x) * 3];
                    const double al = a[0] + a[1] + a[2], cl = c[0] + c[1] + c[2];
                    sa += cl * al;
                    aa += al * al;
                    ss += cl * cl;
                }
            misfit[k] = aa > 0 ? ss - sa * sa / aa : 1e30;  // what the best gain leaves
        }
        return misfit[1] < misfit[0] ? 1 : 0;
    };
    EXPECT_EQ(stg.arrest_gear, 0) << "the hook up after the start";
    EXPECT_EQ(shown(whole_frame()), 0) << "the switch shows the hook up";
    fh_slot_press(sw, 0.0f, 0.0f);
    EXPECT_EQ(stg.arrest_gear, 1) << "a click lowers the hook";
    EXPECT_EQ(shown(whole_frame()), 1) << "the switch shows the hook down";
    fh_slot_press(sw, 0.0f, 0.0f);
    EXPECT_EQ(stg.arrest_gear, 0) << "a second click raises it";
    EXPECT_EQ(shown(whole_frame()), 0) << "the switch shows the hook up again";
}

// The gear handle of the twin's and the airliner's panels stands at the end
// its record says: down with the gear handle down, up with it up. Read on
// the screen along the handle's ray from its hub: the lit lever above the
// hub, or below it, against the dark face on the other side.
TEST(PanelScreenshot, GearHandleDrawnWhereItsLeverStands)
{
    const struct {
        const char* acf;  // null: the first start's airliner
        int code;
    } panels[] = {
        {"Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf", 20},
        {nullptr, 21},
    };
    for (const auto& p : panels) {
        SCOPED_TRACE(p.acf ? p.acf : "the airliner");
        radio_start(p.acf);
        const int slot = fh_slot_of(p.code);
        ASSERT_GE(slot, 0) << "the gear handle";
        float ox, oy;
        fh_slot_origin(slot, &ox, &oy);
        const float sc = veh[0].ins_size[slot] * mnw.xy_scale;
        // the mean brightness of a column 3 pixels wide from 8 to 24 slot
        // pixels above (side 1) or below (side -1) the hub
        auto side = [&](const std::vector<unsigned char>& shot, int dir) {
            double sum = 0.0;
            int n = 0;
            for (float d = 8.0f; d <= 24.0f; d += 1.0f)
                for (int dx = -1; dx <= 1; dx++) {
                    const int x = (int)std::floor(ox) + dx, y = (int)std::floor(oy + dir * d * sc);
                    const unsigned char* c = &shot[((size_t)y * FH_SCREEN_W + x) * 3];
                    sum += (c[0] + c[1] + c[2]) / 3.0;
                    n++;
                }
            return sum / n;
        };
        for (int handle : {1, 0, 1}) {
            flt[0].gear_handle = handle;
            const auto shot = whole_frame();
            const double up = side(shot, 1), down = side(shot, -1);
            std::printf("  code %d, handle %s: %.0f above the hub, %.0f below\n", p.code, handle ? "down" : "up", up,
                        down);
            if (handle)
                EXPECT_GT(down, up + 40.0) << "the handle down is drawn up";
            else
                EXPECT_GT(up, down + 40.0) << "the handle up is drawn down";
        }
    }
}

// The airliner's chronometer: its sweep hand, up at 0 s and down at 30 s of
// the timer, stands on its ray from the hub, and never in the windows of
// the time above the hub and the timer below it: they read the same with
// the hand as without it.
TEST(PanelScreenshot, ChronometerHandClearOfItsWindows)
{
    radio_start(nullptr);
    for (int e = 0; e < FLT_ENGINES; e++) flt[0].ENGN_bat_volt[e] = 1.0f;
    const int i = fh_slot_of(342);
    ASSERT_GE(i, 0) << "the chronometer";
    float ox, oy;
    fh_slot_origin(i, &ox, &oy);
    const float sc = veh[0].ins_size[i] * mnw.xy_scale;
    auto grey = [&](const std::vector<unsigned char>& shot, float dx, float dy) {
        const int x = (int)std::floor(ox + dx * sc), y = (int)std::floor(oy + dy * sc);
        const unsigned char* c = &shot[((size_t)y * FH_SCREEN_W + x) * 3];
        return (c[0] + c[1] + c[2]) / 3;
    };
    // each frame with the hand and without it (its layer drawn as nothing)
    mnw.timer_running = 0;
    const float keep_time = mnw.locl_time;
    mnw.locl_time = 10.0f * 3600.0f + 27.0f * 60.0f;
    const int hand = PANEL_OVERLAY_TEX + VEH_INS + i;
    const float hand_w = ren.tex_dx_vis[hand];
    std::vector<unsigned char> with[2], without[2];
    for (int k = 0; k < 2; k++) {
        mnw.timr_time = 30.0f * (float)k;
        with[k] = whole_frame();
        ren.tex_dx_vis[hand] = 0.0f;
        without[k] = whole_frame();
        ren.tex_dx_vis[hand] = hand_w;
    }
    mnw.timr_time = 0.0f;
    mnw.locl_time = keep_time;
    int digits = 0, crossed = 0;
    for (const float row : {15.0f, -18.0f})
        for (float dy = row - 7.0f; dy <= row + 7.0f; dy += 1.0f)
            for (float dx = -12.0f; dx <= 16.0f; dx += 1.0f) {
                digits += grey(with[0], dx, dy) > 150;
                for (int k = 0; k < 2; k++) crossed += std::abs(grey(with[k], dx, dy) - grey(without[k], dx, dy)) > 20;
            }
    // the hand's colour along its ray: above the hub at 0 s, below at 30 s
    int up = 0, down = 0;
    for (float r = 36.0f; r <= 44.0f; r += 1.0f) {
        up += grey(with[0], 0.0f, r) > grey(without[0], 0.0f, r) + 40;
        down += grey(with[1], 0.0f, -r) > grey(without[1], 0.0f, -r) + 40;
    }
    std::printf("  chronometer: %d digit pixels, %d changed by the hand; the hand on %d and %d of 9 pixels of its ray\n",
                digits, crossed, up, down);
    EXPECT_GT(digits, 60) << "no digits in the chronometer's windows";
    EXPECT_EQ(crossed, 0) << "the hand crosses the chronometer's windows";
    EXPECT_GE(up, 7) << "no hand up at 0 s";
    EXPECT_GE(down, 7) << "no hand down at 30 s";
}

// The airliner's chronometer reads every place of its time and its timer,
// zeros too, each matched to its strip's row of that place: 08:01 and a
// timer of 0:14 or cleared read in full, the colon between the numbers.
TEST(PanelScreenshot, ChronometerReadsEveryPlace)
{
    radio_start(nullptr);
    for (int e = 0; e < FLT_ENGINES; e++) flt[0].ENGN_bat_volt[e] = 1.0f;
    const int i = fh_slot_of(342);
    ASSERT_GE(i, 0) << "the chronometer";
    float ox, oy;
    fh_slot_origin(i, &ox, &oy);
    const float sc = veh[0].ins_size[i] * mnw.xy_scale;
    auto grey = [](const std::vector<unsigned char>& shot, int x, int y) {
        const unsigned char* c = &shot[((size_t)y * FH_SCREEN_W + x) * 3];
        return (c[0] + c[1] + c[2]) / 3;
    };
    mnw.timer_running = 0;
    const float keep_time = mnw.locl_time, keep_timer = mnw.timr_time;
    const struct {
        float time, timer;
        const char *up, *down;
    } cases[] = {{8.0f * 3600.0f + 60.0f, 14.0f, "08:01", "00:14"},
                 {10.0f * 3600.0f + 20.0f * 60.0f, 0.0f, "10:20", "00:00"},
                 {23.0f * 3600.0f + 59.0f * 60.0f, 9.0f * 60.0f + 50.0f, "23:59", "09:50"}};
    for (const auto& c : cases) {
        mnw.locl_time = c.time;
        mnw.timr_time = c.timer;
        const auto shot = whole_frame();
        // the numbers 11 left of the colon's cell and 3 right of the hub
        for (const auto& [row, want] : {std::pair{15.0f, c.up}, {-18.0f, c.down}}) {
            const std::string read = screen_readout(shot, i, -11.0f, row, "dd", 2) + ":" +
                                     screen_readout(shot, i, 3.0f, row, "dd", 2);
            EXPECT_EQ(read, want) << "the chronometer's row at " << row;
            // across the row's cells the lit columns run apart: two digits,
            // the colon and two digits, a clear column between any two
            int runs = 0;
            bool lit_before = false;
            for (int x = (int)std::floor(ox - 12.0f * sc); x <= (int)std::ceil(ox + 16.0f * sc); x++) {
                bool lit = false;
                for (int y = (int)std::floor(oy + (row - 6.0f) * sc); y <= (int)std::ceil(oy + (row + 6.0f) * sc); y++)
                    lit = lit || grey(shot, x, y) > 100;
                runs += lit && !lit_before;
                lit_before = lit;
            }
            EXPECT_EQ(runs, 5) << "the digits and colon of " << want << " run together";
        }
    }
    mnw.locl_time = keep_time;
    mnw.timr_time = keep_timer;
}

// The DME read-out of `nm` as the heads show it: four places and a tenth,
// leading zeros blank.
std::string dme_text(float nm)
{
    char tenth[16];
    std::snprintf(tenth, sizeof tenth, "%4d.%d", (int)nm, (int)(nm * 10.0f) % 10);
    std::string dist = tenth;
    for (char& c : dist)
        if (c == ' ') c = '_';
    return dist;
}

// Whether the pixel at byte offset o differs clearly between two frames.
bool pixel_differs(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, size_t o)
{
    return std::abs(a[o] - b[o]) + std::abs(a[o + 1] - b[o + 1]) + std::abs(a[o + 2] - b[o + 2]) > 60;
}

// The pixels of slot i's face (`units` slot units about its origin) that
// differ clearly between two frames.
int slot_pixels_changed(int i, const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                        float units = 50.0f)
{
    int ox, oy, changed = 0;
    slot_origin(i, &ox, &oy);
    const int r = (int)(units * veh[0].ins_size[i]);
    for (int y = oy - r; y <= oy + r; y++)
        for (int x = ox - r; x <= ox + r; x++) changed += pixel_differs(a, b, ((size_t)y * FH_SCREEN_W + x) * 3);
    return changed;
}

// The bearing to the VOR NAV 1 receives as the HSI in slot i shows it, read
// from the frame: the course set 2 degrees right of `near`, the deviation
// bar's offset across the course line measured from its pixels against the
// same bar drawn at the centre and at 2 dots left (a VOR's bar moves 2.5
// dots for 5 degrees), so that a bar pinned at full scale reads wrong.
float hsi_bearing_shown(int i, float near)
{
    const float course = std::fmod(near + 2.0f + 360.0f, 360.0f);
    nav.OBS_mag[0] = course;
    fh_draw_passes(false);
    for (int k = 0; k < 100; k++) fh_frame(0.05f);  // the needle's lag
    fh_draw_passes(true);
    const float live_dots = nav.hdef_dots[0];
    const auto live = whole_frame();
    nav.hdef_dots[0] = 0.0f;
    const auto centre = whole_frame();
    nav.hdef_dots[0] = -2.0f;
    const auto left = whole_frame();
    nav.hdef_dots[0] = live_dots;
    const int type = veh[0].ins_type[i];
    float ox, oy;
    fh_slot_origin(i, &ox, &oy);
    const float s = mnw.xy_scale * veh[0].ins_size[i];
    const float cx = ox + cus_dat_1[type] * s, cy = oy + cus_dat_2[type] * s;
    const float a = (course - flt[0].psi_ind_mag[1]) * (float)(M_PI / 180.0);
    const float ax = std::cos(a), ay = -std::sin(a);  // across the course line, to its right
    auto across = [&](const std::vector<unsigned char>& f, int* n) {
        double sum = 0.0;
        *n = 0;
        const int r = (int)(50.0f * s);
        for (int y = (int)cy - r; y <= (int)cy + r; y++)
            for (int x = (int)cx - r; x <= (int)cx + r; x++) {
                const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
                if (!(luminance(&f[o]) > luminance(&centre[o]) + 40.0)) continue;
                sum += (x + 0.5f - cx) * ax + (y + 0.5f - cy) * ay;
                (*n)++;
            }
        return *n > 0 ? sum / *n : 0.0;
    };
    int n_live, n_left;
    const double d_live = across(live, &n_live), d_left = across(left, &n_left);
    EXPECT_GE(n_left, 10) << "the bar drawn 2 dots left";
    EXPECT_GE(n_live, 10) << "the bar off the course line";
    if (n_live < 10 || n_left < 10 || std::fabs(d_left) < 1.0) return -999.0f;
    return std::fmod(course + 2.0f * (-2.0f * (float)(d_live / d_left)) + 360.0f, 360.0f);
}

// The autopilot's targets beside their knobs (speed 290, altitude 292,
// vertical speed 293): after the start and after each knob is turned (clicks
// on its upper-right half raise the target, on its lower-left half lower
// it), each window shows its target, every cell matched to the read-out's own
// strip, a Mach number with its point. Each read-out's digits stand inside
// its dark window, clear of the knob, the frame and the name, and are large
// enough to be read: cells of at least 5.5 x 10 pixels on the screen.
void autopilot_targets_follow_their_knobs()
{
    const int spd = fh_slot_of(290), alt = fh_slot_of(292), vs = fh_slot_of(293);
    ASSERT_GE(spd, 0);
    ASSERT_GE(alt, 0);
    ASSERT_GE(vs, 0);
    auto vs_text = [](float fpm) { return (fpm < 0.0f ? "-" : "_") + target_text((int)std::fabs(fpm), 4); };
    auto turn = [](int i, int clicks) {
        for (int k = 0; k < std::abs(clicks); k++)
            fh_slot_press(i, 26.0f + (clicks > 0 ? 4.0f : -4.0f), clicks > 0 ? 4.0f : -4.0f);
    };
    auto frame = whole_frame();
    ASSERT_EQ(nav.km_is_mach, 0);
    EXPECT_EQ(target_readout(frame, spd, -10, "ddd", 3), target_text((int)nav.asi_hold_kts_mac, 3)) << "after the start";
    EXPECT_EQ(target_readout(frame, alt, -20, "ddddd", 5), target_text((int)nav.alt_hold_ft_dial, 5)) << "after the start";
    EXPECT_EQ(target_readout(frame, vs, -15, "-dddd", 4), vs_text(nav.vvi_hold_fpm)) << "after the start";
    const struct {
        const char* what;
        int slot;
        float* target;
        int mach;
        float from;
        int clicks;
        float want;
        float dx;
        const char* form;
        int rows;
        const char* text;
    } turns[] = {
        {"speed in knots", spd, &nav.asi_hold_kts_mac, 0, 250.0f, 3, 253.0f, -10, "ddd", 3, "253"},
        {"speed from 0", spd, &nav.asi_hold_kts_mac, 0, 0.0f, 7, 7.0f, -10, "ddd", 3, "__7"},
        {"speed in Mach", spd, &nav.asi_hold_kts_mac, 1, 0.79f, 3, 0.82f, -10, "d.dd", 3, "_.82"},
        {"Mach 2", spd, &nav.asi_hold_kts_mac, 1, 1.98f, 4, 2.02f, -10, "d.dd", 3, "2.02"},
        {"altitude", alt, &nav.alt_hold_ft_dial, 0, 12000.0f, 3, 12300.0f, -20, "ddddd", 5, "12300"},
        {"altitude down", alt, &nav.alt_hold_ft_dial, 0, 1000.0f, -2, 800.0f, -20, "ddddd", 5, "__800"},
        {"a descent", vs, &nav.vvi_hold_fpm, 0, -1500.0f, -2, -1700.0f, -15, "-dddd", 4, "-1700"},
        {"a climb", vs, &nav.vvi_hold_fpm, 0, -200.0f, 5, 300.0f, -15, "-dddd", 4, "__300"},
    };
    // Mach held as a knots/Mach button holds it (with none, the autopilot
    // changes over by height, and the start is on the ground)
    const int keep_km = veh[0].has_knots_mach;
    veh[0].has_knots_mach = 1;
    for (const auto& t : turns) {
        SCOPED_TRACE(t.what);
        nav.km_is_mach = t.mach;
        *t.target = t.from;
        turn(t.slot, t.clicks);
        EXPECT_FLOAT_EQ(*t.target, t.want);
        frame = whole_frame();
        EXPECT_EQ(target_readout(frame, t.slot, t.dx, t.form, t.rows), t.text);
    }

    // every place drawn: the widest each read-out shows, with and without its
    // digit strip; what the digits change lies on the window (darker than
    // half the face's body, which is read below the window)
    const struct {
        const char* what;
        int slot;
        int mach;
        int places;
    } widest[] = {
        {"speed in Mach", spd, 1, 4},
        {"altitude", alt, 0, 5},
        {"a descent", vs, 0, 5},
    };
    nav.asi_hold_kts_mac = 8.88f;
    nav.alt_hold_ft_dial = 88800.0f;
    nav.vvi_hold_fpm = -8800.0f;
    for (const auto& w : widest) {
        SCOPED_TRACE(w.what);
        nav.km_is_mach = w.mach;
        const int l4 = PANEL_OVERLAY_TEX + 3 * VEH_INS + w.slot;
        const auto with = whole_frame();
        const float keep = ren.tex_dx_vis[l4];
        ren.tex_dx_vis[l4] = 0.0f;
        const auto without = whole_frame();
        ren.tex_dx_vis[l4] = keep;
        const float s = veh[0].ins_size[w.slot] * mnw.xy_scale;
        int ox, oy;
        slot_origin(w.slot, &ox, &oy);
        const double body = luminance(&without[((size_t)(oy - (int)std::lround(15.0f * s)) * FH_SCREEN_W + ox) * 3]);
        int ink = 0, off_window = 0, x0 = kW, x1 = -1, y0 = kH, y1 = -1;
        for (int y = std::max(0, oy - (int)(25 * s)); y <= std::min(kH - 1, oy + (int)(25 * s)); y++)
            for (int x = std::max(0, ox - (int)(45 * s)); x <= std::min(kW - 1, ox + (int)(45 * s)); x++) {
                const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
                if (!pixel_differs(with, without, o)) continue;
                ink++;
                off_window += luminance(&without[o]) > 0.5 * body;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        EXPECT_GT(ink, 20 * w.places) << "the digits drawn";
        EXPECT_EQ(off_window, 0) << "digits off their window";
        // the ink from the first place to the last: a pitch of at least 5.5
        // pixels a place (less the last cell's gap), digits at least 7 tall
        EXPECT_GE(x1 - x0 + 1, (int)(5.5f * (float)w.places - 2.0f)) << "the digits' row is too narrow to read";
        EXPECT_GE(y1 - y0 + 1, 7) << "the digits are too short to read";
        const int rows = w.slot == alt ? 5 : w.slot == vs ? 4
                                                          : 3;
        ReadoutStrip r;
        ASSERT_TRUE(readout_strip(w.slot, rows, &r));
        EXPECT_GE(r.cw * s, 5.5f) << "a cell's width on the screen";
        EXPECT_GE(r.rh * s, 10.0f) << "a cell's height on the screen";
    }
    nav.km_is_mach = 0;
    veh[0].has_knots_mach = keep_km;
}

// The systems screen (slot ecam) on another page, shown in `other_page`: a
// press of its ENG button (slot eng_key) shows each engine's N1 strip on
// the screen, its read-out and pointer and its green bar, none of which the
// other page shows, and the FUEL page's text is gone.
void eng_page_shows_strips(const std::vector<unsigned char>& other_page, int ecam, int eng_key)
{
    fh_slot_press(eng_key, 0.0f, -3.0f);
    EXPECT_EQ(nav.mode_ecam, 0) << "the ENG page chosen";
    const auto eng_page = whole_frame();
    // pixels of slot i's strip that are lit, or green
    auto ink = [](const std::vector<unsigned char>& fr, int i, bool green) {
        const float s = veh[0].ins_size[i];
        int ox, oy, n = 0;
        slot_origin(i, &ox, &oy);
        for (int y = oy - (int)(60 * s); y <= oy + (int)(60 * s); y++)
            for (int x = ox - (int)(14 * s); x <= ox + (int)(14 * s); x++) {
                const unsigned char* c = &fr[((size_t)y * FH_SCREEN_W + x) * 3];
                n += green ? c[1] > 120 && c[1] > c[0] + 60 && c[1] > c[2] + 60 : c[0] + c[1] + c[2] > 240;
            }
        return n;
    };
    int strips = 0;
    for (int i = 0; i < VEH_INS; i++) {
        if (veh[0].ins_type[i] != 575) continue;
        strips++;
        EXPECT_EQ(ink(other_page, i, true), 0) << "slot " << i << " shows no strip on the other page";
        EXPECT_GT(ink(eng_page, i, true), 40) << "slot " << i << "'s bar on the ENG page";
        EXPECT_GT(ink(eng_page, i, false), 150) << "slot " << i << "'s read-out and pointer";
        // the read-out's three places, each whole from its own row of the
        // strip (its third layer), centred 44 units above the origin
        char want[8];
        std::snprintf(want, sizeof want, "%03d", (int)flt[0].ENGN_N1_[strips - 1]);
        const int rows = ins_cut_rows(575, 3, 0);
        ReadoutStrip r;
        ASSERT_TRUE(readout_strip(i, rows, &r, NUM_DIM, 3));
        EXPECT_EQ(screen_readout(eng_page, i, -1.5f * r.cw, 44.0f, "ddd", rows, 3), want) << "slot " << i << "'s N1";
        // its name plate (the second layer, 8 units below the origin) as
        // its picture draws it
        ReadoutStrip plate;
        ASSERT_TRUE(readout_strip(i, 1, &plate, 1, 2));
        const float ps = plate.size;
        const float left = (float)plate.ox - 0.5f * (float)plate.strip.w * ps;
        const float foot = (float)plate.oy - 8.0f * ps - 0.5f * (float)plate.strip.h * ps;
        std::vector<double> a, b;
        for (int y = (int)std::ceil(foot - 0.5f); (float)y + 0.5f < foot + (float)plate.strip.h * ps; y++)
            for (int x = (int)std::ceil(left - 0.5f); (float)x + 0.5f < left + (float)plate.strip.w * ps; x++) {
                const unsigned char* px = plate.strip.at(std::min(plate.strip.w - 1, (int)(((float)x + 0.5f - left) / ps)),
                                                         std::min(plate.strip.h - 1, (int)(((float)y + 0.5f - foot) / ps)));
                a.push_back(px[3] / 255.0 * luminance(px));
                b.push_back(luminance(&eng_page[((size_t)y * FH_SCREEN_W + x) * 3]));
            }
        double ma = 0, mb = 0, sab = 0, saa = 0, sbb = 0;
        for (size_t n = 0; n < a.size(); n++) ma += a[n] / (double)a.size(), mb += b[n] / (double)a.size();
        for (size_t n = 0; n < a.size(); n++) {
            sab += (a[n] - ma) * (b[n] - mb);
            saa += (a[n] - ma) * (a[n] - ma);
            sbb += (b[n] - mb) * (b[n] - mb);
        }
        EXPECT_GT(saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0.0, 0.8) << "slot " << i << "'s name plate";
    }
    EXPECT_EQ(strips, veh[0].num_engines) << "a strip an engine";
    EXPECT_NE(screen_text(eng_page, ecam, -65, 48, 7, 3), "FUEL 1:");
}

TEST(PanelScreenshot, RadioStackTunedByTheMouse)
{
    // the light single, the twin, the airliner (below), the tanker and the
    // carrier aircraft, which a carrier start flies, each lower the hook from
    // the panel; the tanker and the carrier aircraft show their autopilot
    // targets as the airliner does
    const struct {
        const char* acf;
        bool targets;
    } hooks[] = {
        {kLightSingle, false},
        {"Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf", false},
        {"Aircraft/Heavy Metal/KC-10/KC-10.acf", true},
        {"Aircraft/Heavy Metal/B-52G NASA/B-52G NASA.acf", true},
    };
    for (const auto& h : hooks) {
        SCOPED_TRACE(h.acf);
        radio_start(h.acf);
        hook_switch_works();
        if (h.targets) autopilot_targets_follow_their_knobs();
    }
    // the light single: a NAV/COM head, an ADF head, a transponder
    radio_start(kLightSingle);
    const int navcom = fh_slot_of(223), adf = fh_slot_of(227), xpdr = fh_slot_of(239);
    ASSERT_GE(navcom, 0);
    ASSERT_GE(adf, 0);
    ASSERT_GE(xpdr, 0);
    nav.Nfreq[0] = 11170;
    nav.Cfreq[0] = 12100;
    nav.Nfreq[2] = 210;
    nav.transponder = 1200;
    fh_slot_press(navcom, 49 + 10, -14 + 10);                           // NAV ring up: a MHz
    fh_slot_press(navcom, 49 + 3, -14 + 3);                             // inner up: a channel
    fh_slot_press(navcom, -30 - 10, -14 - 10);                          // COM ring down
    fh_slot_press(navcom, -30 - 3, -14 - 3);                            // inner down
    fh_slot_press(adf, -18 + 3, -10 + 3);                               // the hundreds rocker up
    for (int k = 0; k < 2; k++) fh_slot_press(xpdr, -37 - 3, -11 - 3);  // 1 down twice: 7
    for (int k = 0; k < 3; k++) fh_slot_press(xpdr, -14 - 3, -11 - 3);  // 2 down three times: 7
    for (int k = 0; k < 4 && stg.tran_mode != 3; k++)
        fh_slot_press(xpdr, 62 + (stg.tran_mode < 3 ? 3.0f : -3.0f), -2 + (stg.tran_mode < 3 ? 3.0f : -3.0f));
    EXPECT_EQ(nav.Nfreq[0], 11272);
    EXPECT_EQ(nav.Cfreq[0], 12097);
    EXPECT_EQ(nav.Nfreq[2], 310);
    EXPECT_EQ(nav.transponder, 7700);
    EXPECT_EQ(stg.tran_mode, 3);
    auto frame = whole_frame();
    EXPECT_EQ(screen_readout(frame, navcom, 27, 14, "ddd.dd", 5), "112.72");
    EXPECT_EQ(screen_readout(frame, navcom, -52, 14, "ddd.dd", 5), "120.97");
    EXPECT_EQ(screen_readout(frame, adf, -6, 8, "ddd", 5), "310");
    std::string squawk;
    for (int k = 0; k < 4; k++) squawk += screen_readout(frame, xpdr, -38.0f + 23.0f * (float)k, 10, "d", 4);
    EXPECT_EQ(squawk, "7700") << "a 0 through the strip's zero cell";
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();

    // the airliner: NAV1 on the combined head tuned to the VOR/DME nearest
    // the field, swapped in; the DME head shows the distance
    radio_start(nullptr);
    ASSERT_STREQ(veh[0].tailnum, "N744AV") << "the airliner";
    {
        SCOPED_TRACE("the airliner");
        hook_switch_works();
    }
    const int hm = fh_slot_of(231), dme = fh_slot_of(238);
    ASSERT_GE(hm, 0);
    ASSERT_GE(dme, 0);
    const flt_struct& f = flt[0];
    const vec_nav_struct* vor = nearest_vor_dme();
    ASSERT_NE(vor, nullptr) << "a VOR/DME near the field";
    nav.DME_01 = 0;
    fh_slot_press(hm, -45, -6);  // NAV1
    // the standby a MHz below and off by up to twenty channels: the ring up
    // once, then the inner knob the short way round
    const int want = vor->frq;
    nav.NfreqSTDBY[0] = (want / 100 == 108 ? 117 : want / 100 - 1) * 100;
    fh_slot_press(hm, 54 + 10, -18 + 10);
    int up = 0;
    for (int v = nav.NfreqSTDBY[0]; v != want && up < 40; up++) NAVinc(&v, 1, 2);
    const bool go_up = up <= 20;
    for (int k = 0; k < (go_up ? up : 40 - up); k++) fh_slot_press(hm, 54 + (go_up ? 3.0f : -3.0f), -18 + (go_up ? 3.0f : -3.0f));
    ASSERT_EQ(nav.NfreqSTDBY[0], want);
    fh_slot_press(hm, 0, 18);  // the flip-flop
    ASSERT_EQ(nav.Nfreq[0], want);
    frame = whole_frame();
    EXPECT_EQ(screen_readout(frame, hm, -54, 19, "ddd.dd", 5), mhz_text(want));
    fh_draw_passes(false);
    for (int k = 0; k < 50 && nav.nav_type[0] != 3; k++) fh_frame(0.02f);
    EXPECT_EQ(nav.nav_type[0], 3) << "the VOR received within a second";
    ASSERT_NE(nav.has_dme[0], 0);
    // the DME's read-out settles on the station's distance within seconds
    for (int k = 0; k < 160; k++) fh_frame(0.05f);
    fh_draw_passes(true);
    frame = whole_frame();
    EXPECT_EQ(screen_readout(frame, dme, -32, 24, "dddd.d", 5), dme_text(nav.dme_dist_nm[0]));
    // nothing under the distance's digits, where the head is drawn at 0.75
    // of its art: what the station adds to the head lies above the cells'
    // foot's first unit (the next strip row's digit tops once showed there,
    // an underscore under every place but the last)
    {
        ASSERT_NE(veh[0].ins_size[dme], 1.0f) << "the head drawn smaller than its art";
        const int keep = nav.has_dme[0];
        nav.has_dme[0] = 0;
        const auto bare = whole_frame();
        nav.has_dme[0] = keep;
        float ox, oy;
        fh_slot_origin(dme, &ox, &oy);
        const float sz = mnw.xy_scale * veh[0].ins_size[dme];
        const float foot = (float)intround(oy + 24.0f * sz) - 6.0f * sz;
        int under = 0, ink = 0;
        for (int x = (int)std::floor(ox - 32.0f * sz); x <= (int)std::ceil(ox + 4.0f * sz); x++)
            for (int y = (int)std::floor(foot); y < (int)std::ceil(foot + 10.0f * sz); y++) {
                const size_t o = ((size_t)y * FH_SCREEN_W + (size_t)x) * 3;
                const bool drawn = std::abs(frame[o] - bare[o]) + std::abs(frame[o + 1] - bare[o + 1]) +
                                       std::abs(frame[o + 2] - bare[o + 2]) >
                                   30;
                ((float)y + 0.5f < foot + 1.0f * sz ? under : ink) += drawn;
            }
        EXPECT_GT(ink, 20) << "the distance's digits";
        EXPECT_EQ(under, 0) << "pixels under the distance's digits (" << ink << " in them)";
    }
    // the distance against GeographicLib's geodesic on the earth's ellipsoid
    {
        std::FILE* out = popen(("echo " + std::to_string(f.dob_lat) + " " + std::to_string(f.dob_lon) + " " +
                                std::to_string(vor->lat) + " " + std::to_string(vor->lon) + " | /usr/bin/GeodSolve -i -p 3")
                                   .c_str(),
                               "r");
        ASSERT_NE(out, nullptr);
        double azi1, azi2, s12;
        ASSERT_EQ(std::fscanf(out, "%lf %lf %lf", &azi1, &azi2, &s12), 3);
        pclose(out);
        EXPECT_NEAR(nav.dme_dist_nm[0], s12 / 1852.0, 0.01 * s12 / 1852.0 + 0.05) << vor->nav_id;
    }
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();

    // the names on its audio panel's buttons read at the panel's own scale,
    // lit or not
    if (std::system("command -v tesseract > /dev/null 2>&1") == 0) {
        const int audio = fh_slot_of(212);
        ASSERT_GE(audio, 0) << "the airliner's audio panel";
        const struct {
            float x;
            const char* words;
        } buttons[] = {{-78, "COM1"}, {-56, "COM2"}, {-34, "NAV1"}, {-12, "NAV2"}, {10, "ADF1"}, {32, "ADF2"}, {54, "DME"}, {76, "MKR"}};
        for (const auto& b : buttons)
            // inside the button's rim, below the lamp along its top
            EXPECT_EQ(screen_words(frame, audio, b.x, 0.5f, 18, 15, std::strlen(b.words) > 3 ? 2 : 1), b.words)
                << "the button at " << b.x;
    } else {
        ADD_FAILURE() << "tesseract is not installed (Debian package tesseract-ocr; scripts/setup.sh installs it)";
    }

    // the airliner's autopilot targets beside their knobs
    autopilot_targets_follow_their_knobs();

    // the airliner's systems screen: its FUEL button clicked, the button
    // lit and the page read from the frame where the pilot looks, the first
    // tank's label and pounds and the total's matched to the screen's text
    // strip (band 0 of 3: labels and numbers)
    {
        const int ecam = fh_slot_of(193), eng_key = fh_slot_of(206), fuel_key = fh_slot_of(207);
        ASSERT_GE(ecam, 0);
        ASSERT_GE(eng_key, 0);
        ASSERT_GE(fuel_key, 0);
        nav.mode_ecam = 0;
        fh_slot_press(fuel_key, 0.0f, -3.0f);
        EXPECT_EQ(nav.mode_ecam, 1) << "the FUEL page chosen";
        frame = whole_frame();
        auto pounds = [](float kg) {
            char t[16];
            std::snprintf(t, sizeof t, "%06d", (int)(kg * con.kgstolbs) % 1000000);
            return std::string(t);
        };
        const flt_struct& a = flt[0];
        EXPECT_EQ(screen_text(frame, ecam, -65, 48, 7, 3), "FUEL 1:");
        EXPECT_EQ(screen_text_digits(frame, ecam, -5, 48, "dddddd", 3), pounds(a.m_fuel[0]));
        EXPECT_EQ(screen_text(frame, ecam, -65, 18, 9, 3), "FUEL TOT:");
        EXPECT_EQ(screen_text_digits(frame, ecam, -5, 18, "dddddd", 3),
                  pounds(a.m_fuel[0] + a.m_fuel[1] + a.m_fuel[2]));
        // the chosen button lit green, the others dark
        auto green = [&](int i) {
            int n = 0, ox, oy;
            slot_origin(i, &ox, &oy);
            for (int y = oy - 8; y <= oy + 8; y++)
                for (int x = ox - 18; x <= ox + 18; x++) {
                    const unsigned char* c = &frame[((size_t)y * FH_SCREEN_W + x) * 3];
                    n += c[1] > 120 && c[1] > c[0] + 40 && c[1] > c[2] + 40;
                }
            return n;
        };
        EXPECT_GT(green(fuel_key), 200) << "the FUEL button lit";
        EXPECT_EQ(green(eng_key), 0) << "the ENG button dark";

        // the ENG button: its page shows each engine's N1 strip on the
        // screen, the FUEL page's text gone
        eng_page_shows_strips(frame, ecam, eng_key);

        // each autopilot button engaged in turn (HDG first, the rest from
        // there): its lamp lit across the whole button, no part of a
        // neighbouring dark frame cut into it, and its label dark on the lit
        // lamp, as wide either side of the middle
        const struct {
            int code;
            const char* name;
        } buttons[] = {{247, "HDG"}, {256, "ALT"}, {259, "VS"}, {244, "A/THR"}, {253, "NAV"}, {262, "APR"}, {265, "BC"}};
        for (const auto& b : buttons) {
            SCOPED_TRACE(b.name);
            const int i = fh_slot_of(b.code);
            ASSERT_GE(i, 0);
            fh_slot_press(i, 0.0f, 0.0f);
            frame = whole_frame();
            const float s = veh[0].ins_size[i] * mnw.xy_scale;
            int ox, oy;
            slot_origin(i, &ox, &oy);
            auto count = [&](float x0, float x1, bool lit) {
                int n = 0;
                for (int y = oy - (int)(7 * s); y <= oy + (int)(7 * s); y++)
                    for (int x = ox + (int)(x0 * s); x <= ox + (int)(x1 * s); x++) {
                        const unsigned char* c = &frame[((size_t)y * FH_SCREEN_W + x) * 3];
                        const bool g = c[1] > 150 && c[1] > c[0] + 60 && c[1] > c[2] + 60;
                        const bool dark = c[0] + c[1] + c[2] < 120;
                        n += lit ? g : dark;
                    }
                return n;
            };
            if (b.code == 247) {
                EXPECT_GT(nav.mode_hdng == 11 || nav.mode_hdng == 12, 0) << nav.mode_hdng;
            }
            const int left = count(-16, -12, true), right = count(12, 16, true);
            EXPECT_GT(left, 8) << "the lamp's left edge lit";
            EXPECT_GT(right, 8) << "the lamp's right edge lit";
            const int ink_l = count(-11, -1, false), ink_r = count(1, 11, false);
            EXPECT_GT(ink_l, 4) << "the label's left half";
            EXPECT_GT(ink_r, 4) << "the label's right half";
            EXPECT_NEAR(ink_l, ink_r, 0.5 * (ink_l + ink_r)) << "the label whole";
        }
    }

    // the HSI's source switch, NAV 1 after the start: a click on its right
    // half turns it to NAV 2, the next to the GPS, one more stays there;
    // each turn shows on the switch and in the HSI's picture
    {
        const int sw = fh_slot_of(25), hsi = fh_slot_of(118);
        ASSERT_GE(sw, 0) << "the airliner's HSI source switch";
        ASSERT_GE(hsi, 0);
        EXPECT_EQ(nav.HSIsel, 0) << "the start puts the HSI on NAV 1";
        // the knob's pointer, read from the screen, points left for NAV 1,
        // up for NAV 2 and right for the GPS, at the face's word for it
        // beyond the knob
        auto points_at_its_word = [&](const std::vector<unsigned char>& f, int source) {
            SCOPED_TRACE("source " + std::to_string(source));
            const float s = veh[0].ins_size[sw] * mnw.xy_scale;
            int ox, oy;
            slot_origin(sw, &ox, &oy);
            // under the panel's light the markings are the face's brightest
            auto sum = [&](int x, int y) {
                const unsigned char* c = &f[((size_t)y * FH_SCREEN_W + x) * 3];
                return c[0] + c[1] + c[2];
            };
            int top = 0;
            for (int y = oy - (int)(28 * s); y <= oy + (int)(28 * s); y++)
                for (int x = ox - (int)(48 * s); x <= ox + (int)(48 * s); x++) top = std::max(top, sum(x, y));
            auto bright = [&](int x, int y) { return sum(x, y) >= 0.6 * top; };
            double sx = 0, sy = 0;
            int n = 0;
            const int knob = (int)(13 * s);
            for (int y = oy - knob; y <= oy + knob; y++)
                for (int x = ox - knob; x <= ox + knob; x++)
                    if (std::hypot(x - ox, y - oy) <= knob && bright(x, y)) {
                        sx += x - ox;
                        sy += y - oy;
                        n++;
                    }
            ASSERT_GT(n, 3) << "the pointer";
            const double len = std::hypot(sx, sy), ux = sx / len, uy = sy / len;
            const double want[3][2] = {{-1, 0}, {0, 1}, {1, 0}};
            EXPECT_GT(ux * want[source][0] + uy * want[source][1], 0.9) << "points (" << ux << ", " << uy << ")";
            int ink = 0;
            for (int y = oy - (int)(28 * s); y <= oy + (int)(28 * s); y++)
                for (int x = ox - (int)(48 * s); x <= ox + (int)(48 * s); x++) {
                    const double along = (x - ox) * ux + (y - oy) * uy, across = (x - ox) * uy - (y - oy) * ux;
                    ink += along > 15 * s && std::fabs(across) < 4 * s && bright(x, y);
                }
            EXPECT_GT(ink, 8) << "the word where it points";
        };
        auto before = whole_frame();
        points_at_its_word(before, 0);
        for (int want : {1, 2, 2}) {
            const int was = nav.HSIsel;
            fh_slot_press(sw, 6.0f, 6.0f);
            EXPECT_EQ(nav.HSIsel, want) << "a click from " << was;
            // the HSI's needles settle on the new source
            fh_draw_passes(false);
            for (int k = 0; k < 30; k++) fh_frame(0.05f);
            fh_draw_passes(true);
            const auto after = whole_frame();
            points_at_its_word(after, want);
            if (want != was) {
                EXPECT_GT(slot_pixels_changed(sw, before, after, 12.0f), 10) << "the switch turned to " << want;
                EXPECT_GT(slot_pixels_changed(hsi, before, after), 30) << "the HSI on source " << want;
            } else {
                EXPECT_EQ(slot_pixels_changed(sw, before, after, 12.0f), 0) << "the switch at its end";
            }
            before = after;

            // the autopilot's NAV mode flies the source the switch shows:
            // with that source's course 60 degrees right of the heading and
            // every other one 60 degrees left, the director banks right
            nav_struct keep_nav = nav;
            nav.mode_fdir = 2;
            nav.mode_hdng = 9;
            nav.mode_hnav = 19;
            nav.loc_is_back = 0;
            const int chosen = want == 2 ? 4 : want, gyro = nav.otto_dg_vac_ele == 1 ? 1 : 0;
            for (int r = 0; r < 6; r++) {
                nav.hdef_dots[r] = 0.0f;
                nav.sel_crs_mag[r] = std::fmod(flt[0].psi_ind_mag[gyro] + (r == chosen ? 60.0f : 300.0f), 360.0f);
            }
            update_autopilot(0);
            EXPECT_GT(nav.fd_roll, 5.0f) << "NAV mode on source " << want;
            nav = keep_nav;
        }
    }

    // the airliner's IFR approach start, on its long final: the start sets
    // the targets from the flight (the indicated speed, the altitude to the
    // nearest 100 ft, level flight), each window shows its target with the
    // lead-zero cell in the places before its first digit (a target of 0 in
    // all of them); a click up on each knob steps its digits on
    {
        SCOPED_TRACE("the IFR approach start");
        ASSERT_TRUE(fh_start_airport(START_LONG_FINAL, 0));
        ASSERT_FALSE(flt[0].onground_any);
        const int spd = fh_slot_of(290), alt = fh_slot_of(292), vs = fh_slot_of(293);
        ASSERT_GE(spd, 0);
        ASSERT_GE(alt, 0);
        ASSERT_GE(vs, 0);
        const struct {
            const char* what;
            int slot;
            const float* target;
            float dx, step;
            const char* form;
            int rows;
        } windows[] = {
            {"speed", spd, &nav.asi_hold_kts_mac, -10, 1.0f, "ddd", 3},
            {"altitude", alt, &nav.alt_hold_ft_dial, -20, 100.0f, "ddddd", 5},
            {"vertical speed", vs, &nav.vvi_hold_fpm, -15, 100.0f, "-dddd", 4},
        };
        // the digits of a whole target, the places before them lead-zero cells
        auto cells = [](float v, const char* form) {
            const std::string digits = v == 0.0f ? std::string() : std::to_string((int)std::lround(v));
            return std::string(std::strlen(form) - digits.size(), '_') + digits;
        };
        ASSERT_EQ(nav.km_is_mach, 0);
        EXPECT_NEAR(nav.asi_hold_kts_mac, flt[0].v_ind_kts, 2.0f) << "the start's speed target";
        EXPECT_EQ(nav.alt_hold_ft_dial, std::round(flt[0].h_ind_ft / 100.0f) * 100.0f) << "the start's altitude";
        EXPECT_EQ(nav.vvi_hold_fpm, 0.0f) << "the start's vertical speed";
        float at_start[3];
        frame = whole_frame();
        for (int k = 0; k < 3; k++) {
            const auto& w = windows[k];
            SCOPED_TRACE(w.what);
            at_start[k] = *w.target;
            EXPECT_EQ(target_readout(frame, w.slot, w.dx, w.form, w.rows), cells(*w.target, w.form));
        }
        for (const auto& w : windows) fh_slot_press(w.slot, 30.0f, 4.0f);
        frame = whole_frame();
        for (int k = 0; k < 3; k++) {
            const auto& w = windows[k];
            SCOPED_TRACE(w.what);
            EXPECT_EQ(*w.target, at_start[k] + w.step) << "a click up";
            EXPECT_EQ(target_readout(frame, w.slot, w.dx, w.form, w.rows), cells(at_start[k] + w.step, w.form));
        }
    }

    // the tanker: its own NAV/COM/ADF head tunes NAV1 to the VOR nearest
    // the field; its HSI, on NAV1, changes from the untuned picture once the
    // VOR is received
    {
        radio_start("Aircraft/Heavy Metal/KC-10/KC-10.acf");
        const int head = fh_slot_of(231), hsi = fh_slot_of(112);
        ASSERT_GE(head, 0) << "the tanker's radio";
        ASSERT_GE(hsi, 0);
        EXPECT_EQ(nav.HSIsel, 0) << "the HSI on NAV1";
        const vec_nav_struct* near = nearest_vor_dme();
        ASSERT_NE(near, nullptr);
        nav.Nfreq[0] = 10800;  // nothing there
        fh_draw_passes(false);
        for (int k = 0; k < 30; k++) fh_frame(0.05f);
        fh_draw_passes(true);
        const auto untuned = whole_frame();
        fh_slot_press(head, -45, -6);  // NAV1
        const int to = near->frq;
        nav.NfreqSTDBY[0] = (to / 100 == 108 ? 117 : to / 100 - 1) * 100;
        fh_slot_press(head, 54 + 10, -18 + 10);
        int steps = 0;
        for (int v = nav.NfreqSTDBY[0]; v != to && steps < 40; steps++) NAVinc(&v, 1, 2);
        const bool up_way = steps <= 20;
        for (int k = 0; k < (up_way ? steps : 40 - steps); k++)
            fh_slot_press(head, 54 + (up_way ? 3.0f : -3.0f), -18 + (up_way ? 3.0f : -3.0f));
        ASSERT_EQ(nav.NfreqSTDBY[0], to);
        fh_slot_press(head, 0, 18);  // the flip-flop
        ASSERT_EQ(nav.Nfreq[0], to);
        fh_draw_passes(false);
        for (int k = 0; k < 50 && nav.nav_type[0] != 3; k++) fh_frame(0.02f);
        for (int k = 0; k < 60; k++) fh_frame(0.05f);
        fh_draw_passes(true);
        EXPECT_EQ(nav.nav_type[0], 3) << "the VOR received";
        const auto tuned = whole_frame();
        EXPECT_EQ(screen_readout(tuned, head, -54, 19, "ddd.dd", 5), mhz_text(to)) << "the head shows it";
        EXPECT_GT(slot_pixels_changed(hsi, tuned, untuned), 30) << "the HSI shows the received VOR";
        // the bearing it shows is the map's, less the station's declination
        {
            double azi, metres;
            ASSERT_TRUE(geod_inverse(near->lat, near->lon, &azi, &metres));
            const float want = std::fmod((float)azi - fltwrap(near->psi_true, -180.0f, 180.0f) + 360.0f, 360.0f);
            const float shown = hsi_bearing_shown(hsi, std::round(want));
            EXPECT_LE(std::fabs(std::remainder(shown - want, 360.0f)), 1.0f)
                << near->nav_id << " " << metres / 1852.0 << " nm: the HSI shows " << shown << ", the map " << want;
            std::printf("tanker HSI on %s, %.1f nm: bearing shown %.2f, the map's %.2f magnetic\n", near->nav_id,
                        metres / 1852.0, shown, want);
        }
        // a click on the fine knob steps one 25-kHz channel, shown to two
        // places (.675 reads .67), within its megahertz; read back from the
        // standby window
        {
            const struct {
                int from;
                float dx;  // right of the knob's centre: up
                const char* shown;
            } clicks[] = {{11370, -3.0f, "113.67"}, {11367, -3.0f, "113.65"}, {11365, 3.0f, "113.67"}, {11367, 3.0f, "113.70"}, {11397, 3.0f, "113.00"}, {11300, -3.0f, "113.97"}};
            const int keep = nav.NfreqSTDBY[0];
            for (const auto& c : clicks) {
                nav.NfreqSTDBY[0] = c.from;
                fh_slot_press(head, 54 + c.dx, -18 + c.dx);
                EXPECT_EQ(screen_readout(whole_frame(), head, 24, 19, "ddd.dd", 5), c.shown) << "from " << c.from;
            }
            nav.NfreqSTDBY[0] = keep;
        }
        // each of its six selector buttons shows its word, lighter than its
        // face, below the lamp along its top
        {
            const float bs = veh[0].ins_size[head] * mnw.xy_scale;
            int hx, hy;
            slot_origin(head, &hx, &hy);
            const float bx[3] = {-45.0f, -18.0f, 9.0f}, by[2] = {-6.0f, -26.0f};
            for (int k = 0; k < 6; k++) {
                std::vector<double> lum;
                for (int y = (int)std::floor((float)hy + (by[k % 2] - 7.0f) * bs);
                     y <= (int)std::ceil((float)hy + (by[k % 2] + 4.0f) * bs); y++)
                    for (int x = (int)std::floor((float)hx + (bx[k / 2] - 7.0f) * bs);
                         x <= (int)std::ceil((float)hx + (bx[k / 2] + 7.0f) * bs); x++)
                        lum.push_back(luminance(&tuned[((size_t)y * FH_SCREEN_W + x) * 3]));
                std::vector<double> sorted = lum;
                std::nth_element(sorted.begin(), sorted.begin() + (long)(sorted.size() / 2), sorted.end());
                const double face = sorted[sorted.size() / 2];
                const long word = std::count_if(lum.begin(), lum.end(), [&](double l) { return l > face + 20.0; });
                EXPECT_GE(word, 12) << "selector button " << k << "'s word";
            }
        }

        // its radar altimeter's needle (with the decision-height bug set to
        // the same height) points where the height stands on the scale: 0 ft
        // up, 500 ft at 165 degrees, 74 degrees more each 1500 ft; nothing
        // of either reaches past the face's rim
        const FhFullFrame whole_window;
        const int ra = fh_slot_of(334);
        ASSERT_GE(ra, 0) << "the tanker's radar altimeter";
        const float keep_agl = flt[0].y_agl_mtr, keep_dh = nav.radalt_bug_ft;
        const int l2 = PANEL_OVERLAY_TEX + VEH_INS + ra;
        int rx, ry;
        slot_origin(ra, &rx, &ry);
        fh_picture face;
        ASSERT_TRUE(fh_read_png(bmp_path + ins_path[334], &face));
        const float rim = 0.5f * (float)face.w * veh[0].ins_size[ra] * mnw.xy_scale;
        const struct {
            float ft, deg;
        } heights[] = {{0.0f, 0.0f}, {300.0f, 99.0f}, {500.0f, 165.0f}, {2000.0f, 239.0f}, {2500.0f, 263.67f}};
        for (const auto& h : heights) {
            flt[0].y_agl_mtr = h.ft / con.mtrstoft;
            nav.radalt_bug_ft = h.ft;
            const auto with = fh_grab();
            const float a = fh_needle_angle(ra, with);
            EXPECT_NEAR(std::remainder(a - h.deg, 360.0f), 0.0f, 3.0f) << h.ft << " ft";
            const float keep = ren.tex_dx_vis[l2];
            ren.tex_dx_vis[l2] = 0.0f;
            const auto without = fh_grab();
            ren.tex_dx_vis[l2] = keep;
            int outside = 0, drawn = 0;
            for (int y = ry - 80; y <= ry + 80; y++)
                for (int x = rx - 80; x <= rx + 80; x++) {
                    const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
                    if (!pixel_differs(with, without, o))
                        continue;
                    drawn++;
                    outside += std::hypot((float)(x - rx), (float)(y - ry)) > rim;
                }
            EXPECT_GT(drawn, 20) << h.ft << " ft";
            EXPECT_EQ(outside, 0) << "the needle past the rim at " << h.ft << " ft";
        }
        flt[0].y_agl_mtr = keep_agl;
        nav.radalt_bug_ft = keep_dh;

        // its speeds and wind read-out with four-digit speeds and a strong
        // wind: every digit it draws lies on its face, and the ground speed
        // ends short of the true airspeed, a clear column between them; the
        // names "GS", "TAS" and the wind's "KT" show on its screen, each
        // with a clear pixel between it and every digit
        const int sw = fh_slot_of(175);
        ASSERT_GE(sw, 0) << "the tanker's speeds and wind";
        const float keep_av = flt[0].AV_msc, keep_wspd = atm.wind_spd_msc, keep_wdir = atm.wind_dir_true;
        const float keep_vx = flt[0].vx, keep_vz = flt[0].vz;
        // standing in calm air each speed reads 0 in its units place, the
        // places above it blank: ground speed and true airspeed from row 5
        // of 9, the wind's speed from row 0
        flt[0].AV_msc = flt[0].vx = flt[0].vz = 0.0f;
        atm.wind_spd_msc = 0.0f;
        {
            const auto still = fh_grab();
            EXPECT_EQ(screen_readout(still, sw, -28.0f, 15.0f, "dddd", 9, 4, 5), "___0") << "the ground speed at rest";
            EXPECT_EQ(screen_readout(still, sw, 17.0f, 15.0f, "dddd", 9, 4, 5), "___0") << "the true airspeed at rest";
            EXPECT_EQ(screen_readout(still, sw, 1.0f, 6.0f, "dd", 9), "_0") << "the wind's speed in calm air";
        }
        flt[0].AV_msc = 1888.0f / con.msctokts;
        flt[0].vx = 1888.0f / con.msctokts;
        flt[0].vz = 0.0f;
        atm.wind_spd_msc = 88.0f / con.msctokts;
        atm.wind_dir_true = 288.0f;
        const int l4 = PANEL_OVERLAY_TEX + 3 * VEH_INS + sw;
        int sx, sy;
        slot_origin(sw, &sx, &sy);
        fh_picture el;
        ASSERT_TRUE(fh_read_png(bmp_path + ins_path[175], &el));
        const float hw = 0.5f * (float)el.w * veh[0].ins_size[sw] * mnw.xy_scale,
                    hh = 0.5f * (float)el.h * veh[0].ins_size[sw] * mnw.xy_scale;
        const auto with_digits = fh_grab();
        const float keep4 = ren.tex_dx_vis[l4];
        ren.tex_dx_vis[l4] = 0.0f;
        const auto no_digits = fh_grab();
        ren.tex_dx_vis[l4] = keep4;
        int digits = 0, off_face = 0, between = 0;
        const float es = veh[0].ins_size[sw] * mnw.xy_scale;
        for (int y = sy - 60; y <= sy + 60; y++)
            for (int x = sx - 80; x <= sx + 80; x++) {
                const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
                if (!pixel_differs(with_digits, no_digits, o))
                    continue;
                digits++;
                off_face += std::fabs((float)(x - sx)) > hw || std::fabs((float)(y - sy)) > hh;
                // the speeds' row, from 15 units up, between the end of the
                // ground speed's place and the start of the true airspeed's
                between += y >= sy + 15.0f * es && x > sx - 3.0f * es && x < sx + 16.0f * es;
            }
        EXPECT_GT(digits, 60) << "the speeds and the wind drawn";
        EXPECT_EQ(off_face, 0) << "digits past the element's face";
        EXPECT_EQ(between, 0) << "the ground speed runs into the true airspeed";
        // the names: ink on the screen (without the digits) in each name's
        // place, and no digit within a pixel of any of it
        const struct {
            const char* name;
            float x0, x1, y0, y1;  // units about the slot, y up
        } names[] = {{"GS", -42.0f, -30.0f, 9.0f, 18.0f}, {"TAS", -2.0f, 14.0f, 9.0f, 18.0f}, {"KT", 14.0f, 26.0f, 0.0f, 9.0f}};
        auto grey = [](const std::vector<unsigned char>& f, int x, int y) {
            const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
            return (f[o] + f[o + 1] + f[o + 2]) / 3;
        };
        const int screen = grey(no_digits, sx + (int)(30.0f * es), sy - (int)(14.0f * es));
        for (const auto& n : names) {
            int ink = 0, touched = 0;
            for (int y = sy + (int)std::floor(n.y0 * es); y <= sy + (int)std::ceil(n.y1 * es); y++)
                for (int x = sx + (int)std::floor(n.x0 * es); x <= sx + (int)std::ceil(n.x1 * es); x++) {
                    if (grey(no_digits, x, y) < screen + 60) continue;
                    ink++;
                    for (int dy = -1; dy <= 1; dy++)
                        for (int dx = -1; dx <= 1; dx++)
                            touched += pixel_differs(with_digits, no_digits, ((size_t)(y + dy) * FH_SCREEN_W + x + dx) * 3);
                }
            EXPECT_GT(ink, 8) << "no " << n.name << " on the screen";
            EXPECT_EQ(touched, 0) << n.name << " touches a digit";
        }
        flt[0].AV_msc = keep_av;
        atm.wind_spd_msc = keep_wspd;
        atm.wind_dir_true = keep_wdir;
        flt[0].vx = keep_vx;
        flt[0].vz = keep_vz;

        // its systems screen: the FUEL page, then the ENG page with each
        // engine's N1 strip, its engines running
        const int ecam = fh_slot_of(193), eng_key = fh_slot_of(206), fuel_key = fh_slot_of(207);
        ASSERT_GE(ecam, 0) << "the tanker's systems screen";
        ASSERT_GE(eng_key, 0);
        ASSERT_GE(fuel_key, 0);
        fh_slot_press(fuel_key, 0.0f, -3.0f);
        ASSERT_EQ(nav.mode_ecam, 1) << "the FUEL page chosen";
        const auto fuel_page = whole_frame();
        EXPECT_EQ(screen_text(fuel_page, ecam, -65, 48, 7, 3), "FUEL 1:");
        eng_page_shows_strips(fuel_page, ecam, eng_key);
    }

    // the twin's standby NAV/COM head: a channel up and the swap show in the
    // frame of the click; with three renders a frame, one step a click
    radio_start("Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf");
    const int bc = fh_slot_of(224);
    ASSERT_GE(bc, 0);
    nav.Nfreq[0] = 11000;
    nav.NfreqSTDBY[0] = 11300;
    ren.elum_renders = 3;
    fh_slot_press(bc, 55 + 3, -22 + 3);
    EXPECT_EQ(nav.NfreqSTDBY[0], 11302) << "one channel for one click";
    ren.elum_renders = 0;
    int px, py;
    fh_slot_pixel(bc, 66, 19, &px, &py);  // the NAV part's flip-flop
    ASSERT_TRUE(HOST_push_mouse_move(px, py));
    fh_frame();
    ASSERT_TRUE(HOST_push_mouse_button(1, 1, px, py));
    {
        const FhFullFrame whole_window;
        frame = fh_grab_pass();
    }
    ASSERT_TRUE(HOST_push_mouse_button(0, 1, px, py));
    fh_frame();
    EXPECT_EQ(nav.Nfreq[0], 11302);
    EXPECT_EQ(screen_readout(frame, bc, 17, 26, "ddd.dd", 5), "113.02") << "the swap shows in its own frame";
    EXPECT_EQ(screen_readout(frame, bc, 17, 16, "ddd.dd", 5), "110.00");
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
}

// A VOR and its DME added in the scenery editor and saved there (the
// editor's end-to-end run names the navaid file it saved in
// AVIORA_EDITOR_NAV): the airliner at the first start's field, NAV1 on the
// VOR, the HSI on NAV1 changes from its untuned picture and the DME head
// reads the station's distance, which agrees with GeographicLib's geodesic.
TEST(PanelScreenshot, AVorAndDmeSavedByTheEditorAreReceived)
{
    static std::string saved;
    const char* env = std::getenv("AVIORA_EDITOR_NAV");
    if (!env) GTEST_SKIP() << "run by the scenery editor's end-to-end test with the navaid file it saved";
    saved = env;
    fh_before_start = [](const std::string& app) {
        const std::filesystem::path to = std::filesystem::path(app) / "Resources" / "Earth nav data" / "nav.dat";
        std::filesystem::remove(to);
        std::filesystem::copy_file(saved, to);
    };
    radio_start(nullptr);
    fh_before_start = nullptr;
    const vec_nav_struct *vor = nullptr, *dme = nullptr;
    for (const vec_nav_struct& n : vec_nav) {
        if (n.nav_name != "Tustin") continue;
        if (n.type == NAV_VOR) vor = &n;
        if (n.type == NAV_DME) dme = &n;
    }
    ASSERT_NE(vor, nullptr) << "the editor's VOR is not among the simulator's navaids";
    ASSERT_NE(dme, nullptr) << "nor its DME";
    const int hsi = fh_slot_of(fh_slot_of(112) >= 0 ? 112 : 118), dme_head = fh_slot_of(238);
    ASSERT_GE(hsi, 0);
    ASSERT_GE(dme_head, 0);
    nav.HSIsel = 0;
    nav.DME_01 = 0;
    nav.Nfreq[0] = 10800;  // nothing there
    fh_draw_passes(false);
    for (int k = 0; k < 30; k++) fh_frame(0.05f);
    fh_draw_passes(true);
    const auto untuned = whole_frame();
    nav.Nfreq[0] = vor->frq;
    fh_draw_passes(false);
    for (int k = 0; k < 50 && nav.nav_type[0] != NAV_VOR; k++) fh_frame(0.02f);
    // the needle and the DME settle within seconds
    for (int k = 0; k < 160; k++) fh_frame(0.05f);
    fh_draw_passes(true);
    ASSERT_EQ(nav.nav_type[0], NAV_VOR) << "the VOR received";
    ASSERT_NE(nav.has_dme[0], 0) << "its DME received";
    const auto tuned = whole_frame();
    EXPECT_GT(slot_pixels_changed(hsi, tuned, untuned), 30) << "the HSI shows the received VOR";
    EXPECT_EQ(screen_readout(tuned, dme_head, -32, 24, "dddd.d", 5), dme_text(nav.dme_dist_nm[0]));
    double azi, metres;
    // the bearing the HSI shows, read from its bar, is the map's less the
    // declination the editor gave the station
    ASSERT_TRUE(geod_inverse(vor->lat, vor->lon, &azi, &metres));
    const float want = std::fmod((float)azi - fltwrap(vor->psi_true, -180.0f, 180.0f) + 360.0f, 360.0f);
    const float shown = hsi_bearing_shown(hsi, std::round(want));
    EXPECT_LE(std::fabs(std::remainder(shown - want, 360.0f)), 1.0f) << "the HSI shows " << shown << ", the map " << want;
    ASSERT_TRUE(geod_inverse(dme->lat, dme->lon, &azi, &metres));
    EXPECT_NEAR(nav.dme_dist_nm[0], metres / 1852.0, 0.01 * metres / 1852.0 + 0.05);
    EXPECT_GT(nav.dme_dist_nm[0], 0.5f) << "a station off the field";
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
}

}  // namespace

// ---------------------------------------------------------------------------
// The GPS and FMS heads
// ---------------------------------------------------------------------------

namespace {

// The GPS selector stepped until character k (1 ... 5) of the identifier is
// `want`, the short way round the 37 codes.
void gps_spell(int slot, int k, char want)
{
    for (int n = 0; n < 40 && nav.nav_id[4][k - 1] != want; n++) {
        const int have = char_to_code(nav.nav_id[4][k - 1]), goal = char_to_code(want);
        const bool forward = (goal - have + 37) % 37 <= 18;
        fh_slot_press(slot, 63, forward ? 20.0f : 40.0f);  // down steps on, up back
    }
}

// An FMS keypad key by its character (digits and letters).
void fms_press(int slot, char c)
{
    int i = 0, j = 0;
    if (c >= '1' && c <= '9') i = (c - '1') % 3, j = (c - '1') / 3;
    else if (c == '0') i = 1, j = 3;
    else if (c >= 'A' && c <= 'T') i = 3 + (c - 'A') % 5, j = (c - 'A') / 5;
    else if (c == 'U') i = 2, j = 4;
    else i = 3 + (c - 'V'), j = 4;
    fh_slot_press(slot, (float)i * 17 - 60, -26 - (float)j * 15);
}

}  // namespace

TEST(PanelScreenshot, GpsAndFmsHeads)
{
    // the light single's GPS: VORs by the button, the VOR/DME nearest the
    // field spelled with the cursor and selector
    radio_start(kLightSingle);
    const int gps = fh_slot_of(232);
    ASSERT_GE(gps, 0);
    const vec_nav_struct* vor = nearest_vor_dme();
    ASSERT_NE(vor, nullptr);
    fh_slot_press(gps, 64, -3);
    ASSERT_EQ(nav.gps_type, 3);
    while (GPS_cursor() != 1) fh_slot_press(gps, 73, 30);
    const std::string id(vor->nav_id, strnlen(vor->nav_id, sizeof vor->nav_id));
    for (int k = 1; k <= 4; k++) {
        const char want = k <= (int)id.size() ? id[(size_t)k - 1] : ' ';
        if (nav.nav_id[4][k - 1] == 0 && want == ' ') break;
        gps_spell(gps, k, want);
        if (k < 4) fh_slot_press(gps, 73, 30);
    }
    // the head looks the typed text up once a second while it is drawn
    for (int k = 0; k < 11 && nav.gps_use_index != (int)(vor - vec_nav.data()); k++) fh_frame(0.1f);
    ASSERT_EQ(nav.gps_use_index, (int)(vor - vec_nav.data()))
        << "the typed identifier found within a second: " << nav.nav_id[4] << " for " << id;
    // back to browsing, the receiver settled on the station
    while (GPS_cursor() != 0) fh_slot_press(gps, 73, 30);
    fh_draw_passes(false);
    for (int k = 0; k < 10; k++) fh_frame(0.05f);
    fh_draw_passes(true);
    double azi = 0, metres = 0;
    ASSERT_TRUE(geod_inverse(vor->lat, vor->lon, &azi, &metres));
    const auto frame = whole_frame();
    const std::string brg = screen_text_digits(frame, gps, -7 - 40, -4 + 9, "ddd");
    const std::string dist = screen_text_digits(frame, gps, -7, -4 + 9, "dddd.d");
    // env.mag_var is what true headings add to become magnetic
    const double want_brg = std::fmod(azi + env.mag_var + 720.0, 360.0);
    double brg_off = std::fabs(std::atof(brg.c_str()) - want_brg);
    brg_off = std::min(brg_off, 360.0 - brg_off);
    EXPECT_LE(brg_off, 1.0) << brg << " against " << want_brg << " (receiver " << nav.act_crs_mag[4] << ", variation " << env.mag_var << ", azimuth " << azi << ")";
    EXPECT_NEAR(std::atof(dist.c_str()), metres / 1852.0, 0.01 * metres / 1852.0 + 0.1) << dist;
    // Control and s: NDBs
    APPLICATION_handlekey(3, 's');
    EXPECT_EQ(nav.gps_type, 2);

    // the airliner's FMS: three fixes near the field keyed into entries 0-2,
    // the first activated as the GPS target
    radio_start(nullptr);
    const int fms = fh_slot_of(374);
    ASSERT_GE(fms, 0);
    {
        // straight after the start, nothing cleared: a three-letter VOR into
        // entry 0 and a four-letter airport into entry 1, each found, its
        // name and the distance to it read from the screen
        const flt_struct& a = flt[0];
        auto far = [&](float lat, float lon) {
            const double dl = lat - a.dob_lat, dn = (lon - a.dob_lon) * std::cos(a.dob_lat * M_PI / 180.0);
            return dl * dl + dn * dn;
        };
        int vor = -1, apt = -1;
        for (int i = 0; i < (int)vec_nav.size(); i++)
            if (vec_nav[i].type == NAV_VOR && strnlen(vec_nav[i].nav_id, sizeof vec_nav[i].nav_id) == 3 &&
                (vor < 0 || far(vec_nav[i].lat, vec_nav[i].lon) < far(vec_nav[vor].lat, vec_nav[vor].lon)))
                vor = i;
        for (int i = 0; i < (int)vec_apt.size(); i++) {
            const vec_apt_struct& p = vec_apt[i];
            if (p.rwy.empty() || strnlen(p.apt_id, sizeof p.apt_id) != 4 || far(p.rwy[0].lat, p.rwy[0].lon) < 0.05)
                continue;
            if (apt < 0 || far(p.rwy[0].lat, p.rwy[0].lon) < far(vec_apt[apt].rwy[0].lat, vec_apt[apt].rwy[0].lon))
                apt = i;
        }
        ASSERT_GE(vor, 0);
        ASSERT_GE(apt, 0);
        EXPECT_STREQ(nav.fms_idstr[0], "     ") << "the start empties each entry";
        // the head at its full size, where every letter of its strip reads apart
        const float size = veh[0].ins_size[fms];
        veh[0].ins_size[fms] = 1.0f;
        auto upper = [](std::string t) {
            for (char& c : t) c = (char)std::toupper((unsigned char)c);
            return t.substr(0, 19);
        };
        auto shown = [&](double want_nm, const std::string& name) {
            for (int k = 0; k < 11; k++) fh_frame(0.1f);  // the head's once-a-second pass
            const auto frame = whole_frame();
            EXPECT_EQ(screen_text(frame, fms, -60, 45, (int)name.size()), name);
            const std::string dis = screen_text(frame, fms, -60, 25, 11);
            EXPECT_EQ(dis.substr(0, 4), "DIS ") << dis;
            EXPECT_NEAR(std::atof(dis.c_str() + 4), want_nm, 0.01 * want_nm + 0.2) << dis;
        };
        const vec_nav_struct& v = vec_nav[vor];
        fh_slot_press(fms, -33, -6);  // kind: VOR
        for (char c : std::string(v.nav_id)) fms_press(fms, c);
        EXPECT_EQ(nav.fms_index[0], vor) << v.nav_id;
        EXPECT_EQ(nav.gps_use_index, vor) << "entry 0 is the GPS target";
        double azi = 0, to_vor = 0, to_apt = 0;
        ASSERT_TRUE(geod_inverse(v.lat, v.lon, &azi, &to_vor));
        shown(to_vor / 1852.0, upper(v.nav_name));
        // the GPS head under it, at its own size on the panel, spells the
        // target and reads its distance, each character's cell large enough
        // on the screen to be told apart (4 by 8 pixels at the least)
        {
            const int gps = fh_slot_of(234);
            ASSERT_GE(gps, 0);
            const float s = veh[0].ins_size[gps] * mnw.xy_scale;
            EXPECT_GE(s * 5.0f, 4.0f) << "cell width on the screen";
            EXPECT_GE(s * 10.0f, 8.0f) << "cell height on the screen";
            const auto frame = whole_frame();
            EXPECT_EQ(screen_text(frame, gps, -55, 5, 3), std::string(v.nav_id).substr(0, 3));
            const std::string dist = screen_text_digits(frame, gps, 10, 5, "dddd.d");
            EXPECT_NEAR(std::atof(dist.c_str()), to_vor / 1852.0, 0.01 * to_vor / 1852.0 + 0.2) << dist;
            // the cursor at the browse position stands under the start of
            // the name row, off the identifier's row: at twice the head's
            // size, in the unit left of the identifier's first cell (where
            // only the cursor reaches) nothing lights within that cell's
            // rows, and the cursor shows just above them
            ASSERT_EQ(GPS_cursor(), 0);
            const float keep = veh[0].ins_size[gps];
            veh[0].ins_size[gps] = 2.0f;
            const auto big = whole_frame();
            ReadoutStrip r;
            const bool have = readout_strip(gps, 2, &r, TXT_DIM);
            veh[0].ins_size[gps] = keep;
            ASSERT_TRUE(have);
            const int x0 = intround((float)r.ox - 55.0f * r.size), y0 = intround((float)r.oy + 5.0f * r.size);
            const int top = y0 + (int)std::lround(r.rh * r.size), unit = (int)std::lround(r.size);
            ASSERT_GE(x0 - unit, 0);
            ASSERT_LT(top + 2 * unit, FH_SCREEN_H);
            auto lit = [&](int ya, int yb) {
                int n = 0;
                for (int y = ya; y < yb; y++)
                    for (int x = x0 - unit; x < x0; x++) n += luminance(&big[((size_t)y * FH_SCREEN_W + x) * 3]) > 80.0;
                return n;
            };
            EXPECT_EQ(lit(y0, top), 0) << "the cursor on the identifier's row";
            EXPECT_GT(lit(top, top + 2 * unit), 0) << "the cursor under the name row";
        }
        const vec_apt_struct& p = vec_apt[apt];
        fh_slot_press(fms, -10, 12);  // next
        fh_slot_press(fms, -56, -6);  // kind: airport
        for (char c : std::string(p.apt_id)) fms_press(fms, c);
        EXPECT_EQ(nav.fms_index[1], apt) << p.apt_id;
        ASSERT_TRUE(geod_between(v.lat, v.lon, p.rwy[0].lat, p.rwy[0].lon, &azi, &to_apt));
        shown((to_vor + to_apt) / 1852.0, upper(p.apt_name));
        veh[0].ins_size[fms] = size;
    }
    std::vector<int> fixes;
    for (int i = 0; i < (int)vec_fix.size() && fixes.size() < 3; i++)
        if (std::strlen(vec_fix[i].fix_name) == 5 && std::fabs(vec_fix[i].lat - flt[0].dob_lat) < 3 &&
            std::fabs(vec_fix[i].lon - flt[0].dob_lon) < 3)
            fixes.push_back(i);
    ASSERT_EQ(fixes.size(), 3u) << "three bundled five-letter fixes near the field";
    fh_slot_press(fms, -56, 12);  // clear plan
    for (size_t e = 0; e < fixes.size(); e++) {
        fh_slot_press(fms, 13, -6);  // kind: fix
        for (char c : std::string(vec_fix[fixes[e]].fix_name)) fms_press(fms, c);
        EXPECT_EQ(nav.fms_type[e], 11);
        EXPECT_STREQ(nav.fms_idstr[e], vec_fix[fixes[e]].fix_name);
        EXPECT_NEAR(nav.fms_lat[e], vec_fix[fixes[e]].lat, 1e-4f);
        fh_slot_press(fms, -10, 12);  // next
    }
    for (int k = 0; k < 3; k++) fh_slot_press(fms, -33, 12);  // back to entry 0
    ASSERT_EQ(nav.fms_disp_index, 0);
    fh_slot_press(fms, 36, 12);  // activate
    EXPECT_EQ(nav.fms_next_index, 0);
    EXPECT_EQ(nav.gps_type, 11);
    EXPECT_EQ(nav.gps_use_index, fixes[0]);
    EXPECT_STREQ(nav.nav_id[4], vec_fix[fixes[0]].fix_name);

    // saved by its key, cleared, and loaded back by the other
    static const std::string plan_file = "gps_fms_plan.fms";
    std::remove(plan_file.c_str());
    auto* const dialog = platform_imports.opensave;
    platform_imports.opensave = [](int, int, std::string* name, std::string* path) {
        *path = plan_file;
        *name = plan_file;
        return 1;
    };
    fh_slot_press(fms, 17 - 60, -26 - 4 * 15);  // save
    std::FILE* saved = std::fopen(plan_file.c_str(), "rb");
    EXPECT_NE(saved, nullptr) << "no plan file";
    if (saved) std::fclose(saved);
    fh_slot_press(fms, -56, 12);  // clear plan
    ASSERT_EQ(nav.fms_type[0], 0);
    fh_slot_press(fms, -60, -26 - 4 * 15);  // load
    for (size_t e = 0; e < fixes.size(); e++) {
        EXPECT_EQ(nav.fms_type[e], 11) << e;
        EXPECT_STREQ(nav.fms_idstr[e], vec_fix[fixes[e]].fix_name) << e;
        EXPECT_EQ(nav.fms_index[e], fixes[e]) << e;
    }
    EXPECT_EQ(nav.gps_use_index, fixes[0]) << "entry 0 loaded is the GPS target";

    // a coordinate entry off the planet: the text kept, the place refused
    // (no leg flown to it), saved and read back without complaint
    for (int k = 0; k < 3; k++) fh_slot_press(fms, -10, 12);  // next, to entry 3
    ASSERT_EQ(nav.fms_disp_index, 3);
    fh_slot_press(fms, 36, -6);  // kind: L/L
    for (char c : std::string("09500020000")) fms_press(fms, c);
    EXPECT_STREQ(nav.fms_idstr[3], "+95.00 +200.00");
    EXPECT_EQ(nav.fms_lat[3], 0.0f);
    EXPECT_EQ(nav.fms_lon[3], 0.0f);
    // the name line says why (at the head's size of 0.75 the last word's R
    // and N differ by a pixel or two: its first words are read)
    EXPECT_EQ(screen_text(whole_frame(), fms, -60, 45, 12).substr(0, 7), "OUT OF ") << "the name line says why";
    fh_slot_press(fms, 17 - 60, -26 - 4 * 15);  // save
    fh_slot_press(fms, -56, 12);                // clear plan
    fh_slot_press(fms, -60, -26 - 4 * 15);      // load
    platform_imports.opensave = dialog;
    std::remove(plan_file.c_str());
    EXPECT_EQ(nav.fms_type[3], 13);
    EXPECT_STREQ(nav.fms_idstr[3], "+95.00_+200.00") << "the file keeps the text, its blank as '_'";
    EXPECT_EQ(nav.fms_lat[3], 0.0f);
    EXPECT_EQ(nav.fms_lon[3], 0.0f);
    EXPECT_STREQ(nav.fms_idstr[0], vec_fix[fixes[0]].fix_name) << "the plan read back whole";
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
}
