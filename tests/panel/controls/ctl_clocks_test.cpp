// Clocks: the hands of the analogue clocks, the chronometer's buttons, rows
// and sweep hand, the clock-timers' modes and the one shared elapsed timer.
#include "panel/panel.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/panel/controls/ctl_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

constexpr float X = 200.0f, Y = 200.0f;  // the instrument's slot origin
constexpr int LEAD = NUM_lead_zero, COLON = NUM_colon;

// One cell of a digit row: strip cell and strip row.
struct cell {
    int c, row;
    bool operator==(const cell& o) const { return c == o.c && row == o.row; }
};
std::ostream& operator<<(std::ostream& os, const cell& c) { return os << c.c << "/" << c.row; }

// Each case starts its total time well past the last one's, so that the
// date a chronometer showed for 3 s in an earlier case has lapsed.
float next_total_time()
{
    static float base = 0.0f;
    base += 1000.0f;
    return base;
}

class PanelClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        std::memset(static_cast<void*>(&stg), 0, sizeof stg);
        power(true);
        mnw.timr_time = 0.0f;
        mnw.timer_running = 0;
        mnw.totl_time = next_total_time();
        mnw.locl_time = mnw.zulu_time = 0.0f;
        mnw.locl_date_jan1 = 0;
    }
    void TearDown() override
    {
        mnw.timer_running = 0;
        mnw.timr_time = 0.0f;
    }
    static void power(bool on)
    {
        stg.battery = 1;
        flt[0].ENGN_bat_volt[0] = on ? 1.0f : 0.0f;
    }
    static void instrument(int code, int slot = 0, float x = X)
    {
        pt_slot(slot, code, x, Y);
        pt_strips(slot, 8);
    }
    // The digit cells drawn on the row at height y of the slot at x, left
    // to right (digit quads are half a strip tall: no overlay layer).
    static std::vector<cell> row(const std::vector<pt_quad>& q, float y, float x = X)
    {
        std::vector<pt_quad> r;
        for (const pt_quad& p : q)
            if (p.layer == 0 && std::fabs(p.cy - (Y + y + 1.5f)) < 1.0f && std::fabs(p.cx - x) < 40.0f)
                r.push_back(p);
        std::sort(r.begin(), r.end(), [](const pt_quad& a, const pt_quad& b) { return a.cx < b.cx; });
        std::vector<cell> out;
        for (const pt_quad& p : r) out.push_back({p.frame, (int)std::lround(p.t0 / (p.t1 - p.t0))});
        return out;
    }
    // A row "hh:mm" as drawn: digit k from the right on strip row k.
    static std::vector<cell> shows(int left, int right)
    {
        auto two = [](int v, std::vector<cell>& out) {
            out.push_back({v >= 10 ? (v / 10) % 10 : LEAD, 1});
            out.push_back({v == 0 ? LEAD : v % 10, 0});
        };
        std::vector<cell> out;
        two(left, out);
        out.push_back({COLON, 0});
        two(right, out);
        return out;
    }
    static int layer1_frame(const std::vector<pt_quad>& q, float x, float y)
    {
        const auto at = ct_at(q, X + x, Y + y, 1, 2.0f);
        return at.size() == 1 ? at[0].frame : -1;
    }
};

float turn(float a) { return std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f); }

TEST_F(PanelClock, AnalogueHandsFollowLocalTime)
{
    const struct {
        float t, hour, minute, second;
    } cases[] = {
        {0.0f, 0, 0, 0},
        {13.5f * 3600.0f, 405, 180, 0},
        {3 * 3600.0f + 15 * 60 + 30, 97.75f, 93, 180},
        {23 * 3600.0f + 59 * 60 + 59, 359.9917f * 2, 359.9f, 354},
    };
    for (int code : {340, 341}) {
        pt_fresh_panel();
        instrument(code);
        for (const auto& c : cases) {
            mnw.locl_time = c.t;
            const auto q = ct_frame(ct_hover(0, 0));
            ASSERT_EQ(q.size(), 3u);
            const float want[3] = {c.second, c.minute, c.hour};
            for (const pt_quad& p : q) {
                EXPECT_EQ(p.layer, 2);
                ASSERT_GE(p.frame, 0);
                ASSERT_LE(p.frame, 2);
                EXPECT_NEAR(turn(p.angle - want[p.frame] + 0.01f), 0.01f, 0.02f)
                    << code << " at " << c.t << " hand " << p.frame;
            }
        }
    }
}

