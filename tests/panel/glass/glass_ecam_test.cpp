// ECAM: the power gate, the page buttons and the built-in buttons of 194,
// the FUEL, FCON, HYD and FAIL pages, and the rotorcraft screen's warnings,
// speech and pages.
#include <gtest/gtest.h>

#include "records/rec_rel.h"
#include "records/rec_stg.h"
#include "tests/panel/glass/glass_test_support.h"

namespace {

// Collects each phrase handed to the speech call, in order. SetUp() empties it, so a test can
// count and compare just its own phrases.
std::vector<std::string> spoken;

}  // namespace

// Stands in for SPEECH_speakstring(const std::string&, int) through the GNU linker's --wrap
// naming, so phrases are recorded here and not voiced. The suffix is that function's mangled name,
// and extern "C" keeps the compiler from mangling it a second time. If the signature changes, the
// name has to change with it, or calls no longer reach this function.
extern "C" void __wrap__Z18SPEECH_speakstringRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEi(const std::string& s,
                                                                                                     int)
{
    spoken.push_back(s);
}

namespace {

// Fixture for the ECAM screens and their page buttons. Tests write straight into the global
// records, run one element through frame(), and read the captured primitives back as quads, text
// or polygons.
class Ecam : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        // The records are globals shared by all tests in the binary, so they are zeroed to keep
        // one test's page or failures out of the next. Page 0 is therefore the starting page.
        std::memset(static_cast<void*>(&nav), 0, sizeof nav);
        std::memset(static_cast<void*>(&rel), 0, sizeof rel);
        // Copied before CON_init_tables() runs, so that TearDown() can put the record back as it
        // was.
        saved_con = con;
        CON_init_tables();
        panel_input_pass = 1;
        // layer 4: the text strip, 6 texels a cell, three bands of 10
        gt_slot(193, 2, 4, 318.0f);
        // The clock starts well past the suppression time of 0 set below; a timeout ahead of the
        // clock would silence the rotor warnings.
        mnw.totl_time = 100.0f;
        stg.warning_suppress_timeout = 0.0f;
        stg.ecam_warning = 0;
        spoken.clear();
    }
    void TearDown() override
    {
        con = saved_con;
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.mouse_clicked = 0;
        // Parks the pointer far from the window so that later tests do not hover or click by
        // accident.
        mnw.mx = mnw.my = -1000.0f;
        mnw.puff05 = 0;
        ins_size = 1.0f;
    }
    // Draws one element for one frame with its window at the test origin. The type goes into both
    // ins_type and the vehicle's first instrument slot before the capture.
    static std::vector<fb_prim> frame(int type)
    {
        ins_type = type;
        veh[0].ins_type[0] = type;
        mnw.win_x = GT_OX;
        mnw.win_y = GT_OY;
        // Types 206 and up are the page buttons and go to update_ECAM_mode(); 193, 194 and 195 are
        // screens and go to update_ECAM_display().
        return fb_capture([type] { type >= 206 ? update_ECAM_mode() : update_ECAM_display(); });
    }
    static std::vector<pt_quad> quads(int type) { return pt_quads(frame(type)); }
    static std::vector<gt_text> texts(int type = 193, float rh = 10.0f) { return gt_texts(quads(type), 6.0f, rh); }
    // Runs a single frame with the mouse pressed at (x, y) from the window's origin and returns
    // what that same frame drew. The button is released and the pointer parked before returning,
    // so the next frame sees no second click.
    static std::vector<pt_quad> click(int type, float x, float y)
    {
        mnw.mx = GT_OX + x;
        mnw.my = GT_OY + y;
        mnw.mouse_clicked = 1;
        std::vector<pt_quad> q = quads(type);
        mnw.mouse_clicked = 0;
        mnw.mx = mnw.my = -1000.0f;
        return q;
    }
    // The non-blank text cells of n from (x, y) about the origin (a number
    // drawn over the blank run of its label).
    static std::string number(const std::vector<pt_quad>& q, float x, float y, int n)
    {
        std::vector<std::pair<float, char>> cells;
        for (const pt_quad& p : q) {
            // Glyphs are recognised by size alone, one cell being 6 wide and 10 high. Backgrounds,
            // buttons and pointers drop out here.
            if (std::fabs(p.w - 6.0f) > 0.05f || std::fabs(p.h - 10.0f) > 0.05f) continue;
            // Quads are given by their centre in window coordinates; half a cell and the origin
            // are taken off to get the lower left corner that the expected positions use.
            const float left = p.cx - 3.0f - GT_OX, base = p.cy - 5.0f - GT_OY;
            // Turns the left texture coordinate into a cell index on a strip 512 texels wide: 60 /
            // 512 gives 60 / 6, cell 10. Rounding absorbs float error.
            const char c = gt_char((int)std::lround(p.s0 * 512.0f / 6.0f));
            // Accepts left edges from x to x + 6(n - 1). For x = -5 and n = 4 these are -5, 1, 7
            // and 13. Blanks are dropped because the label's blank cells lie under the digits.
            if (c == ' ' || std::fabs(base - y) > 0.01f || left < x - 0.01f || left > x + 6.0f * (float)(n - 1) + 0.01f)
                continue;
            cells.push_back({left, c});
        }
        // Orders the cells by left edge, so the result reads left to right whatever order they
        // were drawn in.
        std::sort(cells.begin(), cells.end());
        std::string s;
        for (const auto& c : cells) s += c.second;
        return s;
    }
    // Filled rectangles (as two triangles or a polygon) of colour index c.
    static int polys_of(const std::vector<fb_prim>& p, int c)
    {
        float rgb[4];
        // Sets the colour through the panel's own call and reads it back from GL, so the
        // comparison uses the colour as actually produced, not a copied table. This changes the
        // current GL colour. GL_CURRENT_COLOR returns four floats, hence the array of four.
        OGL_setcolorINDEX(c, 1.0f);
        glGetFloatv(GL_CURRENT_COLOR, rgb);
        int n = 0;
        // A polygon is judged by its first vertex only, so this expects fills of one flat colour.
        for (const fb_prim& f : p)
            if (f.kind == fb_prim::POLYGON && !f.v.empty() && std::fabs(f.v[0].r - rgb[0]) < 0.01f &&
                std::fabs(f.v[0].g - rgb[1]) < 0.01f && std::fabs(f.v[0].b - rgb[2]) < 0.01f)
                n++;
        return n;
    }
    static void power(float volts)
    {
        stg.battery = 1;
        flt[0].ENGN_bat_volt[0] = volts;
    }
    con_struct saved_con{};
};

