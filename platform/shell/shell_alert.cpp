// The alert routine: messages, the about box, the language chooser and fatal
// errors.
#include "platform/shell/shell.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/widgets/widgets.h"
#include "platform/gl/gl.h"
#include "platform/host/host.h"
#include "platform/hl_thread.h"
#include "platform/hl_types.h"
#include "platform/io/io.h"
#include "records/rec_render.h"

extern volatile std::sig_atomic_t hl_quit_signal;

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

// The language chooser's choices: the value of lang, the label and the
// height of its radio button.
struct alert_language {
    int lang;
    const char* label;
    float y;
};
constexpr alert_language alert_languages[7] = {
    {0, "|English", 180},
    {1, "|French", 160},
    {2, "|German", 140},
    {3, "|Italian", 120},
    {4, "|Spanish", 100},
    {5, "|Korean", 80},
    {6, "|Portuguese", 60},
};

// Heights of the four lines in the alert window.
constexpr float alert_line_y[4] = {185, 145, 105, 65};
// A line's rows stand 10 apart below its place; while each line's rows stay
// above the next line's place (and the last line's above the button), the
// lines keep their places. A longer message is set closer: rows 11 apart, 4
// more between lines, from the first line's place down to 36.
constexpr float alert_row_step = 10.0f;
constexpr int alert_rows_in_place = 4;  // rows a line has room for at its place
constexpr float alert_close_step = 11.0f, alert_line_gap = 4.0f, alert_text_bottom = 36.0f;
constexpr float alert_no_wrap = 99999.0f;
// Text-table entry of the acknowledge button's caption.
constexpr int alert_button_text = 602;

// The system message box; where none can be shown, the text goes to
// standard error and the box counts as acknowledged at once.
void alert_message_box(const std::string& text)
{
    if (platform_imports.message_box(alert_box_title, text.c_str())) return;
    std::fprintf(stderr, "%s\n%s\n", alert_box_title, text.c_str());
    std::fflush(stderr);
}

// The message box's text: the four lines with blank lines between them, cut
// to the box's buffer.
std::string alert_box_text(const std::string lines[4])
{
    std::string text = lines[0] + "\n\n" + lines[1] + "\n\n" + lines[2] + "\n\n" + lines[3];
    if (text.size() > alert_box_text_dim - 1) text.resize(alert_box_text_dim - 1);
    return text;
}

// A line of the message broken into rows no wider than `width`: at a blank
// where one is in the row, else (a path, a long number) where the row is
// full.
void alert_wrap(const std::string& line, float width, std::vector<std::string>* rows)
{
    if (line.empty()) {
        rows->emplace_back();
        return;
    }
    std::size_t p = 0;
    while (p < line.size()) {
        float w = 0.0f;
        std::size_t q = p, blank = std::string::npos;
        while (q < line.size()) {
            if (line[q] == '\n') break;  // a line end of its own starts a row
            const float g = (float)OGL_glyph_width((unsigned char)line[q]);
            if (w + g > width) break;
            if (line[q] == ' ') blank = q;
            w += g;
            q++;
        }
        const bool line_end = q < line.size() && line[q] == '\n';
        if (q == p && !line_end) q = p + 1;  // a glyph wider than the row still shows
        if (q < line.size() && !line_end && blank != std::string::npos && blank > p) q = blank + 1;
        rows->push_back(line.substr(p, q - p));
        p = line_end ? q + 1 : q;
    }
}

// Where each row of the message stands, within the window: each line on its
// own row at its place when all four fit, else the lines' rows set closer
// from the top; rows that would reach the button are left out, and the
// last row shown ends in "...".
struct alert_row {
    std::string text;
    float y;
};
std::vector<alert_row> alert_layout(const std::string lines[4], float width)
{
    std::vector<std::string> rows[4];
    bool in_place = true;
    for (int i = 0; i < 4; i++) {
        alert_wrap(lines[i], width, &rows[i]);
        const int room = i < 3 ? alert_rows_in_place : alert_rows_in_place - 1;
        if ((int)rows[i].size() > room) in_place = false;
    }
    std::vector<alert_row> out;
    if (in_place) {
        for (int i = 0; i < 4; i++)
            for (std::size_t k = 0; k < rows[i].size(); k++)
                out.push_back({rows[i][k], alert_line_y[i] - alert_row_step * (float)k});
        return out;
    }
    float y = alert_line_y[0];
    for (int i = 0; i < 4; i++) {
        for (const std::string& r : rows[i]) {
            if (y < alert_text_bottom) {
                std::string& last = out.back().text;
                while (!last.empty() && str_dx(last + "...") > width) last.pop_back();
                last += "...";
                return out;
            }
            out.push_back({r, y});
            y -= alert_close_step;
        }
        y -= alert_line_gap;
    }
    return out;
}

