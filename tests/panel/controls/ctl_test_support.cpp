// Scripted mouse frames over the panel and a record of the sounds played.
#include "tests/panel/controls/ctl_test_support.h"

#include <cmath>

#include "render/render.h"
#include "sim/sim.h"

extern "C" {
// The switches' sounds are recorded, not played (the linker sends the calls
// here, --wrap).
void __wrap__Z17SOUND_play_bufferiff(int index, float pitch, float volume)
{
    pc_record_leaf("SOUND_play_buffer", {(float)index, pitch, volume});
}
}

std::vector<pt_quad> ct_frame(const ct_mouse& m)
{
    mnw.mx = m.mx;
    mnw.my = m.my;
    mnw.mouse_clicked = m.clicked;
    mnw.now_dragging = m.dragging;
    mnw.delay_dragging = m.delayed;
    scene_frame_serial++;
    return pt_quads(fb_capture([] { APPLICATION_update_panel(); }));
}

std::vector<pt_quad> ct_at(const std::vector<pt_quad>& q, float x, float y, int layer, float r)
{
    std::vector<pt_quad> out;
    for (const pt_quad& p : q)
        if (p.layer == layer && std::fabs(p.cx - x) <= r && std::fabs(p.cy - y) <= r) out.push_back(p);
    return out;
}

std::vector<int> ct_sounds()
{
    std::vector<int> out;
    for (const pc_call& c : panel_calls.named("SOUND_play_buffer")) out.push_back((int)c.args.at(0));
    return out;
}
