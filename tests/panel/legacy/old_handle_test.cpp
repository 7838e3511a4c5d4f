// Handle pieces, drum groups, lever knobs, compass cards and the airspeed
// dials' needle law, read back from captured quads.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "aircraft/aircraft.h"
#include "panel/legacy/legacy.h"
#include "records/rec_msc.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/legacy/old_test_support.h"

namespace {

// Checks the legacy drawing helpers by capturing what they draw and comparing screen boxes, atlas
// boxes and colours with worked numbers. The helpers take their slot from globals: ins_type picks
// the picture or law, ins_size the scale, and mnw.win_x and mnw.win_y the origin, so each test
// sets these before it draws. With the origin at (500, 400), an expected screen position is that
// point plus the offset passed in. The lever tests also feed the mouse through mnw and read back
// the setting, and the last test goes through the whole instrument loop.
class LegacyHandles : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        ren.cockpit_lite_on = 0;
        ren.trans_panel = 0;
        panel_input_pass = 1;
        mnw.win_x = 500.0f;
        mnw.win_y = 400.0f;
    }
    void TearDown() override
    {
        // These globals outlive a test, so they go back to neutral here; TearDown runs after a
        // skipped SetUp too.
        ins_size = 1.0f;
        ins_type = 1;
        ren.trans_panel = 0;
        alert_trial = 0;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    }
};

std::vector<fb_box> handle_boxes(int kind, float x, float y, int state)
{
    // The kind reaches the drawing routine only through ins_type, which keeps this value after the
    // call.
    ins_type = kind;
    return fb_boxes(fb_capture([&] { OLD_plot_INS_handle(x, y, state); }));
}

