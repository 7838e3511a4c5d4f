// The table of routines the flight model calls above it, with the do-nothing
// entries a program that fills none of it runs with.
#include "flightmodel/flightmodel.h"

namespace {

void no_flight_start(int, int) {}
void no_flight_again() {}
void no_traffic_start(int) {}
void no_switch(int, int) {}
void no_wash(float, float, float, float, float, float, float, float, float, int) {}
void no_sound(int, float, float) {}
void no_sound_stop(int) {}
void no_speech(const std::string&, int) {}
void no_plan(int) {}
void no_controller(const std::string&) {}
void no_lso() {}
int no_fire() { return 0; }
void no_send(const char*, char*, int, int) {}
int all_planes(int numacf, int) { return numacf; }

}  // namespace

flightmodel_imports_struct flightmodel_imports = {
    .init_flt_0 = no_flight_start,
    .init_flt_again = no_flight_again,
    .init_flt_p_other_ai = no_traffic_start,
    .update_dashbool = no_switch,
    .spawn_vis_wash = no_wash,
    .sound_play_buffer = no_sound,
    .sound_stop_buffer = no_sound_stop,
    .speech_speakstring = no_speech,
    .handle_plan = no_plan,
    .controller_respond = no_controller,
    .lso_respond = no_lso,
    .in_single_fire = no_fire,
    .in_contin_fire = no_fire,
    .net_send = no_send,
    .planes_to_handle = all_planes,
};
