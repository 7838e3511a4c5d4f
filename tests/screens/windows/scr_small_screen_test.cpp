// The set-up screens on a screen smaller than the interface's 1024 x 768:
// at 800 x 600 the interface is drawn at 0.78 of its size, its glyphs
// filtered down, and what the user reads must still stand apart: the points
// of "..." are three, and the rows of the airport list do not run into each
// other. Drawn with the bundled interface image and English text table, and
// read from the frame's pixels.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "aviora_paths.h"
#include "records/rec_navdb.h"
#include "tests/platform/ink_frame.h"
#include "tests/screens/scr_harness.h"

namespace {

constexpr int screen_w = 800, screen_h = 600;

class SmallScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_texts_.assign(std::begin(stl.text), std::end(stl.text));
        kept_paths_ = {app_path, men_path, txt_path, bmp_path};
        kept_lang_ = mnw.lang;
        ASSERT_TRUE(ogl_2d_setup(screen_w, screen_h));
        const std::string app = std::string(AVIORA_APP_DIR) + "/";
        app_path = app;
        men_path = app + "Resources:menus:";
        txt_path = app + "Resources:text:";
        bmp_path = app + "Resources:bitmaps:";
        for (std::string& t : stl.text) t.clear();
        mnw.lang = 0;
        MACIBM_load_lang(MACIBM_lang_file_name(APP_SIMULATOR));
        ASSERT_FALSE(stl.text[385].empty()) << "no English text table in " << AVIORA_APP_DIR;
        ASSERT_TRUE(OGL_texbmp(-100, OGL_TEX_INTERFACE, -110, "interface.png"));
        // the interface fitted to the 800 x 600 window, as the start-up fits it
        kept_res_ = {mnw.x_res_now, mnw.y_res_now};
        mnw.x_res_now = screen_w;
        mnw.y_res_now = screen_h;
        MACIBM_interface_scale();
        ASSERT_LT(mnw.xy_scale, 0.8f);
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        mnw.win_x = mnw.win_y = 0.0f;
        for (int c = 0; c < 94; c++) OGL_assigncolor(c, 1.0f, 1.0f, 1.0f);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override
    {
        std::copy(kept_texts_.begin(), kept_texts_.end(), std::begin(stl.text));
        app_path = kept_paths_[0];
        men_path = kept_paths_[1];
        txt_path = kept_paths_[2];
        bmp_path = kept_paths_[3];
        mnw.lang = kept_lang_;
        mnw.x_res_now = kept_res_[0];
        mnw.y_res_now = kept_res_[1];
        MACIBM_interface_scale();
        vec_apt.clear();
    }
    // The pixel column or row of an interface unit.
    static int px(float units) { return (int)(units * mnw.xy_scale); }

    std::vector<std::string> kept_texts_;
    std::array<std::string, 4> kept_paths_;
    std::array<int, 2> kept_res_{};
    int kept_lang_ = 0;
};

// "Starting up, please wait...": after the last word, three marks.
TEST_F(SmallScreen, TheThreePointsOfAnEllipsisStandApart)
{
    const std::string& text = stl.text[385];
    ASSERT_GE(text.size(), 3u);
    ASSERT_EQ(text.substr(text.size() - 3), "...");
    const float x = 100.0f, y = 300.0f;
    OGL_string(BTN_COL_LABEL, x, y, text, 9999.0f, OGL_FONT_PROP);
    const float word_end = x + str_dx(text.substr(0, text.size() - 3));
    const ink_frame f = ink_read(px(word_end), px(y - 4.0f), px(str_dx("...") + 4.0f) + 2, px(14.0f));
    const std::vector<ink_mark> marks = ink_marks(f);
    EXPECT_EQ(marks.size(), 3u) << "the points after \"" << text.substr(0, text.size() - 3) << "\"";
}

// Twenty-one airports whose names have capitals, ascenders and descenders
// ("Gypsy", "Big Spring", "Hay"): between each row and the next a pixel row
// with no ink.
TEST_F(SmallScreen, AirportListRowsStandApart)
{
    vec_apt.clear();
    const char* names[] = {"Gypsy Gap", "Big Spring", "Hay Valley", "Kingsbury", "Yoppy Jig", "Pegg Lodge",
                           "Jaggy Hill"};
    for (int i = 0; i < 41; i++) {
        vec_apt_struct a = zero_apt;
        a.apt_type = 1;
        a.apt_name = names[i % 7];
        std::strcpy(a.apt_id, "KGYP");
        vec_apt.push_back(a);
    }
    int ctr = 20, hil = -1;
    char typed[8] = "";
    mnw.mx = mnw.my = -1000.0f;
    const float x = 200.0f, y = 384.0f;
    BTN_big_name_list(BTN_LIST_AIRPORTS, x, y, &ctr, &hil, 0, (int)vec_apt.size() - 1, typed);
    // The bands of pixel rows with ink in the names' column between y0 and
    // y1 (units): each is one row of names, no taller than one row's letters
    // (ten units from the descenders' feet to the capitals' tops), with a
    // clear pixel row before the next. The selected row's frame lies
    // between the two parts read.
    int rows_seen = 0, tallest = 0, gap_least = 1000;
    for (const auto& part : {std::pair<float, float>{y - 108.0f, y - 7.0f}, {y + 8.0f, y + 108.0f}}) {
        const ink_frame f = ink_read(px(x + 20.0f), px(part.first), px(200.0f), px(part.second - part.first));
        std::vector<int> lit_rows(f.h, 0);
        for (int r = 0; r < f.h; r++)
            for (int c = 0; c < f.w; c++) lit_rows[r] |= f.lit(f.x0 + c, f.y0 + r, 96);
        int height = 0, gap = -1;
        for (int r = 0; r <= f.h; r++) {
            if (r < f.h && lit_rows[r]) {
                if (height == 0 && gap >= 0) gap_least = std::min(gap_least, gap);
                height++;
                continue;
            }
            if (height > 0) {
                rows_seen++;
                tallest = std::max(tallest, height);
                gap = 0;
            }
            height = 0;
            if (gap >= 0) gap++;
        }
    }
    EXPECT_GE(rows_seen, 14) << "rows of names seen apart";
    EXPECT_GE(gap_least, 1) << "pixel rows between two rows of names";
}

}  // namespace
