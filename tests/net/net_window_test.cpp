// The data input/output window: the row selections and their limits, the
// graph's cursor and scrolling, and the network pages' slot rules, address
// cleaning and reception lines, driven as the frame pass drives them and
// read back in feedback mode.
#include "tests/net/net_fixture.h"

#include <functional>
#include <memory>

#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "sim/sim_screens.h"
#include "sim/sim_stg.h"
#include "tests/platform/btn_harness.h"
#include "tests/support/shown_messages.h"
#include "tests/support/text_table.h"

namespace {

class NetWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!btn_setup(944.0f, 688.0f, 3)) GTEST_SKIP() << "no OpenGL context";
        mnw.win_x = mnw.win_y = 0.0f;
        net_udp_port = 0;
        for (int r = 0; r < MNW_DATA_ROWS; r++) mnw.Binet[r] = mnw.Bdisk[r] = mnw.Bgraf[r] = mnw.Breal[r] = 0;
        for (int k = 0; k < NET_SLOTS; k++) {
            net.use_ip[k] = 0;
            net.con_time[k] = -9999.0f;
            std::snprintf(net.their_ip_str[k], NET_IP_STR_DIM, "127.0.0.1");
            std::snprintf(net.their_port_str[k], NET_PORT_STR_DIM, "49000");
        }
    }
    static int frame()
    {
        manage_dat();
        return 0;
    }
    // A click on the check box at (x, y).
    static void click(float x, float y)
    {
        btn_click(x + 4.0f, y + 4.0f, frame);
        btn_pass_start();
        mnw.mouse_clicked = 0;
        mnw.now_dragging = mnw.delay_dragging = 0;
    }
};

// Height of row r on the data page (first column rows 0 ... 36).
float row_y(int r) { return 682.0f - 17.0f * (float)r; }

TEST_F(NetWindow, SelectionsHoldFiveGraphAndSixteenOverlayRows)
{
    stg.datW_tab = 0;
    for (int r : {3, 4, 5, 6, 7}) mnw.Bgraf[r] = 1;
    click(60.0f + 36.0f, row_y(8));  // a sixth graph row: row 3 goes
    EXPECT_EQ(mnw.Bgraf[8], 1);
    EXPECT_EQ(mnw.Bgraf[3], 0);
    EXPECT_EQ(mnw.Bgraf[4] + mnw.Bgraf[5] + mnw.Bgraf[6] + mnw.Bgraf[7], 4);
    click(60.0f + 36.0f, row_y(1));  // the lowest one itself: undone at once
    EXPECT_EQ(mnw.Bgraf[1], 0);
    EXPECT_EQ(mnw.Bgraf[4] + mnw.Bgraf[5] + mnw.Bgraf[6] + mnw.Bgraf[7] + mnw.Bgraf[8], 5);

    for (int r = 10; r < 26; r++) mnw.Breal[r] = 1;
    click(60.0f + 54.0f, row_y(28));  // a seventeenth overlay row
    EXPECT_EQ(mnw.Breal[28], 1);
    EXPECT_EQ(mnw.Breal[10], 0);
    // a preference file with more (rows 0 ... 9): one cleared a frame
    for (int r = 0; r < 10; r++) mnw.Bgraf[r] = 1;
    btn_draw(frame);
    int n = 0;
    for (int r = 0; r < MNW_DATA_ROWS; r++) n += mnw.Bgraf[r];
    EXPECT_EQ(n, 9);
    EXPECT_EQ(mnw.Bgraf[0], 0);
}

TEST_F(NetWindow, RowNumbersFromHundredAreThreeDigitsFurtherLeft)
{
    stg.datW_tab = 0;
    const btn_frame f = btn_draw(frame);
    // third column from row 77: rows 99 and 100 are its lines 22 and 23
    const float y99 = 682.0f - 17.0f * 22, y100 = 682.0f - 17.0f * 23;
    float x99 = 1e9f, x100 = 1e9f;
    for (const btn_box& b : f.glyphs()) {
        if (b.x0 > 712.0f - 40.0f && b.x0 < 712.0f) {
            if (std::fabs(b.y0 - btn_glyph_y(y99)) < 0.01f) x99 = std::min(x99, b.x0);
            if (std::fabs(b.y0 - btn_glyph_y(y100)) < 0.01f) x100 = std::min(x100, b.x0);
        }
    }
    EXPECT_NEAR(x99, 712.0f - 24.0f, 1.0f);
    EXPECT_NEAR(x100, 712.0f - 30.0f, 1.0f);
}

