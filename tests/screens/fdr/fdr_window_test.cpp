// Window 13: the recorder window's help, summary and table, and the file
// button that reads a recorder file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_aircraft.h"
#include "records/rec_path.h"
#include "screens/fdr/fdr_local.h"
#include "sim/sim.h"
#include "tests/support/text_table.h"
#include "tests/screens/scr_harness.h"

namespace {

// The character of a glyph of either interface font: the fixed-advance
// charset 101 draws from the grid at texel (168, 0).
char glyph_char(const btn_box& b)
{
    constexpr float mono_s = 168.0f;
    if (b.s0 < mono_s - 0.5f) return b.ch;
    const int cell = (int)std::lround((b.s0 - mono_s) / 8.0f) + 21 * (int)std::lround(b.t0 / 11.0f);
    for (int c = 33; c < 256; c++)
        if (OGL_glyph_cell((unsigned char)c) == cell) return (char)c;
    return ' ';
}

// The text drawn with its pen at height y between x0 and x1, blanks left
// out (the fonts may draw a blank as nothing).
std::string text_in(const btn_frame& f, float y, float x0, float x1)
{
    std::string s;
    std::vector<btn_box> g;
    for (const btn_box& b : f.glyphs())
        if (btn_frame::on_line(b, y) && b.x0 >= x0 - 0.01f && b.x0 < x1) g.push_back(b);
    std::stable_sort(g.begin(), g.end(), [](const btn_box& a, const btn_box& b) { return a.x0 < b.x0; });
    for (const btn_box& b : g)
        if (glyph_char(b) != ' ') s += glyph_char(b);
    return s;
}

std::string no_blanks(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

int dialog_calls = 0;
std::string dialog_path;  // empty: the user cancels
int dialog_answer(int win, int file_type, std::string* name, std::string* path)
{
    dialog_calls++;
    EXPECT_EQ(win, 998);
    EXPECT_EQ(file_type, 20);
    EXPECT_EQ(wrk_path, app_path);
    if (dialog_path.empty()) return 0;
    *path = dialog_path;
    *name = "flight.FDR";
    return 1;
}
int no_load(int) { return 1; }
void no_sound(int, const std::string&, const std::string&) {}

class FdrWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scr_open(13));
        saved_app_ = app_path;
        // a recalled row may move the scenery region: this case's folder is
        // the program folder, with no scenery in it
        MACIBM_set_paths((std::filesystem::current_path() / "").string(), APP_SIMULATOR);
        saved_dialog_ = platform_imports.opensave;
        saved_load_ = fdr_load_proc;
        saved_sound_ = fdr_sound_proc;
        platform_imports.opensave = dialog_answer;
        fdr_load_proc = no_load;
        fdr_sound_proc = no_sound;
        dialog_calls = 0;
        dialog_path.clear();
        fdr = fdr_struct();
        zero_path();
    }
    void TearDown() override
    {
        platform_imports.opensave = saved_dialog_;
        fdr_load_proc = saved_load_;
        fdr_sound_proc = saved_sound_;
        if (!saved_app_.empty()) MACIBM_set_paths(saved_app_, APP_SIMULATOR);
    }
    text_table_scope english_{"english"};  // the words the user reads
    std::string saved_app_;
    int (*saved_dialog_)(int, int, std::string*, std::string*) = nullptr;
    int (*saved_load_)(int) = nullptr;
    void (*saved_sound_)(int, const std::string&, const std::string&) = nullptr;
};

