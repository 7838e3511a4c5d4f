// The 2-D overlay under Xvfb, drawn through GL feedback, with the mouse set
// as the window procedure leaves it: the replay bar's positions, marks and
// buttons, the texts shown only while the screen is free, the checklist,
// the plug-in phases and data rows, and the g-load and glare veil.
#include "records/rec_msc.h"
#include "records/rec_path.h"
#include "records/rec_stg.h"
#include "tests/render/render_test_support.h"

#include <cmath>
#include <cstdio>

namespace {

// Draws the 2-D overlay one frame at a time and checks it through the primitives that GL feedback
// returns and the global records the frame changes. A test sets the records and, where needed, the
// mouse, calls overlay(), then finds lines, boxes or the veil by position, size and alpha. The
// overlay also handles input while it draws, so a frame can move the time, switch the replay mode
// or turn the checklist. The records are shared globals: what one case sets stays set until
// something resets it.
class OverlayTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // A skip in the base SetUp ends only that function, so the derived one must test for it
        // before it draws.
        if (IsSkipped()) return;
        pat.mark.clear();
        pat.lotime = 0.0f;
        pat.hitime = 100.0f;
        mnw.totl_time = 0.0f;
        mnw.real_time = 0.0f;
        stl.verbal_timeout = 0.0f;
        mnw.track_net = mnw.disk_out = 0;
        stg.cat_waiting = stg.tow_waiting = stg.tow_inprog = stg.win_waiting = stg.win_inprog = stg.car_inprog = 0;
        for (int line : {377, 378, 379, 380, 381, 382, 383, 384, 565, 566, 567, 568, 569, 570, 571})
            stl.text[line] = "LINE " + std::to_string(line);
        for (int k = 0; k < 3; k++) stl.buff_checklist[k] = "check " + std::to_string(k);
        msc.checklist_now = 0;
        // This is the last line's index, not a count: the three lines are 0 to 2, and stepping
        // forward from 2 stays there.
        msc.checklist_max = 2;
        veh[0].has_press_controls = 0;
        stg.cabin_alt_act_ft = 0.0f;
        flt[0].g_nrml = 1.0f;
        ren.glare_rat = 0.0f;
        // a first frame clears the veil's filters
        mnw.first_miss_cycle = 1;
        overlay();
        // With the flag down, later frames build on the filter state left by the one before.
        mnw.first_miss_cycle = 0;
        // Drops the calls recorded by the frame above, so a test counts just its own.
        render_calls_reset();
    }

    static std::vector<fb_prim> overlay()
    {
        // One unit is one pixel in a 1024 x 768 window, so captured coordinates compare directly
        // with overlay positions.
        gl_test_pixel_space(1024, 768);
        return fb_capture([] { WORLD_scene_2d_overlay(); });
    }
};

// The window's upper edge. y grows upwards, so positions given from the top are subtracted from
// this.
constexpr float Y_TOP = 768.0f;

// The vertical line segments of a capture that span exactly `len` units.
std::vector<float> vertical_lines(const std::vector<fb_prim>& prims, float y0, float len)
{
    std::vector<float> xs;
    // Taking the smaller y as the start makes the drawing direction irrelevant. The x values keep
    // their drawing order and duplicates, which the check for two ticks at one place relies on.
    for (const fb_prim& p : prims)
        if (p.kind == fb_prim::LINE && fb_near(p.v[0].x, p.v[1].x, 1e-3f) &&
            fb_near(std::fabs(p.v[1].y - p.v[0].y), len, 1e-3f) && fb_near(std::min(p.v[0].y, p.v[1].y), y0, 1e-3f))
            xs.push_back(p.v[0].x);
    return xs;
}

