// The OpenGL state cache and the colour helpers, on a real context.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "tests/platform/ogl_feedback.h"

namespace {

struct rgba {
    float r, g, b, a;
};

// Reads the colour back from OpenGL itself, so a helper that only remembered a colour without
// passing it on would be caught.
rgba current_color()
{
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    return {c[0], c[1], c[2], c[3]};
}

void expect_color(rgba c, float r, float g, float b, float a, const char* what)
{
    EXPECT_NEAR(c.r, r, 1e-5) << what;
    EXPECT_NEAR(c.g, g, 1e-5) << what;
    EXPECT_NEAR(c.b, b, 1e-5) << what;
    EXPECT_NEAR(c.a, a, 1e-5) << what;
}

// Bindings are kept per texture unit, so the unit has to be selected before the query. Unit 0 is
// active on return, whichever was active before. The -1 cannot be mistaken for 0, which means no
// texture.
GLint bound_texture(int unit)
{
    glActiveTextureARB(GL_TEXTURE0_ARB + unit);
    GLint name = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    return name;
}

// OpenGL reports the unit as an enum counted from GL_TEXTURE0_ARB; the subtraction turns it into
// an index from 0.
GLint active_unit()
{
    GLint u = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &u);
    return u - GL_TEXTURE0_ARB;
}

// The GL_TEXTURE_2D switch also belongs to a unit, so this selects, asks and goes back to unit 0
// as bound_texture does.
bool unit_textured(int unit)
{
    glActiveTextureARB(GL_TEXTURE0_ARB + unit);
    const bool on = glIsEnabled(GL_TEXTURE_2D);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    return on;
}

class OglState : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running without a usable context. Entries 38
    // and 39 get the same colour on purpose: a difference between them in the lighting test can
    // then come only from the index.
    void SetUp() override
    {
        ASSERT_TRUE(ogl_2d_setup());
        ASSERT_NE(HL_glActiveTextureARB, nullptr);
        OGL_assigncolor(5, 0.2f, 0.4f, 0.6f);
        OGL_assigncolor(38, 0.8f, 0.6f, 0.4f);
        OGL_assigncolor(39, 0.8f, 0.6f, 0.4f);
        OGL_assigncolor(43, 0.25f, 0.5f, 0.75f);
    }
    // These globals outlive a test, and googletest calls TearDown even after a fatal assertion, so
    // the neutral values are put back here and not at the end of each test.
    void TearDown() override
    {
        ren.current_alpha = 1.0f;
        ren.night_vision_on = 0;
        display_companion = 0;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    }
};

}  // namespace

TEST_F(OglState, PaletteColourAtFullAndHalfFade)
{
    // want_a is the fade times the alpha, as in 0.5 x 0.5 = 0.25, except that 1 x 0.995 has to
    // come back as exactly 1. Red, green and blue stay the same in every row.
    struct {
        float fade, a;
        float want_a;
    } cases[] = {
        {1.0f, 1.0f, 1.0f},
        {0.5f, 1.0f, 0.5f},  // the fade factor halves alpha
        {1.0f, 0.5f, 0.5f},
        {1.0f, 0.995f, 1.0f},  // above 0.99 the colour is opaque
        {0.5f, 0.5f, 0.25f},
    };
    for (auto& c : cases) {
        ren.current_alpha = c.fade;
        OGL_setcolorINDEX(5, c.a);
        expect_color(current_color(), 0.2f, 0.4f, 0.6f, c.want_a, "palette 5");
    }
}

TEST_F(OglState, AnOpaquePaletteColourRightAfterATranslucentColourIsOpaque)
{
    // with nothing between them that makes the driver take the colour in
    glColor4f(0.9f, 0.9f, 0.9f, 0.5f);
    // The alpha of 0.5 left by the direct call must not survive: the palette colour has to bring
    // its own alpha of 1.
    OGL_setcolorINDEX(5, 1.0f);
    expect_color(current_color(), 0.2f, 0.4f, 0.6f, 1.0f, "after glColor4f");
    OGL_setcolorRGBA(0.9f, 0.9f, 0.9f, 0.25f, 1);
    OGL_setcolorINDEX(5, 0.995f);
    expect_color(current_color(), 0.2f, 0.4f, 0.6f, 1.0f, "after a translucent RGBA colour");
}

