// The radio stack's faces and moving pictures: NAV, COM, ADF and DME heads,
// audio panels, marker lights, transponders, GPS and FMS heads. Every knob,
// key, window and picture sits where the head's routine places its hot spot
// or draws its digits (panel units from the face centre, y up).
#include <cmath>
#include <string>
#include <vector>

#include "ins_local.h"

namespace ins {

namespace {

using img::Canvas;
using img::Rgba;

const Rgba kPlate = img::rgb(36, 36, 40), kRim = img::rgb(78, 78, 84), kWindow = img::rgb(8, 8, 8),
           kKey = img::rgb(92, 92, 98), kLit = img::rgb(120, 240, 140), kAmber = img::rgb(255, 176, 40);

// The face centre: positions below are offsets from it.
struct Origin {
    float x, y;
};
Origin origin(const Canvas& cv) { return Origin{0.5f * cv.w(), 0.5f * cv.h()}; }

void plate(Canvas& cv)
{
    const Origin o = origin(cv);
    box(cv, o.x, o.y, o.x - 0.5f, o.y - 0.5f, 4, kRim);
    box(cv, o.x, o.y, o.x - 2.5f, o.y - 2.5f, 3, kPlate);
}

// A read-out window of `cells` digit cells of 6 x 10 starting at x, the
// cells' lower edge 6 below y, as the number routine draws them.
void window(Canvas& cv, float x, float y, int cells)
{
    const Origin o = origin(cv);
    const float x1 = x - 2, x2 = x + 6.0f * cells + 2, y1 = y - 8, y2 = y + 6;
    box(cv, o.x + 0.5f * (x1 + x2), o.y + 0.5f * (y1 + y2), 0.5f * (x2 - x1), 0.5f * (y2 - y1), 1.5f, kWindow);
}

// A text window: `cells` text cells of 6 x 10 from x, rows from y up to y_top.
void screen(Canvas& cv, float x1, float y1, float x2, float y2)
{
    const Origin o = origin(cv);
    box(cv, o.x + 0.5f * (x1 + x2), o.y + 0.5f * (y1 + y2), 0.5f * (x2 - x1), 0.5f * (y2 - y1), 2,
        img::rgb(6, 14, 8));
}

void knob_at(Canvas& cv, float x, float y, float r)
{
    const Origin o = origin(cv);
    knob(cv, o.x + x, o.y + y, r);
}

// A key of half-size s with its name in small type (up to two lines).
void key(Canvas& cv, Fonts& fonts, float x, float y, float s, const std::string& name)
{
    const Origin o = origin(cv);
    box(cv, o.x + x, o.y + y, s - 0.5f, s - 0.5f, 1.5f, kKey);
    if (name.empty()) return;
    const size_t cut = name.find(' ');
    const Rgba ink = img::rgb(250, 250, 250);
    if (cut == std::string::npos) {
        centred(cv, fonts.tiny, 7, name, o.x + x, o.y + y, ink);
    } else {
        centred(cv, fonts.tiny, 7, name.substr(0, cut), o.x + x, o.y + y + 3.5f, ink);
        centred(cv, fonts.tiny, 7, name.substr(cut + 1), o.x + x, o.y + y - 3.5f, ink);
    }
}

// A button's name, in the largest type that stands inside w x h about
// (cx, cy): a name of two words on two lines, or run together on one, as
// gives the taller letters (a panel drawn at three quarters shrinks the
// smallest sizes past reading).
void button_name(Canvas& cv, Fonts& fonts, const std::string& name, float cx, float cy, float w, float h,
                 const Rgba& ink)
{
    const float cap = 0.73f;  // capital and figure height per em
    const float gap = 2;      // between two lines: closer, they blur into one at three quarters
    const size_t cut = name.find(' ');
    const std::string one = cut == std::string::npos ? name : name.substr(0, cut) + name.substr(cut + 1);
    int best = -1;
    bool two = false;
    for (int k = 7; k >= 0 && best < 0; --k) {
        const float ppem = static_cast<float>(kKeyPpem0 + k);
        img::Font& f = fonts.key[k];
        if (cut != std::string::npos && 2 * cap * ppem + gap <= h && f.measure(name.substr(0, cut)) <= w &&
            f.measure(name.substr(cut + 1)) <= w) {
            best = k;
            two = true;
        } else if (cap * ppem <= h && f.measure(one) <= w) {
            best = k;
        }
    }
    if (best < 0) best = 0;
    const int ppem = kKeyPpem0 + best;
    if (!two) {
        centred(cv, fonts.key[best], ppem, one, cx, cy, ink);
        return;
    }
    const float step = 0.5f * (cap * ppem + gap);
    centred(cv, fonts.key[best], ppem, name.substr(0, cut), cx, cy + step, ink);
    centred(cv, fonts.key[best], ppem, name.substr(cut + 1), cx, cy - step, ink);
}

void lamp_socket(Canvas& cv, float x, float y, float r)
{
    const Origin o = origin(cv);
    disc(cv, o.x + x, o.y + y, r + 1, kRim);
    disc(cv, o.x + x, o.y + y, r, kWindow);
}

// ---- NAV, COM, ADF and DME heads ----------------------------------------------

struct HeadParts {
    bool nav, com, adf, dme, ff;
};

HeadParts head_parts(int code)
{
    switch (code) {
    case 215:
    case 217: return {true, false, false, false, false};
    case 216:
    case 218: return {true, false, false, false, true};
    case 219:
    case 221: return {false, true, false, false, false};
    case 220:
    case 222: return {false, true, false, false, true};
    case 223:
    case 225: return {true, true, false, false, false};
    case 224:
    case 226: return {true, true, false, false, true};
    case 227:
    case 229: return {false, false, true, false, false};
    case 228:
    case 230: return {false, false, true, false, true};
    case 235:
    case 237:
    case 454: return {false, false, false, true, false};
    case 236:
    case 238: return {false, false, false, true, true};
    default: return {true, true, true, false, true};  // 231, 474
    }
}

// The DME read-out fields a head shows in any mode: x, y, cells.
struct Field {
    float x, y;
    int cells;
};

std::vector<Field> dme_fields(int code)
{
    switch (code) {
    case 237: return {{-76, 4, 6}, {-28, 4, 3}, {2, 4, 3}};
    case 235: return {{-76, 4, 6}, {-22, 4, 6}};
    case 454: return {{-76, -4, 6}, {-76, 10, 6}, {-22, 10, 3}};
    default: return {{-32, 24, 6}, {-32, 12, 6}};  // 236, 238
    }
}

void face_head(Canvas& cv, Fonts& fonts, int code)
{
    plate(cv);
    if (code == 231 || code == 474) {
        const bool big = code == 231;
        const float s = big ? 10 : 7, fy = big ? 19 : 13, fx1 = big ? -54 : -46, fx2 = big ? 24 : 10;
        const float sx[3] = {big ? -45.f : -35.f, big ? -18.f : -13.f, 9};
        const float sy[2] = {big ? -6.f : 1.f, big ? -26.f : -11.f};
        static const char* const names[6] = {"NAV 1", "NAV 2", "COM 1", "COM 2", "ADF 1", "ADF 2"};
        window(cv, fx1, fy, 6);
        window(cv, fx2, fy, 6);
        for (int k = 0; k < 6; ++k) key(cv, fonts, sx[k / 2], sy[k % 2], s, names[k]);
        knob_at(cv, big ? 54 : 37, big ? -18 : 0, 13);
        key(cv, fonts, 0, big ? 18 : 14, big ? 8 : 6, "");
        return;
    }
    const HeadParts p = head_parts(code);
    const float bx = p.ff ? -10 : 0, by = p.ff ? 12 : 0, kx = p.ff ? 6 : 0, ky = p.ff ? -8 : 0;
    std::vector<std::pair<float, float>> knobs;
    if (p.nav || p.com) {
        const bool both = p.nav && p.com;
        for (int part = 0; part < 2; ++part) {
            if ((part == 0 && !p.nav) || (part == 1 && !p.com)) continue;
            const float add = both ? (part == 0 ? 40.f : -39.f) : 0.f;
            window(cv, -13 + bx + add, 14 + by, 6);
            if (p.ff) window(cv, -13 + bx + add, 14 + by - 10, 6);
            knobs.push_back({9 + kx + add, -14 + ky});
        }
    }
    if (p.adf) {
        const float ax = -6 + (p.ff ? -4.f : 0.f), ay = 8 + (p.ff ? 17.f : 0.f);
        window(cv, ax, ay, 3);
        if (p.ff) {
            window(cv, ax, ay - 10, 3);
            knobs.push_back({15, -22});
        } else {
            for (float dx : {-18.f, 0.f, 18.f}) knob_at(cv, dx, -10, 7);
        }
    }
    if (p.dme) {
        for (const Field& f : dme_fields(code)) window(cv, f.x, f.y, f.cells + 3);
        if (code == 235) knobs.push_back({64, -7});
        if (code == 454) knobs.push_back({64, -5});
        if (p.ff) knobs.push_back({15, -22});
    }
    for (const auto& [x, y] : knobs) knob_at(cv, x, y, 13);
}

// Layer 1 of the standby heads: a rotary switch's positions, the flip-flop
// held and released, a push button released and held; of the DME heads
// with switches, the switch's positions. Layer 2 of the combined heads: the
// lit selector lamp; of the DME heads: the unit labels.
void rotary(Canvas& cv, float cx, float cy, float r, float ang)
{
    disc(cv, cx, cy, r, img::rgb(28, 28, 30));
    ring(cv, cx, cy, r - 0.5f, 0.6f, img::rgb(120, 120, 126));
    float x, y;
    polar(cx, cy, ang, r - 2, &x, &y);
    segment(cv, cx, cy, x, y, 1.4f, marking_white());
}

void push_button(Canvas& cv, float cx, float cy, float hw, float hh, bool held)
{
    box(cv, cx, cy, hw, hh, 1.5f, held ? img::rgb(60, 60, 64) : img::rgb(140, 140, 148));
    box(cv, cx, cy, hw - 1.5f, hh - 1.5f, 1, held ? img::rgb(44, 44, 48) : img::rgb(110, 110, 118));
}

void toggle(Canvas& cv, float cx, float cy, float fw, float fh, int pos, int positions)
{
    box(cv, cx, cy, 0.5f * fw - 1, 0.5f * fh - 1, 2, img::rgb(24, 24, 26));
    const float span = 0.5f * fw - 5;
    const float x = positions > 1 ? cx - span + 2 * span * pos / (positions - 1) : cx;
    disc(cv, x, cy, 0.5f * fh - 2.5f, img::rgb(220, 220, 226));
}

void label_cell(Canvas& cv, Fonts& fonts, float cx, float cy, const char* text)
{
    centred(cv, fonts.tiny, 7, text, cx, cy, marking_white());
}

void layer_head_pieces(Canvas& cv, Fonts& fonts, const Instrument& in, const Layer& l, int layer)
{
    const int fw = l.w / l.frames;
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        if (layer == 2 && l.frames == 6) {  // DME unit labels: 2 speed, 3 distance, 4 time, 5 frequency
            static const char* const units[6] = {"", "", "KT", "NM", "MIN", "MHZ"};
            if (f >= 2) label_cell(cv, fonts, cx + 1, cy, units[f]);
            continue;
        }
        if (layer == 2) {  // the lit selector lamp, along the top of the button
            box(cv, cx, cy + 0.5f * l.h - 3, 0.5f * fw - 3, 1.5f, 0.8f, kLit);
            continue;
        }
        if (in.code == 231) {  // six selector buttons released / pressed, the flip-flop released / held
            if (f >= 12) {
                push_button(cv, cx, cy, 7, 7, f % 2 == 1);
                continue;
            }
            // a selector carries its word as the face's key does, which it
            // covers; below the lamp along its top
            static const char* const names[6] = {"NAV 1", "NAV 2", "COM 1", "COM 2", "ADF 1", "ADF 2"};
            const float hw = 0.5f * fw - 0.5f, hh = 0.5f * l.h - 0.5f;
            push_button(cv, cx, cy, hw, hh, f % 2 == 1);
            const Rgba ink = f % 2 == 1 ? img::rgb(200, 200, 204) : img::rgb(250, 250, 250);
            button_name(cv, fonts, names[f / 2], cx, cy - 2, 2 * hw - 3, l.h - 6, ink);
            continue;
        }
        if (in.code == 235 || in.code == 237) {
            toggle(cv, cx, cy, static_cast<float>(fw), static_cast<float>(l.h), f, 2);
            continue;
        }
        if (in.code == 454) {  // 0-2 the mode switch, 3-4 the NAV1/NAV2 switch
            if (f < 3) toggle(cv, cx, cy, static_cast<float>(fw), static_cast<float>(l.h), f, 3);
            else toggle(cv, cx, cy, 24, static_cast<float>(l.h), f - 3, 2);
            continue;
        }
        // standby heads: switch positions, then flip-flop held, released, button released, held
        const int positions = l.frames == 8 ? 4 : 3;
        if (f < positions) {
            rotary(cv, cx, cy, 9, -60.0f + 120.0f * f / (positions - 1));
        } else {
            const int k = f - positions;  // 0 flip-flop held, 1 released, 2 button released, 3 held
            push_button(cv, cx, cy, 5.5f, 5.5f, k == 0 || k == 3);
        }
    }
}

// ---- audio panels and marker lights -------------------------------------------

struct AudioButton {
    float x, y;
    const char* name;  // two lines, blank-separated
};

// Pieces 2k and 2k+1 belong to button k, in piece order.
const AudioButton kAudioGA[11] = {{-17, -6, "COM 1"}, {-17, 6, "COM 2"}, {10, 6, "NAV 1"}, {10, -6, "NAV 2"}, {37, 6, "ADF 1"}, {37, -6, "ADF 2"}, {64, 6, "DME"}, {64, -6, "MKR"}, {-61, -4, "VOL"}, {-51, -6, "PWR"}, {-37, 0, "ALL"}};
const AudioButton kAudioBC[8] = {{-78, 2, "COM 1"}, {-56, 2, "COM 2"}, {-34, 2, "NAV 1"}, {-12, 2, "NAV 2"}, {10, 2, "ADF 1"}, {32, 2, "ADF 2"}, {54, 2, "DME"}, {76, 2, "MKR"}};

void layer_audio(Canvas& cv, Fonts& fonts, const Instrument& in, const Layer& l)
{
    const int fw = l.w / l.frames;
    const AudioButton* b = in.code == 211 ? kAudioGA : kAudioBC;
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        const bool on = f % 2 == 1;
        const std::string name = b[f / 2].name;
        if (in.code == 211 && (f / 2 == 8 || f / 2 == 10)) {  // the volume and all switches, clear of the lamp
            toggle(cv, cx, cy, 16, 10, on ? 1 : 0, 2);
            continue;
        }
        if (in.code == 211 && f / 2 == 9) {  // the power lamp
            disc(cv, cx, cy, 4, on ? kLit : img::rgb(30, 50, 34));
            continue;
        }
        box(cv, cx, cy, 0.5f * fw - 0.5f, 0.5f * l.h - 0.5f, 1.5f, on ? img::rgb(70, 70, 74) : kKey);
        box(cv, cx, cy + 0.5f * l.h - 2.5f, 0.5f * fw - 3, 1, 0.5f, on ? kLit : img::rgb(40, 40, 40));
        const Rgba ink = on ? img::rgb(200, 255, 210) : img::rgb(10, 10, 10);
        // below the lamp along its top
        button_name(cv, fonts, name, cx, cy - 1.5f, fw - 2.5f, l.h - 5.5f, ink);
    }
}

