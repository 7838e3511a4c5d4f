// Screenshots and the BMP writer: the files are read back by outside tools.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gl/gl_background.h"
#include "platform/platform.h"
#include "render/render.h"
#include "tests/platform/gl_env.h"
#include "tests/platform/ogl_feedback.h"
#include "tests/platform/test_support.h"

namespace fs = std::filesystem;

namespace {

uint32_t le32(const std::vector<unsigned char>& b, int at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | ((uint32_t)b[at + 3] << 24);
}
uint16_t le16(const std::vector<unsigned char>& b, int at)
{
    return (uint16_t)(b[at] | (b[at + 1] << 8));
}

// A fresh folder for the files of one test, with a trailing '/'.
std::string fresh_dir(const char* name)
{
    fs::path p = fs::current_path() / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string() + "/";
}

// Fills the whole w x h window with a pattern in which every pixel differs
// from its neighbours and from the pixels of other rows and columns, and
// returns what the window then holds (rows bottom first, R G B).
std::vector<unsigned char> paint_pattern(int w, int h)
{
    std::vector<unsigned char> pix((size_t)w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            unsigned char* p = &pix[((size_t)y * w + x) * 3];
            p[0] = (unsigned char)(x * 7 + y);
            p[1] = (unsigned char)(y * 5 + (x >> 8) * 31);
            p[2] = (unsigned char)(x + (y >> 6) * 17);
        }
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_LIGHTING);
    gl_test_pixel_space(w, h);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glRasterPos2i(0, 0);
    glDrawPixels(w, h, GL_RGB, GL_UNSIGNED_BYTE, pix.data());

    std::vector<unsigned char> held((size_t)w * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, held.data());
    return held;
}

// The file as an outside image reader sees it: RGB bytes, top row first.
// Empty when the reader failed.
std::vector<unsigned char> read_with_pil(const std::string& bmp, int* w, int* h)
{
    std::string raw = bmp + ".raw";
    std::string info = bmp + ".info";
    std::string cmd =
        "/usr/bin/python3 -c \"import sys; from PIL import Image; "
        "im = Image.open(sys.argv[1]); "
        "open(sys.argv[3], 'w').write('%s %s %d %d' % (im.format, im.mode, im.size[0], im.size[1])); "
        "open(sys.argv[2], 'wb').write(im.convert('RGB').tobytes())\" '" +
        bmp + "' '" + raw + "' '" + info + "'";
    if (std::system(cmd.c_str()) != 0) return {};
    std::ifstream in(info);
    std::string format, mode;
    in >> format >> mode >> *w >> *h;
    EXPECT_EQ(format, "BMP");
    EXPECT_EQ(mode, "RGB");
    return read_bytes(raw);
}

struct ShotCase {
    int w, h;
    int x0, y0, dy;  // the block the screenshot holds
};

}  // namespace

