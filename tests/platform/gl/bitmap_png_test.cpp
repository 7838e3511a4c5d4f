// Reading PNG files into the image buffer: pixel formats, gamma, placement,
// scaling, painting and the faults of malformed files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "aviora_paths.h"
#include "tests/platform/bitmap_test_support.h"

namespace bitmap_png_test {

using namespace bmp_test;

namespace {

class PngRead : public TexTest {
protected:
    // Reads `file` (a name under the bitmaps folder) with type -102: the image
    // at its own size in rows of 1024 pixels.
    int read_native(const std::string& file, int bytes)
    {
        int fw = 0;
        const int r = load_png_into_scratch(bmp_path + file, 300, tex_type_native, bytes, &fw);
        if (r == 1) {
            EXPECT_EQ(fw, 1024);
        }
        return r;
    }
};

TEST_F(PngRead, SixteenBitRgbaArrivesAsEightBit)
{
    PngSpec s;
    s.w = 2;
    s.h = 1;
    s.color_type = PNG_COLOR_TYPE_RGB_ALPHA;
    s.bit_depth = 16;
    // (65535, 0, 65535, 0x80ff) and (0, 65535, 0, 0xffff), big-endian samples
    s.rows = {0xff, 0xff, 0, 0, 0xff, 0xff, 0x80, 0xff, 0, 0, 0xff, 0xff, 0, 0, 0xff, 0xff};
    write_png(bmp_file("deep.png"), s);
    ASSERT_EQ(read_native("deep.png", 4), 1);
    EXPECT_EQ(scratch_px(0, 0, 1024, 4), (std::vector<int>{255, 0, 255, 128}));
    EXPECT_EQ(scratch_px(1, 0, 1024, 4), (std::vector<int>{0, 255, 0, 255}));
}

TEST_F(PngRead, TwoBitGreyReadForThreeBytesGivesEqualChannelsOnTheGammaCurve)
{
    PngSpec s;
    s.w = 4;
    s.h = 1;
    s.color_type = PNG_COLOR_TYPE_GRAY;
    s.bit_depth = 2;
    s.rows = {0, 1, 2, 3};
    write_png(bmp_file("grey2.png"), s);
    ASSERT_EQ(read_native("grey2.png", 3), 1);
    const int want[4] = {0, win_gamma[85], win_gamma[170], 255};
    for (int x = 0; x < 4; x++) {
        std::vector<int> p = scratch_px(x, 0, 1024, 3);
        EXPECT_EQ(p[0], p[1]) << x;
        EXPECT_EQ(p[0], p[2]) << x;
        EXPECT_NEAR(p[0], want[x], 1) << x;  // libpng's gamma tables and ours agree to the last bit or so
    }
}

TEST_F(PngRead, GammaOfTheFileIsHonoured)
{
    // A file that states the display's own gamma is not corrected at all.
    PngSpec s;
    s.w = 1;
    s.h = 1;
    s.color_type = PNG_COLOR_TYPE_RGB;
    s.gamma = 1.0 / 2.2;
    s.rows = {64, 128, 200};
    write_png(bmp_file("g22.png"), s);
    ASSERT_EQ(read_native("g22.png", 3), 1);
    EXPECT_EQ(scratch_px(0, 0, 1024, 3), (std::vector<int>{64, 128, 200}));

    s.gamma = 0.0;  // no gAMA chunk: corrected as 1/1.8, the curve of the BMP reader
    write_png(bmp_file("g18.png"), s);
    ASSERT_EQ(read_native("g18.png", 3), 1);
    std::vector<int> p = scratch_px(0, 0, 1024, 3);
    EXPECT_NEAR(p[0], win_gamma[64], 1);
    EXPECT_NEAR(p[1], win_gamma[128], 1);
    EXPECT_NEAR(p[2], win_gamma[200], 1);
}

TEST_F(PngRead, PaletteWithTransparentEntryGivesAlphaZeroAndOpaque)
{
    PngSpec s;
    s.w = 3;
    s.h = 1;
    s.color_type = PNG_COLOR_TYPE_PALETTE;
    s.palette = {{255, 0, 0}, {0, 0, 255}, {255, 255, 255}};
    s.trns_alpha = {255, 0};  // entry 1 transparent, entry 2 not listed: opaque
    s.rows = {0, 1, 2};
    write_png(bmp_file("pal.png"), s);
    ASSERT_EQ(read_native("pal.png", 4), 1);
    EXPECT_EQ(scratch_px(0, 0, 1024, 4), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(scratch_px(1, 0, 1024, 4), (std::vector<int>{0, 0, 255, 0}));
    EXPECT_EQ(scratch_px(2, 0, 1024, 4), (std::vector<int>{255, 255, 255, 255}));
}

// Whatever the source's own pixel size, the buffer gets exactly the bytes
// per pixel that were asked for, laid out in rows of that size.
TEST_F(PngRead, EverySourceArrivesWithTheRequestedBytesPerPixel)
{
    struct Case {
        const char* what;
        int color_type;
        bool trns_colour;
        int bytes;
        std::vector<unsigned char> samples;  // two pixels, top row
        std::vector<int> px0, px1;           // as they arrive
    };
    const Case cases[] = {
        {"RGB for 4", PNG_COLOR_TYPE_RGB, false, 4, {255, 0, 0, 0, 255, 255}, {255, 0, 0, 255}, {0, 255, 255, 255}},
        {"RGBA for 3", PNG_COLOR_TYPE_RGB_ALPHA, false, 3, {255, 0, 0, 0, 0, 255, 255, 9}, {255, 0, 0}, {0, 255, 255}},
        {"grey for 4", PNG_COLOR_TYPE_GRAY, false, 4, {255, 0}, {255, 255, 255, 255}, {0, 0, 0, 255}},
        {"grey+alpha for 3", PNG_COLOR_TYPE_GRAY_ALPHA, false, 3, {255, 0, 0, 255}, {255, 255, 255}, {0, 0, 0}},
        {"grey+alpha for 4", PNG_COLOR_TYPE_GRAY_ALPHA, false, 4, {255, 7, 0, 255}, {255, 255, 255, 7}, {0, 0, 0, 255}},
        {"RGB with a transparent colour for 3", PNG_COLOR_TYPE_RGB, true, 3, {255, 0, 255, 0, 0, 255}, {255, 0, 255}, {0, 0, 255}},
        {"RGB with a transparent colour for 4", PNG_COLOR_TYPE_RGB, true, 4, {255, 0, 255, 0, 0, 255}, {255, 0, 255, 0}, {0, 0, 255, 255}},
        {"RGBA for 1 keeps the alpha", PNG_COLOR_TYPE_RGB_ALPHA, false, 1, {255, 0, 0, 17, 0, 255, 255, 200}, {17}, {200}},
        {"grey for 1 keeps the grey", PNG_COLOR_TYPE_GRAY, false, 1, {255, 0}, {255}, {0}},
        {"RGB for 1 keeps the red", PNG_COLOR_TYPE_RGB, false, 1, {255, 0, 0, 0, 255, 255}, {255}, {0}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PngSpec s;
        s.w = 2;
        s.h = 2;
        s.color_type = c.color_type;
        s.gamma = 1.0 / 2.2;  // no correction: the samples arrive as written
        s.trns_colour = c.trns_colour;
        s.trns_value.red = 255;
        s.trns_value.green = 0;
        s.trns_value.blue = 255;
        s.rows = c.samples;
        s.rows.insert(s.rows.end(), c.samples.begin(), c.samples.end());  // the bottom row alike
        const std::string name = "fmt" + std::to_string(n++) + ".png";
        write_png(bmp_file(name), s);
        ASSERT_EQ(read_native(name, c.bytes), 1);
        for (int y = 0; y < 2; y++) {
            EXPECT_EQ(scratch_px(0, y, 1024, c.bytes), c.px0) << "row " << y;
            EXPECT_EQ(scratch_px(1, y, 1024, c.bytes), c.px1) << "row " << y;
            EXPECT_EQ(scratch_px(2, y, 1024, c.bytes), std::vector<int>(c.bytes, 0)) << "row " << y;
        }
    }
}

TEST_F(PngRead, InterlacedEqualsNonInterlaced)
{
    auto pattern = [](int x, int y) {
        return std::array<unsigned char, 4>{(unsigned char)(x * 7 + y), (unsigned char)(y * 13),
                                            (unsigned char)(x ^ y), (unsigned char)(x * y)};
    };
    write_png_rgba(bmp_file("plain.png"), 37, 23, true, pattern, false);
    write_png_rgba(bmp_file("adam7.png"), 37, 23, true, pattern, true);
    ASSERT_EQ(read_native("plain.png", 4), 1);
    std::vector<unsigned char> plain(scratch_array, scratch_array + 1024 * 23 * 4);
    std::memset(scratch_array, 0x55, 1024 * 23 * 4);
    ASSERT_EQ(read_native("adam7.png", 4), 1);
    EXPECT_EQ(std::memcmp(plain.data(), scratch_array, plain.size()), 0);
    // and the image stands bottom-up: the file's top row is the buffer's last
    EXPECT_EQ(scratch_px(3, 22, 1024, 4)[0], 3 * 7 + 0);
    EXPECT_EQ(scratch_px(3, 0, 1024, 4)[1], (22 * 13) & 255);
}

TEST_F(PngRead, UnscaledUploadLayoutLeavesZerosAround)
{
    std::memset(scratch_array, 0x77, 4096 * 4);
    write_png_rgba(bmp_file("small.png"), 3, 2, false, [](int x, int y) {
        return std::array<unsigned char, 4>{(unsigned char)(255 - x), (unsigned char)(255 * y), 255, 0};
    });
    int fw = 0;
    ASSERT_EQ(load_png_into_scratch(bmp_path + "small.bmp", 300, tex_type_upload, 4, &fw), 1);
    EXPECT_EQ(fw, 4);  // the power-of-two width
    EXPECT_EQ(ren.tex_dx_tot[300], 4.0f);
    EXPECT_EQ(ren.tex_dy_tot[300], 2.0f);
    EXPECT_EQ(scratch_px(0, 1, 4, 4), (std::vector<int>{255, 0, 255, 255}));  // file row 0
    EXPECT_EQ(scratch_px(0, 0, 4, 4), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(scratch_px(3, 0, 4, 4), (std::vector<int>{0, 0, 0, 0}));  // the texture's spare column
    EXPECT_EQ(scratch_array[4096 * 4 - 1], 0);
}

TEST_F(PngRead, ScaledImagesAreReducedByNearestPixels)
{
    // 600 x 300 at resolution 3: every second pixel of every second row.
    mnw.tex_res = 3;
    write_png_rgba(bmp_file("big.png"), 600, 300, false, [](int x, int y) {
        return std::array<unsigned char, 4>{(unsigned char)(x & 255), (unsigned char)(x >> 8),
                                            (unsigned char)((299 - y) / 2), 0};
    });
    std::memset(scratch_array, 0x33, 512 * 256 * 3);
    int fw = 0;
    ASSERT_EQ(load_png_into_scratch(bmp_path + "big.png", 300, tex_type_upload, 3, &fw), 1);
    EXPECT_EQ(fw, 512);
    for (int y : {0, 1, 149})
        for (int x : {0, 1, 2, 255, 299}) {
            std::vector<int> p = scratch_px(x, y, 512, 3);
            EXPECT_EQ(p[0] + 256 * p[1], 2 * x) << x << "," << y;
            EXPECT_EQ(p[2], y) << x << "," << y;
        }
    // outside the kept image the buffer is as it was
    EXPECT_EQ(scratch_px(300, 0, 512, 3), (std::vector<int>{0x33, 0x33, 0x33}));

    // A width just past a power of two: 513 -> 256 kept; no file row spills
    // into the next one, so column 0 stays column 0.
    write_png_rgba(bmp_file("odd.png"), 513, 4, false, [](int x, int) {
        return std::array<unsigned char, 4>{(unsigned char)(x == 0 ? 255 : (x == 512 ? 10 : 100)), 0, 0, 0};
    });
    ASSERT_EQ(load_png_into_scratch(bmp_path + "odd.png", 300, tex_type_upload, 3, &fw), 1);
    EXPECT_EQ(fw, 256);
    EXPECT_EQ(scratch_px(0, 0, 256, 3)[0], 255);
    EXPECT_EQ(scratch_px(0, 1, 256, 3)[0], 255);
    EXPECT_EQ(scratch_px(1, 1, 256, 3)[0], 100);
}

TEST_F(PngRead, PaintingBlendsByTheSourceAlpha)
{
    // The destination: opaque black, one opaque white pixel at (1, 0).
    std::memset(scratch_array, 0, 1024 * 4 * 2);
    for (int x = 0; x < 4; x++) scratch_array[x * 4 + 3] = 255;
    scratch_array[4] = scratch_array[5] = scratch_array[6] = 255;
    PngSpec s;
    s.w = 3;
    s.h = 1;
    s.color_type = PNG_COLOR_TYPE_RGB_ALPHA;
    s.gamma = 1.0 / 2.2;
    s.rows = {200, 100, 50, 128, 200, 100, 50, 0, 200, 100, 50, 255};
    write_png(bmp_file("paint.png"), s);
    int fw = 0;
    ASSERT_EQ(load_png_into_scratch(bmp_path + "paint.png", 0, tex_type_paint, 4, &fw), 1);
    EXPECT_EQ(fw, 1024);
    // alpha 128 on black: colour * 128/255, alpha 128 + 255 capped
    EXPECT_EQ(scratch_px(0, 0, 1024, 4), (std::vector<int>{100, 50, 25, 255}));
    // alpha 0 leaves the white pixel alone
    EXPECT_EQ(scratch_px(1, 0, 1024, 4), (std::vector<int>{255, 255, 255, 255}));
    // opaque replaces
    EXPECT_EQ(scratch_px(2, 0, 1024, 4), (std::vector<int>{200, 100, 50, 255}));
    EXPECT_EQ(scratch_px(3, 0, 1024, 4), (std::vector<int>{0, 0, 0, 255}));
}

TEST_F(PngRead, MissingTinyAndForeignFiles)
{
    int fw = 0;
    // no file at all, and a 7-byte file: both count as missing
    EXPECT_EQ(load_png_into_scratch(bmp_path + "none.png", 300, tex_type_upload, 3, &fw), 0);
    write_bytes(bmp_file("seven.png"), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a});
    EXPECT_EQ(load_png_into_scratch(bmp_path + "seven.png", 300, tex_type_upload, 3, &fw), 0);

    // BMP bytes under a PNG name
    BmpSpec b;
    b.w = 2;
    b.h = 2;
    write_bytes(bmp_file("fake.png"), bmp_bytes(b));
    const std::string fake = bmp_file("fake.png");
    Alert a = catch_alert([&] { load_png_into_scratch(bmp_path + "fake.bmp", 300, tex_type_upload, 3, &fw); });
    ASSERT_TRUE(a.raised);
    EXPECT_EQ(a.line, (std::array<std::string, 4>{"PING-FILE ERROR!", "is_png=!png_sig_cmp(png_io_buf,0,8)", fake, ""}));
}

// A user's picture that does not read is named to the user in plain
// words: the readers' own messages of the PNG and BMP readers, as a trial
// read gives them, each to its sentence.
TEST_F(PngRead, FaultsOfAUsersPictureInPlainWords)
{
    write_png_rgba(bmp_file("whole.png"), 16, 16, true, [](int, int) {
        return std::array<unsigned char, 4>{10, 20, 30, 255};
    });
    const std::vector<unsigned char> whole = read_bytes(bmp_file("whole.png"));
    BmpSpec deep;
    deep.w = deep.h = 2;
    deep.bit_count = 8;
    struct Case {
        const char* what;
        const char* file;
        std::vector<unsigned char> bytes;
        const char* words;
    } cases[] = {
        {"words under a PNG name", "user.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}, "It is not a PNG picture."},
        {"a PNG cut short", "user.png", std::vector<unsigned char>(whole.begin(), whole.begin() + whole.size() / 2),
         "Its picture data are damaged or cut short."},
        {"a BMP of 256 colours", "user.bmp", bmp_bytes(deep), "It is not a BMP picture of 24-bit colour."},
        {"an empty file under a PNG name", "user.png", {}, "It is empty, or not a file."},
        {"an empty file under a BMP name", "user.bmp", {}, "It is empty, or not a file."},
    };
    std::vector<std::pair<std::string, std::string>> faults;  // the reader's words, the plain ones
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(bmp_file("user.png").c_str());
        std::remove(bmp_file("user.bmp").c_str());
        write_bytes(bmp_file(c.file), c.bytes);
        std::string file, fault;
        EXPECT_EQ(OGL_texbmp_user(tex_type_buffer, 300, filt_rgb, bmp_path + "user.bmp", &file, &fault), -1);
        EXPECT_EQ(OGL_texbmp_fault_words(fault), c.words) << fault;
        faults.push_back({fault, c.words});
    }
    EXPECT_EQ(OGL_texbmp_fault_words("Some other reader's words"), "Some other reader's words");

    // under German or Spanish the words are the language's own: the entry
    // of the bundled table whose English twin holds the English words
    auto table = [](const char* lang) {
        std::map<std::string, std::string> by_id;
        std::ifstream in(std::string(AVIORA_APP_DIR) + "/Resources/text/" + lang + "/Aviora.txt");
        std::string line;
        while (std::getline(in, line)) {
            const std::size_t sp = line.find(' ');
            if (sp != std::string::npos) by_id[line.substr(0, sp)] = line.substr(sp + 1);
        }
        return by_id;
    };
    const std::map<std::string, std::string> english = table("english");
    ASSERT_FALSE(english.empty()) << "the bundled text tables";
    const std::vector<std::string> kept(std::begin(stl.text), std::end(stl.text));
    for (const char* lang : {"german", "spanish"}) {
        SCOPED_TRACE(lang);
        const std::map<std::string, std::string> own = table(lang);
        for (const auto& [id, text] : own) {
            const int n = std::atoi(id.c_str());
            if (n >= 0 && n < STL_TEXTS) stl.text[n] = text;
        }
        for (const auto& [fault, words] : faults) {
            std::string id;
            for (const auto& [k, v] : english)
                if (v == words) id = k;
            ASSERT_FALSE(id.empty()) << "no entry for '" << words << "'";
            ASSERT_TRUE(own.count(id)) << id;
            EXPECT_EQ(OGL_texbmp_fault_words(fault), own.at(id)) << fault;
            EXPECT_NE(own.at(id), words) << id << " is English";
        }
    }
    for (int n = 0; n < STL_TEXTS; n++) stl.text[n] = kept[n];
}

TEST_F(PngRead, TruncatedOrCorruptFilesArePngErrors)
{
    write_png_rgba(bmp_file("whole.png"), 64, 64, true, [](int x, int y) {
        return std::array<unsigned char, 4>{(unsigned char)(x * 3), (unsigned char)(y * 5), (unsigned char)(x * y), 200};
    });
    std::vector<unsigned char> whole = read_bytes(bmp_file("whole.png"));
    ASSERT_GT(whole.size(), 100u);

    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char> corrupt = whole;
    for (size_t i = 60; i < corrupt.size() - 20; i += 7) corrupt[i] ^= 0x5a;
    const Case cases[] = {
        {"cut in the header", std::vector<unsigned char>(whole.begin(), whole.begin() + 20)},
        {"cut in the pixel data", std::vector<unsigned char>(whole.begin(), whole.begin() + whole.size() / 2)},
        {"scrambled pixel data", corrupt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(bmp_file("bad.png"), c.bytes);
        int fw = 0;
        Alert a = catch_alert([&] { load_png_into_scratch(bmp_path + "bad.png", 300, tex_type_upload, 4, &fw); });
        ASSERT_TRUE(a.raised);
        EXPECT_EQ(a.line[0], "PNG error!");
        EXPECT_FALSE(a.line[1].empty());
        EXPECT_EQ(a.line[2], "");
        EXPECT_EQ(a.line[3], "");
    }
    // a read that ran past the end says so
    write_bytes(bmp_file("bad.png"), cases[1].bytes);
    int fw = 0;
    Alert a = catch_alert([&] { load_png_into_scratch(bmp_path + "bad.png", 300, tex_type_upload, 4, &fw); });
    EXPECT_EQ(a.line[1], "PNG Read Error, overran end of buffer!");

    // After a failed read the next one works.
    ASSERT_EQ(load_png_into_scratch(bmp_path + "whole.png", 300, tex_type_native, 4, &fw), 1);
    EXPECT_EQ(scratch_px(1, 63, 1024, 4)[1], 0);
}

TEST_F(PngRead, OversizedImagesAreRefusedBeforeDecoding)
{
    PngSpec s;
    s.w = 1025;
    s.h = 1;
    s.color_type = PNG_COLOR_TYPE_GRAY;
    write_png(bmp_file("wide.png"), s);
    int fw = 0;
    Alert a = catch_alert([&] { load_png_into_scratch(bmp_path + "wide.png", 300, tex_type_native, 4, &fw); });
    ASSERT_TRUE(a.raised);
    EXPECT_EQ(a.line[0], "Trying to create a texture either less than 1 or greater than 1024!");
    EXPECT_EQ(a.line[1], bmp_file("wide.png"));
}

}  // namespace

}  // namespace bitmap_png_test
