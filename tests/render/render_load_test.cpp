// The renderer's start-up stages: defaults and chatter, the world textures
// and their reloads, the star lists (GL feedback), the colour tables, the
// border textures and the region's grid data, in a scratch program folder.
#include "tests/render/render_test_support.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <array>
#include <set>

#include "aviora_paths.h"
#include "platform/gl/gl_texqueue.h"
#include "records/rec_atm.h"
#include "tests/render/render_load_calls.h"
#include "tests/support/own_process.h"

namespace fs = std::filesystem;

namespace {

class RenderLoadTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        dir_ = (fs::temp_directory_path() / ("aviora-load-" + std::to_string(::getpid()))).string() + "/";
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        keep_ = {bmp_path, wav_path, ear_path, mar_path, gen_path, wrk_path, app_path};
        bmp_path = dir_ + "bitmaps/";
        wav_path = dir_ + "sounds/";
        ear_path = dir_ + "earth/";
        mar_path = dir_ + "mars/";
        gen_path = dir_ + "no prefs";
        env.planet = 0;
        render_load_calls = render_load_calls_struct{};
        render_load_calls.record = true;
        MACIBM_align_buffers();
    }
    void TearDown() override
    {
        render_load_calls = render_load_calls_struct{};
        if (!keep_.empty()) {
            bmp_path = keep_[0], wav_path = keep_[1], ear_path = keep_[2], mar_path = keep_[3];
            gen_path = keep_[4], wrk_path = keep_[5], app_path = keep_[6];
        }
        fs::remove_all(dir_);
        RenderTest::TearDown();
    }
    void put(const std::string& rel, const std::string& text = "x")
    {
        fs::create_directories(fs::path(dir_ + rel).parent_path());
        std::ofstream(dir_ + rel, std::ios::binary) << text;
    }
    std::string dir_;
    std::vector<std::string> keep_;
};

// ---- stage 0 -------------------------------------------------------------------

TEST_F(RenderLoadTest, DefaultsAndChatter)
{
    for (const char* f : {"a.wav", "b.wav", "c.wav"}) put(std::string("sounds/radio chatter/") + f);
    put("sounds/radio chatter/.hidden.wav");
    ren.FOV = 90.0f;
    ren.aglevel = ren.agdist = 0;
    net.con_time[39] = 5.0f;
    mnw.lo_raw_dat[23] = mnw.hi_raw_dat[0] = 0.0f;
    hl_rand_set_state(77);
    init_world_rendering(0);

    EXPECT_FLOAT_EQ(ren.FOV, 45.0f);
    EXPECT_FLOAT_EQ(ren.plan_zoom, 7.0f);
    EXPECT_FLOAT_EQ(ren.circ_dist, 4.0f);
    EXPECT_NEAR(ren.circ_psi_rad, 0.785398f, 1e-6f);
    EXPECT_NEAR(ren.circ_the_rad, 0.785398f, 1e-6f);
    EXPECT_EQ(ren.aglevel, 2);
    EXPECT_EQ(ren.agdist, 6);
    for (int k : {0, 39}) {
        EXPECT_STREQ(net.their_ip_str[k], "255.255.255.0");
        EXPECT_STREQ(net.their_port_str[k], "49000");
        EXPECT_FLOAT_EQ(net.con_time[k], -9999.0f);
    }
    EXPECT_FLOAT_EQ(mnw.lo_raw_dat[23], 9.9e9f);
    EXPECT_FLOAT_EQ(mnw.hi_raw_dat[0], -9.9e9f);
    EXPECT_EQ(mnw.movie_dx, 320);
    EXPECT_EQ(mnw.movie_dy, 240);
    EXPECT_FLOAT_EQ(mnw.movie_framerate, 20.0f);
    EXPECT_EQ(stl.movie_entered_name, "untitled");

    // 50 slots in order, each the listing's entry r x 3 / 32768
    hl_rand_set_state(77);
    const char* names[3] = {"a.wav", "b.wav", "c.wav"};
    std::vector<std::string> want;
    for (int slot = 71; slot <= 120; slot++)
        want.push_back("sound " + std::to_string(slot) + " radio chatter:" + names[hl_rand() * 3 / 32768]);
    EXPECT_EQ(render_load_calls.calls, want);
    std::set<std::string> used(render_load_calls.calls.begin(), render_load_calls.calls.end());
    EXPECT_GT(used.size(), 3u) << "files repeat across slots";

    // the scenery editor's defaults, without chatter
    render_load_calls.calls.clear();
    ren_editor = 1;
    init_world_rendering(0);
    ren_editor = 0;
    EXPECT_EQ(ren.aglevel, 5);
    EXPECT_EQ(ren.agdist, 100);
    EXPECT_TRUE(render_load_calls.calls.empty());
}

TEST_F(RenderLoadTest, ChatterFaults)
{
    // an empty folder
    fs::create_directories(dir_ + "sounds/radio chatter");
    try {
        init_world_rendering(0);
        ADD_FAILURE() << "an empty chatter folder was taken";
    } catch (const render_fatal& f) {
        EXPECT_EQ(f.line1, "Could not find ATC chatter files!");
        EXPECT_EQ(f.line3, dir_ + "sounds/radio chatter/");
    }
    // only sub-folders: the second alert after the 102nd draw for slot 71
    fs::create_directories(dir_ + "sounds/radio chatter/one");
    fs::create_directories(dir_ + "sounds/radio chatter/two");
    hl_rand_set_state(5);
    try {
        init_world_rendering(0);
        ADD_FAILURE() << "a folder of folders was taken";
    } catch (const render_fatal& f) {
        EXPECT_EQ(f.line1, "Could not find WAV files for radio chatter in the following path:");
        EXPECT_EQ(f.line2, wav_path);
    }
    const int next = hl_rand();
    hl_rand_set_state(5);
    for (int k = 0; k < 102; k++) hl_rand();
    EXPECT_EQ(next, hl_rand()) << "exactly 102 draws";
    EXPECT_TRUE(render_load_calls.calls.empty());
}

// ---- stage 2 -------------------------------------------------------------------

int slot_of(const std::vector<render_load_texbmp>& loads, const std::string& path)
{
    for (const auto& l : loads)
        if (l.path == path) return l.index;
    return -1;
}

int order_of(const std::vector<render_load_texbmp>& loads, int slot)
{
    for (std::size_t k = 0; k < loads.size(); k++)
        if (loads[k].index == slot) return int(k);
    return -1;
}

// The moon and water slots a load left to their first bind.
std::set<int> left_to_first_bind(const std::vector<render_load_texbmp>& loads)
{
    std::set<int> out;
    for (const auto& l : loads)
        if (l.index >= 228 && l.index <= 362 && l.at_first_bind) out.insert(l.index);
    return out;
}

// Every moon and water slot but the moon disc `moon` and sea state `sea`.
std::set<int> all_moon_and_water_but(int moon, int sea)
{
    std::set<int> out;
    for (int k = 228; k <= 362; k++)
        if (k != moon && (k < 251 || (k - 251) / 16 != sea)) out.insert(k);
    return out;
}

