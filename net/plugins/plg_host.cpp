// The plug-in host: loads the plug-in manager library from the program
// folder, hands it the callback table and the data references, and forwards
// drawing phases, input, camera, menus and events to it. Every forwarding
// routine answers its default while no manager is loaded.
#include "net/net_local.h"

#include <atomic>
#include <cstdio>
#include <cstring>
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
std::atomic<const char*> plg_refused{nullptr};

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
    plg_refused.store(who);
    return 0;
}

void plg_say_refusals()
{
    if (const char* who = plg_refused.exchange(nullptr))
        plg_say(plg_manager_path, std::string(who) + " called from another thread, refused");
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
    if (avpmDLL) return;   // started once per run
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
    RegisterDataAccessors(avpmRegisterDataAccessor);
    if (avpmInitializePlugins(folder.c_str(), &avpmHooks) == 0) {
        plg_say(plg_manager_path, "did not start, unloaded");
        if (avpmShutdownPlugins) avpmShutdownPlugins();
        plg_unload();
    }
}

void AVPShutdownPlugins()
{
    if (!plg_on_main("AVPShutdownPlugins")) return;
    if (avpmShutdownPlugins) avpmShutdownPlugins();
    plg_unload();
    plg_planes[0] = plg_planes[1] = -1;
}

int AVPDoDrawingHook(int phase)
{
    if (!avpmDoDrawingHook || mnw.top_win != 0 || !plg_on_main("AVPDoDrawingHook")) return 1;
    plg_say_refusals();
    return avpmDoDrawingHook(phase);
}

int AVPMouseClickHook(int x, int y, int down)
{
    if (!avpmMouseClickHook || mnw.top_win != 0 || !plg_on_main("AVPMouseClickHook")) return 1;
    plg_say_refusals();
    const float band = mnw.y_off + 750.0f;
    if ((float)y > band) {
        if (!hasMouse) return 1;   // the menu bar's click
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
    const int answer = avpmMouseClickHook(x, y, down);
    hasMouse = (down && answer == 0) ? 1 : 0;
    return answer;
}

int AVPKeyPressHook(uint32_t msg, uint64_t wparam, int64_t lparam)
{
    if (!avpmKeyPressHook || mnw.top_win != 0 || !plg_on_main("AVPKeyPressHook")) return 1;
    plg_say_refusals();
    return avpmKeyPressHook((int32_t)msg, (intptr_t)wparam, (intptr_t)lparam);
}

int AVPEventHook(int inEventType, float inElapsedTime, float inFuture0, long inFuture1,
                 long inFuture2)
{
    if (!avpmEventHook || !plg_on_main("AVPEventHook")) return 1;
    plg_say_refusals();
    return avpmEventHook(inEventType, inElapsedTime, inFuture0, (intptr_t)inFuture1,
                         (intptr_t)inFuture2);
}

int AVPCameraHook(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zoom)
{
    if (!avpmCameraHook || !plg_on_main("AVPCameraHook")) return 1;
    plg_say_refusals();
    return avpmCameraHook(x, y, z, the, psi, phi, zoom);
}

int AVPHandleMenu(int code)
{
    if (!avpmMenuHook || !plg_on_main("AVPHandleMenu")) return 1;
    plg_say_refusals();
    return avpmMenuHook(code);
}

int AVPCheckMenu(int menu, int item, int* checked)
{
    if (!avpmCheckMenuHook || !plg_on_main("AVPCheckMenu")) return 1;
    plg_say_refusals();
    int32_t c = checked ? *checked : -1;
    const int answer = avpmCheckMenuHook(menu, item, &c);
    if (checked) *checked = c;
    return answer;
}

int AVPMenuItemEnabled(int menu, int item)
{
    if (!avpmMenuItemEnabledHook || !plg_on_main("AVPMenuItemEnabled")) return 1;
    plg_say_refusals();
    return avpmMenuItemEnabledHook(menu, item);
}

void AVPUpdatePlaneNameAndPath(int p, const std::string& name, const std::string& path)
{
    if (!avpmUpdatePlaneNameAndPath || !plg_on_main("AVPUpdatePlaneNameAndPath")) return;
    plg_say_refusals();
    avpmUpdatePlaneNameAndPath(p, name.c_str(), path.c_str());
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
        n = avpmGetNumberPlanesToHandle(numacf, flag);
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
