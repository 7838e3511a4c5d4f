// The camera's handling of the view requests: until the camera is built,
// the requested view type is taken as it stands and the one-shot view
// actions act; the eye is not placed.
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "render/render.h"
#include "screens/screens.h"

namespace {

// The user's aircraft as it was when the replay was switched on: switching
// it off puts the aircraft back there.
snap_struct live_snap;

int toggled(int v) { return v == 0 ? 1 : 0; }

bool looks_ahead(int view)
{
    return view == 1500 || (view >= 1505 && view <= 1511) || view == 1520 || view == 1524 || view == 1525;
}

bool known_view_type(int view) { return view == 1500 || (view >= 1505 && view <= 1525) || view == 1539; }

void view_action(int action)
{
    switch (action) {
    case 1501:
        if (looks_ahead(ren.view_type_act))
            mnw.look_down_deg_req = mnw.look_down_deg_req < -5.0f ? 0.0f : -10.0f;
        break;
    case 1527: handle_pan_zoom(31745); break;
    case 1528: handle_pan_zoom(31746); break;
    case 1530: ren.trans_panel = toggled(ren.trans_panel); break;
    case 1531: flt[0].smoking = toggled(flt[0].smoking); break;
    case 1532: ren.sunglasses_on = toggled(ren.sunglasses_on); break;
    case 1533: ren.night_vision_on = toggled(ren.night_vision_on); break;
    case 1534:
        if (mnw.replay_mode == 0) {
            mnw.replay_mode = 5;
            snap_save(&live_snap, 0);
        } else {
            mnw.replay_mode = 0;
            snap_recall(live_snap, live_snap, 0.5f);
        }
        break;
    case 1535: ren.show_path = ren.show_path >= 7 ? 0 : ren.show_path + 1; break;
    default: break;
    }
}

}  // namespace

void WORLD_view_per_frame()
{
    PENDING();
    // a copy that shows a master's outside view or cockpit keeps that view
    if (net.use_ip[14] && ren.view_type_act != 1525) APPLICATION_handlemenu(1525);
    if (net.use_ip[15] && ren.view_type_act != 1500) APPLICATION_handlemenu(1500);
    if (ren.view_menu_ACTION > 0) view_action(ren.view_menu_ACTION);
    if (ren.view_menu_TYPE > 0 && known_view_type(ren.view_menu_TYPE)) {
        ren.zoom_act = 1.0f;
        ren.view_type_act = ren.view_menu_TYPE;
    }
    ren.view_menu_TYPE = ren.view_menu_ACTION = -1;
}
