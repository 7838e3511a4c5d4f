// The file layer, what the other subsystems may call: the exception class,
// memory-mapped files, the shared input and output streams with the data-file
// headers (origin mark and version), path conversion, the text scanners and
// converters, the typed field I/O, the program's folders and logs, and the
// preference, situation and replay files.
//
// Paths are written with ':' as the folder separator and converted with
// set_dir_chars just before they reach the system. A path whose exact
// spelling does not exist is resolved folder by folder without regard to
// letter case (IO_resolve_path); inf_open, ouf_open and VMappedFile do both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ios>
#include <string>
#include <string_view>

// ---- the one exception type -----------------------------------------------
// Carries the four lines of an alert and the source location that raised it.
// Thrown by the alert routine on a worker thread while the worker pool runs.
class VException {
public:
    VException();
    VException(std::string c1, std::string c2, std::string c3, std::string c4,
               const char* file, int line);
    VException(const VException& x);
    VException& operator=(const VException& x);
    virtual ~VException();

    // Shows the four lines as a fatal alert; does not return.
    [[noreturn]] void ReportAndQuit();

    std::string c1_;
    std::string c2_;
    std::string c3_;
    std::string c4_;
    const char* file_;  // a constant string, never owned
    int line_;
};

// ---- read-only mapping of one whole file ------------------------------------
class VMappedFile {
public:
    // Maps inFileName (when non-null and not empty) and stores its first byte,
    // or null, into *MAP_add. A missing or empty file gives null, no alert.
    VMappedFile(const char* inFileName, unsigned char** MAP_add);
    ~VMappedFile();
    VMappedFile(const VMappedFile&) = delete;
    VMappedFile& operator=(const VMappedFile&) = delete;

    // Releases the earlier mapping, then maps inFileName; its first byte or null.
    unsigned char* retry(const char* inFileName);

    unsigned char* begin() const { return mBegin; }
    unsigned char* end() const { return mEnd; }
    std::size_t size() const { return mBegin ? std::size_t(mEnd - mBegin) : 0; }
    bool ok() const { return mBegin != nullptr; }

    unsigned char* mBegin;     // first byte of the view; null when nothing is mapped
    unsigned char* mEnd;       // one past the last byte
    int mFile;                 // the open file descriptor; -1 when none
    std::size_t mFileMapping;  // length of the mapping in bytes; 0 when none

private:
    void release();
};

// ---- the input stream -------------------------------------------------------
// A buffered input file stream with the state rules and number extraction of
// a standard input stream. Opened in text mode (no std::ios::binary) it
// delivers a CR LF pair as one '\n'.
class VInStream {
public:
    typedef std::ios_base::iostate iostate;
    static constexpr iostate goodbit = std::ios_base::goodbit;
    static constexpr iostate eofbit = std::ios_base::eofbit;
    static constexpr iostate failbit = std::ios_base::failbit;
    static constexpr iostate badbit = std::ios_base::badbit;

    VInStream();
    ~VInStream();
    VInStream(const VInStream&) = delete;
    VInStream& operator=(const VInStream&) = delete;

    // Opens the path exactly as given (no conversion). Sets failbit when the
    // file cannot be opened, is a folder, or the stream is already open.
    void open(const std::string& path, std::ios_base::openmode mode = std::ios_base::in);
    void open(const char* path, std::ios_base::openmode mode = std::ios_base::in);
    bool is_open() const { return fd_ >= 0; }
    void close();  // failbit when nothing was open
    bool binary() const { return bin_; }

    iostate rdstate() const { return state_; }
    void clear(iostate s = goodbit) { state_ = s; }
    void setstate(iostate s) { state_ |= s; }
    bool good() const { return state_ == 0; }
    bool eof() const { return (state_ & eofbit) != 0; }
    bool fail() const { return (state_ & (failbit | badbit)) != 0; }
    bool bad() const { return (state_ & badbit) != 0; }
    explicit operator bool() const { return !fail(); }
    bool operator!() const { return fail(); }

    // One character; EOF (and eofbit | failbit) at the end or on a stream that
    // is not good.
    int get()
    {
        if (state_ == 0 && p_ < e_ && (bin_ || *p_ != '\r')) {
            gcount_ = 1;
            return (unsigned char)*p_++;
        }
        return get_slow();
    }
    VInStream& get(char& c)
    {
        int r = get();
        if (r != EOF) c = char(r);
        return *this;
    }
    int peek();
    VInStream& unget();
    VInStream& read(char* s, std::streamsize n);
    VInStream& ignore(std::streamsize n = 1, int delim = EOF);
    VInStream& getline(std::string& line, char delim = '\n');
    std::streamsize gcount() const { return gcount_; }
    std::streampos tellg();
    VInStream& seekg(std::streampos pos);