// The two voltages lie just either side of 0.1. The supply itself is asserted before the drawing,
// so a wrong voltage sum is not mistaken for a broken gate.
TEST_F(Ecam, PowerGate)
{
    nav.mode_ecam = 4;
    power(0.09f);
    ASSERT_LE(tot_volt_avail(), 0.1f);
    EXPECT_TRUE(frame(193).empty());
    EXPECT_TRUE(click(208, 0, 0).empty());
    // The dead button must neither draw nor act: page 4 survives the click. With power, the same
    // click selects page 2, as button 208 stands for 208 - 206.
    EXPECT_EQ(nav.mode_ecam, 4);
    power(0.11f);
    ASSERT_GT(tot_volt_avail(), 0.1f);
    EXPECT_FALSE(frame(193).empty());
    EXPECT_FALSE(click(208, 0, 0).empty());
    EXPECT_EQ(nav.mode_ecam, 2);
}

TEST_F(Ecam, PageButtons)
{
    // selected in the very frame of the click, the others not
    const std::vector<pt_quad> q = click(208, 0, 0);
    EXPECT_EQ(nav.mode_ecam, 2);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].frame, 1);
    for (int t : {206, 207, 209, 210}) {
        const std::vector<pt_quad> o = quads(t);
        ASSERT_EQ(o.size(), 1u);
        EXPECT_EQ(o[0].frame, 0) << t;
    }
    // a page out of range (a plug-in's) selects no button and shows no page
    nav.mode_ecam = 7;
    // Indexing [0] relies on each button drawing a quad even when no page is selected.
    for (int t = 206; t <= 210; t++) EXPECT_EQ(quads(t)[0].frame, 0) << t;
    EXPECT_TRUE(frame(193).empty());
    nav.mode_ecam = -1;
    EXPECT_TRUE(frame(193).empty());

    // 194's own buttons, and its page 15 above 193's
    veh[0].num_engines = 1;
    // The FUEL page compared below needs an engine to show anything, and a tank to have a "FUEL
    // 1:" row.
    veh[0].num_tanks = 1;
    const std::vector<pt_quad> b = click(194, -30, -72);
    EXPECT_EQ(nav.mode_ecam, 1);
    // Layer 2 holds the five built-in buttons: frame 1 is the selected one, which must be the one
    // at x = -30 that was clicked, and the other four are frame 0.
    const std::vector<pt_quad> sel = gt_layer(b, 2, 1);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_NEAR(sel[0].cx - GT_OX, -30.0f, 0.5f);
    EXPECT_EQ(gt_layer(b, 2, 0).size(), 4u);
    // Both lists are kept in named variables because gt_find() hands back pointers into them. The
    // page chosen by the click is still selected, so both screens draw the same page.
    const std::vector<gt_text> s193 = texts(193), s194 = texts(194);
    const gt_text* t193 = gt_find(s193, "FUEL 1:");
    const gt_text* t194 = gt_find(s194, "FUEL 1:");
    ASSERT_TRUE(t193 && t194);
    EXPECT_FLOAT_EQ(t194->y - t193->y, 15.0f);
}

