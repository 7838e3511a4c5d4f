// Stages of the aircraft load and services of neighbouring work that stand
// in until that work lands.
#include "aircraft/aircraft_local.h"

void SOUND_fill_buffer(int slot, const std::string& folder, const std::string& file)
{
    PENDING();
    (void)slot;
    (void)folder;
    (void)file;
}

void AVPUpdatePlaneNameAndPath(int p, const std::string& name, const std::string& path)
{
    PENDING();
    (void)p;
    (void)name;
    (void)path;
}

void load_plane_geo(int load_tex, int dump_start, int touch_up, int p)
{
    PENDING();
    (void)load_tex;
    (void)dump_start;
    (void)touch_up;
    (void)p;
}

void init_tapes_specs()
{
    PENDING();
}
