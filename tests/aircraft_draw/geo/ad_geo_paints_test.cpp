// The images of an aircraft on a real context: its paints and night
// variants, the user aircraft's propeller disc and legacy panel images, the
// store paints, the defaults that stand in, and the uploaded shadow; every
// slot read back with glGetTexImage.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "tests/aircraft_draw/ad_geo_fixture.h"
#include "tests/platform/bitmap_test_support.h"
#include "tests/platform/gl_env.h"

namespace ad_geo_paints_test {

namespace {

using namespace bmp_test;
using Rgb = std::array<unsigned char, 3>;

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0}, kCyan{0, 255, 255},
    kWhite{255, 255, 255}, kBlack{0, 0, 0}, kGrey{128, 128, 128};

class GeoPaints : public TexTest {
protected:
    void SetUp() override
    {
        TexTest::SetUp();
        ASSERT_TRUE(gl_test_context());
        geo_fixture();
        for (int p = 0; p < VEH_SLOTS; p++) C_to_C((dir_ + "Aircraft:Test:plane.acf").c_str(), veh[p].path);
        std::filesystem::create_directories(dir_ + "Aircraft/Test");
    }

    // A one-colour 8 x 8 image: BMP under the bitmaps folder or beside the
    // aircraft (name relative to the program folder).
    void bmp(const std::string& rel, Rgb c, int w = 8, int h = 8)
    {
        BmpSpec s;
        s.w = w;
        s.h = h;
        s.pixel = [c](int, int) { return c; };
        write_bytes(disk(rel), bmp_bytes(s));
    }
    void png(const std::string& rel, Rgb c)
    {
        write_png_rgba(disk(rel), 8, 8, false, [c](int, int) { return std::array<unsigned char, 4>{c[0], c[1], c[2], 255}; });
    }
    std::string disk(const std::string& rel) const
    {
        std::string p = dir_ + rel;
        for (char& ch : p)
            if (ch == ':') ch = '/';
        return p;
    }