TEST_F(OverlayTest, ReplayBarMapsTimesOntoTheTrack)
{
    struct Case {
        float lo, hi, now;
        float thumb;  // bar position of the present time
    };
    // The track runs from x 10 to 1013, so the position is 10 + 1003 * (now - lo) / (hi - lo):
    // time 50 of 0 to 100 gives 511.5. Time 90 in 20 to 40 is held at the right end, and a range
    // of no length gives the middle.
    const Case cases[] = {{0, 100, 0, 10.0f}, {0, 100, 100, 1013.0f}, {0, 100, 50, 511.5f}, {50, 50, 50, 511.5f}, {20, 40, 90, 1013.0f}};
    mnw.replay_mode = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        pat.lotime = c.lo;
        pat.hitime = c.hi;
        mnw.totl_time = c.now;
        // the thumb is an outline 3 wide and 11 high from position - 1
        const auto xs = vertical_lines(overlay(), Y_TOP - 62.0f + 0.5f, 10.0f);
        // Must stop the test on failure, as the next line indexes both edges.
        ASSERT_EQ(xs.size(), 2u);
        // Lines run through pixel centres: for position 10 the outline's edges lie at 9.5 and
        // 11.5, whose mean is 10.5, hence the added half.
        EXPECT_NEAR(0.5f * (xs[0] + xs[1]), c.thumb + 0.5f, 1e-3f);
    }
    // equal ends put every mark's tick at 511
    pat.lotime = pat.hitime = 50.0f;
    pat.mark = {{10.0f, "a"}, {90.0f, "b"}};
    // Ticks start one unit lower than the thumb and are longer, so the thumb, drawn in the same
    // frame, is not picked up.
    const auto ticks = vertical_lines(overlay(), Y_TOP - 63.0f + 0.5f, 13.0f);
    EXPECT_EQ(ticks, (std::vector<float>{511.5f, 511.5f}));

    // holding the button on the track scrubs to the time under the pointer
    const struct {
        // The inverse of the mapping above: x 511.5 is half-way along, so 20 + 0.5 * 20 = 30.
        // Pointers beyond either end, 1020 and 2, give the end times 40 and 20.
        float mx, time;
    } scrubs[] = {{10.0f, 20.0f}, {1013.0f, 40.0f}, {511.5f, 30.0f}, {1020.0f, 40.0f}, {2.0f, 20.0f}};
    // Without marks there are no labels, which would answer a held button with a jump of their
    // own.
    pat.mark.clear();
    pat.lotime = 20.0f;
    pat.hitime = 40.0f;
    mnw.now_dragging = 1;
    for (const auto& s : scrubs) {
        mnw.mx = s.mx;
        mnw.my = Y_TOP - 60.0f;
        // The captured primitives are not needed here; drawing the frame is what moves the time.
        overlay();
        EXPECT_NEAR(mnw.totl_time, s.time, 1e-3f) << s.mx;
    }
}

// Label boxes are the only half-transparent overlay boxes 11 high.
std::vector<fb_box> label_boxes(const std::vector<fb_prim>& prims)
{
    std::vector<fb_box> out;
    for (const fb_box& b : fb_boxes(prims))
        if (fb_near(b.y1 - b.y0, 11.0f, 1e-3f) && fb_near(b.a, 0.5f, 1e-3f)) out.push_back(b);
    return out;
}