TEST(Screenshot, TheInterfaceAreaAsNumberedBmpFiles)
{
    const ShotCase cases[] = {
        {1024, 768, 0, 0, 768},
        {1280, 1024, 128, 0, 1024},
        {1600, 1200, 288, 88, 1024},
    };
    MACIBM_align_buffers();
    std::string saved_app_path = app_path;
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        ASSERT_TRUE(gl_test_context(c.w, c.h));
        app_path = fresh_dir(("shots_" + std::to_string(c.w)).c_str());
        // A shot of an earlier session keeps its number and its bytes.
        const std::string junk(5 * 1024, 'x');
        {
            std::ofstream old(app_path + "screenshot_0.bmp", std::ios::binary);
            old << junk;
        }
        std::vector<unsigned char> held = paint_pattern(c.w, c.h);
        shot = -1;
        OGL_screenshot();
        EXPECT_EQ(shot, 1);
        EXPECT_EQ(fs::file_size(app_path + "screenshot_0.bmp"), junk.size());
        std::string path = app_path + "screenshot_1.bmp";

        std::vector<unsigned char> file = read_bytes(path);
        ASSERT_EQ(file.size(), 54u + 1024u * c.dy * 3u);
        EXPECT_EQ(le16(file, 28), 24);  // bits per pixel
        EXPECT_EQ((int)le32(file, 18), 1024);
        EXPECT_EQ((int)le32(file, 22), c.dy);

        int w = 0, h = 0;
        std::vector<unsigned char> seen = read_with_pil(path, &w, &h);
        ASSERT_EQ(w, 1024);
        ASSERT_EQ(h, c.dy);
        ASSERT_EQ(seen.size(), (size_t)1024 * c.dy * 3);
        int bad = 0;
        for (int r = 0; r < c.dy && bad < 5; r++) {
            int y = c.y0 + (c.dy - 1 - r);  // the reader's top row is the block's top
            for (int x = 0; x < 1024 && bad < 5; x++) {
                const unsigned char* want = &held[((size_t)y * c.w + c.x0 + x) * 3];
                const unsigned char* got = &seen[((size_t)r * 1024 + x) * 3];
                if (memcmp(want, got, 3) != 0) {
                    ADD_FAILURE() << "pixel column " << x << ", row " << r << " from the top";
                    bad++;
                }
            }
        }

        // The next one is number 2.
        OGL_screenshot();
        EXPECT_TRUE(fs::exists(app_path + "screenshot_2.bmp"));
        EXPECT_EQ(fs::file_size(app_path + "screenshot_2.bmp"), 54u + 1024u * c.dy * 3u);
    }
    app_path = saved_app_path;
    shot = -1;
}

TEST(BmpWriter, HeaderFieldsPixelOrderAndTheSwappedBuffer)
{
    MACIBM_align_buffers();
    std::string dir = fresh_dir("bmp_writer");
    // A 4 x 2 image: bottom row first, R G B.
    const unsigned char img[4 * 2 * 3] = {
        255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30,           // bottom row
        40, 50, 60, 70, 80, 90, 100, 110, 120, 255, 255, 255,  // top row
    };
    memcpy(scratch_array, img, sizeof img);
    EXPECT_TRUE(OGL_make_bmp(dir + "four.bmp", 4, 2));

    std::vector<unsigned char> f = read_bytes(dir + "four.bmp");
    ASSERT_EQ(f.size(), 78u);
    struct Field {
        int at, bytes;
        uint32_t want;
    };
    const Field fields[] = {
        {0, 1, 'B'},
        {1, 1, 'M'},
        {2, 4, 78},
        {6, 2, 0},
        {8, 2, 0},
        {10, 4, 54},
        {14, 4, 40},
        {18, 4, 4},
        {22, 4, 2},
        {26, 2, 1},
        {28, 2, 24},
        {30, 4, 0},
        {34, 4, 0},
        {38, 4, 0},
        {42, 4, 0},
        {46, 4, 0},
        {50, 4, 0},
    };
    for (const Field& fl : fields) {
        uint32_t v = fl.bytes == 1 ? f[fl.at] : fl.bytes == 2 ? le16(f, fl.at)
                                                              : le32(f, fl.at);
        EXPECT_EQ(v, fl.want) << "header byte " << fl.at;
    }
    // Pixels as B G R, bottom row first, no padding.
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(f[54 + i * 3 + 0], img[i * 3 + 2]) << i;
        EXPECT_EQ(f[54 + i * 3 + 1], img[i * 3 + 1]) << i;
        EXPECT_EQ(f[54 + i * 3 + 2], img[i * 3 + 0]) << i;
    }
    // The buffer is left in B G R order.
    EXPECT_EQ(memcmp(scratch_array, &f[54], 24), 0);

    // ImageMagick reads the same pixels, top row first.
    std::string raw = dir + "four.rgb";
    std::string cmd = "convert '" + dir + "four.bmp' -depth 8 'rgb:" + raw + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::vector<unsigned char> seen = read_bytes(raw);
    ASSERT_EQ(seen.size(), 24u);
    EXPECT_EQ(memcmp(&seen[0], img + 12, 12), 0);  // top row
    EXPECT_EQ(memcmp(&seen[12], img, 12), 0);      // bottom row

    // A path that cannot be opened: no file, the swap happens all the same.
    memcpy(scratch_array, img, sizeof img);
    EXPECT_FALSE(OGL_make_bmp(dir + "no_such_folder/x.bmp", 4, 2));
    EXPECT_FALSE(fs::exists(dir + "no_such_folder/x.bmp"));
    EXPECT_EQ(scratch_array[0], 0);
    EXPECT_EQ(scratch_array[2], 255);

    // An image larger than the buffer is not written.
    EXPECT_FALSE(OGL_make_bmp(dir + "huge.bmp", 2048, 2048));
    EXPECT_FALSE(fs::exists(dir + "huge.bmp"));
}