    // Puts a 1 x 1 marker image into slot index.
    static void mark_slot(int index)
    {
        ren.tex_dx_tot[index] = ren.tex_dy_tot[index] = 1.0f;
        unsigned char px[4] = {1, 2, 3, 255};
        OGL_load_tex("mark", index, 0, filt_bright, GL_RGBA, px);
    }
};

// The RGBA pixels of texture slot index.
std::vector<unsigned char> slot_image(int index, int* w = nullptr, int* h = nullptr)
{
    OGL_bind(index, 0);
    GLint tw = 0, th = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
    if (w) *w = tw;
    if (h) *h = th;
    std::vector<unsigned char> out(size_t(tw) * size_t(th) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!out.empty()) glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

// The colour of the first pixel of slot index; the marker is (1, 2, 3).
Rgb slot_colour(int index)
{
    const std::vector<unsigned char> px = slot_image(index);
    if (px.size() < 4) return Rgb{9, 9, 9};
    return Rgb{px[0], px[1], px[2]};
}

const Rgb kMark{1, 2, 3};

TEST_F(GeoPaints, AnAircraftWithoutPaintShowsTheBlankImage)
{
    bmp("Resources:bitmaps:blank.bmp", kWhite);
    const char* atlases[4] = {"panel_test_nearest.bmp", "panel_test_nearest_LIT.bmp", "panel_test_linear.bmp",
                              "panel_test_linear_LIT.bmp"};
    const Rgb atlas_colour[4] = {kRed, kGreen, kBlue, kYellow};
    for (int i = 0; i < 4; i++)
        bmp(std::string("Resources:bitmaps:legacy custom panels:") + atlases[i], atlas_colour[i], 512, 512);
    veh[0].has_litemap_tex_1 = veh[0].has_litemap_tex_2 = 1;
    veh[0].old_cus_layers = 1;
    for (int s : {424, 425, 426, 427}) mark_slot(s);
    for (int s = 470; s <= 476; s++) mark_slot(s);
    ad_geo_paints(0);
    EXPECT_EQ(slot_colour(424), kWhite);
    EXPECT_EQ(slot_colour(426), kWhite);
    // night variants have no default image: a missing one adds black
    EXPECT_EQ(slot_colour(425), (Rgb{0, 0, 0}));
    EXPECT_EQ(slot_colour(427), (Rgb{0, 0, 0}));
    EXPECT_EQ(veh[0].has_litemap_tex_1, 0);
    EXPECT_EQ(veh[0].has_litemap_tex_2, 0);
    EXPECT_EQ(veh[0].old_cus_layers, 0);
    // no panel image of its own: still the default atlases, which plug-in
    // text in fonts 5-17 draws from; the blend atlas and roses stay unloaded
    for (int s = 470; s <= 473; s++) EXPECT_EQ(slot_colour(s), atlas_colour[s - 470]) << s;
    for (int s = 474; s <= 476; s++) EXPECT_EQ(slot_colour(s), kMark) << s;
}

TEST_F(GeoPaints, PngIsPreferredAndMagentaOfABmpPaintIsTransparent)
{
    bmp("Resources:bitmaps:blank.bmp", kWhite);
    png("Aircraft:Test:plane_paint.png", kRed);
    bmp("Aircraft:Test:plane_paint.bmp", kGreen);
    // magenta in the left half, a dark colour in the right
    BmpSpec s;
    s.w = s.h = 8;
    s.pixel = [](int x, int) { return x < 4 ? Rgb{255, 0, 255} : Rgb{0, 0, 64}; };
    write_bytes(disk("Aircraft:Test:plane_paint2.bmp"), bmp_bytes(s));
    bmp("Aircraft:Test:plane_paint_LIT.bmp", kYellow);
    ad_geo_paints(0);

    EXPECT_EQ(slot_colour(424), kRed);
    const std::vector<unsigned char> p2 = slot_image(426);
    ASSERT_EQ(p2.size(), 8u * 8u * 4u);
    EXPECT_EQ(p2[3], 0);            // magenta
    EXPECT_EQ(p2[4 * 7 + 3], 255);  // opaque, not its brightness
    EXPECT_EQ(veh[0].has_litemap_tex_1, 1);
    EXPECT_EQ(slot_colour(425), kYellow);
    EXPECT_EQ(veh[0].has_litemap_tex_2, 0);
}

TEST_F(GeoPaints, AnotherAircraftSlotUsesItsOwnSlotsOnly)
{
    for (const char* suffix : {"_paint", "_paint_LIT", "_paint2", "_paint2_LIT"})
        bmp(std::string("Aircraft:Test:plane") + suffix + ".bmp", kBlue);
    bmp("Aircraft:Test:plane_prop.bmp", kCyan);
    bmp("Aircraft:Test:plane_test_linear.bmp", kCyan);
    for (int s = 424; s <= 463; s++) mark_slot(s);
    mark_slot(218);
    for (int s = 470; s <= 476; s++) mark_slot(s);
    veh[3].old_cus_layers = 5;
    ad_geo_paints(3);

    for (int s = 424; s <= 463; s++) EXPECT_EQ(slot_colour(s), (s >= 436 && s <= 439) ? kBlue : kMark) << s;
    EXPECT_EQ(slot_colour(218), kMark);
    for (int s = 470; s <= 476; s++) EXPECT_EQ(slot_colour(s), kMark) << s;
    EXPECT_EQ(veh[3].old_cus_layers, 5);
    EXPECT_EQ(veh[3].has_litemap_tex_1, 1);
    EXPECT_EQ(veh[3].has_litemap_tex_2, 1);

    // the user's aircraft loads the disc
    ad_geo_paints(0);
    EXPECT_EQ(slot_colour(218), kCyan);
}

// The bundled legacy panel pictures, each in a colour of its own: the four
// atlases and the blend atlas 512 x 512, the roses smaller.
struct legacy_default {
    const char* name;
    Rgb c;
    int dim;
};
const legacy_default legacy_defaults[7] = {
    {"panel_test_nearest.bmp", kRed, 512},
    {"panel_test_nearest_LIT.bmp", kGreen, 512},
    {"panel_test_linear.bmp", kBlue, 512},
    {"panel_test_linear_LIT.bmp", kYellow, 512},
    {"panel_blend_linear.bmp", kWhite, 512},
    {"panel_compass_rose.bmp", kBlack, 8},
    {"panel_HSI_rose.bmp", kGrey, 8},
};

TEST_F(GeoPaints, OneLegacyPanelImageBringsTheDefaultsOfTheOthers)
{
    for (const auto& d : legacy_defaults)
        bmp(std::string("Resources:bitmaps:legacy custom panels:") + d.name, d.c, d.dim, d.dim);
    // a default may be a PNG of the same name (its grey is not gamma-corrected)
    png("Resources:bitmaps:legacy custom panels:panel_HSI_rose.png", kGrey);
    bmp("Aircraft:Test:plane_test_linear.bmp", kCyan, 512, 512);
    for (int s = 470; s <= 476; s++) mark_slot(s);
    ad_geo_paints(0);

    EXPECT_EQ(veh[0].old_cus_layers, 1);
    const Rgb want[7] = {kRed, kGreen, kCyan, kCyan, kWhite, kBlack, kGrey};
    for (int s = 470; s <= 476; s++) EXPECT_EQ(slot_colour(s), want[s - 470]) << s;

    // the day image of the nearest pair lights its night slot too
    bmp("Aircraft:Test:plane_test_nearest.bmp", kYellow, 512, 512);
    ad_geo_paints(0);
    EXPECT_EQ(slot_colour(470), kYellow);
    EXPECT_EQ(slot_colour(471), kYellow);
}

// An atlas of the aircraft's own that cannot serve (cut short, empty, a
// folder in its place, of another size, stored top-down) gives one message
// naming it, read once however many slots it would fill; the bundled atlas
// stands in and the panel stays a legacy one.
TEST_F(GeoPaints, ADamagedOwnAtlasGivesOneMessageAndTheBundledOne)
{
    for (const auto& d : legacy_defaults)
        bmp(std::string("Resources:bitmaps:legacy custom panels:") + d.name, d.c, d.dim, d.dim);
    png("Resources:bitmaps:legacy custom panels:panel_HSI_rose.png", kGrey);
    BmpSpec whole;
    whole.w = whole.h = 512;
    whole.pixel = [](int, int) { return kCyan; };
    const std::vector<unsigned char> bytes = bmp_bytes(whole);
    BmpSpec small = whole, wide = whole, top_down = whole;
    small.w = small.h = 64;
    wide.w = 513;
    top_down.h = -512;
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        bool folder;
        const char* words;
    } cases[] = {
        {"cut short", std::vector<unsigned char>(bytes.begin(), bytes.begin() + bytes.size() / 2), false, ""},
        {"empty", {}, false, "empty"},
        {"a folder", {}, true, "folder"},
        {"64 x 64", bmp_bytes(small), false, "64 x 64 pixels"},
        {"513 x 512", bmp_bytes(wide), false, "513 x 512 pixels"},
        {"top-down", bmp_bytes(top_down), false, "top row down"},
    };
    const std::string own = disk("Aircraft:Test:plane_test_nearest.bmp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(own);
        if (c.folder)
            std::filesystem::create_directories(own);
        else
            write_bytes(own, c.bytes);
        for (int s = 470; s <= 476; s++) mark_slot(s);
        veh[0].old_cus_layers = 0;
        testing::internal::CaptureStderr();
        ad_geo_paints(0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(veh[0].old_cus_layers, 1) << "the legacy panel was turned off";
        const size_t at = said.find("A picture of this aircraft could not be read");
        ASSERT_NE(at, std::string::npos) << said;
        EXPECT_EQ(said.find("A picture of this aircraft", at + 1), std::string::npos) << "one message: " << said;
        EXPECT_EQ(said.find("more)"), std::string::npos) << "one file counted twice: " << said;
        // named as it stands on the disk
        EXPECT_NE(said.find("Aircraft/Test/plane_test_nearest.bmp"), std::string::npos) << said;
        EXPECT_NE(said.find(c.words), std::string::npos) << said;
        EXPECT_NE(said.find("bundled picture"), std::string::npos) << said;
        EXPECT_EQ(said.find("default paint"), std::string::npos) << said;
        // the bundled pair stands in; every other slot is filled as usual
        for (int s = 470; s <= 476; s++) EXPECT_EQ(slot_colour(s), legacy_defaults[s - 470].c) << s;
    }
}

// A bundled atlas that cannot serve is named too; the others still load.
TEST_F(GeoPaints, ADamagedBundledAtlasGivesAMessage)
{
    for (const auto& d : legacy_defaults)
        bmp(std::string("Resources:bitmaps:legacy custom panels:") + d.name, d.c, d.dim, d.dim);
    png("Resources:bitmaps:legacy custom panels:panel_HSI_rose.png", kGrey);
    const std::string linear = disk("Resources:bitmaps:legacy custom panels:panel_test_linear.bmp");
    const std::vector<unsigned char> bytes = read_bytes(linear);
    write_bytes(linear, std::vector<unsigned char>(bytes.begin(), bytes.begin() + bytes.size() / 3));
    bmp("Aircraft:Test:plane_test_nearest.bmp", kCyan, 512, 512);
    for (int s = 470; s <= 476; s++) mark_slot(s);
    testing::internal::CaptureStderr();
    ad_geo_paints(0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(veh[0].old_cus_layers, 1);
    EXPECT_NE(said.find("panel_test_linear.bmp"), std::string::npos) << said;
    EXPECT_NE(said.find("cut short"), std::string::npos) << said;
    // no black half-picture: the slot keeps what it held
    EXPECT_EQ(slot_colour(472), kMark);
    const Rgb want[7] = {kCyan, kCyan, kMark, kYellow, kWhite, kBlack, kGrey};
    for (int s = 470; s <= 476; s++) EXPECT_EQ(slot_colour(s), want[s - 470]) << s;
}

TEST_F(GeoPaints, StorePaintsComeFromBesideTheStoreFile)
{
    bmp("Resources:bitmaps:blank.bmp", kWhite);
    write_bytes(disk("Aircraft:Test:weapons:bomb.wpn"), {'i', 1, 0, 0, 0});
    veh[2].wpn[5].type = 1;
    C_to_C("bomb.wpn", veh[2].wpn_name[5]);
    veh[2].wpn[6].type = 1;
    C_to_C("nowhere.wpn", veh[2].wpn_name[6]);
    mark_slot(7754);
    mark_slot(7755);
    mark_slot(7756);

    struct Case {
        bool png, bmp;
        Rgb want;
    } cases[] = {{true, true, kRed}, {false, true, kGreen}, {false, false, kWhite}};
    for (const Case& c : cases) {
        std::filesystem::remove(disk("Aircraft:Test:weapons:bomb.png"));
        std::filesystem::remove(disk("Aircraft:Test:weapons:bomb.bmp"));
        if (c.png) png("Aircraft:Test:weapons:bomb.png", kRed);
        if (c.bmp) bmp("Aircraft:Test:weapons:bomb.bmp", kGreen);
        ad_geo_paints(2);
        EXPECT_EQ(slot_colour(7754), c.want);
    }
    EXPECT_EQ(slot_colour(7755), kWhite);  // a store found nowhere shows blank
    EXPECT_EQ(slot_colour(7756), kMark);   // an empty store slot keeps its image
}

TEST_F(GeoPaints, MissingOrUnreadableImagesFallBackQuietly)
{
    // no default either: the slot keeps what it held
    mark_slot(424);
    ad_geo_paints(0);
    EXPECT_EQ(slot_colour(424), kMark);

    // an image that cannot be read (a folder in its place) takes the default
    bmp("Resources:bitmaps:blank.bmp", kWhite);
    std::filesystem::create_directories(disk("Aircraft:Test:plane_paint.bmp"));
    std::filesystem::create_directories(disk("Aircraft:Test:plane_paint.png"));
    ad_geo_paints(0);
    EXPECT_EQ(slot_colour(424), kWhite);
}

// A livery the user edited can be anything: what cannot be read gives one
// message naming it and the default paint, and the next start is the same.
TEST_F(GeoPaints, ADamagedLiveryGivesOneMessageAndTheDefaultPaint)
{
    bmp("Resources:bitmaps:blank.bmp", kWhite);
    png("Aircraft:Test:plane_paint.png", kRed);
    const std::vector<unsigned char> whole_png = read_bytes(disk("Aircraft:Test:plane_paint.png"));
    std::filesystem::remove(disk("Aircraft:Test:plane_paint.png"));
    BmpSpec b;
    b.w = b.h = 8;
    const std::vector<unsigned char> whole_bmp = bmp_bytes(b);
    std::vector<unsigned char> noise(5000);
    for (size_t i = 0; i < noise.size(); i++) noise[i] = (unsigned char)((i * 2654435761u) >> 13);
    std::vector<unsigned char> png_noise = noise;
    std::copy(whole_png.begin(), whole_png.begin() + 8, png_noise.begin());
    BmpSpec deep = b;
    deep.bit_count = 8;
    BmpSpec huge = b;
    huge.w = 4097;
    huge.h = 1;

    const struct {
        const char* what;
        const char* file;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"PNG cut short", "plane_paint.png", std::vector<unsigned char>(whole_png.begin(), whole_png.end() - 30)},
        {"PNG cut in its header", "plane_paint.png", std::vector<unsigned char>(whole_png.begin(), whole_png.begin() + 20)},
        {"noise behind a PNG signature", "plane_paint.png", png_noise},
        {"BMP under a PNG name", "plane_paint.png", whole_bmp},
        {"noise as a BMP", "plane_paint.bmp", noise},
        {"BMP of 8 bits", "plane_paint.bmp", bmp_bytes(deep)},
        {"BMP beyond the largest size", "plane_paint.bmp", bmp_bytes(huge)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(disk("Aircraft:Test:plane_paint.png"));
        std::filesystem::remove(disk("Aircraft:Test:plane_paint.bmp"));
        const std::string file = disk(std::string("Aircraft:Test:") + c.file);
        write_bytes(file, c.bytes);
        mark_slot(424);
        testing::internal::CaptureStderr();
        ad_geo_paints(0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(slot_colour(424), kWhite);
        const size_t at = said.find("A picture of this aircraft could not be read");
        ASSERT_NE(at, std::string::npos) << said;
        EXPECT_EQ(said.find("A picture of this aircraft", at + 1), std::string::npos) << "one message: " << said;
        EXPECT_NE(said.find(dir_ + "Aircraft/Test/" + c.file), std::string::npos) << said;
    }

    // two damaged pictures, still one message that counts the other
    write_bytes(disk("Aircraft:Test:plane_paint2.bmp"), noise);
    testing::internal::CaptureStderr();
    ad_geo_paints(0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("(and 1 more)"), std::string::npos) << said;
    EXPECT_EQ(slot_colour(426), kWhite);
}

// A livery larger than the largest texture is halved until it fits.
TEST_F(GeoPaints, AnOversizedLiveryIsScaledDownToTheLimit)
{
    const auto halves = [](int x, int w) { return x < w / 2 ? kRed : kBlue; };
    const struct {
        const char* what;
        bool png;
        int w, h;
        int want_w, want_h;
    } cases[] = {
        {"PNG twice too wide", true, 2048, 8, 1024, 4},
        {"PNG just too wide", true, 1026, 4, 513, 2},
        {"PNG four times too tall", true, 4, 4096, 1, 1024},
        {"BMP twice too wide", false, 2048, 8, 1024, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(disk("Aircraft:Test:plane_paint.png"));
        std::filesystem::remove(disk("Aircraft:Test:plane_paint.bmp"));
        if (c.png) {
            write_png_rgba(disk("Aircraft:Test:plane_paint.png"), c.w, c.h, false, [&](int x, int) {
                const Rgb k = halves(x, c.w);
                return std::array<unsigned char, 4>{k[0], k[1], k[2], 255};
            });
        } else {
            BmpSpec s;
            s.w = c.w;
            s.h = c.h;
            s.pixel = [&](int x, int) { return halves(x, c.w); };
            write_bytes(disk("Aircraft:Test:plane_paint.bmp"), bmp_bytes(s));
        }
        testing::internal::CaptureStderr();
        ad_geo_paints(0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        int w = 0, h = 0;
        const std::vector<unsigned char> px = slot_image(424, &w, &h);
        // kept at the halved size, in a power-of-two texture
        EXPECT_EQ(ren.tex_dx_vis[424], float(c.want_w));
        EXPECT_EQ(ren.tex_dy_vis[424], float(c.want_h));
        ASSERT_GE(w, c.want_w);
        ASSERT_GE(h, c.want_h);
        EXPECT_EQ((Rgb{px[0], px[1], px[2]}), kRed);
        if (c.w > 4) {
            const size_t last = size_t(c.want_w - 1) * 4;
            EXPECT_EQ((Rgb{px[last], px[last + 1], px[last + 2]}), kBlue);
        }
    }
}

TEST_F(GeoPaints, TheShadowIsUploadedIntoTheAircraftsSlot)
{
    geo_wing(2, 8, 1, 5.0f, -1.0f, 0.0f, 2.0f, 1.0f, -1.0f);
    geo_wing(2, 9, 1, 5.0f, 1.0f, 0.0f, 2.0f, 1.0f, 1.0f);
    for (int tex_res : {0, 2}) {
        mnw.tex_res = tex_res;
        load_plane_geo(1, 0, 0, 2);
        const int pix = ad_shadow_pixdim(tex_res);
        std::vector<unsigned char> want(size_t(pix) * pix * 4);
        ad_shadow_raster(2, pix, want.data());
        ad_shadow_blur(want.data(), pix);
        int w = 0, h = 0;
        EXPECT_EQ(slot_image(182, &w, &h), want) << tex_res;
        EXPECT_EQ(w, pix);
        EXPECT_EQ(h, pix);
        EXPECT_EQ(ren.tex_dx_tot[182], float(pix));
    }
    EXPECT_FLOAT_EQ(veh[2].size_x, 6.0f * 132.0f / 128.0f);
}

}  // namespace

}  // namespace ad_geo_paints_test
