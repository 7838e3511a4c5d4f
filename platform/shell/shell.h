// The program shell, what the other subsystems may call: the programs'
// codes, alerts, start-up, the main-loop pass, the window procedure,
// screens, the menu bar and the language set, progress and shutdown, and
// the table of what the platform calls above itself (platform_imports).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ===========================================================================
// The programs' codes
// ===========================================================================

// The four programs. The platform's start-up differs between them in a few
// steps (logs, preference file names, scale, buffers).
enum {
    APP_SIMULATOR = 0,
    APP_SCENERY_EDITOR = 1,
    APP_BRIEFING = 2,
    APP_AIRFOIL_EDITOR = 3,
};

// ===========================================================================
// Alerts
// ===========================================================================

// Alerts: every message shown to the user and every fatal error goes through
// __MACIBM_alert. Four lines of text, one button; the fatal kind logs the
// message to "Error.out" and ends the program.

// Kinds of alert (the `type` argument).
enum {
    ALERT_LANGUAGE = 13,  // language chooser: seven radio buttons and "Accept"
    ALERT_SYSTEM = 14,    // system message, behaves like ALERT_MESSAGE
    ALERT_ABOUT = 15,     // the four about lines, shown like a message
    ALERT_MESSAGE = 16,   // the four lines and an acknowledge button
    ALERT_FATAL = 17      // logged to "Error.out", then the program ends
};

// The alert window's screen code.
inline constexpr int ALERT_WINDOW = 996;

// Exit status of a process ended by a fatal alert.
inline constexpr int ALERT_FATAL_EXIT_STATUS = 3;

// Alert lines of this many characters or more are refused ("String too long!").
inline constexpr int ALERT_LINE_LIMIT = 500;

// Shows the four lines: in the system message box before the OpenGL context
// exists, else in window 996 run by main-loop passes. For kinds other than
// ALERT_FATAL it returns once the user has dismissed the alert (button,
// Return, or the program being closed), then makes window `close_to`
// current. While an alert is open, further non-fatal alerts are dropped; a
// fatal alert always logs its source position and lines to "Error.out", shuts
// the program down without saving preferences and ends it with exit status
// 3. On a worker thread it throws VException carrying the four lines, `file`
// and `line`, and shows nothing.
void __MACIBM_alert(int close_to, std::string C_string1, std::string C_string2,
                    std::string C_string3, std::string C_string4, int type,
                    const char* file, int line);

// True on a thread other than the program's main thread (where an alert becomes VException).
bool alert_on_worker_thread();

// While alert_trial is above 0 (on the main thread), an alert is neither
// shown nor fatal: the first one's text is kept in alert_trial_verdict (which
// the caller empties before the trial) and the alert returns.
extern int alert_trial;
extern std::string alert_trial_verdict;

// While alert_to_log is above 0 (on the main thread), an alert that is not
// fatal is written to the error log instead of shown: set while a peer's
// packet is handled, since nobody at this machine asked for it and a box
// would hold the flight until someone here answered it.
extern int alert_to_log;

// 1 once SIGINT or SIGTERM asked the program to end (the next main-loop
// pass sets g_done): long work within one pass stops taking more.
int MACIBM_quit_requested();

// Appends text to the error log: through the open log stream, or straight
// to "Error.out" when the logs are not open (yet or any more).
void MACIBM_log_error(const std::string& text);

// Source file name without folder and extension, made at compile time from
// __FILE__ ("platform/hl_util.cpp" gives "hl_util").
template <unsigned N>
struct hl_src_name_t {
    char s[N] = {};
    consteval hl_src_name_t(const char (&path)[N])
    {
        unsigned start = 0, end = N - 1;
        for (unsigned i = 0; i + 1 < N; i++)
            if (path[i] == '/' || path[i] == '\\') start = i + 1;
        for (unsigned i = start; i + 1 < N; i++)
            if (path[i] == '.') {
                end = i;
                break;
            }
        for (unsigned i = start; i < end; i++) s[i - start] = path[i];
    }
};

