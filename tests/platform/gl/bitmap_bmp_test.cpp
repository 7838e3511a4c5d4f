// Reading 24-bit BMP files into the image buffer (gamma, alpha from the
// colour key or the brightness, painting, malformed and short files) and
// writing the buffer as a BMP file.
#include <gtest/gtest.h>

#include "aircraft/aircraft.h"
#include "tests/platform/bitmap_test_support.h"

namespace bitmap_bmp_test {

using namespace bmp_test;

namespace {

using Px = std::array<unsigned char, 3>;

// Each test writes a small BMP file under the bitmaps folder, reads it through the fixture and
// compares pixels of the shared scratch buffer with values worked out by hand. Most colours are
// expected through win_gamma, because the reader corrects them on the way in. The buffer and the
// globals ren, mnw and veh carry the state between a test's set-up, the read and the checks, so
// they must be set before the read.
class BmpRead : public TexTest {
protected:
    // Passes on the reader's result: 1 when an image was read, 0 when there was nothing to read.
    // The row width in pixels comes back in fw, and scratch_px needs that same width to find a
    // pixel.
    int read(const std::string& name, int index, int type, int bytes, int filter, int* fw)
    {
        return load_bmp_into_scratch(bmp_path + name, index, type, bytes, filter, fw);
    }
};

TEST_F(BmpRead, RowsArePaddedToFourBytesAndGammaCorrected)
{
    BmpSpec s;
    s.w = 3;
    s.h = 2;
    s.pixel = [](int x, int y) { return Px{(unsigned char)(10 + x), (unsigned char)(100 + y), (unsigned char)(200 + x + y)}; };
    std::vector<unsigned char> b = bmp_bytes(s);
    // 3 pixels take 9 bytes, padded to 12, so the file is 54 + 24 = 78 bytes. A reader that
    // ignored the padding would already be 3 bytes off at row 1.
    ASSERT_EQ(b.size(), 54u + 2 * 12);  // 9 pixel bytes and 3 padding bytes a row
    write_bytes(bmp_file("three.bmp"), b);
    int fw = 0;
    ASSERT_EQ(read("three.bmp", 300, tex_type_native, 4, filt_rgb, &fw), 1);
    EXPECT_EQ(fw, 1024);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            EXPECT_EQ(scratch_px(x, y, 1024, 4),
                      (std::vector<int>{win_gamma[10 + x], win_gamma[100 + y], win_gamma[200 + x + y], 255}))
                << x << "," << y;
    // The total is the image's own width, not the 1024-pixel row it was stored in.
    EXPECT_EQ(ren.tex_dx_tot[300], 3.0f);

    // The same file for 3 bytes, uploaded layout: rows of the power-of-two width.
    ASSERT_EQ(read("three.png", 300, tex_type_upload, 3, filt_rgb, &fw), 1);  // the .bmp twin
    // Width 3 is rounded up to 4, so the row step differs from the native read above.
    EXPECT_EQ(fw, 4);
    // Pixel (2, 1) was written as 10 + 2, 100 + 1 and 200 + 2 + 1.
    EXPECT_EQ(scratch_px(2, 1, 4, 3), (std::vector<int>{win_gamma[12], win_gamma[101], win_gamma[203]}));
}

TEST_F(BmpRead, PixelsStartWhereTheFileHeaderSays)
{
    // 138: an editor's V5 header; 54: the short layout; an offset inside
    // the headers cannot be right and reads as the short layout's
    for (int offset : {138, 54, 0, 20}) {
        SCOPED_TRACE(offset);
        BmpSpec s;
        s.w = 2;
        s.h = 2;
        s.pixel_offset = offset;
        // All four pixels differ and the channels are unequal, so a wrong start offset shows up as
        // shifted colours.
        s.pixel = [](int x, int y) { return Px{(unsigned char)(x ? 255 : 0), (unsigned char)(y ? 200 : 10), 30}; };
        write_bytes(bmp_file("off.bmp"), bmp_bytes(s));
        int fw = 0;
        ASSERT_EQ(read("off.bmp", 300, tex_type_native, 3, filt_rgb, &fw), 1);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 2; x++)
                EXPECT_EQ(scratch_px(x, y, 1024, 3),
                          (std::vector<int>{win_gamma[x ? 255 : 0], win_gamma[y ? 200 : 10], win_gamma[30]}))
                    << x << "," << y;
    }
    // an offset past the file's end: a trial read refuses it as cut short
    BmpSpec s;
    s.w = 2;
    s.h = 2;
    std::vector<unsigned char> b = bmp_bytes(s);
    // Bytes 10 to 13 of a BMP file hold the offset of the pixels, lowest byte first. This file has
    // only 54 + 2 * 8 = 70 bytes, so 4000 lies far outside it.
    put_le(b, 10, 4000, 4);
    write_bytes(bmp_file("past.bmp"), b);
    std::string file, why;
    // A trial read reports the fault through its result and the text in why, so no alert has to be
    // caught here.
    EXPECT_EQ(OGL_texbmp_user(tex_type_native, 300, filt_rgb, "past.bmp", &file, &why), -1);
    EXPECT_EQ(why, "Bitmap is cut short! " + bmp_file("past.bmp"));
}

TEST_F(BmpRead, MalformedHeadersAreFatal)
{
    using SpecFn = std::function<void(BmpSpec&)>;
    using BytesFn = std::function<void(std::vector<unsigned char>&)>;
    // One way to spoil a good 2 x 2 file, with the alert it must raise. A null function means that
    // stage is left alone.
    struct Case {
        const char* what;
        SpecFn spec;                             // changes the header's fields
        BytesFn bytes;                           // or the file's bytes
        std::array<std::string, 3> first_lines;  // the fourth (or second) is the path
        bool path_second;
    };
    const std::string size_msg = "Trying to create a texture either less than 1 or greater than 1024!";
    // 1025 is the first size over the limit, and a height of -2 falls under "less than 1". The
    // file cut to 27 bytes ends before the bit count at byte 28, which is why it is reported as a
    // wrong colour depth.
    const Case cases[] = {
        {"not BM", nullptr, [](std::vector<unsigned char>& b) { b[0] = 'X'; }, {"Trying to read a texture bitmap that is not a bitmap", "", ""}, false},
        {"too wide", [](BmpSpec& s) { s.w = 1025; }, nullptr, {"Bitmap too wide! (max is 1024)", "", ""}, false},
        {"too tall", [](BmpSpec& s) { s.h = 1025; }, nullptr, {"Bitmap too tall! (max is 1024)", "", ""}, false},
        {"32-bit", [](BmpSpec& s) { s.bit_count = 32; }, nullptr, {"Wrong bitmap color depth for texture!", "We need 24-bit color.", ""}, false},
        {"8-bit", [](BmpSpec& s) { s.bit_count = 8; }, nullptr, {"Wrong bitmap color depth for texture!", "We need 24-bit color.", ""}, false},
        {"compressed", [](BmpSpec& s) { s.compression = 1; }, nullptr, {"Bitmap is compressed!", "", ""}, false},
        {"bitfields", [](BmpSpec& s) { s.compression = 3; }, nullptr, {"Bitmap is compressed!", "", ""}, false},
        {"top-down", [](BmpSpec& s) { s.h = -2; }, nullptr, {size_msg, "", ""}, true},
        {"cut inside the header", nullptr, [](std::vector<unsigned char>& b) { b.resize(27); }, {"Wrong bitmap color depth for texture!", "We need 24-bit color.", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BmpSpec s;
        s.w = 2;
        s.h = 2;
        // The spec must change before bmp_bytes builds the file from it, while the byte edits need
        // the finished bytes.
        if (c.spec) c.spec(s);
        std::vector<unsigned char> b = bmp_bytes(s);
        if (c.bytes) c.bytes(b);
        write_bytes(bmp_file("bad.bmp"), b);
        int fw = 0;
        Alert a = catch_alert([&] { read("bad.bmp", 300, tex_type_upload, 3, filt_rgb, &fw); });
        // The alert's lines mean nothing unless one was raised, so the test stops here otherwise.
        ASSERT_TRUE(a.raised);
        const std::string path = bmp_file("bad.bmp");
        if (c.path_second)
            EXPECT_EQ(a.line, (std::array<std::string, 4>{c.first_lines[0], path, "", ""}));
        else
            EXPECT_EQ(a.line, (std::array<std::string, 4>{c.first_lines[0], c.first_lines[1], c.first_lines[2], path}));
    }
}

TEST_F(BmpRead, MissingOrEmptyFilesReadNothing)
{
    int fw = 0;
    // The 9s are a marker: if either read cleared or wrote the start of the buffer, the last check
    // would fail.
    std::memset(scratch_array, 9, 16);
    EXPECT_EQ(read("nothing.bmp", 300, tex_type_upload, 3, filt_rgb, &fw), 0);
    // A file that exists but holds no bytes counts as missing, giving 0 and not an alert.
    write_bytes(bmp_file("empty.bmp"), {});
    EXPECT_EQ(read("empty.bmp", 300, tex_type_upload, 3, filt_rgb, &fw), 0);
    EXPECT_EQ(scratch_array[0], 9);
}

TEST_F(BmpRead, AShortFileIsNeverReadPastItsEnd)
{
    // The header promises 1024 x 1024 pixels; the file holds one row and a half.
    BmpSpec s;
    s.w = 1024;
    s.h = 1024;
    s.pixel = [](int, int) { return Px{255, 255, 255}; };
    std::vector<unsigned char> b = bmp_bytes(s);
    // Row 0 takes 1024 * 3 = 3072 bytes with no padding. The other 1537 are 512 whole pixels of
    // row 1 (0 to 511) and one byte of pixel 512.
    b.resize(54 + 3072 + 1537);  // a pixel cut after its first byte, too
    write_bytes(bmp_file("short.bmp"), b);
    int fw = 0;
    // The read still returns 1. With filt_bright the alpha is the mean of the channels, so pixel
    // 512, which got only its blue, has 255 / 3 = 85, and the black after it has 0.
    ASSERT_EQ(read("short.bmp", 300, tex_type_native, 4, filt_bright, &fw), 1);
    EXPECT_EQ(scratch_px(1023, 0, 1024, 4), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(scratch_px(511, 1, 1024, 4), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(scratch_px(512, 1, 1024, 4), (std::vector<int>{0, 0, 255, 85}));  // only its blue byte
    EXPECT_EQ(scratch_px(513, 1, 1024, 4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(scratch_px(1023, 1023, 1024, 4), (std::vector<int>{0, 0, 0, 0}));
}

// A picture the user supplies is read on trial: one cut short anywhere, by a
// single byte too, is refused with its reason, and a whole one is read.
TEST_F(BmpRead, ATrialReadRefusesAFileCutShort)
{
    BmpSpec s;
    s.w = 5;  // rows padded to 16 bytes; the last row needs only its 15
    s.h = 3;
    s.pixel = [](int, int) { return Px{200, 200, 200}; };
    const std::vector<unsigned char> whole = bmp_bytes(s);
    struct Case {
        std::size_t size;
        int want;
    };
    // The whole file is 54 + 3 * 16 = 102 bytes. At 101 only the final padding byte is gone, so it
    // still reads; at 100 the last pixel lacks a byte. 54 + 16 holds a single row, and 55 a single
    // pixel byte.
    const Case cases[] = {{whole.size(), 1}, {whole.size() - 1, 1}, {whole.size() - 2, -1}, {54 + 16, -1}, {55, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        write_bytes(bmp_file("trial.bmp"), std::vector<unsigned char>(whole.begin(), whole.begin() + long(c.size)));
        std::string file, why;
        EXPECT_EQ(OGL_texbmp_user(tex_type_native, 300, filt_rgb, "trial.bmp", &file, &why), c.want);
        // A successful read must leave the reason empty.
        EXPECT_EQ(why, c.want < 0 ? "Bitmap is cut short! " + bmp_file("trial.bmp") : "");
    }
    // outside a trial the same file reads, black past its end
    int fw = 0;
    // The file on disk is still the last case, the one of 55 bytes.
    EXPECT_EQ(read("trial.bmp", 300, tex_type_native, 4, filt_rgb, &fw), 1);
}

TEST_F(BmpRead, AlphaFromColourKeyOrBrightness)
{
    BmpSpec s;
    s.w = 5;
    s.h = 1;
    // Exact magenta is the colour key. The second pixel is one step away from it and must not be
    // taken for the key.
    const Px pixels[5] = {{255, 0, 255}, {254, 0, 255}, {255, 255, 255}, {0, 0, 0}, {128, 128, 128}};
    s.pixel = [&](int x, int) { return pixels[x]; };
    write_bytes(bmp_file("keys.bmp"), bmp_bytes(s));
    struct Case {
        int index, filter;
        std::array<int, 5> alpha;
    };
    // Brightness is the truncated mean: magenta gives 510 / 3 = 170, its neighbour 509 / 3 = 169,
    // and grey 128 becomes 145 in each channel after gamma. With the key, alpha is 0 for exact
    // magenta and 255 for the rest.
    const Case cases[] = {
        {300, filt_key, {0, 255, 255, 255, 255}},
        {300, filt_key_mip, {0, 255, 255, 255, 255}},
        {300, filt_bright, {170, 169, 255, 0, 145}},  // the mean of the gamma-corrected values
        {300, filt_bright_mip, {170, 169, 255, 0, 145}},
        {300, filt_rgb, {255, 255, 255, 255, 255}},
        {430, filt_bright, {0, 255, 255, 255, 255}},  // these indices always use the key
        {7800, filt_rgb, {0, 255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " filter " << c.filter);
        int fw = 0;
        ASSERT_EQ(read("keys.bmp", c.index, tex_type_native, 4, c.filter, &fw), 1);
        for (int x = 0; x < 5; x++) EXPECT_EQ(scratch_px(x, 0, 1024, 4)[3], c.alpha[x]) << x;
    }
    // The buffer now holds the last case, index 7800, so these alphas come from the key and not
    // from the brightness.
    EXPECT_EQ(scratch_px(4, 0, 1024, 4), (std::vector<int>{145, 145, 145, 255}));
    EXPECT_EQ(scratch_px(1, 0, 1024, 4), (std::vector<int>{254, 0, 255, 255}));
}

TEST_F(BmpRead, PaintingSkipsMagentaAndOverwritesTheRest)
{
    // Fills one row of 1024 pixels with 77, so that a pixel the painting leaves alone can be told
    // from one painted black.
    for (int i = 0; i < 1024 * 4; i++) scratch_array[i] = 77;
    BmpSpec s;
    s.w = 3;
    s.h = 1;
    const Px pixels[3] = {{255, 0, 255}, {10, 20, 30}, {255, 255, 255}};
    s.pixel = [&](int x, int) { return pixels[x]; };
    write_bytes(bmp_file("paint.bmp"), bmp_bytes(s));
    int fw = 0;
    ASSERT_EQ(read("paint.bmp", 0, tex_type_paint, 4, filt_rgb, &fw), 1);
    // All four bytes survive, the alpha too, so a magenta pixel is skipped and not written as
    // transparent.
    EXPECT_EQ(scratch_px(0, 0, 1024, 4), (std::vector<int>{77, 77, 77, 77}));
    EXPECT_EQ(scratch_px(1, 0, 1024, 4), (std::vector<int>{win_gamma[10], win_gamma[20], win_gamma[30], 255}));
    EXPECT_EQ(scratch_px(2, 0, 1024, 4), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(scratch_px(3, 0, 1024, 4), (std::vector<int>{77, 77, 77, 77}));
}

TEST_F(BmpRead, InstrumentImageIsPaintedAndKeyedAtItsSlot)
{
    veh[0].ins_size[2] = 1.0f;
    veh[0].ins_x[2] = 101.0f;
    veh[0].ins_y[2] = 51.0f;
    // Clears 60 rows, enough to take in rows 50 and 51. The alpha starts at 0, so the 255 expected
    // at the skipped pixel can only come from the keying.
    std::memset(scratch_array, 0, 1024 * 60 * 4);
    BmpSpec s;
    s.w = 2;
    s.h = 2;
    s.pixel = [](int x, int y) { return (x == 0 && y == 0) ? Px{255, 0, 255} : Px{255, 255, 255}; };
    write_bytes(bmp_file("ins.bmp"), bmp_bytes(s));
    int fw = 0;
    ASSERT_EQ(read("ins.bmp", 7944, tex_type_paint_ins, 4, filt_key, &fw), 1);
    // centred on (101, 51): the 2 x 2 image covers 100..101 by 50..51
    EXPECT_EQ(scratch_px(101, 51, 1024, 4), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(scratch_px(100, 50, 1024, 4), (std::vector<int>{0, 0, 0, 255}));  // magenta skipped, keyed opaque
    EXPECT_EQ(scratch_px(0, 0, 1024, 4), (std::vector<int>{0, 0, 0, 0}));       // the origin is not touched
}

TEST_F(BmpRead, ScaledReadTakesNearestPixels)
{
    mnw.tex_res = 3;  // index 300: half size
    BmpSpec s;
    s.w = 8;
    s.h = 4;
    // The largest values are 7 * 30 = 210 and 3 * 80 = 240, so nothing wraps in a byte and each
    // source pixel keeps its own colour.
    s.pixel = [](int x, int y) { return Px{(unsigned char)(x * 30), (unsigned char)(y * 80), 0}; };
    write_bytes(bmp_file("half.bmp"), bmp_bytes(s));
    int fw = 0;
    ASSERT_EQ(read("half.bmp", 300, tex_type_upload, 3, filt_rgb, &fw), 1);
    // 8 x 4 halves to 4 x 2. Pixel (3, 1) must equal source pixel (6, 2), that is 180 and 160
    // before gamma; averaging neighbours would give other values.
    EXPECT_EQ(fw, 4);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 4; x++)
            EXPECT_EQ(scratch_px(x, y, 4, 3), (std::vector<int>{win_gamma[2 * x * 30], win_gamma[2 * y * 80], 0}));
}

TEST_F(BmpRead, WrittenFileReadsBack)
{
    const unsigned char img[4 * 2 * 3] = {
        255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30,           // bottom row
        40, 50, 60, 70, 80, 90, 100, 110, 120, 255, 255, 255,  // top row
    };
    // The writer is given rows of 4 * 3 = 12 bytes with no gap between them, not the 1024-pixel
    // rows of a native read.
    std::memcpy(scratch_array, img, sizeof img);
    OGL_make_bmp(bmp_path + "made.bmp", 4, 2);
    std::vector<unsigned char> f = read_bytes(bmp_file("made.bmp"));
    ASSERT_EQ(f.size(), 78u);
    // Bytes 2 to 5 of the header state the file's size, lowest byte first, and must match the 54 +
    // 2 * 12 bytes on disk.
    EXPECT_EQ(f[2] | (f[3] << 8) | (f[4] << 16) | (f[5] << 24), 78);

    int fw = 0;
    ASSERT_EQ(read("made.bmp", 300, tex_type_native, 3, filt_rgb, &fw), 1);
    // Gamma is expected once, from the reading, so the file must hold the buffer's values
    // unchanged. For example, i = 5 is pixel (1, 1), written as 70, 80, 90.
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(scratch_px(i % 4, i / 4, 1024, 3),
                  (std::vector<int>{win_gamma[img[i * 3]], win_gamma[img[i * 3 + 1]], win_gamma[img[i * 3 + 2]]}))
            << i;
}

}  // namespace

}  // namespace bitmap_bmp_test