// The loader remembers the resolution and planet it last loaded for the whole
// run: the steps run in one sequence, in a process of their own.
TEST_F(RenderLoadTest, WorldTexturesAndReloads)
{
    run_in_own_process([&] {
        mnw.tex_res = 2;
        mnw.locl_date_jan1 = 100;  // the moon's phase 0.386: disc slot 241
        atm.set_wind_spd_kts[0] = 10.0f;
        atm.wave_height = 0.0f;  // sea state 3
        hl_rand_set_state(9);
        init_world_rendering(2);
        auto& loads = render_load_calls.loads;
        EXPECT_TRUE(render_load_calls.calls.empty()) << "no reload at the first call";
        ASSERT_GT(loads.size(), 300u);
        EXPECT_EQ(loads[0].index, 386);
        EXPECT_EQ(loads[0].path, "earth1.bmp");
        EXPECT_EQ(loads[1].path, "earth2.bmp");
        std::set<int> slots;
        for (const auto& l : loads) {
            EXPECT_EQ(l.type, -100) << l.path;
            EXPECT_TRUE(slots.insert(l.index).second) << "slot " << l.index << " loaded twice";
        }
        for (int nn : {1, 9, 23}) {
            char p[40];
            std::snprintf(p, sizeof p, "world:moon:moon%02d.bmp", nn);
            EXPECT_EQ(slot_of(loads, p), 227 + nn);
        }
        const char* states[7] = {"1 Calm", "2 Smooth", "3 Slight", "4 Moderate", "5 Rough", "6 Very Rough", "7 High"};
        for (int s : {1, 4, 7})
            for (int f : {1, 16}) {
                char p[80];
                std::snprintf(p, sizeof p, "terrain:water -90+90 -180+180:%s:sea%02d.bmp", states[s - 1], f);
                EXPECT_EQ(slot_of(loads, p), 251 + 16 * (s - 1) + (f - 1)) << p;
            }
        for (int n : {1, 9, 10, 36}) {
            EXPECT_EQ(slot_of(loads, "runways:asphalt:numbers:rway_" + std::to_string(n) + ".bmp"), 70 + 2 * n);
            EXPECT_EQ(slot_of(loads, "runways:concrete:numbers:rway_" + std::to_string(n) + ".bmp"), 71 + 2 * n);
        }
        EXPECT_EQ(slot_of(loads, "runways:asphalt:numbers:rway_semi.bmp"), 144);
        EXPECT_EQ(slot_of(loads, "runways:asphalt:rway_pave.bmp"), 156);
        EXPECT_EQ(slot_of(loads, "runways:asphalt:rway_line.bmp"), 162);
        EXPECT_LT(order_of(loads, 162), order_of(loads, 158));
        EXPECT_LT(order_of(loads, 158), order_of(loads, 160));
        // the cloud pictures are the draws in table order
        hl_rand_set_state(9);
        const int cirrus = hl_rand() * 9 / 32768 + 1, stratus = hl_rand() * 2 / 32768 + 1;
        hl_rand();
        const int puff = hl_rand() * 2 / 32768 + 1;
        EXPECT_EQ(slot_of(loads, "world:clouds:cld_cirrus_" + std::to_string(cirrus) + ".bmp"), 203);
        EXPECT_EQ(slot_of(loads, "world:clouds:cld_stratus_" + std::to_string(stratus) + ".bmp"), 204);
        EXPECT_EQ(slot_of(loads, "world:clouds:cld_ocast_1.bmp"), 205);
        EXPECT_EQ(slot_of(loads, "world:clouds:cld_puff_" + std::to_string(puff) + ".bmp"), 206);
        EXPECT_EQ(ren.tex_vram[481], 3072);
        GLint w = 0;
        glBindTexture(GL_TEXTURE_2D, 481);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        EXPECT_EQ(w, 64) << "the sky slot is a 64 x 16 texture";
        EXPECT_EQ(slot_of(loads, "world:roads:riverbank.bmp"), 371);
        EXPECT_EQ(loads.back().index, 371);
        EXPECT_LT(order_of(loads, 206), order_of(loads, 251));
        EXPECT_LT(order_of(loads, 362), order_of(loads, 380));
        // what a start can show is read with the rest: the moon of its date and
        // the sea state of its weather; the other phases and states wait for
        // their first bind
        EXPECT_EQ(left_to_first_bind(loads), all_moon_and_water_but(241, 3));

        // unchanged, and stages outside 0 ... 4: nothing
        loads.clear();
        for (int stage : {2, 5, -1}) init_world_rendering(stage);
        EXPECT_TRUE(loads.empty());
        EXPECT_TRUE(render_load_calls.calls.empty());

        // a resolution change: aircraft (count asked before each), region and
        // flight once, then the planet and the whole table; then nothing
        mnw.tex_res = 3;
        mnw.locl_date_jan1 = 15;  // phase 0.508: slot 238
        atm.set_wind_spd_kts[0] = 0.0f;
        render_load_calls.planes = 2;
        init_world_rendering(2);
        EXPECT_EQ(left_to_first_bind(loads), all_moon_and_water_but(238, 0));
        const std::vector<std::string> want = {"planes", "load_plane 0", "planes", "load_plane 1",
                                               "planes", "load_region 1", "init_flt_0 608 601"};
        EXPECT_EQ(render_load_calls.calls, want);
        EXPECT_EQ(order_of(loads, 386), 0);
        EXPECT_EQ(loads.back().index, 371);
        loads.clear();
        render_load_calls.calls.clear();
        init_world_rendering(2);
        EXPECT_TRUE(loads.empty());
        EXPECT_TRUE(render_load_calls.calls.empty());

        // a planet change: the two planet slots only
        env.planet = 1;
        init_world_rendering(2);
        ASSERT_EQ(loads.size(), 2u);
        EXPECT_EQ(loads[0].index, 386);
        EXPECT_EQ(loads[0].path, "mars1.bmp");
        EXPECT_EQ(loads[1].index, 387);
        EXPECT_EQ(loads[1].path, "mars2.bmp");
        EXPECT_TRUE(render_load_calls.calls.empty());
        env.planet = 0;
        init_world_rendering(2);
        loads.clear();

        // the scenery editor: only the water, only on a resolution change
        ren_editor = 1;
        mnw.tex_res = 1;
        init_world_rendering(2);
        ren_editor = 0;
        ASSERT_EQ(loads.size(), 112u);
        EXPECT_EQ(loads.front().index, 251);
        EXPECT_EQ(loads.back().index, 362);
        EXPECT_TRUE(render_load_calls.calls.empty());
    });
}

