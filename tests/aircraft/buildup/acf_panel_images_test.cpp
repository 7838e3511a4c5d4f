// The user's aircraft's cockpit pictures: which panel image each view gets,
// the panel's placement on the screen, the instrument images painted into a
// default panel and the overlay layers uploaded for every instrument.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "aircraft/aircraft.h"
#include "records/rec_stl.h"
#include "render/render.h"
#include "tests/platform/bitmap_test_support.h"
#include "tests/platform/gl_env.h"

namespace {

using Rgb = std::array<unsigned char, 3>;
const Rgb kPanelOwn{200, 10, 10}, kPanelFolder{10, 200, 10}, kPanelDefault{10, 10, 200},
    kPanelGeneral{90, 90, 90}, kOverPaint{250, 250, 0}, kInsOwn{0, 120, 250}, kInsGlobal{250, 120, 0};

class AcfPanelImages : public bmp_test::TexTest {
protected:
    // The window, its context and the display connection end with the
    // suite: the later death tests of this program fork, and a child that
    // inherits the renderer's threads crashes on its way out.
    static void TearDownTestSuite() { HOST_video_quit(); }

    void SetUp() override
    {
        bmp_test::TexTest::SetUp();
        ASSERT_TRUE(gl_test_context(1024, 768));
        fresh();
    }

    // An empty program folder and an aircraft with no instruments, for each case.
    void fresh()
    {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ + "Resources/bitmaps");
        std::memset(&veh[0], 0, sizeof(veh_struct));
        for (int i = 0; i < VEH_INS; i++) veh[0].ins_type[i] = -1;
        std::strcpy(veh[0].path, (app_path + "Aircraft:Test:plane.acf").c_str());
        std::memset(ren.view_bmp_avail, 0, sizeof(ren.view_bmp_avail));
        std::memset(ren.tex_dx_vis, 0, sizeof(ren.tex_dx_vis));
        std::memset(ren.tex_dy_vis, 0, sizeof(ren.tex_dy_vis));
        mnw.y_res_now = 768;
        mnw.xy_scale = 1.0f;
        // the messages come from the language's text table, here the German one
        stl.text[1180] = "Ein Instrumentenbild konnte nicht gelesen werden:";
        stl.text[1181] = "Das Instrument nimmt stattdessen das mitgelieferte Bild.";
        stl.text[1183] = "Das Instrument wird ohne es gezeichnet.";
        stl.text[1184] = "Ein Bild der Instrumententafel konnte nicht gelesen werden:";
        stl.text[1185] = "Stattdessen erscheint die mitgelieferte Tafel.";
    }

    // How many times `part` stands in `said`.
    static int count(const std::string& said, const std::string& part)
    {
        int n = 0;
        for (size_t at = said.find(part); at != std::string::npos; at = said.find(part, at + 1)) n++;
        return n;
    }

    std::string acf_file(const std::string& name) const { return dir_ + "Aircraft/Test/" + name; }
    static std::string disk(std::string p)
    {
        for (char& c : p)
            if (c == ':') c = '/';
        return p;
    }
    static std::string less_ext(const std::string& p) { return p.substr(0, p.size() - 4); }

    static void solid(const std::string& path, int w, int h, Rgb c)
    {
        bmp_test::write_png_rgba(path, w, h, true, [&](int, int) {
            return std::array<unsigned char, 4>{c[0], c[1], c[2], 255};
        });
    }

    // An instrument in slot i of `type` at (x, y) of the panel, drawn at its own size.
    static void instrument(int i, int type, float x, float y)
    {
        veh[0].ins_type[i] = type;
        veh[0].ins_x[i] = x;
        veh[0].ins_y[i] = y;
        veh[0].ins_size[i] = 1.0f;
    }

