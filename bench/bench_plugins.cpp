// The plug-in host's hot paths: a drawing hook into the recording test
// manager that reads one float data reference per call, and the start-up
// registration of all data references.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "net/net_local.h"
#include "platform/host/host.h"
#include "tests/plugins/avpm_recording.h"

namespace {

// The recording manager installed in a scratch program folder and started.
struct plg_bench_manager {
    void* handle = nullptr;
    // The process id in the folder name keeps two benchmark processes running at once apart. The
    // library is copied into place before the host is given the folder.
    plg_bench_manager()
    {
        const std::string folder = std::filesystem::temp_directory_path().string() + "/aviora_bench_plg_" +
                                   std::to_string(getpid()) + "/";
        std::filesystem::create_directories(folder + "Resources/plugins");
        // Folder creation is narrowed by the umask and chmod is not, so the three folders end at
        // 0755 under any umask.
        chmod(folder.c_str(), 0755);
        chmod((folder + "Resources").c_str(), 0755);
        chmod((folder + "Resources/plugins").c_str(), 0755);
        const std::string so = folder + "Resources/plugins/AVPM.so";
        std::filesystem::copy_file(std::string(AVIORA_BUILD_DIR) + "/tests/plugins/avpm_recording.so", so,
                                   std::filesystem::copy_options::overwrite_existing);
        chmod(so.c_str(), 0755);
        // The characters copied from the string come without a terminator, so a zero is added
        // before the host reads them.
        std::vector<char> f(folder.begin(), folder.end());
        f.push_back(0);
        AVPInitializePlugins(f.data());
        char why[256];
        handle = HOST_dll_open(so.c_str(), why, sizeof why);
    }
};

void BM_PluginHookReadingAFloatReference(benchmark::State& state)
{
    // Built on the first call only: the benchmark library may call this function several times
    // with growing iteration counts, and the host must not be installed and started again for
    // each.
    static plg_bench_manager m;
    if (!m.handle) {
        state.SkipWithError("the recording manager did not load");
        return;
    }
    auto watch = reinterpret_cast<avpm_rec_watch_f>(HOST_dll_symbol(m.handle, "avpm_rec_watch"));
    watch("sim/flightmodel/position/indicated_airspeed");
    mnw.top_win = 0;
    for (auto _ : state) benchmark::DoNotOptimize(AVPDoDrawingHook(99));
}
BENCHMARK(BM_PluginHookReadingAFloatReference);

// Takes each registration and keeps nothing, so the time measured is the host's own work of
// handing over its references.
void plg_bench_ignore(const char*, int32_t, int32_t, AVPMGetInt_f, AVPMSetInt_f, AVPMGetFloat_f,
                      AVPMSetFloat_f, AVPMGetDouble_f, AVPMSetDouble_f, AVPMGetIntArray_f,
                      AVPMSetIntArray_f, AVPMGetFloatArray_f, AVPMSetFloatArray_f, AVPMGetBytes_f,
                      AVPMSetBytes_f, void* r, void*)
{
    benchmark::DoNotOptimize(r);
}

void BM_RegisterAllDataReferences(benchmark::State& state)
{
    // One iteration registers the full set, so the time is per set, not per reference.
    for (auto _ : state) RegisterDataAccessors(plg_bench_ignore);
}
BENCHMARK(BM_RegisterAllDataReferences);

}  // namespace

BENCHMARK_MAIN();