TEST_F(LegacyHandles, TheCataloguePlacesEachKindsPicture)
{
    // The offset is not scaled, only the picture is: kind 1 at (3, 4) on a doubled slot is centred
    // on (503, 404) and reaches 15 * 2 = 30 pixels each way, giving 473 to 533 and 374 to 434. The
    // selector pictures lie 21 atlas pixels apart from 189, so position 1 starts at 210 and
    // position 2 at 231. Kind 242 at state 0 is centred on 397, 3 pixels below the origin even at
    // size 2.
    struct {
        int kind, state;
        float size, x, y;
        float x0, y0, x1, y1;  // on the screen
        float s0, s1, t0, t1;  // atlas pixels
    } cases[] = {
        // a switch cell, scaled with the slot, any state
        {1, 7, 2.0f, 3, 4, 473, 374, 533, 434, 0, 30, 44, 74},
        {9, 0, 1.0f, 0, 0, 485, 385, 515, 415, 192, 222, 44, 74},
        {32, 1, 1.0f, 0, 0, 485, 385, 515, 415, 96, 126, 0, 30},
        {370, 1, 1.0f, 0, 0, 485, 385, 515, 415, 224, 254, 0, 30},
        // lever knobs keep their atlas size on a doubled slot; 458 doubles
        {47, 0, 2.0f, 0, 10, 484, 394, 516, 426, 187, 219, 202, 234},
        {53, 0, 2.0f, 0, 0, 484, 384, 516, 416, 283, 315, 202, 234},
        {50, 0, 1.0f, 0, 0, 484, 387, 516, 413, 219, 251, 169, 195},
        {61, 0, 1.0f, 0, 0, 484, 387, 516, 413, 347, 379, 169, 195},
        {458, 0, 2.0f, 0, 0, 470, 368, 530, 432, 380, 410, 202, 234},
        {59, 1, 2.0f, 19, 0, 513, 394, 525, 406, 424, 436, 147, 159},
        {66, 1, 1.0f, 0, 0, 495, 370, 505, 430, 502, 512, 447, 507},
        // selectors: 38 at 0 shows position 1, 394 at 4 position 2
        {38, 0, 1.0f, 0, 0, 489, 389, 511, 411, 210, 232, 307, 329},
        {38, 2, 1.0f, 0, 0, 489, 389, 511, 411, 189, 211, 307, 329},
        {394, 4, 1.0f, 0, 0, 489, 389, 511, 411, 231, 253, 307, 329},
        {415, 1, 1.0f, 0, 0, 489, 389, 511, 411, 252, 274, 307, 329},
        // autopilot faces: the y shift is unscaled
        {242, 0, 2.0f, 0, 0, 470, 379, 530, 415, 97, 127, 171, 189},
        {242, 1, 2.0f, 0, 0, 470, 401, 530, 417, 97, 127, 188, 196},
        {255, 2, 1.0f, 0, 0, 485, 392, 515, 408, 257, 287, 153, 169},
        {276, 0, 1.0f, 0, 0, 485, 396, 515, 404, 257, 287, 197, 205},
        {400, 0, 1.0f, 0, 0, 485, 393, 515, 409, 481, 511, 139, 155},
        // digit cells and lamps
        {231, 12, 1.0f, 0, 0, 485, 397, 515, 403, 194, 224, 271, 277},
        {231, 3, 1.0f, 0, 0, 485, 392, 515, 408, 226, 256, 257, 273},
        {235, 2, 1.0f, 0, 0, 492, 396, 508, 404, 1, 17, 230, 238},
        {213, 2, 1.0f, 11, 0, 502, 394, 520, 406, 426, 444, 208, 220},
        {357, 0, 1.0f, 0, 0, 480, 395, 520, 405, 449, 489, 321, 331},
        {191, 0, 2.0f, 0, 0, 485, 390, 515, 410, 385, 415, 222, 242},
    };
    for (const auto& c : cases) {
        ins_size = c.size;
        const auto boxes = handle_boxes(c.kind, c.x, c.y, c.state);
        // Stops the test here if nothing was drawn, since boxes[0] would then not exist.
        ASSERT_EQ(boxes.size(), 1u) << c.kind << " state " << c.state;
        const fb_box& b = boxes[0];
        const std::string at = std::to_string(c.kind) + " state " + std::to_string(c.state);
        EXPECT_NEAR(b.x0, c.x0, 1e-3f) << at;
        EXPECT_NEAR(b.y0, c.y0, 1e-3f) << at;
        EXPECT_NEAR(b.x1, c.x1, 1e-3f) << at;
        EXPECT_NEAR(b.y1, c.y1, 1e-3f) << at;
        EXPECT_NEAR(b.s0, c.s0, 1e-2f) << at;
        EXPECT_NEAR(b.s1, c.s1, 1e-2f) << at;
        EXPECT_NEAR(b.t0, c.t0, 1e-2f) << at;
        EXPECT_NEAR(b.t1, c.t1, 1e-2f) << at;
    }
}

TEST_F(LegacyHandles, KindsAndStatesWithoutAPictureDrawNothing)
{
    // Some rows have an unknown kind and others a known kind with a state out of range: 242 draws
    // at states 0 to 2 in the other tests, so its state 3 has to be what leaves this one empty.
    const int cases[][2] = {{0, 0}, {36, 0}, {235, -1}, {236, 0}, {58, 2}, {185, 0}, {242, 3}, {437, 3}, {154, 6}, {-5, 0}, {9999, 1}};
    for (const auto& c : cases)
        EXPECT_TRUE(handle_boxes(c[0], 0, 0, c[1]).empty()) << c[0] << " state " << c[1];
}

TEST_F(LegacyHandles, ColoursFollowThePieceAndTheSeeThroughPanelFades)
{
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.5f;
    // at(0) throws if nothing was drawn, so a missing piece fails the test instead of being read
    // past the end.
    EXPECT_LT(handle_boxes(1, 0, 0, 0).at(0).r, 0.6f);  // dimmed with the panel lights
    // The panel lights are still at half here, so full red and green show that this lit cell
    // ignores them.
    const fb_box lit = handle_boxes(231, 0, 0, 12).at(0);
    EXPECT_NEAR(lit.r, 1.0f, 1e-3f);
    EXPECT_NEAR(lit.g, 1.0f, 1e-3f);
    const fb_box red = handle_boxes(242, 0, 0, 1).at(0);
    EXPECT_NEAR(red.r, 1.0f, 1e-3f);
    EXPECT_NEAR(red.g, 0.4f, 1e-2f);
    const fb_box green = handle_boxes(242, 0, 0, 2).at(0);
    EXPECT_NEAR(green.r, 0.1f, 1e-2f);
    EXPECT_NEAR(green.g, 1.0f, 1e-3f);
    EXPECT_NEAR(handle_boxes(1, 0, 0, 0).at(0).a, 1.0f, 1e-3f);
    ren.trans_panel = 1;
    EXPECT_NEAR(handle_boxes(1, 0, 0, 0).at(0).a, 0.4f, 1e-3f);
    // The see-through panel fades lit cells as much as dimmed ones, although only the latter
    // follow the lights.
    EXPECT_NEAR(handle_boxes(231, 0, 0, 12).at(0).a, 0.4f, 1e-3f);
}

