// Leaving the flight-plan screen files what it composed: the controller
// puts the plan on file, confirms an amendment of an active plan, or refuses
// a destination it does not know.
#include <string>

#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atc.h"
#include "screens/screens.h"
#include "sim/sim_screens.h"

void SIM_file_flight_plan()
{
    std::string said;
    if (!pln_find_arrival()) {
        start_command_string(&said, 1);
        said +=
            "I am unable to find an airport with that identifier. You will need to file to an airport that I "
            "have in my computer.";
        SPEECH_speakstring(said, 1);
        return;
    }
    atc.vectors_in_progress = 0;
    if (!fpl.activated) {
        fpl.onfile = 1;
        fpl.activated = 0;
        return;
    }
    start_command_string(&said, 1);
    said += "flight plan amended as requested.";
    SPEECH_speakstring(said, 1);
}
