// The plug-in host's hooks into the menu bar. Until the plug-in host is
// built no manager is loaded, and the hooks answer as they do then.
#include "net/net.h"

int AVPHandleMenu(int code)
{
    PENDING();
    (void)code;
    return 1;   // the program handles the item itself
}

int AVPCheckMenu(int menu, int item, int* checked)
{
    PENDING();
    (void)menu;
    (void)item;
    (void)checked;   // left as it is
    return 1;
}

int AVPMenuItemEnabled(int menu, int item)
{
    PENDING();
    (void)menu;
    (void)item;
    return 1;
}

int AVPDoDrawingHook(int phase)
{
    PENDING();
    (void)phase;
    return 1;   // the program draws everything itself
}

int AVPCameraHook(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zoom)
{
    PENDING();
    (void)x;
    (void)y;
    (void)z;
    (void)the;
    (void)psi;
    (void)phi;
    (void)zoom;
    return 1;   // the program places the camera itself
}

int AVPGetNumberPlanesToHandle(int numacf, int flag)
{
    PENDING();
    (void)flag;
    return numacf;   // the simulator moves every aircraft
}

int AVPEventHook(int inEventType, float inElapsedTime, float inFuture0, long inFuture1,
                 long inFuture2)
{
    PENDING();
    (void)inEventType;
    (void)inElapsedTime;
    (void)inFuture0;
    (void)inFuture1;
    (void)inFuture2;
    return 1;
}
