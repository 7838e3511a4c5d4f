// The flight window's frame: its renders, each the scene, then the panel,
// then the HUD and the rest of the overlay. The panel and the HUD are the
// panel's drawing, so the frame calls them here, above both the renderer
// and the panel, after the renderer has drawn the scene they stand in.
#include "sim/sim.h"

#include "net/net.h"
#include "panel/panel.h"
#include "platform/gl/gl_background.h"
#include "records/rec_render.h"
#include "render/render.h"

#include <algorithm>

namespace {

// The panel step: the cockpit light, the panel picture and the 2-D panel.
// The manual lighting is raised before the panel draws, which lights its
// glass and its instruments with it.
void SIM_scene_panel_step()
{
    if (ren.cockpit_lite_on) {
        if (ren.view_bmp_avail[8]) {
            r_manual_lighting = fltmax2(r_manual_lighting, ren.pan_brt);
            g_manual_lighting = fltmax2(g_manual_lighting, ren.pan_brt);
            b_manual_lighting = fltmax2(b_manual_lighting, ren.pan_brt);
        } else {
            // a red panel light without a lit panel picture
            r_manual_lighting = fltmax2(r_manual_lighting, 0.8f * ren.pan_brt);
            g_manual_lighting = fltmax2(g_manual_lighting, 0.2f * ren.pan_brt);
            b_manual_lighting = fltmax2(b_manual_lighting, 0.2f * ren.pan_brt);
        }
    }
    ren.current_alpha = ren.trans_panel ? 0.4f : 1.0f;
    const int v = ren.view_type_act;
    if (scene_background_view(v)) {
        if (AVPDoDrawingHook(13)) OGL_plot_background();
        AVPDoDrawingHook(14);
    }
    if (scene_panel_view(v)) {
        if (AVPDoDrawingHook(15)) APPLICATION_update_panel();
        AVPDoDrawingHook(16);
    }
    ren.current_alpha = 1.0f;
}

// The head-up display's frame and elements, in the forward cockpit view and
// the HUD-only view, before the overlay's other elements draw over them.
void SIM_scene_hud_step()
{
    if (ren.view_type_act == 1500 || ren.view_type_act == 1524) {
        set_lit_ins(2);
        for (int s = 0; s < 300; s++)
            if (veh[0].ins_type[s] == 553) HUD_reg_plot(s);
        for (int s = 0; s < 300; s++)
            if (veh[0].ins_type[s] >= 554 && veh[0].ins_type[s] <= 572) HUD_reg_plot(s);
        mnw.win_x = mnw.win_y = 0.0f;
        ins_size = 1.0f;
    }
}

}  // namespace

void WORLD_scene_all_cases()
{
    plot_init_lights = 0;
    scene_frame_serial++;
    // a plug-in may change the count from a drawing phase: read it anew
    // before each render
    for (int n = 0; n < std::max(1, ren.elum_renders); n++) {
        WORLD_scene_per_dome();
        // no panel while this render's camera, just placed, follows a
        // fired weapon
        if (ren.wpn_to_track < 0) SIM_scene_panel_step();
        SIM_scene_hud_step();
        WORLD_scene_2d_overlay();
    }
    panel_frame_done();
    r_manual_lighting = fltmax2(r_manual_lighting, 0.75f);
    g_manual_lighting = fltmax2(g_manual_lighting, 0.75f);
    b_manual_lighting = fltmax2(b_manual_lighting, 0.75f);
    if (mnw.track_cpu) profile_chart("scene_frame", 0);
}