// ---------------------------------------------------------------------------
// Screen background
// ---------------------------------------------------------------------------
namespace {

// Draws the background into a 1600 x 1200 window with a projection that shows
// every vertex unclipped: interface (x, y) lands at window pixel (wx(x), wy(y)).
float wx(float x) { return (x + 200.0f) * 0.5f; }
float wy(float y) { return (y + 200.0f) * 0.5f; }
std::vector<fb_prim> capture_background()
{
    glViewport(0, 0, 1600, 1200);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 3200, 0, 2400, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(200, 200, 0);
    return fb_capture([] { OGL_plot_background(); });
}

struct Box {
    float x1, y1, x2, y2;
};
Box box_of(const fb_prim& p)
{
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const fb_vertex& v : p.v) {
        b.x1 = std::min(b.x1, v.x);
        b.y1 = std::min(b.y1, v.y);
        b.x2 = std::max(b.x2, v.x);
        b.y2 = std::max(b.y2, v.y);
    }
    return b;
}

void grow(Box* b, const Box& o)
{
    b->x1 = std::min(b->x1, o.x1);
    b->y1 = std::min(b->y1, o.y1);
    b->x2 = std::max(b->x2, o.x2);
    b->y2 = std::max(b->y2, o.y2);
}

bool background_setup()
{
    if (!ogl_2d_setup(1600, 1200)) return false;
    MACIBM_probe_ogl();  // the programs' default state
    OGL_assigncolor(28, 0.25f, 0.5f, 0.75f);
    OGL_assigncolor(0, 0.9f, 0.8f, 0.7f);
    ren.current_alpha = 1.0f;
    ren.view_type_act = 0;
    ren.cockpit_lite_on = 0;
    ren.view_bmp_avail[8] = 0;
    display_companion = 0;
    return true;
}

// A w x h window showing the forward panel with the 1024 x 1024 RGBA
// picture whose texel (x, y) (rows from the bottom) texel(x, y, p) fills;
// false without a window.
template <class F>
bool forward_panel_picture(int w, int h, F texel)
{
    gl_test_screen(w, h);
    if (!ogl_2d_setup(w, h)) return false;
    mnw.top_win = 0;
    ren.view_type_act = 1500;
    unsigned char* pic = cockpit_array[MACIBM_cockpit_view_index()];
    for (int y = 0; y < 1024; y++)
        for (int x = 0; x < 1024; x++) texel(x, y, pic + 4 * (y * 1024 + x));
    MACIBM_update_back_texes();
    return true;
}

}  // namespace

