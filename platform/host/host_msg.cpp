// The message queue between the system's events and the program's window
// procedure.
#include "platform/host/host.h"

#include <SDL2/SDL.h>

namespace {

HOST_wndproc g_proc = nullptr;

// Messages the layer made itself, taken before the system's events.
constexpr int QUEUE_LEN = 256;
HOST_msg g_queue[QUEUE_LEN];
int g_head = 0;
int g_count = 0;

int take_queued(HOST_msg* m)
{
    if (g_count == 0) return 0;
    *m = g_queue[g_head];
    g_head = (g_head + 1) % QUEUE_LEN;
    g_count--;
    return 1;
}

// Turns one system event into messages of the window procedure.
void translate(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
        HOST_post_message(HOST_WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            HOST_post_message(HOST_WM_CLOSE, 0, 0);
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
            HOST_post_message(HOST_WM_PAINT, 0, 0);
        break;
    default:
        HOST_input_event_to_messages(&e);  // keys and mouse (host_events.cpp)
        break;
    }
}

}  // namespace

void HOST_set_window_proc(HOST_wndproc proc) { g_proc = proc; }

void HOST_post_message(uint32_t msg, uint64_t wparam, int64_t lparam)
{
    if (g_count == QUEUE_LEN) return;  // a window procedure that never drains
    HOST_msg& m = g_queue[(g_head + g_count) % QUEUE_LEN];
    m.window = HOST_window();
    m.msg = msg;
    m.wparam = wparam;
    m.lparam = lparam;
    g_count++;
}

void HOST_put_back_message(const HOST_msg* m)
{
    if (g_count == QUEUE_LEN) return;
    g_head = (g_head + QUEUE_LEN - 1) % QUEUE_LEN;
    g_queue[g_head] = *m;
    g_count++;
}

int HOST_peek_message(HOST_msg* m)
{
    if (take_queued(m)) return 1;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        translate(e);
        if (take_queued(m)) return 1;
    }
    return 0;
}

int HOST_dispatch_message(const HOST_msg* m)
{
    if (!g_proc) return 0;
    g_proc(m->window, m->msg, m->wparam, m->lparam);
    return 1;
}
