// The light single's 2-D panel in the forward cockpit view, end to end: the
// instrument faces (pictures made here, one flat colour per slot, under the
// names the bundled art uses) come out at their slots on the screen.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "platform/platform.h"
#include "render/render.h"
#include "tests/e2e/flight_harness.h"
#include "tests/platform/bitmap_test_support.h"

namespace {

const char* kLightSingle = "Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf";
constexpr int kFace = 48;   // face pictures kFace x kFace pixels

std::array<unsigned char, 3> face_colour(int slot)
{
    return {(unsigned char)(40 + (slot * 53) % 200), (unsigned char)(30 + (slot * 97) % 200),
            (unsigned char)(60 + (slot * 31) % 180)};
}

// A picture in place of the bundled one (or of none), at a ':'-separated path.
void put_face(std::string path, std::array<unsigned char, 3> c)
{
    set_dir_chars(&path);
    std::filesystem::remove(path);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    bmp_test::write_png_rgba(path, kFace, kFace, true,
                             [&](int, int) { return std::array<unsigned char, 4>{c[0], c[1], c[2], 255}; });
}

TEST(PanelScreenshot, LightSingleFacesAtTheirSlots)
{
    ASSERT_TRUE(fh_start()) << "no window";
    ASSERT_TRUE(fh_choose_aircraft(kLightSingle));
    std::vector<int> slots;
    for (int i = 0; i < VEH_INS; i++)
        if (veh[0].ins_type[i] >= 0) slots.push_back(i);
    ASSERT_FALSE(slots.empty());
    // one face per instrument type; a type shown twice keeps its first slot's colour
    std::vector<int> coloured(INS_PATHS, -1);
    for (int i : slots) {
        const int t = veh[0].ins_type[i];
        if (coloured[t] < 0) {
            coloured[t] = i;
            put_face(bmp_path + ins_path[t], face_colour(i));
        }
    }
    ASSERT_TRUE(fh_choose_aircraft(kLightSingle)) << "loads the faces";
    ren.view_menu_TYPE = 1500;
    for (int k = 0; k < 3; k++) fh_frame();
    ASSERT_EQ(ren.view_type_act, 1500);

    // one more frame's scene, read before the buffers swap
    WORLD_scene_all_cases();
    glReadBuffer(GL_BACK);
    std::vector<unsigned char> px(1024 * 768 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    for (int i : slots) {
        const int t = veh[0].ins_type[i];
        const auto want = face_colour(coloured[t]);
        const float s = mnw.xy_scale;
        const int cx = (int)std::lround(mnw.x_off + veh[0].ins_x[i] * s);
        const int cy = (int)std::lround(mnw.y_off + (veh[0].ins_y[i] - mnw.look_up) * s);
        // the inner part of the face, clear of its edges
        int good = 0, all = 0;
        for (int y = cy - kFace / 4; y < cy + kFace / 4; y++)
            for (int x = cx - kFace / 4; x < cx + kFace / 4; x++) {
                if (x < 0 || y < 0 || x >= 1024 || y >= 768) continue;
                const unsigned char* p = &px[((size_t)y * 1024 + x) * 3];
                all++;
                if (std::abs(p[0] - want[0]) <= 8 && std::abs(p[1] - want[1]) <= 8 && std::abs(p[2] - want[2]) <= 8)
                    good++;
            }
        ASSERT_GT(all, 0) << "slot " << i << " off the screen";
        EXPECT_GE(good, all * 95 / 100) << "slot " << i << " type " << t << " at (" << cx << ", " << cy << ")";
    }
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
}

}  // namespace
