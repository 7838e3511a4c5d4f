// The simulator's start-up: every subsystem in one fixed order before the
// first frame, the larger stages announced on the start-up screen.
#include "sim/sim.h"

#include <GL/gl.h>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "platform/gl/gl_texqueue.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim_screens.h"
#include "world/world.h"

namespace {

// The start-up screen shows the stage; "Aviora.out" keeps the same lines so
// that a slow or failed start can be traced afterwards.
void progress(const char* line)
{
    cyc << line << '\n'
        << std::flush;
    MACIBM_showinit(line);
}

// The ship models never change: each goes into a display list once.
void build_ship_list(int* list, void (*build)())
{
    OGL_setstate(0, 1, 2, 4, 8, 10);
    OGL_setcolorINDEX(43, 1.0f);
    OGL_bind(225, 0);
    *list = (int)glGenLists(1);
    glNewList((GLuint)*list, GL_COMPILE);
    build();
    glEndList();
}


}  // namespace

void SIM_first_run_notice()
{
    if (handle_prefs(PRF_MARKER, 6, eul_path)) return;
    // Its four lines stand in the language's text table, as its title does.
    constexpr int notice_text = 1174;
    MACIBM_alert(-1, stl.text[notice_text], stl.text[notice_text + 1], stl.text[notice_text + 2],
                 stl.text[notice_text + 3], ALERT_MESSAGE);
    handle_prefs(PRF_MARKER, 7, eul_path);
}

void init_sim()
{
    clear_record(scn);
    clear_record(rel);
    clear_record(atc);
    clear_record(fpl);
    clear_record(flt);

    // The worker pool starts before the window, so that the sound output and
    // the voice open on a worker while the window is set up.
    THREAD_Init();
    SOUND_open_begin();
    MACIBM_init();

    progress("Will init gen.");
    init_gen();
    progress("Will init graphics world.");
    init_world_rendering(0);
    progress("Will init graphics world.");
    // the world's pictures are read on the workers until the flush below,
    // beside the stars, the logbook and the aircraft, which load none of them
    init_world_rendering(2);
    progress("Will init graphics world.");
    init_world_rendering(1);
    progress("Will init hardware out.");
    init_hardware_out();
    progress("Will read logbook.");
    logbook_read();
    progress("Will load your plane.");
    // the navigation databases are read on the workers meanwhile: the
    // aircraft's load uses none of them; its pictures are read there too
    // and uploaded with the world's
    read_planet_navdb_begin();
    OGL_texbmp_hold(1);
    load_plane(0);
    OGL_texbmp_hold(0);
    OGL_texbmp_flush();
    progress("Will read nav data.");
    read_planet_nav();
    progress("Will init flight 0.");
    if (stg.start_ramp == 0) init_flt_0(608, 601);
    progress("Will init flight 0.");
    if (stg.start_ramp != 0) init_flt_0(608, 600);

    for (int i = 1; i < AVPGetNumberPlanesToHandle(stg.numacf, 1) && i < VEH_SLOTS; i++) {
        get_random_plane(i);
        init_flt_p_other_ai(i);
    }

    for (int k = 0; k < NET_SLOTS; k++) {
        if (net.use_ip[k]) {
            NET_re_init();
            break;
        }
    }

    build_ship_list(&ren.DL_carr, build_a_carr);
    build_ship_list(&ren.DL_frig, build_a_frig);
    build_ship_list(&ren.DL_opla, build_a_opla);
    build_ship_list(&ren.DL_orig, build_a_orig);

    if (mnw.eq_FLradios) {
        nav.Nfreq[0] = 11170;
        nav.Nfreq[1] = 11170;
        nav.Nfreq[2] = 210;
        nav.Cfreq[0] = 12100;
        nav.Cfreq[1] = 12100;
    }

    MACIBM_fit_screen_notice();
    SIM_first_run_notice();

    if (net.use_ip[17]) {
        mnw.top_win = 19;
        cloud_update_vars();
    }
    if (mnw.start_qfl) {
        mnw.top_win = 9;
        cloud_update_vars();
    }
}

void SIM_start_services(int stage)
{
    if (stage == 0) {
        mnw.vol_rat = 1.0f;
        MACIBM_showinit("Will init sound.");
        const int sound = SOUND_init();
        mnw.sound_avail = sound;
        mnw.sound_on = sound;
        MACIBM_showinit("Will init speech.");
        const int voice = SPEECH_init();
        mnw.voice_avail = voice;
        mnw.voice_on = voice;
        MACIBM_showinit("Will init joy.");
        JOY_init();
    } else if (stage == 1) {
        C_to_C(app_path.c_str(), C_s);
        AVPInitializePlugins(C_s);
    }
}

void SIM_stop_services(int stage)
{
    if (stage == 0) {
        logbook_write();
    } else if (stage == 1) {
        AVPShutdownPlugins();
        close_hardware_out();
    } else if (stage == 2) {
        NET_close();
        JOY_close();
        SOUND_close();
    }
}