TEST_F(FdrWindow, HelpAndSummaryStandWhereTheyBelong)
{
    fdr.version = 1;
    fdr.acf_name = "Aircraft/a.acf";
    fdr.tail_num = "N8141Q";
    fdr.time_str = "18:54:32";
    fdr.date_str = "03/05/02";
    fdr.pres_str = "29.92";
    fdr.temp_str = "65";
    fdr.wind_str = "230 deg @ 17 kt";
    fdr.wind_read = 0;  // the line as set here, not a file's record
    const btn_frame f = scr_draw(manage_fdr);

    // the two panels: the lower one's next free position, and the help's
    // first line 20 below the upper one's
    EXPECT_EQ(wy1, 430.0f);
    EXPECT_EQ(wx1, 1000.0f);

    for (int i = 0; i < 17; i++) {
        const float y = 712.0f - 10.0f * i;
        EXPECT_EQ(text_in(f, y, 0, 1000), no_blanks(fdr_help_lines[i])) << y;
        EXPECT_NEAR(f.text_x(y), 15.0f, 1.0f) << y;
    }
    EXPECT_EQ(text_in(f, 542, 0, 1000), "");  // nothing between the help and the button

    // each label whole before its value, in the language chosen
    const struct {
        float y;
        const char* label;
        const char* label_de;
        const char* value;
        const char* value_de;
    } rows[] = {
        {405, "fileversion:", "Dateiversion:", "001", "001"},
        {385, "aircraft:", "Flugzeug:", "Aircraft/a.acf", "Aircraft/a.acf"},
        {375, "tailnumber:", "Kennzeichen:", "N8141Q", "N8141Q"},
        {355, "time:", "Uhrzeit:", "18:54:32", "18:54:32"},
        {345, "date:", "Datum:", "03/05/02", "03/05/02"},
        {335, "pressure:", "Luftdruck:", "29.92", "29.92"},
        {325, "temperature:", "Temperatur:", "65degF", "65GradF"},  // the file's unit beside it
        {315, "wind:", "Wind:", "230deg@17kt", "230deg@17kt"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(text_in(f, r.y, 0, 99.5f), r.label) << r.y;
        EXPECT_EQ(text_in(f, r.y, 99.5f, 1000), r.value) << r.y;
        EXPECT_FLOAT_EQ(f.text_x(r.y), 15.0f) << r.y;
    }
    {
        const text_table_scope german("german");
        ASSERT_TRUE(german.loaded());
        const btn_frame g = scr_draw(manage_fdr);
        for (const auto& r : rows) {
            EXPECT_EQ(text_in(g, r.y, 0, 99.5f), r.label_de) << r.y;
            EXPECT_EQ(text_in(g, r.y, 99.5f, 1000), r.value_de) << r.y;
        }
        // the help and the file button in German, each help line on its own
        // line whole (a line that wrapped would run into the next)
        for (int i = 0; i < 17; i++) {
            const float y = 712.0f - 10.0f * i;
            const std::string line = fdr_help_line(i);
            EXPECT_NE(no_blanks(line), no_blanks(fdr_help_lines[i])) << "still English: " << line;
            EXPECT_EQ(text_in(g, y, 0, 1000), no_blanks(line)) << y;
            EXPECT_NEAR(g.text_x(y), 15.0f, 1.0f) << y;
        }
        EXPECT_EQ(fdr_help_line(3).rfind("     COMM : ", 0), 0u) << "the keyword lines keep their indent";
        // the file button's label, broken at its hyphen into two lines, stands
        // inside its panel (from x 10): one word of its length would not
        std::vector<btn_box> label;
        for (const btn_box& b : g.glyphs())
            if (b.x0 < 95.0f && b.y0 > 515.0f && b.y0 < 548.0f) label.push_back(b);
        std::stable_sort(label.begin(), label.end(), [](const btn_box& a, const btn_box& b) {
            return a.y0 != b.y0 ? a.y0 > b.y0 : a.x0 < b.x0;
        });
        std::string read;
        float left = 1e9f;
        for (const btn_box& b : label) {
            if (glyph_char(b) != ' ') read += glyph_char(b);
            left = std::min(left, b.x0);
        }
        EXPECT_EQ(read, "FlugschreiberDatei");
        EXPECT_GE(left, 10.0f);
    }
    EXPECT_EQ(text_in(f, 395, 0, 1000), "");
    EXPECT_EQ(text_in(f, 365, 0, 1000), "");
}

// The x where column c (from 0) starts with the table scrolled to x_os.
float column_x(int c)
{
    float x = 20.0f - fdr.x_os;
    for (int k = 0; k < c; k++) x += fdr_col_width(k);
    return x;
}

// Each heading is its title's name over its unit, the unit whole in the
// language's words and both lines inside their column, in English, German
// and French; the headings scroll with the table.
TEST_F(FdrWindow, HeadingsNameTheirColumnOverItsUnitWholeInTheLanguage)
{
    const struct {
        const char* lang;
        int col;
        const char* name;
        const char* unit;
    } cases[] = {
        {"english", 0, "time", "seconds"},
        {"english", 1, "temp", "degC"},
        {"english", 2, "lon", "deg"},
        {"english", 16, "stall", "warning"},
        {"english", 12, "speed", "KIAS"},
        {"english", 25, "NAV-1", "freq"},
        {"german", 0, "time", "Sekunden"},
        {"german", 1, "temp", "GradC"},
        {"german", 22, "Ngear", "ausgefahren"},
        {"german", 50, "speed", "gewaehlt"},
        {"german", 90, "p-set", "U/min"},
        {"french", 0, "time", "secondes"},
        {"french", 3, "lat", "degres"},
        {"french", 6, "ailn", "rapport"},
        {"french", 90, "p-set", "tr/min"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + ", column " + std::to_string(c.col + 1));
        const text_table_scope table(c.lang);
        ASSERT_TRUE(table.loaded());
        // scrolled so that the column stands at the table's left
        fdr.x_os = 0.0f;
        fdr.x_os = column_x(c.col) - 20.0f;
        const float x0 = column_x(c.col), x1 = x0 + fdr_col_width(c.col);
        ASSERT_NEAR(x0, 20.0f, 0.01f);
        const btn_frame f = scr_draw(manage_fdr);
        EXPECT_EQ(text_in(f, 297, x0, x1), c.name);
        EXPECT_EQ(text_in(f, 287, x0, x1), c.unit);
        // the unit's last glyph within the column, clear of the next one's
        for (const btn_box& b : f.glyphs()) {
            if (!btn_frame::on_line(b, 287) || b.x0 < x0 - 0.01f || b.x0 >= x1 || glyph_char(b) == ' ') continue;
            EXPECT_LE(b.x0 + 6.0f, x1 - 2.0f) << glyph_char(b);
        }
    }
    fdr.x_os = 0.0f;
    // the last column's heading, the table scrolled to its end
    fdr.x_os = column_x(94) - 20.0f;
    const btn_frame g = scr_draw(manage_fdr);
    EXPECT_EQ(text_in(g, 297, 20, 20 + fdr_col_width(94)), "p-pit");
    EXPECT_EQ(text_in(g, 287, 20, 20 + fdr_col_width(94)), "deg");
    EXPECT_EQ(text_in(g, 297, 20 + fdr_col_width(94), 2000), "");
    fdr.x_os = 0.0f;
}

// Reads a recorder file of the given DATA rows (each the first numbers of
// its row, zeros after) through the window's reader.
void read_rows(const std::vector<std::vector<std::string>>& rows)
{
    std::ofstream out("rows.FDR", std::ios::binary | std::ios::trunc);
    out << "I\n1 version\n";
    for (const auto& r : rows) {
        out << "DATA";
        for (int c = 0; c < fdr_cols::COLUMNS; c++) out << "," << (c < int(r.size()) ? r[std::size_t(c)] : "0");
        out << "\n";
    }
    out.close();
    fdr.fdr_path = (std::filesystem::current_path() / "rows.FDR").string();
    fdr_read_file();
}

// Each cell shows the file's number, rounded to the most decimals its column
// was written with, whole in its column under its heading: no overflow
// form, no truncation, nothing the snapshot's packing changed.
TEST_F(FdrWindow, EachCellShowsTheFilesNumberRoundedWholeInItsColumn)
{
    veh[0].num_engines = 1;
    const struct Case {
        int col;
        const char* heading;
        const char* file[2];  // rows 0 and 1 as written
        const char* shown[2];
    } cases[] = {
        {1, "temp", {"15", "15.3"}, {"15.0", "15.3"}},
        {2, "lon", {"-117.60123456", "-117.6"}, {"-117.6012346", "-117.6000000"}},
        {4, "hmsl", {"1159", "1159.4"}, {"1159.0", "1159.4"}},
        {11, "hdng", {"66.96", "-0.00"}, {"66.96", "0.00"}},
        {13, "VVI", {"0", "-1500"}, {"0", "-1500"}},
        {51, "hdg", {"67", "359"}, {"67", "359"}},
        {63, "N1", {"95", "94.96"}, {"95.00", "94.96"}},
        {75, "EGT", {"700", "699.95"}, {"700.00", "699.95"}},
        {79, "FF", {"10000", "12e3"}, {"10000", "12000"}},
        {25, "NAV-1", {"11030", "10800"}, {"11030", "10800"}},
    };
    std::vector<std::vector<std::string>> rows(2, std::vector<std::string>(fdr_cols::COLUMNS, "0"));
    for (int r = 0; r < 2; r++) {
        rows[std::size_t(r)][0] = std::to_string(r);
        rows[std::size_t(r)][3] = "34";
        for (const Case& c : cases) rows[std::size_t(r)][std::size_t(c.col)] = c.file[r];
    }
    read_rows(rows);
    ASSERT_EQ(fdr.f_max, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        fdr.x_os = std::max(0.0f, column_x(c.col) + fdr.x_os - 20.0f);  // the column first
        const btn_frame f = scr_draw(manage_fdr);
        const float x = column_x(c.col), w = fdr_col_width(c.col);
        EXPECT_EQ(text_in(f, 297, x, x + w - 0.5f), c.heading);
        EXPECT_EQ(text_in(f, 275, x, x + w - 0.5f), c.shown[0]);
        EXPECT_EQ(text_in(f, 265, x, x + w - 0.5f), c.shown[1]);
        // nothing of the cell spills into the next column
        EXPECT_EQ(text_in(f, 275, x + w, x + w + 5.5f), "");
    }
    fdr.x_os = 0.0f;
}

// Rows f_cen on are shown, 36 of them, one every 10 units under the
// headings; the vertical slider's top shows row 0.
TEST_F(FdrWindow, RowsFromTheFirstShownOnFollowTheHeading)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r <= 100; r++) rows.push_back({std::to_string(r), "0", "0", "0"});
    read_rows(rows);
    ASSERT_EQ(fdr.f_max, 100);
    fdr.f_cen = 10;
    const btn_frame f = scr_draw(manage_fdr);
    const float x1 = 20.0f + fdr_col_width(0);  // the time column's end
    EXPECT_EQ(text_in(f, 297, 20, x1), "time");
    EXPECT_EQ(text_in(f, 285, 20, x1), "");
    EXPECT_EQ(text_in(f, 275, 20, x1), "10");
    EXPECT_EQ(text_in(f, 265, 20, x1), "11");
    EXPECT_EQ(text_in(f, 25, 20, x1), "35");  // the last row above y 0
}