    VInStream& operator>>(int& v);
    VInStream& operator>>(unsigned int& v);
    VInStream& operator>>(short& v);
    VInStream& operator>>(unsigned short& v);
    VInStream& operator>>(long& v);
    VInStream& operator>>(unsigned long& v);
    VInStream& operator>>(long long& v);
    VInStream& operator>>(unsigned long long& v);
    VInStream& operator>>(float& v);
    VInStream& operator>>(double& v);
    VInStream& operator>>(char& v);
    VInStream& operator>>(std::string& v);

private:
    int get_slow();
    bool refill();
    bool skip_ws();  // sentry of the formatted reads: false when nothing to read
    bool sbump_raw(int& c);
    template <class T>
    VInStream& extract_int(T& v);
    template <class T>
    VInStream& extract_float(T& v);
    int gather_float(char* buf, int cap);

    static constexpr int kBufSize = 1 << 16;
    int fd_;
    bool bin_;
    iostate state_;
    std::streamsize gcount_;
    const char* p_;
    const char* e_;
    char* buf_;
};

inline VInStream& getline(VInStream& s, std::string& line, char delim = '\n')
{
    return s.getline(line, delim);
}

// ---- the output stream ---------------------------------------------------------
// An output file stream that never costs the file it replaces. open() writes
// under a temporary name in the file's own folder; close() renames it over
// the old file only once every byte is out and the file is synced. A save
// that fails -- a full disk, a quota, a write error, a failed rename --
// leaves the old file byte for byte as it was, removes the temporary file
// and leaves failbit set after close(), for the caller to report.
class VOutStream : public std::ofstream {
public:
    VOutStream() = default;
    ~VOutStream();
    VOutStream(const VOutStream&) = delete;
    VOutStream& operator=(const VOutStream&) = delete;

    void open(const std::string& path, std::ios_base::openmode mode = std::ios_base::out);
    // Finishes the save: true when the new file stands in place.
    bool commit();
    // commit(), for callers written against a standard stream.
    void close() { commit(); }
    // Drops the save: the temporary file goes and the old file stays.
    void discard();

    // Test hook: when set, called with the temporary path just before the
    // rename; returning false makes the save fail there.
    static bool (*before_rename)(const std::string& temp_path);

private:
    std::string path_;  // the file being replaced
    std::string temp_;  // where the bytes go meanwhile; empty when no save is open
};

// ---- shared streams and flags ------------------------------------------------
extern VInStream inf[2];   // the input streams
extern int inf_use;        // index of the current one (0 or 1)
extern int inf_is_bin[2];  // per stream: 1 when opened as binary
// 1 while binary numbers of the file being read must be byte-reversed (its
// origin mark was 'a'). Kept per thread: a worker checking a mapped file's
// header sets only its own.
extern thread_local constinit int rev_inf_bin;
extern int extra_char_eoln;        // text-scanning flag; inf_open clears it
extern VOutStream ouf;             // the output stream
extern int ouf_is_bin;             // 1 when ouf was opened as binary
extern std::string copyright_apt;  // credit text of the airport database header
extern std::string copyright_nav;  // credit text of the navaid database header

// ---- paths -------------------------------------------------------------------
// Turns every ':' and '\' of the path into '/'. Fatal "String too long!" for
// 500 characters or more.
void set_dir_chars(std::string* str_path);
// The same conversion, for paths of any length (mapped files).
void IO_slash_path(std::string* path);
// A message line as the user reads it: in a path of the program folder it
// names, the ':' between folders shows as '/' (a ':' before a space is the
// sentence's and stays).
std::string IO_user_line(std::string line);
// The path as the system finds it: the exact spelling when it exists, else
// each component matched without regard to letter case; components that do
// not exist keep their spelling (so a new file in an existing folder lands in
// the folder that exists). No separator conversion.
std::string IO_resolve_path(const std::string& path);

// 1 when the file or folder at path (':'-separated) exists, in any letter case.
int IO_path_exists(const std::string& path);
// 1 when a folder stands at the path (letter case resolved as above).
int IO_path_is_folder(const std::string& path);

// ---- the checked open of a user's or a downloaded file ----------------------
// Every reader of a file a user put in place or a server sent opens it here
// (the path as the system spells it: convert and resolve it first).
// IO_open_checked gives an open descriptor (and the file's size) only for a
// plain file; for anything else -1, with *why a sentence for a message
// ("It is a folder, not a file."), or empty when nothing stands there.
int IO_open_checked(const std::string& path, std::string* why, std::size_t* size);
// The same sentence for a folder, a device or a pipe at the path (a save
// refuses them: a pipe would hold it until something reads), or empty for a
// plain file or nothing there.
std::string IO_not_a_file(const std::string& path);
// Reads the whole file into *text: IO_FILE_OK, IO_FILE_MISSING (nothing at
// the path), or IO_FILE_REFUSED with *why for a folder, a device or pipe, a
// file longer than max_bytes (its format's most) or a failed read.
inline constexpr int IO_FILE_OK = 1;
inline constexpr int IO_FILE_MISSING = 0;
inline constexpr int IO_FILE_REFUSED = -1;
int IO_read_checked(const std::string& path, std::size_t max_bytes, std::string* text, std::string* why);