// A user who damages a picture of the world meets one message naming it, and
// a plain picture of its use stands in: grey where it is opaque (a runway
// marking; a balloon white, for the sun's light to shade), a soft round light
// where it is a brightness (the lights, a cloud puff, an aurora read at its
// first bind), nothing where it is colour-keyed (a tree).
TEST_F(RenderLoadTest, DamagedWorldPicturesNamedOnceWithAPlainStandIn)
{
    run_in_own_process([&] {
        mnw.tex_res = 2;
        mnw.locl_date_jan1 = 100;
        hl_rand_set_state(9);
        const struct {
            const char* path;
            int slot;
            int answer;  // the trial read's: 0 missing, -1 damaged
            int centre_alpha, rim_alpha;
            unsigned char grey;  // the stand-in's red
            int side = 16;
            int cx = 8, cy = 8;  // the texel of its (first) light's middle
        } cases[] = {
            // the balloons white, for the sun's light to shade grey
            {"world:balloons:balloon1.bmp", 199, -1, 255, 255, 255},
            {"world:balloons:balloon2.bmp", 200, -1, 255, 255, 255},
            {"world:overlays:wake.bmp", 221, -1, 255, 0, 255},
            // an atlas: the ordinary light's cell is the lower left eighth
            {"world:lites:lights.bmp", 225, -1, 255, 0, 255, 64, 8, 16},
            {"world:buildings:surfaces.bmp", 193, -1, 255, 255, 128},
            {"runways:asphalt:numbers:rway_9.bmp", 88, 0, 255, 255, 128},
            {"world:trees:tree1_1_0.bmp", 381, -1, 0, 0, 128},
        };
        render_load_calls.texbmp = [&](const render_load_texbmp& c) {
            for (const auto& k : cases)
                if (c.path == k.path) return k.answer;
            return 1;
        };
        render_calls.messages.clear();
        init_world_rendering(2);
        render_load_calls.texbmp = nullptr;
        render_load_calls.record = false;
        for (const auto& k : cases) {
            SCOPED_TRACE(k.path);
            int named = 0;
            for (const auto& m : render_calls.messages)
                for (const std::string& l : m) named += l.find(OGL_texbmp_path(k.path)) != std::string::npos;
            EXPECT_EQ(named, 1);
            GLint w = 0;
            glBindTexture(GL_TEXTURE_2D, GLuint(k.slot));
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
            ASSERT_EQ(w, k.side);
            std::vector<unsigned char> px(size_t(k.side * k.side * 4));
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
            const size_t mid = size_t((k.cy * k.side + k.cx) * 4);
            EXPECT_NEAR(px[mid + 3], k.centre_alpha, 25);
            EXPECT_EQ(px[3], k.rim_alpha);
            if (k.centre_alpha > 0) {
                EXPECT_EQ(px[mid], k.grey);
            }
            if (k.side > 16) {
                // each cell's light fades to nothing at its rim: no hard
                // edge between the sprite and the strobe beside it
                for (int y = 0; y < k.side; y++) EXPECT_LT(px[size_t((y * k.side + k.side / 4) * 4 + 3)], 40) << y;
            }
        }
        EXPECT_EQ(render_calls.messages.size(), std::size(cases));

        // a picture read at its first bind: a header of 100000 x 100000
        std::string bmp(54, '\0');
        bmp[0] = 'B', bmp[1] = 'M';
        for (int at : {18, 22}) bmp[at] = char(0xa0), bmp[at + 1] = char(0x86), bmp[at + 2] = 0x01;
        bmp[28] = 24;
        put("bitmaps/world/overlays/aurora_2.bmp", bmp);
        app_path = dir_;
        render_calls.messages.clear();
        // (the recording above kept the loader's deferrals; this is its own)
        OGL_texbmp_defer(213, filt_bright, "world:overlays:aurora_2.bmp");
        OGL_bind(213, 0);
        ASSERT_EQ(render_calls.messages.size(), 1u);
        EXPECT_NE(render_calls.messages[0][1].find("aurora_2.bmp"), std::string::npos);
        EXPECT_NE(render_calls.messages[0][2].find("1024"), std::string::npos) << render_calls.messages[0][2];
        GLint w = 0;
        glBindTexture(GL_TEXTURE_2D, 213);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        EXPECT_EQ(w, 16);
    });
}

