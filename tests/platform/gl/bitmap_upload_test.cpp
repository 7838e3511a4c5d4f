// Texture upload on a real context: levels, byte counts, colour bleed, wrap,
// anisotropy and filters, the mip chain, and the loading entry OGL_texbmp.
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <span>
#include <vector>

#include "platform/gl/gl_texqueue.h"
#include "tests/platform/bitmap_test_support.h"
#include "tests/platform/gl_env.h"

namespace bitmap_upload_test {

using namespace bmp_test;

namespace {

int level_param(int level, GLenum what)
{
    GLint v = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, what, &v);
    return v;
}

int tex_param(GLenum what)
{
    GLint v = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, what, &v);
    return v;
}

// The pixels of one level of the texture bound on unit 0.
std::vector<unsigned char> tex_image(int level, GLenum format, int w, int h)
{
    std::vector<unsigned char> out((size_t)w * h * OGL_rgb_bytes((int)format));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, out.data());
    return out;
}

class Upload : public TexTest {
protected:
    void SetUp() override
    {
        TexTest::SetUp();
        ASSERT_TRUE(gl_test_context());
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &ren.max_iso);  // the driver's, as probed
        mnw.xy_scale = 1.0f;
    }
    void set_size(int index, int w, int h)
    {
        ren.tex_dx_tot[index] = (float)w;
        ren.tex_dy_tot[index] = (float)h;
    }
};