// Moves a damaged user file out of the way, never over another file: to
// "<name>.damaged", or "<name>.damaged-2", "-3" ... when that is taken.
// Returns the new path, or empty when there was no file or it could not be
// moved.
std::string IO_keep_aside(const std::string& path);
// Copies a damaged user file, byte for byte, to the name IO_keep_aside would
// give, leaving it in place until a good one replaces it. Returns the copy's
// path, or empty when there was no file or the copy could not be made whole.
std::string IO_copy_aside(const std::string& path);

// The extension (".sit", lower case) that files of a listing type carry, or
// empty for a type of no single extension.
std::string IO_type_ext(int file_type);

// ---- data-file headers -------------------------------------------------------
// 1 for the binary file types 3, 4, 11, 12, 13, 16, 17, 21.
int ftype_is_bin(int ftype);
// Opens stl_path on the current input stream and checks its origin mark and,
// with version > 0, its version. 1 when the stream stands good behind the
// header. A wrong version is 0, or with alert_bad_version the fatal alert.
int inf_open(const std::string& stl_path, int ftype, int version, int alert_bad_version);
// Creates stl_path on ouf and writes the header; 1 when good, else an alert
// (IO_tell_unsaved) and 0.
int ouf_open(const std::string& stl_path, int ftype, int version);
// Tells that the file at `path` could not be saved: a message of the four
// lines, the path the second, back to window close_to. While
// io_gather_unsaved is above 0 (the saves at a quit, which one folder may
// refuse all at once) the path is kept instead, and IO_tell_gathered_unsaved
// then names every kept path in one message.
extern int io_gather_unsaved;
void IO_tell_unsaved(int close_to, const std::string& line1, const std::string& path, const std::string& line3,
                     const std::string& line4);
void IO_tell_gathered_unsaved();
// Checks the header of a mapped file. *c_max = file size, *c_use = first
// position behind the header. "NOT SKYHOLD" accepts any non-empty file.
int MAP_check_file(int ftype, VMappedFile* MAP_file, const unsigned char* MAP_add,
                   int* c_use, int* c_max, const char* req_version_str);

// ---- scanners over mapped text -----------------------------------------------
// 1 when the byte at c is NUL, CR or LF.
int TXT_MAP_eoln(const unsigned char* MAP_add, int c);
// Moves *c past the NUL, CR and LF bytes that start at it (not beyond c_max).
void TXT_MAP_finish_line(const unsigned char* MAP_add, int* c, int c_max);
// Skips blanks, then moves to the next blank, CR or LF; the bytes passed over
// after the blanks go to *input when input is non-null.
void TXT_MAP_str_scan_space(const unsigned char* MAP_add, int* c, int c_max, std::string* input);
// Skips blanks, moves to the next line end (the bytes passed over go to
// *input when non-null), then past the line end.
void TXT_MAP_str_scan_eoln(const unsigned char* MAP_add, int* c, int c_max, std::string* input);
// 0 at c_max, or where at least three bytes remain and they are "99" and a
// CR or LF (the end line of the text databases); else 1.
int TXT_MAP_continue(const unsigned char* MAP_add, int c, int c_max);
// An integer token: blanks skipped, '-' then '+' signs, then every byte up to
// a blank, CR, LF or c_max taken as a decimal digit (value x 10 + byte - 48,
// wrapping at 32 bits); the delimiter is consumed. 0 at c_max.
int TXT_MAP_int_scan(const unsigned char* MAP_add, int* c, int c_max);
// A real token: blanks skipped, then up to a blank, CR, LF or c_max: '-' and
// '+' set the sign, '.' starts the decimals, any other byte is a digit; the
// delimiter is consumed. The digits are gathered in extended precision, or in
// single precision with single_digits (the companion programs). 0 at c_max.
float TXT_MAP_flt_scan(const unsigned char* MAP_add, int* c, int c_max, int single_digits = 0);

// ---- folder listing -------------------------------------------------------------
// Lists the working folder wrk_path (ending in its separator) for a file
// type: the entries opensave_takeit accepts, at most 1000 in the order the
// system gives them, then sorted byte by byte by name, into g_file, g_path
// (a folder's path ends with '/') and g_file_type; returns the number of
// entries. A folder that cannot be read lists nothing; a working path
// without its ending separator is a fatal alert.
int opensave_getitems(int type);
// Classifies entry n_ret of the listing: g_file_type takes the type code of
// a known extension (which replaces a folder's mark 1); 1 when the entry
// belongs in a listing of file_type (0 any file, 1 folders only, 18 and 19
// images without their corner or part images; folders always, names
// beginning with '.' never).
int opensave_takeit(int n_ret, int file_type);