// The cloud puff picture drawn is one of two: when the one picked cannot be
// read it is named and the other read in its place; with both missing or
// damaged each is named once and a plain picture stands in.
TEST_F(RenderLoadTest, EachCloudPuffPictureThatCannotBeReadIsNamedOnce)
{
    const struct {
        const char* name;
        int first, second;  // the trial reads' answers: the picked one's, the other's
        int named;
        bool stand_in;
    } cases[] = {
        {"the one picked missing", 0, 1, 1, false},
        {"the one picked damaged", -1, 1, 1, false},
        {"both missing", 0, 0, 2, true},
        {"missing and damaged", 0, -1, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run_in_own_process([&] {
            mnw.tex_res = 2;
            mnw.locl_date_jan1 = 100;
            std::vector<std::string> puffs;
            render_load_calls.texbmp = [&](const render_load_texbmp& l) {
                if (l.path.find("cld_puff_") == std::string::npos) return 1;
                puffs.push_back(l.path);
                return puffs.size() == 1 ? c.first : c.second;
            };
            render_calls.messages.clear();
            init_world_rendering(2);
            render_load_calls.texbmp = nullptr;
            render_load_calls.record = false;
            ASSERT_EQ(puffs.size(), 2u) << "the other read in the first one's place";
            EXPECT_NE(puffs[0], puffs[1]);
            ASSERT_EQ(int(render_calls.messages.size()), c.named);
            for (int k = 0; k < c.named; k++) {
                const auto& m = render_calls.messages[size_t(k)];
                EXPECT_NE(m[1].find(OGL_texbmp_path(puffs[size_t(k)])), std::string::npos) << m[1];
                // the first names the other as tried, never as read: it may
                // fail as well, and then says so itself
                std::string all;
                for (const auto& line : m) all += line + "|";
                EXPECT_EQ(all.find("read in its place"), std::string::npos) << all;
                if (k == 0) {
                    EXPECT_NE(all.find("tried in its place"), std::string::npos) << all;
                }
            }
            GLint w = 0;
            glBindTexture(GL_TEXTURE_2D, 206);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
            EXPECT_EQ(w == 16, c.stand_in) << "the plain stand-in, " << w << " wide";
        });
    }
}

// ---- stage 1 -------------------------------------------------------------------

// The vertices of star list k, unprojected from a 4000 m ortho window.
std::vector<std::array<float, 3>> star_list(int k)
{
    std::vector<std::array<float, 3>> out;
    if (ren.DL_stars[k] == 0) return out;
    glViewport(0, 0, 1000, 1000);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2000.0, 2000.0, -2000.0, 2000.0, -2000.0, 2000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const auto prims = fb_capture([&] {
        glBegin(GL_POINTS);
        glCallList(GLuint(ren.DL_stars[k]));
        glEnd();
    });
    for (const fb_prim& p : prims)
        for (const fb_vertex& v : p.v) out.push_back({v.x * 4.0f - 2000.0f, v.y * 4.0f - 2000.0f, -(v.z * 4000.0f - 2000.0f)});
    return out;
}

TEST_F(RenderLoadTest, StarLists)
{
    const struct {
        const char* name;
        std::string text;
        int counts[6];               // -1: no list made
        const char* lost = nullptr;  // what the reader says the file lost
    } cases[] = {
        {"thresholds", "I\n740 version\n1 0 1.4999\n2 0 1.5\n3 0 2.99\n4 0 3.0\n5 0 7.5 Far Star\n25 0 9\n99\n", {1, 2, 1, 0, 0, 1}},
        {"first star 5.0", "A\n740\n1 0 5.0\n25 0 5\n99\n", {0, 0, 0, 1, -1, -1}},
        {"names, empty lines, CR LF", "I\r\n740 version\r\n\r\n1 0 0.5 Alpha Beta\r\n\r\n\r\n2 0 0.6\r\n99\r\n", {2, -1, -1, -1, -1, -1}},
        // a row past 24 h is not drawn; the stars after it are named and
        // kept, each brightness class as before it
        {"24 h drawn, above skipped", "I\n740\n24 0 1\n24.01 0 1\n3 0 1\n99\n", {2, -1, -1, -1, -1, -1}, "Line 5: a star after the row past 24 hours on line 4."},
        {"right ascension 1e30", "I\n740\n1 0 1\n1e30 0 1\n2 0 1\n99\n", {2, -1, -1, -1, -1, -1}, "Line 4: the right ascension \"1e30\" is out of range."},
        {"right ascension nan", "I\n740\n1 0 1\nnan 0 1\n2 0 1\n99\n", {2, -1, -1, -1, -1, -1}, "Line 4: the right ascension \"nan\" is no number."},
        {"right ascension inf, bright and dim after it", "I\n740\n1 0 0.5\ninf 0 9\n2 0 1\n3 0 2\n4 0 5\n99\n", {2, 1, 0, 1, -1, -1}, "Line 4: the right ascension \"inf\" is out of range."},
        // a row that cannot place a star is named by its own fault and
        // places nothing, and the row after a short one is read whole
        {"declination nan", "I\n740\n1 0 1\n2 nan 1\n3 0 1\n99\n", {2, -1, -1, -1, -1, -1}, "Line 4: the declination \"nan\" is no number."},
        {"declination past a pole", "I\n740\n1 0 1\n2 95 1\n3 -90 1\n99\n", {2, -1, -1, -1, -1, -1}, "Line 4: the declination \"95\" is out of range."},
        {"declination inf", "I\n740\n2 inf 1\n3 0 1\n99\n", {1, -1, -1, -1, -1, -1}, "Line 3: the declination \"inf\" is out of range."},
        {"magnitude 1e30", "I\n740\n2 0 1e30\n3 0 1\n99\n", {1, -1, -1, -1, -1, -1}, "Line 3: the magnitude \"1e30\" is out of range."},
        {"two fields only", "I\n740\n1 0 1\n2 10\n3 0 1\n99\n", {2, -1, -1, -1, -1, -1}, "Line 4: too few fields: a star needs its right ascension, declination and magnitude."},
        // every bad row by its own line and fault, CR LF and empty lines
        // counted as lines; past three, the rest are counted
        {"each bad row its own fault", "I\r\n740\r\n1 0 1\r\n\r\nnan 0 1\r\n25 0 1\r\n3 0 1\r\n-x 0 1\r\n4 0 1\r\n5 0 1\r\n99\r\n", {4, -1, -1, -1, -1, -1},
         "Line 5: the right ascension \"nan\" is no number. Line 7: a star after the row past 24 hours on line 6. "
         "Line 8: the right ascension \"-x\" is no number. And 2 more bad rows."},
        {"random bytes", std::string("\x93\x01\xfe\x7f\n\x11\x80 1 2 3\x00\xaa", 15), {-1, -1, -1, -1, -1, -1}, "not a star table"},
        {"no closing line", "I\n740\n1 0 1\n2 0 2", {1, 1, -1, -1, -1, -1}},
        {"out of order: no class made twice", "I\n740\n1 0 2\n2 0 1\n3 0 2\n4 0 -1000\n5 0 0\n99\n", {0, 5, -1, -1, -1, -1}},
        {"missing", "", {-1, -1, -1, -1, -1, -1}},
        {"bad origin", "X\n740\n1 0 1\n99\n", {-1, -1, -1, -1, -1, -1}, "not a star table"},
        {"bad version", "I\n741\n1 0 1\n99\n", {-1, -1, -1, -1, -1, -1}, "not a star table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_ + "earth");
        if (!c.text.empty()) put("earth/astro.dat", c.text);
        for (int& l : ren.DL_stars) l = 0;
        init_world_rendering(1);
        for (int k = 0; k < 6; k++) {
            if (c.counts[k] < 0) {
                EXPECT_EQ(ren.DL_stars[k], 0) << k;
            } else {
                EXPECT_NE(ren.DL_stars[k], 0) << k;
                EXPECT_EQ(int(star_list(k).size()), c.counts[k]) << k;
            }
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        struct : star_sink {
            void open_list(int) override {}
            void close_list() override {}
            void vertex(float, float, float) override {}
        } none;
        std::string lost = "?";
        stars_read(dir_ + "earth/astro.dat", &none, &lost);
        if (c.lost && std::strncmp(c.lost, "Line", 4) == 0) {
            EXPECT_EQ(lost, c.lost);
        } else if (c.lost) {
            EXPECT_NE(lost.find(c.lost), std::string::npos) << lost;
        } else {
            EXPECT_EQ(lost, "");
        }
    }
    // a damaged table is named once, however often it is read
    ASSERT_FALSE(render_calls.messages.empty());
    EXPECT_NE(render_calls.messages[0][1].find("astro.dat"), std::string::npos);
    EXPECT_EQ(render_calls.messages[0][2], "Line 5: a star after the row past 24 hours on line 4.")
        << "the first damaged table's row";
    EXPECT_EQ(render_calls.messages.size(), 1u);
    // an empty table, or a folder of its name, is named, not taken for none
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "0 bytes");
        fs::remove_all(dir_ + "earth");
        if (folder)
            fs::create_directories(dir_ + "earth/astro.dat");
        else
            put("earth/astro.dat", "");
        struct : star_sink {
            void open_list(int) override {}
            void close_list() override {}
            void vertex(float, float, float) override {}
        } none;
        std::string lost;
        EXPECT_EQ(stars_read(dir_ + "earth/astro.dat", &none, &lost), 0);
        EXPECT_EQ(lost, "It is empty, or not a file.");
    }
    fs::remove_all(dir_ + "earth");
    // the vertex of one star: RA 6 h, Dec 30 degrees
    put("earth/astro.dat", "I\n740\n6 30 0\n99\n");
    for (int& l : ren.DL_stars) l = 0;
    init_world_rendering(1);
    const auto v = star_list(0);
    ASSERT_EQ(v.size(), 1u);
    const float a = 90.0f * con.degtorad, d = 30.0f * con.degtorad;
    EXPECT_NEAR(v[0][0], -1759.4f * std::sin(a) * std::cos(d), 0.5f);
    EXPECT_NEAR(v[0][1], -1759.4f * std::cos(a) * std::cos(d), 0.5f);
    EXPECT_NEAR(v[0][2], -1759.4f * std::sin(d), 0.5f);
}

// A picture read whole whose parts the drawing takes from fixed places is
// refused, named once and stood in for, when its shape or size would put
// those parts on the wrong pixels.
TEST_F(RenderLoadTest, LayoutPicturesOfAnotherShapeOrSizeAreRefused)
{
    run_in_own_process([&] {
        mnw.tex_res = 2;
        mnw.locl_date_jan1 = 100;
        const struct {
            const char* path;
            int slot;
            int dx, dy;  // the picture as read
            bool refused;
        } cases[] = {
            {"world:buildings:surfaces.bmp", 193, 3, 3, true},
            {"world:buildings:buildings.bmp", 190, 512, 256, true},
            {"world:buildings:buildings_LIT.bmp", 191, 1024, 1024, false},
            {"world:buildings:deck.bmp", 192, 1024, 256, true},
            {"world:roads:cars.bmp", 194, 4, 4, true},
        };
        render_load_calls.texbmp = [&](const render_load_texbmp& c) {
            for (const auto& k : cases)
                if (c.path == k.path) {
                    ren.tex_dx_vis[k.slot] = float(k.dx);
                    ren.tex_dy_vis[k.slot] = float(k.dy);
                }
            return 1;
        };
        render_calls.messages.clear();
        init_world_rendering(2);
        render_load_calls.texbmp = nullptr;
        render_load_calls.record = false;
        for (const auto& k : cases) {
            SCOPED_TRACE(k.path);
            int named = 0;
            for (const auto& m : render_calls.messages)
                for (const std::string& l : m) named += l.find(OGL_texbmp_path(k.path)) != std::string::npos;
            EXPECT_EQ(named, k.refused ? 1 : 0);
            if (!k.refused) continue;
            // a plain opaque stand-in
            GLint w = 0;
            glBindTexture(GL_TEXTURE_2D, GLuint(k.slot));
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
            ASSERT_EQ(w, 16);
            unsigned char px[16 * 16 * 4];
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
            EXPECT_EQ(px[(8 * 16 + 8) * 4 + 3], 255);
        }
    });
}

// The bundled catalogue against the star file it is made from: the stars of
// each class, and where they stand.
TEST_F(RenderLoadTest, BundledStarsMatchTheirSource)
{
    std::ifstream bsc("/usr/share/xplanet/stars/BSC");
    ear_path = std::string(AVIORA_APP_DIR) + "/Resources/Earth nav data/";
    if (!bsc || !fs::exists(ear_path + "astro.dat")) GTEST_SKIP() << "no star file or bundled catalogue";
    int want_count[6] = {};
    double want_sum[6][3] = {};
    std::string line;
    const float limits[5] = {1.5f, 3.0f, 4.5f, 6.0f, 7.5f};
    while (std::getline(bsc, line)) {
        if (line.empty() || line[0] == '#') continue;
        float dec = 0.0f, ra = 0.0f, mag = 0.0f;
        if (std::sscanf(line.c_str(), "%f %f %f", &dec, &ra, &mag) != 3) continue;
        int k = 0;
        while (k < 5 && mag >= limits[k]) k++;
        const double a = double(ra) * 15.0 * M_PI / 180.0, d = double(dec) * M_PI / 180.0;
        want_count[k]++;
        want_sum[k][0] += -1759.4 * std::sin(a) * std::cos(d);
        want_sum[k][1] += -1759.4 * std::cos(a) * std::cos(d);
        want_sum[k][2] += -1759.4 * std::sin(d);
    }
    init_world_rendering(1);
    int total = 0;
    for (int k = 0; k < 6; k++) {
        SCOPED_TRACE(k);
        const auto v = star_list(k);
        EXPECT_EQ(int(v.size()), want_count[k]);
        total += int(v.size());
        double sum[3] = {};
        for (const auto& p : v)
            for (int c = 0; c < 3; c++) sum[c] += p[c];
        for (int c = 0; c < 3; c++) EXPECT_NEAR(sum[c], want_sum[k][c], 0.5 * std::max(1, want_count[k])) << c;
    }
    EXPECT_GT(total, 9000);
}

// ---- stage 3 -------------------------------------------------------------------

// Stands in for the picture reader: a picture of dx x dy whose pixel (x, y)
// is (x, y mod 256, y / 256 + id); paths listed in `fail` are not read.
void fake_pictures(int dx, int dy, int id, std::set<std::string> fail = {})
{
    render_load_calls.texbmp = [=](const render_load_texbmp& l) {
        if (fail.count(l.path)) return 0;
        ren.tex_dx_vis[l.index] = ren.tex_dx_tot[l.index] = float(dx);
        ren.tex_dy_vis[l.index] = ren.tex_dy_tot[l.index] = float(dy);
        for (int y = 0; y < dy; y++)
            for (int x = 0; x < dx; x++) {
                unsigned char* p = scratch_array + (y * 1024 + x) * 4;
                p[0] = (unsigned char)x, p[1] = (unsigned char)(y & 255), p[2] = (unsigned char)(y / 256 + id);
            }
        return 1;
    };
}

TEST_F(RenderLoadTest, ColourTables)
{
    fake_pictures(64, 512, 0);
    init_world_rendering(3);
    auto& loads = render_load_calls.loads;
    ASSERT_EQ(loads.size(), 10u);
    EXPECT_EQ(loads[0].path, "skycolors:Earth:sky_colors_earth_clean.bmp");
    EXPECT_EQ(loads[9].path, "skycolors:Earth:light_colors_earth_ocast.bmp");
    for (const auto& l : loads) EXPECT_EQ(l.type, -102);
    for (int c = 0; c < 5; c++) {
        SCOPED_TRACE(c);
        const unsigned char* px = ren.raw_sky_256[c][0][0][0];
        EXPECT_EQ(px[0] + px[1] + px[2], 0) << "pixel (0, 0)";
        px = ren.raw_sky_256[c][15][63][15];
        EXPECT_EQ(px[0], 63);
        EXPECT_EQ(px[1], 255) << "pixel (63, 255)";
        px = ren.raw_sky_256[c][3][10][4];
        EXPECT_EQ(px[0], 10);
        EXPECT_EQ(px[1], 52);
        float(*tables[7])[512][3] = {ren.raw_sun_amb, ren.raw_sun_dir, ren.raw_sun_rgb, ren.raw_mon_rgb,
                                     ren.raw_wat_rgb, ren.raw_cld_drk, ren.raw_cld_lgt};
        for (int k = 0; k < 7; k++) {
            EXPECT_FLOAT_EQ(tables[k][c][0][0], float(3 + 5 * k) / 255.0f) << "column of table " << k;
            EXPECT_FLOAT_EQ(tables[k][c][255][1], 1.0f);
            EXPECT_FLOAT_EQ(tables[k][c][128][1], 128.0f / 255.0f);
            EXPECT_FLOAT_EQ(tables[k][c][0][1], 0.0f);
            EXPECT_FLOAT_EQ(tables[k][c][300][2], 1.0f / 255.0f);
        }
    }
    // Mars: clean pictures for misty, foggy and ocast
    loads.clear();
    env.planet = 1;
    init_world_rendering(3);
    const char* want[5] = {"clean", "clean", "clean", "hialt", "clean"};
    for (int c = 0; c < 5; c++) {
        EXPECT_EQ(loads[2 * c].path, std::string("skycolors:Mars:sky_colors_mars_") + want[c] + ".bmp");
        EXPECT_EQ(loads[2 * c + 1].path, std::string("skycolors:Mars:light_colors_mars_") + want[c] + ".bmp");
    }
    // a picture too small or missing: one message naming it, and the clean
    // condition's table in its place
    render_calls_reset();
    env.planet = 0;
    std::memset(ren.raw_sky_256, 7, sizeof ren.raw_sky_256);
    fake_pictures(64, 512, 1, {"skycolors:Earth:light_colors_earth_misty.bmp"});
    init_world_rendering(3);
    EXPECT_EQ(ren.raw_sky_256[4][15][63][15][2], 1) << "read anew";
    EXPECT_EQ(ren.raw_sun_amb[1][300][2], ren.raw_sun_amb[0][300][2]) << "the clean light for the misty one";
    ASSERT_EQ(render_calls.messages.size(), 1u);
    EXPECT_EQ(render_calls.messages[0][0], "Could not read a light colour picture!");
    EXPECT_EQ(render_calls.messages[0][1], "skycolors:Earth:light_colors_earth_misty.bmp");
    fake_pictures(63, 512, 1);
    init_world_rendering(3);
    EXPECT_EQ(ren.raw_sky_256[3][15][62][15][0], 150) << "63 columns are too few for a sky: plain colours";
    EXPECT_FLOAT_EQ(ren.raw_sun_amb[0][0][0], 3.0f / 255.0f) << "a light picture needs 34 columns";
    fake_pictures(64, 511, 1);
    init_world_rendering(3);
    EXPECT_FLOAT_EQ(ren.raw_sun_amb[1][0][0], 0.45f) << "a light picture needs 512 rows: plain colours";
    EXPECT_EQ(ren.raw_sky_256[2][15][63][15][0], 63) << "a sky needs only 256 rows";
    EXPECT_EQ(render_calls.messages.size(), 10u) << "each file once";
}

// The real readers on the bundled pictures' folder: a picture cut short is
// shown once by name, and the clean condition's colours or plain ones stand
// in; the sky is never black.
TEST_F(RenderLoadTest, ColourPicturesCutShort)
{
    render_load_calls.record = false;
    render_calls_reset();
    app_path = dir_;  // the pictures' full paths lie outside the program folder
    fs::create_directories(dir_ + "bitmaps/skycolors/Earth");
    const auto make = [&](const char* name, int dx, int dy, unsigned char v, int cut) {
        std::memset(scratch_array, v, size_t(dx) * size_t(dy) * 3);
        const std::string path = dir_ + "bitmaps/skycolors/Earth/" + name;
        OGL_make_bmp(path, dx, dy);
        if (cut > 0) fs::resize_file(path, std::uintmax_t(cut));
    };
    for (const char* c : {"clean", "misty", "foggy", "hialt", "ocast"}) {
        const bool cut = std::strcmp(c, "misty") == 0;
        make(("sky_colors_earth_" + std::string(c) + ".bmp").c_str(), 64, 256, 200, cut ? 54 + 64 * 3 * 100 : 0);
        make(("light_colors_earth_" + std::string(c) + ".bmp").c_str(), 36, 512, 100, cut ? 54 + 36 * 3 * 511 : 0);
    }
    init_world_rendering(3);
    const auto& said = render_calls.messages;
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0][0], "Could not read a sky colour picture!");
    EXPECT_NE(said[0][1].find("sky_colors_earth_misty.bmp"), std::string::npos) << said[0][1];
    EXPECT_EQ(said[0][2].rfind("Bitmap is cut short!", 0), 0u) << said[0][2];
    EXPECT_EQ(said[1][0], "Could not read a light colour picture!");
    EXPECT_NE(said[1][1].find("light_colors_earth_misty.bmp"), std::string::npos) << said[1][1];
    for (int c = 0; c < 5; c++) {
        SCOPED_TRACE(c);
        EXPECT_EQ(ren.raw_sky_256[c][15][63][15][0], win_gamma[200]);
        EXPECT_FLOAT_EQ(ren.raw_cld_lgt[c][511][1], float(win_gamma[100]) / 255.0f);
    }
    // the clean pictures cut short too: plain colours for them and the misty ones
    make("sky_colors_earth_clean.bmp", 64, 256, 200, 54 + 10);
    make("light_colors_earth_clean.bmp", 36, 512, 100, 54 + 10);
    init_world_rendering(3);
    EXPECT_EQ(said.size(), 4u) << "the misty pictures are not shown again";
    for (int c = 0; c < 5; c++) {
        SCOPED_TRACE(c);
        if (c > 1) {
            EXPECT_EQ(ren.raw_sky_256[c][15][63][15][0], win_gamma[200]);
            continue;
        }
        int sum = 0;
        for (int f = 0; f < 16; f++) sum += ren.raw_sky_256[c][f][0][0][0] + ren.raw_sky_256[c][f][0][0][2];
        EXPECT_GT(sum, 16 * 200) << "plain colours, not black";
        EXPECT_GT(ren.raw_sun_amb[c][0][0] + ren.raw_sun_dir[c][0][0], 0.5f);
    }
}