void face_audio(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    plate(cv);
    const Origin o = origin(cv);
    if (in.code == 211) centred(cv, fonts.tiny, 7, "AUDIO", o.x - 51, o.y + 9, marking_white());
}

void face_markers(Canvas& cv)
{
    plate(cv);
    for (float x : {-11.f, 0.f, 11.f}) lamp_socket(cv, x, 0, 4.5f);
}

// The marker lamps lit: outer blue, middle amber, inner white, with their letter.
void layer_markers(Canvas& cv, Fonts& fonts, const Layer& l)
{
    const int fw = l.w / l.frames;
    const Rgba lit[3] = {img::rgb(80, 140, 255), kAmber, img::rgb(245, 245, 245)};
    static const char* const names[3] = {"O", "M", "I"};
    for (int f = 0; f < 3; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        disc(cv, cx, cy, 0.5f * fw - 0.5f, lit[f]);
        centred(cv, fonts.tiny, 7, names[f], cx, cy, img::rgb(10, 10, 10));
    }
}

// ---- transponders ---------------------------------------------------------------

struct Xpndr {
    float ident_x, ident_y, lamp_x, lamp_y, power_x, power_y;
};

Xpndr xpndr(int code)
{
    switch (code) {
    case 239: return {-68, 8, -66, -6, 62, -2};
    case 240: return {0, -13, -34, -31, -19, -20};
    case 241: return {17, -15, -16, 21, 50, -17};
    default: return {4, -9, 4, 8, 27, -5};  // 475
    }
}

