// Window 13: the flight-data-recorder window. It explains the file format,
// picks a file with the program's open dialog and reads it, shows what the
// file set and lists the stored rows in a table of 95 columns that scrolls
// both ways. Each cell shows the file's number, rounded to the decimals the
// file wrote in its column, in a column as wide as its widest number and
// its unit (the heading names the unit in the language shown).
#include <algorithm>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "records/rec_con.h"
#include "records/rec_path.h"
#include "records/rec_stl.h"
#include "screens/fdr/fdr_local.h"
#include "screens/screens.h"

// What the window says of the file before the reading button, in English:
// the words while no text table is loaded.
const char* const fdr_help_lines[FDR_HELP_LINES] = {
    "Create a text file with any name you like that ends in '.FDR'.",
    "This is a flight data recorder file, storing data from an actual Flight Data Recorder, or perhaps just a "
    "simulated flight.",
    "See the INSTRUCTIONS fodler for a sample FDR file. Here are the allowable FDR entries:",
    "     COMM : any comment",
    "     ACFT : the aircraft file to use, with directory path from Aviora itself, for example: Aircraft/Heavy "
    "Metal/Boeing 747.acf",
    "     TAIL : the tail number of the aircraft, for example: N8141Q. This line must come AFTER the ACFT line.",
    "     TIME : the time of the beginning of the flight, for example: 18:54:32",
    "     DATE : the date of the flight, for example: 03/05/02",
    "     PRES : the sea-level pressure during the flight in inches HG, for example: 29.92",
    "     TEMP : the sea-level temperature during the flight in degrees F, for example: 65",
    "     WIND : the wind during the flight in degrees then knots, for example: 230,17",
    "     WARN : warning WAV file, with directory path from Aviora itself, at a given time, for example: "
    "10,aural_alarm.wav",
    "     TEXT : spoken text to be read aloud by the computer at a given time, for example: 10,Copilot left the "
    "cockpit here",
    "     MARK : text marker to appear in the time slider at a given time, for example: 10,Approach began here",
    "     EVNT : flight path to be hilighted at a given time for the event duration, for example: 10,5",
    "     DATA : a bunch of comma-delimited floating-point numbers, following the labels in the screen below",
    "Once you have clicked below to read in the file, close this windows and play the flight in Aviora with the VCR "
    "buttons at the top of the screen.",
};

std::string fdr_help_line(int i)
{
    if (i < 0 || i >= FDR_HELP_LINES) return std::string();
    // the table's line has no leading blanks (the reader drops them): the
    // keyword lines get their indent back here
    constexpr int txt_first_line = 943, first_keyword = 3, last_keyword = 15;
    const std::string& own = stl.text[txt_first_line + i];
    if (own.empty()) return fdr_help_lines[i];
    return (i >= first_keyword && i <= last_keyword ? "     " : "") + own;
}