// ---- borders -------------------------------------------------------------------

TEST_F(RenderLoadTest, BorderMaskIndex)
{
    const int t = 4, u = 9;
    const struct {
        int c[4];
        int want;
    } cases[] = {
        {{u, u, u, u}, 0},
        {{t, t, t, t}, 0},
        {{t, u, u, t}, 1},
        {{t, t, u, u}, 2},
        {{u, t, t, u}, 3},
        {{u, u, t, t}, 4},
        {{u, u, t, u}, 5},
        {{u, u, u, t}, 6},
        {{t, u, u, u}, 7},
        {{u, t, u, u}, 8},
        {{t, t, u, t}, 9},
        {{t, t, t, u}, 10},
        {{u, t, t, t}, 11},
        {{t, u, t, t}, 12},
        {{u, t, u, t}, 13},
        {{t, u, t, u}, 14},
    };
    for (const auto& c : cases)
        EXPECT_EQ(border_which_index(c.c[0], c.c[1], c.c[2], c.c[3], t), c.want)
            << c.c[0] << c.c[1] << c.c[2] << c.c[3];
    EXPECT_EQ(border_which_index(t, u, t, u, u), 13);
}

TEST_F(RenderLoadTest, BorderRegionFolders)
{
    for (const char* d : {"-90+90 -180+180", "+30+50 -130-100", "+40+60 -130-100", "+30+50 -100-070",
                          "water -90+90 -180+180", "+3x+50 -130-100"})
        fs::create_directories(dir_ + "bitmaps/terrain/" + d);
    put("bitmaps/terrain/land_use.txt");
    stl.tex_path[3] = "terrain:-90+90 -180+180:grass0_000";
    const struct {
        float lat, lon;
        const char* folder;
    } cases[] = {
        {35.0f, -120.0f, "+30+50 -130-100"},
        {50.0f, -130.0f, "+30+50 -130-100"},  // edges belong
        {45.0f, -110.0f, "+30+50 -130-100"},  // equal areas: the first listed (names sorted)
        {55.0f, -110.0f, "+40+60 -130-100"},
        {35.0f, -100.0f, "+30+50 -100-070"},
        {35.0f, -90.0f, "+30+50 -100-070"},
        {10.0f, 10.0f, "-90+90 -180+180"},
        {50.1f, -130.0f, "+40+60 -130-100"},
        {30.0f, -130.1f, "-90+90 -180+180"},
    };
    for (const auto& c : cases) {
        std::string tex, b1, b2, b3, b4;
        border_get_tex_paths(3, &tex, &b1, &b2, &b3, &b4, c.lat, c.lon);
        const std::string p = std::string("terrain:") + c.folder + ":grass0_000";
        EXPECT_EQ(tex, p + ".bmp") << c.lat << " " << c.lon;
        EXPECT_EQ(b1, p + "_C1.bmp");
        EXPECT_EQ(b4, p + "_C4.bmp");
    }
    ren_editor = 1;
    std::string tex, b1, b2, b3, b4;
    border_get_tex_paths(3, &tex, &b1, &b2, &b3, &b4, 35.0f, -120.0f);
    ren_editor = 0;
    EXPECT_EQ(tex, "terrain:-90+90 -180+180:grass0_000.bmp") << "the editor searches no folders";
}

