// The controller and the flight-plan state machine; stand in until they
// are built: ATC stays silent.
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
