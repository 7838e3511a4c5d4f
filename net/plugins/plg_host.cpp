// The plug-in host: loads the plug-in manager library from the program
// folder, hands it the callback table and the data references, and forwards
// drawing phases, input, camera, menus and events to it. Every forwarding
// routine answers its default while no manager is loaded.
#include "net/net_draw_hooks.h"
#include "net/net_local.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <thread>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "platform/platform.h"

AVPMHooks avpmHooks;
char gBuildInfoStringSim[256];
char gBuildInfoStringAVPM[256];
int hasMouse = 0;

const char* const PLG_MANAGER_FILE = "Resources/plugins/AVPM.so";
const char* const PLG_WIDGETS_FILE = "Resources/plugins/AVWidgets.so";

namespace {

void* avpmDLL = nullptr;
void* widgetDLL = nullptr;

AVPMInitializePlugins_f avpmInitializePlugins;
AVPMShutdownPlugins_f avpmShutdownPlugins;
AVPMDoDrawingHook_f avpmDoDrawingHook;
AVPMMouseClickHook_f avpmMouseClickHook;
AVPMKeyPressHook_f avpmKeyPressHook;
AVPMEventHook_f avpmEventHook;
AVPMCameraHook_f avpmCameraHook;
AVPMRegisterDataAccessor_f avpmRegisterDataAccessor;
AVPMUnregisterDataAccessor_f avpmUnregisterDataAccessor;
AVPMMenuHook_f avpmMenuHook;
AVPMCheckMenuHook_f avpmCheckMenuHook;
AVPMMenuItemEnabled_f avpmMenuItemEnabledHook;
AVPMGetNumberPlanesToHandle_f avpmGetNumberPlanesToHandle;
AVPMUpdatePlaneNameAndPath_f avpmUpdatePlaneNameAndPath;

// The thread the program starts on: static data is built there.
const std::thread::id plg_main_thread = std::this_thread::get_id();
// The calls a plug-in thread made since their refusals were last told, each
// once (with every row holding another call, a further one goes untold).
constexpr int plg_refused_kinds = 16;
std::atomic<const char*> plg_refused[plg_refused_kinds];

// The manager's last aircraft count per flag, for callers on other threads;
// -1 until the main thread asked.
std::atomic<int> plg_planes[2] = {-1, -1};

std::string plg_manager_path;

void plg_say(const std::string& file, const std::string& reason)
{
    xer << "Plug-in manager " << file << ": " << reason << std::endl;
}

void plg_clear_entries()
{
    avpmInitializePlugins = nullptr;
    avpmShutdownPlugins = nullptr;
    avpmDoDrawingHook = nullptr;
    avpmMouseClickHook = nullptr;
    avpmKeyPressHook = nullptr;
    avpmEventHook = nullptr;
    avpmCameraHook = nullptr;
    avpmRegisterDataAccessor = nullptr;
    avpmUnregisterDataAccessor = nullptr;
    avpmMenuHook = nullptr;
    avpmCheckMenuHook = nullptr;
    avpmMenuItemEnabledHook = nullptr;
    avpmGetNumberPlanesToHandle = nullptr;
    avpmUpdatePlaneNameAndPath = nullptr;
}

// ---- a plug-in that throws or crashes ---------------------------------------

// The manager's entry the main thread is in now, or null: a crash inside it
// is the plug-in's, and the line the crash writes names it.
std::atomic<const char*> plg_inside{nullptr};
int plg_crash_log = -1;  // "Error.out", opened for the crash line
char plg_crash_line[700];
size_t plg_crash_len = 0;
constexpr int plg_crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction plg_crash_before[std::size(plg_crash_signals)];
bool plg_crash_set = false;

void plg_write_all(int fd, const char* p, size_t n)
{
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w <= 0) return;
        p += w;
        n -= (size_t)w;
    }
}

// Only what may be done in a signal handler: the line, then the signal's
// own ending (the handler is reset on entry).
void plg_on_crash(int sig)
{
    const char* hook = plg_inside.load();
    if (hook && plg_crash_log >= 0) {
        plg_write_all(plg_crash_log, plg_crash_line, plg_crash_len);
        plg_write_all(plg_crash_log, hook, strlen(hook));
        plg_write_all(plg_crash_log, ".\n", 2);
    }
    raise(sig);
}