TEST_F(RenderLoadTest, LandBridge)
{
    for (auto& col : landuse)
        for (auto& v : col) v = 1;
    for (auto& col : ter_body_id)
        for (auto& v : col) v = 0;
    for (int i = 0; i < 2; i++)
        for (int j = 0; j < 2; j++) landuse[i][j] = 14;                  // 4 points: 4/9
    for (int i = 9; i <= 11; i++) landuse[i][10] = landuse[i][11] = 15;  // 6 of 9 at (10, 10)
    const struct {
        int i, j, which, body;
        bool want;
    } cases[] = {
        {0, 0, 13, 0, false},
        {10, 10, 13, 0, true},
        {10, 10, 14, 4, true},
        {10, 10, 12, 0, false},
        {10, 10, 13, 3, false},
        {50, 50, 13, 2, true},
        {50, 50, 13, 6, true},
        {50, 50, 14, 1, true},
        {50, 50, 14, 5, true},
        {50, 50, 14, 2, false},
        {50, 50, 13, 0, false},
    };
    for (const auto& c : cases) {
        ter_body_id[c.i][c.j] = char(c.body);
        EXPECT_EQ(border_is_land_bridge(c.i, c.j, c.which), c.want) << c.i << " " << c.which << " " << c.body;
    }
}