#define HL_SRC_NAME ([]() -> const char* { static constexpr hl_src_name_t hl_n_(__FILE__); return hl_n_.s; }())

// The usual way to raise an alert: passes the caller's source name and line.
#define MACIBM_alert(close_to, s1, s2, s3, s4, type) \
    __MACIBM_alert((close_to), (s1), (s2), (s3), (s4), (type), HL_SRC_NAME, __LINE__)
// ===========================================================================
// Menu bar, menu files and language (shell_menu.cpp, shell_menu_file.cpp,
// shell_lang.cpp)
// ===========================================================================

// Menu titles are cut to this many characters; item names of this many or
// more are refused.
inline constexpr std::size_t MENU_NAME_MAX = 40;

// Defines menu m (0 ... 1519) with the title `name` (cut to 40 characters).
// i <= 0: a title of the bar, laid out right of the previous one (menu 0
// starts the row again at x = 10); i > 0: a sub-menu opening from item
// i % 300 of menu i / 300. A menu or parent number out of range is refused
// with a fatal alert.
void MACIBM_create_menu(int m, int i, std::string name);
// Sets item i of menu m to `name` issuing `code`, and lays the whole
// pull-down out again. `is_name` nonzero: plain text that is never in the
// Korean glyph code. Menu or item numbers out of range, or a text of 40
// characters or more, are refused with a fatal alert.
void MACIBM_append_menu(int m, int i, int code, std::string name, int is_name);
// Start of a main-loop pass: while a menu is pulled down, moving onto
// another bar title switches to it (through MACIBM_handleclick(0)).
void MACIBM_menu_hover();
// The menu part of a mouse-down (MACIBM_handleclick, after the close boxes):
// bar titles, items of the open pull-down or pop-up, closing the menu.
void MACIBM_menu_click();
// After the program's frame routine: the bar and the open pull-down or
// pop-up list, on top of everything else.
void MACIBM_draw_menus();
// Bounding box of the open pull-down's items, from the last drawing.
extern float m_x1, m_y1, m_x2, m_y2;

// The seven languages are numbered 0 ... 6; Korean draws its menus from a
// glyph image in a two-byte code.
inline constexpr int LANG_COUNT = 7;
inline constexpr int LANG_KOREAN = 5;

// The decimal mark the language's readers write between a number's whole
// part and its decimals in a read-out made for them: a comma in French,
// German, Italian, Spanish and Portuguese, else a point.
char MACIBM_decimal_mark();

// The language folder of lang 0 ... 6 ("english:" ... "portugese:"); the
// empty text for any other value.
const char* MACIBM_lang_prefix(int lang);
// What a language file's opening says when it cannot read the file.
struct lang_file_words {
    std::string missing;   // the file is nowhere
    std::string advice;    // below the path when nothing stands in
    std::string damaged;   // the file is there but will not read
    std::string stand_in;  // the English file stands in
};
// Text `text` of the language's table; `english` while the table holds none
// (no table read yet, or one that is damaged before it).
std::string MACIBM_text_or(int text, const char* english);
// Opens folder + the language's prefix + name (a text table, a menu file) on
// the input stream; *path is the file it opened or tried. A file that is
// there but will not read, or is missing in this language, is named once and
// the English file stands in where it reads (with `built_in`, the program's
// own English copy stands in for a damaged one, and the message says so);
// one missing everywhere ends the program. Returns whether a file is open.
bool MACIBM_open_lang_file(const std::string& folder, const std::string& name, const lang_file_words& words,
                           const char* src, int line, std::string* path, bool built_in = false);