void plg_crash_watch(const std::string& manager)
{
    if (plg_crash_set) return;
    plg_crash_len = (size_t)std::snprintf(plg_crash_line, sizeof plg_crash_line,
                                          "Plug-in manager %s crashed the program in ", manager.c_str());
    if (plg_crash_len >= sizeof plg_crash_line) plg_crash_len = sizeof plg_crash_line - 1;
    plg_crash_log = open("Error.out", O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    struct sigaction sa = {};
    sa.sa_handler = plg_on_crash;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (size_t k = 0; k < std::size(plg_crash_signals); k++) sigaction(plg_crash_signals[k], &sa, &plg_crash_before[k]);
    plg_crash_set = true;
}

void plg_crash_unwatch()
{
    if (!plg_crash_set) return;
    for (size_t k = 0; k < std::size(plg_crash_signals); k++) sigaction(plg_crash_signals[k], &plg_crash_before[k], nullptr);
    if (plg_crash_log >= 0) close(plg_crash_log);
    plg_crash_log = -1;
    plg_crash_set = false;
}

// An exception out of the manager: named, and the manager is called no more
// (its library stays loaded until the end, since its code may still be on
// the way back from callbacks).
void plg_threw(const char* entry, const char* what)
{
    plg_say(plg_manager_path, std::string("threw an exception out of ") + entry + " (" + what +
                                  "); it is not called again in this run");
    plg_clear_entries();
    hasMouse = 0;
}

// Calls the manager's entry `entry`: its answer, or `fallback` when it threw.
template <typename R, typename F>
R plg_call(const char* entry, R fallback, F&& call)
{
    plg_inside.store(entry);
    try {
        const R answer = call();
        plg_inside.store(nullptr);
        return answer;
    } catch (const std::exception& e) {
        plg_inside.store(nullptr);
        plg_threw(entry, e.what());
    } catch (...) {
        plg_inside.store(nullptr);
        plg_threw(entry, "not an exception object");
    }
    return fallback;
}

template <typename F>
void plg_bind(F* slot, const char* name)
{
    *slot = reinterpret_cast<F>(AVFindSymbol(avpmDLL, name));
}

void plg_unload()
{
    if (avpmDLL) AVUnloadDLL(avpmDLL);
    if (widgetDLL) AVUnloadDLL(widgetDLL);
    avpmDLL = nullptr;
    widgetDLL = nullptr;
    plg_clear_entries();
    hasMouse = 0;
}

}  // namespace

int plg_on_main(const char* who)
{
    if (std::this_thread::get_id() == plg_main_thread) return 1;
    for (std::atomic<const char*>& slot : plg_refused) {
        const char* none = nullptr;
        if (slot.load() == who || slot.compare_exchange_strong(none, who) || none == who) break;
    }
    return 0;
}

// One line a second of each call's refusals, as the network's warnings: a
// plug-in calling every frame would fill the log otherwise, and a refusal of
// another call in that second still has its line. The calls that refuse
// with a line are a handful; any past a table share its last row.
struct plg_gate {
    static constexpr int kinds = 32;
    const char* who[kinds];
    float said_at[kinds];
    int count;
};
// Calls refused on the main thread, and calls refused on a plug-in's thread.
static plg_gate plg_line_gate, plg_thread_gate;

static int plg_due(plg_gate* g, const char* who)
{
    int k = 0;
    while (k < g->count && std::strcmp(g->who[k], who) != 0) k++;
    if (k == plg_gate::kinds) k = plg_gate::kinds - 1;
    if (k == g->count) {
        g->who[k] = who;
        g->said_at[k] = -1.0e9f;
        g->count++;
    }
    const float now = time_sec();
    if (now - g->said_at[k] < 1.0f) return 0;
    g->said_at[k] = now;
    return 1;
}

int plg_line_due(const char* who) { return plg_due(&plg_line_gate, who); }

void plg_line_reset()
{
    plg_line_gate.count = 0;
    plg_thread_gate.count = 0;
    for (std::atomic<const char*>& slot : plg_refused) slot.store(nullptr);
}

// A refusal not yet told waits for its call's next second.
void plg_say_refusals()
{
    for (std::atomic<const char*>& slot : plg_refused) {
        const char* who = slot.load();
        if (who == nullptr || !plg_due(&plg_thread_gate, who)) continue;
        slot.store(nullptr);
        plg_say(plg_manager_path, std::string(who) + " called from another thread, refused");
    }
}

void* AVLoadDLL(const char* path)
{
    char why[256];
    void* h = HOST_dll_open(path, why, sizeof why);
    if (!h && std::strcmp(why, "not found") != 0) plg_say(path ? path : "", why);
    return h;
}