// ---- stage 4 -------------------------------------------------------------------

class RegionLoadTest : public RenderLoadTest {
protected:
    void SetUp() override
    {
        RenderLoadTest::SetUp();
        if (IsSkipped()) return;
        for (int i = 0; i < 451; i++)
            for (int j = 0; j < 401; j++) {
                planexyz[i][j][0] = 100.0f * float(i);
                planexyz[i][j][1] = 0.0f;
                planexyz[i][j][2] = -100.0f * float(j);
                landuse[i][j] = 1;
                ter_body_id[i][j] = 0;
            }
        ren.num_land_texes = 21;
        for (int c = 0; c < REN_LANDUSE_CODES; c++) ren.tex_of_use[c] = c < 21 ? c : 1;
        for (int t = 0; t < 21; t++) stl.tex_path[t] = "terrain:-90+90 -180+180:tex" + std::to_string(t);
        ren.tex_is_water[14] = ren.tex_is_water[15] = 1;
        fs::create_directories(dir_ + "bitmaps/terrain/-90+90 -180+180");
        flt[0].dob_lat = 35.0;
        flt[0].dob_lon = -120.0;
        mnw.tex_res = 0;
        // textures 256 x 128; mask pictures 256 x 256 whose alpha tells the
        // picture (1 ... 4) and the quarter
        render_load_calls.texbmp = [](const render_load_texbmp& l) {
            if (l.path.find("tex13") != std::string::npos) return 0;
            if (l.type == -100) {
                ren.tex_dx_tot[l.index] = 256.0f, ren.tex_dy_tot[l.index] = 128.0f;
                ren.tex_vram[l.index] = 1;
                return 1;
            }
            const int pic = l.path[l.path.size() - 5] - '0';
            ren.tex_dx_tot[l.index] = ren.tex_dy_tot[l.index] = 256.0f;
            for (int y = 0; y < 256; y++)
                for (int x = 0; x < 256; x++)
                    scratch_array[(y * 256 + x) * 4 + 3] = (unsigned char)(pic * 40 + (x / 128) * 10 + (y / 128));
            return 1;
        };
    }
};

TEST_F(RegionLoadTest, NormalsAndLayers)
{
    planexyz[450][5][1] = 30.0f;  // a step at the last column
    planexyz[7][400][1] = 30.0f;
    planexyz[101][100][1] = 10.0f;  // a slope east of (100, 100)
    auto set = [](int i, int j, int c0, int c1, int c2, int c3) {
        landuse[i][j] = uint16_t(c0), landuse[i][j + 1] = uint16_t(c1);
        landuse[i + 1][j + 1] = uint16_t(c2), landuse[i + 1][j] = uint16_t(c3);
    };
    set(10, 10, 2, 7, 7, 2);
    set(20, 20, 3, 8, 3, 8);
    set(30, 30, 3, 8, 3, 8);
    ter_body_id[30][30] = 3;
    set(40, 40, 14, 15, 15, 14);
    set(50, 50, 14, 20, 20, 14);
    set(60, 60, 5, 5, 5, 1000);
    set(70, 70, 5, 5, 5, 97);
    init_world_rendering(4);

    for (auto ij : {std::array<int, 2>{0, 0}, {200, 200}, {450, 5}, {449, 5}, {7, 400}, {450, 400}}) {
        const float* n = planenrml[ij[0]][ij[1]];
        if (ij[0] == 449) {
            EXPECT_LT(n[0], -0.1f) << "the slope before the last column";
            continue;
        }
        EXPECT_FLOAT_EQ(n[0], 0.0f) << ij[0] << " " << ij[1];
        EXPECT_FLOAT_EQ(n[1], 1.0f) << ij[0] << " " << ij[1];
        EXPECT_FLOAT_EQ(n[2], 0.0f) << ij[0] << " " << ij[1];
    }
    // rising 10 m over 100 m east, heights x 4: the normal leans west by atan(0.4)
    EXPECT_NEAR(planenrml[100][100][0], -0.4f / std::sqrt(1.16f), 1e-5f);
    EXPECT_NEAR(planenrml[100][100][1], 1.0f / std::sqrt(1.16f), 1e-5f);

    const struct {
        int i;
        int plot;
        uint16_t tex[4], alpha[4];
    } cases[] = {
        {10, 7000, {2, 7, 9999, 9999}, {2, 7100, 9999, 9999}},
        {20, 7000, {3, 8, 8, 9999}, {3, 7119, 7117, 9999}},
        {30, 7000, {3, 8, 8, 9999}, {3, 7124, 7117, 9999}},
        {50, 7000, {14, 20, 9999, 9999}, {14, 7282, 9999, 9999}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.i);
        EXPECT_EQ(PLOT_planetex[c.i][c.i], c.plot);
        for (int k = 0; k < 4; k++) {
            EXPECT_EQ(BORD_planetex[c.i][c.i][k], c.tex[k]) << k;
            EXPECT_EQ(BORD_alphatex[c.i][c.i][k], c.alpha[k]) << k;
        }
    }
    EXPECT_EQ(PLOT_planetex[40][40], 14) << "water is never an overlay";
    EXPECT_EQ(PLOT_planetex[60][60], 5) << "custom codes are never transitions";
    EXPECT_EQ(PLOT_planetex[70][70], 5);
    EXPECT_EQ(PLOT_planetex[61][60], 1000);
    EXPECT_EQ(PLOT_planetex[200][200], 1);
    EXPECT_FLOAT_EQ(ren.tex_tiles[2], 2.0f);
    EXPECT_FLOAT_EQ(ren.tex_tiles[14], 1.0f);
}

