// Movie recording on a real context: take files and their numbering, the
// frame rate and the sample durations as a standard reader (ffprobe) finds
// them in the file, the stop guard, finishing at shutdown, and what part of
// the screen the frames show.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/platform/ogl_feedback.h"

namespace fs = std::filesystem;

namespace {

// What ffprobe reads from a movie file (every frame decoded).
struct probe_t {
    std::string codec, tag, time_base;
    int width = 0, height = 0, frames = -1;
    std::vector<int> durations;  // per packet, in time-base units
};

probe_t probe(const std::string& path)
{
    const std::string cmd =
        "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
        "stream=codec_name,codec_tag_string,width,height,time_base,nb_read_frames:packet=duration "
        "-of default=nw=1 '" +
        path + "' 2>&1";
    probe_t p;
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return p;
    char line[512];
    while (fgets(line, sizeof line, f)) {
        std::string l(line);
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
        const auto eq = l.find('=');
        if (eq == std::string::npos) continue;
        const std::string k = l.substr(0, eq), v = l.substr(eq + 1);
        if (k == "codec_name") p.codec = v;
        if (k == "codec_tag_string") p.tag = v;
        if (k == "time_base") p.time_base = v;
        if (k == "width") p.width = std::stoi(v);
        if (k == "height") p.height = std::stoi(v);
        if (k == "nb_read_frames") p.frames = std::stoi(v);
        if (k == "duration") p.durations.push_back(std::stoi(v));
    }
    pclose(f);
    return p;
}

// Fills window pixels [x0, x1) x [y0, y1) (origin lower left) with a colour
// and presents the frame.
struct fill_t {
    int x0, y0, x1, y1;
    float r, g, b;
};
void show(int w, int h, const std::vector<fill_t>& fills)
{
    gl_test_pixel_space(w, h);
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    glDisable(GL_CULL_FACE);
    for (const fill_t& f : fills) {
        glColor3f(f.r, f.g, f.b);
        glRecti(f.x0, f.y0, f.x1, f.y1);
    }
    glEnable(GL_CULL_FACE);
    OGL_sbuf();
}

class Movie : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ogl_2d_setup(1024, 768));
        MACIBM_align_buffers();
        dir_ = fs::absolute("movie_" + std::string(::testing::UnitTest::GetInstance()
                                                       ->current_test_info()
                                                       ->name()))
                   .string();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        MACIBM_set_paths(dir_ + "/", APP_SIMULATOR);
        stl.movie_entered_name = "untitled";
        stl.movie_entered_path = "untitled";
        mnw.movie_take = 0;
        mnw.movie_in_prog = 0;
        mnw.movie_dx = 320;
        mnw.movie_dy = 240;
        mnw.movie_framerate = 20.0f;
        mnw.real_time = 5.0f;
        MOV_init();
        ASSERT_EQ(mnw.has_QT_movie, 1);
    }
    void TearDown() override
    {
        MOV_close();
        fs::remove_all(dir_);
        ogl_2d_setup(1024, 768);
    }

    std::string take(int n) const { return dir_ + "/untitled take-" + std::to_string(n) + ".mov"; }

    // Passes dt seconds apart, each showing a frame and offering it.
    void passes(int n, float dt)
    {
        for (int i = 0; i < n; i++) {
            mnw.real_time += dt;
            show(1024, 768, {{0, 0, 1024, 768, 0.2f, 0.4f, 0.6f}});
            MOV_addframe();
        }
    }

    std::string dir_;
};