TEST(ScreenBackground, MarginsFilledOutsideTheFlightView)
{
    ASSERT_TRUE(background_setup());
    struct Case {
        int w, h, top_win, companion;
        bool filled;
    };
    const Case cases[] = {
        {1280, 1024, 2, 0, true},   // y_off 51.2
        {1600, 1024, 9, 0, true},   // x_off 88
        {1280, 1024, 0, 0, false},  // the flight view keeps its margins
        {1024, 768, 2, 0, false},   // no margins
        {1280, 1024, 0, 1, true},   // companion programs: any screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " screen " << c.top_win
                                          << " companion " << c.companion);
        display_companion = c.companion;
        gl_test_screen(c.w, c.h);  // interface scale of that window
        mnw.top_win = c.top_win;
        mnw.look_up = 0.0f;
        mnw.look_up_mode = 1;
        std::vector<fb_prim> prims = capture_background();
        ASSERT_GE(prims.size(), 1u);
        // The last polygons are the picture (textured with 480).
        Box fill{1e9f, 1e9f, -1e9f, -1e9f};
        int n_fill = 0;
        for (const fb_prim& p : prims) {
            ASSERT_EQ(p.kind, fb_prim::POLYGON);
            const fb_vertex& v = p.v[0];
            if (fb_near(v.r, 0.25f, 0.01f) && fb_near(v.g, 0.5f, 0.01f) && fb_near(v.b, 0.75f, 0.01f)) {
                grow(&fill, box_of(p));
                n_fill++;
            }
        }
        if (c.filled) {
            ASSERT_GT(n_fill, 0);
            EXPECT_NEAR(fill.x1, wx(mnw.x1_pix), 0.01);
            EXPECT_NEAR(fill.y1, wy(mnw.y1_pix), 0.01);
            EXPECT_NEAR(fill.x2, wx(mnw.x2_pix), 0.01);
            EXPECT_NEAR(fill.y2, wy(mnw.y2_pix), 0.01);
        } else {
            EXPECT_EQ(n_fill, 0);
        }
    }
    display_companion = 0;
}

TEST(ScreenBackground, PictureQuadStateAndPanelScroll)
{
    ASSERT_TRUE(background_setup());
    gl_test_screen(1024, 768);
    struct Case {
        int top_win, companion, mode, view;
        float prd, look_up, want_look_up;
    };
    // Targets per view index v: UP 200 + v, CTR 100 + v, DN -50 - v.
    const Case cases[] = {
        {0, 0, 1, 0, 0.02f, 0.0f, 10.0f},     // 10 % towards the centre target
        {0, 0, 1, 0, 0.08f, 0.0f, 40.0f},     // 40 %
        {0, 0, 0, 1508, 0.02f, 0.0f, 20.2f},  // up, view index 2
        {0, 0, 2, 1505, 0.02f, 10.0f, 3.3f},  // down, view index 7: 9 - 5.7
        {0, 0, 1, 1500, 0.02f, 0.0f, 10.0f},  // unlit forward view: index 0
        {0, 0, 7, 0, 0.02f, 33.0f, 33.0f},    // no known mode: left alone
        {2, 0, 1, 0, 0.02f, 33.0f, 33.0f},    // other screens: no scroll
        {0, 1, 1, 0, 0.02f, 33.0f, 33.0f},    // companion programs: no scroll
    };
    for (int v = 0; v < 9; v++) {
        mnw.look_up_UP[v] = 200.0f + v;
        mnw.look_up_CTR[v] = 100.0f + v;
        mnw.look_up_DN[v] = -50.0f - v;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "screen " << c.top_win << " mode " << c.mode
                                          << " view " << c.view << " prd " << c.prd);
        display_companion = c.companion;
        mnw.top_win = c.top_win;
        mnw.look_up_mode = c.mode;
        mnw.prd_FM = c.prd;
        mnw.look_up = c.look_up;
        ren.view_type_act = c.view;
        std::vector<fb_prim> prims = capture_background();
        EXPECT_NEAR(mnw.look_up, c.want_look_up, 1e-3);
        float osy = (c.top_win == 0 && !c.companion) ? c.want_look_up : 0.0f;
        ASSERT_GE(prims.size(), 1u);
        Box pict{1e9f, 1e9f, -1e9f, -1e9f};
        for (const fb_prim& p : prims) {
            grow(&pict, box_of(p));
            for (const fb_vertex& v : p.v) {
                EXPECT_NEAR(v.r, 0.9f, 0.01f);
                EXPECT_NEAR(v.a, 1.0f, 0.01f);
                // the texture spans the quad: s across its 1024 units, t up them
                EXPECT_NEAR(wx(1024.0f * v.s), v.x, 0.01);
                EXPECT_NEAR(wy(1024.0f * v.t - osy), v.y, 0.01);
            }
        }
        EXPECT_NEAR(pict.x1, wx(0.0f), 0.01);
        EXPECT_NEAR(pict.x2, wx(1024.0f), 0.01);
        EXPECT_NEAR(pict.y1, wy(-osy), 0.01);
        EXPECT_NEAR(pict.y2, wy(1024.0f - osy), 0.01);
    }
    display_companion = 0;

    // The lit forward panel is view index 8.
    ren.view_type_act = 1520;
    ren.cockpit_lite_on = 1;
    ren.view_bmp_avail[8] = 1;
    EXPECT_EQ(MACIBM_cockpit_view_index(), 8);
    ren.view_bmp_avail[8] = 0;
    EXPECT_EQ(MACIBM_cockpit_view_index(), 0);
    ren.cockpit_lite_on = 0;
}