TEST_F(Ecam, FuelPage)
{
    nav.mode_ecam = 1;
    // With no engines the FUEL page draws nothing at all, not even its labels.
    veh[0].num_engines = 0;
    EXPECT_TRUE(frame(193).empty());

    veh[0].num_engines = 2;
    veh[0].num_tanks = 1;
    flt[0].m_fuel[0] = 100.0f;
    flt[0].ENGN_FF_kgs[0] = 0.01f;
    flt[0].ENGN_FF_kgs[1] = 0.01f;
    flt[0].m_total = 1000.0f;
    const std::vector<gt_text> t = texts();
    struct Row {
        const char* label;
        float y;
    } rows[] = {{"FUEL 1:", 48}, {"ENDURANCE:", 8}, {"RANGE:", -2}, {"WEIGHT:", -12}};
    for (const Row& r : rows) {
        const gt_text* l = gt_find(t, r.label);
        ASSERT_TRUE(l) << r.label;
        EXPECT_FLOAT_EQ(l->y, r.y) << r.label;
        EXPECT_FLOAT_EQ(l->x, -65.0f) << r.label;
    }
    // The total row is left out when there is a single tank, since it would repeat "FUEL 1:".
    EXPECT_FALSE(gt_find(t, "FUEL TOT:"));
    // the flow rows ("FF #k:", the strip has no '#' cell)
    std::vector<float> ff;
    // Matches on the prefix and on the label column at x = -65, as the full label cannot be read
    // back. Two engines give two rows, the first one higher.
    for (const gt_text& x : t)
        if (x.s.rfind("FF", 0) == 0 && x.x == -65.0f) ff.push_back(x.y);
    EXPECT_EQ(ff, (std::vector<float>{28.0f, 18.0f}));
    // 100 kg over 0.02 kg/s: 5000 s, 1.3 h after truncation
    EXPECT_EQ(number(quads(193), -5.0f, 8.0f, 4), "01.3");

    // no flow at all: the divisor is held at 0.00001 kg/s (2777.7 h, wrapped to 77.7)
    flt[0].ENGN_FF_kgs[0] = flt[0].ENGN_FF_kgs[1] = 0.0f;
    // The four cells hold two whole digits, the point and one decimal, so the leading 27 of 2777.7
    // has no place to show.
    EXPECT_EQ(number(quads(193), -5.0f, 8.0f, 4), "77.7");
}