    // The pixel (x, y) of a view's panel image, rows of 1024 pixels from the bottom.
    static Rgb px(int v, int x, int y)
    {
        const unsigned char* p = cockpit_array[v] + ((size_t)y * 1024 + x) * 4;
        return {p[0], p[1], p[2]};
    }
    static bool blank(int v)
    {
        for (int b = 0; b < SCRATCH_BYTES; b++)
            if (cockpit_array[v][b]) return false;
        return true;
    }
    // Width of the uploaded overlay layer k (1 ... 4) of slot i, 0 when none.
    static float layer_w(int i, int k) { return ren.tex_dx_vis[7942 + 300 * (k - 1) + i]; }
};

// Where the forward panel comes from: the aircraft's own picture, else the
// picture of its folder, else the default of its cockpit type (a type
// without one takes the general panel). Only the aircraft's own picture
// counts as available; the instruments are painted only into a fallback.
TEST_F(AcfPanelImages, ForwardPanelFallsBackAndPaintsInstrumentsIntoFallbacksOnly)
{
    struct Case {
        const char* name;
        bool own, folder;
        int cockpit_type;
        int avail;
        Rgb panel;
        bool painted;
    } cases[] = {
        {"own picture", true, true, 2, 1, kPanelOwn, false},
        {"folder picture", false, true, 2, 0, kPanelFolder, true},
        {"fighter default", false, false, 2, 0, kPanelDefault, true},
        {"unknown cockpit type", false, false, 9, 0, kPanelGeneral, true},
        {"negative cockpit type", false, false, -1, 0, kPanelGeneral, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        const int ins_t = 1;
        instrument(0, ins_t, 200.0f, 100.0f);
        if (c.own) solid(acf_file("plane_panel.png"), 512, 256, kPanelOwn);
        if (c.folder) solid(acf_file("cockpit/-PANELS-/panel.png"), 512, 256, kPanelFolder);
        solid(bmp_file("cockpit:-panels-:Panel_Fighter.png"), 512, 256, kPanelDefault);
        solid(bmp_file("cockpit:-panels-:Panel_General.png"), 512, 256, kPanelGeneral);
        // What was painted over the fighter default, at the panel's origin.
        solid(bmp_file("cockpit:-panels-:Panel_Fighter-1.png"), 4, 4, kOverPaint);
        solid(bmp_file(ins_path[ins_t]), 16, 16, kInsGlobal);
        solid(bmp_file(less_ext(ins_path[ins_t]) + "-1.png"), 32, 32, kInsGlobal);
        veh[0].cockpit_type = c.cockpit_type;
        veh[0].HUD_ctr_y[3] = 40.0f;

        acf_panel_images();

        EXPECT_EQ(ren.view_bmp_avail[0], c.avail);
        EXPECT_EQ(px(0, 300, 200), c.panel);
        EXPECT_EQ(px(0, 200, 100), c.painted ? kInsGlobal : c.panel);
        EXPECT_EQ(px(0, 1, 1), c.cockpit_type == 2 && !c.own && !c.folder ? kOverPaint : c.panel);
        EXPECT_EQ(layer_w(0, 1), 32.0f) << "overlays load whatever the panel";
        for (int v = 1; v < 9; v++) {
            EXPECT_EQ(ren.view_bmp_avail[v], 0) << v;
            EXPECT_TRUE(blank(v)) << v;
        }
        EXPECT_EQ(veh[0].HUD_ctr_y[3], 40.0f);
    }
}

// The aircraft's own panel picture damaged -- cut short, or a header that
// says 60000 x 60000 -- is named in one message and the bundled panel shows;
// the start goes on.
TEST_F(AcfPanelImages, DamagedOwnPanelIsNamedAndTheBundledOneShows)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    } cases[] = {
        {"cut short", [](const std::string& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); }},
        {"60000 x 60000 in its header",
         [](const std::string& f) {
             // the header chunk's width and height, and its check sum made
             // anew, so that the size is what the reader meets
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             unsigned char chunk[17];
             io.seekg(12);
             io.read(reinterpret_cast<char*>(chunk), 17);
             const unsigned char side[8] = {0, 0, 0xEA, 0x60, 0, 0, 0xEA, 0x60};
             std::memcpy(chunk + 4, side, 8);
             uint32_t crc = 0xFFFFFFFFu;
             for (unsigned char b : chunk) {
                 crc ^= b;
                 for (int k = 0; k < 8; k++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
             }
             crc ^= 0xFFFFFFFFu;
             const unsigned char sum[4] = {(unsigned char)(crc >> 24), (unsigned char)(crc >> 16),
                                           (unsigned char)(crc >> 8), (unsigned char)crc};
             io.seekp(12);
             io.write(reinterpret_cast<const char*>(chunk), 17);
             io.write(reinterpret_cast<const char*>(sum), 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        const std::string own = acf_file("plane_panel.png");
        solid(own, 512, 256, kPanelOwn);
        c.damage(own);
        solid(bmp_file("cockpit:-panels-:Panel_General.png"), 512, 256, kPanelGeneral);
        veh[0].cockpit_type = 0;
        testing::internal::CaptureStderr();
        acf_panel_images();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ren.view_bmp_avail[0], 0);
        EXPECT_EQ(px(0, 300, 200), kPanelGeneral);
        const size_t at = said.find(stl.text[1184] + "\n");
        ASSERT_NE(at, std::string::npos) << said;
        EXPECT_NE(said.find("plane_panel.png", at), std::string::npos) << said;
        const size_t box = said.find("Skyhold Message");
        ASSERT_NE(box, std::string::npos) << said;
        EXPECT_EQ(said.find("Skyhold Message", box + 1), std::string::npos) << "one message: " << said;
    }
}

// The bundled panel picture cut short: nothing of what was read before the
// damage stays in the view, so the world shows through wherever the
// picture would have stood and the instruments are painted on their own;
// the file is named in one message saying so, once a run. A side view's own
// picture cut short leaves that view clear too.
TEST_F(AcfPanelImages, DamagedBundledPanelLeavesTheViewClearWithItsInstruments)
{
    stl.text[807] = "Das Cockpit wird ohne dieses Bild gezeichnet.";
    const std::string bundled = bmp_file("cockpit:-panels-:Panel_General.png");
    const std::string side = acf_file("plane_panel_R.png");
    for (const std::string& f : {bundled, side}) {
        // pixels of many colours, so that the cut leaves rows read before it
        bmp_test::write_png_rgba(f, 512, 256, true, [](int x, int y) {
            return std::array<unsigned char, 4>{(unsigned char)(x * 7 + y * 13), (unsigned char)(x * y),
                                                (unsigned char)(y * 29), 255};
        });
        std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
    }
    const int ins_t = 1;
    solid(bmp_file(ins_path[ins_t]), 16, 16, kInsGlobal);
    for (int load = 0; load < 2; load++) {
        SCOPED_TRACE(load == 0 ? "first load" : "second load");
        instrument(0, ins_t, 200.0f, 100.0f);
        testing::internal::CaptureStderr();
        acf_panel_images();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ren.view_bmp_avail[0], 0);
        EXPECT_EQ(px(0, 200, 100), kInsGlobal) << "the instrument is painted";
        long opaque = 0;
        for (int v : {0, 2})
            for (int y = 0; y < 1024; y++)
                for (int x = 0; x < 1024; x++) {
                    const bool instrument_at = v == 0 && std::abs(x - 200) <= 8 && std::abs(y - 100) <= 8;
                    opaque += !instrument_at && cockpit_array[v][((size_t)y * 1024 + x) * 4 + 3] != 0;
                }
        EXPECT_EQ(opaque, 0) << "pixels of the cut pictures left standing";
        EXPECT_EQ(count(said, "\n" + bundled + "\n"), load == 0 ? 1 : 0) << said;
        EXPECT_EQ(count(said, stl.text[807]), load == 0 ? 1 : 0) << said;
        EXPECT_EQ(count(said, "\n" + side + "\n"), 1) << "an aircraft's own picture each load: " << said;
    }
}