TEST_F(NetWindow, GraphCursorFollowsTheMouseAndTheMarginsScroll)
{
    stg.datW_tab = 1;
    mnw.Bgraf[3] = 1;
    set_dataoutput_params();
    // 20 s of history whose value is its own time
    for (int i = 0; i < 400; i++) {
        grf_time[i] = 0.05f * (float)i;
        grf_data[0][0][i] = grf_time[i];
    }
    const float x_lo = 10.0f, x_hi = 944.0f - 10.0f, y_lo = 152.0f, y_hi = 688.0f - 62.0f;
    auto cursor_x = [&](const btn_frame& f) {
        for (const btn_line& l : f.lines)
            if (std::fabs(l.alpha - 0.5f) < 0.01f && std::fabs(l.x0 - l.x1) < 0.01f) return l.x0;
        return -1.0f;
    };
    // height of the curve at the plot's left edge: the time shown there
    auto left_value = [&](const btn_frame& f) {
        float best_x = 1e9f, y = NAN;
        for (const btn_line& l : f.lines)
            if (l.color == 53 && l.x0 < best_x) best_x = l.x0, y = l.y0;
        const float scale = 0.05f * 399.0f;
        return ((y - (y_lo + 2.0f)) * 2.0f / ((y_hi - 2.0f) - (y_lo + 2.0f)) - 1.0f) * scale;
    };
    mnw.prd_UI = 0.1f;
    btn_mouse_move((x_lo + x_hi) / 2.0f, 300.0f);
    btn_frame f = btn_capture(frame);
    EXPECT_NEAR(cursor_x(f), (x_lo + x_hi) / 2.0f, 0.6f);
    EXPECT_NEAR(left_value(f), 0.0f, 0.05f);

    btn_mouse_move(x_hi + 5.0f, 300.0f);  // right margin: 10 s of history a second
    for (int i = 0; i < 3; i++) f = btn_capture(frame);
    EXPECT_NEAR(cursor_x(f), x_hi, 0.6f);
    EXPECT_NEAR(left_value(f), 3.0f, 0.06f);

    btn_mouse_move(200.0f, 50.0f);  // below the plot: the cursor stays
    f = btn_capture(frame);
    EXPECT_NEAR(cursor_x(f), x_hi, 0.6f);
    EXPECT_NEAR(left_value(f), 3.0f, 0.06f);
    btn_mouse_move(x_lo - 5.0f, 300.0f);
    for (int i = 0; i < 5; i++) f = btn_capture(frame);
    EXPECT_NEAR(left_value(f), 0.0f, 0.06f);  // held at the oldest sample
}

TEST_F(NetWindow, SlotRulesAddressCleaningAndReceptionLines)
{
    const text_table_scope english("english");
    ASSERT_TRUE(english.loaded());
    stg.datW_tab = 3;
    struct Case {
        int click;
        std::vector<int> on;
        std::vector<int> want_on;
    } cases[] = {
        {15, {9, 13, 18}, {15}},
        {14, {15}, {14}},
        {18, {16}, {18}},
        {19, {14, 9}, {9, 14, 19}},  // 9 and 14 together only as they were
        {20, {15}, {15, 20}},
        {21, {9, 18}, {9, 18, 21}},
        {16, {16, 14, 10}, {}},  // switching 16 off still clears the others
    };
    const float slot_y[22] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 600, 580, 560, 540, 520, 480, 440, 400, 360, 320, 280, 240, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click);
        for (int k = 0; k < NET_SLOTS; k++) net.use_ip[k] = 0;
        for (int k : c.on) net.use_ip[k] = 1;
        click(185.0f, slot_y[c.click]);
        std::vector<int> on;
        for (int k = 9; k <= 21; k++)
            if (net.use_ip[k]) on.push_back(k);
        EXPECT_EQ(on, c.want_on);
    }

    for (int k = 0; k < NET_SLOTS; k++) net.use_ip[k] = 0;
    net.use_ip[20] = 1;
    std::snprintf(net.their_ip_str[20], NET_IP_STR_DIM, "127,0,0,1");
    std::snprintf(net.their_ip_str[12], NET_IP_STR_DIM, "10.0.a.1");
    mnw.real_time = 100.0f;
    net.con_time[20] = 100.0f - 12.3f;
    net.con_ip_int[20] = (int)htonl(0x7F000001u);
    net.con_time[19] = 100.0f - 30.0f;  // silent for 30 s: no line
    net.con_ip_int[19] = (int)htonl(0x7F000001u);
    flt[0].update_type = 2;
    const btn_frame f = btn_draw(frame);
    EXPECT_STREQ(net.their_ip_str[20], "127.0.0.1");
    EXPECT_STREQ(net.their_ip_str[12], "10.0...1");
    EXPECT_EQ(f.text(140.0f - 10.0f * 11),
              "Got a transmission from someone talking to a data output sender from IP address 127.0.0.1  12.3 "
              "seconds ago.");
    EXPECT_EQ(f.text(140.0f - 10.0f * 10), "");
    EXPECT_EQ(flt[0].update_type, 0);  // no master: the user aircraft is fully simulated again
    net.use_ip[20] = 0;
}

