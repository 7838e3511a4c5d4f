// The attitude rockets' switches; stand in until the rockets are built.
#include "panel/panel.h"

void update_rocket(int p, int type, float time)
{
    PENDING();
    (void)p;
    (void)type;
    (void)time;
}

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