// Each view takes the aircraft's own picture with its suffix.
TEST_F(AcfPanelImages, EveryViewReadsItsOwnPicture)
{
    const char* suffix[9] = {"_panel", "_panel_RF", "_panel_R", "_panel_RB", "_panel_B",
                             "_panel_LB", "_panel_L", "_panel_LF", "_panel_LIT"};
    for (int v = 1; v < 9; v += 2)
        solid(acf_file(std::string("plane") + suffix[v] + ".png"), 64, 64,
              Rgb{(unsigned char)(20 * v), 7, 7});
    acf_panel_images();
    for (int v = 1; v < 9; v++) {
        SCOPED_TRACE(v);
        EXPECT_EQ(ren.view_bmp_avail[v], v % 2);
        if (v % 2)
            EXPECT_EQ(px(v, 10, 10), (Rgb{(unsigned char)(20 * v), 7, 7}));
        else
            EXPECT_TRUE(blank(v));
    }
}

// The panel's placement from its height: a panel taller than the 768-pixel
// design screen moves the HUD, the yaw string and the instruments up by the
// excess, and the look positions span what does not fit on the screen.
TEST_F(AcfPanelImages, PlacementFollowsThePanelHeight)
{
    struct Case {
        int h;
        float screen_h, xy_scale, big_default;
        float dy, ctr, up;
    } cases[] = {
        {1024, 768, 1.0f, 100, 256, 156, 256},
        {1024, 768, 1.0f, 300, 256, 0, 256},  // the centre never goes below the bottom
        {1024, 768, 1.0f, 0, 256, 256, 256},
        {600, 768, 1.0f, 100, 0, 0, 0},
        {900, 1536, 2.0f, 100, 132, 32, 132},  // screen in interface pixels
        {900, 1200, 1.0f, 100, 132, 0, 0},     // taller screen: all fits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.h);
        fresh();
        mnw.y_res_now = (int)c.screen_h;
        mnw.xy_scale = c.xy_scale;
        solid(acf_file("plane_panel.png"), 64, c.h, kPanelOwn);
        veh[0].big_panel_pix_default = c.big_default;
        for (int v = 0; v < 9; v++) veh[0].HUD_ctr_y[v] = 10.0f * v;
        veh[0].yawstring_y = 5.0f;
        instrument(0, 1, 100.0f, 50.0f);
        instrument(7, 170, 100.0f, 60.0f);
        veh[0].ins_y[8] = 70.0f;  // an empty slot
        instrument(9, 613, 100.0f, 80.0f);
        instrument(10, -2, 100.0f, 90.0f);

        acf_panel_images();

        // Views without a picture keep the height last decoded.
        for (int v = 0; v < 9; v++) {
            SCOPED_TRACE(v);
            EXPECT_EQ(mnw.look_up_DN[v], 0.0f);
            EXPECT_FLOAT_EQ(mnw.look_up_CTR[v], c.ctr);
            EXPECT_FLOAT_EQ(mnw.look_up_UP[v], c.up);
            EXPECT_FLOAT_EQ(veh[0].HUD_ctr_y[v], 10.0f * v + c.dy);
        }
        EXPECT_FLOAT_EQ(veh[0].yawstring_y, 5.0f + c.dy);
        EXPECT_FLOAT_EQ(veh[0].ins_y[0], 50.0f + c.dy);
        EXPECT_FLOAT_EQ(veh[0].ins_y[7], 60.0f + c.dy);
        // Empty slots and types without an image are left alone.
        EXPECT_EQ(veh[0].ins_y[8], 70.0f);
        EXPECT_EQ(veh[0].ins_y[9], 80.0f);
        EXPECT_EQ(veh[0].ins_y[10], 90.0f);
    }
}