TEST_F(Ecam, FlightControlsPage)
{
    nav.mode_ecam = 2;
    veh[0].flapEQ = 1;
    // A flap 0.2 short of the request is yellow, one within 0.005 of it is green, and at 0.01
    // neither colour appears although the request is far off.
    struct Case {
        float rat, rqst;
        int yellow, green;
    } cases[] = {{0.3f, 0.5f, 2, 0}, {0.495f, 0.5f, 0, 2}, {0.01f, 0.5f, 0, 0}};
    for (const Case& c : cases) {
        flt[0].flap_rat = c.rat;
        flt[0].flap_rqst = c.rqst;
        const std::vector<fb_prim> p = frame(193);
        // Reduces the polygon count to present or absent. The 2 in the table means "some", so a
        // fill may be built from one polygon or several.
        EXPECT_EQ(polys_of(p, 52) > 0 ? 2 : 0, c.yellow) << c.rat;
        EXPECT_EQ(polys_of(p, 44) > 0 ? 2 : 0, c.green) << c.rat;
    }
    // the control pointers run along the rail, -10 ... 50 (the three share
    // a frame, so they are told apart by their boxes, layer 1's height tall)
    for (float r : {-1.0f, 1.0f}) {
        // Full roll either way moves its pointer 30 units from the middle at 20, to -10 or 50.
        flt[0].FC_roll = r;
        std::vector<std::pair<float, float>> centres;
        for (const fb_prim& p : frame(193)) {
            if (p.kind != fb_prim::POLYGON || p.v.empty()) continue;
            // Starts the box inverted, so the first vertex sets all four limits.
            float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
            for (const fb_vertex& v : p.v) {
                x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
                y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
            }
            if (std::fabs(y1 - y0 - PT_LAYER_H[1]) < 0.01f && std::fabs(x1 - x0 - PT_FRAME_W) < 0.01f)
                centres.push_back({0.5f * (x0 + x1) - GT_OX, 0.5f * (y0 + y1) - GT_OY});
        }
        // The pointers are told apart by height: roll at 4, rudder at -18, pitch at -40. A missing
        // pointer leaves its flag false. Rudder and pitch must stay centred at 20 while roll
        // moves.
        bool roll = false, rudder = false, pitch = false;
        for (const auto& c : centres) {
            if (std::fabs(c.second - 4.0f) < 0.01f) roll = std::fabs(c.first - (r < 0 ? -10.0f : 50.0f)) < 0.01f;
            if (std::fabs(c.second + 18.0f) < 0.01f) rudder = std::fabs(c.first - 20.0f) < 0.01f;
            if (std::fabs(c.second + 40.0f) < 0.01f) pitch = std::fabs(c.first - 20.0f) < 0.01f;
        }
        EXPECT_TRUE(roll && rudder && pitch) << r;
    }
}

TEST_F(Ecam, HydraulicsPage)
{
    nav.mode_ecam = 3;
    veh[0].num_engines = 1;
    // For engine type 2 the pumps change from band 2 to band 1 between N1 10 and 10.5. Types 6 and
    // 7 show band 1 even at N1 0 and 5.
    struct Case {
        int engine_type;
        float n1;
        int band;
    } cases[] = {{2, 10.0f, 2}, {2, 10.5f, 1}, {6, 0.0f, 1}, {7, 5.0f, 1}};
    for (const Case& c : cases) {
        veh[0].engn_type[0] = c.engine_type;
        flt[0].ENGN_N1_[0] = c.n1;
        const std::vector<gt_text> t = texts();
        for (const char* pump : {"HYDRAULIC PUMP 1", "HYDRAULIC PUMP 2"}) {
            const gt_text* p = gt_find(t, pump);
            ASSERT_TRUE(p) << pump;
            EXPECT_EQ(p->row, c.band) << pump << " N1 " << c.n1;
        }
    }
}