namespace {

// A texture name past every slot of the texture table: the frame the alert
// interrupts, kept behind its box.
constexpr GLuint alert_world_tex = REN_TEXES;

// Over the flying screen the finished frame still in the back buffer is
// copied once, so that the message shows over the world it interrupts
// rather than over a blank screen. While the program ends there is no
// flight to go back to: the box stands on the interface's background.
bool alert_keep_world(int type)
{
    if (!g_OGL_inited || g_done || mnw.top_win != 0 || display_companion || type == ALERT_LANGUAGE || type == ALERT_FATAL)
        return false;
    if (mnw.x_res_now <= 0 || mnw.y_res_now <= 0) return false;
    glBindTexture(GL_TEXTURE_2D, alert_world_tex);
    OGL_bind_forget(0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    while (glGetError() != GL_NO_ERROR) {
    }
    glReadBuffer(GL_BACK);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, mnw.x_res_now, mnw.y_res_now, 0);
    return glGetError() == GL_NO_ERROR;
}

// The kept frame over the whole window, one window pixel a unit.
void alert_plot_world()
{
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    glBindTexture(GL_TEXTURE_2D, alert_world_tex);
    OGL_bind_forget(0);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const float w = (float)mnw.x_res_now, h = (float)mnw.y_res_now;
    OGL_window_pixels_begin();
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(w, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(w, h);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, h);
    glEnd();
    OGL_window_pixels_end();
}

// Over the kept frame the box has the interface's own background, as every
// window has, so that its lines read on it whatever the world shows.
void alert_plot_box_background()
{
    // the picture's part a window there shows, in the window's place
    const float x0 = mnw.win_x, y0 = mnw.win_y, x1 = x0 + mnw.win_dx, y1 = y0 + mnw.win_dy;
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(0, 1.0f);
    OGL_bind(480, 0);
    glBegin(GL_QUADS);
    glTexCoord2f(x0 / 1024.0f, y0 / 1024.0f);
    glVertex2f(x0, y0);
    glTexCoord2f(x0 / 1024.0f, y1 / 1024.0f);
    glVertex2f(x0, y1);
    glTexCoord2f(x1 / 1024.0f, y1 / 1024.0f);
    glVertex2f(x1, y1);
    glTexCoord2f(x1 / 1024.0f, y0 / 1024.0f);
    glVertex2f(x1, y0);
    glEnd();
}

}  // namespace

// The alert drawn as window 996, run in a loop of main-loop passes until it
// is dismissed by its button or Return. Non-fatal kinds then switch to
// close_to and give the mouse position back; the fatal kind leaves window
// 996 current for the shutdown.
void MACIBM_alert_window(int close_to, const std::string lines[4], int type)
{
    const float saved_mx = mnw.mx, saved_my = mnw.my;
    const bool over_world = alert_keep_world(type);
    MACIBM_startwind(ALERT_WINDOW, "from alert open");
    // Only a Return pressed while the alert stands answers it: the one that
    // answered a dialog just before (a save that then failed) is used up.
    return_hit = 0;
    // Raised while the program ends (a save at quit that failed), with the
    // window still up: the request to end that is under way does not answer
    // it, a new one does (the window closed again, another signal). The end
    // goes on after the answer.
    const bool ending = g_done != 0;
    if (ending) {
        g_done = 0;
        hl_quit_signal = 0;
    }
    std::vector<alert_row> rows;  // laid out once the window has its size

    while (mnw.top_win == ALERT_WINDOW) {
        if (over_world) {
            alert_plot_world();
            alert_plot_box_background();
        } else
            OGL_plot_background();
        BTN_fillwin(1, BTN_FILL_NONE);

        std::string caption;
        if (type == ALERT_LANGUAGE) {
            for (const alert_language& l : alert_languages)
                BTN_is_int(mnw.win_dx / 2.0f - 25.0f, l.y, &mnw.lang, l.lang, l.label);
            stl.win_name = "Language:";
            caption = "Accept";
        } else {
            if (rows.empty()) rows = alert_layout(lines, mnw.win_dx - 20.0f);
            for (const alert_row& r : rows)
                OGL_string(BTN_COL_LABEL, 10.0f, r.y, r.text, alert_no_wrap, OGL_FONT_PROP);
            caption = stl.text[alert_button_text];
        }

        // The program being closed (its window closed, SIGINT or SIGTERM)
        // dismisses the alert too, so that the program can end.
        const int pressed = BTN_action(mnw.win_dx / 2.0f, 18.0f, 0, 1, caption);
        if (pressed || return_hit || g_done) {
            return_hit = 0;
            if (ending) g_done = 1;
            if (type == ALERT_FATAL) return;
            MACIBM_startwind(close_to, "from alert close");
            mnw.mx = saved_mx;
            mnw.my = saved_my;
            // the next click tells where the pointer really is
            HOST_forget_pointer();
        }

        if (mnw.top_win == ALERT_WINDOW) MACIBM_event_proc();
    }
    if (ending) g_done = 1;
}

