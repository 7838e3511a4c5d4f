// The alert routine: messages, the about box, the language chooser and fatal
// errors.
#include "platform/hl_alert.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/hl_pending.h"
#include "platform/hl_thread.h"
#include "platform/hl_types.h"
#include "platform/io_utils.h"

namespace {

// The program's main thread: statics of this file are set up before main()
// runs, on the thread that runs main().
const std::thread::id g_alert_main_thread = std::this_thread::get_id();

// The system message box's title and the size of its text buffer.
const char* const alert_box_title = "Skyhold Message";
constexpr std::size_t alert_box_text_dim = 2000;

// The about box's lines.
const char* const about_lines[4] = {
    "Skyhold Version 7.62 - Aviora: program and flight model by the Aviora "
    "team, artwork by the Aviora artists, ordering through the Aviora web site.",
    "Orders and support: write to the Aviora team through the web site.",
    "Airport and navaid data, land-use and river data: gathered and prepared "
    "by the Aviora team and its contributors.",
    "Intro screen, icons and Mars textures: made by the Aviora artists.",
};

// The system message box. With no window layer yet the text goes to standard
// error, and the box counts as acknowledged at once.
void alert_message_box(const std::string& text) {
  std::fprintf(stderr, "%s\n%s\n", alert_box_title, text.c_str());
  std::fflush(stderr);
}

// Appends text to the error log: through the open log stream, or straight
// to "Error.out" when the logs are not open (yet or any more).
void error_log_write(const std::string& text) {
  if (xer.is_open()) {
    xer << text;
    xer.flush();
  } else {
    std::ofstream out("Error.out", std::ios::out | std::ios::app);
    out << text;
  }
}

// The alert drawn as window 996 with a button, once OpenGL runs. Until it
// is built the text goes through the message box.
void MACIBM_alert_window(int close_to, const std::string lines[4], int type) {
  PENDING();
  (void)close_to;
  (void)type;
  alert_message_box(lines[0] + "\n\n" + lines[1] + "\n\n" + lines[2] + "\n\n" + lines[3]);
}

// What the program's shutdown can do from here: the logs are flushed and
// closed so that the error log keeps the fatal message.
void alert_shutdown() {
  std::ofstream* logs[3] = {&xer, &cyc, &dat};
  for (std::ofstream* log : logs) {
    if (log->is_open()) {
      log->flush();
      log->close();
    }
  }
  std::fflush(nullptr);
}

// Writes the source position and the four lines to the error log.
void alert_log_fatal(const std::string lines[4], const char* file, int line) {
  std::string text =
      "file: " + std::string(file ? file : "") + ", line: " + std::to_string(line) + "\n";
  for (int i = 0; i < 4; i++) text += lines[i] + "\n";
  error_log_write(text);
}

}  // namespace

void __MACIBM_alert(int close_to, std::string C_string1, std::string C_string2,
                    std::string C_string3, std::string C_string4, int type,
                    const char* file, int line) {
  std::string lines[4] = {std::move(C_string1), std::move(C_string2),
                          std::move(C_string3), std::move(C_string4)};

  // A worker thread shows nothing: the alert travels to the main thread as
  // an exception. While the worker pool runs, its main thread is the one
  // that started it; otherwise the thread that runs main().
  const bool on_main_thread = THREAD_IsInited()
                                  ? THREAD_IsMainThread() != 0
                                  : std::this_thread::get_id() == g_alert_main_thread;
  if (!on_main_thread)
    throw VException(lines[0], lines[1], lines[2], lines[3], file, line);

  // Alerts do not nest: while one is open, any other is dropped.
  if (mnw.top_win == ALERT_WINDOW) return;

  // A line too long to show is refused; the refusal shows its beginning.
  for (int i = 0; i < 4; i++) {
    if (lines[i].size() >= (std::size_t)ALERT_LINE_LIMIT) {
      std::string first_part = lines[i].substr(0, ALERT_LINE_LIMIT - 1);
      lines[0] = "String too long!";
      lines[1] = "I can not repeat this entire string or I will overflow the alert procedure!";
      lines[2] = "Here is the first part of the string, though:";
      lines[3] = std::move(first_part);
      type = ALERT_FATAL;
      break;
    }
  }

  if (type == ALERT_ABOUT)
    for (int i = 0; i < 4; i++) lines[i] = about_lines[i];

  if (type == ALERT_FATAL) alert_log_fatal(lines, file, line);

  if (g_OGL_inited == 0) {
    std::string text = lines[0] + "\n\n" + lines[1] + "\n\n" + lines[2] + "\n\n" + lines[3];
    if (text.size() > alert_box_text_dim - 1) text.resize(alert_box_text_dim - 1);
    alert_message_box(text);
  } else {
    MACIBM_alert_window(close_to, lines, type);
  }

  if (type != ALERT_FATAL) return;

  g_done = 1;
  alert_shutdown();
  std::_Exit(ALERT_FATAL_EXIT_STATUS);
}