TEST_F(Ecam, FailuresPage)
{
    nav.mode_ecam = 4;
    // A skid gear and no hydraulic system take "NOSE GEAR" and "HYD SYSTEM" off the page, which is
    // checked below.
    veh[0].is_skid_gear = 1;
    veh[0].ff_hydraulic = 0;
    // Six engines are more than the page has rows for; it stops at four engines and four
    // reversers.
    veh[0].num_engines = 6;
    // Fails the ailerons alone, so just the first row moves to band 2 while the other seven stay
    // in band 1.
    flt[0].fail_stat[18] = 6;
    const std::vector<gt_text> t = texts();
    const char* left[] = {"AILERONS", "ELEVATORS", "RUDDERS", "L FLAP", "R FLAP", "SLATS", "ANTI-ICE", "S.A.S."};
    for (int i = 0; i < 8; i++) {
        const gt_text* r = gt_find(t, left[i]);
        ASSERT_TRUE(r) << left[i];
        EXPECT_FLOAT_EQ(r->y, 48.0f - 10.0f * (float)i) << left[i];
        EXPECT_EQ(r->row, i == 0 ? 2 : 1) << left[i];
    }
    EXPECT_FALSE(gt_find(t, "NOSE GEAR"));
    EXPECT_FALSE(gt_find(t, "HYD SYSTEM"));
    int right = 0;
    for (const gt_text& x : t)
        if (x.x == 2.0f) right++;
    EXPECT_EQ(right, 12);
    int reversers = 0, engines = 0;
    for (const gt_text& x : t) {
        // Adds one for each text that begins with the word, because rfind() from position 0
        // matches only at the start.
        reversers += x.s.rfind("REVERSE", 0) == 0;
        engines += x.s.rfind("ENGINE", 0) == 0;
    }
    EXPECT_EQ(reversers, 4);
    EXPECT_EQ(engines, 4);
}

// ---------------------------------------------------------------------------
// Rotorcraft screen
// ---------------------------------------------------------------------------

class Rotorcraft : public Ecam {
protected:
    void SetUp() override
    {
        Ecam::SetUp();
        // GTEST_SKIP() in the base only returns from the base's SetUp(), so the skip has to be
        // tested again here before touching the panel.
        if (IsSkipped()) return;
        gt_slot(195, 2, 4, 318.0f);
        veh[0].semilen_SEG[1] = 5.0f;
    }
    // Sets rotor 1, converting rpm to radians per second. The lateral flapping is zeroed so that
    // the given value is the whole of it.
    static void rotor(float rpm, float pitch, float flapping)
    {
        flt[0].POINT_tac_rad[1] = rpm * con.rpmtorsc;
        flt[0].POINT_pitch_deg_use[1] = pitch;
        flt[0].cyclic_elev_blad_alph[1] = flapping;
        flt[0].cyclic_ailn_blad_alph[1] = 0.0f;
    }
    static std::vector<gt_text> rows() { return gt_texts(pt_quads(frame(195)), 6.0f, 30.0f); }
};

TEST_F(Rotorcraft, WarningsByPriority)
{
    // The first row meets both the collective and the flapping limits and must give 1, the higher
    // priority. Flapping of 6.5 warns (3) and 7.5 is critical (2), but at 40 rpm neither counts.
    // With the gear handle at 0, warning 4 holds up to and including 80 kt; with it at 1, warning
    // 5 starts above 130 kt.
    struct Case {
        float rpm, pitch, flapping, kts;
        int gear, want;
    } cases[] = {
        {200, 6.5f, 8.0f, 100, 1, 1},
        {200, 6.0f, 0.0f, 100, 1, 0},
        {300, 0, 6.5f, 100, 1, 3},
        {300, 0, 7.5f, 100, 1, 2},
        {40, 5.0f, 8.0f, 100, 1, 0},
        {300, 0, 0, 50, 0, 4},
        {300, 0, 0, 80, 0, 4},
        {300, 0, 0, 80.1f, 0, 0},
        {300, 0, 0, 130, 1, 0},
        {300, 0, 0, 130.5f, 1, 5},
    };
    for (const Case& c : cases) {
        rotor(c.rpm, c.pitch, c.flapping);
        flt[0].v_ind_kts = c.kts;
        flt[0].gear_handle = c.gear;
        const float f = c.flapping;
        EXPECT_EQ(glass_rotor_warning(f), c.want) << c.rpm << " " << c.pitch << " " << f << " " << c.kts;
    }
    EXPECT_STREQ(glass_rotor_phrase(2), "Flapping Critical");
    EXPECT_STREQ(glass_rotor_phrase(3), "Flapping Warning");
    // silenced for a while
    rotor(200, 6.5f, 0);
    // The last table row left 130.5 kt with the gear handle at 1, so warning 5 is due as well.
    // Getting 1 once the 30 seconds are over shows that the collective still comes first.
    stg.warning_suppress_timeout = mnw.totl_time + 30.0f;
    EXPECT_EQ(glass_rotor_warning(0), 0);
    mnw.totl_time += 30.5f;
    EXPECT_EQ(glass_rotor_warning(0), 1);
}