// A cleared timer shows lead cells and the colon; 65 s shows 01:05 with
// lead cells for the zeros. The chronometer's lower row and a clock-timer
// in timer mode show the same.
TEST_F(PanelClock, TimerDigitsShowMinutesAndSeconds)
{
    const struct {
        float t;
        int m, s;
    } cases[] = {{0.0f, 0, 0}, {65.0f, 1, 5}, {65.9f, 1, 5}, {600.0f, 10, 0}, {3599.0f, 59, 59}};
    for (const auto& c : cases) {
        pt_fresh_panel();
        power(true);
        instrument(342);
        instrument(343, 1, 400);
        mnw.timr_time = c.t;
        ct_frame(ct_press(400 + 16, Y - 15));  // the timer button: timer mode, starts it
        mnw.timer_running = 0;
        mnw.timr_time = c.t;
        const auto q = ct_frame(ct_hover(0, 0));
        EXPECT_EQ(row(q, -18), shows(c.m, c.s)) << c.t;
        EXPECT_EQ(row(q, 6, 400), shows(c.m, c.s)) << c.t;
    }
    const auto zero = shows(0, 0);
    EXPECT_EQ(zero, (std::vector<cell>{{LEAD, 1}, {LEAD, 0}, {COLON, 0}, {LEAD, 1}, {LEAD, 0}}));
    EXPECT_EQ(shows(1, 5), (std::vector<cell>{{LEAD, 1}, {1, 0}, {COLON, 0}, {LEAD, 1}, {5, 0}}));
}

TEST_F(PanelClock, ChronometerButtons)
{
    instrument(342);
    const ct_mouse reset = ct_hold(X - 37, Y + 34), date = ct_hold(X + 37, Y + 34);
    const ct_mouse start = ct_press(X - 34, Y - 40), utc = ct_press(X + 34, Y - 40);
    mnw.locl_time = 10 * 3600 + 20 * 60;
    mnw.zulu_time = 15 * 3600 + 5 * 60;
    mnw.locl_date_jan1 = 40;  // 10 February

    auto q = ct_frame(ct_hover(0, 0));
    EXPECT_EQ(row(q, 15), shows(10, 20));
    EXPECT_EQ(layer1_frame(q, -37, 34), 4);
    EXPECT_EQ(layer1_frame(q, 37, 34), 6);
    EXPECT_EQ(layer1_frame(q, -34, -40), 0);
    EXPECT_EQ(layer1_frame(q, 34, -40), 2);

    q = ct_frame(start);
    EXPECT_EQ(mnw.timer_running, 1);
    EXPECT_EQ(layer1_frame(q, -34, -40), 1) << "the image shows this frame's change";
    q = ct_frame(ct_hold(X - 34, Y - 40));
    EXPECT_EQ(mnw.timer_running, 1) << "held: toggles once";

    // reset held while running: stays 0, running on; counts on after release
    mnw.timr_time = 42.0f;
    for (int i = 0; i < 3; i++) {
        q = ct_frame(i == 0 ? ct_press(X - 37, Y + 34) : reset);
        EXPECT_EQ(mnw.timr_time, 0.0f);
        EXPECT_EQ(layer1_frame(q, -37, 34), 5);
        mnw.timr_time += mnw.prd_FM;  // the flight model's step
    }
    EXPECT_EQ(mnw.timer_running, 1);
    ct_frame(ct_hover(0, 0));
    EXPECT_GT(mnw.timr_time, 0.0f);

    // UTC and back
    q = ct_frame(utc);
    EXPECT_EQ(row(q, 15), shows(15, 5));
    EXPECT_EQ(layer1_frame(q, 34, -40), 3);
    q = ct_frame(utc);
    EXPECT_EQ(row(q, 15), shows(10, 20));

    // date: while held and until 3 s of total time after release
    q = ct_frame(date);
    EXPECT_EQ(layer1_frame(q, 37, 34), 7);
    EXPECT_EQ(row(q, 15), shows(2, 10));
    mnw.totl_time += 2.9f;
    EXPECT_EQ(row(ct_frame(ct_hover(0, 0)), 15), shows(2, 10));
    mnw.totl_time += 0.2f;
    EXPECT_EQ(row(ct_frame(ct_hover(0, 0)), 15), shows(10, 20));

    q = ct_frame(start);
    EXPECT_EQ(mnw.timer_running, 0);
    EXPECT_EQ(layer1_frame(q, -34, -40), 0);

    // a sweep hand turn per minute of timer
    mnw.timr_time = 15.0f;
    q = ct_frame(ct_hover(0, 0));
    const auto hand = ct_at(q, X, Y, 2, 1.0f);
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_EQ(hand[0].frame, 0);
    EXPECT_NEAR(hand[0].angle, 90.0f, 0.05f);
}

