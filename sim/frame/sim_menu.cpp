// The simulator's side of the menu bar: the plug-in host's answers about the
// items, the check marks of the simulator's own commands, and the reloads of
// a language change.
#include "sim/sim.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_msc.h"
#include "records/rec_render.h"
#include "world/world.h"

namespace {

int on(int value) { return value != 0 ? 1 : 0; }

}  // namespace

// Aircraft, scenery and flight start again in the new language. The
// aircraft is the one the user loaded, fresh from its file: a change of
// language is no reason to lose it.
void SIM_lang_reload(int stage)
{
    if (stage == 0) {
        load_plane(0);
    } else {
        load_region(1);
        init_flt_0(608, 601);
    }
}

int SIM_menu_checked(int m, int i, int code)
{
    int checked = -1;
    if (AVPCheckMenu(m, i, &checked)) {
        switch (code) {
        case 616: checked = on(env.planet == 0); break;
        case 617: checked = on(env.planet == 1); break;
        case 1539: checked = on(ren.view_type_act == 1539); break;
        case 1807: checked = on(msc.show_hotspots); break;
        case 1810: checked = on(stl.show_text_disp); break;
        case 1813: checked = on(stl.show_checklist); break;
        case 1815: checked = on(msc.ai_flys); break;
        case 1816: checked = on(msc.ai_views); break;
        default: break;
        }
    }
    if (code >= 1500 && code <= 1525) checked = on(ren.view_type_act == code);
    switch (code) {
    case 1530: checked = on(ren.trans_panel); break;
    case 1531: checked = on(flt[0].smoking); break;
    case 1532: checked = on(ren.sunglasses_on); break;
    case 1533: checked = on(ren.night_vision_on); break;
    case 1534: checked = on(mnw.replay_mode); break;
    case 1535: checked = on(ren.show_path > 0); break;
    default: break;
    }
    return checked;
}
