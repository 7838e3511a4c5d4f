// Start-up and shutdown of a program. Start-up: records, logs, paths, worker
// pool, tables, the display and its OpenGL context, the interface image, the
// language, the land-use table and the program's services, in one fixed
// order. Shutdown: the worker pool, the movie, the preference files, the
// services, the window and the logs.
#include "platform/shell/shell.h"

#include <csignal>
#include <fstream>
#include <string>

#include "platform/gl/gl.h"
#include "platform/hl_consts.h"
#include "platform/io/io.h"
#include "platform/hl_thread.h"
#include "platform/hl_types.h"
#include "platform/hl_util.h"
#include "platform/host/host.h"

// SIGINT or SIGTERM arrived: the next main-loop pass sets g_done.
volatile std::sig_atomic_t hl_quit_signal = 0;

int MACIBM_quit_requested() { return hl_quit_signal ? 1 : 0; }

namespace {

const char* const init_src = "Hl_MNW";

void on_quit_signal(int) { hl_quit_signal = 1; }

// A request to end (Ctrl+C, the system's shutdown) ends the program the
// normal way, through the main loop, with the preferences saved.
void catch_quit_signals()
{
    struct sigaction sa = {};
    sa.sa_handler = on_quit_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

void fatal(const std::string& s1, const std::string& s2, const std::string& s3,
           const std::string& s4, int line)
{
    __MACIBM_alert(0, s1, s2, s3, s4, ALERT_FATAL, init_src, line);
}

// The display could not be set up: the resolution file gets a header that
// no reader accepts, so that the next start uses the defaults.
void graphics_failure()
{
    ouf_open(res_path, PRF_FILE_TYPE_BIN, -999);
    if (ouf.is_open()) ouf.close();
    ouf.clear();
    fatal(
        "I could not set up the graphics for Aviora! I hope your monitor is at 1024x768 or "
        "higher! It must be!",
        "You do not meet the system requirements or you do not have OpenGL drivers or you "
        "entered a bad resolution in Aviora!",
        "You need at least 256 meg of RAM, 16 meg of VRAM, and OpenGl drivers for your 3-D "
        "accelerator card!",
        "If you reset the resolution, you can try launching Aviora again, since I am "
        "resetting Aviora to default resolution now.",
        __LINE__);
}

// Set while the shutdown runs.
bool finishing = false;

void close_log(std::ofstream& log)
{
    if (!log.is_open()) return;
    log.flush();
    log.close();
}

}  // namespace

void MACIBM_init()
{
    const int program = platform_imports.program;
    const bool simulator = program == APP_SIMULATOR;

    catch_quit_signals();
    MACIBM_time_source_from_env();

    // The window procedure takes the window's messages.
    HOST_set_window_proc(IBM_handlewin);
    // Alerts before the OpenGL context go to the system's message box.
    platform_imports.message_box = HOST_message_box;

    MACIBM_align_buffers();

    clear_record(con);
    clear_record(mnw);
    platform_imports.clear_records();

    CON_init_randrat();
    if (simulator) CON_advance_rand(time_sec());

    MACIBM_open_logs(program);
    inf_use = 0;
    MACIBM_build_paths(program);

    THREAD_Init();

    CON_init_tables();

    mnw.x_res_req = 1024;
    mnw.y_res_req = 768;
    mnw.col_res_req = 32;
    mnw.set_res_req = 1;
    mnw.tex_res = simulator ? 3 : 5;
    mnw.lang = -1;
    mnw.keylist_up = 1;
    mnw.prd_FM = 0.02f;
    mnw.prd_UI = 0.02f;

    handle_prefs(PRF_RESOLUTION, 6, res_path);
    MACIBM_fit_screen();

    // The companion programs keep the interface at scale 1.
    display_companion = simulator ? 0 : 1;
    MACIBM_interface_scale();

    if (!MACIBM_setres(1) || !MACIBM_getcontext()) graphics_failure();

    mnw.first_miss_cycle = 1;

    // The program must still stand in its folder beside its resources. The
    // file stays open until the start-up is done.
    std::string interface_path = bmp_path + "interface.png";
    set_dir_chars(&interface_path);
    std::ifstream interface_file(IO_resolve_path(interface_path), std::ios::in | std::ios::binary);
    if (!interface_file.is_open())
        fatal("I cannot open the graphics interface file!",
              "It seems that you have moved Aviora out of the Skyhold folder!",
              "NO! NO! Create a shortcut if you want, but do not move the Aviora application "
              "itself out of the Skyhold folder that it came in!",
              interface_path, __LINE__);

    MACIBM_probe_ogl();

    // A damaged interface image: the texts draw from the built-in glyphs, so
    // that they, and the message naming the image, can still be read.
    std::string interface_refused, interface_fault;
    OGL_texbmp_interface(OGL_TEX_INTERFACE, -110, "interface.png", &interface_refused, &interface_fault);
    CON_init_interface_colors(scratch_array);

    MACIBM_startwind(-1, "initial init");
    g_OGL_inited = 1;
    g_done = 0;

    if (mnw.lang < 0) {
        mnw.lang = 0;
        __MACIBM_alert(-1, "", "", "", "", ALERT_LANGUAGE, init_src, __LINE__);
    }
    MACIBM_setupforlang(0);
    // told once the texts are in, its button's caption with them
    if (!interface_refused.empty())
        MACIBM_alert(-1, "Could not read a picture!", interface_refused, OGL_texbmp_fault_words(interface_fault),
                     "The program goes on without it.", ALERT_MESSAGE);
    // a window held to a smaller screen: the simulator tells it beside its
    // first-run notice, once its flight is set up
    if (!simulator) MACIBM_fit_screen_notice();

    MOV_init();

    OGL_texbmp(-100, 478, -107, "blank.bmp");

    if (program == APP_SIMULATOR || program == APP_SCENERY_EDITOR) {
        MACIBM_read_landuse();
        MACIBM_check_landuse();
    }

    // The simulator's devices record in mnw what is there; a simulator
    // without sound does not start.
    if (simulator) {
        platform_imports.start_services(0);
        if (mnw.sound_avail == 0)
            fatal("Sound init failure!", "I cannot init your computer's sound system.",
                  "This would indicate lack of a sound card or drivers for the sound card.",
                  "You need to fix this before flying Aviora", __LINE__);
    }

    MACIBM_showinit("Will init plugins.");
    if (simulator) platform_imports.start_services(1);

    MACIBM_showinit("Starting application.");
}

int MACIBM_run_program(void (*start)())
{
    active_inst = nullptr;
    active_windstyle = 0;
    try {
        start();
        while (!g_done) MACIBM_event_proc();
        MACIBM_finishup(1);
    } catch (VException& x) {
        x.ReportAndQuit();
    } catch (...) {
        MACIBM_log_error("catch anything else\n");
    }
    return 0;
}

void MACIBM_save_on_quit()
{
    io_gather_unsaved++;
    platform_imports.stop_services(0);
    handle_prefs(PRF_RESOLUTION, 7, res_path);
    // The briefing program reads the simulator's general preferences and
    // never writes them.
    if (platform_imports.program != APP_BRIEFING) handle_prefs(PRF_GENERAL, 7, gen_path);
    io_gather_unsaved--;
    IO_tell_gathered_unsaved();
}

void MACIBM_finishup(int is_normal_exit)
{
    if (finishing) {
        // Raised from inside the shutdown itself: what is left is to keep
        // the logs.
        xer.flush();
        return;
    }
    finishing = true;
    const int program = platform_imports.program;

    THREAD_Cleanup();
    MOV_close();

    // File > Quit, the window closed and the system's request to end all
    // come here: the user's records are written the same way.
    if (is_normal_exit) MACIBM_save_on_quit();

    platform_imports.stop_services(1);
    MACIBM_setres(0);
    platform_imports.stop_services(2);

    // The window, its context and the window procedure go.
    HOST_set_window_proc(nullptr);
    HOST_video_quit();
    active_dc = nullptr;
    mnw.window = nullptr;
    g_OGL_inited = 0;

    close_log(xer);
    if (program == APP_SIMULATOR) {
        close_log(cyc);
        close_log(dat);
    }
    finishing = false;
}
