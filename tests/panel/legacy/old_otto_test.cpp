// The legacy autopilot panel: engage buttons through their bound keys, lamps,
// annunciators, the lamp test, and the target knobs with their ranges, grid
// and windows.
#include "tests/panel/legacy/old_heads_fixture.h"

namespace old_otto_test {

namespace {

using namespace oh;

auto otto = [] { __real__Z15OLD_update_ottov(); };

class LegacyAutopilot : public Heads {
protected:
    void SetUp() override
    {
        Heads::SetUp();
        if (IsSkipped()) return;
        std::memcpy(kept_keys, mnw.key, sizeof kept_keys);
        std::memset(mnw.key, 0, sizeof mnw.key);
        for (int n = 10; n <= 20; n++) mnw.key[n] = (char)('a' + n - 10);
        mnw.top_win = 0;
        mnw.typing_message = 0;
        nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
        nav.auto_test_timeout = -999.0f;
        power(false, true);  // the autopilot needs the bus only
    }
    void TearDown() override
    {
        if (!IsSkipped()) std::memcpy(mnw.key, kept_keys, sizeof kept_keys);
        Heads::TearDown();
    }
    char kept_keys[sizeof mnw.key];

    // The piece states a frame of `code` drew.
    std::vector<int> states(int code)
    {
        idle(code, otto);
        std::vector<int> s;
        for (const piece& p : pieces()) s.push_back(p.state);
        return s;
    }
};

TEST_F(LegacyAutopilot, ButtonsPressTheirKeysAndLightTheirLamps)
{
    // heading hold over the wing leveller, then off again
    nav.mode_hdng = 12;
    click(245, 5, 5, otto);
    EXPECT_EQ(nav.mode_hdng, 11);
    EXPECT_EQ(states(245), (std::vector<int>{0, 2}));
    click(246, -12, 12, otto);  // the edge counts
    EXPECT_EQ(nav.mode_hdng, 9);
    EXPECT_TRUE(states(245).empty());
    // an unbound command sends nothing
    mnw.key[13] = 0;
    click(441, 0, 0, otto);
    EXPECT_EQ(nav.mode_alt_, 9);
    // lateral navigation: armed lamp, then the captured one
    click(251, 0, 0, otto);
    EXPECT_EQ(nav.mode_hnav, 18);
    EXPECT_EQ(states(251), (std::vector<int>{0, 1}));
    nav.mode_hnav = 19;
    EXPECT_EQ(states(253), (std::vector<int>{0, 2}));
    EXPECT_EQ(states(275), (std::vector<int>{1}));
    click(251, 0, 0, otto);
    EXPECT_EQ(nav.mode_hnav, 9);
    // back course toggles its flag itself
    click(263, 0, 0, otto);
    EXPECT_EQ(nav.loc_is_back, 1);
    EXPECT_EQ(states(279), (std::vector<int>{1}));

    // the lamp test lights buttons (armed ones armed), not annunciators
    nav.loc_is_back = 0;
    nav.mode_vnav = 20;
    nav.auto_test_timeout = mnw.totl_time + 1.0f;
    EXPECT_EQ(states(242), (std::vector<int>{0, 2}));
    EXPECT_EQ(states(260), (std::vector<int>{0, 1}));
    EXPECT_EQ(states(272), (std::vector<int>{}));
    EXPECT_EQ(states(278), (std::vector<int>{1}));  // lit by its own mode
    nav.auto_test_timeout = -999.0f;

    // rheostat codes reaching the routine: nothing drawn, no region
    for (int code : {248, 249, 250, 274}) {
        msc.show_hotspots = 1;
        mnw.cursor_type = -1;
        EXPECT_TRUE(click(code, 0, 0, otto).empty()) << code;
        EXPECT_EQ(mnw.cursor_type, -1);
        msc.show_hotspots = 0;
    }
    // without the bus nothing works
    power(true, false);
    nav.mode_thro = 9;
    EXPECT_TRUE(click(242, 0, 0, otto).empty());
    EXPECT_EQ(nav.mode_thro, 9);
}

TEST_F(LegacyAutopilot, KnobsStepWrapClampAndRoundWhenLetGo)
{
    // the heading knob at (-2, -2): 359.6 plus a click wraps to 0.6, and
    // lands on 1 once no drag is in progress
    nav.hdg_hold_mag = 359.6f;
    mnw.now_dragging = 1;
    click(283, 3, 3, otto);
    EXPECT_NEAR(nav.hdg_hold_mag, 0.6f, 1e-3f);
    mnw.now_dragging = 0;
    idle(283, otto);
    EXPECT_EQ(nav.hdg_hold_mag, 1.0f);
    // on the diagonal nothing changes
    nav.alt_hold_ft_dial = 5000.0f;
    click(284, -2 + 4, -2 - 4, otto);
    EXPECT_EQ(nav.alt_hold_ft_dial, 5000.0f);

    // the altitude knob held on its raising half: 2000 ft a second, the
    // drums rolling through, rounded to 100 ft once let go
    mnw.now_dragging = 1;
    mnw.delay_dragging = 1;
    mnw.prd_FM = 0.03f;
    for (int k = 0; k < 3; k++) frame(284, 3, 3, 0, otto);
    EXPECT_NEAR(nav.alt_hold_ft_dial, 5180.0f, 0.01f);
    ins_type = 288;
    idle(288, otto);
    const auto drums = panel_calls.named("OLD_plot_solid_tape_group");
    ASSERT_EQ(drums.size(), 1u);
    EXPECT_NEAR(drums[0].args[2], 5180.0f, 0.01f);
    EXPECT_EQ(drums[0].args[3], 5.0f);
    mnw.now_dragging = mnw.delay_dragging = 0;
    idle(284, otto);
    EXPECT_EQ(nav.alt_hold_ft_dial, 5200.0f);

    // the ranges: knots 0 ... 999, Mach 0 ... 9.99, altitude 0 ... 99900,
    // vertical speed -9900 ... 9900
    struct {
        int code, mach;
        float *target, from;
        float dx, want;
    } cases[] = {
        {282, 0, &nav.asi_hold_kts_mac, 0.0f, -3, 0.0f},
        {282, 0, &nav.asi_hold_kts_mac, 999.0f, 3, 999.0f},
        {282, 1, &nav.asi_hold_kts_mac, 9.99f, 3, 9.99f},
        {282, 1, &nav.asi_hold_kts_mac, 0.5f, 3, 0.51f},
        {284, 0, &nav.alt_hold_ft_dial, 99900.0f, 3, 99900.0f},
        {285, 0, &nav.vvi_hold_fpm, -9900.0f, -3, -9900.0f},
        {293, 0, &nav.vvi_hold_fpm, 9900.0f, 3, 9900.0f},
    };
    for (const auto& c : cases) {
        nav.km_is_mach = c.mach;
        *c.target = c.from;
        const float cx = c.code >= 290 ? 26.0f : -2.0f;
        click(c.code, cx + c.dx, -2 + c.dx, otto);
        EXPECT_NEAR(*c.target, c.want, 1e-4f) << c.code << " " << c.from;
    }
    nav.km_is_mach = 0;
    // a target out of range is pulled back by any knob slot of it
    nav.vvi_hold_fpm = -20000.0f;
    idle(285, otto);
    EXPECT_EQ(nav.vvi_hold_fpm, -9900.0f);
}

TEST_F(LegacyAutopilot, WindowsShowTheTargets)
{
    nav.hdg_hold_mag = 360.0f;
    nav.alt_hold_ft_dial = 12300.0f;
    nav.vvi_hold_fpm = -700.0f;
    nav.asi_hold_kts_mac = 0.82f;
    nav.km_is_mach = 1;
    EXPECT_EQ(word(idle(291, otto), 112, -8, -3), "360");
    EXPECT_EQ(word(idle(292, otto), 112, -20, -3), "12300");
    EXPECT_EQ(word(idle(290, otto), 112, -10, -3), "0.82");
    std::string vvi;
    for (const ot_word& w : ot_words(idle(293, otto), 112)) vvi += w.text;
    EXPECT_EQ(vvi, "-0700");
    idle(286, otto);
    const auto drums = panel_calls.named("OLD_plot_solid_tape_group");
    ASSERT_EQ(drums.size(), 1u);
    EXPECT_NEAR(drums[0].args[2], 82.0f, 1e-3f);
    EXPECT_EQ(drums[0].args[3], 3.0f);
}

}  // namespace

}  // namespace old_otto_test