TEST_F(OverlayTest, MarkLabelsStackAndStayOnTheBar)
{
    mnw.replay_mode = 5;
    pat.lotime = 0.0f;
    pat.hitime = 1003.0f;  // one time unit a bar unit, from x 10
    // The first three marks fall at x 10, 30 and 40, too close for their labels to share a row.
    // The last two have room, but the final label would run past the right end if centred on its
    // mark.
    pat.mark = {{0.0f, "start of the flight"}, {20.0f, "gear"}, {30.0f, "flaps"}, {500.0f, "half"}, {1003.0f, "the very end of it"}};
    const auto boxes = label_boxes(overlay());
    ASSERT_EQ(boxes.size(), 5u);
    const float first = Y_TOP - 78.0f;
    EXPECT_FLOAT_EQ(boxes[0].y0, first);
    // Labels are 11 high and rows 12 apart, which leaves one unit between stacked boxes.
    EXPECT_FLOAT_EQ(boxes[1].y0, first - 12.0f) << "overlaps the first";
    EXPECT_FLOAT_EQ(boxes[2].y0, first - 24.0f) << "overlaps the second";
    EXPECT_FLOAT_EQ(boxes[3].y0, first) << "clear of the others";
    EXPECT_FLOAT_EQ(boxes[4].y0, first);
    EXPECT_FLOAT_EQ(boxes[0].x0, 8.0f - 2.0f) << "moved right to begin at 8";
    EXPECT_FLOAT_EQ(boxes[4].x1, 1016.0f + 2.0f) << "moved left to end at 1016";

    // holding the button on a label jumps to its mark
    mnw.now_dragging = 1;
    // The pointer goes to the middle of a box from the earlier capture, so the marks and the time
    // range must not change between the two frames.
    mnw.mx = 0.5f * (boxes[3].x0 + boxes[3].x1);
    mnw.my = boxes[3].y0 + 5.0f;
    overlay();
    EXPECT_FLOAT_EQ(mnw.totl_time, 500.0f);
}

TEST_F(OverlayTest, ReplayModeButtons)
{
    const struct {
        float mx;
        int mode;
    } cases[] = {{512.0f, 5}, {428.0f, 1}, {596.0f, 9}, {471.0f, 3}, {520.0f, 5}, {300.0f, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mx);
        // Mode 7 is the target of none of the buttons clicked here, so a click that does nothing
        // can't pass for a hit.
        mnw.replay_mode = 7;
        mnw.mouse_clicked = 1;
        mnw.mx = c.mx;
        mnw.my = Y_TOP - 35.0f;
        overlay();
        EXPECT_EQ(mnw.replay_mode, c.mode) << "mode 0 is never clicked";
    }
}

// A gray_string box centred on x at height y.
bool has_text_box(const std::vector<fb_box>& boxes, float x, float y)
{
    // The centre may be off by half a unit, since a box of odd width can't be centred on a whole
    // x.
    for (const fb_box& b : boxes)
        if (fb_near(b.y0, y - 2.0f, 1e-3f) && fb_near(b.y1, y + 8.0f, 1e-3f) &&
            fb_near(0.5f * (b.x0 + b.x1), x, 0.51f))
            return true;
    return false;
}