// Instrument images and overlay layers: the aircraft's folder beats the
// global bitmap folder; instruments drawn live (type 170) are never painted
// but still get their layers; a missing layer is skipped.
TEST_F(AcfPanelImages, InstrumentImagesAndLayersPreferTheAircraftFolder)
{
    solid(bmp_file("cockpit:-panels-:Panel_General.png"), 512, 256, kPanelGeneral);
    instrument(3, 1, 100.0f, 100.0f);    // image in both folders
    instrument(4, 0, 300.0f, 100.0f);    // image in the global folder only
    instrument(5, 170, 400.0f, 100.0f);  // drawn live
    for (int t : {0, 1, 170}) solid(bmp_file(ins_path[t]), 16, 16, kInsGlobal);
    solid(disk(app_path + "Aircraft:Test:" + ins_path[1]), 16, 16, kInsOwn);
    solid(disk(app_path + "Aircraft:Test:" + ins_path[170]), 16, 16, kInsOwn);
    // Layers: 8 px in the aircraft's folder, 16 px in the global one; the
    // live instrument's five symbols 20 px and the aircraft's digit strip
    // of it 32 px, its 16 cells.
    for (int t : {0, 1, 170})
        for (int k = 1; k <= 3; k++)
            solid(bmp_file(less_ext(ins_path[t]) + "-" + std::to_string(k) + ".png"), t == 170 && k == 2 ? 20 : 16, 16,
                  kInsGlobal);
    solid(disk(app_path + "Aircraft:Test:" + less_ext(ins_path[1]) + "-2.png"), 8, 8, kInsOwn);
    solid(disk(app_path + "Aircraft:Test:" + less_ext(ins_path[170]) + "-4.png"), 32, 8, kInsOwn);

    acf_panel_images();

    EXPECT_EQ(px(0, 100, 100), kInsOwn);
    EXPECT_EQ(px(0, 300, 100), kInsGlobal);
    EXPECT_EQ(px(0, 400, 100), kPanelGeneral);
    const float want[3][4] = {{16, 8, 16, 0}, {16, 16, 16, 0}, {16, 20, 16, 32}};
    for (int s = 0; s < 3; s++)
        for (int k = 1; k <= 4; k++)
            EXPECT_EQ(layer_w(3 + s, k), want[s][k - 1]) << "slot " << 3 + s << " layer " << k;
}

