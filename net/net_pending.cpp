// The network and the plug-in host, as far as the main loop, the window
// procedure, the start-up and the shutdown reach them. Until they are built
// there is no plug-in: every key and click is the simulator's own.
#include "net/net.h"

void AVPInitializePlugins(char* app_folder)
{
    PENDING();
    (void)app_folder;
}

void AVPShutdownPlugins()
{
    PENDING();
}

int AVPKeyPressHook(uint32_t msg, uint64_t wparam, int64_t lparam)
{
    PENDING();
    (void)msg;
    (void)wparam;
    (void)lparam;
    return 1;   // no plug-in takes it
}

int AVPMouseClickHook(int x, int y, int down)
{
    PENDING();
    (void)x;
    (void)y;
    (void)down;
    return 1;
}