// Month and day of every day of the year, as the calendar has them.
TEST_F(PanelClock, DatesAreCalendarDates)
{
    FILE* p = popen(
        "python3 -c \"import datetime\n"
        "for d in range(365):\n"
        "  t = datetime.date(2023, 1, 1) + datetime.timedelta(days=d)\n"
        "  print(t.month, t.day)\"",
        "r");
    ASSERT_NE(p, nullptr);
    std::vector<std::pair<int, int>> want;
    int m = 0, d = 0;
    while (std::fscanf(p, "%d %d", &m, &d) == 2) want.emplace_back(m, d);
    ASSERT_EQ(pclose(p), 0);
    ASSERT_EQ(want.size(), 365u);

    instrument(342);
    ct_frame(ct_hold(X + 37, Y + 34));  // the date shows for 3 s
    for (int day = 0; day < 365; day++) {
        mnw.locl_date_jan1 = day;
        const auto q = ct_frame(ct_hover(0, 0));
        EXPECT_EQ(row(q, 15), shows(want[(size_t)day].first, want[(size_t)day].second)) << "day " << day;
    }
    // days beyond a year count on into the next
    mnw.locl_date_jan1 = 365;
    EXPECT_EQ(row(ct_frame(ct_hover(0, 0)), 15), shows(1, 1));
    mnw.locl_date_jan1 = -1;
    EXPECT_EQ(row(ct_frame(ct_hover(0, 0)), 15), shows(12, 31));
}

// The clock-timers share one mode: 343-345 cycle local, date, timer; 346
// adds UTC. Their timer button walks start, stop, reset.
TEST_F(PanelClock, ClockTimerModesAndTheTimerButton)
{
    const struct {
        int code;
        float y_buttons, dx, y_text;
    } layouts[] = {{343, -15, 16, 6}, {344, -11, 13, 6}, {345, -22, 15, 9}, {346, -22, 12, 5}};
    mnw.locl_time = 8 * 3600 + 5 * 60;
    mnw.zulu_time = 13 * 3600 + 7 * 60;
    mnw.locl_date_jan1 = 59;  // 1 March
    mnw.timr_time = 0.0f;
    for (const auto& l : layouts) {
        pt_fresh_panel();
        power(true);
        instrument(l.code);
        const ct_mouse mode = ct_press(X - l.dx, Y + l.y_buttons);
        const ct_mouse timer = ct_press(X + l.dx, Y + l.y_buttons);
        // from timer mode (3) round the modes
        ct_frame(timer);  // start
        mnw.timr_time = 5.0f;
        ct_frame(timer);  // stop
        ct_frame(timer);  // reset
        ASSERT_EQ(mnw.timer_running, 0);
        ASSERT_EQ(mnw.timr_time, 0.0f);
        std::vector<std::vector<cell>> cycle;
        if (l.code == 346) cycle.push_back(shows(13, 7));
        cycle.push_back(shows(8, 5));
        cycle.push_back(shows(3, 1));
        cycle.push_back(shows(0, 0));
        for (int round = 0; round < 2; round++)
            for (size_t i = 0; i < cycle.size(); i++) {
                const auto q = ct_frame(mode);
                EXPECT_EQ(row(q, l.y_text), cycle[i]) << l.code << " step " << i;
                EXPECT_EQ(layer1_frame(q, -l.dx, l.y_buttons), 1) << "held image";
                EXPECT_EQ(layer1_frame(q, l.dx, l.y_buttons), 2);
                if (l.code == 345 || l.code == 346) {
                    const auto ind = ct_at(q, X, Y + (l.code == 345 ? 2.0f : -5.0f), 3, 1.0f);
                    ASSERT_EQ(ind.size(), 1u);
                    EXPECT_EQ(ind[0].frame, (int)i);
                }
            }
        // local time showing: one click switches to the timer and starts it
        ct_frame(mode);
        auto q = ct_frame(timer);
        EXPECT_EQ(mnw.timer_running, 1) << l.code;
        EXPECT_EQ(layer1_frame(q, l.dx, l.y_buttons), 3);
        mnw.timr_time = 61.0f;
        q = ct_frame(timer);
        EXPECT_EQ(mnw.timer_running, 0);
        EXPECT_EQ(row(q, l.y_text), shows(1, 1));
        q = ct_frame(timer);
        EXPECT_EQ(mnw.timr_time, 0.0f);
        EXPECT_EQ(mnw.timer_running, 0);
        ct_frame(timer);
        EXPECT_EQ(mnw.timer_running, 1);
        ct_frame(timer);
        mnw.timr_time = 0.0f;
    }
}