TEST_F(OverlayTest, WarningAndStatusTextsOnlyWithTheScreenFree)
{
    struct Case {
        const char* name;
        std::function<void()> set;
        float x, dy;
        bool needs_warn_text;
    };
    // Rows at x 898 also depend on warn_text; those at x 512 do not. The ice is put on engine
    // index 1, so that case raises the engine count to two.
    const Case cases[] = {
        {"network trace", [] { mnw.track_net = 1; }, 898.0f, 30.0f, true},
        {"data to disk", [] { mnw.disk_out = 1; }, 898.0f, 40.0f, true},
        {"failed part", [] { veh[0].part_eq[70] = 1, flt[0].fail_stat[40] = 6; }, 898.0f, 50.0f, true},
        {"carburettor ice", [] { veh[0].num_engines = 2, flt[0].ENGN_carb_ice[1] = 0.02f; }, 898.0f, 60.0f, true},
        {"over g", [] { flt[0].over_g = 1; }, 898.0f, 70.0f, true},
        {"over flap speed", [] { flt[0].over_vfe = 1; }, 898.0f, 90.0f, true},
        {"catapult waiting", [] { stg.cat_waiting = 1; }, 512.0f, 50.0f, false},
        {"winch in progress", [] { stg.win_inprog = 1; }, 512.0f, 90.0f, false},
        {"paused", [] { mnw.paused = 1; }, 512.0f, 110.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        for (int warn : {1, 0})
            for (int replay : {0, 5}) {
                stg.warn_text = warn;
                mnw.replay_mode = replay;
                // Example: with warn_text 0 and no replay, "paused" is still expected but "over g"
                // is not. Each case includes a combination where its box must appear, so a wrong
                // position can't pass as a hidden text.
                const bool shown = replay == 0 && (warn || !c.needs_warn_text);
                EXPECT_EQ(has_text_box(fb_boxes(overlay()), c.x, Y_TOP - c.dy), shown)
                    << "warn_text " << warn << " replay " << replay;
            }
        // A new row that sets another field needs its reset added here, or its text stays on in
        // the cases after it.
        mnw.track_net = mnw.disk_out = mnw.paused = 0;
        veh[0].part_eq[70] = 0;
        flt[0].fail_stat[40] = 0;
        flt[0].ENGN_carb_ice[1] = 0.0f;
        flt[0].over_g = flt[0].over_vfe = 0;
        stg.cat_waiting = stg.win_inprog = 0;
    }
}

// With a peer set Return opens a chat line in place of the ATC menu: the bar
// carries its label from the text table above the typed text, on a box the
// pilot sees over the view.
TEST_F(OverlayTest, ChatBarSaysWhatItIs)
{
    stl.text[1170] = "Message to the other pilots";
    std::snprintf(net.str_mess_snd, NET_MESS_DIM, "hi");
    g_cs_input[0] = 0;
    const float y_bar = Y_TOP - 120.0f;
    auto label_glyphs = [&](const std::vector<fb_prim>& prims) {
        int n = 0;
        // Counts textured boxes in a band 9 to 22 units above the bar's base, y 657 to 670, so
        // that the typed text is left out.
        for (const fb_box& b : fb_boxes(prims))
            if (b.s1 > b.s0 && b.x0 >= 60.0f && b.y0 >= y_bar + 9.0f && b.y1 <= y_bar + 22.0f) n++;
        return n;
    };
    auto shade = [&] {
        // Feedback mode produces no pixels, so this draws a normal frame instead. On a white
        // ground an untouched pixel reads 255, and a dark box shows up as a lower value.
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        gl_test_pixel_space(1024, 768);
        WORLD_scene_2d_overlay();
        unsigned char rgb[3];
        gl_test_pixel(61, (int)(y_bar + 15.0f), rgb);
        return (int)rgb[0];
    };
    for (int open : {0, 1}) {
        mnw.typing_message = open;
        // The label has 23 letters besides its spaces, so the limit of 20 leaves a little slack.
        const int glyphs = label_glyphs(overlay());
        if (open)
            EXPECT_GE(glyphs, 20) << "the label's letters stand above the bar";
        else
            EXPECT_EQ(glyphs, 0) << "no label without the chat line";
        EXPECT_EQ(shade() < 200, open == 1) << "the label's box darkens the view, open " << open;
    }
    mnw.typing_message = 0;
    net.str_mess_snd[0] = 0;
    g_cs_input[0] = 0;
}

TEST_F(OverlayTest, ChecklistButtons)
{
    stl.has_checklist = stl.show_checklist = 1;
    overlay();  // places the box
    const float by = 560.0f + 60.0f - 7.0f;
    const struct {
        float mx;
        int now, want;
    } cases[] = {{213.0f, 0, 0}, {224.0f, 0, 1}, {224.0f, 2, 2}, {213.0f, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mx);
        msc.checklist_now = c.now;
        // Cleared for each case, because the check compares the whole list with this one click's
        // line.
        render_calls.spoken.clear();
        mnw.mouse_clicked = 1;
        mnw.mx = c.mx;
        mnw.my = by;
        overlay();
        EXPECT_EQ(msc.checklist_now, c.want);
        EXPECT_EQ(render_calls.spoken, std::vector<std::string>{"check " + std::to_string(c.want)})
            << "the line is spoken even when it stays";
    }
}

TEST_F(OverlayTest, PluginPhasesAndDataRows)
{
    struct Case {
        const char* name;
        std::function<void()> set;
        int answer17;
        bool offered17;
        std::vector<int> rows;
    };
    // Rows are expected only when phase 17 is both offered and answered with 1. The menu, replay
    // bar, text display and checklist each stop the offer, but a spoken text does not. Phase 18 is
    // expected once in every case.
    const Case cases[] = {
        {"screen free", [] {}, 1, true, {3, 8}},
        {"phase 17 declined", [] {}, 0, true, {}},
        {"ATC menu up", [] { atc.menu_up = 1; }, 1, false, {}},
        {"replay bar", [] { mnw.replay_mode = 5; }, 1, false, {}},
        {"text display", [] { stl.has_text_disp = stl.show_text_disp = 1; }, 1, false, {}},
        {"checklist", [] { stl.has_checklist = stl.show_checklist = 1; }, 1, false, {}},
        {"spoken text: the rows stay", [] { stg.text_out = 1, mnw.real_time = 1.0f, stl.verbal_timeout = 5.0f; }, 1, true, {3, 8}},
        {"spoken text timed out", [] { stg.text_out = 1, mnw.real_time = 6.0f, stl.verbal_timeout = 5.0f; }, 1, true, {3, 8}},
    };
    // Selects rows 3 and 8 for all cases, so an empty list means that the rows were held back.
    mnw.Breal[3] = mnw.Breal[8] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        atc.menu_up = 0;
        mnw.replay_mode = 0;
        stl.has_text_disp = stl.show_text_disp = stl.has_checklist = stl.show_checklist = 0;
        stg.text_out = 0;
        // Must follow the resets above, which would otherwise wipe what the case sets.
        c.set();
        render_calls_reset();
        render_calls.answers[17] = c.answer17;
        overlay();
        EXPECT_EQ(render_calls.count(17), c.offered17 ? 1 : 0);
        EXPECT_EQ(render_calls.count(18), 1);
        EXPECT_EQ(render_calls.data_rows, c.rows);
        EXPECT_EQ(render_calls.atc, atc.menu_up ? std::vector<int>{0} : std::vector<int>{}) << "the menu is drawn";
    }
}