// A damaged instrument picture is no reason to end the flight: the
// aircraft's damaged copy gives way to the bundled picture, a damaged
// bundled picture leaves its instrument without it (never with what an
// earlier aircraft left in the slot), and one message names the first file
// and counts the others, each file once however many slots use it.
TEST_F(AcfPanelImages, DamagedInstrumentPicturesAreNamedOnceAndLeftOut)
{
    solid(bmp_file("cockpit:-panels-:Panel_General.png"), 512, 256, kPanelGeneral);
    instrument(3, 1, 100.0f, 100.0f);
    instrument(4, 0, 300.0f, 100.0f);
    instrument(5, 0, 400.0f, 100.0f);  // the same damaged pictures again
    solid(bmp_file(ins_path[1]), 16, 16, kInsGlobal);
    solid(bmp_file(less_ext(ins_path[1]) + "-2.png"), 16, 16, kInsGlobal);
    const std::string own_layer = disk(app_path + "Aircraft:Test:" + less_ext(ins_path[1]) + "-2.png");
    solid(own_layer, 8, 8, kInsOwn);
    solid(bmp_file(ins_path[0]), 16, 16, kInsGlobal);
    solid(bmp_file(less_ext(ins_path[0]) + "-1.png"), 16, 16, kInsGlobal);
    // cut short: the signature and header stay, the pixels do not
    for (const std::string& f : {own_layer, bmp_file(ins_path[0]), bmp_file(less_ext(ins_path[0]) + "-1.png")}) {
        const auto size = std::filesystem::file_size(f);
        std::filesystem::resize_file(f, size / 2);
    }
    // what an earlier aircraft left in the slots
    for (int s : {4, 5}) ren.tex_dx_vis[7942 + s] = ren.tex_dy_vis[7942 + s] = 99.0f;

    testing::internal::CaptureStderr();
    acf_panel_images();
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(layer_w(3, 2), 16.0f) << "the bundled layer stands in for the damaged copy";
    EXPECT_EQ(px(0, 100, 100), kInsGlobal);
    for (int s : {4, 5}) {
        EXPECT_EQ(layer_w(s, 1), 0.0f) << "slot " << s << " kept a picture";
        EXPECT_EQ(ren.tex_dy_vis[7942 + s], 0.0f);
    }
    EXPECT_EQ(px(0, 300, 100), kPanelGeneral) << "a damaged picture was painted";
    EXPECT_EQ(count(said, stl.text[1180]), 3) << "one message a file: " << said;
    // what stands in, told as it is: the bundled picture for the aircraft's
    // own copy; for a bundled picture, which has no other, nothing
    EXPECT_EQ(count(said, stl.text[1181]), 1) << said;
    EXPECT_EQ(count(said, stl.text[1183]), 2) << said;
    EXPECT_EQ(said.find("could not be read"), std::string::npos) << "English under German: " << said;
    for (const std::string& f : {own_layer, bmp_file(ins_path[0]), bmp_file(less_ext(ins_path[0]) + "-1.png")})
        EXPECT_EQ(count(said, "\n" + f + "\n"), 1) << "each file named once: " << f << "\n"
                                                   << said;
}

