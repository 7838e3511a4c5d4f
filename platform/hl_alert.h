// Alerts: every message shown to the user and every fatal error goes through
// __MACIBM_alert. Four lines of text, one button; the fatal kind logs the
// message to "Error.out" and ends the program.
#pragma once

#include <string>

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

// Appends text to the error log: through the open log stream, or straight
// to "Error.out" when the logs are not open (yet or any more).
void MACIBM_log_error(const std::string& text);

// The system message box used before the OpenGL context exists: 1 when it
// was shown (and closed), 0 when it could not be. Null (the start) or 0 from
// it: the text goes to standard error and counts as acknowledged. The
// programs point it at the host layer's message box at start-up; tests leave
// it null so that nothing waits for a click.
extern int (*MACIBM_message_box_proc)(const char* title, const char* text);

// Source file name without folder and extension, made at compile time from
// __FILE__ ("platform/hl_util.cpp" gives "hl_util").
template <unsigned N>
struct hl_src_name_t {
  char s[N] = {};
  consteval hl_src_name_t(const char (&path)[N]) {
    unsigned start = 0, end = N - 1;
    for (unsigned i = 0; i + 1 < N; i++)
      if (path[i] == '/' || path[i] == '\\') start = i + 1;
    for (unsigned i = start; i + 1 < N; i++)
      if (path[i] == '.') { end = i; break; }
    for (unsigned i = start; i < end; i++) s[i - start] = path[i];
  }
};

#define HL_SRC_NAME ([]() -> const char* { static constexpr hl_src_name_t hl_n_(__FILE__); return hl_n_.s; }())

// The usual way to raise an alert: passes the caller's source name and line.
#define MACIBM_alert(close_to, s1, s2, s3, s4, type) \
  __MACIBM_alert((close_to), (s1), (s2), (s3), (s4), (type), HL_SRC_NAME, __LINE__)