// The English text table and menu file of each program (the installed files'
// bytes), made at build time and compiled in: they stand in for installed
// English files that are damaged.
struct lang_builtin {
    const char* name;   // "Aviora.txt", ...
    const char* texts;  // the text table
    const char* menus;  // the menu file
};
extern const lang_builtin MACIBM_builtin_english[];
extern const int MACIBM_builtin_english_count;
// The built-in English files of the file name `name`, or null.
const lang_builtin* MACIBM_builtin_for(const std::string& name);
// The lines of a built-in file after its first `skip` lines, each without
// its line end and its leading blanks, as the stream scanner gives them.
std::vector<std::string> MACIBM_builtin_lines(const char* bytes, int skip);
// The Korean menu text: glyph numbers (decimal, at most three digits each,
// separated by blanks) become two bytes each, n / 127 + 1 and n % 127 + 1.
std::string char_string_to_int_string(const std::string& input);
// Reads the menu file `name` of the current language from the menus folder
// and rebuilds the menus.
void MACIBM_read_menus(std::string name);

// The program's menu and text file name ("Aviora.txt", "Geoforge.txt",
// "Preflighter.txt", "Profilor.txt").
const char* MACIBM_lang_file_name(int program);
// Loads the menu file and the text table of lang of mnw for the file `name`
// (the steps of a language change without the simulator's reloads).
void MACIBM_load_lang(const std::string& name);
// Loads the menu file and the text table of the current language; with
// hard_reset nonzero the simulator also reloads its aircraft, scenery and
// flight (through platform_imports.lang_reload).
void MACIBM_setupforlang(int hard_reset);
// ===========================================================================

// ===========================================================================
// Start-up, main-loop pass, window procedure, progress screen and shutdown
// (shell_init.cpp, shell_mainloop.cpp, shell_winproc.cpp, shell_progress.cpp; the
// progress screen MACIBM_showinit is declared with the textures)
// ===========================================================================

// The platform's start-up, called once by each program's entry routine
// before anything else touches the screen, the records or a data file. It
// returns only when every step succeeded; a failure is a fatal alert.
void MACIBM_init();
// A program's whole run: its start-up routine (which calls MACIBM_init
// first), main-loop passes until g_done, the shutdown; an exception that
// escapes is reported (VException as a fatal alert). Returns the exit status.
int MACIBM_run_program(void (*start)());
// One pass of the main loop: one frame. Pumps the window messages, keeps
// the clocks, rate flags and frame periods of mnw, calls the program's frame
// routine (platform_imports.update)
// (not while window 996 ... 999 is current), draws the menus, help box and
// cursor over it and presents the frame. Never blocks.
void MACIBM_event_proc();
// Shutdown, once at the very end: worker pool, movie, the preference files
// (only when is_normal_exit is nonzero), the program's services, display
// mode, window, logs. Returns; the caller then ends the process. The fatal
// alert calls it with 0.
void MACIBM_finishup(int is_normal_exit);
// The normal end's saves, part of MACIBM_finishup: the program's own records
// (platform_imports.stop_services stage 0), the resolution file and the general
// preference file; files that could not be saved are named in one message.
void MACIBM_save_on_quit();

// The window procedure: every window message of the host layer arrives
// here (installed by MACIBM_init). Returns 0.
int64_t IBM_handlewin(void* wind, uint32_t uMsg, uint64_t wparam, int64_t lparam);
// A key going down, by its virtual-key code: the program's key model to
// the program's keyboard dispatcher (platform_imports.handlekey), the typing
// buffer g_cs_input, return_hit.
void MACIBM_handlekey(unsigned int param);
// A mouse-down (enter_close 0) or Return (1): the current window's close
// boxes, then the menu bar.
void MACIBM_handleclick(int enter_close);

// Set by the window procedure after the first paint; the main-loop pass
// only pumps messages until then.
extern int have_done_first_update;

// The help box of the main-loop pass for a help text of `chars` characters
// with the mouse at (mx, my): its text rectangle x, y, w, h (window-relative;
// the frame lies 10 units outside it).
void MACIBM_help_box(int chars, float mx, float my, float* x, float* y, float* w, float* h);