// The aircraft's own copies damaged: the painted picture gives way to the
// bundled one, an overlay layer without a bundled picture is emptied, and
// the message names the painted copy first (the panel is painted before the
// layers are read).
TEST_F(AcfPanelImages, DamagedOwnCopiesGiveWayPaintedFirst)
{
    solid(bmp_file("cockpit:-panels-:Panel_General.png"), 512, 256, kPanelGeneral);
    instrument(3, 1, 100.0f, 100.0f);
    solid(bmp_file(ins_path[1]), 16, 16, kInsGlobal);
    const std::string own_paint = disk(app_path + "Aircraft:Test:" + ins_path[1]);
    const std::string own_layer = disk(app_path + "Aircraft:Test:" + less_ext(ins_path[1]) + "-3.png");
    solid(own_paint, 16, 16, kInsOwn);
    solid(own_layer, 8, 8, kInsOwn);
    for (const std::string& f : {own_paint, own_layer}) {
        const auto size = std::filesystem::file_size(f);
        std::filesystem::resize_file(f, size / 2);
    }
    ren.tex_dx_vis[7942 + 600 + 3] = ren.tex_dy_vis[7942 + 600 + 3] = 99.0f;

    testing::internal::CaptureStderr();
    acf_panel_images();
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(px(0, 100, 100), kInsGlobal) << "the bundled picture stands in for the damaged copy";
    EXPECT_EQ(layer_w(3, 3), 0.0f) << "the slot kept a picture";
    EXPECT_EQ(ren.tex_dy_vis[7942 + 600 + 3], 0.0f);
    const size_t at = said.find(stl.text[1180] + "\n\n" + disk(app_path + "Aircraft:Test:" + ins_path[1]) + "\n");
    ASSERT_NE(at, std::string::npos) << "the painted copy named first: " << said;
    EXPECT_NE(said.find(stl.text[1180] + "\n\n" + own_layer + "\n", at + 1), std::string::npos) << "then the layer: " << said;
}

}  // namespace

