// Text scanning and conversion: the field scanners that every data-file
// reader uses on the current input stream (inf[inf_use], io_utils.h), the
// scanners over memory-mapped files, and the character, number and string
// converters.
#pragma once

#include <string>
#include <string_view>

// ---- stream state and separators ----------------------------------------
// 1 when letter is CR or LF, or the current input stream has failed.
int eoln(char letter);
// 1 when letter is CR, LF, tab, blank or comma, or the current stream has failed.
int eowd(char letter);
// 1 while the current input stream is good. On a failed stream: under the
// contexts "prefs" and "checklist" the stream is closed and 0 returned; any
// other context is the fatal "File-scanning error!".
int check_scan(std::string_view fname);

// ---- field scanners on the current input stream -------------------------
// One int / float: text files by number extraction (white space skipped),
// binary files as 4 raw bytes, reversed while rev_inf_bin is set. 0 after a
// failed read; then check_scan(fname).
int int_scan(std::string_view fname);
float flt_scan(std::string_view fname);
// Text: the rest of the line (or up to a comma with stop_for_comma), leading
// blanks and tabs skipped, at most dim-2 characters kept, the ending character
// consumed; 1 when the field ended at a comma. Binary: dim raw bytes, no
// terminator added, 0.
int str_scan(char* C_string, int dim, int stop_for_comma);
// One word (separators CR, LF, tab, blank, comma). forcelen 0: at most dim-1
// characters kept; forcelen != 0: exactly dim characters other than
// separators (the buffer needs dim+1 cells). 1 while the stream is good.
int wrd_scan(char* C_string, int dim, int forcelen);
// Skips the rest of the current line (its line end included), then check_scan.
void lin_scan(std::string_view fname);
// The rest of the current line into *stl_string (through C_s).
void str_scan_to_EOL(std::string* stl_string);

// ---- binary fields of a memory-mapped file -------------------------------
// *c is the read position, c_max the length of the mapping. At or past the
// end (or when a 4-byte field would run past it) they give 0 and leave *c at
// the end.
int BIN_MAP_chr_scan(const unsigned char* MAP_add, int* c, int c_max);
int BIN_MAP_int_scan(const unsigned char* MAP_add, int* c, int c_max);
float BIN_MAP_flt_scan(const unsigned char* MAP_add, int* c, int c_max);
// Reverses the 4 bytes at retval in place.
void rev_byte_order4(unsigned char* retval);

// ---- characters, numbers and strings ------------------------------------
inline int chr_is_int(char input) { return input >= '0' && input <= '9'; }
inline int chr_to_int(char input)
{
  if (input == '+') return 1;
  if (input == '-') return -1;
  if (input >= '0' && input <= '9') return input - '0';
  return 0;
}
inline char int_to_chr(int input) { return (input >= 0 && input <= 9) ? char('0' + input) : '0'; }
inline int is_a_dir_char(char c) { return c == '\\' || c == ':' || c == '/'; }

// -1 unless every character is a digit, '+' or '-' and there are 1 to 9 of
// them; else the place-weighted sum of chr_to_int.
int str_to_int(const std::string& str);
// '-' for a negative input, then at least min_len digits (at most 10), then
// a terminator. str needs 12 cells.
void int_to_str(int input, char* str, int min_len);
// Fatal "String too long!" when C holds 500 characters or more.
void checklen(const char* C);
// checklen(C1), then copies C1 into the 500-character buffer C2; a null C1
// leaves C2 untouched.
void C_to_C(const char* C1, char* C2);
