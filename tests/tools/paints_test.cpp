// The bundled paints as the build lays them into the program folder: every
// picture at its size (the program's reader and ImageMagick agree), the same
// bytes from a second run, every part's vertices showing their livery colour
// where the geometry build's paint coordinates point, the airliner's windows
// and registration on both sides, black night pictures outside their lights,
// transparent discs beyond their rim, and night maps for the transports only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "aviora_paths.h"
#include "platform/gl/gl.h"
#include "platform/hl_types.h"
#include "render/render.h"
#include "tests/platform/gl_env.h"
#include "tests/support/app_copy.h"
#include "tools/paints/pnt_livery.h"
#include "aircraft_draw/aircraft_draw.h"
#include "tests/support/whole_file.h"

namespace paints_test {

namespace {

namespace fs = std::filesystem;

const std::string kApp = AVIORA_APP_DIR;
const std::string kGenerator = std::string(AVIORA_BUILD_DIR) + "/tools/paints/make_paints";

struct Plane {
    const char* folder;  // under Aircraft/
    const char* stem;
    bool lit, prop;
};

const Plane kPlanes[] = {
    {"Heavy Metal/B747-400 United", "United-Air", true, false},
    {"General Aviation/Cessna 172 Skyhawk", "Cessna 172SP", false, true},
    {"General Aviation/Meridian Twin", "Meridian Twin", false, true},
    {"Heavy Metal/KC-10", "KC-10", true, false},
    {"Heavy Metal/B-52G NASA", "B-52G NASA", true, false},
    {"Space Ships/Space Shuttle", "Shuttle Orbiter", false, false},
    {"Helicopters/Kestrel Utility", "Kestrel Utility", false, true},
    {"Gliders/Swift 18", "Swift 18", false, false},
    {"Mars Planes/Dust Devil", "Dust Devil", false, false},
};
const char* const kStores[] = {"Drop Tank 300 gal", "Gun 20 mm", "Bomb 750 lb"};

struct Picture {
    std::string rel;  // under the program folder
    int w, h;
};

// Every picture the generator makes, with its size.
std::vector<Picture> all_pictures()
{
    std::vector<Picture> out;
    for (const Plane& pl : kPlanes) {
        const std::string base = std::string("Aircraft/") + pl.folder + "/" + pl.stem;
        out.push_back({base + "_paint.png", 1024, 1024});
        out.push_back({base + "_paint2.png", 1024, 256});
        if (pl.lit) {
            out.push_back({base + "_paint_LIT.png", 1024, 1024});
            out.push_back({base + "_paint2_LIT.png", 1024, 256});
        }
        if (pl.prop) out.push_back({base + "_prop.png", PNT_PROP, PNT_PROP});
    }
    for (const char* s : kStores) out.push_back({std::string("Weapons/") + s + ".png", 512, 512});
    out.push_back({"Resources/bitmaps/world/overlays/prop_disc.png", PNT_PROP, PNT_PROP});
    return out;
}

// A picture decoded by the program's own reader: rows from the bottom, RGBA.
struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    const unsigned char* at(int s, int t) const { return &px[(size_t(t) * w + s) * 4]; }
};

bool decode(const std::string& path, Image* out)
{
    int full_width = 0;
    if (scratch_array == nullptr) MACIBM_align_buffers();
    if (load_png_into_scratch(path, 300, tex_type_native, 4, &full_width) != 1) return false;
    out->w = int(ren.tex_dx_vis[300]);
    out->h = int(ren.tex_dy_vis[300]);
    out->px.resize(size_t(out->w) * out->h * 4);
    for (int t = 0; t < out->h; t++)
        std::memcpy(&out->px[size_t(t) * out->w * 4], scratch_array + size_t(t) * full_width * 4, size_t(out->w) * 4);
    return true;
}

std::string identify(const std::string& path)
{
    const std::string cmd = "identify -format '%w %h' '" + path + "' 2>/dev/null";
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return "";
    char buf[64] = {0};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    pclose(f);
    return std::string(buf, n);
}

std::vector<char> bytes_of(const fs::path& p)
{
    return read_whole_file<std::vector<char>>(p);
}

int diff(const unsigned char* px, const img::Rgba& c)
{
    const int want[3] = {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
    int d = 0;
    for (int k = 0; k < 3; k++) d = std::max(d, std::abs(int(px[k]) - want[k]));
    return d;
}

// Whether the 5 x 5 texels around (s, t) hold one colour: vertices at a
// mark's edge are not judged.
bool uniform(const Image& im, int s, int t)
{
    const unsigned char* c = im.at(s, t);
    for (int dt = -2; dt <= 2; dt++)
        for (int ds = -2; ds <= 2; ds++) {
            const int ss = std::clamp(s + ds, 0, im.w - 1), tt = std::clamp(t + dt, 0, im.h - 1);
            for (int k = 0; k < 3; k++)
                if (std::abs(int(im.at(ss, tt)[k]) - int(c[k])) > 8) return false;
        }
    return true;
}

int texel(float px, int n)
{
    return std::clamp(int(std::floor(px)), 0, n - 1);
}

std::string plane_path(const Plane& pl)
{
    std::string s = std::string("Aircraft:") + pl.folder + ":" + pl.stem + ".acf";
    std::replace(s.begin(), s.end(), '/', ':');
    return app_path + s;
}

std::string plane_file(const Plane& pl, const std::string& suffix)
{
    return kApp + "/Aircraft/" + pl.folder + "/" + pl.stem + suffix;
}

class Paints : public ::testing::Test {
protected:
    void SetUp() override
    {
        MACIBM_set_paths(kApp + "/", APP_SIMULATOR);
        MACIBM_align_buffers();
        CON_init_tables();
        afl_alert_type = ALERT_MESSAGE;
    }

    // Loads the aircraft into slot 1 and its livery and registration.
    void load(const Plane& pl, pnt_aircraft* ac)
    {
        ASSERT_TRUE(pnt_load_aircraft(1, plane_path(pl))) << pl.stem;
        ac->liv = pnt_find_livery(pl.stem);
        ASSERT_NE(ac->liv, nullptr) << pl.stem;
        ASSERT_TRUE(pnt_render_text(std::string(veh[1].tailnum, strnlen(veh[1].tailnum, 40)), &ac->reg));
    }
};

TEST_F(Paints, EveryPictureHasItsSizeAndNoKeyColour)
{
    for (const Picture& pic : all_pictures()) {
        const std::string path = kApp + "/" + pic.rel;
        ASSERT_TRUE(fs::exists(path)) << pic.rel;
        // the loader tries the PNG first; no BMP of the same stem stands beside it
        EXPECT_FALSE(fs::exists(path.substr(0, path.size() - 4) + ".bmp")) << pic.rel;
        Image im;
        ASSERT_TRUE(decode(path, &im)) << pic.rel;
        EXPECT_EQ(im.w, pic.w) << pic.rel;
        EXPECT_EQ(im.h, pic.h) << pic.rel;
        EXPECT_EQ(identify(path), std::to_string(pic.w) + " " + std::to_string(pic.h)) << pic.rel;
        int magenta = 0;
        for (int t = 0; t < im.h; t++)
            for (int s = 0; s < im.w; s++) {
                const unsigned char* c = im.at(s, t);
                magenta += (c[0] == 255 && c[1] == 0 && c[2] == 255) ? 1 : 0;
            }
        EXPECT_EQ(magenta, 0) << pic.rel;
    }
}

TEST_F(Paints, ASecondRunGivesTheSameBytes)
{
    const fs::path copy = fs::absolute("paints_app");
    link_app_copy(copy);
    // the copy's pictures are links to the bundled ones: made anew, not written through
    const std::vector<Picture> pics = all_pictures();
    for (const Picture& pic : pics) fs::remove(copy / pic.rel);
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" + kGenerator + "' '" + copy.string() + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const Picture& pic : pics) {
        ASSERT_TRUE(fs::exists(copy / pic.rel)) << pic.rel;
        EXPECT_TRUE(bytes_of(copy / pic.rel) == bytes_of(kApp + "/" + pic.rel)) << pic.rel;
    }
    fs::remove_all(copy);
}

// At 98 % or more of every present part's vertices the texel the paint
// coordinates point at shows the livery's colour for that vertex, by day
// and, on the transports, at night.
TEST_F(Paints, EveryPartShowsItsLiveryWhereItsCoordinatesPoint)
{
    for (const Plane& pl : kPlanes) {
        pnt_aircraft ac;
        load(pl, &ac);
        for (int lit = 0; lit <= (pl.lit ? 1 : 0); lit++)
            for (int paint2 = 0; paint2 <= 1; paint2++) {
                const std::string name = std::string(paint2 ? "_paint2" : "_paint") + (lit ? "_LIT" : "") + ".png";
                Image im;
                ASSERT_TRUE(decode(plane_file(pl, name), &im)) << pl.stem << name;
                for (const pnt_part& pp : pnt_parts(1, paint2)) {
                    int judged = 0, agree = 0;
                    for (int s = 0; s < pp.sdim; s++)
                        for (int r = 0; r < pp.rdim; r++) {
                            const pnt_point q = pnt_vertex(1, pp, s, r);
                            const int ts = texel(q.s_px, im.w), tt = texel(q.t_px, im.h);
                            if (!uniform(im, ts, tt)) continue;
                            judged++;
                            agree += diff(im.at(ts, tt), pnt_colour(ac, pp, q, lit)) <= 8 ? 1 : 0;
                        }
                    const int all = pp.sdim * pp.rdim;
                    EXPECT_GE(judged, all / 2) << pl.stem << name << " part " << pp.part;
                    EXPECT_GE(agree, int(std::ceil(0.98 * judged))) << pl.stem << name << " part " << pp.part;
                }
            }
    }
}

TEST_F(Paints, EveryStoreShowsItsPaintWhereItsCoordinatesPoint)
{
    for (const char* name : kStores) {
        std::string path = wpn_path + name + ".wpn";
        ASSERT_TRUE(pnt_load_store(1, path)) << name;
        const pnt_store_livery* sl = pnt_find_store(name);
        ASSERT_NE(sl, nullptr);
        Image im;
        ASSERT_TRUE(decode(kApp + "/Weapons/" + name + ".png", &im));
        // the fins fill their columns from tip to tip
        for (int f = 0; f < 4; f++)
            for (int t : {0, 128, 256, 384, 511})
                EXPECT_LE(diff(im.at(263 + 42 * f + 20, t), sl->fin), 1) << name << " fin " << f;
        // a store without a body (a gun) shows its base colour over the body's rectangle
        float zf_end = 0, sp_end = 0, tp_end = 0;
        pnt_store_vertex(1, 11, 0, &zf_end, &sp_end, &tp_end);
        if (!(zf_end > 0.0f)) {
            for (int t = 0; t < 512; t += 7)
                for (int s = 0; s < 260; s += 7) EXPECT_LE(diff(im.at(s, t), sl->base), 1) << name;
            continue;
        }
        int judged = 0, agree = 0;
        for (int s = 0; s < 12; s++)
            for (int r = 0; r < 18; r++) {
                float zf = 0, sp = 0, tp = 0;
                pnt_store_vertex(1, s, r, &zf, &sp, &tp);
                // the layout: body along 0 ... 260, sides 264 ... 512 and 0 ... 248
                EXPECT_LE(sp, 260.5f);
                EXPECT_TRUE((tp >= 263.5f && tp <= 512.5f) || (tp >= -0.5f && tp <= 248.5f)) << tp;
                const int ts = texel(sp, im.w), tt = texel(tp, im.h);
                if (!uniform(im, ts, tt)) continue;
                judged++;
                agree += diff(im.at(ts, tt), pnt_store_colour(*sl, zf)) <= 8 ? 1 : 0;
            }
        EXPECT_GE(judged, 12 * 18 / 2) << name;
        EXPECT_GE(agree, int(std::ceil(0.98 * judged))) << name;
    }
}

// Texel column and row on the fuselage side `right` of the body point at
// station z and height y: interpolated from the mesh's stations and rings.
bool fuselage_texel(const pnt_part& fus, bool right, float z, float y, float* s_px, float* t_px)
{
    for (int s = 0; s + 1 < fus.sdim; s++) {
        const pnt_point a0 = pnt_vertex(1, fus, s, 0), b0 = pnt_vertex(1, fus, s + 1, 0);
        if (!(z >= a0.z && z <= b0.z && b0.z > a0.z)) continue;
        const float f = (z - a0.z) / (b0.z - a0.z);
        for (int r = 0; r + 1 < fus.rdim; r++) {
            const pnt_point p0 = pnt_vertex(1, fus, s, r), p1 = pnt_vertex(1, fus, s, r + 1);
            const pnt_point q0 = pnt_vertex(1, fus, s + 1, r), q1 = pnt_vertex(1, fus, s + 1, r + 1);
            if ((p0.x > 0.0f) != right || (p1.x > 0.0f) != right) continue;
            const float ya = p0.y + f * (q0.y - p0.y), yb = p1.y + f * (q1.y - p1.y);
            if (!((y - ya) * (y - yb) <= 0.0f) || ya == yb) continue;
            const float g = (y - ya) / (yb - ya);
            const float sa = p0.s_px + f * (q0.s_px - p0.s_px), sb = p1.s_px + f * (q1.s_px - p1.s_px);
            const float ta = p0.t_px + f * (q0.t_px - p0.t_px), tb = p1.t_px + f * (q1.t_px - p1.t_px);
            *s_px = sa + g * (sb - sa);
            *t_px = ta + g * (tb - ta);
            return true;
        }
    }
    return false;
}

TEST_F(Paints, AirlinerWindowsAndRegistrationReadFromOutsideOnBothSides)
{
    const Plane& pl = kPlanes[0];
    pnt_aircraft ac;
    load(pl, &ac);
    const pnt_livery& L = *ac.liv;
    Image im;
    ASSERT_TRUE(decode(plane_file(pl, "_paint.png"), &im));
    pnt_part fus;
    for (const pnt_part& pp : pnt_parts(1, 0))
        if (pp.part == 44) fus = pp;
    ASSERT_EQ(fus.part, 44);

    for (bool right : {false, true}) {
        // every metre of the cabin shows glazing along the band's middle
        const float y_mid = 0.5f * (L.win_y0 + L.win_y1);
        for (float z = L.win_z0; z + 1.0f <= L.win_z1; z += 1.0f) {
            float s0, t0, s1, t1;
            ASSERT_TRUE(fuselage_texel(fus, right, z, y_mid, &s0, &t0));
            ASSERT_TRUE(fuselage_texel(fus, right, z + 1.0f, y_mid, &s1, &t1));
            int glazed = 0;
            for (int s = texel(s0, 1024); s <= texel(s1, 1024); s++)
                glazed += diff(im.at(s, texel(0.5f * (t0 + t1), 1024)), L.window) <= 8 ? 1 : 0;
            EXPECT_GT(glazed, 0) << (right ? "right" : "left") << " side at station " << z;
        }

        // the registration's ink along the body, nose to tail, against the
        // text's own ink from its first letter to its last
        const float width_m = float(ac.reg.w) / float(ac.reg.em) * L.reg_h;
        const int bins = 48;
        std::vector<double> painted(bins, 0.0), text(bins, 0.0);
        for (int b = 0; b < bins; b++) {
            const float z = L.reg_z0 + (float(b) + 0.5f) / float(bins) * width_m;
            for (int k = 0; k < 16; k++) {
                const float y = L.reg_y0 + (float(k) + 0.5f) / 16.0f * L.reg_h;
                float sp, tp;
                ASSERT_TRUE(fuselage_texel(fus, right, z, y, &sp, &tp));
                painted[b] += diff(im.at(texel(sp, 1024), texel(tp, 1024)), L.trim) <= 40 ? 1.0 : 0.0;
                const int u = int((float(b) + 0.5f) / float(bins) * float(ac.reg.w));
                const int v = int((y - L.reg_y0) / L.reg_h * float(ac.reg.em)) + ac.reg.base;
                text[b] += ac.reg.at(u, v);
            }
        }
        // how far the painted ink lies from the text read one way and the other
        double same = 0.0, mirrored = 0.0, ink = 0.0;
        for (int b = 0; b < bins; b++) {
            same += std::fabs(painted[b] - text[b]);
            mirrored += std::fabs(painted[b] - text[bins - 1 - b]);
            ink += painted[b];
        }
        EXPECT_GT(ink, 40.0) << (right ? "right" : "left");
        // left: first letter nearer the nose; right: nearer the tail
        if (right) {
            EXPECT_LT(mirrored, 0.4 * same);
        } else {
            EXPECT_LT(same, 0.4 * mirrored);
        }
    }
}

TEST_F(Paints, NightPicturesAreBlackOutsideTheirLightsAndDiscsClearBeyondTheirRim)
{
    for (const Plane& pl : kPlanes) {
        if (!pl.lit) continue;
        for (int paint2 = 0; paint2 <= 1; paint2++) {
            const std::string stem = paint2 ? "_paint2" : "_paint";
            Image day, night;
            ASSERT_TRUE(decode(plane_file(pl, stem + ".png"), &day));
            ASSERT_TRUE(decode(plane_file(pl, stem + "_LIT.png"), &night));
            const pnt_livery& L = *pnt_find_livery(pl.stem);
            int lit = 0, stray = 0;
            for (int t = 0; t < night.h; t++)
                for (int s = 0; s < night.w; s++) {
                    const unsigned char* c = night.at(s, t);
                    if (c[0] <= 8 && c[1] <= 8 && c[2] <= 8) continue;
                    lit++;
                    // a lit texel is a window of the day picture, or on the fins (their
                    // rectangles and the two texels bled around them)
                    bool window = false;
                    for (int d = -1; d <= 1 && !window; d++)
                        for (int e = -1; e <= 1 && !window; e++)
                            window = diff(day.at(std::clamp(s + d, 0, day.w - 1), std::clamp(t + e, 0, day.h - 1)),
                                          L.window) <= 8;
                    const bool fin = !paint2 && s >= 16 && s < 522 && t < 522;
                    stray += (window || fin) ? 0 : 1;
                }
            EXPECT_EQ(stray, 0) << pl.stem << stem;
            if (!paint2) {
                EXPECT_GT(lit, 500) << pl.stem;
            }
        }
    }
    std::vector<std::string> discs = {kApp + "/Resources/bitmaps/world/overlays/prop_disc.png"};
    for (const Plane& pl : kPlanes)
        if (pl.prop) discs.push_back(plane_file(pl, "_prop.png"));
    for (const std::string& path : discs) {
        Image im;
        ASSERT_TRUE(decode(path, &im)) << path;
        int outside = 0, inside = 0;
        for (int t = 0; t < im.h; t++)
            for (int s = 0; s < im.w; s++) {
                const float dx = float(s) + 0.5f - 0.5f * float(im.w), dy = float(t) + 0.5f - 0.5f * float(im.h);
                const float r = std::sqrt(dx * dx + dy * dy) / float(im.w);
                if (r > 0.5f) outside += im.at(s, t)[3] != 0 ? 1 : 0;
                if (r < 0.45f) inside += im.at(s, t)[3] > 0 ? 1 : 0;
            }
        EXPECT_EQ(outside, 0) << path;
        EXPECT_GT(inside, int(0.6 * 3.14159 * 0.45 * 0.45 * im.w * im.h)) << path;
    }
}

TEST_F(Paints, OnlyTheTransportsLoadANightMap)
{
    ASSERT_TRUE(gl_test_context());
    for (const Plane& pl : kPlanes) {
        pnt_aircraft ac;
        load(pl, &ac);
        veh[1].has_litemap_tex_1 = -1;
        load_plane_geo(1, 0, 0, 1);
        EXPECT_EQ(veh[1].has_litemap_tex_1, pl.lit ? 1 : 0) << pl.stem;
    }
}

}  // namespace

}  // namespace paints_test

namespace {

// The legacy-panel twin and its numbered variants in its folder wear the
// twin's livery; a name that merely begins like it wears none.
TEST(PaintsLivery, VariantsOfAnAirframeWearItsLivery)
{
    const struct {
        const char* stem;
        const char* wears;
    } cases[] = {
        {"Meridian Legacy", "Meridian Twin"},
        {"Meridian Legacy 2", "Meridian Twin"},
        {"Meridian Legacy 14", "Meridian Twin"},
        {"Meridian Legacy X", nullptr},
        {"Meridian Legacy ", nullptr},
        {"Meridian Legacy2", nullptr},
        {"Meridian Twin", "Meridian Twin"},
        {"Cessna 172SP 2", nullptr},
    };
    for (const auto& c : cases) {
        const pnt_livery* L = pnt_find_livery(c.stem);
        EXPECT_STREQ(L ? L->stem : nullptr, c.wears) << c.stem;
    }
}

}  // namespace