TEST_F(Movie, TakesHoldTheirFramesAtTheFrameRate)
{
    MOV_toggle();
    ASSERT_EQ(mnw.movie_in_prog, 1);
    EXPECT_EQ(stl.movie_actual_path, take(1));
    EXPECT_TRUE(fs::exists(take(1)));

    passes(20, 0.04f);  // every second pass adds a frame of 0.08 s
    mnw.real_time += 0.5f;
    MOV_toggle();
    EXPECT_EQ(mnw.movie_in_prog, 0);

    const probe_t p = probe(take(1));
    EXPECT_EQ(p.codec, "mjpeg");
    EXPECT_EQ(p.tag, "jpeg");
    EXPECT_EQ(p.time_base, "1/600");
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(p.height, 240);
    EXPECT_EQ(p.frames, 10);
    EXPECT_EQ(p.durations, std::vector<int>(10, 48));

    // The next take lies beside the first, in the size now set; a stop within
    // its first second is ignored, a long pause counts as 0.1 s.
    mnw.movie_dx = 160;
    mnw.movie_dy = 200;
    MOV_toggle();
    EXPECT_EQ(stl.movie_actual_path, take(2));
    passes(1, 0.06f);
    MOV_toggle();
    EXPECT_EQ(mnw.movie_in_prog, 1);
    passes(1, 3.0f);
    passes(1, 0.01f);  // too soon for a frame
    passes(1, 0.1f);   // 0.11 s since the last frame, counted as 0.1 s
    MOV_toggle();
    EXPECT_EQ(mnw.movie_in_prog, 0);
    const probe_t q = probe(take(2));
    EXPECT_EQ(q.width, 160);
    EXPECT_EQ(q.height, 200);
    EXPECT_EQ(q.frames, 3);
    EXPECT_EQ(q.durations, (std::vector<int>{36, 60, 60}));
    EXPECT_EQ(probe(take(1)).frames, 10);

    // A new output file starts again at take 1.
    mnw.movie_take = 0;
    stl.movie_entered_path = dir_ + "/other";
    MOV_toggle();
    EXPECT_EQ(stl.movie_actual_path, dir_ + "/other take-1.mov");
    passes(1, 1.5f);
    MOV_toggle();
    EXPECT_EQ(probe(dir_ + "/other take-1.mov").frames, 1);
}

TEST_F(Movie, ANewSessionTakesTheNextFreeNumber)
{
    // Takes 1 and 2 of an earlier session; the counter starts again at 0.
    const std::string old_bytes = "an earlier take";
    for (int n : {1, 2}) {
        std::ofstream old(take(n), std::ios::binary);
        old << old_bytes;
    }
    MOV_toggle();
    passes(1, 1.5f);
    MOV_toggle();
    EXPECT_EQ(stl.movie_actual_path, take(3));
    EXPECT_EQ(probe(take(3)).frames, 1);
    for (int n : {1, 2}) EXPECT_EQ(fs::file_size(take(n)), old_bytes.size()) << "take " << n;
}

TEST_F(Movie, QuitInTheFirstSecondLeavesAPlayableFile)
{
    MOV_toggle();
    passes(1, 0.02f);  // no frame added yet
    MOV_close();       // the shutdown
    EXPECT_EQ(mnw.movie_in_prog, 0);
    const probe_t p = probe(take(1));
    EXPECT_EQ(p.codec, "mjpeg");
    EXPECT_EQ(p.frames, 1);
    ASSERT_EQ(p.durations.size(), 1u);
    EXPECT_EQ(p.durations[0], 12);
}

TEST_F(Movie, FramesShowTheLowerLeftOfTheScreenUpright)
{
    const struct {
        int w, h;
        std::vector<fill_t> fills;
        // expected colour of the frame's top rows and bottom rows
        unsigned char top[3], bottom[3];
    } cases[] = {
        // 1280 x 1024: only the lower-left 1024 x 1024 (red) is recorded
        {1280, 1024, {{0, 0, 1024, 1024, 1, 0, 0}, {1024, 0, 1280, 1024, 0, 1, 0}}, {255, 0, 0}, {255, 0, 0}},
        // 800 x 600: all of it, the top half (white) at the top of the frame
        {800, 600, {{0, 0, 800, 300, 0, 0, 0}, {0, 300, 800, 600, 1, 1, 1}}, {255, 255, 255}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(gl_test_context(c.w, c.h));
        MOV_toggle();
        mnw.real_time += 0.1f;
        show(c.w, c.h, c.fills);
        MOV_addframe();
        // The frame as it went to the file: A (a copy of R), R, G, B, rows top down.
        int wrong_top = 0, wrong_bottom = 0;
        for (int row : {0, 1, 100, 238, 239}) {
            const bool top = row < 120;
            for (int x = 0; x < 320; x++) {
                const unsigned char* p = scratch_array + (row * 320 + x) * 4;
                const unsigned char* want = top ? c.top : c.bottom;
                if (p[0] != want[0] || p[1] != want[0] || p[2] != want[1] || p[3] != want[2])
                    (top ? wrong_top : wrong_bottom)++;
            }
        }
        EXPECT_EQ(wrong_top, 0) << c.w << " x " << c.h;
        EXPECT_EQ(wrong_bottom, 0) << c.w << " x " << c.h;
        mnw.real_time += 1.0f;
        MOV_toggle();
    }
}

}  // namespace
