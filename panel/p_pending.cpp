// The legacy bitmap fonts; stand in until the legacy panel is built.
#include "panel/panel.h"

void OLD_OGL_string(int color, float x, float y, const std::string& text, float dx, int charset)
{
    PENDING();
    (void)color;
    (void)x;
    (void)y;
    (void)text;
    (void)dx;
    (void)charset;
}

void OLD_OGL_number(int color, float x, float y, float value, int dig, int dec, int show_sign,
                    int charset)
{
    PENDING();
    (void)color;
    (void)x;
    (void)y;
    (void)value;
    (void)dig;
    (void)dec;
    (void)show_sign;
    (void)charset;
}
