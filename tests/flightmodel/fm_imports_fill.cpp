// The flight model's table of the routines above it, as this test program
// fills it before any case runs: the simulator's own routines, with the
// recorders of the tests in place of the ones they watch.
#include <string>

#include "flightmodel/flightmodel.h"
#include "tests/flightmodel/fm_imports_fill.h"
#include "sim/sim_screens.h"

namespace {

bool fill_the_table()
{
    SIM_connect_flightmodel();
    flightmodel_imports.init_flt_0 = fm_record_flight_start;
    flightmodel_imports.init_flt_again = fm_record_flight_again;
    flightmodel_imports.init_flt_p_other_ai = fm_record_traffic_start;
    flightmodel_imports.update_dashbool = fm_record_dashbool;
    flightmodel_imports.spawn_vis_wash = fm_record_wash;
    flightmodel_imports.sound_play_buffer = fm_record_sound;
    flightmodel_imports.sound_stop_buffer = fm_record_sound_stop;
    flightmodel_imports.speech_speakstring = fm_record_speech;
    flightmodel_imports.handle_plan = fm_record_plan;
    flightmodel_imports.controller_respond = fm_record_controller;
    flightmodel_imports.lso_respond = fm_record_lso;
    flightmodel_imports.net_send = fm_record_send;
    return true;
}

[[maybe_unused]] const bool fm_table_filled = fill_the_table();

}  // namespace