// A 346 that set UTC mode makes a 343 and a 345 on the same panel show UTC;
// the chronometer and a clock-timer run one timer.
TEST_F(PanelClock, ClocksOnOnePanelShareModeAndTimer)
{
    mnw.locl_time = 8 * 3600 + 5 * 60;
    mnw.zulu_time = 13 * 3600 + 7 * 60;
    instrument(346, 0, 100);
    instrument(343, 1, 250);
    instrument(345, 2, 400);
    instrument(342, 3, 550);
    // walk 346 to UTC: its mode button until the UTC time shows
    std::vector<pt_quad> q;
    for (int i = 0; i < 4; i++) {
        q = ct_frame(ct_press(100 - 12, Y - 22));
        if (row(q, 5, 100) == shows(13, 7)) break;
    }
    ASSERT_EQ(row(q, 5, 100), shows(13, 7));
    EXPECT_EQ(row(q, 6, 250), shows(13, 7));
    EXPECT_EQ(row(q, 9, 400), shows(13, 7));
    const auto ind = ct_at(q, 400, Y + 2, 3, 1.0f);
    ASSERT_EQ(ind.size(), 1u);
    EXPECT_EQ(ind[0].frame, 0);

    mnw.timr_time = 0.0f;
    mnw.timer_running = 0;
    ct_frame(ct_press(550 - 34, Y - 40));  // the chronometer's start
    EXPECT_EQ(mnw.timer_running, 1);
    mnw.timr_time = 125.0f;
    q = ct_frame(ct_press(250 + 16, Y - 15));  // the 343's timer button stops it
    EXPECT_EQ(mnw.timer_running, 0);
    EXPECT_EQ(row(q, -18, 550), shows(2, 5));
    EXPECT_EQ(row(q, 6, 250), shows(2, 5));
}

// Without bus power no digits, colons or mode indicators; the hands and
// buttons go on.
TEST_F(PanelClock, UnpoweredClocksShowNoDigitsButWork)
{
    power(false);
    instrument(342, 0, 100);
    instrument(346, 1, 300);
    instrument(340, 2, 500);
    mnw.timr_time = 30.0f;
    const auto q = ct_frame(ct_press(100 - 34, Y - 40));
    EXPECT_EQ(mnw.timer_running, 1);
    for (const pt_quad& p : q) {
        EXPECT_NE(p.layer, 0) << "a digit at " << p.cx;
        EXPECT_NE(p.layer, 3) << "a mode indicator";
    }
    EXPECT_EQ(ct_at(q, 100, Y, 2, 1.0f).size(), 1u) << "sweep hand";
    EXPECT_EQ(ct_at(q, 500, Y, 2, 1.0f).size(), 3u) << "clock hands";
    EXPECT_EQ(ct_at(q, 100 - 34, Y - 40, 1, 1.0f).size(), 1u) << "button image";
    EXPECT_EQ(ct_at(q, 300 + 12, Y - 22, 1, 1.0f).size(), 1u) << "button image";
    // with a menu open nothing reacts
    mnw.menu_up = 3;
    ct_frame(ct_press(100 - 34, Y - 40));
    EXPECT_EQ(mnw.timer_running, 1);
    mnw.menu_up = -1;
}

}  // namespace
