// Movie recording: while a recording runs, each main-loop pass copies the
// lower-left part of the shown frame into a texture, draws it scaled to the
// movie's frame size, reads that back and, at the movie's frame rate, adds
// it as a JPEG frame to the take's .mov file.
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/shell/shell.h"
#include "platform/gl/gl.h"
#include "platform/host/host.h"
#include "platform/io/io.h"
#include "platform/hl_types.h"
#include "platform/hl_util.h"
#include "records/rec_render.h"

namespace {

constexpr int capture_tex = 420;
constexpr int capture_dim = 1024;   // the capture texture is 1024 x 1024
constexpr int time_scale = 600;     // media units a second
constexpr int max_duration = 60;    // a frame lasts at most 0.1 s
constexpr float stop_guard = 1.0f;  // a stop within this time of the start is ignored
// Media units of a time span, truncated; the clock's float rounding (80 ms
// reading as 79.99 ms) does not cost a unit.
constexpr float unit_slack = 0.01f;

HOST_movie* gCurrentMovie = nullptr;
float start_time = 0.0f;
float prev_time = 0.0f;
// The frame size of the running take: the settings may change meanwhile.
int rec_dx = 0;
int rec_dy = 0;

int clamp_int(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The take's file: the chosen output path (a full path from the file
// dialog, or the default relative to the program folder), the take number
// and the extension.
std::string take_path()
{
    const std::string& out = stl.movie_entered_path;
    const bool full = !out.empty() && (out[0] == '/' || out.compare(0, app_path.size(), app_path) == 0);
    return (full ? out : app_path + out) + " take-" + std::to_string(mnw.movie_take) + ".mov";
}

// Copies the shown frame into the capture texture, draws it scaled to the
// take's frame size into the back buffer and reads that into scratch_array
// as four-byte A, R, G, B pixels (A a copy of R), rows top down.
void capture()
{
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_bind(capture_tex, 0);

    const int cw = clamp_int(mnw.x_res_now, 0, capture_dim);
    const int ch = clamp_int(mnw.y_res_now, 0, capture_dim);
    // The frame was just presented; the swap copies it out, so the back buffer
    // still holds it (the front buffer of a window cannot be read everywhere).
    glReadBuffer(GL_BACK);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, cw, ch);

    OGL_window_pixels_begin();

    // Upside down, so that the image's top row is read back first.
    const float s = (float)cw / capture_dim, t = (float)ch / capture_dim;
    const float dx = (float)rec_dx, dy = (float)rec_dy;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, t);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, dy);
    glTexCoord2f(s, 0.0f);
    glVertex2f(dx, dy);
    glTexCoord2f(s, t);
    glVertex2f(dx, 0.0f);
    glEnd();
    OGL_window_pixels_end();

    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, rec_dx, rec_dy, GL_RGBA, GL_UNSIGNED_BYTE, scratch_array);

    // R, G, B, A to the A, R, G, B layout, R standing in for A.
    unsigned char* p = scratch_array;
    for (int i = 0, n = rec_dx * rec_dy; i < n; i++, p += 4) {
        p[3] = p[2];
        p[2] = p[1];
        p[1] = p[0];
    }
}

// Captures the frame and adds it for `duration` media units.
void add_sample(int duration)
{
    capture();
    const int err = HOST_movie_add_frame(gCurrentMovie, scratch_array, rec_dx * 4, duration);
    if (err) MOV_alert("Could not AddMediaSample.", "", "AddMediaSample failed.", err);
}

// Finishes the take. At shutdown the one-second guard does not hold, so that
// a quit right after the start still leaves a playable file.
void stop(bool at_shutdown)
{
    if (!at_shutdown && mnw.real_time < start_time + stop_guard) return;
    if (!gCurrentMovie) {
        MACIBM_alert(0, "Cannot finish record of a movie that was not started!", "", "", "",
                     ALERT_MESSAGE);
        return;
    }
    // A take always holds a frame.
    if (HOST_movie_frames(gCurrentMovie) == 0) {
        const int d = (int)((mnw.real_time - prev_time) * (float)time_scale + unit_slack);
        add_sample(clamp_int(d, 1, max_duration));
    }
    // The movie is let go before it is finished: a failure's alert shuts the
    // program down, and that shutdown must find nothing left to finish.
    HOST_movie* m = gCurrentMovie;
    gCurrentMovie = nullptr;
    mnw.movie_in_prog = 0;
    const int err = HOST_movie_finish(m);
    if (err) MOV_alert("Could not AddMovieResource.", "", "(AddMovieResource failed.)", err);
}

}  // namespace

void MOV_alert(std::string msg, std::string file, const char* code, int err)
{
    char err_text[24];
    std::snprintf(err_text, sizeof err_text, "(%d)", err);
    __MACIBM_alert(0, msg, file, code ? code : "", err_text, ALERT_FATAL,
                   "HL_MOVIE", __LINE__);
}

void MOV_init()
{
    mnw.has_QT_movie = HOST_movie_available() ? 1 : 0;
    if (!mnw.has_QT_movie) return;

    ren.tex_vram[capture_tex] = capture_dim * capture_dim * 4;
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_bind(capture_tex, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, capture_dim, capture_dim, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 scratch_array);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void MOV_toggle()
{
    if (!mnw.has_QT_movie) return;
    if (mnw.movie_in_prog)
        MOV_stoprecord();
    else
        MOV_startrecord();
}

void MOV_startrecord()
{
    // The next take no file has yet: takes of an earlier session stay.
    do {
        mnw.movie_take++;
        stl.movie_actual_path = take_path();
    } while (IO_path_exists(stl.movie_actual_path));
    if (gCurrentMovie) {
        MACIBM_alert(0, "Trying to create a movie but one already exists", stl.movie_actual_path, "",
                     "", ALERT_MESSAGE);
        return;
    }
    checklen(stl.movie_actual_path.c_str());
    std::string path = stl.movie_actual_path;
    set_dir_chars(&path);
    path = IO_resolve_path(path);

    rec_dx = clamp_int(mnw.movie_dx, 160, capture_dim);
    rec_dy = clamp_int(mnw.movie_dy, 160, capture_dim);
    const int err = HOST_movie_create(path.c_str(), rec_dx, rec_dy, time_scale, &gCurrentMovie);
    if (err) {
        MOV_alert("Could not CreateMovieFile.", stl.movie_actual_path, "(CreateMovieFile failed)", err);
        return;
    }

    // The recording starts a second later.
    const double t0 = time_sec();
    while (time_sec() - t0 < 1.0f) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    mnw.movie_in_prog = 1;
    start_time = prev_time = mnw.real_time;
}

void MOV_addframe()
{
    if (!gCurrentMovie) return;
    const float del_time = mnw.real_time - prev_time;
    if (mnw.movie_framerate <= 0.0f || del_time < 1.0f / mnw.movie_framerate) return;
    prev_time = mnw.real_time;
    add_sample(clamp_int((int)(del_time * (float)time_scale + unit_slack), 1, max_duration));
}

void MOV_stoprecord() { stop(false); }

void MOV_close()
{
    if (mnw.movie_in_prog) stop(true);
}