TEST_F(OglState, PanelLightingScalesEntriesUpTo38Only)
{
    // A different factor for each channel would expose swapped channels: 0.8 x 0.5 = 0.4, 0.6 x
    // 0.25 = 0.15, 0.4 x 1 = 0.4.
    r_manual_lighting = 0.5f;
    g_manual_lighting = 0.25f;
    b_manual_lighting = 1.0f;
    OGL_setcolorINDEX(38, 1.0f);
    expect_color(current_color(), 0.4f, 0.15f, 0.4f, 1.0f, "entry 38 is lit");
    OGL_setcolorINDEX(39, 1.0f);
    expect_color(current_color(), 0.8f, 0.6f, 0.4f, 1.0f, "entry 39 is not");
    // The last argument decides: 1 marks a light, which keeps its colour, and 0 lets the panel
    // factors apply as they do to entry 38.
    OGL_setcolorRGBA(0.8f, 0.6f, 0.4f, 0.5f, 1);
    expect_color(current_color(), 0.8f, 0.6f, 0.4f, 0.5f, "a light is never scaled");
    OGL_setcolorRGBA(0.8f, 0.6f, 0.4f, 1.0f, 0);
    expect_color(current_color(), 0.4f, 0.15f, 0.4f, 1.0f, "other RGBA colours are");
}

