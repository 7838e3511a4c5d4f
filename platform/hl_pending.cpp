/*
 * Logs one line per call; PENDING holds the once-only guard.
 */
#include "platform/hl_pending.h"

#include <string>

#include "platform/shell/shell.h"

void hl_pending_note(const char* routine)
{
    MACIBM_log_error(std::string("not built yet: ") + routine + "\n");
}