TEST_F(FdrWindow, EngineColumnsOfEnginesTheAircraftLacksStayEmpty)
{
    const int kept = veh[0].num_engines;
    read_rows({std::vector<std::string>(fdr_cols::COLUMNS, "0.5")});
    ASSERT_EQ(fdr.f_max, 0);
    // the first throttle (column 60) and the first EGT (column 76) scrolled to x 20
    const struct {
        int col;
        const char* heading;
    } groups[] = {{59, "throt"}, {75, "EGT"}};
    for (int engines : {0, 1, 2, 4}) {
        veh[0].num_engines = engines;
        for (const auto& g : groups) {
            fdr.x_os = 0.0f;
            fdr.x_os = column_x(g.col) - 20.0f;
            const btn_frame f = scr_draw(manage_fdr);
            for (int e = 0; e < 4; e++) {
                const float x = column_x(g.col + e), w = fdr_col_width(g.col + e);
                // every heading stays; a row's cells only for the engines there are
                EXPECT_EQ(text_in(f, 297, x, x + w), g.heading) << engines << " " << e;
                EXPECT_EQ(text_in(f, 275, x, x + w), e >= engines ? "" : "0.5") << g.heading << engines << " " << e;
            }
        }
    }
    fdr.x_os = 0.0f;
    veh[0].num_engines = kept;
}