// Writes the source position and the four lines to the error log.
void alert_log_fatal(const std::string lines[4], const char* file, int line)
{
    std::string text =
        "file: " + std::string(file ? file : "") + ", line: " + std::to_string(line) + "\n";
    for (int i = 0; i < 4; i++) text += lines[i] + "\n";
    MACIBM_log_error(text);
}

// The four lines as one line of the error log, after `mark`; empty lines
// are left out, line ends inside a line (a list of paths) become blanks.
std::string alert_log_line(const char* mark, const std::string lines[4])
{
    std::string text = mark;
    for (int i = 0; i < 4; i++)
        if (!lines[i].empty()) text += (text.empty() ? "" : " ") + lines[i];
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text + "\n";
}

// The program's shutdown without saving preferences, then whatever is left
// of the logs is closed and flushed.
void alert_shutdown()
{
    MACIBM_finishup(0);
    std::ofstream* logs[3] = {&xer, &cyc, &dat};
    for (std::ofstream* log : logs) {
        if (log->is_open()) {
            log->flush();
            log->close();
        }
    }
    std::fflush(nullptr);
}

}  // namespace

// While the worker pool runs, the pool knows the main thread; otherwise it
// is the thread that started the process.
bool alert_on_worker_thread()
{
    if (THREAD_IsInited()) return THREAD_IsMainThread() == 0;
    return std::this_thread::get_id() != g_alert_main_thread;
}

int alert_trial = 0;
std::string alert_trial_verdict;
int alert_to_log = 0;

void __MACIBM_alert(int close_to, std::string C_string1, std::string C_string2,
                    std::string C_string3, std::string C_string4, int type,
                    const char* file, int line)
{
    std::string lines[4] = {std::move(C_string1), std::move(C_string2),
                            std::move(C_string3), std::move(C_string4)};

    // A worker thread shows nothing: the alert travels to the main thread as
    // an exception.
    if (alert_on_worker_thread())
        throw VException(lines[0], lines[1], lines[2], lines[3], file, line);

    // A trial read (a file the user picked, read before anything is changed)
    // keeps the first alert as its verdict instead of showing it.
    if (alert_trial > 0 && type != ALERT_ABOUT) {
        if (alert_trial_verdict.empty())
            for (const std::string& l : lines)
                if (!l.empty()) {
                    if (!alert_trial_verdict.empty()) alert_trial_verdict += ' ';
                    alert_trial_verdict += l;
                }
        if (alert_trial_verdict.empty()) alert_trial_verdict.assign(1, '?');
        return;
    }

    // What is shown or logged names the program's files as the user knows
    // them (a trial's verdict stays as the reader said it).
    for (std::string& l : lines) l = IO_user_line(std::move(l));

    if (alert_to_log > 0 && type != ALERT_FATAL) {
        MACIBM_log_error(alert_log_line("A request from the network:", lines));
        return;
    }

    // Alerts do not nest: while one is open, any other message is dropped. A
    // fatal alert still logs and ends the program, without a second window.
    const bool nested = mnw.top_win == ALERT_WINDOW;
    if (nested && type != ALERT_FATAL) return;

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
    // What the user is told stays in the error log as well, where it can be
    // read after the message is gone (what the shutdown says is logged
    // below, with its own mark).
    if ((type == ALERT_MESSAGE || type == ALERT_SYSTEM) && !g_done) MACIBM_log_error(alert_log_line("", lines));

    if (nested) {
        // the open alert stays on screen; the program ends below
    } else if (g_done && type != ALERT_FATAL) {
        // What the shutdown has to say (a settings file or logbook it could
        // not save) goes to the error log as well, and waits for its answer
        // in the window, which still stands while the shutdown saves; once
        // the window is gone, in the system box.
        MACIBM_log_error(alert_log_line("While ending:", lines));
        if (g_OGL_inited)
            MACIBM_alert_window(close_to, lines, type);
        else
            alert_message_box(alert_box_text(lines));
    } else if (g_OGL_inited == 0) {
        alert_message_box(alert_box_text(lines));
    } else {
        MACIBM_alert_window(close_to, lines, type);
    }

    if (type != ALERT_FATAL) return;

    g_done = 1;
    alert_shutdown();
    std::_Exit(ALERT_FATAL_EXIT_STATUS);
}

void MACIBM_log_error(const std::string& text)
{
    if (xer.is_open()) {
        xer << text;
        xer.flush();
    } else {
        std::ofstream out("Error.out", std::ios::out | std::ios::app);
        out << text;
    }
}