TEST_F(Upload, MipChainOf512x256HasTenLevels)
{
    set_size(300, 512, 256);
    std::vector<unsigned char> img(512 * 256 * 4, 200);
    OGL_load_tex("chain", 300, 0, filt_bright_mip, GL_RGBA, img.data());
    EXPECT_EQ(ren.tex_vram[300], 512 * 256 * 4);
    OGL_mini_me("chain", 300, filt_bright_mip, GL_RGBA, img.data());
    for (int level = 0; level <= 9; level++) {
        const int w = 512 >> level, h = 256 >> level;
        EXPECT_EQ(level_param(level, GL_TEXTURE_WIDTH), w) << level;
        EXPECT_EQ(level_param(level, GL_TEXTURE_HEIGHT), h < 1 ? 1 : h) << level;
        EXPECT_EQ(level_param(level, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA) << level;
    }
    EXPECT_EQ(level_param(10, GL_TEXTURE_WIDTH), 0);
    EXPECT_EQ(ren.tex_vram[300], 699052);
    EXPECT_EQ(ren.tex_dx_tot[300], 512.0f);
    EXPECT_EQ(ren.tex_dy_tot[300], 256.0f);
    EXPECT_EQ(tex_param(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(tex_image(9, GL_RGBA, 1, 1), (std::vector<unsigned char>{200, 200, 200, 200}));

    // Uploading level 0 again starts the count afresh.
    std::vector<unsigned char> again(512 * 256 * 4, 1);
    OGL_load_tex("chain", 300, 0, filt_bright_mip, GL_RGBA, again.data());
    EXPECT_EQ(ren.tex_vram[300], 512 * 256 * 4);
}

TEST_F(Upload, MipLevelsAverageExistingPixelsOnly)
{
    struct Case {
        int w, h;
        std::vector<unsigned char> level0;  // red channel only, RGB pixels get (r, 0, 9)
        std::vector<std::vector<unsigned char>> levels;
    };
    const Case cases[] = {
        {4, 1, {0, 40, 80, 120}, {{20, 100}, {60}}},
        {1, 4, {0, 40, 80, 121}, {{20, 100}, {60}}},
        {2, 2, {1, 2, 3, 5}, {{2}}},  // (1 + 2 + 3 + 5) / 4 = 2.75, truncated
    };
    int index = 310;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        set_size(index, c.w, c.h);
        std::vector<unsigned char> img;
        for (unsigned char r : c.level0) img.insert(img.end(), {r, 0, 9});
        OGL_load_tex("mip", index, 0, filt_rgb_mip, GL_RGB, img.data());
        OGL_mini_me("mip", index, filt_rgb_mip, GL_RGB, img.data());
        int w = c.w, h = c.h;
        for (size_t l = 0; l < c.levels.size(); l++) {
            w = w > 1 ? w / 2 : 1;
            h = h > 1 ? h / 2 : 1;
            std::vector<unsigned char> got = tex_image((int)l + 1, GL_RGB, w, h);
            std::vector<unsigned char> want;
            for (unsigned char r : c.levels[l]) want.insert(want.end(), {r, 0, 9});
            EXPECT_EQ(got, want) << "level " << l + 1;
        }
        // the buffer starts with the smallest level
        EXPECT_EQ(img[0], c.levels.back()[0]);
        index++;
    }
}

TEST_F(Upload, SizesThatAreNotPowersOfTwoAreFatal)
{
    struct Case {
        int w, h;
        const char* msg;
    };
    const Case cases[] = {
        {600, 256, "OGL_load_tex: Trying to read a texture that is not a power of 2!"},
        {512, 384, "OGL_load_tex: Trying to read a texture that is not a power of 2!"},
        {0, 256, "Trying to create a texture either less than 1 or greater than 1024!"},
        {2048, 16, "Trying to create a texture either less than 1 or greater than 1024!"},
    };
    std::vector<unsigned char> img(16, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        set_size(320, c.w, c.h);
        Alert a = catch_alert([&] { OGL_load_tex("odd.png", 320, 0, filt_rgb, GL_RGB, img.data()); });
        ASSERT_TRUE(a.raised);
        EXPECT_EQ(a.line, (std::array<std::string, 4>{c.msg, "odd.png", "", ""}));
    }
    // an index out of range is refused before its size records are looked at
    Alert a = catch_alert([&] { OGL_load_tex("x", 9142, 0, filt_rgb, GL_RGB, img.data()); });
    EXPECT_EQ(a.line[0], "Trying to bind too low or high a texture index!");
}

TEST_F(Upload, TransparentPixelsTakeTheMeanColourAroundThem)
{
    // 8 x 8, all transparent (1, 2, 3); opaque A (200, 0, 0) at (1, 1) and
    // B (0, 100, 51) at (2, 1).
    auto make = [] {
        std::vector<unsigned char> img(8 * 8 * 4);
        for (int i = 0; i < 64; i++) {
            img[i * 4 + 0] = 1;
            img[i * 4 + 1] = 2;
            img[i * 4 + 2] = 3;
            img[i * 4 + 3] = 0;
        }
        const unsigned char a[4] = {200, 0, 0, 255}, b[4] = {0, 100, 51, 255};
        std::memcpy(&img[(1 * 8 + 1) * 4], a, 4);
        std::memcpy(&img[(1 * 8 + 2) * 4], b, 4);
        return img;
    };
    auto px = [](const std::vector<unsigned char>& img, int x, int y) {
        return std::vector<int>(img.begin() + (y * 8 + x) * 4, img.begin() + (y * 8 + x) * 4 + 4);
    };
    set_size(330, 8, 8);
    std::vector<unsigned char> img = make();
    OGL_load_tex("bleed", 330, 0, filt_key, GL_RGBA, img.data());
    struct Want {
        int x, y;
        std::vector<int> rgba;
    };
    const Want wants[] = {
        {0, 0, {100, 50, 25, 0}},  // both, truncated means
        {1, 3, {100, 50, 25, 0}},  // two rows up still sees both
        {4, 1, {0, 100, 51, 0}},   // two columns right sees B only
        {5, 1, {1, 2, 3, 0}},      // three columns away: nothing opaque, unchanged
        {1, 4, {1, 2, 3, 0}},      // three rows away
        {1, 1, {200, 0, 0, 255}},  // opaque pixels stay
    };
    std::vector<unsigned char> uploaded = tex_image(0, GL_RGBA, 8, 8);
    for (const Want& w : wants) {
        EXPECT_EQ(px(img, w.x, w.y), w.rgba) << w.x << "," << w.y;
        EXPECT_EQ(px(uploaded, w.x, w.y), w.rgba) << w.x << "," << w.y << " uploaded";
    }

    // A larger scattered image against the plain 5 x 5 rule.
    set_size(331, 32, 16);
    std::vector<unsigned char> big(32 * 16 * 4);
    uint32_t rnd = 99;
    for (unsigned char& b : big) {
        rnd = rnd * 1103515245u + 12345u;
        b = (unsigned char)(rnd >> 16);
    }
    for (size_t i = 0; i < 32 * 16; i++) big[i * 4 + 3] = (big[i * 4 + 3] & 3) ? 0 : big[i * 4 + 3] | 1;
    std::vector<unsigned char> want = big;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 32; x++) {
            unsigned char* p = &want[(y * 32 + x) * 4];
            if (p[3] != 0) continue;
            int sum[3] = {0, 0, 0}, n = 0;
            for (int j = y - 2; j <= y + 2; j++)
                for (int i = x - 2; i <= x + 2; i++) {
                    if (i < 0 || j < 0 || i >= 32 || j >= 16) continue;
                    const unsigned char* q = &big[(j * 32 + i) * 4];
                    if (q[3] == 0) continue;
                    for (int c = 0; c < 3; c++) sum[c] += q[c];
                    n++;
                }
            if (n > 0)
                for (int c = 0; c < 3; c++) p[c] = (unsigned char)(sum[c] / n);
        }
    OGL_load_tex("scatter", 331, 0, filt_bright, GL_RGBA, big.data());
    EXPECT_EQ(big, want);

    // The screen background and the indices 180 ... 190 keep their colours.
    for (int index : {480, 185, 180, 190}) {
        set_size(index, 8, 8);
        std::vector<unsigned char> keep = make();
        OGL_load_tex("keep", index, 0, filt_key, GL_RGBA, keep.data());
        EXPECT_EQ(keep, make()) << index;
    }
    for (int index : {179, 191}) {
        set_size(index, 8, 8);
        std::vector<unsigned char> changed = make();
        OGL_load_tex("change", index, 0, filt_key, GL_RGBA, changed.data());
        EXPECT_EQ(px(changed, 0, 0), (std::vector<int>{100, 50, 25, 0})) << index;
    }
}

TEST_F(Upload, WrapAnisotropyAndFiltersByIndex)
{
    ASSERT_EQ(tex_clamp_avail, 1);
    ASSERT_GE(ren.max_iso, 1.0f);
    struct Case {
        int index, filter;
        float xy_scale;
        int min_f, mag_f, wrap;
        bool aniso;
    };
    const Case cases[] = {
        // the interface: each texel whole where drawn a pixel or larger,
        // filtered where drawn smaller (the scale of a small window)
        {468, filt_bright, 1.0f, GL_LINEAR, GL_NEAREST, GL_CLAMP_TO_EDGE, false},
        {468, filt_bright, 0.78125f, GL_LINEAR, GL_NEAREST, GL_CLAMP_TO_EDGE, false},
        {470, filt_key_mip, 1.0f, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, false},
        {471, filt_rgb, 1.0f, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, false},
        {480, filt_rgb, 1.0f, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, false},
        {480, filt_rgb, 1.5f, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, false},
        {0, filt_rgb_mip, 1.0f, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, false},
        {48, filt_rgb, 1.0f, GL_LINEAR, GL_LINEAR, GL_REPEAT, false},
        {49, filt_rgb, 1.0f, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, false},
        {60, filt_key_mip, 1.0f, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, true},
        {176, filt_rgb, 1.0f, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, true},
        {220, filt_alpha_mip, 1.0f, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, false},
        {370, filt_bright_mip, 1.0f, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, true},
        {377, filt_rgb, 1.0f, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, false},
        {999, filt_rgb, 1.0f, GL_LINEAR, GL_LINEAR, GL_REPEAT, false},
        {1000, filt_rgb, 1.0f, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, false},
        {7000, filt_key_mip, 1.0f, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, false},
    };
    std::vector<unsigned char> img(4 * 4 * 4, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " filter " << c.filter << " scale " << c.xy_scale);
        mnw.xy_scale = c.xy_scale;
        set_size(c.index, 4, 4);
        OGL_load_tex("p", c.index, 0, c.filter, GL_RGBA, img.data());
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, c.index);
        EXPECT_EQ(tex_param(GL_TEXTURE_MIN_FILTER), c.min_f);
        EXPECT_EQ(tex_param(GL_TEXTURE_MAG_FILTER), c.mag_f);
        EXPECT_EQ(tex_param(GL_TEXTURE_WRAP_S), c.wrap);
        EXPECT_EQ(tex_param(GL_TEXTURE_WRAP_T), c.wrap);
        GLfloat iso = -1;
        glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &iso);
        EXPECT_EQ(iso, c.aniso ? ren.max_iso : 1.0f);
        // a rasterizer on the processor filters every texture without it
        cpu_raster_only = 1;
        OGL_load_tex("p", c.index, 0, c.filter, GL_RGBA, img.data());
        cpu_raster_only = 0;
        glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &iso);
        EXPECT_EQ(iso, 1.0f);
    }
    // The upload leaves the drawing state of a plain textured 2-D pass.
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

