// The controller, the flight-plan state machine and the landing-signal
// officer; stand in until they are built: ATC stays silent.
#include "cockpit_io/cockpit_io.h"

void handle_plan(int flag)
{
    PENDING();
    (void)flag;
}

void controller_respond(const std::string& request)
{
    PENDING();
    (void)request;
}

void LSO_respond()
{
    PENDING();
}