// The BC face's ident key is a piece the routine draws over it, unless the
// face is a legacy panel's: its routine presses the key 3 left of and 1
// above where the current one does, and draws nothing there.
void face_transponder(Canvas& cv, Fonts& fonts, int code, bool legacy = false)
{
    plate(cv);
    const Xpndr x = xpndr(code);
    lamp_socket(cv, x.lamp_x, x.lamp_y, 4);
    if (code != 240)
        key(cv, fonts, x.ident_x, x.ident_y, 8, "IDT");
    else if (legacy)
        key(cv, fonts, x.ident_x - 3, x.ident_y + 1, 8, "IDT");
    if (code == 239) {
        for (float dx : {-38.f, -15.f, 8.f, 31.f}) window(cv, dx, 10, 1);
        for (float kx : {-37.f, -14.f, 9.f, 32.f}) knob_at(cv, kx, -11, 9);
    } else if (code == 240) {
        for (float dx : {-25.f, -15.f, -5.f, 5.f}) window(cv, dx, 17, 1);
        knob_at(cv, 16, -21, 13);
    } else {
        const bool hm = code == 241;
        const float s = hm ? 7 : 5;
        const float xs[3] = {hm ? -30.f : -41.f, hm ? -16.f : -27.f, hm ? -2.f : -13.f};
        const float ys[3] = {hm ? 11.f : 10.f, hm ? -4.f : 0.f, hm ? -19.f : -10.f};  // top row first
        static const char* const keys[9] = {"1", "2", "3", "4", "5", "6", "7", "0", "CLR"};
        for (int k = 0; k < 9; ++k) key(cv, fonts, xs[k % 3], ys[k / 3], s, keys[k]);
        const float dy = hm ? 12 : 8;
        for (float dx : hm ? std::vector<float>{27, 35, 43, 51} : std::vector<float>{12, 20, 28, 36})
            window(cv, dx, dy, 1);
    }
}