// A whole-program run under test may set AVIORA_FRAME_STEP (seconds, 0.001
// to 1): the main loop's clock (platform_imports.time_source) then moves by
// that step each pass, so that a slow or loaded machine paces the flight,
// the frame-rate governor and the low frame rate message as a quick one
// does. Anything else leaves the clock as it is. MACIBM_init calls it.
void MACIBM_time_source_from_env();

// Movie recording (shell_movie.cpp). The takes are .mov files with one
// track of JPEG frames of mnw.movie_dx x movie_dy pixels, named by
// stl.movie_entered_path (relative to the program folder unless it is a full
// path), " take-", mnw.movie_take and ".mov".
// Looks for the movie writer (mnw.has_QT_movie) and makes the capture
// texture (slot 420).
void MOV_init();
// Starts a take when the writer is there and none runs, else stops it.
void MOV_toggle();
// Raises the take number, creates its file and starts recording a second
// later (mnw.movie_in_prog).
void MOV_startrecord();
// After the buffer swap while recording: at most mnw.movie_framerate times
// a second, the lower-left corner of the shown frame (at most 1024 x 1024
// pixels) scaled to the movie's size is added, lasting the time since the
// last one (at least 1/600 s, at most 0.1 s).
void MOV_addframe();
// Finishes the take's file; ignored within a second of the start.
void MOV_stoprecord();
// Shutdown: finishes a running take whenever it started.
void MOV_close();
// The fatal alert of a failed movie call: msg, file, code and "(err)".
void MOV_alert(std::string msg, std::string file, const char* code, int err);
// ===========================================================================

// ===========================================================================
// Screens: switching the current screen, screen backgrounds, the close
// boxes of set-up windows (shell_screens.cpp)
// ===========================================================================

// Set to 1 by every screen switch; the renderer rebuilds its lighting when it
// finds it set, and the start-up progress screen draws only while it is set.
extern int plot_init_lights;

// Makes screen new_top_win current (-1 start-up, 0 the main screen, 2 ... 24
// the simulator's set-up screens, 996 ... 999 the modal windows): the 2-D
// viewport, the program's leaving and entering actions, the frame size,
// title and centred origin, the per-screen input state (open menu, text
// entry, pending click, dragging) and the background texture. `from_str`
// names the caller; a reason beginning "select airport" or "planet region"
// also starts a flight there (simulator).
void MACIBM_startwind(int new_top_win, std::string from_str);
// The current screen's title again from the text table (a language change).
void MACIBM_retitle();
// The save-changes question of the editors (window 997): "Save", "Don't
// save" and, with can_cancel, "Cancel" under the message naming `name`,
// asked in a loop of main-loop passes. 1 save, 2 don't save, 3 cancel or
// when another window took the screen (the program closing ends it so).
int MACIBM_nuke_alert(std::string name, int can_cancel);
// A yes/no question in the same window: the message over a button `yes`
// (answer 1) and a button `no` (answer 2); 2 too when another window takes
// the screen or the program is closing. An answer goes back to back_win.
int MACIBM_ask(const std::string& message, const std::string& yes, const std::string& no, int back_win);
// Reloads the screen background into texture slot 480: the cockpit panel of
// the current view on the simulator's screen 0, else the shared image buffer.
void MACIBM_update_back_texes();
// The program's version banner as the start-up screen shows it.
const char* SHELL_version_banner();
// The close-box part of a mouse-down (enter_close 0) or of Return (1): in a
// set-up window (not 0, not 996 ... 999) Return or a click in either top
// corner (25 x 20 units) draws the close boxes pressed, presents that and
// switches back to the main screen (19 on an instructor station). Returns 1
// when it closed the window (the click is then finished), else 0.
// MACIBM_handleclick (declared with the window procedure) is defined with it
// in shell_screens.cpp: this, then MACIBM_menu_click.
int MACIBM_close_box_click(int enter_close);
// ===========================================================================