void AVUnloadDLL(void* handle)
{
    HOST_dll_close(handle);
}

void* AVFindSymbol(void* handle, const char* name)
{
    return HOST_dll_symbol(handle, name);
}

void AVPInitializePlugins(char* app_folder)
{
    if (!plg_on_main("AVPInitializePlugins")) return;
    plg = plug_struct{};
    std::snprintf(gBuildInfoStringSim, sizeof gBuildInfoStringSim, "%s %s", __DATE__, __TIME__);
    if (avpmDLL) return;  // started once per run
    const std::string folder = app_folder ? app_folder : "";
    plg_manager_path = folder + PLG_MANAGER_FILE;
    avpmDLL = AVLoadDLL(plg_manager_path.c_str());
    if (!avpmDLL) return;
    plg_bind(&avpmInitializePlugins, "AVPMInitializePlugins");
    plg_bind(&avpmShutdownPlugins, "AVPMShutdownPlugins");
    plg_bind(&avpmDoDrawingHook, "AVPMDoDrawingHook");
    plg_bind(&avpmMouseClickHook, "AVPMMouseClickHook");
    plg_bind(&avpmKeyPressHook, "AVPMKeyPressHook");
    plg_bind(&avpmEventHook, "AVPMEventHook");
    plg_bind(&avpmCameraHook, "AVPMCameraHook");
    plg_bind(&avpmRegisterDataAccessor, "AVPMRegisterDataAccessor");
    plg_bind(&avpmUnregisterDataAccessor, "AVPMUnregisterDataAccessor");
    plg_bind(&avpmMenuHook, "AVPMMenuHook");
    plg_bind(&avpmCheckMenuHook, "AVPMCheckMenuHook");
    plg_bind(&avpmMenuItemEnabledHook, "AVPMMenuItemEnabled");
    plg_bind(&avpmGetNumberPlanesToHandle, "AVPMGetNumberPlanesToHandle");
    plg_bind(&avpmUpdatePlaneNameAndPath, "AVPMUpdatePlaneNameAndPath");
    widgetDLL = AVLoadDLL((folder + PLG_WIDGETS_FILE).c_str());
    if (!avpmInitializePlugins) {
        plg_say(plg_manager_path, "no AVPMInitializePlugins, no callbacks handed over");
        return;
    }
    plg_fill_hooks(&avpmHooks);
    plg_crash_watch(plg_manager_path);
    const AVPMRegisterDataAccessor_f reg = avpmRegisterDataAccessor;
    if (!plg_call("AVPMRegisterDataAccessor", 1, [&] {
            RegisterDataAccessors(reg);
            return 1;
        }))
        return;
    const AVPMInitializePlugins_f init = avpmInitializePlugins;
    const int started = plg_call("AVPMInitializePlugins", -1, [&] { return (int)init(folder.c_str(), &avpmHooks); });
    if (started == 0) {
        plg_say(plg_manager_path, "did not start, unloaded");
        if (const AVPMShutdownPlugins_f stop = avpmShutdownPlugins) plg_call("AVPMShutdownPlugins", 0, [&] {
            stop();
            return 0;
        });
        plg_unload();
        plg_crash_unwatch();
    }
}

void AVPShutdownPlugins()
{
    if (!plg_on_main("AVPShutdownPlugins")) return;
    if (const AVPMShutdownPlugins_f stop = avpmShutdownPlugins) plg_call("AVPMShutdownPlugins", 0, [&] {
        stop();
        return 0;
    });
    plg_unload();
    plg_crash_unwatch();
    plg_planes[0] = plg_planes[1] = -1;
}

int AVPDrawingHooked() { return avpmDoDrawingHook ? 1 : 0; }

int AVPDoDrawingHook(int phase)
{
    if (!avpmDoDrawingHook || mnw.top_win != 0 || !plg_on_main("AVPDoDrawingHook")) return 1;
    plg_say_refusals();
    return plg_call("AVPMDoDrawingHook", 1, [&] { return (int)avpmDoDrawingHook(phase); });
}