TEST(ScreenBackground, AlphaTestWhenOpaqueBlendingWhenFaded)
{
    ASSERT_TRUE(background_setup());
    gl_test_screen(1024, 768);
    mnw.top_win = 2;
    struct Case {
        float current_alpha;
        bool blend, alpha_test;
        float a;
    };
    const Case cases[] = {{1.0f, false, true, 1.0f}, {0.4f, true, false, 0.4f}};
    for (const Case& c : cases) {
        ren.current_alpha = c.current_alpha;
        std::vector<fb_prim> prims = capture_background();
        ASSERT_GE(prims.size(), 1u);
        EXPECT_NEAR(prims.back().v[0].a, c.a, 0.01f);
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.blend);
        EXPECT_EQ(glIsEnabled(GL_ALPHA_TEST) == GL_TRUE, c.alpha_test);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 480);
    }
    ren.current_alpha = 1.0f;
}

// The world need be drawn only inside the clip box: outside it the panel's
// picture covers every pixel, and the see-through part lies inside it. A
// picture with a windshield hole drawn over a marked window, at rest and
// easing up, in a window larger than the picture, with no hole, and the
// cases in which no box is known.
TEST(ScreenBackground, TheWorldsClipHoldsWhatThePictureLeavesOpen)
{
    ASSERT_TRUE(background_setup());
    MACIBM_align_buffers();
    struct Case {
        const char* what;
        int w, h;
        bool hole;
        float look_up, target;
    };
    const Case cases[] = {
        {"windshield", 1024, 768, true, 0.0f, 0.0f},
        {"easing up", 1024, 768, true, 0.0f, 200.0f},
        {"larger window", 1280, 1024, true, 0.0f, 0.0f},
        {"no hole", 1024, 768, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // opaque grey with a hole 300 ... 700 across, 500 ... 740 up
        ASSERT_TRUE(forward_panel_picture(c.w, c.h, [&](int x, int y, unsigned char* p) {
            p[0] = p[1] = p[2] = 128;
            p[3] = c.hole && x >= 300 && x < 700 && y >= 500 && y < 740 ? 0 : 255;
        }));
        mnw.look_up = c.look_up;
        mnw.look_up_mode = 1;
        mnw.look_up_CTR[MACIBM_cockpit_view_index()] = c.target;
        mnw.prd_FM = 0.05f;
        int box[4];
        ASSERT_EQ(OGL_background_clip(box, 1.0f), 1);

        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
        OGL_plot_background();
        std::vector<unsigned char> px((size_t)c.w * c.h * 3);
        glReadPixels(0, 0, c.w, c.h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        long open_outside = 0, open_inside = 0;
        for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w; x++) {
                const unsigned char* p = &px[3 * ((size_t)y * c.w + x)];
                const bool open = p[0] > 200 && p[1] < 50 && p[2] > 200;
                const bool in = x >= box[0] && x < box[0] + box[2] && y >= box[1] && y < box[1] + box[3];
                (in ? open_inside : open_outside) += open;
            }
        EXPECT_EQ(open_outside, 0) << "box " << box[0] << ", " << box[1] << ", " << box[2] << " x " << box[3];
        if (c.hole || c.w > 1024) {
            EXPECT_GT(open_inside, 0);
            // a hole alone: the box a few pixels larger than it
            if (c.w == 1024) {
                EXPECT_LT((double)box[2] * box[3], 1.2 * (double)open_inside + 4000.0);
            }
        } else {
            EXPECT_EQ((long)box[2] * box[3], 0) << "nothing of the world shows";
        }
    }
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);

    // a see-through panel, another screen's background: no box
    int box[4];
    EXPECT_EQ(OGL_background_clip(box, 0.4f), 0);
    mnw.top_win = 2;
    MACIBM_update_back_texes();
    EXPECT_EQ(OGL_background_clip(box, 1.0f), 0);
    mnw.top_win = 0;
    ren.view_type_act = 0;
}

