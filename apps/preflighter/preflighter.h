// The briefing program.
#pragma once

#include "apps/preflighter/pf_stg.h"
#include "platform/platform.h"

// The program's own start-up, after the platform's.
void PF_start();