// ===========================================================================
// What the platform calls above itself: one table (shell_imports.cpp)
// ===========================================================================

// Every routine of a higher subsystem that the platform reaches, and the
// three that a test or benchmark puts its own in place of, in one table.
// Each program fills it in its start, before MACIBM_init: the simulator in
// sim/start/sim_imports.cpp (SIM_connect_imports its entry points, the
// renderer's and the map's entries; SIM_connect_services, SIM_menu_install
// and SIM_connect_screens the rest), each companion program through its
// own connect routine (GF_connect_platform, PF_connect_platform,
// PR_connect_platform) and its start-up; the test, benchmark and fuzz
// programs before main(), as the program they stand for does. The platform
// library never includes a program's header: where it needs a program's
// settings it calls these. An entry nobody fills keeps the platform's
// neutral default, named with it; the companion programs leave most of the
// simulator's services at their defaults.
struct platform_imports_struct {
    // Each entry is named for what the platform asks; the routine that
    // answers keeps its own folder's name and prefix (in brackets), since
    // another program may answer with its own.
    // ---- the running program: each program its own (APPLICATION_* of sim/,
    // apps/geoforge/, apps/preflighter/, apps/profilor/)
    // Which of the four programs is running, one of the APP_ codes (a value:
    // APPLICATION_program's answer). Default APP_SIMULATOR.
    int program;
    // The frame routine: simulation and drawing of the current screen.
    // Default: nothing.
    void (*update)();
    // The keyboard dispatcher. key_type 0: a character typed without
    // Control; 3: with Control; 1: a special key code; 4: a function key.
    // Default: nothing.
    void (*handlekey)(int key_type, int key);
    // The menu-command dispatcher. Default: nothing.
    void (*handlemenu)(int code);
    // Start-up: clears, each whole, the program's settings record `stg` and
    // the records and containers of the program's own subsystems. The
    // platform clears its own records (`con`, `mnw`) just before. Default:
    // nothing.
    void (*clear_records)();
    // The program's blocks of its preference files: with the file of kind
    // type (1 general preferences, 2 situation, 3 replay) open behind its
    // header, moves the program's general block and the recorder snapshots
    // that follow it through the typed field I/O, reading (mode 6) or
    // writing (mode 7). Returns 1, or 0 when a file being read was refused
    // as damaged or incomplete, in which case nothing was changed. Default:
    // no block of its own, 1.
    int (*prefs_block)(int type, int mode);

    // ---- the renderer and the map
    // The picture of land-use texture t and its four corner-border pictures
    // ("_C1.bmp" ... "_C4.bmp"), relative to the bitmaps folder, for the
    // region folder that holds (lat, lon) in degrees; the land-use check of
    // the start-up asks it (border_get_tex_paths of render/, put in by the
    // simulator and the scenery editor). Default: the five paths left as
    // they are.
    void (*border_get_tex_paths)(int t, std::string* tex_path, std::string* border_path_1,
                                 std::string* border_path_2, std::string* border_path_3,
                                 std::string* border_path_4, float lat, float lon);
    // The map command the pan pad's zoom buttons give (31745 zoom in, 31746
    // zoom out): handle_pan_zoom of screens/ in the simulator, the scenery
    // editor's own gf::handle_pan_zoom once its start-up has run. Default:
    // nothing.
    void (*handle_pan_zoom)(int code);

    // ---- the window procedure's questions to the simulator while it
    // dispatches a message (sim/start/sim_imports.cpp puts in the routines of
    // cockpit_io/ and net/)
    // The window procedure: nonzero when the program takes the event
    // itself, 0 when a plug-in took it (AVPKeyPressHook, AVPMouseClickHook).
    // Default: 1.
    int (*key_press_hook)(uint32_t msg, uint64_t wparam, int64_t lparam);
    int (*mouse_click_hook)(int x, int y, int down);
    // A key went up: the fire key is no longer held (stop_fire). Default:
    // nothing.
    void (*stop_fire)();