// An opaque panel picture is drawn block by block: the solid blocks without
// the alpha test, the mixed ones with it, the see-through ones not at all.
// The window must come out as the one alpha-tested quad leaves it: a picture
// whose every texel differs from its neighbours, with a windshield whose
// edges lie on and between the blocks, a part with alpha rising texel by
// texel and lone see-through texels, drawn over a marked window at rest,
// scrolled by a fraction of a pixel, and magnified (filtered) in larger
// windows.
TEST(ScreenBackground, BlockByBlockShowsWhatTheWholePictureShows)
{
    ASSERT_TRUE(background_setup());
    MACIBM_align_buffers();
    struct Case {
        const char* what;
        int w, h;
        float look_up;
    };
    const Case cases[] = {
        {"at rest", 1024, 768, 0.0f},
        {"scrolled by a fraction", 1024, 768, 37.25f},
        {"magnified", 1600, 1200, 0.0f},
        {"magnified and scrolled", 1280, 1024, 11.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(forward_panel_picture(c.w, c.h, [](int x, int y, unsigned char* p) {
            p[0] = (unsigned char)(x * 7 + y * 3);
            p[1] = (unsigned char)(y * 5 + x);
            p[2] = (unsigned char)((x ^ y) * 3);
            const bool shield = x >= 320 && x < 707 && y >= 448 && y < 741;  // left and bottom on block edges
            const bool rising = x >= 100 && x < 355 && y >= 100 && y < 140;  // alpha 0 ... 254 across
            p[3] = shield ? 0 : rising                     ? (unsigned char)(x - 100)
                            : (x % 97 == 0 && y % 89 == 0) ? 0
                                                           : 255;
        }));
        mnw.look_up_mode = 1;
        mnw.look_up_CTR[MACIBM_cockpit_view_index()] = c.look_up;
        mnw.prd_FM = 0.0f;

        std::vector<unsigned char> shown[2];
        std::vector<fb_prim> prims[2];
        for (int whole = 0; whole < 2; whole++) {
            ogl_back_whole = whole;
            mnw.look_up = c.look_up;
            glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
            OGL_plot_background();
            shown[whole].resize((size_t)c.w * c.h * 3);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, c.w, c.h, GL_RGB, GL_UNSIGNED_BYTE, shown[whole].data());
            mnw.look_up = c.look_up;
            prims[whole] = fb_capture([] { OGL_plot_background(); });
        }
        ogl_back_whole = 0;
        // the blocks were drawn: many quads against one, the see-through ones
        // left out
        ASSERT_GE(prims[1].size(), 1u);
        EXPECT_GT(prims[0].size(), 10u * prims[1].size());
        long differ = 0, open = 0;
        int worst = 0;
        for (size_t i = 0; i < shown[0].size(); i++) {
            const int d = std::abs((int)shown[0][i] - (int)shown[1][i]);
            differ += d > 0;
            worst = std::max(worst, d);
        }
        for (size_t i = 0; i < shown[1].size(); i += 3)
            open += shown[1][i] == 255 && shown[1][i + 1] == 0 && shown[1][i + 2] == 255;
        EXPECT_GT(open, 1000) << "the windshield shows the window beneath";
        EXPECT_EQ(worst, 0) << differ << " values differ";
    }
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    mnw.look_up = 0.0f;
    mnw.top_win = 2;
    MACIBM_update_back_texes();
    mnw.top_win = 0;
    ren.view_type_act = 0;
}