// Drums read back: left edge and shown value of each drum, and whether a
// minus sign was drawn.
struct drums_seen {
    std::vector<float> x, val;
    int minus = 0;
    fb_box minus_box{};
};

drums_seen see_drums(float x, float y, float num, int dig)
{
    drums_seen d;
    for (const fb_box& b : fb_boxes(fb_capture([&] { OLD_plot_solid_tape_group(x, y, num, dig); }))) {
        // Drum faces lie right of atlas column 200 and the minus sign at column 81, so the left
        // edge tells them apart.
        if (b.s0 > 200.0f) {
            d.x.push_back(b.x0);
            // Each digit takes 9 atlas pixels from row 266, so a window starting at 297.5 shows
            // 3.5, halfway between 3 and 4.
            d.val.push_back((b.t0 - 266.0f) / 9.0f);
        } else {
            d.minus++;
            d.minus_box = b;
        }
    }
    return d;
}

TEST_F(LegacyHandles, DrumGroupsRollTheirDigitsAndSignNegativeValues)
{
    // A drum turns with its right neighbour only while that one passes from 9 to 0: 123.5 leaves
    // the tens on 2, but 199.5 puts all three drums half a digit on. Digits beyond the count are
    // dropped, so 345 on two drums shows 45, and a negative value shows its magnitude beside the
    // sign.
    struct {
        float num;
        int dig;
        std::vector<float> val;
        int minus;
    } cases[] = {
        {123.5f, 3, {1, 2, 3.5f}, 0},
        {199.5f, 3, {1.5f, 9.5f, 9.5f}, 0},
        {-5.0f, 3, {0, 0, 5}, 1},
        {0.0f, 3, {0, 0, 0}, 0},
        {345.0f, 2, {4, 5}, 0},
        {99999.5f, 6, {0.5f, 9.5f, 9.5f, 9.5f, 9.5f, 9.5f}, 0},
        {7.0f, 0, {}, 0},
    };
    for (const auto& c : cases) {
        const drums_seen d = see_drums(10, 20, c.num, c.dig);
        // The sizes have to match before the loop below indexes d.val and d.x.
        ASSERT_EQ(d.val.size(), c.val.size()) << c.num;
        for (size_t i = 0; i < c.val.size(); i++) {
            EXPECT_NEAR(d.val[i], c.val[i], 1e-3f) << c.num << " drum " << i;
            // The drums stand 7 pixels apart, the first with its left edge at 510.5 for x = 10.
            EXPECT_NEAR(d.x[i], 510.5f + 7.0f * (float)i, 1e-3f) << c.num << " drum " << i;
        }
        EXPECT_EQ(d.minus, c.minus) << c.num;
    }
    // the minus sign: 3 pixels left of the first drum, scaled with the slot
    ins_size = 2.0f;
    const drums_seen d = see_drums(10, 20, -5.0f, 3);
    ASSERT_EQ(d.minus, 1);
    // The sign is 3 by 5 atlas pixels, so the doubled slot draws it 6 by 10.
    EXPECT_NEAR(d.minus_box.x0, 512.0f, 1e-3f);
    EXPECT_NEAR(d.minus_box.x1, 518.0f, 1e-3f);
    EXPECT_NEAR(d.minus_box.y0, 434.0f, 1e-3f);
    EXPECT_NEAR(d.minus_box.y1, 444.0f, 1e-3f);
    EXPECT_NEAR(d.minus_box.s0, 81.0f, 1e-2f);
    EXPECT_NEAR(d.minus_box.s1, 84.0f, 1e-2f);
    EXPECT_NEAR(d.minus_box.t0, 124.0f, 1e-2f);
    EXPECT_NEAR(d.minus_box.t1, 129.0f, 1e-2f);
}