// The mode argument of the typed field I/O and of handle_prefs.
inline constexpr int IO_MODE_READ = 6;
inline constexpr int IO_MODE_WRITE = 7;

// ---- typed field I/O -----------------------------------------------------------
// mode 6 reads the field from the current input stream (stored only when
// apply is non-zero), mode 7 writes it to ouf; any other mode does nothing.
// Binary: the value's bytes, little-endian (reversed on reading a file with
// the 'a' mark). Text: ints width 6, floats width 12 with six decimals.
void str_io(int apply, char* text, int mode, int len);
void uin_io(int apply, unsigned int* value, int mode);
void int_io(int apply, int* value, int mode);
void dob_io(int apply, double* value, int mode);
void flt_io(int apply, float* value, int mode);
void chr_io(int apply, char* value, int mode);
unsigned int uin_scan(std::string_view context);
double dob_scan(std::string_view context);
char chr_scan(std::string_view context);

// ===========================================================================
// Text scanning and conversion
// ===========================================================================

// While a reader of a user's file holds this above 0, a field that cannot be
// read closes the stream and leaves it failed instead of ending the program:
// the reader checks the stream and refuses the file with a message naming it.
extern int io_soft_scan;
// Holds io_soft_scan above 0 for a scope, also when an alert on a worker
// thread leaves it by an exception.
struct io_soft_scope {
    io_soft_scope() { io_soft_scan++; }
    ~io_soft_scope() { io_soft_scan--; }
    io_soft_scope(const io_soft_scope&) = delete;
    io_soft_scope& operator=(const io_soft_scope&) = delete;
};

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

// Prints the numbers vals[0 ... count - 1] into buf by `fmt`, a text-table
// line used as a format (its fmt= entry gives the count): each %f, %F, %e,
// %E, %g or %G, with flags "-+ #0" and at most two digits of width and of
// precision, takes the next number while numbers are left, and %% prints
// '%'. Everything else, other conversions ("%s", "%n", "%d", a '*' width)
// and conversions past the count included, is printed as it stands. The
// text is cut to dim - 1 characters and always terminated; returns its
// length.
int str_format_floats(char* buf, int dim, std::string_view fmt, const float* vals, int count);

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

// ===========================================================================
// Preference, situation and replay files
// ===========================================================================

// File kinds (the `type` argument of handle_prefs).
enum {
    PRF_RESOLUTION = 0,  // text: display mode, language, frame periods
    PRF_GENERAL = 1,     // binary: every user setting and the last situation
    PRF_SITUATION = 2,   // binary: the general block and one recorder snapshot (.sit)
    PRF_REPLAY = 3,      // binary: the general block and every recorder snapshot (.smo)
    PRF_MARKER = 4       // text: the header alone (first-run notice shown)
};

constexpr int PRF_VERSION = 760;       // kinds 0 to 3
constexpr int PRF_MARKER_VERSION = 1;  // kind 4
constexpr int PRF_FILE_TYPE_BIN = 21;  // data-file type of kinds 1 to 3
constexpr int PRF_FILE_TYPE_TEXT = 0;  // data-file type of kinds 0 and 4

// Reads (mode 6) or writes (mode 7) the file of kind `type` at `path`
// (':'-separated). Returns non-zero when the file was opened and, reading,
// its header had the form and version of its kind; a missing file, or a
// situation, replay or marker of another version, gives 0 silently with
// every field unchanged. A general or resolution file that stands there but
// does not read as its own (noise, no header, another version) is named and
// moved aside before the quit writes over it (prf_refused). Kind 0 then
// keeps x_res_req within 1024 ... 9999 and y_res_req within 768 ... 9999 and,
// whether the file opened or not, copies the four requested display values
// into the _now fields. A situation or replay file whose header is right but
// whose contents are damaged or incomplete is refused with a message and
// nothing changes; a file that could not be written completely is reported
// and gives 0.
int handle_prefs(int type, int mode, const std::string& path);
// 1 after a handle_prefs call that refused its file as damaged (and said so),
// 0 after any other.
extern int prf_refused;
// The values of the last read that could not be used as read (outside their
// ranges, or no number): each was held to its range or kept the value it had
// (its default at start), the rest of the file was applied, and
// handle_prefs named them in one message. Counted by PRF_note_value.
extern int prf_defaulted;
// Notes one such value, named as a user knows the setting ("the field of
// view"), for the read's one message.
void PRF_note_value(const char* name);
