// Movie recording's platform support. Stands in until movie recording is
// built: no recording can be running, so there is nothing to start, add to
// or finish.
#include "platform/shell/shell.h"
#include "platform/hl_pending.h"

void MOV_init()
{
    PENDING();
}

void MOV_close()
{
    PENDING();
}

void MOV_addframe()
{
    PENDING();
}
