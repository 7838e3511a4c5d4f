// The start-up progress screen.
#include <GL/gl.h>

#include <string>
#include <utility>

#include "platform/shell/shell.h"
#include "platform/gl/gl.h"
#include "platform/widgets/widgets.h"
#include "platform/io/io.h"
#include "platform/hl_thread.h"
#include "platform/hl_types.h"
#include "platform/hl_util.h"
#include "platform/host/host.h"

namespace {

// Progress-screen calls so far; never reset.
int counter_now = 0;

// When the last screen was shown (progress_clock), below 0 before the first;
// a line of a burst shows only this long after it.
double shown_at = -1.0;
constexpr float burst_gap = 0.05f;

const char* const banner = "Skyhold Version 7.62 - Aviora, the flight simulator of the Aviora team.";

// The customer build's lines in place of the text-table lines.
const char* const customer_lines[3] = {
    "This is a special build of Aviora made for one customer.",
    "The home version of Aviora is available from the Aviora web site.",
    "For questions about this build, contact the Aviora team.",
};

// The text-table entries under the banner, with their colours and heights.
struct text_line {
    int entry, color;
    float y;
};
const text_line table_lines[3] = {{385, 43, 185.0f}, {406, 49, 155.0f}, {407, 49, 105.0f}};
const text_line customer_places[3] = {{0, 43, 185.0f}, {1, 49, 155.0f}, {2, 49, 125.0f}};

}  // namespace

const char* SHELL_version_banner() { return banner; }

double (*progress_clock)() = time_sec;

void MACIBM_showinit(std::string init_string)
{
    if (!plot_init_lights) return;
    // Positions are in the interface: take the current window's origin off.
    const float ox = mnw.win_x, oy = mnw.win_y;

    if (mnw.top_win == -1) {
        OGL_plot_background();
    } else {
        OGL_fill_window();
    }

    BTN_frame2(BTN_FRAME_PANEL, 10.0f - ox, 31.0f - oy, 310.0f, 206.0f, "");
    OGL_string(43, 22.0f - ox, 215.0f - oy, banner, 280.0f, OGL_FONT_PROP);
    if (platform_imports.program == APP_SIMULATOR) {
        if (mnw.is_veritor) {
            for (const text_line& l : customer_places)
                OGL_string(l.color, 22.0f - ox, l.y - oy, customer_lines[l.entry], 280.0f,
                           OGL_FONT_PROP);
        } else {
            for (const text_line& l : table_lines)
                OGL_string(l.color, 22.0f - ox, l.y - oy, stl.text[l.entry], 280.0f,
                           OGL_FONT_PROP);
        }
    }

    float p = (float)counter_now / 100.0f;
    counter_now++;
    if (p < 0.02f) p = 0.02f;
    if (p > 1.0f) p = 1.0f;
    const float d = 8.0f + 1008.0f * p;
    BTN_frame1(BTN_BAR_PROGRESS, 512.0f - ox, 15.0f - oy, 1008.0f, 0);
    BTN_frame1(BTN_BAR_PROGRESS_FILL, (8.0f + d) / 2.0f - ox, 15.0f - oy, d - 8.0f, 0);

    OGL_string(55, 22.0f - ox, 65.0f - oy, init_string, 280.0f, OGL_FONT_PROP);

    OGL_sbuf();
    shown_at = progress_clock();
}

void MACIBM_showinit_burst(std::string init_string)
{
    if (!plot_init_lights) return;
    if (shown_at >= 0.0 && progress_clock() - shown_at < burst_gap) {
        counter_now++;
        return;
    }
    MACIBM_showinit(std::move(init_string));
}
