// The size rule of textures (get_scale) and the argument checks.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "aircraft/aircraft.h"
#include "tests/platform/bitmap_test_support.h"

using bmp_test::Alert;
using bmp_test::catch_alert;

namespace {

// Compared whole against the alert's first line, so it must match the raised text character for
// character. The refusals of get_scale and the rows for check_dx and check_dy share it.
const char* const kSizeMsg = "Trying to create a texture either less than 1 or greater than 1024!";

// One call of get_scale: the setting and arguments come first, then everything the call must
// return, write back or record.
struct ScaleCase {
    int tex_res, index, type, w, h;
    float scale;
    // Expected both in the caller's dx and dy after the call and in the tex_dx_vis and tex_dy_vis
    // records.
    int dx, dy;        // kept size
    // For upload and buffer types each side is the kept size rounded up to a power of two: 300 x
    // 150 needs 512 x 256. Native and paint types record the kept size itself.
    int tot_x, tot_y;  // texture size records
    // Row length in pixels: the texture's width for upload and buffer types, 1024 for native and
    // paint.
    int full_width;
};

TEST(GetScale, KeptSizeTextureSizeAndRowWidth)
{
    // One factor serves both axes, so the shorter side limits the reduction: 64 x 16 stops at 1/16
    // and gives 4 x 1, and 1 x 64 stays at 1.0 even at resolution 0.
    const ScaleCase cases[] = {
        // ordinary index: half size at resolution 3, in a power-of-two texture
        {3, 300, tex_type_upload, 600, 300, 0.5f, 300, 150, 512, 256, 512},
        // a large index takes one further halving
        {3, 100, tex_type_upload, 600, 300, 0.25f, 150, 75, 256, 128, 256},
        {3, 1000, tex_type_buffer, 600, 300, 0.25f, 150, 75, 256, 128, 256},
        {4, 387, tex_type_upload, 256, 256, 0.5f, 128, 128, 128, 128, 128},
        {4, 300, tex_type_upload, 256, 256, 1.0f, 256, 256, 256, 256, 256},
        // the interface and other full-size indices
        {3, 468, tex_type_upload, 256, 256, 1.0f, 256, 256, 256, 256, 256},
        {0, 8000, tex_type_upload, 600, 300, 1.0f, 600, 300, 1024, 512, 1024},
        // clouds: doubled only while below 1
        {3, 204, tex_type_upload, 100, 100, 1.0f, 100, 100, 128, 128, 128},
        {4, 204, tex_type_upload, 64, 64, 1.0f, 64, 64, 64, 64, 64},
        {0, 204, tex_type_upload, 256, 256, 0.125f, 32, 32, 32, 32, 32},
        // 428 ... 467 halve once more
        {0, 430, tex_type_upload, 256, 256, 1.0f / 32, 8, 8, 8, 8, 8},
        // the lower bound keeps at least one pixel
        {0, 100, tex_type_upload, 1, 64, 1.0f, 1, 64, 1, 64, 1},
        {0, 100, tex_type_upload, 64, 16, 1.0f / 16, 4, 1, 4, 1, 4},
        // an unknown resolution setting keeps full size
        {7, 100, tex_type_upload, 600, 300, 1.0f, 600, 300, 1024, 512, 1024},
        // terrain shapes that pass
        {4, 10, tex_type_upload, 1024, 512, 0.5f, 512, 256, 512, 256, 512},
        {4, 10, tex_type_upload, 512, 512, 0.5f, 256, 256, 256, 256, 256},
        {4, 7100, tex_type_upload, 512, 256, 0.5f, 256, 128, 256, 128, 256},
        // the buffer-only types keep the file's size in rows of 1024
        {3, 300, tex_type_native, 600, 300, 1.0f, 600, 300, 600, 300, 1024},
        {3, 10, tex_type_native, 1024, 768, 1.0f, 1024, 768, 1024, 768, 1024},
        {0, 100, tex_type_paint, 37, 5, 1.0f, 37, 5, 37, 5, 1024},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "tex_res " << c.tex_res << " index " << c.index << " type " << c.type
                                        << " " << c.w << "x" << c.h);
        // The setting is a global that get_scale reads, so each row sets it before the call. The
        // last row's value stays behind, which is why the other tests set their own.
        mnw.tex_res = c.tex_res;
        // dx and dy carry the file's size in and the kept size out. The offsets and the row length
        // start at values no row expects, so a write to the offsets, or a missing write to fw,
        // shows up.
        int dx = c.w, dy = c.h, os_x = -7, os_y = -9, fw = -1;
        const float s = get_scale("x.png", c.index, c.type, &dx, &dy, &os_x, &os_y, &fw);
        EXPECT_FLOAT_EQ(s, c.scale);
        EXPECT_EQ(dx, c.dx);
        EXPECT_EQ(dy, c.dy);
        EXPECT_EQ(fw, c.full_width);
        // The records are floats. Whole numbers this small are exact in a float, so plain equality
        // is enough.
        EXPECT_EQ(ren.tex_dx_tot[c.index], (float)c.tot_x);
        EXPECT_EQ(ren.tex_dy_tot[c.index], (float)c.tot_y);
        EXPECT_EQ(ren.tex_dx_vis[c.index], (float)c.dx);
        EXPECT_EQ(ren.tex_dy_vis[c.index], (float)c.dy);
        EXPECT_EQ(os_x, -7);  // only the instrument type places the image
        EXPECT_EQ(os_y, -9);
    }
}

