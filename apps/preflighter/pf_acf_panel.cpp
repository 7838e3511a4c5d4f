// The briefing program reads aircraft files but keeps no panel settings.
#include "aircraft/aircraft.h"

void APPLICATION_acf_panel_stg(const acf_panel_stg_t&) {}