int AVPMouseClickHook(int x, int y, int down)
{
    if (!avpmMouseClickHook || mnw.top_win != 0 || !plg_on_main("AVPMouseClickHook")) return 1;
    plg_say_refusals();
    const float band = mnw.y_off + 750.0f;
    if ((float)y > band) {
        if (!hasMouse) return 1;  // the menu bar's click
        y = (int)band;
    }
    const int m = mnw.menu_up;
    if (m >= 0 && m < MNW_MENUS) {
        int left = 9999, right = 0, bottom = 9999, top = 0;
        for (int i = 0; i < MNW_ITEMS; i++) {
            if (stl.item_name[m][i].empty()) continue;
            left = std::min(left, (int)mnw.itemx1[m][i]);
            right = std::max(right, (int)mnw.itemx2[m][i]);
            bottom = std::min(bottom, (int)mnw.itemy1[m][i]);
            top = std::max(top, (int)mnw.itemy2[m][i]);
        }
        if (left <= x && x <= right && bottom <= y && y <= top) return 1;
    }
    const int answer = plg_call("AVPMMouseClickHook", 1, [&] { return (int)avpmMouseClickHook(x, y, down); });
    hasMouse = (down && answer == 0) ? 1 : 0;
    return answer;
}

int AVPKeyPressHook(uint32_t msg, uint64_t wparam, int64_t lparam)
{
    if (!avpmKeyPressHook || mnw.top_win != 0 || !plg_on_main("AVPKeyPressHook")) return 1;
    plg_say_refusals();
    return plg_call("AVPMKeyPressHook", 1,
                    [&] { return (int)avpmKeyPressHook((int32_t)msg, (intptr_t)wparam, (intptr_t)lparam); });
}

int AVPEventHook(int inEventType, float inElapsedTime, float inFuture0, long inFuture1,
                 long inFuture2)
{
    if (!avpmEventHook || !plg_on_main("AVPEventHook")) return 1;
    plg_say_refusals();
    return plg_call("AVPMEventHook", 1, [&] {
        return (int)avpmEventHook(inEventType, inElapsedTime, inFuture0, (intptr_t)inFuture1, (intptr_t)inFuture2);
    });
}

int AVPCameraHook(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zoom)
{
    if (!avpmCameraHook || !plg_on_main("AVPCameraHook")) return 1;
    plg_say_refusals();
    return plg_call("AVPMCameraHook", 1, [&] { return (int)avpmCameraHook(x, y, z, the, psi, phi, zoom); });
}

int AVPHandleMenu(int code)
{
    if (!avpmMenuHook || !plg_on_main("AVPHandleMenu")) return 1;
    plg_say_refusals();
    return plg_call("AVPMMenuHook", 1, [&] { return (int)avpmMenuHook(code); });
}

int AVPCheckMenu(int menu, int item, int* checked)
{
    if (!avpmCheckMenuHook || !plg_on_main("AVPCheckMenu")) return 1;
    plg_say_refusals();
    int32_t c = checked ? *checked : -1;
    const int answer = plg_call("AVPMCheckMenuHook", 1, [&] { return (int)avpmCheckMenuHook(menu, item, &c); });
    if (checked) *checked = c;
    return answer;
}

int AVPMenuItemEnabled(int menu, int item)
{
    if (!avpmMenuItemEnabledHook || !plg_on_main("AVPMenuItemEnabled")) return 1;
    plg_say_refusals();
    return plg_call("AVPMMenuItemEnabled", 1, [&] { return (int)avpmMenuItemEnabledHook(menu, item); });
}

void AVPUpdatePlaneNameAndPath(int p, const std::string& name, const std::string& path)
{
    if (!avpmUpdatePlaneNameAndPath || !plg_on_main("AVPUpdatePlaneNameAndPath")) return;
    plg_say_refusals();
    plg_call("AVPMUpdatePlaneNameAndPath", 0, [&] {
        avpmUpdatePlaneNameAndPath(p, name.c_str(), path.c_str());
        return 0;
    });
}

int AVPGetNumberPlanesToHandle(int numacf, int flag)
{
    const int f = flag ? 1 : 0;
    if (std::this_thread::get_id() != plg_main_thread) {
        // a worker: the main thread's last answer, never the manager itself
        const int kept = plg_planes[f].load();
        return kept < 0 ? numacf : kept;
    }
    int n = numacf;
    if (avpmGetNumberPlanesToHandle) {
        plg_say_refusals();
        n = plg_call("AVPMGetNumberPlanesToHandle", numacf,
                     [&] { return (int)avpmGetNumberPlanesToHandle(numacf, flag); });
    }
    plg_planes[f].store(n < 0 ? 0 : (n > FLT_SLOTS ? FLT_SLOTS : n));
    return n;
}

void plg_fill_hooks(AVPMHooks* h)
{
    h->version = 2;
    h->structSize = (int32_t)sizeof *h;
#define PLG_FILL(n) h->n = AV##n;
    PLG_CALLBACKS(PLG_FILL)
#undef PLG_FILL
}
