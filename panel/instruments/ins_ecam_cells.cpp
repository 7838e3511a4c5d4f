// The ECAM text cell: one labelled value of an ECAM text page.
#include "panel/instruments/instruments.h"

#include "panel/panel.h"

void plot_CC_ecam(float x, float y, std::string_view label, float val, int dig, int dec)
{
    TEXT_plot_string(x, y, label, 0, 1);
    // one blank after the label, the digits placed as a four-digit field's
    const float xn = x + 6.0f * (float)label.size() + 6.0f + 6.0f * (float)(4 - dig);
    TEXT_plot_num(xn, y, val, dig, dec, 0, 1);
}
