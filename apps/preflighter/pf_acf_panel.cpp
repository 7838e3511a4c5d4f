// The briefing program reads aircraft files into slot 0 only, keeps no
// panel settings and has no default aircraft.
#include "apps/preflighter/preflighter.h"

#include "aircraft/aircraft.h"
#include "render/render.h"
#include "world/world.h"

namespace {

void APPLICATION_acf_panel_stg(const acf_panel_stg_t&) {}

void APPLICATION_acf_slot_loaded(int) {}

void APPLICATION_acf_default_plane(std::string* rel_path, std::string* file)
{
    rel_path->clear();
    file->clear();
}

}  // namespace

void PF_connect_imports()
{
    aircraft_imports.APPLICATION_acf_panel_stg = APPLICATION_acf_panel_stg;
    aircraft_imports.APPLICATION_acf_slot_loaded = APPLICATION_acf_slot_loaded;
    aircraft_imports.APPLICATION_acf_default_plane = APPLICATION_acf_default_plane;
    // a model read here (an aircraft's cockpit object) is finished as the
    // simulator finishes it (its normals and display lists)
    world_imports.obj_compile_lists = obj_compile_lists;
}
