// The table of routines the panel calls above it, with the do-nothing
// entries a program that fills none of it runs with.
#include "panel/panel.h"

namespace {

void no_plan_file(int) {}

}  // namespace

panel_imports_struct panel_imports = {
    .save_load_fms_plan = no_plan_file,
};
