// The widget kit's shared pieces: splitting and drawing labels, and drawing
// one element of the interface image.
#include <cstdlib>
#include <string>

#include "platform/widgets/widgets.h"
#include "platform/gl/gl.h"
#include "platform/hl_types.h"

namespace {

// Labels up to this many characters stay on one line.
constexpr std::size_t label_line_limit = 12;
// Labels beginning with '-' never break.
constexpr std::size_t label_no_limit = 9999;

constexpr float label_line_gap = 10.0f;  // the second line is this much lower
constexpr float label_raise = 5.0f;      // a two-line label is raised by this much
constexpr float no_wrap = 9999.0f;

bool is_break_char(char c) { return c == ' ' || c == '-' || c == '/'; }

}  // namespace

// Cuts a label of the form left|right{xhelp into its parts. The brace and the one character after
// it are dropped: "A|B{xC" has its bar at 1 and brace at 3, giving "A", "B" and, from index 5,
// "C".
void label0to12h(std::string label0, std::string* label1, std::string* label2, std::string* help)
{
    const std::size_t len = label0.size();
    std::size_t bar = std::string::npos, brace = std::string::npos;
    for (std::size_t i = 0; i < len; i++) {
        if (label0[i] == '|') bar = i;
        if (label0[i] == '{') brace = i;
    }
    // With no '{' the help start lies past the end, so help comes out empty; with no '|' the left
    // text runs up to the brace and the right text is empty.
    if (brace == std::string::npos) brace = len;
    if (bar == std::string::npos) bar = brace;

    // A '|' after the last '{' leaves the right text empty.
    *label1 = label0.substr(0, bar);
    *label2 = bar < brace ? label0.substr(bar + 1, brace - bar - 1) : std::string();
    *help = brace + 2 <= len ? label0.substr(brace + 2) : std::string();
}

void BTN_util_split_label(const std::string& label0, int side, std::string* line1,
                          std::string* line2, float* raise)
{
    // The leading '-' is only a marker and is removed from line1, even for a one-line side.
    const bool no_break = !label0.empty() && label0[0] == '-';
    const std::size_t limit = no_break ? label_no_limit : label_line_limit;
    *line1 = no_break ? label0.substr(1) : label0;
    line2->clear();
    *raise = 0.0f;

    const std::size_t len = line1->size();
    if (side == BTN_SIDE_ONE_LINE || len <= limit) return;

    // The break nearest the middle; the first of two equally near wins.
    const long half = (long)(len / 2);
    // Zero also means no break found. "Landing gear down" has 17 characters, so half is 8; the
    // space at 7 beats the one at 12, giving "Landing" and "gear down".
    long best = 0;
    for (std::size_t i = 0; i < len; i++)
        if (is_break_char((*line1)[i]) && std::labs((long)i - half) < std::labs(best - half))
            best = (long)i;

    // A break at either end would leave one line empty, so the label then stays whole. The break
    // character itself, even '-' or '/', appears in neither line.
    if (best != 0 && best != (long)len - 1) {
        *line2 = line1->substr(best + 1);
        // line2 has to be copied out before this cuts line1 short.
        line1->resize(best);
        *raise = label_raise;
    }
}

void BTN_util_draw_label(float x, float y, int side, std::string label0)
{
    if (label0.empty()) return;
    std::string line1, line2;
    float raise;
    BTN_util_split_label(label0, side, &line1, &line2, &raise);
    // A two-line label ends up at y + 5 and y - 5, evenly about the y given.
    y += raise;

    switch (side) {
    case BTN_SIDE_RIGHT_ALIGN:
        OGL_string(BTN_COL_LABEL, x - str_dx(line1), y, line1, no_wrap, OGL_FONT_PROP);
        if (!line2.empty())
            OGL_string(BTN_COL_LABEL, x - str_dx(line2), y - label_line_gap, line2, no_wrap,
                       OGL_FONT_PROP);
        break;
    case BTN_SIDE_ONE_LINE:
        OGL_string(BTN_COL_LABEL, x, y, line1, no_wrap, OGL_FONT_PROP);
        break;
    default:
        OGL_string(BTN_COL_LABEL, x, y, line1, no_wrap, OGL_FONT_PROP);
        if (!line2.empty())
            OGL_string(BTN_COL_LABEL, x, y - label_line_gap, line2, no_wrap, OGL_FONT_PROP);
        break;
    }
}

// Measures the wider line of the left part alone, split as BTN_util_draw_label would split it when
// right-aligned.
float BTN_label_dx(const std::string& label0)
{
    std::string left, right, help, line1, line2;
    label0to12h(label0, &left, &right, &help);
    float raise;
    BTN_util_split_label(left, BTN_SIDE_RIGHT_ALIGN, &line1, &line2, &raise);
    const float dx1 = str_dx(line1), dx2 = str_dx(line2);
    return dx1 > dx2 ? dx1 : dx2;
}

// sdx and sdy are half extents in both texels and units, so an element is drawn at one unit per
// texel, with t rising along y.
void BTN_util_element(float xc, float yc, float sc, float tc, float sdx, float sdy, int color)
{
    const float k = 1.0f / BTN_TEX_DIM;
    const float s1 = (sc - sdx) * k, s2 = (sc + sdx) * k;
    const float t1 = (tc - sdy) * k, t2 = (tc + sdy) * k;
    OGL_2dquad(BTN_TEX, color, 1.0f,
               xc - sdx, yc - sdy, s1, t1,
               xc - sdx, yc + sdy, s1, t2,
               xc + sdx, yc + sdy, s2, t2,
               xc + sdx, yc - sdy, s2, t1,
               1, OGL_AL_BLEND);
}

void BTN_util_element_rect(float xc, float yc, const btn_elem& e, int color)
{
    // Halving in float keeps the half texel of an odd-sized cell; s1 104 and s2 114 give centre
    // 109 and half width 5.
    BTN_util_element(xc, yc, 0.5f * (float)(e.s1 + e.s2), 0.5f * (float)(e.t1 + e.t2),
                     0.5f * (float)(e.s2 - e.s1), 0.5f * (float)(e.t2 - e.t1), color);
}
