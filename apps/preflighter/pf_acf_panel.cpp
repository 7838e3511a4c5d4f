// The briefing program reads aircraft files into slot 0 only, keeps no
// panel settings and has no default aircraft.
#include "aircraft/aircraft.h"

void APPLICATION_acf_panel_stg(const acf_panel_stg_t&) {}

void APPLICATION_acf_slot_loaded(int) {}

void APPLICATION_acf_default_plane(std::string* rel_path, std::string* file)
{
    rel_path->clear();
    file->clear();
}