// What a load left behind: every level's size, format and pixels, and the
// index's size records.
struct TexState {
    std::vector<std::vector<unsigned char>> levels;
    std::vector<int> sizes;
    float records[4] = {0, 0, 0, 0};
    int vram = 0;
    bool operator==(const TexState& o) const
    {
        return levels == o.levels && sizes == o.sizes && vram == o.vram &&
               std::equal(records, records + 4, o.records);
    }
};

class TexBmp : public Upload {
protected:
    void bind(int index)
    {
        OGL_bind(-1, 0);  // forget what unit 0 holds, then bind for real
        OGL_bind(index, 0);
    }
    TexState state(int index)
    {
        TexState t;
        bind(index);
        for (int level = 0;; level++) {
            const int w = level_param(level, GL_TEXTURE_WIDTH), h = level_param(level, GL_TEXTURE_HEIGHT);
            if (w <= 0) break;
            const int format = level_param(level, GL_TEXTURE_INTERNAL_FORMAT);
            t.sizes.insert(t.sizes.end(), {w, h, format});
            t.levels.push_back(tex_image(level, (GLenum)format, w, h));
        }
        const float r[4] = {ren.tex_dx_tot[index], ren.tex_dy_tot[index], ren.tex_dx_vis[index], ren.tex_dy_vis[index]};
        std::copy(r, r + 4, t.records);
        t.vram = ren.tex_vram[index];
        return t;
    }
    // A 32 x 16 picture whose every fourth diagonal is the key colour.
    static BmpSpec keyed_bmp()
    {
        BmpSpec key;
        key.w = 32;
        key.h = 16;
        key.pixel = [](int x, int y) {
            return (x + y) % 4 == 0 ? std::array<unsigned char, 3>{255, 0, 255}
                                    : std::array<unsigned char, 3>{(unsigned char)(x * 8), (unsigned char)(y * 16), 40};
        };
        return key;
    }
    // The comparisons' pictures: leaf.png (64 x 32 with holes), wide.png
    // (256 x 128), key.bmp (keyed_bmp) and old.png (2 x 2, the older picture
    // under a missing file). Gives key.bmp's make.
    BmpSpec write_load_pictures() const
    {
        write_png_rgba(bmp_file("leaf.png"), 64, 32, true, [](int x, int y) {
            const bool hole = (x / 3 + y / 5) % 3 == 0;
            return std::array<unsigned char, 4>{(unsigned char)(x * 4), (unsigned char)(y * 8), (unsigned char)(x ^ y),
                                                (unsigned char)(hole ? 0 : 128 + x)};
        });
        write_png_rgba(bmp_file("wide.png"), 256, 128, false, [](int x, int y) {
            return std::array<unsigned char, 4>{(unsigned char)x, (unsigned char)(y * 2), (unsigned char)(x + y), 255};
        });
        const BmpSpec key = keyed_bmp();
        write_bytes(bmp_file("key.bmp"), bmp_bytes(key));
        write_png_rgba(bmp_file("old.png"), 2, 2, false, [](int, int) { return std::array<unsigned char, 4>{9, 8, 7, 0}; });
        return key;
    }
    // One picture of a comparison between ways of loading it.
    struct LoadCase {
        int index, filter;
        const char* file;
    };
    // Every case's index emptied; the one a missing file names ("gone.bmp")
    // holds an older picture that the load must leave.
    static void fresh_cases(std::span<const LoadCase> cases)
    {
        for (const LoadCase& c : cases) fresh(c.index);
        for (const LoadCase& c : cases)
            if (std::string(c.file) == "gone.bmp") {
                ASSERT_EQ(OGL_texbmp(tex_type_upload, c.index, c.filter, "old.png"), 1);
            }
    }
    // What the read in place leaves for every case: the other ways must match.
    std::vector<TexState> read_in_place(std::span<const LoadCase> cases)
    {
        fresh_cases(cases);
        for (const LoadCase& c : cases) OGL_texbmp(tex_type_upload, c.index, c.filter, c.file);
        std::vector<TexState> got;
        for (const LoadCase& c : cases) got.push_back(state(c.index));
        return got;
    }
    // No texture and no size records in the index.
    static void fresh(int index)
    {
        const GLuint name = (GLuint)index;
        glDeleteTextures(1, &name);
        OGL_bind(-1, 0);  // the binder's memory of unit 0 may name it
        ren.tex_dx_tot[index] = ren.tex_dy_tot[index] = ren.tex_dx_vis[index] = ren.tex_dy_vis[index] = 0;
        ren.tex_vram[index] = 0;
    }
};

TEST_F(TexBmp, PngWinsOverTheBmpOfTheSameStem)
{
    write_png_rgba(bmp_file("world:moon:moon01.png"), 4, 4, false,
                   [](int, int) { return std::array<unsigned char, 4>{255, 0, 0, 0}; });
    BmpSpec b;
    b.w = 4;
    b.h = 4;
    b.pixel = [](int, int) { return std::array<unsigned char, 3>{0, 0, 255}; };
    write_bytes(bmp_file("world:moon:moon01.bmp"), bmp_bytes(b));
    EXPECT_EQ(OGL_texbmp(tex_type_upload, 228, filt_rgb, "world:moon:moon01.bmp"), 1);
    bind(228);
    std::vector<unsigned char> got = tex_image(0, GL_RGB, 4, 4);
    EXPECT_EQ(std::vector<unsigned char>(got.begin(), got.begin() + 3), (std::vector<unsigned char>{255, 0, 0}));

    // Without the PNG the BMP is read.
    std::filesystem::remove(bmp_file("world:moon:moon01.png"));
    EXPECT_EQ(OGL_texbmp(tex_type_upload, 228, filt_rgb, "world:moon:moon01.png"), 1);
    bind(228);
    got = tex_image(0, GL_RGB, 4, 4);
    EXPECT_EQ(std::vector<unsigned char>(got.begin(), got.begin() + 3), (std::vector<unsigned char>{0, 0, 255}));
}