namespace {

constexpr int col_text = 40;
constexpr int col_help = 37;
constexpr float no_wrap = 9999.0f;
constexpr int rows_shown = 36;  // data rows below the heading

// The file's temperature, in degrees F, and its unit in the language's words
// (the unit half of the Fahrenheit choice's label).
std::string temp_with_unit()
{
    if (fdr.temp_str.empty()) return fdr.temp_str;
    constexpr int txt_deg_f = 109;
    const std::string& label = stl.text[txt_deg_f];
    const std::size_t bar = label.find('|');
    const std::string unit = bar == std::string::npos ? label : label.substr(bar + 1);
    return unit.empty() ? fdr.temp_str : fdr.temp_str + " " + unit;
}

void draw_summary(float y)
{
    auto line = [&y](const std::string& label, const std::string& value) {
        y -= 10.0f;
        OGL_string(col_text, 15.0f, y, label, no_wrap, OGL_FONT_MONO6);
        OGL_string(col_text, 100.0f, y, value, no_wrap, OGL_FONT_MONO6);
    };
    // the labels in the language's text table
    constexpr int txt_version = 935, txt_aircraft = 936, txt_tail = 937, txt_time = 938, txt_date = 939;
    constexpr int txt_pressure = 940, txt_temperature = 941, txt_wind = 942;
    y -= 10.0f;
    OGL_string(col_text, 15.0f, y, stl.text[txt_version], no_wrap, OGL_FONT_MONO6);
    OGL_number(col_text, 100.0f, y, float(fdr.version), 3, 0, OGL_FONT_MONO6);
    y -= 10.0f;
    line(stl.text[txt_aircraft], fdr.acf_name);
    line(stl.text[txt_tail], fdr.tail_num);
    y -= 10.0f;
    line(stl.text[txt_time], fdr.time_str);
    line(stl.text[txt_date], fdr.date_str);
    line(stl.text[txt_pressure], fdr.pres_str);
    line(stl.text[txt_temperature], temp_with_unit());
    line(stl.text[txt_wind], fdr_wind_text());
}

void draw_table(float y)
{
    const fdr_cols::column* cols = fdr_cols::table();
    OGL_scissors(20.0f, 0.0f, 960.0f, 768.0f);
    const int rows = std::min(fdr.f_max + 1, fdr_table_rows());
    // the widths once a frame: they follow the language's units
    float width[fdr_cols::COLUMNS];
    for (int c = 0; c < fdr_cols::COLUMNS; c++) width[c] = fdr_col_width(c);
    for (int f = -1; f < rows; f++) {
        const int d = f - fdr.f_cen;
        if (d < -1 || d >= rows_shown) continue;
        y -= 10.0f;
        float x = 20.0f - fdr.x_os;
        for (int c = 0; c < fdr_cols::COLUMNS; c++) {
            // an engine the recorded aircraft lacks has no figures to show
            const bool no_engine = d >= 0 && cols[c].engine >= veh[0].num_engines;
            x = fdr_display_dat(d, x, y, cols[c].title, d == -1 ? fdr_col_unit(c) : std::string(),
                                no_engine ? std::string() : fdr_cell_text(f, c), width[c]);
        }
    }
    OGL_scissors_end();
}

// The scroll that brings the last column to where the even table of 40
// units a column has it at 3000.
float table_scroll_max()
{
    float total = 0.0f;
    for (int c = 0; c < fdr_cols::COLUMNS; c++) total += fdr_col_width(c);
    return std::max(3000.0f, total - 800.0f);
}

}  // namespace

float fdr_display_dat(int d, float x, float y, std::string_view title, std::string_view unit, std::string_view cell,
                      float width)
{
    if (d == -1) {
        OGL_string(col_text, x, 297.0f, title.substr(0, 5), no_wrap, OGL_FONT_MONO6);
        OGL_string(col_text, x, 287.0f, unit, no_wrap, OGL_FONT_MONO6);
    } else if (!cell.empty()) {
        // numbers stand right-aligned, so that their points line up; each
        // character takes its own cell, the point too
        constexpr float cell_dx = 6.0f, right_gap = 4.0f;
        OGL_string(col_text, x + width - right_gap - cell_dx * float(cell.size()), y, cell, no_wrap,
                   OGL_FONT_MONO6);
    }
    return x + width;
}

void manage_fdr()
{
    BTN_fillwin(1, BTN_FILL_NONE);
    BTN_subwin(0.0f, BTN_FRAME_PANEL, -1.0f, -1.0f, 980.0f, 410.0f, "", &wx1, &wy1);
    float wy2 = 0.0f;
    BTN_subwin(0.0f, BTN_FRAME_SUB, -1.0f, wy1 + 20.0f, 980.0f, -1.0f, "", &wx1, &wy2);

    BTN_horz_slider(20.0f, wy1, 960.0f, 15, 0.0f, table_scroll_max(), &fdr.x_os, 1, "", "");
    BTN_vert_slider(1005.0f, 20.0f, wy1 - 20.0f, 0, fdr.f_max, &fdr.f_cen);

    float y = wy2 - 10.0f;
    for (int i = 0; i < FDR_HELP_LINES; i++) {
        y -= 10.0f;
        OGL_string(col_help, 15.0f, y, fdr_help_line(i), 980.0f, OGL_FONT_PROP);
    }

    // The open dialog starts in the program's folder; the reader runs on
    // whatever path the dialog leaves, the previous file's after a cancel.
    wrk_path = app_path;
    constexpr int txt_file_button = 960;
    const std::string& text = stl.text[txt_file_button];
    const std::string label = text.empty() ? std::string("Flight Data Recorder file") : text;
    // the field moves right as far as its label needs to start inside the
    // panel, level with the help lines
    const float field_x = std::max(120.0f, 15.0f + BTN_label_dx(label) + 28.0f + BTN_LABEL_GAP);
    if (BTN_select_file(field_x, y - 20.0f, &fdr.fdr_file, &fdr.fdr_path, 20, 998, label))
        fdr_read_file();

    y = wy1 - 15.0f;
    draw_summary(y);
    y -= 110.0f;
    OGL_grayrect(15.0f, 285.0f, 985.0f, 305.0f, 0.5f);
    y -= 10.0f;
    draw_table(y);
}