    // ---- the program's part of each pass, of the start-up and of the
    // shutdown: the platform names none of the services these run, so each
    // entry is named for its moment (the simulator puts in its SIM_ routines,
    // sim/start/sim_imports.cpp; the companion programs leave them at their
    // defaults, nothing)
    // Every pass, after the messages: before the first paint and in the modal windows too (SIM_pass_begin).
    void (*pass_begin)();
    // Every pass after the first paint, once the picture is shown (SIM_pass_end).
    void (*pass_end)();
    // Start-up, simulator only: 0 the devices, 1 the plug-ins of the program folder (SIM_start_services).
    void (*start_services)(int stage);
    // Shutdown: 0 what the user keeps (normal end only), 1 plug-ins and hardware output, 2 the devices (SIM_stop_services).
    void (*stop_services)(int stage);

    // ---- the menu bar (the plug-in host and the simulator's check marks,
    // sim/start/sim_imports.cpp; the scenery editor its own check marks)
    // 0 draws item i of menu m disabled (it still issues its code) (AVPMenuItemEnabled).
    // Default: 1, every item enabled.
    int (*menu_enabled)(int m, int i);
    // The item's check mark: 1 checked, 0 unchecked, -1 no mark
    // (SIM_menu_checked, GF_menu_checked). Default: -1.
    int (*menu_checked)(int m, int i, int code);
    // 0 when a plug-in took the command, else nonzero: the command then goes
    // to handlemenu (AVPHandleMenu). Default: 1.
    int (*menu_host_pick)(int code);
    // A hard language change in the simulator: stage 0 before the files are
    // read (the user's aircraft), stage 1 after (scenery and flight)
    // (SIM_lang_reload). Default: nothing.
    void (*lang_reload)(int stage);

    // ---- the screen switch (the simulator's, sim/start/sim_imports.cpp)
    // The looping sounds and the actions of leaving old_win and entering
    // new_win, before the frame is sized (SIM_startwind_actions). Default:
    // nothing.
    void (*startwind)(int old_win, int new_win, const std::string& from_str);
    // 1 and the title and size of a screen of the program's own (2 ... 24),
    // 0 for a full-screen one (SIM_screen_frame). Default: 0.
    int (*screen_frame)(int win, std::string* title, float* dx, float* dy);
    // Nonzero when this copy is an instructor station: a closed set-up
    // window then goes back to its screen 19 (SIM_instructor_station).
    // Default: 0.
    int (*instructor)();

    // ---- the window closed from the desktop: the editors ask about unsaved
    // work first (gf::close_request, pr_close_request, put in by their
    // start-up). Default: the program ends (g_done).
    void (*close_request)();

    // ---- what a test or benchmark puts its own in place of
    // The main-loop pass's clock in seconds: time_sec; MACIBM_init puts in a
    // stepped clock when AVIORA_FRAME_STEP asks for one
    // (MACIBM_time_source_from_env); the flights' harness and the main-loop
    // tests put in a clock of their own.
    double (*time_source)();
    // The system message box used before the OpenGL context exists: 1 when
    // it was shown (and closed), 0 when it could not be: the text then goes
    // to standard error and counts as acknowledged. Default: 0, not shown;
    // MACIBM_init puts in the host layer's box (HOST_message_box); tests
    // leave the default or a recorder, so that nothing waits for a click.
    int (*message_box)(const char* title, const char* text);
    // The file dialog that file fields and the programs' open and save
    // commands run (dialog_opensave, the platform's own); tests put in a
    // scripted answer.
    int (*opensave)(int win, int file_type, std::string* name, std::string* path);
};
extern platform_imports_struct platform_imports;
// ===========================================================================