TEST_F(TexBmp, MissingFileReturnsZeroAndTouchesNothing)
{
    write_png_rgba(bmp_file("old.png"), 2, 2, false, [](int, int) { return std::array<unsigned char, 4>{9, 8, 7, 0}; });
    ASSERT_EQ(OGL_texbmp(tex_type_upload, 229, filt_rgb, "old.png"), 1);
    ren.tex_dx_vis[229] = 77;
    ren.tex_dy_vis[229] = 66;
    const int vram = ren.tex_vram[229];
    EXPECT_EQ(OGL_texbmp(tex_type_upload, 229, filt_rgb, "gone.bmp"), 0);
    EXPECT_EQ(ren.tex_dx_tot[229], 2.0f);
    EXPECT_EQ(ren.tex_dx_vis[229], 77.0f);
    EXPECT_EQ(ren.tex_dy_vis[229], 66.0f);
    EXPECT_EQ(ren.tex_vram[229], vram);
    bind(229);
    EXPECT_EQ(tex_image(0, GL_RGB, 2, 2)[0], 9);  // the texture it held
}

TEST_F(TexBmp, InterfaceImageUploadsWholeNearestWhenMagnifiedAndNoMipLevels)
{
    // the interface image is the process's: its glyphs go back after this
    // pattern, so that the next tests' windows draw their texts as before
    struct interface_kept {
        bool had = glIsTexture(468) == GL_TRUE;
        int w = 0, h = 0;
        std::vector<unsigned char> img;
        float dx = ren.tex_dx_tot[468], dy = ren.tex_dy_tot[468];
        int vram = ren.tex_vram[468];
        interface_kept()
        {
            if (!had) return;
            glBindTexture(GL_TEXTURE_2D, 468);
            w = level_param(0, GL_TEXTURE_WIDTH);
            h = level_param(0, GL_TEXTURE_HEIGHT);
            if (w > 0 && h > 0) img = tex_image(0, GL_RGBA, w, h);
        }
        ~interface_kept()
        {
            if (!img.empty()) {
                glBindTexture(GL_TEXTURE_2D, 468);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
            } else {
                const GLuint id = 468;
                glDeleteTextures(1, &id);
            }
            ren.tex_dx_tot[468] = dx;
            ren.tex_dy_tot[468] = dy;
            ren.tex_vram[468] = vram;
        }
    } const kept;
    write_png_rgba(bmp_file("interface.png"), 512, 512, true, [](int x, int y) {
        return std::array<unsigned char, 4>{(unsigned char)x, (unsigned char)y, 0, (unsigned char)(x ^ y)};
    });
    mnw.tex_res = 0;  // the interface is never reduced
    ASSERT_EQ(OGL_texbmp(tex_type_upload, 468, filt_bright, "interface.png"), 1);
    bind(468);
    EXPECT_EQ(level_param(0, GL_TEXTURE_WIDTH), 512);
    EXPECT_EQ(level_param(0, GL_TEXTURE_HEIGHT), 512);
    EXPECT_EQ(level_param(0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
    EXPECT_EQ(level_param(1, GL_TEXTURE_WIDTH), 0);
    EXPECT_EQ(tex_param(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(tex_param(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(ren.tex_vram[468], 512 * 512 * 4);
    // the file's top row is the texture's last
    std::vector<unsigned char> img = tex_image(0, GL_RGBA, 512, 512);
    EXPECT_EQ(img[((size_t)511 * 512 + 5) * 4 + 0], 5);
    EXPECT_EQ(img[((size_t)511 * 512 + 5) * 4 + 1], 0);
    // and the shared buffer still holds the uploaded image
    EXPECT_EQ(std::memcmp(scratch_array, img.data(), img.size()), 0);
}

TEST_F(TexBmp, MipFiltersBuildTheChain)
{
    BmpSpec b;
    b.w = 8;
    b.h = 4;
    write_bytes(bmp_file("ground.bmp"), bmp_bytes(b));
    ASSERT_EQ(OGL_texbmp(tex_type_upload, 340, filt_rgb_mip, "ground.bmp"), 1);
    bind(340);
    EXPECT_EQ(level_param(3, GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(level_param(0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);
    EXPECT_EQ(ren.tex_vram[340], (32 + 8 + 2 + 1) * 3);

    ASSERT_EQ(OGL_texbmp(tex_type_upload, 371, filt_alpha_mip, "ground.bmp"), 1);
    bind(371);
    EXPECT_EQ(level_param(0, GL_TEXTURE_INTERNAL_FORMAT), GL_ALPHA);
    EXPECT_EQ(ren.tex_vram[371], 32 + 8 + 2 + 1);
}

TEST_F(TexBmp, BufferTypesUploadNothing)
{
    mnw.tex_res = 3;
    write_png_rgba(bmp_file("buf.png"), 600, 300, false, [](int x, int) {
        return std::array<unsigned char, 4>{(unsigned char)(x & 255), 0, 0, 0};
    });
    ASSERT_EQ(OGL_texbmp(tex_type_buffer, 350, filt_rgb, "buf.png"), 1);
    EXPECT_FALSE(glIsTexture(350));
    EXPECT_EQ(ren.tex_dx_tot[350], 512.0f);
    EXPECT_EQ(scratch_px(100, 0, 512, 3)[0], 200);  // rows as long as the texture width

    // Filter -113 gives one byte per pixel whatever the type: the BMP's red.
    BmpSpec b;
    b.w = 2;
    b.h = 1;
    b.pixel = [](int x, int) { return std::array<unsigned char, 3>{(unsigned char)(x ? 128 : 255), 7, 7}; };
    write_bytes(bmp_file("mask.bmp"), bmp_bytes(b));
    std::memset(scratch_array, 0, 16);
    ASSERT_EQ(OGL_texbmp(tex_type_native, 0, filt_alpha_mip, "mask.bmp"), 1);
    EXPECT_EQ(scratch_array[0], 255);
    EXPECT_EQ(scratch_array[1], win_gamma[128]);
    EXPECT_EQ(scratch_array[2], 0);
    EXPECT_EQ(ren.tex_dx_tot[0], 2.0f);  // type -102 records in the index passed
}

TEST_F(TexBmp, ReadOnTheWorkersUploadsWhatTheReadInPlaceUploads)
{
    // Pictures with transparent pixels (bled at every level), colour keys,
    // brightness alpha, one-byte alpha, a halved one, one uploaded twice and a
    // missing one over an existing texture.
    const BmpSpec key = write_load_pictures();
    BmpSpec grey = key;
    grey.pixel = [](int x, int y) { return std::array<unsigned char, 3>{(unsigned char)(x * 7), (unsigned char)(y * 3), 9}; };
    write_bytes(bmp_file("grey.bmp"), bmp_bytes(grey));

    const LoadCase cases[] = {
        {380, filt_bright_mip, "leaf.png"},
        {381, filt_key_mip, "key.bmp"},
        {216, filt_bright, "key.bmp"},
        {185, filt_key, "key.bmp"},
        {371, filt_alpha_mip, "grey.bmp"},
        {340, filt_rgb_mip, "grey.bmp"},
        {60, filt_rgb, "wide.png"},
        {207, filt_bright, "leaf.png"},
        {207, filt_key_mip, "key.bmp"},
        {229, filt_rgb, "gone.bmp"},
    };
    const std::vector<TexState> in_place = read_in_place(cases);

    const bool pool_was_running = THREAD_IsInited();
    THREAD_Init();
    fresh_cases(cases);
    std::memset(scratch_array, 0x5a, SCRATCH_BYTES);  // not what the reads use
    for (const LoadCase& c : cases) OGL_texbmp_queue(c.index, c.filter, c.file);
    OGL_texbmp_flush();
    for (size_t k = 0; k < std::size(cases); k++) {
        SCOPED_TRACE(testing::Message() << cases[k].index << " " << cases[k].file);
        const TexState t = state(cases[k].index);
        EXPECT_TRUE(t == in_place[k]);
        EXPECT_FALSE(t.levels.empty());
    }
    EXPECT_EQ(scratch_array[12345], 0x5a);

    // A damaged picture raises its alert on this thread at the flush, as the
    // read in place does (here a trial read keeps it instead of ending).
    BmpSpec deep = key;
    deep.bit_count = 16;
    write_bytes(bmp_file("deep.bmp"), bmp_bytes(deep));
    alert_trial++;
    alert_trial_verdict.clear();
    OGL_texbmp_queue(382, filt_key_mip, "deep.bmp");
    OGL_texbmp_queue(383, filt_key_mip, "key.bmp");
    OGL_texbmp_flush();
    alert_trial--;
    EXPECT_EQ(alert_trial_verdict.rfind("Wrong bitmap color depth for texture! We need 24-bit color. ", 0), 0u);
    EXPECT_NE(alert_trial_verdict.find("deep.bmp"), std::string::npos);
    alert_trial_verdict.clear();
    EXPECT_TRUE(state(383) == state(381));
    if (!pool_was_running) THREAD_Cleanup();
}

TEST_F(TexBmp, ADeferredPictureIsReadAtItsFirstBindAsTheReadInPlaceReadsIt)
{
    // Pictures with holes (bled), colour keys, brightness alpha, one-byte
    // alpha, a halved one, one index given twice and a missing picture over an
    // existing texture: nothing is read before the first bind, and what the
    // bind reads is what the read in place uploads.
    write_load_pictures();

    const LoadCase cases[] = {
        {212, filt_bright, "leaf.png"},
        {222, filt_bright_mip, "leaf.png"},
        {381, filt_key_mip, "key.bmp"},
        {185, filt_key, "key.bmp"},
        {371, filt_alpha_mip, "key.bmp"},
        {251, filt_rgb_mip, "wide.png"},
        {60, filt_rgb, "wide.png"},
        {207, filt_bright, "leaf.png"},
        {207, filt_key_mip, "key.bmp"},
        {229, filt_rgb, "gone.bmp"},
    };
    const std::vector<TexState> in_place = read_in_place(cases);

    fresh_cases(cases);
    const TexState old = state(229);
    for (const LoadCase& c : cases) OGL_texbmp_defer(c.index, c.filter, c.file);
    for (const LoadCase& c : cases) {
        EXPECT_TRUE(OGL_texbmp_deferred(c.index)) << c.index;
        if (c.index != 229) {
            EXPECT_FALSE(glIsTexture((GLuint)c.index)) << c.index << " read before its bind";
        }
    }
    EXPECT_EQ(ren.tex_vram[212], 0);
    for (size_t k = 0; k < std::size(cases); k++) {
        SCOPED_TRACE(testing::Message() << cases[k].index << " " << cases[k].file);
        const TexState t = state(cases[k].index);
        EXPECT_TRUE(t == in_place[k]);
        EXPECT_FALSE(t.levels.empty());
        EXPECT_FALSE(OGL_texbmp_deferred(cases[k].index));
    }
    EXPECT_TRUE(state(229) == old) << "a missing picture leaves the texture the index held";

    // Read together (a sea state at its first frame): every waiting index of
    // the range on the workers side by side, as the read in place reads it;
    // the range's other indices keep what they hold.
    const bool pool_was_running = THREAD_IsInited();
    THREAD_Init();
    fresh_cases(cases);
    ASSERT_EQ(OGL_texbmp(tex_type_upload, 300, filt_rgb, "key.bmp"), 1);
    const TexState held = state(300);
    for (const LoadCase& c : cases) OGL_texbmp_defer(c.index, c.filter, c.file);
    OGL_texbmp_read(60, 322);
    for (size_t k = 0; k < std::size(cases); k++) {
        SCOPED_TRACE(testing::Message() << "together " << cases[k].index << " " << cases[k].file);
        EXPECT_FALSE(OGL_texbmp_deferred(cases[k].index));
        EXPECT_TRUE(state(cases[k].index) == in_place[k]);
    }
    EXPECT_TRUE(state(229) == old);
    EXPECT_TRUE(state(300) == held);
    fresh(300);
    if (!pool_was_running) THREAD_Cleanup();

    // A load by another route first takes the index out of the deferral.
    OGL_texbmp_defer(212, filt_bright, "key.bmp");
    OGL_texbmp(tex_type_upload, 212, filt_bright, "leaf.png");
    EXPECT_FALSE(OGL_texbmp_deferred(212));
    EXPECT_TRUE(state(212) == in_place[0]);
    OGL_texbmp_defer(212, filt_bright, "key.bmp");
    OGL_texbmp_queue(212, filt_bright, "leaf.png");
    EXPECT_FALSE(OGL_texbmp_deferred(212));
    OGL_texbmp_flush();
    EXPECT_TRUE(state(212) == in_place[0]);
}

// The drawing state in full, as OpenGL and the state cache hold it: the
// switches, every unit's texturing, texture, environment and generated
// coordinates, the active units, depth, blending, the colour, the pixel
// stores, the matrix mode, viewport and scissor box, and num_texes.
using DrawingState = std::vector<std::pair<std::string, GLint>>;

DrawingState drawing_state()
{
    DrawingState s;
    auto add = [&s](const std::string& name, GLint v) { s.emplace_back(name, v); };
    auto get = [&add](const std::string& name, GLenum what, int count = 1) {
        GLint v[4] = {0, 0, 0, 0};
        glGetIntegerv(what, v);
        for (int k = 0; k < count; k++) add(name + " " + std::to_string(k), v[k]);
    };
    const GLenum caps[] = {GL_FOG, GL_LIGHTING, GL_LIGHT0, GL_DEPTH_TEST,
                           GL_BLEND, GL_ALPHA_TEST, GL_CULL_FACE, GL_SCISSOR_TEST,
                           GL_COLOR_MATERIAL, GL_POLYGON_OFFSET_FILL, GL_NORMALIZE};
    for (GLenum cap : caps) add("switch " + std::to_string(cap), glIsEnabled(cap));
    GLint active = GL_TEXTURE0_ARB;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
    add("active unit", active - GL_TEXTURE0_ARB);
    get("client unit", GL_CLIENT_ACTIVE_TEXTURE_ARB);
    for (int u = 0; u < ren.num_tex_units && u < OGL_TEX_UNITS; u++) {
        const std::string unit = "unit " + std::to_string(u);
        glActiveTextureARB(GL_TEXTURE0_ARB + u);
        add(unit + " textured", glIsEnabled(GL_TEXTURE_2D));
        add(unit + " gen s", glIsEnabled(GL_TEXTURE_GEN_S));
        add(unit + " gen t", glIsEnabled(GL_TEXTURE_GEN_T));
        get(unit + " texture", GL_TEXTURE_BINDING_2D);
        GLint env = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
        add(unit + " env", env);
    }
    glActiveTextureARB((GLenum)active);
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    add("depth writes", mask);
    get("depth test", GL_DEPTH_FUNC);
    get("blend source", GL_BLEND_SRC);
    get("blend destination", GL_BLEND_DST);
    get("alpha test", GL_ALPHA_TEST_FUNC);
    GLfloat colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    for (int k = 0; k < 4; k++) add("colour " + std::to_string(k), (GLint)std::lround(colour[k] * 1000.0f));
    for (GLenum store : {GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS,
                         GL_PACK_ALIGNMENT})
        get("pixel store " + std::to_string(store), store);
    get("matrix mode", GL_MATRIX_MODE);
    get("viewport", GL_VIEWPORT, 4);
    get("scissor", GL_SCISSOR_BOX, 4);
    add("num_texes", num_texes);
    return s;
}

void expect_same_state(const DrawingState& got, const DrawingState& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); k++) EXPECT_EQ(got[k].second, want[k].second) << got[k].first;
}

TEST_F(TexBmp, AFirstBindReadLeavesTheDrawingStateAndTheCacheAsABindOfAPictureAlreadyRead)
{
    // A pass's state at the first bind of a deferred picture: textured units,
    // the unit bound on, switches, a colour of its own and an unpack alignment
    // of its own; a unit with generated coordinates (the ground's grain). The
    // same binds and the drawing after them (which trusts the cache's memory
    // of units and textures) leave the same state as with the picture read in
    // place beforehand.
    const BmpSpec key = keyed_bmp();
    write_bytes(bmp_file("key.bmp"), bmp_bytes(key));
    const bool multi = ren.num_tex_units >= 3;
    const int held[3] = {380, 382, 383};  // the units' textures before the bind
    for (int t : held) {
        fresh(t);
        ASSERT_EQ(OGL_texbmp(tex_type_upload, t, filt_rgb, "key.bmp"), 1);
    }
    struct Case {
        int units, unit;  // units textured, the unit bound on
        int fog, lit, al, dep_write;
        float alpha;
        int unpack;
        int grain_unit;  // -1: none
    };
    const Case cases[] = {
        {1, 0, OGL_FOG_OFF, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_WRITE_ON, 1.0f, 4, -1},
        {2, 0, OGL_FOG_ON, OGL_LIT_ON, OGL_AL_BLEND, OGL_DEPTH_WRITE_OFF, 0.5f, 1, -1},
        {3, 1, OGL_FOG_ON, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_WRITE_ON, 1.0f, 4, 2},
        {3, 2, OGL_FOG_OFF, OGL_LIT_ON, OGL_AL_BLEND, OGL_DEPTH_WRITE_OFF, 0.25f, 2, 2},
        {0, 0, OGL_FOG_ON, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_WRITE_ON, 1.0f, 4, -1},
    };
    // the context as the test found it is put back at its end
    const DrawingState found = drawing_state();
    const int texes = num_texes;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    const int index = 381, partner = 385;  // the units' textures lie between the two
    enum read_way { in_place_before,
                    at_first_bind,
                    together_before_the_bind };
    auto run = [&](const Case& c, read_way way) {
        std::vector<DrawingState> seen;
        fresh(index);
        fresh(partner);
        if (way == in_place_before) {
            EXPECT_EQ(OGL_texbmp(tex_type_upload, index, filt_key_mip, "key.bmp"), 1);
        } else {
            OGL_texbmp_defer(index, filt_key_mip, "key.bmp");
            if (way == together_before_the_bind) OGL_texbmp_defer(partner, filt_key_mip, "key.bmp");
        }
        OGL_setstate(c.fog, c.units, c.lit, c.al, OGL_DEPTH_TEST_ON, c.dep_write);
        for (int u = 0; u < c.units; u++) OGL_bind(held[u], u);
        if (c.grain_unit >= 0) {
            glActiveTextureARB(GL_TEXTURE0_ARB + c.grain_unit);
            glEnable(GL_TEXTURE_GEN_S);
            glEnable(GL_TEXTURE_GEN_T);
            glActiveTextureARB(GL_TEXTURE0_ARB);
        }
        glColor4f(0.25f, 0.5f, 0.75f, c.alpha);
        glPixelStorei(GL_UNPACK_ALIGNMENT, c.unpack);
        if (way == together_before_the_bind) {
            OGL_texbmp_read(index, partner - index + 1);
            EXPECT_FALSE(OGL_texbmp_deferred(partner));
        }
        OGL_bind(index, c.unit);
        EXPECT_EQ(OGL_texbmp_deferred(index), false);
        seen.push_back(drawing_state());
        // the drawing goes on: each unit's texture again, back to one unit, an
        // opaque palette colour
        for (int u = 0; u < c.units; u++) OGL_bind(u == c.unit ? held[u] : index, u);
        seen.push_back(drawing_state());
        OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
        OGL_bind(index, 0);
        seen.push_back(drawing_state());
        if (c.grain_unit >= 0) {
            glActiveTextureARB(GL_TEXTURE0_ARB + c.grain_unit);
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);
            glActiveTextureARB(GL_TEXTURE0_ARB);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        return seen;
    };
    for (const Case& c : cases) {
        if (c.units > 2 && !multi) continue;
        SCOPED_TRACE(testing::Message() << c.units << " units, bound on unit " << c.unit);
        const std::vector<DrawingState> in_place = run(c, in_place_before);
        for (read_way way : {at_first_bind, together_before_the_bind}) {
            const std::vector<DrawingState> read = run(c, way);
            for (size_t k = 0; k < in_place.size(); k++) {
                SCOPED_TRACE(testing::Message() << (way == at_first_bind ? "at the first bind" : "together") << ", step " << k);
                expect_same_state(read[k], in_place[k]);
            }
        }
    }

    glPopClientAttrib();
    glPopAttrib();
    num_texes = texes;
    for (int u = 0; u < OGL_TEX_UNITS; u++) OGL_bind_forget(u);
    SCOPED_TRACE("the context as the test found it");
    expect_same_state(drawing_state(), found);
}

TEST_F(TexBmp, ADamagedPictureReadAtItsFirstBindRaisesItsAlertThereOnce)
{
    const BmpSpec key = keyed_bmp();
    BmpSpec deep = key;
    deep.bit_count = 16;
    write_bytes(bmp_file("deep.bmp"), bmp_bytes(deep));
    std::vector<unsigned char> cut = bmp_bytes(key);
    cut.resize(40);
    write_bytes(bmp_file("short.bmp"), cut);
    for (int index : {382, 383, 384}) fresh(index);

    // At the first bind, once, in the words of the read in place (here a trial
    // keeps it instead of ending).
    for (const char* file : {"deep.bmp", "short.bmp"}) {
        SCOPED_TRACE(file);
        alert_trial++;
        alert_trial_verdict.clear();
        OGL_texbmp(tex_type_upload, 382, filt_key_mip, file);
        const std::string words = alert_trial_verdict;
        alert_trial_verdict.clear();
        OGL_texbmp_defer(383, filt_key_mip, file);
        EXPECT_TRUE(alert_trial_verdict.empty()) << "nothing read before the bind";
        bind(384);
        bind(383);
        const std::string at_bind = alert_trial_verdict;
        alert_trial_verdict.clear();
        bind(384);
        bind(383);
        alert_trial--;
        EXPECT_FALSE(words.empty());
        EXPECT_NE(words.find(file), std::string::npos);
        EXPECT_EQ(at_bind, words);
        EXPECT_TRUE(alert_trial_verdict.empty()) << "raised once";
        EXPECT_TRUE(state(383) == state(382));
        alert_trial_verdict.clear();
    }
}

TEST_F(TexBmp, ATrialReadOnTheWorkersGivesTheVerdictAndUploadOfTheTrialInPlace)
{
    // An aircraft's pictures as its load asks for them: a PNG with holes, a
    // keyed BMP, one larger than the textures (halved), a missing one whose
    // default follows its verdict, one of the wrong depth and one cut short
    // (both damaged: the words of the read in place), each over a picture
    // an earlier load left.
    write_png_rgba(bmp_file("livery.png"), 64, 32, true, [](int x, int y) {
        return std::array<unsigned char, 4>{(unsigned char)(x * 4), (unsigned char)(y * 8), 7,
                                            (unsigned char)((x + y) % 5 == 0 ? 0 : 200)};
    });
    write_png_rgba(bmp_file("big.png"), 2048, 1024, false, [](int x, int y) {
        return std::array<unsigned char, 4>{(unsigned char)x, (unsigned char)y, (unsigned char)(x ^ y), 255};
    });
    const BmpSpec key = keyed_bmp();
    write_bytes(bmp_file("key.bmp"), bmp_bytes(key));
    BmpSpec deep = key;
    deep.bit_count = 16;
    write_bytes(bmp_file("deep.bmp"), bmp_bytes(deep));
    std::vector<unsigned char> cut = bmp_bytes(key);
    cut.resize(cut.size() / 2);
    write_bytes(bmp_file("short.bmp"), cut);
    write_png_rgba(bmp_file("old.png"), 2, 2, false, [](int, int) { return std::array<unsigned char, 4>{9, 8, 7, 0}; });

    struct Case {
        int index, filter;
        const char* file;
        int want;
        const char* fallback;  // loaded where the verdict is not 1
    };
    const Case cases[] = {
        {424, filt_bright, "livery.png", 1, nullptr},
        {426, filt_key, "key.bmp", 1, nullptr},
        {218, filt_bright, "big.png", 1, nullptr},
        {425, filt_bright, "none.bmp", 0, "key.bmp"},
        {427, filt_bright, "deep.bmp", -1, nullptr},
        {7942, filt_bright, "short.bmp", -1, "livery.png"},
    };
    struct Verdict {
        int got;
        std::string file, fault;
    };
    auto before = [this](const Case& c) {
        fresh(c.index);
        ASSERT_EQ(OGL_texbmp(tex_type_upload, c.index, filt_rgb, "old.png"), 1);
    };

    std::vector<Verdict> in_place;
    std::vector<TexState> placed;
    for (const Case& c : cases) before(c);
    for (const Case& c : cases) {
        Verdict v;
        v.got = OGL_texbmp_user(tex_type_upload, c.index, c.filter, c.file, &v.file, &v.fault);
        if (v.got != 1 && c.fallback) OGL_texbmp(tex_type_upload, c.index, c.filter, c.fallback);
        in_place.push_back(v);
    }
    for (const Case& c : cases) placed.push_back(state(c.index));

    const bool pool_was_running = THREAD_IsInited();
    THREAD_Init();
    for (const Case& c : cases) before(c);
    const TexState old = state(424);
    fresh(380);
    OGL_texbmp_queue(380, filt_bright, "livery.png");  // waits for the flush
    long tickets[std::size(cases)];
    for (size_t k = 0; k < std::size(cases); k++)
        tickets[k] = OGL_texbmp_user_queue(cases[k].index, cases[k].filter, cases[k].file);
    // the damaged BMP's verdict is asked after the flush: it is kept
    std::vector<Verdict> queued(std::size(cases));
    for (size_t k = 0; k < std::size(cases); k++) {
        if (std::string(cases[k].file) == "deep.bmp") continue;
        Verdict& v = queued[k];
        v.got = OGL_texbmp_user_verdict(tickets[k], &v.file, &v.fault);
        if (v.got != 1 && cases[k].fallback) OGL_texbmp_queue(cases[k].index, cases[k].filter, cases[k].fallback);
    }
    // a default queued after a verdict that read nothing joins the queue:
    // nothing queued before it was uploaded for it
    EXPECT_TRUE(state(380).levels.empty());
    OGL_texbmp_flush();
    EXPECT_FALSE(state(380).levels.empty());
    for (size_t k = 0; k < std::size(cases); k++) {
        if (std::string(cases[k].file) != "deep.bmp") continue;
        Verdict& v = queued[k];
        v.got = OGL_texbmp_user_verdict(tickets[k], &v.file, &v.fault);
    }
    for (size_t k = 0; k < std::size(cases); k++) {
        SCOPED_TRACE(testing::Message() << cases[k].index << " " << cases[k].file);
        EXPECT_EQ(queued[k].got, cases[k].want);
        EXPECT_EQ(queued[k].got, in_place[k].got);
        EXPECT_EQ(queued[k].file, in_place[k].file);
        EXPECT_EQ(queued[k].fault, in_place[k].fault);
        EXPECT_TRUE(state(cases[k].index) == placed[k]);
    }
    EXPECT_NE(queued[4].fault.find("Wrong bitmap color depth"), std::string::npos);
    EXPECT_NE(queued[5].fault.find("cut short"), std::string::npos);
    EXPECT_EQ(state(218).sizes[0], 1024);
    EXPECT_TRUE(alert_trial_verdict.empty());
    EXPECT_EQ(alert_trial, 0);

    // A held flush leaves the uploads to the holder's own.
    before(cases[0]);
    OGL_texbmp_hold(1);
    OGL_texbmp_queue(424, filt_bright, "livery.png");
    OGL_texbmp_flush();
    EXPECT_TRUE(state(424).levels == old.levels);  // the size records are the read's meanwhile
    OGL_texbmp_hold(0);
    OGL_texbmp_flush();
    EXPECT_TRUE(state(424) == placed[0]);
    if (!pool_was_running) THREAD_Cleanup();
}

TEST(TexBmpPaths, FullPathsAndProgressLines)
{
    const std::string saved_app = app_path, saved_bmp = bmp_path;
    app_path = "/opt/Aviora Folder/";
    bmp_path = app_path + "Resources:bitmaps:";
    EXPECT_EQ(OGL_texbmp_path("world:moon:moon01.bmp"), "/opt/Aviora Folder/Resources:bitmaps:world:moon:moon01.bmp");
    // A full path whose folder differs only in letter case stays a full path.
    EXPECT_EQ(OGL_texbmp_path("/OPT/aviora folder/Aircraft:Cub:paint.png"), "/OPT/aviora folder/Aircraft:Cub:paint.png");
    EXPECT_EQ(OGL_texbmp_path("/opt/Aviora"), "/opt/Aviora Folder/Resources:bitmaps:/opt/Aviora");

    struct Case {
        int type, index;
        std::string hard_path, line;
    };
    const Case cases[] = {
        {tex_type_upload, 16, "world:moon:moon01.bmp", "Loading bitmap world:moon:moon01.bmp."},
        {tex_type_upload, 0, "a.png", "Loading bitmap a.png."},
        {tex_type_upload, 17, "world:moon:moon01.bmp", ""},
        {tex_type_upload, 20, "a.png", ""},
        {tex_type_buffer, 16, "a.png", ""},
        {tex_type_native, 8, "a.png", ""},
        // a full path shows the part after the bitmaps folder's length
        {tex_type_upload, 24, "/opt/Aviora Folder/Resources:bitmaps:cockpit:x.png", "Loading bitmap cockpit:x.png."},
        {tex_type_upload, 24, "/opt/Aviora Folder/x.png", "Loading bitmap ."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OGL_texbmp_progress(c.type, c.index, c.hard_path), c.line) << c.type << " " << c.index << " " << c.hard_path;
    app_path = saved_app;
    bmp_path = saved_bmp;
}

}  // namespace

}  // namespace bitmap_upload_test