// The knob's centre y on the screen from a captured lever.
float knob_y(const std::vector<fb_prim>& prims)
{
    const auto boxes = fb_boxes(prims);
    // With nothing drawn the result is far off the screen, so a comparison fails without reading
    // an empty list.
    return boxes.empty() ? -1e9f : (boxes[0].y0 + boxes[0].y1) * 0.5f;
}

TEST_F(LegacyHandles, LeverKnobsShowTheirSettingAndFollowADrag)
{
    ins_type = 47;
    float val = 0.25f;
    int got = -1;
    auto lever = [&](int graball) {
        // Setting 1 belongs to 40 pixels above the origin and setting 0 to 40 below, so 0.25
        // stands at 400 - 40 + 0.25 * 80 = 380.
        return fb_capture([&] { got = OLD_plot_econ(1.0f, 0.0f, &val, 40.0f, -40.0f, 15.0f, graball); });
    };
    EXPECT_NEAR(knob_y(lever(0)), 380.0f, 1e-3f);
    EXPECT_EQ(got, 0);

    // a drag 50 pixels above the origin: 1.125 held at the top setting
    mnw.now_dragging = 1;
    mnw.mx = 510.0f;
    mnw.my = 450.0f;
    // The knob is drawn from the old setting and val changes in the same call, which is why the
    // position and the new value are checked separately.
    const float before = knob_y(lever(0));
    EXPECT_EQ(got, 1);
    EXPECT_FLOAT_EQ(val, 1.0f);
    EXPECT_NEAR(before, 380.0f, 1e-3f);  // the drag shows on the next frame
    EXPECT_EQ(mnw.cursor_type, 11);
    EXPECT_NEAR(knob_y(lever(0)), 440.0f, 1e-3f);

    // 51 pixels above, or beside the half width: outside the box
    val = 0.25f;
    // The box reaches 10 pixels past the travel end at 440, so 450 still takes the drag and 451
    // does not.
    mnw.my = 451.0f;
    lever(0);
    EXPECT_EQ(got, 0);
    EXPECT_FLOAT_EQ(val, 0.25f);
    mnw.my = 400.0f;
    mnw.mx = 516.0f;
    lever(0);
    EXPECT_EQ(got, 0);

    // a menu blocks the drag unless every lever is grabbed
    mnw.mx = 500.0f;
    mnw.menu_up = 3;
    lever(0);
    EXPECT_EQ(got, 0);
    EXPECT_FLOAT_EQ(val, 0.25f);
    // With graball set the lever follows the mouse with no drag under way and a menu up. At 380
    // the mouse asks for (-20 + 40) / 80 = 0.25, the value already held, so only the return value
    // shows that it was taken; at 400 it asks for 0.5.
    mnw.now_dragging = 0;
    mnw.my = 380.0f;
    lever(1);
    EXPECT_EQ(got, 1);
    EXPECT_FLOAT_EQ(val, 0.25f);
    mnw.my = 400.0f;
    lever(1);
    EXPECT_FLOAT_EQ(val, 0.5f);

    // later renders of a frame take no drag of their own
    mnw.menu_up = -1;
    mnw.now_dragging = 1;
    // Were the drag taken, this height would set 0.75; the unchanged 0.5 shows that
    // panel_input_pass holds it off.
    mnw.my = 420.0f;
    panel_input_pass = 0;
    lever(0);
    EXPECT_EQ(got, 0);
    EXPECT_FLOAT_EQ(val, 0.5f);
}