namespace {

// A PNG file's signature and header chunk, of the size it states, and no pixels.
std::vector<unsigned char> png_header_only(uint32_t w, uint32_t h)
{
    std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b.push_back((unsigned char)(v >> s));
    for (int c : {8, 6, 0, 0, 0}) b.push_back((unsigned char)c);
    uint32_t crc = 0xffffffffu;  // over the chunk's type and data
    for (size_t i = 12; i < b.size(); i++) {
        crc ^= b[i];
        for (int k = 0; k < 8; k++) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xffffffffu;
    for (int s = 24; s >= 0; s -= 8) b.push_back((unsigned char)(crc >> s));
    // and the start of an empty data chunk ("IDAT"), where a reader learns the size
    for (int c : {0, 0, 0, 0, 0x49, 0x44, 0x41, 0x54, 0x35, 0xaf, 0x06, 0x1e}) b.push_back((unsigned char)c);
    return b;
}

// The aircraft's own copy of an overlay layer damaged in each way a user
// meets: the bundled layer stands in, and one message names the copy and
// says what is wrong with it (never that it is missing).
TEST_F(AcfPanelImages, EachDamagedOwnLayerIsNamedInAMessageOfItsOwn)
{
    const std::vector<unsigned char> jpeg = {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0xff, 0xd9};
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* words;  // part of what the message says is wrong
    } cases[] = {
        {"empty", {}, "empty"},
        {"a JPEG picture named .png", jpeg, "not a PNG picture"},
        {"40000 x 40000 pixels", png_header_only(40000, 40000), "outside 1 to 4096 pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        solid(bmp_file("cockpit:-panels-:Panel_General.png"), 512, 256, kPanelGeneral);
        instrument(3, 1, 100.0f, 100.0f);
        solid(bmp_file(ins_path[1]), 16, 16, kInsGlobal);
        solid(bmp_file(less_ext(ins_path[1]) + "-2.png"), 16, 16, kInsGlobal);
        const std::string own_layer = disk(app_path + "Aircraft:Test:" + less_ext(ins_path[1]) + "-2.png");
        std::filesystem::create_directories(std::filesystem::path(own_layer).parent_path());
        bmp_test::write_bytes(own_layer, c.bytes);

        testing::internal::CaptureStderr();
        acf_panel_images();
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_EQ(layer_w(3, 2), 16.0f) << "the bundled layer stands in";
        EXPECT_EQ(count(said, "Skyhold Message"), 1) << said;
        const size_t at = said.find(stl.text[1180] + "\n\n" + own_layer + "\n");
        ASSERT_NE(at, std::string::npos) << said;
        EXPECT_NE(said.find(c.words, at), std::string::npos) << said;
        EXPECT_EQ(said.find("missing"), std::string::npos) << said;
    }
}

}  // namespace

namespace {

// A layer whose size its routine cannot cut (a 1 x 1 bezel, map atlas or
// page button): one message names the file with what is wrong with it; the
// aircraft's copy gives way to the bundled layer, a bundled one of that
// kind leaves its instrument without it.
TEST_F(AcfPanelImages, ALayerItsRoutineCannotCutIsNamedAndGivesWay)
{
    const struct {
        const char* what;
        int code, layer;
        int bundled_w, bundled_h;  // the bundled layer's size
        bool own;                  // the damaged copy is the aircraft's own
        float shown_w;             // the width of the layer the instrument gets
    } cases[] = {
        {"a 1 x 1 bezel of the primary display", 611, 3, 314, 290, true, 314.0f},
        {"a 1 x 1 atlas of the multifunction map", 612, 3, 512, 512, true, 512.0f},
        {"a 1 x 1 systems page button, bundled", 206, 1, 1, 1, false, 0.0f},
        {"a primary display bezel 256 wide, bundled", 611, 3, 256, 290, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        stl.text[1119] = "Seine Größe passt nicht zu den Feldern seines Instruments.";
        solid(bmp_file("cockpit:-panels-:Panel_General.png"), 512, 256, kPanelGeneral);
        instrument(3, c.code, 300.0f, 300.0f);
        solid(bmp_file(ins_path[c.code]), 16, 16, kInsGlobal);
        const std::string tail = "-" + std::to_string(c.layer) + ".png";
        solid(bmp_file(less_ext(ins_path[c.code]) + tail), c.bundled_w, c.bundled_h, kInsGlobal);
        std::string damaged = disk(bmp_file(less_ext(ins_path[c.code]) + tail));
        if (c.own) {
            damaged = disk(app_path + "Aircraft:Test:" + less_ext(ins_path[c.code]) + tail);
            std::filesystem::create_directories(std::filesystem::path(damaged).parent_path());
            solid(damaged, 1, 1, kInsOwn);
        }

        testing::internal::CaptureStderr();
        acf_panel_images();
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_EQ(layer_w(3, c.layer), c.shown_w);
        EXPECT_EQ(count(said, "Skyhold Message"), 1) << said;
        const size_t at = said.find(stl.text[1180] + "\n\n" + damaged + "\n");
        ASSERT_NE(at, std::string::npos) << said;
        EXPECT_NE(said.find(stl.text[1119], at), std::string::npos) << said;
    }
}

}  // namespace