// Layer 1: the selector's positions (a knob turned from 8 to 4 o'clock);
// on the BC face then the select switch at 0 and 1 and a push button up and
// pressed. Layer 2: the lit reply lamp in the left half, the right half clear.
void layer_transponder(Canvas& cv, const Instrument& in, const Layer& l, int layer)
{
    const int fw = l.w / l.frames;
    if (layer == 2) {
        disc(cv, 0.25f * l.w, 0.5f * l.h, 0.25f * l.w - 0.5f, img::rgb(255, 236, 160));
        return;
    }
    const int positions = in.code == 241 ? 5 : 4;
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        if (f < positions) {
            rotary(cv, cx, cy, 9, -120.0f + 240.0f * f / (positions - 1));
        } else if (f < 6) {
            toggle(cv, cx, cy, static_cast<float>(fw), 12, f - 4, 2);
        } else {
            push_button(cv, cx, cy, 7, 7, f == 7);
        }
    }
}

// ---- GPS and FMS heads ---------------------------------------------------------

struct GpsLayout {
    float apt[2], vor[2], ndb[2], fix[2], sel_u[2], sel_d[2], mode_l[2], mode_r[2], os[2];
};

GpsLayout gps_layout(int code)
{
    if (code == 232)
        return {{64, 12}, {64, -3}, {64, -18}, {64, -33}, {63, 40}, {63, 20}, {53, 30}, {73, 30}, {-7, -4}};
    if (code == 233)
        return {{-65, 25}, {-65, 10}, {-65, -5}, {-65, -20}, {-25, -45}, {-5, -45}, {15, -45}, {35, -45}, {17, -6}};
    return {{-50, -16}, {-25, -16}, {-50, -33}, {-25, -33}, {25, -16}, {25, -33}, {0, -16}, {50, -16}, {10, -4}};
}