TEST_F(LegacyHandles, LeversWithoutASpanStandMidway)
{
    ins_type = 56;
    mnw.now_dragging = 1;
    mnw.mx = 500.0f;
    mnw.my = 410.0f;
    float val = 0.3f;
    int got = 0;
    // equal settings: the knob midway between the travel ends
    EXPECT_NEAR(knob_y(fb_capture([&] { got = OLD_plot_econ(1.0f, 1.0f, &val, 30.0f, -10.0f, 15.0f, 0); })),
                410.0f, 1e-3f);
    // The drag is still accepted and sets the one setting both ends share.
    EXPECT_EQ(got, 1);
    EXPECT_FLOAT_EQ(val, 1.0f);
    EXPECT_EQ(mnw.cursor_type, 11);
    // equal travels: a drag sets the middle setting
    ins_type = 458;
    val = 0.3f;
    // Both ends lie at the same height, so the mouse position cannot be turned into a fraction of
    // the travel and the middle of 1 and 0 is used.
    fb_capture([&] { got = OLD_plot_econ(1.0f, 0.0f, &val, 10.0f, 10.0f, 15.0f, 0); });
    EXPECT_EQ(got, 1);
    EXPECT_FLOAT_EQ(val, 0.5f);
    EXPECT_EQ(mnw.cursor_type, 10);
}

TEST_F(LegacyHandles, CompassCardsTurnAboutTheSlotOrigin)
{
    // The radius of 128 expected for styles 3 and 4 is half of 256 at size 1 and half of 128 at
    // size 2, so these widths have to be set before drawing.
    ren.tex_dx_tot[472] = 512.0f;
    ren.tex_dx_tot[475] = 256.0f;
    ren.tex_dx_tot[476] = 128.0f;
    GLfloat m0[16], m1[16];
    // Kept to check after the turned card that the drawing left the matrix as it found it; a
    // leftover rotation would tilt whatever is drawn next.
    glGetFloatv(GL_MODELVIEW_MATRIX, m0);

    struct {
        int style, glass;
        float size, rad;
        float s0, s1, t0, t1;
    } cases[] = {
        {2, 0, 1.0f, 59, 122, 240, 258, 376},
        {1, 0, 2.0f, 118, 1, 119, 258, 376},
        {7, 1, 1.0f, 59, 1, 119, 258, 376},
        {3, 0, 1.0f, 128, 0, 512, 0, 512},
        {4, 0, 2.0f, 128, 0, 512, 0, 512},
    };
    for (const auto& c : cases) {
        ins_size = c.size;
        float rad = 0.0f;
        const auto boxes = fb_boxes(fb_capture([&] { rad = OLD_plot_DG(0.0f, c.style, c.glass); }));
        EXPECT_NEAR(rad, c.rad, 1e-3f) << c.style;
        ASSERT_EQ(boxes.size(), 1u) << c.style;
        EXPECT_NEAR(boxes[0].x0, 500.0f - c.rad, 1e-3f) << c.style;
        EXPECT_NEAR(boxes[0].y1, 400.0f + c.rad, 1e-3f) << c.style;
        EXPECT_NEAR(boxes[0].s0, c.s0, 1e-2f) << c.style;
        EXPECT_NEAR(boxes[0].s1, c.s1, 1e-2f) << c.style;
        EXPECT_NEAR(boxes[0].t0, c.t0, 1e-2f) << c.style;
        EXPECT_NEAR(boxes[0].t1, c.t1, 1e-2f) << c.style;
    }
    ins_size = 1.0f;

    // a quarter turn carries the card's first corner from (-r, -r) to (r, -r)
    bool found = false;
    // The vertex is found by its atlas corner (1, 258), which stays with the card as it turns.
    // Unturned it would be at (441, 341), so (559, 341) is a quarter turn counterclockwise on the
    // screen.
    for (const fb_prim& p : fb_capture([&] { OLD_plot_DG(90.0f, 1, 0); }))
        for (const fb_vertex& v : p.v)
            if (std::fabs(v.s * 512.0f - 1.0f) < 1e-2f && std::fabs(v.t * 512.0f - 258.0f) < 1e-2f) {
                found = true;
                EXPECT_NEAR(v.x, 559.0f, 1e-2f);
                EXPECT_NEAR(v.y, 341.0f, 1e-2f);
            }
    // Without this the test would pass when no vertex matched.
    EXPECT_TRUE(found);
    glGetFloatv(GL_MODELVIEW_MATRIX, m1);
    // The comparison is exact, so even a rounding remainder from undoing the turn would fail.
    for (int i = 0; i < 16; i++) EXPECT_EQ(m0[i], m1[i]) << i;

    // glass cards keep full brightness under dimmed panel lights
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.5f;
    EXPECT_LT(fb_boxes(fb_capture([&] { OLD_plot_DG(0.0f, 2, 0); })).at(0).r, 0.6f);
    EXPECT_NEAR(fb_boxes(fb_capture([&] { OLD_plot_DG(0.0f, 2, 1); })).at(0).r, 1.0f, 1e-3f);
}