TEST_F(OglState, NightVisionTurnsColoursGreen)
{
    ren.night_vision_on = 1;
    // Green becomes the sum of the three channels: 0.1 + 0.1 + 0.1 = 0.3, while 0.5 + 0.4 + 0.3 =
    // 1.2 is cut to 1. Red and blue drop to 0.
    struct {
        float r, g, b;
        float want_g;
    } cases[] = {
        {0.5f, 0.4f, 0.3f, 1.0f},  // the sum is limited to 1
        {0.1f, 0.1f, 0.1f, 0.3f},
        {0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (auto& c : cases) {
        OGL_assigncolor(60, c.r, c.g, c.b);
        OGL_setcolorINDEX(60, 1.0f);
        expect_color(current_color(), 0.0f, c.want_g, 0.0f, 1.0f, "palette");
        OGL_setcolorRGBA(c.r, c.g, c.b, 1.0f, 1);
        expect_color(current_color(), 0.0f, c.want_g, 0.0f, 1.0f, "RGBA");
    }
    // The spectrum colour goes through the same conversion, 1 + 0.16 + 0.04 = 1.2 cut to 1, and
    // takes its alpha from the fade.
    ren.current_alpha = 0.5f;
    OGL_spectrum_rgb(0.25f);  // (1, 0.16, 0.04)
    expect_color(current_color(), 0.0f, 1.0f, 0.0f, 0.5f, "spectrum");
}

TEST_F(OglState, CompanionProgramsIgnoreFadeAndNightVision)
{
    // Without the companion flag, entry 5 would come out as green 1 at alpha 0.5, so both settings
    // would show if they leaked through.
    display_companion = 1;
    ren.night_vision_on = 1;
    ren.current_alpha = 0.5f;
    OGL_setcolorINDEX(5, 1.0f);
    expect_color(current_color(), 0.2f, 0.4f, 0.6f, 1.0f, "palette");
    OGL_setcolorRGBA(0.2f, 0.4f, 0.6f, 0.7f, 1);
    expect_color(current_color(), 0.2f, 0.4f, 0.6f, 0.7f, "RGBA");
}

TEST_F(OglState, SpectrumScale)
{
    ren.current_alpha = 0.75f;
    struct {
        float rat, r, g, b;
    } cases[] = {
        {-1.0f, 0.0f, 0.0f, 0.0f},  // below the scale: black
        {0.0f, 0.0f, 0.0f, 0.0f},
        {1.0f / 6.0f, 1.0f, 0.0f, 0.0f},  // a boundary belongs to the upper segment
        {0.25f, 1.0f, 0.16f, 0.04f},
        {0.5f, 1.0f, 1.0f, 0.0f},
        {0.75f, 0.0f, 0.5f, 0.5f},
        {1.0f, 0.8f, 0.0f, 0.8f},
        {7.0f, 0.8f, 0.0f, 0.8f},  // above: violet
    };
    // The alpha is the fade of 0.75 for every ratio, including the black below the scale.
    for (auto& c : cases) {
        OGL_spectrum_rgb(c.rat);
        rgba got = current_color();
        EXPECT_NEAR(got.r, c.r, 1e-5) << c.rat;
        EXPECT_NEAR(got.g, c.g, 1e-5) << c.rat;
        EXPECT_NEAR(got.b, c.b, 1e-5) << c.rat;
        EXPECT_NEAR(got.a, 0.75f, 1e-6) << c.rat;
    }
}

TEST_F(OglState, BindReachesOpenGLOnlyWhenTheUnitChanges)
{
    // Every unit holds no texture, in OpenGL and in the cache alike: two binds
    // each, so that at least one reaches OpenGL whatever the cache held.
    const int units = ren.num_tex_units < 4 ? ren.num_tex_units : 4;
    // All the units are enabled first, because a bind for a unit that is not enabled lands on unit
    // 0.
    OGL_setstate(1, units, 3, 4, 9, 11);
    for (int u = 0; u < units; u++) {
        OGL_bind(1, u);
        OGL_bind(0, u);
    }
    OGL_setstate(1, 1, 3, 4, 9, 11);
    OGL_bind(480, 0);
    EXPECT_EQ(bound_texture(0), 480);
    // Something else binds behind the cache's back: a second OGL_bind of the
    // same texture does not call OpenGL again.
    glBindTexture(GL_TEXTURE_2D, 0);
    // The cache still holds 480 and skips the call, so OpenGL keeps the 0 bound directly above.
    // The bind of 481 differs from the cached name and gets through.
    OGL_bind(480, 0);
    EXPECT_EQ(bound_texture(0), 0);
    OGL_bind(481, 0);
    EXPECT_EQ(bound_texture(0), 481);

    // With one unit enabled a bind for unit 1 lands on unit 0.
    OGL_bind(482, 1);
    EXPECT_EQ(bound_texture(0), 482);
    EXPECT_EQ(bound_texture(1), 0);
}

TEST_F(OglState, BindOnASecondUnitWithTwoUnitsEnabled)
{
    // With a single unit the second bind would replace the first on unit 0.
    if (ren.num_tex_units < 2) GTEST_SKIP() << "one texture unit";
    OGL_setstate(1, 2, 3, 4, 9, 11);
    EXPECT_EQ(num_texes, 2);
    OGL_bind(483, 0);
    OGL_bind(484, 1);
    EXPECT_EQ(bound_texture(0), 483);
    EXPECT_EQ(bound_texture(1), 484);
    EXPECT_EQ(active_unit(), 0);
    // TearDown does not touch texture units, so the second one is switched off here.
    OGL_setstate(1, 0, 3, 4, 9, 11);
}

TEST_F(OglState, SetStateSwitchesTheTableOfCodes)
{
    // As the rows show, fog 0, lit 2, deR 8 and deW 10 switch on; 1, 3, 9 and 11 switch off. `al`
    // 4 is neither blending nor alpha test, 5 blending, 6 the alpha test, 7 both. Row order
    // matters: the row with `al` 8 expects what 6 left, and the row with 9 what 7 left.
    struct expect_t {
        int fog, tex, lit, al, deR, deW;
        bool fog_on, tex_on, lit_on, blend_on, alpha_on, depth_on, write_on;
    } cases[] = {
        {0, 1, 2, 7, 8, 10, true, true, true, true, true, true, true},
        {1, 0, 3, 4, 9, 11, false, false, false, false, false, false, false},
        {1, 1, 3, 5, 9, 11, false, true, false, true, false, false, false},
        {1, 1, 3, 6, 9, 10, false, true, false, false, true, false, true},
        // an `al` outside 4..7 leaves blending and the alpha test alone
        {1, 1, 3, 8, 8, 11, false, true, false, false, true, true, false},
        {1, 1, 3, 7, 9, 11, false, true, false, true, true, false, false},
        {1, 0, 3, 9, 9, 11, false, false, false, true, true, false, false},
    };
    for (auto& c : cases) {
        // A translucent white that differs from colour 43 in every component, so a colour left
        // over from before cannot pass.
        glColor4f(1, 1, 1, 0.5f);
        OGL_setstate(c.fog, c.tex, c.lit, c.al, c.deR, c.deW);
        SCOPED_TRACE(testing::Message() << "codes " << c.fog << "," << c.tex << "," << c.lit << ","
                                        << c.al << "," << c.deR << "," << c.deW);
        EXPECT_EQ((bool)glIsEnabled(GL_FOG), c.fog_on);
        EXPECT_EQ((bool)glIsEnabled(GL_TEXTURE_2D), c.tex_on);
        EXPECT_EQ((bool)glIsEnabled(GL_LIGHTING), c.lit_on);
        EXPECT_EQ((bool)glIsEnabled(GL_LIGHT0), c.lit_on);
        EXPECT_EQ((bool)glIsEnabled(GL_BLEND), c.blend_on);
        EXPECT_EQ((bool)glIsEnabled(GL_ALPHA_TEST), c.alpha_on);
        EXPECT_EQ((bool)glIsEnabled(GL_DEPTH_TEST), c.depth_on);
        GLboolean mask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        EXPECT_EQ((bool)mask, c.write_on);
        // colour 43 at alpha 1, whatever was current before
        expect_color(current_color(), 0.25f, 0.5f, 0.75f, 1.0f, "colour 43");
        EXPECT_EQ(num_texes, c.tex);
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(OglState, TextureUnitsAreLimitedToTheDriversCount)
{
    if (ren.num_tex_units < 2) GTEST_SKIP() << "one texture unit";
    const int driver_units = ren.num_tex_units;
    ren.num_tex_units = 2;  // a driver with two units
    OGL_setstate(1, 3, 3, 4, 9, 11);
    EXPECT_EQ(num_texes, 2);
    EXPECT_TRUE(unit_textured(0));
    EXPECT_TRUE(unit_textured(1));
    // TearDown does not restore this count. Only EXPECT checks stand between the change and this
    // line, since an ASSERT could return early and leave the false count to later tests.
    ren.num_tex_units = driver_units;
    // Unit 2 may be queried only where the driver really has a third unit.
    if (driver_units >= 3) {
        EXPECT_FALSE(unit_textured(2));
    }
    EXPECT_EQ(active_unit(), 0);

    // Back to one unit: the second is switched off again.
    OGL_setstate(1, 1, 3, 4, 9, 11);
    EXPECT_EQ(num_texes, 1);
    EXPECT_TRUE(unit_textured(0));
    EXPECT_FALSE(unit_textured(1));
    OGL_setstate(1, 0, 3, 4, 9, 11);
    EXPECT_EQ(num_texes, 0);
    EXPECT_FALSE(unit_textured(0));
    EXPECT_EQ(active_unit(), 0);
}

TEST_F(OglState, SpecularAndPolygonOffset)
{
    OGL_setspec(0.3f);
    GLfloat light[4], mat[4], shine = 0;
    glGetLightfv(GL_LIGHT0, GL_SPECULAR, light);
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, mat);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shine);
    for (int i = 0; i < 3; i++) {
        EXPECT_FLOAT_EQ(light[i], 0.3f);
        EXPECT_FLOAT_EQ(mat[i], 0.3f);
    }
    EXPECT_FLOAT_EQ(light[3], 1.0f);
    EXPECT_FLOAT_EQ(mat[3], 1.0f);
    // 128 is the highest shininess fixed-function OpenGL accepts, giving the tightest highlight.
    EXPECT_FLOAT_EQ(shine, 128.0f);

    OGL_poly_offset(2);
    // The starting values differ from the expected -10 and 0, so a query that wrote nothing would
    // fail. A negative factor pulls sloped faces towards the viewer.
    GLfloat factor = 0, units = 1;
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    EXPECT_FLOAT_EQ(factor, -10.0f);
    EXPECT_FLOAT_EQ(units, 0.0f);
    OGL_poly_offset(0);
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
}

TEST_F(OglState, AssignedColourIsWhatTheHelpersDraw)
{
    OGL_assigncolor(93, 0.1f, 0.2f, 0.3f);
    EXPECT_FLOAT_EQ(col_rgb[93][0], 0.1f);
    EXPECT_FLOAT_EQ(col_rgb[93][1], 0.2f);
    EXPECT_FLOAT_EQ(col_rgb[93][2], 0.3f);
    // and a quad drawn in it has that colour on the screen
    OGL_setstate(1, 0, 3, 4, 9, 11);
    // This has to follow OGL_setstate, which leaves colour 43 current. Texturing and blending are
    // off, so the quad shows the plain colour.
    OGL_setcolorINDEX(93, 1.0f);
    glBegin(GL_QUADS);
    glVertex2f(10, 10);
    glVertex2f(10, 20);
    glVertex2f(20, 20);
    glVertex2f(20, 10);
    glEnd();
    unsigned char px[3];
    gl_test_pixel(15, 15, px);
    // 0.1 x 255 = 25.5, 0.2 x 255 = 51 and 0.3 x 255 = 76.5; the margin of 1 allows for either
    // rounding of the halves.
    EXPECT_NEAR(px[0], 26, 1);
    EXPECT_NEAR(px[1], 51, 1);
    EXPECT_NEAR(px[2], 77, 1);
}