// The bundled sample read and its table drawn: every cell of the rows the
// window shows, in every column, read back from the drawing and compared
// with the file's own text: the same number within half of the last place
// drawn, and no fewer places than the file wrote.
TEST_F(FdrWindow, TheBundledSampleReadsBackAsItsFile)
{
    const std::string sample = std::string(AVIORA_APP_DIR) + "/Instructions/Sample Circuit.FDR";
    std::ifstream in(sample);
    if (!in) GTEST_SKIP() << "the sample is not built in " << AVIORA_APP_DIR;
    std::vector<std::vector<std::string>> file;  // each DATA row's 95 words
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("DATA,", 0) != 0) continue;
        std::vector<std::string> w;
        std::stringstream ss(line.substr(5));
        for (std::string x; std::getline(ss, x, ',');) w.push_back(x);
        ASSERT_EQ(w.size(), std::size_t(fdr_cols::COLUMNS)) << line;
        file.push_back(w);
    }
    ASSERT_GT(file.size(), 36u);
    MACIBM_set_paths(std::string(AVIORA_APP_DIR) + "/", APP_SIMULATOR);
    fdr.fdr_path = sample;
    alert_trial = 1;
    alert_trial_verdict.clear();
    fdr_read_file();
    alert_trial = 0;
    EXPECT_EQ(alert_trial_verdict, "");
    ASSERT_EQ(fdr.f_max + 1, int(file.size()));
    veh[0].num_engines = 4;  // the sample's airliner

    // rows 0 ... 27 stand at y 275 ... 5, the window's lower edge
    constexpr int rows_above_the_edge = 28;
    int checked = 0;
    for (int c = 0; c < fdr_cols::COLUMNS; c++) {
        fdr.x_os = 0.0f;
        fdr.x_os = std::max(0.0f, column_x(c) - 20.0f);
        const btn_frame f = scr_draw(manage_fdr);
        const float x = column_x(c), w = fdr_col_width(c);
        for (int r = 0; r < rows_above_the_edge; r++) {
            const std::string& want = file[std::size_t(r)][std::size_t(c)];
            const std::string shown = text_in(f, 275.0f - 10.0f * float(r), x, x + w - 0.5f);
            SCOPED_TRACE("column " + std::to_string(c + 1) + " row " + std::to_string(r) + ": file " + want +
                         ", shown " + shown);
            ASSERT_FALSE(shown.empty());
            ASSERT_EQ(shown.find_first_not_of("-0123456789."), std::string::npos);
            const std::size_t p = shown.find('.'), q = want.find('.');
            const int places = p == std::string::npos ? 0 : int(shown.size() - p - 1);
            const int written = q == std::string::npos ? 0 : int(want.size() - q - 1);
            EXPECT_GE(places, std::min(written, 7));
            EXPECT_LE(std::fabs(std::stod(shown) - std::stod(want)), 0.5 * std::pow(10.0, -places) + 1e-9);
            checked++;
        }
    }
    EXPECT_EQ(checked, rows_above_the_edge * fdr_cols::COLUMNS);
    fdr.x_os = 0.0f;
}

