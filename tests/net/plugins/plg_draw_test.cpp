// What plug-ins draw through the callbacks, read back from a real OpenGL
// context (run under Xvfb).
#include "tests/net/plugins/plg_fixture.h"

#include "tests/platform/gl_env.h"

namespace {

class PlgDrawTest : public PlgTest {
public:
    void SetUp() override
    {
        PlgTest::SetUp();
        if (!gl_test_context(640, 480)) GTEST_SKIP() << "no OpenGL context";
        gl_test_pixel_space(640, 480);
        glDisable(GL_DEPTH_TEST);
        ren.current_alpha = 1.0f;  // no fade
        col_rgb[15][0] = col_rgb[15][1] = col_rgb[15][2] = 0.0f;
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    static int grey(int x, int y)
    {
        unsigned char rgb[3];
        gl_test_pixel(x, y, rgb);
        return rgb[0];
    }
};

TEST_F(PlgDrawTest, TheExampleItemSwitchesItsDarkBox)
{
    install("avpm_example");
    start();
    AVPDoDrawingHook(18);
    EXPECT_EQ(grey(25, 205), 255);  // switched off: nothing drawn
    AVPHandleMenu(-(1220 * 100 + 2));
    AVPDoDrawingHook(18);
    EXPECT_LT(grey(25, 205), 200);   // inside the box, below its text
    EXPECT_EQ(grey(330, 205), 255);  // beside it
}

TEST_F(PlgDrawTest, TextureIdsStartAt9142AndSkipTheUsedOnes)
{
    GLuint used = 9143;
    glBindTexture(GL_TEXTURE_2D, used);  // makes 9143 a texture
    glBindTexture(GL_TEXTURE_2D, 0);
    int32_t ids[3];
    AVGenerateTextureIDs(ids, 3);
    EXPECT_EQ(ids[0], 9142);
    EXPECT_EQ(ids[1], 9144);
    EXPECT_EQ(ids[2], 9145);
    int32_t again[1];
    AVGenerateTextureIDs(again, 1);  // nothing bound since: the same first id
    EXPECT_EQ(again[0], 9142);
    glDeleteTextures(1, &used);
}

}  // namespace
