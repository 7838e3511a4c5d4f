#include "platform/hl_pending.h"
#include "platform/hl_types.h"

#include <fstream>

void hl_pending_note(const char* routine)
{
    if (xer.is_open()) {
        xer << "not built yet: " << routine << std::endl;
        return;
    }
    // Before the logs are open (or after they close) the line still reaches the file.
    std::ofstream late("Error.out", std::ios::app);
    late << "not built yet: " << routine << std::endl;
}