TEST_F(LegacyHandles, AirspeedDialsFollowTheirTypesLaw)
{
    // Speeds below a dial's first mark rest at 0 degrees, as do negative ones: type 78 reads 0 at
    // 30 knots and type 79 at 60.
    struct {
        int type;
        float kts, deg;
    } cases[] = {
        {74, 0, 0},
        {74, 20, 13.058f},
        {74, 40, 30},
        {74, 120, 206},
        {74, 200, 320},
        {74, 250, 360},
        {74, -10, 0},
        {75, 60, 42},
        {75, 140, 172},
        {75, 300, 336},
        {76, 60, 25.998f},
        {77, 200, 179.998f},
        {77, 400, 329.998f},
        {78, 30, 0},
        {79, 60, 0},
        {78, 250, 244},
        {79, 450, 334},
        {78, -50, 0},
    };
    for (const auto& c : cases) {
        ins_type = c.type;
        EXPECT_NEAR(OLD_a_of_v(c.kts), c.deg, 1e-2f) << c.type << " at " << c.kts;
    }
    alert_trial = 1;
    for (int type : {73, 80, 527}) {
        // Cleared for each type, so that a message left by the one before cannot satisfy the
        // check.
        alert_trial_verdict.clear();
        ins_type = type;
        OLD_a_of_v(100.0f);
        // rfind with position 0 matches only at the start, so text after the message does not
        // matter. 73 and 80 are the neighbours just outside the types 74 to 79 tested above.
        EXPECT_EQ(alert_trial_verdict.rfind("Bad OLD_a_of_v ins_type!", 0), 0u) << type;
    }
}

TEST_F(LegacyHandles, TheLoopsSlipBallAndMarkerLampsDraw)
{
    veh[0].old_cus_layers = 1;
    flt[0].slip_ind_deg = 3.0f;
    nav.OM_lit = 1;
    nav.MM_lit = 0;
    nav.IM_lit = 1;
    pt_slot(0, 104, 100, 100, 2.0f);
    pt_slot(1, 213, 300, 100, 2.0f);
    int ball = 0, outer = 0, middle = 0, inner = 0;
    // Pieces are recognised by their atlas corner, not their place on the screen: the lamps share
    // row 208 and start at columns 390, 408 and 426. The unlit middle lamp has to draw no box at
    // all.
    for (const fb_box& b : fb_boxes(fb_capture([] { OLD_ins_loop(); }))) {
        if (std::fabs(b.s0 - 8.0f) < 1e-2f && std::fabs(b.t0 - 74.0f) < 1e-2f) ball++;
        if (std::fabs(b.t0 - 208.0f) < 1e-2f && std::fabs(b.s0 - 390.0f) < 1e-2f) outer++;
        if (std::fabs(b.t0 - 208.0f) < 1e-2f && std::fabs(b.s0 - 408.0f) < 1e-2f) middle++;
        if (std::fabs(b.t0 - 208.0f) < 1e-2f && std::fabs(b.s0 - 426.0f) < 1e-2f) inner++;
    }
    EXPECT_EQ(ball, 1);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(middle, 0);
    EXPECT_EQ(inner, 1);
    // TearDown does not reset the lamps, so the test puts them out itself.
    nav.OM_lit = nav.IM_lit = 0;
}

}  // namespace
