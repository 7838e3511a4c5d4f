// The auto-placed scenery's texture specifications: built with the
// auto-placed scenery.
#include <string>

#include "render/render.h"

void init_tex_specs() { PENDING(); }

void grab_tex_specs(const std::string& spec_path, int t)
{
    PENDING();
    (void)spec_path;
    (void)t;
}
