// Marks a routine that a later piece of work fills in: the first call writes
// "not built yet: <routine>" to the error log, later calls stay quiet.
#pragma once

void hl_pending_note(const char* routine);

#define PENDING() \
    do { \
        static bool hl_pending_said_ = false; \
        if (!hl_pending_said_) { \
            hl_pending_said_ = true; \
            hl_pending_note(__func__); \
        } \
    } while (0)