void face_gps(Canvas& cv, Fonts& fonts, int code)
{
    plate(cv);
    const GpsLayout g = gps_layout(code);
    const float ox = g.os[0], oy = g.os[1];
    // the name, identifier and read-out rows: from the speed row up to the name row
    screen(cv, ox - 68, oy - 2, ox + (code == 232 ? 54.f : 58.f), oy + 30);
    key(cv, fonts, g.apt[0], g.apt[1], 8, "APT");
    key(cv, fonts, g.vor[0], g.vor[1], 8, "VOR");
    key(cv, fonts, g.ndb[0], g.ndb[1], 8, "NDB");
    key(cv, fonts, g.fix[0], g.fix[1], 8, "FIX");
    const Origin o = origin(cv);
    auto arrow = [&](const float* p, float dx, float dy) {
        key(cv, fonts, p[0], p[1], 6, "");
        const float cx = o.x + p[0], cy = o.y + p[1];
        polygon(cv, {cx + 3.5f * dx - 2.5f * dy, cy + 3.5f * dy - 2.5f * dx, cx + 3.5f * dx + 2.5f * dy, cy + 3.5f * dy + 2.5f * dx, cx - 3.5f * dx, cy - 3.5f * dy},
                img::rgb(250, 250, 250));
    };
    arrow(g.sel_u, 0, -1);  // pointing up: its base below
    arrow(g.sel_d, 0, 1);
    arrow(g.mode_l, 1, 0);
    arrow(g.mode_r, -1, 0);
    if (code == 234) screen(cv, ox - 54 - 14, oy + 33 - 8, ox - 54 + 14, oy + 33 + 8);
}

