// seeds: Resources/*/*.obj Resources/*/*/*.obj Custom?Scenery/*/*/*.obj
// Any bytes as an object file, read into a model as the network's object
// load does: texture, commands, normals and both display lists. Everything
// runs on one thread of its own that holds a hidden OpenGL context, made at
// start, so that an alert ends only the one input (as the exception it
// becomes away from the main thread). A damaged file gives at most one
// message, naming it.
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "fuzz/fuzz_support.h"
#include "platform/host/host.h"
#include "render/render.h"
#include "world/world.h"

namespace {

// The thread with the context, and the one job it is handed at a time.
struct gl_worker {
    std::mutex lock;
    std::condition_variable cv;
    std::function<void()> job;
    bool done = false;
    bool ok = false;

    gl_worker()
    {
        std::thread([this] { loop(); }).detach();
        run([this] {
            mnw.x_res_now = 256;
            mnw.y_res_now = 256;
            mnw.col_res_now = 32;
            mnw.set_res_now = 0;
            MACIBM_interface_scale();
            ok = MACIBM_getcontext() != 0;
            if (ok) MACIBM_probe_ogl();
        });
    }
    void loop()
    {
        for (;;) {
            std::unique_lock<std::mutex> g(lock);
            cv.wait(g, [this] { return bool(job); });
            try {
                job();
            } catch (const VException&) {
            }
            job = nullptr;
            done = true;
            cv.notify_all();
        }
    }
    void run(std::function<void()> f)
    {
        std::unique_lock<std::mutex> g(lock);
        done = false;
        job = std::move(f);
        cv.notify_all();
        cv.wait(g, [this] { return done; });
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = fuzz::folder();
    // never destroyed: its thread still waits on the condition variable when
    // the process exits, and destroying a waited-on condition blocks for ever
    static gl_worker& worker = *new gl_worker;
    if (!worker.ok) {
        std::fprintf(stderr, "no OpenGL context for the object reader: %s\n", HOST_error());
        std::abort();
    }
    const std::string path = fuzz::put_file("objects/fuzz.obj", data, size);
    worker.run([&] {
        build_obs(0, 0, 0, 0, path, 8, 12);
        // a damaged file is named once, and the reading is left as it was found
        const auto said = obj_take_left_out();
        if (said.size() > 1 || (said.size() == 1 && said[0][1] != path) || io_soft_scan != 0) std::abort();
        for (vec_mod_struct& m : vec_mod)
            for (vec_lod_struct& l : m.vec_lod) {
                if (l.dl_day > 0) glDeleteLists(GLuint(l.dl_day), 1);
                if (l.dl_nit > 0) glDeleteLists(GLuint(l.dl_nit), 1);
            }
    });
    vec_mod.clear();
    for (VInStream& s : inf) {
        if (s.is_open()) s.close();
        s.clear();
    }
    inf_use = 0;
    (void)folder;
    return 0;
}