TEST_F(Rotorcraft, WarningIsSpokenEveryTwoSecondsAndHidesThePage)
{
    rotor(200, 6.5f, 0);
    flt[0].v_ind_kts = 100;
    flt[0].gear_handle = 1;
    // five seconds at 20 frames a second, the two-second flag on frames 0, 41, 82
    for (int i = 0; i < 100; i++) {
        // The flag is up on 3 of the 100 frames, so three phrases are expected; speaking on every
        // frame of the warning would give 100.
        mnw.puff05 = (i % 41) == 0;
        mnw.totl_time += 0.05f;
        const std::vector<gt_text> t = rows();
        // Frame 50 has the flag down, so the text must stay up between spoken phrases. Being the
        // only text, it has replaced the page.
        if (i == 50) {
            ASSERT_EQ(t.size(), 1u);
            EXPECT_EQ(t[0].s, "COLLECTIVE HIGH");
            EXPECT_FLOAT_EQ(t[0].x, -70.0f);
            EXPECT_FLOAT_EQ(t[0].y, 40.0f);
        }
    }
    EXPECT_EQ(stg.ecam_warning, 1);
    EXPECT_GT(stg.master_caution_timeout, mnw.totl_time);
    EXPECT_EQ(spoken.size(), 3u);
    for (const std::string& s : spoken) EXPECT_EQ(s, "Collective High");
}

TEST_F(Rotorcraft, Pages)
{
    rotor(300, 0, 0);
    // At 100 kt with the gear handle at 1 no warning is due. One would replace the page and spoil
    // every check below.
    flt[0].v_ind_kts = 100;
    flt[0].gear_handle = 1;
    // the number of the row at y (right of the labels)
    auto number_at = [](const std::vector<gt_text>& t, float y) {
        // Takes the first text right of x = 30 on the row. A row without a number gives "(none)",
        // which shows up plainly in a failed comparison.
        for (const gt_text& x : t)
            if (std::fabs(x.y - y) < 0.01f && x.x > 30.0f) return x.s;
        return std::string("(none)");
    };
    // a stopped rotor: Mu of 20 / 0.1 shows 0.000
    nav.mode_ecam = 1;
    // Zero rotor speed would make the advance ratio a division by zero; the row must still show a
    // finite number.
    flt[0].POINT_tac_rad[1] = 0.0f;
    flt[0].V_msc = 20.0f;
    std::vector<gt_text> t = rows();
    EXPECT_TRUE(gt_find(t, "MU"));
    EXPECT_EQ(number_at(t, 30.0f), "0.000");

    nav.mode_ecam = 3;
    for (float cant : {90.0f, 75.0f}) {
        // The row shows the cant less 90 degrees: 90 gives 000 and 75 gives -015.
        flt[0].vert_nace_cant_vector[1] = cant;
        t = rows();
        EXPECT_EQ(number_at(t, -20.0f), cant == 90.0f ? "000" : "-015") << cant;
    }
    nav.mode_ecam = 5;
    EXPECT_TRUE(rows().empty());
}

}  // namespace