// A spoken text's box stands between the two columns of data rows and below
// the status lines under the window's top: the frame-rate row, the other
// rows and a status line stay drawn beside it, none of them under it.
TEST_F(OverlayTest, SpokenTextHidesNeitherTheRowsNorTheTop)
{
    mnw.Breal[0] = mnw.Breal[8] = 1;
    stg.cat_waiting = 1;
    // The text is live while real_time is below the timeout, here 1 against 5.
    stg.text_out = 1, mnw.real_time = 1.0f, stl.verbal_timeout = 5.0f;
    stl.verbal_string = "Call the ball, I L S 1 0 8 point 0 0, heading 3 5 7";
    render_calls_reset();
    render_calls.answers[17] = 1;
    const std::vector<fb_prim> prims = overlay();
    EXPECT_EQ(render_calls.data_rows, (std::vector<int>{0, 8})) << "the rows are drawn";
    // the grey box: the widest filled box under the status lines
    bool found = false;
    for (const fb_box& b : fb_boxes(prims)) {
        // Skips glyphs and the small boxes of status texts. Whatever is at least 300 wide and 50
        // high has to meet all three limits.
        if (b.x1 - b.x0 < 300.0f || b.y1 - b.y0 < 50.0f) continue;
        found = true;
        EXPECT_GE(b.x0, 290.0f) << "right of the left column of rows (x 1 ... 286)";
        EXPECT_LE(b.x1, 736.0f) << "left of the right column (from x 738)";
        EXPECT_LE(b.y1, Y_TOP - 110.0f - 10.0f) << "below the status lines";
    }
    // Without this the test would pass when no box was drawn at all, since the loop would check
    // nothing.
    EXPECT_TRUE(found) << "the spoken text's box";
    mnw.Breal[0] = mnw.Breal[8] = 0;
    stg.cat_waiting = 0;
}