TEST(GetScale, InstrumentImageIsScaledAndCentredOnItsSlot)
{
    // The slot is the texture index less 7942, so index 7947 below reads entry 5 of these arrays.
    veh[0].ins_size[5] = 0.5f;
    veh[0].ins_x[5] = 100.0f;
    veh[0].ins_y[5] = 50.0f;
    mnw.tex_res = 0;  // no effect on instruments
    int dx = 64, dy = 32, os_x = 0, os_y = 0, fw = 0;
    const float s = get_scale("gauge.png", 7942 + 5, tex_type_paint_ins, &dx, &dy, &os_x, &os_y, &fw);
    // The slot's own size is the scale: 64 x 32 at 0.5 gives 32 x 16.
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_EQ(dx, 32);
    EXPECT_EQ(dy, 16);
    EXPECT_EQ(os_x, 84);  // 100 - 64 * 0.5 / 2
    EXPECT_EQ(os_y, 42);  // 50 - 32 * 0.5 / 2
    EXPECT_EQ(fw, 1024);
    EXPECT_EQ(ren.tex_dx_tot[7947], 32.0f);
}

// A call that must be refused, with what serving only as the label in a failure message.
struct AlertCase {
    const char* what;
    int tex_res, index, type, w, h;
    // All four alert lines in order, empty ones included. The path's place depends on the message:
    // second after a one-line text, third after the two-line terrain text, fourth for a bad
    // instrument index.
    std::array<std::string, 4> lines;
};