// Each reception line names its sender, in the words of the language's
// table: the multiplayer aircraft and the monitors by number, every other
// slot in its own words.
TEST_F(NetWindow, ReceptionLinesNameEachSenderInTheLanguage)
{
    const struct {
        int slot;
        const char* english;
        const char* german;
    } senders[] = {
        {0, "a multiplayer in your multiplayer airplane 1", "einem Mitspieler in Ihrem Mitspielerflugzeug 1"},
        {8, "a multiplayer in your multiplayer airplane 9", "einem Mitspieler in Ihrem Mitspielerflugzeug 9"},
        {9, "someone talking to an external monitor 1", "jemandem am externen Monitor 1"},
        {13, "someone talking to an external monitor 5", "jemandem am externen Monitor 5"},
        {14, "someone talking to a master machine, is external view",
         "jemandem an einem Hauptrechner, ist Aussenansicht"},
        {17, "someone talking to a master machine, is external IOS", "jemandem an einem Hauptrechner, ist externe IOS"},
        {18, "someone talking to an IOS", "jemandem an einer IOS"},
        {20, "someone talking to a data output sender", "jemandem an einem Datenausgabesender"},
        {21, "someone sending some sort of UDP data", "jemandem, der UDP Daten irgendeiner Art sendet"},
    };
    mnw.real_time = 100.0f;
    for (const char* lang : {"english", "german"}) {
        const text_table_scope table(lang);
        ASSERT_TRUE(table.loaded()) << lang;
        const bool german = std::string(lang) == "german";
        for (const auto& c : senders) {
            SCOPED_TRACE(std::string(lang) + ", slot " + std::to_string(c.slot));
            for (int k = 0; k < NET_SLOTS; k++) net.con_time[k] = -9999.0f;
            for (int p = 1; p < VEH_SLOTS; p++) flt[p].last_time_rcvd = -9999.0f;
            const bool multiplayer = c.slot < 9;
            stg.datW_tab = multiplayer ? 2 : 3;
            if (multiplayer) {
                flt[c.slot + 1].last_time_rcvd = 100.0f - 1.5f;
                flt[c.slot + 1].ip_from_int = (int)htonl(0x7F000001u);
            } else {
                net.con_time[c.slot] = 100.0f - 1.5f;
                net.con_ip_int[c.slot] = (int)htonl(0x7F000001u);
            }
            const btn_frame f = btn_draw(frame);
            const float y = 140.0f - 10.0f * (float)(c.slot - (multiplayer ? 0 : 9));
            EXPECT_EQ(f.text(y), german ? std::string("Empfangen von ") + c.german +
                                              " von der IP-Adresse 127.0.0.1  vor  1.5 Sekunden."
                                        : std::string("Got a transmission from ") + c.english +
                                              " from IP address 127.0.0.1   1.5 seconds ago.");
        }
    }
    for (int p = 1; p < VEH_SLOTS; p++) flt[p].last_time_rcvd = 0.0f;
}

// The multiplayer page's automatic address choice is labelled in the
// language of the text table (here its German row), not in English.
TEST_F(NetWindow, AutomaticAddressChoiceIsLabelledFromTheTextTable)
{
    stg.datW_tab = 2;
    stl.text[671] = "Mehrspieler-IP-Adressen automatisch setzen|";
    const std::string all = btn_draw(frame).text();
    EXPECT_NE(all.find("Mehrspieler"), std::string::npos) << all;
    EXPECT_EQ(all.find("auto-set"), std::string::npos) << all;
}