// GA and BC: a kind button's lamp, dark and lit, in the key's upper right
// corner so that the key's name shows beside it; HM: the kind's name lit.
void layer_gps(Canvas& cv, Fonts& fonts, const Instrument& in, const Layer& l)
{
    const int fw = l.w / l.frames;
    static const char* const kinds[4] = {"APT", "VOR", "NDB", "FIX"};
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        if (in.code == 234) {
            centred(cv, fonts.small, 9, kinds[f], cx, cy, kLit);
        } else {
            box(cv, cx, cy + 6.5f, 5, 1, 0.5f, f == 1 ? kLit : img::rgb(30, 40, 32));
        }
    }
}

void face_fms(Canvas& cv, Fonts& fonts, int code)
{
    plate(cv);
    const bool small = code == 390;
    const float t = small ? -19 : 0, sel = small ? -15 : -2, big = small ? 6 : 9, sma = small ? 5 : 7;
    const float top = small ? 2 : 12, bot = small ? -10 : -6, dy = small ? 10 : 15, osx = small ? -4 : -5,
                osy = small ? 1 : 0;
    screen(cv, -70, t + 22, 70, t + 76);
    for (float x : {-76.f, 76.f})
        for (float y : {61.f, 51.f, 41.f}) key(cv, fonts, x, sel + y, 5, "");
    static const char* const upper[5] = {"CLR", "PREV", "NEXT", "DEL", "ACT"};
    static const char* const lower[5] = {"APT", "VOR", "NDB", "FIX", "L/L"};
    const float xs[5] = {-56, -33, -10, 13, 36};
    for (int k = 0; k < 5; ++k) {
        key(cv, fonts, xs[k], top, big, upper[k]);
        key(cv, fonts, xs[k], bot, big, lower[k]);
    }
    key(cv, fonts, 7 * 17 - 55 + osx, dy - 22 + osy, sma, "+/-");
    static const char* const pad[5][8] = {{"1", "2", "3", "A", "B", "C", "D", "E"},
                                          {"4", "5", "6", "F", "G", "H", "I", "J"},
                                          {"7", "8", "9", "K", "L", "M", "N", "O"},
                                          {"BCK", "0", "END", "P", "Q", "R", "S", "T"},
                                          {"LD", "SV", "U", "V", "W", "X", "Y", "Z"}};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 5; ++j) key(cv, fonts, i * 17 - 55 + osx, -26 - j * dy + osy, sma, pad[j][i]);
}

}  // namespace

// ---- entry points --------------------------------------------------------------

bool draw_radio_face(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    switch (in.face) {
    case Face::radio_head: face_head(cv, fonts, in.code); return true;
    case Face::audio_panel: face_audio(cv, fonts, in); return true;
    case Face::markers: face_markers(cv); return true;
    case Face::transponder: face_transponder(cv, fonts, in.code); return true;
    case Face::gps: face_gps(cv, fonts, in.code); return true;
    case Face::fms: face_fms(cv, fonts, in.code); return true;
    default: return false;
    }
}

void draw_legacy_xpndr_face(Canvas& cv, Fonts& fonts, int code) { face_transponder(cv, fonts, code, true); }

bool draw_radio_pieces(Canvas& cv, Fonts& fonts, const Instrument& in, const Layer& l, int layer)
{
    switch (in.face) {
    case Face::radio_head: layer_head_pieces(cv, fonts, in, l, layer); return true;
    case Face::audio_panel: layer_audio(cv, fonts, in, l); return true;
    case Face::markers: layer_markers(cv, fonts, l); return true;
    case Face::transponder: layer_transponder(cv, in, l, layer); return true;
    case Face::gps: layer_gps(cv, fonts, in, l); return true;
    default: return false;
    }
}

}  // namespace ins