TEST_F(FdrWindow, TheFileButtonReadsTheChosenFileAndAgainAfterACancel)
{
    std::string row = "DATA,0,15,-117,34";
    for (int i = 4; i < 95; i++) row += ",0";
    std::ofstream("flight.FDR") << "I\n1 version\nTAIL,N1\nWIND,230,17\n"
                                << row << "\n";
    const std::string path = (std::filesystem::current_path() / "flight.FDR").string();

    // a cancel with no file ever chosen reads nothing
    scr_click(manage_fdr, 103, 535);
    EXPECT_EQ(dialog_calls, 1);
    EXPECT_EQ(pat.got_file, 0);

    dialog_path = path;
    scr_click(manage_fdr, 103, 535);
    EXPECT_EQ(dialog_calls, 2);
    EXPECT_EQ(pat.got_file, 1);
    EXPECT_EQ(fdr.fdr_file, "flight.FDR");
    EXPECT_EQ(fdr.f_max, 0);
    const btn_frame f = scr_draw(manage_fdr);
    EXPECT_EQ(text_in(f, 532, 110, 500), "flight.FDR");
    EXPECT_EQ(text_in(f, 315, 99.5f, 1000), "230deg@17kt");
    {
        // another language chosen since: the wind line in its words, the file
        // not read again
        const text_table_scope german("german");
        ASSERT_TRUE(german.loaded());
        EXPECT_EQ(text_in(scr_draw(manage_fdr), 315, 99.5f, 1000), "230Gradbei17kt");
    }
    EXPECT_EQ(text_in(scr_draw(manage_fdr), 315, 99.5f, 1000), "230deg@17kt");

    // the file changes; a cancelled dialog reads the same path again
    std::ofstream("flight.FDR") << "I\n1 version\nWIND,90,5\n";
    pat.got_file = 0;
    dialog_path.clear();
    scr_click(manage_fdr, 103, 535);
    EXPECT_EQ(dialog_calls, 3);
    EXPECT_EQ(pat.got_file, 1);
    EXPECT_EQ(fdr.wind_str, "90 deg @ 5 kt");
    EXPECT_EQ(fdr.f_max, -1);
}

}  // namespace