// A value typed into a slot's address or port field that is no address or
// port is refused with a line on the page, and the slot keeps the value it
// had; a sound one is taken. Letters never turn into points. Return in the
// field ends the typing as a click elsewhere does: the window stays open to
// show the refusal.
TEST_F(NetWindow, FieldsRefuseWhatIsNoAddressOrPort)
{
    stg.datW_tab = 3;
    stl.text[1171] = "REFUSED ADDRESS";
    stl.text[1172] = "REFUSED PORT";
    const float y = 240.0f;  // slot 20, data output
    const struct {
        float x;  // the field
        const char* typed;
        const char* ip_after;
        const char* port_after;
        const char* refusal;
    } cases[] = {
        {22.0f, "999.1.2.3", "127.0.0.1", "49000", "REFUSED ADDRESS"},
        {22.0f, "localhost", "127.0.0.1", "49000", "REFUSED ADDRESS"},
        {22.0f, "1.2.3", "127.0.0.1", "49000", "REFUSED ADDRESS"},
        {22.0f, "10,0,0,7", "10.0.0.7", "49000", ""},
        {132.0f, "abc", "127.0.0.1", "49000", "REFUSED PORT"},
        {132.0f, "0", "127.0.0.1", "49000", "REFUSED PORT"},
        {132.0f, "99999", "127.0.0.1", "49000", "REFUSED PORT"},
        {132.0f, "49005", "127.0.0.1", "49005", ""},
    };
    for (const bool by_return : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.typed << (by_return ? ", Return" : ", a click elsewhere"));
            std::snprintf(net.their_ip_str[20], NET_IP_STR_DIM, "127.0.0.1");
            std::snprintf(net.their_port_str[20], NET_PORT_STR_DIM, "49000");
            net.use_ip[20] = 1;
            mnw.real_time += 60.0f;  // an earlier refusal has gone
            btn_draw(frame);
            click(c.x - 4.0f, y - 2.0f);
            btn_type(std::string(16, '\b'), frame);
            for (const char* k = c.typed; *k; k++) btn_type(std::string(1, *k), frame);
            EXPECT_EQ(std::string(net.their_ip_str[20]).find_first_not_of("0123456789."), std::string::npos)
                << net.their_ip_str[20];
            if (by_return)
                btn_type("\r", frame);
            else
                click(600.0f, 600.0f);
            EXPECT_EQ(mnw.entry_field, -1);
            EXPECT_EQ(mnw.top_win, 3);
            const btn_frame f = btn_draw(frame);
            EXPECT_STREQ(net.their_ip_str[20], c.ip_after);
            EXPECT_STREQ(net.their_port_str[20], c.port_after);
            EXPECT_EQ(f.text(160.0f), c.refusal);
        }
    net.use_ip[20] = 0;
}


// A port another program holds: each time a page that binds it (network,
// multiplayer) is opened -- the window opened on it, its tab clicked -- the
// port is tried again, one message a refusal, in the table's words of what
// to do; frames on the page and the way back from the message try nothing;
// once the other program has let the port go, the page opened again binds it.
TEST_F(NetWindow, PagesThatBindThePortTryItAgainEachTimeTheyOpen)
{
    const text_table_scope table("german");
    ASSERT_TRUE(table.loaded());
    ASSERT_FALSE(stl.text[806].empty());
    auto holder = std::make_unique<Peer>();
    NET_close();
    g_NET_inited = 0;
    NET_port_retry();
    net_udp_port = holder->port();
    struct Step {
        const char* what;
        std::function<void()> open;
        bool let_go;  // the other program quits first
        size_t messages;
        bool bound;
    };
    const float tab_y = 688.0f - 38.0f;
    const Step steps[] = {
        {"the window opened on the network page",
         [] {
             stg.datW_tab = 3;
             SIM_startwind_actions(0, 3, "from the menu");
         },
         false, 1, false},
        {"more frames on the page", [] {}, false, 0, false},
        {"back from the message", [] { SIM_startwind_actions(996, 3, "from alert close"); }, false, 0, false},
        {"the multiplayer tab clicked",
         [&] {
             btn_click(62.0f + 88.0f * 2.0f, tab_y, frame);
             mnw.now_dragging = mnw.delay_dragging = 0;
         },
         false, 1, false},
        {"the window closed and opened again after the port was let go",
         [] {
             SIM_startwind_actions(3, 0, "close the window");
             SIM_startwind_actions(0, 3, "from the menu");
         },
         true, 0, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.let_go) holder.reset();
        const auto said = shown_messages([&] {
            s.open();
            for (int f = 0; f < 3; f++) btn_draw(frame);
        });
        ASSERT_EQ(said.size(), s.messages);
        for (const std::string& m : said) {
            EXPECT_NE(m.find("Could not bind socket to port!"), std::string::npos) << m;
            EXPECT_NE(m.find(stl.text[806]), std::string::npos) << m;
            EXPECT_EQ(m.find("another port is chosen"), std::string::npos) << m;
        }
        EXPECT_EQ(g_NET_inited, s.bound ? 1 : 0);
        EXPECT_EQ(net_bound_port() != 0, s.bound);
    }
    net_udp_port = 0;
    NET_close();
    g_NET_inited = 0;
    NET_port_retry();
    stg.datW_tab = 0;
}

}  // namespace
