// The default panel pictures of the eight cockpit types: 1024 x 768, the
// panel board at the bottom and clear above it, so that the outside view
// shows through the windscreen.
#include <cmath>
#include <cstdio>
#include <string>

#include "../images/img_files.h"
#include "ins_local.h"

namespace ins {

namespace {

struct PanelKind {
    const char* name;
    int top;      // rows of the board, from the bottom
    int r, g, b;  // board colour
};

const PanelKind kPanels[8] = {
    {"Panel_General", 500, 62, 64, 68},
    {"Panel_Airliner", 520, 70, 74, 80},
    {"Panel_Fighter", 470, 58, 62, 58},
    {"Panel_Glider", 480, 66, 66, 64},
    {"Panel_Helo", 500, 56, 58, 60},
    {"Panel_Autogyro", 480, 64, 62, 58},
    {"Panel_General_IFR", 520, 60, 62, 68},
    {"Panel_Autogyro_Twin", 480, 62, 60, 58},
};

}  // namespace

bool write_panels(const std::string& out)
{
    const std::string dir = out + "/Resources/bitmaps/cockpit/-panels-";
    if (!img::make_dirs(dir)) return false;
    for (const PanelKind& k : kPanels) {
        img::Canvas cv(1024, 768);
        const img::Rgba board = img::rgb(k.r, k.g, k.b), shield = img::rgb(24, 24, 26);
        img::Fbm grain(8, 3, 77u + static_cast<uint32_t>(k.top));
        for (int t = 0; t < k.top; ++t) {
            for (int s = 0; s < 1024; ++s) {
                // A fine grain and a soft shade towards the glare shield.
                const float g = 0.04f * grain.at(s / 1024.0f, t / 768.0f) - 0.12f * (static_cast<float>(t) / k.top);
                img::Rgba c = img::scaled(board, 1.0f + g);
                if (t >= k.top - 28) c = shield;  // glare shield along the top edge
                c.a = 1.0f;
                cv.at(s, t) = c;
            }
        }
        // Screw heads at the board's corners.
        for (float x : {14.0f, 1010.0f})
            for (float y : {14.0f, static_cast<float>(k.top - 42)})
                img::draw(
                    cv, img::Rect{0, 0, 1024, 768}, [=](float px, float py) { return img::sd_circle(px, py, x, y, 4); },
                    img::rgb(110, 110, 114));
        const std::string path = dir + "/" + k.name + ".png";
        if (!img::write_png(path, cv)) {
            std::fprintf(stderr, "make_instruments: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace ins