TEST(GetScale, RefusedSizesTypesIndicesAndShapes)
{
    // Index 7943 is slot 1. Its 512-pixel image passes as a file size, so that row shows that the
    // limit also holds after scaling.
    veh[0].ins_size[1] = 3.0f;  // a 512-pixel image would become 1536
    const std::string p = "some:where.png";
    const AlertCase cases[] = {
        {"1025 wide", 4, 300, tex_type_native, 1025, 10, {kSizeMsg, p, "", ""}},
        {"1025 wide, upload", 4, 468, tex_type_upload, 1025, 10, {kSizeMsg, p, "", ""}},
        {"0 high", 4, 300, tex_type_upload, 10, 0, {kSizeMsg, p, "", ""}},
        {"negative height", 4, 300, tex_type_upload, 10, -4, {kSizeMsg, p, "", ""}},
        {"type", 4, 300, -105, 10, 10, {"Trying to creata an invalid texture type!", p, "", ""}},
        {"index", 4, 9142, tex_type_upload, 10, 10, {"Trying to bind too low or high a texture index!", p, "", ""}},
        {"terrain 1024x768", 4, 10, tex_type_upload, 1024, 768, {"Wrong size terrain texture!",
                                                                 "Texture must be power of 2 high, and some integer multipe (including 1) of that wide. 1024 is "
                                                                 "the maximum dimension in either direction.",
                                                                 p, ""}},
        {"terrain variant 300x100", 4, 7100, tex_type_buffer, 300, 100, {"Wrong size terrain texture!",
                                                                         "Texture must be power of 2 high, and some integer multipe (including 1) of that wide. 1024 is "
                                                                         "the maximum dimension in either direction.",
                                                                         p, ""}},
        {"instrument index", 4, 8242, tex_type_paint_ins, 10, 10, {"Bad instrument index!", "", "", p}},
        {"instrument scaled past 1024", 4, 7943, tex_type_paint_ins, 512, 10, {kSizeMsg, p, "", ""}},
    };
    for (const AlertCase& c : cases) {
        SCOPED_TRACE(c.what);
        mnw.tex_res = c.tex_res;
        // The return value is dropped, since only the alert counts here.
        Alert a = catch_alert([&] {
            int dx = c.w, dy = c.h, os_x = 0, os_y = 0, fw = 0;
            get_scale(p, c.index, c.type, &dx, &dy, &os_x, &os_y, &fw);
        });
        // Leaves the test at once if nothing was raised, because the lines would then mean
        // nothing.
        ASSERT_TRUE(a.raised);
        EXPECT_EQ(a.line, c.lines);
    }
}

TEST(TextureChecks, RangesOfEveryCheck)
{
    // The checks share one signature, so a function pointer lets one loop run them all.
    struct Check {
        void (*fn)(int, const std::string&);
        // The first and last accepted values and their refused neighbours: testing the four edges
        // pins the range without walking through it.
        int ok_lo, ok_hi, bad_lo, bad_hi;
        const char* msg;
    };
    const Check checks[] = {
        {check_dx, 1, 1024, 0, 1025, kSizeMsg},
        {check_dy, 1, 1024, 0, 1025, kSizeMsg},
        {check_type, -104, -100, -105, -99, "Trying to creata an invalid texture type!"},
        {check_index, 0, 9141, -1, 9142, "Trying to bind too low or high a texture index!"},
        {check_filter_type, -113, -107, -114, -106, "Trying to bind an invalid filter type!"},
        {check_bytes, 1, 4, 0, 5, "Trying to bind too low or high a number of bytes!"},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.msg);
        for (int v : {c.ok_lo, c.ok_hi}) EXPECT_FALSE(catch_alert([&] { c.fn(v, "p"); }).raised) << v;
        for (int v : {c.bad_lo, c.bad_hi}) {
            Alert a = catch_alert([&] { c.fn(v, "the path"); });
            ASSERT_TRUE(a.raised) << v;
            // Besides its message each check must pass on the caller's path as the second line and
            // leave the other two empty.
            EXPECT_EQ(a.line, (std::array<std::string, 4>{c.msg, "the path", "", ""}));
        }
    }
    // The accepted formats are OpenGL constants, so they are listed by name instead of as a range.
    for (int t : {GL_ALPHA, GL_RGB, GL_RGBA}) EXPECT_FALSE(catch_alert([&] { check_rgb_type(t, "p"); }).raised);
    // GL_LUMINANCE is the value right after GL_RGBA, so it tests the upper edge of the accepted
    // formats.
    for (int t : {GL_LUMINANCE, GL_BGRA, 0}) {
        Alert a = catch_alert([&] { check_rgb_type(t, "p"); });
        ASSERT_TRUE(a.raised);
        EXPECT_EQ(a.line[0], "Trying to bind an invalid RGB type!");
    }
}

}  // namespace
