// The recorder file's DATA columns, shared by the reader (file to live
// state) and the window (live state back to the file's units).
#pragma once

#include <string>

namespace fdr_cols {

inline constexpr int COLUMNS = 95;

// One column: its 11-character heading and the live field it stands for
// (exactly one of f, i, d). A float field converts with *to_state on reading
// and *to_file on showing when those are set. lo ... hi is the physical
// range of the value in the file's units; a row with a value outside it is
// refused.
struct column {
    const char* title;
    float* f;
    int* i;
    double* d;
    const float* to_state;
    const float* to_file;
    double lo, hi;
    int engine;  // the engine 0 ... 3 of an engine column, -1 for the others
};

// The 95 columns in file order.
const column* table();

// Columns of the position, which a row must hold within range.
inline constexpr int LON = 2;
inline constexpr int LAT = 3;

}  // namespace fdr_cols

// The table of the file read last: its rows (as many as the recorder holds,
// in time order), each cell the file's number rounded to the most decimals
// the file wrote in that column, and each column's width in interface units
// (at least 40, and as wide as its widest number and its unit).
int fdr_table_rows();
std::string fdr_cell_text(int f, int c);
float fdr_col_width(int c);
// Column c's unit, the heading's second line, in the language's words.
std::string fdr_col_unit(int c);

// The window's explanation of the file and its entries, line by line.
inline constexpr int FDR_HELP_LINES = 17;
extern const char* const fdr_help_lines[FDR_HELP_LINES];
// Help line i (0 ... 16) as the window draws it, in the language's words.
std::string fdr_help_line(int i);