// The veil is the last quad, over the 3-D view.
bool veil(const std::vector<fb_prim>& prims, fb_vertex* colour)
{
    // Only the last polygon counts: if it does not cover the whole window there is no veil, even
    // if an earlier one does. The colour is written only when the result is true.
    for (auto p = prims.rbegin(); p != prims.rend(); ++p)
        if (p->kind == fb_prim::POLYGON) {
            const fb_box b = fb_boxes({*p})[0];
            if (!(fb_near(b.x0, 0.0f) && fb_near(b.x1, 1024.0f) && fb_near(b.y0, 0.0f) && fb_near(b.y1, 768.0f)))
                return false;
            *colour = p->v[0];
            return true;
        }
    return false;
}

TEST_F(OverlayTest, GLoadHypoxiaAndGlareVeil)
{
    struct Case {
        const char* name;
        float g, cabin_ft;
        int press, draw_g, night;
        float glare;
        float seconds;
        bool drawn;
        float r, gg, b, a;  // colour and alpha, when drawn
        float tol;
    };
    // The hypoxia alpha is that of a filter closing on 0.5 with a time constant of 10 s: after 10
    // s it is 0.5 * (1 - 1/e), about 0.316. Glare of 0.4 gives alpha 0.3 and needs no build-up, as
    // the night vision case reaches it in a single frame.
    const Case cases[] = {
        {"5 g: nothing", 5.0f, 0, 0, 1, 0, 0.0f, 10.0f, false, 0, 0, 0, 0, 0},
        {"10 g: near black within seconds", 10.0f, 0, 0, 1, 0, 0.0f, 5.0f, true, 0, 0, 0, 0.99f, 0.01f},
        {"-4 g: red-out", -4.0f, 0, 0, 1, 0, 0.0f, 5.0f, true, 1, 0, 0, 0.99f, 0.01f},
        {"hypoxia at 13,750 ft", 1.0f, 13750.0f, 1, 1, 0, 0.0f, 10.0f, true, 0, 0, 0, 0.5f * (1.0f - std::exp(-1.0f)),
         0.01f},
        {"no pressurisation controls: no hypoxia", 1.0f, 20000.0f, 0, 1, 0, 0.0f, 10.0f, false, 0, 0, 0, 0, 0},
        {"g-load drawing off: glare only", 10.0f, 0, 0, 0, 0, 0.4f, 5.0f, true, 1, 1, 1, 0.3f, 1e-4f},
        {"glare under night vision", 1.0f, 0, 0, 1, 1, 0.4f, 0.02f, true, 0, 1, 0, 0.3f, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the filters between cases; otherwise the black-out built up by one case would
        // still be there in the next.
        mnw.first_miss_cycle = 1;
        overlay();
        mnw.first_miss_cycle = 0;
        flt[0].g_nrml = c.g;
        stg.cabin_alt_act_ft = c.cabin_ft;
        veh[0].has_press_controls = c.press;
        stg.draw_g_load = c.draw_g;
        ren.night_vision_on = c.night;
        ren.glare_rat = c.glare;
        mnw.prd_FM = 0.02f;
        std::vector<fb_prim> prims;
        // Runs the filters in steps of 0.02 s and keeps the last frame: 10 s is 500 frames and
        // 0.02 s is one. Adding 0.5 rounds to the nearest count, so a quotient just below a whole
        // number does not lose a frame.
        for (int k = 0; k < int(c.seconds / 0.02f + 0.5f); k++) prims = overlay();
        fb_vertex col{};
        const bool drawn = veil(prims, &col);
        EXPECT_EQ(drawn, c.drawn);
        // With no veil, col is still all zeros and says nothing about the colour.
        if (!drawn || !c.drawn) continue;
        EXPECT_NEAR(col.r, c.r, 0.01f);
        EXPECT_NEAR(col.g, c.gg, 0.01f);
        EXPECT_NEAR(col.b, c.b, 0.01f);
        EXPECT_NEAR(col.a, c.a, c.tol);
    }
}

}  // namespace
