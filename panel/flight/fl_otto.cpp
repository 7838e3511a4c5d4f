// The autopilot panel: engage buttons with their lamps and the mode
// annunciators. A button forwards its command to the key dispatcher with the
// key bound to it, so that the button and its key act alike.
#include "panel/flight/flight_local.h"

#include "flightmodel/flightmodel.h"
#include "platform/hl_inscut.h"
#include "records/rec_stg.h"

namespace {

enum fl_lamp_field { LF_THRO,
                     LF_HDNG,
                     LF_ALT,
                     LF_HNAV,
                     LF_VNAV,
                     LF_BACK };

int fl_lamp_value(fl_lamp_field f)
{
    switch (f) {
    case LF_THRO: return nav.mode_thro;
    case LF_HDNG: return nav.mode_hdng;
    case LF_ALT: return nav.mode_alt_;
    case LF_HNAV: return nav.mode_hnav;
    case LF_VNAV: return nav.mode_vnav;
    default: return nav.loc_is_back != 0 ? 1 : 0;
    }
}

// An engage button in its three panel styles: the command its click
// forwards (0 for the back-course button, which toggles its flag itself),
// the field its lamp shows, the value that lights it and the captured value
// that shows the third frame (0 for none).
struct fl_button {
    int codes[3];
    int command;
    fl_lamp_field field;
    int on, captured;
};
const fl_button fl_buttons[] = {
    {{242, 243, 244}, 10, LF_THRO, 10, 0},
    {{245, 246, 247}, 11, LF_HDNG, 11, 0},
    {{399, 400, 401}, 12, LF_HDNG, 12, 0},
    {{441, 442, 443}, 13, LF_ALT, 13, 0},
    {{257, 258, 259}, 14, LF_ALT, 14, 0},
    {{254, 255, 256}, 15, LF_ALT, 15, 0},
    {{266, 267, 268}, 16, LF_ALT, 16, 0},
    {{269, 270, 271}, 17, LF_ALT, 17, 0},
    {{251, 252, 253}, 18, LF_HNAV, 18, 19},
    {{260, 261, 262}, 20, LF_VNAV, 20, 21},
    {{263, 264, 265}, 0, LF_BACK, 1, 0},
};

// An annunciator: lit when its field holds the value.
struct fl_annunciator {
    int code;
    fl_lamp_field field;
    int on;
};
const fl_annunciator fl_annunciators[] = {
    {272, LF_THRO, 10},
    {273, LF_HDNG, 11},
    {402, LF_HDNG, 12},
    {444, LF_ALT, 13},
    {277, LF_ALT, 14},
    {276, LF_ALT, 15},
    {280, LF_ALT, 16},
    {281, LF_ALT, 17},
    {275, LF_HNAV, 19},
    {278, LF_VNAV, 21},
    {279, LF_BACK, 1},
};

const fl_button* fl_button_of(int code)
{
    for (const fl_button& b : fl_buttons)
        for (int c : b.codes)
            if (c == code) return &b;
    return nullptr;
}

void fl_press(const fl_button& b)
{
    if (b.command == 0) {
        nav.loc_is_back = (nav.loc_is_back == 0) ? 1 : 0;
        return;
    }
    otto_key_command(b.command);
}

}  // namespace

void otto_key_command(int command)
{
    if (command < 0 || command >= (int)sizeof mnw.key) return;
    // an unbound command has no key to forward: key 0 would stand for
    // whichever other command is also unbound
    const int key = (unsigned char)mnw.key[command];
    if (key != 0) platform_imports.handlekey(2, key);
}

void update_otto()
{
    const int code = ins_type;
    const int is_test = (mnw.totl_time < nav.auto_test_timeout) ? 1 : 0;
    int val = 0;
    int val_max = -1;

    if (const fl_button* b = fl_button_of(code)) {
        if (but_mouse_region(-12.0f, -12.0f, 12.0f, 12.0f, 0)) fl_press(*b);
        const int v = fl_lamp_value(b->field);
        val_max = 2;
        val = (v == b->on || is_test) ? 1 : 0;
        if (b->captured != 0 && v == b->captured) val = 2;
    }
    for (const fl_annunciator& a : fl_annunciators) {
        if (a.code != code) continue;
        val_max = 1;
        val = (fl_lamp_value(a.field) == a.on || is_test) ? 1 : 0;
    }
    // the lamp strip's frames as the picture has them: dark, engaged, captured
    const int frames = ins_cut_frames(code, 1, val_max + 1);
    if (stg.avionics != 0 && tot_volt_avail() > 0.1f && val_max >= 0)
        plot_ins_overlay(0.0f, 0.0f, 0.0f, intlim(val, 0, frames - 1), (float)frames, val != 0 ? 1 : 0, 0, 1);

    fl_otto_knobs_and_readouts();
}