// A scenery package's land picture or mask that cannot be read, or a land
// picture the land-use table names that is not there: one message naming
// it, a plain grey texture or an empty mask in its place, and the load goes
// on; the same file is not shown again on a reload.
TEST_F(RegionLoadTest, DamagedLandPicturesShowOnceAndPlainOnesStandIn)
{
    landuse[5][5] = 2;
    landuse[6][6] = 3;
    landuse[7][7] = 4;
    const auto fixture = render_load_calls.texbmp;
    const auto ends = [](const std::string& s, const std::string& e) {
        return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
    };
    render_load_calls.texbmp = [&](const render_load_texbmp& l) {
        if (ends(l.path, ":tex2.bmp") || ends(l.path, ":tex3_C3.bmp")) return -1;
        if (ends(l.path, ":tex4.bmp") || ends(l.path, ":tex4_C1.bmp")) return 0;  // named but not there
        return fixture(l);
    };
    init_world_rendering(4);
    const auto& said = render_calls.messages;
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[0][0], "Could not open land-use texture!");
    EXPECT_EQ(said[0][1], "terrain:-90+90 -180+180:tex2.bmp");
    EXPECT_EQ(said[1][0], "Could not read a land-use border picture!");
    EXPECT_EQ(said[1][1], "terrain:-90+90 -180+180:tex3_C3.bmp");
    EXPECT_EQ(said[2][0], "Could not open land-use texture!");
    EXPECT_EQ(said[2][1], "terrain:-90+90 -180+180:tex4.bmp");

    const auto image = [](int slot, GLenum format, int bytes, int* w) {
        GLint h = 0;
        glBindTexture(GL_TEXTURE_2D, GLuint(slot));
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        std::vector<unsigned char> px(size_t(*w) * size_t(h) * size_t(bytes));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        if (!px.empty()) glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    int w = 0;
    const std::vector<unsigned char> land = image(2, GL_RGB, 3, &w);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(land, std::vector<unsigned char>(land.size(), 128)) << "plain grey";
    // the damaged mask picture (3) cuts the first four masks of texture 3 empty;
    // the next picture's masks are whole
    for (int k = 0; k < 4; k++) {
        const std::vector<unsigned char> mask = image(7000 + 14 * 3 + k, GL_ALPHA, 1, &w);
        EXPECT_EQ(w, 1) << k;
        EXPECT_EQ(mask, std::vector<unsigned char>(mask.size(), 0)) << k;
    }
    const std::vector<unsigned char> next = image(7000 + 14 * 3 + 4, GL_ALPHA, 1, &w);
    EXPECT_EQ(w, 128);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next[0], 2 * 40);

    // a reload of the same pictures shows nothing new
    mnw.tex_res = 1;
    init_world_rendering(4);
    EXPECT_EQ(said.size(), 3u);
}

TEST_F(RegionLoadTest, TexturesMasksAndReloads)
{
    landuse[5][5] = 2;
    landuse[6][6] = 14;
    stl.tex_path[1] = "terrain:elsewhere:tex1";  // no regional variants
    init_world_rendering(4);
    auto& loads = render_load_calls.loads;
    std::set<int> textures;
    for (const auto& l : loads)
        if (l.type == -100) textures.insert(l.index);
    EXPECT_EQ(textures, (std::set<int>{1, 2})) << "present land textures only, no water";
    // the fourteen masks of texture 2: picture and quarter by slot
    const struct {
        int pic, qi, qj;
    } masks[14] = {{3, 0, 0}, {3, 0, 1}, {3, 1, 1}, {3, 1, 0}, {2, 0, 0}, {2, 0, 1}, {2, 1, 1}, {2, 1, 0}, {1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}, {4, 0, 0}, {4, 1, 0}};
    std::vector<unsigned char> px(128 * 128);
    for (int k = 1; k <= 14; k++) {
        const int slot = 7000 + 14 * 2 + k - 1;
        SCOPED_TRACE(slot);
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, GLuint(slot));
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        EXPECT_EQ(w, 128);
        EXPECT_EQ(h, 128);
        if (w != 128 || h != 128) continue;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, px.data());
        const int want = masks[k - 1].pic * 40 + masks[k - 1].qi * 10 + masks[k - 1].qj;
        EXPECT_EQ(px[0], want);
        EXPECT_EQ(px[127 * 128 + 127], want);
    }
    // nothing changed: no loads; a resolution change reloads all
    loads.clear();
    init_world_rendering(4);
    EXPECT_TRUE(loads.empty());
    mnw.tex_res = 1;
    init_world_rendering(4);
    EXPECT_EQ(loads.size(), 2u * 5u);
    // a new regional folder at the aircraft: its textures only
    loads.clear();
    fs::create_directories(dir_ + "bitmaps/terrain/+30+50 -130-100");
    init_world_rendering(4);
    ASSERT_EQ(loads.size(), 5u);
    EXPECT_EQ(loads[0].path, "terrain:+30+50 -130-100:tex2.bmp");
    EXPECT_EQ(loads[1].path, "terrain:+30+50 -130-100:tex2_C3.bmp");
    EXPECT_EQ(loads[4].path, "terrain:+30+50 -130-100:tex2_C4.bmp");
    // a land texture the table names that is not there: named once, a
    // plain one stands in, and the load goes on
    landuse[7][7] = 13;
    const std::size_t before = render_calls.messages.size();
    init_world_rendering(4);
    ASSERT_EQ(render_calls.messages.size(), before + 1);
    EXPECT_EQ(render_calls.messages.back()[0], "Could not open land-use texture!");
    EXPECT_EQ(render_calls.messages.back()[1], "terrain:+30+50 -130-100:tex13.bmp");
    int w = 0;
    glBindTexture(GL_TEXTURE_2D, 13);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    EXPECT_GT(w, 0) << "no plain texture in its place";
}

}  // namespace
