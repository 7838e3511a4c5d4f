// The simulator's entry: start-up, one main-loop pass per frame until the
// program is told to end, the shutdown; whatever escapes is reported.
#include "cockpit_io/cockpit_io.h"
#include "net/net.h"
#include "render/render.h"
#include "sim/sim.h"
#include "sim/sim_screens.h"

namespace {

// The services the platform reaches only in the simulator.
void connect_services()
{
    mnw_services.key_press_hook = AVPKeyPressHook;
    mnw_services.mouse_click_hook = AVPMouseClickHook;
    mnw_services.stop_fire = stop_fire;
    mnw_services.net_interrupt = net_interrupt;
    mnw_services.net_listen = NET_listen;
    mnw_services.play_sound = SOUND_play_buffer;
    mnw_services.cloud_update_vars = cloud_update_vars;
    mnw_services.sound_init = SOUND_init;
    mnw_services.speech_init = SPEECH_init;
    mnw_services.joy_init = JOY_init;
    mnw_services.init_plugins = AVPInitializePlugins;
    mnw_services.shutdown_plugins = AVPShutdownPlugins;
    mnw_services.close_hardware_out = close_hardware_out;
    mnw_services.net_close = NET_close;
    mnw_services.joy_close = JOY_close;
    mnw_services.sound_close = SOUND_close;
}

void start()
{
    connect_services();
    SIM_menu_install();
    SIM_connect_screens();
    init_sim();
}

}  // namespace

int main()
{
    return MACIBM_run_program(start);
}
