// The 2-D map's pan pad and zoom buttons.
#include "platform/shell/shell.h"
#include "platform/widgets/widgets.h"
#include "platform/hl_types.h"
#include "records/rec_region.h"
#include "records/rec_env.h"
#include "records/rec_navdb.h"

namespace {

constexpr int zoom_in_code = 31745;
constexpr int zoom_out_code = 31746;

// Share of the region's z extent that a click at the pad's edge (30 units
// from its centre) moves the map at zoom 1: 30 x 0.004 = 0.12.
constexpr float pan_per_unit = 0.004f;

bool inside(float x1, float x2, float y1, float y2)
{
    return mnw.mx >= x1 && mnw.mx <= x2 && mnw.my >= y1 && mnw.my <= y2;
}

}  // namespace

void BTN_pan_zoom(float x, float y)
{
    BTN_util_element_rect(x, y, BTN_EL_PAN_PAD, BTN_COL_ELEMENT);
    BTN_util_element_rect(x - 15.0f, y - 45.0f, BTN_EL_ZOOM_OUT, BTN_COL_ELEMENT);
    BTN_util_element_rect(x + 15.0f, y - 45.0f, BTN_EL_ZOOM_IN, BTN_COL_ELEMENT);

    if (!mnw.mouse_clicked) return;
    if (inside(x - 30.0f, x, y - 55.0f, y - 35.0f)) platform_imports.handle_pan_zoom(zoom_out_code);
    if (inside(x, x + 30.0f, y - 55.0f, y - 35.0f)) platform_imports.handle_pan_zoom(zoom_in_code);
    if (inside(x - 30.0f, x + 30.0f, y - 30.0f, y + 30.0f)) {
        const float ex = mnw.mx - x, ey = mnw.my - y;
        const float k = (env.hi_z - env.lo_z) * pan_per_unit / mnw.map_zoom;
        mnw.map_os_x += ex * k;
        // The scenery editor's map runs its depth axis the other way.
        if (platform_imports.program == APP_SCENERY_EDITOR)
            mnw.map_os_z += ey * k;
        else
            mnw.map_os_z -= ey * k;
    }
}
