// The airport and navaid modes and the editor's airport drawing, still to
// come: the map shows each airport as its icon meanwhile.
#include "apps/geoforge/geoforge.h"
#include "platform/hl_pending.h"

namespace gf {

void handle_apt() { PENDING(); }
void handle_nav() { PENDING(); }

void plot_build_apt(float x, float y, int color, int apt, int draw_runways, int label)
{
    PENDING();
    (void)apt;
    (void)draw_runways;
    (void)label;
    plot_icon(x, y, color, 98, -1);
}

}  // namespace gf
